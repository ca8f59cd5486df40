-- Tables of other modules that this program only reads, counts or fills in passing.

-- Stock movements (kept by the stock module).
CREATE TABLE ESTMOV (
  cdMov VARCHAR(20),
  cdFil VARCHAR(2),
  cdEst VARCHAR(2),
  tpMov VARCHAR(1),
  deMov VARCHAR(255),
  dtMov DATE,
  cdCliFor VARCHAR(6),
  cdPro VARCHAR(6),
  deNuSerie VARCHAR(50),
  qtPro NUMERIC(18,4),
  vlPro NUMERIC(18,4),
  vlVenda NUMERIC(18,4),
  idOrig VARCHAR(2),
  cdOrig VARCHAR(20),
  CdOrig2 VARCHAR(20),
  idAltCst VARCHAR(1),
  dtIncReg TIMESTAMP,
  cdModelo VARCHAR(20),
  cdProDesenho VARCHAR(6),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3)
);
CREATE INDEX IDX_ESTMOV_CDPRO ON ESTMOV (cdPro, cdFil);

-- Stock locations per branch.
CREATE TABLE CADEST (
  cdFil VARCHAR(2) NOT NULL,
  cdEst VARCHAR(2) NOT NULL,
  deEst VARCHAR(50),
  idMudaSaldo VARCHAR(1),
  idMostraSaldo VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADEST PRIMARY KEY (cdFil, cdEst)
);

-- Launch numbers of the financial titles written by the client service contracts.
CREATE SEQUENCE SQ_FINPAGREC_CDLANC;
