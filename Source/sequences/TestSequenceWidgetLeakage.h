#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementLeakageTest.h"

class ByteFieldKeeper;
class QLineEdit;
class TestConditionsWidget;

// Editor of an earth, enclosure, chassis or equipment leakage step: duration, mains and
// single-fault limits in microamperes, test conditions.
class TestSequenceWidgetLeakage : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetLeakage(const Zv::PnqTestSequenceElementLeakageTest* copy, quint8 id, int equipmentClass,
                              QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationEdited(const QString& text);
    void limitEdited(const QString& text);
    void sfcLimitEdited(const QString& text);
    void conditionsModified();

private:
    Zv::PnqTestSequenceElementLeakageTest m_element;
    ByteFieldKeeper* m_duration = nullptr;
    TestConditionsWidget* m_conditions = nullptr;
};
