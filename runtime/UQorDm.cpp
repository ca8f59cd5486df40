#include "UQorDm.h"

TfQorDM *fQorDM = nullptr;
bool bConectado = false;
bool bConectadoLog = false;

TfQorDM::TfQorDM(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("fQorDM"));
}

TfQorDM::~TfQorDM()
{
    SQLConnection_Syslog.detach();
    SQLConnection.detach();
    if (fQorDM == this)
        fQorDM = nullptr;
}
