#include "UQorInicializa.h"

#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorEsperaServidor.h"
#include "UQorInstalacao.h"
#include "UQorLogPane.h"
#include "UQorMsg.h"
#include "UQorSplhScr.h"

#include <QApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QStandardPaths>
#include <atomic>
#include <cstdio>

#include <sys/stat.h>

TfQorSplhScr *fQorSplhScr = nullptr;

namespace {
std::atomic<bool> g_encerrar{false};

// Keeps the hourglass exactly as long as the routine runs, exceptions included.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active) {
            QApplication::restoreOverrideCursor();
            active = false;
        }
    }
    bool active = true;
};

void mostraPasso(const QString &texto)
{
    if (fQorSplhScr)
        fQorSplhScr->pMensagem(texto);
    QCoreApplication::processEvents();
}
} // namespace

bool fInicializaSistema(QChar tipoBanco)
{
    WaitCursor cursor;

    delete fQorSplhScr;
    fQorSplhScr = new TfQorSplhScr;
    fQorSplhScr->show();
    mostraPasso(QStringLiteral("     Inicializando sistema..."));

    if (!fQorDM)
        fQorDM = new TfQorDM;

    mostraPasso(QStringLiteral("     Lendo parâmetros de inicialização..."));
    mostraPasso(QStringLiteral("     Conectando banco de dados..."));

    const bool result = fConectaBanco(tipoBanco);
    bConectado = result;
    if (result) {
        // a database made by an earlier version lacks the tables, procedures and indexes
        // added since, and perhaps its cache's size (one request on a database that says it
        // has them all)
        try {
            for (const QString &linha : fAtualizaBanco(fQorDM->SQLConnection, mostraPasso))
                pAdicionaLog(linha);
        } catch (const fb::Error &e) {
            pAdicionaLog(QStringLiteral("Índices não verificados: ") + e.message());
        }
    }

    if (result) {
        while (!fQorSplhScr->FormCloseQuery() && !fEncerramentoPedido())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        mostraPasso(QStringLiteral("     OK. Abrindo sistema..."));
        fQorSplhScr->hide();
        delete fQorSplhScr;
        fQorSplhScr = nullptr;
        const QString inicio = fLinhaInicioLog(QDateTime::currentDateTime());
        pAdicionaLog(inicio);
        // also on the terminal: whoever started the program sees that it is open
        std::fprintf(stderr, "%s\n", qPrintable(inicio.section(QStringLiteral("\r\n"), 0, 0)));
        std::fflush(stderr);
        cursor.restore();
    } else {
        cursor.restore();
        const QString motivo = fMotivoSemConexao();
        qordialogs::warn(nullptr, QStringLiteral("Não foi possível conectar o banco de dados")
                                      + (motivo.isEmpty() ? QString() : QStringLiteral("\n\n") + motivo));
    }
    return result;
}

QString fMontaTitulo(const QString &deSysTitulo)
{
    const QString t = deSysTitulo.left(255);
    return (t.trimmed().isEmpty() ? QString::fromUtf8(kTituloPadrao) : t) + QStringLiteral(" - versão ")
           + QString::fromLatin1(kVersaoPrograma);
}

QString fTituloSistema()
{
    QString titulo;
    if (fQorDM && fQorDM->SQLConnection.isAttached()) {
        try {
            fb::Statement st(fQorDM->SQLConnection, fQorDM->SQLConnection.readTransaction(),
                             QStringLiteral("select deSysTitulo from sysconfig where cdconfig is not null"));
            st.execute();
            // no configuration row: the default title
            if (st.fetch() && !st.isNull(0))
                titulo = st.text(0);
            st.close();
        } catch (const fb::Error &e) {
            pAdicionaLog(QStringLiteral("Título do sistema não lido: ") + e.message());
        }
    }
    return fMontaTitulo(titulo);
}

QString fLinhaInicioLog(const QDateTime &quando)
{
    return QStringLiteral("Início da aplicação: ") + quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
           + QStringLiteral("\r\n") + QStringLiteral("=-").repeated(24) + QStringLiteral("=");
}

void pPedeEncerramento()
{
    g_encerrar = true;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [app] {
            // exit() ends only the loops running now: one started afterwards (the login dialog of an activation
            // already queued, a message of work under way) or a request taken before the main loop ran would
            // keep the program alive. Until the request is withdrawn, close what is modal and end the loops.
            static QPointer<QTimer> insiste;
            if (!insiste) {
                insiste = new QTimer(app);
                QObject::connect(insiste, &QTimer::timeout, app, [] {
                    if (!g_encerrar) {
                        insiste->stop();
                        return;
                    }
                    if (QWidget *modal = QApplication::activeModalWidget())
                        modal->close();
                    pInterrompeEspera();
                    QCoreApplication::exit(0);
                });
            }
            insiste->start(50);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

bool fEncerramentoPedido()
{
    return g_encerrar;
}

void pLimpaEncerramento()
{
    g_encerrar = false;
}

bool pCarregaTraducoesQt()
{
    if (!QCoreApplication::instance())
        return false;
    static QPointer<QTranslator> instalado;
    if (instalado)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    // "qt_pt_BR" gathers the catalogues of every Qt module installed
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    instalado = t;
    return true;
}

bool fPreparaAmbienteBanco(const QString &bancoTravas, QString *erro)
{
    // What the program and its engine create (the database files, the engine's lock
    // files) may be shared with the group of the data folder, never with others.
    const mode_t mascara = ::umask(0);
    ::umask((mascara & ~mode_t(070)) | 007);

    const QString pastaDados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/qorvane");
    const QString pastaTravas =
        bancoTravas.isEmpty() ? pastaDados + QStringLiteral("/lock") : fb::lockDirFor(bancoTravas);
    // a FIREBIRD_LOCK of another folder loses rows only on a database file; with every
    // database on a server there is none to guard
    return (bancoTravas.isEmpty() || fb::checkLockEnvironment(pastaTravas, erro))
           && fb::setupEmbeddedEnvironment(pastaDados + QStringLiteral("/firebird"), pastaTravas, erro);
}
