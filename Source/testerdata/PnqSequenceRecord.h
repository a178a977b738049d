#pragma once

#include "testerdata/PnqRecordHeader.h"

#include <QByteArray>
#include <QString>

namespace Zv {

// One global test sequence.
struct PnqSequenceRecord : public PnqRecordHeader
{
    QString name;
    int equipmentClass = 0;
    QByteArray sequenceData; // element-list blob
};

} // namespace Zv
