/*
 * Translates between characters and single bytes through one 32-entry table for 0x80-0x9F;
 * elsewhere up to 0xFF the byte and the Unicode value are equal. The whole-text conversions go
 * unit by unit through the single-character ones, so both directions rest on the same table. The
 * search for an unstorable character uses that lookup too, and the message is built from the
 * position it finds.
 */
#include "Cp1252.h"

namespace {
// 0x80..0x9F; 0 marks the five unused codes, which map to the same C1 control.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

namespace cp1252 {

QChar charOf(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHigh[code - 0x80]);
    return QChar(code);
}

int codeOf(QChar c)
{
    // "€" (U+20AC) sits in slot 0 and gives 0x80. U+0081 also reaches the table and finds itself
    // in slot 1, while U+0080 is in no slot and gives -1.
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *p = out.data();
    for (QChar c : text) {
        const int code = codeOf(c);
        *p++ = char(code < 0 ? '?' : code);
    }
    return out;
}

QString decode(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *p = out.data();
    for (qsizetype i = 0; i < size; ++i)
        *p++ = charOf(static_cast<unsigned char>(data[i]));
    return out;
}

qsizetype firstUnstorable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!storable(text[i]))
            return i;
    return -1;
}

QString unstorableMessage(const QString &text)
{
    const qsizetype i = firstUnstorable(text);
    if (i < 0)
        return {};
    if (text[i].unicode() == 0)
        return QStringLiteral("O texto contém um caractere nulo (código 0), que o banco de dados não aceita");
    // a character beyond the basic plane arrives as a surrogate pair: name it whole
    const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                              ? QChar::surrogateToUcs4(text[i], text[i + 1])
                              : char32_t(text[i].unicode());
    const QString shown = QString::fromUcs4(&code, 1);
    // Four hex digits are a minimum: U+1F600 prints all five.
    return QStringLiteral("O texto contém o caractere \"%1\" (U+%2), que o banco de dados não aceita")
        .arg(shown, QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper());
}

} // namespace cp1252
