/*
 * Lists the rows of cadTipo by code, narrowed by a part of the description. Opening only puts the
 * cursor in the filter; AtlzSG builds the condition, fills the list and moves the focus to it.
 */
#include "UCnsCadTipo.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "QorXolla.h"
#include "UQorControles.h"
#include "UQorUtils.h"

namespace {
// Only the letters a to z change case, as the look-up always compared.
QString maiusculasAZ(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}
} // namespace

TfCnsCadTipo::TfCnsCadTipo(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("fCnsCadTipo"), QStringLiteral("Consulta de Tipos"),
                     {QStringLiteral("Código"), QStringLiteral("Descrição")}, {60, 300}, parent)
{
    // Comes first because the lines below use the XollaMain it creates.
    CriaXolla();
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    deTipo = new TQorEdit;
    deTipo->setObjectName(QStringLiteral("deTipo"));
    deTipo->setMaxLength(14);
    deTipo->XollaMain = XollaMain;
    AdicionaFiltro(QStringLiteral("Descrição:"), {deTipo});
    CriaRefazLista();
    SG->XollaMain = XollaMain;
    // the only look-up with a sizeable border
    Monta(SG, 420, 340, false, true);
}

void TfCnsCadTipo::FormActivate()
{
    pFocaControle(deTipo);
}

// A blank filter adds no condition, so the whole table is listed. Otherwise the text is searched
// anywhere in the description: "par" becomes '%PAR%'.
void TfCnsCadTipo::AtlzSG()
{
    TQorFiltroConsulta f;
    if (!deTipo->text().trimmed().isEmpty())
        f.Adiciona(QStringLiteral("Upper(deTipo) like ") + fAspas(u'%' + maiusculasAZ(deTipo->text()) + u'%')
                   + QStringLiteral(" and "));
    // The "1=1" completes the filter's trailing " and ", or stands alone when there is none, and
    // carries the order.
    Preenche({QStringLiteral("cdTipo"), QStringLiteral("deTipo")}, QStringLiteral("cadTipo"),
             f.Monta(QString(), QStringLiteral("1=1 order by cdTipo")));
    pFocaControle(SG);
}

void TfCnsCadTipo::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, deTipo);
}
