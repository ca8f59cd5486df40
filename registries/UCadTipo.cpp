/*
 * Builds the type screen, with its numbered key and one description, and leaves loading and saving
 * to the inherited logic. Its own rule is the duplicate check in pAntesCarregar, which queries the
 * table and refuses the step when another code already holds the description.
 */
#include "UCadTipo.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "UQorCadastroLayout.h"

TfCadTipo::TfCadTipo(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadTipo = this;
    setWindowTitle(QStringLiteral("Cadastro de Tipos"));
    QorCadastroLayout lay(this);
    cdTipo = lay.comboEdit(QStringLiteral("Código:"), 3, true);
    deTipo = lay.edit(QStringLiteral("Nome:"));
    deTipo->setMaxLength(100);
    cdTipo->setObjectName(QStringLiteral("cdTipo"));
    deTipo->setObjectName(QStringLiteral("deTipo"));
    lay.fim();

    Disparo = dsTag;
    cdTipo->Tag = 10;
    deTipo->Tag = 20;
    Tabela = QStringLiteral("cadTipo");
    CampoChave = QStringLiteral("cdTipo");
    Chave = cdTipo;
    Numera = true;
    Carga.campos = {QStringLiteral("deTipo")};
    Carga.controles = {deTipo};
    Requeridos = {deTipo};
    pAdicionaColuna(QStringLiteral("deTipo"), deTipo);
    pAdicionaConsulta(cdTipo, QStringLiteral("CnsCadTipo"));
    TabelaNavegacao = QStringLiteral("CadTipo a");
    CampoNavegacao = QStringLiteral("a.cdTipo");
    ControlesLimpar = {cdTipo, deTipo};
}

bool TfCadTipo::pAntesCarregar(QObject *sender)
{
    // a code chosen in the look-up or reached by the move keys brings its own description:
    // the one on the screen is the record being left, no duplicate typed by the operator
    if (fTrocandoRegistro() && fNaChave(sender))
        return true;
    // Both sides are put in upper case, so "Pneu" typed on the screen matches a stored "PNEU".
    QString sql = QStringLiteral("Select cdTipo from cadTipo where Upper(deTipo) = ") + fAspas(deTipo->text().toUpper());
    const QString chave = cdTipo->Text();
    // A record being edited must not clash with itself: with code 7 on the screen, row 7 is left
    // out. A blank code has no row of its own yet, so the whole table is compared.
    if (!chave.trimmed().isEmpty())
        sql += QStringLiteral(" and ") + QStringLiteral("cdTipo <> ") + fAspas(chave);
    if (fSQLValor(this, sql).toString().isEmpty())
        return true;
    pMensagem(this, deTipo, 3, 556);
    XollaMain->Erro = true;
    return false;
}
