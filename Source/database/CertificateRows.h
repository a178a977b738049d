#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class QSqlDatabase;

// What certificates and their file names read of an asset and one of its result sets, on the
// connection given. A failing statement is the query's report.
namespace CertificateRows {

// An asset with one of its result sets and its equipment.
struct AssetDetails
{
    QString name;
    QString description;
    int retestPeriod = 0;
    QDate retestDate;
    QString locationName; // the place stored with the result set
    QString siteName;
    QString clientName;
    QString manufacturer;
    QString model;
    QString serialNo;     // of the asset's equipment record
    QDateTime testDateTime;
    QDate testDate;
    int overallResult = -1; // -1 also when none is stored
    bool overallResultStored = false;
    QString userName;
    QString comments;
    QString testSequenceName;
    QByteArray appliedParts;
    int testerType = 0;
    QString testerSerialNo;
    int testMode = 0;
};

// The asset, result set and equipment of the result set; false when any of them is missing.
bool assetDetails(const QSqlDatabase& connection, int resultSetId, AssetDetails& details);

// Where the result set's asset is now.
struct Places
{
    QString location;
    QString site;
    QString client;
};
// False, and the places as given, when the asset, its location, site or client is missing.
bool currentPlaces(const QSqlDatabase& connection, int resultSetId, Places& places);

// The values a saved certificate's file name can hold: the asset's own and its place as they
// stand, and those of the result set when it is the asset's.
struct FileNameValues
{
    QString assetName;
    QString serialNo;
    QString description;
    QString location;
    QString site;
    QString client;
    QDate testDate;
    int overallResult = 0; // 0 also when none is stored or there is no such set
    QString userName;
};
// False, and the values as given, when there is no such asset.
bool fileNameValues(const QSqlDatabase& connection, int assetId, int resultSetId, FileNameValues& values);

} // namespace CertificateRows
