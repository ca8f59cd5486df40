#pragma once
// Bar codes drawn as vectors (sharp in PDF and on paper).

#include <QRectF>
#include <QString>

class QPainter;

namespace report {

// Throws Error when the data cannot be encoded in the given symbology ("ean13", "code128").
void checkBarcode(const QString &type, const QString &data);
void drawBarcode(QPainter &painter, const QRectF &deviceRect, const QString &type, const QString &data, bool showText);

} // namespace report
