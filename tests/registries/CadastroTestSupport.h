#pragma once
// Driving a registry screen as an operator does: a fresh template database with the
// administrator logged in, the screen shown and active, keys typed into the focused control,
// boxes answered Yes by the message catcher.

#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorCadastro.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace qortest {

class CadastroFixture
{
public:
    CadastroFixture() { pDefineUsuario(QStringLiteral("adm")); }
    ~CadastroFixture()
    {
        delete form.data();
        clearLogin();
    }

    DataModuleDatabase base;
    MessageCatcher msg{QorAnswer::Yes};
    // a screen closed by its user frees itself
    QPointer<TfQorCadastro> form;

    fb::Attachment &db() { return base.db(); }
    void exec(const QString &sql) { qortest::exec(db(), sql); }
    QString value(const QString &sql) { return qortest::scalar(db(), sql).trimmed(); }

    template <class F>
    F *open()
    {
        delete form.data();
        auto *f = new F;
        form = f;
        f->resize(600, 450);
        f->show();
        QApplication::setActiveWindow(f);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(f);
        QWidget *first = f->FocoLimpar ? f->FocoLimpar : f->Chave;
        first->setFocus();
        QApplication::processEvents();
        msg.clear();
        return f;
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
    static void type(const QString &text) { qortest::typeText(focused(), text); }

    // Focuses a field, replaces its text by typing and leaves it with Tab.
    static void fill(QWidget *w, const QString &text)
    {
        w->setFocus();
        QApplication::processEvents();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        if (!text.isEmpty())
            type(text);
        key(Qt::Key_Tab);
        QApplication::processEvents();
    }

    TpSituacao state() const { return form->XollaMain->Situacao; }
};

} // namespace qortest
