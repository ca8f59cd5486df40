// The program itself: SIGTERM, which the database client catches first, ends it cleanly
// through its own event loop, and the database file is whole afterwards.
#include "FbClient.h"
#include "FbEnvironment.h"
#include "QorTest.h"
#include "UQorDefBD.h"

#include <QDir>
#include <QProcess>
#include <csignal>

class TestProgramaSinal : public QObject
{
    Q_OBJECT
private slots:
    void sigtermEndsCleanly_data()
    {
        QTest::addColumn<int>("espera");
        // at once: the request lands while the start-up is still queueing its first dialogs
        QTest::newRow("while starting") << 0;
        QTest::newRow("in the main window's loop") << 2500;
    }

    void sigtermEndsCleanly()
    {
        QFETCH(int, espera);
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
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"), QStringList());
        QVERIFY(p.waitForStarted());

        // attached once the engine has made the database's lock file in the shared lock folder
        const QDir lock(fb::lockDirFor(db.path()));
        if (qortest::serverMode())
            QTest::qWait(1500); // a server keeps its lock files; give the start-up time to attach
        else
            QTRY_VERIFY_WITH_TIMEOUT(lock.entryList({QStringLiteral("fb_lock_*")}, QDir::Files | QDir::System).size() > 0,
                                     30000);
        if (espera > 0)
            QTest::qWait(espera); // past the splash: into the main window's event loop
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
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
