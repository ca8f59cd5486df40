#pragma once
// The weight parser: extracts the weight from one scale reading through the scale's mask.

#include "Currency.h"

#include <QString>

// Converts one reading. Peso receives the weight (0 when the reading does not convert);
// with MostraErro a failure is also shown to the user. A blank Mascara makes the parser
// take model, mask and decimals from the scale settings of this computer. A reading whose
// characters do not stand where the mask puts them does not convert: a frame that does not
// fit its mask is no reading.
bool fConvertePeso(Currency &Peso, const QString &Leitura, const QString &Mascara, bool MostraErro, int Decimais,
                   const QString &Modelo);

namespace weightparser {

// Trims as the readings need: every control character and blank at either end goes.
QString trimBlank(const QString &text);
// True when the text holds nothing but blanks and control characters.
inline bool isBlank(const QString &text) { return trimBlank(text).isEmpty(); }
// A number written with the decimal comma: optional sign, digits, at most one comma;
// further decimals are rounded to 1/10000 with ties to even. Nothing for any other text.
std::optional<Currency> toCurrency(const QString &text);
// A whole number, or the default when the text is not one.
int toIntDef(const QString &text, int def);

} // namespace weightparser
