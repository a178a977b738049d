-- Orvalis database update 2.6.3 to 2.6.4, SQLite.
-- Indexes on the keys every download and import finds its rows again by (a place by its parent
-- and name, equipment, an asset, an instrument, a global test sequence), so that a find reads
-- the rows of its key and never the whole table. Each replaces a narrower index that began with
-- the same column.

CREATE INDEX IF NOT EXISTS IX_Client_Name ON Client (Name);
CREATE INDEX IF NOT EXISTS IX_Site_ClientId_Name ON Site (ClientId, Name);
CREATE INDEX IF NOT EXISTS IX_Location_SiteId_Name ON Location (SiteId, Name);
CREATE INDEX IF NOT EXISTS IX_Equipment_Manufacturer_Model_SerialNo_EquipmentClass ON Equipment (Manufacturer, Model, SerialNo, EquipmentClass);
CREATE INDEX IF NOT EXISTS IX_Asset_Name_SerialNo ON Asset (Name, SerialNo);
CREATE INDEX IF NOT EXISTS IX_Instrument_InstrumentType_SerialNo ON Instrument (InstrumentType, SerialNo);
CREATE INDEX IF NOT EXISTS IX_GlobalTestSequence_Name_InstrumentType ON GlobalTestSequence (Name, InstrumentType);
DROP INDEX IF EXISTS IX_Site_ClientId;
DROP INDEX IF EXISTS IX_Location_SiteId;
DROP INDEX IF EXISTS IX_Asset_Name;

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 4);
