/*
 * Turns Qt key events into Windows key codes, tells from those codes whether a key starts typing,
 * and folds the case and accents of text. An event is unpacked into key, modifiers and text,
 * looked up in the keypad table when it carries the keypad modifier, then in the general one;
 * IsTypingKey judges the resulting number, not the Qt key. The case rules live in the single-byte
 * functions: the character versions convert to a code and back around them, and the string
 * versions apply those to each character. RemoveAccents stands apart and works on Unicode values
 * directly. No state is kept between calls.
 */
#include "QorChars.h"

#include "Cp1252.h"

#include <QKeyEvent>

namespace {

// Returns -1, not 0, for a key without a keypad code of its own, so that the caller can go on to
// plainKey: Home pressed on the keypad ends up as 36 there.
int keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // Both decimal separators give one code, whichever the layout puts on that key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Enter: return 13;
    default: return -1;
    }
}

// Returns 0 when no rule matches. Shifted and unshifted characters of a punctuation key share one
// code, so ';' and ':' both give 186.
int plainKey(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt numbers these keys by their ASCII capitals, which are also the Windows codes, so they
    // pass through as they are.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || qtKey == Qt::Key_Space)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // shifted digits of the common layouts come from the digit keys
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    // punctuation keys
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_Asterisk: return '8';
    default: break;
    }
    // the C-cedilla key and the other Latin-1 letters of national layouts keep their code
    if (qtKey >= 0xC0 && qtKey <= 0xFF)
        return qtKey;
    return 0;
}

} // namespace

int QorVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Upper-cased because plainKey knows only capitals: 'a' becomes 65, and 'ç' becomes 0xC7
    // (199), which its Latin-1 range lets through. Control characters and those above 0xFF give 0.
    if ((qtKey == 0 || qtKey == Qt::Key_unknown) && !text.isEmpty()) {
        const QChar c = text.at(0).toUpper();
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF)
            qtKey = c.unicode();
        else
            return 0;
    }
    // The keypad table has to come first, since plainKey also knows these keys under other codes:
    // '+' is 107 here but 187 there, and '5' is 101 here but 53 there.
    if (modifiers & Qt::KeypadModifier) {
        const int k = keypadKey(qtKey);
        if (k >= 0)
            return k;
    }
    return plainKey(qtKey);
}

int QorVirtualKey(const QKeyEvent *event)
{
    return QorVirtualKey(event->key(), event->modifiers(), event->text());
}

bool IsTypingKey(int key, Qt::KeyboardModifiers shift)
{
    if (key >= 37 && key <= 40)
        return false;
    if (shift & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Codes 97-122 are shifted down as if they were small letters, and this is what admits the
    // keypad and F1-F11: keypad 1 (97) becomes 65 and F11 (122) becomes 90, both inside A-Z, while
    // F12 (123) stays out.
    const int low = key & 0xFF;
    const int c = (low >= 'a' && low <= 'z') ? low - 32 : low;
    // Zero is outside the '1'-'9' range and keypad 0 (96) lies just below the shifted codes, so
    // both are tested by themselves.
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z') || c == 199 || key == 48 || key == 96
        || key == 199 || key == 231 || key == 32 || low == 48;
}

bool IsTypingKey(const QKeyEvent *event)
{
    return IsTypingKey(QorVirtualKey(event), event->modifiers());
}

unsigned char UpCaseAccent(unsigned char code)
{
    if (code >= 'a' && code <= 'z')
        return code - 32;
    // The gaps leave 230, 240, 247, 248 and 254 unchanged; 247 is the division sign, not a letter.
    if ((code >= 224 && code <= 229) || (code >= 231 && code <= 239) || (code >= 241 && code <= 246)
        || (code >= 249 && code <= 253))
        return code - 32;
    // Its capital is not 32 below, where 223 is the sharp s, but at 159 in Windows-1252.
    if (code == 255)
        return 159;
    return code;
}

unsigned char LowCaseAccent(unsigned char code)
{
    // the locale's lower case first, then the accented capitals the locale may have missed
    const QChar lower = cp1252::charOf(code).toLower();
    // A negative code means the small letter is not in the code page; the original code then goes
    // on to the ranges below.
    const int l = cp1252::codeOf(lower);
    if (l >= 0)
        code = static_cast<unsigned char>(l);
    // A letter already lowered above is not shifted twice: 192 has become 224, beyond these
    // ranges.
    if ((code >= 192 && code <= 197) || (code >= 199 && code <= 207) || (code >= 209 && code <= 214)
        || (code >= 217 && code <= 221))
        return code + 32;
    if (code == 159)
        return 255;
    return code;
}

QChar UpCaseAccent(QChar c)
{
    const int code = cp1252::codeOf(c);
    return code < 0 ? c : cp1252::charOf(UpCaseAccent(static_cast<unsigned char>(code)));
}

QChar LowCaseAccent(QChar c)
{
    const int code = cp1252::codeOf(c);
    return code < 0 ? c : cp1252::charOf(LowCaseAccent(static_cast<unsigned char>(code)));
}

QString UpCaseAccent(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = UpCaseAccent(c);
    return r;
}

QString LowCaseAccent(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = LowCaseAccent(c);
    return r;
}

// Replaces characters one for one, so the key is as long as the text and positions match: "ação"
// gives "ACAO". Both sides of a comparison must go through it.
QString RemoveAccents(const QString &s)
{
    QString r = s;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z') {
            c = QChar(u - 32);
            continue;
        }
        // Small and capital accented letters go straight to the bare capital; a character not
        // listed, such as a digit or 'Ø', stays as it is.
        switch (u) {
        case u'Á': case u'Â': case u'Ã': case u'À': case u'Ä': case u'Å':
        case u'á': case u'â': case u'ã': case u'à': case u'ä': case u'å':
            c = u'A'; break;
        case u'É': case u'Ê': case u'È': case u'Ë':
        case u'é': case u'ê': case u'è': case u'ë':
            c = u'E'; break;
        case u'Í': case u'Î': case u'Ì': case u'Ï':
        case u'í': case u'î': case u'ì': case u'ï':
            c = u'I'; break;
        case u'Ó': case u'Ô': case u'Õ': case u'Ò': case u'Ö':
        case u'ó': case u'ô': case u'õ': case u'ò': case u'ö':
            c = u'O'; break;
        case u'Ú': case u'Û': case u'Ù': case u'Ü':
        case u'ú': case u'û': case u'ù': case u'ü':
            c = u'U'; break;
        case u'Ç': case u'ç':
            c = u'C'; break;
        case u'Ñ': case u'ñ':
            c = u'N'; break;
        case u'Ý': case u'Ÿ': case u'ý': case u'ÿ':
            c = u'Y'; break;
        default: break;
        }
    }
    return r;
}
