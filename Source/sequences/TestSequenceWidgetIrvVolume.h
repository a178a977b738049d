#pragma once

#include "sequences/InfusionStepForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class CW_QDoubleSpinBox;

// Editor of the infusion analyser's flow-rate and volume step (id 235). The element holds the
// back pressure in mmHg; the box shows it in the step's unit. Showing a value stores nothing:
// only the user's edit of a box goes into the element.
class TestSequenceWidgetIrvVolume : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetIrvVolume(const Zv::PnqTestSequenceElementIrvenaVolume* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void changedTestName(const QString& text);
    void changedFlowRate(double value);
    void changedBackPressure(double value);
    void changedBackPressureType(int index);
    void changedSamplingWindow(int value);
    void changedUpperLimit(int value);
    void changedLowerLimit(int value);
    void changedErrorType(int index);
    void changedExpectedVolume(double value);
    void changedDurationType(int index);
    void changedDurationVolume(double value);
    void changedDurationHours(int value);
    void changedDurationMinutes(int value);
    void changedDurationSeconds(int value);

private:
    void buildForm();
    // Sets the expected volume to what the flow rate delivers in the set time.
    void updateExpectedVolume();
    // Shows the stored back pressure, its range and step in the stored unit.
    void showBackPressure();

    InfusionPressureBoxes m_backPressure;

    QLineEdit* testName = nullptr;
    CW_QDoubleSpinBox* spinFlowRate = nullptr;
    CW_QDoubleSpinBox* spinBackPressure = nullptr;
    QComboBox* comboBackPressureType = nullptr;
    QSpinBox* spinSamplingWindow = nullptr;
    QSpinBox* spinUpperLimit = nullptr;
    QSpinBox* spinLowerLimit = nullptr;
    QComboBox* comboErrorType = nullptr;
    CW_QDoubleSpinBox* spinnerExpectedVolume = nullptr;
    QLabel* labelExpectedVolumeML = nullptr;
    InfusionDurationForm m_duration;

    Zv::PnqTestSequenceElementIrvenaVolume m_element;
};
