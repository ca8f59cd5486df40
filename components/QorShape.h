/*
 * A widget that paints itself from a stored fill colour and shape; changing either schedules a
 * repaint.
 */
#pragma once
// A plain coloured figure (the status markers of the screens).

#include <QColor>
#include <QWidget>

class TQorShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
public:
    enum Shape { stRectangle, stCircle };

    explicit TQorShape(QWidget *parent = nullptr);

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &c);
    Shape shape() const { return m_shape; }
    // Unlike the colour, the shape is no declared Qt property, so setProperty() does not change
    // it.
    void setShape(Shape s);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_brush = Qt::white;
    Shape m_shape = stRectangle;
};
