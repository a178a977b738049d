#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/OxletSettingsForm.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletSettings.h"

// Editor of the vital-signs simulator's SpO2 settings step (id 187) that names the monitor by its
// text and its place in the monitor list.
class TestSequenceWidgetMerritSetOxletSettings : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetMerritSetOxletSettings(const Zv::PnqTestSequenceElementMerritSetOxletSettings* copy,
                                             QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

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
    Zv::PnqTestSequenceElementMerritSetOxletSettings m_element;
};
