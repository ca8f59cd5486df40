#pragma once
// Screens of the modules open other screens by object name (a report screen from F6, the
// quick help) through the screen launcher, which lives above them: the shell registers it.

#include <QString>
#include <functional>

class QObject;
class QWidget;

// (calling form, screen code, object name, parameter text) -> the launcher's answer.
using QorAbreTela = std::function<int(QObject *, const QString &, const QString &, const QString &)>;
void pRegistraAbreTela(QorAbreTela abre);

// Opens a screen through the registered launcher: 0 when it went on, -1 without the right
// to enter, 1 when the rights query failed; 0 and nothing opens without a launcher.
int fAbreTelaModulo(QObject *form, const QString &objeto, const QString &deParam = QString());

// The form of the main window's active child window (null without one). Screens that
// change their behaviour by the screen they were called from ask it; the shell, which
// owns the main window, registers how to find it.
using QorTelaAtiva = std::function<QWidget *()>;
void pRegistraTelaAtiva(QorTelaAtiva tela);
QWidget *fTelaAtiva();
