#pragma once

#include "assets/AssetsTestDatabase.h"

#include "core/Accessors.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// One stored result row of a set: test element id, limit, result, the Data column and, for the
// infusion analyser's user tests, the name and units the row carries.
struct CertificateAssetRow
{
    int testId;
    double limit = 0;
    double result = 0;
    QByteArray data;
    QString customName;
    QString customUnits;
};

Q_DECLARE_METATYPE(QList<CertificateAssetRow>)

// The asset a whole certificate is saved for: "Theatre Unit 4" (Main theatre, A-44) of Medi
// Make's MX-2 EQ-55 at Ward 7, North Wing of Acme Health, and its result sets, each tested by
// Jo Tester on 3 February 2024 with the comment "All checked".
namespace CertificateAsset {

// The client, site, location, equipment and asset rows, and the sequence-test table the asset
// view fills.
inline bool store(AssetsTestDatabase& db)
{
    return db.run(QStringList{
        "INSERT INTO Client (Id, Name) VALUES (1, 'Acme Health')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North Wing')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 7')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Medi Make', 'MX-2', 'EQ-55')",
        "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
        "(1, 'Theatre Unit 4', 'Main theatre', 'A-44', 1, 1, 12)",
        "CREATE TEMP TABLE tmpSequenceTests (Id INTEGER, Date TEXT, TesterType INTEGER, AssetId INTEGER)"});
}

// Result set number set of the tester type with its rows, made the asset's latest; the set, or
// 0 when it could not be stored.
inline int storeSet(AssetsTestDatabase& db, int set, int testerType, const QList<CertificateAssetRow>& rows)
{
    if (!db.run(QStringList{
            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, Comments, TesterType, "
                           "TesterSerialNo, TestMode, LocationName, SiteName, ClientName) VALUES (%1, 1, "
                           "'2024-02-03T10:00:00', 1, 'Jo Tester', 'All checked', %2, 'SN-9', 2, 'Ward 7', "
                           "'North Wing', 'Acme Health')")
                .arg(set)
                .arg(testerType),
            QStringLiteral("UPDATE Asset SET LatestResultSetId=%1 WHERE Id=1").arg(set)}))
        return 0;
    QSqlQuery insert(currentDatabase()->connection());
    insert.prepare(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, ResultLimit, Result, Data, "
                                  "CustomName, CustomUnits) VALUES (:Set, :TestId, 1, :Limit, :Result, :Data, :Name, "
                                  ":Units)"));
    for (const CertificateAssetRow& row : rows) {
        insert.bindValue(QStringLiteral(":Set"), set);
        insert.bindValue(QStringLiteral(":TestId"), row.testId);
        insert.bindValue(QStringLiteral(":Limit"), row.limit);
        insert.bindValue(QStringLiteral(":Result"), row.result);
        insert.bindValue(QStringLiteral(":Data"), row.data.isNull() ? QVariant(QVariant::ByteArray) : row.data);
        insert.bindValue(QStringLiteral(":Name"), row.customName.isNull() ? QVariant() : row.customName);
        insert.bindValue(QStringLiteral(":Units"), row.customUnits.isNull() ? QVariant() : row.customUnits);
        if (!insert.exec())
            return 0;
    }
    // The older defibrillator analyser's certificate lists the sets of its day.
    return db.run(QStringLiteral("INSERT INTO tmpSequenceTests SELECT Id, CASE WHEN TesterType=256 THEN date(Date) "
                                 "ELSE Date END, TesterType, AssetId FROM ResultSet WHERE Id=%1")
                      .arg(set))
               ? set
               : 0;
}

} // namespace CertificateAsset
