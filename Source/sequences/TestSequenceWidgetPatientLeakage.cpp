/*
 * Connects the patient leakage form to the widget's own copy of the step, m_element. The duration
 * keeper and the limit table are given addresses inside m_element, while the selected conditions
 * are copied back by their slot. The slots report edits through modified(), and element() returns
 * the copy with those edits in it.
 */
#include "sequences/TestSequenceWidgetPatientLeakage.h"

#include "assets/PatientConnectionLimitTable.h"
#include "sequences/ByteFieldKeeper.h"
#include "sequences/TestConditionsWidget.h"

#include <QLineEdit>

TestSequenceWidgetPatientLeakage::TestSequenceWidgetPatientLeakage(
    const Zv::PnqTestSequenceElementPatientLeakageTest* copy, quint8 id, int equipmentClass, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, equipmentClass, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetPatientLeakage"));
    m_form.build(this);

    m_duration = new ByteFieldKeeper(m_form.duration, 0, 250, &m_element.duration);
    connect(m_form.duration, &QLineEdit::textEdited, this, &TestSequenceWidgetPatientLeakage::durationChanged);
    m_form.testConditions->setConditions(m_element.conditions.available, m_element.conditions.selected);
    connect(m_form.testConditions, &TestConditionsWidget::modified, this,
            &TestSequenceWidgetPatientLeakage::conditionsModified);
    // Per connection class (B, BF, CF) the element holds mains AC, mains DC, single-fault AC,
    // single-fault DC.
    for (int connection = 0; connection < 3; ++connection) {
        // The array puts AC and DC side by side, the table call takes the current type (1 AC, 2
        // DC) before the condition (1 mains, 2 single fault), hence the offsets 0, 2, 1, 3. For
        // BF, connection is 1 and limits starts at element 4, so its mains DC limit is element 5
        // and is added as 2, 2, 1.
        double* limits = m_element.limits + 4 * connection;
        m_form.patientConnectionLimits->addLimit(limits + 0, connection + 1, 1, 1);
        m_form.patientConnectionLimits->addLimit(limits + 2, connection + 1, 1, 2);
        m_form.patientConnectionLimits->addLimit(limits + 1, connection + 1, 2, 1);
        m_form.patientConnectionLimits->addLimit(limits + 3, connection + 1, 2, 2);
    }
    connect(m_form.patientConnectionLimits, &PatientConnectionLimitTable::variableModified, this,
            &TestSequenceWidgetPatientLeakage::variableModified);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetPatientLeakage::element()
{
    return &m_element;
}

void TestSequenceWidgetPatientLeakage::durationChanged(const QString& text)
{
    if (m_duration->store(text))
        emit modified();
}

void TestSequenceWidgetPatientLeakage::conditionsModified()
{
    m_element.conditions.selected = m_form.testConditions->conditions();
    emit modified();
}

// Has no value to store: the table works on the limits through the addresses it was given, so the
// signal is only passed on.
void TestSequenceWidgetPatientLeakage::variableModified()
{
    emit modified();
}
