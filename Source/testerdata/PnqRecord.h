#pragma once

#include "testerdata/PnqInfoRecord.h"
#include "testerdata/PnqSequenceRecord.h"
#include "testerdata/PnqTestRecord.h"

namespace Zv {

// One record read from tester data; the member of its type holds the fields.
struct PnqRecord
{
    PnqRecordHeader header;
    PnqInfoRecord info;         // type 0x55
    PnqTestRecord test;         // type 0x02
    PnqSequenceRecord sequence; // type 0x10
    quint32 computedChecksum = 0;

    bool checksumMatches() const { return computedChecksum == header.checksum; }
};

} // namespace Zv
