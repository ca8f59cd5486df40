// The truck look-up over a table of weighings, both roads painting what they claim:
//
// 1. Open: F4 on the number of the truck screen (all weighings of the screen's kind,
//    newest first) until the look-up's first page is painted, against the same select
//    opened on the connection's kept read transaction, its first page of 100 rows read
//    and painted in a plain table view already on screen.
// 2. A two-day entry filter in the open look-up (typed dates, then the refresh) until the
//    list is painted again, against the same select raw, read and painted the same way.
//
// Rounds alternate, the road that goes first swapping every round, on one fresh database
// filled in number order in one transaction, its indexes built afterwards.
//
// Usage: bench_cnspesagemtransp [weighings] [rounds]   (defaults 100000 and 15)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UCnsPrdPesagemSQL.h"
#include "UCnsPrdPesagemTransp.h"
#include "UPrdPesagemTransp.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

const QString kFiltro = QStringLiteral(" and p.tpTela = 'R' ");

// Runs `act` on the look-up once F4 on the number has opened it (its activation fills it).
void comLookup(TfPrdPesagemTransp &tela, const std::function<void(TfCnsPrdPesagemTransp *)> &act)
{
    bench::withLookup<TfCnsPrdPesagemTransp>(tela.nuPesagem, act);
}

// F4 on the number until the look-up's first page is painted.
qint64 lookupFirstPaint(TfPrdPesagemTransp &tela, int &rowsShown)
{
    QElapsedTimer t;
    qint64 ns = 0;
    bench::PaintCounter paints;
    t.start();
    comLookup(tela, [&](TfCnsPrdPesagemTransp *d) {
        d->gdPesagem->viewport()->installEventFilter(&paints);
        bench::exposeAndPaint(d, paints);
        ns = t.nsecsElapsed();
        rowsShown = d->gdPesagem->model()->rowCount();
        d->gdPesagem->viewport()->removeEventFilter(&paints);
    });
    if (paints.paints == 0)
        std::fprintf(stderr, "the look-up's list was not painted\n");
    return ns;
}

// The two dates typed into the entry filter of an open look-up, then the refresh and the
// list painted.
qint64 lookupFilter(TfCnsPrdPesagemTransp *d, const QString &ini, const QString &fim, int &rowsShown)
{
    return bench::searchPainted(
        d->bRefazLista, d->gdPesagem,
        [&] {
            d->dtEntradaIni->setText(QString());
            d->dtEntradaFim->setText(QString());
        },
        [&] { d->SDS->Close(); },
        [&] {
            d->dtEntradaIni->setDate(ini);
            d->dtEntradaFim->setDate(fim);
        },
        rowsShown);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int weighings = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 15);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::setFolders(db, banco.dir().filePath(QStringLiteral("integ")));
    bench::execAll(db, {"insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA', 'KG', 'P')",
                        "insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'COOPERATIVA SUL')"});
    QElapsedTimer fillTimer;
    fillTimer.start();
    bench::fillWithoutIndexes(db, QStringLiteral("PRDPESAGEM"),
                              [&] { bench::fillTruckWeighings(db, weighings, QStringLiteral("000010")); });
    std::printf("%d weighings written and indexed in %lld ms\n", weighings, fillTimer.elapsed());

    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    pRegistraConsultas();
    // no boxes: the port warning stops here
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });

    TfPrdPesagemTransp tela;
    tela.pAjustaTela(nullptr, QString());
    tela.show();
    QCoreApplication::processEvents();
    bench::RawView raw;

    // 1. open
    const QString sql = fSQLCnsPrdPesagemTransp(QorFiltroPesagem(), false, kFiltro);
    int shown = 0, rawRows = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return bench::rawFirstPagePainted(db, sql, 100, raw, &rawRows); },
        [&] { return lookupFirstPaint(tela, shown); });
    const double rm = double(bench::median(t.first)) / 1e6, pm = double(bench::median(t.second)) / 1e6;
    std::printf("weighings of the screen's kind:    %d\n", (weighings + 1) / 2);
    std::printf("open: rows in the list when painted %d, raw rows painted %d\n", shown, rawRows);
    std::printf("  raw open + first page painted (median):  %8.3f ms\n", rm);
    std::printf("  F4 to look-up first paint (median):      %8.3f ms (goal under 50 ms)\n", pm);
    std::printf("  ratio: %.2fx\n", pm / rm);

    // 2. two days of entries in the middle of the weighings' span
    const QDate meio = QDateTime::currentDateTime().addSecs(-qint64(weighings) * 5 * 60 / 2).date();
    const QString ini = meio.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = meio.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    QorFiltroPesagem f;
    f.dtIni = meio.toString(QStringLiteral("MM/dd/yyyy"));
    f.dtFim = meio.addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    const QString sqlFiltro = fSQLCnsPrdPesagemTransp(f, false, kFiltro);
    bench::Alternated tf;
    int filtered = 0, rawFiltered = 0;
    comLookup(tela, [&](TfCnsPrdPesagemTransp *d) {
        tf = bench::alternate(
            2, rounds, [&] { return bench::rawFirstPagePainted(db, sqlFiltro, 100, raw, &rawFiltered); },
            [&] { return lookupFilter(d, ini, fim, filtered); });
    });
    const double rf = double(bench::median(tf.first)) / 1e6, pf = double(bench::median(tf.second)) / 1e6;
    std::printf("two-day entry filter %s to %s: rows in the list %d, raw rows painted %d\n", qPrintable(ini),
                qPrintable(fim), filtered, rawFiltered);
    std::printf("  raw open + first page painted (median):  %8.3f ms\n", rf);
    std::printf("  typed dates + refresh to paint (median): %8.3f ms (goal under 50 ms)\n", pf);
    std::printf("  ratio: %.2fx\n", pf / rf);
    return 0;
}
