#pragma once
// Look-up of the truck weighings, by entry and exit period, product and client or
// supplier. The truck screens call it with an extra where-text of their own (the screen's
// kind, and for the exit only the weighings still open): it then fills at once and leaves
// the user's layout alone. The entry and exit weights are gross and tare, or tare and
// gross on the expedition screen, and the net weight follows the same rule.

#include "UCnsPrdPesagem.h"

class TfCnsPrdPesagemTransp : public TfCnsPrdPesagemBase
{
    Q_OBJECT
public:
    explicit TfCnsPrdPesagemTransp(QWidget *parent = nullptr);

    TQorDateEdit *dtEntradaIni = nullptr;
    TQorDateEdit *dtEntradaFim = nullptr;
    TQorDateEdit *dtSaidaIni = nullptr;
    TQorDateEdit *dtSaidaFim = nullptr;

    // Set on every activation: the main window's active screen is the expedition screen.
    bool bExpedicao = false;

    void AtlzSG() override;

protected:
    void FormActivate() override;
    QWidget *PrimeiroFiltro() const override;
    bool GuardaLayout() const override;
};
