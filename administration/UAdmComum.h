#pragma once
// Small pieces the administration screens share.

#include "UQorDireitos.h"
#include "UQorJanelaTela.h"

#include <QString>

class QLineEdit;
class QWidget;

// The password edits of the password screens: hidden echo, the case kept as typed.
QLineEdit *fCriaEditSenha(QWidget *parent, const QString &nome);

// Checks of a password change, in order, each with its message and focus (258 to 262,
// and a new password holding a quote, which the login would refuse). Trims the three
// edits first and writes the trimmed texts back. `guardada` is the stored hash.
// True when the change may be written.
bool fConfereTrocaSenha(QWidget *form, QLineEdit *atual, QLineEdit *nova, QLineEdit *confirmacao,
                        const QString &guardada);

// Writes the hash of a new password into one column through the executor with the
// rights check of the screen; 263 on failure, 264 on success. True when written.
bool fGravaTrocaSenha(QWidget *form, const QString &tabela, const QString &coluna, const QString &senha,
                      const QString &filtro);


// A box with a text of the screen's own: tipo 1 warning, 2 error, 3 information.
void pMensagemTexto(QWidget *form, int tipo, const QString &texto);
