#include "USysLogin.h"

#include "UQorBuilders.h"
#include "UQorConexao.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorSessao.h"
#include "UQorUtils.h"

#include "QorControls.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Caps Lock as the X window system tells it: 1 on, 0 off, -1 when it cannot tell.
int qorCapsLockX11();

namespace {

void informa(const QString &texto)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Information;
    r.caption = QStringLiteral("Informação");
    r.text = texto;
    qorShowMessage(r);
}

// The status bar's text of a user: "[R] " before a user limited to his own rows, then
// " code - name" as the database puts it together.
QString textoStatus(bool limitado, const QString &codigoENome)
{
    return (limitado ? QStringLiteral("[R] ") : QString()) + codigoENome;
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
    // the user is found by code only; the password is checked against its stored hash. What
    // the login then needs of him comes in the same read: his employee, his region (from a
    // group of his that limits by region) and the status bar's text
    const QorMatrix m = fGetMatrixPreparada(
        nullptr,
        QStringLiteral("select u.cdUsua, u.cdSenha, u.cdFunc, (select first 1 Func.CdRegiao from admGrpUsua Grp "
                       "join ADMGRPACESSO GrpAcesso on (Grp.CdGrpUsua = GrpAcesso.CdGrpUsua) "
                       "join ADMUSUA Usua on (Usua.cdUsua = GrpAcesso.CdUsua) "
                       "join CadFunc Func on (Func.CdFunc = Usua.CdFunc) "
                       "where GrpAcesso.CdUsua = u.cdUsua and Grp.idLimitarPorRegiao = 'S' "
                       "order by Grp.idLimitarPorRegiao nulls last), "
                       "' ' || u.cdUsua || ' - ' || u.nmUsua, u.IdLimitar "
                       "from ADMUSUA u where upper(u.cdUsua) = ?"),
        {usuario.toUpper()});
    if (fConexaoPrincipalPerdida()) {
        // nothing was read: no password can be called wrong
        pAvisaConexaoPerdida();
        r.falha = QorLogin::SemConexao;
        return r;
    }
    for (const QStringList &linha : m) {
        if (qorsenha::fConfereSenha(senha, linha.value(1))) {
            r.falha = QorLogin::Nenhuma;
            r.usuario = linha.value(0);
            r.funcionario = linha.value(2);
            r.regiao = linha.value(3);
            r.textoStatus = textoStatus(linha.value(5) == QLatin1String("S"), linha.value(4));
            return r;
        }
    }
    r.falha = QorLogin::Invalido;
    return r;
}

namespace {

// The Caps Lock state as the letters typed show it, for window systems that do not tell.
class CapsPorTeclas : public QObject
{
public:
    bool ligado = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // a key goes on to the parents of the field that ignores it: count it once
        const auto *w = qobject_cast<QWidget *>(watched);
        const QWidget *foco = QApplication::focusWidget();
        if (e->type() == QEvent::KeyPress && w && (foco ? w == foco : w->isWindow())) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_CapsLock && !k->isAutoRepeat()) {
                ligado = !ligado;
            } else if (k->text().size() == 1 && k->text().at(0).isLetter()
                       && k->text().at(0).toUpper() != k->text().at(0).toLower()) {
                const bool shift = k->modifiers() & Qt::ShiftModifier;
                ligado = k->text().at(0).isUpper() != shift;
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

CapsPorTeclas *capsPorTeclas()
{
    static QPointer<CapsPorTeclas> filtro;
    if (!filtro && qApp) {
        filtro = new CapsPorTeclas;
        filtro->setParent(qApp);
        qApp->installEventFilter(filtro);
    }
    return filtro;
}

} // namespace

bool fCapsLockLigado()
{
    if (const int x11 = qorCapsLockX11(); x11 >= 0)
        return x11 == 1;
    const CapsPorTeclas *f = capsPorTeclas();
    return f && f->ligado;
}

QTimer *pVigiaSenha(QDialog *dialogo, QWidget *senha, QPushButton *ok, QLabel *lbCaps)
{
    capsPorTeclas(); // follows the keys from now on
    auto atualiza = [senha, ok, lbCaps] {
        lbCaps->setVisible(fCapsLockLigado());
        ok->setDefault(senha->hasFocus());
    };
    auto *timer = new QTimer(dialogo);
    timer->setInterval(500);
    QObject::connect(timer, &QTimer::timeout, dialogo, atualiza);
    // the dialog's children go before the dialog's own connections do: a focus change
    // while it is being destroyed must not reach a field already gone
    QObject::connect(qApp, &QApplication::focusChanged, dialogo,
                     [senha = QPointer<QWidget>(senha), ok = QPointer<QPushButton>(ok)](QWidget *, QWidget *) {
                         if (senha && ok)
                             ok->setDefault(senha->hasFocus());
                     });
    timer->start();
    return timer;
}

TfSysLogin::TfSysLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fSysLogin"));
    setWindowTitle(QStringLiteral("Validação de Usuário"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CdUsua = new TQorEdit(this);
    CdUsua->setObjectName(QStringLiteral("CdUsua"));
    CdUsua->setMaxLength(3);
    CdUsua->CharCase = ecLowerCase; // the user field turns what is typed to lower case
    CdSenha = new TQorEdit(this);
    CdSenha->setObjectName(QStringLiteral("CdSenha"));
    CdSenha->CharCase = ecNormal;
    CdSenha->setEchoMode(QLineEdit::Password);

    lbCaps = new QLabel(QStringLiteral("Caps Lock ligado"), this);
    lbCaps->setObjectName(QStringLiteral("lbCaps"));
    lbCaps->setStyleSheet(QStringLiteral("color: red"));
    lbCaps->hide();

    bOK = new TQorButton(QStringLiteral("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancelar = new TQorButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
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

    Timer1 = pVigiaSenha(this, CdSenha, bOK, lbCaps);
}

void TfSysLogin::ValidaUsuario()
{
    const QorLogin r = fConfereLogin(CdUsua->text(), CdSenha->text());
    switch (r.falha) {
    case QorLogin::UsuarioEmBranco:
        informa(QStringLiteral("O código do usuário não pode estar em branco"));
        QorReturnToField(CdUsua);
        return;
    case QorLogin::SenhaEmBranco:
        informa(QStringLiteral("A senha não pode estar em branco"));
        QorReturnToField(CdSenha);
        return;
    case QorLogin::CaracteresInvalidos:
        informa(QStringLiteral("Login possui caracteres inválidos"));
        QorReturnToField(CdUsua);
        return;
    case QorLogin::Invalido:
        informa(QStringLiteral("Login ou senha inválidos"));
        // the user's code comes back selected, and so does the password when Tab or Enter
        // reaches it: whichever the operator retypes replaces what was refused
        QorReturnToField(CdUsua);
        return;
    case QorLogin::SemConexao:
        QorReturnToField(CdSenha);
        return;
    case QorLogin::Nenhuma:
        break;
    }
    // a first password is guessable: the user chooses his own before going in
    if (fSenhaInicial(r.usuario, CdSenha->text())) {
        TfSysSenhaInicial troca(r.usuario, this);
        if (troca.exec() != QDialog::Accepted) {
            CdSenha->clear();
            CdSenha->setFocus();
            return;
        }
    }
    // from here on the user is held by the code as stored, so every later query finds it
    pDefineUsuario(r.usuario);
    pDefineFuncionario(r.funcionario);
    pDefineRegiao(r.regiao);
    m_textoStatus = r.textoStatus;
    accept();
}

bool fSenhaInicial(const QString &usuario, const QString &senha)
{
    return !usuario.trimmed().isEmpty() && senha.trimmed().compare(usuario.trimmed(), Qt::CaseInsensitive) == 0;
}

TfSysSenhaInicial::TfSysSenhaInicial(const QString &usuario, QWidget *parent)
    : QDialog(parent)
    , m_usuario(usuario.trimmed())
{
    setObjectName(QStringLiteral("fSysSenhaInicial"));
    setWindowTitle(QStringLiteral("Nova senha"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *aviso = new QLabel(QStringLiteral("Esta é a senha inicial do usuário. Escolha uma nova senha para entrar."), this);
    aviso->setWordWrap(true);
    cdSenhaNew = new TQorEdit(this);
    cdSenhaNew->setObjectName(QStringLiteral("cdSenhaNew"));
    cdSenhaConf = new TQorEdit(this);
    cdSenhaConf->setObjectName(QStringLiteral("cdSenhaConf"));
    for (TQorEdit *e : {cdSenhaNew, cdSenhaConf}) {
        e->CharCase = ecNormal;
        e->setEchoMode(QLineEdit::Password);
    }
    bOK = new TQorButton(QStringLiteral("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancelar = new TQorButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    connect(bOK, &QPushButton::clicked, this, &TfSysSenhaInicial::bOKClick);
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nova senha:"), cdSenhaNew);
    form->addRow(QStringLiteral("Repita a nova senha:"), cdSenhaConf);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bOK);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(aviso);
    v->addLayout(form);
    v->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    cdSenhaNew->setFocus();
}

void TfSysSenhaInicial::bOKClick()
{
    const QString nova = cdSenhaNew->text().trimmed();
    const QString conf = cdSenhaConf->text().trimmed();
    auto recusa = [this](QLineEdit *foco, int numero, const QString &texto = QString()) {
        if (texto.isEmpty())
            pMensagem(this, foco, 3, numero);
        else
            informa(texto);
        // selected: the next password typed replaces the refused one instead of joining it
        QorReturnToField(foco);
    };
    if (nova.isEmpty())
        return recusa(cdSenhaNew, 259);
    if (conf.isEmpty())
        return recusa(cdSenhaConf, 260);
    if (nova != conf)
        return recusa(cdSenhaNew, 261);
    if (fSenhaInicial(m_usuario, nova))
        return recusa(cdSenhaNew, 0, QStringLiteral("A nova senha não pode ser igual ao código do usuário"));
    // the login refuses a password with a quote: storing one would lock the user out
    if (nova.contains(u'\'') || nova.contains(u'"'))
        return recusa(cdSenhaNew, 0, QStringLiteral("A nova senha não pode conter aspas simples ou duplas"));
    const QString hash = qorsenha::fHashSenha(nova);
    // the user is not in yet: his own password is written without a screen's rights
    const QString anterior = fUsuarioAtual();
    pDefineUsuario(m_usuario);
    const int r = hash.isEmpty() ? 1
                                 : fSQLUpdate(this, QStringLiteral("ADMUSUA"), {QStringLiteral("cdSenha")}, {hash},
                                              QStringLiteral("cdusua = ") + fAspas(m_usuario), false);
    pDefineUsuario(anterior);
    if (r != 0) {
        pMensagem(this, nullptr, 3, 263);
        return;
    }
    accept();
}

QString fTextoStatusUsuario()
{
    if (fUsuarioAtual().trimmed().isEmpty())
        return QString();
    return textoStatus(fUsuarioLimitado(),
                       fSQLValor(nullptr, QStringLiteral("select (' ' || cdUsua || ' - ' || nmUsua) deUsua from admUsua "
                                                         "where cdUsua = ")
                                              + fAspas(fUsuarioAtual()))
                           .toString());
}

bool fLogin(QWidget *dono, const std::function<void(const QString &)> &status, const std::function<void()> &aposLogin)
{
    QPointer<TfSysLogin> dlg = new TfSysLogin(dono);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // the text comes with the login's check; the dialog may be gone once exec() returns
    QString texto;
    QObject::connect(dlg, &QDialog::accepted, dlg, [&texto, d = dlg.data()] { texto = d->textoStatus(); });
    const bool ok = dlg->exec() == QDialog::Accepted;
    if (ok)
        pLeSessao(); // what the roads after the login read, in one request
    if (status)
        status(ok ? texto : fTextoStatusUsuario());
    if (ok && aposLogin)
        aposLogin();
    return ok;
}
