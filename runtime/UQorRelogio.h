#pragma once
// The program's clock. Screens that act on the time of day (the timed weighing) read
// "now" here, so a test can put the clock where it needs it instead of waiting for it.

#include <QDateTime>

#include <functional>

// The current local date and time (of the clock set with pDefineRelogio, when one is).
QDateTime fAgora();

// Replaces the clock; an empty function puts the system clock back.
void pDefineRelogio(std::function<QDateTime()> relogio);
