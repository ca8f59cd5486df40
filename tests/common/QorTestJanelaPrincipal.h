#pragma once
// The main window as the shell tests drive it: shown and active, a screen opened in it by its
// code, the quick-access box typed into as an operator does.

#include "QorControls.h"
#include "QorTest.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "USys0001.h"

#include <QComboBox>
#include <QMdiArea>
#include <QTest>

namespace qortest {

// The main window shown at the size the tests work in; false when it never became active.
inline bool mostraJanelaPrincipal(TfSys0001 &w)
{
    w.resize(1200, 850);
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

// The main window shown and one screen opened in it by its code, as the quick-access box
// opens it; null when either failed.
inline QWidget *abreTelaNoPrincipal(TfSys0001 &w, const QString &tela, const QString &tabela,
                                    const QString &param = {})
{
    if (!mostraJanelaPrincipal(w) || fAbreTela(&w, tela, tabela, param) != 0
        || !QTest::qWaitFor([&w] { return w.mdiArea->activeSubWindow() != nullptr; }, QOR_TEST_ESPERA_MS))
        return nullptr;
    return fTelaDaJanela(w.mdiArea->activeSubWindow());
}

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
