/*
 * Checks that a newly made database has what the program relies on, and that password hashing
 * behaves. The database tests compare the catalogue with a written list of tables and columns, run
 * the SQL the screens send, and try the sequences, text functions, seeded rows and stored
 * procedures. Each of them builds its own TestDatabase, attaches to it and mostly reads single
 * values through scalar, comparing them as text. The password tests need no database, but they
 * share the hash length limit that the schema tests demand of the columns.
 */
#include "QorTest.h"

#include "FbClient.h"
#include "UQorInstalacao.h"
#include "UQorSenha.h"

#include <QHash>
#include <QSet>

namespace {

// Every table of the system with the columns its screens, reports and look-ups use.
// "TABLE: col col ..." per table; continuation lines start with blanks.
const char kExpected[] = R"(
SYSCONFIG: cdConfig cdSenha cdSenhaVnd cdSenhaFin cdSenhaCmp cdSenhaTrans cdSenhaDesc
    cdSenhaPeriodoBloq DtBloqIni DtBloqFim cdUsuaInc cdUsuaAlt deSysTitulo DEPATHREL IDIMP_ETIQ
    dePathInteg idTipo deCmdImp qtLetrasEtiq dePathImp qtLetrasNF cdCliForAVista nuSeqFin
    NMFINRECIBO NmTelasAEUsuario NmTelasAEOrigem iVdoPaperLines IDUSAEMPRESA IDCADFUNC_VEIC
    iVdoPaperColumns IDCADFUNC_COMIS_KG IDEST_REFER IDCADFUNC_COMIS_TRANSP IDESTMOV_TPREFER
    IDETIQ_OPT IDIGUALA_PARC_DIF IDCADPRECO_CLIENTE IDADMCFG_SIMPLES IDCADPRAZO_PADRAO idUsa_Alg
    IdCadClsFis_UsaDeMasc IdRELVNDPED_REF_FORN IDCADCCUSTO_SIMPLES IDCADPLANO_SIMPLES
    IDCNSCADAGEND_INI IDTIPO_RELPLANO IDSYS_AVISO_VEIC IDCNS_FOCA_FILTRO IDRELCONFIGLINHA_1
    IDVALIDA_CPFCNPJ_PARC idRelEst_MovContabil IDCUSTO_TODOS_ESTOQUES idRelEst_TiraCodForn
    IDBLOQ_LIMITE IDCOMIS_SENHA idUsaCdFunc_CadMetas IDFILTRARFILIAL IdPeComisFat_SomaVlrMes
    IdVndPrecoReajuste IdCns_OnChange IDCNSCLIFOR_1CPFCNPJ IDCLIFOR_CPFCNPJ IDCLIFOR_AVAL
    IDCLIFOR_VEIC IDCLIFOR_SIMPLES IDCNSCLIFOR_LIMPA IDCADCLIFOR_ESC_COL_VEIC IDCLIMOSTRAABACONTR
    IDCLIMOSTRAHISTORICO IDCNSCLIFORPORSEMELHANCA DeCorCliAtencao DeMsgCliAtencao DeCorCliCobranca
    DeMsgCliCobranca DeCorCliSemRestricoes DeMsgCliSemRestricoes DeCorCliInativo DeMsgCliInativo
    DeCorCliBloqueado DeMsgCliBloqueado deCorEmAtraso deCorSaldo idUsa_Prd IDCNSPRO_SALDO
    IDPRD_PLASTICO IDPRD_FRIG IDCNSPRO_GRUPOS IDCADPRO_PRD IDCNSPRO_ESTOQUES IDCADPRO_PRDS
    IDCNSPRO_TRACOS IDCNSPROGRADE_REORDENA IDCNSPRO_1HIERARQ IDCNSPRO_DESC_LONGA IDTIPO_RELPRO
    IDCADPRO_COMIS IDUSA_CLASS_PROD IDCADPRO_CODMANUAL IDCONV_PROD IDCADPRO_TREEVIEW IDCADPRO_FASES
    IdEtiqAutom IDFILTRA_FILIAL_SALDO IDHORA_SRV IDCADPRO_VALIDA_REFER IDPROMOSTRAIDDESENHO
    idUsaCodRef IDCmpUsaCodRef IDMOSTRA_VIDAUTIL IDCADPRO_BLOQ_CDUNMED_PRD IDCDPROREFINCREMENTAR
    idCadPro_ProdIdent_Hier iSeqCdProRef IDMOSTRAGUIADEOBSTEC IDPROMOSTRAREFEICAO
    IDPROMOSTRACDPROFILHOS IDCNSPRO_LIMPACAMPOS IDPROMOSTRAQTGRAM IdCadModeloSemMarca
    IDCNSPRODEPROLONGFOCO IDCNSPRODEPROLONGLAYOUT DEMASK_CADPRO_QTSALDO deConfig_Barras
    deConsTit_Cols idConsTit_Diminui idValida_Data_Pgto IDUSA_ADIANT IDCONSTIT_MOSTRAOBS
    IDVALIDA_TOTAL_TIT IDCNSTIT_SUG_FILIAL IDCONSTIT_FILTROSVND TPJUROS IDFIN_OBRIGA_MOV
    IDFinNuRef_Manual IdFinBaixaTit_fGetFil IdFinUsa2Cxas IdFinTransfMsg IdFinLancMan_Modelo
    IdFinTrocaDescr IdFinReciboMostra_P IdFinLManMostraRat IDUSA_SRV IDSRVORD_SEGURANCA TPORDSRV
    IdSrvOrd_SegurancaItens IDIMP_OS IDOS_TUMUL IDSRVORD_FUNC_PADRAO IDSRVORD_ORD_COD
    IDoculta_ControleFunc IDDTINTEG_SRVORD IdOrdMostraIdLibera idSrvOcultaVlrBotoes idSrvDeletaItens
    IDSRVORDUSATPVEICULO IdSrvRelMostraMsg1 IdSrvMostraKM IdSrvRelMostraLaudo IDIMPRELOS10IT
    IdSrvPropag_TpTela IDNFVND_SOMAICMS IDVNDNOTA_OBS_ITEM IDPEDPROD_NOTA IDVNDNOTA_SUGEST_ICMS
    IDVNDNOTA_SUGEST IDVNDNOTA_INTEGRA IDVNDNOTA_CFOP_ITEM IDVNDNOTA_REPRES IDVNDNOTA_CST_ITEM
    IDCOMIS_REPRES IDVNDNOTA_SUBSTREV IDVNDNOTA_ICMS_COMIS IDTEM_FUNRURAL TPMODELO_NOTA
    IDVNDNOTA_REFER IDNFIMPCDUNMED_CONV IDUSA_CULTURA DEMASK_VNDNOTA_QTPRO IDVALIDA_MINIMOVNDNF
    DEMASK_VNDNOTA_VLPRO IDDTINTEG_NFVND DEMASK_VNDNOTA_VLTOT IDNFVND_COMISFAT IDVNDNOTA_PRODUTOR
    IDNFVND_SUBST_PAUTA IDVNDNOTA_BAIXA_COMP IdVndNota_DeduzDesc IDRelVnd_OrigemNF DEMASK_NFQTITENS
    idMostraBotaoconferir IDNFTOTALIZA_QT_PESOLIQ IDVNDPED_LIMPA IDVNDPED_MOVEST IDVNDPED_TIRAVEND
    IDVNDPED_COMIS_PROD IDVNDPED_DESC_PERC IDVNDPED_COMISPED idQtde_Padrao IDMOV_COMIS idValor_Prom
    IDESCOLHE_FILIALBX IDVNDPED_DTPED IDVALIDA_MINIMOVNDPED IDVNDPED_EXPORT IdHabDeProPed
    IDVNDPED_SUGEST IDINDICVND IDVNDPED_FILTRA_TIPO IDBLOQCOND IDVNDPED_RECEB_DE IDDTINTEG_PEDVND
    IDRelVndAnalVendas IDPEDVND_ULT_VENDA IDRELVNDPED_PRODIAPESOM3 IDPEDROM_FAT IDVNDPED_FRETE
    IDIMPPED_PARC IDTROCAS_MAIORES idVndPed_Exp_ConsolidaPro IDVNDPED_FRASES IdVndPed_MostraTotQtde
    IDVNDPED_AGILIZ_MAT IDVNDPED_SUGEST_ICMS IDVNDPED_IMPRESS idVndPed_SugereCdDoc idVndPed_DeNroNf
    IdVndPedUsaCDConv IdVndPed_MostraQtSolic IdVndMostraIpi IDMOSTRA_VLST IdVnd_Cor_se_EstNeg
    IdVndPed_MostraMedidas IdVndMostraVlAcresFin idVndMostraTpPed IdVndVlDesc_AfetaVlMin
    idVnd_VlCasaDec IdVndValidaProdInativo idVndEscondeId_avista IdVndValidaCliInativo
    idVndPed_NurefVaiFin IdVndPedUsaTot_IcmsOutSeg IdUsaCdFuncDoItem idVndFiltroDeproIni
    IdFatAlterarVlParc IdPedProd_PV IdVndMostraRelFilEst IdVndPed_Limpa2 IdVndPed_MostraNmFantasia
    IdMostraVndPed_QtUn_TotKg IdPVSemIntegrar_ExpNF IdVndImp_Matr_CdProRef
    IDRELVNDPEDCARNEFOLHABRANCA idUsafinPalm idUsaEstPalm IdCnsPedVlVnd idUsaIcmsPalm
    IdVndPedUsaVlDesc idUsaComisPalm IdRelVndPed_Promissoria idUsaCDRefPalm IdVndZVQ_VlrParcRat
    idUsaCDEstPalm IdVndMetas_NfPv TPMODELO_CMPPED DEMASK_CMPPED_QTPRO DEMASK_CMPPED_QTREC
    IDCMPPED_SUGEST DEMASK_CMPPED_VLPRO DEMASK_CMPPED_VLTOT IDCMPPED_ETIQ DEMASK_CMPPED_VLTOTREC
    IDCMPPED_QTRECEB IdCmpMostraCdConv IDCMPPED_FILTRA_TIPO IDCMPPED_RECALCPARC IDCMPPED_VLRVENDA
    IDCmpPed_Exp_VndNota IdCmp_DigitarTotal IdCmpUsa_DeProPed DEMASK_CMPNOTA_QTPRO
    IdCmpNF_CalcPrecoPorDentro DEMASK_CMPNOTA_VLPRO DEMASK_CMPNOTA_VLTOT IDCMPNOTA_SUGEST
    IDCMPNOTA_ETIQ IDCMPNOTA_TIRA_DECONV IDCMPNOTA_VLVENDA IDCMPNOTA_VLMINIMO IDCMPNOTA_INTEGRA
    IDCMPNOTA_USACONV IdNfCmpUsaVlUnit IDPROD_OVOS IDPROD_SOLADOS IDPRJMDOCIF_TIPO peMax_Aparas
    IdPrdOrd_MostraMedidas IdPrdTpCnsOrd CdPro_Marek CdPro_Gumboro CdPro_Bouba CdPro_Bronquite
    CdPro_Minoxel cdPro_Outro IdPrdMostraTotMdoCif idPafImp_ExtrairVlrCadPro IdCupPaf_ModeloPadrao
    IdCupUsaCdProRef IdVndCup_PulaQtde IdVndCupOrdemCampos IDCODBARRAS_BALANCA IdCupMostraQtSaldo
    IdEstTransfExpNF
SYSPARAM: cdParam vlParam1 vlParam2 vlParam3 deParam cdUsuaInc cdUsuaAlt
SYSGRPTELA: cdGrpTela deGrpTela nuOrder cdUsuaInc cdUsuaAlt
SYSTELA: cdTela deTela idSep cdObj deParam cdGrpTela nuMenu nuSubMenu idSubMenu nuItSubMenu
    IdMostrar cdUsuaInc cdUsuaAlt
SYSTELAPARAM: cdTela CdParam NuColuna TpReg VlPadrao cdUsuaInc cdUsuaAlt
SYSLOG: dtLog idLog deLog cdTela nmTabela idSystem cdUsuaInc cdUsuaAlt
SYSTPSISTEMA: CdTpSistema DeTpSistema DeSysConfig DeAdmConfig DeSysParam cdFil IDSYSATUAL cdUsuaInc
    cdUsuaAlt
SYSTPSISTEMAIT: CdTpSistema CdGrpUsua DeAdmAcessoGrp cdUsuaInc cdUsuaAlt
SYSATLZ: tpBase idCliente nuVersao cdUsuaInc cdUsuaAlt
ADMUSUA: cdUsua nmUsua cdSenha cdCaixa IdMostraTodosCaixas cdFunc IdLimitar cdUsuaInc cdUsuaAlt
ADMUSUAFIL: cdUsua nuSeq cdFil idPadrao cdUsuaInc cdUsuaAlt
ADMGRPUSUA: cdGrpUsua deGrpUsua idLimitarPorRegiao cdUsuaInc cdUsuaAlt
ADMGRPACESSO: cdUsua cdGrpUsua cdUsuaInc cdUsuaAlt
ADMACESSO: cdGrpUsua cdTela idAcessar idSalvar idExcluir IdLimitar IDBLOQ_SHIFTF2 DeParam cdUsuaInc
    cdUsuaAlt
ADMACESSOESP: cdUsua nuSeq nmAcessoEsp idOK cdUsuaInc cdUsuaAlt
ADMCONFIG: cdFil nmFilialCfg deAtuacaoCfg deEnderCfg deNroRuaCfg deComplemCfg deBairroCfg cdCidCfg
    cdCepCfg deContatoCfg nuFoneCfg nuFaxCfg deEmailCfg IDEMPR_SIMPLES PEICMS_PADRAO PEICMS_SIMPLES
    IdDestacaSubst_NFVND nuCnpjCfg nuIeCfg nuImCfg deMasc deMascPlano deMascCC peIRF pePis peCofins
    peInss peIcms peIpi peIss peMarkup peDespesas peOutros peSimples peContSocial1 peContSocial2
    peImpRenda1 peImpRenda2 peImpRendaAdic peLucro peFunRural peTaxa peComissao nuDiasFrete
    Prj_cdFil Prj_cdPrazo cdPlanoVnd cdPlanoCmp cdCCustoVnd cdCCustoCmp deMascAlug idValEst
    deObsBoleto idAlertVnd deAlertVnd nuDiasAntes tpCstPro idCstZero idTitSepPag cdPlanoAlg
    cdCCustoAlg cdEstPrdS cdEstPrdE cdEstCmp cdEstCmpFis cdCliForCmp peDesc peDescMax cdEstVnd
    cdEstVndFis cdEstCup cdPlanoDesc cdCCustoDesc CdPlanoComis CdCCustoComis cdPlano_FinDevolTit
    CdCCusto_FinDevolTit cdPlanoJur cdCCustoJur deObsCarne deAcresc peJurosVnd cdEstSrv cdPlanoSrv
    cdCCustoSrv nuDiasCarJur deCorPrd1 deCorPrd2 deCorPrd3 deCorPrd4 deCorPrd5 deCorPrd6
    cdPlanoPerda deCreaArt deCreaReg deCreaProf deCreaTit nuCreaCpf vlBarb nuIESubstTrib cdCaixaCmp
    cdCaixaVnd cdCaixaTroca cdCaixaSrv cdCaixaAlg vlLimiteSrv vlLimiteSrv_Inss cdPlanoCmpAdi
    cdCCustoCmpAdi cdPlanoVndAdi cdCCustoVndAdi deEspecie deMarca pebasefundo cdprofundo
    idIntegNFVnd idIntegNFCmp idIntegPedVnd idIntegCupom deCorFundoFil idCred_Icms idCred_Ipi
    idCred_PisCofins peDspIndustrial idDestIpi NudiasPrazo_Prot qtFidel1 qtFidel2 deMarcaECF cdBloco
    deObsNfe cdestPedVndDev idUsaGtinNfe idSomaIPIBST CdPrazoCup deMascClsFis CdPlanoPerdaRef
    CdCCustoPerdaRef CdPlanoMatRef CdCCustoMatRef VlPrdCif VlPrdMDO NUINSTR1_FIL NUINSTR2_FIL
    CdCliforEst CdPlano_FinPagRec CdCCusto_FinPagRec cdCCustoAbate cdCCustoCorte cdCCustoDesossa
    cdCCustoAcabado logo peTaxaFinanc nfecaminhocert nfesenhacert nfeseriecert nfedanfeforma
    nfedanfelayont nfeufdestino nfeambientedestino nfehostproxy nfeportaproxy nfeusuarioproxy
    nfesenhaproxy nfecaminhoresp nfemsgemail nfesmtpseguro nfeemailassunto nfeserversmtp
    nfeportaemail nfeuseremail nfesenhaemail CdPlanoTroco CdCCustoTroco NuDiasCaren CdPlanoRN
    CdCCustoRN CdCaixaRN idUsaDuasLinhasDescProNFE DeMsgImpPedVenda DeEmailCtb idDescons_Ipi
    deCtbNome nuCpfCtb nuCrcCtb nuCnpjCtb deEnderCtb deNroRuaCtb deComplemCtb deBairroCtb nuFoneCtb
    nuFaxCtb nuIbgeCtb cdCidCtb cdCepCtb idPerfilEfd idIndAtivEfd CdEst_Tinta nuSIF idIntegCmpPed
    cdCCustoExa cdCaixaExa cdPlanoExa cdEstExa deSiteCfg cdCfopContrato peIndenizacao idIndicTrib
    idINDICAPROCRED tpContrib nmfantasiacfg deTxtPdrRelSrvOrd cdPlanoFreteCli cdCCustoFreteCli
    cdPlanoFreteFor cdCCustoFreteFor deMsgPdrEmail dePropagandaCupom cdPlanoDescontado
    cdCCustoDescontado cdCaixaDescontado deCorBarraDeTitulos deCorFocoCampos CteCaminhoCert DERNTRC
    peCSLL peCSR cdUsuaInc cdUsuaAlt
CADEMP: cdEmp nmEmp cdUsuaInc cdUsuaAlt
CADFIL: cdFil nmFil cdEmp cdFilEmp cdUsuaInc cdUsuaAlt
CADFUNC: cdFunc nmFunc tpFunc idAtivo tpSexo tpEstCivil cdFil cdCCusto dtnascmto dtadmissao
    dtdemissao nucpfcnpj nurgie nufone nucelular deemail deendereco deNroRua deComplem debairro
    cdcid cdcep nuCarteira nuPIS deEscolar deTurno deFuncao peComissao peComUsados peComInternet
    vlComisKG deobs nmEmpresa tpPessoa deFormaPgto vlSalario cdSenha DtVctoCnh DtAvisaVctoCnh
    DeCartPedagio CdRegiao IdFuncao cdTurno deAssinatura vlBonus deMsgPdrEmail qtFilhos nmConjuge
    tpSanguineo nuTitulo idReservista tpCNH nuCNH cdfuncao vlextra cdUsuaInc cdUsuaAlt
CADPRO: cdPro tpPro deMasc cdProRef dePro deProNF cdUnMed cdTipo vlVenda vlVendaMin vlCstCmv
    demascIdent cdproIdent IdDesenho dtAltVlVenda cdlocalidade deLocProd qtEstMin peComisVnd
    peComisMnt idServPro idMovEst VlMarkup vlLucro vlComissao VlPesoLiq VlPesoBruto vlVenda2 idAtivo
    NuDiasValidade idImpLaudo idSexo IdProdPropria cdBarrasEtiq QtPesoMin QtPesoMax cdUsuaAlt
    dtAltReg cdUsuaInc DtCad DtIncReg vllarg vlcomp vlespes deEspes TpEspes cdcor VdUtilKm VdUtilHr
    hrBase DeNSF vlM3 CdMarca QtMultiplo DeProLong deProContrato DeObsTec QtBase VlConv cdunmed_prd
    TpClassPro idClass idAgrotox QtGram idArredonda_up CdMat DeMaterial cdBarras deProEtiq
    deProApont cdetiq CdProApara CdProAparaExtra VlPesoTar IdExtrus IdPesaTarugo cdOrigemA cdOrigemT
    idCondenado vlMatriz peAmortiza pePerda vlServ vlcstins vlcstpint vlcstext vlcstmdo vlcstcif
    DeNroOrd qtPares vlVolume VlPeso VlIcms VlReducao cdClsFis cdEcf vlPIS vlCOFINS DeCST DeCST_ent
    idSubst IdDestIpi idOrigPro deNuNcm deCstPis deCstCofins cdCFOp TpProFis deExTipi deGeneroFis
    deLst deAnp cdServ PeInss PeIss cdGTIN idIAT idIPPT qtPorcao vlenerg demedCaseira vlVD
    deTabNutricional deconservacao deLongEtiq deEtiqueta nuPesoEmb deAdicional deDipoa NuDipoa
    NuPesoCaixa deModEtiq DeModEtiqHint deModEtiq2 tpEtiq deRegistroRotulo deOrigSif deIngredientes
    deObsRotulo CdBase CdColor CdCorante DeBase DeColor DeLitros CdFruta CdCateg CdCultura CdCalibre
    CdPesagem CdVariedade IdBin CdCopia cdproimp vlMarkupSubst PeCredIcmsSimp peDesc idProm dtProm
    vlProm CdSysLog
CADUNMED: cdUnMed deUnMed cdUsuaInc cdUsuaAlt
PRDPESAGEM: nuPesagem dtPesagem dtFecha cdCliFor cdTrans cdPro nuPlaca nuPlaca2 nmMotorista nuNota
    vlPesoNF vlPesoEmbal qtPesagem qtSaida tpPesagem tpTela vlPesoTar nuLote qtMilheiro deObs
    cdUsuaInc cdUsuaAlt
ESTMOV: cdMov cdFil cdEst tpMov deMov dtMov cdCliFor cdPro deNuSerie qtPro vlPro vlVenda idOrig
    cdOrig CdOrig2 idAltCst dtIncReg cdModelo cdProDesenho cdUsuaInc cdUsuaAlt
CADEST: cdFil cdEst deEst idMudaSaldo idMostraSaldo cdUsuaInc cdUsuaAlt
SYSHISTTELA: cdusua cdTela dtAbertura cdUsuaInc cdUsuaAlt
SYSLKPCFG: CDUSUA CDLKP CDCAMPO VLCAMPO NUITEM VLLEFT VLTOP VLWIDTH VLHEIGHT IDMAX cdUsuaInc
    cdUsuaAlt
SYSGRIDS: CdForm NmGrid CdUsua NmField VlLarg NuPosicaoOriginal NuPosicaoColuna DeColuna IdVisivel
    cdUsuaInc cdUsuaAlt
CADAGEND: CdAgend Deagend DeAgendLong DtAgend idEsconder hr IdOrig CdOrig cdUsuaInc cdUsuaAlt
CADAGENDUSUA: CdAgend CdUsua cdUsuaInc cdUsuaAlt
CADCOMP: cdPro nuSeq cdComp qtComp tpComp idApara qtVol qtPeso peRendimento cdUsuaInc cdUsuaAlt
CADPROFASES: cdPro nuSeq cdCCusto qtPass cdUsuaInc cdUsuaAlt
CADPROFIL: cdProduto CdFilial IdMostrar cdUsuaInc cdUsuaAlt
CADPROREFEICAO: CdPro CdRefeicao QtRef VlUnit cdUsuaInc cdUsuaAlt
CADPROFILHOS: CdProPai CdProFilho IdTipo cdUsuaInc cdUsuaAlt
CADPROFUNC: CdPro CdFunc PeComis cdUsuaInc cdUsuaAlt
CADPROTABNUTR: cdPro nuSeq CdCompos qtcompos vd cdUsuaInc cdUsuaAlt
CADPROESTMIN: cdPro cdFil cdEst qtMin cdUsuaInc cdUsuaAlt
CADPROCLASS: CDPRO NUSEQ DECLASS QTPESOINI QTPESOFIM PEDESC cdUsuaInc cdUsuaAlt
CADTIPO: cdTipo deTipo cdUsuaInc cdUsuaAlt
CADPAIS: cdPais nmPais cdPaisNfe cdUsuaInc cdUsuaAlt
CADUF: cdUF nmUF cdPais cdEcf peIcms peIcmsDest idConvenio cdUsuaInc cdUsuaAlt
CADCID: cdCid nmCid cdUF cdCidTOM cdUsuaInc cdUsuaAlt
CADCEP: cdCid cdCep nmLogra CDIBGE cdUsuaInc cdUsuaAlt
CADFUNCROTATIV: cdFunc nuSeq dtAdmissao dtDemissao cdDemissao cdParecer deObs cdUsuaInc cdUsuaAlt
CADFUNCTREIN: cdFunc nuSeq dtInicio dtFim deLocal cdCid nmInstrutor deTrein vlCusto deObs cdUsuaInc
    cdUsuaAlt
CADFUNCFERIAS: cdFunc nuSeq dtInicio dtFim dtReferDe dtReferAte vlFerias deObs cdUsuaInc cdUsuaAlt
CADFUNCAFAST: cdFunc nuSeq dtInicio dtFim cdAfastamento idJustificou deLocal nmMedico cdUsuaInc
    cdUsuaAlt
CADFUNCSALARIO: cdFunc nuSeq dtSalario deFuncao vlSalario vlBonus vlExtra cdUsuaInc cdUsuaAlt
CADEVENTOS_GEN: nuseq cdFunc Dt_evento De_Evento id_ORIGEM dtvalidade cdUsuaInc cdUsuaAlt
CADCLIFOR: cdCliFor nmCliFor nmFantasia dtCad idCli idFor idTran cdSegmento cdFunc nuDiasCaren
    tpPessoa nuCpfCnpj nuRgIe dtNasc idVlrVenda deObs deEndereco deNroRua deComplem deBairro cdCid
    cdCep deContato nuFone nuFoneCom nuFax nuCelular deEmail tpEstCiv idSexo idMail peIcmsVnd
    peIcmsCmp peINSS deTpPgto dePrazo deDesc deData deRespFin deObsVnd cdPrazo idOstrel nuPlaca
    cdUfPlaca idProtesta cdDoc peDescFin idAprovado idEtiqueta cdRegiao dtContrato dtValContrato
    TpNivel TpCli TpRegimeTrib NuDiasValAvisaContrato nuSeqRegiao idReplicar deObsImp CdPreco
    PeDescVnd tpEnvio cdDocCobranca idConsolida deEmailCobranca deEmailFin deEmailComerc
    idIndenizacao idEstrangeiro cdrepresentante idSomaIR tpStatus cdUsuaAlt cdUsuaInc
CADCLIFORCONT: cdCliFor cdContato nmContato nuFone deEmail deSetor dtNasc deEndereco deObs nuFax
    nuCelular cdUsuaInc cdUsuaAlt
CADCLIFORENDER: cdCliFor cdEnder tpEnder deEnder deComplem deBairro cdCid cdCep cdUsuaInc cdUsuaAlt
CADCLIFORVEIC: cdCliFor cdVeic nuPlaca deCarreta deCavalo nuChassi NuRenavam nmMotorista nuFoneVeic
    deAno deModelo deMarca deCor deSerie deBM deObsVeic deValvula deMotor cdUf cdUsuaInc cdUsuaAlt
CADCLIFORFIL: CdCliForFil CdFilial IdMostrar cdUsuaInc cdUsuaAlt
CADCLIFORUSUA: CdClifor CdUsua cdUsuaInc cdUsuaAlt
CADCLIFORCONTSRV: CDCLIFOR CDPRO NUCONS DEDOMINIO DTCOBINI VLPRO VLMENSAL TPCOBRANCA DTCOBRANCA
    DTULTVCTO QTESPACO QTEMAIL IDATIVO CDPLANO CDCCUSTO DEOBS NUSEQ cdUsuaInc cdUsuaAlt
CADCLIFORAVAL: cdCliFor cdAval nmEmpresa nuFone nmResp dtDesde dePgto dtUltCmp vlUltCmp dtMaiorCmp
    vlMaiorCmp deConceito cdcid cdUsuaInc cdUsuaAlt
CADCLIFORCONTAS: cdCliFor cdConta deNroBanco deConta deAgencia deNroConta deObs cdUsuaInc cdUsuaAlt
CADCLIFORCONTREF: cdCliFor CdRefeicao QtRef VlUnit VlMetaCusto cdUsuaInc cdUsuaAlt
CADCLIFORHISTOR: cdCliFor DtHist HrHist nmContato DeHist NuSeq cdUsuaInc cdUsuaAlt
CADECF: cdEcf deEcf idTipo cdUsuaInc cdUsuaAlt
CADCLSFIS: cdClsFis deClsFis vlIpi deMasc deNuNcm cdUsuaInc cdUsuaAlt
CADCFOP: cdCFOP deCFOP deCFOPLong cdUsuaInc cdUsuaAlt
CADCOR: cdCor deCor cdUsuaInc cdUsuaAlt
CADETIQ: cdEtiq deEtiq cdUsuaInc cdUsuaAlt
CADLOCALIDADE: cdLocalidade deLocalidade cdUsuaInc cdUsuaAlt
CADMARCA: cdMarca deMarca cdUsuaInc cdUsuaAlt
CADMAT: cdMat deMat cdUsuaInc cdUsuaAlt
CADFRUTA: CdFruta NmFruta cdUsuaInc cdUsuaAlt
CADCATEG: CdCateg DeCateg cdUsuaInc cdUsuaAlt
CADCULTURA: CdCultura DeCultura cdUsuaInc cdUsuaAlt
CADCALIBRE: CdCalibre DeCalibre cdUsuaInc cdUsuaAlt
CADPESAGEM: CdPesagem DePesagem cdUsuaInc cdUsuaAlt
CADVARIEDADE: CdVariedade DeVariedade cdUsuaInc cdUsuaAlt
CADORIGEM: cdOrigem deOrigem tpOrigem cdUsuaInc cdUsuaAlt
CADCCUSTO: cdCCusto deCCusto tpCCusto idCCusto cdUsuaInc cdUsuaAlt
CADREFEICAO: cdRefeicao DeRefeicao cdUsuaInc cdUsuaAlt
CADCOMPNUTR: cdCompos deCompos cdUnMed cdUsuaInc cdUsuaAlt
CADMODELO: cdModelo deModelo cdMarca cdUsuaInc cdUsuaAlt
CADSEGMENTO: cdSegmento deSegmento cdUsuaInc cdUsuaAlt
CADPRAZO: cdPrazo dePrazo cdUsuaInc cdUsuaAlt
CADINDICVND: CdIndicVnd NmIndicVnd CdCliFor cdUsuaInc cdUsuaAlt
CADTURNO: CdTurno DeTurno cdUsuaInc cdUsuaAlt
CADREGIAO: CdRegiao DeRegiao cdUsuaInc cdUsuaAlt
CADFUNCAO: cdFuncao deFuncao cdUsuaInc cdUsuaAlt
CADDEMISSAO: cdDemissao deDemissao cdUsuaInc cdUsuaAlt
CADPARECER: cdParecer deParecer cdUsuaInc cdUsuaAlt
CADAFASTAMENTO: cdAfastamento deAfastamento cdUsuaInc cdUsuaAlt
CADCAIXA: cdCaixa deCaixa cdUsuaInc cdUsuaAlt
CADPLANO: cdPlano dePlano tpPlano cdUsuaInc cdUsuaAlt
CADPRECO: CdPreco DePreco cdUsuaInc cdUsuaAlt
CADDOC: cdDoc NmDoc NUREFERATUAL cdUsuaInc cdUsuaAlt
CADBLOCO: cdFil cdBloco deBloco cdUsuaInc cdUsuaAlt
CADVEIC: cdVeic deVeic nuPlaca dtAviso dtVcto dtAvisoTerc dtVctoTerc VLKMATUAL cdUsuaInc cdUsuaAlt
CADVEICMANUPRE: CDVEIC nuseq CDPRO KMVEICTRO DTAVISA DELEMBR cdUsuaInc cdUsuaAlt
ESTTRANSF: cdFilOrig cdEstOrig cdFilDest cdEstDest cdPro qtPro IDSIT cdUsuaInc cdUsuaAlt
FINPAGREC: CDFIL CDLANC DELANC IDPAGREC IDORIG CDORIG CDORIG2 IDSIT CDCLIFOR CDDOC DTEMISSAO DTVCTO
    VLORIGINAL VLLANC NUREFER VLPGTO VLDESC VLJUROS PEJUROS IDGEROUDIF VLBASEICMS VLICMS DTINCREG
    cdUsuaInc cdUsuaAlt
FINPAGIT: CDFIL CDLANC NUSEQ TPBAIXA CDCODTIPO IDDEBCRED CDPLANO CDCCUSTO DEBAIXA VLBAIXA NUCHEQUE
    DTINCREG cdUsuaInc cdUsuaAlt
FINREGCPT: CDFIL IDDEBCRED DEMOV CDPLANO CDCCUSTO IDORIG CDORIG DTMOV VLMOV CDCLIFOR DTINCREG
    cdUsuaInc cdUsuaAlt
ESTCONFIT: cdPro cdUsuaInc cdUsuaAlt
ESTDIST: cdPro cdUsuaInc cdUsuaAlt
VNDITPED: cdPro QTPRO VLPRO cdUsuaInc cdUsuaAlt
VNDITNOTA: cdPro cdUsuaInc cdUsuaAlt
VNDBONUS: cdPro cdUsuaInc cdUsuaAlt
VNDCOMISSAO: cdPro cdUsuaInc cdUsuaAlt
VNDNOTA: cdProIncub cdUsuaInc cdUsuaAlt
VNDITPEDOS: cdPro cdUsuaInc cdUsuaAlt
VNDALUG: cdPro cdUsuaInc cdUsuaAlt
VNDCUPIT: cdPro cdUsuaInc cdUsuaAlt
VNDCUPNFPRO: cdPro cdUsuaInc cdUsuaAlt
VNDRESUMO: cdPro cdUsuaInc cdUsuaAlt
CADSUBST: cdPro cdUsuaInc cdUsuaAlt
CADPRECOREFER: cdPro cdUsuaInc cdUsuaAlt
CMPAMOSTPED: cdPro cdUsuaInc cdUsuaAlt
CMPCTRLPROD: cdPro cdUsuaInc cdUsuaAlt
CADPRECOPRO: cdPro cdUsuaInc cdUsuaAlt
CADPROTMPETIQ: cdPro cdUsuaInc cdUsuaAlt
FISEST: cdPro cdUsuaInc cdUsuaAlt
CMPITPED: cdPro cdUsuaInc cdUsuaAlt
CMPITNOTA: cdPro cdUsuaInc cdUsuaAlt
FINADIANT: cdPro cdUsuaInc cdUsuaAlt
CADPROCORTAM: cdPro cdUsuaInc cdUsuaAlt
ALGCONT: cdCliFor cdUsuaInc cdUsuaAlt
ALGCONTVND: VLALUG cdUsuaInc cdUsuaAlt
CADPROALUG: cdPro cdUsuaInc cdUsuaAlt
CMPPED: cdCliFor cdUsuaInc cdUsuaAlt
FINREGCXA: VLMOV cdUsuaInc cdUsuaAlt
VNDPED: cdCliFor cdUsuaInc cdUsuaAlt
)";

// Turns the text list into a map from table name to column names, all in upper case, because
// Firebird stores unquoted names that way in its catalogue and the comparison is case-sensitive.
// For example, "CADEMP: cdEmp nmEmp cdUsuaInc cdUsuaAlt" becomes the key CADEMP with CDEMP, NMEMP,
// CDUSUAINC and CDUSUAALT. A table written twice would have its columns joined under the one key.
QHash<QString, QStringList> expectedColumns()
{
    QHash<QString, QStringList> out;
    // Lives outside the loop so that a continuation line still knows its table. SYSTPSISTEMAIT
    // fits on one line, but the cdUsuaAlt that wraps below SYSTPSISTEMA must be added to
    // SYSTPSISTEMA.
    QString table;
    // The raw string begins with a line break, so its first part is empty; skipping empty parts
    // keeps that from being read as a table head. The list made by split owns its strings, so the
    // temporary source text is not needed while the loop runs.
    for (const QString &line : QString::fromLatin1(kExpected).split(u'\n', Qt::SkipEmptyParts)) {
        QString rest = line;
        // A line with no leading blank opens a new table. Such a line needs its colon: without
        // one, indexOf gives -1 and the whole line would serve as both the table name and the
        // column list.
        if (!line.startsWith(u' ')) {
            const qsizetype colon = line.indexOf(u':');
            table = line.left(colon).trimmed().toUpper();
            rest = line.mid(colon + 1);
        }
        // Skipping empty parts swallows the blank after the colon and the indent of continuation
        // lines, which would otherwise become columns with empty names and be reported as missing.
        // A table enters the map with its first column, so a head line without columns would leave
        // that table unchecked.
        for (const QString &c : rest.split(u' ', Qt::SkipEmptyParts))
            out[table] << c.toUpper();
    }
    return out;
}

using qortest::exec;
using qortest::scalar;

} // namespace

// Qt Test runs each private slot as a separate test, and a slot whose name ends in _data first
// fills the rows for its namesake. The tests count on a fresh database each time: sequences uses
// up the first two numbers of SQ_PRDPESAGEM_NUPESAGEM, yet weighingRowAndNumber expects to draw
// number 1 from it. Sharing one database between the methods would break that.
class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    // Compares in one direction: what the list names must exist, while extra tables or columns in
    // the database are accepted. Column types and lengths are not looked at here;
    // passwordColumnsHoldAHash checks the lengths that matter for passwords. A column that a
    // screen starts to use has to be added to kExpected to be covered.
    void everyTableAndColumnExists()
    {
        // The order of these two locals matters, here and in the other tests: C++ destroys them in
        // reverse, so the attachment is given up before the database object it came from.
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        QHash<QString, QSet<QString>> actual;
        {
            // The inner scope ends the statement and then the transaction as soon as the catalogue
            // has been read, so the comparison works on the in-memory copy alone.
            fb::Transaction tr(*db);
            // Catalogue names are fixed-width and padded with blanks, so without trim no name
            // would match the list. The system flag may be null as well as 0 for user tables,
            // hence the coalesce. Views are also kept in rdb$relations, so their columns are
            // collected in the same way.
            fb::Statement st(*db, tr, QStringLiteral(
                "select trim(f.rdb$relation_name), trim(f.rdb$field_name) from rdb$relation_fields f "
                "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
                "where coalesce(r.rdb$system_flag, 0) = 0"));
            st.execute();
            while (st.fetch())
                actual[st.text(0)].insert(st.text(1));
        }
        const auto expected = expectedColumns();
        // Guards against an empty pass: if the list were parsed into nothing, the loop below would
        // find nothing missing and the test would succeed without having checked a table.
        QVERIFY(expected.size() > 10);
        QStringList missing;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // A missing table is reported once by its name alone, such as CADUF, and its columns
            // are skipped. A missing column of an existing table is reported with both names, such
            // as CADUF.NMUF. The test of contains comes first because the square brackets further
            // down would add an empty set for an unknown table.
            if (!actual.contains(it.key())) {
                missing << it.key();
                continue;
            }
            for (const QString &c : it.value())
                if (!actual[it.key()].contains(c))
                    missing << it.key() + u'.' + c;
        }
        // The gaps are gathered before failing, so one run names them all instead of stopping at
        // the first.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    // Statements of the login, menu, launcher and executor, as they are sent.
    void readersRunOnTheSeed_data()
    {
        // The names and types given here must agree with the QFETCH lines of readersRunOnTheSeed.
        // "first" is the text expected in the first column of the first row, even where the
        // statement returns many columns or rows.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("first");
        // Rights belong to groups, so the menu goes from the user to the groups and from there to
        // the screens. A user in two groups that both open a screen would get it twice without the
        // distinct. The order is part of the check: CAD1100 has to come first, by group order and
        // then by menu position.
        QTest::newRow("menu") << "select distinct(systela.cdtela) cdtela, detela, idsep, cdobj, systela.cdgrptela, degrptela, nuOrder, "
                                 "nuMenu, nuSubMenu, idSubMenu, nuItSubMenu from systela, sysgrptela, admacesso, admgrpacesso where "
                                 "systela.cdgrptela = sysgrptela.cdgrptela and admgrpacesso.cdusua = 'adm' and admacesso.cdtela = "
                                 "systela.cdtela and admacesso.cdgrpusua = admgrpacesso.cdgrpusua and admacesso.idacessar = 'S' "
                                 "order by nuOrder, systela.cdgrptela, nuMenu, nuSubMenu, nuItSubMenu, systela.cdTela"
                              << "CAD1100";
        // A right that is null or 'N' is filtered out, so a refusal shows up as no row at all
        // rather than as an 'N'. For the seeded administrator the row must be there and carry 'S'.
        QTest::newRow("delete right") << "select idExcluir from admAcesso, admGrpAcesso, systela where admAcesso.cdGrpUsua = "
                                         "admGrpAcesso.cdGrpUsua and systela.cdtela = admacesso.cdtela and systela.cdobj = 'CADPRO' "
                                         "and admGrpAcesso.cdusua = 'adm' and idExcluir is not null and idExcluir <> 'N'"
                                      << "S";
        // The accented letter also shows that text comes back from the database through scalar
        // with its characters intact.
        QTest::newRow("title") << "select (cdTela || ' - ' || deTela) deTela from systela where cdObj = 'ADMUSUA'"
                               << "ADM1200 - Cadastro de usuários";
        QTest::newRow("login") << "select cdusua from ADMUSUA where upper(cdusua) = 'ADM'" << "adm";
        // The leading blank belongs to the expected text, so scalar must not trim the left side of
        // what it reads.
        QTest::newRow("status bar") << "select (' ' || cdUsua || ' - ' || nmUsua) deUsua from admUsua where cdUsua = 'adm'"
                                    << " adm - ADMINISTRADOR";
        // max without a group by gives one row even when nothing matches, and its value is then
        // null, which coalesce turns into 'nenhuma'. The seeded administrator is therefore
        // expected to have no region limit that applies.
        QTest::newRow("region") << "select coalesce(max(Func.CdRegiao), 'nenhuma') From admGrpUsua Grp Join ADMGRPACESSO GrpAcesso On "
                                   "(Grp.CdGrpUsua = GrpAcesso.CdGrpUsua) Join ADMUSUA Usua On (Usua.cdUsua = GrpAcesso.CdUsua) "
                                   "Join CadFunc Func On (Func.CdFunc = Usua.CdFunc) Where GrpAcesso.CdUsua = 'adm' and "
                                   "Grp.idLimitarPorRegiao = 'S' "
                                << "nenhuma";
        QTest::newRow("branches") << "select count(*) cont from admusuafil where cdusua = 'adm'" << "1";
        QTest::newRow("quick access") << "select cdobj from systela where cdtela = 'SYS1100' and idsubmenu <> 'S'" << "SYSTELA";
        QTest::newRow("groups list") << "select count(*) from ADMGRPUSUA where UDF_TRIM(DEGRPUSUA) <> 'QORVANE' AND CDGRPUSUA <> '99'"
                                     << "1";
        QTest::newRow("title default") << "select coalesce(deSysTitulo, 'Sistema Gerencial Qorvane') from sysconfig where cdconfig is not null"
                                       << "Sistema Gerencial Qorvane";
        QTest::newRow("report folder") << "select DEPATHREL from sysconfig" << "reports";
        // Joining text with null gives null in SQL, so a single unset switch makes the whole
        // string null. The expected 'nulo' shows that at least one of the two is unset in the
        // seed, and that a reader of such joined switches has to cope with null.
        QTest::newRow("switch string") << "select coalesce(IDFILTRA_FILIAL_SALDO || IDCNS_FOCA_FILTRO, 'nulo') cdX from sysconfig "
                                          "where cdconfig is not null"
                                       << "nulo";
        // The inner select gives null when the parameter row is absent, and 'XXXX' would then
        // appear. Selecting from rdb$database, which holds one row, makes sure there is an answer
        // in either case. The seeded value must equal the version constant of the program.
        QTest::newRow("parameter") << "select coalesce((select vlparam1 from sysparam where cdparam = 'PAF_VERSAO'), 'XXXX') from rdb$database"
                                   << QString::fromLatin1(kVersaoPrograma);
        // The seed holds no products, so max is null, and scalar is expected to hand a null back
        // as empty text.
        QTest::newRow("next code") << "select max(CdPro) CdPro from cadPro" << "";
        QTest::newRow("reminder vehicles") << "select count(*) from cadVeic where cast(dtAviso as date) <= current_date" << "0";
        // The window is seven days long and ends today: on 20 January, the 14th to the 20th match
        // and the 13th does not. DTAVISAVCTOCNH is used when filled in, otherwise DTVCTOCNH; if
        // both are null the comparison is unknown and the row is not counted.
        QTest::newRow("reminder licences") << "select count(*) FROM cadfunc WHERE coalesce(cadfunc.DTAVISAVCTOCNH, cadfunc.DTVCTOCNH) >  "
                                              "(CURRENT_DATE - 7) and coalesce(cadfunc.DTAVISAVCTOCNH, cadfunc.DTVCTOCNH) <= CURRENT_DATE "
                                           << "0";
        // Maintenance is due by distance or by date. With VDUTILKM 10000, KMVEICTRO 50000 and
        // VLKMATUAL 61000 the sum is 10000 + 50000 - 61000 = -1000, which is not above 0, so the
        // row counts. Nulls are taken as 0 in that sum, while a null DTAVISA simply fails the date
        // half.
        QTest::newRow("reminder maintenance")
            << "select count(*) FROM CADVEICMANUPRE JOIN CADVEIC ON (CADVEIC.CDVEIC = CADVEICMANUPRE.CDVEIC) JOIN CADPRO ON "
               "(CADPRO.CDPRO = CADVEICMANUPRE.CDPRO) WHERE ((((COALESCE(CADPRO.VDUTILKM,0) + COALESCE(CADVEICMANUPRE.KMVEICTRO,0))- "
               "COALESCE(CADVEIC.VLKMATUAL,0)) <= 0) OR ((CADVEICMANUPRE.DTAVISA >  (CURRENT_DATE - 7)and CADVEICMANUPRE.DTAVISA <= "
               "CURRENT_DATE))) "
            << "0";
        QTest::newRow("reminder events") << "select count(*) FROM CADEVENTOS_GEN EVENTOS JOIN CADFUNC FUNC ON (FUNC.CDFUNC = "
                                            "EVENTOS.CDFUNC) WHERE EVENTOS.ID_ORIGEM = 'CADFUNC'  AND EVENTOS.DTVALIDADE >  "
                                            "(CURRENT_DATE - 7) and EVENTOS.DTVALIDADE <= CURRENT_DATE"
                                         << "0";
        // Adding a number to a date moves it by that many days. If either the date or the number
        // is null the sum is null, so a contract without both values raises no reminder.
        QTest::newRow("reminder contracts") << "select count(*) FROM CADCLIFOR CLI WHERE (CLI.DTVALCONTRATO + CLI.NUDIASVALAVISACONTRATO) >  "
                                               "(CURRENT_DATE - 7) and (CLI.DTVALCONTRATO + CLI.NUDIASVALAVISACONTRATO) <= CURRENT_DATE"
                                            << "0";
        // Movements of type 'E' add and any other type subtracts: an 'E' of 10 and another type of
        // 4 leave 6. The join keeps just the stocks marked with idMudaSaldo = 'S'. A sum over no
        // rows is null, so the coalesce is what yields the expected 0.
        QTest::newRow("stock balance")
            << "select coalesce(sum(case when estmov.tpmov = 'E' then estmov.qtpro else (estmov.qtpro * -1) end), 0) qtpro from estmov "
               "join cadest on (cadest.cdFil = estmov.cdFil and cadest.cdest = estmov.cdest) where estmov.cdfil = '01' and "
               "estmov.cdpro = '000001' and cadest.idMudaSaldo = 'S' "
            << "0";
        // With no products there is no row to read, unlike "next code", where one row with a null
        // comes back. scalar must answer both cases with empty text.
        QTest::newRow("product stamps") << "select Cast(Coalesce(CadPro.dtaltreg, CadPro.DtIncReg) as Date) DtReg from cadpro" << "";
    }

    // Runs once for each row of the table above, with a new database for each, so a statement
    // cannot lean on something an earlier one did.
    void readersRunOnTheSeed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, first);
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        QCOMPARE(scalar(*db, sql), first);
    }

    // Compares the declared length of each column that stores a password hash with kTamanhoHash,
    // the same limit that TestQorSenha holds the hashes to. SYSPARAM.VLPARAM1 is in the list
    // because the default password is kept as a parameter row. A column that is not found reads as
    // length 0, so it fails too.
    void passwordColumnsHoldAHash()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        // rdb$relation_fields has the column name but not its length; the length sits in
        // rdb$fields, reached through the field source. Names are compared as stored, so they have
        // to be given in upper case.
        const QString sql = QStringLiteral(
            "select f.rdb$character_length from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
            "where r.rdb$relation_name = '%1' and r.rdb$field_name = '%2'");
        const QList<QPair<QString, QString>> cols = {{"ADMUSUA", "CDSENHA"}, {"CADFUNC", "CDSENHA"}, {"SYSCONFIG", "CDSENHA"},
                                                     {"SYSCONFIG", "CDSENHAPERIODOBLOQ"}, {"SYSPARAM", "VLPARAM1"}};
        for (const auto &c : cols)
            QVERIFY2(scalar(*db, sql.arg(c.first, c.second)).toInt() >= qorsenha::kTamanhoHash, qPrintable(c.first + u'.' + c.second));
    }

    // gen_id with a step of 1 moves the sequence on and returns the new value, so a first answer
    // of 1 means that it starts at 0. The second call shows that the step was kept between two
    // separate reads. The sequence name is put into the text because gen_id takes an identifier
    // there, not a value.
    void sequences()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        for (const char *seq : {"SQ_PRDPESAGEM_NUPESAGEM", "SQ_CADPRO_CDPROREF", "SQ_FINPAGREC_CDLANC"}) {
            const QString sql = QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(QLatin1String(seq));
            QCOMPARE(scalar(*db, sql), QStringLiteral("1"));
            QCOMPARE(scalar(*db, sql), QStringLiteral("2"));
        }
    }

    // Each row holds an SQL expression and the text it must give. The positions used by UDF_POS
    // and UDF_COPY count from 1, and the expressions go into the statement unchanged, so quotes in
    // them are SQL quotes.
    void textFunctions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("result");
        QTest::newRow("collate accents") << "UDF_COLLATEBR('São João')" << "SAO JOAO";
        QTest::newRow("collate all vowels") << "UDF_COLLATEBR('àáâãä èéêë ìíîï òóôõö ùúûü çñ')" << "AAAAA EEEE IIII OOOOO UUUU CN";
        QTest::newRow("collate upper input") << "UDF_COLLATEBR('AÇÃO Ê')" << "ACAO E";
        // Null must stay null: if the function turned it into empty text, coalesce would not reach
        // 'nulo'.
        QTest::newRow("collate null") << "coalesce(UDF_COLLATEBR(null), 'nulo')" << "nulo";
        // Here the letters are raised but keep their marks, whereas UDF_COLLATEBR would give ACAO
        // for the same word.
        QTest::newRow("ansiupper keeps accents") << "UDF_ANSIUPPER('ação')" << "AÇÃO";
        QTest::newRow("trim") << "'[' || UDF_TRIM('  a b  ') || ']'" << "[a b]";
        QTest::newRow("padl digits") << "UDF_PADL(extract(hour from timestamp '2026-01-02 07:05:00'), '0', 2)" << "07";
        // The fill text has two characters and the width is odd, so the fill must be cut to reach
        // exactly five.
        QTest::newRow("padl hyphens") << "UDF_PADL('', '--', 5)" << "-----";
        // The width is a minimum: text of five characters asked to fit in three comes back whole,
        // not shortened.
        QTest::newRow("padl longer kept") << "UDF_PADL('12345', '0', 3)" << "12345";
        QTest::newRow("len") << "UDF_LEN('01.02.003')" << "9";
        QTest::newRow("pos found") << "UDF_POS('.', '01.02')" << "3";
        // 0 stands for "not found", which cannot be mistaken for a hit because the first character
        // is position 1, as the row above shows with 3 for the dot in '01.02'.
        QTest::newRow("pos absent") << "UDF_POS('.', '0102')" << "0";
        // The text has nine characters, so from position 4 there are six left. A count of 99 runs
        // past the end and must simply stop there, which lets callers ask for "the rest" without
        // working out its length.
        QTest::newRow("copy") << "UDF_COPY('01.02.003', 4, 99)" << "02.003";
        QTest::newRow("copy lower case name") << "udf_copy(UDF_TRIM('IDX_CADPRO  '), 1, 4)" << "IDX_";
    }

    void textFunctions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, result);
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        QCOMPARE(scalar(*db, QStringLiteral("select %1 from rdb$database").arg(expr)), result);
    }

    // Both sides of the comparison go through UDF_COLLATEBR, so the stored name and the typed text
    // meet in the same form. 'São Paulo' becomes SAO PAULO, and '%são pau%' becomes %SAO PAU%; the
    // percent signs have to pass through unchanged to keep working as wildcards. Folding just one
    // side would lose matches on accented input.
    void accentInsensitiveSearch()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        exec(*db, QStringLiteral("insert into CADUF (cdUF, nmUF) values ('SP', 'São Paulo')"));
        QCOMPARE(scalar(*db, QStringLiteral("select cdUF from CADUF where UDF_COLLATEBR(upper(nmUF)) like UDF_COLLATEBR('%SAO PAU%')")),
                 QStringLiteral("SP"));
        QCOMPARE(scalar(*db, QStringLiteral("select cdUF from CADUF where UDF_COLLATEBR(upper(nmUF)) like UDF_COLLATEBR('%são pau%')")),
                 QStringLiteral("SP"));
    }

    // The name is looked up without regard to case, but the password is not: the same word with
    // another capital letter is refused, as are the user name and an empty entry. Checking the
    // shape of the stored value first tells a badly seeded value apart from a wrong password.
    void seededAdministratorLogsIn()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        const QString hash = scalar(*db, QStringLiteral("select cdSenha from ADMUSUA where upper(cdUsua) = 'ADM'"));
        QVERIFY(qorsenha::fEhHashSenha(hash));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("test"), hash)); // the fixture's --admin-password
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("Test"), hash));
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("adm"), hash));
        QVERIFY(!qorsenha::fConfereSenha(QString(), hash));
        // one branch, so the branch choice is skipped; one administrator group
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from ADMUSUAFIL where cdUsua = 'adm'")), QStringLiteral("1"));
        // The plain count above shows that the user has a branch row; this one shows that the row
        // leads to an existing branch and company. The inner joins would drop a row that points
        // nowhere, and the count would fall to 0.
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from ADMUSUAFIL u join CADFIL f on f.cdFil = u.cdFil "
                                            "join CADEMP e on e.cdEmp = f.cdEmp where u.cdUsua = 'adm'")),
                 QStringLiteral("1"));
        QCOMPARE(scalar(*db, QStringLiteral("select g.deGrpUsua from ADMGRPACESSO a join ADMGRPUSUA g on g.cdGrpUsua = a.cdGrpUsua "
                                            "where a.cdUsua = 'adm'")),
                 QStringLiteral("ADMINISTRADOR"));
    }

    // The total number of screens serves as the yardstick. Each of the two large queries counts
    // the screens that satisfy a rule, so one screen that breaks it makes the count fall short of
    // the total.
    void seededMenuGrantsEveryScreen()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        const QString screens = scalar(*db, QStringLiteral("select count(*) from SYSTELA"));
        // Without a lower limit, an empty SYSTELA would satisfy the comparisons below as 0 equals
        // 0. In the code rule that follows, group ADM, menu 1, sub-menu 2 and item 0 give ADM1200;
        // the item must be padded to two digits, or the result would be ADM120.
        QVERIFY(screens.toInt() >= 37);
        // every screen: in a group, a code of group + menu + sub-menu + item, entered and saved by the administrator
        QCOMPARE(scalar(*db, QStringLiteral(
                     "select count(*) from SYSTELA t join SYSGRPTELA g on g.cdGrpTela = t.cdGrpTela "
                     "where t.cdTela = t.cdGrpTela || t.nuMenu || t.nuSubMenu || UDF_PADL(t.nuItSubMenu, '0', 2)")),
                 screens);
        // Counting distinct cdObj values also requires each screen to have an object of its own,
        // since two screens sharing one would be counted once. It equally stops a user with
        // several groups from being counted twice for a screen. All three rights must be 'S' in
        // the same ADMACESSO row.
        QCOMPARE(scalar(*db, QStringLiteral(
                     "select count(distinct t.cdObj) from SYSTELA t join ADMACESSO a on a.cdTela = t.cdTela "
                     "join ADMGRPACESSO g on g.cdGrpUsua = a.cdGrpUsua where g.cdUsua = 'adm' "
                     "and a.idAcessar = 'S' and a.idSalvar = 'S' and a.idExcluir = 'S'")),
                 screens);
        // Demands exactly one screen for each of these objects, so a duplicate fails as surely as
        // an absence. The failure message is the object name.
        for (const char *obj : {"CADPRO", "CADUNMED", "CADGRPPRO", "ADMCONFIGBALANCA", "PRDPESAGEMETIQ", "PRDPESAGEMTRANSP",
                                "PRDPESAGEMEXPEDICAO", "PRDPESAGEMTIMER", "RELPRDPESAGEMETIQ", "RELPRDPESAGEMTRANSP",
                                "RELPRDPESAGEMTIMER", "SOBRE", "QUICKHELP", "ADMTROCASENHA", "SYSCONFIG", "CADCLIFOR"})
            QVERIFY2(scalar(*db, QStringLiteral("select count(*) from SYSTELA where cdObj = '%1'").arg(QLatin1String(obj))) == u"1", obj);
        // Some codes are tied to fixed objects, as in the "quick access" row, which looks up
        // SYS1100, so renumbering the menu shows up here. The first entry spells out std::pair
        // because the loop takes its element type from it; the bare braces that follow are
        // converted to that type.
        for (const auto &[code, obj] : {std::pair{"ADM1200", "ADMUSUA"}, {"ADM1300", "ADMGRPUSUA"}, {"ADM1400", "ADMGRPACESSO"},
                                        {"ADM1700", "ADMACESSO"}, {"SYS1100", "SYSTELA"}, {"SYS1200", "SYSGRPTELA"},
                                        {"CAD1200", "CADUNMED"}, {"CAD1900", "CADGRPPRO"}, {"CAD1300", "CADCID"},
                                        {"CAD1400", "CADCLIFOR"}, {"CAD1700", "CADFUNC"}})
            QCOMPARE(scalar(*db, QStringLiteral("select cdObj from SYSTELA where cdTela = '%1'").arg(QLatin1String(code))),
                     QLatin1String(obj));
    }

    // Checks the single SYSCONFIG row first, because the later reads of that table have no where
    // clause and count on there being one row to find.
    void seededConfigurationAndParameters()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from SYSCONFIG where cdconfig is not null")), QStringLiteral("1"));
        const QString supervisor = scalar(*db, QStringLiteral("select cdSenha from SYSCONFIG"));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("pravont"), supervisor));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("pravont"), scalar(*db, QStringLiteral("select cdSenhaFin from SYSCONFIG"))));
        // coalesce tells null apart from empty text: this password must be unset in the seed, not
        // stored as an empty value or as a hash.
        QCOMPARE(scalar(*db, QStringLiteral("select coalesce(cdSenhaDesc, 'nulo') from SYSCONFIG")), QStringLiteral("nulo"));
        const QString param = scalar(*db, QStringLiteral("select vlParam1 from SYSPARAM where cdParam = '%1'")
                                              .arg(QLatin1String(qorsenha::kParamSenhaPadrao)));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("pravont"), param));
        // A blank at the end of what the user types counts as part of the password. The tolerance
        // for trailing blanks tested in hashAndVerify concerns the stored hash, not the typed
        // text.
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("pravont "), param));
        // defaults of the parameters the screens read
        QCOMPARE(scalar(*db, QStringLiteral("select vlParam1 || '/' || vlParam2 from SYSPARAM where cdParam = 'BALANÇAS_VESK'")),
                 QStringLiteral("5/30"));
        QCOMPARE(scalar(*db, QStringLiteral("select vlParam1 from SYSPARAM where cdParam = 'AJUSTARPROPRIEDADEDAGRID'")),
                 QStringLiteral("S"));
        // The row itself must be absent; a row with an empty value would already fail here.
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from SYSPARAM where cdParam = 'IMPORTANDO'")), QStringLiteral("0"));
    }

    // Follows one product from creation through its cost to the lookup by code. The order matters:
    // the cost is read once before any movement exists and again after three of them, and the
    // lookup further down must report that same cost.
    void productProcedures()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        exec(*db, QStringLiteral("insert into CADPRO (cdPro, tpPro, dePro, cdUnMed, vlVenda, cdGTIN, cdProRef, idMovEst, cdEcf) "
                                 "values ('000001', 'P', 'Açúcar', 'KG', 4.5, '7891234567895', 'REF1', 'S', 'FF')"));
        exec(*db, QStringLiteral("insert into CADPRO (cdPro, tpPro, dePro, cdProRef) values ('000002', 'G', 'Grupo', 'GRP')"));
        // Without a matching clause Firebird decides by primary key, so this works whether or not
        // the seed already has a settings row for the branch.
        exec(*db, QStringLiteral("update or insert into ADMCONFIG (cdFil, cdEstVnd) values ('01', '01')"));
        const QString cost = QStringLiteral("select cast(coalesce(rVlCstPro, 0) as varchar(20)) from ftCustoPro('adm', '01', '01', '000001', 'X', 'N')");
        // With no movements there is no cost yet, and the text has four decimals because the cast
        // keeps the scale of the value.
        QCOMPARE(scalar(*db, cost), QStringLiteral("0.0000"));
        // Dates with slashes are read month first, so the three movements fall on 10, 12 and 20
        // January. The first two are marked with idAltCst 'S' at 3.25 and 3.75; the last one has
        // no such mark and a price of 9. The cost must come out as 3.75, which is neither the
        // average of the marked ones, 3.50, nor the price of the latest movement.
        exec(*db, QStringLiteral("insert into EstMov (cdFil, cdEst, tpMov, dtMov, cdPro, qtPro, vlPro, idOrig, idAltCst, dtIncReg) "
                                 "values ('01', '01', 'E', '01/10/2026', '000001', 0, 3.25, 'IM', 'S', current_timestamp)"));
        exec(*db, QStringLiteral("insert into EstMov (cdFil, cdEst, tpMov, dtMov, cdPro, qtPro, vlPro, idOrig, idAltCst, dtIncReg) "
                                 "values ('01', '01', 'E', '01/12/2026', '000001', 0, 3.75, 'IM', 'S', current_timestamp)"));
        exec(*db, QStringLiteral("insert into EstMov (cdFil, cdEst, tpMov, dtMov, cdPro, qtPro, vlPro, idOrig) "
                                 "values ('01', '01', 'E', '01/20/2026', '000001', 10, 9, 'NC')"));
        QCOMPARE(scalar(*db, cost), QStringLiteral("3.7500"));

        // scalar gives one value, and here several columns of the same row are needed, so the test
        // runs its own transaction and statement. Column numbers start at 0 in the order of the
        // select: 3 is RDEPRO, 6 is RVLCUSTO and 7 is RCDECF.
        fb::Transaction tr(*db);
        fb::Statement st(*db, tr, QStringLiteral(
            "select RCDPRO, RCDPROCORTAM, RCDPROREF, RDEPRO, RCDUNMED, RVLVENDA, RVLCUSTO, RCDECF, RIDMOVEST, RQTPRO "
            "from FTCODBARRAS('adm','01','7891234567895', 'CUSTO', '')"));
        st.execute();
        QVERIFY(st.fetch());
        QCOMPARE(st.text(0), QStringLiteral("000001"));
        QCOMPARE(st.text(3), QStringLiteral("Açúcar"));
        // Currency holds its amount as a whole number of ten-thousandths, so 3.75 is 37500.
        // Comparing that raw number avoids rounding and confirms that the lookup uses the cost
        // found above.
        QCOMPARE(st.toCurrency(6), Currency::fromRaw(37500));
        QCOMPARE(st.text(7), QStringLiteral("FF"));
        st.close();
        // The first call found the product by its cdGTIN; this one finds the same product by its
        // cdProRef, through the same argument.
        QCOMPARE(scalar(*db, QStringLiteral("select RCDPRO from FTCODBARRAS('adm','01','REF1', '', '')")), QStringLiteral("000001"));
        // groups are never found, nor unknown codes
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from FTCODBARRAS('adm','01','GRP', '', '')")), QStringLiteral("0"));
        // A count of 0 shows that the procedure returns no row for an unknown code, so callers
        // have to test whether a row came back rather than look for nulls in it.
        QCOMPARE(scalar(*db, QStringLiteral("select count(*) from FTCODBARRAS('adm','01','999', '', '')")), QStringLiteral("0"));
    }

    // The number is drawn from the sequence inside the insert itself, and reading the row back by
    // nuPesagem = 1 confirms that it was stored. The date is written month first, as 13 December.
    // Hour 8 and minute 30 are padded to two digits each, giving 0830; without padding it would
    // read 830.
    void weighingRowAndNumber()
    {
        qortest::TestDatabase tdb;
        auto db = tdb.attach();
        exec(*db, QStringLiteral(
            "insert into PRDPESAGEM (nuPesagem, dtPesagem, cdCliFor, cdPro, nuPlaca, qtPesagem, tpPesagem, tpTela, cdUsuaInc) "
            "values ((select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database), '12/13/2026 08:30', '000001', '000001', "
            "'ABC1234', 15230, 'A', 'R', 'adm')"));
        QCOMPARE(scalar(*db, QStringLiteral("select udf_padl(extract(hour from dtPesagem),'0',2) || udf_padl(extract(minute from "
                                            "dtPesagem),'0',2) from PRDPESAGEM where nuPesagem = 1")),
                 QStringLiteral("0830"));
        // The insert leaves out dtFecha, so it must stay null, with no default filling it in, and
        // coalesce then gives 'aberta'.
        QVERIFY(scalar(*db, QStringLiteral("select coalesce(dtFecha, 'aberta') from PRDPESAGEM")) == u"aberta");
    }
};

// Exercises the hash functions directly with no database, so a failure here points to the hashing
// rather than to a column or the seed.
class TestQorSenha : public QObject
{
    Q_OBJECT
private slots:
    // The rows cover what could upset an encoder: letters outside ASCII together with a euro sign,
    // which Latin-1 lacks, a password of 200 characters, and an empty one, which can be hashed and
    // verified like any other.
    void hashAndVerify_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::newRow("simple") << "segredo";
        QTest::newRow("accents") << "Senha ção €";
        QTest::newRow("long") << QString(200, u'x');
        QTest::newRow("empty") << "";
    }

    void hashAndVerify()
    {
        QFETCH(QString, senha);
        const QString h = qorsenha::fHashSenha(senha);
        QVERIFY(qorsenha::fEhHashSenha(h));
        // The hash has to fit whatever the length of the password, including the row with 200
        // characters, because the database columns are checked against this same limit. A longer
        // hash could not be relied on to fit and verify later.
        QVERIFY(h.size() <= qorsenha::kTamanhoHash);
        // An empty text is contained in any string, so the empty row is exempt from the check that
        // the password does not appear in its hash.
        QVERIFY(!h.contains(senha) || senha.isEmpty());
        QVERIFY(qorsenha::fConfereSenha(senha, h));
        // One extra character must be enough to refuse. For the long row this means 201 characters
        // are told apart from 200, so the end of a long password is not ignored.
        QVERIFY(!qorsenha::fConfereSenha(senha + u'1', h));
        QVERIFY(qorsenha::fConfereSenha(senha, h + QStringLiteral("   "))); // CHAR padding from a database column
    }

    // Hashing the same password twice gives two different texts, because a new salt goes into
    // each. Two stored hashes therefore cannot be compared for equality, nor can a password be
    // searched for by its hash; fConfereSenha is the way to test a match.
    void saltsDiffer()
    {
        QVERIFY(qorsenha::fHashSenha(QStringLiteral("a")) != qorsenha::fHashSenha(QStringLiteral("a")));
    }

    void plainStoredValueNeverMatches()
    {
        // a leftover plain-text value must not let its own text in
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("pravont"), QStringLiteral("pravont")));
        // An empty entry against an empty stored value is refused too, so an account whose
        // password column was left empty cannot be opened by typing nothing.
        QVERIFY(!qorsenha::fConfereSenha(QString(), QString()));
        QVERIFY(!qorsenha::fEhHashSenha(QStringLiteral("pravont")));
        // This value begins like a proper hash but its remainder is damaged. It must end in a
        // plain refusal, not in a match.
        QVERIFY(!qorsenha::fConfereSenha(QStringLiteral("x"), QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$broken")));
    }

    // Asks for a length and must get exactly that many characters. Two results in a row have to
    // differ; with 12 characters a chance repeat is too unlikely to disturb the test.
    void generatedPasswords()
    {
        const QString a = qorsenha::fGeraSenha(12);
        QCOMPARE(a.size(), 12);
        QVERIFY(a != qorsenha::fGeraSenha(12));
        // isLetterOrNumber alone would also accept accented letters and other scripts. Together
        // with the limit of 128 it leaves A to Z, a to z and 0 to 9, which can be typed on any
        // keyboard and take one byte each.
        for (QChar c : a)
            QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
    }
};

// The two classes are registered through different macros, and TestSchema is the one that works on
// a database. The moc include stays below both classes because its code needs their full
// definitions; without it the parts declared by Q_OBJECT would be left undefined and the program
// would not link.
QOR_DB_TEST(TestSchema)
QOR_TEST(TestQorSenha)
#include "tst_schema.moc"
