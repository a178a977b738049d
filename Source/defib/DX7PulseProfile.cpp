/*
 * Turns raw pulse samples into a curve and its figures, then formats those figures. setSamples()
 * stores the samples and runs compute(), which fills the members that the text methods read, so
 * the texts show zeros until then. Figures are held in base units (J, V, A, s); the text methods
 * scale by 1000 where milli-units are wanted.
 */
#include "defib/DX7PulseProfile.h"

#include "defib/DX7NumberText.h"

#include "defib/DX7Error.h"

#include <cmath>
#include <cstdlib>

namespace DX7 {

DX7PulseProfile::DX7PulseProfile(quint16 zeroLevel, float scale, float loadResistance, quint16 sampleCount)
    : m_sampleCount(sampleCount)
    , m_zeroLevel(zeroLevel)
    , m_scale(scale)
    , m_loadResistance(loadResistance)
{
}

void DX7PulseProfile::setSamples(const QVector<quint16>& samples)
{
    // A count of 0 means "take it from the samples", capped at what a quint16 holds. Once set, the
    // count stays and also limits later calls.
    if (m_sampleCount == 0)
        m_sampleCount = quint16(qMin(samples.size(), 0xFFFF));
    if (m_sampleCount == 0 || samples.isEmpty())
        throwError(tr("Sample Count zero when setting profile data"));
    m_samples = samples;
    compute();
}

void DX7PulseProfile::compute()
{
    // The figures cover the samples held, at most sampleCount of them.
    const int count = qMin<int>(m_sampleCount, m_samples.size());
    const quint16* s = m_samples.constData();
    int peakSample = 0;
    // The load is a divisor for energy and current; with a zero load the points and these figures
    // stay as they were.
    if (m_loadResistance != 0) {
        m_points.clear();
        m_points.reserve(count);
        int high = 0;
        int low = 65535;
        quint64 sum = 0;
        for (int i = 0; i < count; ++i) {
            high = qMax<int>(high, s[i]);
            low = qMin<int>(low, s[i]);
            // The difference is signed, since samples may lie below the zero level; squares are
            // summed as integers so that no precision is lost before the final scaling.
            const qint64 d = qint64(s[i]) - m_zeroLevel;
            sum += quint64(d * d);
            m_points.append(QPointF(i * 0.004, double(float(d) * m_scale)));
        }
        // The sum of U² / R over the sample interval. With zero level 2000, scale 0.5, load 50 and
        // samples 2000, 2400, 3000, 2100 the squares add up to 1170000, giving 292500 / 12500000 =
        // 0.0234 J; the peak is 500 V and the current 10 A.
        m_energy = float(sum) * m_scale * m_scale / (m_loadResistance * float(SamplesPerSecond));
        m_maximum = float(high - m_zeroLevel) * m_scale;
        m_minimum = float(low - m_zeroLevel) * m_scale;
        if (std::fabs(m_minimum) > std::fabs(m_maximum)) {
            m_peak = std::fabs(m_minimum);
            peakSample = low;
        } else {
            m_peak = std::fabs(m_maximum);
            peakSample = high;
        }
        m_peakCurrent = m_peak / m_loadResistance;
    }
    // The pulse spans the first to the last sample more than a tenth of the peak's deviation from
    // zero level. In the example above the band is 1900 to 2100, so only 2400 and 3000 lie outside
    // and the width is 2 / 250000 s = 8 µs. Dips back into the band between the two ends still
    // count.
    const int t = std::abs(peakSample - int(m_zeroLevel)) / 10;
    const int bandLow = int(m_zeroLevel) - t;
    const int bandHigh = int(m_zeroLevel) + t;
    auto outside = [bandLow, bandHigh](int value) { return value < bandLow || value > bandHigh; };
    int first = 0;
    while (first < count && !outside(s[first]))
        ++first;
    int last = count - 1;
    while (last > first && !outside(s[last]))
        --last;
    if (last > first)
        m_pulseWidth = float(last - first + 1) / float(SamplesPerSecond);
}

QString DX7PulseProfile::energyText() const
{
    return DX7NumberText::fixed(m_energy, 1);
}

QString DX7PulseProfile::peakText() const
{
    return DX7NumberText::rounded(m_peak);
}

QString DX7PulseProfile::peakCurrentText() const
{
    return DX7NumberText::fixed(m_peakCurrent, 2);
}

QString DX7PulseProfile::maximumText() const
{
    return DX7NumberText::roundedAwayFromZero(m_maximum);
}

QString DX7PulseProfile::minimumText() const
{
    return DX7NumberText::roundedAwayFromZero(m_minimum);
}

QString DX7PulseProfile::pulseWidthText() const
{
    return DX7NumberText::fixed(double(m_pulseWidth) * 1000, 1);
}

QString DX7PulseProfile::pacerEnergyText() const
{
    return DX7NumberText::fixed(double(m_energy) * 1000, 2);
}

QString DX7PulseProfile::pacerPeakText() const
{
    return DX7NumberText::rounded(double(m_peak) * 1000);
}

QString DX7PulseProfile::pacerPeakCurrentText() const
{
    return DX7NumberText::rounded(double(m_peakCurrent) * 1000);
}

QString DX7PulseProfile::pacerMaximumText() const
{
    return DX7NumberText::roundedAwayFromZero(double(m_maximum) * 1000);
}

QString DX7PulseProfile::pacerMinimumText() const
{
    return DX7NumberText::roundedAwayFromZero(double(m_minimum) * 1000);
}

QString DX7PulseProfile::peakVoltageText() const
{
    return DX7NumberText::fixed(m_peak, 2);
}

QString DX7PulseProfile::maxVoltageText() const
{
    return DX7NumberText::fixed(m_maximum, 2);
}

QString DX7PulseProfile::minVoltageText() const
{
    return DX7NumberText::fixed(m_minimum, 2);
}

} // namespace DX7
