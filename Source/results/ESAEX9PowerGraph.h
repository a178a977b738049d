#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QByteArray;
struct EsuGraphPoints;
class QwtPlot;
class QwtPlotCurve;

// Dresses a plot for a certificate's graph page and fills it from the stored points of one
// electrosurgical graph result (power graph, point-to-point power or current graph): axis
// titles, the red upper-limit, green lower-limit and black measured curves, a legend below the
// plot. Curves and legend belong to the plot; this object only refers to it and may go as soon
// as the plot is filled.
class ESAEX9PowerGraph : public QObject
{
    Q_OBJECT

public:
    // power picks the power titles, otherwise the current ones; the measured curve exists only
    // when showMeasured is set. The plot must be alive.
    ESAEX9PowerGraph(QPointer<QwtPlot> plot, bool showMeasured, bool power, QObject* parent = nullptr);
    ~ESAEX9PowerGraph() override;

    // Each fills the three curves from the Data column of its kind's row (only elements of its
    // own class are points, in the order stored) and replots. Nothing happens when the plot has
    // gone or the data holds no element.
    void loadPowerGraph(const QByteArray& data);
    void loadPowerGraphP2P(const QByteArray& data);
    void loadCurrentGraphP2P(const QByteArray& data);
    // The same from points already read; nothing when they were read from no element.
    void show(const EsuGraphPoints& points);

    // False once a load found points that all carry the no-limit upper value and a lower limit
    // of 0; true before any such load.
    bool hasLimits() const;

    // Give a curve its points (the measured curve only when it exists); nothing once the plot
    // has gone, as its curves went with it.
    void setUpperSamples(const QVector<double>& x, const QVector<double>& y);
    void setLowerSamples(const QVector<double>& x, const QVector<double>& y);
    void setMeasuredSamples(const QVector<double>& x, const QVector<double>& y);
    void replot();

private:
    QPointer<QwtPlot> m_plot;
    bool m_showMeasured;
    QwtPlotCurve* m_upper = nullptr;
    QwtPlotCurve* m_lower = nullptr;
    QwtPlotCurve* m_measured = nullptr;
    bool m_hasLimits = true;
};
