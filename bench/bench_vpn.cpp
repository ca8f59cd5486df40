// A branch on a VPN: what an operator does most, on a Firebird server over the loopback
// reached through a relay (BenchRele.h) that counts the requests the program sends (one
// round trip each) and holds each request and answer on their way, so that a round trip
// costs 0, 30 or 100 ms. Per action: the round trips and the time at each delay.
//
// The program as it starts: its DefBD.qor names the main and the log database through the
// relay, the data module connects as at start and checks the schema (counted apart, on a
// database not marked as holding this program's schema, on one that is, and on one the
// program has just made, its first start), the main
// window is made, and the actions go through the program's own roads:
//   login            the main window's own login, as at the program's start (its
//                    activation shows the login dialog): from the dialog's OK to the window
//                    ready, the check, the quick-access buttons and the menu by the user's
//                    rights, his one branch taken, the reminders and the quick box's history
//                    list; the session's first on a connection just made, and again after a
//                    log-off
//   open XXXnnnn     a screen opened by its code in the quick-access box (its history row
//                    handed to the background writer, the rights read, the screen made and
//                    shown), then closed; the time is until the screen shows, the round
//                    trips count the history row's written meanwhile in the background;
//                    "first" after the connection's kept statements and the settings kept
//                    from earlier openings were let go (as the first time in a session),
//                    "again" the same screen opened once more, "first after" the first
//                    after another screen that reads none of the settings' tables, "first
//                    ever" the first with nothing written by an opening before (the record
//                    of the parameters the screen reads taken away)
//   read by code     CAD1600's code typed and left (the record read)
//   look-up          the partner look-up opened to its first page (200 partners) and
//                    closed; "first" and "again" as for the screens; "first ever" the user's
//                    first opening (no layout of its grid nor of its window stored), to its
//                    first page, and its close timed apart
//   save             a new CAD1600 record saved by the screen (confirmed), with its audit
//                    row in the log database
//   truck entry      a truck's entry saved on PRD1100 (plate, product, weight)
//   truck exit       that truck's exit saved on PRD1100; "again" the next truck's, "the
//                    process's first" with nothing kept of the ticket's statement and the
//                    screen opened anew (a truck's entry saved on it before, not counted)
//   history row      the row a screen opened by its code writes, alone: handed to the
//                    background writer and waited for (on the screens' road, the part of
//                    a screen's round trips that does not hold the screen up)
//
// Needs a running server: tools/firebird-server.sh start DIR
// Usage: bench_vpn SERVER_DIR [rounds] [--trace]   (rounds: default 3, each at 0, 30 and
// 100 ms, the order rotated from round to round; the median of each). --trace: the calls of
// each action that went to the server, one by one. QOR_BENCH_ATRASOS="100" (or "0,100"...):
// only the round trips named, in milliseconds (two builds run in turn at one delay).

#include "BenchRele.h"
#include "BenchSupport.h"
#include "DatabaseCreator.h"
#include "../tests/common/SerialTestSupport.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "ReportEngine.h"
#include "UCadPais.h"
#include "UCnsCadCliFor.h"
#include "LiveWeight.h"
#include "SettingsKey.h"
#include "UPrdPesagemTransp.h"
#include "UQorAcessoRapido.h"
#include "UQorChamaTela.h"
#include "UQorConexao.h"
#include "UQorControles.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorEsperaServidor.h"
#include "UQorGravacaoFundo.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRetrato.h"
#include "UQorSQL.h"
#include "UQorTelas.h"
#include <QMdiArea>
#include "USys0001.h"
#include "USysEmp.h"
#include "USysLogin.h"
#include "UQorMenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

void processa()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Acao
{
    QString nome;
    std::function<void()> prepara; // before each run, not counted
    std::function<bool()> roda;    // false: it did not do what it should
    std::function<bool()> confere = {}; // after each run, not counted: false when it did not
};

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const bool rastrear = bench::takeFlag(argc, argv, "--trace");
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_vpn SERVER_DIR [rounds] [--trace]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int rodadas = qMax(1, bench::intArg(argc, argv, 2, 3));
    std::vector<int> atrasos;
    for (const QString &a : QString::fromLocal8Bit(qgetenv("QOR_BENCH_ATRASOS")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int ms = a.trimmed().toInt(&ok);
        if (!ok || ms < 0) {
            std::fprintf(stderr, "QOR_BENCH_ATRASOS: round trips in milliseconds, separated by commas\n");
            return 2;
        }
        atrasos.push_back(ms);
    }
    if (atrasos.empty())
        atrasos = {0, 30, 100};
    // the heading of the delays' columns
    auto cabecalho = [&atrasos](const char *primeira) {
        std::printf("%-48s %13s", primeira, "round trips");
        for (const int ms : atrasos)
            std::printf(" %8d ms", ms);
        std::printf("\n");
    };
    const QHash<QString, QString> srv = bench::serverEnv(dir);
    const int portaServidor = bench::serverPort(srv, argv[1]);
    if (!portaServidor)
        return 1;
    QTemporaryDir tmp;
    if (!bench::startEngine(tmp))
        return 1;
    bench::Rele rele(portaServidor);
    if (!rele.ok()) {
        std::fprintf(stderr, "the relay could not listen\n");
        return 1;
    }

    // the main and the log database, made straight on the server
    const QString usuarioBanco = srv.value(QStringLiteral("FB_USER"));
    const QString senhaBanco = srv.value(QStringLiteral("FB_PASSWORD"));
    const QString principal = bench::createServerDatabase(srv, dir, QStringLiteral("vpn_main"));
    const QString log = bench::createServerDatabase(srv, dir, QStringLiteral("vpn_log"));
    if (principal.isEmpty() || log.isEmpty())
        return 1;
    const QString integracao = tmp.filePath(QStringLiteral("integ"));
    QDir().mkpath(integracao);
    {
        fb::Attachment db;
        db.attach(principal, usuarioBanco, senhaBanco);
        bench::setFolders(db, integracao, QStringLiteral(QOR_REPORTS_DIR));
        bench::execAll(db, {"insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA', 'KG', 'P')",
                            "insert into CADPAIS (cdPais, nmPais) values ('001', 'BRASIL')",
                            "insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', NULL)"});
        db.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < 200) do begin "
            "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, nuCpfCnpj, cdCid, "
            "cdCep, nuFone) values (lpad(:i + 1, 6, '0'), 'EMPRESA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || "
            ":i || ' COMERCIO LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', lpad(:i, 14, '0'), '0001', '13010000', "
            "'19 3' || lpad(:i, 7, '0')); i = i + 1; end end"));
    }

    // the program as it starts, its databases through the relay
    qputenv("QORVANE_HOME", QFile::encodeName(tmp.path()));
    QString erro;
    if (!fGravaDefBD(tmp.filePath(QStringLiteral("DefBD.qor")),
                     QorDefBD{rele.caminho(principal), usuarioBanco, senhaBanco, rele.caminho(log)}, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    int caixas = 0;
    QStringList textosCaixas;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&](const QorMessageRequest &r) {
        ++caixas;
        textosCaixas << r.text;
        return QorAnswer::Yes;
    }));
    report::setOutputHook([](const report::Document &, report::View, const QString &) { return true; });
    // the truck screen's scale: a pseudo-terminal fed a reading every 100 ms
    qortest::TempConfig configuracao;
    qortest::SocatPair pty;
    if (!pty.ok()) {
        std::fprintf(stderr, "socat could not make the scale's pseudo-terminals\n");
        return 1;
    }
    scalesettings::setDevicePath(0, pty.a());
    qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "D000000"}, {"DECIMAIS", "0"}});
    std::atomic<int> pesoBalanca = 18450;
    std::atomic<bool> paraBalanca = false;
    std::thread balanca([&] {
        while (!paraBalanca) {
            pty.write(QStringLiteral("D%1\r\n").arg(pesoBalanca.load(), 6, 10, QLatin1Char('0')).toLatin1());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    pInstalaEsperaServidor();
    fQorDM = new TfQorDM;
    // The start as the program makes it: both databases connected (what a save cut short
    // left in limbo settled), then the schema checked. "marked": the database says it holds
    // this program's schema; not marked, the start looks at all it may have to add (every
    // start did so before the mark).
    struct Inicio
    {
        quint64 conexao = 0; // round trips of the connect
        quint64 esquema = 0; // of the schema's checks
        double ms = 0;
        bool ok = false;
    };
    // --trace: from now on each call of the client library that sent requests is printed
    // with how many it sent
    auto rastreiaPedidos = [&rele] {
        fb::setCallObserver([&rele, antes = rele.pedidos()](const char *call, const QString &sql) mutable {
            const quint64 agora = rele.pedidos();
            if (agora != antes)
                std::printf("  %+3lld %-16s %s\n", static_cast<long long>(agora - antes), call,
                            qPrintable(sql.simplified().left(120)));
            antes = agora;
        });
    };
    // the program's connections ended, the database's mark taken away for a start on one not marked
    auto antesDoInicio = [&](bool marcado) {
        if (!marcado) {
            fb::Attachment direta;
            direta.attach(principal, usuarioBanco, senhaBanco);
            direta.executeImmediate(QStringLiteral("delete from SYSESQUEMA"));
        }
        fQorDM->SQLConnection.detach();
        fQorDM->SQLConnection_Syslog.detach();
    };
    auto inicia = [&](bool marcado) {
        Inicio r;
        antesDoInicio(marcado);
        const quint64 v0 = rele.pedidos();
        QElapsedTimer relogio;
        relogio.start();
        r.ok = fConectaBanco(u'F') && bConectadoLog;
        const quint64 v1 = rele.pedidos();
        if (r.ok) {
            const QStringList linhas = fAtualizaBanco(fQorDM->SQLConnection);
            for (const QString &l : linhas)
                r.ok = r.ok && !l.startsWith(QStringLiteral("Não foi possível"));
        }
        r.ms = relogio.nsecsElapsed() / 1e6;
        r.conexao = v1 - v0;
        r.esquema = rele.pedidos() - v1;
        return r;
    };
    {
        // the first start on the new database, not timed
        const Inicio primeiro = inicia(false);
        if (!primeiro.ok) {
            std::fprintf(stderr, "no connection\n");
            return 1;
        }
    }
    bConectado = true;
    // The first start on a database just made by the program (`--create-database`): made
    // anew on the server before each run (not timed), DefBD.qor naming it while it runs.
    auto defBD = [&](const QString &banco) {
        return fGravaDefBD(tmp.filePath(QStringLiteral("DefBD.qor")),
                           QorDefBD{rele.caminho(banco), usuarioBanco, senhaBanco, rele.caminho(log)}, &erro);
    };
    auto iniciaNovo = [&] {
        fQorDM->SQLConnection.detach();
        fQorDM->SQLConnection_Syslog.detach();
        const QString novo = bench::createServerDatabase(srv, dir, QStringLiteral("vpn_new"));
        Inicio r;
        if (novo.isEmpty() || !defBD(novo))
            return r;
        r = inicia(true);
        fQorDM->SQLConnection.detach();
        fQorDM->SQLConnection_Syslog.detach();
        r.ok = defBD(principal) && r.ok;
        return r;
    };
    {
        cabecalho("start");
        // (the database up to date last: the program's connections stay on it)
        for (const int tipo : {2, 0, 1}) {
            const bool marcado = tipo == 1;
            // the delays in an order rotated from round to round, as for the actions below
            std::vector<std::vector<qint64>> tempos(atrasos.size());
            Inicio c;
            for (int r = 0; r < rodadas; ++r) {
                for (size_t k = 0; k < atrasos.size(); ++k) {
                    const size_t d = (size_t(r) + k) % atrasos.size();
                    rele.defineIdaEVolta(atrasos[d]);
                    const Inicio m = tipo == 2 ? iniciaNovo() : inicia(marcado);
                    if (!m.ok) {
                        std::printf("failed: start\n");
                        return 1;
                    }
                    tempos[d].push_back(qint64(m.ms * 1e6));
                    c = m;
                }
            }
            rele.defineIdaEVolta(0);
            std::printf("%-48s %6llu + %-4llu",
                        tipo == 2 ? "connect + schema, database just made"
                                  : marcado ? "connect + schema, database up to date" : "connect + schema, database not marked",
                        static_cast<unsigned long long>(c.conexao), static_cast<unsigned long long>(c.esquema));
            for (const std::vector<qint64> &t : tempos)
                std::printf(" %8.1f ms", bench::median(t) / 1e6);
            std::printf("\n");
        }
        if (rastrear) {
            for (const bool marcado : {false, true}) {
                std::printf("\nstart, database %s: the calls that went to the server\n", marcado ? "up to date" : "not marked");
                antesDoInicio(marcado);
                rastreiaPedidos();
                fConectaBanco(u'F');
                fAtualizaBanco(fQorDM->SQLConnection);
                fb::setCallObserver(nullptr);
            }
        }
        std::printf("\n");
    }
    // The login dialog answered as the operator does once it shows: the user and the
    // password typed, then OK. The login's time and round trips count from that OK.
    struct RespondeLogin : QObject
    {
        std::function<void()> aoConfirmar;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *d = qobject_cast<TfSysLogin *>(o);
            if (d && e->type() == QEvent::Show && !d->property("respondido").toBool()) {
                d->setProperty("respondido", true);
                QTimer::singleShot(0, d, [this, d] {
                    d->CdUsua->setText(QStringLiteral("adm"));
                    d->CdSenha->setText(QStringLiteral("bench"));
                    if (aoConfirmar)
                        aoConfirmar();
                    d->bOK->click();
                });
            }
            return false;
        }
    } respondeLogin;
    app.installEventFilter(&respondeLogin);
    // the program's main window (the start above left to the benchmark): its first
    // activation logs in, then the screens open in its workspace
    TfSys0001 principalJanela(nullptr, TfSys0001::Inicio::SemInicializacao);
    principalJanela.pedeEncerramento = [] { std::fprintf(stderr, "the main window asked the program to end\n"); };
    principalJanela.resize(1200, 850);
    principalJanela.show();
    {
        QElapsedTimer limite;
        limite.start();
        while (fFilialAtual().isEmpty() && limite.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        processa();
        if (fUsuarioAtual().isEmpty() || fFilialAtual().isEmpty()) {
            std::fprintf(stderr, "the main window's login did not end with a user and a branch\n");
            return 1;
        }
    }

    std::vector<Acao> acoes;
    int falhas = 0;
    // The main connection made again, as at the program's start (the start's look for what
    // a save cut short may have left, on its kept read transaction, which also tells the
    // connection's number on the server), nothing prepared on it; the settings kept let go.
    auto conexaoRefeita = [] {
        fb::Attachment &c = fConexaoPrincipal();
        const QString banco = c.database(), usuario = c.user(), senha = c.password();
        c.detach();
        c.attach(banco, usuario, senha);
        pResolvePendenciasConexao();
        c.readTransaction();
        pEsqueceConfiguracao();
    };
    // An action timed and counted from a moment of its own (the login's OK) to its end.
    QElapsedTimer relogioGeral;
    relogioGeral.start();
    std::optional<std::pair<qint64, quint64>> marcaInicio;
    respondeLogin.aoConfirmar = [&] { marcaInicio = std::make_pair(relogioGeral.nsecsElapsed(), rele.pedidos()); };
    // A save's own part, from its question's "Sim" (what was read before it, on the fields'
    // exits, left out): timed and counted beside the action's whole.
    std::optional<std::pair<qint64, quint64>> marcaSim;
    auto marcaSalvar = [&] { marcaSim = std::make_pair(relogioGeral.nsecsElapsed(), rele.pedidos()); };
    auto fechaTelas = [&principalJanela] {
        principalJanela.mdiArea->closeAllSubWindows();
        processa();
    };
    // The main window's login as at the program's start: its activation shows the login
    // dialog, and from its OK to the window ready: the check, the quick-access buttons and the
    // menu by the user's rights, his one branch taken (the status bar, the background colour),
    // the reminders, the quick box's history list.
    auto login = [&principalJanela] {
        principalJanela.FormActivate();
        processa();
        return fUsuarioAtual() == QLatin1String("adm") && fFilialAtual() == QLatin1String("01")
               && principalJanela.menuBar()->actions().size() > 1 && !principalJanela.pnStatus[2]->text().isEmpty() && !principalJanela.pnStatus[4]->text().isEmpty();
    };
    auto saiDaSessao = [fechaTelas, &principalJanela] {
        fechaTelas();
        pDefineUsuario(QString());
        pDefineFilial(QString());
        principalJanela.pnStatus[2]->clear();
        principalJanela.pnStatus[4]->clear();
        principalJanela.cbAbreTela->clear();
    };
    // the session's first: the program just started, nothing prepared on its connection yet
    acoes.push_back({QStringLiteral("login (main window, to its history list)"),
                     [saiDaSessao, conexaoRefeita] {
                         saiDaSessao();
                         conexaoRefeita();
                     },
                     login});
    // after a log-off, in the same program
    acoes.push_back({QStringLiteral("login again (after a log-off)"), saiDaSessao, login});
    const QStringList telas = {QStringLiteral("CAD1600"), QStringLiteral("CAD1300"), QStringLiteral("CAD1400"),
                               QStringLiteral("CAD1100"), QStringLiteral("PRD1100"), QStringLiteral("PRD1200"),
                               QStringLiteral("PRD1300"), QStringLiteral("PRD1400")};
    for (const QString &tela : telas) {
        auto abre = [&principalJanela, tela] {
            const bool ok = fAbreTelaRapida(principalJanela.mdiArea, tela);
            processa();
            return ok && principalJanela.mdiArea->currentSubWindow() != nullptr;
        };
        acoes.push_back({QStringLiteral("open %1 first").arg(tela),
                         [fechaTelas] {
                             fechaTelas();
                             fConexaoPrincipal().dropIdleStatements();
                             // nor the settings kept from earlier openings
                             pEsqueceConfiguracao();
                         },
                         abre});
        acoes.push_back({QStringLiteral("open %1 again").arg(tela), fechaTelas, abre});
    }
    // A screen's first opening ever on the database: as "first", and what its first opening
    // writes (the record of the parameters it reads) taken away before (not counted).
    auto apagaDireto = [&](const QStringList &comandos) {
        fb::Attachment direta;
        direta.attach(principal, usuarioBanco, senhaBanco);
        for (const QString &c : comandos)
            direta.executeImmediate(c);
    };
    for (const QString &tela : {QStringLiteral("CAD1100"), QStringLiteral("CAD1400")}) {
        acoes.push_back({QStringLiteral("open %1 first ever").arg(tela),
                         [fechaTelas, apagaDireto, tela] {
                             fechaTelas();
                             fConexaoPrincipal().dropIdleStatements();
                             pEsqueceConfiguracao();
                             apagaDireto({QStringLiteral("delete from SYSTELAPARAM where cdTela = '%1'").arg(tela)});
                         },
                         [&principalJanela, tela] {
                             const bool ok = fAbreTelaRapida(principalJanela.mdiArea, tela);
                             processa();
                             return ok && principalJanela.mdiArea->currentSubWindow() != nullptr;
                         }});
    }
    // a screen's first opening in a session that has opened another screen before, one that
    // reads none of the settings' tables but the screens' list every opening by code reads
    // (CAD1600; for itself CAD1300): the connection made again (nothing prepared on it), the
    // other screen opened, neither counted. `leuConfiguracao`: the tables the other read.
    QMap<QString, int> leuConfiguracao;
    for (const QString &tela : telas) {
        const QString outra = tela == QLatin1String("CAD1600") ? QStringLiteral("CAD1300") : QStringLiteral("CAD1600");
        auto abre = [&principalJanela, tela] {
            const bool ok = fAbreTelaRapida(principalJanela.mdiArea, tela);
            processa();
            return ok && principalJanela.mdiArea->currentSubWindow() != nullptr;
        };
        acoes.push_back({QStringLiteral("open %1 first after %2").arg(tela, outra),
                         [fechaTelas, conexaoRefeita, &principalJanela, outra, &leuConfiguracao] {
                             fechaTelas();
                             conexaoRefeita();
                             const int lidas = fRetratoLeituras();
                             fAbreTelaRapida(principalJanela.mdiArea, outra);
                             processa();
                             fGravacoesFundoConcluidas(30000);
                             fechaTelas();
                             leuConfiguracao[outra] = fRetratoLeituras() - lidas;
                         },
                         abre});
    }
    // the session's first screen on a connection just made: nothing prepared on it yet (the
    // connection made again, not counted)
    auto conexaoNova = [fechaTelas, conexaoRefeita] {
        fechaTelas();
        conexaoRefeita();
    };
    for (const QString &tela : {QStringLiteral("CAD1600"), QStringLiteral("CAD1100")}) {
        acoes.push_back({QStringLiteral("open %1 first on a new connection").arg(tela), conexaoNova,
                         [&principalJanela, tela] {
                             const bool ok = fAbreTelaRapida(principalJanela.mdiArea, tela);
                             processa();
                             return ok && principalJanela.mdiArea->currentSubWindow() != nullptr;
                         }});
    }
    auto pais = [&]() -> TfCadPais * {
        if (!fCadPais) {
            fechaTelas();
            fAbreTelaRapida(principalJanela.mdiArea, QStringLiteral("CAD1600"));
            processa();
        }
        return fCadPais.data();
    };
    acoes.push_back({QStringLiteral("read by code (CAD1600)"),
                     [&] {
                         if (TfCadPais *t = pais())
                             t->XollaMainLimpar(nullptr);
                     },
                     [&] {
                         TfCadPais *t = pais();
                         if (!t)
                             return false;
                         t->cdpais->setText(QStringLiteral("001"));
                         t->ValidaCampos(t->cdpais);
                         processa();
                         return t->nmpais->text() == QLatin1String("BRASIL");
                     }});
    auto consulta = [] {
        bench::PaintCounter pinturas;
        auto *f = new TfCnsCadCliFor;
        f->gdCadCliFor->viewport()->installEventFilter(&pinturas);
        f->show();
        bench::exposeAndPaint(f, pinturas);
        const bool ok = pinturas.paints > 0 && f->gdCadCliFor->model() && f->gdCadCliFor->model()->rowCount() > 0;
        f->reject();
        delete f;
        return ok;
    };
    acoes.push_back({QStringLiteral("look-up first (partners, to its first page)"),
                     [fechaTelas] {
                         fechaTelas();
                         fConexaoPrincipal().dropIdleStatements();
                         pEsqueceConfiguracao();
                     },
                     consulta});
    // its first opening in a session that has opened a screen (the settings kept by then), its
    // own statements not yet prepared
    acoes.push_back({QStringLiteral("look-up first after CAD1400"),
                     [fechaTelas, &principalJanela] {
                         fechaTelas();
                         fConexaoPrincipal().dropIdleStatements();
                         pEsqueceConfiguracao();
                         fAbreTelaRapida(principalJanela.mdiArea, QStringLiteral("CAD1400"));
                         processa();
                         fGravacoesFundoConcluidas(30000);
                         fechaTelas();
                     },
                     consulta});
    acoes.push_back({QStringLiteral("look-up again"), fechaTelas, consulta});
    // The user's first opening of the look-up ever on the database (no layout of its grid nor
    // of its window stored: both taken away before, not counted), to its first page, and then
    // its close, each timed and counted apart (what each hands to the background counted with it).
    QPointer<TfCnsCadCliFor> consultaAberta;
    acoes.push_back({QStringLiteral("look-up first ever (to its first page)"),
                     [fechaTelas, apagaDireto] {
                         fechaTelas();
                         fConexaoPrincipal().dropIdleStatements();
                         pEsqueceConfiguracao();
                         apagaDireto({QStringLiteral("delete from SysGrids where CdUsua = 'adm'"),
                                      QStringLiteral("delete from SysLkpCfg where CdUsua = 'adm'")});
                     },
                     [&consultaAberta] {
                         bench::PaintCounter pinturas;
                         auto *f = new TfCnsCadCliFor;
                         f->gdCadCliFor->viewport()->installEventFilter(&pinturas);
                         f->show();
                         bench::exposeAndPaint(f, pinturas);
                         f->gdCadCliFor->viewport()->removeEventFilter(&pinturas);
                         consultaAberta = f;
                         return pinturas.paints > 0 && f->gdCadCliFor->model() && f->gdCadCliFor->model()->rowCount() > 0;
                     }});
    acoes.push_back({QStringLiteral("look-up first ever, its close"), {}, [&consultaAberta] {
                         if (!consultaAberta)
                             return false;
                         consultaAberta->reject();
                         delete consultaAberta.data();
                         processa();
                         return true;
                     }});
    int salvos = 0;
    // a new code typed and left (not counted): the screen then takes a new record
    auto novoPais = [&] {
        if (TfCadPais *t = pais()) {
            t->XollaMainLimpar(nullptr);
            t->cdpais->setText(QString::number(100 + salvos + 1));
            pSaiCampo(t, t->cdpais);
            processa();
        }
    };
    auto salvaPais = [&] {
        TfCadPais *t = pais();
        if (!t)
            return false;
        t->nmpais->setText(QStringLiteral("PAIS %1").arg(++salvos));
        t->cdPaisNfe->setText(QStringLiteral("1058"));
        t->XollaMainSalvar(nullptr);
        processa();
        return true;
    };
    auto paisSalvo = [&] {
        return fSQLValor(nullptr, QStringLiteral("select count(*) from cadpais where nmpais = 'PAIS %1'").arg(salvos)).toInt()
               == 1;
    };
    // a save with nothing of its own kept prepared (all was let go before the look-up's first
    // opening above), then the next, as the saves of a session go on
    acoes.push_back({QStringLiteral("save (CAD1600, audit row in the log database)"), novoPais, salvaPais, paisSalvo});
    acoes.push_back({QStringLiteral("save again"), novoPais, salvaPais, paisSalvo});
    QPointer<TfPrdPesagemTransp> caminhao;
    auto telaCaminhao = [&]() -> TfPrdPesagemTransp * {
        if (!caminhao) {
            fechaTelas();
            fAbreTelaRapida(principalJanela.mdiArea, QStringLiteral("PRD1100"));
            processa();
            caminhao = qobject_cast<TfPrdPesagemTransp *>(fTelaDaJanela(principalJanela.mdiArea->currentSubWindow()));
        }
        return caminhao.data();
    };
    QString ultimaEntrada;
    auto ultimaPesagem = [] {
        return fSQLValor(nullptr, QStringLiteral("select max(nuPesagem) from prdPesagem")).toString();
    };
    // the scale shows `peso` on the screen before the save (not counted)
    auto pesoNaTela = [&](TfPrdPesagemTransp *t, int peso) {
        pesoBalanca = peso;
        QElapsedTimer limite;
        limite.start();
        while (limite.elapsed() < 10000 && !(t->balanca && t->balanca->leituraValida()
                                              && t->vlPesoAtual->Value() == Currency::fromInt(peso)))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    auto preparaEntrada = [&] {
        if (TfPrdPesagemTransp *t = telaCaminhao()) {
            t->XollaMainLimpar(nullptr);
            ultimaEntrada = ultimaPesagem();
            pesoNaTela(t, 18450);
        }
    };
    auto salvaEntrada = [&] {
        TfPrdPesagemTransp *t = telaCaminhao();
        if (!t)
            return false;
        t->nuPlaca->setText(QStringLiteral("ABC1234"));
        pSaiCampo(t, t->nuPlaca);
        t->cdPro->setText(QStringLiteral("000001"));
        pSaiCampo(t, t->cdPro);
        t->sbEntrada->setChecked(true);
        marcaSalvar();
        t->XollaMainSalvar(t->bSalvar);
        processa();
        return true;
    };
    auto entradaNova = [&] {
        const QString antes = ultimaEntrada;
        ultimaEntrada = ultimaPesagem();
        return ultimaEntrada != antes;
    };
    auto saidaFeita = [&] {
        return fSQLValor(nullptr, QStringLiteral("select count(*) from prdPesagem where nuPesagem = %1 and dtFecha is not null")
                                      .arg(ultimaEntrada))
                   .toInt() == 1;
    };
    acoes.push_back({QStringLiteral("truck entry (PRD1100)"), preparaEntrada, salvaEntrada, entradaNova});
    acoes.push_back({QStringLiteral("truck exit (PRD1100)"),
                     [&] {
                         // each run closes a weighing of its own: one already closed (by the
                         // run before) is followed by a new entry, not counted
                         if (!ultimaEntrada.isEmpty() && saidaFeita()) {
                             preparaEntrada();
                             salvaEntrada();
                             entradaNova();
                         }
                         if (TfPrdPesagemTransp *t = telaCaminhao()) {
                             t->XollaMainLimpar(nullptr);
                             pesoNaTela(t, 6200);
                         }
                     },
                     [&] {
                         TfPrdPesagemTransp *t = telaCaminhao();
                         if (!t || ultimaEntrada.isEmpty())
                             return false;
                         t->nuPesagem->setText(ultimaEntrada);
                         pSaiCampo(t, t->nuPesagem);
                         t->sbSaida->setChecked(true);
                         marcaSalvar();
                         t->XollaMainSalvar(t->bSalvar);
                         processa();
                         return true;
                     },
                     saidaFeita});
    {
        // the next truck's exit, its ticket's statements kept from the one before
        Acao outra = acoes.back();
        outra.nome = QStringLiteral("truck exit again");
        acoes.push_back(outra);
        // the first exit of a process: nothing kept of the ticket's statement (no description,
        // no statement given back), the screen opened anew and a truck's entry saved on it
        // before (not counted), as the operator's first truck of the day
        Acao primeira = std::move(outra);
        primeira.nome = QStringLiteral("truck exit, the process's first");
        primeira.prepara = [&, prepara = primeira.prepara] {
            fechaTelas();
            fConexaoPrincipal().dropIdleStatements();
            fb::forgetKeptDescriptions();
            if (!ultimaEntrada.isEmpty() && saidaFeita()) {
                preparaEntrada();
                salvaEntrada();
                entradaNova();
            }
            prepara();
        };
        acoes.push_back(std::move(primeira));
    }

    acoes.push_back({QStringLiteral("history row alone (background)"), fechaTelas, [&principalJanela] {
                         bool ok = false;
                         pGravaEmSegundoPlano(principalJanela.mdiArea,
                                              {QStringLiteral("insert into SysHistTela (cdusua, cdTela, dtAbertura) "
                                                              "values ('adm', 'CAD1600', current_timestamp)"),
                                               QStringLiteral("delete from SysHistTela where dtAbertura < (current_timestamp - 3)")},
                                              nullptr, [&ok](bool gravado) { ok = gravado; });
                         return fGravacoesFundoConcluidas(30000) && ok;
                     }});

    // each action once to warm what a session warms (the program's caches, the server's)
    for (Acao &a : acoes) {
        std::fprintf(stderr, "warming: %s\n", qPrintable(a.nome));
        if (a.prepara)
            a.prepara();
        const bool feito = a.roda();
        fGravacoesFundoConcluidas(30000);
        if (!feito || (a.confere && !a.confere())) {
            ++falhas;
            std::printf("failed: %s\n", qPrintable(a.nome));
        }
    }

    // `rodadas` rounds, each at 0, 30 and 100 ms in an order rotated from round to round (so
    // that no delay always follows another); per action and delay the median time, and the
    // round trips (the most of any run)
    std::vector<std::vector<std::vector<qint64>>> tempos(acoes.size(), std::vector<std::vector<qint64>>(atrasos.size()));
    std::vector<std::vector<quint64>> viagens(acoes.size(), std::vector<quint64>(atrasos.size()));
    std::vector<std::vector<std::vector<qint64>>> temposSim(acoes.size(), std::vector<std::vector<qint64>>(atrasos.size()));
    std::vector<std::vector<quint64>> viagensSim(acoes.size(), std::vector<quint64>(atrasos.size()));
    for (int r = 0; r < rodadas; ++r) {
        for (size_t k = 0; k < atrasos.size(); ++k) {
            const size_t d = (size_t(r) + k) % atrasos.size();
            rele.defineIdaEVolta(atrasos[d]);
            for (size_t i = 0; i < acoes.size(); ++i) {
                if (acoes[i].prepara)
                    acoes[i].prepara();
                // what the preparation handed to the background (a screen opened) is not counted
                fGravacoesFundoConcluidas(30000);
                marcaInicio.reset();
                marcaSim.reset();
                const quint64 antes = rele.pedidos();
                const qint64 inicio = relogioGeral.nsecsElapsed();
                const bool feito = acoes[i].roda();
                const qint64 fim = relogioGeral.nsecsElapsed();
                // what the run handed to the background (a history row, a log half's
                // commit) is counted with it
                fGravacoesFundoConcluidas(30000);
                fQorDM->SQLConnection_Syslog.waitBeside();
                const bool marcada = marcaInicio.has_value();
                tempos[i][d].push_back(fim - (marcada ? marcaInicio->first : inicio));
                viagens[i][d] = qMax(viagens[i][d], rele.pedidos() - (marcada ? marcaInicio->second : antes));
                if (marcaSim) {
                    temposSim[i][d].push_back(fim - marcaSim->first);
                    viagensSim[i][d] = qMax(viagensSim[i][d], rele.pedidos() - marcaSim->second);
                }
                if (!feito || (acoes[i].confere && !acoes[i].confere())) {
                    ++falhas;
                    std::printf("failed: %s\n", qPrintable(acoes[i].nome));
                }
            }
        }
    }
    rele.defineIdaEVolta(0);

    // one count where every delay gave the same, else each
    auto contaViagens = [](const std::vector<quint64> &v) {
        QStringList c;
        for (const quint64 n : v)
            c << QString::number(n);
        return std::all_of(v.cbegin(), v.cend(), [&v](quint64 n) { return n == v.front(); }) ? c.front() : c.join(u'/');
    };
    std::printf("\n");
    cabecalho("action");
    for (size_t i = 0; i < acoes.size(); ++i) {
        const QString conta = contaViagens(viagens[i]);
        std::printf("%-48s %13s", qPrintable(acoes[i].nome), qPrintable(conta));
        for (size_t d = 0; d < atrasos.size(); ++d)
            std::printf(" %8.1f ms", bench::median(tempos[i][d]) / 1e6);
        std::printf("\n");
    }
    // the saves' own part, from "Sim"
    for (size_t i = 0; i < acoes.size(); ++i) {
        if (temposSim[i][0].empty())
            continue;
        const QString conta = contaViagens(viagensSim[i]);
        std::printf("%-48s %13s", qPrintable(acoes[i].nome + QStringLiteral(", from Sim")), qPrintable(conta));
        for (size_t d = 0; d < atrasos.size(); ++d)
            std::printf(" %8.1f ms", bench::median(temposSim[i][d]) / 1e6);
        std::printf("\n");
    }
    for (auto it = leuConfiguracao.cbegin(); it != leuConfiguracao.cend(); ++it)
        std::printf("%s, opened before a first opening, read %d of the settings' tables whole\n", qPrintable(it.key()),
                    it.value());

    if (rastrear) {
        for (Acao &a : acoes) {
            if (a.prepara)
                a.prepara();
            fGravacoesFundoConcluidas(30000);
            std::printf("\n%s: the calls that went to the server\n", qPrintable(a.nome));
            rastreiaPedidos();
            a.roda();
            fGravacoesFundoConcluidas(30000);
            fQorDM->SQLConnection_Syslog.waitBeside();
            fb::setCallObserver(nullptr);
        }
    }

    if (falhas || caixas)
        std::printf("\nfailures: %d, message boxes: %d %s\n", falhas, caixas, qPrintable(textosCaixas.mid(0, 5).join(u'|')));
    fechaTelas();
    paraBalanca = true;
    balanca.join();
    bConectado = false;
    // the program's connections end as at the program's end (the writes' thread's with them),
    // while the relay still carries them
    delete fQorDM;
    return falhas ? 1 : 0;
}
