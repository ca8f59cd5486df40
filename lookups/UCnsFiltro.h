#pragma once
// The where-text of the look-up screens, built from the filters without any widget: one
// piece per filter whose text is not blank, each ending in " and ", so that the screen can
// close the list with " 1=1 " (or its own condition) and always has a valid statement.
// Typed texts reach the SQL only quoted (fAspas), LIKE patterns included.

#include <QList>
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
    // The cheap test put before the folded LIKE of one word: "column collate PT_BR containing
    // 'word' and ". The collation folds case and accents at least as widely as UDF_COLLATEBR
    // does, so it lets through every row the folded LIKE accepts and spares most rows the
    // function call; the folded LIKE still decides. Empty for a word the LIKE reads as a
    // pattern (with % or _) or an empty word.
    static QString PreFiltroPalavra(const QString &coluna, const QString &palavra);

private:
    QString m_texto;
};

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
