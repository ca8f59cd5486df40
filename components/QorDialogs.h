#pragma once
// Every message box of the program goes through one replaceable presenter, so tests (and
// anything else without a user) can read the message and answer it without a modal loop.
// The components' own boxes (a confirmation question, an information notice) and the
// numbered message catalogue of the runtime (UQorMsg.h) both show through it.

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

// A modal result, as the dialogs answer.
enum class QorAnswer { Ok, Yes, No, Closed, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// A button of a message box with buttons of its own (the platform's standard buttons,
// found by their platform name, possibly re-captioned).
struct QorMessageButton
{
    QString name;    // "OK", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help"
    QString caption; // what it shows
    QorAnswer answer = QorAnswer::Ok;
};

struct QorMessageRequest
{
    enum Kind { Plain, Warning, Error, Information, Confirmation };
    Kind kind = Plain;
    QString caption;
    QString text;
    // The window the box belongs to; none for the system's own message box.
    QWidget *parent = nullptr;
    // Empty: the kind's usual buttons (OK, or "&Sim"/"&Não" for a confirmation).
    // Otherwise these, in tab order.
    QList<QorMessageButton> buttons;
    // The button (index in `buttons`) that Enter presses and that has the focus when the box
    // opens; the first when out of range.
    int defaultButton = 0;
    // A coordinate below 0 leaves that one as the box places itself (centred).
    QPoint position{-1, -1};
};

using QorMessagePresenter = std::function<QorAnswer(const QorMessageRequest &)>;

// Installs a presenter and returns the one it replaces; an empty function restores
// the modal QMessageBox presenter.
QorMessagePresenter qorSetMessagePresenter(QorMessagePresenter presenter);
// Shows one request through the current presenter.
QorAnswer qorShowMessage(const QorMessageRequest &request);

namespace qordialogs {

enum class Kind { Confirmation, Information, Warning, Error };

// Modal question with "&Sim" and "&Não"; true only for "Sim".
bool confirm(QWidget *parent, const QString &text);
// The same question where going on loses data: "&Não" is the default, so Enter (as Esc)
// answers "Não" and only "Sim" chosen on purpose goes on.
bool confirmDefaultNo(QWidget *parent, const QString &text);
// Modal question with "&Sim", "&Não" and "Cancela": Yes, No, or Cancel (also for Esc and
// for the box closed by its title bar). `titulo` names what it asks about in the title bar
// (empty: "Confirmação").
QorAnswer confirmOrCancel(QWidget *parent, const QString &text, const QString &titulo = QString());
// Modal notice with an OK button.
void inform(QWidget *parent, const QString &text);
void warn(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);

// Sets a presenter for the lifetime of the object and puts the previous one back afterwards.
// The short form answers from the kind, window and text only (true for "Sim"/OK).
class ScopedPresenter
{
public:
    explicit ScopedPresenter(QorMessagePresenter p);
    explicit ScopedPresenter(std::function<bool(Kind kind, QWidget *parent, const QString &text)> p);
    ~ScopedPresenter();
    ScopedPresenter(const ScopedPresenter &) = delete;
    ScopedPresenter &operator=(const ScopedPresenter &) = delete;

private:
    QorMessagePresenter m_previous;
};

} // namespace qordialogs
