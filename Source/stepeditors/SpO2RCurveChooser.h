#pragma once

#include "results/RCurveManager.h"

#include <QString>
#include <QStringList>

class ComboBox;
struct RCurveRecord;

// The monitor box of the SpO2 editors whose step carries a whole R-curve record: the monitor
// list made usable by the R-curve library, and the step's own curve offered as one more entry at
// the end while it is missing from the library or differs from the library's curve of its name.
// Choosing a library entry copies its record into the step and drops the own entry for good.
class SpO2RCurveChooser
{
public:
    explicit SpO2RCurveChooser(RCurveRecord* record);

    // Loads the library into the box, which holds the monitor list; the library's
    // "folder : message" lines.
    QStringList load(ComboBox* box);
    // Makes the entry named like the step's curve current (none without one); before the box is
    // connected.
    void showCurveName();
    // Once the box is connected: a step with a curve keeps it, as an own entry when the
    // library has none equal to it; a step without one takes entry 0, which runs the slot.
    void settle();
    // The slot's work for the index the box reported; false when nothing is to be reported
    // (the own entry chosen again).
    bool choose(int index);

    bool hasOwnEntry() const { return m_ownEntry >= 0; }
    int ownEntry() const { return m_ownEntry; }
    QString curveName() const;

private:
    ComboBox* m_box = nullptr;
    RCurveRecord* m_record;
    RCurveManager m_manager;
    int m_ownEntry = -1;
};
