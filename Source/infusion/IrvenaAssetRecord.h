#pragma once

#include "infusion/IrvenaFileResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// One asset tested by the infusion analyser: a record of an asset data file (mode 0).
struct IrvenaAssetRecord
{
    quint8 overallResult = 0; // 0 fail, 1 pass, 2 info
    QDateTime testDate;
    quint8 retestPeriod = 0; // months
    QString assetName;
    QString clientName;
    QString siteName;
    QString locationName;
    QString userName;
    QString assetDescription;
    QString testerSerialNo;
    QString comments;
    QString make;
    QString model;
    QString assetSerialNo;
    QString testSequenceName;
    QByteArray testSequenceData; // the sequence the analyser ran, as an element list
    QVector<IrvenaFileResult> results;
};
