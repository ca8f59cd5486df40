#pragma once
// Screen look-up: filled on request, by description (found without its "&" marks) and
// object name.

#include "UCnsFrame.h"

class TQorEdit;

class TfCnsSysTela : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsSysTela(QWidget *parent = nullptr);

    TQorEdit *DeTela = nullptr;
    TQorEdit *cdObj = nullptr;

    void AtlzSG() override;

protected:
    void FormActivate() override;
};
