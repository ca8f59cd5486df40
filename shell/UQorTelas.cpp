#include "UQorTelas.h"

#include "UAdmConfigBalanca.h"
#include "UPrdPesagemEtiq.h"
#include "UPrdPesagemTimer.h"
#include "UPrdPesagemTransp.h"
#include "UQorJanelaTela.h"
#include "URelPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorTelasAdm.h"
#include "UQorChamaTela.h"
#include "UQorTelasCadastro.h"
#include "UQorTelasConfig.h"
#include "UQorTelasProdutos.h"
#include "UQorTelasSys.h"
#include "UQorQuickHelp.h"

#include <QMdiSubWindow>

namespace {

// The truck screens: each class on its own, set up with its mode every time it is
// opened (also when found open), and placed against the top edge of the area.
template <class Form>
QorTela telaPesagemTransp(const QString &modo)
{
    QorTela t = fTelaFilha<Form>();
    t.ajusta = [modo](QWidget *form, QObject *chamador, const QString &) {
        if (auto *f = qobject_cast<TfPrdPesagemTransp *>(form))
            f->pAjustaTela(chamador, modo);
    };
    t.depois = [](QWidget *form) {
        QWidget *janela = fJanelaDaTela(form);
        janela->move(janela->x(), 0);
    };
    return t;
}

void pRegistraTelasPesagem()
{
    pRegistraTela(QStringLiteral("ADMCONFIGBALANCA"), fTelaFilha<TfAdmConfigBalanca>());
    pRegistraTela(QStringLiteral("PRDPESAGEMTRANSP"), telaPesagemTransp<TfPrdPesagemTransp>(QString()));
    pRegistraTela(QStringLiteral("PRDPESAGEMEXPEDICAO"),
                  telaPesagemTransp<TfPrdPesagemExpedicao>(QStringLiteral("EXPEDIÇÃO")));
    pRegistraTela(QStringLiteral("PRDPESAGEMETIQ"), fTelaFilha<TfPrdPesagemEtiq>());
    QorTela timer = fTelaFilha<TfPrdPesagemTimer>();
    timer.ajusta = [](QWidget *form, QObject *chamador, const QString &) {
        if (auto *f = qobject_cast<TfPrdPesagemTimer *>(form))
            f->pAjustaTela(chamador, QString());
    };
    pRegistraTela(QStringLiteral("PRDPESAGEMTIMER"), timer);
    pRegistraTela(QStringLiteral("RELPRDPESAGEMETIQ"), fTelaFilha<TfRelPrdPesagemEtiq>());
    pRegistraTela(QStringLiteral("RELPRDPESAGEMTRANSP"), fTelaFilha<TfRelPrdPesagemTransp>());
    pRegistraTela(QStringLiteral("RELPRDPESAGEMTIMER"), fTelaFilha<TfRelPrdPesagemTimer>());
}

} // namespace

void pRegistraTelas()
{
    // the modules' screens open other screens through the launcher
    pRegistraAbreTela(&fAbreTela);
    pRegistraTelasPesagem();
    pRegistraTelasCadastro();
    pRegistraTelasProdutos();
    pRegistraTelasAdministracao();
    pRegistraTelasSys();
    pRegistraTelasConfig();
    pRegistraTelasAjuda();
}
