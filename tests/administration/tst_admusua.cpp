/*
 * Drives the user screen TfAdmUsua, its branch grid and the login dialog with simulated keys, then
 * checks the result in three places: the database rows, the form's fields and state, and the
 * messages gathered in fx.msg. Each test builds a CadastroFixture, adds the rows it needs through
 * SQL, and only then opens the form or dialog. Leaving the code field decides between a new user
 * (stInc) and an existing one (stAlt), F2 saves, and Shift+F2 deletes. Message checks often
 * compare the whole list, so fx.msg has to be cleared wherever earlier messages would get in the
 * way.
 */
#include "../registries/CadastroTestSupport.h"

#include "UAdmUsua.h"
#include "UQorSenha.h"
#include "USysLogin.h"
#include "UQorUtils.h"

#include <QTimer>

using qortest::CadastroFixture;

namespace {

// A user stored as the screen stores one, with a password of our own.
void criaUsuario(CadastroFixture &fx, const QString &codigo, const QString &nome, const QString &senha)
{
    // The password goes in as a hash because the tests check it with fConfereSenha and through the
    // login dialog. Both flags start as 'N', which nameChangeKeepsThePassword relies on when one
    // press of Space has to turn IdLimitar into 'S'.
    qortest::exec(fx.db(), QStringLiteral("insert into admUsua (cdUsua, nmUsua, cdSenha, IdMostraTodosCaixas, IdLimitar) "
                                          "values (?, ?, ?, 'N', 'N')"),
                  {codigo, nome, qorsenha::fHashSenha(senha)});
}

// Enters the branch grid on a blank row after the filled ones, in the branch-code column.
void novaLinha(TQorGrid *g)
{
    // Events are processed before the grid is read, so whatever the focus change sets off has
    // already happened when IsBlankRow looks at the current row.
    g->setFocus();
    QApplication::processEvents();
    // If the grid is already on a blank row, pressing Down is skipped. Otherwise the cursor goes
    // to the last filled row first, since Down begins a new row only from there: with one branch
    // stored, it moves from row 1 to a blank row 2.
    if (!g->IsBlankRow(g->CurrentRow())) {
        g->MoveTo(1, g->RowCount());
        CadastroFixture::key(Qt::Key_Down);
    }
    // Grid columns count from 1: 1 is the sequence number, 2 the default tick, 3 the branch code
    // and 4 the branch name.
    g->MoveTo(3, g->CurrentRow());
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to get its rows. Codes such as 'fil' and names such as t_recusa recur between tests, so each
// test counts on its fixture starting without the others' rows and triggers.
class TestAdmUsua : public QObject
{
    Q_OBJECT
private slots:
    void codeIsLowerCaseAndThreeCharacters_data()
    {
        // An empty "gravado" marks a code that must be refused; the test branches on it.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("upper case") << QStringLiteral("ABC") << QStringLiteral("abc");
        QTest::newRow("two") << QStringLiteral("AB") << QString();
        QTest::newRow("one") << QStringLiteral("x") << QString();
    }
    void codeIsLowerCaseAndThreeCharacters()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, digitado);
        // The field shows lower case even for a code that is refused: "AB" becomes "ab" before the
        // length is judged.
        QCOMPARE(f->CdUsua->Text(), digitado.toLower());
        if (gravado.isEmpty()) {
            // refused as the field is left, saying why, the code given back to be typed again
            QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Usuário inválido: o código de um usuário tem três "
                                                                "caracteres.")});
            QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->CdUsua));
            // The whole code has to be selected, because the "abc" typed further down must replace
            // it rather than be added to it.
            QCOMPARE(f->CdUsua->selectedText(), digitado.toLower());
            QVERIFY(fx.state() != stInc && fx.state() != stAlt);
            // F2 there asks nothing and saves nothing
            fx.msg.clear();
            CadastroFixture::key(Qt::Key_F2);
            // Only the save question is ruled out here, so F2 may still repeat the refusal.
            QVERIFY(!fx.msg.texts().contains(QStringLiteral("Confirma inclusão/alteração do registro?")));
            QCOMPARE(fx.value(QStringLiteral("select count(*) from admUsua where cdUsua = ")
                              + fAspas(digitado.toLower())),
                     QStringLiteral("0"));
            // typed whole, the code is taken
            fx.msg.clear();
            CadastroFixture::type(QStringLiteral("abc"));
            CadastroFixture::key(Qt::Key_Tab);
            QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
            QCOMPARE(fx.state(), stInc);
            return;
        }
        QCOMPARE(fx.state(), stInc);
        // The name is the key for the query below, so the stored code can be read back without
        // assuming its case.
        CadastroFixture::fill(f->NmUsua, QStringLiteral("FULANO"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select cdUsua from admUsua where nmUsua = 'FULANO'")), gravado);
        QCOMPARE(fx.state(), stAlt); // stays on the user for its branches
    }

    void newUserLogsInWithItsCodeAndChoosesAPassword()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("NOV"));
        CadastroFixture::fill(f->NmUsua, QStringLiteral("NOVATO"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // No password was typed on the screen, yet the stored hash must match "nov": a new user's
        // first password is its own code in lower case, although "NOV" was typed.
        const QString hash = fx.value(QStringLiteral("select cdSenha from admUsua where cdUsua = 'nov'"));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("nov"), hash));
        // the audit row keeps no hash
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysLog where deLog containing 'nov' and idLog = 'I'")),
                 QStringLiteral("1"));
        // Searching for the last 20 characters of the hash finds it wherever it might sit inside
        // the log text.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysLog where deLog containing '") + hash.right(20)
                          + QStringLiteral("'")),
                 QStringLiteral("0"));
        // The form goes and the login is cleared, so the user read from fUsuarioAtual() at the end
        // can only come from the dialog below.
        delete f;
        qortest::clearLogin();
        fx.msg.clear();

        TfSysLogin login;
        login.show();
        QStringList vistos;
        // The click on login.bOK does not return while the modal password dialog is open, so the
        // steps inside it have to be queued beforehand. The timer fires in that dialog's own event
        // loop; fired any earlier, the cast would give null and QVERIFY would fail.
        QTimer::singleShot(0, &login, [&] {
            auto *troca = qobject_cast<TfSysSenhaInicial *>(QApplication::activeModalWidget());
            QVERIFY(troca);
            // the code again is refused, then a password of his own is taken
            qortest::typeText(troca->cdSenhaNew, QStringLiteral("nov"));
            qortest::typeText(troca->cdSenhaConf, QStringLiteral("nov"));
            troca->bOK->click();
            // Messages are copied between the two attempts, so "vistos" holds just what the
            // refused password caused.
            vistos << fx.msg.texts();
            // Both fields are emptied so that the second attempt holds "Pr1meira" alone, not added
            // to the refused text.
            troca->cdSenhaNew->clear();
            troca->cdSenhaConf->clear();
            qortest::typeText(troca->cdSenhaNew, QStringLiteral("Pr1meira"));
            qortest::typeText(troca->cdSenhaConf, QStringLiteral("Pr1meira"));
            troca->bOK->click();
        });
        // The code is typed in upper case on purpose: login must still find the user stored as
        // 'nov'.
        qortest::typeText(login.CdUsua, QStringLiteral("NOV"));
        qortest::typeText(login.CdSenha, QStringLiteral("nov"));
        login.bOK->click();
        QCOMPARE(vistos, QStringList{QStringLiteral("A nova senha não pode ser igual ao código do usuário")});
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(fUsuarioAtual(), QStringLiteral("nov"));
        const QString nova = fx.value(QStringLiteral("select cdSenha from admUsua where cdUsua = 'nov'"));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("Pr1meira"), nova));
        // The new password must replace the first one, so the code no longer opens the account.
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("nov"), nova));
    }

    void cancelledFirstPasswordKeepsTheUserOut()
    {
        CadastroFixture fx;
        // The password equals the code, and that is what brings up the first-password dialog at
        // login, as it did for a user made on the screen.
        criaUsuario(fx, QStringLiteral("cod"), QStringLiteral("CODIGO"), QStringLiteral("cod"));
        qortest::clearLogin();
        TfSysLogin login;
        login.show();
        QTimer::singleShot(0, &login, [] {
            if (auto *troca = qobject_cast<TfSysSenhaInicial *>(QApplication::activeModalWidget()))
                troca->bCancelar->click();
        });
        qortest::typeText(login.CdUsua, QStringLiteral("cod"));
        qortest::typeText(login.CdSenha, QStringLiteral("cod"));
        login.bOK->click();
        // Zero is QDialog::Rejected, but also the result of a dialog that has not finished. Either
        // way the login was not accepted, and the empty current user confirms it.
        QCOMPARE(login.result(), 0);
        QCOMPARE(fUsuarioAtual(), QString());
    }

    void nameChangeKeepsThePassword()
    {
        CadastroFixture fx;
        criaUsuario(fx, QStringLiteral("old"), QStringLiteral("ANTIGO"), QStringLiteral("Segredo9"));
        // The stored text itself is kept for comparison, so even the same password hashed again to
        // a different string would fail the test.
        const QString antes = fx.value(QStringLiteral("select cdSenha from admUsua where cdUsua = 'old'"));
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("old"));
        // The code exists, so leaving the field loads the user for change instead of beginning a
        // new one.
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmUsua->text(), QStringLiteral("ANTIGO"));
        CadastroFixture::fill(f->NmUsua, QStringLiteral("RENOMEADO"));
        // Space toggles the check box from the stored 'N' to 'S'. The query joins name and flag,
        // so "RENOMEADO" followed by "S" gives "RENOMEADOS".
        f->idLimitar->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select nmUsua || idLimitar from admUsua where cdUsua = 'old'")),
                 QStringLiteral("RENOMEADOS"));
        QCOMPARE(fx.value(QStringLiteral("select cdSenha from admUsua where cdUsua = 'old'")), antes);
    }

    void deleteRemovesTheFourTablesTogether_data()
    {
        QTest::addColumn<bool>("recusa");
        QTest::newRow("deleted") << false;
        QTest::newRow("refused by the database") << true;
    }
    void deleteRemovesTheFourTablesTogether()
    {
        QFETCH(bool, recusa);
        CadastroFixture fx;
        // One row goes into each of the four tables, so a single expected count, 1 or 0, serves
        // for all of them.
        criaUsuario(fx, QStringLiteral("del"), QStringLiteral("APAGAR"), QStringLiteral("x1"));
        fx.exec(QStringLiteral("insert into admAcessoEsp (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('del', '01', 'GRADE FILIAL', 'S')"));
        fx.exec(QStringLiteral("insert into admGrpAcesso (cdUsua, cdGrpUsua) values ('del', '01')"));
        fx.exec(QStringLiteral("insert into admUsuaFil (cdUsua, nuSeq, cdFil, idPadrao) values ('del', '01', '01', 'S')"));
        // The trigger makes the delete on admUsua fail. The rows of the other three tables must
        // then survive too, which holds only if the four deletes succeed or fail as one.
        if (recusa) {
            fx.exec(QStringLiteral("create exception e_recusa 'recusado'"));
            fx.exec(QStringLiteral("create trigger t_recusa for admUsua before delete as begin exception e_recusa; end"));
        }
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("del"));
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        // Only the first two messages are compared, because a refused delete may add an error
        // message after the questions.
        QCOMPARE(fx.msg.texts().mid(0, 2),
                 (QStringList{QStringLiteral("Confirma exclusão do usuário e todas as suas permissões?"),
                              QStringLiteral("Deseja excluir o usuário e TODOS os seus acessos?")}));
        const QString esperado = recusa ? QStringLiteral("1") : QStringLiteral("0");
        for (const char *t : {"admAcessoEsp", "admGrpAcesso", "admUsuaFil", "admUsua"})
            QCOMPARE(fx.value(QStringLiteral("select count(*) from %1 where cdUsua = 'del'").arg(QLatin1String(t))),
                     esperado);
        // A finished delete empties the screen; a refused one leaves the user on it.
        QCOMPARE(f->CdUsua->Text(), recusa ? QStringLiteral("del") : QString());
    }

    void branchesNumberedAndOneDefault()
    {
        CadastroFixture fx;
        // A second branch is needed so that the default can move from one row to another.
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('02', 'FILIAL DOIS', '01', '02')"));
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("fil"));
        CadastroFixture::fill(f->NmUsua, QStringLiteral("COM FILIAIS"));
        TQorGrid *g = f->gdAdmUsuaFil;
        // the first row stores the new user first, without a question
        novaLinha(g);
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_Return);
        g->MoveTo(2, g->CurrentRow());
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        QCOMPARE(fx.value(QStringLiteral("select nmUsua from admUsua where cdUsua = 'fil'")), QStringLiteral("COM FILIAIS"));
        // Sequence, branch and default are joined into one string: "01" + "01" + "S". The typed
        // "1" was padded to "01".
        QCOMPARE(fx.value(QStringLiteral("select nuSeq || cdFil || idPadrao from admUsuaFil where cdUsua = 'fil'")),
                 QStringLiteral("0101S"));
        QCOMPARE(g->AsStr(4, 1), QStringLiteral("MATRIZ"));

        // a second row ticked as the default clears the first one, and comes first
        novaLinha(g);
        CadastroFixture::type(QStringLiteral("2"));
        CadastroFixture::key(Qt::Key_Return);
        g->MoveTo(2, g->CurrentRow());
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        // The inner query sorts before list() joins the rows. "0101N 0202S" shows that the first
        // row lost its default while both kept their sequence numbers.
        QCOMPARE(fx.value(QStringLiteral("select list(nuSeq || cdFil || idPadrao, ' ') from (select * from admUsuaFil "
                                         "where cdUsua = 'fil' order by nuSeq)")),
                 QStringLiteral("0101N 0202S"));
        // Only the display order changes: grid row 1 now shows sequence 02, the default, and the
        // row with sequence 01 drops to second.
        QCOMPARE(g->AsStr(1, 1), QStringLiteral("02"));
        QVERIFY(g->GetAsBln(2, 1));
        QVERIFY(!g->GetAsBln(2, 2));
    }

    // As the first steps do it: the branch code typed, Tab off the row's last cell stores the
    // row; the row entered again, "Padrão" ticked and F2 change it: one row, stored once.
    void rowSavedThenChangedIsUpdated()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("fil"));
        CadastroFixture::fill(f->NmUsua, QStringLiteral("COM FILIAL"));
        TQorGrid *g = f->gdAdmUsuaFil;
        novaLinha(g);
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Salvar registro selecionado na tabela?")});
        // The tick was never touched, so the default is stored as 'N'.
        QCOMPARE(fx.value(QStringLiteral("select nuSeq || cdFil || idPadrao from admUsuaFil where cdUsua = 'fil'")),
                 QStringLiteral("0101N"));
        // the next row begins blank below the one stored
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(g->CurrentRow(), 2);
        // Situacao tells how the row will be saved: gsInc inserts and gsAlt updates. Going up to
        // the stored row must switch it, or F2 would insert the branch again.
        QCOMPARE(g->Situacao, gsInc);
        CadastroFixture::key(Qt::Key_Up);
        QCOMPARE(g->CurrentRow(), 1);
        QCOMPARE(g->Situacao, gsAlt);
        QCOMPARE(g->CurrentCol(), 2); // "Padrão"
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select list(nuSeq || cdFil || idPadrao, ' ') from admUsuaFil where cdUsua = "
                                         "'fil'")),
                 QStringLiteral("0101S"));
        // The log must show one insert followed by updates. A second 'I' would mean the changed
        // row had been stored as new.
        QCOMPARE(fx.value(QStringLiteral("select list(idLog, '') from (select idLog from sysLog where upper(nmTabela) = "
                                         "'ADMUSUAFIL' order by dtLog, idLog desc)")),
                 QStringLiteral("IUU"));
        // The blank row begun by Tab is gone after the save, leaving the single stored row.
        QCOMPARE(g->RowCount(), 1);
        QVERIFY(g->GetAsBln(2, 1));
    }

    // A branch the user has already is refused in words, when its cell is left and on F2;
    // nothing is stored.
    void branchTwiceIsRefused_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QStringList>("mensagens");
        const QString recusa = QStringLiteral("Esta filial já está lançada para este usuário");
        // Tab is refused as the cell is left, before any question. F2 asks first and refuses
        // after, so the order of the list matters.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringList{recusa};
        QTest::newRow("F2") << int(Qt::Key_F2)
                            << QStringList{QStringLiteral("Salvar registro selecionado na tabela?"), recusa};
    }
    void branchTwiceIsRefused()
    {
        QFETCH(int, tecla);
        QFETCH(QStringList, mensagens);
        CadastroFixture fx;
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("adm"));
        TQorGrid *g = f->gdAdmUsuaFil;
        // The test rests on 'adm' already having branch 01, as its only row; typing "1" then
        // repeats it.
        QCOMPARE(g->AsStr(3, 1), QStringLiteral("01"));
        novaLinha(g);
        fx.msg.clear();
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key(tecla));
        QCOMPARE(fx.msg.texts(), mensagens);
        // The cursor must stay on the refused row 2 so the code can be corrected there.
        QCOMPARE(g->CurrentRow(), 2);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admUsuaFil where cdUsua = 'adm'")), QStringLiteral("1"));
    }

    void unknownBranchIsRefused()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("adm"));
        novaLinha(f->gdAdmUsuaFil);
        CadastroFixture::type(QStringLiteral("77"));
        CadastroFixture::key(Qt::Key_Return);
        CadastroFixture::key(Qt::Key_F2);
        // Return and F2 can each raise a message, so the test looks for the refusal among them
        // instead of comparing the whole list.
        QVERIFY(fx.msg.texts().contains(QStringLiteral("Filial não cadastrada")));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admUsuaFil where cdUsua = 'adm'")), QStringLiteral("1"));
    }

    void failedInsertStaysNew()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("create exception e_recusa 'recusado'"));
        fx.exec(QStringLiteral("create trigger t_recusa for admUsua before insert as begin exception e_recusa; end"));
        auto *f = fx.open<TfAdmUsua>();
        CadastroFixture::fill(f->CdUsua, QStringLiteral("bad"));
        CadastroFixture::fill(f->NmUsua, QStringLiteral("RECUSADO"));
        CadastroFixture::key(Qt::Key_F2);
        // The save question comes first, so the error is the last message. Only its fixed
        // beginning is compared, as the rest depends on the database.
        QVERIFY(fx.msg.texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        // The state has to remain stInc after the failure. With stAlt, the second F2 would try to
        // update a row that was never stored.
        QCOMPARE(fx.state(), stInc);
        fx.exec(QStringLiteral("drop trigger t_recusa"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select nmUsua from admUsua where cdUsua = 'bad'")), QStringLiteral("RECUSADO"));
    }

    // Any code of three characters saves, the support user's too: typed in the first field, Tab,
    // a name, F2, the question answered Yes.
    void supportUserIsMadeLikeAnyOther_data()
    {
        QTest::addColumn<QString>("quem");
        QTest::newRow("administrator") << QStringLiteral("adm");
        QTest::newRow("support") << QStringLiteral("zdk");
    }
    void supportUserIsMadeLikeAnyOther()
    {
        QFETCH(QString, quem);
        CadastroFixture fx;
        // the support user logs in with the rights of group 01 before his own row exists
        if (quem == QLatin1String("zdk"))
            fx.exec(QStringLiteral("insert into admGrpAcesso (cdUsua, cdGrpUsua) values ('zdk', '01')"));
        // The current user is set before the form is opened, so the screen starts under that
        // user's rights.
        pDefineUsuario(quem);
        auto *f = fx.open<TfAdmUsua>();
        f->CdUsua->setFocus();
        // Focus may arrive only after events are processed, so the check is retried. Keys go to
        // the focused widget, and typing too early would miss the field.
        QTRY_VERIFY(f->CdUsua->hasFocus());
        CadastroFixture::type(QStringLiteral("zdk"));
        CadastroFixture::key(Qt::Key_Tab);
        QTRY_VERIFY(f->NmUsua->hasFocus());
        CadastroFixture::type(QStringLiteral("suporte"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // The name was typed in lower case and is stored in upper case.
        QCOMPARE(fx.value(QStringLiteral("select nmUsua from admUsua where cdUsua = 'zdk'")), QStringLiteral("SUPORTE"));
        QCOMPARE(fx.state(), stAlt);
    }

    void navigationReachesEveryUser()
    {
        CadastroFixture fx;
        criaUsuario(fx, QStringLiteral("zdk"), QStringLiteral("SUPORTE"), QStringLiteral("x"));
        auto *f = fx.open<TfAdmUsua>();
        // With 'adm' and 'zdk' stored, Ctrl+F8 goes to the last code, 'zdk', and F7 then steps
        // back to 'adm'.
        CadastroFixture::key(Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(f->CdUsua->Text(), QStringLiteral("zdk"));
        QCOMPARE(f->NmUsua->text(), QStringLiteral("SUPORTE"));
        CadastroFixture::key(Qt::Key_F7);
        QCOMPARE(f->CdUsua->Text(), QStringLiteral("adm"));
    }
};
// The class has Q_OBJECT inside a .cpp, so the moc file included below must stay and must carry
// this source file's name.
QOR_DB_TEST(TestAdmUsua)

#include "tst_admusua.moc"
