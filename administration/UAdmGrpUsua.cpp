/*
 * Maintains the user groups: code, description and a flag for limiting by region. The constructor
 * describes the table, key, load and navigation to the base form as data, and the two overrides
 * write: XollaMainSalvar inserts or updates according to Situacao, XollaMainExcluir removes the
 * group together with the rows that refer to it. The load and the navigation both append the text
 * of fOcultaSuporte, so they hide the same group.
 */
#include "UAdmGrpUsua.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UAdmComum.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorExec.h"
#include "UQorMsg.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QShortcut>

// The text starts with AND, so it can only follow an existing condition. Both %1 marks take the
// alias: with "a" it tests a.DEGRPUSUA and a.CDGRPUSUA, and the alias must be the one the query's
// FROM uses.
QString TfAdmGrpUsua::fOcultaSuporte(const QString &alias)
{
    return fIIf(fUsuarioSuporte(), QStringLiteral(" "),
                QStringLiteral(" AND UDF_TRIM(%1.DEGRPUSUA) <> 'QORVANE' AND %1.CDGRPUSUA <> '99' ").arg(alias));
}

TfAdmGrpUsua::TfAdmGrpUsua(QWidget *parent)
    : TfQorCadastro(parent)
{
    fAdmGrpUsua = this;
    setWindowTitle(QStringLiteral("ADM1300 - Cadastro de grupos de usuários"));
    resize(460, 180);
    QorCadastroLayout lay(this);
    cdGrpUsua = lay.comboEdit(QStringLiteral("Código:"), 2, true);
    cdGrpUsua->setObjectName(QStringLiteral("cdGrpUsua"));
    deGrpUsua = lay.edit(QStringLiteral("Descrição:"));
    deGrpUsua->setObjectName(QStringLiteral("deGrpUsua"));
    deGrpUsua->setMaxLength(25);
    deGrpUsua->OnExit = nullptr; // only the code checks on its exit
    idLimitarPorRegiao = lay.checkBox(QStringLiteral("Limitar por Região"));
    idLimitarPorRegiao->setObjectName(QStringLiteral("idLimitarPorRegiao"));
    idLimitarPorRegiao->ValueChecked = QStringLiteral("S");
    idLimitarPorRegiao->ValueUnchecked = QStringLiteral("N");
    // A new group whose box is left alone is therefore saved with N, not with a blank.
    idLimitarPorRegiao->setValue(QStringLiteral("N"));
    lay.fim();

    Disparo = dsSender;
    ZeraErro = true;
    Tabela = QStringLiteral("admGrpUsua");
    CampoChave = QStringLiteral("cdGrpUsua");
    Chave = cdGrpUsua;
    // Fields and controls pair up by position, so the two lists must keep the same order and
    // length.
    Carga.campos = {QStringLiteral("deGrpUsua"), QStringLiteral("idLimitarPorRegiao")};
    Carga.controles = {deGrpUsua, idLimitarPorRegiao};
    // A function rather than a fixed text, because the code has to be read when the load runs, not
    // when the form is built.
    Carga.complemento = [this] {
        return QStringLiteral("from admGrpUsua where cdGrpUsua = ") + fAspas(cdGrpUsua->Text()) + QStringLiteral(" ")
               + fOcultaSuporte(QStringLiteral("ADMGRPUSUA"));
    };
    Requeridos = {cdGrpUsua, deGrpUsua};
    pAdicionaConsulta(cdGrpUsua, QStringLiteral("CnsAdmGrpUsua"));
    // The alias declared here is the one FiltroNavegacao passes to fOcultaSuporte.
    TabelaNavegacao = QStringLiteral("admGrpUsua a");
    CampoNavegacao = QStringLiteral("a.cdGrpUsua");
    FiltroNavegacao = [] { return fOcultaSuporte(QStringLiteral("a")); };

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

void TfAdmGrpUsua::XollaMainSalvar(QObject *)
{
    XollaMain->Erro = false;
    // Passing XollaMain as the sender marks this check as one made for a save.
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    const QString codigo = cdGrpUsua->Text();
    const QStringList campos = {QStringLiteral("deGrpUsua"), QStringLiteral("idLimitarPorRegiao")};
    // Same order as campos. The code is put in front only for the insert; an update uses it just
    // to find the row, so a save does not rename a group.
    const QVariantList valores = {deGrpUsua->text(), idLimitarPorRegiao->Value()};
    // Starts as a failure, so a Situacao other than stInc or stAlt ends with Erro set and not as a
    // save.
    int r = 1;
    if (XollaMain->Situacao == stInc) {
        r = fSQLInsert(this, QStringLiteral("admGrpUsua"), QStringList{QStringLiteral("cdGrpUsua")} + campos,
                       QVariantList{codigo} + valores, true);
        // the group is a change only once it exists
        if (r == 0)
            XollaMain->Situacao = stAlt;
    } else if (XollaMain->Situacao == stAlt) {
        r = fSQLUpdate(this, QStringLiteral("admGrpUsua"), campos, valores,
                       QStringLiteral("cdGrpUsua = ") + fAspas(codigo), true);
    }
    if (r == 0)
        XollaMain->Limpar(this);
    else
        XollaMain->Erro = true; // not saved: the screen keeps it, as typed
}

void TfAdmGrpUsua::XollaMainExcluir(QObject *)
{
    if (!qordialogs::confirm(this, QStringLiteral("Deseja excluir o grupo de usuários e TODOS os seus acessos?")))
        return;
    const QString filtro = QStringLiteral("cdGrpUsua = ") + fAspas(cdGrpUsua->Text());
    // The rows holding the group's code go before the group itself, so no right or membership is
    // left pointing at a group that is gone.
    const int r = fSQLExec(this,
                           {fMontaDelete(QStringLiteral("admAcesso"), filtro),
                            fMontaDelete(QStringLiteral("admGrpAcesso"), filtro),
                            fMontaDelete(QStringLiteral("admGrpUsua"), filtro)},
                           true, true, true, true, false);
    // After a failure the screen keeps the group that was to be deleted.
    if (r == 0)
        XollaMain->Limpar(this);
}
