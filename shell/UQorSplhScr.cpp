/*
 * Builds a fixed-size splash with a picture above a message line and refuses to close until its
 * timer has fired once. The running timer is the only state behind this: closeEvent asks
 * FormCloseQuery, which just looks at whether it is active.
 */
#include "UQorSplhScr.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

TfQorSplhScr::TfQorSplhScr(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QorSplhScr"));
    setFixedSize(481, 338);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 481, 308);
    Image1->setScaledContents(true);
    // The path is relative to the working directory; when no file is found there, a text takes the
    // place of the picture.
    const QString picture = QStringLiteral("./img/splash.jpg");
    if (QFile::exists(picture)) {
        Image1->setPixmap(QPixmap(picture));
    } else {
        Image1->setAlignment(Qt::AlignCenter);
        Image1->setStyleSheet(QStringLiteral("background: white; color: #1f3b73; font-size: 26pt; font-weight: bold;"));
        Image1->setText(QStringLiteral("Qorvane"));
    }

    pnMsg = new QLabel(this);
    pnMsg->setObjectName(QStringLiteral("pnMsg"));
    pnMsg->setGeometry(0, 309, 481, 29);
    pnMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnMsg->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnMsg->setStyleSheet(QStringLiteral("color: blue;"));

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1500);
    Timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(Timer, &QTimer::timeout, this, &TfQorSplhScr::TimerTimer);
    // The time counts from construction, not from the moment the window is shown.
    Timer->start();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfQorSplhScr::pMensagem(const QString &texto)
{
    pnMsg->setText(texto);
}

QString TfQorSplhScr::textoAtual() const
{
    return pnMsg->text();
}

bool TfQorSplhScr::FormCloseQuery() const
{
    return !Timer->isActive();
}

void TfQorSplhScr::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// Stopping the timer only permits the closing; the window stays open until someone closes it.
void TfQorSplhScr::TimerTimer()
{
    Timer->stop(); // fires once
}
