#pragma once

#include <QDate>
#include <QString>

namespace DX7 {

// Who the analyser is, read once per download before any result: its serial number, service
// date and firmware text ("rev. <revision> <yyyy-MM-dd>").
struct InstrumentIdentity
{
    QString serialNumber;
    QDate serviceDate;
    QString firmwareVersion;
};

} // namespace DX7
