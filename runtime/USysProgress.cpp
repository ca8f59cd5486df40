/*
 * Keeps a progress bar and a message on top while a long job runs. The constructor publishes the
 * window in fSysProgress, pInicia sets the range and centres it, and pAvanca moves the bar one
 * step, repaints at intervals and calls the observer. closeEvent and the destructor both withdraw
 * the pointer.
 */
#include "USysProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfSysProgress *fSysProgress = nullptr;

namespace {
std::function<void(const TfSysProgress &)> &stepObserver()
{
    // Built on first use, so an observer can be set before any window exists.
    static std::function<void(const TfSysProgress &)> observer;
    return observer;
}
} // namespace

TfSysProgress::TfSysProgress(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("fSysProgress"));
    setWindowTitle(QStringLiteral("Por favor aguarde..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(309, 62);
    pbMain = new QProgressBar(this);
    pbMain->setObjectName(QStringLiteral("pbMain"));
    pbMain->setTextVisible(false);
    lbMsg = new QLabel(this);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setAlignment(Qt::AlignCenter);
    QFont bold = lbMsg->font();
    bold.setBold(true);
    lbMsg->setFont(bold);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(pbMain);
    layout->addWidget(lbMsg);
    fSysProgress = this;
}

TfSysProgress::~TfSysProgress()
{
    // A newer window may have taken the pointer over; the older one then leaves it alone.
    if (fSysProgress == this)
        fSysProgress = nullptr;
}

void TfSysProgress::pInicia(QWidget *owner, int minimo, int maximo, int posicao, const QString &mensagem)
{
    Q_UNUSED(owner);
    pbMain->setRange(minimo, maximo);
    pbMain->setValue(posicao);
    lbMsg->setText(mensagem);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfSysProgress::pAvanca()
{
    pbMain->setValue(pbMain->value() + 1);
    // a repaint costs about as much as a statement: show the advance at most every
    // kIntervaloPintura ms, and always the last step
    if (!m_pintado.isValid() || m_pintado.elapsed() >= kIntervaloPintura || pbMain->value() >= pbMain->maximum()) {
        paintNow();
        // Timing restarts at the repaint, not at every step, so fast steps cannot keep putting the
        // next one off.
        m_pintado.start();
    }
    if (stepObserver())
        stepObserver()(*this);
}

void TfSysProgress::setStepObserver(std::function<void(const TfSysProgress &)> observer)
{
    stepObserver() = std::move(observer);
}

void TfSysProgress::closeEvent(QCloseEvent *event)
{
    // WA_DeleteOnClose deletes the window later, from the event loop, so the pointer is withdrawn
    // here already.
    if (fSysProgress == this)
        fSysProgress = nullptr;
    QDialog::closeEvent(event);
}

// The callers work without returning to the event loop: paint the advance at once.
void TfSysProgress::paintNow()
{
    if (isVisible())
        repaint();
}
