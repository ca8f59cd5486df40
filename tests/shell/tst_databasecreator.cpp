/*
 * Checks how a new database is made, from two sides. The first class calls createDatabase and
 * generateAdminPassword directly and judges the returned text and the file on disk. The other two
 * start the shell program as a child process with its own QORVANE_HOME and XDG_DATA_HOME, then
 * compare its exit code, its output and what it left in those folders. Temporary folders are local
 * to a test method, so the tests hand nothing to one another.
 */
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
        // Only the path is set: the password keeps its default, which is the blank one this case
        // needs.
        o.path = dir.filePath(QStringLiteral("novo.fdb"));
        QCOMPARE(createDatabase(o), QStringLiteral("A senha do primeiro usuário não pode estar em branco"));
        // The refusal has to come before the file is made, or a later try would meet a leftover at
        // the same path.
        QVERIFY(!QFile::exists(o.path));
    }

    void keepsAnExistingFile()
    {
        QTemporaryDir dir;
        DatabaseCreateOptions o;
        o.path = dir.filePath(QStringLiteral("existente.fdb"));
        // With a password given, the blank password refusal cannot hide the one about the existing
        // file.
        o.adminPassword = QStringLiteral("x");
        QFile f(o.path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("dados");
        // Closing flushes the five bytes to disk before createDatabase looks at the path, and lets
        // the same QFile be opened again for reading below.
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
        // Values inherited from the caller's environment could point the child at another Firebird
        // setup or lock folder, and the folder checked below would then prove nothing.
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
        // Waits up to three minutes; the exit code means something only once the process has
        // finished.
        QVERIFY(p.waitForFinished(180000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());

        const auto others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const char *name : {"qorvane.fdb", "qorvane_log.fdb"}) {
            const QFileInfo fi(home.filePath(QString::fromLatin1(name)));
            QVERIFY(fi.exists());
            QVERIFY(fi.permissions() & QFileDevice::WriteOwner);
            QVERIFY(fi.permissions() & QFileDevice::WriteGroup);
            // Fails if even one of the three bits is set: mode 0660 passes, 0664 does not because
            // of ReadOther.
            QVERIFY2(!(fi.permissions() & others), name);
        }
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(home.filePath(QStringLiteral("firebird-lock"))).constData(), &st) == 0);
        // The mask drops the file type and keeps the special bits. 02770 is full access for owner
        // and group plus setgid, so on Linux files made inside take the folder's group.
        QCOMPARE(st.st_mode & 07777, mode_t(02770));
        QFile def(home.filePath(QStringLiteral("DefBD.qor")));
        QVERIFY(def.open(QIODevice::ReadOnly));
        QVERIFY(def.readAll().contains("[LOG]=" + QFile::encodeName(home.filePath(QStringLiteral("qorvane_log.fdb")))));
    }
};
QOR_DB_TEST(TestNewDatabaseFiles)

// The data folder DefBD.qor goes into: made when it is missing, or the reason it cannot be,
// before a database is made anywhere.
class TestDataFolder : public QObject
{
    Q_OBJECT
    static int cria(const QString &home, const QStringList &args, const QString &dataHome, QString *saida)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD"));
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QORVANE_HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"), args);
        // End of file on standard input keeps a child that asks for something from waiting until
        // the timeout.
        p.closeWriteChannel();
        // A timeout gives -1, which matches neither the 0 nor the 1 the callers expect, and leaves
        // saida as it was.
        if (!p.waitForFinished(180000))
            return -1;
        *saida = QString::fromUtf8(p.readAll());
        return p.exitCode();
    }
private slots:
    void madeWhenMissing()
    {
        QTemporaryDir raiz, data;
        // Two levels are missing below raiz, so the parent folder has to be made as well.
        const QString home = raiz.filePath(QStringLiteral("qorvane-servidor/dados"));
        const QString banco = raiz.filePath(QStringLiteral("banco.fdb"));
        QString saida;
        QCOMPARE(cria(home, {QStringLiteral("--create-database"), banco, QStringLiteral("--admin-password"), QStringLiteral("x")},
                      data.path(), &saida),
                 0);
        QVERIFY2(saida.contains(QStringLiteral("Configuração gravada: ") + home + QStringLiteral("/DefBD.qor")), qPrintable(saida));
        // The size tells a filled database from an empty file left at that path.
        QVERIFY(QFileInfo(banco).size() > 100000);
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(home).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QFile def(home + QStringLiteral("/DefBD.qor"));
        QVERIFY(def.open(QIODevice::ReadOnly));
        QVERIFY(def.readAll().contains("[PTH]=" + QFile::encodeName(banco)));

        // the second try finds the settings there and asks for --replace, as before
        QCOMPARE(cria(home, {QStringLiteral("--create-database"), raiz.filePath(QStringLiteral("outro.fdb"))}, data.path(), &saida), 1);
        QVERIFY2(saida.contains(QStringLiteral("já existe (use --replace ou --no-defbd)")), qPrintable(saida));
    }

    // A folder that cannot be made: refused before the database is made, on a file or on a
    // server (here one that nobody answers on: the refusal never gets as far as asking).
    void refusedBeforeTheDatabase_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void refusedBeforeTheDatabase()
    {
        QFETCH(bool, servidor);
        QTemporaryDir raiz, data;
        QFile arquivo(raiz.filePath(QStringLiteral("arquivo")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // The parent is a regular file, so making the folder fails whatever the user's rights,
        // even for root.
        const QString home = raiz.filePath(QStringLiteral("arquivo/dados"));
        const QString banco = servidor ? QStringLiteral("127.0.0.1/1:/tmp/nenhum.fdb") : raiz.filePath(QStringLiteral("banco.fdb"));
        QString saida;
        QCOMPARE(cria(home, {QStringLiteral("--create-database"), banco, QStringLiteral("--admin-password"), QStringLiteral("x")},
                      data.path(), &saida),
                 1);
        // The match is at the start of the merged output, so a connection error printed first in
        // the server row would fail here.
        QVERIFY2(saida.startsWith(QStringLiteral("Não foi possível criar a pasta de dados ") + home + u'\n'), qPrintable(saida));
        QVERIFY(!QFileInfo::exists(raiz.filePath(QStringLiteral("banco.fdb"))));
    }
};
QOR_TEST(TestDataFolder)
#include "tst_databasecreator.moc"
