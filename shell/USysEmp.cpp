/*
 * Settles which company and branch the user works in and hands the result to the session through
 * the pDefine calls. fEscolheFilial starts it: a user with a single usable branch gets it at once,
 * otherwise the modal dialog runs. In the dialog, typed or looked-up codes go through
 * ValidaCampos, which fills in the names and the hidden branch key and leaves its verdict in Erro;
 * XollaMainSalvar writes to the session only when Erro is false. Afterwards fEscolheFilial reads
 * the current branch back from the session to build the status text and the window colour.
 */
#include "USysEmp.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorSessao.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TQorComboEdit *codigo(QWidget *pai, const char *nome, TQorXolla *xolla)
{
    auto *e = new TQorComboEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(2);
    e->LPadZeros = true;
    e->XollaMain = xolla;
    return e;
}

TQorEdit *nome(QWidget *pai, const char *nomeObjeto)
{
    auto *e = new TQorEdit(pai);
    e->setObjectName(QString::fromLatin1(nomeObjeto));
    e->setMaxLength(50);
    e->setEnabled(false);
    // grey, with the name still readable in black
    QPalette p = e->palette();
    // Set in all three groups, so the field looks the same whether it is disabled or its window is
    // active or not.
    for (QPalette::ColorGroup g : {QPalette::Disabled, QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(g, QPalette::Text, Qt::black);
    }
    e->setPalette(p);
    return e;
}

} // namespace

TfSysEmp::TfSysEmp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fSysEmp"));
    setWindowTitle(QStringLiteral("Escolha de filial"));
    setModal(true);

    XollaMain = new TQorXolla(this);
    XollaMain->ConfirmarSalvar = false;
    XollaMain->OnLimpar = [this](QObject *) { XollaMainLimpar(); };
    XollaMain->OnPesquisar = [this](QObject *sender) { XollaMainPesquisar(sender); };
    XollaMain->OnSalvar = [this](QObject *) { XollaMainSalvar(); };

    cdEmp = codigo(this, "cdEmp", XollaMain);
    cdEmp->setToolTip(QStringLiteral("Código da empresa"));
    nmEmp = nome(this, "nmEmp");
    cdFilEmp = codigo(this, "cdFilEmp", XollaMain);
    cdFilEmp->setToolTip(QStringLiteral("Código da filial"));
    nmFil = nome(this, "nmFil");
    // Holds the branch's own key, which the operator never sees: cdFilEmp is only the number
    // within the company. Branch 01 of company 02 may have the key 05, and it is 05 that goes to
    // the session. ValidaCampos fills it in.
    cdFil = codigo(this, "cdFil", XollaMain);
    cdFil->setEnabled(false);
    cdFil->hide();
    bOK = new TQorButton(QStringLiteral("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->XollaMain = XollaMain;
    bCancelar = new TQorButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    bCancelar->XollaMain = XollaMain;
    connect(bOK, &QPushButton::clicked, this, &TfSysEmp::XollaMainSalvar);
    connect(bCancelar, &QPushButton::clicked, this, &TfSysEmp::bCancelarClick);
    for (TQorComboEdit *e : {cdEmp, cdFilEmp}) {
        e->OnButtonClick = [this](QObject *sender) { XollaMainPesquisar(sender); };
        e->OnExit = [this](QObject *sender) { ValidaCampos(sender); };
    }

    auto *form = new QFormLayout;
    auto linha = [](QWidget *a, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b, 1);
        return h;
    };
    cdEmp->setFixedWidth(60);
    cdFilEmp->setFixedWidth(60);
    form->addRow(QStringLiteral("Empresa:"), linha(cdEmp, nmEmp));
    form->addRow(QStringLiteral("Filial:"), linha(cdFilEmp, nmFil));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bOK);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(cdFil);
    v->addLayout(botoes);
    resize(420, sizeHint().height());

    // company 01 is proposed when it exists
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("cdEmp"), QStringLiteral("nmEmp")},
                                   QStringLiteral("from cadEmp where cdEmp = '01' "));
    // Without company 01 both fields stay empty, and showEvent then leaves the focus where it is.
    if (!m.isEmpty()) {
        cdEmp->setText(m.first().value(0));
        nmEmp->setText(m.first().value(1));
    }
}

// With a company already proposed, the operator starts at the branch number.
void TfSysEmp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!cdEmp->text().trimmed().isEmpty())
        cdFilEmp->setFocus();
}

void TfSysEmp::closeEvent(QCloseEvent *event)
{
    // the close box does nothing before OK or Cancel
    if (!m_podeFechar)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape arrives here and is ignored like the close box, so exec() does not end before
// XollaMainSalvar or bCancelarClick has set m_podeFechar.
void TfSysEmp::reject()
{
    if (m_podeFechar)
        QDialog::reject();
}

void TfSysEmp::XollaMainLimpar()
{
    // While this is set, ValidaCampos called for a single field looks nothing up, so emptying the
    // codes cannot bring up a "not found" message.
    m_limpando = true;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{cdEmp, nmEmp, cdFil, nmFil, cdFilEmp})
        e->clear();
    m_limpando = false;
    cdEmp->setFocus();
}

void TfSysEmp::XollaMainPesquisar(QObject *sender)
{
    if (sender == cdEmp) {
        // the company look-up has no screen in this program: nothing opens
        const QString empresa = fConsulta(this, QStringLiteral("CnsCadEmp"), 1);
        if (!empresa.isEmpty()) {
            cdEmp->setText(empresa);
            // A code set by the program is checked like a typed one, which also brings the name
            // next to it.
            ValidaCampos(cdEmp);
        }
        pAtlzFiliais();
    } else if (sender == cdFilEmp) {
        // the list follows the company shown, searched for or typed
        pAtlzFiliais();
        // An empty list must stop here: it would make the condition "cdfil in ()", which is not
        // valid SQL.
        if (filiais.isEmpty()) {
            QorMessageRequest r;
            r.kind = QorMessageRequest::Warning;
            r.caption = QStringLiteral("Aviso");
            r.text = QStringLiteral("Não há filiais liberadas para seu usuário nesta empresa");
            qorShowMessage(r);
            return;
        }
        // With the branches 01 and 03 the condition becomes: cdfil in ('01','03') and. It filters
        // by the branch key, while the answer goes into cdFilEmp as the number within the company,
        // and ValidaCampos turns it back into a key.
        QStringList aspas;
        for (const QString &f : std::as_const(filiais))
            aspas << fAspas(f);
        const QString filial = fConsulta(this, QStringLiteral("CnsSysFil"), 1,
                                         QStringLiteral("cdfil in (") + aspas.join(u',') + QStringLiteral(") and "));
        if (!filial.isEmpty()) {
            cdFilEmp->setText(filial);
            ValidaCampos(cdFilEmp);
        }
    }
}

void TfSysEmp::pAtlzFiliais()
{
    // Emptied first, so no code of a previously shown company survives when the query returns
    // nothing.
    filiais.clear();
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("a.cdfil")},
                                   QStringLiteral("from admusuafil a join cadFil f on (f.cdfil = a.cdfil) where a.cdusua = ")
                                       + fAspas(fUsuarioAtual()) + QStringLiteral(" and f.cdEmp = ") + fAspas(cdEmp->text()));
    for (const QStringList &l : m)
        filiais << l.value(0);
}

// Works in two ways. For a field just left it checks that field alone, and an empty branch passes;
// for OK (null or the controller) it demands both codes and checks the company before the branch.
// It stops at the first failure, with Erro set and the message shown. Since changing the company
// does not recheck the branch, the full check at OK is what guarantees that the two belong
// together.
void TfSysEmp::ValidaCampos(QObject *sender)
{
    Erro = false;
    const bool doOk = sender == nullptr || sender == XollaMain;
    if (doOk) {
        cdEmp->setText(cdEmp->text().trimmed());
        if (cdEmp->text().isEmpty()) {
            pMensagem(this, cdEmp, 3, 1);
            Erro = true;
            return;
        }
        if (cdFilEmp->text().trimmed().isEmpty()) {
            pMensagem(this, cdFilEmp, 3, 1);
            Erro = true;
            return;
        }
    }
    if ((doOk || sender == cdEmp) && !m_limpando) {
        const QString nome = fSQLValor(this, QStringLiteral("select nmEmp from cadEmp where cdEmp = ") + fAspas(cdEmp->text()))
                                 .toString();
        // The name alone cannot tell an unknown company from one stored without a name, as both
        // give an empty text; this second query asks only whether the row exists.
        const int achou = fSQLAbre(QStringLiteral("select 1 from cadEmp where cdEmp = ") + fAspas(cdEmp->text()));
        nmEmp->setText(nome);
        if (achou != kSQLOk) {
            pMensagem(this, cdEmp, 3, 506);
            Erro = true;
            return;
        }
    }
    if ((doOk || sender == cdFilEmp) && !cdFilEmp->text().isEmpty() && !m_limpando) {
        const QorMatrix m = fGetMatrix(this, {QStringLiteral("f.nmFil"), QStringLiteral("f.cdFil")},
                                       QStringLiteral("from admusuafil a join cadFil f on (f.cdfil = a.cdfil) where a.cdusua = ")
                                           + fAspas(fUsuarioAtual()) + QStringLiteral(" and f.cdFilEmp = ")
                                           + fAspas(cdFilEmp->text()) + QStringLiteral(" and f.cdemp = ") + fAspas(cdEmp->text()));
        // Name and key are replaced even when nothing is found, so the key of an earlier branch
        // cannot stay behind a refused number. A branch that does not exist and one not granted to
        // the user give the same message.
        nmFil->setText(m.isEmpty() ? QString() : m.first().value(0));
        cdFil->setText(m.isEmpty() ? QString() : m.first().value(1));
        if (m.isEmpty()) {
            pMensagem(this, cdFilEmp, 3, 513);
            Erro = true;
            return;
        }
        // Going from the branch straight to OK saves at once. XollaMainSalvar validates again with
        // a null sender, which makes doOk true, so this line does not call it a second time.
        if (!doOk && bOK->hasFocus())
            XollaMainSalvar();
    }
}

void TfSysEmp::XollaMainSalvar()
{
    ValidaCampos(nullptr);
    if (Erro)
        return;
    // The session takes cdFil, the key, and not the number typed in cdFilEmp.
    pDefineEmpresa(cdEmp->text());
    pDefineNomeEmpresa(nmEmp->text());
    pDefineFilial(cdFil->text());
    pDefineNomeFilial(nmFil->text());
    // Must come before accept(), because closeEvent refuses to close while it is false.
    m_podeFechar = true;
    accept();
}

void TfSysEmp::bCancelarClick()
{
    // Cancelling leaves the session with no company and no branch, whatever it held before.
    XollaMainLimpar();
    pDefineEmpresa(QString());
    pDefineNomeEmpresa(QString());
    pDefineFilial(QString());
    pDefineNomeFilial(QString());
    m_podeFechar = true;
    QDialog::reject();
}

// Names are matched without regard to case or outer spaces, and their table is in red-green-blue
// order. Numbers are in the opposite order: "$0000FF" and "255" both give n = 255, so red is 255
// and the rest 0, while "$FF0000" is blue.
QColor fCorTexto(const QString &textoDado)
{
    static const QHash<QString, QRgb> nomes = {
        {QStringLiteral("CLBLACK"), 0x000000},   {QStringLiteral("CLMAROON"), 0x800000}, {QStringLiteral("CLGREEN"), 0x008000},
        {QStringLiteral("CLOLIVE"), 0x808000},   {QStringLiteral("CLNAVY"), 0x000080},   {QStringLiteral("CLPURPLE"), 0x800080},
        {QStringLiteral("CLTEAL"), 0x008080},    {QStringLiteral("CLGRAY"), 0x808080},   {QStringLiteral("CLSILVER"), 0xC0C0C0},
        {QStringLiteral("CLRED"), 0xFF0000},     {QStringLiteral("CLLIME"), 0x00FF00},   {QStringLiteral("CLYELLOW"), 0xFFFF00},
        {QStringLiteral("CLBLUE"), 0x0000FF},    {QStringLiteral("CLFUCHSIA"), 0xFF00FF}, {QStringLiteral("CLAQUA"), 0x00FFFF},
        {QStringLiteral("CLWHITE"), 0xFFFFFF},   {QStringLiteral("CLMONEYGREEN"), 0xC0DCC0},
        {QStringLiteral("CLSKYBLUE"), 0xA6CAF0}, {QStringLiteral("CLCREAM"), 0xFFFBF0}, {QStringLiteral("CLMEDGRAY"), 0xA4A0A0},
        {QStringLiteral("CLLTGRAY"), 0xC0C0C0},  {QStringLiteral("CLDKGRAY"), 0x808080}, {QStringLiteral("CLBTNFACE"), 0xF0F0F0},
    };
    const QString texto = textoDado.trimmed();
    const auto it = nomes.constFind(texto.toUpper());
    if (it != nomes.constEnd())
        return QColor::fromRgb(it.value());
    bool ok = false;
    qlonglong n = texto.startsWith(u'$') ? texto.mid(1).toLongLong(&ok, 16) : texto.toLongLong(&ok, 10);
    // Three bytes at most: "$FFFFFF" is white, "$1000000" is already invalid, and so is an empty
    // text.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return QColor();
    // stored numbers keep red in the low byte
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

bool fEscolheFilial(QWidget *dono, const std::function<void(const QString &)> &status,
                    const std::function<void(const QColor &)> &cor)
{
    // the user's branches with their names and background colours, in one read (the
    // login's, when it holds them): one branch is taken as it is
    const QorMatrix m = fLeParteSessao(dono, QorParteSessao::Filiais, fUsuarioAtual());
    bool ok = false;
    QString texto;
    QString corFilial;
    bool corLida = false;
    // a single branch missing from CADFIL falls back to the dialog
    if (m.size() == 1 && m.first().value(5) == QLatin1String("S")) {
        // Columns as used here: 0 branch key, 1 branch name, 2 company code, 3 company name, 4
        // number within the company, 5 "S" when the branch is registered, 6 colour. The text comes
        // out as "[Company] 02 - Centro".
        const QStringList &l = m.first();
        pDefineFilial(l.value(0));
        pDefineNomeFilial(l.value(1));
        pDefineEmpresa(l.value(2));
        pDefineNomeEmpresa(l.value(3));
        texto = QStringLiteral("[") + l.value(3) + QStringLiteral("] ") + l.value(4) + QStringLiteral(" - ") + l.value(1);
        corFilial = l.value(6);
        // The colour already read counts only if the session now holds this same branch, compared
        // by the first two characters of its trimmed code; otherwise it is queried below for the
        // branch the session does hold.
        corLida = fFilialAtual() == l.value(0).trimmed().left(2);
        ok = true;
    } else {
        // With WA_DeleteOnClose the dialog is destroyed by the time exec() returns, so the choice
        // is taken from the session and not from its fields.
        QPointer<TfSysEmp> dlg = new TfSysEmp(dono);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        ok = dlg->exec() == QDialog::Accepted;
        texto = fSQLValor(dono, QStringLiteral("select (' [' || cademp.nmemp ||'] ' || cadFil.cdFilEmp || ' - ' || cadFil.nmfil) deFil "
                                               "from cadFil left join cademp on (cademp.cdemp = cadfil.cdemp) where cadFil.cdFil = ")
                                    + fAspas(fFilialAtual()))
                    .toString();
    }
    if (status)
        status(texto);
    if (!corLida)
        corFilial = fSQLValor(dono, QStringLiteral("select DECORFUNDOFIL from admconfig where cdfil = ") + fAspas(fFilialAtual()))
                        .toString();
    const QColor c = fCorTexto(corFilial);
    // Both callbacks also run after a cancelled choice; only the return value tells the caller
    // whether a branch was chosen.
    if (cor)
        cor(c.isValid() ? c : QColor(Qt::gray));
    return ok;
}
