/*
 * Builds small pick lists of a code and its name or description on the list base. Each constructor
 * hands the base the form name, titles and widths, places the list with Monta and then reads the
 * rows at once. That read comes before the launcher sets sFiltroExtra, so that text cannot narrow
 * these lists. Choosing a row and closing are left to the base.
 */
#include "UCnsListas.h"

#include "QorLookup.h"

namespace {
const QString kCodigo = QStringLiteral("Código");
const QString kDescricao = QStringLiteral("Descrição");
} // namespace

TfCnsCadUnMed::TfCnsCadUnMed(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadUnMed"), QStringLiteral("Consulta de Unidades de Medida"),
                     {kCodigo, kDescricao}, {60, 300}, parent)
{
    Monta(SG, 400, 320);
    // The 1 is the first selected column, cdunmed: swapping the two fields would change the sort
    // as well as the columns.
    PreencheSQL({QStringLiteral("cdunmed"), QStringLiteral("deunmed")}, QStringLiteral("from cadunmed order by 1"));
}

TfCnsCadPais::TfCnsCadPais(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadPais"), QStringLiteral("Consulta de Países"),
                     {kCodigo, QStringLiteral("Nome")}, {60, 300}, parent)
{
    Monta(SG, 400, 320);
    // The last argument lands after "where", so with nothing to filter 1=1 stands as the condition
    // that lets "order by" follow it.
    Preenche({QStringLiteral("cdPais"), QStringLiteral("nmPais")}, QStringLiteral("cadPais"),
             QStringLiteral("1=1 order by cdPais"));
}

TfCnsCadUF::TfCnsCadUF(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadUF"), QStringLiteral("Consulta de Estados"), {kCodigo, kDescricao},
                     {60, 300}, parent)
{
    Monta(SG, 400, 320);
    // Sorted by name, unlike the other lists here; the code only settles equal names.
    Preenche({QStringLiteral("cdUF"), QStringLiteral("nmUF")}, QStringLiteral("cadUF"),
             QStringLiteral("1=1 order by nmUF, cdUF"));
}

TfCnsAdmUsua::TfCnsAdmUsua(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsAdmUsua"), QStringLiteral("Consulta de Usuários"),
                     {kCodigo, QStringLiteral("Nome")}, {60, 300}, parent)
{
    Monta(SG, 400, 320);
    Preenche({QStringLiteral("cdUsua"), QStringLiteral("nmUsua")}, QStringLiteral("admUsua"),
             QStringLiteral("1=1 order by cdUsua"));
}

TfCnsAdmGrpUsua::TfCnsAdmGrpUsua(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsAdmGrpUsua"), QStringLiteral("Consulta de Grupos de Usuários"),
                     {kCodigo, kDescricao}, {60, 300}, parent)
{
    Monta(SG, 400, 320);
    Preenche({QStringLiteral("cdGrpUsua"), QStringLiteral("deGrpUsua")}, QStringLiteral("admGrpUsua"),
             QStringLiteral("1=1 order by cdGrpUsua"));
}

TfCnsSysGrpTela::TfCnsSysGrpTela(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsSysGrpTela"), QStringLiteral("Consulta de Grupos de Telas do Sistema"),
                     {kCodigo, kDescricao}, {60, 300}, parent)
{
    Monta(SG, 400, 320);
    Preenche({QStringLiteral("cdgrptela"), QStringLiteral("degrptela")}, QStringLiteral("sysgrptela"),
             QStringLiteral("1=1 order by cdgrptela"));
}
