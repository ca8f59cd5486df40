/*
 * Drives the two log reports, their SQL filter builders and the database structure files against a
 * fresh database for every test function. Set-up runs four statements under two users through the
 * SQL executor, and the words Alfa, Beta and Gama in them later tell which log rows a report kept.
 * Reports asked for by button clicks go to a hook that turns them into text, so a test reads them
 * by the order of the clicks. The filter tests compare SQL text alone, and the last test covers a
 * button that depends on a stored setting.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "ReportEngine.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "URelAdmSyslog.h"
#include "URelSysLog2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

namespace {

// Every report that would reach a window or a printer, written to PDF and read back.
struct Relatorios
{
    // The hook keeps a pointer to this object, so the object must stay in place while the hook is
    // set; the destructor takes it out.
    Relatorios()
    {
        report::setOutputHook([this](const report::Document &doc, report::View view, const QString &) {
            // The number of texts so far names the file: the first report is r0.pdf and ends up as
            // textos[0].
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(textos.size()));
            doc.writePdf(pdf);
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            // The output is read only once the converter has ended. If it gives nothing, an empty
            // text is still added, so later indexes keep matching the clicks.
            p.waitForFinished();
            textos << QString::fromUtf8(p.readAllStandardOutput());
            vistas << view;
            return true;
        });
    }
    ~Relatorios() { report::setOutputHook(nullptr); }
    QTemporaryDir dir;
    QStringList textos;
    QList<report::View> vistas;
};

} // namespace

class TestRelSysLog : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Usable only between init() and cleanup(), while m_db holds a database.
    fb::Attachment &db() { return m_db->db(); }

    // The user is set before the batch runs, since the reports later tell the log rows apart by
    // user. A failed comparison here leaves only this helper, not its caller.
    void executa(const QString &usuario, const QStringList &comandos)
    {
        pDefineUsuario(usuario);
        QCOMPARE(fSQLExec(nullptr, comandos, true, false, false, true, false), 0);
    }

private slots:
    void filtroAnalitico_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("idLog");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("filtro");
        // Kind "T" adds no condition, and neither does an empty one in the period row; the filter
        // then stays at the neutral 1=1, to which conditions can be appended.
        QTest::newRow("nothing") << "" << "T" << "" << "" << "" << QStringList{} << "1=1";
        QTest::newRow("user and kind") << "adm" << "U" << "" << "" << "" << QStringList{}
                                       << "1=1 and s.cdusuainc = 'adm' and s.idLog = 'U'";
        QTest::newRow("table") << "" << "T" << "SYS" << "" << "" << QStringList{}
                               << "1=1 and s.NMTABELA like '%' || 'SYS' || '%' ";
        // Dates are month/day/year, so this is 31 January to 1 February. The cast drops the time
        // of day, which keeps the whole last day inside the range.
        QTest::newRow("period") << "" << "" << "" << "01/31/2026" << "02/01/2026" << QStringList{}
                                << "1=1 AND cast(s.DtLog as date) >= '01/31/2026' AND cast(s.DtLog as date) <= '02/01/2026'";
        // The line of blanks gives no condition, while the blanks around O'K stay part of the
        // search and its quote is doubled for SQL. The comparison is exact, so the double space
        // before "and" and the space at the end count too.
        QTest::newRow("two lines, a blank one between, blanks kept")
            << "" << "T" << "" << "" << "" << QStringList{"UPDATE", "   ", " O'K "}
            << "1=1 and UPPER(substring(s.DELOG from 1 for 5000)) LIKE upper('%' || 'UPDATE' || '%')  and "
               "UPPER(substring(s.DELOG from 1 for 5000)) LIKE upper('%' || ' O''K ' || '%') ";
    }
    void filtroAnalitico()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, idLog);
        QFETCH(QString, tabela);
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QStringList, linhas);
        QFETCH(QString, filtro);
        QCOMPARE(fFiltroSysLog(usuario, idLog, tabela, ini, fim, linhas), filtro);
    }

    void filtroPersonalizado_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("filtro");
        // Unlike the first builder, this one starts from nothing and puts " and " before each
        // condition, so its result only fits after an existing condition.
        QTest::newRow("nothing") << "" << "" << "" << "" << "";
        // The text is upper-cased by the builder, Sysparam becoming SYSPARAM, but the user is used
        // as given and matched as a part of the name.
        QTest::newRow("all") << "01/31/2026" << "02/01/2026" << "ad" << "Sysparam"
                             << " and cast(dtLog as date) >= '01/31/2026' and cast(dtLog as date) <= '02/01/2026' and "
                                "cdUsuaInc like '%ad%' and upper(deLog) like '%SYSPARAM%'";
    }
    void filtroPersonalizado()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QString, usuario);
        QFETCH(QString, texto);
        QFETCH(QString, filtro);
        QCOMPARE(fFiltroSysLog2(ini, fim, usuario, texto), filtro);
    }

    // Qt Test calls this before each test function and each data row, so no test sees rows changed
    // by another.
    void init()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::exec(db(), QStringLiteral("update sysconfig set DEPATHREL = '%1/reports/'").arg(qortest::sourceDir()));
        // Emptied before the four statements below, so that log rows from the template cannot
        // satisfy or spoil a search.
        qortest::exec(db(), "delete from syslog");
        // Alfa occurs only in the insert by adm and Beta only in the update. The delete by ope
        // must come last, as it removes the row that the update needs.
        executa("adm", {"insert into SYSPARAM (cdParam, vlParam1) values ('TESTE_A', 'Alfa')",
                        "update SYSPARAM set vlParam2 = 'Beta' where cdParam = 'TESTE_A'"});
        executa("ope", {"insert into CADTIPO (cdTipo, deTipo) values ('98', 'Tipo Gama')",
                        "delete from SYSPARAM where cdParam = 'TESTE_A'"});
    }
    void cleanup()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // Executor-written rows through the three layouts, filtered by user, kind and text.
    void relatorios()
    {
        // init() leaves "ope" as the current user, so the user is set again before the form is
        // built.
        pDefineUsuario("adm");
        qortest::MessageCatcher msgs;
        Relatorios r;
        TfRelAdmSyslog f;
        qortest::showActive(&f);
        QCOMPARE(f.IdLog->currentText(), QString("T - TODOS"));
        QVERIFY(f.bAbreTextDiff->isHidden());

        // user "ope", typed and left with Enter: the name shows
        qortest::exec(db(), "insert into ADMUSUA (cdUsua, nmUsua) values ('ope', 'OPERADOR')");
        f.CdUsua->setFocus();
        QTest::keyClicks(f.CdUsua, "OPE");
        QTest::keyClick(f.CdUsua, Qt::Key_Return);
        // The field turns the typed OPE into lower case, the form in which the user was inserted
        // and logged.
        QCOMPARE(f.CdUsua->Text(), QString("ope"));
        QCOMPARE(f.nmUsua->text(), QString("OPERADOR"));
        f.rgTpRel->setItemIndex(1);
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        QCOMPARE(r.textos.size(), 1);
        QCOMPARE(r.vistas.first(), report::View::Preview);
        // The text goes into the failure message, which shows what the report really held.
        QVERIFY2(r.textos[0].contains("Gama"), qPrintable(r.textos[0]));
        QVERIFY(r.textos[0].contains("CADTIPO"));
        QVERIFY(r.textos[0].contains("EXCLUSÃO"));
        // Alfa was logged under adm, so its absence proves the user filter.
        QVERIFY(!r.textos[0].contains("Alfa"));

        // kind: only the deletes of that user
        f.IdLog->setCurrentIndex(3);
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        // Both rows of "ope" passed before; with the kind chosen only the delete of TESTE_A is
        // left and the insert of Tipo Gama drops out.
        QVERIFY(r.textos[1].contains("TESTE_A"));
        QVERIFY(!r.textos[1].contains("Tipo Gama"));

        // F5 clears: every user, every kind; the text filter, one line per condition
        QTest::keyClick(f.CdUsua, Qt::Key_F5);
        QVERIFY(f.CdUsua->Text().isEmpty());
        QCOMPARE(f.IdLog->currentIndex(), 0);
        // Both lines must match, in any letter case. The insert with Alfa names vlParam1 and not
        // vlParam2, so only the update passes.
        f.DeLog->setPlainText("vlparam2\nbeta");
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        QVERIFY(r.textos[2].contains("Beta"));
        QVERIFY(!r.textos[2].contains("Alfa"));
        QVERIFY(!r.textos[2].contains("Gama"));

        // summary: counted per user, kind and table
        f.DeLog->clear();
        // The text filter is cleared first, or the summary would count the update alone and "ope"
        // would be missing.
        f.rgTpRel->setItemIndex(0);
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        QVERIFY(r.textos[3].contains("adm"));
        QVERIFY(r.textos[3].contains("ope"));
        QVERIFY(r.textos[3].contains("Total geral"));

        // the adjusted layout fills the table filter
        f.rgTpRel->button(2)->click();
        // Choosing this layout by a click puts SYSCONFIG in the table field, and the report name
        // ends with that table.
        QCOMPARE(f.NMTABELA->text(), QString("SYSCONFIG"));
        QCOMPARE(f.fNomeRelatorio(), QString("UFRSYSLOGANASYSCONFIG"));
        f.NMTABELA->setText("SYSPAR");
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        // SYSPAR is only part of SYSPARAM, so the table filter matches inside the name; the row
        // for CADTIPO is left out.
        QVERIFY(r.textos[4].contains("Alfa"));
        QVERIFY(!r.textos[4].contains("Gama"));
        f.rgTpRel->button(1)->click();
        // Going back to the other layout keeps the table that was typed.
        QCOMPARE(f.NMTABELA->text(), QString("SYSPAR"));
        QVERIFY(msgs.texts().isEmpty());
    }

    void usuarioInvalido()
    {
        qortest::MessageCatcher msgs;
        TfRelAdmSyslog f;
        qortest::showActive(&f);
        f.CdUsua->setFocus();
        QTest::keyClicks(f.CdUsua, "zzz");
        QTest::keyClick(f.CdUsua, Qt::Key_Return);
        // The whole list is compared, so a second message for the same mistake would fail the
        // test.
        QCOMPARE(msgs.texts(), QStringList{"Usuário inválido"});
        QVERIFY(f.XollaMain->Erro);
        QVERIFY(f.nmUsua->text().isEmpty());
    }

    // The second report: mixed-case statements are found by upper-cased text.
    void relatorioPersonalizado()
    {
        qortest::MessageCatcher msgs;
        Relatorios r;
        TfRelSysLog2 f;
        qortest::showActive(&f);
        f.deLog->setFocus();
        QTest::keyClicks(f.deLog, "tipo gama");
        // The field upper-cases while typing; the report still prints the statement as it was
        // written, hence the search for "Gama" below.
        QCOMPARE(f.deLog->text(), QString("TIPO GAMA"));
        QTest::mouseClick(f.bVisualizar, Qt::LeftButton);
        QCOMPARE(r.textos.size(), 1);
        QVERIFY2(r.textos[0].contains("Gama"), qPrintable(r.textos[0]));
        QVERIFY(!r.textos[0].contains("Alfa"));
        f.cdUsuaInc->setText("adm");
        // With the text left in, no row of adm would match, as Tipo Gama belongs to "ope".
        f.deLog->clear();
        QTest::mouseClick(f.bImprimir, Qt::LeftButton);
        QCOMPARE(r.vistas.last(), report::View::Print);
        QVERIFY(r.textos[1].contains("Alfa"));
        QVERIFY(!r.textos[1].contains("Gama"));
        QVERIFY(msgs.texts().isEmpty());
    }

    // The structure files on a fresh database: the widths of each column.
    void verificaBase()
    {
        QTemporaryDir pasta;
        qortest::MessageCatcher msgs;
        const QStringList criados = fGeraVerifBase(nullptr, pasta.path());
        QCOMPARE(criados.size(), 3);
        // Gives the lines without their CRLF. An unreadable file gives an empty list, and one that
        // does not end in CRLF gives a single line saying so, which the checks below then reject.
        auto linhas = [&](const QString &nome) -> QStringList {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                return {};
            const QByteArray b = f.readAll();
            if (!b.endsWith("\r\n"))
                return {QStringLiteral("sem CRLF no fim")};
            // Latin-1 maps each byte to one character, so sizes here are widths in bytes.
            // Splitting "a\r\nb\r\n" gives a, b and an empty piece, which is removed.
            QStringList l = QString::fromLatin1(b).split("\r\n");
            l.removeLast();
            return l;
        };
        const QStringList pk = linhas("XVerifBase_PKFKCK.txt");
        QVERIFY(pk.size() > 20);
        // Each column is padded and followed by one blank: 32 + 32 + 12 + 32 makes the 108
        // characters checked for every line.
        QCOMPARE(pk[0], QString("Tabela").leftJustified(31) + " " + QString("Nome do Constraint").leftJustified(31) + " "
                            + QString("Tipo").leftJustified(11) + " " + QString("Indice").leftJustified(31) + " ");
        for (const QString &l : pk)
            QCOMPARE(l.size(), 108);
        QVERIFY(pk.filter(QRegularExpression("^ADMUSUA +PK_ADMUSUA +PRIMARY KEY")).size() == 1);
        const QStringList col = linhas("XVerifBase_Colunas.txt");
        QVERIFY(col.filter(QRegularExpression("^ADMUSUA +CDSENHA +VARCHAR\\(128\\) +ACEITA +$")).size() == 1);
        for (const QString &l : col) {
            // Checked before at(31), which needs a line longer than that; position 31 is the blank
            // after the 31 characters of the first column.
            QVERIFY(l.size() >= 96);
            QCOMPARE(l.at(31), QChar(' '));
        }
        const QStringList idx = linhas("XVerifBase_Indices.txt");
        QCOMPARE(idx[0].size(), 64);
        QVERIFY(idx.size() > 2);
        // Starts after the heading, which is one character longer than the rows (64 against 63).
        // The index name begins at position 32, after the first column and its blank.
        for (int i = 1; i < idx.size(); ++i) {
            QCOMPARE(idx[i].size(), 63);
            QVERIFY(idx[i].mid(32).startsWith("IDX_"));
        }
        QVERIFY(msgs.texts().isEmpty());
    }

    void textDiff()
    {
        QTemporaryDir cfg;
        // Settings are sent to a temporary folder, so the first form finds no program set and the
        // values written below stay out of the usual folder.
        qputenv("XDG_CONFIG_HOME", cfg.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cfg.path());
        {
            TfRelAdmSyslog f;
            QVERIFY(f.bAbreTextDiff->isHidden());
        }
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(kQorTextDiffKey, "/bin/true");
        {
            // A new form is built after each change of the setting, so its button reflects the
            // value just stored.
            TfRelAdmSyslog f;
            QVERIFY(!f.bAbreTextDiff->isHidden());
            QVERIFY(f.bAbreTextDiffClick());
        }
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).setValue(kQorTextDiffKey, "/nao/existe");
        {
            TfRelAdmSyslog f;
            // A path that is set but does not exist hides the button just as a missing setting
            // does.
            QVERIFY(f.bAbreTextDiff->isHidden());
        }
        qunsetenv("XDG_CONFIG_HOME");
    }
};

// Registers the class under its own name before main() runs; giving TestRelSysLog as the first
// argument then runs this class alone.
QOR_DB_TEST(TestRelSysLog)
#include "tst_syslog.moc"
