/*
 * Answers what screens share about rights, stock, cost, barcodes and the report folder by building
 * a select and reading it through fSQLValor or fGetMatrix. The screen restriction, the unlock
 * dialog and a report folder already read are kept in function-local statics, one of each for the
 * whole program. The restriction getters therefore tell what the last pDefineRestricao left, so it
 * must run before they are asked.
 */
#include "UQorRestricao.h"

#include "UQorConexao.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

namespace {

struct Restricao
{
    bool restrita = false;
    bool bloqShiftF2 = false;
    QString param;
};

Restricao &restricao()
{
    static Restricao r;
    return r;
}

QorSenhaLiberacao &dialogoSenha()
{
    static QorSenhaLiberacao d;
    return d;
}

// A scalar answer as an amount; an empty answer counts as 0.
Currency valorEscalar(QWidget *form, const QString &sql)
{
    const QString texto = fSQLValor(form, sql).toString().trimmed();
    return texto.isEmpty() ? Currency() : fTextoParaValor(texto);
}

} // namespace

bool fAcessoEspecial(const QString &nome)
{
    // A user without a row for this right gives an empty text, which counts as not granted, as
    // does a lower-case "s".
    const QString ok = fSQLValor(nullptr, QStringLiteral("select idOK from admAcessoEsp where cdUsua = ") + fAspas(fUsuarioAtual())
                                              + QStringLiteral(" and nmAcessoEsp = ") + fAspas(nome))
                           .toString()
                           .trimmed();
    return ok == QLatin1String("S");
}

QString fColunaAcessoEspecial(const QString &nome)
{
    // The parentheses and "first 1" keep this a single value among other columns even when the
    // right has duplicate rows; it is null when there is none.
    return QStringLiteral("(select first 1 e.idOK from admAcessoEsp e where e.cdUsua = ") + fAspas(fUsuarioAtual())
           + QStringLiteral(" and e.nmAcessoEsp = ") + fAspas(nome) + u')';
}

void pDefineRestricao(QWidget *form, bool restrita, bool bloqShiftF2, const QString &deParam, const QString &liberado)
{
    Q_UNUSED(form);
    Restricao &r = restricao();
    // The release clears all three fields, so nothing of the previous screen's restriction, its
    // parameter included, stays behind.
    if (liberado.trimmed() == QLatin1String("S")) {
        r = Restricao();
        return;
    }
    r.restrita = restrita;
    r.bloqShiftF2 = bloqShiftF2;
    r.param = deParam;
}

void pDefineRestricao(QWidget *form, bool restrita, bool bloqShiftF2, const QString &deParam)
{
    // This form costs one more database read, for the right that the other overload receives
    // ready.
    pDefineRestricao(form, restrita, bloqShiftF2, deParam,
                     fAcessoEspecial(QStringLiteral("LIBERAR USUARIO")) ? QStringLiteral("S") : QString());
}

bool fTelaRestrita() { return restricao().restrita; }
bool fBloqShiftF2() { return restricao().bloqShiftF2; }
QString fParamRestricao() { return restricao().param; }

void pRegistraSenhaLiberacao(QorSenhaLiberacao dialogo) { dialogoSenha() = std::move(dialogo); }

bool fSenhaLiberacao(QWidget *form, const QString &area, const QString &funcionario)
{
    const QorSenhaLiberacao &d = dialogoSenha();
    // An empty function must not be called (it would throw), so without a dialog the answer is a
    // refusal.
    return d ? d(form, area, funcionario) : false;
}

Currency fSaldoEstoque(QWidget *form, const QString &filial, const QString &produto, const QString &filtro)
{
    // Entries of 10 and 5 with one exit of 3 give 10 + 5 - 3 = 12. The join leaves out movements
    // of locations whose idMudaSaldo is not 'S'.
    QString sql = QStringLiteral("select sum(case when estmov.tpmov = 'E' then estmov.qtpro else (estmov.qtpro * -1) end) qtpro "
                                 "from estmov join cadest on (cadest.cdFil = estmov.cdFil and cadest.cdest = estmov.cdest) "
                                 "where estmov.cdfil = ")
                  + fAspas(filial) + QStringLiteral(" and estmov.cdpro = ") + fAspas(produto)
                  + QStringLiteral(" and cadest.idMudaSaldo = 'S' ");
    // the filter is program text from the calling screen, never typed input
    if (!filtro.isEmpty())
        sql += QStringLiteral(" and ") + filtro;
    // The filter has to be added before this clause, as it continues the where.
    sql += QStringLiteral(" group by estmov.cdpro");
    return valorEscalar(form, sql);
}

Currency fCustoProduto(QWidget *form, const QString &usuario, const QString &filial, const QString &texto,
                       const QString &produto, QChar letra, bool flag)
{
    const QString sql = QStringLiteral("SELECT Coalesce(RVLCSTPRO,0) rVlCstPro FROM FTCUSTOPRO(") + fAspas(usuario)
                        + QStringLiteral(", ") + fAspas(filial) + QStringLiteral(", ") + fAspas(texto) + QStringLiteral(", ")
                        + fAspas(produto) + QStringLiteral(", ") + fAspas(QString(letra)) + QStringLiteral(", ")
                        + fAspas(flag ? QStringLiteral("S") : QStringLiteral("N")) + QStringLiteral(") ");
    return valorEscalar(form, sql);
}

QString fBuscaCodBarras(QWidget *form, const QString &codBarras, bool comCusto, const QorAlvosCodBarras &alvos,
                        const QString &extra)
{
    // The order matters: column 0 is the code, and columns 1 to 9 match the list of other controls
    // below.
    const QStringList campos = {QStringLiteral("RCDPRO"),   QStringLiteral("RCDPROCORTAM"), QStringLiteral("RCDPROREF"),
                                QStringLiteral("RDEPRO"),   QStringLiteral("RCDUNMED"),     QStringLiteral("RVLVENDA"),
                                QStringLiteral("RVLCUSTO"), QStringLiteral("RCDECF"),       QStringLiteral("RIDMOVEST"),
                                QStringLiteral("RQTPRO")};
    const QString tail = QStringLiteral("from FTCODBARRAS(") + fAspas(fUsuarioAtual()) + QStringLiteral(",")
                         + fAspas(fFilialAtual()) + QStringLiteral(",") + fAspas(codBarras) + QStringLiteral(", ")
                         + fAspas(comCusto ? QStringLiteral("CUSTO") : QString()) + QStringLiteral(", ") + fAspas(extra)
                         + QStringLiteral(")");
    const QorMatrix m = fGetMatrix(form, campos, tail);
    const bool achou = !m.isEmpty();
    const QString codigo = achou ? m.first().value(0) : QString();
    if (alvos.produto)
        pAtribuiValor(alvos.produto, codigo);
    // When nothing is found, only the product control is written, with the empty code; the other
    // controls keep what they showed.
    if (achou) {
        QWidget *const outros[] = {alvos.produtoCortado, alvos.referencia, alvos.descricao, alvos.unidade,
                                   alvos.valorVenda,     alvos.valorCusto, alvos.aliquotaEcf, alvos.movimentaEstoque,
                                   alvos.quantidade};
        // Control i takes column i + 1, past the code: valorVenda is i = 4 and takes column 5,
        // RVLVENDA. A null control is skipped.
        for (int i = 0; i < 9; ++i)
            if (outros[i])
                pAtribuiValor(outros[i], m.first().value(i + 1));
    }
    return codigo;
}

QString fEstoqueVenda(QWidget *form, const QString &filial, QChar tipo)
{
    // For '2' the two codes are joined, "01" and "02" giving "0102"; coalesce is needed there
    // because one null would make the whole text null. A letter not tested here reads cdEstVnd.
    QString coluna;
    if (tipo == u'F')
        coluna = QStringLiteral("cdEstVndFis");
    else if (tipo == u'2')
        coluna = QStringLiteral("( coalesce(cdEstVnd, '') || coalesce(cdEstVndFis, '') ) cdX ");
    else if (tipo == u'D')
        coluna = QStringLiteral("( coalesce(cdestpedvnddev, '') ) cdX ");
    else
        coluna = QStringLiteral("cdEstVnd");
    return fSQLValor(form, QStringLiteral("select ") + coluna + QStringLiteral(" from admConfig where cdFil = ") + fAspas(filial))
        .toString()
        .trimmed();
}

namespace {

// The folder a QorPastaRelatoriosLida gives, while one lasts.
std::optional<QString> &pastaRelatoriosLida()
{
    // An optional tells "no folder given" from "an empty folder given".
    static std::optional<QString> p;
    return p;
}

} // namespace

QorPastaRelatoriosLida::QorPastaRelatoriosLida(const QString &pasta)
    : m_anterior(pastaRelatoriosLida())
{
    pastaRelatoriosLida() = pasta;
}

// Puts back what was there when this object was made, so nested objects must end in reverse order,
// as local variables do.
QorPastaRelatoriosLida::~QorPastaRelatoriosLida() { pastaRelatoriosLida() = m_anterior; }

QString fCaminhoRelatorios(bool comBarra)
{
    // A given folder that is blank is not read again from sysconfig; it goes on to the warning
    // below.
    QString caminho = pastaRelatoriosLida()
                          ? pastaRelatoriosLida()->trimmed()
                          : fSQLValor(nullptr, QStringLiteral("select DEPATHREL from sysconfig")).toString().trimmed();
    if (caminho.isEmpty() && fConexaoPrincipalPerdida())
        return QString(); // nothing could be read, and the lost link's notice told it
    if (caminho.isEmpty()) {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.caption = QStringLiteral("Aviso");
        r.text = QStringLiteral("Caminho para relatórios inválido");
        qorShowMessage(r);
        return QString();
    }
    // a folder written the Windows way keeps its "\"; any other takes "/"
    const bool temBarra = caminho.endsWith(u'\\') || caminho.endsWith(u'/');
    if (comBarra) {
        // "C:\rel" becomes "C:\rel\" and "/srv/rel" becomes "/srv/rel/"; a path already closed is
        // left alone.
        if (!temBarra)
            caminho += caminho.contains(u'\\') ? u'\\' : u'/';
    } else if (temBarra) {
        caminho.chop(1);
    }
    return caminho;
}
