#include "DatabaseCreator.h"
#include "FbEnvironment.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char **argv)
{
    // A database-creation run needs no display.
    bool createOnly = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--create-database") == 0)
            createOnly = true;
    std::unique_ptr<QCoreApplication> app(createOnly ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption createOpt(QStringLiteral("create-database"), QStringLiteral("Cria um banco de dados novo."),
                                 QStringLiteral("arquivo"));
    QCommandLineOption passwordOpt(QStringLiteral("admin-password"), QStringLiteral("Senha do primeiro usuário."),
                                   QStringLiteral("senha"));
    QCommandLineOption replaceOpt(QStringLiteral("replace"), QStringLiteral("Substitui um arquivo existente."));
    QCommandLineOption noDefOpt(QStringLiteral("no-defbd"), QStringLiteral("Não grava o DefBD.qor."));
    parser.addOptions({createOpt, passwordOpt, replaceOpt, noDefOpt});
    parser.process(*app);

    const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/qorvane");
    QString err;
    if (!fb::setupEmbeddedEnvironment(runtimeDir + QStringLiteral("/firebird"), runtimeDir + QStringLiteral("/lock"), &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    if (parser.isSet(createOpt)) {
        DatabaseCreateOptions o;
        o.path = QDir(parser.value(createOpt)).absolutePath();
        o.adminPassword = parser.value(passwordOpt);
        o.replace = parser.isSet(replaceOpt);
        err = createDatabase(o);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        std::printf("Banco de dados criado: %s\n", qPrintable(o.path));
        return 0;
    }

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Sistema Gerencial Qorvane"));
    w.show();
    return app->exec();
}
