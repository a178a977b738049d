#include "certificates/TextSizes.h"

#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QRegularExpression>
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
bool writeFontSize(QTextCharFormat& format, int headingLevel, double basePoints, const QTextCharFormat* heading)
{
    int level = headingLevel;
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        double points = pixels * 0.75;
        if (pixels > headingMark && pixels <= headingMark + 6) {
            level = pixels - headingMark;
            // A size in points beside the mark is the text's around the heading, unless the text
            // within the heading (a <span>) gave it: where it differs from the heading's own
            // format, or the heading's has none.
            const bool pointed = format.hasProperty(QTextFormat::FontPointSize);
            if (pointed && heading
                && (!heading->hasProperty(QTextFormat::FontPointSize)
                    || !qFuzzyCompare(format.fontPointSize(), heading->fontPointSize())))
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

// A font size a template gives against the text around it (150%, 1.5em), read as a size in
// points no template uses: a ten-thousandth of a point for each per cent (0.015pt for 150%), so
// that Qt's reader, which reads neither, keeps it and hands it down as it hands down any size.
const double pointsPerCent = 1e-4;

bool isRelativeMark(double points)
{
    return points > 0 && points < 1000 * pointsPerCent;
}

QString pointsText(double points)
{
    return QString::number(points, 'g', 8) + QStringLiteral("pt");
}

// The style sheet's or style attribute's text with its font sizes in pixels written in points
// (Qt's reader lets a size in pixels handed down win over a size in points within it, and drops a
// fraction of a pixel), and those against the text around them marked (relativeMark) where asked.
QString rewriteCss(const QString& css, bool markRelative, bool* relative)
{
    // A font size, alone or in the font shorthand, and its unit.
    static const QRegularExpression size(
        QStringLiteral("(\\bfont-size\\s*:\\s*|\\bfont\\s*:[^;{}\"']*?)(\\d*\\.?\\d+)\\s*(px|em|%)(?![a-z])"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    int at = 0;
    for (QRegularExpressionMatchIterator it = size.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const double number = match.captured(2).toDouble();
        const QString unit = match.captured(3).toLower();
        QString written = match.captured(0);
        if (unit == QLatin1String("px")) {
            written = match.captured(1) + pointsText(number * 0.75);
        } else if (markRelative && number > 0) {
            const double cent = unit == QLatin1String("em") ? number * 100 : number;
            written = match.captured(1) + pointsText(qMin(cent, 999.0) * pointsPerCent);
            if (relative)
                *relative = true;
        }
        out += css.midRef(at, match.capturedStart() - at);
        out += written;
        at = match.capturedEnd();
    }
    return out + css.midRef(at);
}

// The HTML with its style sheets and style attributes rewritten (rewriteCss).
QString rewriteStyles(const QString& html, bool markRelative, bool* relative)
{
    static const QRegularExpression styles(
        QStringLiteral("(<style\\b[^>]*>)(.*?)(</style\\s*>)|(\\bstyle\\s*=\\s*)(\"[^\"]*\"|'[^']*')"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    int at = 0;
    for (QRegularExpressionMatchIterator it = styles.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += html.midRef(at, match.capturedStart() - at);
        if (!match.captured(1).isEmpty())
            out += match.captured(1) + rewriteCss(match.captured(2), markRelative, relative) + match.captured(3);
        else
            out += match.captured(4) + rewriteCss(match.captured(5), markRelative, relative);
        at = match.capturedEnd();
    }
    return out + html.midRef(at);
}

// Writes the font sizes marked as relative (relativeMark) in points: their share of the size the
// text has where they stand without them, read from the same HTML without them (`around`). A
// heading's own size against the text around it is that text's share, not the heading's; one
// relative size within another is a share of the text around the outer one.
void writeRelativeSizes(QTextDocument* document, QTextDocument* around)
{
    if (around->characterCount() != document->characterCount())
        return;
    const bool headingsMarked = document->defaultStyleSheet().contains(headingRule(1));
    const QFont defaultFont = document->defaultFont();
    const double basePoints = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : defaultFont.pixelSize() * 0.75;
    // The size in points of the format, with its heading's mark where the marked format keeps one.
    auto pointsOf = [&](QTextCharFormat format, const QTextBlock& block, const QTextCharFormat* heading, bool marked) {
        if (!marked)
            format.clearProperty(QTextFormat::FontPixelSize);
        writeFontSize(format, headingsMarked ? block.blockFormat().headingLevel() : 0, basePoints, heading);
        return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : basePoints;
    };
    // The format written: its share of the size around it, its heading's mark given up.
    auto written = [&](QTextCharFormat format, double points) {
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(points * format.fontPointSize() / pointsPerCent / 100);
        return format;
    };
    QTextCursor cursor(document);
    QTextCursor reader(around);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlock aroundBlock = around->findBlock(block.position());
        const QTextCharFormat aroundHeading = aroundBlock.charFormat();
        QTextCharFormat blockChars = block.charFormat();
        const bool blockMarked = blockChars.hasProperty(QTextFormat::FontPixelSize);
        if (isRelativeMark(blockChars.fontPointSize())) {
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(
                written(blockChars, pointsOf(aroundHeading, aroundBlock, nullptr, blockMarked)));
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            if (!isRelativeMark(chars.fontPointSize()))
                continue;
            // The format of the character at the fragment's start where the text has no relative sizes.
            reader.setPosition(fragment.position() + 1);
            const double points = pointsOf(reader.charFormat(), aroundBlock, &aroundHeading,
                                           chars.hasProperty(QTextFormat::FontPixelSize));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(written(chars, points));
        }
    }
    cursor.endEditBlock();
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
        // The heading's own format, whose size in points beside its mark is the text's around it.
        const QTextCharFormat heading = block.charFormat();
        QTextCharFormat blockChars = heading;
        if (writeFontSize(blockChars, headingsMarked ? level : 0, basePoints, nullptr)) {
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
            } else if (writeFontSize(chars, headingsMarked ? level : 0, basePoints, &heading)) {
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

void TextSizes::read(QTextDocument* document, const QString& html)
{
    if (!document)
        return;
    bool relative = false;
    document->setHtml(textsizes::rewriteStyles(html, true, &relative));
    if (!relative)
        return;
    QTextDocument around;
    around.setUndoRedoEnabled(false);
    around.setDefaultStyleSheet(document->defaultStyleSheet());
    around.setDefaultFont(document->defaultFont());
    around.setHtml(textsizes::rewriteStyles(html, false, nullptr));
    textsizes::writeRelativeSizes(document, &around);
}

void TextSizes::write(QTextDocument* document)
{
    if (!document)
        return;
    document->documentLayout()->setPaintDevice(TextLayoutBasics::layoutDevice());
    textsizes::writeSizes(document);
}
