#pragma once
// The live weight of a weighing screen: the scale port `cpBalanca` with the settings of this
// computer, the "Ativar balança" box that opens and closes it, and the receive handler that
// turns each reading into the weight shown on the screen. Every weighing screen owns one.

#include "Currency.h"
#include "ReadingJoiner.h"
#include "ScalePort.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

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
    // Converts one whole reading into the live weight (0 when it does not convert).
    void mostraLeitura(const QString &leitura);
    // Closes the port; the live weight keeps its value.
    void fechar();

    ScalePort &cpBalanca() { return m_port; }
    bool ativo() const { return m_ativo; }
    Currency vlPesoAtual() const { return m_peso; }
    QString mascara() const { return m_mascara; }
    int decimais() const { return m_decimais; }
    QString modelo() const { return m_modelo; }

    // A warning for the user, through the program's message presenter.
    static void showMessage(const QString &text);

signals:
    void vlPesoAtualChanged(Currency peso);

private:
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
};
