#pragma once
// Set-up shared by the benchmark programs: the embedded engine in a temporary folder,
// the program's database made from schema/, the data module pointed at it, and the
// measuring steps several benchmarks take alike.
// Each helper prints why it failed, so a benchmark only has to stop.

#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "UQorDm.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <initializer_list>
#include <optional>
#include <vector>

namespace bench {

// The whole number given as argument `index`, `fallback` when there is none.
inline int intArg(int argc, char **argv, int index, int fallback)
{
    return argc > index ? QByteArray(argv[index]).toInt() : fallback;
}

// Whether `flag` was given anywhere among the arguments; it is taken out of them, so that
// the others keep their places.
inline bool takeFlag(int &argc, char **argv, const char *flag)
{
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], flag) == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

// The values of a loopback server's server.env (tools/firebird-server.sh start DIR):
// FB_PORT and the rest, by name; empty when there is none.
inline QHash<QString, QString> serverEnv(const QString &dir)
{
    QHash<QString, QString> v;
    QFile f(dir + QStringLiteral("/server.env"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n')) {
            const qsizetype eq = l.indexOf('=');
            if (eq > 0)
                v.insert(QString::fromLatin1(l.left(eq)), QString::fromLatin1(l.mid(eq + 1)).trimmed());
        }
    return v;
}

// The loopback server's port from its server.env; 0, told on stderr, when there is none.
inline int serverPort(const QHash<QString, QString> &env, const char *dir)
{
    const int port = env.value(QStringLiteral("FB_PORT")).toInt();
    if (!port)
        std::fprintf(stderr, "no server.env in %s (tools/firebird-server.sh start %s)\n", dir, dir);
    return port;
}

// Windows go to the offscreen platform unless the caller chose one (to watch a run).
inline void offscreenUnlessChosen()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Starts the embedded engine with its root and lock folders inside `dir`.
inline bool startEngine(const QTemporaryDir &dir)
{
    QString err;
    if (fb::setupEmbeddedEnvironment(dir.filePath(QStringLiteral("root")), dir.filePath(QStringLiteral("lock")), &err))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
}

// Creates the program's database (schema and seed rows) named `name` (plus this process's id) in
// the data folder of the loopback server `dir`, whose server.env is `env`, replacing one there:
// its connection string, or empty, told on stderr, when it could not be made.
inline QString createServerDatabase(const QHash<QString, QString> &env, const QString &dir, const QString &name)
{
    DatabaseCreateOptions o;
    o.path = QStringLiteral("127.0.0.1/%1:%2/data/%3_%4.fdb")
                 .arg(env.value(QStringLiteral("FB_PORT")), dir, name)
                 .arg(QCoreApplication::applicationPid());
    o.adminPassword = QStringLiteral("bench");
    o.dbUser = env.value(QStringLiteral("FB_USER"));
    o.dbPassword = env.value(QStringLiteral("FB_PASSWORD"));
    o.replace = true;
    const QString err = createDatabase(o);
    if (err.isEmpty())
        return o.path;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return QString();
}

// Creates the program's database (schema and seed rows) at `path`.
inline bool createProgramDatabase(const QString &path, const QString &adminPassword = QStringLiteral("bench"))
{
    DatabaseCreateOptions o;
    o.path = path;
    o.adminPassword = adminPassword;
    const QString err = createDatabase(o);
    if (err.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
}

// The program's data module attached to `path` for the life of the object, as the
// start-up leaves it.
class DataModule
{
public:
    explicit DataModule(const QString &path)
    {
        m_dm.SQLConnection.attach(path, QStringLiteral("SYSDBA"), QStringLiteral("bench"));
        fQorDM = &m_dm;
        bConectado = true;
    }
    ~DataModule()
    {
        fQorDM = nullptr;
        bConectado = false;
    }
    DataModule(const DataModule &) = delete;
    DataModule &operator=(const DataModule &) = delete;

    fb::Attachment &db() { return m_dm.SQLConnection; }

private:
    TfQorDM m_dm;
};

// A fresh program database ("bench.fdb" in a temporary folder, the engine started there)
// with the data module attached to it, as most benchmarks begin. ok() is false, the
// reason printed, when a step failed.
class ProgramDatabase
{
public:
    ProgramDatabase()
        : m_path(m_dir.filePath(QStringLiteral("bench.fdb")))
    {
        if (startEngine(m_dir) && createProgramDatabase(m_path))
            m_dm.emplace(m_path);
    }
    ProgramDatabase(const ProgramDatabase &) = delete;
    ProgramDatabase &operator=(const ProgramDatabase &) = delete;

    bool ok() const { return m_dm.has_value(); }
    fb::Attachment &db() { return m_dm->db(); }
    // The temporary folder, for the benchmark's own files.
    const QTemporaryDir &dir() const { return m_dir; }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::optional<DataModule> m_dm;
};

// Runs each statement in a transaction of its own.
inline void execAll(fb::Attachment &db, std::initializer_list<const char *> sqls)
{
    for (const char *s : sqls)
        db.executeImmediate(QString::fromUtf8(s));
}

// The folders of the system configuration: integration (the weight file) and, when
// given, the report templates'.
inline void setFolders(fb::Attachment &db, const QString &integracao, const QString &relatorios = QString())
{
    fb::Transaction tr(db);
    fb::Statement cfg(db, tr,
                      relatorios.isEmpty() ? QStringLiteral("update SYSCONFIG set dePathInteg = ?")
                                           : QStringLiteral("update SYSCONFIG set dePathInteg = ?, DEPATHREL = ?"));
    if (relatorios.isEmpty())
        cfg.bind({integracao});
    else
        cfg.bind({integracao, relatorios});
    cfg.execute();
    tr.commit();
}

// Heap bytes in use by the process (what the allocator handed out and was not given
// back), steadier than the resident size, which keeps freed pages.
inline qint64 heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// CPU time of the process (engine threads included): steadier than the wall clock on a
// shared machine.
inline qint64 cpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

inline qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both roads once, in the order of the round: `first` goes first in even rounds, `second`
// in odd ones, so neither always finds the caches the other warmed.
template <class First, class Second>
void inTurn(int round, First &&first, Second &&second)
{
    if (round % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

// Two roads measured in turn, each returning its nanoseconds: `warmup` rounds first that
// only warm the caches, then `rounds` recorded ones. The road that goes first swaps every
// round (inTurn).
struct Alternated {
    std::vector<qint64> first, second;
};
template <class First, class Second>
Alternated alternate(int warmup, int rounds, First first, Second second)
{
    Alternated a;
    for (int r = 0; r < warmup + rounds; ++r) {
        qint64 f = 0, s = 0;
        inTurn(r, [&] { f = first(); }, [&] { s = second(); });
        if (r >= warmup) {
            a.first.push_back(f);
            a.second.push_back(s);
        }
    }
    return a;
}

// The wall-clock nanoseconds one call of `f` takes.
template <class F>
qint64 timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed();
}

// alternate() of two plain calls, each timed on the wall clock.
template <class First, class Second>
Alternated alternateTimed(int warmup, int rounds, First first, Second second)
{
    return alternate(warmup, rounds, [&] { return timed(first); }, [&] { return timed(second); });
}

// The raw road of a read: the select opened on the connection's kept read transaction (as
// the program's reads run) and read to its end as text. Returns the rows read; the
// select's column count goes to `columns`.
inline int readToEnd(fb::Attachment &db, const QString &sql, int *columns = nullptr)
{
    int rows = 0;
    fb::Statement st(db, db.readTransaction(), sql);
    st.execute();
    while (st.fetch()) {
        ++rows;
        for (int i = 0; i < st.columnCount(); ++i)
            (void)st.text(i);
    }
    if (columns)
        *columns = st.columnCount();
    st.close();
    return rows;
}

// The raw time to open a select on the connection's kept read transaction (as the
// program's reads run) and read (as text) its first `page` rows through the database
// layer. The rows read go to `lidas`; without it a short page is reported.
inline qint64 rawFirstPage(fb::Attachment &db, const QString &sql, int page, int *lidas = nullptr)
{
    QElapsedTimer t;
    t.start();
    fb::Statement st(db, db.readTransaction(), sql);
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
    if (lidas)
        *lidas = n;
    else if (n != page || chars == 0)
        std::fprintf(stderr, "raw page read %d rows\n", n);
    return ns;
}

// `weighings` truck weighings numbered from 1, receiving and shipping alternating, entry
// and exit 30 minutes apart going back from an hour ago, the plates cycling through
// 10,000; all of product '000001' and of the client `cliente` (none when empty).
inline void fillTruckWeighings(fb::Attachment &db, int weighings, const QString &cliente = QString())
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr,
                     QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, cdCliFor, dtPesagem, dtFecha, "
                                    "qtPesagem, qtSaida, tpPesagem, tpTela, nmMotorista) values (?, ?, '000001', %1, "
                                    "dateadd(? minute to current_timestamp), dateadd(? minute to current_timestamp), ?, ?, "
                                    "'A', ?, 'MOTORISTA')")
                         .arg(cliente.isEmpty() ? QStringLiteral("null") : u'\'' + cliente + u'\''));
    for (int i = 1; i <= weighings; ++i) {
        const qint64 minutos = qint64(weighings - i) * 5 + 60;
        st.bind({qint64(i), QStringLiteral("ABC%1").arg(i % 10000, 4, 10, QLatin1Char('0')), -minutos, 30 - minutos,
                 qint64(18000 + i % 1000), qint64(6000 + i % 500), QString(i % 2 ? QStringLiteral("R") : QStringLiteral("E"))});
        st.execute();
    }
    tr.commit();
}

// Fills a table fast: its indexes that belong to no constraint are switched off while
// `fill` writes (in key order, in one transaction) and each is built once afterwards.
// Written with its indexes on, rows in scattered order rewrite index pages without end.
template <class Fill>
void fillWithoutIndexes(fb::Attachment &db, const QString &table, Fill fill)
{
    QStringList indices;
    {
        fb::Transaction tr(db);
        fb::Statement st(db, tr,
                         QStringLiteral("select trim(i.rdb$index_name) from rdb$indices i where i.rdb$relation_name = ? "
                                        "and coalesce(i.rdb$index_inactive, 0) = 0 and not exists (select 1 from "
                                        "rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"));
        st.bind({table.toUpper()});
        st.execute();
        while (st.fetch())
            indices << st.text(0);
        st.close();
        tr.commit();
    }
    for (const QString &i : indices)
        db.executeImmediate(QStringLiteral("alter index %1 inactive").arg(i));
    fill();
    for (const QString &i : indices)
        db.executeImmediate(QStringLiteral("alter index %1 active").arg(i));
}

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
inline void exposeAndPaint(QWidget *w, const PaintCounter &paints)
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

// A plain table view on screen, for the raw roads to paint their rows in.
struct RawView
{
    QTableView view;
    RawModel model;
    PaintCounter paints;
    explicit RawView(int width = 900, int height = 500)
    {
        view.setModel(&model);
        view.resize(width, height);
        view.viewport()->installEventFilter(&paints);
        view.show();
        exposeAndPaint(&view, paints);
    }
};

// The first `page` rows of an executed select, as text.
inline std::vector<QStringList> firstRows(fb::Statement &st, int page)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(page));
    while (int(rows.size()) < page && st.fetch()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.text(i);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The raw road of a list: the select opened on the connection's kept read transaction,
// its first `page` rows read as text and painted in a plain table view already on
// screen. The rows shown go to `lidas`.
inline qint64 rawFirstPagePainted(fb::Attachment &db, const QString &sql, int page, RawView &raw,
                                  int *lidas = nullptr)
{
    const int before = raw.paints.paints;
    QElapsedTimer t;
    t.start();
    fb::Statement st(db, db.readTransaction(), sql);
    st.execute();
    raw.model.reset(firstRows(st, page), st.columnCount());
    raw.view.repaint();
    const qint64 ns = t.nsecsElapsed();
    st.close();
    if (raw.paints.paints == before)
        std::fprintf(stderr, "the raw view was not painted\n");
    if (lidas)
        *lidas = raw.model.rowCount();
    return ns;
}

// F4 on `field`, as the operator presses it: `act` runs on the look-up it opens (modal, of
// type `Lookup`) once it is the active window; the look-up is cancelled afterwards, outside
// any time taken.
template <class Lookup>
void withLookup(QWidget *field, const std::function<void(Lookup *)> &act)
{
    QTimer::singleShot(0, [&] {
        auto *d = dynamic_cast<Lookup *>(QApplication::activeModalWidget());
        if (!d) {
            std::fprintf(stderr, "F4 opened no look-up\n");
            return;
        }
        act(d);
        d->bCancela->click();
    });
    field->setFocus();
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(field, &f4);
}

// A search in a look-up held open: `clear` empties its filters and the list is closed
// (untimed), then from `type` (the filters typed) and the click on `refresh` until `list`
// is painted again. The rows the list then holds go to `rowsShown`.
inline qint64 searchPainted(QAbstractButton *refresh, QAbstractItemView *list, const std::function<void()> &clear,
                            const std::function<void()> &close, const std::function<void()> &type, int &rowsShown)
{
    clear();
    close();
    QCoreApplication::processEvents();
    PaintCounter paints;
    list->viewport()->installEventFilter(&paints);
    QElapsedTimer t;
    t.start();
    type();
    refresh->click();
    list->repaint();
    const qint64 ns = t.nsecsElapsed();
    list->viewport()->removeEventFilter(&paints);
    rowsShown = list->model() ? list->model()->rowCount() : 0;
    if (paints.paints == 0)
        std::fprintf(stderr, "the look-up's list was not painted\n");
    return ns;
}

// The next weighing number the screens take is `next`.
inline void restartWeighingSequence(fb::Attachment &db, int next)
{
    db.executeImmediate(QStringLiteral("alter sequence SQ_PRDPESAGEM_NUPESAGEM restart with %1").arg(next));
}

} // namespace bench
