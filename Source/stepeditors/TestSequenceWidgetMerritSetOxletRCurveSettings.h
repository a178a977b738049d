/*
 * Declares an editor that owns its step, the form showing it and a chooser tied to the curve
 * record inside that step.
 */
#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/OxletSettingsForm.h"
#include "stepeditors/SpO2RCurveChooser.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletRCurveSettings.h"

// Editor of the vital-signs simulator's SpO2 settings step (id 195) that carries the chosen
// monitor's whole R-curve record from the R-curve library.
class TestSequenceWidgetMerritSetOxletRCurveSettings : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetMerritSetOxletRCurveSettings(const Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings* copy,
                                                   QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;
    // Read-only view; the reference is good only as long as the editor.
    const SpO2RCurveChooser& chooser() const { return m_chooser; }

protected slots:
    void monitorIndexChanged(int index);
    void spo2Changed(const QString& text);
    void heartRateChanged(const QString& text);
    void perfusionChanged(const QString& text);
    void skinColourChanged(int index);
    void ledStateChanged(int index);

private:
    void connectFields();

    OxletSettingsForm m_form;
    // Must stay declared before m_chooser: members are constructed in declaration order, and the
    // chooser is given the address of m_element.rCurve.
    Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings m_element;
    SpO2RCurveChooser m_chooser;
};
