#include "UQorEsperaServidor.h"

#include "FbWait.h"
#include "UQorMsg.h"
#include "FbClient.h"
#include "QorDialogHook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <deque>
#include <memory>
#include <optional>

// The keyboard's own road (what the platform does with a key typed: a shortcut first, then the
// window's focus), exported by QtGui for key events made by a program.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace {

// How long the server is given to answer the probe of a wait at its bound or at Esc.
constexpr int kSondaMs = 2500;

struct EstadoEspera;
EstadoEspera &estado();

// What is typed while a call waits: held, and given once the call has answered, in order,
// to the window and field that have the keyboard then, as if typed at that moment (what the
// action did with the focus meanwhile counts). A wait given up drops them. Keys typed while
// some are still held join the end of the line, so that none overtakes another.
//
// A key is taken when the platform asks whether it is a shortcut (ShortcutOverride), before
// any shortcut could act on it; its press, when it comes, goes nowhere. The wait's window is
// not modal in the platform's sense, which would drop outright a key aimed at the window
// that had the keyboard a moment before.
class TeclasRetidas : public QObject
{
public:
    struct Tecla
    {
        int key;
        Qt::KeyboardModifiers mods;
        QString texto;
        bool repetida;
        ushort vezes;
        bool operator==(const Tecla &o) const { return key == o.key && mods == o.mods && texto == o.texto; }
    };

    static TeclasRetidas &instancia()
    {
        // never torn down: the filter of the application for its whole life
        static TeclasRetidas *t = [] {
            auto *r = new TeclasRetidas;
            qApp->installEventFilter(r);
            return r;
        }();
        return *t;
    }

    // Drops what is held; true when something was.
    bool descarta()
    {
        const bool havia = !m_fila.empty();
        m_fila.clear();
        m_tomada.reset();
        return havia;
    }
    // Given back in order once no wait is under way.
    void entregaDepois()
    {
        if (m_fila.empty() || m_agendada)
            return;
        m_agendada = true;
        QTimer::singleShot(0, this, [this] { entrega(); });
    }
    // A wait inside the delivery of a key holds what is typed meanwhile.
    bool entregando() const { return m_entregando; }
    void setEntregando(bool e) { m_entregando = e; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (m_entregando)
            return false;
        const bool esperando = fb::callWaiting();
        switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            // during a wait the mouse works the wait's window alone
            return esperando && !daEspera(o);
        case QEvent::Close:
            // nor is another window closed under it: closing it (its title bar's button, Alt+F4)
            // asks what Esc asks, and the window stays until the operator closes it again
            if (esperando && !daEspera(o) && (o->isWindowType() || (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()))) {
                e->ignore();
                // the window manager's close (the title bar's button, Alt+F4) reaches the
                // platform's window first, a close asked by the program the widget
                const bool visivel = o->isWindowType() ? static_cast<QWindow *>(o)->isVisible()
                                                       : static_cast<QWidget *>(o)->isVisible();
                if (visivel)
                    escNaEspera();
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        if (!esperando && m_fila.empty()) {
            m_tomada.reset();
            return false;
        }
        auto *k = static_cast<QKeyEvent *>(e);
        // a modifier pressed alone (the Alt of Alt+F4, a Shift let go) types nothing: it is
        // not held, nor counted as typed when what is held is dropped
        switch (k->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            e->accept();
            return true;
        default:
            break;
        }
        // Esc during a wait is the wait's own, wherever the keyboard is
        if (esperando && k->key() == Qt::Key_Escape) {
            if (t == QEvent::KeyPress)
                escNaEspera();
            e->accept();
            return true;
        }
        const Tecla tecla{k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count())};
        if (t == QEvent::ShortcutOverride) {
            // no shortcut now: the key is held, and its press, should it come, goes nowhere
            e->accept();
            m_fila.push_back(tecla);
            m_tomada = tecla;
        } else if (t == QEvent::KeyPress) {
            if (m_tomada && *m_tomada == tecla)
                m_tomada.reset();
            else
                m_fila.push_back(tecla);
        }
        // a release goes with its press, given again as a whole
        if (!esperando)
            entregaDepois();
        return true;
    }

private:
    void entrega()
    {
        m_agendada = false;
        if (m_fila.empty())
            return;
        if (fb::callWaiting() || esperaEmCurso()) {
            m_agendada = true;
            QTimer::singleShot(20, this, [this] { entrega(); });
            return;
        }
        const Tecla k = m_fila.front();
        m_fila.pop_front();
        QWidget *ativa = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        QWindow *janela = ativa ? ativa->windowHandle() : QGuiApplication::focusWindow();
        if (janela) {
            const QPointer<QWindow> viva = janela;
            m_entregando = true;
            qt_handleKeyEvent(janela, QEvent::KeyPress, k.key, k.mods, k.texto, k.repetida, k.vezes);
            if (viva)
                qt_handleKeyEvent(janela, QEvent::KeyRelease, k.key, k.mods, k.texto, k.repetida, k.vezes);
            m_entregando = false;
        }
        entregaDepois();
    }

    static bool esperaEmCurso();
    static void escNaEspera();
    static bool daEspera(QObject *o);

    std::deque<Tecla> m_fila;
    std::optional<Tecla> m_tomada; // held at its ShortcutOverride, its press still to come
    bool m_agendada = false;
    bool m_entregando = false;
};

struct EstadoEspera
{
    // the window of the waits under way (one for a wait inside another, a timer's)
    std::unique_ptr<TfEsperaServidor> janela;
    int niveis = 0;
    // The operator (or the bound) gave a wait up in this action: a call of the same action
    // that does not answer at once is given up too, without a second window to leave.
    bool desistiu = false;
    QString palavras;
    // the program is ending: the wait under way is given up at once
    bool encerrando = false;

    // The action's wait, over all its calls: the window counts it and the bound is on it.
    bool acaoEmCurso = false;
    qint64 esperadoMs = 0;    // by the action's calls that have ended
    qint64 proximaSonda = 0;  // the action's wait at which the bound asks the server
    bool respondendo = false; // the server answered a probe in this action
    // Esc pressed in this action and not yet carried out: its call ended on its own first.
    // The action's next call is cancelled at once (the server has just answered).
    bool escPendente = false;
    // what was typed during this action's wait was dropped
    bool teclasDescartadas = false;
    // A cancel asked on the server in this action, and the count of the cancels carried out
    // then: unchanged once the action's calls have ended, the call had ended on its own
    // before the cancel reached it.
    bool cancelPedido = false;
    quint64 cancelsAntes = 0;
    // the wait was given up and its window is kept until the notice that tells it shows
    bool janelaAteOAviso = false;
};

EstadoEspera &estado()
{
    // never torn down: a program ended from inside a wait (its display gone) must not
    // destroy the window under the wait's feet
    static EstadoEspera *e = new EstadoEspera;
    return *e;
}

// Esc pressed in this action and not carried out: its call ended on its own first, or the
// cancel sent reached the server after the call had ended.
bool escSemEfeito()
{
    const EstadoEspera &s = estado();
    return s.escPendente || (s.cancelPedido && fb::cancelsTaken() == s.cancelsAntes);
}

void fechaJanela();

bool TeclasRetidas::esperaEmCurso()
{
    return estado().niveis > 0;
}

void TeclasRetidas::escNaEspera()
{
    if (TfEsperaServidor *j = estado().janela.get())
        j->reject();
}

bool TeclasRetidas::daEspera(QObject *o)
{
    TfEsperaServidor *j = estado().janela.get();
    if (!j)
        return false;
    if (o->isWindowType())
        return o == j->windowHandle();
    auto *w = qobject_cast<QWidget *>(o);
    return w && (w == j || j->isAncestorOf(w));
}

qint64 relogioMs()
{
    static QElapsedTimer t = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return t.elapsed();
}

// The action ends when the event loop runs again outside every wait.
void fimDaAcaoDepois()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        EstadoEspera &s = estado();
        if (s.niveis > 0 || fb::callWaiting()) {
            fimDaAcaoDepois();
            return;
        }
        const bool semEfeito = escSemEfeito();
        const bool teclas = s.teclasDescartadas;
        // a cancel of this action still on its way stops no request of the next
        fb::actionEnded();
        fechaJanela();
        s.desistiu = false;
        s.acaoEmCurso = false;
        s.esperadoMs = 0;
        s.respondendo = false;
        s.escPendente = false;
        s.cancelPedido = false;
        s.teclasDescartadas = false;
        // Esc came when the server had already done the whole action: say so, since the
        // operator expects it undone
        if (semEfeito)
            pMensagemSimples(QStringLiteral("A operação já estava concluída no servidor quando o Esc foi tecleado: ela "
                                            "não foi cancelada.")
                             + (teclas ? u' ' + fTextoTeclasDescartadas() : QString()));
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

// The keyboard back to the window that had it, on the field that window holds now: the one
// it had, or the one the action put the focus on meanwhile (a screen opened under the wait).
void devolveTeclado(QWidget *ativa, QWidget *foco)
{
    if (!ativa || !ativa->isVisible())
        return;
    ativa->activateWindow();
    if (QApplication::activeWindow() != ativa)
        QApplication::setActiveWindow(ativa);
    QWidget *agora = ativa->focusWidget();
    if (!agora || !agora->isVisible())
        agora = foco;
    if (agora && agora->isVisible() && agora->window() == ativa && !agora->hasFocus())
        agora->setFocus(Qt::ActiveWindowFocusReason);
}

void esperaDaAcao(fb::PendingCall &c, qint64 inicio);

void esperaServidor(fb::PendingCall &c)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        while (!c.waitFor(1000)) {
        }
        return;
    }
    EstadoEspera &s = estado();
    if (!s.acaoEmCurso) {
        s.acaoEmCurso = true;
        s.esperadoMs = 0;
        s.proximaSonda = qint64(fEsperaServidorSegundos()) * 1000;
        fimDaAcaoDepois();
    }
    // the action's count goes on from its calls before, from when this one began
    const qint64 inicio = relogioMs() - c.elapsed();
    const auto soma = qScopeGuard([&s, inicio] { s.esperadoMs += relogioMs() - inicio; });
    esperaDaAcao(c, inicio);
}

void esperaDaAcao(fb::PendingCall &c, qint64 inicio)
{
    EstadoEspera &s = estado();
    TeclasRetidas &teclas = TeclasRetidas::instancia();
    // a key being given back when this wait began: what is typed now is held behind the rest
    const bool entregando = teclas.entregando();
    teclas.setEntregando(false);
    const auto fim = qScopeGuard([&] { teclas.setEntregando(entregando); });
    if (s.desistiu) {
        c.giveUp(s.palavras);
        while (!c.waitFor(20))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // a cancel of an earlier call of this action that came after that call had ended: this
    // one is cancelled at once, as when the Esc came as that call ended
    if (!s.escPendente && escSemEfeito())
        s.escPendente = true;
    const qint64 limite = qint64(fEsperaServidorSegundos()) * 1000;
    const auto decorrido = [&s, inicio] { return s.esperadoMs + relogioMs() - inicio; };
    // A moment without the window: what is typed meanwhile waits in its queue, as for any
    // answer that comes at once (each call's own moment: a link slow by a fraction of a second
    // shows no window for its many requests). Shown, the count is the action's.
    while (c.elapsed() < TfEsperaServidor::kMostraApos && !s.escPendente) {
        if (c.waitFor(20))
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // This thread may have been busy past the moment (a long paint, a timer's work) while
    // the server answered meanwhile: no window for a call that has ended.
    if (c.waitFor(0))
        return;
    // the window that had the keys, and its field, get them back once the wait is over
    QPointer<QWidget> ativa;
    QPointer<QWidget> foco;
    if (!s.janela) {
        ativa = QApplication::activeWindow();
        foco = QApplication::focusWidget();
        s.janela = std::make_unique<TfEsperaServidor>(donoDaJanela());
        if (s.respondendo)
            s.janela->pRespondendo(decorrido());
        else
            s.janela->pMostra(decorrido(), limite);
        s.janela->show();
        s.janela->raise();
        s.janela->activateWindow();
    }
    ++s.niveis;
    // Keys reach no window: Esc is the wait's, the rest is held (above). At
    // the bound, or at Esc, the server is asked whether it is there: answering, the wait goes
    // on (and Esc cancels the statement alone); silent, the connection is given up.
    QPointer<TfEsperaServidor> janela = s.janela.get();
    bool sondando = false;
    bool escNaSonda = false;
    bool cancelou = false;
    qint64 cancelouEm = 0; // the action's wait when the cancel was sent
    bool escNestaChamada = false;
    // Esc drops what is held at once, whatever the wait does then
    auto descartaTeclas = [&] {
        if (teclas.descarta())
            s.teclasDescartadas = true;
    };
    // the statement alone cancelled on the server, the connection left as it is
    auto cancela = [&] {
        s.escPendente = false;
        descartaTeclas();
        if (!c.cancel(QStringLiteral("Operação cancelada: nada foi gravado.")
                      + (s.teclasDescartadas ? u' ' + fTextoTeclasDescartadas() : QString())))
            return false;
        s.cancelPedido = true;
        s.cancelsAntes = fb::cancelsTaken();
        cancelou = true;
        cancelouEm = decorrido();
        janela->pCancelando();
        return true;
    };
    // Esc came during an earlier call of this action, which ended on its own before it could
    // be cancelled: the server answered just now, this call is cancelled without asking again
    if (s.escPendente && janela && !cancela())
        s.escPendente = true;
    // The call is given up for `palavras`: what is typed is dropped and the action ends after it.
    auto desiste = [&](const QString &palavras) {
        s.palavras = palavras;
        s.desistiu = true;
        s.escPendente = false;
        // a cancel sent before has no say any more: the outage tells what became of the action
        s.cancelPedido = false;
        descartaTeclas();
        janela->pDesistindo();
        c.giveUp(s.palavras);
    };
    while (!c.waitFor(20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!janela)
            continue;
        if (c.givenUp())
            continue;
        if (s.encerrando) {
            desiste(QStringLiteral("o programa foi encerrado durante a espera pelo servidor de banco de dados"));
            continue;
        }
        const bool esc = janela->cancelada();
        if (esc) {
            janela->pLimpaCancelada();
            descartaTeclas();
            escNestaChamada = true;
        }
        if (cancelou && !sondando && (esc || decorrido() >= cancelouEm + limite)) {
            // The statement's cancel was sent and its call still runs: its own link does not
            // move, whatever the server answers on another connection. Another Esc, or the
            // bound passing again, gives the connection up.
            desiste(esc ? QStringLiteral("a espera pelo servidor de banco de dados foi interrompida (Esc) após %1")
                              .arg(segundos(decorrido()))
                        : QStringLiteral("o servidor de banco de dados não respondeu em %1").arg(segundos(limite)));
            continue;
        }
        if (!sondando && (esc || decorrido() >= s.proximaSonda)) {
            sondando = true;
            escNaSonda = esc;
            c.probe(kSondaMs);
            continue;
        }
        if (sondando) {
            escNaSonda = escNaSonda || esc;
            const fb::PendingCall::Probe p = c.probed();
            if (p == fb::PendingCall::Probe::Running) {
                // the count goes on while the server is asked
                if (s.respondendo)
                    janela->pRespondendo(decorrido());
                else
                    janela->pMostra(decorrido(), limite);
                continue;
            }
            sondando = false;
            if (p == fb::PendingCall::Probe::Answered) {
                s.respondendo = true;
                s.proximaSonda = decorrido() + limite;
                if (!escNaSonda || !cancela())
                    janela->pRespondendo(decorrido());
                continue;
            }
            desiste(escNaSonda ? QStringLiteral("a espera pelo servidor de banco de dados foi interrompida (Esc) após %1")
                                     .arg(segundos(decorrido()))
                               : QStringLiteral("o servidor de banco de dados não respondeu em %1").arg(segundos(limite)));
        } else if (cancelou) {
            // the statement's cancel on its way
        } else if (s.respondendo) {
            janela->pRespondendo(decorrido());
        } else {
            janela->pMostra(decorrido(), limite);
        }
    }
    // Esc asked for while the call ended on its own (the server was asked meanwhile): the
    // action's next call is cancelled; what was typed goes with it
    if (escNestaChamada && !cancelou && !c.givenUp())
        s.escPendente = true;
    if (c.givenUp() || cancelou || s.escPendente)
        descartaTeclas();
    if (--s.niveis == 0) {
        s.encerrando = false;
        // a wait given up keeps its window ("Desligando a conexão...") until the notice
        // that tells the outage takes its place: the screen never looks idle in between
        if (s.desistiu && s.janela) {
            s.janelaAteOAviso = true;
            s.janela->pDevolveDepois(ativa, foco);
            return;
        }
        s.janela.reset();
        // what the window's going away changes in the platform's activation first, so that
        // the window that had the keys keeps them afterwards
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        devolveTeclado(ativa, foco);
        teclas.entregaDepois();
    }
}

// The window kept after a wait given up goes, the keyboard back where it was.
void fechaJanela()
{
    EstadoEspera &s = estado();
    if (!s.janelaAteOAviso || s.niveis > 0)
        return;
    s.janelaAteOAviso = false;
    QPointer<QWidget> ativa, foco;
    if (s.janela)
        s.janela->pDevolucao(ativa, foco);
    s.janela.reset();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    devolveTeclado(ativa, foco);
    TeclasRetidas::instancia().entregaDepois();
}

} // namespace

void pInstalaEsperaServidor()
{
    fb::setCallWaiter(&esperaServidor);
    qorSetBeforeMessage(&fechaJanela);
}

int fEsperaServidorSegundos()
{
    QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
    bool ok = false;
    const int v = s.value(QStringLiteral("DefBD/EsperaServidor")).toInt(&ok);
    return ok && v >= 5 && v <= 3600 ? v : kEsperaServidorPadrao;
}

QString fTextoTeclasDescartadas()
{
    return QStringLiteral("O que foi digitado durante a espera não foi aproveitado.");
}

bool fTeclasDescartadasNaAcao()
{
    return estado().teclasDescartadas;
}

bool fEsperandoServidor()
{
    return fb::callWaiting();
}

void pFechaJanelaEspera()
{
    fechaJanela();
}

void pRecusaSeEscSemEfeito()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !escSemEfeito())
        return;
    EstadoEspera &s = estado();
    // carried out here: the action's end does not tell it as done
    s.escPendente = false;
    s.cancelPedido = false;
    if (TeclasRetidas::instancia().descarta())
        s.teclasDescartadas = true;
    const QString texto = QStringLiteral("Operação cancelada: nada foi gravado.")
                          + (s.teclasDescartadas ? u' ' + fTextoTeclasDescartadas() : QString());
    fb::Error e(texto, 0, fb::kCancelled);
    e.setCodes({fb::kCancelled});
    throw e;
}

void pInterrompeEspera()
{
    if (estado().niveis > 0)
        estado().encerrando = true;
}

TfEsperaServidor::TfEsperaServidor(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TfEsperaServidor"));
    setWindowTitle(QStringLiteral("Banco de dados"));
    // Not modal in the platform's sense, which would drop the keys aimed at the window that
    // had the keyboard: the wait holds those, and keeps the mouse off the other windows.
    setWindowModality(Qt::NonModal);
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
    // wide enough for its longest words, and as tall as its rows once laid out with the texts
    // they then hold (a height fixed before it was shown left a strip of the last row cut off)
    lbMsg->setMinimumWidth(qMax(356, lbMsg->fontMetrics().horizontalAdvance(QStringLiteral(
                                         "O servidor está respondendo: aguardando a conclusão da operação..."))
                                         + 8));
    v->setSizeConstraint(QLayout::SetFixedSize);
}

void TfEsperaServidor::pMostra(qint64 decorrido, qint64 limite)
{
    // the bound is where the server is asked: the count stops there meanwhile
    const qint64 ate = qMin(decorrido, limite);
    pbEspera->setRange(0, int(limite / 100));
    pbEspera->setValue(int(ate / 100));
    lbTempo->setText(QStringLiteral("%1 de %2 - Esc cancela").arg(segundos(ate), segundos(limite)));
}

void TfEsperaServidor::pDevolveDepois(QWidget *ativa, QWidget *foco)
{
    m_ativa = ativa;
    m_foco = foco;
}

void TfEsperaServidor::pDevolucao(QPointer<QWidget> &ativa, QPointer<QWidget> &foco) const
{
    ativa = m_ativa;
    foco = m_foco;
}

void TfEsperaServidor::pDesistindo()
{
    lbMsg->setText(QStringLiteral("Desligando a conexão com o servidor de banco de dados..."));
    lbTempo->clear();
    bCancela->setEnabled(false);
}

void TfEsperaServidor::pRespondendo(qint64 decorrido)
{
    lbMsg->setText(QStringLiteral("O servidor está respondendo: aguardando a conclusão da operação..."));
    pbEspera->setRange(0, 0);
    lbTempo->setText(QStringLiteral("%1 - Esc cancela").arg(segundos(decorrido)));
}

void TfEsperaServidor::pCancelando()
{
    lbMsg->setText(QStringLiteral("Cancelando a operação no servidor..."));
    lbTempo->clear();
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
