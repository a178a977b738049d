#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QString>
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

    // The figures as texts (C digits): defibrillator pulses in J, V, A and ms.
    QString energyText() const;           // one decimal
    QString peakText() const;             // rounded
    QString peakCurrentText() const;      // two decimals
    QString maximumText() const;          // rounded half away from zero
    QString minimumText() const;          // rounded half away from zero
    QString pulseWidthText() const;       // ms, one decimal
    // Pacer pulses on screen in mJ, mV and mA.
    QString pacerEnergyText() const;      // two decimals
    QString pacerPeakText() const;        // rounded
    QString pacerPeakCurrentText() const; // rounded
    QString pacerMaximumText() const;     // rounded half away from zero
    QString pacerMinimumText() const;     // rounded half away from zero
    // Pacer pulse voltages on certificates, in V with two decimals.
    QString peakVoltageText() const;
    QString maxVoltageText() const;
    QString minVoltageText() const;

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
