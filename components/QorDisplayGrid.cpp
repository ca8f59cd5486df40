#include "QorDisplayGrid.h"

#include "QorEditMask.h"

#include "QorControlBase.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorLookup.h"
#include "QorReadProgress.h"
#include "QorXolla.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyledItemDelegate>

// ---------------------------------------------------------------------------
// TQorDataSetModel

TQorDataSetModel::TQorDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void TQorDataSetModel::SetDataSet(TQorDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    beginResetModel();
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &TQorDataSet::aboutToReset, this, [this] {
            if (!m_resetting) {
                m_resetting = true;
                beginResetModel();
            }
        });
        connect(m_dataSet, &TQorDataSet::reset, this, [this] {
            // the first page comes with the reset, so the view starts with rows to show
            if (m_dataSet->Active() && m_dataSet->FetchedCount() < PageSize && !m_dataSet->AllFetched())
                m_dataSet->FetchMore(PageSize - m_dataSet->FetchedCount());
            m_rows = m_dataSet->Active() ? m_dataSet->FetchedCount() : 0;
            m_columns = m_dataSet->Active() ? m_dataSet->FieldCount() : 0;
            m_columnFormatsValid = false;
            if (m_resetting) {
                // nothing more is read while the views hear of the reset
                m_resetting = false;
                m_inserting = true;
                endResetModel();
                m_inserting = false;
            }
        });
        connect(m_dataSet, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows = m_columns = 0;
            m_columnFormatsValid = false;
            endResetModel();
        });
    }
    m_rows = (m_dataSet && m_dataSet->Active()) ? m_dataSet->FetchedCount() : 0;
    m_columns = (m_dataSet && m_dataSet->Active()) ? m_dataSet->FieldCount() : 0;
    m_columnFormatsValid = false;
    endResetModel();
}

void TQorDataSetModel::SetDisplayLabel(const QString &fieldName, const QString &label)
{
    m_labels.insert(fieldName.toUpper(), label);
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void TQorDataSetModel::sync()
{
    const int n = m_dataSet->FetchedCount();
    if (n <= m_rows)
        return;
    // a view asking for more while it hears of these rows waits for the next time
    m_inserting = true;
    beginInsertRows(QModelIndex(), m_rows, n - 1);
    m_rows = n;
    endInsertRows();
    m_inserting = false;
}

void TQorDataSetModel::BeginLongRead()
{
    if (m_longRead++ == 0) {
        m_longStart.start();
        m_stopped = false;
    }
}

void TQorDataSetModel::EndLongRead()
{
    if (m_longRead == 0 || --m_longRead > 0)
        return;
    delete m_progress;
    m_progress = nullptr;
    m_stopped = false;
}

void TQorDataSetModel::longReadStep()
{
    if (m_longStart.elapsed() < TQorReadProgress::kEspera)
        return;
    if (!m_progress)
        m_progress = new TQorReadProgress(qobject_cast<QWidget *>(QObject::parent()));
    m_progress->Step(m_dataSet ? m_dataSet->FetchedCount() : 0);
    m_stopped = m_progress->Stopped();
}

bool TQorDataSetModel::FetchTo(int row)
{
    if (!m_dataSet || !m_dataSet->Active() || m_resetting)
        return false;
    if (m_inserting || m_reading)
        return row < m_rows;
    BeginLongRead();
    m_reading = true;
    // reading ahead in growing steps keeps a long scan from paying per row, and bounded
    // steps let the progress window hear Esc
    const QPointer<TQorDataSet> ds = m_dataSet;
    int step = PageSize;
    while (ds && ds->Active() && ds->FetchedCount() <= row && !ds->AllFetched() && !m_stopped) {
        const int want = std::min(std::max(step, row + 1 - ds->FetchedCount()), 10000);
        if (ds->FetchMore(want) == 0)
            break;
        step = std::min(step * 2, 10000);
        if (!ds->AllFetched())
            longReadStep();
    }
    m_reading = false;
    EndLongRead();
    if (!m_dataSet || !m_dataSet->Active() || m_resetting)
        return false;
    sync();
    return row < m_rows;
}

int TQorDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TQorDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

void TQorDataSetModel::SetDisplayFormat(const QString &fieldName, const QString &format)
{
    if (format.isEmpty())
        m_formats.remove(fieldName.toUpper());
    else
        m_formats.insert(fieldName.toUpper(), format);
    m_columnFormatsValid = false;
    if (m_columns > 0 && m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::DisplayRole});
}

QString TQorDataSetModel::DisplayFormat(const QString &fieldName) const
{
    return m_formats.value(fieldName.toUpper());
}

QString TQorDataSetModel::DisplayText(int row, int column) const
{
    if (!m_dataSet)
        return QString();
    if (!m_columnFormatsValid) {
        m_columnFormats.clear();
        if (!m_formats.isEmpty())
            for (int c = 0; c < m_columns; ++c)
                m_columnFormats.append(m_formats.value(m_dataSet->FieldName(c).toUpper()));
        m_columnFormatsValid = true;
    }
    const QString text = m_dataSet->FieldText(row, column);
    if (column < m_columnFormats.size() && !m_columnFormats.at(column).isEmpty())
        return QorFormatDisplayText(text, m_columnFormats.at(column));
    return text;
}

QString QorFormatDisplayText(const QString &text, const QString &format)
{
    if (text.isEmpty() || format.isEmpty())
        return text;
    if (format.contains(u';'))
        return QorEditMask::parse(format).laidIn(text);
    const bool data = format.contains(u'd') || format.contains(u'y') || format.contains(u'h');
    if (!data) {
        const auto valor = Currency::parse(text);
        return valor ? QorFormatFloat(format, *valor) : text;
    }
    // the program's dates are "dd/mm/yyyy", optionally followed by the time
    QDateTime quando = QDateTime::fromString(text.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!quando.isValid())
        quando = QDateTime(QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (!quando.isValid())
        return text;
    // the system's notation: "mm" month, "nn" minutes
    QString qt = format;
    qt.replace(u'm', u'M').replace(u'n', u'm').replace(QStringLiteral("hh"), QStringLiteral("HH"));
    return quando.toString(qt);
}

QVariant TQorDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (m_dataSet->FieldIsNumber(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return QVariant();
    }
}

QVariant TQorDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataSet || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = m_dataSet->FieldName(section);
    return m_labels.value(name.toUpper(), name);
}

Qt::ItemFlags TQorDataSetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TQorDataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_resetting && !m_inserting && !m_reading && m_dataSet && m_dataSet->Active()
           && !m_dataSet->AllFetched();
}

void TQorDataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    m_dataSet->FetchMore(PageSize);
    sync();
}

// ---------------------------------------------------------------------------
// TQorCustomDBGrid

namespace {

// The indicator column: a mark on the current record, no row numbers (twelve pixels hold
// one digit: the tenth row showed as "1").
class IndicadorRegistro : public QHeaderView
{
public:
    explicit IndicadorRegistro(QTableView *grid)
        : QHeaderView(Qt::Vertical, grid)
        , m_grid(grid)
    {
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        p->save();
        p->fillRect(rect, palette().color(QPalette::Button));
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->drawLine(rect.topRight(), rect.bottomRight());
        if (m_grid->currentIndex().isValid() && m_grid->currentIndex().row() == logicalIndex) {
            const QRect inner = rect.adjusted(2, 2, -3, -2);
            const int h = std::min(8, inner.height());
            const int top = inner.top() + (inner.height() - h) / 2;
            QPolygon tri;
            tri << QPoint(inner.left(), top) << QPoint(inner.left(), top + h)
                << QPoint(inner.left() + std::max(2, std::min(h / 2, inner.width())), top + h / 2);
            p->setBrush(Qt::black);
            p->setPen(Qt::NoPen);
            p->drawPolygon(tri);
        }
        p->restore();
    }

private:
    QTableView *m_grid;
};

// Cells drawn straight from the data set: one text and its alignment per cell, without the
// style's item machinery (the grid shows plain read-only text).
class DisplayDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = static_cast<const TQorDataSetModel *>(index.model());
        const TQorDataSet *ds = model->DataSet();
        if (!ds)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            p->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const Qt::Alignment align = Qt::AlignVCenter | (ds->FieldIsNumber(index.column()) ? Qt::AlignRight : Qt::AlignLeft);
        p->drawText(option.rect.adjusted(2, 0, -2, 0), int(align) | Qt::TextSingleLine,
                    model->DisplayText(index.row(), index.column()));
    }
};

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}
} // namespace

TQorCustomDBGrid::TQorCustomDBGrid(QWidget *parent) : QTableView(parent), m_model(new TQorDataSetModel(this))
{
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(0x55, 0x55, 0x55));
    setPalette(p);
    QFont title = horizontalHeader()->font();
    title.setBold(true);
    horizontalHeader()->setFont(title);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    setVerticalHeader(new IndicadorRegistro(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { verticalHeader()->viewport()->update(); });
    setItemDelegate(new DisplayDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { afterReset(); });
}

void TQorCustomDBGrid::SetParadaDaTela(bool parada)
{
    m_paradaDaTela = parada;
    // without it Tab walks the cells (the platform's own move runs before the key handling)
    setTabKeyNavigation(!parada);
}

void TQorCustomDBGrid::SetDataSet(TQorDataSet *dataSet)
{
    m_model->SetDataSet(dataSet);
}

void TQorCustomDBGrid::afterReset()
{
    // columns sized by their fields; the first page is read and the first record made current
    TQorDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    const QFontMetrics fm(font());
    const QFontMetrics tm(horizontalHeader()->font());
    const int avg = fm.averageCharWidth();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int chars = std::clamp(ds->FieldDisplayWidth(c), 1, 40);
        const int w = std::max(chars * avg, tm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString())) + 8;
        horizontalHeader()->resizeSection(c, w);
    }
    const int visible = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
    m_model->FetchTo(std::max(m_model->PageSize, visible) - 1);
    First();
}

void TQorCustomDBGrid::RowEnter(int oldRow, int &newRow)
{
    if (OnRowEnter)
        OnRowEnter(this, oldRow, newRow);
}

void TQorCustomDBGrid::RowExit(int oldRow, int &newRow)
{
    if (OnRowExit)
        OnRowExit(this, oldRow, newRow);
}

int TQorCustomDBGrid::CurrentRecord() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TQorCustomDBGrid::GoToRecord(int row)
{
    if (row < 0 || !m_model->FetchTo(row))
        return;
    const int col = std::max(0, currentIndex().column());
    const QModelIndex idx = m_model->index(row, std::min(col, m_model->columnCount() - 1));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    if (m_updateCount == 0)
        scrollTo(idx);
}

void TQorCustomDBGrid::First()
{
    if (m_model->columnCount() > 0)
        GoToRecord(0);
}

void TQorCustomDBGrid::BeginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
}

void TQorCustomDBGrid::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0) {
        setUpdatesEnabled(true);
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        viewport()->update();
    }
}

void TQorCustomDBGrid::Atualiza(QObject *sender)
{
    // the first record in the column the operator was in, the list scrolled sideways as it
    // was (as near as the refilled columns allow): a refill resets the view to its first column
    const int coluna = currentIndex().isValid() ? currentIndex().column() : -1;
    const int lado = horizontalScrollBar()->value();
    BeginUpdate();
    if (OnAtualiza) {
        OnAtualiza(sender);
        First();
        if (coluna >= 0 && coluna < m_model->columnCount() && currentIndex().isValid()
            && currentIndex().column() != coluna)
            selectionModel()->setCurrentIndex(m_model->index(currentIndex().row(), coluna),
                                              QItemSelectionModel::ClearAndSelect);
        // the scroll range of the refilled columns first, else the value is cut to the old one's
        updateGeometries();
        horizontalScrollBar()->setValue(lado);
    }
    EndUpdate();
}

void TQorCustomDBGrid::GetColumnText(int ACol, QString &Text) const
{
    Text = ColumnText(ACol);
}

QString TQorCustomDBGrid::ColumnText(int ACol) const
{
    const int row = CurrentRecord();
    if (row < 0 || ACol < 1 || ACol > m_model->columnCount())
        return QString();
    return m_model->data(m_model->index(row, ACol - 1)).toString();
}

bool TQorCustomDBGrid::FindRecord(int ACol, const QString &Text, bool Contains, bool FromFirst)
{
    TQorDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return false;
    const int field = ACol - 1;
    int found = -1;
    bool stopped = false;
    if (field >= 0 && field < ds->FieldCount()) {
        // a column shown through an edit mask (a plate) is found typed with or without the
        // mask's fixed characters, whichever way its value was stored
        const QString formato = m_model->DisplayFormat(ds->FieldName(field));
        const QorEditMask mascara = formato.contains(u';') ? QorEditMask::parse(formato) : QorEditMask();
        const QString procurado = mascara.withoutLiterals(Text);
        // not painted while the scan reads on
        BeginUpdate();
        m_model->BeginLongRead();
        for (int row = FromFirst ? 0 : CurrentRecord() + 1; found < 0 && m_model->FetchTo(row); ++row) {
            const QString t = mascara.withoutLiterals(ds->FieldText(row, field));
            if (Contains ? t.contains(procurado, Qt::CaseInsensitive) : t.startsWith(procurado, Qt::CaseInsensitive))
                found = row;
        }
        stopped = found < 0 && m_model->LongReadStopped();
        m_model->EndLongRead();
        if (found >= 0)
            GoToRecord(found);
        EndUpdate();
    }
    if (found < 0) {
        // the record current before the search stays current, so that Enter returns it; a
        // search stopped by the operator says so: the rows not read may hold what was asked
        QorReadOnlyGridKeys::tellNothingFound(stopped, ds->FetchedCount());
    }
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    return found >= 0;
}

void TQorCustomDBGrid::ShowSearch(const QString &text)
{
    if (m_dialog)
        return;
    // a list not read has no column to search in: the search box would take the typing and
    // its Enter would search nothing, saying nothing
    if (m_model->columnCount() == 0) {
        QApplication::beep();
        return;
    }
    int col = currentIndex().isValid() ? currentIndex().column() + 1 : 1;
    if (ColunaPesquisa && !text.isEmpty())
        col = ColunaPesquisa(text, col);
    TQorSearchDialog::Run(
        this, m_dialog, m_model->columnCount(), col, PesqInicio, text,
        [this](TQorSearchDialog *d) { FindRecord(d->Column(), d->SearchText(), d->Contains(), d->FromFirst()); },
        m_paradaDaTela);
}

namespace {

// Whether the list's current cell is its first (inicio) or its last, where Shift+Tab and Tab
// leave the list; a list without a current cell is left either way.
bool naBorda(TQorCustomDBGrid *g, bool inicio)
{
    const QModelIndex atual = g->currentIndex();
    if (!atual.isValid())
        return true;
    QHeaderView *h = g->horizontalHeader();
    int primeira = -1, ultima = -1;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (g->isColumnHidden(c))
            continue;
        if (primeira < 0)
            primeira = c;
        ultima = c;
    }
    if (inicio)
        return atual.row() == 0 && atual.column() == primeira;
    // the rows not read yet come first: the last cell is that of the last row there is
    return atual.column() == ultima && !g->Model()->FetchTo(atual.row() + 1);
}

} // namespace

void TQorCustomDBGrid::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QPointer<TQorCustomDBGrid> self(this);
    // one stop of a data-entry screen: the keys of the screen and of the workspace go on to
    // them (the event goes up to the screen, whose controller answers the command keys)
    if (m_paradaDaTela && (QorCtrlTabStep(e) || QorKeyCommand(e) != QorCommand::None)) {
        e->ignore();
        return;
    }
    e->accept();
    // Tab and Shift+Tab walk the cells: Ctrl+Tab and Ctrl+Shift+Tab leave the list for the
    // screen's other controls (the filters), as in the editable grid
    if (const int passo = QorCtrlTabStep(e)) {
        // the view's own would walk the cells again
        QWidget::focusNextPrevChild(passo > 0);
        return;
    }
    // Tab on the last cell and Shift+Tab on the first leave the list, as every grid is left at
    // its edges (the platform's walk wrapped round to the other end)
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool tras = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
        if (naBorda(this, tras)) {
            QWidget::focusNextPrevChild(!tras);
            return;
        }
    }
    // 1. the moves of the platform grid (typed characters never reach it: nothing is edited)
    if (isNavigationKey(key)) {
        // the rows a move may reach are read first
        const int page = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
        if (key == Qt::Key_End && (shift & Qt::ControlModifier))
            m_model->FetchTo(INT_MAX - 1);
        else if (key == Qt::Key_Down || key == Qt::Key_PageDown)
            m_model->FetchTo(std::max(0, CurrentRecord()) + page + 1);
        QTableView::keyPressEvent(e);
        e->accept();
        return;
    }
    // 2. accept and cancel
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (OnAccept)
            OnAccept(this);
    } else if (key == Qt::Key_Escape) {
        if (OnCancel)
            OnCancel(this);
    } else if (key == Qt::Key_F && shift == Qt::ControlModifier) {
        // 3. search and refresh
        ShowSearch(QString());
        return;
    } else if (key == Qt::Key_A && shift == Qt::ControlModifier) {
        Atualiza(this);
        return;
    } else if (QorReadOnlyGridKeys::consumedFunctionKey(key)) {
        // 4. consumed
    } else if (Pesquisar) {
        if (const QChar ch = QorReadOnlyGridKeys::searchChar(key, e->modifiers()); !ch.isNull())
            ShowSearch(QString(ch));
    }
    if (self)
        viewport()->update();
}


void TQorCustomDBGrid::doubleClicked()
{
    QPointer<TQorCustomDBGrid> self(this);
    if (OnDblClick)
        OnDblClick(this);
    if (self && OnAccept)
        OnAccept(this);
}

void TQorCustomDBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    doubleClicked();
}

bool TQorCustomDBGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        doubleClicked();
        return true;
    }
    return QTableView::eventFilter(watched, e);
}

void TQorCustomDBGrid::wheelEvent(QWheelEvent *e)
{
    // the grid ignores the wheel
    e->accept();
}
