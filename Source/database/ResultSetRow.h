#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A result set as a download, an import or the remote window hands it to
// Database::createNewResultSet, one field a column of the ResultSet table. A text left null
// binds NULL and an empty one binds ''; the test code and the sequence name are stored as NULL
// when empty, the applied parts and the sequence as NULL when they hold no bytes. The client,
// site, location and serial number not given (empty) are copied from the asset's place as it
// is when the set is stored. The tester type is found from testerName and testMode.
struct ResultSetRow
{
    int overallResult = 0;
    QDateTime date;
    int retestPeriod = 0;
    int testType = 0;
    int testMode = 0;
    int assetId = -1;
    QString siteName;
    QString userName;
    QString testCode;
    QString serviceCode;
    QString locationName;
    QString assetMake;
    QString assetModel;
    QString assetSerialNo;
    QString clientName;
    QString comments;
    QByteArray appliedPartsData;
    QString testSequenceName;
    QByteArray testSequenceData;
    QString testerName;
    QString testerSerialNo;
    QDateTime calibrationDate; // invalid: unknown, stored as NULL
    QString firmwareVersion;   // stored trimmed; empty: NULL
    int baudRate = 0;
    int dataBits = 0;
    int parity = 0;
    int stopBits = 0;
};
