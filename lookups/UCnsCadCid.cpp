/*
 * Looks cities up by a part of their name. Neither FormShow nor FormActivate runs the query;
 * AtlzSG does, joining the typed text with the condition in sFiltroExtra, and then moves the focus
 * from the name field to the grid.
 */
#include "UCnsCadCid.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UQorControles.h"

TfCnsCadCid::TfCnsCadCid(QWidget *parent)
    : TfCnsGradeBase(QStringLiteral("fCnsCadCid"), QStringLiteral("Consulta de Cidades"), QStringLiteral("gdCadCid"),
                     {{QStringLiteral("CDCID"), QStringLiteral("Código"), 60},
                      {QStringLiteral("NMCID"), QStringLiteral("Descrição"), 300},
                      {QStringLiteral("CDUF"), QStringLiteral("UF"), 40}},
                     parent)
{
    gdCadCid = Grade;
    nmCid = new TQorEdit;
    nmCid->setObjectName(QStringLiteral("nmCid"));
    AdicionaFiltro(QStringLiteral("Descrição:"), {nmCid});
    CriaRefazLista();
    Grade->OnAtualiza = [this](QObject *) { AtualizaPedida(); };
    Monta(Grade, 480, 400);
    // Read once here; FormActivate then uses it at each activation to return the focus to the
    // name.
    m_focaFiltro = fFocaFiltro(this);
}

void TfCnsCadCid::FormShow()
{
    pFocaControle(nmCid);
}

void TfCnsCadCid::FormActivate()
{
    // Keeps the current row and moves only to column 1, the name.
    if (SDS->Active() && Grade->currentIndex().isValid())
        Grade->setCurrentIndex(Grade->model()->index(Grade->currentIndex().row(), 1));
    if (m_focaFiltro)
        pFocaControle(nmCid);
}

void TfCnsCadCid::AtlzSG()
{
    TQorFiltroConsulta f;
    f.Contendo(QStringLiteral("upper(nmCid)"), nmCid->text());
    AbreSQL(QStringLiteral("select cdcid, nmcid, cdUF from cadcid where ") + f.Monta(sFiltroExtra)
            + QStringLiteral("order by nmcid, cdcid"));
    // An empty result has no row 0 to select, hence the count test.
    if (SDS->Active() && SDS->FetchedCount() > 0)
        Grade->setCurrentIndex(Grade->model()->index(0, 1));
    pFocaControle(Grade);
}
