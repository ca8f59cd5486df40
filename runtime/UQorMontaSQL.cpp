/*
 * Builds SQL text and moves a form's key field from record to record. pNavegaRegistro reads the
 * field with fTextoComponente, has fMontaNavegacao write the statement, runs it, then stores the
 * key found and triggers the field's exit handling. The two branch joins share one builder,
 * joinFilial, which takes its two answers from the opening's memory when pGuardaFilialDaAbertura
 * has put them there first, and otherwise queries the database. The remaining routines only
 * reshape text.
 */
#include "UQorMontaSQL.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorMsg.h"
#include "UQorUtils.h"

#include "UQorControles.h"
#include "QorControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString chaveFilialDaAbertura()
{
    // The literal is split after \x1e because F is a hex digit and would be read as part of the
    // escape. The user name belongs to the key, so an entry stored for one user is not found for
    // another.
    return QStringLiteral("\x1e" "FILIAL\x1f") + fUsuarioAtual();
}

// An inner join, so a row without a matching CADPROFIL or CADCLIFORFIL row marked 'S' for the
// current branch drops out. With alias P the product join starts " JOIN CADPROFIL ON
// (CADPROFIL.CDPRODUTO = P.CDPRO AND".
QString joinFilial(const QString &tabela, const QString &coluna, const QString &Alias, const QString &chave,
                   bool VerificaAcesso)
{
    // the opening's own read of both, when it made one
    const QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura();
    const auto lida = memoria ? memoria->constFind(chaveFilialDaAbertura()) : QHash<QString, QorMatrix>::const_iterator();
    // The isEmpty test protects the first() calls below; lida is only read when this flag is true.
    const bool daAbertura = memoria && lida != memoria->cend() && !lida->isEmpty();
    const QString filtrar = daAbertura ? lida->first().value(0)
                                       : fSQLValor(nullptr, QStringLiteral("Select (IDFILTRARFILIAL)Cdx From SysConfig")).toString();
    if (filtrar != QLatin1String("S"))
        return {};
    if (VerificaAcesso) {
        const QString ok = (daAbertura ? lida->first().value(1)
                                       : fSQLValor(nullptr, QStringLiteral("select idOK from admAcessoEsp where cdUsua = ")
                                                                + fAspas(fUsuarioAtual()) + QStringLiteral(" and ")
                                                                + QStringLiteral("nmAcessoEsp = ")
                                                                + fAspas(QStringLiteral("GRADE FILIAL")))
                                             .toString())
                               .trimmed();
        if (ok == QLatin1String("S"))
            return {};
    }
    return QStringLiteral(" JOIN ") + tabela + QStringLiteral(" ON (") + tabela + QStringLiteral(".") + coluna
           + QStringLiteral(" = ") + Alias + QStringLiteral(".") + chave + QStringLiteral(" AND ") + tabela
           + QStringLiteral(".CDFILIAL = ") + fAspas(fFilialAtual()) + QStringLiteral(" AND ") + tabela
           + QStringLiteral(".IDMOSTRAR = 'S') ");
}

} // namespace

void pGuardaFilialDaAbertura(const QString &filtrarFilial, const QString &gradeFilial)
{
    // Stores one row whose order matters: joinFilial reads the switch from position 0 and the
    // right from position 1. With no opening in progress nothing is kept and the joins run their
    // own queries.
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura())
        memoria->insert(chaveFilialDaAbertura(), {{filtrarFilial, gradeFilial}});
}

QString fJoinFilialProduto(const QString &Alias, bool VerificaAcesso)
{
    return joinFilial(QStringLiteral("CADPROFIL"), QStringLiteral("CDPRODUTO"), Alias, QStringLiteral("CDPRO"),
                      VerificaAcesso);
}

QString fJoinFilialCliFor(const QString &Alias, bool VerificaAcesso)
{
    return joinFilial(QStringLiteral("CADCLIFORFIL"), QStringLiteral("CDCLIFORFIL"), Alias, QStringLiteral("CDCLIFOR"),
                      VerificaAcesso);
}

// Previous and last sort descending, so "First 1" picks the nearest smaller key or the greatest
// one. For Chave "10" and 'A' the condition is Cast(Campo as integer) < 10, sorted by that same
// cast descending; from 1, 2 and 10 it yields 2.
QString fMontaNavegacao(const QString &Campo, const QString &Tabela, QChar Direcao, const QString &Chave,
                        const QString &Filtro, const QString &Join)
{
    const bool anterior = Direcao == u'A';
    const bool proximo = Direcao == u'S';
    // For first and last this is used twice, after the Case and at the end of the statement, so
    // both sort keys run the same way. The Case casts at most nine digits, which always fit an
    // integer.
    const QString ordem = (anterior || Direcao == u'U') ? QStringLiteral(" Desc ") : QString();
    // Keeps the Where valid without a key condition; Filtro follows directly and so must begin
    // with its own And or Or.
    QString condicao = QStringLiteral(" 1=1 ");
    // First and last follow the numbers, as previous and next do for a numeric key (codes 1,
    // 2 and 10: the last is 10); keys that are no whole number sort by their text.
    QString ordenacao = QStringLiteral("Case When Trim(Cast(") + Campo
                        + QStringLiteral(" as varchar(60))) Similar To '[0-9]{1,9}' Then Cast(") + Campo
                        + QStringLiteral(" as integer) End ") + ordem + QStringLiteral(", ") + Campo;
    if (anterior || proximo) {
        ordenacao = Campo;
        bool inteiro = false;
        const qlonglong numero = Chave.toLongLong(&inteiro);
        QString chave;
        if (inteiro) {
            // Writing the parsed number drops leading zeros: "007" is compared as 7.
            chave = QString::number(numero);
            ordenacao = QStringLiteral("Cast(") + Campo + QStringLiteral(" as integer)");
            condicao = QStringLiteral(" ") + ordenacao + QStringLiteral(" ");
        } else {
            chave = fAspas(Chave);
            condicao = QStringLiteral(" ") + Campo + QStringLiteral(" ");
        }
        condicao += (anterior ? QStringLiteral(" < ") : QStringLiteral(" > ")) + chave + QStringLiteral(" ");
    }
    return QStringLiteral("Select First 1 ") + Campo + QStringLiteral(" ") + QStringLiteral("From ") + Tabela
           + QStringLiteral(" ") + Join + QStringLiteral(" ") + QStringLiteral("Where ") + condicao + QStringLiteral(" ")
           + Filtro + QStringLiteral(" ") + QStringLiteral("Order By ") + ordenacao + QStringLiteral(" ") + ordem;
}

QString fTextoComponente(QWidget *Owner, QWidget *Controle)
{
    Q_UNUSED(Owner);
    if (!Controle)
        return {};
    // The casts below are unchecked and rely on the kind reported here matching the real class.
    switch (fTipoComponente(Controle)) {
    case tkDateEdit:
        try {
            return static_cast<TQorDateEdit *>(Controle)->Date();
        } catch (const EConvertError &) {
            return {}; // a half-typed date is no key
        }
    case tkNumericEdit:
        return static_cast<TQorNumericEdit *>(Controle)->Text();
    case tkComboEdit:
    case tkEdit:
        return static_cast<QLineEdit *>(Controle)->displayText();
    case tkComboBox:
        return static_cast<QComboBox *>(Controle)->currentText();
    case tkMemo:
        return static_cast<QPlainTextEdit *>(Controle)->toPlainText();
    default:
        return {};
    }
}

void pNavegaRegistro(QWidget *Owner, QWidget *Controle, const QString &Campo, const QString &Tabela, QChar Direcao,
                     const QString &Filtro, const QString &Join)
{
    if (Direcao != u'P' && Direcao != u'U' && Direcao != u'A' && Direcao != u'S') {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.caption = QStringLiteral("Aviso");
        r.text = QStringLiteral("Não foi possível alterar o Registro. Tipo Desconhecido.");
        qorShowMessage(r);
        return;
    }
    const QString chave = fTextoComponente(Owner, Controle);
    // Without a key there is nothing to compare with, so the first record is loaded. The call
    // nests only once, because 'P' does not meet this condition.
    if ((Direcao == u'A' || Direcao == u'S') && chave.isEmpty()) {
        pNavegaRegistro(Owner, Controle, Campo, Tabela, u'P', Filtro, Join);
        return;
    }
    const QString valor = fSQLValor(Owner, fMontaNavegacao(Campo, Tabela, Direcao, chave, Filtro, Join)).toString();
    // No record beyond the key: the field keeps its text and no exit handling runs.
    if (valor.isEmpty())
        return;
    // Must come before the exit handling, which loads the record from the field's new key.
    pAtribuiValor(Controle, valor);
    // the screen loads the record from the control's exit handling, as if the user left it;
    // a Qor field runs it directly, so a field that keeps the focus runs it again next time
    switch (fTipoComponente(Controle)) {
    case tkComboEdit:
    case tkEdit:
    case tkDateEdit:
    case tkNumericEdit:
    case tkMemo:
    case tkComboBox:
        pSaiCampo(Owner, Controle);
        break;
    default: {
        // sendEvent delivers before it returns, so the event can live on the stack.
        QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(Controle, &saida);
        break;
    }
    }
}

QString fFormataSQL(const QString &SQL)
{
    const QString quebra = kCrLf + QStringLiteral("    ");
    QString s = SQL;
    s.replace(QStringLiteral(","), QStringLiteral(",") + quebra);
    // Pulls a "0" directly after a comma back onto its line, so COALESCE(X,0) is not split.
    s.replace(QStringLiteral(",") + quebra + QStringLiteral("0"), QStringLiteral(",0"));
    auto troca = [&s](const QString &de, const QString &para) {
        // The search texts are upper case and replace is case-sensitive, so the statement is
        // raised first, quoted constants included.
        s = s.toUpper();
        s.replace(de, para);
    };
    troca(QStringLiteral("SELECT "), QStringLiteral("SELECT ") + quebra);
    troca(QStringLiteral(" FROM "), kCrLf + QStringLiteral("FROM "));
    // LEFT JOIN keeps its two words together on the new line
    s = s.toUpper();
    s.replace(QRegularExpression(QStringLiteral("(?<!LEFT) JOIN ")), kCrLf + QStringLiteral("JOIN "));
    troca(QStringLiteral(" LEFT JOIN "), kCrLf + QStringLiteral("LEFT JOIN "));
    troca(QStringLiteral(" WHERE "), kCrLf + QStringLiteral("WHERE ") + quebra);
    troca(QStringLiteral(" AND "), QStringLiteral(" AND ") + quebra);
    troca(QStringLiteral(" ORDER "), kCrLf + QStringLiteral("ORDER "));
    troca(QStringLiteral(" SET "), QStringLiteral(" SET ") + quebra);
    troca(QStringLiteral(" WHEN "), kCrLf + QStringLiteral("      WHEN "));
    troca(QStringLiteral(" ELSE "), kCrLf + QStringLiteral("      ELSE "));
    troca(QStringLiteral(" END) "), quebra + QStringLiteral("END) "));
    troca(QStringLiteral(" VALUES "), kCrLf + QStringLiteral(" VALUES ") + kCrLf);
    return s;
}

QString fAspasOuNulo(const QString &Texto)
{
    // Trimming only decides between NULL and text; a text that is not blank is quoted with its
    // outer blanks.
    return Texto.trimmed().isEmpty() ? QStringLiteral(" NULL ") : fAspas(Texto);
}

QString fDataPonto(const QString &Texto)
{
    // Works on a copy; the order of the parts stays, so "31/12/2020" gives "31.12.2020".
    QString s = Texto;
    return s.replace(QLatin1Char('/'), QLatin1Char('.'));
}
