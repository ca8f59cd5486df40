/*
 * Changes one of seven passwords kept in columns of SYSCONFIG, one tab for each. A single table,
 * kAbas, ties the tab index to its page, button text and column, so the index of the current tab
 * is all that bTrocarClick needs. The three edits exist once: PCChange moves them onto the page
 * shown, empties them and renames the button, and has to run once before the dialog first appears.
 */
#include "UAdmTrocaSenhaSys.h"

#include "UAdmComum.h"
#include "UQorControles.h"
#include "UQorSQL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What differs from one tab to another; everything else is built alike by the constructor's loop.
struct Aba
{
    const char *nome;
    const char *titulo;
    const char *coluna;
    const char *botao;
};

// The position is the tab index, so this order must match that of paginas in the constructor. The
// texts are UTF-8, as the accents in the last button need.
const Aba kAbas[7] = {
    {"tsGeral", " Senha geral ", "cdSenha", "Trocar (geral)"},
    {"tsFin", " Senha financeiro ", "cdSenhaFin", "Trocar (financeiro)"},
    {"tsVnd", " Senha vendas", "cdSenhaVnd", "Trocar (vendas)"},
    {"tsCmp", "Senha compras", "cdSenhaCmp", "Trocar (compras)"},
    {"tsTrans", "Senha transferências", "cdSenhaTrans", "Trocar (transferencia)"},
    {"tsDesc", "Senha Desconto", "cdSenhaDesc", "Trocar (desconto)"},
    {"TsSenhaPeriodo", "Senha Periodo", "cdSenhaPeriodoBloq", "Trocar (Período de Bloqueio)"},
};

} // namespace

// An index outside the table gives an empty name instead of reading past its end: 1 gives
// cdSenhaFin, while -1 and 7 give an empty string.
QString TfAdmTrocaSenhaSys::fColunaAba(int aba)
{
    return aba >= 0 && aba < 7 ? QString::fromLatin1(kAbas[aba].coluna) : QString();
}

TfAdmTrocaSenhaSys::TfAdmTrocaSenhaSys(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fAdmTrocaSenhaSys"));
    setWindowTitle(QStringLiteral("Troca senha de bloqueamento do sistema"));
    setModal(true);

    // The edits belong to no layout yet; PCChange gives them their place on a page.
    cdSenhaAt = fCriaEditSenha(this, QStringLiteral("cdSenhaAt"));
    cdSenhaNew = fCriaEditSenha(this, QStringLiteral("cdSenhaNew"));
    cdSenhaConf = fCriaEditSenha(this, QStringLiteral("cdSenhaConf"));

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setDocumentMode(true);
    PC->setUsesScrollButtons(false);
    // Tab goes from the current password on, as the dialog opens; the pages turn by Ctrl+PgDn/PgUp
    PC->setFocusPolicy(Qt::NoFocus);
    PC->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Addresses of the members, so that the loop can fill each named page by its index.
    QWidget **paginas[7] = {&tsGeral, &tsFin, &tsVnd, &tsCmp, &tsTrans, &tsDesc, &TsSenhaPeriodo};
    for (int i = 0; i < 7; ++i) {
        auto *pagina = new QWidget(PC);
        pagina->setObjectName(QString::fromLatin1(kAbas[i].nome));
        auto *grade = new QGridLayout(pagina);
        grade->addWidget(new QLabel(QStringLiteral("Senha atual:"), pagina), 0, 0);
        grade->addWidget(new QLabel(QStringLiteral("Nova senha:"), pagina), 1, 0);
        grade->addWidget(new QLabel(QStringLiteral("Repita a nova senha:"), pagina), 2, 0);
        // Column 1 is left empty for the shared edits and takes the spare width.
        grade->setColumnStretch(1, 1);
        PC->addTab(pagina, QString::fromUtf8(kAbas[i].titulo));
        *paginas[i] = pagina;
    }

    bTrocar = new QPushButton(this);
    bTrocar->setObjectName(QStringLiteral("bTrocar"));
    bTrocar->setDefault(true);
    bCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bCancelar->setObjectName(QStringLiteral("bCancelar"));
    bCancelar->setAutoDefault(false);
    connect(bTrocar, &QPushButton::clicked, this, &TfAdmTrocaSenhaSys::bTrocarClick);
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *nota = new QLabel(QStringLiteral("* Lembre-se que as senhas diferenciam letras maiúsculas e minúsculas"), this);
    nota->setObjectName(QStringLiteral("lbNota"));
    nota->setWordWrap(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bTrocar);
    botoes->addWidget(bCancelar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PC);
    v->addWidget(nota);
    v->addLayout(botoes);

    // FormCreate: the first tab whatever the layout left active
    PC->setCurrentIndex(0);
    // Called by hand because setCurrentIndex emits nothing when the first tab is already current;
    // the signal is connected afterwards, so this first run happens once.
    PCChange();
    connect(PC, &QTabWidget::currentChanged, this, &TfAdmTrocaSenhaSys::PCChange);
    // Done after PCChange so that the size hint already counts the edits on the page.
    resize(560, sizeHint().height());
}

void TfAdmTrocaSenhaSys::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfAdmTrocaSenhaSys::FormActivate()
{
    cdSenhaAt->setFocus();
}

void TfAdmTrocaSenhaSys::PCChange()
{
    const int aba = PC->currentIndex();
    // the shared edits move onto the page shown, beside its labels
    if (auto *grade = qobject_cast<QGridLayout *>(PC->currentWidget()->layout())) {
        // Adding a widget to another page's layout takes it out of the former one and changes its
        // parent.
        grade->addWidget(cdSenhaAt, 0, 1);
        grade->addWidget(cdSenhaNew, 1, 1);
        grade->addWidget(cdSenhaConf, 2, 1);
        // A widget that changes parent may be left hidden, so each is shown again.
        for (QLineEdit *e : {cdSenhaAt, cdSenhaNew, cdSenhaConf})
            e->show();
    }
    // a password typed on one tab must never be applied to another
    for (QLineEdit *e : {cdSenhaAt, cdSenhaNew, cdSenhaConf})
        e->clear();
    // QTabWidget gives -1 when it has no current page; the first text is used then.
    bTrocar->setText(QString::fromUtf8(kAbas[aba < 0 ? 0 : aba].botao));
    // The move to another parent also changes their place in the focus chain, so the order is set
    // again at each change of tab.
    setTabOrder(cdSenhaAt, cdSenhaNew);
    setTabOrder(cdSenhaNew, cdSenhaConf);
    setTabOrder(cdSenhaConf, bTrocar);
}

void TfAdmTrocaSenhaSys::bTrocarClick()
{
    // The same column serves the reading and the writing, so the password checked is the one
    // replaced.
    const QString coluna = fColunaAba(PC->currentIndex());
    // SYSCONFIG is not searched by a key value here: the condition just asks for a filled
    // cdconfig, and the update below repeats it.
    const QString guardada =
        fSQLValor(this, QStringLiteral("select ") + coluna + QStringLiteral(" from SysConfig where cdconfig is not null"))
            .toString()
            .trimmed();
    if (!fConfereTrocaSenha(this, cdSenhaAt, cdSenhaNew, cdSenhaConf, guardada))
        return;
    if (fGravaTrocaSenha(this, QStringLiteral("SYSCONFIG"), coluna, cdSenhaNew->text(),
                         QStringLiteral("cdconfig is not null")))
        accept();
}
