-- Product registry and its detail tables.

-- Products, and the groups of the product hierarchy (tpPro G).
CREATE TABLE CADPRO (
  cdPro VARCHAR(6) NOT NULL,
  tpPro VARCHAR(10),
  deMasc VARCHAR(255),
  cdProRef VARCHAR(30),
  dePro VARCHAR(100),
  deProNF VARCHAR(200),
  cdUnMed VARCHAR(3),
  cdTipo VARCHAR(3),
  vlVenda NUMERIC(18,4),
  vlVendaMin NUMERIC(18,2),
  vlCstCmv NUMERIC(18,3),
  demascIdent VARCHAR(255),
  cdproIdent VARCHAR(20),
  IdDesenho VARCHAR(1),
  dtAltVlVenda TIMESTAMP,
  cdlocalidade VARCHAR(4),
  deLocProd VARCHAR(50),
  qtEstMin NUMERIC(18,2),
  peComisVnd NUMERIC(18,2),
  peComisMnt NUMERIC(18,2),
  idServPro VARCHAR(1),
  idMovEst VARCHAR(1),
  VlMarkup NUMERIC(18,2),
  vlLucro NUMERIC(18,2),
  vlComissao NUMERIC(18,2),
  VlPesoLiq NUMERIC(18,3),
  VlPesoBruto NUMERIC(18,3),
  vlVenda2 NUMERIC(18,4),
  idAtivo VARCHAR(1),
  NuDiasValidade INTEGER,
  idImpLaudo VARCHAR(1),
  idSexo VARCHAR(1),
  IdProdPropria VARCHAR(1),
  cdBarrasEtiq VARCHAR(30),
  QtPesoMin NUMERIC(18,3),
  QtPesoMax NUMERIC(18,3),
  cdUsuaAlt VARCHAR(3),
  dtAltReg TIMESTAMP,
  cdUsuaInc VARCHAR(3),
  DtCad DATE,
  DtIncReg TIMESTAMP,
  vllarg NUMERIC(18,3),
  vlcomp NUMERIC(18,3),
  vlespes NUMERIC(18,3),
  deEspes VARCHAR(255),
  TpEspes VARCHAR(10),
  cdcor VARCHAR(3),
  VdUtilKm NUMERIC(18,2),
  VdUtilHr NUMERIC(18,4),
  hrBase NUMERIC(18,4),
  DeNSF VARCHAR(255),
  vlM3 NUMERIC(18,8),
  CdMarca VARCHAR(3),
  QtMultiplo NUMERIC(18,3),
  DeProLong VARCHAR(500),
  deProContrato VARCHAR(900),
  DeObsTec VARCHAR(700),
  QtBase NUMERIC(18,2),
  VlConv NUMERIC(18,4),
  cdunmed_prd VARCHAR(20),
  TpClassPro VARCHAR(10),
  idClass VARCHAR(1),
  idAgrotox VARCHAR(1),
  QtGram NUMERIC(18,4),
  idArredonda_up VARCHAR(1),
  CdMat VARCHAR(6),
  DeMaterial VARCHAR(255),
  cdBarras VARCHAR(30),
  deProEtiq VARCHAR(255),
  deProApont VARCHAR(255),
  cdetiq VARCHAR(4),
  CdProApara VARCHAR(6),
  CdProAparaExtra VARCHAR(6),
  VlPesoTar NUMERIC(18,2),
  IdExtrus VARCHAR(1),
  IdPesaTarugo VARCHAR(1),
  cdOrigemA VARCHAR(2),
  cdOrigemT VARCHAR(2),
  idCondenado VARCHAR(1),
  vlMatriz NUMERIC(18,2),
  peAmortiza NUMERIC(18,2),
  pePerda NUMERIC(18,2),
  vlServ NUMERIC(18,4),
  vlcstins NUMERIC(18,4),
  vlcstpint NUMERIC(18,4),
  vlcstext NUMERIC(18,4),
  vlcstmdo NUMERIC(18,4),
  vlcstcif NUMERIC(18,4),
  DeNroOrd VARCHAR(255),
  qtPares NUMERIC(18,2),
  vlVolume NUMERIC(18,4),
  VlPeso NUMERIC(18,4),
  VlIcms NUMERIC(18,2),
  VlReducao NUMERIC(18,4),
  cdClsFis VARCHAR(5),
  cdEcf VARCHAR(2),
  vlPIS NUMERIC(18,4),
  vlCOFINS NUMERIC(18,4),
  DeCST VARCHAR(3),
  DeCST_ent VARCHAR(3),
  idSubst VARCHAR(1),
  IdDestIpi VARCHAR(1),
  idOrigPro VARCHAR(1),
  deNuNcm VARCHAR(255),
  deCstPis VARCHAR(2),
  deCstCofins VARCHAR(2),
  cdCFOp VARCHAR(3),
  TpProFis VARCHAR(10),
  deExTipi VARCHAR(3),
  deGeneroFis VARCHAR(2),
  deLst VARCHAR(4),
  deAnp VARCHAR(9),
  cdServ VARCHAR(20),
  PeInss NUMERIC(18,2),
  PeIss NUMERIC(18,2),
  cdGTIN VARCHAR(14),
  idIAT VARCHAR(1),
  idIPPT VARCHAR(1),
  qtPorcao VARCHAR(255),
  vlenerg VARCHAR(255),
  demedCaseira VARCHAR(255),
  vlVD NUMERIC(18,2),
  deTabNutricional VARCHAR(255),
  deconservacao VARCHAR(255),
  deLongEtiq VARCHAR(255),
  deEtiqueta VARCHAR(255),
  nuPesoEmb NUMERIC(18,2),
  deAdicional VARCHAR(255),
  deDipoa VARCHAR(255),
  NuDipoa VARCHAR(30),
  NuPesoCaixa NUMERIC(18,2),
  deModEtiq VARCHAR(255),
  DeModEtiqHint VARCHAR(255),
  deModEtiq2 VARCHAR(255),
  tpEtiq VARCHAR(1),
  deRegistroRotulo VARCHAR(100),
  deOrigSif VARCHAR(100),
  deIngredientes VARCHAR(500),
  deObsRotulo VARCHAR(500),
  CdBase VARCHAR(20),
  CdColor VARCHAR(20),
  CdCorante VARCHAR(20),
  DeBase VARCHAR(255),
  DeColor VARCHAR(255),
  DeLitros VARCHAR(255),
  CdFruta VARCHAR(4),
  CdCateg VARCHAR(3),
  CdCultura VARCHAR(3),
  CdCalibre VARCHAR(4),
  CdPesagem VARCHAR(4),
  CdVariedade VARCHAR(4),
  IdBin VARCHAR(1),
  CdCopia VARCHAR(20),
  cdproimp VARCHAR(20),
  vlMarkupSubst NUMERIC(18,4),
  PeCredIcmsSimp NUMERIC(18,4),
  peDesc NUMERIC(18,4),
  idProm VARCHAR(1),
  dtProm DATE,
  vlProm NUMERIC(18,4),
  CdSysLog VARCHAR(30),
  CONSTRAINT PK_CADPRO PRIMARY KEY (cdPro)
);
CREATE INDEX IDX_CADPRO_DEMASC ON CADPRO (deMasc);
CREATE INDEX IDX_CADPRO_DEPRO ON CADPRO (dePro);
CREATE INDEX IDX_CADPRO_CDPROREF ON CADPRO (cdProRef);
CREATE INDEX IDX_CADPRO_CDGTIN ON CADPRO (cdGTIN);
-- The product look-up's own order (hierarchy, description, code): its first page read
-- along the index instead of a sort of every product.
CREATE INDEX IDX_CADPRO_DEMASC_DEPRO ON CADPRO (deMasc, dePro, cdPro);
-- A new code is the highest one + 1 (the registry, its copy, the group screen, the
-- import): a descending index hands max() its answer without reading the table.
CREATE DESCENDING INDEX IDX_CADPRO_CD_DESC ON CADPRO (cdPro);
-- The look-up's code filter finds the typed text anywhere in the code (like '%text%'): a
-- text of two characters or more starts at the code's first to fifth character, each
-- place served by an index where the text is a prefix (the primary key for the first).
CREATE INDEX IDX_CADPRO_CD_2 ON CADPRO COMPUTED BY (substring(cdPro from 2));
CREATE INDEX IDX_CADPRO_CD_3 ON CADPRO COMPUTED BY (substring(cdPro from 3));
CREATE INDEX IDX_CADPRO_CD_4 ON CADPRO COMPUTED BY (substring(cdPro from 4));
CREATE INDEX IDX_CADPRO_CD_5 ON CADPRO COMPUTED BY (substring(cdPro from 5));

-- Units of measure.
CREATE TABLE CADUNMED (
  cdUnMed VARCHAR(3) NOT NULL,
  deUnMed VARCHAR(50),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADUNMED PRIMARY KEY (cdUnMed)
);

CREATE TABLE CADCOMP (
  cdPro VARCHAR(6) NOT NULL,
  nuSeq VARCHAR(2) NOT NULL,
  cdComp VARCHAR(6),
  qtComp NUMERIC(18,6),
  tpComp VARCHAR(10),
  idApara VARCHAR(1),
  qtVol NUMERIC(18,4),
  qtPeso NUMERIC(18,4),
  peRendimento NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADCOMP PRIMARY KEY (cdPro, nuSeq)
);

CREATE TABLE CADPROFASES (
  cdPro VARCHAR(6) NOT NULL,
  nuSeq VARCHAR(3) NOT NULL,
  cdCCusto VARCHAR(4),
  qtPass NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROFASES PRIMARY KEY (cdPro, nuSeq)
);

CREATE TABLE CADPROFIL (
  cdProduto VARCHAR(6) NOT NULL,
  CdFilial VARCHAR(2) NOT NULL,
  IdMostrar VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROFIL PRIMARY KEY (cdProduto, CdFilial)
);

CREATE TABLE CADPROREFEICAO (
  CdPro VARCHAR(6) NOT NULL,
  CdRefeicao VARCHAR(6) NOT NULL,
  QtRef NUMERIC(18,4),
  VlUnit NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROREFEICAO PRIMARY KEY (CdPro, CdRefeicao)
);

CREATE TABLE CADPROFILHOS (
  CdProPai VARCHAR(6),
  CdProFilho VARCHAR(6) NOT NULL,
  IdTipo VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROFILHOS PRIMARY KEY (CdProFilho)
);

CREATE TABLE CADPROFUNC (
  CdPro VARCHAR(6) NOT NULL,
  CdFunc VARCHAR(4) NOT NULL,
  PeComis NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROFUNC PRIMARY KEY (CdPro, CdFunc)
);

CREATE TABLE CADPROTABNUTR (
  cdPro VARCHAR(6) NOT NULL,
  nuSeq VARCHAR(4) NOT NULL,
  CdCompos VARCHAR(6),
  qtcompos NUMERIC(18,1),
  vd VARCHAR(255),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROTABNUTR PRIMARY KEY (cdPro, nuSeq)
);

CREATE TABLE CADPROESTMIN (
  cdPro VARCHAR(6) NOT NULL,
  cdFil VARCHAR(2) NOT NULL,
  cdEst VARCHAR(2) NOT NULL,
  qtMin NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROESTMIN PRIMARY KEY (cdPro, cdFil, cdEst)
);

CREATE TABLE CADPROCLASS (
  CDPRO VARCHAR(6) NOT NULL,
  NUSEQ VARCHAR(3) NOT NULL,
  DECLASS VARCHAR(255),
  QTPESOINI NUMERIC(18,4),
  QTPESOFIM NUMERIC(18,4),
  PEDESC NUMERIC(18,4),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADPROCLASS PRIMARY KEY (CDPRO, NUSEQ)
);

-- Reference codes generated for new products.
CREATE SEQUENCE SQ_CADPRO_CDPROREF;
