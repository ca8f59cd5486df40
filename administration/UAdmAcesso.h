#pragma once
// The rights per user group and screen (ADMACESSO): an editable grid filtered by user
// group, screen group and screen. Each row is written when it is saved; the three
// "Marcar todos" boxes switch one right for every row listed (never this screen's own
// rows, so nobody locks himself out of it); "Incluir novas" creates the missing rows of a
// group or a screen with every right denied. The support user may store the rights of one
// group as the template of a system type (SYSTPSISTEMAIT).

#include "UQorCadastro.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorGrid;
class TQorRadioGroup;

class TfAdmAcesso : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmAcesso(QWidget *parent = nullptr);

    TQorComboEdit *cdGrpUsua;
    TQorEdit *deGrpUsua;
    TQorComboEdit *CdGrpTela;
    TQorEdit *DeGrpTela;
    TQorComboEdit *cdTela;
    TQorEdit *deTela;
    TQorBitBtn *QorBitBtn1;
    TQorBitBtn *bCriarAcesso;
    TQorRadioGroup *rgTipo;
    TQorCheckBox *cbAllAcess;
    TQorCheckBox *cbAllSave;
    TQorCheckBox *cbAllDelete;
    TQorGrid *tbAdmAcesso;
    QLabel *LbCdTpSistema;
    TQorComboEdit *CdTpSistema;
    TQorEdit *DeTpSistema;
    TQorBitBtn *bTpSistema;

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *) override {}
    void XollaMainExcluir(QObject *) override {}
    void XollaMainLimpar(QObject *sender) override;

    void AtlzGrid(QObject *sender);
    void tbAdmAcessoSalvar(QObject *sender);
    void tbAdmAcessoExcluir(QObject *sender);
    void checks(TQorCheckBox *sender);
    void bCriarAcessoClick();
    void rgTipoClick();
    void QorBitBtn1Click();
    void bTpSistemaClick();

    // The rights script of a group: one INSERT INTO ADMACESSO line per row (group, screen,
    // five flags 'S'/'N', parameter), each ended by CR LF, and one more CR LF at the end.
    // An empty value is written NULL; every other value is a quoted constant.
    static QString fScriptAcessos(const QList<QStringList> &linhas, const QString &usuario);
    // The folder of the script copies (created for the user alone); empty when it cannot be had.
    static QString fPastaScripts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carregaTipoSistema(bool avisaErro);
    // The "Marcar todos" boxes show the rows listed: ticked when every row they would switch
    // (all but this screen's own) has the right, unticked otherwise or with none listed.
    void mostraMarcas();
    // This screen's own code (its rows are never switched by the boxes).
    QString telaPropria();
    bool perguntaAteDecidir(const QString &texto);
    QString oculta() const;
};

// The open instance (empty while none is open).
inline QPointer<TfAdmAcesso> fAdmAcesso;
