#pragma once

#include "results/PlotScaleDraw.h"

// Bottom-axis labels of a plot: clock times, or plain numbers when the plot asks for them.
class TimeScaleDraw : public PlotScaleDraw
{
public:
    TimeScaleDraw();

    // Takes the plot's label setting; the labels are drawn anew.
    void setPlainLabels(bool plain);
    bool plainLabels() const { return m_plain; }

protected:
    QString labelText(double value) const override;

private:
    bool m_plain = false;
};
