-- Partner, people and place registries.

-- Companies.
CREATE TABLE CADEMP (
  cdEmp VARCHAR(2) NOT NULL,
  nmEmp VARCHAR(100),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADEMP PRIMARY KEY (cdEmp)
);

-- Branches.
CREATE TABLE CADFIL (
  cdFil VARCHAR(2) NOT NULL,
  nmFil VARCHAR(50),
  cdEmp VARCHAR(2),
  cdFilEmp VARCHAR(2),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFIL PRIMARY KEY (cdFil)
);

-- Employees. cdSenha holds a salted password hash.
CREATE TABLE CADFUNC (
  cdFunc VARCHAR(4) NOT NULL,
  nmFunc VARCHAR(100),
  tpFunc VARCHAR(1),
  idAtivo VARCHAR(1),
  tpSexo VARCHAR(1),
  tpEstCivil VARCHAR(1),
  cdFil VARCHAR(2),
  cdCCusto VARCHAR(4),
  dtnascmto DATE,
  dtadmissao DATE,
  dtdemissao DATE,
  nucpfcnpj VARCHAR(30),
  nurgie VARCHAR(25),
  nufone VARCHAR(15),
  nucelular VARCHAR(15),
  deemail VARCHAR(100),
  deendereco VARCHAR(50),
  deNroRua VARCHAR(25),
  deComplem VARCHAR(25),
  debairro VARCHAR(50),
  cdcid VARCHAR(4),
  cdcep VARCHAR(8),
  nuCarteira VARCHAR(25),
  nuPIS VARCHAR(25),
  deEscolar VARCHAR(100),
  deTurno VARCHAR(1),
  deFuncao VARCHAR(100),
  peComissao NUMERIC(18,4),
  peComUsados NUMERIC(18,4),
  peComInternet NUMERIC(18,4),
  vlComisKG NUMERIC(18,4),
  deobs VARCHAR(500),
  nmEmpresa VARCHAR(100),
  tpPessoa VARCHAR(1),
  deFormaPgto VARCHAR(50),
  vlSalario NUMERIC(18,4),
  cdSenha VARCHAR(128),
  DtVctoCnh DATE,
  DtAvisaVctoCnh DATE,
  DeCartPedagio VARCHAR(25),
  CdRegiao VARCHAR(4),
  IdFuncao VARCHAR(1),
  cdTurno VARCHAR(4),
  deAssinatura VARCHAR(255),
  vlBonus NUMERIC(18,4),
  deMsgPdrEmail VARCHAR(500),
  qtFilhos INTEGER,
  nmConjuge VARCHAR(100),
  tpSanguineo VARCHAR(255),
  nuTitulo VARCHAR(30),
  idReservista VARCHAR(1),
  tpCNH VARCHAR(255),
  nuCNH VARCHAR(30),
  cdfuncao VARCHAR(2),
  vlextra NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNC PRIMARY KEY (cdFunc)
);
CREATE INDEX IDX_CADFUNC_NMFUNC ON CADFUNC (nmFunc);

-- Types.
CREATE TABLE CADTIPO (
  cdTipo VARCHAR(3) NOT NULL,
  deTipo VARCHAR(100),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADTIPO PRIMARY KEY (cdTipo)
);

-- Countries.
CREATE TABLE CADPAIS (
  cdPais VARCHAR(3) NOT NULL,
  nmPais VARCHAR(100),
  cdPaisNfe VARCHAR(10),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPAIS PRIMARY KEY (cdPais)
);

-- States.
CREATE TABLE CADUF (
  cdUF VARCHAR(2) NOT NULL,
  nmUF VARCHAR(30),
  cdPais VARCHAR(3),
  cdEcf VARCHAR(2),
  peIcms NUMERIC(18,4),
  peIcmsDest NUMERIC(18,4),
  idConvenio VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADUF PRIMARY KEY (cdUF)
);

-- Cities.
CREATE TABLE CADCID (
  cdCid VARCHAR(4) NOT NULL,
  nmCid VARCHAR(50),
  cdUF VARCHAR(2),
  cdCidTOM VARCHAR(20),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCID PRIMARY KEY (cdCid)
);
CREATE INDEX IDX_CADCID_NMCID ON CADCID (nmCid);

-- Postal codes of a city.
CREATE TABLE CADCEP (
  cdCid VARCHAR(4) NOT NULL,
  cdCep VARCHAR(8) NOT NULL,
  nmLogra VARCHAR(255),
  CDIBGE VARCHAR(20),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCEP PRIMARY KEY (cdCid, cdCep)
);

CREATE TABLE CADFUNCROTATIV (
  cdFunc VARCHAR(4) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  dtAdmissao DATE,
  dtDemissao DATE,
  cdDemissao VARCHAR(20),
  cdParecer VARCHAR(20),
  deObs VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNCROTATIV PRIMARY KEY (cdFunc, nuSeq)
);

CREATE TABLE CADFUNCTREIN (
  cdFunc VARCHAR(4) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  dtInicio DATE,
  dtFim DATE,
  deLocal VARCHAR(255),
  cdCid VARCHAR(20),
  nmInstrutor VARCHAR(255),
  deTrein VARCHAR(255),
  vlCusto NUMERIC(18,4),
  deObs VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNCTREIN PRIMARY KEY (cdFunc, nuSeq)
);

CREATE TABLE CADFUNCFERIAS (
  cdFunc VARCHAR(4) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  dtInicio DATE,
  dtFim DATE,
  dtReferDe DATE,
  dtReferAte DATE,
  vlFerias NUMERIC(18,4),
  deObs VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNCFERIAS PRIMARY KEY (cdFunc, nuSeq)
);

CREATE TABLE CADFUNCAFAST (
  cdFunc VARCHAR(4) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  dtInicio DATE,
  dtFim DATE,
  cdAfastamento VARCHAR(20),
  idJustificou VARCHAR(1),
  deLocal VARCHAR(255),
  nmMedico VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNCAFAST PRIMARY KEY (cdFunc, nuSeq)
);

CREATE TABLE CADFUNCSALARIO (
  cdFunc VARCHAR(4) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  dtSalario DATE,
  deFuncao VARCHAR(255),
  vlSalario NUMERIC(18,4),
  vlBonus NUMERIC(18,4),
  vlExtra NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADFUNCSALARIO PRIMARY KEY (cdFunc, nuSeq)
);

-- Courses and events (of employees and other origins). Each origin numbers its own
-- rows, so the number is unique only within its origin.
CREATE TABLE CADEVENTOS_GEN (
  nuseq VARCHAR(6) NOT NULL,
  cdFunc VARCHAR(4),
  Dt_evento DATE,
  De_Evento VARCHAR(255),
  id_ORIGEM VARCHAR(30) NOT NULL,
  dtvalidade DATE,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADEVENTOS_GEN PRIMARY KEY (nuseq, id_ORIGEM)
);
CREATE INDEX IDX_CADEVENTOS_GEN_CDFUNC ON CADEVENTOS_GEN (cdFunc);

-- Clients, suppliers and carriers.
CREATE TABLE CADCLIFOR (
  cdCliFor VARCHAR(6) NOT NULL,
  nmCliFor VARCHAR(100),
  nmFantasia VARCHAR(100),
  dtCad DATE,
  idCli VARCHAR(1),
  idFor VARCHAR(1),
  idTran VARCHAR(1),
  cdSegmento VARCHAR(4),
  cdFunc VARCHAR(4),
  nuDiasCaren INTEGER,
  tpPessoa VARCHAR(1),
  nuCpfCnpj VARCHAR(30),
  nuRgIe VARCHAR(25),
  dtNasc DATE,
  idVlrVenda VARCHAR(1),
  deObs VARCHAR(500),
  deEndereco VARCHAR(50),
  deNroRua VARCHAR(25),
  deComplem VARCHAR(25),
  deBairro VARCHAR(50),
  cdCid VARCHAR(4),
  cdCep VARCHAR(8),
  deContato VARCHAR(50),
  nuFone VARCHAR(25),
  nuFoneCom VARCHAR(25),
  nuFax VARCHAR(25),
  nuCelular VARCHAR(25),
  deEmail VARCHAR(100),
  tpEstCiv VARCHAR(1),
  idSexo VARCHAR(1),
  idMail VARCHAR(1),
  peIcmsVnd NUMERIC(18,2),
  peIcmsCmp NUMERIC(18,4),
  peINSS NUMERIC(18,4),
  deTpPgto VARCHAR(255),
  dePrazo VARCHAR(255),
  deDesc VARCHAR(255),
  deData VARCHAR(255),
  deRespFin VARCHAR(255),
  deObsVnd VARCHAR(255),
  cdPrazo VARCHAR(2),
  idOstrel VARCHAR(1),
  nuPlaca VARCHAR(7),
  cdUfPlaca VARCHAR(2),
  idProtesta VARCHAR(1),
  cdDoc VARCHAR(3),
  peDescFin NUMERIC(18,4),
  idAprovado VARCHAR(1),
  idEtiqueta VARCHAR(1),
  cdRegiao VARCHAR(4),
  dtContrato DATE,
  dtValContrato DATE,
  TpNivel VARCHAR(1),
  TpCli VARCHAR(1),
  TpRegimeTrib VARCHAR(1),
  NuDiasValAvisaContrato INTEGER,
  nuSeqRegiao VARCHAR(4),
  idReplicar VARCHAR(1),
  deObsImp VARCHAR(500),
  CdPreco VARCHAR(6),
  PeDescVnd NUMERIC(18,4),
  tpEnvio VARCHAR(1),
  cdDocCobranca VARCHAR(3),
  idConsolida VARCHAR(1),
  deEmailCobranca VARCHAR(100),
  deEmailFin VARCHAR(100),
  deEmailComerc VARCHAR(100),
  idIndenizacao VARCHAR(1),
  idEstrangeiro VARCHAR(1),
  cdrepresentante VARCHAR(4),
  idSomaIR VARCHAR(1),
  tpStatus VARCHAR(1),
  cdUsuaAlt VARCHAR(3),
  cdUsuaInc VARCHAR(3),
  CONSTRAINT PK_CADCLIFOR PRIMARY KEY (cdCliFor)
);
CREATE INDEX IDX_CADCLIFOR_NMCLIFOR ON CADCLIFOR (nmCliFor);
CREATE INDEX IDX_CADCLIFOR_NUCPFCNPJ ON CADCLIFOR (nuCpfCnpj);
-- The document's characters anywhere in it (the look-up's filter, three characters or more:
-- digits, and the upper-case letters a CNPJ may hold in its first twelve places): a text
-- that a document of 14 characters holds starts at one of its first 12, each found by an index
-- of the document from that place (the first by the index above); a longer one (punctuated as
-- typed long ago) by the index of what it holds past the 14th.
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_2 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 2));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_3 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 3));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_4 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 4));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_5 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 5));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_6 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 6));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_7 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 7));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_8 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 8));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_9 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 9));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_10 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 10));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_11 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 11));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_12 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 12));
CREATE INDEX IDX_CADCLIFOR_CPFCNPJ_15 ON CADCLIFOR COMPUTED BY (substring(nuCpfCnpj from 15));

CREATE TABLE CADCLIFORCONT (
  cdCliFor VARCHAR(6) NOT NULL,
  cdContato VARCHAR(2) NOT NULL,
  nmContato VARCHAR(255),
  nuFone VARCHAR(30),
  deEmail VARCHAR(255),
  deSetor VARCHAR(255),
  dtNasc DATE,
  deEndereco VARCHAR(255),
  deObs VARCHAR(255),
  nuFax VARCHAR(30),
  nuCelular VARCHAR(30),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORCONT PRIMARY KEY (cdCliFor, cdContato)
);

CREATE TABLE CADCLIFORENDER (
  cdCliFor VARCHAR(6) NOT NULL,
  cdEnder VARCHAR(2) NOT NULL,
  tpEnder VARCHAR(255),
  deEnder VARCHAR(255),
  deComplem VARCHAR(255),
  deBairro VARCHAR(255),
  cdCid VARCHAR(20),
  cdCep VARCHAR(20),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORENDER PRIMARY KEY (cdCliFor, cdEnder)
);

CREATE TABLE CADCLIFORVEIC (
  cdCliFor VARCHAR(6) NOT NULL,
  cdVeic VARCHAR(4) NOT NULL,
  nuPlaca VARCHAR(8),
  deCarreta VARCHAR(255),
  deCavalo VARCHAR(255),
  nuChassi VARCHAR(30),
  NuRenavam VARCHAR(30),
  nmMotorista VARCHAR(255),
  nuFoneVeic VARCHAR(30),
  deAno VARCHAR(255),
  deModelo VARCHAR(255),
  deMarca VARCHAR(255),
  deCor VARCHAR(255),
  deSerie VARCHAR(255),
  deBM VARCHAR(255),
  deObsVeic VARCHAR(255),
  deValvula VARCHAR(255),
  deMotor VARCHAR(255),
  cdUf VARCHAR(2),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORVEIC PRIMARY KEY (cdCliFor, cdVeic)
);
CREATE INDEX IDX_CADCLIFORVEIC_NUPLACA ON CADCLIFORVEIC (nuPlaca);

CREATE TABLE CADCLIFORFIL (
  CdCliForFil VARCHAR(6) NOT NULL,
  CdFilial VARCHAR(2) NOT NULL,
  IdMostrar VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORFIL PRIMARY KEY (CdCliForFil, CdFilial)
);

CREATE TABLE CADCLIFORUSUA (
  CdClifor VARCHAR(6) NOT NULL,
  CdUsua VARCHAR(3) NOT NULL,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORUSUA PRIMARY KEY (CdClifor, CdUsua)
);

-- Service contracts of a client.
CREATE TABLE CADCLIFORCONTSRV (
  CDCLIFOR VARCHAR(6) NOT NULL,
  CDPRO VARCHAR(6),
  NUCONS VARCHAR(3),
  DEDOMINIO VARCHAR(255),
  DTCOBINI DATE,
  VLPRO NUMERIC(18,4),
  VLMENSAL NUMERIC(18,4),
  TPCOBRANCA VARCHAR(1),
  DTCOBRANCA DATE,
  DTULTVCTO DATE,
  QTESPACO NUMERIC(18,4),
  QTEMAIL NUMERIC(18,4),
  IDATIVO VARCHAR(1),
  CDPLANO VARCHAR(6),
  CDCCUSTO VARCHAR(4),
  DEOBS VARCHAR(255),
  NUSEQ VARCHAR(3) NOT NULL,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORCONTSRV PRIMARY KEY (CDCLIFOR, NUSEQ)
);

CREATE TABLE CADCLIFORAVAL (
  cdCliFor VARCHAR(6) NOT NULL,
  cdAval VARCHAR(2) NOT NULL,
  nmEmpresa VARCHAR(255),
  nuFone VARCHAR(30),
  nmResp VARCHAR(255),
  dtDesde DATE,
  dePgto VARCHAR(255),
  dtUltCmp DATE,
  vlUltCmp NUMERIC(18,4),
  dtMaiorCmp DATE,
  vlMaiorCmp NUMERIC(18,4),
  deConceito VARCHAR(255),
  cdcid VARCHAR(20),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORAVAL PRIMARY KEY (cdCliFor, cdAval)
);

CREATE TABLE CADCLIFORCONTAS (
  cdCliFor VARCHAR(6) NOT NULL,
  cdConta VARCHAR(3) NOT NULL,
  deNroBanco VARCHAR(255),
  deConta VARCHAR(255),
  deAgencia VARCHAR(255),
  deNroConta VARCHAR(255),
  deObs VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORCONTAS PRIMARY KEY (cdCliFor, cdConta)
);

CREATE TABLE CADCLIFORCONTREF (
  cdCliFor VARCHAR(6) NOT NULL,
  CdRefeicao VARCHAR(6) NOT NULL,
  QtRef NUMERIC(18,4),
  VlUnit NUMERIC(18,4),
  VlMetaCusto NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORCONTREF PRIMARY KEY (cdCliFor, CdRefeicao)
);

CREATE TABLE CADCLIFORHISTOR (
  cdCliFor VARCHAR(6) NOT NULL,
  DtHist DATE,
  HrHist VARCHAR(8),
  nmContato VARCHAR(255),
  DeHist VARCHAR(255),
  NuSeq VARCHAR(4) NOT NULL,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCLIFORHISTOR PRIMARY KEY (cdCliFor, NuSeq)
);

-- The partner look-up's own order (name, code): its first page read along the index
-- instead of a sort of every partner.
CREATE INDEX IDX_CADCLIFOR_NMCLIFOR_CD ON CADCLIFOR (nmCliFor, cdCliFor);

-- A new code is the highest one + 1: a descending index hands max() its answer at once,
-- where the primary key (ascending) leaves it a read of the whole table.
CREATE DESCENDING INDEX IDX_CADCLIFOR_CD_DESC ON CADCLIFOR (cdCliFor);
CREATE DESCENDING INDEX IDX_CADFUNC_CD_DESC ON CADFUNC (cdFunc);
CREATE DESCENDING INDEX IDX_CADCID_CD_DESC ON CADCID (cdCid);
CREATE DESCENDING INDEX IDX_CADPAIS_CD_DESC ON CADPAIS (cdPais);
CREATE DESCENDING INDEX IDX_CADTIPO_CD_DESC ON CADTIPO (cdTipo);
CREATE DESCENDING INDEX IDX_CADFIL_CD_DESC ON CADFIL (cdFil);
CREATE DESCENDING INDEX IDX_CADFIL_EMPFIL_DESC ON CADFIL (cdEmp, cdFilEmp);

-- Look-up orders (name, code) read along an index.
CREATE INDEX IDX_CADCID_NMCID_CD ON CADCID (nmCid, cdCid);
CREATE INDEX IDX_CADFUNC_NMFUNC_CD ON CADFUNC (nmFunc, cdFunc);
-- The partner look-up's exact filters: city, state (through the city), postal code,
-- segment and representative (the one filter of every limited user).
CREATE INDEX IDX_CADCLIFOR_CDCID ON CADCLIFOR (cdCid);
CREATE INDEX IDX_CADCLIFOR_CDCEP ON CADCLIFOR (cdCep);
CREATE INDEX IDX_CADCLIFOR_CDSEGMENTO ON CADCLIFOR (cdSegmento);
CREATE INDEX IDX_CADCLIFOR_CDFUNC ON CADCLIFOR (cdFunc);
CREATE INDEX IDX_CADCID_CDUF ON CADCID (cdUf);
