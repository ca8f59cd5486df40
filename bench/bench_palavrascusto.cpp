// What the word tables of the look-ups' word search cost on a registry grown one save at a
// time (bench_crescimento's grown-<rows>.fdb): the same database with them and without them,
// side by side.
//
// - Two copies of the fixture in the scratch folder: "with" brought up to date by the start's
//   own step (fCriaIndicesFaltantes: the word tables' trigger of today), "without" with the
//   word tables, their triggers and procedures dropped.
// - Room, backup and restore: each copy backed up by gbak (-b, as the backup screen runs it)
//   and restored (-c); the times and the restored files' sizes (the copies' own files keep the
//   pages of whatever was dropped, so only a restored file tells the room). The copies
//   alternate, the one that goes first swapping every round.
// - Import: the product text import (the screen's import routine) of new tinted products,
//   on both copies alternating, the copy that goes first swapping every round; each round's
//   products deleted again after it (the fixture leaves a thousand codes free), so every
//   round imports the same lines onto the same rows.
// - Save: a product and a partner each inserted and committed in a transaction of its own,
//   as a screen saves one row, both copies alternating; deleted again after each block.
//
// Usage: bench_palavrascusto <grown fixture .fdb> <scratch folder> [rounds] [lines] [gbak rounds]
//        (defaults 3 rounds, 900 lines, 1 gbak round; 0 gbak rounds leaves backup and restore out)
// With QOR_BENCH_SEM=conjuntos, "without" is the database with its word tables but without the
// words side by side (CADCLIFORCONJUNTO, CADPROCONJUNTO) and the document's indexes; with
// QOR_BENCH_SEM=partes, the words side by side as the version before kept them (a longer value in
// a single row). At the end the start's own step brings it up to date, timed (the first start of
// this version there), with the longest any text of its progress stood.

#include "BenchImporta.h"
#include "BenchSupport.h"
#include "DatabaseCreator.h"
#include "FbScript.h"
#include "QorDialogs.h"
#include "UCadPro.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::median;

bool gbak(const QStringList &args, qint64 *ms)
{
    QProcess p;
    QProcessEnvironment env = fb::toolEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("bench"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("gbak"), args);
    p.waitForFinished(-1);
    *ms = t.elapsed();
    const QByteArray saida = p.readAll();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "gbak %s failed: %s\n", qPrintable(args.join(u' ')), saida.constData());
        return false;
    }
    return true;
}

void executa(fb::Attachment &db, const QString &sql)
{
    db.executeImmediate(sql);
}

// The word tables, their triggers and procedures dropped: the database as it was before them.
void semPalavras(fb::Attachment &db)
{
    // the merge procedures of before (eight words at most), on a fixture made while they were
    for (const char *s : {"drop procedure CADCLIFORPALAVRA_ORDEM", "drop procedure CADPROPALAVRA_ORDEM",
                          "drop procedure CADCLIFORPALAVRA_LINHAS", "drop procedure CADPROPALAVRA_LINHAS"}) {
        try {
            executa(db, QString::fromLatin1(s));
        } catch (const fb::Error &) {
        }
    }
    for (const char *s : {"drop trigger CADCLIFOR_PALAVRAS", "drop trigger CADPRO_PALAVRAS"})
        executa(db, QString::fromLatin1(s));
    // the pairs of digits side by side, on a fixture made since they were
    for (const char *s : {"drop procedure FTPARES", "drop table CADPROPARES"}) {
        try {
            executa(db, QString::fromLatin1(s));
        } catch (const fb::Error &) {
        }
    }
    for (const char *s : {"drop procedure CADCLIFORPALAVRA_UNIAO", "drop procedure CADPROPALAVRA_UNIAO",
                          "drop procedure FTMETADES",
                          "drop procedure CADCLIFORVOCABULO_ADD", "drop procedure CADPROVOCABULO_ADD",
                          "drop procedure FTPALAVRAS", "drop table CADCLIFORPALAVRA", "drop table CADCLIFORVOCABULO",
                          "drop table CADPROPALAVRA", "drop table CADPROVOCABULO"})
        executa(db, QString::fromLatin1(s));
}

// Only the words side by side and the document's indexes gone (QOR_BENCH_SEM=conjuntos): their
// tables, procedure and indexes dropped and the triggers of today without the lines that write
// them, the word tables kept; the database as it was before them.
void semConjuntos(fb::Attachment &db)
{
    QFile f(QDir(schemaDir()).filePath(QStringLiteral("095_word_search.sql")));
    if (!f.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("no word search script"), 0, 0);
    static const QRegularExpression conjunto(QStringLiteral("\\s*(DELETE FROM|INSERT INTO) CAD\\w+CONJUNTO[^;]*;"));
    for (QString stmt : fb::splitScript(QString::fromUtf8(f.readAll())))
        if (stmt.startsWith(QLatin1String("CREATE OR ALTER TRIGGER")))
            executa(db, stmt.remove(conjunto));
    for (const char *s : {"drop table CADCLIFORCONJUNTO", "drop table CADPROCONJUNTO", "drop procedure FTCONJUNTO"})
        executa(db, QString::fromLatin1(s));
    for (int k : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15})
        executa(db, QStringLiteral("drop index IDX_CADCLIFOR_CPFCNPJ_%1").arg(k));
}

// The words side by side as the version before kept them (QOR_BENCH_SEM=partes): a longer value
// in a single row, its first six words and idMais 'S', the table keyed by code and field, the
// procedure of before; the database that version left.
void partesDeAntes(fb::Attachment &db)
{
    executa(db, QStringLiteral(
                    "create or alter procedure FTCONJUNTO (E varchar(8000)) returns (P1 varchar(100), P2 varchar(100), "
                    "P3 varchar(100), P4 varchar(100), P5 varchar(100), P6 varchar(100), MAIS char(1)) as "
                    "declare P varchar(100); declare N integer = 0; begin "
                    "for select DEPALAVRA from FTPALAVRAS(:E) into :P do if (char_length(P) > 2) then begin "
                    "N = N + 1; if (N = 1) then P1 = P; else if (N = 2) then P2 = P; else if (N = 3) then P3 = P; "
                    "else if (N = 4) then P4 = P; else if (N = 5) then P5 = P; else if (N = 6) then P6 = P; "
                    "else MAIS = 'S'; end if (N > 0) then suspend; end"));
    fb::Transaction tr(db);
    for (const char *s :
         {"insert into CADCLIFORCONJUNTO select k.cdCliFor, k.idCampo, f.P1, f.P2, f.P3, f.P4, f.P5, f.P6, 'N' from "
          "(select distinct cdCliFor, idCampo from CADCLIFORCONJUNTO where idMais = 'S') k join CADCLIFOR c on c.cdCliFor = "
          "k.cdCliFor cross join FTCONJUNTO(iif(k.idCampo = 'N', c.nmCliFor, c.nmFantasia)) f",
          "delete from CADCLIFORCONJUNTO where idMais = 'S'", "update CADCLIFORCONJUNTO set idMais = 'S' where idMais = 'N'",
          "insert into CADPROCONJUNTO select k.cdPro, f.P1, f.P2, f.P3, f.P4, f.P5, f.P6, 'N' from (select distinct cdPro "
          "from CADPROCONJUNTO where idMais = 'S') k join CADPRO c on c.cdPro = k.cdPro cross join FTCONJUNTO(c.dePro) f",
          "delete from CADPROCONJUNTO where idMais = 'S'", "update CADPROCONJUNTO set idMais = 'S' where idMais = 'N'"}) {
        fb::Statement st(db, tr, QString::fromLatin1(s));
        st.execute();
    }
    tr.commit();
    for (const char *s : {"drop index IDX_CADCLIFORCONJUNTO_CODIGO", "drop index IDX_CADPROCONJUNTO_CODIGO",
                          "alter table CADCLIFORCONJUNTO add constraint PK_CADCLIFORCONJUNTO primary key (cdCliFor, idCampo)",
                          "alter table CADPROCONJUNTO add constraint PK_CADPROCONJUNTO primary key (cdPro)"})
        executa(db, QString::fromLatin1(s));
}

// The import's hierarchy and parameters (codes after the fixture's last one).
void preparaImportacao(fb::Attachment &db)
{
    bench::execAll(db,
                   {"update or insert into admconfig (cdfil, demasc, pemarkup, cdestvnd) values ('01', '9.99.99999', 20, '01') matching (cdfil)",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('999001', 'G', 'G', '2')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('999002', 'G', 'G', '2.01')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('999003', 'G', 'G', '2.02')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('999004', 'G', 'G', '2.03')",
                    "update or insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values ('IDIMPORTPRO_DEMASC', '2.01', "
                    "'2.02', '2.03') matching (cdparam)"});
}

// What an import round wrote, gone again (the rows read once more so that their versions
// are collected before the next round).
void apagaImportados(fb::Attachment &db)
{
    bench::execAll(db, {"delete from cadcomp where cdpro > '999004'", "delete from estmov where cdpro > '999004'",
                        "delete from cadprofil where cdproduto > '999004'", "delete from cadpro where cdpro > '999004'"});
    for (const char *s : {"select count(*) from cadcomp where cdpro > '999004'", "select count(*) from estmov where cdpro > '999004'",
                          "select count(*) from cadprofil where cdproduto > '999004'",
                          "select count(*) from cadpro where cdpro > '999004'"}) {
        fb::Statement st(db, db.readTransaction(), QString::fromLatin1(s));
        st.execute();
        st.fetch();
        st.close();
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_palavrascusto <grown fixture .fdb> <scratch folder> [rounds] [lines] [gbak rounds]\n");
        return 2;
    }
    const QString fixture = QString::fromLocal8Bit(argv[1]);
    const QDir pasta(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(pasta.path());
    const int rounds = bench::intArg(argc, argv, 3, 3);
    const int n = bench::intArg(argc, argv, 4, 900);
    const int roundsGbak = bench::intArg(argc, argv, 5, 1);
    QTemporaryDir motor;
    if (!bench::startEngine(motor))
        return 1;
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    int caixas = 0;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&caixas](const QorMessageRequest &m) {
        ++caixas;
        // what a failed import says goes to the error output
        if (m.kind != QorMessageRequest::Confirmation)
            std::fprintf(stderr, "box: %s\n", qPrintable(m.text));
        return QorAnswer::Yes;
    }));

    const QString com = pasta.filePath(QStringLiteral("com.fdb")), sem = pasta.filePath(QStringLiteral("sem.fdb"));
    const QString copias[2] = {com, sem};
    // QOR_BENCH_SEM=conjuntos: "without" keeps the word tables, only the words side by side and
    // the document's indexes gone
    const bool soConjuntos = qEnvironmentVariable("QOR_BENCH_SEM") == QLatin1String("conjuntos");
    // QOR_BENCH_SEM=partes: "without" has the words side by side as the version before kept them
    const bool partes = qEnvironmentVariable("QOR_BENCH_SEM") == QLatin1String("partes");
    const char *const nomes[2] = {partes ? "longer values split" : soConjuntos ? "with the sets" : "with the word tables",
                                  partes ? "as before" : soConjuntos ? "without the sets" : "without them"};
    for (const QString &c : copias) {
        QFile::remove(c);
        if (!QFile::copy(fixture, c)) {
            std::fprintf(stderr, "could not copy the fixture to %s\n", qPrintable(c));
            return 1;
        }
    }
    try {
        {
            bench::DataModule dm(com);
            for (const QString &l : fCriaIndicesFaltantes(dm.db()))
                std::printf("%s\n", qPrintable(l));
            preparaImportacao(dm.db());
        }
        {
            bench::DataModule dm(sem);
            fCriaIndicesFaltantes(dm.db());
            if (partes)
                partesDeAntes(dm.db());
            else if (soConjuntos)
                semConjuntos(dm.db());
            else
                semPalavras(dm.db());
            preparaImportacao(dm.db());
        }
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("fixture %s: %.2f GB\n", qPrintable(QFileInfo(fixture).fileName()), QFileInfo(fixture).size() / 1e9);

    // backup and restore, the copies alternating
    if (roundsGbak > 0) {
        std::vector<qint64> backup[2], restore[2];
        qint64 tamanho[2] = {0, 0}, tamanhoFbk[2] = {0, 0};
        for (int r = 0; r < roundsGbak; ++r)
            for (int k = 0; k < 2; ++k) {
                const int i = (r % 2 == 0) ? k : 1 - k;
                const QString fbk = pasta.filePath(QStringLiteral("copia-%1.fbk").arg(i));
                const QString restaurado = pasta.filePath(QStringLiteral("restaurado-%1.fdb").arg(i));
                QFile::remove(fbk);
                QFile::remove(restaurado);
                qint64 b = 0, c = 0;
                if (!gbak({QStringLiteral("-b"), copias[i], fbk}, &b)
                    || !gbak({QStringLiteral("-c"), fbk, restaurado}, &c))
                    return 1;
                backup[i].push_back(b);
                restore[i].push_back(c);
                tamanho[i] = QFileInfo(restaurado).size();
                tamanhoFbk[i] = QFileInfo(fbk).size();
                QFile::remove(fbk);
                QFile::remove(restaurado);
                std::printf("  gbak round %d, %s: backup %.1f s, restore %.1f s\n", r + 1, nomes[i], b / 1000.0, c / 1000.0);
                std::fflush(stdout);
            }
        for (int i = 0; i < 2; ++i)
            std::printf("%-22s restored %.2f GB (backup file %.2f GB); backup %.1f s, restore %.1f s (medians)\n", nomes[i],
                        tamanho[i] / 1e9, tamanhoFbk[i] / 1e9, median(backup[i]) / 1000.0, median(restore[i]) / 1000.0);
        std::printf("with / without: room %.2fx, backup %.2fx, restore %.2fx\n", double(tamanho[0]) / double(tamanho[1]),
                    double(median(backup[0])) / double(median(backup[1])), double(median(restore[0])) / double(median(restore[1])));
        std::fflush(stdout);
    }

    // the import, the copies alternating
    const QString arquivo = pasta.filePath(QStringLiteral("importa.txt"));
    if (!bench::writeImportFile(arquivo, n)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arquivo));
        return 1;
    }
    std::vector<qint64> importa[2], salvaPro[2], salvaCli[2];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            const int i = (r % 2 == 0) ? k : 1 - k;
            bench::DataModule dm(copias[i]);
            {
                TfCadPro tela;
                tela.show();
                QElapsedTimer t;
                t.start();
                const bool ok = tela.fImportaArquivo(arquivo);
                importa[i].push_back(t.elapsed());
                if (!ok) {
                    std::fprintf(stderr, "import failed\n");
                    return 1;
                }
            }
            apagaImportados(dm.db());
            std::printf("  import round %d, %s: %lld ms\n", r + 1, nomes[i], static_cast<long long>(importa[i].back()));
            std::fflush(stdout);
        }

    // one save: a row inserted and committed alone, 200 of each, the copies alternating by blocks
    const int salvas = 200;
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 2; ++k) {
            const int i = (r % 2 == 0) ? k : 1 - k;
            bench::DataModule dm(copias[i]);
            fb::Attachment &db = dm.db();
            std::vector<qint64> pro, cli;
            for (int j = 0; j < salvas; ++j) {
                const QString cd = QStringLiteral("999%1").arg(100 + j);
                QElapsedTimer t;
                t.start();
                {
                    fb::Transaction tr(db);
                    fb::Statement st(db, tr,
                                     QStringLiteral("insert into cadpro (cdpro, depro, tppro, demasc) values (?, ?, 'P', ?)"));
                    st.bind({cd, QStringLiteral("PARAFUSO SEXTAVADO AÇO INOX 3/8 X 2 CAIXA %1").arg(j),
                             QStringLiteral("1.%1").arg(10 + j % 10)});
                    st.execute();
                    tr.commit();
                }
                pro.push_back(t.nsecsElapsed());
                t.restart();
                {
                    fb::Transaction tr(db);
                    fb::Statement st(db, tr,
                                     QStringLiteral("insert into cadclifor (cdclifor, nmclifor, nmfantasia, tppessoa) values (?, ?, ?, 'J')"));
                    st.bind({cd, QStringLiteral("JOSÉ DA SILVA COMÉRCIO DE MADEIRAS LTDA %1").arg(j),
                             QStringLiteral("MADEIREIRA SÃO JOSÉ %1").arg(j)});
                    st.execute();
                    tr.commit();
                }
                cli.push_back(t.nsecsElapsed());
            }
            salvaPro[i].push_back(median(pro));
            salvaCli[i].push_back(median(cli));
            bench::execAll(db, {"delete from cadpro where cdpro >= '999100' and cdpro < '999300'",
                                "delete from cadclifor where cdclifor >= '999100' and cdclifor < '999300'"});
            std::printf("  save round %d, %s: product %.2f ms, partner %.2f ms (medians of %d)\n", r + 1, nomes[i],
                        median(pro) / 1e6, median(cli) / 1e6, salvas);
            std::fflush(stdout);
        }

    // each round's ratio (the two copies measured one after the other), and their median
    const auto razoes = [](const std::vector<qint64> &com, const std::vector<qint64> &sem) {
        std::vector<qint64> r;
        QStringList texto;
        for (size_t k = 0; k < com.size() && k < sem.size(); ++k) {
            r.push_back(qint64(1000.0 * double(com[k]) / double(std::max<qint64>(1, sem[k]))));
            texto << QString::number(double(r.back()) / 1000.0, 'f', 2);
        }
        return std::pair{double(median(r)) / 1000.0, texto.join(QStringLiteral(", "))};
    };
    const auto [ri, ti] = razoes(importa[0], importa[1]);
    const auto [rp, tp] = razoes(salvaPro[0], salvaPro[1]);
    const auto [rc, tc] = razoes(salvaCli[0], salvaCli[1]);
    std::printf("\nround by round, with / without: import %s (median %.2fx); product saved %s (median %.2fx); "
                "partner saved %s (median %.2fx)\n",
                qPrintable(ti), ri, qPrintable(tp), rp, qPrintable(tc), rc);
    std::printf("\n%d lines imported, %d rounds (median ms), saves in ms:\n", n, rounds);
    std::printf("| | with the word tables | without | ratio |\n|---|---:|---:|---:|\n");
    std::printf("| import of %d lines | %lld | %lld | %.2fx |\n", n, static_cast<long long>(median(importa[0])),
                static_cast<long long>(median(importa[1])), double(median(importa[0])) / double(median(importa[1])));
    std::printf("| a product saved | %.2f | %.2f | %.2fx |\n", median(salvaPro[0]) / 1e6, median(salvaPro[1]) / 1e6,
                double(median(salvaPro[0])) / double(median(salvaPro[1])));
    std::printf("| a partner saved | %.2f | %.2f | %.2fx |\n", median(salvaCli[0]) / 1e6, median(salvaCli[1]) / 1e6,
                double(median(salvaCli[0])) / double(median(salvaCli[1])));
    // the first start of this version on a database made before the words side by side: the
    // start's own step makes the sets and the document's indexes and fills them from every row
    if (soConjuntos || partes) {
        try {
            bench::DataModule dm(sem);
            QElapsedTimer t;
            t.start();
            // the texts the start shows meanwhile: the longest any one stood
            qint64 ultimo = 0, maior = 0;
            QString parado, anterior;
            const auto progresso = [&](const QString &texto) {
                const qint64 agora = t.elapsed();
                if (agora - ultimo > maior) {
                    maior = agora - ultimo;
                    parado = anterior;
                }
                ultimo = agora;
                anterior = texto.trimmed();
            };
            for (const QString &l : fCriaIndicesFaltantes(dm.db(), progresso))
                std::printf("  %s\n", qPrintable(l));
            progresso(QStringLiteral("(end)"));
            std::printf("first start on the database %s: %.1f s; the longest a text stood: "
                        "%.1f s (\"%s\")\n",
                        partes ? "of the version before (its longer values' rows made again)" : "without the sets (made and filled)",
                        t.elapsed() / 1000.0, maior / 1000.0, qPrintable(parado));
        } catch (const fb::Error &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
    }
    QFile::remove(com);
    QFile::remove(sem);
    QFile::remove(arquivo);
    return 0;
}
