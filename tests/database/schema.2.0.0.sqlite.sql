-- Test fixture: an Orvalis database as version 2.0.0 of the program made it, SQLite.
-- No MetaInfo table, no reference graphs, no indexes; test sequences have no instrument type
-- and results no Data column.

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
 Data BLOB
);

CREATE TABLE TestSequence (
 Id INTEGER PRIMARY KEY AUTOINCREMENT,
 Name TEXT,
 AssetId INTEGER REFERENCES Asset (Id) ON DELETE CASCADE,
 Data BLOB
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
 CustomUnits TEXT
);
