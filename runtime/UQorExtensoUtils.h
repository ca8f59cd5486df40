#pragma once
// Amounts and quantities in Brazilian-Portuguese words, in capitals, for cheques,
// receipts and delivery notes printed by the report templates.

#include "Currency.h"

#include <QString>

// The amount in reais and centavos, ending with one blank ("UM REAL E CINQUENTA CENTAVOS ").
// Hundredths are truncated, never rounded. Zero, negative amounts and amounts beyond
// 999 999 999 999 999,99 give the empty text.
QString Extenso(Currency Numero);

// The quantity in words without its unit, trimmed; the unit of measure only chooses
// the gender ("caixas" is feminine, "litros" masculine).
QString QuantidadeExtenso(Currency Numero, const QString &DeUnMed);
