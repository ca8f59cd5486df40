#pragma once
// The editable detail grid. The cells live in TQorGridModel (QorGridModel.h); this view
// draws them, routes keys and mouse presses, and owns the row life cycle: every cursor
// move (key, mouse, focus leaving, programmatic) goes through ChangeCell, which raises
// the validation first and the column/row exit and entry events after the move.

#include "QorEditMask.h"
#include "QorGridModel.h"

#include <QBrush>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTableView>
#include <functional>

class TQorXolla;
class TQorCustomGrid;
class QToolButton;
class QListWidget;

enum TEditStyle { esSimple = 0, esEllipsis = 1, esPickList = 2 };

using TQorOnSalvarEvent = std::function<void(QObject *sender)>;
using TQorOnExcluirEvent = std::function<void(QObject *sender)>;
using TQorOnLimparEvent = std::function<void(QObject *sender)>;
using TQorAtualizaGridEvent = std::function<void(QObject *sender)>;
using TQorValidaGridEvent = std::function<void(QObject *sender, QChar idType, int itemOut, int itemIn)>;
using TQorGridChangeRowEvent = std::function<void(QObject *sender, int oldRow, int &newRow)>;
using TQorGridChangeColEvent = std::function<void(QObject *sender, int oldCol, int &newCol)>;
using TQorGridClickEvent = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int col, int row)>;
using TQorCellEditStyleEvent = std::function<void(QObject *sender, int col, int row, TEditStyle &style)>;
using TQorEditButtonClickEvent = std::function<void(QObject *sender, int col, int row, TQorCell *&cell)>;
using TQorCellPickListEvent = std::function<void(QObject *sender, int col, int row, QStringList &items)>;
using TQorCalcCellEvent = std::function<void(QObject *sender, int col, int row, TQorCell &cell)>;
// The font colour travels with the font, as the system's fonts carry their colour.
using TQorBeforeDrawCellEvent =
    std::function<void(QObject *sender, int col, int row, QBrush &brush, QFont &font, QColor &fontColor)>;
using TQorDrawCellEvent = std::function<void(QObject *sender, int col, int row, QPainter *painter, const QRect &rect)>;
using TQorGridCustomSortEvent = std::function<void(QObject *grid, int col, QChar order)>;
using TQorColumnMovedEvent = std::function<void(QObject *sender, int fromIndex, int toIndex)>;
using TQorGridKeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
using TQorGridNotifyEvent = std::function<void(QObject *sender)>;

// The cell editor: a line edit with an ellipsis button or a drop-down list.
class TQorGridInplaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    TQorGridInplaceEdit(TQorCustomGrid *grid, TEditStyle style, QWidget *parent);
    TEditStyle EditStyle() const { return m_style; }
    // Types one character as if the user had pressed its key (case and filters apply).
    void TypeChar(QChar ch);
    // Opens the drop-down list of a pick-list editor.
    void DropDown();
    QListWidget *DropDownList() const { return m_list; }
    QToolButton *Button() const { return m_button; }
    void CloseUp(bool accept);
    // The text the cell takes from the editor (through the column's edit mask, when it has one).
    QString CellText() const;
    // Puts a cell's text in, through the column's edit mask when the mask can show it whole.
    void SetCellText(const QString &text);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    TQorCustomGrid *m_grid;
    TEditStyle m_style;
    QToolButton *m_button = nullptr;
    QListWidget *m_list = nullptr;
    QString m_original;
    QorEditMask m_mask; // in force while the editor types through it
    friend class TQorCustomGrid;
    friend class QorGridDelegate;
};

class TQorCustomGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TQorCustomGrid(QWidget *parent = nullptr);
    ~TQorCustomGrid() override;

    // --- model -----------------------------------------------------------------
    TQorGridModel *Model() const { return m_model; }
    TQorColumns *Columns() const { return m_model->Columns(); }
    // Invokable by name: layers above reach a grid they only know as a widget.
    Q_INVOKABLE int RowCount() const { return m_model->RowCount(); }
    Q_INVOKABLE void SetRowCount(int value);
    int DataColCount() const { return m_model->DataColCount(); }
    Q_INVOKABLE int CurrentRow() const { return m_row; }
    int CurrentCol() const { return m_col; }
    // Sets the current row without the row events (the row is kept inside the grid).
    void GoToRow(int row);
    // Sets the current column without the column events.
    void GoToCol(int col);
    // Moves the cursor as the user would: validation, then exit and entry events.
    bool MoveTo(int col, int row);
    bool IsBlankRow(int row) const { return m_model->IsBlankRow(row); }
    bool IsModifiedRow(int row) const { return m_model->IsModifiedRow(row); }
    TQorCell *GetCell(int col, int row) { return m_model->GetCell(col, row); }
    void GetCellText(int col, int row, QString &text) const { m_model->GetCellText(col, row, text); }
    void GetAsStr(int col, int row, QString &text) const { m_model->GetAsStr(col, row, text); }
    Q_INVOKABLE QString AsStr(int col, int row) const { return m_model->AsStr(col, row); }
    Q_INVOKABLE void SetCellText(int col, int row, const QString &text) { m_model->SetCellText(col, row, text); }
    bool GetAsBln(int col, int row) const { return m_model->GetAsBln(col, row); }
    QDateTime GetAsDat(int col, int row) const { return m_model->GetAsDat(col, row); }
    double GetAsFlt(int col, int row) const { return m_model->GetAsFlt(col, row); }
    void GetAsDatSQL(int col, int row, QString &text) const { m_model->GetAsDatSQL(col, row, text); }
    void GetAsFltSQL(int col, int row, QString &text) const { m_model->GetAsFltSQL(col, row, text); }
    // The text a data cell shows (display mask applied).
    QString DisplayText(int col, int row) const { return m_model->DisplayText(col, row); }

    // --- row state and commands -------------------------------------------------
    TGridSit Situacao = gsNil;
    bool Erro = false;
    bool ConfirmarSalvar = false;
    QString PerguntaSalvar = QStringLiteral("Salvar registro selecionado na tabela?");
    bool ConfirmarExcluir = true;
    QString PerguntaExcluir = QStringLiteral("Excluir registro selecionado na tabela?");
    bool ConfirmarCancelar = true;
    QString PerguntaCancelar = QStringLiteral("Cancelar alterações no registro selecionado na tabela?");
    bool ValBlankRow = false;
    bool EnabledClipboardCommand = false;
    QPointer<TQorXolla> XollaMain;
    // A number of the screen's own, as the controls carry it.
    int Tag = 0;
    // Grid options: editing, Tab moving cell by cell, whole-row selection.
    bool goEditing = true;
    bool goTabs = true;
    bool goRowSelect = false;
    // Tab or Down past the last row appends a blank row for a new record; off for a grid
    // that lists what the database holds and takes no new rows (its rows are only changed).
    bool AcrescentaLinhas = true;

    void Salvar();
    void Excluir();
    void Cancelar();
    Q_INVOKABLE void Atualiza(QObject *sender);
    void DeleteRow(int row);

    virtual void ColEnter(int oldCol, int &newCol);
    virtual void ColExit(int oldCol, int &newCol);
    virtual void RowEnter(int oldRow, int &newRow);
    virtual void RowExit(int oldRow, int &newRow);
    virtual void CellClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int col, int row);
    virtual void EditButtonClick();
    virtual void CellPickList(int col, int row, QStringList &items);
    void ColumnLookupList(int col, int row);

    // --- updates, sorting, searching, clipboard ----------------------------------
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual bool IsUpdating() const { return m_updateCount > 0; }
    Q_INVOKABLE virtual void Clear();
    // False when a key could not be read (the message has been shown; rows unchanged).
    virtual bool Sort(int col, QChar order);
    virtual void SortColumn(int col, bool descending);
    int FindRow(int col, const QString &text, bool contains, bool fromFirst) const;
    virtual void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void PasteFromClipboard();
    // The selected cells (left, top = first data column and row); the current cell by default.
    QRect Selection() const;
    void SetSelection(int left, int top, int right, int bottom);

    // --- looks -------------------------------------------------------------------
    bool ShowNumberRow() const { return m_showNumberRow; }
    void SetShowNumberRow(bool s);
    bool CheckBoxFlat = true;
    bool WordBreak() const { return m_wordBreak; }
    void SetWordBreak(bool w);
    bool TitleWordBreak() const { return m_titleWordBreak; }
    void SetTitleWordBreak(bool w);
    int TitleHeight() const { return m_titleHeight; }
    void SetTitleHeight(int h);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int h);
    QColor DefaultTitleColor() const { return m_model->Defaults().titleColor; }
    void SetDefaultTitleColor(const QColor &c);
    QFont DefaultTitleFont() const { return m_model->Defaults().titleFont; }
    void SetDefaultTitleFont(const QFont &f);
    QFont TitleFont;
    TAlignment AlignmentHorizontalDefault() const { return m_model->Defaults().alignmentHorizontal; }
    void SetAlignmentHorizontalDefault(TAlignment a) { m_model->Defaults().alignmentHorizontal = a; }
    TVerticalAlignment AlignmentVerticalDefault() const { return m_model->Defaults().alignmentVertical; }
    void SetAlignmentVerticalDefault(TVerticalAlignment a) { m_model->Defaults().alignmentVertical = a; }
    int MaxRowsShow() const { return m_maxRowsShow; }
    void SetMaxRowsShow(int m);
    int IndicatorWidth() const { return m_showNumberRow ? 30 : 10; }
    // Index in the check-box image table of the image a check cell shows.
    static int CheckImageIndex(bool readOnly, bool flat, bool checked);
    // Brush, font and font colour a data cell is painted with (before OnBeforeDrawCell).
    void CellLooks(int col, int row, QBrush &brush, QFont &font, QColor &fontColor) const;
    // Gives the focus only when the form is showing and the grid is enabled.
    void SetFocus();

    // --- the screen closing ---------------------------------------------------------
    // A row typed and not saved yet: the current row, not blank, with changed cells.
    bool LinhaPendente() const { return !IsBlankRow(m_row) && IsModifiedRow(m_row); }
    // What leaving the grid does with that row, for its screen being closed: the editor's
    // text taken as Enter takes it, the row saved with its checks (after the grid's
    // question where it asks one). False when the row was refused: the close is to wait,
    // and the grid has the keys on the cell the refusal left it on. The grid runs it
    // itself when its screen (or the screen's window) is closed.
    bool FechaLinha();

    // --- editor ------------------------------------------------------------------
    bool EditorMode() const { return m_editor != nullptr; }
    TQorGridInplaceEdit *InplaceEditor() const { return m_editor; }
    void ShowEditor();
    // Closes the editor, writing its text into the cell.
    void HideEditor();
    TEditStyle EditStyleFor(int col, int row);
    // Writes the editor's text back into the current cell (number and date rules).
    void SetEditText(int col, int row, const QString &text);
    // Takes the open editor's text into its cell as Enter does, with the checks of the
    // column's type; false when the editor keeps it (a date that is no date, told and
    // selected). True with no editor open.
    bool CommitEditor();
    // A date typed in the open editor that is no date, refused as a date field refuses it:
    // the message, then the editor keeps the text, selected to be typed again. True when
    // refused (the key that would commit it goes no further); an empty text is no refusal.
    bool RefuseEditedDate();
    // The message RefuseEditedDate would show; empty when the editor holds no refused date.
    QString EditedDateRefusal() const;
    // RefuseEditedDate, or for a closed editor the first date of the current row that no
    // save could read, taken into its cell's editor and refused there.
    bool RefuseUnreadableDate();
    // A press on another control of the grid's screen while the editor holds a refused
    // date: the refusal is told and true returned (the press goes no further).
    bool RefuseClickAway(QWidget *target);
    bool EnterMark() const { return m_enterMark; }
    bool InvalidMark() const { return m_invalidMark; }
    bool AppendedMark() const { return m_appended; }

    // --- events ------------------------------------------------------------------
    TQorOnSalvarEvent OnSalvar;
    TQorOnExcluirEvent OnExcluir;
    TQorOnLimparEvent OnLimpar;
    TQorValidaGridEvent OnValidaGrid;
    TQorAtualizaGridEvent OnAtualizaGrid;
    TQorGridChangeRowEvent OnRowEnter, OnRowExit;
    TQorGridChangeColEvent OnColEnter, OnColExit;
    TQorGridClickEvent OnTitleClick, OnCellClick;
    TQorCellEditStyleEvent OnCellEditStyleEvent;
    TQorEditButtonClickEvent OnEditButtonClick;
    TQorCellPickListEvent OnCellPickList;
    TQorCalcCellEvent OnCalcCell;
    TQorBeforeDrawCellEvent OnBeforeDrawCell;
    TQorDrawCellEvent OnDrawCell;
    TQorGridCustomSortEvent OnCustomSort; // kept for the layouts; never raised
    TQorColumnMovedEvent OnColumnMoved;
    TQorGridKeyEvent OnKeyDown;
    TQorGridNotifyEvent OnEnter, OnExit;

    // --- key handling (the editor passes its keys through here too) ---------------
    // key is a Qt key code; 0 afterwards means consumed.
    virtual void KeyDown(int &key, Qt::KeyboardModifiers shift);
    // ch 0 afterwards means dropped.
    virtual void KeyPress(QChar &ch, Qt::KeyboardModifiers shift);

    void PaintCell(QPainter *p, const QRect &rect, int col, int row);
    void PaintTitle(QPainter *p, const QRect &rect, int col);
    void PaintIndicator(QPainter *p, const QRect &rect, int row);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    // Ctrl+Tab / Ctrl+Shift+Tab: to the next (previous) field of the screen the operator
    // can see, past tab bars and hidden helper edits
    void saiPorCtrlTab(bool adiante);
    // A row whose save the operator declined on the way off it: back to its stored values.
    void DescartaLinha(int row);
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

    // OnValidaGrid; a refusal is remembered with the row as it was refused.
    void ValidaCelula(QChar kind, int out, int in);
    // Remembers the current row as a check or save refused it; RecusaDePe is true while
    // Erro is set and that row is unchanged (the refusal still stands).
    void MarcaRecusa();
    bool RecusaDePe() const;
    QString TextoLinha(int row) const;

    // Grid-level move of the current cell, then the exit and entry events.
    bool ChangeCell(int col, int row);
    // The cell-by-cell move of Tab, Left and Right.
    void MoveCellByCell(int key, Qt::KeyboardModifiers shift);
    // What the base grid does with a character it is left with.
    void PlatformKeyPress(QChar ch, bool fromEditor);
    void ToggleCheck(int col, int row);
    bool CurrentColumnReadOnly() const;
    TQorColumn *ColumnAt(int col) const;
    int NextVisibleCol(int col) const;
    int LastVisibleCol() const;
    bool AllReadOnly() const;
    void setCurrentRaw(int col, int row);
    void LayoutColumns();
    void focusEntered();
    void focusLeft();
    void titlePressed(QMouseEvent *e);
    void appendBlankRow();
    // Watches the closes of the screen the grid lies on (its widgets up to the screen's
    // window), so that a row being typed is not lost with it.
    void vigiaFechamento();
    // The keys to the grid on its screen: the window brought forward, the page shown.
    void DaAsTeclas();

    TQorGridModel *m_model;
    QPointer<TQorGridInplaceEdit> m_editor;
    bool m_naEdicao = false; // a key is on its way through the editor
    int m_col = 1, m_row = 1;
    int m_updateCount = 0;
    bool m_cursorSet = false;
    bool m_appended = false;
    bool m_enterMark = false, m_invalidMark = false;
    bool m_saveFailed = false;
    bool m_salvarNegado = false; // "Não" answered to the last save question
    int m_linhaRecusa = 0;
    QString m_textoRecusa;
    bool m_inside = false;
    bool m_inLayout = false;
    bool m_showNumberRow = false, m_wordBreak = false, m_titleWordBreak = true;
    int m_titleHeight = 17, m_defaultRowHeight = 17, m_maxRowsShow = 0;
    QRect m_sel; // empty: the current cell
    bool m_dragging = false;
    QList<QPointer<QWidget>> m_vigiados;
    friend class TQorGridInplaceEdit;
    friend class QorGridDelegate;
    friend class QorGridHeader;
};

class TQorGrid : public TQorCustomGrid
{
    Q_OBJECT
public:
    explicit TQorGrid(QWidget *parent = nullptr);
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar &ch, Qt::KeyboardModifiers shift) override;

protected:
    // Tab or Shift+Tab with the editor open: the text taken as Enter takes it, then the
    // move of Tab with its checks; a refused move leaves the cell's editor open, selected.
    void TabComEditor(Qt::KeyboardModifiers shift);
};
