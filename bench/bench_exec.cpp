// Single-row inserts through the statement executor (user stamp and audit row)
// against the same inserts run directly on the database layer, each in its own
// transaction, in one run on one fresh database.

#include "BenchSupport.h"
#include "UQorExec.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

class TfBench : public QWidget
{
    Q_OBJECT
};

namespace {

QString insertText(const char *prefix, int i)
{
    return QStringLiteral("insert into BENCHEXEC (CDX, DEX, VLX) values ('%1%2', 'Produto de teste %2', '%3.25')")
        .arg(QLatin1String(prefix))
        .arg(i)
        .arg(i % 1000);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    if (!bench::startEngine(dir) || !bench::createProgramDatabase(path))
        return 1;

    bench::DataModule dm(path);
    fb::Attachment &db = dm.db();
    db.executeImmediate(QStringLiteral("create table BENCHEXEC (CDX varchar(10), DEX varchar(60), VLX numeric(18,4), "
                                       "CDUSUAINC varchar(3), CDUSUAALT varchar(3))"));
    pDefineUsuario(QStringLiteral("adm"));
    TfBench form;

    // warm-up of both roads
    for (int i = 0; i < 100; ++i) {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, insertText("w", i));
        st.execute();
        tr.commit();
        fSQLExec(&form, {insertText("v", i)}, true, false, false, true, false);
    }

    // the two roads alternate in blocks, so that load from elsewhere on the machine
    // weighs on both alike
    const int block = 100;
    qint64 raw = 0;
    qint64 exec = 0;
    int failures = 0;
    QElapsedTimer t;
    for (int start = 0; start < n; start += block) {
        const int end = qMin(n, start + block);
        t.start();
        for (int i = start; i < end; ++i) {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, insertText("r", i));
            st.execute();
            tr.commit();
        }
        raw += t.nsecsElapsed();
        t.start();
        for (int i = start; i < end; ++i)
            failures += fSQLExec(&form, {insertText("e", i)}, true, false, false, true, false) != 0;
        exec += t.nsecsElapsed();
    }

    std::printf("inserts: %d (one transaction each)\n", n);
    std::printf("raw (platform/firebird): %8.1f ms total, %7.1f us per insert\n", raw / 1e6, raw / 1e3 / n);
    std::printf("fSQLExec (stamp + audit): %8.1f ms total, %7.1f us per insert\n", exec / 1e6, exec / 1e3 / n);
    std::printf("ratio: %.2fx%s\n", double(exec) / double(raw), failures ? " (with failures!)" : "");
    return failures ? 1 : 0;
}

#include "bench_exec.moc"
