/*
 * Drives the password dialogs and the lock-date dialog as a user would, then reads the caught
 * messages and the stored rows. The password tests type through digita(), which ends with Enter. A
 * change is proved by what later uses the password: fConfereLogin() for the user's own,
 * fSenhaLiberacao() for the supervisor's. A refusal is proved by the old value still being stored
 * or still working.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "UAdmBloqueio.h"
#include "UAdmTrocaSenha.h"
#include "UAdmTrocaSenhaSys.h"
#include "UQorLogin.h"
#include "UQorRestricao.h"
#include "UQorSenha.h"
#include "USysLogin.h"
#include "USysSenha.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Types the three passwords as the user does and confirms with Enter.
void digita(QWidget *dlg, QLineEdit *atual, QLineEdit *nova, QLineEdit *conf, const QString &a, const QString &n,
            const QString &c)
{
    atual->setFocus();
    qortest::typeText(atual, a);
    QTest::keyClick(atual, Qt::Key_Tab);
    qortest::typeText(nova, n);
    QTest::keyClick(nova, Qt::Key_Tab);
    qortest::typeText(conf, c);
    // Enter goes to the widget that has the focus after the typing, as a real key press would, and
    // not to a button chosen here.
    QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so a password
// changed in one case does not reach the next.
class TestAdmSenhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Valid only between init() and cleanup(), while m_db holds the database.
    fb::Attachment &db() { return m_db->db(); }

    // Trims the value, so blank padding in a column neither upsets a comparison nor makes an empty
    // password look set.
    QString guardada(const QString &sql) { return qortest::scalar(db(), sql).trimmed(); }

private slots:
    void init()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario(QStringLiteral("adm"));
    }
    void cleanup()
    {
        // The login is cleared while the database still exists.
        qortest::clearLogin();
        m_db.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // Each row expects a single message and the field to which the focus returns. Where two
        // entries are wrong the earlier check speaks: with new password and confirmation both
        // blank, the message is about the new one.
        QTest::newRow("current blank") << "" << "Nova1" << "Nova1" << "É preciso digitar sua senha atual" << "cdSenhaAt";
        QTest::newRow("current only blanks") << "   " << "Nova1" << "Nova1" << "É preciso digitar sua senha atual" << "cdSenhaAt";
        QTest::newRow("new blank") << "test" << "" << "" << "É preciso uma nova senha" << "cdSenhaNew";
        QTest::newRow("confirmation blank") << "test" << "Nova1" << ""
                                            << "É preciso redigitar a nova senha para não haver erros" << "cdSenhaConf";
        // The comparison respects case, and the focus goes back to the new password, not to the
        // confirmation.
        QTest::newRow("mismatch") << "test" << "Nova1" << "nova1" << "A nova senha deve ser igual a senha de confirmação"
                                  << "cdSenhaNew";
        QTest::newRow("current wrong case") << "Test" << "Nova1" << "Nova1" << "A senha atual é inválida" << "cdSenhaAt";
        QTest::newRow("quote") << "test" << "No'va" << "No'va" << "A nova senha não pode conter aspas simples ou duplas"
                               << "cdSenhaNew";
        QTest::newRow("double quote") << "test" << "No\"va" << "No\"va"
                                      << "A nova senha não pode conter aspas simples ou duplas" << "cdSenhaNew";
    }
    void checks()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, conf);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        const QString antes = guardada("select cdSenha from admusua where cdusua = 'adm'");
        qortest::MessageCatcher msgs;
        TfAdmTrocaSenha f;
        qortest::showActive(&f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Troca de senha do usuário"));
        QCOMPARE(f.nmUsua->text(), QStringLiteral("adm - ADMINISTRADOR"));
        digita(&f, f.cdSenhaAt, f.cdSenhaNew, f.cdSenhaConf, atual, nova, conf);
        QCOMPARE(msgs.texts(), QStringList{mensagem});
        QCOMPARE(f.focusWidget()->objectName(), foco);
        QVERIFY(f.isVisible());
        // Rejected is also the result of a dialog that has not finished, so together with
        // isVisible() this shows that Enter did not close it.
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(f.cdSenhaAt->text(), atual.trimmed()); // the edits hold the trimmed texts
        QCOMPARE(guardada("select cdSenha from admusua where cdusua = 'adm'"), antes);
    }

    // Blanks around are dropped; the new password works at the real login, the old one not.
    void changedPasswordLogsIn()
    {
        qortest::MessageCatcher msgs;
        TfAdmTrocaSenha f;
        qortest::showActive(&f);
        // " Nova Senha1 " and "Nova Senha1" agree because the ends are trimmed, while the blank
        // inside is part of the password, as the login below confirms.
        digita(&f, f.cdSenhaAt, f.cdSenhaNew, f.cdSenhaConf, "  test ", " Nova Senha1 ", "Nova Senha1");
        QCOMPARE(msgs.texts(), QStringList{"Senha alterada com sucesso"});
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const QString hash = guardada("select cdSenha from admusua where cdusua = 'adm'");
        QVERIFY(qorsenha::fEhHashSenha(hash));
        QVERIFY(!hash.contains("Nova"));
        QCOMPARE(fConfereLogin("adm", "Nova Senha1").falha, QorLogin::Nenhuma);
        QCOMPARE(fConfereLogin("adm", "test").falha, QorLogin::Invalido);
        QCOMPARE(fConfereLogin("adm", "nova senha1").falha, QorLogin::Invalido);
        // the audit row carries the statement with the value masked
        const QString log = qortest::scalar(db(), "select first 1 cast(substring(deLog from 1 for 2000) as varchar(2000)) from syslog where nmTabela = 'ADMUSUA' order by dtLog desc");
        QVERIFY(log.contains("ADMUSUA", Qt::CaseInsensitive));
        // The stored hash must not show up in the newest log entry for the table; up to 2000
        // characters of it are read.
        QVERIFY(!log.contains(hash));
        QCOMPARE(qortest::scalar(db(), "select first 1 cdTela from syslog where nmTabela = 'ADMUSUA'"), QString("ADMTROCASENHA"));
    }

    void withoutSaveRight()
    {
        // The right is looked up under ADM1600, and the update takes it from everyone with a row
        // for that screen. The refusal then gives two messages, first the missing right and then
        // the failed change.
        qortest::exec(db(), "update ADMACESSO set idSalvar = 'N' where cdTela = 'ADM1600'");
        qortest::MessageCatcher msgs;
        TfAdmTrocaSenha f;
        qortest::showActive(&f);
        digita(&f, f.cdSenhaAt, f.cdSenhaNew, f.cdSenhaConf, "test", "Nova1", "Nova1");
        QCOMPARE(msgs.texts(), (QStringList{"Usuário sem permissões para inclusão/alteração", "Não foi possível trocar a senha"}));
        QVERIFY(f.isVisible());
        QCOMPARE(fConfereLogin("adm", "test").falha, QorLogin::Nenhuma);
    }

    void supervisorTabs()
    {
        qortest::MessageCatcher msgs;
        TfAdmTrocaSenhaSys f;
        qortest::showActive(&f);
        QCOMPARE(f.PC->count(), 7);
        QCOMPARE(f.PC->currentWidget(), f.tsGeral);
        const QStringList abas{" Senha geral ", " Senha financeiro ", " Senha vendas", "Senha compras", "Senha transferências",
                               "Senha Desconto", "Senha Periodo"};
        const QStringList botoes{"Trocar (geral)", "Trocar (financeiro)", "Trocar (vendas)", "Trocar (compras)",
                                 "Trocar (transferencia)", "Trocar (desconto)", "Trocar (Período de Bloqueio)"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(f.PC->tabText(i), abas[i]);
            qortest::typeText(f.cdSenhaAt, "abc");
            // Moves to a neighbouring tab, wrapping from the last (6) to the first, so that the
            // tab really changes before coming back to i.
            f.PC->setCurrentIndex(i == 6 ? 0 : i + 1);
            QVERIFY(f.cdSenhaAt->text().isEmpty()); // a change of tab empties the edits
            f.PC->setCurrentIndex(i);
            QCOMPARE(f.bTrocar->text(), botoes[i]);
            // The same edit is visible on every tab: one set of fields serves all seven passwords.
            QVERIFY(f.cdSenhaAt->isVisible());
        }
        // purchases has no stored password: it cannot be set here
        f.PC->setCurrentIndex(3);
        digita(&f, f.cdSenhaAt, f.cdSenhaNew, f.cdSenhaConf, "pravont", "Compra1", "Compra1");
        QCOMPARE(msgs.texts(), QStringList{"A senha atual é inválida"});
        QVERIFY(guardada("select cdSenhaCmp from sysconfig").isEmpty());
    }

    // A changed general password opens the unlock dialog for SYS; the sales one stays.
    void supervisorChangeUnlocks()
    {
        qortest::MessageCatcher msgs;
        {
            // The block destroys the dialog before the unlock dialog is tried.
            TfAdmTrocaSenhaSys f;
            qortest::showActive(&f);
            digita(&f, f.cdSenhaAt, f.cdSenhaNew, f.cdSenhaConf, "pravont", "Geral9", "Geral9");
            QCOMPARE(msgs.texts(), QStringList{"Senha alterada com sucesso"});
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        pRegistraTfSysSenha();
        auto libera = [](const QString &area, const QString &senha) {
            // fSenhaLiberacao() waits in a modal dialog, so the typing is queued beforehand and
            // runs inside that dialog's event loop.
            QTimer::singleShot(0, [senha] {
                auto *d = qobject_cast<TfSysSenha *>(QApplication::activeModalWidget());
                if (!d)
                    return;
                qortest::typeText(d->cdSenha, senha);
                d->bOkClick();
                // A wrong password leaves the dialog open; without the reject the call would never
                // return.
                if (d->isVisible())
                    d->reject();
            });
            return fSenhaLiberacao(nullptr, area, QString());
        };
        QVERIFY(libera("SYS", "Geral9"));
        QVERIFY(!libera("SYS", "pravont"));
        QVERIFY(libera("VND", "pravont"));
    }

    void lockDates()
    {
        qortest::MessageCatcher msgs;
        qortest::exec(db(), "update sysconfig set DtBloqIni = '2026-01-05', DtBloqFim = null");
        {
            TfAdmBloqueio f;
            qortest::showActive(&f);
            // Dates show as day/month/year, and a NULL column gives an empty date.
            QCOMPARE(f.dtBloqIni->Text(), QStringLiteral("05/01/2026"));
            QCOMPARE(f.dtBloqFim->Date(), QString());
            f.dtBloqFim->setFocus();
            // Typing starts at the first position with digits only; 28022026 is stored as
            // 2026-02-28.
            f.dtBloqFim->setCursorPosition(0);
            QTest::keyClicks(f.dtBloqFim, "28022026");
            QTest::mouseClick(f.bSalvar, Qt::LeftButton);
        }
        QCOMPARE(qortest::scalar(db(), "select cast(DtBloqIni as varchar(10)) from sysconfig"), QString("2026-01-05"));
        QCOMPARE(qortest::scalar(db(), "select cast(DtBloqFim as varchar(10)) from sysconfig"), QString("2026-02-28"));
        QVERIFY(msgs.texts().isEmpty());

        // a date that does not read is refused and nothing is written
        {
            TfAdmBloqueio f;
            qortest::showActive(&f);
            f.dtBloqIni->clear();
            // February has no 31st day. The valid end date saved above must survive the refusal.
            f.dtBloqFim->setText("31/02/2026");
            QTest::mouseClick(f.bSalvar, Qt::LeftButton);
            QCOMPARE(msgs.texts().size(), 1);
            QVERIFY(msgs.texts().first().contains("não é uma data válida"));
        }
        QCOMPARE(qortest::scalar(db(), "select cast(DtBloqFim as varchar(10)) from sysconfig"), QString("2026-02-28"));

        // both blank: NULL in both
        {
            TfAdmBloqueio f;
            qortest::showActive(&f);
            f.dtBloqIni->clear();
            f.dtBloqFim->clear();
            QTest::mouseClick(f.bSalvar, Qt::LeftButton);
        }
        // coalesce() gives NULL only when both columns are NULL, so one query checks the two.
        QVERIFY(qortest::scalar(db(), "select coalesce(DtBloqIni, DtBloqFim) from sysconfig").isEmpty());
    }
};

QOR_DB_TEST(TestAdmSenhas)
#include "tst_senhas.moc"
