#pragma once
// The embedded engine runs from a Firebird root of our own so that several
// processes (program windows, gbak) can share one database file safely:
// SuperClassic mode, no fallback to a local server, and one lock folder for all.

#include <QProcessEnvironment>
#include <QString>

namespace fb {

// Folder of the system's Firebird files (plugins, intl, firebird.msg).
QString systemFirebirdDir();

// Creates (or refreshes) a Firebird root in `rootDir` and points FIREBIRD and
// FIREBIRD_LOCK of this process at it and at `lockDir`. Must run before the
// first database call. Returns false with `error` set when the root cannot be made.
bool setupEmbeddedEnvironment(const QString &rootDir, const QString &lockDir, QString *error = nullptr);

// Whether a database path names a server ("host:path", "host/port:path") rather than
// a file the embedded engine opens.
bool isServerPath(const QString &databasePath);

// The lock folder every process that opens a database file must share, whoever runs
// it: the folder "firebird-lock" beside the file.
QString lockDirFor(const QString &databaseFile);

// An explicit FIREBIRD_LOCK in the environment is honoured only when it names
// `lockDir`: false with `error` set otherwise (the caller stops before any database
// call, since two lock folders on one file lose rows).
bool checkLockEnvironment(const QString &lockDir, QString *error = nullptr);

// The environment the program's own tools (gbak) must run with.
QProcessEnvironment toolEnvironment();

} // namespace fb
