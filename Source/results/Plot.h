#pragma once

#include <qwt_plot.h>

#include <QBrush>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class CurveData;
class Magnifier;
class Panner;
class QwtPlotCurve;
class QwtPlotItem;
class QwtPlotMarker;
class TimeScaleDraw;
class Zoomer;

// A graph of named point curves over elapsed time, with four horizontal reference lines
// (expected value, upper and lower limit, overall error), three automatic scaling rules and an
// inspecting state: once the user clicks, zooms or pans on the canvas the plot stops following
// new points, greys its canvas and holds them back until Escape (or Space) returns to it.
//
// Scale modes: 0 automatic (the y axis reaches 1.2 times the highest of the data and the
// reference values), 1 follow (the x axis shows the follow window before and after the newest
// x; until the points span the window, the window begins at the first point), any other value
// the extents of the data. The y axis takes zero in. Both axes always have numbers: where one
// would span a single value (no points, points all at one instant, values and reference values
// all zero) the x axis reaches a minute past it and the y axis runs from -1 to 1, a zero curve
// in the canvas's middle.
//
// A single new point that leaves the scales as they are is drawn onto the shown graph: the part
// of the canvas around the newest stretch of its curve is drawn again, with the same pixels as a
// whole drawing gives there; only a change of scales draws the graph whole. So a point costs the
// same however long the curve already is.
//
// A plot that is not shown is not laid out when its title, legend or scales change: it is laid
// out when it is shown or resized (a drawing by a renderer lays it out on its own).
class Plot : public QwtPlot
{
    Q_OBJECT

public:
    explicit Plot(bool keyboard, QWidget* parent = nullptr, bool showOverallError = false,
                  bool showExpected = true, bool showLimits = true);
    ~Plot() override;

    using QwtPlot::update;

    void setReplaceSameX(int flag);
    int replaceSameX() const { return m_replaceSameX; }
    // Plain numbers instead of clock times on the bottom axis, from the next rescale on.
    void setPlainScaleLabels(int flag);
    int plainScaleLabels() const { return m_plainLabels; }

    void setLimitMarkers(double upper, double lower, bool visible);
    void setExpectedMarker(double value, bool visible);
    void setOverallErrorMarker(double value, bool visible);
    void setFollowWindow(double before, double after, double upper, double lower);
    void setAxisTitles(const QString& xTitle, const QString& yTitle);
    void setScaleMode(int mode);
    int scaleMode() const { return m_scaleMode; }
    double followBefore() const { return m_followBefore; }
    double followAfter() const { return m_followAfter; }

    // Holds the bottom axis at [minimum, maximum] whatever the scale mode; a range with
    // minimum >= maximum gives the axis back to the scale mode. Off at construction.
    void setFixedXRange(double minimum, double maximum);

    // Sets both axes from the tracked extents and the scale mode, then redraws.
    void rescale();
    // A scale change by panning or magnifying: on the x axes only when the range stays within
    // the data's x range, on the y axes always.
    void setAxisScaleWithinData(int axis, double minimum, double maximum, double step);
    // Lets the bottom axis use this plot's label setting.
    void applyScaleLabels();

    // What the plot holds.
    QStringList curveNames() const { return m_curves.keys(); }
    QwtPlotCurve* curve(const QString& name) const { return m_curves.value(name); }
    QVector<QPointF> curvePoints(const QString& name) const;
    QVector<QPointF> pendingPoints(const QString& name) const { return m_pending.value(name); }
    double xMaximum() const { return m_xMax; }
    double xMinimum() const { return m_xMin; }
    double yMaximum() const { return m_yMax; }
    double yMinimum() const { return m_yMin; }
    double expectedValue() const { return m_expected; }
    double upperValue() const { return m_upper; }
    double lowerValue() const { return m_lower; }
    QwtPlotMarker* expectedMarker() const { return m_expectedMarker; }
    QwtPlotMarker* upperMarker() const { return m_upperMarker; }
    QwtPlotMarker* lowerMarker() const { return m_lowerMarker; }
    QwtPlotMarker* overallErrorMarker() const { return m_overallMarker; }
    Zoomer* zoomer() const { return m_zoomer; }
    Panner* panner() const { return m_panner; }
    Magnifier* magnifier() const { return m_magnifier; }
    TimeScaleDraw* timeScaleDraw() const;
    bool isInspecting() const;

    // Lays the plot out now when it is shown, else when it is next shown or resized.
    void updateLayout() override;

public slots:
    void update(const QVector<QPointF>& points, const QString& name);
    void update(const QVector<QPointF>& points);
    void clearPoints();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void hideCurve(QwtPlotItem* item, bool hide);
    void setZoomStatus(bool zoomed);

private:
    // A new curve, shown; replotNow false leaves the replot to the caller.
    QwtPlotCurve* makeCurve(const QString& name, bool replotNow);
    // Checks (hidden) or unchecks the item's legend entry.
    void checkLegendEntry(QwtPlotItem* item, bool hide);
    void addPoint(QwtPlotCurve* curve, const QPointF& point);
    void setCurvePoints(QwtPlotCurve* curve, const QVector<QPointF>& points);
    void appendPoints(QwtPlotCurve* curve, const QVector<QPointF>& points);
    // The scales the extents, the markers and the scale mode give: x from left to right, y from
    // top to bottom.
    QRectF scales() const;
    bool scalesStay() const;
    void drawNewestStretch(QwtPlotCurve* curve);
    void resetExtents();
    void trackPoints(const QVector<QPointF>& points);
    void trackCurve(const CurveData* data);
    void recomputeExtents();
    static CurveData* dataOf(const QwtPlotCurve* curve);

    QMap<QString, QwtPlotCurve*> m_curves;
    QwtPlotMarker* m_upperMarker;
    QwtPlotMarker* m_lowerMarker;
    QwtPlotMarker* m_expectedMarker;
    QwtPlotMarker* m_overallMarker;
    double m_expected = 0.0;
    double m_upper = 0.0;
    double m_lower = 0.0;
    Zoomer* m_zoomer = nullptr;
    Magnifier* m_magnifier = nullptr;
    Panner* m_panner = nullptr;
    double m_xMax = 0.0;
    double m_xMin = 0.0;
    double m_yMax = 0.0;
    double m_yMin = 0.0;
    double m_followAfter = 0.0;
    double m_followBefore = 0.0;
    double m_followUpper = 0.0;
    double m_followLower = 0.0;
    int m_scaleMode = 0;
    QMap<QString, QVector<QPointF>> m_pending;
    int m_replaceSameX = 0;
    int m_plainLabels = 0;
    QBrush m_normalBackground;
    bool m_keyboard;
    double m_fixedXMin = 0.0;
    double m_fixedXMax = 0.0;
    // A layout left for the next showing, and whether the next one is done whatever the plot's
    // visibility.
    bool m_layoutPending = false;
    bool m_layoutNow = false;
};
