-- Weighing records and their sequence.

-- Weighings: truck (entry and exit), label and timed. The net weight is never stored.
CREATE TABLE PRDPESAGEM (
  nuPesagem INTEGER NOT NULL,
  dtPesagem TIMESTAMP,
  dtFecha TIMESTAMP,
  cdCliFor VARCHAR(6),
  cdTrans VARCHAR(6),
  cdPro VARCHAR(6),
  nuPlaca VARCHAR(7),
  nuPlaca2 VARCHAR(7),
  nmMotorista VARCHAR(100),
  nuNota VARCHAR(20),
  vlPesoNF NUMERIC(18,3),
  vlPesoEmbal NUMERIC(18,3),
  qtPesagem NUMERIC(18,3),
  qtSaida NUMERIC(18,3),
  tpPesagem VARCHAR(1),
  tpTela VARCHAR(1),
  vlPesoTar NUMERIC(18,2),
  nuLote VARCHAR(30),
  qtMilheiro INTEGER,
  deObs VARCHAR(500),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_PRDPESAGEM PRIMARY KEY (nuPesagem)
);
CREATE INDEX IDX_PRDPESAGEM_DTPESAGEM ON PRDPESAGEM (dtPesagem);
CREATE INDEX IDX_PRDPESAGEM_CDPRO ON PRDPESAGEM (cdPro);
CREATE INDEX IDX_PRDPESAGEM_NUPLACA ON PRDPESAGEM (nuPlaca);
-- The histories and look-ups list the newest weighings first; the open truck weighings
-- of a mode (exit still empty) are found without reading the closed ones.
CREATE DESCENDING INDEX IDX_PRDPESAGEM_DTNU_DESC ON PRDPESAGEM (dtPesagem, nuPesagem);
CREATE INDEX IDX_PRDPESAGEM_TPTELA_DTFECHA ON PRDPESAGEM (tpTela, dtFecha);
-- The truck look-up lists one kind of weighing newest first (and, from the exit button,
-- the kind's open ones): each list is a walk from the top of one of these, bounded by an
-- entry-date range where one is given, so its first page costs the same at any size.
CREATE DESCENDING INDEX IDX_PRDPESAGEM_TPDTNU_DESC ON PRDPESAGEM (tpTela, dtPesagem, nuPesagem);
CREATE DESCENDING INDEX IDX_PRDPESAGEM_TPFEDTNU_DESC ON PRDPESAGEM (tpTela, dtFecha, dtPesagem, nuPesagem);

CREATE SEQUENCE SQ_PRDPESAGEM_NUPESAGEM;
