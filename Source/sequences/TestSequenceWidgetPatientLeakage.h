#pragma once

#include "sequences/PatientLeakageForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementPatientLeakageTest.h"

class ByteFieldKeeper;

// Editor of a patient or patient auxiliary leakage step: duration, test conditions and the
// twelve limits of types B, BF and CF in the limit table.
class TestSequenceWidgetPatientLeakage : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetPatientLeakage(const Zv::PnqTestSequenceElementPatientLeakageTest* copy, quint8 id,
                                     int equipmentClass, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);
    void conditionsModified();
    void variableModified();

private:
    PatientLeakageForm m_form;
    Zv::PnqTestSequenceElementPatientLeakageTest m_element;
    ByteFieldKeeper* m_duration = nullptr;
};
