#pragma once
// The small "please wait" window that long statement lists and imports show.

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;
class QProgressBar;

class TfSysProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TfSysProgress(QWidget *owner = nullptr);
    ~TfSysProgress() override; // clears fSysProgress

    void pInicia(QWidget *owner, int minimo, int maximo, int posicao, const QString &mensagem);
    void pAvanca();

    QProgressBar *pbMain = nullptr;
    QLabel *lbMsg = nullptr;

    // Called after every step, for tests that follow a long run.
    static void setStepObserver(std::function<void(const TfSysProgress &)> observer);

protected:
    void closeEvent(QCloseEvent *event) override;

    // Shortest time between two repaints of the advance.
    static constexpr int kIntervaloPintura = 50;

private:
    void paintNow();
    QElapsedTimer m_pintado;
};

// The window while one is shown; the main window refuses to close meanwhile.
extern TfSysProgress *fSysProgress;
