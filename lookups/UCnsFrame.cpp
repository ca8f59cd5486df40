#include "UCnsFrame.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorEmLinha.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorReadProgress.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UQorComplementoAviso.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorConsulta.h"
#include "UQorGridFill.h"
#include "UQorGravacaoFundo.h"
#include "UQorGridLayout.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "FbClient.h"
#include "FbOnce.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Why a look-up shows nothing while the server is away: its own box, or what the network
// notice adds when the look-up's opening is the first to meet the drop (one box for the one event).
const QString kSemLista = QStringLiteral("Sem conexão com o servidor de banco de dados: a lista não foi lida.");
const QString kComplementoSemLista = QStringLiteral("\n\n") + kSemLista;

TQorBitBtn *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new TQorBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    // Enter belongs to the list and the fields, never to a default button
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The open of a look-up's list (its statement's execute and first row: a whole-table read
// and sort lies there) in a thread of its own: the window stays alive, and past
// TQorReadProgress::kEspera the read's window shows, whose Esc or "Interromper" stops the
// read in the engine (the open then fails with fb::kCancelled).
void esperaInterrompivel(QWidget *dono, const std::function<void()> &trabalho)
{
    constexpr int kDesligaApos = 3000;
    QElapsedTimer tempo;
    tempo.start();
    std::unique_ptr<TQorReadProgress> janela;
    QElapsedTimer interrompida;
    bool desligada = false;
    qorTrabalhoEmLinha(trabalho, std::chrono::milliseconds(20), [&] {
        if (tempo.elapsed() < TQorReadProgress::kEspera)
            return;
        if (!janela)
            janela = std::make_unique<TQorReadProgress>(dono);
        janela->Step(0);
        if (janela->Stopped() && !interrompida.isValid() && fQorDM) {
            interrompida.start();
            fQorDM->SQLConnection.cancel();
        }
        // A link that hangs carries no request to stop: past a moment the connection is
        // given up, and the read ends as a lost link.
        if (interrompida.isValid() && !desligada && interrompida.hasExpired(kDesligaApos) && fQorDM) {
            desligada = true;
            fQorDM->SQLConnection.abort();
        }
    });
}

} // namespace

// ---- TfCnsBase -------------------------------------------------------------------

TfCnsBase::TfCnsBase(const QString &nomeForm, const QString &titulo, QWidget *parent)
    : QDialog(parent)
    , m_avisosAntes(fAvisosConexao())
    , m_quedasAntes(fQuedasEncontradas())
    , m_semLista(std::make_unique<QorComplementoAviso>(kComplementoSemLista))
    , m_abertura(QorAberturaTela::semVersao(&m_marcaAbertura))
{
    setObjectName(nomeForm);
    setWindowTitle(titulo);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    bOK = botao(this, "bOK", QStringLiteral("&OK"), QStringLiteral("Escolhe o registro selecionado como resultado da consulta"));
    bCancela = botao(this, "bCancela", QStringLiteral("&Cancelar"), QStringLiteral("Cancela a consulta sem escolher um registro"));
    bFind = botao(this, "bFind", QStringLiteral("&Pesquisar..."), QStringLiteral("Abre a tela de pesquisa (Ctrl + F)"));
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bCancela, &QPushButton::clicked, this, [this] { bCancelaClick(); });
    connect(bFind, &QPushButton::clicked, this, [this] { bFindClick(); });
    // an opening never outlasts the turn of the event loop it was made in: a look-up made
    // and not shown at once reads from the database again from then on
    QTimer::singleShot(0, this, [this] { m_abertura.reset(); });
}

TfCnsBase::~TfCnsBase() = default;

QString TfCnsBase::NomeLayout() const
{
    return objectName().mid(1);
}

bool TfCnsBase::aberturaSemConexao() const
{
    return m_naAbertura && fQuedasEncontradas() != m_quedasAntes && fConexaoPrincipalPerdida();
}

void TfCnsBase::bCancelaClick()
{
    reject();
}

bool TfCnsBase::fFocaFiltro(QWidget *form)
{
    return fSQLValor(form, QStringLiteral("select IDCNS_FOCA_FILTRO from sysconfig")).toString().trimmed()
           == QLatin1String("S");
}

bool TfCnsBase::fParametroLigado(QWidget *form, const QString &codigo)
{
    // read by a look-up as it opens: one statement, prepared once
    static const QString sql = QStringLiteral(
        "select coalesce((select vlparam1 from sysparam where cdparam = cast(? as varchar(1000))),'N') from rdb$database");
    const QorMatrix m = fGetMatrixPreparada(form, sql, {codigo}, 1);
    return !m.isEmpty() && m.first().value(0).trimmed() == QLatin1String("S");
}

namespace {

// Rows of a table written into one text by the opening's read: each value as its length, a
// colon and its characters (NULL as the empty text); `colunas` values a row. Empty (nullopt)
// when the text does not read so.
std::optional<QorMatrix> linhasDoTexto(const QString &texto, int colunas)
{
    QorMatrix linhas;
    QStringList linha;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype doisPontos = texto.indexOf(u':', i);
        if (doisPontos < 0)
            return std::nullopt;
        bool ok = false;
        const qsizetype n = QStringView(texto).mid(i, doisPontos - i).toLongLong(&ok);
        if (!ok || n < 0 || doisPontos + 1 + n > texto.size())
            return std::nullopt;
        linha.append(texto.mid(doisPontos + 1, n));
        i = doisPontos + 1 + n;
        if (linha.size() == colunas)
            linhas.append(std::exchange(linha, {}));
    }
    if (!linha.isEmpty())
        return std::nullopt;
    return linhas;
}

// The one row of `sql` (a block's or a select's of one row) in one request on the main
// connection's kept read transaction, its columns as texts (see fb::readRowOnce). A read that
// fails shows its error as the other reads do (a lost link told by its notice) and is false.
bool leUmaLinha(const QString &sql, const std::vector<fb::Param> &valores, const std::vector<int> &larguras,
                QStringList &lidos)
{
    try {
        try {
            fb::Attachment &db = fConexaoPrincipal();
            lidos = fb::readRowOnce(db, db.readTransaction(), sql, valores, larguras);
        } catch (const fb::Error &e) {
            // the server restarted between two actions: the read, which changes nothing, once more
            if (!fRefazConexao(e))
                throw;
            fb::Attachment &db = fConexaoPrincipal();
            lidos = fb::readRowOnce(db, db.readTransaction(), sql, valores, larguras);
        }
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        return false;
    }
    return true;
}

// A value of a row written into the text: its length, a colon and itself ("0:" for NULL).
QString pedacoDoTexto(const QString &valor)
{
    return QStringLiteral("coalesce(char_length(%1) || ':' || %1, '0:')").arg(valor);
}

} // namespace

QStringList TfCnsBase::LeAbertura(const QString &nomeConsulta, const QString &nomeGrade, const QStringList &proprias)
{
    // a close just before handed its layout to the background: written before it is read
    fLayoutsTelaGravados(60000);
    if (fModoDepuracao() || !fQorDM || !fQorDM->SQLConnection.isAttached() || !fLeiturasDaAbertura())
        return {};
    // The stored rows go into texts of their own widths; a look-up whose rows would not fit
    // (some hundreds of them) reads them in its steps as before.
    constexpr int kLarguraCfg = 30000, kLarguraGrade = 16000;
    static const QString kLkpCfg = [] {
        QStringList v;
        for (const char *c : {"cdcampo", "vlcampo", "vlleft", "vltop", "vlwidth", "vlheight", "idmax", "nuitem"})
            v << pedacoDoTexto(QLatin1String(c));
        return v.join(QStringLiteral(" || "));
    }();
    static const QString kGrade = [] {
        QStringList v;
        for (const char *c : {"nmfield", "vllarg", "nuposicaocoluna", "decoluna", "idvisivel", "nuposicaooriginal"})
            v << pedacoDoTexto(QLatin1String(c));
        return v.join(QStringLiteral(" || "));
    }();
    QString retornos, atribuicoes;
    for (qsizetype i = 0; i < proprias.size(); ++i) {
        retornos += QStringLiteral(", p%1 varchar(1000)").arg(i);
        atribuicoes += QStringLiteral("p%1 = %2;\n").arg(i).arg(proprias.at(i));
    }
    const QString sql =
        QStringLiteral(
            "execute block (u varchar(1000) = ?, lkp varchar(1000) = ?, form varchar(1000) = ?, grade varchar(1000) = ?)\n"
            "returns (ajustar varchar(1000), desenvolvimento varchar(1000), limitar varchar(1000), "
            "filtrarfilial varchar(1000), gradefilial varchar(1000), cfg varchar(%1), linhas varchar(%2)")
            .arg(kLarguraCfg)
            .arg(kLarguraGrade)
        + retornos
        + QStringLiteral(
            ")\nas\n"
            "declare cdcampo varchar(1000); declare vlcampo varchar(1000); declare vlleft varchar(20);\n"
            "declare vltop varchar(20); declare vlwidth varchar(20); declare vlheight varchar(20);\n"
            "declare idmax varchar(1000); declare nuitem varchar(20);\n"
            "declare nmfield varchar(1000); declare vllarg varchar(20); declare nuposicaocoluna varchar(20);\n"
            "declare decoluna varchar(1000); declare idvisivel varchar(1000); declare nuposicaooriginal varchar(20);\n"
            "declare pedaco varchar(8000);\n"
            "begin\n"
            "ajustar = coalesce((select vlparam1 from sysparam where cdparam = 'AJUSTARPROPRIEDADEDAGRID'),'S');\n"
            "desenvolvimento = coalesce((select vlparam1 from sysparam where cdparam = 'IDSYSGRIDSDESENVOLVIMENTO'),'N');\n"
            "select first 1 IdLimitar from AdmUsua where CdUsua = :u into :limitar;\n"
            "select first 1 IDFILTRARFILIAL from SysConfig into :filtrarfilial;\n"
            "select first 1 idOK from admAcessoEsp where cdUsua = :u and nmAcessoEsp = 'GRADE FILIAL' into :gradefilial;\n"
            "cfg = '';\n"
            "for select CDCAMPO, VLCAMPO, Coalesce(VLLEFT, 0), Coalesce(VLTOP, 0), Coalesce(VLWIDTH, 0), "
            "Coalesce(VLHEIGHT, 0), IDMAX, NUITEM from SysLkpCfg where CDUSUA = :u and UPPER(CDLKP) = :lkp "
            "Order By CdCampo, NuItem\n"
            "into :cdcampo, :vlcampo, :vlleft, :vltop, :vlwidth, :vlheight, :idmax, :nuitem do\n"
            "begin\n"
            "pedaco = ")
        + kLkpCfg
        + QStringLiteral(
            ";\n"
            "if (char_length(cfg) + char_length(pedaco) > %1) then begin cfg = 'X'; leave; end\n"
            "cfg = cfg || pedaco;\n"
            "end\n"
            "linhas = '';\n"
            "for select NmField, VlLarg, NuPosicaoColuna, DeColuna, IdVisivel, NuPosicaoOriginal from SysGrids "
            "where CdForm = :form and NmGrid = :grade and CdUsua = :u Order By NuPosicaoColuna NULLS LAST\n"
            "into :nmfield, :vllarg, :nuposicaocoluna, :decoluna, :idvisivel, :nuposicaooriginal do\n"
            "begin\n"
            "pedaco = ")
              .arg(kLarguraCfg)
        + kGrade
        + QStringLiteral(
            ";\n"
            "if (char_length(linhas) + char_length(pedaco) > %1) then begin linhas = 'X'; leave; end\n"
            "linhas = linhas || pedaco;\n"
            "end\n")
              .arg(kLarguraGrade)
        + atribuicoes + QStringLiteral("suspend;\nend");
    std::vector<int> larguras = {1000, 1000, 1000, 1000, 1000, kLarguraCfg, kLarguraGrade};
    larguras.insert(larguras.end(), size_t(proprias.size()), 1000);
    const QString cdForm = NomeLayout().toUpper();
    const std::vector<fb::Param> valores = {fUsuarioAtual(), nomeConsulta.toUpper(), cdForm, nomeGrade.toUpper()};
    QStringList lidos;
    if (!leUmaLinha(sql, valores, larguras, lidos) || lidos.size() != qsizetype(larguras.size()))
        return {};
    pGuardaChavesLayoutDaAbertura(lidos.at(0), lidos.at(1));
    pGuardaLimiteDaAbertura(lidos.at(2));
    pGuardaFilialDaAbertura(lidos.at(3), lidos.at(4));
    // (a text that does not read, "X": rows too many for it, read by the step itself)
    if (const std::optional<QorMatrix> cfg = linhasDoTexto(lidos.at(5), 8))
        pGuardaLkpCfgDaAbertura(nomeConsulta, *cfg);
    if (const std::optional<QorMatrix> grade = linhasDoTexto(lidos.at(6), 6))
        pGuardaLinhasGradeDaAbertura(this, nomeGrade, *grade);
    return lidos.mid(7);
}

QString fValorUmPedido(QWidget *form, const QString &sql)
{
    if (fModoDepuracao() || !fQorDM || !fQorDM->SQLConnection.isAttached())
        return fSQLValor(form, sql).toString();
    QStringList lidos;
    if (!leUmaLinha(sql, {}, {1000}, lidos))
        return QString();
    return lidos.value(0);
}

QGroupBox *TfCnsBase::CriaFiltros(const QString &titulo)
{
    if (!gbFiltros) {
        gbFiltros = new QGroupBox(titulo, this);
        gbFiltros->setObjectName(QStringLiteral("gbFiltros"));
        m_filtros = new QGridLayout(gbFiltros);
        m_filtros->setContentsMargins(6, 4, 6, 4);
        m_filtros->setVerticalSpacing(3);
    }
    return gbFiltros;
}

void TfCnsBase::AdicionaFiltro(const QString &rotulo, const QList<QWidget *> &controles)
{
    CriaFiltros();
    const int linha = m_filtros->rowCount();
    auto *l = new TQorLabel(rotulo, gbFiltros);
    m_filtros->addWidget(l, linha, 0, Qt::AlignRight);
    if (!controles.isEmpty())
        l->setBuddy(controles.first());
    auto *h = new QHBoxLayout;
    h->setSpacing(3);
    for (QWidget *w : controles) {
        w->setParent(gbFiltros);
        h->addWidget(w, w->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
        // Ctrl+Shift+Tab from the list goes back to the filter typed in last
        QList<QLineEdit *> textos = w->findChildren<QLineEdit *>();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            textos << e;
        for (QLineEdit *e : textos)
            connect(e, &QLineEdit::textEdited, this, [this, e] { m_ultimoFiltro = e; });
    }
    h->addStretch();
    m_filtros->addLayout(h, linha, 1);
}

TQorBitBtn *TfCnsBase::CriaRefazLista()
{
    if (!bRefazLista) {
        bRefazLista = botao(this, "bRefazLista", QStringLiteral("Atuali&zar lista"),
                            QStringLiteral("Atualiza os dados da lista (Ctrl + A)"));
        connect(bRefazLista, &QPushButton::clicked, this, [this] { AtualizaPedida(); });
    }
    return bRefazLista;
}

void TfCnsBase::AtualizaPedida()
{
    m_listaLida = false;
    AtlzSG();
    if (!m_listaLida || !ListaVazia())
        return;
    // told once the refresh is over and the list drawn again (a grid's refresh keeps it from
    // painting until it returns), as the search of the list tells it
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            QorReadOnlyGridKeys::tellNothingFound(false, 0);
    });
}

TQorXolla *TfCnsBase::CriaXolla()
{
    if (!XollaMain) {
        XollaMain = new TQorXolla(this);
        XollaMain->setObjectName(QStringLiteral("XollaMain"));
    }
    return XollaMain;
}

QGroupBox *TfCnsBase::CriaOrdenacao(const QString &prefixoCombo, const QString &prefixoDesc, int n,
                                    const QStringList &itens)
{
    GroupBox1 = new QGroupBox(QStringLiteral(" Ordenação "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    for (int i = 1; i <= n; ++i) {
        auto *c = new TQorComboBox(GroupBox1);
        c->setObjectName(prefixoCombo + QString::number(i));
        // no key chosen: nothing shown (the blank first item is where Up goes back to none)
        c->addItem(QString());
        c->addItems(itens);
        c->setCurrentIndex(-1);
        c->installEventFilter(this);
        auto *d = new TQorCheckBox(QStringLiteral("Desc."), GroupBox1);
        d->setObjectName(prefixoDesc + QString::number(i));
        d->ValueChecked = QStringLiteral("S");
        d->ValueUnchecked = QStringLiteral("N");
        g->addWidget(c, i - 1, 0);
        g->addWidget(d, i - 1, 1);
        m_combosOrdem << c;
        m_descOrdem << d;
    }
    return GroupBox1;
}

QList<TQorChaveOrdem> TfCnsBase::ChavesOrdem(const std::function<QString(const QString &)> &chave) const
{
    QList<TQorChaveOrdem> chaves;
    for (int i = 0; i < m_combosOrdem.size(); ++i) {
        const QString item = m_combosOrdem.at(i)->currentText().trimmed();
        chaves << TQorChaveOrdem{item.isEmpty() ? QString() : chave(item), m_descOrdem.at(i)->isChecked()};
    }
    return chaves;
}

void TfCnsBase::Monta(QWidget *lista, int largura, int altura, bool maximizavel, bool redimensionavel)
{
    // the list view itself takes the keys, also when it comes in a panel with others
    m_lista = lista;
    if (!qobject_cast<QAbstractItemView *>(lista))
        if (auto *vista = lista->findChild<QAbstractItemView *>(QString(), Qt::FindDirectChildrenOnly))
            m_lista = vista;
    m_lista->installEventFilter(this);
    // Enter in a filter reads the list again, as "Atualizar lista" does
    if (gbFiltros)
        for (QLineEdit *campo : gbFiltros->findChildren<QLineEdit *>())
            campo->installEventFilter(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    if (gbFiltros || GroupBox1) {
        auto *topo = new QHBoxLayout;
        if (gbFiltros)
            topo->addWidget(gbFiltros, 1);
        if (GroupBox1)
            topo->addWidget(GroupBox1, 0);
        v->addLayout(topo);
    }
    v->addWidget(lista, 1);
    if (auto *tabela = qobject_cast<QTableView *>(m_lista)) {
        // the list shows ten rows at least, whatever the filters above it take
        const int minimo = tabela->horizontalHeader()->sizeHint().height() + 10 * tabela->verticalHeader()->defaultSectionSize()
                           + 2 * tabela->frameWidth() + tabela->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        tabela->setMinimumHeight(minimo);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bFind);
    if (bRefazLista)
        botoes->addWidget(bRefazLista);
    botoes->addStretch();
    botoes->addWidget(bOK);
    botoes->addWidget(bCancela);
    v->addLayout(botoes);

    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                            | Qt::WindowCloseButtonHint;
    if (maximizavel)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // the sizes given are another font's: never below what the layout needs
    const QSize tamanho = QSize(largura, altura).expandedTo(minimumSizeHint());
    if (maximizavel || redimensionavel) {
        resize(tamanho);
    } else {
        setFixedSize(tamanho);
    }
}

bool TfCnsBase::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Show: {
        const bool abrindo = !m_mostrado;
        if (abrindo) {
            // the look-up is not active yet: these are its caller's
            m_ativaAntes = QApplication::activeWindow();
            m_focoAntes = QApplication::focusWidget();
        }
        {
            // the opening's reads (the list's among them) go on under the look-up's making's
            // complement of the notice, which ends with them
            m_naAbertura = abrindo;
            const auto fimDaAbertura = qScopeGuard([this] {
                m_naAbertura = false;
                m_semLista.reset();
            });
            if (abrindo) {
                m_mostrado = true;
                FormShow();
            }
            m_inativo = false;
            FormActivate();
        }
        // A list the lost link kept from being read (the main connection is known lost and
        // no list came): the look-up does not open on nothing. It says so in one box (the
        // notice given in the opening said it already) and closes as cancelled before it
        // reaches the screen (the show event comes before the window is mapped).
        if (abrindo && !m_listaLida && fConexaoPrincipalPerdida()) {
            if (fAvisosConexao() == m_avisosAntes)
                qordialogs::warn(nullptr, kSemLista);
            m_fechadoAoAbrir = true;
            setAttribute(Qt::WA_DontShowOnScreen);
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        }
        // the first page is read: what the look-up reads from now on goes to the database
        if (m_abertura) {
            if (const QHash<QString, QorMatrix> *lidas = fLeiturasDaAbertura())
                m_leiturasAbertura = *lidas;
            m_escritasGrade = fEscritasLayoutGrid();
        }
        m_abertura.reset();
        if (m_lista) {
            // the list takes the keys unless the screen put the focus into a filter: Down,
            // Up and PgDn move the row, Enter returns it, a typed letter opens the search
            QWidget *foco = focusWidget();
            if (!foco || foco == bOK || foco == bCancela || foco == bFind || foco == bRefazLista)
                m_lista->setFocus(Qt::OtherFocusReason);
        }
        QorTeclado::Prepara(this);
        break;
    }
    case QEvent::WindowDeactivate:
        // only a nested look-up may change a filter: the search of the list, a message box or
        // the window of a long read are no new activation, which would refill the list and
        // lose the row just found (or the rows just read)
        if (isVisible() && qobject_cast<TfCnsBase *>(QApplication::activeModalWidget()))
            m_inativo = true;
        break;
    case QEvent::WindowActivate:
        // the activation of the show has run already; a later one (after a nested look-up
        // closed) runs again
        if (m_inativo) {
            m_inativo = false;
            FormActivate();
        }
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

bool TfCnsBase::eventFilter(QObject *watched, QEvent *e)
{
    // a sort combo with no key chosen (as it opens, after F5): its first Down shows the first
    // key, not the blank item of none, which looks the same as nothing
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *combo = qobject_cast<TQorComboBox *>(watched);
        if (combo && m_combosOrdem.contains(combo) && combo->currentIndex() < 0 && combo->count() > 1
            && k->key() == Qt::Key_Down && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            combo->setCurrentIndex(1);
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && bRefazLista && gbFiltros) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *campo = qobject_cast<QLineEdit *>(watched);
        const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (campo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m == Qt::NoModifier
            && gbFiltros->isAncestorOf(campo) && bRefazLista->isVisibleTo(this) && bRefazLista->isEnabled()) {
            k->accept();
            AtualizaPedida();
            return true;
        }
    }
    // the list keeps the function keys for itself; F5 of a screen that clears its filters
    // clears them from the list too, and puts the focus into the first of them
    if (watched == m_lista && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (k->key() == Qt::Key_F5 && m == Qt::NoModifier && XollaMain && XollaMain->OnLimpar) {
            e->accept();
            if (e->type() == QEvent::KeyPress)
                XollaMain->Limpar(m_lista);
            return true;
        }
        // out of the list backwards: to the filter typed in last (the first one before any),
        // not through every control of the sort beside them
        const bool volta = (k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Tab)
                           && m == (Qt::ControlModifier | Qt::ShiftModifier);
        if (volta && gbFiltros) {
            QWidget *alvo = m_ultimoFiltro;
            if (!alvo || !alvo->isVisible() || !alvo->isEnabled() || !gbFiltros->isAncestorOf(alvo))
                alvo = QorTeclado::PrimeiroControle(gbFiltros);
            if (alvo) {
                e->accept();
                if (e->type() == QEvent::KeyPress)
                    alvo->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TfCnsBase::done(int r)
{
    if (!m_fechado) {
        m_fechado = true;
        m_abertura.reset();
        // the close's switches (whether layouts are kept) as the opening read them while no other
        // opening came between, and the grid's stored rows as the opening read (or wrote) them
        // while no grid was written since
        const QorAberturaTela fechamento(m_marcaAbertura);
        if (QHash<QString, QorMatrix> *lidas = fLeiturasDaAbertura(); lidas && m_escritasGrade == fEscritasLayoutGrid())
            for (auto it = m_leiturasAbertura.cbegin(); it != m_leiturasAbertura.cend(); ++it)
                if (!lidas->contains(it.key()))
                    lidas->insert(it.key(), it.value());
        m_leiturasAbertura.clear();
        if (!m_fechadoAoAbrir)
            FormClose();
    }
    QDialog::done(r);
    // never shown, it never had the keyboard: the caller's window and field take it back (the
    // platform gives it to no window after a modal one that was not on the screen)
    if (m_fechadoAoAbrir && m_ativaAntes && m_ativaAntes->isVisible() && m_ativaAntes != this) {
        m_ativaAntes->activateWindow();
        if (QApplication::activeWindow() != m_ativaAntes)
            QApplication::setActiveWindow(m_ativaAntes);
        if (m_focoAntes && m_focoAntes->isVisible() && m_focoAntes->window() == m_ativaAntes)
            m_focoAntes->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TfCnsBase::keyPressEvent(QKeyEvent *e)
{
    // Enter in a field never closes the screen; Esc anywhere cancels
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        bCancelaClick();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- TfCnsListaBase ----------------------------------------------------------------

TfCnsListaBase::TfCnsListaBase(const QString &nomeForm, const QString &titulo, const QStringList &titulos,
                               const QList<int> &larguras, QWidget *parent)
    : TfCnsBase(nomeForm, titulo, parent)
{
    SG = new TQorLookup(this);
    SG->setObjectName(QStringLiteral("SG"));
    for (int i = 0; i < titulos.size(); ++i) {
        TQorColumn *c = SG->Columns()->Add();
        c->Title()->SetCaption(titulos.at(i));
        if (i < larguras.size() && larguras.at(i) > 0)
            c->SetWidth(larguras.at(i));
    }
    SG->goRowSelect = true;
    SG->OnAccept = [this](QObject *) { bOKClick(); };
    SG->OnCancel = [this](QObject *) { bCancelaClick(); };
}

void TfCnsListaBase::bOKClick()
{
    // without a row (an empty list) OK returns the empty code
    QString texto;
    if (SG->CurrentRow() >= 1 && SG->CurrentRow() <= SG->RowCount())
        SG->GetCellText(iColRetorno, SG->CurrentRow(), texto);
    sRetornoConsulta = texto;
    accept();
}

void TfCnsListaBase::bFindClick()
{
    SG->ShowSearch(QString());
}

void TfCnsListaBase::Preenche(const QStringList &campos, const QString &tabela, const QString &filtro)
{
    if (aberturaSemConexao())
        return;
    m_listaLida = pPreencheLookup(this, SG, campos, tabela, filtro);
}

void TfCnsListaBase::PreencheSQL(const QStringList &campos, const QString &complemento)
{
    if (aberturaSemConexao())
        return;
    m_listaLida = pPreencheLookupSQL(this, SG, campos, complemento);
}

bool TfCnsListaBase::ListaVazia()
{
    // an empty list keeps one blank row
    return SG->RowCount() == 0 || (SG->RowCount() == 1 && SG->IsBlankRow(1));
}

// ---- TfCnsGradeBase ----------------------------------------------------------------

TfCnsGradeBase::TfCnsGradeBase(const QString &nomeForm, const QString &titulo, const QString &nomeGrade,
                               const QList<TQorColunaCns> &colunas, QWidget *parent)
    : TfCnsBase(nomeForm, titulo, parent)
    , m_colunas(colunas)
{
    SDS = new QorQueryDataSet(this);
    SDS->setObjectName(QStringLiteral("SDS"));
    SDS->EsperaAbertura = [this](const std::function<void()> &trabalho) { esperaInterrompivel(this, trabalho); };
    Grade = new TQorDisplayGrid(this);
    Grade->setObjectName(nomeGrade);
    Grade->SetDataSet(SDS);
    for (const TQorColunaCns &c : colunas)
        Grade->Model()->SetDisplayLabel(c.campo, c.titulo);
    Grade->OnAccept = [this](QObject *) { bOKClick(); };
    Grade->OnCancel = [this](QObject *) { bCancelaClick(); };
    // a name longer than its column's designed width shows whole as its rows come in
    connect(Grade->Model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int primeira, int ultima) { ajustaAoConteudo(primeira, ultima); });
    // a width the operator drags stays his for the screen's life, refreshes included, and
    // for the look-up opened again while the program runs
    connect(Grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        if (!m_ajustandoColunas && SDS->Active() && coluna < SDS->FieldCount()) {
            const QString campo = SDS->FieldName(coluna).toUpper();
            m_largurasDoOperador.insert(campo);
            if (m_largurasNaSessao)
                largurasDaSessao()[chaveDaSessao()].insert(campo, largura);
        }
    });
}

QHash<QString, QHash<QString, int>> &TfCnsGradeBase::largurasDaSessao()
{
    static QHash<QString, QHash<QString, int>> larguras;
    return larguras;
}

QString TfCnsGradeBase::chaveDaSessao() const
{
    return NomeLayout().toUpper() + u'/' + Grade->objectName().toUpper();
}

void TfCnsGradeBase::bOKClick()
{
    // a list never opened or without rows has no current record: the empty code
    QString texto;
    if (SDS->Active() && Grade->CurrentRecord() >= 0)
        Grade->GetColumnText(iColRetorno, texto);
    sRetornoConsulta = texto;
    accept();
}

void TfCnsGradeBase::bFindClick()
{
    Grade->ShowSearch(QString());
}

bool TfCnsGradeBase::ListaVazia()
{
    if (!SDS->Active())
        return true;
    return SDS->FetchedCount() == 0 && (SDS->AllFetched() || SDS->FetchMore(1) == 0);
}

void TfCnsGradeBase::DefineFormato(const QString &campo, const QString &formato)
{
    Grade->Model()->SetDisplayFormat(campo, formato);
}

bool TfCnsGradeBase::AbreSQL(const QString &sql)
{
    // The columns as the user left them (a restored layout, a column hidden from the
    // grid menu, a width dragged): closing the list drops its columns, and a refresh
    // would otherwise bring the designed ones back and the close would store those.
    struct Coluna
    {
        int largura;
        bool oculta;
        int posicao;
    };
    QHash<QString, Coluna> antes;
    QHeaderView *h = Grade->horizontalHeader();
    m_ajustandoColunas = true;
    const auto ajustadas = qScopeGuard([this] { m_ajustandoColunas = false; });
    if (SDS->Active())
        for (int i = 0; i < SDS->FieldCount(); ++i)
            antes.insert(SDS->FieldName(i).toUpper(), {Grade->columnWidth(i), Grade->isColumnHidden(i), h->visualIndex(i)});
    SDS->Close();
    SDS->SetCommandText(sql);
    if (aberturaSemConexao())
        return false; // told as the opening ends
    if (fModoDepuracao())
        pMensagemSimples(sql);
    // a drop told before (the status bar's notice) is not told again by the connection; told
    // now or before, the look-up says itself why its list stays empty
    try {
        SDS->Open();
    } catch (const fb::Error &e) {
        if (e.gdsCode() == fb::kCancelled)
            return false; // stopped by Esc: the list stays empty, the filters as typed
        // one box for the one event: the network notice given now says itself that the list
        // was not read; at the opening the look-up tells it as it closes
        bool avisou = false;
        if (!fTrataConexaoPerdida(e, kComplementoSemLista, &avisou))
            qordialogs::error(this, e.message());
        else if (!avisou && !naAbertura())
            qordialogs::warn(this, kSemLista);
        return false;
    }
    m_listaLida = true;
    aplicaColunas();
    if (antes.isEmpty() && m_largurasNaSessao) {
        // the first read of this opening: the widths the operator dragged in an earlier one
        const QHash<QString, int> arrastadas = largurasDaSessao().value(chaveDaSessao());
        for (int i = 0; i < SDS->FieldCount(); ++i)
            if (const auto it = arrastadas.constFind(SDS->FieldName(i).toUpper()); it != arrastadas.constEnd()) {
                Grade->setColumnWidth(i, it.value());
                m_largurasDoOperador.insert(it.key());
            }
    } else if (!antes.isEmpty()) {
        QList<std::pair<int, int>> ordem; // earlier position, column
        for (int i = 0; i < SDS->FieldCount(); ++i) {
            const auto it = antes.constFind(SDS->FieldName(i).toUpper());
            if (it == antes.constEnd())
                continue;
            // a width of the program's own is made again for the rows read now
            if (m_largurasDoOperador.contains(SDS->FieldName(i).toUpper()))
                Grade->setColumnWidth(i, it->largura);
            Grade->setColumnHidden(i, it->oculta);
            ordem.append({it->posicao, i});
        }
        std::sort(ordem.begin(), ordem.end());
        for (const auto &[posicao, coluna] : ordem)
            if (posicao >= 0 && posicao < h->count())
                h->moveSection(h->visualIndex(coluna), posicao);
    }
    if (const int linhas = Grade->Model()->rowCount(); linhas > 0)
        ajustaAoConteudo(0, linhas - 1);
    return true;
}

void TfCnsGradeBase::ajustaAoConteudo(int primeira, int ultima)
{
    // the first pages tell the widths: a long read to the end of a large result (a search
    // through it) is not measured row by row
    constexpr int kLinhasMedidas = 1000;
    ultima = std::min(ultima, kLinhasMedidas - 1);
    if (!SDS->Active() || primeira > ultima)
        return;
    m_ajustandoColunas = true;
    const auto ajustadas = qScopeGuard([this] { m_ajustandoColunas = false; });
    const QFontMetrics fm = Grade->fontMetrics();
    // the cell's own margins, as the view draws the text inside them
    const int margem = 2 * (Grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grade) + 1) + 8;
    TQorDataSetModel *m = Grade->Model();
    for (const TQorColunaCns &c : m_colunas) {
        const int i = SDS->FieldIndex(c.campo);
        if (i < 0 || c.largura <= 0 || Grade->isColumnHidden(i) || m_largurasDoOperador.contains(c.campo.toUpper()))
            continue;
        const int atual = Grade->columnWidth(i);
        const int teto = c.inteira ? std::numeric_limits<int>::max() : std::max(c.largura, kLarguraMaximaAjustada);
        if (atual >= teto)
            continue;
        int precisa = atual;
        for (int r = primeira; r <= ultima && r < m->rowCount() && precisa < teto; ++r)
            precisa = std::max(precisa, fm.horizontalAdvance(m->DisplayText(r, i)) + margem);
        if (precisa > atual)
            Grade->setColumnWidth(i, std::min(precisa, teto));
    }
}

void TfCnsGradeBase::aplicaColunas()
{
    for (const TQorColunaCns &c : m_colunas) {
        const int i = SDS->FieldIndex(c.campo);
        if (i >= 0 && c.largura > 0) {
            // never narrower than the title
            const int titulo = Grade->horizontalHeader()->fontMetrics().horizontalAdvance(c.titulo)
                               + 2 * Grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Grade);
            Grade->setColumnWidth(i, std::max(c.largura, titulo));
        }
    }
}
