/*
 * Declares an editor that pairs ten combo boxes and line edits with one patient-settings record
 * held inside the widget. Changes arrive through one slot for each input: combo boxes report a row
 * index, line edits the text as a string. The record is a member by value, so its full definition
 * is included here, while the inputs are mere pointers and need just the forward declarations
 * above the class.
 */
#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementMerritSetPatSimSettings.h"

class EcgBaseImpComboBox;
class EcgDeltaImpComboBox;
class EcgPatTempComboBox;
class EcgRespirationRateComboBox;
class EcgWaveAmplitudeComboBox;
class EcgWaveformComboBox;
class QLineEdit;

// Editor of the vital-signs simulator's patient settings step (id 188): ECG rhythm, heart rate
// and amplitude, blood pressure, temperature probe, respiration and apnoea. The record's ten
// trailing bytes pass through unchanged.
class TestSequenceWidgetMerritSetPATSimSettings : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetMerritSetPATSimSettings(const Zv::PnqTestSequenceElementMerritSetPatSimSettings* copy,
                                              QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void waveformChanged(int index);
    void heartRateChanged(const QString& text);
    void ecgAmplitudeChanged(int index);
    void systolicChanged(const QString& text);
    void diastolicChanged(const QString& text);
    void temperatureChanged(int index);
    void respirationRateChanged(int index);
    void baseImpedanceChanged(int index);
    void deltaImpedanceChanged(int index);
    void apnoeaDurationChanged(const QString& text);
    void apnoeaIntervalChanged(const QString& text);

private:
    void buildForm();

    // Held by value, so it lives exactly as long as the editor; the constructor's source pointer
    // is const and cannot be edited through.
    Zv::PnqTestSequenceElementMerritSetPatSimSettings m_element;
    // This and the input pointers below stay null until the form's widgets exist, so no slot may
    // use them earlier.
    EcgWaveformComboBox* m_waveform = nullptr;
    QLineEdit* m_heartRate = nullptr;
    EcgWaveAmplitudeComboBox* m_amplitude = nullptr;
    QLineEdit* m_systolic = nullptr;
    QLineEdit* m_diastolic = nullptr;
    EcgPatTempComboBox* m_temperature = nullptr;
    EcgRespirationRateComboBox* m_respirationRate = nullptr;
    EcgBaseImpComboBox* m_baseImpedance = nullptr;
    EcgDeltaImpComboBox* m_deltaImpedance = nullptr;
    QLineEdit* m_apnoeaDuration = nullptr;
    QLineEdit* m_apnoeaInterval = nullptr;
};
