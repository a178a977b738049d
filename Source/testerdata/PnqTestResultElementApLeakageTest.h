#pragma once

#include "testerdata/PnqLeakageResultElement.h"

namespace Zv {

// Applied-part leakage result (ids 71, 72, 81, 82, 84, 85, 96, 98-100, 112, 114, 115), in
// microamperes; it reads, writes and dumps as the leakage result.
using PnqTestResultElementApLeakageTest = PnqLeakageResultElement<71>;

} // namespace Zv
