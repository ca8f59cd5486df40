#pragma once
// The data-entry controls the screens are built from. Each adds to its Qt base the link to
// the form controller (function keys), the Enter/Tab move with OnNext, and for the edits the
// focus colour, the required-field check on a key exit and upper-case typing by default.
// Shared routines recognise them by class name, so these names must not change.

#include "Currency.h"
#include "QorControlBase.h"
#include "QorEditMask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <stdexcept>

class QAction;
class QButtonGroup;
class QGridLayout;
class QRadioButton;

// The conversion error a date or number text that is none raises to its reader.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TQorEdit : public QorControl<QLineEdit, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorEdit(QWidget *parent = nullptr);

    TEditCharCase CharCase = ecUpperCase;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool qorIsBlank() const override;
};

class TQorComboEdit : public QorControl<QLineEdit, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorComboEdit(QWidget *parent = nullptr);

    TEditCharCase CharCase = ecUpperCase;
    bool LPadZeros = false;
    TQorNotifyEvent OnButtonClick;

    // The width of the code (0: none); kept apart from the edit mask's own length.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    // A mask in the screens' notation ("99.999\-999;1;_"); empty removes it.
    QString EditMask() const { return m_mask.mask(); }
    void setEditMask(const QString &mask);
    // The text as the edit mask reports it (what screens store and compare).
    QString Text() const;
    // The text without the mask's fixed characters and empty positions.
    QString GetUnmaskedText() const;
    // Puts a text in and shows it whole even where it does not fit the edit mask (a code
    // stored before the mask changed); the mask stays set and is in force again from the
    // next character typed or the next text that fits.
    void SetTextWhole(const QString &text);
    void GetUnmaskedText(QString &text) const { text = GetUnmaskedText(); }

    void setGlyph(const QIcon &icon);
    QAction *button() const { return m_button; }
    // The button's click: OnButtonClick.
    void ButtonClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool qorIsBlank() const override;
    void qorBeforeExit() override;

private:
    // Whether a character typed now lands where the caret is (see QorEditMask); a refusal
    // beeps and says what the position takes.
    bool typedLands(QChar c);
    // Ctrl+V into a mask: the clipboard's characters as if typed one by one.
    void pasteMasked();
    QAction *m_button = nullptr;
    QorEditMask m_mask;
    int m_maxLength = 0;
    bool m_maskSuspended = false;
};


class TQorDateEdit : public QorControl<QLineEdit, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorDateEdit(QWidget *parent = nullptr);

    bool CheckOnExit = true;
    TQorNotifyEvent OnButtonClick;

    // "mm/dd/yyyy" for SQL, empty for an empty date; a text that is no date throws EConvertError.
    QString Date() const;
    QString GetDate() const { return Date(); }
    // Puts the value into the text as it is ("dd/mm/yyyy").
    void setDate(const QString &value);
    // The text as the date mask shows it ("  /  /    " when empty).
    QString Text() const { return displayText(); }

    QAction *button() const { return m_button; }
    // The button's click (also F4): OnButtonClick, then the calendar.
    void ButtonClick();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool qorIsBlank() const override;
    QString qorPlatformRefusal() const override;
    bool qorOwnFunctionKey(int key, Qt::KeyboardModifiers m) override;
    // A valid date typed short ("1/2/13") is written out whole ("01/02/2013").
    void qorBeforeExit() override;

private:
    QAction *m_button = nullptr;
    QorEditMask m_mask;
    QString m_lastDate;
};

// The date of a "dd/mm/yyyy" text as the system reads dates (two-digit years in a
// window around today, a missing year as this year); invalid when it is none.
QDate QorParseDate(const QString &text);

class TQorNumericEdit : public QorControl<QLineEdit, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorNumericEdit(QWidget *parent = nullptr);

    bool CheckOnExit = true;
    bool FormatOnEditing = true;
    bool ZeroEmpty = false;

    QString DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);
    int DecimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int n);
    // How many digits the field's column holds before the comma: 14 unless the screen says
    // less (what the edit's value and a NUMERIC(18,4) column hold; an INTEGER column 9). A
    // digit beyond them is not taken as it is typed, and a value beyond them is refused when
    // the field is left.
    int IntegerDigits() const { return m_integerDigits; }
    void setIntegerDigits(int n);

    // The value (a blank text is 0).
    Currency Value() const;
    void setValue(Currency v);
    // The number as SQL writes it: the shown text without "." and with "," as ".".
    QString Text() const;
    QString GetText() const { return Text(); }
    // Takes a number text ("1234.56", "1.234,56", "" for 0) and shows it formatted.
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool qorIsBlank() const override;
    QString qorPlatformRefusal() const override;
    void qorBeforeExit() override;

private:
    std::optional<Currency> parsed() const;
    QString semLiterais(QString text) const;
    void showValue(Currency v);
    // The text the field would show with `typed` put in at the caret, over the selection.
    QString textWith(const QString &typed) const;
    // Why a text is no number the field takes, in the words of the hint; empty when it is one.
    QString numberRefusal(const QString &text) const;
    // Ctrl+V: the clipboard's text when the field would still hold a number with it.
    void pasteNumber();
    QString m_displayFormat = QStringLiteral(",0.00;- ,0.00");
    int m_decimals = 2;
    int m_integerDigits = 14;
};

// Number text in a display format of the system's notation (",0.00;- ,0.00": sections for
// positive, negative and zero; "," for thousands, "0" and "#" digits, "." the decimal mark),
// written with a decimal comma and thousands dots.
QString QorFormatFloat(const QString &format, Currency value);

class TQorComboBox : public QorControl<QComboBox, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorComboBox(QWidget *parent = nullptr);

    TEditCharCase CharCase = ecUpperCase;

    // The code of the chosen item ("S" of "S - SIM"); empty when nothing is chosen.
    QString Value() const;
    QString GetValue() const { return Value(); }
    // Chooses the item whose code is the value (the last one when several are); none, and
    // an empty text, when no item has it.
    void setValue(const QString &value);
    void SetValue(const QString &value) { setValue(value); }
    // The code part of an item text.
    static QString codeOf(const QString &itemText);

protected:
    // Tab is left to the platform's own navigation: only Enter moves on.
    bool qorOwnsTab() const override { return false; }
    void keyPressEvent(QKeyEvent *e) override;
    bool qorIsBlank() const override;
};

class TQorMemo : public QorControl<QPlainTextEdit, QorFieldLink>
{
    Q_OBJECT
public:
    explicit TQorMemo(QWidget *parent = nullptr);

    TEditCharCase CharCase = ecUpperCase;

    QString Text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }

protected:
    // Tab fires OnNext and stays, adding nothing to the text; Ctrl+Tab and Ctrl+Shift+Tab
    // leave the memo by keys
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // pasted or dropped text loses the characters the database cannot hold
    void insertFromMimeData(const QMimeData *source) override;
    bool qorIsBlank() const override { return toPlainText().trimmed().isEmpty(); }
    bool qorHasRequiredCheck() const override { return false; }
    void qorFocusNext() override {}
};

class TQorCheckBox : public QorControl<QCheckBox, QorNextLink>
{
    Q_OBJECT
public:
    explicit TQorCheckBox(QWidget *parent = nullptr);
    explicit TQorCheckBox(const QString &text, QWidget *parent = nullptr);

    QString ValueChecked;
    QString ValueUnchecked;

    // ValueChecked when ticked, ValueUnchecked otherwise.
    QString Value() const { return isChecked() ? ValueChecked : ValueUnchecked; }
    QString GetValue() const { return Value(); }
    // Ticks the box exactly when the value equals ValueChecked (every time it is written).
    void setValue(const QString &value);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_lastValue;
};

class TQorRadioGroup : public QGroupBox, public QorNextLink
{
    Q_OBJECT
public:
    explicit TQorRadioGroup(QWidget *parent = nullptr);
    explicit TQorRadioGroup(const QString &title, QWidget *parent = nullptr);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items);
    int ItemIndex() const;
    void setItemIndex(int index);
    int Columns() const { return m_columns; }
    void setColumns(int n);
    QRadioButton *button(int index) const;

    TQorNotifyEvent OnClick;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void qorFocusNext() override;

private:
    void rebuild();
    QStringList m_items;
    int m_columns = 1;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
};

// The buttons have the function-key map; Enter on a focused button clicks it, Tab is the platform's.
class TQorBitBtn : public QorControl<QPushButton, QorControlLink>
{
    Q_OBJECT
public:
    explicit TQorBitBtn(QWidget *parent = nullptr);
    explicit TQorBitBtn(const QString &text, QWidget *parent = nullptr);

    void setGlyph(const QIcon &icon) { setIcon(icon); }

protected:
    bool qorOwnsTab() const override { return false; }
};

class TQorButton : public QorControl<QPushButton, QorControlLink>
{
    Q_OBJECT
public:
    explicit TQorButton(QWidget *parent = nullptr);
    explicit TQorButton(const QString &text, QWidget *parent = nullptr);

protected:
    bool qorOwnsTab() const override { return false; }
};

class TQorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TQorLabel(QWidget *parent = nullptr);
    explicit TQorLabel(const QString &text, QWidget *parent = nullptr);
};
