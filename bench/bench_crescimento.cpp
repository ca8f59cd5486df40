// Partners and products as their tables grow (10,000, 100,000 and 1,000,000 rows by
// default): each step on the road the program took before and on its road now, the two
// alternating in one run, the road that goes first swapping every round.
//
// - Look-up open (partners, products): the list's statement with no filter opened on the
//   connection's kept read transaction, its first page of 100 rows read and painted in a
//   plain table view on screen. Before: the order sorted after reading every row (the plan
//   the database had without the index of the order); now: the look-up's own statement,
//   read along that index.
// - Word search (partner name, product description): the same, with words typed into the
//   look-up's filter. Before: the folded LIKE alone over the whole table, sorted after the
//   read; now: the look-up's statement as its refresh builds it (the look at the first
//   rows in the list's order, and the vocabulary read for the words' pieces with the count
//   of their word rows, which choose the index walk, the rows the word table gives, its rows
//   in the list's order or the whole table, are inside the time).
// - New code (products, partners): the highest code read for the next one. Before:
//   max() reading the table (the plan without the descending index); now: max() as the
//   screens ask it. Printed beside the raw insert of one row, and the new code plus the
//   insert against the insert alone.
//
// Both roads prepare their statement on every run alike, and paint the same list.
// The fixture of each size is built once into a file of the given folder (growth-<rows>.fdb)
// and reused by later runs; the new indexes are added to an older fixture at start, as the
// program does.
//
// Usage: bench_crescimento <fixture folder> [rounds] [rows ...]   (defaults 5; 10000 100000 1000000)

#include "../tests/common/QorTestBuscaAntiga.h"
#include "BenchSupport.h"
#include "DatabaseCreator.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "UCnsCadCliFor.h"
#include "UCnsCadPro.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <tuple>

namespace {

using bench::median;

// Codes have six digits: the largest fixture stops short of the last ones so that a new
// code still fits.
int codigos(int rows) { return std::min(rows, 999000); }

void fillPartners(fb::Attachment &db, int rows)
{
    // a first name of sixteen (accented or not), a surname of thirteen, a number (rare:
    // one in about 100,000) and a company suffix of five
    bench::fillWithoutIndexes(db, QStringLiteral("CADCLIFOR"), [&] {
        db.executeImmediate(
            QStringLiteral(
                "execute block as declare i integer = 0; begin while (i < %1) do begin "
                "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, nuCpfCnpj, "
                "tpStatus) values (lpad(:i + 1, 6, '0'), "
                "decode(mod(:i, 16), 0, 'JOSÉ', 1, 'JOÃO', 2, 'MARIA', 3, 'ANDRÉ', 4, 'CONCEIÇÃO', 5, 'ANTÔNIO', "
                "6, 'PAULO', 7, 'LUÍS', 8, 'ANA', 9, 'CARLOS', 10, 'MÁRCIA', 11, 'FÁBIO', 12, 'HELENA', 13, 'JÚLIO', "
                "14, 'RENATA', 'PEDRO') || ' ' || decode(mod(:i * 7, 13), 0, 'SILVA', 1, 'SOUZA', 2, 'OLIVEIRA', "
                "3, 'ARAÚJO', 4, 'GONÇALVES', 5, 'PEREIRA', 6, 'LIMA', 7, 'COSTA', 8, 'RIBEIRO', 9, 'MARTINS', "
                "10, 'ALMEIDA', 11, 'ROCHA', 'D''ÁVILA') || ' ' || mod(:i * 7919, 100003) || ' ' || "
                "decode(mod(:i, 5), 0, 'LTDA', 1, 'ME', 2, 'EIRELI', 3, 'S/A', 'COMÉRCIO'), 'LOJA ' || :i, 'S', 'N', "
                "'N', 'J', lpad(:i, 14, '0'), case when mod(:i, 10) = 0 then 'C' else null end); "
                "i = i + 1; end end")
                .arg(codigos(rows)));
    });
}

void fillProducts(fb::Attachment &db, int rows)
{
    // a first word of twenty (one product in twenty each), a second of thirteen, a number;
    // the hierarchy follows the first word
    bench::fillWithoutIndexes(db, QStringLiteral("CADPRO"), [&] {
        db.executeImmediate(
            QStringLiteral(
                "execute block as declare i integer = 0; begin while (i < %1) do begin "
                "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, vlVenda, idAtivo, idServPro) values ("
                "lpad(:i + 1, 6, '0'), 'P', '1.' || lpad(mod(:i, 20) + 1, 2, '0'), "
                "decode(mod(:i, 20), 0, 'PARAFUSO', 1, 'PORCA', 2, 'ARRUELA', 3, 'CAIXA', 4, 'SACO', 5, 'TAMPA', "
                "6, 'FRASCO', 7, 'ETIQUETA', 8, 'BOBINA', 9, 'FITA', 10, 'CHAPA', 11, 'BARRA', 12, 'TUBO', "
                "13, 'CONEXÃO', 14, 'LUVA', 15, 'BUCHA', 16, 'PREGO', 17, 'REBITE', 18, 'MOLA', 'PINO') || ' ' || "
                "decode(mod(:i * 7, 13), 0, 'SEXTAVADO', 1, 'ZINCADO', 2, 'INOX', 3, 'GALVANIZADO', 4, 'PLÁSTICO', "
                "5, 'PAPELÃO', 6, 'AÇO', 7, 'LATÃO', 8, 'COBRE', 9, 'ALUMÍNIO', 10, 'NYLON', 11, 'BORRACHA', "
                "'MADEIRA') || ' ' || mod(:i * 7919, 100003), 'KG', 10 + mod(:i, 500), 'S', 'P'); "
                "i = i + 1; end end")
                .arg(codigos(rows)));
    });
}

// The fixture of `rows` partners and products in `folder`, made when missing.
bool fixture(const QString &path, int rows)
{
    if (QFile::exists(path))
        return true;
    const QString parcial = path + QStringLiteral(".part");
    QFile::remove(parcial);
    if (!bench::createProgramDatabase(parcial))
        return false;
    {
        fb::Attachment db;
        db.attach(parcial, QStringLiteral("SYSDBA"), QStringLiteral("bench"));
        QElapsedTimer t;
        t.start();
        db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
        fillPartners(db, rows);
        fillProducts(db, rows);
        db.detach();
        std::printf("fixture of %d rows built in %.1f s\n", rows, double(t.elapsed()) / 1000.0);
    }
    return QFile::rename(parcial, path);
}

// The look-up's statement as it was: no collation pre-test, the order sorted after the read.
QString antes(QString sql)
{
    sql = qortest::buscaSemPreTeste(sql);
    sql.replace(QLatin1String("order by nmCliFor, cdCliFor"), QLatin1String("order by nmCliFor || '', cdCliFor"));
    sql.replace(QLatin1String("order by Pro.deMasc, dePro, cdPro"), QLatin1String("order by Pro.deMasc || '', dePro, cdPro"));
    return sql;
}

struct Linha
{
    QString passo;
    int linhas;
    double ms[2];
};
std::vector<Linha> g_tabela;

void imprime(const QString &passo, int rows, const bench::Alternated &t, int lidasAntes, int lidasAgora)
{
    const double a = double(median(t.first)) / 1e6, n = double(median(t.second)) / 1e6;
    std::printf("%-46s %9d rows: before %10.1f ms  now %9.1f ms  (%5.1fx)  rows painted %d / %d\n", qPrintable(passo),
                rows, a, n, a / n, lidasAntes, lidasAgora);
    std::fflush(stdout);
    if (lidasAntes != lidasAgora)
        std::fprintf(stderr, "  the two roads painted different lists\n");
    g_tabela.push_back({passo, rows, {a, n}});
}

void medeTamanho(const QString &pasta, int rows, int rounds)
{
    const QString path = QDir(pasta).filePath(QStringLiteral("growth-%1.fdb").arg(rows));
    if (!fixture(path, rows))
        return;
    bench::DataModule dm(path);
    fb::Attachment &db = dm.db();
    for (const QString &l : fCriaIndicesFaltantes(db))
        std::printf("%s\n", qPrintable(l));
    bench::RawView raw;
    const int pagina = 100;

    auto compara = [&](const QString &passo, const QString &sqlAntes, const std::function<QString()> &agora) {
        int la = 0, ln = 0;
        const bench::Alternated t = bench::alternate(
            1, rounds, [&] { return bench::rawFirstPagePainted(db, sqlAntes, pagina, raw, &la); },
            [&] {
                QElapsedTimer e;
                e.start();
                const QString sql = agora();
                const qint64 escolha = e.nsecsElapsed();
                return escolha + bench::rawFirstPagePainted(db, sql, pagina, raw, &ln);
            });
        imprime(passo, rows, t, la, ln);
    };

    // partners
    {
        TfCnsCadCliFor f;
        compara(QStringLiteral("partner look-up open"), antes(f.fMontaSQL()), [&] { return f.fMontaSQL(); });
        for (const char *b : {"SILVA", "JOSE SILVA", "ARAUJO LTDA", "12345", "XYZZY"}) {
            f.nmCliFor->setText(QString::fromLatin1(b));
            compara(QStringLiteral("partner name search \"%1\"").arg(QLatin1String(b)), antes(f.fMontaSQL()),
                    [&] { return f.fMontaSQL(); });
        }
    }
    // products
    {
        TfCnsCadPro f;
        compara(QStringLiteral("product look-up open"), antes(f.fMontaSQL()), [&] { return f.fMontaSQL(); });
        for (const char *b : {"PARAFUSO", "PARAFUSO ACO", "ACO", "\"CAIXA PAPELAO\"", "12345", "XYZZY"}) {
            f.dePro->setText(QString::fromLatin1(b));
            compara(QStringLiteral("product description search %1").arg(QLatin1String(b)), antes(f.fMontaSQL()),
                    [&] { return f.fMontaSQL(); });
        }
    }
    // new codes
    for (const auto &[tabela, coluna, insere] :
         {std::tuple{"CadPro", "CdPro",
                     "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, idAtivo, idServPro) values ('%1', 'P', "
                     "'1.01', 'PRODUTO NOVO', 'KG', 'S', 'P')"},
          std::tuple{"CadCliFor", "CdCliFor",
                     "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('%1', 'PARCEIRO NOVO', "
                     "'S', 'N', 'N')"}}) {
        const QString agora = QStringLiteral("select max(%1) from %2").arg(QLatin1String(coluna), QLatin1String(tabela));
        const QString velho =
            QStringLiteral("select max(%1 || '') from %2").arg(QLatin1String(coluna), QLatin1String(tabela));
        auto maximo = [&](const QString &sql) {
            fb::Statement st(db, db.readTransaction(), sql);
            st.execute();
            st.fetch();
            const QString v = st.text(0);
            st.close();
            return v;
        };
        const bench::Alternated t = bench::alternateTimed(1, rounds, [&] { maximo(velho); }, [&] { maximo(agora); });
        imprime(QStringLiteral("new code, max() of %1").arg(QLatin1String(tabela)), rows, t, 1, 1);
        // one row inserted and taken out again, as a save writes it
        std::vector<qint64> insercoes;
        for (int r = 0; r < rounds; ++r) {
            const QString codigo = QStringLiteral("%1").arg(maximo(agora).toInt() + 1, 6, 10, QLatin1Char('0'));
            fb::Transaction tr(db);
            QElapsedTimer e;
            e.start();
            fb::Statement st(db, tr, QString::fromLatin1(insere).arg(codigo));
            st.execute();
            tr.commit();
            insercoes.push_back(e.nsecsElapsed());
            db.executeImmediate(QStringLiteral("delete from %1 where %2 = '%3'")
                                    .arg(QLatin1String(tabela), QLatin1String(coluna), codigo));
        }
        const double ins = double(median(insercoes)) / 1e6;
        const double a = double(median(t.first)) / 1e6, n = double(median(t.second)) / 1e6;
        std::printf("  raw insert %.2f ms; new code + insert against the insert: before %.1fx, now %.2fx\n", ins,
                    (a + ins) / ins, (n + ins) / ins);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_crescimento <fixture folder> [rounds] [rows ...]\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pasta);
    const int rounds = bench::intArg(argc, argv, 2, 5);
    std::vector<int> tamanhos;
    for (int i = 3; i < argc; ++i)
        tamanhos.push_back(QByteArray(argv[i]).toInt());
    if (tamanhos.empty())
        tamanhos = {10000, 100000, 1000000};

    QTemporaryDir motor;
    if (!bench::startEngine(motor))
        return 1;
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });
    for (int rows : tamanhos)
        medeTamanho(pasta, rows, rounds);

    // the growth table, medians in ms
    std::printf("\n| step | rows | before (ms) | now (ms) |\n|---|---:|---:|---:|\n");
    for (const Linha &l : g_tabela)
        std::printf("| %s | %d | %.1f | %.1f |\n", qPrintable(l.passo), l.linhas, l.ms[0], l.ms[1]);
    return 0;
}
