#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "FbWait.h"
#include "QorDemoForm.h"
#include "UQorDefBD.h"
#include "UQorInicializa.h"
#include "UQorInstalacao.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorSenha.h"
#include "UQorSplhScr.h"
#include "USys0001.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// The version of the package and of --version: the title bar's version and the commit the
// program was built from (written at every build by packaging/versao.cmake).
const char *fVersaoPacote();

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

// The console commands end on a signal as any command does.
void devolveSinais()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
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

QStringList argumentos(int argc, char **argv)
{
    QStringList lista;
    for (int i = 0; i < argc; ++i)
        lista << QString::fromLocal8Bit(argv[i]);
    return lista;
}

// Qt's own options of a windowed program (the platform, the style...), which QApplication
// takes: the check of the command line lets them through, and the help does not list them.
void adicionaOpcoesQt(QCommandLineParser &parser)
{
    for (const char *nome : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet",
                             "qmljsdebugger", "name", "title", "visual"}) {
        QCommandLineOption o(QString::fromLatin1(nome), QString(), QStringLiteral("valor"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char *nome : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption o(QString::fromLatin1(nome), QString());
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

QString comTracos(const QString &nome)
{
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// Empty when the command line is good; else what is wrong with it, in the user's words.
QString erroDaLinha(QCommandLineParser &parser, const QStringList &args, const QList<QCommandLineOption> &opcoes)
{
    if (!parser.parse(args)) {
        const QStringList desconhecidas = parser.unknownOptionNames();
        if (!desconhecidas.isEmpty())
            return QStringLiteral("opção desconhecida: ") + comTracos(desconhecidas.first());
        // the parser's other refusals: a value missing at the end, or given to a switch
        for (const QCommandLineOption &o : opcoes)
            for (const QString &nome : o.names()) {
                const QString escrita = comTracos(nome);
                if (o.valueName().isEmpty()) {
                    for (const QString &a : args)
                        if (a.startsWith(escrita + u'='))
                            return QStringLiteral("a opção ") + escrita + QStringLiteral(" não leva valor");
                } else if (args.size() > 1 && args.last() == escrita) {
                    return QStringLiteral("falta o valor da opção ") + escrita;
                }
            }
        return QStringLiteral("linha de comando inválida (") + parser.errorText() + u')';
    }
    // an option written where a value belongs ("--create-database --replace") lost its value
    QStringList escritas;
    for (const QCommandLineOption &o : opcoes)
        for (const QString &nome : o.names())
            escritas << comTracos(nome);
    for (const QCommandLineOption &o : opcoes) {
        if (o.valueName().isEmpty() || !parser.isSet(o))
            continue;
        for (const QString &valor : parser.values(o))
            if (escritas.contains(valor) || valor.isEmpty())
                return QStringLiteral("falta o valor da opção ") + comTracos(o.names().constLast());
    }
    return {};
}

QString textoAjuda(const QList<QCommandLineOption> &opcoes)
{
    QString t = QStringLiteral(
        "Uso: qorvane [opções]\n"
        "Qorvane: gestão de empresas com filiais, com a pesagem em balanças.\n"
        "Sem opções abre o sistema no banco de dados que o DefBD.qor da pasta de dados indica.\n"
        "A pasta de dados é a da variável QORVANE_HOME, ou ~/.local/share/qorvane/data.\n"
        "\n"
        "Opções:\n");
    constexpr int kColuna = 29;
    constexpr int kLargura = 79;
    for (const QCommandLineOption &o : opcoes) {
        QStringList nomes;
        for (const QString &n : o.names())
            nomes << comTracos(n);
        QString cabeca = QStringLiteral("  ") + nomes.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            cabeca += QStringLiteral(" <") + o.valueName() + u'>';
        // the description in lines that end before the margin, from its own column
        QStringList linhas;
        QString linha;
        for (const QString &palavra : o.description().split(u' ', Qt::SkipEmptyParts)) {
            if (!linha.isEmpty() && kColuna + linha.size() + 1 + palavra.size() > kLargura) {
                linhas << linha;
                linha.clear();
            }
            linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
        }
        if (!linha.isEmpty())
            linhas << linha;
        if (cabeca.size() + 1 > kColuna) {
            t += cabeca + u'\n';
            cabeca.clear();
        }
        for (const QString &l : linhas) {
            t += cabeca.leftJustified(kColuna) + l + u'\n';
            cabeca.clear();
        }
    }
    return t;
}

// The data folder, made (readable by its owner only) when it is missing; false, with the
// reason, when it cannot be made or written.
bool preparaPastaDados(QString *erro)
{
    const QString pasta = fPastaPrograma();
    if (!QFileInfo(pasta).isDir()) {
        if (!QDir().mkpath(pasta)) {
            *erro = QStringLiteral("Não foi possível criar a pasta de dados ") + pasta;
            return false;
        }
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!QFileInfo(pasta).isWritable()) {
        *erro = QStringLiteral("A pasta de dados não pode ser gravada: ") + pasta;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // the window program ends cleanly on a signal from its first moment (the console commands
    // get the default back below, so that Ctrl+C at a password prompt ends them at once)
    instalaSinais();
    QCommandLineParser parser;
    // "-platform offscreen" is one option, as Qt's own options are written
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QCommandLineOption helpOpt({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda."));
    QCommandLineOption versionOpt({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Mostra a versão do programa."));
    QCommandLineOption createOpt(QStringLiteral("create-database"),
                                 QStringLiteral("Cria um banco de dados novo (arquivo, servidor:arquivo ou "
                                                "servidor/porta:arquivo) e grava um DefBD.qor para ele na pasta "
                                                "de dados, criando-a quando falta; num servidor a senha do banco "
                                                "é lida da entrada."),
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
    QCommandLineOption listReportsOpt(QStringLiteral("list-reports"),
                                      QStringLiteral("Lista os modelos de relatório instalados com o programa."));
    QCommandLineOption demoOpt(QStringLiteral("demo-controls"),
                               QStringLiteral("Abre só a demonstração dos controles (sem banco de dados)."));
    const QList<QCommandLineOption> opcoes{helpOpt,   versionOpt, createOpt, passwordOpt,    replaceOpt, noDefOpt,
                                           writeDefOpt, logDbOpt, dbUserOpt, listReportsOpt, demoOpt};
    parser.addOptions(opcoes);
    adicionaOpcoesQt(parser);

    // The command line is checked before any application object exists: a windowed one
    // without a display ends the process inside Qt, before a mistyped option could be told.
    const QStringList args = argumentos(argc, argv);
    const QString erroLinha = erroDaLinha(parser, args, opcoes);
    if (!erroLinha.isEmpty()) {
        std::fprintf(stderr, "qorvane: %s\nUse \"qorvane --help\" para ver as opções.\n", qPrintable(erroLinha));
        return 2;
    }
    if (parser.isSet(helpOpt)) {
        std::fputs(qPrintable(textoAjuda(opcoes)), stdout);
        return 0;
    }
    if (parser.isSet(versionOpt)) {
        std::printf("Qorvane %s\n", fVersaoPacote());
        return 0;
    }

    // Creating a database, writing DefBD.qor or listing the templates needs no display.
    const bool console = parser.isSet(createOpt) || parser.isSet(writeDefOpt) || parser.isSet(listReportsOpt);
    if (console)
        devolveSinais();
    std::unique_ptr<QCoreApplication> app(console ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(fVersaoPacote()));
    if (!console)
        pCarregaTraducoesQt();

    if (parser.isSet(listReportsOpt)) {
        const QString pasta = fPastaModelosRelatorio();
        const QStringList modelos = QDir(pasta).entryList({QStringLiteral("*.fr3"), QStringLiteral("*.rep")},
                                                          QDir::Files, QDir::Name);
        if (modelos.isEmpty()) {
            std::fprintf(stderr, "Nenhum modelo de relatório em %s\n", qPrintable(pasta));
            return 1;
        }
        std::printf("Modelos de relatório em %s:\n", qPrintable(pasta));
        for (const QString &m : modelos)
            std::printf("  %s\n", qPrintable(m));
        return 0;
    }

    if (parser.isSet(demoOpt) && !console) {
        QorDemoForm demo;
        demo.show();
        return app->exec();
    }

    // DefBD.qor goes into the data folder: made here when it is missing, before a database
    // is made anywhere (on a server too), so that the settings of a new database are never lost
    if (parser.isSet(writeDefOpt) || (parser.isSet(createOpt) && !parser.isSet(noDefOpt))) {
        QString err;
        if (!preparaPastaDados(&err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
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
    // Ended from inside a wait on the server (the display gone under it), or with a link
    // given up: the process ends there, without the client library's teardown, which would
    // wait on a hung link, and without tearing down what the wait still stands on. The
    // server undoes what the dropped connections left open.
    std::atexit([] {
        if (fb::callWaiting() || fb::linkAbandoned()) {
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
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
        // from here on a call the server does not answer within seconds is let go: the
        // program ends whatever the link does
        fb::setLeaving();
        // after a signal the connections end together, before the window frees them (a
        // shutdown held by a hung link ends the process at once)
        if (fEncerramentoPedido() && (fb::linkAbandoned() || !fb::shutdownClient())) {
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(rc);
        }
    }
    delete fQorSplhScr;
    fQorSplhScr = nullptr;
    // a connection given up may still hang in the client library, whose teardown at exit
    // would wait on it for as long as the link stays frozen
    if (fb::linkAbandoned()) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(rc);
    }
    return rc;
}
