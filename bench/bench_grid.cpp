// Fills an editable grid with 100,000 rows of 10 columns, sorts one column and finds a
// row; prints each time and the process's resident memory.

#include "QorGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

// Gives -1 when the status file can't be opened or has no VmRSS line. If both readings fail this
// way, the difference printed at the end is 0.
static long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   51234 kB" loses its six-character label, is trimmed to "51234 kB"
    // and split at the space, which gives 51234.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, since that is when Qt picks its platform; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int rows = 100000, cols = 10;
    const long before = residentKb();

    TQorGrid grid;
    grid.resize(800, 600);
    for (int c = 0; c < cols; ++c) {
        TQorColumn *col = grid.Columns()->Add();
        col->Title()->SetCaption(QStringLiteral("Coluna %1").arg(c + 1));
        // Index 2 here is column 3 in the cell, sort and search calls below, which count from 1.
        if (c == 2)
            col->SetTypeColumn(tcNumber);
    }
    grid.show();
    QApplication::processEvents();

    // the texts come ready, as they come from a query
    QElapsedTimer t;
    t.start();
    // The fixed seed gives the same texts on each run, so the times of two runs can be compared.
    QRandomGenerator rnd(42);
    std::vector<QString> texts;
    texts.reserve(size_t(rows) * cols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c == 1)
                texts.push_back(QStringLiteral("CLIENTE %1").arg(rnd.bounded(1000000), 7, 10, QLatin1Char('0')));
            else if (c == 3)
                texts.push_back(QString::number(rnd.bounded(100000)) + QStringLiteral(",50"));
            else
                texts.push_back(QStringLiteral("R%1 C%2").arg(r).arg(c));
        }
    }
    const qint64 makeMs = t.elapsed();

    t.restart();
    grid.BeginUpdate();
    grid.SetRowCount(rows);
    const qint64 rowsMs = t.elapsed();
    // Walks the texts in the order they were made, row by row; both pairs of loops must keep the
    // same nesting.
    size_t k = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.SetCellText(c, r, texts[k++]);
    grid.EndUpdate();
    // Runs inside the timed span, so the event work the fill left pending counts as part of it.
    QApplication::processEvents();
    const qint64 fillMs = t.elapsed();
    // clear() alone keeps the vector's capacity, which would then be counted as the grid's memory
    // in the last reading.
    texts.clear();
    texts.shrink_to_fit();

    t.restart();
    grid.SortColumn(1, false);
    QApplication::processEvents();
    const qint64 sortTextMs = t.elapsed();

    t.restart();
    grid.SortColumn(3, true);
    QApplication::processEvents();
    const qint64 sortNumberMs = t.elapsed();

    t.restart();
    // The cell holds "R99999 C2", so only a search that ignores case finds it. The sorts have
    // moved the rows, so the row printed need not be 99999.
    const int found = grid.FindRow(2, QStringLiteral("r99999 c2"), false, true);
    const qint64 findMs = t.elapsed();

    t.restart();
    // Every text in column 2 starts with "R" and none contains "nada", so no row can end the
    // search early.
    const int missing = grid.FindRow(2, QStringLiteral("nada"), true, true);
    const qint64 findMissingMs = t.elapsed();

    const long after = residentKb();
    std::printf("grid %d rows x %d columns\n", rows, cols);
    std::printf("texts made (not grid): %lld ms\n", static_cast<long long>(makeMs));
    std::printf("fill:                  %lld ms (of which RowCount %lld ms)\n", static_cast<long long>(fillMs),
                static_cast<long long>(rowsMs));
    std::printf("sort text column:      %lld ms\n", static_cast<long long>(sortTextMs));
    std::printf("sort number column:    %lld ms\n", static_cast<long long>(sortNumberMs));
    std::printf("find row (prefix):     %lld ms (row %d)\n", static_cast<long long>(findMs), found);
    std::printf("find row (no match):   %lld ms (row %d)\n", static_cast<long long>(findMissingMs), missing);
    std::printf("memory: %ld KB resident before, %ld KB after (grid about %ld KB)\n", before, after, after - before);
    return 0;
}
