-- Orvalis database update 2.1.0 to 2.6.2, SQLite.
-- Reference graphs, and indexes on what the program searches by.

CREATE TABLE IF NOT EXISTS RefGraphs (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 NumPoints INTEGER,
 Points TEXT
);

CREATE INDEX IF NOT EXISTS IX_ResultSet_AssetId_Date ON ResultSet (AssetId, Date);
CREATE INDEX IF NOT EXISTS IX_Result_ResultSetId ON Result (ResultSetId);
CREATE INDEX IF NOT EXISTS IX_TestSequence_AssetId_InstrumentType ON TestSequence (AssetId, InstrumentType);
CREATE INDEX IF NOT EXISTS IX_Asset_LocationId ON Asset (LocationId);
CREATE INDEX IF NOT EXISTS IX_Asset_Name ON Asset (Name);
CREATE INDEX IF NOT EXISTS IX_AppliedPart_AssetId ON AppliedPart (AssetId);
CREATE INDEX IF NOT EXISTS IX_Site_ClientId ON Site (ClientId);
CREATE INDEX IF NOT EXISTS IX_Location_SiteId ON Location (SiteId);

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 2);
