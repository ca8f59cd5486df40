#pragma once
// A tab widget whose strip wraps its tabs onto more rows when they do not fit its width,
// as the registry screens with many pages need (a strip that scrolls hides the pages an
// operator has to look for). While every tab fits in one row it is a plain tab strip. In a
// screen narrower than its form (the form scrolls) the tabs stand, and wrap, in the part of
// the strip in sight, and follow it as the form scrolls sideways.

#include <QAbstractScrollArea>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

class TQorBarraAbas : public QTabBar
{
    Q_OBJECT
public:
    explicit TQorBarraAbas(QWidget *parent = nullptr);

    // Where tab `i` is drawn, in the strip's coordinates (tabRect() of a plain strip).
    QRect retanguloAba(int i) const;
    // The rows the tabs take in the part of the strip in sight.
    int linhas() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void tabLayoutChange() override;

private:
    struct Arranjo
    {
        int largura = -1;  // of the part in sight
        int esquerda = 0;  // where that part begins
        int atual = -1;
        int linhas = 1;
        int alturaLinha = 0; // the highest tab's
        int maisLarga = 0;   // the widest tab's width
        QList<QRect> retangulos; // one per tab; empty while the plain strip lays them out
        QList<int> antes, depois; // each tab's neighbours in its row (-1: none)
    };
    // The width the strip is given: its tab widget's, or its own when it stands alone.
    int larguraDisponivel() const;
    // Where the tabs stand in that width (left, width): all of it, unless the strip lies in a
    // scroll area narrower than it (a screen's form wider than its window): then about as
    // wide as the area, under the area's part of the strip as far as the strip goes.
    QPair<int, int> janela() const;
    const Arranjo &arranjo() const;
    bool arranjoProprio() const { return !arranjo().retangulos.isEmpty(); }
    int abaEm(const QPoint &p) const;
    void refaz();
    // The part in sight moved (a scroll) or changed its width: the tabs follow it.
    void janelaMudou();

    mutable Arranjo m_arranjo;
    mutable int m_linhasPedidas = 1; // the rows the last size hint asked for
    mutable QList<QPointer<QAbstractScrollArea>> m_rolagens; // the scroll areas followed
};

class TQorAbas : public QTabWidget
{
    Q_OBJECT
public:
    explicit TQorAbas(QWidget *parent = nullptr);
    TQorBarraAbas *barra() const { return m_barra; }

private:
    TQorBarraAbas *m_barra;
};
