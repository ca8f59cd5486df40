/*
 * Lets an operator list, change, create and delete the access rights that user groups have on
 * screens. The filter fields become the WHERE clause of AtlzGrid, which fills the grid; the grid's
 * rows are then the shared state that the row save, the mark-all boxes and the system-type
 * template work from. So the list must be refreshed before a box or the template button can do
 * anything. After a change the boxes are worked out again from the rows by mostraMarcas. The
 * template button turns the listed rows of one user group into a script of INSERT statements and
 * stores it under a system type.
 */
#include "UAdmAcesso.h"

#include "Cp1252.h"
#include "FbClient.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UAdmComum.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorConexao.h"
#include "UQorControles.h"
#include "UQorDm.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A flag column of the grid as the grid shows it: ticked for 'S' only.
QString flagCheck(const QString &coluna, const QString &nome)
{
    // The first argument fills all the %1 places and the second names the resulting column. A
    // value other than 'S', 'N' or null matches no branch and comes out as null.
    return QStringLiteral("(case when %1 is null then 'FALSE' when %1 = 'N' then 'FALSE' when %1 = 'S' then 'TRUE'   "
                          "end) %2")
        .arg(coluna, nome);
}

} // namespace

// Builds the controls from top to bottom, wires the grid's hooks to the methods below, and last
// hides the system-type controls and loads the active system type. The order matters for that last
// part, since it works on controls that must already exist.
TfAdmAcesso::TfAdmAcesso(QWidget *parent)
    : TfQorCadastro(parent)
{
    fAdmAcesso = this;
    setWindowTitle(QStringLiteral("ADM1700 - Controle de acessos"));
    resize(900, 560);
    QorCadastroLayout lay(this);
    cdGrpUsua = lay.comboEdit(QStringLiteral("Grupo usuários:"), 2, true);
    cdGrpUsua->setObjectName(QStringLiteral("cdGrpUsua"));
    deGrpUsua = lay.nome();
    deGrpUsua->setObjectName(QStringLiteral("deGrpUsua"));
    CdGrpTela = lay.comboEdit(QStringLiteral("Grupo telas:"), 3, false);
    CdGrpTela->setObjectName(QStringLiteral("CdGrpTela"));
    DeGrpTela = lay.nome();
    DeGrpTela->setObjectName(QStringLiteral("DeGrpTela"));
    cdTela = lay.comboEdit(QStringLiteral("Tela:"), 7, false);
    cdTela->setObjectName(QStringLiteral("cdTela"));
    deTela = lay.nome();
    deTela->setObjectName(QStringLiteral("deTela"));

    auto *barra = new QWidget(this);
    auto *hb = new QHBoxLayout(barra);
    hb->setContentsMargins(0, 0, 0, 0);
    QorBitBtn1 = new TQorBitBtn(QStringLiteral("Atuali&zar"), barra);
    QorBitBtn1->setObjectName(QStringLiteral("QorBitBtn1"));
    bCriarAcesso = new TQorBitBtn(QStringLiteral("In&cluir novas"), barra);
    bCriarAcesso->setObjectName(QStringLiteral("bCriarAcesso"));
    rgTipo = new TQorRadioGroup(QStringLiteral(" Mostrar colunas "), barra);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->setItems({QStringLiteral("Tudo"), QStringLiteral("Mostra telas"), QStringLiteral("Mostra grupos")});
    rgTipo->setColumns(3);
    rgTipo->setItemIndex(0);
    cbAllAcess = new TQorCheckBox(QStringLiteral("Marcar todos -> acessar"), barra);
    cbAllAcess->setObjectName(QStringLiteral("cbAllAcess"));
    cbAllSave = new TQorCheckBox(QStringLiteral("Marcar todos -> salvar"), barra);
    cbAllSave->setObjectName(QStringLiteral("cbAllSave"));
    cbAllDelete = new TQorCheckBox(QStringLiteral("Marcar todos -> excluir"), barra);
    cbAllDelete->setObjectName(QStringLiteral("cbAllDelete"));
    auto *marcas = new QVBoxLayout;
    // The boxes hold 'S' and 'N', the same letters as the database flags. The handler hangs on
    // clicked, which Qt emits for a user's click and not for setChecked(), so a state set by code
    // does not start an update of the rows.
    for (TQorCheckBox *c : {cbAllAcess, cbAllSave, cbAllDelete}) {
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        c->setValue(QStringLiteral("N"));
        marcas->addWidget(c);
        pLigaControle(c, false);
        connect(c, &QCheckBox::clicked, this, [this, c] { checks(c); });
    }
    // all on the bar's top line, so the first mark is read beside the buttons
    hb->addWidget(QorBitBtn1, 0, Qt::AlignTop);
    hb->addWidget(bCriarAcesso, 0, Qt::AlignTop);
    hb->addWidget(rgTipo, 0, Qt::AlignTop);
    hb->addLayout(marcas);
    hb->addStretch();
    lay.linha(barra, false);
    // The bar just added gets no row stretch, so spare height goes to rows that have one.
    lay.grade()->setRowStretch(lay.grade()->rowCount() - 1, 0);
    // The casts give both buttons one common type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(QorBitBtn1), static_cast<QWidget *>(bCriarAcesso)})
        pLigaControle(w, false);
    pLigaControle(rgTipo, false);
    connect(QorBitBtn1, &QPushButton::clicked, this, &TfAdmAcesso::QorBitBtn1Click);
    connect(bCriarAcesso, &QPushButton::clicked, this, &TfAdmAcesso::bCriarAcessoClick);
    rgTipo->OnClick = [this](QObject *) { rgTipoClick(); };

    tbAdmAcesso = new TQorGrid(this);
    tbAdmAcesso->setObjectName(QStringLiteral("tbAdmAcesso"));
    // The order of this table is a contract. Columns()->Items counts from 0, while cells are read
    // by AsStr and GetAsBln from 1: "Acessar" is Items(4) but cell column 5. The select list in
    // AtlzGrid and the numbers used by the save, the boxes and the template must move together
    // with it.
    const struct
    {
        const char *titulo;
        int largura;
        TQorTypeColumn tipo;
        bool somenteLeitura;
    } colunas[] = {{"Tela", 72, tcString, true},           {"Descrição da tela", 200, tcString, true},
                   {"Grupo", 45, tcString, true},          {"Descrição do grupo ", 140, tcString, true},
                   {"Acessar", 50, tcCheckBox, false},     {"Salvar", 50, tcCheckBox, false},
                   {"Excluir", 50, tcCheckBox, false},     {"Tecla Especial", 60, tcCheckBox, false},
                   {"Limitar", 50, tcCheckBox, false},     {"Parâmetro", 120, tcString, false}};
    for (const auto &c : colunas) {
        TQorColumn *col = tbAdmAcesso->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetTypeColumn(c.tipo);
        col->SetReadOnly(c.somenteLeitura);
    }
    tbAdmAcesso->Columns()->Items(0)->SetAlignmentHorizontalDefault(taCenter);
    // Items(9) is the tenth column, the parameter, which keeps upper and lower case as typed.
    tbAdmAcesso->Columns()->Items(9)->SetCharCase(ecNormal);
    tbAdmAcesso->ConfirmarSalvar = true;
    // the rights there are; new rows come from "Incluir novas", never from a blank row
    tbAdmAcesso->AcrescentaLinhas = false;
    // every column in sight: the marks and the parameter are worked side by side
    pColunasInteiras(tbAdmAcesso);
    lay.linha(tbAdmAcesso);
    // The hooks return nothing; the save and delete handlers report a failure to the grid through
    // its Erro flag.
    tbAdmAcesso->OnAtualizaGrid = [this](QObject *s) { AtlzGrid(s); };
    tbAdmAcesso->OnSalvar = [this](QObject *s) { tbAdmAcessoSalvar(s); };
    tbAdmAcesso->OnExcluir = [this](QObject *s) { tbAdmAcessoExcluir(s); };

    auto *tipo = new QWidget(this);
    auto *ht = new QHBoxLayout(tipo);
    ht->setContentsMargins(0, 0, 0, 0);
    LbCdTpSistema = new QLabel(QStringLiteral("Tipo de Sistema:"), tipo);
    LbCdTpSistema->setObjectName(QStringLiteral("LbCdTpSistema"));
    CdTpSistema = new TQorComboEdit(tipo);
    CdTpSistema->setObjectName(QStringLiteral("CdTpSistema"));
    CdTpSistema->setMaxLength(2);
    CdTpSistema->LPadZeros = true;
    CdTpSistema->setMaximumWidth(60);
    DeTpSistema = new TQorEdit(tipo);
    DeTpSistema->setObjectName(QStringLiteral("DeTpSistema"));
    DeTpSistema->setFocusPolicy(Qt::NoFocus);
    bTpSistema = new TQorBitBtn(QStringLiteral("Gravar no tipo de sistema"), tipo);
    bTpSistema->setObjectName(QStringLiteral("bTpSistema"));
    ht->addWidget(LbCdTpSistema);
    ht->addWidget(CdTpSistema);
    ht->addWidget(DeTpSistema, 1);
    ht->addWidget(bTpSistema);
    lay.linha(tipo, false);
    lay.grade()->setRowStretch(lay.grade()->rowCount() - 1, 0);
    pLigaControle(CdTpSistema);
    pLigaControle(DeTpSistema, false);
    pLigaControle(bTpSistema, false);
    pDesabilitaCampos(this, {DeTpSistema});
    connect(bTpSistema, &QPushButton::clicked, this, &TfAdmAcesso::bTpSistemaClick);

    Disparo = dsSender;
    FocoLimpar = cdGrpUsua;
    pAdicionaConsulta(cdGrpUsua, QStringLiteral("CnsAdmGrpUsua"));
    pAdicionaConsulta(CdGrpTela, QStringLiteral("CnsSysGrpTela"));
    pAdicionaConsulta(cdTela, QStringLiteral("CnsSysTela"));
    pAdicionaConsulta(CdTpSistema, QStringLiteral("CnsSysTpSistema"));

    // FormCreate: the system-type controls are the support user's alone
    if (!fUsuarioSuporte())
        pEscondeComponentes(this, {LbCdTpSistema, CdTpSistema, DeTpSistema, bTpSistema});
    // No message here: a failed read is reported by the next refresh, which calls this again with
    // true.
    carregaTipoSistema(false);

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    // The shortcut reacts only while the focus is on this screen or one of its children, so Escape
    // pressed elsewhere in the application does not close it.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

void TfAdmAcesso::showEvent(QShowEvent *event)
{
    // The base class handles the event first, so that the focus set here is the last one to be
    // given.
    TfQorCadastro::showEvent(event);
    cdGrpUsua->setFocus();
}

void TfAdmAcesso::carregaTipoSistema(bool avisaErro)
{
    // Puts the active system type into both fields. As AtlzGrid calls this too, a code typed by
    // hand is replaced at the next refresh when an active type is found; bTpSistemaClick uses
    // whatever the field holds at the click.
    const int r = fSQLSelect(this, {QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema")},
                             QStringLiteral("SysTpSistema Sys "), QStringLiteral("Sys.IDSYSATUAL = 'S' "),
                             {CdTpSistema, DeTpSistema});
    if (r == kSQLErro && avisaErro)
        pMensagemTexto(this, 1, QStringLiteral("Nenhuma configuração ativa foi Encontrada. Contate suporte técnico."));
}

// An extra condition to append after an existing one, hence the leading "and"; the support user
// gets just a blank. The column names carry no table name, so it fits the lookup on admGrpUsua
// alone, while the join in AtlzGrid needs its own qualified form.
QString TfAdmAcesso::oculta() const
{
    return fIIf(fUsuarioSuporte(), QStringLiteral(" "),
                QStringLiteral(" and UDF_TRIM(DEGRPUSUA) <> 'QORVANE' AND CDGRPUSUA <> '99' "));
}

void TfAdmAcesso::ValidaCampos(QObject *sender)
{
    // Erro is the answer to the caller. It starts out false, so the early returns for an empty
    // field count as accepted.
    XollaMain->Erro = false;
    struct Filtro
    {
        TQorComboEdit *codigo;
        QString campo;
        QString tabela;
        QString coluna;
        QWidget *descricao;
        int mensagem;
    };
    // One line for each filter: where the code is typed, what to read from which table, where to
    // show the name, and the message for an unknown code. The sender picks its line; a control not
    // listed here falls through to the system type below.
    const Filtro filtros[] = {
        {cdGrpUsua, QStringLiteral("deGrpUsua"), QStringLiteral("admGrpUsua"), QStringLiteral("cdGrpUsua"), deGrpUsua,
         1002},
        {CdGrpTela, QStringLiteral("deGrpTela"), QStringLiteral("SysGrpTela"), QStringLiteral("cdGrpTela"), DeGrpTela,
         1001},
        {cdTela, QStringLiteral("deTela"), QStringLiteral("SysTela"), QStringLiteral("cdTela"), deTela, 1003},
    };
    for (const Filtro &f : filtros) {
        if (sender != f.codigo)
            continue;
        // the name goes with its code: an erased code or one not found leaves no name to
        // stand for a filter the list no longer has
        if (auto *nome = qobject_cast<QLineEdit *>(f.descricao))
            nome->clear();
        if (f.codigo->Text().trimmed().isEmpty())
            return;
        QString filtro = f.coluna + QStringLiteral(" = ") + fAspas(f.codigo->Text());
        // A hidden user group is filtered out by the query itself, so its code gets the same "not
        // found" answer as one that does not exist.
        if (f.codigo == cdGrpUsua)
            filtro += oculta();
        const int r = fSQLSelect(this, {f.campo}, f.tabela, filtro, {f.descricao});
        // a screen group's name is its menu caption: read without the accelerator's "&"
        if (r == kSQLOk && f.codigo == CdGrpTela)
            DeGrpTela->setText(fSemAcelerador(DeGrpTela->text()));
        if (r == kSQLSemRegistro)
            pMensagem(this, sender, 1, f.mensagem);
        // Covers both a code not found and a failed query; only the first gets a message from this
        // method.
        if (r != kSQLOk)
            XollaMain->Erro = true;
        return;
    }
    // During a clear (stLim) the system type is neither looked up nor complained about.
    if (sender == CdTpSistema && XollaMain->Situacao != stLim) {
        DeTpSistema->clear();
        if (CdTpSistema->Text().trimmed().isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("Sys.DeTpSistema")}, QStringLiteral("SysTpSistema Sys"),
                                 QStringLiteral("Sys.CdTpSistema = ") + fAspas(CdTpSistema->Text()), {DeTpSistema});
        if (r == kSQLSemRegistro)
            pMensagem(this, sender, 3, 1);
        if (r != kSQLOk)
            XollaMain->Erro = true;
    }
}

void TfAdmAcesso::AtlzGrid(QObject *)
{
    // Each condition added below ends in "and", so any mix of filters can follow one another and
    // the closing 1=1 completes the last one. With only user group 05 filled in, the clause is
    // admGrpUsua.cdGrpUsua = '05' and 1=1; with no filter at all it is just 1=1 for the support
    // user.
    QString onde = QStringLiteral("from AdmAcesso join systela on (SysTela.cdTela = AdmAcesso.cdTela) "
                                  "join admGrpUsua on (admGrpUsua.cdGrpUsua = AdmAcesso.cdGrpUsua) where ");
    if (!cdTela->Text().trimmed().isEmpty())
        onde += QStringLiteral("systela.cdtela = ") + fAspas(cdTela->Text()) + QStringLiteral(" and ");
    if (!cdGrpUsua->Text().trimmed().isEmpty())
        onde += QStringLiteral("admGrpUsua.cdGrpUsua = ") + fAspas(cdGrpUsua->Text()) + QStringLiteral(" and ");
    // everybody but the support user sees only the menu's screens and never the support group
    onde += fIIf(fUsuarioSuporte(), QStringLiteral(" "),
                 QStringLiteral(" SYSTELA.IDMOSTRAR = 'S' AND  UDF_TRIM(ADMGRPUSUA.DEGRPUSUA) <> 'QORVANE' AND "
                                "ADMGRPUSUA.CDGRPUSUA <> '99' and "));
    // The first three characters of a screen code are compared with the screen group: ADM would
    // list a screen coded ADM1700.
    if (!CdGrpTela->Text().trimmed().isEmpty())
        onde += QStringLiteral("SubString(systela.cdtela from 1 for 3) = ") + fAspas(CdGrpTela->Text())
                + QStringLiteral(" and ");
    onde += QStringLiteral("1=1 order by systela.cdTela, admGrpUsua.cdGrpUsua");
    pPreencheGridSQL(this, tbAdmAcesso,
                     {QStringLiteral("sysTela.cdTela"), QStringLiteral("sysTela.deTela"),
                      QStringLiteral("admGrpUsua.cdGrpUsua"), QStringLiteral("admGrpUsua.deGrpUsua"),
                      flagCheck(QStringLiteral("idAcessar"), QStringLiteral("idAcessar")),
                      flagCheck(QStringLiteral("IdSalvar"), QStringLiteral("IdSalvar")),
                      flagCheck(QStringLiteral("IdExcluir"), QStringLiteral("IdExcluir")),
                      flagCheck(QStringLiteral("AdmAcesso.IDBLOQ_SHIFTF2"), QStringLiteral("IDBLOQ_SHIFTF2")),
                      flagCheck(QStringLiteral("AdmAcesso.Idlimitar"), QStringLiteral("Idlimitar")),
                      QStringLiteral("AdmAcesso.DeParam")},
                     onde);
    // The rows are new, so the mark-all boxes are worked out again from them.
    mostraMarcas();
    carregaTipoSistema(true);
}

// The code of this very screen, looked up by its object name. mostraMarcas and checks leave its
// rows out. If the lookup gives no value the result is empty, and then no row with a screen code
// is left out.
QString TfAdmAcesso::telaPropria()
{
    return fSQLValor(this, QStringLiteral("select (cdtela || ' ') cdTela from systela where cdobj = 'ADMACESSO' "))
        .toString()
        .trimmed();
}

// A box is ticked when at least one row counts and all counted rows carry the mark. Rows marked S,
// S, N leave it unticked, and so does an empty list.
void TfAdmAcesso::mostraMarcas()
{
    TQorGrid *g = tbAdmAcesso;
    const QString propria = telaPropria();
    const struct
    {
        TQorCheckBox *caixa;
        int coluna;
    } marcas[] = {{cbAllAcess, 5}, {cbAllSave, 6}, {cbAllDelete, 7}};
    for (const auto &m : marcas) {
        bool alguma = false;
        bool todas = true;
        // The loop stops at the first unmarked row, as the answer can no longer change. This
        // screen's own rows are skipped because checks never switches them: counted, they could
        // keep a box unticked right after the operator ticked it.
        for (int i = 1; i <= g->RowCount() && todas; ++i) {
            if (g->IsBlankRow(i) || g->AsStr(1, i).trimmed() == propria)
                continue;
            alguma = true;
            todas = g->GetAsBln(m.coluna, i);
        }
        m.caixa->setValue(alguma && todas ? m.caixa->ValueChecked : m.caixa->ValueUnchecked);
    }
}

void TfAdmAcesso::tbAdmAcessoSalvar(QObject *)
{
    TQorGrid *g = tbAdmAcesso;
    g->Erro = false;
    // Group and screen together identify the right. Both columns are read-only in the grid, so the
    // key is still the one the row was loaded with.
    const int linha = g->CurrentRow();
    const QString grupo = fAspas(g->AsStr(3, linha));
    const QString tela = fAspas(g->AsStr(1, linha));
    // Gives the flag as a quoted SQL literal, ready to be joined into the command.
    auto flag = [&](int coluna) { return g->GetAsBln(coluna, linha) ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
    const QString parametro = fAspas(g->AsStr(10, linha));
    const QString filtro = QStringLiteral("cdGrpUsua = ") + grupo + QStringLiteral(" and cdTela = ") + tela;
    const int existe = fSQLAbre(QStringLiteral("select cdtela from AdmAcesso where ") + filtro);
    if (existe == kSQLErro) {
        g->Erro = true;
        return;
    }
    QStringList comandos;
    // a row deleted meanwhile is made again, then set from the grid, in one transaction
    if (existe == kSQLSemRegistro)
        comandos << QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idSalvar, idExcluir, idAcessar, "
                                   "IdLimitar, DeParam, IDBLOQ_SHIFTF2) values (")
                        + grupo + QStringLiteral(",") + tela + QStringLiteral(",'S','S','S','N',") + parametro
                        + QStringLiteral(",'N')");
    // This runs after the insert as well, so the fixed flags given there do not last. In the grid,
    // column 8 is IdBloq_ShiftF2 and column 9 is idLimitar, the reverse of the order in which the
    // command names them.
    comandos << QStringLiteral("update admAcesso set idAcessar = ") + flag(5) + QStringLiteral(", idSalvar = ") + flag(6)
                    + QStringLiteral(", idExcluir = ") + flag(7) + QStringLiteral(", idLimitar = ") + flag(9)
                    + QStringLiteral(", IdBloq_ShiftF2 = ") + flag(8) + QStringLiteral(", DeParam = ") + parametro
                    + QStringLiteral(" where ") + filtro;
    // a refused write keeps the row marked as changed
    g->Erro = fSQLExec(this, comandos, true, true, true, true, false) != 0;
    // One changed row can complete or break a full column of marks, so the boxes are checked
    // again, but only after a successful write.
    if (!g->Erro)
        mostraMarcas();
}

void TfAdmAcesso::tbAdmAcessoExcluir(QObject *)
{
    // Deletes by the same pair of keys that the row save uses.
    TQorGrid *g = tbAdmAcesso;
    const int linha = g->CurrentRow();
    const int r = fSQLExecUnico(this, QStringLiteral("delete from admAcesso where cdGrpUsua = ")
                                          + fAspas(g->AsStr(3, linha)) + QStringLiteral(" and cdTela = ")
                                          + fAspas(g->AsStr(1, linha)));
    // a refused delete leaves the row in the grid
    g->Erro = r != 0;
}

void TfAdmAcesso::checks(TQorCheckBox *sender)
{
    if (XollaMain->Situacao == stLim)
        return;
    // The cell number and the database field must name the same flag; the numbers match the table
    // in mostraMarcas.
    int coluna = 0;
    QString campo;
    if (sender == cbAllAcess) {
        coluna = 5;
        campo = QStringLiteral("idAcessar");
    } else if (sender == cbAllSave) {
        coluna = 6;
        campo = QStringLiteral("idSalvar");
    } else if (sender == cbAllDelete) {
        coluna = 7;
        campo = QStringLiteral("idExcluir");
    } else {
        return;
    }
    // the box switches the rows the operator sees listed, and nothing else: not the rows
    // a filter typed since the last refresh would reach, nor the rows hidden from him
    TQorGrid *g = tbAdmAcesso;
    const QString propria = telaPropria();
    // clicked arrives after the box has changed, so this is the state the operator has just
    // chosen.
    const bool marca = sender->Value() == sender->ValueChecked;
    // Tells an empty list from one where nothing needs changing: the first gets a message, the
    // second just a refresh.
    bool listada = false;
    QStringList comandos;
    for (int i = 1; i <= g->RowCount(); ++i) {
        if (g->IsBlankRow(i))
            continue;
        // Set before the skip below, so a list holding only this screen's own rows still counts as
        // filled. Rows that already have the wanted mark get no command: ticking a box over rows
        // S, N, N, where the second is this screen's own, writes just the third.
        listada = true;
        // this screen's own rows are never switched, so nobody loses it this way
        if (g->AsStr(1, i).trimmed() == propria || g->GetAsBln(coluna, i) == marca)
            continue;
        comandos << QStringLiteral("update AdmAcesso set ") + campo + QStringLiteral(" = ")
                        + fAspas(marca ? QStringLiteral("S") : QStringLiteral("N"))
                        + QStringLiteral(" where cdGrpUsua = ") + fAspas(g->AsStr(3, i))
                        + QStringLiteral(" and cdTela = ") + fAspas(g->AsStr(1, i));
    }
    if (!listada) {
        // The click has already changed the box, so it is put back to match the empty list before
        // the message appears.
        mostraMarcas();
        pMensagemTexto(this, 1, QStringLiteral("Grade está em branco. Clique em Atualizar."));
        return;
    }
    if (!comandos.isEmpty())
        fSQLExec(this, comandos, true, true, true, true, false);
    // the list read again shows what was stored, and the boxes with it
    g->Atualiza(this);
}

// Creates the missing pairs of user group and screen. A filled user group gets a row for each
// screen it lacks, and the screen filter then plays no part in the insert; with only a screen
// filled in, each user group lacking it gets a row.
void TfAdmAcesso::bCriarAcessoClick()
{
    const QString grupo = cdGrpUsua->Text().trimmed();
    const QString tela = cdTela->Text().trimmed();
    if (grupo.isEmpty() && tela.isEmpty()) {
        pMensagem(this, cdGrpUsua, 1, 1);
        return;
    }
    const QString u = fAspas(fUsuarioAtual());
    QString sql;
    if (!grupo.isEmpty()) {
        // New rows start with 'N' in all flags, so access is granted only when someone marks it.
        // The "not in" part leaves existing rights untouched, and a second click finds nothing
        // more to insert. The other branch does the same with the roles of group and screen
        // exchanged.
        sql = QStringLiteral("insert into admAcesso (cdTela, cdGrpUsua, idAcessar, idSalvar, idExcluir, idLimitar, "
                             "deParam, IdBloq_ShiftF2,cdUsuaInc) select DISTINCT(systela.cdtela) cdtela, ")
              + fAspas(grupo) + QStringLiteral(",  'N', 'N', 'N', 'N', '', 'N', ") + u
              + QStringLiteral(" from systela where systela.cdtela not in "
                               "(select admacesso.cdtela from admacesso where admacesso.cdgrpusua = ")
              + fAspas(grupo) + QStringLiteral(") ");
    } else {
        sql = QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, idLimitar, "
                             "deParam, IdBloq_ShiftF2,cdUsuaInc) select DISTINCT(admGrpUsua.cdGrpUsua) cdGrpUsua, ")
              + fAspas(tela) + QStringLiteral(",  'N', 'N', 'N', 'N', '', 'N',") + u
              + QStringLiteral(" from admGrpUsua where admGrpUsua.cdGrpUsua not in "
                               "(select admacesso.cdGrpUsua from admacesso where admacesso.cdtela = ")
              + fAspas(tela) + QStringLiteral(") ");
    }
    fSQLExecUnico(this, sql);
    // The refresh applies the filters on the screen, so it may show fewer rows than were created.
    tbAdmAcesso->Atualiza(this);
}

// Index 0 shows everything, 1 hides the user group's code and name, 2 hides the screen's. The
// columns are hidden, not removed. Items counts from 0 here, unlike the cell numbers used
// elsewhere.
void TfAdmAcesso::rgTipoClick()
{
    const int i = rgTipo->ItemIndex();
    for (int c : {2, 3})
        tbAdmAcesso->Columns()->Items(c)->SetVisible(i != 1);
    for (int c : {0, 1})
        tbAdmAcesso->Columns()->Items(c)->SetVisible(i != 2);
}

void TfAdmAcesso::QorBitBtn1Click()
{
    tbAdmAcesso->Atualiza(this);
}

// Clears in steps. With a user group or a screen group filled in, only the screen and the list are
// handed over for clearing, so the groups stay for the next search. With a screen alone, the
// groups and the list go and the screen stays. With none of the three, the whole form is reset.
void TfAdmAcesso::XollaMainLimpar(QObject *)
{
    if (!cdGrpUsua->Text().trimmed().isEmpty() || !CdGrpTela->Text().trimmed().isEmpty()) {
        pLimpaCampos(this, {cdTela, deTela, tbAdmAcesso}, cdTela);
    } else if (!cdTela->Text().trimmed().isEmpty()) {
        pLimpaCampos(this, {cdGrpUsua, deGrpUsua, CdGrpTela, DeGrpTela, tbAdmAcesso}, cdGrpUsua);
    } else {
        pLimpaCampos(this, {this}, cdGrpUsua);
        rgTipo->setItemIndex(0);
        // Called directly so that the columns agree with index 0 without relying on setItemIndex
        // to raise the click.
        rgTipoClick();
    }
    // The list may now be empty, and the boxes must not keep marks from rows that are gone.
    mostraMarcas();
}

// Writes one INSERT per row, each on its own line, with an empty line at the end. A row must bring
// eight values in the order of the column list, from group to parameter; the user is added as the
// ninth. The row 05, ADM1700, S, N, N, N, N and an empty parameter gives VALUES
// ('05','ADM1700','S','N','N','N','N',NULL, and then the user.
QString TfAdmAcesso::fScriptAcessos(const QList<QStringList> &linhas, const QString &usuario)
{
    // an empty value is NULL; any other one stays a constant, quotes and all
    auto valor = [](const QString &v) { return v.isEmpty() ? QStringLiteral("NULL") : fAspas(v); };
    QString script;
    for (const QStringList &l : linhas) {
        QStringList valores;
        for (const QString &v : l)
            valores << valor(v);
        valores << valor(usuario);
        script += QStringLiteral("INSERT INTO ADMACESSO (CDGRPUSUA, CDTELA, IDACESSAR, IDSALVAR, IDEXCLUIR, IDLIMITAR, "
                                 "IDBLOQ_SHIFTF2, DEPARAM, CDUSUAINC) VALUES (")
                  + valores.join(QLatin1Char(',')) + QStringLiteral(")") + kCrLf;
    }
    return script + kCrLf;
}

QString TfAdmAcesso::fPastaScripts()
{
    // the user's own runtime folder (never the shared temporary folder itself)
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty result means failure here and at each check below; the caller must test for it
    // before building a file name.
    if (base.isEmpty())
        return {};
    const QString pasta = QDir(base).filePath(QStringLiteral("Qorvane"));
    if (!QDir(pasta).exists() && !QDir().mkpath(pasta))
        return {};
    // a folder someone else made under this name is not ours to write into
    const QFileInfo info(pasta);
    // isDir follows symbolic links, so a link to a folder would pass it; that is why isSymLink is
    // asked as well. The information is read after mkpath and therefore describes the folder as it
    // now stands.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid())
        return {};
    // Applied on each call, also to a folder that was there before, so wider permissions left on
    // it are taken back to the owner alone.
    if (!QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    return pasta;
}

// Both questions of bTpSistemaClick go through this one method.
bool TfAdmAcesso::perguntaAteDecidir(const QString &texto)
{
    return fPerguntaAteDecidir(texto);
}

// Stores the listed rights of one user group as the template of a system type. The checks come
// first, then the confirmation, then the script and its readable copy, and the database is written
// last. Each early return therefore leaves the stored template as it was.
void TfAdmAcesso::bTpSistemaClick()
{
    const QString tipo = CdTpSistema->Text().trimmed();
    if (tipo.isEmpty())
        return;
    // hidden controls are not enough: the template belongs to the support user with the save right here
    const bool podeSalvar =
        fSQLValor(this, QStringLiteral("select count(*) from admGrpAcesso g join admAcesso a on (a.cdGrpUsua = "
                                       "g.cdGrpUsua) join systela t on (t.cdtela = a.cdtela) where g.cdusua = ")
                            + fAspas(fUsuarioAtual())
                            + QStringLiteral(" and t.cdobj = 'ADMACESSO' and a.idSalvar is not null and a.idSalvar <> 'N'"))
            .toInt()
        > 0;
    if (!fUsuarioSuporte() || !podeSalvar) {
        pMensagem(this, nullptr, 1, 3);
        return;
    }
    const QString grupo = cdGrpUsua->Text().trimmed();
    if (grupo.isEmpty()) {
        pMensagemTexto(this, 1, QStringLiteral("Nenhum Grupo de Usuário foi escolhido para filtro."));
        return;
    }
    TQorGrid *g = tbAdmAcesso;
    // A list without data may still hold one blank row, so the row count alone does not settle it.
    if (g->RowCount() < 1 || g->IsBlankRow(1)) {
        pMensagemTexto(this, 1, QStringLiteral("Grade está em branco. Clique em Atualizar."));
        return;
    }
    // A template belongs to a single user group, so the first row's group sets the rule and any
    // other one stops the work.
    const QString primeiro = g->AsStr(3, 1);
    QList<QStringList> linhas;
    for (int i = 1; i <= g->RowCount(); ++i) {
        if (g->IsBlankRow(i))
            continue;
        if (g->AsStr(3, i) != primeiro) {
            pMensagemTexto(this, 1,
                           QStringLiteral("Existe mais de um Grupo de Usuário informado na Grade. Clique em Atualizar."));
            return;
        }
        auto sn = [&](int c) { return g->GetAsBln(c, i) ? QStringLiteral("S") : QStringLiteral("N"); };
        // The order is that of the column list in fScriptAcessos, not of the grid: the limit flag
        // (column 9) comes before the block flag (column 8). Swapping them would store each under
        // the other's name.
        linhas << QStringList{g->AsStr(3, i), g->AsStr(1, i), sn(5), sn(6), sn(7), sn(9), sn(8), g->AsStr(10, i)};
    }
    if (!perguntaAteDecidir(QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?")))
        return;
    const QString script = fScriptAcessos(linhas, fUsuarioAtual());
    const QString u = fAspas(fUsuarioAtual());
    // Decides between replacing and inserting: a template already stored for this pair of system
    // type and user group is overwritten only after a second question.
    const int n = fSQLValor(this, QStringLiteral("Select Count(*) From SysTpSistemaIt Where CDTPSISTEMA = ") + fAspas(tipo)
                                      + QStringLiteral(" and CdGrpUsua = ") + fAspas(grupo))
                      .toInt();
    QString sql;
    if (n > 0) {
        if (!perguntaAteDecidir(QStringLiteral("Já existe uma configuração feita para este Grupo de Usuários.\n"
                                               "Deseja Sobrescreve-lo?")))
            return;
        // The script is full of quotes of its own, so it goes in as a bound value. Both forms of
        // the command contain exactly one "?", which lets the same bind below serve either.
        sql = QStringLiteral("Update SysTpSistemaIt set DeAdmAcessoGrp = ? , CdUsuaAlt = ") + u
              + QStringLiteral(" Where CDTPSISTEMA = ") + fAspas(tipo) + QStringLiteral(" and CdGrpUsua = ")
              + fAspas(grupo);
    } else {
        sql = QStringLiteral("Insert into SysTpSistemaIt (CdTpSistema, CdGrpUsua, DeAdmAcessoGrp, CdUsuaInc) values( ")
              + fAspas(tipo) + QStringLiteral(",") + fAspas(grupo) + QStringLiteral(", ?, ") + u + QStringLiteral(")");
    }
    // a copy for the user to read; what is stored is the text built here
    const QString pasta = fPastaScripts();
    // Without the folder the whole operation ends here, before the database is touched. A copy
    // that cannot be opened, by contrast, does not stop the save.
    if (pasta.isEmpty()) {
        pMensagemTexto(this, 1, QStringLiteral("Não foi possível criar o diretório temporário!"));
        return;
    }
    // QSaveFile writes to a temporary file and puts it under the final name only on commit, so an
    // earlier copy is not left half overwritten. The permissions are narrowed before the text goes
    // in.
    QSaveFile copia(QDir(pasta).filePath(QStringLiteral("AdmAcesso.Txt")));
    if (copia.open(QIODevice::WriteOnly)) {
        copia.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        copia.write(cp1252::encode(script));
        copia.commit();
    }
    try {
        // a lost link is told as every save tells it
        // the capture ends with its message: the focus stays on the button, and a
        // capture told nothing was taken again by the next Enter
        if (fGravaPropria(this, [&](fb::Attachment &db, fb::Transaction &tr) {
                fb::Statement st(db, tr, sql);
                st.bind(0, fb::Param(script));
                st.execute();
            }))
            qordialogs::inform(this, QStringLiteral("Alterações Realizadas com Sucesso."));
    } catch (const fb::Error &e) {
        // The command shown still has its "?" in place, so the message stays readable instead of
        // carrying the whole script.
        pMensagemTexto(this, 2, QStringLiteral("Ocorreu o seguinte erro na execução: ") + e.message()
                                    + QStringLiteral("\n") + sql);
    }
}
