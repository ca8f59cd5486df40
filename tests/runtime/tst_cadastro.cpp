/*
 * Drives registry screens built on TfQorCadastro with real key presses against a test database,
 * then checks the messages raised, the screen's state and the stored rows. The tables, refusing
 * triggers and access rights are made once; before each test the rows and rights are put back, a
 * message catcher is installed and a fresh screen is shown with the focus on its key. Most
 * scenarios type a code, leave it with Tab so the record loads or a new one begins, and then save,
 * delete, clear or close by shortcut. The database must outlive the screens, and the catcher must
 * exist before a screen opens. Record 002 is the fixed starting row, so a count of 1 means nothing
 * was added and the next code given is 003.
 */
#include "FbObserver.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorCadastro.h"
#include "UQorGradeDetalhe.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// A small registry over test tables: a record with a description, a referenced country
// and a note whose Tag lies above the checks' range, and a numbered detail grid.
class TfCadModelo : public TfQorCadastro
{
    Q_OBJECT
public:
    TQorComboEdit *cdTeste;
    TQorEdit *deTeste;
    TQorComboEdit *cdPais;
    TQorEdit *nmPais;
    TQorEdit *deObs;
    TQorGrid *gdItem;
    TQorGradeDetalhe *itens;
    // Counts the finished loads, so a test can tell that leaving a field did not load the record
    // again.
    int cargas = 0;

    // Builds the controls first, since the settings below hold pointers to them. Their creation
    // order is also the Tab order the tests count on: key, description, country, note, grid.
    explicit TfCadModelo(QWidget *parent = nullptr) : TfQorCadastro(parent)
    {
        auto *lay = new QVBoxLayout(this);
        cdTeste = new TQorComboEdit(this);
        cdTeste->setMaxLength(3);
        // With a length of 3, a typed "2" becomes "002" when the field is left, which is the form
        // the codes have in the table.
        cdTeste->LPadZeros = true;
        deTeste = new TQorEdit(this);
        cdPais = new TQorComboEdit(this);
        cdPais->setMaxLength(3);
        cdPais->LPadZeros = true;
        nmPais = new TQorEdit(this);
        // Filled from the country's code and not typed. Being disabled it is no Tab stop, so Tab
        // goes from the country straight to the note.
        nmPais->setEnabled(false);
        deObs = new TQorEdit(this);
        gdItem = new TQorGrid(this);
        for (const char *t : {"Seq", "Item"})
            gdItem->Columns()->Add()->Title()->SetCaption(QString::fromLatin1(t));
        // The casts give the braced list one element type; pointers to different control classes
        // would not deduce to a common one.
        for (QWidget *w : {static_cast<QWidget *>(cdTeste), static_cast<QWidget *>(deTeste),
                           static_cast<QWidget *>(cdPais), static_cast<QWidget *>(nmPais),
                           static_cast<QWidget *>(deObs), static_cast<QWidget *>(gdItem)}) {
            lay->addWidget(w);
            pLigaControle(w);
        }
        // Exit blocks are picked by the control's Tag, so the tags below decide what leaving each
        // field runs.
        Disparo = dsTag;
        cdTeste->Tag = 10;
        deTeste->Tag = 20;
        cdPais->Tag = 30;
        nmPais->Tag = 10030;
        deObs->Tag = 266; // 10 + 256: a byte-sized set would take it for the key

        Tabela = QStringLiteral("cadTeste");
        CampoChave = QStringLiteral("cdTeste");
        Chave = cdTeste;
        // A new record gets the next free code when it is saved, whatever was typed: with 002
        // stored, a typed 050 is saved as 003.
        Numera = true;
        // Fields and controls are paired by position, so both lists need the same length and
        // order. Swapping two entries in one of them would load a column into the wrong control.
        Carga.campos = {QStringLiteral("deTeste"), QStringLiteral("cdPais"), QStringLiteral("deObs")};
        Carga.controles = {deTeste, cdPais, deObs};
        // Checked by the save and not when the field is left, so the user can tab past a blank
        // description.
        Requeridos = {deTeste};
        // Looks the typed country code up in cadPais and puts its name into nmPais. An unknown
        // code raises the reference's message, both when the field is left and on save.
        TReferencia pais;
        pais.controle = cdPais;
        pais.campos = {QStringLiteral("nmPais")};
        pais.tabela = QStringLiteral("cadPais");
        pais.campoCodigo = QStringLiteral("cdPais");
        pais.destinos = {nmPais};
        pais.mensagem = 502;
        pAdicionaReferencia(pais);
        // The columns the save writes. They are given apart from the load lists above, so a new
        // field has to be added in both places. The key is not among them, as CampoChave and Chave
        // already name it.
        pAdicionaColuna(QStringLiteral("deTeste"), deTeste);
        pAdicionaColuna(QStringLiteral("cdPais"), cdPais);
        pAdicionaColuna(QStringLiteral("deObs"), deObs);
        // The alias "a" declared here is the one CampoNavegacao uses as its prefix; the two
        // strings have to change together.
        TabelaNavegacao = QStringLiteral("CadTeste a");
        CampoNavegacao = QStringLiteral("a.cdTeste");

        // Rows of cadTesteIt hang on the record by cdTeste and are told apart by nuSeq, which sits
        // in grid column 1. With numbering on, the first row saved under 003 becomes 003/01.
        itens = new TQorGradeDetalhe(this, gdItem);
        itens->Tabela = QStringLiteral("cadTesteIt");
        itens->CampoRegistro = QStringLiteral("cdTeste");
        itens->CampoChaveLinha = QStringLiteral("nuSeq");
        itens->ColunaChaveLinha = 1;
        itens->NumeraLinha = true;
        itens->TravaChaveLinha = false;
        // Items() counts from 0 while the grid's cells and the column numbers given to the detail
        // count from 1, so this is the "Seq" column, the same one that ColunaChaveLinha calls 1.
        gdItem->Columns()->Items(0)->SetReadOnly(true);
        // Loaded in grid column order: nuSeq goes into column 1 and deItem into column 2.
        itens->CamposCarga = {QStringLiteral("nuSeq"), QStringLiteral("deItem")};
        itens->Ordem = QStringLiteral("nuSeq");
        itens->pAdicionaColuna(2, QStringLiteral("deItem"));
        // Returning false refuses the row. The text is trimmed first, so a single space counts as
        // blank, and the cell is read from the current row, not from the arguments.
        itens->pAdicionaVerificacao(2, [this](QChar, int, int) {
            if (!gdItem->AsStr(2, gdItem->CurrentRow()).trimmed().isEmpty())
                return true;
            pMensagem(this, nullptr, 3, 1);
            return false;
        });
        // What clearing the screen empties. The key and the country's name are listed too, though
        // neither is among the loaded controls; left out, they would keep the text of the previous
        // record.
        ControlesLimpar = {cdTeste, deTeste, cdPais, nmPais, deObs, gdItem};
    }

protected:
    void pAposCarregar(int r) override
    {
        ++cargas;
        TfQorCadastro::pAposCarregar(r);
    }
};

// The same record with its description deep in nested pages: the second page of a page
// control that lies on the second page of the screen's, at the foot of a page that scrolls.
class TfCadAbasModelo : public TfQorCadastro
{
    Q_OBJECT
public:
    TQorComboEdit *cdTeste;
    TQorEdit *deObs;
    TQorEdit *deTeste;
    QTabWidget *externas;
    QTabWidget *internas;
    QScrollArea *rolagem;

    // Numera is not set on this screen, so the key typed is the key stored: "7" is saved as 007.
    explicit TfCadAbasModelo(QWidget *parent = nullptr) : TfQorCadastro(parent)
    {
        auto *lay = new QVBoxLayout(this);
        cdTeste = new TQorComboEdit(this);
        cdTeste->setMaxLength(3);
        cdTeste->LPadZeros = true;
        lay->addWidget(cdTeste);
        externas = new QTabWidget(this);
        lay->addWidget(externas);
        auto *a = new QWidget;
        deObs = new TQorEdit(a);
        (new QVBoxLayout(a))->addWidget(deObs);
        externas->addTab(a, QStringLiteral("A"));
        // Created without a parent, as the page before it; addTab hands it to the outer tab
        // widget, which then owns it.
        internas = new QTabWidget;
        externas->addTab(internas, QStringLiteral("B"));
        internas->addTab(new QWidget, QStringLiteral("B1"));
        rolagem = new QScrollArea;
        // The inner widget follows the viewport's size but does not shrink below its minimum. The
        // 2000 pixels of spacing thus keep the description below the visible part until something
        // scrolls to it.
        rolagem->setWidgetResizable(true);
        auto *longa = new QWidget;
        auto *v = new QVBoxLayout(longa);
        v->addSpacing(2000);
        deTeste = new TQorEdit(longa);
        v->addWidget(deTeste);
        rolagem->setWidget(longa);
        internas->addTab(rolagem, QStringLiteral("B2"));
        for (QTabWidget *t : {externas, internas})
            t->tabBar()->setFocusPolicy(Qt::NoFocus); // Tab goes from the key into the page
        cdTeste->setObjectName(QStringLiteral("cdTeste"));
        deObs->setObjectName(QStringLiteral("deObs"));
        deTeste->setObjectName(QStringLiteral("deTeste"));
        // Set after the pages are in the tree, because Qt links the tab order only between widgets
        // of the same window.
        setTabOrder(cdTeste, deObs);
        setTabOrder(deObs, deTeste);
        for (QWidget *w : {static_cast<QWidget *>(cdTeste), static_cast<QWidget *>(deObs), static_cast<QWidget *>(deTeste)})
            pLigaControle(w);
        Tabela = QStringLiteral("cadTeste");
        CampoChave = QStringLiteral("cdTeste");
        Chave = cdTeste;
        Carga.campos = {QStringLiteral("deTeste"), QStringLiteral("deObs")};
        Carga.controles = {deTeste, deObs};
        Requeridos = {deTeste};
        pAdicionaColuna(QStringLiteral("deTeste"), deTeste);
        pAdicionaColuna(QStringLiteral("deObs"), deObs);
    }
};

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Keys go to whatever holds the focus, as from a real keyboard, and no target can be given. A
// scenario must therefore put the focus in place first, and a wrong focus shows up as a wrong
// result.
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(focused(), k, m);
}

void type(const QString &text)
{
    qortest::typeText(focused(), text);
}

} // namespace

// Holds the fixture shared by the scenarios. The members are declared so that their reverse
// destruction matches the explicit clean-up: screen, then message catcher, then database. Screens
// run queries and raise messages, so they have to go first.
class TestCadastro : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    std::unique_ptr<qortest::MessageCatcher> m_msg;
    std::unique_ptr<TfCadModelo> m_f;

    fb::Attachment &db() { return m_db->db(); }
    // Reads one value as trimmed text. A row that does not exist gives an empty string, which the
    // closing tests rely on to state that no record was written; a check that must tell a missing
    // row from a blank column counts rows instead.
    QString value(const QString &sql) { return qortest::scalar(db(), sql).trimmed(); }
    TfCadModelo &f() { return *m_f; }

    // Shows a fresh screen with the focus on the key. It needs m_msg to exist already, because it
    // ends by dropping the messages raised while opening, so that a test sees just its own. A
    // failed check in here leaves only this helper, but as init calls it, the test itself is then
    // skipped.
    void open()
    {
        m_f = std::make_unique<TfCadModelo>();
        m_f->resize(500, 400);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
        m_f->cdTeste->setFocus();
        QApplication::processEvents();
        m_msg->clear();
    }

    // The screen in a child window of a workspace, as the launcher shows it, with the keys in
    // its code: Ctrl+F4 closes it. Null when the workspace did not become active.
    TfCadModelo *naArea(QMdiArea &area)
    {
        // The standalone screen is dropped first, so f() must not be used in a test that calls
        // this helper; such a test works with the pointer returned.
        m_f.reset();
        area.resize(700, 500);
        area.show();
        QApplication::setActiveWindow(&area);
        if (!QTest::qWaitForWindowActive(&area))
            return nullptr;
        auto *tela = new TfCadModelo;
        auto *janela = new QorJanelaTela(tela);
        // The area takes over the window, and a close destroys it. Callers keep the screen and its
        // window in QPointer for that reason, and a null pointer is their proof of closing.
        area.addSubWindow(janela);
        janela->show();
        area.setActiveSubWindow(janela);
        tela->cdTeste->setFocus();
        QApplication::processEvents();
        m_msg->clear();
        return tela;
    }

    // Types a key and leaves it with Tab.
    void loadKey(const QString &code)
    {
        // Selecting all makes the new code replace the old one. Without it a field already holding
        // three characters would accept nothing more. An empty code on a fresh screen just leaves
        // the blank key with Tab, which begins a new record.
        f().cdTeste->setFocus();
        f().cdTeste->selectAll();
        type(code);
        key(Qt::Key_Tab);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // cdUsuaInc and cdUsuaAlt are not on the screens; the save itself stamps the user there,
        // so a table used by a registry in these tests carries both.
        qortest::exec(db(), QStringLiteral("create table cadTeste (cdTeste varchar(3) not null primary key, "
                                           "deTeste varchar(50), cdPais varchar(3), deObs varchar(50), "
                                           "cdUsuaInc varchar(3), cdUsuaAlt varchar(3))"));
        qortest::exec(db(), QStringLiteral("create table cadTesteIt (cdTeste varchar(3) not null, nuSeq varchar(2) not "
                                           "null, deItem varchar(50), cdUsuaInc varchar(3), cdUsuaAlt varchar(3), "
                                           "primary key (cdTeste, nuSeq))"));
        // Created before the two triggers, whose bodies name it.
        qortest::exec(db(), QStringLiteral("create exception e_recusa 'registro em uso'"));
        // Makes 002 the one record that cannot be deleted, for the test of a refused delete. The
        // clean-up before each test has to step around it as well.
        qortest::exec(db(), QStringLiteral("create trigger t_recusa for cadTeste before delete as begin "
                                           "if (old.cdTeste = '002') then exception e_recusa; end"));
        // An item "B" is refused by the database itself, after the grid's own check has accepted
        // it. That gives a save that fails late.
        qortest::exec(db(), QStringLiteral("create trigger t_recusa_item for cadTesteIt before insert as begin "
                                           "if (new.deItem = 'B') then exception e_recusa; end"));
        // The rights are found through this row: cdObj is the class name TfCadModelo without its
        // prefix, in capitals. Renaming the class means changing this text too.
        qortest::exec(db(), QStringLiteral("insert into SYSTELA (cdTela, deTela, cdObj) values ('TST0001', "
                                           "'Teste', 'CADMODELO')"));
        qortest::exec(db(), QStringLiteral("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) "
                                           "values ('01', 'TST0001', 'S', 'S', 'S')"));
        qortest::exec(db(), QStringLiteral("insert into cadPais (cdPais, nmPais) values ('001', 'BRASIL')"));
        // The user the screens act for; saving a new record writes "adm" into cdUsuaInc.
        pDefineUsuario(QStringLiteral("adm"));
    }
    void cleanupTestCase()
    {
        // The screen is destroyed while its database is still there.
        m_f.reset();
        m_db.reset();
        qortest::clearLogin();
    }
    void init()
    {
        // Clears the rows of earlier tests. 002 is left out of the delete because its trigger
        // would raise an exception and stop the set-up, so the next statement restores its
        // description instead.
        qortest::exec(db(), QStringLiteral("delete from cadTesteIt"));
        qortest::exec(db(), QStringLiteral("delete from cadTeste where cdTeste <> '002'"));
        qortest::exec(db(), QStringLiteral("update or insert into cadTeste (cdTeste, deTeste) values ('002', 'USADO') "
                                           "matching (cdTeste)"));
        // Some tests withdraw these rights. Giving them back here, rather than at the end of those
        // tests, also covers a test that stopped halfway.
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idSalvar = 'S', idExcluir = 'S' where cdTela = 'TST0001'"));
        // Questions are answered Yes unless a test queues another answer. This comes before
        // open(), which clears the catcher.
        m_msg = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
        open();
    }
    void cleanup()
    {
        // The screen goes first, so a message raised while it is destroyed still reaches the
        // catcher.
        m_f.reset();
        m_msg.reset();
    }

    // Tags outside 0 to 255 belong to no set, even one that lists them. Cut down to a byte, 266
    // would become 10, the key's tag, and -1 would become 255. The grid was given no Tag and reads
    // 0.
    void tagMembershipCoversOneByte()
    {
        QVERIFY(TfQorCadastro::fNoConjunto(10, {1, 10}));
        QVERIFY(TfQorCadastro::fNoConjunto(255, {255}));
        QVERIFY(!TfQorCadastro::fNoConjunto(266, {266, 10}));
        QVERIFY(!TfQorCadastro::fNoConjunto(-1, {-1}));
        QCOMPARE(TfQorCadastro::fTag(f().XollaMain), 1);
        QCOMPARE(TfQorCadastro::fTag(f().nmPais), 10030);
        QCOMPARE(TfQorCadastro::fTag(f().gdItem), 0);
    }

    // Leaving the key pads the code first and then looks it up. 002 exists, so the screen goes to
    // stAlt with its fields loaded; 007 does not, so it goes to stInc and the description of 002
    // is wiped.
    void keyIsPaddedAndLoaded()
    {
        loadKey(QStringLiteral("2"));
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("002"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().deTeste->text(), QStringLiteral("USADO"));
        loadKey(QStringLiteral("7"));
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("007"));
        QCOMPARE(f().XollaMain->Situacao, stInc);
        QCOMPARE(f().deTeste->text(), QString());
    }

    // With no key typed, F2 (save) and Shift+F2 (delete) do nothing at all, not even ask. The one
    // row counted is 002.
    void saveInStNilDoesNothing()
    {
        key(Qt::Key_F2);
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QVERIFY(m_msg->requests.isEmpty());
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
    }

    // The typed 50 is shown as 050 but only opens the new record. The save asks first, gets the
    // default Yes, and then takes the next code after the highest one stored, 002, which gives
    // 003.
    void newCodeReplacesTypedOne()
    {
        loadKey(QStringLiteral("50"));
        QCOMPARE(f().XollaMain->Situacao, stInc);
        type(QStringLiteral("NOVO"));
        key(Qt::Key_Tab);
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().value(0), QStringLiteral("Confirma inclusão/alteração do registro?"));
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("NOVO"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '050'")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select cdUsuaInc from cadTeste where cdTeste = '003'")), QStringLiteral("adm"));
        // the grid-less life would clear here; this screen has a grid and stays on the record
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("003"));
    }

    // Follows the order of the save's checks: texts are trimmed, required fields come before
    // references, and the first failure stops the save with Erro set and nothing written.
    void requiredAndReferenceOnSave()
    {
        loadKey(QString());
        QCOMPARE(f().XollaMain->Situacao, stInc);
        // leaving the description blank runs no required check: only the save does
        key(Qt::Key_Tab);
        QVERIFY(m_msg->requests.isEmpty());
        f().deTeste->setText(QStringLiteral("  X  "));
        // Sets the text without moving the focus, so the country's own exit check does not run and
        // the save has to find the unknown code itself.
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        f().XollaMain->Salvar(f().XollaMain);
        QCOMPARE(f().deTeste->text(), QStringLiteral("X"));
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Código de país não cadastrado"));
        QCOMPARE(m_msg->requests.last().kind, QorMessageRequest::Information);
        QVERIFY(f().XollaMain->Erro);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
        f().deTeste->setText(QString());
        m_msg->clear();
        // Read by position below: text 0 is the save's question and text 1 the refusal. The last
        // text would not do, since another message may follow it.
        f().XollaMain->Salvar(f().XollaMain);
        // the focus going back to the description also leaves the country, which is checked again
        QCOMPARE(m_msg->texts().value(1), QStringLiteral("Campo requerido"));
    }

    // A save refused for a required field on a nested page: both pages turned to it, the page
    // scrolled to it, the focus on it; nothing saved.
    void requiredFieldOnANestedPage()
    {
        // This screen has its own class name and so needs its own screen row and rights. "Update
        // or insert" with a matching clause lets the statement run again without a duplicate key.
        qortest::exec(db(), QStringLiteral("update or insert into SYSTELA (cdTela, deTela, cdObj) values ('TST0002', "
                                           "'Teste abas', 'CADABASMODELO') matching (cdTela)"));
        qortest::exec(db(), QStringLiteral("update or insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, "
                                           "idExcluir) values ('01', 'TST0002', 'S', 'S', 'S') matching (cdGrpUsua, cdTela)"));
        // A local screen next to the one init opened. It is destroyed when the test returns,
        // before cleanup takes away the message catcher.
        TfCadAbasModelo abas;
        abas.resize(400, 300);
        abas.show();
        QApplication::setActiveWindow(&abas);
        QVERIFY(QTest::qWaitForWindowActive(&abas));
        abas.cdTeste->setFocus();
        QTRY_COMPARE(focused(), abas.cdTeste);
        m_msg->clear();
        type(QStringLiteral("7"));
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), abas.deObs);
        key(Qt::Key_F2);
        QTRY_COMPARE(m_msg->texts().value(1), QStringLiteral("Campo requerido")); // after the save's question
        QTRY_COMPARE(focused(), abas.deTeste);
        QCOMPARE(abas.externas->currentIndex(), 1);
        QCOMPARE(abas.internas->currentIndex(), 1);
        QVERIFY(abas.deTeste->isVisible());
        // isVisible() above is already true for a field scrolled out of the viewport, because it
        // only follows the chain of shown parents. The visible region is empty until the page has
        // really scrolled to the field.
        QTRY_VERIFY(!abas.deTeste->visibleRegion().isEmpty()); // scrolled into sight
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '007'")), QStringLiteral("0"));
        // typed there, the save goes through
        type(QStringLiteral("SETE"));
        key(Qt::Key_F2);
        QTRY_COMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '007'")), QStringLiteral("SETE"));
    }

    // 001 is found and its name filled in. 009 is not: the exit gives the message once and brings
    // the focus back to the country, so the user cannot tab away from a wrong code.
    void referenceOnItsExit()
    {
        loadKey(QStringLiteral("2"));
        f().cdPais->setFocus();
        type(QStringLiteral("1"));
        key(Qt::Key_Tab);
        QCOMPARE(f().nmPais->text(), QStringLiteral("BRASIL"));
        f().cdPais->setFocus();
        f().cdPais->selectAll();
        type(QStringLiteral("9"));
        key(Qt::Key_Tab);
        // Lets a focus change still waiting in the event queue arrive before the focus is
        // compared.
        QApplication::processEvents();
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Código de país não cadastrado")});
        QCOMPARE(focused(), f().cdPais);
    }

    // The note's tag 266 would fall on the key's 10 if cut to a byte, and leaving the note would
    // then load the record again. An unchanged load count shows it did not, and no message shows
    // that the bad country was not checked either.
    void tagAbove255RunsNoBlock()
    {
        loadKey(QStringLiteral("2"));
        const int cargas = f().cargas;
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        f().deObs->setFocus();
        type(QStringLiteral("OBS"));
        key(Qt::Key_Tab);
        QCOMPARE(f().cargas, cargas);
        QVERIFY(m_msg->requests.isEmpty());
    }

    // Clearing moves the focus to the key, which makes the country's exit run while it holds the
    // unknown 999. The exit finds the screen in stLim and skips its check; otherwise F5 would
    // bring up an error about a field being emptied.
    void clearRunsTheExitOnceInStLim()
    {
        loadKey(QStringLiteral("2"));
        f().cdPais->setFocus();
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        key(Qt::Key_F5);
        QVERIFY(m_msg->requests.isEmpty()); // the country's exit ran in stLim and checked nothing
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QCOMPARE(f().cdTeste->Text(), QString());
        QCOMPARE(focused(), f().cdTeste);
    }

    // F8 goes to the next record. From 009 the nearest higher code is 010, the step from one digit
    // to two; 001 and 002 lie below and must not be picked. The rows are not inserted in code
    // order, so their place in the table is no help. arg() fills both %1 places, giving '010' and
    // 'T010'.
    void navigationComparesIntegers()
    {
        for (const char *c : {"009", "010", "001"})
            qortest::exec(db(), QStringLiteral("insert into cadTeste (cdTeste, deTeste) values ('%1', 'T%1')")
                                    .arg(QLatin1String(c)));
        loadKey(QStringLiteral("9"));
        f().cdTeste->setFocus();
        key(Qt::Key_F8);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("010"));
        QCOMPARE(f().deTeste->text(), QStringLiteral("T010"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
    }

    // Rights to change are taken away before the record is loaded, and loading still works. Each
    // refusal gives its own message, and the typed MUDADO stays on the screen in stAlt so the user
    // does not lose it.
    void noRightsWriteNothing()
    {
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idSalvar = 'N', idExcluir = 'N' where cdTela = 'TST0001'"));
        loadKey(QStringLiteral("2"));
        f().deTeste->setText(QStringLiteral("MUDADO"));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para inclusão/alteração"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para exclusão"));
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '002'")), QStringLiteral("USADO"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().deTeste->text(), QStringLiteral("MUDADO"));
    }

    // A new record's save reads the screen's rights with its next code, in one request: the
    // executor does not read them again, a refusal is still told and writes nothing, and the
    // save after it (a change) reads them itself.
    void newRecordsRightsComeWithItsCode()
    {
        QStringList enviadas;
        // The observer writes into a local list, so it has to be removed before that list goes.
        // The guard does this on every way out, including the early return of a failed QCOMPARE,
        // and being declared after the list it runs before the list is destroyed.
        fb::setCallObserver([&enviadas](const char *, const QString &sql) { enviadas << sql; });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        // Counts the requests that ask for the rights and nothing else. Matching the start of the
        // statement keeps the combined request, which begins differently, out of the count.
        auto direitosSozinhos = [&enviadas] {
            return std::count_if(enviadas.cbegin(), enviadas.cend(), [](const QString &sql) {
                return sql.startsWith(QLatin1String("select max(case when a.idExcluir"));
            });
        };

        loadKey(QStringLiteral("40"));
        type(QStringLiteral("NOVO"));
        // Emptied after the loading, so only what the save sends is judged.
        enviadas.clear();
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("NOVO"));
        QCOMPARE(direitosSozinhos(), 0);
        // The second filter works on the result of the first, so one and the same statement must
        // hold both the next code and the right to save.
        QVERIFY(enviadas.filter(QStringLiteral("max(cdTeste)")).filter(QStringLiteral("idSalvar")).size() > 0);

        f().deTeste->setFocus();
        f().deTeste->selectAll();
        type(QStringLiteral("MUDADO"));
        enviadas.clear();
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("MUDADO"));
        QVERIFY(direitosSozinhos() > 0);

        qortest::exec(db(), QStringLiteral("update ADMACESSO set idSalvar = 'N' where cdTela = 'TST0001'"));
        loadKey(QStringLiteral("41"));
        type(QStringLiteral("RECUSADO"));
        enviadas.clear();
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para inclusão/alteração"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where deTeste = 'RECUSADO'")), QStringLiteral("0"));
        QCOMPARE(direitosSozinhos(), 0);
    }

    // The trigger on 002 raises its exception. Only the fixed start of the message is compared, as
    // what follows comes from the database. The record must remain both in the table and on the
    // screen, still open for changes.
    void refusedDeleteKeepsTheRecord()
    {
        loadKey(QStringLiteral("2"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(m_msg->texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("002"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '002'")), QStringLiteral("1"));
    }

    // The trigger does not cover 005, so the delete goes through and the screen returns to stNil
    // with an empty key, ready for another code.
    void deleteClears()
    {
        qortest::exec(db(), QStringLiteral("insert into cadTeste (cdTeste, deTeste) values ('005', 'X')"));
        loadKey(QStringLiteral("5"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '005'")), QStringLiteral("0"));
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QCOMPARE(f().cdTeste->Text(), QString());
    }

    // A row needs its record's key, so saving a row in a new record saves the record first. That
    // turns the typed 040 into 003, and the row is then stored as 003/01. Neither step asks
    // anything, and both the screen and the row end up in their "change" states.
    void rowSaveCreatesTheRecordFirst()
    {
        loadKey(QStringLiteral("40"));
        type(QStringLiteral("COM ITENS"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        // Column 1 is read-only and gets its number from the save, so the typing goes into column
        // 2.
        f().gdItem->GoToCol(2);
        type(QStringLiteral("PRIMEIRO"));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->requests.size(), 0); // neither the record's question nor the row's
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("COM ITENS"));
        QCOMPARE(value(QStringLiteral("select deItem from cadTesteIt where cdTeste = '003' and nuSeq = '01'")),
                 QStringLiteral("PRIMEIRO"));
        QCOMPARE(f().gdItem->AsStr(1, 1), QStringLiteral("01"));
        QCOMPARE(f().gdItem->Situacao, gsAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("003"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
    }

    // Moving to another row saves the one being left. Row "A" is stored; row "B" is refused by the
    // insert trigger, and the cursor then has to stay on row 2 with its modified mark, or the
    // unsaved text would be taken for stored.
    void failedRowKeepsCursorAndMarks()
    {
        loadKey(QStringLiteral("2"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral("A"));
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("1"));
        // a second row whose save the database refuses
        key(Qt::Key_Down);
        QCOMPARE(f().gdItem->CurrentRow(), 2);
        f().gdItem->GoToCol(2);
        type(QStringLiteral("B"));
        key(Qt::Key_Up);
        QVERIFY(m_msg->texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(f().gdItem->CurrentRow(), 2);
        QVERIFY(f().gdItem->IsModifiedRow(2));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("1"));
    }

    // A single space marks the row as typed, so the save runs, but the column's check trims it to
    // nothing and refuses the row before anything is written.
    void blankItemIsRefused()
    {
        loadKey(QStringLiteral("2"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral(" "));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Campo requerido"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
    }

    // No key was typed, so there is no record to hang the row on. The save must create neither a
    // row nor a record, and the row keeps its modified mark.
    void rowSaveWithoutRecordWritesNothing()
    {
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral("SOLTO"));
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
        QVERIFY(f().gdItem->IsModifiedRow(1));
    }

    // Closed with a record typed and not saved, the screen asks "Salvar as alterações?":
    // "Sim" saves it (without the save's own question), "Não" drops it, "Cancela" (Esc)
    // keeps the screen as it was. Nothing is asked when nothing was typed, a key alone
    // included.
    void closingAsksAboutATypedRecord_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("descricao"); // typed over the description; empty: nothing typed
        // A value below zero stands for "no question expected" and queues no answer. The others
        // are the QorAnswer values as integers.
        QTest::addColumn<int>("resposta");      // -1: nothing asked
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("usado");     // what record 002 holds afterwards
        QTest::addColumn<QString>("novo");      // what the next code holds (empty: no such record)
        QTest::newRow("stored record, nothing typed") << "2" << "" << -1 << true << "USADO" << "";
        QTest::newRow("new record, its key alone") << "40" << "" << -1 << true << "USADO" << "";
        QTest::newRow("new record, Sim") << "40" << "NOVO" << int(QorAnswer::Yes) << true << "USADO" << "NOVO";
        QTest::newRow("new record, Não") << "40" << "NOVO" << int(QorAnswer::No) << true << "USADO" << "";
        QTest::newRow("new record, Cancela") << "40" << "NOVO" << int(QorAnswer::Cancel) << false << "USADO" << "";
        QTest::newRow("stored record changed, Sim") << "2" << "MUDADO" << int(QorAnswer::Yes) << true << "MUDADO" << "";
        QTest::newRow("stored record changed, Não") << "2" << "MUDADO" << int(QorAnswer::No) << true << "USADO" << "";
    }
    void closingAsksAboutATypedRecord()
    {
        QFETCH(QString, chave);
        QFETCH(QString, descricao);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(QString, usado);
        QFETCH(QString, novo);
        QMdiArea area;
        QPointer<TfCadModelo> tela = naArea(area);
        QVERIFY(tela);
        QPointer<QWidget> janela = fJanelaDaTela(tela);
        type(chave);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(tela->deTeste));
        if (!descricao.isEmpty())
            type(descricao);
        // A queued answer is used before the catcher's default Yes, which is how the rows for No
        // and Cancel get their reply.
        if (resposta >= 0)
            m_msg->answers << QorAnswer(resposta);
        key(Qt::Key_F4, Qt::ControlModifier);
        if (resposta < 0) {
            QVERIFY2(m_msg->requests.isEmpty(), qPrintable(m_msg->texts().join(u'|')));
        } else {
            // one question, and only it: "Sim" saves without the save's own
            QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Salvar as alterações?")});
            QCOMPARE(m_msg->requests.first().buttons.size(), 3);
            QCOMPARE(m_msg->requests.first().buttons.last().caption, QStringLiteral("Cancela"));
        }
        if (fecha) {
            // Waits, because the window may be deleted only when control returns to the event
            // loop.
            QTRY_VERIFY(!janela);
        } else {
            QVERIFY(janela && janela->isVisible());
            QCOMPARE(tela->deTeste->text(), descricao);
            QCOMPARE(focused(), static_cast<QWidget *>(tela->deTeste));
        }
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '002'")), usado);
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), novo);
        if (fecha)
            return;
        // kept, it is asked again, and saved this time
        m_msg->clear();
        // No answer is queued now, so the default Yes applies and the text kept by Cancel is
        // stored under 003.
        key(Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!janela);
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Salvar as alterações?")});
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), descricao);
    }

    // "Sim" to a record its checks refuse: their message, and the screen stays with the keys in
    // the field refused, nothing written; typed then, the next close saves it.
    void closingWithARefusedRecordKeepsTheScreen()
    {
        QMdiArea area;
        QPointer<TfCadModelo> tela = naArea(area);
        QVERIFY(tela);
        QPointer<QWidget> janela = fJanelaDaTela(tela);
        // naArea left the focus on the key, so the typing can start at once.
        type(QStringLiteral("40"));
        key(Qt::Key_Tab);
        // the description left blank, the note typed
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(tela->deObs));
        type(QStringLiteral("SEM NOME"));
        key(Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(m_msg->texts(), (QStringList{QStringLiteral("Salvar as alterações?"), QStringLiteral("Campo requerido")}));
        QVERIFY(janela && janela->isVisible());
        // The focus moves from the note to the field that was refused, which is why the next
        // typing lands in the description without any click or Tab.
        QTRY_COMPARE(focused(), static_cast<QWidget *>(tela->deTeste));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
        m_msg->clear();
        type(QStringLiteral("COM NOME"));
        key(Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!janela);
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Salvar as alterações?")});
        // Joining both columns proves that the note typed before the refusal survived it. In SQL a
        // null on either side would make the whole text null, so neither column can be missing
        // unnoticed.
        QCOMPARE(value(QStringLiteral("select deTeste || '|' || deObs from cadTeste where cdTeste = '003'")),
                 QStringLiteral("COM NOME|SEM NOME"));
    }

    // A record typed with a row typed in its grid: closing saves the row as leaving the grid
    // does, the record first; the record is then saved and nothing is asked.
    void closingSavesTheRowAndItsRecordWithoutAQuestion()
    {
        QMdiArea area;
        QPointer<TfCadModelo> tela = naArea(area);
        QVERIFY(tela);
        QPointer<QWidget> janela = fJanelaDaTela(tela);
        type(QStringLiteral("40"));
        key(Qt::Key_Tab);
        type(QStringLiteral("COM ITEM"));
        // Three Tabs pass the country and the note and enter the grid; the disabled country name
        // is skipped. The cursor lands in column 2 because column 1 is read-only.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(tela->gdItem));
        QCOMPARE(tela->gdItem->CurrentCol(), 2);
        type(QStringLiteral("PRIMEIRO"));
        key(Qt::Key_Return);
        key(Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!janela);
        QVERIFY2(m_msg->requests.isEmpty(), qPrintable(m_msg->texts().join(u'|')));
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("COM ITEM"));
        QCOMPARE(value(QStringLiteral("select deItem from cadTesteIt where cdTeste = '003'")), QStringLiteral("PRIMEIRO"));
    }

    // The rights are withdrawn after the record is loaded and still stop the delete, then are
    // given back and allow it without a new load: they are read when the row is deleted. After the
    // delete the first row reads blank.
    void rowDeleteRefusedKeepsRow()
    {
        qortest::exec(db(), QStringLiteral("insert into cadTesteIt (cdTeste, nuSeq, deItem) values ('002', '01', 'A')"));
        loadKey(QStringLiteral("2"));
        QCOMPARE(f().gdItem->AsStr(2, 1), QStringLiteral("A"));
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idExcluir = 'N' where cdTela = 'TST0001'"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para exclusão"));
        QCOMPARE(f().gdItem->AsStr(2, 1), QStringLiteral("A"));
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idExcluir = 'S' where cdTela = 'TST0001'"));
        f().deObs->setFocus();
        f().gdItem->setFocus();
        QApplication::processEvents();
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
        QVERIFY(f().gdItem->AsStr(2, 1).isEmpty());
    }
};

// The classes with Q_OBJECT are declared in this source file and not in a header, so the moc
// output has to be included below, after them.
QOR_DB_TEST(TestCadastro)
#include "tst_cadastro.moc"
