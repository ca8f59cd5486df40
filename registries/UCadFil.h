#pragma once
// The branches (CADFIL). A branch has a code over the whole system (cdFil, which every
// other table and the login use, never shown here) and its number within its company
// (cdFilEmp, the key the user types). Both are numbered when a branch is created.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;

class TfCadFil : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadFil(QWidget *parent = nullptr);

    TQorComboEdit *cdEmp;
    TQorEdit *nmEmp;
    TQorComboEdit *cdFilEmp;
    TQorEdit *NmFil;
    TQorComboEdit *CdFil; // hidden: the branch code of the loaded branch

    int fGrava() override;
};

// The open instance (empty while none is open).
inline QPointer<TfCadFil> fCadFil;
