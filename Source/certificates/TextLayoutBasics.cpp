/*
 * Gives the text layout a fixed measuring resolution and colours independent of the desktop, with
 * helpers that run a QTextDocument's layout and measure the result. Qt lays a document out lazily,
 * so the layOut functions ask for its size to force the work to its end. cellWidth and frameRight
 * read finished lines and rectangles, and so belong after such a run. The layOut functions share
 * one atomic counter, which layouts reports.
 */
#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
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
        // Size and resolution have to agree: 20 inches of dpi dots each are 20 * 25.4 = 508 mm.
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
        // Qt reads this metric as a fixed-point number, so the ratio of 1 is given multiplied by
        // Qt's own scale.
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

const QPalette& paperPalette()
{
    static const QPalette palette = [] {
        // Built from none of the desktop's colours.
        QPalette paper(QColor(0xef, 0xef, 0xef));
        const QList<QPair<QPalette::ColorRole, QColor>> roles{
            {QPalette::WindowText, QColor(0x00, 0x00, 0x00)}, {QPalette::Button, QColor(0xef, 0xef, 0xef)},
            {QPalette::Light, QColor(0xff, 0xff, 0xff)},      {QPalette::Midlight, QColor(0xca, 0xca, 0xca)},
            {QPalette::Dark, QColor(0x9f, 0x9f, 0x9f)},       {QPalette::Mid, QColor(0xb8, 0xb8, 0xb8)},
            {QPalette::Text, QColor(0x00, 0x00, 0x00)},       {QPalette::BrightText, QColor(0xff, 0xff, 0xff)},
            {QPalette::ButtonText, QColor(0x00, 0x00, 0x00)}, {QPalette::Base, QColor(0xff, 0xff, 0xff)},
            {QPalette::Window, QColor(0xef, 0xef, 0xef)},     {QPalette::Shadow, QColor(0x76, 0x76, 0x76)},
            {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},  {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff)},
            {QPalette::Link, QColor(0x00, 0x00, 0xff)},       {QPalette::LinkVisited, QColor(0xff, 0x00, 0xff)},
            {QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7)}};
        // Without a colour group, setColor sets the active, inactive and disabled groups alike.
        for (const auto& role : roles)
            paper.setColor(role.first, role.second);
        return paper;
    }();
    return palette;
}

void drawOnPaper(QPainter* painter, QTextDocument* document, const QRectF& clip)
{
    painter->save();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = paperPalette();
    // An empty rectangle is not valid, so the whole document is then drawn. Otherwise the
    // painter's clip cuts off the pixels, while context.clip lets the layout pass over blocks
    // outside it.
    if (clip.isValid()) {
        painter->setClipRect(clip);
        context.clip = clip;
    }
    document->documentLayout()->draw(painter, context);
    painter->restore();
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
    // The cast keeps the fraction: a layoutDpi of 1200 on a 96 dpi screen would give 12.5, not 12.
    return double(layoutDpi) / screenDpi();
}

namespace {
std::atomic<int> layoutsAskedFor{0};
} // namespace

void layOutAt(QTextDocument* document, double width)
{
    ++layoutsAskedFor;
    // A height of -1 sets no page height, so the text flows on without page breaks.
    document->setPageSize(QSizeF(width, -1));
    document->documentLayout()->documentSize();
}

// The step is asked before each child of the root frame and once more before the final pass, so
// three children mean up to four calls. When it returns false, the new page size stays set and the
// layout is left partly done.
bool layOutAtInSteps(QTextDocument* document, double width, const Step& step)
{
    // This stands ahead of the increment below because layOutAt counts its own run.
    if (!step) {
        layOutAt(document, width);
        return true;
    }
    ++layoutsAskedFor;
    // A new page size starts the layout's own lazy layout: the root frame's flow is laid out as
    // far as a block asked for, each table and frame whole.
    document->setPageSize(QSizeF(width, -1));
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (!step())
            return false;
        // For a table or frame, the block just after it is asked for, which the layout can place
        // only once the frame itself is laid out.
        const QTextBlock block = it.currentFrame() ? document->findBlock(it.currentFrame()->lastPosition() + 1)
                                                   : it.currentBlock();
        if (block.isValid())
            layout->blockBoundingRect(block);
    }
    if (!step())
        return false;
    layout->documentSize();
    return true;
}

void layOutWhole(QTextDocument* document)
{
    ++layoutsAskedFor;
    // Marking the full length dirty has unchanged text laid out again too, where layOutChanges
    // only finishes what edits have left pending.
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
        // cellAt returns a spanning cell for each grid place it covers, so it is kept only at its
        // top left one. With three columns and a first cell spanning two, the row gives the cells
        // at columns 0 and 2; a cell reaching down from a row above is left out.
        if (cell.isValid() && cell.row() == row && cell.column() == column)
            cells << cell;
    }
    return cells;
}

// Takes the widest first line among the cell's own blocks, margins included. A line's width is the
// room the layout gave it, not the length of its text: a line of 300 with margins of 20 and 10
// gives 330. A cell holding no laid out lines of its own gives 0.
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

// The search stops at a table, so tables nested in its cells are left out, while other frames are
// searched through. Tables are appended to what the vector already holds.
void outerTables(QTextFrame* frame, QVector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(child))
            tables << table;
        else
            outerTables(child, tables);
    }
}

// Adds the frame's width to where its parent's content starts, without reading the frame's own
// left edge. With the parent at 0, a margin of 10, a border of 1, a padding of 4 and a width of
// 500, the result is 515. The root frame has no parent and gives its plain width.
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
