/*
 * Builds the form that maintains one table, sysgrptela: a code, a description and an order number.
 * The constructor describes the table to the base class as data (key, loaded columns, search,
 * navigation, controls to clear) and adds no handlers of its own. Only the write is coded here, in
 * fGrava, which chooses insert or update from the state held by XollaMain.
 */
#include "USysGrpTela.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorUtils.h"

TfSysGrpTela::TfSysGrpTela(QWidget *parent)
    : TfQorCadastro(parent)
{
    fSysGrpTela = this;
    setWindowTitle(QStringLiteral("SYS1200 - Grupos de Telas do Sistema"));
    resize(460, 200);
    QorCadastroLayout lay(this);
    CdGrpTela = lay.comboEdit(QStringLiteral("Código:"), 3, false);
    CdGrpTela->Required = true;
    DeGrpTela = lay.edit(QStringLiteral("Descrição:"));
    DeGrpTela->CharCase = ecNormal;
    DeGrpTela->setMaxLength(60);
    nuOrder = lay.numeric(QStringLiteral("Ordem:"));
    nuOrder->setDisplayFormat(QStringLiteral("0"));
    nuOrder->setText(QStringLiteral("0"));
    lay.fim();

    Disparo = dsTag;
    ZeraErro = true;
    CdGrpTela->Tag = 10;
    DeGrpTela->Tag = 20;
    nuOrder->Tag = 30;
    Tabela = QStringLiteral("SysGrpTela");
    CampoChave = QStringLiteral("cdGrpTela");
    Chave = CdGrpTela;
    // no required-field check of its own: the key's Required setting guards it
    Carga.campos = {QStringLiteral("deGrpTela"), QStringLiteral("nuOrder")};
    // Matched by position with Carga.campos: a column added to one list needs its control at the
    // same place in the other.
    Carga.controles = {DeGrpTela, nuOrder};
    Carga.limpaNovo = {DeGrpTela};
    pAdicionaConsulta(CdGrpTela, QStringLiteral("CnsSysGrpTela"));
    TabelaNavegacao = QStringLiteral("SysGrpTela a");
    CampoNavegacao = QStringLiteral("a.CdGrpTela");
    ControlesLimpar = {CdGrpTela, DeGrpTela, nuOrder};
}

// In any state other than stInc or stAlt it returns 1 and sends nothing to the database; otherwise
// the result is that of the one statement executed.
int TfSysGrpTela::fGrava()
{
    QString sql;
    if (XollaMain->Situacao == stInc)
        sql = QStringLiteral("insert into sysgrptela (cdGrpTela, deGrpTela, nuOrder) values (") +
              fAspas(CdGrpTela->Text()) + u',' + fAspas(DeGrpTela->text()) + u',' + fAspas(nuOrder->Text()) + u')';
    else if (XollaMain->Situacao == stAlt)
        sql = QStringLiteral("update sysgrptela set DeGrpTela = ") + fAspas(DeGrpTela->text()) +
              QStringLiteral(", nuOrder = ") + fAspas(nuOrder->Text()) + QStringLiteral(" where CdGrpTela = ") +
              fAspas(CdGrpTela->Text());
    else
        return 1;
    return fSQLExecUnico(this, sql);
}
