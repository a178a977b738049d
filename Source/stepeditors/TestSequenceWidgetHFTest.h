#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementESAHfTest.h"

class ComboBox;
class StepNumberField;
class QLineEdit;
class QSpinBox;

// Editor of an HF leakage step of the electrosurgical analyser: ESU on and off time, ESU power,
// test time, start delay, load resistance (whole ohms rounded up to a multiple of 5), pass/fail
// limit and the test configuration picked from the analyser's 21 HF codes (stored as list
// position + 1). A step whose number names no code (0 in a new step, or above 21) shows no code
// until one is picked.
class TestSequenceWidgetHFTest : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetHFTest(const Zv::PnqTestSequenceElementESAHfTest* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void esuOnTimeChanged(const QString& text);
    void esuOffTimeChanged(const QString& text);
    void esuPowerChanged(const QString& text);
    void durationChanged(const QString& text);
    void startDelayChanged(const QString& text);
    void loadResistanceChanged(int value);
    void passFailLimitChanged(const QString& text);
    void testConfigurationChanged(int index);

private:
    void buildForm();

    Zv::PnqTestSequenceElementESAHfTest m_element;
    QLineEdit* m_onTime = nullptr;
    QLineEdit* m_offTime = nullptr;
    QLineEdit* m_power = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_startDelay = nullptr;
    QSpinBox* m_load = nullptr;
    QLineEdit* m_limit = nullptr;
    ComboBox* m_configuration = nullptr;
    StepNumberField* m_onTimeValue = nullptr;
    StepNumberField* m_offTimeValue = nullptr;
    StepNumberField* m_powerValue = nullptr;
    StepNumberField* m_durationValue = nullptr;
    StepNumberField* m_startDelayValue = nullptr;
    StepNumberField* m_limitValue = nullptr;
};
