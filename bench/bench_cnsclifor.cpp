// The client look-up over a table of partners, each step against its raw road: the same
// statement opened on the connection's kept read transaction, its first page of 100 rows
// read and painted in a plain table view already on screen.
// 1. Open: the look-up created and shown until its list (no filter, its layout restored)
//    is painted.
// 2. The word search on the name: from the typed words and the refresh until the list is
//    painted on the look-up's window on screen. Searches with words that match every
//    partner, some of them, and none.
// The two roads alternate, the road that goes first swapping every round, on one fresh
// database.
//
// Usage: bench_cnsclifor [rows] [rounds]   (defaults 100000 and 10)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UCnsCadCliFor.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using bench::median;

// The words typed into the name filter, then the refresh, until the list is painted.
qint64 lookupSearch(TfCnsCadCliFor *f, const QString &words, int &rowsShown)
{
    return bench::searchPainted(
        f->bRefazLista, f->gdCadCliFor, [&] { f->nmCliFor->setText(QString()); }, [&] { f->SDS->Close(); },
        [&] { f->nmCliFor->setText(words); }, rowsShown);
}

// The look-up created and shown, to its list painted; closed as a user closes it.
qint64 lookupOpen(int &rowsShown)
{
    bench::PaintCounter paints;
    QElapsedTimer t;
    t.start();
    auto *f = new TfCnsCadCliFor;
    f->gdCadCliFor->viewport()->installEventFilter(&paints);
    f->show(); // its activation fills the list and restores the layout
    bench::exposeAndPaint(f, paints);
    const qint64 ns = t.nsecsElapsed();
    rowsShown = f->gdCadCliFor->model()->rowCount();
    if (paints.paints == 0)
        std::fprintf(stderr, "the look-up's list was not painted\n");
    f->reject();
    delete f;
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 10);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });
    // the name filter matches word by word, folded by the database
    db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
    QElapsedTimer seed;
    seed.start();
    db.executeImmediate(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', NULL)"));
    // names of a few words each, spread over the alphabet, written in code order (a code has
    // six digits: the millionth partner is 000000)
    bench::fillWithoutIndexes(db, QStringLiteral("CADCLIFOR"), [&] {
        db.executeImmediate(
            QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, "
                           "nuCpfCnpj, cdCid, cdCep, nuFone, tpStatus) values (lpad(mod(:i + 1, 1000000), 6, '0'), "
                           "'EMPRESA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || mod(:i * 7919, 100003) || "
                           "' COMERCIO LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', lpad(:i, 14, '0'), '0001', "
                           "'13010000', '19 3' || lpad(mod(:i, 10000), 7, '0'), case when mod(:i, 10) = 0 then 'C' "
                           "else null end); i = i + 1; end end")
                .arg(rows));
    });
    std::printf("seeded %d partners in %.1f s\n", rows, double(seed.elapsed()) / 1000.0);

    // a look-up on screen, as the user has it
    auto shownLookup = [] {
        auto *f = new TfCnsCadCliFor;
        f->show();
        bench::PaintCounter shownPaints;
        f->gdCadCliFor->viewport()->installEventFilter(&shownPaints);
        bench::exposeAndPaint(f, shownPaints);
        f->gdCadCliFor->viewport()->removeEventFilter(&shownPaints);
        return f;
    };
    bench::RawView raw;
    std::printf("partners in the table: %d\n", rows);

    // 1. open, against the select it runs without a filter
    {
        TfCnsCadCliFor *primeira = shownLookup();
        const QString sql = primeira->fMontaSQL();
        primeira->reject();
        delete primeira;
        int shown = 0, lidas = 0;
        const bench::Alternated t = bench::alternate(
            2, rounds, [&] { return bench::rawFirstPagePainted(db, sql, 100, raw, &lidas); },
            [&] { return lookupOpen(shown); });
        const double r = double(median(t.first)) / 1e6;
        const double g = double(median(t.second)) / 1e6;
        std::printf("open, no filter: rows held %d, raw rows painted %d\n", shown, lidas);
        std::printf("  raw open + first page painted (median):   %8.3f ms\n", r);
        std::printf("  look-up created, shown, painted (median): %8.3f ms\n", g);
        std::printf("  ratio: %.2fx\n", g / r);
    }

    // 2. word searches on one look-up held open
    TfCnsCadCliFor *f = shownLookup();

    struct Busca
    {
        const char *palavras;
        const char *o_que;
    };
    const Busca buscas[] = {{"comercio ltda", "words in every name"},
                            {"empresa 791", "words in some names"},
                            {"empresa k 12", "three words, fewer names"},
                            {"xyzzy", "a word in no name"}};
    for (const Busca &b : buscas) {
        const QString words = QString::fromLatin1(b.palavras).toUpper();
        f->nmCliFor->setText(words);
        const QString sql = f->fMontaSQL();
        int shown = 0, lidas = 0;
        const bench::Alternated t = bench::alternate(
            2, rounds, [&] { return bench::rawFirstPagePainted(db, sql, 100, raw, &lidas); },
            [&] { return lookupSearch(f, words, shown); });
        const double r = double(median(t.first)) / 1e6;
        const double g = double(median(t.second)) / 1e6;
        std::printf("\"%s\" (%s): rows held %d, raw rows painted %d\n", b.palavras, b.o_que, shown, lidas);
        std::printf("  raw open + first page painted (median):   %8.3f ms\n", r);
        std::printf("  typed words + refresh to paint (median):  %8.3f ms\n", g);
        std::printf("  ratio: %.2fx (goal <= 1.5)\n", g / r);
    }
    delete f;
    return 0;
}
