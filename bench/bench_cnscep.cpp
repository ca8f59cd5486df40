// Time to open the postal-code look-up without a city over a national table of postal
// codes (until its first page is painted and the user's layout restored) against the
// fastest raw road: the same select opened on the connection's kept read transaction, its
// first page of 100 rows read through the database layer and painted in a plain table view
// already on screen. Both roads must really paint. The two alternate, on one fresh database.
//
// Usage: bench_cnscep [rows] [rounds]   (defaults 1000000 and 10)

#include "BenchSupport.h"
#include "QorLookup.h"
#include "UCnsCadCep.h"
#include "UQorConsulta.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>
#include <QWindow>
#include <cstdio>

namespace {

// The select the look-up runs without a city.
const QString kSelect = QStringLiteral("select cdCep,NmLogra from CadCep where  1=1 order by nmLogra, cdcep");

using bench::median;

// Counts the paints a widget receives, so that a road whose window was never painted
// cannot pass for a fast one.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The plainest model a table view can show: the rows read, as text.
class RawModel : public QAbstractTableModel
{
public:
    std::vector<QStringList> rows;
    int columns = 0;
    void reset(std::vector<QStringList> r, int c)
    {
        beginResetModel();
        rows = std::move(r);
        columns = c;
        endResetModel();
    }
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : columns; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows[size_t(i.row())].value(i.column())) : QVariant();
    }
};

// Lets the platform expose a window just shown (its exposure paints it); a window
// exposed already is painted here, once.
void exposeAndPaint(QWidget *w, const PaintCounter &paints)
{
    const int before = paints.paints;
    QWindow *win = w->windowHandle();
    while (!win || !win->isExposed()) {
        QCoreApplication::processEvents();
        win = w->windowHandle();
    }
    if (paints.paints == before)
        w->repaint();
}

// The fastest raw road: the select opened on the connection's kept read transaction, its
// first page read and painted in a plain table view that is already on screen.
qint64 rawFirstPage(fb::Attachment &db, int page, QTableView &view, RawModel &model, PaintCounter &paints)
{
    const int before = paints.paints;
    QElapsedTimer t;
    t.start();
    fb::Statement st(db, db.readTransaction(), kSelect);
    st.execute();
    std::vector<QStringList> rows;
    rows.reserve(size_t(page));
    while (int(rows.size()) < page && st.fetch()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.text(i);
        rows.push_back(std::move(r));
    }
    model.reset(std::move(rows), st.columnCount());
    view.repaint();
    const qint64 ns = t.nsecsElapsed();
    st.close();
    if (model.rowCount() != page || paints.paints == before)
        std::fprintf(stderr, "raw page read %d rows, painted %d times\n", model.rowCount(), paints.paints - before);
    return ns;
}

qint64 lookupFirstPaint(int &rowsShown)
{
    PaintCounter paints;
    QElapsedTimer t;
    t.start();
    auto *f = new TfCnsCadCep;
    f->SG->viewport()->installEventFilter(&paints);
    f->show(); // its activation fills the first page and restores the layout
    exposeAndPaint(f, paints);
    const qint64 ns = t.nsecsElapsed();
    rowsShown = f->SG->RowCount();
    if (paints.paints == 0)
        std::fprintf(stderr, "the look-up's list was not painted\n");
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
    // 5,000 cities, streets spread over the alphabet, as a national table has them; written
    // in key order (city, code) in one transaction, the other indexes built afterwards
    bench::fillWithoutIndexes(db, QStringLiteral("CADCEP"), [&] {
        db.executeImmediate(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                           "insert into CADCEP (cdCid, cdCep, nmLogra) values (lpad(:i * 5000 / %1, 4, '0'), "
                                           "lpad(:i, 8, '0'), 'RUA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || "
                                           "mod(:i * 7919, 100003)); i = i + 1; end end")
                                .arg(rows));
    });
    std::printf("seeded %d postal codes in %.1f s\n", rows, double(seed.elapsed()) / 1000.0);

    QTableView view;
    RawModel model;
    PaintCounter rawPaints;
    view.setModel(&model);
    view.resize(520, 440);
    view.viewport()->installEventFilter(&rawPaints);
    view.show();
    exposeAndPaint(&view, rawPaints);

    int shown = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return rawFirstPage(db, 100, view, model, rawPaints); },
        [&] { return lookupFirstPaint(shown); });
    const double r = double(median(t.first)) / 1e6;
    const double g = double(median(t.second)) / 1e6;
    std::printf("postal codes in the table:        %d\n", rows);
    std::printf("rows in the list when painted:     %d\n", shown);
    std::printf("raw open + first page painted:    %8.3f ms\n", r);
    std::printf("look-up open to first paint:      %8.3f ms\n", g);
    std::printf("ratio:                            %8.2f x (goal <= 2)\n", g / r);

    // the same with a second look-up held open on its first page (its result not read to
    // the end) the whole time
    auto *aberta = new TfCnsCadCep;
    aberta->show();
    QCoreApplication::processEvents();
    const bench::Alternated h = bench::alternate(
        2, rounds, [&] { return rawFirstPage(db, 100, view, model, rawPaints); },
        [&] { return lookupFirstPaint(shown); });
    const double rh = double(median(h.first)) / 1e6;
    const double gh = double(median(h.second)) / 1e6;
    std::printf("with a second look-up held open (%d rows in its list):\n", aberta->SG->RowCount());
    std::printf("raw open + first page painted:    %8.3f ms\n", rh);
    std::printf("look-up open to first paint:      %8.3f ms\n", gh);
    std::printf("ratio:                            %8.2f x; against the look-up alone %.2f x\n", gh / rh, gh / g);
    aberta->reject();
    delete aberta;
    return 0;
}
