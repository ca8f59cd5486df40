/*
 * Drives a TQorGrid with key presses, mouse clicks, focus changes and direct calls, then checks
 * where the cursor stands, what the cells hold and which events were raised in which order.
 * GridForm puts the grid on a shown form; its handlers append to log and set grid->Erro from the
 * veto and fail flags, while questions and messages land in asked and are answered with reply. A
 * test normally starts with fill() or enter(), which put the cursor on cell (1, 1) and then empty
 * both lists, so later comparisons see just the test's own steps. Columns and rows count from 1 in
 * the grid's calls, but from 0 in Columns()->Items() and in the model.
 */
#include "QorTest.h"

#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A form with a line edit and a grid of five columns: 1 "Código", 2 "Nome" (text),
// 3 "Valor" (number, ",0.00"), 4 "Data" (date), 5 "Ativo" (check box); every event
// the grid raises is written to log.
struct GridForm
{
    // Parent of the widgets below and so their owner: the raw pointers are valid as long as the
    // form lives and must not be deleted by hand.
    QWidget form;
    // Takes the focus when a test leaves the grid. The focus chain wraps round, so both Tab past
    // the last cell and Shift+Tab before the first one end here.
    QLineEdit *other = nullptr;
    TQorGrid *grid = nullptr;
    // Created with the form but not tied to the grid; a test that needs the grid to reach it sets
    // grid->XollaMain itself.
    TQorXolla *xolla = nullptr;
    QStringList log;
    // Texts of the questions and messages shown since the last enter(). An empty list is how a
    // test proves that nothing was asked.
    QStringList asked;
    // The answer given to each question; false acts as an operator who declines.
    bool reply = true;
    // Switches read by the handlers at the moment an event comes, so a test can flip them between
    // two keys without installing the handlers again.
    bool vetoRow = false, vetoCol = false, failSave = false, failDelete = false;
    // Answers dialogs in place of real ones, which would block the test. It captures this, so a
    // GridForm must stay where it was built, and it is declared after asked and reply because it
    // uses both: members are built in order and destroyed in reverse.
    qordialogs::ScopedPresenter answers{[this](qordialogs::Kind, QWidget *, const QString &t) {
        asked << t;
        return reply;
    }};

    // Leaves the form active with the focus in the line edit, so that giving the grid the focus
    // later is a real focus change and raises its entry events.
    GridForm()
    {
        auto *lay = new QVBoxLayout(&form);
        other = new QLineEdit(&form);
        grid = new TQorGrid(&form);
        lay->addWidget(other);
        lay->addWidget(grid);
        xolla = new TQorXolla(&form);
        const QStringList captions = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                                      QStringLiteral("Data"), QStringLiteral("Ativo")};
        // Matched to the captions by position; the two lists must stay the same length as the loop
        // count.
        const TQorTypeColumn types[] = {tcString, tcString, tcNumber, tcDateTime, tcCheckBox};
        for (int i = 0; i < 5; ++i) {
            TQorColumn *c = grid->Columns()->Add();
            c->Title()->SetCaption(captions.at(i));
            c->SetTypeColumn(types[i]);
        }
        // Items() counts from 0, so this is column 3. With this mask a typed 1234,5 is stored as
        // 1.234,50.
        grid->Columns()->Items(2)->SetDisplayMask(QStringLiteral(",0.00"));
        // The letter tells what is validated: with R the two numbers are rows, with C they are
        // columns. Erro is assigned on each call and not just set, so a validation that passes
        // also lifts an earlier refusal. Row and column vetoes are kept apart so that a test can
        // refuse one and let the other through.
        grid->OnValidaGrid = [this](QObject *, QChar t, int out, int in) {
            log << QStringLiteral("Valida %1 %2>%3").arg(t).arg(out).arg(in);
            grid->Erro = (t == QLatin1Char('R') && vetoRow) || (t == QLatin1Char('C') && vetoCol);
        };
        // The second number comes by reference and a handler may change it to send the cursor
        // elsewhere; these four just record it.
        grid->OnRowEnter = [this](QObject *, int o, int &n) { log << QStringLiteral("RowEnter %1>%2").arg(o).arg(n); };
        grid->OnRowExit = [this](QObject *, int o, int &n) { log << QStringLiteral("RowExit %1>%2").arg(o).arg(n); };
        grid->OnColEnter = [this](QObject *, int o, int &n) { log << QStringLiteral("ColEnter %1>%2").arg(o).arg(n); };
        grid->OnColExit = [this](QObject *, int o, int &n) { log << QStringLiteral("ColExit %1>%2").arg(o).arg(n); };
        // Called while the cursor is still on the row being saved, so CurrentRow() names that row.
        // Erro is the way back to the grid: true means the save was refused and the row must stay
        // modified.
        grid->OnSalvar = [this](QObject *s) {
            QCOMPARE(s, grid);
            log << QStringLiteral("Salvar %1").arg(grid->CurrentRow());
            grid->Erro = failSave;
        };
        grid->OnExcluir = [this](QObject *) {
            log << QStringLiteral("Excluir %1").arg(grid->CurrentRow());
            grid->Erro = failDelete;
        };
        grid->OnLimpar = [this](QObject *) { log << QStringLiteral("Limpar"); };
        form.resize(700, 400);
        form.show();
        QApplication::setActiveWindow(&form);
        // The result is dropped on purpose: the set-up goes on even where the window never becomes
        // active.
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(&form);
        other->setFocus();
        QApplication::processEvents();
    }

    // Fills rows with codes "01", "02" ... and names, then enters the grid at (1, 1).
    void fill(int rows)
    {
        // Row 1 gets 01 and NOME 1, row 2 gets 02 and NOME 2. SetCellText does not mark a cell as
        // modified, so moving off a filled row saves nothing until a test types into it or calls
        // SetModified(true).
        grid->SetRowCount(rows);
        for (int r = 1; r <= rows; ++r) {
            grid->SetCellText(1, r, QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
            grid->SetCellText(2, r, QStringLiteral("NOME %1").arg(r));
        }
        enter();
    }

    // Brings the grid to a known start whatever entering it did: with a read-only first column,
    // for instance, the focus alone would put the cursor on column 2. The lists are emptied last,
    // which keeps the entry events out of what the test compares.
    void enter()
    {
        grid->setFocus();
        QApplication::processEvents();
        grid->GoToRow(1);
        grid->GoToCol(1);
        // RowEnter takes the row by reference, since a handler may redirect it, and so needs a
        // variable.
        int r = 1;
        grid->RowEnter(1, r);
        log.clear();
        asked.clear();
    }

    // Finds the widget a real key would reach: the open editor, which is a descendant of the grid,
    // or else the grid itself. If the focus is outside the grid, the grid is used all the same, so
    // a test that cares about the focus must check it separately.
    QWidget *target() const
    {
        QWidget *w = QApplication::focusWidget();
        return (w && (w == grid || grid->isAncestorOf(w))) ? w : grid;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(target(), k, mods); }
    // The target is looked up again for each character, because the first one opens the editor and
    // the following ones must go to that editor.
    void type(const QString &text)
    {
        for (QChar c : text)
            qortest::typeText(target(), QString(c));
    }
    // Turns a cell counted from 1 into a model index counted from 0: (4, 3) becomes index(2, 3).
    // The point is in viewport coordinates, which is why click() sends the mouse event to the
    // viewport and not to the grid.
    QPoint cellPos(int col, int row) const
    {
        return grid->visualRect(grid->Model()->index(row - 1, col - 1)).center();
    }
    void click(int col, int row) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPos(col, row)); }
    QString text(int col, int row) const { return grid->GetCell(col, row)->Text(); }
};

} // namespace

// Each test builds its own grid, so order does not matter for the grid. The clipboard and the
// override cursor belong to the whole application, however, and a test that uses them must put
// them in a known state first.
class TestQorGrid : public QObject
{
    Q_OBJECT
private slots:
    // Uses a bare grid, since GridForm would already have changed columns and handlers. A new grid
    // has one row, and showing row numbers widens the indicator from 10 to 30, which the vertical
    // header has to follow.
    void defaults()
    {
        TQorGrid g;
        QCOMPARE(QString::fromLatin1(g.metaObject()->className()), QStringLiteral("TQorGrid"));
        QCOMPARE(g.RowCount(), 1);
        QCOMPARE(g.Situacao, gsNil);
        QVERIFY(!g.ConfirmarSalvar);
        QVERIFY(g.ConfirmarExcluir);
        QVERIFY(g.ConfirmarCancelar);
        QCOMPARE(g.PerguntaExcluir, QStringLiteral("Excluir registro selecionado na tabela?"));
        QCOMPARE(g.DefaultRowHeight(), 17);
        QCOMPARE(g.TitleHeight(), 17);
        QCOMPARE(g.IndicatorWidth(), 10);
        g.SetShowNumberRow(true);
        QCOMPARE(g.IndicatorWidth(), 30);
        QCOMPARE(g.verticalHeader()->width(), 30);
    }

    // Does not use fill() or enter(), as they would clear the very events checked here. Column 1
    // is read-only, so the cursor ends on column 2, yet the logged column event is still 1>1. Row
    // 1 holds text, which makes its state gsAlt; a blank row would be gsInc.
    void enteringTheGrid()
    {
        GridForm f;
        f.grid->Columns()->Items(0)->SetReadOnly(true);
        f.grid->SetRowCount(2);
        f.grid->SetCellText(1, 1, QStringLiteral("01"));
        f.grid->setFocus();
        QApplication::processEvents();
        QCOMPARE(f.log, QStringList({QStringLiteral("ColEnter 1>1"), QStringLiteral("RowEnter 1>1")}));
        QCOMPARE(f.grid->CurrentCol(), 2); // the first editable column
        QCOMPARE(f.grid->Situacao, gsAlt);
    }

    // Pins the order screens rely on: validations come before exit and enter events, so a refusal
    // can still stop the move before anything was announced. No cell is modified here, hence no
    // Salvar in the lists.
    void eventOrderOnRowAndColumnChange()
    {
        GridForm f;
        f.fill(3);
        f.key(Qt::Key_Down);
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida R 1>2"), QStringLiteral("RowExit 1>2"),
                                     QStringLiteral("RowEnter 1>2")}));
        QCOMPARE(f.grid->CurrentRow(), 2);
        f.log.clear();
        f.key(Qt::Key_Right);
        // Moving by key raises the column validation twice, whereas the click below raises it
        // once. A handler for it must therefore give the same answer when it is called again for
        // the same move.
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida C 1>2"), QStringLiteral("Valida C 1>2"),
                                     QStringLiteral("ColExit 1>2"), QStringLiteral("ColEnter 1>2")}));
        f.log.clear();
        // a click on another row and column: both validations, then column and row events
        f.click(4, 3);
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida C 2>4"), QStringLiteral("Valida R 2>3"),
                                     QStringLiteral("ColExit 2>4"), QStringLiteral("ColEnter 2>4"),
                                     QStringLiteral("RowExit 2>3"), QStringLiteral("RowEnter 2>3")}));
        QCOMPARE(f.grid->CurrentCol(), 4);
        QCOMPARE(f.grid->CurrentRow(), 3);
    }

    // Down goes from row 1 to row 2, the handler turns the 2 into 4, and the cursor must follow
    // the changed number. The handler is installed after fill(), which itself calls RowEnter.
    void varArgumentRedirects()
    {
        GridForm f;
        f.fill(4);
        f.grid->OnRowEnter = [](QObject *, int, int &n) {
            if (n == 2)
                n = 4;
        };
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->CurrentRow(), 4);
    }

    // A refused validation ends the move at once: the log holds that validation and no exit, enter
    // or save event.
    void vetoKeepsTheCursor()
    {
        GridForm f;
        f.fill(3);
        f.vetoRow = true;
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->CurrentRow(), 1);
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida R 1>2")}));
        // while the veto stands F2 does nothing; F5 still works
        f.grid->GetCell(2, 1)->SetModified(true);
        // F2 normally saves even an unmodified row, so the empty log shows that the standing
        // refusal in Erro is what holds it back.
        f.log.clear();
        f.key(Qt::Key_F2);
        QVERIFY(f.log.isEmpty());
        f.key(Qt::Key_F5);
        QCOMPARE(f.log, QStringList({QStringLiteral("Limpar")}));
        // a vetoed click does not move either
        f.log.clear();
        f.vetoRow = false;
        f.vetoCol = true;
        // Column and row would both change, from (1, 1) to (3, 2). The column is validated first
        // and refused, so the row validation is not even raised.
        f.click(3, 2);
        QCOMPARE(f.grid->CurrentCol(), 1);
        QCOMPARE(f.grid->CurrentRow(), 1);
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida C 1>3")}));
    }

    // Uses enter() and not fill(), because row 1 has to stay blank. With vetoCol set, reaching
    // column 2 proves that the validation was skipped; once ValBlankRow is true the same kind of
    // click is refused and the cursor stays on column 2.
    void noValidationOnBlankRow()
    {
        GridForm f;
        f.grid->SetRowCount(2);
        f.grid->SetCellText(1, 2, QStringLiteral("X"));
        f.enter();
        f.vetoCol = true;
        f.click(2, 1);
        QCOMPARE(f.grid->CurrentCol(), 2); // ValBlankRow False: no validation on a blank row
        f.grid->ValBlankRow = true;
        f.click(3, 1);
        QCOMPARE(f.grid->CurrentCol(), 2);
    }

    // Moving down with the editor open first takes its text, then validates, saves, and only then
    // leaves the row. The save must sit between validation and RowExit so that OnSalvar still
    // finds row 1 current. A successful save clears the row's modified mark. Letters typed into
    // this column turn into capitals in the editor already.
    void autoSaveOnRowChange()
    {
        GridForm f;
        f.fill(3);
        f.key(Qt::Key_Right);
        f.type(QStringLiteral("maria"));
        QCOMPARE(f.grid->InplaceEditor()->text(), QStringLiteral("MARIA"));
        QVERIFY(f.grid->IsModifiedRow(1));
        f.log.clear();
        f.key(Qt::Key_Down);
        QCOMPARE(f.log, QStringList({QStringLiteral("Valida R 1>2"), QStringLiteral("Salvar 1"),
                                     QStringLiteral("RowExit 1>2"), QStringLiteral("RowEnter 1>2")}));
        QCOMPARE(f.text(2, 1), QStringLiteral("MARIA"));
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    // A refused save must lose nothing: the cursor, the changed text and the modified mark all
    // stay. SetModified is called by hand because SetCellText alone would leave nothing to save.
    void failedSaveKeepsTheRow()
    {
        GridForm f;
        f.fill(3);
        f.failSave = true;
        f.grid->SetCellText(2, 1, QStringLiteral("CHANGED"));
        f.grid->GetCell(2, 1)->SetModified(true);
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->CurrentRow(), 1);
        QVERIFY(f.grid->IsModifiedRow(1));
        // a click on another row tries the save again and stays too
        f.log.clear();
        // Unlike F2, a move is not blocked by the earlier refusal but runs the save again. The
        // click also aims at another column, so the test looks for single events and not for the
        // whole list.
        f.click(2, 3);
        QCOMPARE(f.grid->CurrentRow(), 1);
        QVERIFY(f.log.contains(QStringLiteral("Salvar 1")));
        QVERIFY(!f.log.contains(QStringLiteral("RowEnter 1>3")));
        QVERIFY(f.grid->IsModifiedRow(1));
        // once the save works the move goes on
        f.failSave = false;
        f.click(2, 3);
        QCOMPARE(f.grid->CurrentRow(), 3);
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    // A refused F2 leaves Erro set, and a second F2 does not even reach OnSalvar. Clearing
    // failSave therefore changes nothing by itself; the committed edit is what lets the next F2
    // through.
    void f2AgainAfterMendingTheRow()
    {
        GridForm f;
        f.fill(2);
        f.failSave = true;
        f.key(Qt::Key_Right);
        f.type(QStringLiteral("x"));
        f.key(Qt::Key_F2);
        QCOMPARE(f.log.filter(QStringLiteral("Salvar")), QStringList({QStringLiteral("Salvar 1")}));
        QVERIFY(f.grid->Erro);
        // the row as it was refused: F2 stays without effect until the user moves or mends it
        f.log.clear();
        f.key(Qt::Key_F2);
        QVERIFY(f.log.isEmpty());
        // a mended cell (typed with its editor open, then committed by Enter) lets F2 save again
        f.failSave = false;
        f.key(Qt::Key_Return);
        f.type(QStringLiteral("y"));
        f.key(Qt::Key_Return);
        QVERIFY(!f.grid->EditorMode());
        f.log.clear();
        f.key(Qt::Key_F2);
        QCOMPARE(f.log, QStringList({QStringLiteral("Salvar 1")}));
        QVERIFY(!f.grid->Erro);
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    void keyToTheGridWhileEditingReachesTheEditorOnce()
    {
        // without window focus events (a display without a window manager) the keys stay with
        // the grid while its editor is open: the grid hands them to the editor, once
        GridForm f;
        f.fill(2);
        f.key(Qt::Key_Right);
        f.type(QStringLiteral("x"));
        QVERIFY(f.grid->EditorMode());
        f.log.clear();
        // Sent straight to the viewport, because key() would choose the focused editor and miss
        // the path under test. Exactly one Salvar shows that the key was not handled by both the
        // editor and the grid.
        QTest::keyClick(f.grid->viewport(), Qt::Key_F2);
        QCOMPARE(f.log.filter(QStringLiteral("Salvar")), QStringList({QStringLiteral("Salvar 1")}));
        // Nothing is compared after this: the check is that the call returns, and grid and editor
        // do not hand the key back and forth without end.
        QTest::keyClick(f.grid->viewport(), Qt::Key_F9); // a key nobody takes goes no further than the grid
    }

    // When the focus goes outside there is no next cell, so the events carry -1 as their
    // destination. The column is left before the save and the row after it, and no validation is
    // raised.
    void leavingTheGridSaves()
    {
        GridForm f;
        f.fill(2);
        f.grid->SetCellText(2, 1, QStringLiteral("CHANGED"));
        f.grid->GetCell(2, 1)->SetModified(true);
        f.log.clear();
        f.other->setFocus();
        QApplication::processEvents();
        QCOMPARE(f.log, QStringList({QStringLiteral("ColExit 1>-1"), QStringLiteral("Salvar 1"),
                                     QStringLiteral("RowExit 1>-1")}));
    }

    // The first Down goes to the filled row 2, the second finds no row below and appends row 3 in
    // state gsInc. The new row lives only as long as the cursor is on it or something is typed in
    // it.
    void downAppendsAndUpDrops()
    {
        GridForm f;
        f.fill(2);
        f.key(Qt::Key_Down);
        f.log.clear();
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->RowCount(), 3);
        QCOMPARE(f.grid->CurrentRow(), 3);
        QCOMPARE(f.grid->Situacao, gsInc);
        QVERIFY(f.log.contains(QStringLiteral("RowExit 2>3")));
        f.key(Qt::Key_Down); // nothing below a blank row
        QCOMPARE(f.grid->RowCount(), 3);
        QCOMPARE(f.grid->CurrentRow(), 3);
        f.log.clear();
        f.key(Qt::Key_Up);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
        // The old row number in the event is 3, a row that is already gone; a handler must not
        // read cells through it.
        QCOMPARE(f.log, QStringList({QStringLiteral("RowEnter 3>2")})); // no OnRowExit for the dropped row
        QCOMPARE(f.grid->Situacao, gsAlt);
    }

    // With column 1 read-only, Tab on column 5 of the filled row 1 appends row 2 and lands on
    // column 2, the first cell that can be edited.
    void tabAppendsAndLandsOnFirstEditable()
    {
        GridForm f;
        f.grid->Columns()->Items(0)->SetReadOnly(true);
        f.fill(1);
        f.grid->GoToCol(5);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
        QCOMPARE(f.grid->CurrentCol(), 2);
        f.grid->GoToCol(5);
        // the blank last row gets no second one: Tab on its last cell leaves the grid, and the
        // untouched blank row goes with it
        f.key(Qt::Key_Tab);
        QTRY_VERIFY(f.other->hasFocus());
        QCOMPARE(f.grid->RowCount(), 1);
        QCOMPARE(f.grid->CurrentRow(), 1);
    }

    // A screen whose save reads the grid again (its rows as stored): Tab off the last cell
    // of a new row saves it once, the next row begins blank below it, and the saved row,
    // entered again and changed, is saved as a filled row.
    void saveThatReadsTheGridAgain()
    {
        // The three read-only columns make column 2 the last stop for Tab, so two Tabs are enough
        // to finish a row. guardados plays the part of the stored table.
        GridForm f;
        for (int c : {2, 3, 4})
            f.grid->Columns()->Items(c)->SetReadOnly(true);
        QStringList guardados;
        QList<TGridSit> salvos;
        // Going through 0 rows throws away the old cells, including their modified marks, before
        // the stored rows are written back.
        f.grid->OnAtualizaGrid = [&](QObject *) {
            f.grid->SetRowCount(0);
            f.grid->SetRowCount(guardados.size());
            for (int r = 1; r <= guardados.size(); ++r)
                f.grid->SetCellText(1, r, guardados.at(r - 1));
        };
        // Row number and state are read before Atualiza() at the end, since that rebuilds the rows
        // under the handler. In state gsInc the text is added to the stored list; otherwise it
        // replaces entry r - 1, as the list counts from 0.
        f.grid->OnSalvar = [&](QObject *) {
            const int r = f.grid->CurrentRow();
            salvos << f.grid->Situacao;
            if (f.grid->Situacao == gsInc)
                guardados << f.grid->AsStr(1, r);
            else
                guardados[r - 1] = f.grid->AsStr(1, r);
            f.grid->Atualiza(f.grid);
        };
        f.enter();
        f.type(QStringLiteral("01"));
        // The first Tab commits 01 and goes to column 2; the second leaves the row, which saves
        // it, reloads one stored row and appends a blank row 2 below it.
        f.key(Qt::Key_Tab);
        f.key(Qt::Key_Tab);
        QCOMPARE(guardados, QStringList{QStringLiteral("01")});
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
        QCOMPARE(f.grid->Situacao, gsInc);
        f.key(Qt::Key_Up);
        QCOMPARE(f.grid->RowCount(), 1);
        QCOMPARE(f.grid->Situacao, gsAlt);
        f.grid->GoToCol(1);
        f.type(QStringLiteral("07"));
        f.key(Qt::Key_Return);
        f.key(Qt::Key_F2);
        QCOMPARE(guardados, QStringList{QStringLiteral("07")});
        // Two entries prove two saves in all: one for the new row and one for the change to 07. If
        // the reload left the row marked as new, the second entry would be gsInc and guardados
        // would hold two texts.
        QCOMPARE(salvos, (QList<TGridSit>{gsInc, gsAlt}));
    }

    // A grid that lists what the database holds takes no blank row past its last.
    void noRowAppendedWhenSwitchedOff()
    {
        // Down on the last row and Tab on its last cell are the two moves that would append a row;
        // both are tried, and the state must stay gsAlt.
        GridForm f;
        f.grid->AcrescentaLinhas = false;
        f.fill(2);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
        f.grid->GoToCol(5);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
        QCOMPARE(f.grid->Situacao, gsAlt);
    }

    // Tab on the grid's last cell and Shift+Tab on its first go on to the screen's field after
    // (before) it, in an editable grid, in a list that takes no new row and in a read-only one;
    // elsewhere they walk the cells.
    void tabLeavesAtTheEdges_data()
    {
        // Three kinds of grid times two directions. The expected count is 2 each time, because a
        // blank row begun on the way out must be dropped again.
        QTest::addColumn<QString>("grade"); // "append", "no rows added", "read-only"
        QTest::addColumn<bool>("tras");
        QTest::addColumn<int>("linhas"); // rows left once the grid was left
        for (const char *g : {"append", "no rows added", "read-only"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Tab").arg(QLatin1String(g))))
                << QString::fromLatin1(g) << false << 2;
            QTest::newRow(qPrintable(QStringLiteral("%1, Shift+Tab").arg(QLatin1String(g))))
                << QString::fromLatin1(g) << true << 2;
        }
    }
    void tabLeavesAtTheEdges()
    {
        QFETCH(QString, grade);
        QFETCH(bool, tras);
        QFETCH(int, linhas);
        GridForm f;
        if (grade == QLatin1String("no rows added"))
            f.grid->AcrescentaLinhas = false;
        // The columns are made read-only before fill(), which still works: the flag holds back the
        // operator's keys, not SetCellText.
        if (grade == QLatin1String("read-only"))
            for (int c = 0; c < f.grid->Columns()->Count(); ++c)
                f.grid->Columns()->Items(c)->SetReadOnly(true);
        f.fill(2);
        if (tras) {
            // from the second cell: one step back to the first, the next one leaves
            f.grid->GoToCol(2);
            f.key(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(f.grid->CurrentCol(), 1);
            QVERIFY(f.grid->hasFocus());
            f.key(Qt::Key_Tab, Qt::ShiftModifier);
        } else {
            f.grid->GoToRow(2);
            f.grid->GoToCol(4);
            f.key(Qt::Key_Tab);
            QCOMPARE(f.grid->CurrentCol(), 5);
            QVERIFY(f.grid->hasFocus());
            f.key(Qt::Key_Tab);
            // This covers the read-only grid too, which also gets a blank row and lets Tab walk
            // its cells. From column 1 of the new row four Tabs reach column 5, and a fifth one
            // leaves the grid.
            if (grade != QLatin1String("no rows added")) {
                // the filled last row gets a blank one below it, walked to its last cell
                QCOMPARE(f.grid->RowCount(), 3);
                QVERIFY(f.grid->hasFocus());
                for (int i = 0; i < 4; ++i)
                    f.key(Qt::Key_Tab);
                QCOMPARE(f.grid->CurrentCol(), 5);
                QVERIFY(f.grid->hasFocus());
                f.key(Qt::Key_Tab);
            }
        }
        QTRY_VERIFY(f.other->hasFocus());
        // the blank row begun goes as the grid is left; nothing was asked
        QCOMPARE(f.grid->RowCount(), linhas);
        QVERIFY2(f.asked.isEmpty(), qPrintable(f.asked.join(u'|')));
    }

    // Tab stops where something can be typed, arrows stop at whatever is visible. With column 2
    // hidden and column 3 read-only, Tab goes from 1 to 4 while Right goes from 1 to 3. Right on
    // the last column does not wrap to the next row; Tab does.
    void cellByCellMoves()
    {
        GridForm f;
        f.fill(2);
        f.grid->Columns()->Items(1)->SetVisible(false);
        f.grid->Columns()->Items(2)->SetReadOnly(true);
        f.key(Qt::Key_Tab); // skips hidden 2 and read-only 3
        QCOMPARE(f.grid->CurrentCol(), 4);
        f.grid->GoToCol(1);
        f.key(Qt::Key_Right); // skips only the hidden one
        QCOMPARE(f.grid->CurrentCol(), 3);
        f.grid->GoToCol(5);
        f.key(Qt::Key_Right); // stays on the last visible column
        QCOMPARE(f.grid->CurrentCol(), 5);
        QCOMPARE(f.grid->CurrentRow(), 1);
        f.grid->GoToCol(1);
        f.key(Qt::Key_Tab, Qt::ShiftModifier); // Shift+Tab on the first cell leaves the grid backwards
        QCOMPARE(f.grid->CurrentCol(), 1);
        QCOMPARE(f.grid->CurrentRow(), 1);
        QTRY_VERIFY(f.other->hasFocus());
        f.grid->setFocus();
        QTRY_VERIFY(f.grid->hasFocus());
        f.grid->GoToCol(5);
        f.key(Qt::Key_Tab); // to the next row
        QCOMPARE(f.grid->CurrentRow(), 2);
        QCOMPARE(f.grid->CurrentCol(), 1);
    }

    // Enter has two meanings: with the editor closed it moves on, with the editor open it takes
    // the text and stays. Leaving an edited cell with Enter thus needs two presses.
    void enterMovesLikeTabAndCommits()
    {
        GridForm f;
        f.fill(1);
        f.key(Qt::Key_Return);
        QCOMPARE(f.grid->CurrentCol(), 2);
        f.type(QStringLiteral("ab"));
        QVERIFY(f.grid->EditorMode());
        f.key(Qt::Key_Return); // commits
        QVERIFY(!f.grid->EditorMode());
        QCOMPARE(f.grid->CurrentCol(), 2);
        QCOMPARE(f.text(2, 1), QStringLiteral("AB"));
        f.key(Qt::Key_Return); // moves on
        QCOMPARE(f.grid->CurrentCol(), 3);
    }

    // Tab and Shift+Tab with the editor open take its text as Enter does and move on at once;
    // a move the screen refuses leaves the cell with its editor, the text selected.
    void tabWithTheEditorOpenCommitsAndMoves()
    {
        GridForm f;
        f.fill(1);
        f.grid->GoToCol(2);
        f.type(QStringLiteral("ab"));
        QVERIFY(f.grid->EditorMode());
        f.key(Qt::Key_Tab);
        QVERIFY(!f.grid->EditorMode());
        QCOMPARE(f.grid->CurrentCol(), 3);
        QCOMPARE(f.text(2, 1), QStringLiteral("AB"));
        QVERIFY(f.log.contains(QStringLiteral("Valida C 2>3")));
        f.type(QStringLiteral("12,5"));
        // The number column stores the typed 12,5 through its mask as 12,50, also when the move
        // goes backwards.
        f.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(f.grid->CurrentCol(), 2);
        QCOMPARE(f.text(3, 1), QStringLiteral("12,50"));
        // The refusal concerns the move and not the text: CD is already in the cell when the
        // validation says no. The editor then comes back focused with its text selected, so the
        // next key replaces it.
        f.vetoCol = true;
        f.type(QStringLiteral("cd"));
        f.key(Qt::Key_Tab);
        QCOMPARE(f.grid->CurrentCol(), 2);
        QCOMPARE(f.text(2, 1), QStringLiteral("CD"));
        QVERIFY(f.grid->InplaceEditor());
        QCOMPARE(f.grid->InplaceEditor()->selectedText(), QStringLiteral("CD"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid->InplaceEditor()));
    }

    // Closing the grid's screen with a row typed saves it as leaving the grid does; a save
    // the screen refuses keeps the screen open, the keys in the grid.
    void closingTheScreenSavesTheRowTyped()
    {
        // close() returns false when the save is refused, although AB was already taken from the
        // editor into the cell. Nothing is typed before the second close(), so the Salvar it logs
        // shows that the row was still waiting to be saved.
        GridForm f;
        f.fill(1);
        f.grid->GoToCol(2);
        f.failSave = true;
        f.type(QStringLiteral("ab"));
        QVERIFY(!f.form.close());
        QVERIFY(f.form.isVisible());
        QCOMPARE(f.log.filter(QStringLiteral("Salvar")), QStringList{QStringLiteral("Salvar 1")});
        QCOMPARE(f.text(2, 1), QStringLiteral("AB"));
        QVERIFY(f.grid->InplaceEditor());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid->InplaceEditor()));
        f.failSave = false;
        f.log.clear();
        QVERIFY(f.form.close());
        QCOMPARE(f.log.filter(QStringLiteral("Salvar")), QStringList{QStringLiteral("Salvar 1")});
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    // The editor drops the letter and the minus sign typed inside the number and turns the point
    // into a decimal comma, so 1a-234.5 reads 1234,5. The mask is applied on commit, and an
    // emptied editor is stored as 0,00 and not as blank text.
    void numberEditor()
    {
        GridForm f;
        f.fill(1);
        f.grid->GoToCol(3);
        f.type(QStringLiteral("1a-234.5"));
        QCOMPARE(f.grid->InplaceEditor()->text(), QStringLiteral("1234,5"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.text(3, 1), QStringLiteral("1.234,50"));
        QVERIFY(f.grid->IsModifiedRow(1));
        f.grid->ShowEditor();
        f.grid->InplaceEditor()->clear();
        f.key(Qt::Key_Backspace);
        f.grid->HideEditor();
        QCOMPARE(f.text(3, 1), QStringLiteral("0,00"));
    }

    // The second column is the text expected in the cell, or, for input that is refused, the
    // message expected. Separators are optional with six or eight digits, and short days and
    // months are padded: 1/2/13 gives 01/02/2013. Two-digit years can fall in either century, as
    // 12 gives 2012 and 45 gives 1945.
    void dateEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("2012") << QStringLiteral("311212") << QStringLiteral("31/12/2012");
        QTest::newRow("1945") << QStringLiteral("311245") << QStringLiteral("31/12/1945");
        QTest::newRow("eight") << QStringLiteral("05012013") << QStringLiteral("05/01/2013");
        QTest::newRow("slashes") << QStringLiteral("05/01/2013") << QStringLiteral("05/01/2013");
        // a text that is no date is refused, told as a date field tells it (below)
        QTest::newRow("five") << QStringLiteral("31122") << QStringLiteral("'31122' não é uma data válida");
        QTest::newRow("feb 30") << QStringLiteral("300212") << QStringLiteral("'30/02/12' não é uma data válida");
        QTest::newRow("letters dropped") << QStringLiteral("3x1y1z212") << QStringLiteral("31/12/2012");
        QTest::newRow("1/2/2013") << QStringLiteral("1/2/2013") << QStringLiteral("01/02/2013");
        QTest::newRow("1/2/13") << QStringLiteral("1/2/13") << QStringLiteral("01/02/2013");
        QTest::newRow("01/2/13") << QStringLiteral("01/2/13") << QStringLiteral("01/02/2013");
    }
    void dateEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        GridForm f;
        f.fill(1);
        f.grid->GoToCol(4);
        f.type(typed);
        f.key(Qt::Key_Return);
        if (stored.contains(QStringLiteral("não é uma data válida"))) {
            // the message, and the text kept in the editor, selected: what is typed replaces it
            QCOMPARE(f.asked, QStringList{stored});
            QVERIFY(f.grid->EditorMode());
            // The editor keeps exactly what was typed, while the message may show it with slashes:
            // 300212 stays in the editor and is reported as 30/02/12.
            QCOMPARE(f.grid->InplaceEditor()->selectedText(), typed);
            f.type(QStringLiteral("311212"));
            f.key(Qt::Key_Return);
            // From here on the refused rows hold a valid date as well, so the checks below serve
            // both cases.
            stored = QStringLiteral("31/12/2012");
        }
        QVERIFY(!f.grid->EditorMode());
        QCOMPARE(f.text(4, 1), stored);
    }

    // Space and click change the box directly, without an editor. The click on (5, 2) does two
    // things at once: it moves the cursor and toggles the box.
    void checkBoxSpaceAndClick()
    {
        GridForm f;
        f.fill(2);
        f.grid->GoToCol(5);
        f.key(Qt::Key_Space);
        QVERIFY(f.grid->GetAsBln(5, 1));
        QVERIFY(f.grid->GetCell(5, 1)->Modified());
        QVERIFY(!f.grid->EditorMode());
        f.click(5, 2);
        QVERIFY(f.grid->GetAsBln(5, 2));
        QVERIFY(f.grid->GetCell(5, 2)->Modified());
        f.grid->Columns()->Items(4)->SetReadOnly(true);
        f.key(Qt::Key_Space);
        f.click(5, 1);
        QVERIFY(f.grid->GetAsBln(5, 1));
        // Not modified any more, because moving from row 1 to row 2 saved row 1. If the read-only
        // column had still taken the click, the mark would be back and the value turned.
        QVERIFY(!f.grid->GetCell(5, 1)->Modified());
        QVERIFY(f.grid->GetAsBln(5, 2));
    }

    // Delete, Backspace and typing must neither change the cell nor open an editor nor mark the
    // row, while the keys that move the cursor go on working.
    void readOnlyColumnKeys()
    {
        GridForm f;
        f.fill(2);
        f.grid->Columns()->Items(0)->SetReadOnly(true);
        f.key(Qt::Key_Delete);
        f.key(Qt::Key_Backspace);
        f.type(QStringLiteral("x"));
        QCOMPARE(f.text(1, 1), QStringLiteral("01"));
        QVERIFY(!f.grid->EditorMode());
        QVERIFY(!f.grid->IsModifiedRow(1));
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->CurrentRow(), 2);
    }

    // Delete works on the cell without opening the editor, and the change counts as one made by
    // the operator, so the row will be saved.
    void deleteEmptiesTheCell()
    {
        GridForm f;
        f.fill(1);
        f.key(Qt::Key_Delete);
        QCOMPARE(f.text(1, 1), QString());
        QVERIFY(f.grid->GetCell(1, 1)->Modified());
    }

    void functionKeysMarkNothing()
    {
        GridForm f;
        f.fill(1);
        f.key(Qt::Key_F7);
        f.key(Qt::Key_F9);
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    // F2 saves without a question by default, and even when nothing was modified. With
    // ConfirmarSalvar a refusal by the operator stops before OnSalvar. Without a handler the
    // question is not asked either, as there would be nothing to do with the answer.
    void saveCommand()
    {
        GridForm f;
        f.fill(1);
        f.key(Qt::Key_F2);
        QCOMPARE(f.log, QStringList({QStringLiteral("Salvar 1")}));
        QVERIFY(f.asked.isEmpty());
        f.grid->ConfirmarSalvar = true;
        f.reply = false;
        f.log.clear();
        f.key(Qt::Key_F2);
        QCOMPARE(f.asked, QStringList({QStringLiteral("Salvar registro selecionado na tabela?")}));
        QVERIFY(f.log.isEmpty());
        f.grid->OnSalvar = nullptr;
        f.asked.clear();
        f.key(Qt::Key_F2);
        QVERIFY(f.asked.isEmpty());
        f.key(Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(f.log.isEmpty());
    }

    // OnExcluir reports a failure through Erro, and the grid removes the row only if Erro is
    // false. Deleting asks by default, unlike saving.
    void deleteCommand()
    {
        GridForm f;
        f.fill(3);
        f.failDelete = true;
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(f.asked, QStringList({QStringLiteral("Excluir registro selecionado na tabela?")}));
        QCOMPARE(f.grid->RowCount(), 3);
        // the refusal stands until the user moves
        f.failDelete = false;
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(f.grid->RowCount(), 3);
        // The two moves run the row validation, whose handler assigns false to Erro, so the next
        // delete is no longer held back. Row 1 then goes and the row with 02 takes its place.
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Up);
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.text(1, 1), QStringLiteral("02"));
        // nothing on a blank row
        f.grid->SetRowCount(0);
        // Asking for 0 rows leaves a single blank row, and enter() then puts the cursor on it.
        f.enter();
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(f.log.isEmpty());
        QVERIFY(f.asked.isEmpty());
    }

    // F5 depends on the row: it restores a modified stored row after a question, empties a new
    // row, and passes on to the controller's OnLimpar only on a stored row without changes.
    // cleared counts that last case and must end at 1.
    void cancelCommand()
    {
        GridForm f;
        f.fill(2);
        int cleared = 0;
        f.xolla->OnLimpar = [&](QObject *s) {
            QCOMPARE(s, f.grid);
            ++cleared;
        };
        f.grid->XollaMain = f.xolla;
        // a modified row is restored after the question
        f.key(Qt::Key_Right);
        f.type(QStringLiteral("novo"));
        // A second cell is changed besides the typed one, to show that the whole row is restored
        // and not just the cell being edited.
        f.grid->GetCell(5, 1)->SetChecked(true);
        f.key(Qt::Key_F5);
        QCOMPARE(f.asked, QStringList({QStringLiteral("Cancelar alterações no registro selecionado na tabela?")}));
        QCOMPARE(f.text(2, 1), QStringLiteral("NOME 1"));
        QVERIFY(!f.grid->GetAsBln(5, 1));
        QVERIFY(!f.grid->IsModifiedRow(1));
        QCOMPARE(f.log.last(), QStringLiteral("Limpar"));
        // an untouched row clears the screen
        f.key(Qt::Key_F5);
        QCOMPARE(cleared, 1);
        // on the appended blank row the cursor stays, and what was typed there goes: the stored
        // row above is neither entered nor changed, and the screen is not cleared
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->RowCount(), 3);
        f.key(Qt::Key_F5);
        QCOMPARE(f.grid->RowCount(), 3);
        QCOMPARE(f.grid->CurrentRow(), 3);
        f.type(QStringLiteral("abc"));
        QVERIFY(f.grid->EditorMode());
        f.key(Qt::Key_F5);
        QCOMPARE(f.grid->CurrentRow(), 3);
        QVERIFY(f.grid->IsBlankRow(3));
        QCOMPARE(f.text(2, 2), QStringLiteral("NOME 2"));
        QVERIFY(!f.grid->IsModifiedRow(2));
        QCOMPARE(cleared, 1);
        // left untouched, it goes as any blank row does
        f.key(Qt::Key_Up);
        QCOMPARE(f.grid->RowCount(), 2);
        QCOMPARE(f.grid->CurrentRow(), 2);
    }

    // Ctrl+A calls the reload handler and then enters the row again. The handler asks for 0 rows,
    // which leaves one blank row, so the state is gsInc.
    void refreshCommand()
    {
        GridForm f;
        f.fill(2);
        f.grid->OnAtualizaGrid = [&](QObject *s) {
            QCOMPARE(s, f.grid);
            f.log << QStringLiteral("Atualiza");
            f.grid->SetRowCount(0);
        };
        f.key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.log, QStringList({QStringLiteral("Atualiza"), QStringLiteral("RowEnter 1>1")}));
        QCOMPARE(f.grid->Situacao, gsInc);
    }

    // F4 and F6 go to the controller with the grid as sender, and do nothing without one. F4 also
    // needs a column that can be edited, since a search result would have nowhere to go; the
    // cursor is on column 1, which is made read-only for the last check.
    void searchAndReportKeys()
    {
        GridForm f;
        f.fill(1);
        QObject *searched = nullptr, *reported = nullptr;
        f.xolla->OnPesquisar = [&](QObject *s) { searched = s; };
        f.xolla->OnRelatorio = [&](QObject *s) { reported = s; };
        f.key(Qt::Key_F4);
        f.key(Qt::Key_F6);
        QVERIFY(!searched && !reported); // no controller
        f.grid->XollaMain = f.xolla;
        f.key(Qt::Key_F4);
        f.key(Qt::Key_F6);
        QCOMPARE(searched, f.grid);
        QCOMPARE(reported, f.grid);
        searched = nullptr;
        f.grid->Columns()->Items(0)->SetReadOnly(true);
        f.key(Qt::Key_F4);
        QVERIFY(!searched);
    }

    void columnLookupList()
    {
        GridForm f;
        f.fill(1);
        TQorColumn *c = f.grid->Columns()->Items(1);
        c->SetKindColumn(kcLookupList);
        c->SetPickList({QStringLiteral("PRIMEIRO"), QStringLiteral("SEGUNDO")});
        f.grid->GoToCol(2);
        QString caption;
        // The list is a modal dialog, so the F4 below does not return until it is closed. The
        // choice must be queued before that key, to run inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget *dlg = QApplication::activeModalWidget();
            QVERIFY(dlg);
            caption = dlg->windowTitle();
            auto *list = dlg->findChild<QTableWidget *>();
            list->setCurrentCell(1, 0);
            QTest::keyClick(list, Qt::Key_Return);
        });
        f.key(Qt::Key_F4);
        QCOMPARE(caption, QStringLiteral("Pesquisa de coluna..."));
        QCOMPARE(f.text(2, 1), QStringLiteral("SEGUNDO"));
        QVERIFY(f.grid->GetCell(2, 1)->Modified());
        // Esc leaves the cell alone; a title click opens it too
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        const QHeaderView *h = f.grid->horizontalHeader();
        // Header sections count from 0, so section 1 is column 2. The press in its middle keeps
        // clear of the edges, where a header resizes.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, 5));
        QCOMPARE(f.text(2, 1), QStringLiteral("SEGUNDO"));
    }

    // The handler adds its item to the column's own list, which gives A, B, C and D, so row 3 of
    // the drop-down is D. CloseUp(true) takes the choice into the editor, and HideEditor() then
    // writes it to the cell.
    void pickListEditor()
    {
        GridForm f;
        f.fill(1);
        TQorColumn *c = f.grid->Columns()->Items(1);
        c->SetKindColumn(kcPickList);
        c->SetPickList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        f.grid->OnCellPickList = [](QObject *, int, int, QStringList &items) { items << QStringLiteral("D"); };
        f.grid->GoToCol(2);
        f.grid->ShowEditor();
        QCOMPARE(f.grid->InplaceEditor()->EditStyle(), esPickList);
        f.grid->InplaceEditor()->DropDown();
        QListWidget *list = f.grid->InplaceEditor()->DropDownList();
        QCOMPARE(list->count(), 4);
        list->setCurrentRow(3);
        f.grid->InplaceEditor()->CloseUp(true);
        f.grid->HideEditor();
        QCOMPARE(f.text(2, 1), QStringLiteral("D"));
        QVERIFY(f.grid->GetCell(2, 1)->Modified());
    }

    // The sort mark is part of the title text and belongs to one column at a time: sorting column
    // 1 takes it off column 2, and Clear() takes it off altogether. Column 0 does not exist and is
    // ignored.
    void sortColumnAndClear()
    {
        GridForm f;
        f.fill(3);
        f.grid->SetCellText(2, 1, QStringLiteral("C"));
        f.grid->SetCellText(2, 2, QStringLiteral("A"));
        f.grid->SetCellText(2, 3, QStringLiteral("B"));
        f.grid->SortColumn(2, false);
        QCOMPARE(f.grid->Columns()->Items(1)->Title()->Caption(), QStringLiteral("Nome (Asc)"));
        QCOMPARE(f.text(2, 1), QStringLiteral("A"));
        f.grid->SortColumn(1, true);
        QCOMPARE(f.grid->Columns()->Items(1)->Title()->Caption(), QStringLiteral("Nome"));
        QCOMPARE(f.grid->Columns()->Items(0)->Title()->Caption(), QStringLiteral("Código (Desc)"));
        QCOMPARE(f.text(1, 1), QStringLiteral("03"));
        f.grid->SortColumn(0, false); // nothing
        f.grid->Clear();
        QCOMPARE(f.grid->RowCount(), 1);
        QVERIFY(f.grid->IsBlankRow(1));
        QCOMPARE(f.grid->Columns()->Items(0)->Title()->Caption(), QStringLiteral("Código"));
        QCOMPARE(f.grid->Columns()->Items(0)->SortState(), 2);
    }

    // SetCellText accepts a text that is no date, and the sort of the date column then fails.
    // Sort() must report it, return false and still end its update, or the grid would stay in the
    // updating state.
    void sortError()
    {
        GridForm f;
        f.fill(2);
        f.grid->SetCellText(4, 1, QStringLiteral("nada"));
        QStringList shown;
        // Takes over from the form's presenter while it is in scope, so the message arrives in
        // shown.
        qordialogs::ScopedPresenter p([&](qordialogs::Kind, QWidget *, const QString &t) {
            shown << t;
            return true;
        });
        QVERIFY(!f.grid->Sort(4, QLatin1Char('d')));
        QCOMPARE(shown, QStringList({QStringLiteral("Erro durante classificar Descendente")}));
        QVERIFY(!f.grid->IsUpdating());
    }

    // Rows start at 1, so 0 means not found, and a search that fails leaves the cursor where it
    // was. The first call finds NOME 2 in spite of the small letters.
    void findRow()
    {
        GridForm f;
        f.fill(3);
        QCOMPARE(f.grid->FindRow(2, QStringLiteral("nome 2"), false, true), 2);
        f.grid->GoToRow(3);
        QCOMPARE(f.grid->FindRow(2, QStringLiteral("nome"), true, false), 0);
        QCOMPARE(f.grid->CurrentRow(), 3);
    }

    // SetSelection takes column and row of one corner, then of the other. Cells are joined by tabs
    // and rows by CR LF, with no line end after the last row.
    void clipboardRoundTrip()
    {
        GridForm f;
        f.fill(3);
        f.grid->EnabledClipboardCommand = true;
        f.grid->SetSelection(1, 1, 2, 2);
        f.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("01\tNOME 1\r\n02\tNOME 2"));
        // pasted on the last row, the second line gets a row of its own
        f.grid->GoToRow(3);
        f.grid->GoToCol(1);
        f.key(Qt::Key_V, Qt::ControlModifier);
        // The paste starts on row 3 of 3 and has two lines, so row 4 is created. The pasted rows
        // are not marked as modified.
        QCOMPARE(f.grid->RowCount(), 4);
        QCOMPARE(f.text(1, 3), QStringLiteral("01"));
        QCOMPARE(f.text(2, 4), QStringLiteral("NOME 2"));
        QVERIFY(!f.grid->IsModifiedRow(3));
        // wider text adds columns
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc"));
        f.grid->GoToRow(1);
        f.grid->GoToCol(4);
        f.grid->PasteFromClipboard();
        // Three cells pasted from column 4 fill columns 4, 5 and 6, one more than the grid had.
        QCOMPARE(f.grid->DataColCount(), 6);
        QCOMPARE(f.text(6, 1), QStringLiteral("c"));
        // cut empties the cells (from a text column: the others take only their own characters)
        f.grid->GoToCol(1);
        f.grid->SetSelection(1, 2, 1, 2);
        f.key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("02"));
        QCOMPARE(f.text(1, 2), QString());
    }

    // The current cell holds 01, so a copy would show at once in the clipboard; the x put there
    // beforehand must survive as long as the commands are not enabled.
    void clipboardNeedsEnabling()
    {
        GridForm f;
        f.fill(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        f.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x"));
    }

    // The calls nest: the first BeginUpdate sets the wait cursor and the last EndUpdate takes it
    // away. The cursor is shared by the application, so none may be set when the test starts.
    void beginEndUpdate()
    {
        TQorGrid g;
        QVERIFY(!QGuiApplication::overrideCursor());
        g.BeginUpdate();
        g.BeginUpdate();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        g.EndUpdate();
        QVERIFY(g.IsUpdating());
        QVERIFY(QGuiApplication::overrideCursor());
        g.EndUpdate();
        QVERIFY(!g.IsUpdating());
        QVERIFY(!QGuiApplication::overrideCursor());
        // One EndUpdate too many must be ignored. If it took the count below zero, the next
        // BeginUpdate would only bring it back to zero and the grid would not count as updating.
        g.EndUpdate();
        QVERIFY(!g.IsUpdating());
        g.BeginUpdate();
        QVERIFY(g.IsUpdating());
        g.EndUpdate();
    }

    // The last visible column cannot be hidden: the request is ignored and the column still
    // reports itself as visible. A width set while a column is hidden is kept and applied when it
    // is shown.
    void hidingEveryColumn()
    {
        TQorGrid g;
        TQorColumn *a = g.Columns()->Add();
        TQorColumn *b = g.Columns()->Add();
        b->SetVisible(false);
        a->SetVisible(false);
        QVERIFY(a->Visible());
        QVERIFY(!g.isColumnHidden(0));
        QVERIFY(g.isColumnHidden(1));
        b->SetWidth(120);
        b->SetVisible(true);
        QCOMPARE(g.columnWidth(1), 120);
    }

    void looks()
    {
        // These lines go through the eight combinations of the three flags. For a given first and
        // third flag, a false second flag gives the index after the one for true; 4 and 5 are not
        // returned.
        QCOMPARE(TQorCustomGrid::CheckImageIndex(false, true, true), 0);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(false, false, true), 1);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(true, true, false), 2);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(true, false, false), 3);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(true, true, true), 6);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(true, false, true), 7);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(false, true, false), 8);
        QCOMPARE(TQorCustomGrid::CheckImageIndex(false, false, false), 9);

        GridForm f;
        f.fill(3);
        TQorColumn *c = f.grid->Columns()->Items(1);
        c->SetRowCorAlternada(true);
        c->SetColor(Qt::white);
        c->SetColorAlternativa(Qt::yellow);
        QBrush brush;
        QFont font;
        QColor color;
        // With alternating colours, odd rows take ColorAlternativa and even rows take Color.
        f.grid->CellLooks(2, 1, brush, font, color);
        QCOMPARE(brush.color(), QColor(Qt::yellow));
        f.grid->CellLooks(2, 2, brush, font, color);
        QCOMPARE(brush.color(), QColor(Qt::white));
        c->SetReadOnly(true);
        f.grid->CellLooks(2, 2, brush, font, color);
        QCOMPARE(color, QColor(128, 128, 128));
        f.grid->OnBeforeDrawCell = [](QObject *, int, int, QBrush &b, QFont &, QColor &) { b = QBrush(Qt::red); };
        QImage img(f.grid->size(), QImage::Format_ARGB32);
        f.grid->render(&img); // draws every kind of cell without failing
    }

    void editorKinds()
    {
        GridForm f;
        f.fill(1);
        f.grid->Columns()->Items(1)->SetKindColumn(kcEllipsis);
        int clicks = 0;
        // The cell comes by reference, and the text the handler gives it must appear in the open
        // editor at once; otherwise the editor would go on showing the old text.
        f.grid->OnEditButtonClick = [&](QObject *, int col, int row, TQorCell *&cell) {
            ++clicks;
            QCOMPARE(col, 2);
            QCOMPARE(row, 1);
            cell->SetText(QStringLiteral("ESCOLHIDO"));
        };
        f.grid->GoToCol(2);
        f.key(Qt::Key_Return, Qt::ControlModifier); // Ctrl+Enter opens the editor
        QVERIFY(f.grid->EditorMode());
        QCOMPARE(f.grid->InplaceEditor()->EditStyle(), esEllipsis);
        QCOMPARE(f.grid->InplaceEditor()->text(), QStringLiteral("NOME 1"));
        f.grid->InplaceEditor()->Button()->click();
        QCOMPARE(clicks, 1);
        QCOMPARE(f.grid->InplaceEditor()->text(), QStringLiteral("ESCOLHIDO"));
        f.key(Qt::Key_Escape);
        QVERIFY(!f.grid->EditorMode());
        // the screen may change the kind per cell
        f.grid->OnCellEditStyleEvent = [](QObject *, int, int row, TEditStyle &style) {
            if (row == 1)
                style = esSimple;
        };
        f.grid->ShowEditor();
        // The handler overrides the column's ellipsis kind for row 1, and a simple editor has no
        // button, so Button() returns null.
        QCOMPARE(f.grid->InplaceEditor()->EditStyle(), esSimple);
        QVERIFY(!f.grid->InplaceEditor()->Button());
        f.grid->HideEditor();
        // no editor in read-only or check-box columns
        f.grid->GoToCol(5);
        f.grid->ShowEditor();
        QVERIFY(!f.grid->EditorMode());
    }

    // Losing the focus has to close the editor first, so that JOSE is in the cell when OnSalvar
    // reads the row.
    void leavingWhileEditingCommitsAndSaves()
    {
        GridForm f;
        f.fill(2);
        f.key(Qt::Key_Right);
        f.type(QStringLiteral("jose"));
        QVERIFY(f.grid->EditorMode());
        f.log.clear();
        f.other->setFocus();
        QApplication::processEvents();
        QVERIFY(!f.grid->EditorMode());
        QCOMPARE(f.text(2, 1), QStringLiteral("JOSE"));
        QVERIFY(f.log.contains(QStringLiteral("Salvar 1")));
        QVERIFY(!f.grid->IsModifiedRow(1));
    }

    void leavingDropsTheBlankRow()
    {
        GridForm f;
        f.fill(2);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        QCOMPARE(f.grid->RowCount(), 3);
        f.other->setFocus();
        QApplication::processEvents();
        QCOMPARE(f.grid->RowCount(), 2);
    }

    // A title is reported as row 0, and header section 2 as column 3.
    void titleClick()
    {
        GridForm f;
        f.fill(1);
        QList<int> clicked;
        f.grid->OnTitleClick = [&](Qt::MouseButton, Qt::KeyboardModifiers, int col, int row) {
            QCOMPARE(row, 0);
            clicked << col;
        };
        const QHeaderView *h = f.grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, 5));
        QCOMPARE(clicked, QList<int>({3}));
    }

    void maxRowsShowAndAssign()
    {
        TQorGrid g;
        g.Columns()->Add();
        g.SetRowCount(10);
        // A negative limit is stored as 0, which means no limit, so the 10 rows stay. A limit of 4
        // cuts the rows already there down to 4.
        g.SetMaxRowsShow(-3);
        QCOMPARE(g.MaxRowsShow(), 0);
        QCOMPARE(g.RowCount(), 10);
        g.SetMaxRowsShow(4);
        QCOMPARE(g.RowCount(), 4);
        TQorColumn *a = g.Columns()->Items(0);
        a->Title()->SetCaption(QStringLiteral("Preço"));
        a->SetWidth(99);
        a->SetTypeColumn(tcNumber);
        a->SetReadOnly(true);
        TQorColumn *b = g.Columns()->Add();
        b->Assign(*a);
        QCOMPARE(b->Title()->Caption(), QStringLiteral("Preço"));
        QCOMPARE(b->Width(), 99);
        QCOMPARE(b->TypeColumn(), tcNumber);
        // Assign() copies caption, width and type but leaves ReadOnly alone. The added column also
        // has a cell for each of the grid's 4 rows.
        QVERIFY(!b->ReadOnly());
        QCOMPARE(b->CellCount(), 4);
    }

    // Calls the methods by name through a plain QWidget pointer, so they must stay known to the
    // meta-object system. Renaming one or changing its parameter types still compiles and fails
    // only at run time, here.
    void reachableByName()
    {
        TQorGrid g;
        g.Columns()->Add();
        QWidget *w = &g;
        QVERIFY(QMetaObject::invokeMethod(w, "SetRowCount", Q_ARG(int, 2)));
        QVERIFY(QMetaObject::invokeMethod(w, "SetCellText", Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("X"))));
        QString text;
        QVERIFY(QMetaObject::invokeMethod(w, "AsStr", Q_RETURN_ARG(QString, text), Q_ARG(int, 1), Q_ARG(int, 2)));
        QCOMPARE(text, QStringLiteral("X"));
        int rows = 0;
        QVERIFY(QMetaObject::invokeMethod(w, "RowCount", Q_RETURN_ARG(int, rows)));
        QCOMPARE(rows, 2);
        QVERIFY(QMetaObject::invokeMethod(w, "Clear"));
        QCOMPARE(g.RowCount(), 1);
    }

    void modelStaysConsistent()
    {
        GridForm f;
        // Attached before the rows are filled: it checks the model's signals while rows are added,
        // dropped, sorted, deleted and pasted, and reports a broken rule as a failure of this
        // test.
        QAbstractItemModelTester tester(f.grid->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.fill(3);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down); // appended
        f.key(Qt::Key_Up);   // dropped
        f.grid->SortColumn(2, true);
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        f.grid->EnabledClipboardCommand = true;
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\td\r\ne\tf"));
        // From the last row, the three pasted lines need two more rows, so the paste has to insert
        // rows as well as change cells.
        f.grid->GoToRow(f.grid->RowCount());
        f.grid->PasteFromClipboard();
        f.grid->Clear();
        QCOMPARE(f.grid->RowCount(), 1);
    }

    // 500 rows give the view room to scroll, so a wheel step that was not ignored would change the
    // scroll bar. The angle of -120 is one ordinary notch downwards.
    void wheelIsIgnored()
    {
        GridForm f;
        f.grid->SetRowCount(500);
        f.enter();
        const int before = f.grid->verticalScrollBar()->value();
        QWheelEvent wheel(QPointF(50, 50), f.grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.grid->viewport(), &wheel);
        QCOMPARE(f.grid->verticalScrollBar()->value(), before);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be
// included after the class, as the next line does.
QOR_TEST(TestQorGrid)
#include "tst_grid.moc"
