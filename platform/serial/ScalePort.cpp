#include "ScalePort.h"

#include "Cp1252.h"
#include "SettingsKey.h"

#include <QFileInfo>

namespace {

bool isPseudoTerminal(const QString &device)
{
    return QFileInfo(device).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
}

} // namespace

ScalePort::ScalePort(QObject *parent)
    : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &ScalePort::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ScalePort::onError);
}

ScalePort::~ScalePort()
{
    close();
}

const QList<qint32> &ScalePort::baudRates()
{
    static const QList<qint32> rates{110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    return rates;
}

bool ScalePort::setPortIndex(int index)
{
    if (index < 0 || index > 7)
        return false;
    m_portIndex = index;
    return true;
}

bool ScalePort::setBaudRateIndex(int index)
{
    if (index < 0 || index >= baudRates().size())
        return false;
    m_baudIndex = index;
    return true;
}

bool ScalePort::setStopBitsIndex(int index)
{
    if (index < 0 || index > 2)
        return false;
    m_stopBitsIndex = index;
    return true;
}

bool ScalePort::setDataBitsIndex(int index)
{
    if (index < 0 || index > 3)
        return false;
    m_dataBitsIndex = index;
    return true;
}

bool ScalePort::setParityIndex(int index)
{
    if (index < 0 || index > 4)
        return false;
    m_parityIndex = index;
    return true;
}

bool ScalePort::setControlRts(int index)
{
    if (index < LineDisable || index > LineToggle)
        return false;
    m_controlRts = index;
    return true;
}

bool ScalePort::setControlDtr(int index)
{
    if (index < LineDisable || index > LineHandshake)
        return false;
    m_controlDtr = index;
    return true;
}

QString ScalePort::portName() const
{
    return QStringLiteral("COM%1").arg(m_portIndex + 1);
}

QString ScalePort::devicePath() const
{
    return scalesettings::devicePath(m_portIndex);
}

QString ScalePort::describe(QSerialPort::SerialPortError error) const
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("dispositivo não encontrado");
    case QSerialPort::PermissionError:
        return QStringLiteral("acesso negado (a porta pode estar em uso por outro programa ou por outra tela)");
    case QSerialPort::OpenError:
        return QStringLiteral("a porta já está aberta");
    default:
        return m_port.errorString();
    }
}

bool ScalePort::open()
{
    m_error.clear();
    m_warnings.clear();
    if (m_port.isOpen())
        return true;
    const QString device = devicePath();
    m_port.setPortName(device);
    // Open on the plain line settings and apply the chosen ones afterwards, one by one,
    // so that a setting the device refuses is named (and tolerated on a pseudo-terminal).
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Não foi possível abrir a porta %1 (dispositivo \"%2\"): %3.")
                      .arg(portName(), device, describe(m_port.error()));
        m_port.clearError();
        return false;
    }
    if (!applySettings(isPseudoTerminal(device))) {
        m_port.close();
        return false;
    }
    return true;
}

bool ScalePort::applySettings(bool pseudoTerminal)
{
    const QString device = m_port.portName();
    auto check = [&](bool ok, const QString &what) {
        if (ok)
            return true;
        const QString reason = m_port.errorString();
        m_port.clearError();
        if (pseudoTerminal) {
            m_warnings << QStringLiteral("%1: %2").arg(what, reason);
            return true;
        }
        m_error = QStringLiteral("Não foi possível configurar a porta %1 (dispositivo \"%2\"): %3 (%4).")
                      .arg(portName(), device, what, reason);
        return false;
    };

    static const QSerialPort::DataBits dataBits[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7,
                                                     QSerialPort::Data8};
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stopBits[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                     QSerialPort::TwoStop};

    // The line offers one hardware handshake (RTS/CTS) and one software handshake (XON/XOFF
    // both ways); the finer flags of the configuration map onto them.
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (m_outCtsFlow || m_controlRts == LineHandshake)
        flow = QSerialPort::HardwareControl;
    else if (m_xonXoffIn || m_xonXoffOut)
        flow = QSerialPort::SoftwareControl;

    if (!check(m_port.setBaudRate(baudRate()), QStringLiteral("velocidade %1").arg(baudRate()))
        || !check(m_port.setDataBits(dataBits[m_dataBitsIndex]), QStringLiteral("bits de dados"))
        || !check(m_port.setParity(parities[m_parityIndex]), QStringLiteral("paridade"))
        || !check(m_port.setStopBits(stopBits[m_stopBitsIndex]), QStringLiteral("bits de parada"))
        || !check(m_port.setFlowControl(flow), QStringLiteral("controle de fluxo")))
        return false;
    if (m_outDsrFlow)
        m_warnings << QStringLiteral("OutDSRFlow: não disponível nesta plataforma");
    // DTR handshake keeps the line raised: the scale sees a receiver that is always ready.
    if (!check(m_port.setDataTerminalReady(m_controlDtr != LineDisable), QStringLiteral("linha DTR")))
        return false;
    // RTS toggle raises the line only while sending, and nothing is ever sent.
    if (flow != QSerialPort::HardwareControl
        && !check(m_port.setRequestToSend(m_controlRts == LineEnable), QStringLiteral("linha RTS")))
        return false;
    return true;
}

void ScalePort::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void ScalePort::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit received(cp1252::decode(bytes));
}

void ScalePort::onError(QSerialPort::SerialPortError error)
{
    // A read that fails or finds the end of the line after the port said it had data is a
    // device gone too (a pseudo-terminal whose other end closed, an adaptor pulled out
    // mid-read): the read error would come back at once, without end, with the port open.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !m_port.isOpen())
        return;
    // The device is gone; a port left open would report the same error without end. The
    // operator is told in his own words, not the system's.
    const QString message = QStringLiteral("A porta %1 (dispositivo \"%2\") deixou de responder: %3.")
                                .arg(portName(), m_port.portName(),
                                     error == QSerialPort::ResourceError
                                         ? QStringLiteral("o dispositivo foi desconectado")
                                         : QStringLiteral("a leitura falhou (dispositivo desconectado ou com defeito)"));
    m_port.clearError();
    m_port.close();
    emit lost(message);
}
