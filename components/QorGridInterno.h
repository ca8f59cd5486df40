#pragma once
// Small helpers the grid's sources share (QorGrid.cpp: the rows, drawing and mouse;
// QorGridKeys.cpp: the keys and the cell editor). Not for use outside the grid.

#include <QWidget>
#include <Qt>

namespace QorGridInterno {

inline constexpr Qt::KeyboardModifiers kShiftMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

inline bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

inline bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

// The grid's note of the cell a typing key has just marked changed, for the editor that key
// opens: its column, its row and whether it held a change before the key.
inline constexpr char kCelulaAntesDaTecla[] = "qorCelulaAntesDaTecla";

// w is the grid or lies inside it (its editor, the editor's list).
inline bool within(const QWidget *grid, const QWidget *w)
{
    return w && (w == grid || grid->isAncestorOf(w));
}

} // namespace QorGridInterno
