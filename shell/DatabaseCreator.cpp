#include "DatabaseCreator.h"

#include "FbClient.h"
#include "FbScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString schemaDir()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
    if (QDir(beside).exists())
        return beside;
    return QStringLiteral(QOR_SCHEMA_DIR);
}

QString createDatabase(const DatabaseCreateOptions &options)
{
    if (options.replace && QFile::exists(options.path))
        QFile::remove(options.path);
    if (QFile::exists(options.path))
        return QStringLiteral("O arquivo %1 já existe").arg(options.path);
    QDir().mkpath(QFileInfo(options.path).absolutePath());
    try {
        fb::Attachment db;
        db.create(options.path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        const QDir dir(schemaDir());
        for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("Não foi possível ler %1").arg(f.fileName());
            fb::runScript(db, QString::fromUtf8(f.readAll()));
        }
    } catch (const fb::Error &e) {
        return e.message();
    }
    return {};
}
