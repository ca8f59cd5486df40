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

// Copies rows [de, ate) of the data set into the list, the data set's row 0 going to the
// list's row base + 1.
void copia(TQorCustomGrid *grid, QorQueryDataSet &ds, int de, int ate, int base = 0)
{
    const int campos = ds.FieldCount();
    for (int j = de; j < ate; ++j)
        for (int i = 0; i < campos; ++i)
            grid->SetCellText(i + 1, base + j + 1, ds.FieldText(j, i));
}

// A look-up list shows its first page at once. The rest of the result goes with the list
// (its own cursor, read as the list needs it), so that the consultation data set is free
// for the next query: a nested look-up or a grid fill no longer makes the list read
// every row of its result first.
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
    const int linhas = ds.FetchedCount();
    lookup->SetRowCount(linhas + 1);
    copia(lookup, ds, 0, linhas);
    lookup->SetRowCount(lookup->RowCount() - 1);
    if (std::shared_ptr<QorQueryDataSet> resto = ds.TakeRest()) {
        QPointer<TQorLookup> alvo(lookup);
        const int base = linhas;
        lookup->SetPendingRows(
            [alvo, resto, base](int n) {
                if (!alvo || !resto->Active())
                    return false;
                const int antes = resto->FetchedCount();
                if (n < 0) {
                    while (!resto->AllFetched())
                        if (resto->FetchMore(1000) == 0)
                            break;
                } else {
                    resto->FetchMore(n);
                }
                const int depois = resto->FetchedCount();
                if (depois > antes) {
                    alvo->SetRowCount(base + depois);
                    copia(alvo, *resto, antes, depois, base);
                }
                return !resto->AllFetched();
            },
            // refilled or closed before the end: the cursor goes
            [resto] { resto->Close(); });
    } else if (!ds.AllFetched()) {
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

void pPreencheLookup(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &tabela,
                     const QString &filtro)
{
    lookup->Clear(); // a result still being read is dropped, not read to its end
    pAbreConsultaTabela(form, campos, tabela, filtro);
    preencheLookup(lookup);
}

void pPreencheLookupSQL(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &complemento)
{
    lookup->Clear(); // a result still being read is dropped, not read to its end
    pAbreConsulta(form, campos, complemento);
    preencheLookup(lookup);
}
