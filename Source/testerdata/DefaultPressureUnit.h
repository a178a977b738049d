#pragma once

namespace Zv {

// The user's pressure unit, "GeneralSettings/DefaultPressureType" (0 mmHg when absent).
int defaultPressureUnit();

} // namespace Zv
