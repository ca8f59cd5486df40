/*
 * Encodes a text as a bar code with Zint and paints the resulting bars and caption with QPainter,
 * stretched to a given rectangle. checkBarcode and drawBarcode share the same encode step, so data
 * that passes the check is accepted again when it is drawn. Without Zint, the check throws and
 * drawing does nothing.
 */
#include "ReportBarcode.h"

#include "ReportCore.h"

#include <QPainter>

#ifdef QOR_HAVE_ZINT
#include <zint.h>
#endif

namespace report {

#ifdef QOR_HAVE_ZINT
namespace {

// Owns one Zint handle for the length of a call. It is passed by reference, because a copy would
// delete the same handle twice.
struct Symbol
{
    zint_symbol *s = ZBarcode_Create();
    ~Symbol() { ZBarcode_Delete(s); }
};

int symbology(const QString &type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("ean13") || t == QLatin1String("ean"))
        return BARCODE_EANX;
    if (t == QLatin1String("code128"))
        return BARCODE_CODE128;
    throw Error(QStringLiteral("Tipo de código de barras não suportado: %1").arg(type));
}

void encode(Symbol &sym, const QString &type, const QString &data, bool showText)
{
    sym.s->symbology = symbology(type);
    sym.s->show_hrt = showText ? 1 : 0;
    if (sym.s->symbology == BARCODE_EANX) {
        // 12 digits get their check digit; 13 digits must carry the right one
        for (const QChar c : data)
            if (!c.isDigit())
                throw Error(QStringLiteral("Código EAN-13 inválido: %1").arg(data));
        if (data.size() != 12 && data.size() != 13)
            throw Error(QStringLiteral("Código EAN-13 inválido: %1").arg(data));
    }
    const QByteArray bytes = data.toLatin1();
    // Zint returns warnings below ZINT_ERROR; those still give a usable symbol and are let
    // through.
    const int rc = ZBarcode_Encode(sym.s, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    if (rc >= ZINT_ERROR)
        throw Error(QStringLiteral("Código de barras inválido (%1): %2").arg(data, QString::fromLatin1(sym.s->errtxt)));
}

} // namespace

void checkBarcode(const QString &type, const QString &data)
{
    Symbol sym;
    encode(sym, type, data, true);
}

void drawBarcode(QPainter &painter, const QRectF &r, const QString &type, const QString &data, bool showText)
{
    Symbol sym;
    encode(sym, type, data, showText);
    if (ZBarcode_Buffer_Vector(sym.s, 0) >= ZINT_ERROR || !sym.s->vector)
        throw Error(QStringLiteral("Código de barras inválido: %1").arg(data));
    const zint_vector *v = sym.s->vector;
    if (v->width <= 0 || v->height <= 0)
        return;
    // The two scales are independent, so the symbol fills the rectangle: 100 units across 300 dots
    // give sx = 3 whatever the height.
    const double sx = r.width() / v->width, sy = r.height() / v->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *b = v->rectangles; b; b = b->next)
        painter.drawRect(QRectF(r.x() + b->x * sx, r.y() + b->y * sy, b->width * sx, b->height * sy));
    painter.setPen(Qt::black);
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(std::max(1, int(s->fsize * sy * 0.9)));
        painter.setFont(f);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        // The box widens to the measured text when the painter's font runs wider than Zint
        // expected, so the caption is not cut.
        const double w = std::max<double>(s->width * sx, painter.fontMetrics().horizontalAdvance(text));
        const double x = r.x() + s->x * sx;
        const double base = r.y() + s->y * sy;
        // Zint's y is the baseline; the box reaches 0.2 of the font size below it. As built it is
        // centred on x, and halign 1 or 2 moves its left or right edge there instead.
        QRectF box(x - w / 2, base - s->fsize * sy, w, s->fsize * sy * 1.2);
        int flags = Qt::AlignHCenter | Qt::AlignBottom;
        if (s->halign == 1) {
            box.moveLeft(x);
            flags = Qt::AlignLeft | Qt::AlignBottom;
        } else if (s->halign == 2) {
            box.moveRight(x);
            flags = Qt::AlignRight | Qt::AlignBottom;
        }
        painter.drawText(box, flags, text);
    }
    painter.restore();
}

#else

void checkBarcode(const QString &, const QString &)
{
    throw Error(QStringLiteral("Códigos de barras indisponíveis nesta instalação"));
}

void drawBarcode(QPainter &, const QRectF &, const QString &, const QString &, bool) {}

#endif

} // namespace report
