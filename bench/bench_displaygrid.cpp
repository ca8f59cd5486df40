// The display grid over a large result, against the raw database layer plus a plain Qt
// table view, on one fresh database; the roads alternate.
//
// 1. First paint: open the query data set and paint the grid, against opening the same
//    select raw, reading its first page of rows as text and painting them in a plain
//    QTableView of the same size.
// 2. Full read (what a search without a match or Ctrl+End waits for): the data set reads
//    every row and keeps it, against the raw cursor reading every value as text; the
//    memory the kept rows take against the bytes of the values read.
//
// Usage: bench_displaygrid [rows] [rounds] [full reads]   (defaults 1000000, 20 and 3)

#include "BenchSupport.h"
#include "Cp1252.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UQorSQL.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <cstdio>
#include <vector>

namespace {

const QString kSelect = QStringLiteral("select ID, NM, VL, DT from BENCHROWS order by ID");

using bench::median;

using bench::cpuNs;
using bench::heapBytes;

// The plainest model a QTableView paints: the page's texts.
class PageModel : public QAbstractTableModel
{
public:
    QList<QStringList> rows;
    int columns = 0;
    void set(QList<QStringList> r, int c)
    {
        beginResetModel();
        rows = std::move(r);
        columns = c;
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : columns; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows[i.row()][i.column()]) : QVariant();
    }
};

// Opens the select raw, reads one page as text and paints it in a plain table view.
qint64 rawFirstPaint(fb::Attachment &db, QTableView &view, PageModel &model, int page)
{
    model.set({}, 0);
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    // the connection's kept read transaction, as the data set reads
    fb::Statement st(db, db.readTransaction(), kSelect);
    st.execute();
    QList<QStringList> rows;
    const int n = st.columnCount();
    while (rows.size() < page && st.fetch()) {
        QStringList row;
        for (int i = 0; i < n; ++i)
            row << fTextoCampo(st, i);
        rows << row;
    }
    model.set(std::move(rows), n);
    view.repaint();
    const qint64 ns = t.nsecsElapsed();
    st.close();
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
    grid.repaint();
    const qint64 ns = t.nsecsElapsed();
    if (grid.ColumnText(1) != QLatin1String("1"))
        std::fprintf(stderr, "grid not on the first record\n");
    return ns;
}

// Reads every row raw, every value as text; answers the bytes of the texts read.
qint64 rawFullRead(fb::Attachment &db)
{
    fb::Statement st(db, db.readTransaction(), kSelect);
    st.execute();
    const int n = st.columnCount();
    qint64 bytes = 0;
    while (st.fetch()) {
        for (int i = 0; i < n; ++i) {
            QByteArrayView b;
            bytes += st.textBytes(i, b) ? b.size() : fTextoCampo(st, i).size();
        }
    }
    st.close();
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 1000000);
    const int rounds = bench::intArg(argc, argv, 2, 20);
    const int fullReads = bench::intArg(argc, argv, 3, 3);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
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
    PageModel pageModel;
    QTableView plain;
    plain.resize(800, 600);
    plain.setModel(&pageModel);
    plain.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    plain.show();
    const int page = grid.Model()->PageSize;

    // 1. first paint; warm-up of both roads first
    for (int i = 0; i < 3; ++i) {
        rawFirstPaint(db, plain, pageModel, page);
        gridFirstPaint(grid, ds);
    }
    std::vector<qint64> raw, painted;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) {
            raw.push_back(rawFirstPaint(db, plain, pageModel, page));
            painted.push_back(gridFirstPaint(grid, ds));
        } else {
            painted.push_back(gridFirstPaint(grid, ds));
            raw.push_back(rawFirstPaint(db, plain, pageModel, page));
        }
    }
    const double r = double(median(raw)) / 1e6;
    const double g = double(median(painted)) / 1e6;
    std::printf("rows in the result:               %d\n", rows);
    std::printf("rows read before the first paint: %d (page %d)\n", ds.FetchedCount(), page);
    std::printf("raw open + first page + plain QTableView paint (median): %8.3f ms\n", r);
    std::printf("display grid open to first paint (median):               %8.3f ms\n", g);
    std::printf("first paint ratio: %.2fx (goal <= 1.50)\n", g / r);

    // 2. full reads
    std::vector<qint64> rawRead, gridRead;
    qint64 valueBytes = 0, kept = 0;
    for (int i = 0; i < fullReads; ++i) {
        for (int k = 0; k < 2; ++k) {
            if ((i + k) % 2 == 0) {
                const qint64 c0 = cpuNs();
                valueBytes = rawFullRead(db);
                rawRead.push_back(cpuNs() - c0);
            } else {
                ds.Close();
                const qint64 before = heapBytes();
                const qint64 c0 = cpuNs();
                ds.SetCommandText(kSelect);
                ds.Open();
                const int n = ds.RecordCount();
                gridRead.push_back(cpuNs() - c0);
                kept = heapBytes() - before;
                if (n != rows)
                    std::fprintf(stderr, "full read gave %d rows\n", n);
            }
        }
    }
    ds.Close();
    const double rr = double(median(rawRead)) / 1e6, gr = double(median(gridRead)) / 1e6;
    std::printf("full read of %d rows (median CPU time of %d, engine threads included):\n", rows, fullReads);
    std::printf("raw cursor, every value as text:  %8.1f ms\n", rr);
    std::printf("query data set, every row kept:   %8.1f ms\n", gr);
    std::printf("full read ratio: %.2fx (goal <= 1.50)\n", gr / rr);
    std::printf("bytes of the values read (as text): %.1f MB; heap the kept rows took: %.1f MB; ratio %.2fx (goal <= 2)\n",
                valueBytes / 1e6, kept / 1e6, double(kept) / double(valueBytes));
    return 0;
}
