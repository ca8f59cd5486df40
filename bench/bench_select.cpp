// One-row selects through the query layer (fSQLValor, fSQLSelect) against the raw database
// layer, on one fresh embedded database: the raw roads prepare, run and fetch the same
// statement text on a kept read-only transaction, or re-run one statement prepared once
// with a parameter; a transaction of its own per select is shown for comparison. The
// roads alternate in blocks.
//
// Usage: bench_select [selects]   (default 20000)

#include "BenchSupport.h"
#include "QorControls.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString selectText(int id)
{
    return QStringLiteral("select NM, VL from BENCHSEL where ID = %1").arg(id);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 20000);
    const int rows = 10000;

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    db.executeImmediate(QStringLiteral("create table BENCHSEL (ID integer not null primary key, NM varchar(60), "
                                       "VL numeric(18,4))"));
    db.executeImmediate(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                       "insert into BENCHSEL values (:i, 'Produto de teste ' || :i, :i / 4.0); "
                                       "i = i + 1; end end")
                            .arg(rows));

    fb::Attachment raw;
    raw.attach(banco.path(), QStringLiteral("SYSDBA"), QStringLiteral("bench"));
    fb::Transaction kept(raw, fb::Access::ReadOnly);
    fb::Statement once(raw, kept, QStringLiteral("select NM, VL from BENCHSEL where ID = ?"));
    TQorEdit nm, vl;
    const QList<QWidget *> edits{&nm, &vl};

    enum Road { Valor, Select, RawText, RawPrepared, OwnTransaction, Roads };
    const char *names[Roads] = {
        "fSQLValor",
        "fSQLSelect into two edits",
        "raw: prepare + run + fetch on a kept transaction",
        "raw: one prepared statement re-run with a parameter",
        "raw: a transaction of its own per select",
    };
    qint64 total[Roads] = {};
    qsizetype check = 0;
    auto run = [&](Road road, int id) {
        switch (road) {
        case Valor:
            // the same statement as the raw roads (fSQLValor keeps the first column)
            check += fSQLValor(nullptr, selectText(id)).toString().size();
            break;
        case Select:
            check += fSQLSelect(nullptr, {"NM", "VL"}, QStringLiteral("BENCHSEL"), QStringLiteral("ID = %1").arg(id),
                                edits) == 0;
            break;
        case RawText: {
            fb::Statement st(raw, kept, selectText(id));
            st.execute();
            if (st.fetch())
                check += fTextoCampo(st, 0).size() + fTextoCampo(st, 1).size();
            break;
        }
        case RawPrepared:
            once.bind(0, id);
            once.execute();
            if (once.fetch())
                check += fTextoCampo(once, 0).size() + fTextoCampo(once, 1).size();
            once.close();
            break;
        case OwnTransaction: {
            fb::Transaction tr(raw);
            fb::Statement st(raw, tr, selectText(id));
            st.execute();
            if (st.fetch())
                check += fTextoCampo(st, 0).size() + fTextoCampo(st, 1).size();
            st.close();
            tr.commit();
            break;
        }
        case Roads:
            break;
        }
    };
    for (int r = 0; r < Roads; ++r)
        for (int i = 0; i < 200; ++i)
            run(Road(r), 1 + i % rows);

    const int block = 200;
    QElapsedTimer t;
    for (int start = 0; start < n; start += block) {
        // the road that goes first changes every block, so none always finds the caches
        // another warmed
        for (int k = 0; k < Roads; ++k) {
            const int r = (k + start / block) % Roads;
            t.start();
            for (int i = start; i < start + block; ++i)
                run(Road(r), 1 + (i * 7919) % rows);
            total[r] += t.nsecsElapsed();
        }
    }
    std::printf("one-row selects by primary key: %d per road (roads alternate in blocks of %d, the first road rotating)\n", n, block);
    for (int r = 0; r < Roads; ++r)
        std::printf("%-52s %7.1f us per select\n", names[r], total[r] / 1e3 / n);
    std::printf("fSQLValor / raw on a kept transaction:  %.2fx (goal <= 1.50)\n", double(total[Valor]) / total[RawText]);
    std::printf("fSQLSelect / raw on a kept transaction: %.2fx\n", double(total[Select]) / total[RawText]);
    std::printf("fSQLValor / one prepared statement:     %.2fx\n", double(total[Valor]) / total[RawPrepared]);
    std::printf("a transaction per select / kept:        %.2fx\n", double(total[OwnTransaction]) / total[RawText]);
    return check > 0 ? 0 : 1;
}
