#pragma once

#include <qwt_plot_magnifier.h>

// Wheel magnification on a plot's canvas: forward zooms in, backward out, kept within the data.
class Magnifier : public QwtPlotMagnifier
{
    Q_OBJECT

public:
    explicit Magnifier(QWidget* canvas);

protected:
    void rescale(double factor) override;
};
