#pragma once

#include "database/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QSqlDatabase;

// What a tester's test record of an asset is made from, read on the connection given; a failing
// statement is the query's report.
namespace TesterRecordRows {

// The asset with its place, equipment and latest result set; a part that is missing gives
// empty values.
struct AssetRecord
{
    QString assetName;
    QString site;
    QString serviceCode;
    QString location;
    QString manufacturer;
    QString model;
    QString description;
    QString serialNo;
    QString client;
    int equipmentClass = 0;
    QDateTime latestTestDate;
    int retestPeriod = 0;
};
// Stored when the asset was read into the record; Gone, the record as given, when there is no
// such asset (another copy of the program deleted it); Failed when the statement failed.
Database::EditOutcome assetRecord(const QSqlDatabase& connection, int assetId, AssetRecord& record);

// Name and Data of the asset's test sequence for the instrument type, or else for the type that
// shares its sequences with it (Zv::sequenceSharingTypes: a TX8's for a TX6/TX8); false, and
// both as given, when it has none.
bool assetSequence(const QSqlDatabase& connection, int assetId, int instrumentType, QString& name,
                   QByteArray& data);

} // namespace TesterRecordRows
