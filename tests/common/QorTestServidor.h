#pragma once
// A computer of several on one database, for the server tests: the helper
// qor_servercliente (built beside the test executables) takes the program's road to the
// database named by DefBD.qor of `home` and saves or reads on command. Header-only.

#include "QorTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

namespace qortest {

class Computador
{
public:
    explicit Computador(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QORVANE_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(qortest::binaryDir() + QStringLiteral("/tests/qor_servercliente"), QStringList());
    }
    ~Computador()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.write("quit\n");
            m_p.closeWriteChannel();
            if (!m_p.waitForFinished(10000))
                m_p.kill();
        }
    }
    void envia(const QString &linha)
    {
        m_p.write(linha.toUtf8() + '\n');
        m_p.waitForBytesWritten(5000);
    }
    // The next answer line that is not a message (messages are kept apart).
    QString resposta(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (m_p.canReadLine()) {
                const QString l = QString::fromUtf8(m_p.readLine()).trimmed();
                if (l.startsWith(QLatin1String("MSG ")))
                    mensagens << l.mid(4);
                else
                    return l;
            }
            if (!m_p.waitForReadyRead(200) && m_p.state() == QProcess::NotRunning)
                break;
        }
        return QStringLiteral("(sem resposta)");
    }
    // Whether an answer came within `ms` (without taking it).
    bool respondeu(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !m_p.canReadLine())
            m_p.waitForReadyRead(50);
        return m_p.canReadLine();
    }
    QString pede(const QString &linha)
    {
        envia(linha);
        return resposta();
    }
    QStringList mensagens;

private:
    QProcess m_p;
};


} // namespace qortest
