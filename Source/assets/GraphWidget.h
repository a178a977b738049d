#pragma once

#include <QFrame>
#include <QList>
#include <QPointF>

// A framed plot of one polyline over a grid, drawn with the painter alone. Larger y values lie
// lower; the x axis may run from the maximum on the left to the minimum on the right. The
// plotted range always holds 0 in the normal mode, since the extremes start at 0.
class GraphWidget : public QFrame
{
    Q_OBJECT
public:
    explicit GraphWidget(QWidget* parent = nullptr);

    // Appends the point and widens the extremes; does not repaint.
    void addPoint(const QPointF& point);
    // Removes every point and resets the extremes; does not repaint.
    void clear();
    void setXReversed(bool reversed);

protected:
    // Frame; then, with points, the background, the grid and the polyline. Without any span
    // of y (every y is 0) only the background is drawn over the frame.
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPointF> m_points;
    double m_minX = 0;
    double m_minY = 0;
    double m_maxX = 0;
    double m_maxY = 0;
    int m_margin = 2;
    int m_gridStepX = 25;
    int m_gridStepY = 25;
    bool m_xReversed = false;
};
