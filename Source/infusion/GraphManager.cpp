/*
 * Sets up one plot with its matching measurement and moves points from the measurement to the
 * plot. New samples or a stored series enter the measurement, drawMeasurement() hands every series
 * to the plot, and the measurement is then emptied. A kind that its constructor does not accept
 * leaves both pointers null, which is why the methods test m_plot before using either.
 */
#include "infusion/GraphManager.h"

#include "infusion/InfusionPlotFactory.h"
#include "infusion/InstantFlowMeasurement.h"
#include "infusion/MeanFlowMeasurement.h"
#include "infusion/PressureMeasurement.h"
#include "infusion/TrumpetMeasurement.h"
#include "infusion/VolumeMeasurement.h"
#include "results/Plot.h"

#include <QGridLayout>

GraphManager::GraphManager(int kind, int, int, QWidget* page, int scaleMode)
    : m_kind(kind)
{
    // Trumpet is turned away here as well, so the default case below can only be Pressure.
    if (kind < Volume || kind > Pressure)
        return;
    m_factory = new InfusionPlotFactory(this);
    switch (kind) {
    case Volume:
    case BolusVolume:
        m_plot = m_factory->createVolumePlot(kind == BolusVolume, scaleMode);
        m_measurement = std::make_unique<VolumeMeasurement>(kind == BolusVolume, 30);
        break;
    case InstantFlow:
        m_plot = m_factory->createInstantFlowPlot(scaleMode);
        m_measurement = std::make_unique<InstantFlowMeasurement>();
        break;
    case AverageFlow:
        m_plot = m_factory->createAverageFlowPlot(scaleMode);
        m_measurement = std::make_unique<MeanFlowMeasurement>();
        break;
    default:
        m_plot = m_factory->createPressurePlot(scaleMode);
        m_measurement = std::make_unique<PressureMeasurement>();
        break;
    }
    // The factory builds the flow and pressure plots with limitLines false, unlike the volume
    // plots, so their limit markers are set here, at 0.
    if (kind >= InstantFlow)
        m_plot->setLimitMarkers(0, 0, true);
    m_plot->setExpectedMarker(0, true);
    // Replaces the follow window of 180 that the factory gave the plot.
    m_plot->setFollowWindow(0, 0, 0, 0);
    place(page);
}

GraphManager::GraphManager(int kind, int startMinutes, int endMinutes, int samplingSeconds, float setValue, int,
                           int, QWidget* page)
    : m_kind(kind)
{
    if (kind != Trumpet)
        return;
    m_factory = new InfusionPlotFactory(this);
    m_plot = m_factory->createTrumpetPlot();
    m_plot->setLimitMarkers(0, 0, false);
    m_plot->setExpectedMarker(0, true);
    m_plot->setOverallErrorMarker(0, true);
    // The range below takes the first and last entries as smallest and largest, so the list must
    // stay ascending: 120 and 1860 seconds give an axis from 1 to 32 minutes.
    const QList<int> windows = trumpetWindows();
    // The x axis spans the observation windows, a minute either side.
    m_plot->setFixedXRange(windows.first() / 60 - 1, windows.last() / 60 + 1);
    m_plot->rescale();
    // A negative sampling time is raised to 0 first, as the conversion to unsigned would turn it
    // into a huge number.
    m_measurement = std::make_unique<TrumpetMeasurement>(startMinutes, endMinutes, windows,
                                                         unsigned(qMax(samplingSeconds, 0)), double(setValue));
    place(page);
}

GraphManager::~GraphManager()
{
    // Resetting m_plot only gives up this handle. The factory, a child of this widget, holds
    // another until the base class destructor deletes it.
    m_measurement.reset();
    m_plot.reset();
}

QList<int> GraphManager::trumpetWindows()
{
    return {120, 300, 660, 1140, 1860};
}

void GraphManager::place(QWidget* page)
{
    if (!page)
        return;
    // A page that showed an earlier graph keeps its layout; the new plot takes its place.
    auto* layout = qobject_cast<QGridLayout*>(page->layout());
    if (!layout)
        layout = new QGridLayout(page);
    layout->addWidget(m_plot.data(), 0, 0);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_plot->setParent(page);
}

void GraphManager::setLimits(double upper, double lower, double expected, bool visible, bool absolute)
{
    if (!m_plot)
        return;
    // The lower limit is signed: expected 100 with limits 10 and -10 gives lines at 110 and 90, or
    // at 10 and -10 when absolute.
    double hi = expected + upper;
    double lo = expected + lower;
    if (absolute) {
        hi = upper;
        lo = lower;
    }
    // The test is on the limit as given, not on the sum; otherwise a limit of 0 would draw a line
    // at the expected value.
    if (upper == 0)
        hi = 0;
    if (lower == 0)
        lo = 0;
    m_plot->setLimitMarkers(hi, lo, visible);
    m_plot->setExpectedMarker(expected, visible);
}

void GraphManager::setFollowWindow(double seconds, double upperBound, double lowerBound)
{
    if (m_plot)
        m_plot->setFollowWindow(seconds, 0, upperBound, lowerBound);
}

void GraphManager::addSample(int seconds, float value)
{
    if (!m_plot)
        return;
    m_measurement->addSample(QPointF(seconds, value), m_plot.data());
    drawMeasurement();
}

void GraphManager::setSeries(const QVector<QPointF>& points)
{
    if (!m_plot)
        return;
    m_measurement->setPoints(points);
    drawMeasurement();
}

void GraphManager::drawMeasurement()
{
    const QStringList names = m_measurement->seriesNames();
    for (const QString& name : names)
        m_plot->update(m_measurement->series(name), name);
    // The plot keeps what it was given, so points left here would be handed over again with the
    // next sample.
    m_measurement->clear();
}

void GraphManager::clear()
{
    if (!m_plot)
        return;
    m_plot->clearPoints();
    m_measurement->clear();
}

void GraphManager::setPressureUnit(const QString& unit)
{
    if (!m_plot)
        return;
    // The kind is not tested, so call this for a pressure graph only: any other plot would get the
    // pressure title too.
    m_plot->setAxisTitles(
        //: Time axis title of an infusion graph
        tr("Time [hh:mm:ss]"),
        //: Pressure graph's value axis title: "Pressure" and the unit, e.g. "Pressure [kPa]"
        tr("%1 [%2]").arg(tr("Pressure"), unit));
}

void GraphManager::setVolumeInput(bool volume)
{
    if (auto* trumpet = dynamic_cast<TrumpetMeasurement*>(m_measurement.get()))
        trumpet->setVolumeInput(volume);
}
