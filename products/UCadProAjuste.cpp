// The product screen's set-up by configuration: which tabs, fields, grid columns and
// panels show, in the order the creation applies the switches; and the screen's small
// handlers (description from the fruit fields, history captions, origin list width).

#include "UCadPro_p.h"

#include "QorControls.h"
#include "QorTeclado.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorUtils.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QGroupBox>
#include <QShortcut>
#include <QTabWidget>
#include <QComboBox>
#include <QTreeWidget>

// Names a widget and enters it in the map behind campo. The object name keeps its letter case for
// findChild, while the map key is lower case; a second widget under the same name, case aside,
// replaces the first in the map.
void TfCadProPrivate::registra(QWidget *w, const QString &nome)
{
    w->setObjectName(nome);
    componentes.insert(nome.toLower(), w);
}

void TfCadProPrivate::esconde(const QStringList &nomes)
{
    mostra(nomes, false);
}

// Shows or hides fields together with their labels. A label is found as "lb" plus the name, for
// example lbcdUnMed for cdUnMed. The field lookup ignores letter case but findChild does not, so a
// name spelled in another case moves the field and leaves its label behind. Names that match
// nothing are skipped.
void TfCadProPrivate::mostra(const QStringList &nomes, bool visivel)
{
    QList<QWidget *> l;
    for (const QString &n : nomes) {
        if (QWidget *w = q->campo(n))
            l << w;
        if (QWidget *r = q->findChild<QWidget *>(QStringLiteral("lb") + n))
            l << r;
    }
    if (visivel)
        pMostraComponentes(q, l);
    else
        pEscondeComponentes(q, l);
}

void TfCadProPrivate::escondeAba(const QString &nome)
{
    mostraAbaVisivel(nome, false);
}

void TfCadProPrivate::mostraAbaVisivel(const QString &nome, bool visivel)
{
    QWidget *w = aba(nome);
    if (!w)
        return;
    // The page is disabled as well as hidden, so nothing on it can take the focus.
    w->setEnabled(visivel);
    QorTeclado::MostraAba(q->PC, w, visivel);
}

// The composition page and its grid are switched together; pAjustaTela turns off the same pair
// when the screen is limited.
void TfCadProPrivate::composicao(bool ligada)
{
    mostraAbaVisivel(QStringLiteral("tsComp"), ligada);
    gdCadComp->setEnabled(ligada);
}

// Column numbers here count from 1 while Items counts from 0, so column 10 is Items(9). With
// visivel true the routine shows the columns, despite its name.
void TfCadProPrivate::escondeColunas(TQorGrid *g, const QList<int> &colunas, bool visivel)
{
    for (int c : colunas)
        g->Columns()->Items(c - 1)->SetVisible(visivel);
}

namespace {

// The row layout that holds a widget, searched from a layout down.
QBoxLayout *linhaDe(QLayout *raiz, QWidget *w)
{
    if (!raiz)
        return nullptr;
    // indexOf sees only the layout's direct items, so deeper rows are reached by the recursion
    // below. That follows nested layouts but not layouts set on child widgets. A holder that is
    // not a box layout counts as not found.
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout *>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QLayout *l = raiz->itemAt(i)->layout())
            if (QBoxLayout *b = linhaDe(l, w))
                return b;
    return nullptr;
}

} // namespace

// Rebuilds the screen as two columns, tree on the left and record on the right, then adds the
// buttons and connections that belong to the finished layout. It needs the fields, pages and
// buttons already created, since it moves or extends them.
void TfCadProPrivate::montaArvore()
{
    // the record moves into a right-hand panel; the tree panel takes the left
    auto *raiz = qobject_cast<QVBoxLayout *>(q->layout());
    auto *direita = new QWidget(q);
    direita->setObjectName(QStringLiteral("pnRegistro"));
    auto *dl = new QVBoxLayout(direita);
    dl->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> ws;
    // The layout is emptied before anything is added again. Deleting an item leaves its widget
    // alive, but only widgets are collected here, so what stands directly in this layout has to be
    // a widget to be carried over.
    while (raiz->count()) {
        QLayoutItem *it = raiz->takeAt(0);
        if (it->widget())
            ws << it->widget();
        delete it;
    }
    // Only the page control gets a stretch, so it takes the spare height and the head keeps its
    // own.
    for (QWidget *w : ws)
        dl->addWidget(w, w == q->PC ? 1 : 0);
    auto *h = new QHBoxLayout;
    // The emptied layout stays in use as the screen's own, because a widget accepts no second
    // layout while it has one.
    raiz->addLayout(h, 1);

    pnArvore = new QWidget(q);
    registra(pnArvore, QStringLiteral("pnArvore"));
    pnArvore->setFixedWidth(260);
    auto *al = new QVBoxLayout(pnArvore);
    al->setContentsMargins(0, 0, 0, 0);
    gbFiltro = new QGroupBox(QStringLiteral(" Opções de filtro "), pnArvore);
    registra(gbFiltro, QStringLiteral("gbFiltro"));
    auto *fl = new QVBoxLayout(gbFiltro);
    auto *lg = new QHBoxLayout;
    auto *lbGrupo = new TQorLabel(QStringLiteral("Grupo:"), gbFiltro);
    lbGrupo->setObjectName(QStringLiteral("lbdeMasc_TV"));
    deMasc_TV = new TQorComboEdit(gbFiltro);
    registra(deMasc_TV, QStringLiteral("deMasc_TV"));
    deMasc_TV->XollaMain = q->XollaMain;
    // Leaving the filter field runs no exit handler. Its button goes through the same look-up as
    // the controller's search, which tells the fields apart by the sender.
    deMasc_TV->OnExit = nullptr;
    deMasc_TV->OnButtonClick = [this](QObject *s) { q->XollaMainPesquisar(s); };
    lbGrupo->setBuddy(deMasc_TV);
    lg->addWidget(lbGrupo);
    lg->addWidget(deMasc_TV, 1);
    fl->addLayout(lg);
    cbIdAtivo_TV = new TQorCheckBox(QStringLiteral("Mostrar somente ativos"), gbFiltro);
    registra(cbIdAtivo_TV, QStringLiteral("cbIdAtivo_TV"));
    fl->addWidget(cbIdAtivo_TV);
    // The check box was created in the head. It leaves that row before it joins the filter box, so
    // that only one layout places it.
    if (QBoxLayout *l = linhaDe(q->pnGeral->layout(), cbAtualiza_TV))
        l->removeWidget(cbAtualiza_TV);
    cbAtualiza_TV->setParent(gbFiltro);
    fl->addWidget(cbAtualiza_TV);
    auto *bt = new TQorBitBtn(QStringLiteral("Atualizar árvore"), gbFiltro);
    registra(bt, QStringLiteral("bAtlzTreeView"));
    bt->XollaMain = q->XollaMain;
    bAtlzTreeView = bt;
    fl->addWidget(bt);
    al->addWidget(gbFiltro);

    TV = new QTreeWidget(pnArvore);
    registra(TV, QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setIndentation(20);
    TV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without this a double click could open a node's text for editing; here it has to reach
    // TVDblClick alone.
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    al->addWidget(TV, 1);

    auto *lm = new QHBoxLayout;
    QWidget *lbMask = q->findChild<QWidget *>(QStringLiteral("lbMaskDef"));
    // Moves the mask's label and field from the head to below the tree. The label is looked up by
    // name and may be absent, which the checks here and at the caption change allow for.
    for (QWidget *w : {lbMask, static_cast<QWidget *>(MaskDef)}) {
        if (!w)
            continue;
        if (QBoxLayout *l = linhaDe(q->pnGeral->layout(), w))
            l->removeWidget(w);
        w->setParent(pnArvore);
        lm->addWidget(w);
    }
    if (auto *l = qobject_cast<QLabel *>(lbMask))
        l->setText(QStringLiteral("Máscara utilizada:"));
    lm->addStretch(1);
    al->addLayout(lm);

    h->addWidget(pnArvore);
    // The tree panel has a fixed width of 260, so the record takes all the width gained when the
    // window grows.
    h->addWidget(direita, 1);

    QObject::connect(bt, &QPushButton::clicked, q, [this] { q->AtlzTreeView(); });
    QObject::connect(TV, &QTreeWidget::itemDoubleClicked, q, [this] { q->TVDblClick(); });

    // the button beside the hierarchy code that proposes the next free one
    auto *gera = new TQorBitBtn(QStringLiteral("..."), q->pnGeral);
    registra(gera, QStringLiteral("bGeraMascara"));
    gera->setToolTip(QStringLiteral("Gera a próxima hierarquia baseado no texto do campo"));
    gera->setFixedWidth(28);
    // Places the button right behind the hierarchy field: with the field at index 3 of its row,
    // the button goes in at 4.
    if (QBoxLayout *l = linhaDe(q->pnGeral->layout(), deMasc))
        l->insertWidget(l->indexOf(deMasc) + 1, gera);
    QObject::connect(gera, &QPushButton::clicked, q, [this] { q->bGeraMascaraClick(); });

    // the import button beside the copy button, out of the Tab chain as it is: Alt+T
    auto *imp = new TQorBitBtn(QStringLiteral("Importar &TXT"), q->pnGeral);
    registra(imp, QStringLiteral("bImportar"));
    imp->setFocusPolicy(Qt::NoFocus);
    imp->XollaMain = q->XollaMain;
    if (QBoxLayout *l = linhaDe(q->pnGeral->layout(), bCopiaProduto))
        l->insertWidget(l->indexOf(bCopiaProduto) + 1, imp);
    QObject::connect(imp, &QPushButton::clicked, q, [this] { q->bImportarClick(); });

    // the fruit tab's description button
    auto *troca = new TQorBitBtn(QStringLiteral("Altera Descrição"), aba(QStringLiteral("TsFrutas")));
    registra(troca, QStringLiteral("TrocaDePro"));
    // Inserted before the last item of the page, so what closes the page stays at its end: with 8
    // items the button goes in at index 7.
    if (auto *c = qobject_cast<QVBoxLayout *>(aba(QStringLiteral("TsFrutas"))->layout()))
        c->insertWidget(c->count() - 1, troca, 0, Qt::AlignLeft);
    QObject::connect(troca, &QPushButton::clicked, q, [this] { q->TrocaDeProClick(); });

    // the history tab's two group boxes around its rows
    {
        QWidget *ts = aba(QStringLiteral("tsHistorico"));
        auto *c = qobject_cast<QVBoxLayout *>(ts->layout());
        const char *nomes[] = {"gbUltimaVnd", "GbUltimaCmp"};
        for (int i = 0; i < 2; ++i) {
            // Each row is taken out and its box put back at the same index before the next pass.
            // Row 1 is thus still at index 1 when its turn comes; taking both rows first would
            // shift the positions. The first row becomes the sale box, the second the purchase
            // box.
            QLayoutItem *it = c->takeAt(i);
            QLayout *linha = it ? it->layout() : nullptr;
            auto *gb = new QGroupBox(ts);
            registra(gb, QLatin1String(nomes[i]));
            if (linha) {
                // setLayout refuses a layout that still belongs to another parent, so the row is
                // released first.
                linha->setParent(nullptr);
                gb->setLayout(linha);
            }
            c->insertWidget(i, gb);
        }
        // The page's show event then arrives in TfCadPro::eventFilter, which sets the two box
        // titles. The origin list's view below is watched in the same way for its width.
        ts->installEventFilter(q);
    }
    if (auto *orig = q->campo<QComboBox>(QStringLiteral("idOrigPro")))
        orig->view()->installEventFilter(q);

    // the hidden brand code follows its visible copies; a failed copy is told
    for (const char *copia : {"CdMarca_Copia1", "CdMarca_copia2"})
        if (auto *w = q->campo<QLineEdit>(QLatin1String(copia)))
            QObject::connect(w, &QLineEdit::textChanged, q, [this, w] { q->pSetaCdMarca(w); });

    // F11 asks for the product's history
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), q);
    // The key works only while the focus is in this screen or one of its children, so other open
    // screens keep their own F11.
    f11->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f11, &QShortcut::activated, q, [this] { q->FormKeyDown(Qt::Key_F11, Qt::NoModifier); });
}

void TfCadProPrivate::ajustaTamanho()
{
    // controls hidden before the first show leave the layouts' sizes as they were measured
    for (QWidget *w : q->findChildren<QWidget *>())
        w->updateGeometry();
    // Both passes discard remembered sizes and must come before adjustSize, which would otherwise
    // measure with the old ones.
    for (QLayout *l : q->findChildren<QLayout *>())
        l->invalidate();
    q->adjustSize();
}

// Applies the switches to a freshly built screen, once, from FormCreate. Steps that only hide rely
// on the control being visible as built, so a second run with other switches would not bring it
// back. The order counts: later steps override earlier ones on the same page, column or field.
void TfCadProPrivate::aplicaConfiguracao()
{
    const TCadProConfig &c = cfg;
    auto p = [&c](const char *chave) { return c.paramLigado(QLatin1String(chave)); };

    // 1. cost with markup
    mostra({QStringLiteral("vlCstCmv")}, c.custoCmv);
    // 2. the identifier starts unticked
    q->atribui(QStringLiteral("deMascIdent"), QString());
    deMasc->setEnabled(true);
    // 4. parameters
    mostra({QStringLiteral("QtMultiplo")}, p("IDQTMULTIPLAPARAVENDA"));
    mostra({QStringLiteral("qtPesoMin"), QStringLiteral("QtPesoMax")}, p("IDPROMOSTRAQTPESOMINMAX"));
    if (!p("IDMOSTRADEPROCONTRATO"))
        esconde({QStringLiteral("deProContrato")});
    mostra({QStringLiteral("IdimpLaudo")}, p("IDRELVNDPED_IMPLAUDO"));
    // The grid gdEstMin and the field qtEstMin exclude each other: the switch shows one and hides
    // the other.
    if (p("IDCADPRO_VMESTMINFIL")) {
        mostra({QStringLiteral("gdEstMin")});
        esconde({QStringLiteral("qtEstMin")});
    } else {
        esconde({QStringLiteral("gdEstMin")});
        mostra({QStringLiteral("qtEstMin")});
    }
    mostra({QStringLiteral("idCondenado")}, p("IDCADPROCONDENADO"));
    if (!p("IDMOSTRAINFNUTRICIONAIS"))
        escondeAba(QStringLiteral("tsInfNutri"));
    if (!p("IDMOSTRAETIQUETA")) {
        escondeAba(QStringLiteral("tsEtiqueta"));
        escondeAba(QStringLiteral("tsEtiqueta2"));
    }
    if (!p("IDMOSTRACARACTERISTICAS"))
        escondeAba(QStringLiteral("tsCarac"));
    if (!p("IDULTALT"))
        esconde({QStringLiteral("cdUsuaAlt"), QStringLiteral("dtultAlt")});
    if (!p("IDCOMISSAO_PRODFUNC"))
        escondeAba(QStringLiteral("TsCadFunc"));
    mostra({QStringLiteral("idArredonda")}, p("IDVNDPEDARREDONDBXCOMP"));
    mostra({QStringLiteral("cdUsuaInc"), QStringLiteral("dtIncReg")}, p("IDCADPRO_MOSTRAINCLUSAO"));

    // 6.
    if (!c.posicao(22))
        esconde({QStringLiteral("CstRef")});
    // Set both ways by position 27, but composition model 'B' further down hides column 10 again
    // whatever is decided here.
    escondeColunas(gdCadComp, {10}, c.posicao(27));
    if (!c.posicao(26))
        esconde({QStringLiteral("IdDesenho")});
    // 8. plastics
    if (!c.posicao(1)) {
        esconde({QStringLiteral("cdCor"), QStringLiteral("deCor"), QStringLiteral("cdBarras"),
                 QStringLiteral("deProEtiq"), QStringLiteral("deProApont"), QStringLiteral("vlPesoTar"),
                 QStringLiteral("pnPrdPlast")});
        escondeColunas(gdCadComp, {9});
    }
    // 9.
    if (!c.posicao(24))
        esconde({QStringLiteral("pnPrdFrig")});
    if (!c.posicao(11))
        esconde({QStringLiteral("peComisVnd"), QStringLiteral("peComisMnt")});
    if (!c.posicao(14))
        esconde({QStringLiteral("idAgrotox")});
    if (!c.posicao(15))
        escondeAba(QStringLiteral("tsCCusto"));
    // 10. production and composition
    if (!c.posicao(2)) {
        // Position 2 off hides production and composition, and the next two steps may bring them
        // back. Position 3 restores both, position 12 only the composition. With 2 and 3 off and
        // 12 on, tsPrd stays hidden and tsComp shows.
        escondeAba(QStringLiteral("tsPrd"));
        composicao(false);
    } else {
        esconde({QStringLiteral("nuDiasValidade_copia2")});
    }
    if (c.posicao(3)) {
        mostraAbaVisivel(QStringLiteral("tsPrd"), true);
        composicao(true);
    }
    if (c.posicao(12))
        composicao(true);
    // 11.
    if (!c.posicao(5))
        esconde({QStringLiteral("idClass")});
    // 12. the tree
    if (!c.posicao(9)) {
        pEscondeComponentes(q, {bAtlzTreeView, cbIdAtivo_TV, cbAtualiza_TV, MaskDef, TV, gbFiltro});
        if (QWidget *l = q->findChild<QWidget *>(QStringLiteral("lbMaskDef")))
            l->hide();
        // The controls above are hidden one by one; hiding the panel too gives its fixed width
        // back to the record.
        pnArvore->hide();
        // the record alone: 4 pixels each side, the form as wide as the record
        if (QLayout *l = q->layout()) {
            const QMargins m = l->contentsMargins();
            l->setContentsMargins(4, m.top(), 4, m.bottom());
        }
        ajustaTamanho();
    }
    // 13. sole production
    if (!c.posicao(8)) {
        escondeAba(QStringLiteral("tsSolados"));
        escondeColunas(gdCadComp, {1, 7, 8});
        esconde({QStringLiteral("pnPrdSolas"), QStringLiteral("vlTotIns"), QStringLiteral("vlTotExt")});
        // Without the product right, column 6 and CstRef go too, even if position 22 left CstRef
        // visible, and the grid gets 40 pixels more minimum height. With the right, column 6 is
        // shown.
        if (!c.cadastroProdutos) {
            gdCadComp->setMinimumHeight(gdCadComp->minimumHeight() + 40);
            escondeColunas(gdCadComp, {6});
            esconde({QStringLiteral("CstRef")});
        } else {
            escondeColunas(gdCadComp, {6}, true);
        }
    }
    // 14. rights
    if (!c.cadastroProdutos)
        esconde({QStringLiteral("vlCusto")});
    if (!c.historico)
        escondeAba(QStringLiteral("tsHistorico"));
    // 16. tree options
    cbIdAtivo_TV->setChecked(true);
    cbAtualiza_TV->setChecked(p("IDCADPRO_FLAG_ATUALIZAR"));
    // 17. service life
    mostra({QStringLiteral("vdUtilKm"), QStringLiteral("vdUtilHr")}, c.posicao(16));
    // 19. identifier
    if (!c.identificadorHierarquia())
        esconde({QStringLiteral("deMascIdent"), QStringLiteral("idDemascIdent"), QStringLiteral("cdProIdent")});
    // 20.
    if (!p("IDPROMOSTRACDPROREF"))
        esconde({QStringLiteral("cdProRef")});
    if (!c.posicao(19))
        escondeAba(QStringLiteral("tsDeObsTec"));
    // 21. branches
    if (!c.posicao(21) || !c.gradeFilial)
        escondeAba(QStringLiteral("tsFil"));
    // 22.
    if (!c.posicao(22))
        escondeAba(QStringLiteral("tsRef"));
    // tsFilhos needs position 23 on and the hierarchy identifier off, so it never shows beside the
    // identifier fields.
    if (!c.posicao(23) || c.identificadorHierarquia())
        escondeAba(QStringLiteral("tsFilhos"));
    if (!c.posicao(25))
        esconde({QStringLiteral("QtGram")});
    // 23.
    q->PC->setCurrentIndex(0);
    // 24. classification model
    if (modeloComposicao() != u'B') {
        // Any model other than 'B' loses the classification page, composition columns 11 to 13 and
        // idSexo. Model 'B' keeps these and gives up other columns and the totals instead.
        escondeAba(QStringLiteral("tsClassificacao"));
        escondeColunas(gdCadComp, {11, 12, 13});
        esconde({QStringLiteral("idSexo")});
    } else {
        escondeColunas(gdCadProClass, {1});
        esconde({QStringLiteral("vlTotIns"), QStringLiteral("CstRef"), QStringLiteral("vlTotExt")});
        // Of columns 1 to 14 this leaves 2, 3, 11, 12 and 13. It runs after the position steps, so
        // it also hides columns 6 and 10 where those steps had shown them.
        escondeColunas(gdCadComp, {1, 4, 5, 6, 7, 8, 9, 10, 14});
    }
    // 25. separate label model
    if (!p("IDCADPRO_ETIQAVULSA"))
        esconde({QStringLiteral("deModEtiq2")});
    // 26.
    if (!p("IDCADPRO_PESOCAIXA"))
        esconde({QStringLiteral("nuPesoCaixa")});
    if (!p("IDCADPRO_NUDIPOA"))
        esconde({QStringLiteral("nuDipoa")});
    if (!p("IDCADPRO_CODBARRAS"))
        esconde({QStringLiteral("cdBarrasEtiq")});
    if (!p("IDPROMOSTRA_BTCOPYPROD"))
        esconde({QStringLiteral("bCopiaProduto")});
    if (!p("IDPROMOSTRA_PRODPROPRIA"))
        esconde({QStringLiteral("IdProdPropria")});
    // The import button and its page go together, so neither is left without the other.
    if (!c.importacao()) {
        esconde({QStringLiteral("bImportar")});
        escondeAba(QStringLiteral("TsImportacao"));
    }
    if (!p("IDCADPRO_FRUTAS"))
        escondeAba(QStringLiteral("TsFrutas"));
    // 27. minimal layout
    if (c.superResumida()) {
        // The minimal layout comes last because it hides pages and fields whatever the earlier
        // switches decided for them.
        for (int i = 0; i < q->PC->count(); ++i)
            q->PC->setTabVisible(i, false);
        q->PC->hide();
        esconde({QStringLiteral("deProNF"), QStringLiteral("cdProRef"), QStringLiteral("bCopiaProduto"),
                 QStringLiteral("cdTipo"), QStringLiteral("deTipo"), QStringLiteral("vlCusto"),
                 QStringLiteral("qtSaldo"), QStringLiteral("vlVenda"), QStringLiteral("vlVendaMin")});
        // "Salvar" on the row under the unit, at the left edge of its code; the rows left
        // close up under the head (the hidden description for invoices frees the unit's row)
        auto *cabeca = qobject_cast<QVBoxLayout *>(q->pnGeral->layout());
        QWidget *cdUnMed = q->campo(QStringLiteral("cdUnMed"));
        // The button leaves its old row before it is placed in the new one.
        if (QBoxLayout *l = linhaDe(cabeca, bSalvar))
            l->removeWidget(bSalvar);
        if (QBoxLayout *unidade = linhaDe(cabeca, cdUnMed); unidade && cabeca) {
            auto *linha = new QHBoxLayout;
            linha->setSpacing(unidade->spacing());
            QWidget *rotulo = q->findChild<QWidget *>(QStringLiteral("lbcdUnMed"));
            // The indent is the label's width plus one spacing, which is where the code field
            // starts: a label 60 wide with a spacing of 6 gives 66. Without a label there is no
            // indent.
            linha->addSpacing(rotulo ? rotulo->sizeHint().width() + unidade->spacing() : 0);
            linha->addWidget(bSalvar);
            linha->addStretch(1);
            // Finds the unit's row by its layout and inserts the new one just below: a unit row at
            // index 2 puts the button's row at 3. The search ends there, since the insertion has
            // changed the indexes.
            for (int i = 0; i < cabeca->count(); ++i)
                if (cabeca->itemAt(i)->layout() == unidade) {
                    cabeca->insertLayout(i + 1, linha);
                    break;
                }
            // The stretch at the bottom takes the spare height, which keeps the remaining rows
            // close together at the top.
            cabeca->addStretch(1);
        }
        // Makes the button reachable with Tab, which the tab order set below needs to lead from
        // the unit to it.
        bSalvar->setFocusPolicy(Qt::StrongFocus);
        // the form closes up around what is left
        ajustaTamanho();
        QWidget::setTabOrder(q->campo(QStringLiteral("cdUnMed")), bSalvar);
    }
}

// ---------------------------------------------------------------------------
// Small handlers

void TfCadPro::TrocaDeProClick()
{
    QString descricao;
    for (const char *n : {"NmFruta", "DeVariedade", "DeCateg", "DeCultura", "DeCalibre", "DePesagem", "deMarca_Real"}) {
        const QString t = valor(QLatin1String(n));
        // Blank fields are skipped and each step is trimmed, so no double or leading space arises
        // from them: "Manga", a blank variety and "12" give "Manga 12".
        if (!t.isEmpty())
            descricao = (descricao + QStringLiteral(" ") + t).trimmed();
    }
    // Both descriptions are replaced even when all the source fields are blank, which empties
    // them. Only the fields change here; nothing is saved.
    atribui(QStringLiteral("dePro"), descricao);
    atribui(QStringLiteral("deProNF"), descricao);
}

// Runs each time the history page is shown, through eventFilter; a box that is absent is passed
// over.
void TfCadPro::tsHistoricoShow()
{
    if (auto *g = campo<QGroupBox>(QStringLiteral("GbUltimaCmp")))
        g->setTitle(QStringLiteral("Ultima Compra:"));
    if (auto *g = campo<QGroupBox>(QStringLiteral("gbUltimaVnd")))
        g->setTitle(QStringLiteral("Ultima Venda:"));
}

void TfCadPro::idOrigProDropDown()
{
    if (auto *c = campo<QComboBox>(QStringLiteral("idOrigPro")))
        c->view()->setMinimumWidth(400);
}

void TfCadPro::pSetaCdMarca(QObject *sender)
{
    // Runs on every text change of a brand copy, whether typed or set by code. A sender that is
    // not a TQorComboEdit is ignored and leaves the hidden code as it was.
    auto *e = qobject_cast<TQorComboEdit *>(sender);
    if (!e)
        return;
    try {
        atribui(QStringLiteral("cdMarca_Real"), e->Text());
    } catch (...) {
        // The failure is told and goes no further, so an exception does not escape into Qt's
        // signal handling; the visible code keeps what was typed.
        qordialogs::warn(this, QStringLiteral("Problema com Código de Marca. Contate suporte técnico."));
    }
}

bool TfCadPro::eventFilter(QObject *watched, QEvent *event)
{
    // Only show events of the history page and of the origin list's view lead to action. They are
    // not consumed: each event goes on to the base class, so the widget still shows as usual.
    if (event->type() == QEvent::Show) {
        if (watched == d->aba(QStringLiteral("tsHistorico")))
            tsHistoricoShow();
        else if (auto *c = campo<QComboBox>(QStringLiteral("idOrigPro")); c && watched == c->view())
            idOrigProDropDown();
    }
    return QWidget::eventFilter(watched, event);
}

void TfCadPro::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // F11 with Shift, Ctrl or Alt does nothing here. The code is taken from the field as it
    // stands, so the look-up follows what is typed even before a load, and a blank field still
    // opens it, filtered by a blank code.
    if (key == Qt::Key_F11 && shift == Qt::NoModifier)
        fConsulta(this, QStringLiteral("CnsCadProHist"), 1,
                  QStringLiteral(" and EstMov.cdPro = ") + fAspas(d->cdPro->Text()));
}
