#pragma once
// The product import's text file as the import benchmarks write it: tinted paints of twenty
// bases and forty colorants, one finished product a line.

#include <QFile>
#include <QString>
#include <QStringList>

namespace bench {

// The import line of the finished product 100000 + i.
inline QString importLine(int i)
{
    const QString base = QStringLiteral("B%1").arg(i % 20);
    const QString c1 = QStringLiteral("C%1").arg(i % 40), c2 = QStringLiteral("C%1").arg((i + 7) % 40);
    QStringList f{QStringLiteral("1"), QString::number(100000 + i), QString(), QStringLiteral("ACRILICO"),
                  QStringLiteral("3600"), QStringLiteral("FOSCO"), c1, c2, QString(), QString(), QString(),
                  QStringLiteral("10"), QStringLiteral("5,5"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QString(), QString(), QStringLiteral("0"), QStringLiteral("50"), QString(),
                  QStringLiteral("20"), QString(), QString(), base};
    return f.join(u';') + u';';
}

// Writes `arquivo`: the header line, then the lines of products 100000 to 100000 + n - 1.
inline bool writeImportFile(const QString &arquivo, int n)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("RECORDID\r\n");
    for (int i = 0; i < n; ++i)
        f.write((importLine(i) + QStringLiteral("\r\n")).toLatin1());
    return true;
}

} // namespace bench
