#include "UQorDefBD.h"

#include "Cp1252.h"
#include "FbEnvironment.h"
#include "FbOnce.h"
#include "UQorConexoesProprias.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorLogPane.h"
#include "UQorMsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/stat.h>

namespace {

const QString kFillersDefault = QStringLiteral("`~^|");
const QChar kSeparatorDefault = u'*';

} // namespace

bool QorCodigoDefBD::valido() const
{
    if (preenchimento.size() != 4 || separador.isNull() || preenchimento.contains(separador))
        return false;
    for (int i = 0; i < 4; ++i) {
        const QChar c = preenchimento[i];
        if (c == u';' || c.isSpace() || c.isLetterOrNumber() || preenchimento.indexOf(c) != i)
            return false;
    }
    return separador != u';' && !separador.isSpace() && !separador.isLetterOrNumber();
}

QorCodigoDefBD QorCodigoDefBD::padrao()
{
    return {kFillersDefault, kSeparatorDefault};
}

QorCodigoDefBD QorCodigoDefBD::atual()
{
    QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
    s.beginGroup(QStringLiteral("DefBD"));
    const QString fillers = s.value(QStringLiteral("Preenchimento"), kFillersDefault).toString();
    const QString sep = s.value(QStringLiteral("Separador"), QString(kSeparatorDefault)).toString();
    QorCodigoDefBD c{fillers, sep.size() == 1 ? sep[0] : QChar()};
    return c.valido() ? c : padrao();
}

QString fPastaPrograma()
{
    const QString home = qEnvironmentVariable("QORVANE_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    // the program's own folder is shared by every user of the computer and theirs to
    // write only when it is a build folder: each user keeps a data folder of their own
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qorvane/data");
}

namespace {
QString g_motivoSemConexao;

QString leDefBD(const QString &chave, bool avisa, bool decodifica = true)
{
    const QString key = chave.toUpper();
    QString result;
    const QString pasta = fPastaPrograma();
    QDir::setCurrent(pasta);
    QFile f(QDir(pasta).filePath(QString::fromLatin1(kNomeDefBD)));
    if (!f.exists()) {
        if (avisa)
            qordialogs::warn(nullptr, QStringLiteral("Arquivo de configurações não encontrado"));
        return {};
    }
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const bool secret = key == QLatin1String("SEN") || key == QLatin1String("USU");
    while (!f.atEnd()) {
        QString line = cp1252::decode(f.readLine());
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.mid(1, 3).toUpper() != key)
            continue;
        const qsizetype semi = line.indexOf(u';');
        result = semi > 6 ? line.mid(6, semi - 6) : QString();
        if (secret && decodifica)
            result = fDecodificaDefBD(result);
    }
    return result;
}
} // namespace

QString fLeDefBD(const QString &chave)
{
    return leDefBD(chave, true);
}

QString fBancoDasTravas()
{
    for (const char *chave : {"PTH", "LOG"}) {
        const QString caminho = leDefBD(QString::fromLatin1(chave), false).trimmed();
        if (!caminho.isEmpty() && !fb::isServerPath(caminho))
            return QDir(fPastaPrograma()).absoluteFilePath(caminho);
    }
    return {};
}

QString fBDCaminho() { return fLeDefBD(QStringLiteral("PTH")); }
QString fBDUsuario() { return fLeDefBD(QStringLiteral("USU")); }
QString fBDSenha() { return fLeDefBD(QStringLiteral("SEN")); }
QString fBDLog() { return fLeDefBD(QStringLiteral("LOG")); }

QString fDecodificaDefBD(const QString &valor)
{
    return fDecodificaDefBD(valor, QorCodigoDefBD::atual());
}

QString fDecodificaDefBD(const QString &valor, const QorCodigoDefBD &codigo)
{
    QString rest = valor;
    for (QChar filler : codigo.preenchimento)
        rest.remove(filler, Qt::CaseSensitive);
    QString out;
    qsizetype p;
    while ((p = rest.indexOf(codigo.separador)) >= 0) {
        // an empty piece stands for the separator itself
        out += p > 0 ? rest[p - 1] : codigo.separador;
        rest = rest.mid(p + 1);
    }
    return out;
}

QString fCodificaDefBD(const QString &valor, QString *erro)
{
    return fCodificaDefBD(valor, QorCodigoDefBD::atual(), erro);
}

QString fCodificaDefBD(const QString &valor, const QorCodigoDefBD &codigo, QString *erro)
{
    for (QChar c : valor) {
        if (codigo.preenchimento.contains(c) || c == u';' || c == u'\r' || c == u'\n' || cp1252::codeOf(c) < 0) {
            if (erro)
                *erro = QStringLiteral("O caractere \"%1\" não pode ser gravado no DefBD.qor").arg(c);
            return {};
        }
    }
    auto *rng = QRandomGenerator::global();
    auto fillers = [&](int max) {
        QString s;
        for (int n = int(rng->bounded(max + 1)); n > 0; --n)
            s += codigo.preenchimento[int(rng->bounded(4))];
        return s;
    };
    QString out = fillers(2);
    for (QChar c : valor) {
        if (c == codigo.separador) {
            out += c; // decodes as an empty piece
        } else {
            out += c;
            out += fillers(1);
            out += codigo.separador;
        }
        out += fillers(2);
    }
    // a tail after the last separator is dropped by the reader
    static const char tail[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int n = int(rng->bounded(4)); n > 0; --n)
        out += QChar::fromLatin1(tail[rng->bounded(int(sizeof tail - 1))]);
    return out;
}

bool fGravaDefBD(const QString &arquivo, const QorDefBD &def, QString *erro)
{
    auto fail = [&](const QString &why) {
        if (erro)
            *erro = why;
        return false;
    };
    for (const QString *plain : {&def.caminho, &def.log})
        if (plain->contains(u';') || plain->contains(u'\n') || plain->contains(u'\r'))
            return fail(QStringLiteral("Caminho inválido para o DefBD.qor: %1").arg(*plain));
    QString why;
    const QString usu = fCodificaDefBD(def.usuario, &why);
    if (usu.isEmpty() && !def.usuario.isEmpty())
        return fail(why);
    const QString sen = fCodificaDefBD(def.senha, &why);
    if (sen.isEmpty() && !def.senha.isEmpty())
        return fail(why);

    QString text;
    text += QStringLiteral("[PTH]=%1;\r\n").arg(def.caminho);
    text += QStringLiteral("[USU]=%1;\r\n").arg(usu);
    text += QStringLiteral("[SEN]=%1;\r\n").arg(sen);
    if (!def.log.isEmpty())
        text += QStringLiteral("[LOG]=%1;\r\n").arg(def.log);

    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
        return fail(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    // an existing file keeps its old mode on open: narrow it before the secrets go in
    f.setPermissions(ownerOnly);
    const QByteArray bytes = cp1252::encode(text);
    if (f.write(bytes) != bytes.size() || !f.flush())
        return fail(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return true;
}

bool fDefBDLegivelPorOutros(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    if (!fi.exists())
        return false;
    const QFileDevice::Permissions p = fi.permissions();
    if (p & QFileDevice::ReadOther)
        return true;
    if (!(p & QFileDevice::ReadGroup))
        return false;
    // Several accounts on one data folder: the administrator gives them a group of their own and
    // lets the folder hand it down (set-group-ID). That group, and only it, may read the file.
    struct stat pasta = {}, dados = {};
    return !(::stat(QFile::encodeName(fi.absolutePath()).constData(), &pasta) == 0
             && ::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &dados) == 0
             && (pasta.st_mode & S_ISGID) && pasta.st_gid == dados.st_gid);
}

namespace {

// Whether a save cut short may have left something to settle on `db`: a transaction listed
// in limbo. One request; on a server another one, which brings the server's number of this
// connection, that a save's two phases keep with each half (not asked at the first save) and
// that goes in this process's file of its connections. What a program of this computer that
// died left (its connections on a server, which hold its transactions until they are ended)
// is told by the files of this computer's processes, looked at apart.
bool podeHaverPendencias(fb::Attachment &db)
{
    if (fb::isServerPath(db.database())) {
        const QStringList lido = fb::readRowOnce(db, db.readTransaction(),
                                                 QStringLiteral("select current_connection from rdb$database"), {}, {20});
        bool ok = false;
        const qint64 id = lido.value(0).trimmed().toLongLong(&ok);
        if (ok)
            db.noteServerId(id);
    }
    return !db.limboTransactions().empty();
}

} // namespace

void pResolvePendenciasConexao()
{
    if (!fQorDM || !fQorDM->SQLConnection.isAttached())
        return;
    const bool comLog = bConectadoLog && fQorDM->SQLConnection_Syslog.isAttached();
    // Nothing to settle, as at almost every start: said by two requests a database (both
    // databases at once) instead of the settling's own looks. A look that fails counts as
    // something to settle: the settling below looks for itself, and tells what fails.
    try {
        bool principal = true, doLog = false;
        const auto olha = [](fb::Attachment &db, bool &pode) {
            try {
                pode = podeHaverPendencias(db);
            } catch (const fb::Error &) {
                pode = true;
            }
        };
        if (comLog)
            fb::together(
                fQorDM->SQLConnection, [&] { olha(fQorDM->SQLConnection, principal); }, fQorDM->SQLConnection_Syslog,
                [&] { olha(fQorDM->SQLConnection_Syslog, doLog); });
        else
            olha(fQorDM->SQLConnection, principal);
        // a program of this computer that died may have left connections and halves: settled
        if (!principal && !doLog && !fHaRegistroDeProcessoMorto())
            return;
    } catch (const fb::Error &) {
    }
    // A save cut short between its two commits leaves rows nobody can read until its
    // transactions are settled: do it before any screen reads.
    try {
        // no log database at all: no save in two phases, only connections left to end
        if (!comLog && fBDLog().trimmed().isEmpty())
            pEncerraConexoesDeMortos(fQorDM->SQLConnection);
        const QStringList linhas = comLog ? fResolveTransacoesLimbo(fQorDM->SQLConnection, fQorDM->SQLConnection_Syslog)
                                       : fAvisaTransacoesLimbo(fQorDM->SQLConnection);
        for (const QString &l : linhas)
            pAdicionaLog(l);
    } catch (const fb::Error &e) {
        pAdicionaLog(QStringLiteral("Não foi possível resolver as transações pendentes: ") + e.message());
    }
}

bool fDefBDConfere(const QString &valor, const QorCodigoDefBD &codigo)
{
    QString resto = valor;
    for (QChar filler : codigo.preenchimento)
        resto.remove(filler, Qt::CaseSensitive);
    qsizetype inicio = 0;
    for (qsizetype p; (p = resto.indexOf(codigo.separador, inicio)) >= 0; inicio = p + 1)
        if (p - inicio > 1)
            return false;
    const QString cauda = resto.mid(inicio);
    if (cauda.size() > 3)
        return false;
    for (QChar c : cauda)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

QString fMotivoSemConexao()
{
    return g_motivoSemConexao;
}

namespace {
// The reason told when DefBD.qor is what keeps the program from connecting: the file, what
// is wrong with it, and the command that writes it again.
QString motivoDefBD(const QString &falta, const QString &caminho)
{
    const QString arquivo = QDir(fPastaPrograma()).filePath(QString::fromLatin1(kNomeDefBD));
    return QStringLiteral("O arquivo %1 (%2) %3.\nGrave-o novamente com:\n  qorvane --write-defbd %4 --db-user USUARIO "
                          "--replace\n(a senha do banco é pedida em seguida).")
        .arg(QString::fromLatin1(kNomeDefBD), arquivo, falta,
             caminho.isEmpty() ? QStringLiteral("BANCO") : caminho);
}

QString textoEmbaralhamento()
{
    const QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
    return QStringLiteral("tem o usuário e a senha embaralhados com outros caracteres que os deste computador "
                          "(grupo [DefBD] de %1)")
        .arg(s.fileName());
}

// Whether USU and SEN, as stored, were written with this computer's scrambling characters.
bool segredosConferem()
{
    const QorCodigoDefBD codigo = QorCodigoDefBD::atual();
    for (const char *chave : {"USU", "SEN"})
        if (!fDefBDConfere(leDefBD(QString::fromLatin1(chave), false, false), codigo))
            return false;
    return true;
}
} // namespace

bool fConectaBanco(QChar tipo)
{
    bConectadoLog = false;
    g_motivoSemConexao.clear();
    bool result = false;

    const QString caminho = fBDCaminho();
    const bool existe = QFileInfo::exists(QDir(fPastaPrograma()).filePath(QString::fromLatin1(kNomeDefBD)));
    if (caminho.isEmpty()) {
        if (existe)
            g_motivoSemConexao = motivoDefBD(QStringLiteral("não tem o banco de dados ([PTH])"), caminho);
        return false;
    }
    // a value stored but read empty was scrambled with other characters
    auto falta = [&](const char *chave, const QString &nome) {
        g_motivoSemConexao = motivoDefBD(leDefBD(QString::fromLatin1(chave), false, false).trimmed().isEmpty()
                                             ? QStringLiteral("não tem %1 ([%2])").arg(nome, QString::fromLatin1(chave))
                                             : textoEmbaralhamento(),
                                         caminho);
        return false;
    };
    const QString usuario = fBDUsuario();
    if (usuario.isEmpty())
        return falta("USU", QStringLiteral("o usuário"));
    const QString senha = fBDSenha();
    if (senha.isEmpty())
        return falta("SEN", QStringLiteral("a senha"));
    const QString log = fBDLog();

    const QString arquivo = QDir(fPastaPrograma()).filePath(QString::fromLatin1(kNomeDefBD));
    if (fDefBDLegivelPorOutros(arquivo))
        pAdicionaLog(QStringLiteral("Atenção: o arquivo %1 pode ser lido por outros usuários deste computador; "
                                    "deixe-o legível apenas pelo dono (chmod 600) ou, numa pasta de dados de um grupo "
                                    "(chmod 2770), pelo dono e por esse grupo (chmod 640).")
                         .arg(arquivo));

    result = true;
    if (tipo != u'F' || !fQorDM)
        return false;

    // this process's connections are kept in its file of the data folder from the start
    pRegistraConexoesProprias();
    // both databases at once: on a server their round trips overlap
    std::exception_ptr falhaPrincipal, falhaLog;
    if (log.isEmpty()) {
        try {
            fQorDM->SQLConnection.attach(caminho, usuario, senha);
        } catch (const fb::Error &) {
            falhaPrincipal = std::current_exception();
        }
    } else {
        fb::Attachment::attachTogether(fQorDM->SQLConnection, caminho, fQorDM->SQLConnection_Syslog, log, usuario, senha,
                                       falhaPrincipal, falhaLog);
    }
    // (each failure is an fb::Error)
    const auto mensagem = [](const std::exception_ptr &falha) {
        try {
            std::rethrow_exception(falha);
        } catch (const fb::Error &e) {
            return e.message();
        }
    };
    if (falhaPrincipal) {
        pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados: ") + mensagem(falhaPrincipal));
        result = false;
        // a refused user or password may be the file's, read with other scrambling characters
        if (!segredosConferem())
            g_motivoSemConexao = motivoDefBD(textoEmbaralhamento(), caminho);
    }
    if (!log.isEmpty()) {
        if (!falhaLog)
            bConectadoLog = true;
        else
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro ao conectar a base de dados de Log: ") + mensagem(falhaLog));
    }
    if (result)
        pResolvePendenciasConexao();
    return result;
}
