#pragma once
// Measures a report text as the engine draws it.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace qortest {

// Width in millimetres of `texto` in a report font (family, size in points, bold), drawn at
// `pxPorMm` pixels per millimetre.
template <class Fonte>
double larguraTextoMm(const Fonte &fonte, const QString &texto, double pxPorMm)
{
    QFont f(fonte.family);
    f.setPixelSize(int(fonte.size * 25.4 / 72.0 * pxPorMm + 0.5));
    f.setBold(fonte.bold);
    return QFontMetricsF(f).horizontalAdvance(texto) / pxPorMm;
}

} // namespace qortest
