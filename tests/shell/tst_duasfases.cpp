#include "FbClient.h"
#include "FbEnvironment.h"
#include "QorTest.h"
#include "QorTestMessages.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorEsperaServidor.h"
#include "UQorExec.h"
#include "UQorLogPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

// A main and a log database with the table the saver writes, a DefBD.qor naming both,
// and the lock folder beside the files shared with this process (so that this process
// may read them between the savers' runs).
struct SharedSetup
{
    qortest::TestDatabase db;
    QString logPath;
    QTemporaryDir home;

    SharedSetup()
    {
        logPath = db.copyAs(QStringLiteral("qorvane_log.fdb"));
        {
            auto a = db.attach();
            a->executeImmediate(
                QStringLiteral("create table TESTE_GRAVA (ID bigint not null primary key, ORIGEM varchar(10))"));
        }
        QFile::link(QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK")), fb::lockDirFor(db.path()));
        QorDefBD def{db.path(), qortest::dbUser(), qortest::dbPassword(), logPath};
        fGravaDefBD(home.filePath(QStringLiteral("DefBD.qor")), def);
    }

    // The environment of a saver run by a user of its own: its own data folder, no
    // Firebird settings but the shared data folder.
    QProcessEnvironment environment(const QString &dataHome) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD"));
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QORVANE_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

QString saverPath()
{
    return qortest::binaryDir() + QStringLiteral("/tests/qor_execsaver");
}

QSet<qint64> ids(fb::Attachment &db, const QString &sql)
{
    QSet<qint64> r;
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.execute();
    while (st.fetch())
        r.insert(st.toInt64(0));
    st.close();
    tr.commit();
    return r;
}

// Ids whose insert the audit rows record.
QSet<qint64> auditedIds(fb::Attachment &log)
{
    static const QRegularExpression re(QStringLiteral("values \\((\\d+),"));
    QSet<qint64> r;
    fb::Transaction tr(log);
    fb::Statement st(log, tr, QStringLiteral("select deLog from SYSLOG where nmTabela = 'TESTE_GRAVA' and idLog = 'I'"));
    st.execute();
    while (st.fetch()) {
        const auto m = re.match(st.text(0));
        if (m.hasMatch())
            r.insert(m.captured(1).toLongLong());
    }
    st.close();
    tr.commit();
    return r;
}

// Connects the way the start-up does (settling what is in limbo) with the log pane
// captured; the connection lasts as long as the object.
class StartUp
{
public:
    explicit StartUp(const QString &home) : m_previousHome(qgetenv("QORVANE_HOME"))
    {
        qputenv("QORVANE_HOME", QFile::encodeName(home));
        pRegistraLog(&m_pane, nullptr);
        fQorDM = new TfQorDM;
        ok = fConectaBanco(u'F');
        bConectado = ok;
    }
    ~StartUp()
    {
        delete fQorDM;
        fQorDM = nullptr;
        bConectado = bConectadoLog = false;
        pRegistraLog(nullptr, nullptr);
        qputenv("QORVANE_HOME", m_previousHome);
    }
    QString log() const { return m_pane.toPlainText(); }
    fb::Attachment &main() { return fQorDM->SQLConnection; }
    fb::Attachment &logDb() { return fQorDM->SQLConnection_Syslog; }
    bool ok = false;

private:
    QByteArray m_previousHome;
    QPlainTextEdit m_pane;
};

} // namespace

// A save cut short by the death of its process at any moment: the next start-up settles
// what is in limbo, and every save reported done is whole on both databases.
class TestLimboRecovery : public QObject
{
    Q_OBJECT
private slots:
    void killedSaverLeavesNothingStuck()
    {
        QVERIFY(QFile::exists(saverPath()));
        SharedSetup s;
        QTemporaryDir data;
        QSet<qint64> reported;

        struct Round
        {
            int step; // 0: killed from outside at a random moment
            QString expect;
        };
        const QList<Round> rounds = {
            {1, QStringLiteral("desfeita")},
            {2, QStringLiteral("confirmada")},
            {0, {}},
            {0, {}},
            {0, {}},
            {1, QStringLiteral("desfeita")},
            // the log half never prepared: on a server, undone when the connection ends
            {3, QStringLiteral("desfeita")},
            // died inside the main half's commit: that half in limbo without its record
            {4, QStringLiteral("desfeita")},
        };
        for (int r = 0; r < rounds.size(); ++r) {
            const Round &round = rounds[r];
            QProcess p;
            p.setProcessEnvironment(s.environment(data.path()));
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString first = QString::number(qint64(r + 1) * 100000);
            QStringList args{QStringLiteral("R%1").arg(r), first, QStringLiteral("0")};
            if (round.step)
                args << QString::number(round.step) << QString::number(3 + r);
            p.start(saverPath(), args);
            QVERIFY(p.waitForStarted());
            QByteArray out;
            if (!round.step) {
                // let it save a while, then kill it wherever it is
                QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains("OK "), 60000);
                QTest::qWait(int(QRandomGenerator::global()->bounded(50, 400)));
                ::kill(pid_t(p.processId()), SIGKILL);
            }
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            out += p.readAllStandardOutput();
            for (const QByteArray &line : out.split('\n'))
                if (line.startsWith("OK "))
                    reported.insert(line.mid(3).toLongLong());
            QVERIFY2(!out.contains("MSG "), out.constData());

            StartUp start(s.home.path());
            QVERIFY(start.ok);
            QVERIFY(bConectadoLog);
            if (!round.expect.isEmpty())
                QVERIFY2(start.log().contains(round.expect), qPrintable(start.log()));
            if (round.step == 1 || round.step == 4)
                QVERIFY2(start.log().count(QStringLiteral("desfeita")) == 2, qPrintable(start.log()));
            QVERIFY2(!start.log().contains(QStringLiteral("não reconhecida")), qPrintable(start.log()));
            if (round.step == 3) // only the main half was in limbo
                QVERIFY2(start.log().count(QStringLiteral("desfeita")) == 1, qPrintable(start.log()));
            QVERIFY2(start.main().limboTransactions().empty(), qPrintable(start.log()));
            QVERIFY2(start.logDb().limboTransactions().empty(), qPrintable(start.log()));

            // every row is readable, each with its audit row, and nothing reported is missing
            const QSet<qint64> rows = ids(start.main(), QStringLiteral("select ID from TESTE_GRAVA"));
            const QSet<qint64> audited = auditedIds(start.logDb());
            QVERIFY2(rows == audited, qPrintable(start.log()));
            QCOMPARE(rows.size(), audited.size());
            QCOMPARE(rows, audited);
            QVERIFY(rows.contains(reported));
            if (round.step == 2) // the main half had committed: the audit half is finished too
                QVERIFY(rows.contains(first.toLongLong() + 2 + r));
            if (round.step == 1 || round.step == 3)
                QVERIFY(!rows.contains(first.toLongLong() + 2 + r));
            if (round.step == 4)
                QVERIFY(!rows.contains(first.toLongLong()));
        }

        // after all that, saves and deletes work
        StartUp start(s.home.path());
        QVERIFY(start.ok);
        qortest::MessageCatcher msgs;
        QCOMPARE(fSQLExec(nullptr, {QStringLiteral("insert into TESTE_GRAVA (ID, ORIGEM) values (1, 'N')")}, true,
                          false, false, false, false),
                 0);
        QCOMPARE(fSQLExec(nullptr, {QStringLiteral("delete from TESTE_GRAVA where ID = 1")}, true, false, false,
                          false, false),
                 0);
        QCOMPARE(fSQLExec(nullptr, {QStringLiteral("delete from TESTE_GRAVA where ID >= 100000")}, true, false, false,
                          false, false),
                 0);
        QCOMPARE(qortest::scalar(start.main(), QStringLiteral("select count(*) from TESTE_GRAVA")), QStringLiteral("0"));
        QCOMPARE(qortest::scalar(start.logDb(),
                                 QStringLiteral("select count(*) from SYSLOG where nmTabela = 'TESTE_GRAVA' and idLog = 'D'")),
                 QStringLiteral("2"));
        QVERIFY(msgs.requests.isEmpty());
    }
};
QOR_DB_TEST(TestLimboRecovery)

// Two users (two data folders) on one database file through one QORVANE_HOME: one
// lock folder for both, nothing lost, and a backup taken meanwhile restores.
class TestSharedDatabase : public QObject
{
    Q_OBJECT
private slots:
    void twoUsersSaveTogether()
    {
        QVERIFY(QFile::exists(saverPath()));
        SharedSetup s;
        QTemporaryDir data1, data2, work;
        const int each = 1000;
        QProcess p1, p2;
        p1.setProcessEnvironment(s.environment(data1.path()));
        p2.setProcessEnvironment(s.environment(data2.path()));
        for (QProcess *p : {&p1, &p2})
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p1.start(saverPath(), {QStringLiteral("A"), QStringLiteral("1"), QString::number(each)});
        p2.start(saverPath(), {QStringLiteral("B"), QString::number(each + 1), QString::number(each)});
        QVERIFY(p1.waitForStarted() && p2.waitForStarted());

        // gbak as the README says, while both write
        QByteArray out1;
        QTRY_VERIFY_WITH_TIMEOUT((out1 += p1.readAllStandardOutput()).contains("OK "), 60000);
        // the engine's lock file of the database is in the folder beside it
        const QDir lock(fb::lockDirFor(s.db.path()));
        if (!qortest::serverMode())
            QVERIFY(!lock.entryList({QStringLiteral("fb_lock_*")}, QDir::Files | QDir::System).isEmpty());
        const QString backup = work.filePath(QStringLiteral("copia.fbk"));
        QProcessEnvironment toolEnv = QProcessEnvironment::systemEnvironment();
        toolEnv.insert(QStringLiteral("FIREBIRD"), data1.filePath(QStringLiteral("qorvane/firebird")));
        // the lock folder beside a database file (on a server, one for the restored copy here)
        toolEnv.insert(QStringLiteral("FIREBIRD_LOCK"),
                       qortest::serverMode() ? work.filePath(QStringLiteral("lock")) : fb::lockDirFor(s.db.path()));
        QProcess gbak;
        gbak.setProcessEnvironment(toolEnv);
        gbak.setProcessChannelMode(QProcess::MergedChannels);
        // the user and password through the environment, as the backup screen gives them
        toolEnv.insert(QStringLiteral("ISC_USER"), qortest::dbUser());
        toolEnv.insert(QStringLiteral("ISC_PASSWORD"), qortest::dbPassword());
        gbak.setProcessEnvironment(toolEnv);
        gbak.start(QStringLiteral("gbak"), {QStringLiteral("-b"), s.db.path(), backup});
        // no bound of its own on the waits for the processes: the test function's watchdog
        // tells a hang, however long a busy machine takes to save two thousand rows
        QVERIFY(gbak.waitForFinished(-1));
        QVERIFY2(gbak.exitCode() == 0, gbak.readAll().constData());

        QVERIFY(p1.state() == QProcess::NotRunning || p1.waitForFinished(-1));
        QVERIFY(p2.state() == QProcess::NotRunning || p2.waitForFinished(-1));
        QCOMPARE(p1.exitCode(), 0);
        QCOMPARE(p2.exitCode(), 0);
        QVERIFY((out1 + p1.readAllStandardOutput()).count("OK ") == each);
        QVERIFY(p2.readAllStandardOutput().count("OK ") == each);

        // neither made a lock folder of its own (on a file; a server keeps the locks)
        if (!qortest::serverMode()) {
            QVERIFY(!QDir(data1.filePath(QStringLiteral("qorvane/lock"))).exists());
            QVERIFY(!QDir(data2.filePath(QStringLiteral("qorvane/lock"))).exists());
        }

        {
            StartUp start(s.home.path());
            QVERIFY(start.ok);
            QCOMPARE(qortest::scalar(start.main(), QStringLiteral("select count(*) from TESTE_GRAVA")),
                     QString::number(2 * each));
            QCOMPARE(qortest::scalar(start.main(), QStringLiteral("select count(distinct ID) from TESTE_GRAVA")),
                     QString::number(2 * each));
            QCOMPARE(qortest::scalar(start.logDb(),
                                     QStringLiteral("select count(*) from SYSLOG where nmTabela = 'TESTE_GRAVA'")),
                     QString::number(2 * each));
        }

        QProcess gfix;
        gfix.setProcessEnvironment(toolEnv);
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), s.db.path()});
        QVERIFY(gfix.waitForFinished(-1));
        const QByteArray gfixOut = gfix.readAll();
        QVERIFY2(gfix.exitCode() == 0 && gfixOut.trimmed().isEmpty(), gfixOut.constData());

        const QString restored = work.filePath(QStringLiteral("restaurado.fdb"));
        QProcess restore;
        restore.setProcessEnvironment(toolEnv);
        restore.setProcessChannelMode(QProcess::MergedChannels);
        restore.start(QStringLiteral("gbak"), {QStringLiteral("-c"), backup, restored});
        QVERIFY(restore.waitForFinished(-1));
        QVERIFY2(restore.exitCode() == 0, restore.readAll().constData());
        fb::Attachment r;
        r.attach(restored, qortest::dbUser(), qortest::dbPassword());
        QVERIFY(qortest::scalar(r, QStringLiteral("select count(*) from TESTE_GRAVA")).toInt() <= 2 * each);
    }

    // A FIREBIRD_LOCK naming another folder stops the program before it opens anything.
    void foreignLockFolderStops()
    {
        if (qortest::serverMode())
            QSKIP("a lock folder guards database files; a server keeps its own");
        SharedSetup s;
        QTemporaryDir data, other;
        QProcess p;
        QProcessEnvironment env = s.environment(data.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), other.path());
        p.setProcessEnvironment(env);
        p.start(saverPath(), {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 3);
        QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("FIREBIRD_LOCK")));
        QVERIFY(QDir(other.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).isEmpty());

        // naming the same folder is honoured
        env.insert(QStringLiteral("FIREBIRD_LOCK"), fb::lockDirFor(s.db.path()));
        p.setProcessEnvironment(env);
        p.start(saverPath(), {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
};
QOR_DB_TEST(TestSharedDatabase)

namespace {

// A helper run as a program of another computer with this one's host name: in a process space
// of its own (none of its processes is among this one's, and its number there is one no process
// of this computer has) and with a data folder of its own. Empty when this user cannot make one.
QStringList outroComputador(const QString &programa, const QStringList &args)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return {};
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (!pidMax.open(QIODevice::ReadOnly))
        return {};
    bool ok = false;
    const qint64 maximo = pidMax.readAll().trimmed().toLongLong(&ok);
    if (!ok || maximo < 2000)
        return {};
    // the number the helper gets there (the one after the last given) is free here
    qint64 ultimo = maximo - 2 - QRandomGenerator::global()->bounded(int(maximo / 4));
    while (ultimo > 1000 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(ultimo + 1)))
        --ultimo;
    return QStringList{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                       QStringLiteral("--mount-proc"),
                       QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("echo \"$1\" > /proc/sys/kernel/ns_last_pid || exit 9; shift; exec 3<&0; "
                                      "\"$@\" <&3 3<&- & wait $!"),
                       QStringLiteral("sh"), QString::number(ultimo), programa}
           + args;
}

QString clientePath()
{
    return qortest::binaryDir() + QStringLiteral("/tests/qor_servercliente");
}

// Waits for a line of `p` that starts with `inicio`, the lines read kept in `lido`.
bool esperaLinha(QProcess &p, QByteArray &lido, const QByteArray &inicio)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000) {
        lido += p.readAllStandardOutput();
        for (const QByteArray &linha : lido.split('\n'))
            if (linha.startsWith(inicio))
                return true;
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(100);
    }
    return false;
}

} // namespace

// Two computers of one host name on one server: a start on one ends no connection and settles no
// save of the other, however its processes look from here.
class TestMesmoNomeDeComputador : public QObject
{
    Q_OBJECT
private slots:
    void otherComputerGoesOn_data()
    {
        QTest::addColumn<bool>("gravacao");
        QTest::newRow("live connection") << false;
        QTest::newRow("save between its two phases") << true;
    }
    void otherComputerGoesOn()
    {
        QFETCH(bool, gravacao);
        SharedSetup s;
        QTemporaryDir dadosOutro, pastaOutro;
        QVERIFY(QFile::copy(s.home.filePath(QStringLiteral("DefBD.qor")), pastaOutro.filePath(QStringLiteral("DefBD.qor"))));
        const QStringList args = gravacao ? outroComputador(saverPath(), {QStringLiteral("B"), QStringLiteral("500"),
                                                                          QStringLiteral("1"), QStringLiteral("-1"),
                                                                          QStringLiteral("1")})
                                          : outroComputador(clientePath(), {});
        if (args.isEmpty())
            QSKIP("a process space of its own for the other computer needs root and unshare");
        QProcess outro;
        QProcessEnvironment env = s.environment(dadosOutro.path());
        env.insert(QStringLiteral("QORVANE_HOME"), pastaOutro.path());
        outro.setProcessEnvironment(env);
        outro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        outro.start(QStringLiteral("unshare"), args);
        QVERIFY(outro.waitForStarted());
        const auto fim = qScopeGuard([&] {
            if (outro.state() != QProcess::NotRunning) {
                outro.kill();
                outro.waitForFinished();
            }
        });
        QByteArray lido;
        QVERIFY2(esperaLinha(outro, lido, "CONNECTED"), lido.constData());
        if (gravacao) {
            // its save stopped with both halves prepared
            QVERIFY2(esperaLinha(outro, lido, "PAUSED"), lido.constData());
        } else {
            outro.write("hold insert into TESTE_GRAVA (ID, ORIGEM) values (500, 'B')\n");
            QVERIFY2(esperaLinha(outro, lido, "HELD"), lido.constData());
        }

        // A save between its two phases holds its halves: the start's look for halves in limbo
        // waits for them, behind the server wait's window. The other computer's save goes on
        // then, as it would on its own within moments.
        bool seguiu = false;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TfEsperaServidor *>(w) && w->isVisible() && !seguiu) {
                    seguiu = true;
                    outro.write("\n");
                }
        });
        if (gravacao)
            vigia.start();
        {
            // this computer starts the program
            StartUp start(s.home.path());
            QVERIFY(start.ok);
            QVERIFY2(!start.log().contains(QStringLiteral("desfeita")), qPrintable(start.log()));
            QVERIFY2(!start.log().contains(QStringLiteral("confirmada")), qPrintable(start.log()));
        }
        vigia.stop();

        // the other one goes on: its save or its transaction committed whole
        lido.clear();
        if (gravacao) {
            if (!seguiu)
                outro.write("\n");
            QVERIFY2(esperaLinha(outro, lido, "OK 500"), lido.constData());
            QVERIFY(outro.waitForFinished(120000));
            QCOMPARE(outro.exitCode(), 0);
            lido += outro.readAllStandardOutput();
            QVERIFY2(!lido.contains("MSG "), lido.constData());
        } else {
            outro.write("commit\n");
            QVERIFY2(esperaLinha(outro, lido, "COMMITTED"), lido.constData());
            outro.write("quit\n");
            QVERIFY(outro.waitForFinished(120000));
        }
        // its file of connections went with it
        QTRY_VERIFY(QDir(pastaOutro.filePath(QStringLiteral("conexoes"))).entryList(QDir::Files).isEmpty());

        StartUp start(s.home.path());
        QVERIFY(start.ok);
        QCOMPARE(ids(start.main(), QStringLiteral("select ID from TESTE_GRAVA")), QSet<qint64>{500});
        if (gravacao)
            QCOMPARE(auditedIds(start.logDb()), QSet<qint64>{500});
        QVERIFY(start.main().limboTransactions().empty());
        QVERIFY(start.logDb().limboTransactions().empty());
    }
};
QOR_SERVER_TEST(TestMesmoNomeDeComputador)

#include "tst_duasfases.moc"
