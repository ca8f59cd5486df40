#pragma once
// The editable grid's cell store: typed columns, their titles and one cell per data
// row and column. Coordinates are 1-based: data columns 1..DataColCount, data rows
// 1..RowCount, row 0 the title row. The view (QorGrid.h) only draws and routes keys.

#include "QorChars.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum TQorTypeColumn { tcCheckBox = 0, tcString = 1, tcNumber = 2, tcDateTime = 3 };
enum TQorKindColumn { kcDefault = 0, kcVirtual = 1, kcEllipsis = 2, kcPickList = 3, kcLookupList = 4 };
enum TVerticalAlignment { vaTop = 0, vaCenter = 1, vaBottom = 2 };
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TGridSit { gsNil = 0, gsInc = 1, gsAlt = 2, gsLim = 3 };

class TQorColumn;
class TQorColumns;
class TQorGridModel;
class TQorDataSet;

// The grid's plain message box and Yes/No question (shown through qordialogs, whose
// presenter tests replace).
namespace QorGridUi {
void showMessage(const QString &text);
bool confirm(const QString &question);
}

class TQorCell
{
public:
    explicit TQorCell(TQorColumn *column = nullptr);
    TQorCell(const TQorCell &other);
    TQorCell &operator=(const TQorCell &other);
    TQorCell(TQorCell &&) noexcept = default;
    TQorCell &operator=(TQorCell &&) noexcept = default;

    TQorColumn *Column() const { return m_column; }
    // The text with the column's left zeros applied.
    QString GetText() const;
    // The text as stored.
    const QString &Text() const { return m_text; }
    void SetText(const QString &text);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // The value the cell had when its row was entered ("TRUE"/"FALSE" for check boxes).
    const QString &SavedText() const;
    void SetSavedText(const QString &text);
    // The cell's own choices, created when first asked for.
    QStringList &PickList();
    bool HasPickList() const { return m_extra && !m_extra->pickList.isEmpty(); }
    bool IsBlank() const { return m_text.trimmed().isEmpty(); }
    void Clear();

private:
    friend class TQorColumn;
    friend class TQorGridModel;
    TQorColumn *m_column = nullptr;
    QString m_text;
    // what few cells carry, kept apart so that a grid of many rows stays small
    struct Extra
    {
        QString saved;
        QStringList pickList;
    };
    std::unique_ptr<Extra> m_extra;
    bool m_checked = false;
    bool m_modified = false;
};

class TQorColumnTitle
{
public:
    explicit TQorColumnTitle(TQorColumn *column);
    virtual ~TQorColumnTitle() = default;

    TQorColumn *Column() const { return m_column; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &font);
    TAlignment AlignmentHorizontal() const { return m_alignH; }
    void SetAlignmentHorizontal(TAlignment a);
    TVerticalAlignment AlignmentVertical() const { return m_alignV; }
    void SetAlignmentVertical(TVerticalAlignment a);

    virtual QColor DefaultColor() const;
    virtual QFont DefaultFont() const;
    virtual TAlignment DefaultAlignmentHorizontal() const { return taCenter; }
    virtual TVerticalAlignment DefaultAlignmentVertical() const;

private:
    friend class TQorColumn;
    friend class TQorGridModel;
    TQorColumn *m_column;
    QString m_caption;
    QColor m_color;
    QFont m_font;
    TAlignment m_alignH = taCenter;
    TVerticalAlignment m_alignV = vaCenter;
};

class TQorColumn
{
public:
    explicit TQorColumn(TQorColumns *collection);
    virtual ~TQorColumn();
    TQorColumn(const TQorColumn &) = delete;
    TQorColumn &operator=(const TQorColumn &) = delete;

    TQorColumns *Collection() const { return m_collection; }
    TQorGridModel *Model() const;
    int Index() const;
    // Copies the title, the width and the type only.
    void Assign(const TQorColumn &source);

    int Width() const { return m_width; }
    void SetWidth(int w);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    TQorColumnTitle *Title() const { return m_title.get(); }
    QColor Color() const { return m_color; }
    void SetColor(const QColor &c);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &f);
    TAlignment AlignmentHorizontalDefault() const { return m_alignH; }
    void SetAlignmentHorizontalDefault(TAlignment a);
    TVerticalAlignment AlignmentVerticalDefault() const { return m_alignV; }
    void SetAlignmentVerticalDefault(TVerticalAlignment a);
    bool ReadOnly() const { return m_readOnly || m_kind == kcVirtual; }
    void SetReadOnly(bool r);
    TQorTypeColumn TypeColumn() const { return m_type; }
    void SetTypeColumn(TQorTypeColumn t);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &f) { m_fieldName = f; }
    QString DisplayMask() const { return m_displayMask; }
    void SetDisplayMask(const QString &m);
    // A mask the cell editor types through (a plate's ">LLL-0A00;1;_"): each character lands
    // where it is typed or nowhere, with a beep and a hint, as in a masked field. The cell
    // holds what the editor shows, its fixed characters included, blank when nothing was typed.
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &m) { m_editMask = m; }
    bool Sort() const { return m_sort; }
    void SetSort(bool s);
    QFont ReadOnlyFont() const { return m_readOnlyFont; }
    QColor ReadOnlyFontColor() const { return m_readOnlyFontColor; }
    void SetReadOnlyFont(const QFont &f, const QColor &color);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &c);
    TQorKindColumn KindColumn() const { return m_kind; }
    void SetKindColumn(TQorKindColumn k);
    QStringList &PickList() { return m_pickList; }
    const QStringList &PickList() const { return m_pickList; }
    void SetPickList(const QStringList &l) { m_pickList = l; }
    int DropDownRows() const { return m_dropDownRows; }
    void SetDropDownRows(int r) { m_dropDownRows = r < 0 ? 0 : r; }
    int LeftZeros() const { return ShowLeftZeros() ? m_leftZeros : 0; }
    void SetLeftZeros(int z);
    // Only in force for string and number columns.
    bool ShowLeftZeros() const { return m_showLeftZeros && (m_type == tcString || m_type == tcNumber); }
    void SetShowLeftZeros(bool s);
    QColor ColorAlternativa() const { return m_colorAlt; }
    void SetColorAlternativa(const QColor &c);
    bool RowCorAlternada() const { return m_rowCorAlternada; }
    void SetRowCorAlternada(bool r);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c) { m_charCase = c; }
    bool ParentTitleColor() const { return m_parentTitleColor; }
    void SetParentTitleColor(bool p);
    bool ParentTitleFont() const { return m_parentTitleFont; }
    void SetParentTitleFont(bool p);
    // 0 ascending, 1 descending, 2 none.
    int SortState() const { return m_sortState; }
    void SetSortState(int s) { m_sortState = s; }

    virtual TQorColumnTitle *CreateTitle();
    virtual QFont GetDefaultFont() const;
    virtual void AddRows(int count);
    virtual void DeleteRow(int row);
    virtual void MoveRow(int fromRow, int toRow);
    virtual void ExchangeRows(int row1, int row2);

    // Cells: entry row - 1 for data row row.
    int CellCount() const { return int(m_cells.size()); }
    TQorCell *CellAt(int row);
    // The field of the grid's packed rows this column shows (-1: none).
    int PackedField() const { return m_packedField; }
    void Changed();           // a property changed: the grid lays out its columns again
    void CellChanged();       // a cell changed: the grid repaints

private:
    friend class TQorGridModel;
    friend class TQorColumns;
    friend class TQorColumnTitle;
    friend class TQorCustomGrid;
    TQorColumns *m_collection;
    std::vector<TQorCell> m_cells;
    int m_packedField = -1;
    std::unique_ptr<TQorColumnTitle> m_title;
    QString m_fieldName, m_displayMask, m_editMask;
    QStringList m_pickList;
    QColor m_color, m_colorAlt, m_fontColor, m_readOnlyFontColor;
    QFont m_font, m_readOnlyFont;
    int m_width = 64;
    int m_dropDownRows = 7;
    int m_leftZeros = 0;
    int m_sortState = 2;
    TAlignment m_alignH = taLeftJustify;
    TVerticalAlignment m_alignV = vaCenter;
    TQorTypeColumn m_type = tcString;
    TQorKindColumn m_kind = kcDefault;
    TEditCharCase m_charCase = ecUpperCase;
    bool m_visible = true, m_readOnly = false, m_sort = false, m_showLeftZeros = false,
         m_rowCorAlternada = false, m_parentTitleColor = true, m_parentTitleFont = true;
};

class TQorColumns
{
public:
    explicit TQorColumns(TQorGridModel *model);
    ~TQorColumns();
    TQorGridModel *Model() const { return m_model; }
    TQorColumn *Add();
    TQorColumn *Items(int index) const { return m_items.at(size_t(index)).get(); }
    TQorColumn *operator[](int index) const { return Items(index); }
    int Count() const { return int(m_items.size()); }
    int IndexOf(const TQorColumn *c) const;
    void Move(int fromIndex, int toIndex);
    void Clear();

private:
    friend class TQorGridModel;
    TQorGridModel *m_model;
    std::vector<std::unique_ptr<TQorColumn>> m_items;
};

// What new columns and titles take from their grid.
struct TQorGridDefaults
{
    QFont font;
    QColor fontColor = Qt::black;
    QColor color = Qt::white;
    int columnWidth = 64;
    TAlignment alignmentHorizontal = taLeftJustify;
    TVerticalAlignment alignmentVertical = vaCenter;
    QColor titleColor = QColor(240, 240, 240);
    QFont titleFont;
};

class TQorGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TQorGridModel(QObject *parent = nullptr);
    ~TQorGridModel() override;

    TQorColumns *Columns() const { return m_columns.get(); }
    TQorGridDefaults &Defaults() { return m_defaults; }
    const TQorGridDefaults &Defaults() const { return m_defaults; }
    void SetDefaultTitleColor(const QColor &c);
    void SetDefaultTitleFont(const QFont &f);

    int RowCount() const { return m_rowCount; }
    // Grows or shrinks the cell arrays; Value below 2 keeps one row, and 0 or less
    // also empties row 1.
    void SetRowCount(int value);
    int DataColCount() const { return m_columns->Count(); }

    // The cell object; nullptr outside the columns. Virtual columns with a calculator,
    // and rows past a column's array, give temporary cells freed when control
    // returns to the event loop. A kept cell stays valid until rows are added or removed.
    TQorCell *GetCell(int col, int row);
    bool IsBlankRow(int row) const;
    bool IsModifiedRow(int row) const;

    void GetCellText(int col, int row, QString &text) const;
    QString CellText(int col, int row) const;
    void GetAsStr(int col, int row, QString &text) const { GetCellText(col, row, text); }
    QString AsStr(int col, int row) const { return CellText(col, row); }
    void SetCellText(int col, int row, const QString &text);
    bool GetAsBln(int col, int row) const;
    // A null QDateTime stands for the empty date (0).
    QDateTime GetAsDat(int col, int row) const;
    // False when a date cell holds a text GetAsDat cannot read (an empty one reads as none).
    bool DateReadable(int col, int row) const;
    double GetAsFlt(int col, int row) const;
    void GetAsDatSQL(int col, int row, QString &text) const;
    void GetAsFltSQL(int col, int row, QString &text) const;

    // Row bookkeeping used by the grid's row life cycle.
    void SaveRowValues(int row);
    void RestoreRowValues(int row);
    void ClearRowModified(int row);
    void DeleteRowCells(int row);
    void ExchangeRows(int row1, int row2);

    // The text shown in a data cell (calculated copy, display mask applied).
    QString DisplayText(int col, int row) const;
    TQorCell CalculatedCell(int col, int row) const;

    // Sorts rows 1..RowCount on a column; false (rows unchanged) when a key failed.
    bool SortRows(int col, bool descending, QString *failedText = nullptr);
    int FindRow(int col, const QString &text, bool contains, int startRow) const;

    // Rows kept packed in a read result instead of cells, for a read-only list of a large
    // result: a cell object per value costs several times the value, a result's packed
    // rows little more than their bytes. Data row r is the result's row r - 1 (in the
    // sorted order once sorted), each column showing the field at its position when the
    // rows were taken. The rows show as the result's text forms, as SetCellText would
    // keep them; writing a cell or adding, removing or exchanging rows turns them into
    // cells first, and Clear (a row count of 0 or less) lets them go.
    void SetPackedRows(std::shared_ptr<const TQorDataSet> rows);
    // The result read more rows: they become data rows.
    void PackedRowsGrown();
    bool HasPackedRows() const { return bool(m_packed); }

    // Calculator of virtual columns (the grid's OnCalcCell).
    std::function<void(int col, int row, TQorCell &cell)> calcCell;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void notifyColumnChanged(TQorColumn *column);
    void notifyCellChanged();
    void notifyAllChanged();

signals:
    void columnChanged();
    void cellChanged();

private:
    friend class TQorColumns;
    friend class TQorColumn;
    void columnAdded(TQorColumn *column);
    TQorCell *temporaryCell(TQorColumn *column);
    // The cell a packed row shows in a column, built as SetCellText would build it; false
    // when the row is no packed row.
    bool packedCell(TQorColumn *column, int row, TQorCell &cell) const;
    void unpack();
    void dropPacked();
    // A date cell's text read as GetAsDat reads it (six or eight digits take their bars).
    std::optional<QDateTime> dateOfCell(int col, int row) const;

    std::unique_ptr<TQorColumns> m_columns;
    TQorGridDefaults m_defaults;
    int m_rowCount = 1;
    std::shared_ptr<const TQorDataSet> m_packed;
    // data row r shows the result's row m_order[r - 1]; empty while unsorted
    std::vector<int> m_order;
    std::vector<std::unique_ptr<TQorCell>> m_temporaries;
    bool m_clearScheduled = false;
};
