#include "UPrdPesagemTransp.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UQorConexao.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDigitos.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorRelogio.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include "FbClient.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <utility>

namespace {

const QString kModoExpedicao = QStringLiteral("EXPEDIÇÃO");
const QString kConsultaPesagem = QStringLiteral("CnsPrdPesagemTransp");
// The ticket an exit prints.
const QString kModeloTicket = QStringLiteral("UFrPrdPesagemTransp");

TQorLabel *rotulo(QWidget *parent, const char *nome, const QString &texto)
{
    return fNomeado(new TQorLabel(texto, parent), nome);
}

QString dataTexto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString dataHoje() { return dataTexto(fAgora().date()); }
QString horaAgora() { return fAgora().time().toString(QStringLiteral("HH:mm")); }

// How often a cleared screen's entry time is brought up to the clock.
constexpr int kRelogioEntradaMs = 1000;

// The history's column (1-based) a search typed in it starts on: the one the operator
// moved to when the text can begin its values, else "Placa" for a letter (a plate begins
// with one) and "Nº" for anything else. Searched on "Nº", a plate found nothing.
int colunaPesquisaHistorico(const QorQueryDataSet *ds, const QString &texto, int coluna)
{
    if (texto.isEmpty() || !ds->Active())
        return coluna;
    const bool letra = texto.at(0).isLetter();
    const QString campo = coluna >= 1 && coluna <= ds->FieldCount() ? ds->FieldName(coluna - 1).toUpper() : QString();
    const bool deLetras = campo == QLatin1String("NUPLACA") || campo == QLatin1String("NUPLACA2")
                          || campo == QLatin1String("TPPESAGEM");
    if (campo == QLatin1String("NMMOTORISTA") || (!campo.isEmpty() && deLetras == letra))
        return coluna;
    const int outra = ds->FieldIndex(letra ? QStringLiteral("NUPLACA") : QStringLiteral("NUPESAGEM"));
    return outra >= 0 ? outra + 1 : coluna;
}

} // namespace

TfPrdPesagemTransp::TfPrdPesagemTransp(QWidget *parent)
    : TfPrdPesagem(parent, "fPrdPesagemTransp", QStringLiteral("Pesagem de caminhões"),
                   QStringLiteral("RELPRDPESAGEMTRANSP"))
{
    montaTela();
    FormCreate();
}

TfPrdPesagemTransp::~TfPrdPesagemTransp() = default;

TfPrdPesagemExpedicao::TfPrdPesagemExpedicao(QWidget *parent)
    : TfPrdPesagemTransp(parent)
{
    setObjectName(QStringLiteral("fPrdPesagemExpedicao"));
}

QChar TfPrdPesagemTransp::tpTela() const
{
    return m_expedicao ? u'E' : u'R';
}

QString TfPrdPesagemTransp::modoSQL() const
{
    return fAspas(QString(tpTela()));
}

void TfPrdPesagemTransp::montaTela()
{
    // created in the operator's order, which is the tab order (the number comes first)
    nuPlaca = fNomeado(new TQorComboEdit(this), "nuPlaca");
    nuPlaca->setEditMask(QString::fromLatin1(kMascaraPlaca));
    nuPlaca2 = fNomeado(new TQorComboEdit(this), "nuPlaca2");
    nuPlaca2->setEditMask(QString::fromLatin1(kMascaraPlaca));
    nmMotorista = fNomeado(new TQorEdit(this), "nmMotorista");
    nmMotorista->setMaxLength(100);
    cdPro = fCampoCodigoPesagem(this, "cdPro");
    dePro = fCampoDescricaoPesagem(this, "dePro");
    cdUnMed = fCampoDescricaoPesagem(this, "cdUnMed");
    cdClifor = fCampoCodigoPesagem(this, "cdClifor");
    nmCliFor = fCampoDescricaoPesagem(this, "nmCliFor");
    nuNota = fNomeado(new TQorEdit(this), "nuNota");
    nuNota->setMaxLength(20);
    cdTrans = fCampoCodigoPesagem(this, "cdTrans");
    nmTrans = fCampoDescricaoPesagem(this, "nmTrans");
    vlPesoNF = fCampoPesoPesagem(this, "vlPesoNF", 3);
    vlPesoEmbal = fCampoPesoPesagem(this, "vlPesoEmbal", 3);
    dtPesagem = fNomeado(new TQorDateEdit(this), "dtPesagem");
    hrPesagem = fNomeado(new TQorComboEdit(this), "hrPesagem");
    hrPesagem->setEditMask(QStringLiteral("00:00;1;_"));
    dtFecha = fNomeado(new TQorDateEdit(this), "dtFecha");
    hrFecha = fNomeado(new TQorComboEdit(this), "hrFecha");
    hrFecha->setEditMask(QStringLiteral("00:00;1;_"));
    qtPesagem = fCampoPesoPesagem(this, "qtPesagem", 0);
    qtSaida = fCampoPesoPesagem(this, "qtSaida", 0);
    qtLiquido = fCampoPesoPesagem(this, "qtLiquido", 0);
    pCampoPesoCalculado(qtLiquido);
    vlPesoAtual = fCampoPesoPesagem(this, "vlPesoAtual", 0);
    pCampoPesoAtual(vlPesoAtual);

    rbAuto = fNomeado(new QRadioButton(QStringLiteral("Automática"), this), "rbAuto");
    rbManual = fNomeado(new QRadioButton(QStringLiteral("Manual (senha)"), this), "rbManual");
    rbAuto->setChecked(true);
    tpPesagem = fNomeado(new TQorEdit(this), "tpPesagem");
    tpPesagem->setVisible(false);

    bSalvar = fNomeado(new TQorBitBtn(QStringLiteral("  Salvar"), this), "bSalvar");
    bSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bVisualizar = fNomeado(new TQorBitBtn(this), "bVisualizar");
    bVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    bVisualizar->setToolTip(QStringLiteral("Visualiza impressão"));
    bImprimir = fNomeado(new TQorBitBtn(this), "bImprimir");
    bImprimir->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    bImprimir->setToolTip(QStringLiteral("Imprime diretamente"));
    bHistorico = fNomeado(new TQorBitBtn(QStringLiteral("Histórico"), this), "bHistorico");
    bAjuda = fNomeado(new TQorBitBtn(QStringLiteral("Ajuda"), this), "bAjuda");
    bAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    pnBotoes = fNomeado(new QFrame(this), "pnBotoes");
    pnBotoes->setAutoFillBackground(true);
    sbEntrada = fNomeado(new QToolButton(pnBotoes), "sbEntrada");
    // Alt+E and Alt+D choose the direction from any field (letters the main menu leaves free)
    sbEntrada->setText(QStringLiteral("&Entrada"));
    sbSaida = fNomeado(new QToolButton(pnBotoes), "sbSaida");
    sbSaida->setText(QStringLiteral("Saí&da"));
    m_direcao = new QButtonGroup(this);
    m_direcao->setExclusive(true);
    for (QToolButton *b : {sbEntrada, sbSaida}) {
        b->setCheckable(true);
        b->setMinimumSize(110, 34);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // flat on the coloured panel: the white caption of the direction not chosen is read
        // against the panel's colour, not against a light button face
        b->setAutoRaise(true);
        m_direcao->addButton(b);
    }
    sbEntrada->setChecked(true);

    pnGrade = fNomeado(new QFrame(this), "pnGrade");
    dtEntradaIni = fNomeado(new TQorDateEdit(pnGrade), "dtEntradaIni");
    dtEntradaFim = fNomeado(new TQorDateEdit(pnGrade), "dtEntradaFim");
    dtSaidaIni = fNomeado(new TQorDateEdit(pnGrade), "dtSaidaIni");
    dtSaidaFim = fNomeado(new TQorDateEdit(pnGrade), "dtSaidaFim");
    bAtualizar = fNomeado(new TQorBitBtn(QStringLiteral("Atuali&zar"), pnGrade), "bAtualizar");
    bAtualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    gdPesagem = fNomeado(new TQorDisplayGrid(pnGrade), "gdPesagem");
    gdPesagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdPesagem->setSelectionMode(QAbstractItemView::SingleSelection);
    // one stop of the screen: Tab passes through it, F5 clears the screen from it
    gdPesagem->SetParadaDaTela(true);
    cdsPesagem = fNomeado(new QorQueryDataSet(this), "cdsPesagem");

    cbAtivar = fNomeado(new TQorCheckBox(QStringLiteral("Ativar balança"), this), "cbAtivar");
    cbAtivar->setVisible(false);
    pCriaBalanca();

    lbPeso1 = rotulo(this, "lbPeso1", QStringLiteral("Peso 1:"));
    lbPeso2 = rotulo(this, "lbPeso2", QStringLiteral("Peso 2:"));
    lbData1 = rotulo(this, "lbData1", QStringLiteral("Data 1:"));
    lbData2 = rotulo(this, "lbData2", QStringLiteral("Data 2:"));
    lbFiltro1 = rotulo(pnGrade, "lbFiltro1", QStringLiteral("Filtro 1:"));
    lbFiltro2 = rotulo(pnGrade, "lbFiltro2", QStringLiteral("Filtro 2:"));

    // every data control answers the function keys through the controller
    pLigaControles({nuPesagem, nuPlaca, nuPlaca2, nmMotorista, cdPro, dePro, cdUnMed, cdClifor, nmCliFor, nuNota, cdTrans,
                    nmTrans, vlPesoNF, vlPesoEmbal, dtPesagem, hrPesagem, dtFecha, hrFecha, qtPesagem, qtSaida, qtLiquido,
                    vlPesoAtual, tpPesagem, bSalvar, bVisualizar, bImprimir, bHistorico, bAjuda, bAtualizar, dtEntradaIni,
                    dtEntradaFim, dtSaidaIni, dtSaidaFim, cbAtivar});

    // ---- layout ----
    auto *dados = new QGridLayout;
    dados->setHorizontalSpacing(6);
    dados->setVerticalSpacing(4);
    int l = 0;
    auto linha = [&](const QString &texto, std::initializer_list<std::pair<QWidget *, int>> campos) {
        dados->addWidget(new TQorLabel(texto, this), l, 0, Qt::AlignRight);
        int col = 1;
        for (auto [w, span] : campos) {
            dados->addWidget(w, l, col, 1, span);
            col += span;
        }
        ++l;
    };
    nuPesagem->setFixedWidth(90);
    nuPlaca->setFixedWidth(90);
    nuPlaca2->setFixedWidth(90);
    cdPro->setFixedWidth(70);
    cdClifor->setFixedWidth(70);
    cdTrans->setFixedWidth(70);
    cdUnMed->setFixedWidth(40);
    hrPesagem->setFixedWidth(60);
    hrFecha->setFixedWidth(60);
    dtPesagem->setFixedWidth(100);
    dtFecha->setFixedWidth(100);
    for (QWidget *w : {vlPesoNF, vlPesoEmbal, qtPesagem, qtSaida, qtLiquido})
        w->setFixedWidth(110);
    linha(QStringLiteral("Número:"), {{nuPesagem, 1}});
    {
        auto *h = new QHBoxLayout;
        h->addWidget(nuPlaca);
        h->addWidget(new TQorLabel(QStringLiteral("Carreta:"), this));
        h->addWidget(nuPlaca2);
        h->addWidget(new TQorLabel(QStringLiteral("Motorista:"), this));
        h->addWidget(nmMotorista, 1);
        dados->addWidget(new TQorLabel(QStringLiteral("Placa:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdPro);
        h->addWidget(dePro, 1);
        h->addWidget(cdUnMed);
        dados->addWidget(new TQorLabel(QStringLiteral("Produto:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdClifor);
        h->addWidget(nmCliFor, 1);
        dados->addWidget(new TQorLabel(QStringLiteral("Forn/Cliente:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdTrans);
        h->addWidget(nmTrans, 1);
        dados->addWidget(new TQorLabel(QStringLiteral("Transportadora:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(nuNota);
        h->addWidget(new TQorLabel(QStringLiteral("Peso NF:"), this));
        h->addWidget(vlPesoNF);
        h->addWidget(new TQorLabel(QStringLiteral("Peso embalagem:"), this));
        h->addWidget(vlPesoEmbal);
        h->addStretch();
        dados->addWidget(new TQorLabel(QStringLiteral("Nº nota fiscal:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(dtPesagem);
        h->addWidget(new TQorLabel(QStringLiteral("Hora:"), this));
        h->addWidget(hrPesagem);
        h->addSpacing(20);
        h->addWidget(lbData2);
        h->addWidget(dtFecha);
        h->addWidget(new TQorLabel(QStringLiteral("Hora:"), this));
        h->addWidget(hrFecha);
        h->addStretch();
        dados->addWidget(lbData1, l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1, 1, 3);
    }
    dados->setColumnStretch(3, 1);

    // the three weights in a box of their own: read (and reached by Tab, once typed by hand)
    // one below the other before the weighing kind beside them
    auto *caixaPesos = fNomeado(new QWidget(this), "caixaPesos");
    auto *colunaPesos = new QGridLayout(caixaPesos);
    colunaPesos->setContentsMargins(0, 0, 0, 0);
    colunaPesos->addWidget(lbPeso1, 0, 0, Qt::AlignRight);
    colunaPesos->addWidget(qtPesagem, 0, 1);
    colunaPesos->addWidget(lbPeso2, 1, 0, Qt::AlignRight);
    colunaPesos->addWidget(qtSaida, 1, 1);
    colunaPesos->addWidget(new TQorLabel(QStringLiteral("Peso líquido:"), caixaPesos), 2, 0, Qt::AlignRight);
    colunaPesos->addWidget(qtLiquido, 2, 1);
    auto *pesos = new QGridLayout;
    pesos->addWidget(caixaPesos, 0, 0, 3, 2);
    auto *origem = new QVBoxLayout;
    origem->addWidget(rbAuto);
    origem->addWidget(rbManual);
    // room for "Manual (liberado)" from the start: the live weight beside it keeps its width
    {
        const QString texto = rbManual->text();
        rbManual->setText(QStringLiteral("Manual (liberado)"));
        rbManual->setMinimumWidth(rbManual->sizeHint().width());
        rbManual->setText(texto);
    }
    pesos->addLayout(origem, 0, 2, 3, 1);
    auto *atual = new QVBoxLayout;
    atual->addWidget(new TQorLabel(QStringLiteral("Peso na balança:"), this));
    atual->addWidget(vlPesoAtual);
    pesos->addLayout(atual, 0, 3, 3, 1);
    pesos->setColumnStretch(3, 1);

    auto *direcao = new QHBoxLayout(pnBotoes);
    direcao->addWidget(sbEntrada);
    direcao->addWidget(sbSaida);
    direcao->addStretch();

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(pnBotoes, 1);
    botoes->addWidget(bSalvar);
    botoes->addWidget(bVisualizar);
    botoes->addWidget(bImprimir);
    botoes->addWidget(bHistorico);
    botoes->addWidget(bAjuda);

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(lbFiltro1);
    filtros->addWidget(dtEntradaIni);
    filtros->addWidget(new TQorLabel(QStringLiteral("até"), pnGrade));
    filtros->addWidget(dtEntradaFim);
    filtros->addSpacing(16);
    filtros->addWidget(lbFiltro2);
    filtros->addWidget(dtSaidaIni);
    filtros->addWidget(new TQorLabel(QStringLiteral("até"), pnGrade));
    filtros->addWidget(dtSaidaFim);
    filtros->addStretch();
    filtros->addWidget(bAtualizar);
    auto *grade = new QVBoxLayout(pnGrade);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addLayout(filtros);
    grade->addWidget(gdPesagem, 1);

    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(8, 6, 8, 6);
    tudo->setSpacing(6);
    tudo->addLayout(dados);
    tudo->addLayout(pesos);
    tudo->addLayout(botoes);
    tudo->addWidget(pnGrade, 1);
    tudo->addWidget(cbAtivar);
    tudo->addWidget(tpPesagem);

    // history columns: field, title, width
    const struct {
        const char *campo;
        const char *titulo;
    } colunas[] = {{"NUPESAGEM", "Nº"},           {"NUPLACA", "Placa"},   {"NUPLACA2", "Carreta"},
                   {"DTPESAGEM", "Data 1"},       {"QTPESAGEM", "Peso 1"}, {"DTFECHA", "Data 2"},
                   {"QTSAIDA", "Peso 2"},         {"QTLIQUIDO", "P.líquido"}, {"NMMOTORISTA", "Motorista"},
                   {"TPPESAGEM", "Tipo"}};
    for (const auto &c : colunas)
        gdPesagem->Model()->SetDisplayLabel(QLatin1String(c.campo), QString::fromUtf8(c.titulo));
    for (const char *campo : {"DTPESAGEM", "DTFECHA"})
        gdPesagem->Model()->SetDisplayFormat(QLatin1String(campo), QStringLiteral("dd/mm/yy hh:nn"));
    for (const char *campo : {"QTPESAGEM", "QTSAIDA", "QTLIQUIDO"})
        gdPesagem->Model()->SetDisplayFormat(QLatin1String(campo), QStringLiteral(",0"));
    // plates read as typed and as the ticket prints them
    for (const char *campo : {"NUPLACA", "NUPLACA2"})
        gdPesagem->Model()->SetDisplayFormat(QLatin1String(campo), QString::fromLatin1(kMascaraPlaca));

    // ---- events ----
    pLigaEventos({nuPesagem, nuPlaca, nuPlaca2, nmMotorista, cdPro, cdClifor, nuNota, cdTrans, vlPesoNF, vlPesoEmbal,
                  dtPesagem, hrPesagem, dtFecha, hrFecha, qtPesagem, qtSaida},
                 {nuPesagem, cdPro, cdClifor, cdTrans});
    pConsultaCampo(nuPesagem, kConsultaPesagem,
                   [this] { return QStringLiteral(" and p.tpTela = ") + modoSQL() + QStringLiteral(" "); });
    pConsultaCampo(cdPro, QStringLiteral("CnsCadPro"));
    pConsultaCampo(cdClifor, QStringLiteral("CnsCadCliFor"));
    pConsultaCampo(cdTrans, QStringLiteral("CnsCadCliFor"));

    connect(sbEntrada, &QToolButton::clicked, this, [this] { pEntradaSaida(sbEntrada); });
    connect(sbSaida, &QToolButton::clicked, this, [this] { pEntradaSaida(sbSaida); });
    connect(rbAuto, &QRadioButton::clicked, this, [this] { pAutoManual(rbAuto); });
    connect(rbManual, &QRadioButton::clicked, this, [this] { pAutoManual(rbManual); });
    for (QWidget *w : {static_cast<QWidget *>(rbAuto), static_cast<QWidget *>(rbManual),
                       static_cast<QWidget *>(sbEntrada), static_cast<QWidget *>(sbSaida)})
        w->installEventFilter(this);
    connect(bVisualizar, &QPushButton::clicked, this, [this] { pImprimePesagem(bVisualizar); });
    connect(bImprimir, &QPushButton::clicked, this, [this] { pImprimePesagem(bImprimir); });
    connect(bHistorico, &QPushButton::clicked, this, [this] { bHistoricoClick(); });
    connect(bAjuda, &QPushButton::clicked, this, [this] { bAjudaClick(); });
    connect(bAtualizar, &QPushButton::clicked, this, [this] { gdPesagem->Atualiza(bAtualizar); });
    gdPesagem->OnAtualiza = [this](QObject *) { gdPesagemAtualiza(); };
    // Enter on a row loads it as a double click does (the grid accepts a row either way)
    gdPesagem->OnAccept = [this](QObject *) { gdPesagemDblClick(); };
    gdPesagem->ColunaPesquisa = [this](const QString &texto, int coluna) {
        return colunaPesquisaHistorico(cdsPesagem, texto, coluna);
    };

    // a cleared screen shows the time of the next truck's entry as the clock moves on
    auto *relogio = new QTimer(this);
    relogio->setInterval(kRelogioEntradaMs);
    connect(relogio, &QTimer::timeout, this, [this] { pAtualizaHoraEntrada(); });
    relogio->start();

    resize(760, kAlturaSemHistorico);
}

bool TfPrdPesagemTransp::fEntradaNoRelogio() const
{
    // the operator's own date or hour (typed, or chosen on the calendar) is kept
    return m_entradaNoRelogio && !dtPesagem->isModified() && !hrPesagem->isModified();
}

void TfPrdPesagemTransp::pPoeEntradaNoRelogio()
{
    dtPesagem->setDate(dataHoje());
    hrPesagem->setText(horaAgora());
    m_entradaNoRelogio = true;
}

void TfPrdPesagemTransp::pAtualizaHoraEntrada()
{
    // not under the operator's cursor: a field being worked keeps its text and selection
    if (!fEntradaNoRelogio() || XollaMain->Situacao != stInc || dtPesagem->hasFocus() || hrPesagem->hasFocus())
        return;
    if (dtPesagem->Text() != dataHoje())
        dtPesagem->setDate(dataHoje());
    if (hrPesagem->Text() != horaAgora())
        hrPesagem->setText(horaAgora());
}

void TfPrdPesagemTransp::FormCreate()
{
    balanca->pLeConfigBalanca();
    XollaMain->Situacao = stInc;
    m_manualLiberado = false;
    m_telaMostrada = false;

    m_dirIntegracao = fDirIntegracao(this, &m_pastaRelatoriosTela);

    QString minimo = fSQLValor(this, QStringLiteral("select coalesce((select vlparam2 from sysparam where cdparam = "
                                                    "'BALANÇAS_VESK'),'30') TEMPO from rdb$database"))
                         .toString()
                         .trimmed();
    if (minimo.isEmpty())
        minimo = QStringLiteral("30");
    const std::optional<Currency> valor = Currency::parse(minimo);
    if (valor) {
        m_pesoMinimo = *valor;
    } else {
        // a broken parameter must not leave the screen without its scale
        m_pesoMinimo = Currency::fromInt(30);
        qordialogs::warn(this, QStringLiteral("O peso mínimo do parâmetro 'BALANÇAS_VESK' (\"%1\") não é um número: "
                                              "será usado 30.")
                                   .arg(minimo));
    }

    pEntradaSaida(sbEntrada);
    m_gradeVisivel = true;
    bHistoricoClick();
    pAutoManual(rbAuto);
    balanca->bindAtivar(cbAtivar, true);
    // the screen opens ready for the first truck, its entry time the clock's (as after a clear)
    pPoeEntradaNoRelogio();
}

void TfPrdPesagemTransp::pAjustaTela(QObject *, const QString &modo)
{
    m_expedicao = modo == kModoExpedicao;
    QPalette p = pnBotoes->palette();
    p.setColor(QPalette::Window, m_expedicao ? QColor(0xFF, 0x80, 0x00) : QColor(0x45, 0xAB, 0x36));
    pnBotoes->setPalette(p);
    lbPeso1->setText(m_expedicao ? QStringLiteral("Peso tara:") : QStringLiteral("Peso bruto:"));
    lbPeso2->setText(m_expedicao ? QStringLiteral("Peso bruto:") : QStringLiteral("Peso tara:"));
    TQorDataSetModel *m = gdPesagem->Model();
    m->SetDisplayLabel(QStringLiteral("DTPESAGEM"), QStringLiteral("Entrada"));
    m->SetDisplayLabel(QStringLiteral("QTPESAGEM"), m_expedicao ? QStringLiteral("P.tara") : QStringLiteral("P.bruto"));
    m->SetDisplayLabel(QStringLiteral("DTFECHA"), QStringLiteral("Saída"));
    m->SetDisplayLabel(QStringLiteral("QTSAIDA"), m_expedicao ? QStringLiteral("P.bruto") : QStringLiteral("P.tara"));
    for (TQorLabel *r : {lbData1, lbFiltro1})
        r->setText(QStringLiteral("Entrada em:"));
    for (TQorLabel *r : {lbData2, lbFiltro2})
        r->setText(QStringLiteral("Saída em:"));
    sbEntrada->setText(QStringLiteral("&Entrada"));
    sbSaida->setText(QStringLiteral("Saí&da"));

    if (!m_historicoAberto) {
        const QDate hoje = fAgora().date();
        dtEntradaIni->setDate(dataTexto(hoje.addDays(-1)));
        dtEntradaFim->setDate(dataTexto(hoje));
        gdPesagem->Atualiza(gdPesagem);
    }
}

void TfPrdPesagemTransp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_telaMostrada)
        return;
    agendaLargurasHistorico();
    m_telaMostrada = true;
    focaSelecionando(nuPlaca);
    // The ticket's select prepared beside while the operator types the plate or waits for the
    // scale, once the opening is over: the process's first exit then reads the ticket's row
    // in one request, as the next ones do.
    QTimer::singleShot(0, this, [this] { pDescreveRelatorioAoLado(kModeloTicket, m_pastaRelatoriosTela); });
}

void TfPrdPesagemTransp::closeEvent(QCloseEvent *event)
{
    cdsPesagem->Close();
    m_historicoAberto = false;
    TfPrdPesagem::closeEvent(event);
}

namespace {

// The button of a pair (laid out forwards: first, then second) that an arrow chooses: the
// second by Right or Down, the first by Left or Up; none for other keys.
QAbstractButton *escolhaPorSeta(int tecla, QAbstractButton *primeiro, QAbstractButton *segundo)
{
    if (tecla == Qt::Key_Right || tecla == Qt::Key_Down)
        return segundo;
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Up)
        return primeiro;
    return nullptr;
}

} // namespace

bool TfPrdPesagemTransp::eventFilter(QObject *watched, QEvent *event)
{
    // An arrow on the direction or the weighing kind chooses the other button through the
    // screen's own handling, which decides where the focus goes (the save button, the first
    // weight); left to the buttons, the arrow would put the focus back on the button after
    // that handling had moved it, and the next Space or Enter would act on the button again.
    if ((watched == sbEntrada || watched == sbSaida || watched == rbAuto || watched == rbManual)
        && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool direcao = watched == sbEntrada || watched == sbSaida;
        QAbstractButton *b = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)
                                 ? nullptr
                                 : (direcao ? escolhaPorSeta(k->key(), sbEntrada, sbSaida)
                                            : escolhaPorSeta(k->key(), rbAuto, rbManual));
        if (b) {
            if (b->isChecked())
                b->setFocus(Qt::TabFocusReason);
            else if (direcao)
                pEntradaSaida(static_cast<QToolButton *>(b));
            else
                pAutoManual(static_cast<QRadioButton *>(b));
            return true;
        }
    }
    // Enter on the weighing kind goes straight to the save button
    if ((watched == rbAuto || watched == rbManual) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            pFocaControle(bSalvar);
            return true;
        }
        if (const QorCommand c = QorKeyCommand(k); c != QorCommand::None) {
            XollaMain->Executar(c, watched);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfPrdPesagemTransp::focaSelecionando(QWidget *campo)
{
    pFocaControle(campo);
    if (auto *e = qobject_cast<QLineEdit *>(campo))
        e->selectAll();
}

int TfPrdPesagemTransp::alargaJanela(int falta)
{
    // a child window of the workspace, as the screens open
    QWidget *janela = fJanelaDaTela(this);
    QWidget *area = janela ? janela->parentWidget() : nullptr;
    if (!janela || janela == this || !area || !janela->isVisible() || janela->isMaximized())
        return 0;
    const int limite = area->width() - std::max(0, janela->x());
    const int cresce = std::clamp(limite - janela->width(), 0, falta);
    if (cresce > 0) {
        janela->resize(janela->width() + cresce, janela->height());
        resize(width() + cresce, height());
    }
    return cresce;
}

// The history's widths once the grid is laid out in sight (read while hidden, its widths were
// taken from a grid of no size).
void TfPrdPesagemTransp::agendaLargurasHistorico()
{
    QTimer::singleShot(0, this, [this] {
        if (m_historicoAberto && gdPesagem->isVisible())
            pLargurasHistorico();
    });
}

void TfPrdPesagemTransp::ajustaAltura(int altura)
{
    resize(width(), altura);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(this)))
        sub->resize(sub->width(), altura + (sub->height() - sub->widget()->height()));
}

// ---- direction, weighing kind ----------------------------------------------------

void TfPrdPesagemTransp::pEntradaSaida(QToolButton *botao)
{
    botao->setChecked(true);
    QToolButton *outro = botao == sbEntrada ? sbSaida : sbEntrada;
    botao->setStyleSheet(QStringLiteral("QToolButton { color: black; font-weight: bold; }"));
    outro->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
    if (botao == sbEntrada) {
        if (m_telaMostrada)
            focaSelecionando(nuPlaca);
        return;
    }
    // only the weighings of this mode still waiting for their exit
    pConsultaFiltro(this, kConsultaPesagem, nuPesagem, 1,
                    QStringLiteral(" and p.dtfecha is null  and p.tpTela = ") + modoSQL() + QStringLiteral(" "));
    focaPesoQueFalta();
}

void TfPrdPesagemTransp::pTabNoTipoEscolhido()
{
    // Tab stops at the kind chosen only (the arrows there choose the other)
    for (QRadioButton *r : {rbAuto, rbManual})
        r->setFocusPolicy(r->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TfPrdPesagemTransp::pAutoManual(QRadioButton *botao)
{
    if (botao == rbManual) {
        if (m_manualLiberado || fSenhaLiberacao(this, QStringLiteral("SYS"), QString())) {
            m_manualLiberado = true;
            rbManual->setChecked(true);
            pTabNoTipoEscolhido();
            rbManual->setText(QStringLiteral("Manual (liberado)"));
            pLiberaCampos(this, {qtPesagem, qtSaida}, clWindow(), clInfoBk());
            // a weighing loaded for its exit already holds its entry weight: the cursor on the
            // exit weight, where typing no longer replaces the entry weight
            focaPesoQueFalta();
            return;
        }
        botao = rbAuto;
    }
    rbAuto->setChecked(true);
    pTabNoTipoEscolhido();
    pBloqueiaCampos(this, {qtPesagem, qtSaida}, clBtnFace(), clBtnFace());
    if (m_telaMostrada)
        pFocaControle(bSalvar);
}

// ---- loading and field checks ----------------------------------------------------

void TfPrdPesagemTransp::carregaPesagem()
{
    ++m_cargas;
    const QStringList campos{
        QStringLiteral("p.nuPesagem"), QStringLiteral("p.nuPlaca"), QStringLiteral("p.nuPlaca2"),
        QStringLiteral("p.nmMotorista"), QStringLiteral("p.cdPro"), QStringLiteral("pro.dePro"),
        QStringLiteral("pro.cdUnMed"), QStringLiteral("cast(p.dtPesagem as date) dtPesagem"),
        fSQLHoraPesagem(QStringLiteral("p.dtPesagem"), QStringLiteral("hrPesagem")),
        QStringLiteral("cast(p.dtFecha as date) dtFecha"),
        fSQLHoraPesagem(QStringLiteral("p.dtFecha"), QStringLiteral("hrFecha")),
        QStringLiteral("p.cdCliFor"), QStringLiteral("cli.nmCliFor"), QStringLiteral("p.cdTrans"),
        QStringLiteral("trans.nmCliFor"), QStringLiteral("p.nuNota"), QStringLiteral("p.vlPesoNF"),
        QStringLiteral("p.vlPesoEmbal"), QStringLiteral("p.qtPesagem"), QStringLiteral("p.qtSaida"),
        QStringLiteral("p.tpPesagem"),
        // past the controls: whether the product (not a group), the client and the carrier
        // are registered, as the checks of their codes ask, and the report folder, where the
        // ticket of this weighing's save is printed from
        QStringLiteral("(case when pro.tpPro <> 'G' then 1 else 0 end)"), QStringLiteral("cli.cdCliFor"),
        QStringLiteral("trans.cdCliFor"), QStringLiteral("(select first 1 DEPATHREL from sysconfig) dePathRel")};
    const QList<QWidget *> controles{nuPesagem, nuPlaca,  nuPlaca2, nmMotorista, cdPro,    dePro,    cdUnMed,
                                     dtPesagem, hrPesagem, dtFecha,  hrFecha,     cdClifor, nmCliFor, cdTrans,
                                     nmTrans,   nuNota,    vlPesoNF, vlPesoEmbal, qtPesagem, qtSaida, tpPesagem};
    m_proLido.clear();
    m_cliLido.clear();
    m_transLido.clear();
    m_pastaRelatorios.reset();
    QStringList lidos;
    int r = kSQLSemRegistro;
    // an empty number names no weighing: nothing to read (the screen cleared after a save
    // passes the cursor through it)
    if (nuPesagem->Text().trimmed().isEmpty())
        XollaMain->Situacao = stInc;
    else
        r = fLePesagem(campos, controles,
                       QStringLiteral("from prdPesagem p left join cadPro pro on (pro.cdPro = p.cdPro) "
                                      "left join cadCliFor cli on (cli.cdCliFor = p.cdCliFor) "
                                      "left join cadCliFor trans on (trans.cdCliFor = p.cdTrans) "
                                      "where tpTela = ")
                           + modoSQL() + QStringLiteral(" and ") + fFiltroNumeroPesagemLigado(QStringLiteral("p")),
                       nuPesagem->Text(), &lidos);
    if (r == kSQLErro)
        return;
    if (r == kSQLOk && lidos.size() == 4) {
        m_pastaRelatorios = lidos[3];
        if (lidos[0] == QLatin1String("1"))
            m_proLido = cdPro->Text().trimmed();
        if (!lidos[1].isEmpty())
            m_cliLido = cdClifor->Text().trimmed();
        if (!lidos[2].isEmpty())
            m_transLido = cdTrans->Text().trimmed();
    }
    if (r == kSQLSemRegistro && !nuPesagem->Text().trimmed().isEmpty()) {
        // Numbers come from the saves only: one that names no weighing of this screen is a
        // slip, told and given back to be typed again. Nothing is taken for a new weighing
        // under it, and a save or delete meanwhile goes through the number again.
        m_tpCarregado.clear();
        XollaMain->Erro = true;
        qordialogs::warn(this, QStringLiteral("Pesagem ") + nuPesagem->Text().trimmed()
                                   + QStringLiteral(" não encontrada"));
        nuPesagem->SetExitRefused();
        if (!QorReturnToField(nuPesagem))
            QTimer::singleShot(0, nuPesagem, [this] { QorReturnToField(nuPesagem); });
        return;
    }
    if (r == kSQLSemRegistro) {
        // an empty number: a new weighing, what was typed stays, the entry time is now (and
        // stays now until the weighing, unless the operator types another)
        m_tpCarregado.clear();
        pPoeEntradaNoRelogio();
    } else {
        m_tpCarregado = tpPesagem->text().trimmed();
        m_entradaNoRelogio = false;
    }
    pCalculaLiquido();
}

bool TfPrdPesagemTransp::fCamposValidos(QObject *sender, bool salvar)
{
    for (TQorComboEdit *placa : {nuPlaca, nuPlaca2}) {
        if ((salvar || sender == placa) && XollaMain->Situacao != stLim && !fPlacaAceita(this, placa))
            return false;
    }
    if (salvar && cdPro->Text().trimmed().isEmpty()) {
        pMensagem(this, cdPro, 1, 1);
        return false;
    }
    // A code is read on its exit (or with the weighing); a save reads again only a code whose
    // description or name the screen does not hold (typed and saved without leaving it).
    auto confere = [&](TQorComboEdit *codigo, QString &lido, const std::function<bool()> &le) {
        if (!salvar && sender != codigo)
            return true;
        const QString texto = codigo->Text().trimmed();
        if (sender != codigo && !texto.isEmpty() && texto == lido)
            return true;
        lido.clear();
        if (!le())
            return false;
        if (!texto.isEmpty() && XollaMain->Situacao != stLim)
            lido = texto;
        return true;
    };
    if (!confere(cdPro, m_proLido, [&] { return fValidaProduto(cdPro, dePro, cdUnMed); }))
        return false;
    if ((salvar || sender == cdPro) && !cdPro->Text().trimmed().isEmpty() && XollaMain->Situacao != stLim)
        pCalculaLiquido();
    if (!confere(cdClifor, m_cliLido, [&] { return fValidaCliFor(cdClifor, nmCliFor, 511); }))
        return false;
    if (!confere(cdTrans, m_transLido, [&] { return fValidaCliFor(cdTrans, nmTrans, 529); }))
        return false;
    if ((salvar || sender == hrPesagem) && !fValidaHora(hrPesagem))
        return false;
    if ((salvar || sender == hrFecha) && !fValidaHora(hrFecha))
        return false;
    if ((sender == qtPesagem || sender == qtSaida) && XollaMain->Situacao != stLim)
        pCalculaLiquido();
    return true;
}

void TfPrdPesagemTransp::pCalculaLiquido()
{
    qtLiquido->setValue(m_expedicao ? qtSaida->Value() - qtPesagem->Value() : qtPesagem->Value() - qtSaida->Value());
}

// ---- save, delete, clear -----------------------------------------------------------

void TfPrdPesagemTransp::XollaMainSalvar(QObject *)
{
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;

    const bool entrada = sbEntrada->isChecked();
    QToolButton *direcao = entrada ? sbEntrada : sbSaida;
    TQorNumericEdit *campoPeso = entrada ? qtPesagem : qtSaida;
    const bool automatica = rbAuto->isChecked();

    // A save that writes nothing leaves the screen as it found it: the weight taken from
    // the scale goes back (the next save reads the scale again), and so do the time this
    // save filled in and the kind it set, so the next save takes its own time.
    bool pesoTomado = false;
    const QString antes[] = {dtPesagem->text(), hrPesagem->text(), dtFecha->text(), hrFecha->text(),
                             tpPesagem->text()};
    const bool alteradosAntes[] = {dtPesagem->isModified(), hrPesagem->isModified(), dtFecha->isModified(),
                                   hrFecha->isModified()};
    const bool entradaNoRelogio = fEntradaNoRelogio();
    auto desfaz = [&] {
        if (pesoTomado) {
            campoPeso->setValue(Currency());
            pCalculaLiquido();
        }
        dtPesagem->setDate(antes[0]);
        hrPesagem->setText(antes[1]);
        dtFecha->setDate(antes[2]);
        hrFecha->setText(antes[3]);
        tpPesagem->setText(antes[4]);
        // a time the operator typed stays the operator's for the next save
        dtPesagem->setModified(alteradosAntes[0]);
        hrPesagem->setModified(alteradosAntes[1]);
        dtFecha->setModified(alteradosAntes[2]);
        hrFecha->setModified(alteradosAntes[3]);
    };

    // A save refused for its weight says so only once the server has answered: a server gone
    // away is told by its own notice, as the save's first request (once the codes' reads, which
    // the save no longer makes again) would have told it.
    auto servidorResponde = [this] {
        return !fGetMatrixPreparada(this, QStringLiteral("select 1 from rdb$database"), {}).isEmpty();
    };

    if (automatica) {
        if (!campoPeso->Value().isZero()) {
            if (!servidorResponde())
                return;
            qordialogs::warn(this, QStringLiteral("Peso de ") + fSemAcelerador(direcao->text()).toUpper() + QStringLiteral(" já registrado!"));
            // the scale's weight is not typed: the direction is what the operator changes
            // (an arrow there chooses the other one)
            pFocaControle(direcao);
            return;
        }
        // only a fresh reading: a silent scale's last weight is not this truck's
        if (!balanca->motivoSemPesoParaGravar().isEmpty() && !servidorResponde()) {
            XollaMain->Erro = true;
            pFocaControle(bSalvar);
            return;
        }
        const std::optional<Currency> peso = balanca->fPesoParaGravar();
        if (!peso) {
            XollaMain->Erro = true;
            // saved again from there once the scale shows the truck's weight
            pFocaControle(bSalvar);
            return;
        }
        campoPeso->setValue(*peso);
        pesoTomado = true;
        pCalculaLiquido();
    }

    if (campoPeso->Value() < m_pesoMinimo) {
        if (!servidorResponde()) {
            desfaz();
            return;
        }
        qordialogs::warn(this, QStringLiteral("Peso mínimo de ") + fSemAcelerador(direcao->text()).toUpper() + QStringLiteral(" é ")
                                   + QorFormatFloat(QStringLiteral(",0.000"), m_pesoMinimo));
        desfaz();
        // a typed weight is given back to be typed again; the scale's is weighed again
        if (automatica)
            pFocaControle(bSalvar);
        else
            QorReturnToField(campoPeso);
        return;
    }

    // The time of a weighing is the moment of the save that weighs it: an empty time, or the
    // one the screen itself put there when it was cleared or the number was left, is taken
    // from the clock now; a time the operator typed is kept as typed.
    auto momento = [&](TQorDateEdit *data, TQorComboEdit *hora, bool nestaDirecao, bool noRelogio, QString &sql) {
        if (nestaDirecao
            && (noRelogio || fDataSQLCampo(data).isEmpty() || hora->GetUnmaskedText().trimmed().isEmpty())) {
            data->setDate(dataHoje());
            hora->setText(horaAgora());
        }
        const QString d = fDataSQLCampo(data);
        sql = (!d.isEmpty() && !hora->GetUnmaskedText().trimmed().isEmpty()) ? d + u' ' + hora->Text() : QString();
    };
    QString dtEntrada, dtSaida;
    momento(dtPesagem, hrPesagem, entrada, entradaNoRelogio, dtEntrada);
    // a weighing that has its exit weight is closed, whichever direction saved it (the exit
    // weight typed with the entry's in manual weighing): it gets its exit time now, so that
    // it is no longer offered as a truck in the yard while its net weight is counted
    momento(dtFecha, hrFecha, !entrada || !qtSaida->Value().isZero(), false, dtSaida);

    // a weighing that once held a typed weight stays manual
    const bool manual = !automatica || (XollaMain->Situacao == stAlt && m_tpCarregado == QLatin1String("M"));
    tpPesagem->setText(manual ? QStringLiteral("M") : QStringLiteral("A"));

    const QVariantList comuns{fPlacaDoCampo(nuPlaca), fPlacaDoCampo(nuPlaca2), nmMotorista->text(),
                              cdPro->Text(),     dtEntrada,          dtSaida,
                              cdClifor->Text(),  cdTrans->Text(),    nuNota->text(),
                              vlPesoNF->Text(),  vlPesoEmbal->Text(), qtPesagem->Text(),
                              qtSaida->Text(),   tpPesagem->text()};
    const QStringList colunas{QStringLiteral("nuPlaca"),  QStringLiteral("nuPlaca2"),    QStringLiteral("nmMotorista"),
                              QStringLiteral("cdPro"),    QStringLiteral("dtPesagem"),   QStringLiteral("dtFecha"),
                              QStringLiteral("cdCliFor"), QStringLiteral("cdTrans"),     QStringLiteral("nuNota"),
                              QStringLiteral("vlPesoNF"), QStringLiteral("vlPesoEmbal"), QStringLiteral("qtPesagem"),
                              QStringLiteral("qtSaida"),  QStringLiteral("tpPesagem")};
    const quint64 naoConfirmadas = fGravacoesNaoConfirmadas();
    const QString numero = XollaMain->Situacao == stAlt ? nuPesagem->Text().trimmed() : QString();
    const int r = fGravaPesagem(XollaMain->Situacao == stAlt, colunas, comuns, {QStringLiteral("tpTela")},
                                {QString(tpTela())});
    if (r != 0) {
        // an exit whose save is told later (its commit's answer lost with the link): the weight
        // file and the ticket, made only after a save known to stand, are not made then; the
        // box that tells the save done says so and how to print the ticket
        if (!qtSaida->Value().isZero() && fGravacoesNaoConfirmadas() != naoConfirmadas)
            pComplementaGravacaoNaoConfirmada(
                QStringLiteral("O arquivo de peso (peso.txt) não foi gravado e o ticket da pesagem %1não foi impresso: "
                               "para imprimi-lo, digite o número da pesagem em \"Número\", tecle Enter e use o botão "
                               "\"Imprime diretamente\".")
                    .arg(numero.isEmpty() ? QString() : numero + u' '));
        XollaMain->Erro = true;
        desfaz();
        return;
    }

    XollaMain->Situacao = stAlt;
    // the history's row as written, taken before the screen is cleared
    const QStringList linha = linhaHistorico(dtEntrada, dtSaida);
    if (!qtSaida->Value().isZero()) {
        pGravaArquivoPeso(this, m_dirIntegracao, qtLiquido->Value(), balanca->decimais());
        imprimePesagem(u'D', true);
    }
    XollaMain->Limpar(XollaMain);
    pNovaPesagem();
    pPoeNoHistorico(linha);
}

void TfPrdPesagemTransp::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this,
                 {nuPesagem, nuPlaca, nuPlaca2, nmMotorista, cdPro, dePro, cdUnMed, dtPesagem, hrPesagem, dtFecha, hrFecha,
                  cdClifor, nmCliFor, cdTrans, nmTrans, nuNota, vlPesoNF, vlPesoEmbal, qtPesagem, qtSaida},
                 nuPesagem);
    m_tpCarregado.clear();
    m_proLido.clear();
    m_cliLido.clear();
    m_transLido.clear();
    m_pastaRelatorios.reset();
    // the entry time of the next truck is now, as the number's exit gives it; that exit does
    // not run while a box or a question still holds the window (F2, the ticket's notice)
    pPoeEntradaNoRelogio();
    pCalculaLiquido();
    XollaMain->Situacao = stInc;
    pEntradaSaida(sbEntrada);
}

void TfPrdPesagemTransp::XollaMainExcluir(QObject *)
{
    const QString numero = QString::number(nuPesagem->Text().trimmed().toLongLong());
    if (pExcluiPesagem(this, XollaMain, nuPesagem->Text()))
        pTiraDoHistorico(numero);
}

void TfPrdPesagemTransp::pNovaPesagem()
{
    XollaMain->Situacao = stInc;
    focaSelecionando(nuPlaca);
}

// ---- search, navigation, reports -------------------------------------------------

QString TfPrdPesagemTransp::fFiltroNavegacao() const
{
    return QStringLiteral(" and a.tpTela = ") + modoSQL() + QStringLiteral(" ");
}

void TfPrdPesagemTransp::XollaMainNavega(QChar direcao)
{
    const int cargas = m_cargas;
    const QString antes = nuPesagem->Text();
    TfPrdPesagem::XollaMainNavega(direcao);
    // the number's exit loads the weighing; when the field was never entered it did not run
    if (m_cargas == cargas && nuPesagem->Text() != antes)
        carregaPesagem();
}

void TfPrdPesagemTransp::pReleDepoisDaQueda(bool)
{
    if (XollaMain->Situacao == stAlt && !nuPesagem->Text().trimmed().isEmpty())
        carregaPesagem();
    if (m_historicoAberto)
        gdPesagem->Atualiza(gdPesagem);
}

void TfPrdPesagemTransp::bAjudaClick()
{
    fAbreTelaModulo(this, QStringLiteral("QUICKHELP"));
}

void TfPrdPesagemTransp::pImprimePesagem(QObject *sender)
{
    imprimePesagem(sender == bVisualizar ? u'T' : u'D', false);
}

void TfPrdPesagemTransp::imprimePesagem(QChar vista, bool gravada)
{
    const QString modo = modoSQL();
    // a cleared screen (after an exit save) has no weighing: the operator is told what to do
    if (!gravada && !fPesagemParaImprimir(QStringLiteral(" and tpTela = ") + modo))
        return;
    // after a save, the report folder read with the weighing
    std::optional<QorPastaRelatoriosLida> pasta;
    if (gravada && m_pastaRelatorios)
        pasta.emplace(*m_pastaRelatorios);
    emit ticketPedido(vista);
    if (vista == u'D' && !fImpressoraConfigurada()) {
        pMensagemSimples(QStringLiteral("Nenhuma impressora configurada: o ticket não foi impresso."));
        return;
    }
    // the branch names the company that weighed on the ticket (its name and CNPJ)
    pRelatorioFR(this, kModeloTicket, {QStringLiteral("PNUPESAGEM"), QStringLiteral("PTPTELA"), QStringLiteral("PCDFIL")},
                 {nuPesagem->Text(), modo, fAspas(fFilialAtual())}, {}, {}, {QStringLiteral("VTPTELA")}, {modo}, {}, {}, {}, {}, {}, 0, {}, {}, {},
                 {}, vista, u'A', u'P', u'P', u'P', u'P', u'P', u'P', QString(), -1);
}

// ---- history ---------------------------------------------------------------------

void TfPrdPesagemTransp::bHistoricoClick()
{
    m_gradeVisivel = !m_gradeVisivel;
    pnGrade->setVisible(m_gradeVisivel);
    pnGrade->setEnabled(m_gradeVisivel);
    bHistorico->setIcon(style()->standardIcon(m_gradeVisivel ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    ajustaAltura(m_gradeVisivel ? kAlturaComHistorico : kAlturaSemHistorico);
    if (m_gradeVisivel)
        agendaLargurasHistorico();
}

QString TfPrdPesagemTransp::sqlHistorico() const
{
    QString filtro;
    auto peca = [&filtro](const TQorDateEdit *e, const char *texto) {
        const QString d = fDataSQLCampo(e);
        if (!d.isEmpty())
            filtro += QLatin1String(texto) + fAspas(d);
    };
    peca(dtEntradaIni, " and cast(dtPesagem as date) >= ");
    peca(dtEntradaFim, " and cast(dtPesagem as date) <= ");
    peca(dtSaidaIni, " and cast(dtFecha as date) >= ");
    peca(dtSaidaFim, " and cast(dtFecha as date) <= ");
    return QStringLiteral("select p.nuPesagem, p.nuPlaca, p.nuPlaca2, p.dtPesagem, p.qtPesagem, p.dtFecha, p.qtSaida, ")
        + (m_expedicao ? QStringLiteral("(p.qtSaida - p.qtPesagem) qtLiquido, ")
                       : QStringLiteral("(p.qtPesagem - p.qtSaida) qtLiquido, "))
        + QStringLiteral("p.nmMotorista, (case when p.tppesagem = 'A' then 'AUTO' else 'MANUAL' end) tppesagem "
                         "from prdPesagem p where p.tpTela = ")
        + modoSQL() + QStringLiteral(" and p.nuPesagem is not null ") + filtro
        + QStringLiteral(" order by p.dtPesagem desc, p.nuPesagem desc");
}

void TfPrdPesagemTransp::gdPesagemAtualiza()
{
    cdsPesagem->Close();
    cdsPesagem->SetCommandText(sqlHistorico());
    try {
        cdsPesagem->Open();
    } catch (const fb::Error &e) {
        m_historicoAberto = false;
        if (!fTrataConexaoPerdida(e))
            qordialogs::error(this, e.message());
        return;
    }
    m_historicoAberto = true;
    ++m_historicoLido;
    if (gdPesagem->DataSet() != cdsPesagem)
        gdPesagem->SetDataSet(cdsPesagem);
    pLargurasHistorico();
}

namespace {

// "mm/dd/yyyy hh:mm" as a save writes a time; invalid for an empty text.
QDateTime momentoGravado(const QString &sql)
{
    return QDateTime::fromString(sql, QStringLiteral("MM/dd/yyyy HH:mm"));
}

// A date of a filter field ("mm/dd/yyyy"); null for none.
QDate dataDoFiltro(const TQorDateEdit *campo)
{
    return QDate::fromString(fDataSQLCampo(campo), QStringLiteral("MM/dd/yyyy"));
}

} // namespace

QStringList TfPrdPesagemTransp::linhaHistorico(const QString &dtEntrada, const QString &dtSaida) const
{
    bool ok = true;
    // a weight as the database holds the text the save wrote (three places), in its text form
    auto peso = [&ok](const TQorNumericEdit *campo, std::optional<Currency> *valor) {
        const QString texto = campo->Text().trimmed();
        if (texto.isEmpty())
            return QString(); // written as null
        const std::optional<Currency> c = Currency::parseSql(texto);
        if (!c) {
            ok = false;
            return QString();
        }
        *valor = c->rounded(3);
        return fValorTexto(**valor);
    };
    auto momento = [&ok](const QString &sql) {
        if (sql.isEmpty())
            return QString();
        const QDateTime d = momentoGravado(sql);
        if (!d.isValid())
            ok = false;
        return d.isValid() ? fDataHoraTexto(d) : QString();
    };
    std::optional<Currency> primeiro, segundo;
    QStringList linha{QString::number(nuPesagem->Text().trimmed().toLongLong()),
                      fPlacaDoCampo(nuPlaca),
                      fPlacaDoCampo(nuPlaca2),
                      momento(dtEntrada),
                      peso(qtPesagem, &primeiro),
                      momento(dtSaida),
                      peso(qtSaida, &segundo),
                      QString(),
                      nmMotorista->text(),
                      // the select's two texts are of one fixed width: the shorter comes padded
                      tpPesagem->text() == QLatin1String("A") ? QStringLiteral("AUTO  ") : QStringLiteral("MANUAL")};
    if (primeiro && segundo)
        linha[7] = fValorTexto(m_expedicao ? *segundo - *primeiro : *primeiro - *segundo);
    return ok ? linha : QStringList();
}

void TfPrdPesagemTransp::pPoeNoHistorico(const QStringList &linha)
{
    QorQueryDataSet *ds = cdsPesagem;
    const int campoNumero = ds->FieldIndex(QStringLiteral("NUPESAGEM"));
    const int campoEntrada = ds->FieldIndex(QStringLiteral("DTPESAGEM"));
    // read with other filters (typed since the last refresh), or not read: read as they stand
    if (!m_historicoAberto || !ds->Active() || ds->CommandText() != sqlHistorico() || linha.size() != ds->FieldCount()
        || campoNumero != 0 || campoEntrada != 3) {
        gdPesagem->Atualiza(bAtualizar);
        return;
    }
    // the row where the history's order ("dtPesagem desc, nuPesagem desc", no entry time last)
    // puts it; the screens write a weighing's times to the minute, so two rows of one minute
    // follow their numbers
    auto chave = [](const QString &dataHora, const QString &numeroLinha) {
        QDateTime d;
        if (!dataHora.isEmpty()) {
            try {
                d = fTextoParaDataHora(dataHora);
            } catch (const QorConvertError &) {
            }
        }
        return std::pair<QDateTime, qint64>{d, numeroLinha.toLongLong()};
    };
    auto antes = [](const std::pair<QDateTime, qint64> &a, const std::pair<QDateTime, qint64> &b) {
        // a before b in the history
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        if (a.first != b.first)
            return a.first > b.first;
        return a.second > b.second;
    };
    const auto nova = chave(linha[3], linha[0]);
    // whether the filters admit it
    auto admite = [&] {
        const QDateTime saida = linha[5].isEmpty() ? QDateTime() : chave(linha[5], QString()).first;
        auto dentro = [](const QDateTime &d, const TQorDateEdit *ini, const TQorDateEdit *fim) {
            const QDate de = dataDoFiltro(ini);
            const QDate ate = dataDoFiltro(fim);
            // a bound compared with no date leaves the row out, as the select's does
            if ((de.isValid() || ate.isValid()) && !d.isValid())
                return false;
            return (!de.isValid() || d.date() >= de) && (!ate.isValid() || d.date() <= ate);
        };
        return dentro(nova.first, dtEntradaIni, dtEntradaFim) && dentro(saida, dtSaidaIni, dtSaidaFim);
    };
    int atual = -1;
    for (int r = 0; r < ds->FetchedCount(); ++r) {
        if (ds->FieldText(r, campoNumero) == linha[0]) {
            atual = r;
            break;
        }
    }
    // not among the rows read of a history not read whole: it may be among the rest
    if (atual < 0 && !ds->AllFetched()) {
        gdPesagem->Atualiza(bAtualizar);
        return;
    }
    const bool entra = admite();
    int lugar = 0;
    if (entra) {
        for (int r = 0; r < ds->FetchedCount(); ++r) {
            if (r == atual)
                continue;
            if (!antes(chave(ds->FieldText(r, campoEntrada), ds->FieldText(r, campoNumero)), nova))
                break;
            ++lugar;
        }
        const int lidas = ds->FetchedCount() - (atual >= 0 ? 1 : 0);
        // after every row read of a history not read whole: its place is among the rest
        if (lugar == lidas && !ds->AllFetched()) {
            gdPesagem->Atualiza(bAtualizar);
            return;
        }
    }
    if (atual >= 0 && entra && lugar == atual) {
        ds->PutRow(atual, linha, true);
    } else {
        if (atual >= 0)
            ds->PutRow(atual, {}, true);
        if (entra)
            ds->PutRow(lugar, linha, false);
    }
    pLargurasHistorico();
}

void TfPrdPesagemTransp::pTiraDoHistorico(const QString &numero)
{
    QorQueryDataSet *ds = cdsPesagem;
    // a history not read shows nothing to take out: its first read will not find the row
    if (!m_historicoAberto || !ds->Active())
        return;
    const int campoNumero = ds->FieldIndex(QStringLiteral("NUPESAGEM"));
    for (int r = 0; campoNumero >= 0 && r < ds->FetchedCount(); ++r) {
        if (ds->FieldText(r, campoNumero) == numero) {
            ds->PutRow(r, {}, true);
            pLargurasHistorico();
            return;
        }
    }
    if (campoNumero < 0 || !ds->AllFetched())
        gdPesagem->Atualiza(bAtualizar);
}

void TfPrdPesagemTransp::pLargurasHistorico()
{
    // each column as wide as its title and its widest value (a date with its minutes, a
    // plate, "MANUAL"); the driver's name takes what is left of the grid, and at least its
    // longest name read (the grid scrolls sideways then)
    static const char *const amostras[] = {"99999", "XXX-9X99", "XXX-9X99", "00/00/00 00:00", "999.999",
                                           "00/00/00 00:00", "999.999", "-999.999", "", "MANUAL"};
    const QFontMetrics fm(gdPesagem->font());
    const QFontMetrics fmTitulo(gdPesagem->horizontalHeader()->font());
    constexpr int kMotorista = 8;
    const int folga = 2 * gdPesagem->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gdPesagem) + 8;
    int usadas = 0;
    const int n = qMin(int(std::size(amostras)), cdsPesagem->FieldCount());
    for (int i = 0; i < n; ++i) {
        const QString titulo = gdPesagem->model()->headerData(i, Qt::Horizontal).toString();
        const int largura = qMax(fm.horizontalAdvance(QString::fromLatin1(amostras[i])),
                                 fmTitulo.horizontalAdvance(titulo) + 4) + folga;
        if (i != kMotorista) {
            gdPesagem->setColumnWidth(i, largura);
            usadas += largura;
        }
    }
    if (n > kMotorista) {
        // the driver's name is shown last: a name longer than the window's widest runs past the
        // edge alone, every other column in sight
        QHeaderView *cabecalho = gdPesagem->horizontalHeader();
        if (cabecalho->visualIndex(kMotorista) != n - 1)
            cabecalho->moveSection(cabecalho->visualIndex(kMotorista), n - 1);
        int nome = qMax(fm.horizontalAdvance(QStringLiteral("WWWWWW")),
                        fmTitulo.horizontalAdvance(gdPesagem->model()->headerData(kMotorista, Qt::Horizontal).toString()) + 4);
        for (int r = 0; r < cdsPesagem->FetchedCount(); ++r)
            nome = qMax(nome, fm.horizontalAdvance(cdsPesagem->FieldText(r, kMotorista)));
        int resto = gdPesagem->viewport()->width() - usadas;
        // a window in sight grows, as far as the workspace allows, so that the
        // longest name read is seen whole without scrolling sideways
        if (const int falta = nome + folga - (resto - 2); falta > 0 && gdPesagem->isVisible())
            resto += alargaJanela(falta);
        gdPesagem->setColumnWidth(kMotorista, qMax(nome + folga, resto - 2));
    }
}

void TfPrdPesagemTransp::gdPesagemDblClick()
{
    const int linha = gdPesagem->CurrentRecord();
    const int campo = cdsPesagem->FieldIndex(QStringLiteral("NUPESAGEM"));
    if (linha < 0 || campo < 0)
        return;
    nuPesagem->setText(cdsPesagem->FieldText(linha, campo));
    pSaiCampo(this, nuPesagem);
    // a row another computer deleted meanwhile: the number, refused, keeps the cursor
    if (XollaMain->Erro)
        return;
    focaPesoQueFalta();
}

void TfPrdPesagemTransp::focaPesoQueFalta()
{
    if (rbAuto->isChecked())
        pFocaControle(bSalvar);
    else if (qtPesagem->Value().isZero())
        focaSelecionando(qtPesagem);
    else if (!qtSaida->Value().isZero())
        pFocaControle(bSalvar);
    else
        focaSelecionando(qtSaida);
}
