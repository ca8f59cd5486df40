#pragma once
// The dotted hierarchy codes of products and product groups ("1", "1.01", "1.01.001") and
// the branch's mask that shapes them ("9.99.999": only the number of levels and the width
// of each level count). Routines that count and cut levels, complete a typed code to the
// mask's widths, validate a code against the mask and find the next free code in a table.

#include <QString>

class QWidget;

// 0 for a blank code, else 1 + the number of ".".
int fQtdNiveis(const QString &Codigo);
// The code without its last level (the parent's code); a code without "." unchanged.
QString fMascaraPai(const QString &Codigo);
// The last level (of the text before the first "-"); empty for a code without ".".
QString fUltimoNivel(const QString &Codigo);
// The code of a tree text ("1.01 - BEBIDAS" gives "1.01"); empty without "-".
QString fCodigoDoTexto(const QString &Texto);
// Every level left-filled with "0" to the width of the mask's level at the same position;
// levels beyond the mask are dropped, a wider level is not cut.
QString fCompletaMascara(const QString &Codigo, const QString &Mascara);
// True when the code fits the mask; with Avisa a refusal shows message 540.
bool fValidaMascara(const QString &Mascara, const QString &Codigo, bool PermiteUltimoNivel, bool Avisa);
// The next free code on the level of Codigo among the codes stored in Coluna of Tabela.
QString fProximoNivelLivre(QWidget *Form, const QString &Codigo, const QString &Mascara, const QString &Tabela,
                           const QString &Coluna);
// The next free code one level below Codigo; Codigo itself (after a message) when the
// mask has no level left.
QString fPrimeiroSubnivel(QWidget *Form, const QString &Codigo, const QString &Mascara, const QString &Tabela,
                          const QString &Coluna);
// The code with its last level increased by one at that level's width.
QString fIncrementaNivel(const QString &Codigo);
// The next product code under a group, or "ERRO" (after message 526) when the result
// does not stand on the mask's last level.
QString fProximaMascaraProduto(const QString &Codigo, const QString &Prefixo, const QString &Mascara);
