// Kept apart: the X headers' macros clash with Qt's names.
#include <QGuiApplication>

#if QOR_X11
#include <X11/XKBlib.h>
#endif

int qorCapsLockX11()
{
#if QOR_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display *d = x11 ? x11->display() : nullptr) {
        unsigned int estado = 0;
        if (XkbGetIndicatorState(d, XkbUseCoreKbd, &estado) == Success)
            return (estado & 1u) ? 1 : 0;
    }
#endif
    return -1;
}
