/*
 * Edits one patient leakage element that the widget holds itself. The constructor initialises
 * m_element from the id and the element passed in, fills the form from it and then connects the
 * fields. Edits reach the element by two routes: the slots store duration and conditions, while
 * the limit table works on the addresses of the limits. The slots then emit modified(), and
 * element() returns the edited state.
 */
#include "sequences/TestSequenceWidgetPatientLeakageF.h"

#include "assets/PatientConnectionLimitTable.h"
#include "sequences/ByteFieldKeeper.h"
#include "sequences/TestConditionsWidget.h"

#include <QLineEdit>

TestSequenceWidgetPatientLeakageF::TestSequenceWidgetPatientLeakageF(
    const Zv::PnqTestSequenceElementPatientLeakageFTest* copy, quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetPatientLeakage"));
    m_form.build(this);

    m_duration = new ByteFieldKeeper(m_form.duration, 0, 250, &m_element.duration);
    // textEdited reports typing only, so a text set by code does not count as a modification.
    connect(m_form.duration, &QLineEdit::textEdited, this, &TestSequenceWidgetPatientLeakageF::durationChanged);
    m_form.testConditions->setConditions(m_element.conditions.available, m_element.conditions.selected);
    connect(m_form.testConditions, &TestConditionsWidget::modified, this,
            &TestSequenceWidgetPatientLeakageF::conditionsModified);
    // Without AC or DC: the columns of mains and single-fault limits.
    m_form.patientConnectionLimits->addLimit(&m_element.bfMainsLimit, 2, 0, 1);
    m_form.patientConnectionLimits->addLimit(&m_element.bfSfcLimit, 2, 0, 2);
    m_form.patientConnectionLimits->addLimit(&m_element.cfMainsLimit, 3, 0, 1);
    m_form.patientConnectionLimits->addLimit(&m_element.cfSfcLimit, 3, 0, 2);
    connect(m_form.patientConnectionLimits, &PatientConnectionLimitTable::variableModified, this,
            &TestSequenceWidgetPatientLeakageF::variableModified);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetPatientLeakageF::element()
{
    // Points into this widget: it must not be deleted, nor used after the widget is gone.
    return &m_element;
}

void TestSequenceWidgetPatientLeakageF::durationChanged(const QString& text)
{
    if (m_duration->store(text))
        emit modified();
}

void TestSequenceWidgetPatientLeakageF::conditionsModified()
{
    m_element.conditions.selected = m_form.testConditions->conditions();
    emit modified();
}

void TestSequenceWidgetPatientLeakageF::variableModified()
{
    emit modified();
}
