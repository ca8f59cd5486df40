/*
 * Lists the branches ordered by company, choosing at each fill between two code columns by a
 * company setting read once, in the constructor.
 */
#include "UCnsSysFil.h"

#include "QorLookup.h"
#include "UQorSQL.h"

TfCnsSysFil::TfCnsSysFil(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsSysFil"), QStringLiteral("Consulta de Filiais"),
                     {QStringLiteral("Código"), QStringLiteral("Descrição")}, {60, 320}, parent)
{
    Monta(SG, 420, 320);
    m_usaEmpresa = fSQLValor(this, QStringLiteral("Select (IDUSAEMPRESA) Cdx From SysConfig")).toString().startsWith(u'S');
}

void TfCnsSysFil::FormActivate()
{
    // every activation fills the list again
    AtlzSG();
}

void TfCnsSysFil::AtlzSG()
{
    // The extra text is joined directly to "1=1", so when not empty it must end in "and ".
    const QString codigo = !sFiltroExtra.isEmpty() && m_usaEmpresa ? QStringLiteral("cdFilEmp") : QStringLiteral("cdFil");
    Preenche({codigo, QStringLiteral("nmFil")}, QStringLiteral("cadFil"),
             sFiltroExtra + QStringLiteral("1=1 order by cdEmp, cdFilEmp, cdFil"));
}
