#pragma once
// Branch look-up: the branches with their companies; the caller may limit them with an
// extra where-text (then the branch's number within its company is returned when the
// system works with companies).

#include "UCnsFrame.h"
#include "UQorConsultas.h"

class TfCnsSysFil : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsSysFil(QWidget *parent = nullptr);

    void AtlzSG() override;

protected:
    void FormActivate() override;

private:
    bool m_usaEmpresa = false;
};
