#pragma once
// The statements of the three weighing look-ups, from the values of their filters. Each
// filter that holds something adds one condition ending in " and "; the where-clause
// closes with " 1=1 ", the truck look-up's extra where-text, then the order: date and
// number both descending, which an index serves; the look-ups show the weighings of one
// date by ascending number.

#include <QString>

struct QorFiltroPesagem
{
    QString numero;      // weighing number as typed (label look-up); reaches SQL as an integer
    QString dtIni;       // dates as "mm/dd/yyyy", empty for none
    QString dtFim;
    QString dtSaidaIni;  // truck look-up: exit dates
    QString dtSaidaFim;
    QString cdCliFor;
    QString cdPro;
};

QString fSQLCnsPrdPesagemEtiq(const QorFiltroPesagem &f);
// expedicao: the net weight is exit minus entry; otherwise entry minus exit. The extra
// where-text is the calling screen's own program text.
QString fSQLCnsPrdPesagemTransp(const QorFiltroPesagem &f, bool expedicao, const QString &filtroExtra);
QString fSQLCnsPrdPesagemTimer(const QorFiltroPesagem &f);
