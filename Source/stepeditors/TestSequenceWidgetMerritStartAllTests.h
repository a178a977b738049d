#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementMerritStartAllTests.h"

class ByteFieldKeeper;
class QLineEdit;

// Editor of the vital-signs simulator's "Start All Tests" step (id 189): the test's duration.
// Only a duration of 1 to 255 seconds is stored; a field left empty or at 0 shows the stored one
// again.
class TestSequenceWidgetMerritStartAllTests : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetMerritStartAllTests(const Zv::PnqTestSequenceElementMerritStartAllTests* copy,
                                          QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementMerritStartAllTests m_element;
    QLineEdit* m_duration = nullptr;
    ByteFieldKeeper* m_durationKeeper = nullptr;
};
