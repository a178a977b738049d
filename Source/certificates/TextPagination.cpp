#include "certificates/TextPagination.h"

#include "certificates/HeaderRows.h"
#include "certificates/HtmlTables.h"
#include "certificates/ImageFitting.h"
#include "certificates/TextLayoutBasics.h"
#include "certificates/TextSizes.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QPair>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace {
namespace pagination {

using namespace TextLayoutBasics;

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
    const QFont font(format.font(), layoutDevice());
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
    const QBrush ink = format.foreground().style() != Qt::NoBrush ? format.foreground() : paperPalette().brush(QPalette::Text);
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
        QTextLayout layout(number, font, layoutDevice());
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
        , m_scale(styleScale())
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
        for (int u = firstUnit; u < m_units.size() && m_units.at(u).top < floating.bottom() - hair; ++u)
            last = u;
        if (last < 0 || !(floating.height() > 0))
            return;
        int first = last;
        while (first > firstUnit && m_units.at(first - 1).bottom > floating.top() + hair)
            --first;
        for (int u = first; u < last; ++u)
            m_units[u].glued = true;
        m_units[last].bottom = qMax(m_units.at(last).bottom, floating.bottom());
    }

    // A heading: a block of a heading level, or a paragraph all in bold right before a table.
    static bool isHeading(const QTextBlock& block, const QTextFrame* next)
    {
        const HeaderRows::Ink ink = HeaderRows::inkOf(block);
        if (ink == HeaderRows::Ink::Empty)
            return false;
        return block.blockFormat().headingLevel() > 0
               || (ink == HeaderRows::Ink::Bold && qobject_cast<const QTextTable*>(next));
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
            if (!clusters.isEmpty() && line.top < clusters.last().bottom - hair)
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
        int header = HeaderRows::of(table);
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
            if (only.isValid() && row >= header && (to - from > room + hair || asksForBreak(only.firstPosition(), only.lastPosition()))) {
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

    // The heads a page repeats for a table, the outermost table's first: from its own outwards,
    // each that fits in what is left of a third of the page, so that the heads of tables inside
    // one another (each in the last cell of the one around it) never fill a page.
    QVector<int> headChain(int table) const
    {
        QVector<int> chain;
        double left = m_pageHeight / 3;
        for (int t = table; t >= 0; t = m_heads.at(t).outer) {
            const double height = m_heads.at(t).bottom - m_heads.at(t).top;
            if (height <= left) {
                chain.prepend(t);
                left -= height;
            }
        }
        return chain;
    }

    QVector<TextPagination::Band> headsOf(int table) const
    {
        QVector<TextPagination::Band> heads;
        for (const int t : headChain(table))
            heads << TextPagination::Band{m_heads.at(t).top, m_heads.at(t).bottom};
        return heads;
    }

    double headHeight(int table) const
    {
        double height = 0;
        for (const int t : headChain(table))
            height += m_heads.at(t).bottom - m_heads.at(t).top;
        return height;
    }

    // The table whose heads a page starting with the unit at `at` repeats.
    int headTableFor(int unit, double at) const
    {
        const Unit& u = m_units.at(unit);
        return at <= u.top + hair ? u.headIfFirst : u.table;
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
        auto it = std::upper_bound(m_lineTops.constBegin(), m_lineTops.constEnd(), to + hair);
        if (it != m_lineTops.constBegin() && *(it - 1) > from + hair)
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
            const double limit = at + m_pageHeight - head + hair;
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
                if (next > i && height <= m_pageHeight - headFor(next, m_units.at(next).top) + hair)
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
                const double cut = lastLineTop(at, limit - hair);
                page.bottom = cut;
                pages << page;
                at = cut;
                if (at >= m_units.at(i).bottom - hair && ++i < n)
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

// Gives the table's columns of widths in pixels their shares of what the columns of percentages
// leave, in proportion to those widths: a column of no width of its own keeps the width of its
// longest word. False when it has none.
bool narrowColumns(QTextTable* table)
{
    QTextTableFormat format = table->format();
    QVector<QTextLength> columns = format.columnWidthConstraints();
    double fixed = 0;
    double percentages = 0;
    for (const QTextLength& column : qAsConst(columns)) {
        if (column.type() == QTextLength::FixedLength)
            fixed += column.rawValue();
        else if (column.type() == QTextLength::PercentageLength)
            percentages += column.rawValue();
    }
    if (!(fixed > 0))
        return false;
    const double share = qMax(0.0, 100 - percentages);
    for (QTextLength& column : columns) {
        if (column.type() == QTextLength::FixedLength)
            column = QTextLength(QTextLength::PercentageLength, share * column.rawValue() / fixed);
    }
    format.setColumnWidthConstraints(columns);
    table->setFormat(format);
    return true;
}

// Gives the table's columns of widths in per cent their shares of the room its columns have (in the
// layout's units), as widths in pixels, as a browser gives them: Qt's layout bounds a column in per
// cent by what the columns after it leave, counting their widths twice (a column of 30% beside
// columns of 150 pixels and 3 cm kept only the width of its longest word). Only where the room is
// known, the shares with the widths given in pixels fit in it (a table of more than its room is
// narrowed, narrowColumns) and a column of another kind follows one in per cent. Where every column
// has a width and they leave room, the columns in pixels share it in proportion, as in a browser.
// False when it changes nothing.
bool fixPercentColumns(QTextTable* table, double room, double scale)
{
    QTextTableFormat format = table->format();
    QVector<QTextLength> columns = format.columnWidthConstraints();
    double fixed = 0;
    double percentages = 0;
    bool free = false;
    // Whether a column in per cent has one of another kind after it, which the layout counts
    // twice: a table of columns in per cent only is laid out as a browser lays it out.
    bool bounded = false;
    for (const QTextLength& column : qAsConst(columns)) {
        if (column.type() == QTextLength::FixedLength)
            fixed += column.rawValue() * scale;
        else if (column.type() == QTextLength::PercentageLength)
            percentages += column.rawValue();
        else
            free = true;
        bounded = bounded || (percentages > 0 && column.type() != QTextLength::PercentageLength);
    }
    if (!bounded || percentages > 100 || !(room > 0) || fixed + room * percentages / 100 > room + hair)
        return false;
    const double left = room * (1 - percentages / 100);
    const double widen = !free && fixed > 0 ? left / fixed : 1.0;
    for (QTextLength& column : columns) {
        if (column.type() == QTextLength::PercentageLength)
            column = QTextLength(QTextLength::FixedLength, room * column.rawValue() / 100 / scale);
        else if (column.type() == QTextLength::FixedLength)
            column = QTextLength(QTextLength::FixedLength, column.rawValue() * widen);
    }
    format.setColumnWidthConstraints(columns);
    table->setFormat(format);
    return true;
}

// A table's height is the least it takes: a table given a height lower than its rows, which the
// layout makes its frame's (what follows is then laid over its rows, or its rows left undrawn
// where the frame has no height), is laid out without it. True when a table changed; the
// document is then to be laid out again.
bool freeTableHeights(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    bool changed = false;
    std::function<void(QTextFrame*)> visit = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(child);
            if (table && table->format().hasProperty(QTextFormat::FrameHeight)) {
                const QRectF rect = layout->frameBoundingRect(table);
                bool overflows = !(rect.height() > 0);
                for (QTextBlock block = document->findBlock(table->firstPosition());
                     !overflows && block.isValid() && block.position() <= table->lastPosition(); block = block.next())
                    overflows = layout->blockBoundingRect(block).bottom() > rect.bottom() + hair;
                if (overflows) {
                    QTextTableFormat format = table->format();
                    format.clearProperty(QTextFormat::FrameHeight);
                    table->setFormat(format);
                    changed = true;
                }
            }
            visit(child);
        }
    };
    visit(document->rootFrame());
    return changed;
}

// A table whose own width, or whose columns' widths in pixels added up, are wider than the room
// it has is narrowed to that room: its own width to the whole of it, its columns of widths in
// pixels to their shares of it (narrowColumns). The room of a table is the width of what it
// stands in (the page, or at the most the room of a cell of the table around it) less its
// margins, borders, paddings and the spacings between its columns; `room` is that of the frame's
// contents, in the layout's units, and `scale` the layout's units of a pixel. Where that room is the
// table's own (`known`: the page's, or the only column's of a table whose room is known), its
// columns in per cent are given their shares of it (fixPercentColumns).
void narrowTables(QTextFrame* frame, double room, double scale, bool known)
{
    for (QTextFrame* child : frame->childFrames()) {
        const QTextFrameFormat frameFormat = child->frameFormat();
        const double around = (frameFormat.leftMargin() + frameFormat.rightMargin()
                               + 2 * (frameFormat.border() + frameFormat.padding()))
                              * scale;
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table) {
            narrowTables(child, room - around, scale, known);
            continue;
        }
        QTextTableFormat format = table->format();
        const QTextLength width = format.width();
        double frameWidth = room;
        // A table of no width of its own is as wide as its columns make it.
        bool ownRoom = known && width.type() != QTextLength::VariableLength;
        if (width.type() == QTextLength::FixedLength) {
            if (width.rawValue() * scale > room) {
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                table->setFormat(format);
            } else {
                frameWidth = width.rawValue() * scale;
                ownRoom = true;
            }
        } else if (width.type() == QTextLength::PercentageLength) {
            frameWidth = room * qMin(100.0, width.rawValue()) / 100;
        }
        const int columns = table->columns();
        const double between = (columns * 2 * format.border() + (columns + 1) * format.cellSpacing()) * scale;
        const double columnsRoom = frameWidth - around - between;
        double given = 0;
        for (const QTextLength& column : format.columnWidthConstraints()) {
            if (column.type() == QTextLength::FixedLength)
                given += column.rawValue() * scale;
            else if (column.type() == QTextLength::PercentageLength)
                given += columnsRoom * column.rawValue() / 100;
        }
        if (given > columnsRoom)
            narrowColumns(table);
        if (ownRoom)
            fixPercentColumns(table, columnsRoom, scale);
        narrowTables(table, columnsRoom - 2 * format.cellPadding() * scale, scale, ownRoom && columns == 1);
    }
}

} // namespace pagination
} // namespace

QString TextPagination::headerCellStyleSheet()
{
    return HeaderRows::styleSheet();
}

void TextPagination::paginate(QTextDocument* document, const QSizeF& pageSize)
{
    m_document = document;
    m_pageSize = pageSize;
    m_pages.clear();
    m_split.clear();
    m_headSplit.clear();
    m_stopped = false;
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
        TextSizes::write(document, pageSize.width());
        pagination::narrowTables(document->rootFrame(), pageSize.width(), styleScale(), true);
        ImageFitting::fitToPage(document, pageSize);
        edits.endEditBlock();
    }
    // Each layout of the whole document a step: the first one piece by piece.
    if (!TextLayoutBasics::layOutAtInSteps(document, pageSize.width(), [this]() { return goOn(); }))
        return;
    for (int pass = 0; pass < 4 && pagination::freeTableHeights(document); ++pass) {
        if (!goOn())
            return;
        TextLayoutBasics::layOutChanges(document);
    }
    if (!goOn())
        return;
    TextSizes::writeCellSizes(document);
    if (!goOn())
        return;
    ImageFitting::fitInCells(document);
    if (!goOn())
        return;
    fitTables(document);
    if (!goOn())
        return;
    document->documentLayout()->documentSize();
    m_pages = pagination::Cutter(document, pageSize.height()).run();

    // The page (from 0) whose slice holds y.
    auto pageOf = [this](double y) {
        auto it = std::upper_bound(m_pages.constBegin(), m_pages.constEnd(), y + TextLayoutBasics::hair,
                                   [](double at, const Page& page) { return at < page.top; });
        return int(qMax<qsizetype>(0, (it - m_pages.constBegin()) - 1));
    };
    // The layout draws a block in a table's cell up to half a unit lower than its bounding
    // rectangle (it rounds the cell's place), and draws a block that reaches into its clip from
    // the last line wholly above the clip on: a block that comes within a unit of a slice (a
    // page's, a head's) with lines beyond it is drawn there line by line, or a line of it would be
    // drawn again above the slice's top.
    const double near = 1;
    m_split.resize(m_pages.size());
    m_headSplit.resize(m_pages.size());
    // Each band a head is drawn from, once, by its top, with the heads (page, index) that draw it:
    // every page that continues a table draws the same band again.
    struct HeadBand
    {
        Band band;
        QVector<QPair<int, int>> heads;
    };
    QVector<HeadBand> headBands;
    double tallestHead = 0;
    {
        QMap<QPair<double, double>, int> bandAt;
        for (int page = 0; page < m_pages.size(); ++page) {
            const QVector<Band>& heads = m_pages.at(page).heads;
            m_headSplit[page].resize(heads.size());
            for (int h = 0; h < heads.size(); ++h) {
                const QPair<double, double> key(heads.at(h).top, heads.at(h).bottom);
                auto found = bandAt.constFind(key);
                if (found == bandAt.constEnd()) {
                    found = bandAt.insert(key, headBands.size());
                    headBands.append({heads.at(h), {}});
                    tallestHead = qMax(tallestHead, heads.at(h).bottom - heads.at(h).top);
                }
                headBands[found.value()].heads.append({page, h});
            }
        }
        std::sort(headBands.begin(), headBands.end(),
                  [](const HeadBand& a, const HeadBand& b) { return a.band.top < b.band.top; });
    }
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QVector<pagination::LineExtent> lines = pagination::linesOf(layout, block);
        if (lines.isEmpty())
            continue;
        double top = lines.first().top;
        double bottom = lines.first().bottom;
        for (const pagination::LineExtent& line : lines) {
            top = qMin(top, line.top);
            bottom = qMax(bottom, line.bottom);
        }
        // The heads (a table's top border and header rows, drawn again above the rows a page
        // continues with) that the block comes near and reaches beyond: the text of a cell beside
        // a table that begins within a row of the table around it.
        // Only the bands that begin between the tallest head above the block and its bottom can
        // come near it.
        for (auto band = std::lower_bound(headBands.constBegin(), headBands.constEnd(), top - near - tallestHead,
                                          [](const HeadBand& b, double at) { return b.band.top < at; });
             band != headBands.constEnd() && band->band.top < bottom + near; ++band) {
            const Band& head = band->band;
            if (top < head.bottom + near && bottom > head.top - near
                && (top < head.top - TextLayoutBasics::hair || bottom > head.bottom + TextLayoutBasics::hair)) {
                for (const QPair<int, int>& drawn : band->heads)
                    m_headSplit[drawn.first][drawn.second] << block;
            }
        }
        const int first = pageOf(lines.first().top);
        const int last = pageOf(lines.last().top);
        // The pages whose slices the lines reach into, or come near.
        const int from = int(std::upper_bound(m_pages.constBegin(), m_pages.constEnd(), top - near,
                                              [](double at, const Page& page) { return at < page.bottom; })
                             - m_pages.constBegin());
        const int to = pageOf(bottom + near);
        if (first == last && from >= first && to <= first)
            continue;
        for (int page = qMin(from, first); page <= qMax(to, last); ++page)
            m_split[page] << block;
    }
}

bool TextPagination::goOn()
{
    if (!m_stopped && m_step && !m_step())
        m_stopped = true;
    return !m_stopped;
}

void TextPagination::drawPage(QPainter* painter, int page) const
{
    if (!painter || !m_document || page < 0 || page >= m_pages.size())
        return;
    const Page& slice = m_pages.at(page);
    // The body's background fills the page's text area, not only where text stands.
    const QBrush background = m_document->rootFrame()->frameFormat().background();
    if (background.style() != Qt::NoBrush)
        painter->fillRect(QRectF(QPointF(0, 0), m_pageSize), background);
    double at = 0;
    for (int h = 0; h < slice.heads.size(); ++h) {
        const Band& head = slice.heads.at(h);
        drawSlice(painter, head.top, head.bottom, head.bottom, at, m_headSplit.at(page).at(h));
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
    const QRectF slice(0, top + TextLayoutBasics::hair, m_document->pageSize().width(), bottom - top - 2 * TextLayoutBasics::hair);
    painter->save();
    painter->translate(0, at - top);
    // The layout draws what reaches into the slice, clipped: a block with a line of another page
    // is hidden from it, and its lines of this page drawn here.
    for (QTextBlock block : hidden)
        block.setVisible(false);
    TextLayoutBasics::drawOnPaper(painter, m_document, slice);
    for (QTextBlock block : hidden)
        block.setVisible(true);
    painter->setClipRect(slice, Qt::IntersectClip);
    painter->setPen(TextLayoutBasics::paperPalette().color(QPalette::Text));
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
            if (lineTop + TextLayoutBasics::hair >= top && lineTop + TextLayoutBasics::hair < linesEnd) {
                line.draw(painter, rect.topLeft());
                if (i == 0)
                    pagination::drawListMarker(painter, block, rect.topLeft());
            }
        }
    }
    painter->restore();
}

void TextPagination::prepareForHtml(QTextDocument* document)
{
    if (!document)
        return;
    document->setDefaultStyleSheet(TextSizes::styleSheet() + QLatin1Char(' ') + HeaderRows::styleSheet());
    document->setDefaultFont(TextSizes::defaultFont());
}

void TextPagination::setHtml(QTextDocument* document, const QString& html)
{
    prepareForHtml(document);
    TextSizes::read(document, HtmlTables::asBrowserReads(html));
}

void TextPagination::writeSizes(QTextDocument* document)
{
    TextSizes::write(document);
}

QPaintDevice* TextPagination::layoutDevice()
{
    return TextLayoutBasics::layoutDevice();
}

double TextPagination::styleScale()
{
    return TextLayoutBasics::styleScale();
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
    // A table still wider than the page whose columns have widths in pixels (their room in a
    // cell is known only once laid out) has those made its shares of it first, its tables' too.
    {
        QVector<QTextTable*> tables;
        TextLayoutBasics::outerTables(document->rootFrame(), tables);
        QTextCursor edits(document);
        edits.beginEditBlock();
        bool narrowed = false;
        std::function<void(QTextFrame*)> narrowWithin = [&](QTextFrame* frame) {
            if (auto* table = qobject_cast<QTextTable*>(frame))
                narrowed = pagination::narrowColumns(table) || narrowed;
            for (QTextFrame* child : frame->childFrames())
                narrowWithin(child);
        };
        for (QTextTable* table : qAsConst(tables)) {
            if (TextLayoutBasics::frameRight(layout, table) > reach)
                narrowWithin(table);
        }
        edits.endEditBlock();
        if (narrowed)
            TextLayoutBasics::layOutChanges(document);
    }
    // A table is as wide as its frame: its text, which the steps make smaller, with its cell
    // paddings and borders, which keep their size. The first step makes the text smaller as
    // though the whole table were; each next one by how much the last changed the table's width,
    // so that a few layouts reach the width, and a table whose width its text does not change
    // (a word or an image wider than the page) is given up at once.
    struct Fit
    {
        double scale = 1;
        double lastScale = 0;
        double lastRight = 0;
        bool givenUp = false;
    };
    QHash<QTextTable*, Fit> fits;
    for (int step = 0; step < 5 && layout->documentSize().width() > reach; ++step) {
        QVector<QTextTable*> tables;
        TextLayoutBasics::outerTables(document->rootFrame(), tables);
        // Measured on the layout as it is, then scaled all at once.
        QVector<QPair<QTextTable*, double>> factors;
        for (QTextTable* table : qAsConst(tables)) {
            const double right = TextLayoutBasics::frameRight(layout, table);
            Fit& fit = fits[table];
            if (right <= reach || fit.givenUp || fit.scale <= smallest + 1e-9)
                continue;
            double scale = fit.scale * qMin(0.98, width / right);
            if (fit.lastScale > 0) {
                const double widthPerScale = (fit.lastRight - right) / (fit.lastScale - fit.scale);
                if (!(widthPerScale > 0)) {
                    fit.givenUp = true;
                    continue;
                }
                scale = fit.scale - (right - width * 0.998) / widthPerScale;
            }
            scale = qBound(smallest, scale, fit.scale * 0.98);
            factors << qMakePair(table, scale / fit.scale);
            fit.lastScale = fit.scale;
            fit.lastRight = right;
            fit.scale = scale;
        }
        for (const auto& factor : qAsConst(factors))
            pagination::scaleText(document, factor.first, factor.second);
        if (factors.isEmpty())
            break;
        TextLayoutBasics::layOutWhole(document);
    }
    // What still does not fit (a table at its smallest, a word or an image wider than the page)
    // may break words where it must: the layout then lays out again, breaking anywhere, only a
    // table too wide with its words whole, and breaks a word inside only where it is wider than
    // its line. Every other table and paragraph keeps its words whole.
    if (layout->documentSize().width() > reach) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
        TextLayoutBasics::layOutChanges(document);
    }
}

