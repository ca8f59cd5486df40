/*
 * Drives the data-entry controls with key presses, focus changes and pastes on a shown, active
 * window, and checks the text, focus and handler calls that result. A test normally builds a fresh
 * Form, whose constructor links its controls to one controller; the controller's handlers write to
 * events and message texts go to messages, so a test acts first and compares those lists
 * afterwards. Focus goes through focus() and keys through keyTarget(), because a radio group takes
 * its keys on an inner button. A modal dialog holds up the key press that opens it, so
 * closeNextModal() has to be armed before that key is sent.
 */
#include "QorTest.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"

#include <cstdlib>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A form with its controller, one control of each kind and a plain edit after them.
struct Form
{
    // Declared first and so destroyed last: the controls become its children when they enter the
    // layout, and it deletes them. The raw pointers below own nothing and must not be deleted.
    QWidget form;
    TQorXolla *xolla;
    TQorEdit *edit;
    TQorComboEdit *comboEdit;
    TQorDateEdit *dateEdit;
    TQorNumericEdit *numeric;
    TQorComboBox *combo;
    TQorMemo *memo;
    TQorCheckBox *check;
    TQorRadioGroup *radio;
    TQorBitBtn *bitBtn;
    TQorButton *button;
    QLineEdit *last;
    QStringList events;   // "Command:senderName"
    QStringList messages; // texts shown in message boxes
    // Takes the place of message boxes: it records the text and answers true at once, so a key
    // press that raises a message returns without anyone having to close a window. The lambda
    // holds this, so the Form has to stay where it was built.
    qordialogs::ScopedPresenter presenter{[this](qordialogs::Kind, QWidget *, const QString &t) {
        messages << t;
        return true;
    }};

    // The order of the add() calls is also the tab order, since a widget joins the end of the
    // window's focus chain when it is put into it. Several tests name the neighbour they expect,
    // such as combo before memo and check after it, so moving a control here changes their
    // outcome.
    Form()
    {
        xolla = new TQorXolla(&form);
        auto *box = new QVBoxLayout(&form);
        // The object name does two jobs: widget() finds the control by it, and the recorded events
        // end with it. The pointer comes back with its own type, so it can be stored in the typed
        // member.
        auto add = [&](auto *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            box->addWidget(w);
            return w;
        };
        edit = add(new TQorEdit, "edit");
        comboEdit = add(new TQorComboEdit, "comboEdit");
        dateEdit = add(new TQorDateEdit, "dateEdit");
        numeric = add(new TQorNumericEdit, "numeric");
        combo = add(new TQorComboBox, "combo");
        // The code of an item is what stands before its first dash, here S and N. Adding items to
        // an empty combo box selects the first one, so the form starts with the value S.
        combo->addItems({QStringLiteral("S - SIM"), QStringLiteral("N - NÃO")});
        memo = add(new TQorMemo, "memo");
        check = add(new TQorCheckBox(QStringLiteral("Ativo")), "check");
        radio = add(new TQorRadioGroup(QStringLiteral(" Tipo ")), "radio");
        radio->setItems({QStringLiteral("Um"), QStringLiteral("Dois")});
        // One button has to be chosen, because keyTarget() asks for the button at ItemIndex() and
        // an index of -1 names none.
        radio->setItemIndex(0);
        bitBtn = add(new TQorBitBtn(QStringLiteral("Bit")), "bitBtn");
        button = add(new TQorButton(QStringLiteral("Botão")), "button");
        last = add(new QLineEdit, "last");
        // Has to come after the controls are made, as links() reads the member pointers.
        for (QorControlLink *c : links())
            c->XollaMain = xolla;
        // Builds a handler that appends its name and the sender's, for example "Salvar:edit". The
        // handler keeps the bare const char pointer after rec returns, which holds because string
        // literals are passed; a temporary buffer would not last.
        auto rec = [this](const char *name) {
            return [this, name](QObject *s) { events << QString::fromLatin1(name) + u':' + s->objectName(); };
        };
        xolla->OnSalvar = rec("Salvar");
        xolla->OnExcluir = rec("Excluir");
        xolla->OnLimpar = rec("Limpar");
        xolla->OnPesquisar = rec("Pesquisar");
        xolla->OnRelatorio = rec("Relatorio");
        xolla->OnPrimeiro = rec("Primeiro");
        xolla->OnAnterior = rec("Anterior");
        xolla->OnPosterior = rec("Posterior");
        xolla->OnUltimo = rec("Ultimo");
        xolla->ConfirmarSalvar = false;
        xolla->ConfirmarExcluir = false;
        form.show();
        // A widget has keyboard focus only while its window is active. Without the activation and
        // the wait, hasFocus() would stay false and the focus comparisons in the tests would fail.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // The controls that can be tied to the controller, in tab order. The plain edit last is left
    // out because it has no link; tests use it as a place to send the focus.
    QList<QorControlLink *> links()
    {
        return {edit, comboEdit, dateEdit, numeric, combo, memo, check, radio, bitBtn, button};
    }

    QWidget *widget(const QString &name) { return form.findChild<QWidget *>(name); }

    // The widget that takes the keys of a control (a radio group's chosen button).
    QWidget *keyTarget(QWidget *w)
    {
        // The group holds the focus through one of its buttons, so a key sent to the group itself
        // would not take the path a user's key takes. The answer changes with the selection, so
        // ask again after a key that moves it.
        if (w == radio)
            return radio->button(radio->ItemIndex());
        return w;
    }

    void focus(QWidget *w)
    {
        // The reason given is neither Tab nor mouse, which keeps this helper apart from the ways
        // of entering and leaving a field that the tests check on their own.
        keyTarget(w)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
};

// Closes the next modal dialog that opens, remembering its title.
void closeNextModal(QString *title, bool accept = false, std::function<void(QWidget *)> inspect = {},
                    int tries = QOR_TEST_ESPERA_MS / 10)
{
    // Looks for the dialog every 10 ms and arms itself again with one try fewer, so the default
    // waits about QOR_TEST_ESPERA_MS in total. When the tries run out it gives up quietly and
    // title keeps its old value, which the caller's comparison then shows. The timer fires inside
    // the dialog's own event loop, after the caller's statement has begun, so title and whatever
    // inspect refers to must still be alive then.
    QTimer::singleShot(10, [=] {
        // The cast gives null both when nothing modal is open and when the modal widget is not a
        // QDialog; either way the search goes on.
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d) {
            if (tries > 0)
                closeNextModal(title, accept, inspect, tries - 1);
            return;
        }
        *title = d->windowTitle();
        // Runs while the dialog is still open, so its child widgets can be found and clicked
        // before the answer is given.
        if (inspect)
            inspect(d);
        // Ends the dialog, which lets the key press that opened it return to the test.
        accept ? d->accept() : d->reject();
    });
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once for each row, reading its columns with
// QFETCH by the names given in addColumn.
class TestQorControls : public QObject
{
    Q_OBJECT
private slots:
    // Reads the names from the meta-object, which gives the nearest class that has Q_OBJECT: a
    // control without the macro would report its base class and fail here. Both sides are in
    // capitals, so the letter case of a class name does not matter.
    void classNames()
    {
        Form f;
        QStringList names;
        for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.comboEdit, f.dateEdit, f.numeric, f.combo, f.memo,
                                                           f.check, f.radio, f.bitBtn, f.button})
            names << QString::fromLatin1(w->metaObject()->className()).toUpper();
        TQorLabel label;
        names << QString::fromLatin1(label.metaObject()->className()).toUpper();
        QCOMPARE(names, (QStringList{"TQOREDIT", "TQORCOMBOEDIT", "TQORDATEEDIT", "TQORNUMERICEDIT", "TQORCOMBOBOX",
                                     "TQORMEMO", "TQORCHECKBOX", "TQORRADIOGROUP", "TQORBITBTN", "TQORBUTTON",
                                     "TQORLABEL"}));
        QVERIFY(label.alignment() & Qt::AlignRight);
    }

    // Crosses ten controls with fifteen key combinations, 150 rows in all. An empty event means
    // that the key must reach no controller handler from that control.
    void functionKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("event");
        const QStringList controls{"edit", "comboEdit", "dateEdit", "numeric", "combo",
                                   "memo", "check", "radio", "bitBtn", "button"};
        struct K
        {
            const char *name;
            int key;
            int mods;
            const char *event;
        };
        // The modifiers have to match exactly: F2 gives Salvar and Shift+F2 gives Excluir, while
        // Ctrl+F2 and Alt+F2 give nothing.
        const K keys[] = {
            {"F2", Qt::Key_F2, Qt::NoModifier, "Salvar"},
            {"Shift+F2", Qt::Key_F2, Qt::ShiftModifier, "Excluir"},
            {"F4", Qt::Key_F4, Qt::NoModifier, "Pesquisar"},
            {"F5", Qt::Key_F5, Qt::NoModifier, "Limpar"},
            {"F6", Qt::Key_F6, Qt::NoModifier, "Relatorio"},
            {"F7", Qt::Key_F7, Qt::NoModifier, "Anterior"},
            {"F8", Qt::Key_F8, Qt::NoModifier, "Posterior"},
            {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, "Primeiro"},
            {"Ctrl+F8", Qt::Key_F8, Qt::ControlModifier, "Ultimo"},
            {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, ""},
            {"Alt+F2", Qt::Key_F2, Qt::AltModifier, ""},
            {"Alt+F4", Qt::Key_F4, Qt::AltModifier, ""},
            {"Shift+F5", Qt::Key_F5, Qt::ShiftModifier, ""},
            {"F3", Qt::Key_F3, Qt::NoModifier, ""},
            {"F9", Qt::Key_F9, Qt::NoModifier, ""},
        };
        for (const QString &c : controls)
            for (const K &k : keys) {
                QString ev = QString::fromLatin1(k.event);
                if (c == "dateEdit" && QByteArray(k.name) == "F4")
                    ev.clear(); // the calendar opens instead
                // Brings the expected text into the form the handlers record, so "Salvar" for the
                // control edit becomes "Salvar:edit". An empty one stays empty and is compared
                // with an empty list.
                if (!ev.isEmpty())
                    ev += u':' + c;
                QTest::addRow("%s %s", qPrintable(c), k.name) << c << k.key << k.mods << ev;
            }
    }
    void functionKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, event);
        Form f;
        // The rows that send Shift+F2 run in stAlt and the others in stInc, so this table says
        // nothing of Excluir in stInc.
        f.xolla->Situacao = (key == Qt::Key_F2 && modifiers == Qt::ShiftModifier) ? stAlt : stInc;
        QWidget *w = f.widget(control);
        f.focus(w);
        QString calendar;
        const bool dateF4 = control == "dateEdit" && key == Qt::Key_F4 && modifiers == Qt::NoModifier;
        // Armed before the key is sent, because keyClick does not return while the calendar is
        // open. It is closed with reject, its title being what matters here.
        if (dateF4)
            closeNextModal(&calendar);
        QTest::keyClick(f.keyTarget(w), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // F4 is also Qt's own key for dropping down a combo box, so the list may be open now.
        // Hiding it when it is closed does nothing.
        if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->hidePopup();
        // Compares the whole list, so a handler called twice, or a second one called as well,
        // fails just as a missing call does.
        QCOMPARE(f.events, event.isEmpty() ? QStringList() : QStringList{event});
        QCOMPARE(calendar, dateF4 ? QStringLiteral("Calendário") : QString());
    }

    // Sends the function keys to four controls and checks that none of them counts as an edit: no
    // textEdited, no modified mark, and the values as they were.
    void functionKeysChangeNothing()
    {
        Form f;
        f.xolla->Situacao = stAlt;
        f.edit->setText(QStringLiteral("ABC"));
        f.numeric->setText(QStringLiteral("12,5"));
        f.check->setChecked(true);
        int edited = 0;
        // textEdited comes from user edits and not from setText, so the counter stays at 0 unless
        // one of the keys gets into the text.
        QObject::connect(f.edit, &QLineEdit::textEdited, [&] { ++edited; });
        QObject::connect(f.numeric, &QLineEdit::textEdited, [&] { ++edited; });
        for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.numeric, f.check, f.memo}) {
            f.focus(w);
            for (int k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
                QTest::keyClick(w, Qt::Key(k));
            QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
        }
        QCOMPARE(edited, 0);
        QVERIFY(!f.edit->isModified());
        QVERIFY(!f.numeric->isModified());
        QVERIFY(!f.memo->document()->isModified());
        QCOMPARE(f.edit->text(), QStringLiteral("ABC"));
        // The second decimal comes from writing "12,5" into the field, which formats it as
        // "12,50"; the keys have no part in it.
        QCOMPARE(f.numeric->text(), QStringLiteral("12,50"));
        QVERIFY(f.check->isChecked());
        // F5 was pressed once in each of the four controls, and the sender's name tells the calls
        // apart, so exactly one belongs to edit.
        QCOMPARE(f.events.count(QStringLiteral("Limpar:edit")), 1);
    }

    void keyHandlerCanSuppress()
    {
        Form f;
        // OnKeyDown gets the key by reference before the control acts on it, and setting it to 0
        // swallows that press. F6 therefore leaves no event, while the F7 after it gets through as
        // Anterior.
        f.edit->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F6)
                key = 0;
        };
        f.focus(f.edit);
        QTest::keyClick(f.edit, Qt::Key_F6);
        QTest::keyClick(f.edit, Qt::Key_F7);
        QCOMPARE(f.events, QStringList{QStringLiteral("Anterior:edit")});
    }

    // The columns onNext and moves are separate because the two do not go together: Tab in the
    // combo box moves the focus without calling OnNext, Tab in the memo calls OnNext without
    // moving, and Enter in the memo does neither.
    void moveOn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onNext");
        QTest::addColumn<bool>("moves");
        for (const char *c : {"edit", "comboEdit", "dateEdit", "numeric", "check", "radio"}) {
            QTest::addRow("%s Enter", c) << c << int(Qt::Key_Return) << true << true;
            QTest::addRow("%s Tab", c) << c << int(Qt::Key_Tab) << true << true;
        }
        // Qt gives the keypad's Enter its own key code, Key_Enter, apart from Key_Return, so a
        // control that tests for one of them would miss the other.
        QTest::addRow("edit keypad Enter") << "edit" << int(Qt::Key_Enter) << true << true;
        QTest::addRow("combo Enter") << "combo" << int(Qt::Key_Return) << true << true;
        QTest::addRow("combo Tab") << "combo" << int(Qt::Key_Tab) << false << true;
        QTest::addRow("memo Tab") << "memo" << int(Qt::Key_Tab) << true << false;
        QTest::addRow("memo Enter") << "memo" << int(Qt::Key_Return) << false << false;
    }
    void moveOn()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, onNext);
        QFETCH(bool, moves);
        // Runs each row with and without a controller, since moving on and OnNext must not depend
        // on XollaMain being set.
        for (bool linked : {true, false}) {
            Form f;
            if (!linked)
                for (QorControlLink *c : f.links())
                    c->XollaMain = nullptr;
            QWidget *w = f.widget(control);
            QStringList next;
            // A cast across from QWidget to another base of the control. It gives null for a
            // control that does not have that base, which the check below reports before the
            // pointer is used.
            auto *link = dynamic_cast<QorNextLink *>(w);
            QVERIFY(link);
            link->OnNext = [&](QObject *s) { next << s->objectName(); };
            f.focus(w);
            QWidget *target = f.keyTarget(w);
            QVERIFY(target->hasFocus());
            QTest::keyClick(target, Qt::Key(key));
            QCOMPARE(next, onNext ? QStringList{control} : QStringList());
            // For the radio group the focus sits on an inner button, so w->hasFocus() is false
            // even while the group holds it. The isAncestorOf part keeps that from being taken for
            // a move.
            QCOMPARE(!w->hasFocus() && !w->isAncestorOf(QApplication::focusWidget()), moves);
            if (moves) {
                // the next control in tab order, past the radio group's own buttons
                QWidget *expected = w->nextInFocusChain();
                // The focus chain also lists the children of w and widgets that Tab passes over,
                // so both are skipped. The chain is a ring, and the loop ends because the form has
                // other controls that accept Tab.
                while (w->isAncestorOf(expected) || !(expected->focusPolicy() & Qt::TabFocus))
                    expected = expected->nextInFocusChain();
                QCOMPARE(QApplication::focusWidget(), expected);
            }
        }
    }

    // The letters arrive in lower case and the memo's default case makes them capitals. Of the
    // five keys only A, Enter and B leave a mark in the text, giving "A\nB".
    void memoTabAndEnterStayInText()
    {
        Form f;
        f.focus(f.memo);
        QTest::keyClick(f.memo, Qt::Key_A);
        QTest::keyClick(f.memo, Qt::Key_Tab);
        QTest::keyClick(f.memo, Qt::Key_Return);
        QTest::keyClick(f.memo, Qt::Key_B);
        QTest::keyClick(f.memo, Qt::Key_Backtab, Qt::ShiftModifier);
        // the Tab keys put no control character into the text (it is stored and printed)
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("A\nB"));
        QVERIFY(f.memo->hasFocus());
        // Ctrl+Tab leaves it forwards, Ctrl+Shift+Tab back, and neither types anything
        QTest::keyClick(f.memo, Qt::Key_Tab, Qt::ControlModifier);
        // Retried for a while because the focus may move only once events have been processed. The
        // memo's neighbours follow from the order in Form: check after it, combo before it.
        QTRY_COMPARE(QApplication::focusWidget(), f.check);
        f.focus(f.memo);
        QTest::keyClick(f.memo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f.combo);
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("A\nB"));
    }

    // What counts as blank differs by control: spaces alone in an edit, a zero in the numeric
    // field (0,01 is already a value), a date with nothing but its slashes, and a combo box with
    // no item chosen.
    void required_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("edit empty") << "edit" << "" << true;
        QTest::newRow("edit blanks") << "edit" << "   " << true;
        QTest::newRow("edit filled") << "edit" << "X" << false;
        QTest::newRow("numeric zero") << "numeric" << "0" << true;
        QTest::newRow("numeric cent") << "numeric" << "0,01" << false;
        QTest::newRow("date empty mask") << "dateEdit" << "" << true;
        QTest::newRow("date filled") << "dateEdit" << "01/02/2012" << false;
        QTest::newRow("comboEdit empty") << "comboEdit" << "" << true;
        QTest::newRow("combo none") << "combo" << "" << true;
        QTest::newRow("combo chosen") << "combo" << "S" << false;
    }
    void required()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        // The requirement is enforced only when the field is left by a key. With "edit empty",
        // Enter gives the message, keeps the focus and leaves exits at 0; moving to another field
        // by mouse gives no message and runs OnExit once.
        for (bool byKey : {true, false}) {
            Form f;
            QWidget *w = f.widget(control);
            auto *field = dynamic_cast<QorFieldLink *>(w);
            field->Required = true;
            int exits = 0;
            field->OnExit = [&](QObject *) { ++exits; };
            // The value goes in through the type that knows it: the combo box looks up a code, and
            // the numeric field must be called by its own type because QLineEdit::setText is not
            // virtual. What is left in the table is a line edit, so the static_cast holds; a new
            // row with another kind of control needs its own branch.
            if (auto *c = qobject_cast<TQorComboBox *>(w))
                c->setValue(value);
            else if (auto *n = qobject_cast<TQorNumericEdit *>(w))
                n->setText(value);
            else
                static_cast<QLineEdit *>(w)->setText(value);
            f.focus(w);
            if (byKey)
                QTest::keyClick(w, Qt::Key_Return);
            else
                f.last->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            const bool refusedNow = byKey && refused;
            QCOMPARE(f.messages, refusedNow ? QStringList{QStringLiteral("Campo requerido")} : QStringList());
            QCOMPARE(w->hasFocus(), refusedNow);
            QCOMPARE(exits, refusedNow ? 0 : 1);
            // However the field was left, and whether it was refused or not, the mark must be down
            // again, or the next exit would be judged by an old one.
            QVERIFY(!field->LeftByKey());
        }
    }

    void requiredMaskedComboEdit()
    {
        Form f;
        // Three parts divided by semicolons: the pattern, whether the fixed characters stay in the
        // text (1) or not (0), and the sign shown for an open place. With 1 the empty field reads
        // as blanks with a point and a hyphen between them.
        f.comboEdit->setEditMask(QStringLiteral("99.999\\-999;1;_"));
        f.comboEdit->Required = true;
        // the fixed characters stay in the text: never blank by its text alone
        QCOMPARE(f.comboEdit->Text(), QStringLiteral("  .   -   "));
        f.focus(f.comboEdit);
        QTest::keyClick(f.comboEdit, Qt::Key_Return);
        QCOMPARE(f.messages, QStringList{QStringLiteral("Campo requerido")});
        QVERIFY(f.comboEdit->hasFocus());
        // The refusal must leave the mask as it was, because the digits typed next rely on it:
        // 12345678 has to come out as 12.345-678.
        QCOMPARE(f.comboEdit->EditMask(), QStringLiteral("99.999\\-999;1;_")); // put back
        f.messages.clear();
        QTest::keyClicks(f.comboEdit, QStringLiteral("12345678"));
        QCOMPARE(f.comboEdit->Text(), QStringLiteral("12.345-678"));
        QCOMPARE(f.comboEdit->GetUnmaskedText(), QStringLiteral("12345678"));
        QTest::keyClick(f.comboEdit, Qt::Key_Return);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(!f.comboEdit->hasFocus());
    }

    // A character typed into a masked field lands where the caret is, a fixed character under
    // the caret stepped over, or nowhere: it is never carried on to a later place it fits (a
    // plate typed digits first is not turned into letters and digits in their places). Masks
    // of digits only take what they always took.
    void maskedTypingLandsWhereTyped_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString placa = QStringLiteral(">LLL-0A00;1;_");
        QTest::newRow("plate, old form") << placa << "abc1234" << "ABC-1234";
        QTest::newRow("plate, Mercosul with its hyphen") << placa << "bra-2e19" << "BRA-2E19";
        // The caret waits on the first letter place while 1, 2, 3 and 4 are refused one by one; a,
        // b and c then fill the letters, and nothing is left over for the digit places.
        QTest::newRow("plate, digits first") << placa << "1234abc" << "ABC-____";
        // Here a and b land, 1 and 2 are refused at the third letter place, c fills it, and 3 and
        // 4 go on behind the hyphen, leaving two places open.
        QTest::newRow("plate, digits among the letters") << placa << "ab12c34" << "ABC-34__";
        // The d meets the first digit place and is dropped, so 1, 2 and 3 follow directly after
        // the hyphen.
        QTest::newRow("plate, letter where a digit goes") << placa << "abcd123" << "ABC-123_";
        QTest::newRow("plate, hyphen first") << placa << "-abc1234" << "ABC-1234";
        QTest::newRow("CEP") << "99.999\\-999;1;_" << "12345678" << "12.345-678";
        QTest::newRow("CEP with its fixed characters") << "99.999\\-999;1;_" << "12.345-678" << "12.345-678";
        QTest::newRow("CEP, a letter among the digits") << "99.999\\-999;1;_" << "12x345678" << "12.345-678";
        QTest::newRow("CPF") << "000.000.000-00;0;_" << "123.456.789-01" << "123.456.789-01";
        QTest::newRow("CNPJ") << "00.000.000/0000-00;0;_" << "11222333000181" << "11.222.333/0001-81";
        // a CNPJ of today: a letter or a digit in each of the first twelve places, digits in the last two
        const QString cnpj = QStringLiteral(">AA.AAA.AAA/AAAA-00;0;_");
        QTest::newRow("CNPJ of digits") << cnpj << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("CNPJ with letters, lower case") << cnpj << "12abc34501de35" << "12.ABC.345/01DE-35";
        QTest::newRow("CNPJ with letters and its punctuation") << cnpj << "12.ABC.345/01DE-35" << "12.ABC.345/01DE-35";
        // The twelve mixed places take 12abc34501de; the a and b after them meet a digit place and
        // are dropped, and 35 fills the end.
        QTest::newRow("CNPJ, letters where the check digits go") << cnpj << "12abc34501deab35" << "12.ABC.345/01DE-35";
        // The ç meets a place for a letter or digit and is refused although Unicode counts it as a
        // letter, so the place takes plain letters only. The é comes after twelve accepted
        // characters and meets a digit place.
        QTest::newRow("CNPJ, letters not of the alphabet") << cnpj << QStringLiteral("12çabc34501deé35")
                                                          << "12.ABC.345/01DE-35";
        QTest::newRow("hour") << "00:00;1;_" << "0730" << "07:30";
        QTest::newRow("hour with its colon") << "00:00;1;_" << "07:30" << "07:30";
    }
    void maskedTypingLandsWhereTyped()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form f;
        f.comboEdit->setEditMask(mask);
        f.focus(f.comboEdit);
        qortest::typeText(f.comboEdit, typed);
        QCOMPARE(f.comboEdit->displayText(), shown);
        // pasted, it lands the same way
        f.comboEdit->selectAll();
        QTest::keyClick(f.comboEdit, Qt::Key_Delete);
        // A paste starts at the caret, so the caret has to stand on the first place for the result
        // to match the typing.
        f.comboEdit->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(f.comboEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.comboEdit->displayText(), shown);
    }

    // A masked field entered by Tab or Shift+Tab with something in it has it selected, as a
    // plain field has: what is typed replaces it from its first place. (Left at the caret, a
    // plate "BRA-2E19" typed "abc12" became "ABC-1219".)
    void maskedFieldEnteredByTabIsSelected_data()
    {
        // The typed text is shorter than the held one in most rows, so anything left of the old
        // value would show: "abc12" over "BRA-2E19" has to give "ABC-12__", with the last two
        // places open.
        QTest::addColumn<QString>("mask"); // empty: the date edit
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString placa = QStringLiteral(">LLL-0A00;1;_");
        QTest::newRow("plate, Tab") << placa << "BRA-2E19" << false << "abc12" << "ABC-12__";
        QTest::newRow("plate, Shift+Tab") << placa << "BRA-2E19" << true << "abc12" << "ABC-12__";
        QTest::newRow("plate begun, Tab") << placa << "BRA" << false << "xyz1234" << "XYZ-1234";
        QTest::newRow("CPF, Tab") << "000.000.000-00;0;_" << "123.456.789-01" << false << "987" << "987.___.___-__";
        QTest::newRow("CEP, Shift+Tab") << "99.999\\-999;1;_" << "12.345-678" << true << "88" << "88.___-___";
        QTest::newRow("hour, Tab") << "00:00;1;_" << "07:30" << false << "12" << "12:__";
        QTest::newRow("date, Tab") << "" << "31/12/2012" << false << "01" << "01/  /    ";
        QTest::newRow("date begun, Shift+Tab") << "" << "31/12/    " << true << "0102" << "01/02/    ";
    }
    void maskedFieldEnteredByTabIsSelected()
    {
        QFETCH(QString, mask);
        QFETCH(QString, held);
        QFETCH(bool, backwards);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form f;
        QLineEdit *field = f.comboEdit;
        if (mask.isEmpty()) {
            field = f.dateEdit;
            f.dateEdit->setDate(held);
        } else {
            f.comboEdit->setEditMask(mask);
            // The held text is written with its punctuation, also under a mask whose second part
            // is 0.
            f.comboEdit->SetTextWhole(held);
        }
        // Compares the beginning only, because a value just begun is followed by open places:
        // "BRA" is shown as "BRA-____".
        QVERIFY(field->displayText().startsWith(held));
        // from the field before it, or back from the one after it
        QWidget *from = backwards ? (field == f.comboEdit ? static_cast<QWidget *>(f.dateEdit) : f.numeric)
                                  : (field == f.comboEdit ? static_cast<QWidget *>(f.edit) : f.comboEdit);
        f.focus(from);
        if (backwards)
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(from, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        QVERIFY(field->hasSelectedText());
        QTest::keyClicks(field, typed);
        QCOMPARE(field->displayText(), shown);
    }

    // What the user types or chooses in a control marks the screen's record as typed (the
    // controller's Digitado), what the screen writes into it does not, nor typing in a control
    // that is no part of the record; a clear forgets the mark.
    void typingMarksTheRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ofTheRecord");
        QTest::newRow("edit") << "edit" << int(Qt::Key_A) << true;
        QTest::newRow("edit of a filter") << "edit" << int(Qt::Key_A) << false;
        QTest::newRow("combo edit") << "comboEdit" << int(Qt::Key_1) << true;
        QTest::newRow("date edit") << "dateEdit" << int(Qt::Key_1) << true;
        QTest::newRow("numeric edit") << "numeric" << int(Qt::Key_5) << true;
        // Down has to change the selection to count as a choice. The combo box and the radio group
        // are therefore put on their first entry below, which leaves a second one to go to.
        QTest::newRow("combo box") << "combo" << int(Qt::Key_Down) << true;
        QTest::newRow("memo") << "memo" << int(Qt::Key_A) << true;
        QTest::newRow("check box") << "check" << int(Qt::Key_Space) << true;
        QTest::newRow("check box of a filter") << "check" << int(Qt::Key_Space) << false;
        QTest::newRow("radio group") << "radio" << int(Qt::Key_Down) << true;
    }
    void typingMarksTheRecord()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(bool, ofTheRecord);
        Form f;
        // Every control is filled by the program first, and the check after these lines shows that
        // none of it counts as typing.
        f.edit->setText(QStringLiteral("ESCRITO"));
        f.comboEdit->setText(QStringLiteral("12"));
        f.dateEdit->setDate(QStringLiteral("01/01/2020"));
        f.numeric->setText(QStringLiteral("3"));
        f.combo->setValue(QStringLiteral("S"));
        f.memo->setText(QStringLiteral("NOTA"));
        f.check->setValue(QStringLiteral("S"));
        f.radio->setItemIndex(0);
        QVERIFY(!f.xolla->Digitado);
        QWidget *w = f.widget(name);
        dynamic_cast<QorControlLink *>(w)->ChangesRecord = ofTheRecord;
        f.focus(w);
        QTest::keyClick(f.keyTarget(w), Qt::Key(key));
        QCOMPARE(f.xolla->Digitado, ofTheRecord);
        // The target is asked for again because Down has moved the radio group to its second
        // button, and the first is no longer the one that takes the keys.
        QTest::keyClick(f.keyTarget(w), Qt::Key_F5);
        // The first key must have reached no controller handler, so the clear from F5 is the only
        // event in the list.
        QCOMPARE(f.events, QStringList{QStringLiteral("Limpar:") + name});
        QVERIFY(!f.xolla->Digitado);
    }

    // A field's own RequiredMsg takes the place of the standard "Campo requerido", and leaving by
    // Tab is refused as leaving by Enter is.
    void requiredMessageText()
    {
        Form f;
        f.edit->Required = true;
        f.edit->RequiredMsg = QStringLiteral("Informe o nome");
        f.focus(f.edit);
        QTest::keyClick(f.edit, Qt::Key_Tab);
        QCOMPARE(f.messages, QStringList{QStringLiteral("Informe o nome")});
    }

    // Zeros are added in front up to the maximum length, so "42" with 6 becomes "000042". An empty
    // field stays empty, and a length of 0 means no limit, so "42" fits and there is nothing to
    // pad up to.
    void leftPadBeforeExit_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("seen");
        QTest::newRow("padded") << 6 << "42" << "000042";
        QTest::newRow("full") << 6 << "123456" << "123456";
        QTest::newRow("empty") << 6 << "" << "";
        QTest::newRow("no length") << 0 << "42" << "42";
    }
    void leftPadBeforeExit()
    {
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QString, seen);
        for (bool byKey : {true, false}) {
            Form f;
            f.comboEdit->setMaxLength(maxLength);
            f.comboEdit->LPadZeros = true;
            // Starts as a text no row expects, so a handler that is not called cannot pass for one
            // that saw an empty field.
            QString inHandler = QStringLiteral("<none>");
            // Takes the text from inside the handler, which proves that the zeros are there before
            // OnExit runs and not just afterwards. It must hold for both ways of leaving the
            // field.
            f.comboEdit->OnExit = [&](QObject *s) { inHandler = static_cast<TQorComboEdit *>(s)->text(); };
            f.focus(f.comboEdit);
            QTest::keyClicks(f.comboEdit, typed);
            if (byKey)
                QTest::keyClick(f.comboEdit, Qt::Key_Return);
            else
                f.last->setFocus(Qt::MouseFocusReason);
            QCOMPARE(inHandler, seen);
        }
    }

    void comboEditButton()
    {
        Form f;
        QCOMPARE(f.comboEdit->button()->toolTip(), QStringLiteral("Clique para pesquisar"));
        QObject *sender = nullptr;
        // The handler gets the control as its sender, not the button inside it, and the click
        // causes no controller event.
        f.comboEdit->OnButtonClick = [&](QObject *s) { sender = s; };
        f.comboEdit->button()->trigger();
        QCOMPARE(sender, f.comboEdit);
        QVERIFY(f.events.isEmpty());
        // typed text is upper case unless told otherwise
        f.focus(f.comboEdit);
        QTest::keyClicks(f.comboEdit, QStringLiteral("ab"));
        QCOMPARE(f.comboEdit->text(), QStringLiteral("AB"));
        f.comboEdit->clear();
        f.comboEdit->CharCase = ecLowerCase;
        QTest::keyClicks(f.comboEdit, QStringLiteral("CD"));
        QCOMPARE(f.comboEdit->text(), QStringLiteral("cd"));
    }

    void dateEditCalendar()
    {
        Form f;
        QCOMPARE(f.dateEdit->button()->toolTip(), QStringLiteral("Clique para abrir o calendário"));
        QStringList order;
        f.dateEdit->OnButtonClick = [&](QObject *) { order << QStringLiteral("OnButtonClick"); };
        f.dateEdit->setDate(QStringLiteral("15/03/2012"));
        f.focus(f.dateEdit);
        QString title;
        QStringList hints;
        // The lambda refers to local variables, which holds because keyClick below returns only
        // after the dialog has been closed. This time the dialog is accepted, so its chosen day
        // goes back into the field.
        closeNextModal(&title, true, [&](QWidget *d) {
            order << QStringLiteral("calendar");
            for (const char *n : {"prevYear", "prevMonth", "nextMonth", "nextYear"})
                hints << d->findChild<QWidget *>(QString::fromLatin1(n))->toolTip();
            auto *next = d->findChild<QAbstractButton *>(QStringLiteral("nextMonth"));
            next->click(); // the page moves, the chosen day stays
        });
        QTest::keyClick(f.dateEdit, Qt::Key_F4);
        QCOMPARE(title, QStringLiteral("Calendário"));
        QCOMPARE(hints, (QStringList{"Ano anterior", "Mês anterior", "Mês posterior", "Ano posterior"}));
        // OnButtonClick comes before the calendar opens, so a handler can still act on the field
        // first.
        QCOMPARE(order, (QStringList{"OnButtonClick", "calendar"}));
        // The field is written day first, 15/03/2012, and Date() answers month first. Turning the
        // page to April does not choose a day, so accepting gives 15 March again.
        QCOMPARE(f.dateEdit->Date(), QStringLiteral("03/15/2012"));
        QVERIFY(f.events.isEmpty());
    }

    // The date is read day first: 10/13/2012 would be a date with the month in front, but here it
    // asks for month 13 and fails. The year 12 is taken as 2012, and an empty field is valid and
    // gives an empty text.
    void dateValues_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("date") << "31/12/2012" << "12/31/2012" << true;
        QTest::newRow("empty") << "" << "" << true;
        QTest::newRow("two-digit year") << "05/01/12" << "01/05/2012" << true;
        QTest::newRow("no such day") << "31/02/2012" << "" << false;
        QTest::newRow("no such month") << "10/13/2012" << "" << false;
    }
    void dateValues()
    {
        QFETCH(QString, shown);
        QFETCH(QString, date);
        QFETCH(bool, valid);
        Form f;
        f.dateEdit->setDate(shown);
        // A text that is no date makes Date() throw EConvertError and does not give back an empty
        // string, so a caller can tell it from a field left empty.
        if (valid)
            QCOMPARE(f.dateEdit->Date(), date);
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, f.dateEdit->Date());
    }

    void dateEmptyMask()
    {
        Form f;
        // Text() keeps the slashes of the empty mask while Date() gives an empty string, so a test
        // for an empty date has to go by Date().
        QCOMPARE(f.dateEdit->Text(), QStringLiteral("  /  /    "));
        QCOMPARE(f.dateEdit->Date(), QString());
    }

    // A date that is none, or one before 1900 (a birth date of 1800 is a slip of the keys), is
    // refused in words when the field is left, and the field keeps the cursor.
    void dateInvalidKeepsFocus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("31 February") << "31022012" << "'31/02/2012' não é uma data válida";
        QTest::newRow("1800") << "15031800" << "'15/03/1800' não é uma data aceita: as datas vão de 01/01/1900 em diante";
    }
    void dateInvalidKeepsFocus()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Form f;
        int exits = 0;
        f.dateEdit->OnExit = [&](QObject *) { ++exits; };
        f.focus(f.dateEdit);
        QTest::keyClicks(f.dateEdit, typed);
        QTest::keyClick(f.dateEdit, Qt::Key_Return);
        QCOMPARE(f.messages, QStringList{message});
        QVERIFY(f.dateEdit->hasFocus());
        QCOMPARE(exits, 0);
        // Holds for 15/03/1800 too, a real day of the calendar: Date() applies the lower limit as
        // well as the message does.
        QVERIFY_THROWS_EXCEPTION(EConvertError, f.dateEdit->Date());
    }

    // A field shows the start of what it holds: a long number its first digits, not its cents,
    // both when a record loads it and after it is left.
    void longTextShowsItsStart()
    {
        Form f;
        // Narrow on purpose, as the formatted number has 21 characters. A line edit scrolls to its
        // caret, so position 0 stands for showing the start.
        f.numeric->setFixedWidth(90);
        f.numeric->setText(QStringLiteral("12345678901234"));
        QCOMPARE(f.numeric->cursorPosition(), 0);
        f.focus(f.numeric);
        // Puts the caret at the far end, so the 0 found after Tab can only come from leaving the
        // field.
        f.numeric->end(false);
        QTest::keyClick(f.numeric, Qt::Key_Tab);
        QVERIFY(!f.numeric->hasFocus());
        QCOMPARE(f.numeric->cursorPosition(), 0);
        QCOMPARE(f.numeric->text(), QStringLiteral("12.345.678.901.234,00"));
    }

    void dateWriteAlwaysReachesControl()
    {
        Form f;
        f.dateEdit->setDate(QStringLiteral("01/01/2012"));
        f.focus(f.dateEdit);
        f.dateEdit->selectAll();
        QTest::keyClicks(f.dateEdit, QStringLiteral("02022013"));
        QCOMPARE(f.dateEdit->Date(), QStringLiteral("02/02/2013"));
        // Writes the same date as at the start, after the user has typed another. A control that
        // compared with the last value written, and not with what it shows, would skip this write
        // and keep 02/02/2013.
        f.dateEdit->setDate(QStringLiteral("01/01/2012"));
        QCOMPARE(f.dateEdit->Date(), QStringLiteral("01/01/2012"));
    }

    // Takes a number with a decimal point or in display form, shows it with dots and a comma, and
    // gives it back from Text() with a point and two decimals. A blank is written as zero.
    void numericValues_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sql");
        QTest::newRow("thousands") << "1234.56" << "1.234,56" << "1234.56";
        QTest::newRow("display form") << "1.234,56" << "1.234,56" << "1234.56";
        QTest::newRow("zero") << "0" << "0,00" << "0.00";
        QTest::newRow("blank") << "" << "0,00" << "0.00";
        QTest::newRow("negative") << "-1234.5" << "-1.234,50" << "-1234.50";
        QTest::newRow("millions") << "1234567.891" << "1.234.567,89" << "1234567.89";
        QTest::newRow("small") << "0.5" << "0,50" << "0.50";
    }
    void numericValues()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QFETCH(QString, sql);
        Form f;
        f.numeric->setText(written);
        QCOMPARE(f.numeric->text(), shown);
        QCOMPARE(f.numeric->Text(), sql);
    }

    void numericTyping()
    {
        Form f;
        f.numeric->setText(QString());
        f.focus(f.numeric);
        f.numeric->selectAll();
        qortest::typeText(f.numeric, QStringLiteral("1234.5x"));
        // While the field is being edited the typed point turns into a comma, the x is refused and
        // no thousands dot is put in; the dots come when Enter leaves the field.
        QCOMPARE(f.numeric->text(), QStringLiteral("1234,5"));
        // A Currency counts ten-thousandths, so 1234.5 is held as 12345000.
        QCOMPARE(f.numeric->Value(), Currency::fromRaw(12345000));
        QTest::keyClick(f.numeric, Qt::Key_Return);
        QCOMPARE(f.numeric->text(), QStringLiteral("1.234,50"));
        // With ZeroEmpty a zero is shown as nothing and Text() is empty as well, yet Value() still
        // answers zero.
        f.numeric->ZeroEmpty = true;
        f.numeric->setValue(Currency());
        QCOMPARE(f.numeric->text(), QString());
        QCOMPARE(f.numeric->Text(), QString());
        QVERIFY(f.numeric->Value().isZero());
    }

    // A number field takes only what makes a number it holds: each character that would not
    // is refused where it is typed, with a beep and a hint of what the field takes, and the
    // rest lands as typed. Ctrl+V takes the clipboard's number whole, or nothing.
    void numericRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<int>("digitos"); // before the comma
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("colado"); // the clipboard, pasted after the typing
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dica");
        const QString numero = QStringLiteral("Neste campo vai um número: algarismos, a vírgula e o sinal de menos");
        const QString virgula = QStringLiteral("O número já tem a vírgula");
        const QString menos = QStringLiteral("O sinal de menos vai no início do número");
        QTest::newRow("letters among digits") << 14 << "a1b2" << "" << "12" << numero;
        QTest::newRow("a letter inside") << 14 << "12a5,5" << "" << "125,5" << numero;
        QTest::newRow("a blank") << 14 << "1 2" << "" << "12" << numero;
        QTest::newRow("a second comma") << 14 << "1,2,3" << "" << "1,23" << virgula;
        QTest::newRow("a point after the comma") << 14 << "1,2.3" << "" << "1,23" << virgula;
        QTest::newRow("minus after a digit") << 14 << "5-1" << "" << "51" << menos;
        QTest::newRow("two minus") << 14 << "--4" << "" << "-4" << menos;
        QTest::newRow("a number") << 14 << "-12.5" << "" << "-12,5" << "";
        QTest::newRow("zeros in front count for nothing") << 3 << "000123" << "" << "000123" << "";
        // Nine digits fit, so the 0 and the 1 at the end of the eleven typed are refused.
        QTest::newRow("digits beyond the column") << 9 << "12345678901" << "" << "123456789"
                                                  << "Este campo guarda até 9 algarismos antes da vírgula";
        // The limit counts the digits before the comma: three nines fill it, and the two decimals
        // still go in.
        QTest::newRow("decimals after the column's digits") << 3 << "999,99" << "" << "999,99" << "";
        QTest::newRow("paste of a number") << 14 << "" << "1.234,5" << "1.234,5" << "";
        QTest::newRow("paste of a program's number") << 14 << "" << "1234.5" << "1234,5" << "";
        QTest::newRow("paste of text") << 14 << "7" << "12 kg" << "7" << numero;
        // The paste is refused whole and does not remove the selected text either, so the field
        // keeps the "0,00" it got from the blank written before.
        QTest::newRow("paste beyond the column") << 9 << "" << "1234567890" << "0,00"
                                                 << "Este campo guarda até 9 algarismos antes da vírgula";
        // a column of whole numbers (no decimal places) takes no comma, typed or pasted
        const QString inteiro = QStringLiteral("Neste campo vai um número inteiro: algarismos e o sinal de menos");
        // The comma is refused and the digits around it still land, so "1,5" typed becomes 15. The
        // same text pasted would be turned down entirely, as the row for "2,5" shows.
        QTest::newRow("a comma in a whole number") << -9 << "1,5" << "" << "15" << inteiro;
        QTest::newRow("a point in a whole number") << -9 << "1.5" << "" << "15" << inteiro;
        QTest::newRow("paste of a fraction into a whole number") << -9 << "" << "2,5" << "0" << inteiro;
        QTest::newRow("a whole number") << -9 << "-12" << "" << "-12" << "";
    }
    void numericRefusesWhatIsNoNumber()
    {
        QFETCH(int, digitos);
        QFETCH(QString, digitado);
        QFETCH(QString, colado);
        QFETCH(QString, texto);
        QFETCH(QString, dica);
        Form f;
        // a negative count: a whole-number column of that many digits
        if (digitos < 0) {
            f.numeric->setDecimalPlaces(0);
            f.numeric->setDisplayFormat(QStringLiteral("0"));
        }
        f.numeric->setIntegerDigits(std::abs(digitos));
        f.numeric->setText(QString());
        f.focus(f.numeric);
        // Selects the zero that a blank is written as, so the first accepted character replaces it
        // and does not join it.
        f.numeric->selectAll();
        QStringList dicas;
        // Called after each key, as a hint may be gone or replaced by the end. A text already
        // noted is not added again, so the two letters of "a1b2" still give one entry.
        auto viu = [&] {
            if (QToolTip::isVisible() && !dicas.contains(QToolTip::text()))
                dicas << QToolTip::text();
        };
        for (const QChar c : digitado) {
            QTest::keyClicks(f.numeric, QString(c));
            viu();
        }
        if (!colado.isEmpty()) {
            QApplication::clipboard()->setText(colado);
            QTest::keyClick(f.numeric, Qt::Key_V, Qt::ControlModifier);
            viu();
        }
        QCOMPARE(f.numeric->text(), texto);
        QCOMPARE(dicas, dica.isEmpty() ? QStringList() : QStringList{dica});
    }

    // A value beyond what the field's column holds (written in, as a load writes it) is refused
    // in words when the field is left, the field given back with its text selected.
    void numericBeyondItsColumnRefusedOnExit()
    {
        Form f;
        f.numeric->setIntegerDigits(9);
        // Writing from the program does not apply the limit: the eleven digits go in, and the
        // check comes when the field is left.
        f.numeric->setText(QStringLiteral("12345678901"));
        f.focus(f.numeric);
        // Takes any selection away first, so the one found after the refusal must have been made
        // by it.
        f.numeric->deselect();
        QTest::keyClick(f.numeric, Qt::Key_Tab);
        QCOMPARE(f.messages, QStringList{QStringLiteral("'12.345.678.901,00' não cabe neste campo: ele guarda até 9 "
                                                        "algarismos antes da vírgula")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.numeric));
        QCOMPARE(f.numeric->selectedText(), f.numeric->text());
        // typed again whole, it is taken
        QTest::keyClicks(f.numeric, QStringLiteral("123456789"));
        QTest::keyClick(f.numeric, Qt::Key_Tab);
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.numeric->Value(), Currency::fromInt(123456789));
    }

    // Whole numbers shown with thousands dots read back as the same number.
    void numericWholeNumbersReadBack()
    {
        // With no decimal places a dot can only divide thousands. In a field with decimals a
        // single point is read as the decimal one, and 18.450 would come back as 18,45.
        Form f;
        f.numeric->setDecimalPlaces(0);
        f.numeric->setDisplayFormat(QStringLiteral(",0"));
        f.numeric->setValue(Currency::fromInt(18450));
        QCOMPARE(f.numeric->text(), QStringLiteral("18.450"));
        QCOMPARE(f.numeric->Value(), Currency::fromInt(18450));
        f.numeric->setValue(Currency::fromInt(-1234567));
        QCOMPARE(f.numeric->Value(), Currency::fromInt(-1234567));
    }

    void formatFloat_data()
    {
        // The raw value counts ten-thousandths, so 12345600 is 1234.56. A format may have up to
        // three sections divided by semicolons, for positive, negative and zero values; without a
        // negative section the minus is put in front, and quoted text is copied as it stands.
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << ",0.00;- ,0.00" << qint64(12345600) << "1.234,56";
        QTest::newRow("default neg") << ",0.00;- ,0.00" << qint64(-5000) << "- 0,50";
        QTest::newRow("weight") << ",0.000" << qint64(15000) << "1,500";
        QTest::newRow("no section") << "0.00" << qint64(-12345) << "-1,23";
        // A # place drops a zero at the end, so 1.5 gives "1,5" where 0.00 would give "1,50".
        QTest::newRow("hash") << "0.##" << qint64(15000) << "1,5";
        QTest::newRow("zero section") << "0.00;-0.00;'zero'" << qint64(0) << "zero";
        QTest::newRow("suffix") << "0.0 'kg'" << qint64(25000) << "2,5 kg";
        // 12350 is 1.235, halfway between two results, and is rounded up to 1,24.
        QTest::newRow("round") << "0.00" << qint64(12350) << "1,24";
    }
    void formatFloat()
    {
        QFETCH(QString, format);
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        QCOMPARE(QorFormatFloat(format, Currency::fromRaw(raw)), text);
    }

    void comboValues()
    {
        Form f;
        QCOMPARE(f.combo->Value(), QStringLiteral("S"));
        f.combo->setCurrentIndex(-1);
        QCOMPARE(f.combo->Value(), QString());
        f.combo->setValue(QStringLiteral("N"));
        QCOMPARE(f.combo->currentIndex(), 1);
        QCOMPARE(f.combo->Value(), QStringLiteral("N"));
        // A code that no item has clears the selection, so the value shown before does not stay
        // behind under a wrong code.
        f.combo->setValue(QStringLiteral("X"));
        QCOMPARE(f.combo->currentIndex(), -1);
        QCOMPARE(f.combo->currentText(), QString());
        f.combo->setValue(QStringLiteral("S"));
        f.combo->setValue(QString());
        QCOMPARE(f.combo->currentIndex(), -1);
        f.combo->setValue(QStringLiteral("s"));
        QCOMPARE(f.combo->currentIndex(), -1); // case matters
        // Makes a second item with the code S, at index 2 after the two from Form. The search does
        // not stop at index 0, so the order of items with equal codes matters.
        f.combo->addItem(QStringLiteral("S - SEMPRE"));
        f.combo->setValue(QStringLiteral("S"));
        QCOMPARE(f.combo->currentIndex(), 2); // the last that matches
        // The code is the trimmed text before the first dash. It is empty when there is no dash or
        // nothing stands before it, and later dashes belong to the description, so "10 - DEZ - X"
        // gives 10.
        QCOMPARE(TQorComboBox::codeOf(QStringLiteral("SEM CODIGO")), QString());
        QCOMPARE(TQorComboBox::codeOf(QStringLiteral("-X")), QString());
        QCOMPARE(TQorComboBox::codeOf(QStringLiteral("10 - DEZ - X")), QStringLiteral("10"));
    }

    void checkValues()
    {
        Form f;
        f.check->ValueChecked = QStringLiteral("S");
        f.check->ValueUnchecked = QStringLiteral("N");
        f.check->setValue(QStringLiteral("N"));
        QCOMPARE(f.check->Value(), QStringLiteral("N"));
        f.check->setValue(QStringLiteral("S"));
        QVERIFY(f.check->isChecked());
        QCOMPARE(f.check->Value(), QStringLiteral("S"));
        // the user clears it; writing the same value again ticks it again
        f.focus(f.check);
        QTest::keyClick(f.check, Qt::Key_Space);
        QVERIFY(!f.check->isChecked());
        // The same value as the last one written, but the user has cleared the box since, so the
        // write has to act on the state shown.
        f.check->setValue(QStringLiteral("S"));
        QVERIFY(f.check->isChecked());
        // A value that is neither of the two leaves the box unticked, and Value() would then give
        // the unchecked one.
        f.check->setValue(QStringLiteral("X"));
        QVERIFY(!f.check->isChecked());
    }

    void radioValues()
    {
        Form f;
        QCOMPARE(f.radio->ItemIndex(), 0);
        int clicks = 0;
        f.radio->OnClick = [&](QObject *) { ++clicks; };
        // Choosing a button from the program also runs OnClick, once. The -1 below takes the
        // choice away again.
        f.radio->setItemIndex(1);
        QCOMPARE(f.radio->ItemIndex(), 1);
        QCOMPARE(clicks, 1);
        f.radio->setItemIndex(-1);
        QCOMPARE(f.radio->ItemIndex(), -1);
    }

    void accentedTyping()
    {
        Form f;
        f.focus(f.edit);
        qortest::typeText(f.edit, QStringLiteral("ação é"));
        QCOMPARE(f.edit->text(), QStringLiteral("AÇÃO É"));
        f.edit->clear();
        f.edit->CharCase = ecNormal;
        qortest::typeText(f.edit, QStringLiteral("Pão"));
        QCOMPARE(f.edit->text(), QStringLiteral("Pão"));

        f.focus(f.memo);
        qortest::typeText(f.memo, QStringLiteral("pão ÿ æ"));
        // ÿ gets its capital while æ keeps its small form, though Unicode has a capital for it, so
        // the result differs from a plain QString::toUpper.
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("PÃO Ÿ æ"));
        f.memo->clear();
        f.memo->CharCase = ecLowerCase;
        qortest::typeText(f.memo, QStringLiteral("AÇÚCAR Ÿ"));
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("açúcar ÿ"));
    }

    void focusColour()
    {
        Form f;
        // Moves the focus off edit first, since the colour read next has to be the one it has
        // without focus.
        f.focus(f.last);
        const QColor normal = f.edit->Color();
        f.focus(f.edit);
        QCOMPARE(f.edit->Color(), clInfoBk());
        f.focus(f.last);
        QCOMPARE(f.edit->Color(), normal);
        // Gives one control its own focus colour; the memo further down still uses the standard
        // one, and the numeric field returns to normal when left.
        f.numeric->FocusedColor = clBtnFace();
        f.focus(f.numeric);
        QCOMPARE(f.numeric->Color(), clBtnFace());
        f.focus(f.memo);
        QCOMPARE(f.memo->Color(), clInfoBk());
        QCOMPARE(f.numeric->Color(), normal);
    }

    void exitByCall()
    {
        Form f;
        int exits = 0;
        f.comboEdit->OnExit = [&](QObject *) { ++exits; };
        f.comboEdit->setMaxLength(4);
        f.comboEdit->LPadZeros = true;
        f.comboEdit->setText(QStringLiteral("7"));
        // DoExit() can be called without the field having the focus. It does the same work as
        // leaving it, padding "7" to "0007" and running OnExit once, and answers true when the
        // exit is accepted.
        QVERIFY(f.comboEdit->DoExit());
        QCOMPARE(exits, 1);
        QCOMPARE(f.comboEdit->text(), QStringLiteral("0007"));
    }

    // Characters the database cannot hold are refused as they are typed or pasted;
    // everything of the code page passes.
    void unstorableCharactersRefused()
    {
        Form f;
        // Turns off the change to capitals, so a difference in the text can only come from refused
        // characters.
        f.edit->CharCase = ecNormal;
        f.focus(f.edit);
        qortest::typeText(f.edit, QStringLiteral("a≥b✓çã€ğ"));
        QCOMPARE(f.edit->text(), QStringLiteral("abçã€"));

        QApplication::clipboard()->setText(QStringLiteral("x✓y\u011Fz"));
        f.edit->clear();
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        // Unlike the numeric field, a paste here drops the characters that cannot be stored and
        // keeps the rest, with the caret after the last one that went in.
        QCOMPARE(f.edit->text(), QStringLiteral("xyz"));
        QCOMPARE(f.edit->cursorPosition(), 3);

        f.memo->CharCase = ecNormal;
        f.focus(f.memo);
        qortest::typeText(f.memo, QStringLiteral("m≥n"));
        // Pastes the text put on the clipboard for the edit above, which is still there.
        QTest::keyClick(f.memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("mnxyz"));
        QVERIFY(f.messages.isEmpty());
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output has to be included after it;
// without that the meta-object code would be missing when linking.
QOR_TEST(TestQorControls)
#include "tst_controls.moc"
