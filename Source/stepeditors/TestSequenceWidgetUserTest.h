#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"

class ComboBox;
class QLineEdit;

// Editor of a user test step (id 253): the test's name and the units its result is entered in.
// Both are kept as 8-bit (Latin-1) texts; another character becomes "?".
class TestSequenceWidgetUserTest : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetUserTest(const Zv::PnqTestSequenceElementUserTest* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void testNameChanged(const QString& text);
    void testUnitsChanged(const QString& text);

private:
    void buildForm();
    void fillUnits();

    Zv::PnqTestSequenceElementUserTest m_element;
    QLineEdit* m_testName = nullptr;
    ComboBox* m_testUnits = nullptr;
};
