// The statement executor against the same work done raw on the database layer, on one
// fresh embedded database with forced writes on. The two roads alternate in blocks, so
// load from elsewhere on the machine weighs on both alike.
//
// 1. One save of one insert with the rights check, user stamp and audit row, against the
//    same stamped insert and the same audit row written raw in one transaction.
// 2. A save of 1,000 inserts with the progress window shown, against the same save
//    without it.
//
// Usage: bench_exec [saves] [long saves]   (defaults 2000 and 10)

#include "BenchSaves.h"
#include "BenchSupport.h"
#include "UQorExec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

class TfCadBench : public QWidget
{
    Q_OBJECT
};

using bench::insertText;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 2000);
    const int longSaves = bench::intArg(argc, argv, 2, 10);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    // the user may save on the screen through one of two groups
    bench::prepareSaves(db);
    TfCadBench form;
    int failures = 0;

    // warm-up of both roads
    failures += bench::warmSaves(db, &form, 50);

    // 1. single saves
    const int block = 50;
    const bench::SaveTimes saves = bench::timeSingleSaves(db, &form, n, block);
    failures += saves.failures;
    const qint64 raw = saves.raw, exec = saves.exec;
    QElapsedTimer t;

    // 2. long saves, with and without the progress window
    qint64 plain = 0, shown = 0;
    for (int s = 0; s < longSaves; ++s) {
        QStringList a, b;
        for (int i = 0; i < 1000; ++i) {
            a << insertText("a", s * 1000 + i);
            b << insertText("b", s * 1000 + i);
        }
        // the order changes every round, so neither road always runs second
        for (int k = 0; k < 2; ++k) {
            const bool withWindow = (s + k) % 2 == 0;
            t.start();
            failures += fSQLExec(&form, withWindow ? b : a, true, true, withWindow, true, false) != 0;
            (withWindow ? shown : plain) += t.nsecsElapsed();
        }
    }

    std::printf("single saves: %d (one insert each; user stamp, audit row; raw roads alternate in blocks of %d)\n", n,
                block);
    std::printf("raw: stamped insert + audit row, one transaction: %8.1f ms total, %7.1f us per save\n", raw / 1e6,
                raw / 1e3 / n);
    std::printf("fSQLExec, rights check on:                        %8.1f ms total, %7.1f us per save\n", exec / 1e6,
                exec / 1e3 / n);
    std::printf("ratio: %.2fx (goal <= 1.20)\n", double(exec) / double(raw));
    std::printf("saves of 1,000 inserts: %d each way\n", longSaves);
    std::printf("fSQLExec without the progress window: %8.1f ms per save\n", plain / 1e6 / longSaves);
    std::printf("fSQLExec with the progress window:    %8.1f ms per save\n", shown / 1e6 / longSaves);
    std::printf("ratio: %.2fx (goal <= 1.30)\n", double(shown) / double(plain));
    if (failures)
        std::printf("failures: %d\n", failures);
    return failures ? 1 : 0;
}

#include "bench_exec.moc"
