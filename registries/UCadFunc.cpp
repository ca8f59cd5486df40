/*
 * Runs the employee form: one cadfunc row spread over a head and six tabs, with six detail grids.
 * The constructor creates the controls, binds the grids and applies the configuration flags.
 * ValidaCampos is the hub for field exits and saves: on the key it loads the record and refreshes
 * derived fields, then it runs the code checks in turn. fGrava writes the employee row alone; grid
 * rows are stored separately and need a saved employee. XollaMain holds the record state and the
 * error flag with which a check stops an action.
 */
#include "UCadFunc.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGradeDetalhe.h"
#include "UQorMsg.h"
#include "UQorChaves.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace {

// Marks the rows of CADEVENTOS_GEN that belong to this form. Numbering, saving, deleting and
// counting of events all filter on it, so with another value the events already stored would look
// foreign here and be locked.
const QString kOrigem = QStringLiteral("CADFUNC");

// Places labelled fields on a page, `pares` label/field/name groups to a row; the tab
// order is the order of creation, so fields are created in the order they are placed.
class Pagina
{
public:
    // Each group takes three grid columns: label, field and name. Only the third gets a stretch,
    // so with pares = 2 the grid columns 2 and 5 share the spare width and the labels stay narrow.
    Pagina(TfCadFunc *form, QWidget *pagina, int pares)
        : m_form(form)
        , m_pagina(pagina)
        , m_grade(new QGridLayout)
        , m_pares(pares)
    {
        // A widget holds a single layout, so an existing vertical box is extended rather than
        // replaced.
        auto *v = qobject_cast<QVBoxLayout *>(pagina->layout());
        if (!v)
            v = new QVBoxLayout(pagina);
        v->addLayout(m_grade);
        for (int i = 0; i < pares; ++i)
            m_grade->setColumnStretch(i * 3 + 2, 1);
    }

    template <class W>
    W *novo()
    {
        // The page becomes parent and owner of the widget, so no control made here has to be
        // deleted by hand.
        return new W(m_pagina);
    }

    // A labelled field (linked to the form) with an optional read-only name control.
    QLabel *campo(const QString &rotulo, QWidget *w, QWidget *nome = nullptr, bool liga = true)
    {
        auto *l = new QLabel(rotulo, m_pagina);
        l->setBuddy(w);
        // m_coluna counts groups, so in the second group the label lands in grid column 3, the
        // field in 4 and the name in 5. Without a name control the field spans the last two, which
        // keeps the right edges aligned.
        const int c = m_coluna * 3;
        m_grade->addWidget(l, m_linha, c, Qt::AlignRight);
        if (nome) {
            m_grade->addWidget(w, m_linha, c + 1);
            m_grade->addWidget(nome, m_linha, c + 2);
        } else {
            m_grade->addWidget(w, m_linha, c + 1, 1, 2);
        }
        // The password button, the UF and the pay total are placed with liga false: they are shown
        // by the form but not linked as input fields.
        if (liga)
            m_form->pLigaControle(w);
        avanca();
        return l;
    }

    // A read-only name control.
    TQorEdit *nome()
    {
        auto *e = new TQorEdit(m_pagina);
        // Without this, Tab would stop at a control in which nothing can be typed.
        e->setFocusPolicy(Qt::NoFocus);
        pDesabilitaCampos(m_form, {e});
        return e;
    }

    // A widget over the whole width, on a row of its own.
    void linha(QWidget *w, int esticar = 0)
    {
        // A half-filled row is closed first; otherwise the full-width widget would be laid over
        // the fields already placed in that row.
        quebra();
        m_grade->addWidget(w, m_linha, 0, 1, m_pares * 3);
        if (esticar)
            m_grade->setRowStretch(m_linha, esticar);
        ++m_linha;
    }

    // Does nothing at column 0, so calling it right after a row has wrapped by itself, or twice in
    // succession, leaves no empty row behind.
    void quebra()
    {
        if (m_coluna > 0) {
            m_coluna = 0;
            ++m_linha;
        }
    }

    // After quebra, m_linha is the first unused row. Giving that row the stretch pushes the fields
    // to the top of the page instead of spreading them over its height.
    void fim()
    {
        quebra();
        m_grade->setRowStretch(m_linha, 1);
    }

private:
    void avanca()
    {
        if (++m_coluna >= m_pares)
            quebra();
    }

    TfCadFunc *m_form;
    QWidget *m_pagina;
    QGridLayout *m_grade;
    int m_pares;
    // m_linha and m_coluna point to the next free place. m_coluna stays below m_pares, because
    // avanca wraps as soon as it reaches that number: with two groups it goes 0, 1 and back to 0
    // on the next row.
    int m_linha = 0;
    int m_coluna = 0;
};

// One grid column written as a row of a literal table. Its place in the list fixes its number,
// counted from 1. The load lists, the checks and the cell reads use that number, so a column
// inserted in the middle shifts the later ones in all these places.
struct ColunaGrade
{
    const char *titulo;
    int largura;
    TQorTypeColumn tipo;
    // nullptr leaves the column without a display mask.
    const char *mascara;
    bool somenteLeitura;
    // Number of digits for a code shown with leading zeros; 0 leaves the padding off. With 2, code
    // 5 is shown as 05.
    int zeros;
};

TQorGrid *novaGrade(QWidget *pai, std::initializer_list<ColunaGrade> colunas)
{
    auto *g = new TQorGrid(pai);
    for (const ColunaGrade &c : colunas) {
        TQorColumn *col = g->Columns()->Add();
        // Titles are plain char literals with accented letters, such as "Início", so they have to
        // be decoded as UTF-8.
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetTypeColumn(c.tipo);
        if (c.mascara)
            col->SetDisplayMask(QString::fromUtf8(c.mascara));
        if (c.zeros > 0) {
            col->SetShowLeftZeros(true);
            col->SetLeftZeros(c.zeros);
        }
        col->SetReadOnly(c.somenteLeitura);
    }
    g->setMinimumHeight(90);
    return g;
}

constexpr const char *kData = "dd/mm/yyyy";
constexpr const char *kValor = ",0.00";

// The period text of a detail select: years and months between two dates of an alias.
QString periodoSQL(const QString &alias, const QString &inicio, const QString &fim)
{
    // With alias rot this yields rot.dtAdmissao and rot.dtDemissao. Each name is needed in both
    // datediff calls, which the numbered places of arg allow. The remainder by 12 keeps only the
    // months beyond full years, so 30 months end as 6. If either date is null the whole text is
    // null, as concatenation in SQL works that way.
    const QString a = alias + QLatin1Char('.') + inicio, b = alias + QLatin1Char('.') + fim;
    return QStringLiteral("( datediff(year, %1, %2) || ' a ' ||   mod(datediff(month, %1, %2),12) || ' m') deTempo")
        .arg(a, b);
}

// The text is tested before the date is asked for, so an empty cell comes back as an invalid
// QDate. Callers test for that with isValid.
QDate dataCelula(TQorGrid *g, int coluna, int linha)
{
    if (g->AsStr(coluna, linha).trimmed().isEmpty())
        return QDate();
    return g->GetAsDat(coluna, linha).date();
}

// Text that does not convert counts as a default Currency, so one unfinished amount does not keep
// the row total from being worked out.
Currency valorCelula(TQorGrid *g, int coluna, int linha)
{
    try {
        return fTextoParaValor(g->AsStr(coluna, linha).trimmed());
    } catch (const QorConvertError &) {
        return Currency();
    }
}

} // namespace

// ---- building the screen ------------------------------------------------------------

TfCadFunc::TfCadFunc(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadFunc = this;
    setWindowTitle(QStringLiteral("CAD1700 - Cadastro de Funcionários e Vendedores"));
    resize(860, 600);
    // The order is fixed: montaGrades binds the grids that montaTela creates, and configura hides
    // or relabels controls that must exist by then.
    montaTela();
    montaGrades();
    configura();
}

// Creates the controls page by page, then fills the parameters from which the base class loads,
// looks up and browses records. A field moved to another place in this method also moves in the
// tab order.
void TfCadFunc::montaTela()
{
    auto *raiz = new QVBoxLayout(this);

    // head
    auto *cabeca = new QWidget(this);
    raiz->addWidget(cabeca);
    Pagina h(this, cabeca, 3);
    CdFunc = h.novo<TQorComboEdit>();
    CdFunc->setMaxLength(4);
    CdFunc->LPadZeros = true;
    h.campo(QStringLiteral("Codigo:"), CdFunc);
    NmFunc = h.novo<TQorEdit>();
    NmFunc->setMaxLength(100);
    h.campo(QStringLiteral("Nome:"), NmFunc);
    DtNascmto = h.novo<TQorDateEdit>();
    vlIdade = h.nome();
    vlIdade->setToolTip(QStringLiteral("Idade"));
    h.campo(QStringLiteral("Nascimento:"), DtNascmto, vlIdade);
    TpSexo = h.novo<TQorComboBox>();
    TpSexo->addItems({QStringLiteral("M - MASCULINO"), QStringLiteral("F - FEMININO")});
    TpSexo->setCurrentIndex(-1);
    h.campo(QStringLiteral("Sexo:"), TpSexo);
    TpEstCivil = h.novo<TQorComboBox>();
    TpEstCivil->addItems({QStringLiteral("S - SOLTEIRO"), QStringLiteral("C - CASADO"), QStringLiteral("O - OUTROS")});
    TpEstCivil->setCurrentIndex(-1);
    h.campo(QStringLiteral("Estado civil:"), TpEstCivil);
    TpFunc = h.novo<TQorComboBox>();
    TpFunc->addItems({QStringLiteral("F - FUNCIONÁRIO"), QStringLiteral("V - VENDEDOR"), QStringLiteral("T - TÉCNICO"),
                      QStringLiteral("E - ESTAGIÁRIO"), QStringLiteral("R - REPRESENTANTE"), QStringLiteral("N - TREINEE"),
                      QStringLiteral("M - MOTORISTA"), QStringLiteral("S - SÓCIO"), QStringLiteral("C - COMPRADOR")});
    TpFunc->setCurrentIndex(-1);
    h.campo(QStringLiteral("Tipo:"), TpFunc);
    nmEmpresa = h.novo<TQorEdit>();
    nmEmpresa->setMaxLength(100);
    h.campo(QStringLiteral("Empresa:"), nmEmpresa);
    nmConjuge = h.novo<TQorEdit>();
    nmConjuge->setMaxLength(100);
    h.campo(QStringLiteral("Conjuge:"), nmConjuge);
    qtFilhos = h.novo<TQorNumericEdit>();
    qtFilhos->setDecimalPlaces(0);
    qtFilhos->setDisplayFormat(QStringLiteral("0"));
    // Nine digits reach 999,999,999 at most, which fits a 32-bit integer; a tenth digit could go
    // past 2,147,483,647.
    qtFilhos->setIntegerDigits(9); // an INTEGER column
    qtFilhos->setMaximumWidth(80);
    h.campo(QStringLiteral("Nº filhos:"), qtFilhos);
    tpSanguineo = h.novo<TQorEdit>();
    tpSanguineo->setMaxLength(10);
    h.campo(QStringLiteral("Tipo sanguíneo:"), tpSanguineo);
    bMudaSenha = h.novo<TQorButton>();
    bMudaSenha->setText(QStringLiteral("Mudar senha"));
    bMudaSenha->setToolTip(QStringLiteral("Muda senha particular do funcionário"));
    h.campo(QString(), bMudaSenha, nullptr, false);
    connect(bMudaSenha, &QPushButton::clicked, this, [this] { bMudaSenhaClick(); });
    h.quebra();
    deObs = h.novo<TQorMemo>();
    deObs->setMaximumHeight(48);
    h.linha(deObs);
    pLigaControle(deObs);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->tabBar()->setFocusPolicy(Qt::NoFocus); // Tab goes from the head into the page
    raiz->addWidget(PC, 1);
    // A tab gets its index from the order of these calls, from 0 for the address page to 5 for the
    // events. The list of first fields in proximaPagina follows the same order.
    auto pagina = [this](const QString &titulo) {
        auto *w = new QWidget(PC);
        PC->addTab(w, titulo);
        return w;
    };

    // address and contact
    {
        Pagina p(this, pagina(QStringLiteral(" Endereço / Contato ")), 2);
        DeEndereco = p.novo<TQorEdit>();
        DeEndereco->setMaxLength(50);
        p.campo(QStringLiteral("Endereço:"), DeEndereco);
        deNroRua = p.novo<TQorEdit>();
        deNroRua->setMaxLength(25);
        p.campo(QStringLiteral("Número:"), deNroRua);
        deComplem = p.novo<TQorEdit>();
        deComplem->setMaxLength(25);
        p.campo(QStringLiteral("Complemento:"), deComplem);
        DeBairro = p.novo<TQorEdit>();
        DeBairro->setMaxLength(50);
        p.campo(QStringLiteral("Bairro:"), DeBairro);
        CdCid = p.novo<TQorComboEdit>();
        CdCid->setMaxLength(4);
        CdCid->LPadZeros = true;
        NmCid = p.nome();
        p.campo(QStringLiteral("Cidade:"), CdCid, NmCid);
        // The UF follows from the city: the load and the m_refCid check fill it, and fGrava does
        // not write it.
        cdUf = p.nome();
        cdUf->setMaximumWidth(50);
        p.campo(QStringLiteral("UF:"), cdUf, nullptr, false);
        CdCep = p.novo<TQorComboEdit>();
        CdCep->setMaxLength(8);
        // Eight digits under this mask read like 12.345-678. The check and the save use
        // GetUnmaskedText, so the dot and the dash do not reach the database.
        CdCep->setEditMask(QStringLiteral("99.999-999;0;_"));
        NmLogra = p.nome();
        p.campo(QStringLiteral("CEP:"), CdCep, NmLogra);
        p.quebra();
        NuFone = p.novo<TQorEdit>();
        NuFone->setMaxLength(15);
        p.campo(QStringLiteral("Telefone:"), NuFone);
        NuCelular = p.novo<TQorEdit>();
        NuCelular->setMaxLength(15);
        p.campo(QStringLiteral("Celular:"), NuCelular);
        DeEmail = p.novo<TQorEdit>();
        DeEmail->setMaxLength(100);
        DeEmail->CharCase = ecLowerCase;
        p.campo(QStringLiteral("E-mail:"), DeEmail);
        p.fim();
    }

    // documents
    {
        Pagina p(this, pagina(QStringLiteral(" Documentos ")), 2);
        tpPessoa = p.novo<TQorComboBox>();
        tpPessoa->addItems({QStringLiteral("F - FISICA"), QStringLiteral("J - JURIDICA"), QStringLiteral("X - [LIMPAR]")});
        tpPessoa->setCurrentIndex(-1);
        p.campo(QStringLiteral("Tipo pessoa:"), tpPessoa);
        // This signal is raised by a choice of the user and also when code changes the index, so
        // the mask follows a loaded person type too.
        connect(tpPessoa, &QComboBox::currentIndexChanged, this, [this] { tpPessoaChange(); });
        NuCpfCnpj = p.novo<TQorComboEdit>();
        NuCpfCnpj->setMaxLength(30);
        // No lookup is registered for this field, so its button is hidden. Its mask is set later
        // by tpPessoaChange, according to the person type.
        NuCpfCnpj->button()->setVisible(false);
        bValCpfCnpj = p.novo<TQorButton>();
        bValCpfCnpj->setText(QStringLiteral("Validar"));
        connect(bValCpfCnpj, &QPushButton::clicked, this, [this] { bValCpfCnpjClick(); });
        p.campo(QStringLiteral("CPF/CNPJ:"), NuCpfCnpj, bValCpfCnpj);
        NuRgIe = p.novo<TQorEdit>();
        NuRgIe->setMaxLength(25);
        p.campo(QStringLiteral("RG/IE:"), NuRgIe);
        nuCarteira = p.novo<TQorEdit>();
        nuCarteira->setMaxLength(25);
        p.campo(QStringLiteral("Nº CTPS:"), nuCarteira);
        nuPis = p.novo<TQorEdit>();
        nuPis->setMaxLength(25);
        p.campo(QStringLiteral("PIS:"), nuPis);
        dtVctoCnh = p.novo<TQorDateEdit>();
        p.campo(QStringLiteral("Vcto CNH:"), dtVctoCnh);
        DtAvisaVctoCnh = p.novo<TQorDateEdit>();
        p.campo(QStringLiteral("Aviso vencimento:"), DtAvisaVctoCnh);
        DeCartPedagio = p.novo<TQorEdit>();
        DeCartPedagio->setMaxLength(25);
        p.campo(QStringLiteral("Cartão pedágio:"), DeCartPedagio);
        deEscolar = p.novo<TQorEdit>();
        deEscolar->setMaxLength(100);
        p.campo(QStringLiteral("Escolaridade:"), deEscolar);
        nuTitulo = p.novo<TQorEdit>();
        nuTitulo->setMaxLength(30);
        p.campo(QStringLiteral("Título eleitor:"), nuTitulo);
        idReservista = p.novo<TQorCheckBox>();
        idReservista->setText(QStringLiteral("Reservista"));
        idReservista->ValueChecked = QStringLiteral("S");
        idReservista->ValueUnchecked = QStringLiteral("N");
        p.campo(QString(), idReservista);
        tpCNH = p.novo<TQorEdit>();
        tpCNH->setMaxLength(5);
        p.campo(QStringLiteral("Categoria CNH:"), tpCNH);
        nuCNH = p.novo<TQorEdit>();
        nuCNH->setMaxLength(30);
        p.campo(QStringLiteral("Nº CNH:"), nuCNH);
        p.fim();
    }

    // company
    {
        QWidget *w = pagina(QStringLiteral(" Empresa "));
        Pagina p(this, w, 2);
        CdRegiao = p.novo<TQorComboEdit>();
        // region codes are kept as their registry stores them ("03"), never zero-padded
        CdRegiao->setMaxLength(4);
        DeRegiao = p.nome();
        p.campo(QStringLiteral("Região:"), CdRegiao, DeRegiao);
        cdCCusto = p.novo<TQorComboEdit>();
        cdCCusto->setMaxLength(4);
        cdCCusto->LPadZeros = true;
        deCCusto = p.nome();
        // Labels returned by campo are kept in members where configura later rewords or hides
        // them, as with the cost centre and the commissions. The other labels are left to the
        // page.
        lbCdCCusto = p.campo(QStringLiteral("Centro de custo:"), cdCCusto, deCCusto);
        // Hidden holder for the idCCusto column, which verificaCCusto reads together with the
        // description and then tests. The main load does not fill it.
        idCCusto = new TQorEdit(w);
        idCCusto->setVisible(false);
        idCCusto->setEnabled(false);
        cdFil = p.novo<TQorComboEdit>();
        cdFil->setMaxLength(2);
        cdFil->LPadZeros = true;
        nmFil = p.nome();
        p.campo(QStringLiteral("Filial:"), cdFil, nmFil);
        p.quebra();
        peComissao = p.novo<TQorNumericEdit>();
        lbPeComissao = p.campo(QStringLiteral("% Comis. direta:"), peComissao);
        peComUsados = p.novo<TQorNumericEdit>();
        lbPeComUsados = p.campo(QStringLiteral("% Comis. usados:"), peComUsados);
        peComInternet = p.novo<TQorNumericEdit>();
        lbPeComInternet = p.campo(QStringLiteral("% Comis. internet:"), peComInternet);
        vlComisKG = p.novo<TQorNumericEdit>();
        vlComisKG->setDecimalPlaces(4);
        vlComisKG->setDisplayFormat(QStringLiteral(",0.0000;-,0.0000"));
        lbVlComisKG = p.campo(QStringLiteral("Vlr comis. (KG):"), vlComisKG);
        deFormaPgto = p.novo<TQorEdit>();
        deFormaPgto->setMaxLength(50);
        lbDeFormaPgto = p.campo(QStringLiteral("Forma pgto:"), deFormaPgto);
        p.quebra();
        deTurno = p.novo<TQorEdit>();
        deTurno->setMaxLength(1);
        p.campo(QStringLiteral("Nº turno:"), deTurno);
        cdTurno = p.novo<TQorComboEdit>();
        cdTurno->setMaxLength(4);
        cdTurno->LPadZeros = true;
        DeTurnoCad = p.nome();
        p.campo(QStringLiteral("Turno:"), cdTurno, DeTurnoCad);
        deMsgPdrEmail = p.novo<TQorMemo>();
        deMsgPdrEmail->CharCase = ecNormal;
        deMsgPdrEmail->setMaximumHeight(44);
        p.campo(QStringLiteral("Ass. E-mail:"), deMsgPdrEmail);
        deassinatura = p.novo<TQorComboEdit>();
        deassinatura->CharCase = ecNormal;
        deassinatura->setMaxLength(255);
        p.campo(QStringLiteral("Ass.:"), deassinatura);
        deassinatura->OnButtonClick = [this](QObject *) { deassinaturaButtonClick(); };
        DtAdmissao = p.novo<TQorDateEdit>();
        p.campo(QStringLiteral("Admissão:"), DtAdmissao);
        DtDemissao = p.novo<TQorDateEdit>();
        p.campo(QStringLiteral("Demissão:"), DtDemissao);
        // Column 1 is the row number, and columns 4, 6 and 8 are derived: the time from the two
        // dates, the descriptions from the codes in 5 and 7. That is why these four are read-only.
        gdRotativ = novaGrade(w, {{"Seq.", 35, tcString, nullptr, true, 0},
                                  {"Início", 80, tcDateTime, kData, false, 0},
                                  {"Fim", 80, tcDateTime, kData, false, 0},
                                  {"Tempo", 70, tcString, nullptr, true, 0},
                                  {"Motivo", 50, tcString, nullptr, false, 2},
                                  {"Descrição do motivo", 150, tcString, nullptr, true, 0},
                                  {"Parecer", 50, tcString, nullptr, false, 2},
                                  {"Parecer da empresa", 150, tcString, nullptr, true, 0},
                                  {"Observações", 200, tcString, nullptr, false, 0}});
        // The stretch gives the spare height of the page to this grid, so the page is closed with
        // quebra and needs no fim.
        p.linha(gdRotativ, 1);
        deFuncao = p.novo<TQorEdit>();
        deFuncao->setMaxLength(100);
        p.campo(QStringLiteral("Função:"), deFuncao);
        cdFuncao = p.novo<TQorComboEdit>();
        cdFuncao->setMaxLength(2);
        cdFuncao->LPadZeros = true;
        deFuncao_Cad = p.nome();
        p.campo(QStringLiteral("Função (cad.):"), cdFuncao, deFuncao_Cad);
        IdFuncao = p.novo<TQorComboBox>();
        IdFuncao->addItems({QStringLiteral("P - PROGRAMADOR"), QStringLiteral("S - SUPORTE"), QStringLiteral("O - OUTROS")});
        IdFuncao->setCurrentIndex(-1);
        lbIdFuncao = p.campo(QStringLiteral("Função sistema:"), IdFuncao);
        idAtivo = p.novo<TQorComboBox>();
        idAtivo->addItems({QStringLiteral("S - SIM"), QStringLiteral("N - NÃO")});
        idAtivo->setCurrentIndex(-1);
        p.campo(QStringLiteral("Ativo:"), idAtivo);
        p.quebra();
    }

    // absences
    {
        QWidget *w = pagina(QStringLiteral(" Ausências "));
        // This page is stacked in a plain vertical box and not through Pagina. The three grids
        // have equal stretch and share the height, and each must be linked to the form by hand.
        auto *v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral("Eventos e treinamentos realizados:"), w));
        gdTrein = novaGrade(w, {{"Seq.", 35, tcString, nullptr, true, 0},
                                {"Início", 80, tcDateTime, kData, false, 0},
                                {"Fim", 80, tcDateTime, kData, false, 0},
                                {"Tempo", 70, tcString, nullptr, true, 0},
                                {"Local", 120, tcString, nullptr, false, 0},
                                {"Cidade", 50, tcString, nullptr, false, 4},
                                {"Nome da cidade", 130, tcString, nullptr, true, 0},
                                {"Instrutor", 120, tcString, nullptr, false, 0},
                                {"Descrição", 150, tcString, nullptr, false, 0},
                                {"Custo (R$)", 80, tcNumber, kValor, false, 0},
                                {"Observações", 150, tcString, nullptr, false, 0}});
        v->addWidget(gdTrein, 1);
        pLigaControle(gdTrein);
        v->addWidget(new QLabel(QStringLiteral("Férias:"), w));
        gdFerias = novaGrade(w, {{"Seq.", 35, tcString, nullptr, true, 0},
                                 {"Início", 80, tcDateTime, kData, false, 0},
                                 {"Fim", 80, tcDateTime, kData, false, 0},
                                 {"Tempo", 70, tcString, nullptr, true, 0},
                                 {"Refer. de", 80, tcDateTime, kData, false, 0},
                                 {"Refer. até", 80, tcDateTime, kData, false, 0},
                                 {"Valor (R$)", 80, tcNumber, kValor, false, 0},
                                 {"Observações", 200, tcString, nullptr, false, 0}});
        v->addWidget(gdFerias, 1);
        pLigaControle(gdFerias);
        v->addWidget(new QLabel(QStringLiteral("Afastamentos:"), w));
        gdAfast = novaGrade(w, {{"Seq.", 35, tcString, nullptr, true, 0},
                                {"Início", 80, tcDateTime, kData, false, 0},
                                {"Fim", 80, tcDateTime, kData, false, 0},
                                {"Tempo", 70, tcString, nullptr, true, 0},
                                {"Motivo", 50, tcString, nullptr, false, 2},
                                {"Descrição do motivo", 150, tcString, nullptr, true, 0},
                                {"Justificado", 70, tcCheckBox, nullptr, false, 0},
                                {"Local", 120, tcString, nullptr, false, 0},
                                {"Médico", 120, tcString, nullptr, false, 0}});
        v->addWidget(gdAfast, 1);
        pLigaControle(gdAfast);
    }

    // pay
    {
        QWidget *w = pagina(QStringLiteral(" Remuneração "));
        Pagina p(this, w, 2);
        vlSalario = p.novo<TQorNumericEdit>();
        p.campo(QStringLiteral("Salário atual:"), vlSalario);
        vlBonus = p.novo<TQorNumericEdit>();
        p.campo(QStringLiteral("Bônus:"), vlBonus);
        vlExtra = p.novo<TQorNumericEdit>();
        p.campo(QStringLiteral("Extra:"), vlExtra);
        // Filled by idadeTotal from the three amounts above. It is in neither the load list nor
        // the list that fGrava writes.
        vlTotal = p.nome();
        p.campo(QStringLiteral("Total:"), vlTotal, nullptr, false);
        p.linha(new QLabel(QStringLiteral("Histórico de remuneração:"), w));
        // Column 7 is read-only because it is a sum: the select works it out on load, and the
        // grid's AposVerificacoes does so after an edit.
        gdSalario = novaGrade(w, {{"Seq.", 35, tcString, nullptr, true, 0},
                                  {"Data", 80, tcDateTime, kData, false, 0},
                                  {"Função", 180, tcString, nullptr, false, 0},
                                  {"Salário", 90, tcNumber, kValor, false, 0},
                                  {"Bônus", 90, tcNumber, kValor, false, 0},
                                  {"Extra", 90, tcNumber, kValor, false, 0},
                                  {"Total", 90, tcNumber, kValor, true, 0}});
        p.linha(gdSalario, 1);
        pLigaControle(gdSalario);
    }

    // events
    {
        QWidget *w = pagina(QStringLiteral(" Eventos "));
        auto *v = new QVBoxLayout(w);
        // the origin (column 5) tells this screen's rows from those other screens wrote
        GdEvento = novaGrade(w, {{"Data", 80, tcDateTime, kData, false, 0},
                                 {"Eventos/Curso", 350, tcString, nullptr, false, 0},
                                 {"Seq", 60, tcString, nullptr, true, 0},
                                 {"Validade", 80, tcDateTime, kData, false, 0},
                                 {"Origem", 80, tcString, nullptr, true, 0}});
        v->addWidget(GdEvento, 1);
        pLigaControle(GdEvento);
    }
    pLigaControle(gdRotativ);

    // after the last page in the tab order: reaching it by Tab turns the page
    EnganaFoco = new TQorEdit(this);
    EnganaFoco->setObjectName(QStringLiteral("EnganaFoco"));
    // With no size the field can't be seen but can still take the focus, which a hidden widget
    // could not.
    EnganaFoco->setGeometry(0, 0, 0, 0);
    EnganaFoco->installEventFilter(this);
    // Tab passes over the controls of pages that are not showing, so this field comes after the
    // last control of whichever page is open, not just after the events.
    setTabOrder(GdEvento, EnganaFoco);

    // ---- the registry's parameters ----
    Disparo = dsSender;
    ZeraErro = true;
    TipoMensagem = 3;
    Tabela = QStringLiteral("cadfunc");
    CampoChave = QStringLiteral("cdfunc");
    Chave = CdFunc;
    Numera = true;
    TabelaNavegacao = QStringLiteral("CadFunc a");
    CampoNavegacao = QStringLiteral("a.CdFunc");
    ControlesLimpar = {};
    FocoLimpar = CdFunc;

    // the load: every column but the key and the password, each code followed by the
    // description of its registry; every name qualified, as several tables share them
    const QList<QPair<QString, QWidget *>> carga = {
        {QStringLiteral("cadFunc.nmFunc"), NmFunc},
        {QStringLiteral("cadFunc.tpFunc"), TpFunc},
        {QStringLiteral("cadFunc.idAtivo"), idAtivo},
        {QStringLiteral("cadFunc.tpSexo"), TpSexo},
        {QStringLiteral("cadFunc.tpEstCivil"), TpEstCivil},
        {QStringLiteral("cadFunc.cdFil"), cdFil},
        {QStringLiteral("cadFil.nmFil"), nmFil},
        {QStringLiteral("cadFunc.cdCCusto"), cdCCusto},
        {QStringLiteral("cadCCusto.deCCusto"), deCCusto},
        {QStringLiteral("cadFunc.dtnascmto"), DtNascmto},
        {QStringLiteral("cadFunc.dtadmissao"), DtAdmissao},
        {QStringLiteral("cadFunc.dtdemissao"), DtDemissao},
        {QStringLiteral("cadFunc.nucpfcnpj"), NuCpfCnpj},
        {QStringLiteral("cadFunc.nurgie"), NuRgIe},
        {QStringLiteral("cadFunc.nufone"), NuFone},
        {QStringLiteral("cadFunc.nucelular"), NuCelular},
        {QStringLiteral("cadFunc.deemail"), DeEmail},
        {QStringLiteral("cadFunc.deendereco"), DeEndereco},
        {QStringLiteral("cadFunc.deNroRua"), deNroRua},
        {QStringLiteral("cadFunc.deComplem"), deComplem},
        {QStringLiteral("cadFunc.debairro"), DeBairro},
        {QStringLiteral("cadFunc.cdcid"), CdCid},
        {QStringLiteral("cadcid.nmcid"), NmCid},
        {QStringLiteral("cadcid.cduf"), cdUf},
        {QStringLiteral("cadFunc.cdcep"), CdCep},
        {QStringLiteral("cadcep.nmlogra"), NmLogra},
        {QStringLiteral("cadFunc.nuCarteira"), nuCarteira},
        {QStringLiteral("cadFunc.nuPIS"), nuPis},
        {QStringLiteral("cadFunc.deEscolar"), deEscolar},
        {QStringLiteral("cadFunc.deTurno"), deTurno},
        {QStringLiteral("cadFunc.deFuncao"), deFuncao},
        {QStringLiteral("cadFunc.peComissao"), peComissao},
        {QStringLiteral("cadFunc.peComUsados"), peComUsados},
        {QStringLiteral("cadFunc.peComInternet"), peComInternet},
        {QStringLiteral("cadFunc.vlComisKG"), vlComisKG},
        {QStringLiteral("cadFunc.deobs"), deObs},
        {QStringLiteral("cadFunc.nmEmpresa"), nmEmpresa},
        {QStringLiteral("cadFunc.tpPessoa"), tpPessoa},
        {QStringLiteral("cadFunc.deFormaPgto"), deFormaPgto},
        {QStringLiteral("cadFunc.vlSalario"), vlSalario},
        {QStringLiteral("cadFunc.DtVctoCnh"), dtVctoCnh},
        {QStringLiteral("cadFunc.DtAvisaVctoCnh"), DtAvisaVctoCnh},
        {QStringLiteral("cadFunc.DeCartPedagio"), DeCartPedagio},
        {QStringLiteral("cadFunc.CdRegiao"), CdRegiao},
        {QStringLiteral("cadRegiao.DeRegiao"), DeRegiao},
        {QStringLiteral("cadFunc.IdFuncao"), IdFuncao},
        {QStringLiteral("cadFunc.cdTurno"), cdTurno},
        {QStringLiteral("cadTurno.deTurno"), DeTurnoCad},
        {QStringLiteral("cadFunc.deAssinatura"), deassinatura},
        {QStringLiteral("cadFunc.vlBonus"), vlBonus},
        {QStringLiteral("cadFunc.deMsgPdrEmail"), deMsgPdrEmail},
        {QStringLiteral("cadFunc.qtFilhos"), qtFilhos},
        {QStringLiteral("cadFunc.nmConjuge"), nmConjuge},
        {QStringLiteral("cadFunc.tpSanguineo"), tpSanguineo},
        {QStringLiteral("cadFunc.nuTitulo"), nuTitulo},
        {QStringLiteral("cadFunc.idReservista"), idReservista},
        {QStringLiteral("cadFunc.tpCNH"), tpCNH},
        {QStringLiteral("cadFunc.nuCNH"), nuCNH},
        {QStringLiteral("cadFunc.cdfuncao"), cdFuncao},
        {QStringLiteral("cadFuncao.deFuncao"), deFuncao_Cad},
        {QStringLiteral("cadFunc.vlextra"), vlExtra},
    };
    // The 61 loaded columns are the 53 that fGrava writes plus 8 descriptions from joined tables.
    // A new stored column therefore goes into both lists, and both assertions have to be raised.
    // Q_ASSERT does nothing in a release build, so a mismatch shows only in a debug one.
    Q_ASSERT(carga.size() == 61);
    // The base takes columns and controls as two parallel lists. Filling both from one pair keeps
    // a value from landing in its neighbour's control.
    for (const auto &c : carga) {
        Carga.campos << c.first;
        Carga.controles << c.second;
    }
    // The filter is built when the load runs, with the code then in CdFunc. cadcep is joined on
    // city and postal code together, the same pair that verificaCep searches by.
    Carga.complemento = [this] {
        // a missing city row must not make a stored employee look new
        return QStringLiteral(
                   "from CadFunc left join cadcid on (cadcid.cdcid = cadfunc.cdcid) "
                   "left join cadcep on (cadcep.cdcid = cadfunc.cdcid and cadcep.cdcep = cadfunc.cdcep) "
                   "left join cadFil on (cadFil.cdFil = cadFunc.cdFil) "
                   "left join cadCCusto on (cadCCusto.cdCCusto = cadFunc.cdCCusto) "
                   "left join cadRegiao on (cadRegiao.CdRegiao = cadFunc.CdRegiao) "
                   "left join cadTurno on (cadTurno.CdTurno = cadFunc.CdTurno) "
                   "left join cadFuncao on (cadFuncao.cdFuncao = cadFunc.cdFuncao) "
                   "where cadFunc.cdfunc = ") +
               fAspas(CdFunc->Text());
    };
    // The load has no column for these three, so they have to be named apart from it.
    // verificaCCusto fills the first, idadeTotal the other two.
    Carga.limpaNovo = {idCCusto, vlIdade, vlTotal};

    // These five references are kept as members and not registered with the base, because
    // ValidaCampos runs them itself, in between the cost centre, postal code and shift checks.
    m_refFil.controle = cdFil;
    m_refFil.campos = {QStringLiteral("nmFil")};
    m_refFil.tabela = QStringLiteral("cadFil");
    m_refFil.campoCodigo = QStringLiteral("cdFil");
    m_refFil.destinos = {nmFil};
    m_refFil.mensagem = 513;
    m_refCid.controle = CdCid;
    // campos and destinos pair by position: the city name goes to NmCid and the state to cdUf.
    // Changing the order of one list needs the same change in the other.
    m_refCid.campos = {QStringLiteral("nmCid"), QStringLiteral("cdUF")};
    m_refCid.tabela = QStringLiteral("cadCid");
    m_refCid.campoCodigo = QStringLiteral("cdCid");
    m_refCid.destinos = {NmCid, cdUf};
    m_refCid.mensagem = 514;
    m_refRegiao.controle = CdRegiao;
    m_refRegiao.campos = {QStringLiteral("DeRegiao")};
    m_refRegiao.tabela = QStringLiteral("cadRegiao");
    m_refRegiao.campoCodigo = QStringLiteral("cdRegiao");
    m_refRegiao.destinos = {DeRegiao};
    m_refRegiao.mensagem = 573;
    m_refRegiao.tipoMensagem = 1;
    m_refRegiao.zerosLivres = true;
    m_refTurno.controle = cdTurno;
    m_refTurno.campos = {QStringLiteral("DeTurno")};
    m_refTurno.tabela = QStringLiteral("cadTurno");
    m_refTurno.campoCodigo = QStringLiteral("cdTurno");
    m_refTurno.destinos = {DeTurnoCad};
    m_refTurno.mensagem = 615;
    m_refTurno.tipoMensagem = 1;
    m_refFuncao.controle = cdFuncao;
    m_refFuncao.campos = {QStringLiteral("deFuncao")};
    m_refFuncao.tabela = QStringLiteral("cadFuncao");
    m_refFuncao.campoCodigo = QStringLiteral("cdFuncao");
    m_refFuncao.destinos = {deFuncao_Cad};
    m_refFuncao.mensagem = 616;
    m_refFuncao.tipoMensagem = 1;

    pAdicionaConsulta(CdFunc, QStringLiteral("CnsCadFunc"));
    pAdicionaConsulta(cdCCusto, QStringLiteral("CnsCadCCusto"), 2);
    pAdicionaConsulta(cdFil, QStringLiteral("CnsSysFil"));
    pAdicionaConsulta(CdCid, QStringLiteral("CnsCadCid"));
    pAdicionaConsulta(CdRegiao, QStringLiteral("CnsCadRegiao"));
    // The condition is a prefix: it ends in " and ", so another condition has to follow it. It
    // takes the city from the field when the lookup asks for it, which limits the list to postal
    // codes of that city.
    pAdicionaConsulta(CdCep, QStringLiteral("CnsCadCep"), 1,
                      [this] { return QStringLiteral("cdcid = ") + fAspas(CdCid->Text()) + QStringLiteral(" and "); });
    pAdicionaConsulta(cdTurno, QStringLiteral("CnsCadTurno"));
    pAdicionaConsulta(cdFuncao, QStringLiteral("CnsCadFuncao"));
}

// Adapts labels and visible fields to the installation's flags. It starts from hidden payment
// fields and shows them only if their flag is on.
void TfCadFunc::configura()
{
    PC->setCurrentIndex(0);
    pOcultaColunasGrid(GdEvento, {3, 5});
    pEscondeComponentes(this, {deFormaPgto, lbDeFormaPgto});
    // four flags in one text, each read alone (one never set counts as off)
    const QString t = fSQLChaves(this, {QStringLiteral("IDPROD_SOLADOS"), QStringLiteral("IDCADFUNC_COMIS_TRANSP"),
                                        QStringLiteral("IDCADFUNC_VEIC"), QStringLiteral("IDCADFUNC_COMIS_KG")});
    // An index past the end of the text reads as off, and only the letter S turns a flag on. The
    // text "SN" would give flag 0 on and the other three off.
    auto flag = [&t](int i) { return t.size() > i && t.at(i) == QLatin1Char('S'); };
    if (flag(0)) {
        lbPeComInternet->setText(QStringLiteral("% Frete: "));
        lbPeComUsados->setText(QStringLiteral("% icms: "));
        pMostraComponentes(this, {deFormaPgto, lbDeFormaPgto});
    }
    // With flags 0 and 1 both on, the labels set here replace the ones from the block above, while
    // the payment fields it made visible stay so. The order of the two blocks decides which labels
    // win.
    if (flag(1)) {
        lbPeComInternet->setText(QStringLiteral("% Comis. p/ diária:"));
        lbPeComUsados->setText(QStringLiteral("% Comis. relatório:"));
    }
    // Hiding is only visual. The cost centre is still loaded and still written back by fGrava, so
    // a stored value survives a save on an installation that does not show it.
    if (flag(2))
        pEscondeComponentes(this, {lbCdCCusto, cdCCusto, deCCusto});
    else
        lbPeComissao->setText(QStringLiteral("% Comissão:"));
    if (!flag(3))
        pEscondeComponentes(this, {vlComisKG, lbVlComisKG});
    // Hidden whatever the flags say, yet the field keeps its part in the record: ValidaCampos and
    // fGrava give it O when it has no value.
    pEscondeComponentes(this, {IdFuncao, lbIdFuncao});
}

// ---- the grids ----------------------------------------------------------------------

QString TfCadFunc::fTempoPeriodo(qint64 dias)
{
    // nearest integer of (x - 0.5), a tie going to the even one: whole years and months
    const double d = double(std::llabs(dias));
    // 365 days are 0.9993 years; less 0.5 that rounds to 0, and the text becomes "0 a 11 m". 366
    // days round to 1 and give "1 a 0 m". Exact multiples fall on a tie that ends at the right
    // number: 1461 days are 4 years, and 3.5 goes to the even 4. This depends on the default
    // rounding mode, which nearbyint follows.
    const auto anos = qint64(std::nearbyint(d / 365.25 - 0.5));
    // Months are counted over the whole span and reduced by 12 only afterwards. 400 days are 13
    // whole months, shown as 1 beside the 1 year. The remainder is taken after the rounding, as %
    // needs an integer.
    const auto meses = qint64(std::nearbyint(d / 30.4375 - 0.5)) % 12;
    return QString::number(anos) + QStringLiteral(" a ") + QString::number(meses) + QStringLiteral(" m");
}

QString TfCadFunc::fMsgOutraOrigem()
{
    return QStringLiteral("Evento de outra origem: não pode ser alterado nesta tela.");
}

// Ties each grid to its table. Five of them are built by monta with common rules. The events grid
// is set up apart, since it also lists rows that this form must not change.
void TfCadFunc::montaGrades()
{
    // Describes one code cell: the column where it is typed, the registry and field that hold its
    // description, the column where that description goes and the message for a refused code.
    struct Codigo
    {
        int coluna;
        QString campo;
        QString tabela;
        QString campoCodigo;
        int descricao;
        int mensagem;
    };
    // the row checks shared by the five numbered tables
    auto monta = [this](TQorGrid *g, const QString &tabela, const QStringList &carga, std::function<QString()> cauda,
                        bool periodo, const QList<Codigo> &codigos) {
        auto *d = new TQorGradeDetalhe(this, g);
        d->Tabela = tabela;
        d->CampoRegistro = QStringLiteral("cdFunc");
        d->CampoChaveLinha = QStringLiteral("nuSeq");
        d->ColunaChaveLinha = 1;
        d->NumeraLinha = true;
        d->LarguraLinha = 2;
        d->TravaChaveLinha = false; // the number column is read-only anyway
        d->VerificaAntesDoRegistro = true;
        d->CamposCarga = carga;
        d->ComplementoCarga = std::move(cauda);
        // start date: on the row, or leaving its column to the right
        d->pAdicionaVerificacao(2, [this, g](QChar t, int, int itemIn) {
            // Going back from column 2 to column 1 passes without a date; going on from 2 to 3
            // does not.
            if (t == u'C' && itemIn <= 2)
                return true;
            if (!g->AsStr(2, g->CurrentRow()).trimmed().isEmpty())
                return true;
            pMensagem(this, nullptr, 1, 1);
            return false;
        });
        for (const Codigo &c : codigos) {
            // c is captured by value because the list belongs to the call of monta and is gone
            // when the check runs. A captured reference would point to nothing by then.
            d->pAdicionaVerificacao(c.coluna, [this, g, c](QChar, int, int) {
                const int linha = g->CurrentRow();
                const QString codigo = g->AsStr(c.coluna, linha).trimmed();
                // An empty code is allowed and costs no query; only a code that was typed has to
                // exist in its registry.
                if (codigo.isEmpty())
                    return true;
                const int r = fSQLSelectGridTexto(this, {c.campo},
                                                  QStringLiteral("from ") + c.tabela + QStringLiteral(" where ") +
                                                      c.campoCodigo + QStringLiteral(" = ") + fAspas(codigo),
                                                  g, linha, {c.descricao});
                // Any result but kSQLOk refuses the cell, with the message that belongs to this
                // code column.
                if (r == kSQLOk)
                    return true;
                pMensagem(this, nullptr, 1, c.mensagem);
                return false;
            });
        }
        if (periodo) {
            // The time column is not stored, so it has two sources: the select on load and this
            // handler after the checks of an edited row.
            d->AposVerificacoes = [g](QChar) {
                const int linha = g->CurrentRow();
                if (g->IsBlankRow(linha))
                    return;
                // With either date empty the period is still open, and the cell keeps the text it
                // has. When both are there, fTempoPeriodo takes the absolute number of days, so
                // the order of the dates does not alter the text.
                const QDate inicio = dataCelula(g, 2, linha), fim = dataCelula(g, 3, linha);
                if (!inicio.isValid() || !fim.isValid())
                    return;
                g->SetCellText(4, linha, fTempoPeriodo(inicio.daysTo(fim)));
            };
        }
        return d;
    };
    // Reads the employee code when a load runs, not when the grids are built. The trailing space
    // lets "order by" follow directly. The load functions each hold a copy of this lambda, since
    // the local one ends with montaGrades.
    auto doFunc = [this](const QString &alias) {
        return alias + QStringLiteral(".cdFunc = ") + fAspas(CdFunc->Text()) + QStringLiteral(" ");
    };

    // The nine expressions of the load list fill the nine grid columns by position, so the list,
    // the grid columns and the column numbers in the checks have to be changed together.
    Rotativ = monta(gdRotativ, QStringLiteral("cadFuncRotativ"),
                    {QStringLiteral("rot.nuSeq"), QStringLiteral("rot.dtAdmissao"), QStringLiteral("rot.dtDemissao"),
                     periodoSQL(QStringLiteral("rot"), QStringLiteral("dtAdmissao"), QStringLiteral("dtDemissao")),
                     QStringLiteral("rot.cdDemissao"), QStringLiteral("demis.deDemissao"), QStringLiteral("rot.cdParecer"),
                     QStringLiteral("par.deParecer"), QStringLiteral("rot.deObs")},
                    [doFunc] {
                        // The sort goes by position in the select: start date, end date, then row
                        // number. Reordering the load list changes the sort with it. The left
                        // joins keep a row on the list even when its motive or opinion code is
                        // empty or has no registry entry.
                        return QStringLiteral("from cadFuncRotativ rot left join cadDemissao demis on (demis.cdDemissao = "
                                              "rot.cdDemissao) left join cadParecer par on (par.cdParecer = "
                                              "rot.cdParecer) where ") +
                               doFunc(QStringLiteral("rot")) + QStringLiteral("order by 2, 3, 1");
                    },
                    true,
                    {{5, QStringLiteral("deDemissao"), QStringLiteral("cadDemissao"), QStringLiteral("cdDemissao"), 6, 617},
                     {7, QStringLiteral("deParecer"), QStringLiteral("cadParecer"), QStringLiteral("cdParecer"), 8, 618}});
    // Only columns with a field of their own in cadFuncRotativ are declared here. The period in 4
    // and the descriptions in 6 and 8 come from the select, and the number in 1 was named by
    // CampoChaveLinha.
    Rotativ->pAdicionaColuna(2, QStringLiteral("dtAdmissao"), TQorGradeDetalhe::tvData);
    Rotativ->pAdicionaColuna(3, QStringLiteral("dtDemissao"), TQorGradeDetalhe::tvData);
    Rotativ->pAdicionaColuna(5, QStringLiteral("cdDemissao"));
    Rotativ->pAdicionaColuna(7, QStringLiteral("cdParecer"));
    Rotativ->pAdicionaColuna(9, QStringLiteral("deObs"));

    // The city code in column 6 is checked against the same registry, and refused with the same
    // message 514, as the city of the employee.
    Trein = monta(gdTrein, QStringLiteral("cadFuncTrein"),
                  {QStringLiteral("trein.nuSeq"), QStringLiteral("trein.dtInicio"), QStringLiteral("trein.dtFim"),
                   periodoSQL(QStringLiteral("trein"), QStringLiteral("dtInicio"), QStringLiteral("dtFim")),
                   QStringLiteral("trein.deLocal"), QStringLiteral("trein.cdCid"), QStringLiteral("cid.nmCid"),
                   QStringLiteral("trein.nmInstrutor"), QStringLiteral("trein.deTrein"), QStringLiteral("trein.vlCusto"),
                   QStringLiteral("trein.deObs")},
                  [doFunc] {
                      return QStringLiteral("from cadFuncTrein trein left join cadCid cid on (cid.cdCid = trein.cdCid) "
                                            "where ") +
                             doFunc(QStringLiteral("trein")) + QStringLiteral("order by 2, 3, 1");
                  },
                  true, {{6, QStringLiteral("nmCid"), QStringLiteral("cadCid"), QStringLiteral("cdCid"), 7, 514}});
    Trein->pAdicionaColuna(2, QStringLiteral("dtInicio"), TQorGradeDetalhe::tvData);
    Trein->pAdicionaColuna(3, QStringLiteral("dtFim"), TQorGradeDetalhe::tvData);
    Trein->pAdicionaColuna(5, QStringLiteral("deLocal"));
    Trein->pAdicionaColuna(6, QStringLiteral("cdCid"));
    Trein->pAdicionaColuna(8, QStringLiteral("nmInstrutor"));
    Trein->pAdicionaColuna(9, QStringLiteral("deTrein"));
    Trein->pAdicionaColuna(10, QStringLiteral("vlCusto"), TQorGradeDetalhe::tvNumero);
    Trein->pAdicionaColuna(11, QStringLiteral("deObs"));

    // There are no code columns, so the empty list leaves the start date as the one cell check.
    // The time shown comes from columns 2 and 3; the reference dates in 5 and 6 take no part in
    // it.
    Ferias = monta(gdFerias, QStringLiteral("cadFuncFerias"),
                   {QStringLiteral("ferias.nuSeq"), QStringLiteral("ferias.dtInicio"), QStringLiteral("ferias.dtFim"),
                    periodoSQL(QStringLiteral("ferias"), QStringLiteral("dtInicio"), QStringLiteral("dtFim")),
                    QStringLiteral("ferias.dtReferDe"), QStringLiteral("ferias.dtReferAte"),
                    QStringLiteral("ferias.vlFerias"), QStringLiteral("ferias.deObs")},
                   [doFunc] {
                       return QStringLiteral("from cadFuncFerias ferias where ") + doFunc(QStringLiteral("ferias")) +
                              QStringLiteral("order by 2, 3, 1");
                   },
                   true, {});
    Ferias->pAdicionaColuna(2, QStringLiteral("dtInicio"), TQorGradeDetalhe::tvData);
    Ferias->pAdicionaColuna(3, QStringLiteral("dtFim"), TQorGradeDetalhe::tvData);
    Ferias->pAdicionaColuna(5, QStringLiteral("dtReferDe"), TQorGradeDetalhe::tvData);
    Ferias->pAdicionaColuna(6, QStringLiteral("dtReferAte"), TQorGradeDetalhe::tvData);
    Ferias->pAdicionaColuna(7, QStringLiteral("vlFerias"), TQorGradeDetalhe::tvNumero);
    Ferias->pAdicionaColuna(8, QStringLiteral("deObs"));

    Afast = monta(gdAfast, QStringLiteral("cadFuncAfast"),
                  {QStringLiteral("afast.nuSeq"), QStringLiteral("afast.dtInicio"), QStringLiteral("afast.dtFim"),
                   periodoSQL(QStringLiteral("afast"), QStringLiteral("dtInicio"), QStringLiteral("dtFim")),
                   QStringLiteral("afast.cdAfastamento"), QStringLiteral("motAfast.deAfastamento"),
                   QStringLiteral("afast.idJustificou"), QStringLiteral("afast.deLocal"), QStringLiteral("afast.nmMedico")},
                  [doFunc] {
                      return QStringLiteral("from cadFuncAfast afast left join cadAfastamento motAfast on "
                                            "(motAfast.cdAfastamento = afast.cdAfastamento) where ") +
                             doFunc(QStringLiteral("afast")) + QStringLiteral("order by 2, 3, 1");
                  },
                  true,
                  {{5, QStringLiteral("deAfastamento"), QStringLiteral("cadAfastamento"), QStringLiteral("cdAfastamento"), 6,
                    619}});
    // Column 6 is left out because it only shows the description of the code in 5, which the join
    // or the code check fills in.
    Afast->pAdicionaColuna(2, QStringLiteral("dtInicio"), TQorGradeDetalhe::tvData);
    Afast->pAdicionaColuna(3, QStringLiteral("dtFim"), TQorGradeDetalhe::tvData);
    Afast->pAdicionaColuna(5, QStringLiteral("cdAfastamento"));
    Afast->pAdicionaColuna(7, QStringLiteral("idJustificou"), TQorGradeDetalhe::tvMarca);
    Afast->pAdicionaColuna(8, QStringLiteral("deLocal"));
    Afast->pAdicionaColuna(9, QStringLiteral("nmMedico"));

    // A salary row has one date and no period. periodo is therefore false, which leaves
    // AposVerificacoes free for the total set further down, and the sort needs only the date and
    // the number.
    Salario = monta(gdSalario, QStringLiteral("cadFuncSalario"),
                    {QStringLiteral("salario.nuSeq"), QStringLiteral("salario.dtSalario"), QStringLiteral("salario.deFuncao"),
                     QStringLiteral("salario.vlSalario"), QStringLiteral("salario.vlBonus"), QStringLiteral("salario.vlExtra"),
                     QStringLiteral("(salario.vlSalario + salario.vlBonus + salario.vlExtra) vlTotal")},
                    [doFunc] {
                        return QStringLiteral("from cadFuncSalario salario where ") + doFunc(QStringLiteral("salario")) +
                               QStringLiteral("order by 2, 1");
                    },
                    false, {});
    Salario->pAdicionaColuna(2, QStringLiteral("dtSalario"), TQorGradeDetalhe::tvData);
    Salario->pAdicionaColuna(3, QStringLiteral("deFuncao"));
    Salario->pAdicionaColuna(4, QStringLiteral("vlSalario"), TQorGradeDetalhe::tvNumero);
    Salario->pAdicionaColuna(5, QStringLiteral("vlBonus"), TQorGradeDetalhe::tvNumero);
    Salario->pAdicionaColuna(6, QStringLiteral("vlExtra"), TQorGradeDetalhe::tvNumero);
    // Keeps column 7 in step with 4, 5 and 6: a salary of 1500 with a bonus of 200 and an extra of
    // 50 shows 1750. The sum is displayed and not stored, so column 7 is not declared with
    // pAdicionaColuna.
    Salario->AposVerificacoes = [this](QChar) {
        TQorGrid *g = gdSalario;
        const int linha = g->CurrentRow();
        if (g->IsBlankRow(linha))
            return;
        const Currency total = valorCelula(g, 4, linha) + valorCelula(g, 5, linha) + valorCelula(g, 6, linha);
        g->SetCellText(7, linha, fValorTexto(total));
    };

    // events: rows of every origin are listed, this screen numbers, changes and deletes
    // only its own
    Evento = new TQorGradeDetalhe(this, GdEvento);
    // No row key and no columns to write are declared for this grid. The object serves the load
    // and the date check, while the rows are written and removed by the OnSalvar and OnExcluir
    // handlers below.
    Evento->Tabela = QStringLiteral("CADEVENTOS_GEN");
    Evento->CampoRegistro = QStringLiteral("cdfunc");
    Evento->CamposCarga = {QStringLiteral("dt_Evento"), QStringLiteral("de_Evento"), QStringLiteral("nuseq"),
                           QStringLiteral("dtvalidade"), QStringLiteral("id_ORIGEM")};
    Evento->ComplementoCarga = [this] {
        return QStringLiteral(" from CADEVENTOS_GEN where CADEVENTOS_GEN.cdfunc = ") + fAspas(CdFunc->Text()) +
               QStringLiteral(" order by nuseq");
    };
    // the date is required: a row refused for it gives the cursor to its cell
    Evento->pAdicionaVerificacao(1, [this](QChar t, int o, int) { return EventoValida(t, o); });
    GdEvento->OnSalvar = [this](QObject *) { EventoSalvar(); };
    GdEvento->OnExcluir = [this](QObject *) { EventoExcluir(); };
    GdEvento->OnRowEnter = [this](QObject *, int, int &nova) { EventoRowEnter(nova); };
}

// An empty origin counts as this form's own: a row being typed has none until EventoSalvar fills
// it in. Were it taken as foreign, no new event could be entered.
bool TfCadFunc::eventoDeOutraOrigem(int linha) const
{
    const QString origem = GdEvento->AsStr(5, linha).trimmed();
    return !origem.isEmpty() && origem.compare(kOrigem, Qt::CaseInsensitive) != 0;
}

// Read-only is a property of the column and not of the row, so it has to be set anew for each row
// entered. Columns 3 and 5 are read-only in any case and are left out. Items counts from 0 while
// the cell reads count from 1, hence c - 1.
void TfCadFunc::EventoRowEnter(int linha)
{
    const bool outra = eventoDeOutraOrigem(linha);
    for (int c : {1, 2, 4})
        GdEvento->Columns()->Items(c - 1)->SetReadOnly(outra);
}

// The date is demanded when the row is left ('R') or when the cursor leaves column 1 ('C' with
// itemOut 1); a move from column 2 to column 4 passes without a look. Rows of another origin pass
// even with no date, since the user could not type one there and would be held in the row.
bool TfCadFunc::EventoValida(QChar idType, int itemOut)
{
    if (idType != u'R' && !(idType == u'C' && itemOut == 1))
        return true;
    const int linha = GdEvento->CurrentRow();
    if (eventoDeOutraOrigem(linha) || !GdEvento->AsStr(1, linha).trimmed().isEmpty())
        return true;
    pMensagem(this, nullptr, 3, 1);
    return false;
}

// Reports its result in g->Erro and not by a return value: the flag starts false and is raised at
// each refusal or failed statement. The row's own state, g->Situacao, chooses between insert and
// update, apart from the state of the employee.
void TfCadFunc::EventoSalvar()
{
    TQorGrid *g = GdEvento;
    g->Erro = false;
    const int linha = g->CurrentRow();
    if (eventoDeOutraOrigem(linha)) {
        qordialogs::warn(this, fMsgOutraOrigem());
        g->Erro = true;
        return;
    }
    // a row needs a stored employee: a new one is saved first, as the other grids do
    if (XollaMain->Situacao == stInc) {
        // The confirmation is off for this one save and set to true again whatever its outcome, so
        // that a failure here can't leave later saves without it.
        XollaMain->ConfirmarSalvar = false;
        XollaMain->Salvar(g);
        XollaMain->ConfirmarSalvar = true;
    }
    // Covers a failed save just above and also a form with no employee loaded. Short of stAlt
    // there is no stored employee for the event to belong to.
    if (XollaMain->Erro || XollaMain->Situacao != stAlt) {
        g->Erro = true;
        return;
    }
    QString data, validade;
    g->GetAsDatSQL(1, linha, data);
    g->GetAsDatSQL(4, linha, validade);
    const QString descricao = g->AsStr(2, linha);
    // Has to be read after the employee was saved: a new employee gets the code in fGrava, so an
    // earlier read would file the event under the wrong one.
    const QString funcionario = CdFunc->Text();
    int r;
    if (g->Situacao == gsInc) {
        // The number runs over all events of this origin and not per employee: after 000041 comes
        // 000042, whoever the event belongs to. Number and origin are put in the cells before the
        // insert. If the insert fails the row stays in gsInc, and a new try reads the maximum
        // again.
        const QString maximo = fSQLValor(this, QStringLiteral("select max(nuSeq) nuSeq from CADEVENTOS_GEN WHERE id_ORIGEM = ") +
                                                   fAspas(kOrigem))
                                   .toString()
                                   .trimmed();
        const QString numero = fProximoCodigo(maximo, 6);
        g->SetCellText(3, linha, numero);
        g->SetCellText(5, linha, kOrigem);
        r = fSQLInsert(this, QStringLiteral("CADEVENTOS_GEN"),
                       {QStringLiteral("nuseq"), QStringLiteral("cdFunc"), QStringLiteral("Dt_evento"),
                        QStringLiteral("De_Evento"), QStringLiteral("id_ORIGEM"), QStringLiteral("dtvalidade")},
                       {numero, funcionario, data, descricao, kOrigem, validade}, true);
    } else {
        // The filter repeats the origin because numbers are counted per origin: another form may
        // have used the same number for the same employee, and that row must stay as it is.
        r = fSQLUpdate(this, QStringLiteral("CADEVENTOS_GEN"),
                       {QStringLiteral("dt_evento"), QStringLiteral("dE_evento"), QStringLiteral("dtvalidade")},
                       {data, descricao, validade},
                       QStringLiteral("nuseq = ") + fAspas(g->AsStr(3, linha)) + QStringLiteral(" AND ") +
                           QStringLiteral("CDFUNC = ") + fAspas(funcionario) + QStringLiteral(" AND ") +
                           QStringLiteral("id_ORIGEM = ") + fAspas(kOrigem),
                       true);
    }
    if (r != 0) {
        g->Erro = true;
        return;
    }
    // From here on the row counts as stored. Left in gsInc, the next save of it would insert a
    // second event.
    g->Situacao = gsAlt;
}

// The origin is tested on the row, to warn the user, and stands again in the filter, so that an
// equal number from another form is not deleted. Any result but 0 raises g->Erro.
void TfCadFunc::EventoExcluir()
{
    TQorGrid *g = GdEvento;
    const int linha = g->CurrentRow();
    if (eventoDeOutraOrigem(linha)) {
        qordialogs::warn(this, fMsgOutraOrigem());
        g->Erro = true;
        return;
    }
    const int r = fSQLDelete(this, QStringLiteral("CADEVENTOS_GEN"),
                             QStringLiteral("cdfunc = ") + fAspas(CdFunc->Text()) + QStringLiteral(" and ") +
                                 QStringLiteral("nuseq = ") + fAspas(g->AsStr(3, linha)) + QStringLiteral(" and ") +
                                 QStringLiteral("id_ORIGEM = ") + fAspas(kOrigem),
                             true);
    g->Erro = r != 0;
}

// ---- checks -------------------------------------------------------------------------

bool TfCadFunc::verificaCCusto()
{
    const QString codigo = cdCCusto->Text().trimmed();
    // An empty code is accepted, and nothing is checked in state stLim. The postal code and shift
    // checks open with the same two conditions.
    if (codigo.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    const int r = fSQLSelect(this, {QStringLiteral("deCCusto"), QStringLiteral("idCCusto")}, QStringLiteral("cadCCusto"),
                             QStringLiteral("cdCCusto = ") + fAspas(codigo), {deCCusto, idCCusto});
    // Existing is not enough: a cost centre marked G is refused with message 583, while a code
    // that gives no row gets 539. The mark is trusted only after kSQLOk, as otherwise the hidden
    // field may not belong to the code just typed.
    if (r == kSQLOk && idCCusto->text().trimmed() == QLatin1String("G")) {
        pMensagem(this, cdCCusto, 3, 583);
    } else if (r != kSQLOk) {
        pMensagem(this, cdCCusto, 3, 539);
    } else {
        return true;
    }
    // Both refusals meet here. Erro stops the action under way, and the false return makes
    // ValidaCampos leave before its remaining checks.
    XollaMain->Erro = true;
    return false;
}

bool TfCadFunc::verificaCep()
{
    // Read without the mask, since the dot and dash would make an empty field look filled and
    // would not match the code as it is stored.
    const QString cep = CdCep->GetUnmaskedText().trimmed();
    if (cep.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    // a postal code the city does not list is accepted; only its street stays empty
    const int r = fSQLSelect(this, {QStringLiteral("nmLogra")}, QStringLiteral("cadCep"),
                             QStringLiteral("cdCid = ") + fAspas(CdCid->Text()) + QStringLiteral(" and ") +
                                 QStringLiteral("cdCep = ") + fAspas(cep),
                             {NmLogra});
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return false;
    }
    return true;
}

bool TfCadFunc::verificaTurno()
{
    // The two shift fields are independent: deTurno takes one of three fixed digits, while cdTurno
    // holds a code of the shift registry and is checked through m_refTurno.
    const QString turno = deTurno->text().trimmed();
    if (turno.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    if (turno == QLatin1String("1") || turno == QLatin1String("2") || turno == QLatin1String("3"))
        return true;
    qordialogs::warn(this, QStringLiteral("Turno inválido (possível apenas 1, 2 ou 3)"));
    deTurno->setFocus();
    XollaMain->Erro = true;
    return false;
}

// sender tells what set off the checks, and each block asks whether it applies to that sender.
// Erro is cleared first so that an earlier refusal does not block this round. The method leaves at
// the first refusal, so the user gets one message at a time, with the later checks still to come.
void TfCadFunc::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (fNoSalvar(sender)) {
        // Required fields are tested on saving only, which lets the user pass through them empty
        // while filling in the form. The postal code has its own test because it must be read
        // without the mask.
        if (TpFunc->Value().isEmpty()) {
            pMensagem(this, TpFunc, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        if (!fValidaRequeridos({NmFunc, CdCid}))
            return;
        if (CdCep->GetUnmaskedText().trimmed().isEmpty()) {
            pMensagem(this, CdCep, 3, 1);
            XollaMain->Erro = true;
            return;
        }
    }
    if (fNaChave(sender)) {
        // A failed read ends here, so a record that could not be read is not given the defaults of
        // a new one.
        if (fCarregaRegistro() == kSQLErro)
            return;
        // a new employee shows what its save writes when nothing is chosen: active, "others"
        if (XollaMain->Situacao == stInc) {
            if (idAtivo->Value().isEmpty())
                idAtivo->setValue(QStringLiteral("S"));
            if (IdFuncao->Value().isEmpty())
                IdFuncao->setValue(QStringLiteral("O"));
        }
        // A load changes values without the user moving through them, so what depends on them is
        // renewed here: the column locks for the current event row, the CPF/CNPJ mask, the age and
        // the pay total.
        EventoRowEnter(GdEvento->CurrentRow());
        tpPessoaChange();
        idadeTotal();
    }
    // True means carry on: either this call does not concern the control, or its code was
    // accepted. The query runs only in the second case, because || stops at the first true
    // operand.
    auto referencia = [&](const TReferencia &r) { return !fNoControle(sender, r.controle) || fVerificaReferencia(r); };
    if (!referencia(m_refFil))
        return;
    if (fNoControle(sender, cdCCusto) && !verificaCCusto())
        return;
    // The city comes before the postal code, because verificaCep searches within the city in CdCid
    // and would otherwise use one that was not yet accepted.
    if (!referencia(m_refCid))
        return;
    if (fNoControle(sender, CdCep) && !verificaCep())
        return;
    if (!referencia(m_refRegiao))
        return;
    if (fNoControle(sender, deTurno) && !verificaTurno())
        return;
    if (!referencia(m_refTurno))
        return;
    if (!referencia(m_refFuncao))
        return;
    // Only these four fields feed the age and the total. A load has already renewed both further
    // up.
    if (sender == DtNascmto || sender == vlSalario || sender == vlBonus || sender == vlExtra)
        idadeTotal();
}

// Both results are cleared first, so a missing or unreadable birth date leaves the age blank
// rather than showing the one of the previous employee.
void TfCadFunc::idadeTotal()
{
    vlIdade->clear();
    vlTotal->clear();
    const QDate nascimento = QorParseDate(DtNascmto->Text());
    if (nascimento.isValid()) {
        // The age is the number of days over 365.25, cut to a whole number: 11000 days give 30.1
        // and show as 30.
        const qint64 dias = nascimento.daysTo(QDate::currentDate());
        vlIdade->setText(QString::number(qint64(std::trunc(double(dias) / 365.25))));
    }
    const Currency total = vlSalario->Value() + vlBonus->Value() + vlExtra->Value();
    vlTotal->setText(QorFormatFloat(QStringLiteral(",0.00;-,0.00"), total));
}

bool TfCadFunc::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed: it goes on to the base below, so EnganaFoco does receive the
    // focus. Each timer then asks whether the focus is still here before moving it, as it may have
    // gone elsewhere in the meantime.
    if (watched == EnganaFoco && event->type() == QEvent::FocusIn) {
        // Only the two Tab reasons lead anywhere. Focus that arrives for another reason, such as
        // the window being activated again, must not turn the page.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        // the exit of the field left runs first; a refused exit keeps the focus there
        if (motivo == Qt::TabFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (EnganaFoco->hasFocus())
                    proximaPagina();
            });
        // Shift+Tab from the code reaches it too: the field has no width, so what was typed
        // there went nowhere to be seen; the focus goes on back to the page's last field
        else if (motivo == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (!EnganaFoco->hasFocus())
                    return;
                // The page stays as it is; only the focus moves on. If the page yields no control
                // the focus remains where it is.
                if (QWidget *ultimo = QorTeclado::UltimoControle(PC->currentWidget()))
                    ultimo->setFocus(Qt::BacktabFocusReason);
            });
    }
    return TfQorCadastro::eventFilter(watched, event);
}

void TfCadFunc::proximaPagina()
{
    // From the last tab, index 5, (5 + 1) % 6 is 0, so the round begins again at the address page.
    const int pagina = (PC->currentIndex() + 1) % PC->count();
    // The page is turned before the focus is set, because a field on a page that is not showing
    // can't take the focus at once.
    PC->setCurrentIndex(pagina);
    // One entry for each tab, in tab order. A tab added or moved without the same change here
    // would send the focus to a field of another page, or index past the end of the array.
    QWidget *const primeiros[] = {DeEndereco, tpPessoa, CdRegiao, gdTrein, vlSalario, GdEvento};
    primeiros[pagina]->setFocus(Qt::TabFocusReason);
}

// ---- save and delete ----------------------------------------------------------------

QString TfCadFunc::cpfCnpj() const
{
    // The bare text serves the save and the validation button. It does not depend on whether the
    // CPF mask, the CNPJ mask or none is set at the moment.
    return NuCpfCnpj->GetUnmaskedText().trimmed();
}

// Writes the employee row and leaves the grids alone. It returns the result of the SQL call,
// QorExecErro if no number could be read for a new employee, or 1 when the state is neither insert
// nor change. The deleting and event methods here take 0 as success.
int TfCadFunc::fGrava()
{
    // ValidaCampos proposes these values only for a new employee. Here they also cover an existing
    // one whose fields are empty, so neither column is written blank.
    if (idAtivo->Value().isEmpty())
        idAtivo->setValue(QStringLiteral("S"));
    if (IdFuncao->Value().isEmpty())
        IdFuncao->setValue(QStringLiteral("O"));
    const QString pessoa = tpPessoa->Value();
    // These are the columns an update writes. Descriptions and the UF belong to joined tables and
    // are left out, and so is the password, so changing an employee keeps the one stored. Dates
    // pass through fValorCampo, and the masked document and postal code go without their mask.
    const QList<QPair<QString, QVariant>> colunas = {
        {QStringLiteral("nmFunc"), NmFunc->text()},
        {QStringLiteral("tpFunc"), TpFunc->Value()},
        {QStringLiteral("idAtivo"), idAtivo->Value()},
        {QStringLiteral("tpSexo"), TpSexo->Value()},
        {QStringLiteral("tpEstCivil"), TpEstCivil->Value()},
        {QStringLiteral("cdFil"), cdFil->Text()},
        {QStringLiteral("cdCCusto"), cdCCusto->Text()},
        {QStringLiteral("dtnascmto"), fValorCampo(DtNascmto)},
        {QStringLiteral("dtadmissao"), fValorCampo(DtAdmissao)},
        {QStringLiteral("dtdemissao"), fValorCampo(DtDemissao)},
        {QStringLiteral("nucpfcnpj"), cpfCnpj()},
        {QStringLiteral("nurgie"), NuRgIe->text()},
        {QStringLiteral("nufone"), NuFone->text()},
        {QStringLiteral("nucelular"), NuCelular->text()},
        {QStringLiteral("deemail"), DeEmail->text()},
        {QStringLiteral("deendereco"), DeEndereco->text()},
        {QStringLiteral("deNroRua"), deNroRua->text()},
        {QStringLiteral("deComplem"), deComplem->text()},
        {QStringLiteral("debairro"), DeBairro->text()},
        {QStringLiteral("cdcid"), CdCid->Text()},
        {QStringLiteral("cdcep"), CdCep->GetUnmaskedText().trimmed()},
        {QStringLiteral("nuCarteira"), nuCarteira->text()},
        {QStringLiteral("nuPIS"), nuPis->text()},
        {QStringLiteral("deEscolar"), deEscolar->text()},
        {QStringLiteral("deTurno"), deTurno->text()},
        {QStringLiteral("deFuncao"), deFuncao->text()},
        {QStringLiteral("peComissao"), peComissao->Text()},
        {QStringLiteral("peComUsados"), peComUsados->Text()},
        {QStringLiteral("peComInternet"), peComInternet->Text()},
        {QStringLiteral("vlComisKG"), vlComisKG->Text()},
        {QStringLiteral("deobs"), deObs->Text()},
        {QStringLiteral("nmEmpresa"), nmEmpresa->text()},
        // "X - [LIMPAR]" clears the person type
        {QStringLiteral("tpPessoa"), pessoa == QLatin1String("X") ? QString() : pessoa},
        {QStringLiteral("deFormaPgto"), deFormaPgto->text()},
        {QStringLiteral("vlSalario"), vlSalario->Text()},
        {QStringLiteral("DtVctoCnh"), fValorCampo(dtVctoCnh)},
        {QStringLiteral("DtAvisaVctoCnh"), fValorCampo(DtAvisaVctoCnh)},
        {QStringLiteral("DeCartPedagio"), DeCartPedagio->text()},
        {QStringLiteral("CdRegiao"), CdRegiao->Text()},
        {QStringLiteral("IdFuncao"), IdFuncao->Value()},
        {QStringLiteral("cdTurno"), cdTurno->Text()},
        {QStringLiteral("deAssinatura"), deassinatura->Text()},
        {QStringLiteral("vlBonus"), vlBonus->Text()},
        {QStringLiteral("deMsgPdrEmail"), deMsgPdrEmail->Text()},
        {QStringLiteral("qtFilhos"), qtFilhos->Text()},
        {QStringLiteral("nmConjuge"), nmConjuge->text()},
        {QStringLiteral("tpSanguineo"), tpSanguineo->text()},
        {QStringLiteral("nuTitulo"), nuTitulo->text()},
        {QStringLiteral("idReservista"), idReservista->Value()},
        {QStringLiteral("tpCNH"), tpCNH->text()},
        {QStringLiteral("nuCNH"), nuCNH->text()},
        {QStringLiteral("cdfuncao"), cdFuncao->Text()},
        {QStringLiteral("vlextra"), vlExtra->Text()},
    };
    Q_ASSERT(colunas.size() == 53);
    QStringList campos;
    QVariantList valores;
    for (const auto &c : colunas) {
        campos << c.first;
        valores << c.second;
    }
    if (XollaMain->Situacao == stInc) {
        // The number is taken at the moment of saving, from the highest code stored: after 0041
        // comes 0042. It goes into CdFunc at once, because the insert below and later the grids
        // read the code from that field.
        const QString codigo = fNovoCodigo(QStringLiteral("select max(cdfunc) cdfunc from cadfunc"), 4);
        if (codigo.isEmpty())
            return QorExecErro; // not read (told): nothing is saved
        CdFunc->SetTextWhole(codigo);
        // a new employee starts with the default password, copied as its hash
        const QString senha = fSQLValor(this, QStringLiteral("select vlParam1 from SYSPARAM where cdParam = ") +
                                                  fAspas(QString::fromLatin1(qorsenha::kParamSenhaPadrao)))
                                  .toString()
                                  .trimmed();
        // Names and values pair by position, so both lists take the password at the same index.
        // vlSalario is at index 34, which makes it 35. Inserted in only one list, it would give
        // each later column the value of its neighbour.
        const int posicao = campos.indexOf(QStringLiteral("vlSalario")) + 1;
        campos.insert(posicao, QStringLiteral("cdSenha"));
        valores.insert(posicao, senha);
        // The key is written on insert alone; an update uses it in its filter and never changes
        // it.
        campos.prepend(QStringLiteral("cdFunc"));
        valores.prepend(CdFunc->Text());
        return fSQLInsert(this, QStringLiteral("cadfunc"), campos, valores, true);
    }
    if (XollaMain->Situacao == stAlt)
        return fSQLUpdate(this, QStringLiteral("cadfunc"), campos, valores,
                          QStringLiteral("cdfunc = ") + fAspas(CdFunc->Text()), true);
    return 1;
}

// Counts the detail rows first, because that decides the way: with any, the user is asked and the
// rows go in one batch with the employee; with none, a single delete is enough. Events of other
// origins are neither counted nor removed.
void TfCadFunc::XollaMainExcluir(QObject *)
{
    const QString q = fAspas(CdFunc->Text());
    const QStringList detalhes = {QStringLiteral("cadFuncRotativ"), QStringLiteral("cadFuncTrein"),
                                  QStringLiteral("cadFuncFerias"), QStringLiteral("cadFuncAfast"),
                                  QStringLiteral("cadFuncSalario")};
    QStringList contagens;
    for (const QString &t : detalhes)
        contagens << QStringLiteral("(select count(*) from ") + t + QStringLiteral(" where cdFunc = ") + q +
                         QStringLiteral(")");
    contagens << QStringLiteral("(select count(*) from CADEVENTOS_GEN where cdFunc = ") + q +
                     QStringLiteral(" and id_ORIGEM = ") + fAspas(kOrigem) + QStringLiteral(")");
    // rdb$database is Firebird's table with exactly one row, so a single query returns the sum
    // over the six detail tables. Two salary rows and one event give 3 and lead to the question.
    const int linhas = fSQLValor(this, QStringLiteral("select ") + contagens.join(QStringLiteral(" + ")) +
                                           QStringLiteral(" cont from rdb$database"))
                           .toInt();
    int r;
    if (linhas > 0) {
        if (!fConfirma(this, nullptr, 4))
            return;
        // the employee and its detail rows go together, or none does
        QStringList comandos;
        // Detail rows come before the employee: where foreign keys exist, removing cadFunc first
        // would be refused while rows still point to it. The batch comes to seven statements, five
        // here and two below.
        for (const QString &t : detalhes)
            comandos << fMontaDelete(t, QStringLiteral("cdFunc = ") + q);
        comandos << fMontaDelete(QStringLiteral("CADEVENTOS_GEN"),
                                 QStringLiteral("cdFunc = ") + q + QStringLiteral(" and id_ORIGEM = ") + fAspas(kOrigem));
        comandos << fMontaDelete(QStringLiteral("cadFunc"), QStringLiteral("cdfunc = ") + q);
        r = fSQLExec(this, comandos, true, true, true, true, false);
    } else {
        r = fSQLDelete(this, QStringLiteral("cadFunc"), QStringLiteral("cdfunc = ") + q, true);
    }
    // The form is cleared only when the delete succeeded; after a failure the record stays on the
    // screen.
    if (r == 0)
        XollaMain->Limpar(this);
}

void TfCadFunc::XollaMainPesquisar(QObject *sender)
{
    struct Consulta
    {
        TQorGrid *grade;
        int coluna;
        const char *nome;
    };
    // The grid cells that hold a registry code, each with its lookup. The column numbers are those
    // of novaGrade and of the Codigo lists in montaGrades, and have to change along with them.
    const Consulta consultas[] = {{gdRotativ, 5, "CnsCadDemissao"},
                                  {gdRotativ, 7, "CnsCadParecer"},
                                  {gdTrein, 6, "CnsCadCid"},
                                  {gdAfast, 5, "CnsCadAfastamento"}};
    // A grid as sender is dealt with completely here: on any other cell nothing opens and the base
    // is not called. Other controls go to the base, with which their lookups were registered.
    if (auto *g = qobject_cast<TQorGrid *>(sender)) {
        for (const Consulta &c : consultas)
            if (c.grade == g && g->CurrentCol() == c.coluna)
                pConsultaGrid(this, QString::fromLatin1(c.nome), g, 1, c.coluna, g->CurrentRow());
        return;
    }
    TfQorCadastro::XollaMainPesquisar(sender);
}

void TfCadFunc::XollaMainRelatorio(QObject *)
{
    fAbreTelaModulo(this, QStringLiteral("RelCadFunc"));
}

// ---- buttons ------------------------------------------------------------------------

void TfCadFunc::bMudaSenhaClick()
{
    // The code is read once, so that the password compared and the password replaced belong to the
    // same employee. With no code there is nobody to change, and the button does nothing.
    const QString codigo = CdFunc->Text().trimmed();
    if (codigo.isEmpty())
        return;
    // Queried here because the main load leaves the password out, so no control on the form holds
    // it.
    const QString guardada =
        fSQLValor(this, QStringLiteral("select cdSenha from cadFunc where cdFunc = ") + fAspas(codigo)).toString().trimmed();
    const QString titulo = QStringLiteral("Troca de senha");
    QString atual;
    fInformaTexto(titulo, QStringLiteral("Digite a senha ATUAL:"), QString(), QLatin1Char('*'), atual);
    // The current password has to match before a new one is even asked for. The text typed is
    // trimmed, as is the stored value it is compared with.
    if (!qorsenha::fConfereSenha(atual.trimmed(), guardada)) {
        pMensagem(this, nullptr, 1, 265);
        return;
    }
    QString nova;
    fInformaTexto(titulo, QStringLiteral("Digite a NOVA senha:"), QString(), QLatin1Char('*'), nova);
    nova = nova.trimmed();
    // Tested after the trim, so a password made only of spaces counts as blank.
    if (nova.isEmpty()) {
        qordialogs::warn(this, QStringLiteral("A senha não pode estar em branco"));
        return;
    }
    const QString hash = qorsenha::fHashSenha(nova);
    // Starts as a failure. If no hash comes back the update is skipped, the stored password stays,
    // and the user gets the same message as for an update that failed.
    int r = 1;
    if (!hash.isEmpty())
        r = fSQLExec(this,
                     {fMontaUpdate(QStringLiteral("cadFunc"), {QStringLiteral("cdsenha")}, {hash},
                                   QStringLiteral("cdFunc = ") + fAspas(codigo))},
                     true, true, true, true, false);
    if (r != 0)
        qordialogs::warn(this, QStringLiteral("Não foi possível mudar a senha"));
    else
        pMensagem(this, nullptr, 3, 5);
}

void TfCadFunc::bValCpfCnpjClick()
{
    const QString digitos = cpfCnpj();
    if (digitos.isEmpty())
        return;
    const QString pessoa = tpPessoa->Value();
    // Text that can't be converted counts as an invalid number, so the code below has only valid
    // or invalid to deal with and no exception leaves the click handler.
    auto valido = [&digitos](bool cpf) {
        try {
            return cpf ? fValidaCPF(digitos) : fValidaCNPJ(digitos);
        } catch (const QorConvertError &) {
            return false;
        }
    };
    // The person type chooses the check and its messages. Without a type, or with X, there is no
    // rule to check against and the button gives no answer. Only a refused number passes the field
    // along with the message.
    if (pessoa == QLatin1String("F")) {
        if (valido(true))
            pMensagem(this, nullptr, 3, 541);
        else
            pMensagem(this, NuCpfCnpj, 3, 507);
    } else if (pessoa == QLatin1String("J")) {
        if (valido(false))
            pMensagem(this, nullptr, 3, 542);
        else
            pMensagem(this, NuCpfCnpj, 3, 508);
    }
}

void TfCadFunc::tpPessoaChange()
{
    // F leads to the CPF mask, J to the CNPJ mask, and a blank type or X to none, which leaves the
    // field free for any text.
    const QString pessoa = tpPessoa->Value();
    const QString mascara = pessoa == QLatin1String("F")   ? QStringLiteral("999.999.999-99;0;_")
                            : pessoa == QLatin1String("J") ? QString::fromLatin1(kMascaraCNPJ)
                                                           : QString();
    // This method runs on each load as well as on a change of type. Leaving when the mask is
    // already right avoids rewriting the field for nothing.
    if (mascara == NuCpfCnpj->EditMask())
        return;
    // The bare text is taken while the old mask is still in force and put back under the new one:
    // 12345678901 then reads 123.456.789-01. Read after the switch, the old content would be
    // interpreted by a mask it was not typed under.
    const QString digitos = NuCpfCnpj->GetUnmaskedText();
    NuCpfCnpj->setEditMask(mascara);
    NuCpfCnpj->SetTextWhole(digitos);
}

void TfCadFunc::deassinaturaButtonClick()
{
    QFileDialog dialogo(this, QString(), QString(),
                        QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png *.gif);;Todos os arquivos (*)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    dialogo.setObjectName(QStringLiteral("dlgAssinatura"));
    // Cancelling the dialog leaves the field with the name it had.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    // only the name is kept; the picture is neither copied nor read
    deassinatura->SetTextWhole(QFileInfo(dialogo.selectedFiles().constFirst()).fileName());
}
