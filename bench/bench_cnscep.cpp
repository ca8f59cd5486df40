// The postal-code look-up over a national table of postal codes, each step against its raw
// road; the roads alternate, the first swapping every round, on one fresh database. The
// look-up shows its city filter (the switch that shows it is turned on).
//
// 1. Open: the look-up opened without a city to its first page painted with the user's
//    layout restored, against a plain Qt dialog built for the same job in the same run:
//    the city filter's edits and refresh button, a QTableView over the same first page
//    read on the connection's kept read transaction, the OK, Cancel and search buttons;
//    created, shown and painted. Both roads must really paint.
// 2. The same with a second look-up held open on its first page the whole time.
// 3. Ctrl+End in the list: every row read into it, against the raw cursor reading every
//    value of the same select as text (CPU time of the process, engine threads included;
//    wall time beside it); the heap the list's rows took against the bytes of the values.
// 4. Esc while Ctrl+End reads: how long after the key the read stops.
// Between 2 and 3, a city's postal codes: the city given and the list refreshed, against
// the same select raw, each to its first page painted.
//
// Usage: bench_cnscep [rows] [rounds] [full reads]   (defaults 1000000, 10 and 3)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorLookup.h"
#include "QorReadProgress.h"
#include "UCnsCadCep.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The select the look-up runs without a city.
const QString kSelect = QStringLiteral("select cdCep,NmLogra from CadCep where  1=1 order by nmLogra, cdcep");

using bench::median;

// The plain Qt dialog for the same job: a city filter, the list of the first page read on
// the kept read transaction, and the three buttons; created, shown and painted.
qint64 plainDialogFirstPaint(fb::Attachment &db, int page)
{
    bench::PaintCounter paints;
    QElapsedTimer t;
    t.start();
    auto *d = new QDialog;
    d->setWindowTitle(QStringLiteral("Consulta de CEP"));
    auto *layout = new QVBoxLayout(d);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), d);
    auto *linha = new QHBoxLayout(filtros);
    linha->addWidget(new QLabel(QStringLiteral("Cidade:"), filtros));
    auto *cidade = new QLineEdit(filtros);
    cidade->setMaxLength(4);
    cidade->setMaximumWidth(70);
    linha->addWidget(cidade);
    for (int i = 0; i < 2; ++i) {
        auto *e = new QLineEdit(filtros);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(e);
    }
    layout->addWidget(filtros);
    auto *view = new QTableView(d);
    auto *model = new bench::RawModel;
    model->setParent(view);
    view->setModel(model);
    view->viewport()->installEventFilter(&paints);
    {
        fb::Statement st(db, db.readTransaction(), kSelect);
        st.execute();
        model->reset(bench::firstRows(st, page), st.columnCount());
    }
    layout->addWidget(view);
    auto *botoes = new QHBoxLayout;
    for (const char *b : {"Pesquisar...", "Atualizar lista"})
        botoes->addWidget(new QPushButton(QString::fromUtf8(b), d));
    botoes->addStretch();
    for (const char *b : {"OK", "Cancelar"})
        botoes->addWidget(new QPushButton(QString::fromUtf8(b), d));
    layout->addLayout(botoes);
    d->resize(520, 440);
    d->show();
    bench::exposeAndPaint(d, paints);
    const qint64 ns = t.nsecsElapsed();
    if (paints.paints == 0 || model->rowCount() != page)
        std::fprintf(stderr, "plain dialog: %d rows, %d paints\n", model->rowCount(), paints.paints);
    delete d;
    return ns;
}

qint64 lookupFirstPaint(int &rowsShown)
{
    bench::PaintCounter paints;
    QElapsedTimer t;
    t.start();
    auto *f = new TfCnsCadCep;
    f->SG->viewport()->installEventFilter(&paints);
    f->show(); // its activation fills the first page and restores the layout
    bench::exposeAndPaint(f, paints);
    const qint64 ns = t.nsecsElapsed();
    rowsShown = f->SG->RowCount();
    if (paints.paints == 0)
        std::fprintf(stderr, "the look-up's list was not painted\n");
    f->reject(); // saves the layout, as a user closing it would
    delete f;
    return ns;
}

// A city given and the list refreshed, to the list painted; the rows shown go to `rows`.
qint64 lookupCitySearch(TfCnsCadCep *f, const QString &city, int &rows)
{
    QElapsedTimer t;
    t.start();
    f->CdCid->setText(city);
    f->bRefazLista->click();
    f->SG->repaint();
    const qint64 ns = t.nsecsElapsed();
    rows = f->SG->RowCount();
    return ns;
}

// A look-up on screen, its list holding the keyboard.
TfCnsCadCep *openLookup()
{
    bench::PaintCounter paints;
    auto *f = new TfCnsCadCep;
    f->SG->viewport()->installEventFilter(&paints);
    f->show();
    bench::exposeAndPaint(f, paints);
    f->activateWindow();
    f->SG->setFocus();
    QCoreApplication::processEvents();
    return f;
}

// A key pressed where the keyboard is; answers when its handling is over.
void pressKey(QWidget *fallback, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(w, &release);
}

struct FullRead
{
    qint64 cpu = 0, wall = 0, heap = 0;
    int rows = 0;
};

// Ctrl+End in the list of a look-up just opened.
FullRead lookupCtrlEnd()
{
    TfCnsCadCep *f = openLookup();
    FullRead r;
    const qint64 heap0 = bench::heapBytes();
    const qint64 cpu0 = bench::cpuNs();
    QElapsedTimer t;
    t.start();
    pressKey(f->SG, Qt::Key_End, Qt::ControlModifier);
    r.wall = t.nsecsElapsed();
    r.cpu = bench::cpuNs() - cpu0;
    r.heap = bench::heapBytes() - heap0;
    r.rows = f->SG->RowCount();
    if (f->SG->CurrentRow() != r.rows || f->SG->HasPendingRows())
        std::fprintf(stderr, "Ctrl+End stopped on row %d of %d\n", f->SG->CurrentRow(), r.rows);
    f->reject();
    delete f;
    return r;
}

// The raw cursor reading every value of the select as text, timed from where the list
// stands when Ctrl+End is pressed (the select open, its first page read); the bytes of all
// the texts go to `bytes`.
FullRead rawFullRead(fb::Attachment &db, qint64 &bytes)
{
    FullRead r;
    fb::Statement st(db, db.readTransaction(), kSelect);
    st.execute();
    const int n = st.columnCount();
    bytes = 0;
    while (r.rows < 100 && st.fetch()) {
        for (int i = 0; i < n; ++i) {
            QByteArrayView b;
            bytes += st.textBytes(i, b) ? b.size() : st.text(i).size();
        }
        ++r.rows;
    }
    const qint64 cpu0 = bench::cpuNs();
    QElapsedTimer t;
    t.start();
    while (st.fetch()) {
        for (int i = 0; i < n; ++i) {
            QByteArrayView b;
            bytes += st.textBytes(i, b) ? b.size() : st.text(i).size();
        }
        ++r.rows;
    }
    st.close();
    r.wall = t.nsecsElapsed();
    r.cpu = bench::cpuNs() - cpu0;
    return r;
}

// Esc pressed `afterMs` after Ctrl+End: from the key to the read stopped, in ms; the rows
// the list then holds go to `rows`.
double escLatency(int afterMs, int &rows)
{
    TfCnsCadCep *f = openLookup();
    QElapsedTimer t;
    qint64 pressed = -1;
    // a key arrives through the event queue: it is handled when the read next looks at it
    QTimer::singleShot(afterMs, f, [&] {
        pressed = afterMs;
        if (QWidget *p = QApplication::activeModalWidget())
            pressKey(p, Qt::Key_Escape);
        else
            std::fprintf(stderr, "no progress window at Esc\n");
    });
    t.start();
    pressKey(f->SG, Qt::Key_End, Qt::ControlModifier);
    const qint64 stopped = t.elapsed();
    rows = f->SG->RowCount();
    if (!f->SG->HasPendingRows())
        std::fprintf(stderr, "the read ended before Esc\n");
    f->reject();
    delete f;
    return pressed < 0 ? -1.0 : double(stopped - pressed);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 1000000);
    const int rounds = bench::intArg(argc, argv, 2, 10);
    const int fullReads = bench::intArg(argc, argv, 3, 3);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    pDefineUsuario(QStringLiteral("adm"));
    db.executeImmediate(QStringLiteral("update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSABOTAOATLZCNSCADCEP'"));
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

    // 1. open
    int shown = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return plainDialogFirstPaint(db, 100); }, [&] { return lookupFirstPaint(shown); });
    const double r = double(median(t.first)) / 1e6;
    const double g = double(median(t.second)) / 1e6;
    std::printf("postal codes in the table:                   %d\n", rows);
    std::printf("rows in the list when painted:                %d\n", shown);
    std::printf("plain Qt dialog, first page, shown, painted: %8.3f ms\n", r);
    std::printf("look-up open to first paint:                 %8.3f ms\n", g);
    std::printf("ratio:                                       %8.2f x (goal <= 1.5)\n", g / r);

    // 2. the same with a second look-up held open on its first page (its result not read
    // to the end) the whole time
    auto *aberta = new TfCnsCadCep;
    aberta->show();
    QCoreApplication::processEvents();
    const bench::Alternated h = bench::alternate(
        2, rounds, [&] { return plainDialogFirstPaint(db, 100); }, [&] { return lookupFirstPaint(shown); });
    const double rh = double(median(h.first)) / 1e6;
    const double gh = double(median(h.second)) / 1e6;
    std::printf("with a second look-up held open (%d rows in its list):\n", aberta->SG->RowCount());
    std::printf("plain Qt dialog, first page, shown, painted: %8.3f ms\n", rh);
    std::printf("look-up open to first paint:                 %8.3f ms\n", gh);
    std::printf("ratio:                                       %8.2f x; against the look-up alone %.2f x\n", gh / rh,
                gh / g);
    aberta->reject();
    delete aberta;
    const bench::Alternated t2 = bench::alternate(
        2, rounds, [&] { return plainDialogFirstPaint(db, 100); }, [&] { return lookupFirstPaint(shown); });
    std::printf("alone again: plain Qt dialog %.3f ms; look-up %.3f ms; ratio %.2f x\n",
                double(median(t2.first)) / 1e6, double(median(t2.second)) / 1e6,
                double(median(t2.second)) / double(median(t2.first)));

    // a city's postal codes: the look-up's refresh against the same select raw, each to its
    // first page painted
    {
        const QString cidade = QStringLiteral("0123");
        const QString filtrada = QStringLiteral("select cdCep,NmLogra from CadCep where  cdCid = '%1' and  1=1 "
                                                "order by nmLogra, cdcep")
                                     .arg(cidade);
        bench::RawView raw(520, 440);
        TfCnsCadCep *f = openLookup();
        int naLista = 0, cruas = 0;
        const bench::Alternated c = bench::alternate(
            2, rounds, [&] { return bench::rawFirstPagePainted(db, filtrada, 100, raw, &cruas); },
            [&] { return lookupCitySearch(f, cidade, naLista); });
        f->reject();
        delete f;
        std::printf("city %s typed and the list refreshed to painted (%d rows; raw %d): %.3f ms; raw %.3f ms; %.2f x\n",
                    qPrintable(cidade), naLista, cruas, double(median(c.second)) / 1e6, double(median(c.first)) / 1e6,
                    double(median(c.second)) / double(median(c.first)));
    }

    // 3. Ctrl+End
    qint64 bytes = 0;
    std::vector<qint64> rawCpu, rawWall, listCpu, listWall, listHeap;
    int listRows = 0, rawRows = 0;
    const bench::Alternated full = bench::alternate(
        1, fullReads,
        [&] {
            const FullRead x = rawFullRead(db, bytes);
            rawWall.push_back(x.wall);
            rawRows = x.rows;
            return x.cpu;
        },
        [&] {
            const FullRead x = lookupCtrlEnd();
            listWall.push_back(x.wall);
            listHeap.push_back(x.heap);
            listRows = x.rows;
            return x.cpu;
        });
    rawCpu = full.first;
    listCpu = full.second;
    const double rc = double(median(rawCpu)) / 1e6, lc = double(median(listCpu)) / 1e6;
    const double rw = double(median(rawWall)) / 1e6, lw = double(median(listWall)) / 1e6;
    const double heap = double(median(listHeap));
    std::printf("Ctrl+End over %d rows (%d read raw), median of %d (CPU time, engine threads included; wall):\n",
                listRows, rawRows, fullReads);
    std::printf("raw cursor, every value as text:  %8.1f ms CPU  %8.1f ms wall\n", rc, rw);
    std::printf("look-up list, Ctrl+End:           %8.1f ms CPU  %8.1f ms wall\n", lc, lw);
    std::printf("ratio: %.2fx CPU, %.2fx wall (goal <= 1.3)\n", lc / rc, lw / rw);
    std::printf("bytes of the values read (as text): %.1f MB; heap the list's rows took: %.1f MB; ratio %.2fx "
                "(goal <= 2)\n",
                double(bytes) / 1e6, heap / 1e6, heap / double(bytes));
    // where it goes: the packed rows keep per row where it lies (block and start, 4 bytes)
    // and per value its length ahead of its bytes (1 byte below 128 bytes, as every value
    // here); Qt's header keeps an 8-byte record per row
    const double lugares = double(listRows) * 4, comprimentos = double(listRows) * 2, cabecalho = double(listRows) * 8;
    std::printf("  of which: text %.1f MB, row places %.1f MB, value lengths %.1f MB, the list's row header %.1f MB, "
                "the rest %.1f MB\n",
                double(bytes) / 1e6, lugares / 1e6, comprimentos / 1e6, cabecalho / 1e6,
                (heap - double(bytes) - lugares - comprimentos - cabecalho) / 1e6);

    // 4. Esc
    double worst = 0;
    for (int i = 0; i < 3; ++i) {
        int lidas = 0;
        const double ms = escLatency(TQorReadProgress::kEspera + 300 + 100 * i, lidas);
        std::printf("Esc %d ms after Ctrl+End: read stopped %.1f ms after the key, %d rows in the list\n",
                    TQorReadProgress::kEspera + 300 + 100 * i, ms, lidas);
        worst = std::max(worst, ms);
    }
    std::printf("Esc to the read stopped, worst of 3: %.1f ms (goal <= 100)\n", worst);
    return 0;
}
