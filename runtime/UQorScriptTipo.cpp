/*
 * Builds one UPDATE statement as text, one line per column and value pair, upper-casing the table
 * and column names and passing each value that isn't empty through fAspas.
 */
#include "UQorScriptTipo.h"

#include "UQorUtils.h"

#include <QStringList>

QString fScriptAtribuicoes(const QString &tabela, const QList<QPair<QString, QString>> &atribuicoes,
                           const QString &condicao)
{
    QStringList linhas{QStringLiteral("UPDATE ") + tabela.toUpper() + QStringLiteral(" SET ")};
    for (qsizetype i = 0; i < atribuicoes.size(); ++i) {
        const auto &a = atribuicoes.at(i);
        const QString valor = a.second.isEmpty() ? QStringLiteral("NULL") : fAspas(a.second);
        // With two pairs, i = 0 ends in a comma and i = 1 does not, which SQL requires before
        // WHERE.
        linhas << QStringLiteral("    ") + a.first.toUpper() + QStringLiteral(" = ") + valor +
                      (i + 1 < atribuicoes.size() ? QStringLiteral(",") : QString());
    }
    if (!condicao.isEmpty())
        linhas << QStringLiteral(" WHERE ") << QStringLiteral("    ") + condicao.toUpper();
    return linhas.join(QStringLiteral("\r\n"));
}
