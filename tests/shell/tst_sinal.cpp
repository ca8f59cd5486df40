// The program itself: SIGTERM, which the database client catches first, ends it cleanly
// through its own event loop, and the database file is whole afterwards.
#include "FbClient.h"
#include "FbEnvironment.h"
#include "QorTest.h"
#include "UQorDefBD.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <csignal>
#include <cstdio>

namespace {
// The signal mask the kernel shows for a process: true once it has a handler of its own for SIGTERM.
bool pegaSigterm(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("SigCgt:"))
            return (linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// On a server: the program's own attachment, seen by the server.
bool anexadoNoServidor(qortest::TestDatabase &db, qint64 pid)
{
    auto a = db.attach();
    fb::Transaction tr(*a);
    fb::Statement st(*a, tr,
                     QStringLiteral("select count(*) from mon$attachments where mon$remote_pid = %1").arg(pid));
    st.execute();
    return st.fetch() && st.text(0).toInt() > 0;
}
} // namespace

class TestProgramaSinal : public QObject
{
    Q_OBJECT
private slots:
    void sigtermEndsCleanly_data()
    {
        // the moment the signal comes, each told by what the program has done, never by a time
        QTest::addColumn<QString>("quando");
        QTest::newRow("at its first moment") << QStringLiteral("handler"); // before Qt and the database
        QTest::newRow("while starting") << QStringLiteral("attached");     // the splash still up
        QTest::newRow("in the main window's loop") << QStringLiteral("open");
    }

    void sigtermEndsCleanly()
    {
        QFETCH(QString, quando);
        qortest::TestDatabase db;
        QTemporaryDir home, data;
        QVERIFY(fGravaDefBD(home.filePath(QStringLiteral("DefBD.qor")),
                            QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}}));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QORVANE_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path()); // its own Firebird root
        env.remove(QStringLiteral("FIREBIRD"));
        env.remove(QStringLiteral("FIREBIRD_LOCK")); // the lock folder beside the database
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel); // its standard error is read here
        p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"), QStringList());
        QVERIFY(p.waitForStarted());
        const qint64 pid = p.processId();
        QByteArray saida;
        auto leSaida = [&] {
            saida += p.readAllStandardError();
            return saida;
        };

        QTRY_VERIFY_WITH_TIMEOUT(pegaSigterm(pid), 60000);
        if (quando != QLatin1String("handler")) {
            // attached: an embedded engine makes the database's lock file in the shared lock folder
            const QDir lock(fb::lockDirFor(db.path()));
            if (qortest::serverMode())
                QTRY_VERIFY_WITH_TIMEOUT(anexadoNoServidor(db, pid), 60000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(
                    lock.entryList({QStringLiteral("fb_lock_*")}, QDir::Files | QDir::System).size() > 0, 60000);
        }
        if (quando == QLatin1String("open")) // past the splash: the start line on its standard error
            QTRY_VERIFY_WITH_TIMEOUT(leSaida().contains("Início da aplicação: "), 60000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(pid), SIGTERM);
        const bool fim = p.waitForFinished(60000);
        std::fputs(leSaida().constData(), stderr); // what the program said (and any sanitizer report)
        QVERIFY(fim);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        // the file is whole and free again: read and write it
        auto a = db.attach();
        a->executeImmediate(QStringLiteral("update sysconfig set desystitulo = 'Depois do sinal'"));
        fb::Transaction tr(*a);
        fb::Statement st(*a, tr, QStringLiteral("select desystitulo from sysconfig"));
        st.execute();
        QVERIFY(st.fetch());
        QCOMPARE(st.text(0), QStringLiteral("Depois do sinal"));
    }
};
QOR_DB_TEST(TestProgramaSinal)

#include "tst_sinal.moc"
