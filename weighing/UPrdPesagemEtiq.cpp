#include "UPrdPesagemEtiq.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDigitos.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRelogio.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A scanned label code is 13 digits; the number itself fits far fewer.
constexpr int kDigitosEtiqueta = 19;

const QString kTruckRecusada = QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela.");

} // namespace

TfPrdPesagemEtiq::TfPrdPesagemEtiq(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fPrdPesagemEtiq"));
    setWindowTitle(QStringLiteral("Expedição e impressão de etiquetas"));
    montaTela();
    // creation: the scale settings, a new weighing, the port opened by the ticked box
    balanca->pLeConfigBalanca();
    XollaMain->Situacao = stInc;
    balanca->bindAtivar(cbAtivar, true);
}

TfPrdPesagemEtiq::~TfPrdPesagemEtiq() = default;

void TfPrdPesagemEtiq::montaTela()
{
    XollaMain = fNomeado(new TQorXolla(this), "XollaMain");
    XollaMain->ResetOnClear = false;

    // created in the operator's order, which is the tab order
    nuPesagem = fNomeado(new TQorComboEdit(this), "nuPesagem");
    pSoDigitos(nuPesagem, kDigitosEtiqueta);
    dtPesagem = fNomeado(new TQorDateEdit(this), "dtPesagem");
    cdClifor = fCampoCodigoPesagem(this, "cdClifor");
    nmCliFor = fCampoDescricaoPesagem(this, "nmCliFor");
    cdPro = fCampoCodigoPesagem(this, "cdPro");
    dePro = fCampoDescricaoPesagem(this, "dePro");
    cdUnMed = fCampoDescricaoPesagem(this, "cdUnMed");
    vlPesoTar = fCampoPesoPesagem(this, "vlPesoTar", 2);
    nuLote = fNomeado(new TQorEdit(this), "nuLote");
    nuLote->setMaxLength(30);
    qtMilheiro = fCampoPesoPesagem(this, "qtMilheiro", 0);
    deObs = fNomeado(new TQorMemo(this), "deObs");
    deObs->setMaximumHeight(60);
    qtPesagem = fCampoPesoPesagem(this, "qtPesagem", 3);
    qtLiquido = fCampoPesoPesagem(this, "qtLiquido", 3);
    for (TQorNumericEdit *e : {qtPesagem, qtLiquido}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clBtnFace());
    }
    vlPesoAtual = fCampoPesoPesagem(this, "vlPesoAtual", 3);
    pCampoPesoAtual(vlPesoAtual);

    bSalvar = fNomeado(new TQorBitBtn(QStringLiteral("  Salvar / Imprimir"), this), "bSalvar");
    bSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bSalvar->setMinimumHeight(40);
    cbVisualizar = fNomeado(new TQorCheckBox(QStringLiteral("Visualizar impressão"), this), "cbVisualizar");
    cbAtivar = fNomeado(new TQorCheckBox(QStringLiteral("Ativar balança"), this), "cbAtivar");
    bConfig = fNomeado(new TQorBitBtn(QStringLiteral(" Configurar"), this), "bConfig");
    bConfig->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    balanca = new LiveWeight(this);
    balanca->setObjectName(QStringLiteral("cpBalanca"));
    balanca->setCasasDecimais(3);
    connect(balanca, &LiveWeight::vlPesoAtualChanged, this, [this](Currency p) { vlPesoAtual->setValue(p); });

    for (QorControlLink *c : std::initializer_list<QorControlLink *>{
             nuPesagem, dtPesagem, cdClifor, nmCliFor, cdPro, dePro, cdUnMed, deObs, qtPesagem, vlPesoTar, qtLiquido,
             nuLote, qtMilheiro, vlPesoAtual, cbAtivar, cbVisualizar, bSalvar, bConfig})
        c->XollaMain = XollaMain;

    // ---- layout ----
    nuPesagem->setFixedWidth(130);
    dtPesagem->setFixedWidth(100);
    cdClifor->setFixedWidth(70);
    cdPro->setFixedWidth(70);
    cdUnMed->setFixedWidth(40);
    for (QWidget *w : {qtPesagem, vlPesoTar, qtLiquido, qtMilheiro})
        w->setFixedWidth(110);

    auto *dados = new QGridLayout;
    dados->setHorizontalSpacing(6);
    dados->setVerticalSpacing(4);
    int l = 0;
    auto linha = [&](const QString &texto, std::initializer_list<QWidget *> campos, bool estica = true) {
        dados->addWidget(new TQorLabel(texto, this), l, 0, Qt::AlignRight);
        auto *h = new QHBoxLayout;
        for (QWidget *w : campos)
            h->addWidget(w, w == campos.begin()[0] || !estica ? 0 : 1);
        if (!estica)
            h->addStretch();
        dados->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Número:"), {nuPesagem}, false);
    linha(QStringLiteral("Data:"), {dtPesagem}, false);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdClifor);
        h->addWidget(nmCliFor, 1);
        dados->addWidget(new TQorLabel(QStringLiteral("Fornecedor/Cliente:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdPro);
        h->addWidget(dePro, 1);
        h->addWidget(cdUnMed);
        dados->addWidget(new TQorLabel(QStringLiteral("Produto:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(nuLote, 1);
        h->addWidget(new TQorLabel(QStringLiteral("Milheiro:"), this));
        h->addWidget(qtMilheiro);
        dados->addWidget(new TQorLabel(QStringLiteral("Lote:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    dados->addWidget(new TQorLabel(QStringLiteral("Obs:"), this), l, 0, Qt::AlignRight | Qt::AlignTop);
    dados->addWidget(deObs, l++, 1);
    dados->setColumnStretch(1, 1);

    auto *pesos = new QGridLayout;
    pesos->addWidget(new TQorLabel(QStringLiteral("Peso bruto:"), this), 0, 0, Qt::AlignRight);
    pesos->addWidget(qtPesagem, 0, 1);
    pesos->addWidget(new TQorLabel(QStringLiteral("Tara:"), this), 1, 0, Qt::AlignRight);
    pesos->addWidget(vlPesoTar, 1, 1);
    pesos->addWidget(new TQorLabel(QStringLiteral("Peso líquido:"), this), 2, 0, Qt::AlignRight);
    pesos->addWidget(qtLiquido, 2, 1);
    auto *atual = new QVBoxLayout;
    atual->addWidget(new TQorLabel(QStringLiteral("Peso na balança:"), this));
    atual->addWidget(vlPesoAtual);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(cbAtivar);
    caixas->addWidget(cbVisualizar);
    caixas->addStretch();
    atual->addLayout(caixas);
    pesos->addLayout(atual, 0, 2, 3, 1);
    pesos->setColumnStretch(2, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bConfig);
    botoes->addStretch();
    botoes->addWidget(bSalvar);

    // the function keys of the screen
    auto *legenda = new QGroupBox(this);
    auto *teclas = new QGridLayout(legenda);
    teclas->setContentsMargins(6, 2, 6, 2);
    teclas->setVerticalSpacing(0);
    const struct {
        const char *tecla;
        const char *acao;
    } legendas[] = {{"F2", "Salvar"},
                    {"Shift + F2", "Excluir"},
                    {"F4", "Pesquisar"},
                    {"F5", "Limpar/Incluir novo"},
                    {"F6", "Relatórios"},
                    {"Ctrl + F7", "Primeiro registro"},
                    {"F7", "Registro anterior"},
                    {"F8", "Registro posterior"},
                    {"Ctrl + F8", "Último registro"}};
    int i = 0;
    for (const auto &lg : legendas) {
        auto *t = new TQorLabel(QString::fromUtf8(lg.tecla), legenda);
        t->setStyleSheet(QStringLiteral("font-weight: bold;"));
        teclas->addWidget(t, i % 5, (i / 5) * 2);
        teclas->addWidget(new TQorLabel(QString::fromUtf8(lg.acao), legenda), i % 5, (i / 5) * 2 + 1);
        ++i;
    }

    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(8, 6, 8, 6);
    tudo->setSpacing(6);
    tudo->addLayout(dados);
    tudo->addLayout(pesos);
    tudo->addLayout(botoes);
    tudo->addWidget(legenda);

    // ---- events ----
    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnPrimeiro = [this](QObject *) { XollaMainNavega(u'P'); };
    XollaMain->OnAnterior = [this](QObject *) { XollaMainNavega(u'A'); };
    XollaMain->OnPosterior = [this](QObject *) { XollaMainNavega(u'S'); };
    XollaMain->OnUltimo = [this](QObject *) { XollaMainNavega(u'U'); };
    XollaMain->OnRelatorio = [this](QObject *s) { XollaMainRelatorio(s); };
    for (QorFieldLink *f : std::initializer_list<QorFieldLink *>{nuPesagem, dtPesagem, cdClifor, cdPro, deObs, vlPesoTar,
                                                                  nuLote, qtMilheiro})
        f->OnExit = [this](QObject *s) { ValidaCampos(s); };
    for (TQorComboEdit *e : {nuPesagem, cdClifor, cdPro})
        e->OnButtonClick = [this](QObject *s) { XollaMain->Pesquisar(s); };
    connect(bSalvar, &QPushButton::clicked, this, [this] { XollaMainSalvar(bSalvar); });
    connect(bConfig, &QPushButton::clicked, this, [this] { bConfigClick(); });

    resize(640, 470);
}

void TfPrdPesagemEtiq::closeEvent(QCloseEvent *event)
{
    balanca->fechar();
    QWidget::closeEvent(event);
}

QString TfPrdPesagemEtiq::fNumeroEtiqueta(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.size() <= 11)
        return t;
    t.chop(1);
    // the number's own digits; one too large for a number stays as digits and is never found
    int zeros = 0;
    while (zeros < t.size() - 1 && t.at(zeros) == u'0')
        ++zeros;
    return t.mid(zeros);
}

// ---- loading and field checks ----------------------------------------------------

void TfPrdPesagemEtiq::carregaPesagem()
{
    const QString lido = nuPesagem->Text();
    const QString numero = fNumeroEtiqueta(lido);
    if (numero != lido.trimmed())
        nuPesagem->setText(numero);

    const QStringList campos{QStringLiteral("p.nuPesagem"), QStringLiteral("cast(p.dtPesagem as date) dtPesagem"),
                             QStringLiteral("cli.cdCliFor"), QStringLiteral("cli.nmCliFor"),
                             QStringLiteral("p.nuLote"),     QStringLiteral("p.qtMilheiro"),
                             QStringLiteral("p.cdPro"),      QStringLiteral("pro.dePro"),
                             QStringLiteral("pro.cdUnMed"),  QStringLiteral("p.qtPesagem"),
                             QStringLiteral("p.vlPesoTar"),  QStringLiteral("p.deObs"),
                             QStringLiteral("p.tpTela")};
    const QList<QWidget *> controles{nuPesagem, dtPesagem, cdClifor, nmCliFor,  nuLote,    qtMilheiro,
                                     cdPro,     dePro,     cdUnMed,  qtPesagem, vlPesoTar, deObs};
    const QString sql = fSQLMonta(campos, QStringLiteral("from prdPesagem p left join cadCliFor cli on (cli.cdCliFor = "
                                                         "p.cdCliFor) left join cadPro pro on (pro.cdPro = p.cdPro) where ")
                                              + fFiltroNumeroPesagem(numero, QStringLiteral("p")));
    const int r = fSQLAbre(sql);
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return;
    }
    if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
        m_tpTelaCarregado.clear();
        dtPesagem->setDate(fDataTexto(fAgora().date()));
    } else {
        QorQuery &q = fSQLQuery();
        QStringList valores;
        for (int i = 0; i < campos.size(); ++i)
            valores << q.asString(i);
        for (int i = 0; i < controles.size(); ++i)
            pAtribuiValor(controles[i], valores[i]);
        m_tpTelaCarregado = valores.last().trimmed();
        XollaMain->Situacao = stAlt;
    }
    pCalculaLiquido();
}

bool TfPrdPesagemEtiq::validaCliFor()
{
    const QString codigo = cdClifor->Text().trimmed();
    if (codigo.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    const int r = fSQLSelect(this, {QStringLiteral("nmCliFor")}, QStringLiteral("cadCliFor"),
                             QStringLiteral("cdCliFor = ") + fAspas(codigo), {nmCliFor});
    if (r == kSQLErro)
        return false;
    if (r == kSQLSemRegistro) {
        pMensagem(this, cdClifor, 1, 511);
        return false;
    }
    return true;
}

bool TfPrdPesagemEtiq::validaProduto()
{
    const QString codigo = cdPro->Text().trimmed();
    if (codigo.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    // the product's tare only goes into a zero tare: one typed, or brought by an earlier
    // product, is handed back unchanged by the select
    const Currency tara = vlPesoTar->Value();
    const QString terceiro = tara.isZero() ? QStringLiteral("vlPesoTar") : fValorSQL(tara);
    const int r = fSQLSelect(this, {QStringLiteral("dePro"), QStringLiteral("cdUnMed"), terceiro}, QStringLiteral("cadPro"),
                             QStringLiteral("cdPro = ") + fAspas(codigo) + QStringLiteral(" and tpPro <> 'G'"),
                             {dePro, cdUnMed, vlPesoTar});
    if (r == kSQLErro)
        return false;
    if (r == kSQLSemRegistro) {
        pMensagem(this, cdPro, 1, 504);
        return false;
    }
    pCalculaLiquido();
    return true;
}

void TfPrdPesagemEtiq::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == nuPesagem) {
        carregaPesagem();
        return;
    }
    const bool salvar = sender == XollaMain;
    auto falha = [this] { XollaMain->Erro = true; };
    if (salvar) {
        if (fDataSQLCampo(dtPesagem).isEmpty()) {
            pMensagem(this, dtPesagem, 1, 1);
            return falha();
        }
        if (cdClifor->Text().trimmed().isEmpty()) {
            pMensagem(this, cdClifor, 1, 1);
            return falha();
        }
        if (cdPro->Text().trimmed().isEmpty()) {
            pMensagem(this, cdPro, 1, 1);
            return falha();
        }
    }
    if ((salvar || sender == cdClifor) && !validaCliFor())
        return falha();
    if ((salvar || sender == cdPro) && !validaProduto())
        return falha();
}

void TfPrdPesagemEtiq::pCalculaLiquido()
{
    qtLiquido->setValue(qtPesagem->Value() - vlPesoTar->Value());
}

// ---- save, delete, clear -----------------------------------------------------------

void TfPrdPesagemEtiq::XollaMainSalvar(QObject *)
{
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // a truck's weights and times belong to the truck screen
    if (XollaMain->Situacao == stAlt && (m_tpTelaCarregado == QLatin1String("R") || m_tpTelaCarregado == QLatin1String("E"))) {
        qordialogs::warn(this, kTruckRecusada);
        XollaMain->Erro = true;
        return;
    }

    const Currency anterior = qtPesagem->Value();
    qtPesagem->setValue(vlPesoAtual->Value());
    pCalculaLiquido();

    const QStringList colunas{QStringLiteral("dtPesagem"), QStringLiteral("cdCliFor"),  QStringLiteral("nuLote"),
                              QStringLiteral("qtMilheiro"), QStringLiteral("cdPro"),    QStringLiteral("qtPesagem"),
                              QStringLiteral("vlPesoTar"), QStringLiteral("deObs")};
    const QVariantList valores{fDataSQLCampo(dtPesagem), cdClifor->Text(),  nuLote->text(),    qtMilheiro->Text(),
                               cdPro->Text(),            qtPesagem->Text(), vlPesoTar->Text(), deObs->Text()};
    int r;
    const QString numeroAnterior = nuPesagem->Text();
    if (XollaMain->Situacao == stAlt) {
        r = fSQLUpdate(this, QStringLiteral("prdPesagem"), colunas, valores, fFiltroNumeroPesagem(nuPesagem->Text()), true);
    } else {
        const QString numero = fProximoSequence(QStringLiteral("SQ_PRDPESAGEM_NUPESAGEM"));
        r = 1;
        if (!numero.isEmpty()) {
            nuPesagem->setText(numero);
            r = fSQLInsert(this, QStringLiteral("prdPesagem"), QStringList{QStringLiteral("nuPesagem")} + colunas,
                           QVariantList{numero} + valores, true);
        }
    }
    if (r != 0) {
        XollaMain->Erro = true;
        nuPesagem->setText(numeroAnterior);
        qtPesagem->setValue(anterior);
        pCalculaLiquido();
        return;
    }

    XollaMain->Situacao = stAlt;
    const QChar vista = cbVisualizar->isChecked() ? u'T' : u'D';
    emit etiquetaPedida(vista);
    pRelatorioFRSimples(this, QStringLiteral("UFrPrdPesagemEtiq"), {QStringLiteral("PCDFIL"), QStringLiteral("PNUPESAGEM")},
                        {fAspas(fFilialAtual()), nuPesagem->Text()}, {}, {}, {}, {}, vista);
    XollaMain->Limpar(XollaMain);
    pNovaPesagem();
}

void TfPrdPesagemEtiq::XollaMainExcluir(QObject *)
{
    pExcluiPesagem(this, XollaMain, nuPesagem->Text());
}

void TfPrdPesagemEtiq::XollaMainLimpar(QObject *)
{
    const bool ativo = cbAtivar->isChecked();
    if (!nuPesagem->Text().trimmed().isEmpty()) {
        // the next piece: client, product, tare, batch, milheiro, date and observation stay
        pLimpaCampos(this, {nuPesagem, qtPesagem}, cdClifor);
    } else {
        pLimpaCampos(this, {this}, nuPesagem);
        // the live weight is the scale's, not the form's
        vlPesoAtual->setValue(balanca->vlPesoAtual());
    }
    if (cbAtivar->isChecked() != ativo)
        cbAtivar->setChecked(ativo);
    m_tpTelaCarregado.clear();
    pCalculaLiquido();
    XollaMain->Situacao = stInc;
}

void TfPrdPesagemEtiq::pNovaPesagem()
{
    XollaMain->Situacao = stInc;
    pFocaControle(bSalvar);
}

// ---- search, navigation, other screens -------------------------------------------

void TfPrdPesagemEtiq::XollaMainPesquisar(QObject *sender)
{
    if (sender == nuPesagem)
        pConsulta(this, QStringLiteral("CnsPrdPesagemEtiq"), nuPesagem, 1);
    else if (sender == cdPro)
        pConsulta(this, QStringLiteral("CnsCadPro"), cdPro, 1);
    else if (sender == cdClifor)
        pConsulta(this, QStringLiteral("CnsCadCliFor"), cdClifor, 1);
}

void TfPrdPesagemEtiq::XollaMainNavega(QChar direcao)
{
    pNavegaRegistro(this, nuPesagem, QStringLiteral("a.nuPesagem"), QStringLiteral("prdPesagem a"), direcao, QString(),
                    QString());
}

void TfPrdPesagemEtiq::XollaMainRelatorio(QObject *)
{
    fAbreTelaModulo(this, QStringLiteral("RELPRDPESAGEMETIQ"));
}

void TfPrdPesagemEtiq::bConfigClick()
{
    fAbreTelaModulo(this, QStringLiteral("ADMCONFIGBALANCA"));
}
