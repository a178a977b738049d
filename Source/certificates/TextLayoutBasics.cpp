#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>

#include <atomic>

namespace TextLayoutBasics {

namespace {

// The device the layout measures with: its resolution only; nothing is painted on it.
class LayoutDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const int dpi = layoutDpi;
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 20 * dpi;
        case PdmWidthMM:
        case PdmHeightMM: return 508;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

} // namespace

QPaintDevice* layoutDevice()
{
    static LayoutDevice device;
    return &device;
}

int screenDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

double styleScale()
{
    return double(layoutDpi) / screenDpi();
}

namespace {
std::atomic<int> layoutsAskedFor{0};
} // namespace

void layOutAt(QTextDocument* document, double width)
{
    ++layoutsAskedFor;
    document->setPageSize(QSizeF(width, -1));
    document->documentLayout()->documentSize();
}

void layOutWhole(QTextDocument* document)
{
    ++layoutsAskedFor;
    document->markContentsDirty(0, document->characterCount());
    document->documentLayout()->documentSize();
}

void layOutChanges(QTextDocument* document)
{
    ++layoutsAskedFor;
    document->documentLayout()->documentSize();
}

int layouts()
{
    return layoutsAskedFor;
}

QVector<QTextTableCell> cellsOfRow(const QTextTable* table, int row)
{
    QVector<QTextTableCell> cells;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.isValid() && cell.row() == row && cell.column() == column)
            cells << cell;
    }
    return cells;
}

double cellWidth(const QTextTableCell& cell)
{
    double width = 0;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        if (const QTextLayout* text = block.layout(); text && text->lineCount() > 0)
            width = qMax(width, text->lineAt(0).width() + format.leftMargin() + format.rightMargin());
    }
    return width;
}

void outerTables(QTextFrame* frame, QVector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(child))
            tables << table;
        else
            outerTables(child, tables);
    }
}

double frameRight(QAbstractTextDocumentLayout* layout, QTextFrame* frame)
{
    QTextFrame* parent = frame->parentFrame();
    if (!parent)
        return layout->frameBoundingRect(frame).width();
    const QTextFrameFormat format = parent->frameFormat();
    const double left = parent->parentFrame() ? layout->frameBoundingRect(parent).left() : 0;
    return left + format.leftMargin() + format.border() + format.padding() + layout->frameBoundingRect(frame).width();
}

} // namespace TextLayoutBasics
