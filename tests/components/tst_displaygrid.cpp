/*
 * Drives a real display grid on a shown form and checks its paging, keys, mouse and record search.
 * A fixture builds numbered rows in an in-memory data set, attaches the set to the grid, opens it,
 * and gathers grid events and message boxes in two string lists that the tests compare. Searches
 * run either through the dialog, handled by a callback set before the key is sent, or by calling
 * the grid directly.
 */
#include "QorTest.h"
#include "QorTestSearch.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Rows in memory, handed out in pages; counts what was read.
class MemoryDataSet : public TQorDataSet
{
public:
    QStringList names = {"CODIGO", "NOME", "VALOR"};
    QList<QStringList> rows;
    bool active = false;
    int fetched = 0;

    // The first signal goes out while the old state still stands and the second once the new one
    // is complete, so listeners can bracket the change. Zeroing fetched makes paging start over;
    // close() leaves rows alone, so reopening serves the same data.
    void open()
    {
        emit aboutToReset();
        active = true;
        fetched = 0;
        emit reset();
    }
    void close()
    {
        emit aboutToReset();
        active = false;
        fetched = 0;
        emit reset();
    }
    bool Active() const override { return active; }
    int FieldCount() const override { return int(names.size()); }
    QString FieldName(int f) const override { return names.value(f); }
    bool FieldIsNumber(int f) const override { return f == 2; }
    int FetchedCount() const override { return fetched; }
    bool AllFetched() const override { return fetched >= rows.size(); }
    // Hands out at most what is left: with 500 rows and 450 fetched, a request for 100 returns 50,
    // and at the end it returns 0. No signal is emitted, so the caller learns of the new rows from
    // the return value.
    int FetchMore(int count) override
    {
        const int n = std::min<int>(count, int(rows.size()) - fetched);
        fetched += n;
        return n;
    }
    // A row not yet fetched reads as empty text even though it exists in rows, so a grid that
    // reads ahead of its paging shows up as a wrong value.
    QString FieldText(int row, int f) const override { return row < fetched ? rows.value(row).value(f) : QString(); }
};

struct DisplayForm : qortest::SearchDialogDriver<DisplayForm>
{
    QWidget form;
    TQorDisplayGrid *grid;
    MemoryDataSet ds;
    QStringList log;
    QStringList shown;
    // Declared after shown, so it is destroyed before the list its lambda writes to. A message
    // without a caption is recorded with a leading '|'.
    qordialogs::ScopedPresenter presenter{[this](const QorMessageRequest &r) {
        shown << r.caption + u'|' + r.text;
        return QorAnswer::Ok;
    }};

    // Record i sits at row i - 1: i = 4 gives "0004", "par 4", "40" at row 3. Odd and even names
    // differ in case and prefix, which the search tests depend on.
    DisplayForm(int n = 500)
    {
        for (int i = 1; i <= n; ++i)
            ds.rows << QStringList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                                   i % 2 ? QStringLiteral("IMPAR %1").arg(i) : QStringLiteral("par %1").arg(i),
                                   QString::number(i * 10)};
        auto *lay = new QVBoxLayout(&form);
        grid = new TQorDisplayGrid(&form);
        lay->addWidget(grid);
        grid->SetDataSet(&ds);
        grid->OnAccept = [this](QObject *) { log << QStringLiteral("Accept ") + grid->ColumnText(1); };
        grid->OnCancel = [this](QObject *) { log << QStringLiteral("Cancel"); };
        grid->OnDblClick = [this](QObject *) { log << QStringLiteral("DblClick"); };
        ds.open();
        form.resize(400, 300);
        form.show();
        grid->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestDisplayGrid : public QObject
{
    Q_OBJECT

private slots:
    // The tester checks the model as it changes, so the test makes it change: row 700 forces
    // reading beyond the rows fetched so far, and closing and reopening resets it.
    void modelIsConsistent()
    {
        DisplayForm f(1000);
        QAbstractItemModelTester tester(f.grid->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.ds.fetched < 1000);
        f.grid->GoToRecord(700);
        f.ds.close();
        f.ds.open();
        QCOMPARE(f.grid->CurrentRecord(), 0);
    }

    void opensOnTheFirstRecordWithoutReadingAll()
    {
        DisplayForm f(5000);
        QVERIFY(f.ds.fetched > 0 && f.ds.fetched < 5000);
        QCOMPARE(f.grid->CurrentRecord(), 0);
        // ColumnText counts columns from 1, while the model's header sections below count from 0.
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0001"));
        QCOMPARE(f.grid->Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        QCOMPARE(f.grid->palette().color(QPalette::Text), QColor(0x55, 0x55, 0x55));
        QVERIFY(f.grid->horizontalHeader()->font().bold());
    }

    void acceptCancelAndDoubleClick()
    {
        DisplayForm f;
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Escape);
        const QRect cell = f.grid->visualRect(f.grid->Model()->index(2, 1));
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        qortest::doubleClick(f.grid->viewport(), cell.center());
        QHeaderView *h = f.grid->horizontalHeader();
        // The header double click leaves the record alone, so it logs the same DblClick and
        // "Accept 0003" pair as the cell did.
        qortest::doubleClick(h->viewport(), QPoint(h->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(f.log, QStringList({"Accept 0002", "Cancel", "DblClick", "Accept 0003", "DblClick", "Accept 0003"}));
    }

    void typedLetterSearches()
    {
        DisplayForm f;
        f.onDialog([](TQorSearchDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Pesquisa"));
            QVERIFY(!d->Contains());
            d->cbColuna->setCurrentIndex(1);
            d->edPesquisa->setText(QStringLiteral("PAR 4"));
            d->bPesquisar->click();
        });
        f.key(Qt::Key_P);
        QVERIFY(f.opened);
        QCOMPARE(f.openedWith, QStringLiteral("P"));
        QCOMPARE(f.columnsOffered, 3);
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0004")); // "par 4": case ignored
        QVERIFY(f.shown.isEmpty());
        QVERIFY(f.grid->SearchDialog() == nullptr);
    }

    void searchFromHereAndContaining()
    {
        DisplayForm f;
        f.grid->GoToRecord(9); // "par 10"
        // The search starts after the current record: "par 10" itself contains "r 1" when case is
        // ignored, yet the hit is "IMPAR 11".
        QVERIFY(f.grid->FindRecord(2, QStringLiteral("R 1"), true, false));
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0011"));
        // Matching the start of the text from the first record, this passes over "IMPAR 1", which
        // merely contains the text, and stops at "par 10".
        QVERIFY(f.grid->FindRecord(2, QStringLiteral("par 1"), false, true));
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0010"));
        QVERIFY(f.grid->FindRecord(3, QStringLiteral("4990"), false, true)); // read on past the first page
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0499"));
    }

    // A failed search leaves the current record in place, so Return still accepts 0005. On a
    // closed data set the search fails without any message.
    void noMatchShowsTheMessageAndKeepsTheRecord()
    {
        DisplayForm f;
        f.grid->GoToRecord(4);
        QVERIFY(!f.grid->FindRecord(2, QStringLiteral("XYZ"), true, true));
        QCOMPARE(f.shown, QStringList({QStringLiteral("|A pesquisa não encontrou resultados")}));
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0005"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.log, QStringList({"Accept 0005"}));
        f.ds.close();
        f.shown.clear();
        QVERIFY(!f.grid->FindRecord(1, QStringLiteral("1"), true, true));
        QVERIFY(f.shown.isEmpty());
    }

    void pesquisarFalseIgnoresLettersButNotCtrlF()
    {
        DisplayForm f;
        f.grid->Pesquisar = false;
        f.onDialog([](TQorSearchDialog *d) { d->reject(); });
        f.key(Qt::Key_B);
        QVERIFY(!f.opened);
        f.onDialog([](TQorSearchDialog *d) {
            QVERIFY(d->SearchText().isEmpty());
            QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
        });
        // The shortcut's own letter must not end up in the search text, which the callback expects
        // to be empty.
        f.key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.opened);
        QCOMPARE(f.grid->CurrentRecord(), 0);
    }

    void functionKeysAndKeypad()
    {
        DisplayForm f;
        for (int k : {int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4), int(Qt::Key_F12)}) {
            f.onDialog([](TQorSearchDialog *d) { d->reject(); });
            f.key(k);
            QVERIFY(!f.opened);
        }
        f.onDialog([](TQorSearchDialog *d) { d->reject(); });
        f.key(Qt::Key_7, Qt::KeypadModifier);
        QVERIFY(f.opened);
        QCOMPARE(f.openedWith, QStringLiteral("7"));
    }

    // The nested call must return with the first dialog still current. Since inner starts at 0,
    // the test also fails if the callback does not run before ShowSearch returns.
    void oneDialogAtATime()
    {
        DisplayForm f;
        int inner = 0;
        f.onDialog([&](TQorSearchDialog *d) {
            // a key typed while the dialog is open opens no second one
            f.grid->ShowSearch(QStringLiteral("X"));
            inner = f.grid->SearchDialog() == d ? 1 : 0;
            d->reject();
        });
        f.grid->ShowSearch(QString());
        QCOMPARE(inner, 1);
    }

    void ctrlARefreshesAndGoesToTheFirstRecord()
    {
        DisplayForm f;
        f.grid->GoToRecord(30);
        int refreshed = 0;
        // The handler deliberately ends on record 5: the final position 0 shows that the grid
        // moves to the first record after the handler returns. That record is now 0002, because
        // 0001 was removed.
        f.grid->OnAtualiza = [&](QObject *sender) {
            QCOMPARE(sender, static_cast<QObject *>(f.grid));
            ++refreshed;
            f.ds.rows.removeFirst();
            f.ds.close();
            f.ds.open();
            f.grid->GoToRecord(5);
        };
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(refreshed, 1);
        QCOMPARE(f.grid->CurrentRecord(), 0);
        QCOMPARE(f.grid->ColumnText(1), QStringLiteral("0002"));
    }

    void wheelIsIgnored()
    {
        DisplayForm f;
        const int before = f.grid->verticalScrollBar()->value();
        // The wheel turns downwards, by four notches of 120, because the grid stands at its first
        // record and an upward turn would prove nothing.
        QWheelEvent w(QPointF(10, 10), f.grid->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.grid->viewport(), &w);
        QCOMPARE(f.grid->verticalScrollBar()->value(), before);
    }
};

QOR_TEST(TestDisplayGrid)
#include "tst_displaygrid.moc"
