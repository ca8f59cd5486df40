/*
 * Runs the product list: switches read once from the database decide which filters, columns and
 * panels appear, and filters and sort combos become one statement read a page at a time. The first
 * activation lays out the screen and calls AtlzSG, which checks filters and sort keys, lets
 * fMontaSQL choose how the rows are read, opens the statement and puts the column state back. The
 * current row then drives the stock pop-ups, the long-description memo, the composition look-up
 * and the save. Some columns are addressed by their place in kColunas, so its order matters
 * throughout.
 */
#include "UCnsCadPro.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UCnsFiltro.h"
#include "UQorChaves.h"
#include "UQorSQL.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

namespace {

// The rows read along the list's index to judge the filters, and the page the list reads
// first.
constexpr int kAmostraOrdemPro = 2000;
// The sample counts stop at this number. The looser tests multiply the count by ten before
// comparing, so 10 passing rows are enough there.
constexpr int kPaginaListaPro = 100;
// campo is compared with the names given to mostraColuna, and an entry's place in kColunas is its
// column number in the grid.
struct Coluna
{
    const char *campo;
    const char *titulo;
};

// The grid's columns in order (1-based numbers as the screen addresses them).
const Coluna kColunas[] = {
    {"CDPRO", "Código"},        {"CDPROREF_CDPRO", "CDPROREF_CDPRO"}, {"CDPROREF", "Cód. Ref."},
    {"CDGTIN", "GTIN"},         {"DEMASCVEIC", "Hierarquia"},        {"DEPROLONG", "Desc. Longa"},
    {"TPCLASSPRO", "Classificação"}, {"DEMASC", "Hierarquia"},       {"DEPRO", "Descrição"},
    {"CDUNMED", "Un."},         {"QTSALDO", "Saldo"},                {"VLVENDA", "Vl. venda"},
    {"DEPROVEIC", "Descrição"}, {"VLCUSTO", "Vl. custo"},            {"VLPROM", "Vl. prom."},
    {"DELOCPROD", "Localização"}, {"CDMARCA", "Marca"},              {"DEMARCA", "Descrição da marca"},
    {"IDSERVPRO", "Prod./Serv."}, {"IDATIVO", "Ativo?"},             {"DEMASC2", "Hierarquia"},
    {"VLVENDAMIN", "Venda Min."}, {"IDIAT", "IAT"},                  {"IDIPPT", "IPPT"},
    {"PEALIQ", "% Alíq."},      {"CDPROPAI", "Prod Pai"},            {"IDTIPO", "Tipo Alíquota"},
};

QList<TQorColunaCns> colunas()
{
    QList<TQorColunaCns> l;
    for (const Coluna &c : kColunas)
        l << TQorColunaCns{QLatin1String(c.campo), QString::fromUtf8(c.titulo), 0};
    // Index 8 is DEPRO; the other columns start with width 0. An entry put before it in kColunas
    // would move this width, and the literal indexes used in FormActivate and AtlzSG, to another
    // column.
    l[8].largura = 300;
    return l;
}

// Red for "[X]", blue on the info background for a current promotion.
class CoresDelegate : public QStyledItemDelegate
{
public:
    CoresDelegate(TfCnsCadPro *tela) : QStyledItemDelegate(tela), m_tela(tela) {}

    // The base class is not called, so whatever a cell shows has to be drawn here. Later tests
    // win: the palette's text colour gives way to red for "[X]", and red to blue for a promotion.
    // A selected row keeps its highlight background but still takes the red or blue text.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString texto = index.data(Qt::DisplayRole).toString();
        const bool selecionada = option.state & QStyle::State_Selected;
        QColor cor = option.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text);
        if (selecionada)
            p->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        if (texto.contains(QLatin1String("[X]")))
            cor = Qt::red;
        // This asks about the row, not the cell, so a promotion colours all the cells of its line,
        // while "[X]" colours just the cell holding it.
        if (promocao(index.row())) {
            cor = Qt::blue;
            if (!selecionada)
                p->fillRect(option.rect, QColor(0xFF, 0xFF, 0xE1));
        }
        QorQueryDataSet *sds = m_tela->SDS;
        // The data set must be open before a field's type is asked for; numbers go to the right
        // and other texts to the left.
        const bool numero = sds->Active() && sds->FieldIsNumber(index.column());
        p->setPen(cor);
        p->drawText(option.rect.adjusted(2, 0, -2, 0),
                    int(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextSingleLine, texto);
    }

    // The row's promotion is on and its date, if any, not past.
    bool promocao(int linha) const
    {
        QorQueryDataSet *sds = m_tela->SDS;
        const int ip = sds->FieldIndex(QStringLiteral("IDPROM"));
        const int id = sds->FieldIndex(QStringLiteral("DTPROM"));
        // A list opened without these two fields, or not open, has no promotions, and its rows
        // keep their normal colours.
        if (ip < 0 || id < 0 || !sds->Active())
            return false;
        if (sds->FieldText(linha, ip).trimmed() != QLatin1String("S"))
            return false;
        const QString dt = sds->FieldText(linha, id).trimmed();
        const QDate data = QDate::fromString(dt.left(10), QStringLiteral("dd/MM/yyyy"));
        // An empty or unreadable date counts as no end date, so the promotion stays on; one that
        // ends today is still on. Only the first ten characters are read, which leaves out a time
        // after the date.
        return dt.isEmpty() || !data.isValid() || data >= QDate::currentDate();
    }

private:
    TfCnsCadPro *m_tela;
};

} // namespace

// The order is a contract: fSQLChaves returns one character per key, and Flag(n) addresses them
// from 1. IDCNSPRO_SALDO is third and read with Flag(3), TPORDSRV eleventh and read as cdX.at(10).
// A new key goes at the end, or each number after it has to change.
const QStringList &TfCnsCadPro::ChavesConfiguracao()
{
    static const QStringList chaves{
        QStringLiteral("IDFILTRA_FILIAL_SALDO"),  QStringLiteral("IDCNS_FOCA_FILTRO"),
        QStringLiteral("IDCNSPRO_SALDO"),         QStringLiteral("IDCNSPRO_GRUPOS"),
        QStringLiteral("IDCNSPRO_ESTOQUES"),      QStringLiteral("IDCNSPRO_1HIERARQ"),
        QStringLiteral("IDCNSPRO_TRACOS"),        QStringLiteral("IDCMPNOTA_VLMINIMO"),
        QStringLiteral("IDCNSPRO_DESC_LONGA"),    QStringLiteral("idValor_Prom"),
        QStringLiteral("TPORDSRV"),               QStringLiteral("IDSRVORDUSATPVEICULO"),
        QStringLiteral("IDCADPRO_VALIDA_REFER"),  QStringLiteral("IDPROMOSTRACDPROFILHOS"),
        QStringLiteral("IDCNSPRO_LIMPACAMPOS"),   QStringLiteral("IDCNSPRODEPROLONGLAYOUT"),
        QStringLiteral("IDCNSPRODEPROLONGFOCO")};
    return chaves;
}

// The switches are read before any control is made, because the hiding of filters and the notice
// at the end of this constructor, and later FormActivate and the statement, rest on them. Changes
// made to the switches while the screen is open are not seen, since they are read nowhere else
// here.
TfCnsCadPro::TfCnsCadPro(QWidget *parent)
    : TfCnsGradeBase(QStringLiteral("fCnsCadPro"), QStringLiteral("Consulta de Produtos"), QStringLiteral("gdCadPro"),
                     colunas(), parent)
{
    // switches, flags, right and sale stock, read once
    const QStringList itens{
        QStringLiteral("IDCNSCADPRO_FILTROPROEST"), QStringLiteral("IDCNSCADPRO_CLASSIFPROD"),
        QStringLiteral("IDCNSPRO_MOSTRAGRIDEST"),   QStringLiteral("IDCNSPRO_USAFILTPRODPRIA"),
        QStringLiteral("IDMOSTRAPANELDEPROLONG"),   QStringLiteral("IDMOSTRAPANELDEPROLONG2"),
        QStringLiteral("IDCNSPRO_MOSTRAGDCADCOMP"), QStringLiteral("IDCNSPRO_AMPLIADEPRO"),
        QStringLiteral("IDCNSPRO_AMPLIADEPRO2"),    QStringLiteral("IDCNSPRO_APENASGTIN"),
        QStringLiteral("IDCNSPRO_OBRIGAFILTRO"),    QStringLiteral("IDCNSPRO_FOCOATLZ")};
    QStringList campos;
    for (const QString &i : itens) {
        // A name ending in 2 is the second value of the same parameter: IDMOSTRAPANELDEPROLONG2
        // reads vlparam2 of IDMOSTRAPANELDEPROLONG. No parameter may therefore be listed here
        // whose own name ends in 2.
        const bool segundo = i.endsWith(u'2');
        const QString chave = segundo ? i.chopped(1) : i;
        // coalesce gives the default both for a missing parameter row and for a NULL value. The
        // default is N, except for IDCNSPRO_AMPLIADEPRO2, which holds a column width and not a
        // switch.
        const QString padrao = i == QLatin1String("IDCNSPRO_AMPLIADEPRO2") ? QStringLiteral("200") : QStringLiteral("N");
        campos << QStringLiteral("coalesce((select vlparam%1 from sysparam where cdparam = '%2'),'%3') ")
                      .arg(segundo ? 2 : 1)
                      .arg(chave, padrao);
    }
    // rdb$database is Firebird's one-row table, so the twelve values come back in a single row and
    // a single trip, in the order of itens. If the read fails to give a row, value() yields empty
    // texts and not an index out of range.
    const QStringList linha = fGetMatrix(this, campos, QStringLiteral("from rdb$database")).value(0);
    for (int i = 0; i < itens.size(); ++i)
        Parametros.insert(itens.at(i), linha.value(i).trimmed());
    // seventeen switches read as one text, one character each: each read alone, so a switch
    // never set (NULL) leaves the others as they are instead of switching every one off
    cdX = fSQLChaves(this, ChavesConfiguracao());
    Chaves.filialSaldo = Flag(1);
    Chaves.saldo = Flag(3);
    Chaves.grupos = Flag(4);
    Chaves.tracos = Flag(7);
    // Position 11 holds a letter and not a yes or no, so it is taken as it is. A shorter text
    // leaves a null character, which does not equal 'V' and so keeps the vehicle layout off.
    Chaves.tpOrdSrv = cdX.size() >= 11 ? cdX.at(10) : QChar();
    Chaves.proFilhos = Flag(14);
    Chaves.limpaCampos = Flag(15);
    Chaves.classifProd = Param(QStringLiteral("IDCNSCADPRO_CLASSIFPROD"));
    Chaves.filtroProEst = Param(QStringLiteral("IDCNSCADPRO_FILTROPROEST"));
    Chaves.usaFiltProdPropria = Param(QStringLiteral("IDCNSPRO_USAFILTPRODPRIA"));
    // Only an 'S' stored for this user grants the right; a user with no row gives an empty text
    // and is refused. FormActivate shows VLCUSTO by it.
    Chaves.cadastroProdutos =
        fSQLValor(this, QStringLiteral("select idOK from admAcessoEsp where cdUsua = ") + fAspas(fUsuarioAtual())
                            + QStringLiteral(" and ") + QStringLiteral("nmAcessoEsp = ")
                            + fAspas(QStringLiteral("CADASTRO PRODUTOS")))
            .toString()
            .trimmed()
        == QLatin1String("S");
    Chaves.usuario = fUsuarioAtual();
    Chaves.filial = fFilialAtual();
    Chaves.estoqueVenda = fEstoqueVenda(this, fFilialAtual(), u'G');

    CriaXolla();
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    // A length of 0 sets no limit, as for the two descriptions. Each field made here runs
    // ValidaCampos as it is left, though that method acts on few of them.
    auto edit = [this](const QString &nome, int tamanho) {
        auto *e = new TQorEdit;
        e->setObjectName(nome);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->XollaMain = XollaMain;
        e->OnExit = [this](QObject *s) { ValidaCampos(s); };
        return e;
    };
    cdPro = edit(QStringLiteral("cdPro"), 14);
    cdProRef = edit(QStringLiteral("cdProRef"), 100);
    dePro = edit(QStringLiteral("dePro"), 0);
    deProLong = edit(QStringLiteral("deProLong"), 0);
    cdUnMed = new TQorComboEdit;
    cdUnMed->setObjectName(QStringLiteral("cdUnMed"));
    cdUnMed->setMaxLength(3);
    cdUnMed->XollaMain = XollaMain;
    cdUnMed->OnExit = [this](QObject *s) { ValidaCampos(s); };
    cdUnMed->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    cdUnMed->setMaximumWidth(60);
    deUnMed = new TQorEdit;
    deUnMed->setObjectName(QStringLiteral("deUnMed"));
    deUnMed->setReadOnly(true);
    deUnMed->setFocusPolicy(Qt::NoFocus);
    deMasc = new TQorComboEdit;
    deMasc->setObjectName(QStringLiteral("deMasc"));
    deMasc->CharCase = ecNormal;
    deMasc->XollaMain = XollaMain;
    deMasc->OnExit = nullptr;
    deMasc->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    idAtivo = new TQorRadioGroup(QStringLiteral(" Ativos/Inativos "));
    idAtivo->setObjectName(QStringLiteral("idAtivo"));
    idAtivo->setItems({QStringLiteral("Ambos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    idAtivo->setColumns(3);
    idAtivo->setItemIndex(0);
    idServPro = new TQorRadioGroup(QStringLiteral(" Produtos/Serviços "));
    idServPro->setObjectName(QStringLiteral("idServPro"));
    idServPro->setItems({QStringLiteral("Ambos"), QStringLiteral("Produtos"), QStringLiteral("Serviços")});
    idServPro->setColumns(3);
    idServPro->setItemIndex(0);
    idProEst = new TQorRadioGroup(QStringLiteral("Produtos com saldo em estoque"));
    idProEst->setObjectName(QStringLiteral("idProEst"));
    idProEst->setItems({QStringLiteral("Ambos"), QStringLiteral("Positivo"), QStringLiteral("Negativo")});
    idProEst->setColumns(3);
    idProEst->setItemIndex(0);
    CdProPai = edit(QStringLiteral("CdProPai"), 6);
    idProdPropria = new TQorComboBox;
    idProdPropria->setObjectName(QStringLiteral("idProdPropria"));
    idProdPropria->addItems({QStringLiteral("A - AMBOS"), QStringLiteral("S - SIM"), QStringLiteral("N - NÃO")});
    idProdPropria->setCurrentIndex(0);
    idProdPropria->XollaMain = XollaMain;

    AdicionaFiltro(QStringLiteral("Código:"), {cdPro});
    AdicionaFiltro(QStringLiteral("Cód. Referência:"), {cdProRef});
    AdicionaFiltro(QStringLiteral("Descrição:"), {dePro});
    AdicionaFiltro(QStringLiteral("Desc. longa:"), {deProLong});
    AdicionaFiltro(QStringLiteral("Unidade:"), {cdUnMed, deUnMed});
    AdicionaFiltro(QStringLiteral("Hierarquia:"), {deMasc});
    AdicionaFiltro(QString(), {idAtivo, idServPro, idProEst});
    AdicionaFiltro(QStringLiteral("Código Prod Pai:"), {CdProPai});
    AdicionaFiltro(QStringLiteral("Prod. Própria:"), {idProdPropria});
    CriaOrdenacao(QStringLiteral("OrderPro"), QStringLiteral("CBOrderPro"), 4, cnscadpro::ItensOrdem());
    for (TQorComboBox *c : m_combosOrdem)
        c->XollaMain = XollaMain;
    CriaRefazLista();
    Grade->OnAtualiza = [this](QObject *) { AtualizaPedida(); };
    Grade->setItemDelegate(new CoresDelegate(this));

    // stock of the current product: a list per location and a grid per branch and model
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->hide();
    GdEst = new TQorLookup(this);
    GdEst->setObjectName(QStringLiteral("GdEst"));
    for (const char *t : {"Filial", "Nome Fil", "Estoque", "Desc. Est.", "Cd Pro", "Modelo", "Descr. Modelo", "Marca",
                          "Descr. Marca", "Desenho", "Descr. Desen", "Qt Saldo"}) {
        TQorColumn *c = GdEst->Columns()->Add();
        c->Title()->SetCaption(QString::fromUtf8(t));
    }
    // Items counts from 0: 11 is the quantity, and the hidden 4 and 7 are the product and brand
    // codes. The twelve titles stand in the order of the select list in GdEstAtualizaGrid, so a
    // column added to one must be added to the other.
    GdEst->Columns()->Items(11)->SetTypeColumn(tcNumber);
    GdEst->Columns()->Items(11)->SetDisplayMask(QStringLiteral(",0.00"));
    GdEst->Columns()->Items(11)->SetAlignmentHorizontalDefault(taRightJustify);
    GdEst->Columns()->Items(4)->SetVisible(false);
    GdEst->Columns()->Items(7)->SetVisible(false);
    GdEst->setMaximumHeight(110);
    GdEst->hide();

    // the long-description panels (open and closed)
    PanelDeprolong = new QWidget(this);
    PanelDeprolong->setObjectName(QStringLiteral("PanelDeprolong"));
    auto *pl = new QVBoxLayout(PanelDeprolong);
    pl->setContentsMargins(0, 0, 0, 0);
    DeProLongMemo = new TQorMemo(PanelDeprolong);
    DeProLongMemo->setObjectName(QStringLiteral("DeProLongMemo"));
    DeProLongMemo->XollaMain = XollaMain;
    // Entering the memo puts XollaMain in stAlt; the text typed there is what XollaMainSalvar
    // writes to the current product.
    DeProLongMemo->OnEnter = [this](QObject *) { XollaMain->Situacao = stAlt; };
    DeProLongMemo->setMaximumHeight(70);
    auto *lbClose = new TQorLabel(QStringLiteral("Esconder Descrição Longa >>>"), PanelDeprolong);
    lbClose->setObjectName(QStringLiteral("LbbClose"));
    auto *bClose = new TQorBitBtn(QStringLiteral("<<"), PanelDeprolong);
    bClose->setObjectName(QStringLiteral("bClose"));
    auto *lc = new QHBoxLayout;
    lc->addWidget(lbClose);
    lc->addWidget(bClose);
    lc->addStretch(1);
    pl->addLayout(lc);
    pl->addWidget(DeProLongMemo);
    PanelDeproLong2 = new QWidget(this);
    PanelDeproLong2->setObjectName(QStringLiteral("PanelDeproLong2"));
    auto *l2 = new QHBoxLayout(PanelDeproLong2);
    l2->setContentsMargins(0, 0, 0, 0);
    auto *lbOpen = new TQorLabel(QStringLiteral("Mostrar Descrição Longa >>"), PanelDeproLong2);
    lbOpen->setObjectName(QStringLiteral("LbbOpen"));
    auto *bOpen = new TQorBitBtn(QStringLiteral(">>"), PanelDeproLong2);
    bOpen->setObjectName(QStringLiteral("bOpen"));
    bOpen->setToolTip(QStringLiteral("Abrir Campo de descrição Longa"));
    l2->addWidget(lbOpen);
    l2->addWidget(bOpen);
    l2->addStretch(1);
    connect(bOpen, &QPushButton::clicked, this, &TfCnsCadPro::bOpenClick);
    connect(bClose, &QPushButton::clicked, this, &TfCnsCadPro::bCloseClick);
    lbAviso_Comp = new TQorLabel(
        QStringLiteral("-- Selecione o item da lista e clique em F4 para visualizar a composição do Produto"), this);
    lbAviso_Comp->setObjectName(QStringLiteral("lbAviso_Comp"));

    auto *lista = new QWidget(this);
    auto *ll = new QVBoxLayout(lista);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(lbAviso_Comp);
    ll->addWidget(Grade, 1);
    ll->addWidget(GdEst);
    ll->addWidget(PanelDeprolong);
    ll->addWidget(PanelDeproLong2);
    Monta(lista, 900, 600, true);
    // creation steps
    if (!Chaves.proFilhos)
        escondeFiltro(CdProPai);
    if (!Chaves.filtroProEst)
        idProEst->hide();
    if (!Chaves.usaFiltProdPropria)
        escondeFiltro(idProdPropria);
    lbAviso_Comp->setVisible(Param(QStringLiteral("IDCNSPRO_MOSTRAGDCADCOMP")));
    if (Param(QStringLiteral("IDCNSPRO_APENASGTIN"))) {
        escondeFiltro(cdPro);
        escondeFiltro(cdProRef);
    }
    // the stock pop-ups follow the current column; F4 asks for the composition
    connect(Grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { colunaAtual(); });
    // A click on the cell that is already current raises no currentChanged, so the click is
    // connected as well.
    connect(Grade, &QAbstractItemView::clicked, this, [this] { colunaAtual(); });
    // The memo follows the row and not the cell. Moving to another row replaces its text, so
    // typing that was not saved is lost at that point.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        DeProLongMemo->setText(Campo(QStringLiteral("DEPROLONG")));
    });
    Grade->installEventFilter(this);
    // a title click trades that column's field with the first column's; the titles and the
    // widths stay where they are, and OK still returns the code
    Grade->horizontalHeader()->setSectionsClickable(true);
    // With CDPRO leading under "Código" and a click on DEPRO, DEPRO moves to the front, takes the
    // title "Código" and CDPRO's width, and CDPRO gets DEPRO's title and width. Only visual places
    // change: the logical numbers used for hiding, widths and SDS fields stay the same.
    connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logico) {
        QHeaderView *h = Grade->horizontalHeader();
        const int primeiro = h->logicalIndex(0);
        if (logico == primeiro || !SDS->Active())
            return;
        const QString titulo0 = Grade->model()->headerData(primeiro, Qt::Horizontal).toString();
        const QString titulo1 = Grade->model()->headerData(logico, Qt::Horizontal).toString();
        // Both widths are read before the swap, because each is given to the other section after
        // it.
        const int largura0 = h->sectionSize(primeiro), largura1 = h->sectionSize(logico);
        h->swapSections(h->visualIndex(logico), 0);
        Grade->Model()->SetDisplayLabel(SDS->FieldName(logico), titulo0);
        Grade->Model()->SetDisplayLabel(SDS->FieldName(primeiro), titulo1);
        h->resizeSection(logico, largura0);
        h->resizeSection(primeiro, largura1);
    });
}

// Works in three passes: find the grid row of each control, sort the row numbers found, then put
// the items back in the wanted order. With deProLong, dePro and cdPro in rows 3, 2 and 0, the
// sorted places are 0, 2 and 3, so deProLong goes to 0, dePro to 2 and cdPro to 3. Rows of
// controls not named in the list keep their places.
void TfCnsCadPro::ordenaFiltros(const QList<QWidget *> &ordem)
{
    // the filter rows of these controls take, in this order, the rows they held together
    auto *g = qobject_cast<QGridLayout *>(gbFiltros->layout());
    if (!g)
        return;
    struct Linha
    {
        int linha;
        QLayoutItem *rotulo;
        QLayoutItem *campos;
    };
    QList<Linha> linhas;
    for (QWidget *w : ordem) {
        for (int r = 0; r < g->rowCount(); ++r) {
            QLayoutItem *l = g->itemAtPosition(r, 0);
            auto *rotulo = l ? qobject_cast<QLabel *>(l->widget()) : nullptr;
            // A row is recognised by its label's buddy; a control with no such label is passed
            // over and takes no place.
            if (rotulo && rotulo->buddy() == w) {
                linhas << Linha{r, l, g->itemAtPosition(r, 1)};
                break;
            }
        }
    }
    QList<int> lugares;
    for (const Linha &l : linhas)
        lugares << l.linha;
    std::sort(lugares.begin(), lugares.end());
    // All items leave the layout before the first goes back, so no cell ever holds two. removeItem
    // does not delete an item, which keeps the stored pointers valid for the next loop.
    for (const Linha &l : linhas) {
        g->removeItem(l.rotulo);
        if (l.campos)
            g->removeItem(l.campos);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        g->addItem(linhas.at(i).rotulo, lugares.at(i), 0, 1, 1, Qt::AlignRight);
        if (linhas.at(i).campos)
            g->addItem(linhas.at(i).campos, lugares.at(i), 1);
    }
    g->activate();
    // Tab follows the rows
    QList<QWidget *> cadeia;
    // deUnMed shares the row of cdUnMed and is not in the callers' lists, so it is put in the
    // chain right after it.
    for (QWidget *w : ordem) {
        cadeia << w;
        if (w == cdUnMed)
            cadeia << deUnMed;
    }
    for (int i = 1; i < cadeia.size(); ++i)
        QWidget::setTabOrder(cadeia.at(i - 1), cadeia.at(i));
}

// The label is a separate widget and would stay behind on its own, so it is found by its buddy and
// hidden too.
void TfCnsCadPro::escondeFiltro(QWidget *w)
{
    pEscondeComponentes(this, {w});
    for (QLabel *l : gbFiltros->findChildren<QLabel *>())
        if (l->buddy() == w)
            l->hide();
}

// Reads from the current row, whether or not the field's column is visible. An unknown field, a
// closed list or no current row all give an empty text, which XollaMainSalvar takes as nothing to
// save.
QString TfCnsCadPro::Campo(const QString &nome) const
{
    const int i = SDS->FieldIndex(nome);
    const QModelIndex atual = Grade->currentIndex();
    if (i < 0 || !SDS->Active() || !atual.isValid())
        return QString();
    return SDS->FieldText(atual.row(), i);
}

// The rule is kept as well as applied, because AtlzSG replays both maps through
// aplicaEstadoColunas after it opens a list. Each map has one entry per column, so the last call
// for a column wins; setting the grid directly would be undone by the next refresh.
void TfCnsCadPro::ocultaColuna(int coluna, bool oculta)
{
    m_ocultas.insert(coluna, oculta);
    Grade->setColumnHidden(coluna, oculta);
}

void TfCnsCadPro::larguraColuna(int coluna, int largura)
{
    m_larguras.insert(coluna, largura);
    Grade->setColumnWidth(coluna, largura);
}

void TfCnsCadPro::aplicaEstadoColunas()
{
    // the grid has no columns before its first open: the activation's rules apply to every list
    for (auto it = m_ocultas.cbegin(); it != m_ocultas.cend(); ++it)
        Grade->setColumnHidden(it.key(), it.value());
    for (auto it = m_larguras.cbegin(); it != m_larguras.cend(); ++it)
        Grade->setColumnWidth(it.key(), it.value());
}

// The place found in kColunas is the grid's logical column. A name that is not there changes
// nothing, and the comparison is case-sensitive, so names are given in capitals.
void TfCnsCadPro::mostraColuna(const QString &campo, bool visivel)
{
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (QLatin1String(kColunas[i].campo) == campo)
            ocultaColuna(i, !visivel);
}

// Runs its body once per screen: later activations leave the operator's filters and list alone.
// The steps build on each other, general column rules first, then the vehicle layout, then the
// panels and the row order, and the later rule for a column or a row replaces the earlier one. The
// read of the list comes last, when filters and focus are settled.
void TfCnsCadPro::FormActivate()
{
    if (m_ativado)
        return;
    m_ativado = true;
    // With limpaCampos on, the layout is neither loaded here nor saved in FormClose; the two tests
    // must stay alike.
    if (!Chaves.limpaCampos)
        pCarregaLkpCfg(this, NomeLayout());
    for (const char *c : {"CDGTIN", "IDIAT", "IDIPPT", "PEALIQ", "CDPROPAI", "IDTIPO", "CDMARCA", "DEMARCA"})
        mostraColuna(QLatin1String(c), false);
    // DEMASC and DEMASC2 carry the same title and exclude each other: position 6 of the switches
    // picks which one is seen.
    mostraColuna(QStringLiteral("DEMASC"), Flag(6));
    mostraColuna(QStringLiteral("DEMASC2"), !Flag(6));
    if (!Flag(6))
        larguraColuna(8, 255);
    mostraColuna(QStringLiteral("VLPROM"), Flag(10));
    mostraColuna(QStringLiteral("QTSALDO"), Chaves.saldo);
    mostraColuna(QStringLiteral("VLVENDAMIN"), Flag(8));
    mostraColuna(QStringLiteral("VLCUSTO"), Chaves.cadastroProdutos);
    mostraColuna(QStringLiteral("TPCLASSPRO"), Chaves.classifProd);
    // The long description gives way to the classification column; it needs its own switch and the
    // other one off.
    mostraColuna(QStringLiteral("DEPROLONG"), !Chaves.classifProd && Flag(9));
    if (Param(QStringLiteral("IDCNSPRO_APENASGTIN"))) {
        mostraColuna(QStringLiteral("CDPRO"), false);
        mostraColuna(QStringLiteral("CDPROREF"), false);
    }
    if (Flag(2))
        pFocaControle(dePro);
    const bool layoutVeiculo = Chaves.tpOrdSrv == u'V' && Flag(12);
    if (layoutVeiculo) {
        // These are numbers from 1, while ocultaColuna and larguraColuna take indexes from 0.
        // Number 9, DEPRO, is thus hidden as index 8, and DEPROVEIC, number 13 and index 12,
        // stays. The loop only hides: a listed column that an earlier rule hid, such as VLCUSTO
        // without the right, remains hidden.
        const QList<int> ficam{1, 3, 5, 6, 10, 11, 12, 13, 14, 16};
        for (int i = 1; i <= int(std::size(kColunas)); ++i)
            if (!ficam.contains(i))
                ocultaColuna(i - 1, true);
        larguraColuna(4, 180);
        larguraColuna(5, 300);
        larguraColuna(12, 200);
        // the long description leads the filters, above the description and the rows under it
        ordenaFiltros({deProLong, dePro, cdPro, cdProRef, cdUnMed, deMasc});
        if (Flag(2))
            pFocaControle(deProLong);
        idAtivo->setItemIndex(1);
        bOpenClick();
        for (const char *b : {"bOpen", "bClose"})
            if (auto *botao = findChild<QPushButton *>(QLatin1String(b)))
                botao->setText(QString());
    } else {
        mostraColuna(QStringLiteral("DEMASCVEIC"), false);
        mostraColuna(QStringLiteral("DEPROVEIC"), false);
    }
    mostraColuna(QStringLiteral("CDPROREF_CDPRO"), fModoDepuracao());
    if (!Flag(9))
        escondeFiltro(deProLong);
    // With the first value on, the panel starts open, and the second value closes it again to the
    // bar with its button. With it off both panels go, whatever the vehicle layout opened above.
    const bool paineis = Param(QStringLiteral("IDMOSTRAPANELDEPROLONG"));
    if (paineis) {
        bOpenClick();
        if (Param(QStringLiteral("IDMOSTRAPANELDEPROLONG2")))
            bCloseClick();
    } else {
        PanelDeprolong->hide();
        PanelDeproLong2->hide();
    }
    // the long description right under the description, the code and the rows after it below
    if (Flag(16))
        ordenaFiltros({dePro, deProLong, cdPro, cdProRef, cdUnMed, deMasc});
    if (Param(QStringLiteral("IDCNSPRO_AMPLIADEPRO"))) {
        // Replaces the width of DEPRO set above, since this call comes later for the same column.
        larguraColuna(8, Parametros.value(QStringLiteral("IDCNSPRO_AMPLIADEPRO2")).toInt());
        mostraColuna(QStringLiteral("CDPROREF"), false);
    }
    // The field may have been hidden by position 9 of the switches, and a hidden control cannot
    // take the cursor.
    if (Flag(17) && deProLong->isVisible())
        pFocaControle(deProLong);
    // The list is read as the look-up opens, as the partner look-up's is: the cursor starts in
    // the products the filters (kept from the last opening) find, or in the filter the
    // switches name. A list not read (refused by IDCNSPRO_OBRIGAFILTRO, or its read failed)
    // has nothing to take the keys: the cursor starts in the description.
    QWidget *foco = focusWidget();
    // Noted before the refresh, because AtlzSG moves the focus to the grid; a cursor that stood in
    // a filter is put back there afterwards.
    const bool noFiltro = foco && gbFiltros && gbFiltros->isAncestorOf(foco);
    // While this is set, a refusal for want of a filter in AtlzSG is silent; it is dropped right
    // after, so a refresh the operator asks for does warn.
    m_abrindo = true;
    AtlzSG();
    m_abrindo = false;
    if (noFiltro)
        pFocaControle(foco);
    else if (!SDS->Active())
        pFocaControle(dePro);
}

void TfCnsCadPro::FormClose()
{
    SDS->Close();
    if (!Chaves.limpaCampos)
        pSalvaLkpCfg(this, NomeLayout(), true);
}

// Copies the controls into a plain structure, which AtlzSG uses for its check and fMontaSQL for
// the statement. A disabled deProLong counts as empty, whatever text it still holds.
TCnsCadProFiltros TfCnsCadPro::Filtros() const
{
    TCnsCadProFiltros f;
    f.cdPro = cdPro->text();
    f.cdProRef = cdProRef->text();
    f.dePro = dePro->text();
    f.deProLong = deProLong->isEnabled() ? deProLong->text() : QString();
    f.cdUnMed = cdUnMed->Text().trimmed();
    f.deMasc = deMasc->Text();
    f.idAtivo = idAtivo->ItemIndex();
    f.idServPro = idServPro->ItemIndex();
    f.idProEst = idProEst->ItemIndex();
    f.cdProPai = CdProPai->text();
    f.idProdPropria = idProdPropria->Value();
    return f;
}

// Chooses between two ways to the same rows: walk an index in the list's order and stop at a page,
// or gather the matching rows and sort them. The choice rests on counts over a sample. Sorts other
// than the default or by code alone take no sample, and go straight to the last statement with
// what the word tables give.
QString TfCnsCadPro::fMontaSQL()
{
    const TCnsCadProFiltros f = Filtros();
    const QString pecas = cnscadpro::Filtros(Chaves, f);
    const QList<TQorChaveOrdem> chaves = ChavesOrdem(cnscadpro::ChaveOrdem);
    QString ordem = fMontaOrdem(chaves, QStringLiteral(" Desc"), QLatin1String(cnscadpro::kOrdemPadrao));
    const QString joinFilial = fJoinFilialProduto(QStringLiteral("PRO"), bDoCadastro);
    // The list is read a page at a time. In its own order the index hands the first page
    // at once when the filters let most products through; when they are narrow the walk
    // along the index would visit the whole table at random, and a read of the table
    // followed by a sort of what passed is far cheaper. A look at the first rows in that
    // order tells which: enough of them pass to fill a page, or not.
    const bool semFiltro = pecas.isEmpty() && sFiltroExtra.isEmpty();
    // how many of the first rows in the order `ordemAmostra` pass the filters, counted up to a
    // page: the look stops there (a size's piece in one row of forty has its page within some
    // thousands of the 20,000 rows of the second look, which read them all: 0.35 s at a million)
    const auto passamNaOrdem = [&](const QString &ordemAmostra, int linhas = kAmostraOrdemPro) {
        // The sample stands in the statement where the product table would be, so the joins and
        // filters tested are those of the real list.
        const QString tabela = cnscadpro::AmostraOrdem(linhas, ordemAmostra);
        // The count is cut out of this full statement: everything before the sample table is
        // replaced by "select count(*) from (select first 100 1 x from ", and everything from the
        // last "order by " on is dropped for a closing bracket. Select must therefore keep the
        // table's text unchanged and end with its order.
        QString amostra = cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial, tabela);
        // only whether each row passes: none of the list's columns is computed
        amostra = QStringLiteral("select count(*) from (select first %1 1 x from ").arg(kPaginaListaPro)
                  + amostra.mid(amostra.indexOf(tabela));
        bool ok = false;
        const int passam =
            fSQLValor(this, amostra.left(amostra.lastIndexOf(QLatin1String("order by "))) + u')').toInt(&ok);
        // A count that fails is taken as 0 rows passing, which leads to the sorted reading and not
        // to a long walk along the index.
        return ok ? passam : 0;
    };
    // The sample is worth its cost only for the default order with at least one filter set; the
    // order it walks has to name the same columns as the default one.
    if (ordem == QLatin1String(cnscadpro::kOrdemPadrao) && !Chaves.limpaCampos && !Chaves.tracos && !semFiltro) {
        const int passam = passamNaOrdem(QStringLiteral("deMasc, dePro, cdPro"));
        if (passam >= kPaginaListaPro)
            return cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial);
        // the rows in the word table's order reach the list unsorted only through left joins:
        // an inner join (the branch's products) may lead the plan from its own table
        // (40X lies in 40X30, 30X40X20...: too many words for the word tables); a code of three
        // characters or more is served by the code's indexes (a few thousand rows at most of a
        // million), cheaper than the second look ("123": 170-241 ms with it)
        const bool codigoIndexado = f.cdPro.size() >= 3 && !cnscadpro::PecaCodigo(f.cdPro).isEmpty();
        // With a page of 100, 10 passing rows in the sample make this true and 9 leave it false.
        // It tells tabelaPalavras that a longer look along the list may still find a page.
        const bool decimo = !codigoIndexado && passam * 10 >= kPaginaListaPro;
        TQorLeituraPalavras palavras = tabelaPalavras(f.dePro, joinFilial.trimmed().isEmpty(), decimo);
        // The callback lets fPaginaNaOrdemLonga repeat the count over more rows. For an indexed
        // code the test on the left stops first, so that second look is not paid for. A true
        // answer means a page lies near enough, and the statement keeps the index order.
        if (!codigoIndexado && fPaginaNaOrdemLonga(palavras, passam, kPaginaListaPro, [&](int linhas) {
                return passamNaOrdem(QStringLiteral("deMasc, dePro, cdPro"), linhas);
            }))
            return cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial);
        // (no page along the list after all: the word tables asked for every road they have)
        if (decimo && palavras.tabela.isEmpty())
            palavras = tabelaPalavras(f.dePro, joinFilial.trimmed().isEmpty());
        // From here the rows are sorted after the read, so the order changes to its sorted form;
        // naOrdem tells Select when the word tables already hand them over in order.
        ordem = QLatin1String(cnscadpro::kOrdemPadraoOrdenada);
        return cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial, palavras.tabela, palavras.naOrdem);
    }
    // Sorted by code the list is read along the code's index (in a registry grown one save at
    // a time, the order the rows lie in) when a tenth of a page passes in the first rows, a
    // page then reached within some tens of thousands of rows; else the rows the word tables
    // give, sorted.
    static const QRegularExpression porCodigo(QStringLiteral("^cdPro( desc)?$"), QRegularExpression::CaseInsensitiveOption);
    // "cdPro" and "cdPro Desc" match, "cdPro, dePro" does not. The captured " Desc" goes to the
    // sample, so that it walks from the same end as the list would.
    const QRegularExpressionMatch m = porCodigo.match(ordem);
    if (m.hasMatch() && !Chaves.limpaCampos && !semFiltro
        && passamNaOrdem(QStringLiteral("cdPro") + m.captured(1)) * 10 >= kPaginaListaPro)
        return cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial);
    return cnscadpro::Select(Chaves, f, sFiltroExtra, ordem, joinFilial, tabelaPalavras(f.dePro, false).tabela);
}

// Gives an empty result when UsaPalavras is off, and the statement then reads the whole table.
// ordemDaLista and decimoNaOrdem are passed on as the caller judged them, together with the limits
// held as members.
TQorLeituraPalavras TfCnsCadPro::tabelaPalavras(const QString &descricao, bool ordemDaLista, bool decimoNaOrdem)
{
    // Words searched in the description: the products the word tables give for the pieces
    // of the words take the place of the whole table (the search still tests each of them).
    if (!UsaPalavras)
        return {};
    QList<TQorPedacoBusca> pedacos;
    for (const QString &p : TQorFiltroConsulta::PedacosIndexados(cnscadpro::BuscasDescricao(descricao)))
        pedacos.append({QString(), p});
    // Built once and shared by all calls, so nothing that depends on the screen may go in it. The
    // three order columns are those sampled in fMontaSQL for the default sort; the two lists must
    // stay the same for naOrdem to hold.
    static const TQorBuscaPalavras kTabela{QStringLiteral("CADPRO"), QStringLiteral("pro"),
                                           {QStringLiteral("deMasc"), QStringLiteral("dePro"), QStringLiteral("cdPro")},
                                           QStringLiteral("IDX_CADPROPALAVRA_ORDEM"),
                                           {{QString(), QStringLiteral("dePro")}},
                                           QString()};
    return fLeituraPalavras(this, kTabela, pedacos, ordemDaLista, LimitePalavras, LinhasConjunto, decimoNaOrdem, LinhasPares);
}

// Each refusal returns before EndRead, so the list already on screen stays. With
// IDCNSPRO_OBRIGAFILTRO on and no filter, a registry of 5000 products is still listed and one of
// 5001 is refused.
void TfCnsCadPro::AtlzSG()
{
    const TCnsCadProFiltros f = Filtros();
    const QString pecas = cnscadpro::Filtros(Chaves, f);
    // the count reads every product: asked last, only when its answer can refuse the refresh
    if (Param(QStringLiteral("IDCNSPRO_OBRIGAFILTRO")) && pecas.isEmpty()
        && fSQLValor(this, QStringLiteral("select count(cdpro) from cadpro")).toString().toLongLong() >= 5001) {
        // as the look-up opens the list is simply left unread: the filter is typed first
        if (!m_abrindo)
            qordialogs::warn(this, QStringLiteral("É recomendado aplicar um filtro para agilizar a consulta"));
        return;
    }
    const QList<TQorChaveOrdem> chaves = ChavesOrdem(cnscadpro::ChaveOrdem);
    // The message goes to the first sort combo, which is where the operator has to choose, and
    // Erro tells XollaMain that the refresh did not happen.
    if (fOrdemSemPrimeira(chaves)) {
        pMensagem(this, m_combosOrdem.first(), 3, 1);
        XollaMain->Erro = true;
        return;
    }
    // the list read so far goes with its cursor before the new statement is chosen: a merge of
    // the word tables it holds open counts against the new one's (see fLeituraPalavras)
    SDS->EndRead();
    AbreSQL(fMontaSQL());
    // Has to follow AbreSQL, as the hiding and the widths are set on the columns of the list just
    // opened.
    aplicaEstadoColunas();
    for (const char *c : {"QTSALDO", "VLVENDA", "VLPROM", "VLVENDAMIN", "PEALIQ"})
        DefineFormato(QLatin1String(c), QStringLiteral(",0.00"));
    DefineFormato(QStringLiteral("VLCUSTO"), QStringLiteral(",0.000"));
    pFocaControle(Grade);
    // An empty list has no cell to make current. Column 8 is DEPRO, which the vehicle layout
    // hides, hence column 0 for 'V'. Setting the current cell also sets off the connections that
    // fill the memo and check the stock pop-ups.
    if (SDS->Active() && SDS->FetchedCount() > 0)
        Grade->setCurrentIndex(Grade->model()->index(0, Chaves.tpOrdSrv == u'V' ? 0 : 8));
}

// Acts on two senders and ignores the rest; in the state stLim nothing is checked. A unit left
// empty is valid and just clears its description.
void TfCnsCadPro::ValidaCampos(QObject *sender)
{
    if (XollaMain->Situacao == stLim)
        return;
    if (sender == cdUnMed) {
        const QString cd = cdUnMed->Text().trimmed();
        if (cd.isEmpty()) {
            deUnMed->clear();
            return;
        }
        // deUnMed is handed over as the target of the select, so a unit that is found fills its
        // description here; any result but kSQLOk counts as an unknown unit.
        if (fSQLSelect(this, {QStringLiteral("deunmed")}, QStringLiteral("CadUnMed"),
                       QStringLiteral("cdunmed = ") + fAspas(cd), {deUnMed})
            != kSQLOk) {
            pMensagem(this, cdUnMed, 3, 501);
            XollaMain->Erro = true;
        }
    } else if (sender == dePro && Param(QStringLiteral("IDCNSPRO_FOCOATLZ")) && !dePro->text().isEmpty()) {
        // With the switch on, leaving a filled description jumps to the refresh button, so the
        // list can be read without passing the other filters.
        pFocaControle(bRefazLista);
    }
}

void TfCnsCadPro::XollaMainPesquisar(QObject *sender)
{
    if (sender == cdUnMed)
        pConsulta(this, QStringLiteral("CnsCadUnMed"), cdUnMed, 1);
    else if (sender == deMasc)
        pConsulta(this, QStringLiteral("CnsCadGrpPro"), deMasc, 1);
}

// The sort combos are cleared with the filters. The cursor goes to the grid at the end, after
// pLimpaCampos has been given the code field.
void TfCnsCadPro::XollaMainLimpar(QObject *)
{
    QList<QObject *> campos;
    for (TQorComboBox *c : m_combosOrdem)
        campos << c;
    campos << cdPro << cdProRef << dePro << cdUnMed << deUnMed << deMasc;
    pLimpaCampos(this, campos, cdPro);
    for (TQorCheckBox *c : findChildren<TQorCheckBox *>())
        c->setChecked(false);
    pFocaControle(Grade);
}

// Writes the memo's text to the current product. The order is deliberate: the product is settled
// first, then the user's right is asked, and the update comes only after both.
void TfCnsCadPro::XollaMainSalvar(QObject *sender)
{
    // a failed unit check earlier must not block every later save
    XollaMain->Erro = false;
    ValidaCampos(XollaMain);
    if (XollaMain->Erro) {
        qordialogs::warn(this, QStringLiteral("Erro ao salvar."));
        return;
    }
    const QString produto = Campo(QStringLiteral("CDPRO"));
    if (produto.isEmpty())
        return;
    Q_UNUSED(sender);
    // the change of a product's text is the product registry's: its save right, and its audit row
    const QString direito =
        fSQLValor(this, QStringLiteral("select max(case when a.idSalvar is not null and a.idSalvar <> 'N' then 1 else 0 "
                                       "end) from admGrpAcesso g join admAcesso a on a.cdGrpUsua = g.cdGrpUsua join "
                                       "systela t on t.cdtela = a.cdtela where g.cdusua = ")
                            + fAspas(fUsuarioAtual()) + QStringLiteral(" and t.cdobj = 'CADPRO'"))
            .toString()
            .trimmed();
    // max joins the user's groups, so one group with the right is enough: values 0 and 1 give 1. A
    // NULL idSalvar counts as 0, and a user with no matching group gets NULL, which is not "1" and
    // is refused too.
    if (direito != QLatin1String("1")) {
        pMensagem(this, nullptr, 3, 3);
        return;
    }
    const int r = fSQLExec(this,
                           {QStringLiteral("Update CadPro Set DeProLong = ") + fAspas(DeProLongMemo->Text())
                            + QStringLiteral(" ") + QStringLiteral("Where ") + QStringLiteral("CdPro = ")
                            + fAspas(produto)},
                           true, false, true, true, false);
    if (r != QorExecOk)
        qordialogs::warn(this, QStringLiteral("Não foi possível alterar a descrição Longa do Produto."));
}

// Two keyboard rules of the grid live here. Tab is caught on the press and swallowed, otherwise
// the grid would use it to move to another cell. The other keys are looked at on release, when the
// grid has already moved its current cell, and are still passed to the base class.
bool TfCnsCadPro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grade && event->type() == QEvent::KeyPress && Param(QStringLiteral("IDCNSPRO_FOCOATLZ"))
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        pFocaControle(dePro);
        return true;
    }
    if (watched == Grade && event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        colunaAtual();
        // Only F4 with no modifier counts, so Alt+F4 keeps its usual meaning. The look-up gets
        // code and description in one text, joined by a semicolon.
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier
            && Param(QStringLiteral("IDCNSPRO_MOSTRAGDCADCOMP")))
            fConsulta(this, QStringLiteral("CnsCadComp"), 1,
                      Campo(QStringLiteral("CDPRO")) + QStringLiteral(";") + Campo(QStringLiteral("DEPRO")));
    }
    return TfCnsGradeBase::eventFilter(watched, event);
}

// The open panel and the bar that reopens it take turns; this and bCloseClick each show one and
// hide the other, so the two are not on screen together.
void TfCnsCadPro::bOpenClick()
{
    PanelDeprolong->show();
    PanelDeproLong2->hide();
}

void TfCnsCadPro::bCloseClick()
{
    PanelDeprolong->hide();
    PanelDeproLong2->show();
}

// The column is judged by its field name and not by a number, so it works wherever the header
// click has moved QTSALDO. Any other column, or none, sends "ESCONDE", which makes both pop-ups
// hide.
void TfCnsCadPro::colunaAtual()
{
    if (!SDS->Active())
        return;
    const QModelIndex i = Grade->currentIndex();
    const bool saldo = i.isValid() && SDS->FieldName(i.column()).toUpper() == QLatin1String("QTSALDO");
    const QString acao = saldo ? QStringLiteral("MOSTRA") : QStringLiteral("ESCONDE");
    pMostraSaldoEstoques(acao);
    GdEstAtualizaGrid(acao);
}

// Empties and hides the strip first, so each exit below leaves no stock of an earlier product
// showing. It then builds one column per stock location with a single line of values.
void TfCnsCadPro::pMostraSaldoEstoques(const QString &acao)
{
    ListView1->clear();
    ListView1->setColumnCount(0);
    ListView1->hide();
    if (acao != QLatin1String("MOSTRA") || !Flag(5))
        return;
    const QString q = fAspas(Campo(QStringLiteral("CDPRO")));
    // Entries add and other movements subtract: 10 in and 3 out give 7. The second sum takes the
    // transfers in state 'E' that leave the location. Both sums are NULL when no row matches,
    // which is what the loop below looks for.
    const QorMatrix m = fGetMatrix(
        this,
        {QStringLiteral("cadest.cdfil"), QStringLiteral("cadest.cdest"), QStringLiteral("cadest.deest"),
         QStringLiteral("(select sum( (case when estmov.tpmov = 'E' then estmov.qtpro                    else "
                        "estmov.qtpro * -1               end) )  from estmov  where estmov.cdfil = cadest.cdfil and "
                        "       estmov.cdest = cadest.cdest and        estmov.cdpro = ")
             + q + QStringLiteral(" ") + QStringLiteral(" ) qtsaldo"),
         QStringLiteral("(select sum(esttransf.qtpro)  from esttransf  where esttransf.cdFilOrig = cadest.cdfil and    "
                        "    esttransf.cdEstOrig = cadest.cdest and        esttransf.cdpro = ")
             + q + QStringLiteral(" and ") + QStringLiteral("       esttransf.IDSIT = 'E' ") + QStringLiteral(" ) qtreserv")},
        QStringLiteral("from cadest where idMostraSaldo = ") + fAspas(QStringLiteral("S")) + QStringLiteral(" ")
            + QStringLiteral("order by cadest.cdfil, cadest.cdest"));
    QStringList titulos, textos;
    for (const QStringList &l : m) {
        const QString saldo = l.value(3), reserva = l.value(4);
        // A location without movements and without transfers is left out. One whose movements
        // cancel out has a sum of 0, not NULL, and is still shown.
        if (saldo.isEmpty() && reserva.isEmpty())
            continue;
        titulos << l.value(2);
        // A balance of 7 with 2 in transfer reads "7 (2 RES)" after the leading blanks; without
        // transfers just the balance is written.
        QString t = QStringLiteral("     ") + saldo;
        if (!reserva.isEmpty())
            t += QStringLiteral(" (") + reserva + QStringLiteral(" RES)");
        textos << t;
    }
    if (titulos.isEmpty())
        return;
    ListView1->setColumnCount(int(titulos.size()));
    ListView1->setHeaderLabels(titulos);
    for (int i = 0; i < titulos.size(); ++i)
        ListView1->setColumnWidth(i, 85);
    auto *item = new QTreeWidgetItem(textos);
    for (int i = 0; i < textos.size(); ++i)
        item->setForeground(i, Qt::blue);
    ListView1->addTopLevelItem(item);
    ListView1->setStyleSheet(QStringLiteral("background: #FFFFE1;"));
    // 90 pixels per location but at least 250: two locations would need 180 and get 250, four get
    // 360.
    ListView1->setFixedSize(std::max(250, 90 * int(titulos.size())), 60);
    // The strip belongs to no layout, so it is placed by hand at the corner of GroupBox1,
    // translated to this window's coordinates.
    if (GroupBox1)
        ListView1->move(GroupBox1->mapTo(this, QPoint(0, 0)));
    ListView1->show();
    // It lies over other controls of the window and has to be raised above them to be seen.
    ListView1->raise();
}

// Hides the grid before anything else and shows it again only if rows came back, so a product
// without stock here leaves no empty grid.
void TfCnsCadPro::GdEstAtualizaGrid(const QString &acao)
{
    GdEst->hide();
    if (acao != QLatin1String("MOSTRA") || !Param(QStringLiteral("IDCNSPRO_MOSTRAGRIDEST")))
        return;
    // Sums the movements per branch, location, model and drawing. The names stand inside MAX
    // because the statement groups by the codes and a name follows from its code. The join to
    // CADMODELO is an inner one, so movements without a registered model do not count; a missing
    // brand or drawing only leaves its name empty.
    pPreencheLookup(
        this, GdEst,
        {QStringLiteral("E.CDFIL"), QStringLiteral("MAX(FIL.NMFIL) NMFIL"), QStringLiteral("E.CDEST"),
         QStringLiteral("MAX(CADEST.DEEST) DEEST"), QStringLiteral("E.CDPRO"), QStringLiteral("E.CDMODELO"),
         QStringLiteral("MAX(MODELO.DEMODELO) DEMODELO"), QStringLiteral("MAX(MODELO.CDMARCA) CDMARCA"),
         QStringLiteral("MAX(MARCA.DEMARCA) DEMARCA"), QStringLiteral("E.CDPRODESENHO"),
         QStringLiteral("MAX(PRODES.DEPRO) DEPRODESENHO"),
         QStringLiteral("SUM( (CASE WHEN E.TPMOV = 'E' THEN E.QTPRO ELSE E.QTPRO * -1 END) ) QTSALDO")},
        QStringLiteral("ESTMOV E JOIN CADFIL FIL ON (FIL.CDFIL = E.CDFIL) JOIN CADEST ON (E.CDFIL = CADEST.CDFIL AND "
                       "E.CDEST = CADEST.CDEST ) JOIN CADMODELO MODELO ON (MODELO.CDMODELO = E.CDMODELO) LEFT JOIN "
                       "CADMARCA MARCA ON (MARCA.CDMARCA = MODELO.CDMARCA) LEFT JOIN CADPRO PRODES ON (PRODES.CDPRO = "
                       "E.CDPRODESENHO) "),
        QStringLiteral("CADEST.IDMOSTRASALDO =  'S' AND E.CDPRO = ") + fAspas(Campo(QStringLiteral("CDPRO")))
            + QStringLiteral(" ") + QStringLiteral("Group By ")
            + QStringLiteral("E.CDFIL, E.CDEST, E.CDPRO, E.CDMODELO, E.CDPRODESENHO ")
            + QStringLiteral("ORDER BY E.CDFIL, E.CDEST"));
    // Rows are counted from 1 here, and a single blank row is treated as no result.
    if (GdEst->RowCount() >= 1 && !GdEst->IsBlankRow(1))
        GdEst->show();
}
