#include "results/RefGraphImport.h"

#include "results/RefGraphPoints.h"

#include <QStringList>

namespace RefGraphImport {

static const QString& refGraphMarker()
{
    static const QString marker = QStringLiteral("[REFGRAPH]");
    return marker;
}

QList<Block> parse(const QString& text)
{
    QList<Block> blocks;
    const QStringList pieces = text.split(refGraphMarker(), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        const QString block = refGraphMarker() + piece;
        Block b;
        b.name = block.section(QLatin1Char(','), 1, 1).simplified();
        b.numPoints = RefGraphPoints::numPointsOf(block.section(QLatin1Char(','), 2, 2));
        // Blanks and line breaks separate values as commas do; the marker, the name, the count
        // and the closing token are not values.
        QStringList values = block.simplified().replace(QLatin1Char(' '), QLatin1Char(',')).split(QLatin1Char(','),
                                                                                                  Qt::SkipEmptyParts);
        values = values.mid(3);
        if (!values.isEmpty())
            values.removeLast();
        b.points = values.join(QLatin1Char(','));
        b.accepted = RefGraphPoints::consistent(b.numPoints, b.points);
        blocks << b;
    }
    return blocks;
}

} // namespace RefGraphImport
