/*
 * Lists the user groups for one user, ticked where he belongs, and keeps each tick as the presence
 * of a row in admGrpAcesso. ValidaCampos loads the user's name and has the grid refilled, AtlzGrid
 * builds the query for the rows, and GridSalvar writes the pair of the current row at once. The
 * user code on the screen is the state they share: both the query and the writes read it.
 */
#include "UAdmGrpAcesso.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UAdmComum.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorGridFill.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QShortcut>

TfAdmGrpAcesso::TfAdmGrpAcesso(QWidget *parent)
    : TfQorCadastro(parent)
{
    fAdmGrpAcesso = this;
    setWindowTitle(QStringLiteral("ADM1400 - Administração de acessos"));
    resize(480, 420);
    QorCadastroLayout lay(this);
    cdUsua = lay.comboEdit(QStringLiteral("Usuário:"), 3, false);
    cdUsua->setObjectName(QStringLiteral("cdUsua"));
    cdUsua->CharCase = ecLowerCase;
    cdUsua->Required = true;
    nmUsua = lay.nome();
    nmUsua->setObjectName(QStringLiteral("nmUsua"));
    Grid = new TQorGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    const struct
    {
        const char *titulo;
        int largura;
        TQorTypeColumn tipo;
        bool somenteLeitura;
    } colunas[] = {{"S/N", 40, tcCheckBox, false}, {"Grupo", 50, tcString, true}, {"Nome do Grupo", 260, tcString, true}};
    // The order of the columns is a contract: cells are addressed from 1, so GridSalvar reads the
    // tick in column 1 and the group code in column 2, and AtlzGrid selects its fields in this
    // same order.
    for (const auto &c : colunas) {
        TQorColumn *col = Grid->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetTypeColumn(c.tipo);
        col->SetReadOnly(c.somenteLeitura);
    }
    Grid->ConfirmarSalvar = true;
    // one row per group there is: no blank row for a new one after the last
    Grid->AcrescentaLinhas = false;
    lay.linha(Grid);
    Grid->OnAtualizaGrid = [this](QObject *s) { AtlzGrid(s); };
    Grid->OnSalvar = [this](QObject *s) { GridSalvar(s); };

    Disparo = dsSender;
    pAdicionaConsulta(cdUsua, QStringLiteral("CnsAdmUsua"));
    ControlesLimpar = {cdUsua, nmUsua, Grid};
    FocoLimpar = cdUsua;

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

void TfAdmGrpAcesso::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    // Only the user code is checked here; another sender merely resets the error flag.
    if (sender != cdUsua)
        return;
    // Anything but kSQLOk takes this branch, so a failed query is handled like an unknown user.
    if (fSQLSelect(this, {QStringLiteral("nmUsua")}, QStringLiteral("admUsua"),
                   QStringLiteral("cdUsua = ") + fAspas(cdUsua->Text()), {nmUsua})
        != kSQLOk) {
        // the groups of the user shown before are not his: nothing is listed
        pLimpaCampos(this, {Grid}, nullptr);
        pMensagem(this, cdUsua, 3, 251);
        XollaMain->Erro = true;
        return;
    }
    // Reached only with a user that was found, so the list is built for a code that exists.
    Grid->Atualiza(this);
}

void TfAdmGrpAcesso::AtlzGrid(QObject *)
{
    const QString oculta =
        fIIf(fUsuarioSuporte(), QStringLiteral(" "),
             QStringLiteral("WHERE UDF_TRIM(ADMGRPUSUA.DEGRPUSUA) <> 'QORVANE' AND ADMGRPUSUA.CDGRPUSUA <> '99' "));
    // The user's code is tested in the ON clause, not in the WHERE, so groups he is not in still
    // come back, with a null cdUsua. A user in group 01 but not in 02 gets the rows TRUE 01 and
    // FALSE 02; in the WHERE, the test would drop the second one and it could not be ticked.
    pPreencheGridSQL(this, Grid,
                     {QStringLiteral("(case when admGrpAcesso.Cdusua is null then 'FALSE' else 'TRUE' end) idSN"),
                      QStringLiteral("admGrpUsua.CdGrpUsua"), QStringLiteral("deGrpUsua")},
                     QStringLiteral("From admGrpUsua left join admGrpAcesso on (admGrpAcesso.CdGrpUsua = "
                                    "admGrpUsua.CdGrpUsua and admGrpAcesso.cdUsua = ")
                         + fAspas(cdUsua->Text()) + QStringLiteral(") ") + oculta
                         + QStringLiteral("order by admGrpUsua.CdGrpUsua"));
}

void TfAdmGrpAcesso::GridSalvar(QObject *)
{
    Grid->Erro = false;
    const int linha = Grid->CurrentRow();
    const QString usuario = cdUsua->Text();
    const QString grupo = Grid->AsStr(2, linha).trimmed();
    // a row without a user or a group is refused in words, as the other grids refuse theirs
    if (usuario.trimmed().isEmpty()) {
        pMensagem(this, cdUsua, 3, 1);
        Grid->Erro = true;
        return;
    }
    if (grupo.isEmpty()) {
        pMensagem(this, nullptr, 3, 1002);
        Grid->Erro = true;
        return;
    }
    const QString filtro =
        QStringLiteral("cdusua = ") + fAspas(usuario) + QStringLiteral(" and cdgrpusua = ") + fAspas(grupo);
    // Stays 0 when the row is ticked and the pair is already stored: there is nothing to write and
    // that counts as success.
    int r = 0;
    if (Grid->GetAsBln(1, linha)) {
        // Looks for the pair first, so saving a ticked row twice does not insert it twice.
        const QString v = fSQLValor(this, QStringLiteral("select cdusua from admGrpAcesso where ") + filtro).toString();
        if (v.isEmpty())
            r = fSQLInsert(this, QStringLiteral("admGrpAcesso"), {QStringLiteral("cdusua"), QStringLiteral("cdgrpusua")},
                           {usuario, grupo}, true);
    } else {
        r = fSQLDelete(this, QStringLiteral("admGrpAcesso"), filtro, true);
    }
    // a refused write keeps the row marked, so the grid does not show what was not stored
    Grid->Erro = r != 0;
}
