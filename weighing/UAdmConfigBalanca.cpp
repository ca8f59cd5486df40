/*
 * Lets the user load, edit, try and save the scale settings of one computer. On first show the
 * stored settings fill the controls and then the model's preset is applied; saving writes the
 * controls back to the same store. Both tests set the port up from the controls, so a change can
 * be tried before it is saved. In the continuous test, port text goes to the memo and through
 * `m_leituras`, whose readings are converted and shown, while `m_silencio` reports a scale that
 * gives no valid weight. The button test waits in a local event loop with a joiner of its own.
 * Both tests share `cpBalanca`, so one has to close it before the other configures it.
 */
#include "UAdmConfigBalanca.h"

#include "Cp1252.h"
#include "LiveWeight.h"
#include "QorControls.h"
#include "ScalePort.h"
#include "SettingsKey.h"
#include "UQorControles.h"
#include "UQorDefBD.h"
#include "UQorMsg.h"
#include "WeightParser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Here and in the four lists below, the position of an entry is what gets saved and what
// `pConfiguraBalanca` passes to the port. Inserting or reordering entries would change the meaning
// of settings already stored.
const QStringList &portas()
{
    static const QStringList l{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"};
    return l;
}

// Position 6 is `br9600`, the default used both in `montaTela` and as the fallback in
// `bCarregarClick`; a new entry before it would move that default.
const QStringList &velocidades()
{
    static const QStringList l{"br110",   "br300",   "br600",   "br1200",  "br2400",  "br4800",  "br9600",
                               "br14400", "br19200", "br38400", "br56000", "br57600", "br115200"};
    return l;
}

// The default, position 3, is `dbEight`.
const QStringList &bitsDados()
{
    static const QStringList l{"dbFive", "dbSix", "dbSeven", "dbEight"};
    return l;
}

const QStringList &paridades()
{
    static const QStringList l{"prNone", "prOdd", "prEven", "prMark", "prSpace"};
    return l;
}

const QStringList &bitsParada()
{
    static const QStringList l{"sbOneStopBit", "sbOne5StopBits", "sbTwoStopBits"};
    return l;
}

// `pAjustaModelo` compares the combo's `Value()` with codes such as `MODELO1`, so the code that
// opens an entry has to stay the same as the one in its preset table.
const QStringList &modelos()
{
    static const QStringList l{QStringLiteral("MANUAL - CONFIGURAÇÃO MANUAL"),
                               QStringLiteral("MODELO1 - (SBR) PL:00000,0 T:*******"),
                               QStringLiteral("MODELO2 - (MACCA) 00000000****"), QStringLiteral("EL06 - D000000")};
    return l;
}

// Replaces the file's content with `bytes`. QFile buffers what is written, so a full disk may show
// only at the `flush`; that is why success needs the open, the byte count and the flush together.
// `erro` may be null.
bool gravaLinhas(const QString &arquivo, const QByteArray &bytes, QString *erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

// `padrao` is the position chosen at the start; -1 leaves the list without a choice, as `deModelo`
// begins. `setCurrentIndex` has to follow `addItems`, since a position means nothing in an empty
// list.
TQorComboBox *lista(QWidget *parent, const char *nome, const QStringList &itens, int padrao)
{
    auto *c = new TQorComboBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setCurrentIndex(padrao);
    return c;
}

// `S` and `N` are also the values `bSalvarClick` stores for the flow flags. Boxes that only steer
// the tests (`idPula`, `cbAtivar`) clear both values after creation and are read through
// `isChecked()`.
TQorCheckBox *marca(QWidget *parent, const char *nome, const QString &texto)
{
    auto *c = new TQorCheckBox(texto, parent);
    c->setObjectName(QLatin1String(nome));
    c->ValueChecked = QStringLiteral("S");
    c->ValueUnchecked = QStringLiteral("N");
    return c;
}

// Only the code fills this field, so it is read-only and takes no focus by Tab or by click.
TQorNumericEdit *campoPeso(QWidget *parent, const char *nome)
{
    auto *e = new TQorNumericEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setDecimalPlaces(4);
    e->setDisplayFormat(QStringLiteral(",0.00"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->CheckOnExit = false; // it shows words while the scale is silent
    return e;
}

TQorLabel *novoRotulo(QWidget *parent, const char *nome, const QString &texto)
{
    auto *l = new TQorLabel(texto, parent);
    l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace

// Saves the text beside the program or, failing that, in the user's data folder, and returns the
// absolute path of the file written. An empty result means that both places failed, with the
// reasons in `erro` when it is not null. An empty text still gives a file, with no bytes in it.
QString fGravaRetornoBalanca(const QString &texto, QString *erro)
{
    QString linhas = texto;
    // The pair goes first: with the lone CR replaced before it, a CR LF would become two line
    // breaks. `A CR LF B CR C` becomes `A LF B LF C` here, and is written as `A CR LF B CR LF C CR
    // LF`.
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(u'\r', u'\n');
    QByteArray bytes;
    if (!linhas.isEmpty()) {
        // every line ends with a line break, the last one included
        bytes = cp1252::encode(linhas);
        // Done after the encoding, when LF is the only line break left in the bytes, so no CR gets
        // doubled.
        bytes.replace("\n", "\r\n");
        bytes += "\r\n";
    }

    const QString nome = TfAdmConfigBalanca::nomeArquivoRetorno();
    QString motivo;
    const QString aoLado = QDir(fPastaPrograma()).filePath(nome);
    if (gravaLinhas(aoLado, bytes, &motivo))
        return QFileInfo(aoLado).absoluteFilePath();

    // the program's folder is often not writable for the user: the user's data folder then
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The data folder may not exist yet on this computer, so it is created before the file is
    // opened; `writableLocation` may also give an empty path, and then this place is skipped.
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) {
        const QString doUsuario = QDir(pasta).filePath(nome);
        QString motivo2;
        if (gravaLinhas(doUsuario, bytes, &motivo2))
            return QFileInfo(doUsuario).absoluteFilePath();
        // Both attempts are reported, each path with its own reason. One `arg` call with four
        // texts fills the places in a single pass, so a `%1` inside a path is not taken for a
        // place.
        motivo = QStringLiteral("%1 (%2); %3 (%4)").arg(aoLado, motivo, doUsuario, motivo2);
    } else {
        motivo = QStringLiteral("%1 (%2)").arg(aoLado, motivo);
    }
    if (erro)
        *erro = motivo;
    return QString();
}

// The one source of the file name, for the writing and for the error message in
// `bSalvarTextoClick`.
QString TfAdmConfigBalanca::nomeArquivoRetorno()
{
    return QStringLiteral("Balança_Retorno.txt");
}

// In the example the text and the mask line up character by character: `PL:` is fixed, the five
// zeros cover ` 0068` with its leading space, `,0` covers `,1`, and the seven `*` cover the tare `
// 0003,1`. With zeros there, the tare's digits would count as weight.
QString TfAdmConfigBalanca::textoAjudaMascara()
{
    return QStringList{
        QStringLiteral("Observação da formação da Mascara: "),
        QStringLiteral("- Os zeros (0) indicam as posições dos dígitos do peso na leitura da balança."),
        QStringLiteral("- A tara não deve ser informada com zeros: use outro caractere nas posições dela (por exemplo *)."),
        QStringLiteral("- Exemplo: se a balança envia \"PL: 0068,1 T: 0003,1\""),
        QStringLiteral("  a mascara correta é \"PL:00000,0 T:*******\""),
        QStringLiteral("  (desconsiderar as aspas)."),
    }
        .join(u'\n');
}

// `montaTela` has to run before the connections, because it creates the controls they use. The
// settings are not read here but at the first show.
TfAdmConfigBalanca::TfAdmConfigBalanca(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fAdmConfigBalanca"));
    setWindowTitle(QStringLiteral("Configuração da Balança"));
    cpBalanca = new ScalePort(this);
    cpBalanca->setObjectName(QStringLiteral("cpBalanca"));
    montaTela();

    // Stays connected for the whole life of the window, so the memo shows received text in both
    // tests; `cpBalancaRxChar` decides whether the text is also weighed.
    connect(cpBalanca, &ScalePort::received, this, &TfAdmConfigBalanca::cpBalancaRxChar);
    connect(&m_leituras, &ReadingStream::reading, this, &TfAdmConfigBalanca::mostraLeituraContinua);
    // a mask or model changed during the continuous test splits the readings that follow
    const auto separaLeituras = [this] { m_leituras.setMascara(deMascara->text(), deModelo->Value()); };
    connect(deMascara, &QLineEdit::textChanged, this, separaLeituras);
    // `currentIndexChanged` also fires when code changes the model, unlike `activated` below, so a
    // model set by loading reaches the joiner too.
    connect(deModelo, &QComboBox::currentIndexChanged, this, separaLeituras);
    // A port lost during the continuous test shows its message in place of the memo's text, and
    // the weight changes to the silent state at once instead of when `m_silencio` runs out.
    connect(cpBalanca, &ScalePort::lost, this, [this](const QString &message) {
        mmBalanca->setPlainText(message);
        mostraSilencio();
    });
    // Single shot, because each valid reading starts it again: it fires only when
    // `kBalancaSilenciosaMs` pass without one.
    m_silencio.setSingleShot(true);
    m_silencio.setTimerType(Qt::PreciseTimer);
    m_silencio.setInterval(kBalancaSilenciosaMs);
    connect(&m_silencio, &QTimer::timeout, this, &TfAdmConfigBalanca::mostraSilencio);
    connect(bCarregar, &QPushButton::clicked, this, &TfAdmConfigBalanca::bCarregarClick);
    connect(bSalvar, &QPushButton::clicked, this, &TfAdmConfigBalanca::bSalvarClick);
    // the user's choice only: loading the settings does not run the preset
    connect(deModelo, &QComboBox::activated, this, &TfAdmConfigBalanca::deModeloChange);
    connect(btnHelp, &QPushButton::clicked, this, &TfAdmConfigBalanca::btnHelpClick);
    // `toggled` reports both directions, and `cbAtivarClick` tells start from stop by the state of
    // the box.
    connect(cbAtivar, &QCheckBox::toggled, this, &TfAdmConfigBalanca::cbAtivarClick);
    connect(bPesoBalanca, &QPushButton::clicked, this, &TfAdmConfigBalanca::bPesoBalancaClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfAdmConfigBalanca::btnLimparClick);
    connect(bSalvarTexto, &QPushButton::clicked, this, &TfAdmConfigBalanca::bSalvarTextoClick);
}

// A window destroyed without a close event releases the port here, while the members its signals
// reach still exist.
TfAdmConfigBalanca::~TfAdmConfigBalanca()
{
    cpBalanca->close();
}

// Creates the controls and their layouts; no setting is read here. The positions chosen (COM1,
// 9600, 8 data bits, no parity, one stop bit) stay in place when `bCarregarClick` finds nothing
// stored.
void TfAdmConfigBalanca::montaTela()
{
    auto *raiz = new QVBoxLayout(this);

    lbTitulo = novoRotulo(this, "lbTitulo", QStringLiteral("Configuração para cada Computador com Balança"));
    QFont f = lbTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lbTitulo->setFont(f);
    lbTitulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lbTitulo);

    lbConfig = novoRotulo(this, "lbConfig", QStringLiteral("Configuração"));
    raiz->addWidget(lbConfig);

    // port settings, line control and flow flags side by side
    auto *linha = new QHBoxLayout;
    auto *porta = new QFormLayout;
    idPort = lista(this, "idPort", portas(), 0);
    idBaudRate = lista(this, "idBaudRate", velocidades(), 6);
    idDataBits = lista(this, "idDataBits", bitsDados(), 3);
    idParity = lista(this, "idParity", paridades(), 0);
    idStopBits = lista(this, "idStopBits", bitsParada(), 0);
    porta->addRow(QStringLiteral("Porta:"), idPort);
    porta->addRow(QStringLiteral("Baud rate:"), idBaudRate);
    porta->addRow(QStringLiteral("Data bits:"), idDataBits);
    porta->addRow(QStringLiteral("Parity bits:"), idParity);
    porta->addRow(QStringLiteral("Stop bits:"), idStopBits);
    // the port column is read whole before the line-control groups beside it
    auto *pnPorta = new QWidget(this);
    pnPorta->setObjectName(QStringLiteral("pnPorta"));
    porta->setContentsMargins(0, 0, 0, 0);
    pnPorta->setLayout(porta);
    linha->addWidget(pnPorta, 0, Qt::AlignTop);

    rgControlRTS = new TQorRadioGroup(QStringLiteral("Control RTS"), this);
    rgControlRTS->setObjectName(QStringLiteral("rgControlRTS"));
    rgControlRTS->setItems({"dtrDisable", "dtrEnable", "dtrHandshake", "rtsToggle"});
    // Position 0 matches the fallback for `CONTROLRTS` in `bCarregarClick`; the same holds for
    // `CONTROLDTR` in the group below.
    rgControlRTS->setItemIndex(0);
    linha->addWidget(rgControlRTS);

    rgControlDTR = new TQorRadioGroup(QStringLiteral("Control DTR"), this);
    rgControlDTR->setObjectName(QStringLiteral("rgControlDTR"));
    rgControlDTR->setItems({"dtrDisable", "dtrEnable", "dtrHandshake"});
    rgControlDTR->setItemIndex(0);
    linha->addWidget(rgControlDTR);

    auto *outros = new QGroupBox(QStringLiteral("Outros"), this);
    outros->setObjectName(QStringLiteral("gbOutros"));
    auto *lo = new QVBoxLayout(outros);
    idOutCTSFlow = marca(outros, "idOutCTSFlow", QStringLiteral("OutCTSFlow"));
    idOutDSRFlow = marca(outros, "idOutDSRFlow", QStringLiteral("OutDSRFlow"));
    idXonXoffOut = marca(outros, "idXonXoffOut", QStringLiteral("XonXoffOut"));
    idXonXoffIn = marca(outros, "idXonXoffIn", QStringLiteral("XonXoffIn"));
    lo->addWidget(idOutCTSFlow);
    lo->addWidget(idOutDSRFlow);
    lo->addWidget(idXonXoffOut);
    lo->addWidget(idXonXoffIn);
    lo->addStretch();
    linha->addWidget(outros);
    raiz->addLayout(linha);

    // model, decimals and mask
    auto *modelo = new QGridLayout;
    // Starts without a model, so no preset applies until one is loaded or chosen.
    deModelo = lista(this, "deModelo", modelos(), -1);
    modelo->addWidget(new QLabel(QStringLiteral("Modelo:"), this), 0, 0);
    modelo->addWidget(deModelo, 0, 1, 1, 2);
    QtDecimais = new TQorNumericEdit(this);
    QtDecimais->setObjectName(QStringLiteral("QtDecimais"));
    QtDecimais->setDecimalPlaces(0);
    QtDecimais->setDisplayFormat(QStringLiteral("0"));
    QtDecimais->setMaximumWidth(60);
    modelo->addWidget(new QLabel(QStringLiteral("Decimais:"), this), 1, 0);
    modelo->addWidget(QtDecimais, 1, 1);
    auto *obs = novoRotulo(this, "lbObsDecimais", QStringLiteral("obs: desconsiderado se tem separador no peso"));
    modelo->addWidget(obs, 1, 2);
    modelo->setColumnStretch(2, 1);
    raiz->addLayout(modelo);

    auto *gbMascara = new QGroupBox(QStringLiteral("Mascara (Para extrair o Peso da Leitura da Balança)"), this);
    gbMascara->setObjectName(QStringLiteral("gbMascara"));
    auto *lm = new QHBoxLayout(gbMascara);
    deMascara = new TQorEdit(gbMascara);
    deMascara->setObjectName(QStringLiteral("deMascara"));
    btnHelp = new TQorButton(QStringLiteral("?"), gbMascara);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setMaximumWidth(30);
    lm->addWidget(deMascara, 1);
    lm->addWidget(btnHelp);
    raiz->addWidget(gbMascara);

    // the two tests
    pcTestes = new QTabWidget(this);
    pcTestes->setObjectName(QStringLiteral("pcTestes"));

    tsContinuo = new QWidget(pcTestes);
    tsContinuo->setObjectName(QStringLiteral("tsContinuo"));
    auto *lc = new QVBoxLayout(tsContinuo);
    auto *gbLeitura = new QGroupBox(QStringLiteral("Leitura da Balança"), tsContinuo);
    auto *ll = new QVBoxLayout(gbLeitura);
    mmBalanca = new TQorMemo(gbLeitura);
    mmBalanca->setObjectName(QStringLiteral("mmBalanca"));
    mmBalanca->setReadOnly(true);
    // A click can still place the cursor, to select and copy text, but Tab passes over the memo.
    mmBalanca->setFocusPolicy(Qt::ClickFocus);
    ll->addWidget(mmBalanca, 1);
    auto *lb = new QHBoxLayout;
    idPula = marca(gbLeitura, "idPula", QStringLiteral("Pular para próxima linha a cada Leitura"));
    idPula->ValueChecked.clear();
    idPula->ValueUnchecked.clear();
    btnLimpar = new TQorButton(QStringLiteral("Limpar"), gbLeitura);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    bSalvarTexto = new TQorButton(QStringLiteral("Salvar em Arquivo"), gbLeitura);
    bSalvarTexto->setObjectName(QStringLiteral("bSalvarTexto"));
    lb->addWidget(idPula, 1);
    lb->addWidget(btnLimpar);
    lb->addWidget(bSalvarTexto);
    ll->addLayout(lb);
    lc->addWidget(gbLeitura, 1);

    auto *gbContinuo = new QGroupBox(QStringLiteral("Testar Balança com Mascara - Procedimento Contínuo"), tsContinuo);
    auto *lgc = new QHBoxLayout(gbContinuo);
    cbAtivar = marca(gbContinuo, "cbAtivar", QStringLiteral("Ativar pesagem Contínua!"));
    cbAtivar->ValueChecked.clear();
    cbAtivar->ValueUnchecked.clear();
    vlPesoAuto = campoPeso(gbContinuo, "vlPesoAuto");
    lbOKAuto = novoRotulo(gbContinuo, "lbOKAuto", QStringLiteral("-> Inválido"));
    lgc->addWidget(cbAtivar);
    lgc->addStretch();
    lgc->addWidget(new QLabel(QStringLiteral("Peso a cada Leitura:"), gbContinuo));
    lgc->addWidget(vlPesoAuto);
    lgc->addWidget(lbOKAuto);
    lc->addWidget(gbContinuo);

    tsBotao = new QWidget(pcTestes);
    tsBotao->setObjectName(QStringLiteral("tsBotao"));
    auto *lt = new QVBoxLayout(tsBotao);
    auto *gbBotao = new QGroupBox(QStringLiteral("Testar Balança com Mascara - Procedimento com Botão"), tsBotao);
    auto *lgb = new QHBoxLayout(gbBotao);
    bPesoBalanca = new TQorBitBtn(QStringLiteral("Balança..."), gbBotao);
    bPesoBalanca->setObjectName(QStringLiteral("bPesoBalanca"));
    vlPeso = campoPeso(gbBotao, "vlPeso");
    lbOk = novoRotulo(gbBotao, "lbOk", QStringLiteral("-> Inválido"));
    lgb->addWidget(bPesoBalanca);
    lgb->addStretch();
    lgb->addWidget(new QLabel(QStringLiteral("Peso:"), gbBotao));
    lgb->addWidget(vlPeso);
    lgb->addWidget(lbOk);
    lt->addWidget(gbBotao);
    lt->addStretch();

    pcTestes->addTab(tsContinuo, QStringLiteral("Testes de Pesagem Continua"));
    pcTestes->addTab(tsBotao, QStringLiteral("Testes de Pesagem Simples (pelo Botão)"));
    // The button test opens first, although its tab was added second.
    pcTestes->setCurrentWidget(tsBotao);
    raiz->addWidget(pcTestes, 1);

    auto *botoes = new QHBoxLayout;
    bSalvar = new TQorBitBtn(QStringLiteral("Salvar Config. apenas P/ este PC"), this);
    bSalvar->setObjectName(QStringLiteral("bSalvar"));
    bCarregar = new TQorBitBtn(QStringLiteral("Carregar Configurações novamente"), this);
    bCarregar->setObjectName(QStringLiteral("bCarregar"));
    botoes->addStretch();
    botoes->addWidget(bSalvar);
    botoes->addWidget(bCarregar);
    raiz->addLayout(botoes);
}

// Loads at the first show, so a window built but never shown keeps the choices of `montaTela`.
// Spontaneous events come from the window system, such as a restore, and load nothing.
void TfAdmConfigBalanca::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // once: a child window restored from its minimised state is shown again, and must
    // not lose the choices not yet saved
    if (!event->spontaneous() && !m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// During the button test `bPesoBalancaClick` is still running, with its event loop on the stack
// and this window in use. The close is refused, remembered in `m_fecharDepois` and asked for again
// when that method ends.
void TfAdmConfigBalanca::closeEvent(QCloseEvent *event)
{
    if (m_pesando) {
        // the test on request is still waiting for the scale: close when it is done
        m_fecharDepois = true;
        event->ignore();
        return;
    }
    cpBalanca->close();
    QWidget::closeEvent(event);
}

// The order matters: `pAjustaModelo` reads the model and the decimals that loading has just set.
// Loading alone does not run the preset, because the model's `activated` signal answers only to
// the user.
void TfAdmConfigBalanca::FormShow()
{
    bCarregarClick();
    pAjustaModelo();
}

// The heading says nothing was found until the last line is reached. With no stored key the
// controls keep what they show.
void TfAdmConfigBalanca::bCarregarClick()
{
    lbConfig->setText(QStringLiteral("Nenhuma Configuração para a Balança Encontrada"));
    const auto key = scalesettings::openKey();
    if (!key->exists())
        return;
    auto texto = [&](const char *nome) { return scalesettings::readRule(key->readString(QLatin1String(nome))); };
    // `bSalvarClick` stores choices as position and text, like `6-br9600`, and only the number is
    // wanted here. The fallbacks repeat the starting choices of `montaTela`, so the two have to
    // change together.
    auto indice = [&](const char *nome, int padrao) { return weightparser::toIntDef(texto(nome), padrao); };

    idPort->setCurrentIndex(indice("PORT", 0));
    idBaudRate->setCurrentIndex(indice("BAUDRATE", 6));
    idStopBits->setCurrentIndex(indice("STOPBITS", 0));
    idDataBits->setCurrentIndex(indice("DATABITS", 3));
    idParity->setCurrentIndex(indice("PARITY", 0));
    // Only an exact `S` ticks a flag; a missing value or any other text clears it.
    idOutCTSFlow->setChecked(texto("OUTCTSFLOW") == QLatin1String("S"));
    idOutDSRFlow->setChecked(texto("OUTDSRFLOW") == QLatin1String("S"));
    idXonXoffOut->setChecked(texto("XONXOFFOUT") == QLatin1String("S"));
    idXonXoffIn->setChecked(texto("XONXOFFIN") == QLatin1String("S"));
    rgControlRTS->setItemIndex(indice("CONTROLRTS", 0));
    rgControlDTR->setItemIndex(indice("CONTROLDTR", 0));
    deModelo->setValue(texto("MODELO"));
    deMascara->setText(texto("MASCARA"));
    QtDecimais->setValue(Currency::fromInt(indice("DECIMAIS", 0)));

    lbConfig->setText(QStringLiteral("Configuração para a Balança Encontrada"));
}

// Stores what the controls show, whether or not it was tested. The value names and the `S`/`N`
// flags have to match those read in `bCarregarClick`.
void TfAdmConfigBalanca::bSalvarClick()
{
    const auto key = scalesettings::openKey();
    // Gives position, hyphen and text: the seventh baud rate becomes `6-br9600`. The position is
    // what loading uses to select the entry again.
    auto item = [](const QString &indice, const QString &texto) { return indice + u'-' + texto; };
    auto escolha = [&](const TQorComboBox *c) {
        // a list left without a choice writes nothing the readers would apply
        return c->currentIndex() < 0 ? QString() : item(QString::number(c->currentIndex()), c->currentText());
    };
    // Follows the rule of `escolha`: button 1 of `rgControlDTR` gives `1-dtrEnable`, and a group
    // with no button chosen gives an empty value.
    auto grupo = [&](const TQorRadioGroup *g) {
        const int i = g->ItemIndex();
        return i < 0 ? QString() : item(QString::number(i), g->Items().value(i));
    };
    auto flag = [](const TQorCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };

    key->writeString(QStringLiteral("PORT"), escolha(idPort));
    key->writeString(QStringLiteral("BAUDRATE"), escolha(idBaudRate));
    key->writeString(QStringLiteral("STOPBITS"), escolha(idStopBits));
    key->writeString(QStringLiteral("DATABITS"), escolha(idDataBits));
    key->writeString(QStringLiteral("PARITY"), escolha(idParity));
    key->writeString(QStringLiteral("OUTCTSFLOW"), flag(idOutCTSFlow));
    key->writeString(QStringLiteral("OUTDSRFLOW"), flag(idOutDSRFlow));
    key->writeString(QStringLiteral("XONXOFFOUT"), flag(idXonXoffOut));
    key->writeString(QStringLiteral("XONXOFFIN"), flag(idXonXoffIn));
    key->writeString(QStringLiteral("CONTROLRTS"), grupo(rgControlRTS));
    key->writeString(QStringLiteral("CONTROLDTR"), grupo(rgControlDTR));
    key->writeString(QStringLiteral("MODELO"), deModelo->Value());
    key->writeString(QStringLiteral("MASCARA"), deMascara->text());
    // Written as a plain number with no text after it, through the same `decimaisTela` the tests
    // convert with, so the saved count is the one that was tried.
    key->writeString(QStringLiteral("DECIMAIS"), QString::number(decimaisTela()));
    // a save that did not reach the disk must not pass for one
    if (!key->sync()) {
        // Returning here leaves the heading as it was, so it does not announce a configuration
        // that failed to reach the disk.
        qordialogs::warn(nullptr, QStringLiteral("Não foi possível gravar a configuração da balança em \"%1\".").arg(key->fileName()));
        return;
    }
    // the heading says at once what the next load would find, and the operator is told
    // that the save took and when the weighing screens follow it
    lbConfig->setText(QStringLiteral("Configuração para a Balança Encontrada"));
    qordialogs::inform(this, QStringLiteral("Configuração da balança gravada para este computador.\n"
                                            "As telas de pesagem passam a usá-la quando abertas novamente."));
}

// `activated` fires even when the user picks the model already selected, so picking it again runs
// the preset again.
void TfAdmConfigBalanca::deModeloChange()
{
    pAjustaModelo();
}

// A model from the table brings its own mask, replacing the text in the field, and switches the
// field off for editing. With another model, or none, the mask text stays and the field is
// switched on again.
void TfAdmConfigBalanca::pAjustaModelo()
{
    struct Preset
    {
        const char *modelo;
        const char *mascara;
        int decimais;
    };
    // The codes have to equal the model's `Value()` exactly. The decimals are only a proposal,
    // used when the field holds zero.
    static const Preset presets[] = {
        {"MODELO1", "PL:00000,0 T:*******", 1},
        {"MODELO2", "00000000****", 4},
        {"EL06", "D000000", 3},
    };
    const QString modelo = deModelo->Value();
    for (const Preset &p : presets) {
        if (modelo != QLatin1String(p.modelo))
            continue;
        pDesabilitaCampos(this, {deMascara});
        // When the text really changes, `textChanged` passes the new mask on to `m_leituras`, so a
        // running continuous test follows the preset.
        deMascara->setText(QLatin1String(p.mascara));
        // A count other than zero is kept: with MODELO1, a stored 2 stays 2, while 0 becomes 1.
        if (QtDecimais->Value().isZero())
            QtDecimais->setValue(Currency::fromInt(p.decimais));
        return;
    }
    pHabilitaCampos(this, {deMascara});
}

void TfAdmConfigBalanca::btnHelpClick()
{
    qordialogs::inform(nullptr, textoAjudaMascara());
}

// Takes the settings from the controls, not from the store. An open port is closed first, so the
// new settings count from the next `open()`, which is left to the caller.
void TfAdmConfigBalanca::pConfiguraBalanca()
{
    if (cpBalanca->isConnected())
        cpBalanca->close();
    cpBalanca->setPortIndex(idPort->currentIndex());
    cpBalanca->setBaudRateIndex(idBaudRate->currentIndex());
    cpBalanca->setStopBitsIndex(idStopBits->currentIndex());
    cpBalanca->setDataBitsIndex(idDataBits->currentIndex());
    cpBalanca->setParityIndex(idParity->currentIndex());
    cpBalanca->setOutCtsFlow(idOutCTSFlow->isChecked());
    cpBalanca->setOutDsrFlow(idOutDSRFlow->isChecked());
    cpBalanca->setXonXoffOut(idXonXoffOut->isChecked());
    cpBalanca->setXonXoffIn(idXonXoffIn->isChecked());
    cpBalanca->setControlRts(rgControlRTS->ItemIndex());
    cpBalanca->setControlDtr(rgControlDTR->ItemIndex());
}

// Unticking closes the port and shows the silent state. Ticking clears the last result before the
// port opens, so an old weight cannot pass for a new one. If the port does not open, the reason is
// in the memo and `m_silencio` still brings up the silent state.
void TfAdmConfigBalanca::cbAtivarClick()
{
    if (!cbAtivar->isChecked()) {
        if (cpBalanca->isConnected())
            cpBalanca->close();
        mostraSilencio();
        return;
    }
    lbOKAuto->clear();
    m_pesoAuto = Currency();
    vlPesoAuto->setValue(Currency());
    pPesar();
    // silent until a valid reading comes, as on the weighing screens
    m_silencio.start();
}

// The order matters. The port is configured before its speed is read, since the speed sets the
// pause that ends a reading: at 9600 baud 300000 / 9600 is 31, so the minimum of 100 ms holds,
// while 1200 baud gives 250 ms. The joiner is emptied and given its mask before the port opens, so
// the first text meets no leftovers.
void TfAdmConfigBalanca::pPesar()
{
    pConfiguraBalanca();
    m_leituras.reset();
    m_leituras.setMascara(deMascara->text(), deModelo->Value());
    m_leituras.setBaudRate(cpBalanca->baudRate());
    if (!cpBalanca->open())
        mmBalanca->setPlainText(cpBalanca->errorString());
}

// Shared by the saving and by both tests, so they work with the same count.
int TfAdmConfigBalanca::decimaisTela() const
{
    return int(QtDecimais->Value().truncatedUnits());
}

// Shared by both tests. An invalid reading shows zero whatever `peso` holds, so a caller may pass
// it on without clearing it.
void TfAdmConfigBalanca::mostraResultado(bool valido, Currency peso, TQorNumericEdit *campo, TQorLabel *rotulo)
{
    campo->setValue(valido ? peso : Currency());
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, valido ? QColor(0, 128, 0) : QColor(255, 0, 0));
    rotulo->setPalette(p);
    rotulo->setText(valido ? QStringLiteral("-> Peso Válido") : QStringLiteral("-> Peso Inválido"));
}

// Writes through a cursor of its own, so a selection the user made in the memo is not moved by the
// writing. The text is inserted, not appended as a paragraph, so pieces of one reading stay on one
// line.
void TfAdmConfigBalanca::acrescentaMemo(const QString &text)
{
    QTextCursor c(mmBalanca->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

// Runs for each piece of text from the port, in both tests. With `cbAtivar` off it only fills the
// memo; the button test weighs the text in its own handler on the same signal.
void TfAdmConfigBalanca::cpBalancaRxChar(const QString &text)
{
    if (!cbAtivar->isChecked()) {
        acrescentaMemo(text);
        return;
    }
    // The break is added per receive event, not per joined reading, and only in the memo:
    // `m_leituras` gets the text as received, or the added break would look like the end of a
    // reading.
    acrescentaMemo(idPula->isChecked() ? text + u'\n' : text);
    // Readings are joined and framed as on the weighing screens, so both show one weight
    // for the same text; a piece of a reading leaves the weight shown as it is.
    m_leituras.feed(text);
    // Inserting through a separate cursor does not scroll the view, so it is moved one page down
    // to follow the new text.
    mmBalanca->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

// Shows one joined reading of the continuous test. The box is checked again because text held in
// `m_leituras` can still be handed out by its quiet timer after the box was unticked.
void TfAdmConfigBalanca::mostraLeituraContinua(const QString &leitura)
{
    if (!cbAtivar->isChecked())
        return;
    Currency peso;
    const bool ok = fConvertePeso(peso, leitura, deMascara->text(), false, decimaisTela(), deModelo->Value());
    m_pesoAuto = ok ? peso : Currency();
    // Only a valid reading restarts the countdown. Invalid ones show as invalid while it runs, but
    // a scale that sends nothing else still ends up in the silent state, and later noise leaves
    // that state shown.
    if (ok)
        m_silencio.start();
    else if (!m_silencio.isActive() && vlPesoAuto->text() == fTextoSemLeitura())
        return; // noise does not wake a silent scale
    mostraResultado(ok, peso, vlPesoAuto, lbOKAuto);
}

// Reached by the timer, by a lost port and by unticking the box. A stopped timer together with
// this text in the field is how `mostraLeituraContinua` recognises the silent state, so both are
// set here.
void TfAdmConfigBalanca::mostraSilencio()
{
    m_silencio.stop();
    m_pesoAuto = Currency();
    vlPesoAuto->setText(fTextoSemLeitura());
    QPalette p = lbOKAuto->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lbOKAuto->setPalette(p);
    lbOKAuto->setText(QStringLiteral("-> Sem leitura"));
}

// Opens the port, waits for one reading, closes the port and shows the weight. The wait runs an
// event loop, so other slots can run in the middle of this method; `m_pesando` keeps a second test
// from starting inside the first and makes `closeEvent` wait.
void TfAdmConfigBalanca::bPesoBalancaClick()
{
    if (m_pesando)
        return;
    mmBalanca->clear();
    m_peso = Currency();
    vlPeso->setValue(Currency());
    pConfiguraBalanca();
    // Drops what the continuous test may still hold, so its quiet timer has nothing old to hand
    // out during the wait.
    m_leituras.reset();

    QString erroPorta;
    QString recebido; // as received: the memo does not keep every control character
    // A new joiner for each test, with no text or line-end mode from earlier ones. It has no
    // timer: `silencio` below plays that part, and `flush` is called once after the wait.
    ReadingJoiner juntador;
    juntador.setMascara(deMascara->text(), deModelo->Value());
    QString leitura;
    if (!cpBalanca->open()) {
        erroPorta = cpBalanca->errorString();
        // Nothing was received in this case, so the code after the wait goes on to the warning,
        // which adds `erroPorta`.
        mostraResultado(false, Currency(), vlPeso, lbOk);
    } else {
        // Wait for the scale with the event loop running, so that received text reaches the
        // memo; stop once a second whole reading has come (a scale that sends without pause
        // may have been caught in the middle of the first), when the line falls quiet after
        // some text, or at the time limit. The user's input waits meanwhile, as it did in the busy wait.
        m_pesando = true;
        // disabling the button moves the focus on to the next control (the settings' save
        // button); it comes back when the test ends, so a second Space tests again
        const bool tinhaFoco = bPesoBalanca->hasFocus();
        bPesoBalanca->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop espera;
        // Started once and never restarted, so it bounds the whole wait, while `silencio` starts
        // again with each piece of text and measures only the pause after it.
        QTimer limite;
        limite.setSingleShot(true);
        limite.setTimerType(Qt::PreciseTimer);
        QTimer silencio;
        silencio.setSingleShot(true);
        connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
        connect(&silencio, &QTimer::timeout, &espera, &QEventLoop::quit);
        int leituras = 0;
        // The handler uses local variables by reference, so it must not outlive this block. Opened
        // in the middle of a reading, a scale may send `68,1 CR`, which counts as one and starts
        // `silencio`; `PL: 0068,1 CR` then makes two and ends the wait, with `leitura` holding the
        // later, whole one.
        const auto aoReceber = connect(cpBalanca, &ScalePort::received, &espera, [&](const QString &text) {
            recebido += text;
            const QStringList l = juntador.feed(text);
            if (!l.isEmpty())
                leitura = l.constLast();
            leituras += int(l.size());
            // Line ends and blanks alone do not start `silencio`, so a scale that has sent no
            // reading yet gets the full time limit.
            if (ReadingJoiner::isBlankPiece(recebido))
                return;
            // the second whole reading began after the port opened: it is complete for sure
            if (leituras >= 2)
                espera.quit();
            else
                silencio.start(SilencioLeitura);
        });
        // A port lost during the wait ends it at once; what was received until then is still
        // evaluated below.
        const auto perdido = connect(cpBalanca, &ScalePort::lost, &espera, &QEventLoop::quit);
        limite.start(EsperaBalanca);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        disconnect(aoReceber);
        disconnect(perdido);
        // Override cursors are stacked, so each one set needs exactly one restore; a return added
        // between the two would leave the wait cursor on.
        QApplication::restoreOverrideCursor();
        bPesoBalanca->setEnabled(true);
        // A disabled button cannot take the focus, so it has to be enabled first.
        if (tinhaFoco)
            bPesoBalanca->setFocus(Qt::OtherFocusReason);
        m_pesando = false;
    }
    // Closed before the held text is taken, so nothing more is added to it, and the port is free
    // once the test ends.
    cpBalanca->close();

    // the reading the weighing screens would convert: the last whole one, or what came
    // without an end
    if (const QStringList resto = juntador.flush(); !resto.isEmpty())
        leitura = resto.constLast();
    // Covers a port that did not open, a silent scale and one that sent only blanks. The last two
    // leave `erroPorta` empty, so the general message stands alone.
    if (ReadingJoiner::isBlankPiece(recebido) || leitura.isEmpty()) {
        QString texto = QStringLiteral("Não foi possível comunicar com a balança");
        if (!erroPorta.isEmpty())
            texto += u'\n' + erroPorta;
        qordialogs::warn(nullptr, texto);
    } else {
        try {
            Currency peso;
            const bool ok = fConvertePeso(peso, leitura, deMascara->text(), false, decimaisTela(), deModelo->Value());
            m_peso = ok ? peso : Currency();
            mostraResultado(ok, peso, vlPeso, lbOk);
        } catch (const std::exception &) {
            qordialogs::warn(nullptr, QStringLiteral("Peso inválido: ") + leitura);
        }
    }
    // Carries out the close refused during the wait. The zero timer lets this method return to the
    // event loop first; by then `m_pesando` is false and `closeEvent` accepts.
    if (m_fecharDepois) {
        m_fecharDepois = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfAdmConfigBalanca::btnLimparClick()
{
    mmBalanca->clear();
}

// Saves the text as the memo shows it, including the breaks added by `idPula`, not the characters
// exactly as received.
void TfAdmConfigBalanca::bSalvarTextoClick()
{
    QString erro;
    const QString arquivo = fGravaRetornoBalanca(mmBalanca->toPlainText(), &erro);
    // An empty path is the sign of failure, and `erro` then holds the reasons.
    if (arquivo.isEmpty()) {
        qordialogs::warn(nullptr, QStringLiteral("Não foi possível salvar o arquivo %1: %2").arg(nomeArquivoRetorno(), erro));
        return;
    }
    m_arquivoRetorno = arquivo;
    qordialogs::inform(nullptr, QStringLiteral("Arquivo Salvo em \"") + arquivo + QStringLiteral("\" \n")
               + QStringLiteral("Se foi solicitado mande o arquivo ao suporte da Qorvane."));
}
