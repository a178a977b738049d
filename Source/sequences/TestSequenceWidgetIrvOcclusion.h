#pragma once

#include "sequences/InfusionStepForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"

class QComboBox;
class QLabel;
class QLineEdit;
class CW_QDoubleSpinBox;

// Editor of the infusion analyser's occlusion step (id 236): the pump's expected occlusion
// pressure with its upper and lower limits. The element holds the pressure in mmHg and the
// limits in whole mmHg; the three boxes show them in the step's unit. Showing the values in a
// unit, on opening or when the user picks another unit, stores nothing: only the user's edit of
// a box goes into the element.
class TestSequenceWidgetIrvOcclusion : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetIrvOcclusion(const Zv::PnqTestSequenceElementIrvenaOcclusion* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void changedTestName(const QString& text);
    void changedInfusionPumpType(int index);
    void changedPumpPressure(double value);
    void changedPumpPressureType(int index);
    void changedUpperLimit(double value);
    void changedLowerLimit(double value);

private:
    void buildForm();
    // Shows the stored pressure and limits, their range and step in the stored unit.
    void showPressures();
    // A limit as typed in the current unit: whole mmHg, truncated toward zero.
    qint32 limitInMmHg(double value) const;

    InfusionPressureBoxes m_pressures;

    QLineEdit* testName = nullptr;
    QComboBox* comboInfusionPumpType = nullptr;
    CW_QDoubleSpinBox* spinPumpPressure = nullptr;
    QComboBox* comboPumpPressureType = nullptr;
    CW_QDoubleSpinBox* spinUpperLimit = nullptr;
    QLabel* labelUpperLimitType = nullptr;
    CW_QDoubleSpinBox* spinLowerLimit = nullptr;
    QLabel* labelLowerLimitType = nullptr;

    Zv::PnqTestSequenceElementIrvenaOcclusion m_element;
};
