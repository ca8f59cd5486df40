/*
 * Lists postal codes with their streets and hands back the chosen code. The constructor builds the
 * city filter and the grid; activation runs AtlzSG, which queries with the condition held in
 * sFiltroExtra, and bOKClick puts the current row's code in sRetornoConsulta. Leaving the city
 * code runs ValidaCampos, which fills the read-only name and state and signals failure through
 * XollaMain->Erro.
 */
#include "UCnsCadCep.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QGroupBox>

TfCnsCadCep::TfCnsCadCep(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadCep"), QStringLiteral("Consulta de CEP"),
                     {QStringLiteral("CEP"), QStringLiteral("Logradouro")}, {80, 380}, parent)
{
    // Has to come first: the lines below use XollaMain and give it to the city field.
    CriaXolla();
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    CdCid = new TQorComboEdit;
    CdCid->setObjectName(QStringLiteral("CdCid"));
    CdCid->setMaxLength(4);
    CdCid->LPadZeros = true;
    CdCid->XollaMain = XollaMain;
    CdCid->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    CdCid->OnExit = [this](QObject *s) { ValidaCampos(s); };
    CdCid->setMaximumWidth(70);
    NmCid = new TQorEdit;
    NmCid->setObjectName(QStringLiteral("NmCid"));
    cdUf = new TQorEdit;
    cdUf->setObjectName(QStringLiteral("cdUf"));
    cdUf->setMaximumWidth(40);
    for (TQorEdit *e : {NmCid, cdUf}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    AdicionaFiltro(QStringLiteral("Cidade:"), {CdCid, NmCid, cdUf});
    CriaRefazLista();
    SG->Columns()->Items(0)->SetDisplayMask(QStringLiteral("99.999-999;0;_"));
    Monta(SG, 520, 440);
    if (!fParametroLigado(this, QStringLiteral("IDUSABOTAOATLZCNSCADCEP"))) {
        // only the list: the group and its refresh go, the list takes their room
        gbFiltros->hide();
        bRefazLista->hide();
    }
}

void TfCnsCadCep::FormActivate()
{
    AtlzSG();
    SG->GoToCol(2);
}

void TfCnsCadCep::FormClose()
{
    pSalvaLkpCfg(this, NomeLayout(), true);
}

void TfCnsCadCep::AtlzSG()
{
    // a city typed here replaces the caller's condition for the rest of the screen's life
    if (!CdCid->Text().trimmed().isEmpty())
        sFiltroExtra = QStringLiteral(" cdCid = ") + fAspas(CdCid->Text()) + QStringLiteral(" and ");
    // sFiltroExtra ends in "and" when set here, so 1=1 completes the condition, and it also stands
    // alone when there is no filter: city 0012 gives cdCid = '0012' and 1=1.
    Preenche({QStringLiteral("cdCep"), QStringLiteral("NmLogra")}, QStringLiteral("CadCep"),
             sFiltroExtra + QStringLiteral(" 1=1 order by nmLogra, cdcep"));
    pCarregaLkpCfg(this, NomeLayout());
}

void TfCnsCadCep::bOKClick()
{
    QString texto;
    // Grid rows count from 1. With no valid current row the text stays empty, and the screen still
    // closes as accepted.
    if (SG->CurrentRow() >= 1 && SG->CurrentRow() <= SG->RowCount())
        SG->GetCellText(iColRetorno, SG->CurrentRow(), texto);
    sRetornoConsulta = fMascaraCEP(texto, QStringLiteral("TIRAR"));
    accept();
}

void TfCnsCadCep::ValidaCampos(QObject *sender)
{
    if (sender != CdCid || XollaMain->Situacao == stLim)
        return;
    XollaMain->Erro = false;
    // Cleared before the query, so an emptied or unknown code does not keep the previous city's
    // name and state beside it.
    NmCid->clear();
    cdUf->clear();
    if (CdCid->Text().trimmed().isEmpty())
        return;
    const int r = fSQLSelect(this, {QStringLiteral("nmCid"), QStringLiteral("cdUF")}, QStringLiteral("CadCid"),
                             QStringLiteral("cdCid = ") + fAspas(CdCid->Text()), {NmCid, cdUf});
    // Either failure sets Erro, but only a missing city gets its message here.
    if (r == kSQLSemRegistro) {
        pMensagem(this, CdCid, 3, 514);
        XollaMain->Erro = true;
    } else if (r == kSQLErro) {
        XollaMain->Erro = true;
    }
}

void TfCnsCadCep::XollaMainPesquisar(QObject *sender)
{
    if (sender == CdCid)
        pConsulta(this, QStringLiteral("CnsCadCid"), CdCid, 1);
}
