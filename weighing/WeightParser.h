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
// Whether the reading's character `leitura`, at `posicao` of the reading, fits the mask's
// fixed character (or "*") `mascara` there; with `sinal` (the EL06, whose negative readings
// begin with "L") an "L" fits the reading's first place whatever the mask holds.
bool fixoConfere(QChar mascara, QChar leitura, qsizetype posicao, bool sinal);
// Whether a reading beginning at `at` of `texto` fits the fixed characters `cabeca` the mask
// begins with, as the parser would take it with the model `modelo`.
bool cabecaConfere(const QString &texto, qsizetype at, const QString &cabeca, const QString &modelo);

} // namespace weightparser
