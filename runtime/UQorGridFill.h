#pragma once
// Detail grids and look-up lists filled straight from a select: every row of the result
// becomes a grid row, every selected field a grid column, in order (field i goes to column
// i + 1 whatever the column is). The select runs on the consultation data set
// (QorQueryDataSet.h); a failing select shows its message and leaves one blank row.

#include <QString>
#include <QStringList>

class QWidget;
class TQorGrid;
class TQorLookup;

// "select " + fields + " from " + tabela [+ " where " + filtro]; the data set is closed afterwards.
void pPreencheGrid(QWidget *form, TQorGrid *grid, const QStringList &campos, const QString &tabela,
                   const QString &filtro);
// "select " + fields + " " + complemento (from, joins, where and order by); closed afterwards.
void pPreencheGridSQL(QWidget *form, TQorGrid *grid, const QStringList &campos, const QString &complemento);
// The same for a look-up list; the data set is left open. False when the select failed
// (told already): the list is then empty.
bool pPreencheLookup(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &tabela,
                     const QString &filtro);
bool pPreencheLookupSQL(QWidget *form, TQorLookup *lookup, const QStringList &campos, const QString &complemento);
