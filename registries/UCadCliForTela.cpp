// The partner screen's components: every field by name, caption, kind, width and items, on
// the top band and the tabs, and the ten detail grids with their columns.

#include "UCadCliFor.h"

#include "QorAbas.h"
#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorUtils.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The chain goes round, so Shift+Tab from the code reaches the one-pixel field after the
// pages too: there the focus, and what was typed, could not be seen. Reached backwards, it
// hands the focus on backwards to the control before it that can be seen.
class VoltaParaTras : public QObject
{
public:
    // The filter is a child of the field it watches, so Qt deletes it together with that field and
    // m_campo cannot dangle. The caller still has to install it; criaTela does so right after
    // creating EnganaFoco.
    VoltaParaTras(QWidget *campo, QWidget *tela) : QObject(campo), m_campo(campo), m_tela(tela) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The event type is tested before the cast, since only a FocusIn event is a QFocusEvent.
        // Focus that arrives by plain Tab or by setFocus has another reason and stays on the
        // field, which the saving of a new partner depends on.
        if (o == m_campo && e->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(e)->reason() == Qt::BacktabFocusReason)
            // the exit check of the field left runs first; a refused exit keeps the focus there
            QTimer::singleShot(0, m_campo, [c = m_campo, tela = m_tela] {
                // By the time the timer fires, a refused exit may have taken the focus back to the
                // field it came from; moving it again would undo that refusal. The field is also
                // the timer's context object, so nothing runs if it is destroyed first.
                if (!c->hasFocus())
                    return;
                // The walk ends on a null link or after one full turn, so it cannot loop for ever;
                // if no control qualifies, the focus stays where it is. Visibility leaves out
                // controls on tab pages not showing, the Tab policy leaves out the NoFocus name
                // fields, and the size test leaves out one-pixel fields.
                for (QWidget *w = c->previousInFocusChain(); w && w != c; w = w->previousInFocusChain())
                    if (tela->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy()
                        && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->width() > 1 && w->height() > 1) {
                        // The same reason is passed on, so the control reached sees an ordinary
                        // Shift+Tab and not a focus set by code.
                        w->setFocus(Qt::BacktabFocusReason);
                        return;
                    }
            });
        // False lets the field handle its own focus event as usual; the hand-over is merely
        // scheduled above and happens after this event is done.
        return false;
    }

private:
    // Neither pointer owns its widget. The screen is kept to bound the search to its own
    // descendants, because the focus chain runs through the whole window.
    QWidget *m_campo;
    QWidget *m_tela;
};

// The kind picks the widget that criaTela builds for a Def, and also what happens around it: X, G,
// P and B get no label of their own, and E, R, G and M take a share of the spare width of their
// row. A new kind needs a case in the switch and a decision in each of those tests.
enum Tipo {
    E, // edit
    C, // combo edit (a code, or a masked field)
    N, // numeric edit (tamanho: decimals)
    D, // date edit
    L, // combo box (itens)
    X, // check box
    M, // memo
    // Built read-only and unfocusable whatever its marks say, and not passed to pLigaControle.
    R, // name control beside a code (read-only)
    G, // group box (rotulo: title)
    P, // panel
    B, // button
};
// Bits joined with "|". HID and SAME work for each kind, but the others are read just in some
// cases of the switch: RO for E and D, PAD for C, MIX and LOW for E. On another kind they change
// nothing.
enum Marca : unsigned {
    RO = 1,    // read only
    HID = 2,   // hidden
    PAD = 4,   // left-padded with "0" to its width
    MIX = 8,   // text as typed
    LOW = 16,  // lower case
    // The first field of a container opens a row even with this mark, since there is no row to
    // join yet.
    SAME = 32, // on the row of the field before
};

// One field of the screen. The table order is the order of creation and of placing: without SAME a
// field opens a new row at the bottom of its container, with it the field goes to the right end of
// the current row.
struct Def
{
    // Must match exactly, case included, "form", a nome of kAbas or the nome of a G or P entry
    // listed earlier. A key not yet in the hash would give an empty Caixa, whose null linhas is
    // then used to add the row.
    const char *onde;
    // Becomes the object name and, in lower case, the key in m_campos. Two names that differ only
    // in case would collide there, and the later widget would hide the earlier one from campo.
    const char *nome;
    // UTF-8 text. An empty caption means no label, as for deSegmento, which stands right after its
    // code; X, G and B show the text on the control itself.
    const char *rotulo;
    Tipo tipo;
    // Maximum length for E and C, where 0 sets no limit; decimals for N, where 0 also chooses the
    // whole-number format. The switch reads it for these three kinds only.
    int tamanho;
    unsigned marcas;
    // Needed for L, where the text is split at each "|"; null for the other kinds.
    const char *itens;
    const char *nomeRotulo; // the label's own name, when it is not "lb" + the field's
};

#define SIMNAO "S - SIM|N - NÃO"

// Read once, from top to bottom, by criaTela. A group or panel must come before the fields placed
// in it. Many names are repeated as strings further down, where the members are filled, so
// renaming an entry means changing its lookup as well.
const Def kCampos[] = {
    // top band
    {"form", "CdCliFor", "Código:", C, 6, PAD, nullptr, "lbCdCliFor"},
    {"form", "NmCliFor", "Razão Social:", E, 100, SAME, nullptr, "lbNmCliFor"},
    {"form", "NmFantasia", "Nome Fantasia:", E, 100, 0, nullptr, nullptr},
    {"form", "gbTpRegistro", " Tipo de registro ", G, 0, 0, nullptr, nullptr},
    {"gbTpRegistro", "idCli", "Cliente", X, 0, 0, nullptr, nullptr},
    {"gbTpRegistro", "idFor", "Fornecedor", X, 0, SAME, nullptr, nullptr},
    {"gbTpRegistro", "idTran", "Transportadora", X, 0, SAME, nullptr, nullptr},
    {"form", "tpStatus", "Status:", E, 0, SAME | RO, nullptr, nullptr},
    {"form", "dtCad", "Cadastrado:", D, 0, SAME | RO, nullptr, nullptr},
    {"form", "cdUsuaAlt", "Alterado por:", E, 0, SAME | RO, nullptr, nullptr},
    // Geral
    {"tsGeral", "cdSegmento", "Segmento:", C, 4, PAD, nullptr, "LbCdSegmento"},
    {"tsGeral", "deSegmento", "", R, 0, SAME, nullptr, nullptr},
    {"tsGeral", "cdFunc", "Rep./Vendedor:", C, 4, SAME | PAD, nullptr, "lbCdFunc"},
    {"tsGeral", "nmFunc", "", R, 0, SAME, nullptr, nullptr},
    {"tsGeral", "TpPessoa", "Tipo Pessoa:", L, 0, 0, "F - PESSOA FISICA|J - PESSOA JURIDICA", nullptr},
    {"tsGeral", "NuCpfCnpj", "CPF/CNPJ:", C, 30, SAME, nullptr, "lbNuCpfCnpj"},
    {"tsGeral", "NuRgIe", "RG/IE:", E, 25, SAME, nullptr, nullptr},
    {"tsGeral", "dtNasc", "Nascimento:", D, 0, SAME, nullptr, "LbDtnasc"},
    {"tsGeral", "idEstrangeiro", "Estrangeiro", X, 0, SAME, nullptr, nullptr},
    {"tsGeral", "IdAprovado", "Ap:", L, 0, SAME | HID, SIMNAO, "LbIdAprovado"},
    {"tsGeral", "gbEndereco", " Endereço ", G, 0, 0, nullptr, nullptr},
    {"gbEndereco", "DeEndereco", "Endereço:", E, 50, 0, nullptr, "lbDeEndereco"},
    {"gbEndereco", "deNroRua", "Nro:", E, 25, SAME, nullptr, nullptr},
    {"gbEndereco", "deComplem", "Complemento:", E, 25, SAME, nullptr, nullptr},
    {"gbEndereco", "deBairro", "Bairro:", E, 50, 0, nullptr, "lbDeBairro1"},
    {"gbEndereco", "CdCid", "Cidade:", C, 4, SAME | PAD, nullptr, "lbCdCid"},
    {"gbEndereco", "NmCid", "", R, 0, SAME, nullptr, nullptr},
    {"gbEndereco", "cdUf", "", R, 0, SAME, nullptr, nullptr},
    {"gbEndereco", "CdCep", "CEP:", C, 0, 0, nullptr, "lbCdCep"},
    {"gbEndereco", "NmLogra", "", R, 0, SAME, nullptr, nullptr},
    {"gbEndereco", "CdIbge", "IBGE:", R, 0, SAME, nullptr, nullptr},
    {"tsGeral", "gbContato", " Contato ", G, 0, 0, nullptr, nullptr},
    {"gbContato", "DeContato", "Contato:", E, 50, 0, nullptr, nullptr},
    {"gbContato", "NuFone", "Fone 1:", E, 25, SAME, nullptr, "lbNuFone"},
    {"gbContato", "nuFoneCom", "Fone 2:", E, 25, SAME, nullptr, nullptr},
    {"gbContato", "NuFax", "Fax:", E, 25, 0, nullptr, nullptr},
    {"gbContato", "NuCelular", "Celular:", E, 25, SAME, nullptr, nullptr},
    {"gbContato", "DeEmail", "Email NFE:", E, 100, SAME | LOW, nullptr, "lbDeEmail"},
    {"gbContato", "deEmailFin", "Email Financ.:", E, 100, LOW, nullptr, nullptr},
    {"gbContato", "deEmailComerc", "Email Comerc.:", E, 100, SAME | LOW, nullptr, nullptr},
    {"tsGeral", "pnEscondido", "", P, 0, 0, nullptr, nullptr},
    {"pnEscondido", "nuDiasCaren", "Dias carência:", N, 0, 0, nullptr, nullptr},
    {"pnEscondido", "PeDescFin", "% Desc. Fin.:", N, 2, SAME, nullptr, nullptr},
    {"pnEscondido", "CdRegiao", "Região:", C, 4, SAME | PAD, nullptr, nullptr},
    {"pnEscondido", "DeRegiao", "", R, 0, SAME, nullptr, nullptr},
    {"pnEscondido", "nuSeqRegiao", "Seq.:", C, 4, SAME | PAD, nullptr, nullptr},
    {"pnEscondido", "TpNivel", "Classe:", L, 0, 0, "A -  |B -  |C -|D -", nullptr},
    {"pnEscondido", "TpCli", "Tipo:", L, 0, SAME, "E - ESTOQUE|D - DESPESA", nullptr},
    {"pnEscondido", "TpRegimeTrib", "Regime Tributário:", L, 0, SAME, "S - SIMPLES|L - LUCRO REAL/PRESUMIDO", nullptr},
    {"pnEscondido", "CdPreco", "Lista de Preço:", C, 6, PAD, nullptr, "LbCdPreco"},
    {"pnEscondido", "cdRepresentante", "Rep.:", C, 4, SAME | PAD, nullptr, nullptr},
    {"pnEscondido", "nmRepresentante", "", R, 0, SAME, nullptr, nullptr},
    {"pnEscondido", "idProtesta", "Protestar Cliente", X, 0, SAME, nullptr, nullptr},
    {"tsGeral", "DeObs", "Observações:", M, 500, 0, nullptr, "lbDeObs"},
    {"tsGeral", "deObsImp", "Observações para Impressão:", M, 500, SAME, nullptr, "lbObsImp"},
    {"tsGeral", "bSalvar", "Salvar", B, 0, 0, nullptr, nullptr},
    // Valores
    {"tsValores", "peIcmsVnd", "% ICMS venda:", N, 2, 0, nullptr, nullptr},
    {"tsValores", "peIcmsCmp", "% ICMS compra:", N, 2, SAME, nullptr, nullptr},
    {"tsValores", "peINSS", "% INSS:", N, 2, SAME, nullptr, nullptr},
    {"tsValores", "peDescVnd", "% Desc. Venda:", N, 2, 0, nullptr, nullptr},
    {"tsValores", "idVlrVenda", "Usa 2º vlr de venda", X, 0, SAME, nullptr, nullptr},
    {"tsValores", "nuPlaca", "Placa:", C, 7, 0, nullptr, nullptr},
    {"tsValores", "cdUfPlaca", "UF:", C, 2, SAME, nullptr, nullptr},
    {"tsValores", "gbContratoVenda", "Contratos de Venda", G, 0, 0, nullptr, nullptr},
    {"gbContratoVenda", "idIndenizacao", "Gera contratos com indenização", X, 0, 0, nullptr, nullptr},
    {"gbContratoVenda", "idSomaIR", "Calcula IR na nota de venda", X, 0, SAME, nullptr, nullptr},
    // Suporte
    {"tsSuporte", "idOstrel", "Cliente de Ostrel (incluir nas atualizações)", X, 0, 0, nullptr, nullptr},
    {"tsSuporte", "IdEtiqueta", "Incluir na Impressão de Etiquetas", X, 0, 0, nullptr, nullptr},
    // Forma de pagamento
    {"tsFormaPgto", "deTpPgto", "Forma de pgto:", E, 0, 0, nullptr, nullptr},
    {"tsFormaPgto", "dePrazo", "Descrição de prazo:", E, 0, 0, nullptr, nullptr},
    {"tsFormaPgto", "deDesc", "% de desconto:", E, 0, 0, nullptr, nullptr},
    {"tsFormaPgto", "deData", "Dia Preferêncial:", E, 0, 0, nullptr, nullptr},
    {"tsFormaPgto", "deRespFin", "Resp. financeiro:", E, 0, 0, nullptr, nullptr},
    {"tsFormaPgto", "cdPrazo", "Prazo:", C, 2, PAD, nullptr, nullptr},
    {"tsFormaPgto", "dePrazoCad", "", R, 0, SAME, nullptr, nullptr},
    {"tsFormaPgto", "CdDoc", "Carteira Cobrança:", C, 3, PAD, nullptr, nullptr},
    {"tsFormaPgto", "NmDoc", "", R, 0, SAME, nullptr, nullptr},
    {"tsFormaPgto", "deObsVnd", "Observações tela NF.", M, 0, 0, nullptr, nullptr},
    // Contrato
    {"tsContrato", "DtContrato", "Data:", D, 0, 0, nullptr, nullptr},
    {"tsContrato", "DtValContrato", "Validade:", D, 0, SAME, nullptr, nullptr},
    {"tsContrato", "NuDiasValAvisaContrato", "Avisar quantos dias antes da Validade?", N, 0, SAME, nullptr, nullptr},
    {"tsContrato", "IdMostrarUsuaAll", "Mostrar Lembrete para todos os Usuários", X, 0, 0, nullptr, nullptr},
    // Lista de E-mail
    {"tsListaEmail", "nmCliForFiltro", "Nome:", E, 100, 0, nullptr, nullptr},
    {"tsListaEmail", "cdCidFiltro", "Cidade:", C, 4, 0 | PAD, nullptr, nullptr},
    {"tsListaEmail", "nmCidFiltro", "", R, 0, SAME, nullptr, nullptr},
    {"tsListaEmail", "cdUfFiltro", "", R, 0, SAME, nullptr, nullptr},
    {"tsListaEmail", "cdSegmentoFiltro", "Segmento:", C, 4, PAD, nullptr, nullptr},
    {"tsListaEmail", "deSegmentoFiltro", "", R, 0, SAME, nullptr, nullptr},
    {"tsListaEmail", "gbTpRegistroFiltro", " Tipo de registro ", G, 0, 0, nullptr, nullptr},
    {"gbTpRegistroFiltro", "idCliFiltro", "Cliente", X, 0, 0, nullptr, nullptr},
    {"gbTpRegistroFiltro", "idForFiltro", "Fornecedor", X, 0, SAME, nullptr, nullptr},
    // Contratos
    {"tsContratoServ", "tpEnvio", "Forma de envio:", L, 0, 0, "1 - E-MAIL|2 - CORREIO|3 - CARTEIRA", nullptr},
    {"tsContratoServ", "deEmailCobranca", "Endereço E-mail:", E, 100, SAME | MIX, nullptr, nullptr},
    {"tsContratoServ", "cdDocCobranca", "Tipo de cobrança:", C, 3, SAME | PAD, nullptr, nullptr},
    {"tsContratoServ", "nmDocCobranca", "", R, 0, SAME, nullptr, nullptr},
    {"tsContratoServ", "idConsolida", "Consolida:", L, 0, SAME | HID, "S - SIM|N - NAO", nullptr},
    {"tsContratoServ", "deStatusCont", "Situação:", E, 25, SAME | RO | HID, nullptr, nullptr},
};

// A page of the tab control. The nome serves three ends: object name, key for campo and container
// key for the onde of kCampos.
struct Aba
{
    const char *nome;
    const char *titulo;
};

// The order here is the order of the tabs. Pages such as tsEnder and tsVeic have no entry in
// kCampos and get their content from criaGrades, but they must be listed here, because the grids
// are put into the layout created for the page.
const Aba kAbas[] = {
    {"tsGeral", " Geral "},
    {"tsValores", "Valores"},
    {"tsSuporte", " Suporte "},
    {"tsEnder", " Endereços "},
    {"tsCont", " Contatos "},
    {"tsContas", " Contas  "},
    {"tsAval", " Avaliação "},
    {"tsVeic", " Veículos "},
    {"tsFormaPgto", " Forma de pagamento "},
    {"tsContrato", "Contrato"},
    {"tsHistor", "Histórico"},
    {"tsFilial", "Filial"},
    {"tsListaEmail", "Lista de E-mail"},
    {"tsContratoServ", "Contratos"},
};

// A container of the layout: its rows, one QHBoxLayout each.
struct Caixa
{
    // Parent given to the controls built for this container.
    QWidget *widget = nullptr;
    // The container's vertical layout, which receives each new row at its end.
    QVBoxLayout *linhas = nullptr;
    // The row being filled; null until the container gets its first field, which is how criaTela
    // knows that a row must be opened and which containers stayed empty.
    QHBoxLayout *linha = nullptr;
};

} // namespace

// The object name keeps the case as written, while the key is in lower case. Registering a second
// widget under the same name replaces the first in m_campos without a warning, though the first
// widget goes on existing.
QWidget *TfCadCliFor::registra(QWidget *w, const QString &nome)
{
    w->setObjectName(nome);
    m_campos.insert(nome.toLower(), w);
    return w;
}

// Case does not matter: "CDCLIFOR" and "CdCliFor" find the same widget. A name that was not
// registered gives null, so callers that are unsure of the name must test the result.
QWidget *TfCadCliFor::campo(const QString &nome) const
{
    return m_campos.value(nome.toLower());
}

// Tells whether the tab is offered, not whether it is the one in front. An unknown name gives
// false, and so does a call before criaTela has registered the pages, because the && stops before
// PC is used.
bool TfCadCliFor::fAbaVisivel(const QString &nome) const
{
    QWidget *a = campo(nome);
    return a && PC->isTabVisible(PC->indexOf(a));
}

// Meant to run once per screen, as it creates the layout and all the controls. The order matters:
// the pages first, then the fields of kCampos, then the member pointers, which need those fields,
// then the pieces the table cannot describe, and the grids last. XollaMain is handed to some
// controls here with the value it has at this moment.
void TfCadCliFor::criaTela()
{
    setWindowTitle(QStringLiteral("CAD1400 - Cadastro de Clientes e Fornecedores"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(3);

    // Needed just while building; the layouts it points to belong to their widgets and outlive it.
    QHash<QString, Caixa> caixas;
    caixas.insert(QStringLiteral("form"), Caixa{this, raiz, nullptr});

    // the page control follows the top band; its tabs are containers of their own
    PC = new TQorAbas;
    registra(PC, QStringLiteral("PC"));
    for (const Aba &a : kAbas) {
        // Created without a parent; addTab takes the page over.
        auto *pagina = new QWidget;
        registra(pagina, QString::fromLatin1(a.nome));
        auto *v = new QVBoxLayout(pagina);
        v->setContentsMargins(6, 6, 6, 6);
        v->setSpacing(3);
        PC->addTab(pagina, QString::fromUtf8(a.titulo));
        caixas.insert(QString::fromLatin1(a.nome), Caixa{pagina, v, nullptr});
    }

    // Turns true when the tab control has been placed, so that it is added once although many
    // entries follow.
    bool pcPosto = false;
    for (const Def &d : kCampos) {
        const QString onde = QString::fromLatin1(d.onde);
        const QString nome = QString::fromLatin1(d.nome);
        // The first entry outside "form" is idCli, inside gbTpRegistro, so the tabs are placed
        // while the top band is still being filled. The "form" entries that follow, tpStatus to
        // cdUsuaAlt, carry SAME and join the row already above the tabs. A later "form" entry
        // without SAME would open its row below them.
        if (onde != QLatin1String("form") && !pcPosto) {
            // Adding it to the layout also gives PC its parent, the form. The stretch of 1 lets
            // the tabs take the height the top band does not need.
            raiz->addWidget(PC, 1);
            pcPosto = true;
        }
        Caixa &cx = caixas[onde];
        QWidget *w = nullptr;
        const QString rotulo = QString::fromUtf8(d.rotulo);
        switch (d.tipo) {
        case E: {
            auto *e = new TQorEdit(cx.widget);
            if (d.tamanho > 0)
                e->setMaxLength(d.tamanho);
            // MIX wins over LOW, and without either the text goes to upper case: deEmailCobranca
            // keeps what was typed, DeEmail turns to lower case, NmCliFor to upper case.
            e->CharCase = (d.marcas & MIX) ? ecNormal : (d.marcas & LOW) ? ecLowerCase : ecUpperCase;
            if (d.marcas & RO) {
                e->setReadOnly(true);
                // Read-only alone would still let Tab and the mouse stop here. Without a focus
                // policy the field drops out of the Tab order, and VoltaParaTras passes over it
                // too.
                e->setFocusPolicy(Qt::NoFocus);
                e->setColor(clBtnFace());
            }
            w = e;
            break;
        }
        case C: {
            auto *c = new TQorComboEdit(cx.widget);
            if (d.tamanho > 0)
                c->setMaxLength(d.tamanho);
            c->LPadZeros = d.marcas & PAD;
            // Short codes are capped by their length: 4 characters give 40 + 36 = 76 pixels, 6
            // give 94. Longer or unlimited fields are not capped here; CdCep (0) and nuPlaca (7)
            // get their 110 pixels further down.
            if (d.tamanho > 0 && d.tamanho <= 6)
                c->setMaximumWidth(40 + 9 * d.tamanho);
            w = c;
            break;
        }
        case N: {
            auto *n = new TQorNumericEdit(cx.widget);
            // For N, tamanho counts decimals. The format for values with decimals is fixed at two
            // places, so an entry with another number of decimals would need a format of its own.
            // The nine digits set for whole numbers keep them within a 32-bit integer: 999,999,999
            // is below 2,147,483,647, while ten digits could exceed it.
            n->setDecimalPlaces(d.tamanho);
            n->setDisplayFormat(d.tamanho == 0 ? QStringLiteral("0") : QStringLiteral(",0.00;-,0.00"));
            // the whole numbers here are days, in INTEGER columns
            if (d.tamanho == 0)
                n->setIntegerDigits(9);
            n->setMaximumWidth(100);
            w = n;
            break;
        }
        case D: {
            auto *dt = new TQorDateEdit(cx.widget);
            dt->setMaximumWidth(110);
            if (d.marcas & RO) {
                dt->setReadOnly(true);
                dt->setFocusPolicy(Qt::NoFocus);
                dt->setColor(clBtnFace());
            }
            w = dt;
            break;
        }
        case L: {
            auto *l = new TQorComboBox(cx.widget);
            l->addItems(QString::fromUtf8(d.itens).split(QLatin1Char('|')));
            // A combo box filled from empty selects its first item by itself; -1 takes that back,
            // so that no value appears which nobody chose.
            l->setCurrentIndex(-1);
            w = l;
            break;
        }
        case X: {
            auto *x = new TQorCheckBox(rotulo, cx.widget);
            // The values the box stands for when checked and unchecked. idVlrVenda is the
            // exception and gets "2" and "1" after the loop.
            x->ValueChecked = QStringLiteral("S");
            x->ValueUnchecked = QStringLiteral("N");
            w = x;
            break;
        }
        case M: {
            auto *m = new TQorMemo(cx.widget);
            m->setMinimumHeight(60);
            w = m;
            break;
        }
        case R: {
            auto *r = new TQorEdit(cx.widget);
            r->setReadOnly(true);
            r->setFocusPolicy(Qt::NoFocus);
            r->setColor(clBtnFace());
            w = r;
            break;
        }
        case G: {
            auto *g = new QGroupBox(rotulo, cx.widget);
            auto *v = new QVBoxLayout(g);
            v->setContentsMargins(6, 4, 6, 4);
            v->setSpacing(3);
            // From here on the group is a container of its own, so later entries can name it in
            // onde. It starts with no row, and its first field opens one.
            caixas.insert(nome, Caixa{g, v, nullptr});
            w = g;
            break;
        }
        case P: {
            auto *p = new QFrame(cx.widget);
            auto *v = new QVBoxLayout(p);
            // No margins, so the fields in the panel line up with those of the page around it.
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(3);
            caixas.insert(nome, Caixa{p, v, nullptr});
            w = p;
            break;
        }
        case B: {
            auto *b = new TQorBitBtn(rotulo, cx.widget);
            // In a dialog an auto-default button would be pressed by Enter while the focus is on
            // another control; this prevents it.
            b->setAutoDefault(false);
            w = b;
            break;
        }
        }
        registra(w, nome);
        // cdFunc carries SAME and so continues the row of cdSegmento; TpPessoa does not, so it
        // closes that row and opens the next.
        if (!(d.marcas & SAME) || !cx.linha) {
            // The stretch at the end pushes the fields of the finished row to the left. It can be
            // added only now, since until here a further SAME field might still have come.
            if (cx.linha)
                cx.linha->addStretch();
            cx.linha = new QHBoxLayout;
            cx.linha->setSpacing(4);
            cx.linhas->addLayout(cx.linha);
        }
        // An R field can go either way: CdIbge has a caption and gets a label, NmCid has none and
        // follows its code directly.
        const bool comRotulo = d.tipo != X && d.tipo != G && d.tipo != P && d.tipo != B && !rotulo.isEmpty();
        if (comRotulo) {
            auto *lb = new TQorLabel(rotulo, cx.widget);
            // The label is registered too, so it can be found by name: "lbCdRegiao" by the default
            // rule, "LbDtnasc" for dtNasc through nomeRotulo.
            registra(lb, d.nomeRotulo ? QString::fromLatin1(d.nomeRotulo) : QStringLiteral("lb") + nome);
            lb->setBuddy(w);
            cx.linha->addWidget(lb);
            // The label is hidden along with its field; otherwise the caption of IdAprovado would
            // stand alone in the row.
            if (d.marcas & HID)
                lb->hide();
        }
        // Fields of kind E, R, G and M share the spare width of the row; codes, dates, numbers,
        // lists and check boxes keep the width they ask for.
        cx.linha->addWidget(w, (d.tipo == E || d.tipo == R || d.tipo == G || d.tipo == M) ? 1 : 0);
        // An explicit hide persists when the parent is shown later, and the layout keeps no space
        // for the field.
        if (d.marcas & HID)
            w->hide();
        // Input fields are passed with the default second argument; the button, like the list
        // controls and the grids later, is passed with false. Groups, panels and R names are not
        // passed at all.
        if (d.tipo != G && d.tipo != P && d.tipo != B && d.tipo != R)
            pLigaControle(w);
        else if (d.tipo == B)
            pLigaControle(w, false);
    }
    // The last row of each container had no later field to close it, so it gets its stretch here.
    // Pages without entries in kCampos still have a null row and are skipped.
    for (auto it = caixas.begin(); it != caixas.end(); ++it)
        if (it->linha)
            it->linha->addStretch();

    // From here the members used by the rest of the class are looked up by name. The type asked
    // for must be the class the switch built for the entry's kind: C gives TQorComboEdit, L gives
    // TQorComboBox, X gives TQorCheckBox.
    CdCliFor = campo<TQorComboEdit>(QStringLiteral("CdCliFor"));
    NmCliFor = campo<TQorEdit>(QStringLiteral("NmCliFor"));
    NmCliFor->Required = true;
    lbNmCliFor = campo<QLabel>(QStringLiteral("lbNmCliFor"));
    idCli = campo<TQorCheckBox>(QStringLiteral("idCli"));
    idFor = campo<TQorCheckBox>(QStringLiteral("idFor"));
    idTran = campo<TQorCheckBox>(QStringLiteral("idTran"));
    tpStatus = campo<TQorEdit>(QStringLiteral("tpStatus"));
    TpPessoa = campo<TQorComboBox>(QStringLiteral("TpPessoa"));
    // The sample text set below for its width has 18 places: the 14 of a CNPJ plus two dots, a
    // slash and a hyphen. It uses W as a wide letter, with digits only in the two last places.
    NuCpfCnpj = campo<TQorComboEdit>(QStringLiteral("NuCpfCnpj"));
    NuCpfCnpj->button()->setVisible(false);
    // a CPF or a CNPJ (with letters in its first twelve places) shows whole; a foreigner's
    // longer number scrolls in it. Sized for its thirty characters the row was wider than
    // the window of a 1024-pixel display, and the screen scrolled sideways.
    NuCpfCnpj->setProperty(kTextoInteiroCampo, QStringLiteral("WW.WWW.WWW/WWWW-00"));
    idEstrangeiro = campo<TQorCheckBox>(QStringLiteral("idEstrangeiro"));
    cdSegmento = campo<TQorComboEdit>(QStringLiteral("cdSegmento"));
    cdFunc = campo<TQorComboEdit>(QStringLiteral("cdFunc"));
    cdRepresentante = campo<TQorComboEdit>(QStringLiteral("cdRepresentante"));
    CdCid = campo<TQorComboEdit>(QStringLiteral("CdCid"));
    CdCep = campo<TQorComboEdit>(QStringLiteral("CdCep"));
    // Read as a VCL edit mask, "\\-" in the source is an escaped hyphen, the 1 keeps the
    // punctuation in the text and "_" marks the blanks, so the text reads like 01.310-100. The CEP
    // column of the address grid has 0 in that place and holds the digits alone.
    CdCep->setEditMask(QStringLiteral("99.999\\-999;1;_"));
    CdCep->setMaximumWidth(110);
    cdPrazo = campo<TQorComboEdit>(QStringLiteral("cdPrazo"));
    CdDoc = campo<TQorComboEdit>(QStringLiteral("CdDoc"));
    cdDocCobranca = campo<TQorComboEdit>(QStringLiteral("cdDocCobranca"));
    CdRegiao = campo<TQorComboEdit>(QStringLiteral("CdRegiao"));
    CdPreco = campo<TQorComboEdit>(QStringLiteral("CdPreco"));
    nuPlaca = campo<TQorComboEdit>(QStringLiteral("nuPlaca"));
    pCampoPlaca(nuPlaca);
    nuPlaca->setMaximumWidth(110);
    cdUfPlaca = campo<TQorComboEdit>(QStringLiteral("cdUfPlaca"));
    nuSeqRegiao = campo<TQorComboEdit>(QStringLiteral("nuSeqRegiao"));
    cdCidFiltro = campo<TQorComboEdit>(QStringLiteral("cdCidFiltro"));
    cdSegmentoFiltro = campo<TQorComboEdit>(QStringLiteral("cdSegmentoFiltro"));
    IdAprovado = campo<TQorComboBox>(QStringLiteral("IdAprovado"));
    DeObs = campo<TQorMemo>(QStringLiteral("DeObs"));
    bSalvar = campo<TQorBitBtn>(QStringLiteral("bSalvar"));
    idSomaIR = campo<TQorCheckBox>(QStringLiteral("idSomaIR"));
    IdMostrarUsuaAll = campo<TQorCheckBox>(QStringLiteral("IdMostrarUsuaAll"));
    // Replaces the "S" and "N" given to each check box in the loop: checked stands for the second
    // sale value, "2", and unchecked for the first, "1".
    campo<TQorCheckBox>(QStringLiteral("idVlrVenda"))->ValueChecked = QStringLiteral("2");
    campo<TQorCheckBox>(QStringLiteral("idVlrVenda"))->ValueUnchecked = QStringLiteral("1");

    // class, type, tax regime, sending form and consolidation start without a choice: a new
    // partner is stored without them until one is chosen, and the screen shows it so (a
    // choice shown there and not stored misled the operator)
    for (const char *nome : {"TpNivel", "TpCli", "TpRegimeTrib", "tpEnvio", "idConsolida"})
        campo<TQorComboBox>(QLatin1String(nome))->setCurrentIndex(-1);

    // the red mark of manual codes, beside the key
    lbCodigoManual = new TQorLabel(QStringLiteral("(*)"), this);
    // Created outside kCampos but registered like the rest, so campo finds it. It starts hidden,
    // and whoever needs the mark has to show it.
    registra(lbCodigoManual, QStringLiteral("lbCodigoManual"));
    lbCodigoManual->setToolTip(QStringLiteral("Código deve ser digitado manualmente"));
    lbCodigoManual->setStyleSheet(QStringLiteral("color: red;"));
    lbCodigoManual->hide();
    // Item 0 of the form's layout is the row of the code. In it the label is at 0 and the code
    // field at 1, so position 2 puts the mark right after the code and before the label of the
    // name. Changing the first entries of kCampos means checking this index.
    if (auto *h = qobject_cast<QHBoxLayout *>(raiz->itemAt(0)->layout()))
        h->insertWidget(2, lbCodigoManual);

    // the e-mail list tab: situation, button and the result
    auto *lista = campo(QStringLiteral("tsListaEmail"));
    auto *idAtivo = new TQorRadioGroup(QStringLiteral(" Ativos/Inativos "), lista);
    registra(idAtivo, QStringLiteral("idAtivo"));
    // The index is the meaning: 0 both, 1 active, 2 inactive. The group starts at 0, so no partner
    // is left out by it at first.
    idAtivo->setItems({QStringLiteral("Ambos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    idAtivo->setColumns(3);
    idAtivo->setItemIndex(0);
    auto *bGeraLista = new TQorBitBtn(QStringLiteral("Gerar lista"), lista);
    registra(bGeraLista, QStringLiteral("bGeraLista"));
    bGeraLista->setAutoDefault(false);
    auto *mmEMails = new TQorMemo(lista);
    registra(mmEMails, QStringLiteral("mmEMails"));
    mmEMails->CharCase = ecNormal;
    // The cast holds because each page was given a QVBoxLayout when it was created. What is added
    // now lands below the filter rows that came from kCampos.
    auto *vl = static_cast<QVBoxLayout *>(lista->layout());
    auto *hl = new QHBoxLayout;
    hl->addWidget(idAtivo);
    hl->addWidget(bGeraLista);
    hl->addStretch();
    vl->addLayout(hl);
    vl->addWidget(mmEMails, 1);
    pLigaControle(idAtivo, false);
    pLigaControle(bGeraLista, false);
    pLigaControle(mmEMails, false);
    // the list's filters and the reminder for every user are no part of the partner: typed
    // into, they leave nothing to save when the screen closes
    const auto doLista = lista->findChildren<QWidget *>();
    // The search goes through all levels, so it also reaches the check boxes inside
    // gbTpRegistroFiltro. Widgets that are no QorControlLink are passed over. It must come after
    // the radio group, the button and the memo have been created, or they would be missed.
    for (QWidget *w : doLista)
        if (auto *link = dynamic_cast<QorControlLink *>(w))
            link->ChangesRecord = false;
    // Set by hand because this box stands on the tsContrato page, which the loop above does not
    // search.
    IdMostrarUsuaAll->ChangesRecord = false;

    // the contract totals and the two hidden integration buttons
    auto *contratos = campo(QStringLiteral("tsContratoServ"));
    // The group gets its parent here but no place in the page's layout; criaGrades adds it after
    // the contract grid, so that it ends up below it.
    auto *gbTotais = new QGroupBox(QStringLiteral("Totais:"), contratos);
    registra(gbTotais, QStringLiteral("gbTotais"));
    auto *ht = new QHBoxLayout(gbTotais);
    const struct
    {
        const char *nome;
        const char *rotulo;
    } totais[] = {{"vlTotMen", "Total Mensal:"},
                  {"vlTotTri", "Total Trimestral:"},
                  {"vlTotSem", "Total Semestral:"},
                  {"vlTotAnual", "Total Anual:"}};
    // Each total is registered under its own name and its label under "lb" plus that name, the
    // same rule as for the fields of kCampos, so both can be found through campo.
    for (const auto &t : totais) {
        auto *lb = new TQorLabel(QString::fromUtf8(t.rotulo), gbTotais);
        registra(lb, QStringLiteral("lb") + QString::fromLatin1(t.nome));
        auto *n = new TQorNumericEdit(gbTotais);
        registra(n, QString::fromLatin1(t.nome));
        n->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        // Shows zero until a total is written; the field is read-only and cannot be reached by Tab
        // or mouse.
        n->setText(QStringLiteral("0"));
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        n->setColor(clBtnFace());
        // The totals do not go through pLigaControle, so they are given XollaMain directly.
        n->XollaMain = XollaMain;
        ht->addWidget(lb);
        ht->addWidget(n);
    }
    ht->addStretch();
    auto *bIntegra = new TQorBitBtn(QStringLiteral("Gerar Parcelas"), contratos);
    registra(bIntegra, QStringLiteral("bIntegra"));
    bIntegra->setToolTip(QStringLiteral("Lança cada linha da grade como um título no financeiro"));
    bIntegra->hide();
    auto *bDesfazer = new TQorBitBtn(QStringLiteral("Desfazer"), contratos);
    registra(bDesfazer, QStringLiteral("bDesfazer"));
    bDesfazer->hide();

    // the history text under its grid
    auto *deHist = new TQorMemo(campo(QStringLiteral("tsHistor")));
    // Registered now because criaGrades fetches it by this name to put it under the history grid.
    registra(deHist, QStringLiteral("DeHist"));
    deHist->setReadOnly(true);
    // The limit leaves the remaining height of the page to the grid.
    deHist->setMaximumHeight(90);
    deHist->XollaMain = XollaMain;

    // the condensed form's own pieces, hidden on the full screen
    auto *editCodigo = new TQorEdit(this);
    // An edit without frame, in the colour of the form, that looks like a label. Neither it nor
    // xEsconde, Panel1 and Res_lbNmClifor joins a layout here, so whoever shows them must also
    // give them a position and a size.
    registra(editCodigo, QStringLiteral("Edit_CdClifor"));
    editCodigo->setText(QStringLiteral("Código:"));
    editCodigo->setReadOnly(true);
    editCodigo->setFrame(false);
    editCodigo->setFocusPolicy(Qt::NoFocus);
    editCodigo->setColor(clBtnFace());
    editCodigo->hide();
    auto *xEsconde = new TQorEdit(this);
    registra(xEsconde, QStringLiteral("xEsconde"));
    xEsconde->setReadOnly(true);
    xEsconde->setFrame(false);
    xEsconde->setFocusPolicy(Qt::NoFocus);
    xEsconde->setColor(clBtnFace());
    xEsconde->hide();
    auto *panel1 = new QFrame(this);
    registra(panel1, QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Raised);
    panel1->hide();
    // Has no hide of its own: as a child of Panel1 it appears and disappears with it.
    auto *image1 = new QLabel(panel1);
    registra(image1, QStringLiteral("Image1"));
    image1->setScaledContents(true);
    auto *resNome = new TQorLabel(QStringLiteral("Nome:"), campo(QStringLiteral("tsGeral")));
    registra(resNome, QStringLiteral("Res_lbNmClifor"));
    resNome->hide();

    // the control after the page control: leaving the notes towards it saves a new partner
    EnganaFoco = new TQorEdit(this);
    registra(EnganaFoco, QStringLiteral("EnganaFoco"));
    // One pixel and not hidden, because a hidden widget cannot take the focus, and this one has to
    // receive it.
    EnganaFoco->setFixedSize(1, 1);
    raiz->addWidget(EnganaFoco);
    EnganaFoco->installEventFilter(new VoltaParaTras(EnganaFoco, this));

    // Last, because it needs the layouts of the pages as well as DeHist and gbTotais, which it
    // fetches by name and places under their grids.
    criaGrades();
}

namespace {

// Bits joined with "|", tested one after the other in montaColunas, so where two of them set the
// same property the one tested later wins. They are separate from Marca: CRO and RO share a value,
// but CHID, CMIX and the rest do not follow the other list.
enum MarcaColuna : unsigned {
    CRO = 1,      // read only
    CHID = 2,     // hidden
    CDATA = 4,    // date column
    CNUM = 8,     // number column
    CCHK = 16,    // check-box column
    CLISTA = 32,  // list column (itens)
    CMIX = 64,    // text as typed
    CLOW = 128,   // lower case
    CCENTRO = 256 // centred
};

// One grid column. Its place in the list is its index in the grid, and code such as the plate
// setting in criaGrades counts on that index, so a column put in the middle shifts the ones after
// it.
struct Coluna
{
    const char *titulo;
    int largura;
    unsigned marcas;
    // "Cód. Cid." in the address grid uses 4, the same length as the zero-padded CdCid field.
    int zeros;          // left zeros (0: none)
    // One pointer for two uses, chosen by CLISTA, so a column cannot have both a list and a mask.
    // With CLISTA it must not be null.
    const char *extra;  // list items ("|"), or the display mask / format
};

// Appends to the columns already there, so it is called once for each new grid; a second call
// would double them.
void montaColunas(TQorGrid *g, std::initializer_list<Coluna> colunas)
{
    for (const Coluna &c : colunas) {
        TQorColumn *col = g->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        if (c.marcas & CDATA)
            col->SetTypeColumn(tcDateTime);
        if (c.marcas & CNUM) {
            col->SetTypeColumn(tcNumber);
            // Numbers go to the right by default. CCENTRO is tested further down and would
            // override this.
            col->SetAlignmentHorizontalDefault(taRightJustify);
        }
        if (c.marcas & CCHK)
            col->SetTypeColumn(tcCheckBox);
        if (c.marcas & CLISTA) {
            col->SetKindColumn(kcLookupList);
            col->SetPickList(QString::fromUtf8(c.extra).split(QLatin1Char('|')));
        } else if (c.extra) {
            col->SetDisplayMask(QString::fromUtf8(c.extra));
        }
        if (c.marcas & CMIX)
            col->SetCharCase(ecNormal);
        // Tested after CMIX, so lower case wins if a column had both marks; in kCampos it is the
        // other way round, where MIX wins. A column with neither keeps the grid's own setting.
        if (c.marcas & CLOW)
            col->SetCharCase(ecLowerCase);
        if (c.marcas & CCENTRO)
            col->SetAlignmentHorizontalDefault(taCenter);
        if (c.zeros > 0) {
            col->SetShowLeftZeros(true);
            col->SetLeftZeros(c.zeros);
        }
        if (c.marcas & CRO)
            col->SetReadOnly(true);
        // A hidden column still exists and still counts: "cons." keeps index 2 in the contract
        // grid, and "Domínio" after it stays at 3.
        if (c.marcas & CHID)
            col->SetVisible(false);
    }
}

} // namespace

// Needs the pages and their layouts, so criaTela calls it at its end. For each grid, nova creates
// and places it, then montaColunas gives it its columns.
void TfCadCliFor::criaGrades()
{
    // Creates a grid on the named page, registers it and returns it for the member. The page must
    // be one of kAbas, since its layout is used without a test.
    auto nova = [this](const char *nome, const char *aba) {
        QWidget *pagina = campo(QString::fromLatin1(aba));
        auto *g = new TQorGrid(pagina);
        registra(g, QString::fromLatin1(nome));
        // Inserting at the count means appending, so the grid goes below what the page already
        // holds. The stretch of 1 gives it the free height; the two grids of tsContrato share it
        // equally.
        static_cast<QVBoxLayout *>(pagina->layout())->insertWidget(pagina->layout()->count(), g, 1);
        pLigaControle(g, false);
        return g;
    };
    gdCadCliForEnder = nova("gdCadCliForEnder", "tsEnder");
    // In the CEP mask the middle 0 means that the value is kept without punctuation: 01310100 is
    // shown as 01.310-100.
    montaColunas(gdCadCliForEnder, {{"Código", 50, CRO, 2, nullptr},
                                    {" (>>)", 80, CLISTA, 0, "COBRANÇA|COMERCIAL|ENTREGA"},
                                    {"Endereço", 140, 0, 0, nullptr},
                                    {"Complemento", 140, 0, 0, nullptr},
                                    {"Bairro", 140, 0, 0, nullptr},
                                    {"Cód. Cid.", 65, 0, 4, nullptr},
                                    {"CEP", 90, 0, 0, "00.000-000;0;_"},
                                    {"Nome da Cidade", 200, CRO, 0, nullptr}});
    gdCadCliForCont = nova("gdCadCliForCont", "tsCont");
    // The e-mail column keeps the text as typed, unlike the DeEmail field of the first page, which
    // forces lower case.
    montaColunas(gdCadCliForCont, {{"Código", 50, CRO, 2, nullptr},
                                   {"Nome", 160, 0, 0, nullptr},
                                   {"Fone", 89, 0, 0, nullptr},
                                   {"E-Mail", 150, CMIX, 0, nullptr},
                                   {"Setor", 100, 0, 0, nullptr},
                                   {"Dt. nasc.", 75, CDATA | CCENTRO, 0, nullptr},
                                   {"Endereço", 155, 0, 0, nullptr},
                                   {"Observações", 185, 0, 0, nullptr},
                                   {"Fax", 100, 0, 0, nullptr},
                                   {"Celular", 100, 0, 0, nullptr}});
    gdCadCliForContas = nova("gdCadCliForContas", "tsContas");
    montaColunas(gdCadCliForContas, {{"Seq.", 40, CRO, 3, nullptr},
                                     {"Nro banco", 75, 0, 0, nullptr},
                                     {"Descrição da conta", 200, 0, 0, nullptr},
                                     {"Agência", 75, 0, 0, nullptr},
                                     {"Nro conta", 100, 0, 0, nullptr},
                                     {"Observações", 200, 0, 0, nullptr}});
    gdCadCliForAval = nova("gdCadCliForAval", "tsAval");
    // Two columns have the same caption, "Valor (R$)", so only the position tells them apart:
    // index 7 goes with the latest purchase before it, index 9 with the biggest.
    montaColunas(gdCadCliForAval, {{"Cód.", 40, CRO, 2, nullptr},
                                   {"Empresa", 163, 0, 0, nullptr},
                                   {"Fone", 103, 0, 0, nullptr},
                                   {"Responsável", 126, 0, 0, nullptr},
                                   {"Cli. desde", 75, CDATA | CCENTRO, 0, nullptr},
                                   {"Forma pgto", 102, 0, 0, nullptr},
                                   {"Última cmp", 75, CDATA, 0, nullptr},
                                   {"Valor (R$)", 80, CNUM, 0, ",0.00"},
                                   {"Maior cmp", 75, CDATA, 0, nullptr},
                                   {"Valor (R$)", 80, CNUM, 0, ",0.00"},
                                   {"Conceito", 130, 0, 0, nullptr},
                                   {"Cód. Cid.", 64, 0, 0, nullptr},
                                   {"Cidade", 208, CRO, 0, nullptr},
                                   {"Estado", 78, CRO, 0, nullptr}});
    gdCadCliForVeic = nova("gdCadCliForVeic", "tsVeic");
    // "Placa" and "Carreta" must stay at indexes 1 and 2, because the block below reaches them by
    // number.
    montaColunas(gdCadCliForVeic, {{"Cód.", 40, CRO, 4, nullptr},      {"Placa", 67, 0, 0, nullptr},
                                   {"Carreta", 85, 0, 0, nullptr},     {"Veículo", 85, 0, 0, nullptr},
                                   {"Chassi", 125, 0, 0, nullptr},     {"Renavam", 64, 0, 0, nullptr},
                                   {"Motorista", 125, 0, 0, nullptr},  {"Fone", 80, 0, 0, nullptr},
                                   {"Ano", 60, 0, 0, nullptr},         {"Modelo", 85, 0, 0, nullptr},
                                   {"Marca", 85, 0, 0, nullptr},       {"Cor", 85, 0, 0, nullptr},
                                   {"Série", 70, 0, 0, nullptr},       {"B/M", 70, 0, 0, nullptr},
                                   {"Obs", 150, 0, 0, nullptr},        {"Válvula", 90, 0, 0, nullptr},
                                   {"Motor", 88, 0, 0, nullptr},       {"UF", 64, CCENTRO, 0, nullptr},
                                   {"Estado", 64, CRO, 0, nullptr}});
    {
        // the plate typed as in the plate fields; it and the trailer's as wide as a whole plate
        TQorColumn *placa = gdCadCliForVeic->Columns()->Items(1);
        // Only the plate column gets the mask; the trailer column shares the width alone.
        placa->SetEditMask(QString::fromLatin1(kMascaraPlaca));
        // Measured in the grid's own font, so the width follows the font in use. W stands for a
        // wide letter, and the fifth place is a letter because newer plates have one there, as in
        // ABC-1D23. The 12 pixels leave room at the sides.
        const int largura = gdCadCliForVeic->fontMetrics().horizontalAdvance(QStringLiteral("WWW-8W88")) + 12;
        // Columns are widened when too narrow and never narrowed, so the 67 and 85 pixels set
        // above act as minimum widths.
        for (int i : {1, 2})
            if (TQorColumn *c = gdCadCliForVeic->Columns()->Items(i); c->Width() < largura)
                c->SetWidth(largura);
    }
    GdCadCliForUsua = nova("GdCadCliForUsua", "tsContrato");
    montaColunas(GdCadCliForUsua, {{"Usuário", 46, 0, 0, nullptr}, {"Nome do Usuário", 105, CRO, 0, nullptr}});
    GdCadCliForContRef = nova("GdCadCliForContRef", "tsContrato");
    montaColunas(GdCadCliForContRef, {{"Cód Refeição", 88, 0, 6, nullptr},
                                      {"Descrição da Refeição", 160, CRO, 0, nullptr},
                                      {"Qtde Ref.", 66, CNUM, 0, ",0.00"},
                                      {"Vlr Unit.", 63, CNUM, 0, ",0.00"},
                                      {"Meta de Custo", 93, CNUM, 0, ",0.00"}});
    GdCadCliforHistor = nova("GdCadCliforHistor", "tsHistor");
    // The hour mask shows four digits with a colon between them, 0830 as 08:30; the 0 after the
    // first ";" leaves the colon out of the value.
    montaColunas(GdCadCliforHistor, {{"Data", 64, CDATA, 0, nullptr},
                                     {"Hora", 64, CCENTRO, 0, "00:00;0;"},
                                     {"Contato", 84, 0, 0, nullptr},
                                     {"Histórico", 565, 0, 0, nullptr},
                                     {"NuSeq", 64, CRO, 4, nullptr}});
    // the history text follows the grid
    auto *hist = campo(QStringLiteral("tsHistor"));
    static_cast<QVBoxLayout *>(hist->layout())->removeWidget(campo(QStringLiteral("DeHist")));
    auto *lbHist = new TQorLabel(QStringLiteral("Histórico:"), hist);
    registra(lbHist, QStringLiteral("lbDeHist"));
    // nova has already put the grid on the page, so the label and then the text, appended in this
    // order, come below it.
    static_cast<QVBoxLayout *>(hist->layout())->addWidget(lbHist);
    static_cast<QVBoxLayout *>(hist->layout())->addWidget(campo(QStringLiteral("DeHist")));
    GdCadCliForFil = nova("GdCadCliForFil", "tsFilial");
    montaColunas(GdCadCliForFil, {{"Filial", 64, 0, 2, nullptr},
                                  {"Nome da Filial", 200, CRO, 0, nullptr},
                                  {"Mostrar", 64, CCHK, 0, nullptr}});
    gdContratoServ = nova("gdContratoServ", "tsContratoServ");
    // Two columns are hidden, "cons." and "nuSeq", and keep their indexes. The period and the
    // active flag are lists whose items start with a letter, and the domain goes to lower case.
    montaColunas(gdContratoServ, {{"Código", 70, 0, 6, nullptr},
                                  {"Produto / Serviço", 204, CRO, 0, nullptr},
                                  {"cons.", 44, CHID, 3, nullptr},
                                  {"Domínio", 206, CLOW, 0, nullptr},
                                  {"Inicio cobrança", 93, CDATA, 0, nullptr},
                                  {"Vl. Negociado", 92, CNUM, 0, ",0.00"},
                                  {"Vl. Periodo", 85, CNUM, 0, ",0.00"},
                                  {"Período Cobrança (F4)", 134, CLISTA, 0,
                                   "M - MENSAL|T - TRIMESTRAL|S - SEMESTRAL|A - ANUAL"},
                                  {"Dt. Cobrança", 93, CDATA, 0, nullptr},
                                  {"Dt. Ult. Vcto.", 90, CDATA, 0, nullptr},
                                  {"Espaço (GB)", 88, CNUM, 0, "0"},
                                  {"Qtde. E-mail", 89, CNUM, 0, "0"},
                                  {"Ativo", 64, CLISTA, 0, "S - SIM|N - NAO"},
                                  {"Plano", 64, 0, 6, nullptr},
                                  {"C. Custo", 64, 0, 4, nullptr},
                                  {"Observação", 319, 0, 0, nullptr},
                                  {"nuSeq", 64, CRO | CHID, 3, nullptr}});
    // the totals and the buttons stand under the contract grid
    auto *serv = campo(QStringLiteral("tsContratoServ"));
    // Appended after nova has placed the grid, which is what puts the totals below it.
    static_cast<QVBoxLayout *>(serv->layout())->addWidget(campo(QStringLiteral("gbTotais")));
}

// The order is not that of creation: GdCadCliForUsua is built before GdCadCliForContRef but comes
// ninth here, so callers must not match the list by the order in criaGrades. The pointers are good
// only after criaGrades has run, and a grid added there must be added here too. The grids still
// belong to their pages.
QList<TQorGrid *> TfCadCliFor::Grades10() const
{
    return {gdCadCliForEnder, gdCadCliForCont,   gdCadCliForContas, gdCadCliForAval, gdCadCliForVeic,
            GdCadCliForContRef, GdCadCliforHistor, GdCadCliForFil,   GdCadCliForUsua, gdContratoServ};
}
