#pragma once
// Branch choice: skipped when the user has exactly one branch, otherwise the dialog
// asks for the company and the branch number within it.

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <functional>

class TQorButton;
class TQorComboEdit;
class TQorEdit;
class TQorXolla;

class TfSysEmp : public QDialog
{
    Q_OBJECT
public:
    explicit TfSysEmp(QWidget *parent = nullptr);

    TQorComboEdit *cdEmp = nullptr;
    TQorEdit *nmEmp = nullptr;
    TQorComboEdit *cdFilEmp = nullptr;
    TQorEdit *nmFil = nullptr;
    TQorComboEdit *cdFil = nullptr;
    TQorButton *bOK = nullptr;
    TQorButton *bCancelar = nullptr;
    TQorXolla *XollaMain = nullptr;

    // Branch codes the user may use in the chosen company (rebuilt by the search).
    QStringList filiais;
    bool Erro = false;

    void XollaMainLimpar();
    void XollaMainPesquisar(QObject *sender);
    void XollaMainSalvar();
    void bCancelarClick();
    // sender: the field that was left, or null when called from OK.
    void ValidaCampos(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The branch codes the user may use in the company of `cdEmp`.
    void pAtlzFiliais();
    bool m_podeFechar = false;
    bool m_limpando = false;
};

// Converts a stored colour text: a colour name (clSilver, clWhite, ...) or a number
// (decimal or "$" hex, blue-green-red order). Invalid when it cannot be read.
QColor fCorTexto(const QString &texto);

// Chooses the branch; writes the branch text through `status` and the window colour
// through `cor` (grey when none is configured or it cannot be read).
bool fEscolheFilial(QWidget *dono, const std::function<void(const QString &)> &status,
                    const std::function<void(const QColor &)> &cor);
