#include "UPrdPesagemTimer.h"
#include "UQorConexao.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorEsperaServidor.h"
#include "UQorLogPane.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRelogio.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>

namespace {

QString horaMinuto(const QDateTime &d) { return d.toString(QStringLiteral("HH:mm")); }

} // namespace

TfPrdPesagemTimer::TfPrdPesagemTimer(QWidget *parent)
    : TfPrdPesagem(parent, "fPrdPesagemTimer", QStringLiteral("Pesagem com temporizador"),
                   QStringLiteral("RELPRDPESAGEMTIMER"))
{
    montaTela();
    FormCreate();
}

TfPrdPesagemTimer::~TfPrdPesagemTimer() = default;

void TfPrdPesagemTimer::montaTela()
{
    // created in the operator's order, which is the tab order (the number comes first)
    cdPro = fCampoCodigoPesagem(this, "cdPro");
    dePro = fCampoDescricaoPesagem(this, "dePro");
    cdUnMed = fCampoDescricaoPesagem(this, "cdUnMed");
    dtPesagem = fNomeado(new TQorDateEdit(this), "dtPesagem");
    hrPesagem = fNomeado(new TQorComboEdit(this), "hrPesagem");
    hrPesagem->setEditMask(QStringLiteral("00:00;1;_"));
    deObs = fNomeado(new TQorMemo(this), "deObs");
    deObs->setMaximumHeight(60);
    nuMinutos = fCampoPesoPesagem(this, "nuMinutos", 0);
    nuMinutos->setAlignment(Qt::AlignLeft);
    // the field shows "5 minutos" ("1 minuto", pMostraMinutos); fMinutos reads the number at its start
    nuMinutos->CheckOnExit = false;
    qtPesagem = fCampoPesoPesagem(this, "qtPesagem", 3);
    pCampoPesoCalculado(qtPesagem);
    vlPesoAtual = fCampoPesoPesagem(this, "vlPesoAtual", 3);
    pCampoPesoAtual(vlPesoAtual);
    lbUltimaPesagem = fNomeado(new TQorLabel(QStringLiteral("Tempo"), this), "lbUltimaPesagem");
    lbProximaPesagem = fNomeado(new TQorLabel(QStringLiteral("Tempo"), this), "lbProximaPesagem");
    for (TQorLabel *r : {lbUltimaPesagem, lbProximaPesagem})
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbAvisoPesagem = fNomeado(new TQorLabel(QString(), this), "lbAvisoPesagem");
    lbAvisoPesagem->setStyleSheet(QStringLiteral("color: #b00000;"));
    // one line whatever it says (the whole of it goes to the log pane): the screen keeps its
    // size and its buttons in sight
    lbAvisoPesagem->setWordWrap(false);
    lbAvisoPesagem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lbAvisoPesagem->setVisible(false);

    bSalvar = fNomeado(new TQorBitBtn(QStringLiteral("  Salvar"), this), "bSalvar");
    bSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bAjuda = fNomeado(new TQorBitBtn(QStringLiteral("Ajuda"), this), "bAjuda");
    bAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cbAtivar = fNomeado(new TQorCheckBox(QStringLiteral("Ativar balança"), this), "cbAtivar");
    cbAtivar->setVisible(false);

    pCriaBalanca(3);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // ticks keep to their seconds instead of drifting by each handler's time
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kIntervaloTimer);
    connect(Timer1, &QTimer::timeout, this, &TfPrdPesagemTimer::Timer1Timer);

    pLigaControles({nuPesagem, cdPro, dePro, cdUnMed, dtPesagem, hrPesagem, qtPesagem, deObs, nuMinutos, vlPesoAtual, bSalvar,
                    bAjuda, cbAtivar});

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
    tudo->addWidget(lbAvisoPesagem);
    tudo->addLayout(botoes);
    tudo->addWidget(cbAtivar);

    // ---- events ----
    pLigaEventos({nuPesagem, cdPro, dtPesagem, hrPesagem, deObs, nuMinutos}, {nuPesagem, cdPro, hrPesagem});
    pConsultaCampo(nuPesagem, QStringLiteral("CnsPrdPesagemTimer"));
    pConsultaCampo(cdPro, QStringLiteral("CnsCadPro"));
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
    pMostraMinutos(ok ? minutos : 0);

    balanca->bindAtivar(cbAtivar, true);
    Timer1->start();
}

void TfPrdPesagemTimer::pAjustaTela(QObject *, const QString &) {}

void TfPrdPesagemTimer::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    TfPrdPesagem::closeEvent(event);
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

void TfPrdPesagemTimer::pMostraMinutos(int n)
{
    nuMinutos->setDisplayFormat(std::abs(n) == 1 ? QStringLiteral("0\" minuto\"") : QStringLiteral("0\" minutos\""));
    nuMinutos->setValue(Currency::fromInt(n));
}

// ---- timer -----------------------------------------------------------------------

void TfPrdPesagemTimer::Timer1Timer()
{
    const int n = fMinutos();
    const QDateTime proxima = m_ultimaPesagem.addSecs(qint64(n) * 60);
    // the schedule counts from the opening, but no weighing was made then
    lbUltimaPesagem->setText(QStringLiteral("Última pesagem: ")
                             + (m_pesagemFeita.isValid() ? horaMinuto(m_pesagemFeita) : QStringLiteral("nenhuma")));
    lbProximaPesagem->setText(QStringLiteral("Próxima pesagem em: ") + horaMinuto(proxima));
    if (n > 0) {
        const QDateTime agora = fAgora();
        // while the program waits on the server the turn is skipped: the weighing is made at
        // the first tick once it answers
        if (agora >= proxima && !fEsperandoServidor()) {
            // the next one is counted from this tick, however late it came
            m_ultimaPesagem = agora;
            // a save still under way is not started again, but a box of a save by hand (the
            // network notice included) waits for an OK that may not come: the weighing goes on
            // at its turns meanwhile. A timed turn opens no box.
            if (!m_salvando || m_caixasAbertas > 0 || fAvisoConexaoAberto())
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
    QStringList resto;
    const int r = fLePesagem(campos, controles,
                             QStringLiteral("from prdPesagem p left join cadPro pro on (pro.cdPro = p.cdPro) where ")
                                 + fFiltroNumeroPesagemLigado(QStringLiteral("p")),
                             nuPesagem->Text(), &resto);
    if (r == kSQLErro)
        return;
    if (r == kSQLSemRegistro) {
        m_tpTelaCarregado.clear();
        const QDateTime agora = fAgora();
        dtPesagem->setDate(fDataTexto(agora.date()));
        hrPesagem->setText(horaMinuto(agora));
        return;
    }
    m_tpTelaCarregado = resto.value(0).trimmed();
}

bool TfPrdPesagemTimer::fCamposValidos(QObject *sender, bool salvar)
{
    // the interval typed is shown with its unit, in the singular for one minute
    if (sender == nuMinutos)
        pMostraMinutos(fMinutos());
    if (salvar && cdPro->Text().trimmed().isEmpty()) {
        // a timed turn names the field, and leaves the operator's cursor where it is
        if (m_peloTimer)
            pMensagemComplemento(this, nullptr, 1, 1, QStringLiteral(": Produto"));
        else
            pMensagem(this, cdPro, 1, 1);
        return false;
    }
    if ((salvar || sender == cdPro) && !fValidaProduto(cdPro, dePro, cdUnMed))
        return false;
    if ((salvar || sender == hrPesagem) && !fValidaHora(hrPesagem))
        return false;
    return true;
}

// ---- save, clear -------------------------------------------------------------------

void TfPrdPesagemTimer::XollaMainSalvar(QObject *)
{
    if (!m_salvando)
        salva(false);
}

void TfPrdPesagemTimer::salva(bool peloTimer)
{
    // a turn may come while the network notice of a save by hand waits for its OK: each
    // puts back what it found
    struct Fim {
        bool &salvando, &timer, &semFoco;
        bool antes, timerAntes, semFocoAntes;
        ~Fim()
        {
            salvando = antes;
            timer = timerAntes;
            semFoco = semFocoAntes;
        }
    } fim{m_salvando, m_peloTimer, m_checaSemFoco, m_salvando, m_peloTimer, m_checaSemFoco};
    m_salvando = true;
    m_peloTimer = peloTimer;
    // A timed turn saves in the background: whatever screen is in front keeps its cursor and
    // the keys typed into it (the focus given to a control of this screen would bring it to
    // the front, and the next Space would press "Salvar")
    m_checaSemFoco = peloTimer;

    // A timed turn runs unattended: what would be a box (a required field, a silent scale,
    // the network notice) is written on the screen and in the log pane instead, so that no
    // OK is needed for the next turn. A question still asks.
    QStringList recusas;
    std::optional<qordialogs::ScopedPresenter> semCaixa;
    if (!peloTimer) {
        // a save by hand tells with its boxes; while one is open the turns come under it
        QorMessagePresenter anterior = qorSetMessagePresenter(nullptr);
        qorSetMessagePresenter(anterior);
        semCaixa.emplace([this, anterior](const QorMessageRequest &r) {
            ++m_caixasAbertas;
            const auto fechada = qScopeGuard([this] { --m_caixasAbertas; });
            return anterior(r);
        });
    } else {
        QorMessagePresenter anterior = qorSetMessagePresenter(nullptr);
        qorSetMessagePresenter(anterior);
        semCaixa.emplace([&recusas, anterior](const QorMessageRequest &r) {
            if (r.kind == QorMessageRequest::Confirmation || !r.buttons.isEmpty())
                return anterior(r);
            recusas << r.text.trimmed();
            return QorAnswer::Ok;
        });
    }
    const QDateTime turno = fAgora();
    bool gravou = false;
    const auto conta = qScopeGuard([&] {
        if (peloTimer)
            pContaTurno(turno, gravou, recusas);
    });

    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // the timer never overwrites a weighing shown on the screen: each timed weighing is new
    const bool altera = XollaMain->Situacao == stAlt && !peloTimer;
    if (altera && fRecusaCaminhao(m_tpTelaCarregado)) {
        XollaMain->Erro = true;
        return;
    }

    // only a fresh reading: a silent scale writes neither a row nor the weight file
    const std::optional<Currency> peso = balanca->fPesoParaGravar();
    if (!peso) {
        XollaMain->Erro = true;
        // a save by hand is made again from there once the scale shows a weight; the timer's
        // leaves the operator's cursor alone
        if (!peloTimer)
            pFocaControle(bSalvar);
        return;
    }
    const QDateTime agora = fAgora();
    qtPesagem->setValue(*peso);
    dtPesagem->setDate(fDataTexto(agora.date()));
    hrPesagem->setText(horaMinuto(agora));
    const QString momento = fDataSQL(agora.date()) + u' ' + hrPesagem->Text();

    const int r = fGravaPesagem(altera,
                                {QStringLiteral("cdPro"), QStringLiteral("dtPesagem"), QStringLiteral("qtPesagem"),
                                 QStringLiteral("deObs")},
                                {cdPro->Text(), momento, qtPesagem->Text(), deObs->Text()});
    if (r != 0) {
        XollaMain->Erro = true;
        return;
    }

    XollaMain->Situacao = stAlt;
    m_pesagemFeita = agora;
    gravou = true;
    pGravaArquivoPeso(this, m_dirIntegracao, qtPesagem->Value(), balanca->decimais());
    XollaMain->Limpar(XollaMain);
    // ready for the next weighing; only a save by hand puts the cursor on "Salvar"
    if (peloTimer)
        XollaMain->Situacao = stInc;
    else
        pNovaPesagem();
}

void TfPrdPesagemTimer::pContaTurno(const QDateTime &turno, bool gravou, const QStringList &recusas)
{
    if (gravou && recusas.isEmpty()) {
        lbAvisoPesagem->clear();
        lbAvisoPesagem->setVisible(false);
        return;
    }
    QString motivo = recusas.join(u' ');
    if (motivo.isEmpty())
        motivo = fConexaoPerdida() ? fMensagem(270) : QStringLiteral("Nada foi gravado.");
    // saved, with something to say all the same (the weight file not written)
    const QString modelo = gravou ? QStringLiteral("Pesagem das %1 gravada: %2") : QStringLiteral("Pesagem das %1 não gravada: %2");
    // on the screen the first line of each reason (the network notice's "COMPUTADOR
    // DESCONECTADO DA REDE."), in the log pane the whole of it
    QStringList primeiras;
    for (const QString &recusa : recusas.isEmpty() ? QStringList{motivo} : recusas) {
        const QString primeira = recusa.section(u'\n', 0, 0, QString::SectionSkipEmpty).trimmed();
        if (!primeira.isEmpty())
            primeiras << primeira;
    }
    const QString texto = modelo.arg(horaMinuto(turno), motivo);
    const QString linha = modelo.arg(horaMinuto(turno), primeiras.join(u' '));
    lbAvisoPesagem->setText(linha);
    lbAvisoPesagem->setToolTip(texto);
    lbAvisoPesagem->setVisible(true);
    pAdicionaLog(QStringLiteral("Data/Hora: ") + turno.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("\r\n")
                 + windowTitle() + QStringLiteral(": ") + texto + QStringLiteral("\r\n") + QStringLiteral("=-").repeated(24)
                 + u'=');
    pMostraLog();
}

void TfPrdPesagemTimer::XollaMainLimpar(QObject *)
{
    // product, observation and interval stay for the next timed weighing; after a timed turn
    // the cursor stays where the operator has it
    pLimpaCampos(this, {nuPesagem, dtPesagem, hrPesagem, qtPesagem}, m_peloTimer ? nullptr : bSalvar);
    m_tpTelaCarregado.clear();
    XollaMain->Situacao = stInc;
}

// ---- other screens ---------------------------------------------------------------

void TfPrdPesagemTimer::bAjudaClick()
{
    fAbreTelaModulo(this, QStringLiteral("QUICKHELP"));
}
