// Time to open the postal-code look-up without a city over a national table of postal
// codes (until its first page is painted and the user's layout restored) against the raw
// time to open the same select and read its first page of 100 rows through the database
// layer. The two roads alternate, on one fresh database.
//
// Usage: bench_cnscep [rows] [rounds]   (defaults 1000000 and 10)

#include "BenchSupport.h"
#include "QorLookup.h"
#include "UCnsCadCep.h"
#include "UQorConsulta.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The select the look-up runs without a city.
const QString kSelect = QStringLiteral("select cdCep,NmLogra from CadCep where  1=1 order by nmLogra, cdcep");

using bench::median;

qint64 lookupFirstPaint(int &rowsShown)
{
    QElapsedTimer t;
    t.start();
    auto *f = new TfCnsCadCep;
    f->show(); // its activation fills the first page and restores the layout
    f->repaint();
    const qint64 ns = t.nsecsElapsed();
    rowsShown = f->SG->RowCount();
    f->reject(); // saves the layout, as a user closing it would
    delete f;
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 1000000);
    const int rounds = bench::intArg(argc, argv, 2, 10);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    pDefineUsuario(QStringLiteral("adm"));
    QElapsedTimer seed;
    seed.start();
    // streets spread over the alphabet, as a national table has them
    db.executeImmediate(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                       "insert into CADCEP (cdCid, cdCep, nmLogra) values (lpad(mod(:i, 5000), 4, '0'), "
                                       "lpad(:i, 8, '0'), 'RUA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || "
                                       "mod(:i * 7919, 100003)); i = i + 1; end end")
                            .arg(rows));
    std::printf("seeded %d postal codes in %.1f s\n", rows, double(seed.elapsed()) / 1000.0);

    int shown = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return bench::rawFirstPage(db, kSelect, 100); }, [&] { return lookupFirstPaint(shown); });
    const double r = double(median(t.first)) / 1e6;
    const double g = double(median(t.second)) / 1e6;
    std::printf("postal codes in the table:        %d\n", rows);
    std::printf("rows in the list when painted:     %d\n", shown);
    std::printf("raw open + first page (median):   %8.3f ms\n", r);
    std::printf("look-up open to first paint:      %8.3f ms\n", g);
    std::printf("ratio:                            %8.2f x (goal <= 2)\n", g / r);
    return 0;
}
