#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementDextanEnergy.h"

// Viewer of a step of the older defibrillator analyser (ids 229, 230, 233, 234): shows the step's
// name and kind and hands the step back exactly as it was given.
class TestSequenceWidgetDxEnergy : public TestSequenceWidget
{
    Q_OBJECT
public:
    // Without an element to copy the step is a defibrillator test (id 229) with an empty name and
    // clear flags.
    TestSequenceWidgetDxEnergy(const Zv::PnqTestSequenceElementDextanEnergy* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void testStepNameChanged(const QString& text);
    void testTypeChanged(const QString& text);
    void testFunctionChanged(const QString& text);
    void testNominalLoadChanged(const QString& text);
    void testNominalEnergyChanged(const QString& text);
    void testEnergyLowerLimitChanged(const QString& text);
    void testEnergyUpperLimitChanged(const QString& text);
    void testECGWaveformChanged(const QString& text);
    void testECGHeartRateChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementDextanEnergy m_element;
};
