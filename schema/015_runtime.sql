-- Per-user layouts, screen history and agenda of the application shell.

-- Screens opened per user (quick-access history).
CREATE TABLE SYSHISTTELA (
  cdusua VARCHAR(3),
  cdTela VARCHAR(20),
  dtAbertura TIMESTAMP,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3)
);

-- Look-up screen layouts and filter values per user.
CREATE TABLE SYSLKPCFG (
  CDUSUA VARCHAR(3),
  CDLKP VARCHAR(60),
  CDCAMPO VARCHAR(60),
  VLCAMPO VARCHAR(1000),
  NUITEM INTEGER,
  VLLEFT INTEGER,
  VLTOP INTEGER,
  VLWIDTH INTEGER,
  VLHEIGHT INTEGER,
  IDMAX VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3)
);

-- Grid column layouts per user.
CREATE TABLE SYSGRIDS (
  CdForm VARCHAR(60),
  NmGrid VARCHAR(60),
  CdUsua VARCHAR(3),
  NmField VARCHAR(60),
  VlLarg INTEGER,
  NuPosicaoOriginal INTEGER,
  NuPosicaoColuna INTEGER,
  DeColuna VARCHAR(255),
  IdVisivel VARCHAR(1),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3)
);

-- Agenda entries (login reminders).
CREATE TABLE CADAGEND (
  CdAgend VARCHAR(6) NOT NULL,
  Deagend VARCHAR(255),
  DeAgendLong VARCHAR(600),
  DtAgend DATE,
  idEsconder VARCHAR(1),
  hr VARCHAR(4),
  IdOrig VARCHAR(2),
  CdOrig VARCHAR(20),
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADAGEND PRIMARY KEY (CdAgend)
);

-- Users who receive an agenda entry.
CREATE TABLE CADAGENDUSUA (
  CdAgend VARCHAR(6) NOT NULL,
  CdUsua VARCHAR(3) NOT NULL,
  cdUsuaInc VARCHAR(3),
  cdUsuaAlt VARCHAR(3),
  CONSTRAINT PK_CADAGENDUSUA PRIMARY KEY (CdAgend, CdUsua)
);

-- A new reminder's code is the highest one + 1: served by a descending index.
CREATE DESCENDING INDEX IDX_CADAGEND_CD_DESC ON CADAGEND (CdAgend);

-- One row per save, with a value of its own, written in the save's transaction on the main
-- database: a save whose commit went unanswered (the link dropped) is looked for by it once
-- the server answers again, then the row is removed.
CREATE TABLE SYSGRAVACAO (
  CDGRAVACAO VARCHAR(32) NOT NULL,
  DTGRAVACAO TIMESTAMP,
  CONSTRAINT PK_SYSGRAVACAO PRIMARY KEY (CDGRAVACAO)
);

-- The schema the start last found whole in this database: the fingerprint of the schema
-- scripts of the program that checked it (one row). A start whose scripts have the same
-- fingerprint has nothing to add, and looks for nothing.
CREATE TABLE SYSESQUEMA (
  DEVERSAO VARCHAR(40) NOT NULL,
  DTCONFERIDO TIMESTAMP,
  CONSTRAINT PK_SYSESQUEMA PRIMARY KEY (DEVERSAO)
);
