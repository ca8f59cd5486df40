#pragma once
// A program-wide say over the form controllers' save and delete commands: asked after
// the controller's own state check and before its question; false stops the command
// (whoever answers has told the user why). The runtime answers false while the database
// server cannot be reached, so that no save starts that could not reach it.

#include <functional>

class QWidget;

using QorXollaPermite = std::function<bool(QWidget *form)>;
void qorRegistraPermiteGravar(QorXollaPermite permite);
