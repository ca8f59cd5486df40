/*
 * Runs the query data set, the grids and the fill routines against a Firebird database whose table
 * TSTROWS holds 100,000 rows computed from their ID, so expected texts can be worked out by hand.
 * Qt Test calls initTestCase once to build that data, init before each test or data row, and
 * cleanupTestCase at the end. Some tests open a QorQueryDataSet of their own; the consulta, fill
 * and lookup tests share the one behind fDataSetConsulta(), which can stay open from one test to
 * the next. Errors reach a test either as an exception or as a message text gathered by
 * m_messages. FieldText takes a row and a field counted from 0, while AsStr takes a column and a
 * row counted from 1.
 */
#include "FbClient.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorShape.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorGridFill.h"
#include "UQorMsg.h"
#include "UQorServicos.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

using qortest::exec;

// A grid of n text columns.
void columns(TQorCustomGrid *g, int n)
{
    // Columns are reached as Items(i) counted from 0 but as cells counted from 1, so Items(2) is
    // the column read by AsStr(3, row).
    for (int i = 0; i < n; ++i)
        g->Columns()->Add();
}

} // namespace

// The query data set, the display grid over it, the fill routines and the services that
// read the database.
class TestGridDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<qortest::MessageCatcher> m_messages;
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

    // Dereferences m_db, so it may be called only between initTestCase and cleanupTestCase.
    fb::Attachment &db() { return m_db->db(); }
    QStringList shown() const { return m_messages->texts(); }

private slots:
    void initTestCase()
    {
        // Made before the database and released after it, so the catcher is there for as long as
        // the database is.
        m_messages = std::make_unique<qortest::MessageCatcher>();
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // A statement of its own, because the block below cannot be compiled until the table
        // exists.
        exec(db(), QStringLiteral("CREATE TABLE TSTROWS (ID INTEGER NOT NULL, NM VARCHAR(30), VL NUMERIC(18,4), "
                                  "DT DATE, ATIVO CHAR(1))"));
        exec(db(), QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
            "INSERT INTO TSTROWS VALUES (:I, 'NOME ' || :I, :I / 4.0, DATEADD(:I DAY TO DATE '2000-01-01'), "
            "IIF(MOD(:I, 2) = 0, 'S', 'N')); I = I + 1; END END"));
    }
    void cleanupTestCase()
    {
        // The lookup fills leave this shared data set open, and it outlives the tests, so it has
        // to let go of its query before the database goes away.
        fDataSetConsulta().Close();
        m_db.reset();
        m_messages.reset();
    }
    // Also runs before each data row, so a test that counts messages sees just its own.
    void init() { m_messages->clear(); }

    void dataSetReadsInPages()
    {
        QorQueryDataSet ds;
        ds.SetCommandText(QStringLiteral("select ID, NM, VL, DT from TSTROWS order by ID"));
        ds.Open();
        QVERIFY(ds.Active());
        QCOMPARE(ds.FieldCount(), 4);
        QCOMPARE(ds.FieldName(1), QStringLiteral("NM"));
        QVERIFY(ds.FieldIsNumber(2));
        // Open runs the select and describes its fields, but no row counts as fetched until
        // FetchMore asks for it.
        QCOMPARE(ds.FetchedCount(), 0);
        QCOMPARE(ds.FetchMore(3), 3);
        QCOMPARE(ds.FieldText(2, 1), QStringLiteral("NOME 3"));
        // Row 1 is ID 2, and 2 / 4 = 0.5 is shown with a decimal comma and without the trailing
        // zeros of its four-decimal scale.
        QCOMPARE(ds.FieldText(1, 2), QStringLiteral("0,5"));
        QCOMPARE(ds.FieldText(0, 3), QStringLiteral("02/01/2000"));
        QVERIFY(!ds.AllFetched());
        ds.Close();
        QVERIFY(!ds.Active());
        QCOMPARE(ds.FetchedCount(), 0);
        ds.SetCommandText(QStringLiteral("select nope from TSTROWS"));
        // Used directly, the data set throws on a bad select and stays closed; pAbreConsulta turns
        // the same kind of failure into a message.
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds.Open());
        QVERIFY(!ds.Active());
    }

    // A whole result spans several storage blocks; a row longer than a block stays whole.
    void dataSetKeepsEveryRowOfALargeResult()
    {
        QorQueryDataSet ds;
        ds.SetCommandText(QStringLiteral("select ID, NM, VL, DT, ATIVO from TSTROWS order by ID"));
        ds.Open();
        // RecordCount gives the size of the whole result, not of a first page, and afterwards even
        // the last row can be read by its index.
        QCOMPARE(ds.RecordCount(), 100000);
        for (int id : {1, 9999, 40000, 65537, 100000}) {
            QCOMPARE(ds.FieldText(id - 1, 0), QString::number(id));
            QCOMPARE(ds.FieldText(id - 1, 1), QStringLiteral("NOME %1").arg(id));
            QCOMPARE(ds.FieldText(id - 1, 3), QDate(2000, 1, 1).addDays(id).toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(ds.FieldText(id - 1, 4), id % 2 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        }
        // The last row's value is 100000 / 4, a whole number, so no decimal comma appears.
        QCOMPARE(ds.FieldText(99999, 2), QStringLiteral("25000"));

        // The middle row's text grows by 30,000 characters in each of 50 turns, to 1,500,000 in
        // all. The short rows on both sides show whether storing it disturbs its neighbours. The
        // data set is still open here: a new text and another Open replace the old result.
        ds.SetCommandText(QStringLiteral(
            "execute block returns (ID integer, TX blob sub_type text) as declare i integer = 0; begin "
            "ID = 1; TX = 'a'; suspend; ID = 2; TX = ''; while (i < 50) do begin TX = TX || lpad('', 30000, 'x'); "
            "i = i + 1; end suspend; ID = 3; TX = 'c'; suspend; end"));
        ds.Open();
        QCOMPARE(ds.RecordCount(), 3);
        QCOMPARE(ds.FieldText(0, 1), QStringLiteral("a"));
        QCOMPARE(ds.FieldText(1, 0), QStringLiteral("2"));
        QCOMPARE(ds.FieldText(1, 1), QString(1500000, u'x'));
        QCOMPARE(ds.FieldText(2, 0), QStringLiteral("3"));
        QCOMPARE(ds.FieldText(2, 1), QStringLiteral("c"));
    }

    // Every value comes back as read, whatever its length (a length takes one byte up to
    // 127, two up to 16,383, three up to 2,097,151, then four), beside empty texts, NULLs
    // and numbers, and so do its neighbours; also the rows a list takes with it.
    void dataSetKeepsValuesOfEveryLength_data()
    {
        QTest::addColumn<int>("length");
        // The sizes sit on both sides of the steps where the length needs another byte: 127 and
        // 128, 16383 and 16384, and 2097152, the first to need four. 20000 fills TX exactly.
        for (int n : {0, 1, 127, 128, 16383, 16384, 20000, 2097152})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void dataSetKeepsValuesOfEveryLength()
    {
        QFETCH(int, length);
        QorQueryDataSet ds;
        // TX is capped at its declared 20,000 characters; BL doubles from 30,000 until long enough
        // and is then cut, so 2097152 takes seven doublings to 3,840,000. Output variables keep
        // their values from one suspend to the next, which is why row 2, which sets neither VAZIO
        // nor ULT, still returns '' and 'fim'.
        ds.SetCommandText(QStringLiteral(
            "execute block returns (ID integer, VAZIO varchar(10), NULO varchar(10), TX varchar(20000), "
            "BL blob sub_type text, VL numeric(18,2), ULT varchar(5)) as begin "
            "ID = 1; VAZIO = ''; NULO = null; TX = 'a'; BL = 'b'; VL = 1.5; ULT = 'fim'; suspend; "
            "ID = 2; TX = lpad('', minvalue(%1, 20000), 'x'); BL = lpad('', 30000, 'y'); "
            "while (char_length(BL) < %1) do BL = BL || BL; "
            "BL = substring(BL from 1 for %1); VL = -2; suspend; "
            "ID = 3; VAZIO = null; TX = ''; BL = null; VL = null; ULT = 'z'; suspend; end")
                              .arg(length));
        ds.Open();
        // Stops one row short of the end, so that TakeRest has both rows already read and a row
        // still pending to hand over.
        QCOMPARE(ds.FetchMore(2), 2);
        const std::unique_ptr<QorQueryDataSet> resto = ds.TakeRest(true);
        QVERIFY(resto);
        QCOMPARE(resto->RecordCount(), 3);
        // NULL and empty text both come back as an empty string, so the two cannot be told apart
        // through FieldText.
        const QStringList esperado[] = {
            {"1", "", "", "a", "b", "1,5", "fim"},
            {"2", "", "", QString(std::min(length, 20000), u'x'), QString(length, u'y'), "-2", "fim"},
            {"3", "", "", "", "", "", "z"},
        };
        for (int r = 0; r < 3; ++r)
            for (int f = 0; f < 7; ++f) {
                QCOMPARE(resto->FieldText(r, f), esperado[r][f]);
                // ds read two rows before the hand-over and must still give them; the third is
                // reachable through resto alone.
                if (r < 2)
                    QCOMPARE(ds.FieldText(r, f), esperado[r][f]);
            }
        QCOMPARE(ds.FetchedCount(), 2);
    }

    // Reads run on the connection's kept read-only transaction: opening, reading and
    // closing start no transaction (and so wait for no commit); a select that writes gets
    // a transaction of its own and still gives its rows.
    void dataSetReadsOnTheKeptReadTransaction()
    {
        // Firebird numbers transactions in sequence, so the id of a fresh one tells how many were
        // started since the last probe. The probe uses up one number itself.
        auto proxima = [this] {
            fb::Transaction tr(db(), fb::Access::ReadOnly);
            return tr.id();
        };
        // Makes sure the kept transaction is already running before the first probe; started
        // later, it would be counted as one more.
        db().readTransaction();
        const qint64 antes = proxima();
        QorQueryDataSet ds;
        for (int i = 0; i < 3; ++i) {
            ds.SetCommandText(QStringLiteral("select ID, NM from TSTROWS where ID <= 500 order by ID"));
            ds.Open();
            QCOMPARE(ds.RecordCount(), 500);
            ds.Close();
        }
        // The fill routines have to keep to the same rule, so a grid fill is done between the two
        // probes as well.
        TQorGrid grid;
        columns(&grid, 2);
        pPreencheGridSQL(nullptr, &grid, {QStringLiteral("ID"), QStringLiteral("NM")},
                         QStringLiteral("from TSTROWS where ID <= 3 order by ID"));
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(proxima(), antes + 1); // only the probe itself

        ds.SetCommandText(QStringLiteral("select gen_id(SQ_CADPRO_CDPROREF, 1) from rdb$database"));
        ds.Open();
        QCOMPARE(ds.RecordCount(), 1);
        const qint64 primeiro = ds.FieldText(0, 0).toLongLong();
        // gen_id moves the sequence each time it is evaluated, so a difference of exactly 1 shows
        // that opening and counting ran the select once and did not repeat it.
        ds.Open();
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(ds.FieldText(0, 0).toLongLong(), primeiro + 1);
        QVERIFY(shown().isEmpty());
    }

    // A select walking equal keys by a descending second key shows each run of equal keys
    // reversed, in whatever pages it is read; the runs that end a page are held back
    // until they are whole.
    void dataSetShowsRunsOfEqualKeysReversed_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("pages of 7") << 7;
        QTest::newRow("all at once") << 1000;
    }
    void dataSetShowsRunsOfEqualKeysReversed()
    {
        QFETCH(int, page);
        QorQueryDataSet ds;
        // Names the field whose equal neighbouring values form a run. NULLs count as equal to each
        // other here: 40, 30, 20, 10 come from the select and are shown as 10, 20, 30, 40.
        ds.SetTieField(QStringLiteral("GRUPO"));
        // groups by ID / 10 (ID 1 to 9 alone in group 0), descending; the 10s also NULL
        ds.SetCommandText(QStringLiteral(
            "select iif(mod(ID, 10) = 0, null, ID / 10) GRUPO, ID from TSTROWS where ID <= 45 "
            "order by 1 desc nulls last, ID desc"));
        ds.Open();
        int antes = 0;
        // The loop ends on AllFetched and not on the number returned, since rows held back at the
        // end of a page can make that number differ from the page size. What must hold is that
        // FetchedCount grows by exactly the number returned.
        while (!ds.AllFetched()) {
            const int n = ds.FetchMore(page);
            QCOMPARE(ds.FetchedCount(), antes + n);
            antes = ds.FetchedCount();
        }
        QStringList ids;
        for (int r = 0; r < ds.FetchedCount(); ++r)
            ids << ds.FieldText(r, 1);
        // Built in display order: the groups still descend, but inside each the IDs ascend, so
        // group 4 gives 41 to 45, group 3 gives 31 to 39, and so on. The multiples of 10 have a
        // NULL group and come last.
        QStringList esperado;
        for (int grupo : {4, 3, 2, 1})
            for (int id = grupo * 10 + 1; id <= std::min(grupo * 10 + 9, 45); ++id)
                esperado << QString::number(id);
        for (int id = 1; id <= 9; ++id)
            esperado << QString::number(id);
        for (int id : {10, 20, 30, 40})
            esperado << QString::number(id);
        QCOMPARE(ids, esperado);
        QCOMPARE(ds.FieldText(0, 0), QStringLiteral("4"));
        // without it the order is the select's
        ds.SetTieField(QString());
        ds.Open();
        QCOMPARE(ds.RecordCount(), 45);
        QCOMPARE(ds.FieldText(0, 1), QStringLiteral("45"));
    }

    void displayGridOpensWithoutReadingEverything()
    {
        // Declared before the grid that points to it, so that the grid is destroyed first.
        QorQueryDataSet ds;
        TQorDisplayGrid grid;
        // The small window limits how many rows the view needs, which keeps the reads below the
        // bounds checked further down.
        grid.resize(400, 300);
        grid.SetDataSet(&ds);
        ds.SetCommandText(QStringLiteral("select ID, NM from TSTROWS order by ID"));
        ds.Open();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCoreApplication::processEvents();
        QVERIFY(ds.FetchedCount() > 0);
        QVERIFY2(ds.FetchedCount() < 1000, qPrintable(QString::number(ds.FetchedCount())));
        // CurrentRecord counts from 0, while the column passed to ColumnText counts from 1.
        QCOMPARE(grid.CurrentRecord(), 0);
        QCOMPARE(grid.ColumnText(2), QStringLiteral("NOME 1"));
        // moving down reads on as the view needs it
        const int before = ds.FetchedCount();
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(&grid, Qt::Key_PageDown);
        QVERIFY(ds.FetchedCount() > before);
        QVERIFY(ds.FetchedCount() < 100000);
        // a search reads until it finds
        QVERIFY(grid.FindRecord(2, QStringLiteral("nome 5000"), false, true));
        // The hit became the current record although the text was given in lower case, and the
        // rows after it were not all read.
        QCOMPARE(grid.ColumnText(1), QStringLiteral("5000"));
        QVERIFY(ds.FetchedCount() < 100000);
        // no match: the message, and the record stays
        QVERIFY(!grid.FindRecord(2, QStringLiteral("ZZZ"), true, false));
        QCOMPARE(shown(), QStringList({QStringLiteral("A pesquisa não encontrou resultados")}));
        QCOMPARE(grid.ColumnText(1), QStringLiteral("5000"));
        // Only the end of the result can prove that there is no match, so a failed search reads
        // all 100,000 rows.
        QVERIFY(ds.AllFetched());
        QCOMPARE(ds.FetchedCount(), 100000);
        // refresh: the screen reopens, the grid goes to the first record
        grid.OnAtualiza = [&](QObject *) {
            ds.Close();
            ds.SetCommandText(QStringLiteral("select ID, NM from TSTROWS where ID > 10 order by ID"));
            ds.Open();
        };
        // Ctrl+A calls OnAtualiza, which reopens the data set with other rows; the grid must leave
        // record 5000 for the new first one, ID 11.
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(grid.ColumnText(1), QStringLiteral("11"));
        ds.Close();
        // With the data set closed the grid stays usable: it gives empty text, and a search
        // returns false.
        QCOMPARE(grid.ColumnText(1), QString());
        QVERIFY(!grid.FindRecord(1, QStringLiteral("1"), true, true));
    }

    void consultaCountsAndReports()
    {
        // This routine takes the table and the condition apart, while pAbreConsulta takes the
        // whole from clause. Both open the shared data set, whose rows fQtdRegistrosConsulta
        // counts.
        pAbreConsultaTabela(nullptr, {"ID", "NM"}, "TSTROWS", "ID <= 25");
        QCOMPARE(fQtdRegistrosConsulta(), 25);
        QCOMPARE(fDataSetConsulta().FieldText(24, 0), QStringLiteral("25"));
        pAbreConsulta(nullptr, {"NOPE"}, "from TSTROWS");
        QVERIFY(!fDataSetConsulta().Active());
        QCOMPARE(fQtdRegistrosConsulta(), 0);
        QCOMPARE(shown().size(), 1);
        // Only the fixed start of the message is compared, so the test does not depend on the
        // wording of the database error.
        QVERIFY(shown().first().startsWith(QStringLiteral("Ocorreu o seguinte erro ao Realizar a Consulta: ")));
    }

    void fillGrid()
    {
        TQorGrid grid;
        columns(&grid, 5);
        grid.Columns()->Items(2)->SetTypeColumn(tcNumber);
        grid.Columns()->Items(4)->SetTypeColumn(tcCheckBox);
        // The order of the IN list has no effect: row 1 is ID 1 and row 3 is ID 3.
        pPreencheGrid(nullptr, &grid, {"ID", "NM", "VL", "DT", "ATIVO"}, "TSTROWS", "ID in (3, 1, 2)");
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(grid.AsStr(2, 1), QStringLiteral("NOME 1"));
        QCOMPARE(grid.AsStr(2, 3), QStringLiteral("NOME 3"));
        QCOMPARE(grid.AsStr(3, 2), QStringLiteral("0,5"));
        // Row 3 is ID 3, so its date is 1 January 2000 plus three days.
        QCOMPARE(grid.AsStr(4, 3), QStringLiteral("04/01/2000"));
        // A check box column reads 'S' as ticked and 'N' as not; ID 2 is even and so holds 'S'.
        QVERIFY(grid.GetAsBln(5, 2));
        QVERIFY(!grid.GetAsBln(5, 1));
        // A grid fill copies its rows and closes the shared data set, unlike a lookup fill.
        QVERIFY(!fDataSetConsulta().Active());

        pPreencheGridSQL(nullptr, &grid, {"ID", "NM"}, "from TSTROWS where ID < 0");
        // A grid without data still has one blank row, so RowCount alone cannot tell an empty
        // result from a single record; IsBlankRow can.
        QCOMPARE(grid.RowCount(), 1);
        QVERIFY(grid.IsBlankRow(1));

        pPreencheGridSQL(nullptr, &grid, {"ID"}, "from TSTROWS where ID = 7");
        // The fill replaces the blank row left by the empty result instead of adding below it.
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.AsStr(1, 1), QStringLiteral("7"));
        QVERIFY(shown().isEmpty());

        // a failing select shows its message and leaves one blank row
        pPreencheGrid(nullptr, &grid, {"NOPE"}, "TSTROWS", "");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(grid.RowCount(), 1);
        QVERIFY(grid.IsBlankRow(1));
    }

    void fillLookupLeavesTheDataSetOpen()
    {
        TQorLookup lookup;
        columns(&lookup, 2);
        pPreencheLookupSQL(nullptr, &lookup, {"ID", "NM"}, "from TSTROWS where ID between 10 and 14 order by ID desc");
        QCOMPARE(lookup.RowCount(), 5);
        QCOMPARE(lookup.AsStr(1, 1), QStringLiteral("14"));
        QCOMPARE(lookup.AsStr(2, 5), QStringLiteral("NOME 10"));
        // The lookup may still need rows from it later, when the user moves past the first page.
        // The next fill therefore starts while it is open and must replace its result.
        QVERIFY(fDataSetConsulta().Active());
        pPreencheLookup(nullptr, &lookup, {"ID", "NM"}, "TSTROWS", "ID = 99");
        QCOMPARE(lookup.RowCount(), 1);
        QCOMPARE(lookup.AsStr(2, 1), QStringLiteral("NOME 99"));
    }

    // A list of a result larger than its first page keeps the rows packed as read, not a
    // cell per value: Ctrl+End reads them all, a title click sorts them, a search finds
    // them, check boxes show ticked; writing a cell turns them into cells, all kept.
    void lookupListKeepsALargeResultPacked()
    {
        QWidget form;
        // Owned by the form, which deletes it at the end of the test.
        auto *lookup = new TQorLookup(&form);
        (new QVBoxLayout(&form))->addWidget(lookup);
        columns(lookup, 3);
        lookup->Columns()->Items(2)->SetTypeColumn(tcCheckBox);
        pPreencheLookupSQL(nullptr, lookup, {"ID", "NM", "ATIVO"}, "from TSTROWS where ID <= 5000 order by ID");
        QVERIFY(lookup->Model()->HasPackedRows());
        // RowCount covers the rows loaded so far, here a first page of 100 out of 5000;
        // HasPendingRows tells that more can follow.
        QCOMPARE(lookup->RowCount(), 100);
        QVERIFY(lookup->HasPendingRows());
        QCOMPARE(lookup->AsStr(2, 100), QStringLiteral("NOME 100"));
        form.resize(400, 300);
        form.show();
        lookup->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QTest::keyClick(lookup, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lookup->RowCount(), 5000);
        QCOMPARE(lookup->CurrentRow(), 5000);
        QVERIFY(!lookup->HasPendingRows());
        QCOMPARE(lookup->AsStr(1, 5000), QStringLiteral("5000"));
        QCOMPARE(lookup->AsStr(2, 4321), QStringLiteral("NOME 4321"));
        QVERIFY(lookup->Model()->GetAsBln(3, 4322));
        QVERIFY(!lookup->Model()->GetAsBln(3, 4321));
        // Model indexes count from 0, row first: index(4321, 1) is row 4322, column 2 in the terms
        // of AsStr.
        QCOMPARE(lookup->Model()->data(lookup->Model()->index(4321, 1)).toString(), QStringLiteral("NOME 4322"));
        QCOMPARE(lookup->FindRow(2, QStringLiteral("NOME 4999"), false, true), 4999);

        QHeaderView *h = lookup->horizontalHeader();
        // Section 1 is the second column, NM; the offset puts the click inside its title.
        const QPoint titulo(h->sectionViewportPosition(1) + 5, 5);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        QCOMPARE(lookup->AsStr(2, 1), QStringLiteral("NOME 1"));
        // The sort compares text, not numbers, so 'NOME 10' follows 'NOME 1'. A second click
        // reverses the order, which puts 'NOME 999' first.
        QCOMPARE(lookup->AsStr(2, 2), QStringLiteral("NOME 10"));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        QCOMPARE(lookup->AsStr(2, 1), QStringLiteral("NOME 999"));
        QCOMPARE(lookup->AsStr(1, 1), QStringLiteral("999"));
        // Whole rows move with the sort: row 1 is now ID 999, whose odd number means an unticked
        // box.
        QVERIFY(!lookup->Model()->GetAsBln(3, 1));
        QCOMPARE(lookup->AsStr(2, 5000), QStringLiteral("NOME 1"));
        QVERIFY(lookup->Model()->HasPackedRows());

        lookup->SetCellText(2, 1, QStringLiteral("ESCRITO"));
        QVERIFY(!lookup->Model()->HasPackedRows());
        QCOMPARE(lookup->RowCount(), 5000);
        QCOMPARE(lookup->AsStr(2, 1), QStringLiteral("ESCRITO"));
        QCOMPARE(lookup->AsStr(1, 1), QStringLiteral("999"));
        // Turning packed rows into cells must keep the sorted order, so 998 stays second, with its
        // box ticked because it is even.
        QCOMPARE(lookup->AsStr(2, 2), QStringLiteral("NOME 998"));
        QCOMPARE(lookup->AsStr(1, 5000), QStringLiteral("1"));
        QVERIFY(lookup->Model()->GetAsBln(3, 2));

        // a refill lets the packed rows of the last result go; rows read after a cell was
        // written come as cells
        pPreencheLookupSQL(nullptr, lookup, {"ID", "NM", "ATIVO"}, "from TSTROWS where ID <= 300 order by ID desc");
        QVERIFY(lookup->Model()->HasPackedRows());
        QCOMPARE(lookup->AsStr(1, 1), QStringLiteral("300"));
        // Written while 200 of the 300 rows are still unread, so that the rows Ctrl+End brings in
        // join a list that already holds cells.
        lookup->SetCellText(2, 1, QStringLiteral("ESCRITO"));
        QTest::keyClick(lookup, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lookup->RowCount(), 300);
        QCOMPARE(lookup->AsStr(1, 300), QStringLiteral("1"));
        QCOMPARE(lookup->AsStr(2, 1), QStringLiteral("ESCRITO"));
        lookup->Clear();
        QVERIFY(!lookup->Model()->HasPackedRows());
        QCOMPARE(lookup->RowCount(), 1);
        QVERIFY(lookup->IsBlankRow(1));
    }

    void vehicles()
    {
        exec(db(), QStringLiteral("INSERT INTO CADUF (cdUF, nmUF) VALUES ('SC', 'SANTA CATARINA')"));
        exec(db(), QStringLiteral("INSERT INTO CADCLIFOR (cdCliFor, nmCliFor) VALUES ('000001', 'CLIENTE')"));
        // Vehicle 0002 is inserted before 0001, so the order expected below comes from the query
        // and not from the order of insertion.
        exec(db(), QStringLiteral("INSERT INTO CADCLIFORVEIC (cdCliFor, cdVeic, nuPlaca, cdUf) VALUES "
                                  "('000001', '0002', 'BBB2222', NULL)"));
        exec(db(), QStringLiteral("INSERT INTO CADCLIFORVEIC (cdCliFor, cdVeic, nuPlaca, deCarreta, cdUf) VALUES "
                                  "('000001', '0001', 'AAA1111', 'CARRETA', 'SC')"));
        TQorGrid grid;
        columns(&grid, 19);
        pPreencheVeiculos(nullptr, &grid, QStringLiteral("000001"));
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.AsStr(1, 1), QStringLiteral("0001"));
        QCOMPARE(grid.AsStr(2, 1), QStringLiteral("AAA-1111")); // the plate as typed and printed
        QCOMPARE(grid.AsStr(3, 1), QStringLiteral("CARRETA"));
        QCOMPARE(grid.AsStr(19, 1), QStringLiteral("SANTA CATARINA"));
        // A vehicle without a state is still listed, with an empty state name; joining only
        // matching states would drop it.
        QCOMPARE(grid.AsStr(19, 2), QString());
        // a quote in the code stays inside its constant
        pPreencheVeiculos(nullptr, &grid, QStringLiteral("x' or '1'='1"));
        // If the quote ended the constant, the condition '1'='1' would hold and bring vehicles
        // back. The blank row shows that the whole text was compared as one code.
        QCOMPARE(grid.RowCount(), 1);
        QVERIFY(grid.IsBlankRow(1));
    }

    void vehicleColumns_data()
    {
        QTest::addColumn<QString>("param"); // vlparam1|vlparam2|vlparam3, or empty for no row
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QString>("title3");
        QTest::addColumn<int>("widening");
        const QList<int> allButNmuf = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        QTest::newRow("no parameter") << "" << allButNmuf << "DECARRETA" << 0;
        // The free width is shared by the visible columns: 1000 less 36 less two columns of 64
        // leaves 836, so each gains 418 and ends at 482. A widening of 0 means the width of
        // visible columns is not checked.
        QTest::newRow("two columns") << "CDVEIC, NUPLACA||" << QList<int>{1, 2} << "DECARRETA" << (1000 - 36 - 128) / 2;
        // Names from the first and the second value are both shown. The third value renames column
        // 3 even though that column is hidden here.
        QTest::newRow("second value and title") << "NUPLACA|NMUF|Reboque" << QList<int>{2, 19} << "Reboque" << (1000 - 36 - 128) / 2;
    }
    void vehicleColumns()
    {
        QFETCH(QString, param);
        QFETCH(QList<int>, visible);
        QFETCH(QString, title3);
        QFETCH(int, widening);
        // The database is shared by the data rows, so the setting left by the previous one has to
        // go first.
        exec(db(), QStringLiteral("DELETE FROM SYSPARAM WHERE cdParam = 'CADCLIFOR_COLUNAS_VEIC'"));
        if (!param.isEmpty()) {
            // A non-empty param must contain two bars, since v[2] is read below; 'CDVEIC,
            // NUPLACA||' gives one name list and two empty parts.
            const QStringList v = param.split(u'|');
            exec(db(), QStringLiteral("INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES "
                                      "('CADCLIFOR_COLUNAS_VEIC', %1, %2, %3)")
                           .arg(fAspas(v[0]), fAspas(v[1]), fAspas(v[2])));
        }
        TQorGrid grid;
        columns(&grid, 19);
        // Set beforehand, so that the test can see the caption kept when no third value is
        // configured.
        grid.Columns()->Items(2)->Title()->SetCaption(QStringLiteral("DECARRETA"));
        // Has to come before pColunasVeiculo, which works out the widening from the grid's width.
        grid.resize(1000, 200);
        pColunasVeiculo(nullptr, &grid);
        for (int n = 1; n <= 19; ++n) {
            TQorColumn *c = grid.Columns()->Items(n - 1);
            QCOMPARE(c->Visible(), visible.contains(n));
            // A hidden column also becomes read-only and keeps its width of 64, so it takes no
            // share of the widening.
            if (!visible.contains(n)) {
                QVERIFY(c->ReadOnly());
                QCOMPARE(c->Width(), 64);
            } else if (widening > 0) {
                QCOMPARE(c->Width(), 64 + widening);
            }
        }
        QCOMPARE(grid.Columns()->Items(2)->Title()->Caption(), title3);
    }

    void clientStatusColour_data()
    {
        // "-" and an empty text are different cases: the first leaves SYSCONFIG without a row, the
        // second stores a row with an empty colour.
        QTest::addColumn<QString>("configured"); // DeCorCliBloqueado / DeCorCliAtencao, or "-" for no row
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("expected"); // invalid: stays hidden
        QTest::newRow("blocked, default") << "-" << "B" << QColor(0xFF, 0x80, 0x00);
        QTest::newRow("attention, default") << "-" << "C" << QColor(Qt::red);
        QTest::newRow("collection") << "-" << "E" << QColor(0, 0, 0xFF);
        QTest::newRow("inactive") << "-" << "I" << QColor(0, 0x80, 0);
        QTest::newRow("no restriction") << "-" << "S" << QColor(0, 0x80, 0);
        QTest::newRow("other status") << "-" << "X" << QColor();
        QTest::newRow("configured name") << "clNavy" << "B" << QColor(0, 0, 0x80);
        // In a number of this form blue is the high byte and red the low one, so $00FF0000 is blue
        // and not red.
        QTest::newRow("configured number") << "$00FF0000" << "C" << QColor(0, 0, 0xFF);
        QTest::newRow("unreadable falls back") << "vermelho" << "B" << QColor(0xFF, 0x80, 0x00);
        QTest::newRow("empty falls back") << "" << "C" << QColor(Qt::red);
    }
    void clientStatusColour()
    {
        QFETCH(QString, configured);
        QFETCH(QString, status);
        QFETCH(QColor, expected);
        // Emptied for each data row, so that the default colours are tested with no configuration
        // at all. The insert then puts the same value in both colour fields, and status B or C
        // picks which one is read.
        exec(db(), QStringLiteral("DELETE FROM SYSCONFIG"));
        if (configured != QLatin1String("-"))
            exec(db(), QStringLiteral("INSERT INTO SYSCONFIG (cdConfig, DeCorCliBloqueado, DeCorCliAtencao) "
                                      "VALUES ('X', %1, %1)")
                           .arg(fAspas(configured)));
        // The form is shown first because isVisible is false for a child of a hidden window,
        // whatever the routine did to the shape.
        QWidget form;
        TQorShape shape(&form);
        form.show();
        pCorSituacaoCliente(&shape, status);
        QCOMPARE(shape.isVisible(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(shape.brushColor(), expected);
        // An unreadable or empty colour falls back to the default without telling the user.
        QVERIFY(shown().isEmpty());
    }
};

QOR_DB_TEST(TestGridDataSet)
#include "tst_griddataset.moc"
