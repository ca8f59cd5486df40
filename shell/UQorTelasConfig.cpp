/*
 * Ties two object names to their configuration screens, with no parameter or adjustment hook.
 */
#include "UQorTelasConfig.h"

#include "UAdmConfig.h"
#include "UQorChamaTela.h"
#include "USysConfig.h"

void pRegistraTelasConfig()
{
    pRegistraTela(QStringLiteral("ADMCONFIG"), fTelaFilha<TfAdmConfig>());
    pRegistraTela(QStringLiteral("SYSCONFIG"), fTelaFilha<TfSysConfig>());
}
