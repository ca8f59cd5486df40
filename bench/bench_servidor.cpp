// The program's database on a Firebird server over the loopback: the statement executor
// against the same work done raw over the same connection.
//
// 1. One save of one insert with the rights check, user stamp and audit row, against the
//    stamped insert and the audit row written raw in one transaction.
// 2. The login's user read, as the SQL layer runs it.
//
// Needs a running server: tools/firebird-server.sh start DIR
// Usage: bench_servidor DIR [saves]   (default 500)

#include "BenchSupport.h"
#include "QorSqlText.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <cstdio>

class TfCadBench : public QWidget
{
    Q_OBJECT
};

namespace {

const QString kSysLogInsert = QStringLiteral(
    "insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) "
    "values (current_timestamp, ?, ?, ?, ?, 'S', ?)");

QString insertText(const char *prefix, int i)
{
    return QStringLiteral("insert into BENCHEXEC (CDX, DEX, VLX) values ('%1%2', 'Produto de teste %2', '%3.25')")
        .arg(QLatin1String(prefix))
        .arg(i)
        .arg(i % 1000);
}

QString stamped(const QString &sql)
{
    return qorsql::prepare(sql, fAspas(fUsuarioAtual()), true).sql;
}

void rawSave(fb::Attachment &db, const QString &sql)
{
    fb::Transaction tr(db);
    fb::Statement(db, tr, sql).execute();
    fb::Statement audit(db, tr, kSysLogInsert);
    audit.bind({QStringLiteral("I"), sql, QStringLiteral("CADBENCH"), QStringLiteral("BENCHEXEC"), fUsuarioAtual()});
    audit.execute();
    tr.commit();
}

QHash<QString, QString> leServidor(const QString &dir)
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_servidor SERVER_DIR [saves]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int n = bench::intArg(argc, argv, 2, 500);
    const QHash<QString, QString> srv = leServidor(dir);
    if (srv.value(QStringLiteral("FB_PORT")).isEmpty()) {
        std::fprintf(stderr, "no server.env in %s (tools/firebird-server.sh start %s)\n", argv[1], argv[1]);
        return 1;
    }
    QTemporaryDir tmp;
    if (!bench::startEngine(tmp))
        return 1;
    const QString banco = QStringLiteral("127.0.0.1/%1:%2/data/bench_%3.fdb")
                              .arg(srv.value(QStringLiteral("FB_PORT")), dir)
                              .arg(QCoreApplication::applicationPid());
    DatabaseCreateOptions o;
    o.path = banco;
    o.adminPassword = QStringLiteral("bench");
    o.dbUser = srv.value(QStringLiteral("FB_USER"));
    o.dbPassword = srv.value(QStringLiteral("FB_PASSWORD"));
    o.replace = true;
    QElapsedTimer t;
    t.start();
    const QString err = createDatabase(o);
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    std::printf("create the program's database on the server: %.2f s\n", t.nsecsElapsed() / 1e9);

    TfQorDM dm;
    fb::Attachment &db = dm.SQLConnection;
    t.start();
    db.attach(banco, o.dbUser, o.dbPassword);
    std::printf("connect: %.1f ms\n", t.nsecsElapsed() / 1e6);
    fQorDM = &dm;
    bConectado = true;
    db.executeImmediate(QStringLiteral("create table BENCHEXEC (CDX varchar(10), DEX varchar(60), VLX numeric(18,4), "
                                       "CDUSUAINC varchar(3), CDUSUAALT varchar(3))"));
    db.executeImmediate(QStringLiteral("insert into SYSTELA (CDTELA, CDOBJ) values ('BEN0001', 'CADBENCH')"));
    db.executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('ben', '01')"));
    db.executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('ben', '02')"));
    db.executeImmediate(QStringLiteral("insert into ADMACESSO (CDGRPUSUA, CDTELA, IDSALVAR, IDEXCLUIR) "
                                       "values ('02', 'BEN0001', 'S', 'S')"));
    pDefineUsuario(QStringLiteral("ben"));
    TfCadBench form;
    int failures = 0;
    for (int i = 0; i < 20; ++i) {
        rawSave(db, stamped(insertText("w", i)));
        failures += fSQLExec(&form, {insertText("v", i)}, true, true, false, true, false) != 0;
    }

    const int block = 25;
    qint64 raw = 0, exec = 0;
    for (int start = 0; start < n; start += block) {
        const int end = qMin(n, start + block);
        QStringList rawTexts, execTexts;
        for (int i = start; i < end; ++i) {
            rawTexts << stamped(insertText("r", i));
            execTexts << insertText("e", i);
        }
        t.start();
        for (const QString &sql : rawTexts)
            rawSave(db, sql);
        raw += t.nsecsElapsed();
        t.start();
        for (const QString &sql : execTexts)
            failures += fSQLExec(&form, {sql}, true, true, false, true, false) != 0;
        exec += t.nsecsElapsed();
    }

    std::printf("single saves over the loopback: %d each way (blocks of %d, alternating)\n", n, block);
    std::printf("raw: stamped insert + audit row, one transaction: %7.1f us per save\n", raw / 1e3 / n);
    std::printf("fSQLExec, rights check on:                        %7.1f us per save\n", exec / 1e3 / n);
    std::printf("ratio: %.2fx (goal <= 1.30)\n", double(exec) / double(raw));

    // the login check as the login dialog runs it, and the title read of the start-up
    t.start();
    for (int i = 0; i < 200; ++i)
        fSQLValor(nullptr, QStringLiteral("select cdusua from ADMUSUA where upper(cdusua) = 'ADM'"));
    std::printf("one read through the SQL layer (the login's user read): %.1f us\n", t.nsecsElapsed() / 1e3 / 200);
    if (failures)
        std::printf("failures: %d\n", failures);
    fQorDM = nullptr;
    bConectado = false;
    db.drop();
    return failures ? 1 : 0;
}

#include "bench_servidor.moc"
