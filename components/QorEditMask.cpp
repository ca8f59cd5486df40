/*
 * Turns a screen's mask into the input mask a line edit takes, and answers questions about the
 * text shown through it. Parsing fills two parallel lists, one entry per displayed position:
 * whether the position is fixed, and its character or mask code. The other methods read those
 * lists by position, so both must keep the same length and match the display one to one. An empty
 * mask leaves text as it came.
 */
#include "QorEditMask.h"

namespace {
// characters with a meaning in the line edit's input mask
bool specialInQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

// an ASCII letter or digit
bool latinLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
} // namespace

// Walks the pattern once, building the input mask and the position lists together.
// "99.999\-999;1;_" splits into the pattern "99.999\-999", flag "1" and blank '_', and gives
// "00.000-000;_" with ten positions, of which 2 and 6 are fixed.
QorEditMask QorEditMask::parse(const QString &mask)
{
    QorEditMask m;
    m.m_mask = mask;
    if (mask.isEmpty())
        return m;

    // the last two unescaped ';' separate the save flag and the blank character
    QList<qsizetype> seps;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // An escaped character is skipped whole, so "\;" stays in the pattern as a fixed semicolon
        // and does not split the mask.
        if (mask[i] == u'\\') {
            ++i;
            continue;
        }
        if (mask[i] == u';')
            seps << i;
    }
    QString pattern = mask;
    if (seps.size() >= 2) {
        const qsizetype a = seps[seps.size() - 2], b = seps.last();
        pattern = mask.left(a);
        // Only "0" drops the fixed characters from the text; an empty or other flag keeps them.
        m.m_saveLiterals = mask.mid(a + 1, b - a - 1).trimmed() != QStringLiteral("0");
        const QString blank = mask.mid(b + 1);
        if (!blank.isEmpty())
            m.m_blank = blank[0];
    } else if (seps.size() == 1) {
        pattern = mask.left(seps[0]);
        m.m_saveLiterals = mask.mid(seps[0] + 1).trimmed() != QStringLiteral("0");
    }

    QString out;
    auto literal = [&](QChar c) {
        // A fixed character that the line edit would read as a code needs a backslash in the input
        // mask. The lists get the bare character, as the backslash takes no displayed position.
        if (specialInQt(c))
            out += u'\\';
        out += c;
        m.m_literal << true;
        m.m_chars << c;
    };
    auto input = [&](QChar qt) {
        out += qt;
        m.m_literal << false;
        m.m_chars << qt;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case u'\\':
            if (i + 1 < pattern.size())
                literal(pattern[++i]);
            break;
        case u'<':
            // "<>" ends case conversion, which the line edit writes as '!'. Case marks add nothing
            // to the lists because they occupy no position.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'>') {
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'>': out += u'>'; break;
        case u'!': break; // leading-blank trimming has no counterpart here
        // The two notations use these digits the other way round: here '0' is a required digit and
        // '9' an optional one.
        case u'0': input(u'9'); break;
        case u'9': input(u'0'); break;
        case u'#': input(u'#'); break;
        case u'L': input(u'A'); break;
        case u'l': input(u'a'); break;
        case u'A': input(u'N'); break;
        case u'a': input(u'n'); break;
        case u'C': input(u'X'); break;
        case u'c': input(u'x'); break;
        case u'_': literal(u' '); break;
        default: literal(c); break;
        }
    }
    m.m_inputMask = out + u';' + m.m_blank;
    return m;
}

QString QorEditMask::text(const QString &display) const
{
    if (isEmpty())
        return display;
    QString r;
    for (qsizetype i = 0; i < display.size(); ++i) {
        // Positions past the end of the mask count as typed, so extra text is kept.
        const bool lit = i < m_literal.size() && m_literal[i];
        if (lit && !m_saveLiterals)
            continue;
        // A fixed character equal to the blank is left as it is; only free positions turn into
        // spaces.
        r += (!lit && display[i] == m_blank) ? QChar(u' ') : display[i];
    }
    return r;
}

QString QorEditMask::unmasked(const QString &display) const
{
    if (isEmpty())
        return display;
    QString r;
    for (qsizetype i = 0; i < display.size(); ++i) {
        const bool lit = i < m_literal.size() && m_literal[i];
        // A space in a free position counts as empty, so a typed space is dropped too.
        if (!lit && display[i] != m_blank && display[i] != u' ')
            r += display[i];
    }
    return r;
}

int QorEditMask::firstFree(const QString &display) const
{
    if (isEmpty())
        return -1;
    for (qsizetype i = 0; i < display.size(); ++i) {
        const bool lit = i < m_literal.size() && m_literal[i];
        if (!lit && (display[i] == m_blank || display[i] == u' '))
            return int(i);
    }
    return -1;
}

// The lower-case codes, '0' and '#' also accept the blank character, since those positions may
// stay empty.
bool QorEditMask::fits(int pos, QChar c) const
{
    if (pos < 0 || pos >= m_chars.size() || m_literal[pos])
        return false;
    // the line edit's own reading of each mask character
    switch (m_chars[pos].unicode()) {
    case u'A': return c.isLetter();
    case u'a': return c.isLetter() || c == m_blank;
    // a place of letters or digits belongs to a plate or a CNPJ: Latin letters and digits only
    case u'N': return latinLetterOrDigit(c);
    case u'n': return latinLetterOrDigit(c) || c == m_blank;
    case u'X': return c.isPrint() && c != m_blank;
    case u'x': return c.isPrint() || c == m_blank;
    case u'9': return c.isNumber();
    case u'0': return c.isNumber() || c == m_blank;
    case u'#': return c.isNumber() || c == u'+' || c == u'-' || c == m_blank;
    default: return true;
    }
}

bool QorEditMask::landsWhereTyped(const QString &display, int pos, QChar c) const
{
    if (isEmpty())
        return true;
    // the fixed character just stepped over, typed as well: it is taken and nothing moves
    if (pos > 0 && pos - 1 < m_chars.size() && m_literal[pos - 1] && m_chars[pos - 1] == c)
        return true;
    // With "LLL-0000" and the caret at 3, the loop steps over '-' to position 4: '1' fits there,
    // 'A' is refused.
    int p = pos;
    while (p >= 0 && p < m_chars.size() && m_literal[p]) {
        if (p < display.size() && display[p] == c)
            return true; // the fixed character typed: the caret steps over it
        ++p;
    }
    if (p < 0 || p >= m_chars.size())
        return true;
    return fits(p, c);
}

QString QorEditMask::positionHint(int pos) const
{
    if (pos < 0 || pos >= m_chars.size() || m_literal[pos])
        return QString();
    switch (m_chars[pos].unicode()) {
    case u'A':
    case u'a': return QStringLiteral("Nesta posição vai uma letra");
    case u'N':
    case u'n': return QStringLiteral("Nesta posição vai uma letra ou um algarismo");
    case u'9':
    case u'0':
    case u'#': return QStringLiteral("Nesta posição vai um algarismo");
    default: return QString();
    }
}

QString QorEditMask::refusalHint(const QString &display, int pos) const
{
    int livre = pos;
    while (livre < display.size() && positionHint(livre).isEmpty())
        ++livre;
    return positionHint(livre);
}

// Removes by character and not by position, so it also works on text that is not laid out as the
// mask.
QString QorEditMask::withoutLiterals(const QString &text) const
{
    if (isEmpty())
        return text;
    QString fixos;
    for (qsizetype i = 0; i < m_chars.size(); ++i)
        if (m_literal[i] && !fixos.contains(m_chars[i]))
            fixos += m_chars[i];
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (!fixos.contains(c))
            r += c;
    return r;
}

QString QorEditMask::laidIn(const QString &value) const
{
    if (isEmpty() || value.isEmpty())
        return value;
    const QString livre = withoutLiterals(value);
    QString r;
    qsizetype k = 0;
    for (qsizetype i = 0; i < m_chars.size(); ++i) {
        if (m_literal[i]) {
            r += m_chars[i];
            continue;
        }
        // Gives up at the first free position that cannot be filled: "ABC12" in "LLL-0000" runs
        // out at position 6 and comes back unchanged.
        if (k >= livre.size() || !fits(int(i), livre[k]) || livre[k] == m_blank)
            return value;
        r += livre[k++];
    }
    // Characters left over mean the value is longer than the mask, so it is shown unchanged.
    return k == livre.size() ? r : value;
}
