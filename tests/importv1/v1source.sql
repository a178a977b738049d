-- A version-1 database as the import reads it: its tables and the columns read, with rows
-- that show each mapping. Written by hand.
CREATE TABLE Assetdetails (AssetID TEXT, Description TEXT, Client TEXT, Site TEXT, Location TEXT,
 Manufacturer TEXT, Model TEXT, SerialNo TEXT, ServiceCode TEXT, Period INTEGER, UserName TEXT,
 Comments TEXT, Status TEXT);
CREATE TABLE AppliedParts (ID TEXT, PartName TEXT, Type TEXT, Noconnect INTEGER, Connections TEXT);
CREATE TABLE TblTestResults (AID TEXT, Date TEXT, TestType TEXT, Mains TEXT, SFC TEXT, AP TEXT,
 "Limit" TEXT, TResult TEXT, Unit TEXT, Status TEXT, Tinstrument TEXT, SerialNo TEXT, Type TEXT,
 Person TEXT, RType TEXT, Comments TEXT);
CREATE TABLE TblUserResult (AID TEXT, Instruction TEXT, Date TEXT, Result TEXT, Unit TEXT, Status TEXT);
CREATE TABLE TestSequence (AId TEXT, Name TEXT, Class TEXT, Type INTEGER, Duration INTEGER, "Limit" TEXT,
 NoOfTimes INTEGER, SFC TEXT, TestCondition INTEGER, BLimit TEXT, CLimit TEXT);

-- Two assets at one place sharing one equipment record; one at a place of the same names under
-- another client; one whose name a wildcard pattern "A_1" would match.
INSERT INTO Assetdetails VALUES ('A002', 'Monitor', 'Clinic', 'North', 'Ward 1', 'Acme', 'P1', 'S1', 'SC2', 6, 'Bob', 'second', 'Active');
INSERT INTO Assetdetails VALUES ('A001', 'Infusion pump', 'Clinic', 'North', 'Ward 1', 'Acme', 'P1', 'S1', 'SC1', 12, 'Ann', 'first', 'Active');
INSERT INTO Assetdetails VALUES ('A003', 'Scale', 'Hospital', 'North', 'Ward 1', 'Weigh', 'W2', 'S3', '', NULL, 'Cy', NULL, 'Active');
INSERT INTO Assetdetails VALUES ('AX1', 'Lamp', 'Hospital', 'South', 'Store', NULL, NULL, NULL, NULL, 24, NULL, NULL, NULL);

INSERT INTO AppliedParts VALUES ('A001', 'ECG', 'BF', 3, '2-4');
INSERT INTO AppliedParts VALUES ('A001 ', 'SpO2', 'CF', 1, '7');
INSERT INTO AppliedParts VALUES ('A002', 'Probe', 'B', 1, '');
INSERT INTO AppliedParts VALUES ('A_1', 'Ghost', 'B', 1, '1');
INSERT INTO AppliedParts VALUES ('a001', 'Case', 'B', 1, '5');

-- Asset A001, one test date: earth bond; earth leakage under two conditions; the lead test
-- with a status that is neither pass nor fail after a fail; a 50 V insulation test.
INSERT INTO TblTestResults VALUES ('A001', '05/03/2009 01:15:30 PM', 'Earth Bond DC(200mA)', 'Normal', 'Normal', '', '0.2', '<0.1', '', 'Passed', 'Halvern TX8', ' T100 ', 'x', 'p', 'r', 'c');
INSERT INTO TblTestResults VALUES ('A001', '05/03/2009 01:15:30 PM', 'Earth Leakage 60601', 'Normal', 'Normal', '', '500', '120', 'µA(AC)', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
INSERT INTO TblTestResults VALUES ('A001', '05/03/2009 01:15:30 PM', 'Earth Leakage 60601', 'Reversed', 'Neutral O/C', '', '1000', '300', 'µA(DC)', 'Failed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
INSERT INTO TblTestResults VALUES ('A001', '05/03/2009 01:15:30 PM', 'IEC Lead Polarity', 'Normal', 'Normal', '', '', 'Live/Neutral Short', '', 'Not run', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
INSERT INTO TblTestResults VALUES ('A001', '05/03/2009 01:15:30 PM', 'Insulation EUT(50V)', 'Normal', 'Normal', '', '2', '>200', '', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
-- Asset A002 at half past midnight, the same tester: patient leakage on two connections.
INSERT INTO TblTestResults VALUES ('A002', '31/12/2010 12:30:00 AM', 'Patient Leakage 60601', 'Normal', 'Normal', '2', '100', '5', 'µA(AC)', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
INSERT INTO TblTestResults VALUES ('A002', '31/12/2010 12:30:00 AM', 'Patient Leakage 60601', 'Normal', 'Normal', '3', '100', '0.05', 'mA', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
-- An asset version 1 did not list: skipped.
INSERT INTO TblTestResults VALUES ('ZZZ', '01/01/2011 09:00:00 AM', 'Earth Bond DC(200mA)', '', '', '', '0.2', '0.1', '', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c');
-- Asset A003: a test type of no known kind, an unknown tester.
INSERT INTO TblTestResults VALUES ('A003', '01/01/2011 09:00:00 AM', 'Mystery', '', '', '', '', '', '', 'Failed', 'Other Tester', 'X9', 'x', 'p', 'r', 'c');

INSERT INTO TblUserResult VALUES ('A001', 'Check label', '05/03/2009 01:15:30 PM', '1.5', 'V', 'Passed');
INSERT INTO TblUserResult VALUES ('A001', 'Check_label', '05/03/2009 01:15:30 PM', 'n/a', 'mm', 'Failed');
INSERT INTO TblUserResult VALUES ('A002', 'Visual', '01/01/2000 10:00:00 AM', '1', '', 'Passed');
