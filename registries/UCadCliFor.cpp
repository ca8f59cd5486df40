// The partner screen's set-up: the switches and rights read at creation, the condensed
// layout of the parameter "TELA_RESUMIDA", the tax-number mask, the name label and the keys.

#include "UCadCliFor.h"
#include "UQorJanelaTela.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorAbreTela.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorServicos.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QShortcut>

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
    connect(bSalvar, &QPushButton::clicked, this, [this] { XollaMainSalvar(bSalvar); });
    // Esc closes the screen from any field, dropping what was typed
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

    // one NULL among the six flags makes the whole text NULL: all six off
    const QString flags = fSQLValor(this, QStringLiteral("select (IDCLIFOR_AVAL || IDCLIFOR_VEIC || IDCLIFOR_CPFCNPJ || "
                                                         "IDCLIMOSTRAABACONTR || IDCLIMOSTRAHISTORICO || "
                                                         "IDFILTRARFILIAL) cdX from sysconfig"))
                              .toString();
    auto flag = [&flags](int i) { return flags.size() > i && flags.at(i) == u'S'; };
    bCpfCnpjObrigatorio = flag(2);

    auto abaLigada = [this](const char *nome, bool ligada) {
        QWidget *a = campo(QString::fromLatin1(nome));
        a->setEnabled(ligada);
        PC->setTabVisible(PC->indexOf(a), ligada);
    };
    abaLigada("tsSuporte", false);
    if (!flag(0)) {
        // only hidden: nothing shows it again
        PC->setTabVisible(PC->indexOf(campo(QStringLiteral("tsAval"))), false);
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
                pAjustaRotulo(lb);
            } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
                g->setTitle(legenda);
            } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
                e->setText(legenda);
            }
        }
    }
    campo(QStringLiteral("lbDeObs"))->setFont([this] {
        QFont f = font();
        f.setPixelSize(12);
        return f;
    }());
    pAjustaRotulo(campo<QLabel>(QStringLiteral("lbDeObs")));
    campo(QStringLiteral("gbEndereco"))->setFont(font());
    PC->setFocusPolicy(Qt::NoFocus);
    PC->setCurrentWidget(tab);
    campo(QStringLiteral("cdUf"))->setFocusPolicy(Qt::NoFocus);
    IdAprovado->setCurrentIndex(0);
    auto *x = campo<TQorEdit>(QStringLiteral("xEsconde"));
    x->setEnabled(false);
    x->setReadOnly(true);

    // the tab order of the placement table
    const QList<QWidget *> ordem{CdCliFor, NmCliFor, NuCpfCnpj, campo(QStringLiteral("dtNasc")), IdAprovado,
                                campo(QStringLiteral("DeEndereco")), campo(QStringLiteral("deBairro")), CdCid, CdCep,
                                campo(QStringLiteral("NuFone")), campo(QStringLiteral("DeEmail")), DeObs};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    for (const char *nome : {"xEsconde", "gbTpRegistro", "Res_lbNmClifor", "Edit_CdClifor", "CdCliFor", "IdAprovado",
                             "gbContato", "gbEndereco", "Panel1"})
        campo(QString::fromLatin1(nome))->raise();
    // the name sits on the page beside its label, not under it
    NmCliFor->raise();
    for (const char *nome : {"tsEnder", "tsCont", "tsAval", "tsVeic", "tsFormaPgto", "tsContas", "tsSuporte"})
        PC->setTabVisible(PC->indexOf(campo(QString::fromLatin1(nome))), false);

    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    setFixedSize(659, 293);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(this)))
        sub->adjustSize();
    move(234, 228);
}

void TfCadCliFor::FormataMascara(QObject *)
{
    const QString digitos = NuCpfCnpj->GetUnmaskedText();
    NuCpfCnpj->setEditMask(QString());
    if (idEstrangeiro->Value() != QLatin1String("S")) {
        const QString tipo = TpPessoa->Value();
        if (tipo == QLatin1String("J"))
            NuCpfCnpj->setEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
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
