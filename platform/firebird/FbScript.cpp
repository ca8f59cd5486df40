/*
 * Cuts a script into statements in one pass over its characters and runs them in order on an
 * attachment. splitScript gathers text up to the current terminator, keeps quoted text whole,
 * drops comments and leaves SET TERM and COMMIT out of its list. runScript sends that list one by
 * one and stops at the first failure, without undoing the statements before it.
 */
#include "FbScript.h"

#include "FbClient.h"

namespace fb {

QStringList splitScript(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty())
            return;
        // SET TERM x  changes the terminator; it is not sent to the server
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(s);
        if (m.hasMatch()) {
            // With "SET TERM ^ ;" the text flushed at ';' is "SET TERM ^", so '^' ends the
            // statements that follow.
            term = m.captured(1);
            return;
        }
        if (s.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0)
            return;
        out << s;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') { // quoted text
            // A terminator inside quotes does not split. A doubled quote, as in 'it''s', is read
            // as two quoted pieces side by side, which join to the same text.
            const qsizetype end = script.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            cur += script.mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            // Stops on the line break, which is then copied and keeps the words around the comment
            // apart.
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (script.mid(i, term.size()) == term) {
            // "SET TERM ^ ;" ends with the old terminator
            flush();
            i += term.size();
        } else {
            cur += c;
            ++i;
        }
    }
    // The last statement may lack its terminator.
    flush();
    return out;
}

void runScript(Attachment &db, const QString &script)
{
    for (const QString &stmt : splitScript(script)) {
        try {
            db.executeImmediate(stmt);
        } catch (const Error &e) {
            throw Error(e.message() + QStringLiteral("\n--- ") + stmt.left(400), e.sqlCode(), e.gdsCode());
        }
    }
}

} // namespace fb
