#include "UCnsFiltro.h"

#include "UQorUtils.h"

#include <QRegularExpression>

namespace {
const QString kE = QStringLiteral(" and ");
bool vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}
} // namespace

void TQorFiltroConsulta::Exato(const QString &coluna, const QString &texto)
{
    if (!vazio(texto))
        m_texto += coluna + QStringLiteral(" = ") + fAspas(texto) + kE;
}

void TQorFiltroConsulta::Contendo(const QString &coluna, const QString &texto)
{
    if (!vazio(texto))
        m_texto += coluna + QStringLiteral(" like ") + fAspas(u'%' + texto + u'%') + kE;
}

void TQorFiltroConsulta::Comecando(const QString &coluna, const QString &texto)
{
    if (!vazio(texto))
        m_texto += coluna + QStringLiteral(" like ") + fAspas(texto + u'%') + kE;
}

void TQorFiltroConsulta::ContendoMaiusculas(const QString &coluna, const QString &texto)
{
    if (!vazio(texto))
        m_texto += QStringLiteral("UPPER(") + coluna + QStringLiteral(") like '%' || UPPER(") + fAspas(texto)
                   + QStringLiteral(") || '%'") + kE;
}

QStringList TQorFiltroConsulta::Palavras(const QString &texto)
{
    QStringList palavras;
    QString resto = texto;
    while (resto.trimmed().contains(u' ')) {
        const qsizetype branco = resto.indexOf(u' ');
        palavras << resto.left(branco).trimmed();
        resto = resto.mid(branco + 1);
    }
    palavras << resto.trimmed();
    return palavras;
}

QString TQorFiltroConsulta::PecaPorPalavras(const QString &coluna, const QString &texto)
{
    const QStringList palavras = Palavras(texto);
    QString peca = QStringLiteral("(");
    for (int i = 0; i < palavras.size(); ++i)
        peca += QStringLiteral(" ( ") + CondicaoPalavra(coluna, palavras.at(i))
                + (i + 1 < palavras.size() ? QStringLiteral(" ) and ") : QStringLiteral(" ) "));
    return peca + QStringLiteral(" ) and ");
}

const QString TQorFiltroConsulta::kDobraLarga = QStringLiteral("[ª°²³¹º¼½¾ÆÐÞßæðþ]");

QString TQorFiltroConsulta::CondicaoPalavra(const QString &coluna, const QString &palavra)
{
    const QString dobrada = QStringLiteral("UDF_COLLATEBR(upper(") + coluna + QStringLiteral(")) like UDF_COLLATEBR(")
                            + fAspas(u'%' + palavra + u'%') + QStringLiteral(")");
    if (palavra.isEmpty() || palavra.contains(u'%') || palavra.contains(u'_'))
        return dobrada;
    const QString contem = coluna + QStringLiteral(" collate PT_BR containing ") + fAspas(palavra) + kE;
    static const QRegularExpression larga(kDobraLarga);
    if (palavra.contains(larga))
        return contem + dobrada;
    return contem + QStringLiteral("(not (") + coluna + QStringLiteral(" similar to '%") + kDobraLarga
           + QStringLiteral("%') or ") + dobrada + QStringLiteral(")");
}

QStringList TQorFiltroConsulta::PedacosIndexados(const QStringList &buscas)
{
    QStringList pedacos;
    for (const QString &busca : buscas) {
        if (busca.contains(u'%') || busca.contains(u'_'))
            continue;
        for (const QString &p : busca.split(u' ', Qt::SkipEmptyParts))
            if (!pedacos.contains(p))
                pedacos << p;
    }
    return pedacos;
}

QStringList TQorFiltroConsulta::CamposDobrados(const QStringList &pedacos)
{
    QStringList campos;
    for (const QString &p : pedacos)
        campos << QStringLiteral("UDF_COLLATEBR(") + fAspas(p) + u')';
    return campos;
}

QString TQorFiltroConsulta::CondicaoPedaco(const QString &coluna, const QString &dobrado)
{
    // containing ignores case: the folded words are upper case already, so it lets through
    // at least every word holding the folded piece
    return coluna + QStringLiteral(" containing ") + fAspas(dobrado);
}

QString TQorFiltroConsulta::DePedaco(const QString &tabela, const QString &campo, const QString &dobrado)
{
    // the outer join keeps the vocabulary first: read whole (it is small) and each of its
    // words holding the piece looked up in the word table's index, never the word table
    // read for the vocabulary (the plan the optimizer picks for an inner join)
    QString de = QStringLiteral("from ") + tabela + QStringLiteral("VOCABULO d left join ") + tabela
                 + QStringLiteral("PALAVRA w on ");
    if (!campo.isEmpty())
        de += QStringLiteral("w.idCampo = d.idCampo and ");
    de += QStringLiteral("w.dePalavra = d.dePalavra where ");
    if (!campo.isEmpty())
        de += QStringLiteral("d.idCampo = ") + fAspas(campo) + kE;
    return de + CondicaoPedaco(QStringLiteral("d.dePalavra"), dobrado) + QStringLiteral(" and w.dePalavra is not null");
}

QString TQorFiltroConsulta::CondicaoPalavras(const QString &campo, const QStringList &palavras)
{
    QString c = campo.isEmpty() ? QString() : QStringLiteral("idCampo = ") + fAspas(campo) + kE;
    // no word: the empty one, which no row has, read by the index (a "1 = 0" would have
    // the plan read the whole field's range of the index)
    if (palavras.isEmpty())
        return c + QStringLiteral("dePalavra = ''");
    QStringList aspas;
    for (const QString &p : palavras)
        aspas << fAspas(p);
    return c + QStringLiteral("dePalavra in (") + aspas.join(QStringLiteral(", ")) + u')';
}

void TQorFiltroConsulta::PorPalavras(const QString &coluna, const QString &texto)
{
    if (!vazio(texto))
        m_texto += PecaPorPalavras(coluna, texto);
}

void TQorFiltroConsulta::DataDe(const QString &coluna, const QString &dataSQL)
{
    if (!vazio(dataSQL))
        m_texto += QStringLiteral("cast(") + coluna + QStringLiteral(" as date) >= ") + fAspas(dataSQL) + kE;
}

void TQorFiltroConsulta::DataAte(const QString &coluna, const QString &dataSQL)
{
    if (!vazio(dataSQL))
        m_texto += QStringLiteral("cast(") + coluna + QStringLiteral(" as date) <= ") + fAspas(dataSQL) + kE;
}

void TQorFiltroConsulta::Flag(const QString &coluna, bool ligado)
{
    m_texto += coluna + (ligado ? QStringLiteral(" = 'S'") : QStringLiteral(" = 'N'")) + kE;
}

void TQorFiltroConsulta::Adiciona(const QString &peca)
{
    m_texto += peca;
}

QString TQorFiltroConsulta::Monta(const QString &extra, const QString &fecho) const
{
    return extra + m_texto + fecho;
}

QString fMontaOrdem(const QList<TQorChaveOrdem> &chaves, const QString &descendente, const QString &padrao)
{
    QString ordem;
    for (const TQorChaveOrdem &c : chaves) {
        if (c.chave.trimmed().isEmpty())
            continue;
        if (!ordem.isEmpty())
            ordem += QStringLiteral(", ");
        ordem += c.chave + (c.desc ? descendente : QString());
    }
    return ordem.isEmpty() ? padrao : ordem;
}

bool fOrdemSemPrimeira(const QList<TQorChaveOrdem> &chaves)
{
    if (chaves.isEmpty() || !chaves.first().chave.trimmed().isEmpty())
        return false;
    for (int i = 1; i < chaves.size(); ++i)
        if (!chaves.at(i).chave.trimmed().isEmpty())
            return true;
    return false;
}
