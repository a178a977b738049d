-- Orvalis database, schema 2.6.5, Microsoft SQL Server.
-- A statement ends on a line whose last character is a semicolon. The program runs the
-- statements one by one inside one transaction, so the script holds no transaction statements.
-- Identity keys are never given twice. Rows that belong to an asset, a result set or a place
-- go with it. An asset in the recycle bin keeps its LocationId after its place is deleted, so
-- Asset.LocationId carries no key constraint.

CREATE TABLE Client (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Name NVARCHAR(255) NULL
);

CREATE TABLE Site (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 ClientId INT NULL REFERENCES Client (Id) ON DELETE CASCADE,
 Name NVARCHAR(255) NULL
);

CREATE TABLE Location (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 SiteId INT NULL REFERENCES Site (Id) ON DELETE CASCADE,
 Name NVARCHAR(255) NULL
);

CREATE TABLE Equipment (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Manufacturer NVARCHAR(255) NULL,
 Model NVARCHAR(255) NULL,
 SerialNo NVARCHAR(255) NULL,
 EquipmentClass INT NULL
);

CREATE TABLE Asset (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Name NVARCHAR(255) NULL,
 Description NVARCHAR(1024) NULL,
 ServiceCode NVARCHAR(255) NULL,
 SerialNo NVARCHAR(255) NULL,
 LocationId INT NULL,
 EquipmentId INT NULL,
 LatestResultSetId INT NULL,
 RetestPeriod INT NULL,
 RetestDate DATETIME NULL,
 DeletedLocation NVARCHAR(1024) NULL
);

CREATE TABLE AppliedPart (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 AssetId INT NULL REFERENCES Asset (Id) ON DELETE CASCADE,
 Name NVARCHAR(255) NULL,
 ConnectionClass INT NULL,
 Connection INT NULL,
 NumConnections INT NULL
);

CREATE TABLE Instrument (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 InstrumentType INT NULL,
 SerialNo NVARCHAR(255) NULL,
 CalibrationDate DATETIME NULL,
 FirmwareVersion NVARCHAR(255) NULL,
 BaudRate INT NULL,
 DataBits INT NULL,
 Parity INT NULL,
 StopBits INT NULL
);

CREATE TABLE GlobalTestSequence (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Name NVARCHAR(255) NULL,
 EquipmentClass INT NULL,
 Data VARBINARY(MAX) NULL,
 InstrumentType INT NULL
);

CREATE TABLE TestSequence (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Name NVARCHAR(255) NULL,
 AssetId INT NULL REFERENCES Asset (Id) ON DELETE CASCADE,
 Data VARBINARY(MAX) NULL,
 InstrumentType INT NULL
);

CREATE TABLE ResultSet (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 OverallResult INT NULL,
 Date DATETIME NULL,
 RetestPeriod INT NULL,
 TestType INT NULL,
 TestMode INT NULL,
 AssetId INT NULL REFERENCES Asset (Id) ON DELETE CASCADE,
 SiteName NVARCHAR(255) NULL,
 UserName NVARCHAR(255) NULL,
 TestCode NVARCHAR(255) NULL,
 ServiceCode NVARCHAR(255) NULL,
 LocationName NVARCHAR(255) NULL,
 AssetMake NVARCHAR(255) NULL,
 AssetModel NVARCHAR(255) NULL,
 AssetDescription NVARCHAR(1024) NULL,
 AssetSerialNo NVARCHAR(255) NULL,
 ClientName NVARCHAR(255) NULL,
 Comments NVARCHAR(MAX) NULL,
 APModulesData VARBINARY(MAX) NULL,
 TestSequenceName NVARCHAR(255) NULL,
 TestSequenceData VARBINARY(MAX) NULL,
 TesterType INT NULL,
 TesterSerialNo NVARCHAR(255) NULL,
 CalibrationDate DATETIME NULL,
 FirmwareVersion NVARCHAR(255) NULL,
 BaudRate INT NULL,
 DataBits INT NULL,
 Parity INT NULL,
 StopBits INT NULL
);

CREATE TABLE Result (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 ResultSetId INT NULL REFERENCES ResultSet (Id) ON DELETE CASCADE,
 TestId INT NULL,
 Status INT NULL,
 ResultLimit FLOAT NULL,
 Result FLOAT NULL,
 ResultACDC INT NULL,
 ResultGreaterThan INT NULL,
 SingleFaultCondition INT NULL,
 MainsPolarity INT NULL,
 PatientConnection INT NULL,
 PatientAuxConnection INT NULL,
 CustomName NVARCHAR(255) NULL,
 CustomUnits NVARCHAR(255) NULL,
 Data VARBINARY(MAX) NULL
);

CREATE TABLE RefGraphs (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 Name NVARCHAR(255) NULL,
 NumPoints INT NULL,
 Points NVARCHAR(MAX) NULL
);

CREATE TABLE MetaInfo (
 Id INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
 VersionMajor INT NULL,
 VersionMinor INT NULL,
 VersionPatch INT NULL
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
