#pragma once
// The main window: a multiple-document frame holding every screen as a child window,
// the log pane and the status bar. Its creation runs the start-up sequence.

#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The child-window area; paints the background picture stretched over it when set.
class QorMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
    void setImagemFundo(const QPixmap &picture);
    const QPixmap &imagemFundo() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

class TfSys0001 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfSys0001(QWidget *parent = nullptr);
    ~TfSys0001() override;

    // False when the start-up did not connect: the program must end.
    bool iniciado() const { return m_iniciado; }

    QorMdiArea *mdiArea = nullptr;
    QPlainTextEdit *reLog = nullptr;
    QPushButton *bEscondeLog = nullptr;
    QStatusBar *QorStatusBar = nullptr;
    QLabel *pnStatus[7] = {};

private slots:
    void bEscondeLogClick();

private:
    void FormCreate();
    bool m_iniciado = false;
};
