-- Orvalis database update 2.6.4 to 2.6.5, Microsoft SQL Server.
-- Filtered indexes that hold only the results and result sets marked Alert, so that a search
-- for comparison alerts finds the marks of the one before it without reading every result, and
-- the removal of every alert the same. A result that is not marked Alert costs them nothing.

IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Result_Alert')
 CREATE INDEX IX_Result_Alert ON Result (ResultSetId, TestId) WHERE Status = 5;
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_ResultSet_Alert')
 CREATE INDEX IX_ResultSet_Alert ON ResultSet (OverallResult) WHERE OverallResult = 5;

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 5);
