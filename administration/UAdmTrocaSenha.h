/*
 * Declares a dialog whose showing, through showEvent, leads to FormActivate, and whose confirm
 * button leads to bTrocarClick, both working on the edits held as members.
 */
#pragma once
// The logged-in user's own password change (modal).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TQorEdit;

class TfAdmTrocaSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TfAdmTrocaSenha(QWidget *parent = nullptr);

    TQorEdit *nmUsua = nullptr;
    QLineEdit *cdSenhaAt = nullptr;
    QLineEdit *cdSenhaNew = nullptr;
    QLineEdit *cdSenhaConf = nullptr;
    QPushButton *bTrocar = nullptr;
    QPushButton *bCancelar = nullptr;

    void FormActivate();
    void bTrocarClick();

protected:
    void showEvent(QShowEvent *event) override;
};
