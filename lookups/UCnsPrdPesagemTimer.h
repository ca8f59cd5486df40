#pragma once
// Look-up of the weighings from the timed-weighing screen, by period and product. It
// lists every weighing the filters admit and opens empty until the user refreshes.

#include "UCnsPrdPesagem.h"

class TfCnsPrdPesagemTimer : public TfCnsPrdPesagemBase
{
    Q_OBJECT
public:
    explicit TfCnsPrdPesagemTimer(QWidget *parent = nullptr);

    TQorDateEdit *dtIni = nullptr;
    TQorDateEdit *dtFim = nullptr;

    void AtlzSG() override;

protected:
    void FormActivate() override;
    QWidget *PrimeiroFiltro() const override;
};
