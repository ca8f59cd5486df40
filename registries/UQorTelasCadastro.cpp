#include "UQorTelasCadastro.h"

#include "UCadCid.h"
#include "UCadCliFor.h"
#include "UCadFil.h"
#include "UCadFunc.h"
#include "UCadPais.h"
#include "UCadTipo.h"
#include "UCadUF.h"
#include "UQorChamaTela.h"

namespace {

// A child window of the main window; the launcher keeps one open instance.
template <class Form>
QorTela cadastro()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

} // namespace

void pRegistraTelasCadastro()
{
    pRegistraTela(QStringLiteral("CADTIPO"), cadastro<TfCadTipo>());
    pRegistraTela(QStringLiteral("CADPAIS"), cadastro<TfCadPais>());
    pRegistraTela(QStringLiteral("CADUF"), cadastro<TfCadUF>());
    pRegistraTela(QStringLiteral("CADFIL"), cadastro<TfCadFil>());
    pRegistraTela(QStringLiteral("CADCID"), cadastro<TfCadCid>());
    pRegistraTela(QStringLiteral("CADFUNC"), cadastro<TfCadFunc>());
    QorTela cliFor = cadastro<TfCadCliFor>();
    cliFor.passaParametro = true;
    cliFor.ajusta = [](QWidget *tela, QObject *chamador, const QString &deParam) {
        if (auto *f = qobject_cast<TfCadCliFor *>(tela))
            f->pAjustaTela(chamador, deParam);
    };
    pRegistraTela(QStringLiteral("CADCLIFOR"), cliFor);
}
