#include "QorGridFormat.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace QorGridFmt {

std::optional<double> parseNumber(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char('.'));
    if (s.isEmpty())
        return std::nullopt;
    for (QChar c : s) {
        if (!(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('+') || c == QLatin1Char('-')
              || c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    }
    if (s.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

static int widenYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // the fifty-year window around the current year
    const int now = QDate::currentDate().year();
    const int first = now - 50;
    int y = (first / 100) * 100 + year;
    if (y < first)
        y += 100;
    return y;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = widenYear(m.captured(3).toInt(), m.captured(3).size());
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    QTime t(0, 0);
    if (m.capturedLength(4) > 0) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                  m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
        if (!t.isValid())
            return std::nullopt;
    }
    return QDateTime(d, t);
}

QString shortestNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

struct Section
{
    QString prefix, suffix;
    int minInt = 0;      // digits always shown before the decimal place
    int minDec = 0;      // decimals always shown
    int maxDec = 0;      // decimals shown at most
    bool grouping = false;
    bool hasDigits = false;
};

QStringList splitSections(const QString &picture)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parseSection(const QString &pic)
{
    Section s;
    bool afterPoint = false, seenDigit = false, seenZero = false, pastDigits = false;
    QChar quote;
    int intPlaces = 0, intFromZero = 0;
    int decPlaces = 0, lastDecZero = 0;
    for (QChar c : pic) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (digit && !pastDigits) {
            seenDigit = true;
            if (afterPoint) {
                ++decPlaces;
                if (c == QLatin1Char('0'))
                    lastDecZero = decPlaces;
            } else {
                ++intPlaces;
                if (c == QLatin1Char('0'))
                    seenZero = true;
                if (seenZero)
                    ++intFromZero;
            }
        } else if (c == QLatin1Char('.') && !afterPoint && !pastDigits) {
            afterPoint = true;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && !afterPoint && !pastDigits) {
            s.grouping = true;
        } else {
            if (seenDigit)
                pastDigits = true;
            (seenDigit ? s.suffix : s.prefix) += c;
        }
    }
    s.hasDigits = intPlaces + decPlaces > 0;
    s.minInt = intFromZero;
    s.minDec = lastDecZero;
    s.maxDec = decPlaces;
    return s;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString formatFloat(const QString &picture, double value)
{
    if (picture.isEmpty()) {
        QString s = shortestNumber(value);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    const QStringList sections = splitSections(picture);
    QString pic = sections.at(0);
    bool sign = value < 0;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        pic = sections.at(1);
        sign = false;
    }
    Section s = parseSection(pic);
    const double a = std::fabs(value);
    // zero section: when the value rounds to zero with the first section's decimals
    const Section first = parseSection(sections.at(0));
    const double rounded0 = std::round(a * std::pow(10.0, first.maxDec));
    if (rounded0 == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        s = parseSection(sections.at(2));
        sign = false;
    }
    if (!s.hasDigits)
        return s.prefix + s.suffix;
    QString num = QString::number(a, 'f', s.maxDec);
    QString intPart = num, decPart;
    const int dot = num.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = num.left(dot);
        decPart = num.mid(dot + 1);
    }
    while (decPart.size() > s.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0"))
        intPart.clear();
    while (intPart.size() < s.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (s.grouping)
        intPart = groupThousands(intPart);
    QString body = intPart;
    if (!decPart.isEmpty())
        body += QLatin1Char(',') + decPart;
    if (body.isEmpty())
        body = QStringLiteral("0");
    bool allZero = true;
    for (QChar c : body)
        if (c.isDigit() && c != QLatin1Char('0'))
            allZero = false;
    return (sign && !allZero ? QStringLiteral("-") : QString()) + s.prefix + body + s.suffix;
}

QString formatDateTime(const QString &picture, const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    bool lastWasHour = false;
    const int n = picture.size();
    int i = 0;
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && picture.at(k).toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = picture.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int k = picture.indexOf(c, i + 1);
            if (k < 0)
                k = n;
            out += picture.mid(i + 1, k - i - 1);
            i = k + 1;
            continue;
        }
        const int len = run(lc);
        if (lc == QLatin1Char('d')) {
            if (len == 1)
                out += QString::number(d.day());
            else if (len == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (len == 3)
                out += br.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += br.dayName(d.dayOfWeek(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            if (lastWasHour && len <= 2) {
                out += len == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (len == 1) {
                out += QString::number(d.month());
            } else if (len == 2) {
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (len == 3) {
                out += br.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += br.monthName(d.month(), QLocale::LongFormat);
            }
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += len <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            out += len == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += len == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += len == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            out += len >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            lastWasHour = false;
        } else {
            out += QString(len, c);
        }
        i += len;
    }
    return out;
}

QString formatMaskText(const QString &mask, const QString &text)
{
    // mask;save-literals;blank
    QString m = mask;
    bool saveLiterals = true;
    QChar blank = QLatin1Char(' ');
    const QStringList parts = mask.split(QLatin1Char(';'));
    if (parts.size() >= 2) {
        m = parts.at(0);
        saveLiterals = parts.at(1).trimmed() != QLatin1String("0");
    }
    Q_UNUSED(blank);
    static const QString placeholders = QStringLiteral("LlAaCc09#");
    QString out;
    int ti = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<'))
            continue;
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            out += m.at(++i);
            if (saveLiterals && ti < text.size())
                ++ti;
            continue;
        }
        if (placeholders.contains(c)) {
            out += ti < text.size() ? text.at(ti) : QLatin1Char(' ');
            ++ti;
        } else {
            out += c;
            if (saveLiterals && ti < text.size())
                ++ti;
        }
    }
    return out;
}

QString withDateBars(const QString &text)
{
    if (text.contains(QLatin1Char('/')) || (text.size() != 6 && text.size() != 8))
        return text;
    return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.mid(4);
}

QString normalizeDate(const QString &text)
{
    QString s = text;
    // "d/m/yy", "d/m/yyyy", "01/2/13": a day and a month of one digit widened to two first
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() == 3 && parts.at(0).size() >= 1 && parts.at(0).size() <= 2 && parts.at(1).size() >= 1
        && parts.at(1).size() <= 2 && (parts.at(2).size() == 2 || parts.at(2).size() == 4))
        s = parts.at(0).rightJustified(2, QLatin1Char('0')) + parts.at(1).rightJustified(2, QLatin1Char('0'))
            + parts.at(2);
    s.remove(QLatin1Char('/'));
    if (s.size() != 6 && s.size() != 8)
        return QString();
    for (QChar c : s)
        if (!c.isDigit())
            return QString();
    const int day = s.left(2).toInt();
    const int month = s.mid(2, 2).toInt();
    int year = s.mid(4).toInt();
    if (s.size() == 6)
        year += year < 30 ? 2000 : 1900;
    // the database's dates of the system begin in 1900 (a year 1000 is a slip of the keys)
    if (year < 1900 || !QDate::isValid(year, month, day))
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace QorGridFmt
