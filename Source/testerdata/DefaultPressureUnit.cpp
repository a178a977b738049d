/*
 * Looks the unit up in the settings at each call, keeping no copy.
 */
#include "testerdata/DefaultPressureUnit.h"

#include "support/Settings.h"

namespace Zv {

int defaultPressureUnit()
{
    return Settings().value(QStringLiteral("GeneralSettings/DefaultPressureType"), 0).toInt();
}

} // namespace Zv
