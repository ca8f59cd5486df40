#pragma once
// Drives the search dialog that a grid opens on a typed key. A test form derives from
// SearchDialogDriver<Form> and has a `grid` member with SearchDialog(). Header-only:
// include it from suites that link qorcomponents.

#include "QorControls.h"
#include "QorLookup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace qortest {

template <class Form>
struct SearchDialogDriver
{
    // Set when a dialog opened after onDialog(), with the text it opened with and the
    // number of columns it offered.
    bool opened = false;
    QString openedWith;
    int columnsOffered = 0;

    // Runs act on the search dialog once it is open.
    void onDialog(std::function<void(TQorSearchDialog *)> act)
    {
        opened = false;
        auto *grid = static_cast<Form *>(this)->grid;
        QTimer::singleShot(0, grid, [this, grid, act] {
            if (TQorSearchDialog *d = grid->SearchDialog()) {
                opened = true;
                openedWith = d->SearchText();
                columnsOffered = d->cbColuna->count();
                QPointer<TQorSearchDialog> guard(d);
                act(d);
                if (guard && guard->isVisible())
                    guard->reject(); // a failed check inside act leaves it open
            }
        });
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(static_cast<Form *>(this)->grid, Qt::Key(k), m);
        QCoreApplication::processEvents();
    }
};

} // namespace qortest
