// Reading 100,000 rows into a QorMatrix through fGetMatrix, against the raw cursor of
// the database layer on the same rows (every column read as text).
#include "BenchSupport.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QStringList kFields = {"CDPRO", "DEPRO", "VLVENDA", "QTESTOQUE", "DTCAD", "NUSEQ"};
const QString kTail = QStringLiteral("from BENCHPRO order by NUSEQ");

// CPU time of the process (engine threads included): steadier than the wall clock
// on a shared machine.
qint64 cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    if (!bench::startEngine(dir))
        return 1;
    TfQorDM dm;
    fQorDM = &dm;
    fb::Attachment &db = dm.SQLConnection;
    db.create(dir.filePath(QStringLiteral("bench.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("x"));
    db.executeImmediate(QStringLiteral("CREATE TABLE BENCHPRO (CDPRO CHAR(6) NOT NULL, DEPRO VARCHAR(60), "
                                       "VLVENDA NUMERIC(18,4), QTESTOQUE NUMERIC(18,4), DTCAD DATE, NUSEQ INTEGER)"));
    db.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO BENCHPRO VALUES (LPAD(:I, 6, '0'), 'Produto de teste número ' || :I, :I * 1.25, :I / 7.0, "
        "DATEADD(MOD(:I, 3650) DAY TO DATE '2010-01-01'), :I); I = I + 1; END END")
                           .arg(rows));

    const QString sql = QStringLiteral("select ") + kFields.join(u',') + u' ' + kTail;
    std::vector<qint64> raw, rawKept, matrix, wallRaw, wallMatrix;
    qsizetype check = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer wall;
        wall.start();
        qint64 c0 = cpuMs();
        {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, sql);
            st.execute();
            const int n = st.columnCount();
            qsizetype chars = 0;
            while (st.fetch()) {
                for (int i = 0; i < n; ++i)
                    chars += st.text(i).size();
            }
            tr.commit();
            check += chars > 0;
        }
        raw.push_back(cpuMs() - c0);
        wallRaw.push_back(wall.restart());
        c0 = cpuMs();
        {
            // the same read kept in the same shape, as a caller would do by hand
            QorMatrix kept;
            fb::Transaction tr(db);
            fb::Statement st(db, tr, sql);
            st.execute();
            const int n = st.columnCount();
            while (st.fetch()) {
                QStringList row;
                row.reserve(n);
                for (int i = 0; i < n; ++i)
                    row.append(st.text(i));
                kept.append(std::move(row));
            }
            tr.commit();
            check += kept.size() == rows ? 0 : 1000;
            rawKept.push_back(cpuMs() - c0);
        }
        wall.restart();
        c0 = cpuMs();
        const QorMatrix m = fGetMatrix(nullptr, kFields, kTail);
        matrix.push_back(cpuMs() - c0);
        wallMatrix.push_back(wall.elapsed());
        if (m.size() != rows) {
            std::fprintf(stderr, "fGetMatrix gave %lld rows\n", qint64(m.size()));
            return 1;
        }
    }
    const qint64 rawMs = median(raw), keptMs = median(rawKept), matrixMs = median(matrix);
    auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
    std::printf("rows: %d, columns: %lld, runs: %d (median CPU time)\n", rows, qint64(kFields.size()), runs);
    std::printf("raw cursor, text of every column read:       %5lld ms\n", rawMs);
    std::printf("raw cursor, texts kept as rows of texts:     %5lld ms\n", keptMs);
    std::printf("fGetMatrix into QorMatrix:                   %5lld ms\n", matrixMs);
    std::printf("fGetMatrix / raw kept: %.2f, / raw read: %.2f (goal <= 1.30)\n", ratio(matrixMs, keptMs),
                ratio(matrixMs, rawMs));
    std::printf("wall clock: raw read %lld ms, fGetMatrix %lld ms\n", median(wallRaw), median(wallMatrix));
    fQorDM = nullptr;
    return check == runs ? 0 : 1;
}
