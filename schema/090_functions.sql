-- Text functions that the SQL of the screens calls, and the product procedures.
-- They are stored functions, so a database needs no external function library.

SET TERM ^ ;

-- Upper case with the accents of Latin-1 letters removed: the searches compare
-- names typed with or without accents ("São João" finds "SAO JOAO").
CREATE OR ALTER FUNCTION UDF_COLLATEBR (S VARCHAR(8000))
RETURNS VARCHAR(8000)
AS
DECLARE R VARCHAR(8000);
BEGIN
  IF (S IS NULL) THEN
    RETURN NULL;
  R = UPPER(S);
  R = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(R, 'À', 'A'), 'Á', 'A'), 'Â', 'A'), 'Ã', 'A'), 'Ä', 'A'), 'Å', 'A');
  R = REPLACE(REPLACE(REPLACE(REPLACE(R, 'È', 'E'), 'É', 'E'), 'Ê', 'E'), 'Ë', 'E');
  R = REPLACE(REPLACE(REPLACE(REPLACE(R, 'Ì', 'I'), 'Í', 'I'), 'Î', 'I'), 'Ï', 'I');
  R = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(R, 'Ò', 'O'), 'Ó', 'O'), 'Ô', 'O'), 'Õ', 'O'), 'Ö', 'O'), 'Ø', 'O');
  R = REPLACE(REPLACE(REPLACE(REPLACE(R, 'Ù', 'U'), 'Ú', 'U'), 'Û', 'U'), 'Ü', 'U');
  R = REPLACE(REPLACE(REPLACE(REPLACE(R, 'Ç', 'C'), 'Ñ', 'N'), 'Ý', 'Y'), 'ÿ', 'Y');
  RETURN R;
END^

-- Upper case that keeps the accents.
CREATE OR ALTER FUNCTION UDF_ANSIUPPER (S VARCHAR(8000))
RETURNS VARCHAR(8000)
AS
BEGIN
  RETURN UPPER(S);
END^

-- Blanks removed at both ends.
CREATE OR ALTER FUNCTION UDF_TRIM (S VARCHAR(8000))
RETURNS VARCHAR(8000)
AS
BEGIN
  RETURN TRIM(S);
END^

-- S left-padded with the characters of C up to N characters; a longer S is kept whole.
CREATE OR ALTER FUNCTION UDF_PADL (S VARCHAR(8000), C VARCHAR(100), N INTEGER)
RETURNS VARCHAR(8000)
AS
BEGIN
  IF (S IS NULL) THEN
    S = '';
  IF (N IS NULL OR CHAR_LENGTH(S) >= N OR C IS NULL OR C = '') THEN
    RETURN S;
  RETURN LPAD(S, N, C);
END^

-- Number of characters.
CREATE OR ALTER FUNCTION UDF_LEN (S VARCHAR(8000))
RETURNS INTEGER
AS
BEGIN
  RETURN CHAR_LENGTH(S);
END^

-- 1-based position of SUB in S, 0 when absent.
CREATE OR ALTER FUNCTION UDF_POS (SUB VARCHAR(8000), S VARCHAR(8000))
RETURNS INTEGER
AS
BEGIN
  IF (SUB IS NULL OR S IS NULL) THEN
    RETURN 0;
  RETURN POSITION(SUB IN S);
END^

-- At most N characters of S from the 1-based position P on.
CREATE OR ALTER FUNCTION UDF_COPY (S VARCHAR(8000), P INTEGER, N INTEGER)
RETURNS VARCHAR(8000)
AS
BEGIN
  IF (S IS NULL) THEN
    RETURN NULL;
  IF (P IS NULL OR P < 1) THEN
    P = 1;
  IF (N IS NULL OR N < 0) THEN
    N = 0;
  RETURN SUBSTRING(S FROM P FOR N);
END^

-- Unit cost of a product in a branch: the value of its latest cost-changing
-- stock movement, else the sum of its production costs, else 0. A product has
-- one cost per branch, so the stock location given does not narrow the search;
-- the letter and the flag choose cost variants of modules this database lacks.
CREATE OR ALTER PROCEDURE FTCUSTOPRO (
  PCDUSUA VARCHAR(3),
  PCDFIL VARCHAR(2),
  PCDEST VARCHAR(20),
  PCDPRO VARCHAR(6),
  PLETRA VARCHAR(10),
  PFLAG VARCHAR(1))
RETURNS (RVLCSTPRO NUMERIC(18,4))
AS
BEGIN
  RVLCSTPRO = NULL;
  SELECT FIRST 1 M.VLPRO
    FROM ESTMOV M
   WHERE M.CDPRO = :PCDPRO
     AND M.CDFIL = :PCDFIL
     AND M.IDALTCST = 'S'
   ORDER BY M.DTMOV DESC NULLS LAST, M.DTINCREG DESC NULLS LAST
    INTO :RVLCSTPRO;
  IF (RVLCSTPRO IS NULL) THEN
    SELECT COALESCE(P.VLCSTINS, 0) + COALESCE(P.VLCSTPINT, 0) + COALESCE(P.VLCSTEXT, 0)
           + COALESCE(P.VLCSTMDO, 0) + COALESCE(P.VLCSTCIF, 0)
      FROM CADPRO P
     WHERE P.CDPRO = :PCDPRO
      INTO :RVLCSTPRO;
  RVLCSTPRO = COALESCE(RVLCSTPRO, 0);
  SUSPEND;
END^

-- A product found by a barcode: its GTIN, its label barcode, its barcode or its
-- reference code, in that order of preference; only products (never groups).
-- With PCUSTO = 'CUSTO' the cost comes from FTCUSTOPRO for the branch's sale stock.
CREATE OR ALTER PROCEDURE FTCODBARRAS (
  PCDUSUA VARCHAR(3),
  PCDFIL VARCHAR(2),
  PCODBARRAS VARCHAR(60),
  PCUSTO VARCHAR(10),
  PEXTRA VARCHAR(255))
RETURNS (
  RCDPRO VARCHAR(6),
  RCDPROCORTAM VARCHAR(20),
  RCDPROREF VARCHAR(30),
  RDEPRO VARCHAR(100),
  RCDUNMED VARCHAR(3),
  RVLVENDA NUMERIC(18,4),
  RVLCUSTO NUMERIC(18,4),
  RCDECF VARCHAR(2),
  RIDMOVEST VARCHAR(1),
  RQTPRO NUMERIC(18,4))
AS
DECLARE CODIGO VARCHAR(60);
DECLARE CDEST VARCHAR(20);
BEGIN
  CODIGO = TRIM(PCODBARRAS);
  IF (COALESCE(CODIGO, '') = '') THEN
    EXIT;
  SELECT FIRST 1 P.CDPRO, P.CDPROREF, P.DEPRO, P.CDUNMED, P.VLVENDA, P.CDECF, P.IDMOVEST
    FROM CADPRO P
   WHERE P.TPPRO = 'P'
     AND (P.CDGTIN = :CODIGO OR P.CDBARRASETIQ = :CODIGO OR P.CDBARRAS = :CODIGO OR P.CDPROREF = :CODIGO)
   ORDER BY CASE WHEN P.CDGTIN = :CODIGO THEN 1
                 WHEN P.CDBARRASETIQ = :CODIGO THEN 2
                 WHEN P.CDBARRAS = :CODIGO THEN 3
                 ELSE 4 END, P.CDPRO
    INTO :RCDPRO, :RCDPROREF, :RDEPRO, :RCDUNMED, :RVLVENDA, :RCDECF, :RIDMOVEST;
  IF (RCDPRO IS NULL) THEN
    EXIT;
  RCDPROCORTAM = NULL;
  RQTPRO = 1;
  RVLCUSTO = 0;
  IF (UPPER(TRIM(COALESCE(PCUSTO, ''))) = 'CUSTO') THEN
  BEGIN
    SELECT A.CDESTVND FROM ADMCONFIG A WHERE A.CDFIL = :PCDFIL INTO :CDEST;
    SELECT RVLCSTPRO FROM FTCUSTOPRO(:PCDUSUA, :PCDFIL, :CDEST, :RCDPRO, 'X', 'N') INTO :RVLCUSTO;
  END
  SUSPEND;
END^

SET TERM ; ^
