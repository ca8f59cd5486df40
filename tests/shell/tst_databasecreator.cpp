#include "QorTest.h"

#include "DatabaseCreator.h"

#include <QFile>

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
#include "tst_databasecreator.moc"
