// Time to first paint of a display grid over a large result (open the query data set,
// lay out and paint the visible rows) against the raw time to open the same select and
// fetch its first page of rows as text through the database layer. The two roads
// alternate, on one fresh database.
//
// Usage: bench_displaygrid [rows] [rounds]   (defaults 1000000 and 20)

#include "BenchSupport.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kSelect = QStringLiteral("select ID, NM, VL, DT from BENCHROWS order by ID");

std::vector<qint64> g_open;

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens the select and reads one page as the grid would show it.
qint64 rawFirstPage(fb::Attachment &db, int page)
{
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(db);
    fb::Statement st(db, tr, kSelect);
    st.execute();
    int n = 0;
    qsizetype chars = 0;
    while (n < page && st.fetch()) {
        for (int i = 0; i < st.columnCount(); ++i)
            chars += st.text(i).size();
        ++n;
    }
    const qint64 ns = t.nsecsElapsed();
    st.close();
    tr.rollback();
    if (n != page || chars == 0)
        std::fprintf(stderr, "raw page read %d rows\n", n);
    return ns;
}

qint64 gridFirstPaint(TQorDisplayGrid &grid, QorQueryDataSet &ds)
{
    ds.Close();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    ds.SetCommandText(kSelect);
    ds.Open();
    g_open.push_back(t.nsecsElapsed());
    grid.repaint();
    const qint64 ns = t.nsecsElapsed();
    if (grid.ColumnText(1) != QLatin1String("1"))
        std::fprintf(stderr, "grid not on the first record\n");
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 20;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    if (!bench::startEngine(dir) || !bench::createProgramDatabase(path))
        return 1;

    bench::DataModule dm(path);
    fb::Attachment &db = dm.db();
    db.executeImmediate(QStringLiteral("create table BENCHROWS (ID integer not null primary key, NM varchar(60), "
                                       "VL numeric(18,4), DT date)"));
    QElapsedTimer seed;
    seed.start();
    db.executeImmediate(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                       "insert into BENCHROWS values (:i, 'Produto de teste ' || :i, :i / 4.0, "
                                       "dateadd(mod(:i, 3650) day to date '2000-01-01')); i = i + 1; end end")
                            .arg(rows));
    std::printf("seeded %d rows in %.1f s\n", rows, double(seed.elapsed()) / 1000.0);

    QorQueryDataSet ds;
    TQorDisplayGrid grid;
    grid.resize(800, 600);
    grid.SetDataSet(&ds);
    grid.show();
    const int page = grid.Model()->PageSize;

    // warm-up of both roads
    for (int i = 0; i < 3; ++i) {
        rawFirstPage(db, page);
        gridFirstPaint(grid, ds);
    }
    std::vector<qint64> raw, painted;
    for (int i = 0; i < rounds; ++i) {
        raw.push_back(rawFirstPage(db, page));
        painted.push_back(gridFirstPaint(grid, ds));
    }
    const double r = double(median(raw)) / 1e6;
    const double g = double(median(painted)) / 1e6;
    std::printf("rows in the result:             %d\n", rows);
    std::printf("rows read before the first paint: %d (page %d)\n", ds.FetchedCount(), page);
    std::printf("raw open + first page (median): %8.3f ms\n", r);
    std::printf("grid open to first paint:       %8.3f ms\n", g);
    std::printf("  of which open and first page:  %8.3f ms\n", double(median(g_open)) / 1e6);
    std::printf("ratio:                          %8.2f x (goal <= 2)\n", g / r);
    ds.Close();
    return 0;
}
