#pragma once
// The states (CADUF): abbreviation typed by the user, name, country, the fiscal printer's
// tax rate, the ICMS percentages and the tax-substitution agreement flag.

#include "UQorCadastro.h"

#include <QPointer>

class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorNumericEdit;

class TfCadUF : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadUF(QWidget *parent = nullptr);

    TQorComboEdit *CdUF;
    TQorEdit *NmUF;
    TQorComboEdit *cdPais;
    TQorEdit *nmPais;
    TQorComboEdit *cdEcf;
    TQorEdit *deEcf;
    TQorEdit *idTipoEcf;
    TQorNumericEdit *peIcms;
    TQorNumericEdit *peIcmsDest;
    TQorCheckBox *idConvenio;

    // The rate kind as its text ("T - Tributado").
    static QString fExpressaoTipoEcf();

protected:
    // The load starts from stNil, so a failed load leaves nothing to save.
    bool pAntesCarregar(QObject *sender) override;
};

// The open instance (empty while none is open).
inline QPointer<TfCadUF> fCadUF;
