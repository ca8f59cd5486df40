#pragma once
// The read side of the SQL layer. Selects are assembled as text from a field list and
// a tail ("select " + fields joined by "," + " " + tail) and run on one shared query on
// the main connection; results come back as a return code, a single value, a text
// matrix, or straight into form controls. Values always arrive in the program's text
// forms (decimal comma, "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss"; NULL as the empty text).
//
// Every value placed into a filter or tail must go through fAspas (UQorUtils.h).

#include "Currency.h"
#include "UQorUtils.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb {
class Param;
class Statement;
}

class QWidget;

// A screen being opened reads its switches and parameters (SYSPARAM, SYSCONFIG, ADMCONFIG,
// the user's special rights and limits, the screen registry), one statement each: on a
// server a round trip each. Inside this scope (a screen's opening, from its rights read to
// its showing) a read of those tables alone (fSQLValor, fGetMatrix, fGetMatrixPreparada) is
// answered from the session's earlier answer to the same statement while those tables are
// as they were then: `versao` is the value of fColunaVersaoConfiguracao read with the
// screen's rights (a count and a sum of the row versions of each table, so any row
// inserted, changed or deleted by anyone changes it). An empty `versao` reads everything.
// The answers are forgotten when it changes, when the executor writes one of those tables
// (or runs a statement of another kind), at a new connection and for another user;
// outside the scope every read goes to the database.
class QorAberturaTela
{
public:
    explicit QorAberturaTela(const QString &versao);
    ~QorAberturaTela();
    QorAberturaTela(const QorAberturaTela &) = delete;
    QorAberturaTela &operator=(const QorAberturaTela &) = delete;

    // An opening that reads no version (a look-up): inside another opening it keeps that
    // one's; else its reads of those tables are answered only from its own earlier reads
    // (each read once an opening, none kept for the next). `marca` receives the mark it
    // keeps its answers under, to take them up again with QorAberturaTela(marca) while no
    // other opening came between (the look-up's close).
    static std::unique_ptr<QorAberturaTela> semVersao(QString *marca = nullptr);
    // Such an opening that read the version (fColunaVersaoConfiguracao) with its first read:
    // its other reads of those tables are answered as a screen's are, from the tables kept
    // for that version (UQorRetrato.h).
    static void versaoLida(const QString &versao);

    // While a modal screen runs inside the opening, its reads go to the database again.
    class Pausa
    {
    public:
        Pausa();
        ~Pausa();
        Pausa(const Pausa &) = delete;
        Pausa &operator=(const Pausa &) = delete;

    private:
        int m_profundidade;
    };
};
// Rows a step of the present opening read for the steps after it (a grid's stored layout,
// read once by its load, its menu and its registration), by key; nullptr outside an
// opening. Emptied when an opening begins and when it ends.
QHash<QString, QorMatrix> *fLeiturasDaAbertura();
// The column that reads the version of those tables (a subselect, for a select's list).
QString fColunaVersaoConfiguracao();
// Forgets the answers kept (the executor, when it writes one of those tables).
void pEsqueceConfiguracao();
// Whether a table (any case) is one of those whose answers an opening keeps.
bool fTabelaConfiguracao(const QString &tabela);

// Return codes of the select family.
inline constexpr int kSQLSemRegistro = -1; // no row
inline constexpr int kSQLOk = 0;           // at least one row, positioned on the first
inline constexpr int kSQLErro = 1;         // error, already shown to the user

// The shared query. A select's rows are read into it whole (or only the first, for the
// one-row readers) on the connection's kept read-only read-committed transaction, so no
// cursor is left open between calls and every select sees what was committed before it;
// the last result stays readable until the next SQL-layer call replaces it.
class QorQuery
{
public:
    QorQuery();
    ~QorQuery();
    QorQuery(const QorQuery &) = delete;
    QorQuery &operator=(const QorQuery &) = delete;

    // Runs a select on the main connection, keeping at most maxRows rows (all when
    // negative); throws fb::Error on a database error.
    void open(const QString &sql, int maxRows = -1);
    // The same for a select with "?" parameters (given as text, in order), kept prepared
    // with the connection.
    void open(const QString &sql, const QStringList &parametros, int maxRows = -1);
    void close();
    const QString &sql() const;

    bool isOpen() const;
    bool isEmpty() const;
    bool eof() const;
    void first();
    void next();
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent

    bool isNull(int i) const;
    QVariant value(int i) const;      // typed: QString, qint64, Currency, double, QDate, QTime, QDateTime
    QString asString(int i) const;    // the program's text form
    qint64 asInteger(int i) const;
    Currency asCurrency(int i) const;
    QDate asDate(int i) const;
    QDateTime asDateTime(int i) const;
    QString asString(const QString &name) const;
    Currency asCurrency(const QString &name) const;

private:
    void open(const QString &sql, const std::vector<fb::Param> *valores, int maxRows);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The shared query of the SQL layer.
QorQuery &fSQLQuery();

// The text form of a typed value as the shared query and the matrices give it.
QString fTextoValor(const QVariant &valor);

// Statement assembly.
QString fSQLCampos(const QStringList &campos); // markers "%BN%"/"%EN%" removed, joined by ","
QString fSQLMonta(const QStringList &campos, const QString &complemento);
QString fSQLMontaTabela(const QStringList &campos, const QString &tabela, const QString &filtro);

// Runs any select on the shared query: -1 no row, 0 rows (on the first), 1 error shown.
int fSQLAbre(const QString &sql);
// As fSQLAbre for a select with "?" parameters (given as text, in order) that every screen
// runs: prepared once per connection. In debug mode the statement is shown with its values.
int fSQLAbrePreparada(const QString &sql, const QStringList &parametros);
// First column of the first row as its text form (in a QVariant); empty text for a
// blank statement, no row, NULL or an error (which has been shown).
QVariant fSQLValor(QWidget *form, const QString &sql);

QorMatrix fGetMatrix(QWidget *form, const QStringList &campos, const QString &complemento);
QorMatrix fGetMatrixTabela(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro);
// As fGetMatrix for a select with "?" parameters (given as text, in order) that a screen
// runs each time it opens: prepared once per connection and run on the kept read
// transaction. The error is shown as fGetMatrix shows it; in debug mode the statement is
// shown with its values in place. At most maxRows rows (all when negative).
QorMatrix fGetMatrixPreparada(QWidget *form, const QString &sql, const QStringList &parametros, int maxRows = -1);
// The one row of a select that gives one (an aggregate's, or one from rdb$database) with "?"
// parameters (given as text, in order), prepared and read in one request on the kept read
// transaction, nothing kept: each column as text of at most `larguras[i]` characters (NULL
// as the empty text), for columns of text and whole numbers only (their text as the server
// gives it). Errors as fGetMatrixPreparada; nullopt then.
std::optional<QStringList> fGetLinhaUmaVez(QWidget *form, const QString &sql, const QStringList &parametros,
                                           const std::vector<int> &larguras);
// As fGetMatrix, and records which system parameters the screen reads (SYSTELAPARAM).
QorMatrix fGetMatrixParam(QWidget *form, const QString &grupo, const QStringList &campos, const QString &complemento);

// Writes field i into control i; no row clears every control (-1); nothing is touched on error.
int fSQLSelect(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro,
               const QList<QWidget *> &controles);
int fSQLSelectTexto(QWidget *form, const QStringList &campos, const QString &complemento,
                    const QList<QWidget *> &controles);
// The same for a whole select whose "?" take `parametros` (one statement whatever the values,
// prepared once per connection); a null control is skipped.
int fSQLSelectPreparada(QWidget *form, const QString &sql, const QStringList &parametros,
                        const QList<QWidget *> &controles);
// Writes field i into cell (colunas[i], linha) of a grid.
int fSQLSelectGrid(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro,
                   QWidget *grid, int linha, const QList<int> &colunas);
int fSQLSelectGridTexto(QWidget *form, const QStringList &campos, const QString &complemento, QWidget *grid,
                        int linha, const QList<int> &colunas);

// The server's current date and time (seconds' fraction dropped).
QDateTime fDataHoraServidor();

// The class name of a form, upper-cased, without its first two characters (TfCadPro
// gives CADPRO): the screen's object name in the screen registry.
QString fObjetoTela(const QWidget *form);

// ---- services plugged in from above ---------------------------------------------

// Debug mode: while it answers true every successful select also shows its statement,
// laid out by the formatter (both belong to the main window and the SQL assembly helpers).
void pRegistraModoDepuracao(std::function<bool()> modo);
// True while debug mode is on (false until the main window registers it).
bool fModoDepuracao();
void pRegistraFormataSQL(std::function<QString(const QString &)> formata);

// The text form of field i of a statement's current row, without a detour through QVariant
// (numbers with decimal comma, dates as dd/mm/yyyy).
QString fTextoCampo(const fb::Statement &st, int i);

// The statement executor: (form, statements, log, rights check, progress, user stamp,
// parameter check) -> 0 done. Without one, statements of this unit run in one
// transaction on the main connection.
using QorExecutor = std::function<int(QWidget *, const QStringList &, bool, bool, bool, bool, bool)>;
void pRegistraExecutor(QorExecutor executor);
