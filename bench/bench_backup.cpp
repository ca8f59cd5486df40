// The backup screen's backup in its pipe mode (gbak -b -v, its verbose output read by the
// screen into the history list) against gbak alone on the same database with the same
// arguments, its output read and thrown away: started as the screen starts it (idle
// priority), and at the normal priority. The three roads take turns, the one that goes
// first changing every round, on one fresh database with some bulk in it; CPU times of
// the program and of gbak beside the wall clock.
//
// Usage: bench_backup [rows] [rounds]   (defaults 200000 and 5)

#include "BenchSupport.h"
#include "FbEnvironment.h"
#include "QorDialogs.h"
#include "UAdmBackup.h"
#include "UQorDefBD.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

qint64 nsDe(const timeval &t)
{
    return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000;
}

// CPU time (user and system) of the children waited for, and of this process.
qint64 cpuFilhos()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return nsDe(u.ru_utime) + nsDe(u.ru_stime);
}

qint64 cpuProprio0()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return nsDe(u.ru_utime) + nsDe(u.ru_stime);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 200000);
    const int rounds = bench::intArg(argc, argv, 2, 5);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    db.executeImmediate(QStringLiteral("create table BENCHROWS (ID integer not null primary key, NM varchar(60))"));
    db.executeImmediate(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                       "insert into BENCHROWS values (:i, 'Linha de teste ' || :i); i = i + 1; end end")
                            .arg(rows));

    const QString home = banco.dir().filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("QORVANE_HOME", QFile::encodeName(home));
    QString erro;
    if (!fGravaDefBD(QDir(home).filePath(QStringLiteral("DefBD.qor")),
                     {banco.path(), QStringLiteral("SYSDBA"), QStringLiteral("bench"), QString()}, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QString screenFile = banco.dir().filePath(QStringLiteral("tela.fbk"));
    const QString rawFile = banco.dir().filePath(QStringLiteral("gbak.fbk"));
    QFile def(QDir(home).filePath(QStringLiteral("DefBKP.qor")));
    if (!def.open(QIODevice::WriteOnly))
        return 1;
    def.write(QStringLiteral("[GBAK]= gbak\n[PARAMBKP]= -b -v\n[BKP]= \"%1\"\n[PARAMTST]= -c -v\n[TST]= \"%2\"\n"
                             "[HIST]= %3\n")
                  .arg(screenFile, banco.dir().filePath(QStringLiteral("teste.fdb")),
                       banco.dir().filePath(QStringLiteral("hist.txt")))
                  .toLocal8Bit());
    def.close();
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Yes; });

    TfAdmBackup tela;
    tela.show();
    if (tela.compacto())
        tela.bTogMod->click(); // the whole screen: the backup button alone
    QCoreApplication::processEvents();

    int linhasTela = 0;
    qint64 bytesGbak = 0;
    // gbak alone, as the screen starts it (at idle priority) or at the normal priority:
    // on a loaded machine the priority alone changes its time
    auto gbakSozinho = [&](bool baixa, qint64 &cpuProprio, qint64 &cpuFilho) {
        QFile::remove(rawFile);
        QProcess p;
        QProcessEnvironment env = fb::toolEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("bench"));
        p.setProcessEnvironment(env);
        if (baixa)
            p.setChildProcessModifier([] {
                ::umask(077);
                ::setpriority(PRIO_PROCESS, 0, 10);
            });
        p.setProcessChannelMode(QProcess::MergedChannels);
        const qint64 proprio0 = cpuProprio0(), filhos0 = cpuFilhos();
        QElapsedTimer c;
        c.start();
        p.start(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-v"), banco.path(), rawFile});
        bytesGbak = 0;
        while (p.waitForReadyRead(-1))
            bytesGbak += p.readAll().size();
        p.waitForFinished(-1);
        bytesGbak += p.readAll().size();
        const qint64 ns = c.nsecsElapsed();
        cpuProprio = cpuProprio0() - proprio0;
        cpuFilho = cpuFilhos() - filhos0;
        return ns;
    };
    auto pelaTela = [&](qint64 &cpuProprio, qint64 &cpuFilho) {
        QFile::remove(screenFile);
        tela.lbHist->clear();
        const qint64 proprio0 = cpuProprio0(), filhos0 = cpuFilhos();
        QElapsedTimer c;
        c.start();
        tela.bBackup->click();
        const qint64 ns = c.nsecsElapsed();
        cpuProprio = cpuProprio0() - proprio0;
        cpuFilho = cpuFilhos() - filhos0;
        linhasTela = tela.lbHist->count();
        return ns;
    };
    // three roads a round, the one that goes first turning every round
    std::vector<qint64> tTela, tBaixa, tNormal, cpuTela, cpuGbakTela, cpuGbak, cpuSozinho;
    for (int r = 0; r < 1 + rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            qint64 proprio = 0, filho = 0, ns = 0;
            switch ((r + k) % 3) {
            case 0:
                ns = pelaTela(proprio, filho);
                if (r > 0) {
                    tTela.push_back(ns);
                    cpuTela.push_back(proprio);
                    cpuGbakTela.push_back(filho);
                }
                break;
            case 1:
                ns = gbakSozinho(true, proprio, filho);
                if (r > 0) {
                    tBaixa.push_back(ns);
                    cpuGbak.push_back(filho);
                    cpuSozinho.push_back(proprio);
                }
                break;
            default:
                ns = gbakSozinho(false, proprio, filho);
                if (r > 0)
                    tNormal.push_back(ns);
                break;
            }
        }
    }
    const double s = double(bench::median(tTela)) / 1e6, g = double(bench::median(tBaixa)) / 1e6,
                 n = double(bench::median(tNormal)) / 1e6;
    std::printf("backup of a database with %d extra rows, %d rounds (medians)\n", rows, rounds);
    std::printf("  gbak -b -v alone at idle priority as the screen starts it, output read (%lld bytes): %8.1f ms\n",
                bytesGbak, g);
    std::printf("  gbak -b -v alone at normal priority, output read:   %8.1f ms\n", n);
    std::printf("  the screen's backup, %d lines in its list:           %8.1f ms\n", linhasTela, s);
    std::printf("  ratio: %.2fx gbak as the screen starts it (goal at most 1.2x); %.2fx gbak at normal priority\n",
                s / g, s / n);
    // the program's own CPU includes its embedded engine answering gbak's locks, on both roads
    std::printf("  CPU: the program while the screen ran gbak %.1f ms, while gbak ran alone %.1f ms; "
                "gbak under the screen %.1f ms, alone %.1f ms\n",
                double(bench::median(cpuTela)) / 1e6, double(bench::median(cpuSozinho)) / 1e6,
                double(bench::median(cpuGbakTela)) / 1e6, double(bench::median(cpuGbak)) / 1e6);
    return 0;
}
