#pragma once

#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

#include <QFont>

#include <array>

// A scale draw of a graph that keeps the last extents it measured: laying a plot out asks each
// scale for its extent many times while nothing it is measured from changes, and each measuring
// sizes every label anew. An extent is given back only for the same font, division, alignments,
// rotation, spacing, tick lengths, components, pen width and least extent and, for rotated
// labels, the same place of the scale's line across the scale, so that it is the one measuring
// would give. A subclass whose labels change with a setting of its own forgets the extents when
// the setting changes.
//
// Its labels are laid out by the graphs' label engine (PlotLabelEngine), which keeps their
// measured sizes; a subclass's labels are made by labelText().
class PlotScaleDraw : public QwtScaleDraw
{
public:
    double extent(const QFont& font) const override;
    QwtText label(double value) const override;

protected:
    void forgetExtents();
    // The text of the label of a value: Qwt's by default.
    virtual QString labelText(double value) const;

private:
    // What an extent is measured from.
    struct Measure
    {
        QFont font;
        QwtScaleDiv division;
        // Where the scale's line lies across the scale, for rotated labels.
        double across = 0;
        int alignment = 0;
        int labelAlignment = 0;
        double labelRotation = 0;
        double spacing = 0;
        double ticks[3] = {0, 0, 0};
        bool components[3] = {false, false, false};
        int penWidth = 0;
        double minimumExtent = 0;

        bool operator==(const Measure& other) const;
    };
    Measure measure(const QFont& font) const;

    struct Kept
    {
        bool used = false;
        Measure measure;
        double extent = 0;
    };
    mutable std::array<Kept, 4> m_kept;
    mutable size_t m_next = 0;
};
