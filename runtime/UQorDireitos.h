#pragma once
// Rights of the logged-in user on a screen other than the calling one, and the support
// user.

#include <QString>

// Whether the logged-in user may save on the screen of an object name ("SYSCONFIG"): a
// tool that writes another screen's table asks this besides the rights of its own screen.
// Unreadable rights grant nothing.
bool fPodeSalvarTela(const QString &objeto);

// The support user ("zdk"): the only one who sees the support group ("QORVANE" or "99"),
// captures and applies system types and sees the system-type controls.
inline constexpr const char *kUsuarioSuporte = "zdk";
// Whether the logged-in user is the support user.
bool fUsuarioSuporte();
