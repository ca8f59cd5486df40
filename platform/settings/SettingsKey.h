#pragma once
// Per-computer settings of the current user, kept as named text values under one key
// (organisation + application), in the platform's native settings store.

#include <QString>
#include <memory>

class QSettings;

class SettingsKey
{
public:
    SettingsKey(const QString &organisation, const QString &application);
    ~SettingsKey();
    SettingsKey(const SettingsKey &) = delete;
    SettingsKey &operator=(const SettingsKey &) = delete;

    // True once something has been saved under the key. Reading never creates it.
    bool exists() const;
    bool hasValue(const QString &name) const;
    // A missing value reads as the empty text.
    QString readString(const QString &name) const;
    // Creates the key when it is missing.
    void writeString(const QString &name, const QString &value);
    // Writes pending values to storage; false when the store could not be written.
    bool sync();
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The scale settings of this computer.
namespace scalesettings {

inline constexpr auto Organisation = "Qorvane";
inline constexpr auto Application = "Balanca";

std::unique_ptr<SettingsKey> openKey();

// Value reading rule shared by every reader of the scale key: the stored text is cut
// before its first "-" when that "-" is not its first character ("6-br9600" gives "6").
QString readRule(const QString &stored);

// Device that stands for a port index (0 = COM1): the per-computer value "COM<n>" under
// Qorvane/Portas, or the n-th serial line of the system by default.
QString devicePath(int portIndex);
QString defaultDevicePath(int portIndex);
void setDevicePath(int portIndex, const QString &path);

} // namespace scalesettings
