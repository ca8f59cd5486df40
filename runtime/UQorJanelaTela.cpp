#include "UQorJanelaTela.h"

#include "QorAbas.h"
#include "QorControlBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// The scroll area between the window and the screen. It asks for the screen's own size
// (a plain scroll area caps its hint at a few dozen lines) and passes a close on to
// the screen, whose close handling decides. A screen larger than the area scrolls to
// the control that takes the focus and to the current tab of the tab bars it lies under,
// whichever key brought them (Tab, Enter, Ctrl+PgDn, a screen's own move).
class RolagemTela : public QScrollArea
{
public:
    explicit RolagemTela(QWidget *form)
    {
        setObjectName(QStringLiteral("qorRolagemTela"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(form);
        setWindowTitle(form->windowTitle());
        setWindowIcon(form->windowIcon());
        connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        connect(form, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (agora && widget() && widget()->isAncestorOf(agora))
                agendaMostra();
        });
        const auto barras = form->findChildren<QTabBar *>();
        for (QTabBar *b : barras)
            connect(b, &QTabBar::currentChanged, this, [this, b] {
                m_barra = b;
                agendaMostra();
            });
    }

    QSize sizeHint() const override
    {
        QWidget *form = widget();
        if (!form)
            return QScrollArea::sizeHint();
        // the size the screen gave itself, else what its layout asks
        QSize s = form->testAttribute(Qt::WA_Resized) ? form->size() : form->sizeHint();
        s = s.expandedTo(form->minimumSize()).boundedTo(form->maximumSize());
        if (form->layout())
            s = s.expandedTo(form->minimumSizeHint());
        const int f = 2 * frameWidth();
        return s + QSize(f, f);
    }

    QSize minimumSizeHint() const override
    {
        // room for the scroll bars and a little of the screen
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return QSize(4 * barra, 4 * barra);
    }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // a screen that closed itself is not asked again: its close handling ran already
        QWidget *form = widget();
        e->setAccepted(!form || form->isHidden() || form->close());
    }

private:
    // once the key's work is done: the tab bar has placed its tabs, the page its focus
    void agendaMostra()
    {
        if (m_agendado)
            return;
        m_agendado = true;
        QTimer::singleShot(0, this, [this] {
            m_agendado = false;
            mostra();
        });
    }

    // The current tab of a tab bar, in the form's coordinates.
    QRect abaAtual(QTabBar *b) const
    {
        auto *emLinhas = qobject_cast<TQorBarraAbas *>(b);
        QRect t = emLinhas ? emLinhas->retanguloAba(b->currentIndex()) : b->tabRect(b->currentIndex());
        if (t.isValid())
            t.moveTopLeft(b->mapTo(widget(), t.topLeft()));
        return t;
    }

    void mostra()
    {
        QWidget *form = widget();
        if (!form || !form->isVisible())
            return;
        QWidget *foco = QApplication::focusWidget();
        QRect r;
        if (foco && form->isAncestorOf(foco) && foco->isVisible()) {
            r = QRect(foco->mapTo(form, QPoint(0, 0)), foco->size());
            if (auto *b = qobject_cast<QTabBar *>(foco))
                r = abaAtual(b);
            // the current tab of each tab widget the control lies on, where both fit in the area;
            // a control too large to come whole with it (a memo filling its page) comes with the
            // tab by its start, when the start is in reach of the tab
            for (QWidget *p = foco->parentWidget(); p && p != form; p = p->parentWidget())
                if (auto *abas = qobject_cast<QTabWidget *>(p); abas && abas->tabBar()->isVisible())
                    r = comAba(r, abaAtual(abas->tabBar()));
        } else if (m_barra && m_barra->isVisible() && form->isAncestorOf(m_barra)) {
            r = abaAtual(m_barra);
        }
        m_barra = nullptr;
        if (r.isValid())
            mostraRetangulo(r);
    }

    // The rectangle to show for a control and the current tab above it, along each axis: both
    // when they fit the area together, else the tab and the control's start when that start
    // lies within the area's size from the tab, else the control alone.
    QRect comAba(const QRect &controle, const QRect &aba) const
    {
        const QRect u = controle.united(aba);
        auto eixo = [](int ci, int cf, int ui, int uf, int tamanho, int &ni, int &nf) {
            if (uf - ui <= tamanho) {
                ni = ui;
                nf = uf;
            } else if (ci + std::min(cf - ci, 24) <= ui + tamanho) {
                ni = ui;
                nf = ui + tamanho;
            } else {
                ni = ci;
                nf = cf;
            }
        };
        int x0, x1, y0, y1;
        eixo(controle.left(), controle.right() + 1, u.left(), u.right() + 1, viewport()->width(), x0, x1);
        eixo(controle.top(), controle.bottom() + 1, u.top(), u.bottom() + 1, viewport()->height(), y0, y1);
        return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    }

    // Scrolls as little as shows the rectangle, its left and top edges first when it is
    // larger than the area.
    void mostraRetangulo(const QRect &r)
    {
        const int margem = 4;
        auto rola = [margem](QScrollBar *barra, int ini, int fim, int tamanho) {
            int v = barra->value();
            if (fim + margem > v + tamanho)
                v = fim + margem - tamanho;
            if (ini - margem < v)
                v = ini - margem;
            barra->setValue(v);
        };
        rola(horizontalScrollBar(), r.left(), r.right() + 1, viewport()->width());
        rola(verticalScrollBar(), r.top(), r.bottom() + 1, viewport()->height());
    }

    QPointer<QTabBar> m_barra;
    bool m_agendado = false;
};

} // namespace

namespace {

bool fechaJanela(const QKeyEvent *k)
{
    const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return k->key() == Qt::Key_F4 && m == Qt::ControlModifier;
}

// Ctrl+F4 closes the screen whose control has the focus, before the control sees the key
// (a combo box or a grid would take it as their own F4)
class FechaPorTecla : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if ((e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            || !fechaJanela(static_cast<QKeyEvent *>(e)) || !obj->isWidgetType())
            return false;
        QorJanelaTela *janela = nullptr;
        for (QWidget *w = static_cast<QWidget *>(obj); w && !janela; w = w->isWindow() ? nullptr : w->parentWidget())
            janela = qobject_cast<QorJanelaTela *>(w);
        if (!janela)
            return false;
        e->accept();
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
            janela->close();
        return true;
    }
};

// The field of a screen that had the keys last, given them back when its window comes back
// from minimised or maximised (by its buttons, the quick-access box, the menu): the workspace
// hands the keys to the screen's first field, or to the one after the field left, as the window
// shows again, and a code field taking them that way was left again as the cursor moved on.
class GuardaFoco : public QObject
{
public:
    GuardaFoco(QMdiSubWindow *janela, QWidget *tela) : QObject(janela), m_janela(janela), m_tela(tela)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            // while the window changes its state the workspace moves the keys, not the operator
            // (a click is the operator's)
            if (m_mudando && QGuiApplication::mouseButtons() == Qt::NoButton)
                return;
            if (agora && m_tela && m_tela->isAncestorOf(agora) && !m_janela->isMinimized())
                m_campo = agora;
        });
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_janela || e->type() != QEvent::WindowStateChange)
            return false;
        const Qt::WindowStates tamanho = Qt::WindowMinimized | Qt::WindowMaximized;
        const Qt::WindowStates antes = static_cast<QWindowStateChangeEvent *>(e)->oldState();
        if ((antes & tamanho) == (m_janela->windowState() & tamanho))
            return false;
        if (!m_mudando) {
            m_mudando = true;
            // once the workspace has shown the window and activated it
            QTimer::singleShot(0, this, [this] { devolve(); });
        }
        return false;
    }

private:
    void devolve()
    {
        m_mudando = false;
        QWidget *campo = m_campo;
        QWidget *agora = QApplication::focusWidget();
        if (!campo || !m_tela || m_janela->isMinimized() || QApplication::activeModalWidget() || agora == campo
            || !campo->isVisible() || !campo->isEnabled() || !m_tela->isAncestorOf(campo))
            return;
        // only the keys the workspace put on this screen (or on its window) come back to the field
        if (agora && agora != m_janela && !m_tela->isAncestorOf(agora))
            return;
        if (auto *area = m_janela->mdiArea(); area && area->activeSubWindow() != m_janela)
            return;
        campo->setFocus(Qt::OtherFocusReason);
    }

    QMdiSubWindow *m_janela;
    QPointer<QWidget> m_tela;
    QPointer<QWidget> m_campo;
    bool m_mudando = false;
};

} // namespace

QorJanelaTela::QorJanelaTela(QWidget *form, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_tela(form)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(new RolagemTela(form));
    static QPointer<FechaPorTecla> fecha;
    if (!fecha && qApp) {
        fecha = new FechaPorTecla(qApp);
        qApp->installEventFilter(fecha);
    }
    form->installEventFilter(this);
    new GuardaFoco(this, form);
}

void QorJanelaTela::marcaFechando(bool fechando)
{
    m_fechando = fechando;
    setProperty(kQorClosing, fechando);
}

bool QorJanelaTela::saindo() const
{
    // a closed window leaves the workspace's list at once; it is deleted once the event loop
    // comes round, and keys typed in one batch meanwhile may already ask for its screen again
    if (QMdiArea *area = mdiArea(); area && !area->subWindowList().contains(const_cast<QorJanelaTela *>(this)))
        return true;
    return m_fechando && (!m_tela || m_tela->isHidden());
}

void QorJanelaTela::closeEvent(QCloseEvent *e)
{
    const bool antes = m_fechando;
    marcaFechando(true);
    QMdiSubWindow::closeEvent(e);
    if (!e->isAccepted())
        marcaFechando(antes);
}

void QorJanelaTela::showEvent(QShowEvent *e)
{
    QMdiSubWindow::showEvent(e);
    if (QWidget *area = parentWidget(); area && area != m_area) {
        if (m_area)
            m_area->removeEventFilter(this);
        m_area = area;
        area->installEventFilter(this);
    }
    if (!m_tamanho.isValid())
        m_tamanho = size();
    cabeNaArea();
}

void QorJanelaTela::resizeEvent(QResizeEvent *e)
{
    QMdiSubWindow::resizeEvent(e);
    // a size of the opening or of the operator's own (not the workspace's doing, nor a
    // maximised window's) is the one given back when the workspace grows again
    if (!m_ajustando && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        m_tamanho = size();
}

void QorJanelaTela::cabeNaArea()
{
    if (!m_area || !isVisible() || !m_tamanho.isValid() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    const QSize area = m_area->size();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    m_ajustando = true;
    const QSize tam = m_tamanho.boundedTo(area).expandedTo(minimumSizeHint());
    if (tam != size())
        resize(tam);
    // moved no further than keeps it whole in the workspace, its title bar never above it
    QPoint pos = geometry().topLeft();
    pos.setX(std::max(0, std::min(pos.x(), area.width() - width())));
    pos.setY(std::max(0, std::min(pos.y(), area.height() - height())));
    if (pos != geometry().topLeft())
        move(pos);
    m_ajustando = false;
}

bool QorJanelaTela::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_area && e->type() == QEvent::Resize) {
        cabeNaArea();
        return QMdiSubWindow::eventFilter(watched, e);
    }
    if (watched == m_tela) {
        if (e->type() == QEvent::Close && !m_fechando) {
            // the screen closes itself (Esc, its own button): its window goes with it once
            // the screen has accepted; a screen that refuses stays as it was
            marcaFechando(true);
            QPointer<QWidget> form(m_tela);
            QTimer::singleShot(0, this, [this, form] {
                if (!form || !form->isVisible())
                    close();
                else
                    marcaFechando(false);
            });
        } else if (e->type() == QEvent::DeferredDelete && !m_fechando) {
            // deleted without a close: the window goes too
            marcaFechando(true);
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
    return QMdiSubWindow::eventFilter(watched, e);
}

QWidget *fJanelaDaTela(QWidget *form)
{
    for (QWidget *w = form ? form->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
        if (w->isWindow())
            break;
    }
    return form;
}

QWidget *fTelaDaJanela(QMdiSubWindow *janela)
{
    if (!janela)
        return nullptr;
    if (auto *j = qobject_cast<QorJanelaTela *>(janela))
        return j->tela();
    return janela->widget();
}

bool fTelaSaindo(QWidget *form)
{
    auto *janela = qobject_cast<QorJanelaTela *>(fJanelaDaTela(form));
    return janela && janela->saindo();
}

void pFechaTela(QWidget *form)
{
    if (!form)
        return;
    QWidget *janela = fJanelaDaTela(form);
    janela->close();
}
