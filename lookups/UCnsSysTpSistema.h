#pragma once
// System-type look-up: filled on every activation, keeps the user's layout.

#include "UCnsFrame.h"

class TQorEdit;

class TfCnsSysTpSistema : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsSysTpSistema(QWidget *parent = nullptr);

    TQorEdit *cdTpSistema = nullptr;
    TQorEdit *deTpSistema = nullptr;

    void AtlzSG() override;

protected:
    void FormActivate() override;
    void FormClose() override;
};
