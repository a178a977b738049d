#include "certificates/TextPagination.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A hair of the layout's units: positions it gives on its fixed-point grid of 1/64 unit, and its
// clip tests round to it.
const double paginationHair = 1.0 / 16;

// The device the layout measures with: its resolution only; nothing is painted on it.
class LayoutDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const int dpi = TextPagination::layoutDpi;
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

// What text a block, a cell or a row holds: nothing to read, only bold text, or anything else
// (plain text, an image, a frame).
enum class Ink { Empty, Bold, Other };

Ink joined(Ink a, Ink b)
{
    if (a == Ink::Other || b == Ink::Other)
        return Ink::Other;
    return a == Ink::Bold || b == Ink::Bold ? Ink::Bold : Ink::Empty;
}

Ink inkOf(const QTextBlock& block)
{
    Ink ink = Ink::Empty;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        if (text.contains(QChar::ObjectReplacementCharacter))
            return Ink::Other;
        if (text.trimmed().isEmpty())
            continue;
        if (fragment.charFormat().fontWeight() < QFont::DemiBold)
            return Ink::Other;
        ink = Ink::Bold;
    }
    return ink;
}

Ink inkOf(const QTextTableCell& cell)
{
    Ink ink = Ink::Empty;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        ink = joined(ink, it.currentFrame() ? Ink::Other : inkOf(it.currentBlock()));
    return ink;
}

// The cells that begin in the row (a cell spanning down from a row above is not one of them).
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

Ink inkOfRow(const QTextTable* table, int row)
{
    Ink ink = Ink::Empty;
    for (const QTextTableCell& cell : cellsOfRow(table, row))
        ink = joined(ink, inkOf(cell));
    return ink;
}

// The state headerCellStyleSheet() gives the first block of every <th> cell.
const int headerCellState = 0x7468;

// A row whose every cell is a <th> cell.
bool isHeaderCellRow(const QTextTable* table, int row)
{
    const QVector<QTextTableCell> cells = cellsOfRow(table, row);
    return !cells.isEmpty() && std::all_of(cells.cbegin(), cells.cend(), [](const QTextTableCell& cell) {
        const QTextFrame::iterator first = cell.begin();
        return !first.atEnd() && !first.currentFrame() && first.currentBlock().userState() == headerCellState;
    });
}

// The leading rows that head the table's columns: those it declares (<thead>) or the rows all
// in bold or all of <th> cells above its first row with anything else; 0 when no row below them
// remains.
int headerRows(const QTextTable* table)
{
    int leading = 0;
    while (leading < table->rows() && (inkOfRow(table, leading) == Ink::Bold || isHeaderCellRow(table, leading)))
        ++leading;
    const int rows = qMax(leading, table->format().headerRowCount());
    return rows < table->rows() ? rows : 0;
}

// Draws the number or bullet of a list item as the layout draws it beside the item's first line,
// the block's top-left corner at `origin`: a block drawn line by line has none of its own.
void drawListMarker(QPainter* painter, const QTextBlock& block, const QPointF& origin)
{
    const QTextList* list = block.textList();
    const QTextLayout* text = block.layout();
    if (!list || !text || text->lineCount() == 0)
        return;
    int style = list->format().style();
    if (block.blockFormat().hasProperty(QTextFormat::ListStyle))
        style = block.blockFormat().intProperty(QTextFormat::ListStyle);
    const QTextCharFormat format = QTextCursor(block).charFormat();
    const QFont font(format.font(), TextPagination::layoutDevice());
    const QFontMetricsF metrics(font);
    const QTextLine first = text->lineAt(0);
    const QPointF at = origin + first.naturalTextRect().topLeft();
    QString number;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        number = list->itemText(block);
        size = QSizeF(metrics.horizontalAdvance(number), metrics.height());
        break;
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default:
        return;
    }
    const bool leftToRight = block.textDirection() == Qt::LeftToRight;
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    const double left = leftToRight ? at.x() - space - size.width() : at.x() + first.naturalTextWidth() + space;
    const QRectF box(left, at.y() + (metrics.height() - size.height()) / 2, size.width(), size.height());
    const QBrush ink = format.foreground().style() != Qt::NoBrush ? format.foreground() : QPalette().brush(QPalette::Text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ink, 0));
    switch (style) {
    case QTextListFormat::ListDisc:
        painter->setBrush(ink);
        painter->drawEllipse(box);
        break;
    case QTextListFormat::ListCircle:
        painter->drawEllipse(box);
        break;
    case QTextListFormat::ListSquare:
        painter->fillRect(box, ink);
        break;
    default: {
        QTextLayout layout(number, font, TextPagination::layoutDevice());
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(block.textDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        layout.draw(painter, QPointF(box.left(), at.y()));
        break;
    }
    }
    painter->restore();
}

// Lays the whole document out again. After a change of formats the layout lays out again only
// the blocks that the change reaches and moves the others; a block it cleared and left out then
// has no lines, and nothing of it is drawn. Every step that changes formats is followed by this.
void layOutWhole(QTextDocument* document)
{
    document->markContentsDirty(0, document->characterCount());
    document->documentLayout()->documentSize();
}


// Where the lines of a block lie in the document: the top and bottom of each.
struct LineExtent
{
    double top = 0;
    double bottom = 0;
};

QVector<LineExtent> linesOf(QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    QVector<LineExtent> lines;
    const QTextLayout* text = block.layout();
    if (!block.isVisible() || !text)
        return lines;
    const double top = layout->blockBoundingRect(block).top();
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        lines << LineExtent{top + line.y(), top + line.y() + line.height()};
    }
    return lines;
}

// A piece of the flow that a page break may not cut: a line of a block, the lines of a row (or
// of a part of a row higher than a page) that overlap one another, a row without lines. A page
// holding it shows the document from its top to its bottom.
struct Unit
{
    double top = 0;
    double bottom = 0;
    // Kept on one page with the next unit, where the group fits on a page.
    bool glued = false;
    // A page break a template asks for comes before it.
    bool breakBefore = false;
    // The innermost table it belongs to (an index of the heads), or -1; the table whose head a
    // page starting right at its top repeats (the first unit of a table starts with the table's
    // top border, and repeats the head of the table around it).
    int table = -1;
    int headIfFirst = -1;
    // The bottom border a page ending with it draws for the table it cuts, where the layout
    // leaves space between the cells and the table's border.
    QRectF closing;
    QColor closingColor;
};

class Cutter
{
public:
    Cutter(QTextDocument* document, double pageHeight)
        : m_document(document)
        , m_layout(document->documentLayout())
        , m_pageHeight(pageHeight)
        , m_scale(TextPagination::styleScale())
    {
    }

    QVector<TextPagination::Page> run()
    {
        collect();
        return cut();
    }

private:
    // The pieces of the root frame's flow, in order.
    void collect()
    {
        QTextFrame* root = m_document->rootFrame();
        collectFlow(root->begin(), -1, floatsWithin(root, root->firstPosition(), root->lastPosition()));
    }

    // The frames floating beside the text of a frame's flow from one position to another.
    static QVector<QTextFrame*> floatsWithin(QTextFrame* frame, int first, int last)
    {
        QVector<QTextFrame*> floats;
        for (QTextFrame* child : frame->childFrames()) {
            if (child->frameFormat().position() != QTextFrameFormat::InFlow && child->firstPosition() >= first
                && child->firstPosition() <= last + 1)
                floats << child;
        }
        return floats;
    }

    // The pieces of a flow (the root frame's, or a table cell's that is cut between its pieces),
    // in order; `table` is the table whose cell it is (an index of the heads), or -1.
    void collectFlow(QTextFrame::iterator it, int table, const QVector<QTextFrame*>& floats)
    {
        // Blocks and frames with something in them; a page break asked for by an empty block
        // goes to what follows it.
        struct Item
        {
            QTextBlock block;
            QTextFrame* frame = nullptr;
        };
        QVector<Item> items;
        for (; !it.atEnd(); ++it) {
            Item item;
            if (it.currentFrame()) {
                if (it.currentFrame()->frameFormat().position() != QTextFrameFormat::InFlow)
                    continue;
                item.frame = it.currentFrame();
            } else {
                item.block = it.currentBlock();
            }
            items << item;
        }
        const int firstUnit = m_units.size();
        for (int i = 0; i < items.size(); ++i) {
            const Item& item = items.at(i);
            if (item.block.isValid()) {
                const QTextBlock& block = item.block;
                const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
                m_breakPending = m_breakPending || (policy & QTextFormat::PageBreak_AlwaysBefore);
                if (block.length() > 1 && block.isVisible()) {
                    int after = i + 1;
                    while (after < items.size() && items.at(after).block.isValid() && items.at(after).block.length() <= 1)
                        ++after;
                    const bool heading = isHeading(block, after < items.size() ? items.at(after).frame : nullptr);
                    for (const LineExtent& line : linesOf(m_layout, block))
                        add(line.top, line.bottom, heading, table);
                } else if (block.isVisible() && block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
                    // A horizontal rule: a block without text that the layout draws a line across.
                    const QRectF rule = m_layout->blockBoundingRect(block);
                    add(rule.top(), rule.bottom(), false, table);
                }
                m_breakPending = m_breakPending || (policy & QTextFormat::PageBreak_AlwaysAfter);
                continue;
            }
            const QTextFormat::PageBreakFlags policy = item.frame->frameFormat().pageBreakPolicy();
            m_breakPending = m_breakPending || (policy & QTextFormat::PageBreak_AlwaysBefore);
            if (QTextTable* inner = qobject_cast<QTextTable*>(item.frame))
                addTable(inner, table);
            else
                addLines(linesWithin(item.frame->firstPosition(), item.frame->lastPosition()), false, 0, 0, false, table);
            m_breakPending = m_breakPending || (policy & QTextFormat::PageBreak_AlwaysAfter);
        }
        for (QTextFrame* floating : floats)
            keepWithFloat(firstUnit, m_layout->frameBoundingRect(floating));
    }

    // A frame floating beside the text (an image aligned left or right) goes on one page with the
    // pieces beside it, the last of them reaching down to its bottom: one below the last line of
    // the text is on the last page.
    void keepWithFloat(int firstUnit, const QRectF& floating)
    {
        int last = -1;
        for (int u = firstUnit; u < m_units.size() && m_units.at(u).top < floating.bottom() - paginationHair; ++u)
            last = u;
        if (last < 0 || !(floating.height() > 0))
            return;
        int first = last;
        while (first > firstUnit && m_units.at(first - 1).bottom > floating.top() + paginationHair)
            --first;
        for (int u = first; u < last; ++u)
            m_units[u].glued = true;
        m_units[last].bottom = qMax(m_units.at(last).bottom, floating.bottom());
    }

    // A heading: a block of a heading level, or a paragraph all in bold right before a table.
    static bool isHeading(const QTextBlock& block, const QTextFrame* next)
    {
        const Ink ink = inkOf(block);
        if (ink == Ink::Empty)
            return false;
        return block.blockFormat().headingLevel() > 0 || (ink == Ink::Bold && qobject_cast<const QTextTable*>(next));
    }

    Unit& add(double top, double bottom, bool glued, int table)
    {
        Unit unit;
        unit.top = top;
        unit.bottom = qMax(top, bottom);
        unit.glued = glued;
        unit.table = table;
        unit.headIfFirst = table;
        unit.breakBefore = m_breakPending;
        m_breakPending = false;
        m_units << unit;
        return m_units.last();
    }

    // Every line of the blocks from one position to another.
    QVector<LineExtent> linesWithin(int first, int last) const
    {
        QVector<LineExtent> lines;
        for (QTextBlock block = m_document->findBlock(first); block.isValid() && block.position() <= last;
             block = block.next())
            lines << linesOf(m_layout, block);
        return lines;
    }

    // Units of lines, lines that overlap in one unit, glued, to the unit after them. Within
    // bounds, the first reaches up to top, the last down to bottom, and they are glued to one
    // another: a row, cut between its lines only where it does not fit on a page.
    void addLines(QVector<LineExtent> lines, bool bounded, double top, double bottom, bool glued, int table)
    {
        std::sort(lines.begin(), lines.end(), [](const LineExtent& a, const LineExtent& b) { return a.top < b.top; });
        QVector<LineExtent> clusters;
        for (const LineExtent& line : qAsConst(lines)) {
            if (!clusters.isEmpty() && line.top < clusters.last().bottom - paginationHair)
                clusters.last().bottom = qMax(clusters.last().bottom, line.bottom);
            else
                clusters << line;
        }
        if (bounded) {
            if (clusters.isEmpty())
                clusters << LineExtent{top, bottom};
            clusters.first().top = qMin(clusters.first().top, top);
            clusters.last().bottom = qMax(clusters.last().bottom, bottom);
        }
        for (int i = 0; i < clusters.size(); ++i) {
            const bool last = i + 1 == clusters.size();
            add(clusters.at(i).top, clusters.at(i).bottom, last ? glued : bounded, table);
        }
    }

    // A padding of the cell in layout units: its own, else the table's.
    double padding(const QTextTable* table, const QTextFormat& format, QTextFormat::Property side) const
    {
        return (format.hasProperty(side) ? format.doubleProperty(side) : table->format().cellPadding()) * m_scale;
    }

    // The table's rows; `outer` is the table in whose cell it stands (an index of the heads), or -1.
    void addTable(QTextTable* table, int outer)
    {
        const int rows = table->rows();
        if (rows == 0)
            return;
        const QTextTableFormat format = table->format();
        // Where each row's cells begin, below the borders above them: the tallest cell of a row
        // begins at the row's top whatever its alignment, and a cell's first block at the
        // cell's top (the layout leaves out its top margin, and a last block's bottom margin).
        QVector<double> rowTop(rows, std::numeric_limits<double>::infinity());
        double bottom = -std::numeric_limits<double>::infinity();
        QVector<int> spanEnd(rows, 0);
        for (int row = 0; row < rows; ++row) {
            spanEnd[row] = row;
            for (const QTextTableCell& cell : cellsOfRow(table, row)) {
                const QTextBlock first = cell.firstCursorPosition().block();
                rowTop[row] = qMin(rowTop[row], m_layout->blockBoundingRect(first).top()
                                                    - padding(table, cell.format(), QTextFormat::TableCellTopPadding));
                spanEnd[row] = qMax(spanEnd[row], row + cell.rowSpan() - 1);
                if (row + cell.rowSpan() == rows) {
                    const QTextBlock last = cell.lastCursorPosition().block();
                    bottom = qMax(bottom, m_layout->blockBoundingRect(last).bottom()
                                              + padding(table, cell.format(), QTextFormat::TableCellBottomPadding));
                }
            }
        }
        for (int row = rows - 2; row >= 0; --row)
            rowTop[row] = qMin(rowTop[row], rowTop[row + 1]);
        // The borders and the spacing around the rows: the table's own top and bottom.
        const double band = (2 * format.border() + format.cellSpacing() + format.padding()) * m_scale;
        const double top = rowTop.first() - band;
        bottom += band;
        // The table's sides: its frame's width from its first cell's left edge less the borders,
        // the spacing and the padding between them.
        const QTextTableCell corner = table->cellAt(0, 0);
        const double left = m_layout->blockBoundingRect(corner.firstCursorPosition().block()).left()
                            - padding(table, corner.format(), QTextFormat::TableCellLeftPadding) - band;
        const double right = left + m_layout->frameBoundingRect(table).width()
                             - (format.leftMargin() + format.rightMargin()) * m_scale;
        if (!std::isfinite(top) || !std::isfinite(bottom)) {
            addLines(linesWithin(table->firstPosition(), table->lastPosition()), false, 0, 0, false, outer);
            return;
        }
        int header = headerRows(table);
        if (header > 0 && rowTop.at(header) - rowTop.first() > m_pageHeight / 4)
            header = 0;
        m_heads << Head{top, rowTop.at(header), outer};
        const int index = m_heads.size() - 1;
        // What a page continuing the table repeats above its rows.
        const double room = m_pageHeight - headHeight(index);
        // A short table whole.
        const bool whole = bottom - top <= m_pageHeight / 2 && !asksForBreak(table->firstPosition(), table->lastPosition());
        const int startUnit = m_units.size();
        int row = 0;
        while (row < rows) {
            // The rows that a cell spanning rows joins.
            int last = spanEnd.at(row);
            for (int r = row; r <= last && r < rows; ++r)
                last = qMax(last, spanEnd.at(r));
            last = qMin(last, rows - 1);
            QVector<LineExtent> lines;
            for (int r = row; r <= last; ++r) {
                for (const QTextTableCell& cell : cellsOfRow(table, r))
                    lines << linesWithin(cell.firstPosition(), cell.lastPosition());
            }
            const double from = row == 0 ? top : rowTop.at(row);
            double to = bottom;
            QRectF closing;
            if (last + 1 < rows) {
                const double next = rowTop.at(last + 1);
                if (format.cellSpacing() > 0) {
                    // Down to the border above the next row, where the table's bottom border
                    // stands when the table ends with the rows: drawn there across the table.
                    to = next;
                    closing = QRectF(left, next - format.border() * m_scale, right - left, format.border() * m_scale);
                } else {
                    // Down to the middle of the borders between the rows: the lower row's top
                    // border below it is left out.
                    to = next - format.border() * m_scale / 2;
                }
            }
            // The header rows with the row below them. A row of one cell with something in it
            // that does not fit on a page below the head, or that asks for a page break, is cut
            // between the pieces of its cell's flow as the root flow is: its tables keep their
            // rows, header rows and borders.
            const QTextTableCell only = last == row ? onlyFilledCell(table, row) : QTextTableCell();
            if (only.isValid() && row >= header && (to - from > room + paginationHair || asksForBreak(only.firstPosition(), only.lastPosition()))) {
                const int before = m_units.size();
                collectFlow(only.begin(), index, floatsWithin(table, only.firstPosition(), only.lastPosition()));
                if (m_units.size() == before)
                    add(from, qMax(from, to), false, index);
                m_units[before].top = qMin(m_units.at(before).top, from);
                m_units.last().bottom = qMax(m_units.last().bottom, to);
                m_units.last().glued = whole;
            } else {
                addLines(lines, true, from, qMax(from, to), whole || last < header, index);
            }
            if (!closing.isEmpty()) {
                m_units.last().closing = closing;
                m_units.last().closingColor = format.borderBrush().color();
            }
            row = last + 1;
        }
        if (startUnit < m_units.size()) {
            m_units[startUnit].headIfFirst = outer;
            m_units.last().glued = false;
        }
    }

    // The one cell of the row with something in it, or an invalid cell.
    static QTextTableCell onlyFilledCell(const QTextTable* table, int row)
    {
        QTextTableCell filled;
        for (const QTextTableCell& cell : cellsOfRow(table, row)) {
            if (cell.lastPosition() <= cell.firstPosition())
                continue;
            if (filled.isValid())
                return QTextTableCell();
            filled = cell;
        }
        return filled;
    }

    // Whether a paragraph from one position to another asks for a page break.
    bool asksForBreak(int first, int last) const
    {
        const QTextFormat::PageBreakFlags always = QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter;
        for (QTextBlock block = m_document->findBlock(first); block.isValid() && block.position() <= last;
             block = block.next()) {
            if (block.blockFormat().pageBreakPolicy() & always)
                return true;
        }
        return false;
    }

    // The heads a page repeats for a table, from the outermost table's to its own.
    QVector<TextPagination::Band> headsOf(int table) const
    {
        QVector<TextPagination::Band> heads;
        for (int t = table; t >= 0; t = m_heads.at(t).outer)
            heads.prepend(TextPagination::Band{m_heads.at(t).top, m_heads.at(t).bottom});
        return heads;
    }

    double headHeight(int table) const
    {
        double height = 0;
        for (int t = table; t >= 0; t = m_heads.at(t).outer)
            height += m_heads.at(t).bottom - m_heads.at(t).top;
        return height;
    }

    // The table whose heads a page starting with the unit at `at` repeats.
    int headTableFor(int unit, double at) const
    {
        const Unit& u = m_units.at(unit);
        return at <= u.top + paginationHair ? u.headIfFirst : u.table;
    }

    double headFor(int unit, double at) const { return headHeight(headTableFor(unit, at)); }

    // The top of the last line that begins below `from` and no lower than `to`, or `to`. The
    // tops of all lines are gathered at the first call: only a unit higher than a page asks.
    double lastLineTop(double from, double to)
    {
        if (!m_lineTopsGathered) {
            m_lineTopsGathered = true;
            for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
                for (const LineExtent& line : linesOf(m_layout, block))
                    m_lineTops << line.top;
            }
            std::sort(m_lineTops.begin(), m_lineTops.end());
        }
        auto it = std::upper_bound(m_lineTops.constBegin(), m_lineTops.constEnd(), to + paginationHair);
        if (it != m_lineTops.constBegin() && *(it - 1) > from + paginationHair)
            return qMin(*(it - 1), to);
        return to;
    }

    QVector<TextPagination::Page> cut()
    {
        QVector<TextPagination::Page> pages;
        const int n = m_units.size();
        if (n == 0 || !(m_pageHeight > 0)) {
            pages << TextPagination::Page();
            return pages;
        }
        int i = 0;
        // The first page from the document's top, the space above the first line included.
        double at = qMin(0.0, m_units.first().top);
        while (i < n) {
            TextPagination::Page page;
            page.top = at;
            const double head = headFor(i, at);
            page.heads = headsOf(headTableFor(i, at));
            const double limit = at + m_pageHeight - head + paginationHair;
            int next = i;
            double end = at;
            while (next < n) {
                if (next > i && m_units.at(next).breakBefore)
                    break;
                int group = next;
                while (group + 1 < n && m_units.at(group).glued && !m_units.at(group + 1).breakBefore)
                    ++group;
                if (m_units.at(group).bottom <= limit) {
                    end = m_units.at(group).bottom;
                    next = group + 1;
                    continue;
                }
                // A group that fits on a page of its own starts the next page; one that does not
                // is cut where the page ends.
                const double height = m_units.at(group).bottom - m_units.at(next).top;
                if (next > i && height <= m_pageHeight - headFor(next, m_units.at(next).top) + paginationHair)
                    break;
                while (next <= group && m_units.at(next).bottom <= limit) {
                    end = m_units.at(next).bottom;
                    ++next;
                }
                break;
            }
            if (next == i) {
                // A unit higher than the page: cut at the top of the last line that begins on
                // the page, else at the page's end.
                const double cut = lastLineTop(at, limit - paginationHair);
                page.bottom = cut;
                pages << page;
                at = cut;
                if (at >= m_units.at(i).bottom - paginationHair && ++i < n)
                    at = m_units.at(i).top;
                continue;
            }
            page.bottom = end;
            page.closing = m_units.at(next - 1).closing;
            page.closingColor = m_units.at(next - 1).closingColor;
            pages << page;
            i = next;
            if (i < n)
                at = m_units.at(i).top;
        }
        return pages;
    }

    QTextDocument* m_document;
    QAbstractTextDocumentLayout* m_layout;
    double m_pageHeight;
    double m_scale;
    bool m_breakPending = false;
    QVector<Unit> m_units;
    // Each table's head: its top border and header rows, and the table in whose cell it stands.
    struct Head
    {
        double top = 0;
        double bottom = 0;
        int outer = -1;
    };
    QVector<Head> m_heads;
    QVector<double> m_lineTops;
    bool m_lineTopsGathered = false;
};

// The tables of the frame's flow, and of frames within it other than tables.
void outerTables(QTextFrame* frame, QVector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(child))
            tables << table;
        else
            outerTables(child, tables);
    }
}

// Where the frame ends on the right: its width from the left edge of its parent's contents,
// where a frame too wide for its parent stands. (The layout's bounding rectangle of a table
// begins at the contents of its first cell.)
double frameRight(QAbstractTextDocumentLayout* layout, QTextFrame* frame)
{
    QTextFrame* parent = frame->parentFrame();
    if (!parent)
        return layout->frameBoundingRect(frame).width();
    const QTextFrameFormat format = parent->frameFormat();
    const double left = parent->parentFrame() ? layout->frameBoundingRect(parent).left() : 0;
    return left + format.leftMargin() + format.border() + format.padding() + layout->frameBoundingRect(frame).width();
}

// Makes the text of the table `factor` times its size: every fragment's font and every block's
// own character format (which sets the height of an empty cell).
void scaleText(QTextDocument* document, QTextTable* table, double factor)
{
    struct Piece
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    auto scaled = [document, factor](const QTextCharFormat& format) {
        const QFont font = format.font().resolve(document->defaultFont());
        QTextCharFormat size;
        if (font.pointSizeF() > 0)
            size.setFontPointSize(font.pointSizeF() * factor);
        else if (font.pixelSize() > 0)
            size.setProperty(QTextFormat::FontPixelSize, qMax(1, qRound(font.pixelSize() * factor)));
        return size;
    };
    QVector<Piece> pieces;
    QVector<Piece> blocks;
    const int end = table->lastPosition();
    for (QTextBlock block = document->findBlock(table->firstPosition()); block.isValid() && block.position() <= end;
         block = block.next()) {
        blocks << Piece{block.position(), 0, scaled(block.charFormat())};
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pieces << Piece{fragment.position(), fragment.length(), scaled(fragment.charFormat())};
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Piece& piece : qAsConst(blocks)) {
        cursor.setPosition(piece.position);
        cursor.mergeBlockCharFormat(piece.format);
    }
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(piece.format);
    }
    cursor.endEditBlock();
}


// The screen's logical resolution: the layout lays a pixel of the document's styles (a padding,
// a border, an image's size) out as a pixel of that screen (96 under Qt::AA_Use96Dpi).
int screenDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

// Marks a document whose sizes are written: a property of its root frame's format, which a new
// content (setHtml, clear) gives up, so that a document laid out again is not written twice.
const int sizesWritten = QTextFormat::UserProperty + 0x5078;

// A heading's size where its template gives none: a pixel size no template uses, one a level,
// that the default style sheet gives <h1> ... <h6> (a template's own size for them wins over it).
const int headingMark = 7900;
// A heading's size where its template gives none, against the text's around it.
const double headingScale[6] = {2.0, 1.5, 1.2, 1.0, 0.8, 0.7};

QString headingRule(int level)
{
    return QStringLiteral("h%1 { font-size: %2px }").arg(level).arg(headingMark + level);
}

// The list indent of one level, in pixels: the reader's own.
const double listIndentPixels = 40;

QTextLength scaledLength(const QTextLength& length, double factor)
{
    return length.type() == QTextLength::FixedLength ? QTextLength(QTextLength::FixedLength, length.rawValue() * factor)
                                                     : length;
}

// Multiplies the properties of the format that are present by the factor.
void scaleProperties(QTextFormat& format, std::initializer_list<QTextFormat::Property> properties, double factor)
{
    for (const QTextFormat::Property property : properties) {
        if (format.hasProperty(property))
            format.setProperty(property, format.doubleProperty(property) * factor);
    }
}

// Writes the pixel sizes of the frame and the frames within it, with their tables' cells, the
// factor times their size.
void scaleFramePixels(QTextFrame* frame, double factor)
{
    QTextFrameFormat format = frame->frameFormat();
    scaleProperties(format,
                    {QTextFormat::FrameBorder, QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin,
                     QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin, QTextFormat::FramePadding,
                     QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding},
                    factor);
    for (const QTextFormat::Property property : {QTextFormat::FrameWidth, QTextFormat::FrameHeight}) {
        if (format.hasProperty(property))
            format.setProperty(property, scaledLength(format.lengthProperty(property), factor));
    }
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        QVector<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        for (QTextLength& width : widths)
            width = scaledLength(width, factor);
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    }
    if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (const QTextTableCell& constCell : cellsOfRow(table, row)) {
                QTextTableCell cell = constCell;
                QTextFormat cellFormat = cell.format();
                const QTextFormat before = cellFormat;
                scaleProperties(cellFormat,
                                {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                 QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                 QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                 QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder},
                                factor);
                if (cellFormat != before)
                    cell.setFormat(cellFormat.toCharFormat());
            }
        }
        table->setFormat(format.toTableFormat());
    } else {
        frame->setFrameFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        scaleFramePixels(child, factor);
}

// The character format's size written in points: a size in pixels as pixels of 1/96 inch (the
// layout would take them as pixels of its device), a heading's own size as its level's share of
// the size of the text around it. The reader sizes a heading from the desktop's font whatever its
// style says (a size adjustment of its level); a heading whose size is written drops it. False
// when nothing changes.
bool writeFontSize(QTextCharFormat& format, int headingLevel, double basePoints, double headingPoints)
{
    int level = headingLevel;
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        double points = pixels * 0.75;
        if (pixels > headingMark && pixels <= headingMark + 6) {
            level = pixels - headingMark;
            // A size in points beside the mark is the text's around the heading, unless it differs
            // from the heading's own: then the text within the heading (a <span>) gave it.
            const bool pointed = format.hasProperty(QTextFormat::FontPointSize);
            if (pointed && headingPoints > 0 && !qFuzzyCompare(format.fontPointSize(), headingPoints))
                points = format.fontPointSize();
            else
                points = (pointed ? format.fontPointSize() : basePoints) * headingScale[level - 1];
        }
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(points);
        changed = true;
    }
    // The adjustment a heading of its level is given (h1 +3 ... h6 -2), not another's.
    if (level > 0 && format.hasProperty(QTextFormat::FontPointSize)
        && format.hasProperty(QTextFormat::FontSizeAdjustment)
        && format.intProperty(QTextFormat::FontSizeAdjustment) == 4 - level) {
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        changed = true;
    }
    return changed;
}

// Writes the document's sizes for the layout, which lays it out on its 1200 dpi device: a pixel of
// a style is a pixel of 1/96 inch whatever the screen. The layout scales some pixel sizes by its
// device's resolution over the screen's logical one (a block's top and bottom margins, fixed line
// heights, rules, frames' margins, borders, paddings and widths, tables' spacings, cells'
// paddings and borders, images, the list indent); these are written for the screen (times its
// resolution over 96). It takes others as pixels of its device (a block's left and right margins,
// its first line's indent, a font's size in pixels); these are written as the device's pixels, a
// font's size in points. A heading without a size of its template's is its level's share of the
// text around it, not of the desktop's font. An image's size is written in whole pixels, as the
// layout rounds it. A document is written once, whatever lays it out again.
void writeSizes(QTextDocument* document)
{
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    if (root.hasProperty(sizesWritten))
        return;
    const int dpi = screenDpi();
    const double screen = dpi / 96.0;
    const double device = TextPagination::layoutDpi / 96.0;
    // Headings' own sizes are known only in a document prepared for its HTML: elsewhere a
    // heading keeps the reader's size.
    const bool headingsMarked = document->defaultStyleSheet().contains(headingRule(1));
    const QFont defaultFont = document->defaultFont();
    const double basePoints = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : defaultFont.pixelSize() * 0.75;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = qFuzzyCompare(screen, 1.0) ? nullptr : layout->handlerForObject(QTextFormat::ImageObject);
    const double devicePixel = double(dpi) / TextPagination::layoutDpi;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Set, not scaled: the document keeps it across a new content.
    document->setIndentWidth(listIndentPixels * screen);
    struct Piece
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QVector<Piece> pieces;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        QTextFormat scaled = format;
        scaleProperties(scaled, {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent},
                        device);
        if (!qFuzzyCompare(screen, 1.0)) {
            scaleProperties(scaled, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}, screen);
            if (format.hasProperty(QTextFormat::LineHeight) && format.lineHeightType() != QTextBlockFormat::SingleHeight
                && format.lineHeightType() != QTextBlockFormat::ProportionalHeight)
                scaled.setProperty(QTextFormat::LineHeight, format.lineHeight() * screen);
            if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                scaled.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                   scaledLength(format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth), screen));
        }
        if (scaled != format) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(scaled.toBlockFormat());
        }
        QTextCharFormat blockChars = block.charFormat();
        // The size in points the heading's own format holds beside its mark.
        const double headingPoints = blockChars.hasProperty(QTextFormat::FontPointSize) ? blockChars.fontPointSize() : 0;
        if (writeFontSize(blockChars, headingsMarked ? level : 0, basePoints, 0)) {
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(blockChars);
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            if (images && chars.isImageFormat()) {
                const QSizeF size = images->intrinsicSize(document, fragment.position(), chars) * devicePixel;
                QTextImageFormat image = chars.toImageFormat();
                image.setWidth(qMax(1.0, std::round(size.width() * screen)));
                image.setHeight(qMax(1.0, std::round(size.height() * screen)));
                pieces << Piece{fragment.position(), fragment.length(), image};
            } else if (writeFontSize(chars, headingsMarked ? level : 0, basePoints, headingPoints)) {
                pieces << Piece{fragment.position(), fragment.length(), chars};
            }
        }
    }
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    if (!qFuzzyCompare(screen, 1.0))
        scaleFramePixels(document->rootFrame(), screen);
    root = document->rootFrame()->frameFormat();
    root.setProperty(sizesWritten, true);
    document->rootFrame()->setFrameFormat(root);
    cursor.endEditBlock();
}

// A table given a fixed width wider than the page is narrowed to the page's width, its columns of
// fixed widths to their shares of it.
void narrowFixedTables(QTextDocument* document, QTextFrame* frame, double pageWidth, double scale)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            const QTextLength width = format.width();
            if (width.type() == QTextLength::FixedLength && width.rawValue() * scale > pageWidth) {
                QVector<QTextLength> columns = format.columnWidthConstraints();
                for (QTextLength& column : columns) {
                    if (column.type() == QTextLength::FixedLength)
                        column = QTextLength(QTextLength::PercentageLength, 100 * column.rawValue() / width.rawValue());
                }
                format.setColumnWidthConstraints(columns);
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                table->setFormat(format);
            }
        }
        narrowFixedTables(document, child, pageWidth, scale);
    }
}

// The width of the indent the layout gives the block (its list's or its own indent), in layout units.
double blockIndent(const QTextDocument* document, const QTextBlock& block, double scale)
{
    double indent = block.blockFormat().indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    return indent * document->indentWidth() * scale;
}

// Makes an image `factor` times its size (in the layout's units), in whole pixels rounded down as
// the layout rounds them, its proportions kept.
void resizeImage(QTextCursor& cursor, int position, int length, const QSizeF& size, double factor, double scale)
{
    QTextImageFormat image;
    image.setWidth(qMax(1.0, std::floor(size.width() * factor / scale)));
    image.setHeight(qMax(1.0, std::floor(size.height() * factor / scale)));
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(image);
}

// An image higher than a page is made smaller, its proportions kept, to fit on a page with the
// line it stands on; in a table's cell, to fit under the table's repeated header rows (no higher
// than a quarter of a page) with the cells' paddings and borders around it. An image wider than
// the page's width less the margins, borders and paddings of the frames and the block it stands
// in is made smaller to fit it (in a table's cell, fitImagesInCells gives it its cell's width).
void fitImages(QTextDocument* document, const QSizeF& page, double scale)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = layout->handlerForObject(QTextFormat::ImageObject);
    if (!images || !(page.height() > 0) || !(page.width() > 0))
        return;
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QSizeF size = images->intrinsicSize(document, fragment.position(), fragment.charFormat());
            // The room: the page, less what the frames around the image take above and below it
            // and beside it.
            double room = page.height();
            const QTextBlockFormat blockFormat = block.blockFormat();
            double across = page.width() - blockFormat.leftMargin() - blockFormat.rightMargin()
                            - qMax(0.0, blockFormat.textIndent()) - blockIndent(document, block, scale);
            bool inTable = false;
            for (QTextFrame* frame = document->frameAt(fragment.position()); frame && frame->parentFrame();
                 frame = frame->parentFrame()) {
                const QTextFrameFormat format = frame->frameFormat();
                room -= (2 * (format.border() + format.padding()) + format.topMargin() + format.bottomMargin()) * scale;
                across -= (2 * (format.border() + format.padding()) + format.leftMargin() + format.rightMargin()) * scale;
                if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
                    inTable = true;
                    const QTextTableCell cell = table->cellAt(fragment.position());
                    const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    const double padding = table->format().cellPadding();
                    auto side = [&](QTextFormat::Property property) {
                        return cellFormat.hasProperty(property) ? cellFormat.doubleProperty(property) : padding;
                    };
                    const double around = 2 * table->format().cellSpacing() + 2 * table->format().border();
                    room -= (around + side(QTextFormat::TableCellTopPadding) + side(QTextFormat::TableCellBottomPadding))
                            * scale;
                    across -= (around + side(QTextFormat::TableCellLeftPadding) + side(QTextFormat::TableCellRightPadding))
                              * scale;
                }
            }
            if (inTable)
                room -= page.height() / 4;
            const QFontMetricsF metrics(QFont(fragment.charFormat().font(), TextPagination::layoutDevice()));
            room -= metrics.descent() + metrics.leading() + 1;
            double factor = 1;
            if (size.height() > room && room > 0)
                factor = room / size.height();
            if (size.width() * factor > across && across > 0)
                factor = across / size.width();
            if (factor < 1)
                resizeImage(cursor, fragment.position(), fragment.length(), size, factor, scale);
        }
    }
}

// The outermost table around a position, or none.
QTextTable* outermostTable(QTextDocument* document, int position)
{
    QTextTable* outermost = nullptr;
    for (QTextFrame* frame = document->frameAt(position); frame; frame = frame->parentFrame()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(frame))
            outermost = table;
    }
    return outermost;
}

// An image in a table's cell makes its column as wide as itself, squeezing the other columns and
// reaching past the page. One as wide as its line in the laid-out document (it may have widened
// its cell) is given the width its line has with the image left out (laid out one pixel wide),
// and the room its table leaves on the page, when it is wider than that; then, the table's
// columns shared out anew, its line's width where that grew, no wider than its own size; its
// proportions kept.
void fitImagesInCells(QTextDocument* document, double scale)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = layout->handlerForObject(QTextFormat::ImageObject);
    if (!images)
        return;
    struct Image
    {
        int position;
        int length;
        QSizeF size;
    };
    QVector<Image> wide;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat() || !block.layout()
                || !qobject_cast<QTextTable*>(document->frameAt(fragment.position())))
                continue;
            const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
            const QSizeF size = images->intrinsicSize(document, fragment.position(), fragment.charFormat());
            if (line.isValid() && size.width() > 1 && size.width() + paginationHair >= line.width())
                wide << Image{fragment.position(), fragment.length(), size};
        }
    }
    if (wide.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Image& image : qAsConst(wide))
        resizeImage(cursor, image.position, image.length, QSizeF(scale, scale), 1, scale);
    cursor.endEditBlock();
    layOutWhole(document);
    const double pageWidth = document->pageSize().width();
    QVector<double> rooms;
    for (const Image& image : qAsConst(wide)) {
        const QTextBlock block = document->findBlock(image.position);
        const QTextLine line = block.layout()->lineForTextPosition(image.position - block.position());
        double room = line.isValid() ? line.width() : image.size.width();
        if (QTextTable* table = outermostTable(document, image.position))
            room += qMax(0.0, pageWidth - frameRight(layout, table));
        rooms << room;
    }
    cursor.beginEditBlock();
    for (int i = 0; i < wide.size(); ++i) {
        const Image& image = wide.at(i);
        resizeImage(cursor, image.position, image.length, image.size, qMin(1.0, rooms.at(i) / image.size.width()), scale);
    }
    cursor.endEditBlock();
    layOutWhole(document);
    // The table shares its width out again around the image made smaller: an image whose cell
    // grew wider than it fills its line, no wider than its own size.
    bool grown = false;
    cursor.beginEditBlock();
    for (const Image& image : qAsConst(wide)) {
        const QTextBlock block = document->findBlock(image.position);
        const QTextLine line = block.layout()->lineForTextPosition(image.position - block.position());
        // The image's format: that of the character before a cursor just after it.
        QTextCursor at(document);
        at.setPosition(image.position + 1);
        const QSizeF now = images->intrinsicSize(document, image.position, at.charFormat());
        if (line.isValid() && line.width() > now.width() + scale && now.width() + scale < image.size.width()) {
            resizeImage(cursor, image.position, image.length, image.size, qMin(1.0, line.width() / image.size.width()),
                        scale);
            grown = true;
        }
    }
    cursor.endEditBlock();
    if (grown)
        layOutWhole(document);
}
} // namespace

QString TextPagination::headerCellStyleSheet()
{
    return QStringLiteral("th { -qt-user-state: %1; }").arg(headerCellState);
}

void TextPagination::paginate(QTextDocument* document, const QSizeF& pageSize)
{
    m_document = document;
    m_pages.clear();
    m_split.clear();
    if (!document)
        return;
    // Laid out once with its page width and no page height: the layout's own pages play no part.
    // Without a page size until then, so that the edits before are not laid out one by one.
    document->setPageSize(QSizeF(0, 0));
    document->documentLayout()->setPaintDevice(layoutDevice());
    QTextOption option = document->defaultTextOption();
    if (option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere) {
        option.setWrapMode(QTextOption::WordWrap);
        document->setDefaultTextOption(option);
    }
    // The formats' edits in one step, followed by one layout: the page size's.
    {
        QTextCursor edits(document);
        edits.beginEditBlock();
        writeSizes(document);
        narrowFixedTables(document, document->rootFrame(), pageSize.width(), styleScale());
        fitImages(document, pageSize, styleScale());
        edits.endEditBlock();
    }
    document->setPageSize(QSizeF(pageSize.width(), -1));
    document->documentLayout()->documentSize();
    fitImagesInCells(document, styleScale());
    fitTables(document);
    document->documentLayout()->documentSize();
    m_pages = Cutter(document, pageSize.height()).run();

    // The page (from 0) whose slice holds y.
    auto pageOf = [this](double y) {
        auto it = std::upper_bound(m_pages.constBegin(), m_pages.constEnd(), y + paginationHair,
                                   [](double at, const Page& page) { return at < page.top; });
        return int(qMax<qsizetype>(0, (it - m_pages.constBegin()) - 1));
    };
    m_split.resize(m_pages.size());
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QVector<LineExtent> lines = linesOf(layout, block);
        if (lines.isEmpty())
            continue;
        double top = lines.first().top;
        double bottom = lines.first().bottom;
        for (const LineExtent& line : lines) {
            top = qMin(top, line.top);
            bottom = qMax(bottom, line.bottom);
        }
        const int first = pageOf(lines.first().top);
        const int last = pageOf(lines.last().top);
        // The pages whose slices the lines reach into.
        const int from = int(std::upper_bound(m_pages.constBegin(), m_pages.constEnd(), top + paginationHair,
                                              [](double at, const Page& page) { return at < page.bottom; })
                             - m_pages.constBegin());
        const int to = pageOf(bottom - 2 * paginationHair);
        if (first == last && from >= first && to <= first)
            continue;
        for (int page = qMin(from, first); page <= qMax(to, last); ++page)
            m_split[page] << block;
    }
}

void TextPagination::drawPage(QPainter* painter, int page) const
{
    if (!painter || !m_document || page < 0 || page >= m_pages.size())
        return;
    const Page& slice = m_pages.at(page);
    double at = 0;
    for (const Band& head : slice.heads) {
        drawSlice(painter, head.top, head.bottom, head.bottom, at, {});
        at += qMax(0.0, head.bottom - head.top);
    }
    // The lines of the page: from its top to where the next page begins.
    const double next = page + 1 < m_pages.size() ? m_pages.at(page + 1).top : std::numeric_limits<double>::infinity();
    drawSlice(painter, slice.top, slice.bottom, next, at, m_split.at(page));
    if (!slice.closing.isEmpty())
        painter->fillRect(slice.closing.translated(0, at - slice.top), slice.closingColor);
}

void TextPagination::drawSlice(QPainter* painter, double top, double bottom, double linesEnd, double at,
                               const QVector<QTextBlock>& hidden) const
{
    if (!(bottom > top))
        return;
    QAbstractTextDocumentLayout* layout = m_document->documentLayout();
    // Clipped to the page's width, as the page is.
    const QRectF slice(0, top + paginationHair, m_document->pageSize().width(), bottom - top - 2 * paginationHair);
    painter->save();
    painter->translate(0, at - top);
    // The layout draws what reaches into the slice, clipped: a block with a line of another page
    // is hidden from it, and its lines of this page drawn here.
    for (QTextBlock block : hidden)
        block.setVisible(false);
    m_document->drawContents(painter, slice);
    for (QTextBlock block : hidden)
        block.setVisible(true);
    painter->setClipRect(slice, Qt::IntersectClip);
    painter->setPen(QPalette().color(QPalette::Text));
    for (const QTextBlock& block : hidden) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        // The background where the lines lie, as the layout fills it.
        const QBrush background = block.blockFormat().background();
        if (background.style() != Qt::NoBrush)
            painter->fillRect(text->boundingRect().translated(rect.topLeft()), background);
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const double lineTop = rect.top() + line.y();
            if (lineTop + paginationHair >= top && lineTop + paginationHair < linesEnd) {
                line.draw(painter, rect.topLeft());
                if (i == 0)
                    drawListMarker(painter, block, rect.topLeft());
            }
        }
    }
    painter->restore();
}

void TextPagination::prepareForHtml(QTextDocument* document)
{
    if (!document)
        return;
    QStringList rules;
    for (int level = 1; level <= 6; ++level)
        rules << headingRule(level);
    rules << headerCellStyleSheet();
    document->setDefaultStyleSheet(rules.join(QLatin1Char(' ')));
    QFont font = QGuiApplication::font();
    font.setPointSizeF(defaultPointSize);
    document->setDefaultFont(font);
}

void TextPagination::writeSizes(QTextDocument* document)
{
    if (!document)
        return;
    document->documentLayout()->setPaintDevice(layoutDevice());
    ::writeSizes(document);
}

QPaintDevice* TextPagination::layoutDevice()
{
    static LayoutDevice device;
    return &device;
}

double TextPagination::styleScale()
{
    return double(layoutDpi) / screenDpi();
}

void TextPagination::fitTables(QTextDocument* document)
{
    if (!document)
        return;
    const double width = document->pageSize().width();
    QTextOption option = document->defaultTextOption();
    const QTextOption::WrapMode wrap = option.wrapMode();
    if (!(width > 0) || !std::isfinite(width)
        || (wrap != QTextOption::WrapAtWordBoundaryOrAnywhere && wrap != QTextOption::WordWrap))
        return;
    // Set only when it changes: a new option lays the whole document out again.
    if (wrap != QTextOption::WordWrap) {
        option.setWrapMode(QTextOption::WordWrap);
        document->setDefaultTextOption(option);
    }
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const double smallest = 0.6;
    // The layout gives its widths in whole units, rounded up, and a frame as wide as the page
    // one unit wider.
    const double reach = std::ceil(width) + 1;
    QHash<QTextTable*, double> scales;
    // A table is as wide as its frame: its text with the cell paddings and borders, which keep
    // their size, so that a few steps reach the width.
    for (int step = 0; step < 8 && layout->documentSize().width() > reach; ++step) {
        QVector<QTextTable*> tables;
        outerTables(document->rootFrame(), tables);
        // Measured on the layout as it is, then scaled all at once.
        QVector<QPair<QTextTable*, double>> factors;
        for (QTextTable* table : qAsConst(tables)) {
            const double right = frameRight(layout, table);
            const double scale = scales.value(table, 1.0);
            if (right > reach && scale > smallest + 1e-9)
                factors << qMakePair(table, qMax(smallest / scale, qMin(0.98, width / right)));
        }
        const bool scaled = !factors.isEmpty();
        for (const auto& factor : qAsConst(factors)) {
            scaleText(document, factor.first, factor.second);
            scales.insert(factor.first, scales.value(factor.first, 1.0) * factor.second);
        }
        if (!scaled)
            break;
        layOutWhole(document);
    }
    // What still does not fit (a table at its smallest, a word or an image wider than the page)
    // may break words where it must: the layout then lays out again, breaking anywhere, only a
    // table too wide with its words whole, and breaks a word inside only where it is wider than
    // its line. Every other table and paragraph keeps its words whole.
    if (layout->documentSize().width() > reach) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
        layOutWhole(document);
    }
}

