#include "FbClient.h"
#include "FbObserver.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorMsg.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorBuilders.h"
#include "UQorDm.h"
#include "UQorExec.h"
#include "UQorLogPane.h"
#include "USysProgress.h"

#include "Currency.h"

#include <QPlainTextEdit>
#include <QPushButton>

// A screen as the executor sees it: its class name gives the screen code CADEXECTESTE.
class TfCadExecTeste : public QWidget
{
    Q_OBJECT
};

namespace {

QStringList messages;

void prepareDatabase(fb::Attachment &db)
{
    db.executeImmediate(QStringLiteral("CREATE TABLE CADTESTE (CDX VARCHAR(6), DEX VARCHAR(200), VLX NUMERIC(18,4), "
                                       "CDSENHA VARCHAR(20), CDUSUAINC VARCHAR(3), CDUSUAALT VARCHAR(3))"));
}

QStringList rows(fb::Attachment &db, const QString &sql)
{
    QStringList out;
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.execute();
    while (st.fetch()) {
        QStringList cols;
        for (int i = 0; i < st.columnCount(); ++i)
            cols << (st.isNull(i) ? QStringLiteral("<null>") : st.text(i).trimmed());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

int count(fb::Attachment &db, const QString &table)
{
    return rows(db, QStringLiteral("select count(*) from ") + table).value(0).toInt();
}

} // namespace

class TestExec : public QObject
{
    Q_OBJECT

    std::unique_ptr<qortest::TestDatabase> m_db;
    std::unique_ptr<qortest::DataModuleScope> m_scope;
    QString m_logPath;
    TfCadExecTeste m_form;

    fb::Attachment &main() { return m_scope->dm()->SQLConnection; }
    fb::Attachment &log() { return m_scope->dm()->SQLConnection_Syslog; }

    void open(bool withLog)
    {
        m_scope.reset();
        m_db = std::make_unique<qortest::TestDatabase>();
        if (withLog) {
            m_logPath = m_db->copyAs(QStringLiteral("log.fdb"));
            auto l = std::make_unique<fb::Attachment>();
            l->attach(m_logPath, qortest::dbUser(), qortest::dbPassword());
            prepareDatabase(*l);
        }
        {
            auto m = m_db->attach();
            prepareDatabase(*m);
        }
        m_scope = std::make_unique<qortest::DataModuleScope>(*m_db, withLog ? m_logPath : QString());
    }

    void grant(const QString &salvar, const QString &excluir)
    {
        main().executeImmediate(QStringLiteral("insert into SYSTELA (CDTELA, CDOBJ) values ('TST0100', 'CADEXECTESTE')"));
        main().executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('usr', '01')"));
        main().executeImmediate(QStringLiteral("insert into ADMGRPACESSO (CDUSUA, CDGRPUSUA) values ('usr', '02')"));
        // a group without rights and one with them: one granting row is enough
        main().executeImmediate(QStringLiteral("insert into ADMACESSO (CDGRPUSUA, CDTELA, IDSALVAR, IDEXCLUIR) "
                                               "values ('01', 'TST0100', 'N', NULL)"));
        main().executeImmediate(QStringLiteral("insert into ADMACESSO (CDGRPUSUA, CDTELA, IDSALVAR, IDEXCLUIR) values "
                                               "('02', 'TST0100', %1, %2)")
                                    .arg(salvar, excluir));
    }

private slots:
    void init()
    {
        messages.clear();
        qorSetMessagePresenter([](const QorMessageRequest &r) {
            messages << (r.kind == QorMessageRequest::Information ? QStringLiteral("info: ") : QString()) + r.text;
            return QorAnswer::Ok;
        });
        pDefineUsuario(QStringLiteral("usr"));
    }
    void cleanup()
    {
        m_scope.reset();
        m_db.reset();
        pRegistraLog(nullptr, nullptr);
        qorSetMessagePresenter({});
        TfSysProgress::setStepObserver(nullptr);
    }

    void sysLogText()
    {
        QCOMPARE(fSQLSysLog(QStringLiteral("I"), QStringLiteral("insert into T (a) values ('x')"), QStringLiteral("CADX"),
                            QStringLiteral("T"), QStringLiteral("S"), true),
                 QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                                "(current_timestamp, 'I', 'insert into T (a) values (''x'')', 'CADX', 'T', 'S', 'usr')"));
        QCOMPARE(fSQLSysLog(QStringLiteral("D"), QStringLiteral("delete from T"), QStringLiteral("CADX"), QStringLiteral("T"),
                            QStringLiteral("S"), false),
                 QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem) values "
                                "(current_timestamp, 'D', 'delete from T', 'CADX', 'T', 'S')"));
    }

    void auditRowsPerKind()
    {
        open(false);
        const int rc = fSQLExec(&m_form,
                                {QStringLiteral("insert into CADTESTE (CDX, DEX) values ('01', '')"),
                                 QStringLiteral("update CADTESTE set DEX = 'D''Agua' where CDX = '01'"),
                                 QStringLiteral("  "),
                                 QStringLiteral("insert into CADTESTE (CDX, DEX) values ('02', %CHKNLL%)"),
                                 QStringLiteral("delete from CADTESTE where CDX = '02'"),
                                 QStringLiteral("insert into SYSLOG (IDLOG, NMTABELA) values ('X', 'MANUAL')"),
                                 QStringLiteral("select 1 from rdb$database")},
                                true, false, false, true, false);
        QCOMPARE(rc, 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDX, DEX, CDUSUAINC, CDUSUAALT from CADTESTE")),
                 QStringList{QStringLiteral("01|D'Agua|usr|usr")});
        QCOMPARE(rows(main(), QStringLiteral("select IDLOG, NMTABELA, CDTELA, IDSYSTEM, CDUSUAINC, DELOG, "
                                             "iif(DTLOG is null, 'sem data', 'com data') from SYSLOG order by IDLOG, DELOG")),
                 (QStringList{
                     QStringLiteral("D|CADTESTE|CADEXECTESTE|S|usr|delete from CADTESTE where CDX = '02'|com data"),
                     QStringLiteral("I|CADTESTE|CADEXECTESTE|S|usr|insert into CADTESTE (CDX, DEX, cdUsuaInc) values ('01', "
                                    "NULL, 'usr' )|com data"),
                     QStringLiteral("I|CADTESTE|CADEXECTESTE|S|usr|insert into CADTESTE (CDX, DEX, cdUsuaInc) values ('02', '', "
                                    "'usr' )|com data"),
                     QStringLiteral("U|CADTESTE|CADEXECTESTE|S|usr|update CADTESTE set DEX = 'D''Agua' , cdUsuaAlt = 'usr' where "
                                    "CDX = '01'|com data"),
                     QStringLiteral("X|MANUAL|<null>|<null>|usr|<null>|sem data"),
                 }));
        QVERIFY(messages.isEmpty());
    }

    void noAuditWithoutLogFlag()
    {
        open(false);
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral("insert into CADTESTE (CDX) values ('01')")}, false, false, false,
                          false, false),
                 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDX, CDUSUAINC from CADTESTE")), QStringList{QStringLiteral("01|<null>")});
        QCOMPARE(count(main(), QStringLiteral("SYSLOG")), 0);
    }

    void hostileDataIsStoredAsTyped()
    {
        open(false);
        const QString hostile = QStringLiteral("x') values ('1'); delete from CADTESTE where (''=''");
        const QString typed = QStringLiteral("delete where update insert values %CHKNLL% %C39% '' %UQ%now%UQ%");
        QCOMPARE(fSQLInsert(&m_form, QStringLiteral("CADTESTE"), {QStringLiteral("CDX"), QStringLiteral("DEX")},
                            {QStringLiteral("01"), typed}, false),
                 0);
        QCOMPARE(fSQLInsert(&m_form, QStringLiteral("CADTESTE"), {QStringLiteral("CDX"), QStringLiteral("DEX")},
                            {QStringLiteral("02"), hostile}, false),
                 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDX, DEX, CDUSUAINC from CADTESTE order by CDX")),
                 (QStringList{QStringLiteral("01|") + typed + QStringLiteral("|usr"),
                              QStringLiteral("02|") + hostile + QStringLiteral("|usr")}));
        QCOMPARE(rows(main(), QStringLiteral("select distinct IDLOG from SYSLOG")), QStringList{QStringLiteral("I")});
    }

    void rights_data()
    {
        QTest::addColumn<QString>("salvar");
        QTest::addColumn<QString>("excluir");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("message");
        QTest::newRow("save granted") << "'S'" << "'N'" << "insert into CADTESTE (CDX) values ('1')" << 0 << "";
        QTest::newRow("save refused") << "'N'" << "'S'" << "update CADTESTE set DEX = 'x' where CDX = '1'" << -3
                                      << "info: Usuário sem permissões para inclusão/alteração";
        QTest::newRow("save null") << "NULL" << "'S'" << "insert into CADTESTE (CDX) values ('1')" << -3 << "info: Usuário sem permissões para inclusão/alteração";
        QTest::newRow("delete granted") << "'N'" << "'S'" << "delete from CADTESTE where CDX = '1'" << 0 << "";
        QTest::newRow("delete refused") << "'S'" << "'N'" << "delete from CADTESTE where CDX = '1'" << -2 << "info: Usuário sem permissões para exclusão";
        // a word in the data never changes the right asked for
        QTest::newRow("data saying delete") << "'S'" << "'N'" << "insert into CADTESTE (CDX, DEX) values ('1', 'delete')"
                                            << 0 << "";
        QTest::newRow("delete saying update") << "'N'" << "'S'" << "delete from CADTESTE where DEX = 'update'" << 0 << "";
    }
    void rights()
    {
        QFETCH(QString, salvar);
        QFETCH(QString, excluir);
        QFETCH(QString, sql);
        QFETCH(int, rc);
        QFETCH(QString, message);
        open(false);
        grant(salvar, excluir);
        QCOMPARE(fSQLExec(&m_form, {sql}, true, true, false, true, false), rc);
        QCOMPARE(messages.join(QLatin1Char('\n')), message);
        QCOMPARE(count(main(), QStringLiteral("SYSLOG")), rc == 0 ? 1 : 0);
    }

    void deleteIsCheckedFirst()
    {
        open(false);
        grant(QStringLiteral("'N'"), QStringLiteral("'N'"));
        QCOMPARE(fSQLExec(&m_form,
                          {QStringLiteral("insert into CADTESTE (CDX) values ('1')"),
                           QStringLiteral("delete from CADTESTE where CDX = '1'")},
                          true, true, false, true, false),
                 -2);
        QCOMPARE(messages, QStringList{QStringLiteral("info: Usuário sem permissões para exclusão")});
    }

    void aChangedRightCountsFromTheNextSave()
    {
        open(false);
        grant(QStringLiteral("'S'"), QStringLiteral("'S'"));
        const QString insert = QStringLiteral("insert into CADTESTE (CDX) values ('1')");
        const QString remove = QStringLiteral("delete from CADTESTE where CDX = '1'");
        QCOMPARE(fSQLExec(&m_form, {insert}, true, true, false, true, false), 0);
        // the rights screen of another computer takes both rights away
        auto other = m_db->attach();
        qortest::exec(*other, QStringLiteral("update ADMACESSO set IDSALVAR = 'N', IDEXCLUIR = NULL where CDGRPUSUA = '02'"));
        QCOMPARE(fSQLExec(&m_form, {insert}, true, true, false, true, false), -3);
        QCOMPARE(fSQLExec(&m_form, {remove}, true, true, false, true, false), -2);
        // and gives them back
        qortest::exec(*other, QStringLiteral("update ADMACESSO set IDSALVAR = 'S', IDEXCLUIR = 'S' where CDGRPUSUA = '02'"));
        QCOMPARE(fSQLExec(&m_form, {remove}, true, true, false, true, false), 0);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
        QCOMPARE(messages, (QStringList{QStringLiteral("info: Usuário sem permissões para inclusão/alteração"),
                                        QStringLiteral("info: Usuário sem permissões para exclusão")}));
    }

    void unregisteredScreenCanNeitherSaveNorDelete()
    {
        open(false);
        grant(QStringLiteral("'S'"), QStringLiteral("'S'"));
        QWidget plain; // class QWidget gives the screen code "IDGET", which has no SYSTELA row
        QCOMPARE(fSQLExec(&plain, {QStringLiteral("insert into CADTESTE (CDX) values ('1')")}, true, true, false, true,
                          false),
                 -3);
        QCOMPARE(fSQLExec(&plain, {QStringLiteral("delete from CADTESTE")}, true, true, false, true, false), -2);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
    }

    void emptyListCommits()
    {
        open(true);
        QCOMPARE(fSQLExec(&m_form, {}, true, true, true, true, false), 0);
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral(" "), QString()}, true, true, true, true, false), 0);
        QVERIFY(messages.isEmpty());
    }

    void auditGoesToLogDatabaseWhenConnected()
    {
        open(true);
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral("insert into CADTESTE (CDX) values ('01')")}, false, false, false,
                          true, false),
                 0);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 1);
        QCOMPARE(count(main(), QStringLiteral("SYSLOG")), 0);
        QCOMPARE(rows(log(), QStringLiteral("select IDLOG, NMTABELA from SYSLOG")), QStringList{QStringLiteral("I|CADTESTE")});
    }

    void failingSecondStatementUndoesBothDatabases()
    {
        open(true);
        QPlainTextEdit pane;
        QPushButton hide;
        pRegistraLog(&pane, &hide);
        const int rc = fSQLExec(&m_form,
                                {QStringLiteral("insert into CADTESTE (CDX, CDSENHA) values ('01', 'segredo1')"),
                                 QStringLiteral("update CADTESTE set CDSENHA = 'segredo2', NAOEXISTE = 1 where CDX = '01'")},
                                true, false, false, true, false);
        QCOMPARE(rc, 1);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
        QCOMPARE(count(log(), QStringLiteral("SYSLOG")), 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QVERIFY(messages[0].contains(QStringLiteral("NAOEXISTE")));
        const QString block = fTextoLog();
        QVERIFY(block.startsWith(QStringLiteral("Data/Hora: ")));
        QVERIFY(block.contains(QStringLiteral("Usuário: usr\n")));
        QVERIFY(block.contains(QStringLiteral("Tela: CADEXECTESTE\n")));
        QVERIFY(block.contains(QStringLiteral("Tabela: CADTESTE\n\nErro ocorrido: ")));
        QVERIFY(block.contains(QStringLiteral("SQL: \nupdate CADTESTE set CDSENHA = '*****', NAOEXISTE = 1 , cdUsuaAlt = "
                                              "'usr' where CDX = '01'\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=")));
        QVERIFY(!block.contains(QStringLiteral("segredo")));
    }

    // On a server a save's writes go together, the save's mark with them: one request for as
    // many as one statement's text holds (on a database in this process each runs as it
    // comes). Every row is written, each with its audit row.
    void writesGoTogether_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("blocos"); // on a server
        QTest::newRow("a few") << 30 << 1;
        QTest::newRow("more than one block's text") << 400 << 4;
    }
    void writesGoTogether()
    {
        QFETCH(int, linhas);
        QFETCH(int, blocos);
        open(true);
        QStringList comandos;
        for (int i = 0; i < linhas; ++i)
            comandos << QStringLiteral("insert into CADTESTE (CDX, DEX) values ('%1', '%2')")
                            .arg(i, 4, 10, QLatin1Char('0'))
                            .arg(QString(100, QLatin1Char('a' + i % 26)));
        int emBloco = 0;
        int sozinhos = 0;
        fb::setCallObserver([&](const char *chamada, const QString &sql) {
            if (qstrcmp(chamada, "execute_immediate") != 0 || !sql.contains(QLatin1String("CADTESTE"))
                || sql.contains(QLatin1String("SysLog")))
                return;
            ++(sql.startsWith(QLatin1String("execute block")) ? emBloco : sozinhos);
        });
        const int rc = fSQLExec(&m_form, comandos, true, false, false, true, false);
        fb::setCallObserver(nullptr);
        QCOMPARE(rc, 0);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), linhas);
        QCOMPARE(count(log(), QStringLiteral("SYSLOG")), linhas);
        QCOMPARE(rows(main(), QStringLiteral("select max(DEX) from CADTESTE where CDX = '0027'")),
                 QStringList{QString(100, u'b')});
        if (qortest::serverMode()) {
            QCOMPARE(emBloco, blocos);
            QCOMPARE(sozinhos, 0);
        } else {
            QCOMPARE(emBloco, 0);
            QCOMPARE(sozinhos, linhas);
        }
    }

    void errorBlockTableEmptyWithoutLogging()
    {
        open(false);
        QPlainTextEdit pane;
        pRegistraLog(&pane, nullptr);
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral("insert into NAOEXISTE (a) values (1)")}, false, false, false, false,
                          false),
                 1);
        QVERIFY(fTextoLog().contains(QStringLiteral("Tabela: \n")));
    }

    void passwordsAreMaskedInAudit()
    {
        open(false);
        QCOMPARE(fSQLInsert(&m_form, QStringLiteral("CADTESTE"), {QStringLiteral("CDX"), QStringLiteral("CDSENHA")},
                            {QStringLiteral("01"), QStringLiteral("segredo")}, false),
                 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDSENHA from CADTESTE")), QStringList{QStringLiteral("segredo")});
        QCOMPARE(rows(main(), QStringLiteral("select DELOG from SYSLOG")),
                 QStringList{QStringLiteral("insert into CADTESTE (CDX, CDSENHA, cdUsuaInc) values ('01', '*****', 'usr' )")});
    }

    void logCommitFailureLeavesNeitherDatabaseChanged()
    {
        open(true);
        // the log database refuses to commit once it holds an audit row of CADTESTE
        log().executeImmediate(QStringLiteral("CREATE EXCEPTION E_LOG_RECUSA 'log recusa o commit'"));
        log().executeImmediate(QStringLiteral(
            "CREATE TRIGGER TR_LOG_RECUSA ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS(SELECT 1 FROM SYSLOG WHERE NMTABELA = 'CADTESTE')) THEN EXCEPTION E_LOG_RECUSA; END"));
        const int rc = fSQLExec(&m_form, {QStringLiteral("insert into CADTESTE (CDX) values ('01')")}, true, false,
                                false, true, false);
        QCOMPARE(rc, 1);
        QVERIFY(messages.value(0).contains(QStringLiteral("log recusa o commit")));
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
        QCOMPARE(count(log(), QStringLiteral("SYSLOG")), 0);
        // the same call without the refusal commits on both
        log().executeImmediate(QStringLiteral("DROP TRIGGER TR_LOG_RECUSA"));
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral("insert into CADTESTE (CDX) values ('01')")}, true, false, false,
                          true, false),
                 0);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 1);
        QCOMPARE(count(log(), QStringLiteral("SYSLOG")), 1);
    }

    // Text the database cannot hold is refused whole: a message naming the character,
    // nothing written on either database.
    void unstorableTextIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("greater-equal") << QStringLiteral("a ≥ b") << QStringLiteral("\"≥\" (U+2265)");
        QTest::newRow("check mark") << QStringLiteral("ok ✓") << QStringLiteral("\"✓\" (U+2713)");
        QTest::newRow("g breve") << QStringLiteral("Erdoğan") << QStringLiteral("\"ğ\" (U+011F)");
        QTest::newRow("nul") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                             << QStringLiteral("caractere nulo");
    }
    void unstorableTextIsRefused()
    {
        QFETCH(QString, value);
        QFETCH(QString, named);
        open(true);
        QPlainTextEdit pane;
        pRegistraLog(&pane, nullptr);
        const int rc = fSQLExec(&m_form,
                                {QStringLiteral("insert into CADTESTE (CDX) values ('01')"),
                                 QStringLiteral("insert into CADTESTE (CDX, DEX) values ('02', '%1')").arg(value)},
                                true, false, false, true, false);
        QCOMPARE(rc, 1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: O texto contém")),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(named), qPrintable(messages[0]));
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
        QCOMPARE(count(log(), QStringLiteral("SYSLOG")), 0);
        QVERIFY(fTextoLog().contains(QStringLiteral("Erro ocorrido: O texto contém")));

        // what the code page holds is stored as typed
        const QString kept = QStringLiteral("€ ação “aspas” Œ");
        QCOMPARE(fSQLExec(&m_form, {QStringLiteral("insert into CADTESTE (CDX, DEX) values ('03', '%1')").arg(kept)},
                          true, false, false, true, false),
                 0);
        QCOMPARE(rows(main(), QStringLiteral("select DEX from CADTESTE")), QStringList{kept});
    }

    void progressWindow_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("steps");
        QTest::newRow("five") << 5 << 0;
        QTest::newRow("six with blanks") << 6 << 4;
    }
    void progressWindow()
    {
        QFETCH(int, entries);
        QFETCH(int, steps);
        open(false);
        QStringList list;
        for (int i = 0; i < entries; ++i)
            list << (i < 4 ? QStringLiteral("insert into CADTESTE (CDX) values ('%1')").arg(i) : QString());
        QStringList seen;
        TfSysProgress::setStepObserver([&seen](const TfSysProgress &p) {
            seen << QStringLiteral("%1/%2 %3 %4").arg(p.pbMain->value()).arg(p.pbMain->maximum()).arg(p.lbMsg->text(),
                                                                                                   p.windowTitle());
        });
        QCOMPARE(fSQLExec(&m_form, list, true, false, true, true, false), 0);
        QCOMPARE(seen.size(), steps);
        if (steps)
            QCOMPARE(seen.last(), QStringLiteral("4/6 Aguarde a finalização do procedimento Por favor aguarde..."));
        QVERIFY(!fSysProgress);
    }
};
QOR_DB_TEST(TestExec)

class TestBuilders : public QObject
{
    Q_OBJECT

    std::unique_ptr<qortest::TestDatabase> m_db;
    std::unique_ptr<qortest::DataModuleScope> m_scope;
    TfCadExecTeste m_form;

    fb::Attachment &main() { return m_scope->dm()->SQLConnection; }

private slots:
    void init()
    {
        messages.clear();
        qorSetMessagePresenter([](const QorMessageRequest &r) {
            messages << (r.kind == QorMessageRequest::Warning ? QStringLiteral("warning: ") : QString()) + r.text;
            return QorAnswer::Ok;
        });
        pDefineUsuario(QStringLiteral("usr"));
    }
    void cleanup()
    {
        m_scope.reset();
        m_db.reset();
        qorSetMessagePresenter({});
    }

    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("sql");
        QTest::newRow("text") << QVariant(QStringLiteral("01")) << "'01'";
        QTest::newRow("quote") << QVariant(QStringLiteral("O'Brien")) << "'O''Brien'";
        QTest::newRow("empty") << QVariant(QString()) << "''";
        QTest::newRow("null") << QVariant() << "''";
        QTest::newRow("int") << QVariant(42) << "'42'";
        QTest::newRow("double") << QVariant(1234.5) << "'1234.5'";
        QTest::newRow("currency") << QVariant::fromValue(Currency::fromRaw(-12345678)) << "'-1234.5678'";
        QTest::newRow("date") << QVariant(QDate(2026, 12, 3)) << "'12/03/2026'";
        QTest::newRow("datetime") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))) << "'01/02/2026 03:04:05'";
        QTest::newRow("marker text is data") << QVariant(QStringLiteral("%UQ%current_timestamp%UQ%"))
                                             << "'%UQ%current_timestamp%UQ%'";
        QTest::newRow("expression") << fExpressaoSQL(QStringLiteral("Current_TimeStamp")) << "Current_TimeStamp";
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, sql);
        QCOMPARE(fValorSQL(value), sql);
    }

    void statements()
    {
        QCOMPARE(fMontaInsert(QStringLiteral("CADX"), {QStringLiteral("cdX"), QStringLiteral("deX")},
                              {QStringLiteral("01"), QString()}),
                 QStringLiteral("insert into CADX (cdX, deX) values ('01', '')"));
        QCOMPARE(fMontaUpdate(QStringLiteral("CADX"), {QStringLiteral("deX"), QStringLiteral("dtAlt")},
                              {QStringLiteral("a"), fExpressaoSQL(QStringLiteral("Current_TimeStamp"))},
                              QStringLiteral("cdX = '01'")),
                 QStringLiteral("update CADX set deX = 'a', dtAlt = Current_TimeStamp where cdX = '01'"));
        QCOMPARE(fMontaUpdate(QStringLiteral("CADX"), {QStringLiteral("deX")}, {QStringLiteral("a")}, QStringLiteral("  ")),
                 QStringLiteral("update CADX set deX = 'a'"));
        QCOMPARE(fMontaDelete(QStringLiteral("CADX"), QStringLiteral("cdX = '01'")),
                 QStringLiteral("delete from CADX where cdX = '01'"));
    }

    void checksSendNothing_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("insert blank table") << 0 << "A tabela não pode estar em branco para efetuar o Insert - fSQLInsert";
        QTest::newRow("insert mismatch") << 1 << "Os campos do Insert devem encaixar com os valores - fSQLInsert";
        QTest::newRow("update blank table") << 2 << "A tabela não pode estar em branco para efetuar o Update - fSQLUpdate";
        QTest::newRow("update mismatch") << 3 << "Os campos do Update devem encaixar com os valores - fSQLUpdate";
        QTest::newRow("update blank filter") << 4 << "O filtro não pode estar em branco para efetuar o Update - fSQLUpdate";
        QTest::newRow("delete blank table") << 5 << "A tabela não pode estar em branco para efetuar o Delete - fSQLDelete";
        QTest::newRow("delete blank filter") << 6 << "O filtro não pode estar em branco para efetuar o Delete - fSQLDelete";
    }
    void checksSendNothing()
    {
        QFETCH(int, call);
        QFETCH(QString, message);
        // no database: a statement that got through would fail with another message
        const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const QVariantList two{QStringLiteral("1"), QStringLiteral("2")};
        const QStringList one{QStringLiteral("a")};
        const QVariantList oneValue{QStringLiteral("1")};
        int rc = 0;
        switch (call) {
        case 0: rc = fSQLInsert(&m_form, QStringLiteral(" "), one, oneValue, false); break;
        case 1: rc = fSQLInsert(&m_form, QStringLiteral("CADX"), three, two, false); break;
        case 2: rc = fSQLUpdate(&m_form, QString(), one, oneValue, QStringLiteral("a = 1"), false); break;
        case 3: rc = fSQLUpdate(&m_form, QStringLiteral("CADX"), three, two, QStringLiteral("a = 1"), false); break;
        case 4: rc = fSQLUpdate(&m_form, QStringLiteral("CADX"), one, oneValue, QStringLiteral("  "), false); break;
        case 5: rc = fSQLDelete(&m_form, QString(), QStringLiteral("a = 1"), false); break;
        case 6: rc = fSQLDelete(&m_form, QStringLiteral("CADX"), QString(), false); break;
        }
        QCOMPARE(rc, 1);
        QCOMPARE(messages, QStringList{message});
    }

    void writesThroughTheExecutor()
    {
        m_db = std::make_unique<qortest::TestDatabase>();
        {
            auto db = m_db->attach();
            prepareDatabase(*db);
        }
        m_scope = std::make_unique<qortest::DataModuleScope>(*m_db);
        const QStringList cols{QStringLiteral("CDX"), QStringLiteral("DEX"), QStringLiteral("VLX")};
        QCOMPARE(fSQLInsert(&m_form, QStringLiteral("CADTESTE"), cols,
                            {QStringLiteral("01"), QStringLiteral("O'Brien"), QVariant::fromValue(Currency::fromRaw(12345))},
                            false),
                 0);
        QCOMPARE(fSQLInsert(&m_form, QStringLiteral("CADTESTE"), cols, {QStringLiteral("02"), QString(), 2.5}, false), 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDX, DEX, VLX, CDUSUAINC from CADTESTE order by CDX")),
                 (QStringList{QStringLiteral("01|O'Brien|1.2345|usr"), QStringLiteral("02|<null>|2.5|usr")}));

        QCOMPARE(fSQLUpdate(&m_form, QStringLiteral("CADTESTE"), {QStringLiteral("DEX")},
                            {fExpressaoSQL(QStringLiteral("CDX || '-x'"))}, QStringLiteral("CDX = '01'"), false),
                 0);
        // all rows only when asked for
        QCOMPARE(fSQLUpdate(&m_form, QStringLiteral("CADTESTE"), {QStringLiteral("VLX")}, {7}, QString(), false, true), 0);
        QCOMPARE(rows(main(), QStringLiteral("select CDX, DEX, VLX, CDUSUAALT from CADTESTE order by CDX")),
                 (QStringList{QStringLiteral("01|01-x|7|usr"), QStringLiteral("02|<null>|7|usr")}));
        QCOMPARE(rows(main(), QStringLiteral("select DELOG from SYSLOG where IDLOG = 'U' order by DELOG")).value(1),
                 QStringLiteral("update CADTESTE set VLX = '7', cdUsuaAlt = 'usr'"));

        QCOMPARE(fSQLDelete(&m_form, QStringLiteral("CADTESTE"), QStringLiteral("CDX = '01'"), false), 0);
        QCOMPARE(fSQLDelete(&m_form, QStringLiteral("CADTESTE"), QString(), false, true), 0);
        QCOMPARE(count(main(), QStringLiteral("CADTESTE")), 0);
        QCOMPARE(rows(main(), QStringLiteral("select IDLOG, count(*) from SYSLOG group by IDLOG")),
                 (QStringList{QStringLiteral("D|2"), QStringLiteral("I|2"), QStringLiteral("U|2")}));
        QVERIFY(messages.isEmpty());

        // the shortcut always checks rights: this screen has none
        QCOMPARE(fSQLExecUnico(&m_form, QStringLiteral("insert into CADTESTE (CDX) values ('03')")), -3);
    }

    void sequences()
    {
        m_db = std::make_unique<qortest::TestDatabase>();
        m_scope = std::make_unique<qortest::DataModuleScope>(*m_db);
        const QString first = fProximoSequence(QStringLiteral("SQ_PRDPESAGEM_NUPESAGEM"));
        QVERIFY(!first.isEmpty());
        QCOMPARE(fProximoSequence(QStringLiteral("SQ_PRDPESAGEM_NUPESAGEM")), QString::number(first.toLongLong() + 1));
        QVERIFY(messages.isEmpty());
        QCOMPARE(fProximoSequence(QStringLiteral("SQ_NAO_EXISTE")), QString());
        QCOMPARE(messages.last(),
                 QStringLiteral("warning: Não foi possível encontrar o valor do sequence: SQ_NAO_EXISTE"));
    }
};
QOR_DB_TEST(TestBuilders)

#include "tst_exec.moc"
