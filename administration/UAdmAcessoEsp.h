#pragma once
// The named special rights of a user (ADMACESSOESP): one user at a time, a name and
// "Usar acesso" per row. A panel composes names of the form AE_[USUARIO_<user>_]<screen>
// _ORIGEM_<origin> from the two lists of the system configuration, and a double click on
// such a row takes the name apart into the panel again. The screen opens ready to add a
// right and returns there after every clear.

#include "UQorCadastro.h"

#include <QPointer>

class QGroupBox;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboBox;
class TQorComboEdit;
class TQorEdit;
class TQorGrid;

class TfAdmAcessoEsp : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmAcessoEsp(QWidget *parent = nullptr);

    TQorComboEdit *cdUsua;
    TQorEdit *nmUsua;
    TQorEdit *nuSeq;
    TQorEdit *nmAcessoEsp;
    TQorCheckBox *idOK;
    TQorGrid *gdAdmAcessoEsp;
    TQorBitBtn *bAtualizar;
    TQorBitBtn *bAtlzSoAEUsua;
    QGroupBox *GbAEUsua;
    TQorComboBox *NmTela;
    TQorComboEdit *CdUsuaAcesso;
    TQorEdit *nmUsuaAcesso;
    TQorComboBox *IdOrig;
    TQorBitBtn *bSalvar;

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void XollaMainPrimeiro(QObject *) override {}
    void XollaMainAnterior(QObject *) override {}
    void XollaMainPosterior(QObject *) override {}
    void XollaMainUltimo(QObject *) override {}

    void gdAdmAcessoEspAtualizaGrid(QObject *sender);
    void gdAdmAcessoEspDblClick();
    void bSalvarClick();

    // The name the panel composes: "AE_" [+ "USUARIO_" + user + "_"] + screen + "_ORIGEM_" +
    // origin, upper case.
    static QString fComporNome(const QString &usuario, const QString &tela, const QString &origem);
    // A name taken apart: user, screen and origin (empty parts when it is not of that form).
    struct TPartesNome
    {
        QString usuario;
        QString tela;
        QString origem;
    };
    static TPartesNome fDecomporNome(const QString &nome);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carregaLinha(const QString &numero);
};

// The open instance (empty while none is open).
inline QPointer<TfAdmAcessoEsp> fAdmAcessoEsp;
