#pragma once

#include <QSizeF>

class QTextDocument;

// Makes the images of a certificate's text that do not fit where they stand smaller, their
// proportions kept.
class ImageFitting
{
public:
    // Before the layout, on a page of the size (in the layout's units): an image higher than a
    // page is made smaller to fit on a page with the line it stands on; in a table's cell, to fit
    // under the table's repeated header rows (no higher than a quarter of a page) with the cells'
    // paddings and borders around it. An image wider than the page's width less the margins,
    // borders and paddings of the frames and the block it stands in is made smaller to fit it.
    static void fitToPage(QTextDocument* document, const QSizeF& page);

    // After the layout at the page's width: an image in a table's cell keeps its size where its
    // table fits on the page, whatever its line; where the table reaches past the page, an image
    // as wide as its line is made smaller to the room its cell can have beside the other cells'
    // lines whole, but to no less than half the room its cell has with those cells as narrow as
    // their words let them. Only the tables of the images are laid out again.
    static void fitInCells(QTextDocument* document);
};
