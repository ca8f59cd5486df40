#include "QorTest.h"
#include "QorTestMessages.h"
#include "ScaleFrames.h"
#include "SerialTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "SettingsKey.h"
#include "UPrdPesagem.h"
#include "UQorMsg.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>

class TestLiveWeight : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TempConfig> m_config;
    std::unique_ptr<qortest::MessageCatcher> m_catcher;
    QStringList messages() const { return m_catcher->texts(); }

private slots:
    void initTestCase()
    {
        m_catcher = std::make_unique<qortest::MessageCatcher>();
    }
    void cleanupTestCase() { m_catcher.reset(); }
    void init()
    {
        m_config = std::make_unique<qortest::TempConfig>();
        m_catcher->clear();
    }
    void cleanup() { m_config.reset(); }

    void missingKeyChangesNothing()
    {
        ScalePort port;
        QString mascara;
        int decimais = 0;
        QString modelo;
        QCOMPARE(pLeConfigBalanca(port, mascara, decimais, modelo), QString());
        QCOMPARE(port.portIndex(), 0);
        QCOMPARE(port.baudRate(), 9600);
        QCOMPARE(port.dataBitsIndex(), 3);
        QCOMPARE(port.parityIndex(), 0);
        QCOMPARE(port.stopBitsIndex(), 0);
        QVERIFY(!port.outCtsFlow() && !port.outDsrFlow() && !port.xonXoffOut() && !port.xonXoffIn());
        QCOMPARE(port.controlRts(), 0);
        QCOMPARE(port.controlDtr(), 0);
        QVERIFY(mascara.isEmpty());
        QCOMPARE(decimais, 0);
    }

    void readsEveryValue()
    {
        QVERIFY(qortest::storeScaleSettings({{"PORT", "2-COM3"}, {"BAUDRATE", "10-br56000"}, {"STOPBITS", "2-sbTwoStopBits"},
                                            {"DATABITS", "2-dbSeven"}, {"PARITY", "2-prEven"}, {"OUTCTSFLOW", "S"}, {"OUTDSRFLOW", "N"},
                                            {"XONXOFFOUT", "S"}, {"XONXOFFIN", "s"}, {"CONTROLRTS", "3-rtsToggle"},
                                            {"CONTROLDTR", "1-dtrEnable"}, {"MODELO", "EL06"}, {"MASCARA", "000-000"}, {"DECIMAIS", "3"}}));
        ScalePort port;
        QString mascara;
        int decimais = 0;
        QString modelo;
        QCOMPARE(pLeConfigBalanca(port, mascara, decimais, modelo), QString());
        QCOMPARE(port.portName(), QStringLiteral("COM3"));
        QCOMPARE(port.baudRate(), 56000);
        QCOMPARE(port.stopBitsIndex(), 2);
        QCOMPARE(port.dataBitsIndex(), 2);
        QCOMPARE(port.parityIndex(), 2);
        QVERIFY(port.outCtsFlow());
        QVERIFY(!port.outDsrFlow());
        QVERIFY(port.xonXoffOut());
        QVERIFY(!port.xonXoffIn()); // only "S" ticks
        QCOMPARE(port.controlRts(), 3);
        QCOMPARE(port.controlDtr(), 1);
        QCOMPARE(mascara, QStringLiteral("000"));
        QCOMPARE(decimais, 3);
        QCOMPARE(modelo, QStringLiteral("EL06"));

        QVERIFY(qortest::storeScaleSettings({{"BAUDRATE", "12-br115200"}, {"MASCARA", "-00"}, {"DECIMAIS", "x"}, {"PORT", ""}}));
        QCOMPARE(pLeConfigBalanca(port, mascara, decimais, modelo), QString());
        QCOMPARE(port.baudRate(), 115200);
        QCOMPARE(port.portName(), QStringLiteral("COM3")); // empty index: unchanged
        QCOMPARE(mascara, QStringLiteral("-00"));
        QCOMPARE(decimais, 0);
    }

    void indexNotANumberStopsTheRead()
    {
        QVERIFY(qortest::storeScaleSettings({{"PORT", "1-COM2"}, {"BAUDRATE", "8-br19200"}, {"STOPBITS", "1"}, {"DATABITS", "abc"},
                                            {"PARITY", "1"}, {"CONTROLDTR", "1"}, {"MASCARA", "D000000"}}));
        ScalePort port;
        QString mascara;
        int decimais = 0;
        QString modelo;
        const QString error = pLeConfigBalanca(port, mascara, decimais, modelo);
        QVERIFY(error.contains(QStringLiteral("'abc'")));
        QCOMPARE(port.portName(), QStringLiteral("COM2"));
        QCOMPARE(port.baudRate(), 19200);
        QCOMPARE(port.stopBitsIndex(), 1);
        QCOMPARE(port.dataBitsIndex(), 3);
        QCOMPARE(port.parityIndex(), 0);
        QCOMPARE(port.controlDtr(), 0);
        QVERIFY(mascara.isEmpty());
    }

    // A weighing screen's port on a pseudo-terminal: whole, split, garbage and a burst.
    void liveWeightOnPseudoTerminal()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MODELO", "EL06"}, {"MASCARA", "D000000"}, {"DECIMAIS", "3"}}));

        QWidget screen;
        QCheckBox cbAtivar(QStringLiteral("Ativar balança"), &screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        QList<qint64> shown;
        connect(&live, &LiveWeight::vlPesoAtualChanged, this, [&](Currency c) { shown << c.raw(); });
        live.bindAtivar(&cbAtivar, true);
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'\n')));
        QVERIFY(live.cpBalanca().isConnected());
        // what the port has read so far (after the screen's own handling of it)
        QString lido;
        connect(&live.cpBalanca(), &ScalePort::received, this, [&](const QString &t) { lido += t; });

        QVERIFY(pty.write("D001500\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(15000));
        // the stored model reaches the parser: an "L" reading is negative
        QVERIFY(pty.write("L002250\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(-22500));

        // a reading split over two writes is converted once, whole
        shown.clear();
        QVERIFY(pty.write("D0034"));
        QTRY_VERIFY(lido.endsWith(QStringLiteral("D0034")));
        QCOMPARE(live.vlPesoAtual().raw(), qint64(-22500));
        QVERIFY(pty.write("56\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(34560));
        QCOMPARE(shown, QList<qint64>{34560});

        // the end of a reading arriving on its own completes it
        QVERIFY(pty.write("D004321"));
        QTRY_VERIFY(lido.endsWith(QStringLiteral("D004321")));
        QVERIFY(pty.write("\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(43210));
        QVERIFY(pty.write("D001000\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(10000));

        // garbage converts to 0 without harm, and that 0 is no weight a save takes while the
        // scale is otherwise fresh; the next reading that converts is taken again
        QVERIFY(pty.write(QByteArray("\x01\xff#@!\x00kg\r\n", 10)));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(0));
        QVERIFY(live.leituraValida());
        QVERIFY(!live.fPesoParaGravar());
        QVERIFY2(messages().constLast().contains(QStringLiteral("a última leitura da balança não é um peso")),
                 qPrintable(messages().constLast()));
        QVERIFY(pty.write("D001000\r\n"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(10000));
        QCOMPARE(live.fPesoParaGravar().value_or(Currency()).raw(), qint64(10000));

        // a burst of 1,000 readings: every weight shown is one that was sent, the last one last
        shown.clear();
        QSet<qint64> sent;
        for (int i = 1; i <= 1000; ++i) {
            const QByteArray r = "D" + QByteArray::number(i * 7).rightJustified(6, '0') + "\r\n";
            sent.insert(i * 70);
            QVERIFY(pty.write(r));
        }
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(70000));
        for (qint64 v : shown)
            QVERIFY2(sent.contains(v), qPrintable(QString::number(v)));

        // unticked: the port closes and the scale is silent at once, its last weight no one's
        QVERIFY(live.leituraValida());
        cbAtivar.setChecked(false);
        QVERIFY(!live.cpBalanca().isConnected());
        QVERIFY(!live.leituraValida());
        QVERIFY(!live.fPesoParaGravar());
        QCOMPARE(messages().constLast(), QStringLiteral("Nada foi gravado: a balança está desativada (\"Ativar balança\" "
                                                        "desmarcado). Confira a balança: o peso volta a valer quando "
                                                        "aparecer em \"Peso na balança\"."));
    }

    // A scale whose readings carry no end: each receive event is one reading.
    void readingsWithoutEnd()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"MASCARA", "PL:00000,0 T:*******"}, {"DECIMAIS", "1"}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(0); // the truck screen shows whole numbers
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());
        QString lido;
        connect(&live.cpBalanca(), &ScalePort::received, this, [&](const QString &t) { lido += t; });
        QVERIFY(pty.write("PL: 0068,5 T: 0003,1"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(690000)); // 68,5 rounds away from zero
        QVERIFY(pty.write("PL: 0012,4 T: 0003,1"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(120000));
        QVERIFY(pty.write("   "));
        QTRY_VERIFY(lido.endsWith(QStringLiteral("   ")));
        QCOMPARE(live.vlPesoAtual().raw(), qint64(120000)); // blank text changes nothing
    }

    // Readings with no end sent back to back (`PB:0034,75kg`) at a scale's pace: each is taken
    // whole and in its turn at any rate, the scale never falls silent meanwhile, and a slower
    // pace after a fast spell is read as before.
    void readingsWithoutEndAtAnyRate_data()
    {
        QTest::addColumn<int>("porSegundo");
        QTest::newRow("5 a second") << 5;
        QTest::newRow("10 a second") << 10;
        QTest::newRow("20 a second") << 20;
        QTest::newRow("50 a second") << 50;
    }
    void readingsWithoutEndAtAnyRate()
    {
        QFETCH(int, porSegundo);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "PB:0000,00"}, {"DECIMAIS", "2"}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        QList<qint64> shown;
        connect(&live, &LiveWeight::vlPesoAtualChanged, this, [&](Currency c) { shown << c.raw(); });
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());
        int silencios = 0;
        connect(&live, &LiveWeight::silenciou, this, [&] { ++silencios; });

        QList<qint64> sent;
        // the tail of a reading caught as the port opened is no reading
        QVERIFY(pty.write("4,75kg"));
        auto envia = [&](int quantos, int porSeg, int desde) {
            QTimer ritmo;
            ritmo.setTimerType(Qt::PreciseTimer);
            ritmo.setInterval(1000 / porSeg);
            int n = 0;
            connect(&ritmo, &QTimer::timeout, this, [&] {
                const int centesimos = 3400 + desde + n; // 34,00 kg onwards
                pty.write("PB:" + QByteArray::number(centesimos / 100).rightJustified(4, '0') + ','
                          + QByteArray::number(centesimos % 100).rightJustified(2, '0') + "kg");
                sent << qint64(centesimos) * 100;
                if (++n == quantos)
                    ritmo.stop();
            });
            ritmo.start();
            static_cast<void>(QTest::qWaitFor([&] { return !ritmo.isActive(); }, quantos * 1000 / porSeg + QOR_TEST_ESPERA_MS));
            return !ritmo.isActive();
        };
        QVERIFY(envia(porSegundo * 4, porSegundo, 0)); // four seconds: past the silence bound
        QTRY_COMPARE(shown, sent);
        QCOMPARE(silencios, 0);
        QVERIFY(live.leituraValida());
        QCOMPARE(live.fPesoParaGravar().value_or(Currency()).raw(), sent.constLast());

        // a slower pace after the spell: still every reading
        QVERIFY(envia(6, 5, 500));
        QTRY_COMPARE(shown, sent);
        QCOMPARE(silencios, 0);
        QCOMPARE(live.vlPesoAtual().raw(), qint64(390500)); // 39,05 kg
    }

    // A scale whose readings change between having a line end and not, or whose readings
    // without an end begin with the model's sign letter where the mask has its head: the
    // readings after the change are read one by one at once, the scale never silent meanwhile,
    // and a save takes the weight.
    void readingsFollowTheScale_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QByteArray>("antes"); // five a second until shown
        QTest::addColumn<qint64>("pesoAntes");
        QTest::addColumn<QByteArray>("entre"); // once, between them
        QTest::addColumn<QByteArray>("depois"); // five a second
        QTest::addColumn<qint64>("pesoDepois");
        QTest::newRow("one CR LF between readings without ends")
            << "PB:00000,00" << "" << 2 << QByteArray("PB:21000,00kg") << qint64(210000000) << QByteArray("\r\n")
            << QByteArray("PB:21000,00kg") << qint64(210000000);
        QTest::newRow("ends, then none") << "PB:00000,00" << "" << 2 << QByteArray("PB:21000,00kg\r\n") << qint64(210000000)
                                         << QByteArray() << QByteArray("PB:21500,00kg") << qint64(215000000);
        QTest::newRow("none, then ends") << "PB:00000,00" << "" << 2 << QByteArray("PB:21000,00kg") << qint64(210000000)
                                         << QByteArray() << QByteArray("PB:21500,00kg\r\n") << qint64(215000000);
        QTest::newRow("no head: one CR LF between readings without ends")
            << "000000" << "" << 0 << QByteArray("001500") << qint64(15000000) << QByteArray("\r\n") << QByteArray("002500")
            << qint64(25000000);
        QTest::newRow("EL06: a negative reading without an end")
            << "D000000" << "EL06" << 3 << QByteArray("D001000") << qint64(10000) << QByteArray() << QByteArray("L001500")
            << qint64(-15000);
    }
    void readingsFollowTheScale()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, modelo);
        QFETCH(int, decimais);
        QFETCH(QByteArray, antes);
        QFETCH(qint64, pesoAntes);
        QFETCH(QByteArray, entre);
        QFETCH(QByteArray, depois);
        QFETCH(qint64, pesoDepois);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MODELO", modelo}, {"MASCARA", mascara},
                                            {"DECIMAIS", QString::number(decimais)}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());
        int depoisMostradas = 0;
        connect(&live, &LiveWeight::vlPesoAtualChanged, this, [&](Currency c) { depoisMostradas += c.raw() == pesoDepois; });
        int silencios = 0;
        connect(&live, &LiveWeight::silenciou, this, [&] { ++silencios; });

        QByteArray leitura = antes;
        QTimer balanca;
        balanca.setInterval(200);
        connect(&balanca, &QTimer::timeout, this, [&] { pty.write(leitura); });
        balanca.start();
        QTRY_VERIFY(live.leituraValida() && live.vlPesoAtual().raw() == pesoAntes);
        balanca.stop();
        if (!entre.isEmpty())
            QVERIFY(pty.write(entre));
        silencios = 0;
        depoisMostradas = 0;
        leitura = depois;
        balanca.start();
        // twenty readings: past the silence bound
        QTRY_VERIFY(depoisMostradas >= 20);
        balanca.stop();
        QCOMPARE(silencios, 0);
        QCOMPARE(live.fPesoParaGravar().value_or(Currency()).raw(), pesoDepois);
    }

    // A scale that sends without pause: STX, a status byte, the weight, CR and a checksum
    // byte; every frame gives its own weight, also the first after the port opens.
    void framedStreamWithoutPause()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        // the mask counts the STX as the reading's first character, as received
        QVERIFY(qortest::storeScaleSettings({{"MASCARA", "**000000"}, {"DECIMAIS", "3"}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        QList<qint64> shown;
        connect(&live, &LiveWeight::vlPesoAtualChanged, this, [&](Currency c) { shown << c.raw(); });
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());
        qsizetype lidos = 0;
        connect(&live.cpBalanca(), &ScalePort::received, this, [&](const QString &t) { lidos += t.size(); });

        // noise of a wrong baud rate (control characters only, then a lone STX) is no weight:
        // the scale that has sent nothing valid yet stays silent
        QVERIFY(pty.write("\x06\x15\x1f\r"));
        QTRY_COMPARE(lidos, qsizetype(4));
        QVERIFY(pty.write("\x02\r"));
        QTRY_COMPARE(lidos, qsizetype(6));
        QVERIFY(shown.isEmpty());
        QVERIFY(!live.leituraValida());

        auto frame = [](int grams, char checksum) {
            return QByteArray("\x02") + 'P' + QByteArray::number(grams).rightJustified(6, '0') + '\r' + checksum;
        };
        // the first frame split over two writes is converted once, whole
        shown.clear();
        const QByteArray first = frame(1500, 'K');
        lidos = 0;
        QVERIFY(pty.write(first.left(4)));
        QTRY_COMPARE(lidos, qsizetype(4));
        QVERIFY(pty.write(first.mid(4)));
        QTRY_COMPARE(shown, QList<qint64>{15000});

        // then frames with changing weights, several per write and split anywhere
        QByteArray stream;
        QList<qint64> sent;
        for (int i = 1; i <= 60; ++i) {
            stream += frame(1000 + i * 37, char('A' + i % 26));
            sent << (1000 + i * 37) * 10;
        }
        shown.clear();
        QTRY_COMPARE(lidos, first.size());
        lidos = 0;
        // each piece read on its own before the next is sent
        for (qsizetype at = 0; at < stream.size(); at += 23) {
            QVERIFY(pty.write(stream.mid(at, 23)));
            QTRY_COMPARE(lidos, std::min(stream.size(), at + 23));
        }
        QTRY_COMPARE(live.vlPesoAtual().raw(), sent.last());
        QVERIFY(!shown.isEmpty());
        for (qint64 v : std::as_const(shown))
            QVERIFY2(sent.contains(v), qPrintable(QString::number(v)));

        // noise between frames that reaches a line end shows 0, the next frame its weight
        QVERIFY(pty.write("\x01\x05\r"));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(0));
        QVERIFY(pty.write(frame(2500, 'Z')));
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(25000));
    }

    // The frames of the scales in use, a burst at the pace of a 9600 baud line (960 characters
    // a second): every frame's weight is shown, in the order sent, and the last one stays.
    // A frame that is no weight (moving, overloaded, out of range) shows 0 in its turn.
    static QByteArray frameOf(const QString &kind, int weight)
    {
        const bool none = weight < 0;
        if (kind == QLatin1String("continuous"))
            return none ? QByteArray("\x02" "1 0------000000\r") + 'K' : qortest::continuousFrame(weight, weight % 500);
        if (kind == QLatin1String("answer"))
            return qortest::answerFrame(none ? "IIIII" : QByteArray::number(weight).rightJustified(5, '0'));
        if (kind == QLatin1String("headed"))
            return none ? qortest::headedFrame("OL", "GS", "+9999999")
                        : qortest::headedFrame("ST", "GS", QByteArray::number(weight).rightJustified(8, ' '));
        return none ? qortest::stabilityFrame('D', "1.00") : qortest::stabilityFrame('S', QByteArray::number(weight / 100.0, 'f', 2));
    }
    void realFramesAtTheLinePace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<int>("casas");
        QTest::addColumn<qint64>("escala"); // 1/10000 per unit of the weight sent
        QTest::newRow("continuous") << "continuous" << "****000000" << 2 << 3 << qint64(100);
        QTest::newRow("answer") << "answer" << "*00000" << 3 << 3 << qint64(10);
        QTest::newRow("headed") << "headed" << "ST*GS*00000000" << 0 << 0 << qint64(10000);
        QTest::newRow("stability") << "stability" << "S S 0000000000" << 2 << 3 << qint64(100);
    }
    void realFramesAtTheLinePace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mascara);
        QFETCH(int, decimais);
        QFETCH(int, casas);
        QFETCH(qint64, escala);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"BAUDRATE", "6-br9600"}, {"MASCARA", mascara},
                                            {"DECIMAIS", QString::number(decimais)}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(casas);
        QList<qint64> shown;
        connect(&live, &LiveWeight::vlPesoAtualChanged, this, [&](Currency c) { shown << c.raw(); });
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());

        QList<qint64> sent;
        QElapsedTimer clock;
        clock.start();
        qint64 bytes = 0;
        for (int i = 1; i <= 60; ++i) {
            const int w = i % 13 == 0 ? -1 : 1000 + i * 37; // now and then a frame that is no weight
            const QByteArray f = frameOf(kind, w);
            QVERIFY(pty.write(f));
            sent << (w < 0 ? 0 : w * escala);
            // the scale's own pace: the next frame leaves once this one is on the line
            bytes += f.size();
            if (const qint64 due = bytes * 1000 / 960 - clock.elapsed(); due > 0)
                QTest::qWait(int(due));
        }
        QTRY_COMPARE(shown, sent);
        QCOMPARE(live.vlPesoAtual().raw(), sent.constLast());
        QVERIFY(live.fPesoParaGravar().has_value());
    }

    // A scale that falls silent with its port open: MODELO1 frames about ten a second, then
    // none. After kBalancaSilenciosaMs the field shows the scale silent and no weight is handed
    // to a save; the next valid frame brings both back. Noise does not wake it; a device that
    // goes away silences it at once.
    void silentScaleHasNoWeight()
    {
        auto pty = std::make_unique<qortest::SocatPair>();
        QVERIFY(pty->ok());
        scalesettings::setDevicePath(0, pty->a());
        QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MODELO", "MODELO1"}, {"MASCARA", "PL:00000,0 T:*******"},
                                            {"DECIMAIS", "1"}}));
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        // the truck screen's live weight: whole numbers
        TQorNumericEdit &campo = *fCampoPesoPesagem(&screen, "vlPesoAtual", 0);
        LiveWeight live(&screen);
        live.setCasasDecimais(0);
        live.mostraEm(&campo);
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(live.cpBalanca().isConnected());
        // opened, nothing read yet: silent
        QCOMPARE(campo.text(), fTextoSemLeitura());
        QVERIFY(!live.fPesoParaGravar());
        QVERIFY2(messages().constLast().contains(QStringLiteral("ainda não enviou nenhuma leitura válida")),
                 qPrintable(messages().constLast()));

        QByteArray frame = "PL: 2222,0 T: 0003,1";
        QElapsedTimer desdeUltimo;
        QTimer balanca;
        balanca.setInterval(100);
        connect(&balanca, &QTimer::timeout, this, [&] {
            if (pty && pty->write(frame))
                desdeUltimo.start();
        });
        balanca.start();
        QTRY_COMPARE(campo.text(), QStringLiteral("2.222"));
        QCOMPARE(live.fPesoParaGravar().value_or(Currency::fromInt(-1)), Currency::fromInt(2222));

        // the feed stops, the port stays open: silent after the bound, not before
        balanca.stop();
        m_catcher->clear();
        QTRY_COMPARE_WITH_TIMEOUT(campo.text(), fTextoSemLeitura(), kBalancaSilenciosaMs + QOR_TEST_ESPERA_MS);
        QVERIFY2(desdeUltimo.elapsed() >= kBalancaSilenciosaMs - 50, qPrintable(QString::number(desdeUltimo.elapsed())));
        QVERIFY(live.cpBalanca().isConnected());
        QVERIFY(!live.leituraValida());
        QVERIFY(!live.fPesoParaGravar());
        QCOMPARE(messages(), QStringList{QStringLiteral("Nada foi gravado: a balança não envia leitura válida há mais de "
                                                        "3 segundos. Confira a balança: o peso volta a valer quando "
                                                        "aparecer em \"Peso na balança\".")});
        QCOMPARE(campo.toolTip(), QStringLiteral("a balança não envia leitura válida há mais de 3 segundos"));

        // noise is no valid frame: still silent
        qsizetype lidos = 0;
        connect(&live.cpBalanca(), &ScalePort::received, this, [&](const QString &t) { lidos += t.size(); });
        QVERIFY(pty->write("\x01\x05\x7f"));
        QTRY_COMPARE(lidos, qsizetype(3));
        QVERIFY(!live.leituraValida());
        QCOMPARE(campo.text(), fTextoSemLeitura());

        // frames again: the new weight, handed to a save
        frame = "PL: 1234,5 T: 0003,1";
        balanca.start();
        QTRY_COMPARE(campo.text(), QStringLiteral("1.235"));
        QCOMPARE(campo.toolTip(), QString());
        QCOMPARE(live.fPesoParaGravar().value_or(Currency::fromInt(-1)), Currency::fromInt(1235));

        // the device goes away while frames come: silent with the warning, not after the bound
        m_catcher->clear();
        pty.reset();
        QTRY_VERIFY(!messages().isEmpty());
        QVERIFY2(messages().constFirst().contains(QStringLiteral("deixou de responder")), qPrintable(messages().join(u'|')));
        QVERIFY(desdeUltimo.elapsed() < kBalancaSilenciosaMs);
        QCOMPARE(campo.text(), fTextoSemLeitura());
        QVERIFY(!live.cpBalanca().isConnected());
        QVERIFY(!live.fPesoParaGravar());
        QVERIFY2(messages().constLast().contains(QStringLiteral("a porta da balança (COM1) está fechada")),
                 qPrintable(messages().constLast()));
    }

    void portThatCannotOpen()
    {
        const QString missing = m_config->path() + QStringLiteral("/sem-porta");
        scalesettings::setDevicePath(0, missing);
        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.bindAtivar(&cbAtivar, true);
        QVERIFY(cbAtivar.isChecked());
        QVERIFY(!live.cpBalanca().isConnected());
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().contains(QStringLiteral("COM1")));
        QVERIFY(messages().first().contains(missing));
    }
};
QOR_TEST(TestLiveWeight)
#include "tst_liveweight.moc"
