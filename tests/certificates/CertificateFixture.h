#pragma once

#include "assets/AssetsTestDatabase.h"

#include <QStringList>

// A database with one asset of every kind the certificate tests print: asset 1 with an older
// and a newer electrical-safety set (11 the latest), asset 2 of the older defibrillator analyser
// with sets from two days, asset 3 of the newer defibrillator analyser, asset 4 without a set.
inline QStringList certificateFixtureRows()
{
    return {
        "INSERT INTO Client (Id, Name) VALUES (1, 'Acme <Health>')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Make', 'M1', '12.50'), "
        "(2, 'Defib Co', 'D2', 'D-2')",
        "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, LatestResultSetId, RetestPeriod, "
        "RetestDate) VALUES "
        "(1, 'Pump <b>bold</b>', 'Infusion \"large\"', 'A-1', 1, 1, 11, 12, '2022-03-05T00:00:00'), "
        "(2, 'Defib', 'Old analyser', 'A-2', 1, 2, 22, 0, NULL), "
        "(3, 'Defib 7', 'New analyser', 'A-3', 1, 2, 30, 0, NULL), "
        "(4, 'Spare', 'No tests', 'A-4', 1, 1, NULL, 0, NULL)",
        // Applied parts: count 3; "ECG" 2 connections BF, "T<1" 1 connection CF, "Leads" 3
        // connections B, then seven empty entries.
        "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, Comments, TestSequenceName, APModulesData, "
        "TesterType, TesterSerialNo, TestMode, LocationName, SiteName, ClientName) VALUES "
        "(10, 1, '2020-03-01T09:00:00', 2, 'Al', 'older', 'Seq A', NULL, 1, 'SN-7', 0, 'Lab', 'Old site', 'Old client'), "
        "(11, 1, '2021-03-05T10:20:00', 1, 'Jo', 'Checked <img src=\"ResourceFiles/halvern.jpg\"> ok', 'Seq A', "
        "X'00000003' || X'020245434700' || X'0103543C3100' || X'03014C6561647300' || "
        "X'000000000000000000000000000000000000000000', 1, 'SN-7', 2, '', 'Old site', 'Old client'), "
        "(20, 2, '2021-04-01T09:00:00', 1, 'Jo', '', 'Defib', NULL, 256, 'DX-1', 0, 'Lab', 'S', 'C'), "
        "(21, 2, '2021-04-01T15:00:00', 1, 'Jo', '', 'Defib', NULL, 256, 'DX-1', 0, 'Lab', 'S', 'C'), "
        "(22, 2, '2021-04-02T09:00:00', 1, 'Jo', '', 'Defib', NULL, 256, 'DX-1', 0, 'Lab', 'S', 'C'), "
        "(30, 3, '2021-05-01T09:00:00', 1, 'Jo', '', 'DX7', NULL, 8192, 'DX7-1', 0, 'Lab', 'S', 'C')",
        "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, "
        "SingleFaultCondition, MainsPolarity, PatientConnection, CustomName, CustomUnits, Data) VALUES "
        "(1, 10, 17, 2, 0.2, 0.9, NULL, NULL, 0, NULL, 0, NULL, NULL, NULL), "
        "(40, 11, 17, 1, 0.2, 0.05, NULL, NULL, 0, NULL, 0, NULL, NULL, NULL), "
        "(41, 11, 48, 2, 500, 200, 0, 1, 2, 1, 3, NULL, NULL, NULL), "
        "(42, 11, 1, 2, 0, 0, NULL, NULL, NULL, 0, NULL, 'Housing', '', NULL), "
        "(43, 11, 82, 1, 10, 2.5, 1, 0, 4, NULL, 1, NULL, 'N<m', NULL), "
        "(44, 11, 226, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, X'00'), "
        "(50, 20, 17, 1, 0.2, 0.11, NULL, NULL, 0, NULL, 0, NULL, NULL, NULL), "
        "(51, 21, 17, 1, 0.2, 0.12, NULL, NULL, 0, NULL, 0, NULL, NULL, NULL), "
        "(52, 22, 17, 1, 0.2, 0.13, NULL, NULL, 0, NULL, 0, NULL, NULL, NULL), "
        "(60, 30, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, X'01'), "
        "(61, 30, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, X'02'), "
        "(62, 30, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(63, 30, 1, 1, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, X'03')",
        // The sequence-test table as the asset view fills it for assets 1 to 3 on SQLite.
        "CREATE TEMP TABLE tmpSequenceTests AS SELECT Id, CASE WHEN TesterType=256 THEN date(Date) ELSE Date END "
        "AS Date, TesterType, AssetId FROM ResultSet",
    };
}
