#pragma once
// The look-ups' word search as it was before the collation's pre-test and the word tables:
// the statement a look-up builds today turned back into the old one, so that a test can
// compare the rows of both roads and a benchmark can time them. Header-only.

#include <QRegularExpression>
#include <QString>

namespace qortest {

inline QString buscaSemPreTeste(QString sql)
{
    static const QRegularExpression comOu(
        QStringLiteral("([A-Za-z_.]+) collate PT_BR containing '(?:[^']|'')*' and \\(not \\(\\1 similar to "
                       "'%\\[[^\\]]*\\]%'\\) or (UDF_COLLATEBR\\(upper\\(\\1\\)\\) like "
                       "UDF_COLLATEBR\\('(?:[^']|'')*'\\))\\)"));
    static const QRegularExpression preTeste(
        QStringLiteral("[A-Za-z_.]+ collate PT_BR containing '(?:[^']|'')*' and "));
    // the whole tables instead of the rows the word tables give
    static const QRegularExpression palavrasCliFor(
        QStringLiteral("\\(select c\\.\\* from \\(select distinct cdCliFor from CADCLIFORPALAVRA where .*?\\) k join "
                       "cadclifor c on c\\.cdCliFor = k\\.cdCliFor\\) cadclifor"));
    static const QRegularExpression palavrasPro(QStringLiteral(
        "\\(select c\\.\\* from \\(select distinct cdPro from CADPROPALAVRA where .*?\\) k join cadpro c on c\\.cdPro = "
        "k\\.cdPro\\) pro"));
    sql.replace(comOu, QStringLiteral("\\2"));
    sql.remove(preTeste);
    sql.replace(palavrasCliFor, QStringLiteral("cadclifor"));
    sql.replace(palavrasPro, QStringLiteral("cadpro pro"));
    return sql;
}

} // namespace qortest
