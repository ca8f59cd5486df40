#pragma once
// What every Qor control shares: the link to the form controller with the function-key
// map, the Enter/Tab move with OnNext, and for the edits the focus colour, the exit
// handling and the required-field check.

#include "QorChars.h"
#include "QorXolla.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <type_traits>

// Set (a dynamic property, true) on a window or a screen's child window while it closes:
// the fields inside it are then being put away, not left, and run no exit checks.
inline constexpr char kQorClosing[] = "qorFechando";
// True when the widget or one of its ancestors is closing.
bool QorClosing(const QWidget *w);
// Whether `to` is on another screen of the same workspace than `from` (each screen a
// sub-window of the main window).
bool QorOtherScreen(const QWidget *from, const QWidget *to);
// Whether the widget is on a screen of the workspace.
bool QorInScreen(const QWidget *w);

class QWidget;
class QLineEdit;


// A key-down handler may set the key to 0 to keep it from the controller and the control.
using TQorKeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

// The system colours the screens use for their fields.
QColor clInfoBk();  // focused field
QColor clBtnFace(); // read-only field
QColor clWindow();  // editable field

// Case of typed text as the platform's upper/lower-case edit styles give it; characters
// whose other case falls outside the code page stay as typed.
QString QorApplyCharCase(const QString &text, TEditCharCase charCase);

// The database holds single-byte text: characters outside its code page (and NUL) are
// refused as they are typed or pasted into a Qor control, with a beep and a hint naming
// the character, instead of reaching the database as "?".
QString QorStorableText(const QString &text);
// Beep and the hint beside the control, for text that was refused.
void QorRefuseText(QWidget *control, const QString &text);
// Beep and a hint beside the control saying why a character typed there went nowhere (what
// the place takes); an empty hint only beeps.
void QorRefuseKey(QWidget *control, const QString &hint);
// Drops the refused characters of what the user just changed in a line edit, keeping
// the cursor where it was.
void QorCleanEditedText(QLineEdit *edit, const QString &text);

// The focus back in a field whose text was refused (after the message that said so): its
// text selected, so that what is typed replaces it from its start. Left at the caret, a
// whole masked text (a CPF, a date) dropped every digit typed after it, and a code or a
// number had the new one added to the old. The field's page is turned to and scrolled to
// first (a field on another page); a disabled field, or one that stays out of sight, is left
// alone (false).
bool QorReturnToField(QWidget *field);

// The keys given back to a control of a screen that was to close and stays: the screen's
// child window brought forward, the pages the control lies on turned to, the focus on it.
void QorGiveKeysBack(QWidget *control);

// The message of a date field, or a grid's date cell, that refuses the text it shows.
QString QorInvalidDateText(const QString &shown);

// Key events the controls treat as the "move on" characters.
bool QorIsEnterKey(const QKeyEvent *e);
bool QorIsTabKey(const QKeyEvent *e);
// Ctrl+Tab (1) and Ctrl+Shift+Tab (-1): the way out of a control that keeps Tab for itself
// (a memo's text, a grid's cells); 0 for any other key.
int QorCtrlTabStep(const QKeyEvent *e);

class QorControlLink
{
public:
    virtual ~QorControlLink() = default;

    // The form's controller; no commands are raised while it is not set.
    QPointer<TQorXolla> XollaMain;
    TQorKeyEvent OnKeyDown;
    // A number of the screen's own; screens whose checks are chosen by it read it.
    int Tag = 0;
    // Typing or choosing in the control changes the screen's record (the controller's
    // Digitado); false for a filter, or a control whose change the screen carries out at once.
    bool ChangesRecord = true;
    // The user changed the control's value: typed, chose, or a look-up brought a code.
    void UserChanged();

protected:
    explicit QorControlLink(QWidget *self) : m_self(self) {}
    // OnKeyDown, then the function-key map. Returns true when the key must go no further
    // (a handler cleared it, or the control was destroyed by the command).
    bool qorKeyDown(QKeyEvent *e);
    // Claims the mapped function keys before window shortcuts can take them.
    bool qorShortcutOverride(QKeyEvent *e) const;
    // Whether the key raises a command of the controller here (the control answers it itself).
    bool qorRaisesCommand(const QKeyEvent *e) const;
    // Runs the command of a key; true when the control is gone afterwards.
    bool qorRunCommand(QorCommand c);
    // A function key the control handles itself instead of the map (the date edit's F4).
    virtual bool qorOwnFunctionKey(int key, Qt::KeyboardModifiers m) { return false; }
    // Moves the focus to the next control (the controls that move on with Enter/Tab).
    virtual void qorFocusNext() {}

    QWidget *m_self;
};

// Controls that move on with Enter/Tab and announce it (check box, radio group).
class QorNextLink : public QorControlLink
{
public:
    TQorOnNext OnNext;

protected:
    using QorControlLink::QorControlLink;
    // OnNext, then the focus to the next control; true when the control is gone.
    bool qorNext();
};

// The edits (and, for the colour, the memo).
class QorFieldLink : public QorNextLink
{
public:
    QColor FocusedColor = clInfoBk();
    bool Required = false;
    QString RequiredMsg = QStringLiteral("Campo requerido");
    TQorNotifyEvent OnEnter;
    TQorNotifyEvent OnExit;

    // The control's background colour (what the focus colour replaces while it has the focus).
    QColor Color() const;
    void setColor(const QColor &c);

    // Runs the exit handling as if the user had left the field; false when it was refused.
    bool DoExit();
    // Whether the field holds what its exit has not seen yet: something typed or changed in
    // it since it was entered or last left, or an exit of it that was refused.
    bool ExitPending() const;
    // What leaving the field with Tab runs (the required-field and platform checks, then the
    // exit), for a command that acts on what was typed (the save) while the field still has
    // the focus; the focus stays where it is. False when the field refused to be left.
    bool ExitAsByKey();
    // Marks the last exit as refused by the screen: the next ExitAsByKey runs it again.
    void SetExitRefused() { m_exitRefused = true; }
    // Set from the control's own Enter/Tab until the end of the next exit.
    bool LeftByKey() const { return m_leftByKey; }

protected:
    explicit QorFieldLink(QWidget *self);
    // The palette roles the colour paints (the edit's base unless told otherwise).
    void qorSetColourRoles(QList<QPalette::ColorRole> roles);

    virtual bool qorIsBlank() const = 0;
    virtual bool qorHasRequiredCheck() const { return true; }
    // Step before the exit event (the combo edit pads its code here).
    virtual void qorBeforeExit() {}
    // A reason of the platform's own to refuse the exit (an invalid date); empty when none.
    virtual QString qorPlatformRefusal() const { return QString(); }

    void qorFocusIn(QFocusEvent *e);
    void qorFocusOut(QFocusEvent *e);
    // Enter/Tab: mark, OnNext, then the move unless a required blank field refuses it.
    // Returns true when the control is gone.
    bool qorMoveOnByKey(bool setMark = true);
    // The start of an edit's key handling: the key map, then Enter or Tab moving on.
    // True when the key was taken (the caller stops there).
    bool qorKeyDownOrMoveOn(QKeyEvent *e);
    bool qorRunExit(bool deferRefusal);
    // Something was typed or chosen in the field by the user.
    void qorMarkTyped()
    {
        m_typed = true;
        UserChanged();
    }
    void qorRefuse(const QString &text, bool error, bool defer);

    bool m_leftByKey = false;

private:
    void paint(const QColor &c);
    void light();
    bool m_typed = false;
    bool m_exitRefused = false;
    QList<QPalette::ColorRole> m_roles;
    QColor m_savedColor;
    bool m_entered = false;
};

// The overrides every Qor control would otherwise repeat, written once over its Qt base:
// the mapped function keys claimed before window shortcuts can take them, Tab handed to
// the control's own key handling (where it moves on), the focus colour and exit handling
// of the fields, and the key map in front of the platform's key handling.
template <class Base, class Link>
class QorControl : public Base, public Link
{
protected:
    explicit QorControl(QWidget *parent) : Base(parent), Link(this)
    {
        qorGuardPaste();
        qorWatchTyping();
    }
    // Bases with a caption (check box, buttons).
    QorControl(const QString &text, QWidget *parent) : Base(text, parent), Link(this)
    {
        qorGuardPaste();
        qorWatchTyping();
    }

    // Whether Tab comes to keyPressEvent rather than to the platform's focus chain.
    virtual bool qorOwnsTab() const { return true; }

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::InputMethod)
            return qorEvent(e);
        // what a key does to the text (a mask placing it, the case changed) is the typing's own:
        // the caret stays where the typing leaves it
        devolveCaret();
        QPointer<QObject> vivo(this);
        ++m_naTecla;
        const bool r = qorEvent(e);
        if (vivo)
            --m_naTecla;
        return r;
    }

    bool qorEvent(QEvent *e)
    {
        if (e->type() == QEvent::ShortcutOverride && this->qorShortcutOverride(static_cast<QKeyEvent *>(e)))
            return true;
        if (e->type() == QEvent::KeyPress && qorRefusesTyped(static_cast<QKeyEvent *>(e)->text()))
            return true;
        if (e->type() == QEvent::InputMethod && qorRefusesTyped(static_cast<QInputMethodEvent *>(e)->commitString()))
            return true;
        if (e->type() == QEvent::KeyPress && qorOwnsTab() && QorIsTabKey(static_cast<QKeyEvent *>(e))) {
            this->keyPressEvent(static_cast<QKeyEvent *>(e));
            return true;
        }
        if (e->type() == QEvent::KeyPress && this->qorRaisesCommand(static_cast<QKeyEvent *>(e))) {
            // The control raised the command; after its own handling the key goes no further up.
            // The screen would raise it again when the focus is not back here by then (a
            // question answered under a window manager gives the activation back later).
            QPointer<QObject> guard(this);
            const bool r = Base::event(e);
            if (!guard)
                return r;
            e->accept();
            return true;
        }
        return Base::event(e);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (this->qorKeyDown(e))
            return;
        Base::keyPressEvent(e);
    }

    void focusInEvent(QFocusEvent *e) override
    {
        devolveCaret();
        Base::focusInEvent(e);
        if constexpr (std::is_base_of_v<QorFieldLink, Link>)
            this->qorFocusIn(e);
    }

    void focusOutEvent(QFocusEvent *e) override
    {
        Base::focusOutEvent(e);
        QPointer<QWidget> self(this);
        if constexpr (std::is_base_of_v<QorFieldLink, Link>)
            this->qorFocusOut(e);
        if constexpr (std::is_base_of_v<QLineEdit, Base>) {
            // a field left shows the start of what it holds (a long number its first digits,
            // not its cents), also as its exit wrote it; one whose window, popup or screen only
            // stepped aside keeps its caret
            if (self && !this->hasFocus() && e->reason() != Qt::ActiveWindowFocusReason
                && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason
                && QApplication::focusWidget() && !QorOtherScreen(this, QApplication::focusWidget()))
                mostraInicio();
        }
    }

    void qorFocusNext() override { this->focusNextPrevChild(true); }

    // A typed character the database cannot hold goes no further.
    bool qorRefusesTyped(const QString &text)
    {
        if (text.isEmpty() || QorStorableText(text) == text)
            return false;
        QorRefuseText(this, text);
        return true;
    }

    // Pasted or dropped text reaches a line edit without a key: its refused characters
    // are taken out as soon as the edit reports the change.
    // A line shown from its start while the keyboard is elsewhere; the caret it had goes back
    // when the keys come to it again, so what is typed then lands where it would have (after
    // a text put in by the screen, such as the first character of a search).
    void mostraInicio()
    {
        if constexpr (std::is_base_of_v<QLineEdit, Base>) {
            if (this->cursorPosition() == 0)
                return;
            m_caretGuardado = this->cursorPosition();
            this->setCursorPosition(0);
        }
    }
    void devolveCaret()
    {
        if constexpr (std::is_base_of_v<QLineEdit, Base>) {
            if (m_caretGuardado < 0)
                return;
            // a masked field's typing starts at its first free place, from the start; a caret
            // or a selection set since by the screen stays as it was set
            if (this->inputMask().isEmpty() && this->cursorPosition() == 0 && !this->hasSelectedText())
                this->setCursorPosition(std::min<int>(m_caretGuardado, int(this->text().size())));
            m_caretGuardado = -1;
        }
    }
    int m_caretGuardado = -1;
    int m_naTecla = 0; // keys being handled by the field

    void qorGuardPaste()
    {
        if constexpr (std::is_base_of_v<QLineEdit, Base>)
            QObject::connect(this, &QLineEdit::textEdited, this,
                             [this](const QString &t) { QorCleanEditedText(this, t); });
    }

    // A field notes what the user types or chooses in it: a save pressed in the field runs
    // its exit first when the exit has not seen that yet.
    void qorWatchTyping()
    {
        // a text put in by the screen (a record loaded) is shown from its start: left at its
        // end, a long description or number showed only its last characters
        if constexpr (std::is_base_of_v<QLineEdit, Base>)
            QObject::connect(this, &QLineEdit::textChanged, this, [this] {
                if (!this->hasFocus() && m_naTecla == 0)
                    mostraInicio();
            });
        if constexpr (std::is_base_of_v<QCheckBox, Base>)
            QObject::connect(this, &QAbstractButton::clicked, this, [this] { this->UserChanged(); });
        if constexpr (std::is_base_of_v<QorFieldLink, Link>) {
            if constexpr (std::is_base_of_v<QLineEdit, Base>)
                QObject::connect(this, &QLineEdit::textEdited, this, [this] { this->qorMarkTyped(); });
            else if constexpr (std::is_base_of_v<QComboBox, Base>)
                QObject::connect(this, &QComboBox::activated, this, [this] { this->qorMarkTyped(); });
            else if constexpr (std::is_base_of_v<QPlainTextEdit, Base>)
                QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
                    if (this->hasFocus())
                        this->qorMarkTyped();
                });
        }
    }

    // The platform's handling of a typed key, with its text replaced (cased, or the decimal
    // comma for a point) when it differs.
    void qorBaseKeyPress(QKeyEvent *e, const QString &text)
    {
        if (text == e->text()) {
            Base::keyPressEvent(e);
            return;
        }
        QKeyEvent k(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), text, e->isAutoRepeat(), e->count());
        Base::keyPressEvent(&k);
        e->setAccepted(k.isAccepted());
    }
};
