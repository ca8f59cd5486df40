#pragma once
// The screen registry (SYSTELA): one row per menu entry or screen, the form it opens, its
// parameter text, its menu group and its place in the group's menu. The menu, the window
// titles and the rights are built from these rows.

#include "UQorCadastro.h"

#include <QPointer>

class TQorBitBtn;
class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorMemo;
class TQorNumericEdit;

class TfSysTela : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfSysTela(QWidget *parent = nullptr);

    TQorComboEdit *CdTela;
    TQorEdit *DeTela;
    TQorCheckBox *idSep;
    TQorEdit *cdObj;
    TQorEdit *deParam;
    TQorComboEdit *CdGrpTela;
    TQorEdit *DeGrpTela;
    TQorCheckBox *idSubMenu;
    TQorCheckBox *IdMostrar;
    TQorNumericEdit *nuMenu;
    TQorNumericEdit *nuSubMenu;
    TQorNumericEdit *nuItSubMenu;
    TQorBitBtn *bSQL;
    TQorMemo *mmSQL;

    int fGrava() override;
    int fExclui() override;
    void XollaMainRelatorio(QObject *sender) override;
    // Writes the statements that register the entry shown into mmSQL (nothing is run).
    void bSQLClick();

protected:
    void pAposCarregar(int resultado) override;
    void pAposValidar(QObject *sender) override;
};

// The open instance (empty while none is open).
inline QPointer<TfSysTela> fSysTela;
