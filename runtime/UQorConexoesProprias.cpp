#include "UQorConexoesProprias.h"

#include "FbClient.h"
#include "UQorDefBD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPastaRegistros = QStringLiteral("conexoes");
const QByteArray kCabecalho = QByteArrayLiteral("QORVANE CONEXOES");

QByteArray leArquivoDoSistema(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}

// What tells this computer's present run apart: its boot (a random number of each start of the
// computer), its machine number, its process space (a container has its own).
struct EsteComputador
{
    QString host = fNomeComputador();
    QString boot = QString::fromLatin1(leArquivoDoSistema(QStringLiteral("/proc/sys/kernel/random/boot_id")));
    QString maquina = QString::fromLatin1(leArquivoDoSistema(QStringLiteral("/etc/machine-id")));
    QString espaco = QFileInfo(QStringLiteral("/proc/self/ns/pid")).symLinkTarget().section(u'/', -1);
};

// (kept to the process's very end: the connections of objects that outlive main() end then)
const EsteComputador &esteComputador()
{
    static const EsteComputador *c = new EsteComputador;
    return *c;
}

std::mutex g_mutex;
// this process's file, once the first connection is about to be made (kept to the process's
// very end, as above)
QString &g_arquivo = *new QString;

QString pastaRegistros()
{
    return QDir(fPastaPrograma()).filePath(kPastaRegistros);
}

// Writes this process's file with its connections (removed when there is none).
// Called with g_mutex held.
void gravaRegistro(const std::vector<std::pair<QString, qint64>> &conexoes)
{
    if (g_arquivo.isEmpty())
        return;
    QByteArray linhas;
    for (const auto &[banco, id] : conexoes)
        linhas += "conexao=" + QByteArray::number(id) + ' ' + banco.toUtf8() + '\n';
    if (linhas.isEmpty()) {
        QFile::remove(g_arquivo);
        return;
    }
    const EsteComputador &c = esteComputador();
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray texto = kCabecalho + '\n';
    texto += "token=" + fTokenProcesso().toLatin1() + '\n';
    texto += "pid=" + QByteArray::number(pid) + '\n';
    texto += "inicio=" + QByteArray::number(fInicioProcesso(pid)) + '\n';
    texto += "host=" + c.host.toUtf8() + '\n';
    texto += "boot=" + c.boot.toLatin1() + '\n';
    texto += "maquina=" + c.maquina.toLatin1() + '\n';
    texto += "espaco=" + c.espaco.toLatin1() + '\n';
    texto += linhas;
    const QString pasta = QFileInfo(g_arquivo).absolutePath();
    if (!QFileInfo::exists(pasta)) {
        // inside the data folder only (never made again once it is gone), with its permissions:
        // a folder of a group of users is theirs too
        const QFileInfo dados(QFileInfo(pasta).absolutePath());
        if (!dados.isDir() || !QDir().mkdir(pasta))
            return;
        QFile::setPermissions(pasta, dados.permissions());
    }
    // written whole and to the disk before the number is used (a save's halves name it): a
    // file cut short by a crash or a power cut would hide what the process left
    QSaveFile f(g_arquivo);
    if (f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size())
        f.commit();
    else
        f.cancelWriting();
}

void aoMudarConexoes(const std::vector<std::pair<QString, qint64>> &conexoes)
{
    const std::lock_guard<std::mutex> l(g_mutex);
    gravaRegistro(conexoes);
}

} // namespace

QString fTokenProcesso()
{
    // kept to the process's very end, as above
    static const QString *token = [] {
        auto *t = new QString;
        for (int i = 0; i < 4; ++i)
            *t += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        return t;
    }();
    return *token;
}

QString fNomeComputador()
{
    QString h = QSysInfo::machineHostName();
    h.remove(u' ');
    return h;
}

qint64 fInicioProcesso(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // the fields after the command name, which is in parentheses and may hold blanks
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 19 ? campos[19].toLongLong() : 0; // field 22 of the whole line
}

void pRegistraConexoesProprias()
{
    {
        const std::lock_guard<std::mutex> l(g_mutex);
        const QString arquivo = QDir(pastaRegistros()).filePath(fTokenProcesso() + QStringLiteral(".qor"));
        if (arquivo == g_arquivo)
            return;
        if (!g_arquivo.isEmpty())
            QFile::remove(g_arquivo);
        g_arquivo = arquivo;
    }
    fb::Attachment::setKnownConnectionsObserver(aoMudarConexoes);
    aoMudarConexoes(fb::Attachment::knownConnections());
}

std::vector<QorRegistroProcesso> fRegistrosOutrosProcessos()
{
    std::vector<QorRegistroProcesso> registros;
    const QDir pasta(pastaRegistros());
    if (!pasta.exists())
        return registros;
    const EsteComputador &c = esteComputador();
    const qint64 eu = QCoreApplication::applicationPid();
    // without a look at this process's own start nothing is judged ended
    const bool julga = fInicioProcesso(eu) != 0 && !c.espaco.isEmpty();
    for (const QFileInfo &fi : pasta.entryInfoList({QStringLiteral("*.qor")}, QDir::Files)) {
        struct stat st = {};
        if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> linhas = f.readAll().split('\n');
        if (linhas.value(0) != kCabecalho)
            continue;
        QorRegistroProcesso r;
        r.arquivo = fi.absoluteFilePath();
        qint64 inicio = 0;
        QString host, boot, maquina, espaco;
        for (const QByteArray &linha : linhas) {
            const qsizetype igual = linha.indexOf('=');
            if (igual < 0)
                continue;
            const QByteArray chave = linha.left(igual);
            const QByteArray valor = linha.mid(igual + 1);
            if (chave == "token")
                r.token = QString::fromLatin1(valor);
            else if (chave == "pid")
                r.pid = valor.toLongLong();
            else if (chave == "inicio")
                inicio = valor.toLongLong();
            else if (chave == "host")
                host = QString::fromUtf8(valor);
            else if (chave == "boot")
                boot = QString::fromLatin1(valor);
            else if (chave == "maquina")
                maquina = QString::fromLatin1(valor);
            else if (chave == "espaco")
                espaco = QString::fromLatin1(valor);
            else if (chave == "conexao") {
                const qsizetype branco = valor.indexOf(' ');
                bool ok = false;
                const qint64 id = valor.left(branco).toLongLong(&ok);
                if (branco > 0 && ok)
                    r.conexoes.emplace_back(QString::fromUtf8(valor.mid(branco + 1)), id);
            }
        }
        if (r.token.isEmpty() || r.token == fTokenProcesso() || r.pid <= 0)
            continue;
        // Ended for certain only when written on this computer (its name and machine number)
        // in this process space: after a new start of the computer, or when its number is gone
        // or numbers a process started at another time.
        if (julga && inicio != 0 && host == c.host && maquina == c.maquina && espaco == c.espaco) {
            if (!boot.isEmpty() && !c.boot.isEmpty() && boot != c.boot)
                r.morto = true;
            else if (boot == c.boot)
                r.morto = fInicioProcesso(r.pid) != inicio;
        }
        registros.push_back(std::move(r));
    }
    return registros;
}

bool fHaRegistroDeProcessoMorto()
{
    for (const QorRegistroProcesso &r : fRegistrosOutrosProcessos())
        if (r.morto)
            return true;
    return false;
}

void pApagaRegistro(const QorRegistroProcesso &registro)
{
    if (registro.morto)
        QFile::remove(registro.arquivo);
}
