#pragma once
// Number fields that reach SQL as whole numbers: typing is limited to digits, and the
// text is turned into an integer constant before it goes into a statement, so nothing
// typed there can change what the statement does.

#include <QString>

class QLineEdit;

// Lets the field take only digits, at most maxDigitos of them.
void pSoDigitos(QLineEdit *campo, int maxDigitos);

// The whole number of a text of digits (blanks around it allowed) as SQL writes it;
// "0" for an empty text, one that is not all digits, or one too large for 64 bits.
QString fInteiroSQL(const QString &texto);
