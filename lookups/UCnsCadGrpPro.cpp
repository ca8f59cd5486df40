/*
 * Lists the rows of CadPro whose tpPro is 'G', filtered by code, description and hierarchy and
 * sorted by up to three combos. The first activation puts the stored layout back and every
 * activation then refreshes through AtlzSG, which checks the sort keys before it builds the
 * statement. Closing the screen saves the layout under the same name the activation reads.
 */
#include "UCnsCadGrpPro.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMsg.h"

#include <QGroupBox>

#include <utility>

namespace {
const QStringList kItensGrpPro{QStringLiteral("HIERARQUIA"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO")};
// Translates a sort combo's text to a column for ChavesOrdem; a text that is neither of the first
// two items gives dePro.
QString chaveDoItemGrpPro(const QString &item)
{
    if (item == kItensGrpPro.at(0))
        return QStringLiteral("deMasc");
    if (item == kItensGrpPro.at(1))
        return QStringLiteral("cdPro");
    return QStringLiteral("dePro");
}
} // namespace

TfCnsCadGrpPro::TfCnsCadGrpPro(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadGrpPro"), QStringLiteral("Consulta de Grupos de Produtos"),
                     {QStringLiteral("Hierarquia"), QStringLiteral("Código"), QStringLiteral("Descrição")},
                     {110, 70, 330}, parent)
{
    CriaXolla();
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    dePro = new TQorEdit;
    dePro->setObjectName(QStringLiteral("dePro"));
    cdPro = new TQorEdit;
    cdPro->setObjectName(QStringLiteral("cdPro"));
    cdPro->setMaxLength(6);
    deMasc = new TQorEdit;
    deMasc->setObjectName(QStringLiteral("deMasc"));
    for (TQorEdit *e : {dePro, cdPro, deMasc})
        e->XollaMain = XollaMain;
    AdicionaFiltro(QStringLiteral("Descrição:"), {dePro});
    AdicionaFiltro(QStringLiteral("Código:"), {cdPro});
    AdicionaFiltro(QStringLiteral("Hierarquia:"), {deMasc});
    CriaOrdenacao(QStringLiteral("OrderGrpPro"), QStringLiteral("CBOrderGrpPro"), 3, kItensGrpPro);
    for (TQorComboBox *c : m_combosOrdem)
        c->XollaMain = XollaMain;
    CriaRefazLista();
    SG->XollaMain = XollaMain;
    SG->PesqInicio = false;
    SG->OnAtualizaGrid = [this](QObject *) { AtualizaPedida(); };
    Monta(SG, 640, 440, true);
    m_focaFiltro = fFocaFiltro(this);
}

void TfCnsCadGrpPro::FormActivate()
{
    // exchange returns the old value and sets the flag in one step, so only the first activation
    // loads. This comes before AtlzSG so that the first list already follows the restored layout.
    if (!std::exchange(m_layoutCarregado, true))
        pCarregaLkpCfg(this, NomeLayout());
    AtlzSG();
    if (m_focaFiltro)
        pFocaControle(dePro);
}

void TfCnsCadGrpPro::FormClose()
{
    pSalvaLkpCfg(this, NomeLayout(), true);
}

void TfCnsCadGrpPro::AtlzSG()
{
    const QList<TQorChaveOrdem> chaves = ChavesOrdem(chaveDoItemGrpPro);
    // Sort keys refused here point the message at the first combo and set Erro; the return comes
    // before any statement, so the grid keeps its rows.
    if (fOrdemSemPrimeira(chaves)) {
        pMensagem(this, m_combosOrdem.first(), 3, 1);
        XollaMain->Erro = true;
        return;
    }
    TQorFiltroConsulta f;
    f.Contendo(QStringLiteral("cdPro"), cdPro->text());
    f.Contendo(QStringLiteral("upper(dePro") + QStringLiteral(")"), dePro->text());
    f.Comecando(QStringLiteral("deMasc"), deMasc->text());
    // A deMasc without a dot shows dePro bare. With one, such as "01.02", a padding of '--' asked
    // for with the mask's length, 5, and a blank go before the description.
    Preenche({QStringLiteral("deMasc"), QStringLiteral("cdPro"),
              QStringLiteral("(case when (udf_Pos('.', deMasc) = 0) then dePro else udf_PadL('', '--', "
                             "udf_Len(deMasc)) || ' ' || dePro end) dePro")},
             QStringLiteral("CadPro"),
             f.Monta(sFiltroExtra, QStringLiteral(" tpPro") + QStringLiteral(" = 'G' ")) + QStringLiteral("order by ")
                 + fMontaOrdem(chaves, QStringLiteral(" Desc"), QStringLiteral("deMasc, cdPro, dePro")));
    pFocaControle(SG);
}

// The sort combos are cleared along with the filters, and the grid is emptied because its rows no
// longer answer to them.
void TfCnsCadGrpPro::XollaMainLimpar(QObject *)
{
    QList<QObject *> campos;
    for (TQorComboBox *c : m_combosOrdem)
        campos << c;
    campos << deMasc << cdPro << dePro;
    pLimpaCampos(this, campos, cdPro);
    SG->Clear();
    for (TQorCheckBox *c : findChildren<TQorCheckBox *>())
        c->setChecked(false);
    pFocaControle(SG);
}
