/*
 * Writes axis values as clock times or plain numbers.
 */
#include "results/TimeScaleDraw.h"

#include "results/TimeLabel.h"

TimeScaleDraw::TimeScaleDraw()
{
    setTickLength(QwtScaleDiv::MajorTick, 8);
    setTickLength(QwtScaleDiv::MediumTick, 4);
    setTickLength(QwtScaleDiv::MinorTick, 0);
    setLabelRotation(-30.0);
    setSpacing(5);
}

void TimeScaleDraw::setPlainLabels(bool plain)
{
    m_plain = plain;
    // Qwt caches label texts, so without this the old labels would stay after the switch.
    invalidateCache();
    forgetExtents();
}

QString TimeScaleDraw::labelText(double value) const
{
    // Six significant digits: 1234567 becomes 1.23457e+06.
    if (m_plain)
        return QStringLiteral("%1").arg(value, 0, 'g', 6);
    return timeLabel(value);
}
