#pragma once

#include <QObject>
#include <QSharedPointer>

class Plot;

// Builds the plots of the infusion graphs, titled and set up for their kind. The factory keeps
// a handle of the last plot it built.
class InfusionPlotFactory : public QObject
{
    Q_OBJECT

public:
    explicit InfusionPlotFactory(QObject* parent = nullptr);
    ~InfusionPlotFactory() override;

    QSharedPointer<Plot> createVolumePlot(bool bolus, int scaleMode);
    // The flow and pressure graphs' limit lines are attached once limits are set.
    QSharedPointer<Plot> createInstantFlowPlot(int scaleMode);
    QSharedPointer<Plot> createAverageFlowPlot(int scaleMode);
    QSharedPointer<Plot> createPressurePlot(int scaleMode);
    // Replaces points of equal x, labels its x axis with plain numbers (minutes), follows.
    QSharedPointer<Plot> createTrumpetPlot();

    QSharedPointer<Plot> lastPlot() const { return m_last; }

    // A shared handle of a plot that may also be deleted by the widget it is placed in: the
    // last handle deletes it only when it still exists.
    static QSharedPointer<Plot> share(Plot* plot);

private:
    // limitLines false makes a graph whose limit lines wait for limits to be set.
    QSharedPointer<Plot> build(bool trumpet, const QString& title, const QString& xTitle,
                               const QString& yTitle, int scaleMode, bool limitLines = true);

    QSharedPointer<Plot> m_last;
};
