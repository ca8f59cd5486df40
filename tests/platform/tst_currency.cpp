/*
 * Checks the conversions of the fixed-point money type, a 64-bit count of ten-thousandths, and of
 * text to and from the Windows-1252 code page.
 */
#include "QorTest.h"

#include "Cp1252.h"
#include "Currency.h"

class TestCurrency : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comma") << "1234,56" << qint64(12345600) << true;
        QTest::newRow("thousands") << "1.234,56" << qint64(12345600) << true;
        // A point with no comma after it is the decimal sign, where in 1.234,56 it only groups
        // thousands.
        QTest::newRow("point") << "12.5" << qint64(125000) << true;
        QTest::newRow("negative") << "-0,0001" << qint64(-1) << true;
        // Half of the smallest unit rounds up: 0,00005 is 0.5 ten-thousandths and gives raw 1.
        QTest::newRow("round") << "0,00005" << qint64(1) << true;
        QTest::newRow("max") << "922337203685477,5807" << qint64(INT64_MAX) << true;
        QTest::newRow("letters") << "12a" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        QFETCH(bool, ok);
        const auto c = Currency::parse(text);
        QCOMPARE(c.has_value(), ok);
        // A refused text gives an empty optional, so there is no raw value to compare.
        if (ok)
            QCOMPARE(c->raw(), raw);
    }
    void format()
    {
        QCOMPARE(Currency::fromRaw(12345600).toString(2, true), QStringLiteral("1.234,56"));
        QCOMPARE(Currency::fromRaw(-5000).toString(2), QStringLiteral("-0,50"));
        QCOMPARE(Currency::fromRaw(125).toString(2), QStringLiteral("0,01"));
        QCOMPARE(Currency::fromRaw(12345600).toSql(), QStringLiteral("1234.56"));
        QCOMPARE(Currency::fromRaw(-5000).toSql(), QStringLiteral("-0.5"));
        // The lowest value used is INT64_MIN + 1, as the magnitude of INT64_MIN itself does not
        // fit in a signed 64-bit integer.
        QCOMPARE(Currency::fromRaw(INT64_MIN + 1).toSql(), QStringLiteral("-922337203685477.5807"));
        // The quotient keeps the scale: 30000 / 20000 as plain integers would give 1, not 15000.
        QCOMPARE((Currency::fromInt(3) / Currency::fromInt(2)).raw(), qint64(15000));
    }
    void codec()
    {
        const QString s = QStringLiteral("São João € “x” ");
        QCOMPARE(cp1252::decode(cp1252::encode(s)), s);
        QCOMPARE(cp1252::encode(QStringLiteral("€")), QByteArray("\x80"));
        // A character the code page lacks becomes a question mark, so only text within it survives
        // the round trip.
        QCOMPARE(cp1252::encode(QStringLiteral("日")), QByteArray("?"));
    }
};
QOR_TEST(TestCurrency)
#include "tst_currency.moc"
