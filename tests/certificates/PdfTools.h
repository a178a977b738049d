#pragma once

#include "TestHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QList>
#include <QProcessEnvironment>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>

// Reading written PDF files back with the poppler tools.
namespace PdfTools {

inline QString run(const QString& program, const QStringList& args)
{
    const TestHarness::ChildResult result =
        TestHarness::runProgram(program, args, QProcessEnvironment::systemEnvironment(), QString(), 120000);
    return result.finished && result.exitCode == 0 ? QString::fromUtf8(result.out) : QStringLiteral("<failed>");
}

// The text of the file, its pages each ended by a form feed. A test that looks at several pages
// reads them all at once (pageTexts), not one reader started a page.
inline QString text(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The text of every page, in page order (pdftotext ends each page with a form feed).
inline QStringList pageTexts(const QString& pdf)
{
    QStringList pages = text(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word as "pdftotext -bbox" reads it: its page (from 1), its box in points from the page's
// top-left corner, and its text.
struct Word
{
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of the file in the order of its content streams, page after page, with the
// height of the pages in points (of the last page) in pageHeight and the number of pages in
// pageCount when given.
inline QList<Word> words(const QString& pdf, double* pageHeight = nullptr, int* pageCount = nullptr)
{
    const QString xhtml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
        "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    int page = 0;
    for (QRegularExpressionMatchIterator it = item.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            ++page;
            if (pageHeight)
                *pageHeight = match.captured(2).toDouble();
            continue;
        }
        Word word;
        word.page = page;
        word.box = QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                          QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()));
        word.text = match.captured(7);
        word.text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found << word;
    }
    if (pageCount)
        *pageCount = page;
    return found;
}

inline QString info(const QString& pdf, const QString& key)
{
    const QString all = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(all).captured(1).trimmed();
}

inline int pages(const QString& pdf)
{
    return info(pdf, QStringLiteral("Pages")).toInt();
}

// "WIDTHxHEIGHT" of every image "pdfimages -list" lists (after its two heading lines).
inline QStringList imageSizes(const QString& pdf)
{
    QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList sizes;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).simplified().split(QLatin1Char(' '));
        if (columns.size() > 4)
            sizes << columns.at(3) + QLatin1Char('x') + columns.at(4);
    }
    return sizes;
}

// The page (from 1) of every image "pdfimages -list" lists.
inline QList<int> imagePages(const QString& pdf)
{
    QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<int> pages;
    for (int i = 2; i < lines.size(); ++i)
        pages << lines.at(i).simplified().section(QLatin1Char(' '), 0, 0).toInt();
    return pages;
}

// The words of every page, in page order, as "pdftotext -bbox" reads them (text that a clip
// hides is read too); a page without words stands as an empty list. One run of pdftotext, whose
// pages are counted from the pages it lists.
inline QList<QList<Word>> wordsByPage(const QString& pdf)
{
    int count = 0;
    const QList<Word> read = words(pdf, nullptr, &count);
    QList<QList<Word>> byPage;
    for (int page = 0; page < count; ++page)
        byPage.append(QList<Word>());
    for (const Word& word : read)
        if (word.page >= 1 && word.page <= byPage.size())
            byPage[word.page - 1].append(word);
    return byPage;
}

// One page (from 1) drawn at the resolution, as "pdftoppm" draws it, through a file of the
// root's name; a null image when it could not be drawn.
inline QImage pageImage(const QString& pdf, int page, int dpi, const QString& root)
{
    const QString drawn = run(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                               QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                               QString::number(page), pdf, root});
    return drawn == QLatin1String("<failed>") ? QImage() : QImage(root + QStringLiteral(".png"));
}

// Every page drawn at the resolution, in page order, as "pdftoppm" draws them in one run,
// through files of the root's name; empty when the file could not be drawn.
inline QList<QImage> pageImages(const QString& pdf, int dpi, const QString& root)
{
    const QString drawn = run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                           QString::number(dpi), pdf, root});
    if (drawn == QLatin1String("<failed>"))
        return {};
    // pdftoppm numbers the files "root-1.png", or "root-01.png" and on from ten pages.
    const QFileInfo rootInfo(root);
    const QRegularExpression name(QRegularExpression::escape(rootInfo.fileName()) + QStringLiteral("-([0-9]+)\\.png"));
    QMap<int, QString> files;
    for (const QString& file : rootInfo.dir().entryList({rootInfo.fileName() + QStringLiteral("-*.png")}, QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch() && match.capturedLength(0) == file.size())
            files.insert(match.captured(1).toInt(), rootInfo.dir().filePath(file));
    }
    QList<QImage> images;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key() != images.size() + 1)
            return {};
        images << QImage(it.value());
        QFile::remove(it.value());
    }
    return images;
}

// The words of an HTML text as a reader reads them: its text split at white space, images left
// out, ligatures and compatibility forms read as their letters.
inline QStringList htmlWords(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QString text = document.toPlainText().normalized(QString::NormalizationForm_KC);
    text.remove(QChar::ObjectReplacementCharacter);
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// A word cut after each hyphen or solidus within it, where the layout may end a line as it
// may between words ("ResourceFiles/" "halvern.jpg").
inline QStringList wrapPieces(const QString& word)
{
    QStringList pieces;
    int start = 0;
    for (int i = 0; i + 1 < word.size(); ++i) {
        if (word.at(i) == QLatin1Char('/') || word.at(i) == QLatin1Char('-')) {
            pieces << word.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    pieces << word.mid(start);
    return pieces;
}

// How the words read back from a PDF differ from the words of its HTML: each word of the HTML
// that the PDF holds fewer times than the HTML ("missing"), and each word of the PDF that is no
// word of the HTML nor one of the extra words allowed (a footer's) ("stray": a word broken
// inside, two run together). Words are compared in their pieces (wrapPieces). Empty when every
// word stands whole.
inline QStringList wordDifferences(const QString& html, const QList<Word>& read, const QStringList& extra)
{
    QHash<QString, int> wanted;
    for (const QString& word : htmlWords(html)) {
        for (const QString& piece : wrapPieces(word))
            ++wanted[piece];
    }
    QHash<QString, int> found;
    QStringList differences;
    for (const Word& word : read) {
        for (const QString& piece : wrapPieces(word.text.normalized(QString::NormalizationForm_KC))) {
            ++found[piece];
            if (!wanted.contains(piece) && !extra.contains(piece))
                differences << QStringLiteral("stray \"%1\" on page %2").arg(piece).arg(word.page);
        }
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (found.value(it.key()) < it.value())
            differences << QStringLiteral("missing \"%1\" (%2 of %3)").arg(it.key()).arg(found.value(it.key())).arg(it.value());
    }
    return differences;
}

// Where two files' words part: the first word whose text, page, left edge, top or height differ
// (by more than the tolerance, in points) in the two lists, or a differing count; empty when
// every word stands alike.
inline QString wordsApart(const QList<Word>& a, const QList<Word>& b, double tolerance)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 words against %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < a.size(); ++i) {
        const Word& x = a.at(i);
        const Word& y = b.at(i);
        if (x.text != y.text || x.page != y.page || qAbs(x.box.left() - y.box.left()) > tolerance
            || qAbs(x.box.top() - y.box.top()) > tolerance || qAbs(x.box.height() - y.box.height()) > tolerance)
            return QStringLiteral("\"%1\" on page %2 at (%3, %4) against \"%5\" on page %6 at (%7, %8)")
                .arg(x.text)
                .arg(x.page)
                .arg(x.box.left())
                .arg(x.box.top())
                .arg(y.text)
                .arg(y.page)
                .arg(y.box.left())
                .arg(y.box.top());
    }
    return QString();
}

// Whether something dark is drawn in the box (points from the page's top-left corner) of a page
// drawn at the resolution: a pixel whose brightest channel lies below the threshold (a table's
// grey border lines lie below 200).
inline bool inkIn(const QImage& page, const QRectF& points, int dpi, int threshold = 96)
{
    const double scale = dpi / 72.0;
    const QRect box = QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect() & page.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < threshold)
                return true;
        }
    }
    return false;
}

// Whether the word is drawn whole on the page drawn at the resolution: ink in the share of its
// box its first character takes and in that of its last (a word cut at a clip loses its end).
inline bool drawnWhole(const QImage& page, const Word& word, int dpi)
{
    if (word.text.isEmpty())
        return false;
    const double share = word.box.width() / word.text.size();
    const QRectF first(word.box.left(), word.box.top(), share, word.box.height());
    const QRectF last(word.box.right() - share, word.box.top(), share, word.box.height());
    return inkIn(page, first.adjusted(share / 4, 0, -share / 4, 0), dpi)
           && inkIn(page, last.adjusted(share / 4, 0, -share / 4, 0), dpi);
}

// Whether nothing but the word is drawn in its box on the page drawn at the resolution: every
// pixel of the box off the rectangle its own dark ink spans (and the pixel of antialiased edge
// around it) is white, so that no line (a grid's, a curve's) runs into the word. The first
// pixel drawn there, in points from the page's top-left corner, in stray when given.
inline bool drawnAlone(const QImage& page, const Word& word, int dpi, QPointF* stray = nullptr)
{
    const double scale = dpi / 72.0;
    const QRect box = QRectF(word.box.topLeft() * scale, word.box.size() * scale).toAlignedRect() & page.rect();
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 96)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return false;
    ink.adjust(-1, -1, 1, 1);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (!ink.contains(x, y) && qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) < 230) {
                if (stray)
                    *stray = QPointF(x / scale, y / scale);
                return false;
            }
        }
    }
    return true;
}

// Whether a line runs through the word's box on the page drawn at the resolution: a column of
// the box dark over nine tenths of its height, or a row over nine tenths of its width. Letters
// and digits reach over less of the box their font gives them.
inline bool crossedByLine(const QImage& page, const Word& word, int dpi)
{
    const double scale = dpi / 72.0;
    const QRect box = QRectF(word.box.topLeft() * scale, word.box.size() * scale).toAlignedRect() & page.rect();
    if (box.width() < 3 || box.height() < 3)
        return false;
    auto dark = [&page](int x, int y) {
        const QRgb pixel = page.pixel(x, y);
        return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 160;
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            count += dark(x, y);
        if (count * 10 >= box.height() * 9)
            return true;
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int count = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            count += dark(x, y);
        if (count * 10 >= box.width() * 9)
            return true;
    }
    return false;
}

} // namespace PdfTools
