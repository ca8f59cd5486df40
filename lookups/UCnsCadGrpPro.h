#pragma once
// Product-group look-up: the group rows of CADPRO, indented by their hierarchy, with three
// sort combos; keeps the user's layout.

#include "UCnsFrame.h"

class TQorEdit;

class TfCnsCadGrpPro : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadGrpPro(QWidget *parent = nullptr);

    TQorEdit *dePro = nullptr;
    TQorEdit *cdPro = nullptr;
    TQorEdit *deMasc = nullptr;

    void AtlzSG() override;
    void XollaMainLimpar(QObject *sender);

protected:
    void FormActivate() override;
    void FormClose() override;

private:
    bool m_focaFiltro = false;
    // The stored layout is put back once, as the screen first shows: an activation after a
    // nested look-up keeps the sort and filters the operator set meanwhile.
    bool m_layoutCarregado = false;
};
