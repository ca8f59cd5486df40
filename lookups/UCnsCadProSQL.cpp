/*
 * Builds the text of the product look-up's statement from plain switch and filter values; nothing
 * here runs it. Select joins the column list, the from-list, the text from Filtros and the order.
 * The filter pieces follow one convention: a piece is either empty or ends in " and ", so they can
 * be joined in sequence, and Select's closing "1=1" completes the last one. Column and subquery
 * texts name the product table as Pro, so whatever stands for it in the from-list must carry that
 * alias.
 */
#include "UCnsCadProSQL.h"

#include "UCnsFiltro.h"
#include "UQorUtils.h"

namespace cnscadpro {

namespace {

// The bracketed test of one search on dePro; the last one leaves out its " and " because
// PecaDescricao closes the group itself.
QString condicao(const QString &texto, bool ultima)
{
    return QStringLiteral(" ( ") + TQorFiltroConsulta::CondicaoPalavra(QStringLiteral("dePro"), texto)
           + (ultima ? QStringLiteral(" ) ") : QStringLiteral(" ) and "));
}

} // namespace

// Words are gathered while a quote is open, then searched as one text. With "PORTA LISA" AZUL,
// where the first two words are quoted, the first word leaves one quote open and is kept in
// `frase`, the second brings the count to two and closes the phrase, and the result is PORTA LISA
// and AZUL.
QStringList BuscasDescricao(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const QStringList palavras = TQorFiltroConsulta::Palavras(texto);
    QStringList buscas;
    QString frase;
    for (int i = 0; i < palavras.size(); ++i) {
        const QString palavra = palavras.at(i);
        const QString junto = frase + palavra;
        // Counted over the gathered text, not the word alone, so a quote opened some words earlier
        // still counts: one means open, two or more closed.
        const int aspas = int(junto.count(u'"'));
        const bool ultima = i + 1 == palavras.size();
        if (aspas == 1 && !ultima) {
            frase = junto + QStringLiteral(" "); // an open phrase gathers the word
            continue;
        }
        QString busca;
        if (aspas == 1)
            busca = palavra; // an unclosed phrase: the last word alone
        else if (aspas >= 2)
            busca = junto;
        else
            busca = palavra;
        // The next word must start afresh; text left here would carry its quotes into the next
        // count.
        frase.clear();
        // The quotes only mark the phrase and are not part of what is searched.
        buscas << busca.remove(u'"').trimmed();
    }
    return buscas;
}

// All the searches must be found, in whatever order they stand in the description. A text that is
// not blank gives at least one search, since the last word is always added, so the brackets are
// never empty.
QString PecaDescricao(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QString();
    const QStringList buscas = BuscasDescricao(texto);
    QString peca = QStringLiteral("(");
    for (int i = 0; i < buscas.size(); ++i)
        peca += condicao(buscas.at(i), i + 1 == buscas.size());
    return peca + QStringLiteral(" ) and ");
}

// Each word must be found in at least one of three windows of deprolong: characters 1 to 250, 251
// to 500 and 200 to 299. The third catches a word cut by the edge between the first two: ten
// characters starting at 245 end at 254, inside it. This holds for words of up to 50 characters.
// Text after character 500 is not searched, and quotes do not form phrases here.
QString PecaDescLonga(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QString();
    const QStringList palavras = TQorFiltroConsulta::Palavras(texto);
    const char *const janelas[] = {") from 1 for 250)) like UDF_COLLATEBR(", ") from 251 for 250)) like UDF_COLLATEBR(",
                                   ") from 200 for 100)) like UDF_COLLATEBR("};
    QString peca = QStringLiteral("(");
    for (int i = 0; i < palavras.size(); ++i) {
        const QString padrao = fAspas(u'%' + palavras.at(i) + u'%');
        QStringList partes;
        for (const char *j : janelas)
            partes << QStringLiteral("UDF_COLLATEBR(substring(upper(deprolong") + QLatin1String(j) + padrao;
        const bool ultima = i + 1 == palavras.size();
        // Each window's test leaves its last UDF_COLLATEBR( open. The join closes it between
        // windows; of the two brackets at the end, one closes the third window's and the other the
        // word's own group, which keeps the "or" from mixing with the "and" between words.
        peca += (ultima ? QStringLiteral(" (") : QStringLiteral("(")) + partes.join(QStringLiteral(") or  "))
                + (ultima ? QStringLiteral("))") : QStringLiteral(")) and "));
    }
    return peca + QStringLiteral(" ) and ");
}

// Movements of type 'E' add and the others subtract: 10 in and 3 out give 7. The opening bracket
// is left open, so the caller must append "group by estmov.cdpro)". With that grouping a product
// without movements gives NULL, not zero.
QString SubSaldo(const TCnsCadProChaves &c)
{
    QString s = QStringLiteral("(select sum(case when cadest.idMudaSaldo <> 'S' then 0 when estmov.tpmov = 'E' then "
                               "estmov.qtpro else (estmov.qtpro * -1) end)  from estmov join cadest on (cadest.cdFil = "
                               "estmov.cdFil and cadest.cdest = estmov.cdest)  where ");
    // With the switch off, the balance adds up the movements of every cdfil.
    if (c.filialSaldo)
        s += QStringLiteral("estmov.cdfil = ") + fAspas(c.filial) + QStringLiteral(" and ");
    return s + QStringLiteral(" ") + QStringLiteral("estmov.cdpro = Pro") + QStringLiteral(".cdpro ");
}

QString PecaCodigo(const QString &texto)
{
    // a code has six characters: a text of two or more that the code holds starts at one of
    // its first 7 - length places, each found by an index of the code from that place
    const qsizetype n = texto.size();
    // Texts the index conditions cannot express give no piece: "starting with" would take % and _
    // literally, and the LIKE that Filtros adds beforehand still decides.
    if (n < 2 || n > 6 || texto.trimmed().isEmpty() || texto.contains(u'%') || texto.contains(u'_'))
        return QString();
    QStringList lugares{QStringLiteral("cdPro starting with ") + fAspas(texto)};
    // A text of two characters is tried at places 1 to 5, one of four at places 1 to 3, and one of
    // six at the first only.
    for (qsizetype de = 2; de <= 7 - n; ++de)
        lugares << QStringLiteral("substring(cdPro from %1) starting with ").arg(de) + fAspas(texto);
    return u'(' + lugares.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
}

QString Filtros(const TCnsCadProChaves &c, const TCnsCadProFiltros &f)
{
    TQorFiltroConsulta t;
    t.Contendo(QStringLiteral("cdPro"), f.cdPro);
    // Added beside the LIKE, not in its place: it must let through every code the LIKE accepts.
    t.Adiciona(PecaCodigo(f.cdPro));
    t.Contendo(QStringLiteral("cdProRef"), f.cdProRef);
    t.Adiciona(PecaDescricao(f.dePro));
    t.Adiciona(PecaDescLonga(f.deProLong));
    t.Exato(QStringLiteral("cdUnMed"), f.cdUnMed);
    t.Comecando(QStringLiteral("Pro.deMasc"), f.deMasc);
    if (f.idAtivo == 1)
        t.Adiciona(QStringLiteral("idAtivo = 'S'") + QStringLiteral(" and "));
    else if (f.idAtivo == 2)
        t.Adiciona(QStringLiteral("idAtivo = 'N'") + QStringLiteral(" and "));
    // Rows with 'G' pass under both choices, so choosing products or services does not hide them.
    if (f.idServPro == 1)
        t.Adiciona(QStringLiteral("idServPro in ('P', 'G') and "));
    else if (f.idServPro == 2)
        t.Adiciona(QStringLiteral("idServPro in ('S', 'G') and "));
    // The balance is worked out for the products tested, and a NULL balance passes neither
    // comparison.
    if (c.filtroProEst && f.idProEst != 0)
        t.Adiciona(SubSaldo(c) + QStringLiteral("group by estmov.cdpro)")
                   + (f.idProEst == 1 ? QStringLiteral("  > 0  and ") : QStringLiteral("  <= 0  and ")));
    // ProFilhos exists in the statement only when Select adds its join. Both sides need the switch
    // and a text that is not blank; change them together.
    if (c.proFilhos)
        t.Contendo(QStringLiteral("ProFilhos.cdProPai"), f.cdProPai);
    if (c.usaFiltProdPropria && (f.idProdPropria == QLatin1String("S") || f.idProdPropria == QLatin1String("N")))
        t.Adiciona(QStringLiteral("Pro.IdProdPropria = ") + fAspas(f.idProdPropria) + QStringLiteral(" and "));
    return t.Texto();
}

QStringList ItensOrdem()
{
    return {QStringLiteral("CÓDIGO"),           QStringLiteral("HIERARQUIA"),     QStringLiteral("CÓD. DE REFERÊNCIA"),
            QStringLiteral("DESCRIÇÃO"),        QStringLiteral("UNIDADE DE MEDIDA"), QStringLiteral("LOCALIZAÇÃO"),
            QStringLiteral("PRODUTO/SERVIÇO"), QStringLiteral("ATIVO?"),         QStringLiteral("VALOR DE VENDA")};
}

// Finds the key by the item's position in ItensOrdem, so both lists must keep the same length and
// order: "VALOR DE VENDA" is at index 8 and gives VlVenda. Case and outer blanks are ignored.
QString ChaveOrdem(const QString &item)
{
    static const QStringList chaves{QStringLiteral("cdPro"),   QStringLiteral("Pro.deMasc"), QStringLiteral("CdProRef"),
                                    QStringLiteral("DePro"),   QStringLiteral("CdUnMed"),    QStringLiteral("deLocProd"),
                                    QStringLiteral("IdServPro"), QStringLiteral("idAtivo"),  QStringLiteral("VlVenda")};
    const int i = int(ItensOrdem().indexOf(item.toUpper().trimmed()));
    return i >= 0 ? chaves.at(i) : QString();
}

// The items keep their number, order and names whatever the switches say: a column that is off
// returns a constant, such as 0.00 for qtSaldo, so the positions after it do not shift.
QStringList Campos(const TCnsCadProChaves &c)
{
    const bool veiculo = c.tpOrdSrv == u'V';
    QString classe = QStringLiteral(" ('') TpClassPro ");
    if (c.classifProd)
        classe = QStringLiteral("(case Pro.TpClassPro when 'A' then 'A - ACABADO' when 'S' then 'S - SEMI-ACABADO' "
                                "when 'M' then 'M - MATÉRIA PRIMA' when 'C' then 'C - CONDIMENTOS' when 'E' then "
                                "'E - EMBALAGENS' when 'D' then 'D - MAT. SECUNDARIO' when 'T' then 'T - TINTAS' when "
                                "'B' then 'B - BASES' when 'Y' then 'Y - CORANTES' End) TpClassPro ");
    // The promotion price shows through the day of dtProm and is 0 from the next day, or when
    // idProm is 'N'. The cost procedure is called only with the product registry right.
    return {
        QStringLiteral("(Pro.cdpro) cdpro"),
        QStringLiteral("coalesce((Pro.cdproref), (Pro.cdpro) ) CDPROREF_CDPRO"),
        QStringLiteral("(Pro.cdproref) cdproref"),
        QStringLiteral("(Pro.cdGTIN) cdGTIN"),
        veiculo ? QStringLiteral("(select max(pro2.depro) from cadpro pro2 where (Pro.demasc = pro2.demasc and "
                                 "Pro.tppro = 'G') or (Pro.demasc <>  pro2.demasc and Pro.demasc like pro2.demasc ||'%' "
                                 "and Pro.tppro = 'P') ) DemascVeic")
                : QStringLiteral("(Pro.deMasc) deMascVeic"),
        QStringLiteral("Pro.deprolong"),
        classe,
        QStringLiteral("(Pro.deMasc) deMasc"),
        c.tracos ? QStringLiteral("(case when (udf_Pos('.', Pro.deMasc) = 0) then Pro.dePro else udf_PadL('', '--', "
                                  "udf_Len(Pro.deMasc)) || ' ' || Pro.dePro end) dePro")
                 : QStringLiteral("(Pro.depro) dePro"),
        QStringLiteral("Pro.cdUnMed"),
        c.saldo ? SubSaldo(c) + QStringLiteral("group by estmov.cdpro) qtSaldo") : QStringLiteral("(0.00) qtSaldo"),
        QStringLiteral("Pro.vlVenda"),
        QStringLiteral("(Pro.depro) deProVeic"),
        c.cadastroProdutos ? QStringLiteral("(select rVlCstPro  from ftCustoPro(") + fAspas(c.usuario)
                                 + QStringLiteral(", ") + fAspas(c.filial) + QStringLiteral(", ")
                                 + fAspas(c.estoqueVenda) + QStringLiteral(", ") + QStringLiteral("Pro.cdpro")
                                 + QStringLiteral(", ") + fAspas(QStringLiteral("X")) + QStringLiteral(", ")
                                 + fAspas(QStringLiteral("N")) + QStringLiteral(") ") + QStringLiteral(" ) vlCusto")
                           : QStringLiteral("(0.0000) vlCusto"),
        QStringLiteral("(case when Pro.idProm = 'N' then 0 when cast(Pro.dtProm as date) < current_date then 0 else "
                       "Pro.vlProm  end) vlProm"),
        QStringLiteral("Coalesce(Pro.CdLocalidade || ' - ' || Loc.DeLocalidade ,Pro.deLocProd)  deLocProd"),
        QStringLiteral("(' ') cdmarca"),
        QStringLiteral("(' ') demarca"),
        QStringLiteral("(case when Pro.idServPro = 'G' then ' ' when Pro.idServPro = 'S' then 'Serviço' else 'Produto' "
                       "end) idServPro"),
        QStringLiteral("(case when Pro.idAtivo = 'N' then 'NÃO' else ' ' end) idAtivo"),
        QStringLiteral("(Pro.deMasc) deMasc2"),
        QStringLiteral("Pro.vlvendamin"),
        QStringLiteral("Pro.idProm"),
        QStringLiteral("Pro.dtprom"),
        QStringLiteral("(case when Pro.idIAT = 'A' then 'ARREDONDAMENTO' when Pro.idIAT = 'T' then 'TRUNCAMENTO' else "
                       "''  end) idIAT"),
        QStringLiteral("(case when Pro.idIPPT = 'P' then 'MERC. PRÓPRIA' when Pro.idIPPT = 'T' then 'MERC. TERCEIROS' "
                       "else ''  end) idIPPT"),
        QStringLiteral("(0) peAliq"),
        QStringLiteral("Null CdProPai"),
        QStringLiteral("NULL IdTipo"),
    };
}

// The cut comes before the filters: Select tests only these rows, so fewer than `linhas` may
// remain.
QString AmostraOrdem(int linhas, const QString &ordem)
{
    return QStringLiteral("(select first %1 * from cadpro order by %2) pro").arg(linhas).arg(ordem);
}

QString Select(const TCnsCadProChaves &c, const TCnsCadProFiltros &f, const QString &filtroExtra,
               const QString &ordem, const QString &joinFilial, const QString &tabela, bool naOrdem)
{
    QString s = QStringLiteral("select ") + Campos(c).join(QStringLiteral(", ")) + QStringLiteral(" from ")
                + (tabela.isEmpty() ? QStringLiteral("cadpro pro") : tabela) + QStringLiteral(" ")
                + QStringLiteral("Left Join CadLocalidade Loc On (Loc.CdLocalidade = pro.CdLocalidade) ");
    // The join can repeat a product once per matching row, so it is made only when the parent
    // filter needs it.
    if (c.proFilhos && !f.cdProPai.trimmed().isEmpty())
        s += QStringLiteral("left Join cadProFilhos ProFilhos ON( ProFilhos.CdProFilho = Pro.Cdpro) ");
    // `filtroExtra` runs straight into the filters, so when it is not empty it must end in " and "
    // too.
    s += joinFilial + QStringLiteral(" where ") + filtroExtra + Filtros(c, f) + QStringLiteral(" 1=1 ");
    if (!c.grupos)
        s += QStringLiteral("and Pro.tpPro = 'P' ");
    if (naOrdem)
        return s; // the rows come in the list's order from the word table's index
    // `ordem` must hold at least one key here, or the clause would end unfinished; with `naOrdem`
    // it is not used, nor is limpaCampos.
    s += QStringLiteral("order by ");
    if (c.limpaCampos)
        s += QStringLiteral("Pro.dePro, ");
    return s + ordem;
}

} // namespace cnscadpro
