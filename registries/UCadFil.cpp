/*
 * Builds the branch form and gives the base registry class its own insert and update. The
 * constructor lays out the fields and hands the base what it needs to load, look up and browse
 * records. The user works with a company plus a branch number, while the code of the whole system
 * travels in a hidden field. fGrava then chooses insert or update by XollaMain->Situacao, and it
 * relies on that hidden field being filled by the load or, for a new branch, by its own numbering.
 */
#include "UCadFil.h"
#include "QorXollaChave.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorExec.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

TfCadFil::TfCadFil(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadFil = this;
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    QorCadastroLayout lay(this);
    cdEmp = lay.comboEdit(QStringLiteral("Empresa:"), 2, true);
    nmEmp = lay.nome();
    cdFilEmp = lay.comboEdit(QStringLiteral("Filial:"), 2, true);
    NmFil = lay.edit(QStringLiteral("Nome:"));
    NmFil->setMaxLength(50);
    cdEmp->setObjectName(QStringLiteral("cdEmp"));
    nmEmp->setObjectName(QStringLiteral("nmEmp"));
    cdFilEmp->setObjectName(QStringLiteral("cdFilEmp"));
    NmFil->setObjectName(QStringLiteral("NmFil"));
    // Created outside the layout, hidden and disabled, yet linked to the form: the load writes
    // cdFil into it and fGrava reads it back to recognise the row.
    CdFil = new TQorComboEdit(this);
    CdFil->setMaxLength(2);
    CdFil->LPadZeros = true;
    CdFil->setVisible(false);
    CdFil->setEnabled(false);
    pLigaControle(CdFil);
    lay.fim();

    Disparo = dsSender;
    ZeraErro = true;
    TipoMensagem = 1;
    Tabela = QStringLiteral("CadFil");
    CampoChave = QStringLiteral("cdfil");
    Chave = cdFilEmp;
    ChaveGravacao = CdFil;
    Carga.campos = {QStringLiteral("cadFil.nmFil"), QStringLiteral("cadFil.cdFilEmp"), QStringLiteral("cadFil.cdFil")};
    Carga.controles = {NmFil, cdFilEmp, CdFil};
    // Built at the time of the load, with both fields as they are then. Without the company in the
    // filter, number 01 would match branch 01 of several companies.
    Carga.complemento = [this] {
        return QStringLiteral("from cadFil where cadFil.cdEmp = ") + fAspas(cdEmp->Text()) + QStringLiteral(" and ") +
               QStringLiteral("cadFil.cdFilEmp = ") + fAspas(cdFilEmp->Text());
    };
    Requeridos = {cdEmp, NmFil};

    // a blank company is looked up too, so leaving it blank is refused
    TReferencia empresa;
    empresa.controle = cdEmp;
    empresa.campos = {QStringLiteral("nmEmp")};
    empresa.tabela = QStringLiteral("cadEmp");
    empresa.campoCodigo = QStringLiteral("cdEmp");
    empresa.destinos = {nmEmp};
    empresa.mensagem = 506;
    empresa.verificaVazio = true;
    pAdicionaReferencia(empresa);

    pAdicionaConsulta(cdFilEmp, QStringLiteral("CnsSysFil"), 1,
                      [this] { return QStringLiteral("cdemp = ") + fAspas(cdEmp->Text()) + QStringLiteral(" and "); });
    pAdicionaConsulta(cdEmp, QStringLiteral("CnsCadEmp"));
    TabelaNavegacao = QStringLiteral("CadFil a");
    CampoNavegacao = QStringLiteral("a.CdFilEmp");
    FiltroNavegacao = [this] { return QStringLiteral(" and a.cdEmp = ") + fAspas(cdEmp->Text()); };
    FocoLimpar = cdEmp;
    // a branch is named by its company and its number
    qorDefineChave(XollaMain, cdFilEmp, {cdEmp});
}

int TfCadFil::fGrava()
{
    const QString empresa = cdEmp->Text();
    if (XollaMain->Situacao == stInc) {
        // Two numbers advance together. If the highest cdFil is 07 and the company's highest
        // cdFilEmp is 02, the new branch gets 08 and 03. The second read is skipped when the first
        // yields nothing, so the one test of daEmpresa covers both failures.
        const QString filial = fNovoCodigo(QStringLiteral("select max(cdFil) cdFil from CadFil"), 2);
        const QString daEmpresa =
            filial.isEmpty() ? QString()
                             : fNovoCodigo(QStringLiteral("select max(cdFilEmp) cdFilEmp from CadFil where cdEmp = ")
                                               + fAspas(empresa),
                                           2);
        if (daEmpresa.isEmpty())
            return QorExecErro; // a code not read (told): nothing is saved
        CdFil->SetTextWhole(filial);
        cdFilEmp->SetTextWhole(daEmpresa);
        return fSQLInsert(this, QStringLiteral("CadFil"),
                          {QStringLiteral("cdFil"), QStringLiteral("nmFil"), QStringLiteral("cdEmp"),
                           QStringLiteral("cdFilEmp")},
                          {CdFil->Text(), NmFil->text(), empresa, cdFilEmp->Text()}, true);
    }
    if (XollaMain->Situacao != stAlt)
        return 1;
    // a branch moved to another company keeps its number there only when no branch holds it
    const QString outra = fSQLValor(this, QStringLiteral("select cdFil from CadFil where cdEmp = ") + fAspas(empresa) +
                                              QStringLiteral(" and cdFilEmp = ") + fAspas(cdFilEmp->Text()) +
                                              QStringLiteral(" and cdFil <> ") + fAspas(CdFil->Text()))
                              .toString();
    if (!outra.isEmpty()) {
        qordialogs::warn(this, QStringLiteral("Já existe uma filial com este número nesta empresa."));
        cdEmp->setFocus();
        return 1;
    }
    return fSQLUpdate(this, QStringLiteral("CadFil"),
                      {QStringLiteral("nmFil"), QStringLiteral("cdEmp"), QStringLiteral("cdFilEmp")},
                      {NmFil->text(), empresa, cdFilEmp->Text()}, fFiltroRegistro(), true);
}
