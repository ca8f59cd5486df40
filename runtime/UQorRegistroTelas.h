#pragma once
// The table of screens: every screen except the look-ups is opened by its object name
// (the form's class name upper-cased without its leading "TF"). Each module registers
// its screens here; the screen launcher of the main window reads the table.

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

struct QorTela
{
    // Creates the form; `dono` is the main window (or null without one).
    std::function<QWidget *(QWidget *dono)> cria;
    // Set-up run after creating the screen or finding it open, before it is shown:
    // (form, caller, parameter text).
    std::function<void(QWidget *, QObject *, const QString &)> ajusta;
    // Run after the screen is shown (for example to move it to the top edge).
    std::function<void(QWidget *)> depois;
    bool modal = false;
    bool passaParametro = false;  // the parameter text reaches the launcher's set-up
    bool verificaDireito = true;  // false for the about box and the quick help
    bool novaCadaVez = false;     // a new form each time (the about box)
    bool prepara = true;          // false: shown as it is, neither titled nor centred
};

// A child window of the main window built by its default constructor; the launcher
// keeps one open instance.
template <class Form>
QorTela fTelaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

// Registers (or replaces) the screen of an object name (case-insensitive).
void pRegistraTela(const QString &objeto, const QorTela &tela);
bool fTelaRegistrada(const QString &objeto);
QStringList fTelasRegistradas();
// The registered screen of an object name (case-insensitive); null when there is none.
const QorTela *fTelaDoRegistro(const QString &objeto);
