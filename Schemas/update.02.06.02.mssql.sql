-- Orvalis database update 2.1.0 to 2.6.2, Microsoft SQL Server.
-- Reference graphs, and indexes on what the program searches by.

IF OBJECT_ID('RefGraphs', 'U') IS NULL
 CREATE TABLE RefGraphs (
  Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Name NVARCHAR(255) NULL,
  NumPoints INT NULL,
  Points NVARCHAR(MAX) NULL
 );

IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_ResultSet_AssetId_Date')
 CREATE INDEX IX_ResultSet_AssetId_Date ON ResultSet (AssetId, Date);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Result_ResultSetId')
 CREATE INDEX IX_Result_ResultSetId ON Result (ResultSetId);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_TestSequence_AssetId_InstrumentType')
 CREATE INDEX IX_TestSequence_AssetId_InstrumentType ON TestSequence (AssetId, InstrumentType);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Asset_LocationId')
 CREATE INDEX IX_Asset_LocationId ON Asset (LocationId);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Asset_Name')
 CREATE INDEX IX_Asset_Name ON Asset (Name);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_AppliedPart_AssetId')
 CREATE INDEX IX_AppliedPart_AssetId ON AppliedPart (AssetId);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Site_ClientId')
 CREATE INDEX IX_Site_ClientId ON Site (ClientId);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Location_SiteId')
 CREATE INDEX IX_Location_SiteId ON Location (SiteId);

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 2);
