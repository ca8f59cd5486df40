#pragma once
// Timed weighing: the weight on the scale is recorded for one product at a fixed interval
// of minutes, without anyone pressing a key. Each weighing becomes a row of its own and
// rewrites the weight file that other programs read; the screen can be saved by hand too.

#include "UPrdPesagem.h"

#include <QDateTime>

class QTimer;
class TQorDateEdit;
class TQorLabel;
class TQorMemo;

class TfPrdPesagemTimer : public TfPrdPesagem
{
    Q_OBJECT
public:
    explicit TfPrdPesagemTimer(QWidget *parent = nullptr);
    ~TfPrdPesagemTimer() override;

    static constexpr int kIntervaloTimer = 1000; // ms between two ticks

    TQorComboEdit *cdPro;
    TQorEdit *dePro;
    TQorEdit *cdUnMed;
    TQorDateEdit *dtPesagem;
    TQorComboEdit *hrPesagem;
    TQorNumericEdit *qtPesagem;
    TQorMemo *deObs;
    TQorNumericEdit *nuMinutos;
    TQorLabel *lbUltimaPesagem;
    TQorLabel *lbProximaPesagem;
    // Why the last timed turn wrote nothing (empty and hidden once a turn saves): a turn is
    // never held by a box, since no one may be there to answer it.
    TQorLabel *lbAvisoPesagem;
    TQorBitBtn *bAjuda;
    QTimer *Timer1;

    // Set-up by the launcher; this screen has nothing to set up.
    void pAjustaTela(QObject *sender, const QString &modo);

    QDateTime dtUltimaPesagem() const { return m_ultimaPesagem; }
    QString sDirIntegracao() const { return m_dirIntegracao; }
    // The whole minutes of the interval field (0 when it holds none).
    int fMinutos() const;

    // Handlers.
    void Timer1Timer();
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void bAjudaClick();

signals:
    // One tick of the timer has been handled.
    void tique();

protected:
    void closeEvent(QCloseEvent *event) override;
    void carregaPesagem() override;
    bool fCamposValidos(QObject *sender, bool salvar) override;

private:
    void montaTela();
    void FormCreate();
    void salva(bool peloTimer);
    // What a timed turn leaves on the screen: nothing once it saved, else why it did not
    // (also in the log pane).
    void pContaTurno(const QDateTime &turno, bool gravou, const QStringList &recusas);
    // The interval shown in whole minutes with its unit: "1 minuto", "5 minutos".
    void pMostraMinutos(int n);

    QDateTime m_ultimaPesagem;
    // when this screen last saved a weighing (timed or by hand); none yet when invalid
    QDateTime m_pesagemFeita;
    QString m_dirIntegracao;
    QString m_tpTelaCarregado; // tpTela of the weighing as it was loaded
    bool m_salvando = false;
    bool m_peloTimer = false; // the save under way is a timed turn
    int m_caixasAbertas = 0;  // boxes of a save by hand open now
};
