#pragma once
// Per-user grid layouts (SYSGRIDS): which columns a user shows, where and how wide, on the
// editable grid (TQorGrid) and on the display grid (TQorDisplayGrid). A restore builds the
// grid menu "XPOPUPGRID" with "Mostrar/Ocultar Colunas"; while that menu exists the
// layout is not restored again (one restore per screen until a save frees it). The whole
// feature follows the system parameter AJUSTARPROPRIEDADEDAGRID.

#include "UQorUtils.h"

#include <QString>

class QAction;
class QWidget;

// Properties of a grid or of its column at a position (0-based, current order): "NAME",
// "COLCOUNT", "FIELDNAME", "WIDTH", "VISIBLE" ("S"/"N"), "INDEX", "COL", "CAPTION",
// "POPUP_EXISTE". Another name gives the empty text.
QString fPropriedadeGrid(QWidget *grid, const QString &propriedade, int coluna);
// "WIDTH", "VISIBLE" ("S" shows), "INDEX" (moves the column there), "CAPTION",
// "POPUP_FREE" (frees the grid's component named valor).
void pAlteraPropriedadeGrid(QWidget *grid, const QString &propriedade, int coluna, const QString &valor);
// The 1-based position of the first column of that field (any case); -1 when none.
int fIndiceColuna(QWidget *grid, const QString &campo);

// Modo 'T' everything, 'V' width and visibility, 'P' width and position, else the width.
void pCarregaLayoutGrid(QWidget *form, QWidget *grid, QChar modo);
void pRegistraColunasGrid(QWidget *form, QWidget *grid);
void pSalvaLayoutGrid(QWidget *form, QWidget *grid, bool liberaPopup);
// How many times the program has written grids' stored rows (a screen that keeps the rows
// its opening read, for its close, keeps them only while this stays the same).
quint64 fEscritasLayoutGrid();
void pMontaPopupGrid(QWidget *form, QWidget *grid);
// For an opening that read them in a read of its own (a look-up's one read as it opens), the
// rest of the opening takes them from there (fLeiturasDaAbertura): the values of the two
// switches AJUSTARPROPRIEDADEDAGRID and IDSYSGRIDSDESENVOLVIMENTO as their reads give them,
// and the user's stored rows of a grid of `form` (NmField, VlLarg, NuPosicaoColuna, DeColuna,
// IdVisivel, NuPosicaoOriginal, by NuPosicaoColuna, the ones without one last). Outside an
// opening nothing is kept.
void pGuardaChavesLayoutDaAbertura(const QString &ajustar, const QString &desenvolvimento);
void pGuardaLinhasGradeDaAbertura(QWidget *form, const QString &nmGrid, const QorMatrix &linhas);
void pClicaPopupGrid(QAction *item);
