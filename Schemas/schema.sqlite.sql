-- Orvalis database, schema 2.6.5, SQLite.
-- A statement ends on a line whose last character is a semicolon. The program runs the
-- statements one by one inside one transaction, so the script holds no transaction statements.
-- Keys are never given twice (AUTOINCREMENT). Rows that belong to an asset, a result set or a
-- place go with it. An asset in the recycle bin keeps its LocationId after its place is
-- deleted, so Asset.LocationId carries no key constraint.

CREATE TABLE Client (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT
);

CREATE TABLE Site (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 ClientId INTEGER REFERENCES Client (Id) ON DELETE CASCADE,
 Name TEXT
);

CREATE TABLE Location (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 SiteId INTEGER REFERENCES Site (Id) ON DELETE CASCADE,
 Name TEXT
);

CREATE TABLE Equipment (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Manufacturer TEXT,
 Model TEXT,
 SerialNo TEXT,
 EquipmentClass INTEGER
);

CREATE TABLE Asset (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 Description TEXT,
 ServiceCode TEXT,
 SerialNo TEXT,
 LocationId INTEGER,
 EquipmentId INTEGER,
 LatestResultSetId INTEGER,
 RetestPeriod INTEGER,
 RetestDate DATETIME,
 DeletedLocation TEXT
);

CREATE TABLE AppliedPart (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 AssetId INTEGER REFERENCES Asset (Id) ON DELETE CASCADE,
 Name TEXT,
 ConnectionClass INTEGER,
 Connection INTEGER,
 NumConnections INTEGER
);

CREATE TABLE Instrument (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 InstrumentType INTEGER,
 SerialNo TEXT,
 CalibrationDate DATETIME,
 FirmwareVersion TEXT,
 BaudRate INTEGER,
 DataBits INTEGER,
 Parity INTEGER,
 StopBits INTEGER
);

CREATE TABLE GlobalTestSequence (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 EquipmentClass INTEGER,
 Data BLOB,
 InstrumentType INTEGER
);

CREATE TABLE TestSequence (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 AssetId INTEGER REFERENCES Asset (Id) ON DELETE CASCADE,
 Data BLOB,
 InstrumentType INTEGER
);

CREATE TABLE ResultSet (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 OverallResult INTEGER,
 Date DATETIME,
 RetestPeriod INTEGER,
 TestType INTEGER,
 TestMode INTEGER,
 AssetId INTEGER REFERENCES Asset (Id) ON DELETE CASCADE,
 SiteName TEXT,
 UserName TEXT,
 TestCode TEXT,
 ServiceCode TEXT,
 LocationName TEXT,
 AssetMake TEXT,
 AssetModel TEXT,
 AssetDescription TEXT,
 AssetSerialNo TEXT,
 ClientName TEXT,
 Comments TEXT,
 APModulesData BLOB,
 TestSequenceName TEXT,
 TestSequenceData BLOB,
 TesterType INTEGER,
 TesterSerialNo TEXT,
 CalibrationDate DATETIME,
 FirmwareVersion TEXT,
 BaudRate INTEGER,
 DataBits INTEGER,
 Parity INTEGER,
 StopBits INTEGER
);

CREATE TABLE Result (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 ResultSetId INTEGER REFERENCES ResultSet (Id) ON DELETE CASCADE,
 TestId INTEGER,
 Status INTEGER,
 ResultLimit REAL,
 Result REAL,
 ResultACDC INTEGER,
 ResultGreaterThan INTEGER,
 SingleFaultCondition INTEGER,
 MainsPolarity INTEGER,
 PatientConnection INTEGER,
 PatientAuxConnection INTEGER,
 CustomName TEXT,
 CustomUnits TEXT,
 Data BLOB
);

CREATE TABLE RefGraphs (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 NumPoints INTEGER,
 Points TEXT
);

CREATE TABLE MetaInfo (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 VersionMajor INTEGER,
 VersionMinor INTEGER,
 VersionPatch INTEGER
);

CREATE INDEX IX_ResultSet_AssetId_Date ON ResultSet (AssetId, Date);
CREATE INDEX IX_Result_ResultSetId ON Result (ResultSetId);
CREATE INDEX IX_TestSequence_AssetId_InstrumentType ON TestSequence (AssetId, InstrumentType);
CREATE INDEX IX_Asset_LocationId ON Asset (LocationId);
CREATE INDEX IX_Asset_Name_SerialNo ON Asset (Name, SerialNo);
CREATE INDEX IX_AppliedPart_AssetId ON AppliedPart (AssetId);
CREATE INDEX IX_Client_Name ON Client (Name);
CREATE INDEX IX_Site_ClientId_Name ON Site (ClientId, Name);
CREATE INDEX IX_Location_SiteId_Name ON Location (SiteId, Name);
CREATE INDEX IX_Equipment_Manufacturer_Model_SerialNo_EquipmentClass ON Equipment (Manufacturer, Model, SerialNo, EquipmentClass);
CREATE INDEX IX_Instrument_InstrumentType_SerialNo ON Instrument (InstrumentType, SerialNo);
CREATE INDEX IX_GlobalTestSequence_Name_InstrumentType ON GlobalTestSequence (Name, InstrumentType);
CREATE INDEX IX_Result_Alert ON Result (ResultSetId, TestId) WHERE Status = 5;
CREATE INDEX IX_ResultSet_Alert ON ResultSet (OverallResult) WHERE OverallResult = 5;

INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 5);
