#pragma once
// The start-up splash: a borderless picture with a one-line step text, shown for at
// least 1500 ms.

#include <QWidget>

class QLabel;
class QTimer;

class TfQorSplhScr : public QWidget
{
    Q_OBJECT
public:
    explicit TfQorSplhScr(QWidget *parent = nullptr);

    // Shows a step text in pnMsg.
    void pMensagem(const QString &texto);
    QString textoAtual() const;
    // The close query: true once the minimum display time has passed.
    bool FormCloseQuery() const;

    QLabel *Image1 = nullptr;
    QLabel *pnMsg = nullptr;
    QTimer *Timer = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void TimerTimer();
};
