#include "UCnsFiltro.h"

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
// (each more a cursor open along the index; a row goes through a step per halving).
constexpr int kPalavrasUniao = 256;
// The first rows by code whose texts tell how common each piece is.
constexpr int kAmostraCodigo = 2000;
// The words of a piece looked up at the places of the words side by side at most (each a look
// in six indexes; the statement's text stays far under the engine's bound).
constexpr int kPalavrasConjunto = 60;
// The places of the words side by side (dePalavra1 to dePalavra6).
constexpr int kLugaresConjunto = 6;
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
                                     bool ordemDaLista, int limite, int linhasConjunto)
{
    const QString tabelaPalavras = t.tabela + QStringLiteral("PALAVRA");
    // the index and the merge procedure (made at start on an older database: a start that
    // could not make it leaves the whole table to pieces of several words)
    const QString prontas =
        pedacos.isEmpty() ? QString()
                          : fSQLValor(form, QStringLiteral("select (select count(*) from RDB$INDICES where RDB$INDEX_NAME = ")
                                                + fAspas(t.indice)
                                                + QStringLiteral(") || (select count(*) from RDB$PROCEDURES where "
                                                                 "RDB$PROCEDURE_NAME = ")
                                                + fAspas(tabelaPalavras + QStringLiteral("_UNIAO"))
                                                + QStringLiteral(") || (select count(*) from RDB$INDICES where "
                                                                 "RDB$INDEX_NAME = ")
                                                + fAspas(QStringLiteral("IDX_") + t.tabela + QStringLiteral("CONJUNTO_MAIS"))
                                                + QStringLiteral(") from RDB$DATABASE"))
                                .toString();
    if (!prontas.startsWith(u'1'))
        return {}; // a database whose word table is not ready yet
    const bool comMerge = prontas.mid(1, 1) == QLatin1String("1");
    // the words side by side filled (their last index made)
    const bool comConjunto = prontas.mid(2, 1) == QLatin1String("1");
    QStringList brutos;
    for (const TQorPedacoBusca &p : pedacos)
        brutos << p.pedaco;
    const QStringList dobrados =
        fGetMatrix(form, TQorFiltroConsulta::CamposDobrados(brutos), QStringLiteral("from RDB$DATABASE")).value(0);
    if (dobrados.size() != pedacos.size())
        return {};
    // the word rows of a piece's words, counted up to `ate`: word by word, each read along
    // the word table's index in its own order, so the count stops at its bound (a list of
    // words, or no order, has the engine gather every index entry of the words before the
    // first row: at a million rows a common word's tens of thousands)
    const auto conta = [&](const QString &campo, const QStringList &palavras, int ate, bool *ok) {
        QStringList ordem;
        if (!campo.isEmpty())
            ordem << QStringLiteral("w.idCampo");
        ordem << QStringLiteral("w.dePalavra");
        for (const QString &c : t.chave)
            ordem << QStringLiteral("w.") + c;
        int n = 0;
        *ok = true;
        for (const QString &palavra : palavras) {
            if (n >= ate)
                break;
            n += fSQLValor(form, QStringLiteral("select count(*) from (select first %1 1 x from ").arg(ate - n) + tabelaPalavras
                                     + QStringLiteral(" w where ")
                                     + TQorFiltroConsulta::CondicaoPalavras(campo, {palavra}, QStringLiteral("w"))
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
        int linhas;
    };
    QList<Pedaco> lidos;
    // every piece, those the word tables cannot give too: a piece of the field the word row
    // carries is tested on it
    QList<Pedaco> todos;
    for (int i = 0; i < pedacos.size(); ++i) {
        const QString &campo = pedacos.at(i).campo;
        todos.append({campo, dobrados.at(i), {}, 0});
        // the vocabulary read whole (it is far smaller than the table): its words holding the piece
        QString de = QStringLiteral("from ") + t.tabela + QStringLiteral("VOCABULO where ");
        if (!campo.isEmpty())
            de += QStringLiteral("idCampo = ") + fAspas(campo) + kE;
        QStringList palavras;
        for (const QStringList &l :
             fGetMatrix(form, {QStringLiteral("first %1 dePalavra").arg(TQorFiltroConsulta::kLimitePalavras + 1)},
                        de + TQorFiltroConsulta::CondicaoPedaco(QStringLiteral("dePalavra"), dobrados.at(i))))
            palavras << l.value(0);
        if (palavras.size() > TQorFiltroConsulta::kLimitePalavras)
            continue; // too many words to name: the list's own test decides
        // a word of one or two characters has no word rows (the triggers leave them out):
        // a piece lying in one is left to the list's own test
        if (std::any_of(palavras.cbegin(), palavras.cend(),
                        [](const QString &p) { return p.size() < TQorFiltroConsulta::kMenorPalavra; }))
            continue;
        int linhas = 0;
        if (!palavras.isEmpty()) {
            bool ok = false;
            linhas = conta(campo, palavras, kContagemPalavras, &ok);
            if (!ok)
                continue;
        }
        lidos.append({campo, dobrados.at(i), palavras, linhas});
    }
    if (lidos.isEmpty())
        return {};
    const QString codigo = t.chave.last();
    int raro = 0;
    for (int i = 1; i < lidos.size(); ++i)
        if (lidos.at(i).linhas < lidos.at(raro).linhas)
            raro = i;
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
    // where the word rows of a piece's words are
    const auto dasPalavras = [&](const Pedaco &p) {
        return QStringLiteral(" from ") + tabelaPalavras + QStringLiteral(" where ")
               + TQorFiltroConsulta::CondicaoPalavras(p.campo, p.palavras);
    };
    if (lidos.at(raro).linhas < limite || lidos.at(raro).palavras.isEmpty())
        // the rows holding the rare piece's words (none: no row holds it), tested and sorted by the list
        return linhasDosCodigos(QStringLiteral("select distinct ") + codigo + dasPalavras(lidos.at(raro)), false);
    // whether the rows `onde` names are no more than `linhasConjunto` (counted that far only)
    const auto poucasLinhas = [&](const QString &onde) {
        bool ok = false;
        const int n = fSQLValor(form, QStringLiteral("select count(*) from (select first %1 1 x").arg(std::max(0, linhasConjunto) + 1)
                                          + onde + u')')
                          .toInt(&ok);
        return ok && n <= linhasConjunto;
    };
    // Every piece common, several of them: the rows holding a word of each, from the indexes of
    // the words side by side alone (each piece's words looked up at every place, the sets of the
    // pieces intersected by the engine before a row is read), counted up to `linhasConjunto`. Fewer:
    // they are the rows the list tests and sorts (a person's whole name, "MARIA JOSE DA SILVA": some
    // hundred rows where each of its words is in tens of thousands; "MARIA JOSE", whose rows lie in
    // the middle of MARIA's in the list's order); more: a page comes within the first rows of the
    // leader's walk below. The pieces of the field most of them are in, each of
    // up to kPalavrasConjunto words; the others are left to the list's test. A row of more words than
    // places is taken whatever the pieces.
    if (linhasConjunto >= 0 && comConjunto && lidos.size() > 1) {
        QMap<QString, int> porCampo;
        for (const Pedaco &p : lidos)
            ++porCampo[p.campo];
        QString campo = lidos.first().campo;
        for (auto it = porCampo.cbegin(); it != porCampo.cend(); ++it)
            if (it.value() > porCampo.value(campo))
                campo = it.key();
        const QString doCampo = campo.isEmpty() ? QString() : QStringLiteral("s.idCampo = ") + fAspas(campo) + kE;
        QStringList grupos;
        for (const Pedaco &p : lidos) {
            if (p.campo != campo || p.palavras.isEmpty() || p.palavras.size() > kPalavrasConjunto)
                continue;
            QStringList aspas;
            for (const QString &w : p.palavras)
                aspas << fAspas(w);
            const QString lista = aspas.size() == 1 ? QStringLiteral(" = ") + aspas.first()
                                                    : QStringLiteral(" in (") + aspas.join(QStringLiteral(", ")) + u')';
            QStringList lugares;
            for (int k = 1; k <= kLugaresConjunto; ++k)
                lugares << QStringLiteral("s.dePalavra%1").arg(k) + lista;
            grupos << u'(' + lugares.join(QStringLiteral(" or ")) + u')';
        }
        if (!grupos.isEmpty()) {
            // (the field tested on the rows the indexes give)
            const QString onde = QStringLiteral(" from ") + t.tabela + QStringLiteral("CONJUNTO s where ") + doCampo
                                 + QStringLiteral("((") + grupos.join(kE) + QStringLiteral(") or s.idMais = 'S')");
            if (poucasLinhas(onde))
                // (distinct: a derived table of its own, never joined from the list's table)
                return linhasDosCodigos(QStringLiteral("select distinct s.") + codigo + onde, ordemDaLista);
        }
    }
    // A piece alone of more words than the merge follows (product "X8X": 529 words, some thousands
    // of rows), where the whole table was read: its rows gathered by the index and counted up to
    // `linhasConjunto`; fewer, the list tests them as above. (Beside other pieces it is tested on
    // the leader's word rows: a list of hundreds of words tested at each of thousands of rows cost
    // seconds, "ANA DA SILVA".)
    if (lidos.size() == 1 && linhasConjunto >= 0) {
        const Pedaco &p = lidos.first();
        const bool foraDaUniao = !(p.palavras.size() == 1
                                   || (comMerge && p.palavras.size() <= kPalavrasUniao && p.palavras.join(u' ').size() <= 8000));
        if (foraDaUniao) {
            const QString onde = dasPalavras(p);
            if (poucasLinhas(onde))
                return linhasDosCodigos(QStringLiteral("select distinct ") + codigo + onde, ordemDaLista);
        }
    }
    // Every piece common: the leader's rows are all read when fewer than a page pass (a
    // person's whole name: "MARIA JOSE DA SILVA"), so the piece of the fewest rows leads. The
    // count along the index stops at kContagemPalavras for all of them; the first rows by code
    // (in a registry grown one save at a time, the order of the saves: rows of every name and
    // kind) tell how common each piece is, its text tested there.
    const auto coluna = [&](const QString &campo) {
        for (const auto &[c, col] : t.textos)
            if (c == campo)
                return col;
        return QString();
    };
    QList<int> amostra(lidos.size(), 0);
    if (lidos.size() > 1) {
        QStringList somas, colunas;
        for (const Pedaco &p : lidos) {
            somas << QStringLiteral("sum(iif(c.%1 collate PT_BR containing %2, 1, 0))")
                         .arg(coluna(p.campo), fAspas(p.dobrado));
            if (!colunas.contains(coluna(p.campo)))
                colunas << coluna(p.campo);
        }
        const QStringList n = fGetMatrix(form, somas,
                                         QStringLiteral("from (select first %1 ").arg(kAmostraCodigo)
                                             + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                             + t.tabela + QStringLiteral(" order by ") + codigo + QStringLiteral(") c"))
                                  .value(0);
        for (int i = 0; i < lidos.size(); ++i)
            amostra[i] = n.value(i).toInt();
    }
    // a leader in the list's order is read along the index: one word, or the words merged by
    // the procedure (a text of up to 8,000 characters)
    const auto seguivel = [&](const Pedaco &p) {
        return p.palavras.size() == 1
               || (comMerge && p.palavras.size() <= kPalavrasUniao && p.palavras.join(u' ').size() <= 8000);
    };
    const auto escolhe = [&](bool soSeguiveis) {
        int guia = -1;
        for (int i = 0; i < lidos.size(); ++i) {
            if (soSeguiveis && !seguivel(lidos.at(i)))
                continue;
            if (guia < 0 || amostra.at(i) < amostra.at(guia)
                || (amostra.at(i) == amostra.at(guia) && lidos.at(i).palavras.size() < lidos.at(guia).palavras.size()))
                guia = i;
        }
        return guia;
    };
    int guia = escolhe(true);
    // every piece of too many words to follow: in the list's order a read of the whole table;
    // in another, the codes of the leader's rows (gathered by the index), sorted
    if (guia < 0 && !ordemDaLista)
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
    } else {
        fonte = tabelaPalavras + QStringLiteral(" w where ")
                + TQorFiltroConsulta::CondicaoPalavras(g.campo, g.palavras, QStringLiteral("w"));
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
