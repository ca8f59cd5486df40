/*
 * Holds the login in one record for the whole program, written by the setters and read by the
 * getters and the query helpers. fRestricaoRegistro turns it into an SQL condition;
 * fUsuarioLimitado answers from the readings remembered for the opening before it asks the
 * database. The remembered value is keyed by the user code, so the user has to be set before it is
 * stored.
 */
#include "UQorLogin.h"

#include "UQorSQL.h"
#include "UQorUtils.h"

namespace {

struct LoginState
{
    QString cdUsua;
    QString cdFunc;
    QString cdRegiao;
    QString cdEmp;
    QString nmEmp;
    QString cdFil;
    QString nmFil;
};

// Built at the first call, so a setter called during another file's static initialisation already
// finds it.
LoginState &state()
{
    static LoginState s;
    return s;
}

// Trims before cutting, so leading blanks use up none of the width: "  ABCD" at 3 gives "ABC".
// Shorter values are not padded.
QString cut(const QString &valor, int largura)
{
    return valor.trimmed().left(largura);
}

} // namespace

QString fUsuarioAtual() { return state().cdUsua.trimmed(); }
QString fFuncionarioAtual() { return state().cdFunc; }
QString fRegiaoAtual() { return state().cdRegiao; }
QString fFilialAtual() { return state().cdFil; }
QString fNomeFilial() { return state().nmFil; }

void pDefineUsuario(const QString &valor) { state().cdUsua = cut(valor, 3); }
void pDefineFuncionario(const QString &valor) { state().cdFunc = cut(valor, 4); }
void pDefineRegiao(const QString &valor) { state().cdRegiao = valor.trimmed(); }
void pDefineEmpresa(const QString &valor) { state().cdEmp = cut(valor, 2); }
void pDefineNomeEmpresa(const QString &valor) { state().nmEmp = valor.trimmed(); }
void pDefineFilial(const QString &valor) { state().cdFil = cut(valor, 2); }
void pDefineNomeFilial(const QString &valor) { state().nmFil = valor.trimmed(); }

QString fRestricaoRegistro(const QString &alias, const QString &coluna, const QString &tipo,
                           const QString &antes, const QString &depois)
{
    // The region switches the condition on for every tipo, also for those that compare the user or
    // the employee.
    if (fRegiaoAtual().isEmpty())
        return {};
    QString campo;
    QString valor;
    if (tipo == QStringLiteral("U")) {
        campo = QStringLiteral("cdUsuaInc");
        valor = fUsuarioAtual();
    } else if (tipo == QStringLiteral("F")) {
        campo = QStringLiteral("cdFunc");
        valor = fFuncionarioAtual();
    } else if (tipo == QStringLiteral("N")) {
        campo = QStringLiteral("CDFUNCEXT");
        valor = fFuncionarioAtual();
    } else if (tipo == QStringLiteral("P")) {
        campo = QStringLiteral("CDFUNCREP");
        valor = fFuncionarioAtual();
    } else {
        campo = QStringLiteral("cdRegiao");
        valor = fRegiaoAtual();
    }
    // A column given by the caller replaces only the name; the value compared still follows tipo.
    // With tipo "F", coluna "cdVend" and alias "A", A.cdVend is compared with the employee code.
    if (!coluna.trimmed().isEmpty())
        campo = coluna;
    if (!alias.trimmed().isEmpty())
        campo = alias + u'.' + campo;
    return u' ' + antes + u' ' + campo + QStringLiteral(" = ") + fAspas(valor) + u' ' + depois + u' ';
}

namespace {

// The prefix keeps this entry apart from the other readings in the same map, and the user code
// keeps one user's value from answering for another.
QString chaveLimiteDaAbertura()
{
    return QStringLiteral("\x1e" "IDLIMITAR\x1f") + fUsuarioAtual();
}

} // namespace

void pGuardaLimiteDaAbertura(const QString &idLimitar)
{
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura())
        memoria->insert(chaveLimiteDaAbertura(), {{idLimitar}});
}

bool fUsuarioLimitado()
{
    if (const QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura()) {
        const auto it = memoria->constFind(chaveLimiteDaAbertura());
        // An entry found settles the answer even when it is not "S"; only a missing one leads to
        // the query.
        if (it != memoria->cend())
            return !it->isEmpty() && it->first().value(0) == QStringLiteral("S");
    }
    // the code bound: one statement, kept prepared, for every user
    const QorMatrix m =
        fGetMatrixPreparada(nullptr, QStringLiteral("Select IdLimitar From AdmUsua Where CdUsua = ?"), {fUsuarioAtual()}, 1);
    // A user without a row counts as not limited.
    return !m.isEmpty() && m.first().value(0) == QStringLiteral("S");
}
