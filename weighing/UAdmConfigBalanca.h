#pragma once
// Scale configuration of this computer and the scale tests: the port settings, model, mask
// and decimals that the weighing screens read, the raw text the scale sends, a continuous
// test and a test on request, and the raw text saved to a file for support.

#include "Currency.h"
#include "ReadingJoiner.h"

#include <QTimer>
#include <QWidget>

class QCloseEvent;
class QShowEvent;
class QTabWidget;
class QWidget;
class ScalePort;
class TQorBitBtn;
class TQorButton;
class TQorCheckBox;
class TQorComboBox;
class TQorEdit;
class TQorLabel;
class TQorMemo;
class TQorNumericEdit;
class TQorRadioGroup;

class TfAdmConfigBalanca : public QWidget
{
    Q_OBJECT
public:
    // The file the raw readings are saved to.
    static QString nomeArquivoRetorno();
    // The mask help shown by "?".
    static QString textoAjudaMascara();

    explicit TfAdmConfigBalanca(QWidget *parent = nullptr);
    ~TfAdmConfigBalanca() override;

    // How long the test on request waits for the scale, and how long the line must stay
    // quiet, once text has come, before the reading counts as complete (milliseconds).
    int EsperaBalanca = 3000;
    int SilencioLeitura = 100;

    TQorLabel *lbTitulo;
    TQorLabel *lbConfig;
    TQorComboBox *idPort;
    TQorComboBox *idBaudRate;
    TQorComboBox *idDataBits;
    TQorComboBox *idParity;
    TQorComboBox *idStopBits;
    TQorRadioGroup *rgControlRTS;
    TQorRadioGroup *rgControlDTR;
    TQorCheckBox *idOutCTSFlow;
    TQorCheckBox *idOutDSRFlow;
    TQorCheckBox *idXonXoffOut;
    TQorCheckBox *idXonXoffIn;
    TQorComboBox *deModelo;
    TQorNumericEdit *QtDecimais;
    TQorEdit *deMascara;
    TQorButton *btnHelp;
    TQorMemo *mmBalanca;
    TQorCheckBox *idPula;
    TQorButton *btnLimpar;
    TQorButton *bSalvarTexto;
    QTabWidget *pcTestes;
    QWidget *tsContinuo;
    QWidget *tsBotao;
    TQorCheckBox *cbAtivar;
    TQorNumericEdit *vlPesoAuto;
    TQorLabel *lbOKAuto;
    TQorBitBtn *bPesoBalanca;
    TQorNumericEdit *vlPeso;
    TQorLabel *lbOk;
    TQorBitBtn *bSalvar;
    TQorBitBtn *bCarregar;
    ScalePort *cpBalanca;

    // The weights of the two tests as converted (the fields show two decimals).
    Currency pesoAuto() const { return m_pesoAuto; }
    Currency peso() const { return m_peso; }
    // Where the last "Salvar em Arquivo" wrote.
    QString arquivoRetorno() const { return m_arquivoRetorno; }

    void FormShow();
    void bCarregarClick();
    void bSalvarClick();
    void deModeloChange();
    void btnHelpClick();
    void cbAtivarClick();
    void pPesar();
    void cpBalancaRxChar(const QString &text);
    // The continuous test's result for one whole reading.
    void mostraLeituraContinua(const QString &leitura);
    void bPesoBalancaClick();
    void btnLimparClick();
    void bSalvarTextoClick();
    void pConfiguraBalanca();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void pAjustaModelo();
    void montaTela();
    void mostraResultado(bool valido, Currency peso, TQorNumericEdit *campo, TQorLabel *rotulo);
    void acrescentaMemo(const QString &text);
    int decimaisTela() const;
    // The continuous test's scale is silent (no valid reading within the weighing screens'
    // bound, or its port closed): its last weight is not shown as if it were still there.
    void mostraSilencio();

    ReadingStream m_leituras;
    QTimer m_silencio;
    Currency m_pesoAuto;
    Currency m_peso;
    QString m_arquivoRetorno;
    bool m_mostrada = false;
    bool m_pesando = false;
    bool m_fecharDepois = false;
};

// Puts the raw readings beside the program, or in the user's data folder when the program's
// folder cannot be written. Lines end in CR LF, text in Windows-1252. Returns the path written,
// empty on failure (erro then says why).
QString fGravaRetornoBalanca(const QString &texto, QString *erro);
