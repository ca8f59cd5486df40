#include "UQorTelas.h"

#include "QorControls.h"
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
    // F6 of a truck screen opens its report on the weighings of its own kind
    QorTela relTransp = fTelaFilha<TfRelPrdPesagemTransp>();
    relTransp.ajusta = [](QWidget *form, QObject *chamador, const QString &) {
        auto *rel = qobject_cast<TfRelPrdPesagemTransp *>(form);
        if (!rel || !rel->rgTpTela || !qobject_cast<TfPrdPesagemTransp *>(chamador))
            return;
        rel->rgTpTela->setItemIndex(qobject_cast<TfPrdPesagemExpedicao *>(chamador) ? 1 : 0);
    };
    pRegistraTela(QStringLiteral("RELPRDPESAGEMTRANSP"), relTransp);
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
