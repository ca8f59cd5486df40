#pragma once
// The screen launcher: every screen except the look-ups is opened by its object name
// (the form's class name upper-cased without its leading "TF"). Screens register a
// factory under that name; the launcher checks the user's right to enter, records the
// screen's restriction, reuses an open screen, creates it as a child window of the
// main window, runs its set-up routine, then centres, titles and shows it.

#include <QString>
#include <QStringList>
#include <functional>

class QMdiArea;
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
    bool passaParametro = false;  // the parameter text reaches pPreparaTela
    bool verificaDireito = true;  // false for the about box and the quick help
    bool novaCadaVez = false;     // a new form each time (the about box)
    bool prepara = true;          // false: shown as it is, neither titled nor centred
};

// Registers (or replaces) the screen of an object name (case-insensitive).
void pRegistraTela(const QString &objeto, const QorTela &tela);
bool fTelaRegistrada(const QString &objeto);
QStringList fTelasRegistradas();

// The main window's child-window area; screens open as its child windows.
void pRegistraAreaTelas(QMdiArea *area);
QMdiArea *fAreaTelas();

// Opens a screen: 0 when the launcher went on (also for an object name without a
// screen, which opens nothing), -1 without the right to enter, 1 when the rights query
// failed. `form` is the caller (a form or a menu entry); it never owns the new screen.
int fChamaTela(QObject *form, const QString &cdTela, const QString &objeto, int ignorado, const QString &deParam);
int fAbreTela(QObject *form, const QString &cdTela, const QString &objeto, const QString &deParam = QString());

// Centres, titles and shows a launched form.
void pPreparaTela(QWidget *form, bool jaAberta, const QString &deParam, bool modal, bool maximizada);

// True when a child window of the main window is of that class (case-insensitive).
bool fTelaAberta(const QString &classe);

// No screen of origin of an entry can be opened: always false.
bool fAbreTelaOrigem(QWidget *form, const QString &objeto, const QString &a, const QString &b, const QString &c);

// The delete handler put on a screen whose delete is blocked: message 2 as a warning.
// The launcher puts it on the screen's controller "XollaMain" and marks the screen, so
// the executor refuses its deletes too.
void pExclusaoBloqueada(QObject *sender);
