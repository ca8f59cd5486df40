/*
 * Turns values into SQL text, joins them into one statement and hands it to the executor. The
 * fMonta functions only concatenate: table, column and filter text goes in as given, and only
 * values pass through fValorSQL. The fSQLInsert, fSQLUpdate and fSQLDelete wrappers check their
 * arguments first and return QorExecErro after a message, before any statement is built. The
 * sequence reader stands apart and runs its own select.
 */
#include "UQorBuilders.h"

#include "Currency.h"
#include "FbClient.h"
#include "UQorConexao.h"
#include "UQorExec.h"
#include "UQorSQL.h"
#include "UQorMsg.h"
#include "UQorUtils.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

QVariant fExpressaoSQL(const QString &expressao) { return QVariant::fromValue(QorExpressaoSQL{expressao}); }

QString fValorSQL(const QVariant &valor)
{
    // The two custom types are tested before the switch, whose cases name built-in types only; an
    // expression reaching the default branch would come out quoted.
    if (valor.metaType() == QMetaType::fromType<QorExpressaoSQL>())
        return valor.value<QorExpressaoSQL>().texto;
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return fAspas(valor.value<Currency>().toSql());
    QString texto;
    switch (valor.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form that reads back as the same double, so 0.1 stays 0.1; very large or
        // small values take an exponent. QString::number ignores the locale, so the decimal sign
        // is a point.
        texto = QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::Bool:
        texto = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case QMetaType::QDate:
        // Month first: 5 March 2024 becomes 03/05/2024.
        texto = valor.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        break;
    case QMetaType::QDateTime:
        // Upper-case MM is the month and lower-case mm the minutes; milliseconds are dropped.
        texto = valor.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        break;
    case QMetaType::QTime:
        texto = valor.toTime().toString(QStringLiteral("hh:mm:ss"));
        break;
    default:
        // A null variant that still has a type must end as empty text, not as that type's default
        // value.
        texto = valor.isNull() ? QString() : valor.toString();
        break;
    }
    return fAspas(texto);
}

// For cadTipo with cdTipo, deTipo and the values 03, X the text is: insert into cadTipo (cdTipo,
// deTipo) values ('03', 'X'). The list lengths are not compared here; fSQLInsert does that.
QString fMontaInsert(const QString &Tabela, const QStringList &Campos, const QVariantList &Valores)
{
    QStringList valores;
    for (const QVariant &v : Valores)
        valores << fValorSQL(v);
    return QStringLiteral("insert into ") + Tabela + QStringLiteral(" ") + QStringLiteral("(")
           + Campos.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral(" values ") + QStringLiteral("(")
           + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString fMontaUpdate(const QString &Tabela, const QStringList &Campos, const QVariantList &Valores, const QString &Filtro)
{
    QStringList pares;
    // Pairs by position and stops at the shorter list, so a surplus column or value leaves no
    // trace in the statement.
    for (qsizetype i = 0; i < Campos.size() && i < Valores.size(); ++i)
        pares << Campos[i] + QStringLiteral(" = ") + fValorSQL(Valores[i]);
    QString sql = QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + pares.join(QStringLiteral(", "));
    // With a blank filter the statement covers the whole table; the refusal lives in fSQLUpdate,
    // so direct callers must check for themselves.
    if (!Filtro.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + Filtro;
    return sql;
}

QString fMontaDelete(const QString &Tabela, const QString &Filtro)
{
    QString sql = QStringLiteral("delete from ") + Tabela;
    if (!Filtro.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + Filtro;
    return sql;
}

int fSQLInsert(QWidget *Form, const QString &Tabela, const QStringList &Campos, const QVariantList &Valores,
               bool VerificaAcesso)
{
    if (Tabela.trimmed().isEmpty()) {
        pMensagemSimples(QStringLiteral("A tabela não pode estar em branco para efetuar o Insert - fSQLInsert"));
        return QorExecErro;
    }
    if (Campos.size() != Valores.size()) {
        pMensagemSimples(QStringLiteral("Os campos do Insert devem encaixar com os valores - fSQLInsert"));
        return QorExecErro;
    }
    return fSQLExec(Form, {fMontaInsert(Tabela, Campos, Valores)}, true, VerificaAcesso, true, true, false);
}

int fSQLUpdate(QWidget *Form, const QString &Tabela, const QStringList &Campos, const QVariantList &Valores,
               const QString &Filtro, bool VerificaAcesso, bool TodasAsLinhas)
{
    if (Tabela.trimmed().isEmpty()) {
        pMensagemSimples(QStringLiteral("A tabela não pode estar em branco para efetuar o Update - fSQLUpdate"));
        return QorExecErro;
    }
    // Needed because fMontaUpdate would silently leave out the unpaired columns.
    if (Campos.size() != Valores.size()) {
        pMensagemSimples(QStringLiteral("Os campos do Update devem encaixar com os valores - fSQLUpdate"));
        return QorExecErro;
    }
    // Trimmed as in fMontaUpdate, so a filter of spaces alone counts as blank in both places.
    if (Filtro.trimmed().isEmpty() && !TodasAsLinhas) {
        pMensagemSimples(QStringLiteral("O filtro não pode estar em branco para efetuar o Update - fSQLUpdate"));
        return QorExecErro;
    }
    return fSQLExec(Form, {fMontaUpdate(Tabela, Campos, Valores, Filtro)}, true, VerificaAcesso, true, true, false);
}

int fSQLDelete(QWidget *Form, const QString &Tabela, const QString &Filtro, bool VerificaAcesso, bool TodasAsLinhas)
{
    if (Tabela.trimmed().isEmpty()) {
        pMensagemSimples(QStringLiteral("A tabela não pode estar em branco para efetuar o Delete - fSQLDelete"));
        return QorExecErro;
    }
    if (Filtro.trimmed().isEmpty() && !TodasAsLinhas) {
        pMensagemSimples(QStringLiteral("O filtro não pode estar em branco para efetuar o Delete - fSQLDelete"));
        return QorExecErro;
    }
    return fSQLExec(Form, {fMontaDelete(Tabela, Filtro)}, true, VerificaAcesso, true, true, false);
}

// Unlike the wrappers above, it offers no choice on the access check: that argument is fixed to
// true.
int fSQLExecUnico(QWidget *Form, const QString &SQL) { return fSQLExec(Form, {SQL}, true, true, true, true, false); }

// GEN_ID with step 1 advances the generator and returns the new value, and rdb$database holds one
// row, so one number comes back. Generators work outside transactions: a number taken and not used
// leaves a gap.
QString fProximoSequence(const QString &Nome)
{
    bool lido = false;
    const QString valor =
        fSQLValorDaGravacao(QStringLiteral("select GEN_ID(") + Nome + QStringLiteral(", 1) IncSeq from rdb$database"),
                            &lido)
            .trimmed();
    // a read that met a lost link was told by the network notice: one box for one event
    if (valor.isEmpty() && (lido || !fConexaoPerdida()))
        qordialogs::warn(nullptr, QStringLiteral("Não foi possível encontrar o valor do sequence: ") + Nome);
    return valor;
}
