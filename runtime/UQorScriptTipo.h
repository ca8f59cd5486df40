#pragma once
// The configuration scripts a system type keeps (its SYSCONFIG and ADMCONFIG updates):
// one assignment per line, each line after the first starting with blanks so the lines
// can be joined back without a separator. Values stay exactly as quoted (letter case,
// commas and apostrophes untouched); an empty value is written NULL.

#include <QList>
#include <QPair>
#include <QString>

// "UPDATE <TABELA> SET " and then "    COLUNA = 'valor'," per line (the last without the
// comma), lines separated by CR LF (the executor keeps only the LF).
// A condition, when given, follows on lines of its own (" WHERE ", then the condition).
QString fScriptAtribuicoes(const QString &tabela, const QList<QPair<QString, QString>> &atribuicoes,
                           const QString &condicao = QString());
