/*
 * Runs a select and gives back the first column of its first row, as a result code or as a value,
 * and keeps the current user and branch in process-wide strings.
 */
#include "QorExecShim.h"
#include "FbClient.h"
#include "UQorDm.h"
#include "UQorMsg.h"
#include "UQorUtils.h"
static QString sU, sF;
// Trimmed again because the cut to three can leave a blank: "AB CD" is stored as "AB ".
QString fUsuarioAtual() { return sU.trimmed(); }
QString fFilialAtual() { return sF; }
void pDefineUsuario(const QString &u) { sU = u.trimmed().left(3); }
void pDefineFilial(const QString &u) { sF = u.trimmed().left(2); }
static QVariant run(const QString &sql, int &rc)
{
    try {
        fb::Transaction tr(fQorDM->SQLConnection);
        fb::Statement st(fQorDM->SQLConnection, tr, sql);
        st.execute();
        // rc is 0 for a row, -1 for none, 1 for an error; a null becomes an empty text.
        if (st.fetch()) { rc = 0; return st.isNull(0) ? QVariant(QString()) : QVariant(st.text(0)); }
        rc = -1; return QString();
    } catch (const fb::Error &e) { pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message()); rc = 1; return QString(); }
}
int fSQLAbre(const QString &sql) { int rc; run(sql, rc); return rc; }
QVariant fSQLValor(QObject *, const QString &sql) { if (sql.trimmed().isEmpty()) return QString(); int rc; return run(sql, rc); }
void pMensagemAviso(const QString &t) { QorMessageRequest r; r.kind = QorMessageRequest::Warning; r.caption = QStringLiteral("Aviso"); r.text = t; qorShowMessage(r); }
bool fModoDepuracao() { return false; }
