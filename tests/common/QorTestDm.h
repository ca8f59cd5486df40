#pragma once
// Points the program's data module (fQorDM) at a test database, so runtime code
// that reaches the database through fQorDM can run inside a test. Header-only:
// include it from suites that link qorruntime.

#include "QorTest.h"
#include "UQorDm.h"
#include "UQorLogin.h"

#include <memory>

namespace qortest {

class DataModuleScope
{
public:
    // Attaches the main connection to `db` and, when `logPath` is given, the log
    // connection to that file; sets the connection flags as the start-up would.
    explicit DataModuleScope(const TestDatabase &db, const QString &logPath = QString())
        : m_dm(std::make_unique<TfQorDM>())
    {
        m_dm->SQLConnection.attach(db.path(), dbUser(), dbPassword());
        if (!logPath.isEmpty())
            m_dm->SQLConnection_Syslog.attach(logPath, dbUser(), dbPassword());
        m_previous = fQorDM;
        fQorDM = m_dm.get();
        bConectado = true;
        bConectadoLog = !logPath.isEmpty();
    }
    ~DataModuleScope()
    {
        fQorDM = m_previous;
        m_dm.reset();
        bConectado = false;
        bConectadoLog = false;
    }
    DataModuleScope(const DataModuleScope &) = delete;
    DataModuleScope &operator=(const DataModuleScope &) = delete;

    TfQorDM *dm() const { return m_dm.get(); }

private:
    std::unique_ptr<TfQorDM> m_dm;
    TfQorDM *m_previous = nullptr;
};

// A fresh copy of the template database with the data module attached to it, for the
// life of the object (a test class keeps one from initTestCase to cleanupTestCase).
class DataModuleDatabase
{
public:
    DataModuleDatabase() = default;
    DataModuleDatabase(const DataModuleDatabase &) = delete;
    DataModuleDatabase &operator=(const DataModuleDatabase &) = delete;

    const TestDatabase &database() const { return m_db; }
    fb::Attachment &db() const { return m_scope.dm()->SQLConnection; }

private:
    TestDatabase m_db;
    DataModuleScope m_scope{m_db};
};

// Forgets the logged-in user, branch and company.
inline void clearLogin()
{
    for (auto set : {pDefineUsuario, pDefineFuncionario, pDefineRegiao, pDefineEmpresa, pDefineNomeEmpresa, pDefineFilial,
                     pDefineNomeFilial})
        set(QString());
}

} // namespace qortest
