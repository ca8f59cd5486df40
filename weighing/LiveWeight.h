#pragma once
// The live weight of a weighing screen: the scale port `cpBalanca` with the settings of this
// computer, the "Ativar balança" box that opens and closes it, and the receive handler that
// turns each reading into the weight shown on the screen. Every weighing screen owns one.
// A reading counts only while it is fresh: a scale that stops sending (cable pulled, scale
// switched off, port closed) must not leave its last weight on the screen, where a save
// would store it as a new weighing.

#include "Currency.h"
#include "ReadingJoiner.h"
#include "ScalePort.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QAbstractButton;
class QWidget;
class TQorNumericEdit;

// After this long without a valid reading the scale is silent: the live weight shows
// kTextoSemLeitura and no save takes a weight from it until the next valid reading.
constexpr int kBalancaSilenciosaMs = 3000;
// What the live-weight field shows while the scale is silent or its port is closed.
QString fTextoSemLeitura();

// Reads the scale settings of this computer into the port and the mask, decimals and model
// fields. A missing key changes nothing; an empty value leaves its setting as it is. Returns
// an error text when a stored index is not a whole number (the settings after it stay as
// they were), empty otherwise.
QString pLeConfigBalanca(ScalePort &cpBalanca, QString &mascara, int &decimais, QString &modelo);

class LiveWeight : public QObject
{
    Q_OBJECT
public:
    // screen: the weighing screen, parent of the messages shown to the user.
    explicit LiveWeight(QWidget *screen);
    ~LiveWeight() override;

    // Decimal places of the screen's live-weight field: the weight is held rounded to them.
    void setCasasDecimais(int places) { m_casas = places; }
    int casasDecimais() const { return m_casas; }

    // Ties the screen's "Ativar balança" box to the port; with tick the box is ticked now,
    // which reads the settings and opens the port, as a weighing screen does when created.
    void bindAtivar(QAbstractButton *cbAtivar, bool tick);

    void pLeConfigBalanca();
    void cbAtivarClick(bool ticked);
    void cpBalancaRxChar(const QString &text);
    // Converts one whole reading into the live weight (0 when it does not convert; only a
    // reading that converts makes the scale fresh again).
    void mostraLeitura(const QString &leitura);
    // Closes the port; the live weight shows the scale silent.
    void fechar();

    // The field the live weight is shown in: the weight of a fresh reading, else
    // fTextoSemLeitura(). Shown at once with the present state.
    void mostraEm(TQorNumericEdit *campo);
    // Shows the present state in the field again (after a clear of the whole screen).
    void pMostraPeso();

    // Whether the last valid reading is fresh: the port is open and one came within
    // kBalancaSilenciosaMs. A reading found stale here turns the display silent at once.
    bool leituraValida();
    // The weight a save takes from the scale: the live weight while its reading is fresh.
    // Otherwise nothing: the user is told why and that nothing was saved.
    std::optional<Currency> fPesoParaGravar();
    // Why there is no weight to take now (empty while the reading is fresh).
    QString motivoSemPeso();
    // Why a save takes no weight now: as motivoSemPeso, and also while the last reading of a
    // fresh scale did not convert.
    QString motivoSemPesoParaGravar();

    ScalePort &cpBalanca() { return m_port; }
    bool ativo() const { return m_ativo; }
    // The last weight converted, fresh or not (what fPesoParaGravar checks before handing it out).
    Currency vlPesoAtual() const { return m_peso; }
    QString mascara() const { return m_mascara; }
    int decimais() const { return m_decimais; }
    QString modelo() const { return m_modelo; }

    // A warning for the user, through the program's message presenter.
    static void showMessage(const QString &text);

signals:
    void vlPesoAtualChanged(Currency peso);
    // No valid reading for kBalancaSilenciosaMs, or the port closed: no weight to take.
    void silenciou();

private:
    // The scale has no fresh reading: shown so, and so until the next valid one.
    void silencia();

    QPointer<QWidget> m_screen;
    ScalePort m_port;
    ReadingStream m_leituras;
    QPointer<QAbstractButton> m_cbAtivar;
    QString m_mascara;
    int m_decimais = 0;
    QString m_modelo;
    int m_casas = 0;
    bool m_ativo = false;
    Currency m_peso;
    // A valid reading came within the bound (and the silence timer has not yet run out).
    bool m_fresca = false;
    // The last reading converted into a weight.
    bool m_convertida = false;
    QElapsedTimer m_desdeLeitura;
    QTimer m_silencio;
    QPointer<TQorNumericEdit> m_campo;
};
