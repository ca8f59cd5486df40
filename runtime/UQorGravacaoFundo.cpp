#include "UQorGravacaoFundo.h"

#include "Cp1252.h"
#include "FbClient.h"
#include "FbOnce.h"
#include "QorSqlText.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorExec.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// One write handed over, with all it needs read on the GUI thread beforehand.
struct Pedido
{
    QString bloco;                   // the statements, user stamped, as one EXECUTE BLOCK
    QString tela;                    // for the log pane
    QString operador;                // the logged-in user, for the log pane
    int linhasAuditoria = 0;
    std::vector<fb::Param> auditoria; // five values a row (see fBlocoAuditoria)
    QString principal;               // the databases and the login to them
    QString log;
    QString usuario;                 // of the databases
    QString senha;
    QString usuarioLog;
    QString senhaLog;
    QPointer<QObject> contexto;
    bool comContexto = false;
    std::function<void(bool)> feito;
    QString oQue; // what was not written, for the log pane
};

class Gravador
{
public:
    ~Gravador() { encerra(0); }

    void entrega(Pedido p)
    {
        {
            const std::lock_guard<std::mutex> l(m_m);
            if (!m_thread.joinable()) {
                m_parar = false;
                m_thread = std::thread([this] { laco(); });
            }
            m_fila.push_back(std::move(p));
            ++m_abertos;
        }
        m_cv.notify_all();
    }

    // Waits, the GUI's events running (`flags`), until `pronto` or `ms` have passed.
    bool espera(const std::function<bool()> &pronto, int ms, QEventLoop::ProcessEventsFlags flags)
    {
        QElapsedTimer t;
        t.start();
        while (!pronto()) {
            if (t.elapsed() >= ms)
                return false;
            // the answer comes to the GUI thread as a queued call
            QCoreApplication::processEvents(flags, 5);
            std::unique_lock<std::mutex> l(m_m);
            m_cvFim.wait_for(l, std::chrono::milliseconds(5));
        }
        return true;
    }

    bool nenhumAberto()
    {
        const std::lock_guard<std::mutex> l(m_m);
        return m_abertos == 0;
    }

    bool concluidas(int ms)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            {
                const std::lock_guard<std::mutex> l(m_m);
                if (m_abertos == 0)
                    return true;
            }
            if (t.elapsed() >= ms)
                return false;
            // the answer comes to the GUI thread as a queued call
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::unique_lock<std::mutex> l(m_m);
            m_cvFim.wait_for(l, std::chrono::milliseconds(5));
        }
    }

    void encerra(int ms)
    {
        {
            std::unique_lock<std::mutex> l(m_m);
            if (!m_thread.joinable())
                return;
            m_parar = true;
            m_cv.notify_all();
            // what is in flight, and the connections' end, go on their own unless the link
            // holds them: then they are broken
            if (!m_cvFim.wait_for(l, std::chrono::milliseconds(ms), [this] { return m_terminou; })) {
                m_principal.abort();
                m_log.abort();
            }
        }
        m_thread.join();
        const std::lock_guard<std::mutex> l(m_m);
        m_terminou = false;
        // what was never run is not told: the box keeps the history it read
        m_abertos -= int(m_fila.size());
        m_fila.clear();
    }

private:
    void laco()
    {
        for (;;) {
            Pedido p;
            {
                std::unique_lock<std::mutex> l(m_m);
                m_cv.wait(l, [this] { return m_parar || !m_fila.empty(); });
                if (m_parar)
                    break;
                p = std::move(m_fila.front());
                m_fila.pop_front();
            }
            QString erro;
            const bool ok = grava(p, erro);
            conta(std::move(p), ok, erro);
        }
        m_log.detach();
        m_principal.detach();
        {
            const std::lock_guard<std::mutex> l(m_m);
            m_terminou = true;
        }
        m_cvFim.notify_all();
    }

    // Tells the GUI thread; the write counts as open until its answer has run there.
    void conta(Pedido p, bool ok, const QString &erro)
    {
        QCoreApplication *app = QCoreApplication::instance();
        auto resposta = [this, p = std::move(p), ok, erro]() mutable {
            if (!ok)
                pAdicionaLog(QStringLiteral("Data/Hora: ")
                             + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                             + QStringLiteral("\r\nUsuário: ") + p.operador + QStringLiteral("\r\nTela: ") + p.tela
                             + QStringLiteral("\r\n\r\nErro ocorrido: ") + erro
                             + QStringLiteral(" (") + p.oQue + QStringLiteral(")"));
            if (p.feito && (!p.comContexto || p.contexto))
                p.feito(ok);
            {
                const std::lock_guard<std::mutex> l(m_m);
                --m_abertos;
            }
            m_cvFim.notify_all();
        };
        if (app)
            QMetaObject::invokeMethod(app, std::move(resposta), Qt::QueuedConnection);
        else
            resposta();
    }

    // The connections as the request names them, made again when they changed or were lost.
    void conecta(const Pedido &p)
    {
        if (m_principal.isAttached() && m_principal.database() != p.principal)
            m_principal.detach();
        if (m_log.isAttached() && m_log.database() != p.log)
            m_log.detach();
        if (!m_principal.isAttached())
            m_principal.attach(p.principal, p.usuario, p.senha);
        if (!p.log.isEmpty() && !m_log.isAttached())
            m_log.attach(p.log, p.usuarioLog, p.senhaLog);
    }

    bool grava(Pedido &p, QString &erro)
    {
        // A connection the server dropped (it was restarted, the link went down meanwhile) is
        // found out by the first request of the next write, before anything of it is written:
        // made again at once and written there, as the screens' own connection is.
        for (int vez = 0;; ++vez) {
            bool confirmando = false;
            if (gravaUmaVez(p, erro, confirmando))
                return true;
            if (vez > 0 || confirmando || !m_perdida)
                return false;
        }
    }

    bool gravaUmaVez(Pedido &p, QString &erro, bool &confirmando)
    {
        m_perdida = false;
        try {
            conecta(p);
            // the two databases' halves side by side, each on its connection
            std::unique_ptr<fb::Transaction> trMain;
            std::unique_ptr<fb::Transaction> trLog;
            const bool comLog = !p.log.isEmpty();
            auto iniciaPrincipal = [&] { trMain = std::make_unique<fb::Transaction>(m_principal); };
            if (comLog)
                fb::together(m_principal, iniciaPrincipal, m_log, [&] { trLog = std::make_unique<fb::Transaction>(m_log); });
            else
                iniciaPrincipal();
            // a failed write ends the log half first, then the main one
            const auto soltaLog = qScopeGuard([&trLog] { trLog.reset(); });
            fb::Transaction &tr = *trMain;
            auto principal = [&] {
                // the statements and the transaction's number in one request
                const qint64 numero = fb::executeOnce(m_principal, tr, p.bloco, {}, true);
                if (numero >= 0)
                    fb::noteTransactionId(tr, numero);
            };
            auto auditoria = [&] {
                if (p.linhasAuditoria == 0)
                    return;
                fb::Attachment &db = trLog ? m_log : m_principal;
                fb::Transaction &ta = trLog ? *trLog : tr;
                const qint64 n = fb::executeOnce(db, ta, fBlocoAuditoria(p.linhasAuditoria), p.auditoria, true);
                if (n >= 0)
                    fb::noteTransactionId(ta, n);
            };
            if (trLog) {
                fb::together(m_principal, principal, m_log, auditoria);
            } else {
                principal();
                auditoria();
            }
            confirmando = true;
            if (trLog)
                pConfirmaDuasFases(m_principal, tr, m_log, *trLog, fConexoesDuasFases(m_principal, m_log));
            else
                tr.commit();
            return true;
        } catch (const fb::Error &e) {
            erro = e.message();
            // a lost link: made again (by this write when it had not reached its commit)
            if (e.isConnectionLost()) {
                erro = fPalavrasDaQueda(erro);
                m_perdida = true;
                m_log.detachLost();
                m_principal.detachLost();
            }
            return false;
        }
    }

    std::mutex m_m;
    std::condition_variable m_cv;    // work or the end
    std::condition_variable m_cvFim; // a write ended
    std::deque<Pedido> m_fila;
    int m_abertos = 0; // handed over and not yet told
    bool m_parar = false;
    bool m_terminou = false; // the thread has let its connections go
    bool m_perdida = false;  // the thread's last write met a lost link
    std::thread m_thread;
    // used by the thread only (abort() from the GUI thread breaks a hung link)
    fb::Attachment m_principal;
    fb::Attachment m_log;
};

Gravador &gravador()
{
    static Gravador g;
    return g;
}

} // namespace

void pGravaEmSegundoPlano(QWidget *owner, const QStringList &comandos, QObject *contexto,
                          std::function<void(bool ok)> feito, const QString &oQue)
{
    const bool servidor = fQorDM && fQorDM->SQLConnection.isAttached() && fQorDM->SQLConnection.isRemote()
                          && !fConexaoPerdida()
                          && (!bConectadoLog || fQorDM->SQLConnection_Syslog.isAttached());
    bool guardavel = true;
    for (const QString &c : comandos)
        guardavel = guardavel && cp1252::unstorableMessage(c).isEmpty();
    if (!servidor || !guardavel) {
        // in place, the executor telling what went wrong as for any save
        const bool ok = fSQLExec(owner, comandos, false, false, false, true, false) == QorExecOk;
        if (feito)
            feito(ok);
        return;
    }

    Pedido p;
    p.tela = owner ? fObjetoTela(owner) : QString();
    const QString usuario = fUsuarioAtual();
    p.operador = usuario;
    const QString aspas = fAspas(usuario);
    const bool comLog = bConectadoLog;
    QStringList textos;
    for (const QString &c : comandos) {
        const QString entrada = c.trimmed();
        if (entrada.isEmpty())
            continue;
        const qorsql::Prepared pr = qorsql::prepare(entrada, aspas, true);
        textos << pr.sql;
        // the executor's rule: audit rows whenever the log database is connected
        if (comLog && pr.kind != qorsql::Kind::Other && pr.table != QLatin1String("SYSLOG")) {
            p.auditoria.insert(p.auditoria.end(),
                               {fTipoAuditoria(pr.kind), qorsql::maskPasswords(pr.sql), p.tela, pr.table, usuario});
            ++p.linhasAuditoria;
        }
    }
    p.bloco = QStringLiteral("execute block returns (tr bigint) as begin ") + textos.join(QStringLiteral("; "))
              + QStringLiteral("; tr = current_transaction; suspend; end");
    p.principal = fQorDM->SQLConnection.database();
    p.log = comLog ? fQorDM->SQLConnection_Syslog.database() : QString();
    // the login the program's own connection was made with
    p.usuario = fQorDM->SQLConnection.user();
    p.senha = fQorDM->SQLConnection.password();
    p.usuarioLog = comLog ? fQorDM->SQLConnection_Syslog.user() : QString();
    p.senhaLog = comLog ? fQorDM->SQLConnection_Syslog.password() : QString();
    p.contexto = contexto;
    p.comContexto = contexto != nullptr;
    p.feito = std::move(feito);
    p.oQue = oQue.isEmpty() ? QStringLiteral("histórico de telas não gravado") : oQue;
    gravador().entrega(std::move(p));
}

bool fGravacoesFundoConcluidas(int ms) { return gravador().concluidas(ms); }

namespace {

// The writes of fGravaLayoutTela handed over and not yet told (GUI thread only).
int g_layoutsPendentes = 0;

} // namespace

bool fGravaAoLado()
{
    return fQorDM && fQorDM->SQLConnection.isAttached() && fQorDM->SQLConnection.isRemote() && bConectadoLog;
}

bool fGravaLayoutTela(QWidget *owner, const QStringList &comandos, bool gravaLog, std::function<void(bool ok)> feito)
{
    if (!fGravaAoLado()) {
        const bool ok = fSQLExec(owner, comandos, gravaLog, false, false, true, false) == QorExecOk;
        if (feito)
            feito(ok);
        return ok;
    }
    // (with the log database connected the executor writes the audit rows whatever
    // `gravaLog` says, as the background does)
    auto escrito = std::make_shared<int>(-1);
    ++g_layoutsPendentes;
    pGravaEmSegundoPlano(
        owner, comandos, nullptr,
        [escrito, feito = std::move(feito)](bool ok) {
            *escrito = ok ? 1 : 0;
            --g_layoutsPendentes;
            if (feito)
                feito(ok);
        },
        QStringLiteral("configuração da tela não gravada"));
    // written in place (a lost link, a text the database cannot hold): as it went
    return *escrito != 0;
}

bool fLayoutsTelaGravados(int ms)
{
    // (none open at all: any let go unrun when the thread ended)
    return gravador().espera([] { return g_layoutsPendentes <= 0 || gravador().nenhumAberto(); }, ms,
                             QEventLoop::ExcludeUserInputEvents);
}

void pEncerraGravacoesFundo(int ms) { gravador().encerra(ms); }
