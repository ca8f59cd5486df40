// The program on a Firebird server (the suite's own, on the loopback): a database made
// there by the program, the start-up's messages when the server refuses, and several
// computers (program processes) saving into one database at once.

#include "FbClient.h"
#include "QorTest.h"
#include "QorTestEsperaRegistro.h"
#include "QorTestInicio.h"
#include "QorTestMessages.h"
#include "QorTestServidor.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorInicializa.h"
#include "UQorLogPane.h"
#include "UQorSplhScr.h"
#include "USys0001.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

namespace {

using qortest::ProgramFolder;
using qortest::resetState;

QString programa()
{
    return qortest::binaryDir() + QStringLiteral("/shell/qorvane");
}

// Runs the program without a display, the database password on its standard input.
int roda(const QStringList &args, const QString &home, const QString &entrada, QString *saida)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QORVANE_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa(), args);
    if (!p.waitForStarted())
        return -1;
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

class TestServidorPrograma : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { resetState(); }

    // --create-database makes the database on the server, owned by the given user, and
    // points DefBD.qor at it; --replace drops it there and makes it again.
    void createsDatabaseOnServer()
    {
        const qortest::TestServer &s = qortest::testServer();
        const QString arquivo = s.newFile(QStringLiteral("novo.fdb"));
        const QString banco = s.pathOf(arquivo);
        ProgramFolder folder;
        QString saida;
        const QStringList args{QStringLiteral("--create-database"), banco, QStringLiteral("--admin-password"),
                               QStringLiteral("primeira1"), QStringLiteral("--db-user"), s.user};
        QCOMPARE(roda(args, folder.dir.path(), s.password + u'\n', &saida), 0);
        QVERIFY2(saida.contains(QStringLiteral("Banco de dados criado")), qPrintable(saida));
        QVERIFY(!saida.contains(s.password));
        QCOMPARE(fBDCaminho(), banco);
        QCOMPARE(fBDUsuario(), s.user);
        QCOMPARE(fBDSenha(), s.password);
        {
            fb::Attachment db;
            db.attach(banco, s.user, s.password);
            QCOMPARE(qortest::scalar(db, QStringLiteral("select count(*) from ADMUSUA")), QStringLiteral("1"));
            QCOMPARE(qortest::scalar(db, QStringLiteral("select trim(rdb$owner_name) from rdb$relations "
                                                        "where rdb$relation_name = 'ADMUSUA'")),
                     s.user.toUpper());
            qortest::exec(db, QStringLiteral("insert into SYSPARAM (cdParam, vlParam1) values ('MARCA', 'x')"));
        }
        // the second run needs --replace, for DefBD.qor and for the database
        QVERIFY(roda(args, folder.dir.path(), s.password + u'\n', &saida) != 0);
        QCOMPARE(roda(args + QStringList{QStringLiteral("--replace")}, folder.dir.path(), s.password + u'\n', &saida), 0);
        {
            fb::Attachment db;
            db.attach(banco, s.user, s.password);
            QCOMPARE(qortest::scalar(db, QStringLiteral("select count(*) from SYSPARAM where cdParam = 'MARCA'")),
                     QStringLiteral("0"));
            db.drop();
        }
        // a wrong password makes nothing
        QVERIFY(roda(args, folder.dir.path(), QStringLiteral("errada\n"), &saida) != 0);
        QVERIFY(!QFile::exists(arquivo));
    }

    void startUpOnServer()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        qortest::MessageCatcher messages;
        {
            TfSys0001 w;
            QVERIFY(w.iniciado());
            QVERIFY(fQorDM && fQorDM->SQLConnection.isAttached());
            QCOMPARE(fQorDM->SQLConnection.database(), db.path());
        }
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
    }

    // A refused connection: the server's own text after the fixed words, then the
    // start-up's message; the main window ends the program.
    void refusedConnection_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("textoDoServidor");
        QTest::newRow("wrong password") << QString() << QStringLiteral("errada")
                                        << QStringLiteral("Your user name and password are not defined");
        // nobody listens on port 1 of the loopback: a stopped server
        QTest::newRow("stopped server") << QStringLiteral("127.0.0.1/1") << QString()
                                        << QStringLiteral("Unable to complete network request to host");
    }
    void refusedConnection()
    {
        QFETCH(QString, onde);
        QFETCH(QString, senha);
        QFETCH(QString, textoDoServidor);
        qortest::TestDatabase db;
        QString caminho = db.path();
        if (!onde.isEmpty())
            caminho = onde + caminho.mid(caminho.indexOf(u':'));
        ProgramFolder folder;
        folder.write(QorDefBD{caminho, qortest::dbUser(), senha.isEmpty() ? qortest::dbPassword() : senha, {}});
        qortest::MessageCatcher messages;
        {
            TfSys0001 w;
            QVERIFY(!w.iniciado());
            QVERIFY(!bConectado);
        }
        const QStringList t = messages.texts();
        QVERIFY2(t.size() == 2, qPrintable(t.join(u'|')));
        QVERIFY2(t[0].startsWith(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados: ")), qPrintable(t[0]));
        QVERIFY2(t[0].contains(textoDoServidor), qPrintable(t[0]));
        QCOMPARE(t[1], QStringLiteral("Não foi possível conectar o banco de dados"));
        // nothing of the password reaches a message
        QVERIFY(!t[0].contains(qortest::dbPassword()));
    }
};
QOR_SERVER_TEST(TestServidorPrograma)

// Two computers on one server database, as two program processes with two users.
class TestServidorComputadores : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::TestDatabase> m_db;
    std::unique_ptr<fb::Attachment> m_olhar;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<qortest::Computador> m_ana, m_bia;

    QString valor(const QString &sql) { return qortest::scalar(*m_olhar, sql).trimmed(); }
private slots:
    void init()
    {
        m_db = std::make_unique<qortest::TestDatabase>();
        m_olhar = m_db->attach();
        qortest::exec(*m_olhar, QStringLiteral("insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')"));
        qortest::exec(*m_olhar, QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')"));
        m_home = std::make_unique<QTemporaryDir>();
        QString err;
        QVERIFY2(fGravaDefBD(m_home->filePath(QStringLiteral("DefBD.qor")),
                             {m_db->path(), qortest::dbUser(), qortest::dbPassword(), {}}, &err),
                 qPrintable(err));
        m_ana = std::make_unique<qortest::Computador>(m_home->path());
        m_bia = std::make_unique<qortest::Computador>(m_home->path());
        QCOMPARE(m_ana->resposta(), QStringLiteral("CONNECTED"));
        QCOMPARE(m_bia->resposta(), QStringLiteral("CONNECTED"));
        QCOMPARE(m_ana->pede(QStringLiteral("user ana")), QStringLiteral("OK"));
        QCOMPARE(m_bia->pede(QStringLiteral("user bia")), QStringLiteral("OK"));
    }
    void cleanup()
    {
        m_ana.reset();
        m_bia.reset();
        m_olhar.reset();
        m_db.reset();
        m_home.reset();
    }

    // Saves of different records are both kept; each computer's reads see the other's.
    void differentRecordsBothKept()
    {
        QCOMPARE(m_ana->pede(QStringLiteral("exec insert into CADCID (cdCid, nmCid, cdUF) values ('0002', 'SOROCABA', 'SP')")),
                 QStringLiteral("RC 0"));
        QCOMPARE(m_bia->pede(QStringLiteral("exec insert into CADCID (cdCid, nmCid, cdUF) values ('0003', 'JUNDIAI', 'SP')")),
                 QStringLiteral("RC 0"));
        QCOMPARE(m_ana->pede(QStringLiteral("value select nmCid from CADCID where cdCid = '0003'")),
                 QStringLiteral("VALUE JUNDIAI"));
        QCOMPARE(m_bia->pede(QStringLiteral("value select cdUsuaInc from CADCID where cdCid = '0002'")),
                 QStringLiteral("VALUE ana"));
        QCOMPARE(valor(QStringLiteral("select count(*) from CADCID")), QStringLiteral("3"));
        QCOMPARE(valor(QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADCID'")), QStringLiteral("2"));
        QVERIFY(m_ana->mensagens.isEmpty() && m_bia->mensagens.isEmpty());
    }

    // Saves of the same record one after the other: the last is kept, as on one computer.
    void sameRecordOneAfterTheOther()
    {
        QCOMPARE(m_ana->pede(QStringLiteral("exec update CADCID set nmCid = 'CAMPINAS A' where cdCid = '0001'")),
                 QStringLiteral("RC 0"));
        QCOMPARE(m_bia->pede(QStringLiteral("exec update CADCID set nmCid = 'CAMPINAS B' where cdCid = '0001'")),
                 QStringLiteral("RC 0"));
        QCOMPARE(valor(QStringLiteral("select nmCid || '/' || cdUsuaAlt from CADCID where cdCid = '0001'")),
                 QStringLiteral("CAMPINAS B/bia"));
        QVERIFY(m_ana->mensagens.isEmpty() && m_bia->mensagens.isEmpty());
    }

    // Two saves whose transactions meet on one row: the second ends with a message naming
    // the other user's change, nothing of it stays (its audit row neither), and it saves
    // again afterwards.
    void savesMeetingOnOneRow()
    {
        // ana's save is under way: its transaction holds the row until told to commit
        QCOMPARE(m_ana->pede(QStringLiteral("hold update CADCID set nmCid = 'DE ANA', cdUsuaAlt = 'ana' "
                                            "where cdCid = '0001'")),
                 QStringLiteral("HELD"));
        m_bia->envia(QStringLiteral("exec update CADCID set nmCid = 'DE BIA' where cdCid = '0001'"));
        // bia's update is seen waiting for ana's transaction on the server, however long
        // the machine takes to get it there; only then does ana commit
        QTRY_VERIFY_WITH_TIMEOUT(qortest::esperaPeloRegistro(*m_olhar, QStringLiteral("DE BIA")), QOR_TEST_ESPERA_MS);
        QVERIFY(!m_bia->respondeu(0));
        QCOMPARE(m_ana->pede(QStringLiteral("commit")), QStringLiteral("COMMITTED"));
        QCOMPARE(m_bia->resposta(), QStringLiteral("RC 1"));
        QCOMPARE(m_bia->mensagens.size(), 1);
        const QString m = m_bia->mensagens.first();
        QVERIFY2(m.startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: O usuário ana gravou este mesmo "
                                             "registro (CADCID) ao mesmo tempo")),
                 qPrintable(m));
        QVERIFY2(!m.contains(QStringLiteral("deadlock")), qPrintable(m));
        QCOMPARE(valor(QStringLiteral("select nmCid from CADCID where cdCid = '0001'")), QStringLiteral("DE ANA"));
        QCOMPARE(valor(QStringLiteral("select count(*) from SYSLOG where cdUsuaInc = 'bia'")), QStringLiteral("0"));
        // saved again, it goes through
        m_bia->mensagens.clear();
        QCOMPARE(m_bia->pede(QStringLiteral("exec update CADCID set nmCid = 'DE BIA' where cdCid = '0001'")),
                 QStringLiteral("RC 0"));
        QCOMPARE(valor(QStringLiteral("select nmCid || '/' || cdUsuaAlt from CADCID where cdCid = '0001'")),
                 QStringLiteral("DE BIA/bia"));
        QCOMPARE(valor(QStringLiteral("select count(*) from SYSLOG where cdUsuaInc = 'bia'")), QStringLiteral("1"));
        QVERIFY(m_bia->mensagens.isEmpty());
    }

    // The marks of the saves (SYSGRAVACAO) do not outlive the program: sessions of one save
    // and of several each leave none behind once they end.
    void sessionsLeaveNoSaveMarks()
    {
        m_bia.reset();
        for (int sessao = 0; sessao < 3; ++sessao) {
            if (!m_ana) {
                m_ana = std::make_unique<qortest::Computador>(m_home->path());
                QCOMPARE(m_ana->resposta(), QStringLiteral("CONNECTED"));
                QCOMPARE(m_ana->pede(QStringLiteral("user ana")), QStringLiteral("OK"));
            }
            for (int gravacao = 0; gravacao <= sessao; ++gravacao)
                QCOMPARE(m_ana->pede(QStringLiteral("exec update CADCID set nmCid = 'CAMPINAS %1' where cdCid = '0001'")
                                         .arg(sessao * 10 + gravacao)),
                         QStringLiteral("RC 0"));
            // the last save's mark stays while the session lasts
            QCOMPARE(valor(QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("1"));
            m_ana.reset();
            QCOMPARE(valor(QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("0"));
        }
        QCOMPARE(valor(QStringLiteral("select nmCid from CADCID where cdCid = '0001'")), QStringLiteral("CAMPINAS 22"));
    }
};
QOR_SERVER_TEST(TestServidorComputadores)

#include "tst_servidor.moc"
