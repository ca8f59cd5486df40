/*
 * Prepares a run of the backup tool and judges its output, without starting the tool itself. The
 * definition file supplies the command texts; fMontaComando splits them with fSeparaArgumentos,
 * fills each piece through fTrocaVariaveis and hands back program, arguments and environment.
 * Afterwards the output is cut into lines and searched for the end words of the step. The
 * functions share no changing state: what each one needs comes in through its parameters.
 */
#include "QorBackup.h"

#include "FbEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

QorDefBkp fLeDefBkp(const QString &arquivo)
{
    QorDefBkp d;
    QFile f(arquivo);
    // A file that cannot be opened gives back the defaults: encontrado false, empty texts and
    // log-file mode off.
    if (!f.open(QIODevice::ReadOnly))
        return d;
    d.encontrado = true;
    // a file written on the office machines is Windows-1252; one written here may be UTF-8
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // One invalid UTF-8 sequence anywhere is enough to decode the whole file again, one byte per
    // character; the two readings are never mixed within a file.
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    const QStringList linhas = texto.split(u'\n');
    for (QString linha : linhas) {
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        const int fecha = linha.indexOf(u']');
        if (fecha < 0)
            continue;
        // The key is everything from the start of the line to the bracket, so " [GBAK]" with a
        // leading blank matches no key and is ignored like an unknown one.
        const QString chave = linha.left(fecha + 1).toUpper();
        // In "[GBAK]: gbak" the bracket is at index 5: indexes 6 and 7 are skipped and the value
        // starts at 8. A line that ends sooner gives an empty value.
        const QString dois = linha.mid(fecha + 3);
        const QString um = linha.mid(fecha + 2).trimmed();
        if (chave == QLatin1String("[GBAK]"))
            d.gbak = dois;
        else if (chave == QLatin1String("[PARAMBKP]"))
            d.paramBkp = dois;
        else if (chave == QLatin1String("[BKP]"))
            d.bkp = dois;
        else if (chave == QLatin1String("[PARAMTST]"))
            d.paramTst = dois;
        else if (chave == QLatin1String("[TST]"))
            d.tst = dois;
        else if (chave == QLatin1String("[HIST]"))
            d.hist = dois;
        else if (chave == QLatin1String("[USA_ARQUIVO]"))
            d.usaArquivo = um == QLatin1String("SIM");
        else if (chave == QLatin1String("[LOG1]"))
            d.log1 = um;
        else if (chave == QLatin1String("[LOG2]"))
            d.log2 = um;
    }
    return d;
}

QString fTrocaVariaveis(const QString &texto, const QorVariaveisBkp &v)
{
    QString r = texto;
    const QDateTime &t = v.agora;
    r.replace(QLatin1String("%BD_USUARIO%"), v.usuario, Qt::CaseInsensitive);
    r.replace(QLatin1String("%BD_SENHA%"), v.senha, Qt::CaseInsensitive);
    r.replace(QLatin1String("%DD%"), t.toString(QStringLiteral("dd")), Qt::CaseInsensitive);
    r.replace(QLatin1String("%MM%"), t.toString(QStringLiteral("MM")), Qt::CaseInsensitive);
    r.replace(QLatin1String("%YYYY%"), t.toString(QStringLiteral("yyyy")), Qt::CaseInsensitive);
    r.replace(QLatin1String("%HH%"), t.toString(QStringLiteral("HH")), Qt::CaseInsensitive);
    // Minutes have a mark of their own because the marks ignore case and %mm% already means the
    // month. In Qt's formats "MM" is the month and "mm" the minutes: at 09:07 in March,
    // %MM%_%HH%%NN% becomes 03_0907.
    r.replace(QLatin1String("%NN%"), t.toString(QStringLiteral("mm")), Qt::CaseInsensitive);
    return r;
}

QStringList fSeparaArgumentos(const QString &texto)
{
    QStringList args;
    QString atual;
    bool aspas = false;
    bool tem = false;
    for (QChar c : texto) {
        if (c == u'"') {
            aspas = !aspas;
            // An opening quote already counts as an argument, so "" yields an empty one instead of
            // vanishing. Quotes may also start or end inside a word: -x "a b"c gives -x and a bc.
            // A quote left open groups up to the end of the text.
            tem = true;
        } else if (!aspas && (c == u' ' || c == u'\t')) {
            if (tem)
                args << atual;
            atual.clear();
            tem = false;
        } else {
            atual += c;
            tem = true;
        }
    }
    if (tem)
        args << atual;
    return args;
}

namespace {

bool chaveSenha(const QString &a)
{
    static const QRegularExpression re(QStringLiteral("^-pas(s(w(o(r(d)?)?)?)?)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(a).hasMatch();
}

bool chaveUsuario(const QString &a)
{
    static const QRegularExpression re(QStringLiteral("^-use(r)?$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(a).hasMatch();
}

} // namespace

QorComandoBkp fMontaComando(const QString &gbak, const QString &parametros, const QStringList &arquivos,
                            const QString &log, const QorVariaveisBkp &v)
{
    QorComandoBkp c;
    c.ambiente = fb::toolEnvironment();
    // the user and password of DefBD.qor unless the parameters name others: a server checks
    // them (the embedded engine ignores them), and they never go on the command line
    if (!v.usuario.isEmpty())
        c.ambiente.insert(QStringLiteral("ISC_USER"), v.usuario);
    if (!v.senha.isEmpty())
        c.ambiente.insert(QStringLiteral("ISC_PASSWORD"), v.senha);
    const QStringList programa = fSeparaArgumentos(gbak);
    c.programa = fTrocaVariaveis(programa.value(0), v);

    // The texts are split while the placeholders still stand in them, so a value with blanks stays
    // inside one argument. Whatever follows the program in its own edit goes in front of the
    // parameters.
    QStringList brutos = programa.mid(1);
    brutos += fSeparaArgumentos(parametros);
    for (const QString &a : arquivos)
        brutos += fSeparaArgumentos(a);

    auto temSenha = [](const QString &a) { return a.contains(QLatin1String("%BD_SENHA%"), Qt::CaseInsensitive); };
    auto ehUsuario = [](const QString &a) { return a.compare(QLatin1String("%BD_USUARIO%"), Qt::CaseInsensitive) == 0; };
    // Later inserts replace earlier ones, so a password found here wins over the default set
    // above. For example, -b -pas %BD_SENHA% -user %BD_USUARIO% a.fdb leaves only -b and a.fdb as
    // arguments.
    for (int i = 0; i < brutos.size(); ++i) {
        const QString &a = brutos[i];
        const QString prox = i + 1 < brutos.size() ? brutos[i + 1] : QString();
        // The switch and its value are dropped as a pair. As the last piece, with no value after
        // it, the switch stays an ordinary argument.
        if (chaveSenha(a) && i + 1 < brutos.size()) {
            // a password reaches the tool through its environment only
            c.ambiente.insert(QStringLiteral("ISC_PASSWORD"), fTrocaVariaveis(prox, v));
            ++i;
            continue;
        }
        // Only the placeholder is moved to the environment; a user name typed literally after the
        // switch stays among the arguments together with it.
        if (chaveUsuario(a) && ehUsuario(prox)) {
            c.ambiente.insert(QStringLiteral("ISC_USER"), v.usuario);
            ++i;
            continue;
        }
        // Catches the placeholder without its switch in front. The whole argument is dropped,
        // including any text around the placeholder.
        if (temSenha(a)) {
            c.ambiente.insert(QStringLiteral("ISC_PASSWORD"), v.senha);
            continue;
        }
        if (ehUsuario(a)) {
            c.ambiente.insert(QStringLiteral("ISC_USER"), v.usuario);
            continue;
        }
        c.argumentos << fTrocaVariaveis(a, v);
    }
    // The log name is not split, so it stays one argument even with blanks in it.
    if (!log.isEmpty())
        c.argumentos << QStringLiteral("-y") << fTrocaVariaveis(log, v);
    return c;
}

bool fEhGbak(const QString &programa)
{
    // Expects the program alone: with parameters still attached, "gbak -v" is not recognised. Case
    // and an .exe ending make no difference.
    QString nome = QFileInfo(programa).fileName().toLower();
    if (nome.endsWith(QLatin1String(".exe")))
        nome.chop(4);
    return nome == QLatin1String("gbak") || nome == QLatin1String("gbak-fb");
}

bool fMesmoArquivo(const QString &arquivo, const QString &banco)
{
    if (arquivo.trimmed().isEmpty() || banco.trimmed().isEmpty())
        return false;
    const QFileInfo a(arquivo.trimmed());
    const QFileInfo b(banco.trimmed());
    // Canonical paths follow symbolic links, but they exist only for files that exist. If either
    // file is missing, for example a backup not yet written, the absolute paths are compared as
    // text after "." and ".." are resolved.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

QStringList fLinhasSaida(const QString &texto)
{
    QStringList linhas;
    QString t = texto;
    t.remove(u'\r');
    const QStringList partes = t.split(u'\n');
    for (int i = 0; i < partes.size(); ++i) {
        // A closing line break leaves an empty last piece, which is no line: "a\r\nb\n" gives a
        // and b. Empty lines in the middle are kept, and an empty text gives no lines.
        if (i == partes.size() - 1 && partes[i].isEmpty())
            break;
        linhas << partes[i].trimmed();
    }
    return linhas;
}

bool fLinhaFinal(const QString &linha, QorPassoBkp passo)
{
    // The words must all stand on the same line, in this exact case, but their order does not
    // matter.
    if (passo == QorPassoBkp::Backup)
        return linha.contains(QLatin1String("closing file")) && linha.contains(QLatin1String("committing"))
               && linha.contains(QLatin1String("finishing"));
    return linha.contains(QLatin1String("finishing")) && linha.contains(QLatin1String("closing"))
           && linha.contains(QLatin1String("going home"));
}

bool fSaidaConcluida(const QStringList &linhas, QorPassoBkp passo)
{
    for (const QString &l : linhas)
        if (fLinhaFinal(l, passo))
            return true;
    return false;
}
