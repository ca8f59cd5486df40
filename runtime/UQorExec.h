#pragma once
// The statement executor: every write of the program passes here. It checks the
// user's rights on the calling screen when asked, runs the whole list in one
// transaction (spanning the log database when it is connected, so both commit
// together or neither does), rewrites empty constants and markers, stamps the
// user, writes one SYSLOG row per insert, update and delete, and on any error
// rolls everything back and tells the user.

#include "QorSqlText.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Return codes of fSQLExec.
enum : int {
    QorExecOk = 0,
    QorExecErro = 1,
    QorExecSemDireitoExclusao = -2,
    QorExecSemDireitoGravacao = -3,
    // inside a QorRenumeracao: the new record's number was taken meanwhile, nothing saved
    QorExecNumeroTomado = 2,
};

// A save that numbers its new record by the highest stored number + 1 runs inside this
// scope: when another computer saved that number first (a duplicate key), fSQLExec rolls
// back and answers QorExecNumeroTomado without a message, so the caller can take the next
// number and save again. Scopes nest; one per save.
class QorRenumeracao
{
public:
    QorRenumeracao();
    ~QorRenumeracao();
    QorRenumeracao(const QorRenumeracao &) = delete;
    QorRenumeracao &operator=(const QorRenumeracao &) = delete;
    static bool ativa();
};

// A save of `tela` whose first step reads one value (the next code or number of its new
// record) runs inside this scope: that read, made by fSQLValorDaGravacao, brings the
// screen's save and delete rights in the same request, and the executor's next save of that
// screen inside the scope takes them instead of reading them again (once: a save after it
// reads them as always). On a server that is one request less for every such save.
class QorDireitosNaLeitura
{
public:
    explicit QorDireitosNaLeitura(QWidget *tela);
    ~QorDireitosNaLeitura();
    QorDireitosNaLeitura(const QorDireitosNaLeitura &) = delete;
    QorDireitosNaLeitura &operator=(const QorDireitosNaLeitura &) = delete;
};

// The first column of the one row `sql` reads, as fSQLValor gives it (empty when there is no
// row, or after an error it told); inside a QorDireitosNaLeitura the screen's rights come with it.
// `lido` (when given) says whether the read was made: false after an error it told (a lost
// link among them), when the save must stop rather than go on with an empty value.
QString fSQLValorDaGravacao(const QString &sql, bool *lido = nullptr);

// Runs `grava` (which reads the next number and saves) until its number is not taken by
// another computer in between; the last of `tentativas` runs outside the scope, so a
// failure then is told as any other. Returns the code of the last run.
int fGravaNumerando(const std::function<int()> &grava, int tentativas = 5);

// The text shown when two saves met on one row and this one was undone: names the user
// whose change came first when the row says it (its cdUsuaAlt).
QString fMensagemConflito(const QString &usuario, const QString &tabela);

// ParamCheck is accepted for the callers' sake: statements are run as plain text,
// so colon-prefixed words are never taken for parameters.
int fSQLExec(QWidget *Owner, const QStringList &Comandos, bool GravaLog, bool VerificaAcesso, bool MostraProgresso,
             bool GravaUsuario, bool ParamCheck);

// Whether the delete command of the screen that owns a statement list is blocked for
// the user (the launcher marks such screens). While it answers true, a list that
// deletes without writing anything else is refused with message 2 and -2.
using QorExclusaoBloqueada = std::function<bool(const QWidget *owner)>;
void pRegistraExclusaoBloqueada(QorExclusaoBloqueada bloqueada);

// The audit insert as text ("insert into SysLog (...) values (current_timestamp, ...)").
QString fSQLSysLog(const QString &Tipo, const QString &Comando, const QString &Tela, const QString &Tabela,
                   const QString &Sistema, bool ComUsuario);

// The EXECUTE BLOCK that writes `linhas` audit rows in one request: five values a row (kind,
// statement, screen, table, user) bound in that order; it gives back its transaction's number.
QString fBlocoAuditoria(int linhas);
// The kind of an audited statement as its audit row tells it ("I", "U", "D").
QString fTipoAuditoria(qorsql::Kind kind);

// Plugs the executor and the statement layout into the read side of the SQL layer
// (its parameter record writes through the executor; debug mode shows statements
// laid out). Done once when this unit is linked; callable again after a test
// replaced them.
void pRegistraServicosExecutor();
