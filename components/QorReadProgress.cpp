/*
 * Counts rows on screen during a long read and turns a stop request into a flag. Each Step() call
 * pumps the event loop, which lets Esc or the button reach reject(); the reader then finds
 * Stopped() true.
 */
#include "QorReadProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TQorReadProgress::TQorReadProgress(QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("fQorReadProgress"));
    setWindowTitle(QStringLiteral("Por favor aguarde..."));
    // input reaches only this window while the read goes on
    setWindowModality(Qt::ApplicationModal);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lbMsg"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(260);
    auto *stop = new QPushButton(QStringLiteral("Interromper"), this);
    stop->setObjectName(QStringLiteral("btInterromper"));
    connect(stop, &QPushButton::clicked, this, &TQorReadProgress::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(stop, 0, Qt::AlignCenter);
}

void TQorReadProgress::Step(int rows)
{
    // While hidden, the test ends before elapsed(), whose result is undefined until start() has
    // run.
    if (!isVisible() || m_shown.elapsed() >= kIntervalo) {
        m_label->setText(QStringLiteral("Lendo registros: %1 (Esc interrompe)").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows)));
        if (!isVisible())
            show();
        m_shown.start();
    }
    QCoreApplication::processEvents();
}

void TQorReadProgress::reject()
{
    // The base reject() is left out, so the window stays up until its owner takes it down.
    m_stopped = true;
}
