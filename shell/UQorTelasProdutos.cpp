#include "UQorTelasProdutos.h"

#include "UCadGrpPro.h"
#include "UCadPro.h"
#include "UCadUnMed.h"
#include "UQorChamaTela.h"

namespace {

template <class Form>
QorTela telaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

} // namespace

void pRegistraTelasProdutos()
{
    QorTela produto = telaFilha<TfCadPro>();
    produto.passaParametro = true;
    produto.ajusta = [](QWidget *tela, QObject *chamador, const QString &deParam) {
        if (auto *f = qobject_cast<TfCadPro *>(tela))
            f->pAjustaTela(chamador, deParam);
    };
    pRegistraTela(QStringLiteral("CADPRO"), produto);
    pRegistraTela(QStringLiteral("CADUNMED"), telaFilha<TfCadUnMed>());
    pRegistraTela(QStringLiteral("CADGRPPRO"), telaFilha<TfCadGrpPro>());
}
