#pragma once
// The main window's log pane as a program-wide service: the main window registers
// its pane (and the button that hides it); until then the writers do nothing.

#include <QString>

class QPlainTextEdit;
class QAbstractButton;
class QWidget;

// Registers the log pane and its "Esconder LOG" button (either may be null to unregister).
void pRegistraLog(QPlainTextEdit *reLog, QAbstractButton *bEscondeLog);

// Appends a line (CR LF inside breaks it into lines); scrolls a page down while visible.
void pAdicionaLog(const QString &texto);

// Shows and enables the log pane and its hide button.
void pMostraLog();

// Hides and disables the pane and its button again.
void pEscondeLog();

// The pane's whole text (empty without a pane).
QString fTextoLog();

// Registers the main window and its network notice label (null to unregister).
void pRegistraAvisoRede(QWidget *janela, QWidget *aviso);

// Shows or hides the network notice; showing it also paints the main window in the
// warning colour (a light yellow).
void pAvisoRede(bool mostra);
