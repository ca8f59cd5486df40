#include "QorControls.h"

#include <QMimeData>

#include "QorChars.h"
#include "QorDialogs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QIcon drawSearchGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.4));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(pm);
}

// Every field with a button shares its glyph, drawn once; kept to the end of the process
// (a pixmap may not outlive the application object in a static's destructor).
QIcon searchGlyph()
{
    static const QIcon *const glyph = new QIcon(drawSearchGlyph());
    return *glyph;
}

QIcon calendarGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(1, 2, 14, 3, QColor(0xB0, 0x20, 0x20));
    for (int y = 7; y <= 11; y += 3)
        for (int x = 3; x <= 11; x += 3)
            p.fillRect(x, y, 2, 2, QColor(0x30, 0x30, 0x30));
    return QIcon(pm);
}

// Upper or lower case of what is typed into a line edit; pasted text is cased afterwards.
void caseTypedText(QLineEdit *edit, const TEditCharCase *charCase)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString &t) {
        const QString cased = QorApplyCharCase(t, *charCase);
        if (cased == t)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(cased);
        edit->setCursorPosition(pos);
        edit->setModified(true);
    });
}

// The calendar the date edit opens.
class QorCalendarDialog : public QDialog
{
public:
    explicit QorCalendarDialog(QWidget *parent, QDate date) : QDialog(parent)
    {
        setObjectName(QStringLiteral("QorCalendarDialog"));
        setWindowTitle(QStringLiteral("Calendário"));
        m_calendar = new QCalendarWidget(this);
        m_calendar->setNavigationBarVisible(false);
        m_calendar->setGridVisible(true);
        m_calendar->setSelectedDate(date);
        m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

        auto *nav = new QHBoxLayout;
        auto tool = [&](const QString &text, const QString &hint, const char *name) {
            auto *b = new QToolButton(this);
            b->setText(text);
            b->setToolTip(hint);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoRaise(true);
            return b;
        };
        QToolButton *prevYear = tool(QStringLiteral("«"), QStringLiteral("Ano anterior"), "prevYear");
        QToolButton *prevMonth = tool(QStringLiteral("‹"), QStringLiteral("Mês anterior"), "prevMonth");
        QToolButton *nextMonth = tool(QStringLiteral("›"), QStringLiteral("Mês posterior"), "nextMonth");
        QToolButton *nextYear = tool(QStringLiteral("»"), QStringLiteral("Ano posterior"), "nextYear");
        m_title = new QLabel(this);
        m_title->setAlignment(Qt::AlignCenter);
        nav->addWidget(prevYear);
        nav->addWidget(prevMonth);
        nav->addWidget(m_title, 1);
        nav->addWidget(nextMonth);
        nav->addWidget(nextYear);

        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Cancela"), QDialogButtonBox::RejectRole);

        auto *box = new QVBoxLayout(this);
        box->addLayout(nav);
        box->addWidget(m_calendar);
        box->addWidget(buttons);

        connect(prevYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousYear);
        connect(prevMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
        connect(nextMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
        connect(nextYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextYear);
        connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { updateTitle(); });
        connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        updateTitle();
    }
    QDate selectedDate() const { return m_calendar->selectedDate(); }

private:
    void updateTitle()
    {
        const QDate d(m_calendar->yearShown(), m_calendar->monthShown(), 1);
        m_title->setText(m_calendar->locale().toString(d, QStringLiteral("MMMM yyyy")));
    }
    QCalendarWidget *m_calendar;
    QLabel *m_title;
};

} // namespace

// ---------------------------------------------------------------------------
// TQorEdit

TQorEdit::TQorEdit(QWidget *parent) : QorControl(parent)
{
    caseTypedText(this, &CharCase);
}

void TQorEdit::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDownOrMoveOn(e))
        return;
    qorBaseKeyPress(e, QorApplyCharCase(e->text(), CharCase));
}

bool TQorEdit::qorIsBlank() const
{
    return text().trimmed().isEmpty();
}

// ---------------------------------------------------------------------------
// Masked edits: typing starts at the first empty position of the mask, not where the
// caret happened to open (after the mask, or where a click fell inside the blanks)

namespace {

void caretToFirstFree(QLineEdit *edit, const QorEditMask &mask, bool byKeys)
{
    if (edit->inputMask().isEmpty() || edit->hasSelectedText())
        return;
    const int free = mask.firstFree(edit->displayText());
    if (free < 0)
        return;
    if (byKeys || edit->cursorPosition() > free)
        edit->setCursorPosition(free);
}

bool enteredByKeys(const QFocusEvent *e)
{
    return e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason
           || e->reason() == Qt::ShortcutFocusReason || e->reason() == Qt::OtherFocusReason;
}

// A masked field entered by keys with something typed in it is selected whole, as a plain
// field entered by Tab is, so that what is typed replaces it: left at the caret, a plate
// "BRA-2E19" took "ABC12" over its first places and became "ABC-1219". An empty one, or
// one entered by the mouse, gets the caret at its first empty position.
void entersMasked(QLineEdit *edit, const QorEditMask &mask, const QFocusEvent *e)
{
    if (enteredByKeys(e) && !edit->inputMask().isEmpty() && !mask.unmasked(edit->displayText()).isEmpty()) {
        edit->selectAll();
        return;
    }
    caretToFirstFree(edit, mask, enteredByKeys(e));
}

} // namespace

// ---------------------------------------------------------------------------
// TQorComboEdit

TQorComboEdit::TQorComboEdit(QWidget *parent) : QorControl(parent)
{
    m_button = addAction(searchGlyph(), QLineEdit::TrailingPosition);
    m_button->setToolTip(QStringLiteral("Clique para pesquisar"));
    connect(m_button, &QAction::triggered, this, [this] { ButtonClick(); });
    caseTypedText(this, &CharCase);
}

void TQorComboEdit::setGlyph(const QIcon &icon)
{
    m_button->setIcon(icon);
}

void TQorComboEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TQorComboEdit::setMaxLength(int n)
{
    m_maxLength = n > 0 ? n : 0;
    if (m_mask.isEmpty())
        QLineEdit::setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

void TQorComboEdit::setEditMask(const QString &mask)
{
    m_maskSuspended = false;
    m_mask = QorEditMask::parse(mask);
    setInputMask(m_mask.isEmpty() ? QString() : m_mask.inputMask());
    if (m_mask.isEmpty())
        QLineEdit::setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

QString TQorComboEdit::Text() const
{
    return m_mask.isEmpty() ? text() : m_mask.text(displayText());
}

QString TQorComboEdit::GetUnmaskedText() const
{
    return m_mask.isEmpty() ? text() : m_mask.unmasked(displayText());
}

void TQorComboEdit::SetTextWhole(const QString &text)
{
    auto letters = [](const QString &t) { return std::count_if(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }); };
    if (m_maskSuspended) {
        m_maskSuspended = false;
        setInputMask(m_mask.inputMask());
    }
    setText(text);
    if (!m_mask.isEmpty() && letters(displayText()) < letters(text)) {
        // the mask would cut the text: it waits until the text is edited
        m_maskSuspended = true;
        setInputMask(QString());
        setText(text);
    }
}

void TQorComboEdit::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDown(e))
        return;
    const bool moveOn = QorIsEnterKey(e) || QorIsTabKey(e);
    if (moveOn || !e->text().isEmpty())
        m_leftByKey = false; // every character starts the mark afresh
    if (m_maskSuspended && !moveOn && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        m_maskSuspended = false;
        setInputMask(m_mask.inputMask());
    }
    if (!moveOn && !e->text().isEmpty() && e->text().at(0).isPrint() && cursorPosition() >= displayText().size())
        caretToFirstFree(this, m_mask, false);
    if (!moveOn && !inputMask().isEmpty() && !isReadOnly()) {
        if (e->matches(QKeySequence::Paste)) {
            e->accept();
            pasteMasked();
            return;
        }
        const QString typed = QorApplyCharCase(e->text(), CharCase);
        if (typed.size() == 1 && typed.at(0).isPrint() && !typedLands(typed.at(0))) {
            e->accept();
            return;
        }
    }
    if (moveOn) {
        e->accept();
        // an empty masked code leaves with no mask in force, so that it counts as blank
        const QString mask = m_mask.mask();
        const bool takeOff = !m_mask.isEmpty() && GetUnmaskedText().trimmed().isEmpty();
        if (takeOff)
            setEditMask(QString());
        QPointer<TQorComboEdit> guard(this);
        if (!qorMoveOnByKey() && guard && takeOff)
            setEditMask(mask);
        return;
    }
    qorBaseKeyPress(e, QorApplyCharCase(e->text(), CharCase));
}

bool TQorComboEdit::typedLands(QChar c)
{
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    if (m_mask.landsWhereTyped(displayText(), pos, c))
        return true;
    // the line edit would carry it on to a later position it fits: it goes nowhere instead
    QorRefuseKey(this, m_mask.refusalHint(displayText(), pos));
    return false;
}

void TQorComboEdit::pasteMasked()
{
    // pasted text is taken as if typed, character by character
    const QString texto = QorApplyCharCase(QGuiApplication::clipboard()->text(), CharCase);
    if (texto.isEmpty())
        return;
    if (hasSelectedText())
        del();
    for (const QChar c : texto)
        if (c.isPrint() && typedLands(c))
            insert(QString(c));
}

void TQorComboEdit::focusInEvent(QFocusEvent *e)
{
    QorControl::focusInEvent(e);
    if (!m_maskSuspended)
        entersMasked(this, m_mask, e);
}

void TQorComboEdit::mousePressEvent(QMouseEvent *e)
{
    QorControl::mousePressEvent(e);
    if (!m_maskSuspended && e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier))
        caretToFirstFree(this, m_mask, false);
}

bool TQorComboEdit::qorIsBlank() const
{
    return Text().trimmed().isEmpty();
}

void TQorComboEdit::qorBeforeExit()
{
    // the screen's exit handler looks the code up already padded
    if (m_maxLength > 0 && LPadZeros && !Text().trimmed().isEmpty() && m_mask.isEmpty()) {
        QString t = text();
        if (t.size() < m_maxLength)
            setText(QString(m_maxLength - t.size(), u'0') + t);
    }
}

// ---------------------------------------------------------------------------
// TQorDateEdit

QDate QorParseDate(const QString &text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() < 2 || parts.size() > 3)
        return QDate();
    auto number = [](const QString &s, bool *ok) {
        const QString t = s.trimmed();
        *ok = !t.isEmpty();
        for (QChar c : t)
            if (!c.isDigit())
                *ok = false;
        return *ok ? t.toInt() : 0;
    };
    bool ok = false;
    const int day = number(parts[0], &ok);
    if (!ok)
        return QDate();
    const int month = number(parts[1], &ok);
    if (!ok)
        return QDate();
    int year = QDate::currentDate().year();
    if (parts.size() == 3 && !parts[2].trimmed().isEmpty()) {
        const QString y = parts[2].trimmed();
        year = number(y, &ok);
        if (!ok)
            return QDate();
        if (y.size() <= 2) {
            // two-digit years fall within fifty years of today
            const int threshold = QDate::currentDate().year() - 50;
            year += (threshold / 100) * 100;
            if (year < threshold)
                year += 100;
        }
    }
    // dates before 1900 are taken for none, as the grids take them
    if (year < 1900)
        return QDate();
    return QDate(year, month, day);
}

TQorDateEdit::TQorDateEdit(QWidget *parent) : QorControl(parent)
{
    m_mask = QorEditMask::parse(QStringLiteral("!99/99/9999;1; "));
    setInputMask(m_mask.inputMask());
    m_button = addAction(calendarGlyph(), QLineEdit::TrailingPosition);
    m_button->setToolTip(QStringLiteral("Clique para abrir o calendário"));
    connect(m_button, &QAction::triggered, this, [this] { ButtonClick(); });
}

QString TQorDateEdit::Date() const
{
    const QString t = displayText();
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return QString();
    const QDate d = QorParseDate(t);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t).toStdString());
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

void TQorDateEdit::setDate(const QString &value)
{
    // written every time: the text may have changed since the last write
    m_lastDate = value;
    setText(value);
}

void TQorDateEdit::ButtonClick()
{
    QPointer<TQorDateEdit> guard(this);
    if (OnButtonClick)
        OnButtonClick(this);
    if (!guard)
        return;
    QDate start = QorParseDate(displayText());
    if (!start.isValid())
        start = QDate::currentDate();
    QorCalendarDialog dialog(this, start);
    if (dialog.exec() == QDialog::Accepted && guard) {
        setText(dialog.selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
        setModified(true);
        qorMarkTyped();
    }
}

bool TQorDateEdit::qorOwnFunctionKey(int key, Qt::KeyboardModifiers m)
{
    if (key != Qt::Key_F4 || (m & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier)) != Qt::NoModifier)
        return false;
    ButtonClick();
    return true;
}

bool TQorDateEdit::event(QEvent *e)
{
    // F4 opens the calendar, with or without a controller
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            k->accept();
            return true;
        }
    }
    return QorControl::event(e);
}

void TQorDateEdit::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDownOrMoveOn(e))
        return;
    // a date loaded while the field already had the focus leaves the caret after the mask
    if (!e->text().isEmpty() && e->text().at(0).isPrint() && cursorPosition() >= displayText().size())
        caretToFirstFree(this, m_mask, false);
    QLineEdit::keyPressEvent(e);
}

void TQorDateEdit::focusInEvent(QFocusEvent *e)
{
    QorControl::focusInEvent(e);
    // typing replaces the date shown instead of overwriting its first digits
    entersMasked(this, m_mask, e);
}

void TQorDateEdit::mousePressEvent(QMouseEvent *e)
{
    QorControl::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier))
        caretToFirstFree(this, m_mask, false);
}

void TQorDateEdit::qorBeforeExit()
{
    const QString t = displayText();
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return;
    const QDate d = QorParseDate(t);
    const QString whole = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (!whole.isEmpty() && whole != t) {
        setText(whole);
        setModified(true);
    }
}

bool TQorDateEdit::qorIsBlank() const
{
    return displayText().trimmed() == QStringLiteral("/  /");
}

QString TQorDateEdit::qorPlatformRefusal() const
{
    const QString t = displayText();
    if (!CheckOnExit || QString(t).remove(u'/').trimmed().isEmpty() || QorParseDate(t).isValid())
        return QString();
    return QorInvalidDateText(t);
}

// ---------------------------------------------------------------------------
// TQorNumericEdit

namespace {

// A whole-number section with literal characters between its digits ("0:00" shows 230 as
// 2:30): the digits fill the placeholders from the right, the first placeholder takes
// what is left. Empty when the section is not of that kind.
QString formataEntremeado(const QString &section, Currency value)
{
    auto digito = [](QChar c) { return c == u'0' || c == u'#'; };
    const qsizetype primeiro = std::find_if(section.begin(), section.end(), digito) - section.begin();
    qsizetype ultimo = -1;
    for (qsizetype i = section.size() - 1; i >= 0; --i)
        if (digito(section.at(i))) {
            ultimo = i;
            break;
        }
    if (ultimo < 0 || section.contains(u'.') || section.contains(u',') || section.contains(u'"')
        || section.contains(u'\''))
        return QString();
    bool literal = false;
    for (qsizetype i = primeiro; i <= ultimo; ++i)
        literal = literal || !digito(section.at(i));
    if (!literal)
        return QString();
    QString digitos = QString::number(value.toScaled(0));
    if (digitos == QStringLiteral("0"))
        digitos.clear();
    QString saida;
    for (qsizetype i = section.size() - 1; i >= 0; --i) {
        const QChar c = section.at(i);
        if (i > ultimo || i < primeiro) {
            saida.prepend(c);
        } else if (digito(c)) {
            if (i == primeiro) {
                saida.prepend(digitos.isEmpty() && c == u'0' ? QStringLiteral("0") : digitos);
                digitos.clear();
            } else if (!digitos.isEmpty()) {
                saida.prepend(digitos.back());
                digitos.chop(1);
            } else if (c == u'0') {
                saida.prepend(u'0');
            }
        } else {
            saida.prepend(c);
        }
    }
    return saida;
}

} // namespace

QString QorFormatFloat(const QString &format, Currency value)
{
    // sections: positive; negative; zero
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    sections << cur;

    QString section = sections[0];
    bool addMinus = false;
    if (value.raw() < 0) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            section = sections[1];
        else
            addMinus = true;
        value = -value;
    } else if (value.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }

    // literal prefix, the digit pattern, literal suffix
    auto isPattern = [](QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; };
    QString prefix, pattern, suffix;
    int stage = 0;
    quote = QChar();
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (stage == 0 ? prefix : suffix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            if (stage == 1)
                stage = 2;
            continue;
        }
        if (stage < 2 && isPattern(c)) {
            stage = 1;
            pattern += c;
        } else {
            if (stage == 1)
                stage = 2;
            (stage == 0 ? prefix : suffix) += c;
        }
    }
    if (pattern.isEmpty())
        return prefix + suffix; // a section of text only
    if (const QString entremeado = formataEntremeado(section, value); !entremeado.isEmpty())
        return (addMinus && !value.isZero() ? QStringLiteral("-") : QString()) + entremeado;

    const bool thousands = pattern.contains(u',');
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPart.count(u'0'));
    const int maxDec = int(decPart.count(u'0') + decPart.count(u'#'));
    const int minDec = int(decPart.count(u'0'));

    const int64_t scaled = value.toScaled(maxDec);
    int64_t pow10 = 1;
    for (int i = 0; i < maxDec; ++i)
        pow10 *= 10;
    QString whole = QString::number(scaled / pow10);
    QString frac = maxDec ? QString::number(scaled % pow10).rightJustified(maxDec, u'0') : QString();
    while (frac.size() > minDec && frac.endsWith(u'0'))
        frac.chop(1);
    if (whole == QStringLiteral("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    QString number = whole;
    if (!frac.isEmpty())
        number += u',' + frac;
    if (number.isEmpty())
        number = QStringLiteral("0");
    if (addMinus && scaled != 0)
        number.prepend(u'-');
    return prefix + number + suffix;
}

namespace {
const QString kSoInteiros = QStringLiteral("Neste campo vai um número inteiro: algarismos e o sinal de menos");
}

TQorNumericEdit::TQorNumericEdit(QWidget *parent) : QorControl(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // a negative number with its sign against it ("-5,00"), as every number of the program
    // shows one: the blank of the older format ("- 5,00") made two forms on the screens
    m_displayFormat = QStringLiteral(",0.00;-,0.00");
    showValue(Currency());
}

void TQorNumericEdit::setDisplayFormat(const QString &format)
{
    const Currency v = Value();
    m_displayFormat = format;
    showValue(v);
}

void TQorNumericEdit::setDecimalPlaces(int n)
{
    const Currency v = Value();
    m_decimals = qBound(0, n, 4);
    showValue(v);
}

std::optional<Currency> TQorNumericEdit::parsed() const
{
    QString t = semLiterais(text());
    t.remove(u' ');
    if (t.isEmpty() || t == QStringLiteral("-"))
        return Currency();
    // the shown text groups thousands with "." ("18.450" is eighteen thousand): read it
    // as Text() writes it for SQL, not as a lone decimal point
    t.remove(u'.');
    t.replace(u',', u'.');
    const auto c = Currency::parseSql(t);
    if (!c)
        return std::nullopt;
    return c->rounded(m_decimals);
}

Currency TQorNumericEdit::Value() const
{
    return parsed().value_or(Currency());
}

void TQorNumericEdit::setValue(Currency v)
{
    showValue(v);
}

void TQorNumericEdit::showValue(Currency v)
{
    v = v.rounded(m_decimals);
    if (v.isZero() && ZeroEmpty) {
        QLineEdit::setText(QString());
        return;
    }
    const QString format = m_displayFormat.isEmpty()
        ? QStringLiteral(",0") + (m_decimals ? QStringLiteral(".") + QString(m_decimals, u'0') : QString())
        : m_displayFormat;
    QLineEdit::setText(QorFormatFloat(format, v));
}

QString TQorNumericEdit::semLiterais(QString t) const
{
    // the characters a format puts between the digits ("0:00") are not part of the number
    for (QChar c : m_displayFormat)
        if (c == u':')
            t.remove(c);
    return t;
}

QString TQorNumericEdit::Text() const
{
    QString t = semLiterais(text());
    t.remove(u'.');
    t.replace(u',', u'.');
    return t;
}

void TQorNumericEdit::setText(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) {
        showValue(Currency());
        return;
    }
    if (const auto c = Currency::parse(t))
        showValue(*c);
    else
        QLineEdit::setText(text);
}

void TQorNumericEdit::setIntegerDigits(int n)
{
    m_integerDigits = qBound(1, n, 14);
}

QString TQorNumericEdit::textWith(const QString &typed) const
{
    QString t = displayText();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        t.remove(pos, selectedText().size());
    }
    return t.insert(pos, typed);
}

QString TQorNumericEdit::numberRefusal(const QString &text) const
{
    // what the display format writes around the number ("5 minutos") is not part of it
    QString t = text;
    QChar aspa;
    QString literal;
    for (QChar c : m_displayFormat) {
        if (!aspa.isNull()) {
            if (c == aspa) {
                if (const qsizetype i = t.indexOf(literal); !literal.isEmpty() && i >= 0)
                    t.remove(i, literal.size());
                aspa = QChar();
            } else {
                literal += c;
            }
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
            literal.clear();
        }
    }
    const bool horas = m_displayFormat.contains(u':'); // "0:00": hours and minutes
    qsizetype i = 0;
    // the sign first, and any blank typed after it ("- 5")
    if (i < t.size() && t.at(i) == u'-')
        for (++i; i < t.size() && t.at(i) == u' ';)
            ++i;
    int inteiros = 0;
    bool virgula = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            // the zeros in front count for nothing
            if (!virgula && (inteiros > 0 || c != u'0'))
                ++inteiros;
        } else if (c == u',') {
            if (virgula)
                return QStringLiteral("O número já tem a vírgula");
            virgula = true;
        } else if (c == u'-') {
            return QStringLiteral("O sinal de menos vai no início do número");
        } else if (!((c == u'.' && !virgula) || (c == u':' && horas))) {
            // "." the thousands' mark the field shows
            return QStringLiteral("Neste campo vai um número: algarismos, a vírgula e o sinal de menos");
        }
    }
    if (inteiros > m_integerDigits)
        return QStringLiteral("Este campo guarda até %1 algarismos antes da vírgula").arg(m_integerDigits);
    return QString();
}

void TQorNumericEdit::pasteNumber()
{
    // the clipboard's text whole or nothing: a part of it would be another number
    QString colado = QGuiApplication::clipboard()->text().trimmed();
    // "1.234,5" as the field shows it, "1234.5" as a program writes it
    if (!colado.contains(u','))
        colado.replace(u'.', u',');
    if (colado.isEmpty())
        return;
    if (m_decimals == 0 && colado.contains(u',')) {
        QorRefuseKey(this, kSoInteiros);
        return;
    }
    if (const QString dica = numberRefusal(textWith(colado)); !dica.isEmpty()) {
        QorRefuseKey(this, dica);
        return;
    }
    insert(colado);
}

void TQorNumericEdit::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDownOrMoveOn(e))
        return;
    if (!isReadOnly() && e->matches(QKeySequence::Paste)) {
        e->accept();
        pasteNumber();
        return;
    }
    const QString t = e->text();
    if (!isReadOnly() && t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // the decimal mark of the system is the comma; a character that would not leave a
        // number the field holds goes nowhere, told as the masked fields tell it
        const QString c = t == QStringLiteral(".") ? QStringLiteral(",") : t;
        // a column of whole numbers takes no comma: "1,5" was stored as 2
        if (c == QStringLiteral(",") && m_decimals == 0) {
            e->accept();
            QorRefuseKey(this, kSoInteiros);
            return;
        }
        if (const QString dica = numberRefusal(textWith(c)); !dica.isEmpty()) {
            e->accept();
            QorRefuseKey(this, dica);
            return;
        }
        qorBaseKeyPress(e, c);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TQorNumericEdit::qorIsBlank() const
{
    return Value().isZero();
}

QString TQorNumericEdit::qorPlatformRefusal() const
{
    if (!CheckOnExit)
        return QString();
    const auto v = parsed();
    if (!v)
        return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text());
    // a whole-number field written with a fraction would store it rounded
    if (m_decimals == 0) {
        QString t = semLiterais(text());
        t.remove(u' ');
        t.remove(u'.');
        t.replace(u',', u'.');
        if (const auto exato = Currency::parseSql(t); exato && *exato != exato->rounded(0))
            return QStringLiteral("'%1' não é um número inteiro").arg(text());
    }
    // more digits than the column holds (a text written in, or pasted by the menu)
    const qint64 inteiros = v->truncatedUnits();
    if (QString::number(inteiros < 0 ? -inteiros : inteiros).size() > m_integerDigits)
        return QStringLiteral("'%1' não cabe neste campo: ele guarda até %2 algarismos antes da vírgula")
            .arg(text())
            .arg(m_integerDigits);
    return QString();
}

void TQorNumericEdit::qorBeforeExit()
{
    if (const auto v = parsed())
        showValue(*v);
}

// ---------------------------------------------------------------------------
// TQorComboBox

TQorComboBox::TQorComboBox(QWidget *parent) : QorControl(parent)
{
    qorSetColourRoles({QPalette::Base, QPalette::Button});
    setEditable(false);
}

QString TQorComboBox::codeOf(const QString &itemText)
{
    // the code is what stands before " - "
    const qsizetype dash = itemText.indexOf(u'-');
    if (dash <= 1)
        return QString();
    return itemText.left(dash - 1);
}

QString TQorComboBox::Value() const
{
    const QString t = currentText();
    if (t.trimmed().isEmpty())
        return QString();
    return codeOf(t);
}

void TQorComboBox::setValue(const QString &value)
{
    int found = -1;
    if (!value.isEmpty())
        for (int i = 0; i < count(); ++i)
            if (codeOf(itemText(i)) == value)
                found = i;
    setCurrentIndex(found);
    if (found < 0 && isEditable())
        setEditText(QString());
}

void TQorComboBox::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDown(e))
        return;
    if (QorIsEnterKey(e)) {
        e->accept();
        qorMoveOnByKey();
        return;
    }
    qorBaseKeyPress(e, isEditable() ? QorApplyCharCase(e->text(), CharCase) : e->text());
}

bool TQorComboBox::qorIsBlank() const
{
    return currentText().trimmed().isEmpty();
}

// ---------------------------------------------------------------------------
// TQorMemo

TQorMemo::TQorMemo(QWidget *parent) : QorControl(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
}

void TQorMemo::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && QorStorableText(source->text()) != source->text()) {
        QorRefuseText(this, source->text());
        QMimeData clean;
        clean.setText(QorStorableText(source->text()));
        QPlainTextEdit::insertFromMimeData(&clean);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

bool TQorMemo::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride && QorCtrlTabStep(static_cast<QKeyEvent *>(e))) {
        // before the workspace's own Ctrl+Tab (next window) takes it
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        if (const int passo = QorCtrlTabStep(static_cast<QKeyEvent *>(e))) {
            e->accept();
            QWidget::focusNextPrevChild(passo > 0); // the text edit's own keeps the focus while it takes Tab
            return true;
        }
    }
    return QorControl::event(e);
}

void TQorMemo::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDown(e))
        return;
    if (QorIsTabKey(e)) {
        // announces the move but stays; the key puts nothing into the text, which is
        // stored and printed as typed
        e->accept();
        qorMoveOnByKey(false);
        return;
    }
    if (e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Tab) {
        e->accept(); // Shift+Tab neither: a tab character in the text is a key, not data
        return;
    }
    const QString t = e->text();
    if (t.isEmpty() || CharCase == ecNormal)
        qorBaseKeyPress(e, t);
    else
        qorBaseKeyPress(e, CharCase == ecUpperCase ? UpCaseAccent(t) : LowCaseAccent(t));
}

// ---------------------------------------------------------------------------
// TQorCheckBox

TQorCheckBox::TQorCheckBox(QWidget *parent) : QorControl(parent) {}

TQorCheckBox::TQorCheckBox(const QString &text, QWidget *parent) : QorControl(text, parent) {}

void TQorCheckBox::setValue(const QString &value)
{
    // written every time: the user may have changed the box since the last write
    m_lastValue = value;
    setChecked(value == ValueChecked);
}

void TQorCheckBox::keyPressEvent(QKeyEvent *e)
{
    if (qorKeyDown(e))
        return;
    if (QorIsEnterKey(e) || QorIsTabKey(e)) {
        QCheckBox::keyPressEvent(e);
        e->accept();
        qorNext();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// TQorRadioGroup

namespace {

// Tab enters a radio group on its chosen item (the first when none is), the arrows choose
// within it, as a radio group does on the platform
void fixTabStop(QButtonGroup *group)
{
    const QList<QAbstractButton *> buttons = group->buttons();
    QAbstractButton *stop = group->checkedButton() ? group->checkedButton() : buttons.value(0);
    for (QAbstractButton *b : buttons)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
}

} // namespace

TQorRadioGroup::TQorRadioGroup(QWidget *parent) : TQorRadioGroup(QString(), parent) {}

TQorRadioGroup::TQorRadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), QorNextLink(this), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            fixTabStop(m_group);
        if (checked && OnClick)
            OnClick(this);
    });
    // a choice of the user's (a click, or an arrow key moving it), not one the screen set
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) { UserChanged(); });
}



void TQorRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rebuild();
}

void TQorRadioGroup::setColumns(int n)
{
    m_columns = qMax(1, n);
    rebuild();
}

void TQorRadioGroup::rebuild()
{
    const int index = ItemIndex();
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    const int n = int(m_items.size());
    const int rows = qMax(1, (n + m_columns - 1) / m_columns);
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(m_items[i], this);
        b->installEventFilter(this);
        m_group->addButton(b, i);
        // the items fill the first column top to bottom, then the next
        m_layout->addWidget(b, i % rows, i / rows);
    }
    if (index >= 0 && index < n)
        setItemIndex(index);
    fixTabStop(m_group);
}

QRadioButton *TQorRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

int TQorRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TQorRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton *b = m_group->checkedButton()) {
        m_group->setExclusive(false);
        b->setChecked(false);
        m_group->setExclusive(true);
    }
    fixTabStop(m_group);
}

bool TQorRadioGroup::eventFilter(QObject *watched, QEvent *e)
{
    if (watched->parent() == this && qobject_cast<QRadioButton *>(watched)) {
        if (e->type() == QEvent::ShortcutOverride && qorShortcutOverride(static_cast<QKeyEvent *>(e)))
            return true;
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // the group answers for its buttons, as their one control; a command it raised
            // goes no further up (the screen would raise it again)
            const bool comando = qorRaisesCommand(k);
            if (qorKeyDown(k))
                return true;
            if (comando) {
                k->accept();
                return true;
            }
            if (QorIsEnterKey(k) || QorIsTabKey(k)) {
                k->accept();
                qorNext();
                return true;
            }
        }
    }
    return QGroupBox::eventFilter(watched, e);
}

void TQorRadioGroup::qorFocusNext()
{
    // the next control after the group, not the group's other buttons; counted from the
    // focused button, wherever the group box itself stands in the chain
    QWidget *w = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    const QWidget *inicio = w;
    const QWidget *top = window();
    while (true) {
        w = w->nextInFocusChain();
        // round the whole chain once: the group box may stand after its buttons in it (the
        // chosen button set by the screen before its Tab chain was made), and stopping at the
        // box left Tab, Enter and Space on that button going nowhere
        if (!w || w == inicio)
            return;
        if (w == this || isAncestorOf(w) || w->window() != top)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(top) && w->isEnabled()
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Buttons and label

// Taking the focus does not make a Qor button the default one: only the button a form
// names default answers Enter from the form's other controls (the key map clicks a
// focused button on Enter).
TQorBitBtn::TQorBitBtn(QWidget *parent) : QorControl(parent)
{
    setAutoDefault(false);
}

TQorBitBtn::TQorBitBtn(const QString &text, QWidget *parent) : QorControl(text, parent)
{
    setAutoDefault(false);
}

TQorButton::TQorButton(QWidget *parent) : QorControl(parent)
{
    setAutoDefault(false);
}

TQorButton::TQorButton(const QString &text, QWidget *parent) : QorControl(text, parent)
{
    setAutoDefault(false);
}

TQorLabel::TQorLabel(QWidget *parent) : TQorLabel(QString(), parent) {}

TQorLabel::TQorLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
