// The grid's keys and its cell editor: key down and characters of TQorCustomGrid and
// TQorGrid, the cell-by-cell moves, the in-place editor TQorGridInplaceEdit with its
// drop-down list, and the column list dialog. The rows, drawing and mouse are in QorGrid.cpp.

#include "QorGrid.h"

#include "QorChars.h"
#include "QorControlBase.h"
#include "QorDialogs.h"
#include "QorGridFormat.h"
#include "QorGridInterno.h"
#include "QorXolla.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

using namespace QorGridInterno;

// ---------------------------------------------------------------------------
// TQorGridInplaceEdit

TQorGridInplaceEdit::TQorGridInplaceEdit(TQorCustomGrid *grid, TEditStyle style, QWidget *parent)
    : QLineEdit(parent)
    , m_grid(grid)
    , m_style(style)
{
    setFrame(false);
    if (style != esSimple) {
        m_button = new QToolButton(this);
        m_button->setFocusPolicy(Qt::NoFocus);
        m_button->setCursor(Qt::ArrowCursor);
        if (style == esEllipsis) {
            m_button->setText(QStringLiteral("..."));
            connect(m_button, &QToolButton::clicked, this, [this] { m_grid->EditButtonClick(); });
        } else {
            m_button->setArrowType(Qt::DownArrow);
            connect(m_button, &QToolButton::clicked, this, [this] { DropDown(); });
        }
        setTextMargins(0, 0, 18, 0);
    }
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_grid->SetEditText(m_grid->CurrentCol(), m_grid->CurrentRow(), CellText());
    });
    // the presses on its window are seen before the control pressed takes the focus
    if (QWindow *janela = grid->window()->windowHandle())
        janela->installEventFilter(this);
}

void TQorGridInplaceEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    if (m_button)
        m_button->setGeometry(width() - 18, 0, 18, height());
}

bool TQorGridInplaceEdit::event(QEvent *e)
{
    // Tab belongs to the grid, not to the focus chain
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Esc cancels the edit of this cell only: a screen that closes on Esc does not
        // take it from an open editor (and the row typed so far with it)
        const bool esc = k->key() == Qt::Key_Escape && (k->modifiers() & kShiftMask) == Qt::NoModifier;
        if (isFunctionKey(k->key()) || isEnterKey(k->key()) || esc) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

QString TQorGridInplaceEdit::CellText() const
{
    if (inputMask().isEmpty())
        return text();
    if (m_mask.unmasked(displayText()).isEmpty())
        return QString();
    return m_mask.text(displayText()).trimmed();
}

void TQorGridInplaceEdit::SetCellText(const QString &text)
{
    if (m_mask.isEmpty()) {
        setText(text);
        return;
    }
    setInputMask(m_mask.inputMask());
    setText(text);
    // a text the mask cannot show whole (an older row's) is shown, and typed, as it is
    auto conta = [](const QString &t) { return std::count_if(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }); };
    if (conta(m_mask.unmasked(displayText())) < conta(text)) {
        setInputMask(QString());
        setText(text);
    }
}

void TQorGridInplaceEdit::TypeChar(QChar ch)
{
    TQorColumn *col = m_grid->ColumnAt(m_grid->CurrentCol());
    if (col && col->TypeColumn() == tcNumber && ch == QLatin1Char('.'))
        ch = QLatin1Char(',');
    if (col && col->CharCase() == ecUpperCase)
        ch = UpCaseAccent(ch);
    else if (col && col->CharCase() == ecLowerCase)
        ch = LowCaseAccent(ch);
    m_grid->KeyPress(ch, Qt::NoModifier);
    if (ch.isNull() || !m_grid->m_editor)
        return;
    if (ch == QLatin1Char('\b')) {
        backspace();
    } else {
        if (!inputMask().isEmpty()) {
            // where it is typed or nowhere, as in a masked field ("1234abc" is no other plate)
            const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
            if (!m_mask.landsWhereTyped(displayText(), pos, ch)) {
                QorRefuseKey(this, m_mask.refusalHint(displayText(), pos));
                return;
            }
        }
        insert(QString(ch));
    }
    m_grid->SetEditText(m_grid->CurrentCol(), m_grid->CurrentRow(), CellText());
    if (TQorCell *cell = m_grid->GetCell(m_grid->CurrentCol(), m_grid->CurrentRow()))
        cell->SetModified(true);
}

void TQorGridInplaceEdit::keyPressEvent(QKeyEvent *e)
{
    e->accept(); // the keys handled here go no further; the line edit decides on the rest
    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & kShiftMask;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    QPointer<TQorGridInplaceEdit> self(this);
    TQorCustomGrid *grid = m_grid;
    if (isFunctionKey(key) && mods == Qt::NoModifier) {
        // the row is not saved with a date it cannot read
        if (key == Qt::Key_F2 && grid->RefuseEditedDate())
            return;
        grid->HideEditor();
        grid->KeyDown(key, mods);
        return;
    }
    if (key == Qt::Key_Down && mods == Qt::AltModifier && m_style == esPickList) {
        DropDown();
        return;
    }
    if (isEnterKey(key)) {
        grid->KeyDown(key, mods);
        if (self) {
            QChar ch = QLatin1Char('\r');
            grid->KeyPress(ch, mods);
        }
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown) {
        grid->KeyDown(key, mods);
        return;
    }
    if ((key == Qt::Key_Left && cursorPosition() == 0 && !hasSelectedText())
        || (key == Qt::Key_Right && cursorPosition() == text().size() && !hasSelectedText())) {
        grid->KeyDown(key, mods);
        return;
    }
    if (key == Qt::Key_Escape) {
        // the cell as it was before this edit, its text and whether it held a change: a row
        // whose only typing Esc undid is no changed row (its save question is not asked)
        const int col = grid->CurrentCol(), row = grid->CurrentRow();
        const bool modificada = property("qorCelulaAlterada").toBool();
        SetCellText(m_original);
        grid->SetEditText(col, row, m_original);
        grid->HideEditor();
        if (TQorCell *cell = grid->GetCell(col, row))
            cell->SetModified(modificada);
        return;
    }
    const QString t = e->text();
    if (key == Qt::Key_Backspace) {
        QChar ch = QLatin1Char('\b');
        grid->KeyPress(ch, mods);
        if (ch.isNull() || !self)
            return;
        QLineEdit::keyPressEvent(e);
        grid->SetEditText(grid->CurrentCol(), grid->CurrentRow(), CellText());
        if (TQorCell *cell = grid->GetCell(grid->CurrentCol(), grid->CurrentRow()))
            cell->SetModified(true);
        return;
    }
    if (key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e);
        grid->SetEditText(grid->CurrentCol(), grid->CurrentRow(), CellText());
        if (TQorCell *cell = grid->GetCell(grid->CurrentCol(), grid->CurrentRow()))
            cell->SetModified(true);
        return;
    }
    if (!t.isEmpty() && t.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        for (QChar ch : t) {
            if (!self)
                return;
            TypeChar(ch);
        }
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TQorGridInplaceEdit::DropDown()
{
    if (m_style != esPickList)
        return;
    const int col = m_grid->CurrentCol(), row = m_grid->CurrentRow();
    TQorColumn *column = m_grid->ColumnAt(col);
    TQorCell *cell = m_grid->GetCell(col, row);
    QStringList items = cell && cell->HasPickList() ? cell->PickList() : (column ? column->PickList() : QStringList());
    int rows = column ? column->DropDownRows() : 7;
    m_grid->CellPickList(col, row, items);
    if (items.size() < rows)
        rows = int(items.size());
    if (!m_list) {
        m_list = new QListWidget(this);
        m_list->setWindowFlags(Qt::Popup);
        m_list->installEventFilter(this);
        connect(m_list, &QListWidget::itemClicked, this, [this] { CloseUp(true); });
    }
    m_list->clear();
    m_list->addItems(items);
    const int current = int(items.indexOf(text()));
    m_list->setCurrentRow(current >= 0 ? current : 0);
    const int rowH = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 2;
    m_list->resize(width(), rowH * std::max(rows, 1) + 2 * m_list->frameWidth());
    m_list->move(mapToGlobal(QPoint(0, height())));
    m_list->show();
    m_list->setFocus();
}

void TQorGridInplaceEdit::CloseUp(bool accept)
{
    if (!m_list || !m_list->isVisible())
        return;
    QListWidgetItem *item = m_list->currentItem();
    m_list->hide();
    setFocus();
    if (accept && item) {
        setText(item->text());
        m_grid->SetEditText(m_grid->CurrentCol(), m_grid->CurrentRow(), text());
        if (TQorCell *cell = m_grid->GetCell(m_grid->CurrentCol(), m_grid->CurrentRow()))
            cell->SetModified(true);
    }
}

bool TQorGridInplaceEdit::eventFilter(QObject *watched, QEvent *e)
{
    // a press elsewhere on the screen while the editor holds a date it refuses goes nowhere:
    // the field pressed is not entered (its exit would run when the focus comes back)
    if (e->type() == QEvent::MouseButtonPress && watched == m_grid->window()->windowHandle()) {
        QWidget *janela = m_grid->window();
        QWidget *alvo = janela->childAt(static_cast<QMouseEvent *>(e)->position().toPoint());
        if (m_grid->RefuseClickAway(alvo ? alvo : janela))
            return true;
    }
    if (watched == m_list && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (isEnterKey(k->key())) {
            CloseUp(true);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            CloseUp(false);
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------
// Editor

TEditStyle TQorCustomGrid::EditStyleFor(int col, int row)
{
    TEditStyle style = esSimple;
    if (TQorColumn *c = ColumnAt(col)) {
        if (c->KindColumn() == kcEllipsis)
            style = esEllipsis;
        else if (c->KindColumn() == kcPickList)
            style = esPickList;
    }
    if (OnCellEditStyleEvent)
        OnCellEditStyleEvent(this, col, row, style);
    return style;
}

void TQorCustomGrid::ShowEditor()
{
    if (m_editor || !goEditing || DataColCount() == 0 || CurrentColumnReadOnly())
        return;
    TQorColumn *c = ColumnAt(m_col);
    if (!c || c->TypeColumn() == tcCheckBox)
        return;
    const QModelIndex idx = m_model->index(m_row - 1, m_col - 1);
    scrollTo(idx);
    edit(idx);
}

void TQorCustomGrid::HideEditor()
{
    if (!m_editor)
        return;
    QPointer<TQorGridInplaceEdit> e = m_editor;
    if (e->m_list)
        e->m_list->hide();
    // the editor being the focus of its window (also while a question stands over it, which
    // gives the focus back to it when it closes): the grid takes it over; else the window
    // gave it to its first control, the quick-access box, where the next key went
    QWidget *janela = e->window();
    const bool tinhaFoco = e->hasFocus() || (janela && janela->focusWidget() == e.data());
    SetEditText(m_col, m_row, e->CellText());
    m_editor = nullptr;
    if (tinhaFoco && isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
    if (e)
        e->hide();
}

void TQorCustomGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor) {
        HideEditor();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TQorCustomGrid::SetEditText(int col, int row, const QString &text)
{
    TQorColumn *c = ColumnAt(col);
    TQorCell *cell = c ? c->CellAt(row) : nullptr;
    if (!cell)
        return;
    if (text != cell->Text())
        cell->SetText(text);
    if (m_invalidMark) {
        cell->SetText(QString());
    } else if (c->TypeColumn() == tcNumber) {
        if (!text.isEmpty()) {
            QString t = text;
            t.remove(QLatin1Char('.'));
            if (const auto v = QorGridFmt::parseNumber(t))
                cell->SetText(QorGridFmt::formatFloat(c->DisplayMask(), *v));
        } else {
            cell->SetText(QorGridFmt::formatFloat(c->DisplayMask(), 0));
        }
    } else if (c->TypeColumn() == tcDateTime && m_enterMark) {
        const QString n = QorGridFmt::normalizeDate(text);
        const auto dt = QorGridFmt::parseDateTime(n);
        // a text that is no date leaves the cell empty
        cell->SetText(dt ? dt->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
}

bool TQorCustomGrid::CommitEditor()
{
    if (!m_editor)
        return true;
    QChar ch = QLatin1Char('\r');
    KeyPress(ch, Qt::NoModifier);
    return !m_editor;
}

QString TQorCustomGrid::EditedDateRefusal() const
{
    TQorColumn *c = ColumnAt(m_col);
    if (!m_editor || !c || c->TypeColumn() != tcDateTime || c->ReadOnly())
        return QString();
    const QString text = m_editor->text().trimmed();
    if (text.isEmpty() || !QorGridFmt::normalizeDate(text).isEmpty())
        return QString();
    // told as the date fields tell it, the date with its bars as they show it
    return QorInvalidDateText(QorGridFmt::withDateBars(text));
}

bool TQorCustomGrid::RefuseClickAway(QWidget *target)
{
    if (!m_editor || target->window() != window() || within(this, target) || QorOtherScreen(this, target)
        || qobject_cast<QMdiSubWindow *>(target) || QorClosing(this) || EditedDateRefusal().isEmpty())
        return false;
    // told once the press is over, as Enter tells it
    QTimer::singleShot(0, this, [this] { RefuseEditedDate(); });
    return true;
}

bool TQorCustomGrid::RefuseEditedDate()
{
    const QString refusal = EditedDateRefusal();
    if (refusal.isEmpty())
        return false;
    QPointer<TQorCustomGrid> self(this);
    QPointer<TQorGridInplaceEdit> editor = m_editor;
    qordialogs::error(this, refusal);
    if (self && editor && m_editor == editor) {
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
    }
    return true;
}

void TQorCustomGrid::EditButtonClick()
{
    if (OnEditButtonClick) {
        TQorCell *cell = GetCell(m_col, m_row);
        OnEditButtonClick(this, m_col, m_row, cell);
    }
    if (m_editor) {
        TQorCell *cell = GetCell(m_col, m_row);
        m_editor->setText(cell ? cell->GetText() : QString());
    }
}

void TQorCustomGrid::CellPickList(int col, int row, QStringList &items)
{
    if (OnCellPickList)
        OnCellPickList(this, col, row, items);
}

void TQorCustomGrid::ColumnLookupList(int col, int row)
{
    TQorColumn *c = ColumnAt(col);
    if (!c || c->PickList().isEmpty())
        return;
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("QorColumnLookupList"));
    dlg.setWindowTitle(QStringLiteral("Pesquisa de coluna..."));
    dlg.setFixedSize(326, 175);
    auto *lay = new QVBoxLayout(&dlg);
    lay->setContentsMargins(3, 3, 3, 3);
    auto *list = new QTableWidget(int(c->PickList().size()), 1, &dlg);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(15);
    list->setColumnWidth(0, std::max(20, width() - 30));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < c->PickList().size(); ++i)
        list->setItem(i, 0, new QTableWidgetItem(c->PickList().at(i)));
    list->setCurrentCell(0, 0);
    lay->addWidget(list);
    QString chosen;
    bool picked = false;
    auto pick = [&] {
        if (list->currentRow() >= 0) {
            chosen = list->item(list->currentRow(), 0)->text();
            picked = true;
        }
        dlg.accept();
    };
    QObject::connect(list, &QTableWidget::cellDoubleClicked, &dlg, [&] { pick(); });
    struct EnterFilter : QObject
    {
        std::function<void()> onEnter;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(e)->key())) {
                onEnter();
                return true;
            }
            return false;
        }
    } filter;
    filter.onEnter = pick;
    list->installEventFilter(&filter);
    dlg.installEventFilter(&filter);
    if (const QScreen *s = screen())
        dlg.move(s->geometry().center() - QPoint(163, 87));
    dlg.exec();
    if (picked) {
        SetCellText(col, row, chosen);
        if (TQorCell *cell = GetCell(col, row))
            cell->SetModified(true);
        viewport()->update();
    }
}

// ---------------------------------------------------------------------------
// Keys

namespace {

// A control the operator can see and type into: shown, enabled, taking Tab, not a tab bar
// and not one of the 1x1 edits some screens keep after their page control to learn that
// the last field of a page was left.
bool campoVisivel(QWidget *w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->width() <= 1
        || w->height() <= 1)
        return false;
    // a tab widget hands its focus to its tab bar
    QWidget *alvo = w;
    while (alvo->focusProxy())
        alvo = alvo->focusProxy();
    return !qobject_cast<QTabBar *>(alvo);
}

} // namespace

void TQorCustomGrid::saiPorCtrlTab(bool adiante)
{
    // the screen the grid stands on (the form inside its child window): the keys stay in it
    QWidget *tela = this;
    while (tela->parentWidget() && !tela->isWindow() && !qobject_cast<QMdiSubWindow *>(tela->parentWidget()))
        tela = tela->parentWidget();
    QWidget *w = this;
    for (int guarda = 0; guarda < 5000; ++guarda) {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            break;
        if (tela->isAncestorOf(w) && !isAncestorOf(w) && campoVisivel(w)) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    QWidget::focusNextPrevChild(adiante);
}

bool TQorCustomGrid::event(QEvent *e)
{
    // the cells take Tab and Shift+Tab even on the first cell, so without these the fields
    // of the screen (a look-up's filters) could not be reached again by keys once the grid
    // or the list had the focus
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && !m_editor) {
        if (const int passo = QorCtrlTabStep(static_cast<QKeyEvent *>(e))) {
            e->accept();
            if (e->type() == QEvent::KeyPress)
                saiPorCtrlTab(passo > 0);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        // the grid's own keys win over window shortcuts
        auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & kShiftMask;
        if (isFunctionKey(k->key()) || isEnterKey(k->key()) || k->key() == Qt::Key_Delete
            || (mods == Qt::ControlModifier
                && (k->key() == Qt::Key_A || k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X))) {
            e->accept();
            return true;
        }
    }
    return QTableView::event(e);
}

void TQorCustomGrid::keyPressEvent(QKeyEvent *e)
{
    if (m_editor) {
        // a key that reaches the grid while its editor is open belongs to the editor; one the editor
        // leaves comes back up through the grid and stops here (sending it again would never end)
        e->accept();
        if (m_naEdicao)
            return;
        const QScopedValueRollback<bool> naEdicao(m_naEdicao, true);
        QApplication::sendEvent(m_editor, e);
        e->accept();
        return;
    }
    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & kShiftMask;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    const QString text = e->text();
    QChar ch;
    if (isEnterKey(key) && !(mods & Qt::ControlModifier))
        ch = QLatin1Char('\r');
    else if (key == Qt::Key_Tab)
        ch = QLatin1Char('\t');
    else if (key == Qt::Key_Backspace)
        ch = QLatin1Char('\b');
    else if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
        ch = QChar(ushort(key - Qt::Key_A + 1));
    else if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        ch = text.at(0);

    QPointer<TQorCustomGrid> self(this);
    if (key != 0 && key != Qt::Key_unknown)
        KeyDown(key, mods);
    // the character follows its key whatever the key handling did, as typed characters do
    if (self && !ch.isNull() && !m_editor)
        KeyPress(ch, mods);
    e->accept();
}

void TQorCustomGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    setProperty(kCelulaAntesDaTecla, QVariant());
    // 1. function keys and commands
    if (shift == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F2:
            key = 0;
            Salvar();
            return;
        case Qt::Key_F4: {
            key = 0;
            TQorColumn *c = ColumnAt(m_col);
            if (c && c->KindColumn() == kcLookupList)
                ColumnLookupList(m_col, m_row);
            else if (XollaMain && !CurrentColumnReadOnly())
                XollaMain->Pesquisar(this);
            return;
        }
        case Qt::Key_F5:
            key = 0;
            Cancelar();
            return;
        case Qt::Key_F6:
            key = 0;
            if (XollaMain)
                XollaMain->Relatorio(this);
            return;
        default:
            break;
        }
    }
    if (key == Qt::Key_F2 && shift == Qt::ShiftModifier) {
        key = 0;
        Excluir();
        return;
    }
    if (key == Qt::Key_A && shift == Qt::ControlModifier) {
        key = 0;
        Atualiza(this);
        return;
    }
    // 2. cell keys
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!CurrentColumnReadOnly()) {
            if (TQorCell *cell = GetCell(m_col, m_row)) {
                cell->Clear();
                cell->SetModified(true);
                viewport()->update();
            }
        }
    } else if (!isFunctionKey(key) && IsTypingKey(QorVirtualKey(key, shift), shift)) {
        // function keys type nothing, so they leave the cell unmarked
        if (TQorCell *cell = GetCell(m_col, m_row)) {
            // the editor this key opens learns whether the cell held a change before it
            if (!m_editor)
                setProperty(kCelulaAntesDaTecla, QVariantList{m_col, m_row, cell->Modified()});
            cell->SetModified(true);
        }
    }
    // 3. cell by cell
    if ((key == Qt::Key_Tab || key == Qt::Key_Left || key == Qt::Key_Right) && goTabs
        && !(shift & (Qt::AltModifier | Qt::ControlModifier))) {
        MoveCellByCell(key, shift);
        key = 0;
        return;
    }
    // 4. what the base grid does: line and page moves
    const int page = std::max(1, viewport()->height() / std::max(1, m_defaultRowHeight));
    int col = m_col, row = m_row;
    switch (key) {
    case Qt::Key_Up:
        row = m_row - 1;
        break;
    case Qt::Key_Down:
        row = m_row + 1;
        break;
    case Qt::Key_PageUp:
        row = m_row - page;
        break;
    case Qt::Key_PageDown:
        row = m_row + page;
        break;
    case Qt::Key_Home:
        if (shift & Qt::ControlModifier)
            row = 1;
        col = 1;
        break;
    case Qt::Key_End:
        if (shift & Qt::ControlModifier)
            row = RowCount();
        col = std::max(1, LastVisibleCol());
        break;
    case Qt::Key_Left:
        col = m_col - 1;
        break;
    case Qt::Key_Right:
        col = m_col + 1;
        break;
    default:
        return;
    }
    key = 0;
    // 5. the exit and entry sequence
    ChangeCell(col, row);
}

void TQorCustomGrid::MoveCellByCell(int key, Qt::KeyboardModifiers shift)
{
    const int c = m_col, r = m_row;
    int tc = c, tr = r;
    const int n = DataColCount();
    if (n == 0)
        return;
    if (AllReadOnly()) {
        const bool back = key == Qt::Key_Left || ((key == Qt::Key_Tab || key == Qt::Key_Right) && shift == Qt::ShiftModifier);
        if (back) {
            if (c > 1) {
                tc = c - 1;
            } else if (r > 1) {
                tr = r - 1;
                int visible = 0;
                for (int i = 1; i <= n; ++i)
                    visible += ColumnAt(i)->Visible() ? 1 : 0;
                tc = std::max(1, visible);
            } else {
                // Shift+Tab on the first cell goes on to the screen's field before the list
                if (key == Qt::Key_Tab)
                    saiPorCtrlTab(false);
                return;
            }
        } else {
            if (NextVisibleCol(c) > 0) {
                tc = c + 1;
            } else if (r < RowCount()) {
                tc = 1;
                tr = r + 1;
            } else {
                // Tab on the last cell goes on to the screen's field after the list
                if (key == Qt::Key_Tab)
                    saiPorCtrlTab(true);
                return;
            }
        }
        tc = std::clamp(tc, 1, n);
        tr = std::clamp(tr, 1, RowCount());
    } else {
        const bool back = key == Qt::Key_Left || (shift & Qt::ShiftModifier);
        const bool tab = key == Qt::Key_Tab;
        if (back) {
            int k = c - 1;
            while (k >= 1 && !(ColumnAt(k)->Visible() && (!tab || !ColumnAt(k)->ReadOnly())))
                --k;
            // Shift+Tab with no cell before it on the first row leaves the grid backwards, as Tab
            // leaves it at its last cell: the fields above are reached again by keys
            if (tab && r == 1 && k < 1) {
                saiPorCtrlTab(false);
                return;
            }
            tc = k >= 1 ? k : 1;
        } else {
            int k = c + 1;
            while (k <= n && !(ColumnAt(k)->Visible() && (!tab || !ColumnAt(k)->ReadOnly())))
                ++k;
            if (k <= n) {
                tc = k;
            } else if (!tab) {
                tc = c;
            } else {
                tc = 1;
                tr = r + 1;
                if (tr > RowCount() && IsBlankRow(RowCount())) {
                    tr = RowCount();
                    tc = c;
                    for (int i = n; i >= 1; --i)
                        if (ColumnAt(i)->Visible()) {
                            tc = i;
                            break;
                        }
                    // on the last cell of the new blank row: nothing more to type here, on
                    // to the screen's next field (the blank row goes as the grid is left)
                    if (tc == c) {
                        saiPorCtrlTab(true);
                        return;
                    }
                }
            }
            if (tab && tc == 1 && tr == r + 1 && ColumnAt(1)->ReadOnly()) {
                int k2 = 1;
                while (k2 <= n && !(ColumnAt(k2)->Visible() && !ColumnAt(k2)->ReadOnly()))
                    ++k2;
                tc = k2 <= n ? k2 : 1;
            }
            if (tr > RowCount()) {
                if (IsBlankRow(RowCount())) {
                    tr = RowCount();
                } else if (AcrescentaLinhas) {
                    appendBlankRow();
                } else {
                    // a list without new records: Tab off its last cell goes on to the
                    // screen's next field
                    saiPorCtrlTab(true);
                    return;
                }
            }
        }
    }
    if (OnValidaGrid && (!IsBlankRow(m_row) || ValBlankRow)) {
        Erro = false;
        if (tc != c) {
            ValidaCelula(QLatin1Char('C'), c, tc);
            if (Erro)
                return;
        }
        if (tr != r) {
            ValidaCelula(QLatin1Char('R'), r, tr);
            if (Erro)
                return;
        }
    }
    ChangeCell(tc, tr);
}

void TQorCustomGrid::appendBlankRow()
{
    SetRowCount(RowCount() + 1);
    m_appended = true;
}

void TQorCustomGrid::KeyPress(QChar &ch, Qt::KeyboardModifiers shift)
{
    TQorColumn *c = ColumnAt(m_col);
    // 1. by column type
    if (c) {
        const ushort u = ch.unicode();
        // a character that is not taken is told, as the number and masked fields tell it
        auto recusa = [&](const QString &dica) {
            if (ch.isPrint() && !c->ReadOnly())
                QorRefuseKey(m_editor ? static_cast<QWidget *>(m_editor) : this, dica);
            ch = QChar();
        };
        if (c->TypeColumn() == tcNumber) {
            if (!(u == '\b' || u == '\r' || u == ',' || u == '.' || (u >= '0' && u <= '9'))) {
                recusa(QStringLiteral("Nesta coluna vai um número: algarismos e a vírgula"));
                return;
            }
        } else if (c->TypeColumn() == tcDateTime) {
            if (!(u == '\b' || u == '\r' || u == '/' || (u >= '0' && u <= '9'))) {
                recusa(QStringLiteral("Nesta coluna vai uma data: algarismos e a barra"));
                return;
            }
        } else if (c->TypeColumn() == tcString && c->EditMask().isEmpty() && !c->ReadOnly()) {
            // a text shown through a mask of digits (a CEP's "00.000-000") takes digits, and
            // the mask's own marks typed with them, as a number cell does: anything else is
            // refused as it is typed, not only when the cell is left
            const QString mascara = c->DisplayMask().section(u';', 0, 0);
            const bool soDigitos = mascara.contains(u'0') || mascara.contains(u'9');
            const bool marcas = std::all_of(mascara.cbegin(), mascara.cend(), [](QChar m) {
                return m == u'0' || m == u'9' || m == u'.' || m == u'-' || m == u'/';
            });
            if (soDigitos && marcas && ch.isPrint() && !(u >= '0' && u <= '9') && !mascara.contains(ch)) {
                recusa(QStringLiteral("Nesta coluna vão algarismos"));
                return;
            }
        } else if (c->TypeColumn() == tcCheckBox) {
            if (u == ' ' && !c->ReadOnly())
                ToggleCheck(m_col, m_row);
            HideEditor();
            ch = QChar();
            return;
        }
        // 2. read-only columns take only Tab and Enter
        if (c->ReadOnly() && u != '\t' && u != '\r') {
            ch = QChar();
            return;
        }
    }
    // 3. clipboard
    if (!m_editor && EnabledClipboardCommand && shift == Qt::ControlModifier) {
        if (ch.unicode() == 3) {
            CopyToClipboard();
            ch = QChar();
            return;
        }
        if (ch.unicode() == 22) {
            PasteFromClipboard();
            ch = QChar();
            return;
        }
        if (ch.unicode() == 24) {
            CutToClipboard();
            ch = QChar();
            return;
        }
    }
    // 4. the base grid
    PlatformKeyPress(ch, m_editor != nullptr);
}

void TQorCustomGrid::PlatformKeyPress(QChar ch, bool fromEditor)
{
    const ushort u = ch.unicode();
    if (fromEditor) {
        if (u == '\r')
            HideEditor();
        return;
    }
    if (u == '\r') {
        ShowEditor();
        return;
    }
    if (u == '\b' || (ch.isPrint() && u >= ' ')) {
        ShowEditor();
        if (m_editor) {
            m_editor->selectAll();
            m_editor->TypeChar(ch);
        }
    }
}

void TQorCustomGrid::ToggleCheck(int col, int row)
{
    if (TQorCell *cell = GetCell(col, row)) {
        cell->SetChecked(!cell->Checked());
        cell->SetModified(true);
        viewport()->update();
    }
}

// ---------------------------------------------------------------------------
// TQorGrid

TQorGrid::TQorGrid(QWidget *parent)
    : TQorCustomGrid(parent)
{
}

void TQorGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // 1. Ctrl+Enter opens the editor
    if (isEnterKey(key) && shift == Qt::ControlModifier) {
        key = 0;
        ShowEditor();
        return;
    }
    // 2. Enter walks like Tab
    const bool enter = isEnterKey(key);
    if (enter) {
        if (shift == Qt::NoModifier && OnKeyDown) {
            OnKeyDown(this, key, shift);
            if (key == 0)
                return;
        }
        key = Qt::Key_Tab;
    }
    // 3. read-only columns pass only moves and commands
    if (CurrentColumnReadOnly()) {
        const bool pass = key == Qt::Key_Tab || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                          || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
                          || key == Qt::Key_F1 || key == Qt::Key_F2 || (key >= Qt::Key_F4 && key <= Qt::Key_F12)
                          || (key == Qt::Key_A && (shift == Qt::ControlModifier || shift == Qt::ShiftModifier));
        if (!pass) {
            key = 0;
            return;
        }
    }
    // 4. Enter while editing only closes the editor (its character takes the text; the next
    //    Enter moves on). Tab takes the text as Enter does and moves on at once.
    if (key == Qt::Key_Tab && EditorMode()) {
        key = 0;
        if (!enter)
            TabComEditor(shift);
        return;
    }
    // a move out of a cell whose editor holds a date that is no date is refused as Enter is
    if (EditorMode()
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
            || key == Qt::Key_Left || key == Qt::Key_Right)
        && RefuseEditedDate()) {
        key = 0;
        return;
    }
    // 5. moves are announced and the row left is saved first
    const bool notCtrlAlt = shift != Qt::ControlModifier && shift != Qt::AltModifier;
    const int c = m_col, r = m_row;
    const int next = NextVisibleCol(c);
    const bool move = notCtrlAlt
                      && (key == Qt::Key_Tab || (key == Qt::Key_Right && next > 0) || (key == Qt::Key_Left && c != 1)
                          || (key == Qt::Key_Up && r != 1) || (key == Qt::Key_Down && !IsBlankRow(r)));
    const bool shiftTab = key == Qt::Key_Tab && (shift & Qt::ShiftModifier);
    // a refusal of an earlier key stands only while the row is as it was refused: once the
    // operator has mended a cell, F2 must reach the save again (its checks run once more)
    bool recusada = RecusaDePe();
    if (move && !(shiftTab && c == 1 && r == 1)) {
        Erro = false;
        recusada = false;
        bool rowChange = false;
        QChar kindC = QLatin1Char('C'), kindR = QLatin1Char('R');
        const bool validate = OnValidaGrid && (!IsBlankRow(r) || ValBlankRow);
        auto announce = [&](QChar kind, int out, int in) {
            if (validate && !Erro)
                ValidaCelula(kind, out, in);
        };
        if (key == Qt::Key_Tab && !shiftTab) {
            announce(kindC, c, next > 0 ? next : 1);
            if (next == 0) {
                announce(kindR, r, r + 1);
                rowChange = true;
            }
        } else if (shiftTab) {
            if (c == 1) {
                announce(kindC, 1, DataColCount());
                announce(kindR, r, r - 1);
                rowChange = true;
            } else {
                announce(kindC, c, c - 1);
            }
        } else if (key == Qt::Key_Right) {
            announce(kindC, c, c + 1);
        } else if (key == Qt::Key_Left) {
            announce(kindC, c, c - 1);
        } else if (key == Qt::Key_Up) {
            announce(kindR, r, r - 1);
            rowChange = true;
        } else if (key == Qt::Key_Down) {
            announce(kindR, r, r + 1);
            rowChange = true;
        }
        if (Erro) {
            key = 0;
            return;
        }
        if (rowChange && IsModifiedRow(r) && !IsBlankRow(r)) {
            Salvar();
            recusada = Erro;
            // "Não": the row shows again what is stored, and the move asks no second time
            if (m_salvarNegado)
                DescartaLinha(r);
        }
    }
    // 6. Tab or Down past the end appends a blank row
    if (!recusada || key == Qt::Key_Delete || key == Qt::Key_F4 || key == Qt::Key_F5) {
        const bool plainish = shift != Qt::ShiftModifier && shift != Qt::AltModifier && shift != Qt::ControlModifier;
        if (AcrescentaLinhas && (key == Qt::Key_Tab || key == Qt::Key_Down) && !IsBlankRow(RowCount()) && plainish
            && ((key == Qt::Key_Tab && c == LastVisibleCol() && r == RowCount()) || (key == Qt::Key_Down && r == RowCount())))
            appendBlankRow();
        TQorCustomGrid::KeyDown(key, shift);
        m_appended = false;
    } else {
        key = 0;
    }
}

void TQorGrid::TabComEditor(Qt::KeyboardModifiers shift)
{
    // the text first, with the checks Enter runs on it: a date that is no date stays in
    // its editor, told and selected
    if (!CommitEditor())
        return;
    const int r = m_row;
    QPointer<TQorGrid> self(this);
    int tab = Qt::Key_Tab;
    KeyDown(tab, shift);
    // a move the screen refused (a check of the cell, the row's save) leaves the cell it
    // stopped on with its editor again, the text selected to be typed over, as a refused
    // date is left (a refused row may have put the cursor on the cell with the problem)
    if (self && Erro && m_row == r && !m_editor) {
        ShowEditor();
        if (m_editor)
            m_editor->selectAll();
    }
}

void TQorGrid::KeyPress(QChar &ch, Qt::KeyboardModifiers shift)
{
    m_enterMark = false;
    m_invalidMark = false;
    if (ch == QLatin1Char('\r') && EditorMode()) {
        m_enterMark = true;
        TQorColumn *c = ColumnAt(m_col);
        const QString text = m_editor->text();
        bool ok = true;
        if (c && c->TypeColumn() == tcNumber) {
            QString t = text;
            t.remove(QLatin1Char('.'));
            ok = QorGridFmt::parseNumber(t).has_value();
        } else if (c && c->TypeColumn() == tcDateTime) {
            // a date that is no date stays in the editor to be corrected, after the message
            if (RefuseEditedDate()) {
                m_enterMark = false;
                ch = QChar();
                return;
            }
            // passes exactly when the normalisation on leaving the cell keeps it
            ok = !QorGridFmt::normalizeDate(text.trimmed()).isEmpty();
        }
        if (!ok)
            m_invalidMark = true;
    } else if (ch == QLatin1Char('\r')) {
        ch = QLatin1Char('\t');
    } else if (ch == QLatin1Char('\t') && EditorMode()) {
        ch = QChar();
        return;
    }
    TQorCustomGrid::KeyPress(ch, shift);
}
