/*
 * Edits the two SysConfig dates between which changes are allowed, on a small form built in code.
 * When the screen is shown the stored dates are loaded into the edits. Salvar reads both dates
 * before it writes them in one update and then closes the screen; Cancelar closes it without
 * writing.
 */
#include "UAdmBloqueio.h"

#include "QorControls.h"
#include "UAdmComum.h"
#include "UQorBuilders.h"
#include "UQorMsg.h"
#include "UQorSQL.h"

#include <QShowEvent>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfAdmBloqueio::TfAdmBloqueio(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fAdmBloqueio"));
    setWindowTitle(QStringLiteral("Bloqueios do Sistema"));

    dtBloqIni = new TQorDateEdit(this);
    dtBloqIni->setObjectName(QStringLiteral("dtBloqIni"));
    dtBloqFim = new TQorDateEdit(this);
    dtBloqFim->setObjectName(QStringLiteral("dtBloqFim"));
    bSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    bSalvar->setObjectName(QStringLiteral("bSalvar"));
    bCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    connect(bSalvar, &QPushButton::clicked, this, &TfAdmBloqueio::bSalvarClick);
    connect(bCancelar, &QPushButton::clicked, this, &TfAdmBloqueio::bCancelarClick);

    auto *titulo = new QLabel(QStringLiteral("Será permitido realizar alterações apenas entre estas datas:"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial:"), dtBloqIni);
    form->addRow(QStringLiteral("Data Final:"), dtBloqFim);
    auto *nota = new QLabel(QStringLiteral("* Ainda não disponível para todas as telas"), this);
    nota->setObjectName(QStringLiteral("lbNota"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bSalvar);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addLayout(form);
    v->addWidget(nota);
    v->addLayout(botoes);
    setTabOrder(dtBloqIni, dtBloqFim);
    setTabOrder(dtBloqFim, bSalvar);
    setTabOrder(bSalvar, bCancelar);
}

void TfAdmBloqueio::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Loading again then would overwrite dates already typed but not saved.
    if (!event->spontaneous())
        FormShow();
}

void TfAdmBloqueio::FormShow()
{
    // Columns and edits are paired by position, so both lists must keep the same order, here and
    // in the update of bSalvarClick().
    fSQLSelect(this, {QStringLiteral("DtBloqIni"), QStringLiteral("DtBloqFim")}, QStringLiteral("SysConfig"),
               QStringLiteral("CdConfig is not null"), {dtBloqIni, dtBloqFim});
    dtBloqIni->setFocus();
}

void TfAdmBloqueio::bSalvarClick()
{
    QString ini;
    QString fim;
    // Both texts are converted before the update is reached, so a wrong final date also keeps the
    // initial one from being written. The loop stops at the first edit that fails, and the screen
    // stays open with the focus back in it.
    for (TQorDateEdit *e : {dtBloqIni, dtBloqFim}) {
        try {
            (e == dtBloqIni ? ini : fim) = e->Date();
        } catch (const EConvertError &) {
            // nothing is written while one of the dates does not read
            QorMessageRequest r;
            r.kind = QorMessageRequest::Warning;
            r.caption = QStringLiteral("Aviso");
            r.text = QStringLiteral("A data \"") + e->Text().trimmed() + QStringLiteral("\" não é uma data válida");
            r.parent = this;
            qorShowMessage(r);
            QorReturnToField(e);
            return;
        }
    }
    // the executor shows its own error or rights message; the screen closes either way
    fSQLUpdate(this, QStringLiteral("SysConfig"), {QStringLiteral("DtBloqIni"), QStringLiteral("DtBloqFim")}, {ini, fim},
               QStringLiteral("CdConfig is not null "), true);
    pFechaTela(this);
}

void TfAdmBloqueio::bCancelarClick()
{
    pFechaTela(this);
}
