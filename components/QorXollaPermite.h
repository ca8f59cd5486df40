#pragma once
// A program-wide say over the form controllers' save and delete commands: asked first,
// before the controller's own state check and its question; false stops the command
// (whoever answers has told the user why). The runtime answers false while the database
// server cannot be reached, so that no save starts that could not reach it, and none
// asked goes untold (a screen whose record could not be read is in no state to save).

#include <functional>

class QWidget;

using QorXollaPermite = std::function<bool(QWidget *form)>;
void qorRegistraPermiteGravar(QorXollaPermite permite);
// The same say for a save a screen starts by a button of its own: true when nothing
// registered stops it.
bool qorPermiteGravar(QWidget *form);
