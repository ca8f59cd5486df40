#pragma once
// Label weighing: one piece at a time is weighed for a client and a product, stored as a
// weighing and its label printed at once. The screen is made for a quick repeated cycle:
// after each save the number and the weight are cleared while everything else stays and
// the focus rests on the save button, so the next piece only needs that button.

#include "Currency.h"

#include <QWidget>

class LiveWeight;
class QCloseEvent;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorMemo;
class TQorNumericEdit;
class TQorXolla;

class TfPrdPesagemEtiq : public QWidget
{
    Q_OBJECT
public:
    explicit TfPrdPesagemEtiq(QWidget *parent = nullptr);
    ~TfPrdPesagemEtiq() override;

    TQorXolla *XollaMain;
    TQorComboEdit *nuPesagem;
    TQorDateEdit *dtPesagem;
    TQorComboEdit *cdClifor;
    TQorEdit *nmCliFor;
    TQorComboEdit *cdPro;
    TQorEdit *dePro;
    TQorEdit *cdUnMed;
    TQorMemo *deObs;
    TQorNumericEdit *qtPesagem;
    TQorNumericEdit *vlPesoTar;
    TQorNumericEdit *qtLiquido;
    TQorEdit *nuLote;
    TQorNumericEdit *qtMilheiro;
    TQorNumericEdit *vlPesoAtual;
    TQorCheckBox *cbAtivar;
    TQorCheckBox *cbVisualizar;
    TQorBitBtn *bSalvar;
    TQorBitBtn *bConfig;
    LiveWeight *balanca;

    // Handlers.
    void XollaMainSalvar(QObject *sender);
    void XollaMainExcluir(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainNavega(QChar direcao);
    void XollaMainRelatorio(QObject *sender);
    void ValidaCampos(QObject *sender);
    void bConfigClick();

    // The number a scanned label gives: over 11 characters the check character at the end
    // goes and so do the leading zeros; a shorter text is returned as it is.
    static QString fNumeroEtiqueta(const QString &texto);

signals:
    // The label was sent to the report runner (view letter 'T' or 'D').
    void etiquetaPedida(QChar visualizacao);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void montaTela();
    void carregaPesagem();
    bool validaCliFor();
    bool validaProduto();
    void pCalculaLiquido();
    void pNovaPesagem();

    QString m_tpTelaCarregado; // tpTela of the weighing as it was loaded
};
