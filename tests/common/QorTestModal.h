#pragma once
// Acts on a modal window that a call opens and waits in (a look-up inside F4 or fConsulta).

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace qortest {

// Runs act on the modal window of class Dialog once it shows, looked for every 20 ms (up to
// `voltas` times), as the caller handles events before the window opens. A failed check inside
// act leaves the window open: it is closed then, so the call that opened it returns.
template <class Dialog>
void naJanelaModal(std::function<void(Dialog *)> act, int voltas = 3000)
{
    auto *t = new QTimer;
    t->setInterval(20);
    auto vistas = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, t, [t, act, vistas, voltas] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            if (++*vistas > voltas)
                t->deleteLater();
            return;
        }
        t->stop();
        t->deleteLater();
        act(d);
        if (d->isVisible())
            d->reject();
    });
    t->start();
}

} // namespace qortest
