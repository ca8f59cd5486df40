#include "UPrdPesagemTimer.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRelogio.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTruckRecusada = QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela.");

QString horaMinuto(const QDateTime &d) { return d.toString(QStringLiteral("HH:mm")); }

} // namespace

TfPrdPesagemTimer::TfPrdPesagemTimer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fPrdPesagemTimer"));
    setWindowTitle(QStringLiteral("Pesagem com temporizador"));
    montaTela();
    FormCreate();
}

TfPrdPesagemTimer::~TfPrdPesagemTimer() = default;

void TfPrdPesagemTimer::montaTela()
{
    XollaMain = fNomeado(new TQorXolla(this), "XollaMain");
    XollaMain->ResetOnClear = false;

    nuPesagem = fNomeado(new TQorComboEdit(this), "nuPesagem");
    pCampoNumeroPesagem(nuPesagem);
    cdPro = fCampoCodigoPesagem(this, "cdPro");
    dePro = fCampoDescricaoPesagem(this, "dePro");
    cdUnMed = fCampoDescricaoPesagem(this, "cdUnMed");
    dtPesagem = fNomeado(new TQorDateEdit(this), "dtPesagem");
    hrPesagem = fNomeado(new TQorComboEdit(this), "hrPesagem");
    hrPesagem->setEditMask(QStringLiteral("00:00;1;_"));
    deObs = fNomeado(new TQorMemo(this), "deObs");
    deObs->setMaximumHeight(60);
    nuMinutos = fCampoPesoPesagem(this, "nuMinutos", 0);
    nuMinutos->setDisplayFormat(QStringLiteral("0\" minutos\""));
    nuMinutos->setAlignment(Qt::AlignLeft);
    // the field shows "5 minutos"; fMinutos reads the number at its start
    nuMinutos->CheckOnExit = false;
    qtPesagem = fCampoPesoPesagem(this, "qtPesagem", 3);
    qtPesagem->setReadOnly(true);
    qtPesagem->setFocusPolicy(Qt::NoFocus);
    qtPesagem->setColor(clBtnFace());
    vlPesoAtual = fCampoPesoPesagem(this, "vlPesoAtual", 3);
    pCampoPesoAtual(vlPesoAtual);
    lbUltimaPesagem = fNomeado(new TQorLabel(QStringLiteral("Tempo"), this), "lbUltimaPesagem");
    lbProximaPesagem = fNomeado(new TQorLabel(QStringLiteral("Tempo"), this), "lbProximaPesagem");
    for (TQorLabel *r : {lbUltimaPesagem, lbProximaPesagem})
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));

    bSalvar = fNomeado(new TQorBitBtn(QStringLiteral("  Salvar"), this), "bSalvar");
    bSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bAjuda = fNomeado(new TQorBitBtn(QStringLiteral("Ajuda"), this), "bAjuda");
    bAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cbAtivar = fNomeado(new TQorCheckBox(QStringLiteral("Ativar balança"), this), "cbAtivar");
    cbAtivar->setVisible(false);

    balanca = new LiveWeight(this);
    balanca->setObjectName(QStringLiteral("cpBalanca"));
    balanca->setCasasDecimais(3);
    connect(balanca, &LiveWeight::vlPesoAtualChanged, this, [this](Currency p) { vlPesoAtual->setValue(p); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // ticks keep to their seconds instead of drifting by each handler's time
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kIntervaloTimer);
    connect(Timer1, &QTimer::timeout, this, &TfPrdPesagemTimer::Timer1Timer);

    for (QorControlLink *c : std::initializer_list<QorControlLink *>{nuPesagem, cdPro, dePro, cdUnMed, dtPesagem, hrPesagem,
                                                                     qtPesagem, deObs, nuMinutos, vlPesoAtual, bSalvar,
                                                                     bAjuda, cbAtivar})
        c->XollaMain = XollaMain;

    // ---- layout ----
    nuPesagem->setFixedWidth(90);
    cdPro->setFixedWidth(70);
    cdUnMed->setFixedWidth(40);
    dtPesagem->setFixedWidth(100);
    hrPesagem->setFixedWidth(60);
    qtPesagem->setFixedWidth(110);
    nuMinutos->setFixedWidth(110);
    auto *dados = new QGridLayout;
    int l = 0;
    auto rotulo = [&](const QString &texto, Qt::Alignment a = Qt::AlignRight) {
        dados->addWidget(new TQorLabel(texto, this), l, 0, a);
    };
    rotulo(QStringLiteral("Número:"));
    dados->addWidget(nuPesagem, l++, 1, Qt::AlignLeft);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdPro);
        h->addWidget(dePro, 1);
        h->addWidget(cdUnMed);
        rotulo(QStringLiteral("Produto:"));
        dados->addLayout(h, l++, 1);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(dtPesagem);
        h->addWidget(new TQorLabel(QStringLiteral("Hora:"), this));
        h->addWidget(hrPesagem);
        h->addStretch();
        rotulo(QStringLiteral("Data 1:"));
        dados->addLayout(h, l++, 1);
    }
    rotulo(QStringLiteral("Peso:"));
    dados->addWidget(qtPesagem, l++, 1, Qt::AlignLeft);
    rotulo(QStringLiteral("Obs:"), Qt::AlignRight | Qt::AlignTop);
    dados->addWidget(deObs, l++, 1);
    rotulo(QStringLiteral("Salvar a cada:"));
    dados->addWidget(nuMinutos, l++, 1, Qt::AlignLeft);
    dados->setColumnStretch(1, 1);

    auto *tempo = new QVBoxLayout;
    tempo->addWidget(lbUltimaPesagem);
    tempo->addWidget(lbProximaPesagem);
    auto *atual = new QVBoxLayout;
    atual->addWidget(new TQorLabel(QStringLiteral("Peso na balança:"), this));
    atual->addWidget(vlPesoAtual);
    auto *meio = new QHBoxLayout;
    meio->addLayout(tempo, 1);
    meio->addLayout(atual, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bAjuda);
    botoes->addStretch();
    botoes->addWidget(bSalvar);

    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(8, 6, 8, 6);
    tudo->addLayout(dados);
    tudo->addLayout(meio);
    tudo->addLayout(botoes);
    tudo->addWidget(cbAtivar);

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
    for (QorFieldLink *f : std::initializer_list<QorFieldLink *>{nuPesagem, cdPro, dtPesagem, hrPesagem, deObs, nuMinutos})
        f->OnExit = [this](QObject *s) { ValidaCampos(s); };
    for (TQorComboEdit *e : {nuPesagem, cdPro, hrPesagem})
        e->OnButtonClick = [this](QObject *s) { XollaMain->Pesquisar(s); };
    connect(bSalvar, &QPushButton::clicked, this, [this] { XollaMainSalvar(bSalvar); });
    connect(bAjuda, &QPushButton::clicked, this, [this] { bAjudaClick(); });

    resize(600, 360);
}

void TfPrdPesagemTimer::FormCreate()
{
    balanca->pLeConfigBalanca();
    XollaMain->Situacao = stInc;
    m_ultimaPesagem = fAgora();

    m_dirIntegracao = fDirIntegracao(this);

    QString intervalo = fSQLValor(this, QStringLiteral("select coalesce((select vlparam1 from sysparam where cdparam = "
                                                       "'BALANÇAS_VESK'),'5') TEMPO from rdb$database"))
                            .toString()
                            .trimmed();
    if (intervalo.isEmpty())
        intervalo = QStringLiteral("5");
    bool ok = false;
    const int minutos = intervalo.toInt(&ok);
    if (!ok) {
        // a broken parameter stops the timed saves, not the screen and its scale
        qordialogs::warn(this, QStringLiteral("O intervalo do parâmetro 'BALANÇAS_VESK' (\"%1\") não é um número inteiro: "
                                              "as pesagens automáticas ficam paradas (0 minutos).")
                                   .arg(intervalo));
    }
    nuMinutos->setValue(Currency::fromInt(ok ? minutos : 0));

    balanca->bindAtivar(cbAtivar, true);
    Timer1->start();
}

void TfPrdPesagemTimer::pAjustaTela(QObject *, const QString &) {}

void TfPrdPesagemTimer::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    balanca->fechar();
    QWidget::closeEvent(event);
}

int TfPrdPesagemTimer::fMinutos() const
{
    // the field shows "5 minutos": the whole number at its start counts
    static const QRegularExpression numero(QStringLiteral("^\\s*(-?\\d+)"));
    QString texto = nuMinutos->text();
    texto.remove(u'.');
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// ---- timer -----------------------------------------------------------------------

void TfPrdPesagemTimer::Timer1Timer()
{
    const int n = fMinutos();
    const QDateTime proxima = m_ultimaPesagem.addSecs(qint64(n) * 60);
    lbUltimaPesagem->setText(QStringLiteral("Última pesagem: ") + horaMinuto(m_ultimaPesagem));
    lbProximaPesagem->setText(QStringLiteral("Próxima pesagem em: ") + horaMinuto(proxima));
    if (n > 0) {
        const QDateTime agora = fAgora();
        if (agora >= proxima) {
            // the next one is counted from this tick, however late it came
            m_ultimaPesagem = agora;
            // a save still under way (or its message still open) is not started again
            if (!m_salvando)
                salva(true);
        }
    } else {
        lbProximaPesagem->setText(QStringLiteral("Intervalo de minutos inválido"));
    }
    emit tique();
}

// ---- loading and field checks ----------------------------------------------------

void TfPrdPesagemTimer::carregaPesagem()
{
    const QStringList campos{QStringLiteral("p.nuPesagem"),
                             QStringLiteral("p.cdPro"),
                             QStringLiteral("pro.dePro"),
                             QStringLiteral("pro.cdUnMed"),
                             QStringLiteral("cast(p.dtPesagem as date) dtPesagem"),
                             fSQLHoraPesagem(QStringLiteral("p.dtPesagem"), QStringLiteral("hrPesagem")),
                             QStringLiteral("p.qtPesagem"),
                             QStringLiteral("p.deObs"),
                             QStringLiteral("p.tpTela")};
    const QList<QWidget *> controles{nuPesagem, cdPro, dePro, cdUnMed, dtPesagem, hrPesagem, qtPesagem, deObs};
    const QString sql = fSQLMonta(campos, QStringLiteral("from prdPesagem p left join cadPro pro on (pro.cdPro = p.cdPro) where ")
                                              + fFiltroNumeroPesagem(nuPesagem->Text(), QStringLiteral("p")));
    const int r = fSQLAbre(sql);
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return;
    }
    if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
        m_tpTelaCarregado.clear();
        const QDateTime agora = fAgora();
        dtPesagem->setDate(fDataTexto(agora.date()));
        hrPesagem->setText(horaMinuto(agora));
        return;
    }
    QorQuery &q = fSQLQuery();
    QStringList valores;
    for (int i = 0; i < campos.size(); ++i)
        valores << q.asString(i);
    for (int i = 0; i < controles.size(); ++i)
        pAtribuiValor(controles[i], valores[i]);
    m_tpTelaCarregado = valores.last().trimmed();
    XollaMain->Situacao = stAlt;
}

bool TfPrdPesagemTimer::validaProduto()
{
    const QString codigo = cdPro->Text().trimmed();
    if (codigo.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    const int r = fSQLSelect(this, {QStringLiteral("dePro"), QStringLiteral("cdUnMed")}, QStringLiteral("cadPro"),
                             QStringLiteral("cdPro = ") + fAspas(codigo) + QStringLiteral(" and tpPro <> 'G'"),
                             {dePro, cdUnMed});
    if (r == kSQLErro)
        return false;
    if (r == kSQLSemRegistro) {
        pMensagem(this, cdPro, 1, 504);
        return false;
    }
    return true;
}

bool TfPrdPesagemTimer::validaHora()
{
    if (XollaMain->Situacao == stLim || hrPesagem->GetUnmaskedText().trimmed().isEmpty())
        return true;
    if (fHoraValida(hrPesagem->Text()))
        return true;
    pMensagem(this, hrPesagem, 1, 30);
    return false;
}

void TfPrdPesagemTimer::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == nuPesagem) {
        carregaPesagem();
        return;
    }
    const bool salvar = sender == XollaMain;
    auto falha = [this] { XollaMain->Erro = true; };
    if (salvar && cdPro->Text().trimmed().isEmpty()) {
        pMensagem(this, cdPro, 1, 1);
        return falha();
    }
    if ((salvar || sender == cdPro) && !validaProduto())
        return falha();
    if ((salvar || sender == hrPesagem) && !validaHora())
        return falha();
}

// ---- save, delete, clear -----------------------------------------------------------

void TfPrdPesagemTimer::XollaMainSalvar(QObject *)
{
    if (!m_salvando)
        salva(false);
}

void TfPrdPesagemTimer::salva(bool peloTimer)
{
    m_salvando = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_salvando};

    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // the timer never overwrites a weighing shown on the screen: each timed weighing is new
    const bool altera = XollaMain->Situacao == stAlt && !peloTimer;
    if (altera && (m_tpTelaCarregado == QLatin1String("R") || m_tpTelaCarregado == QLatin1String("E"))) {
        qordialogs::warn(this, kTruckRecusada);
        XollaMain->Erro = true;
        return;
    }

    const QDateTime agora = fAgora();
    qtPesagem->setValue(vlPesoAtual->Value());
    dtPesagem->setDate(fDataTexto(agora.date()));
    hrPesagem->setText(horaMinuto(agora));
    const QString momento = fDataSQL(agora.date()) + u' ' + hrPesagem->Text();

    int r;
    if (altera) {
        r = fSQLUpdate(this, QStringLiteral("prdPesagem"),
                       {QStringLiteral("cdPro"), QStringLiteral("dtPesagem"), QStringLiteral("qtPesagem"), QStringLiteral("deObs")},
                       {cdPro->Text(), momento, qtPesagem->Text(), deObs->Text()}, fFiltroNumeroPesagem(nuPesagem->Text()),
                       true);
    } else {
        const QString numero = fProximoSequence(QStringLiteral("SQ_PRDPESAGEM_NUPESAGEM"));
        r = 1;
        if (!numero.isEmpty()) {
            r = fSQLInsert(this, QStringLiteral("prdPesagem"),
                           {QStringLiteral("nuPesagem"), QStringLiteral("cdPro"), QStringLiteral("dtPesagem"),
                            QStringLiteral("qtPesagem"), QStringLiteral("deObs")},
                           {numero, cdPro->Text(), momento, qtPesagem->Text(), deObs->Text()}, true);
            if (r == 0)
                nuPesagem->setText(numero);
        }
    }
    if (r != 0) {
        XollaMain->Erro = true;
        return;
    }

    XollaMain->Situacao = stAlt;
    pGravaArquivoPeso(this, m_dirIntegracao, qtPesagem->Value(), balanca->decimais());
    XollaMain->Limpar(XollaMain);
    pNovaPesagem();
}

void TfPrdPesagemTimer::XollaMainExcluir(QObject *)
{
    pExcluiPesagem(this, XollaMain, nuPesagem->Text());
}

void TfPrdPesagemTimer::XollaMainLimpar(QObject *)
{
    // product, observation and interval stay for the next timed weighing
    pLimpaCampos(this, {nuPesagem, dtPesagem, hrPesagem, qtPesagem}, bSalvar);
    m_tpTelaCarregado.clear();
    XollaMain->Situacao = stInc;
}

void TfPrdPesagemTimer::pNovaPesagem()
{
    XollaMain->Situacao = stInc;
    pFocaControle(bSalvar);
}

// ---- search, navigation, other screens -------------------------------------------

void TfPrdPesagemTimer::XollaMainPesquisar(QObject *sender)
{
    if (sender == nuPesagem)
        pConsultaFiltro(this, QStringLiteral("CnsPrdPesagemTimer"), nuPesagem, 1, QString());
    else if (sender == cdPro)
        pConsulta(this, QStringLiteral("CnsCadPro"), cdPro, 1);
}

void TfPrdPesagemTimer::XollaMainNavega(QChar direcao)
{
    pNavegaRegistro(this, nuPesagem, QStringLiteral("a.nuPesagem"), QStringLiteral("prdPesagem a"), direcao, QString(),
                    QString());
}

void TfPrdPesagemTimer::XollaMainRelatorio(QObject *)
{
    fAbreTelaModulo(this, QStringLiteral("RELPRDPESAGEMTIMER"));
}

void TfPrdPesagemTimer::bAjudaClick()
{
    fAbreTelaModulo(this, QStringLiteral("QUICKHELP"));
}
