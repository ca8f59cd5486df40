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
    // a read that ended before the key measured nothing
    const bool lidoAntes = pressed < 0 || !f->SG->HasPendingRows();
    f->reject();
    delete f;
    return lidoAntes ? -1.0 : double(stopped - pressed);
}

// One open step: the plain dialog and the look-up in turn (the first swapping every round),
// each timed on the wall clock and in CPU time of the process (engine threads included),
// which the other work on a shared machine disturbs less. Prints the medians, the middle
// half of the wall times, and the ratios; answers the look-up's median wall time.
double openStep(fb::Attachment &db, int rounds, const char *title)
{
    std::vector<qint64> wall[2], cpu[2];
    int shown = 0;
    auto road = [&](int which) {
        const qint64 c0 = bench::cpuNs();
        const qint64 ns = which == 0 ? plainDialogFirstPaint(db, 100) : lookupFirstPaint(shown);
        return std::pair<qint64, qint64>(ns, bench::cpuNs() - c0);
    };
    const int warmup = 2;
    for (int r = 0; r < warmup + rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            const int which = (r + k) % 2;
            const auto [ns, c] = road(which);
            if (r >= warmup) {
                wall[which].push_back(ns);
                cpu[which].push_back(c);
            }
        }
    }
    auto quartil = [](std::vector<qint64> v, int q) {
        std::sort(v.begin(), v.end());
        return double(v[v.size() * size_t(q) / 4]) / 1e6;
    };
    const double rw = double(median(wall[0])) / 1e6, gw = double(median(wall[1])) / 1e6;
    const double rc = double(median(cpu[0])) / 1e6, gc = double(median(cpu[1])) / 1e6;
    std::printf("%s (%d rows in the list; median of %d, middle half of the wall times in brackets):\n", title, shown,
                rounds);
    std::printf("  plain Qt dialog, first page, shown, painted: %7.3f ms wall [%.3f-%.3f]  %7.3f ms CPU\n", rw,
                quartil(wall[0], 1), quartil(wall[0], 3), rc);
    std::printf("  look-up open to first paint:                 %7.3f ms wall [%.3f-%.3f]  %7.3f ms CPU\n", gw,
                quartil(wall[1], 1), quartil(wall[1], 3), gc);
    std::printf("  ratio: %.2fx wall, %.2fx CPU (goal <= 1.5)\n", gw / rw, gc / rc);
    return gw;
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
    const double sozinha = openStep(db, rounds, "open");

    // 2. the same with a second look-up held open on its first page (its result not read
    // to the end) the whole time
    auto *aberta = new TfCnsCadCep;
    aberta->show();
    QCoreApplication::processEvents();
    const double comOutra = openStep(db, rounds, "with a second look-up held open");
    std::printf("  look-up with another held open against the look-up alone: %.2fx (%d rows in the one held)\n",
                comOutra / sozinha, aberta->SG->RowCount());
    aberta->reject();
    delete aberta;
    openStep(db, rounds, "alone again");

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
    double worst = -1;
    for (int i = 0; i < 3; ++i) {
        int lidas = 0;
        const double ms = escLatency(TQorReadProgress::kEspera + 300 + 100 * i, lidas);
        if (ms < 0) {
            std::printf("Esc %d ms after Ctrl+End: not measured, the read had ended (%d rows in the list)\n",
                        TQorReadProgress::kEspera + 300 + 100 * i, lidas);
            continue;
        }
        std::printf("Esc %d ms after Ctrl+End: read stopped %.1f ms after the key, %d rows in the list\n",
                    TQorReadProgress::kEspera + 300 + 100 * i, ms, lidas);
        worst = std::max(worst, ms);
    }
    if (worst < 0)
        std::printf("Esc to the read stopped: not measured, every read ended before the key (too few rows)\n");
    else
        std::printf("Esc to the read stopped, worst of those measured: %.1f ms (goal <= 100)\n", worst);
    return 0;
}
