/*
 * Paints a black-outlined rectangle or a centred circle; the setters store a value and schedule
 * the repaint that shows it.
 */
#include "QorShape.h"

#include <QPainter>

TQorShape::TQorShape(QWidget *parent) : QWidget(parent)
{
    resize(65, 65);
}

void TQorShape::setBrushColor(const QColor &c)
{
    m_brush = c;
    update();
}

void TQorShape::setShape(Shape s)
{
    m_shape = s;
    update();
}

void TQorShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_shape == stCircle);
    p.setPen(Qt::black);
    p.setBrush(m_brush);
    // The outline reaches one pixel beyond the size given: 64 draws across all 65.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_shape == stCircle) {
        const int side = std::min(r.width(), r.height());
        p.drawEllipse(QRect(r.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    } else {
        p.drawRect(r);
    }
}
