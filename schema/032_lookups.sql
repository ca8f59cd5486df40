-- Look-ups: the postal-code list is ordered by street and code; this index lets its first
-- page come without sorting the whole table.
CREATE INDEX IDX_CADCEP_NMLOGRA ON CADCEP (nmLogra, cdCep);
