#include "FbClient.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorTestJanelaPrincipal.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "QorLookup.h"
#include "QorXolla.h"
#include "UQorAcessoRapido.h"
#include "UQorChamaTela.h"
#include "UQorConexao.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UCnsCadCliFor.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTestModal.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorInicializa.h"
#include "UQorJanelaTela.h"
#include "UQorLogPane.h"
#include "UQorMenu.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorRetrato.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorSessao.h"
#include "UCnsSysFil.h"
#include "USys0001.h"
#include "USysEmp.h"
#include "USysLogin.h"
#include "USysProgress.h"

#include <QAction>
#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using qortest::exec;
using qortest::scalar;

// Answers the login dialog whenever it is shown: logs in, or cancels when no user is given.
struct Login
{
    QString usuario;
    QString senha;
    int vezes = 0;
    QTimer timer;
    Login(const QString &u, const QString &s)
        : usuario(u)
        , senha(s)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto *dlg = qobject_cast<TfSysLogin *>(QApplication::activeModalWidget());
            if (!dlg || dlg->property("respondido").toBool())
                return;
            dlg->setProperty("respondido", true);
            ++vezes;
            if (usuario.isEmpty()) {
                dlg->bCancelar->click();
                return;
            }
            dlg->CdUsua->setText(usuario);
            dlg->CdSenha->setText(senha);
            dlg->bOK->click();
        });
        timer.start();
    }
};

// The first activation of the window, with the administrator answering the login.
void entraComoAdm(TfSys0001 &w)
{
    Login login("adm", "test");
    w.FormActivate();
}

QStringList nomesMenu(QMenuBar *barra)
{
    QStringList nomes;
    const auto acoes = barra->actions();
    for (QAction *a : acoes)
        nomes << a->objectName();
    return nomes;
}

void esvaziaEventos()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TfTelaPrincipal : public QWidget
{
    Q_OBJECT
public:
    explicit TfTelaPrincipal(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        xolla = new TQorXolla(this);
        xolla->setObjectName("XollaMain");
        grade = new QWidget(this);
        resize(200, 120);
    }
    TQorXolla *xolla = nullptr;
    QWidget *grade = nullptr;
};

// A screen for the launcher under the object name TESTEPRINCIPAL (code SYS9100).
void registraTela(fb::Attachment &db, const QString &bloqueio)
{
    qortest::addMenuScreen(db, {.cdTela = "SYS9100", .deTela = "&Tela de teste", .cdObj = "TELAPRINCIPAL", .nuSubMenu = 1});
    qortest::grant(db, "01", "SYS9100", {.limitar = "N", .bloqueioShiftF2 = bloqueio});
    QorTela t;
    t.cria = [](QWidget *dono) { return new TfTelaPrincipal(dono); };
    pRegistraTela("TELAPRINCIPAL", t);
}

TfTelaPrincipal *telaAberta(QMdiArea *area)
{
    const auto subs = area->subWindowList();
    for (QMdiSubWindow *s : subs)
        if (auto *t = qobject_cast<TfTelaPrincipal *>(fTelaDaJanela(s)))
            return t;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------

class TestMainWindowRoad : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // a second user whose group enters two registries only, in one branch
        qortest::addGroup(db(), "02", "CONSULTA");
        qortest::addUser(db(), {.cdUsua = "vis", .nmUsua = "VISITANTE", .cdSenha = qorsenha::fHashSenha("Outra1"),
                                .grupos = {"02"}, .filiais = {"01"}});
        qortest::grant(db(), "02", "CAD1300");
        qortest::grant(db(), "02", "CAD1500");
        registraTela(db(), "N");
    }
    void init() { qortest::clearLogin(); }
    void cleanupTestCase()
    {
        pRegistraLembretes({});
        qortest::clearLogin();
        m_db.reset();
    }

    void activationRoad()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(w.iniciado());
        Login login("ADM", "test");
        int lembretes = 0;
        pRegistraLembretes([&](QWidget *principal) {
            ++lembretes;
            QCOMPARE(principal, &w);
            w.FormActivate(); // an activation while the road runs does nothing
        });
        w.FormActivate();
        QCOMPARE(login.vezes, 1);
        QCOMPARE(lembretes, 1);
        QCOMPARE(fUsuarioAtual(), QString("adm"));
        QCOMPARE(w.pnStatus[2]->text(), QString(" adm - ADMINISTRADOR"));
        QCOMPARE(w.pnStatus[4]->text(), QString("[EMPRESA] 01 - MATRIZ"));
        const QStringList menu = nomesMenu(w.menuBar());
        QCOMPARE(menu.first(), QString("mnu_Util"));
        QCOMPARE(menu.last(), QString("mnu_Ajuda"));
        QVERIFY(menu.contains("mnu0_CAD"));
        QVERIFY(w.menuBar()->findChild<QAction *>("imn0_CADPRO"));
        // the six quick buttons, stacked below the fold button
        QVERIFY(!w.sbReceb->isHidden() && w.sbReceb->isEnabled());
        QCOMPARE(w.sbReceb->y(), 30);
        QCOMPARE(w.sbExped->y(), 100);
        QCOMPARE(w.sbProdutos->y(), 30 + 5 * 70);

        // later activations only refresh the quick access
        w.FormActivate();
        QCOMPARE(login.vezes, 1);
        QCOMPARE(lembretes, 1);
        pRegistraLembretes({});
    }

    // A long user name is cut at a whole letter, marked "…", with room left before "Filial:";
    // the whole name in the panel's hint. A short one is shown as it is.
    void longUserNameInTheStatusBar()
    {
        qortest::addUser(db(), {.cdUsua = "lng", .nmUsua = "MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA",
                                .cdSenha = qorsenha::fHashSenha("Longa1"), .grupos = {"01"}, .filiais = {"01"}});
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        Login login("LNG", "Longa1");
        w.FormActivate();
        QCOMPARE(fUsuarioAtual(), QString("lng"));
        QLabel *painel = w.pnStatus[2];
        const QString inteiro = QStringLiteral(" lng - MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA");
        QVERIFY2(painel->text().endsWith(QChar(0x2026)), qPrintable(painel->text()));
        QVERIFY(inteiro.startsWith(painel->text().chopped(1)));
        QCOMPARE(painel->toolTip(), inteiro.trimmed());
        QApplication::processEvents();
        const QFontMetrics fm(painel->font());
        // the text ends a blank's room before the panel's edge, where "Filial:" begins
        QVERIFY(fm.horizontalAdvance(painel->text()) + fm.horizontalAdvance(QStringLiteral(" "))
                <= painel->contentsRect().width());
        QVERIFY(painel->geometry().right() < w.pnStatus[3]->geometry().left());
        QCOMPARE(w.pnStatus[4]->text(), QString("[EMPRESA] 01 - MATRIZ"));
        QVERIFY(w.pnStatus[4]->toolTip().isEmpty());
    }

    void cancelledLoginEndsProgram()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        int fim = 0;
        w.pedeEncerramento = [&] { ++fim; };
        Login login{QString(), QString()};
        int lembretes = 0;
        pRegistraLembretes([&](QWidget *) { ++lembretes; });
        w.FormActivate();
        QCOMPARE(login.vezes, 1);
        QCOMPARE(fim, 1);
        QCOMPARE(lembretes, 0);
        QVERIFY(w.menuBar()->actions().isEmpty());
        QVERIFY(fFilialAtual().isEmpty());
        pRegistraLembretes({});
        esvaziaEventos();
    }

    void withoutConnectionNothingRuns()
    {
        bConectado = false;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(!w.iniciado());
        Login login("adm", "test");
        w.FormActivate();
        bConectado = true;
        QCOMPARE(login.vezes, 0);
        QVERIFY(fUsuarioAtual().isEmpty());
    }

    void logoffRoad()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        entraComoAdm(w);
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TELAPRINCIPAL"), 0);
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);

        qortest::MessageCatcher msg(QorAnswer::Yes);
        msg.answer = QorAnswer::No;
        w.bLogoffClick();
        QCOMPARE(msg.texts(), QStringList{"Deseja realmente efetuar logoff?"});
        QCOMPARE(fUsuarioAtual(), QString("adm")); // No keeps everything
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);

        msg.answer = QorAnswer::Yes;
        Login outro("vis", "Outra1");
        int lembretes = 0;
        pRegistraLembretes([&](QWidget *) { ++lembretes; });
        w.bLogoffClick();
        pRegistraLembretes({});
        esvaziaEventos();
        QCOMPARE(outro.vezes, 1);
        QCOMPARE(lembretes, 1);
        QVERIFY(w.mdiArea->subWindowList().isEmpty());
        QCOMPARE(fUsuarioAtual(), QString("vis"));
        QCOMPARE(fFilialAtual(), QString("01"));
        QCOMPARE(w.pnStatus[2]->text(), QString(" vis - VISITANTE"));
        // the new user's menu: only the group of his two screens
        QCOMPARE(nomesMenu(w.menuBar()), (QStringList{"mnu_Util", "mnu0_CAD", "mnu_Ajuda"}));
        QVERIFY(w.menuBar()->findChild<QAction *>("imn0_CADCID"));
        QVERIFY(!w.menuBar()->findChild<QAction *>("imn0_CADPRO"));
        // no right on any of the six quick screens: only the fold button
        for (QToolButton *b : {w.sbReceb, w.sbExped, w.sbTimer, w.sbEtiq, w.sbCliFor, w.sbProdutos})
            QVERIFY(b->isHidden() && !b->isEnabled());
        QVERIFY(!w.sbEsconder->isHidden());
    }

    void logoffCancelledLoginEndsProgram()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        entraComoAdm(w);
        int fim = 0;
        w.pedeEncerramento = [&] { ++fim; };
        qortest::MessageCatcher msg(QorAnswer::Yes);
        Login cancela{QString(), QString()};
        w.bLogoffClick();
        QCOMPARE(cancela.vezes, 1);
        QCOMPARE(fim, 1);
        QVERIFY(fUsuarioAtual().isEmpty());
        QVERIFY(w.menuBar()->actions().isEmpty());
        QCOMPARE(w.pnStatus[4]->text(), QString());
        esvaziaEventos();
    }

    void exitAsks255()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        entraComoAdm(w);
        w.show();
        esvaziaEventos();
        qortest::MessageCatcher msg(QorAnswer::Yes);
        msg.answer = QorAnswer::No;
        w.bSair->click();
        QCOMPARE(msg.texts(), QStringList{"Deseja realmente sair do sistema?"});
        QVERIFY(w.isVisible());
        msg.answer = QorAnswer::Yes;
        w.bSair->click();
        QVERIFY(!w.isVisible());
    }

    // What the login road sends the database, from the dialog's Enter to the main window
    // ready (rights, menu, branch, reminders, the quick box's history): the check and one
    // read of what the session needs, whether the connection is new (both prepared then) or
    // kept them from an earlier login (a log-off), the window's activation back from the
    // log-off's dialogs included.
    void loginReadsTheSessionOnce_data()
    {
        QTest::addColumn<bool>("conexaoNova");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("preparos");
        QTest::newRow("first login on a new connection") << true << "adm" << "test" << 2;
        QTest::newRow("after a log-off, statements kept") << false << "vis" << "Outra1" << 0;
    }
    void loginReadsTheSessionOnce()
    {
        QFETCH(bool, conexaoNova);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(int, preparos);
        exec(db(), "delete from SysHistTela");
        exec(db(), QStringLiteral("insert into SysHistTela (cdUsua, cdTela, dtAbertura) values ('%1', 'CAD1300', "
                                  "current_timestamp - 1)").arg(usuario));
        exec(db(), QStringLiteral("insert into SysHistTela (cdUsua, cdTela, dtAbertura) values ('%1', 'SYS9100', "
                                  "current_timestamp)").arg(usuario));
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        if (conexaoNova) {
            fb::Attachment &c = fConexaoPrincipal();
            const QString banco = c.database(), u = c.user(), s = c.password();
            c.detach();
            c.attach(banco, u, s);
        } else {
            entraComoAdm(w);
            w.show();
            w.activateWindow();
            QTRY_VERIFY(w.isActiveWindow());
            esvaziaEventos();
        }
        QStringList executadas;
        int preparados = 0;
        // the operator types the user and the password, then Enter
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, &responde, [&] {
            auto *dlg = qobject_cast<TfSysLogin *>(QApplication::activeModalWidget());
            if (!dlg || dlg->property("respondido").toBool())
                return;
            dlg->setProperty("respondido", true);
            QTest::keyClicks(dlg->CdUsua, usuario);
            QTest::keyClick(dlg->CdUsua, Qt::Key_Tab);
            QTest::keyClicks(dlg->CdSenha, senha);
            fb::setCallObserver([&](const char *call, const QString &sql) {
                if (qstrcmp(call, "execute") == 0)
                    executadas << sql;
                else if (qstrcmp(call, "prepare") == 0)
                    ++preparados;
            });
            QTest::keyClick(dlg->CdSenha, Qt::Key_Return);
        });
        responde.start();
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        if (conexaoNova) {
            w.FormActivate();
        } else {
            qortest::MessageCatcher msg(QorAnswer::Yes);
            w.bLogoffClick();
        }
        responde.stop();
        // after a log-off, the window's activation back from the dialogs
        if (!conexaoNova) {
            w.activateWindow();
            QTRY_VERIFY(w.isActiveWindow());
            esvaziaEventos();
        }
        fb::setCallObserver(nullptr);
        QCOMPARE(fUsuarioAtual(), usuario);
        QCOMPARE(fFilialAtual(), QString("01"));
        QVERIFY2(executadas.size() == 2, qPrintable(executadas.join(u'\n')));
        QVERIFY2(executadas.at(0).contains("from ADMUSUA u where upper(u.cdUsua) = ?"), qPrintable(executadas.at(0)));
        QCOMPARE(executadas.at(1), fSQLSessao());
        QCOMPARE(preparados, preparos);
        // the box's history as the user's own read gives it, the last opened first
        QStringList lista;
        for (int i = 0; i < w.cbAbreTela->count(); ++i)
            lista << w.cbAbreTela->itemText(i);
        QCOMPARE(lista, fHistoricoTelas());
        QCOMPARE(lista.size(), 2);
        QVERIFY(lista.first().startsWith("SYS9100 - "));
        QVERIFY(!w.pnStatus[2]->text().isEmpty());
        QVERIFY(!w.pnStatus[4]->text().isEmpty());
        esvaziaEventos();
    }

    // Each part of the session's read holds what the road's own read gives, given once: the
    // next call reads its own again.
    void sessionPartsAsTheRoadsRead_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("estrada");
        for (const char *u : {"adm", "vis"}) {
            QTest::addRow("%s: quick-access buttons", u) << QString(u) << 0;
            QTest::addRow("%s: menu", u) << QString(u) << 1;
            QTest::addRow("%s: history", u) << QString(u) << 2;
        }
    }
    void sessionPartsAsTheRoadsRead()
    {
        QFETCH(QString, usuario);
        QFETCH(int, estrada);
        exec(db(), "delete from SysHistTela");
        exec(db(), QStringLiteral("insert into SysHistTela (cdUsua, cdTela, dtAbertura) values ('%1', 'CAD1300', "
                                  "current_timestamp - 2)").arg(usuario));
        exec(db(), QStringLiteral("insert into SysHistTela (cdUsua, cdTela, dtAbertura) values ('%1', 'SYS9100', "
                                  "current_timestamp - 1)").arg(usuario));
        exec(db(), QStringLiteral("insert into SysHistTela (cdUsua, cdTela, dtAbertura) values ('%1', 'CAD1500', "
                                  "current_timestamp)").arg(usuario));
        pDefineUsuario(usuario);
        auto le = [&]() -> QStringList {
            switch (estrada) {
            case 0:
                return fTelasAcessoRapido();
            case 1: {
                QStringList linhas;
                for (const QStringList &l : fLinhasMenu(usuario))
                    linhas << l.join(u'|');
                return linhas;
            }
            default:
                return fHistoricoTelas();
            }
        };
        pLeSessao();
        int lidas = 0;
        fb::setCallObserver([&](const char *call, const QString &) { lidas += qstrcmp(call, "execute") == 0; });
        const QStringList daSessao = le();
        const int lidasDaSessao = std::exchange(lidas, 0);
        const QStringList propria = le();
        fb::setCallObserver(nullptr);
        QCOMPARE(lidasDaSessao, 0);
        QCOMPARE(lidas, 1);
        QCOMPARE(daSessao, propria);
        // (the visitor has none of the six quick screens)
        QCOMPARE(propria.isEmpty(), estrada == 0 && usuario == QLatin1String("vis"));
        if (estrada == 2) {
            QCOMPARE(propria.size(), 3); // the last opened first
            QVERIFY(propria.at(0).startsWith("CAD1500 - ") && propria.at(1).startsWith("SYS9100 - ")
                    && propria.at(2).startsWith("CAD1300 - "));
        }
        pEsqueceSessao();
    }

    void closeRefusedWhileProgressShown()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        entraComoAdm(w);
        w.show();
        esvaziaEventos();
        auto *progresso = new TfSysProgress(&w);
        progresso->show();
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        delete progresso;
        QVERIFY(w.close());
    }
};
QOR_DB_TEST(TestMainWindowRoad)

// ---------------------------------------------------------------------------------

class TestMainWindowToolbar : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        bConectado = false;
    }

    void forwards_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("evento");
        QTest::newRow("save") << "bSalvar" << "Salvar";
        QTest::newRow("clear") << "bLimpar" << "Limpar";
        QTest::newRow("report") << "bRelatorio" << "Relatorio";
        QTest::newRow("first") << "bPrimeiro" << "Primeiro";
        QTest::newRow("previous") << "bAnterior" << "Anterior";
        QTest::newRow("next") << "bPosterior" << "Posterior";
        QTest::newRow("last") << "bUltimo" << "Ultimo";
    }
    void forwards()
    {
        QFETCH(QString, botao);
        QFETCH(QString, evento);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        auto *outra = new TfTelaPrincipal;
        w.mdiArea->addSubWindow(outra)->show();
        auto *tela = new TfTelaPrincipal;
        QMdiSubWindow *sub = w.mdiArea->addSubWindow(tela);
        sub->show();
        w.mdiArea->setActiveSubWindow(sub);
        QStringList vistos;
        QObject *quem = nullptr;
        TQorXolla *x = tela->xolla;
        x->Situacao = stAlt;
        x->ConfirmarSalvar = false;
        auto grava = [&](const char *nome) { return [&, nome](QObject *s) { vistos << nome; quem = s; }; };
        x->OnSalvar = grava("Salvar");
        x->OnLimpar = grava("Limpar");
        x->OnRelatorio = grava("Relatorio");
        x->OnPrimeiro = grava("Primeiro");
        x->OnAnterior = grava("Anterior");
        x->OnPosterior = grava("Posterior");
        x->OnUltimo = grava("Ultimo");
        outra->xolla->OnSalvar = grava("outra");
        outra->xolla->OnLimpar = grava("outra");
        w.findChild<QToolButton *>(botao)->click();
        QCOMPARE(vistos, QStringList{evento});
        QCOMPARE(quem, static_cast<QObject *>(x)); // the controller is the sender
    }

    // The toolbar's save takes the field being typed as Tab would, then saves: a code typed
    // and not yet left is looked up first (the record becomes new), so the save goes on.
    void saveLeavesTheTypedFieldFirst()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *tela = new TfTelaPrincipal;
        auto *codigo = new TQorComboEdit(tela);
        codigo->XollaMain = tela->xolla;
        QStringList vistos;
        codigo->OnExit = [&](QObject *) {
            vistos << QStringLiteral("saída ") + codigo->Text();
            tela->xolla->Situacao = stInc;
        };
        tela->xolla->ConfirmarSalvar = false;
        tela->xolla->OnSalvar = [&](QObject *) { vistos << QStringLiteral("salvar ") + codigo->Text(); };
        QMdiSubWindow *sub = w.mdiArea->addSubWindow(tela);
        sub->show();
        w.mdiArea->setActiveSubWindow(sub);
        codigo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), codigo);
        qortest::typeText(codigo, QStringLiteral("KG"));
        w.bSalvar->click();
        QCOMPARE(vistos, (QStringList{"saída KG", "salvar KG"}));
        // nothing typed since: the next save does not leave the field again
        w.bSalvar->click();
        QCOMPARE(vistos, (QStringList{"saída KG", "salvar KG", "salvar KG"}));
    }

    void menuEntriesForwardToo()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        auto *tela = new TfTelaPrincipal;
        w.mdiArea->setActiveSubWindow(w.mdiArea->addSubWindow(tela));
        tela->xolla->Situacao = stInc;
        tela->xolla->ConfirmarSalvar = false;
        int salvos = 0;
        tela->xolla->OnSalvar = [&](QObject *) { ++salvos; };
        QAction item;
        item.setObjectName("utl_Salvar");
        w.UtilClick(&item);
        QCOMPARE(salvos, 1);
    }

    void withoutControllerOrChildNothingHappens()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        w.bSalvar->click(); // no child window
        auto *simples = new QWidget;
        w.mdiArea->setActiveSubWindow(w.mdiArea->addSubWindow(simples));
        w.bSalvar->click(); // a screen without a controller
        TfSys0001::ExecAction(nullptr, "SALVAR");
    }

    void tileAndCascade()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.resize(1000, 700);
        w.show();
        esvaziaEventos();
        QMdiSubWindow *a = w.mdiArea->addSubWindow(new QWidget);
        QMdiSubWindow *b = w.mdiArea->addSubWindow(new QWidget);
        a->show();
        b->show();
        const QRect area = w.mdiArea->viewport()->rect();
        w.bOrdHor->click();
        QCOMPARE(a->width(), area.width());
        QCOMPARE(b->width(), area.width());
        QCOMPARE(a->y(), 0);
        QCOMPARE(b->y(), area.height() / 2);
        w.bOrdVert->click();
        QCOMPARE(a->height(), area.height());
        QCOMPARE(b->x(), area.width() / 2);
        w.bCascade->click();
        QVERIFY(a->pos() != b->pos());
    }

    void calculatorRunsConfiguredProgram()
    {
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath("a b;c"); // reaches the program as one argument
        QSettings s;
        s.setValue(kQorCalculadoraKey, QStandardPaths::findExecutable("touch"));
        s.setValue(kQorCalculadoraArgsKey, QStringList{alvo});
        s.sync();
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(w.bCalcClick());
        QTRY_VERIFY(QFile::exists(alvo));
        s.setValue(kQorCalculadoraKey, pasta.filePath("nao-existe"));
        s.sync();
        qortest::MessageCatcher msg;
        QVERIFY(!w.bCalcClick());
        // the user is told, in Portuguese, which program could not be started
        QCOMPARE(msg.requests.size(), 1);
        QVERIFY(msg.texts().first().startsWith(QStringLiteral("Não foi possível abrir a calculadora")));
        QVERIFY(msg.texts().first().contains(pasta.filePath("nao-existe")));
        s.remove(kQorCalculadoraKey);
        s.remove(kQorCalculadoraArgsKey);
    }

    void longDate_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sunday") << QDate(2026, 12, 13) << " Domingo, 13  de Dezembro de  2026";
        QTest::newRow("tuesday") << QDate(2026, 3, 3) << " Terça-Feira, 03  de Março de  2026";
        QTest::newRow("saturday") << QDate(2026, 1, 3) << " Sábado, 03  de Janeiro de  2026";
    }
    void longDate()
    {
        QFETCH(QDate, data);
        QFETCH(QString, texto);
        QCOMPARE(fDataPorExtenso(data), texto);
    }

    void clockHintsAndPanels()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.cbAbreTela->setEnabled(false);
        w.QorTimerTimer();
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d$").match(w.pnStatus[6]->text()).hasMatch());
        QVERIFY(w.cbAbreTela->isEnabled());
        QCOMPARE(w.pnStatus[1]->text(), QString(" Usu:"));
        QCOMPARE(w.pnStatus[3]->text(), QString("Filial:"));
        QCOMPARE(w.pnStatus[5]->text(), QString(" Data/Hora:"));
        QCOMPARE(w.pnStatus[2]->width(), 200);
        QCOMPARE(w.cbAbreTela->width(), 300);
        QStatusTipEvent dica(w.bSalvar->statusTip());
        QApplication::sendEvent(w.bSalvar, &dica);
        QCOMPARE(w.pnStatus[0]->text(), QString("Salvar (F2)"));
        QCOMPARE(w.bUltimo->toolTip(), QString("Último registro (Ctrl + F8)"));
        QCOMPARE(w.cbAbreTela->toolTip(), QString("Acesso rápido"));
    }

    void quickPanelFolds()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        esvaziaEventos();
        QCOMPARE(w.pnAcessoRapido->width(), 100);
        w.sbEsconder->click();
        esvaziaEventos();
        QCOMPARE(w.pnAcessoRapido->width(), 25);
        QCOMPARE(w.sbEsconder->text(), QString("<<"));
        QCOMPARE(w.sbEsconder->width(), 25);
        w.sbEsconder->click();
        esvaziaEventos();
        QCOMPARE(w.pnAcessoRapido->width(), 100);
        QCOMPARE(w.sbEsconder->text(), QString("Esconder >>"));
        QCOMPARE(w.sbProdutos->width(), 100);
    }
};
QOR_TEST(TestMainWindowToolbar)

// ---------------------------------------------------------------------------------

class TestMainWindowQuickAccess : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    QTemporaryDir m_config;
    fb::Attachment &db() { return m_db->db(); }

    int historico() { return scalar(db(), "select count(*) from SysHistTela").toInt(); }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        registraTela(db(), "N");
        qortest::addMenuScreen(db(), {.cdTela = "SYS9200", .deTela = "Divisor", .cdObj = "DIVISOR", .nuSubMenu = 2,
                                      .subMenu = true});
        pDefineUsuario("adm");
        pDefineFilial("01");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void screenCodeOpensAndIsRemembered()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        // its tick is given by hand below: a loaded machine's waits outlast its half second
        w.QorTimer->stop();
        w.show();
        const int antes = historico();
        qortest::digitaNoAcessoRapido(w, "sys9100");
        TfTelaPrincipal *tela = telaAberta(w.mdiArea);
        QVERIFY(tela);
        QCOMPARE(tela->windowTitle(), QString("SYS9100 - Tela de teste"));
        QCOMPARE(tela->size(), QSize(200, 120)); // the size the screen gave itself, not a size hint
        // on a server the row is written in the background, the list read again after it
        QTRY_COMPARE(historico(), antes + 1);
        QCOMPARE(scalar(db(), "select max(cdUsuaInc) from SysHistTela"), QString("adm"));
        QTRY_COMPARE(w.cbAbreTela->count(), 1);
        QCOMPARE(w.cbAbreTela->itemText(0), QString("SYS9100 - Tela de teste")); // without "&"
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        QVERIFY(!w.cbAbreTela->isEnabled()); // until the clock's next tick
        w.QorTimerTimer();
        QVERIFY(w.cbAbreTela->isEnabled());

        // a picked history entry opens the same screen
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
        w.cbAbreTela->setCurrentIndex(0);
        QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
        QVERIFY(telaAberta(w.mdiArea));
        QTRY_COMPARE(historico(), antes + 2);
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(w.cbAbreTela->count(), 1); // each screen once
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
    }

    void notAScreen_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("unknown code") << "XYZ9999";
        QTest::newRow("sub-menu divider") << "SYS9200";
        QTest::newRow("debug word without the right") << "SAOFYBR ON";
    }
    void notAScreen()
    {
        QFETCH(QString, texto);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        const int antes = historico();
        qortest::digitaNoAcessoRapido(w, texto);
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        QVERIFY(w.cbAbreTela->isEnabled());
        QCOMPARE(historico(), antes);
        QVERIFY(w.mdiArea->subWindowList().isEmpty());
        QVERIFY(!fModoDepuracao());
    }

    void logCommands()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        const int antes = historico();
        pAdicionaLog("uma linha");
        qortest::digitaNoAcessoRapido(w, "log");
        QVERIFY(!w.reLog->isHidden() && w.reLog->isEnabled());
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        qortest::digitaNoAcessoRapido(w, "CLEAR");
        QCOMPARE(w.reLog->toPlainText(), QString());
        QCOMPARE(historico(), antes); // commands are not remembered
    }

    void debugModeNeedsTheSpecialRight()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        qortest::MessageCatcher msg(QorAnswer::Yes); // the debug mode shows every select
        QCOMPARE(w.lbModoDepuracao->text(), QString("   Saofybr ligado"));
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'MODO DEPURACAO', 'S')");
        qortest::digitaNoAcessoRapido(w, "saofybr on");
        QVERIFY(fModoDepuracao());
        msg.clear();
        fSQLValor(nullptr, "select 1 from rdb$database");
        QCOMPARE(msg.requests.size(), 1);
        QVERIFY(!w.lbModoDepuracao->isHidden());
        qortest::digitaNoAcessoRapido(w, "SAOFYBR OFF");
        QVERIFY(!fModoDepuracao());
        QVERIFY(w.lbModoDepuracao->isHidden());
        exec(db(), "delete from ADMACESSOESP");
    }

    void debugWordFromSetting()
    {
        QSettings().setValue(kQorPalavraDepuracaoKey, "zebra");
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'MODO DEPURACAO', 'S')");
        {
            qortest::MessageCatcher msg(QorAnswer::Yes);
            TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
            QCOMPARE(w.lbModoDepuracao->text(), QString("   Zebra ligado"));
            qortest::digitaNoAcessoRapido(w, "SAOFYBR ON");
            QVERIFY(!fModoDepuracao());
            qortest::digitaNoAcessoRapido(w, "ZEBRA ON");
            QVERIFY(fModoDepuracao());
        }
        QVERIFY(!fModoDepuracao()); // the closed window leaves no switch behind
        QSettings().remove(kQorPalavraDepuracaoKey);
        exec(db(), "delete from ADMACESSOESP");
    }

    // Real message boxes, each closed by Esc: every closed box activates the main window again,
    // and that activation must not read (and show) the history once more (the boxes came back
    // one after the other, without end).
    void debugModeShowsEachQueryOnce()
    {
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'MODO DEPURACAO', 'S')");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        esvaziaEventos();
        int caixas = 0;
        int historicos = 0;
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, &responde, [&] {
            auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!m || !m->isVisible() || m->property("respondida").toBool())
                return;
            m->setProperty("respondida", true);
            ++caixas;
            if (m->text().contains("SYSHISTTELA", Qt::CaseInsensitive))
                ++historicos;
            // a box that keeps coming back would hang the test: the mode goes off
            if (caixas > 30)
                w.lbModoDepuracao->hide();
            QTest::keyClick(m, Qt::Key_Escape);
            // the window manager gives the activation back to the main window (the offscreen
            // platform activates nothing by itself)
            QTimer::singleShot(0, &w, [&w] {
                if (!QApplication::activeModalWidget())
                    w.activateWindow();
            });
        });
        responde.start();
        qortest::digitaNoAcessoRapido(w, "saofybr on");
        QVERIFY(fModoDepuracao());
        // the boxes of the activation that came with the show are answered first
        QTRY_VERIFY(!QApplication::activeModalWidget() && w.isActiveWindow());
        esvaziaEventos();
        QTRY_VERIFY(!QApplication::activeModalWidget() && w.isActiveWindow());
        caixas = 0;
        historicos = 0;
        qortest::digitaNoAcessoRapido(w, "sys9100");
        QTRY_VERIFY(telaAberta(w.mdiArea));
        QTRY_VERIFY(historicos >= 1);
        QTRY_VERIFY(w.isActiveWindow() && !QApplication::activeModalWidget());
        // a few rounds of the event loop after the window came back: no box opened again
        int rodadas = 0;
        std::function<void()> roda = [&] {
            if (++rodadas < 5)
                QTimer::singleShot(0, &w, roda);
        };
        QTimer::singleShot(0, &w, roda);
        QTRY_VERIFY(rodadas >= 5);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(historicos, 1);
        QVERIFY(caixas <= 30);
        qortest::digitaNoAcessoRapido(w, "SAOFYBR OFF");
        QVERIFY(!fModoDepuracao());
        responde.stop();
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
        exec(db(), "delete from ADMACESSOESP");
    }

    void quickButtonOpensItsScreen()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        int criadas = 0;
        QorTela t;
        t.cria = [&](QWidget *dono) {
            ++criadas;
            return new QWidget(dono);
        };
        pRegistraTela("CADPRO", t); // after the window registered the program's screens
        w.pAtlzAcessoRapido();
        QVERIFY(!w.sbProdutos->isHidden());
        w.sbProdutos->click();
        QCOMPARE(criadas, 1);
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
    }

    void logPaneShowsNoPassword()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        qortest::MessageCatcher msg(QorAnswer::Yes);
        QCOMPARE(fSQLExec(nullptr, {"update ADMUSUA set cdSenha = 'Segredo99' where semColuna = 1"}, false, false, false, true,
                          false),
                 1);
        QVERIFY(w.reLog->toPlainText().contains("SQL:"));
        QVERIFY(!w.reLog->toPlainText().contains("Segredo99"));
    }
};
QOR_DB_TEST(TestMainWindowQuickAccess)

// ---------------------------------------------------------------------------------

// A screen opened through the box with the log database connected: its history row, its
// audit rows and the box's list come out the same on both roads (on a server written by the
// background thread, on a connection of its own, in one two-phase commit).
class TestHistoricoComAuditoria : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TestDatabase> m_db;
    std::unique_ptr<qortest::DataModuleScope> m_scope;
    std::unique_ptr<fb::Attachment> m_log;
    QString m_logPath;
    QTemporaryDir m_config;
    fb::Attachment &db() { return m_scope->dm()->SQLConnection; }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::TestDatabase>();
        m_logPath = m_db->copyAs("log.fdb");
        m_scope = std::make_unique<qortest::DataModuleScope>(*m_db, m_logPath);
        m_log = std::make_unique<fb::Attachment>();
        m_log->attach(m_logPath, qortest::dbUser(), qortest::dbPassword());
        registraTela(db(), "N");
        pDefineUsuario("adm");
        pDefineFilial("01");
    }
    void cleanupTestCase()
    {
        QVERIFY(fGravacoesFundoConcluidas(10000));
        qortest::clearLogin();
        m_log.reset();
        m_scope.reset();
        m_db.reset();
    }

    void historyRowWithItsAuditRows()
    {
        exec(db(), "delete from SysHistTela");
        exec(*m_log, "delete from SysLog");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        qortest::digitaNoAcessoRapido(w, "sys9100");
        QVERIFY(telaAberta(w.mdiArea));
        QTRY_COMPARE(w.cbAbreTela->count(), 1);
        QCOMPARE(w.cbAbreTela->itemText(0), QString("SYS9100 - Tela de teste"));
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(scalar(db(), "select count(*) || ' ' || max(cdusua) || ' ' || max(cdTela) || ' ' || max(cdUsuaInc) "
                              "from SysHistTela"),
                 QString("1 adm SYS9100 adm"));
        // one audit row per statement, as the executor writes them
        QCOMPARE(scalar(*m_log, "select list(idLog || ' ' || trim(nmTabela) || ' ' || trim(cdTela) || ' ' || "
                                "trim(cdUsuaInc), '|') from (select * from SysLog order by idLog desc)"),
                 QString("I SYSHISTTELA SYS0001 adm|D SYSHISTTELA SYS0001 adm"));
        QCOMPARE(scalar(*m_log, "select deLog from SysLog where idLog = 'I'"),
                 QString("insert into SysHistTela (cdusua, cdTela, dtAbertura, cdUsuaInc) values ('adm', 'SYS9100', "
                         "current_timestamp, 'adm' )"));
        // nothing left between the two phases
        QVERIFY(db().limboTransactions().empty());
        QVERIFY(m_log->limboTransactions().empty());
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
    }

    // the row of a screen the user may not open is written too, and a write that fails
    // leaves no half behind (on a server told in the log pane, in place by the executor's box)
    void refusedScreenRememberedFailedWriteLeavesNothing()
    {
        exec(db(), "delete from SysHistTela");
        exec(*m_log, "delete from SysLog");
        qortest::addMenuScreen(db(), {.cdTela = "SYS9101", .deTela = "Sem direito", .cdObj = "TELAPRINCIPAL2",
                                      .nuSubMenu = 1});
        qortest::MessageCatcher caixas(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        qortest::digitaNoAcessoRapido(w, "SYS9101");
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(scalar(db(), "select count(*) from SysHistTela where cdTela = 'SYS9101'"), QString("1"));
        QCOMPARE(scalar(*m_log, "select count(*) from SysLog"), QString("2"));

        // a change of structure: the statements the connection keeps go first
        db().dropIdleStatements();
        exec(db(), "create exception e_hist 'recusado'");
        exec(db(), "create trigger t_hist for SysHistTela before insert as begin exception e_hist; end");
        const auto tira = qScopeGuard([this] {
            QVERIFY(fGravacoesFundoConcluidas(10000));
            db().dropIdleStatements();
            exec(db(), "drop trigger t_hist");
            exec(db(), "drop exception e_hist");
        });
        qortest::digitaNoAcessoRapido(w, "sys9100");
        QVERIFY(telaAberta(w.mdiArea)); // the screen opens all the same
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(scalar(db(), "select count(*) from SysHistTela where cdTela = 'SYS9100'"), QString("0"));
        QCOMPARE(scalar(*m_log, "select count(*) from SysLog"), QString("2"));
        if (db().isRemote())
            QVERIFY(w.reLog->toPlainText().contains("histórico de telas não gravado"));
        QVERIFY(db().limboTransactions().empty());
        QVERIFY(m_log->limboTransactions().empty());
        w.mdiArea->closeAllSubWindows();
        esvaziaEventos();
    }
};
QOR_DB_TEST(TestHistoricoComAuditoria)

// ---------------------------------------------------------------------------------

namespace {

// The columns of `tabela` a screen's opening may keep (no blob, none of a password), as
// the catalogue gives them.
QStringList colunasGuardaveis(fb::Attachment &db, const QString &tabela)
{
    QStringList colunas;
    fb::Transaction tr(db);
    fb::Statement st(db, tr,
                     QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf join rdb$fields f "
                                    "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? "
                                    "and f.rdb$field_type <> 261 order by rf.rdb$field_position"));
    st.bind({fb::Param(tabela)});
    st.execute();
    while (st.fetch())
        if (!st.text(0).contains(QLatin1String("SENHA"), Qt::CaseInsensitive))
            colunas << st.text(0);
    st.close();
    tr.commit();
    return colunas;
}

// A screen's read of `colunas` of `tabela` (its rows named by `filtro`) from the database and
// from the settings read anew, with the requests that read sent and the tables' version.
struct LeituraDaTela
{
    QorMatrix banco;
    std::optional<QorMatrix> retrato;
    int pedidos = 0;
    QString versao;
};
LeituraDaTela leComoATela(const QStringList &colunas, const QString &tabela, const QString &filtro)
{
    LeituraDaTela l;
    const QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                        + tabela + u' ' + filtro;
    l.banco = fGetMatrixPreparada(nullptr, sql, {});
    pEsqueceConfiguracao();
    l.versao =
        fSQLValor(nullptr, QStringLiteral("select ") + fColunaVersaoConfiguracao() + QStringLiteral(" from rdb$database"))
            .toString();
    int &pedidos = l.pedidos;
    fb::setCallObserver([&pedidos](const char *chamada, const QString &enviada) {
        // (a statement prepared before, or one run in one request)
        if ((qstrcmp(chamada, "execute") == 0 || qstrcmp(chamada, "execute_immediate") == 0) && !enviada.isEmpty())
            ++pedidos;
    });
    l.retrato = fRetratoResponde(sql, {}, l.versao);
    fb::setCallObserver(nullptr);
    return l;
}

// What the procedure carries of each table: its columns, in order ("S" after them when
// the table is left to its own read), from the marks of its answer.
QMap<QString, QStringList> colunasDoProcedimento(fb::Attachment &db)
{
    QString texto;
    {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral("select p from QORRETRATO(?, ?)"));
        st.bind({fb::Param(QStringLiteral("/SYSPARAM/SYSCONFIG/ADMCONFIG/SYSTELA/SYSTELAPARAM/ADMUSUA/ADMACESSOESP/")),
                 fb::Param(QStringLiteral("adm"))});
        st.execute();
        while (st.fetch())
            texto += st.text(0);
        st.close();
        tr.commit();
    }
    QMap<QString, QStringList> r;
    qsizetype i = 0;
    const auto valor = [&texto, &i] {
        const qsizetype doisPontos = texto.indexOf(u':', i);
        const qsizetype n = texto.mid(i, doisPontos - i).toLongLong();
        const QString v = texto.mid(doisPontos + 1, n);
        i = doisPontos + 1 + n;
        return v;
    };
    QString tabela;
    while (i < texto.size()) {
        const QChar m = texto.at(i++);
        if (m == u'V') {
            valor();
        } else if (m == u'T') {
            tabela = valor();
            r[tabela];
        } else if (m == u'C') {
            r[tabela] << valor();
            valor(); // its kind
        } else if (m == u'S') {
            r[tabela] << QStringLiteral("S");
        } else if (m == u'R') {
            while (i < texto.size() && texto.at(i) != u'R' && texto.at(i) != u'E' && texto.at(i) != u'X') {
                if (texto.at(i) == u'~')
                    ++i;
                else
                    valor();
            }
        } else if (m != u'E' && m != u'X' && m != u'.') {
            qWarning("mark %s", qPrintable(QString(m)));
            return {};
        }
    }
    return r;
}

} // namespace

// A screen's switches and parameters, read as it opens, are answered from an earlier opening
// of the session while their tables are as they were; a change by another computer is read
// at the next opening, and the program's own write at once.
class TestConfiguracaoDaAbertura : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    QTemporaryDir m_config;
    fb::Attachment &db() { return m_db->db(); }

    struct Leitura
    {
        QString parametro;
        QString especial;
        QString pais;
        QString depoisDaGravacao; // read again after a write made while it opens
    };
    static inline Leitura s_lido;
    static inline bool s_gravaAoAbrir = false;
    static inline QStringList s_respostas;

    // The settings' tables read together: by the procedure made with the database, or, in a
    // database without it, by a block that reads the columns from the catalogue.
    static bool leTodas(const QString &sql)
    {
        return sql.startsWith(QLatin1String("select p from QORRETRATO("))
               || sql.startsWith(QLatin1String("select first 1 p from QORRETRATO("))
               || (sql.startsWith(QLatin1String("execute block")) && sql.contains(QLatin1String("rdb$relation_fields")));
    }

    QStringList colunasGuardaveis(const QString &tabela) { return ::colunasGuardaveis(db(), tabela); }
    QMap<QString, QStringList> colunasDoProcedimento() { return ::colunasDoProcedimento(db()); }

    // What each of the two other screens reads as it opens.
    static QStringList leiturasDa(const QString &objeto)
    {
        if (objeto == QLatin1String("TELACONFIG2"))
            return {QStringLiteral("select coalesce((select vlparam1 from sysparam where cdparam = 'TESTE_RETRATO'),'N') "
                                   "TESTE_RETRATO from rdb$database"),
                    QStringLiteral("select deSysTitulo from sysconfig"),
                    QStringLiteral("select deMasc from AdmConfig where cdFil = '01'"),
                    QStringLiteral("select idOK from admAcessoEsp where cdUsua = 'adm' and nmAcessoEsp = 'TESTE RETRATO'"),
                    QStringLiteral("select (cdTela || ' - ' || deTela) deTela from systela where cdObj = 'TELACONFIG2'"),
                    QStringLiteral("Select IdLimitar From AdmUsua Where CdUsua = 'adm'")};
        return {QStringLiteral("Select Coalesce(VlParam2,'N' ) || Coalesce(VlParam3,'25') VlParam_2_3 From SysParam "
                               "Where CdParam = 'TESTE_RETRATO'"),
                QStringLiteral("select (coalesce(nullif(IDCNS_FOCA_FILTRO, ''), 'N') || coalesce(nullif(IDFILTRARFILIAL, ''), "
                               "'N')) cdX from sysconfig"),
                QStringLiteral("select peMarkup from AdmConfig where cdFil = '01'"),
                QStringLiteral("select cdEstVnd from admConfig where cdFil = '01'"),
                QStringLiteral("select idOK from admAcessoEsp where cdUsua = 'adm' and nmAcessoEsp = 'OUTRO DIREITO'"),
                QStringLiteral("select (cdTela || ' - ' || deTela) deTela from systela where cdObj = 'TELACONFIG3'"),
                QStringLiteral("Select cdFunc From AdmUsua Where CdUsua = 'adm'")};
    }

    // What the statements of `objeto` read from the database now (outside an opening).
    static QStringList doBanco(const QString &objeto)
    {
        QStringList r;
        for (const QString &sql : leiturasDa(objeto))
            r << fSQLValor(nullptr, sql).toString();
        return r;
    }

    // Opens one of the two other screens: its answers and the statements it sent beside
    // its rights' read.
    struct OutraAbertura
    {
        QStringList respostas;
        QStringList enviadas;
    };
    OutraAbertura abreOutra(const QString &cdTela, const QString &objeto)
    {
        OutraAbertura a;
        s_respostas.clear();
        abreObservando(cdTela, objeto, [&a](const QString &sql) {
            if (!sql.contains(QLatin1String("admAcesso.idAcessar")))
                a.enviadas << sql;
        });
        a.respostas = s_respostas;
        return a;
    }

    // Opens a test screen as the quick access does, each statement sent meanwhile given to
    // `observa`, and closes it again.
    static void abreObservando(const QString &cdTela, const QString &objeto, const std::function<void(const QString &)> &observa)
    {
        fb::setCallObserver([&observa](const char *, const QString &sql) { observa(sql); });
        const int r = fAbreTela(nullptr, cdTela, objeto, QString());
        fb::setCallObserver(nullptr);
        if (r != 0)
            qWarning("fAbreTela: %d", r);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("fTelaConfig"))
                delete w;
    }

    // Opens the screen once: what it read, and how many calls went to the database for
    // statements holding `marca`.
    struct Abertura
    {
        Leitura lido;
        int parametro = 0;
        int pais = 0;
    };
    Abertura abre()
    {
        Abertura a;
        s_lido = {};
        abreObservando(QStringLiteral("SYS9400"), QStringLiteral("TELACONFIG"), [&a](const QString &sql) {
            // the parameter's own read, or its table read whole (alone, or with the others)
            if (sql.contains(QLatin1String("TESTE_ABERTURA")) || sql.startsWith(QLatin1String("select * from sysparam"))
                || leTodas(sql))
                ++a.parametro;
            if (sql.contains(QLatin1String("cadpais"), Qt::CaseInsensitive))
                ++a.pais;
        });
        a.lido = s_lido;
        return a;
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::addMenuScreen(db(), {.cdTela = "SYS9400", .deTela = "Tela de parametros", .cdObj = "TELACONFIG",
                                      .nuSubMenu = 1});
        qortest::grant(db(), "01", "SYS9400", {.limitar = "N", .bloqueioShiftF2 = "N"});
        exec(db(), "insert into SYSPARAM (cdParam, vlParam1) values ('TESTE_ABERTURA', 'A')");
        QorTela t;
        t.novaCadaVez = true;
        t.prepara = false;
        t.cria = [](QWidget *) {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("fTelaConfig"));
            const QString sql = QStringLiteral("select vlparam1 from sysparam where cdparam = 'TESTE_ABERTURA'");
            s_lido.parametro = fSQLValor(nullptr, sql).toString();
            s_lido.especial = fAcessoEspecial(QStringLiteral("TESTE ABERTURA")) ? QStringLiteral("S") : QStringLiteral("N");
            s_lido.pais = fSQLValor(nullptr, QStringLiteral("select nmPais from cadpais where cdPais = '901'")).toString();
            if (s_gravaAoAbrir) {
                fSQLExec(nullptr, {QStringLiteral("update sysparam set vlparam1 = 'D' where cdparam = 'TESTE_ABERTURA'")},
                         false, false, false, true, false);
                s_lido.depoisDaGravacao = fSQLValor(nullptr, sql).toString();
            }
            return w;
        };
        pRegistraTela("TELACONFIG", t);
        // two screens that read their settings, each by texts of its own
        for (const char *objeto : {"TELACONFIG2", "TELACONFIG3"}) {
            QorTela outra;
            outra.novaCadaVez = true;
            outra.prepara = false;
            outra.cria = [objeto = QString::fromLatin1(objeto)](QWidget *) {
                auto *w = new QWidget;
                w->setObjectName(QStringLiteral("fTelaConfig"));
                s_respostas.clear();
                for (const QString &sql : leiturasDa(objeto))
                    s_respostas << fSQLValor(nullptr, sql).toString();
                return w;
            };
            pRegistraTela(objeto, outra);
        }
        qortest::addMenuScreen(db(), {.cdTela = "SYS9401", .deTela = "Outra tela", .cdObj = "TELACONFIG2", .nuSubMenu = 2});
        qortest::addMenuScreen(db(), {.cdTela = "SYS9402", .deTela = "Mais uma", .cdObj = "TELACONFIG3", .nuSubMenu = 3});
        qortest::grant(db(), "01", "SYS9401");
        qortest::grant(db(), "01", "SYS9402");
        exec(db(), "insert into SYSPARAM (cdParam, vlParam1, vlParam2) values ('TESTE_RETRATO', 'P1', 'P2')");
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('SENHAPADRAO', 'segredo') matching (cdParam)");
        if (scalar(db(), "select count(*) from SYSCONFIG").toInt() == 0)
            exec(db(), "insert into SYSCONFIG (cdConfig) values ('1')");
        exec(db(), "update SYSCONFIG set deSysTitulo = 'TITULO', IDCNS_FOCA_FILTRO = 'S', IDFILTRARFILIAL = 'N', "
                   "cdSenha = 'segredo'");
        exec(db(), "update or insert into ADMCONFIG (cdFil, deMasc, peMarkup, cdEstVnd, nfesenhacert) "
                   "values ('01', '9.99.999', 12.5, 'E1', 'segredo') matching (cdFil)");
        exec(db(), "insert into SYSTELAPARAM (cdTela, CdParam, NuColuna, TpReg, VlPadrao) values ('SYS9400', 'COR', '1', "
                   "'RETRATO', 'AZUL')");
        exec(db(), "insert into SYSTELAPARAM (cdTela, CdParam, NuColuna, TpReg) values ('SYS9400', 'VAZIO', '2', 'RETRATO')");
        exec(db(), "insert into SYSTELAPARAM (cdTela, CdParam, NuColuna, TpReg) values ('SYS9401', 'COR', '1', 'RETRATO')");
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '81', 'TESTE RETRATO', 'S')");
        exec(db(), "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('zzz', '81', 'TESTE RETRATO', 'N')");
        // every kind of value the tables keep: decimals of 2, 4 and 8 places, dates, a
        // timestamp, nulls, empty texts, accents, texts of 1,000 and 2,000 characters holding
        // the marks the tables travel in
        exec(db(), "alter table SYSCONFIG add dtTesteRetrato timestamp");
        pCriaProcedimentoRetrato(db()); // as the start's road makes it after a change of the schema
        exec(db(), "update SYSCONFIG set DtBloqIni = '2026-03-01', DtBloqFim = null, qtLetrasEtiq = -7, "
                   "NMFINRECIBO = '', dtTesteRetrato = '2026-03-01 08:05:09.1234'");
        exec(db(), "update ADMCONFIG set peImpRendaAdic = -1234.5678, peIndenizacao = 0.12345678, nuDiasFrete = null, "
                   "deEnderCfg = 'Rua São João, 7' where cdFil = '01'");
        exec(db(), "update or insert into ADMCONFIG (cdFil, nmFilialCfg, peMarkup) values ('02', '', -0.05) matching (cdFil)");
        const QString marcas = QStringLiteral("12:~R.ETC3:ÁÇÃõé ");
        QString mil;
        while (mil.size() < 1000)
            mil += marcas;
        mil.truncate(1000);
        QString doisMil = mil + mil;
        doisMil.replace(1990, 10, QStringLiteral("fim      ~"));
        exec(db(), "insert into SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3, deParam) values ('TESTE_FORMAS', ?, '', "
                   "null, ?)",
             {fb::Param(mil), fb::Param(doisMil)});
        pDefineUsuario("adm");
        pDefineFilial("01");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // Every column kept of every row kept, answered as the database gives it, read together
    // with the other tables (the columns from the catalogue, each but the passwords and blobs).
    void everyKeptColumnAsTheDatabase_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("filtro");
        for (const char *t : {"SYSCONFIG", "ADMCONFIG", "SYSTELA", "SYSTELAPARAM"})
            QTest::newRow(t) << t << QString();
        QTest::newRow("ADMUSUA") << "ADMUSUA" << "where cdUsua = 'adm'";
        QTest::newRow("ADMACESSOESP") << "ADMACESSOESP" << "where cdUsua = 'adm'";
        for (const char *p : {"TESTE_FORMAS", "TESTE_RETRATO", "IDSRVORDFUNC", "PAF_VERSAO"})
            QTest::newRow(p) << "SYSPARAM" << QStringLiteral("where cdParam = '%1'").arg(QLatin1String(p));
    }
    void everyKeptColumnAsTheDatabase()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, filtro);
        const QStringList colunas = ::colunasGuardaveis(db(), tabela);
        QVERIFY(colunas.size() > 2);
        const LeituraDaTela l = leComoATela(colunas, tabela, filtro);
        QVERIFY(!l.banco.isEmpty());
        const std::optional<QorMatrix> &r = l.retrato;
        const QString &versao = l.versao;
        QVERIFY(r.has_value());
        QCOMPARE(l.pedidos, 1); // every table, in one statement
        QCOMPARE(*r, l.banco);
        // a null apart from an empty text
        if (tabela == QLatin1String("SYSPARAM") && filtro.contains(QLatin1String("TESTE_FORMAS"))) {
            QCOMPARE(fRetratoResponde(QStringLiteral("select cdParam from sysparam where cdParam = 'TESTE_FORMAS' and "
                                                     "vlParam3 is null and vlParam2 is not null"),
                                      {}, versao)
                         .value_or(QorMatrix()),
                     QorMatrix{{QStringLiteral("TESTE_FORMAS")}});
            QCOMPARE(r->front().value(colunas.indexOf(QStringLiteral("DEPARAM"))).size(), 2000);
        }
        pEsqueceConfiguracao(); // the next case starts with nothing kept
    }

    void readOnceWhileUnchanged()
    {
        exec(db(), "insert into CADPAIS (cdPais, nmPais) values ('901', 'PAIS A')");
        const Abertura primeira = abre();
        QCOMPARE(primeira.lido.parametro, QString("A"));
        QCOMPARE(primeira.lido.especial, QString("N"));
        QCOMPARE(primeira.lido.pais, QString("PAIS A"));
        QVERIFY(primeira.parametro > 0);

        // the same tables: the parameter from memory, a registry's row read again
        const Abertura segunda = abre();
        QCOMPARE(segunda.lido.parametro, QString("A"));
        QCOMPARE(segunda.parametro, 0);
        QVERIFY(segunda.pais > 0);
        exec(db(), "update CADPAIS set nmPais = 'PAIS B' where cdPais = '901'");
        QCOMPARE(abre().lido.pais, QString("PAIS B"));
        // a save of the program elsewhere (a registry) leaves the settings kept
        QCOMPARE(fSQLExec(nullptr, {QStringLiteral("insert into CADPAIS (cdPais, nmPais) values ('902', 'PAIS C')")},
                          false, false, false, true, false),
                 0);
        const Abertura depoisDeSalvar = abre();
        QCOMPARE(depoisDeSalvar.lido.parametro, QString("A"));
        QCOMPARE(depoisDeSalvar.parametro, 0);

        // outside an opening every read goes to the database
        int fora = 0;
        fb::setCallObserver([&fora](const char *, const QString &sql) {
            if (sql.contains(QLatin1String("TESTE_ABERTURA")))
                ++fora;
        });
        QCOMPARE(fSQLValor(nullptr, "select vlparam1 from sysparam where cdparam = 'TESTE_ABERTURA'").toString(),
                 QString("A"));
        fb::setCallObserver(nullptr);
        QVERIFY(fora > 0);
    }

    // once the session has read the settings' tables, a screen opened for the first time
    // answers its own reads of them without the database, as the database would
    void firstOpeningAnsweredFromTheSessionsTables()
    {
        pEsqueceConfiguracao();
        const int leiturasAntes = fRetratoLeituras();
        const OutraAbertura primeira = abreOutra("SYS9401", "TELACONFIG2");
        QCOMPARE(primeira.respostas, doBanco("TELACONFIG2"));
        QCOMPARE(primeira.respostas.value(0), QString("P1"));
        QCOMPARE(primeira.respostas.value(3), QString("S"));
        QVERIFY(!primeira.enviadas.isEmpty());
        // each table read whole once, whatever the number of reads of it
        QCOMPARE(fRetratoLeituras() - leiturasAntes, 6);

        const OutraAbertura outra = abreOutra("SYS9402", "TELACONFIG3");
        QCOMPARE(outra.enviadas, QStringList());
        QCOMPARE(outra.respostas, doBanco("TELACONFIG3"));
        QCOMPARE(outra.respostas.value(2), QString("12,5"));
        QCOMPARE(outra.respostas.value(4), QString());
        QCOMPARE(fRetratoLeituras() - leiturasAntes, 6);
        QCOMPARE(abreOutra("SYS9402", "TELACONFIG3").enviadas, QStringList());
    }

    // The settings' tables (the parameters, the configurations, the screens and their
    // parameters, the user's own row and special rights) come in one statement, with their
    // columns, the first time an opening asks one of them; what they keep then answers a read
    // of them without the database, as the database would, and a read of rows not kept
    // (another user's, a password) still goes to the database.
    void narrowTablesReadTogether_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("respondida");
        QTest::addColumn<QString>("valor");
        QTest::newRow("a screen's parameter")
            << "select VlPadrao from SysTelaParam where cdTela = 'SYS9400' and CdParam = 'COR'" << true << "AZUL";
        QTest::newRow("a parameter without a value")
            << "select VlPadrao from SysTelaParam where cdTela = 'SYS9400' and CdParam = 'VAZIO'" << true << "";
        QTest::newRow("the user's own row") << "Select IdLimitar From AdmUsua Where CdUsua = 'adm'" << true << "N";
        QTest::newRow("the user's special right")
            << "select idOK from admAcessoEsp where cdUsua = 'adm' and nmAcessoEsp = 'TESTE RETRATO'" << true << "S";
        QTest::newRow("another user's special right")
            << "select idOK from admAcessoEsp where cdUsua = 'zzz' and nmAcessoEsp = 'TESTE RETRATO'" << false << "N";
        QTest::newRow("the user's password") << "select cdSenha from AdmUsua where CdUsua = 'adm'" << false << "";
        QTest::newRow("a configuration") << "select deSysTitulo from sysconfig" << true << "TITULO";
        QTest::newRow("a branch's decimal") << "select peMarkup from AdmConfig where cdFil = '01'" << true << "12,5";
        QTest::newRow("the configuration's password") << "select cdSenha from sysconfig" << false << "";
    }
    void narrowTablesReadTogether()
    {
        QFETCH(QString, sql);
        QFETCH(bool, respondida);
        QFETCH(QString, valor);
        pEsqueceConfiguracao();
        QStringList lendo;
        abreObservando(QStringLiteral("SYS9401"), QStringLiteral("TELACONFIG2"), [&lendo](const QString &enviada) {
            // (the rights' read, with the version of the settings' tables)
            if (!enviada.isEmpty() && !enviada.contains(QLatin1String("admAcesso.idAcessar")) && !lendo.contains(enviada))
                lendo << enviada;
        });
        QCOMPARE(s_respostas, doBanco("TELACONFIG2"));
        // one statement for them all, the catalogue's columns with them
        QCOMPARE(lendo.size(), 1);
        QVERIFY(leTodas(lendo.value(0)));
        QVERIFY(!lendo.value(0).contains(QLatin1String("cdsenha"), Qt::CaseInsensitive));

        int pedidas = 0;
        fb::setCallObserver([&pedidas](const char *, const QString &) { ++pedidas; });
        const std::optional<QorMatrix> resposta = fRetratoRespondeComoEsta(sql, {});
        fb::setCallObserver(nullptr);
        QCOMPARE(resposta.has_value(), respondida);
        if (!respondida)
            return;
        QCOMPARE(pedidas, 0);
        QCOMPARE(resposta->size(), 1);
        QCOMPARE(resposta->front().value(0), valor);
        QCOMPARE(fSQLValor(nullptr, sql).toString(), valor);
    }

    // A screen's code in the quick access is looked up in SYSTELA as the session's openings
    // keep it: no request of its own (a session that keeps nothing yet asks the database, or
    // on a slow link reads the settings' tables then, together with their version); a code
    // another computer added since, a sub-menu's code and debug mode ask the database.
    void quickAccessCodeFromTheSessionsTables()
    {
        const auto abreCodigo = [](const QString &codigo, int *lidas) {
            *lidas = 0;
            fb::setCallObserver([lidas](const char *chamada, const QString &sql) {
                if (qstrcmp(chamada, "execute") == 0 && sql.startsWith(QLatin1String("select cdobj from systela")))
                    ++*lidas;
            });
            s_respostas.clear();
            const bool abriu = fAbreTelaRapida(nullptr, codigo);
            fb::setCallObserver(nullptr);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("fTelaConfig"))
                    delete w;
            // its history row written before the next (a failed write fails the test below)
            fGravacoesFundoConcluidas(10000);
            return abriu;
        };
        qortest::addMenuScreen(db(), {.cdTela = "SYS9404", .deTela = "Divisor", .cdObj = "DIVISOR", .nuSubMenu = 5,
                                      .subMenu = true});
        const int historico = scalar(db(), "select count(*) from SysHistTela").toInt();
        int lidas = 0;
        pEsqueceConfiguracao();
        QVERIFY(abreCodigo(QStringLiteral("SYS9401"), &lidas));
        QCOMPARE(lidas, fRetratoLigacaoLenta(db()) ? 0 : 1);
        QCOMPARE(s_respostas, doBanco("TELACONFIG2"));
        QVERIFY(abreCodigo(QStringLiteral("SYS9402"), &lidas));
        QCOMPARE(lidas, 0);
        QCOMPARE(s_respostas, doBanco("TELACONFIG3"));
        QVERIFY(!abreCodigo(QStringLiteral("SYS9404"), &lidas)); // a sub-menu
        QCOMPARE(lidas, 1);
        QVERIFY(!abreCodigo(QStringLiteral("XYZ9999"), &lidas));
        QCOMPARE(lidas, 1);
        // another computer's new screen, not in what the session keeps
        {
            fb::Attachment outro;
            outro.attach(db().database(), qortest::dbUser(), qortest::dbPassword());
            qortest::addMenuScreen(outro, {.cdTela = "SYS9403", .deTela = "Nova", .cdObj = "TELACONFIG3", .nuSubMenu = 4});
            qortest::grant(outro, "01", "SYS9403");
        }
        QVERIFY(abreCodigo(QStringLiteral("SYS9403"), &lidas));
        QCOMPARE(lidas, 1);
        QCOMPARE(s_respostas, doBanco("TELACONFIG3"));
        pRegistraModoDepuracao([] { return true; });
        qortest::MessageCatcher mensagens;
        const bool abriu = abreCodigo(QStringLiteral("SYS9402"), &lidas);
        pRegistraModoDepuracao({});
        QVERIFY(abriu);
        QCOMPARE(lidas, 1);
        // each screen opened remembered, nothing for the codes that are none
        QCOMPARE(scalar(db(), "select count(*) from SysHistTela").toInt(), historico + 4);
    }

    // in debug mode every read goes to the database and shows its statement
    void debugModeReadsEveryTime()
    {
        abreOutra("SYS9401", "TELACONFIG2");
        QCOMPARE(abreOutra("SYS9402", "TELACONFIG3").enviadas, QStringList());
        qortest::MessageCatcher mensagens;
        pRegistraModoDepuracao([] { return true; });
        const OutraAbertura a = abreOutra("SYS9402", "TELACONFIG3");
        pRegistraModoDepuracao({});
        QCOMPARE(a.respostas, doBanco("TELACONFIG3"));
        for (const QString &sql : leiturasDa("TELACONFIG3"))
            QVERIFY2(a.enviadas.contains(sql), qPrintable(sql));
        // each shown (as the formatter lays it out), with the rights read
        QVERIFY(mensagens.texts().size() > leiturasDa("TELACONFIG3").size());
    }

    // another computer's change to any of those tables is seen from the next screen opened
    void sessionsTablesChangedByAnotherComputer_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("parameter") << "update SYSPARAM set vlParam2 = 'Q2' where cdParam = 'TESTE_RETRATO'" << 0 << "Q225";
        QTest::newRow("config switch") << "update SYSCONFIG set IDFILTRARFILIAL = 'S'" << 1 << "SS";
        QTest::newRow("branch config") << "update ADMCONFIG set cdEstVnd = 'E2' where cdFil = '01'" << 3 << "E2";
        QTest::newRow("special right") << "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values "
                                          "('adm', '82', 'OUTRO DIREITO', 'S')"
                                       << 4 << "S";
        QTest::newRow("screen title") << "update SYSTELA set deTela = 'Renomeada' where cdTela = 'SYS9402'" << 5
                                      << "SYS9402 - Renomeada";
        QTest::newRow("user") << "update ADMUSUA set cdFunc = '0042' where cdUsua = 'adm'" << 6 << "0042";
    }
    void sessionsTablesChangedByAnotherComputer()
    {
        QFETCH(QString, escrita);
        QFETCH(int, resposta);
        QFETCH(QString, esperada);
        abreOutra("SYS9401", "TELACONFIG2");
        abreOutra("SYS9402", "TELACONFIG3");
        auto outro = m_db->database().attach();
        exec(*outro, escrita);
        const OutraAbertura a = abreOutra("SYS9402", "TELACONFIG3");
        QCOMPARE(a.respostas.value(resposta), esperada);
        QCOMPARE(a.respostas, doBanco("TELACONFIG3"));
        // read again once, then kept
        QVERIFY(!a.enviadas.isEmpty());
        QCOMPARE(abreOutra("SYS9401", "TELACONFIG2").enviadas, QStringList());
    }

    // the reads answered from the tables kept give what the database gives; the others are
    // left to the database
    void answersAsTheDatabase_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("parametros");
        QTest::addColumn<bool>("respondida");
        const QStringList nenhum;
        QTest::newRow("parameter") << "select vlparam1 from sysparam where cdparam = 'TESTE_RETRATO'" << nenhum << true;
        QTest::newRow("missing, default") << "select coalesce((select vlparam1 from sysparam where cdparam = 'NAO_HA'),'N') "
                                             "NAO_HA from rdb$database"
                                          << nenhum << true;
        QTest::newRow("several, one row")
            << "select coalesce((select vlparam1 from sysparam where cdparam = 'TESTE_RETRATO'),'N')A ,coalesce((select "
               "vlparam3 from sysparam where cdparam = 'TESTE_RETRATO'),'25') B from rdb$database"
            << nenhum << true;
        QTest::newRow("no row") << "Select Coalesce(VlParam1,'N' ) || Coalesce(VlParam2,'25') X From SysParam Where "
                                   "CdParam = 'NAO_HA'"
                                << nenhum << true;
        QTest::newRow("a null joined") << "select vlparam1 || vlparam3 from sysparam where cdparam = 'TESTE_RETRATO'"
                                       << nenhum << true;
        QTest::newRow("bound value") << "select coalesce((select vlparam1 from sysparam where cdparam = cast(? as "
                                        "varchar(1000))),'N') from rdb$database"
                                     << QStringList{"TESTE_RETRATO"} << true;
        QTest::newRow("switches") << "select (coalesce(nullif(IDCNS_FOCA_FILTRO, ''), 'N') || coalesce(nullif(IDUSAEMPRESA, "
                                     "''), 'N')) cdX from sysconfig"
                                  << nenhum << true;
        QTest::newRow("is not null") << "select deSysTitulo from sysconfig where cdconfig is not null" << nenhum << true;
        QTest::newRow("is null") << "select deSysTitulo from sysconfig where cdconfig is null" << nenhum << true;
        QTest::newRow("a number") << "select peMarkup, nuDiasFrete from AdmConfig where cdFil = '01'" << nenhum << true;
        QTest::newRow("trailing blanks") << "select idOK from admAcessoEsp where cdUsua = 'adm' and nmAcessoEsp = "
                                            "'TESTE RETRATO   '"
                                         << nenhum << true;
        QTest::newRow("first of a subselect") << "select (select first 1 e.idOK from admAcessoEsp e where e.cdUsua = "
                                                 "'adm' and e.nmAcessoEsp = 'TESTE RETRATO') x from rdb$database"
                                              << nenhum << true;
        QTest::newRow("user's row") << "Select IdLimitar, nmUsua From AdmUsua Where CdUsua = ?" << QStringList{"adm"}
                                    << true;
        QTest::newRow("title") << "select (cdTela || ' - ' || deTela) deTela from systela where cdObj = 'TELACONFIG'"
                               << nenhum << true;
        QTest::newRow("not equal, null") << "select cdobj from systela where cdtela = 'SYS9400' and idsubmenu <> 'S'"
                                         << nenhum << true;
        QTest::newRow("many rows") << "select t.cdTela, t.nuMenu, t.cdObj from systela t" << nenhum << true;
        QTest::newRow("integers compared") << "select cdTela from systela where nuSubMenu = 2" << nenhum << true;

        QTest::newRow("another user's rights") << "select idOK from admAcessoEsp where cdUsua = 'zzz' and nmAcessoEsp = "
                                                  "'TESTE RETRATO'"
                                               << nenhum << false;
        QTest::newRow("every user's rights") << "select idOK from admAcessoEsp where nmAcessoEsp = 'TESTE RETRATO'"
                                             << nenhum << false;
        QTest::newRow("password") << "select cdSenha from AdmUsua where cdUsua = 'adm'" << nenhum << false;
        QTest::newRow("config password") << "select cdSenha from sysconfig" << nenhum << false;
        QTest::newRow("branch password") << "select nfesenhacert from admconfig where cdFil = '01'" << nenhum << false;
        QTest::newRow("aggregate") << "select count(*) from systela" << nenhum << false;
        QTest::newRow("order") << "select cdtela from systela order by cdtela" << nenhum << false;
        QTest::newRow("number against text") << "select cdtela from systela where nuMenu = '9'" << nenhum << false;
        QTest::newRow("join") << "select t.cdtela from systela t join sysparam p on p.cdparam = t.cdtela" << nenhum
                              << false;
        QTest::newRow("or") << "select vlparam1 from sysparam where cdparam = 'A' or cdparam = 'B'" << nenhum << false;
        QTest::newRow("two rows for one value") << "select coalesce((select vlparam1 from sysparam),'N') from rdb$database"
                                                << nenhum << false;
        QTest::newRow("screen's parameters") << "select CdParam, NuColuna, VlPadrao from SYSTELAPARAM where CdTela = ? "
                                                "and TpReg = ?"
                                             << QStringList{"SYS9400", "RETRATO"} << true;
        QTest::newRow("not kept") << "select cdTela from syshisttela" << nenhum << false;
        QTest::newRow("a password's parameter") << "select vlparam1 from sysparam where cdparam = 'SENHAPADRAO'" << nenhum
                                                << false;
        QTest::newRow("every parameter") << "select cdparam from sysparam where vlparam1 = 'P1'" << nenhum << false;
    }
    void answersAsTheDatabase()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, parametros);
        QFETCH(bool, respondida);
        const QString versao =
            fSQLValor(nullptr, QStringLiteral("select ") + fColunaVersaoConfiguracao() + QStringLiteral(" from rdb$database"))
                .toString();
        QVERIFY(!versao.isEmpty());
        const std::optional<QorMatrix> r = fRetratoResponde(sql, parametros, versao);
        QCOMPARE(r.has_value(), respondida);
        if (respondida)
            QCOMPARE(*r, fGetMatrixPreparada(nullptr, sql, parametros));
    }

    // what another computer writes (here a write beside the program's) is read at the next opening
    void changeByAnotherComputer_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("especial");
        QTest::newRow("parameter changed") << "update SYSPARAM set vlParam1 = 'B' where cdParam = 'TESTE_ABERTURA'"
                                           << "B" << "N";
        QTest::newRow("special right given")
            << "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '77', 'TESTE ABERTURA', 'S')"
            << "B" << "S";
        QTest::newRow("special right taken") << "delete from ADMACESSOESP where nmAcessoEsp = 'TESTE ABERTURA'"
                                             << "B" << "N";
        QTest::newRow("parameter deleted") << "delete from SYSPARAM where cdParam = 'TESTE_ABERTURA'" << "" << "N";
    }
    void changeByAnotherComputer()
    {
        QFETCH(QString, escrita);
        QFETCH(QString, parametro);
        QFETCH(QString, especial);
        abre(); // what is kept now
        auto outro = m_db->database().attach();
        exec(*outro, escrita);
        const Abertura a = abre();
        QCOMPARE(a.lido.parametro, parametro);
        QCOMPARE(a.lido.especial, especial);
        QVERIFY(a.parametro > 0);
    }

    // a look-up opened between two openings (its own reads each once, none kept) leaves the
    // screen's answers kept
    void lookUpBetweenOpenings()
    {
        pRegistraConsultas();
        abre();
        bool aberta = false;
        qortest::naJanelaModal<TfCnsCadCliFor>([&aberta](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            aberta = true;
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        QVERIFY(aberta);
        const Abertura depois = abre();
        QCOMPARE(depois.parametro, 0);
        QCOMPARE(depois.lido.parametro, abre().lido.parametro);
    }

    // the program's own write is read at once, inside the same opening too
    void ownWriteReadAtOnce()
    {
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('TESTE_ABERTURA', 'C') matching (cdParam)");
        QCOMPARE(abre().lido.parametro, QString("C"));
        s_gravaAoAbrir = true;
        const Abertura a = abre();
        s_gravaAoAbrir = false;
        QCOMPARE(a.lido.parametro, QString("C"));
        QCOMPARE(a.lido.depoisDaGravacao, QString("D"));
        QCOMPARE(abre().lido.parametro, QString("D"));
    }

    // a write of the program's own beside the executor (the parameters' screen saves so) is
    // read at the next opening
    void ownWriteBesideTheExecutorReadAtNextOpening()
    {
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('TESTE_ABERTURA', 'E') matching (cdParam)");
        QCOMPARE(abre().lido.parametro, QString("E"));
        QCOMPARE(abre().parametro, 0);
        QVERIFY(fGravaPropria(nullptr, [](fb::Attachment &c, fb::Transaction &tr) {
            fb::Statement st(c, tr, QStringLiteral("update SYSPARAM set vlParam1 = 'F' where cdParam = 'TESTE_ABERTURA'"));
            st.execute();
        }));
        QCOMPARE(abre().lido.parametro, QString("F"));
    }

    // On a connection just made the first opening's read of the settings' tables is one
    // request when their answer fits in one piece (nothing prepared before it); a longer
    // answer is read whole by the cursor, the next connection's going to it at once.
    void newConnectionsFirstRead_data()
    {
        QTest::addColumn<int>("longos"); // parameters of 2,000 characters added
        QTest::newRow("one piece") << 0;
        QTest::newRow("many pieces") << 40;
    }
    void newConnectionsFirstRead()
    {
        QFETCH(int, longos);
        const QString longo = QString(1990, u'x');
        exec(db(), "insert into SYSPARAM (cdParam, deParam) values ('TESTE_CURTO', 'curto')");
        for (int i = 0; i < longos; ++i)
            exec(db(), "insert into SYSPARAM (cdParam, deParam) values (?, ?)",
                 {fb::Param(QStringLiteral("TESTE_LONGO%1").arg(i)), fb::Param(longo + QString::number(i))});
        const auto limpa = qScopeGuard([] {
            exec(fConexaoPrincipal(), "delete from SYSPARAM where cdParam starting with 'TESTE_LONGO' or cdParam = 'TESTE_CURTO'");
            pEsqueceConfiguracao();
        });
        const QString versao =
            fSQLValor(nullptr, QStringLiteral("select ") + fColunaVersaoConfiguracao() + QStringLiteral(" from rdb$database"))
                .toString();
        const QString parametro = QStringLiteral("select deParam from SYSPARAM where cdParam = ?");
        for (int vez = 0; vez < 2; ++vez) {
            fb::Attachment &c = fConexaoPrincipal();
            const QString banco = c.database(), usuario = c.user(), senha = c.password();
            c.detach();
            c.attach(banco, usuario, senha);
            c.readTransaction();
            pEsqueceConfiguracao();
            QStringList chamadas;
            fb::setCallObserver([&chamadas](const char *chamada, const QString &) { chamadas << QLatin1String(chamada); });
            // a parameter, the first of the settings a screen asks
            const std::optional<QorMatrix> r = fRetratoResponde(parametro, {QStringLiteral("TESTE_CURTO")}, versao);
            fb::setCallObserver(nullptr);
            QCOMPARE(r.value_or(QorMatrix()), QorMatrix{{QStringLiteral("curto")}});
            if (longos == 0)
                QCOMPARE(chamadas, QStringList{QStringLiteral("execute_immediate")});
            else if (vez == 0)
                QCOMPARE(chamadas.value(0), QStringLiteral("execute_immediate")); // then the cursor
            else
                QVERIFY2(!chamadas.contains(QStringLiteral("execute_immediate")), qPrintable(chamadas.join(u' ')));
            if (longos > 0) {
                const QString cd = QStringLiteral("TESTE_LONGO%1").arg(longos - 1);
                QCOMPARE(fRetratoResponde(parametro, {cd}, versao).value_or(QorMatrix()),
                         QorMatrix{{longo + QString::number(longos - 1)}});
            }
        }
    }

    // The procedure that reads the tables together carries every column of them a screen may
    // keep, as the catalogue has them; a column added after it was made is not kept (its
    // read goes to the database) until the procedure is made again.
    void procedureCarriesEveryKeptColumn()
    {
        const QStringList tabelas = {"ADMACESSOESP", "ADMCONFIG", "ADMUSUA", "SYSCONFIG", "SYSPARAM", "SYSTELA", "SYSTELAPARAM"};
        const auto confere = [&] {
            const QMap<QString, QStringList> carregadas = colunasDoProcedimento();
            QCOMPARE(carregadas.keys(), tabelas);
            for (const QString &t : tabelas) {
                const QStringList c = carregadas.value(t);
                QVERIFY2(c.value(c.size() - 1) != QLatin1String("S"), qPrintable(t)); // each carried
                QCOMPARE(c, colunasGuardaveis(t));
            }
        };
        confere();
        if (QTest::currentTestFailed())
            return;

        exec(db(), "alter table ADMCONFIG add deTesteNova varchar(20)");
        exec(db(), "update ADMCONFIG set deTesteNova = 'NOVA' where cdFil = '01'");
        const QString sql = QStringLiteral("select deTesteNova from AdmConfig where cdFil = '01'");
        const QString versao =
            fSQLValor(nullptr, QStringLiteral("select ") + fColunaVersaoConfiguracao() + QStringLiteral(" from rdb$database"))
                .toString();
        pEsqueceConfiguracao();
        QVERIFY(colunasDoProcedimento().value(QStringLiteral("ADMCONFIG")) != colunasGuardaveis(QStringLiteral("ADMCONFIG")));
        QVERIFY(!fRetratoResponde(sql, {}, versao).has_value()); // to the database
        QCOMPARE(fSQLValor(nullptr, sql).toString(), QString("NOVA"));
        QCOMPARE(fRetratoResponde(QStringLiteral("select deMasc from AdmConfig where cdFil = '01'"), {}, versao)
                     .value_or(QorMatrix()),
                 QorMatrix{{QStringLiteral("9.99.999")}}); // the rest as before

        pCriaProcedimentoRetrato(db());
        pEsqueceConfiguracao();
        confere();
        QCOMPARE(fRetratoResponde(sql, {}, versao).value_or(QorMatrix()), QorMatrix{{QStringLiteral("NOVA")}});
        pEsqueceConfiguracao();
    }
};
QOR_DB_TEST(TestConfiguracaoDaAbertura)

// The branches' settings (ADMCONFIG) grow by columns of their own over the years: the
// procedures that read the settings' tables together are still made however many there are,
// each table's in a text of its own, and a table grown past what its part can carry is left
// to its own read; the answers stay the database's.
class TestRetratoConfiguracaoCrescida : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    QTemporaryDir m_config;
    fb::Attachment &db() { return m_db->db(); }

    // The screen's read of every kept column of `tabela` (its rows named by `filtro`), from
    // what is kept and from the database.
    void confereComBanco(const QString &tabela, const QString &filtro, bool juntas)
    {
        const QStringList colunas = colunasGuardaveis(db(), tabela);
        QVERIFY(colunas.size() > 2);
        const LeituraDaTela l = leComoATela(colunas, tabela, filtro);
        QVERIFY(!l.banco.isEmpty());
        QVERIFY2(l.retrato.has_value(), qPrintable(tabela));
        QCOMPARE(*l.retrato, l.banco);
        // read with the others by the procedure, or that read and the table's own after it
        if (juntas)
            QCOMPARE(l.pedidos, 1);
        else
            QVERIFY(l.pedidos > 1);
        pEsqueceConfiguracao();
    }

private slots:
    void init()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
    }
    void cleanup()
    {
        pEsqueceConfiguracao();
        qortest::clearLogin();
        m_db.reset();
    }

    void grownAdmConfig_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<bool>("levada"); // ADMCONFIG still carried by its procedure
        QTest::newRow("a few more") << 40 << true;
        QTest::newRow("many more") << 500 << false;
    }
    void grownAdmConfig()
    {
        QFETCH(int, colunas);
        QFETCH(bool, levada);
        // (one change of the table: each is a format of its own, and they are counted)
        QStringList novas, valores;
        for (int i = 1; i <= colunas; ++i) {
            const QString nome = QStringLiteral("deTesteCrescida%1").arg(i, 4, 10, QLatin1Char('0'));
            novas << QStringLiteral("add %1 varchar(8)").arg(nome);
            valores << QStringLiteral("%1 = 'V%2'").arg(nome).arg(i);
        }
        exec(db(), QStringLiteral("alter table ADMCONFIG ") + novas.join(QStringLiteral(", ")));
        exec(db(), QStringLiteral("update ADMCONFIG set ") + valores.join(QStringLiteral(", "))
                       + QStringLiteral(", deMasc = 'M''1' where cdFil = '01'"));

        // as the start's road makes them after a change of the schema
        for (const auto &[tabela, texto] : fProcedimentosRetrato(db()))
            QVERIFY2(texto.toUtf8().size() < 48 * 1024, qPrintable(tabela));
        try {
            pCriaProcedimentoRetrato(db());
        } catch (const fb::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(scalar(db(), "select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'QORRETRATO'"),
                 QStringLiteral("1"));
        const QMap<QString, QStringList> carregadas = colunasDoProcedimento(db());
        for (const char *t : {"SYSCONFIG", "SYSTELA", "ADMUSUA"})
            QCOMPARE(carregadas.value(QLatin1String(t)), colunasGuardaveis(db(), QLatin1String(t)));
        const QStringList admConfig = carregadas.value(QStringLiteral("ADMCONFIG"));
        if (levada) {
            QCOMPARE(admConfig, colunasGuardaveis(db(), QStringLiteral("ADMCONFIG")));
            QVERIFY(admConfig.contains(QStringLiteral("DETESTECRESCIDA0040")));
        } else {
            QVERIFY(!admConfig.isEmpty());
            QCOMPARE(admConfig.constLast(), QStringLiteral("S")); // left to its own read
        }

        confereComBanco(QStringLiteral("ADMCONFIG"), QStringLiteral("where cdFil = '01'"), levada);
        confereComBanco(QStringLiteral("SYSCONFIG"), QString(), true);
        QCOMPARE(fRetratoResponde(QStringLiteral("select deMasc from AdmConfig where cdFil = '01'"), {},
                                  fSQLValor(nullptr, QStringLiteral("select ") + fColunaVersaoConfiguracao()
                                                         + QStringLiteral(" from rdb$database"))
                                      .toString())
                     .value_or(QorMatrix()),
                 QorMatrix{{QStringLiteral("M'1")}});
    }

    // Made again by a start that looks at the whole schema, the procedures already as they
    // would be made are left alone; a table changed has its own made again, and the one that
    // calls them.
    void madeAgainOnlyWhatChanged()
    {
        const auto feitos = [this] {
            QStringList nomes;
            fb::setCallObserver([&nomes](const char *chamada, const QString &sql) {
                if (qstrcmp(chamada, "execute_immediate") == 0 && sql.startsWith(QLatin1String("create or alter procedure ")))
                    nomes << sql.section(u' ', 4, 4);
            });
            try {
                pCriaProcedimentoRetrato(db());
            } catch (const fb::Error &e) {
                qWarning("%s", qPrintable(e.message()));
                nomes << QStringLiteral("(erro)");
            }
            fb::setCallObserver(nullptr);
            return nomes;
        };
        QCOMPARE(feitos(), QStringList()); // as the new database has them
        exec(db(), "alter table SYSTELAPARAM add deTesteMarca varchar(5)");
        QCOMPARE(feitos(), (QStringList{QStringLiteral("QORRETRATO_SYSTELAPARAM"), QStringLiteral("QORRETRATO")}));
        QVERIFY(colunasDoProcedimento(db()).value(QStringLiteral("SYSTELAPARAM")).contains(QStringLiteral("DETESTEMARCA")));
        QCOMPARE(feitos(), QStringList());
        exec(db(), "insert into SYSTELAPARAM (cdTela, CdParam, NuColuna, TpReg, VlPadrao, deTesteMarca) values "
                   "('SYS9400', 'COR', '1', 'MARCA', 'AZUL', 'M1')");
        confereComBanco(QStringLiteral("SYSTELAPARAM"), QString(), true);
    }
};
QOR_DB_TEST(TestRetratoConfiguracaoCrescida)

// ---------------------------------------------------------------------------------

class TestDeleteBlock : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    QMdiArea *m_area = nullptr;
    fb::Attachment &db() { return m_db->db(); }

    int tipos() { return scalar(db(), "select count(*) from CADTIPO where cdTipo in ('ZZ', 'ZY')").toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        registraTela(db(), "S");
        m_area = new QMdiArea;
        pRegistraAreaTelas(m_area);
        pDefineUsuario("adm");
    }
    void init()
    {
        exec(db(), "delete from CADTIPO where cdTipo in ('ZZ', 'ZY')");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('ZZ', 'TESTE')");
    }
    void cleanupTestCase()
    {
        pRegistraAreaTelas(nullptr);
        delete m_area;
        qortest::clearLogin();
        m_db.reset();
    }

    void executorRefusesDeletesOfBlockedScreen()
    {
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TELAPRINCIPAL"), 0);
        TfTelaPrincipal *tela = telaAberta(m_area);
        QVERIFY(tela);
        qortest::MessageCatcher msg(QorAnswer::Yes);
        const QStringList apaga{"delete from CADTIPO where cdTipo = 'ZZ'"};
        QCOMPARE(fSQLExec(tela, apaga, false, true, false, true, false), int(QorExecSemDireitoExclusao));
        // a grid's row delete names the grid as owner: refused as well, even without the rights check
        QCOMPARE(fSQLExec(tela->grade, apaga, false, false, false, true, false), int(QorExecSemDireitoExclusao));
        QCOMPARE(msg.texts(), QStringList(2, "Usuário sem permissões para exclusão"));
        QCOMPARE(tipos(), 1);
        // a save that rewrites rows still goes through
        QCOMPARE(fSQLExec(tela, {"delete from CADTIPO where cdTipo = 'ZZ'", "insert into CADTIPO (cdTipo, deTipo) values ('ZY', 'NOVO')"},
                          false, true, false, true, false),
                 0);
        QCOMPARE(tipos(), 1);
        // other screens delete as before
        QCOMPARE(fSQLExec(nullptr, {"delete from CADTIPO where cdTipo = 'ZY'"}, false, false, false, true, false), 0);
        QCOMPARE(tipos(), 0);
    }

    void controllerDeleteShowsMessage2WithoutAsking()
    {
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TELAPRINCIPAL"), 0);
        TfTelaPrincipal *tela = telaAberta(m_area);
        QVERIFY(tela);
        QVERIFY(!tela->xolla->ConfirmarExcluir);
        tela->xolla->Situacao = stAlt;
        qortest::MessageCatcher msg(QorAnswer::Yes);
        tela->xolla->Excluir(tela->xolla);
        QCOMPARE(msg.texts(), QStringList{"Usuário sem permissões para exclusão"});
    }

    void freeScreenRewritesTheRestriction()
    {
        QorTela ajuda;
        ajuda.cria = [](QWidget *dono) { return new QWidget(dono); };
        ajuda.verificaDireito = false;
        pRegistraTela("QUICKHELP", ajuda);
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TELAPRINCIPAL"), 0);
        QVERIFY(fBloqShiftF2());
        // the quick help opens without the rights check but not under the last screen's block
        QCOMPARE(fAbreTela(nullptr, QString(), "QUICKHELP"), 0);
        QVERIFY(!fBloqShiftF2());
        QVERIFY(!fTelaRestrita());
        m_area->closeAllSubWindows();
        esvaziaEventos();
    }

    void unblockedAgainWhenRightChanges()
    {
        exec(db(), "update ADMACESSO set IDBLOQ_SHIFTF2 = 'N' where cdTela = 'SYS9100'");
        QCOMPARE(fAbreTela(nullptr, "SYS9100", "TELAPRINCIPAL"), 0);
        TfTelaPrincipal *tela = telaAberta(m_area);
        QVERIFY(tela);
        qortest::MessageCatcher msg(QorAnswer::Yes);
        QCOMPARE(fSQLExec(tela, {"delete from CADTIPO where cdTipo = 'ZZ'"}, false, true, false, true, false), 0);
        QCOMPARE(tipos(), 0);
        QVERIFY(msg.texts().isEmpty());
        exec(db(), "update ADMACESSO set IDBLOQ_SHIFTF2 = 'S' where cdTela = 'SYS9100'");
    }
};
QOR_DB_TEST(TestDeleteBlock)

// ---------------------------------------------------------------------------------

// Answers the branch look-up when it shows: picks a row (0 cancels) and records the list.
struct RespondeFiliais
{
    int linha = 0;
    QStringList vistas;
    int vezes = 0;
    QTimer timer;
    explicit RespondeFiliais(int l)
        : linha(l)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto *dlg = qobject_cast<TfCnsSysFil *>(QApplication::activeModalWidget());
            if (!dlg || dlg->property("respondido").toBool())
                return;
            dlg->setProperty("respondido", true);
            ++vezes;
            for (int r = 1; r <= dlg->SG->RowCount(); ++r)
                vistas << dlg->SG->AsStr(1, r) + " " + dlg->SG->AsStr(2, r);
            if (linha == 0) {
                dlg->bCancela->click();
                return;
            }
            dlg->SG->GoToRow(linha);
            dlg->bOK->click();
        });
        timer.start();
    }
};

class TestBranchLookup : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::addCompany(db(), "02", "OUTRA");
        qortest::addBranch(db(), "02", "FILIAL DOIS", "01", "02");
        qortest::addBranch(db(), "03", "FILIAL TRES", "02", "01");
        qortest::addBranch(db(), "04", "FILIAL QUATRO", "01", "03");
        qortest::addUser(db(), {.cdUsua = "two", .nmUsua = "DOIS", .filiais = {"01", "02", "03"}});
        pRegistraConsultas();
        pDefineUsuario("two");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void returnedColumn_data()
    {
        QTest::addColumn<QString>("usaEmpresa");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("linhas");
        const QStringList todas{"01 MATRIZ", "02 FILIAL DOIS", "04 FILIAL QUATRO", "03 FILIAL TRES"};
        QTest::newRow("no filter") << "S" << "" << todas;
        QTest::newRow("filter, companies") << "S" << "cdemp = '02' and " << QStringList{"01 FILIAL TRES"};
        QTest::newRow("filter, no companies") << "N" << "cdemp = '02' and " << QStringList{"03 FILIAL TRES"};
    }
    void returnedColumn()
    {
        QFETCH(QString, usaEmpresa);
        QFETCH(QString, filtro);
        QFETCH(QStringList, linhas);
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = ?", {usaEmpresa});
        RespondeFiliais resposta(1);
        QCOMPARE(fConsulta(nullptr, "cnssysfil", 1, filtro), linhas.first().left(2));
        QCOMPARE(resposta.vistas, linhas);
        QCOMPARE(sRetornoConsulta, linhas.first().left(2));
        QCOMPARE(fConsulta(nullptr, "CNSSYSFIL", 2, filtro), linhas.first().mid(3));
    }

    void unknownNameOpensNothing()
    {
        RespondeFiliais resposta(1);
        QCOMPARE(fConsulta(nullptr, "CnsCadEmp", 1), QString());
        QCOMPARE(resposta.vezes, 0);
    }

    void branchDialogSearch()
    {
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = 'S'");
        TfSysEmp dlg;
        QCOMPARE(dlg.cdEmp->text(), QString("01"));
        dlg.XollaMainPesquisar(dlg.cdEmp); // no company look-up: rebuilds the allowed list
        QCOMPARE(dlg.filiais, (QStringList{"01", "02"}));
        {
            RespondeFiliais cancela(0);
            QTest::keyClick(dlg.cdFilEmp, Qt::Key_F4);
            QCOMPARE(cancela.vezes, 1);
            QCOMPARE(dlg.cdFilEmp->text(), QString());
        }
        RespondeFiliais resposta(2);
        QTest::keyClick(dlg.cdFilEmp, Qt::Key_F4);
        // only the user's branches of company 01
        QCOMPARE(resposta.vistas, (QStringList{"01 MATRIZ", "02 FILIAL DOIS"}));
        QCOMPARE(dlg.cdFilEmp->text(), QString("02"));
        QCOMPARE(dlg.nmFil->text(), QString("FILIAL DOIS")); // the field's exit handling ran
        QCOMPARE(dlg.cdFil->text(), QString("02"));
    }
};
QOR_DB_TEST(TestBranchLookup)

// ---------------------------------------------------------------------------------

// Runs inside xvfb-run on the xcb platform: the main window after login, saved as a
// picture beside the build for people to look at.
class TestMainWindowPicture : public QObject
{
    Q_OBJECT
private slots:
    void shoot()
    {
        qortest::DataModuleDatabase base;
        qortest::clearLogin();
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.setWindowTitle(fMontaTitulo(QString()));
        Login login("adm", "test");
        w.resize(1280, 800);
        w.showNormal();
        QTRY_VERIFY(!fUsuarioAtual().isEmpty());
        QTRY_VERIFY(!fFilialAtual().isEmpty());
        w.QorTimerTimer();
        QTest::qWait(300);
        // where the screenshot test asks for it, else among the build's artifacts
        const QString arquivo = qEnvironmentVariable("QOR_FOTO_JANELA",
                                                     qortest::binaryDir() + "/artifacts/mainwindow-after-login.png");
        QDir().mkpath(QFileInfo(arquivo).path());
        const QImage foto = w.grab().toImage();
        QVERIFY(!foto.isNull());
        QVERIFY(foto.save(arquivo));
        qortest::clearLogin();
    }
};
QOR_TEST_REGISTER_(TestMainWindowPicture)

class TestMainWindowScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void underXvfb()
    {
        const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
        if (xvfb.isEmpty())
            QSKIP("xvfb-run is not installed");
        // a file of this run's own: the embedded and the server run of this test go side by side
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath("mainwindow-after-login.png");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QOR_FOTO_JANELA", arquivo);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", QCoreApplication::applicationFilePath(), "TestMainWindowPicture"});
        QVERIFY(p.waitForFinished(120000));
        const QByteArray saida = p.readAll();
        if (p.exitCode() != 0 && saida.contains("platform plugin"))
            QSKIP("the xcb platform cannot start here");
        QVERIFY2(p.exitCode() == 0, saida.constData());
        QVERIFY(QFile::exists(arquivo));
        QVERIFY(!QImage(arquivo).isNull());
    }
};
QOR_DB_TEST(TestMainWindowScreenshot)

#include "tst_mainwindow.moc"
