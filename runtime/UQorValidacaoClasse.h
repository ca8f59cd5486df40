#pragma once
// The concrete validators over UQorValidacaoClasseBase.h.

#include "UQorValidacaoClasseBase.h"

// Region codes of CADREGIAO (message 573 "Região não Cadastrada"). A user limited to a
// region when the validator is created finds only his own region.
class TValida_CadRegiao : public TValidaQorBase
{
    Q_OBJECT
public:
    explicit TValida_CadRegiao(QWidget *form);
    ~TValida_CadRegiao() override;

    bool RestringeRegiao;
    TColunaQorBase *ColunaCodigo;     // "CDREGIAO"; the caller sets its Controle
    TColunaQorBase *ColunaDescricao;  // "DEREGIAO"; the caller sets its Controle

protected:
    void MontaConsulta() override;
};
