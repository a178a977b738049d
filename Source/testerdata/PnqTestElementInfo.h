#pragma once

#include <QString>

namespace Zv {

// One entry of the test-details table.
struct PnqTestElementInfo
{
    quint8 id = 0;                 // test element id the entry stands for
    QString name;                  // translated test name
    QString unit;                  // unit of the result value; empty where there is none
    qint32 instrumentMask = 0;     // instrument families that offer the test
    qint32 category = 0;           // 0 other, 1 earth bond, 2 insulation, 3 leakage
    bool selectable = false;       // the user may add the test to a sequence
    quint8 equipmentClasses = 0;   // bit n allows equipment class n
    qint32 numeric = 0;            // 0: no value to print; 4: the value prints as a number
    qint32 decimals = 0;           // decimals of the printed value
    bool hidden = false;           // never offered for selection
};

} // namespace Zv
