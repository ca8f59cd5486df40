#pragma once
// The one codec between the program's QString and the database's single-byte text.
// The data are Windows-1252: bytes 0x80-0x9F carry "€", curly quotes and the like.

#include <QByteArray>
#include <QString>

namespace cp1252 {
QByteArray encode(const QString &text); // characters outside the code page become '?'
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }
// Windows-1252 code of a character, or -1 when it has none.
int codeOf(QChar c);
QChar charOf(unsigned char code);
} // namespace cp1252
