-- Word search of the partner and product look-ups. A word typed into the name or the
-- description is looked for anywhere in the value (case and accents folded by
-- UDF_COLLATEBR), which no index of the value itself serves. These tables hold, for every
-- row, each place where a word of its value starts: the folded value cut at that place,
-- up to the next blank and at most ten characters long ("JOSÉ SILVA" gives JOSE, OSE, SE,
-- E, SILVA, ILVA, LVA, VA, A). A searched word without blanks that is found in the value
-- starts one of these pieces, so the rows holding a piece that starts with the word's
-- first ten folded characters are all the rows the search can find; the look-ups read
-- them by the index and still test each with the search's own condition.
-- The triggers keep the pieces with the rows, in the transaction that writes the row.
-- Databases made before these tables get them, filled, when the program starts. The pieces
-- are only as right as the folding that made them: a change to UDF_COLLATEBR or FTPALAVRAS
-- must drop IDX_CADCLIFORPALAVRA and IDX_CADPROPALAVRA, and the next start fills the tables
-- again (a table without its index is never read by the look-ups).

CREATE TABLE CADCLIFORPALAVRA (
  cdCliFor VARCHAR(6) NOT NULL,
  idCampo CHAR(1) NOT NULL,        -- N: nmCliFor; F: nmFantasia
  dePalavra VARCHAR(10) NOT NULL
);
CREATE INDEX IDX_CADCLIFORPALAVRA ON CADCLIFORPALAVRA (idCampo, dePalavra, cdCliFor);

CREATE TABLE CADPROPALAVRA (
  cdPro VARCHAR(6) NOT NULL,
  dePalavra VARCHAR(10) NOT NULL   -- of dePro
);
CREATE INDEX IDX_CADPROPALAVRA ON CADPROPALAVRA (dePalavra, cdPro);

SET TERM ^ ;

-- The pieces of a value, as above (repeated pieces repeated).
CREATE OR ALTER PROCEDURE FTPALAVRAS (E VARCHAR(8000))
RETURNS (DEPALAVRA VARCHAR(10))
AS
DECLARE I INTEGER = 1;
DECLARE N INTEGER;
DECLARE P INTEGER;
DECLARE S VARCHAR(8000);
BEGIN
  S = UDF_COLLATEBR(UPPER(E));
  N = COALESCE(CHAR_LENGTH(S), 0);
  WHILE (I <= N) DO
  BEGIN
    P = POSITION(' ', S, I);
    IF (P = 0) THEN
      P = N + 1;
    WHILE (I < P) DO
    BEGIN
      DEPALAVRA = SUBSTRING(S FROM I FOR MINVALUE(10, P - I));
      SUSPEND;
      I = I + 1;
    END
    I = P + 1;
  END
END^

CREATE OR ALTER TRIGGER CADCLIFOR_PALAVRAS FOR CADCLIFOR ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE P VARCHAR(10);
BEGIN
  IF (UPDATING) THEN
    IF (NEW.cdCliFor IS NOT DISTINCT FROM OLD.cdCliFor AND NEW.nmCliFor IS NOT DISTINCT FROM OLD.nmCliFor
        AND NEW.nmFantasia IS NOT DISTINCT FROM OLD.nmFantasia) THEN
      EXIT;
  IF (NOT INSERTING) THEN
  BEGIN
    -- the pieces of the old values, each reached by the index
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.nmCliFor) INTO :P DO
      DELETE FROM CADCLIFORPALAVRA WHERE idCampo = 'N' AND dePalavra = :P AND cdCliFor = OLD.cdCliFor;
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.nmFantasia) INTO :P DO
      DELETE FROM CADCLIFORPALAVRA WHERE idCampo = 'F' AND dePalavra = :P AND cdCliFor = OLD.cdCliFor;
  END
  IF (NOT DELETING) THEN
  BEGIN
    INSERT INTO CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra)
      SELECT NEW.cdCliFor, 'N', DEPALAVRA FROM FTPALAVRAS(NEW.nmCliFor);
    INSERT INTO CADCLIFORPALAVRA (cdCliFor, idCampo, dePalavra)
      SELECT NEW.cdCliFor, 'F', DEPALAVRA FROM FTPALAVRAS(NEW.nmFantasia);
  END
END^

CREATE OR ALTER TRIGGER CADPRO_PALAVRAS FOR CADPRO ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE P VARCHAR(10);
BEGIN
  IF (UPDATING) THEN
    IF (NEW.cdPro IS NOT DISTINCT FROM OLD.cdPro AND NEW.dePro IS NOT DISTINCT FROM OLD.dePro) THEN
      EXIT;
  IF (NOT INSERTING) THEN
    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.dePro) INTO :P DO
      DELETE FROM CADPROPALAVRA WHERE dePalavra = :P AND cdPro = OLD.cdPro;
  IF (NOT DELETING) THEN
    INSERT INTO CADPROPALAVRA (cdPro, dePalavra) SELECT NEW.cdPro, DEPALAVRA FROM FTPALAVRAS(NEW.dePro);
END^

SET TERM ; ^
