/*
 * Checks the lifetime of the data module and the functions that write to the log pane. The module
 * tests open a main and a log database and verify that the global pointer and the two connected
 * flags follow the module's life. The pane tests register a text box and a button once, then work
 * through free functions that remember them between calls. Whatever a test registers has to be
 * gone from there before the next one starts.
 */
#include "FbClient.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorDm.h"
#include "UQorLogPane.h"

#include <QPlainTextEdit>
#include <QPushButton>

class TestQorDm : public QObject
{
    Q_OBJECT
private slots:
    void dataModuleReachesBothDatabases()
    {
        qortest::TestDatabase db;
        const QString logPath = db.copyAs(QStringLiteral("log.fdb"));
        {
            // The block ends the module's life, so the checks below it see the state after
            // closing. The transaction and the statement are declared later and thus are destroyed
            // before the connections they use.
            qortest::DataModuleScope scope(db, logPath);
            QVERIFY(fQorDM);
            QVERIFY(fQorDM->SQLConnection.isAttached());
            QVERIFY(fQorDM->SQLConnection_Syslog.isAttached());
            QVERIFY(bConectado);
            QVERIFY(bConectadoLog);
            fb::Transaction tr(fQorDM->SQLConnection);
            // rdb$database is a Firebird system table with exactly one row, so this query proves a
            // working connection without needing data.
            fb::Statement st(fQorDM->SQLConnection, tr, QStringLiteral("select 1 from rdb$database"));
            st.execute();
            QVERIFY(st.fetch());
            QCOMPARE(st.toInt64(0), 1);
        }
        QVERIFY(!fQorDM);
        QVERIFY(!bConectado);
        QVERIFY(!bConectadoLog);
    }

    void freeingTheModuleClearsTheGlobal()
    {
        fQorDM = new TfQorDM;
        // Deleting through a pointer does not reset it in C++; the global is null afterwards only
        // because the module's destructor clears it.
        delete fQorDM;
        QVERIFY(!fQorDM);
    }
};
QOR_DB_TEST(TestQorDm)

class TestQorLogPane : public QObject
{
    Q_OBJECT
private slots:
    void withoutPaneNothingHappens()
    {
        pRegistraLog(nullptr, nullptr);
        // Without a pane the line is dropped, not kept for a pane registered later.
        pAdicionaLog(QStringLiteral("linha"));
        pMostraLog();
        QVERIFY(fTextoLog().isEmpty());
    }

    void appendsLinesAndShowsPane()
    {
        QWidget w;
        auto *reLog = new QPlainTextEdit(&w);
        auto *bEsconde = new QPushButton(QStringLiteral("Esconder LOG"), &w);
        reLog->setReadOnly(true);
        reLog->hide();
        reLog->setEnabled(false);
        bEsconde->hide();
        bEsconde->setEnabled(false);
        w.show();
        pRegistraLog(reLog, bEsconde);

        // The CR LF inside the text comes back as a single line feed, and a second call starts a
        // new line. Adding lines leaves the pane hidden.
        pAdicionaLog(QStringLiteral("Início: 13/12/2026\r\n=-=-"));
        pAdicionaLog(QStringLiteral("segunda"));
        QCOMPARE(fTextoLog(), QStringLiteral("Início: 13/12/2026\n=-=-\nsegunda"));
        QVERIFY(!reLog->isVisible());

        pMostraLog();
        QVERIFY(reLog->isVisible() && reLog->isEnabled());
        QVERIFY(bEsconde->isVisible() && bEsconde->isEnabled());
        pEscondeLog();
        QVERIFY(!reLog->isVisible() && !reLog->isEnabled());
        QVERIFY(!bEsconde->isVisible() && !bEsconde->isEnabled());
        // Unregisters the two widgets before they go out of scope.
        pRegistraLog(nullptr, nullptr);
    }

    void paneDestroyedIsForgotten()
    {
        {
            QPlainTextEdit reLog;
            pRegistraLog(&reLog, nullptr);
        }
        pAdicionaLog(QStringLiteral("sem painel"));
        QVERIFY(fTextoLog().isEmpty());
    }
};
QOR_TEST(TestQorLogPane)

#include "tst_qordm.moc"
