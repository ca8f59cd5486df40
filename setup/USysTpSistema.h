#pragma once
// The system types (SYSTPSISTEMA, SYSTPSISTEMAIT): stored templates of the system
// configuration, one branch's configuration, the rights of chosen user groups and the
// system parameters. The screen registers the types, shows and edits their scripts, checks
// the configuration scripts against the database catalogue and, for the support user,
// applies a type in one transaction: the system configuration, the chosen branch's
// configuration (the branch keeping its identity and passwords), the rights of the groups
// whose scripts the type holds (after a question; the other groups keep theirs, and an
// apply that would take the applying user's rights to the access-rights screen or to this
// one is refused) and the system parameters; the type becomes the active one.

#include "UQorCadastro.h"

#include <QList>
#include <QPointer>

class QListWidget;
class QTabWidget;
class TQorBitBtn;
class TQorComboEdit;
class TQorEdit;
class TQorGrid;
class TQorMemo;

class TfSysTpSistema : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfSysTpSistema(QWidget *parent = nullptr);

    TQorComboEdit *CdTpSistema;
    TQorEdit *DeTpSistema;
    QTabWidget *PC;
    QListWidget *DeSysConfig;
    TQorMemo *DeSysConfigRich;
    TQorBitBtn *bAlterarSysConfig;
    TQorComboEdit *cdFil;
    TQorEdit *nmFil;
    QListWidget *DeAdmConfig;
    TQorMemo *DeAdmConfigRich;
    TQorBitBtn *bAlterarAdmConfig;
    TQorGrid *GdTelas;
    QListWidget *DeAdmAcesso;
    TQorMemo *DeAdmAcessoTmp;
    TQorBitBtn *bAlterarAdmAcesso;
    QListWidget *DeSysParam;
    TQorMemo *DeSysParamTmp;
    TQorBitBtn *bAlterarSysParam;
    TQorEdit *CdTpSistemaAtual;
    TQorEdit *DeTpSistemaAtual;
    TQorBitBtn *bOK;

    // Numbers (from 0) of the script lines refused by the check, per list.
    QList<int> LinhasInvalidasSysConfig;
    QList<int> LinhasInvalidasAdmConfig;
    QList<int> LinhasInvalidasAdmAcesso;
    QList<int> LinhasInvalidasSysParam;

    void ValidaCampos(QObject *sender) override;
    int fGrava() override;
    int fExclui() override;
    void XollaMainLimpar(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;

    void GdTelasAtualizaGrid(QObject *sender);
    void GdTelasValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void GdTelasSalvar(QObject *sender);
    void GdTelasExcluir(QObject *sender);
    void GdTelasRowEnter(QObject *sender, int oldRow, int &newRow);
    void bAtlzDeAdmAcesso(int linha);

    void bAlterarSysConfigClick();
    void bAlterarAdmConfigClick();
    void bAlterarAdmAcessoClick();
    void bAlterarSysParamClick();
    // The check of a configuration script (Sender: its "Alterar" button); false when a line
    // was refused.
    bool bValidarClick(QObject *sender);
    // "Substituir Configurações".
    void bOKClick();

private:
    void alterna(QListWidget *lista, TQorMemo *editor);
    void mostraAtiva();
    void redesenha();
};

// The open instance (empty while none is open).
inline QPointer<TfSysTpSistema> fSysTpSistema;
