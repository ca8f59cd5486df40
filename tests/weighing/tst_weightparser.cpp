/*
 * Checks how a line of text from a weighing scale becomes a fixed-point weight, and how raw serial
 * input is first cut into such lines. fConvertePeso takes a reading, a mask, a count of decimals
 * and a model, and must give both a success flag and a value in ten-thousandths. ReadingJoiner
 * stands before it: pieces go in through feed, a pause on the line is played by flush, and both
 * return the readings that are complete by then. The real frames run through both in turn, the
 * other tests through one alone. The joiner keeps state between calls, so the order of the events
 * in a row is part of what is tested.
 */
#include "QorTest.h"
#include "SerialTestSupport.h"

#include "ScaleFrames.h"

#include "ReadingJoiner.h"
#include "SettingsKey.h"
#include "WeightParser.h"

// Qt Test runs the private slots as tests and calls each one once per row of the slot with the
// same name plus _data. A QFETCH must repeat the name and type of its addColumn, or the test
// aborts.
class TestWeightParser : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TempConfig> m_config;

    // Returns void because QVERIFY leaves the function with a plain return. The decimals go in as
    // text so that a test can also store something that is not a number.
    static void storeScale(const QString &modelo, const QString &mascara, const QString &decimais)
    {
        QVERIFY(qortest::storeScaleSettings({{QStringLiteral("MODELO"), modelo},
                                            {QStringLiteral("MASCARA"), mascara},
                                            {QStringLiteral("DECIMAIS"), decimais}}));
    }

private slots:
    // Runs before every test function and every data row. The rows without a mask depend on this:
    // a blank mask is looked up in the stored settings, and a key left by another test would
    // change their result.
    void init() { m_config = std::make_unique<qortest::TempConfig>(); }
    void cleanup() { m_config.reset(); }

    // In a mask, 0 marks a place of the weight, * a character that may be anything, and the rest
    // must stand in the reading as written. peso is the weight times 10000, so 68,1 is 681000.
    // Rows that must fail carry 0, which convert() checks as well.
    void convert_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("peso");
        // readings and masks as the scales write them
        QTest::newRow("MODELO1") << "PL:00000,0 T:*******" << 1 << "MODELO1" << "PL: 0068,1 T: 0003,1" << true << qint64(681000);
        // The eight zeros take 00012345 and the stars the last four characters. Four decimals make
        // it 1.2345, raw 12345.
        QTest::newRow("MODELO2") << "00000000****" << 4 << "" << "000123450000" << true << qint64(12345);
        QTest::newRow("EL06 mask, no model") << "D000000" << 3 << "" << "D001500" << true << qint64(15000);
        // With model EL06 the first letter is the sign: L makes 001500 with 3 decimals -1.500, raw
        // -15000, and D leaves it positive.
        QTest::newRow("EL06 negative") << "D000000" << 3 << "EL06" << "L001500" << true << qint64(-15000);
        QTest::newRow("EL06 positive") << "D000000" << 3 << "EL06" << "D001500" << true << qint64(15000);
        // A separator in the reading settles where the fraction begins, and the decimals argument
        // no longer counts: 0012,50 is 12.50, raw 125000.
        QTest::newRow("comma extends the field") << "0000,00" << 2 << "" << "0012,50" << true << qint64(125000);
        QTest::newRow("point extends the field too") << "0000,00" << 2 << "" << "0012.57" << true << qint64(125700);
        QTest::newRow("comma reading") << "0000,00" << 2 << "" << "0012,57" << true << qint64(125700);
        // With no separator in the reading, the mask is matched as if it were PL:000000 T:*******.
        // The field is then 000681, and one decimal gives 68.1.
        QTest::newRow("no separator: the mask's comma takes no place") << "PL:00000,0 T:*******" << 1 << "" << "PL:000681 T:0000031" << true << qint64(681000);
        QTest::newRow("separator ignores decimals") << "000000" << 3 << "" << "12,5  " << true << qint64(125000);
        // The digits go straight after the point and no zero is filled in: 12 with 3 decimals is
        // 0.12, raw 1200, not 0.012.
        QTest::newRow("fewer digits than decimals") << "00" << 3 << "" << "12" << true << qint64(1200);
        QTest::newRow("no decimals") << "000000" << 0 << "" << "001500" << true << qint64(15000000);
        QTest::newRow("blanks trimmed in the field") << "000000" << 1 << "" << "  1234" << true << qint64(1234000);
        QTest::newRow("sign in the field") << "000000" << 0 << "" << "-00015" << true << qint64(-150000);
        QTest::newRow("line end and blanks after the frame") << "D000000" << 3 << "" << "D001500 \x03" << true << qint64(15000);
        // what follows the mask's last place is not looked at: a unit, the tare, a check byte
        QTest::newRow("a character more after the frame") << "D000000" << 3 << "" << "D0015000" << true << qint64(15000);
        // Six stars pass over ST,GS, and eight zeros take three blanks and 25.40, raw 254000. The
        // unit and the line end lie past the mask.
        QTest::newRow("unit after the weight") << "******00000000" << 0 << "" << "ST,GS,   25.40kg\r\n" << true << qint64(254000);
        QTest::newRow("comma frame with a unit") << "***0000,00" << 2 << "" << "PB:0034,75kg" << true << qint64(347500);
        QTest::newRow("check byte after the line end") << "**000000" << 3 << "" << "\x02P001500\rK" << true << qint64(15000);
        // The commas in ST,GS, lie under stars and do not count as the weight's separator. The
        // mask's comma therefore takes no place, the field is +002540, and 2 decimals give 25.40.
        QTest::newRow("separators outside the weight's places") << "******00000,00" << 2 << "" << "ST,GS,+002540kg" << true << qint64(254000);
        QTest::newRow("frame with STX and status") << "**000000" << 3 << "" << "\x02P001500" << true << qint64(15000);
        // Only the comma splits off the fraction here. The point matches the mask's own point and
        // is left out of the number, giving 1234.5.
        QTest::newRow("fixed characters between the weight's places") << "0.000,0" << 0 << "" << "1.234,5" << true << qint64(12345000);
        // frames whose characters do not stand where the mask puts them: no reading
        QTest::newRow("one blank longer") << "PL:00000,0 T:*******" << 0 << "" << "PL: 01234,5" << false << qint64(0);
        // The extra blank moves everything by one: the five zeros take a blank and 0123, and the
        // mask's comma then meets the 4.
        QTest::newRow("one blank longer, tare too") << "PL:00000,0 T:*******" << 1 << "" << "PL: 01234,5 T: 0003,1" << false << qint64(0);
        QTest::newRow("one blank shorter") << "PL:00000,0 T:*******" << 1 << "" << "PL:068,1 T: 0003,1  " << false << qint64(0);
        QTest::newRow("separator out of its place") << "0000,00" << 2 << "" << "00012,5" << false << qint64(0);
        // Stars accept any character, but there must be one: the reading ends after ten characters
        // while the mask goes on.
        QTest::newRow("tare missing") << "PL:00000,0 T:*******" << 1 << "" << "PL: 0068,1" << false << qint64(0);
        QTest::newRow("fixed letter differs") << "PL:00000,0 T:*******" << 1 << "" << "PB: 0068,1 T: 0003,1" << false << qint64(0);
        QTest::newRow("frame cut short") << "D000000" << 3 << "" << "D0015" << false << qint64(0);
        // a weight padded with blanks stands to the right of its field: a digit right after
        // the field is one of its own, spilt past the mask
        QTest::newRow("answer one blank longer") << "*00000" << 3 << "" << "\x02 01250\x03" << false << qint64(0);
        // The star takes STX and the zeros take a blank and 0125, with a 0 right behind. Accepting
        // it would give 0.125 instead of 1.250, a tenth of the weight.
        QTest::newRow("answer one blank longer, ETX taken") << "*00000" << 3 << "" << "\x02 01250" << false << qint64(0);
        // The field is a blank and 01234, and the 5 behind it belongs to the weight. Compare
        // "weight and tare digits" below: there the field is 012345 with no blank in front, so the
        // digit that follows is the tare's and the reading counts as 123.45.
        QTest::newRow("continuous one blank longer") << "****000000" << 2 << "" << "\x02" "1 0 012345000120\r" << false << qint64(0);
        // The star would accept the last 0, yet a digit there still counts as spilt from the
        // blank-padded field.
        QTest::newRow("padded weight spilling past a free place") << "00000*" << 0 << "" << " 01250X" << false << qint64(0);
        QTest::newRow("padded weight spilling past a point") << "00000000" << 0 << "" << "    25.40kg" << false << qint64(0);
        QTest::newRow("padded answer") << "*00000" << 3 << "" << "\x02 1250\x03" << true << qint64(12500);
        QTest::newRow("padded weight and a unit") << "000000" << 0 << "" << "  1500 kg" << true << qint64(15000000);
        QTest::newRow("weight and tare digits") << "****000000" << 2 << "" << "\x02" "1 0012345000120\r" << true << qint64(1234500);
        QTest::newRow("frame caught mid-way") << "**000000" << 3 << "" << "500" << false << qint64(0);
        // Without the model the mask's D is an ordinary fixed letter, so L does not match it.
        QTest::newRow("L without the model") << "D000000" << 3 << "" << "L001500" << false << qint64(0);
        QTest::newRow("model case counts") << "D000000" << 3 << "el06" << "L001500" << false << qint64(0);
        QTest::newRow("EL06, another letter") << "D000000" << 3 << "EL06" << "X001500" << false << qint64(0);
        QTest::newRow("zeros beyond the reading") << "******000" << 0 << "" << "PB 12" << false << qint64(0);
        QTest::newRow("letters in the field") << "0000000" << 0 << "" << "PB 1234" << false << qint64(0);
        // The literal is split after \x02 because a hex escape runs on through every hex digit
        // that follows; unsplit, the digits of the weight would become part of the escape.
        QTest::newRow("control character in the field") << "000000" << 0 << "" << "\x02" "01500" << false << qint64(0);
        QTest::newRow("garbage") << "000000" << 2 << "" << "\x01#@!kg" << false << qint64(0);
        QTest::newRow("two separators") << "00000000" << 0 << "" << "0001,2,3" << false << qint64(0);
        QTest::newRow("blank inside the number") << "000000" << 0 << "" << "01 500" << false << qint64(0);
        QTest::newRow("mask without zeros") << "******" << 0 << "" << "123456" << false << qint64(0);
        // Without a mask in the arguments or the settings, the number is the text between two
        // blanks, with a comma as its only separator. The decimals are not applied: the next row
        // passes 2 and still gets 12.5.
        QTest::newRow("no mask") << "" << 0 << "" << "PB 12,5 kg" << true << qint64(125000);
        QTest::newRow("no mask, blanks only") << "   " << 2 << "" << "PB 12,5 kg" << true << qint64(125000);
        QTest::newRow("no mask, point fails") << "" << 0 << "" << "PB 12.5 kg" << false << qint64(0);
        QTest::newRow("no mask, no blank after") << "" << 0 << "" << "PB 12,5" << false << qint64(0);
        QTest::newRow("no mask, negative") << "" << 0 << "" << "PB -1,5 kg" << true << qint64(-15000);
        QTest::newRow("no mask, exponent fails") << "" << 0 << "" << "PB 1E3 kg" << false << qint64(0);
        // The last kept digit is the fourth decimal. 0,00005 is half a unit and goes to the even
        // 0, 0,00015 is one and a half and goes to 2, and 0,000051 lies above the half and goes to
        // 1.
        QTest::newRow("ties to even, down") << "" << 0 << "" << "PB 0,00005 kg" << true << qint64(0);
        QTest::newRow("ties to even, up") << "" << 0 << "" << "PB 0,00015 kg" << true << qint64(2);
        QTest::newRow("above the tie") << "" << 0 << "" << "PB 0,000051 kg" << true << qint64(1);
        // Times 10000 this is about 1e21, beyond the qint64 limit of about 9.2e18. It must be
        // refused, not wrapped.
        QTest::newRow("too large") << "" << 0 << "" << "PB 99999999999999999 kg" << false << qint64(0);
        QTest::newRow("empty reading") << "D000000" << 3 << "" << "" << false << qint64(0);
    }
    void convert()
    {
        QFETCH(QString, mascara);
        QFETCH(int, decimais);
        QFETCH(QString, modelo);
        QFETCH(QString, leitura);
        QFETCH(bool, ok);
        QFETCH(qint64, peso);
        // A starting value that no row expects. A failed conversion must therefore set the result
        // to zero itself; leaving it untouched fails the raw() check.
        Currency result = Currency::fromInt(99);
        QCOMPARE(fConvertePeso(result, leitura, mascara, false, decimais, modelo), ok);
        QCOMPARE(result.raw(), peso);
    }

    // Frames of the scales in use, whole as they come off the line and as the joiner hands
    // them out (their line end, or the check byte after it, left behind).
    void realFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("peso");
        for (const qortest::ScaleFrame &f : qortest::realFrames())
            QTest::newRow(f.name) << f.frame << f.mascara << f.decimais << f.ok << f.peso;
    }
    void realFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, mascara);
        QFETCH(int, decimais);
        QFETCH(bool, ok);
        QFETCH(qint64, peso);
        Currency result = Currency::fromInt(99);
        QCOMPARE(fConvertePeso(result, QString::fromLatin1(frame), mascara, false, decimais, QString()), ok);
        QCOMPARE(result.raw(), peso);

        // This joiner has no mask, so only line ends and pauses can cut. A frame without an end
        // stays held after feed, and flush hands it out as a pause would.
        ReadingJoiner j;
        QStringList readings = j.feed(QString::fromLatin1(frame));
        if (readings.isEmpty())
            readings = j.flush();
        // Must come before constFirst(), which needs a list that is not empty.
        QCOMPARE(readings.size(), 1);
        // Set back so that the weight from the first pass cannot satisfy the second.
        result = Currency::fromInt(99);
        QCOMPARE(fConvertePeso(result, readings.constFirst(), mascara, false, decimais, QString()), ok);
        QCOMPARE(result.raw(), peso);
    }

    // A blank mask takes model, mask and decimals from this computer's scale settings, whole.
    void blankMaskUsesStoredScale()
    {
        storeScale(QStringLiteral("EL06"), QStringLiteral("D000000"), QStringLiteral("3"));
        Currency peso;
        // The 0 decimals and empty model passed here are not used: the stored 3 and EL06 give
        // -1.500.
        QVERIFY(fConvertePeso(peso, QStringLiteral("L001500"), QString(), false, 0, QString()));
        QCOMPARE(peso.raw(), qint64(-15000));
        // the parser's own read takes the values whole: no cut at "-"
        storeScale(QString(), QStringLiteral("*0-00"), QStringLiteral("1"));
        // A mask of one blank counts as blank too. The stored *0-00 takes 1, 2 and 3 around the
        // fixed dash, and the stored single decimal gives 12.3, raw 123000. The 3 and EL06 passed
        // in have no effect.
        QVERIFY(fConvertePeso(peso, QStringLiteral("X1-23"), QStringLiteral(" "), false, 3, QStringLiteral("EL06")));
        QCOMPARE(peso.raw(), qint64(123000));
        // decimals that are not a whole number count as 0
        storeScale(QString(), QStringLiteral("*0000"), QStringLiteral("x"));
        QVERIFY(fConvertePeso(peso, QStringLiteral("X0012"), QString(), false, 3, QString()));
        QCOMPARE(peso.raw(), qint64(120000));
        // no key at all: the no-mask form
        m_config = std::make_unique<qortest::TempConfig>();
        QVERIFY(fConvertePeso(peso, QStringLiteral("PB 12,5 kg"), QString(), false, 3, QString()));
        QCOMPARE(peso.raw(), qint64(125000));
    }

    void joiner_data()
    {
        // Both lists must have the same length, as one entry of readings is looked up per event.
        // An empty entry means the event completed no reading.
        QTest::addColumn<QStringList>("events"); // "<quiet>": the line fell quiet
        QTest::addColumn<QStringList>("readings"); // per event, joined by "|"
        QTest::newRow("whole readings") << QStringList{"D001500\r\n", "D002500\r\n"} << QStringList{"D001500", "D002500"};
        QTest::newRow("split after an end") << QStringList{"D001500\r\n", "D00", "2500\r\n"} << QStringList{"D001500", "", "D002500"};
        QTest::newRow("first reading split") << QStringList{"D00", "1500\r"} << QStringList{"", "D001500"};
        QTest::newRow("ETX ends") << QStringList{"\x02" "D001500\x03", "\x02" "D0", "02500\x03"} << QStringList{"\x02" "D001500", "", "\x02" "D002500"};
        // C has no end yet and stays held, so it is not among the readings.
        QTest::newRow("several in one event") << QStringList{"A\r\nB\r\nC"} << QStringList{"A|B"};
        // Before any end has been seen, a pause closes the reading. The second pause in a row
        // finds nothing held and gives nothing.
        QTest::newRow("no ends: per quiet line") << QStringList{"D001500", "<quiet>", "D002500", "<quiet>", "<quiet>"}
                                                 << QStringList{"", "D001500", "", "D002500", ""};
        QTest::newRow("no ends, split") << QStringList{"D00", "1500", "<quiet>"} << QStringList{"", "", "D001500"};
        QTest::newRow("blank pieces") << QStringList{"D001500\r", "\n", "  "} << QStringList{"D001500", "", ""};
        QTest::newRow("end alone") << QStringList{"D001500\r\n", "D003456", "\r\n", "D001000\r\n"}
                                   << QStringList{"D001500", "", "D003456", "D001000"};
        QTest::newRow("end alone, first reading") << QStringList{"D001500", "\r\n", "D002000\r\n"}
                                                  << QStringList{"", "D001500", "D002000"};
        QTest::newRow("blanks before any end") << QStringList{"  ", "<quiet>", "D001500\r\n"} << QStringList{"", "", "D001500"};
        // STX, status, weight, CR and a checksum byte after the CR, without pause
        QTest::newRow("framed stream") << QStringList{"\x02" "P001500\rK\x02" "P002500\rL\x02" "P00", "3500\rM\x02" "P004500\rN"}
                                       << QStringList{"\x02" "P001500|\x02" "P002500", "\x02" "P003500|\x02" "P004500"};
        // The tail 500 is handed out like any reading; refusing it is the parser's part, as in
        // "frame caught mid-way". The check byte K does not stick to the next frame.
        QTest::newRow("framed, opened mid-frame") << QStringList{"500\rK", "\x02" "P002500\rL"}
                                                  << QStringList{"500", "\x02" "P002500"};
        // The second CR is the checksum itself. It closes an empty piece, which is dropped instead
        // of becoming a reading.
        QTest::newRow("checksum that is an end") << QStringList{"\x02" "P001500\r\r\x02" "P002500\r\n"}
                                                 << QStringList{"\x02" "P001500|\x02" "P002500"};
        QTest::newRow("control characters are no blank") << QStringList{"\x01\x05\x1f\r", "\x02\r"}
                                                         << QStringList{"\x01\x05\x1f", "\x02"};
        QTest::newRow("noise before any end") << QStringList{"\x06\x15", "<quiet>"} << QStringList{"", "\x06\x15"};
        QTest::newRow("lone STX before any end") << QStringList{"\x02", "<quiet>"} << QStringList{"", "\x02"};
        // Once an end has come, a pause means the rest is still on its way, so D00 is held and not
        // given out as a short reading.
        QTest::newRow("no flush once ends are seen") << QStringList{"D001500\r", "D00", "<quiet>"} << QStringList{"D001500", "", ""};
    }
    void joiner()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, readings);
        ReadingJoiner j;
        for (int i = 0; i < events.size(); ++i) {
            const QStringList got = events.at(i) == QLatin1String("<quiet>") ? j.flush() : j.feed(events.at(i));
            QCOMPARE(got.join(u'|'), readings.at(i));
        }
    }

    // Where a reading without an end begins, by the mask's head as the parser takes it with
    // the model, and a scale that stops sending ends or sends them again.
    void joinerByTheMask_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("events"); // "<quiet>": the line fell quiet
        QTest::addColumn<QStringList>("readings"); // per event, joined by "|"
        // A reading is known to be complete only when the next head, D or L, arrives, so each
        // comes out one event late and the last one at the pause.
        QTest::newRow("EL06 sign letter begins a reading")
            << "D000000" << "EL06" << QStringList{"D001000", "L001500", "L001500", "D002000", "<quiet>"}
            << QStringList{"", "D001000", "L001500", "L001500", "D002000"};
        QTest::newRow("EL06, a negative reading first")
            << "D000000" << "EL06" << QStringList{"L001500", "L002500", "<quiet>"} << QStringList{"", "L001500", "L002500"};
        QTest::newRow("EL06, two in one event") << "D000000" << "EL06" << QStringList{"L001500D001000L000500"}
                                                << QStringList{"L001500|D001000"};
        // The line end releases the second reading at once. The one after it waits again for the
        // next head, so a single end does not make the joiner wait for more.
        QTest::newRow("one line end between readings without ends")
            << "PB:00000,00" << "" << QStringList{"PB:21000,00kg", "PB:21000,00kg", "\r\n", "PB:21000,00kg", "PB:21000,00kg", "PB:21000,00kg"}
            << QStringList{"", "PB:21000,00kg", "PB:21000,00kg", "", "PB:21000,00kg", "PB:21000,00kg"};
        QTest::newRow("ends stop, the head tells")
            << "PB:00000,00" << "" << QStringList{"PB:21000,00kg\r\n", "PB:21500,00kg", "PB:22000,00kg", "<quiet>"}
            << QStringList{"PB:21000,00kg", "", "PB:21500,00kg", "PB:22000,00kg"};
        // The mask begins with a weight place, so there is no head to look for. The first pause
        // after the end still gives nothing, and 002000 is never handed out; from 002500 on, each
        // pause closes a reading.
        QTest::newRow("ends stop, no head: the pauses tell")
            << "000000" << "" << QStringList{"001500\r\n", "002000", "<quiet>", "002500", "<quiet>", "003000", "<quiet>"}
            << QStringList{"001500", "", "", "", "002500", "", "003000"};
        // The third event gives two readings: its head completes the held PB:2,00kg, and its own
        // line end completes PB:3,00kg.
        QTest::newRow("ends come back")
            << "PB:00000,00" << "" << QStringList{"PB:1,00kg", "PB:2,00kg", "PB:3,00kg\r\n", "PB:4,00kg\r\n"}
            << QStringList{"", "PB:1,00kg", "PB:2,00kg|PB:3,00kg", "PB:4,00kg"};
        // What is left at each pause is only the byte after the CR. It is neither handed out nor
        // put in front of the next frame.
        QTest::newRow("check byte at a pause is no reading")
            << "**000000" << "" << QStringList{"\x02P001500\rK", "<quiet>", "\x02P002500\rL", "<quiet>", "\x02P003500\rM", "<quiet>"}
            << QStringList{"\x02P001500", "", "\x02P002500", "", "\x02P003500", ""};
        QTest::newRow("reading with its end after a pause")
            << "D000000" << "" << QStringList{"D001500\r\n", "D00", "<quiet>", "2500\r\n"}
            << QStringList{"D001500", "", "", "D002500"};
    }
    void joinerByTheMask()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, modelo);
        QFETCH(QStringList, events);
        QFETCH(QStringList, readings);
        ReadingJoiner j;
        // Set before the first feed, so that heads are looked for from the first event on.
        j.setMascara(mascara, modelo);
        for (int i = 0; i < events.size(); ++i) {
            const QStringList got = events.at(i) == QLatin1String("<quiet>") ? j.flush() : j.feed(events.at(i));
            QCOMPARE(got.join(u'|'), readings.at(i));
        }
    }

    void joinerFallsBackWhenEndsStop()
    {
        ReadingJoiner j;
        QCOMPARE(j.feed(QStringLiteral("D001500\r\n")), QStringList{QStringLiteral("D001500")});
        QVERIFY(j.endsSeen());
        // Each event is 7 characters, so the loop fills the held text up to the bound without
        // passing it, and the next event goes over. With a bound of 100, 14 events would hold 98
        // and the fifteenth make 105. A text of another length needs another divisor.
        for (int i = 0; i < ReadingJoiner::MaxPending / 7; ++i)
            QVERIFY(j.feed(QStringLiteral("D002500")).isEmpty());
        // Past the bound the joiner gives out one reading, not the whole held run, and forgets
        // that it has seen ends.
        QCOMPARE(j.feed(QStringLiteral("D002500")), QStringList{QStringLiteral("D002500")});
        QVERIFY(!j.endsSeen());
    }

    // A line that never falls quiet and sends no ends: served per event once the held
    // text passes its bound.
    void joinerServesPerEventWithoutPause()
    {
        ReadingJoiner j;
        for (int i = 0; i < ReadingJoiner::MaxPending / 7; ++i)
            QVERIFY(j.feed(QStringLiteral("D002500")).isEmpty());
        // The differing text shows which reading survives: the newest event is served and the held
        // D002500 copies are dropped.
        QCOMPARE(j.feed(QStringLiteral("D003500")), QStringList{QStringLiteral("D003500")});
        // From here each event is served at once, without filling up to the bound again, and
        // nothing stays behind for flush.
        QCOMPARE(j.feed(QStringLiteral("D004500")), QStringList{QStringLiteral("D004500")});
        QVERIFY(j.flush().isEmpty());
    }
};
// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QOR_TEST(TestWeightParser)
#include "tst_weightparser.moc"
