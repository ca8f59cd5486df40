#include "QorLookup.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorReadProgress.h"
#include "QorTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <qdrawutil.h>

#include <algorithm>

// ---------------------------------------------------------------------------
// Shared key rules

namespace QorReadOnlyGridKeys {

bool consumedFunctionKey(int key)
{
    // F3 too: its key code would otherwise count as typing a lower-case r
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

QChar searchChar(int key, Qt::KeyboardModifiers shift)
{
    if (consumedFunctionKey(key))
        return QChar();
    // the keypad digits arrive as digits: the keypad flag is not part of shift here
    const int vk = QorVirtualKey(key, shift & ~Qt::KeypadModifier);
    if (vk <= 0 || !IsTypingKey(vk, shift & ~Qt::KeypadModifier))
        return QChar();
    return QChar(vk);
}

void tellNothingFound(bool readStopped, qsizetype rowsRead)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Information;
    r.text = readStopped ? QStringLiteral("Pesquisa interrompida: nenhum dos %1 registros lidos até aqui corresponde à "
                                          "pesquisa; os demais não foram lidos")
                               .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rowsRead))
                         : QStringLiteral("A pesquisa não encontrou resultados");
    qorShowMessage(r);
}

} // namespace QorReadOnlyGridKeys

// ---------------------------------------------------------------------------
// TQorSearchDialog

namespace {

bool insideBox(const QObject *o, const QWidget *box)
{
    for (; o; o = o->parent())
        if (o == box)
            return true;
    return false;
}

// What a modal window does for the box that lives inside a window: the rest of that window
// (the list, the filters, the buttons, the workspace around a screen) takes no click and
// no key while it is open, and is not closed from its frame. A key that reached another
// control of the window goes on to the box. Other windows (a message, the progress of a
// long read) are theirs.
class BoxModality : public QObject
{
public:
    explicit BoxModality(TQorSearchDialog *box) : m_box(box) {}

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (!m_box || !m_box->isVisible() || insideBox(obj, m_box))
            return false;
        switch (e->type()) {
        case QEvent::Shortcut:
            return true; // an accelerator of the window behind the box
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w || w->window() != m_box->window())
            return false;
        if (e->type() == QEvent::Close) {
            // only the frame's close box: a close the program asks for goes on
            if (!e->spontaneous())
                return false;
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            // a key the box left on its way up goes no further; one the window gave another
            // control goes to the box
            QWidget *focus = QApplication::focusWidget();
            if (m_forwarding || (focus && insideBox(focus, m_box)))
                return true;
            QWidget *to = m_box->focusWidget();
            if (!to || !insideBox(to, m_box))
                to = m_box->edPesquisa;
            const QScopedValueRollback<bool> once(m_forwarding, true);
            QCoreApplication::sendEvent(to, e);
            return true;
        }
        if (e->type() == QEvent::ShortcutOverride)
            e->accept(); // a key, delivered to the box above, not an accelerator
        return true;
    }

private:
    QPointer<TQorSearchDialog> m_box;
    bool m_forwarding = false;
};

} // namespace

QWidget *TQorSearchDialog::FormOf(QWidget *grid)
{
    QWidget *form = grid;
    while (form && form->parentWidget() && !form->isWindow()
           && !qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

void TQorSearchDialog::Run(QAbstractItemView *grid, TQorSearchDialog *&open, int columnCount, int currentColumn,
                           bool pesqInicio, const QString &text, std::function<void(TQorSearchDialog *)> onSearch,
                           bool besideList)
{
    QPointer<QAbstractItemView> alive(grid);
    QPointer<TQorSearchDialog> box = new TQorSearchDialog(grid, columnCount, currentColumn, pesqInicio, text, besideList);
    box->OnSearch = std::move(onSearch);
    box->m_backTo = grid;
    open = box;
    box->waitClosed();
    delete box; // the form may have taken it along already
    if (!alive)
        return; // `open` went with the grid
    open = nullptr;
    grid->viewport()->update();
}

void TQorSearchDialog::waitClosed()
{
    QPointer<TQorSearchDialog> self(this);
    BoxModality modality(this);
    qApp->installEventFilter(&modality);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    raise();
    // the keys already on their way to the grid's window reach the text from here on
    edPesquisa->setFocus(Qt::OtherFocusReason);
    edPesquisa->deselect();
    edPesquisa->setCursorPosition(int(edPesquisa->text().size()));
    if (self && isVisible())
        loop.exec(QEventLoop::DialogExec);
    qApp->removeEventFilter(&modality);
}

namespace {
int fTopoCaixaPesquisa(QWidget *form, QWidget *grid, const QRect &caixa)
{
    // What is typed is matched against the list: the box leaves its first rows in sight. On a
    // small look-up (units, states) at its usual place it would hide every one of them; it then
    // stands below them, as far down as the form lets it.
    auto *lista = qobject_cast<QAbstractItemView *>(grid);
    if (!lista || !lista->model() || !form->isAncestorOf(lista))
        return caixa.top();
    constexpr int kLinhasEmVista = 5;
    const int linhas = std::min(lista->model()->rowCount(lista->rootIndex()), kLinhasEmVista);
    if (linhas <= 0)
        return caixa.top();
    int altura = 0;
    for (int r = 0; r < linhas; ++r)
        altura += std::max(lista->sizeHintForRow(r), lista->visualRect(lista->model()->index(r, 0, lista->rootIndex())).height());
    const QRect primeiras(lista->viewport()->mapTo(form, QPoint(0, 0)), QSize(lista->viewport()->width(), altura));
    if (!caixa.intersects(primeiras))
        return caixa.top();
    return primeiras.bottom() + 3;
}
} // namespace

TQorSearchDialog::TQorSearchDialog(QWidget *grid, int columnCount, int currentColumn, bool pesqInicio,
                                   const QString &text, bool besideList)
    : QDialog(FormOf(grid), Qt::SubWindow)
{
    setObjectName(QStringLiteral("QorSearchBox"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setAutoFillBackground(true);
    // the box's own controls are the screen the keys work on: no accelerator or command key
    // of the form behind it, and the Tab chain as set below
    setProperty(QorTeclado::kOrdemPropria, true);
    QorTeclado::Prepara(this);

    lbTitulo = new TQorLabel(QStringLiteral("Pesquisa"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAutoFillBackground(true);
    lbTitulo->setForegroundRole(QPalette::HighlightedText);
    lbTitulo->setBackgroundRole(QPalette::Highlight);
    lbTitulo->setContentsMargins(4, 2, 4, 2);
    lbTitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);

    lbPesquisar = new TQorLabel(QStringLiteral("Pesquisar:"), this);
    edPesquisa = new TQorEdit(this);
    lbPesquisar->setBuddy(edPesquisa);

    rgProcurar = new TQorRadioGroup(QStringLiteral(" Procurar em... "), this);
    rgProcurar->setColumns(2);
    rgProcurar->setItems({QStringLiteral("Todas as linhas"), QStringLiteral("A partir desta linha")});
    rgProcurar->setItemIndex(0);

    rgTipo = new TQorRadioGroup(QStringLiteral(" Tipo de procura... "), this);
    rgTipo->setColumns(2);
    rgTipo->setItems({QStringLiteral("Por semelhança"), QStringLiteral("No começo")});
    rgTipo->setItemIndex(pesqInicio ? 1 : 0);

    lbColuna = new TQorLabel(QStringLiteral("Na coluna:"), this);
    cbColuna = new TQorComboBox(this);
    lbColuna->setBuddy(cbColuna);
    for (int i = 1; i <= columnCount; ++i)
        cbColuna->addItem(QString::number(i));
    cbColuna->setCurrentIndex(currentColumn >= 1 && currentColumn <= columnCount ? currentColumn - 1
                                                                                  : (columnCount > 0 ? 0 : -1));

    bPesquisar = new TQorButton(QStringLiteral("Pesquisar"), this);
    bPesquisar->setDefault(true);
    bCancelar = new TQorButton(QStringLiteral("Cancelar"), this);
    cbColuna->setMinimumWidth(49);
    for (TQorButton *b : {bPesquisar, bCancelar})
        b->setMinimumSize(75, 25);

    // laid out by the font in use, so that no caption or option is cut; never smaller
    // than the box's own size
    for (TQorRadioGroup *rg : {rgProcurar, rgTipo}) {
        rg->layout()->setContentsMargins(6, 0, 6, 0);
        rg->layout()->setSpacing(2);
    }
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 8, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    g->addWidget(lbTitulo, 0, 0, 1, 5);
    g->addWidget(lbPesquisar, 1, 0);
    g->addWidget(edPesquisa, 1, 1, 1, 4);
    g->addWidget(rgProcurar, 2, 0, 1, 5);
    g->addWidget(rgTipo, 3, 0, 1, 5);
    g->addWidget(lbColuna, 4, 0);
    g->addWidget(cbColuna, 4, 1);
    g->setColumnStretch(2, 1);
    g->addWidget(bPesquisar, 4, 3);
    g->addWidget(bCancelar, 4, 4);
    setFixedSize(sizeHint().expandedTo(QSize(326, 175)));
    // 25 pixels right of and below the form's corner, inside the form where it is small
    if (QWidget *form = parentWidget(); form && besideList && form->isAncestorOf(grid)) {
        // a list below the screen's fields: at the list's right end from its top, so that the
        // fields stay in sight, and so do the list's first columns (the number, the plate)
        const QRect lista(grid->mapTo(form, QPoint(0, 0)), grid->size());
        move(std::clamp(lista.right() + 1 - width(), 0, std::max(0, form->width() - width())),
             std::clamp(lista.top(), 0, std::max(0, form->height() - height())));
    } else if (form) {
        const int x = std::max(0, std::min(25, form->width() - width()));
        move(x, std::max(0, std::min(fTopoCaixaPesquisa(form, grid, QRect(x, 25, width(), height())), form->height() - height())));
    }

    // Tab: the text, each option group (arrows choose within it), the column, the buttons,
    // round within the box
    setTabOrder(edPesquisa, rgProcurar->button(0));
    setTabOrder(rgProcurar->button(0), rgProcurar->button(1));
    setTabOrder(rgProcurar->button(1), rgTipo->button(0));
    setTabOrder(rgTipo->button(0), rgTipo->button(1));
    setTabOrder(rgTipo->button(1), cbColuna);
    setTabOrder(cbColuna, bPesquisar);
    setTabOrder(bPesquisar, bCancelar);

    connect(bPesquisar, &QPushButton::clicked, this, [this] {
        QPointer<TQorSearchDialog> self(this);
        if (OnSearch)
            OnSearch(this);
        if (self)
            accept();
    });
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);

    edPesquisa->setText(text);
}

void TQorSearchDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible)
        return;
    // a focus-in as by Tab selected the text: it stays unselected, caret at its end
    edPesquisa->deselect();
    edPesquisa->setCursorPosition(int(edPesquisa->text().size()));
}

void TQorSearchDialog::done(int r)
{
    // the focus goes back before the box hides: hidden with it, it would pass on to the
    // next control of the form (a filter, whose exit would then run)
    if (m_backTo && isVisible() && m_backTo->isVisible() && m_backTo->isEnabled())
        m_backTo->setFocus(Qt::OtherFocusReason);
    QDialog::done(r);
}

bool TQorSearchDialog::event(QEvent *e)
{
    // every key typed in the box stays in it: an accelerator or a command key of the form
    // behind would act on a screen the box covers
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TQorSearchDialog::keyPressEvent(QKeyEvent *e)
{
    QDialog::keyPressEvent(e); // Esc cancels, Enter presses "Pesquisar"
    e->accept();
}

void TQorSearchDialog::keyReleaseEvent(QKeyEvent *e)
{
    e->accept();
}

void TQorSearchDialog::paintEvent(QPaintEvent *)
{
    // the raised border of a dialog, drawn around the box
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), false);
}

QString TQorSearchDialog::SearchText() const
{
    return edPesquisa->text();
}

bool TQorSearchDialog::Contains() const
{
    return rgTipo->ItemIndex() == 0;
}

bool TQorSearchDialog::FromFirst() const
{
    return rgProcurar->ItemIndex() == 0;
}

int TQorSearchDialog::Column() const
{
    return cbColuna->currentIndex() + 1;
}

// ---------------------------------------------------------------------------
// TQorCustomLookup

TQorCustomLookup::TQorCustomLookup(QWidget *parent) : TQorCustomGrid(parent)
{
    OnTitleClick = [this](Qt::MouseButton, Qt::KeyboardModifiers, int col, int) { TitleSort(col); };
    // a look-up's columns fit its window as a rule: the horizontal bar shows only when they
    // do not, as the platform grid's bars do (an idle bar costs as much to paint as the rows)
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // scrolling near the end of the rows read brings the next page
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_fetch && value >= verticalScrollBar()->maximum() - 2)
            fetchTo(RowCount() + FetchPage);
    });
}

TQorCustomLookup::~TQorCustomLookup()
{
    dropPending();
}

void TQorCustomLookup::SetPendingRows(FetchRows fetch, std::function<void()> release, QObject *source)
{
    dropPending();
    m_fetch = std::move(fetch);
    m_release = std::move(release);
    if (source && m_fetch)
        m_sourceConn = connect(source, SIGNAL(aboutToReset()), this, SLOT(readAllPending()));
}

void TQorCustomLookup::readAllPending()
{
    // the result is about to go: what was read stays, and nothing more comes from it
    FetchAll();
    forgetPending();
}

void TQorCustomLookup::forgetPending()
{
    if (m_sourceConn)
        disconnect(m_sourceConn);
    m_sourceConn = {};
    m_fetch = nullptr;
    m_release = nullptr;
}

void TQorCustomLookup::dropPending()
{
    if (m_sourceConn)
        disconnect(m_sourceConn);
    m_sourceConn = {};
    m_fetch = nullptr;
    auto release = std::move(m_release);
    m_release = nullptr;
    if (release)
        release();
}

bool TQorCustomLookup::FetchAll()
{
    if (!m_fetch)
        return true;
    auto fetch = m_fetch;
    const QPointer<TQorCustomLookup> self(this);
    // Read in growing, bounded steps: a long read shows how far it got and stops on Esc,
    // as the display grid's does; the rows read stay.
    QElapsedTimer t;
    t.start();
    QPointer<TQorReadProgress> progress;
    bool more = true;
    bool stopped = false;
    int step = std::max(1, FetchPage);
    BeginUpdate();
    QElapsedTimer lote;
    while (more) {
        lote.start();
        more = fetch(step);
        // steps of 10 to 30 ms: few enough to cost nothing, short enough that Esc is heard
        // at once
        const qint64 ms = lote.elapsed();
        if (ms < 10)
            step = std::min(step * 2, 100000);
        else if (ms > 30)
            step = std::max(step / 2, 100);
        if (!more || t.elapsed() < TQorReadProgress::kEspera)
            continue;
        if (!progress)
            progress = new TQorReadProgress(this);
        progress->Step(RowCount());
        if (!self)
            return false;
        if (progress && progress->Stopped()) {
            stopped = true;
            break;
        }
    }
    delete progress;
    EndUpdate();
    if (!stopped)
        forgetPending();
    return !stopped;
}

void TQorCustomLookup::fetchTo(int row)
{
    if (!m_fetch || row <= RowCount())
        return;
    auto fetch = m_fetch;
    const int remembered = CurrentRow();
    BeginUpdate();
    const bool more = fetch(row - RowCount());
    EndUpdate();
    GoToRow(remembered);
    if (!more) {
        if (m_sourceConn)
            disconnect(m_sourceConn);
        m_sourceConn = {};
        m_fetch = nullptr;
        m_release = nullptr;
    }
}

void TQorCustomLookup::Clear()
{
    dropPending();
    TQorCustomGrid::Clear();
}

void TQorCustomLookup::showEvent(QShowEvent *e)
{
    // the columns come from the form's layout: once it is loaded, all are read-only
    if (!m_loaded) {
        m_loaded = true;
        for (int i = 0; i < DataColCount(); ++i)
            Columns()->Items(i)->SetReadOnly(true);
    }
    TQorCustomGrid::showEvent(e);
}

void TQorCustomLookup::TitleSort(int col)
{
    // a read stopped by Esc sorts the rows read, and no unsorted rows follow them
    if (!FetchAll())
        dropPending();
    const TQorColumn *c = (col >= 1 && col <= DataColCount()) ? Columns()->Items(col - 1) : nullptr;
    if (!c)
        return;
    SortColumn(col, c->SortState() == 0);
}

void TQorCustomLookup::ShowSearch(const QString &text)
{
    if (m_dialog)
        return;
    TQorSearchDialog::Run(this, m_dialog, DataColCount(), CurrentCol(), PesqInicio, text,
                          [this](TQorSearchDialog *d) { search(d); });
}

void TQorCustomLookup::search(TQorSearchDialog *d)
{
    const bool allRead = FetchAll();
    const int row = FindRow(d->Column(), d->SearchText(), d->Contains(), d->FromFirst());
    // no match keeps the row that was current, so that a following Enter returns it, and
    // says so as the display grid's search does: the box closing alone told nothing
    if (row > 0)
        GoToRow(row);
    else
        QorReadOnlyGridKeys::tellNothingFound(!allRead, RowCount());
}

void TQorCustomLookup::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QPointer<TQorCustomLookup> self(this);
    if (m_fetch) {
        const int page = std::max(1, viewport()->height() / std::max(1, DefaultRowHeight()));
        if (key == Qt::Key_End && (shift & Qt::ControlModifier))
            FetchAll();
        else if (key == Qt::Key_Down || key == Qt::Key_PageDown)
            fetchTo(CurrentRow() + page + 1);
    }
    TQorCustomGrid::KeyDown(key, shift);
    if (!self || key == 0) {
        if (self)
            viewport()->update();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (OnAccept)
            OnAccept(this);
    } else if (key == Qt::Key_Escape) {
        if (OnCancel)
            OnCancel(this);
    } else if (key == Qt::Key_F && shift == Qt::ControlModifier) {
        key = 0;
        ShowSearch(QString());
        return;
    } else if (QorReadOnlyGridKeys::consumedFunctionKey(key)) {
        key = 0;
    } else if (const QChar ch = QorReadOnlyGridKeys::searchChar(key, shift); !ch.isNull()) {
        ShowSearch(QString(ch));
    }
    if (self)
        viewport()->update();
}

void TQorCustomLookup::KeyPress(QChar &ch, Qt::KeyboardModifiers)
{
    // nothing is typed into a look-up list
    ch = QChar();
}

void TQorCustomLookup::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPointer<TQorCustomLookup> self(this);
    if (OnDblClick)
        OnDblClick(this);
    if (!self)
        return;
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && e->button() == Qt::LeftButton && OnAccept)
        OnAccept(this);
}
