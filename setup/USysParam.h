#pragma once
// The system parameters (SYSPARAM): an editable list filtered by words and by the screen
// that reads them; rows are saved and deleted in the grid. The support user can store the
// list as the parameter script of a system type.

#include "UQorCadastro.h"

#include <QPointer>

class TQorBitBtn;
class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorGrid;
class TQorLabel;
class TQorMemo;

class TfSysParam : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfSysParam(QWidget *parent = nullptr);

    TQorEdit *edFiltro;
    TQorBitBtn *bAtualizar;
    TQorCheckBox *cbOR;
    TQorComboEdit *cdTela;
    TQorEdit *deTela;
    TQorBitBtn *bVisualisar;
    TQorGrid *gdParam;
    TQorMemo *DeParam;
    TQorBitBtn *bSalvar;
    TQorBitBtn *bInsert;
    TQorBitBtn *bUpdate;
    TQorMemo *mmSQL;
    TQorLabel *LbCdTpSistema;
    TQorComboEdit *CdTpSistema;
    TQorEdit *DeTpSistema;
    TQorBitBtn *bTpSistema;

    // The filter of the list and of the reports.
    QString fMontaFiltro();

    void FormActivate();
    void ValidaCampos(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;
    void XollaMainRelatorio(QObject *sender) override;
    void gdParamAtualizaGrid(QObject *sender);
    void gdParamValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdParamSalvar(QObject *sender);
    void gdParamExcluir(QObject *sender);
    void gdParamRowEnter(QObject *sender, int oldRow, int &newRow);
    void bSalvarClick();
    void pGeraSQL(QObject *sender);
    void bTpSistemaClick();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    bool m_ligadoJanela = false;
};

// The open instance (empty while none is open).
inline QPointer<TfSysParam> fSysParam;
