#pragma once
// What the backup screen needs besides its controls: the definition file DefBKP.qor,
// the placeholders of its values, the tool's argument lists and the reading of the
// tool's output. No widgets here.

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

inline constexpr const char *kNomeDefBkp = "DefBKP.qor";

struct QorDefBkp
{
    bool encontrado = false; // the file could be opened
    QString gbak;
    QString paramBkp;
    QString bkp;
    QString paramTst;
    QString tst;
    QString hist;
    bool usaArquivo = false; // log-file mode
    QString log1;
    QString log2;
};

// Reads a definition file: keys up to the first "]" in any case, a later line winning;
// the first six values skip two characters after the bracket and stay untrimmed, the
// last three skip one and are trimmed.
QorDefBkp fLeDefBkp(const QString &arquivo);

// The values the placeholders stand for, read once per run so that every name of
// one run (backup, test, history, logs) carries the same date and time.
struct QorVariaveisBkp
{
    QString usuario;
    QString senha;
    QDateTime agora;
};

// Replaces the placeholders without regard to case, in their order.
QString fTrocaVariaveis(const QString &texto, const QorVariaveisBkp &v);

// Splits a parameter text into arguments: blanks separate, double quotes group and are
// dropped.
QStringList fSeparaArgumentos(const QString &texto);

// A tool run: program, arguments and environment. The database user and password never
// stand among the arguments: the placeholders %BD_USUARIO% and %BD_SENHA% (and any
// password given with -PAS) go to ISC_USER and ISC_PASSWORD.
struct QorComandoBkp
{
    QString programa;
    QStringList argumentos;
    QProcessEnvironment ambiente;
};

// Builds the run from the program edit, the parameter edit and the file texts as typed
// (each split quote-aware and its placeholders replaced), plus "-y log" when a log is given.
QorComandoBkp fMontaComando(const QString &gbak, const QString &parametros, const QStringList &arquivos,
                            const QString &log, const QorVariaveisBkp &v);

// True when the program is the database's backup tool (its file name is gbak).
bool fEhGbak(const QString &programa);

// True when a file name resolves to the same file as a database path of the connection
// settings (a server path "host:path" is compared as written).
bool fMesmoArquivo(const QString &arquivo, const QString &banco);

// The tool's output as lines: split on LF, a CR dropped, a last line without a break
// kept, each trimmed.
QStringList fLinhasSaida(const QString &texto);

enum class QorPassoBkp { Backup, Restore };

// True when a line carries the end words of the step.
bool fLinhaFinal(const QString &linha, QorPassoBkp passo);
// True when any of the lines carries them.
bool fSaidaConcluida(const QStringList &linhas, QorPassoBkp passo);
