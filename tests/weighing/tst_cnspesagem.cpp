// The weighing look-ups: opened by the truck screens through their buttons and F4, and by
// name as the label and timed screens open them; filters typed by keys.

#include "PesagemTestSupport.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorXolla.h"
#include "UCnsPrdPesagemEtiq.h"
#include "UCnsPrdPesagemTimer.h"
#include "UCnsPrdPesagemTransp.h"
#include "UPrdPesagemTransp.h"
#include "UQorChamaTela.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"

#include <algorithm>
#include <QHeaderView>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QMdiSubWindow>
#include <QToolButton>

using qortest::PesagemAmbiente;

namespace {

// Runs act on the look-up once its modal loop runs (it has been shown and activated).
void quandoAbrir(std::function<void(TfCnsPrdPesagemBase *)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *d = qobject_cast<TfCnsPrdPesagemBase *>(QApplication::activeModalWidget())) {
            // the window system makes it the active window, as for the user
            d->activateWindow();
            [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(d);
            act(d);
        }
        if (auto *w = QApplication::activeModalWidget())
            w->close(); // a failed check inside act leaves it open
    });
}

QStringList titulos(TfCnsPrdPesagemBase *d)
{
    QStringList t;
    for (int i = 0; i < d->gdPesagem->model()->columnCount(); ++i)
        t << d->gdPesagem->model()->headerData(i, Qt::Horizontal).toString();
    return t;
}

int linhas(TfCnsPrdPesagemBase *d)
{
    return d->SDS->Active() ? d->SDS->RecordCount() : 0;
}

// A column of the list as it shows, row by row.
QStringList coluna(TfCnsPrdPesagemBase *d, const QString &campo)
{
    QStringList l;
    const int c = d->SDS->FieldIndex(campo);
    for (int r = 0; r < linhas(d); ++r)
        l << d->gdPesagem->model()->index(r, c).data().toString();
    return l;
}

void tecla(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key(k), m);
}

} // namespace

class TestCnsPesagem : public QObject
{
    Q_OBJECT
    std::unique_ptr<PesagemAmbiente> m_amb;
    std::unique_ptr<QMdiArea> m_area;
    TfPrdPesagemTransp *m_tela = nullptr;

    fb::Attachment &db() { return m_amb->db(); }
    QString valor(const QString &sql) { return qortest::scalar(db(), sql); }
    QStringList mensagens() const { return m_amb->mensagens.texts(); }

    // The truck screen as the launcher leaves it: the active child window of the main
    // window's area.
    TfPrdPesagemTransp *abre(bool expedicao)
    {
        m_area = std::make_unique<QMdiArea>();
        m_tela = expedicao ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
        QMdiSubWindow *sub = m_area->addSubWindow(m_tela);
        m_tela->pAjustaTela(nullptr, expedicao ? QStringLiteral("EXPEDIÇÃO") : QString());
        pRegistraAreaTelas(m_area.get());
        m_area->resize(1000, 700);
        m_area->show();
        sub->show();
        m_area->setActiveSubWindow(sub);
        m_area->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_area.get());
        return m_tela;
    }

    // A weighing written straight into the table; tela empty for a label or timed one.
    QString grava(const QString &tela, qint64 entrada, qint64 saida, int diasAtras, const QString &cdPro = "000001")
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, cdCliFor, dtPesagem, dtFecha, qtPesagem, "
                                     "qtSaida, vlPesoTar, tpPesagem, tpTela) values (?, 'ABC1234', ?, '000010', "
                                     "dateadd(-%1 day to current_timestamp), %2, ?, ?, 1.5, 'A', ?)")
                          .arg(diasAtras)
                          .arg(saida ? QStringLiteral("dateadd(-%1 day to current_timestamp)").arg(diasAtras)
                                     : QStringLiteral("null")),
                      {n, cdPro, fb::Param(entrada), saida ? fb::Param(saida) : fb::Param(),
                       tela.isEmpty() ? fb::Param() : fb::Param(tela)});
        return n;
    }

    QString layout(const QString &nome)
    {
        return valor(QStringLiteral("select list(cdCampo || '=' || coalesce(vlCampo, ''), ';') from (select cdCampo, "
                                    "vlCampo from SysLkpCfg where cdLkp = '%1' order by cdCampo)")
                         .arg(nome));
    }

private slots:
    void init()
    {
        m_amb = std::make_unique<PesagemAmbiente>();
        QVERIFY(m_amb->balancaOk());
        pRegistraConsultas();
    }
    void cleanup()
    {
        pRegistraAreaTelas(nullptr);
        m_area.reset();
        m_tela = nullptr;
        m_amb.reset();
    }

    // The truck screens' "Saída" and F4 on the number: their own kind only, the exit list
    // only the open ones, newest entry first; titles and net weight by the screen.
    void truckLookupFromTheScreens_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("tara");
        QTest::newRow("receiving") << false << "Peso bruto" << "Peso tara";
        QTest::newRow("shipping") << true << "Peso tara" << "Peso bruto";
    }
    void truckLookupFromTheScreens()
    {
        QFETCH(bool, expedicao);
        QFETCH(QString, bruto);
        QFETCH(QString, tara);
        const QString modo = expedicao ? "E" : "R", outro = expedicao ? "R" : "E";
        // the closed one weighed gross first when receiving, tare first when shipping
        const QString fechada = expedicao ? grava(modo, 6200, 18450, 3) : grava(modo, 18450, 6200, 3);
        const QString antiga = grava(modo, 18000, 0, 2);
        const QString nova = grava(modo, 19000, 0, 1);
        grava(outro, 7000, 0, 0);
        grava(QString(), 500, 0, 0);
        TfPrdPesagemTransp *t = abre(expedicao);

        QStringList numeros;
        bool visto = false;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            visto = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Consulta das pesagens"));
            QCOMPARE(static_cast<TfCnsPrdPesagemTransp *>(d)->bExpedicao, expedicao);
            QCOMPARE(titulos(d), (QStringList{"Número", "Placa", "Carreta", "Produto", "Fornecedor/Cliente", "Entrada",
                                              bruto, "Saída", tara, "Peso líquido"}));
            numeros = coluna(d, "NUPESAGEM");
            QCOMPARE(coluna(d, "QTPESAGEM").value(0), QStringLiteral("19.000")); // whole units, as the screen shows
            QCOMPARE(coluna(d, "QTLIQUIDO").value(0), QString()); // no exit weight yet
            QCOMPARE(coluna(d, "DEPRO").value(0), QStringLiteral("000001 - SOJA EM GRAO"));
            QCOMPARE(coluna(d, "DTPESAGEM").value(0),
                     QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yy")));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->gdPesagem));
            QTest::keyClick(d->gdPesagem, Qt::Key_Return);
        });
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QVERIFY(visto);
        QCOMPARE(numeros, (QStringList{nova, antiga}));
        QCOMPARE(t->nuPesagem->Text(), nova);
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(19000));
        QCOMPARE(t->XollaMain->Situacao, stAlt);

        // F4 on the number: every weighing of the screen's kind, the net by the screen
        visto = false;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            visto = true;
            numeros = coluna(d, "NUPESAGEM");
            QCOMPARE(coluna(d, "QTLIQUIDO").value(2), QStringLiteral("12.250"));
            QCOMPARE(coluna(d, "DTFECHA").value(2), QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yy")));
            d->gdPesagem->GoToRecord(2);
            QTest::keyClick(d->gdPesagem, Qt::Key_Return);
        });
        tecla(t->nuPesagem, Qt::Key_F4);
        QVERIFY(visto);
        QCOMPARE(numeros, (QStringList{nova, antiga, fechada}));
        QCOMPARE(t->nuPesagem->Text(), fechada);
        QCOMPARE(t->qtLiquido->Value(), Currency::fromInt(12250));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // called with a where-text of the screen's, the look-up keeps no layout
        QCOMPARE(valor("select count(*) from SysLkpCfg"), QStringLiteral("0"));
    }

    // A product's or a partner's name longer than its column's designed width shows whole (the
    // column as wide as the longest name read; a description of 60 characters with its code
    // too), a short one keeps the designed width; a width the operator dragged stays his across
    // a refresh (Ctrl+A).
    void longNamesShownWhole()
    {
        const QString produto = QStringLiteral("MILHO EM GRAO TIPO EXPORTACAO SAFRA DOIS MIL E VINTE E SE WM");
        const QString parceiro = QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES DO SUL");
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000003', '%1', 'KG', 'P')")
                                .arg(produto));
        qortest::exec(db(), QStringLiteral("update CADCLIFOR set nmCliFor = '%1' where cdCliFor = '000010'").arg(parceiro));
        grava("R", 18000, 0, 1, "000003");
        grava("R", 19000, 0, 0);
        TfPrdPesagemTransp *t = abre(false);

        struct Coluna
        {
            int largura = 0;
            int texto = 0; // the widest text it holds
        };
        auto mede = [](TfCnsPrdPesagemBase *d, const QString &campo) {
            Coluna c;
            const int i = d->SDS->FieldIndex(campo);
            c.largura = d->gdPesagem->columnWidth(i);
            for (const QString &v : coluna(d, campo))
                c.texto = std::max(c.texto, d->gdPesagem->fontMetrics().horizontalAdvance(v));
            return c;
        };
        bool visto = false;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            visto = true;
            QCOMPARE(coluna(d, "DEPRO"), (QStringList{"000001 - SOJA EM GRAO", "000003 - " + produto}));
            QCOMPARE(coluna(d, "NMCLIFOR").value(0), "000010 - " + parceiro);
            for (const QString &campo : {QStringLiteral("DEPRO"), QStringLiteral("NMCLIFOR")}) {
                const Coluna c = mede(d, campo);
                QVERIFY2(c.texto > 240, qPrintable(campo)); // longer than the designed width
                QVERIFY2(c.largura > c.texto, qPrintable(QStringLiteral("%1: %2 for %3").arg(campo).arg(c.largura).arg(c.texto)));
            }
            // values that fit keep the designed width (never narrower than the title)
            const int titulo = d->gdPesagem->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Peso bruto"))
                               + 2 * d->gdPesagem->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, d->gdPesagem);
            QCOMPARE(d->gdPesagem->columnWidth(d->SDS->FieldIndex("QTPESAGEM")), std::max(80, titulo));

            // the operator narrows "Produto" by its header's edge: a refresh keeps it so
            QHeaderView *h = d->gdPesagem->horizontalHeader();
            const int i = d->SDS->FieldIndex("DEPRO");
            const int borda = h->sectionViewportPosition(i) + h->sectionSize(i) - 1;
            const int y = h->height() / 2;
            QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(borda, y));
            QMouseEvent arrasta(QEvent::MouseMove, QPointF(borda - 100, y), h->viewport()->mapToGlobal(QPointF(borda - 100, y)),
                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h->viewport(), &arrasta);
            QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(borda - 100, y));
            const int doOperador = d->gdPesagem->columnWidth(i);
            QVERIFY2(doOperador < mede(d, "DEPRO").texto, qPrintable(QString::number(doOperador)));
            const int parceiroAntes = d->gdPesagem->columnWidth(d->SDS->FieldIndex("NMCLIFOR"));
            QTest::keyClick(d->gdPesagem, Qt::Key_A, Qt::ControlModifier);
            QTRY_COMPARE(linhas(d), 2);
            QCOMPARE(d->gdPesagem->columnWidth(d->SDS->FieldIndex("DEPRO")), doOperador);
            QCOMPARE(d->gdPesagem->columnWidth(d->SDS->FieldIndex("NMCLIFOR")), parceiroAntes);
            QTest::keyClick(d->gdPesagem, Qt::Key_Escape);
        });
        tecla(t->nuPesagem, Qt::Key_F4);
        QVERIFY(visto);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
    }

    // A partner's name longer than the bound of the other columns shows whole; Ctrl+A brings
    // the first record back in the column the operator was in, that column still in sight; a width the operator dragged is the one the look-up opens with the next time.
    void partnerNameWholeColumnAndWidthKept()
    {
        const QString parceiro =
            QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO EXTREMO OESTE CATARINENSE LTDA");
        qortest::exec(db(), QStringLiteral("update CADCLIFOR set nmCliFor = ? where cdCliFor = '000010'"), {parceiro});
        grava("R", 18000, 0, 1);
        grava("R", 19000, 0, 0);
        TfPrdPesagemTransp *t = abre(false);

        int arrastada = 0;
        bool visto = false;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            visto = true;
            TQorDisplayGrid *g = d->gdPesagem;
            const int nome = d->SDS->FieldIndex("NMCLIFOR");
            const QString texto = coluna(d, "NMCLIFOR").value(0);
            QCOMPARE(texto, "000010 - " + parceiro);
            const int precisa = g->fontMetrics().horizontalAdvance(texto);
            QVERIFY2(precisa > TfCnsGradeBase::kLarguraMaximaAjustada, qPrintable(QString::number(precisa)));
            QVERIFY2(g->columnWidth(nome) > precisa,
                     qPrintable(QStringLiteral("%1 for %2").arg(g->columnWidth(nome)).arg(precisa)));

            // to the last column by the arrows, the second record: the list scrolls sideways
            const int ultima = d->SDS->FieldIndex("QTLIQUIDO");
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
            QTest::keyClick(g, Qt::Key_Down);
            for (int i = 0; i < g->model()->columnCount() && g->currentIndex().column() != ultima; ++i)
                QTest::keyClick(g, Qt::Key_Right);
            QCOMPARE(g->currentIndex().column(), ultima);
            QCOMPARE(g->currentIndex().row(), 1);
            const int lado = g->horizontalScrollBar()->value();
            QVERIFY(lado > 0);
            QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
            QTRY_COMPARE(linhas(d), 2);
            QCOMPARE(g->currentIndex().row(), 0);
            QCOMPARE(g->currentIndex().column(), ultima);
            // still scrolled sideways, the column in sight
            QVERIFY(g->horizontalScrollBar()->value() > 0);
            QVERIFY(g->columnViewportPosition(ultima) >= 0);
            QVERIFY(g->columnViewportPosition(ultima) + g->columnWidth(ultima) <= g->viewport()->width());

            // the operator narrows "Produto" by its header's edge
            g->horizontalScrollBar()->setValue(0);
            QHeaderView *h = g->horizontalHeader();
            const int i = d->SDS->FieldIndex("DEPRO");
            const int borda = h->sectionViewportPosition(i) + h->sectionSize(i) - 1;
            const int y = h->height() / 2;
            // (the width the look-up opened with: its own, or one dragged earlier in the session)
            const int antes = g->columnWidth(i);
            QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(borda, y));
            QMouseEvent arrasta(QEvent::MouseMove, QPointF(borda - 60, y), h->viewport()->mapToGlobal(QPointF(borda - 60, y)),
                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h->viewport(), &arrasta);
            QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(borda - 60, y));
            arrastada = g->columnWidth(i);
            QVERIFY2(arrastada < antes, qPrintable(QStringLiteral("%1 from %2").arg(arrastada).arg(antes)));
            QTest::keyClick(g, Qt::Key_Escape);
        });
        tecla(t->nuPesagem, Qt::Key_F4);
        QVERIFY(visto);

        // opened again: "Produto" as the operator left it, the others as the program makes them
        visto = false;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            visto = true;
            QCOMPARE(d->gdPesagem->columnWidth(d->SDS->FieldIndex("DEPRO")), arrastada);
            QVERIFY(d->gdPesagem->columnWidth(d->SDS->FieldIndex("NMCLIFOR")) > TfCnsGradeBase::kLarguraMaximaAjustada);
            QTest::keyClick(d->gdPesagem, Qt::Key_Escape);
        });
        tecla(t->nuPesagem, Qt::Key_F4);
        QVERIFY(visto);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
    }

    void truckLayoutOnlyWithoutExtraText()
    {
        grava("R", 18000, 0, 0);
        // by name, without a where-text: the typed filters are kept for the next time
        quandoAbrir([](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemTransp *>(d);
            QCOMPARE(linhas(d), 0); // nothing before a refresh
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->dtEntradaIni));
            QTest::keyClicks(f->dtEntradaIni, QStringLiteral("01012020"));
            QTest::keyClick(f->dtEntradaIni, Qt::Key_Tab);
            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(linhas(d), 1);
            f->bCancela->click();
        });
        QCOMPARE(fConsulta(nullptr, "CnsPrdPesagemTransp", 1), QString());
        const QString guardado = layout("CNSPRDPESAGEMTRANSP");
        QVERIFY2(guardado.contains("DTENTRADAINI=01/01/2020"), qPrintable(guardado));

        quandoAbrir([](TfCnsPrdPesagemBase *d) {
            QCOMPARE(static_cast<TfCnsPrdPesagemTransp *>(d)->dtEntradaIni->Text(), QStringLiteral("01/01/2020"));
            d->bCancela->click();
        });
        fConsulta(nullptr, "CnsPrdPesagemTransp", 1);

        // with a where-text: not restored, and what is typed is not kept
        quandoAbrir([](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemTransp *>(d);
            QCOMPARE(f->dtEntradaIni->Date(), QString());
            QCOMPARE(linhas(d), 1); // filled at once
            f->dtEntradaIni->setDate(QStringLiteral("02/02/2021"));
            f->bCancela->click();
        });
        fConsulta(nullptr, "CnsPrdPesagemTransp", 1, " and p.tpTela = 'R' ");
        QCOMPARE(layout("CNSPRDPESAGEMTRANSP"), guardado);
    }

    // The truck weighings list their plates as the screens and the ticket show them, and the
    // list's search (a character typed in the "Placa" column) finds a plate typed with or
    // without its hyphen, in either case.
    void platesShownAndFoundEitherWay_data()
    {
        QTest::addColumn<QString>("procurada");
        QTest::addColumn<bool>("acha");
        QTest::newRow("with the hyphen") << "BRA-2E19" << true;
        QTest::newRow("without it") << "BRA2E19" << true;
        QTest::newRow("lower case") << "bra-2e19" << true;
        QTest::newRow("its beginning") << "BRA-2" << true;
        QTest::newRow("another plate") << "BRA-3E19" << false;
    }
    void platesShownAndFoundEitherWay()
    {
        QFETCH(QString, procurada);
        QFETCH(bool, acha);
        const QString velha = grava("R", 18000, 0, 2);
        grava("R", 19000, 0, 1);
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'BRA2E19', nuPlaca2 = 'RIO2A18' "
                                           "where nuPesagem = ") + velha);
        QStringList placas, carretas;
        int achada = -1;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            QTest::keyClick(d->gdPesagem, Qt::Key_A, Qt::ControlModifier);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->gdPesagem));
            placas = coluna(d, "NUPLACA");
            carretas = coluna(d, "NUPLACA2");
            // to the plate's column, and its first character opens the search
            QTest::keyClick(d->gdPesagem, Qt::Key_Right);
            QTimer::singleShot(0, [d, procurada] {
                if (TQorSearchDialog *p = d->gdPesagem->SearchDialog()) {
                    QTest::keyClicks(p->edPesquisa, procurada.mid(1));
                    QTest::keyClick(p->edPesquisa, Qt::Key_Return);
                }
            });
            QTest::keyClicks(d->gdPesagem, procurada.left(1));
            achada = d->gdPesagem->CurrentRecord();
            d->bCancela->click();
        });
        fConsulta(nullptr, "CnsPrdPesagemTransp", 1);
        QCOMPARE(placas, (QStringList{QStringLiteral("ABC-1234"), QStringLiteral("BRA-2E19")}));
        QCOMPARE(carretas, (QStringList{QString(), QStringLiteral("RIO-2A18")}));
        if (acha) {
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
            QCOMPARE(achada, 1);
        } else {
            QCOMPARE(mensagens(), QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
            QCOMPARE(achada, 0);
        }
    }

    // The label look-up lists every kind of weighing; its columns and formats.
    void labelLookupListsEveryKind()
    {
        const QString caminhao = grava("R", 18450, 6200, 2);
        const QString etiqueta = grava(QString(), 500, 0, 1);
        const QString tempo = grava(QString(), 730, 0, 0);
        QString escolhido;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemEtiq *>(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Consulta de expedição"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->nuPesagem));
            QVERIFY(!d->SDS->Active()); // empty until refreshed
            QTest::keyClick(f->gdPesagem, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(titulos(d), (QStringList{"Número", "Data", "Fornecedor/Cliente", "Lote", "Milheiro", "Produto",
                                              "Peso bruto", "Tara", "Peso líquido"}));
            QCOMPARE(coluna(d, "NUPESAGEM"), (QStringList{tempo, etiqueta, caminhao}));
            QCOMPARE(coluna(d, "NMCLIFOR").value(0), QStringLiteral("000010 - COOPERATIVA SUL"));
            QCOMPARE(coluna(d, "QTPESAGEM").value(0), QStringLiteral("730,000"));
            QCOMPARE(coluna(d, "VLPESOTAR").value(0), QStringLiteral("1,50"));
            QCOMPARE(coluna(d, "QTLIQUIDO").value(0), QStringLiteral("728,500"));
            QCOMPARE(coluna(d, "DTPESAGEM").value(0), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            d->gdPesagem->GoToRecord(1);
            QTest::keyClick(d->gdPesagem, Qt::Key_Return);
        });
        escolhido = fConsulta(nullptr, "CnsPrdPesagemEtiq", 1);
        QCOMPARE(escolhido, etiqueta);
        // its layout is kept
        QVERIFY(valor("select count(*) from SysLkpCfg where cdLkp = 'CNSPRDPESAGEMETIQ'").toInt() > 0);
    }

    // The weighing number takes digits only; whatever else reaches the field never reaches
    // the statement.
    void labelNumberDigitsOnly()
    {
        const QString n = grava(QString(), 500, 0, 0);
        grava(QString(), 600, 0, 0);
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemEtiq *>(d);
            qortest::typeText(f->nuPesagem, QStringLiteral("x") + n + QStringLiteral("'; or 1=1"));
            QCOMPARE(f->nuPesagem->text(), n + QStringLiteral("11"));
            f->nuPesagem->setText(n);
            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(coluna(d, "NUPESAGEM"), QStringList{n});
            // as a restored layout could put it
            f->nuPesagem->setText(n + QStringLiteral(" or 1=1"));
            f->AtlzSG();
            QVERIFY(d->SDS->CommandText().contains(QStringLiteral("p.nuPesagem = 0 and")));
            QCOMPARE(linhas(d), 0);
            f->bCancela->click();
        });
        fConsulta(nullptr, "CnsPrdPesagemEtiq", 1);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
    }

    // A period whose end comes before its start lists nothing, on every screen.
    void reversedDatesEmpty_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::newRow("label") << "CnsPrdPesagemEtiq" << "dtIni" << "dtFim";
        QTest::newRow("timed") << "CnsPrdPesagemTimer" << "dtIni" << "dtFim";
        QTest::newRow("truck entry") << "CnsPrdPesagemTransp" << "dtEntradaIni" << "dtEntradaFim";
        QTest::newRow("truck exit") << "CnsPrdPesagemTransp" << "dtSaidaIni" << "dtSaidaFim";
    }
    void reversedDatesEmpty()
    {
        QFETCH(QString, nome);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        grava("R", 18450, 6200, 1);
        const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QList<int> contagens;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            auto *ini = d->findChild<TQorDateEdit *>(inicio);
            auto *fi = d->findChild<TQorDateEdit *>(fim);
            QVERIFY(ini && fi);
            ini->setDate(ontem);
            fi->setDate(hoje);
            d->AtlzSG();
            contagens << linhas(d);
            ini->setDate(hoje);
            fi->setDate(ontem);
            d->AtlzSG();
            contagens << linhas(d);
            d->bCancela->click();
        });
        fConsulta(nullptr, nome, 1);
        QCOMPARE(contagens, (QList<int>{1, 0}));
    }

    // Code filters: checked on leaving them (504, 511), F4 opens the registry's look-up,
    // F5 empties every filter and goes back to the first one.
    void codeFiltersAndClearing()
    {
        grava("R", 18450, 6200, 0);
        grava("R", 18450, 6200, 0, "000002");
        QStringList pedidos;
        pRegistraConsulta(QStringLiteral("CnsCadPro"), [&pedidos](const QorConsultaPedido &p) -> QDialog * {
            pedidos << QStringLiteral("CnsCadPro:%1").arg(p.colunaRetorno);
            auto *d = new QDialog;
            QTimer::singleShot(0, d, [d] {
                sRetornoConsulta = QStringLiteral("000001");
                d->accept();
            });
            return d;
        });
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemTransp *>(d);
            m_amb->mensagens.clear();
            f->cdPro->setFocus();
            QTest::keyClicks(f->cdPro, QStringLiteral("99"));
            QTest::keyClick(f->cdPro, Qt::Key_Tab);
            QCOMPARE(mensagens(), QStringList{"Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo."});
            QVERIFY(f->XollaMain->Erro);
            QCOMPARE(f->dePro->text(), QString());
            // a group is taken like a product
            f->cdPro->setFocus();
            f->cdPro->selectAll();
            QTest::keyClicks(f->cdPro, QStringLiteral("2"));
            QTest::keyClick(f->cdPro, Qt::Key_Tab);
            QCOMPARE(f->dePro->text(), QStringLiteral("GRAOS"));
            QVERIFY(!f->XollaMain->Erro);
            tecla(f->cdPro, Qt::Key_F4);
            QCOMPARE(pedidos, QStringList{"CnsCadPro:1"});
            QCOMPARE(f->cdPro->Text(), QStringLiteral("000001"));
            QCOMPARE(f->dePro->text(), QStringLiteral("SOJA EM GRAO"));
            // the nested look-up has closed: the look-up is the active window again
            d->activateWindow();
            QTRY_VERIFY(d->isActiveWindow());
            QCoreApplication::processEvents();

            m_amb->mensagens.clear();
            f->cdCliFor->setFocus();
            QTest::keyClicks(f->cdCliFor, QStringLiteral("77"));
            QTest::keyClick(f->cdCliFor, Qt::Key_Tab);
            QCOMPARE(mensagens(), QStringList{"Cliente/Fornecedor não cadastrado"});
            f->cdCliFor->setFocus();
            f->cdCliFor->selectAll();
            QTest::keyClicks(f->cdCliFor, QStringLiteral("10"));
            QTest::keyClick(f->cdCliFor, Qt::Key_Tab);
            QCOMPARE(f->nmCliFor->text(), QStringLiteral("COOPERATIVA SUL"));

            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(linhas(d), 1);
            f->dtSaidaIni->setDate(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            m_amb->mensagens.clear();
            tecla(f->cdCliFor, Qt::Key_F5);
            for (QLineEdit *e : std::initializer_list<QLineEdit *>{f->cdPro, f->dePro, f->cdCliFor, f->nmCliFor})
                QCOMPARE(e->text(), QString());
            QCOMPARE(f->dtSaidaIni->Date(), QString());
            QVERIFY(mensagens().isEmpty()); // nothing checked while clearing
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->dtEntradaIni));
            QCOMPARE(linhas(d), 1); // the list stays as it was
            f->bCancela->click();
        });
        fConsulta(nullptr, "CnsPrdPesagemTransp", 1);
    }

    // Newest date first and, within one date and time, descending numbers, also when a run
    // of equal dates is longer than the list's first page; a day filter takes the whole
    // of its last day and nothing of the next.
    void orderAndDayBounds_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::newRow("label") << "CnsPrdPesagemEtiq" << QString() << "dtIni" << "dtFim";
        QTest::newRow("timed") << "CnsPrdPesagemTimer" << QString() << "dtIni" << "dtFim";
        QTest::newRow("truck") << "CnsPrdPesagemTransp" << "R" << "dtEntradaIni" << "dtEntradaFim";
    }
    void orderAndDayBounds()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tela);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        auto em = [&](const char *quando) {
            const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
            qortest::exec(db(),
                          QStringLiteral("insert into prdPesagem (nuPesagem, cdPro, dtPesagem, qtPesagem, tpTela) "
                                         "values (?, '000001', ?, 100, ?)"),
                          {n, quando ? fb::Param(QString::fromLatin1(quando)) : fb::Param(),
                           tela.isEmpty() ? fb::Param() : fb::Param(tela)});
            return n;
        };
        const QString antes = em("2025-03-09 23:59:59");
        const QString meiaNoite = em("2025-03-10 00:00:00");
        QStringList mesmaHora;
        for (int i = 0; i < 130; ++i)
            mesmaHora << em("2025-03-10 10:00:00");
        const QString fimDoDia = em("2025-03-11 23:59:59.9990");
        const QString depois = em("2025-03-12 00:00:00");
        const QString semData = em(nullptr);

        // the whole result, past the rows the list has shown so far
        auto numeros = [](TfCnsPrdPesagemBase *d) {
            QStringList l;
            const int c = d->SDS->FieldIndex(QStringLiteral("NUPESAGEM"));
            for (int r = 0; r < linhas(d); ++r)
                l << d->SDS->FieldText(r, c);
            return l;
        };
        QStringList todas, filtradas;
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            QVERIFY(d->SDS->FetchedCount() < 135); // the first page only, until asked for more
            todas = numeros(d);
            auto *ini = d->findChild<TQorDateEdit *>(inicio);
            auto *fi = d->findChild<TQorDateEdit *>(fim);
            QVERIFY(ini && fi);
            ini->setFocus();
            QTest::keyClicks(ini, QStringLiteral("10032025"));
            fi->setFocus();
            QTest::keyClicks(fi, QStringLiteral("11032025"));
            QTest::keyClick(fi, Qt::Key_Tab);
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            filtradas = numeros(d);
            d->bCancela->click();
        });
        fConsulta(nullptr, nome, 1);
        std::reverse(mesmaHora.begin(), mesmaHora.end());
        const QStringList dia = QStringList{fimDoDia} + mesmaHora + QStringList{meiaNoite};
        QCOMPARE(filtradas, dia);
        QCOMPARE(todas, (QStringList{depois} + dia + QStringList{antes, semData}));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
    }

    void timedLookup()
    {
        const QString n = grava(QString(), 730, 0, 0);
        grava(QString(), 640, 0, 0, "000002");
        quandoAbrir([&](TfCnsPrdPesagemBase *d) {
            auto *f = static_cast<TfCnsPrdPesagemTimer *>(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Consulta de pesagens com temporizador"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->dtIni));
            QVERIFY(!d->SDS->Active());
            f->cdPro->setFocus();
            QTest::keyClicks(f->cdPro, QStringLiteral("1"));
            QTest::keyClick(f->cdPro, Qt::Key_Tab);
            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(titulos(d), (QStringList{"Número", "Data", "Produto", "Peso bruto"}));
            QCOMPARE(coluna(d, "NUPESAGEM"), QStringList{n});
            QCOMPARE(coluna(d, "QTPESAGEM"), QStringList{"730,000"});
            QTest::keyClick(d->gdPesagem, Qt::Key_Return);
        });
        QCOMPARE(fConsulta(nullptr, "CnsPrdPesagemTimer", 1), n);
        QVERIFY(valor("select count(*) from SysLkpCfg where cdLkp = 'CNSPRDPESAGEMTIMER' and cdCampo = 'CDPRO'").toInt()
                == 1);
    }
};
QOR_DB_TEST(TestCnsPesagem)

#include "tst_cnspesagem.moc"
