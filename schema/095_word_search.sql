-- Word search of the partner and product look-ups. A word typed into the name or the
-- description is looked for anywhere in the value (case and accents folded by
-- UDF_COLLATEBR), which no index of the value itself serves. The word tables hold, for
-- every row, each distinct word of its folded value (split at blanks) once; the
-- vocabulary tables hold every folded word that any row has had, once. A searched piece
-- without blanks that the search finds in a value lies inside one of the value's words,
-- so the vocabulary words containing it (a read of the vocabulary, far smaller than the
-- table) lead by the index to every row the search can find; the look-ups still test
-- each row with the search's own condition.
-- Each word row also carries its row's key of the list's own order (partners: nmCliFor,
-- then the code; products: deMasc, dePro, then the code), which the index follows after
-- the word: the rows holding a common word are read along the index in the list's order,
-- each joined to its row by the primary key, and the first page comes after reading a
-- part of them; a word row of another word of the same row is found by its whole key.
-- A word of one or two characters has no word rows (DA, DE, E... are a tenth of a name's
-- words and the most common ones), only its place in the vocabulary: a searched piece that
-- lies in such a word is left to the look-up's own test, so the rows would never be read.
-- The triggers keep both in the transaction that writes the row. A vocabulary word whose
-- rows are all gone stays (it leads to no row). Databases made before these tables (or
-- before the order key in them) get them, filled, when the program starts; a database
-- whose triggers still write the short words gets these triggers then, and the short rows
-- it holds stay, never read, until their row changes; a database without one of the
-- procedures below gets it at start. The words are
-- only as right as the folding that made them: a change to UDF_COLLATEBR or FTPALAVRAS
-- must drop IDX_CADCLIFORPALAVRA_ORDEM and IDX_CADPROPALAVRA_ORDEM, and the next start
-- fills the tables again (a table without its index is never read by the look-ups).

CREATE TABLE CADCLIFORPALAVRA (
  cdCliFor VARCHAR(6) NOT NULL,
  idCampo CHAR(1) NOT NULL,        -- N: nmCliFor; F: nmFantasia
  dePalavra VARCHAR(100) NOT NULL,
  nmCliFor VARCHAR(100)            -- the partner's name, whichever the field
);
CREATE INDEX IDX_CADCLIFORPALAVRA_ORDEM ON CADCLIFORPALAVRA (idCampo, dePalavra, nmCliFor, cdCliFor);

CREATE TABLE CADCLIFORVOCABULO (
  idCampo CHAR(1) NOT NULL,
  dePalavra VARCHAR(100) NOT NULL,
  CONSTRAINT PK_CADCLIFORVOCABULO PRIMARY KEY (idCampo, dePalavra)
);

CREATE TABLE CADPROPALAVRA (
  cdPro VARCHAR(6) NOT NULL,
  dePalavra VARCHAR(100) NOT NULL, -- of dePro
  deMasc VARCHAR(255),
  dePro VARCHAR(100)
);
CREATE INDEX IDX_CADPROPALAVRA_ORDEM ON CADPROPALAVRA (dePalavra, deMasc, dePro, cdPro);

CREATE TABLE CADPROVOCABULO (
  dePalavra VARCHAR(100) NOT NULL,
  CONSTRAINT PK_CADPROVOCABULO PRIMARY KEY (dePalavra)
);

SET TERM ^ ;

-- The distinct folded words of a value ("José da Silva da Costa" gives JOSE, DA, SILVA,
-- COSTA).
CREATE OR ALTER PROCEDURE FTPALAVRAS (E VARCHAR(8000))
RETURNS (DEPALAVRA VARCHAR(100))
AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE P INTEGER;
DECLARE S VARCHAR(8000);
DECLARE VISTAS VARCHAR(8000) = ' ';
BEGIN
  S = UDF_COLLATEBR(UPPER(E));
  N = COALESCE(CHAR_LENGTH(S), 0);
  WHILE (I <= N) DO
  BEGIN
    P = POSITION(' ', S, I);
    IF (P = 0) THEN
      P = N + 1;
    IF (P > I) THEN
    BEGIN
      DEPALAVRA = SUBSTRING(S FROM I FOR P - I);
      IF (POSITION(' ' || DEPALAVRA || ' ', VISTAS) = 0) THEN
      BEGIN
        VISTAS = VISTAS || DEPALAVRA || ' ';
        SUSPEND;
      END
    END
    I = P + 1;
  END
END^

-- A word in the vocabulary of the partners: added once. Another transaction adding the
-- same word first makes the insert fail on the key, which leaves the word there.
CREATE OR ALTER PROCEDURE CADCLIFORVOCABULO_ADD (CAMPO CHAR(1), PALAVRA VARCHAR(100))
AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM CADCLIFORVOCABULO WHERE idCampo = :CAMPO AND dePalavra = :PALAVRA)) THEN
    INSERT INTO CADCLIFORVOCABULO (idCampo, dePalavra) VALUES (:CAMPO, :PALAVRA);
  WHEN GDSCODE unique_key_violation DO
  BEGIN
  END
END^

CREATE OR ALTER PROCEDURE CADPROVOCABULO_ADD (PALAVRA VARCHAR(100))
AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM CADPROVOCABULO WHERE dePalavra = :PALAVRA)) THEN
    INSERT INTO CADPROVOCABULO (dePalavra) VALUES (:PALAVRA);
  WHEN GDSCODE unique_key_violation DO
  BEGIN
  END
END^

-- The partners holding any of up to eight words of a field, in the list's own order (name,
-- code), each once: the word rows of each word read along the index in that order and
-- merged, so the first rows come without reading every row of the words (a search piece
-- lying in several words: JOSE in JOSE and JOSEFA). The list joins each to its partner.
CREATE OR ALTER PROCEDURE CADCLIFORPALAVRA_ORDEM (CAMPO CHAR(1), P1 VARCHAR(100), P2 VARCHAR(100), P3 VARCHAR(100), P4 VARCHAR(100), P5 VARCHAR(100), P6 VARCHAR(100), P7 VARCHAR(100), P8 VARCHAR(100))
RETURNS (NMCLIFOR VARCHAR(100), CDCLIFOR VARCHAR(6))
AS
DECLARE FUNCTION ANTES (A0 VARCHAR(100), A1 VARCHAR(6), B0 VARCHAR(100), B1 VARCHAR(6)) RETURNS BOOLEAN
AS
BEGIN
  IF (A0 IS DISTINCT FROM B0) THEN
    RETURN A0 IS NULL OR (B0 IS NOT NULL AND A0 < B0);
  RETURN A1 < B1;
END
DECLARE K1_0 VARCHAR(100);
DECLARE K1_1 VARCHAR(6);
DECLARE F1 SMALLINT = 0;
DECLARE K2_0 VARCHAR(100);
DECLARE K2_1 VARCHAR(6);
DECLARE F2 SMALLINT = 0;
DECLARE K3_0 VARCHAR(100);
DECLARE K3_1 VARCHAR(6);
DECLARE F3 SMALLINT = 0;
DECLARE K4_0 VARCHAR(100);
DECLARE K4_1 VARCHAR(6);
DECLARE F4 SMALLINT = 0;
DECLARE K5_0 VARCHAR(100);
DECLARE K5_1 VARCHAR(6);
DECLARE F5 SMALLINT = 0;
DECLARE K6_0 VARCHAR(100);
DECLARE K6_1 VARCHAR(6);
DECLARE F6 SMALLINT = 0;
DECLARE K7_0 VARCHAR(100);
DECLARE K7_1 VARCHAR(6);
DECLARE F7 SMALLINT = 0;
DECLARE K8_0 VARCHAR(100);
DECLARE K8_1 VARCHAR(6);
DECLARE F8 SMALLINT = 0;
DECLARE ACHOU SMALLINT;
DECLARE Q1 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P1
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q2 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P2
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q3 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P3
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q4 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P4
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q5 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P5
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q6 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P6
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q7 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P7
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE Q8 CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :P8
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
BEGIN
  IF (P1 IS NOT NULL) THEN
  BEGIN
    OPEN Q1;
    FETCH Q1 INTO K1_0, K1_1;
    F1 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P2 IS NOT NULL) THEN
  BEGIN
    OPEN Q2;
    FETCH Q2 INTO K2_0, K2_1;
    F2 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P3 IS NOT NULL) THEN
  BEGIN
    OPEN Q3;
    FETCH Q3 INTO K3_0, K3_1;
    F3 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P4 IS NOT NULL) THEN
  BEGIN
    OPEN Q4;
    FETCH Q4 INTO K4_0, K4_1;
    F4 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P5 IS NOT NULL) THEN
  BEGIN
    OPEN Q5;
    FETCH Q5 INTO K5_0, K5_1;
    F5 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P6 IS NOT NULL) THEN
  BEGIN
    OPEN Q6;
    FETCH Q6 INTO K6_0, K6_1;
    F6 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P7 IS NOT NULL) THEN
  BEGIN
    OPEN Q7;
    FETCH Q7 INTO K7_0, K7_1;
    F7 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P8 IS NOT NULL) THEN
  BEGIN
    OPEN Q8;
    FETCH Q8 INTO K8_0, K8_1;
    F8 = IIF(ROW_COUNT = 1, 1, 0);
  END
  WHILE (1 = 1) DO
  BEGIN
    -- the least key among the words' next rows
    ACHOU = 0;
    IF (F1 = 1 AND (ACHOU = 0 OR ANTES(K1_0, K1_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K1_0;
      CDCLIFOR = K1_1;
      ACHOU = 1;
    END
    IF (F2 = 1 AND (ACHOU = 0 OR ANTES(K2_0, K2_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K2_0;
      CDCLIFOR = K2_1;
      ACHOU = 1;
    END
    IF (F3 = 1 AND (ACHOU = 0 OR ANTES(K3_0, K3_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K3_0;
      CDCLIFOR = K3_1;
      ACHOU = 1;
    END
    IF (F4 = 1 AND (ACHOU = 0 OR ANTES(K4_0, K4_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K4_0;
      CDCLIFOR = K4_1;
      ACHOU = 1;
    END
    IF (F5 = 1 AND (ACHOU = 0 OR ANTES(K5_0, K5_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K5_0;
      CDCLIFOR = K5_1;
      ACHOU = 1;
    END
    IF (F6 = 1 AND (ACHOU = 0 OR ANTES(K6_0, K6_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K6_0;
      CDCLIFOR = K6_1;
      ACHOU = 1;
    END
    IF (F7 = 1 AND (ACHOU = 0 OR ANTES(K7_0, K7_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K7_0;
      CDCLIFOR = K7_1;
      ACHOU = 1;
    END
    IF (F8 = 1 AND (ACHOU = 0 OR ANTES(K8_0, K8_1, NMCLIFOR, CDCLIFOR))) THEN
    BEGIN
      NMCLIFOR = K8_0;
      CDCLIFOR = K8_1;
      ACHOU = 1;
    END
    IF (ACHOU = 0) THEN
      LEAVE;
    SUSPEND;
    -- every word standing on it moves on (a row holding two of the words comes once)
    IF (F1 = 1 AND K1_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q1 INTO K1_0, K1_1;
      F1 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F2 = 1 AND K2_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q2 INTO K2_0, K2_1;
      F2 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F3 = 1 AND K3_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q3 INTO K3_0, K3_1;
      F3 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F4 = 1 AND K4_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q4 INTO K4_0, K4_1;
      F4 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F5 = 1 AND K5_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q5 INTO K5_0, K5_1;
      F5 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F6 = 1 AND K6_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q6 INTO K6_0, K6_1;
      F6 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F7 = 1 AND K7_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q7 INTO K7_0, K7_1;
      F7 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F8 = 1 AND K8_1 = CDCLIFOR) THEN
    BEGIN
      FETCH Q8 INTO K8_0, K8_1;
      F8 = IIF(ROW_COUNT = 1, 1, 0);
    END
  END
  IF (P1 IS NOT NULL) THEN
    CLOSE Q1;
  IF (P2 IS NOT NULL) THEN
    CLOSE Q2;
  IF (P3 IS NOT NULL) THEN
    CLOSE Q3;
  IF (P4 IS NOT NULL) THEN
    CLOSE Q4;
  IF (P5 IS NOT NULL) THEN
    CLOSE Q5;
  IF (P6 IS NOT NULL) THEN
    CLOSE Q6;
  IF (P7 IS NOT NULL) THEN
    CLOSE Q7;
  IF (P8 IS NOT NULL) THEN
    CLOSE Q8;
END^

-- The same for the products' description, in the list's own order (hierarchy, description,
-- code).
CREATE OR ALTER PROCEDURE CADPROPALAVRA_ORDEM (P1 VARCHAR(100), P2 VARCHAR(100), P3 VARCHAR(100), P4 VARCHAR(100), P5 VARCHAR(100), P6 VARCHAR(100), P7 VARCHAR(100), P8 VARCHAR(100))
RETURNS (DEMASC VARCHAR(255), DEPRO VARCHAR(100), CDPRO VARCHAR(6))
AS
DECLARE FUNCTION ANTES (A0 VARCHAR(255), A1 VARCHAR(100), A2 VARCHAR(6), B0 VARCHAR(255), B1 VARCHAR(100), B2 VARCHAR(6)) RETURNS BOOLEAN
AS
BEGIN
  IF (A0 IS DISTINCT FROM B0) THEN
    RETURN A0 IS NULL OR (B0 IS NOT NULL AND A0 < B0);
  IF (A1 IS DISTINCT FROM B1) THEN
    RETURN A1 IS NULL OR (B1 IS NOT NULL AND A1 < B1);
  RETURN A2 < B2;
END
DECLARE K1_0 VARCHAR(255);
DECLARE K1_1 VARCHAR(100);
DECLARE K1_2 VARCHAR(6);
DECLARE F1 SMALLINT = 0;
DECLARE K2_0 VARCHAR(255);
DECLARE K2_1 VARCHAR(100);
DECLARE K2_2 VARCHAR(6);
DECLARE F2 SMALLINT = 0;
DECLARE K3_0 VARCHAR(255);
DECLARE K3_1 VARCHAR(100);
DECLARE K3_2 VARCHAR(6);
DECLARE F3 SMALLINT = 0;
DECLARE K4_0 VARCHAR(255);
DECLARE K4_1 VARCHAR(100);
DECLARE K4_2 VARCHAR(6);
DECLARE F4 SMALLINT = 0;
DECLARE K5_0 VARCHAR(255);
DECLARE K5_1 VARCHAR(100);
DECLARE K5_2 VARCHAR(6);
DECLARE F5 SMALLINT = 0;
DECLARE K6_0 VARCHAR(255);
DECLARE K6_1 VARCHAR(100);
DECLARE K6_2 VARCHAR(6);
DECLARE F6 SMALLINT = 0;
DECLARE K7_0 VARCHAR(255);
DECLARE K7_1 VARCHAR(100);
DECLARE K7_2 VARCHAR(6);
DECLARE F7 SMALLINT = 0;
DECLARE K8_0 VARCHAR(255);
DECLARE K8_1 VARCHAR(100);
DECLARE K8_2 VARCHAR(6);
DECLARE F8 SMALLINT = 0;
DECLARE ACHOU SMALLINT;
DECLARE Q1 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P1
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q2 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P2
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q3 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P3
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q4 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P4
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q5 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P5
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q6 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P6
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q7 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P7
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE Q8 CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :P8
  ORDER BY dePalavra, deMasc, dePro, cdPro);
BEGIN
  IF (P1 IS NOT NULL) THEN
  BEGIN
    OPEN Q1;
    FETCH Q1 INTO K1_0, K1_1, K1_2;
    F1 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P2 IS NOT NULL) THEN
  BEGIN
    OPEN Q2;
    FETCH Q2 INTO K2_0, K2_1, K2_2;
    F2 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P3 IS NOT NULL) THEN
  BEGIN
    OPEN Q3;
    FETCH Q3 INTO K3_0, K3_1, K3_2;
    F3 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P4 IS NOT NULL) THEN
  BEGIN
    OPEN Q4;
    FETCH Q4 INTO K4_0, K4_1, K4_2;
    F4 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P5 IS NOT NULL) THEN
  BEGIN
    OPEN Q5;
    FETCH Q5 INTO K5_0, K5_1, K5_2;
    F5 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P6 IS NOT NULL) THEN
  BEGIN
    OPEN Q6;
    FETCH Q6 INTO K6_0, K6_1, K6_2;
    F6 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P7 IS NOT NULL) THEN
  BEGIN
    OPEN Q7;
    FETCH Q7 INTO K7_0, K7_1, K7_2;
    F7 = IIF(ROW_COUNT = 1, 1, 0);
  END
  IF (P8 IS NOT NULL) THEN
  BEGIN
    OPEN Q8;
    FETCH Q8 INTO K8_0, K8_1, K8_2;
    F8 = IIF(ROW_COUNT = 1, 1, 0);
  END
  WHILE (1 = 1) DO
  BEGIN
    -- the least key among the words' next rows
    ACHOU = 0;
    IF (F1 = 1 AND (ACHOU = 0 OR ANTES(K1_0, K1_1, K1_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K1_0;
      DEPRO = K1_1;
      CDPRO = K1_2;
      ACHOU = 1;
    END
    IF (F2 = 1 AND (ACHOU = 0 OR ANTES(K2_0, K2_1, K2_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K2_0;
      DEPRO = K2_1;
      CDPRO = K2_2;
      ACHOU = 1;
    END
    IF (F3 = 1 AND (ACHOU = 0 OR ANTES(K3_0, K3_1, K3_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K3_0;
      DEPRO = K3_1;
      CDPRO = K3_2;
      ACHOU = 1;
    END
    IF (F4 = 1 AND (ACHOU = 0 OR ANTES(K4_0, K4_1, K4_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K4_0;
      DEPRO = K4_1;
      CDPRO = K4_2;
      ACHOU = 1;
    END
    IF (F5 = 1 AND (ACHOU = 0 OR ANTES(K5_0, K5_1, K5_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K5_0;
      DEPRO = K5_1;
      CDPRO = K5_2;
      ACHOU = 1;
    END
    IF (F6 = 1 AND (ACHOU = 0 OR ANTES(K6_0, K6_1, K6_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K6_0;
      DEPRO = K6_1;
      CDPRO = K6_2;
      ACHOU = 1;
    END
    IF (F7 = 1 AND (ACHOU = 0 OR ANTES(K7_0, K7_1, K7_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K7_0;
      DEPRO = K7_1;
      CDPRO = K7_2;
      ACHOU = 1;
    END
    IF (F8 = 1 AND (ACHOU = 0 OR ANTES(K8_0, K8_1, K8_2, DEMASC, DEPRO, CDPRO))) THEN
    BEGIN
      DEMASC = K8_0;
      DEPRO = K8_1;
      CDPRO = K8_2;
      ACHOU = 1;
    END
    IF (ACHOU = 0) THEN
      LEAVE;
    SUSPEND;
    -- every word standing on it moves on (a row holding two of the words comes once)
    IF (F1 = 1 AND K1_2 = CDPRO) THEN
    BEGIN
      FETCH Q1 INTO K1_0, K1_1, K1_2;
      F1 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F2 = 1 AND K2_2 = CDPRO) THEN
    BEGIN
      FETCH Q2 INTO K2_0, K2_1, K2_2;
      F2 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F3 = 1 AND K3_2 = CDPRO) THEN
    BEGIN
      FETCH Q3 INTO K3_0, K3_1, K3_2;
      F3 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F4 = 1 AND K4_2 = CDPRO) THEN
    BEGIN
      FETCH Q4 INTO K4_0, K4_1, K4_2;
      F4 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F5 = 1 AND K5_2 = CDPRO) THEN
    BEGIN
      FETCH Q5 INTO K5_0, K5_1, K5_2;
      F5 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F6 = 1 AND K6_2 = CDPRO) THEN
    BEGIN
      FETCH Q6 INTO K6_0, K6_1, K6_2;
      F6 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F7 = 1 AND K7_2 = CDPRO) THEN
    BEGIN
      FETCH Q7 INTO K7_0, K7_1, K7_2;
      F7 = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (F8 = 1 AND K8_2 = CDPRO) THEN
    BEGIN
      FETCH Q8 INTO K8_0, K8_1, K8_2;
      F8 = IIF(ROW_COUNT = 1, 1, 0);
    END
  END
  IF (P1 IS NOT NULL) THEN
    CLOSE Q1;
  IF (P2 IS NOT NULL) THEN
    CLOSE Q2;
  IF (P3 IS NOT NULL) THEN
    CLOSE Q3;
  IF (P4 IS NOT NULL) THEN
    CLOSE Q4;
  IF (P5 IS NOT NULL) THEN
    CLOSE Q5;
  IF (P6 IS NOT NULL) THEN
    CLOSE Q6;
  IF (P7 IS NOT NULL) THEN
    CLOSE Q7;
  IF (P8 IS NOT NULL) THEN
    CLOSE Q8;
END^

CREATE OR ALTER TRIGGER CADCLIFOR_PALAVRAS FOR CADCLIFOR ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE P VARCHAR(100);
BEGIN
  IF (UPDATING) THEN
    IF (NEW.cdCliFor IS NOT DISTINCT FROM OLD.cdCliFor AND NEW.nmCliFor IS NOT DISTINCT FROM OLD.nmCliFor
        AND NEW.nmFantasia IS NOT DISTINCT FROM OLD.nmFantasia) THEN
      EXIT;
  IF (NOT INSERTING) THEN
  BEGIN
    -- the words of the old values, each reached by its whole key in the index (the name
    -- changed, every word row of the partner carries another key); the short ones too,
    -- which a database filled before they were left out still holds
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.nmCliFor) INTO :P DO
      DELETE FROM CADCLIFORPALAVRA WHERE idCampo = 'N' AND dePalavra = :P AND nmCliFor IS NOT DISTINCT FROM OLD.nmCliFor
        AND cdCliFor = OLD.cdCliFor;
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.nmFantasia) INTO :P DO
      DELETE FROM CADCLIFORPALAVRA WHERE idCampo = 'F' AND dePalavra = :P AND nmCliFor IS NOT DISTINCT FROM OLD.nmCliFor
        AND cdCliFor = OLD.cdCliFor;
  END
  IF (NOT DELETING) THEN
  BEGIN
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(NEW.nmCliFor) INTO :P DO
    BEGIN
      IF (CHAR_LENGTH(P) > 2) THEN
        INSERT INTO CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra, nmCliFor) VALUES (NEW.cdCliFor, 'N', :P, NEW.nmCliFor);
      EXECUTE PROCEDURE CADCLIFORVOCABULO_ADD('N', :P);
    END
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(NEW.nmFantasia) INTO :P DO
    BEGIN
      IF (CHAR_LENGTH(P) > 2) THEN
        INSERT INTO CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra, nmCliFor) VALUES (NEW.cdCliFor, 'F', :P, NEW.nmCliFor);
      EXECUTE PROCEDURE CADCLIFORVOCABULO_ADD('F', :P);
    END
  END
END^

CREATE OR ALTER TRIGGER CADPRO_PALAVRAS FOR CADPRO ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE P VARCHAR(100);
BEGIN
  IF (UPDATING) THEN
    IF (NEW.cdPro IS NOT DISTINCT FROM OLD.cdPro AND NEW.dePro IS NOT DISTINCT FROM OLD.dePro
        AND NEW.deMasc IS NOT DISTINCT FROM OLD.deMasc) THEN
      EXIT;
  IF (NOT INSERTING) THEN
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.dePro) INTO :P DO
      DELETE FROM CADPROPALAVRA WHERE dePalavra = :P AND deMasc IS NOT DISTINCT FROM OLD.deMasc
        AND dePro IS NOT DISTINCT FROM OLD.dePro AND cdPro = OLD.cdPro;
  IF (NOT DELETING) THEN
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(NEW.dePro) INTO :P DO
    BEGIN
      IF (CHAR_LENGTH(P) > 2) THEN
        INSERT INTO CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) VALUES (NEW.cdPro, :P, NEW.deMasc, NEW.dePro);
      EXECUTE PROCEDURE CADPROVOCABULO_ADD(:P);
    END
END^

SET TERM ; ^
