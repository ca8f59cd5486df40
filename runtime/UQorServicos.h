#pragma once
// Small services the screens share that concern the user interface rather than the data:
// a message box with re-captioned buttons, a one-line input dialog, the colour marker of a
// client's status, hiding columns of the three kinds of grid, and the vehicle grid of the
// client registry. The log pane, the network notice (UQorLogPane.h) and the debug mode
// (fModoDepuracao, UQorSQL.h) belong to the main window and are reached from here too.

#include "UQorLogPane.h"
#include "UQorSQL.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
class QWidget;
class TQorGrid;
class TQorLookup;
class TQorCustomDBGrid;

// Kinds of the standard message box.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Its buttons, as a set of flags.
enum TMsgDlgBtn {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
};
using TMsgDlgButtons = int;

// Modal results.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The standard message box with some of its buttons re-captioned: NomesBotoes[i] (the
// button's name, "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
// "YesToAll", "Help"; any case) takes Legendas[i] and goes first in the tab order; a name
// the box does not have is skipped. Esquerda and Topo place it when 0 or more (both below 0
// centre it). The help context and file are kept for the callers; there is no help system.
int fMensagemBotoes(const QString &Mensagem, TMsgDlgType Tipo, TMsgDlgButtons Botoes, int HelpContext,
                    int Esquerda, int Topo, const QString &HelpFile, const QStringList &NomesBotoes,
                    const QStringList &Legendas);

// A confirmation with "Sim", "Não" and "Atenção" (in that order, "Sim" the default), asked
// again until "Sim" or "Não" is chosen; true for "Sim".
bool fPerguntaAteDecidir(const QString &Mensagem);

// A one-line input dialog: true when confirmed with OK (Texto then holds what was typed).
// CaracterSenha masks the text unless it is "X".
bool fPerguntaTexto(const QString &Titulo, const QString &Pergunta, QString &Texto, QChar CaracterSenha);
// Texto := Padrao, then fPerguntaTexto.
bool fInformaTexto(const QString &Titulo, const QString &Pergunta, const QString &Padrao, QChar CaracterSenha,
                   QString &Texto);
// The average width of the letters A-Z and a-z in a font, and the height of that text.
QSize fLarguraMediaCaractere(const QFont &fonte);

// A colour text as the configuration stores it: a colour name ("clRed", "clBtnFace"; any
// case) or a number ("$000080FF", "255"; blue, green, red from the high byte down).
// False (cor untouched) when the text is neither.
bool fTextoParaCor(const QString &texto, QColor &cor);

// Hides controle, then by the client's status ("C" attention, "E" collection, "S" no
// restrictions, "I" inactive, "B" blocked) colours it in the configured colour and shows
// it; a colour text that does not read gives that status's default colour.
void pCorSituacaoCliente(QWidget *controle, const QString &situacao);
// The same colours for a list that paints many rows, read once: the five texts of SYSCONFIG
// (attention, collection, no restrictions, inactive, blocked; a colour unset, or no row,
// its default) as expressions of one value each, for a read that takes them with others...
QStringList fExpressoesCoresSituacao();
// ...and read alone, in one statement;
QStringList fTextosCoresSituacao(QWidget *form);
// the colour of a status from those texts (invalid for a status without one; a text that
// does not read, that status's default colour).
QColor fCorSituacao(const QStringList &textos, const QString &situacao);

// Columns numbered from 1: each hidden and read-only.
void pOcultaColunasGrid(TQorGrid *grid, const QList<int> &colunas);
// The first list shown and editable, the second shown and read-only (numbers from 1).
void pColunasVisiveisGrid(TQorGrid *grid, const QList<int> &editaveis, const QList<int> &somenteLeitura);
// Positions from 0: each hidden unless it is an exception.
void pOcultaColunasDBGrid(TQorCustomDBGrid *grid, const QList<int> &colunas, const QList<int> &excecoes);
// Column n (from 1) hidden unless n - 1 is an exception (positions from 0).
void pOcultaColunasLookup(TQorLookup *lookup, const QList<int> &colunas, const QList<int> &excecoes);

// The vehicle grid of the client registry (nineteen columns): only the columns the system
// parameter CADCLIFOR_COLUNAS_VEIC names are shown, widened to fill the grid.
void pColunasVeiculo(QWidget *form, TQorGrid *grid);
// Fills the vehicle grid with a client's vehicles.
void pPreencheVeiculos(QWidget *form, TQorGrid *grid, const QString &cliente);

// No screen of origin of an entry can be opened here: always false (callers then show
// message 61).
bool fChamaTelaOrigem(QWidget *form, const QString &objeto, const QString &parametro1, const QString &parametro2,
                      const QString &parametro3);
