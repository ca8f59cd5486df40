// The product screen's controls: every field of the record by name, caption, kind, length,
// decimals and list items, laid out on the head panel and the twenty tabs.

#include "UCadPro_p.h"

#include "QorAbas.h"
#include "QorControls.h"
#include "QorXolla.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The kind decides which control montaTela creates: E an edit, C an edit with a search button, N a
// numeric edit, L a list of fixed items, X a check box, M a memo, and R an edit that only shows a
// text. A new kind needs a case in that switch, otherwise the control pointer stays null.
enum Tipo { E, C, N, L, X, M, R };
// Each value is one bit, so marks are combined with "|" and tested with "&": SAME | RO is 16 + 1 =
// 17. The next mark would have to be 256.
enum Marca : unsigned {
    RO = 1,    // read only
    HID = 2,   // hidden
    PAD = 4,   // left-padded with "0" to its length
    MIX = 8,   // keeps the letter case as typed
    SAME = 16, // on the row of the field before
    NCL = 32,  // not cleared with the record
    HRS = 64,  // a number of hours and minutes shown "0:00" (230 is 2:30)
    INT = 128, // a whole number of an INTEGER column
};

// One row of the table that describes the screen. The rows are written as plain brace lists, so
// the order of these members is the order of the values in kCampos, and a member put in the middle
// would shift them.
struct Def
{
    // The object name of the container, matched without regard to letter case. It must have been
    // registered with a column before the fields are built, because montaTela uses the column it
    // finds without testing it.
    const char *onde;
    // Becomes the object name and, in lower case, the key by which the rest of the class finds the
    // control. Two rows may not share it even with different capitals, which is why repeated
    // fields carry endings such as _copia1 and _copia2.
    const char *nome;
    // Read as UTF-8. For a check box it is the text of the box itself; an empty one creates no
    // label.
    const char *rotulo;
    Tipo tipo;
    // The most characters an edit or search field accepts, and the base of its width; 0 sets no
    // limit. Fields marked PAD need a length, since it is the width they are filled to.
    int tamanho;
    // Used by numeric fields alone: it sets the decimals accepted, the display format and how many
    // digits remain before the comma.
    int decimais;
    // The choices of a list, parted by "|", each with its code in front, as in "S - SIM". Kinds
    // other than L leave it null.
    const char *itens;
    unsigned marcas;
};

// A string literal, so that the lists with yes and no share the same items; it takes the place of
// the itens member.
#define SN "S - SIM|N - NÃO"

// The order of the rows is the order on the screen. Within one container, a row without SAME
// starts a new line and the rows with SAME continue it, so moving a row can also move the ones
// that follow it.
const Def kCampos[] = {
    // head panel
    {"pnGeral", "cdPro", "Código:", C, 0, 0, nullptr, 0},
    {"pnGeral", "deMasc", "Hierarquia:", C, 0, 0, nullptr, SAME},
    {"pnGeral", "idDemascIdent", "Identificador", X, 0, 0, nullptr, SAME},
    {"pnGeral", "deMascIdent", "Ident.:", E, 0, 0, nullptr, SAME | RO},
    {"pnGeral", "cdProIdent", "", E, 0, 0, nullptr, SAME | RO},
    {"pnGeral", "MaskDef", "Máscara:", E, 0, 0, nullptr, SAME | RO | NCL},
    {"pnGeral", "cdProRef", "Cód. de Referência:", E, 30, 0, nullptr, 0},
    {"pnGeral", "IdDesenho", "Desenho", X, 0, 0, nullptr, SAME},
    {"pnGeral", "dePro", "Descrição:", E, 100, 0, nullptr, 0},
    {"pnGeral", "deProNF", "Desc. NF:", E, 200, 0, nullptr, 0},
    {"pnGeral", "cdUnMed", "Un. medida:", C, 3, 0, nullptr, 0},
    {"pnGeral", "deUnMed", "", R, 0, 0, nullptr, SAME},
    {"pnGeral", "cdTipo", "Tipo:", C, 3, 0, nullptr, SAME | PAD},
    {"pnGeral", "deTipo", "", R, 0, 0, nullptr, SAME},
    {"pnGeral", "vlVenda", "R$ venda:", N, 0, 4, nullptr, 0},
    {"pnGeral", "vlVendaMin", "R$ mínimo:", N, 0, 2, nullptr, SAME},
    {"pnGeral", "vlCusto", "Custo:", N, 0, 4, nullptr, SAME | RO},
    {"pnGeral", "vlCstCmv", "Cst Cmv:", N, 0, 3, nullptr, SAME | RO},
    {"pnGeral", "qtSaldo", "Saldo:", N, 0, 3, nullptr, SAME | RO},
    // Geral
    {"tsGeral", "idAtivo", "Prod. Ativo:", L, 0, 0, SN, 0},
    {"tsGeral", "idMovEst", "Mov. estoque:", L, 0, 0, SN, SAME},
    {"tsGeral", "idServPro", "Identificador:", L, 0, 0, "P - PRODUTO|S - SERVIÇO", SAME},
    {"tsGeral", "qtEstMin", "Qtde Mín. Est:", N, 0, 2, nullptr, 0},
    {"tsGeral", "cdLocalidade", "Localização:", C, 4, 0, nullptr, PAD},
    {"tsGeral", "deLocalidade", "", R, 0, 0, nullptr, SAME},
    {"tsGeral", "deLocProd", "", E, 50, 0, nullptr, SAME},
    {"tsGeral", "vlLucro", "Lucro (%):", N, 0, 2, nullptr, 0},
    {"tsGeral", "peComisMnt", "Comis. Mont.:", N, 0, 2, nullptr, SAME},
    {"tsGeral", "vlPesoBruto", "Peso Bruto:", N, 0, 3, nullptr, SAME},
    {"tsGeral", "vlMarkup", "Markup (%):", N, 0, 2, nullptr, 0},
    {"tsGeral", "vlVenda2", "Venda 2:", N, 0, 4, nullptr, SAME},
    {"tsGeral", "vlPesoLiq", "Peso Liquído:", N, 0, 3, nullptr, SAME},
    {"tsGeral", "vlComissao", "Comissão (%):", N, 0, 2, nullptr, 0},
    {"tsGeral", "peComisVnd", "Comis. Vend.:", N, 0, 2, nullptr, SAME},
    {"tsGeral", "nuDiasValidade_real", "", N, 0, 0, nullptr, SAME | HID | INT},
    {"tsGeral", "nuDiasValidade_copia2", "Validade:", N, 0, 0, nullptr, SAME | INT},
    {"tsGeral", "idSexo", "Sexo:", L, 0, 0, "U - SEM SEXO|M - MACHO|F - FÊMEA", 0},
    {"tsGeral", "IdimpLaudo", "Imprimir Laudo", X, 0, 0, nullptr, SAME},
    {"tsGeral", "IdProdPropria", "Produção Própria", X, 0, 0, nullptr, SAME},
    {"tsGeral", "cdBarrasEtiq", "Cód. Barras:", E, 30, 0, nullptr, 0},
    {"tsGeral", "qtPesoMin", "Peso de:", N, 0, 3, nullptr, SAME},
    {"tsGeral", "QtPesoMax", "Até", N, 0, 3, nullptr, SAME},
    {"tsGeral", "cdUsuaAlt", "Última Alteração:", E, 0, 0, nullptr, RO},
    {"tsGeral", "dtultAlt", "", E, 0, 0, nullptr, SAME | RO},
    {"tsGeral", "cdUsuaInc", "Data do Cadastro:", E, 0, 0, nullptr, SAME | RO},
    {"tsGeral", "dtIncReg", "", E, 0, 0, nullptr, SAME | RO},
    // Características
    {"tsCarac", "vlLarg", "Larg.:", N, 0, 3, nullptr, 0},
    {"tsCarac", "vlComp", "Comp.:", N, 0, 3, nullptr, SAME},
    {"tsCarac", "vlEspes", "Espes.:", N, 0, 3, nullptr, SAME},
    {"tsCarac", "deEspes", "Espes. (sigla):", E, 0, 0, nullptr, SAME},
    {"tsCarac", "cdCor", "Cor:", C, 3, 0, nullptr, PAD},
    {"tsCarac", "deCor", "", R, 0, 0, nullptr, SAME},
    {"tsCarac", "vdUtilKm", "Vida Útil Km:", N, 0, 2, nullptr, 0},
    {"tsCarac", "vdUtilHr", "Vida Útil Hr:", N, 0, 0, nullptr, SAME | HRS},
    {"tsCarac", "hrBase", "Tempo base:", N, 0, 0, nullptr, SAME | HRS},
    {"tsCarac", "deNSF", "NSF:", E, 0, 0, nullptr, 0},
    {"tsCarac", "vlM3", "M³:", N, 0, 8, nullptr, SAME},
    {"tsCarac", "cdMarca_Real", "", C, 3, 0, nullptr, HID | PAD},
    {"tsCarac", "deMarca_Real", "", R, 0, 0, nullptr, HID},
    {"tsCarac", "CdMarca_Copia1", "Marca:", C, 3, 0, nullptr, PAD},
    {"tsCarac", "DeMarca_Copia1", "", R, 0, 0, nullptr, SAME},
    {"tsCarac", "QtMultiplo", "Multiplo de:", N, 0, 3, nullptr, 0},
    // Descrição longa, Obs Tecn.
    {"tsProLong", "deProLong", "", M, 500, 0, nullptr, 0},
    {"tsProLong", "deProContrato", "", M, 900, 0, nullptr, MIX},
    {"tsDeObsTec", "deObsTec", "", M, 700, 0, nullptr, 0},
    // Produção
    {"pnPrd1", "tpClassPro", "Classificação:", L, 0, 0,
     "A - ACABADO|S - SEMI-ACABADO|M - MATÉRIA PRIMA|C - CONDIMENTOS|E - EMBALAGENS|D - MAT. SECUNDARIO|T - TINTAS|"
     "B - BASES|Y - CORANTES|I - INFLAMÁVEL/COMBUSTIVEL",
     0},
    {"pnPrd1", "qtBase", "Qt. base:", N, 0, 2, nullptr, SAME},
    {"pnPrd1", "vlConv", "Conv.:", N, 0, 4, nullptr, SAME},
    {"pnPrd1", "cdUnMed_Prd", "Un. medida:", C, 3, 0, nullptr, SAME},
    {"pnPrd1", "idClass", "Este produto deve ser classificado", X, 0, 0, nullptr, 0},
    {"pnPrd1", "idAgrotox", "Agrotóxico", X, 0, 0, nullptr, SAME},
    {"pnPrd1", "idArredonda", "Arredondar", X, 0, 0, nullptr, SAME},
    {"pnPrd1", "QtGram", "Gramagem(Kg):", N, 0, 4, nullptr, SAME},
    {"pnPrd1", "cdMat", "", C, 6, 0, nullptr, PAD},
    {"pnPrd1", "deMaterial", "Material:", E, 0, 0, nullptr, SAME | RO},
    {"pnPrd1", "nuDiasValidade_copia1", "Validade:", N, 0, 0, nullptr, SAME | INT},
    {"pnPrd1", "cdProApara", "Apara:", C, 6, 0, nullptr, PAD},
    {"pnPrd1", "deProApara", "", R, 0, 0, nullptr, SAME},
    {"pnPrd1", "cdProAparaExtra", "Apara Extra: ", C, 6, 0, nullptr, PAD},
    {"pnPrd1", "deProAparaExtra", "", R, 0, 0, nullptr, SAME},
    {"pnPrd1", "IdExtrus", "Produto Extrusão", X, 0, 0, nullptr, 0},
    {"pnPrd1", "idPesaTarugo", "Pesar tarugo", X, 0, 0, nullptr, SAME},
    {"pnPrd1", "idCondenado", "Produto Condenado", X, 0, 0, nullptr, SAME},
    {"pnPrdPlast", "cdBarras", "Barras:", E, 30, 0, nullptr, 0},
    {"pnPrdPlast", "deProEtiq", "Desc. etiq.:", E, 0, 0, nullptr, SAME},
    {"pnPrdPlast", "deProApont", "Desc. apont.:", E, 0, 0, nullptr, 0},
    {"pnPrdPlast", "cdEtiq", "Etiq.:", C, 4, 0, nullptr, PAD},
    {"pnPrdPlast", "deEtiq", "", R, 0, 0, nullptr, SAME},
    {"pnPrdPlast", "vlPesoTar", "Tarugo:", N, 0, 2, nullptr, SAME},
    {"pnPrdFrig", "cdOrigemA", "Tipo animal:", C, 2, 0, nullptr, PAD},
    {"pnPrdFrig", "deOrigemA", "", R, 0, 0, nullptr, SAME},
    {"pnPrdFrig", "cdOrigemT", "Origem:", C, 2, 0, nullptr, SAME | PAD},
    {"pnPrdFrig", "deOrigemT", "", R, 0, 0, nullptr, SAME},
    // Prod. Solados
    {"pnPrdSolas", "qtPares", "Qt. pares:", N, 0, 2, nullptr, 0},
    {"pnPrdSolas", "vlVolume", "Volume:", N, 0, 4, nullptr, SAME},
    {"pnPrdSolas", "vlPeso", "Peso:", N, 0, 4, nullptr, SAME},
    {"pnPrdSolas", "vlMatriz", "Matriz:", N, 0, 2, nullptr, 0},
    {"pnPrdSolas", "peAmortiza", "% Amortiz.:", N, 0, 2, nullptr, SAME},
    {"pnPrdSolas", "pePerda", "% Perda:", N, 0, 2, nullptr, SAME},
    {"pnPrdSolas", "vlServ", "Serviço:", N, 0, 4, nullptr, SAME},
    {"pnPrdSolas", "vlCstIns", "Custo insumos:", N, 0, 4, nullptr, RO},
    {"pnPrdSolas", "vlCstPint", "Custo pintura:", N, 0, 4, nullptr, SAME | RO},
    {"pnPrdSolas", "vlCstExt", "Custo extras:", N, 0, 4, nullptr, SAME | RO},
    {"pnPrdSolas", "vlCstMdo", "Custo MDO:", N, 0, 4, nullptr, RO},
    {"pnPrdSolas", "vlCstCif", "Custo CIF:", N, 0, 4, nullptr, SAME | RO},
    {"pnPrdSolas", "vlCstTot", "Custo total:", N, 0, 4, nullptr, SAME | RO},
    {"pnPrdSolas", "deNroOrd", "Ordem:", E, 0, 0, nullptr, RO},
    // Fiscal
    {"tsFiscal", "cdClsFis", "NCM.:", C, 5, 0, nullptr, PAD},
    {"tsFiscal", "deClsFis", "", R, 0, 0, nullptr, SAME},
    {"tsFiscal", "vlIpi", "IPI:", N, 0, 4, nullptr, SAME | RO},
    {"tsFiscal", "vlIcms", "ICMS (%):", N, 0, 2, nullptr, 0},
    {"tsFiscal", "vlReducao", "Redução(%):", N, 0, 4, nullptr, SAME},
    {"tsFiscal", "idSubst", "Usa Tabela Impostos", X, 0, 0, nullptr, SAME},
    {"tsFiscal", "idDestIpi", "Destaca IPI", X, 0, 0, nullptr, SAME},
    {"tsFiscal", "idOrigPro", "Origem:", L, 0, 0,
     "0 - NACIONAL|1 - ESTRANGEIRA - IMPORTAÇÃO DIRETA|2 - ESTRANGEIRA - ADQUIRIDA NO MERCADO INTERNO", 0},
    {"tsFiscal", "tpProFis", "Tipo:", L, 0, 0,
     "00 - MERCADORIA PARA REVENDA|01 - MATÉRIA PRIMA|02 - EMBALAGEM|03 - PRODUTO EM PROCESSO|04 - PRODUTO ACABADO|"
     "05 - SUBPRODUTO|06 - PRODUTO INTERMEDIÁRIO|07 - MATERIAL DE USO E CONSUMO|08 - ATIVO IMOBILIZADO|09 - SERVIÇOS|"
     "10 - OUTROS INSUMOS|99 - OUTRAS",
     SAME},
    {"tsFiscal", "cdCFOP", "CFOP Venda:", C, 3, 0, nullptr, PAD},
    {"tsFiscal", "deCFOP", "", R, 0, 0, nullptr, SAME},
    {"tsFiscal", "cdGTIN", "Código GTIN:", E, 14, 0, nullptr, 0},
    {"tsFiscal", "cdServ", "Cód. serviço:", E, 20, 0, nullptr, SAME},
    {"tsFiscal", "peINSS", "INSS(%):", N, 0, 2, nullptr, SAME},
    {"tsFiscal", "peISS", "ISS(%):", N, 0, 2, nullptr, SAME},
    {"tsFiscal", "vlPis", "", N, 0, 4, nullptr, SAME | HID},
    {"tsFiscal", "vlCofins", "", N, 0, 4, nullptr, SAME | HID},
    {"gbNFE", "deCST", "CST Normal:", E, 3, 0, nullptr, 0},
    {"gbNFE", "deCst_Ent", "CST Simples:", E, 3, 0, nullptr, SAME},
    {"gbNFE", "deNuNcm", "NCM:", E, 20, 0, nullptr, SAME},
    {"gbNFE", "deCstPis", "Cst. PIS:", E, 2, 0, nullptr, 0},
    {"gbNFE", "deCstCofins", "Cst. COFINS:", E, 2, 0, nullptr, SAME},
    {"gbNFE", "deExTipi", "EX TIPI:", E, 3, 0, nullptr, SAME},
    {"gbNFE", "deGeneroFis", "Gênero:", E, 2, 0, nullptr, 0},
    {"gbNFE", "deLst", "LST:", E, 4, 0, nullptr, SAME},
    {"gbNFE", "deAnp", "ANP.:", E, 9, 0, nullptr, SAME},
    {"gbPAFECF", "cdEcf", "Alíq. de ECF:", C, 2, 0, nullptr, PAD},
    {"gbPAFECF", "deEcf", "", R, 0, 0, nullptr, SAME},
    {"gbPAFECF", "idTipoEcf", "", E, 0, 0, nullptr, SAME | RO},
    {"gbPAFECF", "idIAT", "IAT:", L, 0, 0, "A - ARREDOND.|T - TRUNCAM.", 0},
    {"gbPAFECF", "idIPPT", "IPPT:", L, 0, 0, "P - PRÓPRIA|T - TERCEIROS", SAME},
    // Histórico
    {"tsHistorico", "dtUltimaVnd", "Última venda:", E, 0, 0, nullptr, RO},
    {"tsHistorico", "CdDeCli", "Cliente:", E, 0, 0, nullptr, SAME | RO},
    {"tsHistorico", "qtUltimaVnd", "Qtde:", N, 0, 3, nullptr, SAME | RO},
    {"tsHistorico", "vlUnitUltimaVnd", "R$ unit.:", N, 0, 4, nullptr, SAME | RO},
    {"tsHistorico", "dtUltimaCompra", "Última compra:", E, 0, 0, nullptr, RO},
    {"tsHistorico", "CdDeFor", "Fornecedor:", E, 0, 0, nullptr, SAME | RO},
    {"tsHistorico", "qtUltimaCmp", "Qtde:", N, 0, 3, nullptr, SAME | RO},
    {"tsHistorico", "vlUnitUltimaCmp", "R$ unit.:", N, 0, 4, nullptr, SAME | RO},
    // Informação Nutricional
    {"tsInfNutri", "qtPorcao", "Porção:", E, 0, 0, nullptr, 0},
    {"tsInfNutri", "vlEnerg", "Valor Energético (kcal):", E, 0, 0, nullptr, SAME},
    {"tsInfNutri", "deMedCaseira", "Medida Caseira: ", E, 0, 0, nullptr, 0},
    {"tsInfNutri", "vlVD", "VD: ", N, 0, 2, nullptr, SAME},
    {"tsInfNutri", "deTabNutricional", "Rodapé tabela nutricional:", E, 0, 0, nullptr, MIX},
    // Etiqueta, Etiqueta 2
    // the separate model heads the label rows when shown; hidden, the rows below move up
    {"tsEtiqueta", "deModEtiq2", "Modelo avulso: ", E, 0, 0, nullptr, RO},
    {"tsEtiqueta", "deLongEtiq", "Descrição Longa: ", E, 0, 0, nullptr, 0},
    {"tsEtiqueta", "deEtiqueta", "Descrição: ", E, 0, 0, nullptr, 0},
    {"tsEtiqueta", "deConservacao", "Conservação: ", E, 0, 0, nullptr, 0},
    {"tsEtiqueta", "nuPesoEmb", "Peso Embalagem: ", N, 0, 2, nullptr, 0},
    {"tsEtiqueta", "nuPesoCaixa", "Peso Caixa: ", N, 0, 2, nullptr, SAME},
    {"tsEtiqueta", "deAdicional", "Texto adicional: ", E, 0, 0, nullptr, 0},
    {"tsEtiqueta", "deDipoa", "DIPOA: ", E, 0, 0, nullptr, 0},
    {"tsEtiqueta", "nuDipoa", "Número DIPOA: ", E, 30, 0, nullptr, SAME},
    {"tsEtiqueta", "deModEtiq", "Modelo: ", E, 0, 0, nullptr, RO},
    {"tsEtiqueta", "tpEtiq", "", L, 0, 0, "1 - ETIQUETA PRINCIPAL|2 - ETIQUETA SECUNDARIA", SAME | HID},
    {"tsEtiqueta2", "deRegistroRotulo", "Registro do rótulo: ", E, 100, 0, nullptr, 0},
    {"tsEtiqueta2", "deOrigSif", "Origem SIF:", E, 100, 0, nullptr, 0},
    {"tsEtiqueta2", "deIngredientes", "Ingredientes:", M, 500, 0, nullptr, 0},
    {"tsEtiqueta2", "deObsRotulo", "Obs do Rótulo:", M, 500, 0, nullptr, 0},
    // Importacao, Frutas
    {"TsImportacao", "CdBase", "Código Base:", E, 20, 0, nullptr, 0},
    {"TsImportacao", "DeBase", "Descrição Base:", E, 0, 0, nullptr, SAME | RO},
    {"TsImportacao", "CdColor", "Código Cor:", E, 20, 0, nullptr, 0},
    {"TsImportacao", "DeColor", "Descrição Cor:", E, 0, 0, nullptr, SAME | RO},
    {"TsImportacao", "CdCorante", "Código Corante:", E, 20, 0, nullptr, 0},
    {"TsImportacao", "DeLitros", "Embalagem (litros):", E, 0, 0, nullptr, SAME | RO},
    {"TsFrutas", "CdFruta", "Fruta:", C, 4, 0, nullptr, PAD},
    {"TsFrutas", "NmFruta", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdCateg", "Categoria:", C, 3, 0, nullptr, PAD},
    {"TsFrutas", "DeCateg", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdCultura", "Cultura:", C, 3, 0, nullptr, PAD},
    {"TsFrutas", "DeCultura", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdCalibre", "Calibre:", C, 4, 0, nullptr, PAD},
    {"TsFrutas", "DeCalibre", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdPesagem", "Pesagem:", C, 4, 0, nullptr, PAD},
    {"TsFrutas", "DePesagem", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdVariedade", "Variedade:", C, 4, 0, nullptr, PAD},
    {"TsFrutas", "DeVariedade", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "CdMarca_copia2", "Marca:", C, 3, 0, nullptr, PAD},
    {"TsFrutas", "deMarca_Copia2", "", R, 0, 0, nullptr, SAME},
    {"TsFrutas", "IdBin", "Produto Bin/Caixa", X, 0, 0, nullptr, 0},
};

// A page of the tab control: the name by which the code finds it and the title that the user sees.
struct Aba
{
    const char *nome;
    const char *titulo;
};

// The order here is the order of the pages. Names must agree with the onde of the rows above.
// Seven pages, such as tsFil and tsComp, have no field rows and receive just an empty column in
// montaTela.
const Aba kAbas[] = {
    {"tsGeral", "Geral"},
    {"tsCarac", " Características "},
    {"tsProLong", " Descrição longa "},
    {"tsDeObsTec", "Obs Tecn."},
    {"tsPrd", " Produção "},
    {"tsSolados", "Prod. Solados"},
    {"tsFiscal", " Fiscal "},
    {"tsCCusto", "Roteiro de Fases"},
    {"tsFil", "Filial"},
    {"tsRef", "Refeição"},
    {"tsFilhos", "Prod Estoque"},
    {"tsComp", " Composição "},
    {"tsHistorico", "Histórico"},
    {"TsCadFunc", "Comissão"},
    {"tsInfNutri", "Informação Nutricional"},
    {"tsEtiqueta", "Etiqueta"},
    {"tsEtiqueta2", "Etiqueta 2"},
    {"tsClassificacao", "Classificação"},
    {"TsImportacao", "Importacao"},
    {"TsFrutas", "Frutas"},
};

// Gives the fixed width in pixels for a field. The value -1 asks the caller to leave the control
// at its natural width; memos ignore the result because they stretch.
int largura(const Def &d)
{
    switch (d.tipo) {
    case N: return 100;
    case L: return 200;
    // A check box carries its own caption, so a fixed width could cut the text.
    case X: return -1;
    case R: return 180;
    default: break;
    }
    // Without a length there is nothing to measure by, so a middle width is used.
    if (d.tamanho <= 0)
        return 160;
    // About 9 pixels a character plus 24 for the frame and button, held between 48 and 420. A
    // length of 2 gives 42 and is raised to 48, 14 gives 150, and 100 gives 924 and is cut to 420.
    return qBound(48, d.tamanho * 9 + 24, 420);
}

} // namespace

// Builds the screen from the tables in a fixed order: containers, fields, stretches, group boxes,
// the pointers kept for the rest of the class, and the buttons. XollaMain must already be set,
// because its pointer is copied into the controls as they are created.
void TfCadProPrivate::montaTela()
{
    // Gives the control its name as written and files it under the name in lower case, so the
    // lookup does not depend on capitals: the table says vdUtilKm where the database column is
    // VdUtilKm.
    auto registra = [this](QWidget *w, const QString &nome) {
        w->setObjectName(nome);
        componentes.insert(nome.toLower(), w);
    };

    auto *raiz = new QVBoxLayout(q);
    q->pnGeral = new QWidget(q);
    registra(q->pnGeral, QStringLiteral("pnGeral"));
    raiz->addWidget(q->pnGeral);
    q->PC = new TQorAbas(q);
    registra(q->PC, QStringLiteral("PC"));
    // The stretch of 1 gives the spare height to the pages, while the head panel keeps the height
    // of its own rows.
    raiz->addWidget(q->PC, 1);

    // containers: the head panel, the tabs, the production panels and the fiscal group boxes
    QHash<QString, QVBoxLayout *> colunas;
    // Creates the vertical layout of a container and files it under the object name, so registra
    // must have named the widget first; an unnamed one would be filed under an empty key.
    auto coluna = [&](QWidget *w) {
        auto *l = new QVBoxLayout(w);
        colunas.insert(w->objectName().toLower(), l);
        return l;
    };
    coluna(q->pnGeral);
    for (const Aba &a : kAbas) {
        auto *w = new QWidget;
        registra(w, QLatin1String(a.nome));
        q->PC->addTab(w, QString::fromUtf8(a.titulo));
        // Kept in the same order as kAbas, which is also the order of the pages in the tab
        // control.
        abas << w;
    }
    for (const Aba &a : kAbas) {
        const QString nome = QLatin1String(a.nome);
        // These three pages get their layouts below. A widget accepts only one layout in Qt, so
        // giving them a column here would make the later one be refused.
        if (nome == QLatin1String("tsPrd") || nome == QLatin1String("tsSolados") || nome == QLatin1String("tsFiscal"))
            continue;
        coluna(aba(nome));
    }
    // This layout holds panels, not fields, and is not filed in colunas. Rows for this page must
    // therefore name one of the three panels; a row naming tsPrd itself would find no column.
    auto *prd = new QVBoxLayout(aba(QStringLiteral("tsPrd")));
    for (const char *p : {"pnPrd1", "pnPrdPlast", "pnPrdFrig"}) {
        auto *w = new QWidget;
        registra(w, QLatin1String(p));
        prd->addWidget(w);
        coluna(w);
    }
    // Takes up the height left over, which keeps the panels together at the top of the page.
    prd->addStretch(1);
    auto *sol = new QVBoxLayout(aba(QStringLiteral("tsSolados")));
    auto *pnPrdSolas = new QWidget;
    registra(pnPrdSolas, QStringLiteral("pnPrdSolas"));
    sol->addWidget(pnPrdSolas);
    sol->addStretch(1);
    coluna(pnPrdSolas);
    // The pointer is kept because the two group boxes enter this column only after the field rows
    // are in it.
    auto *fiscal = coluna(aba(QStringLiteral("tsFiscal")));
    // Created without a parent; it joins the page when it is inserted into the fiscal column near
    // the end. Its own column is made before that, so the field loop can already fill it.
    auto *gbNFE = new QGroupBox(QStringLiteral("NF-E (para quem nao utiliza a tabela de impostos)"));
    registra(gbNFE, QStringLiteral("gbNFE"));
    auto *gbPAFECF = new QGroupBox(QStringLiteral("PAF ECF"));
    registra(gbPAFECF, QStringLiteral("gbPAFECF"));
    coluna(gbNFE);
    coluna(gbPAFECF);

    // Holds the line still open in each container, so rows of different containers could alternate
    // in the table without breaking one another's lines.
    QHash<QString, QHBoxLayout *> linhaAtual;
    for (const Def &d : kCampos) {
        const QString onde = QString::fromLatin1(d.onde).toLower();
        QWidget *pai = componentes.value(onde);
        QVBoxLayout *col = colunas.value(onde);
        QHBoxLayout *linha = linhaAtual.value(onde);
        // The first field of a container opens a line even if it is marked SAME. On the head panel
        // cdPro opens a line, deMasc to MaskDef join it, and cdProRef opens the next.
        if (!linha || !(d.marcas & SAME)) {
            linha = new QHBoxLayout;
            linha->setSpacing(4);
            col->addLayout(linha);
            linhaAtual.insert(onde, linha);
        }
        const QString nome = QLatin1String(d.nome);
        const QString rotulo = QString::fromUtf8(d.rotulo);
        QWidget *w = nullptr;
        // Stays null for a check box, which is why the steps below that need it test it first and
        // why that case sets XollaMain by itself.
        QorFieldLink *campo = nullptr;
        switch (d.tipo) {
        case E:
        // Both kinds are the same edit; the one that only shows a text is locked further down,
        // together with the fields marked RO.
        case R: {
            auto *e = new TQorEdit(pai);
            if (d.tamanho > 0)
                e->setMaxLength(d.tamanho);
            // Only fields marked MIX are switched to normal case; the others keep the control's
            // default.
            if (d.marcas & MIX)
                e->CharCase = ecNormal;
            w = e;
            campo = e;
            break;
        }
        case C: {
            auto *e = new TQorComboEdit(pai);
            if (d.tamanho > 0)
                e->setMaxLength(d.tamanho);
            e->LPadZeros = d.marcas & PAD;
            // The clicked control is passed on, so the one search method can tell which field
            // asked.
            e->OnButtonClick = [this](QObject *s) { q->XollaMainPesquisar(s); };
            w = e;
            campo = e;
            break;
        }
        case N: {
            auto *e = new TQorNumericEdit(pai);
            e->setDecimalPlaces(d.decimais);
            // The format follows the decimals: 4 gives ",0.0000" and 0 gives ",0". The zeros after
            // the point keep the decimals visible even when they are zero.
            QString formato = QStringLiteral(",0");
            if (d.decimais > 0)
                formato += QStringLiteral(".") + QString(d.decimais, u'0');
            // The hours mark wins over the format just built, so 230 reads as 2:30 and not as a
            // plain number.
            e->setDisplayFormat(d.marcas & HRS ? QStringLiteral("0:00") : formato);
            // what the product's NUMERIC(18, decimals) column holds before the comma
            e->setIntegerDigits(d.marcas & INT ? 9 : 18 - d.decimais);
            w = e;
            campo = e;
            break;
        }
        case L: {
            auto *c = new TQorComboBox(pai);
            c->addItems(QString::fromUtf8(d.itens).split(u'|'));
            // Qt selects the first item when an empty list is filled; -1 undoes that, so a field
            // nobody has chosen shows as blank instead of as the first option.
            c->setCurrentIndex(-1);
            w = c;
            campo = c;
            break;
        }
        case X: {
            auto *c = new TQorCheckBox(rotulo, pai);
            // The record stores the box as the letters S and N, and valor gives them back in that
            // form: the save compares IdBin with "S".
            c->ValueChecked = QStringLiteral("S");
            c->ValueUnchecked = QStringLiteral("N");
            c->XollaMain = q->XollaMain;
            w = c;
            break;
        }
        case M: {
            auto *m = new TQorMemo(pai);
            if (d.marcas & MIX)
                m->CharCase = ecNormal;
            // A floor for the height, so a memo stays usable when several share a page, as on
            // tsEtiqueta2.
            m->setMinimumHeight(80);
            w = m;
            campo = m;
            break;
        }
        }
        registra(w, nome);
        if (campo) {
            campo->XollaMain = q->XollaMain;
            // Leaving a field validates that field alone, with the control as the argument; the
            // save calls the same method with XollaMain instead.
            campo->OnExit = [this](QObject *s) { q->ValidaCampos(s); };
        }
        // Locked fields stay in the componentes map and can be filled by code. They refuse typing,
        // are skipped by Tab and by the mouse, and take the colour of the panel to show it.
        if (d.tipo == R || (d.marcas & RO)) {
            if (auto *le = qobject_cast<QLineEdit *>(w))
                le->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus);
            if (campo)
                campo->setColor(clBtnFace());
        }
        // A check box is left out because its caption is already part of the control.
        if (d.tipo != X && d.tipo != M && !rotulo.isEmpty()) {
            auto *l = new TQorLabel(rotulo, pai);
            // The label is named after its field, as in lbcdPro, but is not registered, so it
            // cannot be reached through the map of fields.
            l->setObjectName(QStringLiteral("lb") + nome);
            l->setBuddy(w);
            linha->addWidget(l);
            // The label goes with its field; otherwise a hidden field with a caption would leave
            // the words standing alone.
            if (d.marcas & HID)
                l->hide();
        }
        const int larg = largura(d);
        // A memo takes the width of the page through its stretch; the other controls get the fixed
        // width, except where largura returned -1.
        if (d.tipo == M)
            linha->addWidget(w, 1);
        else {
            if (larg > 0)
                w->setFixedWidth(larg);
            linha->addWidget(w);
        }
        // Hidden, but still created and registered, because the save reads some of these:
        // cdMarca_Real and nuDiasValidade_real feed columns of both the insert and the update.
        if (d.marcas & HID)
            w->hide();
        // The list of controls that belong to the record. MaskDef stays out of it: the mask is the
        // branch's and not the product's, so clearing the record must not empty it.
        if (!(d.marcas & NCL))
            camposRegistro << w;
    }
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        for (int i = 0; i < it.value()->count(); ++i)
            if (auto *l = it.value()->itemAt(i)->layout())
                static_cast<QHBoxLayout *>(l)->addStretch(1);
        // The remaining columns get a stretch at the bottom to keep their lines at the top. The
        // memo pages are left out so the memos can use the height, and the head panel because its
        // buttons are still to come. The keys are in lower case, as coluna filed them.
        if (it.key() != QLatin1String("tsprolong") && it.key() != QLatin1String("tsdeobstec")
            && it.key() != QLatin1String("tsetiqueta2") && it.key() != QLatin1String("pngeral"))
            it.value()->addStretch(1);
    }
    // The last item of this column is now the stretch added above, so count() - 1 places each box
    // just before it: NF-E first, then PAF ECF, both under the field rows. Run before the loop,
    // the same position would fall above the last line of fields.
    fiscal->insertWidget(fiscal->count() - 1, gbNFE);
    fiscal->insertWidget(fiscal->count() - 1, gbPAFECF);

    // These pointers are taken once so that the save and the identifier step need not search by
    // name. They are valid only after the field loop has created the controls.
    cdPro = q->campo<TQorComboEdit>(QStringLiteral("cdPro"));
    // The widths from here on replace those given by largura, so they must come after the loop:
    // this field goes from 160 to 150.
    cdPro->setFixedWidth(150);
    deMasc = q->campo<TQorComboEdit>(QStringLiteral("deMasc"));
    deMasc->setFixedWidth(140);
    MaskDef = q->campo<TQorEdit>(QStringLiteral("MaskDef"));
    idDemascIdent = q->campo<TQorCheckBox>(QStringLiteral("idDemascIdent"));
    // The description accepts 100 characters and the invoice one 200, and both were cut to 420 by
    // the general limit.
    q->campo(QStringLiteral("dePro"))->setFixedWidth(520);
    q->campo(QStringLiteral("deProNF"))->setFixedWidth(520);
    for (const char *n : {"deMascIdent", "cdProIdent", "MaskDef"})
        q->campo(QLatin1String(n))->setFixedWidth(100);
    // "Geral" fits a maximised window beside the tree, every switch on: the users and dates
    // of the last change and of the inclusion as wide as what they hold, the status lists as
    // wide as their items
    const QFontMetrics fm(q->font());
    for (const char *n : {"cdUsuaAlt", "cdUsuaInc"})
        q->campo(QLatin1String(n))->setFixedWidth(fm.horizontalAdvance(QStringLiteral("WWWW")) + 16);
    for (const char *n : {"dtultAlt", "dtIncReg"})
        q->campo(QLatin1String(n))->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 16);
    for (const char *n : {"idAtivo", "idMovEst", "idServPro"}) {
        auto *c = q->campo<QComboBox>(QLatin1String(n));
        // The size hint counts the widest item, so the items must already be in the list, as they
        // are since the field loop.
        c->setFixedWidth(c->sizeHint().width());
    }

    // the buttons of the head panel and the tree's save option
    auto *botoes = new QHBoxLayout;
    bSalvar = new TQorBitBtn(QStringLiteral("Salvar"), q->pnGeral);
    // Registered like the fields, so the button can be found by name, but kept out of
    // camposRegistro, as it holds nothing of the record.
    registra(bSalvar, QStringLiteral("bSalvar"));
    bCopiaProduto = new TQorBitBtn(QStringLiteral("Cop&iar"), q->pnGeral);
    registra(bCopiaProduto, QStringLiteral("bCopiaProduto"));
    bCopiaProduto->setToolTip(QStringLiteral("Copia produtos da tabela temporária"));
    // An option of the screen and not a column of the product: it is not in camposRegistro either,
    // so clearing the record leaves the choice as it was.
    cbAtualiza_TV = new TQorCheckBox(QStringLiteral("Atualizar ao salvar"), q->pnGeral);
    registra(cbAtualiza_TV, QStringLiteral("cbAtualiza_TV"));
    cbAtualiza_TV->ValueChecked = QStringLiteral("S");
    cbAtualiza_TV->ValueUnchecked = QStringLiteral("N");
    // out of the Tab chain: Salvar is F2, Copiar Alt+I
    for (QWidget *b : std::initializer_list<QWidget *>{bSalvar, bCopiaProduto}) {
        // A click on these buttons leaves the focus in the field being edited, so that field's
        // exit does not run. The save therefore has to validate by itself, which XollaMainSalvar
        // does first.
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addWidget(cbAtualiza_TV);
    botoes->addStretch(1);
    // Added after the stretch loop, so the line carries the stretch of its own set just above and
    // is not given a second one.
    colunas.value(QStringLiteral("pngeral"))->addLayout(botoes);
    bSalvar->XollaMain = q->XollaMain;
    bCopiaProduto->XollaMain = q->XollaMain;

    // the invisible field after the page control that turns the page when reached
    EnganaFoco = new TQorEdit(q);
    registra(EnganaFoco, QStringLiteral("EnganaFoco"));
    // Shrunk to nothing instead of hidden, because Qt does not give the focus to a hidden widget
    // and Tab would then pass it by.
    EnganaFoco->setFixedWidth(0);
    EnganaFoco->setFixedHeight(0);
    EnganaFoco->setFrame(false);
    // It holds no data, so leaving it must not start a validation as it does for the fields.
    EnganaFoco->OnExit = nullptr;
    raiz->addWidget(EnganaFoco);
    // Places it right after the page control in the Tab order, so leaving the pages with Tab
    // reaches it next.
    QWidget::setTabOrder(q->PC, EnganaFoco);
}
