#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// A step without settings (visual inspection, NIBP pop-off, SpO2 end chronometer, NIBP stop
// static pressure).
struct PnqTestSequenceElementEmptyTest : public PnqTestSequenceElement
{
    explicit PnqTestSequenceElementEmptyTest(quint8 id);
};

} // namespace Zv
