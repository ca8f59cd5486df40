/*
 * Runs the screen for product groups, the cadpro rows with tpPro 'G', shown as a tree built from
 * dotted hierarchy codes. Leaving the code field loads the group and sets XollaMain's state to
 * insert or alter, and saving picks its SQL from that state. A save or delete then clears the
 * fields and rebuilds the tree, whose item texts are read back for their codes. The setting read
 * at creation decides whether the user types the code of a new group or the save numbers it.
 * Checks report failure through XollaMain->Erro, which the save reads after them.
 */
#include "UCadGrpPro.h"

#include "QorControlBase.h"
#include "UQorDesligaCampos.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "QorXollaChave.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QTreeWidget>
#include <QVBoxLayout>

TfCadGrpPro *fCadGrpPro = nullptr;

namespace {

const QString kRaiz = QStringLiteral("Cadastro de Grupos");

// A percentage as the SQL text of its number, without a blank the operator may type after
// its sign ("- 5"), which the database does not read as a number.
QString percentualSQL(const TQorNumericEdit *e)
{
    return fAspas(e->Text().remove(QLatin1Char(' ')));
}

// Common setup of the percentage fields. Each starts at "0", so its text is already a number
// before a group is loaded.
TQorNumericEdit *percentual(QWidget *parent, const char *nome)
{
    auto *e = new TQorNumericEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    e->setText(QStringLiteral("0"));
    e->setFixedWidth(90);
    return e;
}

} // namespace

TfCadGrpPro::TfCadGrpPro(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fCadGrpPro"));
    setWindowTitle(QStringLiteral("CAD1900 - Cadastro de grupos de produtos"));
    // Closing deletes the form, so the global pointer set below has to be given up on close and in
    // the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    fCadGrpPro = this;

    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));

    // the fields as one column, read before the tree beside them: made in their panel from
    // the start, so that the focus chain (the first field on opening, Tab) follows the screen
    auto *pnCampos = new QWidget(this);
    pnCampos->setObjectName(QStringLiteral("pnCampos"));
    CdPro = new TQorComboEdit(pnCampos);
    CdPro->setObjectName(QStringLiteral("CdPro"));
    CdPro->setMaxLength(6);
    CdPro->LPadZeros = true;
    CdPro->setFixedWidth(90);
    DePro = new TQorEdit(pnCampos);
    DePro->setObjectName(QStringLiteral("DePro"));
    DePro->setMaxLength(50);
    DeMasc = new TQorComboEdit(pnCampos);
    DeMasc->setObjectName(QStringLiteral("DeMasc"));
    DeMasc->setFixedWidth(160);
    bGeraMascara = new TQorBitBtn(QStringLiteral("..."), pnCampos);
    bGeraMascara->setObjectName(QStringLiteral("bGeraMascara"));
    bGeraMascara->setToolTip(QStringLiteral("Gera a próxima hierarquia baseado no texto do campo"));
    vlComissao = percentual(pnCampos, "vlComissao");
    vlLucro = percentual(pnCampos, "vlLucro");
    vlMarkup = percentual(pnCampos, "vlMarkup");
    vlMarkupSubst = percentual(pnCampos, "vlMarkupSubst");
    PeCredIcmsSimp = percentual(pnCampos, "PeCredIcmsSimp");
    peDesc = percentual(pnCampos, "peDesc");
    MaskDef = new TQorEdit(pnCampos);
    MaskDef->setObjectName(QStringLiteral("MaskDef"));
    // Display only: mascaraFilial() fills this field, and XollaMainSalvar checks the hierarchy
    // against its text. Without focus it also stays out of the Tab order.
    MaskDef->setReadOnly(true);
    MaskDef->setFocusPolicy(Qt::NoFocus);
    MaskDef->setColor(clBtnFace());
    MaskDef->setFixedWidth(160);
    TV = new QTreeWidget(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setMinimumWidth(260);
    bAtlzTreeView = new TQorBitBtn(QStringLiteral("Atualizar Árvore"), this);
    bAtlzTreeView->setObjectName(QStringLiteral("bAtlzTreeView"));

    auto *campos = new QGridLayout;
    int linha = 0;
    // Adds one label and field row and steps linha, so the order of the calls below is the order
    // on screen. With an extra widget the two share the second column in a layout of their own.
    auto poe = [&](const QString &rotulo, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new TQorLabel(rotulo, pnCampos);
        l->setBuddy(w);
        campos->addWidget(l, linha, 0);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(w);
            h->addWidget(extra);
            h->addStretch();
            campos->addLayout(h, linha, 1);
        } else {
            campos->addWidget(w, linha, 1, Qt::AlignLeft);
        }
        ++linha;
    };
    poe(QStringLiteral("Código:"), CdPro);
    poe(QStringLiteral("Descrição:"), DePro);
    poe(QStringLiteral("Hierarquia:"), DeMasc, bGeraMascara);
    poe(QStringLiteral("% Comissão:"), vlComissao);
    poe(QStringLiteral("% Lucro:"), vlLucro);
    poe(QStringLiteral("% Markup:"), vlMarkup);
    poe(QStringLiteral("% Markup (subst):"), vlMarkupSubst);
    poe(QStringLiteral("% Cred. ICMS simples:"), PeCredIcmsSimp);
    poe(QStringLiteral("% Desconto:"), peDesc);
    poe(QStringLiteral("Máscara utilizada:"), MaskDef);
    // After the last poe() call linha is one past the final row, so this empty row takes the spare
    // height and the fields stay together at the top.
    campos->setRowStretch(linha, 1);
    DePro->setMinimumWidth(300);

    auto *arvore = new QVBoxLayout;
    arvore->addWidget(TV, 1);
    arvore->addWidget(bAtlzTreeView);
    campos->setContentsMargins(0, 0, 0, 0);
    pnCampos->setLayout(campos);
    auto *h = new QHBoxLayout(this);
    h->addWidget(pnCampos, 1);
    h->addLayout(arvore);

    // The same nine fields appear in this list and the next one, once for the record link and once
    // for the exit event, because the two members belong to different base types. A new record
    // field goes in both. MaskDef is in neither, since it is not part of the group.
    const QList<QorControlLink *> ligados{CdPro,    DePro,         DeMasc,         vlComissao, vlLucro,
                                          vlMarkup, vlMarkupSubst, PeCredIcmsSimp, peDesc};
    for (QorControlLink *c : ligados)
        c->XollaMain = XollaMain;
    for (QorFieldLink *c : std::initializer_list<QorFieldLink *>{CdPro, DePro, DeMasc, vlComissao, vlLucro, vlMarkup,
                                                                 vlMarkupSubst, PeCredIcmsSimp, peDesc})
        c->OnExit = [this](QObject *s) { ValidaCampos(s); };
    // The two search buttons share one handler that tells them apart by sender, so the sender has
    // to be passed on.
    CdPro->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    qorDefineChave(XollaMain, CdPro);
    DeMasc->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    connect(bGeraMascara, &QPushButton::clicked, this, &TfCadGrpPro::bGeraMascaraClick);
    connect(bAtlzTreeView, &QPushButton::clicked, this, &TfCadGrpPro::AtlzTreeView);
    connect(TV, &QTreeWidget::itemDoubleClicked, this, [this] { TVDblClick(); });
    // The tree has its focus loss handled through eventFilter(), which calls TVExit().
    TV->installEventFilter(this);

    XollaMain->ConfirmarLimpar = false;
    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnPrimeiro = [this](QObject *s) { XollaMainPrimeiro(s); };
    XollaMain->OnAnterior = [this](QObject *s) { XollaMainAnterior(s); };
    XollaMain->OnPosterior = [this](QObject *s) { XollaMainPosterior(s); };
    XollaMain->OnUltimo = [this](QObject *s) { XollaMainUltimo(s); };
    setFocusProxy(CdPro);
    // Comes last because it fills the tree and MaskDef, which must exist by then.
    FormCreate();
}

TfCadGrpPro::~TfCadGrpPro()
{
    // The comparison keeps a newer form's pointer: if another instance has registered itself
    // since, this one must not clear it. It also covers a form destroyed without being closed.
    if (fCadGrpPro == this)
        fCadGrpPro = nullptr;
    pDesligaCampos(this);
}

void TfCadGrpPro::closeEvent(QCloseEvent *event)
{
    // a group typed and not saved is asked about first; kept, or refused by its checks, it
    // keeps the screen open
    if (!XollaMain->FechaRegistro()) {
        event->ignore();
        return;
    }
    // With WA_DeleteOnClose Qt deletes the form later, from the event loop. Clearing the pointer
    // here keeps other code from reaching a closed form in between.
    if (fCadGrpPro == this)
        fCadGrpPro = nullptr;
    QWidget::closeEvent(event);
}

bool TfCadGrpPro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TV && event->type() == QEvent::FocusOut && !QorClosing(TV))
        TVExit();
    // The filter only watches. The base class lets the event through, so the tree still handles
    // its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

// Reads the mask of the current branch and, besides returning it, refreshes MaskDef. A call
// therefore also changes the mask that the next save checks against.
QString TfCadGrpPro::mascaraFilial()
{
    const QString m =
        fSQLValor(this, QStringLiteral("select deMasc from AdmConfig where cdFil = ") + fAspas(fFilialAtual())).toString();
    MaskDef->setText(m);
    return m;
}

void TfCadGrpPro::FormCreate()
{
    AtlzTreeView();
    mascaraFilial();
    const QString cdX = fSQLValor(this, QStringLiteral("select (IDCADPRO_CODMANUAL) cdX from sysconfig")).toString();
    // Only an answer starting with "S" means typed codes. An empty answer leaves this false, and
    // new groups are then numbered by XollaMainSalvar.
    m_codManual = cdX.startsWith(u'S');
}

// Rebuilds the whole tree in one pass over the groups. Sorting by demasc puts "01" before "01.02",
// so a parent is already in nos when its children look for it; another order would leave children
// outside their parent.
void TfCadGrpPro::AtlzTreeView()
{
    // Deletes all items, so no node pointer may be kept across a call; XollaMainSalvar looks its
    // node up again afterwards.
    TV->clear();
    auto *raiz = new QTreeWidgetItem(TV, QStringList{kRaiz});
    QHash<QString, QTreeWidgetItem *> nos;
    const QorMatrix m = fGetMatrixTabela(this, {QStringLiteral("demasc"), QStringLiteral("depro")},
                                         QStringLiteral("cadpro"), QStringLiteral("tpPro = 'G' order by demasc, cdpro"));
    for (const QStringList &linha : m) {
        const QString codigo = linha.value(0);
        // When groups share a hierarchy code the first row stays, which is the one with the lowest
        // cdpro because of the sort.
        if (nos.contains(codigo))
            continue;
        // noDaHierarquia() and TVDblClick() get the code back from this text through
        // fCodigoDoTexto(), so the format must stay one that function can read.
        const QString texto = codigo + QStringLiteral(" - ") + linha.value(1);
        QTreeWidgetItem *no = nullptr;
        if (!codigo.contains(u'.')) {
            no = new QTreeWidgetItem(raiz, QStringList{texto});
        } else if (QTreeWidgetItem *pai = nos.value(fMascaraPai(codigo))) {
            no = new QTreeWidgetItem(pai, QStringList{texto});
        } else {
            // A group whose parent has no node goes to the top level, beside the root, so it stays
            // visible and can still be opened.
            no = new QTreeWidgetItem(TV, QStringList{texto});
        }
        nos.insert(codigo, no);
    }
    raiz->setExpanded(true);
}

QTreeWidgetItem *TfCadGrpPro::noDaHierarquia(const QString &codigo) const
{
    // Refused before the walk, because an empty code would match the first item whose text yields
    // no code.
    if (codigo.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (fCodigoDoTexto((*it)->text(0)) == codigo)
            return *it;
    return nullptr;
}

void TfCadGrpPro::TVExit()
{
    // With typed codes, leaving the tree returns to the code field. With automatic numbering the
    // focus stays where the user put it.
    if (m_codManual)
        pFocaControle(CdPro);
}

void TfCadGrpPro::TVDblClick()
{
    QTreeWidgetItem *no = TV->currentItem();
    if (!no)
        return;
    const QString codigo = fCodigoDoTexto(no->text(0));
    // An item whose text carries no code has no group to open, so the fields stay as they are.
    if (codigo.isEmpty())
        return;
    const QString cd =
        fSQLValor(this, QStringLiteral("select cdpro from cadpro where deMasc = ") + fAspas(codigo)).toString();
    // The clear has to come before the code is set, since XollaMainLimpar empties CdPro as well.
    // DoExit() then stands for the user leaving the field, which is what loads the group through
    // ValidaCampos().
    XollaMain->Limpar(XollaMain);
    CdPro->setText(cd);
    CdPro->DoExit();
}

// Does two jobs, chosen by the sender. For XollaMain it checks the required fields before a save;
// for CdPro it loads the group of the typed code. Leaving another field only resets Erro. The
// result is read from XollaMain->Erro, so a caller must look at it after the call.
void TfCadGrpPro::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == XollaMain) {
        // A blank code passes with automatic numbering, because the save supplies one.
        if (m_codManual && CdPro->Text().trimmed().isEmpty()) {
            pMensagem(this, CdPro, 1, 1);
            XollaMain->Erro = true;
            return;
        }
        // The trimmed text goes back into the field, so a description of blanks alone counts as
        // empty and the save writes the same text that was checked.
        DePro->setText(DePro->text().trimmed());
        if (DePro->text().isEmpty()) {
            pMensagem(this, DePro, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        DeMasc->setText(DeMasc->Text().trimmed());
        if (DeMasc->Text().isEmpty()) {
            pMensagem(this, DeMasc, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        return;
    }
    if (sender != CdPro)
        return;
    const QString codigo = CdPro->Text().trimmed();
    if (codigo.isEmpty()) {
        // Moving to the tree with no code typed is allowed, so that the user can pick a group
        // there instead of being held in the field.
        if (m_codManual && QApplication::focusWidget() != TV) {
            pMensagem(this, CdPro, 1, 1);
            XollaMain->Erro = true;
            return;
        }
        pLimpaCampos(this, {CdPro, DePro, DeMasc});
        XollaMain->Situacao = stInc;
        XollaMain->Digitado = false;
        return;
    }
    // Columns and controls are matched by position, dePro with DePro down to peDesc with peDesc,
    // so a new field goes in both lists at the same place. The tpPro condition makes the code of a
    // product come back as no record.
    const int r = fSQLSelectTexto(
        this,
        {QStringLiteral("dePro"), QStringLiteral("deMasc"), QStringLiteral("vlComissao"), QStringLiteral("vlLucro"),
         QStringLiteral("vlMarkup"), QStringLiteral("vlMarkupSubst"), QStringLiteral("PeCredIcmsSimp"),
         QStringLiteral("peDesc")},
        QStringLiteral("From cadPro Where cadPro.tpPro = 'G' and cdPro = ") + fAspas(codigo),
        {DePro, DeMasc, vlComissao, vlLucro, vlMarkup, vlMarkupSubst, PeCredIcmsSimp, peDesc});
    // A failed read does not tell whether the group exists, so Situacao is left as it was and only
    // the error is reported.
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return;
    }
    if (r == kSQLSemRegistro) {
        pLimpaCampos(this, {DePro, DeMasc, vlComissao, vlLucro, vlMarkup, vlMarkupSubst});
        XollaMain->Situacao = stInc;
    } else {
        XollaMain->Situacao = stAlt;
    }
    // the group as stored, or a new one as it starts: nothing typed yet
    XollaMain->Digitado = false;
}

void TfCadGrpPro::pReleDepoisDaQueda(bool concluida)
{
    // The reload is handed over as a callback and uses the same path as leaving the code field.
    // The tree is rebuilt only when concluida is true, the case in which stored groups may have
    // changed.
    pReleRegistro(XollaMain, CdPro->Text(), concluida, [this, concluida] {
        ValidaCampos(CdPro);
        if (concluida)
            AtlzTreeView();
    });
}

void TfCadGrpPro::XollaMainSalvar(QObject *)
{
    // Each check from here on sets Erro and returns before anything is written, so a refused save
    // leaves the database as it was and the typed values on screen.
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    QString hierarquia = DeMasc->Text();
    // One closing point is dropped, in the field too: "01.02." becomes "01.02". The comparisons
    // and the subtree update below count on a code without it.
    if (hierarquia.endsWith(u'.')) {
        hierarquia.chop(1);
        DeMasc->setText(hierarquia);
    }
    if (!fValidaMascara(MaskDef->text(), hierarquia, false, true)) {
        // the hierarchy it refused is given back, selected: a correction typed next goes there
        QorReturnToField(DeMasc);
        XollaMain->Erro = true;
        return;
    }
    const QString codigo = CdPro->Text().trimmed();
    // kSQLOk here means that another row already holds this hierarchy. The group's own row is left
    // out, otherwise saving it without a change of hierarchy would be refused.
    if (fSQLAbre(QStringLiteral("select deMasc from cadpro where deMasc = ") + fAspas(hierarquia)
                 + QStringLiteral(" and ") + QStringLiteral("cdpro <> ") + fAspas(codigo))
        == kSQLOk) {
        pMensagem(this, DeMasc, 3, 517);
        XollaMain->Erro = true;
        return;
    }
    // The hierarchy stored so far, which has to be read before the update overwrites it. It is
    // empty for a new code, and then there is no subtree to move.
    const QString anterior =
        fSQLValor(this, QStringLiteral("select deMasc from CadPro where cdPro = ") + fAspas(codigo)).toString();

    QStringList comandos;
    if (XollaMain->Situacao == stInc) {
        QString novo = codigo;
        if (m_codManual && novo.isEmpty()) {
            pMensagem(this, CdPro, 1, 1);
            XollaMain->Erro = true;
            return;
        }
        if (!m_codManual) {
            // The highest code is taken over the whole table, not just the groups, because
            // products keep their codes in the same column. The number is also shown in CdPro, and
            // put back below if the insert fails.
            novo = fProximoCodigo(fSQLValor(this, QStringLiteral("select max(CdPro) CdPro from cadPro")).toString(), 6);
            CdPro->setText(novo);
        }
        // The values follow the column list by position, eighteen of each, so a column added to
        // one needs its value at the same place in the other. The date is written month first, the
        // order in which Firebird reads a date with slashes.
        comandos << QStringLiteral("insert into cadpro (cdpro, depro, tppro, dtcad, demasc, vlComissao, vlLucro, "
                                   "vlMarkup, vlMarkupSubst,  PeCredIcmsSimp, peDesc,  idservpro, idAtivo, idDestIpi, "
                                   "idMovEst, tpClassPro, vlPesoTar, idSexo) values (")
                        + QStringList{fAspas(novo),
                                      fAspas(DePro->text()),
                                      QStringLiteral("'G'"),
                                      fAspas(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))),
                                      fAspas(hierarquia),
                                      percentualSQL(vlComissao),
                                      percentualSQL(vlLucro),
                                      percentualSQL(vlMarkup),
                                      percentualSQL(vlMarkupSubst),
                                      percentualSQL(PeCredIcmsSimp),
                                      percentualSQL(peDesc),
                                      QStringLiteral("'G'"),
                                      QStringLiteral("'S'"),
                                      QStringLiteral("'N'"),
                                      QStringLiteral("'N'"),
                                      QStringLiteral("'G'"),
                                      QStringLiteral("'0'"),
                                      QStringLiteral("'U'")}
                              .join(QStringLiteral(","))
                        + QStringLiteral(")");
    } else if (XollaMain->Situacao == stAlt) {
        // The columns dtcad, tpClassPro, vlPesoTar and idSexo, set on insert, are not touched
        // here, so an altered group keeps what is stored in them.
        comandos << QStringLiteral("update cadpro set depro = ") + fAspas(DePro->text()) + QStringLiteral(",")
                        + QStringLiteral("tppro = 'G',") + QStringLiteral("demasc = ") + fAspas(hierarquia)
                        + QStringLiteral(",") + QStringLiteral("vlComissao = ") + percentualSQL(vlComissao)
                        + QStringLiteral(",") + QStringLiteral("vlLucro = ") + percentualSQL(vlLucro)
                        + QStringLiteral(",") + QStringLiteral("vlMarkup = ") + percentualSQL(vlMarkup)
                        + QStringLiteral(",") + QStringLiteral("vlMarkupSubst = ") + percentualSQL(vlMarkupSubst)
                        + QStringLiteral(",") + QStringLiteral("PeCredIcmsSimp = ") + percentualSQL(PeCredIcmsSimp)
                        + QStringLiteral(",") + QStringLiteral("peDesc = ") + percentualSQL(peDesc)
                        + QStringLiteral(",") + QStringLiteral("idservpro = 'G',") + QStringLiteral("idativo = 'S',")
                        + QStringLiteral("iddestipi = 'N',") + QStringLiteral("idmovest = 'N'") + QStringLiteral(" ")
                        + QStringLiteral("where cdpro = ") + fAspas(codigo);
    } else {
        // In a state other than insert or alter there is nothing to write, and the screen stays as
        // it is.
        return;
    }
    // Moving the subtree of a renamed group runs in the same transaction as the group's
    // own row, so a failure leaves neither changed.
    if (!anterior.isEmpty()) {
        // Swaps the old prefix for the new one in each row below the group, products included.
        // Moving "01.02" to "05" gives k = 5; for "01.02.03" the copy starts at position 7, past
        // the prefix and its point, takes "03" and yields "05.03". The point in the pattern keeps
        // a neighbour such as "01.020" out.
        const int k = int(anterior.size());
        comandos << QStringLiteral("update CadPro set deMasc = (") + fAspas(hierarquia) + QStringLiteral(" || ")
                        + QStringLiteral("(case when udf_len(demasc) = ") + QString::number(k)
                        + QStringLiteral(" then '' ") + QStringLiteral("else '.' end) || udf_copy(deMasc, ")
                        + QString::number(k + 2) + QStringLiteral(", udf_len(deMasc)) ) ") + QStringLiteral("where ")
                        + QStringLiteral("deMasc like ") + fAspas(anterior + QStringLiteral(".%"));
    }
    if (fSQLExec(this, comandos, true, true, true, true, false) != QorExecOk) {
        // a code numbered for an insert that failed was never taken
        if (XollaMain->Situacao == stInc && !m_codManual)
            CdPro->setText(codigo);
        XollaMain->Erro = true;
        return;
    }
    XollaMain->Situacao = stAlt;
    XollaMain->Limpar(XollaMain);
    // Rebuilt only after the write has succeeded, so the tree shows the moved subtree. The search
    // below uses the local hierarquia, because the clear has already emptied DeMasc.
    AtlzTreeView();
    if (QTreeWidgetItem *no = noDaHierarquia(hierarquia))
        TV->setCurrentItem(no);
}

void TfCadGrpPro::XollaMainExcluir(QObject *)
{
    const QString codigo = CdPro->Text().trimmed();
    // Counts the other rows whose hierarchy begins with this group's, products as well as groups.
    // The number serves twice: for the question before the delete and for the notice after it.
    const int n = fSQLValor(this, QStringLiteral("select count(*) cont from cadpro where deMasc like ")
                                      + fAspas(DeMasc->Text() + QStringLiteral("%")) + QStringLiteral(" and ")
                                      + QStringLiteral("cdPro <> ") + fAspas(codigo))
                      .toString()
                      .toInt();
    if (n > 0 && !fConfirma(this, nullptr, 525))
        return;
    // Only the group's own row is deleted. The rows below keep their hierarchy codes, and a
    // subgroup left without its parent then appears at the top level of the rebuilt tree.
    if (fSQLExecUnico(this, QStringLiteral("delete from CadPro where cdPro = ") + fAspas(codigo)) != QorExecOk)
        return;
    XollaMain->Limpar(XollaMain);
    AtlzTreeView();
    if (n > 0)
        qordialogs::inform(this, QStringLiteral("O sistema aponta que ") + QString::number(n)
                                     + QStringLiteral(" sub-grupos/produtos ")
                                     + QStringLiteral("ficaram fora de suas hierarquias. Para resolver este problema, acesse ")
                                     + QStringLiteral("o cadastro de produtos e mova-os para algum grupo existente"));
}

void TfCadGrpPro::XollaMainLimpar(QObject *)
{
    // MaskDef is not in the list: the mask belongs to the branch, not to the group, and is still
    // needed for the next save.
    pLimpaCampos(this, {CdPro, DePro, DeMasc, vlComissao, vlLucro, vlMarkup, vlMarkupSubst, PeCredIcmsSimp, peDesc},
                 CdPro);
}

// Acts on the sender: for CdPro the search works on the code field itself, while for DeMasc the
// chosen hierarchy serves as the parent of a new one. Other senders do nothing.
void TfCadGrpPro::XollaMainPesquisar(QObject *sender)
{
    if (sender == CdPro) {
        pConsulta(this, QStringLiteral("CnsCadGrpPro"), CdPro, 2);
    } else if (sender == DeMasc) {
        const QString antes = DeMasc->Text();
        const QString escolhido = fConsulta(this, QStringLiteral("CnsCadGrpPro"), 1);
        // A search left without a choice, or one that returns the present hierarchy, keeps the
        // field as it is.
        if (escolhido.isEmpty() || escolhido == antes)
            return;
        // If no sublevel can be worked out the exception comes before setText(), so DeMasc keeps
        // its text and the user sees the reason.
        try {
            DeMasc->setText(fPrimeiroSubnivel(this, escolhido, MaskDef->text(), QStringLiteral("CADPRO"),
                                              QStringLiteral("DeMasc")));
        } catch (const QorConvertError &e) {
            qordialogs::error(this, e.message());
        }
    }
}

void TfCadGrpPro::bGeraMascaraClick()
{
    // The mask is read again from the database rather than taken from MaskDef, so a change made
    // while the screen was open counts here and, through the refreshed field, in the next save.
    const QString mascara = mascaraFilial();
    try {
        DeMasc->setText(fProximoNivelLivre(this, DeMasc->Text(), mascara, QStringLiteral("CADPRO"),
                                           QStringLiteral("DeMasc")));
    } catch (const QorConvertError &e) {
        qordialogs::error(this, e.message());
    }
}

void TfCadGrpPro::navega(QChar direcao)
{
    // only group rows: a product's code would not load here
    pNavegaRegistro(this, CdPro, QStringLiteral("a.CdPro"), QStringLiteral("CadPro a"), direcao,
                    QStringLiteral(" and a.tpPro = 'G' "), QString());
}

// The letter passed on is the only difference between the four moves: P for the first group, A for
// the previous, S for the next and U for the last. Posterior uses S because P is taken by
// Primeiro.
void TfCadGrpPro::XollaMainPrimeiro(QObject *) { navega(u'P'); }
void TfCadGrpPro::XollaMainAnterior(QObject *) { navega(u'A'); }
void TfCadGrpPro::XollaMainPosterior(QObject *) { navega(u'S'); }
void TfCadGrpPro::XollaMainUltimo(QObject *) { navega(u'U'); }
