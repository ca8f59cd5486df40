#pragma once
// The single save the executor benchmarks time: one insert into BENCHEXEC on the screen
// "CADBENCH" (a form class TfCadBench of the benchmark's own), with the rights check,
// user stamp and audit row, against the same work written raw in one transaction.

#include "FbClient.h"
#include "QorSqlText.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorUtils.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace bench {

inline const QString kSysLogInsert = QStringLiteral(
    "insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) "
    "values (current_timestamp, ?, ?, ?, ?, 'S', ?)");

// The insert of save `i`, its key prefixed so that each road writes rows of its own.
inline QString insertText(const char *prefix, int i)
{
    return QStringLiteral("insert into BENCHEXEC (CDX, DEX, VLX) values ('%1%2', 'Produto de teste %2', '%3.25')")
        .arg(QLatin1String(prefix))
        .arg(i)
        .arg(i % 1000);
}

// The insert as the executor runs it: user stamped.
inline QString stamped(const QString &sql)
{
    return qorsql::prepare(sql, fAspas(fUsuarioAtual()), true).sql;
}

// The raw road of one save: the stamped insert and its audit row in one transaction.
inline void rawSave(fb::Attachment &db, const QString &sql)
{
    fb::Transaction tr(db);
    fb::Statement(db, tr, sql).execute();
    fb::Statement audit(db, tr, kSysLogInsert);
    audit.bind({QStringLiteral("I"), sql, QStringLiteral("CADBENCH"), QStringLiteral("BENCHEXEC"), fUsuarioAtual()});
    audit.execute();
    tr.commit();
}

// The table the saves write, the screen, and the user "ben" who may save on it through
// one of two groups; the user is made the current one.
inline void prepareSaves(fb::Attachment &db)
{
    db.executeImmediate(QStringLiteral("create table BENCHEXEC (CDX varchar(10), DEX varchar(60), VLX numeric(18,4), "
                                       "CDUSUAINC varchar(3), CDUSUAALT varchar(3))"));
    db.executeImmediate(QStringLiteral("insert into SYSTELA (CDTELA, CDOBJ) values ('BEN0001', 'CADBENCH')"));
    db.executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('ben', '01')"));
    db.executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('ben', '02')"));
    db.executeImmediate(QStringLiteral("insert into ADMACESSO (CDGRPUSUA, CDTELA, IDSALVAR, IDEXCLUIR) "
                                       "values ('02', 'BEN0001', 'S', 'S')"));
    pDefineUsuario(QStringLiteral("ben"));
}

// Both roads once per save `i` of `count`, to warm their caches; returns the executor's failures.
inline int warmSaves(fb::Attachment &db, QWidget *form, int count)
{
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        rawSave(db, stamped(insertText("w", i)));
        failures += fSQLExec(form, {insertText("v", i)}, true, true, false, true, false) != 0;
    }
    return failures;
}

struct SaveTimes
{
    qint64 raw = 0;  // nanoseconds of all raw saves
    qint64 exec = 0; // nanoseconds of all saves through the executor
    int failures = 0;
};

// `n` single saves each way, in blocks of `block` that alternate between the roads; the
// road that goes first swaps every block, so that neither always finds the caches the
// other warmed.
inline SaveTimes timeSingleSaves(fb::Attachment &db, QWidget *form, int n, int block)
{
    SaveTimes s;
    QElapsedTimer t;
    for (int start = 0, round = 0; start < n; start += block, ++round) {
        const int end = qMin(n, start + block);
        QStringList rawTexts, execTexts;
        for (int i = start; i < end; ++i) {
            rawTexts << stamped(insertText("r", i));
            execTexts << insertText("e", i);
        }
        for (int k = 0; k < 2; ++k) {
            if ((round + k) % 2 == 0) {
                t.start();
                for (const QString &sql : std::as_const(rawTexts))
                    rawSave(db, sql);
                s.raw += t.nsecsElapsed();
            } else {
                t.start();
                for (const QString &sql : std::as_const(execTexts))
                    s.failures += fSQLExec(form, {sql}, true, true, false, true, false) != 0;
                s.exec += t.nsecsElapsed();
            }
        }
    }
    return s;
}

} // namespace bench
