#include "UQorTelas.h"

#include "UAdmConfigBalanca.h"
#include "UPrdPesagemEtiq.h"
#include "UPrdPesagemTimer.h"
#include "UPrdPesagemTransp.h"
#include "URelPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorTelasAdm.h"
#include "UQorChamaTela.h"
#include "UQorTelasCadastro.h"
#include "UQorTelasProdutos.h"
#include "UQorQuickHelp.h"

#include <QMdiSubWindow>

namespace {

template <class Form>
QorTela telaFilha()
{
    QorTela t;
    t.cria = [](QWidget *) -> QWidget * { return new Form; };
    return t;
}

// The truck screens: each class on its own, set up with its mode every time it is
// opened (also when found open), and placed against the top edge of the area.
template <class Form>
QorTela telaPesagemTransp(const QString &modo)
{
    QorTela t = telaFilha<Form>();
    t.ajusta = [modo](QWidget *form, QObject *chamador, const QString &) {
        if (auto *f = qobject_cast<TfPrdPesagemTransp *>(form))
            f->pAjustaTela(chamador, modo);
    };
    t.depois = [](QWidget *form) {
        QWidget *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget()) ? form->parentWidget() : form;
        janela->move(janela->x(), 0);
    };
    return t;
}

void pRegistraTelasPesagem()
{
    pRegistraTela(QStringLiteral("ADMCONFIGBALANCA"), telaFilha<TfAdmConfigBalanca>());
    pRegistraTela(QStringLiteral("PRDPESAGEMTRANSP"), telaPesagemTransp<TfPrdPesagemTransp>(QString()));
    pRegistraTela(QStringLiteral("PRDPESAGEMEXPEDICAO"),
                  telaPesagemTransp<TfPrdPesagemExpedicao>(QStringLiteral("EXPEDIÇÃO")));
    pRegistraTela(QStringLiteral("PRDPESAGEMETIQ"), telaFilha<TfPrdPesagemEtiq>());
    QorTela timer = telaFilha<TfPrdPesagemTimer>();
    timer.ajusta = [](QWidget *form, QObject *chamador, const QString &) {
        if (auto *f = qobject_cast<TfPrdPesagemTimer *>(form))
            f->pAjustaTela(chamador, QString());
    };
    pRegistraTela(QStringLiteral("PRDPESAGEMTIMER"), timer);
    pRegistraTela(QStringLiteral("RELPRDPESAGEMETIQ"), telaFilha<TfRelPrdPesagemEtiq>());
    pRegistraTela(QStringLiteral("RELPRDPESAGEMTRANSP"), telaFilha<TfRelPrdPesagemTransp>());
    pRegistraTela(QStringLiteral("RELPRDPESAGEMTIMER"), telaFilha<TfRelPrdPesagemTimer>());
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
    pRegistraTelasAjuda();
}
