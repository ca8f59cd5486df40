// Time to create a new database with the full schema and seed, and to hash and
// check one password (the cost a login pays).
#include "BenchSupport.h"
#include "UQorSenha.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// Each run creates its own file (bench0.fdb, bench1.fdb and so on) in one temporary directory, so
// every creation starts without an existing database. Exits with 1 if the engine, a creation or
// the password check fails.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max raises that to 1, so times is never empty
    // and bench0.fdb exists for the count below.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    if (!bench::startEngine(dir))
        return 1;
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const bool created = bench::createProgramDatabase(dir.filePath(QStringLiteral("bench%1.fdb").arg(i)));
        times.push_back(t.elapsed());
        if (!created)
            return 1;
    }
    // Sorting puts the minimum first and the maximum last. With 3 runs the median is index 1; with
    // 4 it is index 2, the upper middle one.
    std::sort(times.begin(), times.end());
    int tables = 0;
    {
        fb::Attachment db;
        db.attach(dir.filePath(QStringLiteral("bench0.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        fb::Transaction tr(db);
        fb::Statement st(db, tr, QStringLiteral("select count(*) from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
        st.execute();
        if (st.fetch())
            tables = int(st.toInt64(0));
    }
    std::printf("create database (schema + seed): %d runs, min %lld ms, median %lld ms, max %lld ms, %d tables\n", runs,
                times.front(), times[times.size() / 2], times.back(), tables);

    QElapsedTimer t;
    t.start();
    const QString h = qorsenha::fHashSenha(QStringLiteral("senha"));
    // restart() returns the hash time and begins timing the verification in one step.
    const qint64 hashMs = t.restart();
    const bool ok = qorsenha::fConfereSenha(QStringLiteral("senha"), h);
    std::printf("password hash: %lld ms, verify: %lld ms (%s)\n", hashMs, t.elapsed(), ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
