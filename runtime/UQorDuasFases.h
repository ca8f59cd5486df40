#pragma once
// A save that spans the main and the log database commits in two phases: both halves
// are prepared (each keeping the pair of transaction numbers with it), then the main
// database commits first and the log database second. A process that dies between the
// phases leaves transactions in limbo, whose rows nobody can read; the next connection
// settles them by that same order: what committed on the main database is committed on
// the log database, what committed nowhere is rolled back on both.

#include <QStringList>
#include <functional>
#include <memory>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

// Commits both halves of a save. Throws fb::Error when nothing was committed (the
// caller rolls back); once the main half is committed it does not throw: a log half that
// refuses to commit is left prepared for the next start-up to finish.
void pConfirmaDuasFases(fb::Transaction &principal, fb::Transaction &log);
// The same, the log half's commit (the last step) finished on a thread beside the caller's
// when `logDb`, the log half's connection, is on a server: the save is whole once the main
// half has committed, and the caller tells so at once. The next use of `logDb` and its end
// wait for that commit; a commit it refuses is told in the log pane as above.
void pConfirmaDuasFases(fb::Transaction &principal, std::unique_ptr<fb::Transaction> log, fb::Attachment &logDb);

// Called between the steps of pConfirmaDuasFases (3: the main half prepared, the log half
// not yet; 1: both halves prepared; 2: the main half committed). Lets a test end the
// process at exactly those moments.
void pRegistraEtapaDuasFases(std::function<void(int etapa)> etapa);

// Settles every transaction in limbo of the two databases that no running process owns,
// and returns one line per settled (or unsettled) transaction for the log pane.
// With `propriasPerdidas` the transactions this process prepared on connections it has
// since lost (and made again) are settled too: no save of this process is between its
// phases while it connects again.
QStringList fResolveTransacoesLimbo(fb::Attachment &principal, fb::Attachment &log, bool propriasPerdidas = false);

// Lines for the log pane about transactions in limbo on the main database when the log
// database is not connected (they stay as they are until both are).
QStringList fAvisaTransacoesLimbo(fb::Attachment &principal);
