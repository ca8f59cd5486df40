/*
 * Exercises the program's shell without its main window: login, branch choice, menu building,
 * screen launching, restrictions and passwords, and the commands of the quick-access box. The
 * classes that need data build one database in initTestCase and keep it for all their tests, so
 * rows changed by one test are seen by the next. The logged user and branch are program-wide
 * state, set through calls such as pDefineUsuario and cleared by qortest::clearLogin. Dialogs are
 * driven by clicking their buttons or calling their checks, while a MessageCatcher collects the
 * messages in order. Menu building and quick-access parsing work on plain values and use no
 * database.
 */
#include "FbClient.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "UQorAcessoRapido.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMenu.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSenha.h"
#include "USysEmp.h"
#include "USysLogin.h"
#include "USysSenha.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

using qortest::exec;

} // namespace

// ---------------------------------------------------------------------------------

class TestShellLogin : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

private slots:
    void initTestCase()
    {
        // The tests also log in as "adm" with the password "test", which is not added here: that
        // user has to come with the database the fixture creates.
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        auto &db = m_db->db();
        // The code is stored in upper case on purpose. The dialog turns what is typed into lower
        // case, so this user shows that the search ignores case and that the stored spelling is
        // the one kept.
        qortest::addUser(db, {.cdUsua = "ABC", .nmUsua = "MAIUSCULO", .cdSenha = qorsenha::fHashSenha("Segredo"),
                              .cdFunc = "0001"});
        // a password stored as typed, not hashed
        qortest::addUser(db, {.cdUsua = "pln", .nmUsua = "TEXTO PURO", .cdSenha = "plain"});
    }
    // Qt Test calls this before every test function and every data row, so a login accepted by one
    // row cannot satisfy the next. dialogMessagesAndState relies on it when it expects no current
    // user after a refusal.
    void init() { qortest::clearLogin(); }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // The column "guardado" is the user code the check hands back: the spelling stored in the
    // table when the login is right, and empty for each kind of failure.
    void checks_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("falha");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("blank user") << "  " << "test" << int(QorLogin::UsuarioEmBranco) << "";
        QTest::newRow("blank password") << "adm" << "   " << int(QorLogin::SenhaEmBranco) << "";
        // The quote is reported as an invalid character, not as an unknown user, so the text is
        // refused before the answer could depend on a search.
        QTest::newRow("quote in user") << "a'd" << "test" << int(QorLogin::CaracteresInvalidos) << "";
        QTest::newRow("double quote in password") << "adm" << "te\"st" << int(QorLogin::CaracteresInvalidos) << "";
        // Differs from the right password only in the capital T: passwords are compared with their
        // case, unlike user codes two rows below.
        QTest::newRow("wrong password") << "adm" << "Test" << int(QorLogin::Invalido) << "";
        QTest::newRow("unknown user") << "zzz" << "test" << int(QorLogin::Invalido) << "";
        QTest::newRow("right") << "adm" << "test" << int(QorLogin::Nenhuma) << "adm";
        QTest::newRow("user case ignored") << "ADM" << "test" << int(QorLogin::Nenhuma) << "adm";
        QTest::newRow("stored upper found by lower") << "abc" << "Segredo" << int(QorLogin::Nenhuma) << "ABC";
        QTest::newRow("password trimmed") << "adm" << " test " << int(QorLogin::Nenhuma) << "adm";
        // Typing exactly what the table holds still fails, because the stored value is expected to
        // be a hash and is not compared as plain text.
        QTest::newRow("plain stored password never matches") << "pln" << "plain" << int(QorLogin::Invalido) << "";
        // Holds no quote, so it passes the character check and must fail as a wrong password:
        // Invalido, not CaracteresInvalidos.
        QTest::newRow("sql in password is only text") << "adm" << "x or 1=1" << int(QorLogin::Invalido) << "";
    }
    void checks()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(int, falha);
        QFETCH(QString, guardado);
        const QorLogin r = fConfereLogin(usuario, senha);
        QCOMPARE(int(r.falha), falha);
        QCOMPARE(r.usuario, guardado);
    }

    // One dialog goes through three refusals and then a success. The catcher is not cleared in
    // between, so the refusals are read at indexes 0, 1 and 2, and a count still at 3 after the
    // last click proves that the accepted login showed no message.
    void dialogMessagesAndState()
    {
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysLogin dlg;
        dlg.bOK->click();
        QCOMPARE(msg.texts().value(0), QString("O código do usuário não pode estar em branco"));
        // QDialog's result is 0 until the dialog is accepted, so this shows that the refusal did
        // not accept the login.
        QCOMPARE(dlg.result(), 0);
        qortest::typeText(dlg.CdUsua, "ABC");
        QCOMPARE(dlg.CdUsua->text(), QString("abc")); // typed in lower case
        dlg.bOK->click();
        QCOMPARE(msg.texts().value(1), QString("A senha não pode estar em branco"));
        dlg.CdSenha->setText("errada");
        dlg.bOK->click();
        QCOMPARE(msg.texts().value(2), QString("Login ou senha inválidos"));
        // A wrong password must leave no user set, or the rest of the program would see someone
        // logged in behind a refused dialog.
        QCOMPARE(fUsuarioAtual(), QString());
        // Only the password is replaced; the user field still holds "abc" from the earlier typing.
        dlg.CdSenha->setText("Segredo");
        dlg.bOK->click();
        QCOMPARE(msg.requests.size(), 3);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // held as stored, so the employee is found
        QCOMPARE(fUsuarioAtual(), QString("ABC"));
        QCOMPARE(fFuncionarioAtual(), QString("0001"));
        QCOMPARE(fTextoStatusUsuario(), QString(" ABC - MAIUSCULO"));
        QCOMPARE(dlg.textoStatus(), fTextoStatusUsuario());
    }

    // What the login needs of the user comes with the check of his password, in one
    // statement: his employee, his region (a group of his limits by region) and the status
    // bar's text ("[R] " for a user limited to his own records).
    void loginReadsTheUserInOneStatement()
    {
        auto &db = m_db->db();
        // The region is reached in two steps: the user points to employee 0007, whose region is
        // 0003, and it applies because the user's group 07 has idLimitarPorRegiao set to 'S'.
        exec(db, "insert into CADFUNC (cdFunc, nmFunc, CdRegiao) values ('0007', 'VENDEDOR', '0003')");
        exec(db, "insert into ADMGRPUSUA (cdGrpUsua, deGrpUsua, idLimitarPorRegiao) values ('07', 'REGIONAL', 'S')");
        qortest::addUser(db, {.cdUsua = "reg", .nmUsua = "REGIONAL", .cdSenha = qorsenha::fHashSenha("Regiao7"),
                              .cdFunc = "0007", .grupos = {"07"}});
        // This flag limits the user to his own records and is what puts "[R] " in front of the
        // status text.
        exec(db, "update ADMUSUA set IdLimitar = 'S' where cdUsua = 'reg'");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysLogin dlg;
        // The dialog is really shown here, unlike in the test above, because Tab has to move the
        // focus from one field to the other.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.CdUsua->setFocus();
        qortest::typeText(dlg.CdUsua, "reg");
        QTest::keyClick(dlg.CdUsua, Qt::Key_Tab);
        QTRY_VERIFY(dlg.CdSenha->hasFocus());
        qortest::typeText(dlg.CdSenha, "Regiao7");
        QStringList chamadas;
        // Installed only now, after the user field has been left, so that the count covers what
        // Return sets off and nothing done while typing.
        fb::setCallObserver([&chamadas](const char *call, const QString &) { chamadas << QLatin1String(call); });
        QTest::keyClick(dlg.CdSenha, Qt::Key_Return);
        // The observer holds a reference to the local list, so it must be removed before the
        // function ends. Removing it here also keeps the getters compared below out of the count.
        fb::setCallObserver(nullptr);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(fUsuarioAtual(), QString("reg"));
        QCOMPARE(fFuncionarioAtual(), QString("0007"));
        QCOMPARE(fRegiaoAtual(), QString("0003"));
        // Two spaces follow the bracket: "[R] " ends in one and the ordinary text, " reg -
        // REGIONAL", begins with another.
        QCOMPARE(dlg.textoStatus(), QString("[R]  reg - REGIONAL"));
        QCOMPARE(dlg.textoStatus(), fTextoStatusUsuario());
        // one statement run (it was three)
        QCOMPARE(chamadas.count(QStringLiteral("execute")), 1);
        // Zero is allowed as well, so a statement that is already prepared may be run again
        // without failing the test.
        QVERIFY(chamadas.count(QStringLiteral("prepare")) <= 1);
    }
};
QOR_DB_TEST(TestShellLogin)

// ---------------------------------------------------------------------------------

class TestShellFilial : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        auto &db = m_db->db();
        qortest::addSecondBranchUser(db);
        // A user with no branch granted, for noBranchWarns. The user "two", who can choose between
        // branches, comes from addSecondBranchUser.
        qortest::addUser(db, {.cdUsua = "non", .nmUsua = "NENHUMA"});
        qortest::addUser(db, {.cdUsua = "mis", .nmUsua = "SUMIDA"});
        exec(db, "insert into ADMCONFIG (cdFil, DECORFUNDOFIL) values ('02', 'clSilver')");
    }
    void init() { qortest::clearLogin(); }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // With a single branch to choose, the function settles it without asking and reports through
    // its two callbacks: the status text, made of company name, branch code and branch name, and
    // the background colour.
    void singleBranchSkipsDialog()
    {
        pDefineUsuario("adm");
        QString status;
        QColor cor;
        QVERIFY(fEscolheFilial(nullptr, [&](const QString &s) { status = s; }, [&](const QColor &c) { cor = c; }));
        QCOMPARE(status, QString("[EMPRESA] 01 - MATRIZ"));
        QCOMPARE(fFilialAtual(), QString("01"));
        QCOMPARE(fNomeFilial(), QString("MATRIZ"));
        QCOMPARE(cor, QColor(0x80, 0x80, 0x80)); // a new database's first branch: clGray
    }

    void dialogChoosesBranch()
    {
        pDefineUsuario("two");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysEmp dlg;
        QCOMPARE(dlg.cdEmp->text(), QString("01")); // company 01 proposed
        QCOMPARE(dlg.nmEmp->text(), QString("EMPRESA"));
        // The company is already filled in, so the only thing OK can object to is the empty
        // branch.
        dlg.bOK->click();
        QCOMPARE(msg.texts().value(0), fMensagem(1)); // branch number required
        QVERIFY(dlg.Erro);
        dlg.cdFilEmp->setText("09");
        // The field's check is called directly with the field as its argument, so the test needs
        // no shown window and no focus change. Branch 09 does not exist and gives message 513.
        dlg.ValidaCampos(dlg.cdFilEmp);
        QCOMPARE(msg.texts().value(1), fMensagem(513));
        dlg.cdFilEmp->setText("02");
        dlg.bOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(fFilialAtual(), QString("02"));
        QCOMPARE(fNomeFilial(), QString("FILIAL DOIS"));
    }

    // The dialog opens with company 01 and its name proposed for this user, so an empty name at
    // the end means the failed check cleared the old one instead of leaving it beside code 77.
    void unknownCompany()
    {
        pDefineUsuario("two");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysEmp dlg;
        dlg.cdEmp->setText("77");
        dlg.ValidaCampos(dlg.cdEmp);
        QCOMPARE(msg.texts().value(0), fMensagem(506));
        QCOMPARE(dlg.nmEmp->text(), QString());
    }

    void noBranchWarns()
    {
        pDefineUsuario("non");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysEmp dlg;
        // Both searches are tried, the company's and the branch's; only the first message
        // collected is compared.
        dlg.XollaMainPesquisar(dlg.cdEmp);
        dlg.XollaMainPesquisar(dlg.cdFilEmp);
        QCOMPARE(msg.texts().value(0), QString("Não há filiais liberadas para seu usuário nesta empresa"));
    }

    void cancelClearsBranch()
    {
        pDefineUsuario("two");
        // A branch is set beforehand so that the empty value expected after Cancel shows a real
        // clearing, not a branch that was never chosen.
        pDefineFilial("01");
        TfSysEmp dlg;
        dlg.close(); // the close box does nothing before OK or Cancel
        dlg.bCancelar->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(fFilialAtual(), QString());
        QCOMPARE(dlg.cdEmp->text(), QString());
    }

    void colours_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("name") << "clSilver" << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("name any case") << " CLRED " << QColor(Qt::red);
        // Numbers carry red in the lowest byte and blue in the highest, the reverse of the usual
        // RRGGBB. So 255, which is $0000FF, is red, and $FF0000 in the next row is blue.
        QTest::newRow("number keeps red low") << "255" << QColor(Qt::red);
        QTest::newRow("hex") << "$FF0000" << QColor(Qt::blue);
        // Empty and unknown texts both give a default QColor, which is invalid, so a caller can
        // tell "no colour" from black.
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("garbage") << "verde" << QColor();
    }
    void colours()
    {
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        QCOMPARE(fCorTexto(texto), cor);
    }
};
QOR_DB_TEST(TestShellFilial)

// ---------------------------------------------------------------------------------

class TestShellMenu : public QObject
{
    Q_OBJECT

    static QStringList linha(const char *cdTela, const char *de, const char *sep, const char *obj, const char *grp,
                             const char *nuMenu, const char *nuSub, const char *idSub, const char *nuIt)
    {
        // The row is read by position, so the order of these values matters. The group's title is
        // derived from its code ("CAD" gives "Grupo CAD"), and the "1" after it is the same for
        // all rows.
        return {cdTela, de, sep, obj, grp, QString("Grupo ") + grp, "1", nuMenu, nuSub, idSub, nuIt};
    }
    // Separators are actions too and carry names of their own, so the list shows where they stand
    // as well as the entries.
    static QStringList nomes(const QMenu *m)
    {
        QStringList r;
        for (QAction *a : m->actions())
            r << a->objectName();
        return r;
    }

private slots:
    // The number in an entry's name is its row in the matrix, counted from 0, and a group takes
    // the number of its first row. Row 6 has menu number 0 and makes no entry but still uses up
    // its number, so the PRD group and its entry are both 7. Separators have a running count of
    // their own, which starts in the utilities menu with sep0_1.
    void structure()
    {
        const QorMatrix rows = {
            linha("CAD1100", "Produtos", "N", "CADPRO", "CAD", "1", "1", "N", "0"),
            linha("CAD1200", "Unidades", "S", "CADUNMED", "CAD", "1", "2", "N", "0"),
            linha("CAD1300", "Tabelas", "N", "DIV", "CAD", "1", "3", "S", "0"),
            linha("CAD1301", "Cidades", "N", "CADCID", "CAD", "1", "3", "N", "1"),
            linha("CAD1302", "Estados", "S", "CADUF", "CAD", "1", "3", "N", "2"),
            linha("CAD1400", "Tipos", "N", "CADTIPO", "CAD", "1", "4", "N", "0"),
            linha("CAD0000", "Nada", "N", "NADA", "CAD", "0", "0", "N", "0"),
            linha("PRD1101", "Etiqueta", "N", "PRDPESAGEMETIQ", "PRD", "1", "1", "N", "1"),
        };
        QMenuBar bar;
        int cliques = 0;
        QorMenuAcoes acoes;
        acoes.tela = [&](QAction *) { ++cliques; };
        pMontaMenu(&bar, rows, acoes);

        QStringList tops;
        for (QAction *a : bar.actions())
            tops << a->objectName();
        QCOMPARE(tops, QStringList({"mnu_Util", "mnu0_CAD", "mnu7_PRD", "mnu_Ajuda"}));
        QCOMPARE(bar.actions().at(1)->text(), QString("Grupo CAD"));

        auto *util = bar.findChild<QMenu *>("mnu_Util");
        QCOMPARE(nomes(util), QStringList({"utl_Salvar", "utl_Limpar", "sep0_1", "utl_LogOff", "utl_Sair"}));

        auto *cad = bar.findChild<QMenu *>("mnu0_CAD");
        // Row 1 asks for a separator, giving sep_2 above it. Row 4 lies in the sub-menu but also
        // asks for one, so sep_3 lands here, after smn2_DIV, and sep_4 inside the sub-menu.
        QCOMPARE(nomes(cad), QStringList({"imn0_CADPRO", "sep_2", "imn1_CADUNMED", "smn2_DIV", "sep_3", "imn5_CADTIPO"}));
        QCOMPARE(cad->actions().at(0)->text(), QString("CAD1100 - Produtos"));
        auto *sub = cad->findChild<QMenu *>("smn2_DIV");
        QVERIFY(sub);
        // a nested entry's separator is added to its group and again above it in the sub-menu
        QCOMPARE(nomes(sub), QStringList({"imn3_CADCID", "sep_4", "imn4_CADUF"}));
        QCOMPARE(sub->actions().at(2)->text(), QString("CAD1302 - Estados"));

        // a nested row of a group without its own sub-menu stays in its group
        auto *prd = bar.findChild<QMenu *>("mnu7_PRD");
        QCOMPARE(nomes(prd), QStringList({"imn7_PRDPESAGEMETIQ"}));

        auto *ajuda = bar.findChild<QMenu *>("mnu_Ajuda");
        QCOMPARE(nomes(ajuda), QStringList({"imn_QuickHelp", "imn_Sobre"}));

        cad->actions().at(0)->trigger();
        QCOMPARE(cliques, 1);
        QString obj, cd;
        // Index 2 is the third action of the sub-menu, after Cidades and the separator. The
        // screen's object and code are recovered from the action alone, which is what a click
        // handler has in hand.
        QVERIFY(fTelaDoMenu(sub->actions().at(2), &obj, &cd));
        QCOMPARE(obj, QString("CADUF"));
        QCOMPARE(cd, QString("CAD1302"));
        QVERIFY(fTelaDoMenu(ajuda->actions().at(1), &obj, &cd));
        QCOMPARE(obj, QString("Sobre"));
        // Utility entries such as utl_Salvar are commands, not screens, so nothing is to be opened
        // for them.
        QVERIFY(!fTelaDoMenu(util->actions().at(0), &obj, &cd));
    }

    void emptyRightsGiveOnlyFixedItems()
    {
        QMenuBar bar;
        pMontaMenu(&bar, {}, {});
        // The two are the fixed menus, utilities and help; no group menu is made without rows. The
        // empty actions structure shows that building the menu does not need the callbacks set.
        QCOMPARE(bar.actions().size(), 2);
        pMontaMenu(&bar, {}, {}); // rebuilding replaces
        QCOMPARE(bar.actions().size(), 2);
    }
};
QOR_TEST(TestShellMenu)

// ---------------------------------------------------------------------------------

class TfTesteTela : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Static because the launcher creates the widget through a registered function: the tests read
    // the count and the last parameter here. The values last for the whole class of tests.
    static inline int criadas = 0;
    static inline QString ultimoParam;
};

// The tests share one area, one database and the static counters, and they depend on their order,
// which Qt Test takes from the declarations: rightsAndReuse must come first, since it expects the
// very first creation, and each later test puts back the user or rights it changed.
class TestShellLauncher : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Created without a parent, so this class owns it and deletes it in cleanupTestCase.
    QMdiArea *m_area = nullptr;

    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // The "&" in the description marks a menu accelerator and is dropped from the window
        // title, as rightsAndReuse checks. "REGISTRADO" is the parameter used when neither the
        // caller nor the user's right gives another.
        qortest::addMenuScreen(db(), {.cdTela = "SYS9100", .deTela = "&Tela de teste", .cdObj = "TESTETELA", .nuSubMenu = 1,
                                      .deParam = "REGISTRADO"});
        qortest::grant(db(), "01", "SYS9100", {.limitar = "N", .bloqueioShiftF2 = "N"});
        // Has a menu entry and a granted right but no registered screen, which is the case
        // unknownNameOpensNothing needs.
        qortest::addMenuScreen(db(), {.cdTela = "SYS9101", .deTela = "Tela sem programa", .cdObj = "TELASEMPROGRAMA",
                                      .nuSubMenu = 2});
        qortest::grant(db(), "01", "SYS9101", {.limitar = "N", .bloqueioShiftF2 = "N"});
        QorTela t;
        t.cria = [](QWidget *dono) {
            ++TfTesteTela::criadas;
            return new TfTesteTela(dono);
        };
        t.ajusta = [](QWidget *, QObject *, const QString &p) { TfTesteTela::ultimoParam = p; };
        t.passaParametro = true;
        // The tests look this name up as "testetela", "TESTETELA" and "tftestetela": case does not
        // count, and fTelaAberta takes the name with its "Tf" in front.
        pRegistraTela("TesteTela", t);
        m_area = new QMdiArea;
        pRegistraAreaTelas(m_area);
        pDefineUsuario("adm");
    }
    void cleanupTestCase()
    {
        // The area is taken out of the launcher before it is deleted, so the launcher is not left
        // pointing to a destroyed object.
        pRegistraAreaTelas(nullptr);
        delete m_area;
        qortest::clearLogin();
        m_db.reset();
    }

    void rightsAndReuse()
    {
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "testetela"), 0);
        QCOMPARE(TfTesteTela::criadas, 1);
        QVERIFY(fTelaAberta("tftestetela"));
        QCOMPARE(TfTesteTela::ultimoParam, QString("REGISTRADO")); // from the registry row
        auto *form = fTelaDaJanela(m_area->subWindowList().value(0));
        QCOMPARE(form->windowTitle(), QString("SYS9100 - Tela de teste"));
        // No screen code this time, only the object name, and a parameter from the caller. The
        // open window is found again, so the creation count stays at 1, yet the parameter is
        // delivered anew and "P" takes the place of "REGISTRADO".
        QCOMPARE(fAbreTela(nullptr, QString(), "TESTETELA", "P"), 0);
        QCOMPARE(TfTesteTela::criadas, 1); // reused
        QCOMPARE(m_area->subWindowList().size(), 1);
        QCOMPARE(TfTesteTela::ultimoParam, QString("P"));
    }

    void refusedWithoutRight()
    {
        pDefineUsuario("xyz");
        const int antes = TfTesteTela::criadas;
        // -1 is the answer for a missing right, and the unchanged count shows that the screen was
        // not built before the refusal.
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TESTETELA"), -1);
        QCOMPARE(TfTesteTela::criadas, antes);
        pDefineUsuario("adm");
    }

    void unknownNameOpensNothing()
    {
        // granted in the rights, no screen registered
        QCOMPARE(fAbreTela(nullptr, QString(), "TELASEMPROGRAMA"), 0);
        // Compare the two answers: 0 says the right was there even though no window came of it,
        // while -1 says the right itself was missing.
        QCOMPARE(fAbreTela(nullptr, QString(), "CADPETOCORREN"), -1);
    }

    void restrictedCaption()
    {
        // The parameter kept with the user's right wins over the registered one, so "LIMITAR"
        // arrives instead of "REGISTRADO".
        exec(db(), "update ADMACESSO set IdLimitar = 'S', DeParam = 'LIMITAR' where cdTela = 'SYS9100'");
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TESTETELA"), 0);
        QVERIFY(fTelaRestrita());
        QCOMPARE(TfTesteTela::ultimoParam, QString("LIMITAR"));
        auto *form = fTelaDaJanela(m_area->subWindowList().value(0));
        QVERIFY(form->windowTitle().endsWith(" - (Tela com RESTRIÇÕES)"));

        // LIBERAR USUARIO lifts the restriction
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'LIBERAR USUARIO', 'S')");
        // The same window is opened again, so its title has to be rewritten without the
        // restriction text, and the parameter falls back to the registered one along with it.
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TESTETELA"), 0);
        QVERIFY(!fTelaRestrita());
        QCOMPARE(TfTesteTela::ultimoParam, QString("REGISTRADO"));
        QVERIFY(!form->windowTitle().contains("RESTRIÇÕES"));
        exec(db(), "delete from ADMACESSOESP");
        exec(db(), "update ADMACESSO set IdLimitar = 'N', DeParam = null, IDBLOQ_SHIFTF2 = 'S' where cdTela = 'SYS9100'");
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TESTETELA"), 0);
        // The two flags are independent: here Shift+F2 is blocked while the screen is not
        // restricted. Both are read after opening because they reflect the latest launch.
        QVERIFY(fBloqShiftF2());
        QVERIFY(!fTelaRestrita());
        exec(db(), "update ADMACESSO set IDBLOQ_SHIFTF2 = 'N' where cdTela = 'SYS9100'");
    }

    void closedScreenIsCreatedAgain()
    {
        const int antes = TfTesteTela::criadas;
        m_area->closeAllSubWindows();
        // A closed window is deleted through a deferred event, which does not run by itself while
        // the test function is still going. Delivering it here makes the screen really gone before
        // the launcher is asked about it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fTelaAberta("TfTesteTela"));
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TESTETELA"), 0);
        QCOMPARE(TfTesteTela::criadas, antes + 1);
    }
};
QOR_DB_TEST(TestShellLauncher)

// ---------------------------------------------------------------------------------

class TestShellRestricao : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pRegistraTfSysSenha();
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // "barra" says whether the caller wants a separator at the end. The one added follows the
    // stored path: "C:\\REL" gets a backslash, while "reports", which has no separator to copy,
    // gets "/".
    void reportFolder_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("barra");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("add bar") << "C:\\REL" << true << "C:\\REL\\";
        QTest::newRow("without bar") << "C:\\REL" << false << "C:\\REL";
        QTest::newRow("remove bar") << "C:\\REL\\" << false << "C:\\REL";
        QTest::newRow("keep bar") << "C:\\REL\\" << true << "C:\\REL\\";
        QTest::newRow("relative folder") << "reports" << true << "reports/";
        QTest::newRow("slash removed") << "/srv/rel/" << false << "/srv/rel";
        QTest::newRow("slash kept") << "/srv/rel/" << true << "/srv/rel/";
    }
    void reportFolder()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, barra);
        QFETCH(QString, esperado);
        exec(db(), "update SYSCONFIG set DEPATHREL = ?", {guardado});
        QCOMPARE(fCaminhoRelatorios(barra), esperado);
    }
    void reportFolderEmptyWarns()
    {
        exec(db(), "update SYSCONFIG set DEPATHREL = null");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        // A trailing bar is asked for, but an unset folder gives an empty text and not a lone
        // separator, which would name the root folder.
        QCOMPARE(fCaminhoRelatorios(true), QString());
        QCOMPARE(msg.texts(), QStringList({"Caminho para relatórios inválido"}));
    }

    void stockWithoutMovementsIsZero()
    {
        QCOMPARE(fSaldoEstoque(nullptr, "01", "000001", QString()).raw(), 0);
    }

    void saleStock()
    {
        // Without a MATCHING clause Firebird matches on the primary key, so this works whether or
        // not branch 01 already has its configuration row.
        exec(db(), "update or insert into ADMCONFIG (cdFil, cdEstVnd, cdEstVndFis) values ('01', '01', '02')");
        QCOMPARE(fEstoqueVenda(nullptr, "01", u'V'), QString("01"));
        QCOMPARE(fEstoqueVenda(nullptr, "01", u'F'), QString("02"));
        // '2' asks for both stocks at once and gives their codes joined, "01" and "02" as "0102".
        // A letter outside the known kinds, such as 'D' below, gives an empty text.
        QCOMPARE(fEstoqueVenda(nullptr, "01", u'2'), QString("0102"));
        QCOMPARE(fEstoqueVenda(nullptr, "01", u'D'), QString());
    }

    void areas_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("empty is SYS") << "" << "" << "Senha para desbloquear" << " (senha de desbloqueio)";
        QTest::newRow("PRD is SYS") << "PRD" << "" << "Senha para desbloquear" << " (senha de desbloqueio)";
        QTest::newRow("SRV is VND") << "SRV" << "" << "Senha para VENDAS" << " (senha de vendas)";
        QTest::newRow("FIN") << "FIN" << "" << "Senha para FINANCEIRO" << " (senha financeira)";
        QTest::newRow("DATA") << "DATA" << "" << "Senha para PERÍODO" << " (senha de desbloqueio do Período)";
        // An employee code overrides the area: "FIN" alone asks for the finance password, but with
        // employee 0001 the title and suffix are the employee's.
        QTest::newRow("employee") << "FIN" << "0001" << "Senha do funcionário" << " (senha de funcionário)";
    }
    void areas()
    {
        QFETCH(QString, area);
        QFETCH(QString, funcionario);
        QFETCH(QString, titulo);
        QFETCH(QString, sufixo);
        const QorAreaSenha a = fAreaSenha(area, funcionario);
        QCOMPARE(a.titulo, titulo);
        QCOMPARE(a.sufixo, sufixo);
    }

    void unlockDialog()
    {
        // Sets the two cases used below: a hashed password for the SYS area and none for CMP.
        exec(db(), "update SYSCONFIG set cdSenha = ?, cdSenhaCmp = null", {qorsenha::fHashSenha("Chave")});
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSysSenha dlg;
        dlg.sArea = "SYS";
        // The trailing space makes the password wrong here, whereas the login accepts " test " for
        // "test".
        dlg.cdSenha->setText("Chave "); // not trimmed
        dlg.bOk->click();
        QCOMPARE(msg.texts().value(0), fMensagem(265) + " (senha de desbloqueio)");
        QCOMPARE(dlg.result(), 0);
        dlg.cdSenha->setText("Chave");
        dlg.bOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        // an area without a password refuses, also an empty entry
        TfSysSenha cmp;
        cmp.sArea = "CMP";
        cmp.bOk->click();
        // Index 1 because the accepted password in between added no message. The suffix tells
        // which area refused.
        QCOMPARE(msg.texts().value(1), fMensagem(265) + " (senha de compras)");
        QCOMPARE(cmp.result(), 0);
    }
};
QOR_DB_TEST(TestShellRestricao)

// ---------------------------------------------------------------------------------

class TestShellAcessoRapido : public QObject
{
    Q_OBJECT
private slots:
    void commands_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("empty") << "   " << int(QorComandoRapido::Nada) << "";
        QTest::newRow("log") << " LOG " << int(QorComandoRapido::Log) << "";
        // The word before ON and OFF is not fixed in the parser: it is the second argument given
        // to fComandoRapido in the test below.
        QTest::newRow("debug on") << "SAOFYBR ON" << int(QorComandoRapido::DepuracaoLiga) << "";
        QTest::newRow("debug off") << "SAOFYBR OFF" << int(QorComandoRapido::DepuracaoDesliga) << "";
        QTest::newRow("clear") << "CLEAR" << int(QorComandoRapido::Limpa) << "";
        QTest::newRow("code") << "CAD1100" << int(QorComandoRapido::Tela) << "CAD1100";
        // The box's history keeps code and description together, so only the part before the dash
        // is taken as the code. In the next row nothing stands before the dash, and the text
        // counts as no command at all.
        QTest::newRow("history entry") << "CAD1100 - Produtos" << int(QorComandoRapido::Tela) << "CAD1100";
        QTest::newRow("only a dash") << " - x" << int(QorComandoRapido::Nada) << "";
    }
    void commands()
    {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        const QorComandoRapido c = fComandoRapido(texto, "SAOFYBR");
        QCOMPARE(int(c.tipo), tipo);
        QCOMPARE(c.codigo, codigo);
    }
};
QOR_TEST(TestShellAcessoRapido)

#include "tst_shell.moc"
