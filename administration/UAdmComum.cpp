/*
 * Carries out the password changes of the administration screens and shows their messages. The
 * checks come first and stop at the first failure; only when they return true should the caller go
 * on to write the hash of the new password.
 */
#include "UAdmComum.h"

#include "QorControlBase.h"
#include "UQorBuilders.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSenha.h"

#include <QLineEdit>

QLineEdit *fCriaEditSenha(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

namespace {

// Gives false in every case, so that a check can show its message, move the focus and fail in a
// single return statement.
bool recusa(QWidget *form, QLineEdit *foco, int numero)
{
    pMensagem(form, foco, 3, numero);
    if (foco)
        foco->setFocus();
    return false;
}

} // namespace

bool fConfereTrocaSenha(QWidget *form, QLineEdit *atual, QLineEdit *nova, QLineEdit *confirmacao,
                        const QString &guardada)
{
    for (QLineEdit *e : {atual, nova, confirmacao})
        e->setText(e->text().trimmed());
    if (atual->text().isEmpty())
        return recusa(form, atual, 258);
    if (nova->text().isEmpty())
        return recusa(form, nova, 259);
    if (confirmacao->text().isEmpty())
        return recusa(form, confirmacao, 260);
    if (nova->text() != confirmacao->text())
        return recusa(form, nova, 261);
    // the login refuses a password with a quote: storing one would lock the user out
    if (nova->text().contains(u'\'') || nova->text().contains(u'"')) {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Information;
        r.caption = QStringLiteral("Informação");
        r.text = QStringLiteral("A nova senha não pode conter aspas simples ou duplas");
        r.parent = form;
        qorShowMessage(r);
        QorReturnToField(nova);
        return false;
    }
    // Compared last, after the checks on the typed texts, so message 262 appears only when the
    // rest of the form is in order.
    if (!qorsenha::fConfereSenha(atual->text(), guardada))
        return recusa(form, atual, 262);
    return true;
}

bool fGravaTrocaSenha(QWidget *form, const QString &tabela, const QString &coluna, const QString &senha,
                      const QString &filtro)
{
    const QString hash = qorsenha::fHashSenha(senha);
    // An empty hash counts as a failure: it becomes code 1 without running the update, so the
    // column keeps the password it had.
    const int r = hash.isEmpty() ? 1 : fSQLUpdate(form, tabela, {coluna}, {hash}, filtro, true);
    if (r != 0) {
        pMensagem(form, nullptr, 3, 263);
        return false;
    }
    pMensagem(form, nullptr, 3, 264);
    return true;
}

void pMensagemTexto(QWidget *form, int tipo, const QString &texto)
{
    QorMessageRequest r;
    // Any tipo other than 1 or 2 falls through to an information box, in the kind and in the
    // caption alike.
    r.kind = tipo == 1 ? QorMessageRequest::Warning
             : tipo == 2 ? QorMessageRequest::Error
                         : QorMessageRequest::Information;
    r.caption = tipo == 1 ? QStringLiteral("Aviso") : tipo == 2 ? QStringLiteral("Erro") : QStringLiteral("Informação");
    r.text = texto;
    r.parent = form;
    qorShowMessage(r);
}
