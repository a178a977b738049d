-- Orvalis database update 2.0.0 to 2.1.0, Microsoft SQL Server.
-- Test sequences get the instrument type they were made for (the program fills it in for the
-- sequences of a 2.0 database), and results get a column for instrument-specific data.

ALTER TABLE GlobalTestSequence ADD InstrumentType INT NULL;
ALTER TABLE TestSequence ADD InstrumentType INT NULL;
ALTER TABLE Result ADD Data VARBINARY(MAX) NULL;

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 1, 0);
