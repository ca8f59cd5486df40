// The hand-over of the program's calls on a server connection (FbWait.h): the program's own
// thread hands each call to a thread of the database layer, so that it can show the wait's
// window when the server does not answer. The same work is run with every call in place (no
// waiter installed: each call waits on the program's own thread, as before the wait existed)
// and through the hand-over (the server wait installed, as the program runs), the two roads
// alternating in one run, the one that goes first swapping every round, on a Firebird server
// over the loopback:
//   1. reads by key    1,000 partners read by their code through fGetMatrixPreparada (a
//                      statement kept prepared on the connection, as a screen's read by code)
//   2. look-up pages   the partner look-up's select (no filter, in its list's order) opened
//                      in a data set and read page by page, 100 rows a page as the grid asks,
//                      to 2,000 rows
//   3. partner saves   200 saves of a partner through the executor (rights check, user
//                      stamp, audit row), each in its own transaction
//   4. a report        2,000 partners read whole by the report templates' data source (the
//                      program's connection, the kept read transaction), in the name's order
//   5. a filter        the partner look-up's statement built for a search by name ("COMERCIO
//                      LTDA": its looks at the word tables and counts inside) and its first
//                      100 rows read
// Per work: the median round on each road, the ratio, and the hand-overs of a round.
//
// Needs a running server: tools/firebird-server.sh start DIR
// Usage: bench_passagem SERVER_DIR [rounds]   (default 9)
// Run it on a quiet machine and under load (e.g. stress-ng --cpu 16) to see both.

#include "BenchSaves.h"
#include "BenchSupport.h"
#include "FbWait.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorQueryDataSet.h"
#include "ReportCore.h"
#include "UCnsCadCliFor.h"
#include "UQorEsperaServidor.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <cstdio>
#include <vector>

class TfCadBench : public QWidget
{
    Q_OBJECT
};

namespace {

using bench::median;

// The two roads: every call in place, or through the hand-over.
void emLugar()
{
    fb::setCallWaiter(nullptr);
}
void passagem()
{
    pInstalaEsperaServidor();
}

// Calls handed over in one run of `f`.
template <class F>
int conta(F f)
{
    const quint64 antes = fb::handOvers();
    f();
    return int(fb::handOvers() - antes);
}

QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QString();
}

void linha(const char *oQue, int vezes, const char *unidade, const bench::Alternated &t, int passagens)
{
    const double l = double(median(t.first));
    const double p = double(median(t.second));
    std::printf("%s\n", oQue);
    std::printf("  in place:       %9.2f ms a round, %8.1f us a %s\n", l / 1e6, l / 1e3 / vezes, unidade);
    std::printf("  through it:     %9.2f ms a round, %8.1f us a %s, %d hand-overs a round\n", p / 1e6, p / 1e3 / vezes,
                unidade, passagens);
    std::printf("  ratio:          %9.2fx (goal <= 1.20)\n", p / l);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_passagem SERVER_DIR [rounds]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int rodadas = qMax(1, bench::intArg(argc, argv, 2, 9));
    const QHash<QString, QString> srv = bench::serverEnv(dir);
    const int porta = bench::serverPort(srv, argv[1]);
    if (!porta)
        return 1;
    QTemporaryDir tmp;
    if (!bench::startEngine(tmp))
        return 1;
    const QString banco = bench::createServerDatabase(srv, dir, QStringLiteral("passagem"));
    if (banco.isEmpty())
        return 1;
    TfQorDM dm;
    fb::Attachment &db = dm.SQLConnection;
    db.attach(banco, srv.value(QStringLiteral("FB_USER")), srv.value(QStringLiteral("FB_PASSWORD")));
    fQorDM = &dm;
    bConectado = true;
    int caixas = 0;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&caixas](const QorMessageRequest &) {
        ++caixas;
        return QorAnswer::Yes;
    }));
    int falhas = 0;
    const int partners = 20000;
    db.executeImmediate(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', NULL)"));
    db.executeImmediate(
        QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                       "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, "
                       "nuCpfCnpj, cdCid, cdCep, nuFone) values (lpad(:i + 1, 6, '0'), "
                       "'EMPRESA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || mod(:i * 7919, 100003) || "
                       "' COMERCIO LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', lpad(:i, 14, '0'), '0001', "
                       "'13010000', '19 3' || lpad(mod(:i, 10000), 7, '0')); i = i + 1; end end")
            .arg(partners));
    bench::prepareSaves(db);
    std::printf("load at start: %s\n", qPrintable(carga()));

    // 1. reads by key
    const int leituras = 1000;
    const QString porCodigo = QStringLiteral("select * from CADCLIFOR where cdCliFor = ?");
    int proxima = 0;
    auto leChaves = [&] {
        for (int i = 0; i < leituras; ++i) {
            const QString codigo = QStringLiteral("%1").arg((proxima++ * 7919) % partners + 1, 6, 10, QLatin1Char('0'));
            const QorMatrix m = fGetMatrixPreparada(nullptr, porCodigo, {codigo}, -1);
            if (m.size() != 1)
                ++falhas;
        }
    };
    const bench::Alternated chaves = bench::alternate(
        1, rodadas,
        [&] {
            emLugar();
            return bench::timed(leChaves);
        },
        [&] {
            passagem();
            return bench::timed(leChaves);
        });
    passagem();
    const int cPassagem1 = conta(leChaves);
    linha("1. reads by key: 1,000 partners by their code (fGetMatrixPreparada)", leituras, "read", chaves, cPassagem1);

    // 2. the partner look-up's pages
    QString selectLista;
    {
        TfCnsCadCliFor cns;
        selectLista = cns.fMontaSQL();
    }
    const int paginas = 20;
    auto lePaginas = [&] {
        QorQueryDataSet ds;
        ds.SetCommandText(selectLista);
        ds.Open();
        for (int p = 0; p < paginas; ++p)
            ds.FetchMore(100);
        if (ds.FetchedCount() != paginas * 100)
            ++falhas;
        ds.Close();
    };
    const bench::Alternated listas = bench::alternate(
        1, rodadas,
        [&] {
            emLugar();
            return bench::timed(lePaginas);
        },
        [&] {
            passagem();
            return bench::timed(lePaginas);
        });
    passagem();
    const int cPassagem2 = conta(lePaginas);
    linha("2. look-up pages: the partner look-up's select opened and read to 2,000 rows, 100 a page", paginas, "page",
          listas, cPassagem2);

    // 3. partner saves
    TfCadBench form;
    const int salvas = 200;
    int salvo = 0;
    auto salva = [&] {
        for (int i = 0; i < salvas; ++i) {
            ++salvo;
            const QString sql = QStringLiteral("update CADCLIFOR set nmFantasia = 'LOJA SALVA %1' where cdCliFor = '%2'")
                                    .arg(salvo)
                                    .arg((salvo * 7919) % partners + 1, 6, 10, QLatin1Char('0'));
            if (fSQLExec(&form, {sql}, true, true, false, true, false) != 0)
                ++falhas;
        }
    };
    const bench::Alternated saves = bench::alternate(
        1, rodadas,
        [&] {
            emLugar();
            return bench::timed(salva);
        },
        [&] {
            passagem();
            return bench::timed(salva);
        });
    passagem();
    const int cPassagem3 = conta(salva);
    linha("3. partner saves: 200 through the executor (rights check, user stamp, audit row)", salvas, "save", saves,
          cPassagem3);

    // 4. a report's rows
    const std::unique_ptr<report::DataSource> fonte = fFonteRelatorio(db);
    const int linhasRelatorio = 2000;
    auto leRelatorio = [&] {
        const report::Table t = fonte->select(QStringLiteral("select cdCliFor, nmCliFor, nmFantasia, nuCpfCnpj, nuFone from "
                                                             "CADCLIFOR where cdCliFor <= ? order by nmCliFor"),
                                              {QStringLiteral("%1").arg(linhasRelatorio, 6, 10, QLatin1Char('0'))});
        if (t.rows.size() != linhasRelatorio)
            ++falhas;
    };
    const bench::Alternated relatorios = bench::alternate(
        1, rodadas,
        [&] {
            emLugar();
            return bench::timed(leRelatorio);
        },
        [&] {
            passagem();
            return bench::timed(leRelatorio);
        });
    passagem();
    const int cPassagem4 = conta(leRelatorio);
    linha("4. a report: 2,000 partners read whole by the report templates' data source", 1, "report", relatorios,
          cPassagem4);

    // 5. a look-up's filter
    auto filtra = [&] {
        TfCnsCadCliFor cns;
        cns.nmCliFor->setText(QStringLiteral("COMERCIO LTDA"));
        QorQueryDataSet ds;
        ds.SetCommandText(cns.fMontaSQL());
        ds.Open();
        ds.FetchMore(100);
        if (ds.FetchedCount() != 100)
            ++falhas;
        ds.Close();
    };
    const bench::Alternated filtros = bench::alternate(
        1, rodadas,
        [&] {
            emLugar();
            return bench::timed(filtra);
        },
        [&] {
            passagem();
            return bench::timed(filtra);
        });
    passagem();
    const int cPassagem5 = conta(filtra);
    linha("5. a filter: the partner look-up's statement for \"COMERCIO LTDA\" built and its first 100 rows read", 1,
          "search", filtros, cPassagem5);

    std::printf("load at end: %s\n", qPrintable(carga()));
    emLugar();
    if (falhas || caixas)
        std::printf("failures: %d, message boxes: %d\n", falhas, caixas);
    fQorDM = nullptr;
    bConectado = false;
    db.drop();
    return falhas || caixas ? 1 : 0;
}

#include "bench_passagem.moc"
