/*
 * Exercises the stored settings of a scale and the serial port they lead to. The first suite
 * writes and reads the settings key, the rule that cuts a stored value and the table of device
 * paths. The second drives a port object by indexes, then opens it on a mapped device. The two
 * meet in that mapping: a device path is set for a port index before open(), and it decides which
 * device is tried. Reception runs through a pseudo-terminal pair, with bytes written at one end
 * and the text gathered from a signal at the other.
 */
#include "QorTest.h"
#include "SerialTestSupport.h"

#include "ScalePort.h"
#include "SettingsKey.h"

#include <QSignalSpy>

class TestScaleSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TempConfig> m_config;

private slots:
    // Qt Test runs init() and cleanup() around each data row as well, so a row starts on a new
    // temporary configuration and no device path set by the row before it remains.
    void init() { m_config = std::make_unique<qortest::TempConfig>(); }
    void cleanup() { m_config.reset(); }

    void readRule_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("index and text") << "6-br9600" << "6";
        QTest::newRow("two digits") << "10-br56000" << "10";
        QTest::newRow("mask with a dash") << "000-000" << "000";
        // With the dash at position 0 there is no text before it to keep, so the value is read
        // whole: "-000" stays "-000" instead of becoming empty.
        QTest::newRow("dash first") << "-000" << "-000";
        QTest::newRow("no dash") << "PL:00000,0 T:*******" << "PL:00000,0 T:*******";
        QTest::newRow("empty") << "" << "";
    }
    void readRule()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QCOMPARE(scalesettings::readRule(stored), read);
    }

    void saveAndReadBack()
    {
        {
            // Opening and reading must not create the key: it does not exist yet, and an absent
            // value reads as an empty string, not as an error.
            const auto key = scalesettings::openKey();
            QVERIFY(!key->exists());
            QCOMPARE(key->readString(QStringLiteral("PORT")), QString());
        }
        {
            // The writer lives in its own block, so the checks after it read through a newly
            // opened key and not through the object that wrote the values.
            const auto key = scalesettings::openKey();
            key->writeString(QStringLiteral("BAUDRATE"), QStringLiteral("6-br9600"));
            key->writeString(QStringLiteral("MASCARA"), QStringLiteral("PL:00000,0 T:*******"));
            key->writeString(QStringLiteral("OUTCTSFLOW"), QStringLiteral("S"));
            QVERIFY(key->sync());
        }
        const auto key = scalesettings::openKey();
        QVERIFY(key->exists());
        // The file must lie under the temporary path; otherwise the test would be writing to the
        // settings of whoever runs it.
        QVERIFY(key->fileName().startsWith(m_config->path()));
        QCOMPARE(key->readString(QStringLiteral("BAUDRATE")), QStringLiteral("6-br9600"));
        QCOMPARE(key->readString(QStringLiteral("MASCARA")), QStringLiteral("PL:00000,0 T:*******"));
        QCOMPARE(key->readString(QStringLiteral("OUTCTSFLOW")), QStringLiteral("S"));
        QVERIFY(!key->hasValue(QStringLiteral("PORT")));
    }

    void devicePaths()
    {
        QCOMPARE(scalesettings::devicePath(0), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(scalesettings::devicePath(7), QStringLiteral("/dev/ttyS7"));
        // The mapping is kept per index: index 1 moves to the USB device while index 0 keeps its
        // default /dev/ttyS0.
        scalesettings::setDevicePath(1, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(scalesettings::devicePath(1), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(scalesettings::devicePath(0), QStringLiteral("/dev/ttyS0"));
        // the port mapping lives apart from the scale key
        QVERIFY(!scalesettings::openKey()->exists());
    }
};
QOR_TEST(TestScaleSettings)

class TestScalePort : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TempConfig> m_config;

private slots:
    void init() { m_config = std::make_unique<qortest::TempConfig>(); }
    void cleanup() { m_config.reset(); }

    void defaultsAndIndexes()
    {
        ScalePort p;
        QCOMPARE(p.portName(), QStringLiteral("COM1"));
        QCOMPARE(p.baudRate(), 9600);
        // Index 3 stands for 8 data bits and parity index 0 for none, as the "8N1" row further
        // down pairs them.
        QCOMPARE(p.dataBitsIndex(), 3);
        QCOMPARE(p.parityIndex(), 0);
        QCOMPARE(p.stopBitsIndex(), 0);
        QCOMPARE(p.controlRts(), int(ScalePort::LineDisable));
        QCOMPARE(p.controlDtr(), int(ScalePort::LineDisable));
        QVERIFY(!p.outCtsFlow() && !p.outDsrFlow() && !p.xonXoffIn() && !p.xonXoffOut());
        QVERIFY(p.setBaudRateIndex(10));
        QCOMPARE(p.baudRate(), 56000);
        QVERIFY(p.setBaudRateIndex(12));
        QCOMPARE(p.baudRate(), 115200);
        // Index 12 is the last one taken; 13 is refused and the rate set before, 115200, stays in
        // force.
        QVERIFY(!p.setBaudRateIndex(13));
        QCOMPARE(p.baudRate(), 115200);
        // Indexes count from 0 and names from 1, so 7 gives COM8 and 8 is out of range.
        QVERIFY(p.setPortIndex(7));
        QCOMPARE(p.portName(), QStringLiteral("COM8"));
        QVERIFY(!p.setPortIndex(8));
        QVERIFY(p.setControlRts(ScalePort::LineToggle));
        QVERIFY(!p.setControlDtr(ScalePort::LineToggle));
    }

    void openFailureNamesTheDevice()
    {
        const QString missing = m_config->path() + QStringLiteral("/sem-porta");
        scalesettings::setDevicePath(2, missing);
        ScalePort p;
        p.setPortIndex(2);
        QVERIFY(!p.open());
        QVERIFY(!p.isConnected());
        QVERIFY2(p.errorString().contains(QStringLiteral("COM3")), qPrintable(p.errorString()));
        QVERIFY2(p.errorString().contains(missing), qPrintable(p.errorString()));
        QVERIFY(p.errorString().startsWith(QStringLiteral("Não foi possível abrir a porta")));
    }

    void receivesOnPseudoTerminal_data()
    {
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("dtr");
        QTest::newRow("8N1") << 3 << 0 << 0;
        QTest::newRow("7E1 with DTR") << 2 << 2 << 1;
    }
    void receivesOnPseudoTerminal()
    {
        QFETCH(int, dataBits);
        QFETCH(int, parity);
        QFETCH(int, dtr);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        ScalePort p;
        QVERIFY(p.setDataBitsIndex(dataBits));
        QVERIFY(p.setParityIndex(parity));
        QVERIFY(p.setControlDtr(dtr));
        QVERIFY2(p.open(), qPrintable(p.errorString()));
        QVERIFY(p.isConnected());
        QString got;
        connect(&p, &ScalePort::received, this, [&](const QString &t) { got += t; });
        // The length 13 is ten characters of text, CR, LF and the byte 0xE7. That byte alone is
        // not valid UTF-8; it must arrive as "ç", so the port decodes one byte per character.
        QVERIFY(pty.write(QByteArray("PB 12,5 kg\r\n\xe7", 13)));
        QTRY_COMPARE(got, QStringLiteral("PB 12,5 kg\r\nç"));
        p.close();
        QVERIFY(!p.isConnected());
    }
};
QOR_TEST(TestScalePort)
#include "tst_scalesettings.moc"
