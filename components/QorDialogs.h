#pragma once
// The platform message boxes the components show (a confirmation question, an information
// notice), with Portuguese titles and buttons. A presenter can take their place so that tests
// and other layers answer them without a modal loop.

#include <QString>
#include <functional>

class QWidget;

namespace qordialogs {

enum class Kind { Confirmation, Information, Warning, Error };

// Returns true for "Sim"/OK. An empty presenter restores the real dialogs.
using Presenter = std::function<bool(Kind kind, QWidget *parent, const QString &text)>;
void setPresenter(Presenter presenter);
const Presenter &presenter();

// Modal question with "&Sim" and "&Não"; true only for "Sim".
bool confirm(QWidget *parent, const QString &text);
// Modal notice with an OK button.
void inform(QWidget *parent, const QString &text);
void warn(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);

// Sets a presenter for the lifetime of the object and puts the previous one back afterwards.
class ScopedPresenter
{
public:
    explicit ScopedPresenter(Presenter p);
    ~ScopedPresenter();
    ScopedPresenter(const ScopedPresenter &) = delete;
    ScopedPresenter &operator=(const ScopedPresenter &) = delete;

private:
    Presenter m_previous;
};

} // namespace qordialogs
