#pragma once
// Rights of the logged-in user on a screen other than the calling one.

#include <QString>

// Whether the logged-in user may save on the screen of an object name ("SYSCONFIG"): a
// tool that writes another screen's table asks this besides the rights of its own screen.
// Unreadable rights grant nothing.
bool fPodeSalvarTela(const QString &objeto);
