#include "UQorDuasFases.h"
#include "UQorEsperaServidor.h"

#include "FbClient.h"
#include "FbEnvironment.h"
#include "UQorConexoesProprias.h"
#include "UQorLogPane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <tuple>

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
// The databases being settled, whose connections of this process tell its saves in progress.
QString g_bancoPrincipal;
QString g_bancoLog;

// What each half keeps while in limbo: both transaction numbers, the process that owns
// them, which may still be between its two phases (its token tells it among the files of
// this computer's processes), and the server's numbers of the two connections that hold them
// until they commit.
QByteArray descricao(qint64 principal, qint64 log, const ConexoesDuasFases &conexoes)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QStringLiteral("QORVANE 2PC principal=%1 log=%2 host=%3 pid=%4 inicio=%5 conexoes=%6,%7 token=%8")
        .arg(principal)
        .arg(log)
        .arg(fNomeComputador())
        .arg(pid)
        .arg(fInicioProcesso(pid))
        .arg(conexoes.principal)
        .arg(conexoes.log)
        .arg(fTokenProcesso())
        .toLatin1();
}

// Whose a save's halves are, as this computer's files of its processes tell.
enum class Dono {
    Este,   // this process's
    Vivo,   // another process of this computer, still running
    Morto,  // another process of this computer, ended for certain
    Alheio, // named by no file of this computer: another computer's (or another user's)
};

struct Par
{
    qint64 principal = -1;
    qint64 log = -1;
    QString host;
    qint64 pid = 0;
    qint64 inicio = 0;
    qint64 conexaoPrincipal = -1;
    qint64 conexaoLog = -1;
    QString token;
    bool descrita = false; // the transaction has a description, ours or not

    bool conexoesConhecidas() const { return conexaoPrincipal >= 0 && conexaoLog >= 0; }
    Dono dono(const std::vector<QorRegistroProcesso> &registros) const
    {
        if (token.isEmpty())
            return Dono::Alheio;
        if (token == fTokenProcesso())
            return Dono::Este;
        for (const QorRegistroProcesso &r : registros)
            if (r.token == token)
                return r.morto ? Dono::Morto : Dono::Vivo;
        return Dono::Alheio;
    }
    // This process's save is its to finish while a connection that holds a half in limbo
    // (`principalNoLimbo`, `logNoLimbo`) is still one of its own in use (a save between its
    // phases); once they are lost (or, for a save that did not name them, while it settles
    // what its lost connections left) it is this process's to settle.
    bool aindaEmCurso(bool principalNoLimbo, bool logNoLimbo) const
    {
        if (conexoesConhecidas())
            return (principalNoLimbo && fb::Attachment::ownsConnection(g_bancoPrincipal, conexaoPrincipal))
                   || (logNoLimbo && fb::Attachment::ownsConnection(g_bancoLog, conexaoLog));
        return !g_propriasPerdidas;
    }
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
            "^QORVANE 2PC principal=(\\d+) log=(\\d+) host=(\\S*) pid=(\\d+) inicio=(\\d+)"
            "(?: conexoes=(-?\\d+),(-?\\d+))?(?: token=([0-9a-f]+))?$"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(st.toBytes(0)));
        if (m.hasMatch()) {
            p.principal = m.captured(1).toLongLong();
            p.log = m.captured(2).toLongLong();
            p.host = m.captured(3);
            p.pid = m.captured(4).toLongLong();
            p.inicio = m.captured(5).toLongLong();
            if (m.hasCaptured(6)) {
                p.conexaoPrincipal = m.captured(6).toLongLong();
                p.conexaoLog = m.captured(7).toLongLong();
            }
            p.token = m.captured(8);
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
void preparaEConfirmaPrincipal(fb::Attachment &principalDb, fb::Transaction &principal, fb::Attachment &logDb,
                               fb::Transaction &log, const ConexoesDuasFases &conexoes)
{
    const QByteArray d = descricao(principal.id(), log.id(), conexoes);
    try {
        // an Esc of the save that came too late to cancel its request stops it between two
        // steps, while nothing is committed yet (step 0 for pRegistraEtapaDuasFases: nothing
        // prepared yet)
        etapa(0);
        pRecusaSeEscSemEfeito();
        principal.prepare(d);
        etapa(3);
        pRecusaSeEscSemEfeito();
        log.prepare(d);
        etapa(1);
        pRecusaSeEscSemEfeito();
        principal.commit();
    } catch (const fb::Error &e) {
        if (e.isConnectionLost()) {
            // A step may have reached the server before its link went (the main half's
            // commit, say): neither half is ended here, on a link that may hang as well, and
            // both connections are given up. Made again, the program ends them on the server
            // and settles the halves from what the main one became.
            principal.release();
            log.release();
            principalDb.abort();
            logDb.abort();
        }
        throw;
    }
    etapa(2);
}

} // namespace

ConexoesDuasFases fConexoesDuasFases(fb::Attachment &principal, fb::Attachment &log)
{
    // read with the start's first look at each connection (pResolvePendenciasConexao), or else
    // asked once a connection, the two side by side
    if (principal.serverIdAtHand() && log.serverIdAtHand())
        return {principal.serverId(), log.serverId()};
    ConexoesDuasFases c;
    fb::together(principal, [&] { c.principal = principal.serverId(); }, log, [&] { c.log = log.serverId(); });
    return c;
}

void pConfirmaDuasFases(fb::Attachment &principalDb, fb::Transaction &principal, fb::Attachment &logDb,
                        fb::Transaction &log, const ConexoesDuasFases &conexoes)
{
    preparaEConfirmaPrincipal(principalDb, principal, logDb, log, conexoes);
    confirmaLog(log);
}

void pConfirmaDuasFases(fb::Attachment &principalDb, fb::Transaction &principal, fb::Attachment &logDb,
                        std::unique_ptr<fb::Transaction> log, const ConexoesDuasFases &conexoes)
{
    preparaEConfirmaPrincipal(principalDb, principal, logDb, *log, conexoes);
    if (!logDb.isRemote()) {
        confirmaLog(*log);
        return;
    }
    logDb.runBeside([log = std::shared_ptr<fb::Transaction>(std::move(log))] { confirmaLog(*log); });
}

namespace {

// A connection known by its number, of process `pid`, still open on the database.
bool conexaoPresente(fb::Attachment &db, qint64 id, qint64 pid)
{
    fb::Transaction tr(db, fb::Access::ReadOnly);
    fb::Statement st(db, tr, QStringLiteral(
        "select count(*) from mon$attachments where mon$attachment_id = ? and mon$remote_pid = ?"));
    st.bind({fb::Param(id), fb::Param(pid)});
    st.execute();
    const bool presente = st.fetch() && st.toInt64(0) > 0;
    st.close();
    tr.commit();
    return presente;
}

// Ends a connection left on a server by a process that lost it (or died) and waits until
// the server has let it go: whatever that connection still carried (a commit or a rollback
// sent before its link hung) has then been done, or never will be. False when it is still
// there after a while.
bool encerraConexao(fb::Attachment &db, qint64 id, qint64 pid)
{
    if (id < 0 || !conexaoPresente(db, id, pid))
        return true;
    try {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral(
            "delete from mon$attachments where mon$attachment_id = ? and mon$remote_pid = ?"));
        st.bind({fb::Param(id), fb::Param(pid)});
        st.execute();
        st.close();
        tr.commit();
    } catch (const fb::Error &) {
        // not ours to end (another login): waited for below as it ends by itself
    }
    QElapsedTimer espera;
    espera.start();
    while (conexaoPresente(db, id, pid)) {
        if (espera.hasExpired(10000))
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

void pEncerraConexoesPerdidas(fb::Attachment &db)
{
    if (!db.isAttached() || !db.isRemote())
        return;
    const qint64 pid = QCoreApplication::applicationPid();
    for (qint64 id : fb::Attachment::lostConnections(db.database()))
        if (encerraConexao(db, id, pid))
            fb::Attachment::forgetLostConnection(db.database(), id);
}

namespace {

// Ends the connections that processes of this computer, dead for certain, left on a server
// database (as their files name them) and waits (a while at most) until they are gone: the
// server finishes what such a process sent (a prepare, a commit) before it lets go of the
// connection, and a transaction one of them still holds can be neither listed nor settled
// (the list of those in limbo waits for it). The tokens of the processes whose connections
// are not all gone go in `naoEncerrados`.
void encerraConexoesDeMortos(fb::Attachment &db, const std::vector<QorRegistroProcesso> &registros,
                             QSet<QString> &naoEncerrados)
{
    if (!fb::isServerPath(db.database()))
        return;
    for (const QorRegistroProcesso &r : registros) {
        if (!r.morto)
            continue;
        for (const auto &[banco, id] : r.conexoes)
            if (banco == db.database()) {
                bool encerrada = false;
                try {
                    encerrada = encerraConexao(db, id, r.pid);
                } catch (const fb::Error &e) {
                    if (e.isConnectionLost())
                        throw;
                }
                if (!encerrada)
                    naoEncerrados.insert(r.token);
            }
    }
}

// The main half of a log half that names none: the prepared record of the main database
// whose description names it. Not found, the main half committed (its commit removes its
// record) long enough ago to have left limbo before the log half was looked at.
Par parDoLogSemDescricao(fb::Attachment &principal, qint64 l)
{
    fb::Transaction tr(principal, fb::Access::ReadOnly);
    fb::Statement st(principal, tr, QStringLiteral(
        "select rdb$transaction_id from rdb$transactions where rdb$transaction_description containing ?"));
    st.bind({fb::Param(QStringLiteral(" log=%1 ").arg(l))});
    st.execute();
    qint64 m = -1;
    if (st.fetch())
        m = st.toInt64(0);
    st.close();
    tr.commit();
    return m >= 0 ? lePar(principal, m) : Par();
}

bool contem(const std::vector<qint64> &lista, qint64 id)
{
    return std::find(lista.begin(), lista.end(), id) != lista.end();
}

} // namespace

QStringList fResolveTransacoesLimbo(fb::Attachment &principal, fb::Attachment &log, bool propriasPerdidas)
{
    g_propriasPerdidas = propriasPerdidas;
    g_bancoPrincipal = principal.database();
    g_bancoLog = log.database();
    const auto fim = qScopeGuard([] {
        g_propriasPerdidas = false;
        g_bancoPrincipal.clear();
        g_bancoLog.clear();
    });
    // what holds a half in limbo is ended first: the list of those in limbo waits for it
    pEncerraConexoesPerdidas(principal);
    pEncerraConexoesPerdidas(log);
    // this computer's other processes, as their files tell (those that died left something)
    const std::vector<QorRegistroProcesso> registros = fRegistrosOutrosProcessos();
    QSet<QString> naoResolvidos; // tokens of the dead whose connections or halves are left
    encerraConexoesDeMortos(principal, registros, naoResolvidos);
    encerraConexoesDeMortos(log, registros, naoResolvidos);
    // a dead process's file goes once all it left is ended and settled
    const auto apagaRegistros = [&] {
        for (const QorRegistroProcesso &r : registros)
            if (r.morto && !naoResolvidos.contains(r.token))
                pApagaRegistro(r);
    };
    const std::vector<qint64> limboPrincipal = principal.limboTransactions();
    const std::vector<qint64> limboLog = log.limboTransactions();
    if (limboPrincipal.empty() && limboLog.empty()) {
        apagaRegistros();
        return {};
    }

    QStringList linhas;
    const QString nomePrincipal = QStringLiteral("principal");
    const QString nomeLog = QStringLiteral("de log");
    auto linha = [&](const QString &banco, qint64 id, bool confirmada) {
        linhas << QStringLiteral("Transação pendente %1 do banco de dados %2 %3").arg(id).arg(banco, nomeEstado(confirmada));
    };

    // Each save left in limbo, by its main half's number; a log half with no main half known
    // apart (its main half committed and gone from the records).
    QMap<qint64, Par> pares;
    QList<qint64> logsConfirmados;
    QList<qint64> principaisSemRegistro; // known only if a log half names them
    for (qint64 m : limboPrincipal) {
        const Par par = lePar(principal, m);
        if (par.principal == m)
            pares.insert(m, par);
        else
            principaisSemRegistro << m;
    }
    for (qint64 l : limboLog) {
        Par par = lePar(log, l);
        if (par.log != l && !par.descrita) {
            // stopped inside its prepare or its commit: its main half, prepared and described
            // first, names it
            par = parDoLogSemDescricao(principal, l);
            if (par.log != l) {
                logsConfirmados << l;
                continue;
            }
        }
        if (par.log != l) {
            linhas << QStringLiteral("Transação pendente %1 do banco de dados de log não reconhecida; "
                                     "não foi resolvida").arg(l);
            continue;
        }
        pares.insert(par.principal, par);
    }
    for (qint64 m : std::as_const(principaisSemRegistro))
        if (!pares.contains(m))
            linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não reconhecida; "
                                     "não foi resolvida").arg(m);

    for (qint64 l : std::as_const(logsConfirmados)) {
        log.resolveLimbo(l, true);
        linha(nomeLog, l, true);
    }

    for (const Par &par : std::as_const(pares)) {
        const bool principalListada = contem(limboPrincipal, par.principal);
        const bool logListada = contem(limboLog, par.log);
        // Only a save of this process, or of one of this computer that died for certain (its
        // file names it), is settled here: one no file of this computer names is another
        // computer's (whatever its host name and process number), left to it.
        const Dono dono = par.dono(registros);
        if (dono == Dono::Alheio) {
            for (auto [banco, id, listada] : {std::tuple{nomePrincipal, par.principal, principalListada},
                                              std::tuple{nomeLog, par.log, logListada}})
                if (listada)
                    linhas << QStringLiteral("Transação pendente %1 do banco de dados %2 é do computador %3; "
                                             "será resolvida quando o sistema for aberto nele")
                                  .arg(id)
                                  .arg(banco, par.host);
            continue;
        }
        if (dono == Dono::Vivo || (dono == Dono::Este && par.aindaEmCurso(principalListada, logListada)))
            continue; // its owner runs: between its two phases right now, or its to settle
        // Nothing is decided while a connection that held either half may still commit it or
        // roll it back: those left by a lost link (or a dead process) are ended first.
        if (!encerraConexao(principal, par.conexaoPrincipal, par.pid) || !encerraConexao(log, par.conexaoLog, par.pid)) {
            linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não resolvida: a conexão que "
                                     "a preparou ainda está aberta no servidor; será resolvida na próxima conexão")
                          .arg(par.principal);
            naoResolvidos.insert(par.token);
            continue;
        }
        try {
            // What became of the main half, as its prepared record tells (its commit removes
            // it, a rollback marks it): the log half goes the same way.
            // No record: committed, unless the half is still in limbo. A process that dies
            // inside that half's commit can leave it so, its record already removed and the
            // half not yet marked committed: it never committed, its save never told done.
            fb::Attachment::TxState estado = principal.preparedState(par.principal);
            if (estado == fb::Attachment::TxState::Unknown)
                estado = contem(principal.limboTransactions(), par.principal) ? fb::Attachment::TxState::Limbo
                                                                             : fb::Attachment::TxState::Committed;
            const bool confirma = estado == fb::Attachment::TxState::Committed;
            // listed again: a half its own connection ended before it went is no longer in limbo
            if (logListada && contem(log.limboTransactions(), par.log)) {
                log.resolveLimbo(par.log, confirma);
                linha(nomeLog, par.log, confirma);
            }
            // a main half still in limbo never committed, so its save was never told done
            if (estado == fb::Attachment::TxState::Limbo && contem(principal.limboTransactions(), par.principal)) {
                principal.resolveLimbo(par.principal, false);
                linha(nomePrincipal, par.principal, false);
            }
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
            linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não resolvida: %2")
                          .arg(par.principal)
                          .arg(e.message());
            naoResolvidos.insert(par.token);
        }
    }
    apagaRegistros();
    return linhas;
}

void pEncerraConexoesDeMortos(fb::Attachment &db)
{
    const std::vector<QorRegistroProcesso> registros = fRegistrosOutrosProcessos();
    QSet<QString> naoEncerrados;
    encerraConexoesDeMortos(db, registros, naoEncerrados);
    for (const QorRegistroProcesso &r : registros)
        if (r.morto && !naoEncerrados.contains(r.token))
            pApagaRegistro(r);
}

QStringList fAvisaTransacoesLimbo(fb::Attachment &principal)
{
    QStringList linhas;
    for (qint64 m : principal.limboTransactions())
        linhas << QStringLiteral("Transação pendente %1 do banco de dados principal não resolvida: "
                                 "o banco de dados de log não está conectado").arg(m);
    return linhas;
}
