#pragma once
// The seven supervisor passwords with which screens unlock protected actions (modal).
// The three password edits are shared by all tabs; a change of tab empties them.

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TfAdmTrocaSenhaSys : public QDialog
{
    Q_OBJECT
public:
    explicit TfAdmTrocaSenhaSys(QWidget *parent = nullptr);

    QTabWidget *PC = nullptr;
    QWidget *tsGeral = nullptr;
    QWidget *tsFin = nullptr;
    QWidget *tsVnd = nullptr;
    QWidget *tsCmp = nullptr;
    QWidget *tsTrans = nullptr;
    QWidget *tsDesc = nullptr;
    QWidget *TsSenhaPeriodo = nullptr;
    QLineEdit *cdSenhaAt = nullptr;
    QLineEdit *cdSenhaNew = nullptr;
    QLineEdit *cdSenhaConf = nullptr;
    QPushButton *bTrocar = nullptr;
    QPushButton *bCancelar = nullptr;

    void FormActivate();
    void PCChange();
    void bTrocarClick();

    // SYSCONFIG column of a tab (0 to 6).
    static QString fColunaAba(int aba);

protected:
    void showEvent(QShowEvent *event) override;
};
