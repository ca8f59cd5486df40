// The program's connection when its Firebird server goes away and comes back: a server
// of the test's own on the loopback (tools/firebird-server.sh), stopped and started again
// under the program's reads and saves.

#include "FbClient.h"
#include "QorTest.h"
#include "QorTestMessages.h"
#include "QorXolla.h"
#include "UQorConexao.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorExec.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// A Firebird server of the test's own, on a port of its own, whose user has the password
// of the suite's server (DefBD.qor holds one user and password for both databases).
class ServidorProprio
{
public:
    ServidorProprio() : m_dir(QDir::tempPath() + QStringLiteral("/qor-queda-XXXXXX"))
    {
        // the server's own user (when the tests run as root) must reach the folder
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // a port nobody listens on now, kept across stops
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        m_porta = livre.serverPort();
    }
    ~ServidorProprio() { para(); }

    bool inicia()
    {
        if (!roda({QStringLiteral("start"), m_dir.path(), QString::number(m_porta)}))
            return false;
        if (m_senhaAcertada)
            return true;
        // the user of the suite's server, with its password
        QFile f(m_dir.filePath(QStringLiteral("server.env")));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QString sysdba;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith("FB_SYSDBA_PASSWORD="))
                sysdba = QString::fromLatin1(l.mid(19)).trimmed();
        try {
            const QString modelo = banco(QStringLiteral("usuarios.fdb"));
            fb::Attachment db;
            db.attach(modelo, QStringLiteral("SYSDBA"), sysdba);
            db.executeImmediate(QStringLiteral("alter user %1 password '%2'")
                                    .arg(qortest::dbUser(), qortest::dbPassword()));
        } catch (const fb::Error &e) {
            qWarning("%s", qPrintable(e.message()));
            return false;
        }
        m_senhaAcertada = true;
        return true;
    }
    bool para() { return roda({QStringLiteral("stop"), m_dir.path()}); }

    // A new copy of the suite server's template in this server's data folder.
    QString banco(const QString &nome)
    {
        const QString arquivo = m_dir.filePath(QStringLiteral("data/%1_%2").arg(++m_copias).arg(nome));
        {
            QFile::copy(qortest::testServer().dir + QStringLiteral("/data/template.fdb"), arquivo);
            QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        }
        return QStringLiteral("127.0.0.1/%1:%2").arg(m_porta).arg(arquivo);
    }

private:
    bool roda(const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                QStringList{qortest::sourceDir() + QStringLiteral("/tools/firebird-server.sh")} + args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            qWarning("%s", p.readAll().constData());
        return ok;
    }

    QTemporaryDir m_dir;
    quint16 m_porta = 0;
    bool m_senhaAcertada = false;
    int m_copias = 0;
};

// The program connected the way the start-up connects, its log pane captured, the user
// logged in.
class Programa
{
public:
    Programa(const QString &principal, const QString &log)
    {
        QorDefBD def{principal, qortest::dbUser(), qortest::dbPassword(), log};
        fGravaDefBD(m_home.filePath(QStringLiteral("DefBD.qor")), def);
        m_homeAnterior = qgetenv("QORVANE_HOME");
        qputenv("QORVANE_HOME", QFile::encodeName(m_home.path()));
        pRegistraLog(&m_painel, nullptr);
        fQorDM = new TfQorDM;
        ok = fConectaBanco(u'F');
        bConectado = ok;
        pDefineUsuario(QStringLiteral("usr"));
    }
    ~Programa()
    {
        pRegistraEtapaDuasFases(nullptr);
        delete fQorDM;
        fQorDM = nullptr;
        bConectado = bConectadoLog = false;
        pLimpaConexaoPerdida();
        pRegistraLog(nullptr, nullptr);
        pDefineUsuario(QString());
        qputenv("QORVANE_HOME", m_homeAnterior);
    }
    QString log() const { return m_painel.toPlainText(); }
    bool ok = false;

private:
    QTemporaryDir m_home;
    QByteArray m_homeAnterior;
    QPlainTextEdit m_painel;
};

// A form whose object name is CADQUEDA, for the executor's screen column.
class TfCadQueda : public QWidget
{
    Q_OBJECT
};

QString valorNoBanco(const QString &banco, const QString &sql)
{
    fb::Attachment db;
    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
    return qortest::scalar(db, sql).trimmed();
}

int transacoesEmLimbo(const QString &banco)
{
    fb::Attachment db;
    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
    return int(db.limboTransactions().size());
}

QString insereEstado(const QString &codigo)
{
    return QStringLiteral("insert into CADUF (cdUF, nmUF) values ('%1', 'ESTADO %1')").arg(codigo);
}

} // namespace

class TestConexaoPerdida : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorProprio> m_servidor;
    TfCadQueda m_tela;

    // Saves one state through the executor as a screen does (audit row asked).
    int grava(const QString &codigo) { return fSQLExec(&m_tela, {insereEstado(codigo)}, true, false, false, true, false); }
    QString contaEstados() { return fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF")).toString(); }
    // The program back in its event loop between two of the user's actions.
    static void novaAcao() { QCoreApplication::processEvents(); }

private slots:
    // one server for the suite, each test on databases of its own
    void initTestCase() { m_servidor = std::make_unique<ServidorProprio>(); }
    void cleanupTestCase() { m_servidor.reset(); }
    void init() { QVERIFY(m_servidor->inicia()); }

    // Stopped under a running program: one notice (message 270) for every read and save
    // that meets it, the server's own words in the log pane; reads and saves fail
    // without a box each. Started again: the next action connects again by itself and
    // saves as before.
    void stoppedAndStartedAgain()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        // the main window's network notice
        QWidget janela;
        QLabel aviso(&janela);
        aviso.hide();
        const QColor cor = janela.palette().color(QPalette::Window);
        pRegistraAvisoRede(&janela, &aviso);
        const auto fim = qScopeGuard([] { pRegistraAvisoRede(nullptr, nullptr); });
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        QCOMPARE(contaEstados(), QStringLiteral("1"));

        QVERIFY(m_servidor->para());
        QCOMPARE(contaEstados(), QString());
        QCOMPARE(fGetMatrix(nullptr, {QStringLiteral("cdUF")}, QStringLiteral("from CADUF")).size(), 0);
        QCOMPARE(fSQLAbre(QStringLiteral("select cdUF from CADUF")), kSQLErro);
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(fMensagem(270).startsWith(QStringLiteral("COMPUTADOR DESCONECTADO DA REDE.")));
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados principal: ")),
                 qPrintable(programa.log()));
        QVERIFY(fConexaoPerdida());
        QVERIFY(!aviso.isHidden());

        // a save meets the stopped server: refused, and told
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270)}));
        // F2 on a screen while the link is known lost: the notice again, and the
        // screen's save does not start (its reads would fail quietly)
        {
            TQorXolla xolla(&m_tela);
            xolla.Situacao = stInc;
            bool salvou = false;
            xolla.OnSalvar = [&](QObject *) { salvou = true; };
            novaAcao();
            xolla.Executar(QorCommand::Salvar, nullptr);
            QVERIFY(!salvou);
            QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270), fMensagem(270)}));
            mensagens.requests.removeLast();
        }

        // further reads in later actions stay quiet
        novaAcao();
        QCOMPARE(contaEstados(), QString());
        QCOMPARE(mensagens.requests.size(), 2);

        QVERIFY(m_servidor->inicia());
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QVERIFY(!fConexaoPerdida());
        QVERIFY(aviso.isHidden());
        QCOMPARE(janela.palette().color(QPalette::Window), cor);
        QCOMPARE(mensagens.requests.size(), 2);
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão com o banco de dados restabelecida.")),
                 qPrintable(programa.log()));
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdUF, ',') from (select cdUF from CADUF order by 1)")),
                 QStringLiteral("AA,CC"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("2"));
        QCOMPARE(mensagens.requests.size(), 2);
    }

    // Stopped and started between two actions: the next action finds the link dead,
    // connects again and works, without any notice.
    void restartedBetweenActions()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QVERIFY(m_servidor->para());
        QVERIFY(m_servidor->inicia());
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
    }

    // The server stops in the middle of a save over the main and the log database, at
    // each moment of its two-phase commit. The save is then whole (main row and audit
    // row) or absent from both, and once the server answers again nothing stays in limbo
    // and the next save works.
    void stoppedDuringSave_data()
    {
        QTest::addColumn<int>("etapa");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<int>("retorno");
        QTest::newRow("main half prepared") << 3 << false << int(QorExecErro);
        QTest::newRow("both halves prepared") << 1 << false << int(QorExecErro);
        QTest::newRow("main half committed") << 2 << true << int(QorExecOk);
    }
    void stoppedDuringSave()
    {
        QFETCH(int, etapa);
        QFETCH(bool, inteira);
        QFETCH(int, retorno);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        bool parou = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == etapa && !parou)
                parou = m_servidor->para();
        });
        QCOMPARE(grava(QStringLiteral("AA")), retorno);
        QVERIFY(parou);
        pRegistraEtapaDuasFases(nullptr);
        const QStringList ditas = mensagens.texts();
        if (!inteira) {
            // the commit's answer was lost: told as not confirmed, with the notice
            QVERIFY2(ditas.contains(fMensagem(270)), qPrintable(ditas.join(u'|')));
            QVERIFY2(ditas.last().contains(QStringLiteral("A gravação não pôde ser confirmada")), qPrintable(ditas.join(u'|')));
        }

        QVERIFY(m_servidor->inicia());
        mensagens.clear();
        novaAcao();
        QCOMPARE(contaEstados(), inteira ? QStringLiteral("1") : QStringLiteral("0"));
        if (!inteira) {
            // what became of it is told once the server answers
            QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().contains(QStringLiteral("não foi gravada")),
                     qPrintable(mensagens.texts().join(u'|')));
        } else {
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        }
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), inteira ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 inteira ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("0"));

        // the next save works, both halves
        mensagens.clear();
        QCOMPARE(grava(QStringLiteral("BB")), 0);
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'BB'")), QStringLiteral("1"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' and deLog containing 'BB'")),
                 QStringLiteral("1"));
    }

    // Only the log database's server stops (the main database is on another): saves are
    // refused whole with the notice, reads go on, and saves work again once it answers.
    void logDatabaseAlone()
    {
        qortest::TestDatabase principal;
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(principal.path(), bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        QCOMPARE(grava(QStringLiteral("AA")), 0);

        QVERIFY(m_servidor->para());
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados de log: ")),
                 qPrintable(programa.log()));
        // no main row without its audit row
        QCOMPARE(valorNoBanco(principal.path(), QStringLiteral("select list(cdUF) from CADUF")), QStringLiteral("AA"));
        // reads go on, quietly
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        novaAcao();
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.requests.size(), 2);
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QCOMPARE(mensagens.requests.size(), 2);

        QVERIFY(m_servidor->inicia());
        novaAcao();
        QCOMPARE(grava(QStringLiteral("BB")), 0);
        QCOMPARE(mensagens.requests.size(), 2);
        QCOMPARE(valorNoBanco(principal.path(), QStringLiteral("select list(cdUF) from (select cdUF from CADUF order by 1)")),
                 QStringLiteral("AA,BB"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("2"));
        QCOMPARE(transacoesEmLimbo(principal.path()), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }
};
QOR_SERVER_TEST(TestConexaoPerdida)

#include "tst_conexaoperdida.moc"
