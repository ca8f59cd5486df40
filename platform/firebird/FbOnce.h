#pragma once
// Statements run once, in one request to the server: on a server a prepare and an execute
// cost a round trip each, which a branch reaching its server over a VPN feels at every save.

#include "FbClient.h"

#include <vector>

namespace fb {

// Runs `sql` once in `tr` on `db`, prepared and run by one request to the server and not
// kept: for a text that is not run again. `params` go to its markers typed by their values,
// the server converting them to the types it wants (a text reaches a text blob as its
// content; longer texts, a select and a change of structure take the road of a prepared
// statement). A statement that gives back one row (an EXECUTE BLOCK with RETURNS and one
// SUSPEND: without it the block gives back no row and the engine refuses the request; an
// INSERT ... RETURNING) hands its first column back as a whole number when `returnsNumber`;
// -1 otherwise.
qint64 executeOnce(Attachment &db, Transaction &tr, const QString &sql, const std::vector<Param> &params = {},
                   bool returnsNumber = false);

// Runs `sql` once in `tr` on `db` as executeOnce does (one request, nothing kept) and gives
// back the one row it hands back (an EXECUTE BLOCK with RETURNS and one SUSPEND, or a select
// of one row, an aggregate's: a select of more rows fails), its `params` going in typed by
// their values: each of its columns as text of at most `larguras[i]` characters in the
// database's character set (the server converts each column to that), NULL as the empty
// text; a select of no row gives the empty list.
QStringList readRowOnce(Attachment &db, Transaction &tr, const QString &sql, const std::vector<Param> &params,
                        const std::vector<int> &larguras);

// The number of `tr` on its first database, learnt by a statement of its own
// (current_transaction): its id() then asks the server nothing.
void noteTransactionId(Transaction &tr, qint64 id);

} // namespace fb
