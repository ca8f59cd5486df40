/*
 * Lists the system types by code and description. Activation loads the saved layout and then fills
 * the list through AtlzSG, which takes the current text of both edits; closing saves the layout
 * again.
 */
#include "UCnsSysTpSistema.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "UQorConsulta.h"

TfCnsSysTpSistema::TfCnsSysTpSistema(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsSysTpSistema"), QStringLiteral("Consulta dos Tipos de Sistema"),
                     {QStringLiteral("Código"), QStringLiteral("Descrição")}, {60, 320}, parent)
{
    cdTpSistema = new TQorEdit;
    cdTpSistema->setObjectName(QStringLiteral("cdTpSistema"));
    cdTpSistema->setMaxLength(14);
    deTpSistema = new TQorEdit;
    deTpSistema->setObjectName(QStringLiteral("deTpSistema"));
    AdicionaFiltro(QStringLiteral("Código:"), {cdTpSistema});
    AdicionaFiltro(QStringLiteral("Descrição:"), {deTpSistema});
    CriaRefazLista();
    Monta(SG, 440, 380);
}

void TfCnsSysTpSistema::FormActivate()
{
    pCarregaLkpCfg(this, NomeLayout());
    AtlzSG();
}

void TfCnsSysTpSistema::FormClose()
{
    // Uses the same NomeLayout() as the load in FormActivate; if the names differed, the saved
    // layout would not come back.
    pSalvaLkpCfg(this, NomeLayout(), true);
}

void TfCnsSysTpSistema::AtlzSG()
{
    TQorFiltroConsulta f;
    f.Contendo(QStringLiteral("CdTpSistema"), cdTpSistema->text());
    f.Contendo(QStringLiteral("DeTpSistema"), deTpSistema->text());
    // The "1=1" gives the order clause a condition to follow even when the filter contributes
    // none.
    Preenche({QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema")}, QStringLiteral("SysTpSistema Sys"),
             f.Monta(QString(), QStringLiteral("1=1 order by CdTpSistema")));
}
