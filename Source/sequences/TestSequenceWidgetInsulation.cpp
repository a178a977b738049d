/*
 * Fills a DurationLimitForm with the texts for an insulation step and ties its three inputs to the
 * copied element. Duration and number of tests go through ByteFieldKeepers, and modified is
 * emitted for them only when store() returns true. The limit is a spin box whose value is written
 * straight to the element.
 */
#include "sequences/TestSequenceWidgetInsulation.h"

#include "sequences/ByteFieldKeeper.h"
#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QLineEdit>

TestSequenceWidgetInsulation::TestSequenceWidgetInsulation(const Zv::PnqTestSequenceElementInsulationTest* copy,
                                                           quint8 id, int equipmentClass, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, equipmentClass, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetInsulation"));
    DurationLimitForm::Texts texts;
    texts.durationLabel = tr("Duration:", "Label for field for input of test duration");
    texts.durationTip = tr("The duration of the test",
                           "Tooltip: Indicates to user that this shows the limit past which the test will be failed");
    texts.limitLabel = tr("Pass / Fail Limit:", "Label for field for entering a value coverning test failure");
    texts.limitUnit = Zv::megohmUnit();
    texts.numberOfTestsLabel = tr("Number of Tests:",
                                  "Label for field for entering a value for the number of tests to be carried out");
    texts.numberOfTestsTip = tr("The number of tests carried out",
                                "Tooltip: Indicates to user that this shows the number of tests done");
    // Has to come before the lines below, which use the fields of m_form.
    m_form.build(this, texts, "spinnerPassFailLimit");
    setTabOrder(m_form.duration, m_form.numberOfTests);
    setTabOrder(m_form.numberOfTests, m_form.limit);

    m_duration = new ByteFieldKeeper(m_form.duration, 1, 255, &m_element.duration);
    connect(m_form.duration, &QLineEdit::textEdited, this, &TestSequenceWidgetInsulation::durationChanged);
    m_numberOfTests = new ByteFieldKeeper(m_form.numberOfTests, 1, 255, &m_element.numberOfTests);
    connect(m_form.numberOfTests, &QLineEdit::textEdited, this, &TestSequenceWidgetInsulation::numberOfTestsChanged);
    // The range is set first because setValue() clamps to it, and the connection comes last so
    // that a clamped value is not written back: a stored limit of 0.001 would show as 0.01 and
    // stay 0.001 in the element until the user changes the box.
    m_form.limit->setRange(0.01, 100.0);
    m_form.limit->setValue(m_element.limit);
    connect(m_form.limit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetInsulation::passFailLimitChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetInsulation::element()
{
    return &m_element;
}

void TestSequenceWidgetInsulation::durationChanged(const QString& text)
{
    if (m_duration->store(text))
        emit modified();
}

// The value is stored without a check of its own, since the box keeps it between 0.01 and 100.0.
void TestSequenceWidgetInsulation::passFailLimitChanged(double value)
{
    m_element.limit = value;
    emit modified();
}

void TestSequenceWidgetInsulation::numberOfTestsChanged(const QString& text)
{
    if (m_numberOfTests->store(text))
        emit modified();
}
