#include "USys0001.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UCnsSysFil.h"
#include "UQorAcessoRapido.h"
#include "UQorChamaTela.h"
#include "UQorControles.h"
#include "UQorDm.h"
#include "UQorInicializa.h"
#include "UQorJanelaTela.h"
#include "UQorLembretes.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorMenu.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorTelas.h"
#include "USysEmp.h"
#include "USysLogin.h"
#include "USysProgress.h"
#include "USysSenha.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QorLembretes &lembretes()
{
    static QorLembretes l;
    return l;
}

// Clears a flag when the scope ends, whatever way it ends.
struct Marca
{
    bool &flag;
    explicit Marca(bool &f) : flag(f) { flag = true; }
    ~Marca() { flag = false; }
};

const char *const kObjeto = "qorObjeto";
const char *const kLegenda = "qorLegenda";

// Toolbar and menu entries by object name, and the controller command each one runs.
QString acaoDe(const QString &nome)
{
    static const QHash<QString, QString> acoes{
        {QStringLiteral("UTL_SALVAR"), QStringLiteral("SALVAR")},   {QStringLiteral("UTL_LIMPAR"), QStringLiteral("LIMPAR")},
        {QStringLiteral("BSALVAR"), QStringLiteral("SALVAR")},      {QStringLiteral("BLIMPAR"), QStringLiteral("LIMPAR")},
        {QStringLiteral("BRELATORIO"), QStringLiteral("RELATORIO")}, {QStringLiteral("BPRIMEIRO"), QStringLiteral("PRIMEIRO")},
        {QStringLiteral("BANTERIOR"), QStringLiteral("ANTERIOR")},  {QStringLiteral("BPOSTERIOR"), QStringLiteral("POSTERIOR")},
        {QStringLiteral("BULTIMO"), QStringLiteral("ULTIMO")},
    };
    return acoes.value(nome.toUpper());
}

void apagaMenu(QMenuBar *barra)
{
    // the menus go once the event that chose an item is over: the menu that triggered
    // the log-off is still inside its own key or mouse handling here
    barra->clear();
    const auto menus = barra->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = menus.crbegin(); it != menus.crend(); ++it) {
        (*it)->hide();
        (*it)->setParent(nullptr);
        (*it)->deleteLater();
    }
}

} // namespace

void pRegistraLembretes(QorLembretes l) { lembretes() = std::move(l); }

QString fDataPorExtenso(const QDate &data)
{
    static const char *const dias[7] = {"Domingo",      "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                        "Quinta-Feira", "Sexta-Feira",   "Sábado"};
    static const char *const meses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return QStringLiteral(" ") + QString::fromUtf8(dias[data.dayOfWeek() % 7]) + QStringLiteral(", ")
           + data.toString(QStringLiteral("dd")) + QStringLiteral("  de ") + QString::fromUtf8(meses[data.month() - 1])
           + QStringLiteral(" de  ") + data.toString(QStringLiteral("yyyy"));
}

void QorMdiArea::setImagemFundo(const QPixmap &picture)
{
    m_picture = picture;
    viewport()->update();
}

bool QorMdiArea::eventFilter(QObject *obj, QEvent *event)
{
    // The workspace sees every key of the program first and takes Ctrl+Tab and Ctrl+Shift+Tab
    // for its next window; in a memo (which keeps Tab in its text) and in an editable grid (which
    // keeps it for its cells) they leave the control instead.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && (qobject_cast<TQorMemo *>(obj) || qobject_cast<TQorGrid *>(obj))
        && QorCtrlTabStep(static_cast<QKeyEvent *>(event)))
        return false;
    return QMdiArea::eventFilter(obj, event);
}

void QorMdiArea::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QMdiArea::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    p.drawPixmap(viewport()->rect(), m_picture);
}

TfSys0001::TfSys0001(QWidget *parent, Inicio inicio)
    : QMainWindow(parent)
    , pedeEncerramento(&pPedeEncerramento)
    , m_inicio(inicio)
{
    setObjectName(QStringLiteral("Sys0001"));
    // Alt types nothing from the login on, before any screen is open
    QorTeclado::Instala();
    // the screens the menu and the launcher open by object name
    pRegistraTelas();
    pRegistraConsultas();
    menuBar()->setObjectName(QStringLiteral("QorMenu"));

    auto *central = new QWidget(this);
    auto *horizontal = new QHBoxLayout(central);
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->setSpacing(0);
    auto *coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    horizontal->addLayout(coluna, 1);

    mdiArea = new QorMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(Qt::gray));
    // closing a screen brings forward the one used before it (as Ctrl+Tab does), not the first opened
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    coluna->addWidget(mdiArea, 1);

    reLog = new QPlainTextEdit(central);
    reLog->setObjectName(QStringLiteral("reLog"));
    reLog->setReadOnly(true);
    reLog->setMaximumHeight(160);
    reLog->hide();
    reLog->setEnabled(false);
    coluna->addWidget(reLog);

    bEscondeLog = new QPushButton(QStringLiteral("Esconder LOG"), central);
    bEscondeLog->setObjectName(QStringLiteral("bEscondeLog"));
    bEscondeLog->hide();
    bEscondeLog->setEnabled(false);
    connect(bEscondeLog, &QPushButton::clicked, this, &TfSys0001::bEscondeLogClick);
    coluna->addWidget(bEscondeLog, 0, Qt::AlignLeft);

    criaAcessoRapido();
    horizontal->addWidget(pnAcessoRapido);
    setCentralWidget(central);

    criaToolBar();

    QorStatusBar = statusBar();
    QorStatusBar->setObjectName(QStringLiteral("QorStatusBar"));
    QorStatusBar->installEventFilter(this);
    static const char *const texts[7] = {"", " Usu:", "", "Filial:", "", " Data/Hora:", ""};
    for (int i = 0; i < 7; ++i) {
        pnStatus[i] = new QLabel(QString::fromUtf8(texts[i]), QorStatusBar);
        pnStatus[i]->setObjectName(QStringLiteral("pnStatus%1").arg(i));
        if (i == 0)
            QorStatusBar->addWidget(pnStatus[i], 1);
        else
            QorStatusBar->addPermanentWidget(pnStatus[i]);
    }
    pnStatus[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnStatus[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QString palavra = fPalavraDepuracao().toLower();
    if (!palavra.isEmpty())
        palavra[0] = palavra.at(0).toUpper();
    lbModoDepuracao = new QLabel(QStringLiteral("   ") + palavra + QStringLiteral(" ligado"), QorStatusBar);
    lbModoDepuracao->setObjectName(QStringLiteral("lbModoDepuracao"));
    lbModoDepuracao->setStyleSheet(QStringLiteral("color: red; background: white"));
    lbModoDepuracao->hide();
    QorStatusBar->addPermanentWidget(lbModoDepuracao);
    // shown while the database server cannot be reached (after the notice), hidden again
    // once the connection is made again
    lbAvisoRede = new QLabel(QStringLiteral("  COMPUTADOR DESCONECTADO DA REDE.  "), QorStatusBar);
    lbAvisoRede->setObjectName(QStringLiteral("lbAvisoRede"));
    lbAvisoRede->setStyleSheet(QStringLiteral("color: red; background: white; font-weight: bold"));
    lbAvisoRede->hide();
    QorStatusBar->addPermanentWidget(lbAvisoRede);

    QorTimer = new QTimer(this);
    QorTimer->setObjectName(QStringLiteral("QorTimer"));
    QorTimer->setInterval(500);
    connect(QorTimer, &QTimer::timeout, this, &TfSys0001::QorTimerTimer);
    QorTimer->start();

    // the pane exists before the start-up writes its first line into it
    pRegistraLog(reLog, bEscondeLog);
    pRegistraAvisoRede(this, lbAvisoRede);
    pRegistraAreaTelas(mdiArea);
    // F12 reaches the quick-access box from any open screen, so a code can be typed there
    // without closing the screens first (no screen takes F12)
    auto *paraAcesso = new QShortcut(QKeySequence(Qt::Key_F12), this);
    paraAcesso->setObjectName(QStringLiteral("scAcessoRapido"));
    connect(paraAcesso, &QShortcut::activated, this, &TfSys0001::pFocaAcessoRapido);
    // the extension F12 opened closes once the keys go elsewhere (a screen opened, the keys
    // given back to the screen, a click on a field)
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        QAbstractItemView *lista = cbAbreTela->view();
        if (agora && !ToolBar->isAncestorOf(agora) && !(lista && lista->window()->isAncestorOf(agora)))
            fechaExtensao();
    });
    // when the last screen closes the keys go back to the quick-access box, not nowhere
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (!sub)
            QTimer::singleShot(0, this, &TfSys0001::pVoltaAoAcessoRapido);
    });
    pRegistraModoDepuracao([this] { return fModoDepuracaoLigado(); });
    pRegistraTfSysSenha();
    pRegistraTfLembretes();
    FormResize();
    // the whole work area also where the window manager ignores the first maximise request
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    if (m_inicio == Inicio::Completo)
        FormCreate();
    else
        m_iniciado = bConectado;
}

TfSys0001::~TfSys0001()
{
    // the focus moves while the widgets go: no longer this window's business
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    QorTimer->stop();
    pRegistraModoDepuracao({});
    pRegistraAreaTelas(nullptr);
    pRegistraLog(nullptr, nullptr);
    pRegistraAvisoRede(nullptr, nullptr);
    if (m_inicio == Inicio::Completo) {
        delete fQorDM; // closes both connections
        fQorDM = nullptr;
    }
}

void TfSys0001::FormCreate()
{
    // dates "dd/mm/yyyy" and the decimal comma, whatever the machine's settings
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    if (!fInicializaSistema(u'F'))
        return;
    m_iniciado = true;

    setWindowTitle(fTituloSistema());

    const QString fundo = QStringLiteral("./img/fundo.jpg");
    if (QFile::exists(fundo))
        mdiArea->setImagemFundo(QPixmap(fundo));
}

void TfSys0001::criaToolBar()
{
    ToolBar = addToolBar(QStringLiteral("ToolBar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setContextMenuPolicy(Qt::PreventContextMenu);

    auto botao = [this](const char *nome, const QString &hint, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(style()->standardIcon(icone));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar->addWidget(b);
        return b;
    };
    auto util = [this](QToolButton *b) { connect(b, &QToolButton::clicked, this, [this, b] { UtilClick(b); }); };

    bSalvar = botao("bSalvar", QStringLiteral("Salvar (F2)"), QStyle::SP_DialogSaveButton);
    bLimpar = botao("bLimpar", QStringLiteral("Limpar (F5)"), QStyle::SP_DialogResetButton);
    ToolBar->addSeparator();
    bPrimeiro = botao("bPrimeiro", QStringLiteral("Primeiro registro (Ctrl + F7)"), QStyle::SP_MediaSkipBackward);
    bAnterior = botao("bAnterior", QStringLiteral("Registro Anterior (F7)"), QStyle::SP_MediaSeekBackward);
    bPosterior = botao("bPosterior", QStringLiteral("Registro Posterior (F8)"), QStyle::SP_MediaSeekForward);
    bUltimo = botao("bUltimo", QStringLiteral("Último registro (Ctrl + F8)"), QStyle::SP_MediaSkipForward);
    ToolBar->addSeparator();
    bRelatorio = botao("bRelatorio", QStringLiteral("Abrir relatório padrão da tela (F6)"), QStyle::SP_FileDialogContentsView);
    bCalc = botao("bCalc", QStringLiteral("Calculadora"), QStyle::SP_ComputerIcon);
    ToolBar->addSeparator();
    bOrdHor = botao("bOrdHor", QStringLiteral("Ordenar as janelas horizontalmente"), QStyle::SP_ToolBarVerticalExtensionButton);
    bOrdVert = botao("bOrdVert", QStringLiteral("Ordenar as janelas verticalmente"), QStyle::SP_ToolBarHorizontalExtensionButton);
    bCascade = botao("bCascade", QStringLiteral("Ordenar as janelas em cascata"), QStyle::SP_TitleBarNormalButton);
    ToolBar->addSeparator();
    bLogoff = botao("bLogoff", QStringLiteral("Fazer logoff"), QStyle::SP_BrowserReload);
    bSair = botao("bSair", QStringLiteral("Sair do sistema"), QStyle::SP_DialogCloseButton);
    ToolBar->addSeparator();

    for (QToolButton *b : {bSalvar, bLimpar, bPrimeiro, bAnterior, bPosterior, bUltimo, bRelatorio})
        util(b);
    connect(bCalc, &QToolButton::clicked, this, [this] { bCalcClick(); });
    for (QToolButton *b : {bOrdHor, bOrdVert, bCascade})
        connect(b, &QToolButton::clicked, this, [this, b] { OrdenaForms(b); });
    connect(bLogoff, &QToolButton::clicked, this, &TfSys0001::bLogoffClick);
    connect(bSair, &QToolButton::clicked, this, &TfSys0001::bSairClick);

    cbAbreTela = new TQorComboBox(ToolBar);
    cbAbreTela->setObjectName(QStringLiteral("cbAbreTela"));
    cbAbreTela->setEditable(true);
    cbAbreTela->setInsertPolicy(QComboBox::NoInsert);
    cbAbreTela->setToolTip(QStringLiteral("Acesso rápido"));
    cbAbreTela->setStatusTip(QStringLiteral("Acesso rápido"));
    cbAbreTela->installEventFilter(this);
    ToolBar->addWidget(cbAbreTela);
}

void TfSys0001::criaAcessoRapido()
{
    pnAcessoRapido = new QWidget(this);
    pnAcessoRapido->setObjectName(QStringLiteral("pnAcessoRapido"));
    pnAcessoRapido->setAutoFillBackground(true);
    QPalette pal = pnAcessoRapido->palette();
    pal.setColor(QPalette::Window, Qt::gray);
    pnAcessoRapido->setPalette(pal);
    pnAcessoRapido->setFixedWidth(100);
    pnAcessoRapido->installEventFilter(this);

    auto botao = [this](const char *nome, const QString &texto, const char *objeto) {
        auto *b = new QToolButton(pnAcessoRapido);
        b->setObjectName(QLatin1String(nome));
        // long captions break into two lines on the 100-pixel buttons
        b->setText(QString(texto).replace(QStringLiteral(" por "), QStringLiteral(" por\n"))
                       .replace(QStringLiteral(" / "), QStringLiteral(" /\n")));
        b->setProperty(kLegenda, b->text());
        b->setToolTip(texto);
        b->setStatusTip(texto);
        b->setProperty(kObjeto, QLatin1String(objeto));
        b->setGeometry(0, 0, 100, 65);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, b] { pAcessoRapido(b); });
        return b;
    };
    sbEsconder = botao("sbEsconder", QStringLiteral("Esconder >>"), "");
    sbEsconder->setGeometry(0, 0, 100, 25);
    sbReceb = botao("sbReceb", QStringLiteral("Recebimento"), "PRDPESAGEMTRANSP");
    sbExped = botao("sbExped", QStringLiteral("Expedição"), "PRDPESAGEMEXPEDICAO");
    sbTimer = botao("sbTimer", QStringLiteral("Pesagem por temporizador"), "PRDPESAGEMTIMER");
    sbEtiq = botao("sbEtiq", QStringLiteral("Pesagem"), "PRDPESAGEMETIQ");
    sbCliFor = botao("sbCliFor", QStringLiteral("Clientes / Fornecedores"), "CADCLIFOR");
    sbProdutos = botao("sbProdutos", QStringLiteral("Produtos"), "CADPRO");
    // shown after each login by the user's rights
    for (QToolButton *b : {sbCliFor, sbProdutos, sbEtiq, sbReceb, sbExped, sbTimer}) {
        b->hide();
        b->setEnabled(false);
    }
}

// ---- activation, login and log-off ---------------------------------------------

void TfSys0001::FormActivate()
{
    if (m_naAtivacao)
        return;
    Marca marca(m_naAtivacao);
    FormResize();
    if (!bConectado)
        return;
    const bool entrando = fUsuarioAtual().trimmed().isEmpty();
    if (!pLoginFilial())
        return;
    // each closed message box activates the window again: in debug mode a refresh there would
    // show its query again, box after box
    if (m_historicoNaAtivacao)
        cbAbreTelaRefresh();
    // the login's dialogs had the activation, even when the window had none yet (its first,
    // at the program's start, comes as they close): that one is a return from them, to the
    // list just read
    if (entrando)
        m_ativacaoEmprestada = true;
    // a screen that is working keeps its focus (the activation arrives after its dialogs)
    if (!mdiArea->currentSubWindow())
        pFocaControle(cbAbreTela);
    bNaoFocar = false;
}

namespace {

// The login's dialogs closed (a first login's new password closed inside the login's own, one
// right after the other): the window manager may then leave the activation with none of the
// program's windows, and F12, Alt+letters and typing reach nothing. The main window takes the
// activation back, as after any login.
void retomaAtivacao(QWidget *janela)
{
    if (!janela->isVisible() || QApplication::activeModalWidget())
        return;
    janela->raise();
    janela->activateWindow();
}

// A status-bar panel of a fixed width with a name that may be longer: cut at a whole letter
// and marked "…", a blank's room kept before the next panel's caption, the whole text in its
// hint. (Clipped at the panel's edge a long name lost half a letter and ran into "Filial:".)
void mostraNoPainel(QLabel *painel, const QString &texto)
{
    const QFontMetrics fm(painel->font());
    const int folga = fm.horizontalAdvance(QStringLiteral("  "));
    // the panel's fixed width (set before the bar is first laid out)
    const int largura = painel->minimumWidth() > 0 ? painel->minimumWidth() : painel->width();
    const QMargins m = painel->contentsMargins();
    const int util = std::max(0, largura - m.left() - m.right() - 2 * painel->margin() - std::max(0, painel->indent()) - folga);
    const QString visto = fm.elidedText(texto, Qt::ElideRight, util);
    painel->setText(visto);
    painel->setToolTip(visto == texto ? QString() : texto.trimmed());
}

} // namespace

bool TfSys0001::pLoginFilial()
{
    // the activation taken back once the dialogs asked here have closed
    bool perguntou = false;
    const auto ativa = qScopeGuard([this, &perguntou] {
        if (perguntou)
            retomaAtivacao(this);
    });
    perguntou = fUsuarioAtual().trimmed().isEmpty() || fFilialAtual().trimmed().isEmpty();
    if (fUsuarioAtual().trimmed().isEmpty()) {
        const bool ok = fLogin(
            this, [this](const QString &s) { mostraNoPainel(pnStatus[2], s); }, [this] { pAtlzAcessoRapido(); });
        if (!ok) {
            pedeEncerramento();
            return false;
        }
        pAtlzMenu();
    }
    if (fFilialAtual().trimmed().isEmpty()) {
        const bool ok = fEscolheFilial(
            this, [this](const QString &s) { mostraNoPainel(pnStatus[4], s); },
            [this](const QColor &c) { mdiArea->setBackground(QBrush(c)); });
        if (!ok) {
            pedeEncerramento();
            return false;
        }
        if (!fFilialAtual().trimmed().isEmpty() && lembretes())
            lembretes()(this);
    }
    return true;
}

void TfSys0001::pAtlzMenu()
{
    QorMenuAcoes acoes;
    acoes.tela = &MenuClick;
    acoes.util = [this](QAction *a) { UtilClick(a); };
    // both leave the menu first: the log-off rebuilds the menu bar and leaving closes the window
    acoes.logoff = [this] { QMetaObject::invokeMethod(this, &TfSys0001::bLogoffClick, Qt::QueuedConnection); };
    acoes.sair = [this] { QMetaObject::invokeMethod(this, &TfSys0001::bSairClick, Qt::QueuedConnection); };
    ::pAtlzMenu(menuBar(), acoes);
}

void TfSys0001::bLogoffClick()
{
    if (m_naAtivacao || !fConfirma(this, nullptr, 7))
        return;
    Marca marca(m_naAtivacao);
    if (!fFechaTelas())
        return; // a screen refused to close: the user stays
    // the closed screens and the old menus go now, before the login's own loop: none of
    // their timers or queued calls may run for the next user
    apagaMenu(menuBar());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pDefineUsuario(QString());
    pDefineFilial(QString());
    pnStatus[2]->clear();
    pnStatus[4]->clear();
    if (!pLoginFilial())
        return;
    cbAbreTelaRefresh();
    pFocaControle(cbAbreTela);
    bNaoFocar = false;
}

bool TfSys0001::fFechaTelas()
{
    // the screen in front first, then the others from the one used last: each question is
    // asked over the screen it is about
    QList<QPointer<QMdiSubWindow>> janelas;
    const auto lista = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = lista.crbegin(); it != lista.crend(); ++it)
        janelas << *it;
    for (const QPointer<QMdiSubWindow> &janela : std::as_const(janelas)) {
        if (!janela)
            continue;
        if (janela->isMinimized())
            janela->showNormal();
        mdiArea->setActiveSubWindow(janela);
        janela->raise();
        if (!janela->close())
            return false;
    }
    return mdiArea->subWindowList().isEmpty();
}

void TfSys0001::bSairClick()
{
    if (fConfirma(this, nullptr, 255))
        close();
}

// ---- toolbar ----------------------------------------------------------------------

void TfSys0001::UtilClick(QObject *sender)
{
    if (!sender)
        return;
    const QString acao = acaoDe(sender->objectName());
    if (acao.isEmpty())
        return;
    QMdiSubWindow *ativa = mdiArea->currentSubWindow();
    ExecAction(fTelaDaJanela(ativa), acao);
}

void TfSys0001::ExecAction(QWidget *form, const QString &acao)
{
    if (!form)
        return;
    TQorXolla *xolla = form->findChild<TQorXolla *>();
    if (!xolla)
        return; // a screen without a controller ignores the toolbar
    static const QHash<QString, QorCommand> comandos{
        {QStringLiteral("SALVAR"), QorCommand::Salvar},       {QStringLiteral("LIMPAR"), QorCommand::Limpar},
        {QStringLiteral("RELATORIO"), QorCommand::Relatorio}, {QStringLiteral("PRIMEIRO"), QorCommand::Primeiro},
        {QStringLiteral("ANTERIOR"), QorCommand::Anterior},   {QStringLiteral("POSTERIOR"), QorCommand::Posterior},
        {QStringLiteral("ULTIMO"), QorCommand::Ultimo},
    };
    xolla->Executar(comandos.value(acao.toUpper(), QorCommand::None), xolla);
}

void TfSys0001::OrdenaForms(QObject *sender)
{
    if (sender == bCascade) {
        mdiArea->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow *> janelas;
    const auto todas = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *s : todas)
        if (s->isVisible() && !s->isMinimized())
            janelas << s;
    if (janelas.isEmpty())
        return;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(janelas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *s = janelas.at(i);
        if (s->isMaximized())
            s->showNormal();
        if (sender == bOrdHor) { // one above the other, each as wide as the area
            const int h = area.height() / n;
            s->setGeometry(0, i * h, area.width(), h);
        } else { // side by side
            const int w = area.width() / n;
            s->setGeometry(i * w, 0, w, area.height());
        }
    }
}

bool TfSys0001::bCalcClick()
{
    const QSettings s;
    const QString programa =
        s.value(QLatin1String(kQorCalculadoraKey), QLatin1String(kQorCalculadoraPadrao)).toString().trimmed();
    if (!programa.isEmpty()
        && QProcess::startDetached(programa, s.value(QLatin1String(kQorCalculadoraArgsKey)).toStringList()))
        return true;
    QorMessageRequest r;
    r.kind = QorMessageRequest::Warning;
    r.caption = QStringLiteral("Aviso");
    r.text = programa.isEmpty()
                 ? QStringLiteral("Nenhuma calculadora configurada.")
                 : QStringLiteral("Não foi possível abrir a calculadora \"%1\".\nVerifique se o programa está instalado.")
                       .arg(programa);
    qorShowMessage(r);
    return false;
}

void TfSys0001::bEscondeLogClick()
{
    pEscondeLog();
}

// ---- status bar ------------------------------------------------------------------

void TfSys0001::QorTimerTimer()
{
    const QDateTime agora = QDateTime::currentDateTime();
    pnStatus[6]->setText(agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                         + agora.toString(QStringLiteral("HH:mm:ss")));
    cbAbreTela->setEnabled(true);
    if (m_voltaAoAcesso)
        pVoltaAoAcessoRapido();
}

void TfSys0001::pVoltaAoAcessoRapido()
{
    const auto subs = mdiArea->subWindowList();
    m_voltaAoAcesso = false;
    if (std::any_of(subs.begin(), subs.end(), [](QMdiSubWindow *s) { return s->isVisible(); })
        || property(kQorClosing).toBool() || !cbAbreTela->isVisible() || QApplication::activePopupWidget()
        || QApplication::activeModalWidget())
        return;
    // the box stays disabled a moment after it opened a screen: the clock enables it and comes back here
    if (!cbAbreTela->isEnabled())
        m_voltaAoAcesso = true;
    else
        pFocaControle(cbAbreTela);
}

void TfSys0001::pShowHint(const QString &hint)
{
    pnStatus[0]->setText(hint);
}

void TfSys0001::FormResize()
{
    static const int larguras[7] = {0, 30, 200, 30, 200, 62, 100};
    // the designed widths, or what this platform's font needs for the fixed texts
    const QFontMetrics fm(pnStatus[6]->font());
    for (int i = 1; i < 7; ++i) {
        const QString amostra = i == 6 ? QStringLiteral("00/00/0000 - 00:00:00") : pnStatus[i]->text();
        const int texto = i == 2 || i == 4 ? 0 : fm.horizontalAdvance(amostra) + 8;
        pnStatus[i]->setFixedWidth(qMax(larguras[i], texto));
    }
    cbAbreTela->setFixedWidth(300);
}

// ---- quick access ----------------------------------------------------------------

void TfSys0001::cbAbreTelaExecuta()
{
    // the box upper-cases as typed; a pasted text is taken the same way
    const QorComandoRapido c = fComandoRapido(cbAbreTela->currentText().toUpper(), fPalavraDepuracao());
    switch (c.tipo) {
    case QorComandoRapido::Nada:
        return;
    case QorComandoRapido::Log:
        pMostraLog();
        break;
    case QorComandoRapido::DepuracaoLiga:
    case QorComandoRapido::DepuracaoDesliga:
        // without the special right the word is no command: only the box empties
        if (fAcessoEspecial(QLatin1String(kQorAcessoDepuracao)))
            pDefineDepuracao(c.tipo == QorComandoRapido::DepuracaoLiga);
        break;
    case QorComandoRapido::Limpa:
        reLog->clear();
        break;
    case QorComandoRapido::Tela: {
        QMdiSubWindow *antes = mdiArea->currentSubWindow();
        const qsizetype janelas = mdiArea->subWindowList().size();
        // the list read again once the screen's history row is written (on a server in the
        // background, by when the operator may be typing the next code: kept as typed)
        const bool achou = fAbreTelaRapida(this, c.codigo, this, [this] {
            const QString digitado = cbAbreTela->currentText();
            cbAbreTelaRefresh();
            if (!digitado.isEmpty())
                cbAbreTela->setEditText(digitado);
        });
        cbAbreTela->clearEditText();
        // a code that opened nothing (unknown, no right, no server) gives the keys back to the
        // screen in use, where F2 and what is typed would otherwise go on landing in the box
        if (mdiArea->currentSubWindow() == antes && mdiArea->subWindowList().size() == janelas)
            pVoltaATelaAtiva();
        if (achou) {
            // the clock enables it again
            cbAbreTela->setEnabled(false);
            // a screen that opened and closed modally leaves the keys with the box again
            pVoltaAoAcessoRapido();
        }
        return;
    }
    }
    cbAbreTela->clearEditText();
}

QToolButton *TfSys0001::botaoExtensao() const
{
    auto *b = ToolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    return b && b->isVisible() ? b : nullptr;
}

void TfSys0001::pFocaAcessoRapido()
{
    if (QApplication::activeModalWidget())
        return;
    // F12 ends the moment the box stays disabled after opening a screen (the clock enabled it
    // only at its next tick, and a code typed after an F12 pressed meanwhile reached no control)
    cbAbreTela->setEnabled(true);
    if (cbAbreTela->isVisible()) {
        pFocaControle(cbAbreTela);
        return;
    }
    QToolButton *extensao = botaoExtensao();
    if (!extensao || !extensao->isCheckable())
        return;
    // the toolbar opens downwards with every tool; the box takes the keys once it shows
    m_focaNaExtensao = true;
    if (!extensao->isChecked())
        extensao->click();
    if (cbAbreTela->isVisible()) {
        m_focaNaExtensao = false;
        pFocaControle(cbAbreTela);
    }
}

void TfSys0001::fechaExtensao()
{
    m_focaNaExtensao = false;
    QToolButton *extensao = botaoExtensao();
    if (extensao && extensao->isCheckable() && extensao->isChecked())
        extensao->click();
}

void TfSys0001::pVoltaATelaAtiva()
{
    QMdiSubWindow *sub = mdiArea->currentSubWindow();
    if (!sub || !sub->isVisible() || QApplication::activeModalWidget())
        return;
    mdiArea->setActiveSubWindow(sub);
    // the field it was left in
    QWidget *campo = sub->focusWidget();
    if (campo && sub->isAncestorOf(campo))
        pFocaControle(campo);
}

void TfSys0001::cbAbreTelaRefresh()
{
    cbAbreTela->clear();
    cbAbreTela->addItems(fHistoricoTelas());
    cbAbreTela->setCurrentIndex(-1);
    cbAbreTela->clearEditText();
    // the list as wide as its longest screen name, which it showed cut in the middle; the
    // box itself keeps its width on the toolbar
    QAbstractItemView *lista = cbAbreTela->view();
    const int largura = lista->sizeHintForColumn(0) + lista->verticalScrollBar()->sizeHint().width()
                        + 2 * lista->frameWidth();
    lista->setMinimumWidth(qMin(largura, screen()->availableGeometry().width()));
}

void TfSys0001::pAcessoRapido(QObject *sender)
{
    if (sender == sbEsconder) {
        const bool dobrado = pnAcessoRapido->width() > 25;
        pnAcessoRapido->setFixedWidth(dobrado ? 25 : 100);
        sbEsconder->setText(dobrado ? QStringLiteral("<<") : QStringLiteral("Esconder >>"));
        // a caption cannot be read on 25 pixels: folded, the buttons keep only their hints
        for (QToolButton *b : {sbReceb, sbExped, sbTimer, sbEtiq, sbCliFor, sbProdutos})
            b->setText(dobrado ? QString() : b->property(kLegenda).toString());
        pnAcessoRapidoResize();
        return;
    }
    if (sender)
        fAbreTela(sender, QString(), sender->property(kObjeto).toString());
}

void TfSys0001::pnAcessoRapidoResize()
{
    const auto botoes = pnAcessoRapido->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton *b : botoes)
        b->setGeometry(0, b->y(), pnAcessoRapido->width(), b->height());
}

void TfSys0001::pAtlzAcessoRapido()
{
    const QStringList permitidas = fTelasAcessoRapido();
    int topo = sbEsconder->y() + sbEsconder->height() + 5;
    for (QToolButton *b : {sbReceb, sbExped, sbTimer, sbEtiq, sbCliFor, sbProdutos}) {
        const bool ok = permitidas.contains(b->property(kObjeto).toString());
        b->setVisible(ok);
        b->setEnabled(ok);
        if (ok) {
            b->move(b->x(), topo);
            topo += b->height() + 5;
        }
    }
}

bool TfSys0001::fModoDepuracaoLigado() const
{
    return !lbModoDepuracao->isHidden();
}

void TfSys0001::pDefineDepuracao(bool ligado)
{
    lbModoDepuracao->setVisible(ligado);
}

// ---- events -----------------------------------------------------------------------

bool TfSys0001::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        pShowHint(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TfSys0001::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // the activation road opens dialogs: it runs once the activation has been handled
    if (e->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_ativacaoEmprestada = QApplication::activeModalWidget() || QApplication::activeWindow();
        return;
    }
    const bool volta = std::exchange(m_ativacaoEmprestada, false);
    QTimer::singleShot(0, this, [this, volta] {
        if (volta)
            m_historicoNaAtivacao = false;
        FormActivate();
        m_historicoNaAtivacao = true;
    });
}

void TfSys0001::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // without a window manager the window may never be activated
    if (m_primeiraVez) {
        m_primeiraVez = false;
        QTimer::singleShot(0, this, &TfSys0001::FormActivate);
    }
}

void TfSys0001::closeEvent(QCloseEvent *e)
{
    if (fSysProgress) {
        e->ignore();
        return;
    }
    // each screen closes as Ctrl+F4 closes it, so a row typed in one of its grids is saved
    // (or asked about) first; a screen that refuses to close keeps the program open
    if (!fFechaTelas()) {
        e->ignore();
        return;
    }
    // the fields of the open screens are put away, not left: no exit check may refuse
    setProperty(kQorClosing, true);
    QMainWindow::closeEvent(e);
    if (!e->isAccepted())
        setProperty(kQorClosing, false);
}

void TfSys0001::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

bool TfSys0001::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == cbAbreTela && e->type() == QEvent::Show && m_focaNaExtensao) {
        m_focaNaExtensao = false;
        pFocaControle(cbAbreTela);
    } else if (watched == cbAbreTela && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Alt+letter opens the main menu of that letter, it types nothing into the box
        if (mods == Qt::AltModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
            const auto acoes = menuBar()->actions();
            for (QAction *a : acoes) {
                const QKeySequence m = QKeySequence::mnemonic(a->text());
                if (!a->isVisible() || !a->isEnabled() || m.isEmpty() || m[0].key() != Qt::Key(k->key()))
                    continue;
                k->accept();
                if (e->type() == QEvent::KeyPress) {
                    menuBar()->setActiveAction(a);
                    // on its first item, as the menu bar opens it from a screen: the same
                    // arrows then reach the same item
                    if (QMenu *m = a->menu())
                        for (QAction *item : m->actions())
                            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                                m->setActiveAction(item);
                                break;
                            }
                }
                return true;
            }
        }
        if (e->type() != QEvent::KeyPress)
            return QMainWindow::eventFilter(watched, e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            cbAbreTelaExecuta();
            return true;
        }
        // Esc in the box of the opened extension closes it: the keys go back to the screen
        if (QToolButton *extensao = botaoExtensao();
            k->key() == Qt::Key_Escape && mods == Qt::NoModifier && extensao && extensao->isChecked()) {
            pVoltaATelaAtiva();
            fechaExtensao();
            return true;
        }
    } else if (watched == pnAcessoRapido && e->type() == QEvent::Resize) {
        pnAcessoRapidoResize();
    } else if (watched == QorStatusBar && e->type() == QEvent::ToolTip) {
        QorStatusBar->setToolTip(fDataPorExtenso(QDate::currentDate()));
    }
    return QMainWindow::eventFilter(watched, e);
}
