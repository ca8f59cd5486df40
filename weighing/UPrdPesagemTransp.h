#pragma once
// Truck weighing: a truck is weighed when it enters the yard and again when it leaves,
// the net weight being the difference. One screen class serves receiving (gross weight
// on entry, tare on exit) and, through its subclass, shipping (tare first, gross on
// exit); the mode the launcher hands to pAjustaTela decides which, and everything the
// screen loads, lists and navigates stays within its own mode.

#include "UPrdPesagem.h"
#include "UQorConexao.h"

#include <optional>

class QButtonGroup;
class QFrame;
class QRadioButton;
class QShowEvent;
class QToolButton;
class QorQueryDataSet;
class TQorDateEdit;
class TQorDisplayGrid;
class TQorLabel;

class TfPrdPesagemTransp : public TfPrdPesagem, public QorReleitura
{
    Q_OBJECT
public:
    // After a save whose outcome the lost connection hid: the weighing and the history
    // as the server has them.
    void pReleDepoisDaQueda(bool concluida) override;

    explicit TfPrdPesagemTransp(QWidget *parent = nullptr);
    ~TfPrdPesagemTransp() override;

    // Form heights with the history hidden and shown.
    static constexpr int kAlturaSemHistorico = 430;
    static constexpr int kAlturaComHistorico = 600;

    TQorComboEdit *cdPro;
    TQorEdit *dePro;
    TQorEdit *cdUnMed;
    TQorComboEdit *nuPlaca;
    TQorComboEdit *nuPlaca2;
    TQorEdit *nmMotorista;
    TQorDateEdit *dtPesagem;
    TQorComboEdit *hrPesagem;
    TQorDateEdit *dtFecha;
    TQorComboEdit *hrFecha;
    TQorComboEdit *cdClifor;
    TQorEdit *nmCliFor;
    TQorEdit *nuNota;
    TQorComboEdit *cdTrans;
    TQorEdit *nmTrans;
    TQorNumericEdit *vlPesoNF;
    TQorNumericEdit *vlPesoEmbal;
    TQorNumericEdit *qtPesagem;
    TQorNumericEdit *qtSaida;
    TQorNumericEdit *qtLiquido;
    QRadioButton *rbAuto;
    QRadioButton *rbManual;
    TQorEdit *tpPesagem;
    TQorBitBtn *bVisualizar;
    TQorBitBtn *bImprimir;
    TQorBitBtn *bHistorico;
    TQorBitBtn *bAjuda;
    QFrame *pnBotoes;
    QToolButton *sbEntrada;
    QToolButton *sbSaida;
    QFrame *pnGrade;
    TQorDisplayGrid *gdPesagem;
    QorQueryDataSet *cdsPesagem;
    TQorDateEdit *dtEntradaIni;
    TQorDateEdit *dtEntradaFim;
    TQorDateEdit *dtSaidaIni;
    TQorDateEdit *dtSaidaFim;
    TQorBitBtn *bAtualizar;
    TQorLabel *lbPeso1;
    TQorLabel *lbPeso2;
    TQorLabel *lbData1;
    TQorLabel *lbData2;
    TQorLabel *lbFiltro1;
    TQorLabel *lbFiltro2;

    // Set-up by the launcher: "EXPEDIÇÃO" gives the shipping mode, anything else receiving.
    void pAjustaTela(QObject *sender, const QString &modo);

    bool bExpedicao() const { return m_expedicao; }
    // 'E' shipping, 'R' receiving: the mode letter of the rows this screen writes and reads.
    QChar tpTela() const;
    QString sDirIntegracao() const { return m_dirIntegracao; }
    Currency vlPesoMinimo() const { return m_pesoMinimo; }
    bool bManualLiberado() const { return m_manualLiberado; }
    bool bGradeVisivel() const { return m_gradeVisivel; }
    // Times the history was read (it is read when the mode is set and on each refresh).
    int historicoLido() const { return m_historicoLido; }

    // Handlers.
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    // The delete of every weighing; the deleted one leaves the history as a save puts one in.
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainNavega(QChar direcao) override;
    void pEntradaSaida(QToolButton *botao);
    void pAutoManual(QRadioButton *botao);
    void pImprimePesagem(QObject *sender);
    void bHistoricoClick();
    void gdPesagemAtualiza();
    void pLargurasHistorico();
    void gdPesagemDblClick();
    void bAjudaClick();

signals:
    // The ticket was sent to the report runner (view letter 'T' or 'D').
    void ticketPedido(QChar visualizacao);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void carregaPesagem() override;
    bool fCamposValidos(QObject *sender, bool salvar) override;
    void pNovaPesagem() override;
    // Only the weighings of this screen's mode.
    QString fFiltroNavegacao() const override;

private:
    void montaTela();
    void FormCreate();
    void pCalculaLiquido();
    // Only the weighing kind chosen ("Automática" or "Manual") is a Tab stop.
    void pTabNoTipoEscolhido();
    // Widens the screen's child window by up to `falta` pixels, as far as the workspace allows;
    // the pixels it grew.
    int alargaJanela(int falta);
    void agendaLargurasHistorico();
    void ajustaAltura(int altura);
    void focaSelecionando(QWidget *campo);
    // The entry date and hour follow the clock: the screen put them there (cleared, or a new
    // number left) and the operator has not typed over them.
    bool fEntradaNoRelogio() const;
    void pPoeEntradaNoRelogio();
    void pAtualizaHoraEntrada();
    // After a weighing is loaded: the save button in automatic mode, else the first weight
    // still to type (the entry weight, then the exit weight), else the save button.
    void focaPesoQueFalta();
    QString modoSQL() const;
    // The history's select, with the mode and the filters' dates as they stand.
    QString sqlHistorico() const;
    // The ticket of the weighing on the screen; `gravada`: the save just wrote it, so it is
    // not looked for first.
    void imprimePesagem(QChar vista, bool gravada);
    // The history's row of the weighing this save wrote (entry and exit as written, "mm/dd/yyyy
    // hh:mm"), in the fields and text forms the history's select gives; empty when a value
    // cannot be told without reading it.
    QStringList linhaHistorico(const QString &dtEntrada, const QString &dtSaida) const;
    // The saved weighing put into the history as written (its row replaced, taken out or put
    // in where the history's order places it); the history read again when that cannot be
    // told from the rows read (not open, its filters changed since, the row's place among
    // rows not read yet).
    void pPoeNoHistorico(const QStringList &linha);
    // The deleted weighing (its number as the history shows it) taken out of the rows read; the
    // history read again when it may be among the rows not read yet.
    void pTiraDoHistorico(const QString &numero);

    bool m_expedicao = false;
    QString m_dirIntegracao;
    Currency m_pesoMinimo;
    bool m_manualLiberado = false;
    bool m_gradeVisivel = false;
    bool m_telaMostrada = false;
    bool m_historicoAberto = false;
    int m_historicoLido = 0;
    int m_cargas = 0;
    QString m_tpCarregado; // tpPesagem of the weighing as it was loaded
    // The product, client and carrier codes whose description or name the screen holds, read
    // on the code's exit or with the weighing: a save does not read them again.
    QString m_proLido;
    QString m_cliLido;
    QString m_transLido;
    // The report folder as read with the weighing loaded (none for a new one).
    std::optional<QString> m_pastaRelatorios;
    // The report folder as read when the screen was made (with the integration folder): where
    // the ticket's template is looked for to prepare its select ahead of the first exit.
    QString m_pastaRelatoriosTela;
    bool m_entradaNoRelogio = false;
    QButtonGroup *m_direcao = nullptr;
};

// The shipping screen: the truck-weighing screen in its shipping mode, a class of its own
// so the launcher and the look-ups can tell the two apart.
class TfPrdPesagemExpedicao : public TfPrdPesagemTransp
{
    Q_OBJECT
public:
    explicit TfPrdPesagemExpedicao(QWidget *parent = nullptr);
};
