/*
 * Edits one SYSTELA row on a form that is mostly described rather than coded. The constructor lays
 * out the controls and then fills in the table, key, load columns, group reference and clearing
 * lists that the TfQorCadastro base works from. Saving and deleting build their own SQL here, with
 * the state of XollaMain choosing between insert and update. The group's caption is tidied after a
 * load and after a validation. A button writes the same row out as script text, built separately
 * from the save.
 */
#include "USysTela.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorExec.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QGridLayout>

namespace {

// A check box that speaks S and N, the letters the table's flag columns hold, and starts at N so
// that a new form has a definite value.
TQorCheckBox *caixaSN(QorCadastroLayout &lay, const QString &legenda)
{
    TQorCheckBox *c = lay.checkBox(legenda);
    c->ValueChecked = QStringLiteral("S");
    c->ValueUnchecked = QStringLiteral("N");
    c->setValue(QStringLiteral("N"));
    return c;
}

TQorNumericEdit *numero(QorCadastroLayout &lay, const QString &rotulo)
{
    TQorNumericEdit *n = lay.numeric(rotulo);
    n->setDisplayFormat(QStringLiteral("0"));
    n->setText(QStringLiteral("0"));
    // Nine digits stop at 999999999, which fits a 32-bit integer (limit 2147483647); a tenth digit
    // could pass it.
    n->setIntegerDigits(9); // the menu places are INTEGER columns
    return n;
}

} // namespace

TfSysTela::TfSysTela(QWidget *parent)
    : TfQorCadastro(parent)
{
    // The global is a QPointer, so it goes back to null by itself when the form is destroyed;
    // opening a second form makes it point to that one.
    fSysTela = this;
    setWindowTitle(QStringLiteral("SYS1100 - Telas do Sistema"));
    resize(620, 560);
    QorCadastroLayout lay(this);
    CdTela = lay.comboEdit(QStringLiteral("Código:"), 7, false);
    DeTela = lay.edit(QStringLiteral("Descrição:"));
    DeTela->setMaxLength(100);
    DeTela->CharCase = ecNormal;
    idSep = caixaSN(lay, QStringLiteral("Separador acima?"));
    cdObj = lay.edit(QStringLiteral("Objeto:"));
    cdObj->setMaxLength(25);
    deParam = lay.edit(QStringLiteral("Parâmetro:"));
    deParam->setMaxLength(25);
    CdGrpTela = lay.comboEdit(QStringLiteral("Grupo:"), 3, false);
    CdGrpTela->Required = true;
    DeGrpTela = lay.nome();
    CdTela->setObjectName(QStringLiteral("CdTela"));
    DeTela->setObjectName(QStringLiteral("DeTela"));
    cdObj->setObjectName(QStringLiteral("cdObj"));
    deParam->setObjectName(QStringLiteral("deParam"));
    CdGrpTela->setObjectName(QStringLiteral("CdGrpTela"));
    DeGrpTela->setObjectName(QStringLiteral("DeGrpTela"));
    idSubMenu = caixaSN(lay, QStringLiteral("Divisor de sub-menu?"));
    IdMostrar = caixaSN(lay, QStringLiteral("Mostrar Usuários?"));
    nuMenu = numero(lay, QStringLiteral("Nro. Menu:"));
    nuSubMenu = numero(lay, QStringLiteral("Nro. Sub-Menu:"));
    nuItSubMenu = numero(lay, QStringLiteral("Nro. do Item do SM:"));
    bSQL = new TQorBitBtn(QStringLiteral("SQL>>"), this);
    lay.campo(QString(), bSQL);
    mmSQL = new TQorMemo(this);
    mmSQL->CharCase = ecNormal;
    // Without wrapping, each generated line stays one visible line, and a long INSERT is read by
    // scrolling sideways.
    mmSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay.linha(mmSQL, false);
    mmSQL->XollaMain = XollaMain;
    lay.fim();
    connect(bSQL, &QPushButton::clicked, this, [this] { bSQLClick(); });

    // The tags follow the order of the controls on the form, with gaps: 45 and 65 sit between the
    // tens, so a control can be added without renumbering. DeGrpTela has the tag of its code
    // control plus 10000 (50 gives 10050).
    Disparo = dsTag;
    ZeraErro = true;
    CdTela->Tag = 10;
    DeTela->Tag = 20;
    idSep->Tag = 30;
    cdObj->Tag = 40;
    deParam->Tag = 45;
    CdGrpTela->Tag = 50;
    DeGrpTela->Tag = 10050;
    idSubMenu->Tag = 60;
    IdMostrar->Tag = 65;
    nuMenu->Tag = 70;
    nuSubMenu->Tag = 80;
    nuItSubMenu->Tag = 90;
    Tabela = QStringLiteral("SysTela");
    CampoChave = QStringLiteral("CdTela");
    Chave = CdTela;
    // The parameter text, the flags and the menu places are not listed, so a screen may be saved
    // without a parameter.
    Requeridos = {CdTela, DeTela, cdObj, CdGrpTela};
    // the load joins the group: a screen whose group is gone loads as a new record
    Carga.campos = {QStringLiteral("deTela"),
                    QStringLiteral("(case when idSep = 'S' then 'TRUE' else 'FALSE' end) idSep"),
                    QStringLiteral("cdObj"),
                    QStringLiteral("systela.deParam"),
                    QStringLiteral("SysTela.cdGrpTela"),
                    QStringLiteral("deGrpTela"),
                    QStringLiteral("nuMenu"),
                    QStringLiteral("nuSubMenu"),
                    QStringLiteral("(case when idSubMenu = 'S' then 'TRUE' else 'FALSE' end) idSubMenu"),
                    QStringLiteral("nuItSubMenu"),
                    QStringLiteral("IdMostrar")};
    // Paired by position with the columns above: the ninth column, idSubMenu, goes to the ninth
    // control. Adding or moving a column means doing the same here, or values land in the wrong
    // controls.
    Carga.controles = {DeTela, idSep, cdObj, deParam, CdGrpTela, DeGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu,
                       IdMostrar};
    // A function rather than a fixed string, because the key has to be read from CdTela at the
    // time of each load; in the constructor it is still empty. cdGrpTela exists in both tables,
    // hence the qualified names.
    Carga.complemento = [this] {
        return QStringLiteral("from SysTela, SysGrpTela where SysTela.cdGrpTela = SysGrpTela.cdGrpTela and cdTela = ") +
               fAspas(CdTela->Text());
    };
    // The key is left out on purpose: the code just typed must survive when the rest is emptied
    // for a new record. ControlesLimpar below does include it.
    Carga.limpaNovo = {DeTela, idSep, cdObj, deParam, CdGrpTela, DeGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu,
                       IdMostrar};
    // Ties the group's code to its name: deGrpTela is looked up in SysGrpTela by cdGrpTela and put
    // in DeGrpTela. The lookup brings the raw caption, which pAposValidar then cleans.
    TReferencia grupo;
    grupo.controle = CdGrpTela;
    grupo.campos = {QStringLiteral("deGrpTela")};
    grupo.tabela = QStringLiteral("SysGrpTela");
    grupo.campoCodigo = QStringLiteral("cdGrpTela");
    grupo.destinos = {DeGrpTela};
    grupo.mensagem = 1001;
    grupo.verificaVazio = true;
    pAdicionaReferencia(grupo);
    pAdicionaConsulta(CdTela, QStringLiteral("CnsSysTela"));
    pAdicionaConsulta(CdGrpTela, QStringLiteral("CnsSysGrpTela"));
    // The alias a given here is the one the navigation field is qualified with; change both
    // together.
    TabelaNavegacao = QStringLiteral("SysTela a");
    CampoNavegacao = QStringLiteral("a.CdTela");
    ControlesLimpar = {CdTela, DeTela, idSep, cdObj, deParam, CdGrpTela, DeGrpTela,
                       nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar};
}

// The group's name is its menu caption: shown as the menu reads it ("&Cadastros" as
// "Cadastros"), once after each read of it.
void TfSysTela::pAposCarregar(int resultado)
{
    // The base goes first, and the caption is touched only after a successful load. Changing the
    // shown text cannot alter the group, since fGrava stores its code and not its name.
    TfQorCadastro::pAposCarregar(resultado);
    if (resultado == kSQLOk)
        DeGrpTela->setText(fSemAcelerador(DeGrpTela->text()));
}

void TfSysTela::pAposValidar(QObject *sender)
{
    // the group's reference read it again (it reads nothing while the screen is cleared)
    if (fNoControle(sender, CdGrpTela) && XollaMain->Situacao != stLim)
        DeGrpTela->setText(fSemAcelerador(DeGrpTela->text()));
}

// Saves the row by insert or update according to the state of XollaMain. Both statements share one
// list of quoted values, so the list's order is a contract with the insert's column list and with
// the indexes in the update.
int TfSysTela::fGrava()
{
    // The key is not in this list: v[0] is deTela, v[5] is nuMenu and v[9] is IdMostrar. A value
    // inserted in the middle shifts every later index.
    const QStringList v = {fAspas(DeTela->text()),    fAspas(idSep->Value()),     fAspas(cdObj->text()),
                           fAspas(deParam->text()),   fAspas(CdGrpTela->Text()),  fAspas(nuMenu->Text()),
                           fAspas(nuSubMenu->Text()), fAspas(idSubMenu->Value()), fAspas(nuItSubMenu->Text()),
                           fAspas(IdMostrar->Value())};
    QString sql;
    if (XollaMain->Situacao == stInc) {
        sql = QStringLiteral("insert into systela (cdTela, deTela, idSep, cdObj, deparam, cdGrpTela, nuMenu, nuSubMenu, "
                             "idSubMenu, nuItSubMenu, IdMostrar) values (") +
              fAspas(CdTela->Text()) + u',' + v.join(u',') + u')';
    } else if (XollaMain->Situacao == stAlt) {
        // The key appears only in the where clause, so an update cannot rename a screen's code.
        sql = QStringLiteral("update systela set DeTela = ") + v[0] + QStringLiteral(",idSep = ") + v[1] +
              QStringLiteral(",cdObj = ") + v[2] + QStringLiteral(",deparam = ") + v[3] +
              QStringLiteral(",cdGrpTela = ") + v[4] + QStringLiteral(",nuMenu = ") + v[5] +
              QStringLiteral(",nuSubMenu = ") + v[6] + QStringLiteral(",idSubMenu = ") + v[7] +
              QStringLiteral(", nuItSubMenu = ") + v[8] + QStringLiteral(",IdMostrar = ") + v[9] +
              QStringLiteral(" where CdTela = ") + fAspas(CdTela->Text());
    } else {
        // In any other state nothing is sent to the database.
        return 1;
    }
    return fSQLExecUnico(this, sql);
}

int TfSysTela::fExclui()
{
    // the screen's rights rows of every group go with it, or neither goes
    const QString chave = fAspas(CdTela->Text());
    // Both deletes use the same quoted code, rights rows first and the screen last, and go to
    // fSQLExec as one list.
    return fSQLExec(this,
                    {QStringLiteral("delete from admacesso where cdtela = ") + chave,
                     QStringLiteral("delete from systela where cdtela = ") + chave},
                    true, true, true, true, false);
}

void TfSysTela::XollaMainRelatorio(QObject *)
{
    pRelatorioFRSimples(this, QStringLiteral("UFRSysTela"), {}, {}, {}, {}, {}, {}, u'T');
}

// Writes three blocks parted by dashes: the procedure call, the insert and the update. They are
// composed here and not taken from fGrava, so a new column must be added in both methods as well
// as in the load lists.
void TfSysTela::bSQLClick()
{
    // shown as the controls stand: no check, no trimming
    auto q = [](const QString &x) { return fAspas(x); };
    // The procedure gets a flag instead of the menu number: exactly 9 gives 'S', while 0 or 10
    // gives 'N'. The other two menu places are not passed to it at all.
    const QString m = nuMenu->Value().raw() == Currency::fromInt(9).raw() ? QStringLiteral("S") : QStringLiteral("N");
    QStringList linhas;
    linhas << QStringLiteral("EXECUTE PROCEDURE PDSYSMENU");
    linhas << u'(' + q(DeTela->text()) + u',' + q(cdObj->text()) + u',' + q(deParam->text()) + u',' +
                  q(CdGrpTela->Text()) + u',' + q(m) + u',' + q(idSep->Value()) + u',' + q(idSubMenu->Value()) + u',' +
                  q(IdMostrar->Value()) + QStringLiteral(",'');");
    linhas << QStringLiteral("-------");
    linhas << QStringLiteral("INSERT INTO SYSTELA (CDTELA, DETELA, IDSEP, CDOBJ, DEPARAM, CDGRPTELA, NUMENU, NUSUBMENU, "
                             "IDSUBMENU, NUITSUBMENU, IDMOSTRAR) ");
    linhas << QStringLiteral("VALUES (") +
                  QStringList{q(CdTela->Text()),    q(DeTela->text()),      q(idSep->Value()),
                              q(cdObj->text()),     q(deParam->text()),     q(CdGrpTela->Text()),
                              q(nuMenu->Text()),    q(nuSubMenu->Text()),   q(idSubMenu->Value()),
                              q(nuItSubMenu->Text()), q(IdMostrar->Value())}
                      .join(u',') +
                  u')';
    linhas << QStringLiteral("-------");
    linhas << QStringLiteral("UPDATE SYSTELA SET ");
    linhas << QStringLiteral("  DETELA = ") + q(DeTela->text()) + QStringLiteral(",  IDSEP = ") + q(idSep->Value()) +
                  QStringLiteral(",  CDOBJ = ") + q(cdObj->text()) + QStringLiteral(",  DEPARAM = ") +
                  q(deParam->text()) + QStringLiteral(",  CDGRPTELA = ") + q(CdGrpTela->Text()) +
                  QStringLiteral(",  NUMENU = ") + q(nuMenu->Text()) + QStringLiteral(",  NUSUBMENU = ") +
                  q(nuSubMenu->Text()) + QStringLiteral(",  IDSUBMENU = ") + q(idSubMenu->Value()) +
                  QStringLiteral(",   NUITSUBMENU = ") + q(nuItSubMenu->Text()) + QStringLiteral(",   IDMOSTRAR = ") +
                  q(IdMostrar->Value()) + u' ';
    linhas << QStringLiteral("WHERE CDTELA = ") + q(CdTela->Text());
    mmSQL->clear();
    mmSQL->setPlainText(linhas.join(u'\n'));
}
