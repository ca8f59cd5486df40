// Enter on buttons and in forms with and without a default button.

#include "QorTest.h"

#include "QorControls.h"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

namespace {

// A form (a plain window or a dialog) with two edits, a check box and two buttons.
template <class Base>
struct Tela : Base
{
    TQorEdit *a = new TQorEdit(this);
    TQorEdit *b = new TQorEdit(this);
    TQorCheckBox *c = new TQorCheckBox(QStringLiteral("Marca"), this);
    TQorButton *ok = new TQorButton(QStringLiteral("&OK"), this);
    TQorBitBtn *outro = new TQorBitBtn(QStringLiteral("&Outro"), this);
    QStringList cliques;

    Tela()
    {
        auto *v = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, c, ok, outro})
            v->addWidget(w);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { cliques << QStringLiteral("ok"); });
        QObject::connect(outro, &QPushButton::clicked, this, [this] { cliques << QStringLiteral("outro"); });
        this->show();
        QCoreApplication::processEvents();
        this->activateWindow();
    }
};

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

class TestEnterKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterOnAFocusedButtonClicksIt_data()
    {
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("screen") << false;
        QTest::newRow("dialog") << true;
    }
    void enterOnAFocusedButtonClicksIt()
    {
        QFETCH(bool, dialogo);
        auto corre = [](auto &t) {
            QVERIFY(QTest::qWaitForWindowActive(&t));
            t.outro->setFocus();
            enter(t.outro);
            QTest::keyClick(t.outro, Qt::Key_Enter); // the keypad's Enter too
            t.ok->setFocus();
            enter(t.ok);
            QCOMPARE(t.cliques, (QStringList{"outro", "outro", "ok"}));
            QVERIFY(t.isVisible()); // a plain button does not close the dialog
            // taking the focus does not make a button the default one
            QVERIFY(!t.ok->isDefault() && !t.outro->isDefault());
        };
        if (dialogo) {
            Tela<QDialog> t;
            corre(t);
        } else {
            Tela<QWidget> t;
            corre(t);
        }
    }

    // Without a default button Enter moves on, as Tab does; with one, Enter in an edit or a
    // check box presses it.
    void defaultButton()
    {
        Tela<QDialog> t;
        QVERIFY(QTest::qWaitForWindowActive(&t));
        t.a->setFocus();
        enter(t.a);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.b));
        enter(t.b);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.c));
        QVERIFY(t.cliques.isEmpty());

        t.ok->setDefault(true);
        t.a->setFocus();
        enter(t.a);
        QCOMPARE(t.cliques, QStringList{"ok"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.a));
        t.c->setFocus();
        enter(t.c);
        QCOMPARE(t.cliques, (QStringList{"ok", "ok"}));
        // Tab still moves on
        t.a->setFocus();
        QTest::keyClick(t.a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.b));
        // the focused other button answers Enter itself
        t.outro->setFocus();
        enter(t.outro);
        QCOMPARE(t.cliques, (QStringList{"ok", "ok", "outro"}));
        // a hidden or disabled default button is no default
        t.ok->setEnabled(false);
        t.a->setFocus();
        enter(t.a);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.b));
        QCOMPARE(t.cliques.size(), 3);
    }
};
QOR_TEST(TestEnterKeys)

#include "tst_enterkeys.moc"
