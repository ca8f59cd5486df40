#include "UQorEsperaServidor.h"

#include "FbWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

struct EstadoEspera
{
    // the window of the waits under way (one for a wait inside another, a timer's)
    std::unique_ptr<TfEsperaServidor> janela;
    int niveis = 0;
    // The operator (or the bound) gave a wait up in this action: a call of the same action
    // that does not answer at once is given up too, without a second window to leave.
    bool desistiu = false;
    QString palavras;
};

EstadoEspera &estado()
{
    static EstadoEspera e;
    return e;
}

// The action ends when the event loop runs again outside every wait.
void fimDaAcaoDepois()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (estado().niveis > 0 || fb::callWaiting())
            fimDaAcaoDepois();
        else
            estado().desistiu = false;
    });
}

QString segundos(qint64 ms)
{
    const qint64 s = ms / 1000;
    return s == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(s);
}

QWidget *donoDaJanela()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void devolveTeclado(QWidget *ativa, QWidget *foco)
{
    if (!ativa || !ativa->isVisible())
        return;
    ativa->activateWindow();
    if (QApplication::activeWindow() != ativa)
        QApplication::setActiveWindow(ativa);
    if (foco && foco->isVisible() && foco->window() == ativa)
        foco->setFocus(Qt::ActiveWindowFocusReason);
}

void esperaServidor(fb::PendingCall &c)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        while (!c.waitFor(1000)) {
        }
        return;
    }
    EstadoEspera &s = estado();
    if (s.desistiu) {
        c.giveUp(s.palavras);
        while (!c.waitFor(20))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    const qint64 limite = qint64(fEsperaServidorSegundos()) * 1000;
    // A moment without the window: what is typed meanwhile waits in its queue, as for any
    // answer that comes at once.
    while (c.elapsed() < TfEsperaServidor::kMostraApos) {
        if (c.waitFor(20))
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // the window that had the keys, and its field, get them back once the wait is over
    QPointer<QWidget> ativa;
    QPointer<QWidget> foco;
    if (!s.janela) {
        ativa = QApplication::activeWindow();
        foco = QApplication::focusWidget();
        s.janela = std::make_unique<TfEsperaServidor>(donoDaJanela());
        s.janela->pMostra(c.elapsed(), limite);
        s.janela->show();
        s.janela->raise();
        s.janela->activateWindow();
    }
    ++s.niveis;
    // the window is modal: keys reach it alone, and it takes only Esc
    QPointer<TfEsperaServidor> janela = s.janela.get();
    while (!c.waitFor(20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!janela)
            continue;
        if (c.givenUp())
            continue;
        const bool cancelada = janela->cancelada();
        if (cancelada || c.elapsed() >= limite) {
            s.palavras = cancelada ? QStringLiteral("a espera pelo servidor de banco de dados foi interrompida (Esc) após %1")
                                         .arg(segundos(c.elapsed()))
                                   : QStringLiteral("o servidor de banco de dados não respondeu em %1").arg(segundos(limite));
            if (!s.desistiu) {
                s.desistiu = true;
                fimDaAcaoDepois();
            }
            janela->pDesistindo();
            c.giveUp(s.palavras);
        } else {
            janela->pMostra(c.elapsed(), limite);
        }
    }
    if (--s.niveis == 0) {
        s.janela.reset();
        devolveTeclado(ativa, foco);
    }
}

} // namespace

void pInstalaEsperaServidor()
{
    fb::setCallWaiter(&esperaServidor);
}

int fEsperaServidorSegundos()
{
    QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
    bool ok = false;
    const int v = s.value(QStringLiteral("DefBD/EsperaServidor")).toInt(&ok);
    return ok && v >= 5 && v <= 3600 ? v : kEsperaServidorPadrao;
}

bool fEsperandoServidor()
{
    return fb::callWaiting();
}

TfEsperaServidor::TfEsperaServidor(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TfEsperaServidor"));
    setWindowTitle(QStringLiteral("Banco de dados"));
    setWindowModality(Qt::ApplicationModal);
    // a title and no buttons of the window manager's but the close, which counts as Esc
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    lbMsg = new QLabel(QStringLiteral("Aguardando o servidor de banco de dados..."), this);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbTempo = new QLabel(this);
    lbTempo->setObjectName(QStringLiteral("lbTempo"));
    pbEspera = new QProgressBar(this);
    pbEspera->setObjectName(QStringLiteral("pbEspera"));
    pbEspera->setTextVisible(false);
    bCancela = new QPushButton(QStringLiteral("Cancelar"), this);
    bCancela->setObjectName(QStringLiteral("bCancela"));
    bCancela->setAutoDefault(false);
    connect(bCancela, &QPushButton::clicked, this, &TfEsperaServidor::reject);
    auto *h = new QHBoxLayout;
    h->addWidget(lbTempo, 1);
    h->addWidget(bCancela);
    v->addWidget(lbMsg);
    v->addWidget(pbEspera);
    v->addLayout(h);
    // the window as tall as its rows once laid out with the texts they then hold: a height
    // fixed before it was shown left a strip of the last row cut off
    pbEspera->setMinimumWidth(356);
    v->setSizeConstraint(QLayout::SetFixedSize);
}

void TfEsperaServidor::pMostra(qint64 decorrido, qint64 limite)
{
    pbEspera->setRange(0, int(limite / 100));
    pbEspera->setValue(int(qMin(decorrido, limite) / 100));
    lbTempo->setText(QStringLiteral("%1 de %2 - Esc cancela").arg(segundos(decorrido), segundos(limite)));
}

void TfEsperaServidor::pDesistindo()
{
    lbMsg->setText(QStringLiteral("Desligando a conexão com o servidor de banco de dados..."));
    lbTempo->clear();
    bCancela->setEnabled(false);
}

void TfEsperaServidor::reject()
{
    // the wait decides when the window goes: it stays until the call has let go
    m_cancelada = true;
}

void TfEsperaServidor::closeEvent(QCloseEvent *event)
{
    m_cancelada = true;
    event->ignore();
}
