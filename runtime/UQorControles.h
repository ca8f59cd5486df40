#pragma once
// Values into controls: the one road by which query results reach a screen's fields.

#include <QString>

class QWidget;

// Puts a value (as text; NULL arrives as the empty text) into a control by its kind.
void pAtribuiValor(QWidget *controle, const QString &valor);
// Puts a value into cell (coluna, linha) of an editable grid (row 0 is the title row);
// anything that is not the editable grid is left alone.
void pAtribuiValorGrid(QWidget *grid, int coluna, int linha, const QString &valor);
