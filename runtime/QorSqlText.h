#pragma once
// Reading of the SQL texts that the screens hand to the executor. Every decision
// (statement kind, where the user stamp goes, which table is audited, what is
// masked) is taken on the text outside quoted constants, so that data typed by
// a user never changes what a statement does or how it is stamped and audited.

#include <QString>
#include <QStringView>
#include <vector>

namespace qorsql {

enum class Kind { Other, Insert, Update, Delete };

struct Token
{
    enum Type { Word, Constant, QuotedName, Comment, Space, Symbol };
    Type type = Symbol;
    int pos = 0;
    int len = 0;
    int depth = 0; // parenthesis level outside constants; "(" and ")" carry the outer level
};

// Splits a statement into words, quoted constants ('...' with doubled quotes),
// quoted names ("..."), comments, blanks and symbols.
std::vector<Token> tokenize(QStringView sql);

// The kind given by the statement's first keyword. "update or insert" is an insert.
Kind statementKind(QStringView sql);

// Carriage returns removed, every empty constant '' turned into NULL and the
// markers %CHKNLL% and %C39% (written outside constants) turned into ''.
// Constants are left exactly as written.
QString rewriteConstants(const QString &sql);

// The table a statement writes, upper-cased; empty when none is found.
QString tableOf(QStringView sql, Kind kind);

// Adds the user stamp: ", cdUsuaInc" to the column list and the quoted user to the
// value list of an insert, ", cdUsuaAlt = 'user' " before the WHERE of an update
// (or at its end). Other statements come back unchanged.
QString stampUser(const QString &sql, Kind kind, const QString &quotedUser);

// One entry of the executor's list as it is run: constants rewritten, then the
// user stamped when asked; `table` is the audited table (upper-cased).
struct Prepared
{
    QString sql;
    Kind kind = Kind::Other;
    QString table;
};
Prepared prepare(const QString &entry, const QString &quotedUser, bool stamp);

// The statement with the values of password columns replaced by '*****'.
QString maskPasswords(const QString &sql);
bool isPasswordColumn(QStringView name);

} // namespace qorsql
