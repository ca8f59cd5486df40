/*
 * Checks the character helpers behind typed text: accent folding into upper-case keys, case change
 * within Windows-1252, the virtual-key code of a Qt key, and whether that key types text. Qt Test
 * calls a slot ending in _data first to fill a table, then runs the slot of the same name once per
 * row; the other slots hold their cases inline. No slot leaves state for another.
 */
#include "QorTest.h"

#include "Cp1252.h"
#include "QorChars.h"

#include <QKeyEvent>

class TestQorChars : public QObject
{
    Q_OBJECT
private slots:
    void removeAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("acao") << QStringLiteral("ação") << QStringLiteral("ACAO");
        QTest::newRow("acucar") << QStringLiteral("Pão de Açúcar") << QStringLiteral("PAO DE ACUCAR");
        QTest::newRow("y-diaeresis") << QStringLiteral("Ÿÿýİ") << QStringLiteral("YYYİ");
        QTest::newRow("all") << QStringLiteral("áâãàäåéêèëíîìïóôõòöúûùüçñ")
                             << QStringLiteral("AAAAAAEEEEIIIIOOOOOUUUUCN");
        // These four letters are neither folded nor raised to upper case; digits, space and hyphen
        // pass through.
        QTest::newRow("kept") << QStringLiteral("æøßð 1-2") << QStringLiteral("æøßð 1-2");
    }
    void removeAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(RemoveAccents(text), key);
    }

    void upCaseAccent_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("upper");
        QTest::newRow("a") << int('a') << int('A');
        QTest::newRow("z") << int('z') << int('Z');
        QTest::newRow("e-acute") << 233 << 201;
        // The usual step is 32 down, as in 233 to 201, but ÿ goes to 159: 255 - 32 is 223, which
        // is ß.
        QTest::newRow("y-diaeresis") << 255 << 159;
        // æ, ð, ø and þ keep their codes although the code page has capitals for them; ÷ (247)
        // must not become × (215), also 32 lower.
        QTest::newRow("ae") << 230 << 230;
        QTest::newRow("eth") << 240 << 240;
        QTest::newRow("divide") << 247 << 247;
        QTest::newRow("o-slash") << 248 << 248;
        QTest::newRow("thorn") << 254 << 254;
        QTest::newRow("c-cedilla") << 231 << 199;
        QTest::newRow("capital") << 201 << 201;
        QTest::newRow("digit") << int('5') << int('5');
    }
    void upCaseAccent()
    {
        QFETCH(int, code);
        QFETCH(int, upper);
        QCOMPARE(int(UpCaseAccent(static_cast<unsigned char>(code))), upper);
        // The QChar overload must agree with the byte one: 255 enters as U+00FF and comes back as
        // U+0178, which is code 159.
        QCOMPARE(UpCaseAccent(cp1252::charOf(static_cast<unsigned char>(code))), cp1252::charOf(static_cast<unsigned char>(upper)));
    }

    void lowCaseAccent_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lower");
        QTest::newRow("A") << int('A') << int('a');
        QTest::newRow("E-acute") << 201 << 233;
        QTest::newRow("Y-diaeresis") << 159 << 255;
        // Lowering does not mirror raising: Æ (198) becomes æ (230), yet upCaseAccent leaves 230
        // alone.
        QTest::newRow("AE") << 198 << 230;
        QTest::newRow("S-caron") << 138 << 154;
        QTest::newRow("small") << 233 << 233;
        QTest::newRow("times") << 215 << 215;
    }
    void lowCaseAccent()
    {
        QFETCH(int, code);
        QFETCH(int, lower);
        QCOMPARE(int(LowCaseAccent(static_cast<unsigned char>(code))), lower);
    }

    void strings()
    {
        QCOMPARE(UpCaseAccent(QStringLiteral("é ÿ æ ç")), QStringLiteral("É Ÿ æ Ç"));
        QCOMPARE(LowCaseAccent(QStringLiteral("É Ÿ Ç")), QStringLiteral("é ÿ ç"));
        // outside the code page: unchanged
        QCOMPARE(UpCaseAccent(QChar(0x3B1)), QChar(0x3B1));
    }

    void isTypingKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");
        QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
        QTest::newRow("shift A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
        QTest::newRow("5") << int(Qt::Key_5) << int(Qt::NoModifier) << true;
        QTest::newRow("0") << int(Qt::Key_0) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << true;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << true;
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("c-cedilla") << int(Qt::Key_Ccedilla) << int(Qt::NoModifier) << true;
        // F1 to F11 have virtual-key codes 112 to 122, the same numbers as the letters p to z, and
        // count as typing; F12 is 123, just past z, and does not.
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << true;
        QTest::newRow("F7") << int(Qt::Key_F7) << int(Qt::NoModifier) << true;
        QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << true;
        QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << false;
        // Ctrl or Alt stops a key from counting as typing, unlike Shift and the keypad modifier
        // above.
        QTest::newRow("ctrl A") << int(Qt::Key_A) << int(Qt::ControlModifier) << false;
        QTest::newRow("alt 5") << int(Qt::Key_5) << int(Qt::AltModifier) << false;
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << false;
        QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false;
        QTest::newRow("home") << int(Qt::Key_Home) << int(Qt::NoModifier) << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << int(Qt::NoModifier) << false;
    }
    void isTypingKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // Both overloads must agree: one takes the translated code, the other a Qt event, built
        // here without text so that only key and modifiers decide.
        QCOMPARE(IsTypingKey(QorVirtualKey(key, mods), mods), typing);
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCOMPARE(IsTypingKey(&e), typing);
    }

    void virtualKeys()
    {
        QCOMPARE(QorVirtualKey(Qt::Key_F2, Qt::NoModifier), 113);
        // Qt gives both nines the same key, so the keypad modifier is what selects 105.
        QCOMPARE(QorVirtualKey(Qt::Key_9, Qt::KeypadModifier), 105);
        // With key 0 the code comes from the text, as a capital: ç (231) gives 199.
        QCOMPARE(QorVirtualKey(0, Qt::NoModifier, QStringLiteral("ç")), 199);
        QCOMPARE(QorVirtualKey(0, Qt::NoModifier, QStringLiteral("b")), int('B'));
        QVERIFY(IsTypingKey(QorVirtualKey(0, Qt::NoModifier, QStringLiteral("é")), Qt::NoModifier) == false);
    }

    void minMax()
    {
        QCOMPARE(MaxInt2(3, -7), 3);
        QCOMPARE(MinInt2(3, -7), -7);
        QCOMPARE(MaxInt2(4, 4), 4);
    }
};

// The class is declared in a .cpp file, so its moc code is included after it; without that the
// program does not link.
QOR_TEST(TestQorChars)
#include "tst_chars.moc"
