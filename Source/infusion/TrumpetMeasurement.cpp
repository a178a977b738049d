/*
 * Turns samples into the points of the trumpet curve and its overall error. The constructor fixes
 * the analysed hour and the windows; addSample then passes a sample's error to the windows, plots
 * their extremes and keeps the value for the next volume difference. Samples therefore have to
 * come in time order, and setVolumeInput belongs before the first of them.
 */
#include "infusion/TrumpetMeasurement.h"

#include "infusion/ObservationWindow.h"
#include "results/Plot.h"

namespace {

// The error rule's constants: a volume delivered over one half-minute sample, scaled to ml/h.
const double minutesPerHour = 60.0;
const double sampleMinutes = 0.5;

} // namespace

// A window holds its length divided by the sampling interval, cut to whole samples: 120 s at 30 s
// gives 4. An interval of 0 counts as 1 here, to avoid dividing by zero, and a negative length
// becomes 0.
TrumpetMeasurement::TrumpetMeasurement(int startMinutes, int, const QList<int>& windowSeconds,
                                       unsigned samplingSeconds, double setValue)
    : m_startSeconds(unsigned(60 * startMinutes))
    , m_endSeconds(m_startSeconds + 3600)
    , m_samplingSeconds(samplingSeconds)
    , m_setValue(setValue)
{
    const unsigned interval = samplingSeconds == 0 ? 1 : samplingSeconds;
    for (int w : windowSeconds)
        m_windows[w] = std::make_unique<ObservationWindow>(int(unsigned(qMax(w, 0)) / interval));
}

TrumpetMeasurement::~TrumpetMeasurement() = default;

QString TrumpetMeasurement::maximumSeries()
{
    //: Name of the trumpet curve's largest-error points in its legend
    return QObject::tr("EpMax");
}

QString TrumpetMeasurement::minimumSeries()
{
    //: Name of the trumpet curve's smallest-error points in its legend
    return QObject::tr("EpMin");
}

void TrumpetMeasurement::setPoints(const QVector<QPointF>&)
{
}

void TrumpetMeasurement::setVolumeInput(bool volume)
{
    m_volumeInput = volume;
}

// Example for volumes: 1.0 ml followed by 1.5 ml gives 0.5 * 60 / 0.5 = 60 ml/h, which against a
// set value of 50 is an error of 20 %.
double TrumpetMeasurement::sampleError(const QPointF& point) const
{
    if (m_setValue == 0.0)
        return 0.0;
    double value = point.y();
    if (m_volumeInput) {
        if (!m_hasPrevious)
            return 0.0;
        value = (point.y() - m_previousValue) * minutesPerHour / sampleMinutes;
    }
    return (value - m_setValue) / m_setValue * 100.0;
}

void TrumpetMeasurement::addSample(const QPointF& point, Plot* plot)
{
    const double x = point.x();
    if (x >= double(m_startSeconds) && x <= double(m_endSeconds)) {
        const double e = sampleError(point);
        if (plot)
            plot->setExpectedMarker(0.0, true);
        double sum = 0.0;
        for (const auto& entry : m_windows) {
            ObservationWindow& window = *entry.second;
            window.add(e);
            const double minutes = double(entry.first / 60);
            const QPointF highest(minutes, window.maximum());
            if (accepts(highest))
                addPoint(highest, maximumSeries());
            const QPointF lowest(minutes, window.minimum());
            if (accepts(lowest))
                addPoint(lowest, minimumSeries());
            sum += window.average();
        }
        if (!m_windows.empty())
            m_overall = sum / double(m_windows.size());
    }
    // Kept for samples outside the hour too, so that the first volume inside it has a predecessor
    // to be measured from.
    m_hasPrevious = true;
    m_previousValue = point.y();

    // Without a plot the marker stays pending, and a later sample past the end can still show it.
    if (!m_overallShown && x >= double(m_endSeconds) && plot) {
        plot->setOverallErrorMarker(m_overall, true);
        m_overallShown = true;
    }
}

void TrumpetMeasurement::clear()
{
    clearSeries(maximumSeries());
    clearSeries(minimumSeries());
}

bool TrumpetMeasurement::accepts(const QPointF& point) const
{
    return point.y() != ObservationWindow::MaximumStart && point.y() != ObservationWindow::MinimumStart;
}

QVector<QPointF> TrumpetMeasurement::mainSeries() const
{
    return series(maximumSeries());
}

QMap<int, int> TrumpetMeasurement::windowSizes() const
{
    QMap<int, int> sizes;
    for (const auto& entry : m_windows)
        sizes.insert(entry.first, entry.second->sampleCount());
    return sizes;
}
