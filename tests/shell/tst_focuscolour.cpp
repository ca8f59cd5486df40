// Only the field that has the focus wears the focus colour, also after a real message box
// took the focus away and the screen put it on another field.

#include "QorControls.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorLogin.h"
#include "USysLogin.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Closes every real message box with Enter as soon as it is shown.
struct FechaCaixas
{
    QTimer timer;
    QStringList textos;
    FechaCaixas()
    {
        timer.setInterval(20);
        // The timer doubles as the context object, so the connection ends with it. It keeps firing
        // inside the nested event loop of a modal box, so a box opened by a simulated key is
        // closed even while that key click has not returned.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A box can still be the active modal widget at the next 20 ms tick; the mark keeps it
            // from being answered and listed twice.
            if (!box || box->property("fechando").toBool())
                return;
            box->setProperty("fechando", true);
            textos << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer.start();
    }
};

// Names of the edits under the form whose own colour is the focus colour, whether or not they have
// the focus, so one left coloured by mistake shows up as an extra name.
QStringList amarelos(QWidget *form)
{
    QStringList l;
    const auto edits = form->findChildren<TQorEdit *>();
    for (TQorEdit *e : edits)
        if (e->Color() == clInfoBk())
            l << e->objectName();
    return l;
}

} // namespace

class TestFocusColour : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<qortest::DataModuleDatabase>(); }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void loginAfterMessage_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("focado");
        QTest::addColumn<bool>("porEnter"); // Enter to the OK button and Enter on it, or Alt+O from the field
        QTest::newRow("wrong password, Alt+O") << "adm" << "errada" << "Login ou senha inválidos" << "CdUsua" << false;
        QTest::newRow("wrong password, Enter") << "adm" << "errada" << "Login ou senha inválidos" << "CdUsua" << true;
        QTest::newRow("blank password") << "adm" << "" << "A senha não pode estar em branco" << "CdSenha" << false;
        QTest::newRow("blank user") << "" << "errada" << "O código do usuário não pode estar em branco" << "CdUsua"
                                    << false;
    }
    void loginAfterMessage()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(QString, focado);
        QFETCH(bool, porEnter);
        // The rows share one process, so each starts with no login left by the one before.
        qortest::clearLogin();
        TfSysLogin dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTRY_VERIFY(dlg.CdUsua->hasFocus());
        QCOMPARE(amarelos(&dlg), QStringList{"CdUsua"});
        // Started before any key that can raise a message, since nothing else here would close the
        // box.
        FechaCaixas caixas;
        QTest::keyClicks(dlg.CdUsua, usuario);
        QTest::keyClick(dlg.CdUsua, Qt::Key_Tab);
        QTRY_VERIFY(dlg.CdSenha->hasFocus());
        QCOMPARE(amarelos(&dlg), QStringList{"CdSenha"});
        QTest::keyClicks(dlg.CdSenha, senha);
        if (porEnter) {
            QTest::keyClick(dlg.CdSenha, Qt::Key_Return);
            QTRY_VERIFY(dlg.bOK->hasFocus());
            QTest::keyClick(dlg.bOK, Qt::Key_Return);
        } else {
            QTest::keyClick(dlg.CdSenha, Qt::Key_O, Qt::AltModifier);
        }
        // The whole list is compared: a second box, even with the same text, fails the row.
        QTRY_COMPARE(caixas.textos, QStringList{mensagem});
        // focusWidget() is null while no window of the program is active, and the next line
        // dereferences it.
        QTRY_VERIFY(QApplication::activeWindow() == &dlg);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focado);
        // Fails both when the focused field lacks the colour and when the field left behind kept
        // it.
        QCOMPARE(amarelos(&dlg), QStringList{focado});
        // and the colour follows the focus from there
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget()->objectName() != focado);
        QVERIFY(!amarelos(&dlg).contains(focado));
        // None is allowed too, as the next Tab stop may not be an edit; from CdUsua it is CdSenha,
        // which gives one.
        QVERIFY(amarelos(&dlg).size() <= 1);
    }
};
QOR_DB_TEST(TestFocusColour)

#include "tst_focuscolour.moc"
