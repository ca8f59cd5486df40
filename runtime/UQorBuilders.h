#pragma once
// The write builders: one INSERT, UPDATE or DELETE from a table, columns, values
// and a filter, run through the executor with audit, progress and user stamp on;
// the single-statement shortcut; and the next number of a sequence.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QWidget;

// An SQL expression a screen writes as a value unquoted (current_timestamp, a
// column, a computation). Only values made with fExpressaoSQL go in unquoted;
// every other value, whatever its text, is a quoted constant.
struct QorExpressaoSQL
{
    QString texto;
};
Q_DECLARE_METATYPE(QorExpressaoSQL)

QVariant fExpressaoSQL(const QString &expressao);

// A value as the builders write it: a quoted constant (numbers with a decimal
// point, dates as mm/dd/yyyy, NULL and empty as ''), or the expression unquoted.
QString fValorSQL(const QVariant &valor);

// The statements the builders run (no checks).
QString fMontaInsert(const QString &Tabela, const QStringList &Campos, const QVariantList &Valores);
QString fMontaUpdate(const QString &Tabela, const QStringList &Campos, const QVariantList &Valores, const QString &Filtro);
QString fMontaDelete(const QString &Tabela, const QString &Filtro);

int fSQLInsert(QWidget *Form, const QString &Tabela, const QStringList &Campos, const QVariantList &Valores,
               bool VerificaAcesso);
// A blank filter would change or delete the whole table: it is refused unless the
// caller passes TodasAsLinhas.
int fSQLUpdate(QWidget *Form, const QString &Tabela, const QStringList &Campos, const QVariantList &Valores,
               const QString &Filtro, bool VerificaAcesso, bool TodasAsLinhas = false);
int fSQLDelete(QWidget *Form, const QString &Tabela, const QString &Filtro, bool VerificaAcesso,
               bool TodasAsLinhas = false);
int fSQLExecUnico(QWidget *Form, const QString &SQL);

// The next value of a sequence as text; empty when none came (after a warning, or after the
// read's own error was told).
QString fProximoSequence(const QString &Nome);
