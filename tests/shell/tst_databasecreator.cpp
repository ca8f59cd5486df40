#include "QorTest.h"

#include "DatabaseCreator.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

class TestDatabaseCreator : public QObject
{
    Q_OBJECT
private slots:
    void refusesABlankAdministratorPassword()
    {
        QTemporaryDir dir;
        DatabaseCreateOptions o;
        o.path = dir.filePath(QStringLiteral("novo.fdb"));
        QCOMPARE(createDatabase(o), QStringLiteral("A senha do primeiro usuário não pode estar em branco"));
        QVERIFY(!QFile::exists(o.path));
    }

    void keepsAnExistingFile()
    {
        QTemporaryDir dir;
        DatabaseCreateOptions o;
        o.path = dir.filePath(QStringLiteral("existente.fdb"));
        o.adminPassword = QStringLiteral("x");
        QFile f(o.path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("dados");
        f.close();
        QVERIFY(createDatabase(o).contains(QStringLiteral("já existe")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("dados"));
    }

    void generatesAFreshPassword()
    {
        const QString a = generateAdminPassword();
        QVERIFY(a.size() >= 12);
        QVERIFY(a != generateAdminPassword());
    }
};

QOR_TEST(TestDatabaseCreator)

// A new database and its log database, made by the program: owner and group only, the
// lock folder beside them shared by the group, DefBD.qor naming both.
class TestNewDatabaseFiles : public QObject
{
    Q_OBJECT
private slots:
    void modesAndLockFolder()
    {
        QTemporaryDir home, data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD"));
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QORVANE_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"),
                {QStringLiteral("--create-database"), home.filePath(QStringLiteral("qorvane.fdb")),
                 QStringLiteral("--log-database"), home.filePath(QStringLiteral("qorvane_log.fdb")),
                 QStringLiteral("--admin-password"), QStringLiteral("test")});
        QVERIFY(p.waitForFinished(180000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());

        const auto others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const char *name : {"qorvane.fdb", "qorvane_log.fdb"}) {
            const QFileInfo fi(home.filePath(QString::fromLatin1(name)));
            QVERIFY(fi.exists());
            QVERIFY(fi.permissions() & QFileDevice::WriteOwner);
            QVERIFY(fi.permissions() & QFileDevice::WriteGroup);
            QVERIFY2(!(fi.permissions() & others), name);
        }
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(home.filePath(QStringLiteral("firebird-lock"))).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(02770));
        QFile def(home.filePath(QStringLiteral("DefBD.qor")));
        QVERIFY(def.open(QIODevice::ReadOnly));
        QVERIFY(def.readAll().contains("[LOG]=" + QFile::encodeName(home.filePath(QStringLiteral("qorvane_log.fdb")))));
    }
};
QOR_DB_TEST(TestNewDatabaseFiles)
#include "tst_databasecreator.moc"
