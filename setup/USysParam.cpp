/*
 * Edits the rows of sysParam in a grid, filtered by words and by screen, and derives three things
 * from them: a printed report, insert or update statements as text, and a script stored on a
 * system type. fMontaFiltro writes the condition that both the grid reload and the report use. The
 * grid's row is the working copy: the memo shows its fifth column, and saving, deleting and script
 * building read its cells. Handlers report failure through gdParam->Erro or XollaMain->Erro, not
 * through a return value. The system type controls work for the support user only.
 */
#include "USysParam.h"

#include "FbClient.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorConexao.h"
#include "UQorControles.h"
#include "UQorDm.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "USysComum.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Tests one stretch of deParam against the quoted pattern w. The text ends in " or ", so the
// caller must put another condition after it. The stretches used by fMontaFiltro are 1-250,
// 200-599 and 350-849: they overlap so that a word crossing a boundary is still found whole in the
// next one. For example, a word at positions 245-255 is cut by the first stretch but complete in
// the second.
QString janela(const QString &w, const QString &trecho)
{
    return QStringLiteral("UDF_COLLATEBR(upper(Substring(SysParam.deParam from ") + trecho +
           QStringLiteral("))) like UDF_COLLATEBR(") + w + QStringLiteral(") or ");
}

} // namespace

TfSysParam::TfSysParam(QWidget *parent)
    : TfQorCadastro(parent)
{
    fSysParam = this;
    setWindowTitle(QStringLiteral("SYS1400 - Parâmetros do sistema"));
    resize(860, 600);
    // rows are saved and deleted in the grid: F2 and Shift+F2 on the form do nothing
    XollaMain->OnSalvar = nullptr;
    XollaMain->OnExcluir = nullptr;
    // The four navigation handlers go as well: this form gives the base class no table or key
    // field to navigate by, and the operator moves through the records in the grid.
    XollaMain->OnPrimeiro = nullptr;
    XollaMain->OnAnterior = nullptr;
    XollaMain->OnPosterior = nullptr;
    XollaMain->OnUltimo = nullptr;

    auto *v = new QVBoxLayout(this);
    auto *filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto *gf = new QGridLayout(filtros);
    edFiltro = new TQorEdit(filtros);
    bAtualizar = new TQorBitBtn(QStringLiteral("Atuali&zar"), filtros);
    cbOR = new TQorCheckBox(QStringLiteral("Comparação \"OU\""), filtros);
    cdTela = new TQorComboEdit(filtros);
    cdTela->setMaxLength(7);
    cdTela->setToolTip(QStringLiteral("Grupo de telas"));
    cdTela->setMaximumWidth(130);
    deTela = new TQorEdit(filtros);
    deTela->setFocusPolicy(Qt::NoFocus);
    pDesabilitaCampos(this, {deTela});
    bVisualisar = new TQorBitBtn(QStringLiteral("Parâm. por Tela"), filtros);
    bVisualisar->setToolTip(QStringLiteral("Abrir tela de impressão de relatórios"));
    auto *lbFiltro = new TQorLabel(QStringLiteral("Filtro:"), filtros);
    lbFiltro->setBuddy(edFiltro);
    auto *lbTela = new TQorLabel(QStringLiteral("Tela:"), filtros);
    lbTela->setBuddy(cdTela);
    gf->addWidget(lbFiltro, 0, 0, Qt::AlignRight);
    gf->addWidget(edFiltro, 0, 1, 1, 2);
    gf->addWidget(bAtualizar, 0, 3);
    gf->addWidget(cbOR, 1, 1, 1, 2);
    gf->addWidget(lbTela, 2, 0, Qt::AlignRight);
    gf->addWidget(cdTela, 2, 1);
    gf->addWidget(deTela, 2, 2);
    gf->addWidget(bVisualisar, 2, 3);
    gf->setColumnStretch(2, 1);
    v->addWidget(filtros);

    gdParam = new TQorGrid(this);
    // The order of these columns is a contract: cells are read by number from 1, so column 1 is
    // cdParam, 2 to 4 are the values and 5 is deParam. The select in gdParamAtualizaGrid and the
    // statements built from c[0] to c[4] follow the same order and must change together with it.
    const struct
    {
        const char *titulo;
        int largura;
        bool maiusculas;
    } colunas[] = {{"Parâmetro", 125, true},
                   {"Valor 1", 160, false}, // a folder or a text reads whole, not only its end
                   {"Valor 2", 60, false},
                   {"Valor 3", 60, false},
                   {"Descrição", 241, false}};
    for (const auto &c : colunas) {
        TQorColumn *col = gdParam->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetCharCase(c.maiusculas ? ecUpperCase : ecNormal);
    }
    // the key column reads a key of the longest length the parameters allow by default (25
    // characters) whole: the operator has no other place to read it
    TQorColumn *chave = gdParam->Columns()->Items(0);
    chave->SetWidth(qMax(chave->Width(), gdParam->fontMetrics().horizontalAdvance(QString(25, u'D')) + 8));
    gdParam->ConfirmarSalvar = true;
    v->addWidget(gdParam, 1);

    auto *lbDesc = new TQorLabel(QStringLiteral("Descrição:"), this);
    DeParam = new TQorMemo(this);
    DeParam->CharCase = ecNormal;
    DeParam->setMaximumHeight(80);
    lbDesc->setBuddy(DeParam);
    v->addWidget(lbDesc);
    v->addWidget(DeParam);
    auto *botoes = new QHBoxLayout;
    bSalvar = new TQorBitBtn(QStringLiteral("Salvar Descrição"), this);
    bInsert = new TQorBitBtn(QStringLiteral("insert >>"), this);
    bUpdate = new TQorBitBtn(QStringLiteral("update >>"), this);
    botoes->addWidget(bSalvar);
    botoes->addWidget(bInsert);
    botoes->addWidget(bUpdate);
    botoes->addStretch(1);
    v->addLayout(botoes);
    mmSQL = new TQorMemo(this);
    mmSQL->CharCase = ecNormal;
    mmSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmSQL->setMaximumHeight(70);
    v->addWidget(mmSQL);

    auto *tipo = new QHBoxLayout;
    LbCdTpSistema = new TQorLabel(QStringLiteral("Tipo de Sistema:"), this);
    CdTpSistema = new TQorComboEdit(this);
    CdTpSistema->setMaxLength(2);
    CdTpSistema->LPadZeros = true;
    CdTpSistema->setMaximumWidth(60);
    LbCdTpSistema->setBuddy(CdTpSistema);
    DeTpSistema = new TQorEdit(this);
    DeTpSistema->setFocusPolicy(Qt::NoFocus);
    pDesabilitaCampos(this, {DeTpSistema});
    bTpSistema = new TQorBitBtn(QStringLiteral("Tipo"), this);
    bTpSistema->setToolTip(QStringLiteral("Altera Tipo do Sistema"));
    tipo->addWidget(LbCdTpSistema);
    tipo->addWidget(CdTpSistema);
    tipo->addWidget(DeTpSistema, 1);
    tipo->addWidget(bTpSistema);
    v->addLayout(tipo);

    for (QWidget *w : {static_cast<QWidget *>(edFiltro), static_cast<QWidget *>(cdTela),
                       static_cast<QWidget *>(CdTpSistema), static_cast<QWidget *>(DeParam),
                       static_cast<QWidget *>(mmSQL), static_cast<QWidget *>(gdParam),
                       static_cast<QWidget *>(cbOR), static_cast<QWidget *>(bAtualizar),
                       static_cast<QWidget *>(bVisualisar), static_cast<QWidget *>(bSalvar),
                       static_cast<QWidget *>(bInsert), static_cast<QWidget *>(bUpdate),
                       static_cast<QWidget *>(bTpSistema)})
        pLigaControle(w);
    // the search button of the type code: F4 only
    CdTpSistema->OnButtonClick = nullptr;
    FocoLimpar = edFiltro;

    connect(bAtualizar, &QPushButton::clicked, this, [this] { gdParamAtualizaGrid(bAtualizar); });
    // The sender decides which report is printed: bVisualisar selects the one by screen, and any
    // other sender gets the plain parameter report.
    connect(bVisualisar, &QPushButton::clicked, this, [this] { XollaMainRelatorio(bVisualisar); });
    connect(bSalvar, &QPushButton::clicked, this, [this] { bSalvarClick(); });
    // Both buttons share pGeraSQL, which compares the sender with bInsert to choose the statement.
    connect(bInsert, &QPushButton::clicked, this, [this] { pGeraSQL(bInsert); });
    connect(bUpdate, &QPushButton::clicked, this, [this] { pGeraSQL(bUpdate); });
    connect(bTpSistema, &QPushButton::clicked, this, [this] { bTpSistemaClick(); });
    gdParam->OnAtualizaGrid = [this](QObject *s) { gdParamAtualizaGrid(s); };
    gdParam->OnValidaGrid = [this](QObject *s, QChar t, int o, int i) { gdParamValidaGrid(s, t, o, i); };
    gdParam->OnSalvar = [this](QObject *s) { gdParamSalvar(s); };
    gdParam->OnExcluir = [this](QObject *s) { gdParamExcluir(s); };
    gdParam->OnRowEnter = [this](QObject *s, int o, int &n) { gdParamRowEnter(s, o, n); };

    // FormCreate: the type controls are the support user's
    if (!fUsuarioSuporte())
        pEscondeComponentes(this, {LbCdTpSistema, CdTpSistema, DeTpSistema, bTpSistema});
}

// The surrounding sub-window is looked up on the first show rather than in the constructor. The
// flag keeps later shows from connecting again, which would run FormActivate several times for one
// activation.
void TfSysParam::showEvent(QShowEvent *e)
{
    TfQorCadastro::showEvent(e);
    // as a child window its activations come from the sub-window around it
    if (!m_ligadoJanela) {
        m_ligadoJanela = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(this)))
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates antes, Qt::WindowStates agora) {
                        // Only the change from inactive to active counts. The signal also comes
                        // for changes such as maximizing an already active window, and those must
                        // not reload the type.
                        if ((agora & Qt::WindowActive) && !(antes & Qt::WindowActive))
                            FormActivate();
                    });
    }
}

// Covers the case where the form is a top-level window; embedded in a sub-window, isWindow() is
// false and the connection made in showEvent does the work. The event also arrives on losing
// activation, which isActiveWindow() filters out.
void TfSysParam::changeEvent(QEvent *e)
{
    TfQorCadastro::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        FormActivate();
}

// Runs at each activation and puts the type marked as current (IDSYSATUAL = 'S') into the two type
// fields, so a different code typed there is replaced when the user leaves the window and comes
// back. For other users the fields are hidden and no query is made.
void TfSysParam::FormActivate()
{
    if (!fUsuarioSuporte())
        return;
    const int r = fSQLSelect(this, {QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema")},
                             QStringLiteral("SysTpSistema Sys "), QStringLiteral("Sys.IDSYSATUAL = 'S' "),
                             {CdTpSistema, DeTpSistema});
    if (r == kSQLErro)
        qordialogs::warn(this, QStringLiteral("Nenhuma configuração ativa foi Encontrada. Contate suporte técnico."));
}

// Returns the condition without the word "where", or an empty text when neither filter is filled,
// so callers must handle the empty case. Each word gives one bracketed group that matches in
// deParam or in cdParam, and the groups are joined by OR when the box is checked, otherwise by
// AND. With "porta nfe" the space is at index 5, so the first pass takes "porta" and leaves "nfe",
// which the second pass takes whole: ( (%porta%) AND (%nfe%) ).
QString TfSysParam::fMontaFiltro()
{
    QString r;
    const QString texto = edFiltro->text().trimmed();
    if (edFiltro->text() != texto)
        edFiltro->setText(texto);
    if (!texto.isEmpty()) {
        r = QStringLiteral("(");
        QString resto = texto;
        while (!resto.isEmpty()) {
            QString palavra;
            if (resto.trimmed().contains(u' ')) {
                const qsizetype b = resto.indexOf(u' ');
                palavra = resto.left(b);
                resto = resto.mid(b + 1);
            } else {
                palavra = resto;
                resto.clear();
            }
            const QString w = fAspas(u'%' + palavra.trimmed() + u'%');
            r += QStringLiteral(" ( ") + janela(w, QStringLiteral("001 for 250")) + janela(w, QStringLiteral("200 for 400")) +
                 janela(w, QStringLiteral("350 for 500")) + QStringLiteral("UDF_COLLATEBR(upper(SysParam.cdParam)) like UDF_COLLATEBR(") +
                 w + QStringLiteral(") ") + QStringLiteral(") ");
            // The connective is added only while text remains, so the last group is never followed
            // by a dangling OR or AND.
            if (!resto.trimmed().isEmpty())
                r += u' ' + (cbOR->isChecked() ? QStringLiteral("OR") : QStringLiteral("AND")) + u' ';
        }
        // Closes the bracket around all the words. Without it, the screen condition joined by
        // "and" below would bind only to the last word of an OR search.
        r += QStringLiteral(" ) ");
    }
    if (!cdTela->Text().isEmpty()) {
        if (!r.isEmpty())
            r += QStringLiteral(" and ");
        // Names SysTelaParam, so a query that uses this filter must bring that table in whenever
        // cdTela is filled. gdParamAtualizaGrid adds the join under the same test, and the report
        // by screen renames the prefix.
        r += QStringLiteral(" SysTelaParam.CdTela = ") + fAspas(cdTela->Text());
    }
    return r;
}

void TfSysParam::gdParamAtualizaGrid(QObject *)
{
    const QString f = fMontaFiltro();
    QString tail = QStringLiteral("from sysParam ");
    // Although this is a left join, the filter also requires SysTelaParam.CdTela to equal the
    // code, which drops the parameters with no matching row. The grid therefore shows only those
    // linked to the chosen screen.
    if (!cdTela->Text().isEmpty())
        tail += QStringLiteral("Left Join SysTelaParam On (SysTelaParam.CdParam = SysParam.CdParam and SysTelaParam.CdTela = ") +
                fAspas(cdTela->Text()) + u')';
    if (!f.isEmpty())
        tail += QStringLiteral("where ") + f;
    tail += QStringLiteral(" order by 1");
    pPreencheGridSQL(this, gdParam,
                     {QStringLiteral("sysParam.cdParam"), QStringLiteral("sysParam.vlParam1"),
                      QStringLiteral("sysParam.vlParam2"), QStringLiteral("sysParam.vlParam3"),
                      QStringLiteral("sysParam.deParam")},
                     tail);
    // The memo is not bound to the grid, so it has to be refilled by hand after a reload, just as
    // gdParamRowEnter does on a change of row.
    DeParam->setText(gdParam->AsStr(5, gdParam->CurrentRow()));
}

// The code is locked on filled rows because the update in gdParamSalvar finds its record by the
// code in the grid: an edited code would address another parameter or none. The memo is
// overwritten with the new row's description, so text typed there and not yet saved is lost on
// moving.
void TfSysParam::gdParamRowEnter(QObject *, int, int &newRow)
{
    // a code is typed only on a new row
    gdParam->Columns()->Items(0)->SetReadOnly(!gdParam->IsBlankRow(newRow));
    DeParam->setText(gdParam->AsStr(5, newRow));
}

// Checks the code when the whole row is validated ('R') or when the cursor leaves column 1 ('C'),
// and ignores other calls. It only ever raises Erro, so a caller that wants a fresh answer must
// lower it first, as gdParamSalvar does.
void TfSysParam::gdParamValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    if (idType != u'R' && !(idType == u'C' && itemOut == 1))
        return;
    const int linha = gdParam->CurrentRow();
    const QString codigo = gdParam->AsStr(1, linha).trimmed();
    if (codigo.isEmpty()) {
        pMensagem(this, nullptr, 1, 1);
        gdParam->GoToCol(1);
        gdParam->Erro = true;
    }
}

// Validates the current row and writes it, telling the grid the outcome through Erro. The cells
// are read by numbers 1 to 5 but land in c[0] to c[4], so c[0] is the code.
void TfSysParam::gdParamSalvar(QObject *)
{
    gdParam->Erro = false;
    gdParamValidaGrid(gdParam, u'R', 0, 0);
    if (gdParam->Erro)
        return;
    const int l = gdParam->CurrentRow();
    QStringList c;
    for (int i = 1; i <= 5; ++i)
        c << fAspas(gdParam->AsStr(i, l));
    QString sql;
    if (gdParam->Situacao == gsInc)
        sql = QStringLiteral("insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values ( ") + c[0] + u',' +
              c[1] + u',' + c[2] + u',' + c[3] + u',' + c[4] + u')';
    else
        sql = QStringLiteral("update sysParam set vlParam1 = ") + c[1] + QStringLiteral(",vlParam2 = ") + c[2] +
              QStringLiteral(",vlParam3 = ") + c[3] + QStringLiteral(",deParam  = ") + c[4] +
              QStringLiteral(" where cdParam = ") + c[0];
    // Zero means success. The row then passes to gsAlt, so that saving it a second time updates
    // the record instead of inserting the same code again.
    if (fSQLExec(this, {sql}, true, true, true, true, false) != 0)
        gdParam->Erro = true;
    else
        gdParam->Situacao = gsAlt;
}

// Deletes by the code of the current row; a result other than zero is passed to the grid through
// Erro.
void TfSysParam::gdParamExcluir(QObject *)
{
    const QString codigo = gdParam->AsStr(1, gdParam->CurrentRow());
    if (fSQLDelete(this, QStringLiteral("SYSPARAM"), QStringLiteral("cdparam = ") + fAspas(codigo), true) != 0)
        gdParam->Erro = true;
}

// Text typed in the memo reaches the grid only here, so the copy to column 5 must come before the
// save, which reads the cells. The whole row is saved, including values changed in its other
// columns.
void TfSysParam::bSalvarClick()
{
    gdParam->SetCellText(5, gdParam->CurrentRow(), DeParam->Text());
    gdParam->Salvar();
}

// Only writes the statement for the current row into mmSQL, for copying; nothing is executed. The
// row need not be saved, as the text comes from the cells in the grid.
void TfSysParam::pGeraSQL(QObject *sender)
{
    mmSQL->clear();
    const int l = gdParam->CurrentRow();
    auto q = [](const QString &x) { return fAspas(x); };
    // Blank values become NULL, while the code is always quoted through q. A row with code ABC,
    // value 1 of 5 and a blank value 2 gives 'ABC','5', NULL and so on.
    auto n = [](const QString &x) { return x.trimmed().isEmpty() ? QStringLiteral(" NULL ") : fAspas(x); };
    QStringList c;
    for (int i = 1; i <= 5; ++i)
        c << gdParam->AsStr(i, l);
    // the statements carry the support user's code, for scripts run at an installation
    const QString s = q(QStringLiteral("zdk"));
    QStringList linhas;
    if (sender == bInsert) {
        linhas << QStringLiteral("insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) ")
               << QStringLiteral("values (") + q(c[0]) + u',' + n(c[1]) + u',' + n(c[2]) + u',' + n(c[3]) + u',' + n(c[4]) +
                      u',' + s + QStringLiteral(");")
               << QStringLiteral("commit;");
    } else {
        linhas << QStringLiteral("update sysParam set vlParam1  = ") + n(c[1]) + QStringLiteral(", vlParam2  = ") + n(c[2]) +
                      QStringLiteral(", vlParam3  = ") + n(c[3]) + QStringLiteral(", deParam   = ") + n(c[4]) +
                      QStringLiteral(", cdUsuaAlt = ") + s + QStringLiteral(" where cdParam = ") + q(c[0]) + u';'
               << QStringLiteral("commit;");
    }
    mmSQL->setPlainText(linhas.join(u'\n'));
}

// Looks up the description of the type or screen code just typed. A found record fills the
// description field; a missing one shows a message and raises XollaMain->Erro; any other failure
// raises Erro with no message from here. An empty code is accepted, since both fields are
// optional.
void TfSysParam::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == CdTpSistema) {
        // While the form is in the cleared state, the type is left as it is and not looked up.
        if (XollaMain->Situacao == stLim)
            return;
        DeTpSistema->clear();
        const QString codigo = CdTpSistema->Text().trimmed();
        if (codigo.isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("Sys.DeTpSistema")}, QStringLiteral("SysTpSistema Sys"),
                                 QStringLiteral("Sys.CdTpSistema = ") + fAspas(codigo), {DeTpSistema});
        if (r == kSQLSemRegistro)
            pMensagem(this, CdTpSistema, 3, 1);
        if (r != kSQLOk)
            XollaMain->Erro = true;
    } else if (sender == cdTela) {
        const QString codigo = cdTela->Text().trimmed();
        if (codigo.isEmpty())
            return;
        const int r = fSQLSelect(this, {QStringLiteral("deTela")}, QStringLiteral("SysTela"),
                                 QStringLiteral("cdTela = ") + fAspas(codigo), {deTela});
        if (r == kSQLSemRegistro)
            pMensagem(this, cdTela, 1, 1003);
        if (r != kSQLOk)
            XollaMain->Erro = true;
    }
}

void TfSysParam::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, edFiltro);
}

void TfSysParam::XollaMainPesquisar(QObject *sender)
{
    if (sender == CdTpSistema)
        pConsulta(this, QStringLiteral("CnsSysTpSistema"), CdTpSistema, 1);
    else if (sender == cdTela)
        pConsulta(this, QStringLiteral("CnsSysTela"), cdTela, 1);
}

void TfSysParam::XollaMainRelatorio(QObject *sender)
{
    QString f = fMontaFiltro();
    // The report receives the filter as a condition in a list, so an empty one is replaced by a
    // condition that is always true.
    if (f.isEmpty())
        f = QStringLiteral("2=2");
    QString modelo = QStringLiteral("UFrSysParam");
    if (sender == bVisualisar) {
        modelo = QStringLiteral("UFrSysParamPorTela");
        // The report by screen uses other table aliases, so the prefixes written by fMontaFiltro
        // are changed: SysTelaParam.CdTela becomes TelaParam.CdTela and SysParam.cdParam becomes
        // p.cdParam. The replacement is case-sensitive, so the spelling in fMontaFiltro and here
        // must stay the same.
        f.replace(QStringLiteral("SysTelaParam."), QStringLiteral("TelaParam."));
        f.replace(QStringLiteral("SysParam."), QStringLiteral("p."));
    }
    pRelatorioFRSimples(this, modelo, {}, {}, {}, {}, {QStringLiteral("1=1")}, {f}, u'T');
}

// Turns the rows now in the grid into insert statements and stores them in DESYSPARAM of the typed
// system type, replacing its previous content. The source is the grid and not the table: a filter
// applied beforehand limits the script to the rows shown, and edits not yet saved are included.
void TfSysParam::bTpSistemaClick()
{
    // the type's scripts are the support user's, whatever the screen shows
    if (!fUsuarioSuporte())
        return;
    const QString tipo = CdTpSistema->Text().trimmed();
    if (tipo.isEmpty())
        return;
    if (!fConfirmaTipoSistema())
        return;
    const QString usuario = fAspas(fUsuarioAtual());
    QString script;
    for (int l = 1; l <= gdParam->RowCount(); ++l) {
        // Skips empty lines such as the one for a new record, which would give an insert without a
        // code.
        if (gdParam->IsBlankRow(l))
            continue;
        QStringList c;
        for (int i = 1; i <= 5; ++i)
            c << fAspas(gdParam->AsStr(i, l));
        script += QStringLiteral("insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) ") +
                  QStringLiteral("values (") + c.join(u',') + u',' + usuario + u')' + kCrLf;
    }
    script = fVaziosComoNulo(script);
    // The file must be written before the database is touched; if that fails, the type keeps its
    // old script. The same text, with the same closing line break, is bound to the update below.
    if (!fGravaArquivoScript(QStringLiteral("SysParam.Txt"), script + kCrLf))
        return;
    // the file holds the parameters' hashes: it does not outlive the capture, whatever its end
    const auto apaga = qScopeGuard([] { QFile::remove(fArquivoScript(QStringLiteral("SysParam.Txt"))); });
    // the script goes in as a bound value, never as part of the statement's text
    const QString sql = QStringLiteral("Update SysTpSistema set DESYSPARAM = ? , CdUsuaAlt = ") + usuario +
                        QStringLiteral(" Where CDTPSISTEMA = ") + fAspas(tipo);
    try {
        // a lost link is told as every save tells it
        const bool gravou = fGravaPropria(this, [&](fb::Attachment &db, fb::Transaction &tr) {
            fb::Statement st(db, tr, sql);
            // Index 0 is the statement's only placeholder. Because the script is bound, the error
            // message below can append sql without showing the parameters' contents.
            st.bind(0, fb::Param(script + kCrLf));
            st.execute();
        });
        // Leaves without the success message when the write did not go through; database errors
        // thrown as fb::Error take the other way out, through the catch.
        if (!gravou)
            return;
    } catch (const fb::Error &e) {
        pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na execução: ") + e.message() + kCrLf + sql);
        return;
    }
    qordialogs::inform(this, QStringLiteral("Alterações Realizadas com Sucesso."));
}
