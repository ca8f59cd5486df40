#pragma once
// The user groups (ADMGRPUSUA). Rights are given to groups; a user holds those of every
// group he belongs to. The support group stays out of sight of everybody but the support
// user (its load reads as not found and the moves skip it).

#include "UQorCadastro.h"

#include <QPointer>

class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;

class TfAdmGrpUsua : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmGrpUsua(QWidget *parent = nullptr);

    TQorComboEdit *cdGrpUsua;
    TQorEdit *deGrpUsua;
    TQorCheckBox *idLimitarPorRegiao;

    void XollaMainSalvar(QObject *sender) override;
    void XollaMainExcluir(QObject *sender) override;

    // The filter text that hides the support group from a list (a blank for the support user).
    static QString fOcultaSuporte(const QString &alias);
};

// The open instance (empty while none is open).
inline QPointer<TfAdmGrpUsua> fAdmGrpUsua;
