#include "results/PlotScaleDraw.h"

#include <qwt_scale_map.h>

#include <algorithm>

bool PlotScaleDraw::Measure::operator==(const Measure& other) const
{
    return font == other.font && division == other.division && position == other.position && length == other.length
           && s1 == other.s1 && s2 == other.s2 && p1 == other.p1 && p2 == other.p2
           && transformation == other.transformation && alignment == other.alignment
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
    // A rotated label's bounds are worked out where the label stands on the scale, and so are
    // rounded as its place is; an upright label's size is its text's wherever it stands.
    if (labelRotation() != 0.0) {
        m.position = pos();
        m.length = length();
        const QwtScaleMap& map = scaleMap();
        m.s1 = map.s1();
        m.s2 = map.s2();
        m.p1 = map.p1();
        m.p2 = map.p2();
        m.transformation = map.transformation();
    }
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
