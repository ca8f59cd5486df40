#include "QorAbas.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

TQorBarraAbas::TQorBarraAbas(QWidget *parent) : QTabBar(parent)
{
    // another row comes next to the page
    connect(this, &QTabBar::currentChanged, this, [this] { update(); });
    // the rows take the place of the arrows, and a caption is never cut
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
}

int TQorBarraAbas::larguraDisponivel() const
{
    auto *abas = qobject_cast<QTabWidget *>(parentWidget());
    if (!abas)
        return width();
    int w = abas->width();
    for (Qt::Corner canto : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (QWidget *c = abas->cornerWidget(canto); c && c->isVisibleTo(abas))
            w -= c->sizeHint().width();
    return qMax(w, 1);
}

const TQorBarraAbas::Arranjo &TQorBarraAbas::arranjo(int largura) const
{
    if (m_arranjo.largura == largura && m_arranjo.atual == currentIndex())
        return m_arranjo;
    Arranjo a;
    a.largura = largura;
    a.atual = currentIndex();
    // the shown tabs, row by row as they fit
    QList<QList<int>> linhas(1);
    QList<int> natural(count(), 0); // each tab's own width
    int ocupado = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize s = tabSizeHint(i);
        natural[i] = s.width();
        a.maisLarga = qMax(a.maisLarga, s.width());
        a.alturaLinha = qMax(a.alturaLinha, s.height());
        if (!linhas.last().isEmpty() && ocupado + s.width() > largura) {
            linhas.append(QList<int>());
            ocupado = 0;
        }
        linhas.last().append(i);
        ocupado += s.width();
    }
    a.linhas = int(linhas.size());
    if (a.linhas > 1) {
        // each row spread over the whole width, as one block above the page; the current
        // tab's row lies next to the page (drawn open into it, as a current tab is), the
        // rows after it above in their turn
        int linhaAtual = a.linhas - 1;
        for (int l = 0; l < a.linhas; ++l)
            if (linhas.at(l).contains(a.atual))
                linhaAtual = l;
        a.retangulos = QList<QRect>(count());
        a.antes = QList<int>(count(), -1);
        a.depois = QList<int>(count(), -1);
        for (int l = 0; l < a.linhas; ++l) {
            const int y = ((l - linhaAtual - 1 + a.linhas) % a.linhas) * a.alturaLinha;
            const QList<int> &linha = linhas.at(l);
            int daLinha = 0;
            for (int i : linha)
                daLinha += natural.at(i);
            const int sobra = qMax(0, largura - daLinha);
            int x = 0;
            for (int k = 0; k < linha.size(); ++k) {
                const int i = linha.at(k);
                int w = natural.at(i) + sobra / int(linha.size()) + (k < sobra % linha.size() ? 1 : 0);
                if (k == linha.size() - 1)
                    w = qMax(w, largura - x);
                a.retangulos[i] = QRect(x, y, qMin(w, largura - x), a.alturaLinha);
                if (k > 0)
                    a.antes[i] = linha.at(k - 1);
                if (k + 1 < linha.size())
                    a.depois[i] = linha.at(k + 1);
                x += w;
            }
        }
    }
    m_arranjo = a;
    return m_arranjo;
}

int TQorBarraAbas::linhas() const
{
    return arranjo(larguraDisponivel()).linhas;
}

QRect TQorBarraAbas::retanguloAba(int i) const
{
    const Arranjo &a = arranjo(larguraDisponivel());
    if (a.linhas <= 1 || i < 0 || i >= a.retangulos.size())
        return tabRect(i);
    return a.retangulos.at(i);
}

int TQorBarraAbas::abaEm(const QPoint &p) const
{
    const Arranjo &a = arranjo(larguraDisponivel());
    if (a.linhas <= 1)
        return tabAt(p);
    for (int i = 0; i < a.retangulos.size(); ++i)
        if (isTabVisible(i) && a.retangulos.at(i).contains(p))
            return i;
    return -1;
}

QSize TQorBarraAbas::sizeHint() const
{
    const Arranjo &a = arranjo(larguraDisponivel());
    m_linhasPedidas = a.linhas;
    if (a.linhas <= 1)
        return QTabBar::sizeHint();
    return QSize(a.largura, a.linhas * a.alturaLinha);
}

QSize TQorBarraAbas::minimumSizeHint() const
{
    // narrowed, the strip takes more rows: as narrow as its widest tab
    const Arranjo &a = arranjo(larguraDisponivel());
    return QSize(a.maisLarga, a.linhas * a.alturaLinha);
}

void TQorBarraAbas::refaz()
{
    m_arranjo = Arranjo();
    updateGeometry();
    update();
}

void TQorBarraAbas::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    refaz();
}

void TQorBarraAbas::changeEvent(QEvent *e)
{
    QTabBar::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        refaz();
}

void TQorBarraAbas::resizeEvent(QResizeEvent *e)
{
    QTabBar::resizeEvent(e);
    // the tab widget gave another width: the rows it asked for may no longer be the rows
    if (linhas() != m_linhasPedidas)
        updateGeometry();
}

bool TQorBarraAbas::event(QEvent *e)
{
    if (linhas() > 1) {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
            // the strip's own hover follows its one-row places: the rows are drawn anew instead
            update();
            return true;
        case QEvent::ToolTip: {
            auto *h = static_cast<QHelpEvent *>(e);
            const int i = abaEm(h->pos());
            if (i >= 0 && !tabToolTip(i).isEmpty())
                QToolTip::showText(h->globalPos(), tabToolTip(i), this);
            else
                QToolTip::hideText();
            return true;
        }
        default:
            break;
        }
    }
    return QTabBar::event(e);
}

void TQorBarraAbas::paintEvent(QPaintEvent *e)
{
    const Arranjo &a = arranjo(larguraDisponivel());
    if (a.linhas <= 1) {
        QTabBar::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    const int sob = underMouse() ? abaEm(mapFromGlobal(QCursor::pos())) : -1;
    auto desenha = [&](int i) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = a.retangulos.at(i);
        opt.state.setFlag(QStyle::State_MouseOver, i == sob);
        // its place in its own row
        const int antes = a.antes.at(i), depois = a.depois.at(i);
        opt.position = antes < 0 && depois < 0 ? QStyleOptionTab::OnlyOneTab
                       : antes < 0             ? QStyleOptionTab::Beginning
                       : depois < 0            ? QStyleOptionTab::End
                                               : QStyleOptionTab::Middle;
        opt.selectedPosition = antes >= 0 && antes == currentIndex()    ? QStyleOptionTab::PreviousIsSelected
                               : depois >= 0 && depois == currentIndex() ? QStyleOptionTab::NextIsSelected
                                                                         : QStyleOptionTab::NotAdjacent;
        p.drawControl(QStyle::CE_TabBarTab, opt);
    };
    // the current tab last, over its neighbours, as the one-row strip draws it
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && i != currentIndex() && a.retangulos.at(i).intersects(e->rect()))
            desenha(i);
    if (currentIndex() >= 0 && isTabVisible(currentIndex()))
        desenha(currentIndex());
}

void TQorBarraAbas::mousePressEvent(QMouseEvent *e)
{
    if (linhas() <= 1) {
        QTabBar::mousePressEvent(e);
        return;
    }
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    const int i = abaEm(e->position().toPoint());
    if (i >= 0 && isTabEnabled(i))
        setCurrentIndex(i);
}

void TQorBarraAbas::mouseMoveEvent(QMouseEvent *e)
{
    if (linhas() <= 1)
        QTabBar::mouseMoveEvent(e);
    else
        e->accept();
}

void TQorBarraAbas::mouseReleaseEvent(QMouseEvent *e)
{
    if (linhas() <= 1)
        QTabBar::mouseReleaseEvent(e);
    else
        e->accept();
}

TQorAbas::TQorAbas(QWidget *parent) : QTabWidget(parent), m_barra(new TQorBarraAbas)
{
    setTabBar(m_barra);
}
