// The registry look-ups, driven by keys through the launcher on a fresh database copy.

#include "FbClient.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "QorXolla.h"
#include "UCnsCadCep.h"
#include "UCnsCadCid.h"
#include "UCnsCadFunc.h"
#include "UCnsCadGrpPro.h"
#include "UCnsFrame.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

using qortest::exec;
using qortest::scalar;

namespace {

// Queues act for the next look-up, so it has to be called before the fConsulta that opens it: that
// call returns only when the dialog closes. Whatever act captures by reference must live until
// then. If some other modal window is on top, act is not run and the window is closed, which lets
// the blocked call return.
void quandoAbrir(std::function<void(TfCnsBase *)> act)
{
    // A zero timer fires only once an event loop runs. The test itself runs none before fConsulta,
    // so the first to serve it is the modal dialog's own, with the dialog already active.
    QTimer::singleShot(0, [act] {
        if (auto *d = qobject_cast<TfCnsBase *>(QApplication::activeModalWidget()))
            act(d);
        else if (auto *w = QApplication::activeModalWidget())
            w->close();
    });
}

// Column headings in display order, read from the grid's own columns or from the model's header,
// depending on which of the two look-up bases the dialog derives from. A dialog of neither base
// gives an empty list.
QStringList titulos(TfCnsBase *d)
{
    // Left empty when the grid has no columns yet; screens() relies on that to tell a display grid
    // that was never opened.
    QStringList t;
    if (auto *a = qobject_cast<TfCnsListaBase *>(d)) {
        for (int i = 0; i < a->SG->DataColCount(); ++i)
            t << a->SG->Columns()->Items(i)->Title()->Caption();
    } else if (auto *b = qobject_cast<TfCnsGradeBase *>(d)) {
        for (int i = 0; i < b->Grade->model()->columnCount(); ++i)
            t << b->Grade->model()->headerData(i, Qt::Horizontal).toString();
    }
    return t;
}

// Rows shown: the list's rows with a first cell, or the display grid's records read.
int linhas(TfCnsBase *d)
{
    if (auto *a = qobject_cast<TfCnsListaBase *>(d)) {
        // Data rows count from 1. A row whose first cell is blank adds nothing, so a grid that
        // keeps an empty row on show still counts as 0.
        int n = 0;
        for (int r = 1; r <= a->SG->RowCount(); ++r)
            n += a->SG->AsStr(1, r).isEmpty() ? 0 : 1;
        return n;
    }
    // A closed dataset counts as 0 rows, which is how a look-up that has not been refreshed, or
    // whose refresh failed, reads here.
    auto *b = qobject_cast<TfCnsGradeBase *>(d);
    return b && b->SDS->Active() ? b->SDS->FetchedCount() : 0;
}

// The widget that takes the list's keys. Unlike linhas(), the second branch does not check the
// type, so the dialog must derive from one of the two bases.
QWidget *lista(TfCnsBase *d)
{
    if (auto *a = qobject_cast<TfCnsListaBase *>(d))
        return a->SG;
    return static_cast<TfCnsGradeBase *>(d)->Grade;
}

} // namespace

// All the tests share one database copy, filled once in initTestCase, and Qt Test runs them in the
// order they are declared. A test that flips a parameter or adds a branch therefore puts it back
// at its end, and the test that drops a table stands last.
class TestCadastrosLookups : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Valid only between initTestCase and cleanupTestCase, while m_db holds the copy.
    fb::Attachment &db() { return m_db->db(); }

private slots:
    // Runs once, before any test. The row counts and first-row values expected further down are
    // worked out from these inserts, so a row added here can change the figures of several tests.
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pRegistraConsultas();
        exec(db(), "insert into CADUNMED (cdUnMed, deUnMed) values ('KG', 'QUILOGRAMA')");
        exec(db(), "insert into CADUNMED (cdUnMed, deUnMed) values ('UN', 'UNIDADE')");
        exec(db(), "insert into CADPAIS (cdPais, nmPais) values ('105', 'BRASIL')");
        exec(db(), "insert into CADPAIS (cdPais, nmPais) values ('249', 'ESTADOS UNIDOS')");
        exec(db(), "insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')");
        exec(db(), "insert into CADUF (cdUF, nmUF) values ('MG', 'MINAS GERAIS')");
        // The codes do not follow the names: by name the order is AMERICANA 0003, BELO HORIZONTE
        // 0002, CAMPINAS 0001. A wrong sort therefore shows in the code that comes back. Two of
        // the three cities are in SP.
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')");
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0002', 'BELO HORIZONTE', 'MG')");
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0003', 'AMERICANA', 'SP')");
        // Two postal codes belong to city 0001 and one to 0002, so filtering by city gives 2 or 1
        // rows out of 3.
        exec(db(), "insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '13010000', 'RUA A')");
        exec(db(), "insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '13020000', 'RUA B')");
        exec(db(), "insert into CADCEP (cdCid, cdCep, nmLogra) values ('0002', '30110000', 'AVENIDA C')");
        exec(db(), "insert into CADREGIAO (CdRegiao, DeRegiao) values ('0001', 'NORTE')");
        exec(db(), "insert into CADREGIAO (CdRegiao, DeRegiao) values ('0002', 'SUL')");
        // A two-character code among four-character ones: employeesRules types "03" and expects it
        // to be looked up as typed, not as "0003".
        exec(db(), "insert into CADREGIAO (CdRegiao, DeRegiao) values ('03', 'SERRA')");
        // ANA and CARLA are active, BRUNO is not; BRUNO and CARLA share region 0002. Filtering by
        // status and filtering by region both give 2 rows, but not the same two.
        exec(db(), "insert into CADFUNC (cdFunc, nmFunc, idAtivo, CdRegiao) values ('0001', 'ANA', 'S', '0001')");
        exec(db(), "insert into CADFUNC (cdFunc, nmFunc, idAtivo, CdRegiao) values ('0002', 'BRUNO', 'N', '0002')");
        exec(db(), "insert into CADFUNC (cdFunc, nmFunc, idAtivo, CdRegiao) values ('0003', 'CARLA', 'S', '0002')");
        // Two rows of tpPro G, one level apart in deMasc, and one of tpPro P. The product group
        // look-up is expected to list 2 of the 3, leaving MACA out.
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro) values ('000010', 'G', '01', 'ALIMENTOS')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro) values ('000011', 'G', '01.01', 'FRUTAS')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro) values ('000012', 'P', '01.01.001', 'MACA')");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('001', 'TIPO UM')");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('002', 'OUTRO TIPO')");
        qortest::addUser(db(), {.cdUsua = "two", .nmUsua = "DOIS"});
        qortest::addGroup(db(), "02", "VENDAS");
        // The ampersand sits inside the word on purpose of the filter tests: "cadastro de zeb" and
        // "CADASTRO DE ZEBRAS" must both find this row although neither contains it.
        exec(db(), "insert into SYSTELA (cdTela, deTela, cdObj) values ('ZZ001', 'CA&DASTRO DE ZEBRAS', 'TFZEBRA')");
        exec(db(), "insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('01', 'BASICO')");
        exec(db(), "insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('02', 'COMPLETO')");
    }
    // Qt Test calls this before each test function and each of its data rows. Look-ups save their
    // layout here when they close, so without the delete one row would open with the position and
    // filters left by the one before.
    void init() { exec(db(), "delete from SysLkpCfg"); }
    // Runs after the last test; db() must not be used once m_db is reset.
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // name | caption | titles | rows when it opens | filter control | typed text | rows after the
    // refresh | return column | value returned by Enter on the first row
    void screens_data()
    {
        // The values streamed into each row below must follow the order and types of these
        // columns.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<int>("aoAbrir");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("depois");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("valor");
        const QString cod = "Código", desc = "Descrição";
        QTest::newRow("units") << "CnsCadUnMed" << "Consulta de Unidades de Medida" << QStringList{cod, desc} << 2
                               << "" << "" << 2 << 2 << "QUILOGRAMA";
        // The name is in lower case here and in capitals in the next row, while other tests write
        // "CnsCadPais" and "CnsCadUF": letter case does not matter when a look-up is asked for.
        QTest::newRow("countries") << "cnscadpais" << "Consulta de Países" << QStringList{cod, "Nome"} << 2 << ""
                                   << "" << 2 << 1 << "105";
        // MG is expected first although SP was inserted first, so the value also checks the sort.
        QTest::newRow("states") << "CNSCADUF" << "Consulta de Estados" << QStringList{cod, desc} << 2 << "" << ""
                                << 2 << 1 << "MG";
        // -1 stands for "at least two rows", and an empty last value for "anything but empty",
        // because the copy may hold users besides the one added above. The second -1 is not read,
        // as no filter is typed.
        QTest::newRow("users") << "CnsAdmUsua" << "Consulta de Usuários" << QStringList{cod, "Nome"} << -1 << ""
                               << "" << -1 << 1 << "";
        QTest::newRow("user groups") << "CnsAdmGrpUsua" << "Consulta de Grupos de Usuários" << QStringList{cod, desc}
                                     << -1 << "" << "" << -1 << 2 << "";
        // The five rows and "ADM", like the single branch "01" in the next row, are not inserted
        // by initTestCase; they come with the database copy.
        QTest::newRow("screen groups") << "CnsSysGrpTela" << "Consulta de Grupos de Telas do Sistema"
                                       << QStringList{cod, desc} << 5 << "" << "" << 5 << 1 << "ADM";
        QTest::newRow("branches") << "CnsSysFil" << "Consulta de Filiais" << QStringList{cod, desc} << 1 << "" << ""
                                  << 1 << 1 << "01";
        // Opens empty and waits for a refresh. The lower-case "outro" has to find "OUTRO TIPO", so
        // the filter ignores case.
        QTest::newRow("types") << "CnsCadTipo" << "Consulta de Tipos" << QStringList{cod, desc} << 0 << "deTipo"
                               << "outro" << 1 << 1 << "002";
        // Return column 3 is the object, not the code, so Enter gives "TFZEBRA" where column 1
        // would give "ZZ001".
        QTest::newRow("screens") << "CnsSysTela" << "Consulta de Telas do Sistema"
                                 << QStringList{cod, desc, "Objeto"} << 0 << "DeTela" << "cadastro de zeb" << 1 << 3
                                 << "TFZEBRA";
        QTest::newRow("system types") << "CnsSysTpSistema" << "Consulta dos Tipos de Sistema" << QStringList{cod, desc}
                                      << 2 << "deTpSistema" << "COMP" << 1 << 1 << "02";
        // The hierarchy takes column 1 here, which moves the code to column 2. "FRU" leaves only
        // FRUTAS, hence "000011".
        QTest::newRow("product groups") << "CnsCadGrpPro" << "Consulta de Grupos de Produtos"
                                        << QStringList{"Hierarquia", cod, desc} << 2 << "dePro" << "FRU" << 1 << 2
                                        << "000011";
        // "A" matches ANA and CARLA but not BRUNO, who is inactive as well. The list opens with 0
        // rows because the parameter that employeesRules turns on is still off.
        QTest::newRow("employees") << "CnsCadFunc" << "Consulta de Funcionários e Vendedores"
                                   << QStringList{cod, "Nome", "C. Custo", "Função", "Turno", "Região"} << 0 << "nmFunc"
                                   << "A" << 2 << 2 << "ANA";
        // "30110000" comes first although it is the highest code: its street, AVENIDA C, sorts
        // before RUA A and RUA B. The value returned is the bare code, without the punctuation
        // shown in the list.
        QTest::newRow("postal codes") << "CnsCadCep" << "Consulta de CEP" << QStringList{"CEP", "Logradouro"} << 3
                                      << "" << "" << 3 << 1 << "30110000";
        QTest::newRow("cities") << "CnsCadCid" << "Consulta de Cidades" << QStringList{cod, desc, "UF"} << 0
                                << "nmCid" << "CAMP" << 1 << 1 << "0001";
    }
    void screens()
    {
        QFETCH(QString, nome);
        QFETCH(QString, titulo);
        QFETCH(QStringList, colunas);
        QFETCH(int, aoAbrir);
        QFETCH(QString, filtro);
        QFETCH(QString, texto);
        QFETCH(int, depois);
        QFETCH(int, coluna);
        QFETCH(QString, valor);
        // Set before any check in the callback, so the QVERIFY after fConsulta fails only when no
        // look-up was opened at all.
        bool visto = false;
        quandoAbrir([&](TfCnsBase *d) {
            visto = true;
            QCOMPARE(d->windowTitle(), titulo);
            // Headings are checked here only if they exist; the same check further down, after any
            // refresh, has no such exception.
            const bool vazia = titulos(d).isEmpty(); // a display grid never opened has no columns yet
            if (!vazia)
                QCOMPARE(titulos(d), colunas);
            if (aoAbrir >= 0)
                QCOMPARE(linhas(d), aoAbrir);
            else
                QVERIFY(linhas(d) >= 2);
            if (!filtro.isEmpty()) {
                auto *e = d->findChild<QLineEdit *>(filtro);
                QVERIFY(e);
                e->setFocus();
                qortest::typeText(e, texto);
                // Space on the button works it as an operator would from the keyboard, going
                // through its click handler.
                QTest::keyClick(d->bRefazLista, Qt::Key_Space);
                QCOMPARE(linhas(d), depois);
            }
            QCOMPARE(titulos(d), colunas);
            QWidget *l = lista(d);
            // Enter is taken by the list itself, so it needs the focus back from the filter field
            // or the button. With no row chosen before, the first one is returned.
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Return);
        });
        // Blocks until the callback closes the dialog, then gives the text of column coluna,
        // counted from 1, of the accepted row.
        const QString r = fConsulta(nullptr, nome, coluna);
        QVERIFY(visto);
        if (!valor.isEmpty())
            QCOMPARE(r, valor);
        else
            QVERIFY(!r.isEmpty());
    }

    // A refresh asked by the operator ("Atualizar lista", or Ctrl+A in the list) that reads no
    // row says so, in every look-up, as the search of its list does (the screen, type and
    // product look-ups emptied their list without a word); one that finds rows says nothing.
    void refreshFindingNothingAnswers_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("porCtrlA"); // Ctrl+A in the list instead of the button
        QTest::addColumn<bool>("acha");
        // No row in the data contains "zzz", so it serves as the text that finds nothing in each
        // of the look-ups below.
        QTest::newRow("screens, nothing") << "CnsSysTela" << "DeTela" << "zzz" << false << false;
        QTest::newRow("screens, found") << "CnsSysTela" << "DeTela" << "zebras" << false << true;
        QTest::newRow("types, nothing") << "CnsCadTipo" << "deTipo" << "zzz" << false << false;
        QTest::newRow("types, found") << "CnsCadTipo" << "deTipo" << "outro" << false << true;
        QTest::newRow("products, nothing") << "CnsCadPro" << "dePro" << "zzz" << false << false;
        QTest::newRow("products by Ctrl+A, nothing") << "CnsCadPro" << "dePro" << "zzz" << true << false;
        QTest::newRow("system types, nothing") << "CnsSysTpSistema" << "deTpSistema" << "zzz" << false << false;
        QTest::newRow("product groups by Ctrl+A, nothing") << "CnsCadGrpPro" << "dePro" << "zzz" << true << false;
        QTest::newRow("employees, nothing") << "CnsCadFunc" << "nmFunc" << "zzz" << false << false;
        QTest::newRow("cities by Ctrl+A, nothing") << "CnsCadCid" << "nmCid" << "zzz" << true << false;
        QTest::newRow("cities, found") << "CnsCadCid" << "nmCid" << "camp" << false << true;
        QTest::newRow("partners, nothing") << "CnsCadCliFor" << "nmCliFor" << "zzz" << false << false;
    }
    void refreshFindingNothingAnswers()
    {
        QFETCH(QString, nome);
        QFETCH(QString, filtro);
        QFETCH(QString, texto);
        QFETCH(bool, porCtrlA);
        QFETCH(bool, acha);
        // Must exist before the look-up opens, so that what the dialog says is collected in it.
        qortest::MessageCatcher msg;
        // Starts at -1, a value neither outcome accepts: if the callback stops before counting,
        // both the "greater than 0" and the "equal to 0" checks fail.
        int achadas = -1;
        QStringList dito;
        quandoAbrir([&](TfCnsBase *d) {
            // closed however the checks below end
            const auto fecha = qScopeGuard([d] { d->bCancela->click(); });
            auto *e = d->findChild<QLineEdit *>(filtro);
            QVERIFY(e);
            e->setFocus();
            // With the whole text selected, typing replaces whatever the field opened with instead
            // of adding to it.
            e->selectAll();
            qortest::typeText(e, texto);
            // Drops anything said while opening or typing; only the answer to the refresh is to be
            // counted.
            msg.clear();
            if (porCtrlA) {
                lista(d)->setFocus();
                QTest::keyClick(lista(d), Qt::Key_A, Qt::ControlModifier);
            } else {
                QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            }
            // Counted straight after the key, before the event loop runs again to wait for the
            // message.
            achadas = linhas(d);
            if (acha)
                QApplication::processEvents(); // an answer would come once the refresh is over
            else
                QTRY_VERIFY(!msg.texts().isEmpty());
            // Copied while the look-up is still open, so a message from its closing, which the
            // guard triggers next, does not count.
            dito = msg.texts();
        });
        fConsulta(nullptr, nome, 1);
        if (acha) {
            QVERIFY(achadas > 0);
            QVERIFY2(dito.isEmpty(), qPrintable(dito.join(u'|')));
        } else {
            // The list must be empty and the message must come exactly once; a second copy of it
            // would fail the comparison too.
            QCOMPARE(achadas, 0);
            QCOMPARE(dito, QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
        }
    }

    void escCancels_data()
    {
        QTest::addColumn<QString>("nome");
        // These include both kinds of list: the city look-up shows a display grid, the postal code
        // and product group ones the other grid.
        for (const char *n : {"CnsCadUnMed", "CnsCadTipo", "CnsCadCid", "CnsCadCep", "CnsCadGrpPro"})
            QTest::newRow(n) << QString(n);
    }
    void escCancels()
    {
        QFETCH(QString, nome);
        quandoAbrir([](TfCnsBase *d) {
            QWidget *l = lista(d);
            l->setFocus();
            QTest::keyClick(l, Qt::Key_Escape);
        });
        // A cancelled look-up returns an empty text. QString() compares equal to any empty string,
        // so null and empty are not told apart here.
        QCOMPARE(fConsulta(nullptr, nome, 1), QString());
    }

    // Every look-up answers a search of its list that finds nothing in words, whichever
    // grid it lists in: typed letters open "Pesquisa", Enter runs it, and the box closes on
    // "A pesquisa não encontrou resultados" with the look-up still open on its list.
    void emptySearchAnswers_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"CnsCadGrpPro", "CnsCadUnMed", "CnsCadPais", "CnsCadUF", "CnsCadCid", "CnsCadCep",
                              "CnsCadFunc", "CnsCadTipo", "CnsAdmUsua", "CnsAdmGrpUsua", "CnsSysTela", "CnsSysGrpTela",
                              "CnsSysFil", "CnsSysTpSistema", "CnsCadPro", "CnsCadCliFor", "CnsPrdPesagemEtiq",
                              "CnsPrdPesagemTransp", "CnsPrdPesagemTimer"})
            QTest::newRow(n) << QString(n);
    }
    // The keys go to the window, not to a widget, so that Qt hands each to whichever widget has
    // the focus. That is how the letters after the first reach the search box, and the last Esc
    // the look-up.
    void emptySearchAnswers()
    {
        QFETCH(QString, nome);
        qortest::MessageCatcher msg;
        QString buscado;
        bool abertaDepois = false;
        QStringList ditoAntes;
        quandoAbrir([&](TfCnsBase *d) {
            // Exists only once the dialog has been shown, which holds here because the callback
            // runs while it is the active modal window.
            QWindow *janela = d->windowHandle();
            QVERIFY(janela);
            QWidget *l = lista(d);
            l->setFocus();
            // a list that opens empty is filled first (Ctrl+A), as an operator does
            QTest::keyClick(janela, Qt::Key_A, Qt::ControlModifier);
            // Waits, with the event loop running, until the list has the focus again; a letter
            // typed earlier could go elsewhere and never open the box.
            QTRY_VERIFY(l->hasFocus());
            // The Ctrl+A above may itself have reported an empty list. Those messages are set
            // aside here and skipped at the end, where only the answer to the search is compared.
            ditoAntes = msg.texts();
            // queued before the first letter: runs while the box it opens waits
            QTimer::singleShot(0, d, [&, janela, d] {
                // The box is looked for among the dialog's children and used only if visible,
                // since one may exist without being open.
                for (TQorSearchDialog *c : d->findChildren<TQorSearchDialog *>())
                    if (c->isVisible()) {
                        for (char k : {'X', 'W', 'Q'})
                            QTest::keyClick(janela, k);
                        // Read before Enter, because Enter runs the search and closes the box. It
                        // should hold the Z that opened it followed by X, W and Q.
                        buscado = c->SearchText();
                        QTest::keyClick(janela, Qt::Key_Return); // "Pesquisar"
                    }
            });
            // Opens the box and returns only when it has closed, the queued keys having run in
            // between. From the next line on, the look-up should be back in charge.
            QTest::keyClick(janela, Qt::Key_Z);
            abertaDepois = d->isVisible();
            for (TQorSearchDialog *c : d->findChildren<TQorSearchDialog *>())
                QVERIFY2(!c->isVisible(), "the search box stayed open");
            QTest::keyClick(janela, Qt::Key_Escape);
        });
        fConsulta(nullptr, nome, 1);
        // Shows that the opening letter was kept, not swallowed: Z from the list plus XWQ typed in
        // the box.
        QCOMPARE(buscado, QStringLiteral("ZXWQ"));
        QVERIFY(abertaDepois);
        // mid() drops the messages counted before the search. If Ctrl+A had given one, the list
        // would hold two and only the second would be compared.
        QCOMPARE(msg.texts().mid(ditoAntes.size()), QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
    }

    // A letter typed in a small look-up's list opens "Pesquisa" beside the list's first rows,
    // not over them: what is typed is read against rows in sight.
    void searchBoxLeavesTheFirstRowsInSight_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"CnsCadUnMed", "CnsCadPais", "CnsCadUF", "CnsAdmUsua"})
            QTest::newRow(n) << QString(n);
    }
    void searchBoxLeavesTheFirstRowsInSight()
    {
        QFETCH(QString, nome);
        QList<QRect> primeiras; // the list's first rows, in the look-up's terms
        // Stays an invalid rectangle if the box never appears, and the isValid check after the
        // call then fails.
        QRect caixa;
        QRect lookup;
        quandoAbrir([&](TfCnsBase *d) {
            lookup = d->rect();
            QWidget *l = lista(d);
            // The rows are measured before any key is typed, through the item view interface. A
            // list that is not an item view leaves primeiras empty, which fails the check below
            // instead of passing with nothing compared.
            if (auto *vista = qobject_cast<QAbstractItemView *>(l)) {
                // Takes up to five rows that have text in either of their first two columns; blank
                // rows are passed over and do not use up the five.
                for (int r = 0; r < vista->model()->rowCount() && primeiras.size() < 5; ++r)
                    if (!vista->model()->index(r, 0).data().toString().isEmpty()
                        || !vista->model()->index(r, 1).data().toString().isEmpty()) {
                        const QRect v = vista->visualRect(vista->model()->index(r, 0));
                        // The height comes from the first cell but the width from the whole
                        // viewport, so a box covering any column of the row counts as covering it.
                        // mapTo puts it in the dialog's coordinates, the same as the box.
                        primeiras << QRect(vista->viewport()->mapTo(d, v.topLeft()),
                                           QSize(vista->viewport()->width(), v.height()));
                    }
            }
            // the box waits for its own keys: read where it stands, then close it
            QTimer::singleShot(0, [&caixa, d] {
                // Found by object name, and the rectangle is taken before Esc, as the box has no
                // position worth reading once closed.
                if (auto *c = d->findChild<QDialog *>(QStringLiteral("QorSearchBox")); c && c->isVisible()) {
                    caixa = QRect(c->mapTo(d, QPoint(0, 0)), c->size());
                    QTest::keyClick(c, Qt::Key_Escape);
                }
            });
            l->setFocus();
            // Does not return until the queued Esc has closed the box; the Esc on the next line is
            // then for the look-up itself.
            QTest::keyClick(l, Qt::Key_A);
            QTest::keyClick(l, Qt::Key_Escape);
        });
        fConsulta(nullptr, nome, 1);
        QVERIFY(!primeiras.isEmpty());
        QVERIFY(caixa.isValid());
        // The box must also lie wholly inside the look-up, so that keeping clear of the rows by
        // leaving the window does not pass.
        QVERIFY(lookup.contains(caixa));
        for (const QRect &linha : std::as_const(primeiras))
            QVERIFY2(!caixa.intersects(linha), qPrintable(QString("box %1,%2 %3x%4 over a row at %5")
                                                              .arg(caixa.x()).arg(caixa.y()).arg(caixa.width())
                                                              .arg(caixa.height()).arg(linha.y())));
    }

    // Ctrl+A is tried on a list that opens empty and goes to 3 rows, and on one that opens full,
    // where the count must stay at 2 and not double.
    void refreshByCtrlA()
    {
        quandoAbrir([](TfCnsBase *d) {
            // The unchecked cast holds because the name passed to fConsulta settles which class
            // opens; change one and the other has to follow.
            auto *f = static_cast<TfCnsCadCid *>(d);
            QCOMPARE(linhas(d), 0);
            f->gdCadCid->setFocus();
            QTest::keyClick(f->gdCadCid, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(linhas(d), 3);
            QTest::keyClick(f->gdCadCid, Qt::Key_Return);
        });
        QCOMPARE(fConsulta(nullptr, "CnsCadCid", 1), QString("0003")); // ordered by name: AMERICANA first
        quandoAbrir([](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadGrpPro *>(d);
            f->SG->setFocus();
            QTest::keyClick(f->SG, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(linhas(d), 2);
            QTest::keyClick(f->SG, Qt::Key_Escape);
        });
        fConsulta(nullptr, "CnsCadGrpPro", 1);
    }

    void citiesExtraWhereAndF5()
    {
        quandoAbrir([](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadCid *>(d);
            f->AtlzSG();
            // The extra condition leaves out BELO HORIZONTE, which is in MG, so 2 of the 3 cities
            // remain.
            QCOMPARE(linhas(d), 2);
            // Records count from 0: AMERICANA is 0 and CAMPINAS is 1.
            f->gdCadCid->GoToRecord(1);
            QTest::keyClick(f->gdCadCid, Qt::Key_Return);
        });
        // The extra condition carries its own trailing "and ", the form used wherever a test here
        // passes one. Column 2 returns the name.
        QCOMPARE(fConsulta(nullptr, "CnsCadCid", 2, "cdUf = 'SP' and "), QString("CAMPINAS"));
    }

    // Both calls ask for column 1 and accept branch 07, yet the one with an extra condition
    // returns "05" and the one without returns "07". The parameter and the branch are undone at
    // the end, as later tests use the same copy.
    void branchesReturnCompanyNumber()
    {
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = 'S'");
        qortest::addBranch(db(), "07", "FILIAL SETE", "01", "05");
        quandoAbrir([](TfCnsBase *d) { static_cast<TfCnsListaBase *>(d)->bOKClick(); });
        QCOMPARE(fConsulta(nullptr, "CnsSysFil", 1, "cdfil in ('07') and "), QString("05"));
        quandoAbrir([](TfCnsBase *d) {
            auto *f = static_cast<TfCnsListaBase *>(d);
            // Rows of this grid count from 1, so row 2 is the new branch 07, after the copy's own
            // 01.
            f->SG->GoToRow(2);
            f->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CnsSysFil", 1), QString("07"));
        exec(db(), "delete from CADFIL where cdFil = '07'");
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = 'N'");
    }

    // Follows one opened dialog through its sort options: second key without the first, then a
    // first key in reverse, then F5. The steps build on each other, so their order matters.
    void groupsSortRules()
    {
        qortest::MessageCatcher msgs;
        quandoAbrir([&msgs](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadGrpPro *>(d);
            // indented description, default order
            QCOMPARE(f->SG->AsStr(3, 2), QString("----- FRUTAS"));
            auto *c2 = f->findChild<TQorComboBox *>("OrderGrpPro2");
            // A second sort key with no first one is refused: the refresh gives "Campo requerido",
            // sets Erro and leaves the 2 rows already listed.
            c2->setCurrentIndex(2);
            msgs.clear();
            f->AtlzSG();
            QCOMPARE(msgs.texts(), QStringList{"Campo requerido"});
            QVERIFY(f->XollaMain->Erro);
            QCOMPARE(linhas(d), 2);
            auto *c1 = f->findChild<TQorComboBox *>("OrderGrpPro1");
            c1->setCurrentIndex(1);
            // Ticking the box reverses the first key: 01.01 now stands above 01, where the default
            // order had FRUTAS in row 2.
            f->findChild<TQorCheckBox *>("CBOrderGrpPro1")->setChecked(true);
            f->AtlzSG();
            QCOMPARE(f->SG->AsStr(1, 1), QString("01.01"));
            // F5 clears the filters and the list
            f->dePro->setFocus();
            QTest::keyClick(f->dePro, Qt::Key_F5);
            // Index -1 means nothing selected, not the first entry of the combo.
            QCOMPARE(c1->currentIndex(), -1);
            QVERIFY(!f->findChild<TQorCheckBox *>("CBOrderGrpPro1")->isChecked());
            QCOMPARE(linhas(d), 0);
            f->reject();
        });
        fConsulta(nullptr, "CnsCadGrpPro", 1);
        // the layout came back on the next opening: the combos and box as they were left
        exec(db(), "delete from SysLkpCfg");
    }

    void employeesRules()
    {
        // With this parameter at S the list is filled on opening, so the callback can count rows
        // without asking for a refresh.
        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDCNSFUNC_ATLZAOABRIR'");
        qortest::MessageCatcher msgs;
        quandoAbrir([&msgs](TfCnsBase *d) {
            auto *f = static_cast<TFCnsCadFunc *>(d);
            QCOMPARE(f->idAtivo->currentText(), QString("S - ATIVOS"));
            // ANA and CARLA; BRUNO has idAtivo N.
            QCOMPARE(linhas(d), 2); // active only
            f->CdRegiao->setFocus();
            QTest::keyClicks(f->CdRegiao, "9");
            // Called directly to run the field's leaving check at once, without depending on where
            // the focus would go next.
            f->CdRegiao->DoExit();
            QCOMPARE(msgs.texts(), QStringList{"Região não Cadastrada"});
            QVERIFY(f->XollaMain->Erro);
            f->CdRegiao->setFocus();
            f->CdRegiao->selectAll();
            QTest::keyClicks(f->CdRegiao, "0002");
            f->CdRegiao->DoExit();
            QCOMPARE(f->deRegiao->text(), QString("SUL"));
            // a region code is not padded: "03" is the region stored as "03"
            msgs.clear();
            f->CdRegiao->setFocus();
            f->CdRegiao->selectAll();
            QTest::keyClicks(f->CdRegiao, "03");
            f->CdRegiao->DoExit();
            QCOMPARE(f->CdRegiao->Text(), QString("03"));
            QCOMPARE(f->deRegiao->text(), QString("SERRA"));
            QVERIFY(msgs.texts().isEmpty());
            f->CdRegiao->setFocus();
            f->CdRegiao->selectAll();
            QTest::keyClicks(f->CdRegiao, "0002");
            f->CdRegiao->DoExit();
            QTest::keyClick(f->CdRegiao, Qt::Key_F4); // no region look-up: nothing opens
            // The first entry lifts the active-only limit, as the next count shows: BRUNO is
            // inactive and is now included.
            f->idAtivo->setCurrentIndex(0);
            f->AtlzSG();
            QCOMPARE(linhas(d), 2); // BRUNO and CARLA, region 0002
            f->reject();
        });
        fConsulta(nullptr, "CnsCadFunc", 1);
        // a login with a region sees its own region only
        pDefineRegiao("0001");
        quandoAbrir([](TfCnsBase *d) {
            // Only ANA is both active and in region 0001.
            QCOMPARE(linhas(d), 1);
            static_cast<TfCnsListaBase *>(d)->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CnsCadFunc", 1), QString("0001"));
        // The region belongs to the login, not to the dialog, so it would narrow later employee
        // look-ups if it were not cleared.
        pDefineRegiao(QString());
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDCNSFUNC_ATLZAOABRIR'");
    }

    void postalCodesRules()
    {
        // without the switch only the list shows
        quandoAbrir([](TfCnsBase *d) {
            // isVisibleTo asks whether the group is hidden within the dialog, whatever the state
            // of the dialog's own window.
            QVERIFY(!d->gbFiltros->isVisibleTo(d));
            QCOMPARE(linhas(d), 2);
            auto *f = static_cast<TfCnsCadCep *>(d);
            QCOMPARE(f->SG->CurrentCol(), 2);
            // The list shows the code with punctuation, 13.010-000, while the look-up returns it
            // as stored, 13010000.
            QCOMPARE(f->SG->DisplayText(1, 1), QString("13.010-000"));
            f->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CnsCadCep", 1, "cdCid = '0001' and "), QString("13010000"));

        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSABOTAOATLZCNSCADCEP'");
        qortest::MessageCatcher msgs;
        quandoAbrir([&msgs](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadCep *>(d);
            QVERIFY(d->gbFiltros->isVisibleTo(d));
            f->CdCid->setFocus();
            QTest::keyClicks(f->CdCid, "9");
            f->CdCid->DoExit();
            QCOMPARE(msgs.texts(), QStringList{"Cidade não cadastrada"});
            f->CdCid->setFocus();
            f->CdCid->clear();
            // A city code is filled out with zeros on leaving, so "2" becomes "0002", as the
            // condition checked below shows. Region codes in employeesRules are left as typed.
            QTest::keyClicks(f->CdCid, "2");
            f->CdCid->DoExit();
            QCOMPARE(f->NmCid->text(), QString("BELO HORIZONTE"));
            QCOMPARE(f->cdUf->text(), QString("MG"));
            QTest::keyClick(f->bRefazLista, Qt::Key_Space);
            QCOMPARE(linhas(d), 1);
            // The typed city replaces the condition the look-up was opened with, '0001', rather
            // than adding to it; both together could match no row.
            QCOMPARE(f->sFiltroExtra, QString(" cdCid = '0002' and "));
            // the typed city stays in force once the field is emptied
            f->CdCid->clear();
            f->AtlzSG();
            QCOMPARE(linhas(d), 1);
            f->reject();
        });
        fConsulta(nullptr, "CnsCadCep", 1, "cdCid = '0001' and ");
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDUSABOTAOATLZCNSCADCEP'");
        // Closing saved the layout, under the look-up's name in capitals although it was asked for
        // as "CnsCadCep".
        QVERIFY(scalar(db(), "select count(*) from SysLkpCfg where CDLKP = 'CNSCADCEP'").toInt() > 0);
        exec(db(), "delete from SysLkpCfg");
    }

    void postalCodesOpenedAgainAsLeft()
    {
        // opened a second time and left by Esc as it opened: its reads are run without
        // preparing them again, and its layout, unchanged, is not written again
        auto abreEFecha = [](int mover) {
            // Opens, moves the dialog sideways by mover pixels and leaves by Esc; 0 leaves it
            // where it was. The same three rows are expected each time.
            quandoAbrir([mover](TfCnsBase *d) {
                QCOMPARE(linhas(d), 3);
                d->move(d->x() + mover, d->y());
                QTest::keyClick(lista(d), Qt::Key_Escape);
            });
            fConsulta(nullptr, "CnsCadCep", 1);
        };
        abreEFecha(0);
        // Read before the observer is set, so that this query's own calls are not among those
        // recorded.
        const int esquerda = scalar(db(), "select VLLEFT from SysLkpCfg where CDLKP = 'CNSCADCEP'").toInt();
        QStringList chamadas;
        // Records only the calls that prepare a statement, start a transaction or run SQL
        // directly. Running a statement prepared earlier is not recorded, which is why the second
        // opening can be expected to leave the list empty.
        fb::setCallObserver([&chamadas](const char *chamada, const QString &sql) {
            const QByteArray c(chamada);
            if (c == "prepare" || c == "start" || c == "execute_immediate")
                chamadas << QString::fromLatin1(c) + u' ' + sql;
        });
        abreEFecha(0);
        // The observer writes to a local list by reference, so it has to be removed before that
        // list goes out of scope, and before the queries below.
        fb::setCallObserver(nullptr);
        QCOMPARE(chamadas, QStringList());
        // Still one row for this look-up after two closings.
        QCOMPARE(scalar(db(), "select count(*) from SysLkpCfg where CDLKP = 'CNSCADCEP'").toInt(), 1);
        // moved: the close writes its new place
        abreEFecha(7);
        // If the first opening stored 100, this one must store 107: the look-up opened at the
        // saved place and was then moved by 7.
        QCOMPARE(scalar(db(), "select VLLEFT from SysLkpCfg where CDLKP = 'CNSCADCEP'").toInt(), esquerda + 7);
    }

    void postalCodesNestedCityLookup()
    {
        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSABOTAOATLZCNSCADCEP'");
        quandoAbrir([](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadCep *>(d);
            // Queued from inside the outer callback, when the postal code dialog is already up.
            // Queued any sooner it would meet that dialog instead of the city one.
            quandoAbrir([](TfCnsBase *cid) {
                auto *c = static_cast<TfCnsCadCid *>(cid);
                c->AtlzSG();
                c->gdCadCid->GoToRecord(1); // BELO HORIZONTE
                c->bOKClick();
            });
            f->CdCid->setFocus();
            // Blocks until the city look-up closes, so the fields can be checked on the next line.
            // Code and name are both filled without leaving the field.
            QTest::keyClick(f->CdCid, Qt::Key_F4);
            QCOMPARE(f->CdCid->Text(), QString("0002"));
            QCOMPARE(f->NmCid->text(), QString("BELO HORIZONTE"));
            f->reject();
        });
        fConsulta(nullptr, "CnsCadCep", 1);
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDUSABOTAOATLZCNSCADCEP'");
        exec(db(), "delete from SysLkpCfg");
    }

    // The stored name has an ampersand inside "CADASTRO"; the text typed without it must still
    // find the row, and its code comes back.
    void screensFoundWithoutMarks()
    {
        quandoAbrir([](TfCnsBase *d) {
            auto *e = d->findChild<QLineEdit *>("DeTela");
            qortest::typeText(e, "CADASTRO DE ZEBRAS");
            d->AtlzSG();
            QCOMPARE(linhas(d), 1);
            static_cast<TfCnsListaBase *>(d)->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CnsSysTela", 1), QString("ZZ001"));
    }

    void typesF5ClearsAll()
    {
        quandoAbrir([](TfCnsBase *d) {
            auto *e = d->findChild<QLineEdit *>("deTipo");
            // The look-up opens with the focus in its filter, ready for typing.
            QCOMPARE(d->focusWidget(), e);
            qortest::typeText(e, "TIPO");
            d->AtlzSG();
            // Matches both "TIPO UM" and "OUTRO TIPO", so the text is searched for anywhere in the
            // description, not only at its start.
            QCOMPARE(linhas(d), 2);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F5);
            QCOMPARE(e->text(), QString());
            d->reject();
        });
        fConsulta(nullptr, "CnsCadTipo", 1);
    }

    // Has to remain the last test: the cities are gone for good from the shared copy, and several
    // tests above read them.
    void kindBOpenFailureKeepsScreen()
    {
        // the city table goes away in this copy: the refresh fails, the screen stays usable
        // the kept read transaction holds the table: end it before the drop
        db().endReadTransaction();
        exec(db(), "drop table CADCID");
        qortest::MessageCatcher msgs;
        quandoAbrir([&](TfCnsBase *d) {
            auto *f = static_cast<TfCnsCadCid *>(d);
            msgs.clear();
            f->AtlzSG();
            // Exactly one message, of the error kind and naming the table; the count is checked
            // before first() is used.
            QCOMPARE(msgs.requests.size(), 1);
            QCOMPARE(msgs.requests.first().kind, QorMessageRequest::Error);
            QVERIFY(msgs.texts().first().contains("CADCID", Qt::CaseInsensitive));
            QCOMPARE(linhas(d), 0);
            QVERIFY(f->isVisible());
            // OK with no row listed still closes the look-up, and the result is an empty text, the
            // same as for a cancel.
            f->bOKClick();
        });
        QCOMPARE(fConsulta(nullptr, "CnsCadCid", 1), QString());
    }
};
QOR_DB_TEST(TestCadastrosLookups)

#include "tst_cadastros.moc"
