-- Look-ups of the product text import: a base by its code, a colorant by its code and a
-- finished product by base and colour code together.
CREATE INDEX IDX_CADPRO_CDBASE ON CADPRO (CdBase);
CREATE INDEX IDX_CADPRO_CDCORANTE ON CADPRO (CdCorante);
CREATE INDEX IDX_CADPRO_BASECOR ON CADPRO COMPUTED BY (coalesce(CdBase,'') || ';' || coalesce(CdColor,''));
