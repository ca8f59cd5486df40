#include "FbClient.h"
#include "QorTest.h"
#include "QorTestMessages.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorLogPane.h"
#include "UQorMsg.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <sys/stat.h>

namespace {

// A program folder of its own holding DefBD.qor, made current through QORVANE_HOME.
struct ProgramFolder
{
    QTemporaryDir dir;
    QByteArray previous = qgetenv("QORVANE_HOME");
    ProgramFolder() { qputenv("QORVANE_HOME", QFile::encodeName(dir.path())); }
    ~ProgramFolder()
    {
        if (previous.isEmpty())
            qunsetenv("QORVANE_HOME");
        else
            qputenv("QORVANE_HOME", previous);
    }
    QString defbd() const { return dir.filePath(QStringLiteral("DefBD.qor")); }
    void write(const QByteArray &content) const
    {
        QFile f(defbd());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void write(const QorDefBD &def) const
    {
        QString err;
        QVERIFY2(fGravaDefBD(defbd(), def, &err), qPrintable(err));
    }
};

} // namespace

class TestDefBDCodigo : public QObject
{
    Q_OBJECT
private slots:
    void unscrambles_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("plain");
        QTest::newRow("each character before a separator") << "S*Y*S*D*B*A*" << "SYSDBA";
        QTest::newRow("filler between character and separator") << "a`*b~|*c^*" << "abc";
        QTest::newRow("fillers anywhere") << "^^m*`a~*s|*" << "mas";
        QTest::newRow("two separators in a row") << "a**" << "a*";
        QTest::newRow("separator at the start") << "*b*" << "*b";
        QTest::newRow("only separators") << "***" << "***";
        QTest::newRow("tail after last separator dropped") << "x*yz" << "x";
        QTest::newRow("no separator") << "abc" << "";
        QTest::newRow("only fillers") << "`~^|" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("accented") << QStringLiteral("ç*€*") << QStringLiteral("ç€");
        QTest::newRow("filler dropped even standing alone before separator") << "a`*`*" << "a*";
    }
    void unscrambles()
    {
        QFETCH(QString, valor);
        QFETCH(QString, plain);
        QCOMPARE(fDecodificaDefBD(valor, QorCodigoDefBD::padrao()), plain);
    }

    void roundTrips_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("user") << "SYSDBA";
        QTest::newRow("password") << "masterkey";
        QTest::newRow("separator inside") << "a*b";
        QTest::newRow("separator alone") << "*";
        QTest::newRow("separators") << "**x**";
        QTest::newRow("accents and euro") << QStringLiteral("senhaçã€!");
        QTest::newRow("empty") << "";
    }
    void roundTrips()
    {
        QFETCH(QString, plain);
        const auto codigo = QorCodigoDefBD::padrao();
        for (int i = 0; i < 20; ++i) { // the scrambler strews fillers at random
            QString err;
            const QString scrambled = fCodificaDefBD(plain, codigo, &err);
            QVERIFY(err.isEmpty());
            if (plain.size() > 1 && !plain.contains(codigo.separador))
                QVERIFY(!scrambled.contains(plain));
            QVERIFY(!scrambled.contains(u';'));
            QCOMPARE(fDecodificaDefBD(scrambled, codigo), plain);
        }
    }

    void refusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("filler") << "ab^c";
        QTest::newRow("semicolon") << "a;b";
        QTest::newRow("line break") << "a\nb";
        QTest::newRow("outside the code page") << QStringLiteral("a\u4e2d");
    }
    void refusesWhatCannotBeStored()
    {
        QFETCH(QString, plain);
        QString err;
        QVERIFY(fCodificaDefBD(plain, QorCodigoDefBD::padrao(), &err).isEmpty());
        QVERIFY(!err.isEmpty());
    }

    void charactersComeFromTheSetting()
    {
        QTemporaryDir conf;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, conf.path());
        QCOMPARE(QorCodigoDefBD::atual().preenchimento, QorCodigoDefBD::padrao().preenchimento);
        QCOMPARE(QorCodigoDefBD::atual().separador, QorCodigoDefBD::padrao().separador);
        {
            QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
            s.setValue(QStringLiteral("DefBD/Preenchimento"), QStringLiteral("#$%&"));
            s.setValue(QStringLiteral("DefBD/Separador"), QStringLiteral("@"));
        }
        QCOMPARE(QorCodigoDefBD::atual().preenchimento, QStringLiteral("#$%&"));
        QCOMPARE(QorCodigoDefBD::atual().separador, QChar(u'@'));
        QCOMPARE(fDecodificaDefBD(QStringLiteral("a#@b%@")), QStringLiteral("ab"));
        QCOMPARE(fDecodificaDefBD(fCodificaDefBD(QStringLiteral("x@y*z"))), QStringLiteral("x@y*z"));
        {
            // an unusable setting (separator among the fillers) falls back to the defaults
            QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
            s.setValue(QStringLiteral("DefBD/Separador"), QStringLiteral("#"));
        }
        QCOMPARE(QorCodigoDefBD::atual().separador, QorCodigoDefBD::padrao().separador);
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).clear();
    }
};
QOR_TEST(TestDefBDCodigo)

class TestDefBDLeitura : public QObject
{
    Q_OBJECT
private slots:
    void readsKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain path") << QByteArray("[PTH]=/dados/qorvane.fdb;\r\n") << "PTH" << "/dados/qorvane.fdb";
        QTest::newRow("server path") << QByteArray("[PTH]=srv/3050:/dados/q.fdb;\n") << "PTH" << "srv/3050:/dados/q.fdb";
        QTest::newRow("key asked in lower case") << QByteArray("[PTH]=a.fdb;\n") << "pth" << "a.fdb";
        QTest::newRow("key in lower case in the file") << QByteArray("[pth]=a.fdb;\n") << "PTH" << "a.fdb";
        QTest::newRow("columns 1, 5 and 6 not examined") << QByteArray("xPTHyz/a.fdb;comentário\n") << "PTH" << "/a.fdb";
        QTest::newRow("last line wins") << QByteArray("[PTH]=um.fdb;\n[PTH]=dois.fdb;\n") << "PTH" << "dois.fdb";
        QTest::newRow("no semicolon gives empty") << QByteArray("[PTH]=sem.fdb\n") << "PTH" << "";
        QTest::newRow("later line without semicolon wins empty") << QByteArray("[PTH]=a.fdb;\n[PTH]=b\n") << "PTH" << "";
        QTest::newRow("value up to the first semicolon") << QByteArray("[PTH]=a.fdb;b.fdb;\n") << "PTH" << "a.fdb";
        QTest::newRow("semicolon before column 7") << QByteArray("[PTH];=a.fdb;\n") << "PTH" << "";
        QTest::newRow("missing key") << QByteArray("[PTH]=a.fdb;\n") << "LOG" << "";
        QTest::newRow("short lines ignored") << QByteArray("\n[\n[P\n[PTH]=a;\n") << "PTH" << "a";
        QTest::newRow("scrambled user") << QByteArray("[USU]=S`*Y*S~*D*B|*A*zz;\n") << "USU" << "SYSDBA";
        QTest::newRow("scrambled password lower-case key") << QByteArray("[sen]=^m*a**;\n") << "SEN" << "ma*";
        QTest::newRow("Windows-1252 bytes") << QByteArray("[PTH]=C:\\Dados\\S\xe3o Jo\xe3o.fdb;\r\n") << "PTH"
                                            << QStringLiteral("C:\\Dados\\São João.fdb");
        QTest::newRow("log database") << QByteArray("[PTH]=a.fdb;\n[LOG]=srv:/log.fdb;\n") << "LOG" << "srv:/log.fdb";
    }
    void readsKeys()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProgramFolder folder;
        folder.write(file);
        qortest::MessageCatcher messages;
        QCOMPARE(fLeDefBD(key), value);
        QVERIFY(messages.requests.isEmpty());
    }

    void writerAndReaderAgree()
    {
        ProgramFolder folder;
        QString err;
        QVERIFY(!fGravaDefBD(folder.defbd(), {QStringLiteral("a.fdb"), QStringLiteral("u"), QStringLiteral("s;x"), {}},
                             &err));
        QVERIFY(err.contains(u';'));
        folder.write(QorDefBD{QStringLiteral("/d/São.fdb"), QStringLiteral("SYSDBA"), QStringLiteral("s3*nh€"),
                              QStringLiteral("srv:/d/log.fdb")});
        QCOMPARE(fBDCaminho(), QStringLiteral("/d/São.fdb"));
        QCOMPARE(fBDUsuario(), QStringLiteral("SYSDBA"));
        QCOMPARE(fBDSenha(), QStringLiteral("s3*nh€"));
        QCOMPARE(fBDLog(), QStringLiteral("srv:/d/log.fdb"));
        QFile f(folder.defbd());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QVERIFY(!raw.contains("s3*nh"));
        QVERIFY(!raw.contains("SYSDBA"));
    }

    void writtenFileIsOwnerOnly()
    {
        ProgramFolder folder;
        folder.write(QByteArray("old\n"));
        QFile::setPermissions(folder.defbd(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(fDefBDLegivelPorOutros(folder.defbd()));
        folder.write(QorDefBD{QStringLiteral("a.fdb"), QStringLiteral("u"), QStringLiteral("p"), {}});
        QVERIFY(!fDefBDLegivelPorOutros(folder.defbd()));
        const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
        QCOMPARE(QFile::permissions(folder.defbd()) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The warning and the set-up of a data folder shared by two accounts agree: a file its
    // group reads is accepted only in a folder that hands that group down.
    void readableByTheSharedGroupOnly_data()
    {
        QTest::addColumn<bool>("pastaDoGrupo");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("owner only") << false << 0600 << false;
        QTest::newRow("group, plain folder") << false << 0640 << true;
        QTest::newRow("group, shared folder") << true << 0640 << false;
        QTest::newRow("others, shared folder") << true << 0644 << true;
    }
    void readableByTheSharedGroupOnly()
    {
        QFETCH(bool, pastaDoGrupo);
        QFETCH(int, modo);
        QFETCH(bool, aviso);
        ProgramFolder folder;
        folder.write(QorDefBD{QStringLiteral("a.fdb"), QStringLiteral("u"), QStringLiteral("p"), {}});
        const QByteArray pasta = QFile::encodeName(QFileInfo(folder.defbd()).absolutePath());
        struct stat st = {};
        QCOMPARE(::stat(pasta.constData(), &st), 0);
        QCOMPARE(::chmod(pasta.constData(), pastaDoGrupo ? (st.st_mode & 07777) | S_ISGID : (st.st_mode & 0777)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder.defbd()).constData(), mode_t(modo)), 0);
        QCOMPARE(fDefBDLegivelPorOutros(folder.defbd()), aviso);
    }

    void missingFileWarnsAndStillChangesFolder()
    {
        ProgramFolder folder;
        QDir::setCurrent(QDir::tempPath());
        qortest::MessageCatcher messages;
        QCOMPARE(fLeDefBD(QStringLiteral("PTH")), QString());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Arquivo de configurações não encontrado")});
        QCOMPARE(messages.requests[0].kind, QorMessageRequest::Warning);
        QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(folder.dir.path()).canonicalFilePath());
    }
};
QOR_TEST(TestDefBDLeitura)

class TestConectaBanco : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TfQorDM> m_dm;
private slots:
    void init()
    {
        m_dm = std::make_unique<TfQorDM>();
        fQorDM = m_dm.get();
        bConectadoLog = false;
    }
    void cleanup()
    {
        m_dm.reset();
        fQorDM = nullptr;
        bConectadoLog = false;
    }

    void connectsMainDatabase()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        qortest::MessageCatcher messages;
        QVERIFY(fConectaBanco(u'F'));
        QVERIFY(fQorDM->SQLConnection.isAttached());
        QVERIFY(!fQorDM->SQLConnection_Syslog.isAttached());
        QVERIFY(!bConectadoLog);
        QVERIFY(messages.requests.isEmpty());
    }

    void connectsBothDatabases()
    {
        qortest::TestDatabase db;
        const QString log = db.copyAs(QStringLiteral("log.fdb"));
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), log});
        qortest::MessageCatcher messages;
        QVERIFY(fConectaBanco(u'F'));
        QVERIFY(fQorDM->SQLConnection_Syslog.isAttached());
        QVERIFY(bConectadoLog);
        QVERIFY(messages.requests.isEmpty());
    }

    void otherTypeConnectsNothing()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), db.path()});
        QVERIFY(!fConectaBanco(u'O'));
        QVERIFY(!fQorDM->SQLConnection.isAttached());
        QVERIFY(!fQorDM->SQLConnection_Syslog.isAttached());
    }

    void missingFileWarnsOnce()
    {
        ProgramFolder folder;
        qortest::MessageCatcher messages;
        QVERIFY(!fConectaBanco(u'F'));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Arquivo de configurações não encontrado")});
    }

    void emptyRequiredKeyConnectsSilently_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("path without semicolon") << QByteArray("[PTH]=x.fdb\n[USU]=u*;\n[SEN]=p*;\n");
        QTest::newRow("no user") << QByteArray("[PTH]=x.fdb;\n[SEN]=p*;\n");
        QTest::newRow("no password") << QByteArray("[PTH]=x.fdb;\n[USU]=u*;\n");
    }
    void emptyRequiredKeyConnectsSilently()
    {
        QFETCH(QByteArray, file);
        ProgramFolder folder;
        folder.write(file);
        qortest::MessageCatcher messages;
        QVERIFY(!fConectaBanco(u'F'));
        QVERIFY(messages.requests.isEmpty());
        QVERIFY(!fQorDM->SQLConnection.isAttached());
    }

    void badPathShowsServerMessage()
    {
        QTemporaryDir tmp;
        ProgramFolder folder;
        const QString senha = QStringLiteral("SenhaSecreta42");
        folder.write(QorDefBD{tmp.filePath(QStringLiteral("nao/existe.fdb")), QStringLiteral("SYSDBA"), senha, {}});
        qortest::MessageCatcher messages;
        QVERIFY(!fConectaBanco(u'F'));
        QCOMPARE(messages.requests.size(), 1);
        const QString prefix = QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados: ");
        QVERIFY2(messages.requests[0].text.startsWith(prefix), qPrintable(messages.requests[0].text));
        QVERIFY(messages.requests[0].text.size() > prefix.size()); // the server's own text follows
        QCOMPARE(messages.requests[0].kind, QorMessageRequest::Plain);
        QVERIFY(!messages.requests[0].text.contains(senha));
    }

    void refusedLogDatabaseKeepsMain()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(),
                              db.dir() + QStringLiteral("/sem/log.fdb")});
        qortest::MessageCatcher messages;
        QVERIFY(fConectaBanco(u'F'));
        QVERIFY(fQorDM->SQLConnection.isAttached());
        QVERIFY(!bConectadoLog);
        QCOMPARE(messages.requests.size(), 1);
        QVERIFY(messages.requests[0].text.startsWith(
            QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados de Log: ")));
    }

    void bothRefusedShowBothMessages()
    {
        QTemporaryDir tmp;
        ProgramFolder folder;
        folder.write(QorDefBD{tmp.filePath(QStringLiteral("a/x.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("x"),
                              tmp.filePath(QStringLiteral("b/log.fdb"))});
        qortest::MessageCatcher messages;
        QVERIFY(!fConectaBanco(u'F'));
        QCOMPARE(messages.requests.size(), 2);
        QVERIFY(messages.requests[0].text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados: ")));
        QVERIFY(messages.requests[1].text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados de Log: ")));
    }

    void fileReadableByOthersWarnsInLogPane()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        // a server checks the password: its own then
        const QString senha = qortest::serverMode() ? qortest::dbPassword() : QStringLiteral("NaoMostrar99");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), senha, {}});
        QPlainTextEdit pane;
        pRegistraLog(&pane, nullptr);

        QVERIFY(fConectaBanco(u'F'));
        QVERIFY(fTextoLog().isEmpty());

        QFile::setPermissions(folder.defbd(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(fConectaBanco(u'F'));
        QVERIFY(fTextoLog().contains(QStringLiteral("DefBD.qor")));
        QVERIFY(fTextoLog().contains(QStringLiteral("outros usuários")));
        QVERIFY(!fTextoLog().contains(senha));
        pRegistraLog(nullptr, nullptr);
    }
};
QOR_DB_TEST(TestConectaBanco)

#include "tst_defbd.moc"
