/*
 * Edits a simulator settings step that keeps its monitor as a list index and a name. The
 * constructor builds the form, shows the stored values and only then connects the slots, which
 * copy edits into m_element and emit modified(). Changes to the monitor and skin colour are
 * dropped first if the box turns them back. element() hands out that same m_element, so it
 * reflects the edits so far.
 */
#include "stepeditors/TestSequenceWidgetMerritSetOxletSettings.h"

#include "assets/ComboBox.h"
#include "stepeditors/LedStateComboBox.h"
#include "stepeditors/SkinColourComboBox.h"
#include "stepeditors/SpO2MonitorList.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QLineEdit>

TestSequenceWidgetMerritSetOxletSettings::TestSequenceWidgetMerritSetOxletSettings(
    const Zv::PnqTestSequenceElementMerritSetOxletSettings* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    m_form.build(this);
    m_form.showNumbers(m_element.spo2, m_element.heartRate, m_element.perfusion);
    stepEditorShowIndex(m_form.skinColour, m_element.skinColour);
    stepEditorShowIndex(m_form.ledState, m_element.ledState);
    // The stored index alone picks the entry; the stored name is not looked at.
    stepEditorShowIndex(m_form.monitorName, m_element.monitorIndex);
    connectFields();
}

// Called last by the constructor: currentIndexChanged also fires when code sets an index, so
// earlier connections would have the display of stored values write back and emit modified().
void TestSequenceWidgetMerritSetOxletSettings::connectFields()
{
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletSettings::monitorIndexChanged);
    connect(m_form.spo2, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletSettings::spo2Changed);
    connect(m_form.heartRate, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletSettings::heartRateChanged);
    connect(m_form.perfusion, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletSettings::perfusionChanged);
    connect(m_form.skinColour, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletSettings::skinColourChanged);
    connect(m_form.ledState, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletSettings::ledStateChanged);
}

// Points into the widget; the caller must not delete it or keep it beyond the editor's life.
Zv::PnqTestSequenceElement* TestSequenceWidgetMerritSetOxletSettings::element()
{
    return &m_element;
}

void TestSequenceWidgetMerritSetOxletSettings::monitorIndexChanged(int index)
{
    if (stepEditorTurnsBack(m_form.monitorName))
        return;
    // Name and index go in through one call that receives both addresses, so both can be set from
    // the same entry.
    SpO2MonitorList::storeChoice(m_form.monitorName, index, &m_element.monitorName, &m_element.monitorIndex);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletSettings::spo2Changed(const QString& text)
{
    m_element.spo2 = stepEditorWholeNumber(text, 100);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletSettings::heartRateChanged(const QString& text)
{
    m_element.heartRate = quint16(stepEditorWholeNumber(text, 255));
    emit modified();
}

void TestSequenceWidgetMerritSetOxletSettings::perfusionChanged(const QString& text)
{
    m_element.perfusion = stepEditorWholeNumber(text, 20);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletSettings::skinColourChanged(int index)
{
    if (stepEditorTurnsBack(m_form.skinColour))
        return;
    m_element.skinColour = quint8(index);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletSettings::ledStateChanged(int index)
{
    m_element.ledState = quint8(index);
    emit modified();
}
