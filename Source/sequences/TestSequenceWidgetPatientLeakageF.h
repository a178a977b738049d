#pragma once

#include "sequences/PatientLeakageForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementPatientLeakageFTest.h"

class ByteFieldKeeper;

// Editor of a patient leakage step of F-type applied parts: duration, test conditions and the
// mains and single-fault limits of types BF and CF in the limit table.
class TestSequenceWidgetPatientLeakageF : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetPatientLeakageF(const Zv::PnqTestSequenceElementPatientLeakageFTest* copy, quint8 id, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);
    void conditionsModified();
    void variableModified();

private:
    PatientLeakageForm m_form;
    Zv::PnqTestSequenceElementPatientLeakageFTest m_element;
    ByteFieldKeeper* m_duration = nullptr;
};
