#include "UCnsFiltro.h"

#include "FbClient.h"
#include "UQorConexao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kE = QStringLiteral(" and ");
// The word rows counted for a piece at most: enough to tell the rare pieces. Each row
// counted is a row read, and in a registry grown one save at a time the rows of a word lie
// each on a page of its own: counting common words further (to choose among them) cost more
// than the search it chose for.
constexpr int kContagemPalavras = 1000;
// The words of a piece looked for in the index at each word row of the leading piece at most.
constexpr int kPalavrasPorLinha = 8;
// The words whose rows the _UNIAO procedure merges at most for a leader in the list's order
// (each more a cursor open along the index; a row goes through a step per halving): as many as
// the vocabulary gives a piece (a size's piece, "X8X", in some five hundred; past 256 its rows
// were gathered and sorted, or the whole table read when they were over 2,000).
constexpr int kPalavrasUniao = TQorFiltroConsulta::kLimitePalavras;
// The copies of one procedure the engine runs at once on a connection, whatever statements they
// belong to; one more fails "Too many concurrent executions of the same request".
constexpr int kCopiasPorConexao = 1000;
// The first rows by code whose texts tell how common each piece is.
constexpr int kAmostraCodigo = 2000;
// The places of the words side by side (dePalavra1 to dePalavra6).
constexpr int kLugaresConjunto = 6;
// The beginnings (see TQorFiltroConsulta::Comecos) of a piece's words read one by one along the
// word index at most, for its count or its rows; a piece of more is read through the vocabulary:
// each of its words found there looked up in the word index (no statement that names them all).
constexpr int kComecosPorNome = 40;
// How many of the first rows by code (of kAmostraCodigo) hold a piece, at most, for its word rows
// to be gathered whole through the vocabulary, the other pieces tested on each (three in a
// hundred: at a million rows some tens of thousands of rows read, each by its key), and hold all
// the pieces, at most, for those rows to be few enough to sort (one in two hundred).
constexpr int kAmostraColheita = 60;
constexpr int kAmostraJuntos = 10;
// The word rows read in the order they lie in the word table (a page holds a hundred or more of
// them: 14 ms warm at a million products) that tell which of the pieces counted to
// kContagemPalavras has fewer word rows, when the rows of one of them are to be gathered whole:
// a piece in one word row of two hundred shows there a hundred times, so a quarter fewer rows is
// told apart, where the first rows by code (a piece in one product of forty shows there some
// fifty times) cannot ("X15 20X" at a million products: 66 and 64 of them held X15 and 20X, in
// 23,431 and 31,531 word rows; the rows of 20X gathered in 0.20 s, those of X15 in 0.12 s).
constexpr int kAmostraPalavras = 20000;
// The rows of the table a row of the first by code stands for when they are all read (at a
// million rows 500; fewer rows in the table than kAmostraCodigo: each stands for itself), and
// the page a walk in the list's order stops at (the lists' page), weighing the gathering of a
// piece's rows against that walk (see fLeituraPalavras).
constexpr int kPesoAmostra = 500;
constexpr int kPaginaDaLista = 100;
// The words named to a call of the _LINHAS procedure (its text's bound), and the calls of one
// statement at most (more: the vocabulary read again in the statement).
constexpr int kTextoLinhas = 8000;
constexpr int kChamadasLinhas = 6;
// The vocabulary's folded words (`coluna`) holding one of the folded pieces. (A `like` of a
// plain piece costs less than `containing`, but only on words that upper case leaves as they
// are, and telling those costs more than the `containing` it saves: 47 against 31 ms over the
// 34,000 words of a million products.)
QString vocabuloContem(const QString &coluna, const QStringList &dobrados)
{
    QStringList ou;
    for (const QString &d : dobrados)
        ou << TQorFiltroConsulta::CondicaoPedaco(coluna, d);
    return u'(' + ou.join(QStringLiteral(" or ")) + u')';
}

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

QString TQorFiltroConsulta::CondicaoPalavras(const QString &campo, const QStringList &palavras, const QString &tabela)
{
    const QString w = tabela.isEmpty() ? QString() : tabela + u'.';
    QString c = campo.isEmpty() ? QString() : w + QStringLiteral("idCampo = ") + fAspas(campo) + kE;
    // no word: the empty one, which no row has, read by the index (a "1 = 0" would have
    // the plan read the whole field's range of the index)
    if (palavras.isEmpty())
        return c + w + QStringLiteral("dePalavra = ''");
    if (palavras.size() == 1)
        return c + w + QStringLiteral("dePalavra = ") + fAspas(palavras.first());
    QStringList aspas;
    for (const QString &p : palavras)
        aspas << fAspas(p);
    return c + w + QStringLiteral("dePalavra in (") + aspas.join(QStringLiteral(", ")) + u')';
}

QStringList TQorFiltroConsulta::Comecos(const QStringList &palavras, const QString &dobrado)
{
    QStringList cortadas;
    for (const QString &p : palavras) {
        // (a word where the piece is not found as written here, whole: whatever begins with it
        // holds it too)
        const qsizetype i = dobrado.isEmpty() ? -1 : p.indexOf(dobrado);
        cortadas << (i < 0 ? p : p.left(i + dobrado.size()));
    }
    std::sort(cortadas.begin(), cortadas.end());
    QStringList comecos;
    for (const QString &c : std::as_const(cortadas))
        if (comecos.isEmpty() || !c.startsWith(comecos.last()))
            comecos << c;
    return comecos;
}

QString TQorFiltroConsulta::CondicaoComecos(const QString &coluna, const QStringList &comecos)
{
    // none: the empty word, which no row has (read by the index)
    if (comecos.isEmpty())
        return coluna + QStringLiteral(" = ''");
    QStringList c;
    for (const QString &p : comecos)
        c << coluna + QStringLiteral(" starting with ") + fAspas(p);
    return c.size() == 1 ? c.first() : u'(' + c.join(QStringLiteral(" or ")) + u')';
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

TQorLeituraPalavras fLeituraPalavras(QWidget *form, const TQorBuscaPalavras &t, const QList<TQorPedacoBusca> &pedacos,
                                     bool ordemDaLista, int limite, int linhasConjunto, bool decimoNaOrdem,
                                     int linhasPares)
{
    const QString tabelaPalavras = t.tabela + QStringLiteral("PALAVRA");
    // the index and the merge procedure (made at start on an older database: a start that
    // could not make it leaves the whole table to pieces of several words)
    const QString prontas =
        pedacos.isEmpty() ? QString()
                          : fValorUmPedido(form, QStringLiteral("select (select count(*) from RDB$INDICES where RDB$INDEX_NAME = ")
                                                + fAspas(t.indice)
                                                + QStringLiteral(") || (select count(*) from RDB$PROCEDURES where "
                                                                 "RDB$PROCEDURE_NAME = ")
                                                + fAspas(tabelaPalavras + QStringLiteral("_UNIAO"))
                                                + QStringLiteral(") || (select count(*) from RDB$INDICES where "
                                                                 "RDB$INDEX_NAME = ")
                                                + fAspas(QStringLiteral("IDX_") + t.tabela + QStringLiteral("CONJUNTO_MAIS"))
                                                + QStringLiteral(") || (select count(*) from RDB$INDICES where "
                                                                 "RDB$INDEX_NAME = ")
                                                + fAspas(QStringLiteral("IDX_") + t.tabela + QStringLiteral("CONJUNTO_CODIGO"))
                                                + QStringLiteral(") || (select count(*) from RDB$PROCEDURES where "
                                                                 "RDB$PROCEDURE_NAME = ")
                                                + fAspas(tabelaPalavras + QStringLiteral("_LINHAS"))
                                                + QStringLiteral(") || (select count(*) from RDB$TRIGGERS where "
                                                                 "RDB$TRIGGER_NAME = ")
                                                + fAspas(t.tabela + QStringLiteral("_PALAVRAS"))
                                                + QStringLiteral(" and RDB$TRIGGER_SOURCE containing ")
                                                + fAspas(QLatin1String(TQorFiltroConsulta::kMarcaCurtas))
                                                + QStringLiteral(") || (select count(*) from RDB$INDICES where "
                                                                 "RDB$INDEX_NAME = ")
                                                + fAspas(QStringLiteral("IDX_") + t.tabela + QStringLiteral("PARES_MAIS"))
                                                + QStringLiteral(") || (select count(*) from RDB$TRIGGERS where "
                                                                 "RDB$TRIGGER_NAME = ")
                                                + fAspas(t.tabela + QStringLiteral("_PALAVRAS"))
                                                + QStringLiteral(" and RDB$TRIGGER_SOURCE containing ")
                                                + fAspas(t.tabela + QStringLiteral("PARES"))
                                                + QStringLiteral(") from RDB$DATABASE"));
    if (!prontas.startsWith(u'1'))
        return {}; // a database whose word table is not ready yet
    const bool comMerge = prontas.mid(1, 1) == QLatin1String("1");
    // the words side by side filled (their last index made), a longer value's in rows of two
    // of its groups of words (the index of a code's rows, made with them; a database filled
    // before, whose longer values have a single row, gets it at start)
    const bool comConjunto = prontas.mid(2, 2) == QLatin1String("11");
    // the rows of a list of words, word after word (made at start on an older database)
    const bool comLinhas = prontas.mid(4, 1) == QLatin1String("1");
    // the words of one or two characters have their rows too (the products': their trigger
    // carries the mark, set in the transaction that wrote the rows of before)
    const bool comCurtas = prontas.mid(5, 1) == QLatin1String("1");
    const auto curta = [](const QString &p) { return p.size() < TQorFiltroConsulta::kMenorPalavra; };
    QStringList brutos;
    for (const TQorPedacoBusca &p : pedacos)
        brutos << p.pedaco;
    // each piece folded as the search folds it, then as the trigger folds the words (upper case
    // first: the pairs side by side are compared whole)
    QStringList campos = TQorFiltroConsulta::CamposDobrados(brutos);
    for (const QString &p : std::as_const(brutos))
        campos << QStringLiteral("UDF_COLLATEBR(UPPER(") + fAspas(p) + QStringLiteral("))");
    QStringList dobrados = fGetMatrix(form, campos, QStringLiteral("from RDB$DATABASE")).value(0);
    if (dobrados.size() != 2 * pedacos.size())
        return {};
    const QStringList maiusculos = dobrados.mid(pedacos.size());
    dobrados.resize(pedacos.size());
    const QString codigo = t.chave.last();
    // the rows of the codes `k` gives, for the list to test; sorted here in the list's own order
    // (`naOrdem`: before the list's joins, each row joined as the list reads it, the first page's
    // only), or for the list to sort
    QStringList chaveC;
    for (const QString &c : t.chave)
        chaveC << QStringLiteral("c.") + c;
    const auto linhasDosCodigos = [&](const QString &k, bool naOrdem) -> TQorLeituraPalavras {
        const QString de = QStringLiteral("(select c.* from (") + k + QStringLiteral(") k join ") + t.tabela.toLower()
                           + QStringLiteral(" c on c.") + codigo + QStringLiteral(" = k.") + codigo;
        if (naOrdem)
            return {de + QStringLiteral(" order by ") + chaveC.join(QStringLiteral(", ")) + QStringLiteral(") ") + t.apelido,
                    true};
        return {de + QStringLiteral(") ") + t.apelido, false};
    };
    // whether the rows `onde` names are no more than `ate` (counted that far only)
    const auto poucasLinhas = [&](const QString &onde, int ate) {
        bool ok = false;
        const int n = fValorUmPedido(form, QStringLiteral("select count(*) from (select first %1 1 x").arg(std::max(0, ate) + 1)
                                          + onde + u')')
                          .toInt(&ok);
        return ok && n <= ate;
    };
    // Several pieces holding digits (sizes, numbers, references: "10 12 15", "X4 X2 X3", "20X X15"),
    // each in thousands of words whose rows would be read one by one: the rows holding a pair of
    // characters of each, from the indexes of the pairs side by side (CADPROPARES, filled and kept
    // by today's trigger) alone, when they are `linhasPares` or fewer; the list tests them (a row
    // holding every piece holds each of its pairs; a description of more pairs than places is
    // always taken). Asked before the vocabulary is read: it is not needed then. Not asked when the
    // first rows in the list's order held a tenth of a page (the pieces are together in some
    // thousands of rows or more: "X2 X3", 12,781 at 780,000 products, whose count to the bound cost
    // 40 ms before the walk along that order gave the page).
    if (prontas.mid(6, 2) == QLatin1String("11") && linhasPares >= 0 && !(ordemDaLista && decimoNaOrdem)) {
        QList<QStringList> paresDasPecas;
        for (const QString &d : maiusculos) {
            QStringList pares;
            const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
            for (qsizetype i = 0; i + 1 < d.size(); ++i) {
                const QString par = d.mid(i, 2);
                if ((digito(par.at(0)) || digito(par.at(1))) && !pares.contains(par))
                    pares << par;
            }
            if (!pares.isEmpty())
                paresDasPecas << pares;
        }
        if (paresDasPecas.size() > 1) {
            // a pair of each piece first, then the others, as far as kParesBusca
            QStringList escolhidos;
            for (qsizetype k = 0; escolhidos.size() < TQorFiltroConsulta::kParesBusca; ++k) {
                bool algum = false;
                for (const QStringList &pares : std::as_const(paresDasPecas))
                    if (k < pares.size() && escolhidos.size() < TQorFiltroConsulta::kParesBusca) {
                        algum = true;
                        if (!escolhidos.contains(pares.at(k)))
                            escolhidos << pares.at(k);
                    }
                if (!algum)
                    break;
            }
            QStringList grupos, indices;
            for (const QString &par : std::as_const(escolhidos)) {
                QStringList lugares;
                for (int k = 1; k <= TQorFiltroConsulta::kLugaresPares; ++k)
                    lugares << QStringLiteral("s.dePar%1 = ").arg(k) + fAspas(par);
                grupos << u'(' + lugares.join(QStringLiteral(" or ")) + QStringLiteral(" or s.idMais = 'S')");
            }
            for (int k = 1; k <= TQorFiltroConsulta::kLugaresPares; ++k)
                indices << QStringLiteral("IDX_%1PARES_%2").arg(t.tabela).arg(k);
            indices << QStringLiteral("IDX_%1PARES_MAIS").arg(t.tabela);
            // (the plan named: the engine takes a pair in tens of thousands of rows as too dear to
            // look up and reads the rows of the first pair instead, "10 12 15" 120 ms against 15)
            const QString onde = QStringLiteral(" from ") + t.tabela + QStringLiteral("PARES s where ")
                                 + grupos.join(kE) + QStringLiteral(" plan (s index (") + indices.join(QStringLiteral(", "))
                                 + QStringLiteral("))");
            if (poucasLinhas(onde, linhasPares))
                // (distinct: a start filling the rows beside another computer's save may leave a
                // product's rows twice)
                return linhasDosCodigos(QStringLiteral("select distinct s.") + codigo + onde, ordemDaLista);
        }
    }
    // where the word rows of a piece's words are, under the name w: by their beginnings, or
    // through the vocabulary (v) when they are many
    const auto daPeca = [&](const QString &campo, const QString &dobrado, const QStringList &comecos,
                            const QStringList &palavras) {
        const QString doCampo = campo.isEmpty() ? QString() : QStringLiteral("w.idCampo = ") + fAspas(campo) + kE;
        if (comecos.size() <= kComecosPorNome)
            return QStringLiteral(" from ") + tabelaPalavras + QStringLiteral(" w where ") + doCampo
                   + TQorFiltroConsulta::CondicaoComecos(QStringLiteral("w.dePalavra"), comecos);
        // the words read from the vocabulary named to a procedure that looks each up in the
        // word index (a text of up to 8,000 characters a call, the calls joined): no second
        // scan of the vocabulary (at a million rows tens of thousands of words, read again for
        // each count and for the rows)
        if (comLinhas) {
            QStringList chamadas;
            QString texto;
            const auto chama = [&] {
                QStringList args;
                if (!campo.isEmpty())
                    args << fAspas(campo);
                args << fAspas(texto);
                chamadas << QStringLiteral("select * from ") + tabelaPalavras + QStringLiteral("_LINHAS(")
                                + args.join(QStringLiteral(", ")) + u')';
                texto.clear();
            };
            for (const QString &p : palavras) {
                if (!texto.isEmpty() && texto.size() + 1 + p.size() > kTextoLinhas)
                    chama();
                texto += (texto.isEmpty() ? QString() : QStringLiteral(" ")) + p;
            }
            if (!texto.isEmpty())
                chama();
            if (chamadas.size() <= kChamadasLinhas)
                return QStringLiteral(" from (") + chamadas.join(QStringLiteral(" union all ")) + QStringLiteral(") w where 1 = 1");
        }
        // (a left join: the vocabulary read first, each of its words looked up by the index)
        return QStringLiteral(" from ") + t.tabela + QStringLiteral("VOCABULO v left join ") + tabelaPalavras
               + QStringLiteral(" w on ") + (campo.isEmpty() ? QString() : QStringLiteral("w.idCampo = v.idCampo and "))
               + QStringLiteral("w.dePalavra = v.dePalavra where ")
               + (campo.isEmpty() ? QString() : QStringLiteral("v.idCampo = ") + fAspas(campo) + kE)
               + vocabuloContem(QStringLiteral("v.dePalavra"), {dobrado}) + QStringLiteral(" and w.")
               + t.chave.last() + QStringLiteral(" is not null");
    };
    // the word rows of a piece's words, counted up to `ate`: beginning by beginning (see
    // Comecos), each range read along the word table's index in its own order, so the count
    // stops at its bound (a list of words, or no order, has the engine gather every index entry
    // of the words before the first row: at a million rows a common word's tens of thousands);
    // many beginnings, through the vocabulary, word after word
    const auto conta = [&](const QString &campo, const QString &dobrado, const QStringList &comecos,
                           const QStringList &palavras, int ate, bool *ok) {
        if (comecos.size() > kComecosPorNome) {
            const int n = fValorUmPedido(form, QStringLiteral("select count(*) from (select first %1 1 x").arg(ate)
                                              + daPeca(campo, dobrado, comecos, palavras) + u')')
                              .toInt(ok);
            return *ok ? n : 0;
        }
        QStringList ordem;
        if (!campo.isEmpty())
            ordem << QStringLiteral("w.idCampo");
        ordem << QStringLiteral("w.dePalavra");
        for (const QString &c : t.chave)
            ordem << QStringLiteral("w.") + c;
        const QString doCampo = campo.isEmpty() ? QString() : QStringLiteral("w.idCampo = ") + fAspas(campo) + kE;
        int n = 0;
        *ok = true;
        for (const QString &comeco : comecos) {
            if (n >= ate)
                break;
            n += fValorUmPedido(form, QStringLiteral("select count(*) from (select first %1 1 x from ").arg(ate - n) + tabelaPalavras
                                     + QStringLiteral(" w where ") + doCampo
                                     + TQorFiltroConsulta::CondicaoComecos(QStringLiteral("w.dePalavra"), {comeco})
                                     + QStringLiteral(" order by ") + ordem.join(QStringLiteral(", ")) + u')')
                     .toInt(ok);
            if (!*ok)
                break;
        }
        return n;
    };
    struct Pedaco
    {
        QString campo;
        QString dobrado;
        QStringList palavras;
        QStringList comecos; // of the words (see Comecos)
        int linhas;
    };
    QList<Pedaco> lidos;
    // every piece, those the word tables cannot give too: a piece of the field the word row
    // carries is tested on it
    QList<Pedaco> todos;
    // The vocabulary is read whole (it is far smaller than the table) for the words holding a
    // piece: once for all the pieces of a field, each word marked by the engine with the pieces
    // it holds (a scan of the vocabulary a piece: a description of nine words typed whole read
    // it nine times). More words than the pieces' bounds together: each piece not yet known to
    // be in too many words read alone.
    const int porPeca = TQorFiltroConsulta::kLimiteVocabulario + 1;
    QList<QStringList> vocabulario(pedacos.size());
    QList<bool> vocabularioLido(pedacos.size(), false);
    {
        QMap<QString, QList<int>> porCampoVoc;
        for (int i = 0; i < pedacos.size(); ++i)
            porCampoVoc[pedacos.at(i).campo] << i;
        for (auto it = porCampoVoc.cbegin(); it != porCampoVoc.cend(); ++it) {
            const QList<int> &ids = it.value();
            if (ids.size() < 2)
                continue;
            QStringList marcas, algum;
            for (int i : ids) {
                marcas << QStringLiteral("iif(%1, '1', '0')")
                              .arg(TQorFiltroConsulta::CondicaoPedaco(QStringLiteral("dePalavra"), dobrados.at(i)));
                algum << dobrados.at(i);
            }
            const qsizetype teto = qsizetype(ids.size()) * porPeca;
            const QorMatrix m = fGetMatrix(
                form, {QStringLiteral("first %1 dePalavra").arg(teto), marcas.join(QStringLiteral(" || "))},
                QStringLiteral("from ") + t.tabela + QStringLiteral("VOCABULO where ")
                    + (it.key().isEmpty() ? QString() : QStringLiteral("idCampo = ") + fAspas(it.key()) + kE)
                    + vocabuloContem(QStringLiteral("dePalavra"), algum));
            for (const QStringList &l : m) {
                const QString &marca = l.value(1);
                for (int k = 0; k < ids.size(); ++k)
                    if (marca.mid(k, 1) == QLatin1String("1") && vocabulario.at(ids.at(k)).size() < porPeca)
                        vocabulario[ids.at(k)] << l.value(0);
            }
            // (the read stopped at its bound: a piece marked in more words than its own bound is
            // known to be in too many, whatever the rest holds, and is not read again; the others
            // are, alone. "X2 X3", each in more than 5,000 words: 50 ms of reading again.)
            const bool inteiro = m.size() < teto;
            for (int i : ids) {
                if (inteiro || vocabulario.at(i).size() >= porPeca)
                    vocabularioLido[i] = true;
                else
                    vocabulario[i].clear();
            }
        }
    }
    for (int i = 0; i < pedacos.size(); ++i) {
        const QString &campo = pedacos.at(i).campo;
        todos.append({campo, dobrados.at(i), {}, {}, 0});
        QStringList palavras = vocabulario.at(i);
        if (!vocabularioLido.at(i)) {
            QString de = QStringLiteral("from ") + t.tabela + QStringLiteral("VOCABULO where ");
            if (!campo.isEmpty())
                de += QStringLiteral("idCampo = ") + fAspas(campo) + kE;
            for (const QStringList &l : fGetMatrix(form, {QStringLiteral("first %1 dePalavra").arg(porPeca)},
                                                   de + vocabuloContem(QStringLiteral("dePalavra"), {dobrados.at(i)})))
                palavras << l.value(0);
        }
        if (palavras.size() > TQorFiltroConsulta::kLimiteVocabulario)
            continue; // in too many words ("X", "1"): the list's own test decides
        // a word of one or two characters without word rows (the partners' trigger leaves them
        // out): a piece lying in one is left to the list's own test
        if (!comCurtas && std::any_of(palavras.cbegin(), palavras.cend(), curta))
            continue;
        // (a size's piece, X15 in 3,000 words: counting its rows and then 2,001 of them, to learn
        // they are too many to gather, cost 0.1-0.2 s before the same walk along the list)
        if (ordemDaLista && decimoNaOrdem && pedacos.size() == 1 && palavras.size() > kPalavrasUniao)
            return {};
        // (its word rows counted below, once the words side by side had their say)
        lidos.append({campo, dobrados.at(i), palavras, TQorFiltroConsulta::Comecos(palavras, dobrados.at(i)), 0});
    }
    if (lidos.isEmpty())
        return {};
    // (the same for several pieces each in more words than the merge follows, "X2 X3": no word
    // row can lead a walk in the list's order, and the list's own walk comes first)
    if (ordemDaLista && decimoNaOrdem && std::all_of(lidos.cbegin(), lidos.cend(), [](const auto &p) {
            return p.palavras.size() > kPalavrasUniao;
        }))
        return {};
    const auto dasPalavras = [&](const Pedaco &p) { return daPeca(p.campo, p.dobrado, p.comecos, p.palavras); };
    const QString codigoW = QStringLiteral("w.") + codigo;
    // a piece in no word of the vocabulary: no row holds it
    for (const Pedaco &p : std::as_const(lidos))
        if (p.palavras.isEmpty())
            return linhasDosCodigos(QStringLiteral("select distinct ") + codigoW + dasPalavras(p), false);
    // How common each piece is, as the first rows by code tell (in a registry grown one save at a
    // time, the order of the saves: rows of every name and kind), each piece's text tested there;
    // read once, when first asked.
    const auto coluna = [&](const QString &campo) {
        for (const auto &[c, col] : t.textos)
            if (c == campo)
                return col;
        return QString();
    };
    // (after each piece's count, the count of the rows holding every piece, then of the rows read)
    QList<int> nAmostra;
    const auto amostra = [&](int i) {
        if (nAmostra.isEmpty()) {
            nAmostra = QList<int>(lidos.size() + 2, 0);
            QStringList somas, colunas, todas;
            for (const Pedaco &p : lidos) {
                const QString contem = QStringLiteral("c.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
                somas << QStringLiteral("sum(iif(%1, 1, 0))").arg(contem);
                todas << contem;
                if (!colunas.contains(coluna(p.campo)))
                    colunas << coluna(p.campo);
            }
            somas << QStringLiteral("sum(iif(%1, 1, 0))").arg(todas.join(kE)) << QStringLiteral("count(*)");
            const QStringList n = fGetMatrix(form, somas,
                                             QStringLiteral("from (select first %1 ").arg(kAmostraCodigo)
                                                 + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                                 + t.tabela + QStringLiteral(" order by ") + codigo + QStringLiteral(") c"))
                                      .value(0);
            for (int k = 0; k < nAmostra.size(); ++k)
                nAmostra[k] = n.value(k).toInt();
        }
        return nAmostra.at(i);
    };
    // Several pieces: the rows holding a word of each, from the indexes of
    // the words side by side alone (each piece's words looked up at every place by their
    // beginnings, the sets of the pieces intersected by the engine before a row is read), counted
    // up to `linhasConjunto`. Fewer: they are the rows the list tests and sorts (a person's whole
    // name, "MARIA JOSE DA SILVA": some hundred rows where each of its words is in tens of
    // thousands; "MARIA JOSE", whose rows lie in the middle of MARIA's in the list's order; two
    // sizes' pieces, "X8X 01", each in hundreds of words); more: a page comes within the first
    // rows of the leader's walk below. The pieces of the field most of them are in, those of fewest
    // beginnings first as far as kComecosConjunto; the others are left to the list's test (and
    // to the gathering below). A longer value's rows hold any two of its words together, not
    // all: its rows are taken when they hold the two pieces the first rows by code hold least,
    // whatever the other pieces (the list tests those), so no length of a value lets every such
    // value in. Asked before the pieces' word rows are counted: the rows of two pieces together
    // are never more than either's, and the indexes give them without a row read, so a name or
    // a description typed whole served here counts none of its pieces.
    if (linhasConjunto >= 0 && comConjunto && lidos.size() > 1) {
        QMap<QString, int> porCampo;
        for (const Pedaco &p : lidos)
            ++porCampo[p.campo];
        QString campo = lidos.first().campo;
        for (auto it = porCampo.cbegin(); it != porCampo.cend(); ++it)
            if (it.value() > porCampo.value(campo))
                campo = it.key();
        // the pieces of fewest beginnings first, as many as the statement takes
        // (a piece lying in a short word: the words side by side hold none, the list tests it)
        QList<int> doCampo;
        for (int i = 0; i < lidos.size(); ++i)
            if (lidos.at(i).campo == campo && !lidos.at(i).comecos.isEmpty()
                && std::none_of(lidos.at(i).palavras.cbegin(), lidos.at(i).palavras.cend(), curta))
                doCampo << i;
        std::stable_sort(doCampo.begin(), doCampo.end(),
                         [&](int a, int b) { return lidos.at(a).comecos.size() < lidos.at(b).comecos.size(); });
        qsizetype nomeados = 0;
        for (qsizetype j = 0; j < doCampo.size(); ++j) {
            nomeados += lidos.at(doCampo.at(j)).comecos.size();
            if (nomeados > TQorFiltroConsulta::kComecosConjunto) {
                doCampo.resize(j);
                break;
            }
        }
        if (doCampo.size() > 2)
            std::stable_sort(doCampo.begin(), doCampo.end(), [&](int a, int b) { return amostra(a) < amostra(b); });
        const auto grupo = [&](int i) {
            QStringList lugares;
            for (int k = 1; k <= kLugaresConjunto; ++k)
                lugares << TQorFiltroConsulta::CondicaoComecos(QStringLiteral("s.dePalavra%1").arg(k), lidos.at(i).comecos);
            return u'(' + lugares.join(QStringLiteral(" or ")) + u')';
        };
        if (doCampo.size() > 1) {
            QString juntos = grupo(doCampo.at(0)) + kE + grupo(doCampo.at(1));
            if (doCampo.size() > 2) {
                QStringList outros;
                for (qsizetype j = 2; j < doCampo.size(); ++j)
                    outros << grupo(doCampo.at(j));
                juntos += kE + QStringLiteral("((") + outros.join(kE) + QStringLiteral(") or s.idMais = 'S')");
            }
            // (the field tested on the rows the indexes give; the plan named, for the engine takes a
            // piece of dozens of beginnings as too dear to look up and reads every row of the
            // others instead: "CAIXA X8X" 3.3 s at a million rows, 0.05-0.08 s with the plan)
            QStringList indices;
            for (int k = 1; k <= kLugaresConjunto; ++k)
                indices << QStringLiteral("IDX_%1CONJUNTO_%2").arg(t.tabela).arg(k);
            if (doCampo.size() > 2)
                indices << QStringLiteral("IDX_%1CONJUNTO_MAIS").arg(t.tabela);
            const QString onde = QStringLiteral(" from ") + t.tabela + QStringLiteral("CONJUNTO s where ")
                                 + (campo.isEmpty() ? QString() : QStringLiteral("s.idCampo = ") + fAspas(campo) + kE)
                                 + juntos + QStringLiteral(" plan (s index (") + indices.join(QStringLiteral(", "))
                                 + QStringLiteral("))");
            if (poucasLinhas(onde, linhasConjunto))
                // (distinct: a derived table of its own, never joined from the list's table)
                return linhasDosCodigos(QStringLiteral("select distinct s.") + codigo + onde, ordemDaLista);
        }
    }
    // Each piece's word rows counted up to kContagemPalavras (each row counted a row read), the
    // pieces the first rows by code hold least first: once a piece is found rare, the others are
    // counted only far enough to tell whether they are rarer (the rare piece the same as counting
    // them all to the bound, the first of the fewest rows).
    {
        QList<int> ordemConta;
        for (int i = 0; i < lidos.size(); ++i)
            ordemConta << i;
        if (lidos.size() > 1)
            std::stable_sort(ordemConta.begin(), ordemConta.end(), [&](int a, int b) { return amostra(a) < amostra(b); });
        int ate = kContagemPalavras;
        for (int i : std::as_const(ordemConta)) {
            Pedaco &p = lidos[i];
            bool ok = false;
            p.linhas = conta(p.campo, p.dobrado, p.comecos, p.palavras, ate, &ok);
            if (!ok)
                p.linhas = ate; // (not known: taken as common; a lost link is told by the list's own read)
            else if (p.linhas < ate)
                ate = p.linhas + 1;
        }
    }
    int raro = 0;
    for (int i = 1; i < lidos.size(); ++i)
        if (lidos.at(i).linhas < lidos.at(raro).linhas)
            raro = i;
    if (lidos.at(raro).linhas < limite)
        // the rows holding the rare piece's words, tested and sorted by the list
        return linhasDosCodigos(QStringLiteral("select distinct ") + codigoW + dasPalavras(lidos.at(raro)), false);
    // The merge of a piece's words runs a copy of the procedure at each halving: N words, N - 1
    // copies at once, held while the list's cursor stays open (a list keeps it until scrolled to
    // its end). The engine counts the copies of a procedure over all the statements of a
    // connection: two look-ups open, each merging a size's piece in hundreds of words, failed
    // ("Too many concurrent executions of the same request"). A merge is followed only when the
    // merges open on this connection now (any statement's with its cursor open, whatever holds
    // it) leave room for its own copies; else the piece takes the road of a piece in too many
    // words, which gives the same rows. Asked once, in a transaction of its own (the engine's
    // view of the connection's statements is taken once per transaction).
    int livres = -1;
    const auto cabe = [&](const Pedaco &p) {
        if (livres < 0) {
            livres = 0;
            const QString procedimento = tabelaPalavras + QStringLiteral("_UNIAO(");
            try {
                fb::Attachment &db = fConexaoPrincipal();
                fb::Transaction tr(db, fb::Access::ReadOnly);
                // (the statements being read or held open with their cursor; not this one)
                fb::Statement st(db, tr,
                                 QStringLiteral("select s.MON$SQL_TEXT from MON$STATEMENTS s where s.MON$ATTACHMENT_ID = "
                                                "current_connection and s.MON$STATE <> 0 and s.MON$SQL_TEXT containing ")
                                     + fAspas(procedimento)
                                     + QStringLiteral(" and not s.MON$SQL_TEXT containing 'MON$'"));
                // (every row is read: on a server, many to a hand-over)
                st.expectRows(256);
                st.execute();
                // the words merged: the last argument, blank-separated (a quote in it doubled)
                const QRegularExpression uniao(QRegularExpression::escape(procedimento)
                                                   + QStringLiteral("(?:'[^']*', *)?'((?:[^']|'')*)'\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
                int emUso = 0;
                while (st.fetch())
                    for (auto m = uniao.globalMatch(st.text(0)); m.hasNext();)
                        emUso += qMax(0, int(m.next().captured(1).split(u' ', Qt::SkipEmptyParts).size()) - 1);
                st.close();
                tr.commit();
                livres = qMax(0, kCopiasPorConexao - emUso);
            } catch (const fb::Error &) {
                // (not known: no merge; a lost link is told by the list's own read)
            }
        }
        return int(p.palavras.size()) - 1 <= livres;
    };
    // A leader in the list's order is read along the index: one word, or the words merged by the
    // procedure (a text of up to 8,000 characters).
    const auto seguivel = [&](const Pedaco &p) {
        return p.palavras.size() == 1
               || (comMerge && p.palavras.size() <= kPalavrasUniao && p.palavras.join(u' ').size() <= 8000 && cabe(p));
    };
    // A piece alone of more words than the merge follows: its rows gathered by the index and
    // counted up to `linhasConjunto`; fewer, the list tests them as above. (Beside other pieces
    // it is tested on the leader's word rows: a list of hundreds of words tested at each of
    // thousands of rows cost seconds, "ANA DA SILVA".)
    // (in the list's order the road below takes it, uncounted)
    if (lidos.size() == 1 && linhasConjunto >= 0 && !ordemDaLista) {
        const Pedaco &p = lidos.first();
        if (!seguivel(p)) {
            const QString onde = dasPalavras(p);
            if (poucasLinhas(onde, linhasConjunto))
                return linhasDosCodigos(QStringLiteral("select distinct ") + codigoW + onde, ordemDaLista);
        }
    }
    // Every piece common: the leader's rows are all read when fewer than a page pass (a
    // person's whole name: "MARIA JOSE DA SILVA"), so the piece of the fewest rows leads. The
    // count along the index stops at kContagemPalavras for all of them; the first rows by code
    // tell how common each piece is.
    // In the list's order: how many of each piece's rows come before the first row holding every
    // piece, as the first rows by code tell, read in the list's order (a kind lies in some of the
    // store's groups only: "CAIXA PAPELAO" led by PAPELAO, the rarer, read 23,000 word rows before
    // CAIXA's first group, 0.17-0.27 s; led by CAIXA 4,000, 0.03 s). -1 for all: none of those
    // rows holds every piece. Read once, when first asked.
    QList<int> nAntes;
    const auto antes = [&](int i) {
        if (nAntes.isEmpty()) {
            nAntes = QList<int>(lidos.size(), -1);
            QStringList colunas = t.chave, marcas, algum, todas, ordem;
            for (const QString &c : t.chave)
                ordem << QStringLiteral("c.") + c;
            for (const Pedaco &p : lidos) {
                const QString contem = QStringLiteral("c.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
                marcas << QStringLiteral("iif(%1, 1, 0)").arg(contem);
                algum << contem;
            }
            // (every piece, those the list alone tests too)
            for (const Pedaco &p : todos) {
                todas << QStringLiteral("c.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
                if (!colunas.contains(coluna(p.campo)))
                    colunas << coluna(p.campo);
            }
            marcas << QStringLiteral("iif(%1, 1, 0)").arg(todas.join(kE));
            const QorMatrix linhas =
                fGetMatrix(form, marcas,
                           QStringLiteral("from (select first %1 ").arg(kAmostraCodigo) + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(" from ") + t.tabela + QStringLiteral(" order by ") + codigo
                               + QStringLiteral(") c where ") + algum.join(QStringLiteral(" or ")) + QStringLiteral(" order by ")
                               + ordem.join(QStringLiteral(", ")));
            QList<int> n(lidos.size(), 0);
            for (const QStringList &l : linhas) {
                for (int k = 0; k < n.size(); ++k)
                    n[k] += l.value(k) == QLatin1String("1") ? 1 : 0;
                if (l.value(n.size()) == QLatin1String("1")) {
                    nAntes = n;
                    break;
                }
            }
        }
        return nAntes.at(i);
    };
    const auto escolhe = [&](bool soSeguiveis) {
        QList<int> candidatos;
        for (int i = 0; i < lidos.size(); ++i)
            if (!soSeguiveis || seguivel(lidos.at(i)))
                candidatos << i;
        // the walk stops at the first page: the piece whose rows reach the rows holding every
        // piece soonest leads; unknown (or another order, read whole), the piece of fewest rows
        const bool porAntes = ordemDaLista && candidatos.size() > 1 && antes(candidatos.first()) >= 0;
        int guia = -1;
        for (int i : std::as_const(candidatos)) {
            if (guia < 0 || (porAntes && antes(i) < antes(guia)))
                guia = i;
            else if (porAntes && antes(i) > antes(guia))
                continue;
            else if (amostra(i) < amostra(guia)
                     || (amostra(i) == amostra(guia) && lidos.at(i).palavras.size() < lidos.at(guia).palavras.size()))
                guia = i;
        }
        return guia;
    };
    // Several pieces, every one common, not served above: a piece of the field the word row
    // carries in few rows of the first by code (a size's piece, a reference: "X8X 01", "20X X15",
    // each in hundreds or thousands of words) has its word rows gathered whole (a word row read
    // for each), each kept when the text it carries holds the other pieces of that field, when
    // the first rows by code hold all the pieces seldom enough for their rows to be sorted (in a
    // registry grown one save at a time the first codes are rows of every kind) and no walk in
    // the list's order would come to a page sooner: the walk reads about a page's share of its
    // leader's rows (a page where the first rows hold `juntos` of its `L`), the gathering all of
    // its piece's (`g` of those rows, each standing for kPesoAmostra of the table: the walk of one
    // word is dearer when g * kPesoAmostra * juntos < page * L). "EMBALAGEM UNIDADES PARAFUSO", 1,424 rows:
    // EMBALAGEM's 20,000 rows gathered in 0.30 s, a page along its walk after some 1,400.
    if (lidos.size() > 1 && linhasConjunto >= 0) {
        int guia = -1;
        for (int i = 0; i < lidos.size(); ++i)
            if (lidos.at(i).campo == t.campoNaChave && (guia < 0 || amostra(i) < amostra(guia)))
                guia = i;
        const int juntos = guia >= 0 ? amostra(int(lidos.size())) : 0;
        if (guia >= 0 && amostra(guia) <= kAmostraColheita && juntos <= kAmostraJuntos) {
            const int lider = ordemDaLista ? escolhe(true) : -1;
            // (a leader of several words is merged, each row a step per halving: not weighed here;
            // none in the list's order whose first rows held a tenth of a page: the walk along the
            // list's index first, see below)
            const qint64 peso = amostra(int(lidos.size()) + 1) < kAmostraCodigo ? 1 : kPesoAmostra;
            if ((lider < 0 && !(ordemDaLista && decimoNaOrdem)) || (lider >= 0 && lidos.at(lider).palavras.size() > 1)
                || (lider >= 0 && juntos == 0)
                || (lider >= 0 && amostra(guia) * peso * juntos < qint64(kPaginaDaLista) * amostra(lider))) {
                QString onde = dasPalavras(lidos.at(guia));
                for (const Pedaco &p : todos)
                    if (p.campo == t.campoNaChave && p.dobrado != lidos.at(guia).dobrado)
                        onde += QStringLiteral(" and w.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
                return linhasDosCodigos(QStringLiteral("select distinct ") + codigoW + onde, ordemDaLista);
            }
        }
    }
    int guia = escolhe(true);
    // In the list's order with no piece whose words can be followed along the index (each in
    // more words than the merge takes, or the merge's copies taken by the lists open on this
    // connection): when the first rows in the list's order held a tenth of a page, the walk along
    // the list's own index first (see fPaginaNaOrdemLonga: a page within its first rows costs
    // less than a common piece's rows gathered); else the word rows of the piece of fewest rows
    // gathered whole by the index, each kept when the text it carries holds the other pieces of
    // that field, their rows sorted before the list's joins. What it reads grows with that
    // piece's rows whatever the first rows by code said, never with the table (read whole and
    // sorted, "20X X15", "X15 20X" and X8X beside another list's merge cost 3-4 s at a million
    // products).
    if (guia < 0 && ordemDaLista && decimoNaOrdem)
        return {};
    if (guia < 0 && ordemDaLista) {
        // (pieces counted alike, each to the bound: the one of fewer rows in the word table's
        // sample leads; then as the first rows by code tell)
        QList<int> nPalavras;
        const auto amostraPalavras = [&](int i) {
            if (nPalavras.isEmpty()) {
                QStringList somas;
                for (const Pedaco &p : std::as_const(lidos))
                    somas << QStringLiteral("sum(iif(%1w.dePalavra containing %2, 1, 0))")
                                 .arg(p.campo.isEmpty() ? QString() : QStringLiteral("w.idCampo = ") + fAspas(p.campo) + kE,
                                      fAspas(p.dobrado));
                const QStringList n = fGetMatrix(form, somas,
                                                 QStringLiteral("from (select first %1 * from ").arg(kAmostraPalavras)
                                                     + tabelaPalavras + QStringLiteral(") w"))
                                          .value(0);
                for (int k = 0; k < lidos.size(); ++k)
                    nPalavras << n.value(k).toInt();
            }
            return nPalavras.at(i);
        };
        int raro = 0;
        for (int i = 1; i < lidos.size(); ++i) {
            const Pedaco &p = lidos.at(i), &r = lidos.at(raro);
            if (p.linhas != r.linhas) {
                if (p.linhas < r.linhas)
                    raro = i;
            } else if (amostraPalavras(i) != amostraPalavras(raro)) {
                if (amostraPalavras(i) < amostraPalavras(raro))
                    raro = i;
            } else if (amostra(i) < amostra(raro)
                       || (amostra(i) == amostra(raro) && p.palavras.size() < r.palavras.size())) {
                raro = i;
            }
        }
        QString onde = dasPalavras(lidos.at(raro));
        for (const Pedaco &p : todos)
            if (p.campo == t.campoNaChave && !(p.campo == lidos.at(raro).campo && p.dobrado == lidos.at(raro).dobrado))
                onde += QStringLiteral(" and w.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
        return linhasDosCodigos(QStringLiteral("select distinct ") + codigoW + onde, true);
    }
    // every piece of too many words to follow, in another order: the codes of the leader's rows
    // (gathered by the index), sorted
    if (guia < 0)
        guia = escolhe(false);
    if (guia < 0)
        return {};
    const Pedaco &g = lidos.at(guia);
    // several words merged by the procedure in any order: in another order than the list's
    // too, the rows of a list of words gathered by the index and their codes made distinct
    // cost several times their walk along it (MARIA and MARIANA: 2.7-3.0 s against 0.5 s)
    const bool merge = g.palavras.size() > 1 && seguivel(g);
    QStringList chaveW;
    for (const QString &c : t.chave)
        chaveW << QStringLiteral("w.") + c;
    QString fonte;
    if (merge) {
        QStringList args;
        if (!g.campo.isEmpty())
            args << fAspas(g.campo);
        args << fAspas(g.palavras.join(u' '));
        fonte = tabelaPalavras + QStringLiteral("_UNIAO(") + args.join(QStringLiteral(", ")) + QStringLiteral(") w where 1 = 1");
    } else if (g.palavras.size() == 1) {
        // (one word: read along the index in the list's order)
        fonte = tabelaPalavras + QStringLiteral(" w where ")
                + TQorFiltroConsulta::CondicaoPalavras(g.campo, g.palavras, QStringLiteral("w"));
    } else {
        // (too many words to merge: gathered, their codes sorted by the list)
        fonte = dasPalavras(g).mid(QStringLiteral(" from ").size());
    }
    // the leader's word rows that have every other piece in the same row; in another order
    // than the list's, only their codes, whose rows the list then sorts
    QString s = QStringLiteral("(select c.* from (select ")
                // (in another order the codes made distinct are gathered before the join: the
                // merge's rows joined as they come had their tests made after the join, a row of
                // the table read for each: MARIA and MARIANA 1.26 s in isql against 0.43-0.52 s)
                + (!ordemDaLista || (!merge && g.palavras.size() > 1) ? QStringLiteral("distinct ") : QString())
                + (ordemDaLista ? chaveW.join(QStringLiteral(", ")) : QStringLiteral("w.") + codigo)
                + QStringLiteral(" from ") + fonte;
    // a piece of the field the word row carries: its text tested there (it lets through every
    // row the list's own test accepts; nothing more is read for it)
    for (const Pedaco &p : todos)
        if (p.campo == t.campoNaChave && !(p.campo == g.campo && p.dobrado == g.dobrado))
            s += QStringLiteral(" and w.%1 collate PT_BR containing %2").arg(coluna(p.campo), fAspas(p.dobrado));
    for (int i = 0; i < lidos.size(); ++i) {
        // a piece of many words costs a look in the index for each of them at every row:
        // more than reading the row, which the list tests anyway
        if (i == guia || lidos.at(i).campo == t.campoNaChave || lidos.at(i).palavras.size() > kPalavrasPorLinha)
            continue;
        // one look a word, each by the whole key (a list of words in one look would have the
        // plan read every row of each word for every row of the leader)
        QStringList olhares;
        for (const QString &palavra : lidos.at(i).palavras) {
            QString e = QStringLiteral("exists (select 1 from ") + tabelaPalavras + QStringLiteral(" x where ")
                        + TQorFiltroConsulta::CondicaoPalavras(lidos.at(i).campo, {palavra}, QStringLiteral("x"));
            for (const QString &c : t.chave)
                e += (c == codigo ? QStringLiteral(" and x.%1 = w.%1") : QStringLiteral(" and x.%1 is not distinct from w.%1"))
                         .arg(c);
            olhares << e + u')';
        }
        s += QStringLiteral(" and (") + olhares.join(QStringLiteral(" or ")) + u')';
    }
    if (!ordemDaLista)
        return {s + QStringLiteral(") k join ") + t.tabela.toLower() + QStringLiteral(" c on c.") + codigo
                    + QStringLiteral(" = k.") + codigo + QStringLiteral(") ") + t.apelido,
                false};
    if (!merge)
        s += QStringLiteral(" order by ") + chaveW.join(QStringLiteral(", "));
    s += QStringLiteral(") k left join ") + t.tabela.toLower() + QStringLiteral(" c on c.") + codigo
         + QStringLiteral(" = k.") + codigo + QStringLiteral(") ") + t.apelido;
    return {s, true};
}
