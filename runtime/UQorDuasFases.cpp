#include "UQorDuasFases.h"

#include "FbClient.h"
#include "FbEnvironment.h"
#include "UQorLogPane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>
#include <QSet>

namespace {

std::function<void(int)> &etapaRegistrada()
{
    static std::function<void(int)> e;
    return e;
}

void etapa(int n)
{
    if (etapaRegistrada())
        etapaRegistrada()(n);
}

// Set while this process settles what its own lost connections left in limbo.
bool g_propriasPerdidas = false;

// Start time of a process (in clock ticks since boot), 0 when there is no such process:
// with the process number it tells a running owner from a dead one whose number was reused.
qint64 inicioProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // the fields after the command name, which is in parentheses and may hold blanks
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 19 ? campos[19].toLongLong() : 0; // field 22 of the whole line
}

QString computador()
{
    QString h = QSysInfo::machineHostName();
    h.remove(u' ');
    return h;
}

// What each half keeps while in limbo: both transaction numbers, and the process that
// owns them, which may still be between its two phases.
QByteArray descricao(qint64 principal, qint64 log)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QStringLiteral("QORVANE 2PC principal=%1 log=%2 host=%3 pid=%4 inicio=%5")
        .arg(principal)
        .arg(log)
        .arg(computador())
        .arg(pid)
        .arg(inicioProcesso(pid))
        .toLatin1();
}

struct Par
{
    qint64 principal = -1;
    qint64 log = -1;
    QString host;
    qint64 pid = 0;
    qint64 inicio = 0;
    bool descrita = false; // the transaction has a description, ours or not

    // The owner still runs on this computer: the transaction is its to finish (unless it
    // is this process, settling what its lost connections left).
    bool donoVivo() const
    {
        if (g_propriasPerdidas && host == computador() && pid == QCoreApplication::applicationPid())
            return false;
        return host == computador() && inicio != 0 && inicioProcesso(pid) == inicio;
    }
    bool outroComputador() const { return host != computador(); }
};

Par lePar(fb::Attachment &db, qint64 id)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr, QStringLiteral(
        "select rdb$transaction_description from rdb$transactions where rdb$transaction_id = ?"));
    st.bind({fb::Param(id)});
    st.execute();
    Par p;
    if (st.fetch() && !st.isNull(0)) {
        p.descrita = true;
        static const QRegularExpression re(QStringLiteral(
            "^QORVANE 2PC principal=(\\d+) log=(\\d+) host=(\\S*) pid=(\\d+) inicio=(\\d+)$"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(st.toBytes(0)));
        if (m.hasMatch()) {
            p.principal = m.captured(1).toLongLong();
            p.log = m.captured(2).toLongLong();
            p.host = m.captured(3);
            p.pid = m.captured(4).toLongLong();
            p.inicio = m.captured(5).toLongLong();
        }
    }
    st.close();
    tr.commit();
    return p;
}

QString nomeEstado(bool confirmada)
{
    return confirmada ? QStringLiteral("confirmada") : QStringLiteral("desfeita");
}

} // namespace

void pRegistraEtapaDuasFases(std::function<void(int)> e)
{
    etapaRegistrada() = std::move(e);
}

namespace {

// The last step: the log half committed (tried twice), or left prepared for the next
// start-up with a line in the log pane.
void confirmaLog(fb::Transaction &log)
{
    try {
        log.commit();
    } catch (const fb::Error &e) {
        try {
            log.commit();
            return;
        } catch (const fb::Error &) {
        }
        // the save is whole on the main database; its audit half stays prepared and
        // the next start-up commits it
        log.release();
        const QString linha = QStringLiteral("A auditoria da última gravação ficou pendente no banco de log (%1); "
                                             "será concluída na próxima conexão.")
                                  .arg(e.message());
        // a save of the background thread tells it on the screens' thread
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, [linha] { pAdicionaLog(linha); }, Qt::QueuedConnection);
        else
            pAdicionaLog(linha);
    }
}

// Both halves prepared, then the main half committed.
void preparaEConfirmaPrincipal(fb::Transaction &principal, fb::Transaction &log)
{
    const QByteArray d = descricao(principal.id(), log.id());
    principal.prepare(d);
    etapa(3);
    log.prepare(d);
    etapa(1);
    principal.commit();
    etapa(2);
}

} // namespace

void pConfirmaDuasFases(fb::Transaction &principal, fb::Transaction &log)
{
    preparaEConfirmaPrincipal(principal, log);
    confirmaLog(log);
}

void pConfirmaDuasFases(fb::Transaction &principal, std::unique_ptr<fb::Transaction> log, fb::Attachment &logDb)
{
    preparaEConfirmaPrincipal(principal, *log);
    if (!logDb.isRemote()) {
        confirmaLog(*log);
        return;
    }
    logDb.runBeside([log = std::shared_ptr<fb::Transaction>(std::move(log))] { confirmaLog(*log); });
}

namespace {

// Whether a connection of process `pid` of this computer is still open on the database.
bool conexaoAberta(fb::Attachment &db, qint64 pid)
{
    try {
        fb::Transaction tr(db, fb::Access::ReadOnly);
        fb::Statement st(db, tr, QStringLiteral(
            "select count(*) from mon$attachments where mon$remote_pid = ? "
            "and mon$attachment_id <> current_connection"));
        st.bind({fb::Param(pid)});
        st.execute();
        const bool aberta = st.fetch() && st.toInt64(0) > 0;
        st.close();
        return aberta;
    } catch (const fb::Error &) {
        return false;
    }
}

// A server finishes what a client sent before it died (its commit of the main half, say)
// and only then drops its connection: a dead owner's transactions are settled after its
// connections are gone, from what they left.
void esperaDonosMortos(fb::Attachment &principal, fb::Attachment &log, const std::vector<qint64> &limboPrincipal,
                       const std::vector<qint64> &limboLog)
{
    QSet<qint64> pids;
    for (qint64 m : limboPrincipal) {
        const Par par = lePar(principal, m);
        if (par.principal == m && !par.outroComputador() && !par.donoVivo())
            pids.insert(par.pid);
    }
    for (qint64 l : limboLog) {
        const Par par = lePar(log, l);
        if (par.log == l && !par.outroComputador() && !par.donoVivo())
            pids.insert(par.pid);
    }
    for (qint64 pid : std::as_const(pids))
        for (int i = 0; i < 100 && (conexaoAberta(principal, pid) || conexaoAberta(log, pid)); ++i)
            QThread::msleep(100);
}

} // namespace

namespace {

// One pass over what is in limbo now. A half whose partner is still held by the connection
// that prepared it (Active) is not settled in this pass: that connection may yet commit the
// partner, and deciding before it is gone could undo one half of a save whose other half
// then commits. `retida` tells the caller to pass again; in the last pass (`ultima`) such
// a half is reported as left for the next start-up.
QStringList umaPassagem(fb::Attachment &principal, fb::Attachment &log, bool ultima, bool *retida)
{
    QStringList linhas;
    const std::vector<qint64> limboPrincipal = principal.limboTransactions();
    const std::vector<qint64> limboLog = log.limboTransactions();
    QSet<qint64> resolvidasPrincipal;
    auto deOutro = [&](const QString &banco, qint64 id, const Par &par) {
        linhas << QStringLiteral("Transação pendente %1 do banco de dados %2 é do computador %3; "
                                 "será resolvida quando o sistema for aberto nele")
                      .arg(id)
                      .arg(banco, par.host);
    };

    auto linha = [&](const QString &banco, qint64 id, bool confirmada) {
        linhas << QStringLiteral("Transação pendente %1 do banco de dados %2 %3")
                      .arg(id)
                      .arg(banco, nomeEstado(confirmada));
    };
    const QString nomePrincipal = QStringLiteral("principal");
    const QString nomeLog = QStringLiteral("de log");

    // A log half can be found in limbo without its description (the process stopped inside its prepare or
    // its commit). Its main half, prepared and described first, then either is in limbo too and names it,
    // or has left limbo by its commit, which comes only after the log half's prepare: the save was whole,
    // and the log half is committed.
    QHash<qint64, Par> parPrincipal, porLog;
    for (qint64 m : limboPrincipal) {
        const Par par = lePar(principal, m);
        parPrincipal.insert(m, par);
        if (par.principal == m)
            porLog.insert(par.log, par);
    }

    // The log half commits last: it is committed exactly when its main half was.
    for (qint64 l : limboLog) {
        Par par = lePar(log, l);
        if (par.log != l && !par.descrita) {
            if (!porLog.contains(l)) {
                log.resolveLimbo(l, true);
                linha(nomeLog, l, true);
                continue;
            }
            par = porLog.value(l);
        }
        if (par.log != l) {
            linhas << QStringLiteral("Transação pendente %1 do banco de dados de log não reconhecida; "
                                     "não foi resolvida").arg(l);
            continue;
        }
        if (par.donoVivo())
            continue; // between its two phases right now
        if (par.outroComputador()) {
            deOutro(nomeLog, l, par);
            continue;
        }
        const fb::Attachment::TxState estado = principal.transactionState(par.principal);
        switch (estado) {
        case fb::Attachment::TxState::Committed:
            log.resolveLimbo(l, true);
            linha(nomeLog, l, true);
            break;
        case fb::Attachment::TxState::Limbo:
            // prepared on both, committed on neither, and let go by its connection: the
            // log half goes first, so that a stop in between leaves a main half in limbo,
            // which is always rolled back
            log.resolveLimbo(l, false);
            linha(nomeLog, l, false);
            principal.resolveLimbo(par.principal, false);
            linha(nomePrincipal, par.principal, false);
            resolvidasPrincipal.insert(par.principal);
            break;
        case fb::Attachment::TxState::RolledBack:
            log.resolveLimbo(l, false);
            linha(nomeLog, l, false);
            break;
        case fb::Attachment::TxState::Active:
            // prepared and still held by its connection (a log half is prepared only
            // after its main half): the connection of its dead process still finishes
            // what that process sent, perhaps the main half's commit
            *retida = true;
            if (ultima)
                linhas << QStringLiteral("Transação pendente %1 do banco de dados de log não resolvida: "
                                         "a transação %2 do banco principal ainda está em uso")
                              .arg(l)
                              .arg(par.principal);
            break;
        case fb::Attachment::TxState::Unknown:
            linhas << QStringLiteral("Transação pendente %1 do banco de dados de log não resolvida: "
                                     "a situação da transação %2 do banco principal é desconhecida")
                          .arg(l)
                          .arg(par.principal);
            break;
        }
    }

    // A main half still in limbo never committed, so its save was never reported done: the
    // log half commits only after it. What the log half's number says adds nothing, and can
    // mislead: a log half never prepared, which the server undid when its connection ended,
    // is marked committed once its rows are undone.
    for (qint64 m : limboPrincipal) {
        if (resolvidasPrincipal.contains(m))
            continue;
        const Par par = parPrincipal.value(m); // read above
        if (par.principal != m) {
            linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não reconhecida; "
                                     "não foi resolvida").arg(m);
            continue;
        }
        if (par.donoVivo())
            continue;
        if (par.outroComputador()) {
            deOutro(nomePrincipal, m, par);
            continue;
        }
        // a log half still held by its connection is rolled back in a later pass, once
        // that connection is gone
        if (log.transactionState(par.log) == fb::Attachment::TxState::Active)
            *retida = true;
        principal.resolveLimbo(m, false);
        linha(nomePrincipal, m, false);
    }
    return linhas;
}

} // namespace

namespace {

// Waits (a while at most) until no connection of a dead process of this computer is left
// on a server database: the server finishes what such a process sent (a prepare, a
// commit) before it lets go of the connection, and until then its transactions are
// neither listed in limbo nor settled.
void esperaConexoesMortas(fb::Attachment &db)
{
    if (!fb::isServerPath(db.database()))
        return;
    const QString aqui = computador();
    for (int i = 0; i < 200; ++i) {
        bool alguma = false;
        try {
            fb::Transaction tr(db, fb::Access::ReadOnly);
            fb::Statement st(db, tr, QStringLiteral(
                "select mon$remote_pid, mon$remote_host from mon$attachments where mon$remote_protocol is not null "
                "and mon$remote_pid is not null and mon$attachment_id <> current_connection"));
            st.execute();
            while (st.fetch() && !alguma) {
                const QString host = st.text(1).trimmed().remove(u' ');
                alguma = host.compare(aqui, Qt::CaseInsensitive) == 0 && inicioProcesso(st.toInt64(0)) == 0;
            }
            st.close();
        } catch (const fb::Error &) {
            return;
        }
        if (!alguma)
            return;
        QThread::msleep(50);
    }
}

} // namespace

QStringList fResolveTransacoesLimbo(fb::Attachment &principal, fb::Attachment &log, bool propriasPerdidas)
{
    g_propriasPerdidas = propriasPerdidas;
    const auto fim = qScopeGuard([] { g_propriasPerdidas = false; });
    esperaConexoesMortas(principal);
    esperaConexoesMortas(log);
    std::vector<qint64> limboPrincipal = principal.limboTransactions();
    std::vector<qint64> limboLog = log.limboTransactions();
    if (limboPrincipal.empty() && limboLog.empty())
        return {};
    esperaDonosMortos(principal, log, limboPrincipal, limboLog);
    // A dead process's connection on a server lets go of its transactions within moments
    // of the process's end: pass again while a partner is held, for a while.
    QStringList linhas;
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        const bool ultima = espera.hasExpired(30000);
        bool retida = false;
        linhas += umaPassagem(principal, log, ultima, &retida);
        if (!retida || ultima)
            return linhas;
        QThread::msleep(50);
    }
}

QStringList fAvisaTransacoesLimbo(fb::Attachment &principal)
{
    QStringList linhas;
    for (qint64 m : principal.limboTransactions())
        linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não resolvida: "
                                 "o banco de dados de log não está conectado").arg(m);
    return linhas;
}
