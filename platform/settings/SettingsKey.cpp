/*
 * Wraps a QSettings object as a store of named texts and builds the scale settings on top of it.
 * Port paths live under a separate application name from the one openKey() opens, so a port lookup
 * makes its own short-lived key. Writes stay pending in QSettings until a sync, whose outcome is
 * read from its status.
 */
#include "SettingsKey.h"

#include <QFileInfo>
#include <QSettings>

SettingsKey::SettingsKey(const QString &organisation, const QString &application)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, application))
{
}

SettingsKey::~SettingsKey() = default;

bool SettingsKey::exists() const
{
    // A value just set may not have reached the file yet, so the keys held in memory count too.
    return QFileInfo::exists(m_settings->fileName()) || !m_settings->allKeys().isEmpty();
}

bool SettingsKey::hasValue(const QString &name) const
{
    return m_settings->contains(name);
}

QString SettingsKey::readString(const QString &name) const
{
    const QVariant v = m_settings->value(name);
    // a value edited by hand with an unquoted comma comes back as a list
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

void SettingsKey::writeString(const QString &name, const QString &value)
{
    m_settings->setValue(name, value);
}

bool SettingsKey::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsKey::fileName() const
{
    return m_settings->fileName();
}

namespace scalesettings {

namespace {
constexpr auto PortsApplication = "Portas";

QString portValueName(int portIndex)
{
    return QStringLiteral("COM%1").arg(portIndex + 1);
}
} // namespace

std::unique_ptr<SettingsKey> openKey()
{
    return std::make_unique<SettingsKey>(QString::fromLatin1(Organisation), QString::fromLatin1(Application));
}

QString readRule(const QString &stored)
{
    // Without a dash indexOf gives -1 and the text stays whole; "-6-br" also stays whole, because
    // its first dash is at 0.
    const qsizetype dash = stored.indexOf(u'-');
    return dash >= 1 ? stored.left(dash) : stored;
}

QString defaultDevicePath(int portIndex)
{
    return QStringLiteral("/dev/ttyS%1").arg(portIndex);
}

QString devicePath(int portIndex)
{
    const SettingsKey ports(QString::fromLatin1(Organisation), QString::fromLatin1(PortsApplication));
    const QString path = ports.readString(portValueName(portIndex)).trimmed();
    // A blank value counts as missing, so storing an empty path restores the default: index 0
    // reads "COM1" and falls back to /dev/ttyS0.
    return path.isEmpty() ? defaultDevicePath(portIndex) : path;
}

void setDevicePath(int portIndex, const QString &path)
{
    SettingsKey ports(QString::fromLatin1(Organisation), QString::fromLatin1(PortsApplication));
    ports.writeString(portValueName(portIndex), path);
    ports.sync();
}

} // namespace scalesettings
