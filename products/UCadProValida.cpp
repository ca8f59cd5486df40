// The product screen's load by code, the checks that run when a field is left (and before a
// save), the defaults of a new product, clearing, look-ups and record navigation.

#include "UCadPro_p.h"

#include "QorGrid.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Select expression and target field of the load, in order.
struct Carga
{
    // Sent to the database as written, so it may be a plain column, a case or a coalesce with its
    // own alias. A column of another table needs that table, under the same alias, in kJuncoes.
    const char *expressao;
    // Object name of the widget that receives the value, found through campo() when the load runs.
    // It need not match the column: NuDiasValidade goes to nuDiasValidade_real.
    const char *campo;
};

// carregaProduto turns this table into two parallel lists, so value number n of the select lands
// in widget number n. A new column needs just a row here, plus a join if its table is new. CdMarca
// and its description are selected three times because the hidden brand field and its two visible
// copies are separate widgets.
const Carga kCarga[] = {
    {"CadPro.cdProRef", "cdProRef"},
    {"CadPro.dePro", "dePro"},
    {"CadPro.deProNF", "deProNF"},
    {"CadPro.cdUnMed", "cdUnMed"},
    {"(case when CadPro.cdUnMed is not null then CadUnMed.deUnMed else '' end) deUnMed", "deUnMed"},
    {"CadPro.cdTipo", "cdTipo"},
    {"CadTipo.deTipo", "deTipo"},
    {"CadPro.vlVenda", "vlVenda"},
    {"CadPro.vlVendaMin", "vlVendaMin"},
    {"CadPro.vlCstCmv", "vlCstCmv"},
    {"CadPro.demascIdent", "deMascIdent"},
    {"CadPro.cdproIdent", "cdProIdent"},
    {"CadPro.IdDesenho", "IdDesenho"},
    {"CadPro.deMasc", "deMasc"},
    {"CadPro.cdlocalidade", "cdLocalidade"},
    {"CadLocalidade.deLocalidade", "deLocalidade"},
    {"CadPro.deLocProd", "deLocProd"},
    {"CadPro.qtEstMin", "qtEstMin"},
    {"CadPro.peComisVnd", "peComisVnd"},
    {"CadPro.peComisMnt", "peComisMnt"},
    {"CadPro.idServPro", "idServPro"},
    {"CadPro.idMovEst", "idMovEst"},
    {"CadPro.VlMarkup", "vlMarkup"},
    {"CadPro.vlLucro", "vlLucro"},
    {"CadPro.vlComissao", "vlComissao"},
    {"CadPro.VlPesoLiq", "vlPesoLiq"},
    {"CadPro.VlPesoBruto", "vlPesoBruto"},
    {"CadPro.vlVenda2", "vlVenda2"},
    {"CadPro.idAtivo", "idAtivo"},
    {"CadPro.NuDiasValidade", "nuDiasValidade_real"},
    {"CadPro.idImpLaudo", "IdimpLaudo"},
    {"CadPro.idSexo", "idSexo"},
    {"CadPro.IdProdPropria", "IdProdPropria"},
    {"CadPro.cdBarrasEtiq", "cdBarrasEtiq"},
    {"CadPro.QtPesoMin", "qtPesoMin"},
    {"CadPro.QtPesoMax", "QtPesoMax"},
    {"coalesce(cadpro.cdusuaalt, cadpro.cdusuainc) cdusua", "cdUsuaAlt"},
    {"cast(coalesce(cadpro.dtaltreg, cadpro.dtincreg) as date) data", "dtultAlt"},
    {"CadPro.cdusUaInc", "cdUsuaInc"},
    {"cast(CadPro.dtCad as date) dtIngReg", "dtIncReg"},
    {"CadPro.vllarg", "vlLarg"},
    {"CadPro.vlcomp", "vlComp"},
    {"CadPro.vlespes", "vlEspes"},
    {"CadPro.deEspes", "deEspes"},
    {"CadPro.cdcor", "cdCor"},
    {"CadCor.deCor", "deCor"},
    {"CadPro.VdUtilKm", "vdUtilKm"},
    {"CadPro.VdUtilHr", "vdUtilHr"},
    {"CadPro.hrBase", "hrBase"},
    {"CadPro.DeNSF", "deNSF"},
    {"CadPro.vlM3", "vlM3"},
    {"CadPro.CdMarca", "cdMarca_Real"},
    {"CadMarca.deMarca", "deMarca_Real"},
    {"CadPro.CdMarca", "CdMarca_Copia1"},
    {"CadMarca.deMarca", "DeMarca_Copia1"},
    {"CadPro.CdMarca", "CdMarca_copia2"},
    {"CadMarca.deMarca", "deMarca_Copia2"},
    {"CadPro.QtMultiplo", "QtMultiplo"},
    {"CadPro.DeProLong", "deProLong"},
    {"CadPro.deProContrato", "deProContrato"},
    {"CadPro.DeObsTec", "deObsTec"},
    {"CadPro.QtBase", "qtBase"},
    {"CadPro.VlConv", "vlConv"},
    {"coalesce(CadPro.cdunmed_prd, CadPro.cdUnMed) cdunmed_prd", "cdUnMed_Prd"},
    {"CadPro.TpClassPro", "tpClassPro"},
    {"CadPro.idClass", "idClass"},
    {"CadPro.idAgrotox", "idAgrotox"},
    {"CadPro.QtGram", "QtGram"},
    {"CadPro.idArredonda_up", "idArredonda"},
    {"CadPro.CdMat", "cdMat"},
    {"Coalesce(CadMat.DeMat,cadPro.deMaterial) DeMat", "deMaterial"},
    {"CadPro.cdBarras", "cdBarras"},
    {"CadPro.deProEtiq", "deProEtiq"},
    {"CadPro.deProApont", "deProApont"},
    {"CadPro.cdetiq", "cdEtiq"},
    {"CadEtiq.deEtiq", "deEtiq"},
    {"CadPro.CdProApara", "cdProApara"},
    {"CadPro.CdProAparaExtra", "cdProAparaExtra"},
    {"CadPro.VlPesoTar", "vlPesoTar"},
    {"CadPro.IdExtrus", "IdExtrus"},
    {"CadPro.IdPesaTarugo", "idPesaTarugo"},
    {"CadPro.cdOrigemA", "cdOrigemA"},
    {"origA.deOrigem", "deOrigemA"},
    {"CadPro.cdOrigemT", "cdOrigemT"},
    {"origT.deOrigem", "deOrigemT"},
    {"CadPro.idCondenado", "idCondenado"},
    {"CadPro.vlMatriz", "vlMatriz"},
    {"CadPro.peAmortiza", "peAmortiza"},
    {"CadPro.pePerda", "pePerda"},
    {"CadPro.vlServ", "vlServ"},
    {"CadPro.vlcstins", "vlCstIns"},
    {"CadPro.vlcstpint", "vlCstPint"},
    {"CadPro.vlcstext", "vlCstExt"},
    {"CadPro.vlcstmdo", "vlCstMdo"},
    {"CadPro.vlcstcif", "vlCstCif"},
    {"('CUSTOS DA ORDEM: '|| cadpro.deNroOrd) deNroOrd", "deNroOrd"},
    {"CadPro.qtPares", "qtPares"},
    {"CadPro.vlVolume", "vlVolume"},
    {"CadPro.VlPeso", "vlPeso"},
    {"CadPro.VlIcms", "vlIcms"},
    {"CadPro.VlReducao", "vlReducao"},
    {"CadPro.cdClsFis", "cdClsFis"},
    {"cadclsfis.deClsFis", "deClsFis"},
    {"cadclsfis.vlIpi", "vlIpi"},
    {"CadPro.cdEcf", "cdEcf"},
    {"CadEcf.deEcf", "deEcf"},
    {"(case when CadEcf.idTipo = 'T' then 'T - Tributado' when CadEcf.idTipo = 'I' then 'I - Isento' when "
     "CadEcf.idTipo = 'S' then 'S - Serviço' else '' end) idTipoEcf",
     "idTipoEcf"},
    {"CadPro.vlPIS", "vlPis"},
    {"CadPro.vlCOFINS", "vlCofins"},
    {"CadPro.DeCST", "deCST"},
    {"CadPro.DeCST_ent", "deCst_Ent"},
    {"CadPro.idSubst", "idSubst"},
    {"(case when CadPro.idDestIpi = 'N' then 'FALSE' else 'TRUE' end) idDestIpi", "idDestIpi"},
    {"CadPro.idOrigPro", "idOrigPro"},
    {"CadPro.deNuNcm", "deNuNcm"},
    {"CadPro.deCstPis", "deCstPis"},
    {"CadPro.deCstCofins", "deCstCofins"},
    {"CadPro.cdCFOp", "cdCFOP"},
    {"cadCFOP.deCFOPLong", "deCFOP"},
    {"CadPro.TpProFis", "tpProFis"},
    {"CadPro.deExTipi", "deExTipi"},
    {"CadPro.deGeneroFis", "deGeneroFis"},
    {"CadPro.deLst", "deLst"},
    {"CadPro.deAnp", "deAnp"},
    {"CadPro.cdServ", "cdServ"},
    {"CadPro.PeInss", "peINSS"},
    {"CadPro.PeIss", "peISS"},
    {"CadPro.cdGTIN", "cdGTIN"},
    {"CadPro.idIAT", "idIAT"},
    {"CadPro.idIPPT", "idIPPT"},
    {"CadPro.qtPorcao", "qtPorcao"},
    {"CadPro.vlenerg", "vlEnerg"},
    {"CadPro.demedCaseira", "deMedCaseira"},
    {"CadPro.vlVD", "vlVD"},
    {"CadPro.deTabNutricional", "deTabNutricional"},
    {"CadPro.deconservacao", "deConservacao"},
    {"CadPro.deLongEtiq", "deLongEtiq"},
    {"CadPro.deEtiqueta", "deEtiqueta"},
    {"CadPro.nuPesoEmb", "nuPesoEmb"},
    {"CadPro.deAdicional", "deAdicional"},
    {"CadPro.deDipoa", "deDipoa"},
    {"CadPro.NuDipoa", "nuDipoa"},
    {"CadPro.NuPesoCaixa", "nuPesoCaixa"},
    {"CadPro.deModEtiq", "deModEtiq"},
    {"CadPro.deModEtiq2", "deModEtiq2"},
    {"CadPro.tpEtiq", "tpEtiq"},
    {"CadPro.deRegistroRotulo", "deRegistroRotulo"},
    {"CadPro.deOrigSif", "deOrigSif"},
    {"CadPro.deIngredientes", "deIngredientes"},
    {"CadPro.deObsRotulo", "deObsRotulo"},
    {"CadPro.CdBase", "CdBase"},
    {"CadPro.CdColor", "CdColor"},
    {"CadPro.CdCorante", "CdCorante"},
    {"CadPro.DeBase", "DeBase"},
    {"CadPro.DeColor", "DeColor"},
    {"CadPro.DeLitros", "DeLitros"},
    {"CadPro.CdFruta", "CdFruta"},
    {"CadFruta.NmFruta", "NmFruta"},
    {"CadPro.CdCateg", "CdCateg"},
    {"CadCateg.DeCateg", "DeCateg"},
    {"CadPro.CdCultura", "CdCultura"},
    {"CadCultura.DeCultura", "DeCultura"},
    {"CadPro.CdCalibre", "CdCalibre"},
    {"CadCalibre.DeCalibre", "DeCalibre"},
    {"CadPro.CdPesagem", "CdPesagem"},
    {"CadPesagem.DePesagem", "DePesagem"},
    {"CadPro.CdVariedade", "CdVariedade"},
    {"CadVariedade.DeVariedade", "DeVariedade"},
    {"CadPro.IdBin", "IdBin"},
};

// Left joins, so a product with an empty or unknown colour, brand or other code still loads with
// that description blank. An inner join would drop the row, and the load would then take the code
// for a new product. CadOrigem is joined twice, as origA and origT, and tpOrigem is tested inside
// the join so that a missing origin does not remove the product. The final space separates the
// text from the branch join appended after it.
const char *const kJuncoes =
    "left join CadUnMed on (CadUnMed.cdUnMed = CadPro.cdUnMed) "
    "left join CadEcf on (CadEcf.cdEcf = CadPro.cdEcf) "
    "left join CadTipo on (CadTipo.cdTipo = CadPro.cdTipo) "
    "left join CadClsFis on (CadClsFis.cdClsFis = CadPro.cdClsFis) "
    "left join CadCor on (CadCor.cdCor = CadPro.cdcor) "
    "left join CadEtiq on (CadEtiq.cdEtiq = CadPro.cdetiq) "
    "left join CadLocalidade on (CadLocalidade.cdLocalidade = CadPro.cdlocalidade) "
    "left join CadMarca on (CadMarca.cdMarca = CadPro.CdMarca) "
    "left join CadMat on (CadMat.cdMat = CadPro.CdMat) "
    "left join CadOrigem origA on (origA.cdOrigem = CadPro.cdOrigemA and origA.tpOrigem = 'A') "
    "left join CadOrigem origT on (origT.cdOrigem = CadPro.cdOrigemT and origT.tpOrigem = 'T') "
    "left join CadCFOP on (CadCFOP.cdCFOP = CadPro.cdCFOp) "
    "left join CadFruta on (CadFruta.CdFruta = CadPro.CdFruta) "
    "left join CadCateg on (CadCateg.CdCateg = CadPro.CdCateg) "
    "left join CadCultura on (CadCultura.CdCultura = CadPro.CdCultura) "
    "left join CadCalibre on (CadCalibre.CdCalibre = CadPro.CdCalibre) "
    "left join CadPesagem on (CadPesagem.CdPesagem = CadPro.CdPesagem) "
    "left join CadVariedade on (CadVariedade.CdVariedade = CadPro.CdVariedade) ";

// A coded field checked against its table when left.
struct Codigo
{
    // Name of the widget and, for the rows other than cdOrigemA and cdOrigemT, also of the key
    // column in the table.
    const char *campo;
    const char *tabela;
    // The text is split at the bar, so a column expression here cannot use the SQL concatenation
    // operator. Its parts must match those of alvos in number and order.
    const char *colunas; // "|" between several
    // Widgets that receive the columns, separated in the same way. For cdClsFis, "deClsFis|vlIpi"
    // fills the description from the first column and the rate from the second.
    const char *alvos;
    const char *aba;     // shown before the message; empty for none
    int mensagem;
    int tipoMensagem;    // 1 warning, 3 information
    bool foco;           // focus the field itself (otherwise the sender)
    bool semLimpeza;     // not while clearing
    bool erroSoEmFalha;  // a query error only sets Erro; "not found" shows the message
    bool limpaAntes;     // the description is emptied before the check
    // Joined to the key test with " and ", so it is written without a leading operator. Null means
    // that the key alone decides.
    const char *extra;   // further condition
};

// Rows run from top to bottom and the first failure ends the run, so on a save with several wrong
// codes the user hears about the earliest one. These come before the identifier, scrap product and
// brand checks.
const Codigo kCodigos[] = {
    {"cdUnMed", "cadunmed", "deunmed", "deUnMed", "tsGeral", 501, 3, true, false, false, false, nullptr},
    {"cdLocalidade", "cadlocalidade", "delocalidade", "deLocalidade", "", 569, 3, true, false, false, false, nullptr},
    {"cdCor", "cadcor", "decor", "deCor", "tsCarac", 548, 3, false, true, false, false, nullptr},
    {"cdEtiq", "cadetiq", "deetiq", "deEtiq", "tsPrd", 571, 3, false, true, false, false, nullptr},
    {"cdTipo", "CadTipo", "deTipo", "deTipo", "tsGeral", 546, 3, true, true, false, false, nullptr},
    {"cdClsFis", "CadClsFis", "deClsFis|vlIpi", "deClsFis|vlIpi", "", 516, 3, false, true, false, false, nullptr},
    {"cdEcf", "CadEcf",
     "deEcf|(case  when idTipo = 'T' then 'T - Tributado'  when idTipo = 'I' then 'I - Isento'  when idTipo = 'S' "
     "then 'S - Serviço'  else '' end) idTipoEcf",
     "deEcf|idTipoEcf", "tsFiscal", 527, 3, true, true, true, false, nullptr},
};

// Checked after the brand. The two origin rows read the same table and differ in their extra
// condition, so a code registered just for type 'A' is refused in cdOrigemT.
const Codigo kCodigos2[] = {
    {"cdMat", "cadMat", "deMat", "deMaterial", "tsPrd", 577, 3, true, true, true, true, nullptr},
    {"cdOrigemA", "cadOrigem", "deOrigem", "deOrigemA", "", 578, 1, false, true, false, false, "tpOrigem = 'A'"},
    {"cdOrigemT", "cadOrigem", "deOrigem", "deOrigemT", "", 578, 1, false, true, false, false, "tpOrigem = 'T'"},
    {"cdCFOP", "cadCFOP", "deCFOPLong", "deCFOP", "", 528, 3, false, true, true, true, nullptr},
    {"CdFruta", "CadFruta", "NmFruta", "NmFruta", "", 597, 3, false, true, true, true, nullptr},
    {"CdVariedade", "CadVariedade", "DeVariedade", "DeVariedade", "", 602, 3, false, true, true, true, nullptr},
    {"CdCateg", "CadCateg", "DeCateg", "DeCateg", "", 598, 3, false, true, true, true, nullptr},
    {"CdCultura", "CadCultura", "DeCultura", "DeCultura", "", 599, 3, false, true, true, true, nullptr},
    {"CdCalibre", "CadCalibre", "DeCalibre", "DeCalibre", "", 600, 3, false, true, true, true, nullptr},
    {"CdPesagem", "CadPesagem", "DePesagem", "DePesagem", "", 601, 3, false, true, true, true, nullptr},
};

// Tab and the field that takes the focus when the page advance reaches it.
const char *const kAvanco[][2] = {
    {"tsGeral", "idAtivo"},       {"tsCarac", "vlLarg"},          {"tsProLong", "deProLong"},
    {"tsDeObsTec", "deObsTec"},   {"tsPrd", "tpClassPro"},        {"tsSolados", "qtPares"},
    {"tsFiscal", "cdClsFis"},     {"tsCCusto", "gdCadProFases"},  {"tsFil", "GdCadProFil"},
    {"tsRef", "GdCadProRef"},     {"tsFilhos", "GdCadProFilhos"}, {"tsComp", "gdCadComp"},
    {"TsCadFunc", "GdCadProFunc"}, {"TsImportacao", "CdBase"},    {"TsFrutas", "CdFruta"},
};

} // namespace

// Writes the starting values and leaves other fields as they are. It serves both a cleared screen
// and a typed code that has no row, so in the clear it has to run after the fields are emptied.
void TfCadPro::ValDef()
{
    atribui(QStringLiteral("idAtivo"), QStringLiteral("S"));
    atribui(QStringLiteral("idMovEst"), QStringLiteral("S"));
    atribui(QStringLiteral("idServPro"), QStringLiteral("P"));
    // The save check refuses an index below 0, which is what a combo box without a selection
    // reports. Starting at the first item lets an untouched new product pass that check.
    campo<TQorComboBox>(QStringLiteral("tpClassPro"))->setCurrentIndex(0);
    atribui(QStringLiteral("qtBase"), QStringLiteral("1"));
    atribui(QStringLiteral("idOrigPro"), QStringLiteral("0"));
    atribui(QStringLiteral("idSexo"), QStringLiteral("U"));
    atribui(QStringLiteral("idIAT"), QStringLiteral("T"));
    atribui(QStringLiteral("idIPPT"), QStringLiteral("T"));
}

// The sender decides what is checked: XollaMain means a save and runs the required fields and the
// code checks, while a widget means that this field was just left. The outcome is reported through
// XollaMain->Erro, so callers must read that flag after the call. The steps run in order and an
// early return skips the later ones, including the page advance.
void TfCadPro::ValidaCampos(QObject *sender)
{
    // Reset at the start so that a failure from an earlier field does not block this one. The
    // nested call made for a reference code resets it too, and the flag then holds the result of
    // that inner run.
    XollaMain->Erro = false;
    const bool salvando = sender == XollaMain;
    const bool limpando = XollaMain->Situacao == stLim;

    // 1. required fields before a save
    if (salvando) {
        // The trimmed text is written back to the screen, so a field holding just blanks counts as
        // empty in the tests below and the stored value has no outer spaces.
        for (const char *n : {"cdPro", "dePro", "cdUnMed", "cdTipo"})
            atribui(QLatin1String(n), valor(QLatin1String(n)).trimmed());
        // Refuses the save for one missing field. The tab is brought forward before the message so
        // that the field is visible when it is named; a null tab name leaves the current page in
        // place. It returns nothing, which is why the callers can write "return falta(...)" and
        // stop at the first missing field.
        auto falta = [this](const char *nome, const char *abaNome) {
            if (abaNome)
                d->mostraAba(QLatin1String(abaNome));
            pMensagem(this, campo(QLatin1String(nome)), 3, 1);
            XollaMain->Erro = true;
        };
        if (valor(QStringLiteral("dePro")).isEmpty())
            return falta("dePro", nullptr);
        if (valor(QStringLiteral("deProNF")).isEmpty())
            return falta("deProNF", "tsGeral");
        for (const char *n : {"idAtivo", "idMovEst", "idServPro"})
            if (valor(QLatin1String(n)).isEmpty())
                return falta(n, nullptr);
        // A product whose idServPro is 'S' may be saved without a unit. With the default 'P' an
        // empty unit stops the save and shows the general tab.
        if (valor(QStringLiteral("cdUnMed")).isEmpty() && valor(QStringLiteral("idServPro")) != QLatin1String("S"))
            return falta("cdUnMed", "tsGeral");
        if (campo<TQorComboBox>(QStringLiteral("tpClassPro"))->currentIndex() < 0)
            return falta("tpClassPro", nullptr);
        // These three fields are demanded just when the configuration asks for them. Blanks count
        // as empty, and the first one missing ends the validation.
        if (d->cfg.pafObrigatorios()) {
            for (const char *n : {"cdEcf", "idIAT", "idIPPT"}) {
                if (valor(QLatin1String(n)).trimmed().isEmpty()) {
                    d->mostraAba(QStringLiteral("tsFiscal"));
                    pMensagemComplemento(this, campo(QLatin1String(n)), 1, 1,
                                         QStringLiteral(" - Obrigatório para o Paf-Ecf"));
                    XollaMain->Erro = true;
                    return;
                }
            }
        }
    }

    // 2. the product by its code
    if (sender == d->cdPro) {
        // A false return covers a group code, a failed query and a product not shown in this
        // branch, and nothing more is checked then. After a true return the run goes on with cdPro
        // as sender, which the scrap product check relies on to fill its descriptions after a
        // load.
        if (!d->carregaProduto() || XollaMain->Erro)
            return;
    }

    // 3. reference code
    if (sender == campo(QStringLiteral("cdProRef")) && !limpando && !valor(QStringLiteral("cdProRef")).isEmpty()) {
        // The reference is trimmed on screen before it is compared, so outer blanks do not hide a
        // duplicate. A reference made of blanks ends up empty and is not searched.
        if (d->cfg.validaReferencia()) {
            const QString ref = valor(QStringLiteral("cdProRef")).trimmed();
            atribui(QStringLiteral("cdProRef"), ref);
            if (!ref.isEmpty()) {
                // Counts the other products with the same reference. The product's own code is
                // excluded, so leaving the field on a stored product does not report that product
                // as its own duplicate.
                const QString n = fSQLValor(this, QStringLiteral("select count(*) cont from cadpro where cdProRef = ")
                                                      + fAspas(ref) + QStringLiteral(" and ") + QStringLiteral("cdpro <> ")
                                                      + fAspas(d->cdPro->Text()))
                                      .toString();
                // A warning and no more: Erro stays false, so the user can keep a reference that
                // another product already has.
                if (n.toInt() > 0)
                    pMensagem(this, nullptr, 1, 552);
            }
        }
        // Here the reference field also works as a search key: if it matches the cdproimp of a
        // product, the screen switches to that product instead of continuing with the one being
        // typed.
        if (d->cfg.solados()) {
            const QString cd = fSQLValor(this, QStringLiteral("select cdpro from cadpro where cdproimp = ")
                                                   + fAspas(valor(QStringLiteral("cdProRef"))))
                                   .toString()
                                   .trimmed();
            if (!cd.isEmpty()) {
                d->cdPro->setText(cd);
                // The inner call loads the product found and runs its checks with cdPro as sender.
                // The return after it keeps the rest of this run from going on with the reference
                // field as sender once the screen holds another product.
                ValidaCampos(d->cdPro);
                return;
            }
        }
    }

    // 4. the invoice description follows the description
    if ((salvando || sender == campo(QStringLiteral("dePro"))) && !valor(QStringLiteral("dePro")).trimmed().isEmpty()
        && valor(QStringLiteral("deProNF")).isEmpty())
        atribui(QStringLiteral("deProNF"), valor(QStringLiteral("dePro")));

    // 5. and 6. the coded fields and the group's identifier product
    if (!d->verificaCodigos(sender))
        return;

    // 7. page advance
    if (QApplication::focusWidget() == d->EnganaFoco)
        d->avancaPagina();
}

// Loads the product whose code is in cdPro and sets Situacao to match: stAlt for a stored row,
// stInc for a code with no row, stNil for a product closed to this branch. True means that the
// validation may go on, which includes a new product. False means stop, and Erro tells a failure
// from a group code, which leaves it unset.
bool TfCadProPrivate::carregaProduto()
{
    TQorXolla *x = q->XollaMain;
    QString codigo = cdPro->Text();
    // Product codes have up to 6 characters, so a longer text is taken as a bar code. The search
    // receives cdPro as its target, and the code is read again from there afterwards.
    if (codigo.size() > 6) {
        QorAlvosCodBarras alvos;
        alvos.produto = cdPro;
        fBuscaCodBarras(q, codigo, false, alvos);
        codigo = cdPro->Text();
    }
    codigo = codigo.trimmed();
    if (!codigo.isEmpty()) {
        // Codes are compared at full width, so "123" becomes "000123" and is shown that way.
        // Without the padding a short code would match no row and open a new product. An empty
        // code skips this whole block and goes on to the select as it is.
        codigo = fLPad(codigo, u'0', 6);
        cdPro->setText(codigo);
        const QString tipo =
            fSQLValor(q, QStringLiteral("select tpPro from cadpro where cdPro = ") + fAspas(codigo)).toString();
        if (tipo.trimmed() == QLatin1String("G"))
            return false; // a group: nothing loaded, the screen and its state stay as they were
        // a new product being typed whose code is typed (or changed) afterwards, as after a
        // save refused for the lack of it: a code no row has leaves it the same new product,
        // with everything typed so far
        if (x->Situacao == stInc
            && fSQLAbre(QStringLiteral("select cdPro from cadpro where cdPro = ") + fAspas(codigo)) == kSQLSemRegistro)
            return true;
    }
    QStringList campos;
    QList<QWidget *> alvos;
    for (const Carga &c : kCarga) {
        campos << QLatin1String(c.expressao);
        // Added in the same pass as the expression, which keeps both lists aligned; skipping an
        // entry in just one of them would shift the values that follow into the wrong widgets.
        alvos << q->campo(QLatin1String(c.campo));
    }
    // Kept in a variable because it is used twice: it restricts the select to the current branch,
    // and whether it is empty tells later if a missing row can be due to that restriction.
    const QString juncaoFilial = fJoinFilialProduto(QStringLiteral("CADPRO"), true);
    const QString cauda = QStringLiteral("from cadpro ") + QLatin1String(kJuncoes) + juncaoFilial + QStringLiteral(" ")
                          + QStringLiteral("where ") + QStringLiteral("CadPro.TpPro <> 'G' and ")
                          + QStringLiteral("CadPro.cdPro = ") + fAspas(codigo);
    // The values go straight to the widgets. The result has three cases that must stay apart: an
    // error stops the load, no row starts a new product, and a row opens it for change. Treating
    // an error as "no row" would offer a stored product as a new one.
    const int r = fSQLSelectTexto(q, campos, cauda, alvos);
    if (r == kSQLErro) {
        x->Erro = true;
        return false;
    }
    // The last sale and last purchase fields. They are not in the load table, so a new product has
    // to empty them here or it would show the history of the product seen before.
    const QStringList historico{QStringLiteral("dtUltimaVnd"), QStringLiteral("dtUltimaCompra"),
                                QStringLiteral("qtUltimaVnd"), QStringLiteral("qtUltimaCmp"),
                                QStringLiteral("vlUnitUltimaVnd"), QStringLiteral("vlUnitUltimaCmp"),
                                QStringLiteral("CdDeCli"), QStringLiteral("CdDeFor")};
    if (r == kSQLSemRegistro && !codigo.isEmpty() && !juncaoFilial.isEmpty()
        && !fSQLValor(q, QStringLiteral("select cdPro from cadpro where tpPro <> 'G' and cdPro = ") + fAspas(codigo))
                .toString()
                .trimmed()
                .isEmpty()) {
        // a product not shown in this branch is no new product: a save over its blank fields
        // would write a second product, or blank it; the screen is cleared (the code stays,
        // and F2 has nothing to save) and says why
        q->XollaMainLimpar(x);
        // Written after the clear so that the screen still names the product the message is about.
        cdPro->setText(codigo);
        x->Situacao = stNil;
        qordialogs::warn(q, QStringLiteral("O produto ") + codigo
                                + QStringLiteral(" não é mostrado nesta filial e não pode ser aberto aqui."));
        cdPro->setFocus();
        x->Erro = true;
        return false;
    }
    // No row: the typed code starts a new product. The defaults are written, and the balance,
    // cost, history and copied validity fields are reset because they do not come from the load
    // table and may still show the previous product.
    if (r == kSQLSemRegistro) {
        q->ValDef();
        x->Situacao = stInc;
        // The flag is false for a product without a row, as in the clear, and true in the other
        // branch for a stored one.
        q->pAtualizaGrades(cdPro, false);
        q->atribui(QStringLiteral("qtSaldo"), QStringLiteral("0"));
        q->atribui(QStringLiteral("vlCusto"), QStringLiteral("0"));
        for (const QString &h : historico)
            q->atribui(h, QString());
        q->atribui(QStringLiteral("nuDiasValidade_copia1"), QString());
        q->atribui(QStringLiteral("nuDiasValidade_copia2"), QString());
    } else {
        x->Situacao = stAlt;
        q->pAtualizaGrades(cdPro, true);
        const QString filial = fFilialAtual();
        // The balance is worked out for the current branch at this moment. It is not a column of
        // the load, so it has to be requested again for each product opened.
        q->campo<TQorNumericEdit>(QStringLiteral("qtSaldo"))->setValue(fSaldoEstoque(q, filial, codigo, QString()));
        // The cost goes to one place at most. With custoCmv set, the calculated value replaces the
        // vlCstCmv just loaded from the table and vlCusto is left alone. Without it, vlCusto is
        // filled if cadastroProdutos is set; with neither, both fields stay as they are.
        if (cfg.cadastroProdutos && !cfg.custoCmv) {
            q->campo<TQorNumericEdit>(QStringLiteral("vlCusto"))
                ->setValue(fCustoProduto(q, fUsuarioAtual(), filial, cfg.estoqueVenda, codigo, u'X', false));
        } else if (cfg.custoCmv) {
            const Currency custo = fCustoProduto(q, fUsuarioAtual(), filial, cfg.estoqueVenda, codigo, u'X', false);
            // The markup is a percentage of the resulting value, not of the cost, hence the
            // division. A cost of 80 with a markup of 20 gives 80 * 100 / (100 - 20) = 100, and a
            // markup of 0 gives the cost itself.
            const Currency cem = Currency::fromInt(100);
            // a markup of 100 or more has no gross-up: the field then shows 0
            const Currency cmv = cfg.peMarkup < cem ? custo * cem / (cem - cfg.peMarkup) : Currency();
            q->campo<TQorNumericEdit>(QStringLiteral("vlCstCmv"))->setValue(cmv);
        }
        if (cfg.historico) {
            // The latest sale: outgoing movements of the three listed origins, newest date first,
            // and on the same date the highest cdmov, of which the first row is taken. The
            // ordering travels inside the filter text and so must stay at its end. The targets
            // follow the order of the columns, so the customer comes second.
            fSQLSelect(q,
                       {QStringLiteral("FIRST 1 ESTMOV.DTMOV"),
                        QStringLiteral("(ESTMOV.cdclifor || ' - ' || CADCLIFOR.nmclifor) cddeclifor"),
                        QStringLiteral("ESTMOV.qtpro"), QStringLiteral("ESTMOV.vlvenda")},
                       QStringLiteral("ESTMOV join CADCLIFOR ON (CADCLIFOR.CDCLIFOR = ESTMOV.CDCLIFOR)"),
                       QStringLiteral("(ESTMOV.idorig = 'NV' or ESTMOV.idorig = 'PV' or ESTMOV.idorig = 'OS') AND  "
                                      "ESTMOV.tpmov = 'S' AND ESTMOV.CDPRO = ")
                           + fAspas(codigo) + QStringLiteral(" ORDER BY ESTMOV.DTMOV DESC, ESTMOV.cdmov DESC"),
                       {q->campo(QStringLiteral("dtUltimaVnd")), q->campo(QStringLiteral("CdDeCli")),
                        q->campo(QStringLiteral("qtUltimaVnd")), q->campo(QStringLiteral("vlUnitUltimaVnd"))});
            // The same for the latest purchase, with incoming movements and vlpro as the unit
            // value instead of vlvenda. Origin 'OS' appears in both queries, and tpmov is what
            // separates the two directions.
            fSQLSelect(q,
                       {QStringLiteral("FIRST 1 ESTMOV.DTMOV"),
                        QStringLiteral("(ESTMOV.cdclifor || ' - ' || CADCLIFOR.nmclifor) cddeclifor"),
                        QStringLiteral("ESTMOV.qtpro"), QStringLiteral("ESTMOV.vlpro")},
                       QStringLiteral("ESTMOV join CADCLIFOR ON (CADCLIFOR.CDCLIFOR = ESTMOV.CDCLIFOR)"),
                       QStringLiteral("(ESTMOV.idorig = 'NC' or ESTMOV.idorig = 'PC' or ESTMOV.idorig = 'OS') AND  "
                                      "ESTMOV.tpmov = 'E' AND ESTMOV.CDPRO = ")
                           + fAspas(codigo) + QStringLiteral("ORDER BY ESTMOV.DTMOV DESC, ESTMOV.cdmov DESC"),
                       {q->campo(QStringLiteral("dtUltimaCompra")), q->campo(QStringLiteral("CdDeFor")),
                        q->campo(QStringLiteral("qtUltimaCmp")), q->campo(QStringLiteral("vlUnitUltimaCmp"))});
        }
        // The production unit falls back to the stock unit when it is empty. When the
        // configuration locks it, it is overwritten even if the product had a different one
        // stored.
        if (q->valor(QStringLiteral("cdUnMed_Prd")).isEmpty() || cfg.bloqueiaUnMedPrd())
            q->atribui(QStringLiteral("cdUnMed_Prd"), q->valor(QStringLiteral("cdUnMed")));
        {
            // The box is set from stored data here, not by the user, so its signals are held to
            // keep the connected handlers from acting on it. The braces end the hold right after
            // these lines.
            const QSignalBlocker bloqueio(idDemascIdent);
            // The box has no column of its own: it is ticked when the product has a deMascIdent.
            // Since its signals are held, the mask field must be enabled or disabled by hand on
            // the next line, and it is locked while the box is ticked.
            idDemascIdent->setChecked(!q->valor(QStringLiteral("deMascIdent")).isEmpty());
            deMasc->setEnabled(!idDemascIdent->isChecked());
        }
        // The validity appears in three widgets and just the first is loaded. The text is copied
        // rather than a number, so an empty validity stays empty in the copies.
        const QString validade = q->campo<QLineEdit>(QStringLiteral("nuDiasValidade_real"))->text();
        q->campo<QLineEdit>(QStringLiteral("nuDiasValidade_copia1"))->setText(validade);
        q->campo<QLineEdit>(QStringLiteral("nuDiasValidade_copia2"))->setText(validade);
        copiaMarca();
    }
    // Runs for new and stored products alike, because the total is not loaded and would otherwise
    // still belong to the previous product.
    recalculaCustoTotal();
    // the screen shows the product as stored (or a new one as it starts): nothing typed yet
    x->Digitado = false;
    return true;
}

// Copies in one direction, from the hidden brand code and description to the two visible pairs.
// The hidden pair must therefore be up to date before the call, or the copies will show the
// earlier brand.
void TfCadProPrivate::copiaMarca()
{
    const QString cd = q->valor(QStringLiteral("cdMarca_Real"));
    q->atribui(QStringLiteral("CdMarca_Copia1"), cd);
    q->atribui(QStringLiteral("CdMarca_copia2"), cd);
    const QString de = q->valor(QStringLiteral("deMarca_Real"));
    q->atribui(QStringLiteral("DeMarca_Copia1"), de);
    q->atribui(QStringLiteral("deMarca_Copia2"), de);
}

// The total is rebuilt from zero out of the seven cost fields on screen, so repeated calls do not
// accumulate. With vlCstIns at 10, vlCstMdo at 5 and the others at 0 it shows 15.
void TfCadProPrivate::recalculaCustoTotal()
{
    Currency total;
    for (const char *n : {"vlCstIns", "vlCstPint", "vlCstExt", "vlCstMdo", "vlCstCif", "vlMatriz", "vlServ"})
        total += q->campo<TQorNumericEdit>(QLatin1String(n))->Value();
    q->campo<TQorNumericEdit>(QStringLiteral("vlCstTot"))->setValue(total);
}

// Checks codes against their tables and fills the descriptions: the first table, the identifier,
// the scrap products, the brand, then the second table. A save goes through the whole chain, while
// a field that was left touches just its own check. False means that Erro is set and the caller
// must stop.
bool TfCadProPrivate::verificaCodigos(QObject *sender)
{
    TQorXolla *x = q->XollaMain;
    const bool salvando = sender == x;
    const bool limpando = x->Situacao == stLim;

    // one row of the table: false when it stopped the run
    auto verifica = [&](const Codigo &c) -> bool {
        // A save accepts the row whatever its field is. Otherwise a row of another field returns
        // true, which here means "nothing to object" and lets the loop go on to the next one.
        QWidget *campo = q->campo(QLatin1String(c.campo));
        if (!salvando && sender != campo)
            return true;
        // While the screen is being cleared a complaint about a code would be noise, so rows with
        // this mark are skipped then.
        if (c.semLimpeza && limpando)
            return true;
        const QStringList alvosNomes = QString::fromUtf8(c.alvos).split(u'|');
        // Done before the test for an empty code, so erasing the code also removes its old
        // description.
        if (c.limpaAntes)
            for (const QString &a : alvosNomes)
                q->atribui(a, QString());
        QString codigo = q->valor(QLatin1String(c.campo));
        if (codigo.trimmed().isEmpty())
            return true; // an empty code skips only its own row
        // These two codes are compared without outer blanks, the others as typed. For cdUnMed the
        // trimmed form is also what is passed on to the production unit.
        if (QLatin1String(c.campo) == QLatin1String("cdUnMed") || QLatin1String(c.campo) == QLatin1String("cdLocalidade"))
            codigo = codigo.trimmed();
        QList<QWidget *> alvos;
        for (const QString &a : alvosNomes)
            alvos << q->campo(a);
        // The key column has the name of the widget, except for the origins: cdOrigemA and
        // cdOrigemT both search cdOrigem. With '05' in cdOrigemT the filter becomes cdOrigem =
        // '05' and tpOrigem = 'T'.
        QString filtro = QLatin1String(c.campo).toString();
        if (QLatin1String(c.campo) == QLatin1String("cdOrigemA") || QLatin1String(c.campo) == QLatin1String("cdOrigemT"))
            filtro = QStringLiteral("cdOrigem");
        filtro += QStringLiteral(" = ") + fAspas(codigo);
        if (c.extra)
            filtro += QStringLiteral(" and ") + QLatin1String(c.extra);
        // The columns are decoded as UTF-8 because the cdEcf row contains an accented letter in
        // its case expression. The descriptions are written to the widgets by this same query, so
        // a valid code needs no second read.
        const int r = fSQLSelect(q, QString::fromUtf8(c.colunas).split(u'|'), QLatin1String(c.tabela), filtro, alvos);
        if (r == kSQLOk) {
            // Keeps the production unit in step with the rule used by the load: it follows the
            // stock unit when it is empty or when the configuration locks it.
            if (QLatin1String(c.campo) == QLatin1String("cdUnMed")
                && (q->valor(QStringLiteral("cdUnMed_Prd")).isEmpty() || cfg.bloqueiaUnMedPrd()))
                q->atribui(QStringLiteral("cdUnMed_Prd"), codigo);
            return true;
        }
        if (r == kSQLErro && c.erroSoEmFalha) {
            x->Erro = true;
            return false;
        }
        // The page comes forward before the message so that the field is already visible when the
        // message deals with it. An empty name leaves the current page showing.
        if (*c.aba)
            mostraAba(QLatin1String(c.aba));
        // During a save the sender is XollaMain and not an input field, so no focus target is
        // passed.
        QObject *foco = salvando ? nullptr : (c.foco ? campo : sender);
        pMensagem(q, foco, c.tipoMensagem, c.mensagem);
        x->Erro = true;
        return false;
    };

    for (const Codigo &c : kCodigos)
        if (!verifica(c))
            return false;

    // Returns nothing and leaves Erro alone: a clash of identifiers is reported and undone on the
    // spot, and the validation goes on.
    verificaIdentificador(sender);

    // the two scrap products must be product rows
    for (const char *nome : {"cdProApara", "cdProAparaExtra"}) {
        QWidget *campo = q->campo(QLatin1String(nome));
        // cdPro is accepted as sender too, because the load brings the two scrap codes but not
        // their descriptions; this pass after a load is what fills them.
        if (!salvando && sender != campo && sender != cdPro)
            continue;
        if (limpando)
            continue;
        const QString desc = QLatin1String(nome) == QLatin1String("cdProApara") ? QStringLiteral("deProApara")
                                                                                 : QStringLiteral("deProAparaExtra");
        // Emptied first, so that an erased or unknown code does not keep the name of the previous
        // scrap product.
        q->atribui(desc, QString());
        const QString codigo = q->valor(QLatin1String(nome));
        if (codigo.isEmpty())
            continue;
        // Just rows with tppro 'P' count, so a group code is refused here even though it exists in
        // the same table. The description is given the alias of its target field.
        const int r = fSQLSelect(q, {QStringLiteral("dePro ") + desc}, QStringLiteral("CadPro"),
                                 QStringLiteral("tppro = 'P' and cdpro = ") + fAspas(codigo), {q->campo(desc)});
        if (r == kSQLOk)
            continue;
        x->Erro = true;
        // Just a missing row gets the tab and the message about the code. A failed query sets Erro
        // and stops without claiming that the product does not exist.
        if (r == kSQLSemRegistro) {
            mostraAba(QStringLiteral("tsPrd"));
            pMensagem(q, salvando ? nullptr : campo, 3, 504);
        }
        return false;
    }

    // the brand: either visible code feeds the hidden one
    {
        QWidget *real = q->campo(QStringLiteral("cdMarca_Real"));
        QWidget *c1 = q->campo(QStringLiteral("CdMarca_Copia1"));
        QWidget *c2 = q->campo(QStringLiteral("CdMarca_copia2"));
        if ((salvando || sender == real || sender == c1 || sender == c2) && !limpando) {
            // The code typed in a visible copy is moved to the hidden field first, because the
            // check below reads the hidden one. On a save or when the hidden field is the sender,
            // its value is used as it stands.
            if (sender == c1 || sender == c2)
                q->atribui(QStringLiteral("cdMarca_Real"), q->valor(static_cast<QWidget *>(sender)->objectName()));
            const QString codigo = q->valor(QStringLiteral("cdMarca_Real"));
            // The brand is optional: an empty code passes without a query.
            if (!codigo.isEmpty()) {
                const int r = fSQLSelect(q, {QStringLiteral("demarca")}, QStringLiteral("cadmarca"),
                                         QStringLiteral("cdmarca = ") + fAspas(codigo),
                                         {q->campo(QStringLiteral("deMarca_Real"))});
                if (r != kSQLOk) {
                    x->Erro = true;
                    if (r == kSQLSemRegistro)
                        pMensagem(q, salvando ? nullptr : sender, 3, 545);
                    return false;
                }
            }
        }
    }

    for (const Codigo &c : kCodigos2)
        if (!verifica(c))
            return false;
    return true;
}

// Keeps one identifier product per parent mask. It acts when the hierarchy option is on, the box
// is ticked and the trigger is a save or leaving the mask field; a clear skips it.
void TfCadProPrivate::verificaIdentificador(QObject *sender)
{
    TQorXolla *x = q->XollaMain;
    if (!cfg.identificadorHierarquia() || x->Situacao == stLim)
        return;
    if (sender != x && sender != deMasc)
        return;
    if (!idDemascIdent->isChecked())
        return;
    const QString pai = fMascaraPai(deMasc->Text());
    q->atribui(QStringLiteral("deMascIdent"), pai);
    // The max() makes the query return a single row, with null when nothing matches, so an empty
    // text means that the parent mask is free. The product's own code is excluded, otherwise
    // saving an identifier a second time would clash with itself. The concatenated text doubles as
    // the description shown to the user.
    const QString outro =
        fSQLValor(q, QStringLiteral("select max(cdpro || ' - ' || depro || ' - Hierarquia: ' || demasc ) from cadpro pro "
                                    "where  not(pro.cdpro = ")
                         + fAspas(cdPro->Text()) + QStringLiteral(") and ") + QStringLiteral("pro.DEMASCIDENT = ")
                         + fAspas(pai))
            .toString();
    if (fModoDepuracao())
        pMensagemSimples(outro);
    if (!outro.isEmpty()) {
        pMensagemSimples(QStringLiteral("A Hierarquia Já Possui um Produto Identificador ou Genérico.\r\n\r\n-> ")
                         + outro.trimmed());
        // On a clash the choice is undone completely: the parent mask is emptied, the box is
        // unticked with its signals held, and the mask field is enabled again by hand because no
        // handler runs.
        q->atribui(QStringLiteral("deMascIdent"), QString());
        const QSignalBlocker bloqueio(idDemascIdent);
        idDemascIdent->setChecked(false);
        deMasc->setEnabled(true);
        return;
    }
    // With the parent mask free, this product becomes the identifier and points to its own code.
    if (idDemascIdent->isChecked())
        q->atribui(QStringLiteral("cdProIdent"), cdPro->Text());
}

void TfCadProPrivate::avancaPagina()
{
    // The trap is also reached when the page holding the focus is being hidden (the page keys,
    // a click on another tab): the focus then leaves for the next control in the chain. That is
    // no Tab off the page's last field, and a second page change inside the first would show
    // both pages over each other.
    if (!q->PC->isVisible() || !q->PC->currentWidget() || !q->PC->currentWidget()->isVisible())
        return;
    // Looks for the next page that is visible and enabled, wrapping at the end. With 4 pages and
    // the last one open, (3 + 1) % 4 gives 0, and if page 0 is hidden the next try is 1. After n
    // steps the index is back at the current page, so the loop ends even when no other page
    // qualifies.
    const int n = q->PC->count();
    int i = q->PC->currentIndex();
    for (int passo = 0; passo < n; ++passo) {
        i = (i + 1) % n;
        if (q->PC->isTabVisible(i) && q->PC->isTabEnabled(i))
            break;
    }
    // The page is changed before the focus is set, since a control on a hidden page cannot take
    // the focus.
    q->PC->setCurrentIndex(i);
    const QString nome = q->PC->widget(i)->objectName();
    for (const auto &a : kAvanco) {
        if (nome == QLatin1String(a[0])) {
            // A page without an entry in kAvanco, or whose control is not found, is still opened;
            // it just does not get the focus placed.
            if (QWidget *w = q->findChild<QWidget *>(QLatin1String(a[1])))
                pFocaControle(w);
            break;
        }
    }
}

// Empties the record's fields, the grids and the identifier box, then writes the defaults. The
// load also calls it for a product closed to the branch, so it must not depend on who sent the
// request.
void TfCadPro::XollaMainLimpar(QObject *)
{
    QList<QObject *> campos;
    // Copied one by one because a list of QWidget pointers does not convert to the list of QObject
    // pointers built here.
    for (QWidget *w : d->camposRegistro)
        campos << w;
    pLimpaCampos(this, campos, d->cdPro);
    pAtualizaGrades(XollaMain, false);
    {
        // As in the load, the box is reset without running its handlers, so the mask field has to
        // be enabled explicitly.
        const QSignalBlocker bloqueio(d->idDemascIdent);
        d->idDemascIdent->setChecked(false);
        d->deMasc->setEnabled(true);
    }
    ValDef();
}

// Opens the look-up that belongs to the field or grid that asked. Grids have their own handler,
// the mask, brand, origin and label model fields need extra steps, and the rest go through the
// table. An object that is not a widget is ignored.
void TfCadPro::XollaMainPesquisar(QObject *sender)
{
    if (auto *g = qobject_cast<TQorGrid *>(sender)) {
        d->pesquisaGrade(g);
        return;
    }
    auto *w = qobject_cast<QWidget *>(sender);
    if (!w)
        return;
    const QString nome = w->objectName();
    // Built once, on the first call. Keys are object names and the comparison is case sensitive,
    // so they must be spelled exactly as the widgets are, for example "cdMat" but "CdFruta". The
    // fields treated separately below are not listed.
    static const QHash<QString, QString> kConsultas{
        {QStringLiteral("cdPro"), QStringLiteral("CnsCadPro")},
        {QStringLiteral("cdProApara"), QStringLiteral("CnsCadPro")},
        {QStringLiteral("cdProAparaExtra"), QStringLiteral("CnsCadPro")},
        {QStringLiteral("deMasc_TV"), QStringLiteral("CnsCadGrpPro")},
        {QStringLiteral("cdLocalidade"), QStringLiteral("CNSCADLOCALIDADE")},
        {QStringLiteral("CdFruta"), QStringLiteral("CnsCadFruta")},
        {QStringLiteral("CdCateg"), QStringLiteral("CnsCadCateg")},
        {QStringLiteral("CdCultura"), QStringLiteral("CnsCadCultura")},
        {QStringLiteral("CdCalibre"), QStringLiteral("CnsCadCalibre")},
        {QStringLiteral("CdPesagem"), QStringLiteral("CnsCadPesagem")},
        {QStringLiteral("CdVariedade"), QStringLiteral("CnsCadVariedade")},
        {QStringLiteral("cdUnMed"), QStringLiteral("CnsCadUnMed")},
        {QStringLiteral("cdUnMed_Prd"), QStringLiteral("CnsCadUnMed")},
        {QStringLiteral("cdTipo"), QStringLiteral("CnsCadTipo")},
        {QStringLiteral("cdClsFis"), QStringLiteral("CnsCadClsFis")},
        {QStringLiteral("cdCor"), QStringLiteral("CnsCadCor")},
        {QStringLiteral("cdEtiq"), QStringLiteral("CnsCadEtiq")},
        {QStringLiteral("cdMat"), QStringLiteral("CnsCadMat")},
        {QStringLiteral("cdEcf"), QStringLiteral("CnsCadEcf")},
        {QStringLiteral("cdCFOP"), QStringLiteral("CnsCadCFOP")},
    };
    if (nome == QLatin1String("deMasc")) {
        const QString antes = d->deMasc->Text();
        pConsulta(this, QStringLiteral("CnsCadGrpPro"), d->deMasc, 1);
        const QString escolhido = d->deMasc->Text();
        // A look-up closed without a choice leaves the text unchanged, and then no sub-level is
        // searched; otherwise the mask already typed would be replaced.
        if (escolhido != antes && !escolhido.isEmpty()) {
            try {
                // The look-up gives a group, and the product needs a mask below it, so the group
                // chosen is replaced by the sub-level found for it. If that raises a conversion
                // error, the assignment does not happen and the group stays in the field.
                d->deMasc->setText(fPrimeiroSubnivel(this, escolhido, d->MaskDef->text(), QStringLiteral("CADPRO"),
                                                     QStringLiteral("DeMasc")));
            } catch (const QorConvertError &e) {
                qordialogs::error(this, e.message());
            }
        }
        return;
    }
    if (nome == QLatin1String("cdMarca_Real") || nome == QLatin1String("CdMarca_Copia1")
        || nome == QLatin1String("CdMarca_copia2")) {
        // The code is returned instead of being written to the widget, since it has to reach more
        // than one field. An empty result means that nothing was chosen, and the brand stays as it
        // was.
        const QString cd = fConsulta(this, QStringLiteral("CnsCadMarca"), 1);
        if (cd.isEmpty())
            return;
        atribui(nome, cd);
        atribui(QStringLiteral("cdMarca_Real"), cd);
        // The order matters here: the hidden code is set first, this call fetches its description,
        // and copiaMarca then spreads both to the visible copies. Copying earlier would spread the
        // old description.
        ValidaCampos(campo(QStringLiteral("cdMarca_Real")));
        d->copiaMarca();
        return;
    }
    if (nome == QLatin1String("cdOrigemA") || nome == QLatin1String("cdOrigemT")) {
        // The last letter of the field name is the origin type, so cdOrigemA gives tpOrigem = 'A'
        // and cdOrigemT gives 'T'. Renaming either widget would change the filter. The closing
        // "and" leaves the text open for a further condition.
        pConsultaFiltro(this, QStringLiteral("CnsCadOrigem"), w, 1,
                        QStringLiteral("tpOrigem = '") + nome.right(1) + QStringLiteral("' and "));
        return;
    }
    if (nome == QLatin1String("deModEtiq") || nome == QLatin1String("deModEtiq2")) {
        const QString m = fConsulta(this, QStringLiteral("CnsCadProEtiq"), 1);
        if (!m.isEmpty())
            atribui(nome, m);
        return;
    }
    // A name that is not in the table gives an empty text, and the request is then ignored.
    const QString consulta = kConsultas.value(nome);
    if (!consulta.isEmpty())
        pConsulta(this, consulta, w, 1);
}

// The four navigation methods pass the same arguments and differ in the letter that selects the
// move. Groups are left out and the branch join is applied, as in the load, so that moving through
// the records follows the same restrictions as opening one by code.
void TfCadPro::XollaMainPrimeiro(QObject *)
{
    pNavegaRegistro(this, d->cdPro, QStringLiteral("PRO.CdPro"), QStringLiteral("CadPro PRO"), u'P',
                    QStringLiteral(" and Pro.TpPro <> 'G' "), fJoinFilialProduto(QStringLiteral("PRO"), true));
}

void TfCadPro::XollaMainAnterior(QObject *)
{
    pNavegaRegistro(this, d->cdPro, QStringLiteral("PRO.CdPro"), QStringLiteral("CadPro PRO"), u'A',
                    QStringLiteral(" and Pro.TpPro <> 'G' "), fJoinFilialProduto(QStringLiteral("PRO"), true));
}

void TfCadPro::XollaMainPosterior(QObject *)
{
    pNavegaRegistro(this, d->cdPro, QStringLiteral("PRO.CdPro"), QStringLiteral("CadPro PRO"), u'S',
                    QStringLiteral(" and Pro.TpPro <> 'G' "), fJoinFilialProduto(QStringLiteral("PRO"), true));
}

// The table is named with the alias PRO, so the key, the filter and the branch join must use that
// alias too. A change to the filter belongs in the four methods together, or first and last would
// no longer match previous and next.
void TfCadPro::XollaMainUltimo(QObject *)
{
    pNavegaRegistro(this, d->cdPro, QStringLiteral("PRO.CdPro"), QStringLiteral("CadPro PRO"), u'U',
                    QStringLiteral(" and Pro.TpPro <> 'G' "), fJoinFilialProduto(QStringLiteral("PRO"), true));
}
