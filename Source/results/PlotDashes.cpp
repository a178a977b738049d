/*
 * Derives a device-to-plot resolution ratio and lengthens dash patterns by it, for one pen or,
 * through that same pen overload, for the pens recorded in a graphic.
 */
#include "results/PlotDashes.h"

#include <qwt_graphic.h>
#include <qwt_painter_command.h>
#include <qwt_plot.h>

#include <QPaintDevice>
#include <QPainter>
#include <QVector>

double PlotDashes::scale(const QPainter* painter, const QwtPlot* plot)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device || !plot || plot->logicalDpiX() <= 0)
        return 1.0;
    // A 1200 dpi device and a 96 dpi plot give 12.5; 72 over 96 gives 0.75, raised to 1.
    return qMax(1.0, double(device->logicalDpiX()) / plot->logicalDpiX());
}

QPen PlotDashes::scaled(const QPen& pen, double scale)
{
    const Qt::PenStyle style = pen.style();
    // Dashes of a non-cosmetic pen already grow with the painter's transform, so scaling them here
    // would count twice.
    if (!(scale > 1.0) || !pen.isCosmetic() || style == Qt::NoPen || style == Qt::SolidLine)
        return pen;
    QVector<qreal> pattern = pen.dashPattern();
    if (pattern.isEmpty())
        return pen;
    // Pattern lengths are in pen widths: 2, 3 at scale 4 becomes 8, 12 with the width untouched.
    for (qreal& length : pattern)
        length *= scale;
    QPen dashed = pen;
    dashed.setDashPattern(pattern);
    dashed.setDashOffset(pen.dashOffset() * scale);
    return dashed;
}

QwtGraphic PlotDashes::scaled(const QwtGraphic& graphic, double scale)
{
    if (!(scale > 1.0))
        return graphic;
    QVector<QwtPainterCommand> commands = graphic.commands();
    bool changed = false;
    for (QwtPainterCommand& command : commands) {
        QwtPainterCommand::StateData* state = command.type() == QwtPainterCommand::State ? command.stateData() : nullptr;
        // A state command's pen is meaningful only when its DirtyPen flag is set.
        if (!state || !(state->flags & QPaintEngine::DirtyPen))
            continue;
        const QPen pen = scaled(state->pen, scale);
        if (pen != state->pen) {
            state->pen = pen;
            changed = true;
        }
    }
    if (!changed)
        return graphic;
    QwtGraphic dashed(graphic);
    // Taking the commands anew forgets the size the drawing was given.
    dashed.setCommands(commands);
    dashed.setDefaultSize(graphic.defaultSize());
    return dashed;
}
