#pragma once
// Label weighing: one piece at a time is weighed for a client and a product, stored as a
// weighing and its label printed at once. The screen is made for a quick repeated cycle:
// after each save the number and the weight are cleared while everything else stays and
// the focus rests on the save button, so the next piece only needs that button.

#include "UPrdPesagem.h"

class TQorDateEdit;
class TQorMemo;

class TfPrdPesagemEtiq : public TfPrdPesagem
{
    Q_OBJECT
public:
    explicit TfPrdPesagemEtiq(QWidget *parent = nullptr);
    ~TfPrdPesagemEtiq() override;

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
    TQorCheckBox *cbVisualizar;
    TQorBitBtn *bConfig;

    // Handlers.
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void bConfigClick();

    // The number a scanned label gives: over 11 characters the check character at the end
    // goes and so do the leading zeros; a shorter text is returned as it is.
    static QString fNumeroEtiqueta(const QString &texto);

signals:
    // The label was sent to the report runner (view letter 'T' or 'D').
    void etiquetaPedida(QChar visualizacao);

protected:
    void carregaPesagem() override;
    bool fCamposValidos(QObject *sender, bool salvar) override;

private:
    void montaTela();
    void pCalculaLiquido();

    QString m_tpTelaCarregado; // tpTela of the weighing as it was loaded
};
