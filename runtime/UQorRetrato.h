#pragma once
// The settings' tables a screen reads as it opens (SYSPARAM, SYSCONFIG, ADMCONFIG, SYSTELA,
// the screens' parameters in SYSTELAPARAM, the user's own row of ADMUSUA and the user's own
// special rights in ADMACESSOESP), read whole the first time an opening asks one of them (all
// of them together, with their columns from the catalogue, in one statement; a table that
// statement cannot carry on its own read; on a quick link the screens' list, asked first,
// alone: see fRetratoLigacaoLenta), and kept while the version of those tables read
// with the screen's rights stays the same. A screen's read of them is then
// answered here, without the database, when it is a plain select of those
// rows: columns, text literals, "?" values, "||", coalesce, nullif, cast to varchar, a
// subselect of one value, and conditions of "=", "<>" and "is [not] null" joined by "and".
// Anything else (another table, a join, an aggregate, an order, a number compared, a column
// not kept) is not answered and goes to the database as before.
//
// Nothing secret is kept: no column whose name speaks of a password ("senha"), no blob, no
// parameter whose key does, and of ADMUSUA and ADMACESSOESP only the rows of the user logged
// in; a read of rows not kept (another user's, such a parameter, the whole table) goes to
// the database.

#include "UQorUtils.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace fb {
class Attachment;
}

// The rows of the select `sql` (its "?" taking `parametros` in order), as the database
// would give them in the program's text forms; std::nullopt when it is not one this answers.
// `versao` is the version of the tables read with the screen's rights: the rows kept are let
// go when it changes, as when the connection or the user changes.
std::optional<QorMatrix> fRetratoResponde(const QString &sql, const QStringList &parametros, const QString &versao);

// The same read answered from the rows kept as the last screen's opening left them, for a
// read made before an opening knows the version (the quick access's screen code); when none
// are kept for this connection and user, the tables are read now, together with their
// version, on a slow link (fRetratoLigacaoLenta). Nothing when they cannot be read, or
// are not read now (the caller reads the list itself).
std::optional<QorMatrix> fRetratoRespondeComoEsta(const QString &sql, const QStringList &parametros);
// Whether a request on the connection's link takes as long as the server's first read of
// every settings table on a connection (loading all their descriptions, some 15 ms): there
// they are read all together at the session's first need of any, the screens' list
// included, sparing each screen opened next a request. On a quick link, and on a database
// in this process, the list asked first is read alone (every opening reads it; only the
// screens that have settings read the rest), the others together when a screen first asks
// one of them.
bool fRetratoLigacaoLenta(fb::Attachment &db);


// The procedures that read those tables together with their columns written down (each
// table's kept columns as the catalogue of `db` gives them now, one procedure a table and
// the one that calls them): their texts, each table's (its name) and the one that calls
// them last (an empty name), and their making in `db` (both throw fb::Error). The start's
// road makes them again after a change of the schema; a database without them has the same
// read made by a block that reads the catalogue at each run.
std::vector<std::pair<QString, QString>> fProcedimentosRetrato(fb::Attachment &db);
void pCriaProcedimentoRetrato(fb::Attachment &db);

// Lets go of every row kept (the program's own write to one of those tables).
void pRetratoEsquece();

// How many of those tables were read whole since the program started, each counted when an
// opening first asks it (the narrow ones are read together, see the source) (for tests).
int fRetratoLeituras();
