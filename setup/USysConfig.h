#pragma once
// The system configuration (SYSCONFIG, one row): 300 settings on tabs built from the
// column table (USysConfigColunas.h), loaded on opening and by "Carregar da base", written
// by "Salvar" in one update (the row is created first when the table is empty). Besides
// the row: the column list of the title consultation, the client-status colours, the
// reset of the reference-code sequence, a filter showing only the fields one screen
// reads (its hints name those screens), the update data (SYSATLZ) and, for the support
// user, storing the configuration as a system type's script.

#include "UQorCadastro.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QListWidget;
class QTabWidget;
class TQorBitBtn;
class TQorButton;
class TQorCheckBox;
class TQorComboEdit;
class TQorCorBox;
class TQorEdit;
class TQorLabel;
class TQorMemo;

class TfSysConfig : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfSysConfig(QWidget *parent = nullptr);
    ~TfSysConfig() override;

    QTabWidget *PC;
    TQorEdit *nmCliFor;
    TQorLabel *LbCdTpSistema;
    TQorComboEdit *CdTpSistema;
    TQorEdit *DeTpSistema;
    TQorBitBtn *bTpSistema;
    TQorBitBtn *bAtlzSeqCdProRef;
    QListWidget *ListBox1;
    TQorButton *bPrimeiro;
    TQorButton *bUltimo;
    TQorButton *bParaCima;
    TQorButton *bParaBaixo;
    TQorButton *bConsTitPadrao;
    TQorEdit *tpBase;
    TQorEdit *idCliente;
    TQorEdit *nuVersao;
    TQorButton *bSalvarAtlz;
    TQorButton *bCarregar;
    TQorButton *bSalvar;
    TQorCheckBox *CkGeraLog;
    TQorLabel *LbFiltro;
    TQorComboEdit *CdFiltro;
    TQorCheckBox *CbSemelh;
    TQorBitBtn *bAtlzCampos;

    // A column's control (any case), a description or a colour box by name.
    QWidget *Campo(const QString &nome) const;
    TQorCorBox *CorBox(const QString &coluna) const;

    QString fSQLUpdate() const;
    QString fScriptTipo() const;

    void bCarregarClick();
    void bSalvarClick(QObject *sender);
    void ValidaCampos(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void bConsTitPadraoClick();
    void MoveListBox(QObject *sender);
    void pAdicionaColunaConsTit(const QString &codigo);
    void pAtualizaConsTitCols();
    void bAtlzSeqCdProRefClick();
    void bAtlzCamposClick();
    void bSalvarAtlzClick();
    void pMontaHints();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void montaTela();
    QHash<QString, QWidget *> m_campos;
    QHash<QString, TQorCorBox *> m_cores;
    QList<QPair<QString, QString>> m_padroesCor;
    // The fields were emptied by the clear (F5) and not loaded again: a save then writes an
    // empty configuration, so it asks first.
    bool m_limpo = false;
};

inline QPointer<TfSysConfig> fSysConfig;
