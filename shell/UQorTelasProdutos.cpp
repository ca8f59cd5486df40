/*
 * Ties three object names to product screens; only CADPRO also hands its caller and parameter to
 * the screen.
 */
#include "UQorTelasProdutos.h"

#include "UCadGrpPro.h"
#include "UCadPro.h"
#include "UCadUnMed.h"
#include "UQorChamaTela.h"

void pRegistraTelasProdutos()
{
    QorTela produto = fTelaFilha<TfCadPro>();
    produto.passaParametro = true;
    produto.ajusta = [](QWidget *tela, QObject *chamador, const QString &deParam) {
        // The hook receives a plain QWidget, so another screen type is skipped, not miscast.
        if (auto *f = qobject_cast<TfCadPro *>(tela))
            f->pAjustaTela(chamador, deParam);
    };
    pRegistraTela(QStringLiteral("CADPRO"), produto);
    pRegistraTela(QStringLiteral("CADUNMED"), fTelaFilha<TfCadUnMed>());
    pRegistraTela(QStringLiteral("CADGRPPRO"), fTelaFilha<TfCadGrpPro>());
}
