#include "certificates/TextSizes.h"

#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>

namespace {
namespace textsizes {

using namespace TextLayoutBasics;

// Marks a document whose sizes are written: a property of its root frame's format, which a new
// content (setHtml, clear) gives up, so that a document laid out again is not written twice.
const int sizesWritten = QTextFormat::UserProperty + 0x5078;

// A heading's size where its template gives none: a pixel size no template uses, one a level,
// that the default style sheet gives <h1> ... <h6> (a template's own size for them wins over it).
const int headingMark = 7900;
// A heading's size where its template gives none, against the text's around it.
const double headingScale[6] = {2.0, 1.5, 1.2, 1.0, 0.8, 0.7};

QString headingRule(int level)
{
    return QStringLiteral("h%1 { font-size: %2px }").arg(level).arg(headingMark + level);
}

// The list indent of one level, in pixels: the reader's own.
const double listIndentPixels = 40;

QTextLength scaledLength(const QTextLength& length, double factor)
{
    return length.type() == QTextLength::FixedLength ? QTextLength(QTextLength::FixedLength, length.rawValue() * factor)
                                                     : length;
}

// Multiplies the properties of the format that are present by the factor.
void scaleProperties(QTextFormat& format, std::initializer_list<QTextFormat::Property> properties, double factor)
{
    for (const QTextFormat::Property property : properties) {
        if (format.hasProperty(property))
            format.setProperty(property, format.doubleProperty(property) * factor);
    }
}

// Writes the pixel sizes of the frame and the frames within it, with their tables' cells, the
// factor times their size.
void scaleFramePixels(QTextFrame* frame, double factor)
{
    QTextFrameFormat format = frame->frameFormat();
    scaleProperties(format,
                    {QTextFormat::FrameBorder, QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin,
                     QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin, QTextFormat::FramePadding,
                     QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding},
                    factor);
    for (const QTextFormat::Property property : {QTextFormat::FrameWidth, QTextFormat::FrameHeight}) {
        if (format.hasProperty(property))
            format.setProperty(property, scaledLength(format.lengthProperty(property), factor));
    }
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        QVector<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        for (QTextLength& width : widths)
            width = scaledLength(width, factor);
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    }
    if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (const QTextTableCell& constCell : cellsOfRow(table, row)) {
                QTextTableCell cell = constCell;
                QTextFormat cellFormat = cell.format();
                const QTextFormat before = cellFormat;
                scaleProperties(cellFormat,
                                {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                 QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                 QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                 QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder},
                                factor);
                if (cellFormat != before)
                    cell.setFormat(cellFormat.toCharFormat());
            }
        }
        table->setFormat(format.toTableFormat());
    } else {
        frame->setFrameFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        scaleFramePixels(child, factor);
}

// The character format's size written in points: a size in pixels as pixels of 1/96 inch (the
// layout would take them as pixels of its device), a heading's own size as its level's share of
// the size of the text around it. The reader sizes a heading from the desktop's font whatever its
// style says (a size adjustment of its level); a heading whose size is written drops it. False
// when nothing changes.
bool writeFontSize(QTextCharFormat& format, int headingLevel, double basePoints, double headingPoints)
{
    int level = headingLevel;
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        double points = pixels * 0.75;
        if (pixels > headingMark && pixels <= headingMark + 6) {
            level = pixels - headingMark;
            // A size in points beside the mark is the text's around the heading, unless it differs
            // from the heading's own: then the text within the heading (a <span>) gave it.
            const bool pointed = format.hasProperty(QTextFormat::FontPointSize);
            if (pointed && headingPoints > 0 && !qFuzzyCompare(format.fontPointSize(), headingPoints))
                points = format.fontPointSize();
            else
                points = (pointed ? format.fontPointSize() : basePoints) * headingScale[level - 1];
        }
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(points);
        changed = true;
    }
    // The adjustment a heading of its level is given (h1 +3 ... h6 -2), not another's.
    if (level > 0 && format.hasProperty(QTextFormat::FontPointSize)
        && format.hasProperty(QTextFormat::FontSizeAdjustment)
        && format.intProperty(QTextFormat::FontSizeAdjustment) == 4 - level) {
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        changed = true;
    }
    return changed;
}

// Writes the document's sizes for the layout, which lays it out on its 1200 dpi device: a pixel of
// a style is a pixel of 1/96 inch whatever the screen. The layout scales some pixel sizes by its
// device's resolution over the screen's logical one (a block's top and bottom margins, fixed line
// heights, rules, frames' margins, borders, paddings and widths, tables' spacings, cells'
// paddings and borders, images, the list indent); these are written for the screen (times its
// resolution over 96). It takes others as pixels of its device (a block's left and right margins,
// its first line's indent, a font's size in pixels); these are written as the device's pixels, a
// font's size in points. A heading without a size of its template's is its level's share of the
// text around it, not of the desktop's font. An image's size is written in whole pixels, as the
// layout rounds it. A document is written once, whatever lays it out again.
void writeSizes(QTextDocument* document)
{
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    if (root.hasProperty(sizesWritten))
        return;
    const int dpi = screenDpi();
    const double screen = dpi / 96.0;
    const double device = layoutDpi / 96.0;
    // Headings' own sizes are known only in a document prepared for its HTML: elsewhere a
    // heading keeps the reader's size.
    const bool headingsMarked = document->defaultStyleSheet().contains(headingRule(1));
    const QFont defaultFont = document->defaultFont();
    const double basePoints = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : defaultFont.pixelSize() * 0.75;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextObjectInterface* images = qFuzzyCompare(screen, 1.0) ? nullptr : layout->handlerForObject(QTextFormat::ImageObject);
    const double devicePixel = double(dpi) / layoutDpi;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Set, not scaled: the document keeps it across a new content.
    document->setIndentWidth(listIndentPixels * screen);
    struct Piece
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QVector<Piece> pieces;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        QTextFormat scaled = format;
        scaleProperties(scaled, {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent},
                        device);
        if (!qFuzzyCompare(screen, 1.0)) {
            scaleProperties(scaled, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}, screen);
            if (format.hasProperty(QTextFormat::LineHeight) && format.lineHeightType() != QTextBlockFormat::SingleHeight
                && format.lineHeightType() != QTextBlockFormat::ProportionalHeight)
                scaled.setProperty(QTextFormat::LineHeight, format.lineHeight() * screen);
            if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                scaled.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                   scaledLength(format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth), screen));
        }
        if (scaled != format) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(scaled.toBlockFormat());
        }
        QTextCharFormat blockChars = block.charFormat();
        // The size in points the heading's own format holds beside its mark.
        const double headingPoints = blockChars.hasProperty(QTextFormat::FontPointSize) ? blockChars.fontPointSize() : 0;
        if (writeFontSize(blockChars, headingsMarked ? level : 0, basePoints, 0)) {
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(blockChars);
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            if (images && chars.isImageFormat()) {
                const QSizeF size = images->intrinsicSize(document, fragment.position(), chars) * devicePixel;
                QTextImageFormat image = chars.toImageFormat();
                image.setWidth(qMax(1.0, std::round(size.width() * screen)));
                image.setHeight(qMax(1.0, std::round(size.height() * screen)));
                pieces << Piece{fragment.position(), fragment.length(), image};
            } else if (writeFontSize(chars, headingsMarked ? level : 0, basePoints, headingPoints)) {
                pieces << Piece{fragment.position(), fragment.length(), chars};
            }
        }
    }
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    if (!qFuzzyCompare(screen, 1.0))
        scaleFramePixels(document->rootFrame(), screen);
    root = document->rootFrame()->frameFormat();
    root.setProperty(sizesWritten, true);
    document->rootFrame()->setFrameFormat(root);
    cursor.endEditBlock();
}


} // namespace textsizes
} // namespace

QString TextSizes::styleSheet()
{
    QStringList rules;
    for (int level = 1; level <= 6; ++level)
        rules << textsizes::headingRule(level);
    return rules.join(QLatin1Char(' '));
}

QFont TextSizes::defaultFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(defaultPointSize);
    return font;
}

void TextSizes::write(QTextDocument* document)
{
    if (!document)
        return;
    document->documentLayout()->setPaintDevice(TextLayoutBasics::layoutDevice());
    textsizes::writeSizes(document);
}
