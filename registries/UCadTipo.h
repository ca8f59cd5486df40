#pragma once
// The types of products and registries (CADTIPO): code and a description unique without
// regard to case.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;

class TfCadTipo : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadTipo(QWidget *parent = nullptr);

    TQorComboEdit *cdTipo;
    TQorEdit *deTipo;

protected:
    // The description must not belong to another type (every exit and the save).
    bool pAntesCarregar(QObject *sender) override;
};

// The open instance (empty while none is open).
inline QPointer<TfCadTipo> fCadTipo;
