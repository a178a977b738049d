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

    // After the layout at the page's width: an image in a table's cell as wide as its line (it
    // may have widened its cell) is given the width its line has with the image left out (laid
    // out one pixel wide), and the room its table leaves on the page, when it is wider than that;
    // then, the table's columns shared out anew, its line's width where that grew, no wider than
    // its own size.
    static void fitInCells(QTextDocument* document);
};
