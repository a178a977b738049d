#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementNIBPSimulation.h"

class ByteFieldKeeper;
class PulseVolumeComboBox;
class StepNumberField;

// Editor of the NIBP simulation step (id 179): number of tests (1 to 255), heart rate (up to 300
// beats per minute) and pulse volume. A stored pulse-volume code outside the box's six stays
// until the user picks a volume.
class TestSequenceWidgetNIBPSimulation : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetNIBPSimulation(const Zv::PnqTestSequenceElementNIBPSimulation* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void numberOfTestsChanged(const QString& text);
    void heartRateChanged(const QString& text);
    void pulseIndexChanged(int index);

private:
    Zv::PnqTestSequenceElementNIBPSimulation m_element;
    ByteFieldKeeper* m_numberOfTests = nullptr;
    StepNumberField* m_heartRate = nullptr;
    PulseVolumeComboBox* m_pulseVolume = nullptr;
};
