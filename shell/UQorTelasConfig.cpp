#include "UQorTelasConfig.h"

#include "UAdmConfig.h"
#include "UQorChamaTela.h"
#include "USysConfig.h"

namespace {

template <class Form>
QorTela telaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

} // namespace

void pRegistraTelasConfig()
{
    pRegistraTela(QStringLiteral("ADMCONFIG"), telaFilha<TfAdmConfig>());
    pRegistraTela(QStringLiteral("SYSCONFIG"), telaFilha<TfSysConfig>());
}
