/*
 * Picks the folder for a kind of file by probing the disk on each call, caching nothing.
 */
#include "UQorInstalacao.h"

#include <QCoreApplication>
#include <QDir>

QString fPastaInstalada(const QString &tipo)
{
    // bin/qorvane -> share/qorvane/<tipo>
    const QString instalada = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral("../share/qorvane/") + tipo);
    if (QDir(instalada).exists())
        return QDir::cleanPath(instalada);
    // This fallback is returned without an existence check, so callers may receive a missing
    // folder.
    return QStringLiteral(QOR_SOURCE_TREE) + u'/' + tipo;
}
