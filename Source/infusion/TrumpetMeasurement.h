#pragma once

#include "infusion/InfusionMeasurement.h"

#include <QList>

#include <map>
#include <memory>

class ObservationWindow;

// The trumpet curve of a flow test: over the hour that follows the analysis start, each
// sample's flow error e (percent of the set value r) goes into five observation windows; each
// window's largest and smallest moving average so far are placed as "EpMax" and "EpMin" at the
// window's length in minutes, and once the hour is over the mean of the windows' averages is
// shown as the overall error.
//
// The sample error: for a flow value y (ml/h), e = (y - r) / r * 100. For an accumulated
// volume y (ml), the volume since the previous sample, taken as delivered over one half-minute
// sample interval, becomes a flow q = (y - y_previous) * 60 / 0.5 (ml/h), and e = (q - r) / r * 100;
// the first sample, having no previous one, has e = 0. With r = 0 every e is 0.
class TrumpetMeasurement : public InfusionMeasurement
{
public:
    // endMinutes is not used: the period is the hour after the start.
    TrumpetMeasurement(int startMinutes, int endMinutes, const QList<int>& windowSeconds,
                       unsigned samplingSeconds, double setValue);
    ~TrumpetMeasurement() override;

    void setPoints(const QVector<QPointF>& points) override;
    void addSample(const QPointF& point, Plot* plot) override;
    void clear() override;
    bool accepts(const QPointF& point) const override;
    virtual QVector<QPointF> mainSeries() const;

    // Whether the samples are accumulated volumes rather than flows (off at construction).
    void setVolumeInput(bool volume);
    bool volumeInput() const { return m_volumeInput; }

    // The error of a sample at the measurement's present state (see the class comment).
    double sampleError(const QPointF& point) const;

    unsigned startSeconds() const { return m_startSeconds; }
    unsigned endSeconds() const { return m_endSeconds; }
    unsigned samplingSeconds() const { return m_samplingSeconds; }
    double setValue() const { return m_setValue; }
    // Window length in seconds -> samples it averages.
    QMap<int, int> windowSizes() const;
    bool overallShown() const { return m_overallShown; }
    double overallError() const { return m_overall; }

    static QString maximumSeries();
    static QString minimumSeries();

private:
    unsigned m_startSeconds;
    unsigned m_endSeconds;
    unsigned m_samplingSeconds;
    double m_setValue;
    std::map<int, std::unique_ptr<ObservationWindow>> m_windows;
    bool m_overallShown = false;
    double m_overall = 0.0;
    bool m_volumeInput = false;
    bool m_hasPrevious = false;
    double m_previousValue = 0.0;
};
