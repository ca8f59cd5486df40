// Reading 100,000 rows into a QorMatrix through fGetMatrix, against the raw cursor of
// the database layer reading the same values into the same shape; the two roads
// alternate, each first in every other run.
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

using bench::median;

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
    std::vector<qint64> raw, matrix, wallRaw, wallMatrix;
    int check = 0;
    // the raw road: a cursor on a transaction, every value in its text form (the fastest
    // conversion there is), kept as rows of texts
    auto rawRead = [&] {
        QorMatrix kept;
        fb::Transaction tr(db, fb::Access::ReadOnly);
        fb::Statement st(db, tr, sql);
        st.execute();
        const int n = st.columnCount();
        while (st.fetch()) {
            QStringList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row.append(fTextoCampo(st, i));
            kept.append(std::move(row));
        }
        st.close();
        tr.commit();
        return kept.size();
    };
    auto timed = [&](bool viaLayer) {
        QElapsedTimer wall;
        wall.start();
        const qint64 c0 = cpuMs();
        const qsizetype got = viaLayer ? fGetMatrix(nullptr, kFields, kTail).size() : rawRead();
        (viaLayer ? matrix : raw).push_back(cpuMs() - c0);
        (viaLayer ? wallMatrix : wallRaw).push_back(wall.elapsed());
        check += got == rows ? 0 : 1;
    };
    timed(false); // warm-up of both roads
    timed(true);
    raw.clear(), matrix.clear(), wallRaw.clear(), wallMatrix.clear();
    for (int r = 0; r < runs; ++r) {
        // the order changes every run, so neither road always runs second
        timed(r % 2 == 0);
        timed(r % 2 != 0);
    }
    const qint64 rawMs = median(raw), matrixMs = median(matrix);
    auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
    std::printf("rows: %d, columns: %lld, runs: %d each, alternating (median CPU time)\n", rows,
                qint64(kFields.size()), runs);
    std::printf("raw cursor, values as text kept as rows of texts: %5lld ms\n", rawMs);
    std::printf("fGetMatrix into QorMatrix:                        %5lld ms\n", matrixMs);
    std::printf("ratio: %.2fx (goal <= 1.30)\n", ratio(matrixMs, rawMs));
    std::printf("wall clock (median): raw %lld ms, fGetMatrix %lld ms, ratio %.2fx\n", median(wallRaw),
                median(wallMatrix), ratio(median(wallMatrix), median(wallRaw)));
    fQorDM = nullptr;
    return check == 0 ? 0 : 1;
}
