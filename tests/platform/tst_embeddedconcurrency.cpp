/*
 * Starts a helper program several times at once against the embedded engine, since the locks and
 * the shared root under test work between processes and not inside one. The first test has two
 * processes insert into one table and then counts the rows from here; the second has eight prepare
 * the same new folder and then looks at the files they left. Both are skipped when the tests run
 * against a server.
 */
#include "FbClient.h"
#include "FbEnvironment.h"
#include "QorTest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Two processes writing to one embedded file through our Firebird root and shared
// lock folder: every committed row must be there afterwards.
class TestEmbeddedConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void twoProcessesLoseNoRow()
    {
        if (qortest::serverMode())
            QSKIP("the embedded engine's shared lock folder; a server keeps its own");
        qortest::TestDatabase db;
        {
            // The block ends this attachment before the helpers start, leaving the table created
            // for them to fill.
            auto a = db.attach();
            a->executeImmediate(QStringLiteral("create table CONC_TESTE (ID integer, ORIGEM varchar(10))"));
        }
        const QString helper = qortest::binaryDir() + QStringLiteral("/tests/qor_fbinserter");
        QVERIFY2(QFile::exists(helper), qPrintable(helper));
        const int perProcess = 400;

        QProcess p1, p2;
        for (QProcess *p : {&p1, &p2}) {
            p->setProcessEnvironment(fb::toolEnvironment());
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        // Both are started before either is waited for, so that their writes overlap.
        p1.start(helper, {db.path(), QStringLiteral("A"), QString::number(perProcess)});
        p2.start(helper, {db.path(), QStringLiteral("B"), QString::number(perProcess)});
        QVERIFY(p1.waitForStarted() && p2.waitForStarted());
        QVERIFY(p1.waitForFinished(120000));
        QVERIFY(p2.waitForFinished(120000));
        QCOMPARE(p1.exitCode(), 0);
        QCOMPARE(p2.exitCode(), 0);

        auto a = db.attach();
        fb::Transaction tr(*a);
        // The two counts tell different failures apart: count(*) below 400 is a lost row,
        // count(distinct id) below 400 an ID missing or stored twice by the same process.
        fb::Statement st(*a, tr,
                         QStringLiteral("select origem, count(*), count(distinct id) from CONC_TESTE group by origem "
                                        "order by origem"));
        st.execute();
        QStringList seen;
        while (st.fetch()) {
            seen << st.text(0);
            QCOMPARE(st.toInt64(1), qint64(perProcess));
            QCOMPARE(st.toInt64(2), qint64(perProcess));
        }
        // A process that stored nothing has no group and so never reaches the checks in the loop;
        // the list of origins catches that.
        QCOMPARE(seen, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    // Programs starting at once on a computer where the data folder is new prepare the same
    // Firebird root together: each must find it whole (its character sets working), none
    // refused because another was writing the same file.
    void programsStartingTogetherPrepareOneRoot()
    {
        if (qortest::serverMode())
            QSKIP("the embedded engine's root; a server keeps its own");
        qortest::TestDatabase db;
        const QString helper = qortest::binaryDir() + QStringLiteral("/tests/qor_fbinserter");
        constexpr int kProgramas = 8;
        for (int rodada = 0; rodada < 3; ++rodada) {
            // A new folder in each round, so the programs find no root there and have to make it.
            QTemporaryDir pasta;
            const QString raiz = pasta.filePath(QStringLiteral("firebird"));
            const QString travas = pasta.filePath(QStringLiteral("travas"));
            std::vector<std::unique_ptr<QProcess>> ps;
            for (int i = 0; i < kProgramas; ++i) {
                auto p = std::make_unique<QProcess>();
                p->setProcessChannelMode(QProcess::MergedChannels);
                ps.push_back(std::move(p));
            }
            for (auto &p : ps)
                p->start(helper, {QStringLiteral("--prepare"), raiz, travas, db.path()});
            // Waiting begins only once all eight are started; waiting inside the first loop would
            // run them one after another.
            for (auto &p : ps) {
                QVERIFY(p->waitForFinished(120000));
                // The exit status comes first because an exit code means something only after a
                // normal exit. The merged output becomes the failure message.
                QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                         qPrintable(QString::fromLocal8Bit(p->readAll())));
            }
            // A copy cut short by another program would differ in size from the system's file.
            for (const char *f : {"intl/libfbintl.so", "intl/fbintl.conf", "firebird.msg"})
                QCOMPARE(QFileInfo(raiz + u'/' + QLatin1String(f)).size(),
                         QFileInfo(fb::systemFirebirdDir() + u'/' + QLatin1String(f)).size());
            // nothing left of the copies' own names
            QCOMPARE(QDir(raiz).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
            // entryList does not go into subfolders, so intl is searched on its own.
            QCOMPARE(QDir(raiz + QStringLiteral("/intl")).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
        }
    }
};
QOR_DB_TEST(TestEmbeddedConcurrency)

#include "tst_embeddedconcurrency.moc"
