/*
 * Drives the user-group, group-membership and access-rights screens by simulated keys and checks
 * what they show, ask and store. A typical test builds a CadastroFixture, adds groups with
 * grupos(), opens a form, fills its fields, presses keys through aperta() or marca(), then
 * compares the grid, the messages kept in fx.msg and the rows in the database. The operator is
 * 'adm' unless pDefineUsuario() names 'zdk', the support user, who sees more groups, screens and
 * controls. The starting data, user and rights are set before fx.open(), and queued answers before
 * the key that raises the question.
 */
#include "../registries/CadastroTestSupport.h"

#include "UAdmAcesso.h"
#include "UAdmGrpAcesso.h"
#include "UAdmGrpUsua.h"
#include "UQorChamaTela.h"
#include "UQorTelasAdm.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using qortest::CadastroFixture;

namespace {

// Groups beside the administrators: sales, and the support group under both its marks.
void grupos(CadastroFixture &fx)
{
    // These rows raise the groups from '01' alone to four: '01', '02', '05' and '99'. Tests rely
    // on this exact set and its code order, where '02' is row 2 of the membership grid and the
    // last group 'adm' can reach.
    fx.exec(QStringLiteral("insert into admGrpUsua (cdGrpUsua, deGrpUsua, idLimitarPorRegiao) values ('02', 'VENDAS', 'N')"));
    fx.exec(QStringLiteral("insert into admGrpUsua (cdGrpUsua, deGrpUsua, idLimitarPorRegiao) values ('05', 'QORVANE ', 'N')"));
    fx.exec(QStringLiteral("insert into admGrpUsua (cdGrpUsua, deGrpUsua, idLimitarPorRegiao) values ('99', 'SUPORTE', 'N')"));
    // the support user works with the administrators' rights
    fx.exec(QStringLiteral("insert into admGrpAcesso (cdUsua, cdGrpUsua) values ('zdk', '01')"));
    // a screen left out of the menu
    fx.exec(QStringLiteral("insert into sysTela (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, "
                           "nuItSubMenu, IdMostrar) values ('TST0001', 'Escondida', 'N', 'TSTESCONDIDA', 'SYS', 0, 0, "
                           "'N', 0, 'N')"));
    // Group '01' holds all three rights on the hidden screen, so when 'adm' does not see the row,
    // the cause is IdMostrar = 'N' and not a missing right.
    fx.exec(QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) values ('01', "
                           "'TST0001', 'S', 'S', 'S')"));
    // Without a right of their own, '05' and '99' would have no row in the rights list for either
    // user, and their absence for 'adm' would prove nothing.
    for (const char *g : {"05", "99"})
        fx.exec(QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) values ('%1', "
                               "'CAD1100', 'S', 'S', 'S')")
                    .arg(QLatin1String(g)));
    // Group '02' may enter and save on CAD1100, has no right on the other two screens and may
    // delete nowhere. Sorted by screen the rows are ADM1200, ADM1300, CAD1100, so CAD1100 is grid
    // row 3 when '02' is the only filter; tests address it by that number.
    const char *vendas[][2] = {{"CAD1100", "S"}, {"ADM1200", "N"}, {"ADM1300", "N"}};
    // The second value fills both idAcessar and idSalvar, as %2 occurs twice: CAD1100 with "S" is
    // stored as 'S', 'S', 'N'.
    for (const auto &v : vendas)
        fx.exec(QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, "
                               "IDBLOQ_SHIFTF2) values ('02', '%1', '%2', '%2', 'N', 'N', 'N')")
                    .arg(QLatin1String(v[0]), QLatin1String(v[1])));
}

// Clicks a button or a box as the operator does: focus, then the key that presses it.
void aperta(QWidget *w, Qt::Key k = Qt::Key_Space)
{
    // key() is given no widget, so the press goes where the focus is. Events are run first for the
    // focus change to take effect, and again afterwards so that what the press set off is handled
    // before the caller compares anything.
    w->setFocus();
    QApplication::processEvents();
    CadastroFixture::key(k);
    QApplication::processEvents();
}

// Reads column c from top to bottom, rows counted from 1, and leaves blank rows out, so a grid
// holding just a blank row gives the same empty list as one with no rows.
QStringList coluna(TQorGrid *g, int c)
{
    QStringList l;
    for (int i = 1; i <= g->RowCount(); ++i)
        if (!g->IsBlankRow(i))
            l << g->AsStr(c, i);
    return l;
}

// Puts the cursor on a grid cell, then toggles it with Space.
void marca(TQorGrid *g, int c, int linha)
{
    // Space toggles, it does not set: on a cell already ticked this takes the tick away. The
    // cursor stays there, so a caller can press Space again to turn it back, or F2 to save the
    // row.
    g->setFocus();
    QApplication::processEvents();
    g->MoveTo(c, linha);
    CadastroFixture::key(Qt::Key_Space);
}

const QString kSemGravar = QStringLiteral("Usuário sem permissões para inclusão/alteração");

} // namespace

// Runs the same four lists as an ordinary administrator and as the support user. The expected
// values hang on one flag, so the two may differ only in whether groups '05' and '99', the screen
// out of the menu and the system-type controls are seen.
class TestAdmAcessoOculto : public QObject
{
    Q_OBJECT
private slots:
    void supportGroupHidden_data()
    {
        // Two users times four lists give eight rows, named like "adm load". The list's name picks
        // the branch in supportGroupHidden(), where a name not matched falls to the rights branch.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("lista");
        for (const char *u : {"adm", "zdk"})
            for (const char *l : {"load", "navigation", "membership", "rights"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(u), QLatin1String(l))))
                    << QString::fromLatin1(u) << QString::fromLatin1(l);
    }
    void supportGroupHidden()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, lista);
        const bool ve = usuario == QLatin1String("zdk");
        CadastroFixture fx;
        grupos(fx);
        // Set after the fixture is built and before a form opens, so that each branch opens its
        // screen as this user.
        pDefineUsuario(usuario);
        if (lista == QLatin1String("load")) {
            auto *f = fx.open<TfAdmGrpUsua>();
            // For 'adm' the existing group '99' looks like a free code: no name, and the state
            // stInc instead of stAlt.
            CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("99"));
            QCOMPARE(f->deGrpUsua->text(), ve ? QStringLiteral("SUPORTE") : QString());
            QCOMPARE(fx.state(), ve ? stAlt : stInc);
            // The code is completed with a zero, '5' to '05', and this happens for 'adm' as well,
            // although the group itself stays unseen.
            CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("5"));
            QCOMPARE(f->cdGrpUsua->Text(), QStringLiteral("05"));
            QCOMPARE(f->deGrpUsua->text().trimmed(), ve ? QStringLiteral("QORVANE") : QString());
        } else if (lista == QLatin1String("navigation")) {
            auto *f = fx.open<TfAdmGrpUsua>();
            // Ctrl+F8 lands on the last group the user can see and F7 steps one back. So 'zdk'
            // goes to 99 and then 05, while 'adm' goes to 02 and then 01: the hidden groups are
            // skipped, not shown empty.
            CadastroFixture::key(Qt::Key_F8, Qt::ControlModifier);
            QCOMPARE(f->cdGrpUsua->Text(), ve ? QStringLiteral("99") : QStringLiteral("02"));
            CadastroFixture::key(Qt::Key_F7);
            QCOMPARE(f->cdGrpUsua->Text(), ve ? QStringLiteral("05") : QStringLiteral("01"));
        } else if (lista == QLatin1String("membership")) {
            auto *f = fx.open<TfAdmGrpAcesso>();
            CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
            QCOMPARE(f->nmUsua->text().isEmpty(), false);
            QCOMPARE(coluna(f->Grid, 2), ve ? (QStringList{"01", "02", "05", "99"}) : (QStringList{"01", "02"}));
            // Column 1 is the membership tick: 'adm' belongs to '01' on row 1 and not to '02' on
            // row 2.
            QVERIFY(f->Grid->GetAsBln(1, 1));
            QVERIFY(!f->Grid->GetAsBln(1, 2));
        } else {
            auto *f = fx.open<TfAdmAcesso>();
            aperta(f->QorBitBtn1, Qt::Key_Return);
            // This local list hides the function grupos() for the rest of the branch; a call to it
            // here would not compile.
            const QStringList grupos = coluna(f->tbAdmAcesso, 3);
            QCOMPARE(grupos.contains(QStringLiteral("99")), ve);
            QCOMPARE(grupos.contains(QStringLiteral("05")), ve);
            QCOMPARE(coluna(f->tbAdmAcesso, 1).contains(QStringLiteral("TST0001")), ve);
            // Expected for both users: it shows that the list was really filled, and that the
            // other groups are absent by hiding and not because the grid is empty.
            QVERIFY(grupos.contains(QStringLiteral("02")));
            // the system-type controls are the support user's alone
            QCOMPARE(f->bTpSistema->isHidden(), !ve);
        }
    }
};
QOR_DB_TEST(TestAdmAcessoOculto)

class TestAdmGrpAcesso : public QObject
{
    Q_OBJECT
private slots:
    void tickingTwiceInsertsOnce()
    {
        // Saves group '02' four times for one user: on, on again, off, off again. A row counts as
        // changed once it has been toggled, even if it ends as it started, so the second and
        // fourth saves ask the question with nothing to write.
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmGrpAcesso>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("ADM"));
        QCOMPARE(f->cdUsua->Text(), QStringLiteral("adm"));
        QCOMPARE(f->Grid->AsStr(2, 2), QStringLiteral("02"));
        marca(f->Grid, 1, 2);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm' and cdGrpUsua = '02'")),
                 QStringLiteral("1"));
        // ticked again (off and on): the pair is there, nothing more is written
        marca(f->Grid, 1, 2);
        // marca() took the stored tick off and this Space puts it back, so the row is modified yet
        // equal to the database. An insert made without looking first would give a second pair or
        // an error message, and the comparisons below would notice either.
        CadastroFixture::key(Qt::Key_Space);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm' and cdGrpUsua = '02'")),
                 QStringLiteral("1"));
        // unticked: gone; unticked again: nothing to delete, nothing reported
        marca(f->Grid, 1, 2);
        CadastroFixture::key(Qt::Key_F2);
        // The count covers every group of 'adm': 2 before this save, 1 after it, the one left
        // being '01'.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm'")), QStringLiteral("1"));
        marca(f->Grid, 1, 2);
        CadastroFixture::key(Qt::Key_Space);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm'")), QStringLiteral("1"));
    }

    // The list has one row per group and no blank row after the last: Down stops on it, Tab
    // there goes on to the screen's next field. A tick left unsaved is saved when the screen
    // closes by Esc, after the question.
    void noBlankRowAfterTheLastGroup()
    {
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmGrpAcesso>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
        TQorGrid *g = f->Grid;
        // Filling in the user moves the focus to the grid. It is waited for, since keys sent
        // earlier would go to another widget.
        QTRY_COMPARE(CadastroFixture::focused(), static_cast<QWidget *>(g));
        // Three presses for two rows: one reaches row 2, the others must stay there without adding
        // a row.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
            CadastroFixture::key(k);
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(g->CurrentRow(), 2);
        CadastroFixture::key(Qt::Key_Tab);
        QTRY_VERIFY(CadastroFixture::focused() != static_cast<QWidget *>(g));
        QCOMPARE(g->RowCount(), 2);
        // back in the list (the user's field left on the way reads it again, from its first row)
        g->setFocus();
        QTRY_COMPARE(CadastroFixture::focused(), static_cast<QWidget *>(g));
        QCOMPARE(g->RowCount(), 2);
        // Where the cursor lands after the list is read again is left open; Down is pressed only
        // when it is not on row 2 already.
        if (g->CurrentRow() != 2)
            CadastroFixture::key(Qt::Key_Down);
        QCOMPARE(g->CurrentRow(), 2);
        QCOMPARE(g->AsStr(2, 2), QStringLiteral("02"));
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        // Nothing has cleared the messages so far, so this also says that moving about with Down
        // and Tab asked no question.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        // The inner select sorts first, so that the joined text comes out in code order and can be
        // compared as one string.
        QCOMPARE(fx.value(QStringLiteral("select list(cdGrpUsua, ' ') from (select cdGrpUsua from admGrpAcesso where "
                                         "cdUsua = 'adm' order by cdGrpUsua)")),
                 QStringLiteral("01 02"));
        CadastroFixture::key(Qt::Key_Down);
        QCOMPARE(g->RowCount(), 2);
        fx.msg.clear();
        // The form may be deleted when it closes; the QPointer then turns null, and the wait below
        // accepts a deleted form as well as a hidden one.
        QPointer<TfAdmGrpAcesso> tela(f);
        // Unticks '02', saved a moment ago. Closing with Esc must write this, which brings the
        // count from 2 to 1.
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_Escape);
        QTRY_VERIFY(!tela || !tela->isVisible());
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm'")), QStringLiteral("1"));
    }

    // The groups of a user are listed only while his code stands: a code no user has lists
    // nothing, so no tick can be stored for the user shown before.
    void unknownUserListsNothing()
    {
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmGrpAcesso>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
        // The groups are listed for a valid user first, so the empty list below is the work of the
        // second code and not the state of a new form.
        QCOMPARE(coluna(f->Grid, 2), (QStringList{"01", "02"}));
        CadastroFixture::fill(f->cdUsua, QStringLiteral("nin"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Usuário inválido")});
        QCOMPARE(coluna(f->Grid, 2), QStringList());
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->cdUsua));
    }

    void refusedWriteKeepsTheMark()
    {
        CadastroFixture fx;
        grupos(fx);
        // ADM1400 is the membership screen's own code. This takes the saving right from every
        // group on it, the operator's included, and leaves the entry right as it was, so the form
        // still opens.
        fx.exec(QStringLiteral("update admAcesso set idSalvar = 'N' where cdTela = 'ADM1400'"));
        auto *f = fx.open<TfAdmGrpAcesso>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
        marca(f->Grid, 1, 2);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), kSemGravar);
        // The refusal does not throw the tick away: the row stays modified in the grid, while the
        // database still has one group for 'adm'.
        QVERIFY(f->Grid->IsModifiedRow(2));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm'")), QStringLiteral("1"));
    }

    void unknownUser()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmGrpAcesso>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("nin"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Usuário inválido")});
    }

    void groupDeleteTakesRightsAndMembers()
    {
        CadastroFixture fx;
        grupos(fx);
        // Gives '02' a member. With grupos() alone the membership table would hold no row of this
        // group, and a count of 0 after the deletion would prove nothing there.
        fx.exec(QStringLiteral("insert into admGrpAcesso (cdUsua, cdGrpUsua) values ('adm', '02')"));
        auto *f = fx.open<TfAdmGrpUsua>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("2"));
        // stAlt shows that '2' was completed and found as '02', so Shift+F2 acts on a stored group
        // and not on a new one.
        QCOMPARE(fx.state(), stAlt);
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(fx.msg.texts().contains(QStringLiteral("Deseja excluir o grupo de usuários e TODOS os seus acessos?")));
        for (const char *t : {"admAcesso", "admGrpAcesso", "admGrpUsua"})
            QCOMPARE(fx.value(QStringLiteral("select count(*) from %1 where cdGrpUsua = '02'").arg(QLatin1String(t))),
                     QStringLiteral("0"));
        QCOMPARE(f->cdGrpUsua->Text(), QString());
    }
};
QOR_DB_TEST(TestAdmGrpAcesso)

class TestAdmAcesso : public QObject
{
    Q_OBJECT
private slots:
    // The screen group's name as the menu reads it: "&Cadastros" shows "Cadastros", "P&&D" shows "P&D".
    void screenGroupNameWithoutItsAccelerator_data()
    {
        // The last row is the telling one: taking every ampersand out of "P&&D" would give "PD",
        // and leaving the text alone would keep both. Only a pair read as one sign gives "P&D".
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("registries") << "CAD" << "Cadastros";
        QTest::newRow("weighings") << "PRD" << "Pesagens";
        QTest::newRow("system") << "SYS" << "Sistema";
        QTest::newRow("a doubled ampersand") << "TSG" << "P&D";
    }
    void screenGroupNameWithoutItsAccelerator()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, nome);
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) values ('TSG', 'P&&D', 9)"));
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->CdGrpTela, grupo);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(f->DeGrpTela->text(), nome);
    }

    // A code erased takes its name with it: the label never names a filter the list no
    // longer has (nor one the code typed last does not find).
    void erasedCodeTakesItsName_data()
    {
        // campo holds the field's object name, exact in its capitals, because the test finds the
        // widget by it. Each row pairs a valid code with the name it must bring.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("user group") << "cdGrpUsua" << "02" << "VENDAS";
        QTest::newRow("screen group") << "CdGrpTela" << "PRD" << "Pesagens";
        QTest::newRow("screen") << "cdTela" << "ADM1200" << "Cadastro de usuários";
    }
    void erasedCodeTakesItsName()
    {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmAcesso>();
        auto *cd = f->findChild<TQorComboEdit *>(campo);
        // Pairs the code field with its name field by comparing pointers; anything but the two
        // group fields means the screen.
        QLineEdit *de = cd == f->cdGrpUsua ? f->deGrpUsua : cd == f->CdGrpTela ? f->DeGrpTela : f->deTela;
        // from the first field, by Tab, as the operator reaches it
        QCOMPARE(CadastroFixture::focused(), f->cdGrpUsua);
        while (CadastroFixture::focused() != cd)
            CadastroFixture::key(Qt::Key_Tab);
        CadastroFixture::type(codigo);
        // Leaving the field is what brings the name, so the name is compared only after this Tab.
        CadastroFixture::key(Qt::Key_Tab);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(de->text(), nome);
        CadastroFixture::key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(CadastroFixture::focused(), cd);
        // The field is emptied as a whole and left again. No message may come of this: the total
        // counted at the end is 1, and the unknown code accounts for it.
        CadastroFixture::key(Qt::Key_A, Qt::ControlModifier);
        CadastroFixture::key(Qt::Key_Delete);
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(cd->Text(), QString());
        QCOMPARE(de->text(), QString());
        // a code not found leaves no name either
        cd->setFocus();
        // The valid code is typed once more to bring its name back; otherwise the last check would
        // find the name already empty from the erasure above.
        CadastroFixture::type(codigo);
        CadastroFixture::key(Qt::Key_Tab);
        cd->setFocus();
        QApplication::processEvents();
        // Selected after the focus events have run, so that '9' replaces the code instead of being
        // added to it.
        cd->selectAll();
        CadastroFixture::type(QStringLiteral("9"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.requests.size(), 1);
        QCOMPARE(de->text(), QString());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("grpTela");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QStringList>("linhas"); // screen + group of each row
        QTest::addColumn<QString>("mensagem");
        // Each expected row is screen code and group code joined: "ADM120002" is ADM1200 for group
        // '02'. The order counts too, by screen and then by group.
        QTest::newRow("group") << "02" << "" << "" << QStringList{"ADM120002", "ADM130002", "CAD110002"} << "";
        QTest::newRow("group and screen group") << "02" << "ADM" << "" << QStringList{"ADM120002", "ADM130002"} << "";
        QTest::newRow("screen") << "" << "" << "ADM1200" << QStringList{"ADM120001", "ADM120002"} << "";
        QTest::newRow("screen and group") << "02" << "" << "ADM1200" << QStringList{"ADM120002"} << "";
        QTest::newRow("unknown group") << "77" << "" << "" << QStringList() << "Grupo de usuários não cadastrada";
        // '99' exists, but the operator is 'adm', so it gets the same message as '77', which does
        // not exist.
        QTest::newRow("support group") << "99" << "" << "" << QStringList() << "Grupo de usuários não cadastrada";
        QTest::newRow("unknown screen group") << "" << "ZZZ" << "" << QStringList() << "Grupo de telas não cadastrada";
        QTest::newRow("unknown screen") << "" << "" << "ZZZ9999" << QStringList() << "Tela não cadastrada";
    }
    void filters()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, grpTela);
        QFETCH(QString, tela);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmAcesso>();
        // All three fields are filled in each run, the unused ones with an empty text.
        CadastroFixture::fill(f->cdGrpUsua, grupo);
        CadastroFixture::fill(f->CdGrpTela, grpTela);
        CadastroFixture::fill(f->cdTela, tela);
        if (!mensagem.isEmpty()) {
            // Only the first message is compared. value(0) gives an empty string when there is
            // none, so a missing message fails the comparison instead of reading past the list.
            // The rows are not checked in these cases.
            QCOMPARE(fx.msg.texts().value(0), mensagem);
            return;
        }
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QStringList vistas;
        for (int i = 1; i <= f->tbAdmAcesso->RowCount(); ++i)
            if (!f->tbAdmAcesso->IsBlankRow(i))
                vistas << f->tbAdmAcesso->AsStr(1, i) + f->tbAdmAcesso->AsStr(3, i);
        QCOMPARE(vistas, linhas);
    }

    void columnsShown()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmAcesso>();
        auto visiveis = [f] {
            QList<bool> l;
            for (int c = 0; c < 4; ++c)
                l << f->tbAdmAcesso->Columns()->Items(c)->Visible();
            return l;
        };
        // Button 2 leaves the last two of the four columns, button 1 the first two, button 0 all.
        // Button 0 comes last, after both others have hidden columns, so it also shows that hidden
        // columns return.
        f->rgTipo->button(2)->click();
        QCOMPARE(visiveis(), (QList<bool>{false, false, true, true}));
        f->rgTipo->button(1)->click();
        QCOMPARE(visiveis(), (QList<bool>{true, true, false, false}));
        f->rgTipo->button(0)->click();
        QCOMPARE(visiveis(), (QList<bool>{true, true, true, true}));
    }

    // The rights listed are those there are: Down and Tab stop on the last row, no blank
    // row is offered for a right of no group and no screen.
    void noBlankRowAfterTheLastRight()
    {
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        TQorGrid *g = f->tbAdmAcesso;
        g->setFocus();
        QTRY_COMPARE(CadastroFixture::focused(), static_cast<QWidget *>(g));
        // Two Downs lead from row 1 to row 3; the other two push against the end. End and Tab then
        // try to go on from the last row the other way.
        for (int i = 0; i < 4; ++i)
            CadastroFixture::key(Qt::Key_Down);
        CadastroFixture::key(Qt::Key_End);
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(g->RowCount(), 3);
        QCOMPARE(g->CurrentRow(), 3);
        QCOMPARE(coluna(g, 1), (QStringList{"ADM1200", "ADM1300", "CAD1100"}));
    }

    // "Não" to the row's question on the way off it: the row shows again what is stored, the
    // question comes once, nothing is written, whichever road left the row.
    void declinedSavePutsTheRowBack_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        // Key and modifier travel as int and are turned back into Qt types where the key is sent.
        // Each row is one way out of the changed grid row: an arrow, or a Tab that leaves the
        // grid.
        QTest::newRow("ADM1700 Down on the last row") << "ADM1700" << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::newRow("ADM1700 Up") << "ADM1700" << int(Qt::Key_Up) << int(Qt::NoModifier);
        QTest::newRow("ADM1700 Ctrl+Tab off the grid") << "ADM1700" << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        QTest::newRow("ADM1400 Tab off the last row") << "ADM1400" << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("ADM1400 Up") << "ADM1400" << int(Qt::Key_Up) << int(Qt::NoModifier);
    }
    void declinedSavePutsTheRowBack()
    {
        QFETCH(QString, tela);
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        CadastroFixture fx;
        grupos(fx);
        TQorGrid *g = nullptr;
        // The branches below set the grid, the cell and the query that reads the same right from
        // the database, so that one sequence serves both screens. The local coluna hides the
        // function of that name in this test.
        int linha = 0;
        int coluna = 0;
        QString guardado;
        if (tela == QLatin1String("ADM1700")) {
            auto *f = fx.open<TfAdmAcesso>();
            CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
            aperta(f->QorBitBtn1, Qt::Key_Return);
            g = f->tbAdmAcesso;
            linha = 3; // CAD1100, its delete right not granted
            coluna = 7;
            QCOMPARE(g->AsStr(1, linha), QStringLiteral("CAD1100"));
            guardado = QStringLiteral("select idExcluir from admAcesso where cdGrpUsua = '02' and cdTela = 'CAD1100'");
        } else {
            auto *f = fx.open<TfAdmGrpAcesso>();
            CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
            g = f->Grid;
            linha = 2; // the sales group, the user not in it
            coluna = 1;
            QCOMPARE(g->AsStr(2, linha), QStringLiteral("02"));
            guardado = QStringLiteral("select count(*) from admGrpAcesso where cdUsua = 'adm' and cdGrpUsua = '02'");
        }
        const QString antes = fx.value(guardado);
        // The cell must start unticked: marca() toggles, and only from off can the tick be seen to
        // appear and then be taken back.
        QVERIFY(!g->GetAsBln(coluna, linha));
        marca(g, coluna, linha);
        QVERIFY(g->GetAsBln(coluna, linha));
        fx.msg.clear();
        // One answer for one question. A second question would not go unseen, as the messages are
        // compared as a whole list.
        fx.msg.answers = {QorAnswer::No};
        CadastroFixture::key(Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QApplication::processEvents();
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        QVERIFY(!g->GetAsBln(coluna, linha));
        QCOMPARE(fx.value(guardado), antes);
        // nothing pending: leaving the grid, or the row again, asks nothing more
        g->setFocus();
        QApplication::processEvents();
        // The row was put back, so it must no longer count as modified: entering the grid again
        // and leaving it keeps the total at one message.
        CadastroFixture::key(Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(fx.msg.texts().size(), 1);
        QVERIFY(!g->GetAsBln(coluna, linha));
    }

    // "Marcar todos" switches the rows listed: never this screen's own, nor the rows hidden
    // from the operator (the support group, the screens out of the menu); one audit row per
    // row it changes, none for a row that had the right already.
    void markAllSwitchesTheListedRowsOnly()
    {
        CadastroFixture fx;
        grupos(fx);
        // The rows out of the list start as 'S', and a box ticked over them by mistake would leave
        // no trace. Set to 'N' first, they are three, '05' and '99' on CAD1100 and '01' on
        // TST0001, read back at the end as "NNN".
        fx.exec(QStringLiteral("update admAcesso set idAcessar = 'N' where cdGrpUsua in ('05', '99') or cdTela = 'TST0001'"));
        auto *f = fx.open<TfAdmAcesso>();
        aperta(f->QorBitBtn1, Qt::Key_Return);
        // The rows 'adm' sees, written as SQL: no screen out of the menu and no support group. The
        // queries below append their own condition, so the text has to end in a space.
        const QString vistas = QStringLiteral("from admAcesso a join sysTela t on (t.cdTela = a.cdTela) where "
                                              "t.IdMostrar = 'S' and a.cdGrpUsua not in ('05', '99') ");
        const QString semDireito =
            fx.value(QStringLiteral("select count(*) ") + vistas + QStringLiteral("and a.idAcessar <> 'S'"));
        QCOMPARE(semDireito, QStringLiteral("2")); // group 02 on ADM1200 and ADM1300
        aperta(f->cbAllAcess); // ticked: every row listed may enter
        QCOMPARE(fx.value(QStringLiteral("select count(*) ") + vistas + QStringLiteral("and a.idAcessar <> 'S'")),
                 QStringLiteral("0"));
        // Two rows changed, so two log rows; the listed rows that had the right already must add
        // none.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysLog where upper(nmTabela) = 'ADMACESSO'")),
                 semDireito);
        QVERIFY(f->cbAllAcess->isChecked());
        aperta(f->cbAllAcess); // unticked: none but this screen's own rows
        // ADM1700 is this screen. Its rows keep the entry right while the rest lose it, so the
        // operator can still open the screen and give rights back.
        QCOMPARE(fx.value(QStringLiteral("select list(distinct a.cdTela) ") + vistas
                          + QStringLiteral("and a.idAcessar = 'S'")),
                 QStringLiteral("ADM1700"));
        // the rows not listed keep what they had
        QCOMPARE(fx.value(QStringLiteral("select list(idAcessar, '') from admAcesso where cdGrpUsua in ('05', '99') "
                                         "or cdTela = 'TST0001'")),
                 QStringLiteral("NNN"));
        QVERIFY(fx.msg.texts().isEmpty());
    }

    // The list emptied (F5 keeps the group and empties the screen and the list): a box
    // switches nothing, says so and stays unticked.
    void markAllWithNothingListedChangesNothing()
    {
        CadastroFixture fx;
        grupos(fx);
        // A snapshot of the rights table as one text, sorted inside so that two readings of
        // unchanged data are equal. Compared again at the end, it shows that no row was touched.
        const QString direitos = QStringLiteral("select list(cdGrpUsua || cdTela || idAcessar || idSalvar || "
                                                "idExcluir, ' ') from (select * from admAcesso order by cdGrpUsua, "
                                                "cdTela)");
        const QString antes = fx.value(direitos);
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        CadastroFixture::fill(f->cdTela, QStringLiteral("CAD1100"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QCOMPARE(coluna(f->tbAdmAcesso, 1), QStringList{QStringLiteral("CAD1100")});
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(f->cdGrpUsua->Text(), QStringLiteral("02"));
        QCOMPARE(coluna(f->tbAdmAcesso, 1), QStringList());
        fx.msg.clear();
        // Each box is pressed on its own, which gives one message per box, three equal ones in
        // all.
        for (TQorCheckBox *c : {f->cbAllAcess, f->cbAllSave, f->cbAllDelete}) {
            aperta(c);
            QVERIFY(!c->isChecked());
        }
        const QString branca = QStringLiteral("Grade está em branco. Clique em Atualizar.");
        QCOMPARE(fx.msg.texts(), (QStringList{branca, branca, branca}));
        QCOMPARE(fx.value(direitos), antes);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysLog where upper(nmTabela) = 'ADMACESSO'")),
                 QStringLiteral("0"));
    }

    // After each refresh the "Marcar todos" boxes show the rows listed (ticked only when
    // every row has the right), so that one press does what its caption says.
    void markAllShowsTheListedRows()
    {
        CadastroFixture fx;
        grupos(fx);
        // Two screens with the saving right alone. Each is listed by itself below through the
        // screen filter, so the boxes mirror one row at a time.
        for (const char *t : {"CAD1500", "CAD1600"})
            fx.exec(QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) values "
                                   "('02', '%1', 'N', 'S', 'N')")
                        .arg(QLatin1String(t)));
        auto *f = fx.open<TfAdmAcesso>();
        auto direito = [&](const char *tela) {
            return fx.value(QStringLiteral("select idAcessar from admAcesso where cdGrpUsua = '02' and cdTela = '%1'")
                                .arg(QLatin1String(tela)));
        };
        // One letter per box, in the order enter, save, delete: "NSN" means that only the saving
        // box is ticked.
        auto marcas = [f] {
            return QString(f->cbAllAcess->isChecked() ? "S" : "N") + (f->cbAllSave->isChecked() ? "S" : "N")
                   + (f->cbAllDelete->isChecked() ? "S" : "N");
        };
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        CadastroFixture::fill(f->cdTela, QStringLiteral("CAD1500"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QCOMPARE(marcas(), QStringLiteral("NSN"));
        aperta(f->cbAllAcess);
        QCOMPARE(direito("CAD1500"), QStringLiteral("S"));
        QCOMPARE(marcas(), QStringLiteral("SSN"));

        // another screen listed: its row has not the right, and the box says so
        CadastroFixture::fill(f->cdTela, QStringLiteral("CAD1600"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QCOMPARE(f->tbAdmAcesso->AsStr(1, 1), QStringLiteral("CAD1600"));
        // The entry box was left ticked by CAD1500. If the refresh did not set it anew, the next
        // press would untick it and take the right away instead of giving it.
        QCOMPARE(marcas(), QStringLiteral("NSN"));
        aperta(f->cbAllAcess); // gives the right
        QCOMPARE(direito("CAD1600"), QStringLiteral("S"));
        // The press for CAD1600 must not reach CAD1500, which is no longer listed and keeps the
        // 'S' of the first press.
        QCOMPARE(direito("CAD1500"), QStringLiteral("S"));
        QCOMPARE(marcas(), QStringLiteral("SSN"));

        // a row's right taken in the grid and saved: not every row has it any more
        marca(f->tbAdmAcesso, 5, 1);
        // Column 5 is the entry right. The single row loses it on this save, and the box must
        // follow without the refresh button being pressed.
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(direito("CAD1600"), QStringLiteral("N"));
        QCOMPARE(marcas(), QStringLiteral("NSN"));

        // nothing listed: nothing ticked
        CadastroFixture::fill(f->cdTela, QStringLiteral("CAD1700"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        // Group '02' has no row for CAD1700. A grid with one blank row and a grid with no rows
        // both count as empty here.
        QCOMPARE(f->tbAdmAcesso->IsBlankRow(1) || f->tbAdmAcesso->RowCount() == 0, true);
        // By plain logic every row of an empty list has the right, yet the boxes must be unticked,
        // the saving one included, which was ticked until now.
        QCOMPARE(marcas(), QStringLiteral("NNN"));
    }

    void createMissingRowsOnce()
    {
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmAcesso>();
        // With neither group nor screen given there is nothing to create rows for, and the button
        // answers with a message.
        aperta(f->bCriarAcesso, Qt::Key_Return);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Campo requerido")});
        // Counts the screens out of the menu too, such as TST0001: the group ends with one row for
        // every screen stored.
        const QString telas = fx.value(QStringLiteral("select count(*) from sysTela"));
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        // The second pass finds no screen missing, so the count must stay the same and no
        // duplicate may appear.
        for (int vez = 0; vez < 2; ++vez) {
            aperta(f->bCriarAcesso, Qt::Key_Return);
            QCOMPARE(fx.value(QStringLiteral("select count(*) from admAcesso where cdGrpUsua = '02'")), telas);
        }
        // existing rows untouched, new ones deny everything
        QCOMPARE(fx.value(QStringLiteral("select idAcessar || idSalvar from admAcesso where cdGrpUsua = '02' and cdTela = 'CAD1100'")),
                 QStringLiteral("SS"));
        // Three rows were there before: with 20 screens, 17 would be new. ADM1200 and ADM1300 from
        // grupos() deny everything as well; it is the creator 'adm', not set by grupos(), that
        // keeps them out of this count.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admAcesso where cdGrpUsua = '02' and idAcessar = 'N' and "
                                         "idSalvar = 'N' and idExcluir = 'N' and cdUsuaInc = 'adm' and deParam is null")),
                 QString::number(telas.toInt() - 3));

        // by screen: every group that lacks it, the support group too
        CadastroFixture::fill(f->cdGrpUsua, QString());
        CadastroFixture::fill(f->cdTela, QStringLiteral("ADM1200"));
        // The group is emptied once more after the screen has been filled in, so that the screen
        // is the only key left for the creation.
        f->cdGrpUsua->SetTextWhole(QString());
        aperta(f->bCriarAcesso, Qt::Key_Return);
        // '01' and '02' had ADM1200 already; '05' and '99' get it now, although 'adm' does not see
        // those groups in the list. One row per group makes four.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admAcesso where cdTela = 'ADM1200'")),
                 fx.value(QStringLiteral("select count(*) from admGrpUsua")));
    }

    void rowDeletedMeanwhileIsCreatedAgain()
    {
        CadastroFixture fx;
        grupos(fx);
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QCOMPARE(f->tbAdmAcesso->AsStr(1, 3), QStringLiteral("CAD1100"));
        // Deleted behind the form's back: the grid still shows the row with the values it read
        // before.
        fx.exec(QStringLiteral("delete from admAcesso where cdGrpUsua = '02' and cdTela = 'CAD1100'"));
        marca(f->tbAdmAcesso, 7, 3);
        CadastroFixture::key(Qt::Key_F2);
        // The save inserts the whole grid row, not just the changed field: 'S', 'S' as read, 'S'
        // just ticked in column 7, then 'N', 'N', which gives "SSSNN".
        QCOMPARE(fx.value(QStringLiteral("select idAcessar || idSalvar || idExcluir || IdLimitar || IDBLOQ_SHIFTF2 from "
                                         "admAcesso where cdGrpUsua = '02' and cdTela = 'CAD1100'")),
                 QStringLiteral("SSSNN"));
    }

    void refusedRowSaveKeepsTheMark()
    {
        CadastroFixture fx;
        grupos(fx);
        // ADM1700 is this form's own screen, so its saving right governs the rows edited here,
        // whichever screen a row is about.
        fx.exec(QStringLiteral("update admAcesso set idSalvar = 'N' where cdTela = 'ADM1700'"));
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        marca(f->tbAdmAcesso, 7, 1);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), kSemGravar);
        // Grid and database stay apart after the refusal: the row is still pending on screen,
        // while the stored right is still 'N'.
        QVERIFY(f->tbAdmAcesso->IsModifiedRow(1));
        QCOMPARE(fx.value(QStringLiteral("select idExcluir from admAcesso where cdGrpUsua = '02' and cdTela = 'ADM1200'")),
                 QStringLiteral("N"));
    }

    void losingTheEntryRightStopsTheLauncher()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("01"));
        CadastroFixture::fill(f->CdGrpTela, QString());
        CadastroFixture::fill(f->cdTela, QStringLiteral("ADM1200"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        QCOMPARE(f->tbAdmAcesso->AsStr(1, 1), QStringLiteral("ADM1200"));
        // The right has to be there first, since marca() would otherwise grant it instead of
        // taking it away.
        QVERIFY(f->tbAdmAcesso->GetAsBln(5, 1));
        marca(f->tbAdmAcesso, 5, 1);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select idAcessar from admAcesso where cdGrpUsua = '01' and cdTela = 'ADM1200'")),
                 QStringLiteral("N"));
        // -1 is the launcher's refusal. The right just saved counts at once, with no new login in
        // between.
        QCOMPARE(fAbreTela(nullptr, QStringLiteral("ADM1200"), QStringLiteral("ADMUSUA")), -1);
    }

    void clearInStages()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdTela, QStringLiteral("ADM1200"));
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("01"));
        // With a group filled in, F5 drops the screen and keeps the group. The next two presses
        // run without a group.
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(f->cdTela->Text(), QString());
        QCOMPARE(f->cdGrpUsua->Text(), QStringLiteral("01"));
        CadastroFixture::fill(f->cdGrpUsua, QString());
        CadastroFixture::fill(f->cdTela, QStringLiteral("ADM1200"));
        // SetTextWhole() empties the group after the screen has been filled in, so that F5 meets a
        // screen code with no group beside it.
        f->cdGrpUsua->SetTextWhole(QString());
        CadastroFixture::fill(f->CdGrpTela, QStringLiteral("ADM"));
        f->CdGrpTela->SetTextWhole(QString());
        CadastroFixture::key(Qt::Key_F5);
        // With no group the same key leaves the screen's code alone, clears the name of the
        // emptied screen group and puts the focus on the group field.
        QCOMPARE(f->cdTela->Text(), QStringLiteral("ADM1200"));
        QCOMPARE(f->DeGrpTela->text(), QString());
        QCOMPARE(CadastroFixture::focused(), f->cdGrpUsua);
        f->cdTela->SetTextWhole(QString());
        // Now the screen's code is empty too, and its name must not outlive it.
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(f->deTela->text(), QString());
    }

    void fiveScreensRegistered()
    {
        // Called directly, without fixture or form. The loop passes each object's name as the
        // failure text, so the report says which registration is absent.
        pRegistraTelasAdministracao();
        for (const char *o : {"ADMUSUA", "ADMGRPUSUA", "ADMGRPACESSO", "ADMACESSO", "ADMACESSOESP"})
            QVERIFY2(fTelaRegistrada(QLatin1String(o)), o);
    }
};
QOR_DB_TEST(TestAdmAcesso)

class TestAdmAcessoModelo : public QObject
{
    Q_OBJECT
private slots:
    void storedScriptIsTheGroupsRights()
    {
        CadastroFixture fx;
        grupos(fx);
        // The type with IDSYSATUAL = 'S' is the one the form shows on opening, so the row has to
        // exist before fx.open().
        fx.exec(QStringLiteral("insert into sysTpSistema (cdTpSistema, deTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')"));
        // The doubled apostrophe stores D'AGUA. With the unset deParam of the other two rows, the
        // script has to show both forms: a quoted text with its apostrophe doubled, and a bare
        // NULL.
        fx.exec(QStringLiteral("update admAcesso set deParam = 'D''AGUA', IdLimitar = 'S' where cdGrpUsua = '02' and cdTela = 'CAD1100'"));
        pDefineUsuario(QStringLiteral("zdk"));
        auto *f = fx.open<TfAdmAcesso>();
        QCOMPARE(f->CdTpSistema->Text(), QStringLiteral("01"));
        QCOMPARE(f->DeTpSistema->text(), QStringLiteral("PADRAO"));
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        // The first answer neither confirms nor refuses, so the same question comes again, and Yes
        // then runs the capture. That is why the question stands twice in the expected messages.
        fx.msg.answers = {QorAnswer::Ignore, QorAnswer::Yes};
        aperta(f->bTpSistema, Qt::Key_Return);
        const QString pergunta = QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?");
        const QString feito = QStringLiteral("Alterações Realizadas com Sucesso.");
        QCOMPARE(fx.msg.texts(), (QStringList{pergunta, pergunta, feito}));
        // in reading order, each with its letter, "Sim" first (the default)
        QStringList legendas;
        for (const QorMessageButton &b : fx.msg.requests.first().buttons)
            legendas << b.caption;
        QCOMPARE(legendas, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("&Atenção")}));
        const QString cabeca = QStringLiteral("INSERT INTO ADMACESSO (CDGRPUSUA, CDTELA, IDACESSAR, IDSALVAR, IDEXCLUIR, "
                                              "IDLIMITAR, IDBLOQ_SHIFTF2, DEPARAM, CDUSUAINC) VALUES (");
        // One INSERT per right of the group, in screen order, each ended by CR LF, with one more
        // CR LF after the last. The closing value is the user who runs the capture.
        const QString esperado = cabeca + QStringLiteral("'02','ADM1200','N','N','N','N','N',NULL,'zdk')\r\n") + cabeca
                                 + QStringLiteral("'02','ADM1300','N','N','N','N','N',NULL,'zdk')\r\n") + cabeca
                                 + QStringLiteral("'02','CAD1100','S','S','N','S','N','D''AGUA','zdk')\r\n\r\n");
        const QString sql = QStringLiteral("select DeAdmAcessoGrp from SysTpSistemaIt where cdTpSistema = '01' and cdGrpUsua = '02'");
        QCOMPARE(qortest::scalar(fx.db(), sql), esperado);
        QCOMPARE(fx.value(QStringLiteral("select cdUsuaInc from SysTpSistemaIt")), QStringLiteral("zdk"));

        // again: asked before overwriting
        fx.msg.clear();
        // Changes one right so that the new script can be told from the old one: the ADM1200 line
        // goes from 'N','N','N' to 'N','N','S'.
        fx.exec(QStringLiteral("update admAcesso set idExcluir = 'S' where cdGrpUsua = '02' and cdTela = 'ADM1200'"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        aperta(f->bTpSistema, Qt::Key_Return);
        QCOMPARE(fx.msg.texts(), (QStringList{pergunta,
                                              QStringLiteral("Já existe uma configuração feita para este Grupo de "
                                                             "Usuários.\nDeseja Sobrescreve-lo?"),
                                              feito}));
        QVERIFY(qortest::scalar(fx.db(), sql).startsWith(cabeca + QStringLiteral("'02','ADM1200','N','N','S'")));
        // The stored row is replaced and not joined by a second one; the user of this later
        // capture goes to cdUsuaAlt.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from SysTpSistemaIt")), QStringLiteral("1"));
        QCOMPARE(fx.value(QStringLiteral("select cdUsuaAlt from SysTpSistemaIt")), QStringLiteral("zdk"));
    }

    // By keys on the real boxes: the button pressed by Enter, its question answered by Enter
    // ("Sim"), and the capture ends with its box, closed by Enter; nothing asks again.
    void captureEndsWithItsMessage()
    {
        CadastroFixture fx;
        grupos(fx);
        fx.exec(QStringLiteral("insert into sysTpSistema (cdTpSistema, deTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')"));
        pDefineUsuario(QStringLiteral("zdk"));
        auto *f = fx.open<TfAdmAcesso>();
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        // Real boxes are used while this object lives, so fx.msg plays no part below. It is
        // declared after fx and is therefore destroyed before it.
        qordialogs::ScopedPresenter caixas{QorMessagePresenter{}}; // the real boxes
        QStringList vistas;
        // Turns null once the box is destroyed, so a later box is not taken for the one already
        // answered, even if it gets the same address.
        QPointer<QMessageBox> ultima;
        // A modal box runs its own event loop inside the key press, and the test cannot go on
        // until the box closes. The timer keeps firing in that loop and gives the answers.
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            // Acts on a box only when it is new, visible and has a widget in focus, as the key is
            // sent to that widget; otherwise the next tick tries again.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == ultima || !box->isVisible() || !box->focusWidget())
                return;
            ultima = box;
            vistas << box->text();
            // a question that comes back would hang the test: its third showing says "Não"
            if (vistas.size() > 2)
                QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier);
            else
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        responde.start();
        aperta(f->bTpSistema, Qt::Key_Return);
        responde.stop();
        QCOMPARE(vistas, (QStringList{QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?"),
                                      QStringLiteral("Alterações Realizadas com Sucesso.")}));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from SysTpSistemaIt where cdTpSistema = '01' and cdGrpUsua = "
                                         "'02'")),
                 QStringLiteral("1"));
    }

    void refusedToAnyoneButTheSupportUser()
    {
        CadastroFixture fx;
        grupos(fx);
        fx.exec(QStringLiteral("insert into sysTpSistema (cdTpSistema, deTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')"));
        // Opened as 'adm'. The system type exists and a group is filled in and listed, so the
        // refusal comes from the user and not from missing data.
        auto *f = fx.open<TfAdmAcesso>();
        QVERIFY(f->bTpSistema->isHidden());
        CadastroFixture::fill(f->cdGrpUsua, QStringLiteral("02"));
        aperta(f->QorBitBtn1, Qt::Key_Return);
        // A hidden button cannot be reached by aperta(), so the action is called directly: the
        // refusal has to come from the action itself and not from the button's visibility.
        f->bTpSistemaClick(); // the hidden button's action, reached anyway
        QCOMPARE(fx.msg.texts().last(), kSemGravar);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from SysTpSistemaIt")), QStringLiteral("0"));
    }

    void emptyValuesOnlyBecomeNull()
    {
        const QString s = TfAdmAcesso::fScriptAcessos(
            {QStringList{"02", "CAD1100", "S", "N", "N", "N", "N", "''"}}, QStringLiteral("zdk"));
        // The parameter is two apostrophes, which is a text and not an empty value. Each is
        // doubled, making four, and the enclosing pair brings it to six.
        QVERIFY(s.contains(QStringLiteral("'N','N','''''','zdk')")));
    }
};
QOR_DB_TEST(TestAdmAcessoModelo)

#include "tst_admacesso.moc"
