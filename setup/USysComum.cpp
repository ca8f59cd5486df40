/*
 * Asks before a system type changes, and turns a script's text into a file or into a form with
 * NULLs. fGravaArquivoScript takes its folder from fArquivoScript, so the path a caller asks for
 * is the one written, and the text is stored in code page 1252.
 */
#include "USysComum.h"

#include "Cp1252.h"
#include "QorDialogs.h"
#include "QorSqlText.h"
#include "UQorLogin.h"
#include "UQorServicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool fConfirmaTipoSistema()
{
    return fPerguntaAteDecidir(QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?"));
}

QString fArquivoScript(const QString &nomeArquivo)
{
    return QDir(QDir(QDir::tempPath()).filePath(QStringLiteral("Qorvane"))).filePath(nomeArquivo);
}

bool fGravaArquivoScript(const QString &nomeArquivo, const QString &texto)
{
    const QString pasta = QFileInfo(fArquivoScript(nomeArquivo)).path();
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QDir().mkpath(pasta) || !QFile::setPermissions(pasta, soDono | QFileDevice::ExeOwner)) {
        qordialogs::warn(nullptr, QStringLiteral("Não foi possível criar o diretório temporário!"));
        return false;
    }
    QFile f(QDir(pasta).filePath(nomeArquivo));
    // the file is created private before anything is written into it
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.setPermissions(soDono);
        f.write(cp1252::encode(texto));
        f.close();
    }
    return true;
}

// Copies the text between finds and puts NULL for each constant of length 2, its two quotes alone.
// In "a = '', b = 'x'" the find is at 4, so "a = " and NULL go out, copying resumes at 6, and the
// tail follows the loop.
QString fVaziosComoNulo(const QString &script)
{
    QString out;
    qsizetype ultimo = 0;
    for (const qorsql::Token &t : qorsql::tokenize(script)) {
        if (t.type == qorsql::Token::Constant && t.len == 2) {
            out += QStringView(script).mid(ultimo, t.pos - ultimo);
            out += QStringLiteral("NULL");
            ultimo = t.pos + t.len;
        }
    }
    out += QStringView(script).mid(ultimo);
    return out;
}
