#include "results/PlotScaleDraw.h"

#include "results/PlotLabelEngine.h"

#include <algorithm>

bool PlotScaleDraw::Measure::operator==(const Measure& other) const
{
    return font == other.font && division == other.division && across == other.across && alignment == other.alignment
           && labelAlignment == other.labelAlignment && labelRotation == other.labelRotation
           && spacing == other.spacing && std::equal(ticks, ticks + 3, other.ticks)
           && std::equal(components, components + 3, other.components) && penWidth == other.penWidth
           && minimumExtent == other.minimumExtent;
}

PlotScaleDraw::Measure PlotScaleDraw::measure(const QFont& font) const
{
    Measure m;
    m.font = font;
    m.division = scaleDiv();
    // A rotated label's bounds are worked out where the label stands, and so are rounded as its
    // distance from the scale's line is: the extent across the scale, all that is measured,
    // depends on where the line lies across it, not on the place along it. An upright label's
    // size is its text's wherever it stands.
    if (labelRotation() != 0.0)
        m.across = orientation() == Qt::Horizontal ? pos().y() : pos().x();
    m.alignment = int(alignment());
    m.labelAlignment = int(labelAlignment());
    m.labelRotation = labelRotation();
    m.spacing = spacing();
    m.ticks[0] = tickLength(QwtScaleDiv::MinorTick);
    m.ticks[1] = tickLength(QwtScaleDiv::MediumTick);
    m.ticks[2] = tickLength(QwtScaleDiv::MajorTick);
    m.components[0] = hasComponent(QwtAbstractScaleDraw::Backbone);
    m.components[1] = hasComponent(QwtAbstractScaleDraw::Ticks);
    m.components[2] = hasComponent(QwtAbstractScaleDraw::Labels);
    m.penWidth = penWidth();
    m.minimumExtent = minimumExtent();
    return m;
}

double PlotScaleDraw::extent(const QFont& font) const
{
    Measure m = measure(font);
    for (const Kept& kept : m_kept) {
        if (kept.used && kept.measure == m)
            return kept.extent;
    }
    const double measured = QwtScaleDraw::extent(font);
    Kept& slot = m_kept[m_next];
    m_next = (m_next + 1) % m_kept.size();
    slot.used = true;
    slot.measure = std::move(m);
    slot.extent = measured;
    return measured;
}

void PlotScaleDraw::forgetExtents()
{
    for (Kept& kept : m_kept)
        kept.used = false;
}

QwtText PlotScaleDraw::label(double value) const
{
    return PlotLabelEngine::text(labelText(value));
}

QString PlotScaleDraw::labelText(double value) const
{
    return QwtScaleDraw::label(value).text();
}
