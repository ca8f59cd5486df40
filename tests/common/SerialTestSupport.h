#pragma once
// Test support for the scale: a private settings folder, the scale's stored settings
// and a pseudo-terminal pair.

#include "SettingsKey.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace qortest {

// Points the per-user settings (XDG_CONFIG_HOME and QSettings' user path) at a fresh
// temporary folder for the life of the object.
class TempConfig
{
public:
    TempConfig()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Writes name/value pairs into the scale's settings key, as the configuration screen
// saves them; false when they could not be written.
inline bool storeScaleSettings(const QList<QPair<QString, QString>> &values)
{
    const auto key = scalesettings::openKey();
    for (const auto &[name, value] : values)
        key->writeString(name, value);
    return key->sync();
}

// Two linked pseudo-terminals made by socat: the program opens end A, the test writes
// readings on end B (raw, 8N1), one frame per write.
class SocatPair
{
public:
    SocatPair()
    {
        m_a = m_dir.filePath(QStringLiteral("A"));
        m_b = m_dir.filePath(QStringLiteral("B"));
        m_proc.setStandardErrorFile(QProcess::nullDevice());
        m_proc.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + m_a,
                      QStringLiteral("pty,raw,echo=0,link=") + m_b});
        // bounds only, for a socat that never comes up: a busy machine may take its time
        if (!m_proc.waitForStarted(60000))
            return;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && !(QFileInfo::exists(m_a) && QFileInfo::exists(m_b)))
            QThread::msleep(10);
        if (!QFileInfo::exists(m_a) || !QFileInfo::exists(m_b))
            return;
        m_fd = ::open(QFile::encodeName(m_b).constData(), O_RDWR | O_NOCTTY);
    }
    ~SocatPair()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.terminate(); // our own child, by its process id
            if (!m_proc.waitForFinished(3000)) {
                m_proc.kill();
                m_proc.waitForFinished(3000);
            }
        }
    }
    bool ok() const { return m_fd >= 0; }
    QString a() const { return m_a; }
    QString b() const { return m_b; }
    bool write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0)
                return false;
            done += n;
        }
        return true;
    }

private:
    QTemporaryDir m_dir;
    QString m_a, m_b;
    QProcess m_proc;
    int m_fd = -1;
};

} // namespace qortest
