// Shell figures: from process start to the login dialog painted (a copy of this program
// runs the real start-up on a fresh embedded database; the splash's 1500 ms minimum is
// taken off), and building the menu for 500 registered screens.
#include "BenchSupport.h"
#include "UQorDefBD.h"
#include "UQorMenu.h"
#include "USys0001.h"
#include "USysLogin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Reports once the login dialog has painted itself: what the user waits for.
class LoginPainted : public QObject
{
protected:
    // Installed on the application, so it sees the events of every object in the GUI thread.
    // Everything but a paint of the login dialog returns false and goes on to its receiver
    // untouched.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !qobject_cast<TfSysLogin *>(watched))
            return false;
        // The paint is delivered here by hand because a filter runs before its receiver: reporting
        // first would leave the dialog's own painting out of the time. event() is protected in
        // QWidget but public in QObject, hence the cast; the virtual call still reaches the
        // dialog.
        static_cast<QObject *>(watched)->event(e);
        std::printf("LOGIN\n");
        // The parent reads stdout through a pipe, which is buffered, and _Exit need not flush it;
        // without this flush the marker could be lost.
        std::fflush(stdout);
        std::_Exit(0);
    }
};

// The program's road up to the login dialog; prints one line when the dialog has painted.
int ateLogin(int argc, char **argv)
{
    QApplication app(argc, argv);
    LoginPainted vigia;
    // Installed before the main window is constructed, so a login dialog painted at any later
    // point is caught.
    app.installEventFilter(&vigia);
    TfSys0001 w;
    if (!w.iniciado())
        return 1;
    w.show();
    return app.exec();
}

// Returns the milliseconds from just before the process starts to the arrival of its LOGIN marker,
// or -1 if it never arrives.
double roadToLogin(const QString &programa, const QString &pasta, const QString &fbRoot)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QORVANE_HOME"), pasta);
    env.insert(QStringLiteral("FIREBIRD"), fbRoot + QStringLiteral("/root"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), fbRoot + QStringLiteral("/lock"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, {QStringLiteral("--ate-login")});
    // The 30 seconds apply to each wait, not to the whole start: other output is read, dropped and
    // waited past. The loop ends without a result when the child exits early or stays silent that
    // long.
    while (p.waitForReadyRead(30000)) {
        if (p.readAll().contains("LOGIN")) {
            // Taken before waiting for the exit, so the child's end is not counted.
            const double ms = double(t.nsecsElapsed()) / 1e6;
            p.waitForFinished(10000);
            return ms;
        }
    }
    p.kill();
    p.waitForFinished();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // The child's mode is handled before this function makes its QApplication, because ateLogin
    // makes its own and a process may hold only one. FIREBIRD and FIREBIRD_LOCK come from
    // roadToLogin.
    if (argc > 1 && qstrcmp(argv[1], "--ate-login") == 0) {
        QString err;
        if (!fb::setupEmbeddedEnvironment(qEnvironmentVariable("FIREBIRD"), qEnvironmentVariable("FIREBIRD_LOCK"), &err))
            return 1;
        return ateLogin(argc, argv);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir pasta;
    QTemporaryDir fb;
    const QString banco = pasta.filePath(QStringLiteral("bench.fdb"));
    if (!bench::startEngine(fb) || !bench::createProgramDatabase(banco, generateAdminPassword()))
        return 1;
    QString err;
    // Written to the folder that roadToLogin hands to the child as QORVANE_HOME, beside the
    // database it names.
    if (!fGravaDefBD(pasta.filePath(QStringLiteral("DefBD.qor")),
                     QorDefBD{banco, QStringLiteral("SYSDBA"), QStringLiteral("x"), QString()}, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    const int rodadas = 5;
    double melhor = 1e9;
    double soma = 0;
    for (int i = 0; i < rodadas; ++i) {
        const double ms = roadToLogin(QCoreApplication::applicationFilePath(), pasta.path(), fb.path());
        if (ms < 0) {
            std::fprintf(stderr, "the login dialog did not show\n");
            return 1;
        }
        melhor = qMin(melhor, ms);
        soma += ms;
    }
    // The fixed 1500 ms comes off both figures: a best of 1740 ms is reported as 240 ms.
    std::printf("process start to login dialog painted: best %.0f ms, mean %.0f ms; without the splash's 1500 ms: "
                "best %.0f ms, mean %.0f ms (goal 300 ms)\n",
                melhor, soma / rodadas, melhor - 1500, soma / rodadas - 1500);

    QorMatrix linhas;
    // Ten groups of five menus with ten items each. For example, i = 237 gives group G04, menu 4
    // (37 / 10 + 1) and item 7, so the code is G0447; item 0 of each menu carries the differing
    // flags.
    for (int i = 0; i < 500; ++i) {
        const QString grp = QStringLiteral("G%1").arg(i / 50, 2, 10, QLatin1Char('0'));
        const int menu = (i % 50) / 10 + 1;
        const int item = i % 10;
        linhas << QStringList{QStringLiteral("%1%2%3").arg(grp).arg(menu).arg(item),
                              QStringLiteral("Tela %1").arg(i),
                              item == 0 ? QStringLiteral("S") : QStringLiteral("N"),
                              QStringLiteral("OBJ%1").arg(i),
                              grp,
                              QStringLiteral("Grupo ") + grp,
                              QString::number(i / 50),
                              QString::number(menu),
                              QString::number(item == 0 ? 0 : 1),
                              item == 0 ? QStringLiteral("S") : QStringLiteral("N"),
                              QString::number(item)};
    }
    QMenuBar barra;
    QorMenuAcoes acoes;
    acoes.tela = [](QAction *) {};
    const int voltas = 20;
    qint64 total = 0, apagar = 0;
    for (int i = 0; i < voltas; ++i) {
        QElapsedTimer t;
        t.start();
        pMontaMenu(&barra, linhas, acoes);
        total += t.nsecsElapsed();
        // the menus a rebuild replaces go away with their deferred deletes, as in the event
        // loop, before the next build (timed apart)
        t.restart();
        // No event loop runs here, so deferred deletes must be sent explicitly; otherwise replaced
        // menus would pile up over the 20 builds and weigh on later ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        apagar += t.nsecsElapsed();
    }
    std::printf("menu build, 500 screens: %.2f ms (goal 50 ms); the menus replaced deleted afterwards: %.2f ms\n",
                double(total) / 1e6 / voltas, double(apagar) / 1e6 / voltas);
    return 0;
}
