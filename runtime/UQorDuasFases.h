#pragma once
// A save that spans the main and the log database commits in two phases: both halves
// are prepared (each keeping the pair of transaction numbers with it), then the main
// database commits first and the log database second. A process that dies between the
// phases leaves transactions in limbo, whose rows nobody can read; the next connection
// settles them by that same order: what committed on the main database is committed on
// the log database, what committed nowhere is rolled back on both.

#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

// The server's numbers of the two connections a save's halves run on: kept with each half
// while it is prepared, so that what a lost link left is settled only once those
// connections are gone.
struct ConexoesDuasFases
{
    qint64 principal = -1;
    qint64 log = -1;
};
// Those numbers, asked of the server once a connection (the two side by side).
ConexoesDuasFases fConexoesDuasFases(fb::Attachment &principal, fb::Attachment &log);

// Commits both halves of a save. Throws fb::Error when nothing was committed (the
// caller rolls back); once the main half is committed it does not throw: a log half that
// refuses to commit is left prepared for the next start-up to finish.
// When a step loses its link (it may or may not have reached the server: the main half's
// commit, say) neither half is ended and both connections, `principalDb` and `logDb`, are
// given up: the halves are settled once the connections are made again.
void pConfirmaDuasFases(fb::Attachment &principalDb, fb::Transaction &principal, fb::Attachment &logDb,
                        fb::Transaction &log, const ConexoesDuasFases &conexoes);
// The same, the log half's commit (the last step) finished on a thread beside the caller's
// when `logDb`, the log half's connection, is on a server: the save is whole once the main
// half has committed, and the caller tells so at once. The next use of `logDb` and its end
// wait for that commit; a commit it refuses is told in the log pane as above.
void pConfirmaDuasFases(fb::Attachment &principalDb, fb::Transaction &principal, fb::Attachment &logDb,
                        std::unique_ptr<fb::Transaction> log, const ConexoesDuasFases &conexoes);

// Called between the steps of pConfirmaDuasFases (3: the main half prepared, the log half
// not yet; 1: both halves prepared; 2: the main half committed). Lets a test end the
// process at exactly those moments.
void pRegistraEtapaDuasFases(std::function<void(int etapa)> etapa);

// Settles every transaction in limbo of the two databases that no running process owns,
// and returns one line per settled (or unsettled) transaction for the log pane. A save
// whose connections are known (it names them) is this process's own while either of them
// is still in use here; once lost, they are ended on the server before anything is decided,
// and the log half then goes the way its main half went, as the main database's record of
// it tells. With `propriasPerdidas` the transactions this process prepared without naming
// its connections are settled too.
QStringList fResolveTransacoesLimbo(fb::Attachment &principal, fb::Attachment &log, bool propriasPerdidas = false);

// Ends on the server (and waits until it has let them go) the connections of this process to
// `db` that were lost with their link: one may still carry a commit sent before the link went,
// or hold a transaction that nothing can read or settle while it lasts. From then on what
// became of each save they held is certain.
void pEncerraConexoesPerdidas(fb::Attachment &db);

// Without a log database (no save in two phases): ends on the server the connections that
// programs of this computer that died for certain left on `db`, and forgets their files.
void pEncerraConexoesDeMortos(fb::Attachment &db);

// Lines for the log pane about transactions in limbo on the main database when the log
// database is not connected (they stay as they are until both are).
QStringList fAvisaTransacoesLimbo(fb::Attachment &principal);
