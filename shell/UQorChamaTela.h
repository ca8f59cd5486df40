#pragma once
// The screen launcher: opens the screens of the table of screens by object name. It
// checks the user's right to enter, records the screen's restriction, reuses an open
// screen, creates it as a child window of the main window, runs its set-up routine,
// then centres, titles and shows it.

#include "UQorRegistroTelas.h"

#include <QString>

class QMdiArea;
class QObject;
class QWidget;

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
