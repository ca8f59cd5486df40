// Test helper: takes the program's own road to the database (lock folder beside the
// file, connection to the main and the log database, settling of transactions left in
// limbo), then saves rows into TESTE_GRAVA through the statement executor, one save each.
// Usage: qor_execsaver <origin> <first id> <count> [<step> <nth>]
//   count 0 saves until the process is killed; with <step> (3: the main half prepared,
//   1: both halves prepared, 2: the main half committed) the process kills itself at that
//   step of its nth save; with the step negative it stops there instead, prints "PAUSED" and
//   goes on once a line comes on its standard input. Step 4 leaves, for its first save, what a death inside the main
//   half's commit can leave: the main half in limbo without its record (the commit removes
//   it before the half is marked committed), the log half prepared and naming it.
// Environment: QORVANE_HOME holding DefBD.qor. Prints "OK <id>" after each save reported
// done, and every message the program would have shown as "MSG <text>".

#include "QorDialogs.h"
#include "UQorConexoesProprias.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorExec.h"
#include "UQorInicializa.h"

#include <QApplication>
#include <QSysInfo>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString err;
    if (!fPreparaAmbienteBanco(fBancoDasTravas(), &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 3;
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 6) {
        std::fprintf(stderr, "usage: qor_execsaver <origin> <first id> <count> [<step> <nth>]\n");
        return 2;
    }
    qorSetMessagePresenter([](const QorMessageRequest &r) {
        std::printf("MSG %s\n", qPrintable(QString(r.text).replace(u'\n', u' ')));
        std::fflush(stdout);
        return QorAnswer::Ok;
    });
    const QString origem = args[1];
    const qint64 primeiro = args[2].toLongLong();
    const qint64 quantos = args[3].toLongLong();
    static int etapaFatal = 0;
    static int enesima = 0;
    if (args.size() == 6) {
        etapaFatal = args[4].toInt();
        enesima = args[5].toInt();
        pRegistraEtapaDuasFases([](int etapa) {
            static int vezes = 0;
            if (etapa == etapaFatal && ++vezes == enesima)
                std::raise(SIGKILL);
            if (etapa == -etapaFatal && ++vezes == enesima) {
                std::printf("PAUSED\n");
                std::fflush(stdout);
                std::string linha;
                std::getline(std::cin, linha);
            }
        });
    }

    fQorDM = new TfQorDM;
    if (!fConectaBanco(u'F')) {
        std::fprintf(stderr, "not connected\n");
        return 1;
    }
    std::printf("CONNECTED\n");
    std::fflush(stdout);
    if (etapaFatal == 4) {
        fb::Attachment &principal = fQorDM->SQLConnection;
        fb::Attachment &log = fQorDM->SQLConnection_Syslog;
        fb::Transaction tp(principal);
        fb::Transaction tl(log);
        {
            fb::Statement st(principal, tp, QStringLiteral("insert into TESTE_GRAVA (ID, ORIGEM) values (?, ?)"));
            st.bind({fb::Param(primeiro), fb::Param(origem)});
            st.execute();
        }
        {
            fb::Statement st(log, tl, QStringLiteral(
                "insert into SYSLOG (dtLog, idLog, deLog, nmTabela) values (current_timestamp, 'I', ?, 'TESTE_GRAVA')"));
            st.bind({fb::Param(QStringLiteral("insert into TESTE_GRAVA (ID, ORIGEM) values (%1, '%2')")
                                   .arg(primeiro)
                                   .arg(origem))});
            st.execute();
        }
        QString host = QSysInfo::machineHostName();
        host.remove(u' ');
        const QByteArray d = QStringLiteral("QORVANE 2PC principal=%1 log=%2 host=%3 pid=%4 inicio=1 token=%5")
                                 .arg(tp.id())
                                 .arg(tl.id())
                                 .arg(host)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(fTokenProcesso())
                                 .toLatin1();
        // known, as a save's connections are before it prepares (kept in the process's file)
        fConexoesDuasFases(principal, log);
        tp.prepare();
        tl.prepare(d);
        std::raise(SIGKILL);
    }
    for (qint64 i = 0; quantos == 0 || i < quantos; ++i) {
        const qint64 id = primeiro + i;
        const QString sql =
            QStringLiteral("insert into TESTE_GRAVA (ID, ORIGEM) values (%1, '%2')").arg(id).arg(origem);
        if (fSQLExec(nullptr, {sql}, true, false, false, false, false) != 0)
            return 1;
        std::printf("OK %lld\n", id);
        std::fflush(stdout);
    }
    delete fQorDM;
    return 0;
}
