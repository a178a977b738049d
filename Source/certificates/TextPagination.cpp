#include "certificates/TextPagination.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextOption>
#include <QVector>

#include <cmath>
#include <limits>

// The resolution the text layout scales cell paddings and margins from (QtGui).
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

// The slices of the pages that the layout's own drawing draws leave out a line that begins a
// hair below a page's bottom edge or ends a hair above its top edge (a few steps of the
// layout's fixed-point grid of 1/64 unit, which its clip test rounds to).
const double paginationHair = 1.0 / 16;

// The page (from 0) of a line whose top lies at y: the first page whose slice reaches down to
// it, as the layout's own drawing of a slice takes it; a line above the first page's top (a
// line pulled up by its line height) on the first page.
double pageOfLine(double y, double pageHeight)
{
    return qMax(0.0, std::ceil((y + paginationHair) / pageHeight) - 1);
}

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

// Lays the whole document out again. After a change of formats the layout lays out again only
// the blocks that the change reaches and moves the others; a block it cleared and left out then
// has no lines, and nothing of it is drawn. Every step that changes formats is followed by this.
void layOutWhole(QTextDocument* document)
{
    document->markContentsDirty(0, document->characterCount());
    document->documentLayout()->documentSize();
}

// Whether any cell of the rows from `first` to `last` spans more than one row.
bool spansRows(const QTextTable* table, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            if (table->cellAt(row, column).rowSpan() > 1)
                return true;
        }
    }
    return false;
}

// How many device units of the layout's paint device a unit of a cell padding is: the layout
// scales paddings by its device's resolution over the framework's default one.
double paddingScale(const QTextDocument* document)
{
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    return device ? double(device->logicalDpiY()) / qt_defaultDpiY() : 1.0;
}

// One piece of the root frame's flow: a block with something in it, or a frame (a table).
struct FlowItem
{
    QTextBlock block;
    QTextFrame* frame = nullptr;
};

// A laid-out line, or the lines of a row: the top of the first and of the last, and the bottom,
// in document coordinates.
struct LineSpan
{
    double top = 0;
    double lastTop = 0;
    double bottom = 0;
    bool valid = false;

    void join(const LineSpan& other)
    {
        if (!other.valid)
            return;
        if (!valid) {
            *this = other;
            return;
        }
        top = qMin(top, other.top);
        lastTop = qMax(lastTop, other.lastTop);
        bottom = qMax(bottom, other.bottom);
    }
};

class Paginator
{
public:
    explicit Paginator(QTextDocument* document)
        : m_document(document)
        , m_layout(document->documentLayout())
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
            QTextTable* table = qobject_cast<QTextTable*>(m_items.at(i).frame);
            LineSpan kept;
            if (isHeading(i) && i + 1 < m_items.size()) {
                const LineSpan last = lineOf(m_items.at(i).block, -1);
                const LineSpan next = firstLine(i + 1, true);
                if (last.valid && next.valid && page(last.top) != page(next.top))
                    kept = next;
            }
            if (!kept.valid && table) {
                // A short table whole; else its header rows with the whole row below them, or
                // its first row whole.
                const LineSpan whole = rowsLines(table, 0, table->rows() - 1);
                const LineSpan head = rowsLines(table, 0, headerRows(table));
                if (whole.valid && whole.bottom - whole.top <= m_pageHeight / 4 && split(whole))
                    kept = whole;
                else if (head.valid && split(head))
                    kept = head;
            }
            if (kept.valid) {
                // The headings right above head the same block and go with it.
                int start = i;
                while (start > 0 && isHeading(start - 1))
                    --start;
                const LineSpan groupTop = firstLine(start, false);
                const LineSpan before = start > 0 ? lastLine(start - 1) : LineSpan();
                const bool startsPage = !before.valid || page(before.top) != page(groupTop.top);
                if (!broken.at(start) && !startsPage && groupTop.valid && kept.bottom - groupTop.top <= m_pageHeight) {
                    breakBefore(m_items.at(start));
                    broken[start] = true;
                    ++breaks;
                    layOutWhole(m_document);
                    // The layout after the break has changed; look on from the moved group.
                    i = start - 1;
                    continue;
                }
            }
            if (table)
                keepRowsWhole(table);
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
        span.lastTop = span.top;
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

    // Every line of the cells that begin in the rows from `first` to `last`.
    LineSpan rowsLines(const QTextTable* table, int first, int last) const
    {
        LineSpan span;
        for (int row = first; row <= last && row < table->rows(); ++row) {
            for (const QTextTableCell& cell : cellsOfRow(table, row)) {
                const int end = cell.lastPosition();
                for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid() && block.position() <= end;
                     block = block.next()) {
                    span.join(lineOf(block, 0));
                    span.join(lineOf(block, -1));
                }
            }
        }
        return span;
    }

    // Whether the lines begin on one page and end on another.
    bool split(const LineSpan& span) const { return page(span.top) != page(span.lastTop); }

    // Moves each row of the table that a page break cuts while it would fit on a page below the
    // header rows to the next page: the row above it is made taller, by bottom padding in each
    // of its cells, until the row begins just below where the layout ends the table's rows on
    // the page; the layout then places it at the top of the next page, below the repeated header
    // rows, as it places a row whose first lines do not fit, and stretches the row above to the
    // page's end. The first row and the header rows go with the table (run()); rows in a row
    // span stay as they are, and so does a row whose row above could not be stretched without
    // moving its own lines (a table without borders or spacing between its rows).
    void keepRowsWhole(QTextTable* table)
    {
        const int header = headerRows(table);
        const LineSpan heading = header > 0 ? rowsLines(table, 0, header - 1) : LineSpan();
        const double headingHeight = heading.valid ? heading.bottom - heading.top : 0;
        const double scale = paddingScale(m_document);
        const QTextTableFormat format = table->format();
        // How far above the page's end the layout ends the rows of a page (the frame's border and
        // margins keep their units, the cell spacing is scaled), and how far past it a row may
        // begin without the row above reaching its own lines past the page.
        const double rowsEnd = format.bottomMargin() + 2 * format.border() + format.padding() + format.cellSpacing() * scale;
        const double slack = 2 * format.border() + format.cellSpacing() * scale;
        if (!(scale > 0) || !(slack > 0))
            return;
        const double past = qMin(1.0, slack / 2);
        for (int row = header + 1; row < table->rows(); ++row) {
            LineSpan lines = rowsLines(table, row, row);
            if (!lines.valid || !split(lines) || lines.bottom - lines.top + headingHeight > m_pageHeight * 0.9
                || spansRows(table, row - 1, row))
                continue;
            const int cutPage = page(lines.top);
            const double target = (cutPage + 1) * m_pageHeight - rowsEnd + past;
            QVector<QTextTableCellFormat> kept;
            for (const QTextTableCell& cell : cellsOfRow(table, row - 1))
                kept << cell.format().toTableCellFormat();
            double added = 0;
            for (int attempt = 0; attempt < 4; ++attempt) {
                const double more = target - rowTop(table, row, scale);
                if (!(more > 0))
                    break;
                added += more;
                int i = 0;
                for (QTextTableCell cell : cellsOfRow(table, row - 1)) {
                    QTextTableCellFormat stretched = kept.at(i++);
                    stretched.setBottomPadding(padding(table, stretched, QTextFormat::TableCellBottomPadding) + added / scale);
                    cell.setFormat(stretched);
                }
                layOutWhole(m_document);
                lines = rowsLines(table, row, row);
                if (!lines.valid || page(lines.top) > cutPage)
                    break;
            }
            // The row above keeps its lines where they were, or is left as it was.
            const LineSpan above = rowsLines(table, row - 1, row - 1);
            if (added > 0 && (!above.valid || split(above) || page(above.lastTop) > cutPage)) {
                int i = 0;
                for (QTextTableCell cell : cellsOfRow(table, row - 1))
                    cell.setFormat(kept.at(i++));
                layOutWhole(m_document);
            }
        }
    }

    // Where the row begins: above the first line of its cells by their top padding.
    double rowTop(const QTextTable* table, int row, double scale) const
    {
        double top = std::numeric_limits<double>::infinity();
        for (const QTextTableCell& cell : cellsOfRow(table, row))
            top = qMin(top, m_layout->blockBoundingRect(cell.firstCursorPosition().block()).top()
                                - padding(table, cell.format(), QTextFormat::TableCellTopPadding) * scale);
        return top;
    }

    // A padding of the cell in the format's units: its own, else the table's.
    static double padding(const QTextTable* table, const QTextCharFormat& format, QTextFormat::Property side)
    {
        return format.hasProperty(side) ? format.doubleProperty(side) : table->format().cellPadding();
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

    QTextDocument* m_document;
    QAbstractTextDocumentLayout* m_layout;
    double m_pageHeight;
    QVector<FlowItem> m_items;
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

} // namespace

int TextPagination::prepare(QTextDocument* document)
{
    if (!document)
        return 0;
    // Each step measures the layout of the step before, laid out whole.
    fitTables(document);
    layOutWhole(document);
    repeatHeaderRows(document);
    layOutWhole(document);
    return keepTogether(document);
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
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    layOutWhole(document);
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
    }
}

void TextPagination::repeatHeaderRows(QTextDocument* document)
{
    if (!document)
        return;
    const double pageHeight = layoutPageHeight(document);
    if (!(pageHeight > 0) || !std::isfinite(pageHeight))
        return;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    auto rowTop = [layout](const QTextTable* table, int row) {
        double top = std::numeric_limits<double>::infinity();
        for (const QTextTableCell& cell : cellsOfRow(table, row))
            top = qMin(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        return top;
    };
    // Measured on the layout as it is, then declared all at once.
    QVector<QPair<QTextTable*, int>> declared;
    // Only the tables of the root frame's flow: the layout places the repeated rows of a
    // table within another frame by the page of its place in that frame, not on the page.
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        QTextTable* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->format().headerRowCount() > 0)
            continue;
        const int rows = headerRows(table);
        // A header row higher than a fourth of a page is not repeated.
        if (rows > 0 && rowTop(table, rows) - rowTop(table, 0) <= pageHeight / 4)
            declared << qMakePair(table, rows);
    }
    for (const auto& header : qAsConst(declared)) {
        QTextTableFormat format = header.first->format();
        format.setHeaderRowCount(header.second);
        header.first->setFormat(format);
    }
}

void TextPagination::drawPage(QPainter* painter, QTextDocument* document, int page)
{
    if (!painter || !document || page < 0)
        return;
    const double pageHeight = layoutPageHeight(document);
    if (!(pageHeight > 0) || !std::isfinite(pageHeight)) {
        document->drawContents(painter);
        return;
    }
    const double top = pageHeight * page;
    const QRectF slice(0, top + paginationHair, document->pageSize().width(), pageHeight - 2 * paginationHair);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // The layout's drawing of a slice draws a block with lines on a page before from the last
    // of its lines above the slice on, clipped out of sight, and may draw a line that begins
    // within a hair of the slice's bottom edge (its clip test rounds to its grid) though the line
    // belongs to the next page: such blocks are hidden from it and their lines of this page
    // drawn here, as it draws them.
    const double reachable = slice.bottom() + paginationHair;
    QVector<QTextBlock> continued;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!block.isVisible() || !text || text->lineCount() == 0)
            continue;
        // The block's lines lie below its top-left corner by their own offsets: a block whose
        // first line the layout moved down (to a page's top) reaches lower than its bounding
        // rectangle's height from that corner, and the layout's drawing tests where they lie.
        const QRectF rect = layout->blockBoundingRect(block);
        const QRectF lines = text->boundingRect().translated(rect.topLeft());
        if (lines.bottom() < slice.top() || lines.top() > reachable)
            continue;
        bool hidden = false;
        for (int i = 0; i < text->lineCount() && !hidden; ++i) {
            const double lineTop = rect.top() + text->lineAt(i).y();
            const double linePage = pageOfLine(lineTop, pageHeight);
            hidden = linePage < page || (linePage > page && lineTop <= reachable);
        }
        if (!hidden)
            continue;
        continued << block;
        block.setVisible(false);
    }
    painter->save();
    painter->translate(0, -top);
    document->drawContents(painter, slice);
    for (QTextBlock& block : continued)
        block.setVisible(true);
    painter->setClipRect(slice);
    painter->setPen(QPalette().color(QPalette::Text));
    for (const QTextBlock& block : qAsConst(continued)) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        // The background where the lines lie, as the layout fills it.
        const QBrush background = block.blockFormat().background();
        if (background.style() != Qt::NoBrush)
            painter->fillRect(text->boundingRect().translated(rect.topLeft()), background);
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            if (pageOfLine(rect.top() + line.y(), pageHeight) == page)
                line.draw(painter, rect.topLeft());
        }
    }
    painter->restore();
}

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
