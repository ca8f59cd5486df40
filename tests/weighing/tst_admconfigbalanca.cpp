/*
 * Drives the screen that sets up a scale's serial port for one computer, from its defaults through
 * saving, loading, model presets and weighing tests to the file it writes of what the scale sent.
 * The settings tests store values through one path and read them back through another. The
 * weighing tests point the first port at one end of a pseudo-terminal, write bytes at the other
 * end and watch weight, label and memo change while the event loop runs. Temporary folders and a
 * message catcher are set up before a test of the first class and taken down after it. A second
 * class opens the screen through the launcher with a test database.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "SerialTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "ScalePort.h"
#include "SettingsKey.h"
#include "UAdmConfigBalanca.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorTelas.h"
#include "WeightParser.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Picks a model by the code at the front of its list text, so "MODELO1" matches the entry "MODELO1
// - (SBR) PL:00000,0 T:*******". An unknown code is recorded as a failure, but QFAIL returns from
// this helper alone and the calling test runs on.
void chooseModel(TfAdmConfigBalanca &f, const QString &code)
{
    // as the user does: a choice in the list raises the change handler
    for (int i = 0; i < f.deModelo->count(); ++i)
        if (TQorComboBox::codeOf(f.deModelo->itemText(i)) == code) {
            f.deModelo->setCurrentIndex(i);
            // Qt emits activated for a choice made by the user and not for setCurrentIndex, so
            // without this line the preset that fills mask and decimals would not run.
            emit f.deModelo->activated(i);
            return;
        }
    QFAIL("no such model");
}

// The whole text of the save message, line break included; the tests compare it exactly, so a
// change of wording on the screen has to be made here too.
const QString kGravada = QStringLiteral("Configuração da balança gravada para este computador.\n"
                                        "As telas de pesagem passam a usá-la quando abertas novamente.");

// Reads one stored value through a key opened for this call, so the result comes from the settings
// store and not from the controls of a screen under test.
QString stored(const char *name)
{
    return scalesettings::openKey()->readString(QLatin1String(name));
}

} // namespace

// Fixture for the tests that need no database. The members are built anew in init() for each test
// function and data row, so settings, files and messages do not carry over from one to the next.
class TestAdmConfigBalanca : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TempConfig> m_config;
    // Stands for the program's folder through QORVANE_HOME; the return file is expected here when
    // the folder can take it.
    std::unique_ptr<QTemporaryDir> m_home;
    // Collects the messages the code under test raises, so that a test can compare their text and
    // kind.
    std::unique_ptr<qortest::MessageCatcher> m_messages;

private slots:
    // The configuration comes first because the data folder's path is built from it. Both
    // environment variables are set before a test creates its screen.
    void init()
    {
        m_config = std::make_unique<qortest::TempConfig>();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("QORVANE_HOME", m_home->path().toLocal8Bit());
        // A folder below the temporary configuration, so the fallback place of the return file
        // also lies in a directory the test owns.
        qputenv("XDG_DATA_HOME", (m_config->path() + QStringLiteral("/data")).toLocal8Bit());
        m_messages = std::make_unique<qortest::MessageCatcher>();
    }
    // Undoes init() in reverse: the catcher goes first, and the variables are unset before the
    // folders they name are removed.
    void cleanup()
    {
        m_messages.reset();
        qunsetenv("QORVANE_HOME");
        qunsetenv("XDG_DATA_HOME");
        m_home.reset();
        m_config.reset();
    }

    // Pins what a computer without stored settings shows: texts, list sizes, default choices and
    // the tab that comes first.
    void defaultsWithoutSettings()
    {
        TfAdmConfigBalanca f;
        // The class name without its first two letters, in capitals, is the object name the
        // launcher test opens: "TfAdmConfigBalanca" gives "ADMCONFIGBALANCA".
        QCOMPARE(QString::fromLatin1(f.metaObject()->className()).toUpper().mid(2), QStringLiteral("ADMCONFIGBALANCA"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Configuração da Balança"));
        QCOMPARE(f.lbTitulo->text(), QStringLiteral("Configuração para cada Computador com Balança"));
        QCOMPARE(f.lbConfig->text(), QStringLiteral("Configuração"));
        f.show();
        // The heading has changed since the check before show(), which proves that the settings
        // are looked up on showing and not in the constructor.
        QCOMPARE(f.lbConfig->text(), QStringLiteral("Nenhuma Configuração para a Balança Encontrada"));
        QCOMPARE(f.idPort->currentText(), QStringLiteral("COM1"));
        QCOMPARE(f.idPort->count(), 8);
        QCOMPARE(f.idBaudRate->currentText(), QStringLiteral("br9600"));
        QCOMPARE(f.idBaudRate->count(), 13);
        QCOMPARE(f.idDataBits->currentText(), QStringLiteral("dbEight"));
        QCOMPARE(f.idParity->currentText(), QStringLiteral("prNone"));
        QCOMPARE(f.idStopBits->currentText(), QStringLiteral("sbOneStopBit"));
        QCOMPARE(f.rgControlRTS->Items(),
                 (QStringList{"dtrDisable", "dtrEnable", "dtrHandshake", "rtsToggle"}));
        QCOMPARE(f.rgControlDTR->Items(), (QStringList{"dtrDisable", "dtrEnable", "dtrHandshake"}));
        QCOMPARE(f.rgControlRTS->ItemIndex(), 0);
        QCOMPARE(f.rgControlDTR->ItemIndex(), 0);
        QVERIFY(!f.idOutCTSFlow->isChecked() && !f.idOutDSRFlow->isChecked() && !f.idXonXoffOut->isChecked()
                && !f.idXonXoffIn->isChecked());
        // These are the four codes the tests choose by: MODELO1, MODELO2, EL06 and MANUAL. An
        // added model changes this count.
        QCOMPARE(f.deModelo->count(), 4);
        QCOMPARE(f.deModelo->itemText(1), QStringLiteral("MODELO1 - (SBR) PL:00000,0 T:*******"));
        // No model is chosen beforehand, so the mask stays open for typing and no preset has
        // touched mask or decimals.
        QCOMPARE(f.deModelo->Value(), QString());
        QVERIFY(f.deMascara->isEnabled());
        QCOMPARE(f.deMascara->text(), QString());
        QVERIFY(f.QtDecimais->Value().isZero());
        QCOMPARE(f.pcTestes->currentWidget(), f.tsBotao); // the button test comes first
        QCOMPARE(f.pcTestes->tabText(0), QStringLiteral("Testes de Pesagem Continua"));
        QCOMPARE(f.bSalvar->text(), QStringLiteral("Salvar Config. apenas P/ este PC"));
        QCOMPARE(f.bCarregar->text(), QStringLiteral("Carregar Configurações novamente"));
        QCOMPARE(f.cbAtivar->text(), QStringLiteral("Ativar pesagem Contínua!"));
        QVERIFY(!f.cpBalanca->isConnected());
        QVERIFY(!scalesettings::openKey()->exists()); // reading never creates the key
    }

    // Saved on the screen, read back by the weighing screens' reader and by the screen.
    void savedAndReadBack()
    {
        {
            // The inner block destroys this screen before anything is read back, so the second
            // screen below can know the choices only from the store.
            TfAdmConfigBalanca f;
            f.show();
            // The indexes are chosen to differ from the defaults; a value that was not saved or
            // not loaded would otherwise still compare equal.
            f.idPort->setCurrentIndex(2);
            f.idBaudRate->setCurrentIndex(10);
            f.idDataBits->setCurrentIndex(2);
            f.idParity->setCurrentIndex(2);
            f.idStopBits->setCurrentIndex(2);
            f.idOutCTSFlow->setChecked(true);
            f.idXonXoffIn->setChecked(true);
            f.rgControlRTS->setItemIndex(3);
            f.rgControlDTR->setItemIndex(1);
            chooseModel(f, QStringLiteral("EL06"));
            f.bSalvar->click();
            QCOMPARE(m_messages->texts(), QStringList{kGravada});
        }
        // List choices are stored as index, hyphen and text: entry 2 of the port list becomes
        // "2-COM3". Check boxes are stored as S or N.
        QCOMPARE(stored("PORT"), QStringLiteral("2-COM3"));
        QCOMPARE(stored("BAUDRATE"), QStringLiteral("10-br56000"));
        QCOMPARE(stored("STOPBITS"), QStringLiteral("2-sbTwoStopBits"));
        QCOMPARE(stored("DATABITS"), QStringLiteral("2-dbSeven"));
        QCOMPARE(stored("PARITY"), QStringLiteral("2-prEven"));
        QCOMPARE(stored("OUTCTSFLOW"), QStringLiteral("S"));
        QCOMPARE(stored("OUTDSRFLOW"), QStringLiteral("N"));
        QCOMPARE(stored("XONXOFFOUT"), QStringLiteral("N"));
        QCOMPARE(stored("XONXOFFIN"), QStringLiteral("S"));
        QCOMPARE(stored("CONTROLRTS"), QStringLiteral("3-rtsToggle"));
        QCOMPARE(stored("CONTROLDTR"), QStringLiteral("1-dtrEnable"));
        QCOMPARE(stored("MODELO"), QStringLiteral("EL06"));
        // Mask and decimals were not typed in this test; they are what the EL06 preset put into
        // the controls before the save.
        QCOMPARE(stored("MASCARA"), QStringLiteral("D000000"));
        QCOMPARE(stored("DECIMAIS"), QStringLiteral("3"));

        ScalePort port;
        // The results start out empty or zero, so the values compared below must have been filled
        // in by the reader.
        QString mascara;
        int decimais = 0;
        QString modelo;
        QCOMPARE(pLeConfigBalanca(port, mascara, decimais, modelo), QString());
        QCOMPARE(port.portName(), QStringLiteral("COM3"));
        QCOMPARE(port.baudRate(), 56000);
        QCOMPARE(port.dataBitsIndex(), 2);
        QCOMPARE(port.parityIndex(), 2);
        QCOMPARE(port.stopBitsIndex(), 2);
        QVERIFY(port.outCtsFlow() && !port.outDsrFlow() && !port.xonXoffOut() && port.xonXoffIn());
        QCOMPARE(port.controlRts(), 3);
        QCOMPARE(port.controlDtr(), 1);
        QCOMPARE(mascara, QStringLiteral("D000000"));
        QCOMPARE(decimais, 3);
        QCOMPARE(modelo, QStringLiteral("EL06"));

        // A second screen on the same store checks the load path of the screen itself, next to the
        // reader used above.
        TfAdmConfigBalanca g;
        g.show();
        QCOMPARE(g.lbConfig->text(), QStringLiteral("Configuração para a Balança Encontrada"));
        QCOMPARE(g.idPort->currentText(), QStringLiteral("COM3"));
        QCOMPARE(g.idBaudRate->currentText(), QStringLiteral("br56000"));
        QCOMPARE(g.rgControlRTS->ItemIndex(), 3);
        QCOMPARE(g.rgControlDTR->ItemIndex(), 1);
        QVERIFY(g.idOutCTSFlow->isChecked() && g.idXonXoffIn->isChecked() && !g.idOutDSRFlow->isChecked());
        QCOMPARE(g.deModelo->Value(), QStringLiteral("EL06"));
        QCOMPARE(g.deMascara->text(), QStringLiteral("D000000"));
        QVERIFY(!g.deMascara->isEnabled()); // the preset runs on showing
        QCOMPARE(g.QtDecimais->Value(), Currency::fromInt(3));

        // shown again (a child window restored): the choices not yet saved stay
        g.idPort->setCurrentIndex(5);
        g.hide();
        g.show();
        QCOMPARE(g.idPort->currentText(), QStringLiteral("COM6"));
    }

    // Loads values that are malformed or carry text after a hyphen. The part before the hyphen
    // decides: "1-dbSix" selects index 1, and "000-000" leaves the mask "000".
    void loadRules()
    {
        QVERIFY(qortest::storeScaleSettings({{"PORT", "x"}, {"BAUDRATE", "abc-br"}, {"DATABITS", "1-dbSix"}, {"MASCARA", "000-000"},
                                            {"DECIMAIS", "dois"}, {"CONTROLDTR", "2-dtrHandshake"}, {"XONXOFFOUT", "S-sim"},
                                            {"MODELO", "OUTRO"}}));
        TfAdmConfigBalanca f;
        f.show();
        QCOMPARE(f.lbConfig->text(), QStringLiteral("Configuração para a Balança Encontrada"));
        QCOMPARE(f.idPort->currentIndex(), 0);     // not a number: the default
        // "abc" is no number, so the choice falls back to index 6 and not to the first entry; the
        // fallback differs from list to list.
        QCOMPARE(f.idBaudRate->currentIndex(), 6); // likewise
        QCOMPARE(f.idDataBits->currentIndex(), 1);
        QCOMPARE(f.rgControlDTR->ItemIndex(), 2);
        QVERIFY(f.idXonXoffOut->isChecked()); // only the part before "-" counts
        QCOMPARE(f.deMascara->text(), QStringLiteral("000"));
        // "dois" is not a number either, and the decimals end up at zero.
        QVERIFY(f.QtDecimais->Value().isZero());
        QCOMPARE(f.deModelo->currentIndex(), -1); // no such model
        QVERIFY(f.deMascara->isEnabled());
    }

    // One row for each model, plus a second one for MODELO1, whose preset depends on the decimals
    // already there: 0 becomes 1, while 2 stays 2.
    void modelPresets_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("decimalsBefore");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("maskEnabled");
        QTest::newRow("MODELO1") << "MODELO1" << 0 << "PL:00000,0 T:*******" << 1 << false;
        QTest::newRow("MODELO1 keeps decimals") << "MODELO1" << 2 << "PL:00000,0 T:*******" << 2 << false;
        QTest::newRow("MODELO2") << "MODELO2" << 0 << "00000000****" << 4 << false;
        QTest::newRow("EL06") << "EL06" << 0 << "D000000" << 3 << false;
        // MANUAL leaves the typed mask and decimals alone and keeps the mask open for editing.
        QTest::newRow("MANUAL") << "MANUAL" << 0 << "ABC000" << 0 << true;
    }
    void modelPresets()
    {
        QFETCH(QString, model);
        QFETCH(int, decimalsBefore);
        TfAdmConfigBalanca f;
        f.show();
        // A mask that no preset produces, so a preset that leaves the edit untouched can be told
        // from one that writes to it.
        f.deMascara->setText(QStringLiteral("ABC000"));
        f.QtDecimais->setValue(Currency::fromInt(decimalsBefore));
        chooseModel(f, model);
        QTEST(f.deMascara->text(), "mask");
        QTEST(int(f.QtDecimais->Value().truncatedUnits()), "decimals");
        QFETCH(bool, maskEnabled);
        QCOMPARE(f.deMascara->isEnabled(), maskEnabled);
        // The colour has to follow the enabled state: window colour while the mask can be typed,
        // button face while it is locked.
        QCOMPARE(f.deMascara->Color(), maskEnabled ? clWindow() : clBtnFace());
    }

    // Two paths to an open mask edit: MANUAL unlocks it and keeps the mask EL06 left there, and a
    // reload puts stored values in without locking it.
    void manualAfterEl06AndReload()
    {
        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, QStringLiteral("EL06"));
        QVERIFY(!f.deMascara->isEnabled());
        chooseModel(f, QStringLiteral("MANUAL"));
        QVERIFY(f.deMascara->isEnabled());
        QCOMPARE(f.deMascara->text(), QStringLiteral("D000000"));

        // loading alone runs no preset: the mask edit stays as it was
        QVERIFY(qortest::storeScaleSettings({{"MODELO", "EL06"}, {"MASCARA", "0000"}}));
        // The stored mask "0000" differs from the EL06 preset "D000000", so the check on the text
        // shows which of the two was applied.
        f.bCarregar->click();
        QCOMPARE(f.deModelo->Value(), QStringLiteral("EL06"));
        QCOMPARE(f.deMascara->text(), QStringLiteral("0000"));
        QVERIFY(f.deMascara->isEnabled());
    }

    // The help has to quote a sample reading and the mask that fits it; the mask is the same text
    // the MODELO1 preset uses.
    void maskHelp()
    {
        TfAdmConfigBalanca f;
        f.btnHelp->click();
        QCOMPARE(m_messages->requests.size(), 1);
        const QorMessageRequest r = m_messages->requests.first();
        QCOMPARE(r.kind, QorMessageRequest::Information);
        QVERIFY(r.text.startsWith(QStringLiteral("Observação da formação da Mascara: \n")));
        QVERIFY(r.text.contains(QStringLiteral("\"PL: 0068,1 T: 0003,1\"")));
        QVERIFY(r.text.contains(QStringLiteral("\"PL:00000,0 T:*******\"")));
    }

    // A conversion that fails returns false and raises one plain message. The catcher sees it
    // although no screen exists here, so the parser itself asks for the message.
    void parserMessageGoesThroughThePresenter()
    {
        Currency peso;
        QVERIFY(!fConvertePeso(peso, QStringLiteral("xx"), QStringLiteral("000"), true, 0, QString()));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Erro ao Converter Peso")});
        QCOMPARE(m_messages->requests.first().kind, QorMessageRequest::Plain);
    }

    // The continuous test on a pseudo-terminal: whole, split, garbage and a burst.
    void continuousTest()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        // Index 0 is the first port of the list, COM1, which the screen selects by default; the
        // test therefore reaches the pseudo-terminal without choosing a port.
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, QStringLiteral("EL06")); // mask D000000, 3 decimals
        f.cbAtivar->setChecked(true);
        QVERIFY2(f.cpBalanca->isConnected(), qPrintable(f.mmBalanca->toPlainText()));
        QCOMPARE(f.lbOKAuto->text(), QString());

        QVERIFY(pty.write("D001500\r\n"));
        // Raw weights carry four decimal places: the digits 001500 with 3 decimals are 1.500, raw
        // 15000. The wait is needed because the bytes arrive through the event loop.
        QTRY_COMPARE(f.pesoAuto().raw(), qint64(15000));
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QCOMPARE(f.lbOKAuto->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QCOMPARE(f.vlPesoAuto->text(), QStringLiteral("1,50"));

        // the chosen model reaches the parser
        QVERIFY(pty.write("L001500\r\n"));
        // The L in place of the mask's D turns the weight negative. This works through the model,
        // as the mask alone holds no such letter.
        QTRY_COMPARE(f.pesoAuto().raw(), qint64(-15000));
        QCOMPARE(f.vlPesoAuto->text(), QStringLiteral("-1,50"));

        // a reading split in two writes: the first half leaves the weight as it is
        QVERIFY(pty.write("D0034"));
        // Waits until the half reading shows in the memo. Without this the unchanged weight below
        // would prove nothing, because the bytes might not have arrived yet.
        QTRY_VERIFY(f.mmBalanca->toPlainText().endsWith(QStringLiteral("D0034")));
        QCOMPARE(f.pesoAuto().raw(), qint64(-15000));
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QVERIFY(pty.write("56\r\n"));
        // Both halves together make D003456, which is 3.456 or raw 34560.
        QTRY_COMPARE(f.pesoAuto().raw(), qint64(34560));

        // garbage: 0 and invalid, no harm
        QVERIFY(pty.write(QByteArray("\x01\xff#@!\x00kg\r\n", 10)));
        QTRY_COMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Inválido"));
        QCOMPARE(f.pesoAuto().raw(), qint64(0));
        QCOMPARE(f.lbOKAuto->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // a burst of 1,000 readings ends on the last one
        for (int i = 1; i <= 1000; ++i)
            QVERIFY(pty.write("D" + QByteArray::number(i * 7).rightJustified(6, '0') + "\r\n"));
        // The last reading is 1000 * 7 = 7000, sent as D007000 and read as 7.000, raw 70000.
        QTRY_COMPARE(f.pesoAuto().raw(), qint64(70000));
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QVERIFY(f.mmBalanca->toPlainText().endsWith(QStringLiteral("D007000\n")));
        // One D from each of the 1000 readings plus those of D001500 and D003456. The L reading
        // and the garbage add none, so a lost or doubled reading changes the count.
        QCOMPARE(f.mmBalanca->toPlainText().count(u'D'), 1000 + 2);

        // a line break after each piece when asked
        f.btnLimpar->click();
        QCOMPARE(f.mmBalanca->toPlainText(), QString());
        f.idPula->setChecked(true);
        // Sent without a line end, so the line break found in the memo can come only from the
        // ticked option.
        QVERIFY(pty.write("D000100"));
        QTRY_COMPARE(f.mmBalanca->toPlainText(), QStringLiteral("D000100\n"));

        // the scale falls silent: after the weighing screens' bound its last weight is gone
        // from the test; noise does not wake it, a valid reading does
        QTRY_COMPARE_WITH_TIMEOUT(f.vlPesoAuto->text(), fTextoSemLeitura(), kBalancaSilenciosaMs + QOR_TEST_ESPERA_MS);
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Sem leitura"));
        QCOMPARE(f.lbOKAuto->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.pesoAuto().raw(), qint64(0));
        f.btnLimpar->click();
        // (its STX leaves the unended "D000100" above out of the reading)
        QVERIFY(pty.write("\x02\x01\x05\r\n"));
        // The byte 0x05 showing in the memo proves that the noise has arrived; only then does the
        // unchanged label mean that noise was ignored.
        QTRY_VERIFY(f.mmBalanca->toPlainText().contains(QChar(0x05)));
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Sem leitura"));
        QVERIFY(pty.write("D002000\r\n"));
        QTRY_COMPARE(f.pesoAuto().raw(), qint64(20000));
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QCOMPARE(f.vlPesoAuto->text(), QStringLiteral("2,00"));

        // unticked: the port closes and the test shows no weight
        f.cbAtivar->setChecked(false);
        // Unticking must release the port and drop the weight of 2,00, so that no old reading
        // stays on display as if it were current.
        QVERIFY(!f.cpBalanca->isConnected());
        QCOMPARE(f.pesoAuto().raw(), qint64(0));
        QCOMPARE(f.vlPesoAuto->text(), fTextoSemLeitura());
        // The whole run, garbage and silence included, has to stay free of message boxes; a
        // continuous reading reports through its label.
        QVERIFY(m_messages->requests.isEmpty());
    }

    // Rows of pieces to send, the raw weight expected and the label. 68,1 is raw 681000.
    void buttonTest_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<qint64>("weight");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole reading") << QList<QByteArray>{"PL: 0068,1 T: 0003,1\r\n"} << qint64(681000)
                                       << "-> Peso Válido";
        QTest::newRow("split, no end") << QList<QByteArray>{"PL: 006", "8,1 T: 0003,1"} << qint64(681000)
                                       << "-> Peso Válido";
        QTest::newRow("garbage") << QList<QByteArray>{"\x01\xfe??\r\n"} << qint64(0) << "-> Peso Inválido";
        // frames whose characters do not stand where the mask puts them are no weight
        QTest::newRow("one blank longer") << QList<QByteArray>{"PL: 01234,5\r\n"} << qint64(0) << "-> Peso Inválido";
        QTest::newRow("one blank longer, tare too") << QList<QByteArray>{"PL: 01234,5 T: 0003,1\r\n"} << qint64(0)
                                                   << "-> Peso Inválido";
        QTest::newRow("tare missing") << QList<QByteArray>{"PL: 0068,1\r\n"} << qint64(0) << "-> Peso Inválido";
    }
    // Runs one button test per row. The click returns when the test is over, so the scale's
    // answers have to come from timers and signals that fire while it waits.
    void buttonTest()
    {
        QFETCH(QList<QByteArray>, writes);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, QStringLiteral("MODELO1"));
        // Old text that must be gone afterwards: the button test starts with an empty memo.
        f.mmBalanca->setPlainText(QStringLiteral("antigo"));
        // the scale answers once the test waits, a piece at a time, the next once the port has
        // read the last; the quiet that ends a reading is made long enough for a busy machine to
        // pass a piece on, and the time limit never comes before it
        f.SilencioLeitura = 2000;
        f.EsperaBalanca = QOR_TEST_ESPERA_MS;
        int step = 0;
        auto proximo = [&] {
            if (step < writes.size())
                pty.write(writes.at(step++));
        };
        // A received piece triggers the next write, which keeps the pieces of a split reading
        // apart; once the list is used up the call does nothing.
        connect(f.cpBalanca, &ScalePort::received, this, proximo);
        QTimer esperando;
        esperando.setInterval(5);
        connect(&esperando, &QTimer::timeout, this, [&] {
            // The test button is disabled while the test waits, so this state is the sign that the
            // first piece can be sent.
            if (f.bPesoBalanca->isEnabled())
                return;
            esperando.stop();
            proximo();
        });
        esperando.start();
        QElapsedTimer t;
        t.start();
        f.bPesoBalanca->click();
        // The test must end on the reading or on the quiet after it; reaching the time limit would
        // count as a failure even with the right weight.
        QVERIFY(t.elapsed() < f.EsperaBalanca);
        QVERIFY2(m_messages->requests.isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        QFETCH(qint64, weight);
        QCOMPARE(qint64(f.peso().raw()), weight);
        QTEST(f.lbOk->text(), "label");
        QVERIFY(!f.cpBalanca->isConnected());
        QVERIFY(!f.mmBalanca->toPlainText().contains(QStringLiteral("antigo")));
        QVERIFY(f.bPesoBalanca->isEnabled());
    }

    // "Salvar Config. apenas P/ este PC" by keys: Tab from the first control to it, Space.
    // The operator is told that it saved, and the heading says at once what a load finds,
    // also on a computer that had no settings when the screen opened.
    void saveByKeysShowsItSaved_data()
    {
        QTest::addColumn<bool>("antes"); // settings stored before the screen opens
        QTest::newRow("first settings of the computer") << false;
        QTest::newRow("settings changed") << true;
    }
    void saveByKeysShowsItSaved()
    {
        QFETCH(bool, antes);
        if (antes)
            QVERIFY(qortest::storeScaleSettings({{"PORT", "0-COM1"}, {"MASCARA", "000000"}, {"DECIMAIS", "0"}}));
        TfAdmConfigBalanca f;
        qortest::showActive(&f);
        QCOMPARE(f.lbConfig->text(), antes ? QStringLiteral("Configuração para a Balança Encontrada")
                                           : QStringLiteral("Nenhuma Configuração para a Balança Encontrada"));
        f.idPort->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.idPort));
        // Moves the choice from COM1 to COM2, so the stored port differs from both the default and
        // the value stored beforehand.
        QTest::keyClick(f.idPort, Qt::Key_Down); // COM2
        // The limit of 60 steps ends the loop if Tab does not lead to the button; the comparison
        // below then reports where the focus stands.
        for (int i = 0; i < 60 && QApplication::focusWidget() != f.bSalvar; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.bSalvar));
        // Tabbing through the controls must not raise a message; the one caught after Space
        // therefore belongs to the save.
        QVERIFY(m_messages->requests.isEmpty());
        QTest::keyClick(f.bSalvar, Qt::Key_Space);
        QCOMPARE(m_messages->texts(), QStringList{kGravada});
        QCOMPARE(m_messages->requests.first().kind, QorMessageRequest::Information);
        QCOMPARE(f.lbConfig->text(), QStringLiteral("Configuração para a Balança Encontrada"));
        QCOMPARE(stored("PORT"), QStringLiteral("1-COM2"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.bSalvar));
    }

    // The test by keys: Space on "Balança..." tests, and the focus is back on it after the
    // wait, so a second Space tests again instead of saving the settings.
    void buttonTestByKeysTwice()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        qortest::showActive(&f);
        chooseModel(f, QStringLiteral("EL06"));
        QTimer feeder;
        connect(&feeder, &QTimer::timeout, this, [&] { pty.write("D018450\r\n"); });
        feeder.start(40);
        f.bPesoBalanca->setFocus(Qt::TabFocusReason);
        for (int vez = 0; vez < 2; ++vez) {
            // Clears the weight before each round, so the second round cannot pass on the result
            // of the first.
            f.vlPeso->setValue(Currency());
            // The key goes to whatever holds the focus and not to the button directly; a focus
            // that has moved on would act on another control.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(f.lbOk->text(), QStringLiteral("-> Peso Válido"));
            QCOMPARE(f.vlPeso->Value(), *Currency::parse(QStringLiteral("18,45")));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.bPesoBalanca));
        }
        // No key in the settings means that neither Space landed on the save button.
        QVERIFY(!scalesettings::openKey()->exists());
        QVERIFY2(m_messages->requests.isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    }

    // A scale sending STX frames with a checksum after the CR, without pause: the button
    // test and a weighing screen's port give the same weight for the same stream.
    void buttonTestAsTheWeighingScreens()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        // LiveWeight is handed no mask below, so mask and decimals are stored for it, while the
        // screen gets the same two typed in.
        QVERIFY(qortest::storeScaleSettings({{"MASCARA", "**000000"}, {"DECIMAIS", "3"}}));
        const QByteArray frame = QByteArray("\x02") + "P001500\rK";
        // the scale keeps sending; the test may open in the middle of a frame
        QTimer feeder;
        int sent = 0;
        connect(&feeder, &QTimer::timeout, this, [&] {
            // The first write is cut to start inside a frame: mid(5) of the ten bytes leaves
            // "500", CR and K. Those digits must not be taken for a weight.
            pty.write(sent++ == 0 ? frame.mid(5) : frame);
        });
        feeder.start(15);

        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, QStringLiteral("MANUAL"));
        f.deMascara->setText(QStringLiteral("**000000"));
        // Raw 30000 is the value 3, so 001500 gives 1.500, raw 15000, as in the stored settings.
        f.QtDecimais->setValue(Currency::fromRaw(30000));
        // the test ends on the second whole frame: a busy machine passing the frames on late
        // must not end it early on a quiet line or at the time limit
        f.SilencioLeitura = 2000;
        f.EsperaBalanca = QOR_TEST_ESPERA_MS;
        f.bPesoBalanca->click();
        QVERIFY2(m_messages->requests.isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        QCOMPARE(qint64(f.peso().raw()), qint64(15000));
        QCOMPARE(f.lbOk->text(), QStringLiteral("-> Peso Válido"));

        // the continuous test of the same screen
        f.cbAtivar->setChecked(true);
        QTRY_COMPARE(qint64(f.pesoAuto().raw()), qint64(15000));
        // Closes the screen's port before LiveWeight reads the same device; with two readers the
        // bytes would be split between them.
        f.cbAtivar->setChecked(false);

        QWidget screen;
        QCheckBox cbAtivar(&screen);
        LiveWeight live(&screen);
        live.setCasasDecimais(3);
        // The test does not tick the box itself; the weight has to arrive from the binding made
        // here.
        live.bindAtivar(&cbAtivar, true);
        QTRY_COMPARE(live.vlPesoAtual().raw(), qint64(15000));
        feeder.stop();
    }

    // The continuous test with a scale whose readings carry no end, ten a second back to back:
    // each reading shows in its turn, the scale is never taken for silent, and the button test
    // reads the same weight.
    void continuousTestReadingsWithoutEnd()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, QStringLiteral("MANUAL"));
        f.deMascara->setText(QStringLiteral("PB:0000,00"));
        f.QtDecimais->setValue(Currency::fromRaw(20000));
        int enviadas = 0;
        QTimer ritmo;
        ritmo.setTimerType(Qt::PreciseTimer);
        connect(&ritmo, &QTimer::timeout, this, [&] {
            // The whole part runs from 30 to 39 and repeats, with ",75" fixed. Readings such as
            // PB:0030,75kg can then be told apart, and a mix of two frames gives a value outside
            // this pattern.
            ++enviadas;
            pty.write("PB:00" + QByteArray::number(30 + enviadas % 10) + ",75kg");
        });
        ritmo.start(100);
        f.cbAtivar->setChecked(true);
        QVERIFY2(f.cpBalanca->isConnected(), qPrintable(f.mmBalanca->toPlainText()));
        QTRY_COMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QStringList rotulos;
        // A set, so that it counts different weights and not samples; at least five of the ten
        // possible ones must have been seen.
        QSet<qint64> pesos;
        QTimer olha;
        connect(&olha, &QTimer::timeout, this, [&] {
            rotulos << f.lbOKAuto->text();
            pesos.insert(f.pesoAuto().raw());
        });
        // Samples twice as often as the scale sends, so a label that turns to silent between two
        // readings has a chance to be caught.
        olha.start(50);
        // Counts from here, when a valid weight is already on show; 46 more readings at 100 ms
        // take about 4.6 seconds.
        const int desde = enviadas;
        QTRY_VERIFY_WITH_TIMEOUT(enviadas > desde + 45, 10000 + QOR_TEST_ESPERA_MS); // past the silence bound
        olha.stop();
        QCOMPARE(rotulos.filter(QStringLiteral("-> Peso Válido")).size(), rotulos.size());
        QVERIFY2(pesos.size() >= 5, qPrintable(QString::number(pesos.size()))); // readings taken one by one
        // For PB:0034,75 the raw value is 347500: the remainder by 10000 is 7500 and the quotient
        // 34, within 30 to 39.
        for (qint64 p : std::as_const(pesos))
            QVERIFY2(p % 10000 == 7500 && p / 10000 >= 30 && p / 10000 <= 39, qPrintable(QString::number(p)));
        f.cbAtivar->setChecked(false);

        f.SilencioLeitura = 2000;
        f.EsperaBalanca = QOR_TEST_ESPERA_MS;
        f.bPesoBalanca->click();
        ritmo.stop();
        QVERIFY2(m_messages->requests.isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        // Which of the ten weights the button test catches is open, so only the fixed fraction is
        // compared.
        QCOMPARE(f.peso().raw() % 10000, qint64(7500));
        QCOMPARE(f.lbOk->text(), QStringLiteral("-> Peso Válido"));
    }

    // The continuous test follows the scale as the weighing screens do: readings without an
    // end after a fast spell, after one line end, or beginning with the model's sign letter
    // where the mask has its head. Each reading after the change shows at once: the test
    // never falls silent meanwhile.
    void continuousTestFollowsTheScale_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("mascara"); // with MANUAL
        QTest::addColumn<int>("decimais");     // with MANUAL
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<int>("ritmoAntes");   // readings a second
        QTest::addColumn<int>("quantasAntes"); // readings sent at that pace, after the first shown
        QTest::addColumn<QByteArray>("entre"); // once, between them
        QTest::addColumn<QByteArray>("depois"); // five a second
        QTest::addColumn<qint64>("pesoDepois");
        // Twenty readings a second for 200 readings, then five a second. A pace learned in the
        // fast spell must not make the slower readings look like silence.
        QTest::newRow("fast spell, then slower") << "MANUAL" << "000000" << 0 << QByteArray("001500") << 20 << 200
                                                 << QByteArray() << QByteArray("002500") << qint64(25000000);
        QTest::newRow("one CR LF between readings without ends")
            << "MANUAL" << "PB:00000,00" << 2 << QByteArray("PB:21000,00kg") << 5 << 5 << QByteArray("\r\n")
            << QByteArray("PB:21500,00kg") << qint64(215000000);
        // D001000 changes to L001500: the sign letter takes the place of the mask's first letter,
        // and the result is -1.500, raw -15000.
        QTest::newRow("EL06: a negative reading without an end") << "EL06" << "" << 0 << QByteArray("D001000") << 5 << 5
                                                                  << QByteArray() << QByteArray("L001500") << qint64(-15000);
    }
    void continuousTestFollowsTheScale()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, mascara);
        QFETCH(int, decimais);
        QFETCH(QByteArray, antes);
        QFETCH(int, ritmoAntes);
        QFETCH(int, quantasAntes);
        QFETCH(QByteArray, entre);
        QFETCH(QByteArray, depois);
        QFETCH(qint64, pesoDepois);
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        f.show();
        chooseModel(f, modelo);
        if (modelo == QLatin1String("MANUAL")) {
            f.deMascara->setText(mascara);
            f.QtDecimais->setValue(Currency::fromInt(decimais));
        }
        // The timer's handler reads this variable at each tick, so assigning to it later changes
        // what the scale sends while the handler stays the same.
        QByteArray leitura = antes;
        int enviadas = 0;
        QTimer balanca;
        balanca.setTimerType(Qt::PreciseTimer);
        connect(&balanca, &QTimer::timeout, this, [&] {
            ++enviadas;
            pty.write(leitura);
        });
        f.cbAtivar->setChecked(true);
        QVERIFY2(f.cpBalanca->isConnected(), qPrintable(f.mmBalanca->toPlainText()));
        balanca.start(1000 / ritmoAntes);
        QTRY_COMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        // Restarts the count once a valid weight shows, so the readings sent while the port was
        // starting up are left out of the first spell.
        enviadas = 0;
        QTRY_VERIFY(enviadas >= quantasAntes);
        balanca.stop();
        // Sent once, with the timer stopped, so it falls exactly between the last old reading and
        // the first new one.
        if (!entre.isEmpty())
            QVERIFY(pty.write(entre));
        leitura = depois;
        enviadas = 0;
        QStringList rotulos;
        QTimer olha;
        connect(&olha, &QTimer::timeout, this, [&] {
            // Samples count only while the new weight is on show; the old weight, still visible
            // right after the change, is left out.
            if (f.pesoAuto().raw() == pesoDepois)
                rotulos << f.lbOKAuto->text();
        });
        balanca.start(200);
        olha.start(50);
        // twenty readings: past the silence bound
        QTRY_VERIFY(enviadas >= 20);
        QTRY_COMPARE(f.pesoAuto().raw(), pesoDepois);
        balanca.stop();
        olha.stop();
        QCOMPARE(f.lbOKAuto->text(), QStringLiteral("-> Peso Válido"));
        QVERIFY(f.vlPesoAuto->text() != fTextoSemLeitura());
        // the new weight came within the bound after the change, and stayed
        QVERIFY2(rotulos.size() >= 20 && rotulos.filter(QStringLiteral("-> Peso Válido")).size() == rotulos.size(),
                 qPrintable(QString::number(rotulos.size())));
        f.cbAtivar->setChecked(false);
    }

    // The port opens but nothing is sent: the test must wait out its limit, then warn, leave a
    // zero weight and close the port.
    void buttonTestWithoutData()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        TfAdmConfigBalanca f;
        f.EsperaBalanca = 300;
        f.show();
        QElapsedTimer t;
        t.start();
        f.bPesoBalanca->click();
        // The limit is 300 ms; 250 leaves room for timer inaccuracy.
        QVERIFY(t.elapsed() >= 250); // waited for the scale, not given up at once
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Não foi possível comunicar com a balança")});
        QCOMPARE(m_messages->requests.first().kind, QorMessageRequest::Warning);
        QVERIFY(f.peso().isZero());
        QVERIFY(!f.cpBalanca->isConnected());
    }

    // Closing the screen while the button test waits: it closes once the test is over.
    void closedDuringTheButtonTest()
    {
        qortest::SocatPair pty;
        QVERIFY(pty.ok());
        scalesettings::setDevicePath(0, pty.a());
        // The screen lives on the heap because closing deletes it, and the QPointer turns null at
        // that moment, which is how the test sees the deletion.
        QPointer<TfAdmConfigBalanca> f = new TfAdmConfigBalanca;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->EsperaBalanca = 300;
        f->show();
        // closed once the test is seen waiting (its button is off meanwhile)
        bool closedAtOnce = true;
        QTimer esperando;
        esperando.setInterval(5);
        // The screen is the context object of this connection, so the handler is cut off when the
        // screen is deleted and cannot use it afterwards.
        connect(&esperando, &QTimer::timeout, f, [&] {
            if (f->bPesoBalanca->isEnabled())
                return;
            esperando.stop();
            // Called while the click below is still running inside the screen. close() must refuse
            // here, since deleting the screen now would pull it from under that call.
            closedAtOnce = f->close();
        });
        esperando.start();
        f->bPesoBalanca->click();
        QVERIFY(!closedAtOnce);
        QVERIFY(f); // still there when the wait ends
        QVERIFY(!f->cpBalanca->isConnected());
        // The postponed close goes through the event loop, so the screen disappears only while
        // this line waits.
        QTRY_VERIFY(!f);
    }

    // A device path that does not exist: the continuous test writes the failure into the memo,
    // while the button test raises a message.
    void portThatCannotOpen()
    {
        const QString missing = m_config->path() + QStringLiteral("/sem-porta");
        // Index 1 is COM2, which is chosen below; the text in the memo has to name both the port
        // and its device path.
        scalesettings::setDevicePath(1, missing);
        TfAdmConfigBalanca f;
        f.show();
        f.idPort->setCurrentIndex(1);

        f.cbAtivar->setChecked(true);
        QVERIFY(!f.cpBalanca->isConnected());
        QVERIFY(f.mmBalanca->toPlainText().contains(QStringLiteral("COM2")));
        QVERIFY(f.mmBalanca->toPlainText().contains(missing));
        f.cbAtivar->setChecked(false);

        f.bPesoBalanca->click();
        QCOMPARE(f.lbOk->text(), QStringLiteral("-> Peso Inválido"));
        // A count of one covers both tests and shows that the failed continuous test raised no
        // message of its own.
        QCOMPARE(m_messages->requests.size(), 1);
        const QString text = m_messages->requests.first().text;
        QVERIFY(text.startsWith(QStringLiteral("Não foi possível comunicar com a balança")));
        QVERIFY(text.contains(missing));
        QVERIFY(f.isVisible()); // the screen goes on
    }

    void returnFileBesideTheProgram()
    {
        TfAdmConfigBalanca f;
        f.mmBalanca->setPlainText(QStringLiteral("PL: 0068,1 T: 0003,1\nPeso º ç"));
        f.bSalvarTexto->click();
        const QString path = QDir(m_home->path()).filePath(QStringLiteral("Balança_Retorno.txt"));
        QCOMPARE(f.arquivoRetorno(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is written in a one-byte character set: the two accented characters become the
        // bytes BA and E7. Line breaks become CR LF, and the last line gets one too.
        QCOMPARE(file.readAll(), QByteArray("PL: 0068,1 T: 0003,1\r\nPeso \xba \xe7\r\n"));
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("Arquivo Salvo em \"") + path
                             + QStringLiteral("\" \nSe foi solicitado mande o arquivo ao suporte da Qorvane.")});
        QCOMPARE(m_messages->requests.first().kind, QorMessageRequest::Information);

        // saved again: replaced
        f.mmBalanca->setPlainText(QStringLiteral("D001500"));
        f.bSalvarTexto->click();
        QVERIFY(file.seek(0));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("D001500\r\n"));
    }

    // When the file cannot be created in the program's folder, it goes to the user's data folder,
    // and both arquivoRetorno() and the message must name the path really used.
    void returnFileInTheUserDataFolder()
    {
        // the program's folder cannot take the file (here: it is no folder at all)
        const QString notAFolder = m_home->filePath(QStringLiteral("programa"));
        QFile block(notAFolder);
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        // Replaces the value set by init(); a path below an ordinary file cannot be created, so
        // writing there fails whatever rights the user has.
        qputenv("QORVANE_HOME", notAFolder.toLocal8Bit());

        TfAdmConfigBalanca f;
        f.mmBalanca->setPlainText(QStringLiteral("D001500"));
        f.bSalvarTexto->click();
        // Asked after the save, so it has to give the place the file went to and not the folder
        // tried first.
        const QString path = f.arquivoRetorno();
        QVERIFY(path.startsWith(m_config->path() + QStringLiteral("/data/")));
        QVERIFY(path.endsWith(QStringLiteral("/Balança_Retorno.txt")));
        QVERIFY(QFile::exists(path));
        QCOMPARE(m_messages->requests.size(), 1);
        QVERIFY(m_messages->texts().first().startsWith(QStringLiteral("Arquivo Salvo em \"") + path + u'"'));
    }
};
QOR_TEST(TestAdmConfigBalanca)

// The screen opens from the launcher under its object name.
class TestAdmConfigBalancaLauncher : public QObject
{
    Q_OBJECT
private slots:
    // Opens the screen by name as the launcher does, then again, and checks that one window serves
    // both calls.
    void opensByObjectName()
    {
        // Settings, database and data module are built in this order, as the data module needs the
        // database; leaving the function destroys them in reverse.
        qortest::TempConfig config;
        qortest::TestDatabase db;
        qortest::DataModuleScope dm(db);
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        // The area, the user and the screen registrations are in place before the first screen is
        // opened.
        pRegistraAreaTelas(&area);
        pDefineUsuario(QStringLiteral("adm"));
        pRegistraTelas();
        QVERIFY(fTelaRegistrada(QStringLiteral("ADMCONFIGBALANCA")));

        // The code given with the call ends up in front of the window title: "PRD1500 -
        // Configuração da Balança".
        QCOMPARE(fAbreTela(nullptr, QStringLiteral("PRD1500"), QStringLiteral("ADMCONFIGBALANCA")), 0);
        QCOMPARE(area.subWindowList().size(), 1);
        auto *form = qobject_cast<TfAdmConfigBalanca *>(fTelaDaJanela(area.subWindowList().first()));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("PRD1500 - Configuração da Balança"));
        QCOMPARE(form->lbConfig->text(), QStringLiteral("Nenhuma Configuração para a Balança Encontrada"));
        QVERIFY(fTelaAberta(QStringLiteral("TfAdmConfigBalanca")));

        // opened again: the same screen
        QCOMPARE(fAbreTela(nullptr, QString(), QStringLiteral("admconfigbalanca")), 0);
        QCOMPARE(area.subWindowList().size(), 1);

        area.closeAllSubWindows();
        // Closed subwindows leave the list once the event loop has run, hence the wait.
        QTRY_COMPARE(area.subWindowList().size(), 0);
        // The area is a local object, so its registration is withdrawn before it is destroyed;
        // otherwise the launcher would keep a pointer to a dead widget. The user is reset
        // likewise.
        pRegistraAreaTelas(nullptr);
        pDefineUsuario(QString());
    }
};
QOR_DB_TEST(TestAdmConfigBalancaLauncher)
#include "tst_admconfigbalanca.moc"
