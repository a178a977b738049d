#pragma once

#include <QList>
#include <QPointF>
#include <QSharedPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class InfusionMeasurement;
class InfusionPlotFactory;
class Plot;

// One infusion graph: a plot placed on a tab page and the measurement that buffers (or, for
// the trumpet curve, computes) the points it draws. Kinds: 0 accumulated volume, 1 bolus
// volume, 2 instant flow, 3 average flow, 4 pressure, 5 trumpet curve; any other kind builds
// nothing and ignores every call.
class GraphManager : public QWidget
{
    Q_OBJECT

public:
    enum Kind { Volume = 0, BolusVolume = 1, InstantFlow = 2, AverageFlow = 3, Pressure = 4, Trumpet = 5 };

    // Kinds 0 to 4; width and height are not used; scaleMode goes to the plot.
    GraphManager(int kind, int width, int height, QWidget* page, int scaleMode);
    // Kind 5: the trumpet curve over the analysis hour after startMinutes.
    GraphManager(int kind, int startMinutes, int endMinutes, int samplingSeconds, float setValue, int width,
                 int height, QWidget* page);
    ~GraphManager() override;

    // Limit lines at expected plus upper and lower (at upper and lower when absolute); a
    // limit of 0 shows no line.
    void setLimits(double upper, double lower, double expected, bool visible, bool absolute);
    void setFollowWindow(double seconds, double upperBound, double lowerBound);
    void addSample(int seconds, float value);
    // Draws a stored series, added to what the plot shows.
    void setSeries(const QVector<QPointF>& points);
    void clear();
    void setPressureUnit(const QString& unit);
    // Trumpet curve only: whether its samples are accumulated volumes rather than flows.
    void setVolumeInput(bool volume);

    int kind() const { return m_kind; }
    QSharedPointer<Plot> plot() const { return m_plot; }
    InfusionMeasurement* measurement() const { return m_measurement.get(); }

    // The observation windows of the trumpet curve, in seconds.
    static QList<int> trumpetWindows();

    // Places the plot on a page (none when the graph was made without one).
    void place(QWidget* page);

private:
    void drawMeasurement();

    int m_kind;
    InfusionPlotFactory* m_factory = nullptr;
    QSharedPointer<Plot> m_plot;
    std::unique_ptr<InfusionMeasurement> m_measurement;
};
