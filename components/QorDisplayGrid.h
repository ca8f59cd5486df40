#pragma once
// The read-only display grid of the consultation screens: a grid over a query result whose
// rows are read in pages as the view needs them, so a large result shows before it has
// been read whole. Enter or a double click accepts, Esc cancels, Ctrl+A refreshes, Ctrl+F
// or a typed character opens the search dialog "Pesquisa" (QorLookup.h).
//
// The result comes from a TQorDataSet; the runtime's query data set implements it over the
// database, tests implement it over memory.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <functional>

class TQorSearchDialog;

// A read-only result read forward in pages. Rows already read stay readable by number.
class TQorDataSet : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool Active() const = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int field) const = 0;
    // Numbers are aligned to the right.
    virtual bool FieldIsNumber(int field) const { return false; }
    // Characters a column of the field shows by default.
    virtual int FieldDisplayWidth(int field) const { return 10; }
    // Rows read so far, and whether they are all there are.
    virtual int FetchedCount() const = 0;
    virtual bool AllFetched() const = 0;
    // Reads up to count further rows; returns how many came.
    virtual int FetchMore(int count) = 0;
    // The text of a field in a row read (0-based), as the program writes values.
    virtual QString FieldText(int row, int field) const = 0;

signals:
    // Around opening and closing: every row and field changes.
    void aboutToReset();
    void reset();
};

// The table model over a data set: rows appear as they are read.
class TQorDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TQorDataSetModel(QObject *parent = nullptr);

    void SetDataSet(TQorDataSet *dataSet);
    TQorDataSet *DataSet() const { return m_dataSet; }
    // Rows read at a time.
    int PageSize = 100;
    // Reads until row (0-based) exists or the result ends; false when it does not exist.
    // A read that lasts shows its progress and stops at Esc, keeping the rows read.
    bool FetchTo(int row);
    // Around a scan that calls FetchTo row by row: one progress window for the whole
    // scan, and once stopped nothing more is read until EndLongRead.
    void BeginLongRead();
    void EndLongRead();
    // Inside a long read: the operator stopped it (Esc or "Interromper").
    bool LongReadStopped() const { return m_stopped; }
    // A column title in place of the field name (by field name, any case).
    void SetDisplayLabel(const QString &fieldName, const QString &label);
    // How a field's values show (by field name, any case): a number format of the system's
    // notation (",0", ",0.00", ",0.000") or a date format ("dd/mm/yyyy", "dd/mm/yy",
    // "dd/mm/yy hh:nn"), or an edit mask (">LLL-0A00;1;_": a value that fills the mask shows
    // with its fixed characters, and the search finds it typed with or without them); an
    // empty format shows the value as read.
    void SetDisplayFormat(const QString &fieldName, const QString &format);
    QString DisplayFormat(const QString &fieldName) const;
    // The text a cell shows: the field's value in the field's display format.
    QString DisplayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void sync();
    QPointer<TQorDataSet> m_dataSet;
    void longReadStep();
    class TQorReadProgress *m_progress = nullptr;
    QElapsedTimer m_longStart;
    int m_longRead = 0;
    bool m_reading = false;
    bool m_stopped = false;
    int m_rows = 0;
    int m_columns = 0;
    bool m_resetting = false;
    bool m_inserting = false;
    QHash<QString, QString> m_labels;
    QHash<QString, QString> m_formats;
    // The display format of each column of the open result, found once per result.
    mutable QList<QString> m_columnFormats;
    mutable bool m_columnFormatsValid = false;
};

// A value in the program's text form ("1234,5", "dd/mm/yyyy[ hh:nn:ss]") shown in a display
// format (see SetDisplayFormat); a text the format cannot read is shown as it is.
QString QorFormatDisplayText(const QString &text, const QString &format);

using TQorDBGridNotifyEvent = std::function<void(QObject *sender)>;
using TQorAtualizaEvent = std::function<void(QObject *sender)>;
using TQorDBGridChangeRowEvent = std::function<void(QObject *sender, int oldRow, int &newRow)>;

class TQorCustomDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TQorCustomDBGrid(QWidget *parent = nullptr);

    void SetDataSet(TQorDataSet *dataSet);
    TQorDataSet *DataSet() const { return m_model->DataSet(); }
    TQorDataSetModel *Model() const { return m_model; }

    // Typing a character opens the search dialog.
    bool Pesquisar = true;
    // The search dialog starts on "No começo" instead of "Por semelhança".
    bool PesqInicio = true;
    // The column (1-based) a search opened by typing starts on, from the text typed and the
    // current column; unset, the current column.
    std::function<int(const QString &texto, int coluna)> ColunaPesquisa;
    // The grid is one stop of a data-entry screen (a history below the fields), not the list
    // a look-up is worked in: Tab and Shift+Tab leave it for the next and the previous
    // control, Ctrl+Tab and Ctrl+Shift+Tab go on to the workspace (the next screen), and the
    // screen's command keys (F2, F5, F7 ...) reach the screen's controller as from any field.
    // Enter, the arrows, Ctrl+A and typing (the search) stay the grid's; the search box
    // stands beside the list, not over the screen's fields.
    bool ParadaDaTela() const { return m_paradaDaTela; }
    void SetParadaDaTela(bool parada);
    TQorDBGridNotifyEvent OnAccept;
    TQorDBGridNotifyEvent OnCancel;
    TQorDBGridNotifyEvent OnDblClick;
    TQorAtualizaEvent OnAtualiza;
    // Published for the layouts; the grid never raises them.
    TQorDBGridChangeRowEvent OnRowEnter, OnRowExit;
    virtual void RowEnter(int oldRow, int &newRow);
    virtual void RowExit(int oldRow, int &newRow);

    // The current record (0-based), -1 when there is none.
    int CurrentRecord() const;
    void GoToRecord(int row);
    void First();

    // Builds and shows the search dialog; nothing while one of this grid is open.
    void ShowSearch(const QString &text);
    TQorSearchDialog *SearchDialog() const { return m_dialog; }
    // Looks for the first record whose field ACol - 1 contains, or starts with, Text
    // (case ignored), from the first record or from the one after the current.
    bool FindRecord(int ACol, const QString &Text, bool Contains, bool FromFirst);
    // The text of grid column ACol (1-based, hidden columns counted) in the current record.
    void GetColumnText(int ACol, QString &Text) const;
    QString ColumnText(int ACol) const;
    // Raises OnAtualiza and goes to the first record, without repainting in between.
    void Atualiza(QObject *sender);
    void BeginUpdate();
    void EndUpdate();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void afterReset();
    void doubleClicked();
    TQorDataSetModel *m_model;
    TQorSearchDialog *m_dialog = nullptr;
    int m_updateCount = 0;
    bool m_paradaDaTela = false;
};

class TQorDisplayGrid : public TQorCustomDBGrid
{
    Q_OBJECT
public:
    explicit TQorDisplayGrid(QWidget *parent = nullptr) : TQorCustomDBGrid(parent) {}
};
