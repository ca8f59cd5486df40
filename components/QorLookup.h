#pragma once
// The read-only look-up grid of the consultation screens: Enter or a double click on a
// data cell accepts the current row, Esc cancels, Ctrl+F or a typed character opens the
// search dialog "Pesquisa", a title click sorts. The search dialog is shared with the
// display grid (QorDisplayGrid.h).

#include "QorGrid.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class TQorEdit;
class TQorRadioGroup;
class TQorComboBox;
class TQorButton;
class TQorLabel;

// The search box of both read-only grids. Built for one search and freed afterwards; the
// Pesquisar button runs OnSearch and then closes it. It opens inside the grid's own form,
// not as a window of its own: the keys typed after the one that opened it go to the form's
// window, which the window manager would still have active for a while after a new window
// showed (a fast typist or a barcode reader lost them), and in the form they reach the box
// at once, in order. While it is open nothing else of that window takes a key or a click.
class TQorSearchDialog : public QDialog
{
    Q_OBJECT
public:
    // columnCount: how many numbers "Na coluna:" offers; currentColumn: the one chosen (1-based).
    // besideList: the grid is a list below a screen's fields (a history), and the box stands
    // at the list's side rather than over the top of the form.
    TQorSearchDialog(QWidget *grid, int columnCount, int currentColumn, bool pesqInicio, const QString &text,
                     bool besideList = false);

    QString SearchText() const;
    bool Contains() const;  // "Por semelhança"
    bool FromFirst() const; // "Todas as linhas"
    int Column() const;     // 1-based

    TQorLabel *lbTitulo;
    TQorLabel *lbPesquisar;
    TQorEdit *edPesquisa;
    TQorRadioGroup *rgProcurar;
    TQorRadioGroup *rgTipo;
    TQorLabel *lbColuna;
    TQorComboBox *cbColuna;
    TQorButton *bPesquisar;
    TQorButton *bCancelar;

    std::function<void(TQorSearchDialog *)> OnSearch;

    void setVisible(bool visible) override;
    void done(int r) override;

    // Shows the box over a grid's form and waits until it closes, with `open` pointing at it
    // meanwhile (the grid's guard against a second box and its handle for tests); the focus
    // goes back to the grid, which is repainted, unless it was destroyed meanwhile.
    static void Run(QAbstractItemView *grid, TQorSearchDialog *&open, int columnCount, int currentColumn,
                    bool pesqInicio, const QString &text, std::function<void(TQorSearchDialog *)> onSearch,
                    bool besideList = false);

    // The form a grid stands on: its window, or the screen inside a child window of the workspace.
    static QWidget *FormOf(QWidget *grid);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void waitClosed();
    QPointer<QWidget> m_backTo;
};

class TQorCustomLookup : public TQorCustomGrid
{
    Q_OBJECT
public:
    explicit TQorCustomLookup(QWidget *parent = nullptr);
    ~TQorCustomLookup() override;

    // A list filled from a large result shows its first rows at once and reads the others
    // as the user scrolls towards them; searching, sorting by a title and going to the
    // last row read them all first. `fetch` appends up to n further rows (all for n < 0)
    // and answers whether rows remain; `release` ends the reading when the list is
    // refilled or destroyed first. `source`, when given, is the object whose
    // aboutToReset() means the rest must be read now.
    using FetchRows = std::function<bool(int n)>;
    void SetPendingRows(FetchRows fetch, std::function<void()> release, QObject *source = nullptr);
    bool HasPendingRows() const { return bool(m_fetch); }
    // Reads the rest of the result (nothing when it is all there). A read that lasts
    // shows the rows read so far and stops on Esc or "Interromper": false then, the rows
    // read stay and the rest can still come.
    bool FetchAll();
    // Rows read at a time while scrolling.
    int FetchPage = 100;
    // Also ends the reading of a result whose rows were still coming.
    void Clear() override;

    // The search dialog starts on "No começo" instead of "Por semelhança".
    bool PesqInicio = true;
    TQorGridNotifyEvent OnAccept;
    TQorGridNotifyEvent OnCancel;
    TQorGridNotifyEvent OnDblClick;

    // Builds and shows the search dialog with a text (empty for none).
    void ShowSearch(const QString &text);
    // The dialog of the search running now (nullptr when none); lets tests and screens answer it.
    TQorSearchDialog *SearchDialog() const { return m_dialog; }
    // The title click: ascending first, then descending, and so on.
    void TitleSort(int col);

    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar &ch, Qt::KeyboardModifiers shift) override;

protected:
    void showEvent(QShowEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private slots:
    void readAllPending();

private:
    void search(TQorSearchDialog *d);
    void fetchTo(int row);
    void dropPending();
    // Lets go of the rest of the result without ending its reading (read or gone).
    void forgetPending();
    TQorSearchDialog *m_dialog = nullptr;
    bool m_loaded = false;
    FetchRows m_fetch;
    std::function<void()> m_release;
    QMetaObject::Connection m_sourceConn;
};

class TQorLookup : public TQorCustomLookup
{
    Q_OBJECT
public:
    explicit TQorLookup(QWidget *parent = nullptr) : TQorCustomLookup(parent) {}
};

// Shared key rules of the two read-only grids: the keys they consume, and the character a
// typing key opens the search with (null when it opens none).
namespace QorReadOnlyGridKeys {
bool consumedFunctionKey(int key);
QChar searchChar(int key, Qt::KeyboardModifiers shift);
// The answer of a search that found nothing: "A pesquisa não encontrou resultados", or,
// when the operator stopped the read, how many rows were read without a match.
void tellNothingFound(bool readStopped, qsizetype rowsRead);
} // namespace QorReadOnlyGridKeys
