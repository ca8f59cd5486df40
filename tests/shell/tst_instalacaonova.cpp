// What a new installation shows and carries: the about box without the maker's settings
// of this computer, and the folders a new database names.

#include "QorTest.h"
#include "QorTestDm.h"

#include "UQorAbout.h"
#include "UQorLogin.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

// Stores a set of settings for each data row, builds the about box and reads back which labels are
// visible; a separate test queries the folder names held in the sysconfig table. initTestCase
// makes the database that newDatabaseFolders reads, and cleanupTestCase drops it. aboutBoxLines
// writes its settings before it builds the form, so that they are in place when the form starts.
class TestInstalacaoNova : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<qortest::DataModuleDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }

    // A caption of the about box shows only with its setting beside it.
    void aboutBoxLines_data()
    {
        // The names must match those in QFETCH, and each row must give its lists in this column
        // order.
        QTest::addColumn<QStringList>("ajustes"); // key=value
        QTest::addColumn<QStringList>("visiveis");
        QTest::addColumn<QStringList>("ocultos");
        const QStringList todos{"lbAtendimento", "lbFone", "lbSuporte", "lbEmail1", "lbEmail2", "lbMaisInfo", "lbSite"};
        QTest::newRow("nothing set") << QStringList() << QStringList() << todos;
        QTest::newRow("phone only") << QStringList{"Sobre/Fone=(48) 3000-0000"} << QStringList{"lbAtendimento", "lbFone"}
                                    << QStringList{"lbSuporte", "lbEmail1", "lbEmail2", "lbMaisInfo", "lbSite"};
        // A lone Email2 must bring up lbSuporte while lbEmail1 stays hidden, so lbSuporte may not
        // depend on Email1.
        QTest::newRow("second e-mail only") << QStringList{"Sobre/Email2=suporte@exemplo.com.br"}
                                            << QStringList{"lbSuporte", "lbEmail2"}
                                            << QStringList{"lbAtendimento", "lbFone", "lbEmail1", "lbMaisInfo", "lbSite"};
        QTest::newRow("everything") << QStringList{"Sobre/Nome=Qorvane", "Sobre/Cidade=Florianópolis",
                                                   "Sobre/Fone=(48) 3000-0000", "Sobre/Site=www.exemplo.com.br",
                                                   "Sobre/Email1=a@exemplo.com.br", "Sobre/Email2=b@exemplo.com.br"}
                                    << (todos + QStringList{"lbNome", "lbCidade"}) << QStringList();
    }
    void aboutBoxLines()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QStringList, visiveis);
        QFETCH(QStringList, ocultos);
        QTemporaryDir cfg;
        // Applies only to QSettings objects made afterwards, so it comes before both the writer
        // below and the form.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cfg.path());
        {
            // The inner block destroys the writer, which flushes the values to disk before the
            // form is built.
            QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
            // Only the first equals sign splits: "a=b=c" would give the key "a" and the value
            // "b=c".
            for (const QString &a : ajustes)
                s.setValue(a.section(u'=', 0, 0), a.section(u'=', 1));
        }
        TfQorAbout f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const QString &nome : visiveis) {
            auto *l = f.findChild<QLabel *>(nome);
            QVERIFY2(l && l->isVisible() && !l->text().isEmpty(), qPrintable(nome));
        }
        for (const QString &nome : ocultos) {
            auto *l = f.findChild<QLabel *>(nome);
            QVERIFY2(l && !l->isVisible(), qPrintable(nome));
        }
        QVERIFY(f.findChild<QLabel *>("lbVersao")->isVisible());
        // Enter on the OK button closes it
        f.bOK->setFocus();
        QTest::keyClick(f.bOK, Qt::Key_Return);
        QVERIFY(!f.isVisible());
    }

    // A database made by "--create-database" names its report folder and its integration
    // folder relative to the data folder.
    void newDatabaseFolders()
    {
        // One string covers both columns, and a null in either makes the whole result null and
        // fails the comparison.
        QCOMPARE(qortest::scalar(m_db->db(), "select DEPATHREL || '|' || dePathInteg from sysconfig"),
                 QString("reports|integracao"));
    }
};

QOR_DB_TEST(TestInstalacaoNova)
#include "tst_instalacaonova.moc"
