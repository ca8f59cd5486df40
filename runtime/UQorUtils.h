#pragma once
// Small pure routines every screen uses: text filling and cleaning, quoting for SQL,
// dates and decimals between the screen form and the SQL form, Brazilian document
// numbers and postal codes, next registry code, accent removal.
//
// The program's text forms live here and nowhere else:
//   screen: dates "dd/mm/yyyy", date-times "dd/mm/yyyy hh:nn:ss", decimal comma;
//   SQL:    dates "mm/dd/yyyy", decimal point, no thousands separator.

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <stdexcept>

// Rows of texts, one entry per requested field; a NULL field is the empty text.
using QorMatrix = QList<QStringList>;

// A text the conversion routines cannot read (a date, a whole number, a digit).
class QorConvertError : public std::runtime_error
{
public:
    explicit QorConvertError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

class QorDivByZeroError : public std::runtime_error
{
public:
    QorDivByZeroError();
};

// ---- texts ----------------------------------------------------------------------

QString fSubstituiTexto(const QString &procura, const QString &texto, const QString &novo);
QString fLPad(const QString &texto, QChar caractere, int tamanho); // never cuts
QString fRPad(const QString &texto, QChar caractere, int tamanho); // never cuts
QString fRetiraCR(const QString &texto);
// A caption as text to read: the accelerator's "&" dropped, a doubled "&&" one "&".
QString fSemAcelerador(const QString &texto);
bool fExisteTexto(const QString &texto, const QStringList &lista);
bool fExisteInteiro(int valor, const QList<int> &lista);
QString fValorCorrespondente(const QString &chave, const QStringList &chaves, const QStringList &valores);
int fContaOcorrencias(const QString &texto, const QString &procura); // overlapping finds count
QString RemoverAcentos(const QString &texto);                        // same length out
// The one quoting routine: every value that reaches SQL text passes here.
QString fAspas(const QString &texto);
// Doubled quotes inside constants become "%C39%" (the executor restores them).
QString fMarcaAspasDuplas(const QString &sql);
int fMod(int a, int b); // sign of a; throws QorDivByZeroError for b = 0

// ---- choices --------------------------------------------------------------------

template <class T>
T fIIf(bool condicao, T a, T b)
{
    return condicao ? a : b;
}
inline QString fIIf(bool condicao, const QString &a, const QString &b)
{
    return condicao ? a : b;
}
inline QChar fIIfChar(bool condicao, QChar a, QChar b)
{
    return condicao ? a : b;
}

// ---- numbers --------------------------------------------------------------------

QString fVirgulaPonto(const QString &texto);
QString fPontoVirgula(const QString &texto);
// SQL number: decimal point, no thousands separator, no trailing zeros ("2.5", "3").
QString fValorSQL(Currency valor);
// "1" for a blank code, else the whole number plus one, left-filled with "0" to largura.
QString fProximoCodigo(const QString &codigo, int largura);
int fQtdLinhasMatriz(const QorMatrix &matriz);

// Screen form of an amount: decimal comma, no thousands separator, no trailing
// zeros ("1234,5", "3", "-0,25").
QString fValorTexto(Currency valor);
// Reads an amount typed on screen ("1.234,56", "-0,5"; a lone point counts as the
// decimal mark); throws QorConvertError when it is not a number.
Currency fTextoParaValor(const QString &texto);

// ---- dates and hours ------------------------------------------------------------

QString fFormatoDataSQL(); // "mm/dd/yyyy"
QString fLimpaDataVazia(const QString &texto);
// A date typed day/month/year as "mm/dd/yyyy"; empty for an empty date mask.
QString fDataSQL(const QString &texto);
QString fDataSQL(const QDate &data); // empty for a null date
// The zero date (30/12/1899) stands for "no date", as the date fields hold it.
QDate fDataZero();
QDate fTextoParaData(const QString &texto); // throws QorConvertError
bool fHoraValida(const QString &texto);
QString fFormataHora(const QString &texto, const QString &modo);

QString fDataTexto(const QDate &data);            // "dd/mm/yyyy"; empty for a null date
QString fHoraTexto(const QTime &hora);            // "hh:nn:ss"
QString fDataHoraTexto(const QDateTime &dataHora); // "dd/mm/yyyy hh:nn:ss"
// "dd/mm/yyyy" optionally followed by a blank and "hh:nn[:ss[.zzz]]".
QDateTime fTextoParaDataHora(const QString &texto); // throws QorConvertError

// ---- documents ------------------------------------------------------------------

bool fValidaCPF(const QString &texto); // throws QorConvertError for a non-digit in 1..9
// A CNPJ's first twelve places take a digit or an upper-case letter (the letters since July
// 2026, each worth its code minus 48 in the check), its last two the check digits; throws
// QorConvertError for any other character in 1..12.
bool fValidaCNPJ(const QString &texto);
QString fFormataCPF(const QString &cpf, bool avisa);
QString fFormataCNPJ(const QString &cnpj, bool avisa);
QString fMascaraCEP(const QString &cep, const QString &operacao);
// The edit mask of a CNPJ field: a digit or a letter (upper-cased as typed) in each of the
// first twelve places, digits in the last two; the punctuation is not kept in the text.
inline constexpr const char *kMascaraCNPJ = ">AA.AAA.AAA/AAAA-00;0;_";

// ---- vehicle plates ---------------------------------------------------------------
// A plate is kept as its seven characters without the hyphen: the old form, three letters
// and four digits ("ABC1234"), or the Mercosul form, three letters, a digit, a letter and
// two digits ("BRA2E19"). Both are shown with a hyphen after the letters ("ABC-1234",
// "BRA-2E19"), so an old plate reads as it always has.

// The edit mask of a plate field: either form, letters upper-cased as they are typed.
inline constexpr const char *kMascaraPlaca = ">LLL-0A00;1;_";
// A plate as typed or searched ("abc-1234", "BRA 2E19") in its stored form: upper case,
// without hyphen or blanks.
QString fPlacaSemMascara(const QString &texto);
// Whether a stored-form plate is a whole plate of either form.
bool fPlacaValida(const QString &placa);
// The shown form: the hyphen after the letters of a whole plate, stored without it or (an
// older row) with it, in either case; anything else as it is.
QString fPlacaFormatada(const QString &placa);
// The refusal of a plate that is neither form (unfinished, or a digit where a letter goes).
QString fMensagemPlacaInvalida(const QString &mostrada);
