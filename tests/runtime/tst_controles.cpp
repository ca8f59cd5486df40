/*
 * Checks the helpers that treat a form's controls by kind: assigning a database value, clearing,
 * locking, hiding, running exit handlers and moving the focus. Each test builds its own Form, with
 * one control of each kind, hands the controls to a helper and reads back what they show. No
 * database is involved. The tests also fix what the helpers must leave alone, such as labels, the
 * radio group's choice when clearing, and controls whose class is not a known kind.
 */
#include "QorTest.h"

#include "Currency.h"
#include "QorControls.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorShape.h"
#include "UQorControles.h"

#include <QVBoxLayout>

namespace {

// Adds nothing but its own class name. Q_OBJECT is what gives it one: without the macro, its
// meta-object would still say TQorEdit and the kind test would see no difference.
class TQorEditFilho : public TQorEdit
{
    Q_OBJECT
};

// One control of each kind on a form, created in tab order.
struct Form
{
    // Held by value and the parent of the controls through the layouts, so destroying a Form frees
    // them all; the pointers below must not be used after it.
    QWidget form;
    TQorEdit *edit;
    TQorComboEdit *comboEdit;
    TQorDateEdit *dateEdit;
    TQorNumericEdit *numericEdit;
    TQorComboBox *comboBox;
    TQorMemo *memo;
    TQorCheckBox *checkBox;
    TQorRadioGroup *radioGroup;
    TQorLabel *label;
    TQorGrid *grid;
    QGroupBox *box;

    Form()
    {
        auto *lay = new QVBoxLayout(&form);
        lay->addWidget(edit = new TQorEdit);
        lay->addWidget(comboEdit = new TQorComboEdit);
        lay->addWidget(dateEdit = new TQorDateEdit);
        lay->addWidget(numericEdit = new TQorNumericEdit);
        lay->addWidget(comboBox = new TQorComboBox);
        // Each item starts with the stored code, so the value "N" selects index 1 and an unknown
        // "X" selects none, which reads as -1.
        comboBox->addItems({QStringLiteral("S - SIM"), QStringLiteral("N - NÃO")});
        lay->addWidget(box = new QGroupBox);
        // nested controls are reached too
        auto *inner = new QVBoxLayout(box);
        inner->addWidget(memo = new TQorMemo);
        inner->addWidget(checkBox = new TQorCheckBox(QStringLiteral("Ativo")));
        lay->addWidget(radioGroup = new TQorRadioGroup);
        radioGroup->setItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        lay->addWidget(label = new TQorLabel(QStringLiteral("Rótulo")));
        lay->addWidget(grid = new TQorGrid);
        // Two columns, because the tests write to column 2 and move the cursor there; cells are
        // counted from 1.
        grid->Columns()->Add();
        grid->Columns()->Add();
    }

    // Lets data rows name a control by text, since the controls do not exist yet when the rows are
    // built. An unknown name gives a null pointer.
    QWidget *byName(const QString &kind) const
    {
        const QHash<QString, QWidget *> all = {
            {"edit", edit},         {"comboEdit", comboEdit}, {"dateEdit", dateEdit}, {"numericEdit", numericEdit},
            {"comboBox", comboBox}, {"memo", memo},           {"checkBox", checkBox}, {"radioGroup", radioGroup},
            {"label", label},       {"grid", grid},
        };
        return all.value(kind);
    }
};

// What a control shows, read back by kind.
QString shown(QWidget *w)
{
    if (auto *c = qobject_cast<TQorComboEdit *>(w))
        return c->text();
    if (auto *c = qobject_cast<TQorDateEdit *>(w))
        return c->Text();
    if (auto *c = qobject_cast<QLineEdit *>(w))
        return c->text();
    if (auto *c = qobject_cast<TQorComboBox *>(w))
        return QString::number(c->currentIndex());
    if (auto *c = qobject_cast<TQorMemo *>(w))
        return c->Text();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto *c = qobject_cast<TQorRadioGroup *>(w))
        return QString::number(c->ItemIndex());
    if (auto *c = qobject_cast<QLabel *>(w))
        return c->text();
    return QString();
}

} // namespace

class TestControles : public QObject
{
    Q_OBJECT

private slots:
    // The kind goes by the exact class name, not by inheritance, so a subclass of a known control
    // counts as unknown. Unknown classes and a null pointer both give 0.
    void kinds()
    {
        Form f;
        QCOMPARE(fTipoComponente(f.comboEdit), 1);
        QCOMPARE(fTipoComponente(f.edit), 2);
        QCOMPARE(fTipoComponente(f.dateEdit), 3);
        QCOMPARE(fTipoComponente(f.numericEdit), 4);
        QCOMPARE(fTipoComponente(f.grid), 5);
        QCOMPARE(fTipoComponente(f.comboBox), 6);
        QCOMPARE(fTipoComponente(f.memo), 7);
        QCOMPARE(fTipoComponente(f.checkBox), 8);
        QCOMPARE(fTipoComponente(f.radioGroup), 9);
        QCOMPARE(fTipoComponente(f.label), 10);
        TQorLookup lookup;
        QCOMPARE(fTipoComponente(&lookup), 0);
        TQorEditFilho filho; // a subclass has another class name
        QCOMPARE(fTipoComponente(&filho), 0);
        QCOMPARE(fTipoComponente(&f.form), 0);
        QCOMPARE(fTipoComponente(nullptr), 0);
    }

    // Check box rows show that the accepted words depend on ValueChecked and ValueUnchecked: "V"
    // ticks a plain box but leaves one set to S/N as it was. Words are compared without case or
    // outer blanks, and an unknown word keeps the present state.
    void atribuiValor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("checked");   // check box: ValueChecked
        QTest::addColumn<QString>("unchecked"); // check box: ValueUnchecked
        QTest::addColumn<QString>("before");    // check box "checked"/"unchecked"; radio index
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("edit") << "edit" << "" << "" << "" << QVariant("São João") << "São João";
        QTest::newRow("edit null") << "edit" << "" << "" << "" << QVariant() << "";
        // The value has a decimal point and the screen a decimal comma, so 12.5 reads "12,5". The
        // numeric edit further down also groups thousands and pads to two decimals: 1234.5 becomes
        // "1.234,50".
        QTest::newRow("edit currency") << "edit" << "" << "" << "" << QVariant::fromValue(*Currency::parse("12.5")) << "12,5";
        QTest::newRow("date edit") << "dateEdit" << "" << "" << "" << QVariant(QDate(2013, 1, 31)) << "31/01/2013";
        QTest::newRow("numeric edit") << "numericEdit" << "" << "" << "" << QVariant("1234.5") << "1.234,50";
        QTest::newRow("combo box") << "comboBox" << "" << "" << "" << QVariant("N") << "1";
        QTest::newRow("combo box no item") << "comboBox" << "" << "" << "" << QVariant("X") << "-1";
        QTest::newRow("memo") << "memo" << "" << "" << "" << QVariant("linha 1\nlinha 2") << "linha 1\nlinha 2";
        QTest::newRow("check S/N: s and blank") << "checkBox" << "S" << "N" << "unchecked" << QVariant(" s ") << "checked";
        QTest::newRow("check S/N: TRUE") << "checkBox" << "S" << "N" << "unchecked" << QVariant("TRUE") << "checked";
        QTest::newRow("check S/N: N") << "checkBox" << "S" << "N" << "checked" << QVariant("N") << "unchecked";
        QTest::newRow("check S/N: false") << "checkBox" << "S" << "N" << "checked" << QVariant("false") << "unchecked";
        QTest::newRow("check S/N: V keeps") << "checkBox" << "S" << "N" << "checked" << QVariant("V") << "checked";
        QTest::newRow("check S/N: X keeps") << "checkBox" << "S" << "N" << "unchecked" << QVariant("X") << "unchecked";
        QTest::newRow("check plain: V") << "checkBox" << "" << "" << "unchecked" << QVariant("V") << "checked";
        QTest::newRow("check plain: S") << "checkBox" << "" << "" << "unchecked" << QVariant("S") << "checked";
        QTest::newRow("check plain: F") << "checkBox" << "" << "" << "checked" << QVariant("F") << "unchecked";
        QTest::newRow("check plain: N") << "checkBox" << "" << "" << "checked" << QVariant("n") << "unchecked";
        QTest::newRow("check plain: 1 keeps") << "checkBox" << "" << "" << "checked" << QVariant("1") << "checked";
        QTest::newRow("check 1/0: 1") << "checkBox" << "1" << "0" << "unchecked" << QVariant("1") << "checked";
        // An empty value selects the first button, index 0, instead of failing as other text does.
        QTest::newRow("radio empty is 0") << "radioGroup" << "" << "" << "2" << QVariant("") << "0";
        QTest::newRow("radio 2") << "radioGroup" << "" << "" << "0" << QVariant(" 2 ") << "2";
        QTest::newRow("radio integer") << "radioGroup" << "" << "" << "0" << QVariant(qint64(1)) << "1";
        QTest::newRow("label untouched") << "label" << "" << "" << "" << QVariant("outro") << "Rótulo";
    }
    void atribuiValor()
    {
        QFETCH(QString, kind);
        QFETCH(QString, checked);
        QFETCH(QString, unchecked);
        QFETCH(QString, before);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        Form f;
        // Set before the value is assigned, as these two texts decide how the value is understood.
        f.checkBox->ValueChecked = checked;
        f.checkBox->ValueUnchecked = unchecked;
        f.checkBox->setChecked(before == QLatin1String("checked"));
        // Only the radio rows carry a number in "before"; elsewhere it is empty or a check box
        // state.
        if (kind == QLatin1String("radioGroup"))
            f.radioGroup->setItemIndex(before.toInt());
        QWidget *w = f.byName(kind);
        pAtribuiValor(&f.form, value, w);
        QCOMPARE(shown(w), expected);
    }

    // Text that is no integer is an error for a radio group, not a silent "no choice", and it
    // reaches the caller as an exception.
    void radioGroupRefusesText()
    {
        Form f;
        QVERIFY_THROWS_EXCEPTION(EConvertError, pAtribuiValor(&f.form, QVariant("X"), f.radioGroup));
    }

    // The mask has three positions and the code six digits. The code must be shown whole while the
    // mask property still reads the same; displayText() is compared because it is what the user
    // sees.
    void comboEditShowsACodeLongerThanItsMask()
    {
        Form f;
        f.comboEdit->setEditMask(QStringLiteral("999;0;_"));
        pAtribuiValor(&f.form, QVariant("123456"), f.comboEdit);
        QCOMPARE(f.comboEdit->EditMask(), QStringLiteral("999;0;_"));
        QCOMPARE(f.comboEdit->displayText(), QStringLiteral("123456"));
    }

    // The cell is written only when the target is a grid of the known kind. A lookup has cells
    // too, but its kind is 0, so its cell stays empty.
    void valueIntoGridCell()
    {
        Form f;
        f.grid->SetRowCount(2);
        pAtribuiValorGrid(&f.form, QVariant("X1"), f.grid, 2, 2);
        QCOMPARE(f.grid->AsStr(2, 2), QStringLiteral("X1"));
        TQorLookup lookup;
        lookup.Columns()->Add();
        pAtribuiValorGrid(&f.form, QVariant("X1"), &lookup, 1, 1);
        QCOMPARE(lookup.AsStr(1, 1), QString());
        // the short form of the select family
        pAtribuiValor(f.edit, QStringLiteral("curto"));
        QCOMPARE(f.edit->text(), QStringLiteral("curto"));
    }

    // Naming the form itself clears the controls inside it, including the memo and check box
    // nested in the group box. The radio group keeps index 2 and the label its text. The grid
    // shrinks from three rows to a single blank one, with the cursor back in column 1. The null
    // last argument asks for no focus change.
    void limpaCamposWithTheForm()
    {
        Form f;
        f.edit->setText("a");
        f.comboEdit->setText("b");
        f.dateEdit->setDate("31/01/2013");
        f.numericEdit->setText("12");
        f.comboBox->setCurrentIndex(1);
        f.memo->setText("m");
        f.checkBox->setChecked(true);
        f.radioGroup->setItemIndex(2);
        f.grid->SetRowCount(3);
        f.grid->SetCellText(1, 3, "x");
        f.grid->GoToCol(2);
        f.grid->GoToRow(3);
        pLimpaCampos(&f.form, {&f.form}, nullptr);
        QCOMPARE(f.edit->text(), QString());
        QCOMPARE(f.comboEdit->text(), QString());
        QCOMPARE(f.dateEdit->Date(), QString());
        QCOMPARE(f.numericEdit->Value(), Currency());
        QCOMPARE(f.comboBox->currentIndex(), -1);
        QCOMPARE(f.memo->Text(), QString());
        QVERIFY(!f.checkBox->isChecked());
        QCOMPARE(f.radioGroup->ItemIndex(), 2);
        QCOMPARE(f.label->text(), QStringLiteral("Rótulo"));
        QCOMPARE(f.grid->RowCount(), 1);
        QCOMPARE(f.grid->AsStr(1, 1), QString());
        QCOMPARE(f.grid->CurrentCol(), 1);
    }

    // The last argument is the control to focus after clearing. A hidden or disabled one is passed
    // over and the focus stays where it was, though the listed controls are still cleared.
    void limpaCamposListAndFocus()
    {
        Form f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.activateWindow();
        f.edit->setText("a");
        f.memo->setText("m");
        f.edit->setFocus();
        QTRY_VERIFY(f.edit->hasFocus());
        // only the listed controls; a hidden focus control takes no focus
        f.comboEdit->hide();
        pLimpaCampos(&f.form, {f.memo}, f.comboEdit);
        QCOMPARE(f.edit->text(), QStringLiteral("a"));
        QCOMPARE(f.memo->Text(), QString());
        QVERIFY(f.edit->hasFocus());
        f.dateEdit->setEnabled(false);
        pLimpaCampos(&f.form, {f.edit}, f.dateEdit);
        QVERIFY(f.edit->hasFocus());
        pLimpaCampos(&f.form, {f.edit}, f.memo);
        QTRY_VERIFY(f.memo->hasFocus());
        QCOMPARE(f.edit->text(), QString());
    }

    // Calls the exit handlers directly, without any focus change. The check box's OnNext is not an
    // exit handler and must not run, and the controls with no handler set are accepted without
    // effect.
    void saiCampo()
    {
        Form f;
        QStringList exits;
        f.edit->OnExit = [&](QObject *) { exits << "edit"; };
        f.comboBox->OnExit = [&](QObject *) { exits << "combo"; };
        f.memo->OnExit = [&](QObject *) { exits << "memo"; };
        int clicks = 0;
        f.checkBox->OnNext = [&](QObject *) { ++clicks; };
        pSaiCampo(&f.form, f.edit);
        pSaiCampo(&f.form, f.comboBox);
        pSaiCampo(&f.form, f.memo);
        pSaiCampo(&f.form, f.checkBox);
        pSaiCampo(&f.form, f.radioGroup);
        pSaiCampo(&f.form, f.grid);
        QCOMPARE(exits, QStringList({"edit", "combo", "memo"}));
        QCOMPARE(clicks, 0);
    }

    void bloqueiaELibera()
    {
        Form f;
        // On the stack but a child of the form. Declared after f, it is destroyed first and leaves
        // the form's list of children, so the form does not try to delete it as well.
        TQorShape shape(&f.form);
        const QList<QWidget *> all = {f.edit, f.comboBox, f.checkBox, f.label, f.grid, &shape};
        // An edit is locked as read-only and stays enabled, so its text can still be selected and
        // copied; ClickFocus takes it out of the Tab order. The other controls are disabled, and a
        // shape takes the colour as its brush.
        pBloqueiaCampos(&f.form, all, Qt::gray, Qt::darkGray);
        QVERIFY(f.edit->isReadOnly());
        QVERIFY(f.edit->isEnabled());
        QCOMPARE(f.edit->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(f.edit->Color(), QColor(Qt::gray));
        QCOMPARE(f.edit->FocusedColor, QColor(Qt::darkGray));
        QVERIFY(!f.comboBox->isEnabled());
        QVERIFY(!f.checkBox->isEnabled());
        QVERIFY(!f.label->isEnabled());
        QVERIFY(!f.grid->isEnabled());
        QCOMPARE(shape.brushColor(), QColor(Qt::gray));
        pLiberaCampos(&f.form, all, Qt::white, clInfoBk());
        QVERIFY(!f.edit->isReadOnly());
        QCOMPARE(f.edit->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(f.edit->Color(), QColor(Qt::white));
        QCOMPARE(f.edit->FocusedColor, clInfoBk());
        QVERIFY(f.comboBox->isEnabled());
        QVERIFY(f.checkBox->isEnabled());
        QVERIFY(f.grid->isEnabled());
        QCOMPARE(shape.brushColor(), QColor(Qt::white));
    }

    void habilitaEEsconde()
    {
        Form f;
        // isVisible() is true only when the parents are shown as well, so the later checks on the
        // memo need the form on screen.
        f.form.show();
        pDesabilitaCampos(&f.form, {f.edit, f.checkBox});
        QVERIFY(!f.edit->isEnabled());
        QCOMPARE(f.edit->Color(), clBtnFace());
        pHabilitaCampos(&f.form, {f.edit, f.checkBox});
        QVERIFY(f.edit->isEnabled() && f.checkBox->isEnabled());
        QCOMPARE(f.edit->Color(), clWindow());
        // Hiding also disables and showing also enables, so a caller cannot use this pair to bring
        // back a control that should stay disabled.
        pEscondeComponentes(&f.form, {f.memo});
        QVERIFY(!f.memo->isVisible() && !f.memo->isEnabled());
        pMostraComponentes(&f.form, {f.memo});
        QVERIFY(f.memo->isVisible() && f.memo->isEnabled());
    }

    void focaControle()
    {
        Form f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.activateWindow();
        f.edit->setFocus();
        QTRY_VERIFY(f.edit->hasFocus());
        // A flag shared by the whole program that suspends focus moves. It is put back to false
        // below, as the following calls expect the focus to move.
        bNaoFocar = true;
        pFocaControle(f.memo);
        // Gives a queued focus change time to arrive, so the check that follows cannot pass merely
        // because it came too early.
        QCoreApplication::processEvents();
        QVERIFY(f.edit->hasFocus());
        bNaoFocar = false;
        f.memo->setEnabled(false);
        pFocaControle(f.memo);
        QVERIFY(f.edit->hasFocus());
        f.memo->setEnabled(true);
        pFocaControle(f.memo);
        QTRY_VERIFY(f.memo->hasFocus());
    }
};

QOR_TEST(TestControles)
#include "tst_controles.moc"
