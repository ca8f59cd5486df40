/*
 * Exercises backups at two levels: first the plain functions that read the definition file, expand
 * placeholders, build gbak's command and judge its output, then the dialog driving the real gbak.
 * The dialog tests keep DefBD.qor and DefBKP.qor in a temporary directory named by QORVANE_HOME,
 * so both the variable and the files must be in place before a TfAdmBackup is built. They press
 * its buttons, then check the caught messages, the controls and the files left in the bk folder. A
 * restored copy is judged by row counts and by a marker row that init() put in the source
 * database.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "FbClient.h"
#include "QorBackup.h"
#include "UAdmBackup.h"
#include "UQorDefBD.h"
#include "UQorRelogio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QScopeGuard>

namespace {

// Creates the file or replaces its whole content, as UTF-8 and without line-end translation, so
// the CRLF row of keys_data() reaches the parser intact. A failed QVERIFY returns only from this
// helper: the failure is recorded, but the calling test runs on.
void escreve(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// A file that cannot be opened reads as a null string, so a later contains() or comparison fails
// instead of the test stopping here.
QString le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// True when the owner has at least one of read and write, and group and others have neither. Mode
// 0600 passes and 0640 fails on ReadGroup; execute bits are not looked at.
bool somenteDono(const QString &arquivo)
{
    return QFileInfo(arquivo).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner)
           && !(QFileInfo(arquivo).permissions()
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

} // namespace

// The definition file, the placeholders and the tool's output, without running gbak.
class TestAdmBackupDef : public QObject
{
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        // For the ordinary keys exactly two characters after the bracket are dropped, whatever
        // they are, and the rest is kept as written: "= /usr/bin/gbak" loses "= ", and the next
        // row loses "xy". Trailing blanks and quotation marks therefore survive into the field.
        QTest::newRow("two separators skipped") << "[GBAK]: /usr/bin/gbak" << "gbak" << "/usr/bin/gbak";
        QTest::newRow("any two characters") << "[GBAK]xy/opt/gbak" << "gbak" << "/opt/gbak";
        QTest::newRow("trailing blanks kept") << "[PARAMBKP]= -b -v  " << "paramBkp" << "-b -v  ";
        QTest::newRow("lower-case key") << "[bkp]= \"c:\\a b.fbk\"" << "bkp" << "\"c:\\a b.fbk\"";
        QTest::newRow("later line wins") << "[TST]= a.fdb\n[TST]= b.fdb" << "tst" << "b.fdb";
        QTest::newRow("no bracket, no key") << "HIST= x\n[HIST]= h.txt" << "hist" << "h.txt";
        QTest::newRow("unknown key ignored") << "[OUTRA]= 1\n[PARAMTST]= -c" << "paramTst" << "-c";
        // The log keys follow another rule: one character is dropped and the rest trimmed. Under
        // the two-character rule "[log2]=t.log" in the next row would come out as ".log".
        QTest::newRow("log one separator, trimmed") << "[LOG1]=  bk.log  " << "log1" << "bk.log";
        QTest::newRow("log2") << "[log2]=t.log" << "log2" << "t.log";
        QTest::newRow("CRLF line ends") << "[GBAK]= gbak\r\n[BKP]= x.fbk\r\n" << "bkp" << "x.fbk";
    }
    void keys()
    {
        QFETCH(QString, linhas);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("DefBKP.qor");
        escreve(arquivo, linhas);
        const QorDefBkp d = fLeDefBkp(arquivo);
        QVERIFY(d.encontrado);
        // Maps the column's field name to the struct member, so one body serves all rows. A
        // misspelt name in the data yields an empty string and fails the comparison.
        const QHash<QString, QString> campos{{"gbak", d.gbak}, {"paramBkp", d.paramBkp}, {"bkp", d.bkp}, {"paramTst", d.paramTst},
                                             {"tst", d.tst},   {"hist", d.hist},         {"log1", d.log1}, {"log2", d.log2}};
        QCOMPARE(campos.value(campo), valor);
    }
    // The switch is on only for the exact upper-case value SIM, with blanks around it ignored. The
    // key matches in either case, the value does not.
    void logFileMode_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("usa");
        QTest::newRow("SIM") << "[USA_ARQUIVO]= SIM " << true;
        QTest::newRow("lower-case key") << "[usa_arquivo]=SIM" << true;
        QTest::newRow("lower-case value") << "[USA_ARQUIVO]= sim" << false;
        QTest::newRow("other") << "[USA_ARQUIVO]= NAO" << false;
    }
    void logFileMode()
    {
        QFETCH(QString, linha);
        QFETCH(bool, usa);
        QTemporaryDir dir;
        escreve(dir.filePath("DefBKP.qor"), linha);
        QCOMPARE(fLeDefBkp(dir.filePath("DefBKP.qor")).usaArquivo, usa);
    }
    void missingFile()
    {
        QVERIFY(!fLeDefBkp(QStringLiteral("/nonexistent/DefBKP.qor")).encontrado);
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // %MM% is the month and %NN% the minute: with the fixed instant 7 March 2026, 09:05, the
        // date row gives 07, 03 and 2026, and the time row 09 and 05. Numbers are padded to two
        // digits, and lower-case names expand too.
        QTest::newRow("date") << "bk_%DD%%MM%%YYYY%.fbk" << "bk_07032026.fbk";
        QTest::newRow("time, lower case") << "bk_%hh%%nn%.fbk" << "bk_0905.fbk";
        QTest::newRow("user and password") << "%BD_USUARIO%/%bd_senha%" << "SYSDBA/segredo";
        QTest::newRow("nothing") << "plain" << "plain";
    }
    void placeholders()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        const QorVariaveisBkp v{"SYSDBA", "segredo", QDateTime(QDate(2026, 3, 7), QTime(9, 5))};
        QCOMPARE(fTrocaVariaveis(texto, v), resultado);
    }

    // No password among the arguments: it goes to the tool's environment.
    void noPasswordInArguments()
    {
        const QorVariaveisBkp v{"SYSDBA", "segredo", QDateTime(QDate(2026, 3, 7), QTime(9, 5))};
        // The -user and -pas switches disappear together with their values, which are expected in
        // the environment instead. The quotation marks around the file names go too, yet the name
        // with a space stays a single argument. A log name that is not empty adds -y and the
        // expanded path, here with hour 09.
        const QorComandoBkp c = fMontaComando("/usr/bin/gbak", "-b -v -user %BD_USUARIO% -pas %BD_SENHA%",
                                              {"\"/dados/qor vane.fdb\"", "\"/bk/b_%DD%.fbk\""}, "/bk/l_%HH%.log", v);
        QCOMPARE(c.programa, QString("/usr/bin/gbak"));
        QCOMPARE(c.argumentos, (QStringList{"-b", "-v", "/dados/qor vane.fdb", "/bk/b_07.fbk", "-y", "/bk/l_09.log"}));
        QCOMPARE(c.ambiente.value("ISC_USER"), QString("SYSDBA"));
        QCOMPARE(c.ambiente.value("ISC_PASSWORD"), QString("segredo"));
        // a password written into the parameters moves out of them too
        const QorComandoBkp d = fMontaComando("gbak", "-b -PASSWORD masterkey -user SYSDBA", {"a.fdb", "b.fbk"}, {}, v);
        // Only the password switch and its value are taken out; a user written literally stays
        // among the arguments. The password in the parameters wins over the one in v, and the
        // empty log name adds no -y.
        QCOMPARE(d.argumentos, (QStringList{"-b", "-user", "SYSDBA", "a.fdb", "b.fbk"}));
        QCOMPARE(d.ambiente.value("ISC_PASSWORD"), QString("masterkey"));
        // Only the presence of the variable is checked, not its value.
        QVERIFY(!d.ambiente.value("FIREBIRD_LOCK").isNull());
        // parameters without user or password: those of DefBD.qor, through the environment
        const QorComandoBkp e = fMontaComando("gbak", "-b -v", {"servidor/3051:/dados/q.fdb", "b.fbk"}, {}, v);
        // A server and port in front of the database path pass through unchanged.
        QCOMPARE(e.argumentos, (QStringList{"-b", "-v", "servidor/3051:/dados/q.fdb", "b.fbk"}));
        QCOMPARE(e.ambiente.value("ISC_USER"), QString("SYSDBA"));
        QCOMPARE(e.ambiente.value("ISC_PASSWORD"), QString("segredo"));
    }

    // The decision rests on the file name at the end of the path, compared whole: a name that
    // merely begins with gbak, such as gbakx, is refused.
    void onlyGbak()
    {
        QVERIFY(fEhGbak("/usr/bin/gbak"));
        // A backslash separates directories on Windows only, so elsewhere the full path may count
        // as one long name. The bare upper-case name with its extension is then enough to pass.
        QVERIFY(fEhGbak("C:\\Firebird\\bin\\GBAK.EXE") || fEhGbak("GBAK.EXE"));
        QVERIFY(!fEhGbak("/bin/sh"));
        QVERIFY(!fEhGbak("/usr/bin/gbakx"));
    }

    void outputLines()
    {
        // CR LF and LF both end a line, blanks around each line are trimmed, and the end of line
        // after the last text adds no empty entry.
        QCOMPARE(fLinhasSaida("a\r\nb\n  c  "), (QStringList{"a", "b", "c"}));
        QCOMPARE(fLinhasSaida("a\n"), QStringList{"a"});
        const QString fim = "gbak:closing file, committing, and finishing. 1024 bytes written";
        // The end words need not close the line, as a byte count follows them here. They belong to
        // one step: the same line does not count as the end of a restore.
        QVERIFY(fSaidaConcluida({"x", fim}, QorPassoBkp::Backup));
        QVERIFY(!fSaidaConcluida({fim}, QorPassoBkp::Restore));
        // the restore prints one more line after its end words
        QVERIFY(fSaidaConcluida({"gbak:finishing, closing, and going home", "gbak:adjusting the ONLINE and FORCED WRITES flags"},
                                QorPassoBkp::Restore));
    }
};

// The screen with the real gbak, on a copy of the template database held open by the
// program's connection.
class TestAdmBackup : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Holds the definition files and everything the backups write; resetting it deletes the
    // directory with its contents.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_bk;

    QString home(const QString &nome) const { return m_home->filePath(nome); }

    // Writes the definition the dialog reads when it is built, so call this first. An empty bkp or
    // tst selects a name with date and time placeholders; tests that need a known file pass a
    // fixed one. The extra text comes last, and as later lines win it can also override a key.
    void defBkp(const QString &extra, const QString &bkp = QString(), const QString &tst = QString())
    {
        escreve(home("DefBKP.qor"), QStringLiteral("[GBAK]= gbak\n[PARAMBKP]= -b -v\n[BKP]= \"%1\"\n"
                                                   "[PARAMTST]= -c -v\n[TST]= \"%2\"\n[HIST]= %3\n")
                                        .arg(bkp.isEmpty() ? m_bk + "/copia_%DD%%MM%%YYYY%_%HH%%NN%.fbk" : bkp,
                                             tst.isEmpty() ? m_bk + "/teste_%HH%%NN%.fdb" : tst, m_bk + "/hist_%DD%.txt")
                                        + extra);
    }

    // Rows of some tables in the database and in the restored one.
    void comparaLinhas(const QString &restaurada)
    {
        // A second connection, open only while this function runs, reads the restored file beside
        // the live database. A failed comparison returns from this helper alone, not from the
        // test.
        auto copia = std::make_unique<fb::Attachment>();
        copia->attach(restaurada, "SYSDBA", "masterkey");
        for (const char *t : {"ADMUSUA", "SYSTELA", "SYSPARAM", "ADMACESSO", "CADTIPO"}) {
            const QString sql = QStringLiteral("select count(*) from ") + QLatin1String(t);
            QCOMPARE(qortest::scalar(*copia, sql), qortest::scalar(m_db->db(), sql));
        }
        // The marker was inserted by init(), so finding it shows that the data came from this
        // test's database and not from some other copy with the same row counts.
        QCOMPARE(qortest::scalar(*copia, "select vlParam1 from sysparam where cdParam = 'MARCA'"), QString("antes do backup"));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        m_home = std::make_unique<QTemporaryDir>();
        // The variable holds for the whole process, which is why cleanup() unsets it. It has to be
        // set before a dialog looks for its definition file.
        qputenv("QORVANE_HOME", m_home->path().toLocal8Bit());
        QString erro;
        // Names the same database file, user and password that the test connection uses, so gbak
        // works on the database the program holds open.
        QVERIFY2(fGravaDefBD(home("DefBD.qor"), {m_db->database().path(), qortest::dbUser(), qortest::dbPassword(), QString()}, &erro), qPrintable(erro));
        QDir(m_home->path()).mkpath("bk");
        m_bk = home("bk");
        qortest::exec(m_db->db(), "insert into SYSPARAM (cdParam, vlParam1) values ('MARCA', 'antes do backup')");
    }
    void cleanup()
    {
        // The variable goes first, so that it never names a directory already deleted.
        qunsetenv("QORVANE_HOME");
        m_home.reset();
        m_db.reset();
    }

    void layouts()
    {
        defBkp(QString());
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Backup da base de dados"));
        QVERIFY(f.compacto());
        QVERIFY(f.width() >= 281 && f.height() >= 100);
        // isHidden() tells whether a widget was hidden explicitly, so the layouts can be checked
        // without showing the dialog; isVisible() would be false for all of them here.
        QVERIFY(!f.bFazerBkp->isHidden() && !f.pnStatus->isHidden() && f.lbHist->isHidden() && f.deGBAK->isHidden());
        QTest::mouseClick(f.bTogMod, Qt::LeftButton);
        QCOMPARE(f.size(), QSize(700, 450));
        QVERIFY(f.bFazerBkp->isHidden() && !f.lbHist->isHidden() && !f.deGBAK->isHidden() && !f.bSalvarHist->isHidden());
        QCOMPARE(f.deGBAK->text(), QString("gbak"));
        QCOMPARE(f.deParamBkp->text(), QString("-b -v"));
        QVERIFY(msgs.texts().isEmpty());
    }

    // The compact layout titled as the launcher titles it: the title and the status strip whole.
    void compactLayoutShowsItsTitleAndStripWhole()
    {
        defBkp(QString());
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        f.setWindowTitle(QStringLiteral("ADM2100 - Backup da base de dados"));
        qortest::showActive(&f);
        QVERIFY(f.compacto());
        QFont negrito = f.font();
        negrito.setBold(true);
        // The window system draws the title, so its width is estimated from the dialog's font in
        // bold, plus an allowance of 100 pixels.
        QVERIFY2(f.width() >= QFontMetrics(negrito).horizontalAdvance(f.windowTitle()) + 100,
                 qPrintable(QString::number(f.width())));
        // the strip and the buttons inside the window, with the layout's margin below
        const QRect faixa = f.pnStatus->geometry();
        // QRect::bottom() is top plus height minus one: a strip at 80 with height 21 ends at 100,
        // and the window must then be higher than 104.
        QVERIFY2(faixa.height() >= f.pnStatus->minimumHeight() && faixa.bottom() < f.height() - 4,
                 qPrintable(QStringLiteral("strip %1..%2 in %3").arg(faixa.top()).arg(faixa.bottom()).arg(f.height())));
        QVERIFY(f.bFazerBkp->geometry().top() >= 0 && f.bFazerBkp->geometry().bottom() < faixa.top());
        // by keys to the full layout and back: the compact one as whole again
        f.bTogMod->setFocus();
        QTest::keyClick(f.bTogMod, Qt::Key_Space);
        QVERIFY(!f.compacto());
        QTest::keyClick(f.bTogMod, Qt::Key_Space);
        QVERIFY(f.compacto());
        // Retried while events are processed, since the return to the compact size may settle only
        // after the key has been handled.
        QTRY_VERIFY(f.pnStatus->geometry().bottom() < f.height() - 4);
    }

    void missingDefinition()
    {
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        // The constructor itself gives the warning; nothing has been shown or pressed yet.
        QCOMPARE(msgs.texts().size(), 1);
        // the warning names the file it looked for
        QCOMPARE(msgs.texts().constFirst(), QStringLiteral("Arquivo de backup não encontrado: ")
                                                + QDir(fPastaPrograma()).filePath(QStringLiteral("DefBKP.qor")));
        QVERIFY(!f.compacto());
        QVERIFY(f.deGBAK->text().isEmpty());
        QVERIFY(!f.definicaoLida());
        // and the dialog, with nothing to run, is not opened
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
    }

    // Pipe mode: backup, test restore and history in one sequence, started by keys; the focus
    // comes back to "Fazer backup" (the steps disable it), not to the layout switch.
    void wholeSequencePipe()
    {
        defBkp(QString());
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        qortest::showActive(&f);
        if (!f.bFazerBkp->hasFocus())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.bFazerBkp);
        // The key press returns only after the backup, the test restore and the history are done,
        // so the results can be checked on the next line without waiting.
        QTest::keyClick(f.bFazerBkp, Qt::Key_Space);
        QCOMPARE(msgs.texts(), QStringList{"Backup gerado com sucesso"});
        QCOMPARE(QApplication::focusWidget(), f.bFazerBkp);
        QVERIFY(f.pnStatus->text().isEmpty());
        // The names carry the real date and minute, so they are found by pattern. Exactly one of
        // each is expected in the new folder.
        const QStringList copias = QDir(m_bk).entryList({"copia_*.fbk"});
        const QStringList testes = QDir(m_bk).entryList({"teste_*.fdb"});
        QCOMPARE(copias.size(), 1);
        QCOMPARE(testes.size(), 1);
        // one clock reading: the test restored the very file just written
        QVERIFY(somenteDono(m_bk + "/" + copias.first()));
        QVERIFY(somenteDono(m_bk + "/" + testes.first()));
        comparaLinhas(m_bk + "/" + testes.first());
        const QStringList hist = QDir(m_bk).entryList({"hist_*.txt"});
        QCOMPARE(hist.size(), 1);
        QVERIFY(somenteDono(m_bk + "/" + hist.first()));
        const QString texto = le(m_bk + "/" + hist.first());
        QVERIFY(texto.contains("closing file, committing, and finishing"));
        QVERIFY(texto.contains("finishing, closing, and going home"));
        // With -v gbak reports its progress line by line, and those lines must have reached the
        // list on the screen.
        QVERIFY(f.lbHist->count() > 10);
        QVERIFY(f.bFazerBkp->isEnabled() && f.deBkp->isEnabled());
    }

    // Log-file mode: gbak writes its messages into the two logs, which are the history.
    void wholeSequenceLogFile()
    {
        // Both %1 markers take the folder, while %HH% is no numbered marker and is left for the
        // screen to expand. The fixed backup and test names let the files be checked directly.
        defBkp(QStringLiteral("[USA_ARQUIVO]= SIM\n[LOG1]= %1/bk_%HH%.log\n[LOG2]= %1/tst_%HH%.log\n").arg(m_bk),
               m_bk + "/copia.fbk", m_bk + "/teste.fdb");
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        f.show();
        QVERIFY(f.usaArquivo());
        QCOMPARE(f.bSalvarHist->text(), QString("Histórico auto."));
        QVERIFY(!f.bSalvarHist->isEnabled());
        // One field shows the names of both logs, joined by the slash.
        QVERIFY(f.deHist->text().contains(" / "));
        QTest::mouseClick(f.bFazerBkp, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{"Backup gerado com sucesso"});
        comparaLinhas(m_bk + "/teste.fdb");
        const QStringList logs = QDir(m_bk).entryList({"*.log"});
        QCOMPARE(logs.size(), 2);
        for (const QString &l : logs)
            QVERIFY(somenteDono(m_bk + "/" + l));
        QVERIFY(le(m_bk + "/" + QDir(m_bk).entryList({"bk_*.log"}).first()).contains("committing"));
        QVERIFY(!f.bSalvarHist->isEnabled());
    }

    // The existing backup: No ends the step quietly, Yes replaces it.
    void existingBackup()
    {
        // Names without placeholders make the second run meet the same file as the first.
        defBkp(QString(), m_bk + "/fixo.fbk", m_bk + "/fixo.fdb");
        escreve(m_bk + "/fixo.fbk", "velho");
        qortest::MessageCatcher msgs(QorAnswer::No);
        TfAdmBackup f;
        f.show();
        QTest::mouseClick(f.bTogMod, Qt::LeftButton);
        QTest::mouseClick(f.bBackup, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{"Já existe um arquivo de backup com este nome. Deseja apagar o arquivo e continuar?"});
        // Answering No leaves the old content, runs no gbak, as the empty list shows, and gives
        // the button back.
        QCOMPARE(le(m_bk + "/fixo.fbk"), QString("velho"));
        QCOMPARE(f.lbHist->count(), 0);
        QVERIFY(f.bBackup->isEnabled());

        // Yes: the old file goes and a real backup takes its place
        msgs.clear();
        msgs.answer = QorAnswer::Yes;
        QTest::mouseClick(f.bBackup, Qt::LeftButton);
        QCOMPARE(msgs.texts().value(0), QString("Já existe um arquivo de backup com este nome. Deseja apagar o arquivo e continuar?"));
        // The old file held five bytes, so a size above 1000 means that it was replaced.
        QVERIFY(QFileInfo(m_bk + "/fixo.fbk").size() > 1000);
        QVERIFY(f.bBackup->isEnabled());
    }

    // "Testar backup" pressed minutes after "Fazer backup" restores the backup just made,
    // into the test file of that same clock reading; before any backup it takes the names
    // of its own moment.
    void testOfTheLastBackup()
    {
        defBkp(QString());
        QDateTime agora(QDate(2026, 3, 9), QTime(10, 15, 20));
        // The clock reads agora by reference, so changing the variable moves the time the screen
        // sees.
        pDefineRelogio([&agora] { return agora; });
        // Restores the clock even when a check returns early; otherwise it would keep a reference
        // to a local variable that is gone.
        const auto volta = qScopeGuard([] { pDefineRelogio(nullptr); });
        qortest::MessageCatcher msgs;
        TfAdmBackup f;
        f.show();
        QTest::mouseClick(f.bTogMod, Qt::LeftButton);

        // nothing made yet: the test looks for the backup of this minute, which is not there
        QTest::mouseClick(f.bTesteBkp, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{"ERRO AO TESTAR BACKUP (teste de dados retornou resultado incompatível)"});
        QVERIFY(f.lbHist->count() > 0); // gbak's own reason
        msgs.clear();

        QTest::mouseClick(f.bBackup, Qt::LeftButton);
        QVERIFY(msgs.texts().isEmpty());
        QVERIFY(QFileInfo(m_bk + "/copia_09032026_1015.fbk").size() > 1000);

        int restauracoes = 0;
        // The steps add up: 10:15 becomes 10:22 and then 11:27. Both restores must still use the
        // names of 10:15, although the second falls in another hour.
        for (const int minutos : {7, 65}) {
            agora = agora.addSecs(60 * minutos);
            QTest::mouseClick(f.bTesteBkp, Qt::LeftButton);
            QVERIFY2(msgs.texts().isEmpty(), qPrintable(msgs.texts().join(u'|')));
            ++restauracoes;
            // The list keeps the lines of earlier steps, so the end words appear once after the
            // first restore and twice after the second.
            QCOMPARE(f.lbHist->findItems("finishing, closing, and going home", Qt::MatchContains).size(), restauracoes);
            comparaLinhas(m_bk + "/teste_1015.fdb");
            QVERIFY(somenteDono(m_bk + "/teste_1015.fdb"));
            QCOMPARE(QDir(m_bk).entryList({"teste_*"}), QStringList{"teste_1015.fdb"});
            // gbak -c makes a new file only (the screen deletes no test file beforehand)
            QVERIFY(QFile::remove(m_bk + "/teste_1015.fdb"));
        }

        // a later backup is the one the next test restores
        msgs.clear();
        // The clock stands at 11:27, which becomes the reading that the test at 11:30 must reuse.
        QTest::mouseClick(f.bBackup, Qt::LeftButton);
        QVERIFY(QFileInfo(m_bk + "/copia_09032026_1127.fbk").size() > 1000);
        agora = agora.addSecs(60 * 3);
        QTest::mouseClick(f.bTesteBkp, Qt::LeftButton);
        QVERIFY2(msgs.texts().isEmpty(), qPrintable(msgs.texts().join(u'|')));
        QVERIFY(QFileInfo::exists(m_bk + "/teste_1127.fdb"));
        QVERIFY(!QFileInfo::exists(m_bk + "/teste_1130.fdb"));
    }

    // The live database is never a target; a failed step gives the controls back.
    void refusals()
    {
        // The backup target is the live database itself, and the catcher answers Yes, so even a
        // consent to overwrite must not get past the refusal.
        defBkp(QString(), m_db->database().path(), m_bk + "/t.fdb");
        qortest::MessageCatcher msgs(QorAnswer::Yes);
        TfAdmBackup f;
        f.show();
        QTest::mouseClick(f.bFazerBkp, Qt::LeftButton);
        QCOMPARE(msgs.texts().size(), 1);
        QVERIFY(msgs.texts().first().startsWith("O arquivo de backup não pode ser a base de dados em uso"));
        QCOMPARE(f.pnStatus->text(), QString("Gerando arquivo de backup..."));
        // the live database's file is whole (on a server, the file the server opens)
        const QString banco = m_db->database().path();
        // On a server the name has the host in front, so the path starts after the first colon:
        // "servidor/3051:/dados/q.fdb" gives "/dados/q.fdb". The size shows that the file was
        // neither emptied nor deleted.
        QVERIFY(QFileInfo(qortest::serverMode() ? banco.mid(banco.indexOf(u':') + 1) : banco).size() > 100000);

        // a restore over the live database is refused as well
        msgs.clear();
        // Texts typed into the fields count for the next step without the definition file being
        // read again.
        f.deBkp->setText(m_bk + "/x.fbk");
        f.deTst->setText(m_db->database().path());
        QTest::mouseClick(f.bTogMod, Qt::LeftButton);
        QTest::mouseClick(f.bTesteBkp, Qt::LeftButton);
        QVERIFY(msgs.texts().first().startsWith("O arquivo de teste não pode ser a base de dados em uso"));

        // gbak fails (a backup that does not exist): its error, then the controls again
        msgs.clear();
        f.deTst->setText(m_bk + "/t.fdb");
        QTest::mouseClick(f.bTesteBkp, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{"ERRO AO TESTAR BACKUP (teste de dados retornou resultado incompatível)"});
        QVERIFY(f.bTesteBkp->isEnabled() && f.deTst->isEnabled());

        // only gbak is started
        msgs.clear();
        f.deGBAK->setText("/bin/sh");
        // A name not used before, so no question about an existing file comes ahead of the error.
        f.deBkp->setText(m_bk + "/y.fbk");
        QTest::mouseClick(f.bBackup, Qt::LeftButton);
        QCOMPARE(msgs.texts(), QStringList{"ERRO AO GERAR BACKUP"});
        QVERIFY(!QFileInfo::exists(m_bk + "/y.fbk"));
    }
};

// The moc file included below supplies the meta-object code for the Q_OBJECT classes defined in
// this .cpp; without it they would not link.
QOR_TEST(TestAdmBackupDef)
QOR_DB_TEST(TestAdmBackup)
#include "tst_backup.moc"
