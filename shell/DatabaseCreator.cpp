#include "DatabaseCreator.h"

#include "FbClient.h"
#include "FbEnvironment.h"
#include "FbOnce.h"
#include "FbScript.h"
#include "QorEmLinha.h"
#include "UAdmConfigColunas.h"
#include "UCnsFiltro.h"
#include "UQorInstalacao.h"
#include "UQorRetrato.h"
#include "UQorSenha.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <memory>
#include <tuple>

namespace {

// The default password that new employees and a new configuration row receive.
// Kept only as a hash in SYSPARAM; the program copies that hash, never the text.
const char kDefaultPassword[] = "pravont";

void seedPasswords(fb::Attachment &db, const QString &adminPassword)
{
    const QString adminHash = qorsenha::fHashSenha(adminPassword);
    const QString defaultHash = qorsenha::fHashSenha(QString::fromLatin1(kDefaultPassword));
    if (adminHash.isEmpty() || defaultHash.isEmpty())
        throw fb::Error(QStringLiteral("Não foi possível gerar o hash da senha"));

    fb::Transaction tr(db);
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into ADMUSUA (cdUsua, nmUsua, cdSenha, IdMostraTodosCaixas, IdLimitar) values (?, ?, ?, 'N', 'N')"));
        st.bind({QString::fromLatin1(kFirstAdminUser), QStringLiteral("ADMINISTRADOR"), adminHash});
        st.execute();
    }
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into SYSCONFIG (cdConfig, cdSenha, cdSenhaVnd, cdSenhaFin, DEPATHREL, dePathInteg) "
            "values ('X', ?, ?, ?, ?, ?)"));
        // both folders relative: the report templates and the weight file's folder are
        // found in (or beside) the data folder of whichever computer opens the database
        st.bind({defaultHash, defaultHash, defaultHash, QStringLiteral("reports"), QStringLiteral("integracao")});
        st.execute();
    }
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into SYSPARAM (cdParam, vlParam1, deParam) values (?, ?, ?)"));
        st.bind({QString::fromLatin1(qorsenha::kParamSenhaPadrao), defaultHash,
                 QStringLiteral("Senha padrão (hash) de novos funcionários e da configuração do sistema")});
        st.execute();
    }
    {
        // the version the about box shows: the one of the program that made the database
        fb::Statement st(db, tr, QStringLiteral(
            "update or insert into SYSPARAM (cdParam, vlParam1) values ('PAF_VERSAO', ?) matching (cdParam)"));
        st.bind({QString::fromLatin1(kVersaoPrograma)});
        st.execute();
    }
    tr.commit();
}

// The configuration row of the first branch, so its product code mask and the other
// per-branch settings are there from the first login: what the configuration screen
// proposes for a new row, a product mask, the cost method and the required switches.
void seedBranchConfig(fb::Attachment &db)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr, fSQLAdmConfigNovo(QStringLiteral("01"),
                                               {{QStringLiteral("deMasc"), QStringLiteral("9.99.999")},
                                                {QStringLiteral("tpCstPro"), QStringLiteral("M")},
                                                {QStringLiteral("idCstZero"), QStringLiteral("S")},
                                                {QStringLiteral("idValEst"), QStringLiteral("N")},
                                                {QStringLiteral("idAlertVnd"), QStringLiteral("N")}}));
    st.execute();
    tr.commit();
}

// Runs one schema script. Table, index and sequence definitions share one
// transaction, and the rows of a seed another: a commit per statement made the
// creation of a new database wait on the disk hundreds of times. Procedures and
// functions read the tables they name, so each runs after those are committed.
void runSchemaScript(fb::Attachment &db, const QString &script)
{
    std::unique_ptr<fb::Transaction> tr;
    bool trHoldsDml = false;
    for (const QString &stmt : fb::splitScript(script)) {
        const QString head = stmt.left(40).simplified().toUpper();
        const bool routine = head.startsWith(QLatin1String("CREATE OR ALTER")) || head.startsWith(QLatin1String("CREATE FUNCTION"))
                             || head.startsWith(QLatin1String("CREATE PROCEDURE")) || head.startsWith(QLatin1String("ALTER"))
                             || head.startsWith(QLatin1String("CREATE TRIGGER"));
        const bool dml = head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE"))
                         || head.startsWith(QLatin1String("DELETE"));
        if (tr && (routine || dml != trHoldsDml)) {
            tr->commit();
            tr.reset();
        }
        try {
            if (routine) {
                db.executeImmediate(stmt);
                continue;
            }
            if (!tr) {
                tr = std::make_unique<fb::Transaction>(db);
                trHoldsDml = dml;
            }
            fb::Statement st(db, *tr, stmt);
            st.execute();
        } catch (const fb::Error &e) {
            throw fb::Error(e.message() + QStringLiteral("\n--- ") + stmt.left(400), e.sqlCode(), e.gdsCode());
        }
    }
    if (tr)
        tr->commit();
}

} // namespace

QString schemaDir()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
    if (QDir(beside).exists())
        return beside;
    return fPastaInstalada(QStringLiteral("schema"));
}

namespace {

const char kScriptPalavras[] = "095_word_search.sql";

// The word tables of the look-ups' word search and what fills them from a table's rows,
// a block of rows at a time (in code order), so that the start can show how far the fill
// went. Each block's rows go in sorted as the index reads them, so that the rows of one
// word lie together within the block (a word's rows read in the list's order then visit
// few pages; rows the triggers add later land wherever there is room).
struct TabelaPalavras
{
    const char *tabela;
    const char *indice;
    const char *indiceAntigo; // the index of the tables without the order key
    const char *gatilho;
    QList<std::pair<const char *, const char *>> colunas; // the order key, added to older tables
    const char *origem;  // the table whose rows give the words
    const char *codigo;  // its key
    const char *nome;    // what the start tells it is filling
    QStringList preenche; // the word rows of a block: codes after the first parameter, up to the second
    // the vocabulary from the word rows, then (partners) the rows of words of one or two
    // characters gone, as the trigger leaves them out (written with the others only to reach
    // the vocabulary; rows its own transaction wrote, removed at once)
    QStringList vocabulario;
    // (products) the rows of the short words, written from the rows when the table was filled by
    // a trigger that left them out: those of before gone first (a trigger older still wrote
    // them), then every row's written again; empty where the trigger leaves them out
    QStringList curtas;
};

const TabelaPalavras kTabelasPalavras[] = {
    {"CADCLIFORPALAVRA",
     "IDX_CADCLIFORPALAVRA_ORDEM",
     "IDX_CADCLIFORPALAVRA",
     "CADCLIFOR_PALAVRAS",
     {{"NMCLIFOR", "VARCHAR(100)"}},
     "CADCLIFOR",
     "cdCliFor",
     "parceiros",
     {QStringLiteral("insert into CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra, nmCliFor) select c.cdCliFor, 'N', "
                     "p.dePalavra, c.nmCliFor from CADCLIFOR c cross join FTPALAVRAS(c.nmCliFor) p where c.cdCliFor > ? "
                     "and c.cdCliFor <= ? order by 3, 4, 1"),
      QStringLiteral("insert into CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra, nmCliFor) select c.cdCliFor, 'F', "
                     "p.dePalavra, c.nmCliFor from CADCLIFOR c cross join FTPALAVRAS(c.nmFantasia) p where c.cdCliFor > "
                     "? and c.cdCliFor <= ? order by 3, 4, 1")},
     {QStringLiteral("delete from CADCLIFORVOCABULO"),
      QStringLiteral("insert into CADCLIFORVOCABULO (idCampo, dePalavra) select distinct idCampo, dePalavra from "
                     "CADCLIFORPALAVRA"),
      QStringLiteral("delete from CADCLIFORPALAVRA where char_length(dePalavra) < 3")},
     {}},
    {"CADPROPALAVRA",
     "IDX_CADPROPALAVRA_ORDEM",
     "IDX_CADPROPALAVRA",
     "CADPRO_PALAVRAS",
     {{"DEMASC", "VARCHAR(255)"}, {"DEPRO", "VARCHAR(100)"}},
     "CADPRO",
     "cdPro",
     "produtos",
     {QStringLiteral("insert into CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) select c.cdPro, p.dePalavra, "
                     "c.deMasc, c.dePro from CADPRO c cross join FTPALAVRAS(c.dePro) p where c.cdPro > ? and c.cdPro <= "
                     "? order by 2, 3, 4, 1")},
     {QStringLiteral("delete from CADPROVOCABULO"),
      QStringLiteral("insert into CADPROVOCABULO (dePalavra) select distinct dePalavra from CADPROPALAVRA")},
     {QStringLiteral("delete from CADPROPALAVRA where char_length(dePalavra) < 3"),
      QStringLiteral("insert into CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) select c.cdPro, p.dePalavra, c.deMasc, "
                     "c.dePro from CADPRO c cross join FTPALAVRAS(c.dePro) p where char_length(p.dePalavra) < 3")}},
};

bool existe(fb::Attachment &db, const QString &sql, const std::vector<fb::Param> &chave)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.bind(chave);
    st.execute();
    const bool achou = st.fetch();
    st.close();
    tr.commit();
    return achou;
}

// The marks of saves of programs long closed (each run leaves its last one): a mark is
// looked for only by the program that wrote it, while it runs.
void removeMarcasAntigas(fb::Attachment &db)
{
    try {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral("delete from SYSGRAVACAO where DTGRAVACAO < dateadd(-7 day to current_timestamp)"));
        st.execute();
        st.close();
        tr.commit();
    } catch (const fb::Error &) {
        // tried again on the next start
    }
}

// The database marked as holding the schema of this program's scripts (`versao`, see
// fVersaoEsquema): the start then asks it one question instead of looking at it whole.
void marcaEsquema(fb::Attachment &db, const QString &versao)
{
    fb::Transaction tr(db);
    fb::executeOnce(db, tr,
                    QStringLiteral("execute block (v varchar(40) = ?) as begin delete from SYSESQUEMA; "
                                   "insert into SYSESQUEMA (DEVERSAO, DTCONFERIDO) values (:v, current_timestamp); end"),
                    {versao});
    tr.commit();
}

// Whether the database's trigger has the body of the script's CREATE statement `stmt`
// (the engine keeps the text from its AS on).
bool gatilhoIgual(fb::Attachment &db, const QString &gatilho, const QString &stmt)
{
    static const QRegularExpression as(QStringLiteral("\\sAS\\s"));
    const qsizetype i = stmt.indexOf(as);
    if (i < 0)
        return true;
    QString guardado;
    {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = ?"));
        st.bind({gatilho});
        st.execute();
        if (st.fetch())
            guardado = st.text(0);
        st.close();
        tr.commit();
    }
    return guardado.simplified() == stmt.mid(i).simplified();
}

// Whether the database's trigger carries the mark of one writing the short words' rows (the
// label of its loop: a comment would not reach the engine, the script's comments being cut).
bool gatilhoMarcado(fb::Attachment &db, const QString &gatilho, const char *marca = TQorFiltroConsulta::kMarcaCurtas)
{
    return existe(db,
                  QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = ? and RDB$TRIGGER_SOURCE containing '")
                      + QLatin1String(marca) + u'\'',
                  {gatilho});
}

// A statement run on its own (its own transaction), told as above.
void executaComTempo(fb::Attachment &db, const std::function<void(const QString &)> &mostra, const QString &texto,
                     const QString &sql)
{
    pPassoComTempo(mostra, texto, [&] { db.executeImmediate(sql); });
}

// Statements of a transaction run one after the other as one step, told as above.
void executaNaTransacao(fb::Attachment &db, fb::Transaction &tr, const std::function<void(const QString &)> &mostra,
                        const QString &texto, const QStringList &sqls)
{
    pPassoComTempo(mostra, texto, [&] {
        for (const QString &sql : sqls) {
            fb::Statement st(db, tr, sql);
            st.execute();
        }
    });
}

// The rows of `fonte` filled in blocks of `bloco` codes, in code order, by the statements of
// `preenche` (each bound to the block's codes: after the last one before, up to its own last);
// the rows done told after each block ("texto 20.000 de 1.000.000...").
void preencheEmBlocos(fb::Attachment &db, fb::Transaction &tr, const std::function<void(const QString &)> &mostra,
                      const QString &texto, const QString &codigo, const QString &fonte, int bloco,
                      const QStringList &preenche)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    qint64 total = 0;
    {
        fb::Statement st(db, tr, QStringLiteral("select count(*) from ") + fonte);
        st.execute();
        if (st.fetch())
            total = st.text(0).toLongLong();
        st.close();
    }
    const QString sqlBloco =
        QStringLiteral("select count(*), max(%1) from (select first %2 %1 from %3 where %1 > ? order by %1)")
            .arg(codigo)
            .arg(std::max(1, bloco))
            .arg(fonte);
    QString de; // every code comes after the empty text
    qint64 feitas = 0;
    mostra(texto + QStringLiteral("0 de %1...").arg(br.toString(total)));
    for (;;) {
        qint64 linhas = 0;
        QString ate;
        {
            fb::Statement st(db, tr, sqlBloco);
            st.bind({de});
            st.execute();
            if (st.fetch()) {
                linhas = st.text(0).toLongLong();
                ate = st.text(1);
            }
            st.close();
        }
        if (linhas == 0)
            break;
        for (const QString &sql : preenche) {
            fb::Statement st(db, tr, sql);
            st.bind({de, ate});
            st.execute();
        }
        feitas += linhas;
        de = ate;
        mostra(texto + QStringLiteral("%1 de %2...").arg(br.toString(feitas), br.toString(std::max(total, feitas))));
    }
}

} // namespace

void pPassoComTempo(const std::function<void(const QString &)> &mostra, const QString &texto, const std::function<void()> &passo)
{
    if (!mostra) {
        passo();
        return;
    }
    mostra(texto);
    QElapsedTimer tempo;
    tempo.start();
    qint64 dito = 0;
    qorTrabalhoEmLinha(passo, std::chrono::milliseconds(100), [&] {
        const qint64 s = tempo.elapsed() / 1000;
        if (s > dito) {
            dito = s;
            mostra(texto + QStringLiteral(" %1 s").arg(s));
        }
    });
}

QStringList fCriaBuscaPalavras(fb::Attachment &db, const std::function<void(const QString &)> &progresso, int bloco)
{
    const auto mostra = [&](const QString &texto) {
        if (progresso)
            progresso(texto);
    };
    QStringList linhas;
    QFile f(QDir(schemaDir()).filePath(QLatin1String(kScriptPalavras)));
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    const QStringList comandos = fb::splitScript(QString::fromUtf8(f.readAll()));
    static const QRegularExpression indice(QStringLiteral("^CREATE\\s+INDEX\\s"), QRegularExpression::CaseInsensitiveOption);
    const QString sqlTabela = QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?");
    const QString sqlIndice = QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = ?");
    bool faltaTabela = false;
    for (const char *t : {"CADCLIFORPALAVRA", "CADCLIFORVOCABULO", "CADPROPALAVRA", "CADPROVOCABULO"})
        faltaTabela = faltaTabela || !existe(db, sqlTabela, {QString::fromLatin1(t)});
    try {
        if (faltaTabela) {
            // the tables, the procedure and the triggers; the indexes once the rows are in
            QString semIndices = QStringLiteral("SET TERM ^ ;\n");
            for (const QString &stmt : comandos)
                if (!indice.match(stmt.trimmed()).hasMatch())
                    semIndices += stmt + QStringLiteral("^\n");
            runSchemaScript(db, semIndices);
        }
        // the tables of each row's words side by side (and their procedure), before the
        // triggers that write them are made below; filled further down
        static const QRegularExpression conjunto(QStringLiteral("^\\s*CREATE\\s+(TABLE|OR\\s+ALTER\\s+PROCEDURE)\\s+"
                                                                "(CADCLIFORCONJUNTO|CADPROCONJUNTO|FTCONJUNTO|CADPROPARES|FTPARES)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const QString sqlProc = QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?");
        for (const QString &stmt : comandos) {
            const QRegularExpressionMatch m = conjunto.match(stmt);
            if (!m.hasMatch())
                continue;
            const bool tabela = m.captured(1).toUpper() == QLatin1String("TABLE");
            if (!existe(db, tabela ? sqlTabela : sqlProc, {m.captured(2).toUpper()}))
                db.executeImmediate(stmt);
        }
        // (whether the products' trigger wrote the pairs of digits before this start: one of a version
        // without them, left by an older program on another computer, wrote none while it stood)
        const bool gatilhoComPares = gatilhoMarcado(db, QStringLiteral("CADPRO_PALAVRAS"), "CADPROPARES");
        // the index goes in after the fill: a table without it was never filled whole (a
        // start cut short), and is filled again
        const QString sqlColuna =
            QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?");
        for (const TabelaPalavras &t : kTabelasPalavras) {
            if (existe(db, sqlIndice, {QString::fromLatin1(t.indice)})) {
                // filled: a trigger of an older version replaced by today's. The partners' of
                // before wrote the rows of short words: they stay, never read. The products'
                // that left them out: their rows written from the products, today's trigger made
                // in the same transaction (its mark tells the look-ups the rows are there; a
                // start cut short leaves the trigger of before, and the next one does it all)
                for (const QString &stmt : comandos) {
                    if (!stmt.contains(QStringLiteral("TRIGGER ") + QLatin1String(t.gatilho) + u' ')
                        || gatilhoIgual(db, QString::fromLatin1(t.gatilho), stmt))
                        continue;
                    if (!t.curtas.isEmpty() && stmt.contains(QLatin1String(TQorFiltroConsulta::kMarcaCurtas))
                        && !gatilhoMarcado(db, QString::fromLatin1(t.gatilho))) {
                        const QString titulo =
                            QStringLiteral("     Preparando a busca por palavras dos %1: palavras curtas...").arg(QLatin1String(t.nome));
                        // (no statement kept on the connection may hold the table the trigger is of)
                        db.dropIdleStatements();
                        fb::Transaction tr(db);
                        executaNaTransacao(db, tr, mostra, titulo, t.curtas + QStringList{stmt});
                        tr.commit();
                    } else {
                        db.executeImmediate(stmt);
                    }
                    linhas << QStringLiteral("Busca por palavras atualizada: %1").arg(QLatin1String(t.gatilho));
                }
                continue;
            }
            QElapsedTimer tempo;
            tempo.start();
            // a table made before the order key: the key's columns, the trigger that writes
            // them, and the old index gone (the new one serves what it served)
            for (const auto &[coluna, tipo] : t.colunas) {
                if (existe(db, sqlColuna, {QString::fromLatin1(t.tabela), QString::fromLatin1(coluna)}))
                    continue;
                db.executeImmediate(QStringLiteral("alter table %1 add %2 %3")
                                        .arg(QLatin1String(t.tabela), QLatin1String(coluna), QLatin1String(tipo)));
            }
            if (existe(db, sqlIndice, {QString::fromLatin1(t.indiceAntigo)}))
                db.executeImmediate(QStringLiteral("drop index ") + QLatin1String(t.indiceAntigo));
            // (made again on every fill: a start cut short may have left the columns with
            // the trigger of before)
            for (const QString &stmt : comandos)
                if (stmt.contains(QStringLiteral("TRIGGER ") + QLatin1String(t.gatilho) + u' '))
                    db.executeImmediate(stmt);
            const QString titulo = QStringLiteral("     Preparando a busca por palavras dos %1").arg(QLatin1String(t.nome));
            fb::Transaction tr(db);
            executaNaTransacao(db, tr, mostra, titulo + QStringLiteral("..."), {QStringLiteral("delete from ") + QLatin1String(t.tabela)});
            // block by block in code order, the rows done told after each
            preencheEmBlocos(db, tr, mostra, titulo + QStringLiteral(": "), QLatin1String(t.codigo),
                             QLatin1String(t.origem), bloco, t.preenche);
            executaNaTransacao(db, tr, mostra, titulo + QStringLiteral(": vocabulário..."), t.vocabulario);
            tr.commit();
            for (const QString &stmt : comandos)
                if (indice.match(stmt.trimmed()).hasMatch() && stmt.contains(QLatin1String(t.indice)))
                    executaComTempo(db, mostra, titulo + QStringLiteral(": índice..."), stmt);
            linhas << QStringLiteral("Busca por palavras preparada: %1 (%2 s)")
                          .arg(QLatin1String(t.tabela))
                          .arg(double(tempo.elapsed()) / 1000.0, 0, 'f', 1);
        }
        // the words side by side: filled from the rows (the triggers above keep them from
        // now on), then their indexes; the index of a code's rows and the one of the longer
        // values' rows, made last, mark them filled. Tables filled by a version that kept a longer
        // value in a single row (its first six words, a key of one row a code and field): the key
        // dropped, the procedure of today made, only the longer values' rows written again.
        static const QRegularExpression procConjunto(QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+PROCEDURE\\s+FTCONJUNTO\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const QString sqlRestricao = QStringLiteral("select 1 from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = ?");
        // the script's indexes of `tabela` the database lacks
        const auto indicesQueFaltam = [&](const QString &tabela) {
            QStringList indices;
            for (const QString &stmt : comandos)
                if (indice.match(stmt.trimmed()).hasMatch() && stmt.contains(QStringLiteral(" ON ") + tabela + u' ')) {
                    const QString nome = stmt.section(u' ', 2, 2, QString::SectionSkipEmpty).toUpper();
                    if (!existe(db, sqlIndice, {nome}))
                        indices << stmt;
                }
            return indices;
        };
        // the index `nome` among `indices` made now, and taken from them
        const auto criaPrimeiro = [&](QStringList &indices, const QString &nome, const QString &titulo) {
            for (qsizetype i = 0; i < indices.size(); ++i)
                if (indices.at(i).contains(nome)) {
                    executaComTempo(db, mostra, titulo + QStringLiteral(": índice %1...").arg(nome), indices.takeAt(i));
                    return;
                }
        };
        bool procedimentoNovo = false;
        for (const auto &[tabela, codigo, origem, campos] :
             {std::tuple{"CADCLIFORCONJUNTO", "cdCliFor", "parceiros",
                         QList<std::pair<QString, QString>>{{QStringLiteral("N"), QStringLiteral("nmCliFor")},
                                                            {QStringLiteral("F"), QStringLiteral("nmFantasia")}}},
              std::tuple{"CADPROCONJUNTO", "cdPro", "produtos",
                         QList<std::pair<QString, QString>>{{QString(), QStringLiteral("dePro")}}}}) {
            const QString mais = QStringLiteral("IDX_%1_MAIS").arg(QLatin1String(tabela));
            const QString doCodigo = QStringLiteral("IDX_%1_CODIGO").arg(QLatin1String(tabela));
            const QString chave = QStringLiteral("PK_%1").arg(QLatin1String(tabela));
            const bool marcada = existe(db, sqlIndice, {mais});
            const bool chaveAntiga = existe(db, sqlRestricao, {chave});
            if (marcada && !chaveAntiga && existe(db, sqlIndice, {doCodigo}))
                continue;
            QElapsedTimer tempo;
            tempo.start();
            const QString titulo = QStringLiteral("     Preparando a busca por palavras dos %1").arg(QLatin1String(origem));
            const QString t = QLatin1String(tabela), cd = QLatin1String(codigo), fonte = t.left(t.indexOf(QLatin1String("CONJUNTO")));
            if (chaveAntiga)
                db.executeImmediate(QStringLiteral("alter table %1 drop constraint %2").arg(t, chave));
            if (!procedimentoNovo) {
                for (const QString &stmt : comandos)
                    if (procConjunto.match(stmt).hasMatch())
                        db.executeImmediate(stmt);
                procedimentoNovo = true;
            }
            // the columns of a field's rows, and the text they come from
            const bool porCampo = !campos.first().first.isEmpty();
            const QString colunas = cd + (porCampo ? QStringLiteral(", idCampo") : QString())
                                    + QStringLiteral(", dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5, dePalavra6, idMais");
            QStringList indices = indicesQueFaltam(t);
            if (marcada) {
                // every row there (the shorter values' as today): each longer value's rows made
                // again from its text, marked apart (N) until the single rows of before are gone
                fb::Transaction tr(db);
                QString texto = QStringLiteral("c.") + campos.first().second;
                if (porCampo)
                    texto = QStringLiteral("iif(k.idCampo = 'N', c.%1, c.%2)").arg(campos.at(0).second, campos.at(1).second);
                const QString longos = titulo + QStringLiteral(": conjuntos de mais de seis palavras...");
                const QString chaveK = porCampo ? QStringLiteral("k.%1, k.idCampo").arg(cd) : QStringLiteral("k.") + cd;
                executaNaTransacao(db, tr, mostra, longos,
                                   {QStringLiteral("insert into %1 (%2) select %3, f.P1, f.P2, f.P3, f.P4, f.P5, f.P6, "
                                                   "iif(f.MAIS = 'S', 'N', null) from (select distinct %4 from %1 where "
                                                   "idMais = 'S') k join %5 c on c.%6 = k.%6 cross join FTCONJUNTO(%7) f")
                                        .arg(t, colunas, chaveK, porCampo ? cd + QStringLiteral(", idCampo") : cd, fonte,
                                             cd, texto),
                                    QStringLiteral("delete from %1 where idMais = 'S'").arg(t),
                                    QStringLiteral("update %1 set idMais = 'S' where idMais = 'N'").arg(t)});
                tr.commit();
            } else {
                // the index of a code's rows first: each block's rows of before found by it
                criaPrimeiro(indices, doCodigo, titulo);
                fb::Transaction tr(db);
                QStringList preenche{QStringLiteral("delete from %1 where %2 > ? and %2 <= ?").arg(t, cd)};
                for (const auto &[campo, coluna] : campos)
                    preenche << QStringLiteral("insert into %1 (%2) select c.%3%4, f.P1, f.P2, f.P3, f.P4, f.P5, f.P6, f.MAIS "
                                               "from %5 c cross join FTCONJUNTO(c.%6) f where c.%3 > ? and c.%3 <= ?")
                                    .arg(t, colunas, cd, campo.isEmpty() ? QString() : QStringLiteral(", '%1'").arg(campo),
                                         fonte, coluna);
                preencheEmBlocos(db, tr, mostra, titulo + QStringLiteral(": conjuntos, "), cd, fonte, bloco, preenche);
                tr.commit();
            }
            // the marks last: the index of the longer values' rows, or on tables filled before,
            // the one of a code's rows
            std::stable_partition(indices.begin(), indices.end(),
                                  [&](const QString &i) { return !i.contains(marcada ? doCodigo : mais); });
            for (const QString &stmt : indices)
                executaComTempo(db, mostra,
                                titulo + QStringLiteral(": índice %1...").arg(stmt.section(u' ', 2, 2, QString::SectionSkipEmpty)),
                                stmt);
            linhas << QStringLiteral("Busca por palavras preparada: %1 (%2 s)")
                          .arg(t)
                          .arg(double(tempo.elapsed()) / 1000.0, 0, 'f', 1);
        }
        // The pairs of digits side by side: filled from the products (the trigger made above keeps
        // them from now on), the index of a code's rows first, then the places' indexes; the
        // index of the longer descriptions' rows, made last, marks them filled. Filled again when
        // the trigger found at this start did not write them (an older program's, which another
        // computer's start put back): the rows of the products saved meanwhile are missing.
        {
            const QString marca = QStringLiteral("IDX_CADPROPARES_MAIS");
            const QString doCodigo = QStringLiteral("IDX_CADPROPARES_CODIGO");
            if (!gatilhoComPares || !existe(db, sqlIndice, {marca})) {
                QElapsedTimer tempo;
                tempo.start();
                const QString titulo = QStringLiteral("     Preparando a busca por palavras dos produtos: pares de dígitos");
                if (existe(db, sqlIndice, {marca}))
                    db.executeImmediate(QStringLiteral("drop index ") + marca);
                QStringList indices = indicesQueFaltam(QStringLiteral("CADPROPARES"));
                // the index of a code's rows first: each block's rows of before found by it
                criaPrimeiro(indices, doCodigo, titulo);
                QStringList colunas;
                for (int k = 1; k <= TQorFiltroConsulta::kLugaresPares; ++k)
                    colunas << QStringLiteral("dePar%1").arg(k);
                QStringList saidas;
                for (int k = 1; k <= TQorFiltroConsulta::kLugaresPares; ++k)
                    saidas << QStringLiteral("f.P%1").arg(k);
                fb::Transaction tr(db);
                preencheEmBlocos(db, tr, mostra, titulo + QStringLiteral(", "), QStringLiteral("cdPro"), QStringLiteral("CADPRO"),
                                 bloco,
                                 {QStringLiteral("delete from CADPROPARES where cdPro > ? and cdPro <= ?"),
                                  QStringLiteral("insert into CADPROPARES (cdPro, %1, idMais) select c.cdPro, %2, f.MAIS from "
                                                 "CADPRO c cross join FTPARES(c.dePro) f where c.cdPro > ? and c.cdPro <= ?")
                                      .arg(colunas.join(QStringLiteral(", ")), saidas.join(QStringLiteral(", ")))});
                tr.commit();
                // the mark last
                std::stable_partition(indices.begin(), indices.end(), [&](const QString &i) { return !i.contains(marca); });
                for (const QString &stmt : indices)
                    executaComTempo(db, mostra,
                                    titulo + QStringLiteral(": índice %1...").arg(stmt.section(u' ', 2, 2, QString::SectionSkipEmpty)),
                                    stmt);
                linhas << QStringLiteral("Busca por palavras preparada: CADPROPARES (%1 s)")
                              .arg(double(tempo.elapsed()) / 1000.0, 0, 'f', 1);
            }
        }
        // a procedure added to the script since the tables were made (the merge of several
        // words' rows in the list's order), once the tables have their key columns
        static const QRegularExpression procedimento(QStringLiteral("^\\s*CREATE\\s+OR\\s+ALTER\\s+PROCEDURE\\s+(\\w+)"),
                                                     QRegularExpression::CaseInsensitiveOption
                                                         | QRegularExpression::MultilineOption);
        const QString sqlProcedimento = QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?");
        for (const QString &stmt : comandos) {
            const QRegularExpressionMatch m = procedimento.match(stmt);
            if (m.hasMatch() && !existe(db, sqlProcedimento, {m.captured(1).toUpper()})) {
                db.executeImmediate(stmt);
                linhas << QStringLiteral("Busca por palavras atualizada: %1").arg(m.captured(1).toUpper());
            }
        }
    } catch (const fb::Error &e) {
        // another connection using the tables, or a user who may not change the database:
        // tried again on the next start (the look-ups search without the tables meanwhile)
        linhas << QStringLiteral("Não foi possível preparar a busca por palavras: %1").arg(e.message());
    }
    return linhas;
}

QStringList fCriaTabelasFaltantes(fb::Attachment &db)
{
    QStringList linhas;
    // tables added to the schema since databases were first made, each by its own
    // statement in the schema scripts
    static const char *const kTabelas[] = {"SYSGRAVACAO", "SYSESQUEMA"};
    const QDir dir(schemaDir());
    const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    static const QRegularExpression tabela(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::MultilineOption);
    const QString sqlTabela = QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?");
    for (const char *nome : kTabelas) {
        if (existe(db, sqlTabela, {QString::fromLatin1(nome)}))
            continue;
        for (const QString &script : scripts) {
            QFile f(dir.filePath(script));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QString &stmt : fb::splitScript(QString::fromUtf8(f.readAll()))) {
                const QRegularExpressionMatch m = tabela.match(stmt);
                if (!m.hasMatch() || m.captured(1).toUpper() != QLatin1String(nome))
                    continue;
                try {
                    db.executeImmediate(stmt);
                    linhas << QStringLiteral("Tabela criada: ") + QLatin1String(nome);
                } catch (const fb::Error &e) {
                    // a user who may not change the database: tried again on the next start
                    linhas << QStringLiteral("Não foi possível criar a tabela %1: %2").arg(QLatin1String(nome), e.message());
                }
            }
        }
    }
    try {
        if (existe(db, sqlTabela, {QStringLiteral("SYSGRAVACAO")}))
            removeMarcasAntigas(db);
    } catch (const fb::Error &) {
        // tried again on the next start
    }
    return linhas;
}

QString fAjustaCachePaginas(fb::Attachment &db)
{
    if (db.headerPageBuffers() != 0)
        return QString();
    db.setHeaderPageBuffers(fb::kPageBuffers);
    return QStringLiteral("Cache do banco de dados ajustado: %1 páginas por conexão").arg(fb::kPageBuffers);
}

QString fVersaoEsquema()
{
    static const QString versao = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        // what the start's checks do with the scripts: a change of that road alone (not of
        // the scripts) counts as a new schema too, as does one of the settings' procedure
        // (pCriaProcedimentoRetrato), made by that road
        h.addData("start checks 3\n");
        const QDir dir(schemaDir());
        for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            h.addData(nome.toUtf8());
            h.addData(QByteArrayView("\0", 1));
            h.addData(f.readAll());
            h.addData(QByteArrayView("\0", 1));
        }
        return QString::fromLatin1(h.result().toHex());
    }();
    return versao;
}

QStringList fAtualizaBanco(fb::Attachment &db, const std::function<void(const QString &)> &progresso)
{
    const QString versao = fVersaoEsquema();
    // whether the database holds this schema (1) and whether marks a week old wait for the
    // sweep (2), in one request; a database without the tables has the whole road below
    qint64 estado = -1;
    try {
        estado = fb::executeOnce(db, db.readTransaction(),
                                 QStringLiteral("execute block (v varchar(40) = ?) returns (r integer) as begin "
                                                "r = iif(exists(select 1 from SYSESQUEMA where DEVERSAO = :v), 1, 0) "
                                                "+ iif(exists(select 1 from SYSGRAVACAO where DTGRAVACAO < "
                                                "dateadd(-7 day to current_timestamp)), 2, 0); suspend; end"),
                                 {versao}, true);
    } catch (const fb::Error &e) {
        if (e.isConnectionLost())
            throw;
    }
    if (estado >= 0 && (estado & 1)) {
        if (estado & 2)
            removeMarcasAntigas(db);
        return {};
    }
    QStringList linhas = fCriaIndicesFaltantes(db, progresso);
    // a database made before the program wrote its cache's size in the header (asked once a
    // version, with the rest: a user who may not write it does not keep the database from
    // being marked)
    try {
        const QString linha = fAjustaCachePaginas(db);
        if (!linha.isEmpty())
            linhas << linha;
    } catch (const fb::Error &e) {
        if (e.isConnectionLost())
            throw;
        linhas << QStringLiteral("Cache do banco de dados não ajustado: ") + e.message();
    }
    // the settings' read of the screens' openings, with the columns of the tables of today;
    // not made (a user who may not change the database), the openings read them by a block
    // as before, and the database is marked all the same: no refusal that would bring the
    // whole road back at every start
    try {
        pCriaProcedimentoRetrato(db);
    } catch (const fb::Error &e) {
        if (e.isConnectionLost())
            throw;
        linhas << QStringLiteral("Leitura das configurações não preparada: ") + e.message();
    }
    // every refusal of the road says so: such a database is looked at whole again next time
    const bool recusa = std::any_of(linhas.cbegin(), linhas.cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("Não foi possível"));
    });
    if (!recusa) {
        try {
            marcaEsquema(db, versao);
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
            // a user who may not write it: the whole road again on the next start
        }
    }
    return linhas;
}

QStringList fCriaIndicesFaltantes(fb::Attachment &db, const std::function<void(const QString &)> &progresso)
{
    QStringList linhas = fCriaTabelasFaltantes(db);
    linhas += fCriaBuscaPalavras(db, progresso);
    const QDir dir(schemaDir());
    const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        return linhas;
    QSet<QString> existentes;
    {
        fb::Statement st(db, db.readTransaction(), QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
        // (hundreds of rows: on a server, many to a hand-over)
        st.expectRows(256);
        st.execute();
        while (st.fetch())
            existentes.insert(st.text(0).toUpper());
        st.close();
    }
    static const QRegularExpression indice(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?((ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\\w+)\\s+ON\\s"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &nome : scripts) {
        // the word tables' indexes go in only after their fill (above): made here on a
        // table whose fill failed, they would mark it filled
        if (nome == QLatin1String(kScriptPalavras))
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &stmt : fb::splitScript(QString::fromUtf8(f.readAll()))) {
            const QRegularExpressionMatch m = indice.match(stmt.trimmed());
            if (!m.hasMatch())
                continue;
            const QString nomeIndice = m.captured(4).toUpper();
            if (existentes.contains(nomeIndice))
                continue;
            // a large table takes a while: once, on the first start after the update
            try {
                executaComTempo(db, progresso, QStringLiteral("     Criando o índice %1...").arg(nomeIndice), stmt);
                existentes.insert(nomeIndice);
                linhas << QStringLiteral("Índice criado: ") + nomeIndice;
            } catch (const fb::Error &e) {
                // another connection using the table, or a user who may not change the
                // database: tried again on the next start
                linhas << QStringLiteral("Não foi possível criar o índice %1: %2").arg(nomeIndice, e.message());
            }
        }
    }
    return linhas;
}

QString generateAdminPassword()
{
    return qorsenha::fGeraSenha(12);
}

QString createDatabase(const DatabaseCreateOptions &options)
{
    if (options.adminPassword.isEmpty())
        return QStringLiteral("A senha do primeiro usuário não pode estar em branco");
    const bool servidor = fb::isServerPath(options.path);
    if (!servidor) {
        if (options.replace && QFile::exists(options.path))
            QFile::remove(options.path);
        if (QFile::exists(options.path))
            return QStringLiteral("O arquivo %1 já existe").arg(options.path);
        QDir().mkpath(QFileInfo(options.path).absolutePath());
    }
    try {
        fb::Attachment db;
        const QString dbPassword = options.dbPassword.isEmpty() ? qorsenha::fGeraSenha(16) : options.dbPassword;
        if (servidor && options.replace) {
            // on a server the old database goes through the server, as its owner
            try {
                db.attach(options.path, options.dbUser, dbPassword);
            } catch (const fb::Error &) {
                // none there (or not reachable: the creation below says why)
            }
            if (db.isAttached())
                db.drop();
        }
        db.create(options.path, options.dbUser, dbPassword);
        const QDir dir(schemaDir());
        const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        if (scripts.isEmpty())
            return QStringLiteral("Nenhum script encontrado em %1").arg(dir.path());
        for (const QString &name : scripts) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("Não foi possível ler %1").arg(f.fileName());
            try {
                runSchemaScript(db, QString::fromUtf8(f.readAll()));
            } catch (const fb::Error &e) {
                return name + QStringLiteral(": ") + e.message();
            }
        }
        seedPasswords(db, options.adminPassword);
        seedBranchConfig(db);
        // the screens' settings' read (without it they are read by a block, as before)
        try {
            pCriaProcedimentoRetrato(db);
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
        }
        // Made whole from this program's scripts, its cache's size in its header: it lacks
        // nothing the start's look at a database adds, so the first start asks it one question
        // as every later one does (on a server over a slow link the look, some 170 requests
        // with nothing to add, took many seconds). Left unmarked, the start looks at it whole.
        try {
            marcaEsquema(db, fVersaoEsquema());
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
        }
    } catch (const fb::Error &e) {
        return e.message();
    }
    // The file holds every record of the company: its owner and the group of shared use
    // read and write it, nobody else.
    if (!fb::isServerPath(options.path)
        && !QFile::setPermissions(options.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ReadGroup | QFileDevice::WriteGroup))
        return QStringLiteral("Não foi possível ajustar as permissões de %1").arg(options.path);
    return {};
}
