/*
 * Ties look-up names to the screen classes that serve them. pRegistraConsultas hands the launcher
 * one factory per name, and a screen is built only when its factory is called with a request.
 */
#include "UQorConsultas.h"

#include "UCnsCadCep.h"
#include "UCnsCadCliFor.h"
#include "UCnsCadCid.h"
#include "UCnsCadFunc.h"
#include "UCnsCadGrpPro.h"
#include "UCnsCadTipo.h"
#include "UCnsListas.h"
#include "UCnsSysFil.h"
#include "UCnsSysTela.h"
#include "UCnsSysTpSistema.h"
#include "UQorConsulta.h"

namespace {

// The launcher's fields, set after creation (the screens' constructors never read them).
template <class Tela>
void registra(const char *nome)
{
    // Tela must be a QDialog that can be made without arguments and has the three public fields
    // set here. The lambda captures nothing, so it does not depend on how long nome lives.
    pRegistraConsulta(QString::fromLatin1(nome), [](const QorConsultaPedido &p) -> QDialog * {
        // Made without a parent, so whoever calls the factory must see to its deletion.
        auto *f = new Tela;
        f->iColRetorno = p.colunaRetorno;
        f->sFiltroExtra = p.filtro;
        f->bDoCadastro = p.doCadastro;
        return f;
    });
}

} // namespace

void pRegistraConsultas()
{
    registra<TfCnsCadGrpPro>("CNSCADGRPPRO");
    registra<TfCnsCadUnMed>("CNSCADUNMED");
    registra<TfCnsCadPais>("CNSCADPAIS");
    registra<TfCnsCadUF>("CNSCADUF");
    registra<TfCnsCadCid>("CNSCADCID");
    registra<TfCnsCadCep>("CNSCADCEP");
    registra<TFCnsCadFunc>("CNSCADFUNC");
    registra<TfCnsCadCliFor>("CNSCADCLIFOR");
    registra<TfCnsCadTipo>("CNSCADTIPO");
    registra<TfCnsAdmUsua>("CNSADMUSUA");
    registra<TfCnsAdmGrpUsua>("CNSADMGRPUSUA");
    registra<TfCnsSysTela>("CNSSYSTELA");
    registra<TfCnsSysGrpTela>("CNSSYSGRPTELA");
    registra<TfCnsSysFil>("CNSSYSFIL");
    registra<TfCnsSysTpSistema>("CNSSYSTPSISTEMA");
}
