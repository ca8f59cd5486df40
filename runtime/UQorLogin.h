#pragma once
// Who is logged in, as which employee, in which branch and (for users limited by
// region) in which region. One set per running program; only the setters change it.

#include <QString>

QString fUsuarioAtual();
QString fFuncionarioAtual();
QString fRegiaoAtual();
QString fFilialAtual();
QString fNomeFilial();

// Every setter trims; codes are then cut to their width (user 3, employee 4,
// company 2, branch 2).
void pDefineUsuario(const QString &valor);
void pDefineFuncionario(const QString &valor);
void pDefineRegiao(const QString &valor);
void pDefineEmpresa(const QString &valor);
void pDefineNomeEmpresa(const QString &valor);
void pDefineFilial(const QString &valor);
void pDefineNomeFilial(const QString &valor);

// The where-fragment limiting a query to the user's region, user or employee
// (Tipo "U", "F", "N", "P", else region); empty while the user has no region.
QString fRestricaoRegistro(const QString &alias, const QString &coluna, const QString &tipo,
                           const QString &antes, const QString &depois);
// True when the logged-in user is limited to his own employee's records.
bool fUsuarioLimitado();
// For an opening that read it in a read of its own (a look-up's one read as it opens): the
// user's IdLimitar as read, taken by fUsuarioLimitado for the rest of the opening.
void pGuardaLimiteDaAbertura(const QString &idLimitar);
