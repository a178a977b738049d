#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QVector>

namespace DX7 {

// A sampled defibrillator or pacer pulse (samples 4 µs apart) and the figures computed from it:
// the curve in ms and volts, energy, peak values, current and pulse width.
class DX7PulseProfile
{
    Q_DECLARE_TR_FUNCTIONS(DX7PulseProfile)

public:
    enum { SamplesPerSecond = 250000 };

    DX7PulseProfile(quint16 zeroLevel, float scale, float loadResistance, quint16 sampleCount = 0);

    // Takes the samples and computes the figures; throws "Sample Count zero when setting
    // profile data" when there are none.
    void setSamples(const QVector<quint16>& samples);
    void compute();

    quint16 sampleCount() const { return m_sampleCount; }
    const QVector<quint16>& samples() const { return m_samples; }
    const QVector<QPointF>& points() const { return m_points; }
    quint16 zeroLevel() const { return m_zeroLevel; }
    float scale() const { return m_scale; }
    float loadResistance() const { return m_loadResistance; }
    float energy() const { return m_energy; }
    float peak() const { return m_peak; }
    float peakCurrent() const { return m_peakCurrent; }
    float maximum() const { return m_maximum; }
    float minimum() const { return m_minimum; }
    float pulseWidth() const { return m_pulseWidth; }

private:
    quint16 m_sampleCount;
    QVector<quint16> m_samples;
    QVector<QPointF> m_points;
    quint16 m_zeroLevel;
    float m_scale;
    float m_loadResistance;
    float m_energy = 0;
    float m_peak = 0;
    float m_peakCurrent = 0;
    float m_maximum = 0;
    float m_minimum = 0;
    float m_pulseWidth = 0;
};

} // namespace DX7
