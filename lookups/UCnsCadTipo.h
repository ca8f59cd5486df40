#pragma once
// Type look-up: filled on request, by a part of the description.

#include "UCnsFrame.h"

class TQorEdit;

class TfCnsCadTipo : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadTipo(QWidget *parent = nullptr);

    TQorEdit *deTipo = nullptr;

    void AtlzSG() override;
    void XollaMainLimpar(QObject *sender);

protected:
    void FormActivate() override;
};
