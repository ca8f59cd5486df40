#pragma once
// What every weighing screen shares: the weighing number field, the integration folder
// with the weight file that other programs read, and the delete of a weighing.

#include "Currency.h"

#include <QString>

class QLineEdit;
class QWidget;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorNumericEdit;
class TQorXolla;

// The fields every weighing screen builds alike.
template <class W>
W *fNomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}
// A registry code of 6 characters, zero-padded on exit (product, client, carrier).
TQorComboEdit *fCampoCodigoPesagem(QWidget *parent, const char *nome);
// The read-only name or description beside a code.
TQorEdit *fCampoDescricaoPesagem(QWidget *parent, const char *nome);
// A weight with its decimal places, right-aligned.
TQorNumericEdit *fCampoPesoPesagem(QWidget *parent, const char *nome, int casas);
// The live weight: read-only, large red digits.
void pCampoPesoAtual(TQorNumericEdit *campo);
// "mm/dd/yyyy" of a date edit, empty when it holds no date (or not a valid one).
QString fDataSQLCampo(const TQorDateEdit *campo);
// The select column giving the hour of a timestamp column as "hhnn" (for a masked hour field).
QString fSQLHoraPesagem(const QString &coluna, const QString &nome);

// The weighing number: digits only (a number of PRDPESAGEM, an integer column).
void pCampoNumeroPesagem(QLineEdit *campo);
// The filter "nuPesagem = <number>" of a typed number, the number written as an integer
// constant (0 for an empty or broken text, which no weighing has).
QString fFiltroNumeroPesagem(const QString &numero, const QString &alias = QString());

// The integration folder of the system configuration, ending with a separator: created
// (one level) when it does not exist. Empty, after the warning "Diretório de integração
// está em branco", when none is configured.
QString fDirIntegracao(QWidget *form);

// The weight file's name in the integration folder (the name alone without one).
QString fArquivoPeso(const QString &dirIntegracao);
// One line with the weight rounded to the scale's decimals, decimal comma, no
// thousands separator, at least one integer digit, then CR LF.
QByteArray fTextoArquivoPeso(Currency peso, int decimais);
// Replaces the weight file: the line goes to a temporary file beside it, which is then
// renamed over the old one, so a reader sees the old weight or the new, never half of
// one. False (erro says why) when it could not be written.
bool fGravaArquivoPeso(const QString &dirIntegracao, Currency peso, int decimais, QString *erro = nullptr);
// As above, and on failure the warning "Não foi possível gravar o arquivo com o peso!".
bool pGravaArquivoPeso(QWidget *form, const QString &dirIntegracao, Currency peso, int decimais);

// The delete of a loaded weighing, after the controller's question: the supervisor
// unlock of the area "SYS", the delete by number with the rights check, then the
// controller's clear command. Without the password nothing is deleted and the user is
// told "Para excluir é preciso digitar a senha". True when the row was deleted.
bool pExcluiPesagem(QWidget *form, TQorXolla *xolla, const QString &numero);
