// Test helper: one computer of several on a server database. Takes the program's road
// (DefBD.qor of QORVANE_HOME, connection, settling of limbo), then reads commands from
// standard input, one per line, and answers on standard output:
//   user <code>     the logged-in user (stamped on saves)
//   exec <sql>      one save through the statement executor          -> RC <code>
//   value <sql>     one read through the read side of the SQL layer  -> VALUE <text>
//   hold <sql>      runs a write in a transaction of its own and keeps it open -> HELD
//   commit          commits the kept transaction                     -> COMMITTED
//   holdcommit <word> <sql>  hold, then commit once a statement of another connection
//                   holding <word> is seen waiting for a row      -> HELD, then COMMITTED
//   quit
// Every message the program would have shown comes as "MSG <text>" (line breaks as blanks).
// Before its commands it prints CONNECTED, or the messages and NOTCONNECTED and ends with 1.

#include "FbClient.h"
#include "QorTestEsperaRegistro.h"
#include "QorDialogs.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorExec.h"
#include "UQorInicializa.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {
void say(const QString &line)
{
    std::printf("%s\n", qPrintable(QString(line).replace(u'\n', u' ').replace(u'\r', u' ')));
    std::fflush(stdout);
}
} // namespace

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
    qorSetMessagePresenter([](const QorMessageRequest &r) {
        say(QStringLiteral("MSG ") + r.text);
        return QorAnswer::Ok;
    });
    fQorDM = new TfQorDM;
    if (!fConectaBanco(u'F')) {
        say(QStringLiteral("NOTCONNECTED"));
        delete fQorDM;
        return 1;
    }
    say(QStringLiteral("CONNECTED"));

    std::unique_ptr<fb::Transaction> kept;
    std::string raw;
    while (std::getline(std::cin, raw)) {
        const QString line = QString::fromUtf8(raw.c_str());
        const qsizetype blank = line.indexOf(u' ');
        const QString cmd = blank < 0 ? line : line.left(blank);
        const QString arg = blank < 0 ? QString() : line.mid(blank + 1);
        if (cmd == QLatin1String("quit"))
            break;
        if (cmd == QLatin1String("user")) {
            pDefineUsuario(arg);
            say(QStringLiteral("OK"));
        } else if (cmd == QLatin1String("exec")) {
            say(QStringLiteral("RC %1").arg(fSQLExec(nullptr, {arg}, true, false, false, true, false)));
        } else if (cmd == QLatin1String("value")) {
            say(QStringLiteral("VALUE ") + fSQLValor(nullptr, arg).toString());
        } else if (cmd == QLatin1String("hold") || cmd == QLatin1String("holdcommit")) {
            QString sql = arg;
            QString trecho;
            if (cmd == QLatin1String("holdcommit")) {
                trecho = arg.section(u' ', 0, 0);
                sql = arg.section(u' ', 1);
            }
            try {
                kept = std::make_unique<fb::Transaction>(fQorDM->SQLConnection);
                fb::Statement st(fQorDM->SQLConnection, *kept, sql);
                st.execute();
                say(QStringLiteral("HELD"));
                if (!trecho.isEmpty()) {
                    // the other save is let through only once the server shows it stopped on
                    // the kept row, however long the machine takes to get it there (the bound
                    // is a watchdog, far above any wait that means something)
                    QElapsedTimer t;
                    t.start();
                    bool visto = false;
                    while (!(visto = qortest::esperaPeloRegistro(fQorDM->SQLConnection, trecho))
                           && t.elapsed() < 120000)
                        QThread::msleep(20);
                    if (!visto) {
                        kept.reset();
                        say(QStringLiteral("ERROR no statement holding ") + trecho + QStringLiteral(" waited"));
                    } else {
                        kept->commit();
                        kept.reset();
                        say(QStringLiteral("COMMITTED"));
                    }
                }
            } catch (const fb::Error &e) {
                say(QStringLiteral("ERROR ") + e.message());
            }
        } else if (cmd == QLatin1String("commit")) {
            try {
                if (kept)
                    kept->commit();
                kept.reset();
                say(QStringLiteral("COMMITTED"));
            } catch (const fb::Error &e) {
                say(QStringLiteral("ERROR ") + e.message());
            }
        } else {
            say(QStringLiteral("UNKNOWN ") + cmd);
        }
    }
    kept.reset();
    delete fQorDM;
    fQorDM = nullptr;
    return 0;
}
