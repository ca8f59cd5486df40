#include "USysLogin.h"

#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorUtils.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void informa(const QString &texto)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Information;
    r.caption = QStringLiteral("Informação");
    r.text = texto;
    qorShowMessage(r);
}

} // namespace

QorLogin fConfereLogin(const QString &usuarioDigitado, const QString &senhaDigitada)
{
    QorLogin r;
    const QString usuario = usuarioDigitado.trimmed();
    const QString senha = senhaDigitada.trimmed();
    if (usuario.isEmpty()) {
        r.falha = QorLogin::UsuarioEmBranco;
        return r;
    }
    if (senha.isEmpty()) {
        r.falha = QorLogin::SenhaEmBranco;
        return r;
    }
    auto temAspas = [](const QString &t) { return t.contains(u'\'') || t.contains(u'"'); };
    if (temAspas(usuario) || temAspas(senha)) {
        r.falha = QorLogin::CaracteresInvalidos;
        return r;
    }
    // the user is found by code only; the password is checked against its stored hash
    const QorMatrix m = fGetMatrix(nullptr, {QStringLiteral("cdusua"), QStringLiteral("cdsenha")},
                                   QStringLiteral("from ADMUSUA where upper(cdusua) = ") + fAspas(usuario.toUpper()));
    for (const QStringList &linha : m) {
        if (qorsenha::fConfereSenha(senha, linha.value(1))) {
            r.falha = QorLogin::Nenhuma;
            r.usuario = linha.value(0);
            return r;
        }
    }
    r.falha = QorLogin::Invalido;
    return r;
}

bool fCapsLockLigado()
{
    // Qt gives no portable reading of the lock keys; the label then stays hidden.
    return false;
}

TfSysLogin::TfSysLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fSysLogin"));
    setWindowTitle(QStringLiteral("Validação de Usuário"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CdUsua = new QLineEdit(this);
    CdUsua->setObjectName(QStringLiteral("CdUsua"));
    CdUsua->setMaxLength(3);
    // the user field turns what is typed to lower case
    connect(CdUsua, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString lower = t.toLower();
        if (lower != t) {
            const int pos = CdUsua->cursorPosition();
            CdUsua->setText(lower);
            CdUsua->setCursorPosition(pos);
        }
    });
    CdSenha = new QLineEdit(this);
    CdSenha->setObjectName(QStringLiteral("CdSenha"));
    CdSenha->setEchoMode(QLineEdit::Password);

    lbCaps = new QLabel(QStringLiteral("Caps Lock ligado"), this);
    lbCaps->setObjectName(QStringLiteral("lbCaps"));
    lbCaps->setStyleSheet(QStringLiteral("color: red"));
    lbCaps->hide();

    bOK = new QPushButton(QStringLiteral("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    bOK->setAutoDefault(false);
    bCancelar->setAutoDefault(false);
    connect(bOK, &QPushButton::clicked, this, &TfSysLogin::ValidaUsuario);
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), CdUsua);
    form->addRow(QStringLiteral("Senha:"), CdSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbCaps);
    botoes->addStretch();
    botoes->addWidget(bOK);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfSysLogin::Timer1Timer);
    Timer1->start();
}

void TfSysLogin::Timer1Timer()
{
    lbCaps->setVisible(fCapsLockLigado());
    bOK->setDefault(CdSenha->hasFocus());
}

void TfSysLogin::ValidaUsuario()
{
    const QorLogin r = fConfereLogin(CdUsua->text(), CdSenha->text());
    switch (r.falha) {
    case QorLogin::UsuarioEmBranco:
        informa(QStringLiteral("O código do usuário não pode estar em branco"));
        CdUsua->setFocus();
        return;
    case QorLogin::SenhaEmBranco:
        informa(QStringLiteral("A senha não pode estar em branco"));
        CdSenha->setFocus();
        return;
    case QorLogin::CaracteresInvalidos:
        informa(QStringLiteral("Login possui caracteres inválidos"));
        CdUsua->setFocus();
        return;
    case QorLogin::Invalido:
        informa(QStringLiteral("Login ou senha inválidos"));
        CdUsua->setFocus();
        return;
    case QorLogin::Nenhuma:
        break;
    }
    // from here on the user is held by the code as stored, so every later query finds it
    pDefineUsuario(r.usuario);
    const QString usuario = fUsuarioAtual();
    pDefineFuncionario(
        fSQLValor(this, QStringLiteral("Select CdFunc From AdmUsua Where CdUsua = ") + fAspas(usuario)).toString());
    pDefineRegiao(fSQLValor(this, QStringLiteral("Select Func.CdRegiao From admGrpUsua Grp "
                                                 "Join ADMGRPACESSO GrpAcesso On (Grp.CdGrpUsua = GrpAcesso.CdGrpUsua) "
                                                 "Join ADMUSUA Usua On (Usua.cdUsua = GrpAcesso.CdUsua) "
                                                 "Join CadFunc Func On (Func.CdFunc = Usua.CdFunc) "
                                                 "Where GrpAcesso.CdUsua = ")
                                      + fAspas(usuario)
                                      + QStringLiteral(" and Grp.idLimitarPorRegiao = 'S' Order By Grp.idLimitarPorRegiao Nulls Last"))
                      .toString());
    accept();
}

QString fTextoStatusUsuario()
{
    return (fUsuarioLimitado() ? QStringLiteral("[R] ") : QString())
           + fSQLValor(nullptr, QStringLiteral("select (' ' || cdUsua || ' - ' || nmUsua) deUsua from admUsua where cdUsua = ")
                                    + fAspas(fUsuarioAtual()))
                 .toString();
}

bool fLogin(QWidget *dono, const std::function<void(const QString &)> &status, const std::function<void()> &aposLogin)
{
    QPointer<TfSysLogin> dlg = new TfSysLogin(dono);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    const bool ok = dlg->exec() == QDialog::Accepted;
    if (status)
        status(fTextoStatusUsuario());
    if (ok && aposLogin)
        aposLogin();
    return ok;
}
