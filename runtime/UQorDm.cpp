#include "UQorDm.h"

#include "UQorConexao.h"
#include "UQorEsperaServidor.h"
#include "UQorGravacaoFundo.h"

#include <QApplication>

TfQorDM *fQorDM = nullptr;
bool bConectado = false;
bool bConectadoLog = false;

TfQorDM::TfQorDM(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("fQorDM"));
    // the screens' calls on a server wait off the screen's thread (see UQorEsperaServidor.h)
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        pInstalaEsperaServidor();
}

TfQorDM::~TfQorDM()
{
    // the bookkeeping writes still on their way end with the program's connection (their
    // thread's connections let go with it)
    // nothing may leave a destructor: where the server no longer answers here (its wait given
    // up), what these would have ended or removed is left as a killed program leaves it
    try {
        pEncerraGravacoesFundo();
        if (fQorDM == this)
            pRemoveMarcasConfirmadas(SQLConnection);
    } catch (const std::exception &) {
    }
    SQLConnection_Syslog.detach();
    SQLConnection.detach();
    if (fQorDM == this)
        fQorDM = nullptr;
}
