#include "certificates/TextPagination.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QVector>

#include <cmath>

namespace {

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

// The leading rows that head the table's columns: those it declares (<thead>) or the rows all
// in bold above its first row with anything else; 0 when no row below them remains.
int headerRows(const QTextTable* table)
{
    int bold = 0;
    while (bold < table->rows() && inkOfRow(table, bold) == Ink::Bold)
        ++bold;
    const int rows = qMax(bold, table->format().headerRowCount());
    return rows < table->rows() ? rows : 0;
}

// One piece of the root frame's flow: a block with something in it, or a frame (a table).
struct FlowItem
{
    QTextBlock block;
    QTextFrame* frame = nullptr;
};

// A laid-out line: its top and bottom in document coordinates.
struct LineSpan
{
    double top = 0;
    double bottom = 0;
    bool valid = false;
};

class Paginator
{
public:
    explicit Paginator(QTextDocument* document)
        : m_layout(document->documentLayout())
        , m_pageHeight(TextPagination::layoutPageHeight(document))
    {
        for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
            FlowItem item;
            if (it.currentFrame())
                item.frame = it.currentFrame();
            else if (it.currentBlock().length() > 1)
                item.block = it.currentBlock();
            else
                continue;
            m_items << item;
        }
    }

    int run()
    {
        if (!(m_pageHeight > 0) || !std::isfinite(m_pageHeight))
            return 0;
        int breaks = 0;
        QVector<bool> broken(m_items.size(), false);
        for (int i = 0; i < m_items.size(); ++i) {
            LineSpan kept;
            if (isHeading(i) && i + 1 < m_items.size()) {
                const LineSpan last = lineOf(m_items.at(i).block, -1);
                const LineSpan next = firstLine(i + 1, true);
                if (last.valid && next.valid && page(last.top) != page(next.top))
                    kept = next;
            }
            if (!kept.valid) {
                const QTextTable* table = qobject_cast<QTextTable*>(m_items.at(i).frame);
                const int header = table ? headerRows(table) : 0;
                if (header > 0) {
                    const LineSpan top = rowLine(table, 0);
                    const LineSpan first = rowLine(table, header);
                    if (top.valid && first.valid && page(top.top) != page(first.top))
                        kept = first;
                }
            }
            if (!kept.valid)
                continue;
            // The headings right above head the same block and go with it.
            int start = i;
            while (start > 0 && isHeading(start - 1))
                --start;
            const LineSpan groupTop = firstLine(start, false);
            const LineSpan before = start > 0 ? lastLine(start - 1) : LineSpan();
            const bool startsPage = !before.valid || page(before.top) != page(groupTop.top);
            if (broken.at(start) || startsPage || !groupTop.valid || kept.bottom - groupTop.top > m_pageHeight)
                continue;
            breakBefore(m_items.at(start));
            broken[start] = true;
            ++breaks;
            // The layout after the break has changed; look on from the moved group.
            i = start - 1;
        }
        return breaks;
    }

private:
    int page(double y) const { return int(std::floor((y + 0.5) / m_pageHeight)); }

    // A heading: a block of a heading level, or a bold paragraph right before a table, with
    // something to read in it.
    bool isHeading(int i) const
    {
        const QTextBlock& block = m_items.at(i).block;
        if (!block.isValid() || inkOf(block) == Ink::Empty)
            return false;
        if (block.blockFormat().headingLevel() > 0)
            return true;
        return inkOf(block) == Ink::Bold && i + 1 < m_items.size()
               && qobject_cast<QTextTable*>(m_items.at(i + 1).frame) != nullptr;
    }

    LineSpan lineOf(const QTextBlock& block, int index) const
    {
        LineSpan span;
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return span;
        const QTextLine line = layout->lineAt(index < 0 ? layout->lineCount() - 1 : index);
        span.top = m_layout->blockBoundingRect(block).top() + line.y();
        span.bottom = span.top + line.height();
        span.valid = true;
        return span;
    }

    // The first line of the row's cells that lies highest, reaching as low as the lowest.
    LineSpan rowLine(const QTextTable* table, int row) const
    {
        LineSpan span;
        for (const QTextTableCell& cell : cellsOfRow(table, row)) {
            const LineSpan line = lineOf(cell.firstCursorPosition().block(), 0);
            if (!line.valid)
                continue;
            if (!span.valid) {
                span = line;
            } else {
                span.top = qMin(span.top, line.top);
                span.bottom = qMax(span.bottom, line.bottom);
            }
        }
        return span;
    }

    // The item's first line; with headed, for a table with header rows the first line of the
    // row below them, which its heading must reach.
    LineSpan firstLine(int i, bool headed) const
    {
        const FlowItem& item = m_items.at(i);
        if (item.block.isValid())
            return lineOf(item.block, 0);
        if (const QTextTable* table = qobject_cast<QTextTable*>(item.frame)) {
            LineSpan span = rowLine(table, 0);
            if (headed) {
                const LineSpan first = rowLine(table, headerRows(table));
                if (span.valid && first.valid)
                    span.bottom = first.bottom;
            }
            return span;
        }
        return lineOf(item.frame->firstCursorPosition().block(), 0);
    }

    LineSpan lastLine(int i) const
    {
        const FlowItem& item = m_items.at(i);
        if (item.block.isValid())
            return lineOf(item.block, -1);
        if (const QTextTable* table = qobject_cast<QTextTable*>(item.frame))
            return rowLine(table, table->rows() - 1);
        return lineOf(item.frame->lastCursorPosition().block(), -1);
    }

    void breakBefore(const FlowItem& item)
    {
        if (item.block.isValid()) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(item.block.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(item.block).mergeBlockFormat(format);
        } else if (QTextTable* table = qobject_cast<QTextTable*>(item.frame)) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
        } else {
            QTextFrameFormat format = item.frame->frameFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            item.frame->setFrameFormat(format);
        }
    }

    QAbstractTextDocumentLayout* m_layout;
    double m_pageHeight;
    QVector<FlowItem> m_items;
};

} // namespace

double TextPagination::layoutPageHeight(const QTextDocument* document)
{
    return std::floor(document->pageSize().height() * 64) / 64;
}

int TextPagination::keepTogether(QTextDocument* document)
{
    if (!document)
        return 0;
    return Paginator(document).run();
}
