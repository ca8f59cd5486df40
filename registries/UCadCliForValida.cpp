// The partner screen's record life: the field checks chosen by the Sender, the load with
// its joins and filters, the save of the partner (with its branch row), the delete of the
// partner with its detail rows, the clear, the searches and the navigation.

#include "UCadCliFor.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QSet>
#include <QTabWidget>

namespace {

// The load: each column into the control of that name.
const struct
{
    const char *coluna;
    const char *controle;
} kCarga[] = {
    {"cadCliFor.nmCliFor", "NmCliFor"},
    {"cadCliFor.nmfantasia", "NmFantasia"},
    {"(case when cadCliFor.idCli = 'S' then 'TRUE' else 'FALSE' end) idCli", "idCli"},
    {"(case when cadCliFor.idFor = 'S' then 'TRUE' else 'FALSE' end) idFor", "idFor"},
    {"(case when cadCliFor.idTran = 'S' then 'TRUE' else 'FALSE' end) idTran", "idTran"},
    {"cadCliFor.cdSegmento", "cdSegmento"},
    {"cadSegmento.deSegmento", "deSegmento"},
    {"cadCliFor.cdFunc", "cdFunc"},
    {"cadFunc.nmFunc", "nmFunc"},
    {"cadCliFor.nuDiasCaren", "nuDiasCaren"},
    {"cadCliFor.tpPessoa", "TpPessoa"},
    {"cadCliFor.nuCpfCnpj", "NuCpfCnpj"},
    {"cadCliFor.nuRgIe", "NuRgIe"},
    {"cadCliFor.dtNasc", "dtNasc"},
    {"cadCliFor.peIcmsVnd", "peIcmsVnd"},
    {"cadCliFor.peIcmsCmp", "peIcmsCmp"},
    {"cadCliFor.peINSS", "peINSS"},
    {"cadclifor.idVlrVenda", "idVlrVenda"},
    {"cadCliFor.deObs", "DeObs"},
    {"cadCliFor.deEndereco", "DeEndereco"},
    {"cadCliFor.deNroRua", "deNroRua"},
    {"cadCliFor.deComplem", "deComplem"},
    {"cadCliFor.deBairro", "deBairro"},
    {"cadCliFor.cdCid", "CdCid"},
    {"cadcid.nmcid", "NmCid"},
    {"cadcid.cduf", "cdUf"},
    {"cadCliFor.cdCep", "CdCep"},
    {"cadcep.nmlogra", "NmLogra"},
    {"cadcep.CdIbge", "CdIbge"},
    {"cadCliFor.deContato", "DeContato"},
    {"cadCliFor.nuFone", "NuFone"},
    {"cadCliFor.nuFoneCom", "nuFoneCom"},
    {"cadCliFor.nuFax", "NuFax"},
    {"cadCliFor.nuCelular", "NuCelular"},
    {"cadCliFor.deEmail", "DeEmail"},
    {"cadCliFor.deTpPgto", "deTpPgto"},
    {"cadclifor.dePrazo", "dePrazo"},
    {"cadCliFor.deDesc", "deDesc"},
    {"cadCliFor.deData", "deData"},
    {"cadCliFor.deRespFin", "deRespFin"},
    {"cadCliFor.deObsVnd", "deObsVnd"},
    {"cadclifor.cdprazo", "cdPrazo"},
    {"cadPrazo.deprazo", "dePrazoCad"},
    {"cadclifor.idostrel", "idOstrel"},
    {"nuplaca", "nuPlaca"},
    {"cdufplaca", "cdUfPlaca"},
    {"(case when tpStatus = 'C' then 'ATENÇÃO' when tpStatus = 'E' then 'EM COBRANÇA' when tpStatus = 'I' then "
     "'INATIVO' when tpStatus = 'B' then 'BLOQUEADO' else 'SEM RESTRIÇÕES'  end) tpStatus",
     "tpStatus"},
    {"cadclifor.dtCad", "dtCad"},
    {"cadclifor.idProtesta", "idProtesta"},
    {"Cadclifor.CdDoc", "CdDoc"},
    {"CadDoc.Nmdoc", "NmDoc"},
    {"cadclifor.PeDescFin", "PeDescFin"},
    {"cadclifor.IdAprovado", "IdAprovado"},
    {"cadclifor.IdEtiqueta", "IdEtiqueta"},
    {"cadclifor.CdRegiao", "CdRegiao"},
    {"CadRegiao.DeRegiao", "DeRegiao"},
    {"CadCliFor.DtContrato", "DtContrato"},
    {"CadCliFor.DtValContrato", "DtValContrato"},
    {"CadCliFor.TpNivel", "TpNivel"},
    {"CadCliFor.TpCli", "TpCli"},
    {"Cadclifor.tpRegimeTrib", "TpRegimeTrib"},
    {"CadCliFor.NuDiasValAvisaContrato", "NuDiasValAvisaContrato"},
    {"CadCliFor.nuSeqRegiao", "nuSeqRegiao"},
    {"cadCliFor.deObsImp", "deObsImp"},
    {"CadCliFor.CdPreco", "CdPreco"},
    {"CadCliFor.PeDescVnd", "peDescVnd"},
    {"CadCliFor.tpEnvio", "tpEnvio"},
    {"CadCliFor.cdDocCobranca", "cdDocCobranca"},
    {"CadCliFor.idConsolida", "idConsolida"},
    {"CadCliFor.deEmailCobranca", "deEmailCobranca"},
    {"CadCliFor.deEmailFin", "deEmailFin"},
    {"CadCliFor.deEmailComerc", "deEmailComerc"},
    {"CadClifor.idIndenizacao", "idIndenizacao"},
    {"CadClifor.idEstrangeiro", "idEstrangeiro"},
    // the user of the last change: the one who registered a partner nobody changed since
    {"coalesce(CadClifor.cdUsuaAlt, CadClifor.cdUsuaInc) cdUsuaAlt", "cdUsuaAlt"},
    {"CadClifor.cdRepresentante", "cdRepresentante"},
    {"Func2.nmFunc nmRepresentante", "nmRepresentante"},
    {"CadClifor.idSomaIR", "idSomaIR"},
};

// The partner's columns after the key, each with its control, in the insert's order; a
// fixed value stands where there is no control ("=" then the SQL text). The update writes
// them all but those marked "+", which only a new partner receives.
const char *const kGravacao[] = {
    "nmclifor:NmCliFor", "nmfantasia:NmFantasia", "+dtcad:=current_date", "idCli:idCli", "idFor:idFor",
    "idTran:idTran", "cdSegmento:cdSegmento", "cdFunc:cdFunc", "nuDiasCaren:nuDiasCaren", "tppessoa:TpPessoa",
    "nucpfcnpj:NuCpfCnpj", "nurgie:NuRgIe", "dtNasc:dtNasc", "idVlrVenda:idVlrVenda", "deobs:DeObs",
    "deEndereco:DeEndereco", "deNroRua:deNroRua", "deComplem:deComplem", "deBairro:deBairro", "cdCid:CdCid",
    "cdCep:CdCep", "deContato:DeContato", "nuFone:NuFone", "nuFoneCom:nuFoneCom", "nuFax:NuFax",
    "nuCelular:NuCelular", "deEmail:DeEmail", "+tpEstCiv:='O'", "+idSexo:='M'", "+idMail:='N'",
    "peIcmsVnd:peIcmsVnd", "peIcmsCmp:peIcmsCmp", "peINSS:peINSS", "deTpPgto:deTpPgto", "dePrazo:dePrazo",
    "deDesc:deDesc", "deData:deData", "deRespFin:deRespFin", "deObsVnd:deObsVnd", "cdprazo:cdPrazo",
    "idostrel:idOstrel", "nuplaca:nuPlaca", "cdufplaca:cdUfPlaca", "idProtesta:idProtesta", "CdDoc:CdDoc",
    "PeDescFin:PeDescFin", "IdAprovado:IdAprovado", "idEtiqueta:IdEtiqueta", "CdRegiao:CdRegiao",
    "dtContrato:DtContrato", "dtValContrato:DtValContrato", "TpNivel:TpNivel", "TpCli:TpCli",
    "TpRegimeTrib:TpRegimeTrib", "NuDiasValAvisaContrato:NuDiasValAvisaContrato", "nuSeqRegiao:nuSeqRegiao",
    "idReplicar:='S'", "deObsImp:deObsImp", "CdPreco:CdPreco", "PeDescVnd:peDescVnd", "tpEnvio:tpEnvio",
    "cdDocCobranca:cdDocCobranca", "idConsolida:idConsolida", "deEmailCobranca:deEmailCobranca",
    "deEmailFin:deEmailFin", "deEmailComerc:deEmailComerc", "idIndenizacao:idIndenizacao",
    "idEstrangeiro:idEstrangeiro", "cdrepresentante:cdRepresentante", "idSomaIR:idSomaIR",
};

// Kept by the clear (the exit of the key that follows empties those the load lists). The
// user of the last change is not among them: it belongs to the record cleared away.
const char *const kNaoLimpa[] = {"DtContrato",    "DtValContrato", "idEstrangeiro", "DeRegiao",
                                 "nmDocCobranca", "idAtivo",       "deStatusCont"};

} // namespace

QString TfCadCliFor::fValorSQL(const QString &nome) const
{
    QWidget *w = campo(nome);
    if (w == NuCpfCnpj || w == CdCep)
        return fAspas(static_cast<TQorComboEdit *>(w)->GetUnmaskedText());
    if (w == nuPlaca)
        return fAspas(fPlacaDoCampo(nuPlaca));
    // an empty person type is stored as an empty string, not NULL
    if (w == TpPessoa && TpPessoa->Value().trimmed().isEmpty())
        return QStringLiteral("%CHKNLL%");
    return fAspas(valor(w));
}

bool TfCadCliFor::falha(QObject *sender, QWidget *foco, int tipo, int numero, QWidget *pagina)
{
    if (pagina)
        PC->setCurrentWidget(pagina);
    QWidget *alvo = foco;
    if (!alvo && sender != XollaMain)
        alvo = qobject_cast<QWidget *>(sender);
    pMensagem(this, alvo, tipo, numero);
    XollaMain->Erro = true;
    return false;
}

bool TfCadCliFor::confere(QObject *sender, QWidget *controle, const QStringList &campos, const QString &tabela,
                          const QString &coluna, const QList<QWidget *> &destinos, int tipo, int numero,
                          QWidget *pagina, QWidget *focoMensagem)
{
    if (XollaMain->Situacao == stLim)
        return true;
    const QString codigo = valor(controle).trimmed();
    if (codigo.isEmpty())
        return true;
    const int r = fSQLSelect(this, campos, tabela, coluna + QStringLiteral(" = ") + fAspas(valor(controle)), destinos);
    if (r == kSQLOk)
        return true;
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return false;
    }
    return falha(sender, focoMensagem, tipo, numero, pagina);
}

void TfCadCliFor::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    const bool salvar = sender == XollaMain;
    auto de = [&](QObject *controle) { return salvar || sender == controle; };
    QWidget *tsGeral = campo(QStringLiteral("tsGeral"));
    QWidget *tsPgto = campo(QStringLiteral("tsFormaPgto"));

    // 1-4: on save only
    if (salvar) {
        if (!idCli->isChecked() && !idFor->isChecked() && !idTran->isChecked())
            return void(falha(sender, idCli, 3, 1));
        const QString nome = NmCliFor->text().trimmed();
        if (nome != NmCliFor->text())
            NmCliFor->setText(nome);
        if (nome.isEmpty())
            return void(falha(sender, NmCliFor, 3, 1));
        if (bCpfCnpjObrigatorio && !bAcessoCadastro) {
            if (TpPessoa->Value().isEmpty())
                return void(falha(sender, TpPessoa, 3, 1));
            if (NuCpfCnpj->GetUnmaskedText().trimmed().isEmpty())
                return void(falha(sender, NuCpfCnpj, 3, 1));
        }
        pSugerirCdFunc();
        XollaMain->Erro = false;
    }
    // 5: the load
    if (sender == CdCliFor) {
        carrega();
        if (XollaMain->Erro)
            return;
    }
    // 6: the segment, on its own exit only
    if (sender == cdSegmento
        && !confere(sender, cdSegmento, {QStringLiteral("deSegmento")}, QStringLiteral("cadSegmento"),
                    QStringLiteral("cdSegmento"), {campo(QStringLiteral("deSegmento"))}, 1, 568, nullptr, nullptr))
        return;
    // 7, 8: the representatives
    if (de(cdFunc)
        && !confere(sender, cdFunc, {QStringLiteral("nmFunc")}, QStringLiteral("cadFunc"), QStringLiteral("cdFunc"),
                    {campo(QStringLiteral("nmFunc"))}, 1, 512, tsGeral, nullptr))
        return;
    if (de(cdRepresentante)
        && !confere(sender, cdRepresentante, {QStringLiteral("nmFunc")}, QStringLiteral("cadFunc"),
                    QStringLiteral("cdFunc"), {campo(QStringLiteral("nmRepresentante"))}, 1, 512, tsGeral, nullptr))
        return;
    // 9: the person type sets the tax-number mask
    if (sender == TpPessoa && XollaMain->Situacao != stLim)
        FormataMascara(sender);
    // 10: the city
    if (de(CdCid)
        && !confere(sender, CdCid, {QStringLiteral("nmCid"), QStringLiteral("cdUF")}, QStringLiteral("CadCid"),
                    QStringLiteral("cdCid"), {campo(QStringLiteral("NmCid")), campo(QStringLiteral("cdUf"))}, 3, 514,
                    nullptr, CdCid))
        return;
    // 11: the postal code of the city; one not found only leaves street and IBGE empty
    if (de(CdCep) && XollaMain->Situacao != stLim && !CdCep->GetUnmaskedText().trimmed().isEmpty()) {
        const int r = fSQLSelect(this, {QStringLiteral("nmlogra"), QStringLiteral("CdIbge")}, QStringLiteral("CadCep"),
                                 QStringLiteral("cdCid = ") + fAspas(CdCid->Text()) + QStringLiteral(" and ")
                                     + QStringLiteral("cdCep = ") + fAspas(CdCep->GetUnmaskedText()),
                                 {campo(QStringLiteral("NmLogra")), campo(QStringLiteral("CdIbge"))});
        if (r == kSQLErro) {
            XollaMain->Erro = true;
            return;
        }
    }
    // 12: the tax number's check digits (none for a foreigner)
    if (de(NuCpfCnpj) && XollaMain->Situacao != stLim) {
        const QString digitos = NuCpfCnpj->GetUnmaskedText().trimmed();
        if (!digitos.isEmpty() && idEstrangeiro->Value() != QLatin1String("S")) {
            const QString tipo = TpPessoa->Value();
            auto valida = [](bool (*f)(const QString &), const QString &t) {
                try {
                    return f(t);
                } catch (...) {
                    return false; // a text that is no number is no valid document either
                }
            };
            if (tipo == QLatin1String("F") && !valida(fValidaCPF, digitos))
                return void(falha(sender, NuCpfCnpj, 3, 507));
            if (tipo == QLatin1String("J") && !valida(fValidaCNPJ, digitos))
                return void(falha(sender, NuCpfCnpj, 3, 508));
        }
    }
    // the vehicle's plate: one of the two forms, or none
    if (de(nuPlaca) && XollaMain->Situacao != stLim && !fPlacaAceita(this, nuPlaca)) {
        XollaMain->Erro = true;
        return;
    }
    // 13-17: payment term, documents, region, price list
    if (de(cdPrazo)
        && !confere(sender, cdPrazo, {QStringLiteral("dePrazo")}, QStringLiteral("cadPrazo"), QStringLiteral("cdPrazo"),
                    {campo(QStringLiteral("dePrazoCad"))}, 1, 521, tsPgto, nullptr))
        return;
    if (de(CdDoc)
        && !confere(sender, CdDoc, {QStringLiteral("NmDoc")}, QStringLiteral("cadDoc"), QStringLiteral("cdDoc"),
                    {campo(QStringLiteral("NmDoc"))}, 1, 536, tsPgto, nullptr))
        return;
    if (de(cdDocCobranca)
        && !confere(sender, cdDocCobranca, {QStringLiteral("NmDoc")}, QStringLiteral("cadDoc"),
                    QStringLiteral("cdDoc"), {campo(QStringLiteral("nmDocCobranca"))}, 1, 536,
                    campo(QStringLiteral("tsContratoServ")), nullptr))
        return;
    if (de(CdRegiao) && XollaMain->Situacao != stLim && !CdRegiao->Text().trimmed().isEmpty()) {
        campo<TQorEdit>(QStringLiteral("DeRegiao"))->clear();
        // "3" or "0003" finds the region "03": the code is kept as the registry holds it
        const QString cadastrado = fCodigoCadastrado(this, QStringLiteral("cadRegiao"), QStringLiteral("cdRegiao"),
                                                     CdRegiao->Text());
        if (!cadastrado.isEmpty() && cadastrado != CdRegiao->Text()) {
            CdRegiao->setText(cadastrado);
            CdRegiao->setModified(true);
        }
        if (!confere(sender, CdRegiao, {QStringLiteral("DeRegiao")}, QStringLiteral("cadRegiao"),
                     QStringLiteral("cdRegiao"), {campo(QStringLiteral("DeRegiao"))}, 1, 573, tsGeral, nullptr))
            return;
    }
    // the code found is written back into the field itself: one that does not exist is emptied
    if (de(CdPreco)
        && !confere(sender, CdPreco, {QStringLiteral("CdPreco")}, QStringLiteral("CadPreco"), QStringLiteral("CdPreco"),
                    {CdPreco}, 1, 565, tsGeral, nullptr))
        return;
    // 18, 19: the e-mail list's filters
    if (sender == cdCidFiltro
        && !confere(sender, cdCidFiltro, {QStringLiteral("nmCid"), QStringLiteral("cdUF")}, QStringLiteral("CadCid"),
                    QStringLiteral("cdCid"), {campo(QStringLiteral("nmCidFiltro")), campo(QStringLiteral("cdUfFiltro"))},
                    3, 514, nullptr, nullptr))
        return;
    if (de(cdSegmentoFiltro)
        && !confere(sender, cdSegmentoFiltro, {QStringLiteral("deSegmento")}, QStringLiteral("cadSegmento"),
                    QStringLiteral("cdSegmento"), {campo(QStringLiteral("deSegmentoFiltro"))}, 1, 568, nullptr,
                    nullptr))
        return;
    // 20: the condensed screen keeps its client defaults
    if (bTelaResumida)
        padroesResumida();
    // 21: leaving the notes towards the control after the page control saves a new partner
    if (sender == DeObs && QApplication::focusWidget() == EnganaFoco) {
        if (XollaMain->Situacao == stInc)
            XollaMain->Salvar(EnganaFoco);
        NmCliFor->setFocus();
    }
}

void TfCadCliFor::padroesResumida()
{
    idCli->setChecked(true);
    TpPessoa->setValue(QStringLiteral("F"));
    FormataMascara(this);
    const QString ap = IdAprovado->Value();
    if (ap != QLatin1String("S") && ap != QLatin1String("N"))
        IdAprovado->setCurrentIndex(0);
}

QString TfCadCliFor::fRestoCarga() const
{
    QString tail = QStringLiteral(
        "from cadCliFor left join cadSegmento on (cadSegmento.cdSegmento = cadclifor.cdSegmento) left join cadfunc on "
        "(cadFunc.cdfunc = cadclifor.cdfunc) left join cadprazo on (cadprazo.cdprazo = cadclifor.cdprazo) left join "
        "cadDoc on (cadDoc.cdDoc = cadclifor.cdDoc) left join cadcid on (cadcid.cdcid = cadclifor.cdcid) left join "
        "cadcep on (cadcep.cdcid = cadclifor.cdcid and cadcep.cdcep = cadclifor.cdcep) left join cadRegiao on "
        "(cadRegiao.CdRegiao = cadclifor.CdRegiao) left join cadfunc Func2 on (Func2.cdfunc = "
        "cadclifor.cdrepresentante) ");
    tail += fJoinFilialCliFor(QStringLiteral("CADCLIFOR"), true) + QStringLiteral(" ") + QStringLiteral("where ")
            + QStringLiteral("cdCliFor = ") + fAspas(CdCliFor->Text());
    if (fUsuarioLimitado())
        tail += QStringLiteral(" and CadCliFor.CdFunc = ") + fAspas(fFuncionarioAtual());
    tail += bTelaResumida ? QStringLiteral(" and cadclifor.idAprovado is not null") : QStringLiteral(" ");

    return tail;
}

int TfCadCliFor::fProcuraRegistro()
{
    return fSQLAbre(QStringLiteral("select first 1 1 ") + fRestoCarga());
}

bool TfCadCliFor::pRetomaCarga()
{
    const bool segue = TfQorCadastro::pRetomaCarga();
    // a new partner: the rows of a partner shown before must not stay under its code
    if (segue && XollaMain->Situacao == stInc)
        for (TQorGrid *g : Grades10())
            pLimpaCampos(this, {g}, nullptr);
    return segue;
}

void TfCadCliFor::carrega()
{
    QStringList colunas;
    QList<QWidget *> controles;
    for (const auto &c : kCarga) {
        colunas << QString::fromUtf8(c.coluna);
        controles << campo(QString::fromLatin1(c.controle));
    }
    const int r = fSQLSelectTexto(this, colunas, fRestoCarga(), controles);
    // cut short by the lost link, the partner is neither new nor loaded until it is read
    XollaMain->CargaPendente = r == kSQLErro && fConexaoPerdida();
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return;
    }
    QPalette p = tpStatus->palette();
    p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
        idSomaIR->setChecked(true);
        // the former partner's rows must not stay under a code that is not theirs
        for (TQorGrid *g : Grades10())
            pLimpaCampos(this, {g}, nullptr);
    } else {
        XollaMain->Situacao = stAlt;
        const QString status = tpStatus->text().trimmed();
        if (status == QStringLiteral("ATENÇÃO"))
            p.setColor(QPalette::Text, Qt::red);
        else if (status == QStringLiteral("EM COBRANÇA"))
            p.setColor(QPalette::Text, Qt::blue);
        FormataMascara(CdCliFor);
        ChecksClick(CdCliFor);
        for (TQorGrid *g : Grades10())
            g->Atualiza(CdCliFor);
    }
    tpStatus->setPalette(p);
    pSugerirCdFunc();
}

void TfCadCliFor::pSugerirCdFunc()
{
    if (!fUsuarioLimitado())
        return;
    cdFunc->SetTextWhole(fFuncionarioAtual());
    // its exit pads the code and names the employee
    const bool erro = XollaMain->Erro;
    pSaiCampo(this, cdFunc);
    XollaMain->Erro = XollaMain->Erro || erro;
}

bool TfCadCliFor::fBloqueiaRestrita(bool mostra)
{
    if (!fTelaRestrita())
        return false;
    if (mostra)
        qordialogs::warn(this, QStringLiteral("Usuário sem permissão para Inclusão/Alteração das informações da tela."));
    return true;
}

QStringList TfCadCliFor::fMontaGravacao()
{
    const TpSituacao sit = XollaMain->Situacao;
    if (sit == stInc) {
        // a typed code only where codes are manual; otherwise the highest over every branch + 1
        if (!bCodigoManual || CdCliFor->Text().trimmed().isEmpty()) {
            bool lido = false;
            const QString maximo =
                fSQLValorDaGravacao(QStringLiteral("select max(cdCliFor) cdCliFor from cadCliFor"), &lido).trimmed();
            if (!lido)
                return {}; // not read (told, the link lost): nothing to write
            CdCliFor->SetTextWhole(maximo);
            CdCliFor->SetTextWhole(fProximoCodigo(maximo, 6));
        }
        QStringList colunas{QStringLiteral("cdclifor")};
        QStringList valores{fAspas(CdCliFor->Text())};
        for (const char *par : kGravacao) {
            const QStringList p = QString::fromLatin1(par).remove(QLatin1Char('+')).split(QLatin1Char(':'));
            colunas << p.at(0);
            valores << (p.at(1).startsWith(QLatin1Char('=')) ? p.at(1).mid(1) : fValorSQL(p.at(1)));
        }
        QString insert = QStringLiteral("insert into cadclifor (") + colunas.join(QStringLiteral(", "))
                         + QStringLiteral(" ) values (") + valores.join(QLatin1Char(',')) + QStringLiteral(")");
        return {insert, QStringLiteral("insert into CadCliForFil (CdCliForFil,CdFilial, IdMostrar) values ( ")
                            + fAspas(CdCliFor->Text()) + QStringLiteral(",") + fAspas(fFilialAtual())
                            + QStringLiteral(",") + fAspas(QStringLiteral("S")) + QStringLiteral(")")};
    }
    if (sit == stAlt) {
        QStringList pares;
        for (const char *par : kGravacao) {
            if (*par == '+')
                continue;
            const QStringList p = QString::fromLatin1(par).split(QLatin1Char(':'));
            pares << p.at(0) + QStringLiteral(" = ")
                         + (p.at(1).startsWith(QLatin1Char('=')) ? p.at(1).mid(1) : fValorSQL(p.at(1)));
        }
        const QString update = QStringLiteral("update cadclifor set ") + pares.join(QLatin1Char(','))
                               + QStringLiteral(" where cdCliFor = ") + fAspas(CdCliFor->Text());
        return {update};
    }
    return {};
}

void TfCadCliFor::XollaMainSalvar(QObject *sender)
{
    XollaMain->Erro = false;
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    const QString digitos = NuCpfCnpj->GetUnmaskedText().trimmed();
    if (!digitos.isEmpty() && !bAcessoCadastro) {
        const QString codigo = fAspas(CdCliFor->Text());
        const QString outro =
            fSQLValor(this, QStringLiteral("select cdCliFor from CadCliFor where nuCpfCnpj = ") + fAspas(digitos)
                                + QStringLiteral(" and ") + QStringLiteral("((cdCliFor <> ") + codigo
                                + QStringLiteral(") or (") + codigo + QStringLiteral(" is null))"))
                .toString()
                .trimmed();
        if (!outro.isEmpty()) {
            falha(sender, NuCpfCnpj, 3, 523);
            return;
        }
    }
    const bool novo = XollaMain->Situacao == stInc;
    // a new partner numbered here takes the highest code + 1 at each try: another computer
    // may save that number first
    const bool numera = novo && (!bCodigoManual || CdCliFor->Text().trimmed().isEmpty());
    bool parou = false;
    auto grava = [&] {
        if (numera)
            CdCliFor->SetTextWhole(QString());
        QStringList comandos;
        try {
            comandos = fMontaGravacao();
            if (comandos.isEmpty() && novo) {
                parou = true;
                return int(QorExecErro);
            }
        } catch (const std::runtime_error &e) {
            // a highest stored code that is no number, or a date that is none: nothing is written
            qordialogs::error(this, QString::fromUtf8(e.what()));
            parou = true;
            return int(QorExecErro);
        }
        // a restricted screen writes nothing; a grid that asked must not write its row either
        if (fBloqueiaRestrita(!qobject_cast<TQorCustomGrid *>(sender))) {
            parou = true;
            return int(QorExecErro);
        }
        return fSQLExec(this, comandos, true, true, true, true, false);
    };
    // a typed code taken by someone else is told as it is, not renumbered
    const int r = numera ? fGravaNumerando(grava) : grava();
    if (parou) {
        XollaMain->Erro = true;
        return;
    }
    if (r != 0) {
        // the grids read Erro: no row goes under a partner that was never stored
        XollaMain->Erro = true;
        return;
    }
    if (novo)
        XollaMain->Situacao = stAlt;
    // the screen stays on the partner: what the save stamped shows as the row holds it (the
    // registration day and status of a new one, the user of the last change), as a load does
    QStringList colunas;
    QList<QWidget *> destinos;
    for (const auto &c : kCarga)
        for (const char *carimbo : {"dtCad", "tpStatus", "cdUsuaAlt"})
            if (QLatin1String(c.controle) == QLatin1String(carimbo)) {
                colunas << QString::fromUtf8(c.coluna);
                destinos << campo(QString::fromLatin1(carimbo));
            }
    fSQLSelect(this, colunas, QStringLiteral("cadCliFor"), QStringLiteral("cdCliFor = ") + fAspas(CdCliFor->Text()),
               destinos);
    GdCadCliForFil->Atualiza(sender);
    // saved also by the screen's own button, past the controller: nothing typed is left unsaved
    XollaMain->Digitado = false;
}

void TfCadCliFor::XollaMainExcluir(QObject *)
{
    if (fTelaRestrita())
        return;
    if (!fConfirma(this, nullptr, 4))
        return;
    const QString q = fAspas(CdCliFor->Text());
    const QStringList comandos{
        QStringLiteral("delete from cadCliForEnder where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForCont where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForContas where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForAval where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForVeic where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForContRef where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForHistor where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliForFil where cdCliForFil = ") + q,
        QStringLiteral("delete from CadCliForUsua where cdCliFor = ") + q,
        QStringLiteral("delete from cadCliFor where cdCliFor = ") + q,
    };
    if (fSQLExec(this, comandos, true, true, true, true, false) == 0)
        XollaMain->Limpar(this);
}

void TfCadCliFor::XollaMainLimpar(QObject *)
{
    PC->setCurrentIndex(0);
    QSet<QString> fica;
    for (const char *n : kNaoLimpa)
        fica.insert(QString::fromLatin1(n).toLower());
    QList<QObject *> lista;
    // the record's fields, their names, the grids and the tools of the tabs, in creation order
    for (QWidget *w : findChildren<QWidget *>()) {
        const int k = fTipoComponente(w);
        if (k < tkComboEdit || k > tkCheckBox || w == EnganaFoco)
            continue;
        const QString nome = w->objectName().toLower();
        if (nome.isEmpty() || !m_campos.contains(nome) || fica.contains(nome))
            continue;
        if (nome == QLatin1String("edit_cdclifor") || nome == QLatin1String("xesconde"))
            continue;
        lista << w;
    }
    pLimpaCampos(this, lista, CdCliFor);
    if (bTelaResumida) {
        idCli->setChecked(true);
        TpPessoa->setValue(QStringLiteral("F"));
        FormataMascara(this);
        IdAprovado->setCurrentIndex(0);
    }
    // class, sending form and consolidation stay without a choice: the load of a new partner
    // takes any away, and a choice shown and not stored misled the operator
    pSugerirCdFunc();
    idSomaIR->setChecked(true);
}

void TfCadCliFor::XollaMainPesquisar(QObject *sender)
{
    auto consulta = [this](const char *nome, QWidget *controle) {
        pConsulta(this, QString::fromLatin1(nome), controle, 1);
    };
    if (sender == CdCliFor) {
        if (bTelaResumida)
            pConsultaFiltro(this, QStringLiteral("CnsCadCliFor"), CdCliFor, 1,
                            QStringLiteral(" IdAprovado is not null and "));
        else
            consulta("CnsCadCliFor", CdCliFor);
    } else if (sender == cdSegmento || sender == cdSegmentoFiltro) {
        consulta("CnsCadSegmento", static_cast<QWidget *>(sender));
    } else if (sender == cdFunc || sender == cdRepresentante) {
        consulta("CnsCadFunc", static_cast<QWidget *>(sender));
    } else if (sender == CdCid || sender == cdCidFiltro) {
        consulta("CnsCadCid", static_cast<QWidget *>(sender));
    } else if (sender == CdCep) {
        pConsultaFiltro(this, QStringLiteral("CnsCadCep"), CdCep, 1,
                        QStringLiteral("cdCid = ") + fAspas(CdCid->Text()) + QStringLiteral(" and "));
    } else if (sender == cdPrazo) {
        consulta("CnsCadPrazo", cdPrazo);
    } else if (sender == CdDoc || sender == cdDocCobranca) {
        consulta("CnsCadDoc", static_cast<QWidget *>(sender));
    } else if (sender == CdRegiao) {
        consulta("CnsCadRegiao", CdRegiao);
    } else if (sender == cdUfPlaca) {
        consulta("CnsCadUF", cdUfPlaca);
    } else if (sender == CdPreco) {
        consulta("CnsCadPreco", CdPreco);
    } else if (auto *g = qobject_cast<TQorGrid *>(sender)) {
        pPesquisaGrade(g);
    }
}

void TfCadCliFor::navegaCliFor(QChar direcao)
{
    Juncao = fJoinFilialCliFor(QStringLiteral("Cli"), true);
    FiltroNavegacao = [] {
        return fUsuarioLimitado() ? QStringLiteral(" and Cli.CdFunc = ") + fAspas(fFuncionarioAtual()) : QString();
    };
    pNavegaRegistro(this, CdCliFor, CampoNavegacao, TabelaNavegacao, direcao, FiltroNavegacao(), Juncao);
}

void TfCadCliFor::XollaMainPrimeiro(QObject *)
{
    navegaCliFor(u'P');
}

void TfCadCliFor::XollaMainAnterior(QObject *)
{
    navegaCliFor(u'A');
}

void TfCadCliFor::XollaMainPosterior(QObject *)
{
    navegaCliFor(u'S');
}

void TfCadCliFor::XollaMainUltimo(QObject *)
{
    navegaCliFor(u'U');
}
