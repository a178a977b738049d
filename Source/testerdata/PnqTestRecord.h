#pragma once

#include "testerdata/PnqAppliedPartEntry.h"
#include "testerdata/PnqRecordHeader.h"

#include <QByteArray>
#include <QDateTime>
#include <QVector>

namespace Zv {

// One asset with its details, applied parts, test sequence and results.
struct PnqTestRecord : public PnqRecordHeader
{
    int overallResult = 0;
    QDateTime dateTime;
    int retestPeriod = 0; // months
    int testType = 0;
    int testMode = 0;
    QString assetName;
    QString site;
    QString userName;
    QString testCode;     // at most 4 characters
    QString serviceCode;
    QString location;
    QString manufacturer;
    QString model;
    QString description;
    QString serialNumber;
    QString client;
    QString comments;     // at most 127 characters; the other texts at most 25
    QVector<PnqAppliedPartEntry> appliedParts; // ten when read; at most ten are written
    QString reserved;
    QString sequenceName;
    int equipmentClass = 0;
    QByteArray sequenceData; // element-list blob
    QByteArray resultData;   // result elements, without the terminator
};

} // namespace Zv
