#pragma once

#include <QFont>
#include <QString>

class QTextDocument;

// The size pass: writes a certificate document's sizes for the layout device
// (TextLayoutBasics::layoutDpi), so that a size in pixels is a pixel of 1/96 inch on every screen
// (a font's, margins on every side, a first line's indent, a list's indent, paddings, borders,
// spacings, widths, heights, images) and a heading is the size its template gives.
//
// Qt's layout scales some pixel sizes by its device's resolution over the screen's logical one
// (a block's top and bottom margins, fixed line heights, frames' margins, borders, paddings and
// widths, tables' spacings, cells' paddings and borders, images, the list indent); these are
// written for the screen (times its resolution over 96). It takes others as pixels of its device
// (a block's left and right margins, its first line's indent, a rule's width, a frame's height,
// a font's size in pixels); these are written as the device's pixels, a font's size in points.
//
// Qt's reader reads no width or height from a table's, a cell's or an image's style, nor a cell's
// height at all: read() writes those of the style as the tag's attributes and carries a cell's
// height to its first block, which write() and writeCellSizes() give the cell.
//
// Headings: Qt's HTML reader sizes <h1> ... <h6> from the document's default font whatever their
// style says. The style sheet of a document to paginate (styleSheet()) marks them with a pixel
// size no template uses (a template's own size wins over it), and write() writes a heading
// without a size of its template's as its level's share of the text around it (h1 twice, h2 one
// and a half times its size ...).
class TextSizes
{
public:
    // The size of text whose template gives none, in points: the same on every desktop.
    static constexpr double defaultPointSize = 12;

    // The default style sheet's rules that mark the headings; set before the HTML.
    static QString styleSheet();
    // The default font of a document to paginate: the system's sans-serif family at
    // defaultPointSize, whatever the desktop's font.
    static QFont defaultFont();

    // Reads the HTML into a document readied for it (its default style sheet and font), its font
    // sizes as a template author means them: the innermost size given wins, in points or pixels
    // (Qt's reader lets a size in pixels handed down win over a size in points within it), and a
    // size against the text around it (150%, 1.5em; Qt's reader reads neither) is that share of
    // the size the text has where it stands without it.
    static void read(QTextDocument* document, const QString& html);

    // Sets the layout device for the document and writes its sizes for it, once: the document
    // is marked written (on its root frame's format, which a new content gives up), so that a
    // document laid out again is not written twice. A paragraph's margin or first line's indent
    // and an image's width given in per cent are their share of the width (in the layout's units:
    // the page's) less the paragraph's margins; in a table's cell, of the cell's width once laid
    // out (writeCellSizes). Without a width they are none and the image's own.
    static void write(QTextDocument* document, double width = 0);
    // After the layout: the lengths given in per cent in a table's cell written as their share
    // of the cell's width (an image's of its line's), a cell given a height that height at the
    // least and a table given a height higher than its rows its rows the higher (by the cells'
    // paddings), and a table of a width of its own (in pixels or per cent of the cell) inside a
    // cell given that width (Qt's layout gives it the cell's), by margins beside it as it is
    // aligned. Lays out again the tables it changed.
    static void writeCellSizes(QTextDocument* document);
};
