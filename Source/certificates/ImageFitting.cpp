#include "certificates/ImageFitting.h"

#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>

namespace {
namespace imagefitting {

using namespace TextLayoutBasics;

// The width of the indent the layout gives the block (its list's or its own indent), in layout units.
double blockIndent(const QTextDocument* document, const QTextBlock& block, double scale)
{
    double indent = block.blockFormat().indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    return indent * document->indentWidth() * scale;
}

// Makes an image `factor` times its size (in the layout's units), in whole pixels rounded down as
// the layout rounds them, its proportions kept.
void resizeImage(QTextCursor& cursor, int position, int length, const QSizeF& size, double factor, double scale)
{
    QTextImageFormat image;
    image.setWidth(qMax(1.0, std::floor(size.width() * factor / scale)));
    image.setHeight(qMax(1.0, std::floor(size.height() * factor / scale)));
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(image);
}

// An image higher than a page is made smaller, its proportions kept, to fit on a page with the
// line it stands on; in a table's cell, to fit under the table's repeated header rows (no higher
// than a quarter of a page) with the cells' paddings and borders around it. An image wider than
// the page's width less the margins, borders and paddings of the frames and the block it stands
// in is made smaller to fit it (in a table's cell, fitImagesInCells gives it its cell's width).
void fitImages(QTextDocument* document, const QSizeF& page, double scale)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = layout->handlerForObject(QTextFormat::ImageObject);
    if (!images || !(page.height() > 0) || !(page.width() > 0))
        return;
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QSizeF size = images->intrinsicSize(document, fragment.position(), fragment.charFormat());
            // The room: the page, less what the frames around the image take above and below it
            // and beside it.
            double room = page.height();
            const QTextBlockFormat blockFormat = block.blockFormat();
            double across = page.width() - blockFormat.leftMargin() - blockFormat.rightMargin()
                            - qMax(0.0, blockFormat.textIndent()) - blockIndent(document, block, scale);
            bool inTable = false;
            for (QTextFrame* frame = document->frameAt(fragment.position()); frame && frame->parentFrame();
                 frame = frame->parentFrame()) {
                const QTextFrameFormat format = frame->frameFormat();
                room -= (2 * (format.border() + format.padding()) + format.topMargin() + format.bottomMargin()) * scale;
                across -= (2 * (format.border() + format.padding()) + format.leftMargin() + format.rightMargin()) * scale;
                if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
                    inTable = true;
                    const QTextTableCell cell = table->cellAt(fragment.position());
                    const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    const double padding = table->format().cellPadding();
                    auto side = [&](QTextFormat::Property property) {
                        return cellFormat.hasProperty(property) ? cellFormat.doubleProperty(property) : padding;
                    };
                    const double around = 2 * table->format().cellSpacing() + 2 * table->format().border();
                    room -= (around + side(QTextFormat::TableCellTopPadding) + side(QTextFormat::TableCellBottomPadding))
                            * scale;
                    across -= (around + side(QTextFormat::TableCellLeftPadding) + side(QTextFormat::TableCellRightPadding))
                              * scale;
                }
            }
            if (inTable)
                room -= page.height() / 4;
            const QFontMetricsF metrics(QFont(fragment.charFormat().font(), layoutDevice()));
            room -= metrics.descent() + metrics.leading() + 1;
            double factor = 1;
            if (size.height() > room && room > 0)
                factor = room / size.height();
            if (size.width() * factor > across && across > 0)
                factor = across / size.width();
            if (factor < 1)
                resizeImage(cursor, fragment.position(), fragment.length(), size, factor, scale);
        }
    }
}

// The outermost table around a position, or none.
QTextTable* outermostTable(QTextDocument* document, int position)
{
    QTextTable* outermost = nullptr;
    for (QTextFrame* frame = document->frameAt(position); frame; frame = frame->parentFrame()) {
        if (QTextTable* table = qobject_cast<QTextTable*>(frame))
            outermost = table;
    }
    return outermost;
}

// An image in a table's cell makes its column as wide as itself, squeezing the other columns and
// reaching past the page. One as wide as its line in the laid-out document (it may have widened
// its cell) is given the width its line has with the image left out (laid out one pixel wide),
// and the room its table leaves on the page, when it is wider than that; then, the table's
// columns shared out anew, its line's width where that grew, no wider than its own size; its
// proportions kept.
void fitImagesInCells(QTextDocument* document, double scale)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = layout->handlerForObject(QTextFormat::ImageObject);
    if (!images)
        return;
    struct Image
    {
        int position;
        int length;
        QSizeF size;
    };
    QVector<Image> wide;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat() || !block.layout()
                || !qobject_cast<QTextTable*>(document->frameAt(fragment.position())))
                continue;
            const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
            const QSizeF size = images->intrinsicSize(document, fragment.position(), fragment.charFormat());
            if (line.isValid() && size.width() > 1 && size.width() + hair >= line.width())
                wide << Image{fragment.position(), fragment.length(), size};
        }
    }
    if (wide.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Image& image : qAsConst(wide))
        resizeImage(cursor, image.position, image.length, QSizeF(scale, scale), 1, scale);
    cursor.endEditBlock();
    layOutWhole(document);
    const double pageWidth = document->pageSize().width();
    QVector<double> rooms;
    for (const Image& image : qAsConst(wide)) {
        const QTextBlock block = document->findBlock(image.position);
        const QTextLine line = block.layout()->lineForTextPosition(image.position - block.position());
        double room = line.isValid() ? line.width() : image.size.width();
        if (QTextTable* table = outermostTable(document, image.position))
            room += qMax(0.0, pageWidth - frameRight(layout, table));
        rooms << room;
    }
    cursor.beginEditBlock();
    for (int i = 0; i < wide.size(); ++i) {
        const Image& image = wide.at(i);
        resizeImage(cursor, image.position, image.length, image.size, qMin(1.0, rooms.at(i) / image.size.width()), scale);
    }
    cursor.endEditBlock();
    layOutWhole(document);
    // The table shares its width out again around the image made smaller: an image whose cell
    // grew wider than it fills its line, no wider than its own size.
    bool grown = false;
    cursor.beginEditBlock();
    for (const Image& image : qAsConst(wide)) {
        const QTextBlock block = document->findBlock(image.position);
        const QTextLine line = block.layout()->lineForTextPosition(image.position - block.position());
        // The image's format: that of the character before a cursor just after it.
        QTextCursor at(document);
        at.setPosition(image.position + 1);
        const QSizeF now = images->intrinsicSize(document, image.position, at.charFormat());
        if (line.isValid() && line.width() > now.width() + scale && now.width() + scale < image.size.width()) {
            resizeImage(cursor, image.position, image.length, image.size, qMin(1.0, line.width() / image.size.width()),
                        scale);
            grown = true;
        }
    }
    cursor.endEditBlock();
    if (grown)
        layOutWhole(document);
}

} // namespace imagefitting
} // namespace

void ImageFitting::fitToPage(QTextDocument* document, const QSizeF& page)
{
    if (document)
        imagefitting::fitImages(document, page, TextLayoutBasics::styleScale());
}

void ImageFitting::fitInCells(QTextDocument* document)
{
    if (document)
        imagefitting::fitImagesInCells(document, TextLayoutBasics::styleScale());
}
