/*
 * Builds the product screen and carries it from creation to close. The constructor has the private
 * part make the fields, grids and tree, wires the controller and the field copies to their
 * handlers, and ends in FormCreate, which reads the configuration and applies it to controls that
 * must exist by then. Fields are reached by component name through one map kept in lower case,
 * which campo, valor and atribui share. The first show runs FormShow once. Closing asks the
 * controller first, and fCadPro follows the screen until the close is accepted.
 */
#include "UCadPro.h"
#include "UQorDesligaCampos.h"

#include "UCadPro_p.h"

#include "QorControls.h"
#include "QorTeclado.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "QorXollaChave.h"
#include "UQorControles.h"
#include "UQorMontaSQL.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTabWidget>

TfCadPro *fCadPro = nullptr;

TfCadPro::TfCadPro(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<TfCadProPrivate>(this))
{
    setObjectName(QStringLiteral("fCadPro"));
    setWindowTitle(QStringLiteral("Cadastro de produtos"));
    // An accepted close deletes the screen, so no caller may keep its pointer past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    fCadPro = this;

    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));
    d->montaTela();
    d->montaGrades();
    // Last of the three, because it takes apart the layout and moves the check box, mask field and
    // buttons that already stand in it.
    d->montaArvore();

    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnPrimeiro = [this](QObject *s) { XollaMainPrimeiro(s); };
    XollaMain->OnAnterior = [this](QObject *s) { XollaMainAnterior(s); };
    XollaMain->OnPosterior = [this](QObject *s) { XollaMainPosterior(s); };
    XollaMain->OnUltimo = [this](QObject *s) { XollaMainUltimo(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnRelatorio = [this](QObject *s) { XollaMainRelatorio(s); };

    connect(d->bSalvar, &QPushButton::clicked, this, &TfCadPro::bSalvarClick);
    connect(d->bCopiaProduto, &QPushButton::clicked, this, &TfCadPro::bCopiaProdutoClick);
    // ticking or unticking the identifier locks or frees the hierarchy and checks the group
    connect(d->idDemascIdent, &QCheckBox::toggled, this, [this](bool marcado) {
        d->deMasc->setEnabled(!marcado);
        if (!marcado)
            atribui(QStringLiteral("deMascIdent"), QString());
        // In the stLim state the group check is skipped, so a tick changed while the screen is
        // clear checks no hierarchy.
        if (XollaMain->Situacao != stLim)
            ValidaCampos(d->deMasc);
    });
    // the visible shelf-life fields and the brand codes feed their hidden fields
    for (const char *copia : {"nuDiasValidade_copia1", "nuDiasValidade_copia2"})
        connect(campo<QLineEdit>(QLatin1String(copia)), &QLineEdit::textEdited, this,
                [this, copia] { atribui(QStringLiteral("nuDiasValidade_real"), valor(QLatin1String(copia))); });
    for (const char *copia : {"CdMarca_Copia1", "CdMarca_copia2"})
        connect(campo<QLineEdit>(QLatin1String(copia)), &QLineEdit::textEdited, this,
                [this, copia] { atribui(QStringLiteral("cdMarca_Real"), valor(QLatin1String(copia))); });
    // This uses textChanged where the copies above use textEdited: the description must also reach
    // its copies when code sets it, not only when it is typed.
    connect(campo<QLineEdit>(QStringLiteral("deMarca_Real")), &QLineEdit::textChanged, this, [this](const QString &t) {
        atribui(QStringLiteral("DeMarca_Copia1"), t);
        atribui(QStringLiteral("deMarca_Copia2"), t);
    });
    d->EnganaFoco->OnEnter = [this](QObject *) { d->avancaPagina(); };
    setFocusProxy(d->cdPro);
    qorDefineChave(XollaMain, d->cdPro);
    FormCreate();
}

TfCadPro::~TfCadPro()
{
    // The pointer is cleared only if it is still this screen's, since a later screen may have
    // taken it over.
    if (fCadPro == this)
        fCadPro = nullptr;
    // Here the private part still exists. It goes right after this body, while child widgets are
    // destroyed later, by QWidget's destructor.
    pDesligaCampos(this);
}

void TfCadPro::closeEvent(QCloseEvent *event)
{
    // a product typed and not saved is asked about first; kept, or refused by its checks,
    // it keeps the screen open
    if (!XollaMain->FechaRegistro()) {
        event->ignore();
        return;
    }
    // Cleared here as well as in the destructor, because Qt puts off the deletion after a close
    // and the object lives on for a while.
    if (fCadPro == this)
        fCadPro = nullptr;
    QWidget::closeEvent(event);
}

QWidget *TfCadPro::campo(const QString &nome) const
{
    return d->componentes.value(nome.toLower());
}

QString TfCadPro::valor(const QString &nome) const
{
    QWidget *w = campo(nome);
    if (!w)
        return QString();
    // The project's own controls are tried before plain QLineEdit, so one derived from it answers
    // through its own Value or Text.
    if (auto *c = qobject_cast<TQorComboBox *>(w))
        return c->Value();
    if (auto *c = qobject_cast<TQorCheckBox *>(w))
        return c->Value();
    if (auto *n = qobject_cast<TQorNumericEdit *>(w))
        return n->Text();
    if (auto *c = qobject_cast<TQorComboEdit *>(w))
        return c->Text();
    if (auto *m = qobject_cast<TQorMemo *>(w))
        return m->Text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    // A panel or tab gives an empty text, just as a missing field does, so a caller cannot tell
    // either from a blank field.
    return QString();
}

void TfCadPro::atribui(const QString &nome, const QString &texto)
{
    if (QWidget *w = campo(nome))
        pAtribuiValor(w, texto);
}

const TCadProConfig &TfCadPro::Configuracao() const
{
    return d->cfg;
}

void TfCadPro::FormCreate()
{
    d->cfg = TCadProConfig::fLeConfiguracao(this);
    d->MaskDef->setText(d->cfg.mascara);
    d->cbAtualiza_TV->setChecked(d->cfg.paramLigado(QStringLiteral("IDCADPRO_FLAG_ATUALIZAR")));
    // A blank mask leaves the field's own number format in place.
    if (!d->cfg.mascaraSaldo.trimmed().isEmpty())
        campo<TQorNumericEdit>(QStringLiteral("qtSaldo"))->setDisplayFormat(d->cfg.mascaraSaldo);
    if (d->cfg.minusculasDescLonga())
        campo<TQorMemo>(QStringLiteral("deProLong"))->CharCase = ecNormal;
    // the production unit follows the unit and stays read only
    if (d->cfg.bloqueiaUnMedPrd())
        pDesabilitaCampos(this, {campo(QStringLiteral("cdUnMed_Prd"))});
    // Reset before the switches are applied; pAjustaTela must therefore come after FormCreate, or
    // its limit is lost.
    d->cfg.limitado = false;
    d->aplicaConfiguracao();
    ValDef();
}

void TfCadPro::pAjustaTela(QObject *, const QString &deParam)
{
    if (deParam != QLatin1String("LIMITAR"))
        return;
    QWidget *tsComp = d->aba(QStringLiteral("tsComp"));
    tsComp->setEnabled(false);
    QorTeclado::MostraAba(PC, tsComp, false);
    d->gdCadComp->setEnabled(false);
    d->cfg.limitado = true;
}

void TfCadPro::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the screen is shown anew; without this flag FormShow would
    // put both lists back to their first entry over a loaded product.
    if (!d->mostrada) {
        d->mostrada = true;
        FormShow();
    }
}

void TfCadPro::FormShow()
{
    campo<TQorComboBox>(QStringLiteral("idSexo"))->setCurrentIndex(0);
    campo<TQorComboBox>(QStringLiteral("tpProFis"))->setCurrentIndex(0);
    ValDef();
    d->cdPro->setFocus();
}

void TfCadProPrivate::mostraAba(const QString &nome)
{
    // An unknown page name leaves the current page as it is.
    if (QWidget *w = aba(nome))
        q->PC->setCurrentWidget(w);
}
