/*
 * Shows weighings in a grid filtered by a date pair and a product. The constructor builds the
 * columns and filters, and activation loads the saved layout and puts the focus on the first date.
 * AtlzSG turns the filters into a statement and passes it to Abre with the display formats.
 */
#include "UCnsPrdPesagemTimer.h"

#include "QorControls.h"
#include "UCnsPrdPesagemSQL.h"
#include "UQorConsulta.h"
#include "UQorControles.h"

TfCnsPrdPesagemTimer::TfCnsPrdPesagemTimer(QWidget *parent)
    : TfCnsPrdPesagemBase(QStringLiteral("fCnsPrdPesagemTimer"), QStringLiteral("Consulta de pesagens com temporizador"),
                          {{QStringLiteral("NUPESAGEM"), QStringLiteral("Número"), 70},
                           {QStringLiteral("DTPESAGEM"), QStringLiteral("Data"), 80},
                           {QStringLiteral("DEPRO"), QStringLiteral("Produto"), 260, true},
                           {QStringLiteral("QTPESAGEM"), QStringLiteral("Peso bruto"), 90}},
                          parent)
{
    dtIni = CriaData("dtIni");
    dtFim = CriaData("dtFim");
    AdicionaPeriodo(QStringLiteral("Período:"), dtIni, dtFim);
    CriaProduto();
    Termina(560, 460);
}

void TfCnsPrdPesagemTimer::FormActivate()
{
    pCarregaLkpCfg(this, NomeLayout());
    pFocaControle(dtIni);
}

QWidget *TfCnsPrdPesagemTimer::PrimeiroFiltro() const
{
    return dtIni;
}

void TfCnsPrdPesagemTimer::AtlzSG()
{
    // Only the two dates and the product are set here; the other fields stay empty, and an empty
    // field adds no condition to the statement.
    QorFiltroPesagem f;
    f.dtIni = DataFiltro(dtIni);
    f.dtFim = DataFiltro(dtFim);
    f.cdPro = cdPro->Text();
    Abre(fSQLCnsPrdPesagemTimer(f), {{QStringLiteral("DTPESAGEM"), QStringLiteral("dd/mm/yyyy")},
                                     {QStringLiteral("QTPESAGEM"), QStringLiteral(",0.000")}});
}
