#pragma once
// What the product registry's suites share: a template-database copy with the data module
// on it, the administrator logged in on branch 01 with the mask 9.99.999, and keys sent
// where the user's would go (the focused control).

#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QWidget>

namespace produtos {

struct Ambiente
{
    qortest::DataModuleDatabase banco;

    Ambiente()
    {
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        sql(QStringLiteral("update or insert into admconfig (cdfil, demasc, pemarkup) values ('01', '9.99.999', 20)"));
    }
    ~Ambiente() { qortest::clearLogin(); }

    void sql(const QString &comando) { qortest::exec(banco.db(), comando); }
    QString valor(const QString &consulta) { return qortest::scalar(banco.db(), consulta).trimmed(); }
};

inline QWidget *focado()
{
    return QApplication::focusWidget();
}

inline void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(focado(), Qt::Key(k), m);
}

inline void digita(const QString &texto)
{
    qortest::typeText(focado(), texto);
}

// Shows a screen and waits until it can take keys.
inline bool mostra(QWidget &tela)
{
    tela.show();
    QApplication::setActiveWindow(&tela);
    return QTest::qWaitForWindowActive(&tela);
}

} // namespace produtos
