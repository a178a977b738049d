#pragma once

class PatientConnectionLimitTable;
class QLineEdit;
class QWidget;
class TestConditionsWidget;

// The form of the patient leakage editors: "Duration:", its field and "s"; a flat group box
// "Test Conditions" with the condition boxes; a flat group box "Patient Connection Limits (µA)"
// with the limit table. Its texts belong to the context "TestSequenceWidgetPatientLeakage".
struct PatientLeakageForm
{
    QLineEdit* duration = nullptr;
    TestConditionsWidget* testConditions = nullptr;
    PatientConnectionLimitTable* patientConnectionLimits = nullptr;

    void build(QWidget* editor);
};
