// The part of CertificateTemplate that handles its plots, built into the certificates' widgets
// library with the plots themselves; the rest of the template needs no widgets.
#include "certificates/CertificateTemplate.h"
#include "certificates/TextLayoutBasics.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include <qwt_plot.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_scaleitem.h>
#include <qwt_plot_textlabel.h>
#include <qwt_text.h>

namespace {

// A plot's texts in fonts that no desktop font changes. Qwt gives a plot's title, scales and axis
// titles fonts of fixed sizes in the family the plot takes from the desktop, and its legend and
// the labels on its canvas the plot's own font: the desktop's family becomes the system's
// sans-serif one (which a desktop without a font of its own gives), and the plot's own font that
// family at CertificateTemplate::graphTextPointSize. A family the graph names itself (its axis
// titles' Arial) and every size the graph gives stay.
class SteadyFonts
{
public:
    explicit SteadyFonts(const QwtPlot* plot)
        : m_desktopFamily(QFontInfo(plot->font()).family())
    {
    }

    static QFont systemSans(QFont font)
    {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    QFont steady(const QFont& font) const { return font.family() == m_desktopFamily ? systemSans(font) : font; }
    QwtText steady(QwtText text) const
    {
        if (text.testPaintAttribute(QwtText::PaintUsingTextFont))
            text.setFont(steady(text.font()));
        return text;
    }

private:
    QString m_desktopFamily;
};

void fixGraphFonts(QwtPlot* plot)
{
    const SteadyFonts fonts(plot);
    QFont own = SteadyFonts::systemSans(QFont());
    own.setPointSizeF(CertificateTemplate::graphTextPointSize);
    plot->setFont(own);
    for (QWidget* part : plot->findChildren<QWidget*>()) {
        if (part->testAttribute(Qt::WA_SetFont))
            part->setFont(fonts.steady(part->font()));
    }
    plot->setTitle(fonts.steady(plot->title()));
    plot->setFooter(fonts.steady(plot->footer()));
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        plot->setAxisTitle(axis, fonts.steady(plot->axisTitle(axis)));
    for (QwtPlotItem* item : plot->itemList()) {
        switch (item->rtti()) {
        case QwtPlotItem::Rtti_PlotMarker: {
            auto* marker = static_cast<QwtPlotMarker*>(item);
            marker->setLabel(fonts.steady(marker->label()));
            break;
        }
        case QwtPlotItem::Rtti_PlotScale: {
            auto* scale = static_cast<QwtPlotScaleItem*>(item);
            scale->setFont(fonts.steady(scale->font()));
            break;
        }
        case QwtPlotItem::Rtti_PlotTextLabel: {
            auto* label = static_cast<QwtPlotTextLabel*>(item);
            label->setText(fonts.steady(label->text()));
            break;
        }
        case QwtPlotItem::Rtti_PlotLegend: {
            auto* legend = static_cast<QwtPlotLegendItem*>(item);
            legend->setFont(fonts.steady(legend->font()));
            break;
        }
        default:
            break;
        }
    }
}

// A graph's colours that no desktop scheme changes: each colour of the palette that is the
// desktop's (QGuiApplication::palette()), which the plot and its parts take where they set none of
// their own, becomes the paper's (TextLayoutBasics::paperPalette), the same under a desktop without
// a scheme of its own; a dark scheme would print dark graphs with light texts.
QPalette steadyPalette(const QPalette& palette)
{
    const QPalette desktop = QGuiApplication::palette();
    const QPalette& paper = TextLayoutBasics::paperPalette();
    QPalette steady = palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (palette.brush(g, r) == desktop.brush(g, r))
                steady.setBrush(g, r, paper.brush(g, r));
        }
    }
    return steady;
}

void fixGraphColours(QwtPlot* plot)
{
    plot->setPalette(steadyPalette(plot->palette()));
    // The scales drawn on the canvas (the pulse plots' time scale) hold a palette of their own.
    for (QwtPlotItem* item : plot->itemList()) {
        if (item->rtti() == QwtPlotItem::Rtti_PlotScale) {
            auto* scale = static_cast<QwtPlotScaleItem*>(item);
            scale->setPalette(steadyPalette(scale->palette()));
        }
    }
}

} // namespace

void CertificateTemplate::addGraph(const QPointer<QwtPlot>& plot)
{
    if (plot) {
        fixGraphFonts(plot.data());
        fixGraphColours(plot.data());
    }
    m_graphs.append(plot);
    if (plot && !plot->parentWidget())
        m_ownedGraphs.append(plot.data());
}
