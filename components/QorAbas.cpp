#include "QorAbas.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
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

QPair<int, int> TQorBarraAbas::janela() const
{
    const int largura = larguraDisponivel();
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        QWidget *conteudo = area ? area->widget() : nullptr;
        if (!conteudo || !conteudo->isAncestorOf(this))
            continue;
        if (!m_rolagens.contains(area)) {
            // followed from the first look: its scrolls and its width move the rows
            m_rolagens << area;
            auto *self = const_cast<TQorBarraAbas *>(this);
            connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, self, &TQorBarraAbas::janelaMudou);
            area->viewport()->installEventFilter(self);
        }
        // the part of the strip its parents do not cut, up to the form
        int u0 = 0, u1 = largura;
        for (QWidget *w = parentWidget(); w && w != conteudo->parentWidget(); w = w->parentWidget()) {
            const int x = mapFrom(w, QPoint(0, 0)).x();
            u0 = qMax(u0, x);
            u1 = qMin(u1, x + w->width());
        }
        if (u1 <= u0)
            break;
        // the rows as wide as the area, less what of the form stands right of the strip (so that
        // the form scrolled to its right end shows them whole), whatever the area is scrolled to
        // (a scroll slides them along, never makes them more); under the area's left edge as far
        // as the strip goes
        const int folga = qMax(0, conteudo->width() - mapTo(conteudo, QPoint(u1, 0)).x());
        const int vista = qBound(1, area->viewport()->width() - folga, u1 - u0);
        const int esquerda = qBound(u0, mapFrom(area->viewport(), QPoint(0, 0)).x(), u1 - vista);
        return {esquerda, vista};
    }
    return {0, largura};
}

const TQorBarraAbas::Arranjo &TQorBarraAbas::arranjo() const
{
    const auto [esquerda, largura] = janela();
    if (m_arranjo.largura == largura && m_arranjo.esquerda == esquerda && m_arranjo.atual == currentIndex())
        return m_arranjo;
    Arranjo a;
    a.largura = largura;
    a.esquerda = esquerda;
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
    // a part of the strip out of sight: the tabs in the part in sight, even in one row
    const bool parcial = esquerda > 0 || largura < larguraDisponivel();
    if (a.linhas > 1 || parcial) {
        // each row spread over the whole width, as one block above the page; the current
        // tab's row lies next to the page (drawn open into it, as a current tab is), the
        // rows after it above in their turn (one row keeps its tabs' own widths)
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
            const int sobra = a.linhas > 1 ? qMax(0, largura - daLinha) : 0;
            int x = 0;
            for (int k = 0; k < linha.size(); ++k) {
                const int i = linha.at(k);
                int w = natural.at(i) + sobra / int(linha.size()) + (k < sobra % linha.size() ? 1 : 0);
                if (k == linha.size() - 1 && a.linhas > 1)
                    w = qMax(w, largura - x);
                a.retangulos[i] = QRect(esquerda + x, y, qMax(1, qMin(w, largura - x)), a.alturaLinha);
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
    return arranjo().linhas;
}

QRect TQorBarraAbas::retanguloAba(int i) const
{
    const Arranjo &a = arranjo();
    if (a.retangulos.isEmpty() || i < 0 || i >= a.retangulos.size())
        return tabRect(i);
    return a.retangulos.at(i);
}

int TQorBarraAbas::abaEm(const QPoint &p) const
{
    const Arranjo &a = arranjo();
    if (a.retangulos.isEmpty())
        return tabAt(p);
    for (int i = 0; i < a.retangulos.size(); ++i)
        if (isTabVisible(i) && a.retangulos.at(i).contains(p))
            return i;
    return -1;
}

QSize TQorBarraAbas::sizeHint() const
{
    const Arranjo &a = arranjo();
    m_linhasPedidas = a.linhas;
    if (a.retangulos.isEmpty())
        return QTabBar::sizeHint();
    // the whole width given, whatever part of it is in sight: the tabs stand in that part
    const int altura = a.linhas > 1 ? a.linhas * a.alturaLinha : QTabBar::sizeHint().height();
    return QSize(larguraDisponivel(), altura);
}

QSize TQorBarraAbas::minimumSizeHint() const
{
    // narrowed, the strip takes more rows: as narrow as its widest tab
    const Arranjo &a = arranjo();
    return QSize(a.maisLarga, a.linhas * a.alturaLinha);
}

void TQorBarraAbas::janelaMudou()
{
    m_arranjo = Arranjo();
    // the rows it asked for may no longer be the rows
    if (linhas() != m_linhasPedidas)
        updateGeometry();
    update();
}

bool TQorBarraAbas::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Resize)
        for (const QPointer<QAbstractScrollArea> &a : std::as_const(m_rolagens))
            if (a && watched == a->viewport())
                janelaMudou();
    return QTabBar::eventFilter(watched, e);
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
    if (arranjoProprio()) {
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
    const Arranjo &a = arranjo();
    if (a.retangulos.isEmpty()) {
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
    if (!arranjoProprio()) {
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
    if (!arranjoProprio())
        QTabBar::mouseMoveEvent(e);
    else
        e->accept();
}

void TQorBarraAbas::mouseReleaseEvent(QMouseEvent *e)
{
    if (!arranjoProprio())
        QTabBar::mouseReleaseEvent(e);
    else
        e->accept();
}

TQorAbas::TQorAbas(QWidget *parent) : QTabWidget(parent), m_barra(new TQorBarraAbas)
{
    setTabBar(m_barra);
}
