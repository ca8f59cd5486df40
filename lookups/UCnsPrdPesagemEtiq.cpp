/*
 * Lets the operator find weighings by number, period, product and client or supplier. The
 * constructor builds the filters and FormActivate loads the stored layout. On a refresh AtlzSG
 * copies the filters into a QorFiltroPesagem, fSQLCnsPrdPesagemEtiq turns it into a select, and
 * Abre shows the rows. Filled filters are joined with "and"; a blank one adds no condition.
 */
#include "UCnsPrdPesagemEtiq.h"

#include "QorControls.h"
#include "UCnsPrdPesagemSQL.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDigitos.h"

// The field names must match the columns of the select. Three are built there: NMCLIFOR and DEPRO
// join code and name, and QTLIQUIDO is gross less tare, so 1250.500 with a tare of 50.50 shows
// 1200.000.
TfCnsPrdPesagemEtiq::TfCnsPrdPesagemEtiq(QWidget *parent)
    : TfCnsPrdPesagemBase(QStringLiteral("fCnsPrdPesagemEtiq"), QStringLiteral("Consulta de expedição"),
                          {{QStringLiteral("NUPESAGEM"), QStringLiteral("Número"), 60},
                           {QStringLiteral("DTPESAGEM"), QStringLiteral("Data"), 75},
                           {QStringLiteral("NMCLIFOR"), QStringLiteral("Fornecedor/Cliente"), 170, true},
                           {QStringLiteral("NULOTE"), QStringLiteral("Lote"), 60},
                           {QStringLiteral("QTMILHEIRO"), QStringLiteral("Milheiro"), 60},
                           {QStringLiteral("DEPRO"), QStringLiteral("Produto"), 170, true},
                           {QStringLiteral("QTPESAGEM"), QStringLiteral("Peso bruto"), 80},
                           {QStringLiteral("VLPESOTAR"), QStringLiteral("Tara"), 70},
                           {QStringLiteral("QTLIQUIDO"), QStringLiteral("Peso líquido"), 80}},
                          parent)
{
    nuPesagem = new TQorEdit;
    nuPesagem->setObjectName(QStringLiteral("nuPesagem"));
    nuPesagem->XollaMain = XollaMain;
    nuPesagem->setMaximumWidth(120);
    // the number goes into the statement as an integer: nothing else can be typed
    pSoDigitos(nuPesagem, 14);
    AdicionaFiltro(QStringLiteral("Número:"), {nuPesagem});
    dtIni = CriaData("dtIni");
    dtFim = CriaData("dtFim");
    AdicionaPeriodo(QStringLiteral("Período:"), dtIni, dtFim);
    // Both calls are required here: AtlzSG reads cdPro and cdCliFor without a null test.
    CriaProduto();
    CriaCliFor();
    Termina(880, 500);
}

void TfCnsPrdPesagemEtiq::FormActivate()
{
    // Uses the same NomeLayout key that the base's FormClose saves under; the two must stay in
    // step.
    pCarregaLkpCfg(this, NomeLayout());
    pFocaControle(nuPesagem);
}

QWidget *TfCnsPrdPesagemEtiq::PrimeiroFiltro() const
{
    return nuPesagem;
}

void TfCnsPrdPesagemEtiq::AtlzSG()
{
    QorFiltroPesagem f;
    f.numero = nuPesagem->text();
    // The same day in both boxes finds that whole day, as the select runs from its midnight to
    // before the next one.
    f.dtIni = DataFiltro(dtIni);
    f.dtFim = DataFiltro(dtFim);
    f.cdCliFor = cdCliFor->Text();
    f.cdPro = cdPro->Text();
    Abre(fSQLCnsPrdPesagemEtiq(f), {{QStringLiteral("DTPESAGEM"), QStringLiteral("dd/mm/yyyy")},
                                    {QStringLiteral("QTMILHEIRO"), QStringLiteral(",0")},
                                    {QStringLiteral("QTPESAGEM"), QStringLiteral(",0.000")},
                                    {QStringLiteral("VLPESOTAR"), QStringLiteral(",0.00")},
                                    {QStringLiteral("QTLIQUIDO"), QStringLiteral(",0.000")}});
}
