// The raw rate of the database layer, the figure the layers above compare against:
// creating a database (empty, and with the whole schema), then single-row inserts
// through platform/firebird, one transaction each and all in one.
// Usage: bench_database [inserts] (10000 by default).

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString insertText(const char *prefix, int i)
{
    return QStringLiteral("insert into BENCHDB (CDX, DEX, VLX) values ('%1%2', 'Produto de teste nº %2', %3.25)")
        .arg(QLatin1String(prefix))
        .arg(i)
        .arg(i % 1000);
}

void report(const char *what, int n, qint64 ns)
{
    std::printf("%-44s %9.1f ms total, %8.1f us per insert, %8.0f inserts/s\n", what, ns / 1e6, ns / 1e3 / n,
                n / (ns / 1e9));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10000;

    QTemporaryDir dir;
    if (!bench::startEngine(dir))
        return 1;

    try {
        QElapsedTimer t;

        // an empty database: the CREATE DATABASE alone; the first one also starts the engine
        for (const char *run : {"first, engine start included", "again"}) {
            t.start();
            fb::Attachment empty;
            empty.create(dir.filePath(QStringLiteral("empty_%1.fdb").arg(QLatin1String(run).left(5))),
                         QStringLiteral("SYSDBA"), QStringLiteral("x"));
            std::printf("create empty database (%s): %9.1f ms\n", run, t.nsecsElapsed() / 1e6);
        }

        // the program's database: schema/ and the seed rows
        const QString path = dir.filePath(QStringLiteral("bench.fdb"));
        t.start();
        if (!bench::createProgramDatabase(path))
            return 1;
        std::printf("create database with schema and seed:       %9.1f ms\n", t.nsecsElapsed() / 1e6);

        fb::Attachment db;
        db.attach(path, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        db.executeImmediate(QStringLiteral(
            "create table BENCHDB (CDX varchar(10) not null primary key, DEX varchar(60), VLX numeric(18,4))"));

        // warm-up: the page cache and the statement road
        for (int i = 0; i < 100; ++i) {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, insertText("w", i));
            st.execute();
            tr.commit();
        }

        std::printf("inserts: %d single-row statements\n", n);

        t.start();
        for (int i = 0; i < n; ++i) {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, insertText("a", i));
            st.execute();
            tr.commit();
        }
        report("one transaction each:", n, t.nsecsElapsed());

        t.start();
        {
            fb::Transaction tr(db);
            for (int i = 0; i < n; ++i) {
                fb::Statement st(db, tr, insertText("b", i));
                st.execute();
            }
            tr.commit();
        }
        report("all in one transaction:", n, t.nsecsElapsed());

        // the same rows through one prepared statement with parameters
        t.start();
        {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, QStringLiteral("insert into BENCHDB (CDX, DEX, VLX) values (?, ?, ?)"));
            for (int i = 0; i < n; ++i) {
                st.bind({QStringLiteral("c%1").arg(i), QStringLiteral("Produto de teste nº %1").arg(i),
                         Currency::fromRaw(qint64(i % 1000) * Currency::Scale + 2500)});
                st.execute();
            }
            tr.commit();
        }
        report("all in one transaction, prepared once:", n, t.nsecsElapsed());

        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral("select count(*) from BENCHDB"));
        st.execute();
        const qint64 rows = st.fetch() ? st.toInt64(0) : -1;
        if (rows != 3 * n + 100) {
            std::fprintf(stderr, "row count %lld, expected %d\n", rows, 3 * n + 100);
            return 1;
        }
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
