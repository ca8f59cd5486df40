#include "UQorTelas.h"

#include "UAdmConfigBalanca.h"
#include "UQorTelasAdm.h"
#include "UQorChamaTela.h"
#include "UQorTelasCadastro.h"
#include "UQorTelasProdutos.h"
#include "UQorQuickHelp.h"

namespace {

template <class Form>
QorTela telaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

void pRegistraTelasPesagem()
{
    pRegistraTela(QStringLiteral("ADMCONFIGBALANCA"), telaFilha<TfAdmConfigBalanca>());
}

} // namespace

void pRegistraTelas()
{
    pRegistraTelasPesagem();
    pRegistraTelasCadastro();
    pRegistraTelasProdutos();
    pRegistraTelasAdministracao();
    pRegistraTelasAjuda();
}
