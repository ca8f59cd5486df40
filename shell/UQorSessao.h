#pragma once
// What a session needs once, right after its login: the quick-access buttons' rights, the
// menu, the user's branches, the reminders' switches and the quick box's history, read in
// one statement with the user bound. On a server that is one round trip once the statement
// is prepared (two the first time), where each read of its own costs one or two, one
// after the other.
//
// Each road that needs a part takes it once; a later call of the same road (the next
// login's, the history read again after a screen opened) reads that part on its own, by the
// same text, prepared once and the user bound.

#include "UQorUtils.h"

#include <optional>

class QWidget;

enum class QorParteSessao { AcessoRapido, Menu, Filiais, Lembretes, Historico };

// Reads every part for the user logged in now. Nothing is kept when the read fails (each
// road then reads its own, and tells what is wrong), nor in debug mode (each road's own
// statement is what the operator expects to see).
void pLeSessao();

// The part pLeSessao read for the user logged in now, given once; nothing when it was not
// read, was taken already, or was read for another user. The rows and columns are those of
// the road's own read.
std::optional<QorMatrix> fParteSessao(QorParteSessao parte);

// The part for `usuario`: what pLeSessao read, taken once when it is the user logged in now,
// otherwise the part read on its own (a statement kept prepared, `usuario` bound). The rows
// come in the road's order, as text.
QorMatrix fLeParteSessao(QWidget *dono, QorParteSessao parte, const QString &usuario);

// The text of a part's own read (its "?" each take the user).
QString fSQLParteSessao(QorParteSessao parte);

// Lets go of what was read and not taken (a log-off).
void pEsqueceSessao();

// The statement pLeSessao runs (for tests that count its requests).
QString fSQLSessao();
