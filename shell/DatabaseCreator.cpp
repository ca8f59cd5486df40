#include "DatabaseCreator.h"

#include "FbClient.h"
#include "FbScript.h"
#include "UQorSenha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// The default password that new employees and a new configuration row receive.
// Kept only as a hash in SYSPARAM; the program copies that hash, never the text.
const char kDefaultPassword[] = "pravont";

void seedPasswords(fb::Attachment &db, const QString &adminPassword)
{
    const QString adminHash = qorsenha::fHashSenha(adminPassword);
    const QString defaultHash = qorsenha::fHashSenha(QString::fromLatin1(kDefaultPassword));
    if (adminHash.isEmpty() || defaultHash.isEmpty())
        throw fb::Error(QStringLiteral("Não foi possível gerar o hash da senha"));

    fb::Transaction tr(db);
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into ADMUSUA (cdUsua, nmUsua, cdSenha, IdMostraTodosCaixas, IdLimitar) values (?, ?, ?, 'N', 'N')"));
        st.bind({QString::fromLatin1(kFirstAdminUser), QStringLiteral("ADMINISTRADOR"), adminHash});
        st.execute();
    }
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into SYSCONFIG (cdConfig, cdSenha, cdSenhaVnd, cdSenhaFin, DEPATHREL) values ('X', ?, ?, ?, ?)"));
        st.bind({defaultHash, defaultHash, defaultHash, QStringLiteral("reports")});
        st.execute();
    }
    {
        fb::Statement st(db, tr, QStringLiteral(
            "insert into SYSPARAM (cdParam, vlParam1, deParam) values (?, ?, ?)"));
        st.bind({QString::fromLatin1(qorsenha::kParamSenhaPadrao), defaultHash,
                 QStringLiteral("Senha padrão (hash) de novos funcionários e da configuração do sistema")});
        st.execute();
    }
    tr.commit();
}

} // namespace

QString schemaDir()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
    if (QDir(beside).exists())
        return beside;
    return QStringLiteral(QOR_SCHEMA_DIR);
}

QString generateAdminPassword()
{
    return qorsenha::fGeraSenha(12);
}

QString createDatabase(const DatabaseCreateOptions &options)
{
    if (options.adminPassword.isEmpty())
        return QStringLiteral("A senha do primeiro usuário não pode estar em branco");
    if (options.replace && QFile::exists(options.path))
        QFile::remove(options.path);
    if (QFile::exists(options.path))
        return QStringLiteral("O arquivo %1 já existe").arg(options.path);
    QDir().mkpath(QFileInfo(options.path).absolutePath());
    try {
        fb::Attachment db;
        db.create(options.path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        const QDir dir(schemaDir());
        const QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        if (scripts.isEmpty())
            return QStringLiteral("Nenhum script encontrado em %1").arg(dir.path());
        for (const QString &name : scripts) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("Não foi possível ler %1").arg(f.fileName());
            try {
                fb::runScript(db, QString::fromUtf8(f.readAll()));
            } catch (const fb::Error &e) {
                return name + QStringLiteral(": ") + e.message();
            }
        }
        seedPasswords(db, options.adminPassword);
    } catch (const fb::Error &e) {
        return e.message();
    }
    return {};
}
