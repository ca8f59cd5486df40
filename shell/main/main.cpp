#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "QorDemoForm.h"
#include "UQorDefBD.h"
#include "UQorInicializa.h"
#include "UQorMsg.h"
#include "UQorSenha.h"
#include "UQorSplhScr.h"
#include "USys0001.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from the terminal without echo (or from a pipe as is).
QString leSenha(const char *prompt)
{
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    return line;
}

QString arquivoDefBD()
{
    return QDir(fPastaPrograma()).filePath(QString::fromLatin1(kNomeDefBD));
}

void encerraPorSinal(void *)
{
    pPedeEncerramento();
}

// SIGTERM/SIGINT: the handler only writes a byte; the event loop reads it and asks the program to end.
// It is installed as the program's very first step, before Qt or the database library exist, so a
// signal at any moment of the start-up ends the program cleanly (one that arrives before the event
// loop is there waits in the pipe and is seen as soon as it is). The database library catches these
// signals too once it attaches, and calls the handler found before it as well.
int g_sinal[2] = {-1, -1};
volatile sig_atomic_t g_sinalRecebido = 0;

extern "C" void aoSinal(int)
{
    g_sinalRecebido = 1;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_sinal[1], &c, 1);
}

void instalaSinais()
{
    if (::pipe2(g_sinal, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// Once the application exists: the pipe is read by its event loop, and a signal already taken is
// passed on at once.
void ligaSinais(QCoreApplication *app)
{
    if (g_sinal[0] < 0)
        return;
    auto *aviso = new QSocketNotifier(qintptr(g_sinal[0]), QSocketNotifier::Read, app);
    QObject::connect(aviso, &QSocketNotifier::activated, app, [] {
        char lido[16];
        while (::read(g_sinal[0], lido, sizeof lido) > 0) {
        }
        pPedeEncerramento();
    });
    if (g_sinalRecebido)
        pPedeEncerramento();
}

} // namespace

int main(int argc, char **argv)
{
    // Creating a database or writing DefBD.qor needs no display.
    bool console = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--create-database") == 0 || qstrcmp(argv[i], "--write-defbd") == 0
            || qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0)
            console = true;
    // the window program ends cleanly on a signal from its first moment; the console commands keep
    // the default (Ctrl+C at a password prompt ends them at once)
    if (!console)
        instalaSinais();
    std::unique_ptr<QCoreApplication> app(console ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));
    if (!console)
        pCarregaTraducoesQt();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption createOpt(QStringLiteral("create-database"),
                                 QStringLiteral("Cria um banco de dados novo (arquivo, servidor:arquivo ou "
                                                "servidor/porta:arquivo) e grava um DefBD.qor para ele; num "
                                                "servidor a senha do banco é lida da entrada."),
                                 QStringLiteral("banco"));
    QCommandLineOption passwordOpt(QStringLiteral("admin-password"),
                                   QStringLiteral("Senha do primeiro usuário (gerada e mostrada quando omitida)."),
                                   QStringLiteral("senha"));
    QCommandLineOption replaceOpt(QStringLiteral("replace"),
                                  QStringLiteral("Substitui um banco de dados ou DefBD.qor existente."));
    QCommandLineOption noDefOpt(QStringLiteral("no-defbd"), QStringLiteral("Não grava o DefBD.qor."));
    QCommandLineOption writeDefOpt(QStringLiteral("write-defbd"),
                                   QStringLiteral("Grava o DefBD.qor para um banco existente (arquivo, "
                                                  "servidor:arquivo ou servidor/porta:arquivo); a senha do "
                                                  "banco é lida da entrada."),
                                   QStringLiteral("banco"));
    QCommandLineOption logDbOpt(QStringLiteral("log-database"),
                                QStringLiteral("Banco de dados de log separado (com --write-defbd, ou criado com --create-database)."),
                                QStringLiteral("banco"));
    QCommandLineOption dbUserOpt(QStringLiteral("db-user"),
                                 QStringLiteral("Usuário do banco de dados (com --write-defbd ou --create-database num "
                                                "servidor; padrão SYSDBA)."),
                                 QStringLiteral("usuario"));
    QCommandLineOption demoOpt(QStringLiteral("demo-controls"),
                               QStringLiteral("Abre só a demonstração dos controles (sem banco de dados)."));
    parser.addOptions({createOpt, passwordOpt, replaceOpt, noDefOpt, writeDefOpt, logDbOpt, dbUserOpt, demoOpt});
    parser.process(*app);

    if (parser.isSet(demoOpt) && !console) {
        QorDemoForm demo;
        demo.show();
        return app->exec();
    }

    // a database on a server is named as the server knows it, never made absolute here
    auto caminhoBanco = [](const QString &valor) {
        return fb::isServerPath(valor) ? valor : QDir(valor).absolutePath();
    };
    QString bancoTravas;
    if (parser.isSet(createOpt) && !fb::isServerPath(parser.value(createOpt)))
        bancoTravas = caminhoBanco(parser.value(createOpt));
    else if (!parser.isSet(writeDefOpt))
        bancoTravas = fBancoDasTravas();
    QString err;
    if (!fPreparaAmbienteBanco(bancoTravas, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        if (!console)
            pMensagemSimples(err);
        return 1;
    }

    if (parser.isSet(writeDefOpt)) {
        if (QFile::exists(arquivoDefBD()) && !parser.isSet(replaceOpt)) {
            std::fprintf(stderr, "%s já existe (use --replace)\n", qPrintable(arquivoDefBD()));
            return 1;
        }
        QorDefBD def;
        def.caminho = parser.value(writeDefOpt);
        def.log = parser.value(logDbOpt);
        def.usuario = parser.isSet(dbUserOpt) ? parser.value(dbUserOpt) : QStringLiteral("SYSDBA");
        def.senha = leSenha("Senha do banco de dados: ");
        if (def.senha.isEmpty()) {
            std::fprintf(stderr, "A senha do banco de dados não pode estar em branco\n");
            return 1;
        }
        if (!fGravaDefBD(arquivoDefBD(), def, &err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        std::printf("Gravado: %s\n", qPrintable(arquivoDefBD()));
        return 0;
    }

    if (parser.isSet(createOpt)) {
        const bool writeDef = !parser.isSet(noDefOpt);
        if (writeDef && QFile::exists(arquivoDefBD()) && !parser.isSet(replaceOpt)) {
            std::fprintf(stderr, "%s já existe (use --replace ou --no-defbd)\n", qPrintable(arquivoDefBD()));
            return 1;
        }
        DatabaseCreateOptions o;
        o.path = caminhoBanco(parser.value(createOpt));
        o.adminPassword = parser.value(passwordOpt);
        const bool generated = o.adminPassword.isEmpty();
        if (generated)
            o.adminPassword = generateAdminPassword();
        o.replace = parser.isSet(replaceOpt);
        if (fb::isServerPath(o.path)) {
            // a server checks its user: the administrator's user (not SYSDBA) and its password
            if (parser.isSet(dbUserOpt))
                o.dbUser = parser.value(dbUserOpt);
            o.dbPassword = leSenha("Senha do banco de dados: ");
            if (o.dbPassword.isEmpty()) {
                std::fprintf(stderr, "A senha do banco de dados não pode estar em branco\n");
                return 1;
            }
        } else {
            // the embedded engine ignores the database password; a random one keeps the file free of a fixed secret
            o.dbPassword = qorsenha::fGeraSenha(16);
        }
        err = createDatabase(o);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        std::printf("Banco de dados criado: %s\n", qPrintable(o.path));
        QString logPath;
        if (parser.isSet(logDbOpt)) {
            // the log database: the same schema, of which only SYSLOG receives rows
            DatabaseCreateOptions l = o;
            l.path = caminhoBanco(parser.value(logDbOpt));
            err = createDatabase(l);
            if (!err.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                return 1;
            }
            logPath = l.path;
            std::printf("Banco de dados de log criado: %s\n", qPrintable(logPath));
        }
        if (writeDef) {
            const QorDefBD def{o.path, o.dbUser, o.dbPassword, logPath};
            if (!fGravaDefBD(arquivoDefBD(), def, &err)) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                return 1;
            }
            std::printf("Configuração gravada: %s\n", qPrintable(arquivoDefBD()));
        }
        if (generated)
            std::printf("Senha do primeiro usuário (anote; não será mostrada de novo): %s\n",
                        qPrintable(o.adminPassword));
        return 0;
    }

    // SIGTERM/SIGINT reach the database client first: end through the event loop.
    fb::onShutdown(encerraPorSinal, nullptr);
    ligaSinais(app.get());
    if (fEncerramentoPedido())
        return 0; // asked to end before anything was opened

    int rc = 1;
    {
        TfSys0001 w;
        if (w.iniciado() && !fEncerramentoPedido()) {
            w.show();
            rc = app->exec();
        } else if (fEncerramentoPedido()) {
            rc = 0;
        }
        // after a signal the connections end together, before the window frees them
        if (fEncerramentoPedido())
            fb::shutdownClient();
    }
    delete fQorSplhScr;
    fQorSplhScr = nullptr;
    return rc;
}
