#pragma once
// A save that spans the main and the log database commits in two phases: both halves
// are prepared (each keeping the pair of transaction numbers with it), then the main
// database commits first and the log database second. A process that dies between the
// phases leaves transactions in limbo, whose rows nobody can read; the next connection
// settles them by that same order: what committed on the main database is committed on
// the log database, what committed nowhere is rolled back on both.

#include <QStringList>
#include <functional>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

// Commits both halves of a save. Throws fb::Error when nothing was committed (the
// caller rolls back); once the main half is committed it does not throw: a log half that
// refuses to commit is left prepared for the next start-up to finish.
void pConfirmaDuasFases(fb::Transaction &principal, fb::Transaction &log);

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
