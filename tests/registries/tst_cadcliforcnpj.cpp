// A CNPJ of today's form on the partner screen, by keys from its first field: since July 2026
// the first twelve places take a letter or a digit. Each character lands where it is typed,
// a wrong check is refused with the field given back selected, the row holds the fourteen
// characters, the screen shows them punctuated, the duplicate check holds, and the look-up
// opened by F4 finds the partner by its document typed with or without punctuation.

#include "CadastroTestSupport.h"

#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTestModal.h"
#include "UCadCliFor.h"
#include "UCnsCadCliFor.h"
#include "UQorConsultas.h"

#include <QHash>

using qortest::CadastroFixture;

namespace {

// Tab from the field with the cursor on to the field named `alvo`, typing on the way what
// `caminho` holds for a field (" " presses Space: a box ticked; "<End>" the End key: a list's
// last item).
bool cnpjTabAte(const QString &alvo, const QHash<QString, QString> &caminho)
{
    for (int i = 0; i < 60; ++i) {
        QWidget *w = CadastroFixture::focused();
        if (!w)
            return false;
        if (w->objectName() == alvo)
            return true;
        const QString texto = caminho.value(w->objectName());
        if (texto == QLatin1String(" "))
            CadastroFixture::key(Qt::Key_Space);
        else if (texto == QLatin1String("<End>"))
            CadastroFixture::key(Qt::Key_End);
        else if (!texto.isEmpty())
            CadastroFixture::type(texto);
        CadastroFixture::key(Qt::Key_Tab);
        QApplication::processEvents();
    }
    return false;
}

// A new partner from the key: a blank code, then by Tab the name, "Cliente" ticked, "Tipo
// Pessoa" J (its last item: a J typed again within the moment that joins the letters typed in a
// list would look for "JJ"), the cursor left in "CPF/CNPJ:".
bool cnpjNovaEmpresa(TfCadCliFor *f, const QString &nome)
{
    f->CdCliFor->setFocus();
    QApplication::processEvents();
    CadastroFixture::key(Qt::Key_F5);
    return cnpjTabAte(QStringLiteral("NuCpfCnpj"), {{QStringLiteral("NmCliFor"), nome},
                                                    {QStringLiteral("idCli"), QStringLiteral(" ")},
                                                    {QStringLiteral("TpPessoa"), QStringLiteral("<End>")}})
           && f->TpPessoa->Value() == QLatin1String("J") && f->idCli->isChecked();
}

} // namespace

class TestCadCliForCnpj : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { pRegistraConsultas(); }

    void typedStoredShownAndFound_data()
    {
        QTest::addColumn<QString>("errado");    // typed first, refused
        QTest::addColumn<QString>("digitado");  // typed again over it
        QTest::addColumn<QString>("mostrado");  // as the field shows it
        QTest::addColumn<QString>("guardado");  // as the row holds it
        QTest::addColumn<QString>("procurado"); // typed in the look-up's "CPF/CNPJ:"
        QTest::newRow("letters, lower case") << "12abc34501de53" << "12abc34501de35" << "12.ABC.345/01DE-35"
                                             << "12ABC34501DE35" << "12.abc.345/01de-35";
        QTest::newRow("letters, with the punctuation") << "12.ABC.345/01DE-36" << "12.ABC.345/01DE-35"
                                                       << "12.ABC.345/01DE-35" << "12ABC34501DE35" << "abc34501";
        QTest::newRow("letters only") << "aaaaaaaaaaaa54" << "aaaaaaaaaaaa45" << "AA.AAA.AAA/AAAA-45"
                                      << "AAAAAAAAAAAA45" << "AAAAAAAAAAAA45";
        QTest::newRow("digits, as ever") << "11222333000182" << "11222333000181" << "11.222.333/0001-81"
                                         << "11222333000181" << "222.333";
    }
    void typedStoredShownAndFound()
    {
        QFETCH(QString, errado);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, guardado);
        QFETCH(QString, procurado);
        CadastroFixture fx;
        pDefineFilial(QStringLiteral("01"));
        // another company, whose document none of the searches holds
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpPessoa, nuCpfCnpj) "
                               "values ('000001', 'OUTRA EMPRESA', 'S', 'N', 'N', 'J', '00000000000A04')"));
        fx.exec(QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000001', '01', 'S')"));
        auto *f = fx.open<TfCadCliFor>();
        QVERIFY(cnpjNovaEmpresa(f, QStringLiteral("EMPRESA NOVA")));

        // a wrong check: refused in words, the field given back with its text selected
        fx.msg.clear();
        CadastroFixture::type(errado);
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("CPF/CNPJ Invalido")});
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->NuCpfCnpj));
        QVERIFY(f->NuCpfCnpj->hasSelectedText());
        QCOMPARE(f->NuCpfCnpj->selectedText(), f->NuCpfCnpj->displayText());
        // typed again over it, each character where it was typed
        CadastroFixture::type(digitado);
        QCOMPARE(f->NuCpfCnpj->displayText(), mostrado);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_Tab);
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));

        // F2, "Sim": the row holds the fourteen characters without punctuation
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(fx.value(QStringLiteral("select nmCliFor || '|' || tpPessoa || '|' || nuCpfCnpj from CADCLIFOR "
                                         "where cdCliFor = '000002'")),
                 QStringLiteral("EMPRESA NOVA|J|") + guardado);

        // loaded again by its code, it shows as typed
        f->CdCliFor->setFocus();
        QApplication::processEvents();
        CadastroFixture::key(Qt::Key_F5);
        CadastroFixture::type(QStringLiteral("2"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmCliFor->text(), QStringLiteral("EMPRESA NOVA"));
        QCOMPARE(f->NuCpfCnpj->displayText(), mostrado);
        QCOMPARE(f->NuCpfCnpj->GetUnmaskedText(), guardado);

        // the same document for another partner, typed in lower case: refused
        QVERIFY(cnpjNovaEmpresa(f, QStringLiteral("EMPRESA REPETIDA")));
        CadastroFixture::type(digitado.toLower());
        QCOMPARE(f->NuCpfCnpj->displayText(), mostrado);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts().contains(QStringLiteral("Já existe um registro com esse número de CPF/CNPJ")),
                 qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->NuCpfCnpj));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CADCLIFOR")), QStringLiteral("2"));

        // F4 in the code: the look-up finds the partner by its document, and Enter brings it back
        f->CdCliFor->setFocus();
        QApplication::processEvents();
        CadastroFixture::key(Qt::Key_F5);
        QStringList achados;
        QString coluna;
        bool visto = false;
        qortest::naJanelaModal<TfCnsCadCliFor>([&](TfCnsCadCliFor *d) {
            visto = true;
            d->nuCpfCnpj->setFocus();
            QApplication::processEvents();
            qortest::typeText(d->nuCpfCnpj, procurado);
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_A, Qt::ControlModifier);
            QTRY_VERIFY(d->SDS->Active());
            for (int r = 0; r < d->SDS->FetchedCount(); ++r)
                achados << d->SDS->FieldText(r, d->SDS->FieldIndex(QStringLiteral("CDCLIFOR")));
            if (d->SDS->FetchedCount() > 0)
                coluna = d->Grade->model()->index(0, d->SDS->FieldIndex(QStringLiteral("NUCPFCNPJ2"))).data().toString();
            QTest::keyClick(d->Grade, Qt::Key_Return);
        });
        CadastroFixture::key(Qt::Key_F4);
        QTRY_VERIFY(visto);
        QCOMPARE(achados, QStringList{QStringLiteral("000002")});
        QCOMPARE(coluna, mostrado);
        QTRY_COMPARE(f->CdCliFor->Text(), QStringLiteral("000002"));
        QTRY_COMPARE(f->NmCliFor->text(), QStringLiteral("EMPRESA NOVA"));
        QCOMPARE(f->NuCpfCnpj->displayText(), mostrado);
    }
};

QOR_DB_TEST(TestCadCliForCnpj)
#include "tst_cadcliforcnpj.moc"
