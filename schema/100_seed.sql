-- Rows every new database starts with: one company and branch, the administrator
-- group with its branch and rights, the menu groups and screens, and the system
-- parameters with their defaults. The first user and the SYSCONFIG row, which
-- carry password hashes, are written by the creation command.

INSERT INTO CADEMP (cdEmp, nmEmp) VALUES ('01', 'EMPRESA');
INSERT INTO CADFIL (cdFil, nmFil, cdEmp, cdFilEmp) VALUES ('01', 'MATRIZ', '01', '01');

INSERT INTO ADMGRPUSUA (cdGrpUsua, deGrpUsua, idLimitarPorRegiao) VALUES ('01', 'ADMINISTRADOR', 'N');
INSERT INTO ADMGRPACESSO (cdUsua, cdGrpUsua) VALUES ('adm', '01');
INSERT INTO ADMUSUAFIL (cdUsua, nuSeq, cdFil, idPadrao) VALUES ('adm', '01', '01', 'S');

INSERT INTO SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) VALUES ('CAD', '&Cadastros', 1);
INSERT INTO SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) VALUES ('PRD', '&Pesagens', 2);
INSERT INTO SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) VALUES ('REL', '&Relatórios', 3);
INSERT INTO SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) VALUES ('ADM', '&Administração', 4);
INSERT INTO SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) VALUES ('SYS', '&Sistema', 5);

INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1100', 'Cadastro de produtos', 'N', 'CADPRO', NULL, 'CAD', 1, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1200', 'Cadastro de unidades de medida', 'N', 'CADUNMED', NULL, 'CAD', 1, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1300', 'Cadastro de Cidades', 'S', 'CADCID', NULL, 'CAD', 1, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1400', 'Cadastro de Clientes e Fornecedores', 'N', 'CADCLIFOR', NULL, 'CAD', 1, 4, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1500', 'Cadastro de Estados', 'N', 'CADUF', NULL, 'CAD', 1, 5, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1600', 'Cadastro de Países', 'N', 'CADPAIS', NULL, 'CAD', 1, 6, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1700', 'Cadastro de Funcionários e Vendedores', 'S', 'CADFUNC', NULL, 'CAD', 1, 7, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1800', 'Cadastro de Tipos', 'N', 'CADTIPO', NULL, 'CAD', 1, 8, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD1900', 'Cadastro de grupos de produtos', 'N', 'CADGRPPRO', NULL, 'CAD', 1, 9, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('CAD2100', 'Cadastro de Filiais', 'S', 'CADFIL', NULL, 'CAD', 2, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('PRD1100', 'Pesagem de caminhões', 'N', 'PRDPESAGEMTRANSP', NULL, 'PRD', 1, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('PRD1200', 'Pesagem de caminhões - Expedição', 'N', 'PRDPESAGEMEXPEDICAO', NULL, 'PRD', 1, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('PRD1300', 'Expedição e impressão de etiquetas', 'S', 'PRDPESAGEMETIQ', NULL, 'PRD', 1, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('PRD1400', 'Pesagem com temporizador', 'N', 'PRDPESAGEMTIMER', NULL, 'PRD', 1, 4, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('PRD1500', 'Configuração da Balança', 'S', 'ADMCONFIGBALANCA', NULL, 'PRD', 1, 5, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('REL1100', 'Relatório de pesagens de caminhões', 'N', 'RELPRDPESAGEMTRANSP', NULL, 'REL', 1, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('REL1200', 'Relatório de pesagens de etiquetas', 'N', 'RELPRDPESAGEMETIQ', NULL, 'REL', 1, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('REL1300', 'Relatório de pesagens com temporizador', 'N', 'RELPRDPESAGEMTIMER', NULL, 'REL', 1, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1100', 'Configurações da Filial', 'N', 'ADMCONFIG', NULL, 'ADM', 1, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1200', 'Cadastro de usuários', 'S', 'ADMUSUA', NULL, 'ADM', 1, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1300', 'Cadastro de grupos de usuários', 'N', 'ADMGRPUSUA', NULL, 'ADM', 1, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1400', 'Administração de acessos', 'N', 'ADMGRPACESSO', NULL, 'ADM', 1, 4, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1500', 'Acessos especiais', 'N', 'ADMACESSOESP', NULL, 'ADM', 1, 5, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1600', 'Troca de senha do usuário', 'S', 'ADMTROCASENHA', NULL, 'ADM', 1, 6, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1700', 'Controle de acessos', 'N', 'ADMACESSO', NULL, 'ADM', 1, 7, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1800', 'Troca senha de bloqueamento do sistema', 'N', 'ADMTROCASENHASYS', NULL, 'ADM', 1, 8, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM1900', 'Bloqueios do Sistema', 'N', 'ADMBLOQUEIO', NULL, 'ADM', 1, 9, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM2100', 'Backup da base de dados', 'S', 'ADMBACKUP', NULL, 'ADM', 2, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM2200', 'Registro de Logs', 'S', 'RELADMSYSLOG', NULL, 'ADM', 2, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('ADM2300', 'Relatório de logs personalizados', 'N', 'RELSYSLOG2', NULL, 'ADM', 2, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS1100', 'Telas do Sistema', 'N', 'SYSTELA', NULL, 'SYS', 1, 1, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS1200', 'Grupos de Telas do Sistema', 'N', 'SYSGRPTELA', NULL, 'SYS', 1, 2, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS1300', 'Configurações do sistema', 'S', 'SYSCONFIG', NULL, 'SYS', 1, 3, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS1400', 'Parâmetros do sistema', 'N', 'SYSPARAM', NULL, 'SYS', 1, 4, 'N', 0, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS1500', 'Tipos de Sistema', 'N', 'SYSTPSISTEMA', NULL, 'SYS', 1, 5, 'N', 0, 'S');
-- Quick help and the about box are registered screens without a menu position: the menu's own
-- "Ajuda" item opens them.
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS0098', 'Ajuda rápida', 'N', 'QUICKHELP', NULL, 'SYS', 0, 0, 'N', 98, 'S');
INSERT INTO SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar)
  VALUES ('SYS0099', 'Sobre...', 'N', 'SOBRE', NULL, 'SYS', 0, 0, 'N', 99, 'S');

INSERT INTO ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, IDBLOQ_SHIFTF2, DeParam)
  SELECT '01', cdTela, 'S', 'S', 'S', 'N', 'N', NULL FROM SYSTELA;

INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('PAF_VERSAO', NULL, NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSCADPETOCORRENINI', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDSRVORDFUNC', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('CADCLIFOR_COLUNAS_VEIC', 'TODAS', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('AJUSTARPROPRIEDADEDAGRID', 'S', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDSYSGRIDSDESENVOLVIMENTO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('FGETMATRIXPARAM_NAOUSAR', 'N', '25', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSCADPRO_FILTROPROEST', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSCADPRO_CLASSIFPROD', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_MOSTRAGRIDEST', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_USAFILTPRODPRIA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRAPANELDEPROLONG', 'N', 'N', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_MOSTRAGDCADCOMP', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_AMPLIADEPRO', 'N', '200', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_APENASGTIN', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_FILTVLRALIQ', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_OBRIGAFILTRO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSPRO_FOCOATLZ', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDUSABOTAOATLZCNSCADCEP', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSCADCLIFOR_ENDERECO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDUSAPLACA_UF_CADCLIFOR', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCNSFUNC_ATLZAOABRIR', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('BALANÇAS_VESK', '5', '30', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRACARACTERISTICAS', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDULTALT', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPROCONDENADO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCOMISSAO_PRODFUNC', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRAINFNUTRICIONAIS', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRAETIQUETA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_VMESTMINFIL', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDVNDPEDARREDONDBXCOMP', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDRELVNDPED_IMPLAUDO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPRDFRIGMODELO', 'S', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPROMOSTRA_BTCOPYPROD', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPROMOSTRA_PRODPROPRIA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_ETIQAVULSA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_PESOCAIXA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_NUDIPOA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_DEMASC', NULL, NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_MOSTRABOTAO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_MOSTRAINCLUSAO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_CODBARRAS', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_FRUTAS', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDUSAMINUSCULO_CADCLIFOR', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRADEPROCONTRATO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPROMOSTRACDPROREF', 'S', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPROMOSTRAQTPESOMINMAX', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRO_FLAG_ATUALIZAR', 'S', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCDPROREF_PADRAO', 'N', '12', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPROCOMP_APENASUMABASE', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('PAFCAMPOSOBRIGATORIOS', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDQTMULTIPLAPARAVENDA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('CADPRO_SUPER_RESUMIDA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPROPV_COMPEMUNID', 'UN', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_ALTCUSTO', 'S', 'S', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_DESCRICAO', '[COR]<COR >[COD]: BASE [BASE] - [DESC] - [EMB]L', 'BASE [BASE] - [DESC] - [EMB]L', 'CORANTE [CORANTE]');
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_CDECFPADRAO', 'FF', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDIMPORTPRO_ALTERAACAB', NULL, 'N', NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADCLIFOROBSIMP', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADPRECOPORPRAZOPALM', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADCLI_MOSTRALISTAPRE', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRA_CONTRATOSERV', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRA_INDENIZ_CONTRATO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDMOSTRA_LISTASIMPLESCLI', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDUSACPFCNPJESTRANGEIRO', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDCADCLIFOR_CODIGO_MANUAL', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('CADCLIFOR_SUPER_RESUMIDA', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDUSAVNDPRODPAF_COM', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('IDPAFADMCONFIGSIMPLES', 'N', NULL, NULL);
INSERT INTO SYSPARAM (cdParam, vlParam1, vlParam2, vlParam3) VALUES ('DEPATHFOT', NULL, NULL, NULL);
