#include "UQorRetrato.h"

#include "FbClient.h"
#include "FbOnce.h"
#include "UQorConexao.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorretrato {
namespace {

// ---- the rows kept --------------------------------------------------------------

enum class Tipo { Texto, Inteiro, Outro };

struct Tabela
{
    bool lida = false;  // read for the present version
    bool falha = false; // could not be kept (a read refused, too many rows): not answered
    QStringList colunas; // lower case
    std::vector<Tipo> tipos;
    std::vector<std::vector<std::optional<QString>>> linhas;
    bool contada = false;   // counted by fRetratoLeituras (once asked)
    bool doUsuario = false; // only the rows of `usuario`
    QString chave;          // the rows whose key speaks of a password are not kept
};

// How a table is read whole: its columns from the catalogue when some of them must not be
// kept, and a filter by the user.
struct ComoLer
{
    const char *nome;
    bool listaColunas; // the table has columns not kept (passwords, blobs)
    bool doUsuario;
    const char *chave; // rows named by this column not kept when the name speaks of a password
};

constexpr ComoLer kTabelas[] = {
    {"sysparam", false, false, "cdparam"}, {"systela", false, false, nullptr},  {"admacessoesp", false, true, nullptr},
    {"sysconfig", true, false, nullptr},   {"admconfig", true, false, nullptr}, {"admusua", true, true, nullptr},
    {"systelaparam", false, false, nullptr},
};

// What names a password, in a column's name or a parameter's key (as CONTAINING compares).
const QString kSenha = QStringLiteral("senha");

// A table of many rows is not worth reading whole (its reads stay one by one).
constexpr int kMaxLinhas = 4000;

struct ColunaLida
{
    QString nome;
    Tipo tipo = Tipo::Outro;
    int largura = 0; // in characters, as text
};

// The narrow tables (a few columns of texts and integers) are read together, in one
// statement (their rows as texts, each table's columns in the same places), when the first
// of them is asked: one request where each would cost two, one after the other.
constexpr const char *kJuntas[] = {"admacessoesp", "systelaparam", "admusua"};
// A table of more columns than this is read on its own.
constexpr int kMaxColunasJuntas = 16;
// Nor one that would make the rows wider than this many characters: the client reads a
// batch of rows by their declared width, and wide rows would cost the narrow tables' rows
// more requests than their own reads (so SYSPARAM, of texts of 1,000 and 2,000, is not here).
constexpr int kMaxLarguraJuntas = 1024;

struct Retrato
{
    QString versao;
    quint64 geracao = 0;
    QString usuario;
    std::map<QString, Tabela> tabelas; // (a table's place stays while others are added)
    // the columns kept of the tables read by a list, per connection
    quint64 geracaoColunas = 0;
    QHash<QString, QStringList> colunasLidas;
    // of every table read from the catalogue, its columns kept with their kind and width
    QHash<QString, std::vector<ColunaLida>> colunasTipos;
    bool juntasTentadas = false; // the narrow tables' read together, for the present version
    bool pacoteTentado = false;  // every table's read together (lePacote), for the present version
    // the connection (its generation) whose database has no procedure of that read (made
    // before it): the block instead
    std::optional<quint64> semProcedimento;
    // the last answer of that read came in one piece (see lePacote)
    bool umaPeca = true;
    int leituras = 0;
};

Retrato &retrato()
{
    static Retrato r;
    return r;
}

const ComoLer *comoLer(const QString &tabela)
{
    for (const ComoLer &c : kTabelas)
        if (tabela == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

bool colunaGuardada(const QString &nome, fb::Type tipo)
{
    return !nome.contains(kSenha, Qt::CaseInsensitive) && tipo != fb::Type::TextBlob
           && tipo != fb::Type::BinaryBlob;
}

// The columns that may be kept of the tables read by a list, from the catalogue: one read
// for the three, once per connection.
void leColunas(fb::Attachment &db)
{
    Retrato &r = retrato();
    if (r.geracaoColunas == db.generation() && !r.colunasLidas.isEmpty())
        return;
    r.colunasLidas.clear();
    r.colunasTipos.clear();
    fb::Statement &st = db.readStatement(QStringLiteral(
        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$field_scale, "
        "coalesce(f.rdb$character_length, f.rdb$field_length) from rdb$relation_fields rf "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name in ('SYSCONFIG', 'ADMCONFIG', 'ADMUSUA', 'SYSPARAM', 'ADMACESSOESP', "
        "'SYSTELAPARAM') order by rf.rdb$relation_name, rf.rdb$field_position"));
    st.expectRows(1024);
    st.execute();
    try {
        while (st.fetch()) {
            const QString nome = st.text(1);
            const qint64 tipo = st.toInt64(2);
            // 261: a blob
            if (tipo == 261 || nome.contains(QLatin1String("SENHA"), Qt::CaseInsensitive))
                continue;
            const QString tabela = st.text(0).toLower();
            r.colunasLidas[tabela] << nome;
            ColunaLida c;
            c.nome = nome.toLower();
            // 14 char, 37 varchar; 7, 8 and 16 the integers (a scale makes them decimals)
            if (tipo == 14 || tipo == 37) {
                c.tipo = Tipo::Texto;
                c.largura = int(st.toInt64(4));
            } else if ((tipo == 7 || tipo == 8 || tipo == 16) && !st.isNull(3) && st.toInt64(3) == 0) {
                c.tipo = Tipo::Inteiro;
                c.largura = 20;
            }
            r.colunasTipos[tabela].push_back(c);
        }
    } catch (...) {
        st.close();
        r.colunasLidas.clear();
        r.colunasTipos.clear();
        throw;
    }
    st.close();
    r.geracaoColunas = db.generation();
}

bool junta(const QString &tabela)
{
    for (const char *j : kJuntas)
        if (tabela == QLatin1String(j))
            return true;
    return false;
}

// Reads together the narrow tables not read yet for this version (see kJuntas); a table
// read is marked so. Nothing is marked when the read fails: each is then read on its own.
void leJuntas(fb::Attachment &db, const QString &pedida)
{
    Retrato &r = retrato();
    if (r.juntasTentadas)
        return;
    leColunas(db);
    struct Parte
    {
        QString nome;
        const ComoLer *como;
        const std::vector<ColunaLida> *colunas;
    };
    std::vector<Parte> partes;
    std::vector<int> larguras;
    for (const char *j : kJuntas) {
        const QString nome = QString::fromLatin1(j);
        const auto lida = r.tabelas.find(nome);
        if (lida != r.tabelas.end() && lida->second.lida)
            continue;
        const auto cols = r.colunasTipos.constFind(nome);
        if (cols == r.colunasTipos.constEnd() || cols->empty() || int(cols->size()) > kMaxColunasJuntas)
            continue;
        bool cabe = true;
        for (const ColunaLida &c : *cols)
            cabe = cabe && c.tipo != Tipo::Outro && c.largura > 0;
        std::vector<int> comEla = larguras;
        if (comEla.size() < cols->size())
            comEla.resize(cols->size(), 1);
        for (size_t i = 0; i < cols->size(); ++i)
            comEla[i] = std::max(comEla[i], (*cols)[i].largura);
        int total = 0;
        for (int l : comEla)
            total += l;
        if (!cabe || total > kMaxLarguraJuntas)
            continue;
        partes.push_back({nome, comoLer(nome), &*cols});
        larguras = std::move(comEla);
    }
    // the table asked for read with others, or on its own as before
    if (partes.size() < 2
        || std::none_of(partes.begin(), partes.end(), [&pedida](const Parte &p) { return p.nome == pedida; }))
        return;
    r.juntasTentadas = true;
    QStringList selecoes;
    std::vector<fb::Param> parametros;
    for (size_t p = 0; p < partes.size(); ++p) {
        QStringList itens{QString::number(p)};
        for (size_t i = 0; i < larguras.size(); ++i)
            itens << (i < partes[p].colunas->size()
                          ? QStringLiteral("cast(%1 as varchar(%2))").arg((*partes[p].colunas)[i].nome).arg(larguras[i])
                          : QStringLiteral("cast(null as varchar(%1))").arg(larguras[i]));
        QString sql = QStringLiteral("select ") + itens.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                      + partes[p].nome;
        if (partes[p].como->doUsuario) {
            sql += QStringLiteral(" where cdusua = ?");
            parametros.emplace_back(r.usuario);
        } else if (partes[p].como->chave) {
            sql += QStringLiteral(" where ") + QLatin1String(partes[p].como->chave) + QStringLiteral(" not containing '")
                   + kSenha + u'\'';
        }
        selecoes << sql;
    }
    std::vector<Tabela> lidas(partes.size());
    try {
        fb::Statement &st = db.readStatement(selecoes.join(QStringLiteral(" union all ")));
        st.bind(parametros);
        st.expectRows(512);
        st.execute();
        try {
            while (st.fetch()) {
                const qint64 p = st.toInt64(0);
                if (p < 0 || p >= qint64(partes.size()))
                    continue;
                Tabela &t = lidas[size_t(p)];
                if (t.falha)
                    continue;
                if (int(t.linhas.size()) >= kMaxLinhas) {
                    t.falha = true;
                    t.linhas.clear();
                    continue;
                }
                std::vector<std::optional<QString>> linha;
                linha.reserve(partes[size_t(p)].colunas->size());
                for (size_t i = 0; i < partes[size_t(p)].colunas->size(); ++i) {
                    if (st.isNull(int(i) + 1))
                        linha.emplace_back();
                    else
                        linha.emplace_back(fTextoCampo(st, int(i) + 1));
                }
                t.linhas.push_back(std::move(linha));
            }
        } catch (...) {
            st.close();
            throw;
        }
        st.close();
    } catch (const fb::Error &) {
        // each table is read on its own, and the database tells what is wrong
        return;
    }
    for (size_t p = 0; p < partes.size(); ++p) {
        Tabela &t = r.tabelas[partes[p].nome];
        t = std::move(lidas[p]);
        t.lida = true;
        if (t.falha)
            continue;
        for (const ColunaLida &c : *partes[p].colunas) {
            t.colunas << c.nome;
            t.tipos.push_back(c.tipo);
        }
        t.doUsuario = partes[p].como->doUsuario;
        t.chave = partes[p].como->chave ? QString::fromLatin1(partes[p].como->chave) : QString();
    }
}

// ---- every table in one statement ---------------------------------------------------

// The settings' tables not read yet for this version come in one statement, with their
// columns from the catalogue: a prepare and an execute where each table cost two, and the
// catalogue two more, one after the other. The statement (a block on the server) reads the
// catalogue, selects each table's kept columns (the same rows as its read on its own) and
// gives every row packed as one text, each value after its length ("5:abcde", "~" a null),
// so that no character of a value is taken for a mark; the texts are cut in pieces of at
// most kLarguraPeca characters, given in order. The marks: "T" a table's name, "C" a column
// (its name and kind), "S" a table left to its own read (a column of a kind not converted
// here, or rows too wide), "R" a row, "X" more rows than kept, "E" the table's end, "." the
// end of all; first of all "V", the version of the tables (fColunaVersaoConfiguracao), read
// before them, so that the rows are never older than the version they are kept for.
constexpr int kLarguraPeca = 32000;
// A table whose row may be wider than this, packed, is left to its own read.
constexpr int kLarguraLinhaPacote = 30000;

// The block's part that reads one table's columns from the catalogue (the table in
// "tabela"): "item" made its name and its columns' marks ("S" at the end when the table is
// left to its own read), "expr" the packed row's expression, "usa" and "total" whether the
// table is carried.
const QString &lacoColunas()
{
    static const QString texto = QStringLiteral(
                   "    item = 'T' || char_length(tabela) || ':' || tabela;\n"
                   "    expr = '';\n"
                   "    total = 0;\n"
                   "    usa = 1;\n"
                   "    for select trim(rf.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$field_scale, 0),\n"
                   "        coalesce(f.rdb$character_length, f.rdb$field_length)\n"
                   "        from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source\n"
                   "        where rf.rdb$relation_name = :tabela order by rf.rdb$field_position\n"
                   "        into :coluna, :tipo, :escala, :largura do\n"
                   "    begin\n"
                   "      if (tipo <> 261 and coluna not containing '%1') then\n"
                   "      begin\n"
                   "        v = '\"' || replace(coluna, '\"', '\"\"') || '\"';\n"
                   "        k = '';\n"
                   "        if (tipo in (14, 37)) then\n"
                   "          k = 'T';\n"
                   "        else if (tipo in (7, 8, 16) and escala = 0) then\n"
                   "          k = 'I';\n"
                   "        else if (tipo in (7, 8, 16)) then\n"
                   "          k = 'N' || (-escala);\n"
                   "        else if (tipo = 12) then\n"
                   "          k = 'D';\n"
                   "        else if (tipo = 35) then\n"
                   "          k = 'H';\n"
                   "        if (k <> 'T' and k <> '') then\n"
                   "        begin\n"
                   "          v = 'cast(' || v || ' as varchar(30))';\n"
                   "          largura = 30;\n"
                   "        end\n"
                   "        if (k = '' or usa = 0 or char_length(expr) + 2 * char_length(v) + 60 > 32000\n"
                   "            or char_length(item) + char_length(coluna) + 20 > 32000) then\n"
                   "          usa = 0;\n"
                   "        else\n"
                   "        begin\n"
                   "          total = total + largura + 8;\n"
                   "          if (expr <> '') then\n"
                   "            expr = expr || ' || ';\n"
                   "          expr = expr || 'coalesce(char_length(' || v || ') || '':'' || ' || v || ', ''~'')';\n"
                   "          item = item || 'C' || char_length(coluna) || ':' || coluna || char_length(k) || ':' || k;\n"
                   "        end\n"
                   "      end\n"
                   "    end\n"
                   "    if (usa = 0 or expr = '' or total > %2) then\n"
                   "      item = item || 'S';\n"
                   ).arg(kSenha.toUpper()).arg(kLarguraLinhaPacote);
    return texto;
}

// The column kinds as the catalogue gives them: 14 char, 37 varchar, 7, 8 and 16 the
// integers (a negative scale makes them decimals), 12 a date, 35 a timestamp, 261 a blob.
// PSQL, indented by `recuo` spaces: "item" added to the piece "p", the piece sent on first
// when the item would make it longer than `largura`.
QString juntaItem(int recuo, const QString &largura)
{
    const QString r(recuo, u' ');
    return r + QStringLiteral("if (char_length(p) + char_length(item) > ") + largura + QStringLiteral(") then\n") + r
           + QStringLiteral("begin\n") + r + QStringLiteral("  suspend;\n") + r + QStringLiteral("  p = '';\n") + r
           + QStringLiteral("end\n") + r + QStringLiteral("p = p || item;\n");
}

// PSQL, indented by `recuo` spaces: the body of a loop over a table's packed rows (each in
// "linha", counted in "n"): the first `maximo` added to the piece after their mark.
QString linhaLida(int recuo, const QString &maximo, const QString &largura)
{
    const QString r(recuo, u' ');
    return r + QStringLiteral("begin\n") + r + QStringLiteral("  n = n + 1;\n") + r + QStringLiteral("  if (n <= ")
           + maximo + QStringLiteral(") then\n") + r + QStringLiteral("  begin\n") + r
           + QStringLiteral("    item = 'R' || linha;\n") + juntaItem(recuo + 4, largura) + r + QStringLiteral("  end\n")
           + r + QStringLiteral("end\n");
}

// The variables of that part (lacoColunas), declared in a block that runs it.
const QString kDeclaracoesLaco = QStringLiteral("declare coluna varchar(63);\n"
                                                "declare tipo smallint;\n"
                                                "declare escala smallint;\n"
                                                "declare largura integer;\n"
                                                "declare v varchar(200);\n"
                                                "declare k varchar(4);\n"
                                                "declare expr varchar(32000);\n"
                                                "declare item varchar(32000);\n"
                                                "declare total integer;\n"
                                                "declare usa smallint;\n");

// The loop over the tables asked ("quais", their names between slashes), each in "tabela".
const QString kLacoTabelas = QStringLiteral("  for select trim(rdb$relation_name) from rdb$relations\n"
                                            "      where position('/' || trim(rdb$relation_name) || '/' in :quais) > 0\n"
                                            "      order by rdb$relation_name into :tabela do\n"
                                            "  begin\n");

const QString &textoPacote()
{
    static const QString sql = [] {
        QStringList doUsuario;
        QString filtros;
        for (const ComoLer &c : kTabelas) {
            const QString nome = QString::fromLatin1(c.nome).toUpper();
            if (c.doUsuario)
                doUsuario << u'\'' + nome + u'\'';
            else if (c.chave)
                filtros += QStringLiteral("    if (tabela = '%1') then filtro = ' where %2 not containing ''%3''';\n")
                               .arg(nome, QLatin1String(c.chave), kSenha);
        }
        // each row read, packed after its mark; the piece sent on when the next would not fit
        const QString linhas = linhaLida(8, QStringLiteral("%7"), QStringLiteral("%8"));
        return (QStringLiteral(
                   "execute block (quais varchar(1000) = ?, usuario varchar(60) = ?)\n"
                   "returns (p varchar(%1))\n"
                   "as\n"
                   "declare tabela varchar(63);\n"
                   "declare filtro varchar(200);\n"
                   "declare linha varchar(32000);\n"
                   "declare n integer;\n"
                   "declare versao varchar(1000);\n"
                   "%11"
                   "begin\n"
                   "  select %9 from rdb$database into :versao;\n"
                   "  p = 'V' || char_length(versao) || ':' || versao;\n"
                   "%12"
                   "%10")
               + juntaItem(4, QStringLiteral("%8"))
               + QStringLiteral(
                   "    if (usa = 1 and expr <> '' and total <= %3) then\n"
                   "    begin\n"
                   "      filtro = '';\n"
                   "%4"
                   "      n = 0;\n"
                   "      expr = 'select first %5 ' || expr || ' from \"' || tabela || '\"';\n"
                   "      if (tabela in (%6)) then\n"
                   "      begin\n"
                   "        for execute statement (expr || ' where cdusua = ?') (usuario) into :linha do\n")
               + linhas
               + QStringLiteral(
                   "      end\n"
                   "      else\n"
                   "      begin\n"
                   "        for execute statement (expr || filtro) into :linha do\n")
               + linhas
               + QStringLiteral(
                   "      end\n"
                   "      if (n > %7) then\n"
                   "        p = p || 'X';\n"
                   "      else\n"
                   "        p = p || 'E';\n"
                   "    end\n"
                   "  end\n"
                   "  p = p || '.';\n"
                   "  suspend;\n"
                   "end"))
            .arg(kLarguraPeca)
            .arg(kLarguraLinhaPacote)
            .arg(filtros)
            .arg(kMaxLinhas + 1)
            .arg(doUsuario.join(QStringLiteral(", ")))
            .arg(kMaxLinhas)
            .arg(kLarguraPeca - 8) // room for the marks after the last row
            .arg(fColunaVersaoConfiguracao())
            .arg(lacoColunas())
            .arg(kDeclaracoesLaco)
            .arg(kLacoTabelas);
    }();
    return sql;
}

// The procedures that give the block's text (textoPacote) with each table's kept columns
// written down when they were made, from the catalogue of that day: the opening's read then
// costs the server what the tables' plain reads cost (no catalogue read, no statement
// compiled at each run). Each table has a procedure of its own (QORRETRATO_<table>, its
// marks and rows), and QORRETRATO gives the version and calls those asked, so that no
// statement's text grows with the sum of the tables' columns: one table's part is bounded by
// the block's own limits on a row's expression and marks, and one whose text would still be
// too long, or which the server refuses, is made to say the table is left to its own read.
// They are made again by the start's road after every change of the schema
// (fAtualizaBanco), and with a new database. A column added since is not in them, so it is
// not kept: a screen's read of it goes to the database.
const QString kProcedimento = QStringLiteral("QORRETRATO");
// The most bytes of one table's procedure's text (a statement's text is limited to 64 KB).
constexpr int kMaxTextoTabela = 48 * 1024;

// The opening's read through them: all its pieces, or the first (the whole answer when
// it fits in one).
QString textoChamada()
{
    return QStringLiteral("select p from %1(?, ?)").arg(kProcedimento);
}
QString textoChamadaUmaPeca()
{
    return QStringLiteral("select first 1 p from %1(?, ?)").arg(kProcedimento);
}

QString literal(const QString &s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString nomeProcedimentoTabela(const QString &tabela)
{
    return kProcedimento + u'_' + tabela;
}

// One table's procedure: its marks (`item`, from the catalogue) and, when `expr` is not
// empty, its rows packed, in pieces the caller joins as they come.
QString textoProcedimentoTabela(const QString &tabela, const QString &item, const QString &expr)
{
    QString sql = QStringLiteral("create or alter procedure %1 (usuario varchar(60))\n"
                                 "returns (p varchar(%2))\n"
                                 "as\n"
                                 "declare item varchar(32000);\n"
                                 "declare linha varchar(32000);\n"
                                 "declare n integer;\n"
                                 "begin\n"
                                 "  p = ")
                      .arg(nomeProcedimentoTabela(tabela))
                      .arg(kLarguraPeca)
                  + literal(item) + QStringLiteral(";\n");
    if (!expr.isEmpty()) {
        QString filtro;
        const ComoLer *como = comoLer(tabela.toLower());
        if (como && como->doUsuario)
            filtro = QStringLiteral(" where cdusua = :usuario");
        else if (como && como->chave)
            filtro = QStringLiteral(" where %1 not containing %2").arg(QLatin1String(como->chave), literal(kSenha));
        // (expr put in apart: its text is not arg's)
        sql += QStringLiteral("  n = 0;\n"
                              "  for select first %1 ")
                   .arg(kMaxLinhas + 1)
               + expr
               + (QStringLiteral(" from \"%1\"%2 into :linha do\n") + linhaLida(2, QStringLiteral("%3"), QStringLiteral("%4"))
                  + QStringLiteral("  if (n > %3) then\n"
                                "    p = p || 'X';\n"
                                "  else\n"
                                   "    p = p || 'E';\n"))
                     .arg(tabela, filtro, QString::number(kMaxLinhas), QString::number(kLarguraPeca - 8));
    }
    return sql + QStringLiteral("  suspend;\nend");
}

// The procedure of a table left to its own read: its name and the mark that says so.
QString textoProcedimentoTabelaSozinha(const QString &tabela)
{
    return textoProcedimentoTabela(tabela, QStringLiteral("T%1:%2S").arg(tabela.size()).arg(tabela), QString());
}

// QORRETRATO: the version, then each table asked, by its own procedure.
QString textoProcedimentoPrincipal(const QStringList &tabelas)
{
    QString corpo;
    for (const QString &t : tabelas)
        corpo += QStringLiteral("  if (position('/%1/' in :quais) > 0) then\n"
                                "    for select r.p from %2(:usuario) r into :item do\n"
                                "    begin\n")
                     .arg(t, nomeProcedimentoTabela(t))
                 + juntaItem(6, QString::number(kLarguraPeca)) + QStringLiteral("    end\n");
    return QStringLiteral("create or alter procedure %1 (quais varchar(1000), usuario varchar(60))\n"
                          "returns (p varchar(%2))\n"
                          "as\n"
                          "declare item varchar(%2);\n"
                          "declare versao varchar(1000);\n"
                          "begin\n"
                          "  select %3 from rdb$database into :versao;\n"
                          "  p = 'V' || char_length(versao) || ':' || versao;\n")
               .arg(kProcedimento)
               .arg(kLarguraPeca)
               .arg(fColunaVersaoConfiguracao())
           + corpo
           + QStringLiteral("  if (char_length(p) >= %1) then\n"
                            "  begin\n"
                            "    suspend;\n"
                            "    p = '';\n"
                            "  end\n"
                            "  p = p || '.';\n"
                            "  suspend;\n"
                            "end")
                 .arg(kLarguraPeca);
}

} // namespace
} // namespace qorretrato

std::vector<std::pair<QString, QString>> fProcedimentosRetrato(fb::Attachment &db)
{
    using namespace qorretrato;
    QStringList todas;
    for (const ComoLer &c : kTabelas)
        todas << QString::fromLatin1(c.nome).toUpper();
    // each table's marks and row expression as the block makes them, from the catalogue
    const QString gera = QStringLiteral("execute block (quais varchar(1000) = ?)\n"
                                        "returns (tabela varchar(63), parte varchar(32000))\n"
                                        "as\n")
                         + kDeclaracoesLaco + QStringLiteral("begin\n") + kLacoTabelas
                         + lacoColunas()
                         + QStringLiteral("    if (usa = 0 or expr = '' or total > %1) then\n"
                                          "      expr = '';\n"
                                          "    parte = item;\n"
                                          "    suspend;\n"
                                          "    parte = expr;\n"
                                          "    suspend;\n"
                                          "  end\n"
                                          "end")
                               .arg(kLarguraLinhaPacote);
    std::vector<std::pair<QString, QString>> r;
    QStringList feitas;
    {
        fb::Statement st(db, db.readTransaction(), gera);
        st.bind({fb::Param(u'/' + todas.join(u'/') + u'/')});
        st.expectRows(16);
        st.execute();
        while (st.fetch()) {
            const QString tabela = st.text(0);
            const QString item = st.text(1);
            if (!st.fetch())
                break;
            QString sql = textoProcedimentoTabela(tabela, item, st.text(1));
            if (sql.toUtf8().size() > kMaxTextoTabela)
                sql = textoProcedimentoTabelaSozinha(tabela);
            r.emplace_back(tabela, std::move(sql));
            feitas << tabela;
        }
        st.close();
    }
    r.emplace_back(QString(), textoProcedimentoPrincipal(feitas));
    return r;
}

void pCriaProcedimentoRetrato(fb::Attachment &db)
{
    using namespace qorretrato;
    const auto textos = fProcedimentosRetrato(db);
    // Each procedure's text carries its own mark (a hash of it) at the head of its body: one
    // already as it would be made is left as it is (a start that looks at the whole schema
    // again, with the same tables, changes nothing: no compile, no request for each).
    const auto marcado = [](const QString &sql) {
        const QString marca = QStringLiteral("/* %1 */\n")
                                  .arg(QString::fromLatin1(
                                      QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha1).toHex()));
        QString r = sql;
        const qsizetype as = r.indexOf(QLatin1String("\nas\n"));
        if (as >= 0)
            r.insert(as + 4, marca);
        return std::make_pair(r, marca.trimmed());
    };
    QHash<QString, QString> feitos; // each procedure's head as made
    {
        fb::Statement st(db, db.readTransaction(),
                         QStringLiteral("select trim(rdb$procedure_name), cast(substring(rdb$procedure_source from 1 for 80) "
                                        "as varchar(80)) from rdb$procedures where rdb$procedure_name starting with ?"));
        st.bind({fb::Param(kProcedimento)});
        st.expectRows(16);
        st.execute();
        while (st.fetch())
            feitos.insert(st.text(0), st.text(1));
        st.close();
    }
    bool algum = false; // a table's made again: the one that calls them too, compiled anew
    const auto faz = [&](const QString &nome, const QString &sql) {
        const auto [texto, marca] = marcado(sql);
        if (feitos.value(nome).contains(marca) && !(nome == kProcedimento && algum))
            return;
        algum = true;
        // a statement prepared with the procedures before would read them as they were
        db.dropIdleStatements();
        db.dropReadStatement(textoChamada());
        db.executeImmediate(texto);
    };
    for (const auto &[tabela, sql] : textos) {
        if (tabela.isEmpty()) {
            faz(kProcedimento, sql);
            continue;
        }
        try {
            faz(nomeProcedimentoTabela(tabela), sql);
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
            // a table's part the server does not take: that table left to its own read
            faz(nomeProcedimentoTabela(tabela), textoProcedimentoTabelaSozinha(tabela));
        }
    }
}

namespace qorretrato {
namespace {

struct PacoteMalFeito
{
};

// Reads the text of the pieces joined, mark by mark.
class LeitorPacote
{
public:
    explicit LeitorPacote(const QString &texto) : m_s(texto) {}

    bool fim() const { return m_i >= m_s.size(); }

    QChar marca()
    {
        if (fim())
            throw PacoteMalFeito{};
        return m_s.at(m_i++);
    }

    // a value: its length, ":", the value
    QString valor()
    {
        qsizetype j = m_i;
        qint64 n = 0;
        while (j < m_s.size() && m_s.at(j) >= u'0' && m_s.at(j) <= u'9') {
            n = n * 10 + (m_s.at(j).unicode() - u'0');
            if (n > m_s.size())
                throw PacoteMalFeito{};
            ++j;
        }
        if (j == m_i || j >= m_s.size() || m_s.at(j) != u':' || n > m_s.size() - j - 1)
            throw PacoteMalFeito{};
        m_i = j + 1 + n;
        return m_s.mid(j + 1, n);
    }

    // a column's value, "~" for a null
    std::optional<QString> campo()
    {
        if (!fim() && m_s.at(m_i) == u'~') {
            ++m_i;
            return std::nullopt;
        }
        return valor();
    }

private:
    const QString &m_s;
    qsizetype m_i = 0;
};

// A value as the engine casts it to text ("-12.50", "2026-03-01", "2026-03-01 08:05:09.1230"),
// made the text the program reads from a column of that kind (fTextoCampo).
QString textoDoValor(const QString &tipo, const QString &v)
{
    if (tipo == QLatin1String("T"))
        return v;
    if (tipo == QLatin1String("I")) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            throw PacoteMalFeito{};
        return QString::number(n);
    }
    if (tipo.startsWith(u'N')) {
        bool ok = false;
        const int casas = tipo.mid(1).toInt(&ok);
        const qsizetype ponto = v.indexOf(u'.');
        const qsizetype depois = ponto < 0 ? 0 : v.size() - ponto - 1;
        if (!ok || casas < 0 || casas > 18 || depois != casas)
            throw PacoteMalFeito{};
        QString digitos = v;
        if (ponto >= 0)
            digitos.remove(ponto, 1);
        const qint64 bruto = digitos.toLongLong(&ok);
        if (!ok)
            throw PacoteMalFeito{};
        return fValorTexto(Currency::fromScaled(bruto, casas));
    }
    if (tipo == QLatin1String("D")) {
        const QDate d = QDate::fromString(v, Qt::ISODate);
        if (!d.isValid())
            throw PacoteMalFeito{};
        return fDataTexto(d);
    }
    if (tipo == QLatin1String("H")) {
        // "yyyy-mm-dd hh:mm:ss.ffff"
        const QDate d = QDate::fromString(v.left(10), Qt::ISODate);
        const QString hora = v.mid(11);
        const qsizetype ponto = hora.indexOf(u'.');
        QTime t = QTime::fromString(ponto < 0 ? hora : hora.left(ponto), QStringLiteral("hh:mm:ss"));
        if (!d.isValid() || !t.isValid() || v.size() < 19 || v.at(10) != u' ')
            throw PacoteMalFeito{};
        if (ponto >= 0) {
            bool ok = false;
            const int fracao = hora.mid(ponto + 1).leftJustified(4, u'0').left(4).toInt(&ok);
            if (!ok)
                throw PacoteMalFeito{};
            t = t.addMSecs(fracao / 10);
        }
        return fDataHoraTexto(QDateTime(d, t));
    }
    throw PacoteMalFeito{};
}

// Reads in one statement every settings' table not read yet for this version (see
// textoPacote); each read is kept as its own read would keep it. A table the statement left
// to its own read, or all of them when the answer is not as made, stay not read. Gives the
// version read with them (empty when nothing was read).
QString lePacote(fb::Attachment &db)
{
    Retrato &r = retrato();
    QStringList quais;
    for (const ComoLer &c : kTabelas) {
        const auto t = r.tabelas.find(QString::fromLatin1(c.nome));
        if (t == r.tabelas.end() || !t->second.lida)
            quais << QString::fromLatin1(c.nome).toUpper();
    }
    if (quais.isEmpty())
        return {};
    const std::vector<fb::Param> parametros{fb::Param(u'/' + quais.join(u'/') + u'/'), fb::Param(r.usuario)};
    // (kept with the connection, as every opening of the session reads through it: no
    // prepare after the first; pCriaProcedimentoRetrato lets it go, so that the procedure
    // made again is read as made)
    const auto le = [&](const QString &sql) {
        QString texto;
        int pecas = 0;
        fb::Statement &st = db.readStatement(sql);
        st.bind(parametros);
        st.expectRows(64);
        st.execute();
        try {
            while (st.fetch()) {
                texto += fTextoCampo(st, 0);
                ++pecas;
            }
        } catch (...) {
            st.close();
            throw;
        }
        st.close();
        r.umaPeca = pecas == 1;
        return texto;
    };
    std::vector<std::pair<QString, Tabela>> lidas;
    QString versao;
    // the text read, table by table; false when it is not whole or not as made
    const auto interpreta = [&](const QString &texto) {
        lidas.clear();
        versao.clear();
        try {
            LeitorPacote l(texto);
            if (l.marca() != u'V')
                throw PacoteMalFeito{};
            versao = l.valor();
            Tabela *t = nullptr;
            QStringList tipos;
            for (;;) {
                const QChar m = l.marca();
                if (m == u'.') {
                    if (t || !l.fim())
                        throw PacoteMalFeito{};
                    break;
                }
                if (m == u'T') {
                    if (t)
                        throw PacoteMalFeito{};
                    lidas.emplace_back(l.valor().toLower(), Tabela{});
                    t = &lidas.back().second;
                    tipos.clear();
                    continue;
                }
                if (!t)
                    throw PacoteMalFeito{};
                if (m == u'C') {
                    t->colunas << l.valor().toLower();
                    tipos << l.valor();
                    t->tipos.push_back(tipos.back() == QLatin1String("T")   ? Tipo::Texto
                                       : tipos.back() == QLatin1String("I") ? Tipo::Inteiro
                                                                            : Tipo::Outro);
                } else if (m == u'R') {
                    std::vector<std::optional<QString>> linha;
                    linha.reserve(size_t(tipos.size()));
                    for (const QString &tipo : std::as_const(tipos)) {
                        std::optional<QString> v = l.campo();
                        linha.push_back(v ? std::optional<QString>(textoDoValor(tipo, *v)) : std::nullopt);
                    }
                    t->linhas.push_back(std::move(linha));
                } else if (m == u'S') {
                    lidas.pop_back(); // read on its own
                    t = nullptr;
                } else if (m == u'X') {
                    t->falha = true;
                    t = nullptr;
                } else if (m == u'E') {
                    t = nullptr;
                } else {
                    throw PacoteMalFeito{};
                }
            }
        } catch (const PacoteMalFeito &) {
            return false;
        }
        return true;
    };
    bool lido = false;
    if (r.semProcedimento != db.generation()) {
        try {
            // an answer that fits in one piece comes by one request, with no statement
            // prepared (the first opening on a connection just made saves the prepare); a
            // longer one by the cursor kept, and by it only while the answers are long
            if (r.umaPeca) {
                const QStringList linha =
                    fb::readRowOnce(db, db.readTransaction(), textoChamadaUmaPeca(), parametros, {kLarguraPeca});
                lido = !linha.isEmpty() && interpreta(linha.front());
                r.umaPeca = lido;
            }
            if (!lido)
                lido = interpreta(le(textoChamada()));
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
            r.semProcedimento = db.generation();
        }
    }
    if (r.semProcedimento == db.generation())
        lido = interpreta(le(textoPacote()));
    if (!lido)
        return {}; // each table is read on its own
    for (auto &[nome, lida] : lidas) {
        const ComoLer *como = comoLer(nome);
        if (!como || !quais.contains(nome.toUpper()))
            continue;
        Tabela &t = r.tabelas[nome];
        const bool contada = t.contada;
        t = std::move(lida);
        t.contada = contada;
        t.lida = true;
        if (t.falha) {
            t.linhas.clear();
            t.colunas.clear();
            t.tipos.clear();
            continue;
        }
        t.doUsuario = como->doUsuario;
        t.chave = como->chave ? QString::fromLatin1(como->chave) : QString();
    }
    return versao;
}

void leTabela(const QString &nome, Tabela &t)
{
    Retrato &r = retrato();
    // The screens' list is read by every opening, the settings proper only by the screens
    // that have some: asked first, it is read alone where a request costs little, the others
    // together when a screen first asks one of them.
    bool juntas = !r.pacoteTentado;
    if (juntas && nome == QLatin1String("systela")) {
        try {
            juntas = fRetratoLigacaoLenta(fConexaoPrincipal());
        } catch (const fb::Error &) {
            // (the read below tells)
        }
    }
    if (juntas) {
        r.pacoteTentado = true;
        try {
            lePacote(fConexaoPrincipal());
        } catch (const fb::Error &) {
            // each read on its own below, where the database tells what is wrong
        }
        if (t.lida)
            return; // read with the others
    }
    if (junta(nome) && !retrato().juntasTentadas) {
        try {
            leJuntas(fConexaoPrincipal(), nome);
        } catch (const fb::Error &) {
            // read on its own below, where the database tells what is wrong
        }
        if (t.lida)
            return; // read with the others
    }
    const ComoLer *como = comoLer(nome);
    t.lida = true;
    if (!como) {
        t.falha = true;
        return;
    }
    try {
        fb::Attachment &db = fConexaoPrincipal();
        QString lista = QStringLiteral("*");
        if (como->listaColunas) {
            leColunas(db);
            const QStringList cols = r.colunasLidas.value(nome);
            if (cols.isEmpty()) {
                t.falha = true;
                return;
            }
            lista = cols.join(QStringLiteral(", "));
        }
        QString sql = QStringLiteral("select ") + lista + QStringLiteral(" from ") + nome;
        if (como->doUsuario)
            sql += QStringLiteral(" where cdusua = ?");
        else if (como->chave)
            sql += QStringLiteral(" where ") + QLatin1String(como->chave) + QStringLiteral(" not containing '")
                   + kSenha + u'\'';
        fb::Statement &st = db.readStatement(sql);
        if (como->doUsuario)
            st.bind({fb::Param(r.usuario)});
        st.expectRows(256);
        st.execute();
        try {
            t.colunas.clear();
            t.tipos.clear();
            std::vector<int> indices;
            for (int i = 0; i < st.columnCount(); ++i) {
                const fb::Column &c = st.column(i);
                if (!colunaGuardada(c.name, c.type))
                    continue;
                indices.push_back(i);
                t.colunas << c.name.toLower();
                t.tipos.push_back(c.type == fb::Type::Text      ? Tipo::Texto
                                  : c.type == fb::Type::Integer ? Tipo::Inteiro
                                                                : Tipo::Outro);
            }
            while (st.fetch()) {
                if (int(t.linhas.size()) >= kMaxLinhas) {
                    t.falha = true;
                    break;
                }
                std::vector<std::optional<QString>> linha;
                linha.reserve(indices.size());
                for (int i : indices) {
                    if (st.isNull(i))
                        linha.emplace_back();
                    else
                        linha.emplace_back(fTextoCampo(st, i));
                }
                t.linhas.push_back(std::move(linha));
            }
        } catch (...) {
            st.close();
            throw;
        }
        st.close();
        t.doUsuario = como->doUsuario;
        t.chave = como->chave ? QString::fromLatin1(como->chave) : QString();
    } catch (const fb::Error &) {
        // the read goes to the database, which tells what is wrong
        t.falha = true;
    }
    if (t.falha) {
        t.linhas.clear();
        t.colunas.clear();
        t.tipos.clear();
    }
}

// ---- the statement ----------------------------------------------------------------

struct NaoResponde
{
};

[[noreturn]] void desiste()
{
    throw NaoResponde{};
}

struct Token
{
    enum Tipo { Nome, Texto, Numero, Simbolo, Fim } tipo = Fim;
    QString texto; // a name in lower case; a text literal as it reads
};

std::vector<Token> tokens(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    auto letra = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (letra(c)) {
            int j = i + 1;
            while (j < n && (letra(sql.at(j)) || digito(sql.at(j)) || sql.at(j) == u'$'))
                ++j;
            out.push_back({Token::Nome, sql.mid(i, j - i).toLower()});
            i = j;
        } else if (digito(c)) {
            int j = i + 1;
            while (j < n && digito(sql.at(j)))
                ++j;
            if (j < n && (sql.at(j) == u'.' || letra(sql.at(j))))
                desiste(); // a decimal or an exponent: not compared here
            out.push_back({Token::Numero, sql.mid(i, j - i)});
            i = j;
        } else if (c == u'\'') {
            QString t;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    desiste();
                if (sql.at(j) == u'\'') {
                    if (j + 1 < n && sql.at(j + 1) == u'\'') {
                        t += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                t += sql.at(j++);
            }
            out.push_back({Token::Texto, t});
            i = j + 1;
        } else if (sql.mid(i, 2) == QLatin1String("||") || sql.mid(i, 2) == QLatin1String("<>")
                   || sql.mid(i, 2) == QLatin1String("!=")) {
            out.push_back({Token::Simbolo, sql.mid(i, 2) == QLatin1String("!=") ? QStringLiteral("<>") : sql.mid(i, 2)});
            i += 2;
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=' || c == u'.' || c == u'?') {
            out.push_back({Token::Simbolo, QString(c)});
            ++i;
        } else {
            desiste(); // quoted names, comments, other operators
        }
    }
    out.push_back({Token::Fim, {}});
    return out;
}

struct Selecao;

struct Expr
{
    enum Tipo { Literal, Nulo, Inteiro, Parametro, Coluna, Concatena, Coalesce, NullIf, Cast, Subselect } tipo = Nulo;
    QString texto;     // a literal; a column's name
    QString qualifica; // a column's table or alias
    int indice = 0;    // a parameter's place; a cast's length
    std::vector<Expr> args;
    std::shared_ptr<Selecao> sub;
};

struct Condicao
{
    enum Op { Igual, Diferente, EhNulo, NaoNulo } op = Igual;
    Expr a, b;
};

struct Selecao
{
    qint64 primeiras = -1;
    std::vector<Expr> itens;
    QString tabela, apelido;
    std::vector<Condicao> onde;
};

const QStringList &reservadas()
{
    static const QStringList r = {
        QStringLiteral("select"),  QStringLiteral("from"),     QStringLiteral("where"),    QStringLiteral("and"),
        QStringLiteral("or"),      QStringLiteral("not"),      QStringLiteral("is"),       QStringLiteral("null"),
        QStringLiteral("as"),      QStringLiteral("first"),    QStringLiteral("skip"),     QStringLiteral("distinct"),
        QStringLiteral("order"),   QStringLiteral("group"),    QStringLiteral("having"),   QStringLiteral("union"),
        QStringLiteral("join"),    QStringLiteral("left"),     QStringLiteral("right"),    QStringLiteral("inner"),
        QStringLiteral("outer"),   QStringLiteral("full"),     QStringLiteral("cross"),    QStringLiteral("natural"),
        QStringLiteral("on"),      QStringLiteral("plan"),     QStringLiteral("rows"),     QStringLiteral("for"),
        QStringLiteral("with"),    QStringLiteral("by"),       QStringLiteral("in"),       QStringLiteral("like"),
        QStringLiteral("containing"), QStringLiteral("starting"), QStringLiteral("between"), QStringLiteral("exists"),
        QStringLiteral("case"),    QStringLiteral("when"),     QStringLiteral("then"),     QStringLiteral("else"),
        QStringLiteral("end"),     QStringLiteral("all"),      QStringLiteral("some"),     QStringLiteral("any"),
        QStringLiteral("similar"), QStringLiteral("escape"),   QStringLiteral("collate"),  QStringLiteral("lock"),
        QStringLiteral("update"),  QStringLiteral("into"),     QStringLiteral("returning"), QStringLiteral("fetch"),
        QStringLiteral("offset"),  QStringLiteral("window"),   QStringLiteral("over"),     QStringLiteral("current_user"),
        QStringLiteral("user"),    QStringLiteral("current_date"), QStringLiteral("current_time"),
        QStringLiteral("current_timestamp"), QStringLiteral("current_role"), QStringLiteral("current_connection"),
        QStringLiteral("current_transaction"), QStringLiteral("row_count"), QStringLiteral("sqlcode"),
        QStringLiteral("gdscode"), QStringLiteral("now"), QStringLiteral("today")};
    return r;
}

class Leitor
{
public:
    explicit Leitor(const QString &sql) : m_t(tokens(sql)) {}

    Selecao selecao()
    {
        Selecao s = selecaoInterna();
        if (atual().tipo != Token::Fim)
            desiste();
        return s;
    }

private:
    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_parametros = 0;

    const Token &atual() const { return m_t[m_i]; }
    const Token &seguinte() const { return m_t[std::min(m_i + 1, m_t.size() - 1)]; }
    bool eh(const char *palavra) const { return atual().tipo == Token::Nome && atual().texto == QLatin1String(palavra); }
    bool simbolo(const char *s) const { return atual().tipo == Token::Simbolo && atual().texto == QLatin1String(s); }
    void espera(const char *s)
    {
        if (!simbolo(s))
            desiste();
        ++m_i;
    }
    void esperaPalavra(const char *p)
    {
        if (!eh(p))
            desiste();
        ++m_i;
    }
    QString nome()
    {
        if (atual().tipo != Token::Nome || reservadas().contains(atual().texto))
            desiste();
        return m_t[m_i++].texto;
    }

    Selecao selecaoInterna()
    {
        Selecao s;
        esperaPalavra("select");
        if (eh("first")) {
            ++m_i;
            if (atual().tipo != Token::Numero)
                desiste();
            s.primeiras = m_t[m_i++].texto.toLongLong();
        }
        for (;;) {
            s.itens.push_back(expressao());
            if (eh("as")) {
                ++m_i;
                nome();
            } else if (atual().tipo == Token::Nome && !reservadas().contains(atual().texto)) {
                nome();
            }
            if (!simbolo(","))
                break;
            ++m_i;
        }
        esperaPalavra("from");
        s.tabela = nome();
        if (simbolo("."))
            desiste();
        if (atual().tipo == Token::Nome && !reservadas().contains(atual().texto))
            s.apelido = nome();
        if (eh("where")) {
            ++m_i;
            for (;;) {
                s.onde.push_back(condicao());
                if (!eh("and"))
                    break;
                ++m_i;
            }
        }
        return s;
    }

    Condicao condicao()
    {
        Condicao c;
        c.a = expressao();
        if (simbolo("=")) {
            ++m_i;
            c.op = Condicao::Igual;
            c.b = expressao();
        } else if (simbolo("<>")) {
            ++m_i;
            c.op = Condicao::Diferente;
            c.b = expressao();
        } else if (eh("is")) {
            ++m_i;
            c.op = Condicao::EhNulo;
            if (eh("not")) {
                ++m_i;
                c.op = Condicao::NaoNulo;
            }
            esperaPalavra("null");
        } else {
            desiste();
        }
        return c;
    }

    Expr expressao()
    {
        Expr e = termo();
        if (!simbolo("||"))
            return e;
        Expr junta;
        junta.tipo = Expr::Concatena;
        junta.args.push_back(std::move(e));
        while (simbolo("||")) {
            ++m_i;
            junta.args.push_back(termo());
        }
        return junta;
    }

    Expr termo()
    {
        Expr e;
        const Token &t = atual();
        if (t.tipo == Token::Texto) {
            e.tipo = Expr::Literal;
            e.texto = t.texto;
            ++m_i;
        } else if (t.tipo == Token::Numero) {
            e.tipo = Expr::Inteiro;
            bool ok = false;
            const qint64 v = t.texto.toLongLong(&ok);
            if (!ok)
                desiste();
            e.texto = QString::number(v);
            ++m_i;
        } else if (simbolo("?")) {
            e.tipo = Expr::Parametro;
            e.indice = m_parametros++;
            ++m_i;
        } else if (simbolo("(")) {
            ++m_i;
            if (eh("select")) {
                e.tipo = Expr::Subselect;
                e.sub = std::make_shared<Selecao>(selecaoInterna());
            } else {
                e = expressao();
            }
            espera(")");
        } else if (eh("null")) {
            e.tipo = Expr::Nulo;
            ++m_i;
        } else if (t.tipo == Token::Nome && seguinte().tipo == Token::Simbolo && seguinte().texto == QLatin1String("(")) {
            const QString funcao = t.texto;
            m_i += 2;
            if (funcao == QLatin1String("coalesce") || funcao == QLatin1String("nullif")) {
                e.tipo = funcao == QLatin1String("coalesce") ? Expr::Coalesce : Expr::NullIf;
                for (;;) {
                    e.args.push_back(expressao());
                    if (!simbolo(","))
                        break;
                    ++m_i;
                }
                if (e.tipo == Expr::NullIf ? e.args.size() != 2 : e.args.size() < 2)
                    desiste();
            } else if (funcao == QLatin1String("cast")) {
                e.tipo = Expr::Cast;
                e.args.push_back(expressao());
                esperaPalavra("as");
                if (!eh("varchar"))
                    desiste();
                ++m_i;
                espera("(");
                if (atual().tipo != Token::Numero)
                    desiste();
                e.indice = m_t[m_i++].texto.toInt();
                espera(")");
                if (eh("character") || eh("collate"))
                    desiste();
            } else {
                desiste();
            }
            espera(")");
        } else if (t.tipo == Token::Nome) {
            e.tipo = Expr::Coluna;
            e.texto = nome();
            if (simbolo(".")) {
                ++m_i;
                e.qualifica = e.texto;
                e.texto = nome();
            }
        } else {
            desiste();
        }
        return e;
    }
};

// ---- the answer -------------------------------------------------------------------

struct Valor
{
    Tipo tipo = Tipo::Texto; // of the expression, null or not
    std::optional<QString> v;
};

struct Escopo
{
    const Tabela *tabela = nullptr; // none for rdb$database
    QString nome, apelido;
    const std::vector<std::optional<QString>> *linha = nullptr;
    const Escopo *fora = nullptr;
};

// Texts compare as the engine compares them: trailing blanks do not count.
QString semBrancosFinais(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

// Whether two values of the same kind are equal (both not null).
bool iguais(const Valor &a, const Valor &b)
{
    if (a.tipo != b.tipo || a.tipo == Tipo::Outro)
        desiste(); // a number against a text is converted by the engine: not done here
    if (a.tipo == Tipo::Inteiro)
        return a.v->toLongLong() == b.v->toLongLong();
    return semBrancosFinais(*a.v) == semBrancosFinais(*b.v);
}

class Avalia
{
public:
    Avalia(const QStringList &parametros, const QString &usuario) : m_parametros(parametros), m_usuario(usuario) {}

    std::vector<std::vector<Valor>> linhas(const Selecao &s, const Escopo *fora)
    {
        Escopo esc;
        esc.nome = s.tabela;
        esc.apelido = s.apelido;
        esc.fora = fora;
        std::vector<std::vector<Valor>> out;
        auto umaLinha = [&] {
            for (const Condicao &c : s.onde)
                if (!verdade(c, esc))
                    return;
            std::vector<Valor> linha;
            for (const Expr &e : s.itens)
                linha.push_back(valor(e, esc));
            out.push_back(std::move(linha));
        };
        if (s.tabela == QLatin1String("rdb$database")) {
            umaLinha();
        } else {
            const Tabela *t = tabela(s.tabela);
            esc.tabela = t;
            if (t->doUsuario)
                confereChave(s, esc, QStringLiteral("cdusua"),
                             [this](const QString &v) { return semBrancosFinais(v) == semBrancosFinais(m_usuario); });
            if (!t->chave.isEmpty())
                confereChave(s, esc, t->chave, [](const QString &v) { return !v.contains(kSenha, Qt::CaseInsensitive); });
            for (const auto &l : t->linhas) {
                esc.linha = &l;
                umaLinha();
                if (s.primeiras >= 0 && qint64(out.size()) >= s.primeiras)
                    break;
            }
        }
        if (s.primeiras >= 0 && qint64(out.size()) > s.primeiras)
            out.resize(size_t(s.primeiras));
        return out;
    }

private:
    const QStringList &m_parametros;
    QString m_usuario;

    static const Tabela *tabela(const QString &nome)
    {
        Retrato &r = retrato();
        Tabela &t = r.tabelas[nome];
        if (!t.lida)
            leTabela(nome, t);
        if (t.falha)
            desiste();
        if (!t.contada) {
            t.contada = true;
            ++r.leituras;
        }
        return &t;
    }

    // A table kept in part only answers a read of the rows it keeps: one that names them by
    // `coluna` = a value that `guardada` accepts (the user's own, a key of no password).
    template <class Aceita>
    void confereChave(const Selecao &s, const Escopo &esc, const QString &coluna, Aceita guardada)
    {
        for (const Condicao &c : s.onde) {
            if (c.op != Condicao::Igual)
                continue;
            for (int lado = 0; lado < 2; ++lado) {
                const Expr &col = lado == 0 ? c.a : c.b;
                const Expr &val = lado == 0 ? c.b : c.a;
                if (col.tipo != Expr::Coluna || col.texto != coluna)
                    continue;
                if (!col.qualifica.isEmpty() && col.qualifica != (esc.apelido.isEmpty() ? esc.nome : esc.apelido))
                    continue;
                const Expr &dado = val.tipo == Expr::Cast ? val.args.front() : val;
                if (dado.tipo != Expr::Literal && dado.tipo != Expr::Parametro)
                    continue;
                const Valor v = valor(val, esc);
                if (v.v && guardada(*v.v))
                    return;
            }
        }
        desiste();
    }

    Valor coluna(const Expr &e, const Escopo &dentro)
    {
        for (const Escopo *esc = &dentro; esc; esc = esc->fora) {
            if (!e.qualifica.isEmpty()) {
                // once a table has an alias, the engine knows it by the alias only
                if (e.qualifica != (esc->apelido.isEmpty() ? esc->nome : esc->apelido))
                    continue;
            }
            if (!esc->tabela) {
                if (!e.qualifica.isEmpty())
                    desiste();
                continue;
            }
            const qsizetype i = esc->tabela->colunas.indexOf(e.texto);
            if (i < 0) {
                if (!e.qualifica.isEmpty())
                    desiste(); // not kept (or not there: the engine says so)
                continue;
            }
            Valor v;
            v.tipo = esc->tabela->tipos[size_t(i)];
            if (esc->linha)
                v.v = (*esc->linha)[size_t(i)];
            return v;
        }
        desiste();
    }

    Valor valor(const Expr &e, const Escopo &esc)
    {
        Valor r;
        switch (e.tipo) {
        case Expr::Literal:
            r.v = e.texto;
            return r;
        case Expr::Nulo:
            return r;
        case Expr::Inteiro:
            r.tipo = Tipo::Inteiro;
            r.v = e.texto;
            return r;
        case Expr::Parametro:
            if (e.indice >= m_parametros.size())
                desiste();
            r.v = m_parametros.at(e.indice);
            return r;
        case Expr::Coluna:
            return coluna(e, esc);
        case Expr::Concatena: {
            QString s;
            bool nulo = false;
            for (const Expr &a : e.args) {
                const Valor v = valor(a, esc);
                if (v.tipo == Tipo::Outro)
                    desiste(); // a number with decimals or a date in text: the engine's form
                if (!v.v)
                    nulo = true;
                else
                    s += *v.v;
            }
            if (!nulo)
                r.v = s;
            return r;
        }
        case Expr::Coalesce: {
            bool todosInteiros = true;
            for (const Expr &a : e.args) {
                const Valor v = valor(a, esc);
                if (v.tipo == Tipo::Outro)
                    desiste();
                if (v.tipo != Tipo::Inteiro)
                    todosInteiros = false;
                if (!r.v && v.v)
                    r.v = v.v;
            }
            r.tipo = todosInteiros ? Tipo::Inteiro : Tipo::Texto;
            return r;
        }
        case Expr::NullIf: {
            const Valor a = valor(e.args[0], esc);
            const Valor b = valor(e.args[1], esc);
            if (a.tipo == Tipo::Outro || a.tipo != b.tipo)
                desiste();
            r.tipo = a.tipo;
            if (a.v && !(b.v && iguais(a, b)))
                r.v = a.v;
            return r;
        }
        case Expr::Cast: {
            const Valor a = valor(e.args[0], esc);
            if (a.tipo == Tipo::Outro || (a.v && a.v->size() > e.indice))
                desiste();
            r.v = a.v;
            return r;
        }
        case Expr::Subselect: {
            if (e.sub->itens.size() != 1)
                desiste();
            const auto linhas = this->linhas(*e.sub, &esc);
            if (linhas.size() > 1)
                desiste(); // which one the engine gives (or its error) is not guessed
            if (linhas.empty()) {
                r.tipo = tipoDe(e.sub->itens.front(), *e.sub, &esc);
                return r;
            }
            return linhas.front().front();
        }
        }
        desiste();
    }

    // The kind of a subselect's value when it finds no row (its column's kind).
    Tipo tipoDe(const Expr &e, const Selecao &s, const Escopo *fora)
    {
        Escopo esc;
        esc.nome = s.tabela;
        esc.apelido = s.apelido;
        esc.fora = fora;
        if (s.tabela != QLatin1String("rdb$database"))
            esc.tabela = tabela(s.tabela);
        return valor(e, esc).tipo;
    }

    bool verdade(const Condicao &c, const Escopo &esc)
    {
        const Valor a = valor(c.a, esc);
        switch (c.op) {
        case Condicao::EhNulo:
            return !a.v;
        case Condicao::NaoNulo:
            return bool(a.v);
        case Condicao::Igual:
        case Condicao::Diferente: {
            const Valor b = valor(c.b, esc);
            if (a.tipo != b.tipo || a.tipo == Tipo::Outro)
                desiste();
            if (!a.v || !b.v)
                return false; // unknown
            return iguais(a, b) == (c.op == Condicao::Igual);
        }
        }
        return false;
    }
};

} // namespace
} // namespace qorretrato

std::optional<QorMatrix> fRetratoResponde(const QString &sql, const QStringList &parametros, const QString &versao)
{
    using namespace qorretrato;
    if (versao.isEmpty())
        return std::nullopt;
    Retrato &r = retrato();
    const quint64 geracao = fConexaoPrincipal().generation();
    const QString usuario = fUsuarioAtual();
    if (versao != r.versao || geracao != r.geracao || usuario != r.usuario) {
        r.tabelas.clear();
        r.juntasTentadas = false;
        r.pacoteTentado = false;
        r.versao = versao;
        r.geracao = geracao;
        r.usuario = usuario;
    }
    try {
        const Selecao s = Leitor(sql).selecao();
        Avalia avalia(parametros, usuario);
        QorMatrix m;
        for (const auto &linha : avalia.linhas(s, nullptr)) {
            QStringList l;
            l.reserve(qsizetype(linha.size()));
            for (const Valor &v : linha)
                l << v.v.value_or(QString());
            m << l;
        }
        return m;
    } catch (const NaoResponde &) {
        return std::nullopt;
    }
}

std::optional<QorMatrix> fRetratoRespondeComoEsta(const QString &sql, const QStringList &parametros)
{
    using namespace qorretrato;
    Retrato &r = retrato();
    const QString usuario = fUsuarioAtual();
    if (usuario.isEmpty())
        return std::nullopt;
    // a connection lost: the read goes to the database, which tells
    try {
        fb::Attachment &db = fConexaoPrincipal();
        if (r.versao.isEmpty() || r.usuario != usuario || r.geracao != db.generation()) {
            // nothing kept for this connection and user: the tables read now, all together,
            // with their version (the screen's rights, read next, tell whether it still holds),
            // where a request costs more than that read; else the caller's own read
            db.readTransaction();
            if (!fRetratoLigacaoLenta(db))
                return std::nullopt;
            r.tabelas.clear();
            r.juntasTentadas = false;
            r.pacoteTentado = true;
            r.versao.clear();
            r.geracao = db.generation();
            r.usuario = usuario;
            r.versao = lePacote(db);
            if (r.versao.isEmpty()) {
                r.tabelas.clear();
                r.pacoteTentado = false;
                return std::nullopt;
            }
        }
        return fRetratoResponde(sql, parametros, r.versao);
    } catch (const fb::Error &) {
        return std::nullopt;
    }
}

bool fRetratoLigacaoLenta(fb::Attachment &db)
{
    // a request answered in this long, with next to nothing to do on the server
    constexpr qint64 kPedidoLentoNs = 10'000'000;
    return db.isRemote() && db.fastestRequestNs() >= kPedidoLentoNs;
}

void pRetratoEsquece()
{
    using namespace qorretrato;
    Retrato &r = retrato();
    r.tabelas.clear();
    r.juntasTentadas = false;
    r.pacoteTentado = false;
    r.versao.clear();
}

int fRetratoLeituras()
{
    return qorretrato::retrato().leituras;
}
