/*
 * Asks for an unlock password and reports whether it matched. One function turns an area or an
 * employee code into the dialog's texts and the statement that fetches the stored password, and
 * the dialog uses it twice: when shown, to label itself, and on OK, to fetch what the typed text
 * is checked against. The opener must set sArea and sFuncionario before showing the dialog, since
 * both steps read them. The registration at the end wraps this in a callback that returns true
 * only for an accepted dialog.
 */
#include "USysSenha.h"

#include "QorControls.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorUtils.h"
#include "USysLogin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QorAreaSenha fAreaSenha(const QString &areaDada, const QString &funcionario)
{
    // Area names are matched after trimming and uppercasing, so " srv " becomes "SRV", then "VND",
    // and reads cdSenhaVnd.
    QorAreaSenha a;
    a.area = areaDada.trimmed().toUpper();
    if (a.area.isEmpty() || a.area == QLatin1String("PRD"))
        a.area = QStringLiteral("SYS");
    else if (a.area == QLatin1String("SRV"))
        a.area = QStringLiteral("VND");

    // Builds the statement for one password column: "cdSenhaFin" gives "select cdSenhaFin from
    // SysConfig where cdconfig is not null". The column name goes into the text as is, so pass
    // only literals.
    auto config = [](const char *coluna) {
        return QStringLiteral("select %1 from SysConfig where cdconfig is not null").arg(QLatin1String(coluna));
    };
    // An employee outranks the area: with "FIN" and an employee code, the password comes from
    // cadFunc and cdSenhaFin is not consulted, though a.area stays "FIN".
    if (!funcionario.isEmpty()) {
        a.titulo = QStringLiteral("Senha do funcionário");
        a.rotulo = QStringLiteral("Senha (funcionário):");
        a.sql = QStringLiteral("select cdSenha from cadFunc where cdFunc = ") + fAspas(funcionario);
        a.sufixo = QStringLiteral(" (senha de funcionário)");
    } else if (a.area == QLatin1String("FIN")) {
        // The whole struct is replaced, so a.area is handed back in; the values follow the member
        // order of QorAreaSenha.
        a = {a.area, QStringLiteral("Senha para FINANCEIRO"), QStringLiteral("Senha (FINANCEIRO):"), config("cdSenhaFin"),
             QStringLiteral(" (senha financeira)")};
    } else if (a.area == QLatin1String("VND")) {
        a = {a.area, QStringLiteral("Senha para VENDAS"), QStringLiteral("Senha (VENDAS):"), config("cdSenhaVnd"),
             QStringLiteral(" (senha de vendas)")};
    } else if (a.area == QLatin1String("CMP")) {
        a = {a.area, QStringLiteral("Senha para COMPRAS"), QStringLiteral("Senha (COMPRAS):"), config("cdSenhaCmp"),
             QStringLiteral(" (senha de compras)")};
    } else if (a.area == QLatin1String("TRANS")) {
        a = {a.area, QStringLiteral("Senha para TRANSFERENCIAS"), QStringLiteral("Senha (TRANSF.):"), config("cdSenhaTrans"),
             QStringLiteral(" (senha de transferencia)")};
    } else if (a.area == QLatin1String("DESC")) {
        a = {a.area, QStringLiteral("Senha para DESCONTOS"), QStringLiteral("Senha (DESC.):"), config("cdSenhaDesc"),
             QStringLiteral(" (senha de desb. descontos)")};
    } else if (a.area == QLatin1String("DATA")) {
        a = {a.area, QStringLiteral("Senha para PERÍODO"), QStringLiteral("Senha (desbloqueio):"), config("cdSenhaPeriodoBloq"),
             QStringLiteral(" (senha de desbloqueio do Período)")};
    } else {
        // "SYS" and every unlisted area end here: "XYZ" keeps its name but is checked against the
        // general cdSenha column.
        a = {a.area, QStringLiteral("Senha para desbloquear"), QStringLiteral("Senha (desbloqueio):"), config("cdSenha"),
             QStringLiteral(" (senha de desbloqueio)")};
    }
    return a;
}

TfSysSenha::TfSysSenha(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fSysSenha"));
    setModal(true);
    cdSenha = new TQorEdit(this);
    cdSenha->setObjectName(QStringLiteral("cdSenha"));
    // Letters must stay as typed, because the check against the hash is case-sensitive.
    cdSenha->CharCase = ecNormal;
    cdSenha->setEchoMode(QLineEdit::Password);
    lbSenha = new QLabel(this);
    lbSenha->setObjectName(QStringLiteral("lbSenha"));
    lbCaps = new QLabel(QStringLiteral("Caps Lock ligado"), this);
    lbCaps->setObjectName(QStringLiteral("lbCaps"));
    lbCaps->setStyleSheet(QStringLiteral("color: red"));
    lbCaps->hide();
    bOk = new TQorButton(QStringLiteral("&OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bCancelar = new TQorButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    connect(bOk, &QPushButton::clicked, this, &TfSysSenha::bOkClick);
    connect(bCancelar, &QPushButton::clicked, this, &TfSysSenha::bCancelarClick);

    auto *h = new QHBoxLayout;
    h->addWidget(lbSenha);
    h->addWidget(cdSenha, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(lbCaps);
    b->addStretch();
    b->addWidget(bOk);
    b->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addLayout(b);
    resize(340, sizeHint().height());

    // Comes last because the watch is given the field, button and label created above.
    Timer1 = pVigiaSenha(this, cdSenha, bOk, lbCaps);
}

void TfSysSenha::showEvent(QShowEvent *event)
{
    // The texts are set here and not in the constructor, where sArea and sFuncionario are still
    // empty.
    FormActivate();
    QDialog::showEvent(event);
}

void TfSysSenha::FormActivate()
{
    const QorAreaSenha a = fAreaSenha(sArea, sFuncionario);
    setWindowTitle(a.titulo);
    lbSenha->setText(a.rotulo);
}

void TfSysSenha::bOkClick()
{
    // Derived again from the same two fields, so the password checked is the one the label asked
    // for, as stored at the moment of the click.
    const QorAreaSenha a = fAreaSenha(sArea, sFuncionario);
    const QString guardada = fSQLValor(this, a.sql).toString();
    // exact comparison against the stored hash; an area without a password refuses
    if (!qorsenha::fConfereSenha(cdSenha->text(), guardada)) {
        // The suffix tells the user which password was expected; the dialog stays open for another
        // try.
        pMensagemComplemento(this, cdSenha, 1, 265, a.sufixo);
        cdSenha->setFocus();
        return;
    }
    accept();
}

void TfSysSenha::bCancelarClick()
{
    reject();
}

void pRegistraTfSysSenha()
{
    pRegistraSenhaLiberacao([](QWidget *dono, const QString &area, const QString &funcionario) {
        // The dialog lives only for this call: exec() blocks until it closes, and cancelling
        // yields false.
        TfSysSenha dlg(dono);
        dlg.sArea = area;
        dlg.sFuncionario = funcionario;
        return dlg.exec() == QDialog::Accepted;
    });
}
