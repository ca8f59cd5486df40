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
-- A partner's word of one or two characters has no word rows (DA, DE, E... are a tenth of a
-- name's words and the most common ones), only its place in the vocabulary: a searched piece
-- that lies in such a word is left to the look-up's own test. A product's has its rows like any
-- other: the short words of descriptions are few (a group's number, 01; a size standing alone,
-- 25; 2L, II) and a piece lying in one would otherwise have the list read the whole table.
-- The triggers keep both in the transaction that writes the row. A vocabulary word whose
-- rows are all gone stays (it leads to no row). Databases made before these tables (or
-- before the order key in them) get them, filled, when the program starts; a database
-- whose partners' trigger still writes the short words gets today's then, and the short rows
-- it holds stay, never read, until their row changes; one whose products' trigger leaves
-- them out gets their rows, written from the products, with today's trigger in the same
-- transaction (the label CURTAS of its loop tells the look-ups they are there); a database
-- without one of the procedures below gets it at start. The words are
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

-- Each row's words of three characters or more (those the word rows hold) side by side in
-- rows of their own: a value of up to six such words in one row, the words in the value's order;
-- a longer one in groups of three, a row for every two groups (idMais 'S'), so that any two of
-- its words lie together in some row whatever its length (seven to nine words: three rows; ten
-- to twelve: six). The rows holding a word of each of several searched pieces come from the
-- places' indexes alone: each piece's words looked up at every place, the record sets of the
-- pieces intersected by the engine before a row is read (a person's whole name, "MARIA JOSE DA
-- SILVA": MARIA, JOSE and SILVA are each in tens of thousands of rows and together in some
-- hundreds, the only rows read); a longer value's rows are taken when they hold two of the
-- pieces together, the look-ups testing the rest. Kept by the same triggers; a database made
-- before it gets it, filled, at start, and one whose longer values had a single row (their first
-- six words) gets their rows again (IDX_..._CODIGO, made last, marks it filled).
CREATE TABLE CADCLIFORCONJUNTO (
  cdCliFor VARCHAR(6) NOT NULL,
  idCampo CHAR(1) NOT NULL,        -- N: nmCliFor; F: nmFantasia
  dePalavra1 VARCHAR(100),
  dePalavra2 VARCHAR(100),
  dePalavra3 VARCHAR(100),
  dePalavra4 VARCHAR(100),
  dePalavra5 VARCHAR(100),
  dePalavra6 VARCHAR(100),
  idMais CHAR(1)
);
CREATE INDEX IDX_CADCLIFORCONJUNTO_1 ON CADCLIFORCONJUNTO (dePalavra1);
CREATE INDEX IDX_CADCLIFORCONJUNTO_2 ON CADCLIFORCONJUNTO (dePalavra2);
CREATE INDEX IDX_CADCLIFORCONJUNTO_3 ON CADCLIFORCONJUNTO (dePalavra3);
CREATE INDEX IDX_CADCLIFORCONJUNTO_4 ON CADCLIFORCONJUNTO (dePalavra4);
CREATE INDEX IDX_CADCLIFORCONJUNTO_5 ON CADCLIFORCONJUNTO (dePalavra5);
CREATE INDEX IDX_CADCLIFORCONJUNTO_6 ON CADCLIFORCONJUNTO (dePalavra6);
CREATE INDEX IDX_CADCLIFORCONJUNTO_MAIS ON CADCLIFORCONJUNTO (idMais);
CREATE INDEX IDX_CADCLIFORCONJUNTO_CODIGO ON CADCLIFORCONJUNTO (cdCliFor, idCampo);

CREATE TABLE CADPROCONJUNTO (
  cdPro VARCHAR(6) NOT NULL,       -- the words of dePro
  dePalavra1 VARCHAR(100),
  dePalavra2 VARCHAR(100),
  dePalavra3 VARCHAR(100),
  dePalavra4 VARCHAR(100),
  dePalavra5 VARCHAR(100),
  dePalavra6 VARCHAR(100),
  idMais CHAR(1)
);
CREATE INDEX IDX_CADPROCONJUNTO_1 ON CADPROCONJUNTO (dePalavra1);
CREATE INDEX IDX_CADPROCONJUNTO_2 ON CADPROCONJUNTO (dePalavra2);
CREATE INDEX IDX_CADPROCONJUNTO_3 ON CADPROCONJUNTO (dePalavra3);
CREATE INDEX IDX_CADPROCONJUNTO_4 ON CADPROCONJUNTO (dePalavra4);
CREATE INDEX IDX_CADPROCONJUNTO_5 ON CADPROCONJUNTO (dePalavra5);
CREATE INDEX IDX_CADPROCONJUNTO_6 ON CADPROCONJUNTO (dePalavra6);
CREATE INDEX IDX_CADPROCONJUNTO_MAIS ON CADPROCONJUNTO (idMais);
CREATE INDEX IDX_CADPROCONJUNTO_CODIGO ON CADPROCONJUNTO (cdPro);

-- The pairs of characters holding a digit in each product's words, side by side in one row of
-- its own: 40X30 gives 40, 0X, X3, 30 (each pair once, in the order the words give them). A size's
-- or a number's piece lies in thousands of words ("10", "X4", "15": each in some 4,500 at a
-- million products, their word rows 50,000 to 70,000, each a row to read), and several such pieces
-- together are in a few hundred rows or none ("10 12 15", "X4 X2 X3"): a row holding them holds
-- each of their pairs, and the rows holding a pair of each come from the places' indexes alone,
-- the sets of the pairs intersected by the engine before a row is read. A description of more
-- such pairs than places (none in a registry's sixteen places: its sizes and references hold a
-- dozen at most) keeps the first sixteen and idMais 'S', and is taken for every pair, the list
-- testing it. No row for a description without a digit. Kept by the products' trigger; a
-- database made before it gets it, filled, at start (IDX_CADPROPARES_MAIS, made last, marks it
-- filled).
CREATE TABLE CADPROPARES (
  cdPro VARCHAR(6) NOT NULL,
  dePar1 VARCHAR(2),
  dePar2 VARCHAR(2),
  dePar3 VARCHAR(2),
  dePar4 VARCHAR(2),
  dePar5 VARCHAR(2),
  dePar6 VARCHAR(2),
  dePar7 VARCHAR(2),
  dePar8 VARCHAR(2),
  dePar9 VARCHAR(2),
  dePar10 VARCHAR(2),
  dePar11 VARCHAR(2),
  dePar12 VARCHAR(2),
  dePar13 VARCHAR(2),
  dePar14 VARCHAR(2),
  dePar15 VARCHAR(2),
  dePar16 VARCHAR(2),
  idMais CHAR(1)
);
CREATE INDEX IDX_CADPROPARES_1 ON CADPROPARES (dePar1);
CREATE INDEX IDX_CADPROPARES_2 ON CADPROPARES (dePar2);
CREATE INDEX IDX_CADPROPARES_3 ON CADPROPARES (dePar3);
CREATE INDEX IDX_CADPROPARES_4 ON CADPROPARES (dePar4);
CREATE INDEX IDX_CADPROPARES_5 ON CADPROPARES (dePar5);
CREATE INDEX IDX_CADPROPARES_6 ON CADPROPARES (dePar6);
CREATE INDEX IDX_CADPROPARES_7 ON CADPROPARES (dePar7);
CREATE INDEX IDX_CADPROPARES_8 ON CADPROPARES (dePar8);
CREATE INDEX IDX_CADPROPARES_9 ON CADPROPARES (dePar9);
CREATE INDEX IDX_CADPROPARES_10 ON CADPROPARES (dePar10);
CREATE INDEX IDX_CADPROPARES_11 ON CADPROPARES (dePar11);
CREATE INDEX IDX_CADPROPARES_12 ON CADPROPARES (dePar12);
CREATE INDEX IDX_CADPROPARES_13 ON CADPROPARES (dePar13);
CREATE INDEX IDX_CADPROPARES_14 ON CADPROPARES (dePar14);
CREATE INDEX IDX_CADPROPARES_15 ON CADPROPARES (dePar15);
CREATE INDEX IDX_CADPROPARES_16 ON CADPROPARES (dePar16);
CREATE INDEX IDX_CADPROPARES_CODIGO ON CADPROPARES (cdPro);
CREATE INDEX IDX_CADPROPARES_MAIS ON CADPROPARES (idMais);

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

-- A value's words of three characters or more in their places (see CADCLIFORCONJUNTO): up to
-- six, one row; more, in groups of three (the last one shorter), a row for each two groups,
-- MAIS 'S'; none when it has no such word.
CREATE OR ALTER PROCEDURE FTCONJUNTO (E VARCHAR(8000))
RETURNS (P1 VARCHAR(100), P2 VARCHAR(100), P3 VARCHAR(100), P4 VARCHAR(100), P5 VARCHAR(100), P6 VARCHAR(100),
         MAIS CHAR(1))
AS
DECLARE P VARCHAR(100);
DECLARE N INTEGER = 0;
DECLARE L VARCHAR(8000) = '';
DECLARE G INTEGER;
DECLARE I INTEGER = 0;
DECLARE J INTEGER;
-- the K-th word of the list L (each word followed by a blank); none past its last
DECLARE FUNCTION PALAVRA (L VARCHAR(8000), N INTEGER, K INTEGER) RETURNS VARCHAR(100)
AS
DECLARE A INTEGER = 1;
BEGIN
  IF (K > N) THEN
    RETURN NULL;
  WHILE (K > 1) DO
  BEGIN
    A = POSITION(' ', L, A) + 1;
    K = K - 1;
  END
  RETURN SUBSTRING(L FROM A FOR POSITION(' ', L, A) - A);
END
BEGIN
  FOR SELECT DEPALAVRA FROM FTPALAVRAS(:E) INTO :P DO
    IF (CHAR_LENGTH(P) > 2) THEN
    BEGIN
      N = N + 1;
      L = L || P || ' ';
    END
  IF (N = 0) THEN
    EXIT;
  IF (N <= 6) THEN
  BEGIN
    P1 = PALAVRA(L, N, 1);
    P2 = PALAVRA(L, N, 2);
    P3 = PALAVRA(L, N, 3);
    P4 = PALAVRA(L, N, 4);
    P5 = PALAVRA(L, N, 5);
    P6 = PALAVRA(L, N, 6);
    SUSPEND;
    EXIT;
  END
  MAIS = 'S';
  G = (N + 2) / 3;
  WHILE (I < G - 1) DO
  BEGIN
    P1 = PALAVRA(L, N, 3 * I + 1);
    P2 = PALAVRA(L, N, 3 * I + 2);
    P3 = PALAVRA(L, N, 3 * I + 3);
    J = I + 1;
    WHILE (J < G) DO
    BEGIN
      P4 = PALAVRA(L, N, 3 * J + 1);
      P5 = PALAVRA(L, N, 3 * J + 2);
      P6 = PALAVRA(L, N, 3 * J + 3);
      SUSPEND;
      J = J + 1;
    END
    I = I + 1;
  END
END^

-- A value's pairs of characters holding a digit in its words (see CADPROPARES), each once, in
-- the places of one row: the first sixteen, MAIS 'S' when there are more; no row when there is
-- none.
CREATE OR ALTER PROCEDURE FTPARES (E VARCHAR(8000))
RETURNS (P1 VARCHAR(2), P2 VARCHAR(2), P3 VARCHAR(2), P4 VARCHAR(2), P5 VARCHAR(2), P6 VARCHAR(2), P7 VARCHAR(2), P8 VARCHAR(2), P9 VARCHAR(2), P10 VARCHAR(2), P11 VARCHAR(2), P12 VARCHAR(2), P13 VARCHAR(2), P14 VARCHAR(2), P15 VARCHAR(2), P16 VARCHAR(2),
         MAIS CHAR(1))
AS
DECLARE W VARCHAR(100);
DECLARE I INTEGER;
DECLARE N INTEGER = 0;
DECLARE B VARCHAR(2);
DECLARE VISTOS VARCHAR(8000) = ' ';
BEGIN
  FOR SELECT DEPALAVRA FROM FTPALAVRAS(:E) INTO :W DO
  BEGIN
    I = 1;
    WHILE (I < CHAR_LENGTH(W)) DO
    BEGIN
      B = SUBSTRING(W FROM I FOR 2);
      IF ((POSITION(SUBSTRING(B FROM 1 FOR 1) IN '0123456789') > 0 OR POSITION(SUBSTRING(B FROM 2 FOR 1) IN '0123456789') > 0)
          AND POSITION(' ' || B || ' ', VISTOS) = 0) THEN
      BEGIN
        VISTOS = VISTOS || B || ' ';
        N = N + 1;
        IF (N = 1) THEN P1 = B;
        ELSE IF (N = 2) THEN P2 = B;
        ELSE IF (N = 3) THEN P3 = B;
        ELSE IF (N = 4) THEN P4 = B;
        ELSE IF (N = 5) THEN P5 = B;
        ELSE IF (N = 6) THEN P6 = B;
        ELSE IF (N = 7) THEN P7 = B;
        ELSE IF (N = 8) THEN P8 = B;
        ELSE IF (N = 9) THEN P9 = B;
        ELSE IF (N = 10) THEN P10 = B;
        ELSE IF (N = 11) THEN P11 = B;
        ELSE IF (N = 12) THEN P12 = B;
        ELSE IF (N = 13) THEN P13 = B;
        ELSE IF (N = 14) THEN P14 = B;
        ELSE IF (N = 15) THEN P15 = B;
        ELSE IF (N = 16) THEN P16 = B;
        ELSE MAIS = 'S';
      END
      I = I + 1;
    END
  END
  IF (N > 0) THEN
    SUSPEND;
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

-- The words of a text of several (split at single blanks) in two halves: the words before the
-- middle blank and those after it.
CREATE OR ALTER PROCEDURE FTMETADES (PALAVRAS VARCHAR(8000))
RETURNS (ESQ VARCHAR(8000), DIR VARCHAR(8000))
AS
DECLARE N INTEGER = 1;
DECLARE I INTEGER = 1;
BEGIN
  WHILE (POSITION(' ', PALAVRAS, I) > 0) DO
  BEGIN
    N = N + 1;
    I = POSITION(' ', PALAVRAS, I) + 1;
  END
  I = 0;
  WHILE (N > 1) DO
  BEGIN
    I = POSITION(' ', PALAVRAS, I + 1);
    N = N - 2;
  END
  ESQ = SUBSTRING(PALAVRAS FROM 1 FOR I - 1);
  DIR = SUBSTRING(PALAVRAS FROM I + 1);
END^

-- The partners holding any of the words of a field (blank-separated, as many as the search
-- names), in the list's own order (name, code), each once: the word rows of each word read
-- along the index in that order and merged, so the first rows come without reading every row
-- of the words (a search piece lying in several words: JOSE in JOSE and JOSEFA, SA in SACO,
-- MASSA...). The words are split in two halves, each merged by this same procedure (a half of
-- one word read straight from the index), and the two merged: a row goes through a step per
-- halving. The list joins each to its partner.
CREATE OR ALTER PROCEDURE CADCLIFORPALAVRA_UNIAO (CAMPO CHAR(1), PALAVRAS VARCHAR(8000))
RETURNS (NMCLIFOR VARCHAR(100), CDCLIFOR VARCHAR(6))
AS
DECLARE ESQ VARCHAR(8000);
DECLARE DIR VARCHAR(8000);
DECLARE UA SMALLINT;
DECLARE UB SMALLINT;
DECLARE A0 VARCHAR(100);
DECLARE A1 VARCHAR(6);
DECLARE FA SMALLINT;
DECLARE B0 VARCHAR(100);
DECLARE B1 VARCHAR(6);
DECLARE FB SMALLINT;
DECLARE PA CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :ESQ
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE PB CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :DIR
  ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor);
DECLARE QA CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA_UNIAO(:CAMPO, :ESQ));
DECLARE QB CURSOR FOR (SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA_UNIAO(:CAMPO, :DIR));
BEGIN
  PALAVRAS = TRIM(PALAVRAS);
  IF (POSITION(' ', PALAVRAS) = 0) THEN
  BEGIN
    FOR SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :PALAVRAS
      ORDER BY idCampo, dePalavra, nmCliFor, cdCliFor INTO :NMCLIFOR, :CDCLIFOR DO
      SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE FTMETADES(:PALAVRAS) RETURNING_VALUES :ESQ, :DIR;
  UA = IIF(POSITION(' ', ESQ) = 0, 1, 0);
  UB = IIF(POSITION(' ', DIR) = 0, 1, 0);
  IF (UA = 1) THEN
  BEGIN
    OPEN PA;
    FETCH PA INTO A0, A1;
  END
  ELSE
  BEGIN
    OPEN QA;
    FETCH QA INTO A0, A1;
  END
  FA = IIF(ROW_COUNT = 1, 1, 0);
  IF (UB = 1) THEN
  BEGIN
    OPEN PB;
    FETCH PB INTO B0, B1;
  END
  ELSE
  BEGIN
    OPEN QB;
    FETCH QB INTO B0, B1;
  END
  FB = IIF(ROW_COUNT = 1, 1, 0);
  WHILE (FA = 1 OR FB = 1) DO
  BEGIN
    -- the lesser key of the two halves' next rows (the index's order: no name first)
    IF (FB = 0 OR (FA = 1 AND (IIF(A0 IS NOT DISTINCT FROM B0, A1 <= B1, A0 IS NULL OR (B0 IS NOT NULL AND A0 < B0))))) THEN
    BEGIN
      NMCLIFOR = A0;
      CDCLIFOR = A1;
    END
    ELSE
    BEGIN
      NMCLIFOR = B0;
      CDCLIFOR = B1;
    END
    SUSPEND;
    -- each half standing on it moves on (a row holding words of both comes once)
    IF (FA = 1 AND A1 = CDCLIFOR) THEN
    BEGIN
      IF (UA = 1) THEN
        FETCH PA INTO A0, A1;
      ELSE
        FETCH QA INTO A0, A1;
      FA = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (FB = 1 AND B1 = CDCLIFOR) THEN
    BEGIN
      IF (UB = 1) THEN
        FETCH PB INTO B0, B1;
      ELSE
        FETCH QB INTO B0, B1;
      FB = IIF(ROW_COUNT = 1, 1, 0);
    END
  END
  IF (UA = 1) THEN
    CLOSE PA;
  ELSE
    CLOSE QA;
  IF (UB = 1) THEN
    CLOSE PB;
  ELSE
    CLOSE QB;
END^

-- The same for the products' description, in the list's own order (hierarchy, description,
-- code).
CREATE OR ALTER PROCEDURE CADPROPALAVRA_UNIAO (PALAVRAS VARCHAR(8000))
RETURNS (DEMASC VARCHAR(255), DEPRO VARCHAR(100), CDPRO VARCHAR(6))
AS
DECLARE ESQ VARCHAR(8000);
DECLARE DIR VARCHAR(8000);
DECLARE UA SMALLINT;
DECLARE UB SMALLINT;
DECLARE A0 VARCHAR(255);
DECLARE A1 VARCHAR(100);
DECLARE A2 VARCHAR(6);
DECLARE FA SMALLINT;
DECLARE B0 VARCHAR(255);
DECLARE B1 VARCHAR(100);
DECLARE B2 VARCHAR(6);
DECLARE FB SMALLINT;
DECLARE PA CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :ESQ
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE PB CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :DIR
  ORDER BY dePalavra, deMasc, dePro, cdPro);
DECLARE QA CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA_UNIAO(:ESQ));
DECLARE QB CURSOR FOR (SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA_UNIAO(:DIR));
BEGIN
  PALAVRAS = TRIM(PALAVRAS);
  IF (POSITION(' ', PALAVRAS) = 0) THEN
  BEGIN
    FOR SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :PALAVRAS
      ORDER BY dePalavra, deMasc, dePro, cdPro INTO :DEMASC, :DEPRO, :CDPRO DO
      SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE FTMETADES(:PALAVRAS) RETURNING_VALUES :ESQ, :DIR;
  UA = IIF(POSITION(' ', ESQ) = 0, 1, 0);
  UB = IIF(POSITION(' ', DIR) = 0, 1, 0);
  IF (UA = 1) THEN
  BEGIN
    OPEN PA;
    FETCH PA INTO A0, A1, A2;
  END
  ELSE
  BEGIN
    OPEN QA;
    FETCH QA INTO A0, A1, A2;
  END
  FA = IIF(ROW_COUNT = 1, 1, 0);
  IF (UB = 1) THEN
  BEGIN
    OPEN PB;
    FETCH PB INTO B0, B1, B2;
  END
  ELSE
  BEGIN
    OPEN QB;
    FETCH QB INTO B0, B1, B2;
  END
  FB = IIF(ROW_COUNT = 1, 1, 0);
  WHILE (FA = 1 OR FB = 1) DO
  BEGIN
    IF (FB = 0 OR (FA = 1 AND IIF(A0 IS NOT DISTINCT FROM B0,
                                  IIF(A1 IS NOT DISTINCT FROM B1, A2 <= B2, A1 IS NULL OR (B1 IS NOT NULL AND A1 < B1)),
                                  A0 IS NULL OR (B0 IS NOT NULL AND A0 < B0)))) THEN
    BEGIN
      DEMASC = A0;
      DEPRO = A1;
      CDPRO = A2;
    END
    ELSE
    BEGIN
      DEMASC = B0;
      DEPRO = B1;
      CDPRO = B2;
    END
    SUSPEND;
    IF (FA = 1 AND A2 = CDPRO) THEN
    BEGIN
      IF (UA = 1) THEN
        FETCH PA INTO A0, A1, A2;
      ELSE
        FETCH QA INTO A0, A1, A2;
      FA = IIF(ROW_COUNT = 1, 1, 0);
    END
    IF (FB = 1 AND B2 = CDPRO) THEN
    BEGIN
      IF (UB = 1) THEN
        FETCH PB INTO B0, B1, B2;
      ELSE
        FETCH QB INTO B0, B1, B2;
      FB = IIF(ROW_COUNT = 1, 1, 0);
    END
  END
  IF (UA = 1) THEN
    CLOSE PA;
  ELSE
    CLOSE QA;
  IF (UB = 1) THEN
    CLOSE PB;
  ELSE
    CLOSE QB;
END^

-- The word rows of the words given (blank-separated), each word's looked up in the word index
-- in turn: the rows of a piece in many words (a size's piece, X15 in thousands) without a scan
-- of the vocabulary to find them again, the look-up having read its words from it.
CREATE OR ALTER PROCEDURE CADCLIFORPALAVRA_LINHAS (CAMPO CHAR(1), PALAVRAS VARCHAR(8000))
RETURNS (NMCLIFOR VARCHAR(100), CDCLIFOR VARCHAR(6))
AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE P INTEGER;
DECLARE W VARCHAR(100);
BEGIN
  N = COALESCE(CHAR_LENGTH(PALAVRAS), 0);
  WHILE (I <= N) DO
  BEGIN
    P = POSITION(' ', PALAVRAS, I);
    IF (P = 0) THEN
      P = N + 1;
    IF (P > I) THEN
    BEGIN
      W = SUBSTRING(PALAVRAS FROM I FOR P - I);
      FOR SELECT NMCLIFOR, CDCLIFOR FROM CADCLIFORPALAVRA WHERE idCampo = :CAMPO AND dePalavra = :W
        INTO :NMCLIFOR, :CDCLIFOR DO
        SUSPEND;
    END
    I = P + 1;
  END
END^

CREATE OR ALTER PROCEDURE CADPROPALAVRA_LINHAS (PALAVRAS VARCHAR(8000))
RETURNS (DEMASC VARCHAR(255), DEPRO VARCHAR(100), CDPRO VARCHAR(6))
AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE P INTEGER;
DECLARE W VARCHAR(100);
BEGIN
  N = COALESCE(CHAR_LENGTH(PALAVRAS), 0);
  WHILE (I <= N) DO
  BEGIN
    P = POSITION(' ', PALAVRAS, I);
    IF (P = 0) THEN
      P = N + 1;
    IF (P > I) THEN
    BEGIN
      W = SUBSTRING(PALAVRAS FROM I FOR P - I);
      FOR SELECT DEMASC, DEPRO, CDPRO FROM CADPROPALAVRA WHERE dePalavra = :W INTO :DEMASC, :DEPRO, :CDPRO DO
        SUSPEND;
    END
    I = P + 1;
  END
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
    DELETE FROM CADCLIFORCONJUNTO WHERE cdCliFor = OLD.cdCliFor;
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
    INSERT INTO CADCLIFORCONJUNTO (cdCliFor, idCampo, dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5,
      dePalavra6, idMais)
      SELECT NEW.cdCliFor, 'N', P1, P2, P3, P4, P5, P6, MAIS FROM FTCONJUNTO(NEW.nmCliFor);
    INSERT INTO CADCLIFORCONJUNTO (cdCliFor, idCampo, dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5,
      dePalavra6, idMais)
      SELECT NEW.cdCliFor, 'F', P1, P2, P3, P4, P5, P6, MAIS FROM FTCONJUNTO(NEW.nmFantasia);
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
  BEGIN
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.dePro) INTO :P DO
      DELETE FROM CADPROPALAVRA WHERE dePalavra = :P AND deMasc IS NOT DISTINCT FROM OLD.deMasc
        AND dePro IS NOT DISTINCT FROM OLD.dePro AND cdPro = OLD.cdPro;
    DELETE FROM CADPROCONJUNTO WHERE cdPro = OLD.cdPro;
    DELETE FROM CADPROPARES WHERE cdPro = OLD.cdPro;
  END
  IF (NOT DELETING) THEN
  BEGIN
    -- every word, the short ones too: the loop's label marks the trigger that writes them
    CURTAS:
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(NEW.dePro) INTO :P DO
    BEGIN
      INSERT INTO CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) VALUES (NEW.cdPro, :P, NEW.deMasc, NEW.dePro);
      EXECUTE PROCEDURE CADPROVOCABULO_ADD(:P);
    END
    INSERT INTO CADPROCONJUNTO (cdPro, dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5, dePalavra6, idMais)
      SELECT NEW.cdPro, P1, P2, P3, P4, P5, P6, MAIS FROM FTCONJUNTO(NEW.dePro);
    INSERT INTO CADPROPARES (cdPro, dePar1, dePar2, dePar3, dePar4, dePar5, dePar6, dePar7, dePar8, dePar9, dePar10, dePar11, dePar12, dePar13, dePar14, dePar15, dePar16, idMais)
      SELECT NEW.cdPro, P1, P2, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14, P15, P16, MAIS FROM FTPARES(NEW.dePro);
  END
END^

SET TERM ; ^
