// The sort combos of the partner, product and product-group look-ups, worked by keys: what
// they show as the look-up opens, the order a key chosen gives the list, the choice kept for
// the next opening and kept across a nested look-up.

#include "FbClient.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestModal.h"
#include "UCnsCadCid.h"
#include "UCnsFrame.h"
#include "UCnsListas.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using qortest::exec;

namespace {

// The codes the list shows, top to bottom (kind A: the list's column of the code; kind B:
// the grid's field of the code).
QStringList codigosDaLista(TfCnsBase *d, const QString &campoOuColuna)
{
    QStringList codigos;
    if (auto *a = qobject_cast<TfCnsListaBase *>(d)) {
        const int coluna = campoOuColuna.toInt();
        for (int r = 1; r <= a->SG->RowCount(); ++r)
            if (!a->SG->AsStr(coluna, r).isEmpty())
                codigos << a->SG->AsStr(coluna, r).trimmed();
        return codigos;
    }
    auto *b = static_cast<TfCnsGradeBase *>(d);
    if (!b->SDS->Active())
        return codigos;
    const int campo = b->SDS->FieldIndex(campoOuColuna);
    QAbstractItemModel *m = b->Grade->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r)
        codigos << m->index(r, campo).data().toString().trimmed();
    return codigos;
}

// Tab (or Shift+Tab) from the control with the focus until `alvo` has it, as an operator goes
// through the screen; false when a round of the screen never reaches it.
bool vaiPorTab(QWidget *alvo, bool paraTras = false)
{
    for (int i = 0; i < 80 && QApplication::focusWidget() != alvo; ++i)
        QTest::keyClick(QApplication::focusWidget(), paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                        paraTras ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == alvo;
}

// From the list to the first filter, then by Tab to the sort combo `nome`.
bool vaiAoCombo(TfCnsBase *d, const QString &nome)
{
    auto *combo = d->findChild<TQorComboBox *>(nome);
    if (!combo || !QApplication::focusWidget())
        return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    return vaiPorTab(combo);
}

// Down in the combo with the focus until its text holds `item`; the number of keys pressed,
// or -1 when no item holds it.
int desceAte(TQorComboBox *c, const QString &item)
{
    for (int i = 1; i <= c->count(); ++i) {
        QTest::keyClick(c, Qt::Key_Down);
        if (c->currentText().contains(item))
            return i;
    }
    return -1;
}

// Runs act on the look-up opened from the look-up `externa` (a nested one) once it shows; a
// failed check inside act leaves it open: it is closed then.
void naAninhada(TfCnsBase *externa, std::function<void(TfCnsBase *)> act)
{
    auto *t = new QTimer;
    t->setInterval(20);
    auto voltas = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, t, [t, externa, act, voltas] {
        auto *n = qobject_cast<TfCnsBase *>(QApplication::activeModalWidget());
        if (!n || n == externa || !n->isVisible()) {
            if (++*voltas > 3000)
                t->deleteLater();
            return;
        }
        t->stop();
        t->deleteLater();
        act(n);
        if (n->isVisible())
            n->reject();
    });
    t->start();
}

} // namespace

class TestOrdenacaoConsultas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pRegistraConsultas();
        exec(db(), "insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')");
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')");
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0002', 'SANTOS', 'SP')");
        exec(db(), "insert into CADUNMED (cdUnMed, deUnMed) values ('UN', 'UNIDADE')");
        exec(db(), "insert into CADUNMED (cdUnMed, deUnMed) values ('KG', 'QUILOGRAMA')");
        // names in another order than the codes and the trade names
        const char *parceiros[][4] = {{"000001", "ZULU COMERCIO", "BRAVO", "0001"},
                                      {"000002", "BRAVO INDUSTRIA", "ALFA", "0002"},
                                      {"000003", "MARIA DA SILVA", "ZEBRA", "0001"},
                                      {"000004", "ANTONIO PEREIRA", "MANGA", "0001"}};
        for (const auto &p : parceiros)
            exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, cdCid, idCli, idFor, idTran) values "
                       "(?, ?, ?, ?, 'S', 'N', 'N')",
                 {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]),
                  QString::fromLatin1(p[3])});
        const char *produtos[][5] = {{"000001", "PARAFUSO", "1.01", "9.5", "UN"},
                                     {"000002", "ARRUELA", "1.01", "0.2", "KG"},
                                     {"000003", "TINTA AZUL", "1.02", "55", "UN"},
                                     {"000004", "BROCA", "1.01", "12", "UN"}};
        for (const auto &p : produtos)
            exec(db(), "insert into CADPRO (cdPro, dePro, deMasc, vlVenda, cdUnMed, tpPro, idAtivo, idServPro) values "
                       "(?, ?, ?, ?, ?, 'P', 'S', 'P')",
                 {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]),
                  QString::fromLatin1(p[3]), QString::fromLatin1(p[4])});
        const char *grupos[][3] = {{"000010", "FERRAGENS", "1"}, {"000011", "PARAFUSOS", "1.01"},
                                   {"000012", "TINTAS", "1.02"}, {"000013", "ABRASIVOS", "2"}};
        for (const auto &g : grupos)
            exec(db(), "insert into CADPRO (cdPro, dePro, deMasc, tpPro, idAtivo) values (?, ?, ?, 'G', 'S')",
                 {QString::fromLatin1(g[0]), QString::fromLatin1(g[1]), QString::fromLatin1(g[2])});
    }
    void init() { exec(db(), "delete from SysLkpCfg"); }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // The look-up opens with its combos on no key (blank, the list in its own order); the
    // first Down shows the first key; a key chosen by Down, with "Desc." ticked by Space, and
    // "Atualizar lista" by Alt+Z put the list in that order. Closed by Esc and opened again,
    // the combo and its box show that choice and the list follows it; Up back to the blank
    // item and a refresh give the list its own order again.
    void chosenByKeysAndKeptForTheNextOpening_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("codigo"); // the list's field (kind B) or column (kind A) of the code
        QTest::addColumn<QString>("primeiroItem");
        QTest::addColumn<QStringList>("propria");
        QTest::addColumn<QStringList>("escolhida");
        QTest::newRow("partners, trade name descending")
            << "CnsCadCliFor" << "OrderCliFor1" << "[CADCLIFOR.NMFANTASIA]" << true << "CDCLIFOR"
            << QString::fromUtf8("CÓDIGO                    [CADCLIFOR.CDCLIFOR]")
            << QStringList{"000004", "000002", "000003", "000001"} << QStringList{"000003", "000004", "000001", "000002"};
        QTest::newRow("products, sale value") << "CnsCadPro" << "OrderPro1" << "VALOR DE VENDA" << false << "CDPRO"
                                              << QString::fromUtf8("CÓDIGO")
                                              << QStringList{"000002", "000004", "000001", "000003"}
                                              << QStringList{"000002", "000001", "000004", "000003"};
        QTest::newRow("product groups, code descending")
            << "CnsCadGrpPro" << "OrderGrpPro1" << QString::fromUtf8("CÓDIGO") << true << "2" << "HIERARQUIA"
            << QStringList{"000010", "000011", "000012", "000013"} << QStringList{"000013", "000012", "000011", "000010"};
    }
    void chosenByKeysAndKeptForTheNextOpening()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, combo);
        QFETCH(QString, item);
        QFETCH(bool, desc);
        QFETCH(QString, codigo);
        QFETCH(QString, primeiroItem);
        QFETCH(QStringList, propria);
        QFETCH(QStringList, escolhida);
        qortest::MessageCatcher msg;
        const QString nomeDesc = QStringLiteral("CB") + combo;
        QStringList problemas;
        // (a refresh by keys: Alt+Z from the sort, Ctrl+A in the list)
        for (int vez = 0; vez < 3; ++vez) {
            bool visto = false;
            qortest::naJanelaModal<TfCnsBase>([&](TfCnsBase *d) {
                QTRY_VERIFY(d->isActiveWindow() && QApplication::focusWidget());
                visto = true;
                auto *c = d->findChild<TQorComboBox *>(combo);
                auto *caixa = d->findChild<TQorCheckBox *>(nomeDesc);
                QVERIFY(c && caixa);
                if (vez == 0) {
                    QCOMPARE(c->currentText(), QString());
                    QVERIFY(!caixa->isChecked());
                    // the product look-up fills on request
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    QTRY_COMPARE(codigosDaLista(d, codigo), propria);
                    QVERIFY(vaiAoCombo(d, combo));
                    QTest::keyClick(c, Qt::Key_Down);
                    QCOMPARE(c->currentText(), primeiroItem);
                    QTest::keyClick(c, Qt::Key_Up);
                    QCOMPARE(c->currentText(), QString());
                    QVERIFY(desceAte(c, item) > 0);
                    if (desc) {
                        QTest::keyClick(c, Qt::Key_Tab);
                        QCOMPARE(QApplication::focusWidget(), caixa);
                        QTest::keyClick(caixa, Qt::Key_Space);
                        QVERIFY(caixa->isChecked());
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
                    QTRY_COMPARE(codigosDaLista(d, codigo), escolhida);
                } else if (vez == 1) {
                    // as it was left
                    QVERIFY2(c->currentText().contains(item), qPrintable(c->currentText()));
                    QCOMPARE(caixa->isChecked(), desc);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    QTRY_COMPARE(codigosDaLista(d, codigo), escolhida);
                    // back to no key by Up, the box unticked by Space
                    QVERIFY(vaiAoCombo(d, combo));
                    for (int i = 0; i < c->count() && !c->currentText().isEmpty(); ++i)
                        QTest::keyClick(c, Qt::Key_Up);
                    QCOMPARE(c->currentText(), QString());
                    if (desc) {
                        QTest::keyClick(c, Qt::Key_Tab);
                        QTest::keyClick(caixa, Qt::Key_Space);
                        QVERIFY(!caixa->isChecked());
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
                    QTRY_COMPARE(codigosDaLista(d, codigo), propria);
                } else {
                    QCOMPARE(c->currentText(), QString());
                    QVERIFY(!caixa->isChecked());
                    // the first Down shows the first key again
                    QVERIFY(vaiAoCombo(d, combo));
                    QTest::keyClick(c, Qt::Key_Down);
                    QCOMPARE(c->currentText(), primeiroItem);
                    // and so after F5 has cleared the sort
                    QTest::keyClick(c, Qt::Key_F5);
                    QTRY_COMPARE(c->currentText(), QString());
                    QVERIFY(vaiAoCombo(d, combo));
                    QTest::keyClick(c, Qt::Key_Down);
                    QCOMPARE(c->currentText(), primeiroItem);
                    QTest::keyClick(c, Qt::Key_Up);
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                if (d->isVisible())
                    problemas << QStringLiteral("Esc left the look-up open (%1)").arg(vez);
            });
            QCOMPARE(fConsulta(nullptr, consulta, 1), QString());
            QVERIFY2(visto, qPrintable(QStringLiteral("opening %1").arg(vez)));
        }
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'|')));
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    // A code filter filled through its nested look-up (F4, Enter on a row) keeps the sort the
    // operator chose before it and the code chosen: the activation that follows the nested
    // look-up's close puts back none of the layout stored at the last close (here another key
    // and another code).
    void nestedLookupKeepsWhatWasSet_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("guardado"); // the combo's item index stored
        QTest::addColumn<QString>("item");     // the key chosen by keys instead
        QTest::addColumn<QString>("filtro");   // the code filter with a nested look-up
        QTest::addColumn<QString>("codigoGuardado");
        QTest::addColumn<QString>("codigoEscolhido");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("lista"); // the partners' list after the nested look-up
        QTest::newRow("partners, city") << "CnsCadCliFor" << "OrderCliFor1" << "1" << "[CADCLIFOR.NMFANTASIA]"
                                        << "cdCid" << "0002" << "0001" << "CDCLIFOR"
                                        << QStringList{"000001", "000004", "000003"};
        QTest::newRow("products, unit") << "CnsCadPro" << "OrderPro1" << "1" << "VALOR DE VENDA"
                                        << "cdUnMed" << "KG" << "UN" << "CDPRO" << QStringList();
    }
    void nestedLookupKeepsWhatWasSet()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, combo);
        QFETCH(QString, guardado);
        QFETCH(QString, item);
        QFETCH(QString, filtro);
        QFETCH(QString, codigoGuardado);
        QFETCH(QString, codigoEscolhido);
        QFETCH(QString, campo);
        QFETCH(QStringList, lista);
        qortest::MessageCatcher msg;
        const QString lkp = consulta.toUpper();
        for (const auto &[cdCampo, valor] : {std::pair{combo.toUpper(), guardado}, std::pair{filtro.toUpper(), codigoGuardado}})
            exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, VLTOP, VLWIDTH, VLHEIGHT, "
                       "IDMAX) values ('adm', ?, ?, ?, 0, 10, 10, 900, 600, 'N')",
                 {lkp, cdCampo, valor});
        bool visto = false, aninhada = false;
        qortest::naJanelaModal<TfCnsBase>([&](TfCnsBase *d) {
            QTRY_VERIFY(d->isActiveWindow() && QApplication::focusWidget());
            visto = true;
            auto *c = d->findChild<TQorComboBox *>(combo);
            auto *f = d->findChild<TQorComboEdit *>(filtro);
            QVERIFY(c && f);
            // the stored layout, put back as the look-up opens
            QCOMPARE(c->currentIndex(), guardado.toInt());
            QCOMPARE(f->text(), codigoGuardado);
            QVERIFY(vaiAoCombo(d, combo));
            QVERIFY(desceAte(c, item) > 0);
            QVERIFY(vaiPorTab(f, true));
            // the nested look-up: its list (filled on request where it is) and Enter on the row
            naAninhada(d, [&](TfCnsBase *n) {
                QTRY_VERIFY(n->isActiveWindow() && QApplication::focusWidget());
                aninhada = true;
                const bool listaA = qobject_cast<TfCnsListaBase *>(n);
                const QString colunaCodigo = listaA ? QStringLiteral("1") : QStringLiteral("CDCID");
                // the city look-up fills on request ("Atualizar lista", Alt+Z, from its filter); the
                // unit list as it opens
                if (!listaA)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
                QTRY_VERIFY(codigosDaLista(n, colunaCodigo).contains(codigoEscolhido));
                const QStringList codigos = codigosDaLista(n, colunaCodigo);
                QWidget *l = QApplication::focusWidget();
                for (int i = 0; i < codigos.indexOf(codigoEscolhido); ++i)
                    QTest::keyClick(l, Qt::Key_Down);
                QTest::keyClick(l, Qt::Key_Return);
            });
            QTest::keyClick(f, Qt::Key_F4);
            // the window manager gives the look-up the activation back (the offscreen
            // platform of the tests has none)
            d->activateWindow();
            QTRY_VERIFY(d->isActiveWindow());
            QTRY_COMPARE(f->text(), codigoEscolhido);
            QCoreApplication::processEvents();
            QVERIFY2(c->currentText().contains(item), qPrintable(c->currentText()));
            QCOMPARE(f->text(), codigoEscolhido);
            if (!lista.isEmpty())
                QTRY_COMPARE(codigosDaLista(d, campo), lista);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(fConsulta(nullptr, consulta, 1), QString());
        QVERIFY(visto);
        QVERIFY(aninhada);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }
};

QOR_DB_TEST(TestOrdenacaoConsultas)
#include "tst_ordenacao.moc"
