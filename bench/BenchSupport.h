#pragma once
// Set-up shared by the benchmark programs: the embedded engine in a temporary folder,
// the program's database made from schema/, and the data module pointed at it.
// Each helper prints why it failed, so a benchmark only has to stop.

#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "UQorDm.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

// Starts the embedded engine with its root and lock folders inside `dir`.
inline bool startEngine(const QTemporaryDir &dir)
{
    QString err;
    if (fb::setupEmbeddedEnvironment(dir.filePath(QStringLiteral("root")), dir.filePath(QStringLiteral("lock")), &err))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
}

// Creates the program's database (schema and seed rows) at `path`.
inline bool createProgramDatabase(const QString &path, const QString &adminPassword = QStringLiteral("bench"))
{
    DatabaseCreateOptions o;
    o.path = path;
    o.adminPassword = adminPassword;
    const QString err = createDatabase(o);
    if (err.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
}

// The program's data module attached to `path` for the life of the object, as the
// start-up leaves it.
class DataModule
{
public:
    explicit DataModule(const QString &path)
    {
        m_dm.SQLConnection.attach(path, QStringLiteral("SYSDBA"), QStringLiteral("bench"));
        fQorDM = &m_dm;
        bConectado = true;
    }
    ~DataModule()
    {
        fQorDM = nullptr;
        bConectado = false;
    }
    DataModule(const DataModule &) = delete;
    DataModule &operator=(const DataModule &) = delete;

    fb::Attachment &db() { return m_dm.SQLConnection; }

private:
    TfQorDM m_dm;
};

} // namespace bench
