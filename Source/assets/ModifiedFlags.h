#pragma once

#include <QFlags>
#include <QMetaType>

// Names the asset tabs: one bit per tab. The asset tabs' modified set, their stale mask and
// every tab signal use these values.
enum ModifiedFlag {
    DetailsTabFlag = 1,
    AppliedPartsTabFlag = 2,
    TestResultsTabFlag = 4,
    TestSequenceTabFlag = 8,
    AllTabFlags = 15
};
Q_DECLARE_FLAGS(ModifiedFlags, ModifiedFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ModifiedFlags)
Q_DECLARE_METATYPE(ModifiedFlags)
