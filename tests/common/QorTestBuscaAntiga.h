#pragma once
// The look-ups' word search as it was before the collation's pre-test and the word tables:
// the statement a look-up builds today turned back into the old one (the whole table, its
// order sorted after the read when the word tables handed it), so that a test can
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
        QStringLiteral("\\(select c\\.\\* from \\(select distinct (?:w\\.)?cdCliFor from CADCLIFORPALAVRA(?: w)? where .*?\\) k join "
                       "cadclifor c on c\\.cdCliFor = k\\.cdCliFor\\) cadclifor"));
    static const QRegularExpression palavrasPro(QStringLiteral(
        "\\(select c\\.\\* from \\(select distinct (?:w\\.)?cdPro from CADPROPALAVRA(?: w)? where .*?\\) k join cadpro c on c\\.cdPro = "
        "k\\.cdPro\\) pro"));
    // the rows the word tables hand in the list's order (read along the index, or several words'
    // rows merged by the _UNIAO procedure): the whole table, sorted at the end
    static const QRegularExpression ordemCliFor(QStringLiteral(
        "\\(select c\\.\\* from \\(select (distinct )?w\\.nmCliFor, w\\.cdCliFor from CADCLIFORPALAVRA(?:_UNIAO\\(.*?\\))? w "
        "where .*?(?: order by w\\.nmCliFor, w\\.cdCliFor)?\\) k left join cadclifor c on c\\.cdCliFor = k\\.cdCliFor\\) "
        "cadclifor"));
    static const QRegularExpression ordemPro(QStringLiteral(
        "\\(select c\\.\\* from \\(select (distinct )?w\\.deMasc, w\\.dePro, w\\.cdPro from CADPROPALAVRA(?:_UNIAO\\(.*?\\))? w "
        "where .*?(?: order by w\\.deMasc, w\\.dePro, w\\.cdPro)?\\) k left join cadpro c on c\\.cdPro = k\\.cdPro\\) pro"));
    sql.replace(comOu, QStringLiteral("\\2"));
    sql.remove(preTeste);
    sql.replace(palavrasCliFor, QStringLiteral("cadclifor"));
    sql.replace(palavrasPro, QStringLiteral("cadpro pro"));
    if (sql.contains(ordemCliFor)) {
        sql.replace(ordemCliFor, QStringLiteral("cadclifor"));
        sql += QStringLiteral("order by nmCliFor || '', cdCliFor");
    }
    if (sql.contains(ordemPro)) {
        sql.replace(ordemPro, QStringLiteral("cadpro pro"));
        sql += QStringLiteral("order by Pro.deMasc || '', dePro, cdPro");
    }
    return sql;
}

} // namespace qortest
