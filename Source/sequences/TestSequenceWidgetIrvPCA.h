#pragma once

#include "sequences/InfusionStepForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementIrvenaPCA.h"

class QLineEdit;
class QSpinBox;
class CW_QDoubleSpinBox;

// Editor of the infusion analyser's patient-controlled analgesia step (id 237): basal flow rate,
// bolus and total volume, error limits and the duration. Showing the stored step stores nothing:
// a stored value the box cannot show stays as it was until the user edits the box.
class TestSequenceWidgetIrvPCA : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetIrvPCA(const Zv::PnqTestSequenceElementIrvenaPCA* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void changedTestName(const QString& text);
    void changedBasalFlowRate(double value);
    void changedBolusVolume(double value);
    void changedTotalVolume(int value);
    void changedUpperLimit(int value);
    void changedLowerLimit(int value);
    void changedDurationType(int index);
    void changedDurationVolume(double value);
    void changedDurationHours(int value);
    void changedDurationMinutes(int value);
    void changedDurationSeconds(int value);

private:
    void buildForm();

    QLineEdit* testName = nullptr;
    CW_QDoubleSpinBox* spinBasalFlowRate = nullptr;
    CW_QDoubleSpinBox* spinBolusVolume = nullptr;
    QSpinBox* spinTotalVolume = nullptr;
    QSpinBox* spinUpperLimit = nullptr;
    QSpinBox* spinLowerLimit = nullptr;
    InfusionDurationForm m_duration;

    Zv::PnqTestSequenceElementIrvenaPCA m_element;
    // True while the stored values are put into the boxes.
    bool m_showing = false;
};
