#pragma once
// City look-up (display grid): filled on request, by a part of the name.

#include "UCnsFrame.h"

class TQorEdit;

class TfCnsCadCid : public TfCnsGradeBase
{
    Q_OBJECT
public:
    explicit TfCnsCadCid(QWidget *parent = nullptr);

    TQorEdit *nmCid = nullptr;
    TQorDisplayGrid *gdCadCid = nullptr;

    void AtlzSG() override;

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    bool m_focaFiltro = false;
};
