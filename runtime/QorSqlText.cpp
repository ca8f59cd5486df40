/*
 * Cuts a statement into tokens and works on those, so that text inside quotes can neither pass for
 * a keyword nor shift a position. On the way to execution prepare leads: it rewrites the
 * constants, reads the kind from the result, stamps the user when asked and takes the table from
 * the final text. maskPasswords stands apart and serves texts that are to be shown. Nothing is
 * kept between calls; the functions hand each other text, not tokens, and cut it again, because
 * token positions hold only for the exact text they came from.
 */
#include "QorSqlText.h"

namespace qorsql {

namespace {

// Digits count too, so 12 is a Word while 1.5 gives Word, Symbol, Word. The percent sign does not,
// so a marker such as %C39% arrives as three tokens.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

bool isWord(const QStringView sql, const Token &t, QStringView word)
{
    // The type test comes first: a constant 'values' or a quoted name "values" is never taken for
    // the keyword.
    return t.type == Token::Word && sql.mid(t.pos, t.len).compare(word, Qt::CaseInsensitive) == 0;
}

bool isSymbol(const QStringView sql, const Token &t, QChar c)
{
    // A Symbol token is one character long, so its first character is all there is to compare.
    return t.type == Token::Symbol && sql[t.pos] == c;
}

bool isBlank(const Token &t) { return t.type == Token::Space || t.type == Token::Comment; }

// Index of the next token that is not a blank or comment, or -1.
int nextSolid(const std::vector<Token> &tokens, int from)
{
    for (int i = from; i < int(tokens.size()); ++i)
        if (!isBlank(tokens[i]))
            return i;
    return -1;
}

// First word token equal to `word` (outside constants), at the given depth when depth >= 0.
int findWord(const QStringView sql, const std::vector<Token> &tokens, QStringView word, int from = 0, int depth = -1)
{
    for (int i = from; i < int(tokens.size()); ++i)
        if (isWord(sql, tokens[i], word) && (depth < 0 || tokens[i].depth == depth))
            return i;
    return -1;
}

// The ")" that closes the "(" at index open; -1 when unbalanced.
int matchingClose(const QStringView sql, const std::vector<Token> &tokens, int open)
{
    const int depth = tokens[open].depth;
    // Both parentheses of a pair carry the outer level, so the first ")" at the depth of the "("
    // is its partner; those of nested pairs lie deeper.
    for (int i = open + 1; i < int(tokens.size()); ++i)
        if (isSymbol(sql, tokens[i], u')') && tokens[i].depth == depth)
            return i;
    return -1;
}

// The "(" that the ")" at index close closes; -1 when unbalanced.
int matchingOpen(const QStringView sql, const std::vector<Token> &tokens, int close)
{
    const int depth = tokens[close].depth;
    for (int i = close - 1; i >= 0; --i)
        if (isSymbol(sql, tokens[i], u'(') && tokens[i].depth == depth)
            return i;
    return -1;
}

// The object name that follows token index `at`: a plain (upper-cased) or quoted name.
QString nameAfter(const QStringView sql, const std::vector<Token> &tokens, int at)
{
    const int i = nextSolid(tokens, at + 1);
    if (i < 0)
        return {};
    const Token &t = tokens[i];
    // Firebird folds unquoted names to upper case and keeps quoted ones as written. The result
    // follows that: cliente gives CLIENTE, while "Cliente" stays Cliente.
    if (t.type == Token::Word)
        return sql.mid(t.pos, t.len).toString().toUpper();
    if (t.type == Token::QuotedName)
        return sql.mid(t.pos + 1, t.len - 2).toString().replace(QLatin1String("\"\""), QLatin1String("\""));
    return {};
}

// Index of the statement's first keyword (opening parentheses skipped), or -1.
int firstKeyword(const QStringView sql, const std::vector<Token> &tokens)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token &t = tokens[i];
        // Only the first solid token after blanks and opening parentheses is judged. When it is
        // not a word the answer is -1, with no search further on.
        if (isBlank(t) || isSymbol(sql, t, u'('))
            continue;
        return t.type == Token::Word ? i : -1;
    }
    return -1;
}

struct Entry
{
    int first = -1; // first solid token
    int last = -1;  // last solid token
};

// The comma-separated entries between the "(" at open and its ")" at close.
std::vector<Entry> entriesBetween(const QStringView sql, const std::vector<Token> &tokens, int open, int close)
{
    // Starts with one entry, so an empty list gives a single entry whose first is -1; callers must
    // test that before using it as an index.
    std::vector<Entry> entries(1);
    const int depth = tokens[open].depth + 1;
    for (int i = open + 1; i < close; ++i) {
        const Token &t = tokens[i];
        // Commas deeper than the list belong to a call inside an entry: (A, F(B, C)) has two
        // entries, not three.
        if (isSymbol(sql, t, u',') && t.depth == depth) {
            entries.emplace_back();
            continue;
        }
        if (isBlank(t))
            continue;
        Entry &e = entries.back();
        if (e.first < 0)
            e.first = i;
        e.last = i;
    }
    return entries;
}

const QString kMask = QStringLiteral("'*****'");

} // namespace

std::vector<Token> tokenize(QStringView sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int depth = 0;
    int i = 0;
    // Each turn takes at least one character and the tokens leave no gap, so joining them gives
    // back the text. rewriteConstants and maskPasswords rebuild their output on that rule.
    while (i < n) {
        Token t;
        t.pos = i;
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // a quoted constant or name; a doubled quote inside stays inside
            t.type = c == u'\'' ? Token::Constant : Token::QuotedName;
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // The doubled quote is stepped over as a pair, or its first half would end the
                    // token: 'it''s' is one token of seven characters. With no closing quote the
                    // token runs to the end of the text.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            t.type = Token::Comment;
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            t.type = Token::Comment;
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else if (c.isSpace()) {
            t.type = Token::Space;
            while (i < n && sql[i].isSpace())
                ++i;
        } else if (isWordChar(c)) {
            t.type = Token::Word;
            while (i < n && isWordChar(sql[i]))
                ++i;
        } else {
            t.type = Token::Symbol;
            ++i;
        }
        t.len = i - t.pos;
        // The level drops before ")" is recorded and rises after "(" is recorded, so A(B) has the
        // depths 0, 0, 1, 0. A ")" too many leaves the level at 0.
        if (t.type == Token::Symbol && c == u')' && depth > 0)
            --depth;
        t.depth = depth;
        if (t.type == Token::Symbol && c == u'(')
            ++depth;
        tokens.push_back(t);
    }
    return tokens;
}

Kind statementKind(QStringView sql)
{
    const auto tokens = tokenize(sql);
    const int k = firstKeyword(sql, tokens);
    if (k < 0)
        return Kind::Other;
    if (isWord(sql, tokens[k], u"insert"))
        return Kind::Insert;
    if (isWord(sql, tokens[k], u"delete"))
        return Kind::Delete;
    if (isWord(sql, tokens[k], u"update")) {
        // Blanks and comments may stand between the three words, hence the walk by solid tokens.
        // The kind decides which stamp column is used and where the table name is looked for.
        const int o = nextSolid(tokens, k + 1);
        if (o >= 0 && isWord(sql, tokens[o], u"or")) {
            const int ins = nextSolid(tokens, o + 1);
            if (ins >= 0 && isWord(sql, tokens[ins], u"insert"))
                return Kind::Insert;
        }
        return Kind::Update;
    }
    return Kind::Other;
}

QString rewriteConstants(const QString &input)
{
    QString sql = input;
    // Done before the cut, because removing characters later would make the token positions wrong.
    sql.remove(QChar(u'\r'));
    const auto tokens = tokenize(sql);
    QString out;
    out.reserve(sql.size() + 16);
    QString outside; // a run of text outside constants and comments, where markers count
    auto flush = [&] {
        if (outside.isEmpty())
            return;
        outside.replace(QLatin1String("%C39%"), QLatin1String("''"), Qt::CaseInsensitive);
        outside.replace(QLatin1String("%CHKNLL%"), QLatin1String("''"), Qt::CaseInsensitive);
        out += outside;
        outside.clear();
    };
    // A marker spans several tokens, so the plain ones are gathered and replaced as one run.
    // Constants, quoted names and comments end the run and are copied untouched by the marker
    // replacement.
    for (const Token &t : tokens) {
        const QStringView text = QStringView(sql).mid(t.pos, t.len);
        if (t.type == Token::Constant) {
            flush();
            // Only a constant that is empty as a whole becomes NULL; '''' holds one quote and
            // stays. Markers become '' without passing here, so ('', %CHKNLL%) gives (NULL, ''). A
            // second pass over the result would turn that '' into NULL as well, so a text must go
            // through once only.
            out += text == u"''" ? QStringView(u"NULL") : text;
        } else if (t.type == Token::QuotedName || t.type == Token::Comment) {
            flush();
            out += text;
        } else {
            outside += text;
        }
    }
    flush();
    return out;
}

QString tableOf(QStringView sql, Kind kind)
{
    const auto tokens = tokenize(sql);
    switch (kind) {
    case Kind::Insert: {
        // Searching for "into" rather than reading on from the first keyword serves both "insert
        // into" and "update or insert into".
        const int into = findWord(sql, tokens, u"into");
        return into < 0 ? QString() : nameAfter(sql, tokens, into);
    }
    case Kind::Update: {
        const int k = firstKeyword(sql, tokens);
        return k < 0 ? QString() : nameAfter(sql, tokens, k);
    }
    case Kind::Delete: {
        const int k = firstKeyword(sql, tokens);
        if (k < 0)
            return {};
        // Held to the keyword's depth so that the "from" of a sub-select is not used: "delete T
        // where A in (select B from C)" has none at that level and falls back to the name after
        // "delete", T.
        const int from = findWord(sql, tokens, u"from", k + 1, tokens[k].depth);
        return nameAfter(sql, tokens, from >= 0 ? from : k);
    }
    case Kind::Other:
        break;
    }
    return {};
}

QString stampUser(const QString &sql, Kind kind, const QString &quotedUser)
{
    const auto tokens = tokenize(sql);
    if (kind == Kind::Insert) {
        // Depth 0 passes over a column or an inner expression that uses the word within
        // parentheses.
        const int values = findWord(sql, tokens, u"values", 0, 0);
        if (values < 0)
            return sql; // insert ... select: nothing to stamp
        int columnsClose = -1;
        // Looks only at the nearest solid token before "values"; unless it is a ")", the statement
        // counts as having no column list.
        for (int i = values - 1; i >= 0; --i) {
            if (isBlank(tokens[i]))
                continue;
            if (isSymbol(sql, tokens[i], u')'))
                columnsClose = i;
            break;
        }
        const int open = nextSolid(tokens, values + 1);
        if (columnsClose < 0 || open < 0 || !isSymbol(sql, tokens[open], u'('))
            return sql; // no column list: a stamp would not match the values
        const int valuesClose = matchingClose(sql, tokens, open);
        if (valuesClose < 0)
            return sql;
        // Firebird refuses a column named twice: a caller that writes the stamp keeps it
        const int columnsOpen = matchingOpen(sql, tokens, columnsClose);
        for (int i = columnsOpen + 1; i < columnsClose; ++i)
            if (tokens[i].depth == tokens[columnsClose].depth + 1 && isWord(sql, tokens[i], u"cdUsuaInc"))
                return sql;
        QString out = sql;
        // The later place is filled first, since inserting at the column list would shift the
        // position of the value list. With the user '7', "insert into T (A) values (1)" becomes
        // "insert into T (A, cdUsuaInc) values (1, '7' )".
        out.insert(tokens[valuesClose].pos, QStringLiteral(", ") + quotedUser + QStringLiteral(" "));
        out.insert(tokens[columnsClose].pos, QStringLiteral(", cdUsuaInc"));
        return out;
    }
    if (kind == Kind::Update) {
        const QString stamp = QStringLiteral(", cdUsuaAlt = ") + quotedUser + QStringLiteral(" ");
        // The "where" of a sub-select lies at depth 1 or more and is passed over, so the stamp
        // cannot land inside the parentheses.
        const int where = findWord(sql, tokens, u"where", 0, 0);
        const int end = where < 0 ? int(tokens.size()) : where;
        // A caller's own assignment is kept, as a column may be set only once. The name must be
        // followed by "=": in "set A = cdUsuaAlt" it is merely read, and the stamp is still added.
        for (int i = 0; i < end; ++i)
            if (tokens[i].depth == 0 && isWord(sql, tokens[i], u"cdUsuaAlt")) {
                const int eq = nextSolid(tokens, i + 1);
                if (eq >= 0 && isSymbol(sql, tokens[eq], u'='))
                    return sql;
            }
        QString out = sql;
        if (where < 0)
            out += stamp;
        else
            out.insert(tokens[where].pos, stamp);
        return out;
    }
    return sql;
}

Prepared prepare(const QString &entry, const QString &quotedUser, bool stamp)
{
    Prepared p;
    // The constants are rewritten before the stamp goes in, so the quoted user is not itself
    // rewritten. It is inserted as given and must already carry its quotes.
    p.sql = rewriteConstants(entry);
    p.kind = statementKind(p.sql);
    if (stamp)
        p.sql = stampUser(p.sql, p.kind, quotedUser);
    p.table = tableOf(p.sql, p.kind);
    return p;
}

// A match anywhere in the name is enough, so callers can pass a quoted name with its quotes still
// on.
bool isPasswordColumn(QStringView name) { return name.contains(u"senha", Qt::CaseInsensitive); }

QString maskPasswords(const QString &sql)
{
    const auto tokens = tokenize(sql);
    std::vector<std::pair<int, int>> spans; // token ranges to mask, first..last

    // "column = 'value'" (and <>, <, >, like) anywhere in the statement
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token &t = tokens[i];
        const bool named = (t.type == Token::Word && isPasswordColumn(QStringView(sql).mid(t.pos, t.len)))
                           || (t.type == Token::QuotedName && isPasswordColumn(QStringView(sql).mid(t.pos, t.len)));
        if (!named)
            continue;
        int j = nextSolid(tokens, i + 1);
        bool op = false;
        // Operators of two characters arrive as two Symbol tokens, so <> takes two turns.
        while (j >= 0 && tokens[j].type == Token::Symbol && QStringLiteral("=<>!").contains(sql[tokens[j].pos])) {
            op = true;
            j = nextSolid(tokens, j + 1);
        }
        if (!op && j >= 0 && isWord(sql, tokens[j], u"like")) {
            op = true;
            j = nextSolid(tokens, j + 1);
        }
        if (op && j >= 0 && tokens[j].type == Token::Constant)
            spans.emplace_back(j, j);
    }

    // insert: the value in the position of a password column
    if (statementKind(sql) == Kind::Insert) {
        const int values = findWord(sql, tokens, u"values", 0, 0);
        if (values >= 0) {
            int columnsClose = -1;
            for (int i = values - 1; i >= 0 && columnsClose < 0; --i)
                if (!isBlank(tokens[i]))
                    columnsClose = isSymbol(sql, tokens[i], u')') ? i : -2;
            const int columnsOpen = columnsClose >= 0 ? matchingOpen(sql, tokens, columnsClose) : -1;
            const int open = nextSolid(tokens, values + 1);
            if (columnsOpen >= 0 && open >= 0 && isSymbol(sql, tokens[open], u'(')) {
                const int close = matchingClose(sql, tokens, open);
                if (close >= 0) {
                    const auto cols = entriesBetween(sql, tokens, columnsOpen, columnsClose);
                    const auto vals = entriesBetween(sql, tokens, open, close);
                    // Columns and values are paired by position, up to the shorter list; an empty
                    // entry on either side is skipped but still keeps its place.
                    for (size_t c = 0; c < cols.size() && c < vals.size(); ++c) {
                        const Entry &col = cols[c];
                        const Entry &val = vals[c];
                        if (col.first < 0 || val.first < 0)
                            continue;
                        const Token &ct = tokens[col.last];
                        if (!isPasswordColumn(QStringView(sql).mid(ct.pos, ct.len)))
                            continue;
                        bool hasConstant = false;
                        // One constant is enough to mask the whole value, function call included.
                        // A value without any, such as NULL or a parameter, stays readable.
                        for (int k = val.first; k <= val.last; ++k)
                            hasConstant = hasConstant || tokens[k].type == Token::Constant;
                        if (hasConstant)
                            spans.emplace_back(val.first, val.last);
                    }
                }
            }
        }
    }
    if (spans.empty())
        return sql;

    // One flag per token lets ranges found by both searches overlap without harm.
    std::vector<bool> masked(tokens.size(), false);
    for (const auto &[a, b] : spans)
        for (int k = a; k <= b; ++k)
            masked[k] = true;
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (masked[i]) {
            // Only the first token of a masked run writes the mask: F('x') is four tokens and
            // comes out as one '*****'.
            if (i == 0 || !masked[i - 1])
                out += kMask;
            continue;
        }
        out += QStringView(sql).mid(tokens[i].pos, tokens[i].len);
    }
    return out;
}

} // namespace qorsql
