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
// Whether the database can hold the character as it is: it has a code, and it is not NUL.
inline bool storable(QChar c) { return c.unicode() != 0 && codeOf(c) >= 0; }
// Position of the first character the database cannot hold, or -1.
qsizetype firstUnstorable(const QString &text);
// "O texto contém o caractere "≥" (U+2265), que o banco de dados não aceita" for the first
// such character; empty when every character can be stored.
QString unstorableMessage(const QString &text);
} // namespace cp1252
