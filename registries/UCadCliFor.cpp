// The partner screen's set-up: the switches and rights read at creation, the condensed
// layout of the parameter "TELA_RESUMIDA", the tax-number mask, the name label and the keys.

#include "UCadCliFor.h"
#include "UQorJanelaTela.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UQorAbreTela.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorRestricao.h"
#include "UQorChaves.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <iterator>
#include <QTabWidget>

namespace {

// The system parameters the screen reads at creation, each under its alias.
const struct
{
    const char *chave;
    const char *alias;
} kParametros[] = {
    {"IDCADCLIFOROBSIMP", "IDCADCLIFOROBSIMP"},
    {"IDCADPRECOPORPRAZOPALM", "IDCADPRECOPORPRAZOPALM"},
    {"IDCADCLI_MOSTRALISTAPRE", "IDCADCLI_MOSTRALISTAPRE"},
    {"IDUSAMINUSCULO_CADCLIFOR", "IDUSAMINUSCULO_CADCLIFOR"},
    {"IDMOSTRA_CONTRATOSERV", "IDMOSTRA_CONTRATOSERV"},
    {"IDMOSTRA_INDENIZ_CONTRATO", "IDMOSTRA_INDENIZACAO_CONTRATO"},
    {"IDMOSTRA_LISTASIMPLESCLI", "IDMOSTRA_LISTASIMPLESCLI"},
    {"IDUSACPFCNPJESTRANGEIRO", "IDUSACPFCNPJESTRANGEIRO"},
    {"IDCADCLIFOR_CODIGO_MANUAL", "IDCADCLIFOR_CODIGO_MANUAL"},
    {"CADCLIFOR_SUPER_RESUMIDA", "CADCLIFOR_SUPER_RESUMIDA"},
};

enum {
    pObsImp,
    pPrecoPorPrazo,
    pMostraListaPre,
    pMinusculo,
    pContratoServ,
    pIndenizacao,
    pListaSimples,
    pEstrangeiro,
    pCodigoManual,
    pSuperResumida,
};

// The condensed form: where each shown control goes (parent "" is the form, "tab" the tab
// " Geral ", else a group box), its caption, place and size.
struct Lugar
{
    const char *nome;
    const char *pai;
    const char *legenda;
    int left, top, width, height;
};

const Lugar kLugares[] = {
    {"CdCliFor", "", nullptr, 87, 9, 70, 21},
    {"NmCliFor", "", nullptr, 87, 33, 346, 21},
    {"PC", "", nullptr, 0, 0, 700, 300},
    {"Edit_CdClifor", "", "Código:", 38, 10, 49, 21},
    {"xEsconde", "", nullptr, 0, 0, 700, 30},
    {"Panel1", "", nullptr, 490, 10, 143, 104},
    {"Image1", "Panel1", nullptr, 0, 2, 139, 100},
    {"Res_lbNmClifor", "tab", "Nome:", 40, 10, 37, 13},
    {"lbNuCpfCnpj", "tab", "CPF:", 50, 35, 28, 13},
    {"NuCpfCnpj", "tab", nullptr, 83, 32, 161, 21},
    {"LbDtnasc", "tab", "Nascimento:", 7, 59, 71, 13},
    {"dtNasc", "tab", nullptr, 83, 56, 105, 21},
    {"LbIdAprovado", "tab", "Ap:", 294, 35, 20, 13},
    {"IdAprovado", "tab", nullptr, 317, 32, 113, 21},
    {"gbEndereco", "tab", "", 0, 79, 449, 118},
    {"gbContato", "tab", "", 0, 190, 449, 33},
    {"lbDeObs", "tab", "Obs:", 457, 118, 27, 13},
    {"DeObs", "tab", nullptr, 462, 136, 180, 86},
    {"lbDeEndereco", "gbEndereco", "Endereço:", 17, 20, 59, 13},
    {"DeEndereco", "gbEndereco", nullptr, 79, 17, 274, 21},
    {"lbDeBairro1", "gbEndereco", "Bairro:", 37, 44, 38, 13},
    {"deBairro", "gbEndereco", nullptr, 79, 41, 274, 21},
    {"lbCdCid", "gbEndereco", "Cidade:", 32, 68, 44, 13},
    {"CdCid", "gbEndereco", nullptr, 79, 65, 57, 21},
    {"NmCid", "gbEndereco", nullptr, 139, 65, 261, 21},
    {"cdUf", "gbEndereco", nullptr, 403, 65, 36, 21},
    {"lbCdCep", "gbEndereco", "CEP:", 47, 91, 29, 13},
    {"CdCep", "gbEndereco", nullptr, 79, 88, 85, 21},
    {"NmLogra", "gbEndereco", nullptr, 166, 88, 273, 21},
    {"lbNuFone", "gbContato", "Fone:", 41, 11, 33, 13},
    {"NuFone", "gbContato", nullptr, 79, 8, 130, 21},
    {"lbDeEmail", "gbContato", "Email:", 215, 11, 35, 13},
    {"DeEmail", "gbContato", nullptr, 255, 8, 186, 21},
};

const char *const kResumida[] = {
    "lbCdCliFor", "CdCliFor",  "NmCliFor",     "Edit_CdClifor", "PC",         "tsGeral",    "Res_lbNmClifor",
    "lbDeObs",    "DeObs",     "lbNuCpfCnpj",  "NuCpfCnpj",     "LbDtnasc",   "dtNasc",     "gbContato",
    "lbNuFone",   "NuFone",    "lbDeEmail",    "DeEmail",       "gbEndereco", "lbCdCid",    "CdCid",
    "NmCid",      "cdUf",      "lbDeEndereco", "DeEndereco",    "lbDeBairro1", "deBairro",  "lbCdCep",
    "CdCep",      "NmLogra",   "LbIdAprovado", "IdAprovado",    "Panel1",     "Image1",     "xEsconde",
};


} // namespace

TfCadCliFor::TfCadCliFor(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadCliFor = this;
    criaTela();
    pDefineGrades();

    Tabela = QStringLiteral("cadCliFor");
    CampoChave = QStringLiteral("cdCliFor");
    Chave = CdCliFor;
    ZeraErro = true;
    TabelaNavegacao = QStringLiteral("CadCliFor Cli");
    CampoNavegacao = QStringLiteral("Cli.CdCliFor");

    connect(TpPessoa, &QComboBox::currentIndexChanged, this, [this] { FormataMascara(TpPessoa); });
    connect(TpPessoa, &QComboBox::activated, this, [this] { FormataMascara(TpPessoa); });
    connect(idEstrangeiro, &QCheckBox::toggled, this, [this] { FormataMascara(idEstrangeiro); });
    connect(idSomaIR, &QCheckBox::toggled, this, [this] { FormataMascara(idSomaIR); });
    for (const char *nome : {"idCli", "idFor", "idTran", "idIndenizacao"}) {
        auto *c = campo<TQorCheckBox>(QString::fromLatin1(nome));
        connect(c, &QCheckBox::toggled, this, [this, c] { ChecksClick(c); });
    }
    // the button saves without the controller's state guard and question
    connect(bSalvar, &QPushButton::clicked, this, [this] {
        // a partner typed while the server was away is settled first, as F2 does
        if (XollaMain->Retomar(bSalvar))
            XollaMainSalvar(bSalvar);
    });
    // Esc closes the screen from any field (a partner typed and not saved is asked about first)
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);

    FormCreate();
}

TfCadCliFor::~TfCadCliFor()
{
    // the fields leaving one another while the form goes must run no checks
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *f = dynamic_cast<QorFieldLink *>(w)) {
            f->OnExit = nullptr;
            f->OnEnter = nullptr;
        }
}

QString TfCadCliFor::valor(QWidget *w) const
{
    return fValorCampo(w);
}

void TfCadCliFor::FormCreate()
{
    QStringList itens;
    for (const auto &p : kParametros)
        itens << QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = '%1'),'N')%2 ")
                     .arg(QString::fromLatin1(p.chave), QString::fromLatin1(p.alias));
    const QorMatrix m = fGetMatrix(this, itens, QStringLiteral("from rdb$database"));
    bool param[std::size(kParametros)] = {};
    for (size_t i = 0; i < std::size(kParametros); ++i)
        param[i] = !m.isEmpty() && m.first().value(int(i)).trimmed() == QLatin1String("S");

    if (!param[pEstrangeiro])
        pEscondeComponentes(this, {idEstrangeiro});
    if (!param[pIndenizacao])
        pEscondeComponentes(this, {campo(QStringLiteral("gbContratoVenda"))});
    if (param[pMinusculo])
        for (const char *nome : {"DeEndereco", "deComplem", "deBairro", "DeContato"})
            campo<TQorEdit>(QString::fromLatin1(nome))->CharCase = ecNormal;
    const bool obsImp = param[pObsImp];
    campo(QStringLiteral("deObsImp"))->setVisible(obsImp);
    campo(QStringLiteral("lbObsImp"))->setVisible(obsImp);
    if (!obsImp)
        DeObs->setMinimumHeight(156);
    if (!fModoDepuracao())
        pOcultaColunasGrid(GdCadCliforHistor, {5});
    resize(width() > 0 ? std::max(width(), 860) : 860, 470);

    bAcessoCadastro = fAcessoEspecial(QStringLiteral("CADASTRO CLI/FOR/TRAN"));

    // six flags in one text, each read alone (one never set counts as off)
    const QString flags = fSQLChaves(this, {QStringLiteral("IDCLIFOR_AVAL"), QStringLiteral("IDCLIFOR_VEIC"),
                                            QStringLiteral("IDCLIFOR_CPFCNPJ"), QStringLiteral("IDCLIMOSTRAABACONTR"),
                                            QStringLiteral("IDCLIMOSTRAHISTORICO"), QStringLiteral("IDFILTRARFILIAL")});
    auto flag = [&flags](int i) { return flags.size() > i && flags.at(i) == u'S'; };
    bCpfCnpjObrigatorio = flag(2);

    auto abaLigada = [this](const char *nome, bool ligada) {
        QWidget *a = campo(QString::fromLatin1(nome));
        a->setEnabled(ligada);
        QorTeclado::MostraAba(PC, a, ligada);
    };
    abaLigada("tsSuporte", false);
    if (!flag(0)) {
        // only hidden: nothing shows it again
        QorTeclado::MostraAba(PC, campo(QStringLiteral("tsAval")), false);
    }
    abaLigada("tsVeic", flag(1));
    abaLigada("tsContrato", flag(3));
    abaLigada("tsHistor", flag(4));
    abaLigada("tsContratoServ", param[pContratoServ]);
    abaLigada("tsFilial", flag(5) && fAcessoEspecial(QStringLiteral("GRADE FILIAL")));

    QList<QWidget *> preco{campo(QStringLiteral("LbCdPreco")), CdPreco};
    if (!param[pMostraListaPre] && !param[pListaSimples])
        pEscondeComponentes(this, preco);
    if (param[pPrecoPorPrazo])
        pMostraComponentes(this, preco);
    bCodigoManual = param[pCodigoManual];
    lbCodigoManual->setVisible(bCodigoManual);

    pColunasVeiculo(this, gdCadCliForVeic);

    if (fUsuarioLimitado())
        pDesabilitaCampos(this, {cdFunc});

    if (param[pSuperResumida]) {
        for (int i = 1; i < PC->count(); ++i)
            PC->setTabVisible(i, false);
        QList<QWidget *> lista;
        for (const char *nome : {"LbCdSegmento", "cdSegmento", "deSegmento", "lbCdFunc", "cdFunc", "nmFunc",
                                 "pnEscondido", "lbDeObs", "DeObs", "lbObsImp", "deObsImp"})
            lista << campo(QString::fromLatin1(nome));
        pEscondeComponentes(this, lista);
    }
}

void TfCadCliFor::FormShow()
{
    PC->setCurrentIndex(0);
    CdCliFor->setFocus();
}

void TfCadCliFor::showEvent(QShowEvent *e)
{
    TfQorCadastro::showEvent(e);
    // the page control has laid its page out now: the key and the name go level with it
    if (m_resumida)
        pPosicionaResumida();
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}


void TfCadCliFor::pAjustaTela(QObject *sender, const QString &parametro)
{
    bTelaResumida = false;
    if (parametro == QLatin1String("TELA_RESUMIDA")) {
        pTelaResum(sender);
        bTelaResumida = true;
    }
}

void TfCadCliFor::pTelaResum(QObject *)
{
    // the condensed form places its controls itself
    for (QWidget *w : std::as_const(m_campos))
        delete w->layout();
    delete layout();
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_")) || !m_campos.contains(nome.toLower()))
            continue;
        w->setEnabled(false);
        w->hide();
    }
    QList<QWidget *> mostra;
    for (const char *nome : kResumida)
        mostra << campo(QString::fromLatin1(nome));
    pMostraComponentes(this, mostra);

    QWidget *tab = campo(QStringLiteral("tsGeral"));
    QFont negrito = font();
    negrito.setBold(true);
    for (const Lugar &l : kLugares) {
        QWidget *w = campo(QString::fromLatin1(l.nome));
        const QString pai = QString::fromLatin1(l.pai);
        QWidget *destino = pai.isEmpty() ? this : pai == QLatin1String("tab") ? tab : campo(pai);
        if (w->parentWidget() != destino) {
            w->setParent(destino);
            w->setVisible(true);
        }
        w->setGeometry(l.left, l.top, l.width, l.height);
        if (l.legenda) {
            const QString legenda = QString::fromUtf8(l.legenda);
            if (auto *lb = qobject_cast<QLabel *>(w)) {
                lb->setText(legenda);
                lb->setFont(negrito);
                lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
                g->setTitle(legenda);
            } else if (auto *e = qobject_cast<TQorEdit *>(w)) {
                // a caption: it takes the colour of the page it lies on
                e->setText(legenda);
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                e->setColor(Qt::transparent);
            }
        }
    }
    campo(QStringLiteral("lbDeObs"))->setFont([this] {
        QFont f = font();
        f.setPixelSize(12);
        return f;
    }());
    campo<QLabel>(QStringLiteral("lbDeObs"))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    campo(QStringLiteral("gbEndereco"))->setFont(font());
    // the full screen's limits do not hold here: the tax number is a CPF (a CNPJ when a
    // company is loaded), the notes are as tall as their place
    NuCpfCnpj->setMinimumWidth(0);
    NuCpfCnpj->setMaximumWidth(QWIDGETSIZE_MAX);
    DeObs->setMinimumHeight(0);
    PC->setFocusPolicy(Qt::NoFocus);
    PC->setCurrentWidget(tab);
    // one page: its tab strip would only leave an empty band above the key, and the cover
    // laid over the strip has nothing left to hide
    PC->tabBar()->hide();
    campo(QStringLiteral("cdUf"))->setFocusPolicy(Qt::NoFocus);
    IdAprovado->setCurrentIndex(0);
    auto *x = campo<TQorEdit>(QStringLiteral("xEsconde"));
    x->setEnabled(false);
    x->setReadOnly(true);
    x->hide();

    // the tab order of the placement table, kept by the launcher: the notes sit beside the
    // groups but come after them
    const QList<QWidget *> ordem{CdCliFor, NmCliFor, NuCpfCnpj, campo(QStringLiteral("dtNasc")), IdAprovado,
                                campo(QStringLiteral("DeEndereco")), campo(QStringLiteral("deBairro")), CdCid, CdCep,
                                campo(QStringLiteral("NuFone")), campo(QStringLiteral("DeEmail")), DeObs};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
    setProperty(QorTeclado::kOrdemPropria, true);

    for (const char *nome : {"xEsconde", "gbTpRegistro", "Res_lbNmClifor", "Edit_CdClifor", "CdCliFor", "IdAprovado",
                             "gbContato", "gbEndereco", "Panel1"})
        campo(QString::fromLatin1(nome))->raise();
    // the name sits on the page beside its label, not under it
    NmCliFor->raise();
    for (const char *nome : {"tsEnder", "tsCont", "tsAval", "tsVeic", "tsFormaPgto", "tsContas", "tsSuporte"})
        PC->setTabVisible(PC->indexOf(campo(QString::fromLatin1(nome))), false);
    // the other pages lost all their controls above: no tab leads to an empty page
    for (int i = 0; i < PC->count(); ++i)
        if (PC->widget(i) != tab)
            PC->setTabVisible(i, false);
    // the tax number shows its mask from the start, as after every clear here
    padroesResumida();

    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    m_resumida = true;
    pPosicionaResumida();
    if (isWindow())
        move(234, 228);
}

void TfCadCliFor::pPosicionaResumida()
{
    QWidget *tab = campo(QStringLiteral("tsGeral"));
    // The page control shows no tab strip here (one page), so the page starts at its top; its
    // place is known once the page control has laid itself out (shown), estimated before.
    const int moldura = PC->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PC);
    QPoint pagina(moldura, moldura);
    if (PC->isVisible())
        pagina = tab->mapTo(this, QPoint(0, 0));

    auto base = [](const char *nome) {
        for (const Lugar &l : kLugares)
            if (qstrcmp(l.nome, nome) == 0)
                return QSize(l.width, l.height);
        return QSize();
    };
    // a field as wide as the table says, its text, or the least the screen gave it
    auto largura = [&base](QWidget *w, const char *nome, const QString &texto = QString()) {
        int l = std::max(base(nome).width(), w->minimumWidth());
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const QString t = texto.isEmpty() ? fTextoInteiroCampo(e) : texto;
            if (!t.isEmpty())
                l = std::max(l, fLarguraParaTexto(e, t));
        }
        return std::min(l, w->maximumWidth());
    };
    auto rotulo = [](QWidget *w) {
        auto *l = qobject_cast<QLabel *>(w);
        return l ? l->fontMetrics().horizontalAdvance(l->text()) + 4 : 0;
    };
    auto c = [this](const char *nome) { return campo(QString::fromLatin1(nome)); };

    const int margem = 6;
    const int alto = std::max({21, CdCliFor->minimumSizeHint().height(), IdAprovado->minimumSizeHint().height()});
    const int passo = alto + 3;
    // a label right-aligned to end just before its field, level with it
    auto poeRotulo = [alto](QWidget *l, int direita, int topo) {
        const int h = std::max(13, l->fontMetrics().height());
        const int w = l->fontMetrics().horizontalAdvance(qobject_cast<QLabel *>(l)->text()) + 4;
        l->setGeometry(direita - w, topo + (alto - h) / 2, w, h);
    };

    // top block, in the page's coordinates (the key, the name and the image sit on the form)
    QWidget *edCodigo = c("Edit_CdClifor");
    const int larguraCodigo = fLarguraParaTexto(qobject_cast<QLineEdit *>(edCodigo), edCodigo->property("text").toString());
    const int colRotulo = margem + std::max({larguraCodigo, rotulo(c("Res_lbNmClifor")), rotulo(c("lbNuCpfCnpj")),
                                             rotulo(c("LbDtnasc"))});
    const int colCampo = colRotulo + 4;
    const int l0 = 4, l1 = l0 + passo, l2 = l1 + passo, l3 = l2 + passo;
    auto noForm = [&pagina](int x, int y) { return QPoint(x, y) + pagina; };

    edCodigo->setGeometry(QRect(noForm(colRotulo - larguraCodigo, l0), QSize(larguraCodigo, alto)));
    // the key's own label lies under this caption, which says the same: it takes no room
    c("lbCdCliFor")->setGeometry(edCodigo->x(), edCodigo->y(), 0, 0);
    CdCliFor->setGeometry(QRect(noForm(colCampo, l0), QSize(largura(CdCliFor, "CdCliFor"), alto)));
    poeRotulo(c("Res_lbNmClifor"), colRotulo, l1);
    NmCliFor->setGeometry(QRect(noForm(colCampo, l1), QSize(largura(NmCliFor, "NmCliFor"), alto)));
    poeRotulo(c("lbNuCpfCnpj"), colRotulo, l2);
    // wide enough for a CNPJ with letters in its first twelve places
    const int cpf = largura(NuCpfCnpj, "NuCpfCnpj", QStringLiteral("WW.WWW.WWW/WWWW-00"));
    NuCpfCnpj->setGeometry(colCampo, l2, cpf, alto);
    QWidget *lbAp = c("LbIdAprovado");
    const int ap = colCampo + cpf + 8 + rotulo(lbAp);
    poeRotulo(lbAp, ap, l2);
    IdAprovado->setGeometry(ap + 4, l2, largura(IdAprovado, "IdAprovado"), alto);
    poeRotulo(c("LbDtnasc"), colRotulo, l3);
    QWidget *dtNasc = c("dtNasc");
    dtNasc->setGeometry(colCampo, l3, largura(dtNasc, "dtNasc"), alto);

    // the address group: its labels in one column, the city's name and state beside its code
    auto *gbEnd = c("gbEndereco");
    const int gRotulo = margem + std::max({rotulo(c("lbDeEndereco")), rotulo(c("lbDeBairro1")), rotulo(c("lbCdCid")),
                                           rotulo(c("lbCdCep"))});
    const int gCampo = gRotulo + 4;
    const int g0 = 8, g1 = g0 + passo, g2 = g1 + passo, g3 = g2 + passo;
    QWidget *deEnd = c("DeEndereco"), *deBairro = c("deBairro"), *nmCid = c("NmCid"), *cdUf = c("cdUf"),
            *nmLogra = c("NmLogra");
    poeRotulo(c("lbDeEndereco"), gRotulo, g0);
    deEnd->setGeometry(gCampo, g0, largura(deEnd, "DeEndereco"), alto);
    poeRotulo(c("lbDeBairro1"), gRotulo, g1);
    deBairro->setGeometry(gCampo, g1, largura(deBairro, "deBairro"), alto);
    poeRotulo(c("lbCdCid"), gRotulo, g2);
    CdCid->setGeometry(gCampo, g2, largura(CdCid, "CdCid"), alto);
    nmCid->setGeometry(CdCid->geometry().right() + 4, g2, largura(nmCid, "NmCid"), alto);
    cdUf->setGeometry(nmCid->geometry().right() + 4, g2, largura(cdUf, "cdUf"), alto);
    poeRotulo(c("lbCdCep"), gRotulo, g3);
    CdCep->setGeometry(gCampo, g3, largura(CdCep, "CdCep"), alto);
    const int cep = CdCep->geometry().right() + 4;
    nmLogra->setGeometry(cep, g3, std::max(largura(nmLogra, "NmLogra"), cdUf->geometry().right() + 1 - cep), alto);

    // the left block is as wide as its widest row; both groups share that width
    int esquerda = base("gbEndereco").width();
    for (QWidget *w : std::initializer_list<QWidget *>{NmCliFor, IdAprovado, dtNasc})
        esquerda = std::max(esquerda, w->geometry().right() + 1 + margem);
    for (QWidget *w : std::initializer_list<QWidget *>{deEnd, deBairro, cdUf, nmLogra})
        esquerda = std::max(esquerda, w->geometry().right() + 1 + margem);
    const int topoEnd = l3 + passo + 4;
    gbEnd->setGeometry(0, topoEnd, esquerda, std::max(base("gbEndereco").height(), g3 + alto + 8));

    auto *gbCont = c("gbContato");
    QWidget *lbFone = c("lbNuFone"), *nuFone = c("NuFone"), *lbEmail = c("lbDeEmail"), *deEmail = c("DeEmail");
    poeRotulo(lbFone, gRotulo, 6);
    nuFone->setGeometry(gCampo, 6, largura(nuFone, "NuFone"), alto);
    const int email = nuFone->geometry().right() + 1 + 6 + rotulo(lbEmail);
    poeRotulo(lbEmail, email, 6);
    deEmail->setGeometry(email + 4, 6, std::max(largura(deEmail, "DeEmail"), esquerda - margem - email - 4), alto);
    const int larguraEsq = std::max(esquerda, deEmail->geometry().right() + 1 + margem);
    gbEnd->resize(larguraEsq, gbEnd->height());
    gbCont->setGeometry(0, gbEnd->geometry().bottom() + 4, larguraEsq, std::max(base("gbContato").height(), 6 + alto + 6));

    // the right column: the image beside the key and the name, the notes under it down to
    // the contact group's foot
    const int direita = larguraEsq + 10;
    auto *panel = c("Panel1");
    panel->setGeometry(QRect(noForm(direita, l0), base("Panel1")));
    c("Image1")->setGeometry(panel->contentsRect());
    QWidget *lbObs = c("lbDeObs");
    const int hObs = std::max(13, lbObs->fontMetrics().height());
    lbObs->setGeometry(direita, panel->geometry().bottom() + 1 - pagina.y() + 6, rotulo(lbObs), hObs);
    const int topoObs = lbObs->geometry().bottom() + 3;
    DeObs->setGeometry(direita, topoObs, base("DeObs").width(),
                       std::max(base("DeObs").height(), gbCont->geometry().bottom() + 1 - topoObs));

    // the form: at least the table's size, the page control filling it
    const int larguraForm = std::max({659, pagina.x() + DeObs->geometry().right() + 1 + margem + moldura,
                                   pagina.x() + panel->width() + direita + margem + moldura});
    const int altura = std::max(293, pagina.y() + gbCont->geometry().bottom() + 1 + margem + moldura);
    const QSize antes = size();
    setFixedSize(larguraForm, altura);
    PC->setGeometry(0, 0, larguraForm, altura);
    if (size() != antes)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(this)))
            sub->adjustSize();
}

void TfCadCliFor::FormataMascara(QObject *)
{
    const QString digitos = NuCpfCnpj->GetUnmaskedText();
    NuCpfCnpj->setEditMask(QString());
    if (idEstrangeiro->Value() != QLatin1String("S")) {
        const QString tipo = TpPessoa->Value();
        if (tipo == QLatin1String("J"))
            NuCpfCnpj->setEditMask(QString::fromLatin1(kMascaraCNPJ));
        else if (tipo == QLatin1String("F"))
            NuCpfCnpj->setEditMask(QStringLiteral("000.000.000-00;0;_"));
    }
    NuCpfCnpj->SetTextWhole(digitos);
}

void TfCadCliFor::ChecksClick(QObject *)
{
    QString legenda = QStringLiteral("Razão Social:");
    if (!idTran->isChecked() && !idFor->isChecked() && idCli->isChecked())
        legenda = QStringLiteral("Cliente:");
    lbNmCliFor->setText(legenda);
}

void TfCadCliFor::XollaMainRelatorio(QObject *sender)
{
    // no screen answers this name: the launcher checks the right and opens nothing
    fAbreTelaModulo(sender, QStringLiteral("RelCadCliFor"));
}
