#include "UQorTelasAdm.h"

#include "UAdmAcesso.h"
#include "UAdmAcessoEsp.h"
#include "UAdmBackup.h"
#include "UAdmBloqueio.h"
#include "UAdmGrpAcesso.h"
#include "UAdmGrpUsua.h"
#include "UAdmTrocaSenha.h"
#include "UAdmTrocaSenhaSys.h"
#include "UAdmUsua.h"
#include "UQorChamaTela.h"
#include "URelAdmSyslog.h"
#include "URelSysLog2.h"

namespace {

// A child window of the main window.
template <class Form>
QorTela telaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

// A modal dialog, freed when it closes.
template <class Form>
QorTela telaModal()
{
    QorTela t;
    t.cria = [](QWidget *dono) -> QWidget * {
        auto *f = new Form(dono);
        f->setAttribute(Qt::WA_DeleteOnClose);
        return f;
    };
    t.modal = true;
    return t;
}

} // namespace

void pRegistraTelasAdministracao()
{
    pRegistraTela(QStringLiteral("ADMTROCASENHA"), telaModal<TfAdmTrocaSenha>());
    pRegistraTela(QStringLiteral("ADMTROCASENHASYS"), telaModal<TfAdmTrocaSenhaSys>());
    pRegistraTela(QStringLiteral("ADMBLOQUEIO"), telaFilha<TfAdmBloqueio>());
    pRegistraTela(QStringLiteral("ADMBACKUP"), telaModal<TfAdmBackup>());
    pRegistraTela(QStringLiteral("RELADMSYSLOG"), telaFilha<TfRelAdmSyslog>());
    pRegistraTela(QStringLiteral("RELSYSLOG2"), telaFilha<TfRelSysLog2>());
    pRegistraTela(QStringLiteral("ADMUSUA"), telaFilha<TfAdmUsua>());
    pRegistraTela(QStringLiteral("ADMGRPUSUA"), telaFilha<TfAdmGrpUsua>());
    pRegistraTela(QStringLiteral("ADMGRPACESSO"), telaFilha<TfAdmGrpAcesso>());
    pRegistraTela(QStringLiteral("ADMACESSO"), telaFilha<TfAdmAcesso>());
    pRegistraTela(QStringLiteral("ADMACESSOESP"), telaFilha<TfAdmAcessoEsp>());
}
