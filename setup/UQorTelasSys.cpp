/*
 * Pairs the four setup screen classes with the object names they are registered under; a further
 * screen needs its own line here.
 */
#include "UQorTelasSys.h"

#include "UQorRegistroTelas.h"
#include "USysGrpTela.h"
#include "USysParam.h"
#include "USysTela.h"
#include "USysTpSistema.h"

void pRegistraTelasSys()
{
    pRegistraTela(QStringLiteral("SYSTELA"), fTelaFilha<TfSysTela>());
    pRegistraTela(QStringLiteral("SYSGRPTELA"), fTelaFilha<TfSysGrpTela>());
    pRegistraTela(QStringLiteral("SYSPARAM"), fTelaFilha<TfSysParam>());
    pRegistraTela(QStringLiteral("SYSTPSISTEMA"), fTelaFilha<TfSysTpSistema>());
}
