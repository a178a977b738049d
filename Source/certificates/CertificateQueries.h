#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class SqlQuery;

// The statements the certificates read, on the current database. A failing statement ends in
// the database layer's fatal report.
class CertificateQueries
{
public:
    // What a certificate shows of an asset and one of its result sets.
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
        QDate testDate;
        int overallResult = -1;
        QString userName;
        QString comments;
        QString testSequenceName;
        QByteArray appliedParts;
        int testerType = 0;
        QString testerSerialNo;
        int testMode = 0;
    };

    // The asset's newest result set; 0 when it has none or does not exist.
    static int latestResultSetId(int assetId);
    // TesterType of the result set (an instrument-family mask); 0 when there is no such set.
    static int testerType(int resultSetId);
    // The asset, result set and equipment of the result set; false when any of them is missing.
    static bool assetDetails(int resultSetId, AssetDetails& details);
    // Where the result set's asset is now: location, site and client; false without a row.
    static bool currentPlaces(int resultSetId, QString& location, QString& site, QString& client);
    // Runs the statement of the result rows a certificate of the result set lists, in the order
    // of their Id: Id, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan,
    // SingleFaultCondition, MainsPolarity, PatientConnection, PatientAuxConnection, CustomName,
    // CustomUnits, Data. For the older defibrillator analyser (256) these are the rows of every
    // set of the asset and that type that the sequence-test table lists with the set's date.
    // False, with nothing run, on a database of neither kind.
    static bool selectResults(SqlQuery& query, int resultSetId, int testerType);

    // A stored date-time column as a date.
    static QDate dateOf(const QVariant& value);
};
