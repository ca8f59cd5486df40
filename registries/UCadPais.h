#pragma once
// The countries (CADPAIS) with their code for electronic invoices and the fiscal file.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;

class TfCadPais : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadPais(QWidget *parent = nullptr);

    TQorComboEdit *cdpais;
    TQorEdit *nmpais;
    TQorEdit *cdPaisNfe;
};

// The open instance (empty while none is open).
inline QPointer<TfCadPais> fCadPais;
