#pragma once
// The start-up sequence: splash, data module, connection, first log line.

#include <QChar>
#include <QDateTime>
#include <QString>

class TfQorSplhScr;

// The splash while the start-up runs (null afterwards on the connected road).
extern TfQorSplhScr *fQorSplhScr;

inline constexpr const char *kTituloPadrao = "Sistema Gerencial Qorvane";

// Creates the data module and connects; true when the main database is connected
// (also stored in bConectado). On false the user has been told and the program
// should end. TipoBanco 'F' is Firebird.
bool fInicializaSistema(QChar tipoBanco);

// The main window's title: deSysTitulo of SYSCONFIG cut to 255 characters, or the
// default title when it is empty or missing, followed by the version text.
QString fMontaTitulo(const QString &deSysTitulo);
QString fTituloSistema();

// The first log-pane line for a moment ("Início da aplicação: ...").
QString fLinhaInicioLog(const QDateTime &quando);

// Installs Qt's own Brazilian Portuguese texts (edit context menus, the window menu, print
// and preview dialogs) when the system has them; false when none were found.
bool pCarregaTraducoesQt();

// An end requested from outside (SIGTERM through the database client's shutdown
// hook). Safe to call from any thread: the GUI thread quits its event loops.
void pPedeEncerramento();
bool fEncerramentoPedido();
void pLimpaEncerramento(); // for tests

// Prepares the embedded engine before the first database call, for the database file
// `bancoTravas` (empty when no file is opened here): the user's own Firebird root, and
// the lock folder beside that file, the one every process on it shares whoever runs it.
// New files are made without rights for others. False with `erro` set when the root
// cannot be made or FIREBIRD_LOCK names another lock folder.
bool fPreparaAmbienteBanco(const QString &bancoTravas, QString *erro);
