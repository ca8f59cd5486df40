/*
 * Fills a grid with truck weighings filtered by two date pairs, product and client or supplier.
 * Activation has to come before a fill: it stores in bExpedicao which kind of screen is active,
 * names the two weight columns to match and, when there is extra where-text, refreshes the grid.
 * AtlzSG builds the statement from that same flag and text, so the column titles and the net
 * weight agree.
 */
#include "UCnsPrdPesagemTransp.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "UCnsPrdPesagemSQL.h"
#include "UQorAbreTela.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorUtils.h"

namespace {

// The expedition screen is a subclass of the truck screen, known here by its class name
// only (the weighing screens live above the look-ups).
bool telaExpedicao()
{
    // The class name must match exactly: a class derived from the expedition screen with its own
    // Q_OBJECT reports another name and gives false, as does having no active screen.
    const QWidget *tela = fTelaAtiva();
    return tela && QLatin1String(tela->metaObject()->className()) == QLatin1String("TfPrdPesagemExpedicao");
}

} // namespace

TfCnsPrdPesagemTransp::TfCnsPrdPesagemTransp(QWidget *parent)
    : TfCnsPrdPesagemBase(QStringLiteral("fCnsPrdPesagemTransp"), QStringLiteral("Consulta das pesagens"),
                          {{QStringLiteral("NUPESAGEM"), QStringLiteral("Número"), 60},
                           {QStringLiteral("NUPLACA"), QStringLiteral("Placa"), 70},
                           {QStringLiteral("NUPLACA2"), QStringLiteral("Carreta"), 70},
                           {QStringLiteral("DEPRO"), QStringLiteral("Produto"), 240, true},
                           {QStringLiteral("NMCLIFOR"), QStringLiteral("Fornecedor/Cliente"), 240, true},
                           {QStringLiteral("DTPESAGEM"), QStringLiteral("Entrada"), 65},
                           {QStringLiteral("QTPESAGEM"), QStringLiteral("Peso bruto"), 80},
                           {QStringLiteral("DTFECHA"), QStringLiteral("Saída"), 65},
                           {QStringLiteral("QTSAIDA"), QStringLiteral("Peso tara"), 80},
                           {QStringLiteral("QTLIQUIDO"), QStringLiteral("Peso líquido"), 80}},
                          parent)
{
    dtEntradaIni = CriaData("dtEntradaIni");
    dtEntradaFim = CriaData("dtEntradaFim");
    AdicionaPeriodo(QStringLiteral("Entrada:"), dtEntradaIni, dtEntradaFim);
    dtSaidaIni = CriaData("dtSaidaIni");
    dtSaidaFim = CriaData("dtSaidaFim");
    AdicionaPeriodo(QStringLiteral("Saída:"), dtSaidaIni, dtSaidaFim);
    CriaProduto();
    CriaCliFor();
    // wide enough for a code with its name in "Produto" and "Fornecedor/Cliente"
    Termina(1100, 520);
    // plates read as typed and as the ticket prints them, and are found typed either way
    for (const QString &campo : {QStringLiteral("NUPLACA"), QStringLiteral("NUPLACA2")})
        DefineFormato(campo, QString::fromLatin1(kMascaraPlaca));
}

// Makes the same test as FormActivate does before loading the layout. Keep the two alike, so that
// a layout is stored only for a window that also loaded it.
bool TfCnsPrdPesagemTransp::GuardaLayout() const
{
    return sFiltroExtra.isEmpty();
}

void TfCnsPrdPesagemTransp::FormActivate()
{
    if (sFiltroExtra.isEmpty())
        pCarregaLkpCfg(this, NomeLayout());
    pFocaControle(dtEntradaIni);
    // Set before the refresh below, because AtlzSG passes the flag on and it decides the sign of
    // the net weight. A truck that enters at 15000 and leaves at 40000 has a net weight of 25000
    // with the flag set, but -25000 without it.
    bExpedicao = telaExpedicao();
    TQorDataSetModel *m = gdPesagem->Model();
    // Both titles are written in either case, so a window activated again under another kind of
    // screen does not keep the titles of the previous one.
    m->SetDisplayLabel(QStringLiteral("QTPESAGEM"), bExpedicao ? QStringLiteral("Peso tara") : QStringLiteral("Peso bruto"));
    m->SetDisplayLabel(QStringLiteral("QTSAIDA"), bExpedicao ? QStringLiteral("Peso bruto") : QStringLiteral("Peso tara"));
    if (!sFiltroExtra.isEmpty())
        gdPesagem->Atualiza(gdPesagem);
}

QWidget *TfCnsPrdPesagemTransp::PrimeiroFiltro() const
{
    return dtEntradaIni;
}

void TfCnsPrdPesagemTransp::AtlzSG()
{
    QorFiltroPesagem f;
    f.dtIni = DataFiltro(dtEntradaIni);
    f.dtFim = DataFiltro(dtEntradaFim);
    f.dtSaidaIni = DataFiltro(dtSaidaIni);
    f.dtSaidaFim = DataFiltro(dtSaidaFim);
    f.cdCliFor = cdCliFor->Text();
    f.cdPro = cdPro->Text();
    Abre(fSQLCnsPrdPesagemTransp(f, bExpedicao, sFiltroExtra),
         {{QStringLiteral("DTPESAGEM"), QStringLiteral("dd/mm/yy")},
          {QStringLiteral("DTFECHA"), QStringLiteral("dd/mm/yy")},
          // truck weights in whole units, as the truck screens and their history show them
          {QStringLiteral("QTPESAGEM"), QStringLiteral(",0")},
          {QStringLiteral("QTSAIDA"), QStringLiteral(",0")},
          {QStringLiteral("QTLIQUIDO"), QStringLiteral(",0")}});
}
