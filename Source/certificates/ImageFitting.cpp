#include "certificates/ImageFitting.h"

#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QHash>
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

// The room the tables around a position leave beside themselves, each within what stands around
// it (a cell of the table around it, or the page): the room a table not as wide as it could be
// (a table of no width of its own inside another's cell) would give its cells.
double roomBesideTables(QTextDocument* document, int position, double pageWidth)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    double room = 0;
    for (QTextFrame* frame = document->frameAt(position); frame && frame->parentFrame(); frame = frame->parentFrame()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextFrame* parent = table->parentFrame();
        if (auto* around = qobject_cast<QTextTable*>(parent)) {
            const QTextFrameFormat format = table->frameFormat();
            room += qMax(0.0, cellWidth(around->cellAt(table->firstPosition() - 1)) - layout->frameBoundingRect(table).width()
                                  - format.leftMargin() - format.rightMargin());
        } else if (!parent->parentFrame()) {
            room += qMax(0.0, pageWidth - frameRight(layout, table));
        }
    }
    return room;
}

// An image in a table's cell makes its column as wide as itself: where its table is then wider
// than the page, the image (one as wide as its line, or alone on it) is made smaller, its proportions kept, to
// the room its cell can have beside the other cells' lines whole: the width its line has with
// the image laid out one pixel wide and the tables around it as wide as their cells ask (a
// table's width of its own set aside, so that the room they leave is not shared out among their
// columns), with the room those tables leave; but never to less than half the room its cell has
// with the other cells as narrow as their words let them (its width less what its table reaches
// past the page). An image in a table that fits keeps its size, whatever its line. Should the
// table still reach past the page (two images side by side), its images are made smaller by
// their share of what it reaches past; then an image whose cell grew wider than it, the table's
// columns shared out anew, fills its line, no wider than its own size. Only the tables of the
// images are laid out again.
void fitImagesInCells(QTextDocument* document, double scale)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = layout->handlerForObject(QTextFormat::ImageObject);
    const double pageWidth = document->pageSize().width();
    if (!images || !(pageWidth > 0))
        return;
    // The layout gives its widths in whole units, rounded up, and a frame as wide as the page
    // one unit wider.
    const double reach = std::ceil(pageWidth) + 1;
    struct Image
    {
        int position;
        int length;
        QSizeF size;
        QTextTable* table;
        double least;
    };
    auto lineOf = [document](int position) {
        const QTextBlock block = document->findBlock(position);
        return block.layout() ? block.layout()->lineForTextPosition(position - block.position()) : QTextLine();
    };
    QVector<Image> wide;
    QVector<QTextTable*> tables;
    outerTables(document->rootFrame(), tables);
    for (QTextTable* table : qAsConst(tables)) {
        const double past = frameRight(layout, table) - pageWidth;
        if (frameRight(layout, table) <= reach)
            continue;
        const int end = table->lastPosition();
        for (QTextBlock block = document->findBlock(table->firstPosition()); block.isValid() && block.position() <= end;
             block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isImageFormat())
                    continue;
                const QTextLine line = lineOf(fragment.position());
                const QSizeF size = images->intrinsicSize(document, fragment.position(), fragment.charFormat());
                // As wide as its line, or alone on it (a cell spanning columns shares its width out
                // among them and may stand a little wider than its image).
                const bool alone = line.isValid()
                                   && block.text().mid(line.textStart(), line.textLength()).trimmed().size() == 1;
                if (line.isValid() && size.width() > scale && (alone || size.width() + hair >= line.width()))
                    wide << Image{fragment.position(), fragment.length(), size, table, size.width() - past};
            }
        }
    }
    if (wide.isEmpty())
        return;
    // The image's width now, in the layout's units.
    auto widthOf = [document, images](const Image& image) {
        // The image's format: that of the character before a cursor just after it.
        QTextCursor at(document);
        at.setPosition(image.position + 1);
        return images->intrinsicSize(document, image.position, at.charFormat()).width();
    };
    // The tables around the images, with their own formats.
    QHash<QTextTable*, QTextTableFormat> around;
    for (const Image& image : qAsConst(wide)) {
        for (QTextFrame* frame = document->frameAt(image.position); frame; frame = frame->parentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(frame))
                around.insert(table, table->format());
        }
    }
    QTextCursor cursor(document);
    auto resize = [&](const QVector<double>& widths, bool ownWidths) {
        cursor.beginEditBlock();
        for (int i = 0; i < wide.size(); ++i) {
            const Image& image = wide.at(i);
            if (widths.at(i) > 0)
                resizeImage(cursor, image.position, image.length, image.size, qMin(1.0, widths.at(i) / image.size.width()),
                            scale);
        }
        for (auto it = around.cbegin(); it != around.cend(); ++it) {
            QTextTableFormat format = it.value();
            if (!ownWidths)
                format.clearProperty(QTextFormat::FrameWidth);
            if (format != it.key()->format())
                it.key()->setFormat(format);
        }
        cursor.endEditBlock();
        layOutChanges(document);
    };
    resize(QVector<double>(wide.size(), scale), false);
    QVector<double> rooms;
    for (const Image& image : qAsConst(wide)) {
        const QTextLine line = lineOf(image.position);
        const double beside = (line.isValid() ? line.width() : 0) + roomBesideTables(document, image.position, pageWidth);
        rooms << qBound(scale, qMax(beside, image.least / 2), image.size.width());
    }
    resize(rooms, true);
    // Images side by side in a table still too wide: each smaller by its share of the excess.
    QHash<QTextTable*, double> excess;
    for (const Image& image : qAsConst(wide)) {
        const double right = frameRight(layout, image.table);
        if (right > reach)
            excess.insert(image.table, right - pageWidth);
    }
    if (!excess.isEmpty()) {
        QHash<QTextTable*, double> together;
        for (const Image& image : qAsConst(wide))
            together[image.table] += widthOf(image);
        QVector<double> widths;
        for (const Image& image : qAsConst(wide)) {
            const double now = widthOf(image);
            widths << (excess.contains(image.table) ? qMax(scale, now * (1 - excess.value(image.table) / together.value(image.table)))
                                                    : 0);
        }
        resize(widths, true);
    }
    // The table shares its width out again around the images made smaller: an image whose cell
    // grew wider than it fills its line, no wider than its own size.
    QVector<double> grown;
    bool grows = false;
    for (const Image& image : qAsConst(wide)) {
        const QTextLine line = lineOf(image.position);
        const double now = widthOf(image);
        const bool grow = excess.isEmpty() && line.isValid() && line.width() > now + scale && now + scale < image.size.width();
        grown << (grow ? line.width() : 0);
        grows = grows || grow;
    }
    if (grows)
        resize(grown, true);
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
