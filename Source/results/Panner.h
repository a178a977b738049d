#pragma once

#include <qwt_plot_panner.h>

// Drag-to-pan on a plot's canvas (left button without modifiers), kept within the plot's data
// and idle while the plot follows its newest points.
class Panner : public QwtPlotPanner
{
    Q_OBJECT

public:
    explicit Panner(QWidget* canvas);

public slots:
    void moveCanvas(int dx, int dy) override;
};
