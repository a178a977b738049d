#pragma once

#include <QTextTable>
#include <QVector>

#include <functional>

class QAbstractTextDocumentLayout;
class QPainter;
class QPaintDevice;
class QPalette;
class QRectF;
class QTextDocument;
class QTextFrame;

// What the passes over a certificate's text share: the device its text is laid out on, the
// screen's resolution its style sizes are read at, and a few measures of a laid-out document.
namespace TextLayoutBasics {

// The resolution of the layout, in dots per inch: the units of the page size and of the painter
// that draws a page.
constexpr int layoutDpi = 1200;

// A hair of the layout's units: positions it gives on its fixed-point grid of 1/64 unit, and its
// clip tests round to it.
constexpr double hair = 1.0 / 16;

// The device the layout measures with: layoutDpi, never painted on.
QPaintDevice* layoutDevice();

// The screen's logical resolution: the layout lays a pixel of the document's styles (a padding,
// a border, an image's size) out as a pixel of that screen (96 under Qt::AA_Use96Dpi).
int screenDpi();

// How many layout units a pixel of the document's styles (a cell padding, a border) is: the
// layout scales them by its device's resolution over the screen's logical one.
double styleScale();

// The colours of paper, whatever the desktop's scheme: black text, grey rules, blue links, as a
// desktop without a scheme of its own gives them. The layout takes the colour of text and rules
// that the template leaves to it from the palette it draws with; the desktop's own would print
// a dark scheme's light text on white paper.
const QPalette& paperPalette();

// Draws the document clipped to the rectangle (in its coordinates), in the paper's colours: as
// QTextDocument::drawContents draws it with the desktop's.
void drawOnPaper(QPainter* painter, QTextDocument* document, const QRectF& clip);

// Lays the document out on a page of the width (in the layout's units) and no height.
void layOutAt(QTextDocument* document, double width);

// Asked between the steps of a layout; false stops it.
using Step = std::function<bool()>;

// The same in steps: the root frame's flow piece by piece (a block, or a table or frame whole),
// `step` asked before each; false when a step said stop, the document then laid out up to that
// piece only (laid out on its next measure).
bool layOutAtInSteps(QTextDocument* document, double width, const Step& step);

// Lays the whole document out again. After a change of formats the layout lays out again only
// the blocks that the change reaches and moves the others; a block it cleared and left out then
// has no lines, and nothing of it is drawn. Every step that changes formats is followed by this.
void layOutWhole(QTextDocument* document);

// Lays out what the edits since the last layout changed: the layout lays out again the blocks
// and tables they reach and moves the others.
void layOutChanges(QTextDocument* document);

// How many layouts (layOutAt, layOutWhole, layOutChanges) this program has asked for: the measure
// of the pagination's work, whatever one layout costs.
int layouts();

// The cells that begin in the row (a cell spanning down from a row above is not one of them).
QVector<QTextTableCell> cellsOfRow(const QTextTable* table, int row);

// The width a line of the cell's own flow is given, its blocks' margins with it: the content
// width of the cell (a nested table's frame stands beside a block of its own, whose line has that
// width), in the layout's units.
double cellWidth(const QTextTableCell& cell);

// The tables of the frame's flow, and of frames within it other than tables.
void outerTables(QTextFrame* frame, QVector<QTextTable*>& tables);

// Where the frame ends on the right: its width from the left edge of its parent's contents,
// where a frame too wide for its parent stands. (The layout's bounding rectangle of a table
// begins at the contents of its first cell.)
double frameRight(QAbstractTextDocumentLayout* layout, QTextFrame* frame);

} // namespace TextLayoutBasics
