/*
 * Turns the expressions and bracketed texts of a report template into values and finished text. A
 * text is split at its brackets, and each bracketed piece is parsed once, when the object is
 * built, into a tree of nodes by a recursive-descent parser that looks one token ahead. Evaluation
 * then walks that tree and asks the scope for fields, registered functions and rows, so one tree
 * can serve many rows. Values travel as QVariant, with one ranking of number types shared by sums,
 * comparisons and arithmetic. Syntax errors are therefore thrown at construction, while unknown
 * names and bad values are thrown at evaluation.
 */
#include "ReportExpression.h"

#include "Currency.h"

#include <QRegularExpression>
#include <cmath>

namespace report {

namespace {

// The order is a ranking: promote takes the larger of two kinds, so a mix of Int and Cur works in
// Cur and a Dbl operand makes the whole operation Dbl. Reordering the names would change
// arithmetic.
enum class Num { None, Int, Cur, Dbl };

// Decides by the stored type, not by the content, so the text '12' and a bool both come out as
// None. Currency is tested first because it is a class of the program and has no constant to use
// as a case label.
Num numKind(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Num::Cur;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Num::Int;
    case QMetaType::Double:
    case QMetaType::Float:
        return Num::Dbl;
    default:
        return Num::None;
    }
}

// The exact path between types: whole numbers are converted directly, a double is rounded to the
// nearest raw unit with halves going away from zero, and anything else is read as text.
Currency toCurrency(const QVariant &v)
{
    switch (numKind(v)) {
    case Num::Cur:
        return v.value<Currency>();
    case Num::Int:
        return Currency::fromInt(v.toLongLong());
    case Num::Dbl:
        return Currency::fromRaw(qint64(std::llround(v.toDouble() * Currency::Scale)));
    default: {
        const auto c = Currency::parse(v.toString().trimmed());
        // A text that does not parse stops the evaluation with an error instead of counting as
        // zero.
        if (!c)
            throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
        return *c;
    }
    }
}

// Text goes through toCurrency, so it is read by the same rules and fails with the same error
// whether the operation works in Currency or in double.
double toDbl(const QVariant &v)
{
    if (numKind(v) == Num::Cur)
        return v.value<Currency>().toDouble();
    if (numKind(v) != Num::None)
        return v.toDouble();
    return toCurrency(v).toDouble();
}

// Picks the type in which two operands meet. A non-number counts as Cur, so '2' * 3 is worked in
// Currency, and the text is only checked later, when toCurrency reads it.
Num promote(const QVariant &a, const QVariant &b)
{
    Num x = numKind(a), y = numKind(b);
    if (x == Num::None)
        x = Num::Cur;
    if (y == Num::None)
        y = Num::Cur;
    return std::max(x, y);
}

// The test behind IIF, AND, OR and NOT. A bool stands for itself and a number is true unless its
// Currency value is zero, so a double too small for Currency's scale is false. A text is false
// when blank, '0' or 'false' in any letter case. A null text counts as blank and so is false.
bool truthy(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return toCurrency(v).raw() != 0;
    const QString s = v.toString().trimmed().toUpper();
    return !(s.isEmpty() || s == QLatin1String("FALSE") || s == QLatin1String("0"));
}

QDateTime toDateTime(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone needs some day to become a date-time. Giving each one the same day makes
        // two times compare by the clock alone.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QDateTime:
        return v.toDateTime();
    default: {
        const QString s = v.toString().trimmed();
        // fromString must match the whole text, so '05/03/2024' fails the two patterns with a time
        // and is taken by the last one, at midnight.
        for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d;
        }
        throw Error(QStringLiteral("'%1' não é uma data válida").arg(s));
    }
    }
}

// Integers skip Currency and keep their full 64-bit range. Other values pass through it, so a text
// that is not numeric throws here as well.
qint64 toInt(const QVariant &v)
{
    if (numKind(v) == Num::Int)
        return v.toLongLong();
    return toCurrency(v).truncatedUnits();
}

} // namespace

bool isNumber(const QVariant &v) { return numKind(v) != Num::None; }

// Null is the neutral element: the other value comes back unchanged, type included. That lets SUM
// start from an invalid value and pass over null fields. Two integers stay an integer; otherwise
// promote chooses the type.
QVariant addValues(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || a.isNull())
        return b;
    if (!b.isValid() || b.isNull())
        return a;
    switch (promote(a, b)) {
    case Num::Int:
        return a.toLongLong() + b.toLongLong();
    case Num::Dbl:
        return toDbl(a) + toDbl(b);
    default:
        return QVariant::fromValue(toCurrency(a) + toCurrency(b));
    }
}

// Only the sign of the result has a meaning, because the text branch may return values other than
// -1, 0 and 1. Nulls equal each other and sort before everything else.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Both sides must be numbers by type. A number against a text falls through to the text
    // comparison, where 5 equals '5' but not '05'.
    if (isNumber(a) && isNumber(b)) {
        if (promote(a, b) == Num::Dbl) {
            const double x = toDbl(a), y = toDbl(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // Without a double involved the comparison is done in Currency, which avoids binary
        // rounding differences.
        const Currency x = toCurrency(a), y = toCurrency(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int ta = a.metaType().id(), tb = b.metaType().id();
    const auto isDate = [](int t) { return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime; };
    // Dates are brought to date-times first, so a plain date equals a date-time at midnight of
    // that day.
    if (isDate(ta) && isDate(tb)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Remaining mixtures compare by the text they would print, with upper and lower case kept
    // distinct.
    return QString::compare(defaultText(a), defaultText(b), Qt::CaseSensitive);
}

// The text a value gets when no picture is given. It is also what joining, the text functions and
// mixed comparisons work on, so a change here reaches all of them. Null gives an empty text.
QString defaultText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (numKind(v)) {
    case Num::Cur: {
        QString s = v.value<Currency>().toString(4);
        // The four decimals guarantee a comma that stops this loop before the integer digits:
        // 100,0000 shrinks to '100,' and then to '100', while 12,5000 becomes '12,5'.
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
        return s;
    }
    case Num::Int:
        return QString::number(v.toLongLong());
    case Num::Dbl:
        // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0,3. Very large or
        // very small values appear with an exponent.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        break;
    }
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A date-time at exactly midnight prints as a date alone, the same text a plain date
        // gives.
        if (d.time() == QTime(0, 0))
            return d.toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Applies a numeric picture with up to three sections split by ';': the first is the general one,
// the second for negatives, the third for zero. A missing or empty section falls back to the
// first. In the picture '.' marks the decimals and ',' asks for grouping, while the output uses
// ',' and '.' in those roles.
QString formatFloat(const QString &format, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    Currency c = toCurrency(value);
    QString fmt = format;
    QStringList sections = fmt.split(QLatin1Char(';'));
    // A negative section supplies its own sign, so the value is made positive first: -5 with
    // '0.00;(0.00)' gives '(5,00)'. Without that section a minus is put in front at the end.
    if (c.raw() < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        fmt = sections[1];
        c = -c;
    } else if (c.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        fmt = sections[2];
    } else {
        fmt = sections[0];
    }
    // split the picture into prefix, digits and suffix; quoted texts are literals
    QString prefix, suffix;
    int intZeros = 0, decZeros = 0, decHashes = 0;
    bool thousands = false, inDecimals = false, seenDigits = false, afterDigits = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar ch = fmt[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            const int end = fmt.indexOf(ch, i + 1);
            // With no closing quote, the rest of the picture is taken as literal text.
            const QString lit = fmt.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (seenDigits ? suffix : prefix) += lit;
            if (seenDigits)
                afterDigits = true;
            // Leaves i on the closing quote, and the loop's own increment steps past it.
            i = end < 0 ? fmt.size() : end;
            continue;
        }
        const bool digitChar = ch == QLatin1Char('0') || ch == QLatin1Char('#') || ch == QLatin1Char(',')
                               || ch == QLatin1Char('.');
        // Once the suffix has begun, digit characters are plain text, so '0 x0' has the suffix '
        // x0' and only its first 0 is a digit place.
        if (digitChar && !afterDigits) {
            seenDigits = true;
            if (ch == QLatin1Char('.'))
                inDecimals = true;
            else if (ch == QLatin1Char(','))
                thousands = true;
            else if (inDecimals)
                (ch == QLatin1Char('0') ? decZeros : decHashes)++;
            else if (ch == QLatin1Char('0'))
                ++intZeros;
            continue;
        }
        if (seenDigits) {
            afterDigits = true;
            suffix += ch;
        } else {
            prefix += ch;
        }
    }
    if (!seenDigits)
        return prefix + suffix;
    // At most four decimals are printed, however many places the picture has.
    const int places = std::min(4, decZeros + decHashes);
    // From here on the number is an integer counted in units of its last printed place: 1234,5
    // with two places is 123450, which splits into 1234 and 50.
    const qint64 scaled = c.toScaled(places);
    // The sign is read after scaling, so a small negative that has become 0 at these places prints
    // without a minus.
    const bool negative = scaled < 0;
    const quint64 absScaled = negative ? quint64(-scaled) : quint64(scaled);
    quint64 pow = 1;
    for (int i = 0; i < places; ++i)
        pow *= 10;
    QString intPart = QString::number(absScaled / pow);
    // The padding restores leading zeros lost in the remainder: 5 with two places must print as
    // '05', not '5'.
    QString decPart = places ? QString::number(absScaled % pow).rightJustified(places, QLatin1Char('0')) : QString();
    // Only '#' places may lose their zeros: 1,5 under '0.0###' starts as '5000' and ends as '5',
    // and the one '0' place is kept.
    while (decPart.size() > decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // A picture without a '0' before the point drops a lone zero, so 0,5 under '#.00' prints
    // ',50'.
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    intPart = intPart.rightJustified(intZeros, QLatin1Char('0'));
    if (thousands) {
        // Working from the right keeps the remaining positions valid after each insert: 1234567
        // becomes 1234.567 and then 1.234.567. Zeros added as padding are grouped too.
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    QString out = intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char(',') + decPart;
    // Zero under '#' has lost all its digits by now, and this keeps the field from printing empty.
    if (out.isEmpty())
        out = QStringLiteral("0");
    // The minus goes before the prefix, so -5 under 'R$ 0.00' reads '-R$ 5,00'.
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

// Walks the picture from left to right. The length of a run of equal letters, in either case,
// chooses the form, and other characters are copied. Names are fixed Portuguese words, so the
// output does not depend on the system's locale.
QString formatDateTime(const QString &format, const QDateTime &value)
{
    static const char *months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                   "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // Sunday comes first because dayOfWeek() runs from 1 for Monday to 7 for Sunday, and the
    // remainder by 7 turns Sunday into index 0.
    static const char *days[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado"};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Settles what 'm' means: minutes after an hour, month elsewhere. Thus 'dd/mm hh:mm' prints
    // the month first and the minutes second.
    bool lastWasHour = false;
    const QString f = format;
    int i = 0;
    // Only counts the run at i; each branch must add the count to i itself, or the loop would not
    // move on.
    const auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar ch = f[i];
        const QChar lc = ch.toLower();
        // Quoted text is copied as it is. Its continue skips the reset at the loop's end, so
        // hh'h'mm still reads minutes and prints 14h05.
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            const int end = f.indexOf(ch, i + 1);
            out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int n = run(lc);
            // One or two letters give two digits, so 2007 prints as 07; three or more give the
            // full year.
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(d.year());
            i += n;
        } else if (lc == QLatin1Char('m')) {
            const int n = run(lc);
            // Runs of three or more letters mean the month's name even right after an hour.
            if (lastWasHour && n <= 2)
                out += QString::number(t.minute()).rightJustified(n, QLatin1Char('0'));
            else if (n >= 4)
                out += QString::fromUtf8(months[d.month() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(months[d.month() - 1]).left(3);
            else
                out += QString::number(d.month()).rightJustified(n, QLatin1Char('0'));
            lastWasHour = false;
            i += n;
        } else if (lc == QLatin1Char('d')) {
            const int n = run(lc);
            // The short name is cut after decoding from UTF-8, so it counts characters and not
            // bytes: 'sábado' gives 'sáb'.
            if (n >= 4)
                out += QString::fromUtf8(days[d.dayOfWeek() % 7]);
            else if (n == 3)
                out += QString::fromUtf8(days[d.dayOfWeek() % 7]).left(3);
            else
                out += QString::number(d.day()).rightJustified(n, QLatin1Char('0'));
            i += n;
        } else if (lc == QLatin1Char('h')) {
            const int n = run(lc);
            out += QString::number(t.hour()).rightJustified(std::min(n, 2), QLatin1Char('0'));
            lastWasHour = true;
            i += n;
            // Skips the reset below, so the hour is still remembered when the next letters are
            // read.
            continue;
        } else if (lc == QLatin1Char('n')) {
            const int n = run(lc);
            out += QString::number(t.minute()).rightJustified(std::min(n, 2), QLatin1Char('0'));
            i += n;
        } else if (lc == QLatin1Char('s')) {
            const int n = run(lc);
            out += QString::number(t.second()).rightJustified(std::min(n, 2), QLatin1Char('0'));
            i += n;
        } else if (lc == QLatin1Char('z')) {
            // Three or more letters pad to three digits, so 7 ms prints as 007; fewer print the
            // number unpadded.
            const int n = run(lc);
            out += QString::number(t.msec()).rightJustified(n >= 3 ? 3 : 1, QLatin1Char('0'));
            i += n;
        } else {
            out += ch; // separators keep "hh:mm" reading minutes after the colon
            ++i;
            continue;
        }
        lastWasHour = false;
    }
    return out;
}

// ---------------------------------------------------------------- parser

struct Node
{
    enum Kind { Literal, Ref, Call, Unary, Binary } kind = Literal;
    QVariant value;     // Literal
    QString name;       // Ref, Call (upper case for calls), operator
    // One child for Unary, two for Binary with the left operand first, and the arguments in
    // written order for Call. Literal and Ref have none.
    QVector<std::shared_ptr<Node>> args;
};

namespace {

// The text is already stripped of its marks: a String has no outer quotes and a Ref no angle
// brackets. End, parentheses and comma carry no text.
struct Token
{
    enum Type { End, Number, String, Ident, Ref, Op, LParen, RParen, Comma } type = End;
    QString text;
};

class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}

    // Returns the next token and moves past it. At the end of the text it keeps returning End, so
    // the parser may ask again without harm.
    Token next()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        Token t;
        if (m_pos >= m_s.size())
            return t;
        const QChar c = m_s[m_pos];
        // A sign is not part of the number; minus is left to the parser. Digits and dots are
        // gathered without checking, so '1.2.3' is one token whose validity the parser decides.
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            t.type = Token::Number;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        if (c == QLatin1Char('\'')) {
            ++m_pos;
            QString s;
            for (;;) {
                if (m_pos >= m_s.size())
                    throw Error(QStringLiteral("Texto sem aspas de fechamento em: %1").arg(m_s));
                if (m_s[m_pos] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'it''s' yields it's.
                    if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_s[m_pos++];
            }
            t.type = Token::String;
            t.text = s;
            return t;
        }
        // Dots are accepted after the first character, so Q.FIELD arrives as one name and not as
        // three tokens.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_pos;
            while (m_pos < m_s.size()
                   && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == QLatin1Char('_') || m_s[m_pos] == QLatin1Char('.')
                       || m_s[m_pos] == QLatin1Char('#')))
                ++m_pos;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_pos - start);
            return t;
        }
        // From here c is the character being judged and m_pos already points at the one after it,
        // which the two-character operators look at.
        ++m_pos;
        switch (c.unicode()) {
        case '(':
            t.type = Token::LParen;
            return t;
        case ')':
            t.type = Token::RParen;
            return t;
        case ',':
            t.type = Token::Comma;
            return t;
        case '<':
            // Tested before references, so '<=' and '<>' are operators wherever they appear.
            if (m_pos < m_s.size() && (m_s[m_pos] == QLatin1Char('=') || m_s[m_pos] == QLatin1Char('>'))) {
                t.type = Token::Op;
                t.text = QLatin1Char('<') + m_s[m_pos++];
                return t;
            }
            // The same sign opens a reference or means 'less than'. Where an operand is due,
            // <TOTAL> is a reference; after an operand, as in a<b, it is the comparison.
            if (m_refAllowed) {
                // <Q."FIELD"> or <FIELD>: a reference, when a closing '>' follows
                const int end = m_s.indexOf(QLatin1Char('>'), m_pos);
                if (end > m_pos) {
                    const QString inner = m_s.mid(m_pos, end - m_pos);
                    if (!inner.contains(QLatin1Char('<')) && !inner.contains(QLatin1Char(' '))) {
                        m_pos = end + 1;
                        t.type = Token::Ref;
                        // Dropping the double quotes makes <Q."TOTAL"> and <Q.TOTAL> the same name
                        // for the scope.
                        t.text = QString(inner).remove(QLatin1Char('"'));
                        return t;
                    }
                }
            }
            t.type = Token::Op;
            t.text = QStringLiteral("<");
            return t;
        case '>':
            t.type = Token::Op;
            if (m_pos < m_s.size() && m_s[m_pos] == QLatin1Char('=')) {
                ++m_pos;
                t.text = QStringLiteral(">=");
            } else {
                t.text = QStringLiteral(">");
            }
            return t;
        case '+':
        case '-':
        case '*':
        case '/':
        case '=':
            t.type = Token::Op;
            t.text = c;
            return t;
        default:
            throw Error(QStringLiteral("Caractere inesperado '%1' em: %2").arg(c).arg(m_s));
        }
    }
    // Must be set before each call of next, since the lexer cannot tell by itself whether an
    // operand is due. Parser::advance does this.
    bool m_refAllowed = true;

private:
    // A reference, not a copy: the source text must outlive the lexer.
    const QString &m_s;
    int m_pos = 0;
};

class Parser
{
public:
    // Reads the first token at once, because the parse methods expect m_tok to hold the token they
    // have to judge.
    explicit Parser(const QString &s) : m_lex(s), m_src(s) { advance(true); }

    // The whole text must be used up. Leftovers such as the second name in 'a b' are an error and
    // not silently ignored.
    std::shared_ptr<Node> parseAll()
    {
        auto n = parseOr();
        if (m_tok.type != Token::End)
            throw Error(QStringLiteral("Expressão inválida: %1").arg(m_src));
        return n;
    }

private:
    // Pass true after an operator, an opening parenthesis or a comma, where an operand follows,
    // and leave it false after a complete operand. The wrong value makes '<' be read in its other
    // meaning.
    void advance(bool operandNext = false)
    {
        m_lex.m_refAllowed = operandNext;
        m_tok = m_lex.next();
    }
    // Word operators arrive as ordinary names and match in any letter case. The quoted text 'and'
    // is a String token and cannot match.
    bool isWord(const char *w) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    static std::shared_ptr<Node> binary(const QString &op, std::shared_ptr<Node> a, std::shared_ptr<Node> b)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Binary;
        n->name = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }
    // The weakest level. Each level calls the next stronger one: OR, AND, comparison, sum,
    // product, sign. So a = 1 and b = 2 needs no parentheses. The loops group to the left, which
    // makes 10 - 3 - 2 equal 5.
    std::shared_ptr<Node> parseOr()
    {
        auto a = parseAnd();
        while (isWord("or")) {
            advance(true);
            a = binary(QStringLiteral("OR"), a, parseAnd());
        }
        return a;
    }
    std::shared_ptr<Node> parseAnd()
    {
        auto a = parseCompare();
        while (isWord("and")) {
            advance(true);
            a = binary(QStringLiteral("AND"), a, parseCompare());
        }
        return a;
    }
    std::shared_ptr<Node> parseCompare()
    {
        auto a = parseAdd();
        // An if and not a loop: comparisons do not chain, and a = b = c ends in the leftover check
        // of parseAll.
        if (m_tok.type == Token::Op
            && (m_tok.text == QLatin1String("=") || m_tok.text == QLatin1String("<>") || m_tok.text == QLatin1String("<")
                || m_tok.text == QLatin1String(">") || m_tok.text == QLatin1String("<=")
                || m_tok.text == QLatin1String(">="))) {
            const QString op = m_tok.text;
            advance(true);
            a = binary(op, a, parseAdd());
        }
        return a;
    }
    std::shared_ptr<Node> parseAdd()
    {
        auto a = parseMul();
        while (m_tok.type == Token::Op && (m_tok.text == QLatin1String("+") || m_tok.text == QLatin1String("-"))) {
            const QString op = m_tok.text;
            advance(true);
            a = binary(op, a, parseMul());
        }
        return a;
    }
    std::shared_ptr<Node> parseMul()
    {
        auto a = parseUnary();
        for (;;) {
            QString op;
            if (m_tok.type == Token::Op && (m_tok.text == QLatin1String("*") || m_tok.text == QLatin1String("/")))
                op = m_tok.text;
            else if (isWord("div") || isWord("mod"))
                op = m_tok.text.toUpper();
            else
                return a;
            advance(true);
            a = binary(op, a, parseUnary());
        }
    }
    // Calls itself, so signs may be stacked. It binds tighter than the binary operators: 'not a =
    // b' means '(not a) = b'.
    std::shared_ptr<Node> parseUnary()
    {
        if (m_tok.type == Token::Op && m_tok.text == QLatin1String("-")) {
            advance(true);
            auto n = std::make_shared<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("-");
            n->args = {parseUnary()};
            return n;
        }
        if (isWord("not")) {
            advance(true);
            auto n = std::make_shared<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("NOT");
            n->args = {parseUnary()};
            return n;
        }
        return parsePrimary();
    }
    std::shared_ptr<Node> parsePrimary()
    {
        auto n = std::make_shared<Node>();
        switch (m_tok.type) {
        case Token::Number: {
            const QString t = m_tok.text;
            // A number with a point becomes an exact Currency and one without stays a 64-bit
            // integer, which decides the type of the later arithmetic. An integer too large for 64
            // bits is an error.
            if (t.contains(QLatin1Char('.'))) {
                const auto c = Currency::parseSql(t);
                if (!c)
                    throw Error(QStringLiteral("Número inválido: %1").arg(t));
                n->value = QVariant::fromValue(*c);
            } else {
                bool ok = false;
                n->value = t.toLongLong(&ok);
                if (!ok)
                    throw Error(QStringLiteral("Número inválido: %1").arg(t));
            }
            advance();
            return n;
        }
        case Token::String:
            n->value = m_tok.text;
            advance();
            return n;
        case Token::Ref:
            n->kind = Node::Ref;
            n->name = m_tok.text;
            advance();
            return n;
        case Token::Ident: {
            const QString name = m_tok.text;
            // The name is consumed before it is classified, because only the token after it tells
            // a call from a field or constant.
            advance();
            if (m_tok.type == Token::LParen) {
                n->kind = Node::Call;
                n->name = name.toUpper();
                advance(true);
                // An empty list is allowed here; needArgs later decides whether a built-in accepts
                // it.
                if (m_tok.type != Token::RParen) {
                    for (;;) {
                        n->args.append(parseOr());
                        if (m_tok.type == Token::Comma) {
                            advance(true);
                            continue;
                        }
                        break;
                    }
                }
                if (m_tok.type != Token::RParen)
                    throw Error(QStringLiteral("Falta ')' em: %1").arg(m_src));
                advance();
                return n;
            }
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->value = name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            // A bare name gives the same kind of node as one in angle brackets, so both reach the
            // scope in the same way.
            n->kind = Node::Ref;
            n->name = name;
            return n;
        }
        case Token::LParen: {
            advance(true);
            // Parentheses leave no node of their own; the shape of the tree already keeps the
            // grouping.
            auto inner = parseOr();
            if (m_tok.type != Token::RParen)
                throw Error(QStringLiteral("Falta ')' em: %1").arg(m_src));
            advance();
            return inner;
        }
        default:
            throw Error(QStringLiteral("Expressão inválida: %1").arg(m_src));
        }
    }

    Lexer m_lex;
    const QString &m_src;
    Token m_tok;
};

// Declared ahead because callBuiltin evaluates its own arguments through it, while evalNode in
// turn calls callBuiltin.
QVariant evalNode(const Node &n, Scope &scope);

// Applies one arithmetic operator. The order of the checks matters: joining of texts, nulls, whole
// division, and then the number types.
QVariant arith(const QString &op, const QVariant &a, const QVariant &b)
{
    // With a text on either side '+' joins: 'Total: ' + 5 gives 'Total: 5' and '2' + '3' gives
    // '23'. The other operators read such texts as numbers, so '2' * '3' gives 6. A null joins as
    // an empty text.
    if (op == QLatin1String("+") && (!isNumber(a) || !isNumber(b))
        && (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString))
        return defaultText(a) + defaultText(b);
    // Two nulls stay null, so an empty result still prints as nothing; a single null counts as
    // zero below.
    if ((!a.isValid() || a.isNull()) && (!b.isValid() || b.isNull()))
        return QVariant();
    if (op == QLatin1String("DIV") || op == QLatin1String("MOD")) {
        const qint64 x = toInt(a), y = toInt(b);
        if (y == 0)
            throw Error(QStringLiteral("Divisão por zero"));
        // Follows C++ and rounds towards zero: -7 DIV 2 is -3 and -7 MOD 2 is -1.
        return op == QLatin1String("DIV") ? x / y : x % y;
    }
    const QVariant x = a.isNull() ? QVariant(qint64(0)) : a, y = b.isNull() ? QVariant(qint64(0)) : b;
    Num k = promote(x, y);
    // Dividing two integers moves to Currency to keep the fraction: 7 / 2 gives 3,5, while 7 DIV 2
    // gives 3.
    if (op == QLatin1String("/") && k == Num::Int)
        k = Num::Cur;
    if (k == Num::Int) {
        const qint64 p = x.toLongLong(), q = y.toLongLong();
        if (op == QLatin1String("+"))
            return p + q;
        if (op == QLatin1String("-"))
            return p - q;
        // Only '*' is left at this point: '/' has moved to Currency, and DIV and MOD have already
        // returned.
        return p * q;
    }
    if (k == Num::Dbl) {
        const double p = toDbl(x), q = toDbl(y);
        if (op == QLatin1String("+"))
            return p + q;
        if (op == QLatin1String("-"))
            return p - q;
        if (op == QLatin1String("*"))
            return p * q;
        if (q == 0)
            throw Error(QStringLiteral("Divisão por zero"));
        return p / q;
    }
    const Currency p = toCurrency(x), q = toCurrency(y);
    if (op == QLatin1String("+"))
        return QVariant::fromValue(p + q);
    if (op == QLatin1String("-"))
        return QVariant::fromValue(p - q);
    if (op == QLatin1String("*"))
        return QVariant::fromValue(p * q);
    if (q.isZero())
        throw Error(QStringLiteral("Divisão por zero"));
    return QVariant::fromValue(p / q);
}

// Has to run before the arguments are touched, since callBuiltin indexes them without a check of
// its own.
void needArgs(const Node &n, int min, int max)
{
    if (n.args.size() < min || n.args.size() > max)
        throw Error(QStringLiteral("Número de argumentos inválido para %1").arg(n.name));
}

// The flag separates an unknown name from a function whose result happens to be null. Names
// compare exactly because the parser has already put them in upper case.
QVariant callBuiltin(const Node &n, Scope &scope, bool *handled)
{
    *handled = true;
    const QString &f = n.name;
    // Evaluates at the moment of use. An argument not asked for is never computed, and one asked
    // for inside a row loop is computed anew for each row.
    const auto arg = [&](int i) { return evalNode(*n.args[i], scope); };
    if (f == QLatin1String("SUM")) {
        needArgs(n, 1, 1);
        // Starting invalid lets the total take the type of the first value added, so integers sum
        // to an integer. With no rows the result is 0 and not null.
        QVariant total;
        scope.forEachRow([&] { total = addValues(total, arg(0)); });
        return total.isValid() ? total : QVariant(qint64(0));
    }
    if (f == QLatin1String("COUNT")) {
        needArgs(n, 0, 1);
        qint64 count = 0;
        // Counts rows, not values: an argument is accepted but never evaluated, so rows where it
        // is null count too.
        scope.forEachRow([&] { ++count; });
        return count;
    }
    if (f == QLatin1String("IIF")) {
        needArgs(n, 3, 3);
        // Only the chosen branch is evaluated, so IIF(<N> = 0, 0, 10 / <N>) does not divide by
        // zero.
        return truthy(arg(0)) ? arg(1) : arg(2);
    }
    if (f == QLatin1String("FORMATDATETIME")) {
        needArgs(n, 2, 2);
        const QVariant v = arg(1);
        if (v.isNull())
            return QString();
        return formatDateTime(arg(0).toString(), toDateTime(v));
    }
    if (f == QLatin1String("FORMATFLOAT")) {
        needArgs(n, 2, 2);
        return formatFloat(arg(0).toString(), arg(1));
    }
    if (f == QLatin1String("UPPERCASE")) {
        needArgs(n, 1, 1);
        return defaultText(arg(0)).toUpper();
    }
    if (f == QLatin1String("LOWERCASE")) {
        needArgs(n, 1, 1);
        return defaultText(arg(0)).toLower();
    }
    if (f == QLatin1String("TRIM")) {
        needArgs(n, 1, 1);
        return defaultText(arg(0)).trimmed();
    }
    if (f == QLatin1String("COPY")) {
        needArgs(n, 3, 3);
        const qint64 from = toInt(arg(1)), count = toInt(arg(2));
        // Positions start at 1: COPY('ABCDE', 2, 3) gives 'BCD'. A start below 1 is taken as 1, a
        // negative count as 0, and a range past the end is cut short.
        return defaultText(arg(0)).mid(int(std::max<qint64>(from, 1) - 1), int(std::max<qint64>(count, 0)));
    }
    if (f == QLatin1String("LENGTH")) {
        needArgs(n, 1, 1);
        return qint64(defaultText(arg(0)).size());
    }
    // Both names share the default text and do not check the argument's type.
    if (f == QLatin1String("INTTOSTR") || f == QLatin1String("DATETOSTR")) {
        needArgs(n, 1, 1);
        return defaultText(arg(0));
    }
    *handled = false;
    return QVariant();
}

QVariant evalNode(const Node &n, Scope &scope)
{
    switch (n.kind) {
    case Node::Literal:
        return n.value;
    case Node::Ref: {
        QVariant v;
        // A false return means the name is unknown and is an error; a known field that is null is
        // an ordinary value.
        if (!scope.lookup(n.name, &v))
            throw Error(QStringLiteral("Campo ou variável desconhecido: %1").arg(n.name));
        return v;
    }
    case Node::Unary: {
        const QVariant v = evalNode(*n.args[0], scope);
        if (n.name == QLatin1String("NOT"))
            return !truthy(v);
        // Negation is worked as 0 - v, so it keeps the number's type, reads numeric texts, and
        // turns null into 0.
        return arith(QStringLiteral("-"), QVariant(qint64(0)), v);
    }
    case Node::Binary: {
        const QString &op = n.name;
        // The right side is evaluated only when the left leaves the result open, so <N> <> 0 and
        // 10 / <N> > 1 is no error when N is 0. OR works likewise. Both return a bool.
        if (op == QLatin1String("AND"))
            return truthy(evalNode(*n.args[0], scope)) && truthy(evalNode(*n.args[1], scope));
        if (op == QLatin1String("OR"))
            return truthy(evalNode(*n.args[0], scope)) || truthy(evalNode(*n.args[1], scope));
        const QVariant a = evalNode(*n.args[0], scope), b = evalNode(*n.args[1], scope);
        if (op == QLatin1String("="))
            return compareValues(a, b) == 0;
        if (op == QLatin1String("<>"))
            return compareValues(a, b) != 0;
        if (op == QLatin1String("<"))
            return compareValues(a, b) < 0;
        if (op == QLatin1String(">"))
            return compareValues(a, b) > 0;
        if (op == QLatin1String("<="))
            return compareValues(a, b) <= 0;
        if (op == QLatin1String(">="))
            return compareValues(a, b) >= 0;
        return arith(op, a, b);
    }
    case Node::Call: {
        // the program's own functions come first, so a template sees them as registered
        if (const ScriptFunction *f = scope.function(n.name)) {
            // All arguments are evaluated before the call, unlike IIF, which leaves one branch
            // untouched.
            QVariantList args;
            for (const auto &a : n.args)
                args.append(evalNode(*a, scope));
            return f->call(args);
        }
        bool handled = false;
        QVariant v = callBuiltin(n, scope, &handled);
        if (!handled)
            throw Error(QStringLiteral("Função desconhecida: %1").arg(n.name));
        return v;
    }
    }
    return QVariant();
}

} // namespace

// The text is stored first and parsed from the member, which lives as long as the parser's
// references need it.
Expression::Expression(const QString &text) : m_text(text)
{
    m_root = Parser(m_text).parseAll();
}

Expression::~Expression() = default;

QVariant Expression::evaluate(Scope &scope) const { return evalNode(*m_root, scope); }

// Cuts the text into parts kept in order, each either literal or expression: 'Total: [<Q.V>] un'
// becomes three. A bad expression throws here, before any row is read.
TextTemplate::TextTemplate(const QString &text) : m_source(text)
{
    // "[" opens an expression up to its matching "]", skipping brackets inside quoted texts
    QString literal;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // The scan starts on the opening bracket itself, which brings the depth to 1. A doubled
        // quote inside a text flips the flag twice and so leaves it as it was.
        int depth = 0, j = i;
        bool quoted = false;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && c == QLatin1Char('['))
                ++depth;
            else if (!quoted && c == QLatin1Char(']') && --depth == 0)
                break;
        }
        if (j >= text.size()) { // no closing bracket: plain text
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty()) {
            m_parts.append({literal, nullptr});
            literal.clear();
        }
        m_parts.append({QString(), std::make_shared<Expression>(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        m_parts.append({literal, nullptr});
}

// The caller's function decides how each value is written; literal parts bypass it.
QString TextTemplate::expand(Scope &scope, const std::function<QString(const QVariant &)> &format) const
{
    QString out;
    for (const Part &p : m_parts)
        out += p.expr ? format(p.expr->evaluate(scope)) : p.literal;
    return out;
}

// Searches the raw source, so a match in the literal text outside brackets counts too. The token
// must already be in upper case, because only the source is converted.
bool TextTemplate::mentions(const QString &upperToken) const
{
    return m_source.toUpper().contains(upperToken);
}

// ---------------------------------------------------------------- core helpers

int Table::columnIndex(const QString &name) const
{
    // Letter case is ignored, and with duplicate names the leftmost column wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Replaces named parameters by '?' and lists their names in the same order. A name used twice is
// listed twice: 'a = :p or b = :p' gives two marks and the names P, P, so values can be bound by
// position.
PositionalSql toPositional(const QString &sql)
{
    PositionalSql out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted texts and quoted identifiers are copied whole, so the colon in '12:30' is not
        // taken for a parameter. A doubled quote does not end them, and an unclosed one runs to
        // the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // A line comment is copied up to its line break, which the main loop then copies, so the
        // next line does not become part of the comment.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int j = sql.indexOf(QLatin1Char('\n'), i);
            const int end = j < 0 ? n : j;
            out.sql += sql.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            const int end = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, end - i);
            i = end;
            continue;
        }
        // A colon counts only before a letter or underscore; any other colon is copied as it
        // stands.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            out.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

// Stored under the upper-case name, so names are found in any letter case and adding the same one
// again replaces the earlier function.
void FunctionRegistry::add(const ScriptFunction &f) { m_functions.insert(f.name.toUpper(), f); }

// Returns null for an unknown name. The pointer leads into the registry's own storage, so do not
// keep it across a later add.
const ScriptFunction *FunctionRegistry::find(const QString &name) const
{
    const auto it = m_functions.constFind(name.toUpper());
    return it == m_functions.constEnd() ? nullptr : &it.value();
}

// Recognises a quoted text, an integer or a decimal number and returns it with its type. Anything
// else comes back exactly as given, untrimmed, so the caller receives the original text.
QVariant parseConstant(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        const QString inner = t.mid(1, t.size() - 2);
        // only a well-formed constant (inner quotes doubled) is unquoted
        bool wellFormed = true;
        // Quotes must come in pairs. 'a' + 'b' also starts and ends with a quote, but its inner
        // quotes stand alone, so it is returned unchanged.
        for (int i = 0; i < inner.size(); ++i) {
            if (inner[i] == QLatin1Char('\'')) {
                if (i + 1 < inner.size() && inner[i + 1] == QLatin1Char('\''))
                    ++i;
                else
                    wellFormed = false;
            }
        }
        if (wellFormed)
            return QString(inner).replace(QLatin1String("''"), QLatin1String("'"));
        return text;
    }
    // Eighteen digits always fit in 64 bits, so the conversion cannot overflow; longer numbers
    // stay text.
    static const QRegularExpression intRx(QStringLiteral("^-?\\d{1,18}$"));
    if (intRx.match(t).hasMatch())
        return t.toLongLong();
    static const QRegularExpression decRx(QStringLiteral("^-?\\d+[.,]\\d+$"));
    if (decRx.match(t).hasMatch()) {
        // If Currency refuses the number, control falls through and the text is returned as it
        // came.
        if (const auto c = Currency::parse(t))
            return QVariant::fromValue(*c);
    }
    return text;
}

} // namespace report
