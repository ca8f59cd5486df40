#pragma once
// The connection settings file DefBD.qor and the two database connections.
//
// Each line of the file: character 1 free, characters 2-4 the key (PTH, USU, SEN,
// LOG; any case), 5-6 free, from 7 up to the first ";" the value. USU and SEN are
// stored scrambled: filler characters strewn in, and each plain character followed
// by the separator character. The five characters are a per-computer setting (see
// QorCodigoDefBD); every tool that writes the file must use the same five.

#include <QChar>
#include <QString>

struct QorCodigoDefBD
{
    QString preenchimento; // the four filler characters
    QChar separador;       // the separator character

    bool valido() const;
    static QorCodigoDefBD padrao();
    // The setting (organisation "Qorvane", application "Qorvane", group "DefBD",
    // keys "Preenchimento" and "Separador"); the defaults when it is absent or unusable.
    static QorCodigoDefBD atual();
};

// The folder DefBD.qor is read from and the program's relative paths start at (the data
// folder): the folder named by the environment variable QORVANE_HOME, else
// ~/.local/share/qorvane/data (under XDG_DATA_HOME when that is set).
QString fPastaPrograma();
inline constexpr const char *kNomeDefBD = "DefBD.qor";

// Value of one key (unscrambled for USU and SEN); empty when the file or the key is
// missing. Makes the program's folder the current folder on every call; a missing
// file shows "Arquivo de configurações não encontrado".
QString fLeDefBD(const QString &chave);
// The database file whose lock folder this program's processes share: PTH when it is a
// file, else LOG when that is one; empty when both are on a server (or unset). No
// message when the file is missing.
QString fBancoDasTravas();
QString fBDCaminho();
QString fBDUsuario();
QString fBDSenha();
QString fBDLog();

// Plain value of a scrambled value.
QString fDecodificaDefBD(const QString &valor);
QString fDecodificaDefBD(const QString &valor, const QorCodigoDefBD &codigo);

// Writing side: scrambles a value so that fDecodificaDefBD gives it back. Values
// holding a filler character, ";" or a line break cannot be stored: empty result
// and `erro` set.
QString fCodificaDefBD(const QString &valor, QString *erro = nullptr);
QString fCodificaDefBD(const QString &valor, const QorCodigoDefBD &codigo, QString *erro = nullptr);

struct QorDefBD
{
    QString caminho; // PTH: file (embedded) or host:path / host/port:path
    QString usuario; // USU
    QString senha;   // SEN
    QString log;     // LOG: the separate log database, optional
};

// Writes a DefBD.qor readable by its owner only. False with `erro` set on failure.
bool fGravaDefBD(const QString &arquivo, const QorDefBD &def, QString *erro = nullptr);

// True when users other than the owner may read the file: others, or its group, unless the
// file lies in a data folder shared by that group (set-group-ID folder of the file's group).
bool fDefBDLegivelPorOutros(const QString &arquivo);

// Whether a scrambled value reads as one written with `codigo`: every separator preceded by
// at most one plain character once the fillers are out, and after the last one only the few
// letters and digits the writer may leave. A value written with other characters does not.
bool fDefBDConfere(const QString &valor, const QorCodigoDefBD &codigo);

// Connects the main database and, when configured, the log database of fQorDM;
// true when the main database is connected. Tipo 'F' (Firebird); any other connects
// nothing. Sets bConectadoLog.
bool fConectaBanco(QChar tipo);
// When the last fConectaBanco connected nothing because of DefBD.qor (a key missing, or the
// user and password scrambled with other characters than this computer's setting): why,
// naming the file and how to write it again. Empty otherwise.
QString fMotivoSemConexao();

// Settles the transactions in limbo a save cut short left on the two databases (called
// by fConectaBanco once connected), writing a line in the log pane for each.
void pResolvePendenciasConexao();
