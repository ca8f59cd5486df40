#include "UQorGridFill.h"

#include "QorGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"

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
    pAbreConsultaTabela(form, campos, tabela, filtro);
    preenche(lookup);
}

void pPreencheLookupSQL(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &complemento)
{
    pAbreConsulta(form, campos, complemento);
    preenche(lookup);
}
