#pragma once
// The users (ADMUSUA) with, in a grid below, the branches each may work in (ADMUSUAFIL).
// A new user's first password is the user code in lower case, stored as its hash; the
// login makes the user choose another before letting him in. This screen never touches
// a stored password again.

#include "UQorCadastro.h"

#include <QPointer>

class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorGrid;

class TfAdmUsua : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmUsua(QWidget *parent = nullptr);

    TQorComboEdit *CdUsua;
    TQorEdit *NmUsua;
    TQorComboEdit *cdCaixa;
    TQorEdit *deCaixa;
    TQorComboEdit *cdFunc;
    TQorEdit *nmFunc;
    TQorCheckBox *IdMostraTodosCaixas;
    TQorCheckBox *idLimitar;
    TQorGrid *gdAdmUsuaFil;

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;

    void gdAdmUsuaFilAtualizaGrid(QObject *sender);
    void gdAdmUsuaFilValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdAdmUsuaFilSalvar(QObject *sender);
    void gdAdmUsuaFilExcluir(QObject *sender);
};

// The open instance (empty while none is open).
inline QPointer<TfAdmUsua> fAdmUsua;
