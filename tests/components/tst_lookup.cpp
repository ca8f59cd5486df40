/*
 * Drives a look-up grid and its search dialog with key and mouse events, then checks the row
 * reached, the accepts and cancels logged, the messages and the column titles. Every test builds
 * its own small form, so no grid state passes from one to the next. A test that expects the dialog
 * registers a handler first and then triggers the opening; the handler works the dialog while it
 * is up, and the checks on the grid come after the trigger returns.
 */
#include "QorTest.h"
#include "QorTestMessages.h"
#include "QorTestSearch.h"

#include "QorControls.h"
#include "QorLookup.h"

#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A form with a look-up list of two columns: code and name.
struct LookupForm : qortest::SearchDialogDriver<LookupForm>
{
    // Parent of the grid and its layout, so Qt deletes both with this member and no test frees
    // them.
    QWidget form;
    TQorLookup *grid = nullptr;
    // Filled by the two handlers in the order they fire, so one list comparison checks both the
    // events and their sequence.
    QStringList log;

    LookupForm()
    {
        auto *lay = new QVBoxLayout(&form);
        grid = new TQorLookup(&form);
        lay->addWidget(grid);
        // Column 1 is the code and column 2 the name; fromUtf8 is needed for the accented letter
        // in a narrow literal.
        for (const char *t : {"Código", "Nome"})
            grid->Columns()->Add()->Title()->SetCaption(QString::fromUtf8(t));
        const QStringList codes = {"01", "02", "03", "04", "05"};
        const QStringList names = {"ALFA", "BETA", "CARLOS BRAVO", "BRAVO", "DELTA"};
        grid->SetRowCount(5);
        // Grid rows count from 1 and the lists from 0, hence r - 1: row 3 gets "03" and "CARLOS
        // BRAVO".
        for (int r = 1; r <= 5; ++r) {
            grid->SetCellText(1, r, codes.at(r - 1));
            grid->SetCellText(2, r, names.at(r - 1));
        }
        // Logs the code from column 1 whatever the current column is. A sender other than the grid
        // adds a "?", which makes the log comparisons fail.
        grid->OnAccept = [this](QObject *s) { log << QStringLiteral("Accept ") + grid->AsStr(1, grid->CurrentRow()) + (s == grid ? "" : "?"); };
        grid->OnCancel = [this](QObject *) { log << QStringLiteral("Cancel"); };
        form.resize(400, 300);
        form.show();
        grid->setFocus();
        // Lets the pending show and focus events be handled before a test sends keys.
        QCoreApplication::processEvents();
    }
};

// Maps the two flags to the radio groups, where index 0 is all rows or containing, and index 1 is
// from this row or starting with. The click comes last because it runs the search with whatever is
// set by then.
void pesquisa(TQorSearchDialog *d, const QString &text, bool allRows, bool contains)
{
    d->edPesquisa->setText(text);
    d->rgProcurar->setItemIndex(allRows ? 0 : 1);
    d->rgTipo->setItemIndex(contains ? 0 : 1);
    d->bPesquisar->click();
}

} // namespace

class TestLookup : public QObject
{
    Q_OBJECT

private slots:
    void acceptAndCancelKeys()
    {
        LookupForm f;
        f.grid->GoToRow(2);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.log, QStringList({"Accept 02", "Cancel"}));
        QVERIFY(!f.grid->EditorMode());
    }

    void typedLetterOpensTheDialog()
    {
        LookupForm f;
        f.grid->GoToCol(2);
        TQorSearchDialog *seen = nullptr;
        f.onDialog([&](TQorSearchDialog *d) {
            seen = d;
            QCOMPARE(d->windowTitle(), QStringLiteral("Pesquisa"));
            // laid out by the font in use, never below its designed 326 x 175
            QVERIFY(d->width() >= 326 && d->height() >= 175);
            QCOMPARE(d->Column(), 2);
            QCOMPARE(d->cbColuna->count(), 2);
            QVERIFY(!d->Contains()); // "No começo"
            QVERIFY(d->FromFirst());  // "Todas as linhas"
            // The cursor stands after the typed letter with nothing selected, so the next letter
            // adds to "B" instead of replacing it.
            QCOMPARE(d->edPesquisa->cursorPosition(), 1);
            QVERIFY(!d->edPesquisa->hasSelectedText());
            QCOMPARE(d->rgTipo->button(1)->text(), QStringLiteral("No começo"));
            QCOMPARE(d->rgProcurar->button(1)->text(), QStringLiteral("A partir desta linha"));
            QCOMPARE(d->bPesquisar->text(), QStringLiteral("Pesquisar"));
            d->bPesquisar->click();
        });
        f.key(Qt::Key_B);
        QVERIFY(f.opened);
        QCOMPARE(f.openedWith, QStringLiteral("B"));
        QCOMPARE(f.grid->CurrentRow(), 2); // BETA: the first name starting with B
        QVERIFY(f.grid->SearchDialog() == nullptr);
        QVERIFY(seen);
    }

    void searchModes_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allRows");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<int>("expected");
        // Both "bra" rows start on row 5 and still find an earlier row, so all rows means from the
        // top. Starting with gives BRAVO in row 4, while containing stops sooner, at CARLOS BRAVO
        // in row 3. The lower-case text also shows that case is ignored.
        QTest::newRow("all rows, starting") << 5 << "bra" << true << false << 4;
        QTest::newRow("all rows, containing") << 5 << "bra" << true << true << 3;
        // Row 3 itself contains BRA, yet row 4 is expected: searching from here begins below the
        // current row. For the same reason ALFA is not found from row 1 in the next case.
        QTest::newRow("from here, containing") << 3 << "BRA" << false << true << 4;
        QTest::newRow("from here, starting, no match") << 1 << "ALFA" << false << false << 1; // stays
        QTest::newRow("no match stays") << 3 << "ZULU" << true << true << 3;
    }
    void searchModes()
    {
        QFETCH(int, startRow);
        QFETCH(QString, text);
        QFETCH(bool, allRows);
        QFETCH(bool, contains);
        QFETCH(int, expected);
        // Created before the search so that a not-found message raised during it is collected for
        // the comparison below.
        qortest::MessageCatcher msg;
        LookupForm f;
        f.grid->GoToCol(2);
        f.grid->GoToRow(startRow);
        f.onDialog([&](TQorSearchDialog *d) { pesquisa(d, text, allRows, contains); });
        f.grid->ShowSearch(QString());
        QVERIFY(f.opened);
        QCOMPARE(f.grid->CurrentRow(), expected);
        // a search that finds nothing says so, as the display grid's does
        const bool achou = !QString(QTest::currentDataTag()).contains(QLatin1String("no match"));
        // The expected message depends on the row's tag, so a new data row that finds nothing must
        // have "no match" in its name.
        QCOMPARE(msg.texts(), achou ? QStringList() : QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
        // Enter after the search returns the row shown
        f.key(Qt::Key_Return);
        QCOMPARE(f.log.last(), QStringLiteral("Accept 0%1").arg(expected));
    }

    void pesqInicioFalseStartsOnContaining()
    {
        LookupForm f;
        f.grid->PesqInicio = false;
        bool contains = false;
        // The option is read inside the handler, while the dialog is up; reject then closes it
        // without a search.
        f.onDialog([&](TQorSearchDialog *d) {
            contains = d->Contains();
            d->reject();
        });
        f.grid->ShowSearch(QString());
        QVERIFY(contains);
    }

    // A typed letter opens the search with it; more letters and Enter in the text field
    // run the search as "Pesquisar" does.
    void enterInTheTextRunsTheSearch()
    {
        LookupForm f;
        f.grid->GoToCol(2);
        f.grid->GoToRow(1);
        bool fechou = false;
        f.onDialog([&](TQorSearchDialog *d) {
            QTest::keyClicks(d->edPesquisa, QStringLiteral("ELT"));
            QTest::keyClick(d->edPesquisa, Qt::Key_Return);
            fechou = !d->isVisible();
        });
        f.key(Qt::Key_D);
        QVERIFY(f.opened);
        QVERIFY(fechou);
        // The opening D and the typed ELT make DELTA, which is row 5.
        QCOMPARE(f.grid->CurrentRow(), 5);
    }

    void ctrlFOpensEmptyAndEscapeLeavesTheRow()
    {
        LookupForm f;
        f.grid->GoToRow(3);
        f.onDialog([](TQorSearchDialog *d) {
            QVERIFY(d->SearchText().isEmpty());
            // DELTA would move the grid to row 5 if the search ran, so staying on row 3 proves
            // that Escape dropped it. The empty log shows that the same Escape did not also cancel
            // the grid.
            d->edPesquisa->setText(QStringLiteral("DELTA"));
            QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
        });
        f.key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.opened);
        QCOMPARE(f.grid->CurrentRow(), 3);
        QVERIFY(f.log.isEmpty());
    }

    void functionKeysOpenNothing_data()
    {
        QTest::addColumn<int>("key");
        // Qt numbers the function keys consecutively, so the offset from F1 plus 1 gives the tags
        // F1 to F12.
        for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
            QTest::newRow(qPrintable(QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1))) << k;
    }
    void functionKeysOpenNothing()
    {
        QFETCH(int, key);
        LookupForm f;
        // Expected not to run; it closes a dialog that opens by mistake, so the test fails on the
        // check below instead of waiting.
        f.onDialog([](TQorSearchDialog *d) { d->reject(); });
        f.key(key);
        QVERIFY(!f.opened);
    }

    void keypadDigitOpensWithTheDigit()
    {
        LookupForm f;
        f.onDialog([](TQorSearchDialog *d) { d->reject(); });
        f.key(Qt::Key_7, Qt::KeypadModifier);
        QVERIFY(f.opened);
        QCOMPARE(f.openedWith, QStringLiteral("7"));
    }

    void titleClicksSortAscendingThenDescending()
    {
        LookupForm f;
        // Row 0 is the title row. CellClick counts columns from 1 and Items from 0, so column 2
        // here is Items(1) below.
        f.grid->CellClick(Qt::LeftButton, Qt::NoModifier, 2, 0);
        QCOMPARE(f.grid->AsStr(2, 1), QStringLiteral("ALFA"));
        QCOMPARE(f.grid->Columns()->Items(1)->Title()->Caption(), QStringLiteral("Nome (Asc)"));
        f.grid->CellClick(Qt::LeftButton, Qt::NoModifier, 2, 0);
        QCOMPARE(f.grid->AsStr(2, 1), QStringLiteral("DELTA"));
        QCOMPARE(f.grid->Columns()->Items(1)->Title()->Caption(), QStringLiteral("Nome (Desc)"));
        // A third click goes back to ascending, so the top row is ALFA again; there is no unsorted
        // step in between.
        f.grid->CellClick(Qt::LeftButton, Qt::NoModifier, 2, 0);
        QCOMPARE(f.grid->AsStr(2, 1), QStringLiteral("ALFA"));
    }

    void doubleClickAcceptsOnDataOnly()
    {
        LookupForm f;
        // Model indexes count from 0, so (1, 1) is the name in row 2, and the accept logs code 02.
        const QRect cell = f.grid->visualRect(f.grid->model()->index(1, 1));
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        qortest::doubleClick(f.grid->viewport(), cell.center());
        QCOMPARE(f.log, QStringList({"Accept 02"}));
        QHeaderView *h = f.grid->horizontalHeader();
        // A point 5 pixels inside the first title; the log must keep its single entry.
        qortest::doubleClick(h->viewport(), QPoint(h->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(f.log.size(), 1);
    }

    void columnsAreReadOnlyOnceShown()
    {
        LookupForm f;
        // The form never sets this flag itself, so the grid must have done it by the time it is
        // shown.
        QVERIFY(f.grid->Columns()->Items(0)->ReadOnly());
        QVERIFY(f.grid->Columns()->Items(1)->ReadOnly());
        f.key(Qt::Key_Return);
        QVERIFY(!f.grid->EditorMode());
    }
};

QOR_TEST(TestLookup)
#include "tst_lookup.moc"
