#include "FbEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace fb {

QString systemFirebirdDir()
{
    static const char *candidates[] = {
        "/usr/lib/x86_64-linux-gnu/firebird/3.0",
        "/usr/lib/aarch64-linux-gnu/firebird/3.0",
        "/usr/lib/firebird/3.0",
        "/opt/firebird",
    };
    for (const char *c : candidates)
        if (QFileInfo::exists(QString::fromLatin1(c) + QStringLiteral("/plugins")))
            return QString::fromLatin1(c);
    return {};
}

namespace {

// Programs starting at once prepare the same folder: each file is written whole under a
// name of its own and then put in its place in one step, so no process meets it half
// written, nor removes it under another (a library already loaded keeps the old file).
bool putInPlace(const QString &temporary, const QString &to)
{
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

QString temporaryBeside(const QString &to)
{
    return to + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
}

bool copyIfChanged(const QString &from, const QString &to)
{
    const QFileInfo src(from), dst(to);
    if (dst.exists() && !dst.isSymLink() && dst.size() == src.size())
        return true;
    const QString temporary = temporaryBeside(to);
    QFile::remove(temporary);
    return QFile::copy(from, temporary) && putInPlace(temporary, to);
}

bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == content)
        return true;
    f.close();
    QFile novo(temporaryBeside(path));
    if (!novo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool escrito = novo.write(content) == content.size() && novo.flush();
    novo.close();
    if (!escrito) {
        novo.remove();
        return false;
    }
    return putInPlace(novo.fileName(), path);
}

QString sameFolderKey(const QString &dir)
{
    const QFileInfo fi(dir);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// The lock folder is shared by every account that works on the database: made
// group-writable and set-group-ID, so that the engine's files in it take the folder's
// group (the database folder's, when that is set-group-ID too), and closed to others.
bool makeLockDir(const QString &lockDir)
{
    if (QFileInfo(lockDir).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(lockDir).absolutePath()))
        return false;
    const QByteArray path = QFile::encodeName(lockDir);
    if (::mkdir(path.constData(), 02770) != 0)
        return QFileInfo(lockDir).isDir(); // made by another process meanwhile
    ::chmod(path.constData(), 02770); // mkdir's mode passes through the umask
    return true;
}

} // namespace

bool isServerPath(const QString &databasePath)
{
    const qsizetype colon = databasePath.indexOf(u':');
    return colon > 0 && !databasePath.startsWith(u'/') && !databasePath.startsWith(u'.');
}

QString lockDirFor(const QString &databaseFile)
{
    return QDir::cleanPath(QFileInfo(databaseFile).absolutePath() + QStringLiteral("/firebird-lock"));
}

bool checkLockEnvironment(const QString &lockDir, QString *error)
{
    const QString given = QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK"));
    if (given.isEmpty() || sameFolderKey(given) == sameFolderKey(lockDir))
        return true;
    if (error)
        *error = QStringLiteral("A variável de ambiente FIREBIRD_LOCK (%1) não aponta para a pasta de travas do "
                                "banco de dados (%2). Todos os processos que abrem o banco precisam da mesma pasta: "
                                "corrija ou remova a variável.")
                     .arg(given, lockDir);
    return false;
}

bool setupEmbeddedEnvironment(const QString &rootDir, const QString &lockDir, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString sys = systemFirebirdDir();
    if (sys.isEmpty())
        return fail(QStringLiteral("Bibliotecas do Firebird não encontradas"));
    QDir root(rootDir);
    if (!root.mkpath(QStringLiteral("intl")) || !makeLockDir(lockDir))
        return fail(QStringLiteral("Não foi possível criar a pasta %1").arg(rootDir));

    // The character-set library must be a real copy: loaded through a symlink the
    // engine looks for its config beside the target and loses ISO8859_1.
    if (!copyIfChanged(sys + QStringLiteral("/intl/libfbintl.so"), root.filePath(QStringLiteral("intl/libfbintl.so")))
        || !copyIfChanged(sys + QStringLiteral("/intl/fbintl.conf"), root.filePath(QStringLiteral("intl/fbintl.conf")))
        || !copyIfChanged(sys + QStringLiteral("/firebird.msg"), root.filePath(QStringLiteral("firebird.msg"))))
        return fail(QStringLiteral("Não foi possível copiar os arquivos do Firebird para %1").arg(rootDir));
    const QString plugins = root.filePath(QStringLiteral("plugins"));
    if (!QFileInfo(plugins).exists()) {
        QFile::remove(plugins); // a dangling link
        // (made by another program starting meanwhile)
        if (!QFile::link(sys + QStringLiteral("/plugins"), plugins) && !QFileInfo(plugins).exists())
            return fail(QStringLiteral("Não foi possível preparar %1").arg(plugins));
    }
    if (!writeIfChanged(root.filePath(QStringLiteral("firebird.conf")),
                        "ServerMode = SuperClassic\nProviders = Remote,Engine12\n"))
        return fail(QStringLiteral("Não foi possível gravar %1").arg(root.filePath(QStringLiteral("firebird.conf"))));

    qputenv("FIREBIRD", QFile::encodeName(QDir(rootDir).absolutePath()));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(QDir(lockDir).absolutePath()));
    return true;
}

QProcessEnvironment toolEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), QString::fromLocal8Bit(qgetenv("FIREBIRD")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK")));
    return env;
}

} // namespace fb
