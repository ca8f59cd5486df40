#pragma once
// The unlock-password dialog that screens open (through fSenhaLiberacao) before a
// protected action: a supervisor password per area, or an employee's own password.

#include <QDialog>

class QLabel;
class QTimer;
class TQorButton;
class TQorEdit;

// Caption, field label, stored-password statement and message suffix of an area.
struct QorAreaSenha
{
    QString area; // normalised: empty and "PRD" give "SYS", "SRV" gives "VND"
    QString titulo;
    QString rotulo;
    QString sql;
    QString sufixo;
};
QorAreaSenha fAreaSenha(const QString &area, const QString &funcionario);

class TfSysSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TfSysSenha(QWidget *parent = nullptr);

    TQorEdit *cdSenha = nullptr;
    QLabel *lbSenha = nullptr;
    QLabel *lbCaps = nullptr;
    TQorButton *bOk = nullptr;
    TQorButton *bCancelar = nullptr;
    QTimer *Timer1 = nullptr;

    // Set by the opener before the dialog is shown.
    QString sArea;
    QString sFuncionario;

    void bOkClick();
    void bCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
};

// Registers the dialog as the program's unlock dialog (fSenhaLiberacao).
void pRegistraTfSysSenha();
