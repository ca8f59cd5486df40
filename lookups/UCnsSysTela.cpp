/*
 * Lists the system's screens in three columns, narrowed by two text filters. Activation only sets
 * the focus and runs no query; AtlzSG reads both edits afresh and builds the where-text for
 * Preenche from whichever of them is filled.
 */
#include "UCnsSysTela.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "UQorControles.h"
#include "UQorUtils.h"

#include <QGroupBox>

TfCnsSysTela::TfCnsSysTela(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsSysTela"), QStringLiteral("Consulta de Telas do Sistema"),
                     {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Objeto")}, {70, 260, 150},
                     parent)
{
    DeTela = new TQorEdit;
    DeTela->setObjectName(QStringLiteral("DeTela"));
    DeTela->setMaxLength(25);
    cdObj = new TQorEdit;
    cdObj->setObjectName(QStringLiteral("cdObj"));
    cdObj->setMaxLength(25);
    // the two edits stand above the list, not in a framed group
    CriaFiltros(QString());
    gbFiltros->setFlat(true);
    AdicionaFiltro(QStringLiteral("Descrição:"), {DeTela});
    AdicionaFiltro(QStringLiteral("Objeto:"), {cdObj});
    CriaRefazLista();
    Monta(SG, 520, 380);
}

void TfCnsSysTela::FormActivate()
{
    pFocaControle(DeTela);
}

void TfCnsSysTela::AtlzSG()
{
    // Each piece begins with " and " because it follows "1=1 " below; with both edits blank the
    // list is unfiltered, and with both filled a screen must match both. Typing "cad" finds a
    // description stored as "Ca&dastro": without its mark and in upper case it contains "CAD".
    QString pecas;
    if (!DeTela->text().trimmed().isEmpty())
        pecas += QStringLiteral(" and UPPER(REPLACE(systela.detela,'&','')) like '%' || UPPER(")
                 + fAspas(DeTela->text().trimmed()) + QStringLiteral(") || '%' ");
    if (!cdObj->text().trimmed().isEmpty())
        pecas += QStringLiteral(" and UPPER(systela.CdObj) like '%' || UPPER(") + fAspas(cdObj->text().trimmed())
                 + QStringLiteral(") || '%' ");
    Preenche({QStringLiteral("systela.cdtela"), QStringLiteral("systela.detela"), QStringLiteral("systela.CdObj")},
             QStringLiteral("systela"),
             QStringLiteral("1=1 ") + pecas + QStringLiteral(" ") + QStringLiteral(" order by systela.cdtela"));
}
