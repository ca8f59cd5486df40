#pragma once
// A form going away moves the focus between its fields; their exit checks must not run then.

#include "QorControlBase.h"

#include <QWidget>

inline void pDesligaCampos(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>())
        if (auto *f = dynamic_cast<QorFieldLink *>(w)) {
            f->OnExit = nullptr;
            f->OnEnter = nullptr;
        }
}
