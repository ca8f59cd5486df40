#pragma once
// Look-up of the weighings from the label-weighing screen, by number, period, product and
// client or supplier. It lists every weighing the filters admit, of any kind, and opens
// empty until the user refreshes.

#include "UCnsPrdPesagem.h"

class TfCnsPrdPesagemEtiq : public TfCnsPrdPesagemBase
{
    Q_OBJECT
public:
    explicit TfCnsPrdPesagemEtiq(QWidget *parent = nullptr);

    TQorEdit *nuPesagem = nullptr; // digits only
    TQorDateEdit *dtIni = nullptr;
    TQorDateEdit *dtFim = nullptr;

    void AtlzSG() override;

protected:
    void FormActivate() override;
    QWidget *PrimeiroFiltro() const override;
};
