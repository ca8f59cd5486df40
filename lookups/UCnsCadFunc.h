#pragma once
// Employee and salesman look-up: by name, situation and region, limited to the user's
// region when the login has one.

#include "UCnsFrame.h"

class TQorComboBox;
class TQorComboEdit;
class TQorEdit;

class TFCnsCadFunc : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TFCnsCadFunc(QWidget *parent = nullptr);

    TQorEdit *nmFunc = nullptr;
    TQorComboBox *idAtivo = nullptr;
    TQorComboEdit *CdRegiao = nullptr;
    TQorEdit *deRegiao = nullptr;

    void AtlzSG() override;
    void ValidaCampos(QObject *sender);
    void XollaMainPesquisar(QObject *sender);

protected:
    void FormActivate() override;

private:
    bool m_focaFiltro = false;
    bool m_atualizaAoAbrir = false;
};
