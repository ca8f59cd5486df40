#pragma once
// Group membership (ADMGRPACESSO): one user at a time, a ticked row per group he belongs
// to. Each row is written when it is saved: ticked inserts the pair when it is missing,
// unticked deletes it.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;
class TQorGrid;

class TfAdmGrpAcesso : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmGrpAcesso(QWidget *parent = nullptr);

    TQorComboEdit *cdUsua;
    TQorEdit *nmUsua;
    TQorGrid *Grid;

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *) override {}
    void XollaMainExcluir(QObject *) override {}
    void AtlzGrid(QObject *sender);
    void GridSalvar(QObject *sender);
};

// The open instance (empty while none is open).
inline QPointer<TfAdmGrpAcesso> fAdmGrpAcesso;
