#pragma once
// Runs an SQL script (isql style: statements ended by ';', SET TERM to change the
// terminator for PSQL bodies, comments) on an attachment, one statement at a time.

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;

QStringList splitScript(const QString &script);
// Runs each statement in its own transaction (DDL must be committed before use).
// Throws fb::Error naming the failing statement.
void runScript(Attachment &db, const QString &script);
} // namespace fb
