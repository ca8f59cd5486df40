// The backup screen's backup in its pipe mode (gbak -b -v, its verbose output read by the
// screen into the history list) against gbak alone on the same database with the same
// arguments, its output read and thrown away. The roads alternate, the one that goes
// first swapping every round, on one fresh database with some bulk in it.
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
    const bench::Alternated t = bench::alternate(
        1, rounds,
        [&] {
            QFile::remove(screenFile);
            tela.lbHist->clear();
            QElapsedTimer c;
            c.start();
            tela.bBackup->click();
            const qint64 ns = c.nsecsElapsed();
            linhasTela = tela.lbHist->count();
            return ns;
        },
        [&] {
            QFile::remove(rawFile);
            QProcess p;
            QProcessEnvironment env = fb::toolEnvironment();
            env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
            env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("bench"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            QElapsedTimer c;
            c.start();
            p.start(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-v"), banco.path(), rawFile});
            bytesGbak = 0;
            while (p.waitForReadyRead(-1))
                bytesGbak += p.readAll().size();
            p.waitForFinished(-1);
            bytesGbak += p.readAll().size();
            return c.nsecsElapsed();
        });
    const double s = double(bench::median(t.first)) / 1e6, g = double(bench::median(t.second)) / 1e6;
    std::printf("backup of a database with %d extra rows, %d rounds (medians)\n", rows, rounds);
    std::printf("  gbak -b -v alone, output read (%lld bytes):  %8.1f ms\n", bytesGbak, g);
    std::printf("  the screen's backup, %d lines in its list:   %8.1f ms\n", linhasTela, s);
    std::printf("  ratio: %.2fx (goal at most 1.2x)\n", s / g);
    return 0;
}
