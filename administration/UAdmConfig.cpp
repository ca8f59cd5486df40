/*
 * Edits the AdmConfig row of one branch on a screen generated from a column table:
 * fColunasAdmConfig() drives the creation of the fields, the load, the insert, the update and the
 * proposals for a new row. Leaving the branch code loads its row through ValidaCampos(), which
 * also settles whether the save will insert or update. The save runs the checks again before a
 * statement is built from the controls. Fields are found by upper-case name in m_campos and their
 * pages in m_paginas, which is how a failed check brings the right page forward.
 */
#include "UAdmConfig.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UAdmConfigColunas.h"
#include "UAdmConfigEmail.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorCorBox.h"
#include "UQorDireitos.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorScriptTipo.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTextStream>
#include <QVBoxLayout>

namespace {


// A null pointer becomes an empty string, so the optional texts of the column table, such as a
// group or a second description, can be passed without a test.
QString u16(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

TEditCharCase casoDe(char c)
{
    return c == 'L' ? ecLowerCase : c == 'A' ? ecNormal : ecUpperCase;
}

// The fields whose look-up opens a registry screen of this system, and the column it returns.
struct TConsultaTipo
{
    // Null when the look-up type opens no screen; the constructor tests it before it registers
    // anything.
    const char *nome;
    int coluna;
};

TConsultaTipo consultaDe(TpConsultaCfg tipo)
{
    switch (tipo) {
    case tvFilial: return {"CnsSysFil", 1};
    case tvCidade: return {"CnsCadCid", 1};
    case tvCep: return {"CnsCadCep", 1};
    case tvPrazo: return {"CnsCadPrazo", 1};
    case tvPlano: return {"CnsCadPlano", 2};
    case tvCCusto: return {"CnsCadCCusto", 2};
    case tvEstoque: return {"CnsCadEst", 1};
    case tvCliFor: return {"CnsCadCliFor", 1};
    case tvCaixa: return {"CnsCadCaixa", 1};
    case tvBloco: return {"CnsCadBloco", 1};
    case tvCfop: return {"CnsCadCfop", 1};
    case tvNenhuma: break;
    }
    return {nullptr, 1};
}

// Checks that run only when their own field is left (a blank one ends the routine).
bool soNaSaida(const QString &nome)
{
    // The name is raised to upper case before the comparison, so the entries here have to be in
    // upper case to match.
    static const QStringList lista = {QStringLiteral("CDCCUSTOABATE"), QStringLiteral("CDCCUSTOCORTE"),
                                      QStringLiteral("CDCCUSTODESOSSA"), QStringLiteral("CDCCUSTOACABADO"),
                                      QStringLiteral("CDTPSISTEMA"), QStringLiteral("CDCFOPCONTRATO")};
    return lista.contains(nome.toUpper());
}

// The cost centres whose unknown code verifica() reports with message type 1, where the other ones
// get the type chosen from the field's name.
bool abate(const QString &nome)
{
    static const QStringList lista = {QStringLiteral("CDCCUSTOABATE"), QStringLiteral("CDCCUSTOCORTE"),
                                      QStringLiteral("CDCCUSTODESOSSA"), QStringLiteral("CDCCUSTOACABADO")};
    return lista.contains(nome.toUpper());
}

// On save, these messages leave the focus where it is (the controller is their control).
bool semFocoNoSalvar(const QString &nome, int mensagem)
{
    const QString n = nome.toUpper();
    // These two keep the focus away from the field whatever the field is. The other three numbers
    // depend on the name, and a number not treated here sends the focus to the field.
    if (mensagem == 584 || mensagem == 538)
        return true;
    if (mensagem == 583)
        return abate(nome) || n == QLatin1String("CDCCUSTODESCONTADO");
    if (mensagem == 530) {
        static const QStringList l = {QStringLiteral("CDPLANOCMPADI"), QStringLiteral("CDPLANOVNDADI"),
                                      QStringLiteral("CDPLANOPERDAREF"), QStringLiteral("CDPLANOMATREF"),
                                      QStringLiteral("CDPLANO_FINPAGREC"), QStringLiteral("CDPLANOTROCO"),
                                      QStringLiteral("CDPLANORN"), QStringLiteral("CDPLANODESCONTADO")};
        return l.contains(n);
    }
    if (mensagem == 539) {
        static const QStringList l = {QStringLiteral("CDCCUSTOCMPADI"), QStringLiteral("CDCCUSTOVNDADI"),
                                      QStringLiteral("CDCCUSTOPERDAREF"), QStringLiteral("CDCCUSTOMATREF"),
                                      QStringLiteral("CDCCUSTO_FINPAGREC"), QStringLiteral("CDCCUSTOTROCO"),
                                      QStringLiteral("CDCCUSTORN"), QStringLiteral("CDCCUSTOFRETECLI"),
                                      QStringLiteral("CDCCUSTOFRETEFOR"), QStringLiteral("CDCCUSTODESCONTADO")};
        return l.contains(n);
    }
    return false;
}

// A field whose name ends this way, such as cdPlanoDescontado, has its look-up messages shown with
// type 1 instead of 3.
bool descontado(const QString &nome)
{
    return nome.endsWith(QLatin1String("Descontado"), Qt::CaseInsensitive);
}

// One page's blocks: the groups and the runs of fields outside groups, in order.
struct TBloco
{
    QWidget *caixa = nullptr;
    QGridLayout *grade = nullptr;
    // Half rows used so far, two to a grid row. Fields that need the whole width move it forward
    // by more than one.
    int n = 0;
};

} // namespace

TfAdmConfig::TfAdmConfig(QWidget *parent)
    : TfQorCadastro(parent)
{
    fAdmConfig = this;
    setWindowTitle(QStringLiteral("Configurações do Sistema"));
    // Has to run before the lines below: Chave and the look-ups take cdFil and CdTpSistema, and
    // Campo() finds only what montaTela() has registered.
    montaTela();

    Disparo = dsSender;
    Tabela = QStringLiteral("AdmConfig");
    CampoChave = QStringLiteral("cdFil");
    Chave = cdFil;
    TabelaNavegacao = QStringLiteral("AdmConfig a");
    CampoNavegacao = QStringLiteral("a.CdFil");
    pAdicionaConsulta(cdFil, QStringLiteral("CnsSysFil"));
    pAdicionaConsulta(CdTpSistema, QStringLiteral("CnsSysTpSistema"));
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        const TConsultaTipo t = consultaDe(c.consulta);
        // A column without a widget gives null here and is passed over, as is one without a
        // look-up screen.
        QWidget *w = Campo(c.nome());
        if (!t.nome || !w)
            continue;
        // A function and not a ready text: built now, the condition would keep the blank branch or
        // city of an empty screen. The text ends in "and" because the look-up's own conditions
        // follow it.
        std::function<QString()> filtro;
        if (c.consulta == tvEstoque)
            filtro = [this] { return QStringLiteral("cdfil = ") + fAspas(cdFil->Text()) + QStringLiteral(" and "); };
        else if (c.consulta == tvCep) {
            // A postal code is searched within its own city: a name ending in Ctb goes with
            // cdCidCtb, any other with cdCidCfg. verifica() pairs them in the same way, and the
            // two places must stay in step, or the look-up would offer codes the check refuses.
            QWidget *cidade = Campo(c.nome().endsWith(QLatin1String("Ctb"), Qt::CaseInsensitive)
                                        ? QStringLiteral("cdCidCtb")
                                        : QStringLiteral("cdCidCfg"));
            filtro = [cidade] {
                return QStringLiteral("cdCid = ") + fAspas(fValorCampo(cidade)) + QStringLiteral(" and ");
            };
        }
        pAdicionaConsulta(w, QLatin1String(t.nome), t.coluna, filtro);
    }

    // 1. the page layout is fixed once, from the system parameters
    const QorMatrix m = fGetMatrixParam(
        this, QStringLiteral("CREATE"),
        {QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'IDUSAVNDPRODPAF_COM'),'N') "
                        "IDUSAVNDPRODPAF_COM"),
         QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'IDPAFADMCONFIGSIMPLES'),'N') "
                        "IDPAF_USAABAGERAL")},
        QStringLiteral("from rdb$database"));
    // coalesce turns a parameter without a row or value into 'N', so only an explicit 'S' switches
    // a flag on. Without a usable result both flags keep the values they had.
    if (!m.isEmpty() && m.first().size() >= 2) {
        UsaProducao = m.first().at(0).trimmed() == QLatin1String("S");
        Simplificada = m.first().at(1).trimmed() == QLatin1String("S");
    }
    // Hides the tab without removing the page, so the indexes of the other tabs do not move and
    // the fields on it stay registered for the load and the save. A name that matches no page
    // gives index -1 and is ignored.
    auto esconde = [this](const QString &pagina) {
        QWidget *p = m_paginaPorNome.value(pagina);
        const int i = PC->indexOf(p);
        if (i < 0)
            return;
        p->setEnabled(false);
        PC->setTabVisible(i, false);
    };
    if (Simplificada)
        for (const TPaginaAdmConfig &p : fPaginasAdmConfig())
            if (u16(p.nome) != QLatin1String("tsGeral"))
                esconde(u16(p.nome));
    if (!UsaProducao) {
        esconde(QStringLiteral("tsPrd"));
        esconde(QStringLiteral("TsRefeicao"));
    } else {
        esconde(QStringLiteral("TsRefeicao"));
        // only the production stocks remain on the production page
        for (QWidget *b : m_paginaPorNome.value(QStringLiteral("tsPrd"))->findChildren<QWidget *>(
                 QStringLiteral("bloco"), Qt::FindChildrenRecursively)) {
            // A run of ungrouped fields is a QFrame, so the cast gives null and it is hidden with
            // the other groups. The group that stays is recognised by its title: changing that
            // text in the column table alone would hide it too.
            auto *g = qobject_cast<QGroupBox *>(b);
            if (!g || g->title() != QStringLiteral("Estoque de produção")) {
                b->setEnabled(false);
                b->setVisible(false);
            }
        }
    }
    for (const char *p : {"TsExames", "tsSrv", "tsPrj", "tsAlg", "tsCrea"})
        esconde(QLatin1String(p));
    // The field is only hidden and stays in m_campos. Its label is found by the name montaTela()
    // gives to labels, "lb" followed by the column name.
    if (QWidget *alug = Campo(QStringLiteral("deMascAlug"))) {
        alug->setVisible(false);
        if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lbdeMascAlug")))
            rotulo->setVisible(false);
    }
    if (!fModoDepuracao()) {
        pEscondeComponentes(this, {Button1, Button2});
    }
    // Hidden or not, CdTpSistema is still filled by each load with the active system type; only
    // support users see it and the button that writes into it.
    if (!fUsuarioSuporte())
        pEscondeComponentes(this, {LbCdTpSistema, CdTpSistema, DeTpSistema, bTpSistema});
    // pAlteraCor() shows an empty text as clWindow, so clearing both edits first gives the two
    // samples a defined colour before a branch is loaded.
    static_cast<TQorEdit *>(Campo(QStringLiteral("decorbarraDeTitulos")))->clear();
    static_cast<TQorEdit *>(Campo(QStringLiteral("decorfococampos")))->clear();
    pAlteraCor(Campo(QStringLiteral("decorbarraDeTitulos")));
    pAlteraCor(Campo(QStringLiteral("decorfococampos")));
    PC->setCurrentIndex(0);
    resize(width(), 490);
}

TfAdmConfig::~TfAdmConfig()
{
    // the fields go after this object does, and their focus changes must not reach it
    disconnect(qApp, nullptr, this, nullptr);
}

// ---- building -----------------------------------------------------------------------

QWidget *TfAdmConfig::criaCampo(const TColunaAdmConfig &c, QWidget *pai)
{
    // The widget class chosen for each column type is something other methods rely on: fValor()
    // casts CNPJ, CPF and CEP fields to TQorComboEdit, carregaRegistro() casts tick boxes and
    // Calcula() casts the factors to TQorNumericEdit. A type moved to another class here needs
    // those casts changed with it.
    QWidget *w = nullptr;
    switch (c.tipo) {
    case tcTexto:
    case tcCor: {
        // Made a TQorComboEdit for its button, to which montaTela() later ties the file dialog.
        // The name is compared with its exact letter case here, unlike in Campo().
        if (c.nome() == QLatin1String("logo")) {
            // the file name of the logo keeps its letter case
            auto *e = new TQorComboEdit(pai);
            e->CharCase = ecNormal;
            w = e;
            break;
        }
        auto *e = new TQorEdit(pai);
        e->CharCase = casoDe(c.caso);
        // A size of 0 in the table means that no limit is set on the edit.
        if (c.tamanho > 0)
            e->setMaxLength(c.tamanho);
        if (c.mascarado)
            e->setEchoMode(QLineEdit::Password);
        w = e;
        break;
    }
    case tcLinhas: {
        auto *m = new TQorMemo(pai);
        m->CharCase = casoDe(c.caso);
        m->setMinimumHeight(60);
        // QPlainTextEdit has no maximum length, so the limit is enforced after each change.
        // Setting the shortened text raises textChanged again, but the size then fits and the
        // handler ends. With a limit of 200, pasting up to 203 characters drops the last three of
        // the whole text, wherever the paste was made. setPlainText() puts the cursor at the
        // start, hence the move to the end.
        if (c.tamanho > 0) {
            const int limite = c.tamanho;
            QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, limite] {
                const QString t = m->toPlainText();
                if (t.size() > limite) {
                    m->setPlainText(t.left(limite));
                    m->moveCursor(QTextCursor::End);
                }
            });
        }
        w = m;
        break;
    }
    case tcCodigo: {
        auto *e = new TQorComboEdit(pai);
        e->setMaxLength(c.tamanho);
        e->LPadZeros = true;
        w = e;
        break;
    }
    case tcCnpj:
    case tcCpf: {
        auto *e = new TQorComboEdit(pai);
        e->setEditMask(c.tipo == tcCnpj ? QString::fromLatin1(kMascaraCNPJ) : QStringLiteral("000.000.000-00;0;_"));
        // CNPJ and CPF use the combo edit for its mask alone and have no look-up, so the button
        // would do nothing.
        e->button()->setVisible(false);
        w = e;
        break;
    }
    case tcCep: {
        auto *e = new TQorComboEdit(pai);
        e->setEditMask(QStringLiteral("99.999\\-999;1;_"));
        w = e;
        break;
    }
    case tcSimNao:
    case tcLetra: {
        auto *cb = new TQorComboBox(pai);
        cb->addItems(c.listaItens());
        // addItems() selects the first item of an empty list. Going back to -1 leaves the list
        // without a choice, so that the save can tell an unanswered list from an answered one.
        cb->setCurrentIndex(-1);
        w = cb;
        break;
    }
    case tcCaixa: {
        auto *ck = new TQorCheckBox(u16(c.rotulo), pai);
        ck->ValueChecked = QStringLiteral("S");
        ck->ValueUnchecked = QStringLiteral("N");
        w = ck;
        break;
    }
    case tcDecimal:
    case tcInteiro: {
        auto *n = new TQorNumericEdit(pai);
        n->setDecimalPlaces(c.casas);
        // casasMostra decides only how the number is shown; the decimals kept come from casas.
        // Values other than 4 and 2 show a whole number, with grouped thousands except in
        // nuDiasCarJur.
        if (c.casasMostra == 4)
            n->setDisplayFormat(QStringLiteral(",0.0000;-,0.0000"));
        else if (c.casasMostra == 2)
            n->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        else if (c.nome() == QLatin1String("nuDiasCarJur"))
            n->setDisplayFormat(QStringLiteral("0"));
        else
            n->setDisplayFormat(QStringLiteral(",0;-,0"));
        // Nine digits reach 999,999,999, which fits the 2,147,483,647 limit of a 32-bit integer;
        // with ten digits a typed number could pass it.
        if (c.tipo == tcInteiro)
            n->setIntegerDigits(9); // an INTEGER column
        w = n;
        break;
    }
    }
    w->setObjectName(c.nome());
    if (c.dica)
        w->setToolTip(u16(c.dica));
    // Upper case to match Campo(), which raises the name it is asked for. The rest of the code can
    // thus write a column's name in any letter case.
    m_campos.insert(c.nome().toUpper(), w);
    return w;
}

// Builds in order of dependence: header, empty pages, fields from the column table, the extra
// controls placed on those pages, and last the connections, which need the controls to exist. The
// closing stretches are added only after the extra controls, so that these stay directly under the
// fields and the free space falls below them.
void TfAdmConfig::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    // header: the branch, the report folder
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código:"), this));
    cdFil = new TQorComboEdit(this);
    cdFil->setObjectName(QStringLiteral("cdFil"));
    cdFil->setMaxLength(2);
    cdFil->LPadZeros = true;
    cdFil->setFixedWidth(70);
    topo->addWidget(cdFil);
    nmFil = new TQorEdit(this);
    nmFil->setObjectName(QStringLiteral("nmFil"));
    nmFil->setEnabled(false);
    topo->addWidget(nmFil, 1);
    // reached by its letter: in the Tab chain it would stand between the branch and the
    // page the branch's exit opens
    bRelDir = new TQorBitBtn(QStringLiteral("&Pasta de relatórios"), this);
    bRelDir->setObjectName(QStringLiteral("bRelDir"));
    bRelDir->setToolTip(QStringLiteral("Muda o diretório de armazenamento dos relatórios"));
    bRelDir->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(bRelDir);
    raiz->addLayout(topo);
    // The header edits are not made by criaCampo(), so they are registered by hand; otherwise
    // Campo() would give null for the branch code. They get no entry in m_paginas because they sit
    // on no page.
    m_campos.insert(QStringLiteral("CDFIL"), cdFil);
    m_campos.insert(QStringLiteral("NMFIL"), nmFil);

    // A one-pixel edit that catches Shift+Tab from the first field of a page. It is created before
    // the pages and EnganaFoco after them, since the default tab order follows the order of
    // insertion. It has to stay visible, because a hidden widget cannot take the focus.
    EnganaFocoPrev = new TQorEdit(this);
    EnganaFocoPrev->setObjectName(QStringLiteral("EnganaFocoPrev"));
    EnganaFocoPrev->setFixedSize(1, 1);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setUsesScrollButtons(false);
    // A tab stop on the tab widget or its bar would stand between the catching edits and the
    // fields and break the walk from one page to the next.
    PC->setFocusPolicy(Qt::NoFocus);
    PC->tabBar()->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(EnganaFocoPrev);
    raiz->addWidget(PC, 1);

    QHash<QString, QVBoxLayout *> conteudos;
    for (const TPaginaAdmConfig &p : fPaginasAdmConfig()) {
        // Pages are added in the order of the page table, so a tab index is also an index into
        // fPaginasAdmConfig(). focaPrimeiro() depends on this, so no page may be inserted
        // elsewhere or removed later.
        auto *area = new QScrollArea;
        area->setObjectName(u16(p.nome));
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        auto *conteudo = new QWidget;
        auto *v = new QVBoxLayout(conteudo);
        area->setWidget(conteudo);
        PC->addTab(area, u16(p.legenda));
        conteudos.insert(u16(p.nome), v);
        m_paginaPorNome.insert(u16(p.nome), area);
    }

    // the fields, page by page; groups and runs of ungrouped fields in the order met
    QHash<QString, TBloco> blocos;      // page + group
    QHash<QString, TBloco> livres;      // page -> current run of ungrouped fields
    // The page must be one of the page table, since its layout is taken from conteudos and used
    // without a test.
    auto novoBloco = [&](const QString &pagina, const QString &grupo) {
        TBloco b;
        if (grupo.isEmpty()) {
            auto *f = new QFrame;
            b.caixa = f;
        } else {
            b.caixa = new QGroupBox(grupo);
        }
        // The constructor searches for blocks by this name when it trims the production page.
        b.caixa->setObjectName(QStringLiteral("bloco"));
        b.grade = new QGridLayout(b.caixa);
        // A grid row has two halves of four columns: label, field and two more for the
        // description. Columns 1 and 5 hold the fields of the left and right halves, so both
        // halves grow alike.
        b.grade->setColumnStretch(1, 1);
        b.grade->setColumnStretch(5, 1);
        conteudos.value(pagina)->addWidget(b.caixa);
        return b;
    };
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        // A column without a page gets no widget here, and must be registered elsewhere if the
        // statements are to read it.
        if (!c.pagina)
            continue;
        const QString pagina = u16(c.pagina);
        const QString grupo = u16(c.grupo);
        // Points into one of the two hashes. An insertion may move the entries, so the pointer is
        // taken after the insertion and not kept for the next column.
        TBloco *b;
        if (grupo.isEmpty()) {
            if (!livres.contains(pagina))
                livres.insert(pagina, novoBloco(pagina, QString()));
            b = &livres[pagina];
        } else {
            // The page is part of the key because two pages may have groups with the same title.
            // Fields in the order ungrouped, group G, ungrouped, G give three blocks: the last
            // field joins the existing G block, while the third had to open a new run below it.
            const QString chave = pagina + u'|' + grupo;
            if (!blocos.contains(chave)) {
                blocos.insert(chave, novoBloco(pagina, grupo));
                livres.remove(pagina); // the next ungrouped field opens a new run
            }
            b = &blocos[chave];
        }
        QWidget *w = criaCampo(c, b->caixa);
        // Lets verifica() bring the field's page forward when its check fails.
        m_paginas.insert(w, m_paginaPorNome.value(pagina));
        const bool largo = c.tipo == tcLinhas;
        // a list of sentences takes a row of its own: beside another field it would widen the
        // page past the screen
        bool frases = false;
        if (c.tipo == tcLetra)
            for (const QString &item : c.listaItens())
                frases = frases || item.size() > 40;
        // A field that takes the whole width must start in the left half: with n = 3 the free
        // right half of row 1 is given up and n becomes 4, the start of row 2.
        if ((largo || frases) && b->n % 2)
            ++b->n;
        // Example: n = 5 gives row 2 and base 4, so the label goes in column 4 and the field in
        // column 5.
        const int linha = b->n / 2, base = (b->n % 2) * 4;
        if (c.tipo == tcCor) {
            w->setVisible(false); // the colour texts are shown by their boxes and swatches
            b->grade->addWidget(w, linha, base + 3);
            // The branch colour lives in cbCorFil, and its hidden edit is written only at the
            // save. The other colours have a disabled sample and a button, and pSelecionarCor()
            // writes their hidden edit as soon as a colour is chosen.
            if (c.nome().compare(QLatin1String("deCorFundoFil"), Qt::CaseInsensitive) == 0) {
                b->grade->addWidget(new QLabel(QStringLiteral("Cor da filial:")), linha, base);
                cbCorFil = new TQorCorBox(b->caixa);
                cbCorFil->setObjectName(QStringLiteral("cbCorFil"));
                cbCorFil->setCor(QColor(0x80, 0x80, 0x80));
                b->grade->addWidget(cbCorFil, linha, base + 1);
                m_paginas.insert(cbCorFil, m_paginaPorNome.value(pagina));
            } else {
                // A colour column that is neither deCorFundoFil nor deCorFocoCampos is taken for
                // the title bar colour. A further colour column would need a branch of its own, or
                // it would replace the title bar's pointers and its entry in m_campos.
                const bool fundo = c.nome().compare(QLatin1String("deCorFocoCampos"), Qt::CaseInsensitive) == 0;
                b->grade->addWidget(new QLabel(u16(c.rotulo)), linha, base);
                auto *amostra = new TQorComboEdit(b->caixa);
                amostra->setObjectName(fundo ? QStringLiteral("idCorFundo") : QStringLiteral("idCorBarraTitulos"));
                amostra->button()->setVisible(false);
                amostra->setEnabled(false);
                b->grade->addWidget(amostra, linha, base + 1);
                auto *botao = new TQorBitBtn(QStringLiteral("..."), b->caixa);
                botao->setObjectName(fundo ? QStringLiteral("bSelecionaCorFundo")
                                           : QStringLiteral("bSelecionaCorBarraTitulos"));
                botao->setToolTip(QStringLiteral("Mais Cores"));
                b->grade->addWidget(botao, linha, base + 2);
                connect(botao, &QPushButton::clicked, this, [this, botao] { pSelecionarCor(botao); });
                (fundo ? idCorFundo : idCorBarraTitulos) = amostra;
                (fundo ? bSelecionaCorFundo : bSelecionaCorBarraTitulos) = botao;
                // the hidden edits go by the names the tools use
                m_campos.insert(fundo ? QStringLiteral("DECORFOCOCAMPOS") : QStringLiteral("DECORBARRADETITULOS"), w);
            }
            ++b->n;
            continue;
        }
        // A tick box carries its caption itself, given by criaCampo(), so it gets no separate
        // label.
        if (c.tipo != tcCaixa) {
            auto *rotulo = new QLabel(u16(c.rotulo), b->caixa);
            rotulo->setObjectName(QStringLiteral("lb") + c.nome());
            rotulo->setBuddy(w);
            if (largo) {
                b->grade->addWidget(rotulo, linha, 0, 1, 8);
                b->grade->addWidget(w, linha + 1, 0, 1, 8);
                // The label fills one row and the memo the next, which is four half rows: starting
                // from n = 4 the label is in row 2, the memo in row 3, and n = 8 puts the next
                // field in row 4.
                b->n += 4;
                pLigaControle(w);
                continue;
            }
            if (frases) {
                b->grade->addWidget(rotulo, linha, 0);
                b->grade->addWidget(w, linha, 1, 1, 7);
                // Label and list together take both halves of the row, so the count moves on by
                // two.
                b->n += 2;
                pLigaControle(w);
                continue;
            }
            b->grade->addWidget(rotulo, linha, base);
        }
        b->grade->addWidget(w, linha, base + 1);
        // A disabled edit for the name that belongs to the code. With a second description, such
        // as the state of a city, the first gives up one of its two grid columns to it.
        if (c.descricao) {
            auto *d = new TQorEdit(b->caixa);
            d->setObjectName(u16(c.descricao));
            d->setEnabled(false);
            d->setColor(clBtnFace());
            b->grade->addWidget(d, linha, base + 2, 1, c.descricao2 ? 1 : 2);
            // Registered like a field because sqlCarga() and verifica() find their description
            // targets through Campo().
            m_campos.insert(d->objectName().toUpper(), d);
            if (c.descricao2) {
                auto *uf = new TQorEdit(b->caixa);
                uf->setObjectName(u16(c.descricao2));
                uf->setEnabled(false);
                uf->setFixedWidth(40);
                b->grade->addWidget(uf, linha, base + 3);
                m_campos.insert(uf->objectName().toUpper(), uf);
            }
            if (c.consulta == tvCfop) {
                // read-only, out of the tab order
                d->setEnabled(true);
                d->setReadOnly(true);
                d->setFocusPolicy(Qt::NoFocus);
            }
        }
        ++b->n;
        pLigaControle(w);
    }

    // the tools and support controls on their pages
    QWidget *filial = m_paginaPorNome.value(QStringLiteral("tsGeral"));
    auto *vFilial = conteudos.value(QStringLiteral("tsGeral"));
    {
        auto *linha = new QHBoxLayout;
        LbCdTpSistema = new QLabel(QStringLiteral("Tipo de Sistema:"));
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
        Button1 = new TQorButton(QStringLiteral("Contadores"));
        Button1->setObjectName(QStringLiteral("Button1"));
        Button2 = new TQorButton(QStringLiteral("Arruma cls fis"));
        Button2->setObjectName(QStringLiteral("Button2"));
        for (QWidget *w : std::initializer_list<QWidget *>{LbCdTpSistema, CdTpSistema, DeTpSistema, bTpSistema, Button1,
                                                           Button2})
            linha->addWidget(w);
        vFilial->addLayout(linha);
        pLigaControle(CdTpSistema);
        CdTpSistema->ChangesRecord = false; // the type "Salvar no tipo" writes into, no part of the branch's record
        // Not built from the column table, so it is registered here under the name verifica()
        // handles apart from the others, together with its description.
        m_campos.insert(QStringLiteral("CDTPSISTEMA"), CdTpSistema);
        m_campos.insert(QStringLiteral("DETPSISTEMA"), DeTpSistema);
        m_paginas.insert(CdTpSistema, filial);
    }
    {
        bFotDir = new TQorBitBtn(QStringLiteral("Pasta de Fotos"));
        bFotDir->setObjectName(QStringLiteral("bFotDir"));
        bFotDir->setToolTip(QStringLiteral("Muda o diretório de armazenamento das Fotos"));
        conteudos.value(QStringLiteral("tsCad"))->addWidget(bFotDir, 0, Qt::AlignLeft);
    }
    {
        // the computed rates beside their factors
        auto *linha = new QHBoxLayout;
        peImpRenda = new TQorEdit;
        peImpRenda->setObjectName(QStringLiteral("peImpRenda"));
        peContSocial = new TQorEdit;
        peContSocial->setObjectName(QStringLiteral("peContSocial"));
        // Calcula() fills these two, so they cannot be typed into and are no stop for Tab. They
        // are not registered in m_campos.
        for (TQorEdit *e : {peImpRenda, peContSocial}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setColor(clBtnFace());
        }
        linha->addWidget(new QLabel(QStringLiteral("Imp. Renda:")));
        linha->addWidget(peImpRenda);
        linha->addWidget(new QLabel(QStringLiteral("Cont. Social:")));
        linha->addWidget(peContSocial);
        linha->addStretch(1);
        conteudos.value(QStringLiteral("tsFis"))->addLayout(linha);
        // Also fires when a load or a clearing changes the text, so the computed rates follow the
        // branch on screen without a call of their own. The factors must already have been built
        // as numeric edits.
        for (const char *n : {"peImpRenda1", "peImpRenda2", "peContSocial1", "peContSocial2", "peImpRendaAdic"})
            connect(static_cast<TQorNumericEdit *>(Campo(QLatin1String(n))), &QLineEdit::textChanged, this,
                    [this] { Calcula(); });
    }
    {
        QorBitBtn1 = new TQorBitBtn(QStringLiteral("Testar >>"));
        QorBitBtn1->setObjectName(QStringLiteral("QorBitBtn1"));
        conteudos.value(QStringLiteral("tsNfe"))->addWidget(QorBitBtn1, 0, Qt::AlignRight);
    }
    for (QVBoxLayout *v : std::as_const(conteudos))
        v->addStretch(1);

    // Catches Tab from the last field of a page. The fields of the other pages come earlier in the
    // tab order but are not visible, so Tab passes over them and stops here.
    EnganaFoco = new TQorEdit(this);
    EnganaFoco->setObjectName(QStringLiteral("EnganaFoco"));
    EnganaFoco->setFixedSize(1, 1);
    raiz->addWidget(EnganaFoco);

    // Hidden targets for a second column of the plan and cost centre queries; verifica() refuses
    // the code when the value read is G.
    tpPlano = new TQorEdit(this);
    tpPlano->setObjectName(QStringLiteral("tpPlano"));
    tpPlano->setVisible(false);
    idCCusto = new TQorEdit(this);
    idCCusto->setObjectName(QStringLiteral("idCCusto"));
    idCCusto->setVisible(false);

    pLigaControle(cdFil);
    pLigaControle(nmFil, false);
    for (QWidget *w : {static_cast<QWidget *>(EnganaFocoPrev), static_cast<QWidget *>(EnganaFoco),
                       static_cast<QWidget *>(tpPlano), static_cast<QWidget *>(idCCusto)})
        pLigaControle(w, false);
    // the logo has its own search button
    if (auto *logo = qobject_cast<TQorComboEdit *>(Campo(QStringLiteral("logo"))))
        logo->OnButtonClick = [this](QObject *) { logoButtonClick(); };
    // cbCorFil is created only when the column table holds deCorFundoFil, so that column is
    // required by this line, by the load and by the save.
    connect(cbCorFil, &TQorCorBox::corAlterada, this, [this] { ValidaCampos(cbCorFil); });
    // Tabbing past the last field of a page (or before its first) lands on a trap; once the
    // exit of the field left behind has run and kept the focus there, the page turns.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (agora != EnganaFoco && agora != EnganaFocoPrev)
            return;
        // Tab from the branch code lands on EnganaFocoPrev too, as the next stop after it. That
        // move must enter the current page and not turn back to the one before, so the origin is
        // noted now, while it is still known.
        const bool daChave = antes == cdFil;
        QTimer::singleShot(0, this, [this, agora, daChave] {
            if (QApplication::focusWidget() == agora)
                saltaPagina(daChave ? static_cast<QObject *>(cdFil) : nullptr);
        });
    });
    // Both kinds of save go through XollaMainSalvar(); passing this button as sender is what
    // selects the write into the system type.
    connect(bTpSistema, &QPushButton::clicked, this, [this] { XollaMainSalvar(bTpSistema); });
    connect(bRelDir, &QPushButton::clicked, this, &TfAdmConfig::bRelDirClick);
    connect(bFotDir, &QPushButton::clicked, this, &TfAdmConfig::bFotDirClick);
    connect(QorBitBtn1, &QPushButton::clicked, this, &TfAdmConfig::QorBitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TfAdmConfig::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfAdmConfig::Button2Click);
}

// Null for a name that is not registered. Callers that cast the result directly count on the name
// being there, so a column renamed in the table must be renamed in the literals of this screen as
// well.
QWidget *TfAdmConfig::Campo(const QString &nome) const
{
    return m_campos.value(nome.toUpper());
}

// Null for the header fields, which lie on no page, and for unknown names.
QWidget *TfAdmConfig::Pagina(const QString &nome) const
{
    return m_paginas.value(Campo(nome));
}

// ---- values and statements ----------------------------------------------------------

QString TfAdmConfig::fValor(const TColunaAdmConfig &c) const
{
    QWidget *w = Campo(c.nome());
    // Masked fields are written without their punctuation: a postal code shown as 12.345-678 goes
    // into the statement as 12345678.
    if (c.tipo == tcCnpj || c.tipo == tcCpf || c.tipo == tcCep)
        return static_cast<TQorComboEdit *>(w)->GetUnmaskedText();
    return fValorCampo(w);
}

// Takes the columns of the table with the key included, since the row does not exist yet. Name and
// value are appended in the same turn, which keeps the two lists paired.
QString TfAdmConfig::fSQLInsert() const
{
    QStringList campos, valores;
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        campos << c.nome();
        valores << fAspas(fValor(c));
    }
    return QStringLiteral("insert into AdmConfig (") + campos.join(QStringLiteral(", ")) + QStringLiteral(" ) values (") +
           valores.join(u',') + u')';
}

// The column with ordem 1 is the key and appears only in the where clause. The other columns are
// all assigned, changed or not, so each needs a valid value in its control.
QString TfAdmConfig::fSQLUpdate() const
{
    QStringList partes;
    for (const TColunaAdmConfig &c : fColunasAdmConfig())
        if (c.ordem != 1)
            partes << c.nome() + QStringLiteral(" = ") + fAspas(fValor(c));
    return QStringLiteral("update AdmConfig set ") + partes.join(u',') + QStringLiteral(" where cdFil = ") +
           fAspas(cdFil->Text());
}

QString TfAdmConfig::fScriptTipo() const
{
    // the template is applied as an update of an existing row, also for a branch without
    // one; the passwords stay out of it
    QList<QPair<QString, QString>> atribuicoes;
    // The key is left out here as well, so the template does not carry the code of the branch on
    // screen.
    for (const TColunaAdmConfig &c : fColunasAdmConfig())
        if (c.ordem != 1 && !c.mascarado)
            atribuicoes << qMakePair(c.nome(), fValor(c));
    return fScriptAtribuicoes(QStringLiteral("AdmConfig"), atribuicoes);
}

// Prepares the load of the branch's row. campos and controles grow in step, so the value at one
// position belongs to the control at the same position; the descriptions from the joined tables
// are collected apart and appended after the columns in both lists. The returned text starts at
// "from", and the caller supplies the field list. Both lists are expected to come in empty.
QString TfAdmConfig::sqlCarga(QStringList &campos, QList<QWidget *> &controles) const
{
    QString juncoes;
    QStringList descCampos;
    QList<QWidget *> descControles;
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        if (c.ordem == 1)
            continue;
        campos << QStringLiteral("AdmConfig.") + c.nome();
        controles << Campo(c.nome());
        if (c.consulta == tvNenhuma)
            continue;
        QString alias;
        QStringList descricoes;
        juncoes += fJuncaoAdmConfig(c, alias, descricoes);
        // Targets by position: the first description of the join goes to descricao and the second
        // to descricao2. A join may therefore yield two descriptions at most, and in this order.
        const QStringList alvos = {u16(c.descricao), u16(c.descricao2)};
        for (int i = 0; i < descricoes.size(); ++i) {
            descCampos << descricoes.at(i);
            descControles << Campo(alvos.at(i));
        }
    }
    campos << descCampos;
    controles << descControles;
    return QStringLiteral("from AdmConfig") + juncoes + QStringLiteral(" where AdmConfig.cdFil = ") + fAspas(cdFil->Text());
}

// Gives the text of the load statement without running it, from the same source as
// carregaRegistro(), so the two cannot drift apart. The collected controls are simply dropped.
QString TfAdmConfig::fSelectCarga() const
{
    QStringList campos;
    QList<QWidget *> controles;
    const QString cauda = sqlCarga(campos, controles);
    return fSQLMonta(campos, cauda);
}

// ---- load and checks -----------------------------------------------------------------

void TfAdmConfig::aplicaNovo()
{
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        // Null means that nothing is proposed, and the field stays as the load left it.
        if (!c.novo)
            continue;
        pAtribuiValor(Campo(c.nome()), u16(c.novo));
    }
    // a list the save fills when it is left empty shows that value from the start
    pPreencheListasVazias();
    // The colour box is no column of the table and is not reached by the loop, so its starting
    // grey is set here; the save turns it into the text of deCorFundoFil.
    cbCorFil->setCor(QColor(0x80, 0x80, 0x80));
}

// Loads the branch in cdFil and settles what the save will do: a missing row sets stInc and leads
// to an insert, a row found sets stAlt and leads to an update. Any other result sets Erro and
// leaves Situacao as it was, and ValidaCampos() looks at Erro afterwards.
void TfAdmConfig::carregaRegistro()
{
    QStringList campos;
    QList<QWidget *> controles;
    const QString cauda = sqlCarga(campos, controles);
    const int r = fSQLSelectTexto(this, campos, cauda, controles);
    if (r == kSQLSemRegistro) {
        // a branch without a row: every field empty (boxes unticked), then what a new row proposes
        for (const TColunaAdmConfig &c : fColunasAdmConfig())
            if (c.tipo == tcCaixa)
                static_cast<TQorCheckBox *>(Campo(c.nome()))->setChecked(false);
        aplicaNovo();
        XollaMain->Situacao = stInc;
    } else if (r == kSQLOk) {
        XollaMain->Situacao = stAlt;
        // A stored text that the box does not accept as a colour falls back to the same grey that
        // a new row gets.
        if (!cbCorFil->setCorTexto(static_cast<TQorEdit *>(Campo(QStringLiteral("deCorFundoFil")))->text()))
            cbCorFil->setCor(QColor(0x80, 0x80, 0x80));
        // The load wrote into the hidden edits only; the samples do not follow them by themselves
        // and must be painted again.
        pAlteraCor(Campo(QStringLiteral("decorbarraDeTitulos")));
        pAlteraCor(Campo(QStringLiteral("decorfococampos")));
    } else {
        XollaMain->Erro = true;
        return;
    }
    // The system type is no part of the branch's row. It is read from the type marked as current,
    // for a new branch and an existing one alike.
    const int t = fSQLSelect(this, {QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema")},
                             QStringLiteral("SysTpSistema Sys "), QStringLiteral("Sys.IDSYSATUAL = 'S' "),
                             {CdTpSistema, DeTpSistema});
    if (t == kSQLErro) {
        qordialogs::warn(this, QStringLiteral("Nenhuma configuração ativa foi Encontrada. Contate suporte técnico."));
        XollaMain->Erro = true;
    }
}

// Checks one field, either because it was left (sender is the field) or because of a save (sender
// is XollaMain). vrPassou lets the caller go on to the next name, vrFalhou stops it with Erro set,
// and vrEncerra stops it without an error. A code that is found also has its description written
// beside it.
TfAdmConfig::TpResultado TfAdmConfig::verifica(const QString &nome, QObject *sender)
{
    QWidget *campo = Campo(nome);
    const bool salvar = sender == XollaMain;
    const bool proprio = sender == campo;
    // The fields of soNaSaida() pass unchecked at a save: for CdTpSistema with XollaMain as
    // sender, proprio is false and soNaSaida() is true, so the result is vrPassou.
    if (!campo || (!proprio && !(salvar && !soNaSaida(nome))))
        return vrPassou;
    const TColunaAdmConfig *c = fColunaAdmConfig(nome);
    // The postal code is searched in the form in which fValor() saves it, without punctuation. c
    // can be null, because not every name checked here has to come from the column table.
    QString valor = c && c->tipo == tcCep ? static_cast<TQorComboEdit *>(campo)->GetUnmaskedText() : fValorCampo(campo);
    // A blank field has no code to look up, so it is accepted before any query is made.
    if (valor.trimmed().isEmpty())
        return soNaSaida(nome) ? vrEncerra : vrPassou;
    if (XollaMain->Situacao == stLim)
        return vrPassou;
    const QString q = fAspas(valor);
    // The page comes forward before the message, because a field on a page that is not current is
    // not visible and could not take the focus. The lambda returns vrFalhou so that a case can
    // report and leave in one statement.
    auto falha = [&](int mensagem, int tipo) {
        if (QWidget *p = m_paginas.value(campo))
            PC->setCurrentWidget(p);
        QObject *foco = (salvar && semFocoNoSalvar(nome, mensagem)) ? static_cast<QObject *>(XollaMain) : campo;
        pMensagem(this, foco, tipo, mensagem);
        XollaMain->Erro = true;
        return vrFalhou;
    };
    const int aviso = descontado(nome) ? 1 : 3;
    auto descricao = [&](int i) -> QWidget * {
        return c ? Campo(u16(i == 0 ? c->descricao : c->descricao2)) : nullptr;
    };
    int r;
    // Handled ahead of the switch, which goes by the look-up type of the column table. The
    // description is cleared first, so an unknown code does not keep the name of the previous one
    // beside it.
    if (nome.compare(QLatin1String("CdTpSistema"), Qt::CaseInsensitive) == 0) {
        DeTpSistema->clear();
        r = fSQLSelect(this, {QStringLiteral("Sys.DeTpSistema")}, QStringLiteral("SysTpSistema Sys"),
                       QStringLiteral("Sys.CdTpSistema = ") + q, {DeTpSistema});
        if (r == kSQLErro) {
            XollaMain->Erro = true;
            return vrFalhou;
        }
        return r == kSQLSemRegistro ? falha(1, 3) : vrPassou;
    }
    switch (c ? c->consulta : tvNenhuma) {
    case tvFilial:
        r = fSQLSelect(this, {QStringLiteral("nmFil")}, QStringLiteral("CadFil"), QStringLiteral("cdFil = ") + q,
                       {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(513, aviso);
        break;
    case tvPrazo:
        r = fSQLSelect(this, {QStringLiteral("dePrazo")}, QStringLiteral("CadPrazo"), QStringLiteral("cdPrazo = ") + q,
                       {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(521, aviso);
        break;
    case tvPlano:
        // One query brings the description and the plan's type. A plan of type G exists but may
        // not be used here, so it gets message 584, and 530 is kept for a code that is not found.
        // The cost centres below follow the same pattern with 583 and 539.
        r = fSQLSelect(this, {QStringLiteral("dePlano"), QStringLiteral("tpPlano")}, QStringLiteral("CadPlano"),
                       QStringLiteral("cdPlano = ") + q, {descricao(0), tpPlano});
        if (r != kSQLErro && tpPlano->text() == QLatin1String("G"))
            return falha(584, aviso);
        if (r == kSQLSemRegistro)
            return falha(530, aviso);
        break;
    case tvCCusto:
        r = fSQLSelect(this, {QStringLiteral("deCCusto"), QStringLiteral("idCCusto")}, QStringLiteral("CadCCusto"),
                       QStringLiteral("cdCCusto = ") + q, {descricao(0), idCCusto});
        if (r != kSQLErro && idCCusto->text() == QLatin1String("G"))
            return falha(583, aviso);
        if (r == kSQLSemRegistro)
            return falha(539, abate(nome) ? 1 : aviso);
        break;
    case tvEstoque:
        // Stocks are searched within the branch on screen, under the same condition as the
        // look-up's filter, so whatever the look-up offers also passes here.
        r = fSQLSelect(this, {QStringLiteral("deEst")}, QStringLiteral("CadEst"),
                       QStringLiteral("cdfil = ") + fAspas(cdFil->Text()) + QStringLiteral(" and ") +
                           QStringLiteral("cdEst = ") + q,
                       {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(559, aviso);
        break;
    case tvCidade:
        r = fSQLSelect(this, {QStringLiteral("nmCid"), QStringLiteral("cdUF")}, QStringLiteral("CadCid"),
                       QStringLiteral("cdCid = ") + q, {descricao(0), descricao(1)});
        if (r == kSQLSemRegistro)
            return falha(514, aviso);
        break;
    case tvCep: {
        // The code is accepted only within the city now on screen. After a change of city, a
        // postal code that passed before can therefore be refused with 505 at the save.
        QWidget *cidade = Campo(nome.endsWith(QLatin1String("Ctb"), Qt::CaseInsensitive) ? QStringLiteral("cdCidCtb")
                                                                                         : QStringLiteral("cdCidCfg"));
        r = fSQLSelect(this, {QStringLiteral("nmLogra")}, QStringLiteral("CadCep"),
                       QStringLiteral("cdCid = ") + fAspas(fValorCampo(cidade)) + QStringLiteral(" and ") +
                           QStringLiteral("cdcep = ") + q,
                       {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(505, aviso);
        break;
    }
    case tvCliFor:
        r = fSQLSelect(this, {QStringLiteral("nmCliFor")}, QStringLiteral("CadCliFor"),
                       QStringLiteral("cdCliFor = ") + q, {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(511, aviso);
        break;
    case tvCaixa:
        r = fSQLSelect(this, {QStringLiteral("deCaixa")}, QStringLiteral("cadCaixa"), QStringLiteral("cdCaixa = ") + q,
                       {descricao(0)});
        if (r == kSQLSemRegistro)
            return falha(538, aviso);
        break;
    // Unlike the other cases, any result but kSQLOk gives the message, a query error included, so
    // this case returns by itself and does not reach the common test after the switch.
    case tvCfop: {
        QWidget *d = descricao(0);
        static_cast<TQorEdit *>(d)->clear();
        r = fSQLSelect(this, {QStringLiteral("deCFOP")}, QStringLiteral("CadCFOP"), QStringLiteral("cdCFOP = ") + q, {d});
        if (r != kSQLOk)
            return falha(528, aviso);
        return vrPassou;
    }
    default:
        return vrPassou;
    }
    // Query errors of the cases that end in break arrive here. They stop the caller through Erro,
    // with no message number of their own and no change of page.
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return vrFalhou;
    }
    return vrPassou;
}

// Entry for field exits and for the save, told apart by sender. A save checks the branch code, the
// CNPJ, the required lists, the existence of the branch and then the fields in the order of
// fOrdemVerificacaoAdmConfig(); the first failure stops it with Erro set. Leaving cdFil loads the
// record, and leaving any other field checks that field alone.
void TfAdmConfig::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    const bool salvar = sender == XollaMain;
    // the branch's CNPJ is checked when its field is left too, as the partners' is, so that F2
    // refuses a wrong one before its question
    auto *cnpj = static_cast<TQorComboEdit *>(Campo(QStringLiteral("nuCnpjCfg")));
    // True when the CNPJ was refused, with the message already shown and Erro set. A blank one is
    // accepted. An exception from the check counts as an invalid number and so does not leave this
    // method.
    auto cnpjRecusado = [&] {
        const QString digitos = cnpj->GetUnmaskedText().trimmed();
        bool valido = true;
        try {
            valido = digitos.isEmpty() || fValidaCNPJ(digitos);
        } catch (...) {
            valido = false;
        }
        if (valido)
            return false;
        PC->setCurrentWidget(m_paginaPorNome.value(QStringLiteral("tsGeral")));
        pMensagem(this, cnpj, 3, 508);
        XollaMain->Erro = true;
        return true;
    };
    if (sender == cnpj) {
        // refused, the field is left again (F2's own leaving included) only through its check
        if (XollaMain->Situacao != stLim && cnpjRecusado())
            cnpj->SetExitRefused();
        return;
    }
    if (salvar) {
        const QString codigo = cdFil->Text().trimmed();
        // The trimmed code is put back into the edit because the queries and statements read cdFil
        // again and must see the same text that was tested here.
        cdFil->SetTextWhole(codigo);
        if (codigo.isEmpty()) {
            pMensagem(this, cdFil, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        if (cnpjRecusado())
            return;
        auto semEscolha = [&](const char *nome, const char *pagina, QWidget *foco = nullptr) {
            auto *cb = static_cast<TQorComboBox *>(Campo(QLatin1String(nome)));
            // Without foco an empty list is refused. With foco the value plays no part: the call
            // refuses in any case and points at that other control, which is how the alert text
            // below is demanded.
            if (!cb->Value().isEmpty() && !foco)
                return false;
            PC->setCurrentWidget(m_paginaPorNome.value(QLatin1String(pagina)));
            pMensagem(this, foco ? foco : cb, 3, 1);
            XollaMain->Erro = true;
            return true;
        };
        // Tested before XollaMainSalvar() fills the empty lists, so a missing answer is asked for
        // and not replaced by a default. The || stops at the first refusal, so only one message
        // appears.
        if (semEscolha("tpCstPro", "tsCad") || semEscolha("idValEst", "tsCad") || semEscolha("idAlertVnd", "tsVnd"))
            return;
        auto *alerta = static_cast<TQorComboBox *>(Campo(QStringLiteral("idAlertVnd")));
        auto *mensagem = static_cast<TQorEdit *>(Campo(QStringLiteral("deAlertVnd")));
        // The first item of idAlertVnd requires a text in deAlertVnd; with any other item the text
        // may stay blank.
        if (alerta->currentIndex() == 0 && mensagem->text().trimmed().isEmpty()) {
            semEscolha("idAlertVnd", "tsVnd", mensagem);
            return;
        }
    }
    if (sender == cdFil || salvar) {
        const int r = fSQLSelect(this, {QStringLiteral("nmFil")}, QStringLiteral("cadFil"),
                                 QStringLiteral("cdFil = ") + fAspas(cdFil->Text()), {nmFil});
        if (r == kSQLErro) {
            XollaMain->Erro = true;
            return;
        }
        if (r == kSQLSemRegistro) {
            pMensagem(this, cdFil, 3, 513);
            XollaMain->Erro = true;
            return;
        }
        // Only leaving the field loads the record. At a save the branch is looked up again, but a
        // load here would overwrite everything typed.
        if (sender == cdFil) {
            carregaRegistro();
            if (XollaMain->Erro)
                return;
        }
    }
    // The whole list is walked at a field's exit too, but verifica() passes at once for each name
    // other than the sender's. After cdFil nothing is checked: the values have just come from the
    // database.
    if (sender != cdFil) {
        for (const QString &nome : fOrdemVerificacaoAdmConfig()) {
            const TpResultado v = verifica(nome, sender);
            if (v == vrFalhou)
                return;
            // Comes only from a blank field of soNaSaida() at its own exit. Erro stays false, so
            // leaving the field is allowed.
            if (v == vrEncerra)
                return;
        }
    }
}

// Enters the current page at the field named in the page table. Nothing happens when the table
// names none or when the field is hidden or disabled; the focus then stays where it is.
void TfAdmConfig::focaPrimeiro()
{
    const int i = PC->currentIndex();
    const auto &paginas = fPaginasAdmConfig();
    if (i < 0 || i >= paginas.size() || !paginas.at(i).primeiroCampo)
        return;
    // The reason given is Tab, so that an edit reacts as if it had been reached by the keyboard;
    // QLineEdit selects its text in that case.
    if (QWidget *w = Campo(u16(paginas.at(i).primeiroCampo)); w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::TabFocusReason);
}

// Turns the page from whichever catching edit holds the focus: forward from EnganaFoco, back from
// EnganaFocoPrev, passing over hidden tabs. From tab 1 with tab 2 hidden, forward goes to tab 3.
// With no visible tab left in that direction the page stays and its first field gets the focus,
// which keeps the focus from resting on the one-pixel edit. Coming from cdFil no page is turned.
void TfAdmConfig::saltaPagina(QObject *sender)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco != EnganaFoco && foco != EnganaFocoPrev)
        return;
    if (sender != cdFil) {
        const int passo = foco == EnganaFoco ? 1 : -1;
        for (int i = PC->currentIndex() + passo; i >= 0 && i < PC->count(); i += passo) {
            if (PC->isTabVisible(i)) {
                PC->setCurrentIndex(i);
                break;
            }
        }
    }
    focaPrimeiro();
}

// ---- commands --------------------------------------------------------------------------

// Each list the save fills when it is left empty gets that value.
void TfAdmConfig::pPreencheListasVazias()
{
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        if (!c.vazioSalvar)
            continue;
        // Only columns built as combo boxes may have a value in vazioSalvar, since the cast is
        // made without a test.
        auto *cb = static_cast<TQorComboBox *>(Campo(c.nome()));
        if (cb->Value().isEmpty())
            cb->setValue(u16(c.vazioSalvar));
    }
}

// Runs the checks, completes the controls and then writes to one of two places: the branch's row,
// or, for bTpSistema, the template of a system type. The statements read their values from the
// controls, so the empty lists and the colour text must be filled in before any of them is built.
void TfAdmConfig::XollaMainSalvar(QObject *sender)
{
    XollaMain->Erro = false;
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    pPreencheListasVazias();
    // The colour box itself is no column; its choice reaches the statements through this hidden
    // edit.
    static_cast<TQorEdit *>(Campo(QStringLiteral("deCorFundoFil")))->setText(cbCorFil->CorTexto());

    if (sender != bTpSistema) {
        // Situacao comes from the load made when the branch code was left, so insert or update is
        // decided by what was found then, without a new query.
        const QString sql = XollaMain->Situacao == stInc ? fSQLInsert() : fSQLUpdate();
        if (fSQLExecUnico(this, sql) == 0)
            XollaMain->Limpar(this);
        else
            XollaMain->Erro = true; // not saved: the screen keeps it, as typed
        return;
    }
    // The checks of a save do not cover this field, so a blank code is stopped here: there is no
    // type to write the template into.
    if (CdTpSistema->Text().trimmed().isEmpty())
        return;
    if (!fPerguntaAteDecidir(QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?")))
        return;
    // The script is stored as a text in the type's row, along with the branch it was taken from
    // and the user. The AdmConfig rows themselves are not touched on this path.
    const QString sql = QStringLiteral("Update SysTpSistema set DeAdmConfig = ") + fAspas(fScriptTipo()) +
                        QStringLiteral(",") + QStringLiteral("CdFil = ") + fAspas(cdFil->Text()) + QStringLiteral(",") +
                        QStringLiteral("CdUsuaAlt = ") + fAspas(fUsuarioAtual()) + QStringLiteral(" ") +
                        QStringLiteral("Where CdTpSistema = ") + fAspas(CdTpSistema->Text());
    if (fSQLExec(this, {sql}, false, true, true, false, false) != 0)
        qordialogs::warn(this, QStringLiteral("Alterações não foram Realizadas."));
    else
        qordialogs::inform(this, QStringLiteral("Alterações Realizadas com Sucesso."));
}

// The screen is cleared only after the delete has succeeded; on failure the record stays visible.
void TfAdmConfig::XollaMainExcluir(QObject *)
{
    if (fSQLExecUnico(this, QStringLiteral("delete from AdmConfig where cdFil = ") + fAspas(cdFil->Text())) == 0)
        XollaMain->Limpar(this);
}

// Returns the screen to its empty state. The general clearing comes first, because the lists and
// colours set after it would otherwise be wiped again, and the focus ends in the branch code,
// where the next record starts.
void TfAdmConfig::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, nullptr);
    PC->setCurrentIndex(0);
    // These lists take their first item, whatever it stands for, so they depend on the order of
    // items in the column table. The S and N lists below are set by value and do not.
    for (const char *n : {"idIntegNFVnd", "idIntegNFCmp", "idIntegPedVnd", "idIntegCupom", "idIntegCmpPed",
                          "idIndicTrib", "idIndicAproCred", "tpContrib"})
        static_cast<TQorComboBox *>(Campo(QLatin1String(n)))->setCurrentIndex(0);
    for (const char *n : {"idCred_Icms", "idCred_Ipi"})
        static_cast<TQorComboBox *>(Campo(QLatin1String(n)))->setValue(QStringLiteral("S"));
    for (const char *n : {"idCred_PisCofins", "idDescons_Ipi", "idUsaGtinNfe", "idSomaIPIBST", "idUsaDuasLinhasDescProNfe"})
        static_cast<TQorComboBox *>(Campo(QLatin1String(n)))->setValue(QStringLiteral("N"));
    for (const char *n : {"decorbarraDeTitulos", "decorfococampos"}) {
        // Setting the text does not repaint the sample, so pAlteraCor() has to follow each time.
        static_cast<TQorEdit *>(Campo(QLatin1String(n)))->setText(QStringLiteral("clWindow"));
        pAlteraCor(Campo(QLatin1String(n)));
    }
    cdFil->setFocus();
}

void TfAdmConfig::XollaMainPesquisar(QObject *sender)
{
    TfQorCadastro::XollaMainPesquisar(sender);
}

// ---- tools -------------------------------------------------------------------------------

void TfAdmConfig::bRelDirClick()
{
    // the folder belongs to the system configuration: its save right is needed too
    if (!fPodeSalvarTela(QStringLiteral("SYSCONFIG"))) {
        pMensagem(this, nullptr, 3, 3);
        return;
    }
    const QString atual = fSQLValor(this, QStringLiteral("select DEPATHREL from sysconfig")).toString().trimmed();
    QString novo;
    if (!fInformaTexto(QStringLiteral("Troca de diretório"), QStringLiteral("Digite novo diretório:"), atual,
                       QLatin1Char('X'), novo))
        return;
    // An unchanged folder ends here without a write.
    if (novo == atual)
        return;
    // The leading :: is needed: inside the class the plain name finds the member fSQLUpdate(),
    // which only builds the AdmConfig statement. The condition 1=1 selects no particular row, so
    // it applies to the whole of sysconfig.
    if (::fSQLUpdate(this, QStringLiteral("sysconfig"), {QStringLiteral("DEPATHREL")}, {novo}, QStringLiteral("1=1"), true) != 0)
        qordialogs::warn(this, QStringLiteral("Não foi possível mudar o diretório"));
}

// The photo folder is kept in the sysparam row DEPATHFOT, which may not exist yet. The row is
// created empty before the question, because the update at the end can only change a row that is
// there. If the question is then cancelled, the empty row remains and is simply reused the next
// time.
void TfAdmConfig::bFotDirClick()
{
    if (!fPodeSalvarTela(QStringLiteral("SYSPARAM"))) {
        pMensagem(this, nullptr, 3, 3);
        return;
    }
    const QString atual =
        fSQLValor(this, QStringLiteral("Select coalesce((select vlparam1 from sysparam where cdparam = 'DEPATHFOT'),'') "
                                       "DEPATHFOT From rdb$database"))
            .toString()
            .trimmed();
    // A blank result can mean that there is no row or that the row holds nothing, as coalesce
    // makes both look alike. The count tells them apart, and only 0 leads to the insert.
    if (atual.isEmpty()) {
        const QString n =
            fSQLValor(this, QStringLiteral("select Count(*) from sysparam Where cdparam = 'DEPATHFOT' ")).toString();
        if (n.trimmed() == QLatin1String("0")) {
            const QString ins = QStringLiteral("insert into sysparam (cdParam, vlParam1, vlParam2, vlParam3, deParam) "
                                               "values ('DEPATHFOT', NULL, NULL, NULL, 'Diretorio das Fotos')");
            if (fSQLExecUnico(this, ins) != 0) {
                qordialogs::warn(this, QStringLiteral("Erro ao Criar Parametro de Caminho das Fotos."));
                return;
            }
        }
    }
    QString novo;
    if (!fInformaTexto(QStringLiteral("Troca de diretório (Fotos)"), QStringLiteral("Digite novo diretório:"), atual,
                       QLatin1Char('X'), novo))
        return;
    if (novo == atual)
        return;
    if (::fSQLUpdate(this, QStringLiteral("SysParam"), {QStringLiteral("VlParam1")}, {novo},
                   QStringLiteral("CdParam = 'DEPATHFOT' "), true) != 0)
        qordialogs::warn(this, QStringLiteral("Não foi possível mudar o diretório"));
}

void TfAdmConfig::logoButtonClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif);;Todos os Arquivos (*)"));
    if (arquivo.isEmpty())
        return;
    // Only the file name is kept, not the folder: /imagens/logo.png is stored as logo.png. The
    // file itself is not copied.
    static_cast<TQorComboEdit *>(Campo(QStringLiteral("logo")))->SetTextWhole(QFileInfo(arquivo).fileName());
}

void TfAdmConfig::pSelecionarCor(QObject *sender)
{
    TQorEdit *alvo = nullptr;
    if (sender == bSelecionaCorFundo)
        alvo = static_cast<TQorEdit *>(Campo(QStringLiteral("decorfococampos")));
    else if (sender == bSelecionaCorBarraTitulos)
        alvo = static_cast<TQorEdit *>(Campo(QStringLiteral("decorbarraDeTitulos")));
    if (!alvo)
        return;
    QColor atual;
    // A stored text that cannot be read as a colour lets the dialog start from clWindow.
    if (!fTextoParaCor(alvo->text(), atual))
        fTextoParaCor(QStringLiteral("clWindow"), atual);
    const QColor c = QColorDialog::getColor(atual, this);
    // QColorDialog::getColor() returns an invalid colour when the user cancels; the stored text
    // then stays as it is.
    if (!c.isValid())
        return;
    alvo->setText(fCorParaTexto(c));
    pAlteraCor(alvo);
}

// Paints the sample that belongs to the hidden edit passed as sender, and ignores any other
// sender. An empty or unreadable text is displayed as clWindow, while the edit keeps its text, so
// showing a colour does not alter what will be saved.
void TfAdmConfig::pAlteraCor(QObject *sender)
{
    QWidget *amostra = nullptr;
    if (sender == Campo(QStringLiteral("decorfococampos")))
        amostra = idCorFundo;
    else if (sender == Campo(QStringLiteral("decorbarraDeTitulos")))
        amostra = idCorBarraTitulos;
    if (!amostra)
        return;
    const QString texto = static_cast<TQorEdit *>(sender)->text();
    QColor cor;
    if (!fTextoParaCor(texto.isEmpty() ? QStringLiteral("clWindow") : texto, cor))
        fTextoParaCor(QStringLiteral("clWindow"), cor);
    QPalette p = amostra->palette();
    // The samples are disabled edits, so setting the Active and Inactive groups alone would leave
    // them in the usual disabled colour.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, cor);
    amostra->setPalette(p);
    amostra->setProperty("corTexto", texto.isEmpty() ? QStringLiteral("clWindow") : texto);
}

// Shows each rate as the product of its two factors taken as percentages: 32 and 15 give 32 * 15 /
// 100 = 4.8.
void TfAdmConfig::Calcula()
{
    auto valor = [this](const char *n) {
        return static_cast<TQorNumericEdit *>(Campo(QLatin1String(n)))->Value().toDouble();
    };
    auto mostra = [](TQorEdit *e, double v) {
        // The product is a double, so it is rounded to the nearest raw Currency unit before
        // formatting. This keeps a binary remainder just below the exact value from showing as a
        // smaller number.
        e->setText(QorFormatFloat(QStringLiteral(",0.00;-,0.00"), Currency::fromRaw(qRound64(v * Currency::Scale))));
    };
    mostra(peImpRenda, valor("peImpRenda1") * valor("peImpRenda2") / 100.0);
    mostra(peContSocial, valor("peContSocial1") * valor("peContSocial2") / 100.0);
}

// Sends a test message with the settings as they stand on the screen, saved or not, so they can be
// tried before a save. Cancelling the address or the file ends it before anything is sent.
void TfAdmConfig::QorBitBtn1Click()
{
    bool ok = false;
    const QString destino = QInputDialog::getText(this, QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"),
                                                  QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Selecione a NFE"), fValorCampo(Campo(QStringLiteral("nfecaminhoresp"))),
        QStringLiteral("Arquivos NFE (*-nfe.XML);;Arquivos XML (*.XML);;Todos os Arquivos (*.*)"));
    if (arquivo.isEmpty())
        return;
    TEmailNfe email;
    email.servidor = fValorCampo(Campo(QStringLiteral("nfeserversmtp"))).trimmed();
    // toInt() gives 0 when the port is blank or is not a number.
    email.porta = fValorCampo(Campo(QStringLiteral("nfeportaemail"))).trimmed().toInt();
    email.usuario = fValorCampo(Campo(QStringLiteral("nfeuseremail"))).trimmed();
    // Taken as typed, unlike the server and the user: spaces at either end may belong to the
    // password.
    email.senha = fValorCampo(Campo(QStringLiteral("nfesenhaemail")));
    email.seguro = static_cast<TQorComboBox *>(Campo(QStringLiteral("nfesmtpseguro")))->Value() == QLatin1String("S");
    email.destino = destino.trimmed();
    email.assunto = QStringLiteral("Teste de envio de email da nfe");
    email.corpo = fValorCampo(Campo(QStringLiteral("nfemsgemail")));
    email.copias = {fValorCampo(Campo(QStringLiteral("DeEmailCtb"))), fValorCampo(Campo(QStringLiteral("deEmailCfg")))};
    email.remetenteNome = QStringLiteral("NFE - XML");
    email.anexo = arquivo;
    pEnviaEmailNfe(this, email);
    qordialogs::inform(this, QStringLiteral("Verifique sua caixa de entrada"));
}

void TfAdmConfig::Button1Click()
{
    // Each query must return a single value, since one value is read for each line. Keeping the
    // label beside its query lets lines be added or moved without a second list to keep in order.
    const QList<QPair<const char *, const char *>> consultas = {
        {"select count(*) from cadpro", "Quantidade de produtos => "},
        {"select count(*) from cadprocortam", "Quantidade da grade => "},
        {"select count(*) from cadclifor", "Quantidade de clientes/fornecedores => "},
        {"select count(*) from algcont", "Quantidade de contratos => "},
        {"select count(*) from algcontvnd", "Quantidade de itens de venda nos contratos => "},
        {"select sum(VLALUG) vlalug from algcontvnd", "Valor total dos itens de venda nos contratos => "},
        {"select count(*) from cadproalug", "Quantidade de produtos de aluguel => "},
        {"select count(*) from cmpped", "Quantidade de pedidos de compra => "},
        {"select count(*) from cmpitped", "Quantidade de itens de pedidos de compra => "},
        {"select count(*) from estmov", "Quantidade de itens no estoque => "},
        {"select count(*) from finpagrec", "Quantidade de itens no pagar/receber => "},
        {"select sum(vllanc) from finpagrec", "Valor total do pagar/receber => "},
        {"select count(*) from finregcxa", "Quantidade de itens no caixa => "},
        {"select count(*) from vndped", "Quantidade de pedidos de venda => "},
        {"select count(*) from vnditped", "Quantidade de itens de pedidos de venda => "},
        {"select sum(QTPRO * VLPRO) vltotal from vnditped", "Valor dos itens de pedidos de venda => "},
    };
    QStringList linhas;
    for (const auto &c : consultas)
        linhas << QString::fromUtf8(c.second) + fSQLValor(this, QLatin1String(c.first)).toString().trimmed();
    pMensagemSimples(linhas.join(u'\n'));
}

// Builds an SQL script that hands the cdclsfis of product groups down to the products below them
// that have none. The database is only read here; the result is a text file.
void TfAdmConfig::Button2Click()
{
    // The mask comes from the saved row of the branch that fFilialAtual() gives, which need not be
    // the one on screen.
    const QString mascara = fSQLValor(this, QStringLiteral("select deMasc from admConfig where cdfil = ") +
                                                fAspas(fFilialAtual()))
                                .toString()
                                .trimmed();
    // The length of the parent mask picks the level of the groups: with a parent of 6 characters,
    // only groups whose demasc has 6 characters are read.
    const QString pai = fMascaraPai(mascara);
    const QorMatrix grupos =
        fGetMatrix(this, {QStringLiteral("cdpro"), QStringLiteral("demasc"), QStringLiteral("cdclsfis")},
                   QStringLiteral("from cadpro where length(demasc) = ") + QString::number(pai.size()) +
                       QStringLiteral(" ") + QStringLiteral(" and cdclsfis is not null ") +
                       QStringLiteral(" and tppro = 'G' ") + QStringLiteral("order by demasc"));
    // the script is written for review where the user says, never run
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Arruma cls fis"),
                                                         QStringLiteral("clsfis.sql"),
                                                         QStringLiteral("Scripts SQL (*.sql)"));
    if (arquivo.isEmpty())
        return;
    QStringList linhas{QStringLiteral("mascara: ") + mascara, QStringLiteral("último grupo: ") + pai,
                       QStringLiteral("codigo cdclsfis mascara")};
    for (const QStringList &g : grupos) {
        if (g.size() < 3)
            continue;
        // A line listing the group precedes its statement, in the order announced by the heading:
        // code, class, mask.
        linhas << g.at(0) + u' ' + g.at(2) + QStringLiteral("      ") + g.at(1);
        // The pattern covers everything whose mask starts with the group's: 01.002 gives
        // '01.002%'. Groups are left out, and a product that already has a class keeps it.
        linhas << QStringLiteral("update cadpro set cdclsfis = ") + fAspas(g.at(2)) + QStringLiteral(" ") +
                      QStringLiteral("where demasc like ") + fAspas(g.at(1) + u'%') + QStringLiteral(" and ") +
                      QStringLiteral("tppro <> 'G' and ") + QStringLiteral("cdclsfis is null;");
    }
    // Comes after the updates above, since those hand down the class of the groups that this
    // statement then empties.
    linhas << QStringLiteral("update cadpro set cdclsfis = null where tppro = 'G'; ");
    QFile f(arquivo);
    // Truncate replaces the content of an existing file, so no statements of an earlier script
    // remain at its end.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qordialogs::error(this, QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        return;
    }
    QTextStream out(&f);
    out << linhas.join(u'\n') << '\n';
}
