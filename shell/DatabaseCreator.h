#pragma once
// Creates a new database from the scripts of schema/ (applied in file-name order),
// then writes the rows that carry password hashes: the first administrator, the
// system configuration row and the default password of new employees.

#include <functional>

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}

struct DatabaseCreateOptions
{
    QString path;          // database file (embedded) or host:path
    QString adminPassword; // first user's password; must not be empty
    bool replace = false;  // remove an existing file first
    // Owner of the new database. The embedded engine does not check the password; when left
    // empty a random one is used, so no fixed secret is ever sent.
    QString dbUser = QStringLiteral("SYSDBA");
    QString dbPassword;
};

// Code of the first administrator user of a new database.
inline constexpr const char *kFirstAdminUser = "adm";

// Folder holding the schema scripts: "schema" beside the program, else the installed ones
// (share/qorvane/schema), else the source tree's.
QString schemaDir();
// Returns an empty text on success, otherwise the reason.
QString createDatabase(const DatabaseCreateOptions &options);
// Creates the indexes the schema scripts define that the database lacks (a database made
// before they were added), each in a transaction of its own; nothing else of the schema
// is touched. Answers a line per index created or refused, for the log pane.
// The tables added since (fCriaTabelasFaltantes) and the word tables of the look-ups
// (fCriaBuscaPalavras, which tells its progress to `progresso`) come first.
QStringList fCriaIndicesFaltantes(fb::Attachment &db, const std::function<void(const QString &)> &progresso = {});
// What the start does to a database once connected: on a database that says it holds the
// schema of this program's scripts (SYSESQUEMA), one request to the server, and the sweep
// of the save marks a week old when it finds any; on any other, fCriaIndicesFaltantes and
// fAjustaCachePaginas, and once no index or table was refused, the database marked as
// holding this schema. Lines as fCriaIndicesFaltantes's.
QStringList fAtualizaBanco(fb::Attachment &db, const std::function<void(const QString &)> &progresso = {});
// The fingerprint of this program's schema scripts (their names and texts), as SYSESQUEMA
// keeps it.
QString fVersaoEsquema();
// Creates the tables added to the schema since databases were first made that the
// database lacks (SYSGRAVACAO, the marks of saves; SYSESQUEMA, the schema last found
// whole), and removes the marks a week old.
// A line per table created or refused.
QStringList fCriaTabelasFaltantes(fb::Attachment &db);
// A database made before the word tables of the look-ups' word search gets them, their
// procedures and triggers, and has them filled from the rows it holds (at a million
// partners and products some minutes, once), `bloco` rows at a time: after each block
// `progresso` gets a line with the rows done of all ("Preparando a busca por palavras dos
// parceiros: 20.000 de 1.000.000..."), then the vocabulary's and the index's step. A line
// per table filled or refusal.
QStringList fCriaBuscaPalavras(fb::Attachment &db, const std::function<void(const QString &)> &progresso = {},
                               int bloco = 20000);
// A step of the start that may take long on a large table (an index made over a million rows,
// a statement over all of them) run in a thread of its own, while `mostra` tells `texto` and
// then, every second, `texto` with the seconds gone by ("... 12 s"): the start is seen going on.
// What the step throws is thrown here. Without `mostra`, the step runs here.
void pPassoComTempo(const std::function<void(const QString &)> &mostra, const QString &texto,
                    const std::function<void()> &passo);
// A database whose header leaves its cache to the engine's default (made before the program
// wrote one) gets the program's (fb::kPageBuffers pages) for the connections made from then
// on; a count an administrator wrote stays. Answers the log pane's line, empty when nothing
// was written; throws fb::Error when the header could not be read or written (a login that
// is neither the database's owner nor an administrator).
QString fAjustaCachePaginas(fb::Attachment &db);
// A random password for the first user when none was given (shown once by the caller).
QString generateAdminPassword();
