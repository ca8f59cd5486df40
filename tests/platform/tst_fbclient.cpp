/*
 * Exercises the Firebird client layer against real databases: values written and read back, the
 * errors it reports, read statements kept for reuse, and one transaction over two databases. Each
 * test makes its own database, so none depends on the rows or tables of another. Writes go through
 * an explicit transaction or through executeImmediate, which is given none. The results are then
 * read with a new statement, mostly in a later transaction, so that what is compared is what the
 * database stored.
 */
#include "QorTest.h"

#include "FbClient.h"
#include "FbObserver.h"
#include "FbOnce.h"

class TestFbClient : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        db->executeImmediate(QStringLiteral("CREATE TABLE T (S VARCHAR(40), N NUMERIC(18,4), D DATE, TS TIMESTAMP, B BLOB SUB_TYPE TEXT)"));
        const QString text = QStringLiteral("Ação São João € ç");
        // The two ends of the range, 922337203685477.5807 and its negative. They have 19 digits,
        // yet fit in NUMERIC(18,4) because Firebird keeps that type as a 64-bit integer.
        const Currency big = Currency::fromRaw(INT64_MAX);
        const Currency small = Currency::fromRaw(INT64_MIN + 1);
        {
            fb::Transaction tr(*db);
            fb::Statement ins(*db, tr, QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?)"));
            // The values follow the order of the columns. The last is 17 characters repeated 5000
            // times, 85,000 in all, more than a VARCHAR can hold, so it has to travel as a blob.
            ins.bind({text, big, QDate(2026, 12, 13), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 600)), QString(text.repeated(5000))});
            ins.execute();
            QCOMPARE(ins.affectedRows(), qint64(1));
            // Here the values are written in the SQL and not bound, so the engine itself reads the
            // lowest number and the doubled quote. This checks the reading side independently of
            // bind.
            fb::Statement ins2(*db, tr, QStringLiteral("INSERT INTO T (S, N) VALUES ('x''y', -922337203685477.5807)"));
            ins2.execute();
            tr.commit();
        }
        fb::Transaction tr(*db);
        fb::Statement sel(*db, tr, QStringLiteral("SELECT S, N, D, TS, B FROM T ORDER BY N"));
        sel.execute();
        QVERIFY(sel.fetch());
        // The second row inserted comes first, as ORDER BY N puts its negative number ahead.
        QCOMPARE(sel.text(0), QStringLiteral("x'y"));
        QCOMPARE(sel.toCurrency(1), small);
        // D was left out of the second insert, so it must read as NULL and not as some default
        // date.
        QVERIFY(sel.isNull(2));
        QVERIFY(sel.fetch());
        QCOMPARE(sel.text(0), text);
        QCOMPARE(sel.toCurrency(1), big);
        QCOMPARE(sel.text(1), QStringLiteral("922337203685477.5807"));
        QCOMPARE(sel.toDate(2), QDate(2026, 12, 13));
        QCOMPARE(sel.toDateTime(3), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 600)));
        QCOMPARE(sel.text(4), text.repeated(5000));
        QCOMPARE(sel.column(1).type, fb::Type::Numeric);
        QVERIFY(!sel.fetch());
    }

    // A statement run once (prepared and run in one request) stores each value as the same
    // statement prepared and bound stores it, tells a block's number back, and fails as it does.
    void runOnceStoresAsPrepared()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        db->executeImmediate(QStringLiteral("CREATE TABLE T (K INTEGER, S VARCHAR(40), N NUMERIC(18,4), I BIGINT, F DOUBLE PRECISION, "
                                            "D DATE, H TIME, TS TIMESTAMP, B BLOB SUB_TYPE TEXT, C CHAR(3) NOT NULL)"));
        const QString texto = QStringLiteral("Ação São João € ç");
        const QString longo = texto.repeated(700); // past what goes as a plain text: a blob
        // Nine values, S to C, without the key, so the same set can be stored under two keys by
        // the two ways of running.
        const std::vector<fb::Param> valores = {texto,
                                                Currency::fromRaw(-12345678),
                                                qint64(INT64_MAX),
                                                2.5,
                                                QDate(2026, 12, 13),
                                                QTime(3, 4, 5, 600),
                                                QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 600)),
                                                QStringLiteral("x'y"),
                                                QStringLiteral("ABC")};
        const QString insere = QStringLiteral("INSERT INTO T (K, S, N, I, F, D, H, TS, B, C) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        {
            fb::Transaction tr(*db);
            std::vector<fb::Param> p1 = valores;
            // The key goes in front, which makes the ten parameters of the insert. Row 1 is run
            // once; the same vector with its key changed to 3 is bound to the prepared statement
            // further down.
            p1.insert(p1.begin(), 1);
            fb::executeOnce(*db, tr, insere, p1);
            // a row of NULLs, and a long text
            std::vector<fb::Param> p2(10);
            // A default-made parameter is stored as NULL. Only K, B (index 8) and C (index 9) get
            // a value; C needs one because it is NOT NULL, and its text NUL is just three letters.
            p2[0] = 2;
            p2[8] = longo;
            p2[9] = QStringLiteral("NUL");
            fb::executeOnce(*db, tr, insere, p2);
            fb::Statement prep(*db, tr, insere);
            p1[0] = 3;
            prep.bind(p1);
            prep.execute();
            // the block's number comes back
            const qint64 n = fb::executeOnce(*db, tr, QStringLiteral("execute block returns (n bigint) as begin n = current_transaction; suspend; end"),
                                             {}, true);
            // The same number asked for by a prepared statement in tr: the two agree only if the
            // block ran in this transaction and not in one of its own.
            fb::Statement atual(*db, tr, QStringLiteral("select current_transaction from rdb$database"));
            atual.execute();
            QVERIFY(atual.fetch());
            QCOMPARE(n, atual.toInt64(0));
            atual.close();
            // a refused row fails as the prepared statement does, and the transaction goes on
            std::vector<fb::Param> p3(10);
            // Only the key is set, so C is NULL and the NOT NULL rule refuses the row. Rows 1 to 3
            // must still be committed afterwards.
            p3[0] = 4;
            QVERIFY_THROWS_EXCEPTION(fb::Error, fb::executeOnce(*db, tr, insere, p3));
            tr.commit();
        }
        fb::Transaction tr(*db);
        fb::Statement sel(*db, tr, QStringLiteral("SELECT K, S, N, I, F, D, H, TS, B, C FROM T ORDER BY K"));
        sel.execute();
        QVERIFY(sel.fetch());
        QStringList umaVez;
        // The key is left out, as it differs between the two rows by design (1 and 3); the nine
        // other columns are compared as text at the end.
        for (int i = 1; i < 10; ++i)
            umaVez << sel.text(i);
        QCOMPARE(sel.text(1), texto);
        QCOMPARE(sel.toCurrency(2), Currency::fromRaw(-12345678));
        QCOMPARE(sel.toInt64(3), qint64(INT64_MAX));
        QCOMPARE(sel.toDateTime(7), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 600)));
        QVERIFY(sel.fetch());
        QCOMPARE(sel.toInt64(0), qint64(2));
        for (int i = 1; i < 8; ++i)
            QVERIFY2(sel.isNull(i), qPrintable(QString::number(i)));
        QCOMPARE(sel.text(8), longo);
        QVERIFY(sel.fetch());
        QStringList preparado;
        for (int i = 1; i < 10; ++i)
            preparado << sel.text(i);
        QCOMPARE(umaVez, preparado);
        // A fourth row would mean that the refused insert had stored something.
        QVERIFY(!sel.fetch());
    }

    void errors()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        fb::Transaction tr(*db);
        // The statement is never executed: the unknown table is already refused as the constructor
        // prepares it. Firebird's SQL code for an unknown table is -204.
        try {
            fb::Statement s(*db, tr, QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
            QFAIL("no error");
        } catch (const fb::Error &e) {
            QVERIFY(e.message().contains(QStringLiteral("NO_SUCH_TABLE")));
            QCOMPARE(e.sqlCode(), -204);
        }
        // a second row with the same key: told apart from other errors
        db->executeImmediate(QStringLiteral("CREATE TABLE DUPLA (K INTEGER NOT NULL PRIMARY KEY)"));
        db->executeImmediate(QStringLiteral("INSERT INTO DUPLA VALUES (1)"));
        try {
            db->executeImmediate(QStringLiteral("INSERT INTO DUPLA VALUES (1)"));
            QFAIL("no error");
        } catch (const fb::Error &e) {
            QVERIFY(e.isDuplicateKey());
            QVERIFY(!e.isConflict());
            // One failure carries several engine codes; the first in the list is the one gdsCode
            // gives.
            QVERIFY(e.codes().size() > 1);
            QCOMPARE(e.codes().front(), e.gdsCode());
        }
        // The file does not exist. A failed attach throws and leaves the object unattached.
        fb::Attachment missing;
        QVERIFY_THROWS_EXCEPTION(fb::Error, missing.attach(tdb.dir() + QStringLiteral("/none.fdb"), qortest::dbUser(), qortest::dbPassword()));
        QVERIFY(!missing.isAttached());
    }

    void readStatementsKept()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        db->executeImmediate(QStringLiteral("CREATE TABLE K (N INTEGER)"));
        db->executeImmediate(QStringLiteral("INSERT INTO K VALUES (7)"));
        int preparos = 0;
        // Counts the statements prepared from here on, which is how the test sees whether a kept
        // one was reused.
        fb::setPrepareObserver([&preparos](const QString &) { ++preparos; });
        const QString sql = QStringLiteral("SELECT N FROM K");
        // Takes the statement for this SQL text, reads the first row and gives the statement back.
        // An empty table gives -1, a value the test never stores.
        auto le = [&] {
            std::unique_ptr<fb::Statement> st = db->takeReadStatement(sql);
            st->execute();
            const qint64 n = st->fetch() ? st->toInt64(0) : -1;
            db->giveBackReadStatement(std::move(st)); // its cursor still open
            return n;
        };
        QCOMPARE(le(), qint64(7));
        QCOMPARE(le(), qint64(7));
        QCOMPARE(preparos, 1); // given back, run again without a second prepare
        // two at once: the one in use is not handed out twice
        std::unique_ptr<fb::Statement> a = db->takeReadStatement(sql);
        std::unique_ptr<fb::Statement> b = db->takeReadStatement(sql);
        QVERIFY(a.get() != b.get());
        // The first of the two takes the kept statement and the second has to be prepared, so the
        // count goes from 1 to 2.
        QCOMPARE(preparos, 2);
        db->giveBackReadStatement(std::move(a));
        db->giveBackReadStatement(std::move(b));
        // The observer holds preparos by reference, so it is removed while that variable still
        // exists.
        fb::setPrepareObserver(nullptr);
        // a change of structure of a table they read is not refused as "in use" (the kept
        // read transaction, which holds what it read, ended first)
        db->endReadTransaction();
        db->executeImmediate(QStringLiteral("DROP TABLE K"));
        db->executeImmediate(QStringLiteral("CREATE TABLE K (N INTEGER, M INTEGER)"));
        // The new table has no rows, so the same SQL text must give -1 and not the 7 read from the
        // dropped one.
        QCOMPARE(le(), qint64(-1));
        // The read just made opened the kept read transaction again; it has to end before the
        // table is dropped once more.
        db->endReadTransaction();
        fb::Transaction tr(*db);
        // The temporary statement is gone at the end of this line, before the commit.
        fb::Statement(*db, tr, QStringLiteral("DROP TABLE K")).execute();
        tr.commit();
    }

    void twoDatabasesRollBackTogether()
    {
        qortest::TestDatabase tdb;
        const QString logPath = tdb.copyAs(QStringLiteral("log.fdb"));
        auto main = tdb.attach();
        fb::Attachment log;
        log.attach(logPath, qortest::dbUser(), qortest::dbPassword());
        main->executeImmediate(QStringLiteral("CREATE TABLE A (X INTEGER)"));
        // NOT NULL is what lets the test make the second database refuse a row while the first
        // accepts its own.
        log.executeImmediate(QStringLiteral("CREATE TABLE L (X INTEGER NOT NULL)"));
        {
            // One transaction over both attachments; each statement names the one it works on.
            fb::Transaction tr({main.get(), &log});
            fb::Statement(*main, tr, QStringLiteral("INSERT INTO A VALUES (1)")).execute();
            fb::Statement bad(log, tr, QStringLiteral("INSERT INTO L VALUES (NULL)"));
            QVERIFY_THROWS_EXCEPTION(fb::Error, bad.execute());
            // The insert in the main database had succeeded, so this must undo it along with the
            // failed one.
            tr.rollback();
        }
        {
            fb::Transaction tr({main.get(), &log});
            fb::Statement(*main, tr, QStringLiteral("INSERT INTO A VALUES (2)")).execute();
            fb::Statement(log, tr, QStringLiteral("INSERT INTO L VALUES (2)")).execute();
            tr.commit();
        }
        fb::Transaction tr({main.get(), &log});
        fb::Statement a(*main, tr, QStringLiteral("SELECT LIST(X) FROM A"));
        a.execute();
        QVERIFY(a.fetch());
        // LIST joins the values with commas: had the row of the first transaction survived, both 1
        // and 2 would be in the text.
        QCOMPARE(a.text(0), QStringLiteral("2"));
        fb::Statement l(log, tr, QStringLiteral("SELECT COUNT(*) FROM L"));
        l.execute();
        QVERIFY(l.fetch());
        QCOMPARE(l.toInt64(0), qint64(1));
    }
};
QOR_DB_TEST(TestFbClient)
#include "tst_fbclient.moc"
