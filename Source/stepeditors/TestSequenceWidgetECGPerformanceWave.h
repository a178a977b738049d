/*
 * Declares an editor that holds its step's element by value, so edits stay in the editor's own
 * copy.
 */
#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementECGPerformanceWaveTest.h"

class EcgFrequencyValidator;
class EcgWaveAmplitudeComboBox;
class PerformanceWaveformComboBox;
class QLineEdit;

// Editor of the vital-signs simulator's ECG performance wave step (id 193): the wave's shape,
// frequency and amplitude and the test's duration.
class TestSequenceWidgetECGPerformanceWave : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetECGPerformanceWave(const Zv::PnqTestSequenceElementECGPerformanceWaveTest* copy,
                                         QWidget* parent);

    // Points into this editor, so the caller must not delete it.
    Zv::PnqTestSequenceElement* element() override;

protected slots:
    // Both index slots ignore changes while their box is read-only.
    void waveformIndexChanged(int index);
    void waveFrequencyChanged();
    void waveAmplitudeChanged(int index);
    void durationChanged(const QString& text);

private:
    void buildForm();

    Zv::PnqTestSequenceElementECGPerformanceWaveTest m_element;
    PerformanceWaveformComboBox* m_waveform = nullptr;
    QLineEdit* m_waveFrequency = nullptr;
    // Kept beside the field because waveFrequencyChanged() reads the text through it.
    EcgFrequencyValidator* m_frequencyValidator = nullptr;
    EcgWaveAmplitudeComboBox* m_waveAmplitude = nullptr;
    // Its text is stored at each edit, unlike the frequency's.
    QLineEdit* m_duration = nullptr;
};
