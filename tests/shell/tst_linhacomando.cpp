/*
 * Starts the built qorvane program as a separate process and checks its exit code and printed
 * text, so the command line is tested from outside. Each data row gives arguments, an expected
 * code and text fragments; the test runs the row with a display and again without one. A last test
 * asks for the report list without a display and checks its heading and two file names.
 */
#include "QorTest.h"

#include "UQorInstalacao.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Saida
{
    // Stays -1 when the program fails to start, crashes or runs out of time; no row expects -1, so
    // such a run cannot pass.
    int codigo = -1;
    QString texto; // standard output and error together
};

// Runs the program with a display (the offscreen platform) or without any (no platform
// named, no X or Wayland display), as a terminal without a desktop starts it.
Saida roda(const QStringList &args, bool comTela)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (comTela) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // The platform name goes too: one inherited from the test's own environment would still
        // choose a platform.
        for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    // Merging lets one readAll return a message whichever stream it was written to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qortest::binaryDir() + QStringLiteral("/shell/qorvane"), args);
    Saida s;
    // The wait is at most two minutes. This early return leaves texto empty, so a failure report
    // then shows code -1 and no output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return s;
    s.codigo = p.exitCode();
    s.texto = QString::fromUtf8(p.readAll());
    return s;
}

} // namespace

// The command line: help and version in Portuguese, and a mistaken option told plainly
// with exit code 2, whether a display is there or not.
class TestLinhaDeComando : public QObject
{
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("textos");
        // the package's version: the title bar's, then what the build found of the commit
        QFile arquivo(qortest::binaryDir() + QStringLiteral("/versao/versao-pacote.txt"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString pacote = QString::fromUtf8(arquivo.readAll()).trimmed();
        // With a constant of 1.2, "1.2" and "1.2+git5" pass but "1.20" does not.
        QVERIFY2(pacote == QString::fromLatin1(kVersaoPrograma)
                     || pacote.startsWith(QString::fromLatin1(kVersaoPrograma) + QStringLiteral("+git")),
                 qPrintable(pacote));
        // The newline pins the end of the version: "Qorvane 1.2" plus newline is not found in
        // "Qorvane 1.2+git5".
        const QString versao = QStringLiteral("Qorvane ") + pacote + u'\n';
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{versao};
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{versao};
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QStringList{"Uso: qorvane [opções]", "Opções:", "--create-database <banco>",
                                               "--version", "QORVANE_HOME", "--list-reports"};
        QTest::newRow("-h") << QStringList{"-h"} << 0 << QStringList{"Uso: qorvane [opções]"};
        const QString dica = QStringLiteral("Use \"qorvane --help\" para ver as opções.");
        QTest::newRow("unknown") << QStringList{"--bogus"} << 2
                                 << QStringList{"qorvane: opção desconhecida: --bogus", dica};
        QTest::newRow("unknown single dash") << QStringList{"-x"} << 2
                                             << QStringList{"qorvane: opção desconhecida: -x", dica};
        // The misspelling is the point of this row: the valid --replace before it must not hide
        // the error.
        QTest::newRow("unknown beside a good one") << QStringList{"--replace", "--create-databse", "a.fdb"} << 2
                                                   << QStringList{"opção desconhecida: --create-databse"};
        QTest::newRow("value missing at the end") << QStringList{"--create-database"} << 2
                                                  << QStringList{"qorvane: falta o valor da opção --create-database", dica};
        // The next word is itself an option, so it must not be swallowed as the file name.
        QTest::newRow("an option where the value goes") << QStringList{"--write-defbd", "--replace"} << 2
                                                        << QStringList{"falta o valor da opção --write-defbd"};
        // An equals sign with nothing after it counts as a missing value, even though a complete
        // option follows.
        QTest::newRow("empty value") << QStringList{"--db-user=", "--write-defbd", "x.fdb"} << 2
                                     << QStringList{"falta o valor da opção --db-user"};
        QTest::newRow("value given to a switch") << QStringList{"--replace=sim"} << 2
                                                 << QStringList{"a opção --replace não leva valor"};
    }
    void answers()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QStringList, textos);
        // QVERIFY2 leaves the function at the first failure, so a row failing with a display is
        // not tried without one.
        for (const bool comTela : {true, false}) {
            const Saida s = roda(args, comTela);
            QVERIFY2(s.codigo == codigo, qPrintable(QStringLiteral("%1 (tela %2): código %3\n%4")
                                                        .arg(args.join(u' '))
                                                        .arg(comTela)
                                                        .arg(s.codigo)
                                                        .arg(s.texto)));
            for (const QString &t : textos)
                QVERIFY2(s.texto.contains(t), qPrintable(s.texto));
            // nothing of Qt's own English texts
            for (const char *ingles : {"Usage:", "Options:", "Unknown option", "Missing value", "Displays"})
                QVERIFY2(!s.texto.contains(QLatin1String(ingles)), qPrintable(s.texto));
        }
    }

    // The templates the program finds: from its build folder, those of the source tree.
    void listsTheReportTemplates()
    {
        const Saida s = roda({QStringLiteral("--list-reports")}, false);
        QCOMPARE(s.codigo, 0);
        // Output is merged, so even a warning printed before this heading would fail the check.
        QVERIFY2(s.texto.startsWith(QStringLiteral("Modelos de relatório em ") + qortest::sourceDir() + "/reports"),
                 qPrintable(s.texto));
        // The line breaks and indent make this match a whole list line, not part of a longer name.
        QVERIFY(s.texto.contains("\n  UFrPrdPesagemTransp.fr3\n"));
        QVERIFY(s.texto.contains("\n  URMSysLog2.rep\n"));
    }
};
QOR_TEST(TestLinhaDeComando)
#include "tst_linhacomando.moc"
