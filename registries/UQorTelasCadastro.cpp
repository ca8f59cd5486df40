/*
 * Ties the object names of the registry screens to factories for their form classes. Customers and
 * suppliers alone need more than a plain factory.
 */
#include "UQorTelasCadastro.h"

#include "UCadCid.h"
#include "UCadCliFor.h"
#include "UCadFil.h"
#include "UCadFunc.h"
#include "UCadPais.h"
#include "UCadTipo.h"
#include "UCadUF.h"
#include "UQorRegistroTelas.h"

void pRegistraTelasCadastro()
{
    pRegistraTela(QStringLiteral("CADTIPO"), fTelaFilha<TfCadTipo>());
    pRegistraTela(QStringLiteral("CADPAIS"), fTelaFilha<TfCadPais>());
    pRegistraTela(QStringLiteral("CADUF"), fTelaFilha<TfCadUF>());
    pRegistraTela(QStringLiteral("CADFIL"), fTelaFilha<TfCadFil>());
    pRegistraTela(QStringLiteral("CADCID"), fTelaFilha<TfCadCid>());
    pRegistraTela(QStringLiteral("CADFUNC"), fTelaFilha<TfCadFunc>());
    QorTela cliFor = fTelaFilha<TfCadCliFor>();
    // The entry is completed before it is registered: it takes a parameter, and the hook passes
    // caller and parameter to the form. A widget of another class is left untouched.
    cliFor.passaParametro = true;
    cliFor.ajusta = [](QWidget *tela, QObject *chamador, const QString &deParam) {
        if (auto *f = qobject_cast<TfCadCliFor *>(tela))
            f->pAjustaTela(chamador, deParam);
    };
    pRegistraTela(QStringLiteral("CADCLIFOR"), cliFor);
}
