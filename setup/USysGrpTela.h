#pragma once
// The screen groups (SYSGRPTELA): one menu of the menu bar each, with its caption and its
// place among the menus. Deleting a group leaves its screens.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;
class TQorNumericEdit;

class TfSysGrpTela : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfSysGrpTela(QWidget *parent = nullptr);

    TQorComboEdit *CdGrpTela;
    TQorEdit *DeGrpTela;
    TQorNumericEdit *nuOrder;

    int fGrava() override;
};

// The open instance (empty while none is open).
inline QPointer<TfSysGrpTela> fSysGrpTela;
