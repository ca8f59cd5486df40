/*
 * Edits the configuration row, the one with cdConfig filled, on tabbed pages. The table
 * fColunasSysConfig drives the screen: montaTela makes a label and a control for each entry and
 * files them by name in m_campos, and the load, the update text, the type script and the hints
 * walk the same table and find the controls through Campo. Colours and title columns have a second
 * view, the colour boxes and ListBox1, whose changes are copied into the text field that is saved.
 * Digitado marks unsaved changes and m_limpo a clear not yet followed by a load or a save.
 */
#include "USysConfig.h"

#include "UQorCadastroLayout.h"

#include "QorChars.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "USysConfigColunas.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorCorBox.h"
#include "UQorDireitos.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorScriptTipo.h"
#include "UQorSenha.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString u16(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// The description beside a code field.
QString descricaoDe(const QString &coluna)
{
    // This column's description has a name outside the DePro_ pattern. For the others the text
    // after the first underscore is kept: it stands at index 5 in CdPro_Marek, so mid(6) gives
    // Marek.
    if (coluna.compare(QLatin1String("cdCliForAVista"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("nmCliFor");
    // CdPro_Marek -> DePro_Marek
    return QStringLiteral("DePro_") + coluna.mid(coluna.indexOf(u'_') + 1);
}

// Ties a colour column to its box and to the colour shown when the stored text gives none.
// montaTela compares coluna with the column table case-sensitively, so a different spelling here
// leaves the column without a box.
struct TCorCaixa
{
    const char *coluna;
    const char *caixa;
    const char *padrao;
};

const TCorCaixa kCores[] = {
    {"DeCorCliAtencao", "cbCorCliAtencao", "clRed"},
    {"DeCorCliCobranca", "CbCorCliCobranca", "clBlue"},
    {"DeCorCliSemRestricoes", "cbCorCliSemRestricoes", "clGreen"},
    {"DeCorCliInativo", "CbCorCliInativo", "clGreen"},
    {"DeCorCliBloqueado", "CbCorCliBloqueado", "$000080FF"},
    {"deCorEmAtraso", "cbCorEmAtraso", "$000080FF"},
    {"deCorSaldo", "cbCorSaldo", "clGreen"},
};


// Marks the item added for a stored value the list does not offer.
constexpr int kItemForaDaLista = Qt::UserRole + 1;

} // namespace

TfSysConfig::TfSysConfig(QWidget *parent)
    : TfQorCadastro(parent)
{
    fSysConfig = this;
    setObjectName(QStringLiteral("fSysConfig"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    // F2 saves the configuration as "Salvar" does, after the save's question; the controller
    // has no delete, report or navigation here
    XollaMain->OnSalvar = [this](QObject *) { bSalvarClick(bSalvar); };
    XollaMain->OnExcluir = nullptr;
    XollaMain->OnRelatorio = nullptr;
    XollaMain->OnPrimeiro = nullptr;
    XollaMain->OnAnterior = nullptr;
    XollaMain->OnPosterior = nullptr;
    XollaMain->OnUltimo = nullptr;
    // The controls must exist before anything below runs: the consultations, the load and the
    // hints all find them by name through Campo.
    montaTela();
    resize(776, 561);

    pAdicionaConsulta(Campo(QStringLiteral("cdCliForAVista")), QStringLiteral("CnsCadCliFor"));
    for (const TColunaSysConfig &c : fColunasSysConfig())
        if (c.tipo == tsCodigo && c.nome().startsWith(QLatin1String("cdPro"), Qt::CaseInsensitive))
            pAdicionaConsulta(Campo(c.nome()), QStringLiteral("CnsCadPro"));
    pAdicionaConsulta(CdTpSistema, QStringLiteral("CnsSysTpSistema"));
    pAdicionaConsulta(CdFiltro, QStringLiteral("CnsSysTela"), 3);

    PC->setCurrentIndex(0);
    bCarregarClick();
    if (!fUsuarioSuporte())
        pEscondeComponentes(this, {LbCdTpSistema, CdTpSistema, DeTpSistema, bTpSistema});
    pMontaHints();
    CbSemelh->setChecked(true);
    // the one row is on the screen from the start: F2 saves it, and closing with a switch
    // changed asks first. A clear keeps that state (its own handler sets it again).
    XollaMain->ResetOnClear = false;
    // Shift+F2 deletes nothing here, and asks nothing
    XollaMain->ConfirmarExcluir = false;
    XollaMain->Situacao = stAlt;
    XollaMain->Digitado = false;
}

void TfSysConfig::closeEvent(QCloseEvent *e)
{
    // closed by any road with a setting changed and not saved: "Salvar as alterações?"
    if (!XollaMain->FechaRegistro()) {
        e->ignore();
        return;
    }
    TfQorCadastro::closeEvent(e);
}

TfSysConfig::~TfSysConfig() = default;

// Builds the pages, then a label and a control per entry of the column table, then the hand-placed
// blocks for the system type and the update data, and last the bar below the pages. Fields keep
// the table's order, so reordering the table reorders the screen.
void TfSysConfig::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(PC, 1);

    // Layout state of one page. Each block of fields has its grid in grades and, under the same
    // key, a count of used half-rows in n; ultimoGrupo remembers the last named group, which
    // decides where ungrouped fields go.
    struct TAba
    {
        QVBoxLayout *v = nullptr;
        QHash<QString, QGridLayout *> grades; // group caption ("" outside groups)
        QHash<QString, int> n;
        QString ultimoGrupo;
    };
    QHash<QString, TAba> abas;
    for (const QString &a : fAbasSysConfig()) {
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        // the page is no stop of its own: covered by its fields, it would show nothing of the focus
        area->setFocusPolicy(Qt::NoFocus);
        auto *conteudo = new QWidget;
        TAba aba;
        aba.v = new QVBoxLayout(conteudo);
        area->setWidget(conteudo);
        PC->addTab(area, a);
        abas.insert(a, aba);
    }
    // Returns the grid for a group, making it on first use, and the key its counter is kept under.
    // Ungrouped fields before any group use the empty key; after a group called Notas they use
    // "|Notas", so they land in a fresh box below it and not back in the first one.
    auto grade = [](TAba &aba, const QString &grupo) {
        // a run of ungrouped fields after a group starts a new block
        const QString chave = grupo.isEmpty() && !aba.ultimoGrupo.isEmpty() ? QStringLiteral("|") + aba.ultimoGrupo : grupo;
        if (!aba.grades.contains(chave)) {
            QWidget *caixa = grupo.isEmpty() ? new QWidget : new QGroupBox(grupo);
            auto *g = new QGridLayout(caixa);
            // Six columns: label, control and extra, twice. Only the two control columns, 1 and 4,
            // take the spare width.
            g->setColumnStretch(1, 1);
            g->setColumnStretch(4, 1);
            aba.v->addWidget(caixa);
            aba.grades.insert(chave, g);
        }
        if (!grupo.isEmpty())
            aba.ultimoGrupo = grupo;
        return qMakePair(aba.grades.value(chave), chave);
    };

    for (const TColunaSysConfig &c : fColunasSysConfig()) {
        // The caption must be one of fAbasSysConfig, blanks included: for another text operator[]
        // would insert a TAba with a null v, and grade() adds its box to v. The same holds for the
        // two pages named outright further down.
        TAba &aba = abas[u16(c.aba)];
        const auto [g, chave] = grade(aba, u16(c.grupo));
        int &n = aba.n[chave];
        // n counts half-rows, the left one first. With n = 5 the field goes to row 2 with base 3:
        // label in column 3, control in 4, and a description, colour box or button in 5.
        const int linha = n / 2, base = (n % 2) * 3;
        QWidget *w = nullptr;
        auto *rotulo = new TQorLabel(u16(c.rotulo));
        rotulo->setObjectName(QStringLiteral("lb") + c.nome());
        switch (c.tipo) {
        case tsTexto:
        case tsCor: {
            auto *e = new TQorEdit;
            e->CharCase = c.caso == 'A' ? ecNormal : ecUpperCase;
            if (c.tamanho > 0)
                e->setMaxLength(c.tamanho);
            // a path or a command is read in the field: twenty-four characters in sight
            if (c.tipo == tsTexto && (c.tamanho <= 0 || c.tamanho >= 24))
                e->setMinimumWidth(fLarguraParaTexto(e, QString(24, u'0')));
            w = e;
            break;
        }
        case tsLinhas:
        case tsColunas: {
            auto *m = new TQorMemo;
            m->CharCase = c.tipo == tsColunas ? ecUpperCase : ecNormal;
            m->setMinimumHeight(70);
            w = m;
            break;
        }
        case tsLetra: {
            auto *cb = new TQorComboBox;
            cb->addItems(c.listaItens());
            cb->setCurrentIndex(c.inicial);
            w = cb;
            break;
        }
        case tsNumero: {
            auto *ne = new TQorNumericEdit;
            ne->setDecimalPlaces(c.casas);
            ne->setDisplayFormat(u16(c.formato));
            // the INTEGER columns of the configuration
            for (const char *inteira : {"qtLetrasEtiq", "qtLetrasNF", "nuSeqFin"})
                if (c.nome() == QLatin1String(inteira))
                    ne->setIntegerDigits(9);
            w = ne;
            break;
        }
        case tsCodigo: {
            auto *ce = new TQorComboEdit;
            ce->setMaxLength(6);
            ce->LPadZeros = true;
            w = ce;
            break;
        }
        }
        // The object name is the column name. ValidaCampos tells by it which field is being
        // checked, and pMontaHints adds it to the hint, where the filter finds it.
        w->setObjectName(c.nome());
        m_campos.insert(c.nome().toUpper(), w);
        m_campos.insert(rotulo->objectName().toUpper(), rotulo);
        rotulo->setBuddy(w);
        if (c.tipo == tsLinhas || c.tipo == tsColunas) {
            // A memo takes the full width, with its label on a row of its own. For n = 3 the open
            // right half is skipped, n becomes 4, the label goes to row 2 and the memo to row 3;
            // adding 4 gives 8, so the next field starts on row 4.
            if (n % 2)
                ++n;
            const int l = n / 2;
            g->addWidget(rotulo, l, 0, 1, 6);
            // ListBox1 and its buttons are single members, and the load and the rewrite look for
            // deConsTit_Cols by name, so the table can hold one tsColunas entry, that column.
            if (c.tipo == tsColunas) {
                // the title-consultation columns: list, move buttons, the stored text
                auto *h = new QHBoxLayout;
                ListBox1 = new QListWidget;
                ListBox1->setObjectName(QStringLiteral("ListBox1"));
                // The items are padded with blanks to line up their bracketed codes, which needs a
                // fixed-width font; the style hint asks for another one where Courier New is not
                // installed.
                QFont fixa(QStringLiteral("Courier New"), 9);
                fixa.setStyleHint(QFont::TypeWriter);
                ListBox1->setFont(fixa);
                h->addWidget(ListBox1, 2);
                auto *botoes = new QVBoxLayout;
                bPrimeiro = new TQorButton(QStringLiteral("Primeiro"));
                bUltimo = new TQorButton(QStringLiteral("Último"));
                bParaCima = new TQorButton(QStringLiteral("Para cima"));
                bParaBaixo = new TQorButton(QStringLiteral("Para baixo"));
                bConsTitPadrao = new TQorButton(QStringLiteral("Gerar padrão"));
                for (TQorButton *b : {bPrimeiro, bUltimo, bParaCima, bParaBaixo, bConsTitPadrao})
                    botoes->addWidget(b);
                botoes->addStretch(1);
                h->addLayout(botoes);
                h->addWidget(w, 1);
                g->addLayout(h, l + 1, 0, 1, 6);
                for (TQorButton *b : {bPrimeiro, bUltimo, bParaCima, bParaBaixo})
                    connect(b, &QPushButton::clicked, this, [this, b] { MoveListBox(b); });
                connect(bConsTitPadrao, &QPushButton::clicked, this, &TfSysConfig::bConsTitPadraoClick);
            } else {
                g->addWidget(w, l + 1, 0, 1, 6);
            }
            n += 4;
            pLigaControle(w);
            continue;
        }
        g->addWidget(rotulo, linha, base);
        g->addWidget(w, linha, base + 1);
        if (c.tipo == tsCodigo) {
            auto *d = new TQorEdit;
            d->setObjectName(descricaoDe(c.nome()));
            d->setReadOnly(true);
            d->setFocusPolicy(Qt::NoFocus);
            d->setColor(clBtnFace());
            g->addWidget(d, linha, base + 2);
            m_campos.insert(d->objectName().toUpper(), d);
            if (d->objectName() == QLatin1String("nmCliFor"))
                nmCliFor = d;
        } else if (c.tipo == tsCor) {
            for (const TCorCaixa &k : kCores) {
                if (c.nome() != QLatin1String(k.coluna))
                    continue;
                auto *box = new TQorCorBox(nullptr, c.nome() == QLatin1String("deCorEmAtraso"));
                box->setObjectName(QLatin1String(k.caixa));
                box->setCorTexto(QLatin1String(k.padrao));
                g->addWidget(box, linha, base + 2);
                m_cores.insert(c.nome().toUpper(), box);
                m_padroesCor << qMakePair(c.nome(), QString::fromLatin1(k.padrao));
                // The cast holds because tsCor made a TQorEdit above. That edit is what fSQLUpdate
                // reads, so a colour chosen in the box is copied into it and marked as a change.
                // bCarregarClick resets Digitado at its very end, after setting the boxes, so a
                // load leaves no mark.
                auto *texto = static_cast<TQorEdit *>(w);
                connect(box, &TQorCorBox::corAlterada, this, [this, box, texto] {
                    texto->setText(box->CorTexto());
                    XollaMain->Digitado = true;
                });
            }
        }
        if (c.nome() == QLatin1String("iSeqCdProRef")) {
            bAtlzSeqCdProRef = new TQorBitBtn(QStringLiteral("..."));
            bAtlzSeqCdProRef->setObjectName(QStringLiteral("bAtlzSeqCdProRef"));
            bAtlzSeqCdProRef->setToolTip(QStringLiteral("Alterar o Sequencial"));
            g->addWidget(bAtlzSeqCdProRef, linha, base + 2);
            connect(bAtlzSeqCdProRef, &QPushButton::clicked, this, &TfSysConfig::bAtlzSeqCdProRefClick);
        }
        ++n;
        pLigaControle(w);
    }

    // support user: the system type on " Geral "
    {
        auto *h = new QHBoxLayout;
        LbCdTpSistema = new TQorLabel(QStringLiteral("Tipo de Sistema:"));
        LbCdTpSistema->setObjectName(QStringLiteral("LbCdTpSistema"));
        CdTpSistema = new TQorComboEdit;
        CdTpSistema->setObjectName(QStringLiteral("CdTpSistema"));
        CdTpSistema->setMaxLength(2);
        CdTpSistema->LPadZeros = true;
        DeTpSistema = new TQorEdit;
        DeTpSistema->setObjectName(QStringLiteral("DeTpSistema"));
        DeTpSistema->setEnabled(false);
        bTpSistema = new TQorBitBtn(QStringLiteral("Salvar no tipo"));
        bTpSistema->setObjectName(QStringLiteral("bTpSistema"));
        bTpSistema->setToolTip(QStringLiteral("Altera Tipo do Sistema"));
        h->addWidget(LbCdTpSistema);
        h->addWidget(CdTpSistema);
        h->addWidget(DeTpSistema, 1);
        h->addWidget(bTpSistema);
        abas[QStringLiteral(" Geral ")].v->addLayout(h);
        pLigaControle(CdTpSistema);
        connect(bTpSistema, &QPushButton::clicked, this, [this] { bSalvarClick(bTpSistema); });
    }
    // the update data
    {
        auto *g = new QGridLayout;
        tpBase = new TQorEdit;
        tpBase->setObjectName(QStringLiteral("tpBase"));
        tpBase->setReadOnly(true);
        idCliente = new TQorEdit;
        idCliente->setObjectName(QStringLiteral("idCliente"));
        idCliente->CharCase = ecNormal;
        nuVersao = new TQorEdit;
        nuVersao->setObjectName(QStringLiteral("nuVersao"));
        g->addWidget(new TQorLabel(QStringLiteral("Tipo de base:")), 0, 0);
        g->addWidget(tpBase, 0, 1);
        g->addWidget(new TQorLabel(QStringLiteral("ID do cliente:")), 1, 0);
        g->addWidget(idCliente, 1, 1);
        g->addWidget(new TQorLabel(QStringLiteral("---> ID da base no sistema de suporte")), 1, 2);
        g->addWidget(new TQorLabel(QStringLiteral("Nº de versão:")), 2, 0);
        g->addWidget(nuVersao, 2, 1);
        g->addWidget(new TQorLabel(QStringLiteral("---> NÃO é recomendável alterar")), 2, 2);
        bSalvarAtlz = new TQorButton(QStringLiteral("Salvar atualizador"));
        bSalvarAtlz->setObjectName(QStringLiteral("bSalvarAtlz"));
        g->addWidget(bSalvarAtlz, 3, 1);
        abas[QStringLiteral(" Atualização ")].v->addLayout(g);
        for (QWidget *w : {static_cast<QWidget *>(tpBase), static_cast<QWidget *>(idCliente),
                           static_cast<QWidget *>(nuVersao)})
            pLigaControle(w);
        connect(bSalvarAtlz, &QPushButton::clicked, this, &TfSysConfig::bSalvarAtlzClick);
    }
    // The stretch goes in after the hand-placed blocks; added earlier, it would push them away
    // from the fields to the bottom of the page.
    for (TAba &a : abas)
        a.v->addStretch(1);

    // below the pages
    auto *baixo = new QHBoxLayout;
    bCarregar = new TQorButton(QStringLiteral("Carregar da base"));
    bCarregar->setObjectName(QStringLiteral("bCarregar"));
    bSalvar = new TQorButton(QStringLiteral("Salvar"));
    bSalvar->setObjectName(QStringLiteral("bSalvar"));
    CkGeraLog = new TQorCheckBox(QStringLiteral("Gerar Log ao Salvar"));
    CkGeraLog->setObjectName(QStringLiteral("CkGeraLog"));
    CkGeraLog->ValueChecked = QStringLiteral("S");
    CkGeraLog->ValueUnchecked = QStringLiteral("N");
    CkGeraLog->setToolTip(QStringLiteral("Feito pra Extrair as Configurações do Sistema"));
    LbFiltro = new TQorLabel(QStringLiteral("Filtro"));
    LbFiltro->setObjectName(QStringLiteral("LbFiltro"));
    CdFiltro = new TQorComboEdit;
    CdFiltro->setObjectName(QStringLiteral("CdFiltro"));
    CdFiltro->CharCase = ecNormal;
    CbSemelh = new TQorCheckBox(QStringLiteral("Por semelhança"));
    CbSemelh->setObjectName(QStringLiteral("CbSemelh"));
    bAtlzCampos = new TQorBitBtn(QStringLiteral("Atualizar"));
    bAtlzCampos->setObjectName(QStringLiteral("bAtlzCampos"));
    bAtlzCampos->setToolTip(QStringLiteral("Atualiza os dados da lista (Ctrl + A)"));
    for (QWidget *w : std::initializer_list<QWidget *>{bCarregar, bSalvar, CkGeraLog, LbFiltro, CdFiltro, CbSemelh,
                                                       bAtlzCampos})
        baixo->addWidget(w);
    raiz->addLayout(baixo);
    pLigaControle(CkGeraLog, false);
    pLigaControle(CbSemelh, false);
    pLigaControle(CdFiltro, false);
    // neither the filter, the save's options, the system type nor the update data (saved by
    // their own buttons) are settings of the row: typing there changes nothing to be saved
    for (QorControlLink *l : std::initializer_list<QorControlLink *>{CkGeraLog, CbSemelh, CdFiltro, CdTpSistema, tpBase,
                                                                      idCliente, nuVersao})
        l->ChangesRecord = false;
    connect(bCarregar, &QPushButton::clicked, this, &TfSysConfig::bCarregarClick);
    connect(bSalvar, &QPushButton::clicked, this, [this] { bSalvarClick(bSalvar); });
    connect(bAtlzCampos, &QPushButton::clicked, this, &TfSysConfig::bAtlzCamposClick);
    auto *altZ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), this);
    // The shortcut answers while the focus is in this screen or one of its children. It applies
    // the filter as it stands, then puts the cursor there for the next one.
    altZ->setContext(Qt::WidgetWithChildrenShortcut);
    connect(altZ, &QShortcut::activated, this, [this] {
        bAtlzCampos->click();
        CdFiltro->setFocus();
    });
}

// Finds a control by column name in whatever case, since the keys are stored upper-cased. An
// unknown name gives null, and callers here use the result without a test, so the names written
// out in this code must stay in the column table.
QWidget *TfSysConfig::Campo(const QString &nome) const
{
    return m_campos.value(nome.toUpper());
}

TQorCorBox *TfSysConfig::CorBox(const QString &coluna) const
{
    return m_cores.value(coluna.toUpper());
}

// ---- load and save -------------------------------------------------------------------

void TfSysConfig::bCarregarClick()
{
    // Fields and controls are matched by position, so a description must be appended to both lists
    // in the same step.
    QStringList campos;
    QList<QWidget *> controles;
    for (const TColunaSysConfig &c : fColunasSysConfig()) {
        campos << QStringLiteral("sysConfig.") + c.nome();
        controles << Campo(c.nome());
    }
    campos << QStringLiteral("cadCliFor.nmCliFor");
    controles << nmCliFor;
    // Each name needs its CdPro_ column in the table: the text makes the join's alias, the column
    // it compares and the name of the description control. For Marek the join reads left join
    // CadPro ProMarek on (ProMarek.CdPro = sysConfig.CdPro_Marek).
    const QStringList vacinas = {QStringLiteral("Marek"), QStringLiteral("Gumboro"), QStringLiteral("Bouba"),
                                 QStringLiteral("Bronquite"), QStringLiteral("Minoxel"), QStringLiteral("Outro")};
    // Left joins, so that a blank code or one gone from its registry still brings the
    // configuration row, with an empty description.
    QString juncoes = QStringLiteral("from sysConfig left join cadclifor on (cadclifor.cdclifor = sysConfig.cdCliForAVista)");
    for (const QString &v : vacinas) {
        campos << QStringLiteral("Pro") + v + QStringLiteral(".DePro");
        controles << Campo(QStringLiteral("DePro_") + v);
        juncoes += QStringLiteral(" left join CadPro Pro%1 on (Pro%1.CdPro = sysConfig.CdPro_%1)").arg(v);
    }
    fSQLSelectTexto(this, campos, juncoes + QStringLiteral(" where sysConfig.cdConfig is not null"), controles);
    m_limpo = false;

    // a value a list does not offer (set by another tool, or by a version that offered it)
    // is shown as one more item of the list, so that a save keeps it instead of writing NULL
    QStringList letras;
    for (const TColunaSysConfig &c : fColunasSysConfig())
        if (c.tipo == tsLetra)
            letras << c.nome();
    // The raw letters are read a second time because a list cannot show a value it does not offer.
    // Without a row, value(0) gives an empty list and value(i) the empty text, so the loop below
    // adds no item.
    const QStringList valores =
        fGetMatrix(this, letras, QStringLiteral("from sysConfig where cdConfig is not null")).value(0);
    for (int i = 0; i < letras.size(); ++i) {
        auto *cb = static_cast<TQorComboBox *>(Campo(letras.at(i)));
        // Takes out the extra item of an earlier load, or repeated loads would pile them up. It
        // runs from the end because removeItem shifts the later indexes down.
        for (int k = cb->count() - 1; k >= 0; --k)
            if (cb->itemData(k, kItemForaDaLista).toBool())
                cb->removeItem(k);
        const QString v = valores.value(i).trimmed();
        if (v.isEmpty())
            continue;
        // Setting the value and reading it back is the test for an offered one; a mismatch gets
        // its own marked item, which is then selected.
        cb->setValue(v);
        if (cb->Value() == v)
            continue;
        cb->addItem(v + QStringLiteral(" - VALOR FORA DA LISTA"));
        cb->setItemData(cb->count() - 1, true, kItemForaDaLista);
        cb->setCurrentIndex(cb->count() - 1);
    }

    // the title-consultation list from its stored text
    QString texto = static_cast<TQorMemo *>(Campo(QStringLiteral("deConsTit_Cols")))->Text();
    // pAtualizaConsTitCols ends the text with a line break, dropped here. From "A;B;" the loop
    // takes A, leaves "B;", takes B and leaves nothing, so the last semicolon adds no empty entry.
    // Were the line break absent, the semicolon would be cut instead, and "A;B" gives the same two
    // codes.
    texto.chop(1);
    ListBox1->clear();
    while (!texto.isEmpty()) {
        const qsizetype p = texto.indexOf(u';');
        const QString codigo = p < 0 ? texto : texto.left(p);
        texto = p < 0 ? QString() : texto.mid(p + 1);
        pAdicionaColunaConsTit(codigo);
    }
    for (const auto &pc : std::as_const(m_padroesCor)) {
        TQorCorBox *box = CorBox(pc.first);
        const QString t = static_cast<TQorEdit *>(Campo(pc.first))->text();
        if (t.isEmpty() || !box->setCorTexto(t))
            box->setCorTexto(pc.second);
    }
    CdTpSistema->clear();
    DeTpSistema->clear();
    const QorMatrix tipos = fGetMatrixTabela(
        this, {QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema"), QStringLiteral("Sys.IdSysAtual")},
        QStringLiteral("SysTpSistema Sys"), QStringLiteral("1=1"));
    // Shows the type marked S in IdSysAtual. The loop does not stop at the first, so of several
    // marked the last one wins; with none marked both fields stay empty.
    for (const QStringList &t : tipos) {
        if (t.value(2) == QLatin1String("S")) {
            CdTpSistema->SetTextWhole(t.value(0));
            DeTpSistema->setText(t.value(1));
        }
    }
    fSQLSelectTexto(this, {QStringLiteral("tpBase"), QStringLiteral("idCliente"), QStringLiteral("nuVersao")},
                    QStringLiteral("from sysAtlz"), {tpBase, idCliente, nuVersao});
    // what is shown is what is stored
    XollaMain->Digitado = false;
}

// Writes every column of the table, changed or not, each value quoted by fAspas, numbers too.
// Whatever a control shows is therefore what goes into the row, which is why the load must bring
// in even values a list does not offer.
QString TfSysConfig::fSQLUpdate() const
{
    QStringList partes;
    for (const TColunaSysConfig &c : fColunasSysConfig())
        partes << c.nome() + QStringLiteral(" = ") + fAspas(fValorCampo(Campo(c.nome())));
    return QStringLiteral("update sysConfig set ") + partes.join(u',') + QStringLiteral(" where cdConfig is not null");
}

QString TfSysConfig::fScriptTipo() const
{
    QList<QPair<QString, QString>> atribuicoes;
    for (const TColunaSysConfig &c : fColunasSysConfig())
        atribuicoes << qMakePair(c.nome(), fValorCampo(Campo(c.nome())));
    return fScriptAtribuicoes(QStringLiteral("sysConfig"), atribuicoes, QStringLiteral("cdConfig is not null"));
}

// Saves the row and, when called for bTpSistema, copies the settings into the chosen type
// afterwards. Erro goes up first and comes down only after the statements succeed, so an early
// return before that leaves the save marked as refused and keeps Digitado and m_limpo as they
// were.
void TfSysConfig::bSalvarClick(QObject *sender)
{
    // Enter on this question must not blank the whole configuration: "Não" is its default
    // a save refused or given up keeps what was typed (Erro: the screen stays when it closes)
    XollaMain->Erro = true;
    if (m_limpo && !qordialogs::confirmDefaultNo(this, QStringLiteral("Os campos foram limpos (F5) e a configuração não "
                                                                       "foi carregada de novo: salvar agora grava todos os "
                                                                       "campos em branco. Deseja salvar assim mesmo?")))
        return;
    const int linhas = fSQLValor(this, QStringLiteral("select count(*) from sysconfig")).toString().trimmed().toInt();
    QStringList comandos;
    if (linhas > 1) {
        qordialogs::warn(this, QStringLiteral("Existe mais que 1 registro na sysconfig"));
    } else if (linhas == 0) {
        // a new row takes the default password's hash, never a text
        const QString hash = QStringLiteral("(select first 1 vlParam1 from sysparam where cdParam = '%1')")
                                 .arg(QLatin1String(qorsenha::kParamSenhaPadrao));
        // One subselect fills the three password columns, since arg replaces each %1 with the same
        // text. cdConfig gets X because the load and the update look only at rows where it is not
        // null.
        comandos << QStringLiteral("insert into sysconfig (cdConfig, cdSenha, cdSenhaVnd, cdSenhaFin) values ('X', %1, %1, %1)")
                        .arg(hash);
    }
    // The update comes after the insert in the list; the other way round a new row would keep only
    // the four columns of the insert.
    comandos << fSQLUpdate();
    if (fSQLExec(this, comandos, CkGeraLog->isChecked(), true, true, true, false) != 0)
        return;
    XollaMain->Erro = false;
    XollaMain->Digitado = false;
    m_limpo = false;
    // The row is already stored here. F2 and the Salvar button end at this point, as does a blank
    // type; answering "Não" below only leaves the type as it was.
    if (sender != bTpSistema || CdTpSistema->Text().trimmed().isEmpty())
        return;
    if (!fPerguntaAteDecidir(QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?")))
        return;
    // The whole script goes in as one quoted value of DeSysConfig; fAspas keeps a quote within it
    // from ending that value early.
    const QString sql = QStringLiteral("Update SysTpSistema set DeSysConfig = ") + fAspas(fScriptTipo()) +
                        QStringLiteral(",") + QStringLiteral("CdUsuaAlt = ") + fAspas(fUsuarioAtual()) +
                        QStringLiteral(" ") + QStringLiteral("Where CdTpSistema = ") + fAspas(CdTpSistema->Text());
    if (fSQLExec(this, {sql}, false, true, true, false, false) != 0)
        qordialogs::warn(this, QStringLiteral("Alterações não foram Realizadas."));
    else
        qordialogs::inform(this, QStringLiteral("Alterações Realizadas com Sucesso."));
}

// ---- checks, clear -------------------------------------------------------------------

void TfSysConfig::ValidaCampos(QObject *sender)
{
    // Erro starts clear and is set only by a failed look-up, so a blank code and a sender that is
    // no code field both pass.
    XollaMain->Erro = false;
    if (XollaMain->Situacao == stLim)
        return;
    QWidget *campo = qobject_cast<QWidget *>(sender);
    if (!campo)
        return;
    const QString nome = campo->objectName();
    const QString codigo = fValorCampo(campo).trimmed();
    if (nome.compare(QLatin1String("cdCliForAVista"), Qt::CaseInsensitive) == 0) {
        if (codigo.isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("nmCliFor")}, QStringLiteral("cadCliFor"),
                                 QStringLiteral("cdCliFor = ") + fAspas(codigo), {nmCliFor});
        if (r != kSQLOk) {
            pMensagem(this, campo, 1, 509);
            XollaMain->Erro = true;
        }
        return;
    }
    if (nome.startsWith(QLatin1String("cdPro_"), Qt::CaseInsensitive)) {
        // The old description goes first, so a blank or refused code does not stay beside another
        // product's name. The condition leaves out products with tpPro G, which then get the same
        // message as an unknown code.
        auto *d = static_cast<TQorEdit *>(Campo(descricaoDe(nome)));
        d->clear();
        if (codigo.isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("dePro")}, QStringLiteral("CadPro"),
                                 QStringLiteral("cdPro = ") + fAspas(codigo) + QStringLiteral(" and ") +
                                     QStringLiteral("tpPro <> 'G'"),
                                 {d});
        // Only a missing record brings this message; a select that fails otherwise sets Erro
        // without it.
        if (r == kSQLSemRegistro)
            pMensagem(this, campo, 3, 504);
        if (r != kSQLOk)
            XollaMain->Erro = true;
        return;
    }
    if (campo == CdTpSistema) {
        DeTpSistema->clear();
        if (codigo.isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("Sys.DeTpSistema")}, QStringLiteral("SysTpSistema Sys"),
                                 QStringLiteral("Sys.CdTpSistema = ") + fAspas(codigo), {DeTpSistema});
        if (r == kSQLSemRegistro)
            pMensagem(this, campo, 3, 1);
        if (r != kSQLOk)
            XollaMain->Erro = true;
    }
}

void TfSysConfig::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, Campo(QStringLiteral("deSysTitulo")));
    // Makes bSalvarClick ask before it writes an emptied configuration; a load or a successful
    // save takes the mark away.
    m_limpo = true;
    // still the one row, emptied: F2 saves it (after the question of a cleared save)
    XollaMain->Situacao = stAlt;
}

// ---- title-consultation list -------------------------------------------------------------

void TfSysConfig::pAdicionaColunaConsTit(const QString &codigo)
{
    // The third item becomes "03", two blanks and the legend, padded to 20 characters, then the
    // code in brackets from index 20. A longer legend is not cut and pushes the bracket right. The
    // number is the place at the time of adding and moves along with the item.
    const QString numero = QStringLiteral("%1").arg(ListBox1->count() + 1, 2, 10, QLatin1Char('0'));
    ListBox1->addItem(fRPad(numero + QStringLiteral("  ") + fLegendaColunaConsTit(codigo), u' ', 20) + u'[' + codigo +
                      u']');
}

void TfSysConfig::pAtualizaConsTitCols()
{
    // Rebuilds the stored text in the order of the list. In an item with [NM] at index 20, a is 20
    // and f is 23, so mid(21, 2) gives NM and the text grows by "NM;". The first bracket is taken,
    // so a legend must not contain one.
    QString texto;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QString item = ListBox1->item(i)->text();
        const qsizetype a = item.indexOf(u'[');
        const qsizetype f = item.indexOf(u']', a + 1);
        texto += item.mid(a + 1, f - a - 1) + u';';
    }
    auto *memo = static_cast<TQorMemo *>(Campo(QStringLiteral("deConsTit_Cols")));
    memo->setText(texto + u'\n');
}

void TfSysConfig::bConsTitPadraoClick()
{
    // Only the memo is saved, so a new list has to be written back into it before the screen is
    // marked as changed.
    ListBox1->clear();
    for (const QString &c : fColunasConsTitPadrao())
        pAdicionaColunaConsTit(c);
    pAtualizaConsTitCols();
    XollaMain->Digitado = true;
}

void TfSysConfig::MoveListBox(QObject *sender)
{
    const int i = ListBox1->currentRow();
    if (i >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected()) {
        int destino = i;
        if (sender == bPrimeiro)
            destino = 0;
        else if (sender == bUltimo)
            destino = ListBox1->count() - 1;
        else if (sender == bParaCima && i > 0)
            destino = i - 1;
        else if (sender == bParaBaixo && i < ListBox1->count() - 1)
            destino = i + 1;
        if (destino != i) {
            // takeItem closes the gap before the insert, so destino is a place in the shortened
            // list. Moving row 1 of five to the end: four items remain, and inserting at 4
            // appends.
            QListWidgetItem *item = ListBox1->takeItem(i);
            ListBox1->insertItem(destino, item);
        }
        ListBox1->setCurrentRow(destino);
    }
    pAtualizaConsTitCols();
    XollaMain->Digitado = true;
}

// ---- tools ---------------------------------------------------------------------------------

void TfSysConfig::bAtlzSeqCdProRefClick()
{
    if (!qordialogs::confirm(this, QStringLiteral("Deseja Alterar Sequencial do Código Referencial?")))
        return;
    auto *seq = static_cast<TQorNumericEdit *>(Campo(QStringLiteral("iSeqCdProRef")));
    const QString n = seq->Text().trimmed().isEmpty() ? QStringLiteral("0") : seq->Text().trimmed();
    // The number goes unquoted into both statements, so only an optional minus and 1 to 18 digits
    // are taken; eighteen nines still fit in a 64-bit integer. A blank field has become 0 just
    // above.
    static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,18}$"));
    if (!inteiro.match(n).hasMatch()) {
        qordialogs::warn(this, QStringLiteral("O sequencial deve ser um número inteiro."));
        seq->setFocus();
        return;
    }
    // the column first: a refused update leaves the sequence as it was
    if (fSQLExec(this,
                 {QStringLiteral("Update SysConfig set iSeqCdProRef = ") + n + QStringLiteral(" ") +
                      QStringLiteral("where cdConfig is not null"),
                  QStringLiteral("SET GENERATOR SQ_CADPRO_CDPROREF TO ") + n},
                 true, true, true, true, false) != 0)
        qordialogs::warn(this, QStringLiteral("Não foi possível Alterar o Generator  SQ_CADPRO_CDPROREF"));
}

// Builds the hints, which are also the text that bAtlzCamposClick searches. A field and its label
// get the same hint and then their object names, which differ only by the leading lb, so a filter
// by similarity finds the two together.
void TfSysConfig::pMontaHints()
{
    for (const TColunaSysConfig &c : fColunasSysConfig()) {
        QWidget *w = Campo(c.nome());
        QWidget *rotulo = Campo(QStringLiteral("lb") + c.nome());
        // The blanks at the start and between the parts let a whole-word filter match: with
        // screens OS and NF the hint starts " OS - NF ", in which " OS " is found.
        QString dica;
        if (c.nome() == QLatin1String("IdSrvPropag_TpTela"))
            dica = QStringLiteral("Afeta de Impressão da OS for V - Veículo");
        else if (c.usadoPor)
            dica = u' ' + c.telas().join(QStringLiteral(" - ")) + u' ' + u16(c.rotulo);
        else if (c.nome() == QLatin1String("idTipo"))
            dica = u16(c.rotulo);
        w->setToolTip(dica);
        rotulo->setToolTip(dica);
    }
    const QList<QWidget *> fora = {CdFiltro, bCarregar, bSalvar, LbFiltro, CbSemelh, bAtlzCampos, CkGeraLog,
                                   LbCdTpSistema};
    // The name is appended to the hint already there, so a second run would repeat it on named
    // controls outside the column table; the constructor calls this once. Names starting with qt_
    // belong to Qt's own inner widgets.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (fora.contains(w) || qobject_cast<QGroupBox *>(w) || qobject_cast<QTabWidget *>(w) || w->objectName().isEmpty()
            || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        w->setToolTip(w->toolTip() + u' ' + w->objectName());
    }
}

void TfSysConfig::bAtlzCamposClick()
{
    QString filtro = CdFiltro->Text();
    // Unchecked, the filter must stand between blanks: OS then finds " OS - " but not "OSX". A
    // blank filter is still blank after this, which the test below relies on.
    if (!CbSemelh->isChecked())
        filtro = u' ' + filtro + u' ';
    // the filter's own caption too: hidden, it left the filter it names without a name
    const QList<QWidget *> fora = {CdFiltro, LbFiltro, LbCdTpSistema, CdTpSistema, DeTpSistema, CkGeraLog, CbSemelh};
    // The excepted controls are left alone here. The three of the system type must be among them:
    // the constructor hides them from users who are not support, and a blank filter would bring
    // them back.
    for (QWidget *w : findChildren<QWidget *>()) {
        const int tipo = fTipoComponente(w);
        // The range test leans on the order of the tk constants from tkComboEdit to tkNumericEdit.
        const bool conta = (tipo >= tkComboEdit && tipo <= tkNumericEdit) || tipo == tkComboBox || tipo == tkMemo ||
                           tipo == tkCheckBox || tipo == tkLabel;
        if (!conta || fora.contains(w))
            continue;
        if (filtro.trimmed().isEmpty()) {
            w->setVisible(true);
            continue;
        }
        // letter case and accents aside, as the look-ups compare ("arvore" finds "árvore")
        const QString dica = w->toolTip();
        w->setVisible(!dica.trimmed().isEmpty() && RemoveAccents(dica).contains(RemoveAccents(filtro)));
    }
}

// Stores the update data apart from the configuration row. tpBase is kept in brackets and
// idCliente in braces, each added only where absent: X, [X and [X] all become [X], and a blank one
// becomes []. The completed texts are shown before the version is checked, so they stay even when
// the save stops there.
void TfSysConfig::bSalvarAtlzClick()
{
    QString tipo = tpBase->text().trimmed();
    if (!tipo.startsWith(u'['))
        tipo.prepend(u'[');
    if (!tipo.endsWith(u']'))
        tipo.append(u']');
    tpBase->setText(tipo);
    QString cliente = idCliente->text().trimmed();
    if (!cliente.startsWith(u'{'))
        cliente.prepend(u'{');
    if (!cliente.endsWith(u'}'))
        cliente.append(u'}');
    idCliente->setText(cliente);
    QString versao = nuVersao->text().trimmed();
    if (versao.isEmpty())
        versao = QStringLiteral("0");
    // the version goes into the statement unquoted: only a whole number is taken
    static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,18}$"));
    if (!inteiro.match(versao).hasMatch()) {
        qordialogs::warn(this, QStringLiteral("O número de versão deve ser um número inteiro."));
        nuVersao->setFocus();
        return;
    }
    nuVersao->setText(versao);
    // Deleting first leaves sysAtlz with the one inserted row; the load reads that table without a
    // condition.
    if (fSQLExec(this,
                 {QStringLiteral("delete from sysAtlz"),
                  QStringLiteral("insert into sysAtlz (tpBase, idCliente, nuVersao) values (") + fAspas(tipo) +
                      QStringLiteral(", ") + fAspas(cliente) + QStringLiteral(", ") + versao + u')'},
                 true, true, true, false, false) != 0)
        qordialogs::warn(this, QStringLiteral("Não foi possível atualizar a base"));
}
