#include "QorControlBase.h"

#include <QDate>
#include <QComboBox>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "Cp1252.h"
#include "QorDialogs.h"
#include "QorTeclado.h"
#include "QorXollaChave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <QLineEdit>
#include <QWidget>

QColor clInfoBk()
{
    return QColor(0xFF, 0xFF, 0xE1);
}

QColor clBtnFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor clWindow()
{
    return QApplication::palette().color(QPalette::Base);
}

QString QorStorableText(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (cp1252::storable(c))
            r += c;
    return r;
}

void QorRefuseText(QWidget *control, const QString &text)
{
    QApplication::beep();
    const QString why = cp1252::unstorableMessage(text);
    if (control && !why.isEmpty())
        QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), why, control);
}

void QorRefuseKey(QWidget *control, const QString &hint)
{
    QApplication::beep();
    if (control && !hint.isEmpty())
        QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), hint, control);
}

void QorCleanEditedText(QLineEdit *edit, const QString &text)
{
    const QString clean = QorStorableText(text);
    if (clean == text)
        return;
    const int pos = edit->cursorPosition();
    const int before = int(text.left(pos).size() - QorStorableText(text.left(pos)).size());
    edit->setText(clean);
    edit->setCursorPosition(pos - before);
    QorRefuseText(edit, text);
}

QString QorApplyCharCase(const QString &text, TEditCharCase charCase)
{
    if (charCase == ecNormal)
        return text;
    QString r = text;
    for (QChar &c : r) {
        const QChar o = charCase == ecUpperCase ? c.toUpper() : c.toLower();
        if (cp1252::codeOf(o) >= 0 || cp1252::codeOf(c) < 0)
            c = o;
    }
    return r;
}

QString QorInvalidDateText(const QString &shown)
{
    const QDate d = QDate::fromString(shown.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid() && d.year() < 1900)
        return QStringLiteral("'%1' não é uma data aceita: as datas vão de 01/01/1900 em diante").arg(shown);
    return QStringLiteral("'%1' não é uma data válida").arg(shown);
}

bool QorReturnToField(QWidget *field)
{
    if (!field || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus || !QorTeclado::MostraControle(field))
        return false;
    field->setFocus(Qt::OtherFocusReason);
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    if (edit && !edit->isReadOnly())
        edit->selectAll();
    return true;
}

bool QorIsEnterKey(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool QorIsTabKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Tab
        && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int QorCtrlTabStep(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (m == Qt::ControlModifier && e->key() == Qt::Key_Tab)
        return 1;
    if (m == (Qt::ControlModifier | Qt::ShiftModifier) && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab))
        return -1;
    return 0;
}

namespace {

// The form's default push button (shown and enabled), which Enter presses from any control
// of the form that does not take Enter itself; none on forms without one. Buttons become
// default only where a form names them: the Qor buttons never do by taking the focus.
QPushButton *QorDefaultButton(QWidget *control)
{
    // the form: the window, the screen inside a child window of the workspace, or a box
    // standing inside a form (a grid's search)
    QWidget *form = control;
    while (form->parentWidget() && !form->isWindow() && form->windowType() != Qt::SubWindow
           && !qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form = form->parentWidget();
    const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == control->window())
            return b;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------

bool QorControlLink::qorKeyDown(QKeyEvent *e)
{
    int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    QPointer<QWidget> guard(m_self);
    if (OnKeyDown) {
        OnKeyDown(m_self, key, mods);
        if (!guard)
            return true;
        if (key == 0) {
            e->accept();
            return true;
        }
    }
    if (qorOwnFunctionKey(key, mods))
        return !guard;
    // the key is not consumed: the control's own handling still sees it
    if (qorRunCommand(QorKeyCommand(key, mods, QGuiApplication::mouseButtons())))
        return true;
    if (!QorIsEnterKey(e))
        return false;
    // Enter on a focused button clicks it, in dialogs and on screens alike
    if (auto *botao = qobject_cast<QPushButton *>(m_self)) {
        e->accept();
        if (!e->isAutoRepeat())
            botao->click();
        return true;
    }
    // elsewhere it presses the form's default button before it can move the focus on;
    // the memo keeps Enter for its lines
    if (qobject_cast<QPlainTextEdit *>(m_self))
        return false;
    if (QPushButton *b = QorDefaultButton(m_self)) {
        e->accept();
        b->click();
        return true;
    }
    return false;
}

bool QorControlLink::qorRaisesCommand(const QKeyEvent *e) const
{
    return XollaMain && QorKeyCommand(e) != QorCommand::None;
}

bool QorControlLink::qorShortcutOverride(QKeyEvent *e) const
{
    if (!qorRaisesCommand(e))
        return false;
    e->accept();
    return true;
}

bool QorControlLink::qorRunCommand(QorCommand c)
{
    if (c == QorCommand::None || !XollaMain)
        return false;
    QPointer<QWidget> guard(m_self);
    XollaMain->Executar(c, m_self);
    return !guard;
}

bool QorNextLink::qorNext()
{
    QPointer<QWidget> guard(m_self);
    if (OnNext) {
        OnNext(m_self);
        if (!guard)
            return true;
    }
    qorFocusNext();
    return !guard;
}

// ---------------------------------------------------------------------------

QorFieldLink::QorFieldLink(QWidget *self) : QorNextLink(self), m_roles{QPalette::Base}
{
    m_savedColor = Color();
}

void QorFieldLink::qorSetColourRoles(QList<QPalette::ColorRole> roles)
{
    m_roles = std::move(roles);
    m_savedColor = Color();
}

QColor QorFieldLink::Color() const
{
    return m_self->palette().color(m_roles.first());
}

void QorFieldLink::setColor(const QColor &c)
{
    paint(c);
}

void QorFieldLink::paint(const QColor &c)
{
    QPalette p = m_self->palette();
    for (QPalette::ColorRole r : m_roles)
        p.setColor(r, c);
    m_self->setPalette(p);
}

namespace {
// The field painted in its focus colour: one at a time in the whole program. A field the
// focus left while a message box or another window had it (no exit of its own) is put
// back to its colour when the next field lights up.
QPointer<QWidget> s_lit;
} // namespace

void QorFieldLink::light()
{
    // The program may move the cursor on while a message box holds the window (a refused
    // save puts it on "Salvar" or the next record's first field): the field then gets no
    // exit of its own, and loses its focus colour when the focus shows up elsewhere on its
    // window.
    static const bool vigia = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (!now || !s_lit || now == s_lit || s_lit->isAncestorOf(now) || now->window() != s_lit->window()
                || qobject_cast<QMenuBar *>(now))
                return;
            if (auto *lit = dynamic_cast<QorFieldLink *>(s_lit.data()))
                lit->paint(lit->m_savedColor);
            s_lit = nullptr;
        });
        return true;
    }();
    Q_UNUSED(vigia);
    if (s_lit && s_lit != m_self)
        if (auto *other = dynamic_cast<QorFieldLink *>(s_lit.data()))
            other->paint(other->m_savedColor);
    s_lit = m_self;
    paint(FocusedColor);
}

void QorFieldLink::qorFocusIn(QFocusEvent *)
{
    if (m_entered) {
        light(); // the window came back, the field never lost its focus
        return;
    }
    m_entered = true;
    m_typed = false;
    m_savedColor = Color();
    light();
    if (OnEnter)
        OnEnter(m_self);
}

void QorControlLink::UserChanged()
{
    if (ChangesRecord && XollaMain)
        qorMarcaDigitado(XollaMain, m_self);
}

void QorGiveKeysBack(QWidget *control)
{
    if (!control)
        return;
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *pai = w->parentWidget();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
                sub->mdiArea()->setActiveSubWindow(sub);
            break;
        }
        if (auto *pilha = qobject_cast<QStackedWidget *>(pai)) {
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()); abas && abas->indexOf(w) >= 0)
                abas->setCurrentWidget(w);
            else
                pilha->setCurrentWidget(w);
        }
    }
    if (control->window()->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool QorClosing(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->property(kQorClosing).toBool())
            return true;
    return false;
}

bool QorInScreen(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
    return false;
}

bool QorOtherScreen(const QWidget *from, const QWidget *to)
{
    auto screen = [](const QWidget *w) -> const QWidget * {
        for (; w; w = w->parentWidget())
            if (qobject_cast<const QMdiSubWindow *>(w))
                return w;
        return nullptr;
    };
    const auto *own = qobject_cast<const QMdiSubWindow *>(screen(from));
    if (!own)
        return false;
    // the workspace activating another screen takes the focus from this one first
    if (!to)
        return own->mdiArea() && own->mdiArea()->activeSubWindow() != own;
    return to->window() == from->window() && screen(to) != own;
}

void QorFieldLink::qorFocusOut(QFocusEvent *e)
{
    // another window, a popup or the main menu (Alt+letter) taking the focus does not
    // leave the field: it gets the focus back when they close
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason
        || e->reason() == Qt::MenuBarFocusReason)
        return;
    if (!m_entered)
        return;
    // another screen of the workspace taking the focus (opened or chosen) does not leave the
    // field either: its exit check runs when the field is left on its own screen
    if (QorOtherScreen(m_self, QApplication::focusWidget()))
        return;
    const auto sai = [this] {
        if (QorClosing(m_self)) {
            // the screen is being closed: the field is put away, not left
            paint(m_savedColor);
            m_entered = false;
            m_leftByKey = false;
            return;
        }
        qorRunExit(true);
    };
    // the workspace takes the focus away from a screen before it activates another one: the
    // field is left only if the focus then stays on this screen
    if (!QApplication::focusWidget() && QorInScreen(m_self) && !QorClosing(m_self)) {
        QPointer<QWidget> self(m_self);
        QTimer::singleShot(0, m_self, [this, self, sai] {
            if (!self || !m_entered)
                return;
            QWidget *now = QApplication::focusWidget();
            if (now == m_self || QorOtherScreen(m_self, now))
                return;
            sai();
        });
        return;
    }
    sai();
}

bool QorFieldLink::ExitPending() const
{
    return m_typed || m_exitRefused;
}

bool QorFieldLink::ExitAsByKey()
{
    QPointer<QWidget> guard(m_self);
    m_leftByKey = true;
    const bool ok = qorRunExit(false);
    if (!guard)
        return false;
    // the field keeps the focus (or was given it back by its refusal): still entered, its
    // next focus change leaves it again
    if (m_self->hasFocus()) {
        m_entered = true;
        light();
    }
    return ok;
}

bool QorFieldLink::DoExit()
{
    const bool focused = m_self->hasFocus();
    const bool ok = qorRunExit(false);
    if (ok && focused)
        m_entered = true; // still in the field: the next focus change leaves it again
    if (ok && focused)
        light();
    return ok;
}

void QorFieldLink::qorRefuse(const QString &text, bool error, bool defer)
{
    QPointer<QWidget> self(m_self);
    auto show = [self, text, error] {
        if (!self)
            return;
        if (error)
            qordialogs::error(self, text);
        else
            qordialogs::inform(self, text);
        if (!self)
            return;
        if (error)
            QorReturnToField(self);
        else if (self->isEnabled() && QorTeclado::MostraControle(self))
            self->setFocus(Qt::OtherFocusReason);
    };
    // inside a focus change the dialog and the focus move back wait until it is over
    if (defer)
        QTimer::singleShot(0, m_self, show);
    else
        show();
}

bool QorFieldLink::qorRunExit(bool deferRefusal)
{
    paint(m_savedColor);
    if (s_lit == m_self)
        s_lit = nullptr;
    m_entered = false;
    if (qorHasRequiredCheck() && Required && m_leftByKey && qorIsBlank()) {
        m_leftByKey = false;
        m_exitRefused = true;
        qorRefuse(RequiredMsg, false, deferRefusal);
        return false;
    }
    const QString platform = qorPlatformRefusal();
    if (!platform.isEmpty()) {
        m_leftByKey = false;
        m_exitRefused = true;
        qorRefuse(platform, true, deferRefusal);
        return false;
    }
    qorBeforeExit();
    // what was typed is seen by this exit (a refusal of the screen's marks it again)
    m_typed = false;
    m_exitRefused = false;
    QPointer<QWidget> guard(m_self);
    bool ok = true;
    // a screen's key: the controller decides whether the code is read (the exit runs)
    if (XollaMain && qorChave(XollaMain) == m_self)
        ok = qorSaiDaChave(XollaMain, m_self, [this] {
            if (OnExit)
                OnExit(m_self);
        });
    else if (OnExit)
        OnExit(m_self);
    if (!guard)
        return ok;
    m_leftByKey = false;
    // the key kept its record's code with the cursor in it: it is left again from there
    if (!ok && m_self->hasFocus()) {
        m_entered = true;
        light();
    }
    return ok;
}

bool QorFieldLink::qorKeyDownOrMoveOn(QKeyEvent *e)
{
    if (qorKeyDown(e))
        return true;
    if (QorIsEnterKey(e) || QorIsTabKey(e)) {
        e->accept();
        qorMoveOnByKey();
        return true;
    }
    return false;
}

bool QorFieldLink::qorMoveOnByKey(bool setMark)
{
    if (setMark)
        m_leftByKey = true;
    QPointer<QWidget> guard(m_self);
    if (OnNext) {
        OnNext(m_self);
        if (!guard)
            return true;
    }
    // a refused exit keeps the focus where it is
    if (qorHasRequiredCheck() && Required && m_leftByKey && qorIsBlank()) {
        m_leftByKey = false;
        m_exitRefused = true;
        qorRefuse(RequiredMsg, false, false);
        return !guard;
    }
    const QString platform = qorPlatformRefusal();
    if (!platform.isEmpty()) {
        m_leftByKey = false;
        m_exitRefused = true;
        qorRefuse(platform, true, false);
        return !guard;
    }
    qorFocusNext();
    return !guard;
}
