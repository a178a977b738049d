#pragma once

class QTextDocument;

// Keeps together on one page what a reader reads together, in a QTextDocument that is laid out
// on pages (a page size with a height is set). After a layout it looks at the document's own
// flow (the blocks and tables of its root frame) for
//   - a heading that ends a page while what it heads starts the next: a block of heading level
//     1 to 6 (<h1> ... <h6>), or a caption, a paragraph all in bold right before a table; the
//     heading is kept with the first line of the next block or the first row of the next table;
//   - a table whose header rows end a page while its first row below them starts the next: the
//     leading rows whose filled cells are all in bold (<th> cells) or that the table declares
//     (<thead>).
// and starts a new page before the heading (with any headings right above it, which head the
// same block) or before the table, then lays out again and looks on from there. Only a page
// break before a block or a table is added (QTextFormat::PageBreak_AlwaysBefore): nothing is
// moved, dropped or repeated. A group that would not fit on one page, or that already starts a
// page, flows as before, and so do headings and tables inside table cells.
class TextPagination
{
public:
    // Returns the number of page breaks added; 0 for a document without page height.
    static int keepTogether(QTextDocument* document);
    // The height at which the document's layout breaks its pages: its page height cut down to
    // the layout's fixed-point grid of 1/64 unit.
    static double layoutPageHeight(const QTextDocument* document);
};
