#pragma once
// A select on the main connection read forward in pages: the data set of the display
// grids and the consultation data set of the grid fillers. Its cursor and transaction
// stay open only until the last row has been read (or the data set is closed); the rows
// read are kept as the program's text forms (decimal comma, "dd/mm/yyyy"; NULL as the
// empty text), packed as single-byte text back to back, so a result of millions of rows
// costs little more than its values.

#include "QorDisplayGrid.h"

#include <functional>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace fb {
class Statement;
}

class QorQueryDataSet : public TQorDataSet
{
    Q_OBJECT
public:
    explicit QorQueryDataSet(QObject *parent = nullptr);
    ~QorQueryDataSet() override;

    QString CommandText() const { return m_sql; }
    void SetCommandText(const QString &sql) { m_sql = sql; }
    // Runs the command text; throws fb::Error (the data set stays closed).
    void Open();
    void Close();
    // Ends the reading where it is: the rows read stay, no more come, the cursor goes.
    void EndRead();
    // Reads the rest and answers how many rows the result has.
    int RecordCount();
    // Hands the rows not read yet to a data set of their own (its row 0 is the next row of
    // this result, or with withRowsRead a copy of the rows read comes first); this one
    // keeps the rows read and ends there. Null when the whole result has been read.
    std::unique_ptr<QorQueryDataSet> TakeRest(bool withRowsRead = false);

    // Field by name (case-insensitive); -1 when absent.
    int FieldIndex(const QString &name) const;

    // A row the program has just written, put into the rows read without reading them
    // again: `values` (one a field, in the text forms a read gives them) in place of row
    // `row` (replace), or as a new row before it (FetchedCount() puts it last); with
    // replace and no values, row `row` taken out. The rows not read yet are not touched:
    // the caller puts a row only where the order of the select places it among the rows
    // read. False (nothing changed) when the data set is not open, the row is out of
    // range, or the values do not fit the fields.
    bool PutRow(int row, const QStringList &values, bool replace);

    // For a select ordered by a field descending and then by a second key descending,
    // where the rows are to be shown with that second key ascending: an index serves an
    // order in one direction only, so the select asks for the order the index gives and
    // each run of rows with an equal value of `field` is shown reversed. Taken at the
    // next Open; empty for none.
    void SetTieField(const QString &field) { m_tieName = field; }

    // When set, Open runs the statement's execute and its first row (where a sort or a long
    // walk does its work) through it: it runs the work and keeps the window alive meanwhile
    // (the look-ups: a window telling the read after a while, Esc stopping it in the engine,
    // which makes Open throw fb::kCancelled).
    std::function<void(const std::function<void()> &)> EsperaAbertura;

    bool Active() const override { return m_active; }
    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int field) const override;
    bool FieldIsNumber(int field) const override;
    int FieldDisplayWidth(int field) const override;
    int FetchedCount() const override { return m_rows; }
    bool AllFetched() const override { return m_eof; }
    int FetchMore(int count) override;
    QString FieldText(int row, int field) const override;

private:
    struct Cursor;
    void endCursor(bool commit) noexcept;
    std::unique_ptr<Cursor> openCursor(bool ownTransaction) const;
    // Shows the rows held back as the current run of equal values, reversed; answers how many.
    int releaseRun();
    // A cell of any row in the store, held-back rows included.
    QString FieldTextAt(int row, int field) const;
    // Appends rows [from, end) of this store, held-back rows included, to another's.
    void copyRowsTo(QorQueryDataSet &to, int from, int end) const;
    QString m_tieName;
    int m_tieField = -1;
    int m_pending = 0; // rows read after m_rows, held back until their run ends
    QVariant m_runKey;
    QString m_sql;
    bool m_active = false;
    bool m_eof = true;
    int m_rows = 0;
    QStringList m_names;
    QList<bool> m_numbers;
    QList<int> m_widths;
    // The rows read, as their Windows-1252 bytes in blocks of kBloco bytes: a row is its
    // values one after another, each its length (7 bits a byte, the high bit saying that
    // more follow: one byte up to 127, two up to 16,383) and then its bytes. Only the first
    // block grows (from a small size up to kBloco, so a short result takes little); a full
    // block never moves, so a growing result is never copied; a row lies whole in one
    // block. Per row one 4-byte place: its block and where it starts there. A postal
    // code's row (two values, 19 bytes of text) so takes 25 bytes.
    std::vector<std::vector<char>> m_blocos;
    std::vector<quint32> m_lugar;
    // Starts a row; throws fb::Error when the store holds all it can address (4 GiB), which
    // ends a read as a broken cursor does.
    void beginRow();
    char *room(size_t n);
    void clearRows();
    void appendCell(const fb::Statement &st, int field);
    void appendValue(const char *bytes, size_t n);
    void dropRowsFrom(int row);
    // Where a row's bytes begin.
    const char *rowBytes(int row) const;
    std::unique_ptr<Cursor> m_cursor;
};

// ---- consultation data set --------------------------------------------------------

// The consultation data set: the result of pAbreConsulta, read by the grid fillers.
QorQueryDataSet &fDataSetConsulta();
// (Re)opens it with "select " + fields + " " + tail. A database error shows "Ocorreu o
// seguinte erro ao Realizar a Consulta: " with the server's message and leaves it closed;
// in debug mode the formatted statement is shown too.
void pAbreConsulta(QWidget *form, const QStringList &campos, const QString &complemento);
void pAbreConsultaTabela(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro);
// Rows of the consultation data set (0 when it is closed).
int fQtdRegistrosConsulta();
