#include "UQorTelasSys.h"

#include "UQorChamaTela.h"
#include "USysGrpTela.h"
#include "USysParam.h"
#include "USysTela.h"
#include "USysTpSistema.h"

namespace {

// A child window of the main window; the launcher keeps one open instance.
template <class Form>
QorTela tela()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

} // namespace

void pRegistraTelasSys()
{
    pRegistraTela(QStringLiteral("SYSTELA"), tela<TfSysTela>());
    pRegistraTela(QStringLiteral("SYSGRPTELA"), tela<TfSysGrpTela>());
    pRegistraTela(QStringLiteral("SYSPARAM"), tela<TfSysParam>());
    pRegistraTela(QStringLiteral("SYSTPSISTEMA"), tela<TfSysTpSistema>());
}
