#pragma once
// Units of measure (CADUNMED): a code and a description that products point to.

#include <QWidget>

class QCloseEvent;
class TQorComboEdit;
class TQorEdit;
class TQorLabel;
class TQorXolla;

class TfCadUnMed : public QWidget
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
