#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementAppliedPartLeakageTest.h"

class ByteFieldKeeper;
class QLineEdit;

// Editor of an applied-part leakage step (ids 71, 72): duration, BF and CF limits in
// microamperes. The duration is stored when its editing finishes.
class TestSequenceWidgetAPLeakage : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetAPLeakage(const Zv::PnqTestSequenceElementAppliedPartLeakageTest* copy, quint8 id,
                                QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged();
    void bfPassFailLimitChanged(const QString& text);
    void cfPassFailLimitChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementAppliedPartLeakageTest m_element;
    QLineEdit* m_durationField = nullptr;
    ByteFieldKeeper* m_duration = nullptr;
};
