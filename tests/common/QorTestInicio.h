#pragma once
// What the start-up tests share: a data folder of their own (QORVANE_HOME) for the run of
// the start-up sequence, and the program's start-up state put back between runs.

#include "QorTest.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorInicializa.h"
#include "UQorLogPane.h"
#include "UQorSplhScr.h"

#include <QFile>
#include <QTemporaryDir>

namespace qortest {

struct ProgramFolder
{
    QTemporaryDir dir;
    ProgramFolder() { qputenv("QORVANE_HOME", QFile::encodeName(dir.path())); }
    ~ProgramFolder() { qunsetenv("QORVANE_HOME"); }
    QString defbd() const { return dir.filePath(QStringLiteral("DefBD.qor")); }
    void write(const QorDefBD &def) const
    {
        QString err;
        QVERIFY2(fGravaDefBD(defbd(), def, &err), qPrintable(err));
    }
};

// No data module, splash or connection left from the run before.
inline void resetState()
{
    delete fQorDM;
    fQorDM = nullptr;
    delete fQorSplhScr;
    fQorSplhScr = nullptr;
    bConectado = false;
    bConectadoLog = false;
    pRegistraLog(nullptr, nullptr);
}

} // namespace qortest
