#pragma once
// The server tests' own Firebird server on the loopback (tools/firebird-server.sh), a relay
// between the program and it that can be cut or frozen, and the program connected through
// them as the start-up connects it. Header-only, for the shell suite.

#include "FbClient.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorConexao.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorExec.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace qortest::servidor {

// What a test started outside itself (servers, relays) is ended by a watcher once the test's
// process is gone, however it went (killed at its time limit, or crashed). The watcher is one
// process of a session of its own, started before the test's first connection (so that it holds
// none of the test's sockets, and no process starting or ending later sends the test a signal
// in the middle of a call); the test tells it what to end by lines of a list, written as each
// thing starts: "rele<TAB>process group<TAB>port" (ended while that process is still the relay
// of that port), "servidor<TAB>folder<TAB>script" (stopped, and the folder removed, while the
// folder is there). It ends with the test.
inline QString listaDoVigia()
{
    static const QString lista = [] {
        const QString arquivo =
            QDir::tempPath() + QStringLiteral("/qor-vigia-%1.lst").arg(QCoreApplication::applicationPid());
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.close();
        const QString roteiro = QStringLiteral(
            "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done\n"
            "while IFS=$'\\t' read -r tipo a b; do\n"
            "  case \"$tipo\" in\n"
            "    rele) grep -qsa \"TCP-LISTEN:$b,\" \"/proc/$a/cmdline\" && kill -KILL -\"$a\" ;;\n"
            "    servidor) [ -d \"$a\" ] && { bash \"$b\" stop \"$a\" >/dev/null 2>&1; rm -rf \"$a\"; } ;;\n"
            "  esac\n"
            "done < \"$2\"\n"
            "rm -f \"$2\"\n");
        QProcess::startDetached(QStringLiteral("setsid"),
                                {QStringLiteral("bash"), QStringLiteral("-c"), roteiro, QStringLiteral("vigia"),
                                 QString::number(QCoreApplication::applicationPid()), arquivo},
                                QStringLiteral("/"));
        return arquivo;
    }();
    return lista;
}

inline void vigiaAoFimDoTeste(const QStringList &campos)
{
    QFile f(listaDoVigia());
    if (f.fileName().isEmpty() || !f.open(QIODevice::Append))
        return;
    f.write(campos.join(u'\t').toUtf8() + '\n');
}

// A Firebird server of the test's own, on a port of its own, whose user has the password
// of the suite's server (DefBD.qor holds one user and password for both databases).
class ServidorProprio
{
public:
    ServidorProprio() : m_dir(QDir::tempPath() + QStringLiteral("/qor-queda-XXXXXX"))
    {
        listaDoVigia();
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
        if (!m_vigiado) {
            // a test ended without its own stop leaves no server behind, nor its folder
            m_vigiado = true;
            vigiaAoFimDoTeste({QStringLiteral("servidor"), m_dir.path(),
                               qortest::sourceDir() + QStringLiteral("/tools/firebird-server.sh")});
        }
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
    quint16 porta() const { return m_porta; }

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
        // waited for to its end, however long a loaded machine makes it: the script ends by
        // itself (a server that does not end on its own is killed), and a stop given up
        // half-way would leave a server ending that still answers
        if (!p.waitForFinished(-1))
            return false;
        const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            qWarning("%s", p.readAll().constData());
        return ok;
    }

    QTemporaryDir m_dir;
    quint16 m_porta = 0;
    bool m_senhaAcertada = false;
    bool m_vigiado = false;
    int m_copias = 0;
};

// A relay between the program and the server (socat on a port of its own, in a process
// group of its own with the copies it forks for each connection): cut, every connection
// through it drops at once while the server runs on; opened again, new connections pass.
class Rele
{
public:
    explicit Rele(quint16 destino) : m_destino(destino)
    {
        QTcpServer livre;
        livre.listen(QHostAddress::LocalHost, 0);
        m_porta = livre.serverPort();
    }
    ~Rele() { corta(); }
    Rele(const Rele &) = delete;
    Rele &operator=(const Rele &) = delete;

    // The path of a database of the server reached through the relay.
    QString caminho(const QString &banco) const
    {
        QString c = banco;
        return c.replace(QStringLiteral("127.0.0.1/%1:").arg(m_destino), QStringLiteral("127.0.0.1/%1:").arg(m_porta));
    }

    bool abre()
    {
        m_processo = std::make_unique<QProcess>();
        m_processo->setProcessChannelMode(QProcess::ForwardedChannels);
        m_processo->start(QStringLiteral("setsid"),
                          {QStringLiteral("socat"),
                           QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr,fork").arg(m_porta),
                           QStringLiteral("TCP:127.0.0.1:%1").arg(m_destino)});
        if (!m_processo->waitForStarted(60000))
            return false;
        // a test ended without its own cut leaves no relay behind, stopped or running
        vigiaAoFimDoTeste({QStringLiteral("rele"), QString::number(m_processo->processId()), QString::number(m_porta)});
        // listening once it takes a connection
        return QTest::qWaitFor(
            [this] {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, m_porta);
                return s.waitForConnected(1000);
            },
            60000);
    }

    quint16 porta() const { return m_porta; }

    // The relay's process group, for a cut from another thread (kill() then, corta() after).
    qint64 grupo() const { return m_processo ? m_processo->processId() : 0; }

    // The connections it carries held open with nothing passing, as a cut cable leaves the
    // far end (the copies that serve them stopped); new connections are still taken.
    void congelaConexoes() const { sinalizaConexoes(SIGSTOP); }
    // The connections it carries dropped (the copies that serve them ended, their sockets
    // closed both ways); new connections are still taken, as after a switch's restart.
    void cortaConexoes() const { sinalizaConexoes(SIGKILL); }

    // The network hung: the relay and every copy of it stopped, so that what passes through
    // it (the connections it carries and new ones alike) is neither answered nor refused.
    void congela() const
    {
        if (const qint64 pid = grupo(); pid > 0)
            ::kill(-pid_t(pid), SIGSTOP);
    }
    // After congela(): new connections taken again, while those it carried stay hung (what
    // was sent on them held, neither passed on nor refused), as a link whose old connections
    // linger on the far end when the program has made new ones.
    void descongelaNovas() const
    {
        if (const qint64 pid = grupo(); pid > 0)
            ::kill(pid_t(pid), SIGCONT);
    }
    // The network moving again.
    void descongela() const
    {
        if (const qint64 pid = grupo(); pid > 0)
            ::kill(-pid_t(pid), SIGCONT);
    }

    // Every connection through the relay dropped, and no new one taken.
    void corta()
    {
        if (!m_processo)
            return;
        const qint64 pid = m_processo->processId();
        if (pid > 0)
            ::kill(-pid_t(pid), SIGKILL); // the relay and its copies: one process group
        m_processo->waitForFinished(60000);
        m_processo.reset();
    }

private:
    void sinalizaConexoes(int sinal) const
    {
        const qint64 pid = grupo();
        QFile filhos(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
        if (pid <= 0 || !filhos.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &f : filhos.readAll().split(' '))
            if (const int filho = f.trimmed().toInt(); filho > 0)
                ::kill(pid_t(filho), sinal);
    }
    quint16 m_destino;
    quint16 m_porta = 0;
    std::unique_ptr<QProcess> m_processo;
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

// The user adm logged in at branch 01 for a test's scope, forgotten at its end.
class LoginAdm
{
public:
    LoginAdm()
    {
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
    }
    ~LoginAdm() { qortest::clearLogin(); }
    Q_DISABLE_COPY(LoginAdm)
};

inline QString valorNoBanco(const QString &banco, const QString &sql)
{
    fb::Attachment db;
    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
    return qortest::scalar(db, sql).trimmed();
}

inline void executaNoBanco(const QString &banco, const QStringList &comandos)
{
    fb::Attachment db;
    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
    for (const QString &c : comandos)
        qortest::exec(db, c);
}

inline int transacoesEmLimbo(const QString &banco)
{
    fb::Attachment db;
    db.attach(banco, qortest::dbUser(), qortest::dbPassword());
    return int(db.limboTransactions().size());
}

// A commit held on the server: a state inserted in a transaction marks it (USER_TRANSACTION
// context), and the commit of such a transaction (its prepare, with the log database) waits
// on a row of TRAVA held by the test, after telling so in RETIDO (a transaction of its own).
// Let go, it goes on and, with RETEM's `acao` 'D', fails: the transaction then stays active
// and the server undoes it when it finds its connection gone.
inline QStringList retemCommit(const QString &acao)
{
    return {QStringLiteral("create table RETEM (acao varchar(1))"),
            QStringLiteral("create table TRAVA (id integer)"),
            QStringLiteral("create table RETIDO (id integer)"),
            QStringLiteral("create exception E_DESFEITA 'commit recusado'"),
            QStringLiteral("insert into RETEM (acao) values ('%1')").arg(acao),
            QStringLiteral("insert into TRAVA (id) values (1)"),
            QStringLiteral("create trigger CADUF_RETEM for CADUF after insert as begin "
                           "rdb$set_context('USER_TRANSACTION', 'RETER', '1'); end"),
            QStringLiteral("create trigger RETEM_COMMIT on transaction commit as begin "
                           "if (rdb$get_context('USER_TRANSACTION', 'RETER') = '1') then begin "
                           "in autonomous transaction do insert into RETIDO (id) values (1); "
                           "update TRAVA set id = id; "
                           "if ((select acao from RETEM) = 'D') then exception E_DESFEITA; "
                           "end end")};
}

inline QString insereEstado(const QString &codigo)
{
    return QStringLiteral("insert into CADUF (cdUF, nmUF) values ('%1', 'ESTADO %1')").arg(codigo);
}

// Saves one state through the executor as a screen does (audit row asked).
inline int gravaEstado(QWidget *tela, const QString &codigo)
{
    return fSQLExec(tela, {insereEstado(codigo)}, true, false, false, true, false);
}

inline QString contaEstados()
{
    return fSQLValor(nullptr, QStringLiteral("select count(*) from CADUF")).toString();
}

// A save's audit half, committed beside once the save is told, finished: what another
// connection reads of the log database from then on holds it.
inline void logConcluido()
{
    if (fQorDM)
        fQorDM->SQLConnection_Syslog.waitBeside();
}

// The program back in its event loop between two of the user's actions.
inline void novaAcao()
{
    QCoreApplication::processEvents();
}

// A test's start: a new action of the operator (a wait the last test gave up ends with it,
// as the program's event loop ends it between two actions), the server running.
inline bool iniciaTeste(ServidorProprio &servidor)
{
    novaAcao();
    return servidor.inicia();
}

} // namespace qortest::servidor
