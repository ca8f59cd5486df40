// A save on a server with the log database: what the two databases do apart goes side by
// side on their two connections (the rights' read beside the log transaction's start, the
// main start beside the audit rows, or the two starts, then the statements beside the
// audit rows), and the save's mark rides with its last statement. Counted by the calls
// that reach the client library; the statement's own errors are told in their own words,
// as if it had run alone.

#include "FbClient.h"
#include "FbObserver.h"
#include "QorTest.h"
#include "QorTestMessages.h"
#include "ServidorDeTeste.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorExec.h"
#include "UQorMsg.h"

#include <QScopeGuard>

#include <atomic>
#include <csignal>

#include <mutex>
#include <thread>

namespace {

using namespace qortest::servidor;

// A form whose object name is CADPAR, for the executor's screen column and its rights.
class TfCadPar : public QWidget
{
    Q_OBJECT
};

// The screen CADPAR with every right for adm's group (01), or with none for `semDireito`.
QStringList telaComDireitos(bool salvar = true)
{
    const QString s = salvar ? QStringLiteral("S") : QStringLiteral("N");
    return {QStringLiteral("insert into SYSTELA (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, "
                           "nuItSubMenu, IdMostrar) values ('TST9100', 'Teste', 'N', 'CADPAR', 'CAD', 9, 1, 'N', 0, 'N')"),
            QStringLiteral("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, "
                           "IDBLOQ_SHIFTF2) values ('01', 'TST9100', 'S', '%1', '%1', 'N', 'N')")
                .arg(s)};
}

// The calls that reached the client library while it lives, with the thread of each.
class Chamadas
{
public:
    struct Chamada
    {
        QString nome;
        QString sql;
        std::thread::id fio;
    };
    Chamadas()
    {
        fb::setCallObserver([this](const char *c, const QString &sql) {
            const std::lock_guard<std::mutex> l(m_m);
            m_lista.push_back({QString::fromLatin1(c), sql, std::this_thread::get_id()});
        });
    }
    ~Chamadas() { fb::setCallObserver(nullptr); }
    std::vector<Chamada> lista()
    {
        const std::lock_guard<std::mutex> l(m_m);
        return m_lista;
    }

private:
    std::mutex m_m;
    std::vector<Chamada> m_lista;
};

} // namespace

class TestGravacaoLadoALado : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorProprio> m_servidor;
    TfCadPar m_tela;

private slots:
    void initTestCase() { m_servidor = std::make_unique<ServidorProprio>(); }
    void cleanupTestCase() { m_servidor.reset(); }
    void init() { QVERIFY(iniciaTeste(*m_servidor)); }

    // One save with its audit row: two starts, the statement with the mark in one request,
    // the audit block, the two-phase commit, and the rights' read when asked; each paired
    // step's two calls made on two threads at once; the row, its audit row and its mark
    // there, nothing in limbo.
    void requestsOfASave_data()
    {
        QTest::addColumn<bool>("direitos");
        QTest::newRow("rights read") << true;
        QTest::newRow("no rights read") << false;
    }
    void requestsOfASave()
    {
        QFETCH(bool, direitos);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, telaComDireitos());
        qortest::MessageCatcher mensagens;
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        const LoginAdm login;
        // a first save: what a session prepares once is not counted
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("AA"))}, true, direitos, false, true, false), 0);
        fQorDM->SQLConnection_Syslog.waitBeside();

        std::vector<Chamadas::Chamada> vistas;
        {
            Chamadas chamadas;
            QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("BB"))}, true, direitos, false, true, false), 0);
            // the log half's commit, which may end after the save was told
            fQorDM->SQLConnection_Syslog.waitBeside();
            vistas = chamadas.lista();
        }
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QStringList nomes;
        for (const auto &c : vistas)
            nomes << c.nome;
        auto indice = [&](const QString &nome, int vez) {
            int n = 0;
            for (size_t i = 0; i < vistas.size(); ++i)
                if (vistas[i].nome == nome && n++ == vez)
                    return int(i);
            return -1;
        };
        auto comTexto = [&](const QString &parte) {
            int achado = -1;
            for (size_t i = 0; i < vistas.size(); ++i)
                if (vistas[i].sql.contains(parte, Qt::CaseInsensitive))
                    achado = achado < 0 ? int(i) : -2;
            return achado; // -2: more than one
        };
        QCOMPARE(nomes.count(QStringLiteral("start")), 2);
        // the rights' read (an aggregate: one row always) is prepared and read in one request,
        // nothing kept with the connection: not an execute of a prepared statement and its
        // fetch, but one more statement run once beside the statement and the audit block
        QCOMPARE(nomes.count(QStringLiteral("execute")), 0);
        QCOMPARE(nomes.count(QStringLiteral("execute_immediate")), direitos ? 3 : 2);
        QCOMPARE(comTexto(QStringLiteral("idSalvar")) >= 0, direitos);
        QCOMPARE(nomes.count(QStringLiteral("commit")), 2);
        // nothing prepared, no number asked apart, nothing undone
        for (const QString &n : std::as_const(nomes))
            QVERIFY2(QStringList({QStringLiteral("start"), QStringLiteral("execute"), QStringLiteral("fetch"),
                                  QStringLiteral("close"), QStringLiteral("execute_immediate"), QStringLiteral("commit")})
                         .contains(n),
                     qPrintable(nomes.join(u' ')));
        // the mark rides with the statement
        const int marca = comTexto(QStringLiteral("SYSGRAVACAO"));
        QVERIFY(marca >= 0);
        QVERIFY2(vistas[marca].sql.contains(QStringLiteral("insert into CADUF")) && vistas[marca].sql.contains(QStringLiteral("'BB'")),
                 qPrintable(vistas[marca].sql));
        const int auditoria = comTexto(QStringLiteral("insert into SysLog"));
        QVERIFY(auditoria >= 0);
        // side by side: each pair's calls on two threads
        const int inicio1 = indice(QStringLiteral("start"), 0);
        const int inicio2 = indice(QStringLiteral("start"), 1);
        if (direitos) {
            // the rights' read on the main connection beside the log transaction's start
            const int leitura = comTexto(QStringLiteral("idSalvar"));
            QVERIFY(leitura >= 0);
            QCOMPARE(vistas[leitura].nome, QStringLiteral("execute_immediate"));
            QVERIFY(leitura < indice(QStringLiteral("start"), 1));
            QVERIFY(vistas[leitura].fio != vistas[inicio1].fio);
            QVERIFY(vistas[inicio2].fio != vistas[auditoria].fio);
        } else {
            QVERIFY(vistas[inicio1].fio != vistas[inicio2].fio);
            QVERIFY(vistas[marca].fio != vistas[auditoria].fio);
        }
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("2"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' "
                                                       "and deLog containing 'BB'")),
                 QStringLiteral("1"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("1"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }

    // The link cut (the relay killed: every connection through it drops) once the calls
    // of one of the save's steps have been answered, so that the next step's two calls
    // meet it: the save refused with the network notice alone, nothing on either database,
    // nothing in limbo; the link back, the next save whole with its audit row.
    void linkCutBetweenPairedSteps_data()
    {
        QTest::addColumn<bool>("direitos");
        QTest::addColumn<int>("apos");
        // the calls answered before the cut: the two starts (then the statement beside
        // the audit rows); the rights' read and the log's start (then the main start
        // beside the audit rows); those and the main start (then the statement alone)
        QTest::newRow("under the statement beside the audit rows") << false << 2;
        QTest::newRow("under the main start beside the audit rows") << true << 2;
        QTest::newRow("under the statement with the mark") << true << 3;
    }
    void linkCutBetweenPairedSteps()
    {
        QFETCH(bool, direitos);
        QFETCH(int, apos);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, telaComDireitos());
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), rele.caminho(bancoLog));
        QVERIFY(programa.ok && bConectadoLog);
        const LoginAdm login;
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("ZZ"))}, true, direitos, false, true, false), 0);
        fQorDM->SQLConnection_Syslog.waitBeside();

        std::atomic<int> respondidas = 0;
        std::atomic<bool> cortou = false;
        const qint64 grupo = rele.grupo();
        fb::setCallObserver([&](const char *chamada, const QString &sql) {
            // the rights' read is answered by its one request (run once, its row with it)
            const bool conta = qstrcmp(chamada, "start") == 0
                               || (qstrcmp(chamada, "execute_immediate") == 0 && sql.contains(QStringLiteral("idSalvar")));
            if (conta && ++respondidas == apos && grupo > 0) {
                ::kill(-pid_t(grupo), SIGKILL); // the relay and its copies
                cortou = true;
            }
        });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("AA"))}, true, direitos, false, true, false), QorExecErro);
        fb::setCallObserver(nullptr);
        QVERIFY(cortou);
        rele.corta();
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(fConexaoPerdida());
        QVERIFY2(programa.log().contains(QStringLiteral("nada foi gravado")), qPrintable(programa.log()));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")), QStringLiteral("0"));
        QTRY_COMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where deLog containing 'AA'")),
                     QStringLiteral("0"));

        QVERIFY(rele.abre());
        mensagens.requests.clear();
        novaAcao();
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("BB"))}, true, direitos, false, true, false), 0);
        fQorDM->SQLConnection_Syslog.waitBeside();
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdUF) from CADUF where cdUF <> 'ZZ'")), QStringLiteral("BB"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' "
                                                       "and deLog containing 'BB'")),
                 QStringLiteral("1"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }

    // A refused save writes nothing on either database, its log transaction (started beside
    // the rights' read) ended unused; the refusal's message as before.
    void refusedSaveWritesNothing()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, telaComDireitos(false));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        const LoginAdm login;
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("AA"))}, true, true, false, true, false),
                 QorExecSemDireitoGravacao);
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(3)});
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from MON$TRANSACTIONS t join MON$ATTACHMENTS a "
                                                       "on a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID "
                                                       "where a.MON$ATTACHMENT_ID <> current_connection "
                                                       "and t.MON$READ_ONLY = 0")),
                 QStringLiteral("0"));
    }

    // The last statement, sent with the mark, meets an error: told in the words it gets
    // alone, its statement in the log pane, nothing saved on either database; a number taken
    // by another computer still numbers again.
    void statementErrorsAsAlone_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("renumera");
        QTest::newRow("duplicate key") << insereEstado(QStringLiteral("AA")) << false;
        QTest::newRow("duplicate key, numbering again") << insereEstado(QStringLiteral("AA")) << true;
        QTest::newRow("unknown column (refused before it runs)")
            << QStringLiteral("update CADUF set nmNada = 'X' where cdUF = 'AA'") << false;
        QTest::newRow("text too long") << QStringLiteral("update CADUF set nmUF = '%1' where cdUF = 'AA'").arg(QString(300, u'X'))
                                       << false;
        QTest::newRow("a trigger's exception")
            << QStringLiteral("update CADUF set nmUF = 'RECUSADO' where cdUF = 'AA'") << false;
        QTest::newRow("on two lines, a comment at its end")
            << QStringLiteral("update CADUF\nset nmUF = 'RECUSADO'\nwhere cdUF = 'AA' -- fim") << false;
    }
    void statementErrorsAsAlone()
    {
        QFETCH(QString, comando);
        QFETCH(bool, renumera);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, {insereEstado(QStringLiteral("AA")), QStringLiteral("create exception E_RECUSADO 'nome recusado'"),
                               QStringLiteral("create trigger CADUF_RECUSA for CADUF before update as begin "
                                              "if (new.nmUF = 'RECUSADO') then exception E_RECUSADO; end")});
        // the words the statement gets alone
        QString sozinho;
        {
            fb::Attachment db;
            db.attach(banco, qortest::dbUser(), qortest::dbPassword());
            fb::Transaction tr(db);
            try {
                fb::Statement(db, tr, comando).execute();
            } catch (const fb::Error &e) {
                sozinho = e.message();
            }
        }
        QVERIFY(!sozinho.isEmpty());
        qortest::MessageCatcher mensagens;
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        const QString antes = valorNoBanco(banco, QStringLiteral("select list(cdUF || nmUF) from CADUF"));
        int r = 0;
        if (renumera) {
            QorRenumeracao escopo;
            r = fSQLExec(&m_tela, {comando}, true, false, false, false, false);
            QCOMPARE(r, QorExecNumeroTomado);
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        } else {
            r = fSQLExec(&m_tela, {comando}, true, false, false, false, false);
            QCOMPARE(r, QorExecErro);
            QCOMPARE(mensagens.texts(), QStringList{QStringLiteral("Ocorreu o seguinte erro na execução: ") + sozinho});
            // the error and the statement that met it in the log pane
            QVERIFY2(programa.log().contains(QStringLiteral("Erro ocorrido: ") + sozinho.section(u'\n', 0, 0)),
                     qPrintable(programa.log()));
            QVERIFY2(!programa.log().contains(QStringLiteral("At block line")), qPrintable(programa.log()));
            QVERIFY2(programa.log().contains(comando.section(u'\n', 0, 0)), qPrintable(programa.log()));
        }
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdUF || nmUF) from CADUF")), antes);
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG")), QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("0"));
        // the next save goes through, with its audit row
        mensagens.requests.clear();
        QCOMPARE(fSQLExec(&m_tela, {insereEstado(QStringLiteral("BB"))}, true, false, false, true, false), 0);
        logConcluido();
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("1"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }
};

QOR_SERVER_TEST(TestGravacaoLadoALado)
#include "tst_gravacaolado.moc"
