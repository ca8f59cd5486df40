#pragma once
// Runs the report templates kept in the report folder: pRelatorioFR for ".fr3"
// templates and pRelatorioRM for ".rep" templates, with a short form of each. Both
// drive the program's own band engine; the two keep their own checks, messages,
// header texts and letter-case rules, which the templates and callers rely on.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QObject;
namespace fb {
class Attachment;
}
namespace report {
class DataSource;
}

// The report templates installed with the program (share/qorvane/reports, or the folder
// "reports" of the tree it was built from when it runs from its build folder): where a
// relative report folder's template is looked for when the data folder does not hold it.
QString fPastaModelosRelatorio();

// The rows the templates read, from a connection: on its kept read-only transaction, a
// select that writes again in a read-write transaction of its own; values always bound.
std::unique_ptr<report::DataSource> fFonteRelatorio(fb::Attachment &db);

// On a server connection, the selects of the template `nome` (run without replacements, as a
// ticket is) as found in the report folder `pasta` (the system configuration's text, read by
// the caller with its other reads) are prepared on a thread beside the program
// (fb::Attachment::runBeside) and their descriptions kept, so that the template's first run
// in the process reads each row in one request, as its later runs do, instead of preparing
// its statement then. For templates whose selects read one row (a ticket, by its key).
// Nothing when their descriptions are kept already, on an embedded database, or without a
// folder. A failure is silent (the run then prepares as it would have) and not tried again
// for that database and template file.
void pDescreveRelatorioAoLado(const QString &nome, const QString &pasta);

// View letters: 'T' preview, 'I' print with the print dialog, 'D' print directly.
// True when a direct print has a printer to go to (the named one, else the system's default).
bool fImpressoraConfigurada(const QString &impressora = QString());

void pRelatorioFR(QObject *Sender, const QString &Nome,
                  const QVariantList &ParamNomes, const QVariantList &ParamValores,
                  const QVariantList &ObjNomes, const QVariantList &ObjTextos,
                  const QVariantList &VarNomes, const QVariantList &VarValores,
                  const QStringList &Procura, const QStringList &Substitui,
                  const QStringList &CrossNomes, const QVariantList &CrossVisivel, const QList<int> &CrossNiveisRemover,
                  int OrdemLinhas,
                  const QVariantList &CornerIndices, const QVariantList &CornerTextos,
                  const QVariantList &Ocultar, const QVariantList &Ocultar2,
                  QChar Visualizacao, QChar OcultarDetalhe,
                  QChar ShowColumnHeader, QChar ShowColumnTotal, QChar ShowCorner,
                  QChar ShowRowHeader, QChar ShowRowTotal, QChar ShowTitle,
                  const QString &Impressora, int DrillDown);

void pRelatorioFRSimples(QObject *Sender, const QString &Nome,
                         const QVariantList &ParamNomes, const QVariantList &ParamValores,
                         const QVariantList &ObjNomes, const QVariantList &ObjTextos,
                         const QStringList &Procura, const QStringList &Substitui, QChar Visualizacao);

// View letters: 'T' preview, 'I' print.
void pRelatorioRM(QObject *Sender, const QString &Nome,
                  const QVariantList &ParamNomes, const QVariantList &ParamValores,
                  const QStringList &ExprNomes, const QStringList &ExprTextos,
                  const QStringList &LabelNomes, const QStringList &LabelTextos,
                  const QStringList &Procura, const QStringList &Substitui,
                  QChar Visualizacao, bool VerificaParametros);

void pRelatorioRMSimples(QObject *Sender, const QString &Nome,
                         const QVariantList &ParamNomes, const QVariantList &ParamValores,
                         const QStringList &LabelNomes, const QStringList &LabelTextos,
                         const QStringList &Procura, const QStringList &Substitui,
                         QChar Visualizacao, bool VerificaParametros);
