/*
 * Describes the columns and pages of the branch configuration as two constant tables and derives
 * lookups and SQL text from them. A caller walks the rows, or finds one by name in any case, then
 * passes a row to fJuncaoAdmConfig for the join that fetches its descriptions, or asks
 * fSQLAdmConfigNovo for the insert of a new branch. The lists and the name index are built on
 * first use and then shared read-only, so no call order is needed. The functions here return text
 * or data and run no statement, so executing the SQL is left to the caller.
 */
#include "UAdmConfigColunas.h"

#include "UQorUtils.h"

#include <QHash>

namespace {

// clang-format off
const TColunaAdmConfig kColunas[] = {
    {1, u"cdFil", nullptr, nullptr, u"Código:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {2, u"nmFilialCfg", u"tsGeral", nullptr, u"Razão Social:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {3, u"deAtuacaoCfg", u"tsGeral", nullptr, u"CNAE/Atuação:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {4, u"deEnderCfg", u"tsGeral", u"Endereço principal", u"Endereço:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {5, u"deNroRuaCfg", u"tsGeral", u"Endereço principal", u"Nro:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {6, u"deComplemCfg", u"tsGeral", u"Endereço principal", u"Complemento:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {7, u"deBairroCfg", u"tsGeral", u"Endereço principal", u"Bairro:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {8, u"cdCidCfg", u"tsGeral", u"Endereço principal", u"Cidade:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCidade, u"nmCidCfg", u"cdUFCfg", nullptr, false},
    {9, u"cdCepCfg", u"tsGeral", u"Endereço principal", u"CEP:", tcCep, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvCep, u"nmLograCfg", nullptr, nullptr, false},
    {10, u"deContatoCfg", u"tsGeral", u"Dados para contato", u"Contato:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {11, u"nuFoneCfg", u"tsGeral", u"Dados para contato", u"Fone:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {12, u"nuFaxCfg", u"tsGeral", u"Dados para contato", u"Fax:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {13, u"deEmailCfg", u"tsGeral", u"Dados para contato", u"Email:", tcTexto, 100, 0, 0, 'L', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {14, u"IDEMPR_SIMPLES", u"tsNfe", nullptr, u"Empresa está na simples (S/N):", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {15, u"PEICMS_PADRAO", u"tsNfe", nullptr, u"% Icms Padrão:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {16, u"PEICMS_SIMPLES", u"tsNfe", nullptr, u"% Icms Simples:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {17, u"IdDestacaSubst_NFVND", u"tsNfe", nullptr, u"Usa Tabela ICMS:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {18, u"nuCnpjCfg", u"tsGeral", nullptr, u"CNPJ:", tcCnpj, 14, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {19, u"nuIeCfg", u"tsGeral", nullptr, u"IE:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {20, u"nuImCfg", u"tsGeral", nullptr, u"Ins.Municipal:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {21, u"deMasc", u"tsCad", u"Máscaras dos cadastros", u"Produtos:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {22, u"deMascPlano", u"tsCad", u"Máscaras dos cadastros", u"Plano de contas:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {23, u"deMascCC", u"tsCad", u"Máscaras dos cadastros", u"Centro de custo:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {24, u"peIRF", u"tsFis", u"Impostos (%)", u"IRF:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {25, u"pePis", u"tsFis", u"Impostos (%)", u"PIS:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {26, u"peCofins", u"tsFis", u"Impostos (%)", u"COFINS:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {27, u"peInss", u"tsFis", u"Impostos (%)", u"INSS:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {28, u"peIcms", u"tsFis", u"Impostos (%)", u"ICMS:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {29, u"peIpi", u"tsFis", u"Impostos (%)", u"IPI:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {30, u"peIss", u"tsFis", u"Impostos (%)", u"ISS:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {31, u"peMarkup", u"tsFis", u"Impostos (%)", u"Markup/Dsp. Fin/Invest.:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {32, u"peDespesas", u"tsFis", u"Impostos (%)", u"Despesas Admin.:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {33, u"peOutros", u"tsFis", u"Impostos (%)", u"Outros/Dsp. Vendas:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {34, u"peSimples", u"tsFis", u"Impostos (%)", u"Simples:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {35, u"peContSocial1", u"tsFis", u"Impostos (%)", u"Cont. Social:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {36, u"peContSocial2", u"tsFis", u"Impostos (%)", u"Cont. Social:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {37, u"peImpRenda1", u"tsFis", u"Impostos (%)", u"Imp. Renda:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {38, u"peImpRenda2", u"tsFis", u"Impostos (%)", u"Imp. Renda:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {39, u"peImpRendaAdic", u"tsFis", u"Impostos (%)", u"Adicional Imp. Renda (Adic. / Fat. * 100):", tcDecimal, 0, 4, 4, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {40, u"peLucro", u"tsFis", u"Impostos (%)", u"Lucro:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {41, u"peFunRural", u"tsFis", u"Impostos (%)", u"Funrural:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {42, u"peTaxa", u"tsFis", nullptr, u"% Taxa:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {43, u"peComissao", u"tsFis", u"Impostos (%)", u"Comissão:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {44, u"nuDiasFrete", u"tsCmpVnd", u"Valores padrão para compras e vendas", u"Pgto. do frete:", tcInteiro, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {45, u"Prj_cdFil", u"tsPrj", u"Configuração da integração dos projetos", u"Filial:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvFilial, u"Prj_nmFil", nullptr, u"Filial utilizada para integrar os pedidos de compra", false},
    {46, u"Prj_cdPrazo", u"tsPrj", u"Configuração da integração dos projetos", u"Prazo:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvPrazo, u"Prj_dePrazo", nullptr, nullptr, false},
    {47, u"cdPlanoVnd", u"tsVnd", u"Valores padrão do vendas", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoVnd", nullptr, nullptr, false},
    {48, u"cdPlanoCmp", u"tsCmp", u"Valores padrão do compras", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoCmp", nullptr, nullptr, false},
    {49, u"cdCCustoVnd", u"tsVnd", u"Valores padrão do vendas", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoVnd", nullptr, nullptr, false},
    {50, u"cdCCustoCmp", u"tsCmp", u"Valores padrão do compras", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoCmp", nullptr, nullptr, false},
    {51, u"deMascAlug", u"tsCad", u"Máscaras dos cadastros", u"Aluguéis:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {52, u"idValEst", u"tsCad", u"Configuração dos estoques", u"Validar a quantidade:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {53, u"deObsBoleto", u"tsFin", nullptr, u"Obs. dos boletos:", tcLinhas, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {54, u"idAlertVnd", u"tsVnd", u"Método de venda para clientes devedores", u"Alertar:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {55, u"deAlertVnd", u"tsVnd", u"Método de venda para clientes devedores", u"Mensagem:", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {56, u"nuDiasAntes", u"tsAlg", u"Aluguel", u"Dias Manut:", tcInteiro, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {57, u"tpCstPro", u"tsCad", u"Custo dos produtos", u"Movimentar por:", tcLetra, 0, 0, 0, 'U', u"M - CUSTO MÉDIO DE ESTOQUE|U - ÚLTIMO DE COMPRA", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {58, u"idCstZero", u"tsCad", u"Custo dos produtos", u"Aceita custo zero:", tcLetra, 0, 0, 0, 'U', u"S - ACEITA CUSTO ZERADO|N - NÃO ACEITA CUSTO ZERADO", nullptr, u"S", tvNenhuma, nullptr, nullptr, nullptr, false},
    {59, u"idTitSepPag", u"tsCmpVnd", u"Valores padrão para compras e vendas", u"Gerar título no contas à pagar", tcCaixa, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {60, u"cdPlanoAlg", u"tsAlg", u"Aluguel", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoAlg", nullptr, nullptr, false},
    {61, u"cdCCustoAlg", u"tsAlg", u"Aluguel", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoAlg", nullptr, nullptr, false},
    {62, u"cdEstPrdS", u"tsPrd", u"Estoque de produção", u"Est. saída:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstPrdS", nullptr, nullptr, false},
    {63, u"cdEstPrdE", u"tsPrd", u"Estoque de produção", u"Est. entrada:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstPrdE", nullptr, nullptr, false},
    {64, u"cdEstCmp", u"tsCmp", u"Valores padrão do compras", u"Estoque:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstCmp", nullptr, nullptr, false},
    {65, u"cdEstCmpFis", u"tsCmp", u"Valores padrão do compras", u"Est. fiscal:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstCmpFis", nullptr, nullptr, false},
    {66, u"cdCliForCmp", u"tsCmp", u"Valores padrão do compras", u"Fornecedor:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvCliFor, u"nmCliForCmp", nullptr, nullptr, false},
    {67, u"peDesc", u"tsVnd", u"Outras configurações", u"% Desc. Vnd.:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {68, u"peDescMax", u"tsVnd", u"Outras configurações", u"% Desc. Máx.:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {69, u"cdEstVnd", u"tsVnd", u"Valores padrão do vendas", u"Estoque:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstVnd", nullptr, nullptr, false},
    {70, u"cdEstVndFis", u"tsVnd", u"Valores padrão do vendas", u"Est. fiscal:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstVndFis", nullptr, nullptr, false},
    {71, u"cdEstCup", u"tsVnd", u"Valores padrão do vendas", u"Est. cupom:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstCup", nullptr, nullptr, false},
    {72, u"cdPlanoDesc", u"tsCmpVnd", u"Configurações dos descontos", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoDesc", nullptr, nullptr, false},
    {73, u"cdCCustoDesc", u"tsCmpVnd", u"Configurações dos descontos", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoDesc", nullptr, nullptr, false},
    {74, u"CdPlanoComis", u"tsCmpVnd", u"Configurações das Comissões", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoComis", nullptr, nullptr, false},
    {75, u"CdCCustoComis", u"tsCmpVnd", u"Configurações das Comissões", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoComis", nullptr, nullptr, false},
    {76, u"cdPlano_FinDevolTit", u"tsFin", u"Configurações da Devolução de Títulos", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlano_FinDevolTit", nullptr, nullptr, false},
    {77, u"CdCCusto_FinDevolTit", u"tsFin", u"Configurações da Devolução de Títulos", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCusto_FinDevolTit", nullptr, nullptr, false},
    {78, u"cdPlanoJur", u"tsCmpVnd", u"Configurações dos juros", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoJur", nullptr, nullptr, false},
    {79, u"cdCCustoJur", u"tsCmpVnd", u"Configurações dos juros", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoJur", nullptr, nullptr, false},
    {80, u"deObsCarne", u"tsFin", nullptr, u"Obs. dos carnês:", tcLinhas, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {81, u"deAcresc", u"tsFin", nullptr, u"Desc. acrésc.:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {82, u"peJurosVnd", u"tsVnd", u"Outras configurações", u"% Juros(ao mês):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {83, u"cdEstSrv", u"tsSrv", u"Integração das ordens", u"Estoque:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstSrv", nullptr, nullptr, false},
    {84, u"cdPlanoSrv", u"tsSrv", u"Integração das ordens", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoSrv", nullptr, nullptr, false},
    {85, u"cdCCustoSrv", u"tsSrv", u"Integração das ordens", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoSrv", nullptr, nullptr, false},
    {86, u"nuDiasCarJur", u"tsVnd", u"Outras configurações", u"Dias carência:", tcInteiro, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {87, u"deCorPrd1", u"tsPrd", u"Cores das fitas", u"Cor 1:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {88, u"deCorPrd2", u"tsPrd", u"Cores das fitas", u"Cor 2:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {89, u"deCorPrd3", u"tsPrd", u"Cores das fitas", u"Cor 3:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {90, u"deCorPrd4", u"tsPrd", u"Cores das fitas", u"Cor 4:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {91, u"deCorPrd5", u"tsPrd", u"Cores das fitas", u"Cor 5:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {92, u"deCorPrd6", u"tsPrd", u"Cores das fitas", u"Cor 6:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {93, u"cdPlanoPerda", u"tsPrd", nullptr, u"Plano de perdas:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoPerda", nullptr, nullptr, false},
    {94, u"deCreaArt", u"tsCrea", nullptr, u"ART:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {95, u"deCreaReg", u"tsCrea", nullptr, u"Registro:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {96, u"deCreaProf", u"tsCrea", nullptr, u"Profissional:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {97, u"deCreaTit", u"tsCrea", nullptr, u"Título:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {98, u"nuCreaCpf", u"tsCrea", nullptr, u"CPF:", tcCpf, 11, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {99, u"vlBarb", u"tsPrd", u"Controle de barbantes", u"Valor a pagar:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {100, u"nuIESubstTrib", u"tsFis", u"Outros dados", u"I.E. subst. tribut.:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {101, u"cdCaixaCmp", u"tsCmp", u"Valores padrão do compras", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaCmp", nullptr, nullptr, false},
    {102, u"cdCaixaVnd", u"tsVnd", u"Valores padrão do vendas", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaVnd", nullptr, nullptr, false},
    {103, u"cdCaixaTroca", u"tsVnd", u"Valores padrão do vendas", u"Cxa (troca):", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaTroca", nullptr, nullptr, false},
    {104, u"cdCaixaSrv", u"tsSrv", u"Integração das ordens", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaSrv", nullptr, nullptr, false},
    {105, u"cdCaixaAlg", u"tsAlg", u"Aluguel", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaAlg", nullptr, nullptr, false},
    {106, u"vlLimiteSrv", u"tsFis", u"Outros dados", u"Vlr. limite de serviços (a reter):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {107, u"vlLimiteSrv_Inss", u"tsFis", u"Outros dados", u"Vlr. limite de serviços (INSS):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {108, u"cdPlanoCmpAdi", u"tsCmp", u"Adiantamento de compras", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoCmpAdi", nullptr, nullptr, false},
    {109, u"cdCCustoCmpAdi", u"tsCmp", u"Adiantamento de compras", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoCmpAdi", nullptr, nullptr, false},
    {110, u"cdPlanoVndAdi", u"tsVnd", u"Adiantamento de vendas", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoVndAdi", nullptr, nullptr, false},
    {111, u"cdCCustoVndAdi", u"tsVnd", u"Adiantamento de vendas", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoVndAdi", nullptr, nullptr, false},
    {112, u"deEspecie", u"tsFis", u"Sugestão da nota fiscal", u"Espécie:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {113, u"deMarca", u"tsFis", u"Sugestão da nota fiscal", u"Marca:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {114, u"pebasefundo", u"tsPrd", u"Importação", u"% Base fundo:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {115, u"cdprofundo", u"tsPrd", u"Importação", u"Prod. p/ base:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {116, u"idIntegNFVnd", u"tsVnd", nullptr, u"Integ. NF venda:", tcLetra, 0, 0, 0, 'U', u"X - CONFIG. DO SISTEMA|N - NÃO MOVIMENTA NADA|E - EST. GERENCIAL -> SEM FIN.|F - EST. FISCAL -> SEM FIN.|T - MOVIMENTA TUDO|Y - EST. GERENCIAL -> COM FIN.|W - EST. FISCAL -> COM FIN.|Z - MOV. FINANCEIRO -> SEM EST.", u"X", u"X", tvNenhuma, nullptr, nullptr, nullptr, false},
    {117, u"idIntegNFCmp", u"tsCmp", nullptr, u"NF compra:", tcLetra, 0, 0, 0, 'U', u"X - CONFIG. DO SISTEMA|N - NÃO MOVIMENTA NADA|E - EST. GERENCIAL -> SEM FIN.|F - EST. FISCAL -> SEM FIN.|T - MOVIMENTA TUDO|Y - EST. GERENCIAL -> COM FIN.|W - EST. FISCAL -> COM FIN.|Z - MOV. FINANCEIRO -> SEM EST.", u"X", u"X", tvNenhuma, nullptr, nullptr, nullptr, false},
    {118, u"idIntegPedVnd", u"tsVnd", nullptr, u"Integ. pedido venda:", tcLetra, 0, 0, 0, 'U', u"X - CONFIG. DO SISTEMA|N - NÃO MOVIMENTA NADA|E - MOV. ESTOQUE -> SEM FIN.|F - MOV. FINANCEIRO -> SEM EST.|T - MOVIMENTA TUDO", u"X", u"X", tvNenhuma, nullptr, nullptr, nullptr, false},
    {119, u"idIntegCupom", u"tsVnd", nullptr, u"Integ. cupom fiscal:", tcLetra, 0, 0, 0, 'U', u"N - NÃO MOVIMENTA|E - MOV. ESTOQUE|T - MOVIMENTA TUDO", u"N", u"N", tvNenhuma, nullptr, nullptr, nullptr, false},
    {120, u"deCorFundoFil", u"tsCad", nullptr, u"", tcCor, 0, 0, 0, 'U', nullptr, u"clGray", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {121, u"idCred_Icms", u"tsCmp", nullptr, u"Credita ICMS:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"S", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {122, u"idCred_Ipi", u"tsCmp", nullptr, u"Credita IPI:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"S", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {123, u"idCred_PisCofins", u"tsCmp", nullptr, u"Credita PIS/COFINS:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"N", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {124, u"peDspIndustrial", u"tsPrd", nullptr, u"% Desp. Industrial:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {125, u"idDestIpi", u"tsFis", nullptr, u"Filial destaca IPI (impressão NF)", tcCaixa, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {126, u"NudiasPrazo_Prot", u"tsFin", nullptr, u"Prazo para Protesto:", tcInteiro, 0, 0, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {127, u"qtFidel1", u"tsFin", u"Cartão fidelidade", u"Valor Bônus  (normal):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {128, u"qtFidel2", u"tsFin", u"Cartão fidelidade", u"Valor Bônus (atrasado):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {129, u"deMarcaECF", u"tsCad", nullptr, u"Marca impressora:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {130, u"cdBloco", u"tsNfe", nullptr, u"Bloco NFE.:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvBloco, nullptr, nullptr, nullptr, false},
    {131, u"deObsNfe", u"tsNfe", nullptr, u"Texto Fixo na DANFE:", tcLinhas, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {132, u"cdestPedVndDev", u"tsVnd", u"Valores padrão do vendas", u"Est.Técnica/Devol. :", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deestPedVndDev", nullptr, nullptr, false},
    {133, u"idUsaGtinNfe", u"tsNfe", nullptr, u"Usa Gtin na NFE.:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"N", u"S", tvNenhuma, nullptr, nullptr, nullptr, false},
    {134, u"idSomaIPIBST", u"tsNfe", nullptr, u"Soma IPI + Frete na base S.T(Para o frete tem o parametro)", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"N", u"S", tvNenhuma, nullptr, nullptr, u"IDSOMAFRETE_ST", false},
    {135, u"CdPrazoCup", u"tsVnd", nullptr, u"Prazo Cupom:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvPrazo, u"dePrazoCup", nullptr, nullptr, false},
    {136, u"deMascClsFis", u"tsCad", u"Máscaras dos cadastros", u"Classif. Fiscal:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {137, u"CdPlanoPerdaRef", u"TsRefeicao", u"Apontamento de Perdas", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoPerdaRef", nullptr, nullptr, false},
    {138, u"CdCCustoPerdaRef", u"TsRefeicao", u"Apontamento de Perdas", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoPerdaRef", nullptr, nullptr, false},
    {139, u"CdPlanoMatRef", u"TsRefeicao", u"Materiais de Consumo", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoMatRef", nullptr, nullptr, false},
    {140, u"CdCCustoMatRef", u"TsRefeicao", u"Materiais de Consumo", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoMatRef", nullptr, nullptr, false},
    {141, u"VlPrdCif", u"TsRefeicao", u"Valores de Custo", u"Custo de Cif's (Unit.):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {142, u"VlPrdMDO", u"TsRefeicao", u"Valores de Custo", u"Custo de Mão-de-Obra(Unit.):", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {143, u"NUINSTR1_FIL", u"tsFin", u"CNAB 400 (Ex.88, 13 etc)", u"1º Instrução de Cobrança:", tcTexto, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {144, u"NUINSTR2_FIL", u"tsFin", u"CNAB 400 (Ex.88, 13 etc)", u"2º Instrução de Cobrança:", tcTexto, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {145, u"CdCliforEst", u"TsEst", u"Transferência de estoque", u"Cliente/Forn.:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvCliFor, u"nmCliforEst", nullptr, nullptr, false},
    {146, u"CdPlano_FinPagRec", u"tsFin", u"Configurações da Baixa de Lançamento Único", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlano_FinPagRec", nullptr, nullptr, false},
    {147, u"CdCCusto_FinPagRec", u"tsFin", u"Configurações da Baixa de Lançamento Único", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCusto_FinPagRec", nullptr, nullptr, false},
    {148, u"cdCCustoAbate", u"tsPrd", nullptr, u"CC abate:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoAbate", nullptr, nullptr, false},
    {149, u"cdCCustoCorte", u"tsPrd", nullptr, u"CC corte:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoCorte", nullptr, nullptr, false},
    {150, u"cdCCustoDesossa", u"tsPrd", nullptr, u"CC desossa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoDesossa", nullptr, nullptr, false},
    {151, u"cdCCustoAcabado", u"tsPrd", nullptr, u"CC acabado:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoAcabado", nullptr, nullptr, false},
    {152, u"logo", u"tsCad", nullptr, u"Logo:", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {153, u"peTaxaFinanc", u"tsFis", u"Impostos (%)", u"Taxa financ.:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {154, u"nfecaminhocert", u"tsNfe", u"Certificado", u"Caminho dos arquivos diversos (XML/SHEMAS)", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {155, u"nfesenhacert", u"tsNfe", u"Certificado", u"Senha", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, true},
    {156, u"nfeseriecert", u"tsNfe", u"Certificado", u"Número de Série", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {157, u"nfedanfeforma", u"tsNfe", u"Geral", u"Emissão:", tcLetra, 0, 0, 0, 'U', u"N - NORMAL|C - CONTINGÊNCIA|S - SCAN|D - DPEC|F - FSDA", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {158, u"nfedanfelayont", u"tsNfe", u"Geral", u"Impressão:", tcLetra, 0, 0, 0, 'U', u"R - RETRATO|P - PAISAGEM", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {159, u"nfeufdestino", u"tsNfe", u"Geral", u"UF de Destino:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {160, u"nfeambientedestino", u"tsNfe", u"Geral", u"Ambiente de Destino:", tcLetra, 0, 0, 0, 'U', u"P - PRODUÇÃO|H - HOMOLOGAÇÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {161, u"nfehostproxy", u"tsNfe", u"Proxy", u"Host", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {162, u"nfeportaproxy", u"tsNfe", u"Proxy", u"Porta", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {163, u"nfeusuarioproxy", u"tsNfe", u"Proxy", u"Usuário", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {164, u"nfesenhaproxy", u"tsNfe", u"Proxy", u"Senha", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, true},
    {165, u"nfecaminhoresp", u"tsNfe", u"Geral", u"Salvar Arquivos de Envio e Resposta", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {166, u"nfemsgemail", u"tsNfe", u"Email", u"Mensagem do Email", tcLinhas, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {167, u"nfesmtpseguro", u"tsNfe", u"Email", u"SMTP conexão segura:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {168, u"nfeemailassunto", u"tsNfe", u"Email", u"Assunto do email enviado", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {169, u"nfeserversmtp", u"tsNfe", u"Email", u"Servidor SMTP", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {170, u"nfeportaemail", u"tsNfe", u"Email", u"Porta", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {171, u"nfeuseremail", u"tsNfe", u"Email", u"Usuário", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {172, u"nfesenhaemail", u"tsNfe", u"Email", u"Senha", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, true},
    {173, u"CdPlanoTroco", u"TsFin2", u"Configurações de Troco", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoTroco", nullptr, nullptr, false},
    {174, u"CdCCustoTroco", u"TsFin2", u"Configurações de Troco", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoTroco", nullptr, nullptr, false},
    {175, u"NuDiasCaren", u"tsFin", nullptr, u"Carência p/ bloqueio de venda:", tcInteiro, 0, 0, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {176, u"CdPlanoRN", u"TsFin2", u"Configurações Renegociação", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoRN", nullptr, nullptr, false},
    {177, u"CdCCustoRN", u"TsFin2", u"Configurações Renegociação", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoRN", nullptr, nullptr, false},
    {178, u"CdCaixaRN", u"TsFin2", u"Configurações Renegociação", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaRN", nullptr, nullptr, false},
    {179, u"idUsaDuasLinhasDescProNFE", u"tsNfe", nullptr, u"Imprime Codigo + Referencia do produto:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"N", u"N", tvNenhuma, nullptr, nullptr, nullptr, false},
    {180, u"DeMsgImpPedVenda", u"tsCad", nullptr, u"Mensagem de Impressão do Pedido de Venda", tcLinhas, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {181, u"DeEmailCtb", u"tsEfd", nullptr, u"Email:", tcTexto, 100, 0, 0, 'L', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {182, u"idDescons_Ipi", u"tsCmp", nullptr, u"Desconsidera IPI:", tcSimNao, 0, 0, 0, 'U', u"S - SIM|N - NÃO", u"N", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {183, u"deCtbNome", u"tsEfd", nullptr, u"Contabilista:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {184, u"nuCpfCtb", u"tsEfd", nullptr, u"C.P.F.:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {185, u"nuCrcCtb", u"tsEfd", nullptr, u"Nro. C.R.C.:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {186, u"nuCnpjCtb", u"tsEfd", nullptr, u"CNPJ:", tcCnpj, 14, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {187, u"deEnderCtb", u"tsEfd", nullptr, u"Endereço:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {188, u"deNroRuaCtb", u"tsEfd", nullptr, u"Nro:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {189, u"deComplemCtb", u"tsEfd", nullptr, u"Complemento:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {190, u"deBairroCtb", u"tsEfd", nullptr, u"Bairro:", tcTexto, 100, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {191, u"nuFoneCtb", u"tsEfd", nullptr, u"Fone:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {192, u"nuFaxCtb", u"tsEfd", nullptr, u"Fax:", tcTexto, 25, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {193, u"nuIbgeCtb", u"tsEfd", nullptr, u"IBGE:", tcTexto, 50, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {194, u"cdCidCtb", u"tsEfd", nullptr, u"Cidade:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCidade, u"nmCidCtb", u"cdUFCtb", nullptr, false},
    {195, u"cdCepCtb", u"tsEfd", nullptr, u"CEP:", tcCep, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvCep, u"nmLograCtb", nullptr, nullptr, false},
    {196, u"idPerfilEfd", u"tsEfd", nullptr, u"Pefil:", tcLetra, 0, 0, 0, 'U', u"A - RESUMIDO|B - COMPLETO|C - OUTROS", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {197, u"idIndAtivEfd", u"tsEfd", nullptr, u"Atividade:", tcLetra, 0, 0, 0, 'U', u"0 - INDUSTRIAL|1 - OUTROS", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {198, u"CdEst_Tinta", u"TsEst", u"Estoque de Tintas de Clientes e Dosagens", u"Estoque:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEst_Tinta", nullptr, nullptr, false},
    {199, u"nuSIF", u"tsFis", u"Registros", u"S.I.F.:", tcTexto, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {200, u"idIntegCmpPed", u"tsCmp", nullptr, u"Pedido de compra:", tcLetra, 0, 0, 0, 'U', u"T - MOVIMENTA TUDO|N - NÃO MOVIMENTA NADA|E - EST. GERENCIAL -> SEM FIN.|F - MOV. FINANCEIRO -> SEM EST.", u"T", nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {201, u"cdCCustoExa", u"TsExames", nullptr, u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoExa", nullptr, nullptr, false},
    {202, u"cdCaixaExa", u"TsExames", nullptr, u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaExa", nullptr, nullptr, false},
    {203, u"cdPlanoExa", u"TsExames", nullptr, u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoExa", nullptr, nullptr, false},
    {204, u"cdEstExa", u"TsExames", nullptr, u"Estoque:", tcCodigo, 2, 0, 0, 'U', nullptr, nullptr, nullptr, tvEstoque, u"deEstExa", nullptr, nullptr, false},
    {205, u"deSiteCfg", u"tsGeral", u"Dados para contato", u"Site:", tcTexto, 100, 0, 0, 'L', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {206, u"cdCfopContrato", u"tsVnd", u"Contratos", u"CFOP:", tcCodigo, 3, 0, 0, 'U', nullptr, nullptr, nullptr, tvCfop, u"deCfopContrato", nullptr, nullptr, false},
    {207, u"peIndenizacao", u"tsVnd", u"Contratos", u"% Indeniz.:", tcDecimal, 0, 8, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {208, u"idIndicTrib", u"tsEfd", nullptr, u"Indic.Tributária:", tcLetra, 0, 0, 0, 'U', u"1 - ESCRIT.OP. COM REG. NÃO-CUMULATIVO|2 - ESCRIT.OP. COM INCIDÊNCIA|3 - ESCRIT.OP. COM REG. NÃO-CUMULATIVO E CUMULATIVO", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {209, u"idINDICAPROCRED", u"tsEfd", nullptr, u"Indic.Apro. Créd.:", tcLetra, 0, 0, 0, 'U', u"1 - MÉTODO DE APROPRIAÇÃO DIRETA|2 - MÉTODO DE RATEIO PROPORCIONAL", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {210, u"tpContrib", u"tsEfd", nullptr, u"Tipo Contrib.:", tcLetra, 0, 0, 0, 'U', u"1 - APURAÇÃO DA CONTRIB. A ALÍQUOTA BÁSICA|2 - APURAÇÃO DA CONTRIB. A ALÍQUOTAS ESPECÍFICAS", nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {211, u"nmfantasiacfg", u"tsGeral", nullptr, u"Fantasia:", tcTexto, 60, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {212, u"deTxtPdrRelSrvOrd", u"tsSrv", nullptr, u"Texto padrão ordem de serviço:", tcLinhas, 700, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {213, u"cdPlanoFreteCli", u"TsFin2", u"Configurações para Frete Cliente", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoFreteCli", nullptr, nullptr, false},
    {214, u"cdCCustoFreteCli", u"TsFin2", u"Configurações para Frete Cliente", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoFreteCli", nullptr, nullptr, false},
    {215, u"cdPlanoFreteFor", u"TsFin2", u"Configurações para Frete Fornecedor", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoFreteFor", nullptr, nullptr, false},
    {216, u"cdCCustoFreteFor", u"TsFin2", u"Configurações para Frete Fornecedor", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoFreteFor", nullptr, nullptr, false},
    {217, u"deMsgPdrEmail", u"tsCad", nullptr, u"Assinatura padrão para envio de e-mails", tcLinhas, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {218, u"dePropagandaCupom", u"tsVnd", nullptr, u"Propaganda Cupom:", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {219, u"cdPlanoDescontado", u"TsFin2", u"Cobrança descontada", u"Plano:", tcCodigo, 6, 0, 0, 'U', nullptr, nullptr, nullptr, tvPlano, u"dePlanoDescontado", nullptr, nullptr, false},
    {220, u"cdCCustoDescontado", u"TsFin2", u"Cobrança descontada", u"C. Custo:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCCusto, u"deCCustoDescontado", nullptr, nullptr, false},
    {221, u"cdCaixaDescontado", u"TsFin2", u"Cobrança descontada", u"Caixa:", tcCodigo, 4, 0, 0, 'U', nullptr, nullptr, nullptr, tvCaixa, u"deCaixaDescontado", nullptr, nullptr, false},
    {222, u"deCorBarraDeTitulos", u"tsAparencia", u"Tema", u"Cor da barra de títulos:", tcCor, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {223, u"deCorFocoCampos", u"tsAparencia", u"Tema", u"Cor de fundo dos campos:", tcCor, 0, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {224, u"CteCaminhoCert", u"tsNfe", u"Certificado", u"Caminho do CT-e XML/SHEMAS)", tcTexto, 0, 0, 0, 'A', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {225, u"DERNTRC", u"tsCad", nullptr, u"RNTRC:", tcTexto, 8, 0, 0, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {226, u"peCSLL", u"tsFis", u"Impostos (%)", u"CSLL:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
    {227, u"peCSR", u"tsFis", u"Impostos (%)", u"CSR:", tcDecimal, 0, 2, 2, 'U', nullptr, nullptr, nullptr, tvNenhuma, nullptr, nullptr, nullptr, false},
};
// clang-format on

const TPaginaAdmConfig kPaginas[] = {
    {u"tsGeral", u" Filial ", u"nmFilialCfg"},
    {u"tsCad", u" Geral ", u"deMasc"},
    {u"tsCmpVnd", u" Compras / Vendas ", u"nuDiasFrete"},
    {u"tsCmp", u" Compras ", u"cdPlanoCmp"},
    {u"tsVnd", u"Vendas ", u"cdPlanoVnd"},
    {u"tsSrv", u" Serviços ", u"cdPlanoSrv"},
    {u"tsAlg", u" Aluguel ", u"nuDiasAntes"},
    {u"tsFin", u" Financeiro ", u"deObsBoleto"},
    {u"TsFin2", u"Financeiro2", u"CdPlanoTroco"},
    {u"tsPrd", u" Produção ", u"cdEstPrdS"},
    {u"tsFis", u" Fiscal ", u"pePis"},
    {u"tsPrj", u" Projetos ", u"Prj_cdFil"},
    {u"tsCrea", u" Crea - Receituário ", u"deCreaArt"},
    {u"tsNfe", u"Nota Eletronica/CT- e", nullptr},
    {u"TsRefeicao", u"Refeição", u"CdPlanoPerdaRef"},
    {u"tsEfd", u"Sped Fiscal", nullptr},
    {u"TsEst", u"Estoque", u"CdCliForEst"},
    {u"TsExames", u"Exames", nullptr},
    {u"tsAparencia", u"Aparência", nullptr},
};

} // namespace

// Turns the packed choices of a column into one entry per choice, in table order. A column without
// choices has a null itens and yields an empty list, so a caller can test isEmpty to tell a free
// field from one with fixed values. The list is built again on each call.
QStringList TColunaAdmConfig::listaItens() const
{
    // The null test must come first, because fromUtf16 reads up to the terminating zero. An empty
    // literal would not do in place of nullptr: splitting an empty string gives one empty entry,
    // not none. For idEMPR_SIMPLES-style rows "S - SIM|N - NÃO" gives "S - SIM" and "N - NÃO". The
    // bar is the separator, so a choice text cannot contain one, while dashes and arrows inside it
    // are kept.
    return itens ? QString::fromUtf16(itens).split(u'|') : QStringList();
}

// Hands out the whole column table in its written order. The ordem values run from 1 without gaps,
// so the row at position i has ordem i + 1. That order also decides the column order in the insert
// of fSQLAdmConfigNovo. The reference stays valid for the life of the program and the list is
// const, which is what lets fColunaAdmConfig return pointers into it.
const QList<TColunaAdmConfig> &fColunasAdmConfig()
{
    // The function-local static is filled once, on the first call, and C++ guarantees that
    // concurrent first calls wait for it. Building it here and not at namespace scope also avoids
    // depending on the start-up order of other source files. The bounds come from the array
    // itself, so a new row needs no count to be updated.
    static const QList<TColunaAdmConfig> lista(std::begin(kColunas), std::end(kColunas));
    return lista;
}

// Finds a column by name, ignoring case, and returns nullptr when the table has no such name. The
// case rule matters because the names are spelled differently from place to place:
// "cdestpedvnddev" in the verification order finds the row written cdestPedVndDev. Description
// names such as dePlanoVnd are not columns and are not found. The pointer refers to the shared
// list, so the caller must not delete it.
const TColunaAdmConfig *fColunaAdmConfig(const QString &nome)
{
    // The lambda runs once, so the walk over all the rows is paid on the first lookup and later
    // calls cost one hash access. The index stores positions and not copies of the rows, which
    // keeps the list as the one source of the column data.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        const auto &l = fColunasAdmConfig();
        // The value stored is the position in the list, which is one less than ordem: cdFil has
        // ordem 1 and goes in as 0, peCSR has ordem 227 and goes in as 226. Names must stay unique
        // even when case is ignored, since a second insert under the same key replaces the first
        // and would hide the earlier row.
        for (int i = 0; i < l.size(); ++i)
            h.insert(l.at(i).nome().toUpper(), i);
        return h;
    }();
    // The default of -1 is essential. Without it a missing name would give 0, the default int, and
    // that is the valid position of cdFil. The key has to be upper-cased in the same way as when
    // the index was built, or mixed-case names would not match.
    const int i = indice.value(nome.toUpper(), -1);
    // A negative position means the name is unknown and becomes nullptr, so callers have to test
    // the result before using it. CdTpSistema is such a name: it stands in the verification order
    // but has no row in the column table.
    return i < 0 ? nullptr : &fColunasAdmConfig().at(i);
}

// Hands out the pages in their written order, from tsGeral to tsAparencia. The page name in a
// column row is spelled exactly as its entry here, capitals included (TsFin2, TsRefeicao), so a
// new column needs a page that exists in this list. The header field cdFil has a null page and
// belongs to none of them.
const QList<TPaginaAdmConfig> &fPaginasAdmConfig()
{
    // Built once from the array, like the column list. In each entry the third value names a
    // column of that page, which need not be the page's first row in the column table: tsFis names
    // pePis although peIRF comes earlier. It is null for tsNfe, tsEfd, TsExames and tsAparencia,
    // so test it before use. Its case can also differ from the table (CdCliForEst against
    // CdCliforEst), so look it up with fColunaAdmConfig and do not compare it directly.
    static const QList<TPaginaAdmConfig> lista(std::begin(kPaginas), std::end(kPaginas));
    return lista;
}

// Gives the names of the code fields in the order they are to be checked, which is not the order
// of the column table. For example cdEstExa, ordem 204, comes before cdCidCfg, ordem 8. Each city
// stands before the postal code of the same address, which fits the join of the postal code, where
// the city is part of the key.
const QStringList &fOrdemVerificacaoAdmConfig()
{
    // The adjacent literals are joined into one string and then cut at every single space. Each
    // piece but the last must therefore end in one space: leaving it out would fuse two names into
    // one unknown name, and doubling it would add an empty entry, because split keeps empty parts.
    // Letter case is free as long as the names are resolved through fColunaAdmConfig.
    static const QStringList ordem = QStringLiteral(
        "Prj_cdFil Prj_CdPrazo cdPlanoVnd cdPlanoCmp cdCCustoVnd cdCCustoCmp cdPlanoAlg cdCCustoAlg cdEstPrdS "
        "cdEstPrdE cdEstExa cdCidCfg cdCepCfg cdEstCmp cdEstCmpFis cdCliForCmp CdCliForEst cdEstVnd cdEstVndFis "
        "cdEstCup cdPlanoExa cdPlanoDesc cdCCustoDesc CdPlanoComis cdCCustoComis CdPlano_FinDevolTit "
        "CdCCusto_FinDevolTit cdPlanoJur cdCCustoJur cdCCustoExa cdEstSrv cdPlanoSrv cdCCustoSrv cdPlanoPerda "
        "cdCaixaExa cdCaixaCmp cdCaixaVnd cdCaixaTroca cdCaixaSrv cdCaixaAlg cdPlanoCmpAdi cdCCustoCmpAdi "
        "cdPlanoVndAdi cdCCustoVndAdi CdPlanoPerdaRef CdCCustoPerdaRef CdPlanoMatRef CdCCustoMatRef "
        "CdPlano_FinPagRec CdCCusto_FinPagRec CdPlanoTroco CdCCustoTroco CdPlanoRN CdCCustoRN CdCaixaRN "
        "cdestpedvnddev CdPrazoCup cdCCustoAbate cdCCustoCorte cdCCustoDesossa cdCCustoAcabado CdTpSistema "
        "cdCidCtb cdCepCtb CdEst_Tinta cdCfopContrato CdPlanoFreteCli CdPlanoFreteFor CdCCustoFreteCLi "
        "CdCCustoFreteFor cdPlanoDescontado cdCCustoDescontado cdCaixaDescontado")
                                      .split(u' ');
    return ordem;
}

// Builds the join that brings in the descriptions of one code column and returns it as text for
// the from clause. The alias and the qualified description columns come back through the two
// reference parameters, ready for the select list. For cdPlanoVnd, ordem 47, the alias is j47, the
// description is j47.dePlano and the text is " left join CadPlano j47 on j47.cdPlano =
// AdmConfig.cdPlanoVnd". A column without a registry returns an empty string.
QString fJuncaoAdmConfig(const TColunaAdmConfig &c, QString &alias, QStringList &descricoes)
{
    // The same registry is joined many times in one select, CadPlano for every account plan column
    // for instance, so each join needs an alias of its own. Taking it from ordem makes it unique
    // as long as no two rows share an ordem. It is set before the switch because every branch uses
    // it, and it is also set for columns that end up without a join.
    alias = QStringLiteral("j%1").arg(c.ordem);
    // The column is qualified with its table because the registries have columns with the same
    // names, such as cdFil, and an unqualified name would be ambiguous in the joined select. A
    // select using these joins must therefore name the table AdmConfig without giving it another
    // alias.
    const QString campo = QStringLiteral("AdmConfig.") + c.nome();
    // The caller may reuse one list for a whole loop over the columns. Clearing it here keeps the
    // descriptions of the previous column from being counted for this one, above all in the
    // branches that add nothing.
    descricoes.clear();
    // Covers the registries whose key is a single code. The lambda works on alias, descricoes and
    // campo by reference, so it fills the caller's list as a side effect of returning the join. It
    // suits only registries where the code alone identifies one row: were a code to match two
    // rows, the select would return the configuration record twice. Registries with a key of two
    // columns have their own branches below.
    auto simples = [&](const char *tabela, const char *chave, std::initializer_list<const char *> desc) {
        // The descriptions are added in the order given by the case, and the caller has to pair
        // them by position with the description fields of the column row. Each is qualified with
        // the alias, since dePlano on its own would exist once per joined CadPlano.
        for (const char *d : desc)
            descricoes << alias + u'.' + QLatin1String(d);
        // A left join keeps the configuration record when the code is blank or no longer
        // registered, and its description then comes back as null. An inner join would drop the
        // whole record because of one such code. The leading space lets the caller append the
        // joins one after another without adding separators. The four values are replaced in a
        // single pass, so text from one is not taken as a placeholder for the next.
        return QStringLiteral(" left join %1 %2 on %2.%3 = %4").arg(QLatin1String(tabela), alias, QLatin1String(chave), campo);
    };
    // The kind of lookup in the row picks the registry, its key and its descriptions. There is no
    // default label, so a compiler that checks switches over enumerations can point out a kind
    // added later without a branch here. Until it has one, such a kind would leave the switch and
    // get an empty join.
    switch (c.consulta) {
    case tvPlano: return simples("CadPlano", "cdPlano", {"dePlano"});
    case tvCCusto: return simples("CadCCusto", "cdCCusto", {"deCCusto"});
    case tvCaixa: return simples("CadCaixa", "cdCaixa", {"deCaixa"});
    case tvCliFor: return simples("CadCliFor", "cdCliFor", {"nmCliFor"});
    // The city gives two descriptions, its name first and then its state, matching the order of
    // the two description fields in the row: nmCidCfg and cdUFCfg for cdCidCfg. For that column,
    // ordem 8, the list becomes j8.nmCid and j8.cdUF. Swapping them would show the state in the
    // name field.
    case tvCidade: return simples("CadCid", "cdCid", {"nmCid", "cdUF"});
    // The branch joined here is the one named in the column, not the one that owns the record. For
    // Prj_cdFil, ordem 45, the condition is j45.cdFil = AdmConfig.Prj_cdFil, so the name shown is
    // that of the branch chosen for the project integration.
    case tvFilial: return simples("CadFil", "cdFil", {"nmFil"});
    case tvPrazo: return simples("CadPrazo", "cdPrazo", {"dePrazo"});
    case tvCfop: return simples("CadCFOP", "cdCfop", {"deCfop"});
    // Stocks are numbered within a branch, so the join takes the record's own cdFil as well as the
    // code. With the code alone, the same stock code in two branches would match twice and
    // duplicate the configuration record. This is why the simple helper, which compares one
    // column, is not used.
    case tvEstoque:
        descricoes << alias + QStringLiteral(".deEst");
        // The placeholder %1 appears three times and arg replaces each of them with the alias. For
        // cdEstVnd, ordem 69, the result is " left join CadEst j69 on j69.cdFil = AdmConfig.cdFil
        // and j69.cdEst = AdmConfig.cdEstVnd".
        return QStringLiteral(" left join CadEst %1 on %1.cdFil = AdmConfig.cdFil and %1.cdEst = %2").arg(alias, campo);
    // The block also depends on the branch, so both columns are compared. Nothing is added to
    // descricoes, which agrees with the row of cdBloco: it names no description field. A caller
    // must therefore accept a join with an empty description list. The alias, j130 for this
    // column, can still serve to see whether the code was found.
    case tvBloco:
        return QStringLiteral(" left join cadBloco %1 on %1.cdFil = AdmConfig.cdFil and %1.cdBloco = %2").arg(alias, campo);
    // The braces give cidade a scope of its own. Without them the jump to the next case label
    // would pass over its initialisation, which C++ does not allow. The city is picked by the
    // ending of the column name: cdCepCtb takes cdCidCtb, and a name with another ending, such as
    // cdCepCfg, takes cdCidCfg. A third address would need its own test here.
    case tvCep: {
        // the postal code belongs to the city of the same address
        const QString cidade = c.nome().endsWith(QLatin1String("Ctb"), Qt::CaseInsensitive) ? QStringLiteral("cdCidCtb")
                                                                                            : QStringLiteral("cdCidCfg");
        // One description is given, the street name, which matches the single description field of
        // both postal code rows: nmLograCfg and nmLograCtb.
        descricoes << alias + QStringLiteral(".nmLogra");
        // For cdCepCtb, ordem 195, this gives " left join CadCep j195 on j195.cdCid =
        // AdmConfig.cdCidCtb and j195.cdCep = AdmConfig.cdCepCtb". Both parts have to match, so a
        // postal code stored with a different city brings no street name, though the configuration
        // record itself is still loaded.
        return QStringLiteral(" left join CadCep %1 on %1.cdCid = AdmConfig.%2 and %1.cdCep = %3").arg(alias, cidade, campo);
    }
    // Plain columns such as texts, rates and yes/no fields have no registry. They are named here
    // and not left to a default, and they go on to the empty return below.
    case tvNenhuma:
        break;
    }
    // An empty string means there is nothing to join. It can be appended to the from clause
    // without harm, so a caller may treat all columns alike. The description list is empty at this
    // point, but alias holds a name that no join declares and must not be used in the select.
    return QString();
}

// Builds the insert that creates the configuration row of a new branch. It starts with the branch
// code, then takes for each column the value in extras or, failing that, the initial value from
// the table, and leaves out the columns that end up empty. The names in extras may be in any case.
// The branch code is used as given, so checking it and making sure that the branch has no row yet
// are up to the caller.
QString fSQLAdmConfigNovo(const QString &filial, const QList<QPair<QString, QString>> &extras)
{
    // The branch code opens both lists, so the statement is valid even when no other column has a
    // value. From here on each name added to campos needs its value added to valores at the same
    // position, since the insert pairs them by order.
    QStringList campos{QStringLiteral("cdFil")};
    QStringList valores{fAspas(filial)};
    // The pairs go into a hash under upper-cased names so that they can be matched with the table
    // whatever their spelling. If extras brings the same name twice, the later pair replaces the
    // earlier one, which keeps a column from being listed twice.
    QHash<QString, QString> extra;
    for (const auto &e : extras)
        extra.insert(e.first.toUpper(), e.second);
    // The loop follows the table and not extras, so the columns come out in table order and with
    // the table's spelling: a pair named "nmfilialcfg" is written as nmFilialCfg. A pair whose
    // name is not in the table is met by no row and does not reach the statement.
    for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
        // Row 1 is cdFil, which is already in the lists, and naming a column twice makes an insert
        // invalid. The skip also means that a cdFil passed in extras has no effect: the filial
        // parameter decides. The test relies on ordem 1 staying with the key column.
        if (c.ordem == 1)
            continue;
        // A null novo means the table has no initial value for the column. It is tested before the
        // conversion and becomes an empty string, which the check further down treats in the same
        // way as an empty literal.
        QString v = c.novo ? QString::fromUtf16(c.novo) : QString();
        // A value from the caller takes precedence over the initial value of the table, even when
        // it is empty. Passing an empty value is thus the way to suppress an initial value for one
        // branch: v becomes empty and the column is left out. The entry is also removed from the
        // hash as it is read.
        if (extra.contains(c.nome().toUpper()))
            v = extra.take(c.nome().toUpper());
        // A column left out of an insert gets the default of the database, or null when it has
        // none. Writing an empty text instead would store a value where none was given, and could
        // be refused or converted in numeric columns.
        if (v.isEmpty())
            continue;
        campos << c.nome();
        // Every value goes through fAspas, rates and day counts included, because the table and
        // extras both hold them as text. The value is added straight after its name, with no way
        // out of the loop between the two, so the lists keep the same length.
        valores << fAspas(v);
    }
    // Joins the two lists into one statement. With branch "01", and nmFilialCfg and nuDiasFrete as
    // the only columns that have a value, the names read (cdFil, nmFilialCfg, nuDiasFrete) and the
    // values follow in the same order, each as fAspas returned it. No semicolon is added at the
    // end.
    return QStringLiteral("insert into AdmConfig (") + campos.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
           valores.join(QStringLiteral(", ")) + u')';
}
