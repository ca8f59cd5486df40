// The look-up frame: the where-text builder, the display formats, the launcher and the
// per-user look-up layouts.

#include "FbClient.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UCnsFiltro.h"
#include "UCnsFrame.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

using qortest::exec;
using qortest::scalar;

namespace {

// Runs act on the modal look-up as soon as it is shown.
void quandoAbrirDialogo(std::function<void(QDialog *)> act)
{
    // The zero timer fires once fConsulta is inside the dialog's event loop, so this must be
    // queued before the look-up is opened, and act has to close the dialog. If no dialog is modal
    // when it fires, act is dropped without a trace; namesWithoutScreen builds on that.
    QTimer::singleShot(0, [act] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            act(d);
    });
}

} // namespace

// Compares the text of each kind of filter piece, and of the sort clause, without a database.
// Whether the pieces also find the right rows is seen in TestLauncherFrame.
class TestFiltroConsulta : public QObject
{
    Q_OBJECT
private slots:
    // The rows share one contract: a filter with a value gives a condition ending in "and ", a
    // blank one gives no text. Callers can therefore append pieces freely and leave the closing to
    // Monta.
    void pecas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("exact") << "exato" << "0001" << "nmCid = '0001' and ";
        QTest::newRow("exact blank") << "exato" << "   " << "";
        // The quote is doubled, so the name stays inside its SQL literal.
        QTest::newRow("containing quote") << "contendo" << "D'AVILA" << "nmCid like '%D''AVILA%' and ";
        // Blanks around a value are kept. They decide only when there is nothing else: "SAO "
        // still searches with its blank, while a value made up of blanks adds no condition.
        QTest::newRow("containing untrimmed") << "contendo" << "SAO " << "nmCid like '%SAO %' and ";
        QTest::newRow("starting") << "comecando" << "01.02" << "nmCid like '01.02%' and ";
        QTest::newRow("upper both")
            << "maiusculas" << "cad" << "UPPER(nmCid) like '%' || UPPER('cad') || '%' and ";
        // one word: the collation's test, and the folded LIKE only for a value holding a
        // character the collation folds more widely
        const auto palavra = [](const QString &c, const QString &p) {
            // The containing test comes first. For a value without any of the listed characters it
            // is the whole answer, as the "not similar" side is true; for a value with one, the
            // folded LIKE must agree too. p goes in as it is, so a row with a quote has to pass it
            // already doubled.
            return c + " collate PT_BR containing '" + p + "' and (not (" + c
                   + " similar to '%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or UDF_COLLATEBR(upper(" + c + ")) like UDF_COLLATEBR('%" + p
                   + "%'))";
        };
        // Written out in full rather than with the helper, so that the helper's own text is held
        // against a literal at least once.
        QTest::newRow("words one") << "palavras" << "SAO"
                                   << "( ( nmCid collate PT_BR containing 'SAO' and (not (nmCid similar to "
                                      "'%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or UDF_COLLATEBR(upper(nmCid)) like "
                                      "UDF_COLLATEBR('%SAO%')) )  ) and ";
        QTest::newRow("words two") << "palavras" << "SAO JOAO"
                                   << "( ( " + palavra("nmCid", "SAO") + " ) and  ( " + palavra("nmCid", "JOAO")
                                          + " )  ) and ";
        // the empty word keeps its LIKE alone (it matches every name)
        QTest::newRow("words double blanks")
            << "palavras" << "A  B C"
            << "( ( " + palavra("nmCid", "A") + " ) and  ( UDF_COLLATEBR(upper(nmCid)) like UDF_COLLATEBR('%%') ) and  ( "
                   + palavra("nmCid", "B") + " ) and  ( " + palavra("nmCid", "C") + " )  ) and ";
        QTest::newRow("words quote") << "palavras" << "D'AVILA" << "( ( " + palavra("nmCid", "D''AVILA") + " )  ) and ";
        // _ and % are wildcards to LIKE but plain characters to containing, so a word that has one
        // keeps the LIKE alone and its wildcard meaning: A_B also finds AXB. The two tests joined
        // by "and" would lose such rows.
        QTest::newRow("words like characters") << "palavras" << "A_B 10%"
                                               << "( ( UDF_COLLATEBR(upper(nmCid)) like UDF_COLLATEBR('%A_B%') ) and  ( "
                                                  "UDF_COLLATEBR(upper(nmCid)) like UDF_COLLATEBR('%10%%') )  ) and ";
        // a word holding one of those characters: the folded LIKE decides every row
        QTest::newRow("words wide folding") << "palavras" << "Nª"
                                            << "( ( nmCid collate PT_BR containing 'Nª' and UDF_COLLATEBR(upper(nmCid)) "
                                               "like UDF_COLLATEBR('%Nª%') )  ) and ";
        // The date goes into the text as given, month first. The column is cast to date, which
        // drops the time of day: a stamp of 01/02/2026 14:07 still meets "<= '01/02/2026'", so the
        // last day counts in full.
        QTest::newRow("date from") << "de" << "12/31/2025" << "cast(nmCid as date) >= '12/31/2025' and ";
        QTest::newRow("date to") << "ate" << "01/02/2026" << "cast(nmCid as date) <= '01/02/2026' and ";
        QTest::newRow("date blank") << "ate" << "" << "";
        QTest::newRow("flag on") << "flagS" << "" << "nmCid = 'S' and ";
        QTest::newRow("flag off") << "flagN" << "" << "nmCid = 'N' and ";
    }
    void pecas()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        TQorFiltroConsulta f;
        // A kind not listed here gets an empty column name. It would end up in the last branch of
        // the chain below, and the empty name makes its text differ from the expected one.
        const QString c = tipo == "exato" || tipo == "contendo" || tipo == "comecando" || tipo == "maiusculas"
                                  || tipo == "palavras" || tipo.startsWith("flag") || tipo == "de" || tipo == "ate"
                              ? QStringLiteral("nmCid")
                              : QString();
        if (tipo == "exato")
            f.Exato(c, texto);
        else if (tipo == "contendo")
            f.Contendo(c, texto);
        else if (tipo == "comecando")
            f.Comecando(c, texto);
        else if (tipo == "maiusculas")
            f.ContendoMaiusculas(c, texto);
        else if (tipo == "palavras")
            f.PorPalavras(c, texto);
        else if (tipo == "de")
            f.DataDe(c, texto);
        else if (tipo == "ate")
            f.DataAte(c, texto);
        else
            f.Flag(c, tipo == "flagS");
        // The filter methods add to the text held by f, so each row works on an object of its own.
        QCOMPARE(f.Texto(), esperado);
    }

    // Blank filters leave nothing behind, and Monta still returns a condition that can follow
    // "where". The extra text goes first and its "and " meets the " 1=1 " that Monta adds, which
    // gives "cdUf = 'SP' and  1=1 order by nmcid".
    void statementOfBlankFilters()
    {
        TQorFiltroConsulta f;
        f.Contendo("nmCid", "  ");
        f.Exato("cdUf", "");
        QCOMPARE("select cdcid from cadcid where " + f.Monta("cdUf = 'SP' and ") + "order by nmcid",
                 QString("select cdcid from cadcid where cdUf = 'SP' and  1=1 order by nmcid"));
        // A second argument takes the place of the neutral 1=1; with no filter and no extra text
        // it is the whole condition.
        QCOMPARE(f.Monta(QString(), " tpPro = 'G' "), QString(" tpPro = 'G' "));
    }

    // descs has one letter per key, S for descending. Empty keys are skipped, and the default
    // order is used just when all of them are empty. The last column tells of a later key chosen
    // while the first is empty: the order is still built from it, but fOrdemSemPrimeira reports
    // it.
    void sortKeys_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<QString>("descs");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<bool>("semPrimeira");
        QTest::newRow("none") << QStringList{"", "", ""} << "NNN" << "deMasc, cdPro, dePro" << false;
        QTest::newRow("two") << QStringList{"cdPro", "", "dePro"} << "SNN" << "cdPro Desc, dePro" << false;
        QTest::newRow("later without first") << QStringList{"", "cdPro", ""} << "NNN" << "cdPro" << true;
    }
    void sortKeys()
    {
        QFETCH(QStringList, chaves);
        QFETCH(QString, descs);
        QFETCH(QString, ordem);
        QFETCH(bool, semPrimeira);
        QList<TQorChaveOrdem> l;
        // descs must be at least as long as chaves, since it is read at the same index.
        for (int i = 0; i < chaves.size(); ++i)
            l << TQorChaveOrdem{chaves.at(i), descs.at(i) == u'S'};
        QCOMPARE(fMontaOrdem(l, " Desc", "deMasc, cdPro, dePro"), ordem);
        QCOMPARE(fOrdemSemPrimeira(l), semPrimeira);
    }
};
QOR_TEST(TestFiltroConsulta)

class TestFormatoExibicao : public QObject
{
    Q_OBJECT
private slots:
    // Input and output both use the comma for decimals, and the formats add the point for
    // thousands: 1234,56 under ",0" is rounded to 1.235. In the date formats nn is the minutes, as
    // mm is the month. An empty text stays empty and a text that is no number comes back as it
    // was.
    void formatos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        QTest::newRow(",0") << "1234,56" << ",0" << "1.235";
        QTest::newRow(",0.00") << "1234,5" << ",0.00" << "1.234,50";
        QTest::newRow(",0.000") << "0,5" << ",0.000" << "0,500";
        QTest::newRow("date") << "05/03/2026" << "dd/mm/yyyy" << "05/03/2026";
        QTest::newRow("short date") << "05/03/2026" << "dd/mm/yy" << "05/03/26";
        QTest::newRow("date time") << "05/03/2026 14:07:09" << "dd/mm/yy hh:nn" << "05/03/26 14:07";
        QTest::newRow("date of a stamp") << "05/03/2026 14:07:09" << "dd/mm/yyyy" << "05/03/2026";
        QTest::newRow("empty") << "" << ",0.00" << "";
        QTest::newRow("not a number") << "ABC" << ",0.00" << "ABC";
    }
    void formatos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(QorFormatDisplayText(texto, formato), esperado);
    }
};
QOR_TEST(TestFormatoExibicao)

// A kind A screen over the cities, to drive the frame itself.
class TfCnsTeste : public TfCnsListaBase
{
    Q_OBJECT
public:
    // The order matters: CriaXolla runs before XollaMain is handed to the edit, and Monta, which
    // takes the list and the size, comes after the filter and the refresh button have been added.
    TfCnsTeste()
        : TfCnsListaBase("fCnsTeste", "Consulta de Teste", {"Código", "Nome"})
    {
        CriaXolla();
        nmCid = new TQorEdit;
        nmCid->setObjectName("nmCid");
        nmCid->XollaMain = XollaMain;
        AdicionaFiltro("Nome:", {nmCid});
        CriaRefazLista();
        Monta(SG, 400, 300);
    }
    TQorEdit *nmCid;
    int ativacoes = 0;
    // Reads the list from the extra text, the name filter and the closing 1=1, joined as they are.
    // sFiltroExtra must therefore be empty or end in "and ": "cdCid = '0004' and " gives "cdCid =
    // '0004' and  1=1 order by cdCid".
    void AtlzSG() override
    {
        TQorFiltroConsulta f;
        f.PorPalavras("nmCid", nmCid->text());
        Preenche({"cdCid", "nmCid"}, "cadCid", sFiltroExtra + f.Monta(QString()) + "order by cdCid");
    }

protected:
    // Just counts, so nothing is read when the screen opens. The tests start on an empty list and
    // fill it with AtlzSG or the refresh button; okWithoutRows depends on this.
    void FormActivate() override { ++ativacoes; }
};

namespace {
// Stands for the client registry screen: the launcher knows it by its class name.
class TfCadCliFor : public QWidget
{
    Q_OBJECT
};
} // namespace

// Runs the launcher functions (fConsulta, pConsulta, pConsultaFiltro, pConsultaGrid) against a
// small registered screen. The four cities are added once and no test changes them, so the tests
// share one database. In code order they are rows 1 to 4, which the row numbers below count on.
class TestLauncherFrame : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }
    // Holds the registry flag of the last request that reached one of the two factories, for
    // fromOwnRegistry to look at after the call.
    bool m_doCadastro = false;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        for (const auto &[cd, nm] : std::initializer_list<std::pair<const char *, QString>>{
                 {"0001", QString::fromUtf8("SÃO JOÃO DEL REI")},
                 {"0002", "SAO PAULO"},
                 {"0003", QString::fromUtf8("JOÃO PESSOA")},
                 {"0004", "CAMPINAS"}})
            exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values (?, ?, 'SP')", {QString(cd), nm});
        // The factory turns a request into a screen, and the launcher then runs what it returns.
        // The copy of p.filtro into sFiltroExtra is what makes the extra where-text work. The
        // closure keeps this, so the name must not be opened once the test object is gone.
        pRegistraConsulta("CNSTESTE", [this](const QorConsultaPedido &p) -> QDialog * {
            auto *f = new TfCnsTeste;
            f->iColRetorno = p.colunaRetorno;
            f->sFiltroExtra = p.filtro;
            f->bDoCadastro = p.doCadastro;
            m_doCadastro = p.doCadastro;
            return f;
        });
        // Returns no dialog, so a look-up under this name ends at once and leaves the flag behind:
        // a request can be inspected without a modal loop.
        pRegistraConsulta("CNSCADCLIFOR", [this](const QorConsultaPedido &p) -> QDialog * {
            m_doCadastro = p.doCadastro;
            return nullptr;
        });
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // Runs the word filter on real rows. "sao joao" without accents needs both words and finds SÃO
    // JOÃO DEL REI alone. In " joao" the leading blank makes an empty first word that matches
    // every name, so the two names with JOÃO remain.
    void wordsFoldAccents()
    {
        const QorMatrix m = fGetMatrixTabela(nullptr, {"cdCid"}, "cadCid",
                                             TQorFiltroConsulta::PecaPorPalavras("nmCid", "sao joao") + " 1=1 order by cdCid");
        QCOMPARE(m, (QorMatrix{{"0001"}}));
        const QorMatrix todos = fGetMatrixTabela(nullptr, {"cdCid"}, "cadCid",
                                                 TQorFiltroConsulta::PecaPorPalavras("nmCid", " joao") + " 1=1 order by cdCid");
        QCOMPARE(todos.size(), 2);
    }

    // "joão" leaves 0001 and 0003, in code order. The refresh puts the list on its first row, so
    // one Down before Enter reaches 0003; a result of 0001 would mean that the key did not move
    // the row.
    void okByEnterAfterRefresh()
    {
        quandoAbrirDialogo([](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            qortest::typeText(f->nmCid, QString::fromUtf8("joão"));
            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(f->SG->RowCount(), 2);
            f->SG->setFocus();
            QTest::keyClick(f->SG, Qt::Key_Down);
            QTest::keyClick(f->SG, Qt::Key_Return);
        });
        QCOMPARE(fConsulta(nullptr, "CnsTeste", 1), QString("0003"));
    }

    void cancelAfterChoosing_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("button") << 0;
        QTest::newRow("Esc in the list") << 1;
        QTest::newRow("Esc in a filter") << 2;
        QTest::newRow("close box") << 3;
    }
    // Row 2 is current when the screen is left, so there is a value that could leak out. Whichever
    // way the user cancels, the result must be empty.
    void cancelAfterChoosing()
    {
        QFETCH(int, como);
        quandoAbrirDialogo([como](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            f->AtlzSG();
            f->SG->GoToRow(2);
            if (como == 0)
                QTest::keyClick(f->bCancela, Qt::Key_Space);
            else if (como == 1)
                QTest::keyClick(f->SG, Qt::Key_Escape);
            else if (como == 2)
                QTest::keyClick(f->nmCid, Qt::Key_Escape);
            else
                f->close();
        });
        QCOMPARE(fConsulta(nullptr, "CNSTESTE", 1), QString());
    }

    // Enter in a filter must not reach the default button of the dialog and accept it. The screen
    // then has to be still usable: the list is read and a row chosen with the mouse.
    void enterInFilterDoesNotClose()
    {
        quandoAbrirDialogo([](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            f->nmCid->setFocus();
            QTest::keyClick(f->nmCid, Qt::Key_Return);
            QVERIFY(f->isVisible());
            f->AtlzSG();
            // Model indexes count from 0, so (1, 1) is the second row and the name column. The
            // launcher's column argument counts from 1, hence the 2 in the call below.
            const QRect cell = f->SG->visualRect(f->SG->model()->index(1, 1));
            QTest::mouseClick(f->SG->viewport(), Qt::LeftButton, {}, cell.center());
            qortest::doubleClick(f->SG->viewport(), cell.center());
        });
        // the double click chose the second row, column 2
        QCOMPARE(fConsulta(nullptr, "CNSTESTE", 2), QString("SAO PAULO"));
    }

    void okWithoutRows()
    {
        quandoAbrirDialogo([](QDialog *d) { QTest::keyClick(static_cast<TfCnsTeste *>(d)->bOK, Qt::Key_Space); });
        // The shared return value is given a leftover first. The empty result shows that OK on an
        // empty list does not hand on what an earlier look-up returned.
        sRetornoConsulta = "X";
        QCOMPARE(fConsulta(nullptr, "CNSTESTE", 1), QString());
    }

    void extraWhereText()
    {
        quandoAbrirDialogo([](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            f->AtlzSG();
            QCOMPARE(f->SG->RowCount(), 1);
            f->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CNSTESTE", 1, "cdCid = '0004' and "), QString("0004"));
    }

    // Names that lead to no screen, in mixed case because the launcher does not tell upper from
    // lower case. fConsulta must come back empty without opening a dialog.
    void namesWithoutScreen_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"CnsCadCCusto", "CNSCADREGIAO", "cnscadsegmento", "CnsCadEmp", "CnsNadaDisso"})
            QTest::newRow(n) << QString(n);
    }
    void namesWithoutScreen()
    {
        QFETCH(QString, nome);
        bool abriu = false;
        quandoAbrirDialogo([&abriu](QDialog *d) {
            abriu = true;
            d->reject();
        });
        QCOMPARE(fConsulta(nullptr, nome, 1), QString());
        // No modal loop has run, so the queued timer is still pending. It has to fire here, while
        // abriu exists and no dialog is open; left over, it would write to a dead local and reject
        // the dialog of the next test.
        QCoreApplication::processEvents();
        QVERIFY(!abriu);
    }

    // A cancelled look-up must leave the control as it was: same text and no exit handler, since
    // the handler would treat the old text as a new entry. An accepted one writes the value of
    // column 2 and runs the handler once.
    void cancelledLookupRunsNoExitHandler()
    {
        QWidget form;
        auto *edit = new TQorEdit(&form);
        edit->setText("ANTES");
        int saidas = 0;
        edit->OnExit = [&saidas](QObject *) { ++saidas; };
        quandoAbrirDialogo([](QDialog *d) { d->reject(); });
        pConsulta(&form, "CNSTESTE", edit, 1);
        QCOMPARE(edit->text(), QString("ANTES"));
        QCOMPARE(saidas, 0);
        quandoAbrirDialogo([](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            f->AtlzSG();
            f->bOKClick();
        });
        pConsultaFiltro(&form, "CNSTESTE", edit, 2, "cdCid = '0002' and ");
        QCOMPARE(edit->text(), QString("SAO PAULO"));
        QCOMPARE(saidas, 1);
    }

    // The chosen code goes into one grid cell. A writable cell takes it and is marked as modified;
    // a read-only one must stay empty and unmarked, even though the user confirmed a row.
    void intoGridCell_data()
    {
        QTest::addColumn<bool>("somenteLeitura");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    void intoGridCell()
    {
        QFETCH(bool, somenteLeitura);
        QWidget form;
        auto *grid = new TQorGrid(&form);
        grid->Columns()->Add();
        grid->Columns()->Add()->SetReadOnly(somenteLeitura);
        grid->SetRowCount(2);
        quandoAbrirDialogo([](QDialog *d) {
            auto *f = static_cast<TfCnsTeste *>(d);
            f->AtlzSG();
            f->SG->GoToRow(4);
            f->bOKClick();
        });
        pConsultaGrid(&form, "CNSTESTE", grid, 1, 2, 2);
        QCOMPARE(grid->AsStr(2, 2), somenteLeitura ? QString() : QString("0004"));
        QCOMPARE(grid->GetCell(2, 2)->Modified(), !somenteLeitura);
        // The neighbouring cell must not be marked, which would show up if the two cell
        // coordinates were mixed up.
        QVERIFY(!grid->GetCell(2, 1)->Modified());
    }

    void fromOwnRegistry()
    {
        TfCadCliFor cadastro;
        QWidget outra;
        // No dialog handler is queued for these two calls: the factory under this name returns
        // null, so nothing becomes modal.
        fConsulta(&cadastro, "cnscadclifor", 1);
        QVERIFY(m_doCadastro);
        fConsulta(&outra, "CNSCADCLIFOR", 1);
        QVERIFY(!m_doCadastro);
        quandoAbrirDialogo([](QDialog *d) { d->reject(); });
        fConsulta(&cadastro, "CNSTESTE", 1); // only the product and client look-ups take it
        QVERIFY(!m_doCadastro);
    }
};
QOR_DB_TEST(TestLauncherFrame)

// A screen with one control of every kind the layouts keep.
class TfCnsLayout : public QDialog
{
    Q_OBJECT
public:
    // The object names matter here: the layout rows are stored under them in upper case (edNome as
    // EDNOME), and a restore finds its control by them. The window itself is not shown by the
    // tests.
    TfCnsLayout()
    {
        setObjectName("fCnsLayout");
        auto mk = [this](auto *w, const char *nome) {
            w->setParent(this);
            w->setObjectName(nome);
            return w;
        };
        edit = mk(new TQorEdit, "edNome");
        comboEdit = mk(new TQorComboEdit, "cdCid");
        data = mk(new TQorDateEdit, "dtIni");
        numero = mk(new TQorNumericEdit, "vlMin");
        combo = mk(new TQorComboBox, "cbOrdem");
        combo->addItems({"A", "B", "C"});
        check = mk(new TQorCheckBox, "cbAtivo");
        radio = mk(new TQorRadioGroup, "rgTipo");
        radio->setItems({"UM", "DOIS", "TRES"});
        lista = mk(new QListWidget, "lbItens");
        listaTag70 = mk(new QListWidget, "lbTrabalho");
        // A list carrying this tag is left out when a layout is saved; the "list" case fills it
        // and expects it to come back empty.
        listaTag70->setProperty("Tag", 70);
        marcaveis = mk(new QListWidget, "clbFiliais");
        // The items cover the shapes a code may take: a code with a name, a blank line and a bare
        // code. The part before the first blank is what gets stored for a ticked item.
        for (const char *t : {"01 MATRIZ", "02 FILIAL DOIS", "  ", "03"}) {
            auto *i = new QListWidgetItem(QString(t), marcaveis);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        resize(300, 200);
    }
    TQorEdit *edit;
    TQorComboEdit *comboEdit;
    TQorDateEdit *data;
    TQorNumericEdit *numero;
    TQorComboBox *combo;
    TQorCheckBox *check;
    TQorRadioGroup *radio;
    QListWidget *lista, *listaTag70, *marcaveis;
};

// Saves a layout from one TfCnsLayout and restores it into another, with SysLkpCfg in between,
// looking at the rows as well as the controls. The database is shared by the class, so init
// empties the table before each test.
class TestLkpCfg : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase() { m_db = std::make_unique<qortest::DataModuleDatabase>(); }
    void init()
    {
        // The user is set again each time, because usersApartAndFailedSaveKeepsRows switches to a
        // second one.
        pDefineUsuario("adm");
        exec(db(), "delete from SysLkpCfg");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("edits") << "edits";
        QTest::newRow("combo none") << "combo-1";
        QTest::newRow("combo chosen") << "combo2";
        QTest::newRow("check S") << "checkS";
        QTest::newRow("check N") << "checkN";
        QTest::newRow("check X") << "checkX";
        QTest::newRow("radio") << "radio";
        QTest::newRow("list") << "list";
        QTest::newRow("check list") << "checklist";
    }
    // One kind of control per case: window a is filled and saved, window b starts from other
    // values and is restored. A control that the restore passes over then keeps its starting value
    // and is noticed.
    void roundTrip()
    {
        QFETCH(QString, caso);
        TfCnsLayout a;
        a.check->ValueChecked = caso == "checkX" ? "X" : "S";
        a.check->ValueUnchecked = "N";
        if (caso == "edits") {
            a.edit->setText("FULANO");
            a.comboEdit->setText("0001");
            a.data->setDate("05/03/2026");
            a.numero->setText("12,5");
        } else if (caso == "combo-1") {
            a.combo->setCurrentIndex(-1);
        } else if (caso == "combo2") {
            a.combo->setCurrentIndex(2);
        } else if (caso.startsWith("check") && caso != "checklist") {
            // checkS and checkX tick the box, checkN leaves it clear. The check list case is kept
            // out of this branch by name, as it begins with the same letters.
            a.check->setChecked(caso != "checkN");
        } else if (caso == "radio") {
            a.radio->setItemIndex(1);
        } else if (caso == "list") {
            a.lista->addItems({"UM", "DOIS"});
            a.listaTag70->addItems({"NAO"});
        } else if (caso == "checklist") {
            a.marcaveis->item(1)->setCheckState(Qt::Checked);
            a.marcaveis->item(3)->setCheckState(Qt::Checked);
        }
        pSalvaLkpCfg(&a, "CnsLayout", true);

        TfCnsLayout b;
        // The stored value is the box's own letter, so b must have the same pair as a: an 'X'
        // means ticked only to a box whose ValueChecked is "X".
        b.check->ValueChecked = a.check->ValueChecked;
        b.check->ValueUnchecked = "N";
        // Index 1 is neither of the saved ones (-1 and 2), and the box starts ticked in the one
        // case that saved it clear, so each restore has something to change.
        b.combo->setCurrentIndex(1);
        b.check->setChecked(caso == "checkN");
        // The name is in another case than in the save; both must lead to the same rows.
        pCarregaLkpCfg(&b, "cnslayout");
        if (caso == "edits") {
            QCOMPARE(b.edit->text(), QString("FULANO"));
            QCOMPARE(b.comboEdit->text(), QString("0001"));
            // Typed day first and read back month first: 05/03/2026 is the 5th of March, and
            // Date() gives 03/05/2026.
            QCOMPARE(b.data->Date(), QString("03/05/2026"));
            QCOMPARE(b.numero->Value().raw(), Currency::parse("12,5")->raw());
            QCOMPARE(scalar(db(), "select count(*) from SysLkpCfg where cdCampo = 'EDNOME'"), QString("1"));
        } else if (caso == "combo-1") {
            // No selection is stored as -1 and restored as such; it is not the same as having no
            // row, which would leave b at index 1.
            QCOMPARE(scalar(db(), "select VLCAMPO from SysLkpCfg where cdCampo = 'CBORDEM'"), QString("-1"));
            QCOMPARE(b.combo->currentIndex(), -1);
        } else if (caso == "combo2") {
            QCOMPARE(b.combo->currentIndex(), 2);
        } else if (caso == "checkS" || caso == "checkX") {
            QCOMPARE(scalar(db(), "select VLCAMPO from SysLkpCfg where cdCampo = 'CBATIVO'"), a.check->ValueChecked);
            QVERIFY(b.check->isChecked());
        } else if (caso == "checkN") {
            QVERIFY(!b.check->isChecked());
        } else if (caso == "radio") {
            QCOMPARE(b.radio->ItemIndex(), 1);
        } else if (caso == "list") {
            QCOMPARE(b.lista->count(), 2);
            QCOMPARE(b.lista->item(1)->text(), QString("DOIS"));
            QCOMPARE(b.listaTag70->count(), 0);
            QCOMPARE(scalar(db(), "select list(NUITEM) from SysLkpCfg where cdCampo = 'LBITENS'"), QString("0,1"));
            // a second restore in the same screen's life adds nothing again
            pCarregaLkpCfg(&b, "CnsLayout");
            QCOMPARE(b.lista->count(), 2);
        } else if (caso == "checklist") {
            // The inner select sorts by item number so that the joined text has a fixed order.
            // Ticked items alone get a row, and "02 FILIAL DOIS" is stored as 02.
            QCOMPARE(scalar(db(), "select list(VLCAMPO, '|') from (select VLCAMPO from SysLkpCfg where "
                                  "cdCampo = 'CLBFILIAIS' order by NUITEM)"),
                     QString("02|03"));
            QCOMPARE(b.marcaveis->item(0)->checkState(), Qt::Unchecked);
            QCOMPARE(b.marcaveis->item(1)->checkState(), Qt::Checked);
            QCOMPARE(b.marcaveis->item(3)->checkState(), Qt::Checked);
        }
    }

    // The window has a row of its own under the field name NIL, holding its position but no value
    // and no item number. Saving a layout stamps the user on the rows and must leave no trace in
    // SysLog.
    void windowRowStampAndNoLog()
    {
        TfCnsLayout a;
        a.move(40, 50);
        const QString logs = scalar(db(), "select count(*) from SysLog");
        pSalvaLkpCfg(&a, "CnsLayout", true);
        // coalesce is needed because in SQL joining a null makes the whole text null; -9 stands in
        // for the missing item number.
        QCOMPARE(scalar(db(), "select VLLEFT || ',' || VLTOP || ',' || IDMAX || ',' || coalesce(VLCAMPO, 'null') || ',' "
                              "|| coalesce(NUITEM, -9) from SysLkpCfg where CDCAMPO = 'NIL' and CDLKP = 'CNSLAYOUT'"),
                 QString("%1,%2,N,null,-9").arg(a.x()).arg(a.y()));
        QCOMPARE(scalar(db(), "select count(*) from SysLkpCfg where coalesce(cdUsuaInc, '') <> 'adm'"), QString("0"));
        QCOMPARE(scalar(db(), "select count(*) from SysLog"), logs);

        a.setWindowState(Qt::WindowMaximized);
        pSalvaLkpCfg(&a, "CnsLayout", true);
        // The smallest and the largest flag are both S, so all rows of the layout carry the window
        // state and not just the window's own.
        QCOMPARE(scalar(db(), "select min(IDMAX) || max(IDMAX) from SysLkpCfg"), QString("SS"));
        TfCnsLayout b;
        pCarregaLkpCfg(&b, "CnsLayout");
        QVERIFY(b.windowState() & Qt::WindowMaximized);
    }

    void usersApartAndFailedSaveKeepsRows()
    {
        TfCnsLayout a;
        a.edit->setText("DO ADM");
        pSalvaLkpCfg(&a, "CnsLayout", true);
        pDefineUsuario("two");
        a.edit->setText("DO DOIS");
        pSalvaLkpCfg(&a, "CnsLayout", true);
        // With false the old rows are deleted and no new ones written. The following checks show
        // that the delete is limited to the current user.
        pSalvaLkpCfg(&a, "CnsLayout", false); // only the delete: this user's rows go
        QCOMPARE(scalar(db(), "select count(*) from SysLkpCfg where cdUsua = 'two'"), QString("0"));
        QCOMPARE(scalar(db(), "select VLCAMPO from SysLkpCfg where cdUsua = 'adm' and CDCAMPO = 'EDNOME'"),
                 QString("DO ADM"));

        pDefineUsuario("adm");
        exec(db(), "create exception E_LKP 'recusado'");
        // Refuses one particular value, so the save fails on its insert after the old rows have
        // been deleted. The old text must still be there afterwards: the delete and the inserts
        // have to stand or fall together.
        exec(db(), "create trigger T_LKP for SysLkpCfg before insert as begin if (new.VLCAMPO = 'RECUSE') then "
                   "exception E_LKP; end");
        // Catches the error message of the refused save, which would otherwise wait for an answer.
        qortest::MessageCatcher msgs;
        a.edit->setText("RECUSE");
        pSalvaLkpCfg(&a, "CnsLayout", true);
        QVERIFY(!msgs.requests.isEmpty());
        QCOMPARE(scalar(db(), "select VLCAMPO from SysLkpCfg where cdUsua = 'adm' and CDCAMPO = 'EDNOME'"),
                 QString("DO ADM"));
        // The trigger goes first, as it uses the exception and Firebird does not drop an object
        // that another one depends on.
        exec(db(), "drop trigger T_LKP");
        exec(db(), "drop exception E_LKP");
    }

    // Four stored rows, three of them unusable: SUMIU names no control, ABC is no index for the
    // radio group, and 9 lies beyond the combo's three items. Each is skipped without stopping the
    // restore, so the good row still arrives and the two controls keep what they had.
    void unknownComponentsAndBadValuesSkipped()
    {
        exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, VLTOP, VLWIDTH, VLHEIGHT, "
                   "IDMAX) values ('adm', 'CNSLAYOUT', 'SUMIU', 'X', 0, 1, 2, 3, 4, 'N')");
        exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, VLTOP, VLWIDTH, VLHEIGHT, "
                   "IDMAX) values ('adm', 'CNSLAYOUT', 'RGTIPO', 'ABC', 0, 1, 2, 3, 4, 'N')");
        exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, VLTOP, VLWIDTH, VLHEIGHT, "
                   "IDMAX) values ('adm', 'CNSLAYOUT', 'CBORDEM', '9', 0, 1, 2, 3, 4, 'N')");
        exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, VLTOP, VLWIDTH, VLHEIGHT, "
                   "IDMAX) values ('adm', 'CNSLAYOUT', 'EDNOME', 'OK', 0, 1, 2, 3, 4, 'N')");
        TfCnsLayout b;
        b.radio->setItemIndex(2);
        b.combo->setCurrentIndex(1);
        pCarregaLkpCfg(&b, "CnsLayout");
        QCOMPARE(b.radio->ItemIndex(), 2);
        QCOMPARE(b.combo->currentIndex(), 1);
        QCOMPARE(b.edit->text(), QString("OK"));
        // There is no NIL row here, so the position comes from the left and top that every field
        // row carries.
        QCOMPARE(b.pos(), QPoint(1, 2));
    }
};
QOR_DB_TEST(TestLkpCfg)

#include "tst_frame.moc"
