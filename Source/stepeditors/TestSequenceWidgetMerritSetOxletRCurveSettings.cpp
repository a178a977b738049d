/*
 * Edits a simulator settings step together with the R-curve of the chosen monitor. The form shows
 * the numbers, skin colour and LED state, and their slots write directly into m_element. The
 * monitor box is left to m_chooser, which works on m_element.rCurve through the address it got at
 * construction. The slots end in modified(), the monitor's only when the chooser reports true and
 * the skin colour's only when the change is not turned back.
 */
#include "stepeditors/TestSequenceWidgetMerritSetOxletRCurveSettings.h"

#include "assets/ComboBox.h"
#include "stepeditors/LedStateComboBox.h"
#include "stepeditors/RCurveErrorBox.h"
#include "stepeditors/SkinColourComboBox.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QLineEdit>

// The order matters: build() creates the widgets, load() works on the monitor box, and the stored
// values are shown before connectFields() so that showing them stores nothing. settle() comes
// after the connections, so an index change it makes in the monitor box can reach
// monitorIndexChanged().
TestSequenceWidgetMerritSetOxletRCurveSettings::TestSequenceWidgetMerritSetOxletRCurveSettings(
    const Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
    , m_chooser(&m_element.rCurve)
{
    m_form.build(this);
    const QStringList errors = m_chooser.load(m_form.monitorName);
    if (!errors.isEmpty())
        showRCurveErrors(tr("Errors during parsing of R-Curves\n\n"), errors);
    m_form.showNumbers(m_element.spo2, m_element.heartRate, m_element.perfusion);
    stepEditorShowIndex(m_form.skinColour, m_element.skinColour);
    stepEditorShowIndex(m_form.ledState, m_element.ledState);
    m_chooser.showCurveName();
    connectFields();
    m_chooser.settle();
}

void TestSequenceWidgetMerritSetOxletRCurveSettings::connectFields()
{
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletRCurveSettings::monitorIndexChanged);
    connect(m_form.spo2, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletRCurveSettings::spo2Changed);
    connect(m_form.heartRate, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletRCurveSettings::heartRateChanged);
    connect(m_form.perfusion, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritSetOxletRCurveSettings::perfusionChanged);
    connect(m_form.skinColour, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletRCurveSettings::skinColourChanged);
    connect(m_form.ledState, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetMerritSetOxletRCurveSettings::ledStateChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetMerritSetOxletRCurveSettings::element()
{
    return &m_element;
}

// Writes nothing itself: the chooser holds the address of the curve record, and its result says
// whether there is a change to announce.
void TestSequenceWidgetMerritSetOxletRCurveSettings::monitorIndexChanged(int index)
{
    if (m_chooser.choose(index))
        emit modified();
}

void TestSequenceWidgetMerritSetOxletRCurveSettings::spo2Changed(const QString& text)
{
    m_element.spo2 = stepEditorWholeNumber(text, 100);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletRCurveSettings::heartRateChanged(const QString& text)
{
    m_element.heartRate = quint16(stepEditorWholeNumber(text, 255));
    emit modified();
}

void TestSequenceWidgetMerritSetOxletRCurveSettings::perfusionChanged(const QString& text)
{
    m_element.perfusion = stepEditorWholeNumber(text, 20);
    emit modified();
}

// A change that the box turns back must leave the step alone, so the check precedes both the store
// and the signal.
void TestSequenceWidgetMerritSetOxletRCurveSettings::skinColourChanged(int index)
{
    if (stepEditorTurnsBack(m_form.skinColour))
        return;
    m_element.skinColour = quint8(index);
    emit modified();
}

void TestSequenceWidgetMerritSetOxletRCurveSettings::ledStateChanged(int index)
{
    m_element.ledState = quint8(index);
    emit modified();
}
