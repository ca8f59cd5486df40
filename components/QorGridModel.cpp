#include "QorGridModel.h"

#include "QorChars.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorGridFormat.h"

#include <QApplication>
#include <QTimer>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Message box and question

namespace QorGridUi {

void showMessage(const QString &text)
{
    qordialogs::inform(QApplication::activeWindow(), text);
}

bool confirm(const QString &question)
{
    return qordialogs::confirm(QApplication::activeWindow(), question);
}

} // namespace QorGridUi

// ---------------------------------------------------------------------------
// TQorCell

TQorCell::TQorCell(TQorColumn *column)
    : m_column(column)
{
}

TQorCell::TQorCell(const TQorCell &o)
    : m_column(o.m_column)
    , m_text(o.m_text)
    , m_extra(o.m_extra ? std::make_unique<Extra>(*o.m_extra) : nullptr)
    , m_checked(o.m_checked)
    , m_modified(o.m_modified)
{
}

TQorCell &TQorCell::operator=(const TQorCell &o)
{
    if (this != &o) {
        m_column = o.m_column;
        m_text = o.m_text;
        m_extra = o.m_extra ? std::make_unique<Extra>(*o.m_extra) : nullptr;
        m_checked = o.m_checked;
        m_modified = o.m_modified;
    }
    return *this;
}

QString TQorCell::GetText() const
{
    if (m_column && m_column->ShowLeftZeros() && !IsBlank() && m_text.size() < m_column->LeftZeros())
        return QString(m_column->LeftZeros() - m_text.size(), QLatin1Char('0')) + m_text;
    return m_text;
}

void TQorCell::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_column)
        m_column->CellChanged();
}

void TQorCell::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    if (m_column)
        m_column->CellChanged();
}

QStringList &TQorCell::PickList()
{
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return m_extra->pickList;
}

const QString &TQorCell::SavedText() const
{
    static const QString none;
    return m_extra ? m_extra->saved : none;
}

void TQorCell::SetSavedText(const QString &text)
{
    if (!m_extra) {
        if (text.isEmpty())
            return;
        m_extra = std::make_unique<Extra>();
    }
    m_extra->saved = text;
}

void TQorCell::Clear()
{
    SetText(QString());
    SetChecked(false);
}

// ---------------------------------------------------------------------------
// TQorColumnTitle

TQorColumnTitle::TQorColumnTitle(TQorColumn *column)
    : m_column(column)
{
    m_color = DefaultColor();
    m_font = DefaultFont();
    m_alignH = DefaultAlignmentHorizontal();
    m_alignV = DefaultAlignmentVertical();
}

QColor TQorColumnTitle::DefaultColor() const
{
    if (m_column && m_column->Model())
        return m_column->Model()->Defaults().titleColor;
    return QColor(240, 240, 240);
}

QFont TQorColumnTitle::DefaultFont() const
{
    if (m_column && m_column->Model())
        return m_column->Model()->Defaults().titleFont;
    return m_column ? m_column->Font() : QFont();
}

TVerticalAlignment TQorColumnTitle::DefaultAlignmentVertical() const
{
    return m_column ? m_column->AlignmentVerticalDefault() : vaCenter;
}

void TQorColumnTitle::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_column)
        m_column->Changed();
}

void TQorColumnTitle::SetColor(const QColor &color)
{
    m_color = color;
    if (m_column) {
        if (color != DefaultColor())
            m_column->m_parentTitleColor = false;
        m_column->Changed();
    }
}

void TQorColumnTitle::SetFont(const QFont &font)
{
    m_font = font;
    if (m_column) {
        if (font != DefaultFont())
            m_column->m_parentTitleFont = false;
        m_column->Changed();
    }
}

void TQorColumnTitle::SetAlignmentHorizontal(TAlignment a)
{
    m_alignH = a;
    if (m_column)
        m_column->Changed();
}

void TQorColumnTitle::SetAlignmentVertical(TVerticalAlignment a)
{
    m_alignV = a;
    if (m_column)
        m_column->Changed();
}

// ---------------------------------------------------------------------------
// TQorColumn

TQorColumn::TQorColumn(TQorColumns *collection)
    : m_collection(collection)
{
    if (TQorGridModel *m = Model()) {
        const TQorGridDefaults &d = m->Defaults();
        m_width = d.columnWidth;
        m_color = d.color;
        m_font = d.font;
        m_fontColor = d.fontColor;
        m_alignH = d.alignmentHorizontal;
        m_alignV = d.alignmentVertical;
    }
    m_readOnlyFont = m_font;
    m_readOnlyFontColor = QColor(128, 128, 128);
    m_colorAlt = QColor(255, 255, 225); // the system's info-tip background
    m_title.reset(CreateTitle());
}

TQorColumn::~TQorColumn() = default;

TQorGridModel *TQorColumn::Model() const
{
    return m_collection ? m_collection->Model() : nullptr;
}

int TQorColumn::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TQorColumn::Assign(const TQorColumn &source)
{
    m_title->m_caption = source.m_title->m_caption;
    m_title->m_color = source.m_title->m_color;
    m_title->m_font = source.m_title->m_font;
    m_title->m_alignH = source.m_title->m_alignH;
    m_title->m_alignV = source.m_title->m_alignV;
    m_width = source.m_width;
    SetTypeColumn(source.m_type);
    Changed();
}

void TQorColumn::SetWidth(int w)
{
    if (w == m_width)
        return;
    m_width = w;
    Changed();
}

void TQorColumn::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    Changed();
}

void TQorColumn::SetColor(const QColor &c)
{
    m_color = c;
    Changed();
}

void TQorColumn::SetFont(const QFont &f)
{
    m_font = f;
    Changed();
}

void TQorColumn::SetFontColor(const QColor &c)
{
    m_fontColor = c;
    Changed();
}

void TQorColumn::SetAlignmentHorizontalDefault(TAlignment a)
{
    m_alignH = a;
    Changed();
}

void TQorColumn::SetAlignmentVerticalDefault(TVerticalAlignment a)
{
    m_alignV = a;
    Changed();
}

void TQorColumn::SetReadOnly(bool r)
{
    // a virtual column stays read-only whatever is written
    m_readOnly = r || m_kind == kcVirtual;
    Changed();
}

void TQorColumn::SetTypeColumn(TQorTypeColumn t)
{
    m_type = t;
    if (t == tcCheckBox)
        m_displayMask.clear();
    Changed();
}

void TQorColumn::SetDisplayMask(const QString &m)
{
    m_displayMask = m;
    Changed();
}

void TQorColumn::SetSort(bool s)
{
    m_sort = s;
    Changed();
}

void TQorColumn::SetReadOnlyFont(const QFont &f, const QColor &color)
{
    m_readOnlyFont = f;
    m_readOnlyFontColor = color;
    Changed();
}

void TQorColumn::SetKindColumn(TQorKindColumn k)
{
    m_kind = k;
    if (k == kcVirtual)
        m_readOnly = true;
    Changed();
}

void TQorColumn::SetLeftZeros(int z)
{
    if (!ShowLeftZeros() || z < 0)
        z = 0;
    else if (z >= 256)
        z = 255;
    m_leftZeros = z;
    Changed();
}

void TQorColumn::SetShowLeftZeros(bool s)
{
    m_showLeftZeros = s;
    if (!s)
        m_leftZeros = 0;
    Changed();
}

void TQorColumn::SetColorAlternativa(const QColor &c)
{
    m_colorAlt = c;
    Changed();
}

void TQorColumn::SetRowCorAlternada(bool r)
{
    m_rowCorAlternada = r;
    Changed();
}

void TQorColumn::SetParentTitleColor(bool p)
{
    m_parentTitleColor = p;
    if (p)
        m_title->m_color = m_title->DefaultColor();
    Changed();
}

void TQorColumn::SetParentTitleFont(bool p)
{
    m_parentTitleFont = p;
    if (p)
        m_title->m_font = m_title->DefaultFont();
    Changed();
}

TQorColumnTitle *TQorColumn::CreateTitle()
{
    return new TQorColumnTitle(this);
}

QFont TQorColumn::GetDefaultFont() const
{
    if (Model())
        return Model()->Defaults().font;
    return m_font;
}

void TQorColumn::AddRows(int count)
{
    m_cells.reserve(m_cells.size() + size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        m_cells.emplace_back(this);
}

void TQorColumn::DeleteRow(int row)
{
    if (row < 1 || row > int(m_cells.size()))
        return;
    m_cells.erase(m_cells.begin() + (row - 1));
    if (m_cells.empty())
        m_cells.emplace_back(this);
}

void TQorColumn::MoveRow(int fromRow, int toRow)
{
    const int n = int(m_cells.size());
    if (fromRow < 1 || toRow < 1 || fromRow > n || toRow > n || fromRow == toRow)
        return;
    TQorCell c = std::move(m_cells[size_t(fromRow - 1)]);
    m_cells.erase(m_cells.begin() + (fromRow - 1));
    m_cells.insert(m_cells.begin() + (toRow - 1), std::move(c));
}

void TQorColumn::ExchangeRows(int row1, int row2)
{
    const int n = int(m_cells.size());
    if (row1 < 1 || row2 < 1 || row1 > n || row2 > n || row1 == row2)
        return;
    std::swap(m_cells[size_t(row1 - 1)], m_cells[size_t(row2 - 1)]);
}

TQorCell *TQorColumn::CellAt(int row)
{
    if (row < 1 || row > int(m_cells.size()))
        return nullptr;
    return &m_cells[size_t(row - 1)];
}

void TQorColumn::Changed()
{
    if (TQorGridModel *m = Model())
        m->notifyColumnChanged(this);
}

void TQorColumn::CellChanged()
{
    if (TQorGridModel *m = Model())
        m->notifyCellChanged();
}

// ---------------------------------------------------------------------------
// TQorColumns

TQorColumns::TQorColumns(TQorGridModel *model)
    : m_model(model)
{
}

TQorColumns::~TQorColumns() = default;

TQorColumn *TQorColumns::Add()
{
    const int n = Count();
    if (m_model)
        m_model->beginInsertColumns(QModelIndex(), n, n);
    m_items.push_back(std::make_unique<TQorColumn>(this));
    TQorColumn *c = m_items.back().get();
    if (m_model) {
        m_model->columnAdded(c);
        m_model->endInsertColumns();
        m_model->notifyColumnChanged(c);
    }
    return c;
}

int TQorColumns::IndexOf(const TQorColumn *c) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == c)
            return i;
    return -1;
}

void TQorColumns::Move(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= Count() || toIndex >= Count() || fromIndex == toIndex)
        return;
    if (m_model)
        m_model->beginMoveColumns(QModelIndex(), fromIndex, fromIndex, QModelIndex(),
                                  toIndex > fromIndex ? toIndex + 1 : toIndex);
    auto item = std::move(m_items[size_t(fromIndex)]);
    m_items.erase(m_items.begin() + fromIndex);
    m_items.insert(m_items.begin() + toIndex, std::move(item));
    if (m_model) {
        m_model->endMoveColumns();
        m_model->notifyColumnChanged(nullptr);
    }
}

void TQorColumns::Clear()
{
    if (m_items.empty())
        return;
    if (m_model)
        m_model->beginRemoveColumns(QModelIndex(), 0, Count() - 1);
    m_items.clear();
    if (m_model) {
        m_model->endRemoveColumns();
        m_model->notifyColumnChanged(nullptr);
    }
}

// ---------------------------------------------------------------------------
// TQorGridModel

TQorGridModel::TQorGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::make_unique<TQorColumns>(this))
{
    m_defaults.titleFont.setBold(true);
}

TQorGridModel::~TQorGridModel()
{
    // columns refer back to the model while they go
    m_columns->m_items.clear();
}

void TQorGridModel::SetDefaultTitleColor(const QColor &c)
{
    m_defaults.titleColor = c;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *col = m_columns->Items(i);
        if (col->ParentTitleColor())
            col->Title()->m_color = c;
    }
    notifyColumnChanged(nullptr);
}

void TQorGridModel::SetDefaultTitleFont(const QFont &f)
{
    m_defaults.titleFont = f;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *col = m_columns->Items(i);
        if (col->ParentTitleFont())
            col->Title()->m_font = f;
    }
    notifyColumnChanged(nullptr);
}

void TQorGridModel::columnAdded(TQorColumn *column)
{
    // packed rows have no cells; a column added over them shows them blank
    if (!m_packed) {
        column->m_cells.reserve(size_t(m_rowCount));
        column->AddRows(m_rowCount);
    }
    column->m_title->m_font = m_defaults.titleFont;
    column->m_title->m_color = m_defaults.titleColor;
    column->m_parentTitleColor = true;
    column->m_charCase = ecUpperCase;
}

void TQorGridModel::SetRowCount(int value)
{
    if (m_packed) {
        if (value <= 0)
            dropPacked();
        else
            unpack();
    }
    const int newCount = value < 2 ? 1 : value;
    const int old = m_rowCount;
    if (newCount > old) {
        beginInsertRows(QModelIndex(), old, newCount - 1);
        m_rowCount = newCount;
        for (int i = 0; i < m_columns->Count(); ++i)
            m_columns->Items(i)->AddRows(newCount - old);
        endInsertRows();
    } else if (newCount < old) {
        beginRemoveRows(QModelIndex(), newCount, old - 1);
        m_rowCount = newCount;
        for (int i = 0; i < m_columns->Count(); ++i) {
            auto &cells = m_columns->Items(i)->m_cells;
            if (int(cells.size()) > newCount)
                cells.resize(size_t(newCount), TQorCell(m_columns->Items(i)));
        }
        endRemoveRows();
    }
    if (value <= 0 && m_columns->Count() > 0) {
        // the single row that remains is blank
        for (int i = 0; i < m_columns->Count(); ++i) {
            auto &cells = m_columns->Items(i)->m_cells;
            cells.clear();
            cells.emplace_back(m_columns->Items(i));
        }
        if (m_columns->Count() > 0)
            emit dataChanged(index(0, 0), index(0, m_columns->Count() - 1));
    }
    notifyCellChanged();
}

TQorCell *TQorGridModel::temporaryCell(TQorColumn *column)
{
    m_temporaries.push_back(std::make_unique<TQorCell>(column));
    if (!m_clearScheduled) {
        m_clearScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_temporaries.clear();
            m_clearScheduled = false;
        });
    }
    return m_temporaries.back().get();
}

namespace {

// A cell's value from a text as SetCellText keeps it: check boxes take "TRUE", "S" or
// "V" as ticked and "FALSE", "N" or "F" as not; other columns keep the text.
void putText(const TQorColumn *c, const QString &text, QString &cellText, bool &checked)
{
    if (c->TypeColumn() == tcCheckBox) {
        const QString v = text.toUpper().trimmed();
        if (v == QLatin1String("TRUE") || v == QLatin1String("S") || v == QLatin1String("V"))
            checked = true;
        else if (v == QLatin1String("FALSE") || v == QLatin1String("N") || v == QLatin1String("F"))
            checked = false;
    } else {
        cellText = text;
    }
}

} // namespace

void TQorGridModel::SetPackedRows(std::shared_ptr<const TQorDataSet> rows)
{
    beginResetModel();
    m_packed = std::move(rows);
    m_order.clear();
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        std::vector<TQorCell>().swap(c->m_cells);
        c->m_packedField = m_packed && i < m_packed->FieldCount() ? i : -1;
    }
    m_rowCount = m_packed ? std::max(1, m_packed->FetchedCount()) : 1;
    if (!m_packed)
        for (int i = 0; i < m_columns->Count(); ++i)
            m_columns->Items(i)->AddRows(1);
    endResetModel();
    notifyCellChanged();
}

void TQorGridModel::PackedRowsGrown()
{
    if (!m_packed)
        return;
    const int n = m_packed->FetchedCount();
    if (n <= m_rowCount)
        return;
    beginInsertRows(QModelIndex(), m_rowCount, n - 1);
    if (!m_order.empty())
        for (int r = m_rowCount; r < n; ++r)
            m_order.push_back(r);
    m_rowCount = n;
    endInsertRows();
    notifyCellChanged();
}

bool TQorGridModel::packedCell(TQorColumn *c, int row, TQorCell &cell) const
{
    if (!m_packed || row < 1 || row > m_rowCount)
        return false;
    cell.m_column = c;
    cell.m_text.clear();
    cell.m_checked = false;
    if (c->m_packedField >= 0) {
        const int src = m_order.empty() ? row - 1 : m_order[size_t(row - 1)];
        putText(c, m_packed->FieldText(src, c->m_packedField), cell.m_text, cell.m_checked);
    }
    return true;
}

void TQorGridModel::unpack()
{
    if (!m_packed)
        return;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        std::vector<TQorCell> cells;
        cells.reserve(size_t(m_rowCount));
        for (int r = 1; r <= m_rowCount; ++r) {
            cells.emplace_back(c);
            packedCell(c, r, cells.back());
        }
        c->m_cells.swap(cells);
        c->m_packedField = -1;
    }
    m_packed.reset();
    m_order.clear();
}

void TQorGridModel::dropPacked()
{
    if (!m_packed)
        return;
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        c->m_packedField = -1;
        std::vector<TQorCell>().swap(c->m_cells);
        c->AddRows(1);
    }
    m_packed.reset();
    m_order.clear();
}

TQorCell *TQorGridModel::GetCell(int col, int row)
{
    if (col < 1 || row < 1 || m_columns->Count() == 0 || col > m_columns->Count())
        return nullptr;
    TQorColumn *c = m_columns->Items(col - 1);
    if (c->KindColumn() == kcVirtual && calcCell) {
        TQorCell *t = temporaryCell(nullptr);
        calcCell(col, row, *t);
        return t;
    }
    if (m_packed) {
        // a copy: what is written into it is not kept (packed rows are read-only)
        TQorCell *t = temporaryCell(c);
        packedCell(c, row, *t);
        return t;
    }
    if (TQorCell *cell = c->CellAt(row))
        return cell;
    return temporaryCell(c);
}

bool TQorGridModel::IsBlankRow(int row) const
{
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        TQorCell packed;
        const TQorCell *cell = packedCell(c, row, packed) ? &packed : c->CellAt(row);
        if (!cell)
            continue;
        if (c->TypeColumn() == tcCheckBox) {
            if (cell->Checked())
                return false;
        } else if (!cell->Text().isEmpty()) {
            return false;
        }
    }
    return true;
}

bool TQorGridModel::IsModifiedRow(int row) const
{
    for (int i = 0; i < m_columns->Count(); ++i)
        if (const TQorCell *cell = m_columns->Items(i)->CellAt(row); cell && cell->Modified())
            return true;
    return false;
}

QString TQorGridModel::CellText(int col, int row) const
{
    QString t;
    GetCellText(col, row, t);
    return t;
}

void TQorGridModel::GetCellText(int col, int row, QString &text) const
{
    if (col < 1 || col > m_columns->Count()) {
        text.clear();
        return;
    }
    TQorColumn *c = m_columns->Items(col - 1);
    if (row == 0) {
        text = c->Title()->Caption();
        return;
    }
    // packed rows are read straight, without a temporary cell each (a search reads them all)
    TQorCell packed;
    const TQorCell *cell = (c->KindColumn() != kcVirtual || !calcCell) && packedCell(c, row, packed)
                               ? &packed
                               : const_cast<TQorGridModel *>(this)->GetCell(col, row);
    if (!cell) {
        text.clear();
        return;
    }
    if (c->TypeColumn() == tcNumber && cell->Text().isEmpty())
        text = QStringLiteral("0");
    else
        text = cell->GetText();
}

void TQorGridModel::SetCellText(int col, int row, const QString &text)
{
    if (col < 1 || col > m_columns->Count())
        return;
    TQorColumn *c = m_columns->Items(col - 1);
    if (row == 0) {
        c->Title()->SetCaption(text);
        return;
    }
    unpack();
    TQorCell *cell = GetCell(col, row);
    if (!cell)
        return;
    if (c->TypeColumn() == tcCheckBox) {
        const QString v = text.toUpper().trimmed();
        if (v == QLatin1String("TRUE") || v == QLatin1String("S") || v == QLatin1String("V"))
            cell->SetChecked(true);
        else if (v == QLatin1String("FALSE") || v == QLatin1String("N") || v == QLatin1String("F"))
            cell->SetChecked(false);
    } else {
        cell->SetText(text);
    }
}

static TQorTypeColumn typeOf(const TQorColumns *cols, int col)
{
    if (col < 1 || col > cols->Count())
        return tcString;
    return cols->Items(col - 1)->TypeColumn();
}

bool TQorGridModel::GetAsBln(int col, int row) const
{
    if (col < 1 || col > m_columns->Count() || typeOf(m_columns.get(), col) != tcCheckBox) {
        QorGridUi::showMessage(
            QStringLiteral("O método \"GetAsBln\" apenas pode ser usado para colunas de marcadores"));
        return false;
    }
    const TQorCell *cell = const_cast<TQorGridModel *>(this)->GetCell(col, row);
    return cell && cell->Checked();
}

std::optional<QDateTime> TQorGridModel::dateOfCell(int col, int row) const
{
    return QorGridFmt::parseDateTime(QorGridFmt::withDateBars(CellText(col, row).trimmed()));
}

bool TQorGridModel::DateReadable(int col, int row) const
{
    if (col < 1 || col > m_columns->Count() || typeOf(m_columns.get(), col) != tcDateTime)
        return true;
    return CellText(col, row).trimmed().isEmpty() || dateOfCell(col, row).has_value();
}

QDateTime TQorGridModel::GetAsDat(int col, int row) const
{
    if (col < 1 || col > m_columns->Count() || typeOf(m_columns.get(), col) != tcDateTime) {
        QorGridUi::showMessage(QStringLiteral("O método \"GetAsDat\" apenas pode ser usado para colunas de data"));
        return QDateTime();
    }
    if (CellText(col, row).trimmed().isEmpty())
        return QDateTime();
    const auto dt = dateOfCell(col, row);
    if (!dt) {
        QorGridUi::showMessage(QStringLiteral("Erro ao converter para DateTime"));
        return QDateTime();
    }
    return *dt;
}

double TQorGridModel::GetAsFlt(int col, int row) const
{
    if (col < 1 || col > m_columns->Count() || typeOf(m_columns.get(), col) != tcNumber) {
        QorGridUi::showMessage(
            QStringLiteral("O método \"GetAsFlt\" apenas pode ser usado para colunas numéricas"));
        return 0;
    }
    const QString s = CellText(col, row).trimmed();
    if (s.isEmpty())
        return 0;
    const auto v = QorGridFmt::parseNumber(s);
    if (!v) {
        QorGridUi::showMessage(QStringLiteral("Erro ao converter para Float"));
        return 0;
    }
    return *v;
}

void TQorGridModel::GetAsDatSQL(int col, int row, QString &text) const
{
    const QDateTime dt = GetAsDat(col, row);
    text = dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

void TQorGridModel::GetAsFltSQL(int col, int row, QString &text) const
{
    text = QorGridFmt::shortestNumber(GetAsFlt(col, row));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
}

void TQorGridModel::SaveRowValues(int row)
{
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        if (TQorCell *cell = c->CellAt(row)) {
            if (c->TypeColumn() == tcCheckBox)
                cell->SetSavedText(cell->Checked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            else
                cell->SetSavedText(cell->Text());
        }
    }
}

void TQorGridModel::RestoreRowValues(int row)
{
    for (int i = 0; i < m_columns->Count(); ++i) {
        TQorColumn *c = m_columns->Items(i);
        if (TQorCell *cell = c->CellAt(row)) {
            if (c->TypeColumn() == tcCheckBox)
                cell->SetChecked(cell->SavedText() != QLatin1String("FALSE"));
            else
                cell->SetText(cell->SavedText());
            cell->SetModified(false);
        }
    }
    if (m_columns->Count() > 0 && row >= 1 && row <= m_rowCount)
        emit dataChanged(index(row - 1, 0), index(row - 1, m_columns->Count() - 1));
}

void TQorGridModel::ClearRowModified(int row)
{
    for (int i = 0; i < m_columns->Count(); ++i)
        if (TQorCell *cell = m_columns->Items(i)->CellAt(row))
            cell->SetModified(false);
}

void TQorGridModel::DeleteRowCells(int row)
{
    if (row < 1 || row > m_rowCount)
        return;
    unpack();
    if (m_rowCount == 1) {
        for (int i = 0; i < m_columns->Count(); ++i)
            m_columns->Items(i)->DeleteRow(row);
        if (m_columns->Count() > 0)
            emit dataChanged(index(0, 0), index(0, m_columns->Count() - 1));
        return;
    }
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    for (int i = 0; i < m_columns->Count(); ++i)
        m_columns->Items(i)->DeleteRow(row);
    --m_rowCount;
    endRemoveRows();
}

void TQorGridModel::ExchangeRows(int row1, int row2)
{
    unpack();
    for (int i = 0; i < m_columns->Count(); ++i)
        m_columns->Items(i)->ExchangeRows(row1, row2);
    notifyAllChanged();
}

TQorCell TQorGridModel::CalculatedCell(int col, int row) const
{
    TQorCell copy;
    if (col < 1 || col > m_columns->Count())
        return copy;
    TQorColumn *c = m_columns->Items(col - 1);
    TQorCell packed;
    if (const TQorCell *cell = packedCell(c, row, packed) ? &packed : c->CellAt(row)) {
        copy.m_text = cell->GetText();
        copy.m_checked = cell->Checked();
    }
    if (calcCell)
        calcCell(col, row, copy);
    return copy;
}

QString TQorGridModel::DisplayText(int col, int row) const
{
    if (col < 1 || col > m_columns->Count())
        return QString();
    TQorColumn *c = m_columns->Items(col - 1);
    const TQorCell copy = CalculatedCell(col, row);
    const QString mask = c->DisplayMask();
    if (mask.isEmpty() || copy.IsBlank())
        return copy.Text();
    const QString text = copy.Text();
    const QString error = QStringLiteral("Erro Conversão [") + text + QLatin1Char(']');
    switch (c->TypeColumn()) {
    case tcString:
        return QorGridFmt::formatMaskText(mask, text);
    case tcNumber: {
        QString t = text.trimmed();
        bool percent = false;
        if (t.endsWith(QLatin1Char('%'))) {
            t.chop(1);
            percent = true;
        }
        auto v = QorGridFmt::parseNumber(t);
        if (!v)
            return error;
        return QorGridFmt::formatFloat(mask, percent ? *v / 100.0 : *v);
    }
    case tcDateTime: {
        const QString n = QorGridFmt::normalizeDate(text.trimmed());
        if (n.isEmpty())
            return QString();
        const auto dt = QorGridFmt::parseDateTime(n);
        if (!dt)
            return error;
        return QorGridFmt::formatDateTime(mask, *dt);
    }
    case tcCheckBox:
        break;
    }
    return text;
}

namespace {

template <typename Key>
void quickSort(std::vector<int> &idx, const std::vector<Key> &keys, bool desc, int lo, int hi)
{
    // Hoare partition on the middle element; the smaller side recurses, the larger loops
    while (lo < hi) {
        int i = lo, j = hi;
        const Key pivot = keys[size_t(idx[size_t((lo + hi) / 2)])];
        auto below = [&](const Key &a, const Key &b) { return desc ? b < a : a < b; };
        do {
            while (below(keys[size_t(idx[size_t(i)])], pivot))
                ++i;
            while (below(pivot, keys[size_t(idx[size_t(j)])]))
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(idx[size_t(i)], idx[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j)
                quickSort(idx, keys, desc, lo, j);
            lo = i;
        } else {
            if (i < hi)
                quickSort(idx, keys, desc, i, hi);
            hi = j;
        }
    }
}

} // namespace

bool TQorGridModel::SortRows(int col, bool descending, QString *failedText)
{
    if (col < 1 || col > m_columns->Count())
        return true;
    TQorColumn *c = m_columns->Items(col - 1);
    const int n = m_rowCount;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        idx[size_t(i)] = i;

    TQorCell packed;
    const auto textOf = [&](int row) {
        const TQorCell *cell = packedCell(c, row + 1, packed) ? &packed : c->CellAt(row + 1);
        return cell ? cell->GetText() : QString();
    };
    if (c->TypeColumn() == tcDateTime || c->TypeColumn() == tcNumber) {
        std::vector<double> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QString t = textOf(i).trimmed();
            if (t.isEmpty()) {
                keys[size_t(i)] = c->TypeColumn() == tcDateTime ? -std::numeric_limits<double>::infinity() : 0;
                continue;
            }
            if (c->TypeColumn() == tcDateTime) {
                const auto dt = QorGridFmt::parseDateTime(t);
                if (!dt) {
                    if (failedText)
                        *failedText = t;
                    return false;
                }
                keys[size_t(i)] = double(dt->toSecsSinceEpoch());
            } else {
                // numbers sort by value; a text that is no number goes before them
                const auto v = QorGridFmt::parseNumber(t);
                keys[size_t(i)] = v ? *v : -std::numeric_limits<double>::infinity();
            }
        }
        if (n > 1)
            quickSort(idx, keys, descending, 0, n - 1);
    } else {
        std::vector<QString> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys[size_t(i)] = RemoveAccents(textOf(i));
        if (n > 1)
            quickSort(idx, keys, descending, 0, n - 1);
    }

    emit layoutAboutToBeChanged();
    if (m_packed) {
        // packed rows stay where they are in the result; only the order they show in changes
        std::vector<int> order(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j)
            order[size_t(j)] = m_order.empty() ? idx[size_t(j)] : m_order[size_t(idx[size_t(j)])];
        m_order.swap(order);
    }
    // rows are put in their new places in every column, following the permutation's cycles
    std::vector<char> placed(static_cast<size_t>(n));
    for (int ci = 0; ci < m_columns->Count(); ++ci) {
        auto &cells = m_columns->Items(ci)->m_cells;
        if (int(cells.size()) < n)
            continue;
        std::fill(placed.begin(), placed.end(), 0);
        for (int start = 0; start < n; ++start) {
            if (placed[size_t(start)] || idx[size_t(start)] == start)
                continue;
            TQorCell held = std::move(cells[size_t(start)]);
            int j = start;
            for (;;) {
                placed[size_t(j)] = 1;
                const int from = idx[size_t(j)];
                if (from == start) {
                    cells[size_t(j)] = std::move(held);
                    break;
                }
                cells[size_t(j)] = std::move(cells[size_t(from)]);
                j = from;
            }
        }
    }
    emit layoutChanged();
    return true;
}

int TQorGridModel::FindRow(int col, const QString &text, bool contains, int startRow) const
{
    if (startRow < 1)
        startRow = 1;
    for (int r = startRow; r <= m_rowCount; ++r) {
        const QString t = CellText(col, r);
        if (contains ? t.contains(text, Qt::CaseInsensitive) : t.startsWith(text, Qt::CaseInsensitive))
            return r;
    }
    return 0;
}

int TQorGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TQorGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns->Count();
}

QVariant TQorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columns->Count())
        return QVariant();
    const int col = index.column() + 1, row = index.row() + 1;
    TQorColumn *c = m_columns->Items(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(col, row);
    case Qt::EditRole:
        return CellText(col, row);
    case Qt::CheckStateRole:
        if (c->TypeColumn() == tcCheckBox)
            return CalculatedCell(col, row).Checked() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::FontRole:
        return c->ReadOnly() ? c->ReadOnlyFont() : c->Font();
    case Qt::BackgroundRole:
        return (c->RowCorAlternada() && row % 2 == 1) ? c->ColorAlternativa() : c->Color();
    default:
        return QVariant();
    }
}

bool TQorGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columns->Count())
        return false;
    if (role == Qt::EditRole) {
        SetCellText(index.column() + 1, index.row() + 1, value.toString());
    } else if (role == Qt::CheckStateRole) {
        TQorCell *cell = GetCell(index.column() + 1, index.row() + 1);
        if (!cell)
            return false;
        cell->SetChecked(value.toInt() == Qt::Checked);
    } else {
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant TQorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns->Count() ? m_columns->Items(section)->Title()->Caption()
                                                             : QVariant();
    return section >= 0 && section < m_rowCount ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags TQorGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_columns->Count())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TQorColumn *c = m_columns->Items(index.column());
    if (!c->ReadOnly())
        f |= c->TypeColumn() == tcCheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

void TQorGridModel::notifyColumnChanged(TQorColumn *column)
{
    if (column && column->Index() >= 0)
        emit headerDataChanged(Qt::Horizontal, column->Index(), column->Index());
    emit columnChanged();
}

void TQorGridModel::notifyCellChanged()
{
    emit cellChanged();
}

void TQorGridModel::notifyAllChanged()
{
    if (m_columns->Count() > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, m_columns->Count() - 1));
    emit cellChanged();
}
