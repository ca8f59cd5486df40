// The first steps of a new user, by keys only: login, branch choice, the unlock password,
// child windows in a small main window, and Qt's own texts in Portuguese.

#include "FbClient.h"
#include "QorControls.h"
#include "QorLookup.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "QorXolla.h"
#include "UCnsSysFil.h"
#include "UQorChamaTela.h"
#include "UQorInicializa.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorRestricao.h"
#include "UQorSenha.h"
#include "UQorTelas.h"
#include "USys0001.h"
#include "USysEmp.h"
#include "USysLogin.h"
#include "USysSenha.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

using qortest::exec;

// Runs `passos` once for each modal dialog of type T that becomes active: the keys a
// user would press in it, sent to whatever has the focus.
template <class T>
struct AoAbrir
{
    std::function<void(T *)> passos;
    int vezes = 0;
    QTimer timer;
    explicit AoAbrir(std::function<void(T *)> p)
        : passos(std::move(p))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
            // once it is the active window with the focus inside it
            if (!dlg || dlg->property("respondido").toBool() || QApplication::activeWindow() != dlg
                || !QApplication::focusWidget() || QApplication::focusWidget()->window() != dlg)
                return;
            dlg->setProperty("respondido", true);
            ++vezes;
            QPointer<T> vivo(dlg);
            passos(dlg);
            // a failed check inside leaves the dialog open: close it, so that the test ends
            if (vivo && vivo->isVisible() && QTest::currentTestFailed())
                static_cast<QDialog *>(vivo.data())->done(QDialog::Rejected);
        });
        timer.start();
    }
};

QWidget *foco()
{
    return QApplication::focusWidget();
}

void digitaNoFoco(const QString &texto)
{
    qortest::typeText(foco(), texto);
}

void teclaNoFoco(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(foco(), Qt::Key(key), m);
}

} // namespace

class TestFirstUse : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // a user of the administrators' group holding two branches in two companies
        qortest::addCompany(db(), "02", "OUTRA EMPRESA");
        qortest::addBranch(db(), "02", "FILIAL NORTE", "02", "01");
        qortest::addUser(db(), {.cdUsua = "duo", .nmUsua = "DUAS FILIAIS", .cdSenha = qorsenha::fHashSenha("Dois2"),
                                .grupos = {"01"}, .filiais = {"01", "02"}});
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = 'S'");
        pRegistraConsultas();
    }
    void init() { qortest::clearLogin(); }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // type, Enter, type, Enter: from the login dialog to the main window with its menu
    void loginByKeys()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QStringList campos;
        AoAbrir<TfSysLogin> login([&](TfSysLogin *dlg) {
            campos << foco()->objectName();
            digitaNoFoco("ADM");
            teclaNoFoco(Qt::Key_Return); // Enter on "Usuário:" moves to "Senha:"
            campos << foco()->objectName();
            QCOMPARE(dlg->CdUsua->text(), QString("adm"));
            digitaNoFoco("test");
            teclaNoFoco(Qt::Key_Return); // and on "Senha:" confirms as OK does
        });
        w.FormActivate();
        QCOMPARE(login.vezes, 1);
        QCOMPARE(campos, (QStringList{"CdUsua", "CdSenha"}));
        QCOMPARE(fUsuarioAtual(), QString("adm"));
        QVERIFY(w.menuBar()->findChild<QAction *>("imn0_CADPRO"));
        QCOMPARE(w.pnStatus[4]->text(), QString("[EMPRESA] 01 - MATRIZ"));
    }

    void loginWrongPasswordThenEscape()
    {
        {
            qortest::MessageCatcher msg;
            TfSysLogin dlg;
            AoAbrir<TfSysLogin> passos([&](TfSysLogin *) {
                digitaNoFoco("adm");
                teclaNoFoco(Qt::Key_Return);
                digitaNoFoco("errada");
                teclaNoFoco(Qt::Key_Return);
                QCOMPARE(msg.texts(), QStringList{"Login ou senha inválidos"});
                QCOMPARE(foco(), static_cast<QWidget *>(dlg.CdUsua)); // the dialog stays, on the user field
                // Enter on a focused button clicks it: Tab to OK, Enter
                dlg.CdSenha->setText("test");
                teclaNoFoco(Qt::Key_Tab);
                teclaNoFoco(Qt::Key_Tab);
                QCOMPARE(foco(), static_cast<QWidget *>(dlg.bOK));
                teclaNoFoco(Qt::Key_Return);
            });
            QCOMPARE(dlg.exec(), int(QDialog::Accepted));
            QCOMPARE(fUsuarioAtual(), QString("adm"));
        }
        qortest::clearLogin();
        TfSysLogin outro;
        AoAbrir<TfSysLogin> esc([](TfSysLogin *) { teclaNoFoco(Qt::Key_Escape); });
        QCOMPARE(outro.exec(), int(QDialog::Rejected));
        QVERIFY(fUsuarioAtual().isEmpty());
    }

    // A refused login gives its field back with the text selected, and the password comes
    // selected when Enter reaches it again: what the operator retypes replaces what was
    // refused instead of joining it ("admadm").
    void refusedLoginIsRetypedWhole_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("wrong password") << "adm" << "errada" << "Login ou senha inválidos" << "CdUsua";
        QTest::newRow("unknown user") << "ninguem" << "test" << "Login ou senha inválidos" << "CdUsua";
        QTest::newRow("quote in the user") << "a'b" << "test" << "Login possui caracteres inválidos" << "CdUsua";
        QTest::newRow("blank password") << "adm" << "" << "A senha não pode estar em branco" << "CdSenha";
    }
    void refusedLoginIsRetypedWhole()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        qortest::MessageCatcher msg;
        TfSysLogin dlg;
        AoAbrir<TfSysLogin> passos([&](TfSysLogin *) {
            digitaNoFoco(usuario);
            teclaNoFoco(Qt::Key_Return);
            digitaNoFoco(senha);
            teclaNoFoco(Qt::Key_Return);
            QCOMPARE(msg.texts(), QStringList{mensagem});
            QCOMPARE(foco()->objectName(), campo);
            // the field handed back is selected whole
            auto *e = qobject_cast<QLineEdit *>(foco());
            QVERIFY(e);
            QCOMPARE(e->selectedText(), e->text());
            if (campo == "CdUsua") {
                digitaNoFoco("adm");
                teclaNoFoco(Qt::Key_Return);
            }
            QCOMPARE(foco(), static_cast<QWidget *>(dlg.CdSenha));
            digitaNoFoco("test");
            teclaNoFoco(Qt::Key_Return);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(fUsuarioAtual(), QString("adm"));
        QCOMPARE(msg.texts(), QStringList{mensagem});
    }

    // A new user's first login: each refused new password comes back selected, so the
    // password typed next replaces it (and the confirmation is selected when Tab reaches it).
    void refusedFirstPasswordIsRetypedWhole_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("the code again") << "ope" << "ope" << "ope" << "A nova senha não pode ser igual ao código do usuário";
        QTest::newRow("confirmation differs") << "bal" << "Bal2026" << "Bal2027"
                                              << "A nova senha deve ser igual a senha de confirmação";
    }
    void refusedFirstPasswordIsRetypedWhole()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        qortest::addUser(db(), {.cdUsua = usuario, .nmUsua = "NOVO", .cdSenha = qorsenha::fHashSenha(usuario),
                                .grupos = {"01"}, .filiais = {"01"}});
        qortest::MessageCatcher msg;
        TfSysLogin dlg;
        AoAbrir<TfSysLogin> login([&](TfSysLogin *) {
            digitaNoFoco(usuario);
            teclaNoFoco(Qt::Key_Return);
            digitaNoFoco(usuario); // the first password is the code
            teclaNoFoco(Qt::Key_Return);
        });
        QStringList vistos;
        AoAbrir<TfSysSenhaInicial> troca([&](TfSysSenhaInicial *t) {
            // Tab to the confirmation, Enter for OK
            QCOMPARE(foco(), static_cast<QWidget *>(t->cdSenhaNew));
            digitaNoFoco(nova);
            teclaNoFoco(Qt::Key_Tab);
            digitaNoFoco(confirmacao);
            teclaNoFoco(Qt::Key_Return);
            vistos = msg.texts();
            QCOMPARE(foco(), static_cast<QWidget *>(t->cdSenhaNew));
            QCOMPARE(t->cdSenhaNew->selectedText(), t->cdSenhaNew->text());
            digitaNoFoco("Bal2026");
            teclaNoFoco(Qt::Key_Tab);
            digitaNoFoco("Bal2026");
            teclaNoFoco(Qt::Key_Return);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(troca.vezes, 1);
        QCOMPARE(vistos, QStringList{mensagem});
        QCOMPARE(msg.texts(), QStringList{mensagem});
        QCOMPARE(fUsuarioAtual(), usuario);
        QVERIFY(qorsenha::fConfereSenha("Bal2026", qortest::scalar(db(), "select cdSenha from admUsua where cdUsua = '"
                                                                            + usuario + "'")));
    }

    // Caps Lock as the letters typed show it (no window system here to ask)
    void capsLockWarning()
    {
        TfSysLogin dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.CdSenha->setFocus();
        QTRY_VERIFY(dlg.CdSenha->hasFocus());
        QTest::sendKeyEvent(QTest::Click, dlg.CdSenha, Qt::Key_A, QString("a"), Qt::NoModifier);
        QTRY_VERIFY(dlg.lbCaps->isHidden()); // a small letter without Shift: off
        QTest::sendKeyEvent(QTest::Click, dlg.CdSenha, Qt::Key_B, QString("B"), Qt::NoModifier);
        QTRY_VERIFY(!dlg.lbCaps->isHidden()); // a capital without Shift: on
        QTest::keyClick(dlg.CdSenha, Qt::Key_CapsLock);
        QTRY_VERIFY(dlg.lbCaps->isHidden()); // the key itself turns it off
        QTest::sendKeyEvent(QTest::Click, dlg.CdSenha, Qt::Key_C, QString("c"), Qt::ShiftModifier);
        QTRY_VERIFY(!dlg.lbCaps->isHidden()); // a small letter with Shift: on
        QCOMPARE(dlg.CdSenha->text(), QString("aBc"));
    }

    // F4 on "Filial" lists the user's branches at once; Enter confirms
    void branchChoiceByKeys()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        AoAbrir<TfSysLogin> login([](TfSysLogin *) {
            digitaNoFoco("duo");
            teclaNoFoco(Qt::Key_Return);
            digitaNoFoco("Dois2");
            teclaNoFoco(Qt::Key_Return);
        });
        QStringList listadas;
        AoAbrir<TfCnsSysFil> consulta([&](TfCnsSysFil *dlg) {
            for (int r = 1; r <= dlg->SG->RowCount(); ++r)
                listadas << dlg->SG->AsStr(1, r) + " " + dlg->SG->AsStr(2, r);
            teclaNoFoco(Qt::Key_Return); // the first row: the company's branch 01
        });
        QString nomes;
        AoAbrir<TfSysEmp> filial([&](TfSysEmp *dlg) {
            QCOMPARE(foco(), static_cast<QWidget *>(dlg->cdFilEmp)); // company 01 proposed
            // the names are black on grey, not grey on grey
            for (QLineEdit *e : std::initializer_list<QLineEdit *>{dlg->nmEmp, dlg->nmFil}) {
                QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
                QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
            }
            // the other company: its code, Enter, then F4 on "Filial" with no search first
            QTest::keyClick(dlg->cdFilEmp, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(foco(), static_cast<QWidget *>(dlg->cdEmp));
            dlg->cdEmp->selectAll();
            digitaNoFoco("02");
            teclaNoFoco(Qt::Key_Return);
            QCOMPARE(foco(), static_cast<QWidget *>(dlg->cdFilEmp));
            teclaNoFoco(Qt::Key_F4);
            QCOMPARE(dlg->cdFilEmp->text(), QString("01"));
            nomes = dlg->nmEmp->text() + " / " + dlg->nmFil->text();
            // Enter moves on to OK, which confirms the dialog (pressed by Enter where the
            // focus change alone does not reach it)
            QTest::keyClick(dlg->cdFilEmp, Qt::Key_Return);
            if (dlg->isVisible())
                QTest::keyClick(dlg->bOK, Qt::Key_Return);
        });
        w.FormActivate();
        QCOMPARE(login.vezes, 1);
        QCOMPARE(filial.vezes, 1);
        QCOMPARE(consulta.vezes, 1);
        QCOMPARE(listadas, QStringList{"01 FILIAL NORTE"});
        QCOMPARE(nomes, QString("OUTRA EMPRESA / FILIAL NORTE"));
        QCOMPARE(fFilialAtual(), QString("02"));
        // the branch's panel: whole, or cut at a whole letter with the whole text in its hint
        QLabel *painel = w.pnStatus[4];
        const QString inteiro = QStringLiteral(" [OUTRA EMPRESA] 01 - FILIAL NORTE");
        if (painel->toolTip().isEmpty()) {
            QCOMPARE(painel->text(), inteiro);
        } else {
            QCOMPARE(painel->toolTip(), inteiro.trimmed());
            QVERIFY2(painel->text().endsWith(QChar(0x2026)), qPrintable(painel->text()));
            QVERIFY(inteiro.startsWith(painel->text().chopped(1)));
        }
    }

    // A child window opened in a main window smaller than itself keeps its title bar
    // inside the workspace; the picture shows it.
    void childWindowInsideSmallMainWindow()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        pDefineUsuario("adm");
        pDefineFilial("01");
        QorTela t;
        t.cria = [](QWidget *dono) {
            auto *tela = new QWidget(dono);
            tela->setObjectName("fTelaGrande");
            tela->setMinimumSize(900, 700);
            return tela;
        };
        pRegistraTela("TELAGRANDE", t);
        w.resize(500, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        qortest::addMenuScreen(db(), {.cdTela = "SYS9200", .deTela = "Tela grande", .cdObj = "TELAGRANDE", .nuSubMenu = 2});
        qortest::grant(db(), "01", "SYS9200");
        QCOMPARE(fAbreTela(nullptr, "SYS9200", "TELAGRANDE"), 0);
        QMdiSubWindow *sub = w.mdiArea->subWindowList().value(0);
        QVERIFY(sub);
        const QRect area = w.mdiArea->viewport()->rect();
        // the child window stays within the area; the screen scrolls inside it
        QVERIFY(area.contains(sub->geometry()));
        QVERIFY(fTelaDaJanela(sub)->width() >= 900);
        // the title bar: the top strip of the child window, inside the area
        QVERIFY(sub->x() >= area.left() && sub->y() >= area.top());
        const QImage foto = w.grab().toImage();
        QVERIFY(!foto.isNull());
        const QPoint titulo = w.mdiArea->viewport()->mapTo(&w, sub->geometry().topLeft() + QPoint(40, 8));
        QVERIFY(w.rect().contains(titulo));
        if (!qEnvironmentVariableIsEmpty("QOR_SHOT_DIR"))
            foto.save(qEnvironmentVariable("QOR_SHOT_DIR") + "/janela-filha.png");
        sub->close();
    }

    void qtTextsInPortuguese()
    {
        QVERIFY(pCarregaTraducoesQt());
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString("&Desfazer"));
    }
};
QOR_DB_TEST(TestFirstUse)

#include "tst_firstuse.moc"
