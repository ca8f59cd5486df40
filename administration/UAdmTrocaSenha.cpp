/*
 * Lets the current user replace his own password in a modal dialog. Each showing loads his code
 * and name and puts the focus on the current password; the confirm button reads the stored value,
 * has the three typed fields checked against it and writes the new one. The dialog is accepted
 * only after the write succeeds, so a caller can take acceptance as a changed password.
 */
#include "UAdmTrocaSenha.h"

#include "UAdmComum.h"
#include "QorControls.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfAdmTrocaSenha::TfAdmTrocaSenha(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fAdmTrocaSenha"));
    setWindowTitle(QStringLiteral("Troca de senha do usuário"));
    setModal(true);

    nmUsua = new TQorEdit(this);
    nmUsua->CharCase = ecNormal;
    nmUsua->setObjectName(QStringLiteral("nmUsua"));
    // Disabled because it only shows whose password is being changed; the queries use
    // fUsuarioAtual, not this text.
    nmUsua->setEnabled(false);
    cdSenhaAt = fCriaEditSenha(this, QStringLiteral("cdSenhaAt"));
    cdSenhaNew = fCriaEditSenha(this, QStringLiteral("cdSenhaNew"));
    cdSenhaConf = fCriaEditSenha(this, QStringLiteral("cdSenhaConf"));

    bTrocar = new QPushButton(QStringLiteral("&Trocar"), this);
    bTrocar->setObjectName(QStringLiteral("bTrocar"));
    bTrocar->setDefault(true);
    bCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    // Without auto-default, Enter still triggers the default button, Trocar, when the focus is on
    // Cancelar.
    bCancelar->setAutoDefault(false);
    connect(bTrocar, &QPushButton::clicked, this, &TfAdmTrocaSenha::bTrocarClick);
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), nmUsua);
    form->addRow(QStringLiteral("Senha atual:"), cdSenhaAt);
    form->addRow(QStringLiteral("Nova senha:"), cdSenhaNew);
    form->addRow(QStringLiteral("Repita a nova senha:"), cdSenhaConf);
    auto *nota = new QLabel(QStringLiteral("* Lembre-se que as senhas diferenciam letras maiúsculas e minúsculas"), this);
    nota->setObjectName(QStringLiteral("lbNota"));
    nota->setWordWrap(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bTrocar);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(nota);
    v->addLayout(botoes);
    resize(380, sizeHint().height());
    // Each call links one pair, so they must run in sequence for the chain to hold from the first
    // field to the last button.
    setTabOrder(cdSenhaAt, cdSenhaNew);
    setTabOrder(cdSenhaNew, cdSenhaConf);
    setTabOrder(cdSenhaConf, bTrocar);
    setTabOrder(bTrocar, bCancelar);
}

void TfAdmTrocaSenha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfAdmTrocaSenha::FormActivate()
{
    // Code and name are joined in the query to fill a single edit: "abc" and "Caixa" show as "abc
    // - Caixa".
    fSQLSelect(this, {QStringLiteral("(cdusua ||' - '|| nmusua) nmusua")}, QStringLiteral("AdmUsua"),
               QStringLiteral("cdusua = ") + fAspas(fUsuarioAtual()), {nmUsua});
    cdSenhaAt->setFocus();
}

void TfAdmTrocaSenha::bTrocarClick()
{
    // Read at the click, not on opening, so the check is made against what is stored at that
    // moment.
    const QString guardada =
        fSQLValor(this, QStringLiteral("select cdsenha from admusua where cdusua = ") + fAspas(fUsuarioAtual()))
            .toString()
            .trimmed();
    // A refused check leaves the dialog open for another try, with nothing written.
    if (!fConfereTrocaSenha(this, cdSenhaAt, cdSenhaNew, cdSenhaConf, guardada))
        return;
    if (fGravaTrocaSenha(this, QStringLiteral("ADMUSUA"), QStringLiteral("cdSenha"), cdSenhaNew->text(),
                         QStringLiteral("cdusua = ") + fAspas(fUsuarioAtual())))
        accept();
}
