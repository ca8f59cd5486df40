#pragma once
// Postal-code look-up: the streets of CADCEP, of one city when the caller or the user
// names it; keeps the user's layout.

#include "UCnsFrame.h"

class TQorComboEdit;
class TQorEdit;

class TfCnsCadCep : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadCep(QWidget *parent = nullptr);

    TQorComboEdit *CdCid = nullptr;
    TQorEdit *NmCid = nullptr;
    TQorEdit *cdUf = nullptr;

    void AtlzSG() override;
    void bOKClick() override;
    void ValidaCampos(QObject *sender);
    void XollaMainPesquisar(QObject *sender);

protected:
    void FormActivate() override;
    void FormClose() override;
};
