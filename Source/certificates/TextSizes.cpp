#include "certificates/TextSizes.h"

#include "certificates/HtmlTags.h"
#include "certificates/TextLayoutBasics.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>
#include <functional>
#include <limits>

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

// The longest length the size pass writes, in pixels of 1/96 inch either way (over half a metre):
// beyond any paper's width, and short enough that Qt's layout, which adds lengths up in fixed
// point (a 32-bit count of 1/64 of its unit, about 33 million units), keeps their sums in range
// (a table adds its spacings, paddings and borders up over its columns). A table's margin of two
// million pixels (25 million units) beside an image as wide as its line kept one layout running
// for minutes, and a table of many columns with paddings of 20000 pixels still did.
const double longestPixels = 2000;

// Bounds the properties of the format that are present to the limit either way. False when
// nothing changes.
bool boundProperties(QTextFormat& format, std::initializer_list<QTextFormat::Property> properties, double limit)
{
    bool changed = false;
    for (const QTextFormat::Property property : properties) {
        const double value = format.doubleProperty(property);
        if (format.hasProperty(property) && !(qAbs(value) <= limit)) {
            format.setProperty(property, std::isnan(value) ? 0.0 : qBound(-limit, value, limit));
            changed = true;
        }
    }
    return changed;
}

// Rewrites the pixel sizes of the frame and the frames within it, with their tables' cells:
// each as `write` gives it. Only what changes is set.
void writeFramePixels(QTextFrame* frame, const std::function<double(double)>& write)
{
    auto writeProperties = [&write](QTextFormat& format, std::initializer_list<QTextFormat::Property> properties) {
        for (const QTextFormat::Property property : properties) {
            if (format.hasProperty(property))
                format.setProperty(property, write(format.doubleProperty(property)));
        }
    };
    auto writeLength = [&write](const QTextLength& length) {
        return length.type() == QTextLength::FixedLength ? QTextLength(QTextLength::FixedLength, write(length.rawValue()))
                                                         : length;
    };
    QTextFrameFormat format = frame->frameFormat();
    const QTextFrameFormat before = format;
    writeProperties(format,
                    {QTextFormat::FrameBorder, QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin,
                     QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin, QTextFormat::FramePadding,
                     QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding});
    // A frame's height is written apart, in the layout's own units (writeFrameHeights).
    if (format.hasProperty(QTextFormat::FrameWidth))
        format.setProperty(QTextFormat::FrameWidth, writeLength(format.lengthProperty(QTextFormat::FrameWidth)));
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        QVector<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
        for (QTextLength& width : widths)
            width = writeLength(width);
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    }
    if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (const QTextTableCell& constCell : cellsOfRow(table, row)) {
                QTextTableCell cell = constCell;
                QTextFormat cellFormat = cell.format();
                const QTextFormat cellBefore = cellFormat;
                writeProperties(cellFormat,
                                {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                 QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                 QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                 QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder});
                if (cellFormat != cellBefore)
                    cell.setFormat(cellFormat.toCharFormat());
            }
        }
        if (format != before)
            table->setFormat(format.toTableFormat());
    } else if (format != before) {
        frame->setFrameFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        writeFramePixels(child, write);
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

// A length a template gives in per cent of the width it stands in (a paragraph's margin or first
// line's indent, an image's width), which Qt's reader takes for pixels: written as pixels no
// template uses, lengthMark and a hundredth of a pixel for each hundredth of a per cent, that the
// size pass reads back (percentOf). Qt's reader adds up the left and right margins of the
// elements a block or a table stands in up to the nearest block or cell (a table in a paragraph
// has the paragraph's margins added to its own, a paragraph left in a table outside its cells the
// table's): a length holding several marks (up to mostMarks) is read as their shares added up.
//
// Each kind of mark has a range of its own that no length a template gives reaches: the pass
// writes every length of a margin, an indent and an image's width it reads beyond longestPixels
// as longestPixels (boundedLength), so that lengths added up reach a mark only through tens of
// thousands of blocks one inside the other; a cell's height is marked beyond the marks of per
// cents added up (cellHeightMark). Qt's reader holds these lengths as whole numbers of 32 bits.
const double lengthMark = 1e8;
const int mostMarks = 20;
// The largest hundredths of a per cent one mark holds.
const double markRoom = 100000;

// How many marks the length holds: none for a length in pixels.
int marksIn(double pixels)
{
    if (!(pixels >= lengthMark) || !(pixels < (mostMarks + 1) * lengthMark))
        return 0;
    const int marks = int(pixels / lengthMark);
    return marks <= mostMarks && pixels - marks * lengthMark < marks * markRoom ? marks : 0;
}

bool isLengthMark(double pixels)
{
    return marksIn(pixels) > 0;
}

double percentOf(double pixels)
{
    return (pixels - marksIn(pixels) * lengthMark) / 100;
}

QString markedPercent(const QString& number)
{
    return QString::number(lengthMark + std::round(qMin(number.toDouble(), 999.0) * 100), 'f', 0);
}

// The number of a length beyond longestPixels written as longestPixels, its sign kept: in pixels
// (or alone), or in the units of Qt's reader that stand for more (em, ex) at as many as make
// longestPixels at the default size; a null string where it is within.
QString boundedLength(const QString& number, const QString& unit)
{
    const QString lower = unit.toLower();
    const double pixelsPerUnit = lower == QLatin1String("em") ? 16 : lower == QLatin1String("ex") ? 8 : 1;
    const double most = longestPixels / pixelsPerUnit;
    if (!(qAbs(number.toDouble()) > most))
        return QString();
    return QString::number(number.toDouble() < 0 ? -most : most, 'g', 8);
}

// The style text with the percentages of its margins and first lines' indents marked
// (lengthMark), and their other lengths bounded (boundedLength).
QString markPercentLengths(const QString& css)
{
    static const QRegularExpression declaration(
        QStringLiteral("\\b(margin(?:-left|-right|-top|-bottom)?|text-indent)(\\s*:\\s*)([^;{}\"']*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression length(QStringLiteral("(-?\\d*\\.?\\d+)\\s*(%|[a-z]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    int at = 0;
    for (QRegularExpressionMatchIterator it = declaration.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(3);
        QString marked;
        int from = 0;
        for (QRegularExpressionMatchIterator p = length.globalMatch(value); p.hasNext();) {
            const QRegularExpressionMatch given = p.next();
            QString written;
            if (given.captured(2) == QLatin1String("%")) {
                // A negative per cent is a negative mark, which no share is read from.
                const QString number = given.captured(1);
                written = (number.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString())
                          + markedPercent(number.startsWith(QLatin1Char('-')) ? number.mid(1) : number)
                          + QStringLiteral("px");
            } else {
                const QString bounded = boundedLength(given.captured(1), given.captured(2));
                if (bounded.isNull())
                    continue;
                written = bounded + given.captured(2);
            }
            marked += value.midRef(from, given.capturedStart() - from) + written;
            from = given.capturedEnd();
        }
        if (from == 0)
            continue;
        marked += value.midRef(from);
        out += css.midRef(at, match.capturedStart(3) - at) + marked;
        at = match.capturedEnd(3);
    }
    return out + css.midRef(at);
}

// The HTML with the widths in per cent of its images' width attributes marked (lengthMark).
QString markPercentImages(const QString& html)
{
    static const QRegularExpression percent(QStringLiteral("^\\s*(\\d*\\.?\\d+)\\s*%\\s*$"));
    const auto image = [](const QString& tag) { return tag == QLatin1String("img"); };
    static const QRegularExpression pixels(QStringLiteral("^\\s*(\\d*\\.?\\d+)\\s*$"));
    return HtmlTags::rewriteAttributes(html, image, [](const QString& name, const QString& value) {
        if (name != QLatin1String("width"))
            return QString();
        const QRegularExpressionMatch share = percent.match(value);
        if (share.hasMatch())
            return markedPercent(share.captured(1));
        // A width in pixels beyond any paper, which no mark may be read from.
        const QRegularExpressionMatch length = pixels.match(value);
        return length.hasMatch() ? boundedLength(length.captured(1), QString()) : QString();
    });
}

// The HTML with the width and height attributes its tags give in pixels ("300px") written as
// plain numbers, which Qt's reader takes only without the unit: with it, an image was drawn a
// hundredth of an inch wide and a table's or cell's width was dropped.
QString plainPixelAttributes(const QString& html)
{
    static const QRegularExpression pixels(QStringLiteral("^\\s*(\\d*\\.?\\d+)\\s*px\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return HtmlTags::rewriteAttributes(html, nullptr, [](const QString& name, const QString& value) {
        const QRegularExpressionMatch length = name == QLatin1String("width") || name == QLatin1String("height")
                                                   ? pixels.match(value)
                                                   : QRegularExpressionMatch();
        return length.hasMatch() ? length.captured(1) : QString();
    });
}

// A table cell's height, which Qt's reader drops: carried to the cell's first block as a top margin
// no template uses (the reader gives a cell's top margin to its first block, the larger of it and
// the block's own), cellHeightMark and a hundredth of a pixel for each hundredth of a pixel, beyond
// the per cents' marks added up (lengthMark) and within Qt's whole numbers. The size pass takes it
// off before the layout (writeSizes) and gives the cell its height once laid out
// (TextSizes::writeCellSizes).
const double cellHeightMark = 2.1e9;
// The highest height a cell's mark holds, in pixels.
const double highestCell = 9999;

bool isCellHeightMark(double pixels)
{
    return pixels >= cellHeightMark && pixels <= cellHeightMark + highestCell * 100;
}

QString cellHeightMarked(double pixels)
{
    return QString::number(cellHeightMark + std::round(qBound(0.0, pixels, highestCell) * 100), 'f', 0);
}

// A length in pixels of 1/96 inch: a number in px (or alone), pt, in, cm or mm; none (NaN) in
// another unit.
double pixelLength(double number, const QString& unit)
{
    const QString lower = unit.toLower();
    if (lower.isEmpty() || lower == QLatin1String("px"))
        return number;
    if (lower == QLatin1String("pt"))
        return number * 96 / 72;
    if (lower == QLatin1String("in"))
        return number * 96;
    if (lower == QLatin1String("cm"))
        return number * 96 / 2.54;
    if (lower == QLatin1String("mm"))
        return number * 96 / 25.4;
    return std::nan("");
}

// The HTML with the width and height that the style attribute of a table, a cell or an image gives
// (which Qt's reader does not read) written as the tag's width and height attributes (which it
// reads), in place of the attributes' own, as the style wins over them: lengths as pixels, a width
// also in per cent. A cell's height, given either way, is marked for the size pass
// (cellHeightMark).
QString styleSizeAttributes(const QString& html)
{
    static const QRegularExpression declaration(
        QStringLiteral("(?:^|;)\\s*(width|height)\\s*:\\s*(\\d*\\.?\\d+)\\s*([a-z]+|%)?\\s*(?:!\\s*important\\s*)?(?=;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d*\\.?\\d+)\\s*$"));
    QString out;
    int at = 0;
    int next = 0;
    HtmlTags::Tag tag;
    while (HtmlTags::next(html, next, tag)) {
        const bool cell = tag.name == QLatin1String("td") || tag.name == QLatin1String("th");
        if (!cell && tag.name != QLatin1String("table") && tag.name != QLatin1String("img"))
            continue;
        QString style;
        QString heightAttribute;
        // The attributes written again: the style's, the width's and the height's.
        QVector<const HtmlTags::Attribute*> attributes;
        for (const HtmlTags::Attribute& attribute : qAsConst(tag.attributes)) {
            if (attribute.name == QLatin1String("style"))
                style = attribute.value;
            else if (attribute.name == QLatin1String("height"))
                heightAttribute = attribute.value;
            else if (attribute.name != QLatin1String("width"))
                continue;
            attributes << &attribute;
        }
        // Most tags give neither.
        if (style.isEmpty() && !(cell && !heightAttribute.isEmpty()))
            continue;
        QString width;
        QString height;
        for (QRegularExpressionMatchIterator d = declaration.globalMatch(style); d.hasNext();) {
            const QRegularExpressionMatch given = d.next();
            const bool across = given.captured(1).compare(QLatin1String("width"), Qt::CaseInsensitive) == 0;
            const double number = given.captured(2).toDouble();
            if (given.captured(3) == QLatin1String("%")) {
                if (across)
                    width = given.captured(2) + QLatin1Char('%');
                continue;
            }
            const double pixels = pixelLength(number, given.captured(3));
            if (std::isnan(pixels))
                continue;
            (across ? width : height) = QString::number(pixels, 'g', 8);
        }
        if (cell && height.isNull() && plain.match(heightAttribute).hasMatch())
            height = plain.match(heightAttribute).captured(1);
        if (width.isNull() && height.isNull())
            continue;
        // The tag without the attributes written again, and those written at its end.
        out += html.midRef(at, tag.start - at);
        int from = tag.start;
        for (const HtmlTags::Attribute* attribute : qAsConst(attributes)) {
            const QString& name = attribute->name;
            const bool replaced = (name == QLatin1String("width") && !width.isNull())
                                  || (name == QLatin1String("height") && !height.isNull())
                                  || (name == QLatin1String("style") && cell && !height.isNull());
            if (!replaced)
                continue;
            out += html.midRef(from, attribute->start - from);
            from = attribute->end;
        }
        const int end = html.midRef(tag.start, tag.end - tag.start).endsWith(QLatin1String("/>")) ? tag.end - 2 : tag.end - 1;
        out += html.midRef(from, qMax(0, end - from));
        if (!width.isNull())
            out += QStringLiteral(" width=\"%1\"").arg(width);
        if (!height.isNull() && !cell)
            out += QStringLiteral(" height=\"%1\"").arg(height);
        if (!height.isNull() && cell) {
            const QString mark = QStringLiteral("margin-top: %1px").arg(cellHeightMarked(height.toDouble()));
            const QString sheet = style.trimmed().isEmpty() ? mark : style + QStringLiteral("; ") + mark;
            out += sheet.contains(QLatin1Char('"')) ? QStringLiteral(" style='%1'").arg(sheet)
                                                    : QStringLiteral(" style=\"%1\"").arg(sheet);
        }
        out += html.midRef(qMax(from, end), tag.end - qMax(from, end));
        at = tag.end;
    }
    return at == 0 ? html : out + html.midRef(at);
}

// Qt's reader hands the font size its style sheets give an element down to the elements within it
// over the size a style attribute of an element between them gives (a <td> in a <table
// style="font-size: 7pt"> under a rule of the body's 9pt was 9pt). Where the HTML has style sheets,
// the font size of each element's style attribute is also given the element as a class of the
// pass's own, one for each size, whose rules (`rules`) the reader is to read as its default style
// sheet's: the reader hands an element's rules down in the reverse of their weight, and those of
// the default sheet weigh least, so that the innermost size given wins. (An id would make the
// element's first letter an anchor.) Void elements hold none.
QString styleSizesAsRules(const QString& html, QString* rules)
{
    const int mostSizeClasses = 64;
    static const QRegularExpression size(
        QStringLiteral("(?:^|;)\\s*font-size\\s*:\\s*([^;]*[^;\\s])"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shorthand(
        QStringLiteral("(?:^|;)\\s*font\\s*:[^;]*?(\\d*\\.?\\d+\\s*(?:pt|px|em|%))"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList voids{QStringLiteral("img"), QStringLiteral("br"), QStringLiteral("hr"),
                                   QStringLiteral("input"), QStringLiteral("meta"), QStringLiteral("link")};
    int next = 0;
    HtmlTags::Tag tag;
    bool sheets = false;
    // The sizes given, each its class's (numbered from 1).
    QStringList sizes;
    QHash<QString, int> classOf;
    QString out;
    int at = 0;
    while (HtmlTags::next(html, next, tag)) {
        // The rules are read only where the HTML has sheets of its own.
        sheets = sheets || tag.name == QLatin1String("style");
        if (voids.contains(tag.name))
            continue;
        const HtmlTags::Attribute* style = nullptr;
        const HtmlTags::Attribute* classes = nullptr;
        for (const HtmlTags::Attribute& attribute : qAsConst(tag.attributes)) {
            if (attribute.name == QLatin1String("style"))
                style = &attribute;
            else if (attribute.name == QLatin1String("class") && !classes)
                classes = &attribute;
        }
        if (!style || !style->value.contains(QLatin1String("font"), Qt::CaseInsensitive))
            continue;
        QString given;
        for (QRegularExpressionMatchIterator it = size.globalMatch(style->value); it.hasNext();)
            given = it.next().captured(1);
        for (QRegularExpressionMatchIterator it = shorthand.globalMatch(style->value); it.hasNext();)
            given = it.next().captured(1);
        if (given.isEmpty() || given.contains(QLatin1Char('}')) || given.contains(QLatin1Char('{')))
            continue;
        int number = classOf.value(given);
        if (number == 0) {
            // The reader matches each element against every such rule: a few dozen sizes, as
            // templates give, and no more, whatever the HTML holds.
            if (sizes.size() >= mostSizeClasses)
                continue;
            sizes << given;
            number = sizes.size();
            classOf.insert(given, number);
        }
        const QString name = QStringLiteral("orvalis-size-%1").arg(number);
        if (classes && classes->valueStart >= 0) {
            const QString value = classes->value + QLatin1Char(' ') + name;
            const QChar quote = value.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
            out += html.midRef(at, classes->valueStart - at) + quote + value + quote;
            at = classes->valueEnd;
        } else {
            const int end = html.midRef(tag.start, tag.end - tag.start).endsWith(QLatin1String("/>")) ? tag.end - 2 : tag.end - 1;
            out += html.midRef(at, end - at) + QStringLiteral(" class=\"%1\"").arg(name);
            at = end;
        }
    }
    if (sizes.isEmpty() || !sheets)
        return html;
    for (int i = 0; i < sizes.size(); ++i)
        *rules += QStringLiteral("\n.orvalis-size-%1 { font-size: %2 }").arg(i + 1).arg(sizes.at(i));
    return out + html.midRef(at);
}

// The HTML with its style sheets and style attributes rewritten (rewriteCss); the same words in
// the text, or inside another attribute's value, are left as written.
QString rewriteStyles(const QString& html, bool markRelative, bool* relative, QString* rules)
{
    QString out;
    int at = 0;
    int next = 0;
    HtmlTags::Tag tag;
    while (HtmlTags::next(html, next, tag)) {
        // A sheet without its end tag is none.
        if (tag.name != QLatin1String("style") || next >= html.size())
            continue;
        // Its text runs to its end tag, where the reader takes the next one up.
        out += html.midRef(at, tag.end - at);
        out += markPercentLengths(rewriteCss(html.mid(tag.end, next - tag.end), markRelative, relative));
        at = next;
    }
    const QString sheets = at == 0 ? html : out + html.midRef(at);
    const QString written = HtmlTags::rewriteAttributes(sheets, nullptr, [markRelative, relative](const QString& name, const QString& value) {
        if (name != QLatin1String("style"))
            return QString();
        const QString written = markPercentLengths(rewriteCss(value, markRelative, relative));
        return written == value ? QString() : written;
    });
    return markPercentImages(styleSizeAttributes(plainPixelAttributes(styleSizesAsRules(written, rules))));
}

// Writes the font sizes marked as relative (relativeMark) in points: their share of the size the
// text has where they stand without them, read from the same HTML without them (`around`). A
// heading's own size against the text around it is that text's share, not the heading's; one
// relative size within another is a share of the text around the outer one.
void writeRelativeSizes(QTextDocument* document, QTextDocument* around)
{
    // Should the two readings' texts differ, the document stands for the text around itself: a
    // size against the text around it is then its share of the size without it (never its mark,
    // a ten-thousandth of a point for each per cent, which draws nothing).
    if (around->characterCount() != document->characterCount())
        around = document;
    const bool headingsMarked = document->defaultStyleSheet().contains(headingRule(1));
    const QFont defaultFont = document->defaultFont();
    const double basePoints = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : defaultFont.pixelSize() * 0.75;
    // The size in points of the format, with its heading's mark where the marked format keeps one.
    auto pointsOf = [&](QTextCharFormat format, const QTextBlock& block, const QTextCharFormat* heading, bool marked) {
        if (!marked)
            format.clearProperty(QTextFormat::FontPixelSize);
        if (isRelativeMark(format.fontPointSize()))
            format.clearProperty(QTextFormat::FontPointSize);
        writeFontSize(format, headingsMarked ? block.blockFormat().headingLevel() : 0, basePoints, heading);
        return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : basePoints;
    };
    // The format written: its share of the size around it, its heading's mark given up.
    auto written = [&](QTextCharFormat format, double points) {
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(points * format.fontPointSize() / pointsPerCent / 100);
        return format;
    };
    // Read first, written after: a written format can join its fragment to the next one.
    struct Piece
    {
        int position;
        // None for the block's own format.
        int length;
        QTextCharFormat format;
    };
    QVector<Piece> pieces;
    QTextCursor reader(around);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlock aroundBlock = around->findBlock(block.position());
        const QTextCharFormat aroundHeading = aroundBlock.charFormat();
        QTextCharFormat blockChars = block.charFormat();
        const bool blockMarked = blockChars.hasProperty(QTextFormat::FontPixelSize);
        if (isRelativeMark(blockChars.fontPointSize()))
            pieces << Piece{block.position(), 0, written(blockChars, pointsOf(aroundHeading, aroundBlock, nullptr, blockMarked))};
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            if (!isRelativeMark(chars.fontPointSize()))
                continue;
            // The format of the character at the fragment's start where the text has no relative sizes.
            reader.setPosition(fragment.position() + 1);
            const double points = pointsOf(reader.charFormat(), aroundBlock, &aroundHeading,
                                           chars.hasProperty(QTextFormat::FontPixelSize));
            pieces << Piece{fragment.position(), fragment.length(), written(chars, points)};
        }
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.position);
        if (piece.length == 0) {
            cursor.setBlockCharFormat(piece.format);
            continue;
        }
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}

// Writes the document's sizes for the layout, which lays it out on its 1200 dpi device: a pixel of
// a style is a pixel of 1/96 inch whatever the screen. The layout scales some pixel sizes by its
// device's resolution over the screen's logical one (a block's top and bottom margins, fixed line
// heights, frames' margins, borders, paddings and widths, tables' spacings, cells' paddings and
// borders, images, the list indent); these are written for the screen (times its resolution over
// 96). It takes others as pixels of its device (a block's left and right margins, its first line's
// indent, a rule's width, a frame's height, a font's size in pixels); these are written as the
// device's pixels, a font's size in points. A heading without a size of its template's is its level's share of the
// text around it, not of the desktop's font. An image's size is written in whole pixels, as the
// layout rounds it. A document is written once, whatever lays it out again.
// Where the size pass keeps a length given in per cent of a table cell's width, to be written
// once the cell's width is known: a block's margins and first line's indent, an image's width.
const QTextFormat::Property cellPercentBase = QTextFormat::Property(QTextFormat::UserProperty + 0x5080);
const QVector<QTextFormat::Property> percentSides{QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin,
                                                  QTextFormat::TextIndent, QTextFormat::BlockTopMargin,
                                                  QTextFormat::BlockBottomMargin};
const QTextFormat::Property imagePercent = QTextFormat::Property(QTextFormat::UserProperty + 0x5090);
// The height of such an image against its width, as its template gives it or its own.
const QTextFormat::Property imageHeightShare = QTextFormat::Property(QTextFormat::UserProperty + 0x5092);
// The height in pixels its template gives the cell of a block, where the size pass keeps it to be
// given the cell once its rows are laid out (TextSizes::writeCellSizes).
const QTextFormat::Property cellHeight = QTextFormat::Property(QTextFormat::UserProperty + 0x5093);
// Marks a table inside a cell whose own width is written (TextSizes::writeCellSizes).
const QTextFormat::Property nestedWidthWritten = QTextFormat::Property(QTextFormat::UserProperty + 0x5091);

QTextFormat::Property cellPercent(int side)
{
    return QTextFormat::Property(cellPercentBase + side);
}

// Whether the position lies in a table's cell.
bool inTable(QTextDocument* document, int position)
{
    for (QTextFrame* frame = document->frameAt(position); frame; frame = frame->parentFrame()) {
        if (qobject_cast<QTextTable*>(frame))
            return true;
    }
    return false;
}

// Writes the block's lengths given in per cent (lengthMark) as their share of the width, in the
// layout's units; in a table's cell, nothing until its width is known (cellPercent).
void writePercentLengths(QTextFormat& format, const QTextBlockFormat& given, double width, bool inCell)
{
    for (int side = 0; side < percentSides.size(); ++side) {
        const QTextFormat::Property property = percentSides.at(side);
        if (!given.hasProperty(property) || !isLengthMark(given.doubleProperty(property)))
            continue;
        const double share = percentOf(given.doubleProperty(property)) / 100;
        if (inCell)
            format.setProperty(cellPercent(side), share);
        // The layout takes a block's top and bottom margins as the screen's pixels, its left and
        // right margins and indent as its own units.
        const bool vertical = property == QTextFormat::BlockTopMargin || property == QTextFormat::BlockBottomMargin;
        format.setProperty(property, inCell ? 0.0 : share * width / (vertical ? styleScale() : 1.0));
    }
}

// The size to write in the format of an image whose width is given in per cent (lengthMark) of
// the width (the layout's units): its height as its template gives it (in pixels, written for the
// screen), or in proportion to its width.
QSizeF percentImageSize(QTextDocument* document, QTextObjectInterface* images, int position,
                        const QTextImageFormat& image, double width, double screen)
{
    QTextImageFormat natural = image;
    natural.clearProperty(QTextFormat::ImageWidth);
    natural.clearProperty(QTextFormat::ImageHeight);
    const QSizeF own = images->intrinsicSize(document, position, natural);
    // The layout makes an image's size in its format styleScale() times larger.
    const double across = qMax(1.0, std::round(percentOf(image.width()) / 100 * width / styleScale()));
    if (image.hasProperty(QTextFormat::ImageHeight) && image.height() > 0)
        return QSizeF(across, std::round(qMin(image.height(), longestPixels) * screen));
    return QSizeF(across, qMax(1.0, std::round(own.width() > 0 ? across * own.height() / own.width() : across)));
}

// Writes the margins of the frame and the frames within it given in per cent (lengthMark) as
// their share of the width (the page's, in the layout's units), before their pixels are written
// for the screen (writeFramePixels); none without a width.
void writeFramePercents(QTextFrame* frame, double width, double screen)
{
    QTextFrameFormat format = frame->frameFormat();
    bool given = false;
    for (const QTextFormat::Property property : {QTextFormat::FrameLeftMargin, QTextFormat::FrameRightMargin,
                                                 QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin}) {
        if (format.hasProperty(property) && isLengthMark(format.doubleProperty(property))) {
            format.setProperty(property, percentOf(format.doubleProperty(property)) / 100 * width / styleScale() / screen);
            given = true;
        }
    }
    if (given) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            table->setFormat(format.toTableFormat());
        else
            frame->setFrameFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        writeFramePercents(child, width, screen);
}

// Writes the heights in pixels of the frame and the frames within it (a table's height) in the
// layout's units, which the layout takes them for (it scales a frame's width, not its height), with
// their top and bottom margins, which the layout counts in a frame's height: a table given a height
// is that high from its top border to its bottom border, as in a browser. Before the frames' pixels
// are written for the screen (writeFramePixels), their margins in pixels.
void writeFrameHeights(QTextFrame* frame, double device)
{
    QTextFrameFormat format = frame->frameFormat();
    const QTextLength height = format.height();
    if (height.type() == QTextLength::FixedLength) {
        const auto bounded = [](double pixels) { return qBound(-longestPixels, pixels, longestPixels); };
        const double pixels = bounded(height.rawValue()) + bounded(format.topMargin()) + bounded(format.bottomMargin());
        format.setHeight(QTextLength(QTextLength::FixedLength, pixels * device));
        if (auto* table = qobject_cast<QTextTable*>(frame))
            table->setFormat(format.toTableFormat());
        else
            frame->setFrameFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        writeFrameHeights(child, device);
}

void writeSizes(QTextDocument* document, double width)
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
    QTextObjectInterface* percentImages = layout->handlerForObject(QTextFormat::ImageObject);
    QTextObjectInterface* images = qFuzzyCompare(screen, 1.0) ? nullptr : percentImages;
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
        }
        // A rule's width the layout draws as its own units.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            scaled.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                               scaledLength(format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth), device));
        const bool inCell = inTable(document, block.position());
        if (format.hasProperty(QTextFormat::BlockTopMargin) && isCellHeightMark(format.topMargin())) {
            // A cell's height, given its cell once laid out.
            if (inCell)
                scaled.setProperty(cellHeight, (format.topMargin() - cellHeightMark) / 100);
            scaled.setProperty(QTextFormat::BlockTopMargin, 0.0);
        }
        // A paragraph's room: the width less its margins and indents.
        double room = width;
        if (!inCell) {
            writePercentLengths(scaled, format, width, false);
            const QTextBlockFormat written = scaled.toBlockFormat();
            room -= written.leftMargin() + written.rightMargin() + qMax(0.0, written.textIndent())
                    + (written.indent() + (block.textList() ? block.textList()->format().indent() : 0))
                          * document->indentWidth() * styleScale();
        } else {
            writePercentLengths(scaled, format, width, true);
        }
        boundProperties(scaled, {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent},
                        longestPixels * device);
        boundProperties(scaled, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin}, longestPixels * screen);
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
            // Without a width to take a share of, an image's width in per cent is its own.
            const bool percentImage = chars.isImageFormat() && isLengthMark(chars.toImageFormat().width());
            const bool bounded = chars.isImageFormat() && !percentImage
                                 && boundProperties(chars, {QTextFormat::ImageWidth, QTextFormat::ImageHeight}, longestPixels);
            if (percentImage && !inCell && !(width > 0)) {
                chars.clearProperty(QTextFormat::ImageWidth);
                if (!images)
                    pieces << Piece{fragment.position(), fragment.length(), chars};
            }
            if (percentImages && percentImage && (inCell || width > 0)) {
                // In a cell, a pixel wide until its line's width is known, its cell's width not
                // made by it.
                QTextImageFormat image = chars.toImageFormat();
                const QSizeF size = percentImageSize(document, percentImages, fragment.position(), image, room, screen);
                if (inCell) {
                    image.setProperty(imagePercent, percentOf(image.width()) / 100);
                    image.setProperty(imageHeightShare, size.height() / size.width());
                }
                image.setWidth(inCell ? 1.0 : size.width());
                image.setHeight(inCell ? 1.0 : size.height());
                pieces << Piece{fragment.position(), fragment.length(), image};
            } else if (images && chars.isImageFormat()) {
                const QSizeF size = images->intrinsicSize(document, fragment.position(), chars) * devicePixel;
                QTextImageFormat image = chars.toImageFormat();
                image.setWidth(qMax(1.0, std::round(size.width() * screen)));
                image.setHeight(qMax(1.0, std::round(size.height() * screen)));
                pieces << Piece{fragment.position(), fragment.length(), image};
            } else if (writeFontSize(chars, headingsMarked ? level : 0, basePoints, &heading) || bounded) {
                pieces << Piece{fragment.position(), fragment.length(), chars};
            }
        }
    }
    for (const Piece& piece : qAsConst(pieces)) {
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    writeFramePercents(document->rootFrame(), width, screen);
    writeFrameHeights(document->rootFrame(), device);
    const double longestFrame = longestPixels * screen;
    writeFramePixels(document->rootFrame(),
                     [screen, longestFrame](double pixels) { return qBound(-longestFrame, pixels * screen, longestFrame); });
    root = document->rootFrame()->frameFormat();
    root.setProperty(sizesWritten, true);
    document->rootFrame()->setFrameFormat(root);
    cursor.endEditBlock();
}


// A cell's padding on the side, in pixels as its format holds them: its own, or its table's.
double paddingOf(const QTextTable* table, const QTextCharFormat& cell, QTextFormat::Property side)
{
    return cell.hasProperty(side) ? cell.doubleProperty(side) : table->format().cellPadding();
}

// Makes the cell higher by `lacks` (in the layout's units) inside its borders: adds it to its
// bottom padding, to its top padding where its text stands at its bottom, or half to each where in
// its middle, so that its text stands where it would.
void heighten(QTextTable* table, QTextTableCell cell, double lacks)
{
    const QTextCharFormat format = cell.format();
    const double pixels = lacks / styleScale();
    const QTextCharFormat::VerticalAlignment align = format.verticalAlignment();
    const double above = align == QTextCharFormat::AlignBottom ? pixels : align == QTextCharFormat::AlignMiddle ? pixels / 2 : 0;
    QTextTableCellFormat written = format.toTableCellFormat();
    written.setTopPadding(paddingOf(table, format, QTextFormat::TableCellTopPadding) + above);
    written.setBottomPadding(paddingOf(table, format, QTextFormat::TableCellBottomPadding) + pixels - above);
    cell.setFormat(written);
}

// Lays out again the tables whose cells' formats were changed in one edit: the layout of such
// changes lays out again only the first table they reach, so each is marked for it.
void layOutTables(QTextDocument* document, const QVector<QTextTable*>& tables)
{
    if (tables.isEmpty())
        return;
    for (QTextTable* table : tables)
        document->markContentsDirty(table->firstPosition(), table->lastPosition() - table->firstPosition() + 1);
    layOutChanges(document);
}

// The height of the cell inside its borders as laid out: its text's with its paddings.
double cellHeightOf(QAbstractTextDocumentLayout* layout, const QTextTable* table, const QTextTableCell& cell)
{
    const QTextCharFormat format = cell.format();
    return layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom()
           - layout->blockBoundingRect(cell.firstCursorPosition().block()).top()
           + (paddingOf(table, format, QTextFormat::TableCellTopPadding)
              + paddingOf(table, format, QTextFormat::TableCellBottomPadding))
                 * styleScale();
}

// Gives each cell of a laid-out document whose template gave it a height (cellHeight) that height
// at the least, inside its borders, its paddings within it. Lays out again the tables it changed.
void giveCellsTheirHeights(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const double device = layoutDpi / 96.0;
    QVector<QTextTable*> changed;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        auto* table = format.hasProperty(cellHeight) ? qobject_cast<QTextTable*>(document->frameAt(block.position()))
                                                     : nullptr;
        const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
        if (!cell.isValid() || cell.firstCursorPosition().block() != block)
            continue;
        const double lacks = format.doubleProperty(cellHeight) * device - cellHeightOf(layout, table, cell);
        if (!(lacks > hair))
            continue;
        heighten(table, cell, lacks);
        if (!changed.contains(table))
            changed << table;
    }
    cursor.endEditBlock();
    layOutTables(document, changed);
}

// Gives the rows of each table of a laid-out document that is higher than its rows (a height of
// its template's) the height the table has, each row its share in proportion to its height, as a
// browser does: each cell of a row higher by the row's share (heighten). A table given a height
// lower than its rows (as its cells' heights made them) loses it. Lays out again the tables it
// changed.
void stretchRows(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const double scale = styleScale();
    QVector<QTextTable*> tables;
    QVector<QTextFrame*> frames{document->rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        frames << frame->childFrames().toVector();
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table && table->rows() > 0 && table->format().height().type() == QTextLength::FixedLength)
            tables << table;
    }
    QVector<QTextTable*> changed;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextTable* table : qAsConst(tables)) {
        // Where each row's cells begin, and where the last row's end, as the pagination measures
        // them; the table's frame, its margins left out.
        const int rows = table->rows();
        QVector<double> rowTop(rows + 1, std::numeric_limits<double>::infinity());
        rowTop[rows] = -std::numeric_limits<double>::infinity();
        for (int row = 0; row < rows; ++row) {
            for (const QTextTableCell& cell : cellsOfRow(table, row)) {
                const double top = layout->blockBoundingRect(cell.firstCursorPosition().block()).top()
                                   - paddingOf(table, cell.format(), QTextFormat::TableCellTopPadding) * scale;
                rowTop[row] = qMin(rowTop[row], top);
                if (row + cell.rowSpan() == rows)
                    rowTop[rows] = qMax(rowTop[rows], top + cellHeightOf(layout, table, cell));
            }
        }
        for (int row = rows - 1; row >= 0; --row)
            rowTop[row] = qMin(rowTop[row], rowTop[row + 1]);
        // Above the first row and below the last: the table's margin, its border, the spacing,
        // its padding and the row's border (the band the pagination measures tables with).
        const QTextTableFormat format = table->format();
        const double around = (format.topMargin() + format.bottomMargin()
                               + 2 * (2 * format.border() + format.cellSpacing() + format.padding()))
                              * scale;
        const double rowsHeight = rowTop[rows] - rowTop[0];
        const double lacks = layout->frameBoundingRect(table).height() - around - rowsHeight;
        if (!std::isfinite(rowsHeight) || !(rowsHeight > 0))
            continue;
        if (lacks < -hair) {
            // Lower than its rows now that its cells have their heights: laid out without its
            // height, as the pagination lays out such a table (its height is the least it takes).
            QTextTableFormat free = format;
            free.clearProperty(QTextFormat::FrameHeight);
            table->setFormat(free);
            changed << table;
            continue;
        }
        if (!(lacks > hair))
            continue;
        for (int row = 0; row < rows; ++row) {
            const double share = lacks * (rowTop[row + 1] - rowTop[row]) / rowsHeight;
            for (const QTextTableCell& cell : cellsOfRow(table, row)) {
                if (cell.rowSpan() == 1 && share > 0)
                    heighten(table, cell, share);
            }
        }
        changed << table;
    }
    cursor.endEditBlock();
    layOutTables(document, changed);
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
    // Made from none of the desktop's font, which a default QFont copies: the family the system
    // gives sans-serif text, upright, of normal weight and width.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::AnyStretch);
    font.setPointSizeF(defaultPointSize);
    return font;
}

void TextSizes::writeCellSizes(QTextDocument* document)
{
    if (!document)
        return;
    using namespace textsizes;
    const double scale = styleScale();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    bool changed = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        auto* table = qobject_cast<QTextTable*>(document->frameAt(block.position()));
        if (!table)
            continue;
        QTextBlockFormat format = block.blockFormat();
        const double width = cellWidth(table->cellAt(block.position()));
        bool given = false;
        for (int side = 0; side < percentSides.size(); ++side) {
            if (!format.hasProperty(cellPercent(side)))
                continue;
            const QTextFormat::Property property = percentSides.at(side);
            const bool vertical = property == QTextFormat::BlockTopMargin || property == QTextFormat::BlockBottomMargin;
            format.setProperty(property, format.doubleProperty(cellPercent(side)) * width / (vertical ? scale : 1.0));
            format.clearProperty(cellPercent(side));
            given = true;
        }
        if (given) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
            changed = true;
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.isValid() || !image.hasProperty(imagePercent) || !block.layout())
                continue;
            const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
            const double across = qMax(1.0, std::round(image.doubleProperty(imagePercent) * line.width() / scale));
            image.setHeight(qMax(1.0, std::round(image.doubleProperty(imageHeightShare) * across)));
            image.setWidth(across);
            image.clearProperty(imagePercent);
            image.clearProperty(imageHeightShare);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
            changed = true;
        }
    }
    cursor.endEditBlock();
    if (changed)
        layOutChanges(document);
    giveCellsTheirHeights(document);
    stretchRows(document);
    // Tables of widths of their own inside cells, the outer ones first: each pass lays out again
    // what it changed, so that the next measures cells as they are.
    for (int pass = 0; pass < 4; ++pass) {
        QList<QTextTable*> narrowed;
        QVector<QTextFrame*> frames{document->rootFrame()};
        cursor.beginEditBlock();
        while (!frames.isEmpty()) {
            QTextFrame* frame = frames.takeFirst();
            auto* table = qobject_cast<QTextTable*>(frame);
            auto* around = table ? qobject_cast<QTextTable*>(table->parentFrame()) : nullptr;
            QTextTableFormat format = table ? table->format() : QTextTableFormat();
            const QTextLength own = format.width();
            if (!around || format.hasProperty(nestedWidthWritten) || own.type() == QTextLength::VariableLength) {
                frames << frame->childFrames().toVector();
                continue;
            }
            // Qt's layout lays a table inside a cell out as wide as the cell, its margins within.
            const double width = document->documentLayout()->frameBoundingRect(table).width();
            const double wanted = own.type() == QTextLength::FixedLength ? own.rawValue() * scale
                                                                         : width * qMin(100.0, own.rawValue()) / 100;
            if (!(width > wanted + hair)) {
                // As wide as it asks (a table of the cell's whole width, as in a framed
                // certificate): nothing to lay out again, and its own tables are measured now.
                frames << frame->childFrames().toVector();
                continue;
            }
            // Margins are written in the screen's pixels, as a template's.
            const double beside = (width - wanted) / scale;
            const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
            const double left = align & Qt::AlignRight ? beside : align & Qt::AlignHCenter ? beside / 2 : 0;
            format.setLeftMargin(format.leftMargin() + left);
            format.setRightMargin(format.rightMargin() + beside - left);
            format.setProperty(nestedWidthWritten, true);
            table->setFormat(format);
            narrowed << table;
        }
        cursor.endEditBlock();
        if (narrowed.isEmpty())
            break;
        layOutChanges(document);
    }
}

void TextSizes::read(QTextDocument* document, const QString& html)
{
    if (!document)
        return;
    bool relative = false;
    // The rules of the sizes of style attributes are read as the default sheet's, for this HTML.
    const QString sheet = document->defaultStyleSheet();
    QString rules;
    const QString written = textsizes::rewriteStyles(html, true, &relative, &rules);
    if (!rules.isEmpty())
        document->setDefaultStyleSheet(sheet + rules);
    document->setHtml(written);
    if (!rules.isEmpty())
        document->setDefaultStyleSheet(sheet);
    if (!relative)
        return;
    QTextDocument around;
    around.setUndoRedoEnabled(false);
    around.setDefaultFont(document->defaultFont());
    rules.clear();
    const QString plain = textsizes::rewriteStyles(html, false, nullptr, &rules);
    around.setDefaultStyleSheet(sheet + rules);
    around.setHtml(plain);
    textsizes::writeRelativeSizes(document, &around);
}

void TextSizes::write(QTextDocument* document, double width)
{
    if (!document)
        return;
    document->documentLayout()->setPaintDevice(TextLayoutBasics::layoutDevice());
    textsizes::writeSizes(document, width);
}
