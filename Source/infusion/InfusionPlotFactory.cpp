#include "infusion/InfusionPlotFactory.h"

#include "results/Plot.h"

#include <QPointer>

InfusionPlotFactory::InfusionPlotFactory(QObject* parent)
    : QObject(parent)
{
}

InfusionPlotFactory::~InfusionPlotFactory() = default;

QSharedPointer<Plot> InfusionPlotFactory::share(Plot* plot)
{
    QPointer<Plot> guard(plot);
    return QSharedPointer<Plot>(plot, [guard](Plot*) { delete guard.data(); });
}

QSharedPointer<Plot> InfusionPlotFactory::build(bool trumpet, const QString& title, const QString& xTitle,
                                                const QString& yTitle, int scaleMode, bool limitLines)
{
    // Flow, pressure and volume graphs: Space switches following, expected and limit lines.
    // Trumpet curve: no keyboard, overall error and expected lines.
    auto* plot = trumpet ? new Plot(false, nullptr, true, true, false) : new Plot(true, nullptr, false, true, limitLines);
    plot->setContentsMargins(5, 5, 5, 5);
    if (trumpet)
        plot->setFollowWindow(0, 0, 0, 0);
    else
        plot->setFollowWindow(180, 0, 0, 0);
    plot->setTitle(title);
    plot->setAxisTitles(xTitle, yTitle);
    plot->setScaleMode(trumpet ? 1 : scaleMode);
    if (trumpet) {
        plot->setReplaceSameX(1);
        plot->setPlainScaleLabels(1);
    }
    m_last = share(plot);
    return m_last;
}

QSharedPointer<Plot> InfusionPlotFactory::createVolumePlot(bool bolus, int scaleMode)
{
    if (bolus) {
        return build(false,
                     //: Title of the bolus volume graph of an infusion test
                     tr("Bolus Volume vs Time"),
                     //: Time axis title of an infusion graph
                     tr("Time [hh:mm:ss]"),
                     //: Value axis title of the bolus volume graph
                     tr("Bolus Volume"), scaleMode);
    }
    return build(false,
                 //: Title of the accumulated volume graph of an infusion test
                 tr("Accumulated Volume vs Time"),
                 //: Time axis title of an infusion graph
                 tr("Time [hh:mm:ss]"),
                 //: Value axis title of the accumulated volume graph
                 tr("Volume [ml]"), scaleMode);
}

QSharedPointer<Plot> InfusionPlotFactory::createInstantFlowPlot(int scaleMode)
{
    return build(false,
                 //: Title of the instant flow graph of an infusion test
                 tr("Instant Flow vs Time"),
                 //: Time axis title of an infusion graph
                 tr("Time [hh:mm:ss]"),
                 //: Value axis title of the flow graphs
                 tr("Flow [ml/h]"), scaleMode, false);
}

QSharedPointer<Plot> InfusionPlotFactory::createAverageFlowPlot(int scaleMode)
{
    return build(false,
                 //: Title of the average flow graph of an infusion test
                 tr("Average Flow vs Time"),
                 //: Time axis title of an infusion graph
                 tr("Time [hh:mm:ss]"),
                 //: Value axis title of the flow graphs
                 tr("Flow [ml/h]"), scaleMode, false);
}

QSharedPointer<Plot> InfusionPlotFactory::createPressurePlot(int scaleMode)
{
    return build(false,
                 //: Title of the pressure graph of an infusion test
                 tr("Pressure vs Time"),
                 //: Time axis title of an infusion graph
                 tr("Time [hh:mm:ss]"),
                 //: Value axis title of the pressure graph before a unit is chosen
                 tr("Pressure [mmHg]"), scaleMode, false);
}

QSharedPointer<Plot> InfusionPlotFactory::createTrumpetPlot()
{
    return build(true,
                 //: Title of the trumpet curve graph of a flow test
                 tr("Trumpet curve"),
                 //: x axis title of the trumpet curve graph
                 tr("Observation windows (in minutes)"),
                 //: y axis title of the trumpet curve graph
                 tr("% Error of Flow"), 1);
}
