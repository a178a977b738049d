-- Orvalis database update 2.6.3 to 2.6.4, Microsoft SQL Server.
-- Indexes on the keys every download and import finds its rows again by (a place by its parent
-- and name, equipment, an asset, an instrument, a global test sequence), so that a find reads
-- the rows of its key and never the whole table. Each replaces a narrower index that began with
-- the same column.

IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Client_Name')
 CREATE INDEX IX_Client_Name ON Client (Name);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Site_ClientId_Name')
 CREATE INDEX IX_Site_ClientId_Name ON Site (ClientId, Name);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Location_SiteId_Name')
 CREATE INDEX IX_Location_SiteId_Name ON Location (SiteId, Name);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Equipment_Manufacturer_Model_SerialNo_EquipmentClass')
 CREATE INDEX IX_Equipment_Manufacturer_Model_SerialNo_EquipmentClass ON Equipment (Manufacturer, Model, SerialNo, EquipmentClass);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Asset_Name_SerialNo')
 CREATE INDEX IX_Asset_Name_SerialNo ON Asset (Name, SerialNo);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Instrument_InstrumentType_SerialNo')
 CREATE INDEX IX_Instrument_InstrumentType_SerialNo ON Instrument (InstrumentType, SerialNo);
IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_GlobalTestSequence_Name_InstrumentType')
 CREATE INDEX IX_GlobalTestSequence_Name_InstrumentType ON GlobalTestSequence (Name, InstrumentType);
IF EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Site_ClientId')
 DROP INDEX IX_Site_ClientId ON Site;
IF EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Location_SiteId')
 DROP INDEX IX_Location_SiteId ON Location;
IF EXISTS (SELECT * FROM sys.indexes WHERE name = 'IX_Asset_Name')
 DROP INDEX IX_Asset_Name ON Asset;

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 4);
