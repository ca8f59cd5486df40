#pragma once
// The change-period lock dates of the system configuration (a child window).

#include <QWidget>

class TQorDateEdit;
class QPushButton;

class TfAdmBloqueio : public QWidget
{
    Q_OBJECT
public:
    explicit TfAdmBloqueio(QWidget *parent = nullptr);

    TQorDateEdit *dtBloqIni = nullptr;
    TQorDateEdit *dtBloqFim = nullptr;
    QPushButton *bSalvar = nullptr;
    QPushButton *bCancelar = nullptr;

    void FormShow();
    void bSalvarClick();
    void bCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
};
