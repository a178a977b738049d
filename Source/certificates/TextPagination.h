#pragma once

#include "certificates/TextLayoutBasics.h"
#include "certificates/TextSizes.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QTextBlock>
#include <QVector>

class QPainter;
class QPaintDevice;
class QTextDocument;

// Cuts a certificate's text into pages and draws them. The document it is given is laid out
// once, at one resolution (layoutDpi) whatever device draws it, with its page width and no
// page height, so that the preview, a saved file and a print at any resolution hold the same
// pages with the same words: each page is a slice of that one layout, drawn scaled onto the
// device. The pagination edits the document it is given: it sets the layout's paint device and
// page size, writes its sizes (TextSizes), fits its images (ImageFitting) and makes the text of a
// table too wide for the page smaller (fitTables).
//
// The cuts are found in one pass over the root frame's flow (its blocks' lines, its tables'
// rows and its other frames' lines), which keeps together on one page what a reader reads
// together, wherever it fits on a page:
//   - a table row, whatever it holds (nested tables, images, lines of several cells), and the
//     rows that a cell spanning rows joins;
//   - a short table (no higher than half a page: a signature's with its label, name and date,
//     a test's settings) whole;
//   - a table's header rows (HeaderRows) with the row below them;
//   - a heading with what it heads: a block of heading level 1 to 6 (<h1> ... <h6>), or a
//     caption, a paragraph all in bold right before a table, goes with the first line of the
//     next block or with the next table's first piece (its header rows and first row, or the
//     whole of a short table), and headings right above each other go together.
// A group that does not fit on a page flows on: it is cut between its lines or rows, a row
// higher than a page between the lines of its cells, and a line higher than a page (a large
// image) at the page's end. A page break a template asks for (page-break-before or
// page-break-after: always) starts a new page. A row of one filled cell that does not fit on a
// page, or that asks for a page break, is cut between the pieces of its cell's flow as the root
// flow is (a certificate framed in one outer table keeps what its tables keep). A page that
// continues a table has the table's header rows (or, without header rows, its top border) drawn
// again above the rows it continues with, below those of the tables around it; a table cut between rows ends at its last whole row with that row's
// bottom border (a table whose cells stand apart from its border has that border drawn across
// below them), the space below it blank. Rows are measured on the layout: a row begins where its
// tallest cell's first block begins, less the cell's top padding, and the borders between rows
// are the table's border width, both scaled as the layout scales them (styleScale()).
class TextPagination
{
public:
    // The resolution of the layout, in dots per inch: the units of the page size and of the
    // painter that drawPage() draws with.
    static constexpr int layoutDpi = TextLayoutBasics::layoutDpi;

    // A band of the laid-out document, from top to bottom.
    struct Band
    {
        double top = 0;
        double bottom = 0;
    };

    // One page: the slice of the laid-out document from top to bottom, below the heads of the
    // tables it continues (each a band: a table's top border and header rows), the outermost
    // table's first.
    struct Page
    {
        double top = 0;
        double bottom = 0;
        QVector<Band> heads;
        // A table cut between rows whose cells stand apart from its border has its bottom border
        // drawn here (in the document's coordinates, like the slice), the space below blank.
        QRectF closing;
        QColor closingColor;

        double headHeight() const
        {
            double height = 0;
            for (const Band& head : heads)
                height += head.bottom - head.top;
            return height;
        }
    };

    // The size of text whose template gives none, in points (TextSizes).
    static constexpr double defaultPointSize = TextSizes::defaultPointSize;

    // Readies a document for the HTML it is given next (before setHtml): its default style sheet
    // marks the headings (TextSizes) and the <th> cells (HeaderRows), and text without a size of
    // its template's is defaultPointSize, whatever the desktop's font.
    static void prepareForHtml(QTextDocument* document);
    // Readies the document and reads the HTML into it, its font sizes as a template author means
    // them (TextSizes::read).
    static void setHtml(QTextDocument* document, const QString& html);
    // Sets the layout device for the document and writes its sizes for it (TextSizes::write;
    // once; paginate does it).
    static void writeSizes(QTextDocument* document);

    // Lays the document out at layoutDpi on pages of the size (in its units) and cuts it into
    // pages; a document with no lines has one empty page. Before the layout its sizes are
    // written (writeSizes), a table of a fixed width wider than the page is narrowed to it, and
    // its images are fitted to the page (ImageFitting::fitToPage); after it, its images in table
    // cells (ImageFitting::fitInCells) and its tables (fitTables); a table given a height lower
    // than its rows is laid out without it, as though it had none.
    void paginate(QTextDocument* document, const QSizeF& pageSize);
    // Asked between the steps of paginate (the first layout's pieces of the root frame's flow,
    // and each later layout of the document); false stops it there: no pages, stopped() true.
    void setStep(TextLayoutBasics::Step step) { m_step = std::move(step); }
    // Whether the last paginate was stopped by the step.
    bool stopped() const { return m_stopped; }
    int pageCount() const { return m_pages.size(); }
    const QVector<Page>& pages() const { return m_pages; }
    // Draws page `page` (from 0), its top-left corner at the painter's origin, in units of
    // layoutDpi (a painter on another device is scaled by the caller). A line belongs to the
    // page whose slice holds its top and is drawn there only: a line of another page is not
    // drawn, even clipped out of sight, so that the text of a PDF holds every line once (the
    // repeated header rows aside). A block's background is filled where its lines lie, the body's
    // over the whole page.
    void drawPage(QPainter* painter, int page) const;

    // The part of the default style sheet that marks the <th> cells (HeaderRows::styleSheet).
    static QString headerCellStyleSheet();

    // The device the layout measures with, and how many of its units a pixel of the document's
    // styles is (TextLayoutBasics).
    static QPaintDevice* layoutDevice();
    static double styleScale();

    // Lines wrap between words only: a table too wide for the page's width with its words whole
    // (its frame, with its cell paddings and borders, reaching past the page) has its text made
    // smaller, step by step down to three fifths of its size, until it fits. Only if something
    // still does not fit (a word or an image wider than the page, a table that does not fit at
    // its smallest) does the layout break words where it must: inside a word only in a table
    // still too wide and in a line whose word is wider than the line; every other table and
    // paragraph keeps its words whole.
    static void fitTables(QTextDocument* document);

private:
    // Draws the document from top to bottom with its top at `at`; of the hidden blocks, the
    // lines whose tops lie above linesEnd.
    void drawSlice(QPainter* painter, double top, double bottom, double linesEnd, double at,
                   const QVector<QTextBlock>& hidden) const;

    // Whether to go on: asks the step, and notes a stop.
    bool goOn();

    TextLayoutBasics::Step m_step;
    bool m_stopped = false;
    QTextDocument* m_document = nullptr;
    QSizeF m_pageSize;
    QVector<Page> m_pages;
    // For each page, the blocks with a line on it and a line elsewhere, or a line reaching into
    // its slice from another page: drawn line by line.
    QVector<QVector<QTextBlock>> m_split;
    // For each page and each of its heads, the blocks that reach into the head's band, or come
    // near it, with lines beyond it: drawn line by line, their lines that begin in the band.
    QVector<QVector<QVector<QTextBlock>>> m_headSplit;
};
