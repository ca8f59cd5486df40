#pragma once
// The main window's quick-access box typed into as an operator does: the text, then Enter.

#include "QorTest.h"
#include "USys0001.h"

#include <QComboBox>
#include <QTest>

namespace qortest {

// Types `texto` into the quick-access box (enabled and focused first, its text cleared)
// and presses Enter.
inline void digitaNoAcessoRapido(TfSys0001 &w, const QString &texto)
{
    w.cbAbreTela->setEnabled(true);
    w.cbAbreTela->setFocus();
    w.cbAbreTela->clearEditText();
    typeText(w.cbAbreTela, texto);
    QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
}

} // namespace qortest
