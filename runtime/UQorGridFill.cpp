#include "UQorGridFill.h"

#include "QorGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"

#include <QPointer>

#include <memory>

namespace {

// The one filling procedure of the four routines, on the open consultation data set.
void preenche(TQorCustomGrid *grid)
{
    QorQueryDataSet &ds = fDataSetConsulta();
    grid->BeginUpdate();
    grid->Clear();
    const int linhas = fQtdRegistrosConsulta();
    // one row more than the result while filling, taken off at the end (the count never
    // falls below one row)
    grid->SetRowCount(linhas + 1);
    const int campos = ds.Active() ? ds.FieldCount() : 0;
    for (int j = 0; j < linhas; ++j)
        for (int i = 0; i < campos; ++i)
            grid->SetCellText(i + 1, j + 1, ds.FieldText(j, i));
    grid->SetRowCount(grid->RowCount() - 1);
    grid->EndUpdate();
}

// Rows a look-up list shows before the rest of the result has been read.
constexpr int kPrimeiraPagina = 100;

// Copies rows [de, ate) of the data set into the list.
void copia(TQorCustomGrid *grid, QorQueryDataSet &ds, int de, int ate)
{
    const int campos = ds.FieldCount();
    for (int j = de; j < ate; ++j)
        for (int i = 0; i < campos; ++i)
            grid->SetCellText(i + 1, j + 1, ds.FieldText(j, i));
}

// A look-up list shows its first page at once. A larger result goes with the list (its
// own cursor, read as the list needs it), so that the consultation data set is free for
// the next query: a nested look-up or a grid fill no longer makes the list read every
// row of its result first. The list keeps such a result's rows packed as read, not as a
// cell per value: read to its end, a result of a million rows takes little more memory
// than its values.
void preencheLookup(TQorLookup *lookup)
{
    QorQueryDataSet &ds = fDataSetConsulta();
    lookup->BeginUpdate();
    lookup->Clear();
    if (!ds.Active()) {
        lookup->SetRowCount(1);
        lookup->SetRowCount(0);
        lookup->EndUpdate();
        return;
    }
    while (!ds.AllFetched() && ds.FetchedCount() < kPrimeiraPagina)
        if (ds.FetchMore(kPrimeiraPagina - ds.FetchedCount()) == 0)
            break;
    if (std::shared_ptr<QorQueryDataSet> linhas = ds.TakeRest(true)) {
        lookup->Model()->SetPackedRows(linhas);
        QPointer<TQorLookup> alvo(lookup);
        lookup->SetPendingRows(
            [alvo, linhas](int n) {
                if (!alvo || !linhas->Active())
                    return false;
                const int antes = linhas->FetchedCount();
                if (n < 0) {
                    while (!linhas->AllFetched())
                        if (linhas->FetchMore(1000) == 0)
                            break;
                } else {
                    linhas->FetchMore(n);
                }
                const int depois = linhas->FetchedCount();
                if (alvo->Model()->HasPackedRows()) {
                    alvo->Model()->PackedRowsGrown();
                } else if (depois > antes) {
                    // a cell written turned the rows into cells: the next ones come as cells
                    alvo->SetRowCount(depois);
                    copia(alvo, *linhas, antes, depois);
                }
                return !linhas->AllFetched();
            },
            // refilled, closed or stopped before the end: the cursor goes, the rows read
            // stay while the list shows them
            [linhas] { linhas->EndRead(); });
        lookup->EndUpdate();
        return;
    }
    const int lidas = ds.FetchedCount();
    lookup->SetRowCount(lidas + 1);
    copia(lookup, ds, 0, lidas);
    lookup->SetRowCount(lookup->RowCount() - 1);
    if (!ds.AllFetched()) {
        QPointer<TQorLookup> alvo(lookup);
        lookup->SetPendingRows(
            [alvo, &ds](int n) {
                if (!alvo || !ds.Active())
                    return false;
                const int antes = ds.FetchedCount();
                if (n < 0) {
                    while (!ds.AllFetched())
                        if (ds.FetchMore(1000) == 0)
                            break;
                } else {
                    ds.FetchMore(n);
                }
                const int depois = ds.FetchedCount();
                if (depois > antes) {
                    alvo->SetRowCount(depois);
                    copia(alvo, ds, antes, depois);
                }
                return !ds.AllFetched();
            },
            // refilled or closed before the end: the cursor and its transaction go
            [&ds] { ds.Close(); }, &ds);
    }
    lookup->EndUpdate();
}

} // namespace

void pPreencheGrid(QWidget *form, TQorGrid *grid, const QStringList &campos, const QString &tabela,
                   const QString &filtro)
{
    pAbreConsultaTabela(form, campos, tabela, filtro);
    preenche(grid);
    fDataSetConsulta().Close();
}

void pPreencheGridSQL(QWidget *form, TQorGrid *grid, const QStringList &campos, const QString &complemento)
{
    pAbreConsulta(form, campos, complemento);
    preenche(grid);
    fDataSetConsulta().Close();
}

bool pPreencheLookup(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &tabela,
                     const QString &filtro)
{
    lookup->Clear(); // a result still being read is dropped, not read to its end
    pAbreConsultaTabela(form, campos, tabela, filtro);
    const bool aberta = fDataSetConsulta().Active();
    preencheLookup(lookup);
    return aberta;
}

bool pPreencheLookupSQL(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &complemento)
{
    lookup->Clear(); // a result still being read is dropped, not read to its end
    pAbreConsulta(form, campos, complemento);
    const bool aberta = fDataSetConsulta().Active();
    preencheLookup(lookup);
    return aberta;
}
