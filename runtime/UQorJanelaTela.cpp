#include "UQorJanelaTela.h"

#include "QorControlBase.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

// The scroll area between the window and the screen. It asks for the screen's own size
// (a plain scroll area caps its hint at a few dozen lines) and passes a close on to
// the screen, whose close handling decides.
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
}

void QorJanelaTela::marcaFechando(bool fechando)
{
    m_fechando = fechando;
    setProperty(kQorClosing, fechando);
}

void QorJanelaTela::closeEvent(QCloseEvent *e)
{
    const bool antes = m_fechando;
    marcaFechando(true);
    QMdiSubWindow::closeEvent(e);
    if (!e->isAccepted())
        marcaFechando(antes);
}

bool QorJanelaTela::eventFilter(QObject *watched, QEvent *e)
{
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

void pFechaTela(QWidget *form)
{
    if (!form)
        return;
    QWidget *janela = fJanelaDaTela(form);
    janela->close();
}
