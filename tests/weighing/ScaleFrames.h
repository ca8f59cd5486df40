#pragma once
// Frames as the scales common in Brazil put them on the line, written from their public
// protocol descriptions: each with the mask a user would give it and the weight it means.
// The parser's table and the live road's bursts both use them.

#include <QByteArray>
#include <QList>
#include <QString>


namespace qortest {

// A check byte that makes the frame's bytes add up to a multiple of 128 (kept printable, as
// the scales that send one do).
inline char checkByte(const QByteArray &frame)
{
    int sum = 0;
    for (char c : frame)
        sum += static_cast<unsigned char>(c);
    const int chk = (128 - sum % 128) % 128;
    return char(chk < 0x20 ? chk + 0x40 : chk);
}

// A continuous frame: STX, three status bytes, six weight digits, six tare digits, CR and a
// check byte after the CR.
inline QByteArray continuousFrame(int weight, int tare = 120, const QByteArray &status = "1 0")
{
    QByteArray f = "\x02" + status + QByteArray::number(weight).rightJustified(6, '0')
                   + QByteArray::number(tare).rightJustified(6, '0') + '\r';
    return f + checkByte(f);
}

// The answer to a weight request: STX, five characters of weight, ETX ("IIIII" while the
// weight moves, "NNNNN" below zero, "SSSSS" over the capacity).
inline QByteArray answerFrame(const QByteArray &weight)
{
    return "\x02" + weight + "\x03";
}

// A line of text: status, kind of weight, signed weight with a point, unit, CR LF.
inline QByteArray headedFrame(const QByteArray &status, const QByteArray &kind, const QByteArray &weight)
{
    return status + ',' + kind + ',' + weight + "kg\r\n";
}

// A line of text: "S", a stability letter, the weight right-aligned in ten places, the unit.
inline QByteArray stabilityFrame(char stability, const QByteArray &weight)
{
    return QByteArray("S ") + stability + ' ' + weight.rightJustified(10, ' ') + " kg\r\n";
}

struct ScaleFrame
{
    const char *name;
    QByteArray frame;
    QString mascara;
    int decimais;
    bool ok;
    qint64 peso; // 1/10000
};

inline QList<ScaleFrame> realFrames()
{
    return {
        // continuous: status, tare, CR and check byte after the weight
        {"continuous", continuousFrame(12345), QStringLiteral("****000000"), 2, true, 1234500},
        {"continuous, zero", continuousFrame(0, 0), QStringLiteral("****000000"), 2, true, 0},
        {"continuous, other status", continuousFrame(2500, 0, "4p "), QStringLiteral("****000000"), 3, true, 25000},
        {"continuous, one blank longer", continuousFrame(12345, 120, "1 0 "), QStringLiteral("****000000"), 2, false, 0},
        {"continuous, caught mid-frame", QByteArray("500\r") + 'K', QStringLiteral("****000000"), 2, false, 0},
        // the answer to a request
        {"answer", answerFrame("01500"), QStringLiteral("*00000"), 3, true, 15000},
        {"answer, weight moving", answerFrame("IIIII"), QStringLiteral("*00000"), 3, false, 0},
        {"answer, negative", answerFrame("NNNNN"), QStringLiteral("*00000"), 3, false, 0},
        {"answer, overloaded", answerFrame("SSSSS"), QStringLiteral("*00000"), 3, false, 0},
        {"answer, padded with a blank", answerFrame(" 1250"), QStringLiteral("*00000"), 3, true, 12500},
        {"answer, one blank longer", answerFrame(" 01250"), QStringLiteral("*00000"), 3, false, 0},
        // status, kind, weight with a point, unit
        {"headed, blanks", headedFrame("ST", "GS", "   25.40"), QStringLiteral("******00000000"), 0, true, 254000},
        {"headed, sign", headedFrame("ST", "GS", "+0025.40"), QStringLiteral("******00000000"), 0, true, 254000},
        {"headed, negative", headedFrame("ST", "NT", "-0001.25"), QStringLiteral("******00000000"), 0, true, -12500},
        {"headed, unstable read", headedFrame("US", "GS", "+0025.40"), QStringLiteral("******00000000"), 0, true, 254000},
        {"headed, unstable refused", headedFrame("US", "GS", "+0025.40"), QStringLiteral("ST*GS*00000000"), 0, false, 0},
        {"headed, stable", headedFrame("ST", "GS", "+0025.40"), QStringLiteral("ST*GS*00000000"), 0, true, 254000},
        {"headed, overloaded", headedFrame("OL", "GS", "+9999999"), QStringLiteral("ST*GS*00000000"), 0, false, 0},
        {"headed, all dashes", headedFrame("ST", "GS", "--------"), QStringLiteral("******00000000"), 0, false, 0},
        // a prefix, the weight with a comma or a point or none, the unit
        {"prefix, comma", "PB:0034,75kg", QStringLiteral("***0000,00"), 2, true, 347500},
        {"prefix, point", "PB:0034.75kg", QStringLiteral("***0000,00"), 2, true, 347500},
        {"prefix, no separator", "PB:003475kg", QStringLiteral("***0000,00"), 2, true, 347500},
        {"prefix, comma out of place", "PB:00347,5kg", QStringLiteral("***0000,00"), 2, false, 0},
        // a stability letter, the weight right-aligned, the unit
        {"stability, stable", stabilityFrame('S', "25.40"), QStringLiteral("S S 0000000000"), 2, true, 254000},
        {"stability, negative", stabilityFrame('S', "-25.40"), QStringLiteral("S S 0000000000"), 2, true, -254000},
        {"stability, moving", stabilityFrame('D', "25.40"), QStringLiteral("S S 0000000000"), 2, false, 0},
        {"stability, overloaded", QByteArray("S +\r\n"), QStringLiteral("S S 0000000000"), 2, false, 0},
        // a frame shifted against its fixed characters stays no reading
        {"shifted", "PL: 01234,5 T: 0003,1\r\n", QStringLiteral("PL:00000,0 T:*******"), 1, false, 0},
    };
}

} // namespace qortest
