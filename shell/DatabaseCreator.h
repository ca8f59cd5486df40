#pragma once
// Creates a new database from the scripts of schema/ (applied in file-name order).

#include <QString>

struct DatabaseCreateOptions
{
    QString path;          // database file (embedded) or host:path
    QString adminPassword; // first user's password
    bool replace = false;  // remove an existing file first
};

// Folder holding the schema scripts: "schema" beside the program, else the source tree's.
QString schemaDir();
// Returns an empty text on success, otherwise the reason.
QString createDatabase(const DatabaseCreateOptions &options);
