#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/OCurveForm.h"
#include "testerdata/PnqTestSequenceElementMerritSetPreskSettings.h"

class OCurveSelection;
class PulseVolumeComboBox;
class StepNumberField;

// Editor of the vital-signs simulator's NIBP settings step (id 186): monitor, age group and
// systolic/diastolic pair from the O-curve library (the step carries the curve), pulse volume
// and heart rate. The age group is the pulse volume's scale.
class TestSequenceWidgetMerritSetPreskSettings : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetMerritSetPreskSettings(const Zv::PnqTestSequenceElementMerritSetPreskSettings* copy,
                                             QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    bool monitorIndexChanged(int index);
    void pressureIndexChanged(int index);
    void adultInfantIndexChanged(int index);
    void pulseVolumeChanged(int index);
    void heartRateChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementMerritSetPreskSettings m_element;
    OCurveForm m_form;
    PulseVolumeComboBox* m_pulseVolume = nullptr;
    StepNumberField* m_heartRate = nullptr;
    OCurveSelection* m_selection = nullptr;
};
