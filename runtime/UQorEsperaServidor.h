#pragma once
// The program's wait on a database server that does not answer (a network link that hangs
// instead of dropping). Every call on a server connection made by the screens runs off the
// screen's thread (the database layer's waiter road): the window keeps painting, the clock
// keeps time and the scale keeps being read meanwhile. Past a moment a small window names the
// wait with its elapsed time. Esc there, or the bound of the setting, first asks the server
// whether it is there: answering, the wait goes on and Esc cancels the statement alone (the
// action refused, the connection as it was); silent, the connection is given up and the call
// fails as a lost link: the network notice, and what became of a save read from what it
// wrote once the server answers again, as for any outage. What is typed during a wait is
// held and given once the call has answered.

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// Installs the waiter for the calling thread (the GUI thread, by the data module).
void pInstalaEsperaServidor();

// How long, in seconds, a call on the server is waited for before its connection is given
// up: key "EsperaServidor" of group [DefBD] in this computer's Qorvane.conf, 30 when absent
// or not a number from 5 to 3600.
int fEsperaServidorSegundos();
constexpr int kEsperaServidorPadrao = 30;

// Whether the program is waiting on the server now: a timer that would read or save skips
// its turn meanwhile.
bool fEsperandoServidor();

// Whether what was typed during the present action's wait was dropped (Esc, or a wait given
// up): the notice that ends the action says so, in these words.
bool fTeclasDescartadasNaAcao();
QString fTextoTeclasDescartadas();

// The window of a wait given up stays until the notice that tells the outage shows: the
// notice's caller takes it away first (the action's end does, should no notice come).
void pFechaJanelaEspera();

// Between the steps of a save: an Esc of this action that was not carried out (its call had
// ended on its own before the server could cancel it) refuses the step, as a statement
// cancelled on the server would have been (fb::Error kCancelled, "Operação cancelada: nada
// foi gravado."). A step after which the save is done on the server is not asked: the
// action's end then says the Esc came too late.
void pRecusaSeEscSemEfeito();

// The program is ending: a wait under way is given up at once, without asking the server.
void pInterrompeEspera();

// The wait's window.
class TfEsperaServidor : public QDialog
{
    Q_OBJECT
public:
    explicit TfEsperaServidor(QWidget *owner);
    // Shows how long it has waited, of `limite` ms.
    void pMostra(qint64 decorrido, qint64 limite);
    // The connection is being given up.
    void pDesistindo();
    // The server answered the probe: the wait goes on for as long as the operation takes.
    void pRespondendo(qint64 decorrido);
    // The statement's cancel asked of the server.
    void pCancelando();
    // The window and field that get the keyboard back once the window goes, when it is kept
    // after its wait.
    void pDevolveDepois(QWidget *ativa, QWidget *foco);
    void pDevolucao(QPointer<QWidget> &ativa, QPointer<QWidget> &foco) const;
    // Esc taken into account: a later one counts again.
    void pLimpaCancelada() { m_cancelada = false; }
    // Esc, "Cancelar" or the window's close pressed since it was shown.
    bool cancelada() const { return m_cancelada; }

    QLabel *lbMsg = nullptr;
    QLabel *lbTempo = nullptr;
    QProgressBar *pbEspera = nullptr;
    QPushButton *bCancela = nullptr;

    // How long a call waits before the window shows.
    static constexpr int kMostraApos = 1000;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_cancelada = false;
    QPointer<QWidget> m_ativa;
    QPointer<QWidget> m_foco;
};
