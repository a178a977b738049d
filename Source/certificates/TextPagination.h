#pragma once

class QPainter;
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
//   - a table whose first row below its header rows (or, without header rows, its first row) a
//     page break cuts; and a short table (no higher than a fourth of a page) that a page break
//     cuts, such as a signature's with its label, name and date, which is kept whole;
// and starts a new page before the heading (with any headings right above it, which head the
// same block) or before the table, then lays out again and looks on from there. A page break
// before a block or a table is added (QTextFormat::PageBreak_AlwaysBefore): nothing is moved,
// dropped or repeated. A group that would not fit on one page, or that already starts a page,
// flows as before, and so do headings and tables inside table cells.
// Further rows of such a table that a page break would cut while they fit on a page go whole to
// the next page, below the repeated header rows: the row above is stretched to the page's end by
// bottom padding in its cells, as the layout stretches the row above a row it moves itself. Rows
// in a row span, and rows higher than nine tenths of a page with the header rows, flow as
// before.
//
// Before that, prepare() makes every table read whole on its pages: its words stay whole
// (fitTables) and its header rows head each page it continues on (repeatHeaderRows). The
// document is laid out whole after each step: after a change of formats the layout lays out
// again only what the change reaches, and a block it cleared on the way would have no lines,
// nothing of it drawn. And drawPage() draws one page of the laid-out document so that every line
// is drawn on one page only.
class TextPagination
{
public:
    // fitTables, repeatHeaderRows and keepTogether in that order, each on the document laid out
    // whole, on a document whose page size is set; returns the number of page breaks added.
    static int prepare(QTextDocument* document);
    // Lines wrap between words only: a table too wide for the page's width with its words whole
    // (its frame, with its cell paddings and borders, reaching past the page) has its text made
    // smaller, step by step down to three fifths of its size, until it fits. Only if something
    // still does not fit (a word or an image wider than the page, a table that does not fit at
    // its smallest) does the layout break words where it must: inside a word only in a table
    // still too wide and in a line whose word is wider than the line; every other table and
    // paragraph keeps its words whole.
    static void fitTables(QTextDocument* document);
    // Declares the header rows (see above) of every table in the root frame's flow (not within
    // another table or frame) that does not declare its own, so
    // that the layout repeats them at the top of each page the table continues on; header rows
    // higher than a fourth of a page are not repeated. Nothing for a document without page height.
    static void repeatHeaderRows(QTextDocument* document);
    // Returns the number of page breaks added; 0 for a document without page height.
    static int keepTogether(QTextDocument* document);
    // Draws page `page` (from 0) of the document laid out on pages, its top-left corner at the
    // painter's origin, clipped to the page. A line belongs to the page its top lies on (within
    // a hair of the layout's grid) and is drawn there only: neither a line that ends the page
    // before nor one that starts the next is drawn, even clipped out of sight, so that the
    // text of a PDF holds every line once. A block's background is filled where its lines lie,
    // also on a page it continues on when the layout moved its first line down.
    static void drawPage(QPainter* painter, QTextDocument* document, int page);
    // The height at which the document's layout breaks its pages: its page height cut down to
    // the layout's fixed-point grid of 1/64 unit.
    static double layoutPageHeight(const QTextDocument* document);
};
