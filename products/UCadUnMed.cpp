/*
 * Edits the CadUnMed table, one code with its description, through the XollaMain controller, whose
 * callbacks the constructor ties to this screen's methods. Leaving the code field reads the record
 * and sets Situacao to stInc or stAlt, and the save later picks insert or update from that state,
 * so the lookup has to come before the save. A save or delete that returns 0 clears the screen
 * through XollaMain->Limpar. The global fCadUnMed names the screen created last and is emptied
 * when that screen closes or is destroyed.
 */
#include "UCadUnMed.h"
#include "UQorDesligaCampos.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "QorXollaChave.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>

TfCadUnMed *fCadUnMed = nullptr;

TfCadUnMed::TfCadUnMed(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fCadUnMed"));
    setWindowTitle(QStringLiteral("CAD1200 - Cadastro de unidades de medida"));
    // An accepted close also destroys the screen, so a pointer kept elsewhere dangles afterwards;
    // fCadUnMed is emptied for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    fCadUnMed = this;

    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));

    lbCdUnMed = new TQorLabel(QStringLiteral("Código:"), this);
    CdUnMed = new TQorComboEdit(this);
    CdUnMed->setObjectName(QStringLiteral("CdUnMed"));
    CdUnMed->setMaxLength(3);
    CdUnMed->Required = true;
    CdUnMed->setToolTip(QStringLiteral("Código da unidade de medida"));
    lbDeUnMed = new TQorLabel(QStringLiteral("Descrição:"), this);
    DeUnMed = new TQorEdit(this);
    DeUnMed->setObjectName(QStringLiteral("DeUnMed"));
    DeUnMed->setMaxLength(50);
    DeUnMed->Required = true;
    DeUnMed->setToolTip(QStringLiteral("Descrição da unidade de medida"));
    lbCdUnMed->setBuddy(CdUnMed);
    lbDeUnMed->setBuddy(DeUnMed);

    auto *g = new QGridLayout(this);
    g->addWidget(lbCdUnMed, 0, 0);
    g->addWidget(CdUnMed, 0, 1);
    g->addWidget(lbDeUnMed, 1, 0);
    g->addWidget(DeUnMed, 1, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    CdUnMed->setFixedWidth(70);
    DeUnMed->setMinimumWidth(280);

    // The two fields have different classes; the spelled-out list type brings both to their common
    // base so that one loop can serve them.
    for (QorControlLink *c : std::initializer_list<QorControlLink *>{CdUnMed, DeUnMed})
        c->XollaMain = XollaMain;
    CdUnMed->OnExit = [this](QObject *s) { ValidaCampos(s); };
    DeUnMed->OnExit = [this](QObject *s) { ValidaCampos(s); };
    CdUnMed->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };

    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnPrimeiro = [this](QObject *s) { XollaMainPrimeiro(s); };
    XollaMain->OnAnterior = [this](QObject *s) { XollaMainAnterior(s); };
    XollaMain->OnPosterior = [this](QObject *s) { XollaMainPosterior(s); };
    XollaMain->OnUltimo = [this](QObject *s) { XollaMainUltimo(s); };
    setFocusProxy(CdUnMed);
    qorDefineChave(XollaMain, CdUnMed);
}

TfCadUnMed::~TfCadUnMed()
{
    // A second screen may have taken the global over in its constructor; only the screen it still
    // names may empty it.
    if (fCadUnMed == this)
        fCadUnMed = nullptr;
    // The child fields outlive this destructor body, as QWidget's own destructor deletes them.
    // Their OnExit lambdas hold this, so they are cut off before the fields start losing focus.
    pDesligaCampos(this);
}

void TfCadUnMed::closeEvent(QCloseEvent *event)
{
    // a unit typed and not saved is asked about first; kept, or refused by its checks, it
    // keeps the screen open
    if (!XollaMain->FechaRegistro()) {
        event->ignore();
        return;
    }
    // Qt deletes a closed screen later, from the event loop. Emptying the pointer now keeps other
    // code from reaching the screen in between.
    if (fCadUnMed == this)
        fCadUnMed = nullptr;
    QWidget::closeEvent(event);
}

// The sender chooses the work: XollaMain checks both required fields before a save, CdUnMed reads
// the unit, and DeUnMed only resets Erro. The result is left in XollaMain->Erro, which the save
// reads.
void TfCadUnMed::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == XollaMain) {
        // The trimmed text goes back into the field, so what is tested here is also what gets
        // saved, and a field of spaces counts as empty.
        CdUnMed->setText(CdUnMed->Text().trimmed());
        if (CdUnMed->Text().isEmpty()) {
            pMensagem(this, CdUnMed, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        DeUnMed->setText(DeUnMed->text().trimmed());
        if (DeUnMed->text().isEmpty()) {
            pMensagem(this, DeUnMed, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        return;
    }
    if (sender == CdUnMed) {
        // A found description is written straight into DeUnMed. The return value separates a
        // failed query, a code not stored yet and a stored one; after a failure Situacao keeps its
        // earlier value.
        const int r = fSQLSelect(this, {QStringLiteral("deUnMed")}, QStringLiteral("CadUnMed"),
                                 QStringLiteral("cdUnMed = ") + fAspas(CdUnMed->Text()), {DeUnMed});
        if (r == kSQLErro) {
            XollaMain->Erro = true;
        } else if (r == kSQLSemRegistro) {
            // Without this, the description of the unit shown before could be saved under the new
            // code.
            DeUnMed->clear();
            XollaMain->Situacao = stInc;
        } else {
            XollaMain->Situacao = stAlt;
        }
        // the unit as stored, or a new one as it starts: nothing typed yet
        if (r != kSQLErro)
            XollaMain->Digitado = false;
    }
}

// Hands over the code on screen and, as the way to read it, the same check that runs on leaving
// the code field, so the description and Situacao come from the database again.
void TfCadUnMed::pReleDepoisDaQueda(bool concluida)
{
    pReleRegistro(XollaMain, CdUnMed->Text(), concluida, [this] { ValidaCampos(CdUnMed); });
}

void TfCadUnMed::XollaMainSalvar(QObject *)
{
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // Stays at -1 when Situacao is neither stInc nor stAlt: nothing is written then and the screen
    // is not cleared.
    int r = -1;
    // With KG not in the table the state is stInc and both columns are inserted; with KG found it
    // is stAlt and only deUnMed changes, the code serving as the key.
    if (XollaMain->Situacao == stInc)
        r = fSQLInsert(this, QStringLiteral("CadUnMed"), {QStringLiteral("cdUnMed"), QStringLiteral("deUnMed")},
                       {CdUnMed->Text(), DeUnMed->text()}, true);
    else if (XollaMain->Situacao == stAlt)
        r = fSQLUpdate(this, QStringLiteral("CadUnMed"), {QStringLiteral("deUnMed")}, {DeUnMed->text()},
                       QStringLiteral("cdUnMed = ") + fAspas(CdUnMed->Text()), true);
    // After a failed write the typed values stay on screen for another try.
    if (r == 0)
        XollaMain->Limpar(XollaMain);
}

void TfCadUnMed::XollaMainExcluir(QObject *)
{
    if (fSQLDelete(this, QStringLiteral("CadUnMed"), QStringLiteral("cdUnMed = ") + fAspas(CdUnMed->Text()), true) == 0)
        XollaMain->Limpar(XollaMain);
}

void TfCadUnMed::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {CdUnMed, DeUnMed}, CdUnMed);
}

void TfCadUnMed::XollaMainPesquisar(QObject *sender)
{
    // The controller's search and the field's button both arrive here; only the code field has a
    // lookup to open.
    if (sender == CdUnMed)
        pConsulta(this, QStringLiteral("CnsCadUnMed"), CdUnMed, 1);
}

void TfCadUnMed::navega(QChar direcao)
{
    // The alias a stands in both the column and the table text, so the two must change together.
    // The direction letter comes from the four handlers below: P first, A previous, S next, U
    // last.
    pNavegaRegistro(this, CdUnMed, QStringLiteral("a.CdUnMed"), QStringLiteral("CadUnMed a"), direcao, QString(), QString());
}

void TfCadUnMed::XollaMainPrimeiro(QObject *) { navega(u'P'); }
void TfCadUnMed::XollaMainAnterior(QObject *) { navega(u'A'); }
void TfCadUnMed::XollaMainPosterior(QObject *) { navega(u'S'); }
void TfCadUnMed::XollaMainUltimo(QObject *) { navega(u'U'); }
