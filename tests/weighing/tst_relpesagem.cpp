/*
 * Drives the weighing report screens with simulated keys and clicks against a test database, then
 * compares what comes out: field texts, SQL conditions, recorded documents, words of the PDF and
 * exported bytes. A test writes weighings with grava, opens one screen with abre, fills its
 * filters with digita and data, and starts the report or the export from a button. Rows have to be
 * written before the report runs, and the message list is usually checked before the PDF is read,
 * so that a refused report fails with its own message. The environment made in init holds the
 * database, the documents and the views requested, and it is replaced for each test and data row.
 */
#include "PesagemTestSupport.h"
#include "QorTestReport.h"

#include "Cp1252.h"
#include "QorControls.h"
#include "QorXolla.h"
#include "URelPrdPesagem.h"
#include "UQorConsulta.h"

#include <algorithm>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QDialog>
#include <QFileDialog>
#include <QRadioButton>
#include <QRegularExpression>

using qortest::PesagemAmbiente;

// QTest keeps the values of a data table in QVariant, so the filter has to be a registered
// metatype before conditionTexts_data can declare a column of it and QFETCH can read it back.
Q_DECLARE_METATYPE(QorFiltroRelPesagem)

class TestRelPesagem : public qortest::PesagemSuite<TfRelPrdPesagem>
{
    Q_OBJECT

    template <class T>
    T *abre()
    {
        // The screen is created without a parent and handed to mostra at once; the tests use the
        // returned pointer to reach its fields and do not delete it.
        auto *t = new T;
        mostra(t);
        return t;
    }
    // Types into a field as a user would and leaves it with Tab. Leaving matters: that is when a
    // short code is completed and checked, so 20 in the carrier field becomes 000020 and its name
    // can appear in the memo texts. Setting the text directly, as markerInsideAValue does, goes
    // round this step.
    void digita(QWidget *campo, const QString &texto)
    {
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo)) {
            e->selectAll();
            QTest::keyClick(campo, Qt::Key_Home);
        }
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // Takes a date as bare digits, day first and without separators: 25032013 is shown as
    // 25/03/2013 and reaches the SQL condition as 03/25/2013. Home puts the cursor on the first
    // position, so the digits fill the date from its start.
    void data(TQorDateEdit *campo, const QString &digitos)
    {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, digitos);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // A weighing written straight into the table.
    QString grava(const QString &cdPro, const QString &cdCliFor, const QString &momento, const QString &qt,
                  const QString &tpTela = QString(), const QString &dtFecha = QString(), const QString &qtSaida = QString())
    {
        // Advancing the sequence by one gives each weighing its own number, and rdb$database
        // serves as the one-row table that Firebird needs for such a select.
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        // Empty optional arguments go in as NULL, not as empty text, and the reports tell
        // weighings apart by these columns: no partner is a timed weighing, a tpTela of R or E is
        // a truck, and no dtFecha is a truck that has not left. The value of vlPesoTar follows the
        // partner: 0.5 with one, NULL without. The moment is month-first text, unlike the
        // day-first form on screen and on paper.
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, cdPro, cdCliFor, dtPesagem, qtPesagem, tpTela, dtFecha, "
                                     "qtSaida, vlPesoTar) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {n, cdPro, cdCliFor.isEmpty() ? fb::Param() : fb::Param(cdCliFor), momento, qt,
                       tpTela.isEmpty() ? fb::Param() : fb::Param(tpTela), dtFecha.isEmpty() ? fb::Param() : fb::Param(dtFecha),
                       qtSaida.isEmpty() ? fb::Param() : fb::Param(qtSaida), cdCliFor.isEmpty() ? fb::Param() : fb::Param(QStringLiteral("0.5"))});
        // The number is returned so that a test can update the row afterwards with columns not
        // covered here, such as the carrier and the plate.
        return n;
    }

    // Answers the save dialog that opens next with the file, or cancels it for an empty name.
    void respondeArquivo(const QString &arquivo)
    {
        // Call this before the click that opens the dialog: the click does not return while a
        // modal dialog is up, so the answer has to come from a timer running in the dialog's own
        // event loop. As a child of the screen, the timer goes away with it even if no dialog ever
        // opens.
        auto *t = new QTimer(m_tela.get());
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, t, [t, arquivo] {
            // The first ticks may come before the dialog is up, or while another modal window is
            // active. The cast then gives null and the timer simply tries again 20 ms later.
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            QCOMPARE(d->defaultSuffix(), QStringLiteral("txt"));
            QCOMPARE(d->nameFilters(),
                     (QStringList{QStringLiteral("Arquivos de texto (*.txt)"), QStringLiteral("Todos os arquivos (*.*)")}));
            if (arquivo.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(arquivo);
                // the dialog leaves a focused name field as it is: type the name there
                if (auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    nome->setText(QFileInfo(arquivo).fileName());
                // the dialog's own accept, as its save button runs it
                QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            }
            // One answer per call: the timer is removed once the dialog has been dealt with, so it
            // can't answer the next one. Deletion is deferred because this code is running inside
            // the timer's own signal.
            t->deleteLater();
        });
        t->start();
    }

    QString pdf() { return amb().textoPdf(); }

private slots:
    void init()
    {
        // QTest runs init before each data row as well as before each plain test, so no weighing
        // or product carries over. That is why several tests can insert a product 000106 of their
        // own.
        m_amb = std::make_unique<PesagemAmbiente>();
        // products under the hierarchy 1.01 and one beside it
        const char *produtos[][4] = {{"000101", "1.01", "GRUPO GRAOS", "G"},
                                     {"000102", "1.01.001", "MILHO", "P"},
                                     {"000103", "1.010", "TRIGO", "P"},
                                     {"000104", "1.01", "AVEIA", "P"},
                                     {"000105", "1.02", "FEIJAO", "P"}};
        // A hierarchy filter of 1.01 is a text prefix, so it takes 1.01, 1.01.001 and also 1.010,
        // and leaves out 1.02. Two rows share the code 1.01, the group and AVEIA, so a test can't
        // rely on which name is shown for it. The G row is a group, which the product field
        // refuses even though the code exists.
        for (const auto &p : produtos)
            qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, deMasc, dePro, cdUnMed, tpPro) values (?, ?, ?, 'KG', ?)"),
                          {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), QString::fromUtf8(p[3])});
    }
    void cleanup() { encerra(); }

    // Each row gives a filter and the two conditions expected from it: the first uses the aliases
    // p and pro, the second p2 and pro2. The comparison is exact, blanks included. The base text
    // ends in a blank and each filter adds its own leading blank, hence the double space before
    // the first "and".
    void conditionTexts_data()
    {
        QTest::addColumn<QorFiltroRelPesagem>("filtro");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("no filter") << QorFiltroRelPesagem{} << "1=1 " << "2=2 ";
        // The moment is cast to a date on both sides of the range, so the whole last day counts: a
        // weighing at 10:00 on 03/31/2013 still satisfies <= '03/31/2013'. The hierarchy is
        // compared as a prefix, while partner and product must match in full.
        QorFiltroRelPesagem etiq;
        etiq.dtIni = QStringLiteral("03/01/2013");
        etiq.dtFim = QStringLiteral("03/31/2013");
        etiq.cdCliFor = QStringLiteral("000010");
        etiq.deMasc = QStringLiteral("1.01");
        etiq.cdPro = QStringLiteral("000001");
        QTest::newRow("every label filter")
            << etiq
            << "1=1  and cast(p.dtPesagem as date) >= '03/01/2013' and cast(p.dtPesagem as date) <= '03/31/2013' and "
               "p.cdCliFor = '000010' and pro.deMasc starting with '1.01' and p.cdPro = '000001'"
            << "2=2  and cast(p2.dtPesagem as date) >= '03/01/2013' and cast(p2.dtPesagem as date) <= '03/31/2013' and "
               "p2.cdCliFor = '000010' and pro2.deMasc starting with '1.01' and p2.cdPro = '000001'";
        // A mode takes the place of the bases 1=1 and 2=2 instead of being added after them. The
        // exit range works on dtFecha, the closing moment, and not on dtPesagem.
        QorFiltroRelPesagem transp;
        transp.modo = QStringLiteral("E");
        transp.dtSaidaIni = QStringLiteral("03/01/2013");
        transp.dtSaidaFim = QStringLiteral("03/02/2013");
        transp.cdTrans = QStringLiteral("000020");
        QTest::newRow("shipping with an exit range")
            << transp
            << "p.tpTela = 'E'  and cast(p.dtFecha as date) >= '03/01/2013' and cast(p.dtFecha as date) <= '03/02/2013' and "
               "p.cdTrans = '000020'"
            << "p.tpTela = 'E'  and cast(p2.dtFecha as date) >= '03/01/2013' and cast(p2.dtFecha as date) <= '03/02/2013' "
               "and p2.cdTrans = '000020'";
        // The quote in the mask is doubled, 1' becoming 1'', so everything after it is still part
        // of the text that the hierarchy is compared with.
        QorFiltroRelPesagem aspas;
        aspas.deMasc = QStringLiteral("1' or 1=1 --");
        QTest::newRow("a quote stays inside its constant")
            << aspas << "1=1  and pro.deMasc starting with '1'' or 1=1 --'" << "2=2  and pro2.deMasc starting with '1'' or 1=1 --'";
    }
    void conditionTexts()
    {
        QFETCH(QorFiltroRelPesagem, filtro);
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        const auto c = fCondicoesRelPesagem(filtro);
        QCOMPARE(c.first, primeira);
        QCOMPARE(c.second, segunda);
    }

    // Opens the three screens one after the other and pins what differs between them: titles,
    // choices, which fields exist, and the memo names and texts passed on to the report.
    void screens()
    {
        {
            auto *t = abre<TfRelPrdPesagemEtiq>();
            QCOMPARE(t->windowTitle(), QStringLiteral("Relatório de expedição e impressão de etiquetas"));
            QCOMPARE(t->rgTpRel->Items(), (QStringList{QStringLiteral("Sintético"), QStringLiteral("Analítico")}));
            QCOMPARE(t->rgTpRel->ItemIndex(), 0);
            QCOMPARE(t->bVisualizar->toolTip(), QStringLiteral("Visualizar relatório em tela"));
            QCOMPARE(t->bImprimir->toolTip(), QStringLiteral("Imprimir relatório diretamente na impressora"));
            QCOMPARE(t->deMasc->toolTip(), QStringLiteral("Código de hierarquia de grupos (formato 1.01.001...)"));
            // The names and the texts are two lists in the same order, so FLT_PERIODO belongs to
            // the text starting with PERÍODO. A filter added to one list needs its counterpart at
            // the same position in the other.
            QCOMPARE(t->fMemoNomes(), (QStringList{QStringLiteral("FLT_PERIODO"), QStringLiteral("FLT_CLIENTE"),
                                                   QStringLiteral("FLT_HIERARQUIA"), QStringLiteral("FLT_PRODUTO")}));
            QCOMPARE(t->fMemoTextos(),
                     (QStringList{QStringLiteral("PERÍODO: INDEFINIDO ATÉ INDEFINIDO"), QStringLiteral("FORN/CLIENTE: TODOS"),
                                  QStringLiteral("HIERARQUIA: TODAS"), QStringLiteral("PRODUTO: TODOS")}));
            // The pointer of a field that a screen does not have stays null: this one has neither
            // carrier nor export button. Code shared by the screens has to test such pointers
            // before using them.
            QVERIFY(!t->cdTrans && !t->bGerarArquivo);
        }
        {
            auto *t = abre<TfRelPrdPesagemTransp>();
            QCOMPARE(t->windowTitle(), QStringLiteral("Relatório de recebimento e expedição"));
            QCOMPARE(t->rgTpTela->Items(), (QStringList{QStringLiteral("Recebimento"), QStringLiteral("Expedição")}));
            QCOMPARE(t->fNomeRelatorio(), QStringLiteral("UFrPrdPesagemTranspSint"));
            // The report's name follows the choice at the time it is asked for, so switching from
            // synthetic to analytic changes the ending from Sint to Ana without reopening the
            // screen.
            t->rgTpRel->button(1)->click();
            QCOMPARE(t->fNomeRelatorio(), QStringLiteral("UFrPrdPesagemTranspAna"));
            QCOMPARE(t->fMemoNomes(),
                     (QStringList{QStringLiteral("FLT_ENTRADA"), QStringLiteral("FLT_SAIDA"), QStringLiteral("FLT_CLIENTE"),
                                  QStringLiteral("FLT_TRANSP"), QStringLiteral("FLT_HIERARQUIA"), QStringLiteral("FLT_PRODUTO")}));
            // Only the start of the exit range is filled, which shows that an open end is printed
            // as INDEFINIDO and that the entry range stays independent of it. The typed 20 comes
            // back as the full code followed by the carrier's name.
            data(t->dtSaidaIni, QStringLiteral("01032013"));
            digita(t->cdTrans, QStringLiteral("20"));
            QCOMPARE(t->fMemoTextos(),
                     (QStringList{QStringLiteral("ENTRADA: INDEFINIDO ATÉ INDEFINIDO"),
                                  QStringLiteral("SAÍDA: 01/03/2013 ATÉ INDEFINIDO"), QStringLiteral("FORN/CLIENTE: TODOS"),
                                  QStringLiteral("TRANSP.: 000020 - TRANSPORTES RAPIDO"), QStringLiteral("HIERARQUIA: TODAS"),
                                  QStringLiteral("PRODUTO: TODOS")}));
        }
        {
            auto *t = abre<TfRelPrdPesagemTimer>();
            QCOMPARE(t->windowTitle(), QStringLiteral("Relatório de pesagens com temporizador"));
            // The timed report has no synthetic or analytic choice and no partner, since its
            // weighings have none, but it is the screen with the export button.
            QVERIFY(!t->rgTpRel && !t->cdCliFor && t->bGerarArquivo);
            QCOMPARE(t->bGerarArquivo->text(), QStringLiteral("Gerar arquivo"));
            data(t->dtIni, QStringLiteral("25032013"));
            digita(t->deMasc, QStringLiteral("1.01"));
            digita(t->cdPro, QStringLiteral("102"));
            // the hierarchy's name is the first product row of that code
            const QStringList memos = t->fMemoTextos();
            // Checked before the entries are read by index: a failed comparison leaves the test
            // here, before an index could run past the end of the list.
            QCOMPARE(memos.size(), 3);
            QCOMPARE(memos[0], QStringLiteral("PERÍODO: 25/03/2013 ATÉ INDEFINIDO"));
            // Both names are accepted because the group and AVEIA carry the same hierarchy code
            // and the order in which the database returns them is not fixed.
            QVERIFY(memos[1] == QStringLiteral("HIERARQUIA: 1.01 - GRUPO GRAOS") || memos[1] == QStringLiteral("HIERARQUIA: 1.01 - AVEIA"));
            QCOMPARE(memos[2], QStringLiteral("PRODUTO: 000102 - MILHO"));
            // The same fields now as SQL: the day-first date of the screen turns month-first, 102
            // is completed to 000102, and the empty end date adds no condition.
            QCOMPARE(fCondicoesRelPesagem(t->fFiltro()).first,
                     QStringLiteral("1=1  and cast(p.dtPesagem as date) >= '03/25/2013' and pro.deMasc starting with '1.01' and "
                                    "p.cdPro = '000102'"));
        }
    }

    // The field is given by its object name and looked up at run time. An empty message stands for
    // a code that must be accepted without any message.
    void fieldChecks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("client") << "cdCliFor" << "99" << "Cliente/Fornecedor não cadastrado";
        QTest::newRow("carrier") << "cdTrans" << "98" << "Transportadora não cadastrada";
        QTest::newRow("hierarchy") << "deMasc" << "9.9" << "Grupo de produtos não cadastrado";
        QTest::newRow("product") << "cdPro" << "77" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
        // Code 101 exists in the product table, but as the group of type G, so it gets the same
        // message as a code that does not exist.
        QTest::newRow("group is no product") << "cdPro" << "101" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
        QTest::newRow("known client") << "cdCliFor" << "10" << "";
    }
    void fieldChecks()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        auto *t = abre<TfRelPrdPesagemTransp>();
        auto *e = t->findChild<TQorComboEdit *>(campo);
        QVERIFY(e);
        digita(e, texto);
        // The whole message list is compared, so a second message or a repeated one fails as well
        // as a missing one. The error flag of the screen has to agree with it.
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(t->XollaMain->Erro, !mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            // After a refusal the focus is back on the field, although digita left it with Tab.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
            // the report does not check again: the code goes in as typed
            QVERIFY(fCondicoesRelPesagem(t->fFiltro()).first.contains(u'\'' + e->Text() + u'\''));
        }
    }

    void clearKeepsChoices()
    {
        auto *t = abre<TfRelPrdPesagemTransp>();
        t->rgTpRel->button(1)->click();
        t->rgTpTela->button(1)->click();
        digita(t->cdCliFor, QStringLiteral("10"));
        data(t->dtEntradaIni, QStringLiteral("01032013"));
        // F5 is pressed in the product field but clears the whole screen: codes, the partner's
        // name beside its code, and dates. The two radio choices are kept, so a user can run the
        // same kind of report with new filters.
        QTest::keyClick(t->cdPro, Qt::Key_F5);
        QCOMPARE(t->cdCliFor->Text(), QString());
        QCOMPARE(t->nmCliFor->text(), QString());
        QCOMPARE(t->dtEntradaIni->Date(), QString());
        QCOMPARE(t->rgTpRel->ItemIndex(), 1);
        QCOMPARE(t->rgTpTela->ItemIndex(), 1);

        QStringList consultas;
        // From here on the names of the lookups that get opened are collected in the list, in the
        // order of the F4 presses below.
        qortest::consultasFechadas({"CnsCadCliFor", "CnsCadGrpPro", "CnsCadPro"}, consultas);
        for (QWidget *w : std::initializer_list<QWidget *>{t->cdCliFor, t->cdTrans, t->deMasc, t->cdPro}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_F4);
        }
        // The first two entries are equal because the carrier field uses the same lookup as the
        // partner field: carriers are rows of the same table.
        QCOMPARE(consultas, (QStringList{QStringLiteral("CnsCadCliFor"), QStringLiteral("CnsCadCliFor"),
                                          QStringLiteral("CnsCadGrpPro"), QStringLiteral("CnsCadPro")}));
    }

    void labelReport()
    {
        // These three rows count in the label report. The two after them use AVEIA, a product no
        // other row here has, so its name in the output would show that a timed or a truck
        // weighing slipped in.
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/25/2013 10:00"), QStringLiteral("12.5"));
        grava(QStringLiteral("000103"), QStringLiteral("000010"), QStringLiteral("03/26/2013 10:00"), QStringLiteral("7.25"));
        grava(QStringLiteral("000105"), QStringLiteral("000020"), QStringLiteral("03/26/2013 11:00"), QStringLiteral("3"));
        grava(QStringLiteral("000104"), QString(), QStringLiteral("03/26/2013 12:00"), QStringLiteral("99"));   // timed
        grava(QStringLiteral("000104"), QStringLiteral("000010"), QStringLiteral("03/26/2013 13:00"), QStringLiteral("18450"),
              QStringLiteral("R"));                                                                                    // truck
        auto *t = abre<TfRelPrdPesagemEtiq>();
        t->rgTpRel->button(1)->click();
        t->bVisualizar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // The button decides how the document is shown: viewing records a preview, printing
        // further down records a print with dialog as the second entry of the same list.
        QCOMPARE(amb().vistas.value(0), report::View::Preview);
        QString texto = pdf();
        // The figures follow from the rows: 12,500 is the stored quantity, 12,000 is that less the
        // 0.5 in vlPesoTar, and 22,750 is 12.5 + 7.25 + 3, the total of the stored quantities.
        for (const QString &s : {QStringLiteral("COOPERATIVA SUL"), QStringLiteral("TRANSPORTES RAPIDO"), QStringLiteral("MILHO"),
                                 QStringLiteral("TRIGO"), QStringLiteral("FEIJAO"), QStringLiteral("12,500"),
                                 QStringLiteral("12,000"), QStringLiteral("22,750"), QStringLiteral("RESUMO POR PRODUTO"),
                                 QStringLiteral("PERÍODO: INDEFINIDO ATÉ INDEFINIDO"), QStringLiteral("FORN/CLIENTE: TODOS")})
            QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + texto));
        QVERIFY2(!texto.contains(QStringLiteral("AVEIA")) && !texto.contains(QStringLiteral("18.450")), qPrintable(texto));

        // synthetic: the groups closed, their totals only; filtered by client and hierarchy, printed
        t->rgTpRel->button(0)->click();
        // Partner 000010 and hierarchy 1.01 leave MILHO and TRIGO, 12.5 + 7.25 = 19,750. FEIJAO
        // drops out on both filters. TRIGO stays because its code 1.010 begins with 1.01.
        digita(t->cdCliFor, QStringLiteral("10"));
        digita(t->deMasc, QStringLiteral("1.01"));
        t->bImprimir->click();
        QCOMPARE(amb().vistas.value(1), report::View::PrintWithDialog);
        texto = pdf();
        // The hierarchy text is matched up to the dash, as either of the two names with code 1.01
        // may follow it.
        for (const QString &s : {QStringLiteral("MILHO"), QStringLiteral("TRIGO"), QStringLiteral("19,750"),
                                 QStringLiteral("FORN/CLIENTE: 000010 - COOPERATIVA SUL"),
                                 QStringLiteral("HIERARQUIA: 1.01 - ")})
            QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + texto));
        // The weighing's day must be missing although its product is printed: a synthetic report
        // shows the totals and not the single rows.
        QVERIFY2(!texto.contains(QStringLiteral("FEIJAO")) && !texto.contains(QStringLiteral("25/03/2013")), qPrintable(texto));
    }

    void truckReport_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("synthetic") << 0;
        QTest::newRow("analytic") << 1;
    }
    void truckReport()
    {
        QFETCH(int, tipo);
        // shipping: tare on entry, gross on exit
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/01/2013 08:00"), QStringLiteral("6000"),
              QStringLiteral("E"), QStringLiteral("03/01/2013 09:00"), QStringLiteral("18000"));
        // The first row fits the filter; each of the next three fails it for its own reason and
        // has its own product, so a wrong hit can be named. TRIGO leaves after the range ends,
        // FEIJAO has no exit, and AVEIA is a receiving weighing.
        grava(QStringLiteral("000103"), QStringLiteral("000010"), QStringLiteral("03/05/2013 08:00"), QStringLiteral("5000"),
              QStringLiteral("E"), QStringLiteral("03/05/2013 09:00"), QStringLiteral("9000"));
        grava(QStringLiteral("000105"), QStringLiteral("000020"), QStringLiteral("03/01/2013 10:00"), QStringLiteral("7000"),
              QStringLiteral("E"));                                                                               // open
        grava(QStringLiteral("000104"), QStringLiteral("000010"), QStringLiteral("03/01/2013 11:00"), QStringLiteral("30000"),
              QStringLiteral("R"), QStringLiteral("03/01/2013 12:00"), QStringLiteral("10000"));                  // receiving
        auto *t = abre<TfRelPrdPesagemTransp>();
        // The button index is the data value itself: 0 is synthetic, 1 analytic. In the mode
        // group, index 1 is shipping.
        t->rgTpRel->button(tipo)->click();
        t->rgTpTela->button(1)->click();
        data(t->dtSaidaIni, QStringLiteral("01032013"));
        data(t->dtSaidaFim, QStringLiteral("02032013"));
        t->bVisualizar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        const QString texto = pdf();
        // For shipping the net weight is exit minus entry: 18000 - 6000 = 12.000. Truck weights
        // are printed as whole numbers with a thousands point, label weights with three decimals
        // after a comma.
        for (const QString &s : {QStringLiteral("EXPEDIÇÃO"), QStringLiteral("MILHO"), QStringLiteral("12.000"),
                                 QStringLiteral("SAÍDA: 01/03/2013 ATÉ 02/03/2013"), QStringLiteral("COOPERATIVA SUL")})
            QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + texto));
        // The figure 20.000 would be AVEIA's net, 30000 - 10000, and shows a receiving weighing
        // that got into the shipping report.
        for (const QString &s : {QStringLiteral("TRIGO"), QStringLiteral("FEIJAO"), QStringLiteral("AVEIA"), QStringLiteral("20.000")})
            QVERIFY2(!texto.contains(s), qPrintable(s + QStringLiteral(" in:\n") + texto));
        // Moments of single weighings are printed in the analytic kind, so the exit time is looked
        // for there alone.
        if (tipo == 1)
            QVERIFY2(texto.contains(QStringLiteral("01/03/2013 09:00")), qPrintable(texto));
    }

    // A truck still in the yard (no exit weight) is not counted: entry minus nothing is no
    // net weight, it would add a receiving truck's gross or take a shipping truck's tare.
    void truckReportCountsClosedWeighings_data()
    {
        // Both choices are button indexes; modo 0 is receiving, 1 shipping. Receiving gives entry
        // minus exit, 18450 - 6200 = 12.250, and the extra weighing adds 3000 - 2000, making
        // 13.250. Shipping gives 18000 - 6000 = 12.000. The word after the count must follow it:
        // pesagem for one, pesagens for two.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("outra");      // one more closed receiving weighing of the same partner
        QTest::addColumn<QString>("parcial"); // the analytic report's total of the partner
        QTest::newRow("synthetic receiving") << 0 << 0 << QStringLiteral("Total geral (1 pesagem): 12.250") << false
                                             << QString();
        QTest::newRow("analytic receiving") << 1 << 0 << QStringLiteral("Total geral (1 pesagem): 12.250") << false
                                            << QStringLiteral("Total Forn/Cliente 000010 (1 pesagem):");
        QTest::newRow("synthetic shipping") << 0 << 1 << QStringLiteral("Total geral (1 pesagem): 12.000") << false
                                            << QString();
        QTest::newRow("analytic shipping") << 1 << 1 << QStringLiteral("Total geral (1 pesagem): 12.000") << false
                                           << QStringLiteral("Total Forn/Cliente 000010 (1 pesagem):");
        QTest::newRow("synthetic receiving, two") << 0 << 0 << QStringLiteral("Total geral (2 pesagens): 13.250") << true
                                                  << QString();
        QTest::newRow("analytic receiving, two") << 1 << 0 << QStringLiteral("Total geral (2 pesagens): 13.250") << true
                                                 << QStringLiteral("Total Forn/Cliente 000010 (2 pesagens):");
    }
    void truckReportCountsClosedWeighings()
    {
        QFETCH(int, tipo);
        QFETCH(int, modo);
        QFETCH(QString, total);
        QFETCH(bool, outra);
        QFETCH(QString, parcial);
        // Same partner and product as the other receiving row, so both fall in one group and the
        // partner's own count rises to two as well.
        if (outra)
            grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/02/2013 08:00"), QStringLiteral("3000"),
                  QStringLiteral("R"), QStringLiteral("03/02/2013 09:00"), QStringLiteral("2000"));
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/01/2013 08:00"), QStringLiteral("18450"),
              QStringLiteral("R"), QStringLiteral("03/01/2013 09:00"), QStringLiteral("6200"));
        // A truck in the yard is tried in two forms: here with an exit weight of 0, and in the
        // last row with a NULL one. Neither has a closing moment, and neither may count.
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/01/2013 10:00"), QStringLiteral("17500"),
              QStringLiteral("R"), QString(), QStringLiteral("0"));                                                // in the yard
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/01/2013 08:00"), QStringLiteral("6000"),
              QStringLiteral("E"), QStringLiteral("03/01/2013 09:00"), QStringLiteral("18000"));
        grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("03/01/2013 11:00"), QStringLiteral("7000"),
              QStringLiteral("E"));                                                                               // in the yard
        auto *t = abre<TfRelPrdPesagemTransp>();
        // the report kind and the mode chosen with the arrows, the report by the button's key
        for (auto [grupo, escolha] : {std::pair{t->rgTpRel, tipo}, std::pair{t->rgTpTela, modo}}) {
            // The arrow key works from the checked button, so the test first makes sure that index
            // 0 is the starting choice. For a wanted index of 0 no key is pressed and the check
            // below still confirms the choice.
            QAbstractButton *marcado = grupo->button(0);
            marcado->setFocus();
            QVERIFY(marcado->isChecked());
            if (escolha == 1)
                QTest::keyClick(marcado, Qt::Key_Down);
            QTRY_VERIFY(grupo->button(escolha)->isChecked());
        }
        t->bVisualizar->setFocus();
        QTest::keyClick(t->bVisualizar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        const QString texto = pdf();
        // the total's text and its figure, apart as the columns lay them out
        const QString padrao = QRegularExpression::escape(total.section(u':', 0, 0) + u':') + QStringLiteral("\\s+")
                               + QRegularExpression::escape(total.section(u':', 1).trimmed());
        // For "Total geral (1 pesagem): 12.250" the pattern is the caption up to its colon, one or
        // more blanks, then 12.250. Escaping keeps the parentheses and the point literal instead
        // of a group and a wildcard.
        QVERIFY2(texto.contains(QRegularExpression(padrao)), qPrintable(texto));
        if (!parcial.isEmpty())
            QVERIFY2(texto.contains(parcial), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("(1 pesagens)")), qPrintable(texto));
        // These figures appear if an open truck is counted: 17.500 and 7.000 are the two open
        // entries themselves, 29.750 is 12250 + 17500, and 5.000 is 12000 - 7000.
        for (const QString &s : {QStringLiteral("17.500"), QStringLiteral("7.000"), QStringLiteral("29.750"), QStringLiteral("5.000")})
            QVERIFY2(!texto.contains(s), qPrintable(s + QStringLiteral(" in:\n") + texto));
    }

    // A long product description stays inside its column of the analytic report: the carrier
    // beside it is read whole.
    void analyticTruckReportKeepsTextsInTheirColumns()
    {
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, deMasc, dePro, cdUnMed, tpPro) values ('000106', '1.03', "
                                           "'FARELO DE SOJA PELETIZADO ALTA PROTEINA GRANEL SAFRA NOVA', 'KG', 'P')"));
        const QString n = grava(QStringLiteral("000106"), QStringLiteral("000010"), QStringLiteral("03/01/2013 08:00"),
                                QStringLiteral("18450"), QStringLiteral("R"), QStringLiteral("03/01/2013 09:00"),
                                QStringLiteral("6200"));
        // The carrier and the plate are set afterwards because grava does not write them. Here the
        // carrier is the partner itself, code 000010.
        qortest::exec(db(), QStringLiteral("update prdPesagem set cdTrans = '000010', nuPlaca = 'WXZ2026' where nuPesagem = ") + n);
        auto *t = abre<TfRelPrdPesagemTransp>();
        QAbstractButton *sintetico = t->rgTpRel->button(0);
        sintetico->setFocus();
        QTest::keyClick(sintetico, Qt::Key_Down);
        QTRY_VERIFY(t->rgTpRel->button(1)->isChecked());
        t->bVisualizar->setFocus();
        QTest::keyClick(t->bVisualizar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // Has to come before constLast, which must not be called on an empty list.
        QVERIFY(!amb().documentos.isEmpty());
        const report::Document &d = amb().documentos.constLast();
        constexpr double pxPorMm = 10;
        int vistos = 0;
        // Looks at the drawing items rather than at the PDF, because an item keeps its box and
        // font. The product's texts start with its code, the plate with WXZ. Without a first page
        // the list is empty, and the count after the loop fails the test.
        for (const report::DrawItem &i : d.pages.value(0).items) {
            if (i.type != report::DrawItem::Text || !(i.text.startsWith(QStringLiteral("000106")) ||
                                                       i.text.startsWith(QStringLiteral("WXZ"))))
                continue;
            ++vistos;
            // a description longer than its column wraps inside it
            if (i.wrap)
                continue;
            // Text that does not wrap is measured in its own font and must fit the width of its
            // box, both in millimetres; anything wider would run over the neighbouring column.
            const double largura = qortest::larguraTextoMm(i.font, i.text, pxPorMm);
            QVERIFY2(largura <= i.rect.width(), qPrintable(QStringLiteral("\"%1\": %2 mm in a box of %3 mm")
                                                              .arg(i.text)
                                                              .arg(largura, 0, 'f', 1)
                                                              .arg(i.rect.width(), 0, 'f', 1)));
        }
        // Keeps the loop from passing without having examined anything. Wrapped texts are counted
        // too, since the counter goes up before they are skipped.
        QVERIFY(vistos >= 2);
        QVERIFY2(pdf().contains(QStringLiteral("COOPERATIVA SUL")), qPrintable(pdf()));
    }

    // A carrier's name longer than its column, in the PDF as printed: each line's texts apart, the
    // carrier's last word ending more than a millimetre before the entry date (the name ran into
    // the date, read as "LOGISTIC15/12/2026").
    void analyticTruckReportKeepsAGapBetweenColumns()
    {
        qortest::exec(db(), QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000011', "
                                           "'TRANSLOG CARGAS E LOGISTICA INTEGRADA DO BRASIL LTDA')"));
        const QString n = grava(QStringLiteral("000102"), QStringLiteral("000010"), QStringLiteral("12/15/2026 17:07"),
                                QStringLiteral("18450"), QStringLiteral("R"), QStringLiteral("12/15/2026 18:00"),
                                QStringLiteral("6200"));
        qortest::exec(db(), QStringLiteral("update prdPesagem set cdTrans = '000011', nuPlaca = 'WXZ2026' where nuPesagem = ") + n);
        auto *t = abre<TfRelPrdPesagemTransp>();
        QAbstractButton *sintetico = t->rgTpRel->button(0);
        sintetico->setFocus();
        QTest::keyClick(sintetico, Qt::Key_Down);
        QTRY_VERIFY(t->rgTpRel->button(1)->isChecked());
        t->bVisualizar->setFocus();
        QTest::keyClick(t->bVisualizar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QVERIFY(!amb().documentos.isEmpty());
        const auto palavras = amb().palavrasPdf();
        // the entry date's word, and the carrier's words on its line before it
        static const QRegularExpression data(QStringLiteral("^15/12/2026$"));
        // If the carrier's name touches the date, the PDF reader returns the two as one word. A
        // capital letter directly before the date gives that away.
        static const QRegularExpression colada(QStringLiteral("[A-Z]15/12/2026"));
        QRectF dataRect;
        for (const auto &[texto, caixa] : palavras) {
            QVERIFY2(!colada.match(texto).hasMatch(), qPrintable(texto));
            // Entry and exit fall on the same day, so the date can occur more than once. The
            // leftmost one is taken, being the one next to the carrier's column.
            if (data.match(texto).hasMatch() && (dataRect.isNull() || caixa.left() < dataRect.left()))
                dataRect = caixa;
        }
        QVERIFY(!dataRect.isNull());
        // PDF positions are in points, 72 to the inch of 25.4 mm, so one millimetre is about 2.83
        // points.
        constexpr double kPontosPorMm = 72.0 / 25.4;
        int transportadora = 0;
        for (const auto &[texto, caixa] : palavras) {
            // Keeps the words on the date's own line, with centres at most 2 points apart, that
            // start to its left. Words of the name wrapped onto another line are skipped here.
            if (std::abs(caixa.center().y() - dataRect.center().y()) > 2 || caixa.left() >= dataRect.left())
                continue;
            // LOGIST is matched as a beginning, so the word counts both whole and cut short.
            if (texto == QLatin1String("TRANSLOG") || texto.startsWith(QLatin1String("LOGIST")) || texto == QLatin1String("E")
                || texto == QLatin1String("CARGAS"))
                ++transportadora;
            QVERIFY2(caixa.right() <= dataRect.left() - kPontosPorMm,
                     qPrintable(QStringLiteral("\"%1\" ends %2 mm before the date")
                                    .arg(texto)
                                    .arg((dataRect.left() - caixa.right()) / kPontosPorMm, 0, 'f', 2)));
        }
        // At least three words of the name must have been on that line; otherwise the gap was
        // measured against something other than the carrier's column.
        QVERIFY2(transportadora >= 3, qPrintable(pdf()));
    }

    // Long partner names whole in the truck reports, wrapped onto another line of their row
    // rather than cut: the partner's heading in both kinds, the carrier's column in the analytic
    // one; every word of each name is printed, and the row after a wrapped one starts below it.
    void truckReportsKeepLongNamesWhole_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("synthetic") << 0;
        QTest::newRow("analytic") << 1;
    }
    void truckReportsKeepLongNamesWhole()
    {
        QFETCH(int, tipo);
        const QString parceiro =
            QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO EXTREMO OESTE CATARINENSE UNIDADE NORTE");
        const QString transportadora = QStringLiteral("TRANSPORTES RAPIDO SUL LTDA CARGAS SECAS E REFRIGERADAS");
        // The names of the existing partners are replaced rather than new ones added, so codes
        // 000010 and 000020 now stand for the long names.
        qortest::exec(db(), QStringLiteral("update CADCLIFOR set nmCliFor = ? where cdCliFor = '000010'"), {parceiro});
        qortest::exec(db(), QStringLiteral("update CADCLIFOR set nmCliFor = ? where cdCliFor = '000020'"), {transportadora});
        // Two weighings on consecutive days give the analytic report two rows, which is what it
        // takes to see whether the second starts below the wrapped first one.
        for (const QString &dia : {QStringLiteral("12/15/2026"), QStringLiteral("12/16/2026")}) {
            const QString n = grava(QStringLiteral("000102"), QStringLiteral("000010"), dia + QStringLiteral(" 17:07"),
                                    QStringLiteral("18450"), QStringLiteral("R"), dia + QStringLiteral(" 18:00"),
                                    QStringLiteral("6200"));
            qortest::exec(db(), QStringLiteral("update prdPesagem set cdTrans = '000020', nuPlaca = 'WXZ2026' where nuPesagem = ") + n);
        }
        auto *t = abre<TfRelPrdPesagemTransp>();
        QAbstractButton *sintetico = t->rgTpRel->button(0);
        sintetico->setFocus();
        if (tipo == 1) {
            QTest::keyClick(sintetico, Qt::Key_Down);
            QTRY_VERIFY(t->rgTpRel->button(1)->isChecked());
        }
        t->bVisualizar->setFocus();
        QTest::keyClick(t->bVisualizar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QVERIFY(!amb().documentos.isEmpty());
        const auto palavras = amb().palavrasPdf();
        QStringList textos;
        for (const auto &p : palavras)
            textos << p.first;
        // The carrier has a column in the analytic kind alone, so its name is expected only there.
        QStringList nomes{parceiro};
        if (tipo == 1)
            nomes << transportadora;
        // Words are compared whole, so one that was cut or broken across lines is not found. Where
        // they stand is not looked at here.
        for (const QString &nome : nomes)
            for (const QString &palavra : nome.split(u' '))
                QVERIFY2(textos.contains(palavra), qPrintable(palavra + QStringLiteral(" of ") + nome + u'\n' + pdf()));
        if (tipo == 1) {
            // the two weighings' rows: the second one's date below the first one's carrier lines
            QList<QRectF> datas, refrigeradas;
            for (const auto &[texto, caixa] : palavras) {
                if (texto.startsWith(QLatin1String("15/12/2026")) || texto.startsWith(QLatin1String("16/12/2026")))
                    datas << caixa;
                if (texto == QLatin1String("REFRIGERADAS"))
                    refrigeradas << caixa;
            }
            // REFRIGERADAS is the last word of the carrier's name and must occur once per row,
            // twice in all. Dates may occur more often, as a row has an entry and an exit moment.
            QVERIFY2(datas.size() >= 2 && refrigeradas.size() == 2, qPrintable(pdf()));
            // The words arrive in the order of the PDF, which need not be top to bottom. Sorting
            // by the upper edge makes first belong to the first row and last to the second.
            std::sort(datas.begin(), datas.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
            std::sort(refrigeradas.begin(), refrigeradas.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
            // Positions grow downwards: the name's last word begins under the first row's date, so
            // the name did wrap. The next line then requires the second row to start no higher
            // than the end of that wrapped text.
            QVERIFY(refrigeradas.first().top() > datas.first().bottom()); // on the carrier's second line
            QVERIFY(datas.last().top() >= refrigeradas.first().bottom());
        }
    }

    // The truck report by keys: the partner and carrier filters typed, Enter on "Visualizar..."
    // runs it as Space does; a product's description of 60 characters is printed whole in the
    // rows and in the summary (wrapped in its column, not cut), and the header's long partner
    // name wraps inside its half, never running into the carrier's caption beside it.
    void truckReportLongDescriptionAndHeader_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("synthetic") << 0;
        QTest::newRow("analytic") << 1;
    }
    void truckReportLongDescriptionAndHeader()
    {
        QFETCH(int, tipo);
        const QString descricao = QStringLiteral("FARELO DE SOJA PELETIZADO ALTA PROTEINA GRANEL SAFRA NOVA Z9");
        // Pins the length the test is about, so a later change of the sample text can't quietly
        // make it shorter.
        QCOMPARE(descricao.size(), 60);
        const QString parceiro =
            QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO EXTREMO OESTE CATARINENSE UNIDADE Z9");
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, deMasc, dePro, cdUnMed, tpPro) values ('000106', '1.03', "
                                           "?, 'KG', 'P')"),
                      {descricao});
        qortest::exec(db(), QStringLiteral("update CADCLIFOR set nmCliFor = ? where cdCliFor = '000010'"), {parceiro});
        const QString n = grava(QStringLiteral("000106"), QStringLiteral("000010"), QStringLiteral("03/01/2013 08:00"),
                                QStringLiteral("18450"), QStringLiteral("R"), QStringLiteral("03/01/2013 09:00"),
                                QStringLiteral("6200"));
        qortest::exec(db(), QStringLiteral("update prdPesagem set cdTrans = '000020', nuPlaca = 'WXZ2026' where nuPesagem = ") + n);
        auto *t = abre<TfRelPrdPesagemTransp>();
        // With both filters typed, the header prints the long partner name next to the carrier's
        // caption, which is the layout checked further down.
        digita(t->cdCliFor, QStringLiteral("10"));
        digita(t->cdTrans, QStringLiteral("20"));
        QAbstractButton *sintetico = t->rgTpRel->button(0);
        sintetico->setFocus();
        if (tipo == 1) {
            QTest::keyClick(sintetico, Qt::Key_Down);
            QTRY_VERIFY(t->rgTpRel->button(1)->isChecked());
        }
        t->bVisualizar->setFocus();
        // Waits until the button really has the focus; the key is then sent to whatever widget
        // holds it, as a keyboard would do. Sent too early, Enter would reach the radio button.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bVisualizar));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // Exactly one document: Enter must start the report, and must not start it twice.
        QCOMPARE(amb().documentos.size(), 1);
        QCOMPARE(amb().vistas.value(0), report::View::Preview);
        const auto palavras = amb().palavrasPdf();
        // every word of the description, in the rows and in the summary
        for (const QString &palavra : descricao.split(u' ')) {
            // Two hits are the minimum, one for the weighing's row and one for the summary. A cut
            // description in either place loses its last words and brings their count down.
            const auto vezes = std::count_if(palavras.cbegin(), palavras.cend(), [&](const auto &p) { return p.first == palavra; });
            QVERIFY2(vezes >= 2, qPrintable(QStringLiteral("%1: %2 in\n%3").arg(palavra).arg(vezes).arg(pdf())));
        }
        // the header: the carrier's caption stands apart from every word of the partner's line
        QRectF transp, hierarquia;
        for (const auto &[texto, caixa] : palavras) {
            // The caption has to be a word of its own. Text running into it would give a longer
            // word that contains TRANSP.: and fails here.
            QVERIFY2(texto == QLatin1String("TRANSP.:") || !texto.contains(QLatin1String("TRANSP.:")), qPrintable(texto));
            if (texto == QLatin1String("TRANSP.:"))
                transp = caixa;
            // The hierarchy's caption begins the header line below the partner's and serves as the
            // lower limit of the area searched next.
            if (texto == QLatin1String("HIERARQUIA:"))
                hierarquia = caixa;
        }
        QVERIFY2(!transp.isNull() && !hierarquia.isNull(), qPrintable(pdf()));
        QStringList vistas;
        for (const auto &[texto, caixa] : palavras) {
            // The partner's name is printed again as a heading in the body, so the search is held
            // to the band from the carrier's caption down to the hierarchy line, with a small
            // tolerance in points.
            if (caixa.top() < transp.top() - 2 || caixa.bottom() > hierarquia.top() + 0.5)
                continue; // not the partner's lines of the header
            if (parceiro.split(u' ').contains(texto)) {
                vistas << texto;
                // Words on the caption's own line must end before it begins. Wrapped words lie
                // lower down and just have to be present, which the last loop checks.
                if (std::abs(caixa.center().y() - transp.center().y()) < 2)
                    QVERIFY2(caixa.right() < transp.left(), qPrintable(texto));
            }
        }
        for (const QString &palavra : parceiro.split(u' '))
            QVERIFY2(vistas.contains(palavra), qPrintable(palavra + u'\n' + pdf()));
    }

    void timerReportHierarchy()
    {
        // Without a partner these are timed weighings. Three have codes that begin with 1.01,
        // among them TRIGO with 1.010; the fourth, FEIJAO with 1.02, has to stay out.
        grava(QStringLiteral("000102"), QString(), QStringLiteral("03/25/2013 10:00"), QStringLiteral("1"));
        grava(QStringLiteral("000103"), QString(), QStringLiteral("03/25/2013 10:05"), QStringLiteral("2"));
        grava(QStringLiteral("000104"), QString(), QStringLiteral("03/25/2013 10:10"), QStringLiteral("4"));
        grava(QStringLiteral("000105"), QString(), QStringLiteral("03/25/2013 10:15"), QStringLiteral("8"));
        auto *t = abre<TfRelPrdPesagemTimer>();
        digita(t->deMasc, QStringLiteral("1.01"));
        t->bVisualizar->click();
        const QString texto = pdf();
        for (const QString &s : {QStringLiteral("MILHO"), QStringLiteral("TRIGO"), QStringLiteral("AVEIA"),
                                 QStringLiteral("25/03/2013 10:05"), QStringLiteral("HIERARQUIA: 1.01 - ")})
            QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + texto));
        QVERIFY2(!texto.contains(QStringLiteral("FEIJAO")), qPrintable(texto));
    }

    void markerInsideAValue()
    {
        // a code holding the second marker stays a quoted constant of the first query
        auto *t = abre<TfRelPrdPesagemTimer>();
        // Set directly and not typed, because leaving the field would check the code and refuse
        // it. The text 2=2 is also the base of the second condition, so replacing that marker in
        // the finished query must not touch the user's value.
        t->cdPro->setText(QStringLiteral("2=2"));
        t->bVisualizar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // No weighing has this product, yet the report runs without a message and still makes its
        // document.
        QCOMPARE(amb().documentos.size(), 1);
    }

    void exportLine()
    {
        const QString linha = fLinhaArquivoPesagem(QDateTime(QDate(2013, 3, 25), QTime(14, 5)), QStringLiteral("ARROZ1"),
                                                   QStringLiteral("KG"), *Currency::parse(QStringLiteral("12,5")));
        // The name is filled with blanks to 100 places: ARROZ1 has 6, so 94 follow. Unit and
        // quantity together take 16 places, with KG at the left end, 12,500 at the right and 8
        // blanks between. The line ends in CR LF.
        QCOMPARE(linha, QStringLiteral("25/03/2013 14:05 ARROZ1") + QString(94, u' ') + QStringLiteral(" KG  ")
                            + QString(6, u' ') + QStringLiteral("12,500\r\n"));
        // nothing is cut
        const QString longa = fLinhaArquivoPesagem(QDateTime(QDate(2013, 3, 25), QTime(14, 5)), QString(120, u'X'),
                                                   QStringLiteral("UNID"), *Currency::parse(QStringLiteral("123456789012,5")));
        // Longer values push the rest to the right instead of being shortened: the 120 characters
        // of the name, the four-letter unit and the large quantity are all there, with one blank
        // between them.
        QCOMPARE(longa, QStringLiteral("25/03/2013 14:05 ") + QString(120, u'X') + QStringLiteral(" UNID 123456789012,500\r\n"));
    }

    void exportFile()
    {
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000106', ?, 'KG', 'P')"),
                      {QStringLiteral("AÇÚCAR")});
        // The later weighing is written first, while the file is expected in order of time, so the
        // order can't come from the insertion. The other row is a truck weighing with a partner,
        // and the export takes it too.
        grava(QStringLiteral("000106"), QString(), QStringLiteral("03/25/2013 14:05"), QStringLiteral("12.5"));
        grava(QStringLiteral("000105"), QStringLiteral("000010"), QStringLiteral("03/24/2013 09:00"), QStringLiteral("3"),
              QStringLiteral("R"));
        auto *t = abre<TfRelPrdPesagemTimer>();
        const QString arquivo = amb().integracao() + QStringLiteral("/saida.txt");
        {
            // Old content serves twice: it must survive the cancelled dialog and be gone after the
            // export. The block closes the file before anything else opens it.
            QFile velho(arquivo);
            QVERIFY(velho.open(QIODevice::WriteOnly));
            velho.write("conteudo antigo que some\r\n");
        }
        // cancelled: nothing written
        respondeArquivo(QString());
        t->bGerarArquivo->click();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("conteudo antigo que some\r\n"));
        f.close();

        // The name is given without an ending, and the dialog's default suffix turns it into the
        // saida.txt prepared above.
        respondeArquivo(amb().integracao() + QStringLiteral("/saida"));
        t->bGerarArquivo->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is in Windows-1252, one byte per character: AÇÚCAR takes 6 bytes, and 94 blanks
        // fill the column to 100. In UTF-8 it would take 8 and shift the rest of the line. 3,000
        // is one character shorter than 12,500 and so has one blank more before it.
        const QByteArray esperado = "24/03/2013 09:00 FEIJAO" + QByteArray(94, ' ') + " KG  " + QByteArray(7, ' ') + "3,000\r\n"
                                    + "25/03/2013 14:05 " + cp1252::encode(QStringLiteral("AÇÚCAR")) + QByteArray(94, ' ')
                                    + " KG  " + QByteArray(6, ' ') + "12,500\r\n";
        QCOMPARE(f.readAll(), esperado);
        f.close();

        // a file that cannot be written: the system's reason
        QFile bloqueio(amb().integracao() + QStringLiteral("/bloqueio"));
        // A plain file is created where the path below needs a folder, so opening the target fails
        // whatever rights the user running the test has.
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        QString erro;
        // The writing method is called directly, without the dialog. It must return false and put
        // a reason in erro for the screen to show.
        QVERIFY(!t->fGravaArquivo(QStringLiteral("1=1 "), bloqueio.fileName() + QStringLiteral("/saida.txt"), &erro));
        QVERIFY(!erro.isEmpty());
    }
};
QOR_DB_TEST(TestRelPesagem)

#include "tst_relpesagem.moc"
