#pragma once
// The where-text of the look-up screens, built from the filters without any widget: one
// piece per filter whose text is not blank, each ending in " and ", so that the screen can
// close the list with " 1=1 " (or its own condition) and always has a valid statement.
// Typed texts reach the SQL only quoted (fAspas), LIKE patterns included.

#include <QList>
#include <utility>
#include <QString>
#include <QStringList>

class TQorFiltroConsulta
{
public:
    // column = 'text'
    void Exato(const QString &coluna, const QString &texto);
    // column like '%text%'
    void Contendo(const QString &coluna, const QString &texto);
    // column like 'text%'
    void Comecando(const QString &coluna, const QString &texto);
    // UPPER(column) like '%' || UPPER('text') || '%'
    void ContendoMaiusculas(const QString &coluna, const QString &texto);
    // Every word of the text somewhere in the column, case and accents folded by the
    // database (UDF_COLLATEBR).
    void PorPalavras(const QString &coluna, const QString &texto);
    // cast(column as date) >= / <= 'mm/dd/yyyy'; an empty date adds nothing.
    void DataDe(const QString &coluna, const QString &dataSQL);
    void DataAte(const QString &coluna, const QString &dataSQL);
    // column = 'S' or 'N'
    void Flag(const QString &coluna, bool ligado);
    // A piece of program text (never typed text), taken as it is.
    void Adiciona(const QString &peca);

    QString Texto() const { return m_texto; }
    // The extra where-text, the pieces and the closing condition.
    QString Monta(const QString &extra, const QString &fecho = QStringLiteral(" 1=1 ")) const;
    void Limpa() { m_texto.clear(); }

    // The words of a word-by-word filter, split as the look-ups always did (a blank at the
    // start of what remains gives an empty word, which matches any value).
    static QStringList Palavras(const QString &texto);
    // The word-by-word group on its own: "(" ... " ) and ".
    static QString PecaPorPalavras(const QString &coluna, const QString &texto);
    // One word of a word-by-word filter: the column, case and accents folded by
    // UDF_COLLATEBR, like '%word%'. The same rows come from a cheaper road: the column in
    // the PT_BR collation containing the word lets through every row the folded LIKE
    // accepts (it folds at least as widely), and it folds exactly as widely on every
    // character but the few of kDobraLarga; the folded LIKE then decides only for a value
    // holding one of those. A word the LIKE reads as a pattern (with % or _), or an empty
    // one, keeps the folded LIKE alone.
    static QString CondicaoPalavra(const QString &coluna, const QString &palavra);
    // The characters the PT_BR collation takes for others that UDF_COLLATEBR keeps apart
    // (ª as A, Æ as AE, ß as SS, ¹ as 1, ...), as a SIMILAR TO class.
    static const QString kDobraLarga;

    // The word tables (CADCLIFORPALAVRA, CADPROPALAVRA) hold, for each row, each distinct
    // word of its folded value (split at blanks); the vocabulary tables (CADCLIFORVOCABULO,
    // CADPROVOCABULO) each folded word once. Any blank-free piece of a searched word that the
    // search finds in a value lies inside one of its words. The pieces of the searched words
    // (or phrases) the tables serve: each split at its blanks; a word with % or _ (a LIKE
    // pattern) gives none.
    static QStringList PedacosIndexados(const QStringList &buscas);
    // The pieces folded by the database, as the columns of a select from RDB$DATABASE (the
    // folded text then goes into the vocabulary's condition written out: the function
    // called on every vocabulary word would cost seven times the read).
    static QStringList CamposDobrados(const QStringList &pedacos);
    // The vocabulary words that can hold a folded piece: `coluna` containing it.
    static QString CondicaoPedaco(const QString &coluna, const QString &dobrado);
    // The word rows of the given words (as read from the vocabulary), for the where-text of
    // the word table (its columns named through `tabela` when given).
    static QString CondicaoPalavras(const QString &campo, const QStringList &palavras,
                                    const QString &tabela = QString());
    // The beginnings that name the words holding a folded piece: each word (as read from the
    // vocabulary) cut after the piece's first place in it (JOSE for JOSE and JOSEFA, 10X8X for
    // 10X8X5 and 10X8X10), none that another one begins. Every word beginning with one holds
    // the piece, so `starting with` them gives the rows of the same words as the list of words,
    // by a range of the index each: far fewer looks (a size's piece in five hundred words, some
    // fifty beginnings).
    static QStringList Comecos(const QStringList &palavras, const QString &dobrado);
    // `coluna` beginning with one of them.
    static QString CondicaoComecos(const QString &coluna, const QStringList &comecos);
    // The word rows under which a piece is rare (its rows read and sorted by the list), and the
    // words of a piece the merge of the list's order follows at most.
    static constexpr int kLimitePalavras = 1000;
    // The vocabulary words holding a piece that the search reads at most: a piece in more ("X",
    // "1") is left to the list's own test.
    static constexpr int kLimiteVocabulario = 5000;
    // The rows several common pieces have together (from the words side by side) that the list
    // reads whole and sorts at most (see fLeituraPalavras). More of them, the leader's walk finds
    // a page sooner: at a million partners "JOAO SILVA" (some 8,000 rows) took 290 ms sorted and
    // 74 ms walked; "MARIA JOSE DA SILVA" (some 130) 130 ms gathered, seconds walked.
    static constexpr int kLinhasConjunto = 2000;
    // The places of a product's pairs of characters holding a digit (CADPROPARES: dePar1 to
    // dePar16), and the rows those of several pieces lead to that the list reads whole and sorts
    // at most (a pair's rows come from the places' indexes, the pieces' sets intersected by the
    // engine: at 780,000 products "25 50", 4,557 rows, sorted in 70 ms; more, as "X2 X3", 12,781,
    // the walk along the list's index gives the page sooner).
    static constexpr int kLugaresPares = 16;
    static constexpr int kLinhasPares = 5000;
    // The pairs looked up at most (each at every place, a range of seventeen indexes).
    static constexpr int kParesBusca = 8;
    // The beginnings (all pieces together) looked up at the places of the words side by side at
    // most: each a range of six indexes, and the statement compiled at every search (two sizes'
    // pieces, 150 beginnings, cost 0.5 s at a million rows where their rows gathered through the
    // vocabulary took 0.06 s).
    static constexpr int kComecosConjunto = 40;
    // The shortest word the partners' word table and the words side by side hold rows of: a
    // word of fewer characters is only in the vocabulary (its rows, DA, DE, E..., would be the
    // most common and a tenth of all). The products' word table holds them too (a group's
    // number, 01; a size standing alone, 25; 2L), behind a trigger carrying kMarcaCurtas.
    static constexpr int kMenorPalavra = 3;
    // What a word table's trigger carries (the label of its loop, kept with its source) when it
    // writes the rows of the short words and the table holds every row's.
    static constexpr const char *kMarcaCurtas = "CURTAS:";

private:
    QString m_texto;
};

class QWidget;

// The word tables of a look-up as its word search reads them.
struct TQorBuscaPalavras
{
    QString tabela;    // CADCLIFOR or CADPRO: the word table is tabela + PALAVRA, the vocabulary tabela + VOCABULO
    QString apelido;   // the table's name in the list's statement
    QStringList chave; // the list's own order, the code last (the word table carries the same columns)
    QString indice;    // the word table's index: a table without it is not ready
    // each field's text in the table (partners N: nmCliFor, F: nmFantasia; products: dePro)
    QList<std::pair<QString, QString>> textos;
    // the field whose text the word row carries in its key (under the same column name): a
    // piece of it is tested on the word row itself, no look in the index for it
    QString campoNaChave;
};

// One blank-free piece of the searched words and the field it is searched in (N or F for
// the partners, empty for the products).
struct TQorPedacoBusca
{
    QString campo;
    QString pedaco;
};

// What the list reads in place of its table.
struct TQorLeituraPalavras
{
    QString tabela;       // the from-text, named as the table; empty: the whole table
    bool naOrdem = false; // its rows come in the list's own order: the list sorts nothing
};

// The rows of the second look along a list's own index.
inline constexpr int kAmostraOrdemLonga = 20000;

// A list in its own order whose pieces the word tables cannot give (a piece of many words, one
// lying in a word of one or two characters, a document's digits) reads the whole table and sorts
// it, unless its first rows held a tenth of a page (`passam`) and a page comes within the first
// kAmostraOrdemLonga rows along the index: then it walks the index. `passamNasPrimeiras(n)`
// counts the first n rows in the list's order that pass the filters, up to a page.
template <typename Conta>
bool fPaginaNaOrdemLonga(const TQorLeituraPalavras &palavras, int passam, int pagina, Conta passamNasPrimeiras)
{
    return palavras.tabela.isEmpty() && passam * 10 >= pagina && passamNasPrimeiras(kAmostraOrdemLonga) >= pagina;
}

// The rows the word tables give for the pieces. Several pieces holding digits first: the rows
// holding a pair of characters with a digit of each, from the pairs side by side (CADPROPARES),
// when they are `linhasPares` or fewer (below 0: never), unless the first rows in the list's
// order held a tenth of a page (`decimoNaOrdem`). Else each piece's vocabulary words are read
// (a piece with too many leaves the tests to the list) and their word rows counted, named by the
// beginnings of the words (Comecos), or through the vocabulary when those are many. The
// rarest piece under `limite` word rows: the rows holding its words, which the list tests
// and sorts. Every piece common: the piece of the fewest rows leads (as told by the first
// rows by code, in a registry grown one save at a time rows of every name). Before that, with
// several common pieces, the rows holding a word of each, from the indexes of each row's words
// side by side (CADCLIFORCONJUNTO, CADPROCONJUNTO) intersected by the engine, when they are
// `linhasConjunto` or fewer: the list tests them (sorted before its joins in its own order, or
// sorted by it); then, when the first rows by code hold one piece seldom and all of them together
// more seldom still, that piece's word rows gathered whole, each kept when the text it carries
// holds the others; and when no piece's words can be followed (more than the merge takes), the
// rows of the piece of the fewest words when as few. In the list's
// own order (`ordemDaLista`) its word rows are read along the index in that order (the rows
// of a piece of several words merged along the index by the word table's _UNIAO procedure),
// each kept only when the row has every other piece too (tested on the text the word row
// carries, or a word of the piece found by its whole key in the index), and joined to its
// row by the code; the first page comes after reading a part of them. No piece whose words can
// be followed so (more words than the merge takes, or its copies taken by other lists open): the
// word rows of the piece of fewest rows gathered whole (pieces counted alike to the bound: as the
// word table's first rows in the order they lie tell), tested as above, sorted. No piece the
// word tables give: the whole table. `decimoNaOrdem`: the first rows in the list's order held a tenth of a page (see
// fPaginaNaOrdemLonga); pieces each of more words than the merge follows (or no piece whose merge
// fits) are then left to the walk along the list's index, their rows neither counted nor
// gathered.
// As fSQLValor for a select of one row (a count, an aggregate) whose text is not run again:
// prepared and run in one request (on a server one round trip, not two), nothing kept; its
// first column's text (at most 1,000 characters), the empty text for no row, NULL or an error
// (shown). In debug mode through fSQLValor, which shows the statement.
QString fValorUmPedido(QWidget *form, const QString &sql);

TQorLeituraPalavras fLeituraPalavras(QWidget *form, const TQorBuscaPalavras &tabela,
                                     const QList<TQorPedacoBusca> &pedacos, bool ordemDaLista,
                                     int limite = TQorFiltroConsulta::kLimitePalavras,
                                     int linhasConjunto = TQorFiltroConsulta::kLinhasConjunto,
                                     bool decimoNaOrdem = false,
                                     int linhasPares = TQorFiltroConsulta::kLinhasPares);

// A sort key chosen in one sort combo: its key (empty for none) and its "Desc." box.
struct TQorChaveOrdem
{
    QString chave;
    bool desc = false;
};

// The order list of the sort combos: keys joined by ", " in combo order, each followed by
// the descending word when its box is ticked; the default when no key is chosen.
QString fMontaOrdem(const QList<TQorChaveOrdem> &chaves, const QString &descendente, const QString &padrao);
// True when a later combo holds a key while the first one is blank.
bool fOrdemSemPrimeira(const QList<TQorChaveOrdem> &chaves);
