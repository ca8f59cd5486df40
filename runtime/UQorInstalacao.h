#pragma once
// Where the program finds what it reads besides its settings and its data: the report
// templates ("reports") and the database scripts ("schema"). An installed program finds
// them in share/qorvane beside the folder of its executable (/usr/bin/qorvane reads
// /usr/share/qorvane/reports); a program run from its build folder reads them from the
// source tree it was built from.

#include <QString>

// The version the main window's title and `qorvane --version` show.
inline constexpr const char *kVersaoPrograma = "130610-A";

// The folder of one kind of installed files ("reports", "schema"): the installed one when
// it exists, else the one of the source tree.
QString fPastaInstalada(const QString &tipo);
