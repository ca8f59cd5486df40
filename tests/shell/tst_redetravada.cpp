// A network link that hangs instead of dropping (packets neither answered nor refused): a
// relay between the program and its server stopped whole, under reads, saves and commits.
// The program's thread stays alive (its timers fire), a window names the wait past a moment,
// what is typed meanwhile lands once the server answers, Esc or the bound asks the server
// whether it is there (a server that answers is waited for, and Esc cancels its statement
// alone; a silent one has its connection given up with the network notice), the program
// ends whatever the link does, and the rows read back agree with what the program said.

#include "../registries/CadastroTestSupport.h"
#include "FbClient.h"
#include "FbObserver.h"
#include "FbWait.h"
#include "LiveWeight.h"
#include "QorDialogs.h"
#include "QorTest.h"
#include "QorTestMessages.h"
#include "ReportCore.h"
#include "SerialTestSupport.h"
#include "ServidorDeTeste.h"
#include "UCadPais.h"
#include "UPrdPesagemTimer.h"
#include "QorDisplayGrid.h"
#include "QorReadProgress.h"
#include "UCnsFrame.h"
#include "UPrdPesagemTransp.h"
#include "UQorConexao.h"
#include "UQorConsultas.h"
#include "UQorDefBD.h"
#include "UQorDuasFases.h"
#include "UQorEsperaServidor.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorRelogio.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>
#include <optional>
#include <csignal>
#include <thread>

namespace {

using namespace qortest::servidor;

// A form whose object name is CADTRAVADA, for the executor's screen column.
class TfCadTravada : public QWidget
{
    Q_OBJECT
};

// Another computer of the company, on a thread of its own: changes CADUF's row AA and holds
// it (its transaction open) until let go; let go at the latest when it goes out of scope.
class OutroComputador
{
public:
    explicit OutroComputador(const QString &banco)
        : m_thread([this, banco] {
              fb::Attachment db;
              db.attach(banco, qortest::dbUser(), qortest::dbPassword());
              fb::Transaction tr(db);
              {
                  fb::Statement st(db, tr, QStringLiteral("update CADUF set nmUF = 'OUTRO' where cdUF = 'AA'"));
                  st.execute();
              }
              segurando = true;
              while (!m_solta)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              tr.rollback();
          })
    {
    }
    ~OutroComputador()
    {
        solta();
        m_thread.join();
    }
    // from any thread; the row is free once its rollback is through
    void solta() { m_solta = true; }
    std::atomic<bool> segurando = false;

private:
    std::atomic<bool> m_solta = false;
    std::thread m_thread; // last: starts once the flags are made
};

// The operator in front of the screen, seen from the program's own thread: a timer that
// ticks all along (it fires only while the thread is alive) and looks for the wait's window.
class OperadorDaEspera
{
public:
    OperadorDaEspera()
    {
        m_relogio.start();
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            ++tiques;
            TfEsperaServidor *j = janela();
            if (!j) {
                if (antesDaJanela)
                    antesDaJanela(m_relogio.elapsed());
                return;
            }
            if (!m_desdeJanela.isValid()) {
                m_desdeJanela.start();
                janelaApos = m_relogio.elapsed();
                textoDaJanela = j->lbMsg->text() + u' ' + j->lbTempo->text();
                tiquesAntesDaJanela = tiques;
            }
            if (acao)
                acao(j, m_desdeJanela.elapsed());
        });
        m_timer.start();
    }
    static TfEsperaServidor *janela()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<TfEsperaServidor *>(w); j && j->isVisible())
                return j;
        return nullptr;
    }
    // Esc on the window once it has been shown for `ms`; when it was pressed (ms of the clock).
    void escApos(int ms)
    {
        acao = [this, ms](TfEsperaServidor *j, qint64 mostrada) {
            if (mostrada < ms || escEm >= 0)
                return;
            escEm = m_relogio.elapsed();
            QTest::keyClick(j, Qt::Key_Escape);
        };
    }
    qint64 agora() const { return m_relogio.elapsed(); }

    std::function<void(TfEsperaServidor *, qint64)> acao;
    // on each tick while no wait's window shows (ms of the clock)
    std::function<void(qint64)> antesDaJanela;
    int tiques = 0;
    int tiquesAntesDaJanela = 0;
    qint64 janelaApos = -1;
    qint64 escEm = -1;
    QString textoDaJanela;

private:
    QTimer m_timer;
    QElapsedTimer m_relogio;
    QElapsedTimer m_desdeJanela;
};

} // namespace

class TestRedeTravada : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorProprio> m_servidor;
    TfCadTravada m_tela;

    int grava(const QString &codigo) { return gravaEstado(&m_tela, codigo); }

private slots:
    void initTestCase() { m_servidor = std::make_unique<ServidorProprio>(); }
    void cleanupTestCase() { m_servidor.reset(); }
    void init() { QVERIFY(iniciaTeste(*m_servidor)); }
    void cleanup() { QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).remove(QStringLiteral("DefBD/EsperaServidor")); }

    // The link hangs under a read, a save before its commit, or under the log database's link
    // alone: the program's thread lives on (its timer ticks through the wait), the window
    // shows past a moment and names the wait; Esc (or the bound of the setting) gives the
    // keys back within seconds with the network notice, nothing is saved and nothing left in
    // limbo; the link moving again, the next action works.
    void hungLinkGivenUp_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("esc");
        // how the operator gives up: 0 Esc, 1 the main window's close button, 2 Alt+F4 (the
        // Alt reaching the program, the close made by the window manager)
        QTest::addColumn<int>("como");
        QTest::newRow("read, Esc") << 0 << true << 0;
        QTest::newRow("read, the bound") << 0 << false << 0;
        QTest::newRow("read, the main window's close button") << 0 << true << 1;
        QTest::newRow("save before its commit, Esc") << 1 << true << 0;
        QTest::newRow("save before its commit, Alt+F4") << 1 << true << 2;
        QTest::newRow("save, the log database's link alone, Esc") << 2 << true << 0;
        // the link hangs inside a step of two calls side by side, one on each database
        QTest::newRow("save, under its statement beside its audit rows, Esc") << 3 << true << 0;
        QTest::newRow("save, under its rights' read beside the log's start, Esc") << 4 << true << 0;
        QTest::newRow("save, under its start beside its audit rows, Esc") << 5 << true << 0;
    }
    void hungLinkGivenUp()
    {
        QFETCH(int, caso);
        QFETCH(bool, esc);
        QFETCH(int, como);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = caso > 0 ? m_servidor->banco(QStringLiteral("log.fdb")) : QString();
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        const QString principal = caso == 2 ? banco : rele.caminho(banco);
        const QString log = caso == 0 ? QString() : rele.caminho(bancoLog);
        if (!esc)
            QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(QStringLiteral("DefBD/EsperaServidor"), 5);
        qortest::MessageCatcher mensagens;
        Programa programa(principal, log);
        QVERIFY(programa.ok);
        QCOMPARE(bConectadoLog, caso > 0);
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        const bool direitos = caso >= 4;
        if (direitos)
            executaNoBanco(banco, {QStringLiteral("insert into SYSTELA (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, "
                                                  "nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar) values ('TST9100', "
                                                  "'Teste', 'N', 'CADTRAVADA', 'CAD', 9, 1, 'N', 0, 'N')"),
                                   QStringLiteral("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, "
                                                  "idExcluir, IdLimitar, IDBLOQ_SHIFTF2) values ('01', 'TST9100', 'S', "
                                                  "'S', 'S', 'N', 'N')")});
        std::optional<LoginAdm> login;
        if (direitos)
            login.emplace();
        // a save that once ran whole: its statements are prepared, its rights read once
        if (caso > 0) {
            QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("ZZ"))}, true, direitos, false, true, false), 0);
            executaNoBanco(banco, {QStringLiteral("delete from CADUF")});
            executaNoBanco(bancoLog, {QStringLiteral("delete from SYSLOG")});
        }

        // where the link hangs: before the save (cases 0-2, 4), or once both calls of the
        // save's first step have been answered (the two starts; the rights' read and the
        // log's start), so that it hangs under the second
        std::atomic<int> respondidas = 0;
        std::atomic<bool> congelou = false;
        const bool noSegundoPasso = caso == 3 || caso == 5;
        if (noSegundoPasso)
            fb::setCallObserver([&](const char *chamada, const QString &sql) {
                const bool primeiroPasso = qstrcmp(chamada, "start") == 0
                                           || (qstrcmp(chamada, "fetch") == 0 && sql.contains(QStringLiteral("idSalvar")));
                if (primeiroPasso && ++respondidas == 2) {
                    rele.congela();
                    congelou = true;
                }
            });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        // the main window, whose close button the operator may use
        QWidget principalJanela;
        principalJanela.resize(200, 100);
        principalJanela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principalJanela));
        if (!noSegundoPasso)
            rele.congela();
        OperadorDaEspera operador;
        if (esc && como == 0)
            operador.escApos(1500);
        QStringList contagens;
        // ticks of the program's thread with the wait's window gone and the notice not yet
        // told: the screen looked idle. One may come inside the notice's own showing, as the
        // window it replaces goes.
        int ociosos = 0;
        operador.antesDaJanela = [&](qint64) {
            if (operador.janelaApos >= 0 && mensagens.texts().isEmpty())
                ++ociosos;
        };
        const auto escDaJanela = operador.acao;
        operador.acao = [&, escDaJanela](TfEsperaServidor *j, qint64 mostrada) {
            contagens << j->lbTempo->text();
            if (escDaJanela)
                escDaJanela(j, mostrada);
            if (como > 0 && mostrada >= 1500 && operador.escEm < 0) {
                operador.escEm = operador.agora();
                if (como == 2)
                    QTest::keyPress(&principalJanela, Qt::Key_Alt, Qt::AltModifier);
                // the window manager's close reaches the platform's window
                QCloseEvent fecha;
                QCoreApplication::sendEvent(principalJanela.windowHandle(), &fecha);
                if (como == 2)
                    QTest::keyRelease(&principalJanela, Qt::Key_Alt);
            }
        };
        const qint64 inicio = operador.agora();
        if (caso == 0)
            QCOMPARE(contaEstados(), QString());
        else
            QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("AA"))}, true, direitos, false, true, false), QorExecErro);
        const qint64 fim = operador.agora();
        fb::setCallObserver(nullptr);
        QVERIFY(!noSegundoPasso || congelou);
        QVERIFY2(operador.janelaApos >= 0, "the wait's window never showed");
        // past a moment, not at once
        QVERIFY2(operador.janelaApos - inicio >= TfEsperaServidor::kMostraApos - 50, qPrintable(QString::number(operador.janelaApos)));
        QVERIFY2(operador.textoDaJanela.contains(QStringLiteral("Aguardando o servidor de banco de dados...")),
                 qPrintable(operador.textoDaJanela));
        QVERIFY2(operador.textoDaJanela.contains(QStringLiteral("Esc cancela")), qPrintable(operador.textoDaJanela));
        // the thread alive all along: the timer kept its pace before and after the window came
        QVERIFY2(operador.tiquesAntesDaJanela >= 10, qPrintable(QString::number(operador.tiquesAntesDaJanela)));
        QVERIFY2(operador.tiques - operador.tiquesAntesDaJanela >= 10, qPrintable(QString::number(operador.tiques)));
        if (esc) {
            QVERIFY(operador.escEm >= 0);
            QVERIFY2(fim - operador.escEm < 5000, qPrintable(QString::number(fim - operador.escEm)));
        } else {
            QVERIFY2(fim - inicio >= 5000 && fim - inicio < 15000, qPrintable(QString::number(fim - inicio)));
            QVERIFY2(operador.textoDaJanela.contains(QStringLiteral("de 5 segundos")), qPrintable(operador.textoDaJanela));
        }
        QVERIFY(!OperadorDaEspera::janela());
        // the window stood until the notice took its place
        QVERIFY2(ociosos <= 1, qPrintable(QString::number(ociosos)));
        // the count never went past the bound
        static const QRegularExpression deLimite(QStringLiteral("^(\\d+) segundos? de (\\d+) segundos"));
        for (const QString &c : std::as_const(contagens)) {
            const QRegularExpressionMatch m = deLimite.match(c);
            QVERIFY2(!m.hasMatch() || m.captured(1).toInt() <= m.captured(2).toInt(), qPrintable(c));
        }
        // nothing was typed: the notice says only itself
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(fConexaoPerdida());
        QVERIFY(principalJanela.isVisible());
        QVERIFY2(programa.log().contains(esc ? QStringLiteral("interrompida (Esc)") : QStringLiteral("não respondeu em 5 segundos")),
                 qPrintable(programa.log()));
        // in the operator's language: the client library's words are not shown
        for (const char *ingles : {"Error", "connection", "network", "cancelled"})
            QVERIFY2(!programa.log().contains(QLatin1String(ingles)), qPrintable(programa.log()));

        // the link moves again: the next action connects again by itself
        rele.descongela();
        mensagens.clear();
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QVERIFY(!fConexaoPerdida());
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        if (caso > 0) {
            QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("0"));
            QCOMPARE(transacoesEmLimbo(bancoLog), 0);
            QCOMPARE(grava(QStringLiteral("BB")), 0);
            logConcluido();
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'BB'")), QStringLiteral("1"));
            QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("1"));
        }
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
    }

    // The link hangs while the start connects: both databases are connected at once, one
    // wait for the two. The wait's window shows past a moment with the program's thread alive,
    // Esc gives the keys back; a database whose link answered is connected all the same, one
    // whose link hung is told as not connected.
    void startOnAHungLink_data()
    {
        QTest::addColumn<bool>("soLog");
        QTest::newRow("both databases' link") << false;
        QTest::newRow("the log database's link alone") << true;
    }
    void startOnAHungLink()
    {
        QFETCH(bool, soLog);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        rele.congela();
        qortest::MessageCatcher mensagens;
        // With the log's link alone hung, the operator gives up once the main database holds
        // the program's connection (a loaded machine may take longer than the wait's moment to
        // make it): a watcher beside sees it from the server, and the client reads its answer
        // within the quarter of a second after that.
        std::atomic<bool> principalFeita = !soLog;
        std::atomic<bool> fimDoOlheiro = false;
        std::thread olheiro;
        if (soLog)
            olheiro = std::thread([&] {
                try {
                    fb::Attachment db;
                    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
                    const QString sql = QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = %1 "
                                                       "and mon$attachment_id <> current_connection")
                                            .arg(QCoreApplication::applicationPid());
                    while (!fimDoOlheiro) {
                        if (qortest::scalar(db, sql).trimmed() != QLatin1String("0")) {
                            principalFeita = true;
                            return;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                } catch (const fb::Error &e) {
                    qWarning("%s", qPrintable(e.message()));
                    principalFeita = true; // the test tells what became of the start
                }
            });
        const auto juntaOlheiro = qScopeGuard([&] {
            fimDoOlheiro = true;
            if (olheiro.joinable())
                olheiro.join();
        });
        OperadorDaEspera operador;
        QElapsedTimer desdeAPrincipal;
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            if (operador.escEm >= 0 || mostrada < 1000 || !principalFeita)
                return;
            if (!desdeAPrincipal.isValid())
                desdeAPrincipal.start();
            if (soLog && desdeAPrincipal.elapsed() < 250)
                return;
            operador.escEm = operador.agora();
            QTest::keyClick(j, Qt::Key_Escape);
        };
        const qint64 inicio = operador.agora();
        Programa programa(soLog ? banco : rele.caminho(banco), rele.caminho(bancoLog));
        const qint64 fim = operador.agora();
        QVERIFY2(operador.janelaApos >= 0, "the wait's window never showed");
        QVERIFY2(operador.janelaApos - inicio >= TfEsperaServidor::kMostraApos - 50, qPrintable(QString::number(operador.janelaApos)));
        QVERIFY2(operador.tiquesAntesDaJanela >= 10, qPrintable(QString::number(operador.tiquesAntesDaJanela)));
        QVERIFY(operador.escEm >= 0);
        QVERIFY2(fim - operador.escEm < 5000, qPrintable(QString::number(fim - operador.escEm)));
        QVERIFY(!OperadorDaEspera::janela());
        QCOMPARE(programa.ok, soLog);
        QVERIFY(!bConectadoLog);
        const QStringList textos = mensagens.texts();
        QCOMPARE(textos.size(), soLog ? 1 : 2);
        QVERIFY2(textos.last().startsWith(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados de Log: ")),
                 qPrintable(textos.join(u'|')));
        if (!soLog)
            QVERIFY2(textos.first().startsWith(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados: ")),
                     qPrintable(textos.join(u'|')));
        else
            QCOMPARE(contaEstados(), QStringLiteral("0")); // the main database works
        rele.descongela();
    }

    // The link hangs while the server holds a save's commit; the server then keeps or undoes
    // it, its answer stuck in the hung link. Esc gives the keys back, the save told as not
    // confirmed; once the link moves, what became of it is read from what it wrote and told,
    // as the rows have it.
    void hungDuringCommit_data()
    {
        QTest::addColumn<bool>("mantida");
        QTest::newRow("commit kept") << true;
        QTest::newRow("commit undone") << false;
    }
    void hungDuringCommit()
    {
        QFETCH(bool, mantida);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, retemCommit(mantida ? QStringLiteral("K") : QStringLiteral("D")));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);

        fb::Attachment direto; // the server reached without the relay, from another thread
        direto.attach(banco, qortest::dbUser(), qortest::dbPassword());
        auto trava = std::make_unique<fb::Transaction>(direto);
        {
            fb::Statement st(direto, *trava, QStringLiteral("update TRAVA set id = id"));
            st.execute();
        }
        std::atomic<bool> desiste = false;
        std::atomic<bool> pronto = false;
        std::thread ajudante([&] {
            fb::Attachment db;
            db.attach(banco, qortest::dbUser(), qortest::dbPassword());
            auto espera = [&](const QString &sql) { return qortest::esperaContagem(db, sql, desiste); };
            // the commit under way on the server: the link hangs, then the commit is let go
            if (!espera(QStringLiteral("select count(*) from RETIDO")))
                return;
            rele.congela();
            trava->rollback();
            if (mantida && !espera(QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")))
                return;
            pronto = true;
        });
        const auto junta = qScopeGuard([&] {
            desiste = true;
            ajudante.join();
        });
        OperadorDaEspera operador;
        operador.acao = [&](TfEsperaServidor *j, qint64) {
            if (pronto && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
        };
        QCOMPARE(grava(QStringLiteral("AA")), QorExecErro);
        QVERIFY(operador.escEm >= 0);
        QVERIFY2(operador.agora() - operador.escEm < 5000, qPrintable(QString::number(operador.agora() - operador.escEm)));
        const QStringList ditas = mensagens.texts();
        QVERIFY2(ditas.contains(fMensagem(270)), qPrintable(ditas.join(u'|')));
        QVERIFY2(ditas.last().contains(QStringLiteral("A gravação não pôde ser confirmada")), qPrintable(ditas.join(u'|')));

        rele.descongela();
        mensagens.clear();
        novaAcao();
        QTRY_COMPARE(contaEstados(), mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY2(mensagens.texts().size() == 1
                     && mensagens.texts().first().contains(mantida ? QStringLiteral("foi concluída no servidor")
                                                                   : QStringLiteral("não foi gravada")),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
    }

    // A truck's exit whose commit is done on the server while the link hangs with its answer:
    // told then as not confirmed, and once the link moves as done on the server. Neither the
    // weight file nor the ticket, made after a save known to stand, is made late: the same box
    // says they were not and how to print the ticket.
    void truckExitDoneOnTheServerDuringAHang()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        pRegistraConsultas();
        QTemporaryDir integracao;
        executaNoBanco(banco, {QStringLiteral("update SYSCONFIG set dePathInteg = '%1', DEPATHREL = '%2'")
                                   .arg(integracao.path(), qortest::sourceDir() + QStringLiteral("/reports")),
                               QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', "
                                              "'SOJA EM GRAO', 'KG', 'P')"),
                               QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', "
                                              "'COOPERATIVA SUL')"),
                               QStringLiteral("insert into PRDPESAGEM (nuPesagem, dtPesagem, nuPlaca, cdPro, cdCliFor, "
                                              "qtPesagem, tpPesagem, tpTela) values (1, current_timestamp, 'ABC1234', "
                                              "'000001', '000010', 30000, 'A', 'R')")});
        // the exit's commit held on the server until let go
        executaNoBanco(banco, retemCommit(QStringLiteral("K"))
                                  + QStringList{QStringLiteral("create trigger PRDPESAGEM_RETEM for PRDPESAGEM after update "
                                                               "as begin rdb$set_context('USER_TRANSACTION', 'RETER', '1'); end")});
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "D000000"}, {"DECIMAIS", "0"}}));
        std::atomic<bool> paraBalanca = false;
        std::thread balanca([&] {
            while (!paraBalanca) {
                pty.write("D021000\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        const auto paraAlimentacao = qScopeGuard([&] {
            paraBalanca = true;
            balanca.join();
        });
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        TfPrdPesagemTransp tela;
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        // "Saída" (the arrow on the direction) lists the trucks in the yard: Enter takes the one
        QTimer escolhe;
        escolhe.setInterval(20);
        QObject::connect(&escolhe, &QTimer::timeout, [&] {
            auto *d = qobject_cast<TfCnsGradeBase *>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("fCnsPrdPesagemTransp") || !d->isVisible()
                || QApplication::focusWidget() != d->Grade || d->Grade->model()->rowCount() != 1)
                return;
            escolhe.stop();
            QTest::keyClick(d->Grade, Qt::Key_Return);
        });
        escolhe.start();
        tela.sbEntrada->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.sbEntrada));
        QTest::keyClick(tela.sbEntrada, Qt::Key_Right);
        QTRY_VERIFY(tela.sbSaida->isChecked());
        QTRY_COMPARE(tela.nuPesagem->Text().toInt(), 1);
        QApplication::setActiveWindow(&tela);
        QTRY_VERIFY(tela.balanca && tela.balanca->leituraValida());
        QTRY_VERIFY(QApplication::focusWidget());

        fb::Attachment direto; // the server reached without the relay, from another thread
        direto.attach(banco, qortest::dbUser(), qortest::dbPassword());
        auto trava = std::make_unique<fb::Transaction>(direto);
        {
            fb::Statement st(direto, *trava, QStringLiteral("update TRAVA set id = id"));
            st.execute();
        }
        std::atomic<bool> desiste = false;
        std::atomic<bool> pronto = false;
        std::thread ajudante([&] {
            fb::Attachment db;
            db.attach(banco, qortest::dbUser(), qortest::dbPassword());
            auto espera = [&](const QString &sql) { return qortest::esperaContagem(db, sql, desiste); };
            // the commit under way on the server: the link hangs, then the commit is let go
            if (!espera(QStringLiteral("select count(*) from RETIDO")))
                return;
            rele.congela();
            trava->rollback();
            if (!espera(QStringLiteral("select count(*) from PRDPESAGEM where qtSaida = 21000 and dtFecha is not null")))
                return;
            pronto = true;
        });
        const auto junta = qScopeGuard([&] {
            desiste = true;
            ajudante.join();
        });
        OperadorDaEspera operador;
        operador.acao = [&](TfEsperaServidor *j, qint64) {
            if (pronto && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
        };
        // F2 and "Sim"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(operador.escEm >= 0);
        QTRY_VERIFY(mensagens.texts().size() >= 2);
        QVERIFY2(mensagens.texts().last().contains(QStringLiteral("A gravação não pôde ser confirmada")),
                 qPrintable(mensagens.texts().join(u'|')));
        const QString peso = integracao.filePath(QStringLiteral("peso.txt"));
        QVERIFY(!QFile::exists(peso));

        rele.descongela();
        mensagens.clear();
        novaAcao();
        QVERIFY(!contaEstados().isEmpty());
        // one box: the save done, the weight file and the ticket not made, how to print it
        QTRY_COMPARE(mensagens.texts().size(), 1);
        const QString dita = mensagens.texts().first();
        QVERIFY2(dita.contains(QStringLiteral("foi concluída no servidor")) && dita.contains(QStringLiteral("peso.txt"))
                     && dita.contains(QRegularExpression(QStringLiteral("ticket da pesagem 0*1 não foi impresso")))
                     && dita.contains(QStringLiteral("\"Imprime diretamente\"")),
                 qPrintable(dita));
        QVERIFY(!QFile::exists(peso));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from PRDPESAGEM where qtSaida = 21000 and dtFecha is not null")),
                 QStringLiteral("1"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
    }

    // A save is told once its main half has committed, its log half's commit going on
    // beside; the log database's link hangs right then. The save was told whole. The next
    // save waits for that commit behind the wait's window; Esc gives the keys back with the
    // network notice and nothing of that save; the first one's audit half, left prepared,
    // is told in the log pane, and committed once the link moves: the first save whole on
    // both databases, the second on neither, nothing in limbo, the next save as usual.
    void hungWhileTheLogHalfCommits()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(banco, rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        bool congelado = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == 2 && !congelado) {
                rele.congela();
                congelado = true;
            }
        });
        const auto semEtapa = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        QVERIFY(congelado);
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")), QStringLiteral("1"));

        OperadorDaEspera operador;
        operador.escApos(300);
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QVERIFY2(operador.janelaApos >= 0, "the wait's window never showed");
        QVERIFY(operador.escEm >= 0);
        QVERIFY2(operador.agora() - operador.escEm < 5000, qPrintable(QString::number(operador.agora() - operador.escEm)));
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(fConexaoPerdida());
        QTRY_VERIFY2(programa.log().contains(QStringLiteral("A auditoria da última gravação ficou pendente no banco de log")),
                     qPrintable(programa.log()));

        rele.descongela();
        mensagens.clear();
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QVERIFY(!fConexaoPerdida());
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' "
                                                       "and deLog containing 'AA'")),
                 QStringLiteral("1"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where deLog containing 'BB'")),
                 QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'BB'")), QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        logConcluido();
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("2"));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
    }

    // The link hangs at each step of a save's two-phase commit: the main half prepared alone,
    // both prepared (the main half's commit sent into the hung link), the main half committed
    // (the log half's commit sent). The operator gives up with Esc; then either the link moves
    // again before the next action, or the connections it carried stay hung while the next
    // action connects anew (what they hold may still reach the server). The next action
    // settles the save: the program's lost connections are ended on the server first, and the
    // log half goes the way its main half went. Read back on both databases: the state and its
    // audit row together or neither, nothing in limbo, the log readable, the operator told
    // what became of the save, naming the screen as the menu does.
    void hungInsideTheTwoPhaseCommit_data()
    {
        QTest::addColumn<int>("etapa");
        QTest::addColumn<bool>("presas");
        QTest::newRow("main prepared alone, the link let go") << 3 << false;
        QTest::newRow("main prepared alone, its connections left hung") << 3 << true;
        QTest::newRow("both prepared, the link let go") << 1 << false;
        QTest::newRow("both prepared, its connections left hung") << 1 << true;
        QTest::newRow("main committed, the link let go") << 2 << false;
        QTest::newRow("main committed, its connections left hung") << 2 << true;
    }
    void hungInsideTheTwoPhaseCommit()
    {
        QFETCH(int, etapa);
        QFETCH(bool, presas);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        m_tela.setWindowTitle(QStringLiteral("TST9100 - Teste de gravação"));
        const auto semTitulo = qScopeGuard([this] { m_tela.setWindowTitle(QString()); });
        // a save that ran whole first: the connections' numbers are known, as on any later save
        QCOMPARE(grava(QStringLiteral("ZZ")), 0);
        logConcluido();

        bool congelado = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == etapa && !congelado) {
                rele.congela();
                congelado = true;
            }
        });
        const auto semEtapa = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });
        OperadorDaEspera operador;
        operador.escApos(300);
        // ticks with the wait's window gone and the notice not yet told (one may fall inside
        // the notice's own showing, as the window goes)
        int ociosos = 0;
        operador.antesDaJanela = [&](qint64) {
            if (operador.janelaApos >= 0 && mensagens.texts().isEmpty())
                ++ociosos;
        };
        if (etapa == 2) {
            // told saved once its main half committed; the next save waits for its log half
            QCOMPARE(grava(QStringLiteral("AA")), 0);
            QVERIFY(congelado);
            QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        } else {
            QCOMPARE(grava(QStringLiteral("AA")), QorExecErro);
            QVERIFY(congelado);
            const QStringList ditas = mensagens.texts();
            QVERIFY2(ditas.contains(fMensagem(270)), qPrintable(ditas.join(u'|')));
            QVERIFY2(ditas.last().contains(QStringLiteral("A gravação não pôde ser confirmada")), qPrintable(ditas.join(u'|')));
        }
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY(operador.escEm >= 0);
        QVERIFY(fConexaoPerdida());
        // the window stood until the notice took its place
        QVERIFY2(ociosos <= 1, qPrintable(QString::number(ociosos)));
        operador.antesDaJanela = nullptr;

        if (presas)
            rele.descongelaNovas();
        else
            rele.descongela();
        const auto soltaTudo = qScopeGuard([&rele] { rele.descongela(); });
        // the main half's commit, let go with the link, reaches the server before the next
        // action: the save was made though its answer was lost
        // (a row of a half still prepared cannot be read meanwhile)
        auto feita = [&banco] {
            try {
                return valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'"));
            } catch (const fb::Error &e) {
                return e.message();
            }
        };
        // ... unless the end of the connection the program gave up overtook it on the way: the
        // half then stays prepared with no connection, in limbo. Waited for until the server
        // has decided (the row readable, or the prepared half left by its connection), and
        // the next action judged by what it decided.
        bool chegou = false;
        if (etapa == 1 && !presas) {
            auto semDono = [&banco] {
                return valorNoBanco(banco, QStringLiteral("select count(*) from rdb$transactions t where "
                                                          "t.rdb$transaction_state = 1 and not exists (select 1 from "
                                                          "mon$transactions m where m.mon$transaction_id = "
                                                          "t.rdb$transaction_id)"));
            };
            QTRY_VERIFY_WITH_TIMEOUT(feita() == QLatin1String("1") || semDono() != QLatin1String("0"), 60000);
            chegou = feita() == QLatin1String("1");
            if (!chegou)
                qInfo("the main half's commit was overtaken by its connection's end: the save is to be undone");
        }
        mensagens.clear();
        novaAcao();
        QVERIFY(!contaEstados().isEmpty());
        QVERIFY(!fConexaoPerdida());

        // what the next action found and told
        const QString aa = valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'"));
        const QString auditoriaAa = valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' "
                                                                          "and deLog containing 'AA'"));
        QCOMPARE(auditoriaAa, aa);
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
        if (etapa == 2) {
            QCOMPARE(aa, QStringLiteral("1"));
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        } else {
            // a save whose commit never left the hung link is undone; one whose commit reached
            // the server is whole, its audit row committed too
            QCOMPARE(aa, chegou ? QStringLiteral("1") : QStringLiteral("0"));
            const QString esperada = aa == QLatin1String("1") ? QStringLiteral("foi concluída no servidor")
                                                              : QStringLiteral("não foi gravada");
            QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().contains(esperada)
                         && mensagens.texts().first().contains(QStringLiteral("TST9100 - Teste de gravação")),
                     qPrintable(mensagens.texts().join(u'|')));
        }
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'BB'")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where deLog containing 'BB'")),
                 QStringLiteral("0"));

        // the hung connections let go at last: what they still held changes nothing
        rele.descongela();
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        logConcluido();
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF in ('AA', 'ZZ', 'CC')")),
                 QString::number(2 + aa.toInt()));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QString::number(2 + aa.toInt()));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }

    // Esc on a slow link, at each step of a save over both databases: the request it came in
    // answered by the server on its own, the cancel reaching the server after it. What the
    // program says then is what the rows of both databases hold: "Operação cancelada: nada
    // foi gravado." with nothing stored (the next step refused, before the main half's
    // commit), or that the save was already done when the Esc came. Told once, in one box;
    // the next save works.
    void escAtEachStepOfASave_data()
    {
        QTest::addColumn<int>("etapa");
        QTest::newRow("before the prepare") << 0;
        QTest::newRow("main prepared") << 3;
        QTest::newRow("both prepared") << 1;
        QTest::newRow("main committed") << 2;
    }
    void escAtEachStepOfASave()
    {
        QFETCH(int, etapa);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        const auto soltaTudo = qScopeGuard([&rele] { rele.descongela(); });
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        QCOMPARE(grava(QStringLiteral("ZZ")), 0);
        logConcluido();

        // the step's next request held on the link (the connections it carries stopped, new
        // ones taken: the server answers the wait's question)
        bool congelado = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == etapa && !congelado) {
                rele.congelaConexoes();
                congelado = true;
            }
        });
        const auto semEtapa = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });
        OperadorDaEspera operador;
        bool soltou = false;
        QStringList textos;
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            textos << j->lbMsg->text();
            if (mostrada >= 300 && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
            // the cancel on its way: the link moves again, the request's answer ahead of it
            if (operador.escEm >= 0 && !soltou
                && (j->lbMsg->text().startsWith(QStringLiteral("Cancelando")) || operador.agora() - operador.escEm > 4000)) {
                soltou = true;
                rele.descongela();
            }
        };
        const int aa = grava(QStringLiteral("AA"));
        QVERIFY(congelado);
        // the main half committed: the save is told done and its log half ends beside; the
        // next save is the one that meets the link
        const int bb = etapa == 2 ? grava(QStringLiteral("BB")) : QorExecErro;
        operador.acao = nullptr;
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY(operador.escEm >= 0);
        QVERIFY2(soltou, qPrintable(textos.join(u'|')));
        QVERIFY2(textos.contains(QStringLiteral("Cancelando a operação no servidor...")), qPrintable(textos.join(u'|')));
        novaAcao();
        logConcluido();
        QVERIFY(!fConexaoPerdida());

        const QString cancelada = QStringLiteral("Operação cancelada: nada foi gravado.");
        const QString concluida = QStringLiteral("A operação já estava concluída no servidor quando o Esc foi tecleado: ela "
                                                 "não foi cancelada.");
        auto linhas = [&](const QString &codigo) {
            return valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = '%1'").arg(codigo)) + u'/'
                   + valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' and "
                                                           "deLog containing '%1'").arg(codigo));
        };
        const QStringList ditas = mensagens.texts();
        QVERIFY2(ditas.size() == 1, qPrintable(ditas.join(u'|')));
        if (etapa == 0 || etapa == 3) {
            // nothing committed yet: the next step refused
            QCOMPARE(aa, QorExecErro);
            QCOMPARE(ditas.first(), cancelada);
            QCOMPARE(linhas(QStringLiteral("AA")), QStringLiteral("0/0"));
        } else if (etapa == 1) {
            // Esc under the main half's commit: cancelled there, or already done
            QVERIFY2(ditas.first() == (aa == 0 ? concluida : cancelada), qPrintable(ditas.join(u'|')));
            QCOMPARE(linhas(QStringLiteral("AA")), aa == 0 ? QStringLiteral("1/1") : QStringLiteral("0/0"));
        } else {
            QCOMPARE(aa, 0);
            QCOMPARE(bb, QorExecErro);
            QCOMPARE(ditas.first(), cancelada);
            QCOMPARE(linhas(QStringLiteral("AA")), QStringLiteral("1/1"));
            QCOMPARE(linhas(QStringLiteral("BB")), QStringLiteral("0/0"));
        }
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);

        // the cancel that came late stops nothing of the next action
        mensagens.clear();
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        novaAcao();
        logConcluido();
        QCOMPARE(linhas(QStringLiteral("CC")), QStringLiteral("1/1"));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QVERIFY2(!programa.log().contains(QStringLiteral("cancelled")), qPrintable(programa.log()));
    }

    // Esc whose cancel cannot reach the server: the save's own connections hang while the
    // server answers on a new one (the connections a link carries stopped, new ones taken).
    // The first Esc asks the server, finds it there and sends the cancel; another Esc gives
    // the connection up (the cancel held with the link would otherwise be waited for as long
    // as the link holds it), and the save is told as the rows of both databases have it.
    void escAgainWhileTheCancelIsHeld_data()
    {
        QTest::addColumn<int>("etapa");
        QTest::addColumn<bool>("outroEsc"); // false: the bound passing after the cancel instead
        QTest::newRow("main prepared, Esc again") << 3 << true;
        QTest::newRow("both prepared, Esc again") << 1 << true;
        QTest::newRow("both prepared, the bound after the cancel") << 1 << false;
    }
    void escAgainWhileTheCancelIsHeld()
    {
        QFETCH(int, etapa);
        QFETCH(bool, outroEsc);
        if (!outroEsc)
            QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(QStringLiteral("DefBD/EsperaServidor"), 5);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        const auto soltaTudo = qScopeGuard([&rele] { rele.descongela(); });
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        QCOMPARE(grava(QStringLiteral("ZZ")), 0);
        logConcluido();

        bool congelado = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == etapa && !congelado) {
                rele.congelaConexoes();
                congelado = true;
            }
        });
        const auto semEtapa = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });
        OperadorDaEspera operador;
        qint64 cancelando = -1;
        qint64 segundoEsc = -1;
        bool soltou = false;
        QStringList textos;
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            textos << j->lbMsg->text();
            if (mostrada >= 300 && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
                return;
            }
            if (cancelando < 0 && j->lbMsg->text().startsWith(QStringLiteral("Cancelando")))
                cancelando = operador.agora();
            // the cancel held with the link a while: Esc again
            if (outroEsc && cancelando >= 0 && segundoEsc < 0 && operador.agora() - cancelando >= 1500) {
                segundoEsc = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
            // a wait that goes on long past the cancel ends when the link moves (the test is
            // not left waiting on it)
            if (cancelando >= 0 && !soltou && operador.agora() - cancelando >= 20000) {
                soltou = true;
                rele.descongela();
            }
        };
        QCOMPARE(grava(QStringLiteral("AA")), QorExecErro);
        operador.acao = nullptr;
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY(congelado);
        QVERIFY2(cancelando >= 0, qPrintable(textos.join(u'|')));
        QCOMPARE(segundoEsc >= 0, outroEsc);
        // given up by the second Esc or the bound, not ended by the link moving
        QVERIFY2(!soltou, qPrintable(textos.join(u'|')));
        // The server answers on a new connection: the program connects again at once, ends the
        // connections it gave up (what they held never reached the server) and settles the
        // save's halves; one box says that nothing was saved, as the rows of both databases have it.
        const QStringList ditas = mensagens.texts();
        QVERIFY2(ditas.size() == 1 && ditas.first().contains(QStringLiteral("foi refeita"))
                     && ditas.first().contains(QStringLiteral("Nada foi gravado")),
                 qPrintable(ditas.join(u'|')));
        QVERIFY(!fConexaoPerdida());
        // the log pane tells it in the box's words, naming the screen
        QVERIFY2(programa.log().contains(QStringLiteral("A conexão caiu durante a gravação da tela CADTRAVADA")),
                 qPrintable(programa.log()));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' and "
                                                       "deLog containing 'AA'")),
                 QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);

        // the next save works
        mensagens.clear();
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        logConcluido();
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'CC'")), QStringLiteral("1"));
    }

    // A new record saved by keys while the link hangs under its code's read (the highest code
    // + 1): the wait given up, the network notice answered, the save stops there. No second
    // wait nor notice comes of it (the save went on with the code of an empty table and waited
    // again, and the close made then was taken as that wait's Esc), the code typed stays, and
    // closing the screen asks about the record as any closing does. Nothing stored on either
    // database.
    void newRecordsCodeReadGivenUp_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("the bound") << false;
    }
    void newRecordsCodeReadGivenUp()
    {
        using F = qortest::CadastroFixture;
        QFETCH(bool, esc);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(QStringLiteral("DefBD/EsperaServidor"), 5);
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        const auto soltaTudo = qScopeGuard([&rele] { rele.descongela(); });
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(rele.caminho(banco), rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        const LoginAdm login;
        TfCadPais tela;
        tela.resize(600, 450);
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        F::fill(tela.cdpais, QStringLiteral("3"));
        QCOMPARE(tela.XollaMain->Situacao, stInc);
        QCOMPARE(tela.cdpais->Text(), QStringLiteral("003"));
        F::fill(tela.nmpais, QStringLiteral("BRASIL"));
        QVERIFY(fGravacoesFundoConcluidas(10000));

        // the operator: Esc on each wait's window after a moment, or lets it run to its bound
        int janelas = 0;
        QPointer<TfEsperaServidor> vista;
        OperadorDaEspera operador;
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            if (j != vista) {
                vista = j;
                ++janelas;
            }
            if (esc && mostrada >= 300 && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
        };
        operador.antesDaJanela = [&](qint64) { vista = nullptr; };
        rele.congela();
        novaAcao();
        mensagens.clear();
        tela.nmpais->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.nmpais));
        QTest::keyClick(tela.nmpais, Qt::Key_F2);
        QTRY_VERIFY(!OperadorDaEspera::janela());
        QVERIFY2(mensagens.texts()
                     == (QStringList{QStringLiteral("Confirma inclusão/alteração do registro?"), fMensagem(270)}),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(janelas, 1);
        QCOMPARE(tela.cdpais->Text(), QStringLiteral("003"));
        QCOMPARE(tela.nmpais->text(), QStringLiteral("BRASIL"));

        // after the notice's OK the program is idle: closing asks about the record; "Cancela"
        // keeps it on the screen
        novaAcao();
        mensagens.clear();
        mensagens.answers = {QorAnswer::Cancel};
        QVERIFY(!tela.close());
        QCOMPARE(mensagens.texts(), QStringList{QStringLiteral("Salvar as alterações?")});
        QCOMPARE(janelas, 1);
        QVERIFY(tela.isVisible());

        rele.descongela();
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADPAIS")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADPAIS'")),
                 QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }

    // What is typed while a call waits, before its window shows and after, lands once the
    // call has answered, in order, where the keyboard is then: in the field that had it, or
    // in the first field of a screen the action opened and put the focus on while the window
    // was up. A wait given up (Esc on a link that stays hung) drops what was typed; what is
    // typed after it lands as usual.
    void keysTypedDuringAWait_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("back in the field that had them") << 0;
        QTest::newRow("in the screen the action opened") << 1;
        QTest::newRow("dropped when the wait is given up") << 2;
    }
    void keysTypedDuringAWait()
    {
        QFETCH(int, caso);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);

        // a window with a screen in it, and another screen the action shows
        QWidget janela;
        auto *v = new QVBoxLayout(&janela);
        auto *codigo = new QLineEdit(&janela);
        auto *nome = new QLineEdit(&janela);
        auto *tela = new QWidget(&janela);
        auto *vt = new QVBoxLayout(tela);
        auto *primeiro = new QLineEdit(tela);
        auto *segundo = new QLineEdit(tela);
        vt->addWidget(primeiro);
        vt->addWidget(segundo);
        v->addWidget(codigo);
        v->addWidget(nome);
        v->addWidget(tela);
        tela->hide();
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        codigo->setFocus();
        QTRY_VERIFY(codigo->hasFocus());

        rele.congela();
        OperadorDaEspera operador;
        const qint64 inicio = operador.agora();
        bool digitouAntes = false;
        bool digitouDepois = false;
        bool focou = false;
        // the first keys typed at once, before the window
        operador.antesDaJanela = [&](qint64 agora) {
            if (!digitouAntes && agora - inicio >= 300) {
                digitouAntes = true;
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("09"));
            }
        };
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            // the screen's own focus, given while the window is up
            if (caso == 1 && !focou && mostrada >= 100) {
                focou = true;
                primeiro->setFocus();
            }
            if (!digitouDepois && mostrada >= 200) {
                digitouDepois = true;
                QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : j;
                QTest::keyClick(alvo, Qt::Key_Tab);
                QTest::keyClicks(alvo, QStringLiteral("URUGUAI"));
            }
            if (digitouDepois && mostrada >= 400) {
                if (caso == 2) {
                    if (operador.escEm < 0) {
                        operador.escEm = operador.agora();
                        QTest::keyClick(j, Qt::Key_Escape);
                    }
                } else {
                    rele.descongela();
                }
            }
        };
        if (caso == 1)
            tela->show(); // the action opens a screen, then reads
        const QString lido = contaEstados();
        QVERIFY(digitouAntes && digitouDepois);
        if (caso == 2) {
            QCOMPARE(lido, QString());
            // what was typed is dropped, and the notice says so
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270) + QStringLiteral("\n\n") + fTextoTeclasDescartadas()});
            rele.descongela();
            novaAcao();
            // what is typed afterwards lands as usual, and nothing held comes before it (the
            // notice showed the log pane, here a window of its own: the keyboard back first)
            QApplication::setActiveWindow(&janela);
            QVERIFY(QTest::qWaitForWindowActive(&janela));
            codigo->setFocus();
            QTRY_VERIFY(codigo->hasFocus());
            QTest::keyClicks(codigo, QStringLiteral("X"));
            QTRY_COMPARE(codigo->text(), QStringLiteral("X"));
            QCOMPARE(nome->text(), QString());
            return;
        }
        QCOMPARE(lido, QStringLiteral("0"));
        QVERIFY(mensagens.texts().isEmpty());
        QLineEdit *um = caso == 1 ? primeiro : codigo;
        QLineEdit *dois = caso == 1 ? segundo : nome;
        QTRY_COMPARE(dois->text(), QStringLiteral("URUGUAI"));
        QCOMPARE(um->text(), QStringLiteral("09"));
        QVERIFY(dois->hasFocus());
        if (caso == 1)
            QVERIFY(codigo->text().isEmpty() && nome->text().isEmpty());
        QVERIFY(!fConexaoPerdida());
    }

    // A row held by another computer: the save waits on it past the bound; the server answers
    // the probe, so the connection stays and the window says so. Esc then cancels that
    // statement alone (the save refused in words, nothing saved, no network notice, the next
    // save works); without Esc the save ends once the row is let go.
    // With the log database the statement waits beside its audit rows (sent and answered on
    // the other connection): Esc cancels the statement alone, the log connection untouched
    // (its next save goes through), nothing saved on either.
    void serverAnsweringIsWaitedFor_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::addColumn<bool>("comLog");
        for (const bool comLog : {false, true}) {
            const char *como = comLog ? ", with the log database" : "";
            QTest::addRow("Esc cancels the statement%s", como) << true << comLog;
            QTest::addRow("the row let go%s", como) << false << comLog;
        }
    }
    void serverAnsweringIsWaitedFor()
    {
        QFETCH(bool, esc);
        QFETCH(bool, comLog);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = comLog ? m_servidor->banco(QStringLiteral("log.fdb")) : QString();
        executaNoBanco(banco, {insereEstado(QStringLiteral("AA"))});
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(QStringLiteral("DefBD/EsperaServidor"), 5);
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), comLog ? rele.caminho(bancoLog) : QString());
        QVERIFY(programa.ok);
        QCOMPARE(bConectadoLog, comLog);

        // the other computer changes the row and keeps it
        OutroComputador outro(banco);
        QTRY_VERIFY(outro.segurando);

        OperadorDaEspera operador;
        QString respondendo;
        qint64 respondeuEm = -1;
        operador.acao = [&](TfEsperaServidor *j, qint64) {
            if (respondeuEm >= 0 || !j->lbMsg->text().startsWith(QStringLiteral("O servidor está respondendo")))
                return;
            respondeuEm = operador.agora();
            respondendo = j->lbMsg->text();
            if (esc) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            } else {
                outro.solta();
            }
        };
        const qint64 inicio = operador.agora();
        const QString altera = QStringLiteral("update CADUF set nmUF = 'NOVO' where cdUF = 'AA'");
        const int r = fSQLExec(&m_tela, {altera}, true, false, false, true, false);
        QVERIFY2(respondeuEm >= 0, "the window never told that the server answers");
        QCOMPARE(respondendo, QStringLiteral("O servidor está respondendo: aguardando a conclusão da operação..."));
        // past the bound, and the connection kept
        QVERIFY2(respondeuEm - inicio >= 5000, qPrintable(QString::number(respondeuEm - inicio)));
        QVERIFY(!fConexaoPerdida());
        QVERIFY2(!programa.log().contains(QStringLiteral("Conexão perdida")), qPrintable(programa.log()));
        if (esc) {
            QCOMPARE(r, QorExecErro);
            QCOMPARE(mensagens.texts(), QStringList{QStringLiteral("Operação cancelada: nada foi gravado.")});
            QVERIFY2(operador.agora() - operador.escEm < 5000, qPrintable(QString::number(operador.agora() - operador.escEm)));
            outro.solta();
            mensagens.clear();
            novaAcao();
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF from CADUF where cdUF = 'AA'")), QStringLiteral("ESTADO AA"));
            QCOMPARE(fSQLExec(&m_tela, {altera}, true, false, false, true, false), 0);
        } else {
            QCOMPARE(r, 0);
        }
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF from CADUF where cdUF = 'AA'")), QStringLiteral("NOVO"));
        QCOMPARE(valorNoBanco(comLog ? bancoLog : banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("1"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        if (comLog) {
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("0"));
            QCOMPARE(transacoesEmLimbo(bancoLog), 0);
            // the log connection takes the next save's calls as before
            QCOMPARE(grava(QStringLiteral("BB")), 0);
            logConcluido();
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
            QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                     QStringLiteral("2"));
        }
    }

    // A report's select that gave one row (a ticket's, by its key) is read on another
    // connection to the same database in one request, its values and columns as the prepared
    // statement gives them (every kind of column, NULLs, a text blob); a select whose rows grow
    // past one meanwhile gives them all, prepared as before, and so does a select of rows.
    void reportRowOfOneInOneRequest_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("antes");  // the values of the first read
        QTest::addColumn<QVariantList>("depois"); // of the read on another connection
        QTest::addColumn<int>("linhas");          // the rows that read gives
        QTest::addColumn<bool>("umPedido");       // read in one request
        const QString porChave = QStringLiteral("select id, txt, ch, num, dt, bl from LINHAS where id = :ID");
        QTest::newRow("a row by its key") << porChave << QVariantList{4} << QVariantList{4} << 1 << true;
        QTest::newRow("a row with NULLs") << porChave << QVariantList{4} << QVariantList{35} << 1 << true;
        QTest::newRow("no row") << porChave << QVariantList{4} << QVariantList{9999} << 0 << true;
        QTest::newRow("rows grown past one")
            << QStringLiteral("select id, txt, num from LINHAS where id <= :ID order by id") << QVariantList{1}
            << QVariantList{3} << 3 << false;
        QTest::newRow("rows") << QStringLiteral("select id, dt from LINHAS where id <= :ID order by id")
                              << QVariantList{2} << QVariantList{2} << 2 << false;
    }
    void reportRowOfOneInOneRequest()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, antes);
        QFETCH(QVariantList, depois);
        QFETCH(int, linhas);
        QFETCH(bool, umPedido);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("create table LINHAS (id integer, txt varchar(300), ch char(5), "
                                              "num numeric(15,4), dt timestamp, bl blob sub_type text)"),
                               QStringLiteral("execute block as declare i integer = 1; begin while (i <= 40) do begin "
                                              "insert into LINHAS values (:i, iif(mod(:i, 7) = 0, null, 'Ação ' || :i), "
                                              "iif(mod(:i, 5) = 0, null, 'C' || :i), :i * 1.2345, "
                                              "dateadd(:i minute to timestamp '2024-01-01 00:00'), "
                                              "iif(mod(:i, 4) = 0, 'blob ' || :i, null)); i = i + 1; end end")});
        // the rows as a statement prepared on a connection of its own gives them
        const auto preparado = [&](const QVariant &id) {
            fb::Attachment db;
            db.attach(banco, qortest::dbUser(), qortest::dbPassword());
            fb::Transaction tr(db, fb::Access::ReadOnly);
            fb::Statement st(db, tr, QString(sql).replace(QStringLiteral(":ID"), QStringLiteral("?")));
            st.bind({fb::Param::fromVariant(id)});
            st.execute();
            report::Table t;
            for (int i = 0; i < st.columnCount(); ++i)
                t.columns.append(st.column(i).name);
            while (st.fetch()) {
                QVariantList row;
                for (int i = 0; i < st.columnCount(); ++i)
                    row.append(st.isNull(i) ? QVariant() : st.value(i));
                t.rows.append(row);
            }
            return t;
        };
        const QString comMarcador = QString(sql).replace(QStringLiteral(":ID"), QStringLiteral("?"));
        const auto le = [&](fb::Attachment &db, const QVariantList &valores, QStringList &chamadas) {
            const std::unique_ptr<report::DataSource> fonte = fFonteRelatorio(db);
            fb::setCallObserver([&chamadas](const char *c, const QString &) { chamadas << QString::fromLatin1(c); });
            const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
            return fonte->select(comMarcador, valores);
        };
        const auto confere = [](const report::Table &lido, const report::Table &esperado) {
            QCOMPARE(lido.columns, esperado.columns);
            QCOMPARE(lido.rows.size(), esperado.rows.size());
            for (qsizetype r = 0; r < lido.rows.size(); ++r)
                for (qsizetype c = 0; c < lido.rows[r].size(); ++c) {
                    const QVariant &a = lido.rows[r][c];
                    const QVariant &b = esperado.rows[r][c];
                    QVERIFY2(a.metaType() == b.metaType() && a == b,
                             qPrintable(QStringLiteral("%1 %2: %3 %4").arg(r).arg(c).arg(a.toString(), b.toString())));
                }
        };

        fb::Attachment primeira;
        primeira.attach(banco, qortest::dbUser(), qortest::dbPassword());
        QStringList chamadas;
        confere(le(primeira, antes, chamadas), preparado(antes.value(0)));
        QVERIFY2(chamadas.contains(QStringLiteral("prepare")), qPrintable(chamadas.join(u' ')));

        fb::Attachment outra;
        outra.attach(banco, qortest::dbUser(), qortest::dbPassword());
        chamadas.clear();
        const report::Table lido = le(outra, depois, chamadas);
        confere(lido, preparado(depois.value(0)));
        QCOMPARE(lido.rows.size(), linhas);
        if (umPedido) {
            // past the read transaction's start, the one request (a blob's value is read apart,
            // as from a prepared statement)
            QStringList pedidos = chamadas;
            pedidos.removeIf([](const QString &c) {
                return c.startsWith(QStringLiteral("start")) || c.startsWith(QStringLiteral("blob"));
            });
            QVERIFY2(pedidos == QStringList{QStringLiteral("execute_immediate")}, qPrintable(chamadas.join(u' ')));
        } else {
            QVERIFY2(chamadas.contains(QStringLiteral("prepare")), qPrintable(chamadas.join(u' ')));
            // its description forgotten once it gave more rows: the next connection prepares it
            fb::Attachment terceira;
            terceira.attach(banco, qortest::dbUser(), qortest::dbPassword());
            chamadas.clear();
            confere(le(terceira, antes, chamadas), preparado(antes.value(0)));
            QVERIFY2(chamadas.contains(QStringLiteral("prepare")), qPrintable(chamadas.join(u' ')));
        }
    }

    // Rows read through the hand-over, several in one where the caller asks for several, are
    // the rows read in place: every kind of column, NULLs, texts of every length, a text
    // blob, a page cut short and the rest read at another pace. A select for update reads its
    // rows one at a time whatever the caller asks: the row after the one read is not locked.
    void rowsReadAheadAsInPlace()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("create table LINHAS (id integer, txt varchar(300), ch char(5), "
                                              "num numeric(15,4), dt timestamp, bl blob sub_type text)"),
                               QStringLiteral("execute block as declare i integer = 1; begin while (i <= 700) do begin "
                                              "insert into LINHAS values (:i, iif(mod(:i, 7) = 0, null, "
                                              "rpad('', mod(:i * 37, 301), ascii_char(65 + mod(:i, 26)))), "
                                              "iif(mod(:i, 5) = 0, null, 'C' || mod(:i, 1000)), :i * 1.2345, "
                                              "dateadd(:i minute to timestamp '2024-01-01 00:00'), "
                                              "iif(mod(:i, 4) = 0, 'blob ' || :i, null)); i = i + 1; end end")});
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        fb::Attachment &db = fConexaoPrincipal();
        QVERIFY(db.isRemote());
        const QString sql = QStringLiteral("select id, txt, ch, num, dt, bl from LINHAS order by id");
        // the rows read whole, `pagina` asked at a time (0: never asked), then `depois`
        const auto le = [&](int pagina, int ate, int depois) {
            QStringList linhas;
            fb::Statement st(db, db.readTransaction(), sql);
            st.expectRows(pagina);
            st.execute();
            while (st.fetch()) {
                QStringList l;
                for (int i = 0; i < st.columnCount(); ++i)
                    l << (st.isNull(i) ? QStringLiteral("<null>") : st.text(i));
                linhas << l.join(u'|');
                if (linhas.size() == ate)
                    st.expectRows(depois);
            }
            return linhas;
        };
        fb::setCallWaiter(nullptr); // every call in place
        const QStringList emLugar = le(0, -1, 0);
        pInstalaEsperaServidor();
        QCOMPARE(emLugar.size(), 700);
        const int casos[][3] = {{0, -1, 0}, {1, -1, 0}, {7, -1, 0}, {100, -1, 0}, {256, -1, 0}, {1000, -1, 0},
                                {100, 150, 3}, {3, 10, 256}};
        for (const auto &c : casos)
            QVERIFY2(le(c[0], c[1], c[2]) == emLugar, qPrintable(QStringLiteral("%1 %2 %3").arg(c[0]).arg(c[1]).arg(c[2])));

        // a report's rows (the templates' data source reads a result whole): the same rows as
        // in place, many to a hand-over (its blobs left out: each is read apart)
        const std::unique_ptr<report::DataSource> fonte = fFonteRelatorio(db);
        const QString semBlob = QStringLiteral("select id, txt, ch, num, dt from LINHAS order by id");
        fb::setCallWaiter(nullptr);
        const report::Table relatorioEmLugar = fonte->select(semBlob, {});
        pInstalaEsperaServidor();
        const quint64 antes = fb::handOvers();
        const report::Table relatorio = fonte->select(semBlob, {});
        const quint64 passagens = fb::handOvers() - antes;
        QCOMPARE(relatorio.rows.size(), 700);
        QVERIFY(relatorio.rows == relatorioEmLugar.rows);
        QVERIFY2(passagens <= 8, qPrintable(QString::number(passagens)));

        // for update: the first row read locks that row alone
        fb::Transaction tr(db);
        fb::Statement trava(db, tr, QStringLiteral("select id from LINHAS where id in (1, 2) order by id for update with lock"));
        trava.expectRows(100);
        trava.execute();
        QVERIFY(trava.fetch());
        QCOMPARE(trava.toInt64(0), qint64(1));
        std::atomic<bool> alterou = false;
        std::thread outro([&] {
            fb::Attachment o;
            o.attach(banco, qortest::dbUser(), qortest::dbPassword());
            fb::Transaction t(o);
            fb::Statement(o, t, QStringLiteral("update LINHAS set txt = 'OUTRO' where id = 2")).execute();
            t.commit();
            alterou = true;
        });
        const auto junta = qScopeGuard([&] {
            if (tr.isActive())
                tr.rollback();
            outro.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(alterou, 20000);
        trava.close();
        tr.rollback();
    }

    // Two computers save one row at the same moment: the other's holds the row, ours waits
    // on it and is undone whole once the other commits. After the box that says so, the field
    // the operator was in has its text selected, so that what is typed replaces it.
    void conflictFieldComesBackSelected()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {insereEstado(QStringLiteral("AA"))});
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        QWidget janela;
        auto *v = new QVBoxLayout(&janela);
        auto *codigo = new QLineEdit(&janela);
        auto *nome = new QLineEdit(&janela);
        v->addWidget(codigo);
        v->addWidget(nome);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        QTest::keyClicks(nome, QStringLiteral("ARGENTINA C"));
        QCOMPARE(nome->selectedText(), QString());

        // the other computer's save, on a thread of its own: it holds the row until told
        std::atomic<bool> segurando = false;
        std::atomic<bool> solta = false;
        std::thread outro([&] {
            fb::Attachment o;
            o.attach(banco, qortest::dbUser(), qortest::dbPassword());
            fb::Transaction t(o);
            fb::Statement(o, t, QStringLiteral("update CADUF set nmUF = 'OUTRO' where cdUF = 'AA'")).execute();
            segurando = true;
            while (!solta)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            t.commit();
        });
        const auto junta = qScopeGuard([&] {
            solta = true;
            outro.join();
        });
        QTRY_VERIFY(segurando);
        OperadorDaEspera operador;
        operador.acao = [&](TfEsperaServidor *, qint64) { solta = true; };
        // a save that does not wait on the row finds it held at once
        QTimer::singleShot(1500, &janela, [&] { solta = true; });
        QCOMPARE(fSQLExec(&janela, {QStringLiteral("update CADUF set nmUF = 'ARGENTINA D' where cdUF = 'AA'")}, true,
                          false, false, true, false),
                 QorExecErro);
        operador.acao = nullptr;
        QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().constFirst().contains(QStringLiteral("gravou este mesmo registro")),
                 qPrintable(mensagens.texts().join(u'|')));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(nome));
        QCOMPARE(nome->selectedText(), QStringLiteral("ARGENTINA C"));
        // typing replaces it
        QTest::keyClicks(nome, QStringLiteral("ARGENTINA D"));
        QCOMPARE(nome->text(), QStringLiteral("ARGENTINA D"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF from CADUF where cdUF = 'AA'")), QStringLiteral("OUTRO"));
    }

    // Esc while the server is slow, not gone (the link moves again while the server is being
    // asked): the action is refused ("Operação cancelada", its next request that waits
    // cancelled at once), or, when nothing of it was left to cancel, told as done on the server;
    // what was typed during the wait is dropped and the words say so; no network notice, and
    // the next action works.
    void escDuringASlowWait()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        QWidget janela;
        auto *v = new QVBoxLayout(&janela);
        auto *codigo = new QLineEdit(&janela);
        auto *nome = new QLineEdit(&janela);
        v->addWidget(codigo);
        v->addWidget(nome);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());

        rele.congela();
        OperadorDaEspera operador;
        bool digitou = false;
        bool soltou = false;
        operador.acao = [&](TfEsperaServidor *j, qint64 mostrada) {
            if (!digitou && mostrada >= 200) {
                digitou = true;
                QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : j, QStringLiteral("QQQ"));
            }
            if (digitou && mostrada >= 400 && operador.escEm < 0) {
                operador.escEm = operador.agora();
                QTest::keyClick(j, Qt::Key_Escape);
            }
            // the server asked, the link moves again: slow, not gone
            if (operador.escEm >= 0 && !soltou && operador.agora() - operador.escEm >= 200) {
                soltou = true;
                rele.descongela();
            }
        };
        // an action of two requests
        const QString primeira = fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF")).toString();
        const QString segunda = fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF where cdUF <> 'ZZ'")).toString();
        operador.acao = nullptr;
        QVERIFY(digitou && soltou);
        // the action's end: told now when nothing of it was left to cancel
        novaAcao();
        const QStringList ditas = mensagens.texts();
        const bool recusada = primeira.isEmpty() || segunda.isEmpty();
        QVERIFY2(ditas.size() == 1
                     && ditas.constFirst().contains(recusada ? QStringLiteral("Operação cancelada: nada foi gravado.")
                                                             : QStringLiteral("ela não foi cancelada."))
                     && ditas.constFirst().contains(fTextoTeclasDescartadas()),
                 qPrintable(primeira + u'|' + segunda + u'|' + ditas.join(u'|')));
        QVERIFY(!fConexaoPerdida());
        // nothing held lands afterwards, and what is typed now does
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        codigo->setFocus();
        QTRY_VERIFY(codigo->hasFocus());
        QTest::keyClicks(codigo, QStringLiteral("X"));
        QTRY_COMPARE(codigo->text(), QStringLiteral("X"));
        QCOMPARE(nome->text(), QString());
        QCOMPARE(contaEstados(), QStringLiteral("0"));
    }

    // The window counts the action's wait: over a request that hangs, then a later request of
    // the same action that hangs again, the seconds shown never go back (the later window
    // goes on from the earlier one's count) and the count reaches the whole wait.
    void counterCountsTheActionsWait()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        const auto solto = qScopeGuard([&rele] { rele.descongela(); });
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        novaAcao();
        std::atomic<bool> soltou1 = false;
        std::atomic<bool> congelou2 = false;
        // the second read hangs once it has been prepared
        fb::setCallObserver([&](const char *, const QString &sql) {
            if (soltou1 && sql.contains(QStringLiteral("<> 'ZZ'")) && !congelou2.exchange(true))
                rele.congela();
        });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        rele.congela();
        OperadorDaEspera operador;
        const qint64 inicio = operador.agora();
        QList<int> segundos;
        qint64 congelou2Em = -1;
        bool soltou2 = false;
        const auto passo = [&](qint64 agora) {
            if (!soltou1 && agora - inicio >= 2500) {
                soltou1 = true;
                rele.descongela();
            }
            if (congelou2 && congelou2Em < 0)
                congelou2Em = agora;
            if (congelou2Em >= 0 && !soltou2 && agora - congelou2Em >= 1500) {
                soltou2 = true;
                rele.descongela();
            }
        };
        operador.antesDaJanela = passo;
        operador.acao = [&](TfEsperaServidor *j, qint64) {
            static const QRegularExpression numero(QStringLiteral("^(\\d+) segundo"));
            const QRegularExpressionMatch m = numero.match(j->lbTempo->text());
            if (m.hasMatch())
                segundos << m.captured(1).toInt();
            passo(operador.agora());
        };
        const QString primeira = fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF")).toString();
        const QString segunda = fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF where cdUF <> 'ZZ'")).toString();
        operador.acao = nullptr;
        operador.antesDaJanela = nullptr;
        QCOMPARE(primeira, QStringLiteral("0"));
        QCOMPARE(segunda, QStringLiteral("0"));
        QVERIFY(soltou1 && congelou2 && soltou2);
        QVERIFY(mensagens.texts().isEmpty());
        QVERIFY(!segundos.isEmpty());
        for (int i = 1; i < segundos.size(); ++i)
            QVERIFY2(segundos[i] >= segundos[i - 1], qPrintable(QStringLiteral("%1: %2 after %3").arg(i).arg(segundos[i]).arg(segundos[i - 1])));
        // 2.5 seconds, then 1.5 more
        QVERIFY2(segundos.last() >= 3, qPrintable(QString::number(segundos.last())));
    }

    // The program's own thread busy past the moment (a long paint, a timer's work) while a
    // save waiting on a row held elsewhere got its answer well within it: no wait's window,
    // not even for an instant, and the save done.
    void answerWithinTheMomentShowsNoWindow()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {insereEstado(QStringLiteral("AA"))});
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        // every showing of the wait's window, however short
        class Vigia : public QObject
        {
        public:
            int mostradas = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && qobject_cast<TfEsperaServidor *>(o))
                    ++mostradas;
                return false;
            }
        } vigia;
        qApp->installEventFilter(&vigia);
        const auto semVigia = qScopeGuard([&] { qApp->removeEventFilter(&vigia); });

        // the other computer holds the row until the program's thread lets it go
        OutroComputador outro(banco);
        QTRY_VERIFY(outro.segurando);

        // Once the save is waited for, a timer of the program's thread lets the row go (the
        // server answers at once) and keeps the thread busy until the moment is well past.
        QElapsedTimer relogio;
        bool ocupou = false;
        qint64 ocupadoAte = 0;
        QTimer ocupa;
        ocupa.setInterval(10);
        QObject::connect(&ocupa, &QTimer::timeout, &ocupa, [&] {
            if (ocupou || !fEsperandoServidor())
                return;
            ocupou = true;
            outro.solta();
            while (relogio.elapsed() < TfEsperaServidor::kMostraApos + 500)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ocupadoAte = relogio.elapsed();
        });
        ocupa.start();
        relogio.start();
        const int r = fSQLExec(&m_tela, {QStringLiteral("update CADUF set nmUF = 'NOVO' where cdUF = 'AA'")}, true, false,
                               false, true, false);
        ocupa.stop();
        QCOMPARE(r, 0);
        QVERIFY2(ocupou, "the save was never waited for");
        QVERIFY(ocupadoAte >= TfEsperaServidor::kMostraApos);
        QCOMPARE(vigia.mostradas, 0);
        QVERIFY(!OperadorDaEspera::janela());
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF from CADUF where cdUF = 'AA'")), QStringLiteral("NOVO"));
    }

    // The program itself ended while its link to the server hangs, idle or under the start-up's
    // wait: SIGTERM ends it within seconds (the connection abandoned, not waited for), and
    // the server, once it sees the connection gone, has nothing of it left open.
    void programEndsWhileTheLinkHangs_data()
    {
        QTest::addColumn<bool>("naPartida");
        QTest::newRow("idle, the link frozen") << false;
        QTest::newRow("under the start-up's wait") << true;
    }
    void programEndsWhileTheLinkHangs()
    {
        QFETCH(bool, naPartida);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        QTemporaryDir home, data;
        QVERIFY(fGravaDefBD(home.filePath(QStringLiteral("DefBD.qor")),
                            QorDefBD{rele.caminho(banco), qortest::dbUser(), qortest::dbPassword(), {}}));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QORVANE_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (naPartida)
            rele.congela();
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"), QStringList());
        QVERIFY(p.waitForStarted());
        const qint64 pid = p.processId();
        // the link to the relay made (its far end taking nothing, at the start-up), or the
        // program attached on the server
        const auto conectado = [&] {
            QFile tcp(QStringLiteral("/proc/%1/net/tcp").arg(pid));
            if (!tcp.open(QIODevice::ReadOnly))
                return false;
            const QByteArray porta = QByteArray::number(rele.porta(), 16).toUpper().rightJustified(4, '0');
            for (const QByteArray &l : tcp.readAll().split('\n')) {
                const QList<QByteArray> c = l.simplified().split(' ');
                if (c.size() > 3 && c.at(2).endsWith(':' + porta) && c.at(3) == "01")
                    return true;
            }
            return false;
        };
        const QString anexos = QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = %1").arg(pid);
        if (naPartida)
            QTRY_VERIFY_WITH_TIMEOUT(conectado(), 60000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(valorNoBanco(banco, anexos) != QLatin1String("0"), 60000);
        QByteArray saida;
        if (!naPartida) {
            QTRY_VERIFY_WITH_TIMEOUT((saida += p.readAllStandardError()).contains("Início da aplicação: "), 60000);
            rele.congela();
        }
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(pid), SIGTERM);
        const bool fim = p.waitForFinished(30000);
        const qint64 levou = relogio.elapsed();
        std::fputs((saida + p.readAllStandardError()).constData(), stderr);
        if (!fim)
            p.kill();
        QVERIFY2(fim, "the program was still running 30 s after SIGTERM");
        QVERIFY2(levou < 15000, qPrintable(QString::number(levou)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // the link dropped: the server lets the connection go, and nothing of it stays
        rele.corta();
        QTRY_COMPARE_WITH_TIMEOUT(valorNoBanco(banco, anexos), QStringLiteral("0"), 60000);
        QCOMPARE(transacoesEmLimbo(banco), 0);
        executaNoBanco(banco, {insereEstado(QStringLiteral("ZZ"))});
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("1"));
    }

    // "Consulta das pesagens" opened by F4 in "Número" while the link hangs, after a wait of
    // the link was given up (Esc on the wait's window, the network notice answered): each
    // opening waits again with its window, and once that wait is given up the look-up says
    // that its list was not read (in the notice's own box when the notice comes with it) and
    // does not reach the screen: it never opens blank as if there were no weighings. The link
    // moving again, the next F4 lists the weighing.
    void weighingLookupOnAHungLink_data()
    {
        QTest::addColumn<bool>("primeiraPelaConsulta");
        QTest::newRow("a read given up first") << false;
        QTest::newRow("the look-up's own read given up first") << true;
    }
    void weighingLookupOnAHungLink()
    {
        QFETCH(bool, primeiraPelaConsulta);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into PRDPESAGEM (nuPesagem, dtPesagem, nuPlaca, qtPesagem, tpTela) "
                                              "values (1, current_timestamp, 'ABC1234', 30000, 'R')")});
        pRegistraConsultas();
        // no wait of the program lasts past the setting's least
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(QStringLiteral("DefBD/EsperaServidor"), 5);
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens(QorAnswer::Ok);
        Programa programa(rele.caminho(banco), QString());
        // however the test ends, the relay is gone (its connections dropped) before the program
        // lets its connection go, which would wait on a hung link
        const auto semRele = qScopeGuard([&rele] { rele.corta(); });
        QVERIFY(programa.ok);
        const LoginAdm login;
        // should the program stay inside a wait all the same, the relay is cut: every call
        // then fails and the test ends, failing
        QTimer vigia;
        vigia.setSingleShot(true);
        bool vigiaCortou = false;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            vigiaCortou = true;
            rele.corta();
        });
        vigia.start(120000);
        TfPrdPesagemTransp tela;
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));

        // the operator: while the link hangs, Esc on each window of a wait as soon as it shows
        // (the server's wait, or the read's window of a look-up's list); else he lets a wait (a
        // slow answer on a busy machine) run to its end
        int janelas = 0;
        bool travada = false;
        QList<QPointer<QWidget>> vistas;
        QTimer operador;
        operador.setInterval(20);
        QObject::connect(&operador, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || (!qobject_cast<TfEsperaServidor *>(w) && !qobject_cast<TQorReadProgress *>(w))
                    || vistas.contains(w))
                    continue;
                vistas << w;
                ++janelas;
                if (travada)
                    QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        operador.start();
        // F4 in "Número": whether the look-up showed, its rows once its list's open has ended (the
        // focus then goes to the list), and what was told meanwhile
        struct Consulta
        {
            bool abriu = false;
            int linhas = -1;
            QStringList ditas;
            int janelas = 0;
        };
        auto consulta = [&] {
            Consulta c;
            const qortest::WindowsShown mostradas;
            novaAcao();
            mensagens.clear();
            QApplication::setActiveWindow(&tela);
            tela.nuPesagem->setFocus();
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == tela.nuPesagem; }, 5000))
                return c;
            const int antes = janelas;
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, [&] {
                auto *d = qobject_cast<TfCnsGradeBase *>(QApplication::activeModalWidget());
                if (!d || d->objectName() != QLatin1String("fCnsPrdPesagemTransp") || !d->isVisible()
                    || !d->windowHandle() || !d->windowHandle()->isVisible() || QApplication::focusWidget() != d->Grade)
                    return;
                t.stop();
                c.linhas = d->Grade->model()->rowCount();
                c.ditas = mensagens.texts();
                QTest::keyClick(d->Grade, Qt::Key_Escape);
                if (d->isVisible())
                    d->close();
            });
            t.start();
            QTest::keyClick(tela.nuPesagem, Qt::Key_F4);
            c.abriu = mostradas.names.contains(QStringLiteral("fCnsPrdPesagemTransp"));
            if (c.linhas < 0)
                c.ditas = mensagens.texts();
            c.janelas = janelas - antes;
            return c;
        };
        const auto descreve = [](const Consulta &c) {
            return QStringLiteral("abriu %1, linhas %2, janelas %3, ditas: %4")
                .arg(c.abriu)
                .arg(c.linhas)
                .arg(c.janelas)
                .arg(c.ditas.join(u'|'));
        };

        Consulta c = consulta();
        QVERIFY2(c.abriu && c.linhas == 1 && c.ditas.isEmpty(), qPrintable(descreve(c)));

        rele.congela();
        travada = true;
        const QString semLista = QStringLiteral("Sem conexão com o servidor de banco de dados: a lista não foi lida.");
        if (primeiraPelaConsulta) {
            c = consulta();
            // one box for the one event, and no look-up on the screen over nothing
            QVERIFY2(c.janelas >= 1 && !c.abriu
                         && c.ditas == (QStringList{fMensagem(270) + QStringLiteral("\n\n") + semLista}),
                     qPrintable(descreve(c)));
        } else {
            novaAcao();
            mensagens.clear();
            const int antes = janelas;
            QCOMPARE(contaEstados(), QString());
            QCOMPARE(janelas - antes, 1);
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        }
        QVERIFY(fConexaoPerdida());
        for (int vez = 1; vez <= 2; ++vez) {
            c = consulta();
            QVERIFY2(!c.abriu && c.ditas == QStringList{semLista}, qPrintable(QString::number(vez) + u' ' + descreve(c)));
        }
        QVERIFY(!vigiaCortou);

        // the link moving again: the weighing is listed
        rele.descongela();
        travada = false;
        c = consulta();
        QVERIFY2(c.abriu && c.linhas == 1 && c.ditas.isEmpty(), qPrintable(descreve(c)));
        QVERIFY(!fConexaoPerdida());
        QVERIFY(!vigiaCortou);
    }

    // The timed weighing whose turns meet the network's drop: told on the screen without a
    // box; a save by hand's notice left open, the server answers again and the next turn
    // saves under it.
    void timedWeighingGoesOnUnderTheNotice()
    {
        using F = qortest::CadastroFixture;
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        QTemporaryDir integracao;
        executaNoBanco(banco, {QStringLiteral("update SYSCONFIG set dePathInteg = '%1'").arg(integracao.path()),
                               QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', "
                                              "'SOJA EM GRAO', 'KG', 'P')")});
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "D000000"}, {"DECIMAIS", "0"}}));
        std::atomic<bool> paraBalanca = false;
        std::thread balanca([&] {
            while (!paraBalanca) {
                pty.write("D012345\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        const auto paraAlimentacao = qScopeGuard([&] {
            paraBalanca = true;
            balanca.join();
        });
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        QDateTime agora(QDate::currentDate(), QTime(10, 0, 30));
        pDefineRelogio([&agora] { return agora; });
        const auto semRelogio = qScopeGuard([] { pDefineRelogio(nullptr); });
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        TfPrdPesagemTimer tela;
        tela.Timer1->stop(); // the turns come from the set clock
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        F::fill(tela.cdPro, QStringLiteral("1"));
        QTRY_VERIFY(tela.balanca && tela.balanca->leituraValida());
        const auto tique = [&](const QTime &hora) {
            agora = QDateTime(QDate::currentDate(), hora);
            tela.Timer1Timer();
        };
        const QString linhas = QStringLiteral("select count(*) from PRDPESAGEM where qtPesagem = 12345");

        // on the screen one line, the notice's first (its whole in the log pane), the screen's
        // buttons in sight
        const auto dito = [&](const QTime &hora) {
            const QString t = tela.lbAvisoPesagem->text();
            const QString inicio = QStringLiteral("Pesagem das %1 não gravada: ").arg(hora.toString(QStringLiteral("HH:mm")));
            return tela.lbAvisoPesagem->isVisible() && t == inicio + QStringLiteral("COMPUTADOR DESCONECTADO DA REDE.")
                && programa.log().contains(inicio + QStringLiteral("COMPUTADOR DESCONECTADO DA REDE."))
                && programa.log().contains(QStringLiteral("É ALTAMENTE RECOMENDADO")) && !tela.bSalvar->visibleRegion().isEmpty()
                && !tela.bAjuda->visibleRegion().isEmpty();
        };

        // The notice of a save by hand, left open: a turn under it with the server still away is
        // told on the screen, no second box; the server back, the next turn saves under it.
        QStringList ditas;
        QString salvasSobOAviso;
        bool recusaDita = false;
        qordialogs::ScopedPresenter avisos([&](const QorMessageRequest &r) {
            ditas << r.text;
            if (r.text == fMensagem(270) && salvasSobOAviso.isEmpty()) {
                tique(QTime(10, 5, 30));
                recusaDita = dito(QTime(10, 5, 30)) && ditas.size() == 1;
                if (!rele.abre())
                    return QorAnswer::Ok;
                tique(QTime(10, 10, 30));
                salvasSobOAviso = valorNoBanco(banco, linhas);
            }
            return QorAnswer::Ok;
        });
        rele.corta();
        tela.bSalvar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.bSalvar));
        QTest::keyClick(tela.bSalvar, Qt::Key_Space);
        QVERIFY(recusaDita);
        QCOMPARE(salvasSobOAviso, QStringLiteral("1"));
        QCOMPARE(ditas.count(fMensagem(270)), 1);
        QVERIFY(!tela.lbAvisoPesagem->isVisible());
        QCOMPARE(valorNoBanco(banco, linhas), QStringLiteral("1"));

        // A turn that meets the drop first opens no box either: told on the screen (and in the
        // log pane), the turns after it not held.
        ditas.clear();
        rele.corta();
        for (const QTime &hora : {QTime(10, 15, 30), QTime(10, 20, 30)}) {
            tique(hora);
            QVERIFY2(ditas.isEmpty(), qPrintable(ditas.join(u'|')));
            QVERIFY2(dito(hora), qPrintable(tela.lbAvisoPesagem->text()));
        }
        QVERIFY(fConexaoPerdida());
        QCOMPARE(valorNoBanco(banco, linhas), QStringLiteral("1"));
        QVERIFY(rele.abre());
        tique(QTime(10, 25, 30));
        QCOMPARE(valorNoBanco(banco, linhas), QStringLiteral("2"));
        QVERIFY(!tela.lbAvisoPesagem->isVisible());
        QVERIFY(ditas.isEmpty());
        QVERIFY(!fConexaoPerdida());
    }

    // A truck's entry saved while the link hangs for longer than the scale's freshness bound,
    // the scale sending all along: the screen keeps reading it during the wait, and once the
    // link moves the save goes on with the scale's weight, never refused as a silent scale.
    void scaleReadDuringWait()
    {
        using F = qortest::CadastroFixture;
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        QTemporaryDir integracao;
        executaNoBanco(banco, {QStringLiteral("update SYSCONFIG set dePathInteg = '%1', DEPATHREL = '%2'")
                                   .arg(integracao.path(), qortest::sourceDir() + QStringLiteral("/reports")),
                               QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', "
                                              "'SOJA EM GRAO', 'KG', 'P')"),
                               QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', "
                                              "'COOPERATIVA SUL')")});
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "D000000"}, {"DECIMAIS", "0"}}));
        // the scale sends on its own, whatever the program does
        std::atomic<bool> paraBalanca = false;
        std::thread balanca([&] {
            while (!paraBalanca) {
                pty.write("D021000\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        const auto paraAlimentacao = qScopeGuard([&] {
            paraBalanca = true;
            balanca.join();
        });
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        TfPrdPesagemTransp tela;
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        F::fill(tela.nuPlaca, QStringLiteral("ABC1234"));
        F::fill(tela.cdPro, QStringLiteral("1"));
        F::fill(tela.cdClifor, QStringLiteral("10"));
        QTRY_VERIFY(tela.balanca && tela.balanca->leituraValida());

        // the link hangs as the save starts, and moves again once the wait has outlasted the
        // scale's bound
        OperadorDaEspera operador;
        operador.acao = [&](TfEsperaServidor *, qint64 mostrada) {
            if (mostrada > kBalancaSilenciosaMs + 1000)
                rele.descongela();
        };
        rele.congela();
        tela.bSalvar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tela.bSalvar);
        QTest::keyClick(tela.bSalvar, Qt::Key_Space);
        QVERIFY2(operador.janelaApos >= 0, "the wait's window never showed");
        for (const QString &t : mensagens.texts())
            QVERIFY2(!t.contains(QStringLiteral("balança")), qPrintable(t));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from PRDPESAGEM where qtPesagem = 21000")),
                 QStringLiteral("1"));
    }
};

QOR_SERVER_TEST(TestRedeTravada)
#include "tst_redetravada.moc"
