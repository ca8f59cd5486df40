/*
 * Registers the administration screens with the launcher, each under the name it is later opened
 * by. Some are modal dialogs described by telaModal, the others go through fTelaFilha. Nothing is
 * created here, as each entry only carries the means to build its form.
 */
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

// A modal dialog, freed when it closes.
template <class Form>
QorTela telaModal()
{
    QorTela t;
    // The lambda captures nothing; the form's class comes from the template argument, so each
    // dialog gets its own function.
    t.cria = [](QWidget *dono) -> QWidget * {
        auto *f = new Form(dono);
        // Closing destroys the form, so no pointer to it may be used after that.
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
    pRegistraTela(QStringLiteral("ADMBLOQUEIO"), fTelaFilha<TfAdmBloqueio>());
    pRegistraTela(QStringLiteral("ADMBACKUP"), telaModal<TfAdmBackup>());
    pRegistraTela(QStringLiteral("RELADMSYSLOG"), fTelaFilha<TfRelAdmSyslog>());
    pRegistraTela(QStringLiteral("RELSYSLOG2"), fTelaFilha<TfRelSysLog2>());
    pRegistraTela(QStringLiteral("ADMUSUA"), fTelaFilha<TfAdmUsua>());
    pRegistraTela(QStringLiteral("ADMGRPUSUA"), fTelaFilha<TfAdmGrpUsua>());
    pRegistraTela(QStringLiteral("ADMGRPACESSO"), fTelaFilha<TfAdmGrpAcesso>());
    pRegistraTela(QStringLiteral("ADMACESSO"), fTelaFilha<TfAdmAcesso>());
    pRegistraTela(QStringLiteral("ADMACESSOESP"), fTelaFilha<TfAdmAcessoEsp>());
}
