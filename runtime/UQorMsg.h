#pragma once
// The numbered message catalogue and the modal dialogs that show its texts.
// Every message box of the program goes through one replaceable presenter, so tests
// (and anything else without a user) can read the message and answer questions.

#include "QorDialogs.h"

#include <QString>

class QObject;
class QWidget;

// Message 270's last line carries the support telephone: per-computer setting
// (organisation "Qorvane", application "Qorvane", key below), else the maker's telephone
// of the about box; with neither the line is left out.
inline constexpr const char *kQorFoneSuporteKey = "Suporte/Fone";
inline constexpr const char *kQorFoneFabricanteKey = "Sobre/Fone";

// The text of a message number; the empty text for a block head or an unknown number.
QString fMensagem(int numero);

// Tipo: 1 warning "Aviso", 2 error "Erro", 3 information "Informação"; any other shows
// nothing. Afterwards the focus returns to Controle when it can take it (never to the
// form controller). Form is the calling form and does not change the dialog.
void pMensagem(QWidget *form, QObject *controle, int tipo, int numero);
void pMensagemComplemento(QWidget *form, QObject *controle, int tipo, int numero, const QString &complemento);
// A yes/no question ("Confirmação", "&Sim"/"&Não"); true only for Yes.
bool fConfirma(QWidget *form, QObject *controle, int numero);

// The platform's plain message box (application title, one OK button, no icon).
void pMensagemSimples(const QString &texto);

// The presenter that every box goes through (QorMessageRequest, qorSetMessagePresenter,
// qorShowMessage) is the components' one: QorDialogs.h.
