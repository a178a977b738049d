#pragma once

#include "testerdata/PnqRecordHeader.h"

#include <QDate>
#include <QString>

namespace Zv {

// The record that names the instrument at the start of tester data.
struct PnqInfoRecord : public PnqRecordHeader
{
    QString instrumentName;   // 20-byte field; the instrument type is found from it
    QString serialNumber;     // 20-byte field
    int numberOfRecords = -1; // records that follow; -1 when the record carries no number
    QDate calibrationDate;
    QString firmwareVersion;
};

} // namespace Zv
