#pragma once
// The look-up launcher: a screen asks for a look-up screen by name and receives the
// code the user chose. Look-up screens register a factory under their name; a name
// without a screen opens nothing and gives the empty text.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The code chosen in the look-up screen that is open: emptied before a look-up opens,
// written by the screen's OK action.
extern QString sRetornoConsulta;

// What the launcher hands a look-up screen it creates.
struct QorConsultaPedido
{
    QWidget *form = nullptr;  // the calling form
    int colunaRetorno = 1;    // 1-based column whose value is returned
    QString filtro;           // extra where-text, ending with " and " (may be empty)
    bool doCadastro = false;  // the caller is the registry screen of the look-up's own table
};

// Creates the look-up screen (no owner); the launcher shows it modally and frees it.
using QorConsultaFabrica = std::function<QDialog *(const QorConsultaPedido &)>;

// Registers (or replaces) the look-up screen of a name (case-insensitive).
void pRegistraConsulta(const QString &nome, QorConsultaFabrica fabrica);
bool fConsultaRegistrada(const QString &nome);

// The chosen code, or the empty text when cancelled or when the name has no screen.
QString fConsulta(QWidget *form, const QString &nomeConsulta, int colunaRetorno, const QString &filtro = QString(),
                  const QString &ignorado = QString());
// A chosen code goes into the control, whose exit handling then runs.
void pConsulta(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno);
void pConsultaFiltro(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno,
                     const QString &filtro);
// A chosen code goes into cell (coluna, linha) of an editable grid, marked modified,
// unless that column (from 1) is read-only; no exit handling runs.
void pConsultaGrid(QWidget *form, const QString &nomeConsulta, QWidget *grid, int colunaRetorno, int coluna,
                   int linha);
void pConsultaGridFiltro(QWidget *form, const QString &nomeConsulta, QWidget *grid, int colunaRetorno, int coluna,
                         int linha, const QString &filtro);

// Per-user layout of a look-up screen (SYSLKPCFG): the window's place and the values of
// its data-entry controls, keyed by the user and the look-up's name.
void pSalvaLkpCfg(QWidget *form, const QString &nomeConsulta, bool salva);
void pCarregaLkpCfg(QWidget *form, const QString &nomeConsulta);
// For an opening that read them in a read of its own (a look-up's one read as it opens): the
// user's stored rows of that look-up as pCarregaLkpCfg reads them (CDCAMPO, VLCAMPO, VLLEFT,
// VLTOP, VLWIDTH, VLHEIGHT, IDMAX, NUITEM, by CDCAMPO and NUITEM), taken by its load for the
// rest of the opening (fLeiturasDaAbertura). Outside an opening nothing is kept.
void pGuardaLkpCfgDaAbertura(const QString &nomeConsulta, const QList<QStringList> &linhas);
