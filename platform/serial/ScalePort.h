#pragma once
// The serial port a scale is attached to. Its settings are the configuration's indexes
// (port COM1..COM8, baud rate list, data bits, parity, stop bits, flow flags, RTS and DTR
// line control); the port index reaches a device through the per-computer port mapping.
// Received bytes are handed on as text, in the thread that owns the port (the GUI thread).
// The system never writes to a scale.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

class ScalePort : public QObject
{
    Q_OBJECT
public:
    enum ControlLine { LineDisable = 0, LineEnable = 1, LineHandshake = 2, LineToggle = 3 };

    explicit ScalePort(QObject *parent = nullptr);
    ~ScalePort() override;

    // Baud rates in the order of the configuration's list (index 6 = 9600).
    static const QList<qint32> &baudRates();

    // Each setter takes the configuration's index and returns false (changing nothing)
    // when the index is outside its list. Settings take effect at the next open.
    bool setPortIndex(int index);      // 0 = COM1 ... 7 = COM8
    bool setBaudRateIndex(int index);  // 0..12
    bool setStopBitsIndex(int index);  // 0 one, 1 one and a half, 2 two
    bool setDataBitsIndex(int index);  // 0 five .. 3 eight
    bool setParityIndex(int index);    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    bool setControlRts(int index);     // ControlLine, toggle included
    bool setControlDtr(int index);     // ControlLine up to handshake
    void setOutCtsFlow(bool on) { m_outCtsFlow = on; }
    void setOutDsrFlow(bool on) { m_outDsrFlow = on; }
    void setXonXoffOut(bool on) { m_xonXoffOut = on; }
    void setXonXoffIn(bool on) { m_xonXoffIn = on; }

    int portIndex() const { return m_portIndex; }
    int baudRateIndex() const { return m_baudIndex; }
    int stopBitsIndex() const { return m_stopBitsIndex; }
    int dataBitsIndex() const { return m_dataBitsIndex; }
    int parityIndex() const { return m_parityIndex; }
    int controlRts() const { return m_controlRts; }
    int controlDtr() const { return m_controlDtr; }
    bool outCtsFlow() const { return m_outCtsFlow; }
    bool outDsrFlow() const { return m_outDsrFlow; }
    bool xonXoffOut() const { return m_xonXoffOut; }
    bool xonXoffIn() const { return m_xonXoffIn; }
    qint32 baudRate() const { return baudRates().at(m_baudIndex); }

    // "COM1" for index 0.
    QString portName() const;
    // The device the port index stands for on this computer.
    QString devicePath() const;

    // Opens the port with its settings. On failure errorString() holds a message for the
    // user naming the port and its device. Settings a pseudo-terminal cannot take (parity,
    // DTR and the like) are not fatal there: they are listed in warnings().
    bool open();
    void close();
    bool isConnected() const { return m_port.isOpen(); }
    QString errorString() const { return m_error; }
    QStringList warnings() const { return m_warnings; }

signals:
    // Everything read at one notification, decoded as Windows-1252 text.
    void received(const QString &text);
    // The device went away while open (unplugged adaptor, a read that fails); the port is closed.
    void lost(const QString &message);

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    bool applySettings(bool pseudoTerminal);
    QString describe(QSerialPort::SerialPortError error) const;

    QSerialPort m_port;
    int m_portIndex = 0;
    int m_baudIndex = 6;
    int m_stopBitsIndex = 0;
    int m_dataBitsIndex = 3;
    int m_parityIndex = 0;
    int m_controlRts = LineDisable;
    int m_controlDtr = LineDisable;
    bool m_outCtsFlow = false;
    bool m_outDsrFlow = false;
    bool m_xonXoffOut = false;
    bool m_xonXoffIn = false;
    QString m_error;
    QStringList m_warnings;
};
