#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// A step the user defines by name and units (id 253); the record length follows the texts'
// lengths.
struct PnqTestSequenceElementUserTest : public PnqTestSequenceElement
{
    QString testName;
    QString testUnits;

    explicit PnqTestSequenceElementUserTest(const PnqTestSequenceElementUserTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
