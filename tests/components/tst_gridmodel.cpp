/*
 * Drives the grid model, its columns and cells, and the QorGridFmt functions directly, with no
 * view attached. Each model test builds its own TQorGridModel, usually fills it through
 * addColumns, writes text with SetCellText and then checks what the typed getters, display text,
 * sorting or search return. Model calls take the column first and then the row, both counted from
 * 1 with row 0 as the title, whereas Columns()->Items() counts from 0. Tests that can raise a
 * message create a Messages object before the model, so the texts are recorded and can be
 * compared.
 */
#include "QorTest.h"

#include "QorDialogs.h"
#include "QorGridFormat.h"
#include "QorGridModel.h"

#include <QAbstractItemModelTester>

namespace {
// Records the messages shown and answers questions with a fixed reply.
struct Messages
{
    // Returned for every message, so questions are answered yes unless a test changes it.
    bool reply = true;
    QStringList shown;
    // The lambda captures this, so the object must stay where it was built. Being declared last,
    // scope is set up after reply and shown and destroyed before them, so the callback never
    // touches a dead member.
    qordialogs::ScopedPresenter scope{[this](qordialogs::Kind, QWidget *, const QString &t) {
        shown << t;
        return reply;
    }};
};

// Columns: 1 text, 2 number, 3 date, 4 check box.
void addColumns(TQorGridModel &m)
{
    // No type is set for this column, so the tests rely on the default type behaving as text.
    TQorColumn *c = m.Columns()->Add();
    c->Title()->SetCaption(QStringLiteral("Nome"));
    c = m.Columns()->Add();
    c->Title()->SetCaption(QStringLiteral("Valor"));
    c->SetTypeColumn(tcNumber);
    c = m.Columns()->Add();
    c->Title()->SetCaption(QStringLiteral("Data"));
    c->SetTypeColumn(tcDateTime);
    c = m.Columns()->Add();
    c->Title()->SetCaption(QStringLiteral("Ativo"));
    c->SetTypeColumn(tcCheckBox);
}
} // namespace

// Qt Test runs each private slot as a test. A slot with a companion ending in _data runs once per
// row of that table, and QFETCH picks up the values by column name.
class TestQorGridModel : public QObject
{
    Q_OBJECT
private slots:
    void modelTester()
    {
        TQorGridModel m;
        // Attached while the model is still empty, so that adding the columns is checked as well.
        // The tester listens to the model's signals and reports a broken contract as a test
        // failure.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        addColumns(m);
        m.SetRowCount(5);
        // C in row 1 and B in row 2 are out of order, so the ascending sort below has rows to
        // move.
        m.SetCellText(1, 2, QStringLiteral("B"));
        m.SetCellText(1, 1, QStringLiteral("C"));
        m.SortRows(1, false);
        m.DeleteRowCells(2);
        m.SetRowCount(2);
        m.SetRowCount(0);
        m.Columns()->Move(0, 2);
        m.Columns()->Clear();
        // The model still reports one row after a row count of 0 and the removal of all columns.
        QCOMPARE(m.rowCount(), 1);
    }

    void newModel()
    {
        TQorGridModel m;
        addColumns(m);
        QCOMPARE(m.RowCount(), 1);
        QCOMPARE(m.DataColCount(), 4);
        QVERIFY(m.IsBlankRow(1));
        // Out-of-range positions give null: column 0, column 5 of four, and row 0. The title row
        // has no cell, although CellText can read its caption.
        QVERIFY(m.GetCell(0, 1) == nullptr);
        QVERIFY(m.GetCell(5, 1) == nullptr);
        QVERIFY(m.GetCell(1, 0) == nullptr);
        QVERIFY(m.GetCell(1, 1) != nullptr);
    }

    void rowCount_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // Counts below 1 are raised to 1, so the grid always keeps one data row.
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
    }
    void rowCount()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        TQorGridModel m;
        addColumns(m);
        m.SetRowCount(5);
        // Each row gets its own number as text, so kept and cleared rows can be told apart.
        for (int r = 1; r <= 5; ++r)
            m.SetCellText(1, r, QString::number(r));
        m.SetRowCount(value);
        QCOMPARE(m.RowCount(), expected);
        if (value <= 0) {
            // Asking for zero or fewer rows also empties the row that remains: row 1 held "1"
            // before the call.
            QVERIFY(m.IsBlankRow(1));
        } else {
            QCOMPARE(m.CellText(1, 1), QStringLiteral("1"));
            // The cells live in the columns, so each column's cell count has to follow the row
            // count.
            QCOMPARE(m.Columns()->Items(0)->CellCount(), expected);
        }
        m.SetRowCount(5);
        QVERIFY(m.IsBlankRow(5)); // shrunk rows come back empty
    }

    void cellText()
    {
        TQorGridModel m;
        addColumns(m);
        // An empty number cell reads as "0" through CellText, while the cell's own Text() stays
        // empty.
        QCOMPARE(m.CellText(2, 1), QStringLiteral("0")); // empty number
        QCOMPARE(m.CellText(1, 0), QStringLiteral("Nome"));
        // Row 0 stands for the title, so writing to it changes the column's caption.
        m.SetCellText(1, 0, QStringLiteral("Descrição"));
        QCOMPARE(m.Columns()->Items(0)->Title()->Caption(), QStringLiteral("Descrição"));

        TQorColumn *c = m.Columns()->Items(0);
        c->SetShowLeftZeros(true);
        // The value is a minimum width: "42" gains four zeros to reach 6 characters, blanks-only
        // text is not padded, and the seven digits of "1234567" are not cut.
        c->SetLeftZeros(6);
        m.SetCellText(1, 1, QStringLiteral("42"));
        QCOMPARE(m.CellText(1, 1), QStringLiteral("000042"));
        m.SetCellText(1, 1, QStringLiteral("   "));
        QCOMPARE(m.CellText(1, 1), QStringLiteral("   "));
        m.SetCellText(1, 1, QStringLiteral("1234567"));
        QCOMPARE(m.CellText(1, 1), QStringLiteral("1234567"));
        QVERIFY(!m.GetCell(1, 1)->Modified()); // SetCellText leaves the mark alone
        // The width is clamped to 0..255, so 300 becomes 255 and -1 becomes 0.
        c->SetLeftZeros(300);
        QCOMPARE(c->LeftZeros(), 255);
        c->SetLeftZeros(-1);
        QCOMPARE(c->LeftZeros(), 0);

        TQorColumn *date = m.Columns()->Items(2);
        // A date column ignores the request for left zeros, and the flag stays false.
        date->SetShowLeftZeros(true);
        QVERIFY(!date->ShowLeftZeros());
    }

    void checkText_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("after");
        // Surrounding blanks and letter case do not matter when text is turned into a check mark.
        QTest::newRow("s with blanks") << false << QStringLiteral("  s ") << true;
        QTest::newRow("TRUE") << false << QStringLiteral("TRUE") << true;
        QTest::newRow("v") << false << QStringLiteral("v") << true;
        QTest::newRow("N") << true << QStringLiteral("N") << false;
        QTest::newRow("false") << true << QStringLiteral("false") << false;
        QTest::newRow("F") << true << QStringLiteral("F") << false;
        // Text that is neither a yes nor a no word leaves the mark as it was, so both starting
        // states are tried.
        QTest::newRow("x keeps checked") << true << QStringLiteral("x") << true;
        QTest::newRow("x keeps clear") << false << QStringLiteral("x") << false;
    }
    void checkText()
    {
        QFETCH(bool, before);
        QFETCH(QString, text);
        QFETCH(bool, after);
        Messages msgs;
        TQorGridModel m;
        addColumns(m);
        m.GetCell(4, 1)->SetChecked(before);
        m.SetCellText(4, 1, text);
        QCOMPARE(m.GetAsBln(4, 1), after);
        // Unknown text such as "x" is ignored silently, without a message.
        QVERIFY(msgs.shown.isEmpty());
    }

    void asDat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // Input is day first and the SQL text is month first: 311212 is read as day 31, month 12,
        // year 2012 and written as 12/31/2012.
        QTest::newRow("ddmmyy") << QStringLiteral("311212") << QDate(2012, 12, 31) << QStringLiteral("12/31/2012") << QString();
        QTest::newRow("ddmmyyyy") << QStringLiteral("31122012") << QDate(2012, 12, 31) << QStringLiteral("12/31/2012")
                                  << QString();
        QTest::newRow("slashes") << QStringLiteral("05/01/2013") << QDate(2013, 1, 5) << QStringLiteral("01/05/2013")
                                 << QString();
        // An empty cell gives an invalid date and empty SQL text without complaint. Unreadable
        // text gives the same results but also shows a message.
        QTest::newRow("empty") << QString() << QDate() << QString() << QString();
        QTest::newRow("abc") << QStringLiteral("abc") << QDate() << QString()
                             << QStringLiteral("Erro ao converter para DateTime");
    }
    void asDat()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        Messages msgs;
        TQorGridModel m;
        addColumns(m);
        m.SetCellText(3, 1, text);
        QCOMPARE(m.GetAsDat(3, 1).date(), date);
        QString s;
        m.GetAsDatSQL(3, 1, s);
        QCOMPARE(s, sql);
        // Only the first message is compared, since both getters read the same bad text. value(0)
        // yields an empty string when nothing was shown, so a missing message fails the comparison
        // instead of reading past the end.
        if (message.isEmpty())
            QVERIFY(msgs.shown.isEmpty());
        else
            QCOMPARE(msgs.shown.value(0), message);
    }

    void asFlt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // A dot groups thousands and a comma marks decimals in the cell, while SQL text uses a
        // decimal dot and no grouping: "1.234,50" becomes 1234.5.
        QTest::newRow("thousands") << QStringLiteral("1.234,50") << 1234.5 << QStringLiteral("1234.5") << QString();
        // Unlike an empty date, an empty number has a usable value, so its SQL text is "0" and not
        // empty.
        QTest::newRow("empty") << QString() << 0.0 << QStringLiteral("0") << QString();
        QTest::newRow("blanks") << QStringLiteral(" 7 ") << 7.0 << QStringLiteral("7") << QString();
        QTest::newRow("abc") << QStringLiteral("abc") << 0.0 << QStringLiteral("0")
                             << QStringLiteral("Erro ao converter para Float");
    }
    void asFlt()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        Messages msgs;
        TQorGridModel m;
        addColumns(m);
        m.SetCellText(2, 1, text);
        QCOMPARE(m.GetAsFlt(2, 1), value);
        QString s;
        m.GetAsFltSQL(2, 1, s);
        QCOMPARE(s, sql);
        if (message.isEmpty())
            QVERIFY(msgs.shown.isEmpty());
        else
            QCOMPARE(msgs.shown.value(0), message);
    }

    void accessorTypeMessages()
    {
        Messages msgs;
        TQorGridModel m;
        addColumns(m);
        // Column 1 is text, so each typed getter shows its own message and falls back to false, an
        // invalid date or 0. The expected list follows the order of these calls.
        QCOMPARE(m.GetAsBln(1, 1), false);
        QVERIFY(!m.GetAsDat(1, 1).isValid());
        QCOMPARE(m.GetAsFlt(1, 1), 0.0);
        QCOMPARE(msgs.shown,
                 QStringList({QStringLiteral("O método \"GetAsBln\" apenas pode ser usado para colunas de marcadores"),
                              QStringLiteral("O método \"GetAsDat\" apenas pode ser usado para colunas de data"),
                              QStringLiteral("O método \"GetAsFlt\" apenas pode ser usado para colunas numéricas")}));
    }

    void blankRow()
    {
        TQorGridModel m;
        addColumns(m);
        QVERIFY(m.IsBlankRow(1));
        m.SetCellText(1, 1, QStringLiteral(" "));
        QVERIFY(!m.IsBlankRow(1)); // a blank is not empty here
        // The text is cleared again so that the check mark alone has to make the row count as
        // filled.
        m.SetCellText(1, 1, QString());
        m.SetCellText(4, 1, QStringLiteral("S"));
        QVERIFY(!m.IsBlankRow(1));
        // Rows filled through SetCellText do not count as modified; one cell marked by SetModified
        // is enough to mark the row.
        QVERIFY(!m.IsModifiedRow(1));
        m.GetCell(2, 1)->SetModified(true);
        QVERIFY(m.IsModifiedRow(1));
    }

    void columnProperties()
    {
        TQorGridModel m;
        addColumns(m);
        TQorColumn *c = m.Columns()->Items(0);
        // These values are the defaults of a new column, read before anything changes them.
        QCOMPARE(c->SortState(), 2);
        QCOMPARE(c->DropDownRows(), 7);
        QCOMPARE(c->CharCase(), ecUpperCase);
        QVERIFY(c->ParentTitleColor());
        QCOMPARE(c->Title()->AlignmentHorizontal(), taCenter);
        // A virtual column is forced to read-only, and switching that off has no effect while it
        // stays virtual.
        c->SetKindColumn(kcVirtual);
        QVERIFY(c->ReadOnly());
        c->SetReadOnly(false);
        QVERIFY(c->ReadOnly());
        TQorColumn *n = m.Columns()->Items(1);
        // The mask belongs to the old type, so changing the type to check box drops it.
        n->SetDisplayMask(QStringLiteral(",0.00"));
        n->SetTypeColumn(tcCheckBox);
        QVERIFY(n->DisplayMask().isEmpty());
        // title colour and font follow the grid's until set apart
        m.SetDefaultTitleColor(Qt::yellow);
        QCOMPARE(c->Title()->Color(), QColor(Qt::yellow));
        // Giving the title its own colour also ends the link to the grid, so the later change to
        // green does not reach it.
        c->Title()->SetColor(Qt::red);
        QVERIFY(!c->ParentTitleColor());
        m.SetDefaultTitleColor(Qt::green);
        QCOMPARE(c->Title()->Color(), QColor(Qt::red));
        // Restoring the link discards the title's own red, and the grid's current green shows
        // again.
        c->SetParentTitleColor(true);
        QCOMPARE(c->Title()->Color(), QColor(Qt::green));
    }

    void virtualColumn()
    {
        TQorGridModel m;
        addColumns(m);
        TQorColumn *v = m.Columns()->Add();
        v->SetKindColumn(kcVirtual);
        // The callback computes the text from column 1, which is stored. With "A" in row 1, column
        // 5 yields "A!". Reading column 5 from here would call the callback again without end.
        m.calcCell = [&m](int, int row, TQorCell &cell) { cell.SetText(m.CellText(1, row) + QStringLiteral("!")); };
        m.SetCellText(1, 1, QStringLiteral("A"));
        QCOMPARE(m.CellText(5, 1), QStringLiteral("A!"));
        QVERIFY(m.GetCell(5, 1) != m.GetCell(5, 1)); // a new cell on every call
        QCOMPARE(m.DisplayText(5, 1), QStringLiteral("A!"));
    }

    void displayMask_data()
    {
        // The column type travels through the table as an int and is cast back to the enumeration
        // in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << int(tcNumber) << QStringLiteral(",0.00") << QStringLiteral("1234,5")
                                << QStringLiteral("1.234,50");
        // A trailing percent sign divides the value by 100, so 50% is shown as 0,50.
        QTest::newRow("percent") << int(tcNumber) << QStringLiteral(",0.00") << QStringLiteral("50%")
                                 << QStringLiteral("0,50");
        // An unreadable number shows an error text with the input in brackets, while an unreadable
        // date below shows nothing.
        QTest::newRow("bad number") << int(tcNumber) << QStringLiteral(",0.00") << QStringLiteral("abc")
                                    << QStringLiteral("Erro Conversão [abc]");
        QTest::newRow("no mask") << int(tcNumber) << QString() << QStringLiteral("12,5") << QStringLiteral("12,5");
        QTest::newRow("negative") << int(tcNumber) << QStringLiteral("#,##0.000") << QStringLiteral("-1234,5")
                                  << QStringLiteral("-1.234,500");
        QTest::newRow("date") << int(tcDateTime) << QStringLiteral("dd/mm/yy") << QStringLiteral("311212")
                              << QStringLiteral("31/12/12");
        QTest::newRow("bad date") << int(tcDateTime) << QStringLiteral("dd/mm/yyyy") << QStringLiteral("99")
                                  << QString();
        // The digits fill the mask from the right: the last three of 88000100 go after the hyphen,
        // giving 88000-100.
        QTest::newRow("cep") << int(tcString) << QStringLiteral("00000\\-000;0;_") << QStringLiteral("88000100")
                             << QStringLiteral("88000-100");
        // An empty number is displayed as empty even with a mask, not as 0,00.
        QTest::newRow("blank") << int(tcNumber) << QStringLiteral(",0.00") << QString() << QString();
    }
    void displayMask()
    {
        QFETCH(int, type);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TQorGridModel m;
        TQorColumn *c = m.Columns()->Add();
        // The type is set before the mask because a change of type can clear the mask.
        c->SetTypeColumn(TQorTypeColumn(type));
        c->SetDisplayMask(mask);
        m.SetCellText(1, 1, text);
        QCOMPARE(m.DisplayText(1, 1), shown);
    }

    void normalizeDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("ddmmyy 20yy") << QStringLiteral("311212") << QStringLiteral("31/12/2012");
        QTest::newRow("ddmmyy 19yy") << QStringLiteral("311245") << QStringLiteral("31/12/1945");
        // Two-digit years up to 29 belong to 20yy and from 30 on to 19yy, so 29 gives 2029 and 30
        // gives 1930.
        QTest::newRow("year 29") << QStringLiteral("010129") << QStringLiteral("01/01/2029");
        QTest::newRow("year 30") << QStringLiteral("010130") << QStringLiteral("01/01/1930");
        QTest::newRow("slashes") << QStringLiteral("31/12/2012") << QStringLiteral("31/12/2012");
        // Without slashes, five digits cannot be split into day, month and year, so the result is
        // empty, as for every rejected date in this table.
        QTest::newRow("five") << QStringLiteral("31122") << QString();
        QTest::newRow("month 13") << QStringLiteral("011312") << QString();
        QTest::newRow("month 0") << QStringLiteral("010012") << QString();
        QTest::newRow("day 0") << QStringLiteral("000112") << QString();
        QTest::newRow("feb 30") << QStringLiteral("300212") << QString();
        QTest::newRow("feb 29 leap") << QStringLiteral("29022012") << QStringLiteral("29/02/2012");
        QTest::newRow("feb 29 not leap") << QStringLiteral("29022013") << QString();
        // With slashes, a one-digit day or month is padded to two. A year needs two or four
        // digits, so 1/2/3 is rejected.
        QTest::newRow("d/m/yy") << QStringLiteral("1/2/13") << QStringLiteral("01/02/2013");
        QTest::newRow("d/m/yyyy") << QStringLiteral("1/2/2013") << QStringLiteral("01/02/2013");
        QTest::newRow("dd/m/yy") << QStringLiteral("01/2/13") << QStringLiteral("01/02/2013");
        QTest::newRow("d/mm/yyyy") << QStringLiteral("1/12/1999") << QStringLiteral("01/12/1999");
        QTest::newRow("one-digit year") << QStringLiteral("1/2/3") << QString();
        QTest::newRow("three-digit day") << QStringLiteral("001/2/13") << QString();
        QTest::newRow("d/m/yy invalid") << QStringLiteral("30/2/13") << QString();
        QTest::newRow("letters") << QStringLiteral("ab0112") << QString();
    }
    void normalizeDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(QorGridFmt::normalizeDate(text), result);
    }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The picture uses a comma for grouping and a dot for decimals, but the output swaps them.
        // 1234567.891 is rounded to two decimals and becomes 1.234.567,89.
        QTest::newRow("grouped") << QStringLiteral(",0.00") << 1234567.891 << QStringLiteral("1.234.567,89");
        QTest::newRow("zero") << QStringLiteral(",0.00") << 0.0 << QStringLiteral("0,00");
        // A # place prints a digit only when needed, so 1.5 gives 1,5 without a trailing zero.
        QTest::newRow("hash") << QStringLiteral("0.##") << 1.5 << QStringLiteral("1,5");
        // Sections apply to positive, negative and zero values in that order. The negative section
        // supplies its own brackets, so -2 prints as (2,00) without a minus sign.
        QTest::newRow("sections") << QStringLiteral("0.00;(0.00);zero") << -2.0 << QStringLiteral("(2,00)");
        QTest::newRow("zero section") << QStringLiteral("0.00;(0.00);'zero'") << 0.0 << QStringLiteral("zero");
        QTest::newRow("literal") << QStringLiteral("R$ ,0.00") << 10.0 << QStringLiteral("R$ 10,00");
        // An empty picture prints the number without grouping and with a decimal comma.
        QTest::newRow("empty") << QString() << 1234.5 << QStringLiteral("1234,5");
    }
    void formatFloat()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QorGridFmt::formatFloat(picture, value), text);
    }

    void sortText()
    {
        TQorGridModel m;
        addColumns(m);
        // The three spellings of agua differ only in case and accent, and must sort between
        // abacate and Banana.
        const QStringList texts = {QStringLiteral("Banana"), QStringLiteral("Água"), QStringLiteral("agua"),
                                   QStringLiteral("AGUA"), QStringLiteral("abacate")};
        m.SetRowCount(int(texts.size()));
        for (int r = 1; r <= texts.size(); ++r) {
            m.SetCellText(1, r, texts.at(r - 1));
            // The original row number goes into column 2 and its saved text, to show later where
            // each row went.
            m.SetCellText(2, r, QString::number(r));
            m.GetCell(2, r)->SetSavedText(QStringLiteral("saved%1").arg(r));
        }
        QVERIFY(m.SortRows(1, false));
        QCOMPARE(m.CellText(1, 1), QStringLiteral("abacate"));
        // The order among the three spellings is not fixed by this test, so they are sorted by
        // character code before being compared.
        QStringList middle = {m.CellText(1, 2), m.CellText(1, 3), m.CellText(1, 4)};
        middle.sort();
        QCOMPARE(middle, QStringList({QStringLiteral("AGUA"), QStringLiteral("agua"), QStringLiteral("Água")}));
        QCOMPARE(m.CellText(1, 5), QStringLiteral("Banana"));
        // the whole row travels with its key
        QCOMPARE(m.CellText(2, 5), QStringLiteral("1"));
        QCOMPARE(m.GetCell(2, 5)->SavedText(), QStringLiteral("saved1"));
        QVERIFY(m.SortRows(1, true));
        QCOMPARE(m.CellText(1, 1), QStringLiteral("Banana"));
        QCOMPARE(m.CellText(1, 5), QStringLiteral("abacate"));
    }

    void sortNumbersByValue()
    {
        TQorGridModel m;
        addColumns(m);
        // Compared as text, 100 would come before 20 and 9. By value the order is -3, empty, 9,
        // 20, 100, 1000.5, with the empty cell counting as 0.
        const QStringList values = {QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("9"),
                                    QStringLiteral("1.000,5"), QString(), QStringLiteral("-3")};
        m.SetRowCount(int(values.size()));
        for (int r = 1; r <= values.size(); ++r)
            m.SetCellText(2, r, values.at(r - 1));
        QVERIFY(m.SortRows(2, false));
        QStringList got;
        // Reads the cell's own text because CellText would turn the empty number into "0".
        for (int r = 1; r <= m.RowCount(); ++r)
            got << m.GetCell(2, r)->Text();
        QCOMPARE(got, QStringList({QStringLiteral("-3"), QString(), QStringLiteral("9"), QStringLiteral("20"),
                                   QStringLiteral("100"), QStringLiteral("1.000,5")}));
    }

    void sortDates()
    {
        Messages msgs;
        TQorGridModel m;
        addColumns(m);
        m.SetRowCount(3);
        m.SetCellText(3, 1, QStringLiteral("01/02/2013"));
        // Row 2 stays empty. By date, 31/12/2012 precedes 01/02/2013, whereas a text comparison
        // would reverse them; the empty cell sorts before both.
        m.SetCellText(3, 3, QStringLiteral("31/12/2012"));
        QVERIFY(m.SortRows(3, false));
        QCOMPARE(m.CellText(3, 1), QString());
        QCOMPARE(m.CellText(3, 2), QStringLiteral("31/12/2012"));
        QVERIFY(m.SortRows(3, true));
        QCOMPARE(m.CellText(3, 1), QStringLiteral("01/02/2013"));
        QCOMPARE(m.CellText(3, 3), QString());
        // The rows are now in descending order. An unreadable date makes the sort return false
        // before moving anything, so row 1 keeps the date that an ascending sort would have moved
        // down.
        m.SetCellText(3, 2, QStringLiteral("xx"));
        QVERIFY(!m.SortRows(3, false));
        QCOMPARE(m.CellText(3, 1), QStringLiteral("01/02/2013")); // rows unchanged
    }

    void findRow()
    {
        TQorGridModel m;
        addColumns(m);
        m.SetRowCount(3);
        m.SetCellText(1, 1, QStringLiteral("MARIA"));
        m.SetCellText(1, 2, QStringLiteral("JOAO"));
        m.SetCellText(1, 3, QStringLiteral("ANA JOANA"));
        // The search ignores case and includes the starting row. With false the text must start
        // the cell, so "jo" finds JOAO; with true it may stand anywhere, so "joa" finds ANA JOANA.
        QCOMPARE(m.FindRow(1, QStringLiteral("jo"), false, 1), 2);
        QCOMPARE(m.FindRow(1, QStringLiteral("joa"), true, 3), 3);
        QCOMPARE(m.FindRow(1, QStringLiteral("xyz"), true, 1), 0);
        // Zero means not found. From row 3 the search does not wrap round to JOAO in row 2, and
        // ANA JOANA does not begin with "jo".
        QCOMPARE(m.FindRow(1, QStringLiteral("jo"), false, 3), 0);
    }

    void saveAndRestore()
    {
        TQorGridModel m;
        addColumns(m);
        m.SetCellText(1, 1, QStringLiteral("A"));
        m.SetCellText(4, 1, QStringLiteral("S"));
        m.SaveRowValues(1);
        // The check mark is saved as the word TRUE, not as the "S" that was typed.
        QCOMPARE(m.GetCell(4, 1)->SavedText(), QStringLiteral("TRUE"));
        m.SetCellText(1, 1, QStringLiteral("B"));
        m.SetCellText(4, 1, QStringLiteral("N"));
        // Marked by hand because SetCellText does not do it; restoring must clear the mark as well
        // as bring back the text and check state.
        m.GetCell(1, 1)->SetModified(true);
        m.RestoreRowValues(1);
        QCOMPARE(m.CellText(1, 1), QStringLiteral("A"));
        QVERIFY(m.GetAsBln(4, 1));
        QVERIFY(!m.IsModifiedRow(1));
    }
};

// Q_OBJECT is used inside a .cpp file, so the generated moc code has to be included after the
// class is defined.
QOR_TEST(TestQorGridModel)
#include "tst_gridmodel.moc"
