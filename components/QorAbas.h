#pragma once
// A tab widget whose strip wraps its tabs onto more rows when they do not fit its width,
// as the registry screens with many pages need (a strip that scrolls hides the pages an
// operator has to look for). While every tab fits in one row it is a plain tab strip.

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

class TQorBarraAbas : public QTabBar
{
    Q_OBJECT
public:
    explicit TQorBarraAbas(QWidget *parent = nullptr);

    // Where tab `i` is drawn, in the strip's coordinates (tabRect() of a strip in one row).
    QRect retanguloAba(int i) const;
    // The rows the tabs take at the strip's width.
    int linhas() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *e) override;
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
        int largura = -1;
        int atual = -1;
        int linhas = 1;
        int alturaLinha = 0; // the highest tab's
        int maisLarga = 0;   // the widest tab's width
        QList<QRect> retangulos; // one per tab; empty while the tabs fit in one row
        QList<int> antes, depois; // each tab's neighbours in its row (-1: none)
    };
    // The width the strip is given: its tab widget's, or its own when it stands alone.
    int larguraDisponivel() const;
    const Arranjo &arranjo(int largura) const;
    int abaEm(const QPoint &p) const;
    void refaz();

    mutable Arranjo m_arranjo;
    mutable int m_linhasPedidas = 1; // the rows the last size hint asked for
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
