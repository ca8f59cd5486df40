/*
 * Runs an editable grid on top of Qt's table view: cursor, row saving, sorting, clipboard,
 * painting, mouse and focus. Rows and columns count from 1 here and from 0 in the Qt model; 0
 * means the title row or the indicator column. A move goes through ChangeCell, which closes the
 * editor and runs the exit and entry steps, and leaving a changed row saves it. Handlers refuse by
 * setting the shared flag Erro, so it is cleared before they are asked. Losing the focus and
 * closing the screen lead to the same save.
 */
#include "QorGrid.h"

#include "QorChars.h"
#include "QorControlBase.h"
#include "QorDialogs.h"
#include "QorGridFormat.h"
#include "QorGridInterno.h"
#include "QorXolla.h"

#include <QApplication>
#include <QMenuBar>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace QorGridInterno;

namespace {

// The first column shown that is not read-only; 0 when none is.
int primeiraEditavel(const TQorCustomGrid *grid)
{
    for (int c = 1; c <= grid->DataColCount(); ++c)
        if (const TQorColumn *col = grid->Columns()->Items(c - 1); col->Visible() && !col->ReadOnly())
            return c;
    return 0;
}

} // namespace

namespace {

Qt::Alignment toQt(TAlignment h, TVerticalAlignment v)
{
    // Values other than the ones tested fall back to left and to vertically centred.
    Qt::Alignment a = h == taRightJustify ? Qt::AlignRight : h == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= v == vaTop ? Qt::AlignTop : v == vaBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

// Draws one image of the check-box table (see TQorCustomGrid::CheckImageIndex).
void drawCheckImage(QPainter *p, const QRect &r, int index, const QWidget *w)
{
    // Even numbers are the flat look, odd ones the style's own box. 0 and 1 are checked, 6 and 7
    // checked read-only, 2 and 3 unchecked read-only; 8 and 9 match neither test and come out
    // unchecked and editable. CheckImageIndex hands out the same numbers, so both must change
    // together.
    const bool checked = index == 0 || index == 1 || index == 6 || index == 7;
    const bool readOnly = index == 2 || index == 3 || index == 6 || index == 7;
    const bool flat = index % 2 == 0;
    if (flat) {
        p->save();
        p->fillRect(r, readOnly ? QColor(240, 240, 240) : Qt::white);
        p->setPen(readOnly ? QColor(160, 160, 160) : QColor(64, 64, 64));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the frame
        // is pulled in to stay inside r.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        if (checked) {
            QPen pen(readOnly ? QColor(128, 128, 128) : Qt::black, 2);
            p->setPen(pen);
            // The tick is set in fractions of the box so that it scales: in a box 10 pixels wide
            // and high it runs from (2, 5) to (4.2, 7.5) and up to (8, 2.5).
            const QPointF a(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5);
            const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.75);
            const QPointF c(r.left() + r.width() * 0.8, r.top() + r.height() * 0.25);
            p->drawLine(a, b);
            p->drawLine(b, c);
        }
        p->restore();
        return;
    }
    QStyleOptionButton opt;
    opt.rect = r;
    opt.state = checked ? QStyle::State_On : QStyle::State_Off;
    if (!readOnly)
        opt.state |= QStyle::State_Enabled;
    w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, p, w);
}

} // namespace

// ---------------------------------------------------------------------------
// Title row and indicator column

class QorGridHeader : public QHeaderView
{
public:
    QorGridHeader(Qt::Orientation o, TQorCustomGrid *grid)
        : QHeaderView(o, grid)
        , m_grid(grid)
    {
        // Title clicks do not use the header's own click signal; mousePressEvent passes them to
        // the grid.
        setSectionsClickable(false);
        setHighlightSections(false);
    }

    // The grid sizes its title row and indicator column itself; the view asks only for
    // that thickness, on every relayout. Measuring each title and row label (what the
    // platform's header does) would cost a text measure per row for nothing.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal)
            return QSize(length(), m_grid->TitleHeight());
        return QSize(m_grid->IndicatorWidth(), defaultSectionSize());
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        // Rows and columns may be half changed during an update. EndUpdate repaints both headers
        // when the outermost update ends.
        if (m_grid->IsUpdating())
            return;
        if (orientation() == Qt::Horizontal)
            m_grid->PaintTitle(p, rect, logicalIndex + 1);
        else
            m_grid->PaintIndicator(p, rect, logicalIndex + 1);
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (orientation() == Qt::Horizontal) {
            const int x = e->position().toPoint().x();
            // A press is on a resize handle when the points 4 pixels to each side fall in
            // different sections. With a border at 64, x = 62 compares 58 with 66 and is a handle;
            // x = 40 is a plain title click.
            const bool onHandle = logicalIndexAt(x - 4) != logicalIndexAt(x + 4);
            // The base class sees the press first in both cases, as it starts the column resize.
            QHeaderView::mousePressEvent(e);
            if (!onHandle)
                m_grid->titlePressed(e);
            return;
        }
        QHeaderView::mousePressEvent(e);
    }

    void wheelEvent(QWheelEvent *e) override { e->accept(); }

private:
    TQorCustomGrid *m_grid;
    friend class TQorCustomGrid;
};

// ---------------------------------------------------------------------------
// Delegate: draws data cells and creates the cell editor

class QorGridDelegate : public QStyledItemDelegate
{
public:
    explicit QorGridDelegate(TQorCustomGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Qt's indexes start at 0 and the grid's at 1; the shift is made here, at the border
        // between the two.
        m_grid->PaintCell(p, option.rect, index.column() + 1, index.row() + 1);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const TEditStyle style = m_grid->EditStyleFor(index.column() + 1, index.row() + 1);
        auto *e = new TQorGridInplaceEdit(m_grid, style, parent);
        // The mask is set before the view calls setEditorData, so the text is loaded into an
        // editor that already has it.
        if (const TQorColumn *c = m_grid->ColumnAt(index.column() + 1); c && !c->EditMask().isEmpty())
            e->m_mask = QorEditMask::parse(c->EditMask());
        // The rest of the grid finds the open editor through this pointer, and takes a null one to
        // mean that no cell is being edited.
        m_grid->m_editor = e;
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = static_cast<TQorGridInplaceEdit *>(editor);
        TQorCell *cell = m_grid->GetCell(index.column() + 1, index.row() + 1);
        // Loading the stored text must not pass for typing, so the editor's signals are held back
        // until the end of this method.
        const QSignalBlocker block(e);
        e->SetCellText(cell ? cell->GetText() : QString());
        // Read back from the editor and not from the cell, so that it can be compared with what
        // CellText gives later.
        e->m_original = e->CellText();
        // whether the cell held a change not yet saved before this edit: Esc gives it back.
        // The key that opened the editor has marked the cell already: what it found counts
        bool alterada = cell && cell->Modified();
        const QVariantList antes = m_grid->property(kCelulaAntesDaTecla).toList();
        // The note holds column, row and the earlier modified state. It counts only when it is
        // about this very cell, and it is cleared below so that it cannot reach a later edit.
        if (antes.size() == 3 && antes.at(0).toInt() == index.column() + 1 && antes.at(1).toInt() == index.row() + 1)
            alterada = antes.at(2).toBool();
        m_grid->setProperty(kCelulaAntesDaTecla, QVariant());
        // The view can load an open editor again when the model's data changes. Only the first
        // load records the state, or the edit's own change would pass for an earlier one.
        if (!e->property("qorCelulaAlterada").isValid())
            e->setProperty("qorCelulaAlterada", alterada);
        e->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *e = static_cast<TQorGridInplaceEdit *>(editor);
        // The typed text goes in through the grid's SetEditText and not through the model passed
        // here.
        m_grid->SetEditText(index.column() + 1, index.row() + 1, e->CellText());
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    // The grid routes the editor's keys and focus itself.
    bool eventFilter(QObject *, QEvent *) override { return false; }

private:
    TQorCustomGrid *m_grid;
};

// ---------------------------------------------------------------------------
// TQorCustomGrid

TQorCustomGrid::TQorCustomGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new TQorGridModel(this))
{
    TitleFont = font();
    TitleFont.setBold(true);
    // A reference: these assignments go straight into the model's defaults.
    TQorGridDefaults &d = m_model->Defaults();
    d.font = font();
    d.color = palette().color(QPalette::Base);
    d.fontColor = palette().color(QPalette::Text);
    d.titleColor = palette().color(QPalette::Button);
    d.titleFont = font();
    d.titleFont.setBold(true);
    d.columnWidth = 64;

    // The grid's own headers go in before anything is set on them below; sizes given to the
    // default headers would be lost with them.
    setHorizontalHeader(new QorGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new QorGridHeader(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(new QorGridDelegate(this));
    // The view's own selection, edit triggers and Tab moves are switched off. The grid keeps its
    // range in m_sel and opens the editor itself, so turning one back on would bypass the row
    // checks.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resize(200, 100);

    QHeaderView *v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(m_defaultRowHeight);
    v->setFixedWidth(IndicatorWidth());
    QHeaderView *h = horizontalHeader();
    h->setMinimumSectionSize(0);
    h->setDefaultSectionSize(d.columnWidth);
    h->setFixedHeight(m_titleHeight);
    h->setStretchLastSection(false);

    connect(m_model, &TQorGridModel::columnChanged, this, [this] { LayoutColumns(); });
    connect(m_model, &TQorGridModel::cellChanged, this, [this] {
        // Inside an update the repaint is left to EndUpdate, which does it once for all the cells
        // changed.
        if (!IsUpdating())
            viewport()->update();
    });
    // LayoutColumns resizes sections too, and those changes must not be written back as if
    // dragged. Hiding a section reports size 0, which is ignored so that the column keeps its
    // width for when it is shown again.
    connect(h, &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
        // a width dragged by the user goes back into its column
        if (IsUpdating() || m_inLayout || logical < 0 || logical >= DataColCount())
            return;
        TQorColumn *c = Columns()->Items(logical);
        if (c->Visible() && newSize > 0)
            c->m_width = newSize;
    });
    // The signal is the application's, so focus changes that have nothing to do with this grid
    // arrive here as well; the tests below sort them out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool nowIn = within(this, now);
        // the main menu (Alt+letter) takes the keys for a moment and gives them back: the cell
        // being typed stays as it is, its editor open
        if (m_editor && old == m_editor && qobject_cast<QMenuBar *>(now))
            return;
        // Only a move from the editor to another widget of the same window closes it. When the
        // focus goes to another window, or nowhere, the edit stays open.
        if (m_editor && old == m_editor && now && !within(this, now) && now->window() == window()) {
            // a date the editor refuses is not dropped by a click away: on this screen it is
            // told once the focus change is over and the editor takes the focus back, its
            // text selected; another screen finds it in the editor on its return
            if (!QorClosing(this) && !EditedDateRefusal().isEmpty()) {
                if (!QorOtherScreen(this, now))
                    QTimer::singleShot(0, this, [this] {
                        // Tested again because the editor may be gone, or another screen in front,
                        // by the time the timer fires.
                        if (m_editor && !QorClosing(this) && !QorOtherScreen(this, QApplication::focusWidget()))
                            RefuseEditedDate();
                    });
                return;
            }
            HideEditor();
        }
        // m_inside remembers which side the focus was on, so a move between the grid and its own
        // editor counts as neither entering nor leaving.
        if (nowIn && !m_inside) {
            m_inside = true;
            focusEntered();
        } else if (!nowIn && m_inside && now && now->window() == window()) {
            // another screen taking the focus leaves the grid where it was: its row is checked
            // when the grid is left on its own screen
            if (QorOtherScreen(this, now) && !QorClosing(this))
                return;
            m_inside = false;
            // a closing screen puts its grid away: no row or cell check runs over it
            if (QorClosing(this))
                HideEditor();
            else
                focusLeft();
        }
    });
    m_model->calcCell = [this](int col, int row, TQorCell &cell) {
        // Looked up at each call, so a handler set after construction is used as well.
        if (OnCalcCell)
            OnCalcCell(this, col, row, cell);
    };
    // Sets the first position without entry events; those run when the focus comes in.
    setCurrentRaw(1, 1);
}

TQorCustomGrid::~TQorCustomGrid()
{
    // The override cursor belongs to the application and not to the grid, so a grid destroyed in
    // the middle of an update has to give it back.
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
    // The focus can still change while the base classes are torn down, and the focus handler must
    // not run on a grid already partly destroyed.
    disconnect(qApp, nullptr, this, nullptr);
}

// Gives null outside 1 to the column count, so 0, the indicator column, has no column object.
// Callers with a number they have not checked must test the result.
TQorColumn *TQorCustomGrid::ColumnAt(int col) const
{
    if (col < 1 || col > DataColCount())
        return nullptr;
    return Columns()->Items(col - 1);
}

bool TQorCustomGrid::CurrentColumnReadOnly() const
{
    const TQorColumn *c = ColumnAt(m_col);
    return c && c->ReadOnly();
}

// Passing 0 finds the first visible column; a result of 0 means there is none further right.
int TQorCustomGrid::NextVisibleCol(int col) const
{
    for (int c = col + 1; c <= DataColCount(); ++c)
        if (ColumnAt(c)->Visible())
            return c;
    return 0;
}

int TQorCustomGrid::LastVisibleCol() const
{
    for (int c = DataColCount(); c >= 1; --c)
        if (ColumnAt(c)->Visible())
            return c;
    return 0;
}

// Hidden columns count too, and a grid without columns comes out as read-only.
bool TQorCustomGrid::AllReadOnly() const
{
    for (int c = 1; c <= DataColCount(); ++c)
        if (!ColumnAt(c)->ReadOnly())
            return false;
    return true;
}

// The bare cursor move that the others end in: no checks, no save, no events, and a range
// selection is dropped. Only the lower end is clamped. A position past the last row or column is
// stored but leaves the view's current index where it was.
void TQorCustomGrid::setCurrentRaw(int col, int row)
{
    m_col = std::max(1, col);
    m_row = std::max(1, row);
    m_sel = QRect();
    if (DataColCount() > 0 && m_row <= RowCount() && m_col <= DataColCount()) {
        const QModelIndex idx = m_model->index(m_row - 1, m_col - 1);
        // NoUpdate moves the view's current index without touching its selection, which the grid
        // does not use.
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        if (!IsUpdating() && isVisible())
            scrollTo(idx);
    }
    if (!IsUpdating()) {
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

// Moves within the grid's limits without running the exit and entry steps. It serves to follow a
// handler that redirected the cursor; a move by the user belongs in MoveTo or ChangeCell.
void TQorCustomGrid::GoToRow(int row)
{
    if (row == m_row)
        return;
    if (row < 1)
        row = 1;
    if (row > RowCount())
        row = RowCount();
    setCurrentRaw(m_col, row);
}

void TQorCustomGrid::GoToCol(int col)
{
    if (col < 1)
        col = 1;
    if (DataColCount() > 0 && col > DataColCount())
        col = DataColCount();
    if (col != m_col)
        setCurrentRaw(col, m_row);
}

void TQorCustomGrid::SetRowCount(int value)
{
    BeginUpdate();
    // The editor closes while its row still exists, before the model drops rows.
    HideEditor();
    m_model->SetRowCount(value);
    // A cursor left past the end is pulled up to the last row without row events, so no save runs
    // for the row that went.
    if (m_row > RowCount())
        setCurrentRaw(m_col, RowCount());
    EndUpdate();
}

void TQorCustomGrid::SetMaxRowsShow(int m)
{
    // Zero and negative values set no limit. A limit of 10 on a grid of 25 rows cuts it to 10 at
    // once.
    m_maxRowsShow = m < 0 ? 0 : m;
    if (m_maxRowsShow > 0 && m_maxRowsShow < RowCount())
        SetRowCount(m_maxRowsShow);
}

// The checked move: column check, row check, save of a changed row, then ChangeCell. It returns
// false and leaves the cursor in place as soon as a check or the save sets Erro.
bool TQorCustomGrid::MoveTo(int col, int row)
{
    if (row < 1)
        row = 1;
    if (row > RowCount())
        row = RowCount();
    if (col < 1)
        col = 1;
    if (DataColCount() > 0 && col > DataColCount())
        col = DataColCount();
    // A blank row is let go unchecked unless ValBlankRow asks for it, so the user can leave a new
    // row without filling it in.
    if (OnValidaGrid && (!IsBlankRow(m_row) || ValBlankRow)) {
        if (col != m_col) {
            Erro = false;
            ValidaCelula(QLatin1Char('C'), m_col, col);
            if (Erro)
                return false;
        }
        if (row != m_row) {
            Erro = false;
            ValidaCelula(QLatin1Char('R'), m_row, row);
            if (Erro)
                return false;
        }
    }
    // Saved while the cursor still stands on the row. A save that goes through clears the row's
    // modified mark, so RowExit does not save it a second time.
    if (row != m_row && IsModifiedRow(m_row) && !IsBlankRow(m_row)) {
        Erro = false;
        Salvar();
        if (Erro)
            return false;
    }
    return ChangeCell(col, row);
}

// Closes the editor, moves, then runs exit and entry for the column and for the row, in that
// order. The result is false when the row's save failed; true does not promise the requested cell,
// because handlers may redirect the cursor and rows may disappear.
bool TQorCustomGrid::ChangeCell(int col, int row)
{
    if (DataColCount() == 0)
        col = 1;
    row = std::clamp(row, 1, RowCount());
    // std::clamp needs an upper bound not below the lower one, hence the max for a grid without
    // columns.
    col = std::clamp(col, 1, std::max(1, DataColCount()));
    if (col == m_col && row == m_row)
        return true;
    HideEditor();
    const int oldCol = m_col, oldRow = m_row;
    // The cursor is already on the new cell when the exit steps run, so these work from oldCol and
    // oldRow and not from m_col and m_row.
    setCurrentRaw(col, row);
    if (m_col != oldCol) {
        int newCol = m_col;
        ColExit(oldCol, newCol);
        ColEnter(oldCol, newCol);
        // The handlers get the target by reference; a changed value sends the cursor on to that
        // column without another round of events.
        if (newCol != m_col)
            GoToCol(newCol);
    }
    if (m_row != oldRow) {
        int newRow = m_row;
        RowExit(oldRow, newRow);
        if (m_saveFailed)
            return false; // the row keeps the cursor until it is saved or cancelled
        // the row's save may have read the grid again: the blank row appended for the next
        // record is given back, and a row that is gone is never entered (its state would
        // be a new record's while the cursor stands on the row just saved)
        if (newRow > RowCount()) {
            if (m_appended && !IsBlankRow(RowCount()))
                appendBlankRow();
            newRow = RowCount();
            setCurrentRaw(m_col, newRow);
        }
        RowEnter(oldRow, newRow);
        if (m_row != newRow)
            GoToRow(newRow);
        // a row just appended starts on its first editable column as its entry left the
        // columns: a key column read-only on the filled row before is editable again here
        if (m_appended && m_row == RowCount() && IsBlankRow(m_row))
            if (const int primeira = primeiraEditavel(this); primeira > 0 && primeira != m_col)
                GoToCol(primeira);
    }
    return true;
}

void TQorCustomGrid::ColEnter(int oldCol, int &newCol)
{
    if (OnColEnter)
        OnColEnter(this, oldCol, newCol);
}

// Erro is cleared here so that a refusal from an earlier step does not seem to come from this
// handler.
void TQorCustomGrid::ColExit(int oldCol, int &newCol)
{
    Erro = false;
    if (OnColExit)
        OnColExit(this, oldCol, newCol);
}

// Keeps the row's values for RestoreRowValues, then sets Situacao: gsInc on a blank row, gsAlt on
// a filled one. Salvar and Excluir go by that state, so a row the cursor lands on must pass
// through here.
void TQorCustomGrid::RowEnter(int oldRow, int &newRow)
{
    verticalHeader()->viewport()->update();
    m_model->SaveRowValues(newRow);
    Situacao = IsBlankRow(newRow) ? gsInc : gsAlt;
    if (OnRowEnter)
        OnRowEnter(this, oldRow, newRow);
}

// Saves the row being left if it is changed and not blank. On failure m_saveFailed is set, the
// cursor stays on the old row and the exit handler does not run.
void TQorCustomGrid::RowExit(int oldRow, int &newRow)
{
    Erro = false;
    m_saveFailed = false;
    if (!IsBlankRow(oldRow) && IsModifiedRow(oldRow)) {
        // Salvar works on the current row, but the cursor has already moved on; it is put back for
        // the save.
        setCurrentRaw(m_col, oldRow);
        Salvar();
        if (Erro) {
            m_saveFailed = true;
            return;
        }
        // a save refused on the way off the row: the row shows again what is stored, not the
        // change the operator declined to keep
        if (m_salvarNegado)
            DescartaLinha(oldRow);
        // A newRow of -1, as focusLeft passes, means there is no row to go to, and the cursor
        // stays. The save may have shortened the grid, so a target of 8 with 6 rows left becomes
        // 6.
        if (newRow > 0)
            setCurrentRaw(m_col, std::min(newRow, RowCount()));
    }
    if (!IsBlankRow(RowCount()) || m_appended) {
        m_model->ClearRowModified(oldRow);
        if (OnRowExit)
            OnRowExit(this, oldRow, newRow);
        viewport()->update();
    } else {
        // at most one blank row stays at the end, and only while the user stands on it
        SetRowCount(RowCount() - 1);
    }
}

// Returns true when a date was refused and told. With an editor open only its text is checked.
// Otherwise the row's date columns are searched, and the first unreadable one becomes the current
// cell with its editor open, so a call can move the cursor.
bool TQorCustomGrid::RefuseUnreadableDate()
{
    if (m_editor)
        return RefuseEditedDate();
    for (int c = 1; c <= DataColCount(); ++c) {
        TQorColumn *col = ColumnAt(c);
        // Read-only dates are passed over: the user could not correct them in the editor.
        if (!col || col->TypeColumn() != tcDateTime || col->ReadOnly() || m_model->DateReadable(c, m_row))
            continue;
        GoToCol(c);
        ShowEditor();
        if (RefuseEditedDate())
            return true;
    }
    return false;
}

namespace {

// While the save question of a row stands, the keys that move the grid's cursor (the move that
// raised it, held on or typed on) do not move the question's focus: "Sim", which keeps what was
// typed, stays the button Enter presses. "Não" is chosen by its letter, Esc or the mouse.
class TeclasDaPergunta : public QObject
{
public:
    // The filter sits on the whole application and lasts as long as the object, so it is kept on
    // the stack around the question and goes away on each way out.
    TeclasDaPergunta() { qApp->installEventFilter(this); }
    ~TeclasDaPergunta() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Presses and releases are both held back, so the question does not get the release of a
        // key whose press it never saw.
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            return false;
        }
        auto *pergunta = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        auto *w = qobject_cast<QWidget *>(watched);
        // Only keys meant for the active dialog or a widget inside it are swallowed; other widgets
        // get theirs as usual.
        if (!pergunta || !w || (w != pergunta && !pergunta->isAncestorOf(w)))
            return false;
        e->accept();
        return true;
    }
};

} // namespace

// Saves the current row through OnSalvar, and does nothing without that handler. Afterwards Erro
// means refused by a check or the handler, m_salvarNegado means the user said no, and neither
// means saved. Erro is not cleared here, so the caller must do that first or an old refusal counts
// as a new one.
void TQorCustomGrid::Salvar()
{
    if ((Situacao != gsInc && Situacao != gsAlt) || !OnSalvar)
        return;
    // a row is not saved with a date it cannot read (the save would store none)
    if (RefuseUnreadableDate()) {
        Erro = true;
        MarcaRecusa();
        return;
    }
    m_salvarNegado = false;
    if (ConfirmarSalvar) {
        const TeclasDaPergunta teclas;
        if (!QorGridUi::confirm(PerguntaSalvar)) {
            m_salvarNegado = true;
            return;
        }
    }
    // The handler may move the cursor or read the grid again; the mark to clear belongs to the row
    // that was saved.
    const int row = m_row;
    OnSalvar(this);
    if (!Erro)
        m_model->ClearRowModified(row);
    else
        MarcaRecusa();
}

// Puts back the values RowEnter kept. The editor closes first, so that nothing it holds lands on
// top of the restored row.
void TQorCustomGrid::DescartaLinha(int row)
{
    if (row == m_row)
        HideEditor();
    m_model->RestoreRowValues(row);
    m_salvarNegado = false;
}

// kind is 'C' for a column change and 'R' for a row change, with the numbers being left and
// entered. The caller must have made sure that OnValidaGrid is set and must have cleared Erro.
void TQorCustomGrid::ValidaCelula(QChar kind, int out, int in)
{
    OnValidaGrid(this, kind, out, in);
    if (Erro)
        MarcaRecusa();
}

QString TQorCustomGrid::TextoLinha(int row) const
{
    QStringList textos;
    for (int c = 1; c <= DataColCount(); ++c)
        textos << AsStr(c, row);
    // A control character joins the cells, so "ab" and "c" do not give the same text as "a" and
    // "bc".
    return textos.join(QChar(0x1f));
}

// Remembers the refused row and its text, so that RecusaDePe can tell whether anything has changed
// since.
void TQorCustomGrid::MarcaRecusa()
{
    m_linhaRecusa = m_row;
    m_textoRecusa = TextoLinha(m_row);
}

// The refusal stands only while Erro is set, the cursor is on the same row and no cell text
// differs; correcting one cell is enough to lift it.
bool TQorCustomGrid::RecusaDePe() const
{
    return Erro && m_linhaRecusa == m_row && m_textoRecusa == TextoLinha(m_row);
}

void TQorCustomGrid::Excluir()
{
    // Only a stored row can be deleted; on a new one (gsInc) there is nothing for the handler to
    // remove.
    if (Situacao != gsAlt || !OnExcluir)
        return;
    if (ConfirmarExcluir && !QorGridUi::confirm(PerguntaExcluir))
        return;
    OnExcluir(this);
    // The row leaves the grid only after the handler has accepted, so a refused deletion keeps it
    // on the screen.
    if (!Erro)
        DeleteRow(m_row);
    else
        MarcaRecusa();
}

// Three cases: a blank new row only loses what its editor holds, a changed row gets its stored
// values back, and an unchanged row passes the request on to the main object's Limpar.
void TQorCustomGrid::Cancelar()
{
    if (IsBlankRow(m_row) && RowCount() > 1) {
        // the blank row of a new record stays under the cursor, what its editor holds dropped:
        // taken away, it left the cursor on the stored row above, where the next keys changed
        // a stored record the operator meant to leave alone
        if (m_editor) {
            // Emptied before it closes, so the text being dropped is not written into the cell.
            m_editor->SetCellText(QString());
            HideEditor();
        }
    } else if (IsModifiedRow(m_row)) {
        if (ConfirmarCancelar && !QorGridUi::confirm(PerguntaCancelar))
            return;
        // Closed before the restore, for otherwise the editor could put its text over the values
        // given back.
        HideEditor();
        if (OnLimpar)
            OnLimpar(this);
        m_model->RestoreRowValues(m_row);
    } else if (XollaMain) {
        XollaMain->Limpar(this);
    }
}

// After the handler has loaded the data again, the row goes through exit and entry, so that the
// kept values and Situacao describe the new content.
void TQorCustomGrid::Atualiza(QObject *sender)
{
    BeginUpdate();
    if (OnAtualizaGrid) {
        const int remembered = m_row;
        OnAtualizaGrid(sender);
        int current = m_row;
        RowExit(remembered, current);
        current = m_row;
        RowEnter(remembered, current);
        if (current != m_row)
            GoToRow(current);
    }
    EndUpdate();
}

void TQorCustomGrid::DeleteRow(int row)
{
    if (row < 1 || row > RowCount())
        return;
    HideEditor();
    // Noted before the deletion, while row can still be compared with the old row count.
    const bool wasLast = row == RowCount();
    BeginUpdate();
    m_model->DeleteRowCells(row);
    EndUpdate();
    // Deleting row 5 of 5 shows row 4; deleting row 3 of 5 stays on 3, where the next row has
    // moved up.
    int show = (wasLast && row > 1) ? row - 1 : row;
    show = std::clamp(show, 1, RowCount());
    setCurrentRaw(m_col, show);
    int newRow = show;
    // Only the entry step runs. The row left behind no longer exists, so there is nothing to check
    // or save on the way out.
    RowEnter(row, newRow);
    if (newRow != m_row)
        GoToRow(newRow);
}

// ---------------------------------------------------------------------------
// Updates, sorting, searching

void TQorCustomGrid::BeginUpdate()
{
    // Updates nest: only the outermost one sets the wait cursor, and each call needs its own
    // EndUpdate or the cells and the indicator column stay unpainted.
    if (++m_updateCount == 1) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
}

void TQorCustomGrid::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count does not go below zero.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
        if (m_cursorSet) {
            QGuiApplication::restoreOverrideCursor();
            m_cursorSet = false;
        }
    }
}

static void removeSortSuffix(TQorColumn *c)
{
    // State 2 means not sorted, so such a caption carries no mark. The mark must therefore be
    // removed before the state is set to 2, as Clear does.
    if (c->SortState() == 2)
        return;
    QString caption = c->Title()->Caption();
    const QString last = caption.section(QLatin1Char(' '), -1).toUpper();
    // The cut includes the space before the mark: " (Asc)" is 6 characters and " (Desc)" is 7.
    if (last == QLatin1String("(ASC)"))
        caption.chop(6);
    else if (last == QLatin1String("(DESC)"))
        caption.chop(7);
    c->Title()->SetCaption(caption);
}

void TQorCustomGrid::Clear()
{
    BeginUpdate();
    SetRowCount(0);
    // a cleared grid starts on its first column, on a new row: what the last row left (its
    // column, its locked key) is gone with it
    setCurrentRaw(1, 1);
    int nova = 1;
    // The new row is entered explicitly, since setCurrentRaw runs no events; this takes fresh kept
    // values and sets Situacao.
    RowEnter(1, nova);
    for (int i = 0; i < DataColCount(); ++i) {
        TQorColumn *c = Columns()->Items(i);
        removeSortSuffix(c);
        c->SetSortState(2);
    }
    EndUpdate();
}

bool TQorCustomGrid::Sort(int col, QChar order)
{
    // 'D' or 'd' sorts descending; any other character sorts ascending.
    const bool descending = order.toUpper() == QLatin1Char('D');
    HideEditor();
    BeginUpdate();
    const bool ok = m_model->SortRows(col, descending);
    EndUpdate();
    // The message waits until after EndUpdate, so that this sort's wait cursor is gone and the
    // cells can paint behind it.
    if (!ok) {
        QorGridUi::showMessage(descending ? QStringLiteral("Erro durante classificar Descendente")
                                          : QStringLiteral("Erro durante classificar Ascentente"));
    }
    return ok;
}

void TQorCustomGrid::SortColumn(int col, bool descending)
{
    if (col <= 0)
        return;
    if (!Sort(col, descending ? QLatin1Char('D') : QLatin1Char('A')))
        return;
    // The marks go from all the captions first, so a column sorted again does not collect two:
    // "Nome (Asc)" goes back to "Nome" and then becomes "Nome (Desc)".
    for (int i = 0; i < DataColCount(); ++i)
        removeSortSuffix(Columns()->Items(i));
    if (TQorColumn *c = ColumnAt(col)) {
        c->Title()->SetCaption(c->Title()->Caption()
                               + (descending ? QStringLiteral(" (Desc)") : QStringLiteral(" (Asc)")));
        c->SetSortState(descending ? 1 : 0);
    }
}

// Starts below the current row unless fromFirst is set, so repeated calls go from match to match
// as long as the caller moves the cursor to each one. 0 means nothing to find.
int TQorCustomGrid::FindRow(int col, const QString &text, bool contains, bool fromFirst) const
{
    const int start = fromFirst ? 1 : m_row + 1;
    if (start > RowCount())
        return 0;
    return m_model->FindRow(col, text, contains, start);
}

// ---------------------------------------------------------------------------
// Clipboard

QRect TQorCustomGrid::Selection() const
{
    // Without a range the current cell is the selection. The rectangle is in cell numbers with
    // both corners included, so a single cell is 1 wide and 1 high.
    if (m_sel.isValid())
        return m_sel;
    return QRect(QPoint(m_col, m_row), QPoint(m_col, m_row));
}

void TQorCustomGrid::SetSelection(int left, int top, int right, int bottom)
{
    // The corners are put in order so that a drag up or left works: from (3, 5) to (1, 2) gives
    // columns 1 to 3 and rows 2 to 5.
    m_sel = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                  QPoint(std::max(left, right), std::max(top, bottom)));
    viewport()->update();
}

void TQorCustomGrid::CopyToClipboard()
{
    const QRect s = Selection();
    QStringList lines;
    for (int r = s.top(); r <= s.bottom(); ++r) {
        QStringList cells;
        for (int c = s.left(); c <= s.right(); ++c) {
            TQorCell *cell = GetCell(c, r);
            // A missing cell still adds an empty piece, or the cells after it would move one
            // column to the left when pasted.
            cells << (cell ? cell->GetText() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TQorCustomGrid::CutToClipboard()
{
    CopyToClipboard();
    const QRect s = Selection();
    for (int r = s.top(); r <= s.bottom(); ++r)
        for (int c = s.left(); c <= s.right(); ++c)
            if (TQorCell *cell = GetCell(c, r))
                cell->SetText(QString());
}

void TQorCustomGrid::PasteFromClipboard()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return;
    QString text = mime->text();
    QStringList rows = text.contains(QStringLiteral("\r\n")) ? text.split(QStringLiteral("\r\n"))
                                                               : text.split(QLatin1Char('\n'));
    // Copied text often ends in a line break, which would paste an extra empty row. A single empty
    // line is kept, so that pasting empty text clears the cell.
    if (rows.size() > 1 && rows.last().isEmpty())
        rows.removeLast();
    // Taken before the loop, because adding columns below lays out the grid again and that drops
    // the range.
    const QRect s = Selection();
    BeginUpdate();
    int r = s.top();
    for (const QString &line : rows) {
        // rows past the end are added, so nothing pasted is lost
        if (r > RowCount())
            SetRowCount(r);
        const QStringList pieces = line.split(QLatin1Char('\t'));
        int c = s.left();
        for (const QString &piece : pieces) {
            // Columns past the end are added too: three pieces pasted at column 4 of 5 fill 4, 5
            // and a new 6.
            while (c > DataColCount())
                Columns()->Add();
            if (TQorCell *cell = GetCell(c, r))
                cell->SetText(piece);
            ++c;
        }
        ++r;
    }
    EndUpdate();
}

// ---------------------------------------------------------------------------
// Looks

void TQorCustomGrid::SetShowNumberRow(bool s)
{
    m_showNumberRow = s;
    verticalHeader()->setFixedWidth(IndicatorWidth());
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TQorCustomGrid::SetWordBreak(bool w)
{
    m_wordBreak = w;
    viewport()->update();
}

void TQorCustomGrid::SetTitleWordBreak(bool w)
{
    m_titleWordBreak = w;
    horizontalHeader()->viewport()->update();
}

void TQorCustomGrid::SetTitleHeight(int h)
{
    m_titleHeight = h;
    horizontalHeader()->setFixedHeight(h);
    horizontalHeader()->viewport()->update();
}

void TQorCustomGrid::SetDefaultRowHeight(int h)
{
    m_defaultRowHeight = h;
    verticalHeader()->setDefaultSectionSize(h);
}

void TQorCustomGrid::SetDefaultTitleColor(const QColor &c)
{
    m_model->SetDefaultTitleColor(c);
}

void TQorCustomGrid::SetDefaultTitleFont(const QFont &f)
{
    m_model->SetDefaultTitleFont(f);
}

void TQorCustomGrid::LayoutColumns()
{
    // Setting widths and visibility here can set off further column notices; the flag stops a
    // second layout inside the first and tells the resize handler to ignore these changes.
    if (m_inLayout)
        return;
    m_inLayout = true;
    BeginUpdate();
    verticalHeader()->setFixedWidth(IndicatorWidth());
    const int n = DataColCount();
    bool anyVisible = false;
    for (int i = 0; i < n; ++i)
        anyVisible = anyVisible || Columns()->Items(i)->Visible();
    // A grid with columns keeps at least one in view: when all are hidden, the first is shown
    // again.
    if (n > 0 && !anyVisible)
        Columns()->Items(0)->m_visible = true;
    for (int i = 0; i < n; ++i) {
        TQorColumn *c = Columns()->Items(i);
        if (c->Visible()) {
            setColumnHidden(i, false);
            if (columnWidth(i) != c->Width())
                setColumnWidth(i, c->Width());
        } else {
            setColumnHidden(i, true);
        }
    }
    // The current column may have been removed, so the cursor is held to the columns left, without
    // events.
    setCurrentRaw(n > 0 ? std::min(m_col, n) : 1, m_row);
    EndUpdate();
    m_inLayout = false;
}

int TQorCustomGrid::CheckImageIndex(bool readOnly, bool flat, bool checked)
{
    // Read-only, not flat and checked gives 7; editable, flat and unchecked gives 8.
    // drawCheckImage takes the numbers apart again.
    if (readOnly)
        return checked ? (flat ? 6 : 7) : (flat ? 2 : 3);
    return checked ? (flat ? 0 : 1) : (flat ? 8 : 9);
}

// Picks among three looks: the column's own, the highlight of a selected row, and plain base
// colours for cells of a range. Without a column the three outputs are left untouched.
void TQorCustomGrid::CellLooks(int col, int row, QBrush &brush, QFont &font, QColor &fontColor) const
{
    const TQorColumn *c = ColumnAt(col);
    if (!c)
        return;
    const bool focused = col == m_col && row == m_row;
    const bool selected = goRowSelect ? row == m_row : Selection().contains(col, row);
    // The current cell keeps its column's look inside a range, but in row selection it is
    // highlighted along with the rest of its row.
    if (!selected || (focused && !goRowSelect)) {
        // The alternate colour falls on odd rows: 1, 3, 5 and so on.
        brush = QBrush((c->RowCorAlternada() && row % 2 == 1) ? c->ColorAlternativa() : c->Color());
        font = c->ReadOnly() ? c->ReadOnlyFont() : c->Font();
        fontColor = c->ReadOnly() ? c->ReadOnlyFontColor() : c->FontColor();
    } else if (goRowSelect) {
        brush = palette().brush(QPalette::Highlight);
        font = c->Font();
        fontColor = palette().color(QPalette::HighlightedText);
    } else {
        // a range selection is not highlighted
        brush = palette().brush(QPalette::Base);
        font = c->ReadOnly() ? c->ReadOnlyFont() : c->Font();
        fontColor = c->ReadOnly() ? c->ReadOnlyFontColor() : palette().color(QPalette::Text);
    }
}

void TQorCustomGrid::PaintCell(QPainter *p, const QRect &rect, int col, int row)
{
    if (IsUpdating())
        return;
    TQorColumn *c = ColumnAt(col);
    if (!c) {
        if (OnDrawCell)
            OnDrawCell(this, col, row, p, rect);
        return;
    }
    QBrush brush;
    QFont font;
    QColor fontColor;
    CellLooks(col, row, brush, font, fontColor);
    // The handler gets brush, font and colour by reference after the grid has chosen them and
    // before anything is painted, so its changes win.
    if (OnBeforeDrawCell)
        OnBeforeDrawCell(this, col, row, brush, font, fontColor);
    p->save();
    p->fillRect(rect, brush);
    p->setFont(font);
    p->setPen(fontColor);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    const Qt::Alignment align = toQt(c->AlignmentHorizontalDefault(), c->AlignmentVerticalDefault());
    const QString text = DisplayText(col, row);
    // text keeps the whole row height: with the inner margin a row of the default height clipped
    // descenders and underscores of the usual fonts
    auto drawText = [&](QRect r) {
        r.setTop(rect.top());
        r.setBottom(rect.bottom());
        if (m_wordBreak) {
            p->drawText(r, int(align) | Qt::TextWordWrap, text);
        } else {
            const QString shown = p->fontMetrics().elidedText(text, Qt::ElideRight, r.width());
            p->drawText(r, int(align) | Qt::TextSingleLine, shown);
        }
    };
    if (c->TypeColumn() == tcCheckBox) {
        const TQorCell copy = m_model->CalculatedCell(col, row);
        // The box follows the row height between 4 and 13 pixels: a row 12 high leaves 8 inside
        // the margins, and one of 20 would leave 16 but stops at 13.
        const int size = std::min(13, std::max(4, inner.height()));
        const int index = CheckImageIndex(c->ReadOnly(), CheckBoxFlat, copy.Checked());
        QRect img(0, 0, size, size);
        // A box without text is centred; with text it goes to the left and the text starts 2
        // pixels after it.
        if (text.isEmpty()) {
            img.moveCenter(inner.center());
        } else {
            img.moveTopLeft(QPoint(inner.left(), inner.top() + (inner.height() - size) / 2));
        }
        p->fillRect(img, palette().brush(QPalette::Base));
        drawCheckImage(p, img, index, this);
        if (!text.isEmpty())
            drawText(inner.adjusted(size + 2, 0, 0, 0));
    } else {
        drawText(inner);
    }
    // Drawn only while the grid itself has the focus, so the dotted frame is absent while the
    // cell's editor has it.
    if (col == m_col && row == m_row && hasFocus()) {
        QPen pen(palette().color(QPalette::Text), 1, Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

void TQorCustomGrid::PaintTitle(QPainter *p, const QRect &rect, int col)
{
    TQorColumn *c = ColumnAt(col);
    p->save();
    if (!c) {
        p->fillRect(rect, DefaultTitleColor());
        // Row 0 tells the handler that it is drawing a title and not a cell.
        if (OnDrawCell)
            OnDrawCell(this, col, 0, p, rect);
        p->restore();
        return;
    }
    TQorColumnTitle *t = c->Title();
    p->fillRect(rect, t->Color());
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    QRect inner = rect.adjusted(2, 2, -2, -2);
    if (c->Sort()) {
        constexpr int arrow = 8;
        if (c->SortState() == 0 || c->SortState() == 1) {
            const int cy = inner.center().y();
            QPolygon tri;
            // State 0 is ascending and its triangle points up; state 1 is descending and points
            // down, as y grows downwards.
            if (c->SortState() == 0)
                tri << QPoint(inner.left(), cy + 3) << QPoint(inner.left() + arrow, cy + 3)
                    << QPoint(inner.left() + arrow / 2, cy - 3);
            else
                tri << QPoint(inner.left(), cy - 3) << QPoint(inner.left() + arrow, cy - 3)
                    << QPoint(inner.left() + arrow / 2, cy + 3);
            p->setBrush(palette().color(QPalette::Text));
            p->setPen(Qt::NoPen);
            p->drawPolygon(tri);
        }
        // The arrow's place, 8 pixels plus 2 of space, is kept even when the column is not sorted,
        // so the caption does not jump when the arrow appears.
        inner.setLeft(inner.left() + arrow + 2);
    }
    p->setFont(t->Font());
    p->setPen(palette().color(QPalette::ButtonText));
    const Qt::Alignment align = toQt(t->AlignmentHorizontal(), t->AlignmentVertical());
    if (m_titleWordBreak)
        p->drawText(inner, int(align) | Qt::TextWordWrap, t->Caption());
    else
        p->drawText(inner, int(align) | Qt::TextSingleLine,
                    p->fontMetrics().elidedText(t->Caption(), Qt::ElideRight, inner.width()));
    p->restore();
}

void TQorCustomGrid::PaintIndicator(QPainter *p, const QRect &rect, int row)
{
    p->save();
    p->fillRect(rect, palette().color(QPalette::Button));
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    // Column 0 stands for the indicator. The handler draws before the row number or the marker, so
    // these end up on top of its drawing.
    if (OnDrawCell)
        OnDrawCell(this, 0, row, p, rect);
    const QRect inner = rect.adjusted(2, 2, -4, -2);
    if (m_showNumberRow) {
        QFont f = font();
        const bool current = row == m_row;
        f.setBold(current);
        p->setFont(f);
        p->setPen(current ? QColor(Qt::blue) : QColor(Qt::black));
        const QString n = p->fontMetrics().elidedText(QString::number(row), Qt::ElideRight, inner.width());
        p->drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, n);
    } else if (row == m_row) {
        // The marker is at most 8 pixels high and points right: with 16 pixels of inner height and
        // enough width its tip lies 4 pixels in, at half its height.
        const int h = std::min(8, inner.height());
        QPolygon tri;
        tri << inner.topLeft() << QPoint(inner.left(), inner.top() + h)
            << QPoint(inner.left() + std::max(2, std::min(h / 2, inner.width())), inner.top() + h / 2);
        p->setBrush(Qt::black);
        p->setPen(Qt::NoPen);
        p->drawPolygon(tri);
    }
    p->restore();
}

void TQorCustomGrid::SetFocus()
{
    if (window()->isVisible() && isEnabled())
        setFocus();
}

// ---------------------------------------------------------------------------
// Mouse and focus

void TQorCustomGrid::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (!idx.isValid()) {
        // a click on the grid's empty part leaves a date the editor refuses as a cell does
        if (RefuseEditedDate())
            return;
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        return;
    }
    const int col = idx.column() + 1, row = idx.row() + 1;
    const Qt::MouseButton button = e->button();
    const Qt::KeyboardModifiers mods = e->modifiers() & kShiftMask;
    if (!hasFocus() && !within(this, QApplication::focusWidget()))
        setFocus(Qt::MouseFocusReason);
    // The checks, saves and entry steps below run the screen's handlers, which may destroy the
    // grid; the pointer tells whether it is still there for the last call.
    QPointer<TQorCustomGrid> self(this);
    if (button == Qt::LeftButton) {
        bool moved = true;
        // With Shift the cursor stays as the fixed corner, so no check or save is needed.
        if (mods == Qt::ShiftModifier && !goRowSelect) {
            // extends the selection from the current cell
            SetSelection(m_col, m_row, col, row);
            moved = false;
        } else {
            // a click away from a date the editor refuses is refused as Enter and Tab are
            if (RefuseEditedDate())
                return;
            if (!IsBlankRow(m_row))
                HideEditor();
            if (OnValidaGrid && (!IsBlankRow(m_row) || ValBlankRow)) {
                Erro = false;
                if (col != m_col) {
                    ValidaCelula(QLatin1Char('C'), m_col, col);
                    if (Erro)
                        moved = false;
                }
                // The row is checked only when the column check passed, so one click does not
                // raise two refusals.
                if (moved && row != m_row) {
                    ValidaCelula(QLatin1Char('R'), m_row, row);
                    if (Erro)
                        moved = false;
                }
            }
            // ChangeCell can succeed and still end on another row, when a row went away or a
            // handler redirected it. Dragging and toggling then must not act on the cell clicked.
            if (moved)
                moved = ChangeCell(col, row) && m_row == row;
            if (moved) {
                m_dragging = true;
                TQorColumn *c = ColumnAt(col);
                if (c && c->ReadOnly()) {
                    HideEditor();
                } else if (c && c->TypeColumn() == tcCheckBox && goEditing && m_col == col) {
                    HideEditor();
                    ToggleCheck(col, row);
                }
            }
        }
    }
    // A right click reports its cell without moving the cursor there.
    if (self && (button == Qt::LeftButton || button == Qt::RightButton))
        CellClick(button, mods, col, row);
}

void TQorCustomGrid::mouseMoveEvent(QMouseEvent *e)
{
    // Dragging needs a press that really moved the cursor; the current cell is then the fixed
    // corner of the range.
    if (!m_dragging || !(e->buttons() & Qt::LeftButton) || goRowSelect)
        return;
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && (idx.column() + 1 != m_col || idx.row() + 1 != m_row))
        SetSelection(m_col, m_row, idx.column() + 1, idx.row() + 1);
}

void TQorCustomGrid::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void TQorCustomGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    // The first press of the pair has already moved the cursor. If that move was refused, the cell
    // under the mouse is not the current one and no editor opens.
    if (idx.isValid() && e->button() == Qt::LeftButton && idx.column() + 1 == m_col && idx.row() + 1 == m_row)
        ShowEditor();
}

void TQorCustomGrid::wheelEvent(QWheelEvent *e)
{
    // the grid ignores the wheel
    e->accept();
}

QModelIndex TQorCustomGrid::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // every move goes through ChangeCell
    return currentIndex();
}

void TQorCustomGrid::titlePressed(QMouseEvent *e)
{
    const int logical = horizontalHeader()->logicalIndexAt(e->position().toPoint());
    if (logical < 0)
        return;
    CellClick(e->button(), e->modifiers() & kShiftMask, logical + 1, 0);
}

// Row 0 is a title click, other rows a cell click. The middle button, the indicator column and a
// grid without columns are ignored.
void TQorCustomGrid::CellClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int col, int row)
{
    if (button == Qt::MiddleButton || DataColCount() == 0 || col < 1 || row < 0)
        return;
    if (row == 0) {
        if (OnTitleClick)
            OnTitleClick(button, shift, col, row);
        TQorColumn *c = ColumnAt(col);
        if (c && c->KindColumn() == kcLookupList) {
            Erro = false;
            // The list works on the current row in the column clicked, so leaving the present
            // column is checked first, as in a normal move.
            if (col != m_col && OnValidaGrid && (!IsBlankRow(m_row) || ValBlankRow))
                ValidaCelula(QLatin1Char('C'), m_col, col);
            if (!Erro)
                ColumnLookupList(col, m_row);
        }
        return;
    }
    if (OnCellClick)
        OnCellClick(button, shift, col, row);
    viewport()->update();
}

void TQorCustomGrid::focusEntered()
{
    // Repeated on each entry because the grid may have been given another parent since the last
    // one.
    vigiaFechamento();
    if (OnEnter)
        OnEnter(this);
    int newCol = m_col;
    ColEnter(m_col, newCol);
    if (newCol != m_col)
        GoToCol(newCol);
    // Looked up after the entry handlers, which may have locked or freed columns. A column found
    // here takes precedence over the one a handler asked for.
    if (const int primeira = primeiraEditavel(this); primeira > 0)
        GoToCol(primeira);
    int newRow = m_row;
    RowEnter(m_row, newRow);
    if (newRow != m_row)
        GoToRow(newRow);
}

void TQorCustomGrid::focusLeft()
{
    HideEditor();
    // -1 tells the exit steps that there is no target cell. The row is still saved if changed, and
    // the cursor stays where it is.
    int newCol = -1;
    ColExit(m_col, newCol);
    int newRow = -1;
    RowExit(m_row, newRow);
    if (OnExit)
        OnExit(this);
}

// ---------------------------------------------------------------------------
// The screen closing

void TQorCustomGrid::vigiaFechamento()
{
    // the screen: every widget above the grid up to its child window of the workspace, or
    // up to the window it is itself (the main window is not the screen)
    QList<QPointer<QWidget>> agora;
    // A window is included and ends the walk; so does a workspace child window, which keeps the
    // main window out of the list.
    for (QWidget *w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        agora << w;
        if (qobject_cast<QMdiSubWindow *>(w))
            break;
    }
    if (agora == m_vigiados)
        return;
    // The old widgets are let go first, so that a screen the grid has left no longer waits for it.
    // Those destroyed meanwhile read as null and are skipped.
    for (const QPointer<QWidget> &w : std::as_const(m_vigiados))
        if (w)
            w->removeEventFilter(this);
    m_vigiados = agora;
    for (const QPointer<QWidget> &w : std::as_const(m_vigiados))
        w->installEventFilter(this);
}

bool TQorCustomGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Close && watched->isWidgetType()
        && m_vigiados.contains(QPointer<QWidget>(static_cast<QWidget *>(watched)))) {
        // the screen waits while the row being typed is refused
        if (!FechaLinha()) {
            // Both steps are needed: ignoring the event tells Qt that the close was refused, and
            // returning true keeps it from the screen's own handler, which could accept it again.
            e->ignore();
            return true;
        }
    }
    return QTableView::eventFilter(watched, e);
}

// Returns true when the screen may close. The typed text is taken first, then the pending row is
// saved, and a refusal of either gives the keys back to the grid with the editor's text selected.
bool TQorCustomGrid::FechaLinha()
{
    if (!m_editor && !LinhaPendente())
        return true;
    QPointer<TQorCustomGrid> self(this);
    // the text being typed goes into its cell as Enter takes it; a date that is no date
    // stays in its editor, told
    if (m_editor && !CommitEditor()) {
        if (self) {
            DaAsTeclas();
            if (m_editor) {
                m_editor->setFocus(Qt::OtherFocusReason);
                m_editor->selectAll();
            }
        }
        return false;
    }
    // Taking the text can run handlers that destroy the grid, and a grid that is gone holds
    // nothing up.
    if (!self || !LinhaPendente())
        return true;
    // Kept because the save may move the cursor, while the mark cleared at the end belongs to this
    // row.
    const int row = m_row;
    Erro = false;
    Salvar();
    if (!self)
        return true;
    if (Erro) {
        DaAsTeclas();
        // The save was refused, so the cell is opened again to let the user correct it at once;
        // the editor may not open, hence the test below.
        ShowEditor();
        if (m_editor) {
            m_editor->setFocus(Qt::OtherFocusReason);
            m_editor->selectAll();
        }
        return false;
    }
    // saved, or not wanted where the grid asked: it is not asked about again
    m_model->ClearRowModified(row);
    return true;
}

void TQorCustomGrid::DaAsTeclas()
{
    QorGiveKeysBack(this);
}

