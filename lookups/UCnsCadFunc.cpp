/*
 * Builds the employee list shown in SG: the name, situation and region filters become one
 * statement over cadfunc and its cost centre, shift and region tables. The constructor ties the
 * filters to XollaMain, and the region field calls ValidaCampos as it is left, which works on its
 * description. AtlzSG reads the filters and fills the grid; the activation runs it only when the
 * screen's parameter asks for it.
 */
#include "UCnsCadFunc.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"

#include "UQorValidacaoClasse.h"

TFCnsCadFunc::TFCnsCadFunc(QWidget *parent)
    : TfCnsListaBase(QStringLiteral("FCnsCadFunc"), QStringLiteral("Consulta de Funcionários e Vendedores"),
                     {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("C. Custo"),
                      QStringLiteral("Função"), QStringLiteral("Turno"), QStringLiteral("Região")},
                     {55, 220, 140, 110, 110, 140}, parent)
{
    CriaXolla();
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    nmFunc = new TQorEdit;
    nmFunc->setObjectName(QStringLiteral("nmFunc"));
    idAtivo = new TQorComboBox;
    idAtivo->setObjectName(QStringLiteral("idAtivo"));
    idAtivo->addItems({QStringLiteral("X - TODOS"), QStringLiteral("S - ATIVOS"), QStringLiteral("N - NÃO ATIVOS")});
    // Starts on the active employees; index 0 is the entry that AtlzSG turns into no condition at
    // all.
    idAtivo->setCurrentIndex(1);
    CdRegiao = new TQorComboEdit;
    CdRegiao->setObjectName(QStringLiteral("CdRegiao"));
    // region codes are kept as their registry stores them ("03"), never zero-padded
    CdRegiao->setMaxLength(4);
    CdRegiao->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    CdRegiao->OnExit = [this](QObject *s) { ValidaCampos(s); };
    deRegiao = new TQorEdit;
    deRegiao->setObjectName(QStringLiteral("deRegiao"));
    deRegiao->setReadOnly(true);
    deRegiao->setFocusPolicy(Qt::NoFocus);
    for (auto *w : std::initializer_list<QorControlLink *>{nmFunc, idAtivo, CdRegiao})
        w->XollaMain = XollaMain;
    AdicionaFiltro(QStringLiteral("Nome:"), {nmFunc});
    AdicionaFiltro(QStringLiteral("Situação:"), {idAtivo});
    AdicionaFiltro(QStringLiteral("Região:"), {CdRegiao, deRegiao});
    CdRegiao->setMaximumWidth(70);
    CriaRefazLista();
    Monta(SG, 760, 460, true);
    m_focaFiltro = fFocaFiltro(this);
    m_atualizaAoAbrir = fParametroLigado(this, QStringLiteral("IDCNSFUNC_ATLZAOABRIR"));
}

// The refresh must come before the focus on the name, because AtlzSG ends by handing the focus to
// the grid.
void TFCnsCadFunc::FormActivate()
{
    if (m_atualizaAoAbrir)
        AtlzSG();
    if (m_focaFiltro)
        pFocaControle(nmFunc);
}

void TFCnsCadFunc::AtlzSG()
{
    TQorFiltroConsulta f;
    f.Contendo(QStringLiteral("upper(cadFunc.nmFunc)"), nmFunc->text());
    // The test is on the joined table's code, so with a region filled in an employee whose region
    // is not in CadRegiao drops out.
    f.Exato(QStringLiteral("Regiao.cdRegiao"), CdRegiao->Text().trimmed());
    if (idAtivo->currentIndex() > 0)
        f.Adiciona(QStringLiteral("cadFunc.idAtivo = ") + fAspas(idAtivo->Value()) + QStringLiteral(" and "));
    f.Adiciona(fRestricaoRegistro(QStringLiteral("cadFunc"), QString(), QString(), QString(), QStringLiteral("and")));
    // The joins are left ones, so an employee without cost centre, shift or region keeps a row;
    // the joined text is then NULL, since || with a NULL gives NULL. The 1=1 takes up the " and "
    // left at the end of the pieces before it.
    Preenche({QStringLiteral("cadFunc.cdfunc"), QStringLiteral("cadFunc.nmfunc"),
              QStringLiteral("(CadFunc.CdCCusto|| ' - ' || CC.DeCCusto) CdCCusto"), QStringLiteral("CadFunc.DeFuncao"),
              QStringLiteral("(CadFunc.CdTurno || ' - ' || Turno.DeTurno) CdTurno  "),
              QStringLiteral("(CadFunc.CdRegiao || ' - ' || Regiao.DeRegiao) Regiao  ")},
             QStringLiteral("cadfunc Left Join CadCCusto CC on (CC.CDCCUSTO = CadFunc.CDCCUSTO) Left Join CadTurno "
                            "Turno on (Turno.CdTurno = CadFunc.CdTurno) Left Join CadRegiao Regiao on "
                            "(Regiao.CdRegiao = CadFunc.CdRegiao)  "),
             f.Monta(sFiltroExtra, QStringLiteral("1=1 order by cadFunc.nmFunc, cadFunc.cdfunc")));
    pFocaControle(SG);
}

// TValida_CadRegiao gets the typed code and the two controls it works on; a result other than 0 is
// passed on as Erro of XollaMain. Other senders, and the state stLim, are left unchecked.
void TFCnsCadFunc::ValidaCampos(QObject *sender)
{
    if (sender != CdRegiao || XollaMain->Situacao == stLim)
        return;
    TValida_CadRegiao valida(this);
    valida.ColunaCodigo->Controle = CdRegiao;
    valida.ColunaDescricao->Controle = deRegiao;
    valida.Valor = CdRegiao->Text();
    if (valida.Valida() != 0)
        XollaMain->Erro = true;
}

void TFCnsCadFunc::XollaMainPesquisar(QObject *sender)
{
    // the region registry has no look-up of its own: the launcher opens nothing
    if (sender == CdRegiao)
        pConsulta(this, QStringLiteral("CnsCadRegiao"), CdRegiao, 1);
}
