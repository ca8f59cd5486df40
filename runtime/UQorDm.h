#pragma once
// The program's one data module: owns the connection to the main database and the
// optional one to the log database. Every routine reaches it through fQorDM.

#include "FbClient.h"

#include <QObject>

class TfQorDM : public QObject
{
    Q_OBJECT
public:
    explicit TfQorDM(QObject *parent = nullptr);
    ~TfQorDM() override; // closes both connections

    fb::Attachment SQLConnection;        // main database: every query and statement
    fb::Attachment SQLConnection_Syslog; // separate log database, when configured
};

// The one instance (created by the start-up, freed when the main window closes).
extern TfQorDM *fQorDM;

// Program-wide connection flags.
extern bool bConectado;    // main database connected (set by the start-up)
extern bool bConectadoLog; // log database connected: audit rows go there
