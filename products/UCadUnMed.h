#pragma once
// Units of measure (CADUNMED): a code and a description that products point to.

#include "UQorConexao.h"

#include <QWidget>

class QCloseEvent;
class TQorComboEdit;
class TQorEdit;
class TQorLabel;
class TQorXolla;

class TfCadUnMed : public QWidget, public QorReleitura
{
    Q_OBJECT
public:
    explicit TfCadUnMed(QWidget *parent = nullptr);
    ~TfCadUnMed() override;

    TQorXolla *XollaMain;
    TQorLabel *lbCdUnMed;
    TQorComboEdit *CdUnMed;
    TQorLabel *lbDeUnMed;
    TQorEdit *DeUnMed;

    // After a save whose answer the lost connection hid, once the server answers again:
    // the unit read again as a registry screen reads its record.
    void pReleDepoisDaQueda(bool concluida) override;

    void ValidaCampos(QObject *sender);
    void XollaMainSalvar(QObject *sender);
    void XollaMainExcluir(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainPrimeiro(QObject *sender);
    void XollaMainAnterior(QObject *sender);
    void XollaMainPosterior(QObject *sender);
    void XollaMainUltimo(QObject *sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void navega(QChar direcao);
};

// The open unit screen, if any.
extern TfCadUnMed *fCadUnMed;
