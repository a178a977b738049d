#pragma once

#include "testerdata/PnqLeakageResultElement.h"

namespace Zv {

// Earth, enclosure, equipment and patient leakage result (ids 48-51, 64, 66, 67, 69, 70, 80, 83),
// in microamperes.
using PnqTestResultElementLeakageTest = PnqLeakageResultElement<48>;

} // namespace Zv
