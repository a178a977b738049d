/*
 * Edits one resistance element that the widget holds itself. The constructor initialises m_element
 * from the element passed in, builds the form with translated texts, shows the values and connects
 * the fields last. From then on each slot writes its field's value into m_element and emits
 * modified(); the two byte fields go through their keepers, the limit is written directly.
 * element() gives access to the result.
 */
#include "sequences/TestSequenceWidgetResistance.h"

#include "sequences/ByteFieldKeeper.h"
#include "core/CW_QDoubleSpinBox.h"

#include <QLineEdit>

TestSequenceWidgetResistance::TestSequenceWidgetResistance(const Zv::PnqTestSequenceElementResistanceTest* copy,
                                                           quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetResistance"));
    DurationLimitForm::Texts texts;
    texts.durationLabel = tr("Duration:", "Label of field for input of test duration");
    texts.durationTip = tr("The duration of the test", "Tooltip: Indicates to user that this shows the test duration");
    texts.limitLabel = tr("Pass / Fail Limit:", "Label of field for entering a value governing test failure");
    //: Unit of the earth-bond limit, ohm
    texts.limitUnit = tr("\u03a9");
    texts.numberOfTestsLabel = tr("Number of Tests:",
                                  "Label of field for entering a value for the number of tests to be carried out");
    m_form.build(this, texts, "passFailLimitSpinner");
    // The two calls form a chain: the second must start at the field where the first ended, giving
    // duration, limit, number of tests.
    setTabOrder(m_form.duration, m_form.limit);
    setTabOrder(m_form.limit, m_form.numberOfTests);

    m_duration = new ByteFieldKeeper(m_form.duration, 1, 255, &m_element.duration);
    connect(m_form.duration, &QLineEdit::textEdited, this, &TestSequenceWidgetResistance::durationChanged);
    m_form.limit->setRange(0.0, 1.0);
    m_form.limit->setValue(m_element.limit);
    // Connected after setValue(), so that showing the stored limit neither writes it back nor
    // emits modified().
    connect(m_form.limit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetResistance::passFailLimitChanged);
    m_numberOfTests = new ByteFieldKeeper(m_form.numberOfTests, 1, 255, &m_element.numberOfTests);
    connect(m_form.numberOfTests, &QLineEdit::textEdited, this, &TestSequenceWidgetResistance::numberOfTestsChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetResistance::element()
{
    return &m_element;
}

void TestSequenceWidgetResistance::durationChanged(const QString& text)
{
    // When store() returns false, nobody is told of a modification.
    if (m_duration->store(text))
        emit modified();
}

void TestSequenceWidgetResistance::passFailLimitChanged(double value)
{
    // No check here: the spin box keeps the value within 0.0 to 1.0.
    m_element.limit = value;
    emit modified();
}

void TestSequenceWidgetResistance::numberOfTestsChanged(const QString& text)
{
    if (m_numberOfTests->store(text))
        emit modified();
}
