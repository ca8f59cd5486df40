#pragma once
// The scripts of a system type, read line by line into a fixed shape before anything of
// them reaches the database. Applying a type never runs a stored text: every accepted line
// gives a column and a value (or the values of one insert), and the statements are built
// here from those, with every text value quoted again. A line of any other shape is
// refused and reported like a line that names a column the table does not have.
//
//   configuration scripts (SYSCONFIG, ADMCONFIG): the frame "UPDATE <table> SET", "WHERE"
//     and, for SYSCONFIG, "CDCONFIG IS NOT NULL"; every other line "COLUMN = value" with an
//     optional trailing comma, the value a quoted constant, a number or NULL; a quoted
//     value broken over lines is read as one line;
//   rights scripts: "INSERT INTO ADMACESSO (<the nine columns>) VALUES (<nine values>)";
//   parameter scripts: "INSERT INTO SYSPARAM (<the six columns>) VALUES (<six values>)";
//     the values are quoted constants or NULL. The user column of a line is not used: the
//     executor stamps the user who applies the type.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qortpsistema {

// The lines of a script as the lists show them (CR LF or LF).
QStringList fLinhas(const QString &script);

struct TLinhaRecusada
{
    int linha = 0;     // from 0
    QString mensagem;  // one line of the warning, ending in CR LF
};

// One accepted line of a rights script: the group, the screen and its flags as written
// ('S', 'N' or empty for NULL).
struct TAcesso
{
    QString grupo;
    QString tela;
    QString acessar;
    QString salvar;
    QString excluir;
};

struct TResultado
{
    QStringList comandos;            // the statements to run
    QList<int> invalidas;            // the refused lines, from 0
    QString mensagem;                // every refusal, one line each
    QList<TAcesso> acessos;          // rights scripts: what each accepted line grants
};

// A configuration script against the columns of its table (upper case). Protected
// columns (passwords, keys, stamps) are refused like unknown ones. `filtro` is the
// condition of the built update ("cdConfig is not null", "CdFil = '01'"); no statement
// comes out when no line assigns a column.
TResultado fAnalisaConfig(const QStringList &linhas, const QString &tabela, const QSet<QString> &colunas,
                          const QSet<QString> &protegidas, const QString &filtro);

// A rights script: one insert into AdmAcesso per accepted line. With `grupo` given, a line
// for another group is refused: a group's script writes that group's rights alone.
TResultado fAnalisaAdmAcesso(const QStringList &linhas, const QString &grupo = QString());

// A parameter script: one insert into SysParam per accepted line; codes in `reservados`
// (upper case) are refused.
TResultado fAnalisaSysParam(const QStringList &linhas, const QSet<QString> &reservados);

} // namespace qortpsistema
