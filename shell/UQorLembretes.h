#pragma once
// The login reminders: after the branch choice the main window warns about vehicle
// insurance that is due, turns the due dates of driver licences, preventive maintenance,
// employee courses and client contracts into agenda entries for the users concerned, and
// asks for the agenda and the optional start screens.

#include <QString>

class QDateTime;
class QWidget;

void pLembretes(QWidget *principal);

// The insurance notice for the vehicles due at `agora`; empty when none is due.
QString fAvisoVeiculos(const QDateTime &agora);

// Registers pLembretes with the main window.
void pRegistraTfLembretes();
