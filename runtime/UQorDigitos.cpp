/*
 * Limits typing with a validator and, independently of it, checks each character again when text
 * becomes a number.
 */
#include "UQorDigitos.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void pSoDigitos(QLineEdit *campo, int maxDigitos)
{
    if (!campo)
        return;
    // Zero or less means 18 digits, which still fit 64 bits.
    const QString padrao = QStringLiteral("[0-9]{0,%1}").arg(maxDigitos > 0 ? maxDigitos : 18);
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), campo));
}

QString fInteiroSQL(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return QStringLiteral("0");
    bool ok = false;
    // Leading zeros go, so 007 gives 7; twenty nines overflow and give 0.
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}
