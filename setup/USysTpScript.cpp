/*
 * Turns the lines of a pasted script into SQL commands without running them. Each analyser parses
 * the lines with the small readers at the top and builds its commands afresh from the values read,
 * so the script's own text is not passed on as a command. Assignments are merged into a single
 * update, while inserts give one command each. A refused statement adds its line numbers and a
 * message to the result and reading goes on, so one result can hold both commands and refusals,
 * and the caller has to look at both.
 */
#include "USysTpScript.h"

#include "UQorUtils.h"

#include <QRegularExpression>
#include <optional>

namespace qortpsistema {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One value read from a script. It starts as NULL, and nulo wins over the other fields; the
// constant '' is not NULL but a value with empty text.
struct TValor
{
    bool nulo = true;
    QString texto;   // the constant's content (quotes undone) or a number's text
    bool numero = false;

    QString sql() const
    {
        if (nulo)
            return QStringLiteral("NULL");
        // A number goes out as it was read, which is sound only because valor accepts nothing but
        // digits, a sign and a point; text is quoted again.
        return numero ? texto : fAspas(texto);
    }
};

// Tells where a word ends, so that NULLX is not taken for NULL. It accepts accented letters too;
// the column lists reject such names later.
bool letraNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

void pulaBrancos(const QString &s, qsizetype &i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
}

// A quoted constant starting at s[i] ('...' with doubled quotes inside).
std::optional<QString> constante(const QString &s, qsizetype &i)
{
    if (i >= s.size() || s[i] != u'\'')
        return std::nullopt;
    QString out;
    // Trace for 'a''b': the quotes at 2 and 3 add one quote to the text, the quote at 5 closes it,
    // i becomes 6 and the result is a'b. The caller's position moves only on success.
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] == u'\'') {
            if (j + 1 < s.size() && s[j + 1] == u'\'') {
                out += u'\'';
                ++j;
                continue;
            }
            i = j + 1;
            return out;
        }
        out += s[j];
    }
    return std::nullopt; // not closed
}

// NULL, a quoted constant or (when numeros) a plain number.
std::optional<TValor> valor(const QString &s, qsizetype &i, bool numeros)
{
    TValor v;
    if (i < s.size() && s[i] == u'\'') {
        const auto c = constante(s, i);
        if (!c)
            return std::nullopt;
        v.nulo = false;
        v.texto = *c;
        return v;
    }
    // The keyword must be a whole word in any case; the value returned is the default TValor,
    // which is already NULL.
    if (s.mid(i, 4).compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 &&
        (i + 4 >= s.size() || !letraNome(s[i + 4]))) {
        i += 4;
        return v;
    }
    if (numeros) {
        static const QRegularExpression re(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
        // Anchored at i, so a number further along is not found by mistake. 12.5 and -3 pass;
        // 12abc and 5e3 are refused because a letter follows the digits matched.
        const auto m = re.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && (m.capturedEnd() >= s.size() || !letraNome(s[m.capturedEnd()]))) {
            v.nulo = false;
            v.numero = true;
            v.texto = m.captured();
            i = m.capturedEnd();
            return v;
        }
    }
    return std::nullopt;
}

// "COLUMN = value" with an optional trailing comma and nothing else.
bool atribuicao(const QString &linha, QString &coluna, TValor &v)
{
    qsizetype i = 0;
    pulaBrancos(linha, i);
    const qsizetype ini = i;
    while (i < linha.size() && letraNome(linha[i]))
        ++i;
    // An empty name or one that begins with a digit is no column.
    if (i == ini || linha[ini].isDigit())
        return false;
    coluna = linha.mid(ini, i - ini).toUpper();
    pulaBrancos(linha, i);
    if (i >= linha.size() || linha[i] != u'=')
        return false;
    ++i;
    pulaBrancos(linha, i);
    const auto lido = valor(linha, i, true);
    if (!lido)
        return false;
    v = *lido;
    pulaBrancos(linha, i);
    if (i < linha.size() && linha[i] == u',')
        ++i;
    pulaBrancos(linha, i);
    // The whole line must be used up, so "A = 1," passes and "A = 1, B = 2" does not: one
    // assignment per statement. Only a true result makes coluna and v usable.
    return i == linha.size();
}

// "(v1, v2, ...)" content: constants and NULLs separated by commas, nothing else.
std::optional<QList<TValor>> listaValores(const QString &s)
{
    // Success is possible only right after a value, so an empty list and a trailing comma are both
    // refused. Bare numbers are refused too: '5' is accepted, 5 is not.
    QList<TValor> out;
    qsizetype i = 0;
    for (;;) {
        pulaBrancos(s, i);
        const auto v = valor(s, i, false);
        if (!v)
            return std::nullopt;
        out << *v;
        pulaBrancos(s, i);
        if (i == s.size())
            return out;
        if (s[i] != u',')
            return std::nullopt;
        ++i;
    }
}

// "INSERT INTO <tabela> (<colunas>) VALUES (<valores>)": the values by column (upper
// case), or nothing when the line has any other shape or other columns.
std::optional<QHash<QString, TValor>> insercao(const QString &linha, const QString &tabela, const QStringList &colunas)
{
    // The values part runs to the last closing parenthesis, so a constant may contain parentheses,
    // and the dot also matches line breaks for values that span lines.
    static const QRegularExpression re(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s*\\(([A-Za-z0-9_$,\\s]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(linha);
    if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList nomes;
    for (const QString &n : m.captured(2).split(u','))
        nomes << n.trimmed().toUpper();
    // Equal size, no repeated name and, below, only known names together mean exactly the expected
    // columns, in any order.
    if (nomes.size() != colunas.size() || QSet<QString>(nomes.begin(), nomes.end()).size() != nomes.size())
        return std::nullopt;
    for (const QString &n : nomes)
        if (!colunas.contains(n))
            return std::nullopt;
    const auto valores = listaValores(m.captured(3));
    if (!valores || valores->size() != nomes.size())
        return std::nullopt;
    QHash<QString, TValor> out;
    // Values are matched to names by position in the statement, which is why the two counts had to
    // agree first.
    for (int k = 0; k < nomes.size(); ++k)
        out.insert(nomes[k], valores->at(k));
    return out;
}

// The statements of a script: a quoted value that holds a line break goes on over the
// next lines and is read as one statement, its line breaks kept; `grupo` gives the lines
// (from 0) a statement spans.
struct TComando
{
    QString texto;
    QList<int> grupo;
};

QList<TComando> comandosDe(const QStringList &linhas)
{
    QList<TComando> out;
    for (int i = 0; i < linhas.size(); ++i) {
        TComando c{linhas[i], {i}};
        // An odd number of quotes means a constant is still open; a doubled quote adds two and
        // leaves the parity alone. If it never closes, the statement takes all the lines left.
        while (c.texto.count(u'\'') % 2 != 0 && i + 1 < linhas.size()) {
            ++i;
            c.grupo << i;
            c.texto += u'\n' + linhas[i];
        }
        out << c;
    }
    return out;
}

QString linhaInvalida(int linha, const QString &tabela)
{
    // Lines are counted from 0 in the code and from 1 in the message.
    return QStringLiteral("Linha ") + QString::number(linha + 1) + QStringLiteral(" inválida. Tabela: \"") + tabela +
           u'"' + kCrLf;
}

void recusa(TResultado &r, const QList<int> &linhas, const QString &mensagem)
{
    // Every line of a joined statement is marked, not just its first.
    r.invalidas << linhas;
    r.mensagem += mensagem;
}

} // namespace

QStringList fLinhas(const QString &script)
{
    QString t = script;
    // The pair goes first; replacing the lone \r before it would turn each Windows line end into
    // two breaks. "a\r\nb\r\n" gives a and b, and an empty script gives no lines.
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList l = t.split(u'\n');
    // the text's own closing line break gives no line of its own
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Builds at most one update from all accepted assignments. Names are compared in upper case, so
// colunas and protegidas must hold upper-case names; filtro is inserted as it stands and must be a
// complete condition.
TResultado fAnalisaConfig(const QStringList &linhas, const QString &tabela, const QSet<QString> &colunas,
                          const QSet<QString> &protegidas, const QString &filtro)
{
    TResultado r;
    const QString tab = tabela.toUpper();
    QStringList atribuicoes;
    for (const TComando &c : comandosDe(linhas)) {
        const QList<int> &grupo = c.grupo;
        const QString aparada = c.texto.trimmed();
        if (aparada.isEmpty())
            continue;
        const qsizetype igual = aparada.indexOf(u'=');
        const QString nome = igual < 0 ? QString() : aparada.left(igual).trimmed().toUpper();
        // Checked before the full parse to give the clearer message for an unknown column. A line
        // without = has an empty name and passes on to the next test.
        if (!nome.isEmpty() && nome != QLatin1String("UPDATE") && nome != QLatin1String("WHERE") && !colunas.contains(nome)) {
            recusa(r, grupo,
                   QStringLiteral("Coluna \"") + aparada.left(igual).trimmed() + QStringLiteral("\" não Existe. Tabela: \"") +
                       tabela + u'"' + kCrLf);
            continue;
        }
        // The frame lines of the script are recognised whatever their spacing and dropped: the
        // command writes its own update and takes its condition from filtro, never from the
        // script.
        const QString simples = aparada.simplified().toUpper();
        if (simples == QStringLiteral("UPDATE ") + tab + QStringLiteral(" SET") || simples == QLatin1String("WHERE") ||
            (tab == QLatin1String("SYSCONFIG") && simples == QLatin1String("CDCONFIG IS NOT NULL")))
            continue;
        QString coluna;
        TValor v;
        if (!atribuicao(aparada, coluna, v) || !colunas.contains(coluna)) {
            recusa(r, grupo, linhaInvalida(grupo.first(), tabela));
            continue;
        }
        if (protegidas.contains(coluna)) {
            recusa(r, grupo,
                   QStringLiteral("Coluna \"") + coluna + QStringLiteral("\" não pode ser alterada. Tabela: \"") + tabela +
                       u'"' + kCrLf);
            continue;
        }
        atribuicoes << coluna + QStringLiteral(" = ") + v.sql();
    }
    if (!atribuicoes.isEmpty())
        r.comandos << QStringLiteral("update ") + tabela + QStringLiteral(" set ") + atribuicoes.join(QStringLiteral(", ")) +
                          QStringLiteral(" where ") + filtro;
    return r;
}

// Accepts one insert per line; unlike the other two analysers it does not join lines, so a
// constant left open is refused.
TResultado fAnalisaAdmAcesso(const QStringList &linhas, const QString &grupo)
{
    static const QStringList colunas = {QStringLiteral("CDGRPUSUA"), QStringLiteral("CDTELA"), QStringLiteral("IDACESSAR"),
                                        QStringLiteral("IDSALVAR"),  QStringLiteral("IDEXCLUIR"), QStringLiteral("IDLIMITAR"),
                                        QStringLiteral("IDBLOQ_SHIFTF2"), QStringLiteral("DEPARAM"),
                                        QStringLiteral("CDUSUAINC")};
    static const QStringList marcas = {QStringLiteral("IDACESSAR"), QStringLiteral("IDSALVAR"), QStringLiteral("IDEXCLUIR"),
                                       QStringLiteral("IDLIMITAR"), QStringLiteral("IDBLOQ_SHIFTF2")};
    TResultado r;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty())
            continue;
        const auto v = insercao(linhas[i], QStringLiteral("ADMACESSO"), colunas);
        bool ok = v.has_value() && !v->value(QStringLiteral("CDGRPUSUA")).nulo && !v->value(QStringLiteral("CDTELA")).nulo;
        if (ok)
            for (const QString &m : marcas) {
                // A flag may be NULL, S or N, in upper case only: 's' refuses the line.
                const TValor f = v->value(m);
                if (!f.nulo && f.texto != QLatin1String("S") && f.texto != QLatin1String("N"))
                    ok = false;
            }
        // With a group given, rows of other groups are refused; trimming keeps padding blanks from
        // making equal codes differ.
        if (ok && !grupo.isEmpty() && v->value(QStringLiteral("CDGRPUSUA")).texto.trimmed() != grupo.trimmed())
            ok = false;
        if (!ok) {
            recusa(r, {i}, linhaInvalida(i, QStringLiteral("ADMACESSO")));
            continue;
        }
        QStringList valores;
        // The first eight columns in the order of the insert below. CDUSUAINC must be present in
        // the line but its value is dropped.
        for (const QString &c : colunas.mid(0, 8))
            valores << v->value(c).sql();
        auto marca = [&v](const char *coluna) {
            const TValor f = v->value(QLatin1String(coluna));
            return f.nulo ? QString() : f.texto;
        };
        // Runs in step with comandos, one entry per accepted line; a NULL flag becomes empty text
        // here while the command keeps NULL.
        r.acessos << TAcesso{v->value(QStringLiteral("CDGRPUSUA")).texto, v->value(QStringLiteral("CDTELA")).texto,
                             marca("IDACESSAR"), marca("IDSALVAR"), marca("IDEXCLUIR")};
        r.comandos << QStringLiteral("insert into AdmAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, "
                                     "IDBLOQ_SHIFTF2, DeParam) values (") +
                          valores.join(QStringLiteral(", ")) + u')';
    }
    return r;
}

TResultado fAnalisaSysParam(const QStringList &linhas, const QSet<QString> &reservados)
{
    static const QStringList colunas = {QStringLiteral("CDPARAM"),  QStringLiteral("VLPARAM1"), QStringLiteral("VLPARAM2"),
                                        QStringLiteral("VLPARAM3"), QStringLiteral("DEPARAM"),  QStringLiteral("CDUSUAINC")};
    TResultado r;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty())
            continue;
        // a value that holds line breaks goes on over the next lines: they are read with it
        // only when together they make the insert, so a broken line never takes the next ones
        TComando c{linhas[i], {i}};
        auto v = insercao(c.texto, QStringLiteral("SYSPARAM"), colunas);
        if (!v && c.texto.count(u'\'') % 2 != 0) {
            TComando junto = c;
            for (int k = i + 1; k < linhas.size(); ++k) {
                junto.grupo << k;
                junto.texto += u'\n' + linhas[k];
                // Lines are added until the quotes balance, then the insert is tried once. If it
                // fails, c still holds only the first line, so that line alone is refused and the
                // next ones are read on their own.
                if (junto.texto.count(u'\'') % 2 != 0)
                    continue;
                if (auto w = insercao(junto.texto, QStringLiteral("SYSPARAM"), colunas)) {
                    v = w;
                    c = junto;
                    i = k;
                }
                break;
            }
        }
        if (!v || v->value(QStringLiteral("CDPARAM")).nulo) {
            recusa(r, c.grupo, linhaInvalida(c.grupo.first(), QStringLiteral("SYSPARAM")));
            continue;
        }
        const QString codigo = v->value(QStringLiteral("CDPARAM")).texto;
        // Trimmed and in upper case for the comparison, so reservados must hold its codes that
        // way; the message shows the code as written.
        if (reservados.contains(codigo.trimmed().toUpper())) {
            recusa(r, c.grupo,
                   QStringLiteral("Parâmetro \"") + codigo + QStringLiteral("\" não pode ser alterado. Tabela: \"SYSPARAM\"") +
                       kCrLf);
            continue;
        }
        QStringList valores;
        // Takes five of the six columns, again leaving out CDUSUAINC; their order must stay that
        // of the insert below.
        for (const QString &c : colunas.mid(0, 5))
            valores << v->value(c).sql();
        r.comandos << QStringLiteral("insert into SysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values (") +
                          valores.join(QStringLiteral(", ")) + u')';
    }
    return r;
}

} // namespace qortpsistema
