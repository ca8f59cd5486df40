/*
 * Maintains the users, with their default cash desk, employee and options, plus a grid of the
 * branches each may use. ValidaCampos acts on whichever field is its sender: the user code loads
 * the record and sets Situacao to stInc or stAlt, which XollaMainSalvar then follows to insert or
 * update. The grid has its own path: a row is validated, the user is saved first, and the row is
 * then written and the list read again. The code on the screen links both parts, since each query
 * on branches filters by it.
 */
#include "UAdmUsua.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UAdmComum.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorSenha.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QShortcut>

TfAdmUsua::TfAdmUsua(QWidget *parent)
    : TfQorCadastro(parent)
{
    fAdmUsua = this;
    setWindowTitle(QStringLiteral("ADM1200 - Cadastro de usuários"));
    resize(560, 440);
    QorCadastroLayout lay(this);
    CdUsua = lay.comboEdit(QStringLiteral("Código:"), 3, false);
    CdUsua->setObjectName(QStringLiteral("CdUsua"));
    CdUsua->CharCase = ecLowerCase;
    CdUsua->Required = true;
    NmUsua = lay.edit(QStringLiteral("Nome:"));
    NmUsua->setObjectName(QStringLiteral("NmUsua"));
    NmUsua->setMaxLength(50);
    cdCaixa = lay.comboEdit(QStringLiteral("Caixa padrão:"), 4, true);
    cdCaixa->setObjectName(QStringLiteral("cdCaixa"));
    cdCaixa->CharCase = ecLowerCase;
    deCaixa = lay.nome();
    deCaixa->setObjectName(QStringLiteral("deCaixa"));
    cdFunc = lay.comboEdit(QStringLiteral("Funcionário:"), 4, true);
    cdFunc->setObjectName(QStringLiteral("cdFunc"));
    nmFunc = lay.nome();
    nmFunc->setObjectName(QStringLiteral("nmFunc"));
    IdMostraTodosCaixas = lay.checkBox(QStringLiteral("Mostrar Todos os Caixas"));
    IdMostraTodosCaixas->setObjectName(QStringLiteral("IdMostraTodosCaixas"));
    idLimitar = lay.checkBox(QStringLiteral("Com Restrições (no Cadastro de Cliente)"));
    idLimitar->setObjectName(QStringLiteral("idLimitar"));
    // Both start at N, so a user saved with the boxes untouched gets N in the two columns.
    for (TQorCheckBox *c : {IdMostraTodosCaixas, idLimitar}) {
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        c->setValue(QStringLiteral("N"));
    }

    gdAdmUsuaFil = new TQorGrid(this);
    gdAdmUsuaFil->setObjectName(QStringLiteral("gdAdmUsuaFil"));
    const struct
    {
        const char *titulo;
        int largura;
        TQorTypeColumn tipo;
        bool somenteLeitura;
    } colunas[] = {{"Seq.", 40, tcString, true},
                   {"Padrão", 50, tcCheckBox, false},
                   {"Código ", 60, tcString, false},
                   {"Nome Filial", 280, tcString, true}};
    // The order fixes the cell numbers used by the grid's methods, counted from 1: sequence 1,
    // default mark 2, branch code 3, branch name 4. The fields selected in
    // gdAdmUsuaFilAtualizaGrid follow it too.
    for (const auto &c : colunas) {
        TQorColumn *col = gdAdmUsuaFil->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetTypeColumn(c.tipo);
        col->SetReadOnly(c.somenteLeitura);
    }
    // Items counts from 0, unlike the cell calls, so 0 and 2 are the sequence and the branch code,
    // the cells 1 and 3.
    for (int i : {0, 2}) {
        gdAdmUsuaFil->Columns()->Items(i)->SetShowLeftZeros(true);
        gdAdmUsuaFil->Columns()->Items(i)->SetLeftZeros(2);
    }
    gdAdmUsuaFil->ConfirmarSalvar = true;
    lay.linha(gdAdmUsuaFil);
    gdAdmUsuaFil->OnAtualizaGrid = [this](QObject *s) { gdAdmUsuaFilAtualizaGrid(s); };
    gdAdmUsuaFil->OnValidaGrid = [this](QObject *s, QChar t, int o, int i) { gdAdmUsuaFilValidaGrid(s, t, o, i); };
    gdAdmUsuaFil->OnSalvar = [this](QObject *s) { gdAdmUsuaFilSalvar(s); };
    gdAdmUsuaFil->OnExcluir = [this](QObject *s) { gdAdmUsuaFilExcluir(s); };

    XollaMain->PerguntaExcluir = QStringLiteral("Confirma exclusão do usuário e todas as suas permissões?");
    Disparo = dsSender;
    ZeraErro = true;
    Tabela = QStringLiteral("admUsua");
    CampoChave = QStringLiteral("cdUsua");
    Chave = CdUsua;
    FicaNoRegistro = true;
    pAdicionaConsulta(CdUsua, QStringLiteral("CnsAdmUsua"));
    pAdicionaConsulta(cdCaixa, QStringLiteral("CnsCadCaixa"));
    pAdicionaConsulta(cdFunc, QStringLiteral("CnsCadFunc"));
    TabelaNavegacao = QStringLiteral("AdmUsua a");
    CampoNavegacao = QStringLiteral("a.CdUsua");
    ControlesLimpar = {CdUsua, NmUsua, cdCaixa, deCaixa, gdAdmUsuaFil, IdMostraTodosCaixas, cdFunc, nmFunc, idLimitar};
    FocoLimpar = CdUsua;

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

// Checks what the sender stands for: one field, or the whole screen when it is XollaMain. The
// first failure sets Erro, which callers test, and ends the method, so one message is shown at a
// time. Checks that depend on a lookup are skipped while Situacao is stLim, a screen with no
// record on it.
void TfAdmUsua::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    const bool salvar = sender == XollaMain;
    if (salvar) {
        // Trimmed before it is measured, so blanks cannot make up the three characters: "ab "
        // counts as two and is refused.
        CdUsua->SetTextWhole(CdUsua->Text().trimmed());
        if (CdUsua->Text().isEmpty()) {
            pMensagem(this, CdUsua, 3, 1);
            XollaMain->Erro = true;
            return;
        }
        if (CdUsua->Text().size() < 3) {
            pMensagem(this, CdUsua, 3, 251);
            XollaMain->Erro = true;
            return;
        }
        NmUsua->setText(NmUsua->text().trimmed());
        if (NmUsua->text().isEmpty()) {
            pMensagem(this, NmUsua, 3, 1);
            XollaMain->Erro = true;
            return;
        }
    }
    if (sender == CdUsua) {
        CdUsua->SetTextWhole(CdUsua->Text().trimmed());
        // a code of one or two characters is refused as it is left, not after the save's
        // question: the field given back, saying why
        if (!CdUsua->Text().isEmpty() && CdUsua->Text().size() < 3) {
            pMensagemComplemento(this, CdUsua, 3, 251, QStringLiteral(": o código de um usuário tem três caracteres."));
            XollaMain->Erro = true;
            return;
        }
        // Left joins, so a user with no cash desk or employee, or with one no longer registered,
        // is still found. The seven fields fill the seven controls by position.
        const int r = fSQLSelectTexto(
            this,
            {QStringLiteral("admusua.nmUsua"), QStringLiteral("admusua.cdcaixa"), QStringLiteral("cadcaixa.decaixa"),
             QStringLiteral("AdmUsua.IdMostraTodosCaixas"), QStringLiteral("admusua.cdfunc"),
             QStringLiteral("cadfunc.nmfunc"), QStringLiteral("admUsua.IdLimitar")},
            QStringLiteral("From AdmUsua left join cadcaixa on (cadcaixa.cdcaixa = admusua.cdcaixa) "
                           "left join cadfunc on (cadfunc.cdfunc = admusua.cdfunc) where AdmUsua.cdUsua = ")
                + fAspas(CdUsua->Text()),
            {NmUsua, cdCaixa, deCaixa, IdMostraTodosCaixas, cdFunc, nmFunc, idLimitar});
        // Kept apart from the missing record: taking a failed query for an unknown code would set
        // the screen to insert a user who may already exist.
        if (r == kSQLErro) {
            XollaMain->Erro = true;
            return;
        }
        // An unknown code starts a new user. The fields and branches of the user shown before are
        // emptied, while the code just typed stays.
        if (r == kSQLSemRegistro) {
            pLimpaCampos(this, {NmUsua, cdCaixa, deCaixa, IdMostraTodosCaixas, cdFunc, nmFunc, idLimitar, gdAdmUsuaFil},
                         nullptr);
            XollaMain->Situacao = stInc;
        } else {
            // The record exists: the next save is an update, and the branches are listed for this
            // code.
            XollaMain->Situacao = stAlt;
            gdAdmUsuaFil->Atualiza(this);
        }
    }
    // The cash desk is optional, so a blank one passes. A filled one is looked up when the field
    // is the sender and again on a save, which also refreshes its description.
    if ((sender == cdCaixa || salvar) && XollaMain->Situacao != stLim && !cdCaixa->Text().trimmed().isEmpty()) {
        if (fSQLSelect(this, {QStringLiteral("deCaixa")}, QStringLiteral("cadCaixa"),
                       QStringLiteral("cdCaixa = ") + fAspas(cdCaixa->Text()), {deCaixa})
            != kSQLOk) {
            pMensagem(this, sender, 1, 538);
            XollaMain->Erro = true;
            return;
        }
    }
    if (sender == cdFunc && XollaMain->Situacao != stLim) {
        // Emptied before the lookup, so a blank or unknown code does not keep the name of the
        // former employee beside it.
        nmFunc->clear();
        if (!cdFunc->Text().trimmed().isEmpty()) {
            const int r = fSQLSelect(this, {QStringLiteral("nmFunc")}, QStringLiteral("cadFunc"),
                                     QStringLiteral("cdFunc = ") + fAspas(cdFunc->Text()), {nmFunc});
            // A failed query and a missing employee both stop here, but only the second shows the
            // message that goes with the field.
            if (r == kSQLErro) {
                XollaMain->Erro = true;
                return;
            }
            if (r == kSQLSemRegistro) {
                pMensagem(this, cdFunc, 3, 512);
                XollaMain->Erro = true;
                return;
            }
        }
    }
}

// Stores the user as new or changed according to Situacao and leaves the record on the screen,
// which gdAdmUsuaFilSalvar relies on to go on with the branch row.
void TfAdmUsua::XollaMainSalvar(QObject *)
{
    XollaMain->Erro = false;
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    const QString codigo = CdUsua->Text();
    const QStringList campos = {QStringLiteral("nmUsua"), QStringLiteral("cdcaixa"),
                                QStringLiteral("IdMostraTodosCaixas"), QStringLiteral("cdfunc"),
                                QStringLiteral("IdLimitar")};
    // Same order as campos: the two lists are joined by position in the insert and in the update.
    const QVariantList valores = {NmUsua->text(), cdCaixa->Text(), IdMostraTodosCaixas->Value(), cdFunc->Text(),
                                  idLimitar->Value()};
    if (XollaMain->Situacao == stInc) {
        // the first password is the code; the login asks for a new one before letting the user in
        const QString hash = qorsenha::fHashSenha(codigo.toLower());
        // An empty hash means that none could be made; the save stops before a user without a
        // password is written.
        if (hash.isEmpty()) {
            XollaMain->Erro = true;
            return;
        }
        // Code and password are added to copies, at the same ends of both lists, so names and
        // values stay paired: seven columns for the insert against the five an update writes.
        QStringList c = campos;
        QVariantList v = valores;
        c.prepend(QStringLiteral("cdUsua"));
        v.prepend(codigo);
        c << QStringLiteral("cdSenha");
        v << hash;
        // the screen turns to a change only once the user exists
        if (fSQLInsert(this, QStringLiteral("admUsua"), c, v, true) == 0)
            XollaMain->Situacao = stAlt;
        else
            XollaMain->Erro = true;
    } else if (XollaMain->Situacao == stAlt) {
        // The password is not among these fields, so changing a user leaves it as it was.
        if (fSQLUpdate(this, QStringLiteral("admUsua"), campos, valores, QStringLiteral("cdUsua = ") + fAspas(codigo),
                       true)
            != 0)
            XollaMain->Erro = true;
    }
}

void TfAdmUsua::XollaMainExcluir(QObject *)
{
    if (!qordialogs::confirm(this, QStringLiteral("Deseja excluir o usuário e TODOS os seus acessos?")))
        return;
    // One filter serves the four deletes, as each table holds the user's code under the same
    // column name. The user's own row goes last, after those that refer to it.
    const QString filtro = QStringLiteral("cdusua = ") + fAspas(CdUsua->Text());
    // the user goes with everything that hangs on him, or nothing goes
    const int r = fSQLExec(this,
                           {fMontaDelete(QStringLiteral("admAcessoEsp"), filtro),
                            fMontaDelete(QStringLiteral("admGrpAcesso"), filtro),
                            fMontaDelete(QStringLiteral("admUsuaFil"), filtro),
                            fMontaDelete(QStringLiteral("admUsua"), filtro)},
                           true, true, true, true, false);
    // After a failed delete the screen still shows the user.
    if (r == 0)
        XollaMain->Limpar(this);
}

// Within the grid, only the branch code column opens a lookup; in the other columns the request
// ends here and does not reach the base form. Requests from other controls go to the base form as
// usual.
void TfAdmUsua::XollaMainPesquisar(QObject *sender)
{
    if (sender == gdAdmUsuaFil) {
        if (gdAdmUsuaFil->CurrentCol() == 3)
            pConsultaGrid(this, QStringLiteral("CnsSysFil"), gdAdmUsuaFil, 1, 3, gdAdmUsuaFil->CurrentRow());
        return;
    }
    TfQorCadastro::XollaMainPesquisar(sender);
}

void TfAdmUsua::gdAdmUsuaFilAtualizaGrid(QObject *)
{
    // Both tables are joined in the WHERE, so a branch missing from CadFil does not show up. The
    // default mark sorts descending, which puts the default branch first, and the rest follow by
    // sequence number.
    pPreencheGrid(this, gdAdmUsuaFil,
                  {QStringLiteral("nuseq"), QStringLiteral("(case when idPadrao = 'S' then 'TRUE' else 'FALSE' end) idPadrao "),
                   QStringLiteral("AdmUsuaFil.cdFil"), QStringLiteral("nmFil")},
                  QStringLiteral("AdmUsuaFil, CadFil"),
                  QStringLiteral("AdmUsuaFil.cdfil = CadFIl.cdfil and AdmUsuaFil.cdUsua = ") + fAspas(CdUsua->Text())
                      + QStringLiteral(" order by idPadrao desc, nuseq"));
}

// Works for a whole row, type R, or on leaving the branch code, type C with column 3; other calls
// return without a check. It sets the grid's Erro on failure but does not reset it, so
// gdAdmUsuaFilSalvar clears the flag before calling.
void TfAdmUsua::gdAdmUsuaFilValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    if (!(idType == u'R' || (idType == u'C' && itemOut == 3)))
        return;
    const int linha = gdAdmUsuaFil->CurrentRow();
    // The lookup does two jobs: it proves that the branch exists and writes its name into column 4
    // of the row.
    const int r = fSQLSelectGrid(this, {QStringLiteral("nmfil")}, QStringLiteral("CADFIL"),
                                 QStringLiteral("cdfil = ") + fAspas(gdAdmUsuaFil->AsStr(3, linha).trimmed()),
                                 gdAdmUsuaFil, linha, {4});
    if (r == kSQLErro) {
        gdAdmUsuaFil->Erro = true;
        return;
    }
    if (r == kSQLSemRegistro) {
        pMensagem(this, nullptr, 3, 513);
        gdAdmUsuaFil->Erro = true;
        return;
    }
    // a branch is listed once per user: a second row of it would only ask at the login
    // which of the two to take
    const QString outra =
        fSQLValor(this, QStringLiteral("select nuSeq from AdmUsuaFil where cdUsua = ") + fAspas(CdUsua->Text())
                            + QStringLiteral(" and cdFil = ") + fAspas(gdAdmUsuaFil->AsStr(3, linha).trimmed())
                            + QStringLiteral(" and nuSeq <> ") + fAspas(gdAdmUsuaFil->AsStr(1, linha).trimmed()))
            .toString();
    // The row's own number is left out of the search, so saving a stored row again does not report
    // itself. With 01 holding branch 05, typing 05 in row 02 finds 01 and is refused.
    if (!outra.isEmpty()) {
        pMensagemTexto(this, 3, QStringLiteral("Esta filial já está lançada para este usuário"));
        gdAdmUsuaFil->Erro = true;
    }
}

// The steps depend on each other: the row is validated, the user is stored, the row gets its
// number if it has none, and only then are the commands built and run together. A failure at one
// step sets the grid's Erro and ends the save there.
void TfAdmUsua::gdAdmUsuaFilSalvar(QObject *)
{
    TQorGrid *g = gdAdmUsuaFil;
    g->Erro = false;
    // The two 999 are fillers: a check of type R does not look at the columns.
    gdAdmUsuaFilValidaGrid(g, u'R', 999, 999);
    if (g->Erro)
        return;
    // the row belongs to the user on the screen: a new one is stored first
    XollaMain->Erro = false;
    // Turned off just for this nested save and back on right after it, before the result is looked
    // at, so the early return below cannot leave it off.
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(g);
    XollaMain->ConfirmarSalvar = true;
    // stAlt is the proof that the user exists in the table. Without it the branch row would be
    // written for a code with no user behind it.
    if (XollaMain->Erro || XollaMain->Situacao != stAlt) {
        g->Erro = true;
        return;
    }
    const int linha = g->CurrentRow();
    const QString usuario = fAspas(CdUsua->Text());
    // Carries its own quotes because it is joined straight into the SQL text, as the values passed
    // through fAspas are.
    const QString padrao = g->GetAsBln(2, linha) ? QStringLiteral("'S'") : QStringLiteral("'N'");
    const QString filial = fAspas(g->AsStr(3, linha).trimmed());
    QStringList comandos;
    // a row once stored carries its number: a change to it is an update, whatever the
    // grid's reading of the row (a save may have read the grid again under the cursor)
    if (g->AsStr(1, linha).trimmed().isEmpty()) {
        // The next number is the highest of this user plus one, padded to two digits: a highest of
        // 07 gives 08, and a user with no branches gets 01. Gaps left by deleted rows in the
        // middle are not filled.
        const QString v =
            fSQLValor(this, QStringLiteral("select max(nuSeq) nuSeq from AdmUsuaFil where cdusua = ") + usuario)
                .toString()
                .trimmed();
        const QString numero = fLPad(v.isEmpty() ? QStringLiteral("1") : QString::number(v.toInt() + 1), u'0', 2);
        // Written into the cell at once, because the command that clears the other defaults reads
        // the row's number from there.
        g->SetCellText(1, linha, numero);
        comandos << QStringLiteral("insert into AdmUsuaFil (cdusua, nuseq, idpadrao, cdfil) values ( ") + usuario
                        + QStringLiteral(",") + fAspas(numero) + QStringLiteral(",") + padrao + QStringLiteral(",")
                        + filial + QStringLiteral(")");
    } else {
        // The number together with the user finds the row, so its branch can be changed without
        // the row losing its place.
        comandos << QStringLiteral("update AdmUsuaFil set idpadrao = ") + padrao + QStringLiteral(", cdfil = ") + filial
                        + QStringLiteral(" where cdUsua = ") + usuario + QStringLiteral(" and nuSeq = ")
                        + fAspas(g->AsStr(1, linha));
    }
    // one default branch per user: ticking one clears the others in the same transaction
    if (g->GetAsBln(2, linha))
        comandos << QStringLiteral("update admusuafil set idpadrao = 'N' where cdusua = ") + usuario
                        + QStringLiteral(" and nuseq <> ") + fAspas(g->AsStr(1, linha));
    // With row 02 ticked, the list holds the write of 02 with S and then an update setting N on
    // the user's other rows. They run in one call, so the new default and the cleared ones are
    // stored together.
    if (fSQLExec(this, comandos, true, true, true, true, false) != 0) {
        g->Erro = true;
        return;
    }
    // Read again so that the other rows show their cleared marks and the default moves to the top.
    g->Atualiza(this);
}

void TfAdmUsua::gdAdmUsuaFilExcluir(QObject *)
{
    // The number repeats from one user to the next, so the delete needs the user's code as well.
    const int r = fSQLExecUnico(this, QStringLiteral("delete from AdmUsuaFil where cdusua = ") + fAspas(CdUsua->Text())
                                          + QStringLiteral(" and nuSeq = ")
                                          + fAspas(gdAdmUsuaFil->AsStr(1, gdAdmUsuaFil->CurrentRow())));
    // Tells the grid whether the stored row is gone; on a failure the flag marks the deletion as
    // refused.
    gdAdmUsuaFil->Erro = r != 0;
}
