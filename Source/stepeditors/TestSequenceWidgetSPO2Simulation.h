/*
 * Declares an editor that owns its element by value and reaches its input fields through pointers,
 * with one slot for each editable value.
 */
#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementSPO2Simulation.h"

class ByteFieldKeeper;
class LedStateComboBox;
class QLabel;
class QLineEdit;
class SkinColourComboBox;

// Editor of the SpO2 simulation steps (ids 181, 183, 184): oxygen saturation, heart rate,
// perfusion, skin colour and LED state, and for id 181 the duration.
class TestSequenceWidgetSPO2Simulation : public TestSequenceWidget
{
    Q_OBJECT
public:
    // The id goes into the element and also decides whether the duration is shown.
    TestSequenceWidgetSPO2Simulation(const Zv::PnqTestSequenceElementSPO2Simulation* copy, quint8 id,
                                     QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);
    void spo2Changed(const QString& text);
    void heartRateChanged(const QString& text);
    void perfusionChanged(const QString& text);
    void skinColourChanged(int index);
    void ledStateChanged(int index);

private:
    void buildForm();

    // The duration keeper and the callers of element() hold pointers into this object, so it has
    // to stay in place while the widget lives.
    Zv::PnqTestSequenceElementSPO2Simulation m_element;
    // Null until buildForm() has run.
    QLabel* m_durationLabel = nullptr;
    QLineEdit* m_duration = nullptr;
    QLabel* m_durationUnits = nullptr;
    QLineEdit* m_spo2 = nullptr;
    QLineEdit* m_heartRate = nullptr;
    QLineEdit* m_perfusion = nullptr;
    SkinColourComboBox* m_skinColour = nullptr;
    LedStateComboBox* m_ledState = nullptr;
    // Created in the constructor after buildForm(), since it needs the finished duration field.
    ByteFieldKeeper* m_durationKeeper = nullptr;
};
