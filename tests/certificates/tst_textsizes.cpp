#include "TestHarness.h"
#include "TextDocuments.h"

#include "certificates/HtmlTags.h"
#include "certificates/TextLayoutBasics.h"
#include "certificates/TextPagination.h"
#include "certificates/TextSizes.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextObjectInterface>

namespace {

// The size in points of the text of the first fragment that holds the word, after the size
// pass; 0 when no fragment holds it.
double pointsOf(QTextDocument* document, const QString& word)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(word)) {
                const QFont font = it.fragment().charFormat().font().resolve(document->defaultFont());
                return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
            }
        }
    }
    return 0;
}

// The document laid out at the layout's resolution on a page 8 inches wide.
void layOut(QTextDocument* document)
{
    TextSizes::write(document);
    document->setPageSize(QSizeF(8 * TextLayoutBasics::layoutDpi, -1));
    document->documentLayout()->documentSize();
}

// A text area of A4 less 10 mm margins, in the layout's units, and a pixel.
const double kPageWidth = 190 / 25.4 * TextLayoutBasics::layoutDpi;
const double kPixel = TextLayoutBasics::layoutDpi / 96.0;

// The document of the HTML laid out as the pagination lays it out, its sizes written for the
// page and, once laid out, for its cells.
std::unique_ptr<QTextDocument> laidOut(const QString& html, const QString& folder = QString())
{
    auto document = TextDocuments::read(QStringLiteral("<body style=\"font-size: 10pt\">") + html
                                            + QStringLiteral("</body>"),
                                        folder);
    // As the pagination: nothing laid out before the page's width is set.
    document->setPageSize(QSizeF(0, 0));
    TextSizes::write(document.get(), kPageWidth);
    TextLayoutBasics::layOutAt(document.get(), kPageWidth);
    TextSizes::writeCellSizes(document.get());
    return document;
}

// Saves wide.png, an image of 400 by 100 pixels, in the folder.
bool saveWideImage(const QTemporaryDir& folder)
{
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    return wide.save(folder.filePath(QStringLiteral("wide.png")));
}

// Where the first line of the block holding the word starts, in the layout's units.
double leftOf(QTextDocument* document, const QString& word)
{
    const QTextBlock block = document->findBlock(document->toPlainText().indexOf(word));
    return document->documentLayout()->blockBoundingRect(block).left() + block.layout()->lineAt(0).x();
}

// Each image's and table's width and height, and the widths of a table's columns, as the document
// read from the HTML holds them.
QStringList lengthsRead(const QString& text)
{
    const auto document = TextDocuments::read(text);
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (image.isValid())
                found << QStringLiteral("image %1 x %2").arg(image.width()).arg(image.height());
        }
    }
    for (QTextTable* table : TextDocuments::tables(document->rootFrame())) {
        const QTextTableFormat format = table->format();
        QString columns;
        for (const QTextLength& column : format.columnWidthConstraints())
            columns += QStringLiteral(" %1:%2").arg(column.type()).arg(column.rawValue());
        found << QStringLiteral("table %1:%2 high %3:%4%5")
                     .arg(format.width().type())
                     .arg(format.width().rawValue())
                     .arg(format.height().type())
                     .arg(format.height().rawValue())
                     .arg(columns);
    }
    return found;
}

// The height of the document's first table, and where the text of its first cell stands in it
// (0 at its top, 1 at its bottom), in pixels of 1/96 inch. (The layout's bounding rectangle of a
// table begins at its first cell's contents, below the cell's top padding.)
QPair<double, double> firstTableHeight(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QList<QTextTable*> tables = TextDocuments::tables(document->rootFrame());
    if (tables.isEmpty())
        return {0, 0};
    const QTextTableCell first = tables.first()->cellAt(0, 0);
    const QRectF frame = layout->frameBoundingRect(tables.first());
    const double top = frame.top() - first.format().doubleProperty(QTextFormat::TableCellTopPadding) * TextLayoutBasics::styleScale();
    const QRectF text = layout->blockBoundingRect(first.firstCursorPosition().block());
    const double room = frame.height() - text.height();
    return {frame.height() / kPixel, room > 1 ? (text.top() - top) / room : 0};
}

} // namespace

// The size pass: a template's sizes in points and pixels, and its headings, as a template author
// means them.
class TestTextSizes : public QObject
{
    Q_OBJECT
private slots:
    // Font sizes in points of the word "word" of the HTML.
    void fontSizes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("points");
        const QString style = QStringLiteral("<html><head><style>body { font-size: 9pt } h1 { font-size: 15pt }</style>"
                                             "</head><body>");
        QTest::newRow("no size") << "<p>word</p>" << TextSizes::defaultPointSize;
        QTest::newRow("points") << "<p style=\"font-size: 7pt\">word</p>" << 7.0;
        QTest::newRow("pixels") << "<p style=\"font-size: 16px\">word</p>" << 12.0;
        QTest::newRow("h1 of its template") << style + "<h1>word</h1>" << 15.0;
        QTest::newRow("h2 without a size") << style + "<h2>word</h2>" << 13.5;
        QTest::newRow("h3 without a size") << style + "<h3>word</h3>" << 10.8;
        QTest::newRow("h4 without a size") << style + "<h4>word</h4>" << 9.0;
        QTest::newRow("h6 without a size") << style + "<h6>word</h6>" << 6.3;
        QTest::newRow("points in a heading") << style + "<h2>title <span style=\"font-size: 12pt\">word</span></h2>"
                                             << 12.0;
        QTest::newRow("points in a heading of no body size") << "<h2>title <span style=\"font-size: 12pt\">word</span></h2>"
                                                            << 12.0;
        // A body in pixels: the innermost size given wins, in either unit.
        const QString pixelBody = QStringLiteral("<html><head><style>body { font-size: 12px } h2 { font-size: 14pt } "
                                                 ".big { font-size: 18pt }</style></head><body>");
        QTest::newRow("pixel body") << pixelBody + "<p>word</p>" << 9.0;
        QTest::newRow("pixel body, h2 in points") << pixelBody + "<h2>word</h2>" << 14.0;
        QTest::newRow("pixel body, span in points") << pixelBody + "<p><span style=\"font-size: 12pt\">word</span></p>"
                                                    << 12.0;
        QTest::newRow("pixel body, class in points") << pixelBody + "<p class=\"big\">word</p>" << 18.0;
        QTest::newRow("pixel body, paragraph in points") << pixelBody + "<p style=\"font-size: 8pt\">word</p>" << 8.0;
        QTest::newRow("pixel body, h3 without a size") << pixelBody + "<h3>word</h3>" << 10.8;
        QTest::newRow("points in pixels") << "<p style=\"font-size: 12pt\">a <span style=\"font-size: 20px\">word</span></p>"
                                          << 15.0;
        QTest::newRow("a fraction of a pixel") << "<p style=\"font-size: 12.5px\">word</p>" << 9.375;
        // Sizes against the text around them.
        const QString body10 = QStringLiteral("<html><head><style>body { font-size: 10pt } h2 { font-size: 150% } "
                                              ".big { font-size: 1.5em }</style></head><body>");
        QTest::newRow("percent") << body10 + "<p>a <span style=\"font-size: 150%\">word</span></p>" << 15.0;
        QTest::newRow("em") << body10 + "<p class=\"big\">word</p>" << 15.0;
        QTest::newRow("percent of a heading") << body10 + "<h2>word</h2>" << 15.0;
        QTest::newRow("heading in a percent") << body10 + "<div class=\"big\"><h3>word</h3></div>" << 18.0;
        QTest::newRow("percent in a heading") << body10 + "<h3>a <span style=\"font-size: 50%\">word</span></h3>" << 6.0;
        QTest::newRow("points in a percent") << body10 + "<p class=\"big\">a <span style=\"font-size: 8pt\">word</span></p>"
                                             << 8.0;
        QTest::newRow("percent of pixels") << "<p style=\"font-size: 16px\"><span style=\"font-size: 50%\">word</span></p>"
                                           << 6.0;
        QTest::newRow("heading in a 10pt cell") << style + "<table><tr><td style=\"font-size: 10pt\"><h2>word</h2></td>"
                                                           "</tr></table>"
                                                << 15.0;
        // A table's or a row's own size holds within a size of the body, in either unit, as a
        // cell's does, and the innermost size given wins within it.
        QTest::newRow("a table in points in a body in points")
            << style + "<table style=\"font-size: 7pt\"><tr><td>word</td></tr></table>" << 7.0;
        QTest::newRow("a row in points in a body in points")
            << style + "<table><tr style=\"font-size:7pt\"><td>word</td></tr></table>" << 7.0;
        QTest::newRow("a table in pixels in a body in pixels")
            << pixelBody + "<table style=\"font-size: 16px\"><tr><td>word</td></tr></table>" << 12.0;
        QTest::newRow("a row in pixels in a body in pixels")
            << pixelBody + "<table><tr style=\"font-size: 16px\"><th>word</th></tr></table>" << 12.0;
        QTest::newRow("a table in points in a body in pixels")
            << pixelBody + "<table style=\"font-size: 7pt\"><tr><td>word</td></tr></table>" << 7.0;
        QTest::newRow("a table in per cent")
            << body10 + "<table style=\"font-size: 150%\"><tr><td>word</td></tr></table>" << 15.0;
        QTest::newRow("a row within a table")
            << style + "<table style=\"font-size: 7pt\"><tr style=\"font-size: 8pt\"><td>word</td></tr></table>" << 8.0;
        QTest::newRow("a cell within a row")
            << style + "<table><tr style=\"font-size: 7pt\"><td style=\"font-size: 11pt\">word</td></tr></table>" << 11.0;
        QTest::newRow("a class of cells within a table")
            << "<html><head><style>body { font-size: 9pt } td.small { font-size: 6pt }</style></head><body>"
               "<table style=\"font-size: 7pt\"><tr><td class=\"small\">word</td></tr></table>"
            << 6.0;
        QTest::newRow("a table within a table's cell")
            << style + "<table style=\"font-size: 7pt\"><tr><td>a<table style=\"font-size: 11pt\"><tr><td>word</td>"
                       "</tr></table></td></tr></table>"
            << 11.0;
        QTest::newRow("the next table in the body's size")
            << style + "<table style=\"font-size: 7pt\"><tr><td>a</td></tr></table><table><tr><td>word</td></tr></table>"
            << 9.0;
        // Any element's own size holds within a rule's size around it.
        QTest::newRow("a table in a division's size")
            << style + "<div style=\"font-size: 7pt\"><table><tr><td>word</td></tr></table></div>" << 7.0;
        QTest::newRow("a paragraph in a division's size") << style + "<div style=\"font-size: 7pt\"><p>word</p></div>" << 7.0;
        QTest::newRow("a span in a table's cell")
            << style + "<table style=\"font-size: 7pt\"><tr><td><span>word</span></td></tr></table>" << 7.0;
        QTest::newRow("a table's size in the font shorthand")
            << style + "<table style=\"font: bold 7pt serif\"><tr><td>word</td></tr></table>" << 7.0;
        QTest::newRow("a table's own size over its class's")
            << "<html><head><style>body { font-size: 9pt } .big { color: red; font-size: 18pt }</style></head><body>"
               "<table class=\"big\" style=\"font-size: 7pt\"><tr><td>word</td></tr></table>"
            << 7.0;
        QTest::newRow("a table's own size over a rule of tables")
            << "<html><head><style>body { font-size: 9pt } table { font-size: 18pt }</style></head><body>"
               "<table style=\"font-size: 7pt\"><tr><td>word</td></tr></table>"
            << 7.0;
        QTest::newRow("a table's own size over an id's")
            << "<html><head><style>body { font-size: 9pt } #t { font-size: 18pt }</style></head><body>"
               "<table id=\"t\" style=\"font-size: 7pt\"><tr><td>word</td></tr></table>"
            << 7.0;
        QTest::newRow("a table of a size in a body's style attribute")
            << "<body style=\"font-size: 9pt\"><table style=\"font-size: 7pt\"><tr><td>word</td></tr></table>" << 7.0;
        QTest::newRow("a rule of the cells within a table's size")
            << "<html><head><style>td { font-size: 9pt }</style></head><body><table style=\"font-size: 7pt\"><tr><td>word</td>"
               "</tr></table>"
            << 9.0;
        QTest::newRow("a table's size under a rule of the page")
            << "<html><head><style>html { font-size: 9pt }</style></head><body><table style=\"font-size: 7pt\"><tr><td>word</td>"
               "</tr></table>"
            << 7.0;
        QTest::newRow("a size before the first sheet")
            << "<div style=\"font-size: 7pt\">a</div><style>body { font-size: 9pt }</style><table style=\"font-size: 8pt\">"
               "<tr><td>word</td></tr></table>"
            << 8.0;
        // A tag's attributes are read as HTML reads them: a '>' inside a quoted value ends no tag.
        QTest::newRow("a '>' inside an attribute before the style")
            << "<p><span title=\"5 > 3\" style=\"font-size: 200%\">word</span></p>" << 24.0;
        QTest::newRow("a '>' inside single quotes before a size in pixels")
            << "<p><span title='a>b' style='font-size: 24px'>word</span></p>" << 18.0;
        QTest::newRow("a '>' inside a table's attribute")
            << style + "<table summary=\"a > b\" style=\"font-size: 7pt\"><tr><td>word</td></tr></table>" << 7.0;
        // A style's words in the text are no style: the sizes around them are still read.
        QTest::newRow("percent beside a style's words in the text")
            << body10 + "<p>a <span style=\"font-size: 50%\">word</span> style=\"font-size: 200%\"</p>" << 5.0;
    }
    void fontSizes()
    {
        QFETCH(QString, html);
        QFETCH(double, points);
        const auto document = TextDocuments::read(html);
        TextSizes::write(document.get());
        QCOMPARE(pointsOf(document.get(), QStringLiteral("word")), points);
    }

    // Lengths in pixels laid out as pixels of 1/96 inch: the word's left edge against that of a
    // paragraph without them, in the layout's units.
    void pixelLengths_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("pixels");
        QTest::newRow("margin-left") << "<p style=\"margin-left: 96px\">word</p>" << 96.0;
        QTest::newRow("text-indent") << "<p style=\"text-indent: 48px\">word</p>" << 48.0;
        QTest::newRow("a list's indent") << "<ul><li>word</li></ul>" << 40.0;
        QTest::newRow("cellpadding") << "<table cellspacing=\"0\" cellpadding=\"24\"><tr><td>word</td></tr></table>"
                                     << 24.0;
        QTest::newRow("a cell's padding") << "<table cellspacing=\"0\" cellpadding=\"0\"><tr>"
                                             "<td style=\"padding-left: 30px\">word</td></tr></table>"
                                          << 30.0;
        QTest::newRow("a table's margin") << "<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-left: 50px\">"
                                             "<tr><td>word</td></tr></table>"
                                          << 50.0;
    }
    void pixelLengths()
    {
        QFETCH(QString, html);
        QFETCH(double, pixels);
        const auto document = TextDocuments::read(QStringLiteral("<p style=\"margin: 0\">reference</p>") + html);
        layOut(document.get());
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        const QTextBlock reference = document->firstBlock();
        const QTextBlock word = document->findBlock(document->toPlainText().indexOf(QStringLiteral("word")));
        const double left = layout->blockBoundingRect(word).left() + word.layout()->lineAt(0).x()
                            - layout->blockBoundingRect(reference).left() - reference.layout()->lineAt(0).x();
        QVERIFY2(qAbs(left - pixels * TextLayoutBasics::layoutDpi / 96) < 1,
                 qPrintable(QStringLiteral("%1 units, not %2").arg(left).arg(pixels * TextLayoutBasics::layoutDpi / 96)));
    }

    // A document is written once: its sizes and its list indent stay as they are however often
    // the pass runs, until it takes a new content.
    void writtenOnce()
    {
        const QString html = QStringLiteral("<p style=\"font-size: 16px; margin-left: 96px\">word</p><ul><li>item</li></ul>");
        const auto document = TextDocuments::read(html);
        TextSizes::write(document.get());
        const double indent = document->indentWidth();
        const double margin = document->firstBlock().blockFormat().leftMargin();
        TextSizes::write(document.get());
        QCOMPARE(pointsOf(document.get(), QStringLiteral("word")), 12.0);
        QCOMPARE(document->firstBlock().blockFormat().leftMargin(), margin);
        QCOMPARE(document->indentWidth(), indent);
        document->setHtml(html);
        TextSizes::write(document.get());
        QCOMPARE(document->firstBlock().blockFormat().leftMargin(), margin);
        QCOMPARE(document->indentWidth(), indent);
    }

    // Margins and first lines' indents given in per cent: their share of the width the paragraph
    // stands in, the page's or its cell's (the word against a paragraph beside it without them).
    void percentLengths_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("share");
        const QString cell = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>%1</tr></table>");
        QTest::newRow("margin-left") << "<p style=\"margin: 0\">ref</p><p style=\"margin: 0; margin-left: 10%\">word</p>" << 0.1;
        QTest::newRow("margin shorthand") << "<p style=\"margin: 0\">ref</p><p style=\"margin: 0 5% 0 20%\">word</p>" << 0.2;
        QTest::newRow("text-indent") << "<p style=\"margin: 0\">ref</p><p style=\"margin: 0; text-indent: 25%\">word</p>" << 0.25;
        QTest::newRow("a table's margin-left") << "<p style=\"margin: 0\">ref</p><table style=\"margin-left: 30%\" cellspacing=\"0\" "
                                                  "cellpadding=\"0\"><tr><td>word</td></tr></table>"
                                               << 0.3;
        QTest::newRow("in a cell") << cell.arg(QStringLiteral("<td><p style=\"margin: 0\">ref</p>"
                                                                  "<p style=\"margin: 0; margin-left: 50%\">word</p></td>"))
                                   << 0.5;
        QTest::newRow("in a half-page cell") << cell.arg(QStringLiteral("<td width=\"50%\"><p style=\"margin: 0\">ref</p>"
                                                                            "<p style=\"margin: 0; margin-left: 40%\">word</p></td>"
                                                                            "<td width=\"50%\">beside</td>"))
                                             << 0.2;
        // Qt's reader adds the margins of the paragraph a table stands in to the table's own.
        const QString inParagraph = QStringLiteral("<p style=\"margin: 0\">ref</p><p style=\"margin: 0%\">x<table "
                                                   "style=\"margin-left: 30%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                                                   "<td>word</td></tr></table></p>");
        QTest::newRow("a table's margin in a paragraph's") << inParagraph << 0.3;
        QTest::newRow("a table's margin in a paragraph's in a cell") << cell.arg("<td>" + inParagraph + "</td>") << 0.3;
    }
    void percentLengths()
    {
        QFETCH(QString, html);
        QFETCH(double, share);
        const auto document = laidOut(html);
        const double measured = leftOf(document.get(), QStringLiteral("word")) - leftOf(document.get(), QStringLiteral("ref"));
        QVERIFY2(qAbs(measured - share * kPageWidth) < 2 * kPixel,
                 qPrintable(QStringLiteral("%1 px, not %2 px").arg(measured / kPixel).arg(share * kPageWidth / kPixel)));
    }

    // Lengths far beyond any paper (millions of pixels) are laid out as the longest the size pass
    // writes, 2000 pixels: Qt's layout adds lengths up in fixed point, and a length near its
    // range (a cell padding of two million pixels) kept a single layout running for minutes. The
    // text still stands beside the page, where the template puts it.
    void lengthsBeyondPaperBounded_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("a paragraph's margin") << "<p style=\"margin-left: 2000000px\">word</p>";
        QTest::newRow("a first line's indent") << "<p style=\"text-indent: 2000000px\">word</p>";
        QTest::newRow("a table's margin") << "<table style=\"margin-left: 2000000px\"><tr><td>word</td></tr></table>";
        QTest::newRow("a table's border") << "<table border=\"2000000\"><tr><td>word</td></tr></table>";
        QTest::newRow("a table's cell padding") << "<table cellpadding=\"500000\"><tr><td>word</td></tr></table>";
        QTest::newRow("a cell's padding") << "<table><tr><td style=\"padding-left: 2000000px\">word</td></tr></table>";
        QTest::newRow("an image's width") << "<p><img src=\"wide.png\" width=\"2000000\"> word</p>";
    }
    void lengthsBeyondPaperBounded()
    {
        QFETCH(QString, html);
        QTemporaryDir folder;
        QVERIFY(saveWideImage(folder));
        const auto document = laidOut(html, folder.path());
        // The document and its text reach a few of the longest lengths at the most, far within
        // the layout's range.
        const double reach = 10 * 2000 * kPixel;
        const QSizeF size = document->documentLayout()->documentSize();
        QVERIFY2(size.width() <= reach && size.height() <= reach,
                 qPrintable(QStringLiteral("%1 x %2 px").arg(size.width() / kPixel).arg(size.height() / kPixel)));
        const double left = leftOf(document.get(), QStringLiteral("word"));
        QVERIFY2(qAbs(left) <= reach, qPrintable(QStringLiteral("%1 px").arg(left / kPixel)));
    }

    // A column given a width in per cent beside columns of widths in pixels, points or centimetres
    // and one of none is its share of the table's width, as a browser gives it, whatever its
    // text: measured as the pagination lays the page out, against the table's width.
    void percentColumnsBesideFixedOnes_data()
    {
        QTest::addColumn<QString>("html"); // %1: the first column's word
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("tableWidth"); // in pixels, with its borders
        const QString plain = QStringLiteral("<table %1 border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>%2</tr></table>");
        const QString fiveColumns = QStringLiteral("<td width=\"30%\">%1</td><td width=\"150\">b</td><td style=\"width: 3cm\">c</td>"
                                                   "<td style=\"width: 72pt\">d</td><td>e</td>");
        QTest::newRow("30% beside 150, 3cm, 72pt and one of none")
            << plain.arg(QStringLiteral("width=\"100%\""), fiveColumns) << 0.3 << kPageWidth / kPixel;
        QTest::newRow("40% beside three columns of 100 px")
            << plain.arg(QStringLiteral("width=\"100%\""),
                         QStringLiteral("<td width=\"40%\">%1</td><td width=\"100\">b</td><td width=\"100\">c</td>"
                                        "<td width=\"100\">d</td>"))
            << 0.4 << kPageWidth / kPixel;
        QTest::newRow("in a table of 600 px") << plain.arg(QStringLiteral("width=\"600\""), fiveColumns) << 0.3 << 600.0;
        QTest::newRow("in a table's style, in header cells")
            << plain.arg(QStringLiteral("style=\"width: 100%\""),
                         QStringLiteral("<th style=\"width: 25%\">%1</th><th width=\"120\">b</th><th>c</th>"))
            << 0.25 << kPageWidth / kPixel;
        QTest::newRow("two columns in per cent")
            << plain.arg(QStringLiteral("width=\"100%\""),
                         QStringLiteral("<td width=\"20%\">%1</td><td width=\"30%\">b</td><td width=\"100\">c</td><td>d</td>"))
            << 0.2 << kPageWidth / kPixel;
        QTest::newRow("framed in an outer table's only cell")
            << plain.arg(QStringLiteral("width=\"100%\""), QStringLiteral("<td>%1</td>"))
                   .arg(plain.arg(QStringLiteral("width=\"100%\""), fiveColumns))
            << 0.3 << kPageWidth / kPixel;
        QTest::newRow("with borders, spacing and padding")
            << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"2\" cellpadding=\"4\"><tr>%1</tr></table>")
                   .arg(fiveColumns)
            << 0.3 << kPageWidth / kPixel;
    }
    void percentColumnsBesideFixedOnes()
    {
        QFETCH(QString, html);
        QFETCH(double, share);
        QFETCH(double, tableWidth);
        const auto document = TextDocuments::read(html.arg(QStringLiteral("word")));
        TextPagination pagination;
        pagination.paginate(document.get(), QSizeF(kPageWidth, 250 / 25.4 * TextLayoutBasics::layoutDpi));
        QTextTable* table = TextDocuments::tables(document->rootFrame()).value(0);
        QVERIFY(table);
        table = TextDocuments::tables(document->rootFrame()).last();
        // The innermost table's width less its borders and spacings, and the first cell's with its paddings.
        const QTextTableFormat format = table->format();
        const double scale = TextLayoutBasics::styleScale();
        const double around = (2 * format.border() * table->columns() + (table->columns() + 1) * format.cellSpacing()
                               + 2 * format.border())
                              * scale;
        const double frame = document->documentLayout()->frameBoundingRect(table).width();
        QVERIFY2(qAbs(frame - tableWidth * kPixel) < 2 * kPixel,
                 qPrintable(QStringLiteral("a table of %1 px, not %2 px").arg(frame / kPixel).arg(tableWidth)));
        const double width = tableWidth * kPixel - around;
        const double first = TextLayoutBasics::cellWidth(table->cellAt(0, 0)) + 2 * format.cellPadding() * scale;
        QVERIFY2(qAbs(first - share * width) < 2 * kPixel,
                 qPrintable(QStringLiteral("%1 px of %2 px, not %3 px").arg(first / kPixel).arg(width / kPixel).arg(share * width / kPixel)));
    }

    // Lengths a template writes in pixels are lengths, whatever their number: one of the numbers
    // the size pass writes for a per cent or a cell's height is laid out at the bound as any other
    // length beyond the paper (the word's left edge against a paragraph beside it, in pixels).
    void lengthsInTheMarksRange_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("pixels");
        const QString cell = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>"
                                            "<p style=\"margin: 0\">ref</p>%1</td></tr></table>");
        QTest::newRow("a margin of two million pixels") << "<p style=\"margin: 0; margin-left: 2000000px\">word</p>" << 2000.0;
        QTest::newRow("a margin read as five per cent") << "<p style=\"margin: 0; margin-left: 1000500px\">word</p>" << 2000.0;
        QTest::newRow("a margin of a cell's height") << "<p style=\"margin: 0; margin-left: 3006400px\">word</p>" << 2000.0;
        QTest::newRow("an indent read as per cents added up")
            << "<p style=\"margin: 0; text-indent: 3000100px\">word</p>" << 2000.0;
        QTest::newRow("a margin of millions in em") << "<p style=\"margin: 0; margin-left: 100000em\">word</p>" << 2000.0;
        QTest::newRow("em in large text") << "<p style=\"margin: 0; font-size: 200pt; margin-left: 10000em\">word</p>" << 2000.0;
        QTest::newRow("in a cell") << cell.arg(QStringLiteral("<p style=\"margin: 0; margin-left: 1000500px\">word</p>"))
                                   << 2000.0;
        QTest::newRow("in a cell, a cell height's number")
            << cell.arg(QStringLiteral("<p style=\"margin: 0; margin-left: 3006400px\">word</p>")) << 2000.0;
        QTest::newRow("a margin of two thousand pixels") << "<p style=\"margin: 0; margin-left: 2000px\">word</p>" << 2000.0;
    }
    void lengthsInTheMarksRange()
    {
        QFETCH(QString, html);
        QFETCH(double, pixels);
        const auto document = laidOut(QStringLiteral("<p style=\"margin: 0\">ref</p>") + html);
        const double measured = leftOf(document.get(), QStringLiteral("word")) - leftOf(document.get(), QStringLiteral("ref"));
        QVERIFY2(qAbs(measured - pixels * kPixel) < 2 * kPixel,
                 qPrintable(QStringLiteral("%1 px, not %2 px").arg(measured / kPixel).arg(pixels)));
    }

    // An image's width attribute in the range of the numbers the size pass writes for a per cent
    // is a width in pixels, laid out at the bound, and a cell's height is given the cell, never
    // its first block: that keeps no margin of it.
    void marksOfOneKindOnly()
    {
        QTemporaryDir folder;
        QVERIFY(saveWideImage(folder));
        const auto document = laidOut(QStringLiteral("<p><img src=\"wide.png\" width=\"1000500\"></p>"
                                                     "<table width=\"700\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
                                                     "<tr><td height=\"64\">word</td></tr></table>"),
                                      folder.path());
        QTextObjectInterface* images = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
        const QTextFragment image = document->firstBlock().begin().fragment();
        QVERIFY(image.charFormat().isImageFormat());
        const double width = images->intrinsicSize(document.get(), image.position(), image.charFormat()).width() / kPixel;
        QVERIFY2(qAbs(width - 2000) < 1, qPrintable(QStringLiteral("%1 px").arg(width)));
        const QTextBlock word = document->findBlock(document->toPlainText().indexOf(QStringLiteral("word")));
        QCOMPARE(word.blockFormat().topMargin(), 0.0);
        QVERIFY2(qAbs(firstTableHeight(document.get()).first - 64) < 0.5,
                 qPrintable(QString::number(firstTableHeight(document.get()).first)));
    }

    // The tags of a template as HTML reads them: a '>' inside a quoted value ends no tag, and
    // comments, declarations and the text of a style sheet, a script or a title hold none.
    void tagsReadAsHtmlReadsThem_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("tags"); // name and its attributes' values, "/name" for an end tag
        QTest::newRow("a '>' in double quotes") << "<span title=\"5 > 3\" style=\"font-size: 200%\">a</span>"
                                                << QStringList{"span 5 > 3|font-size: 200%", "/span"};
        QTest::newRow("a '>' in single quotes, no quotes, no value")
            << "<td title='a>b' width=30 nowrap>" << QStringList{"td a>b|30|"};
        QTest::newRow("comments and declarations") << "<!DOCTYPE html><!-- <p style=\"x\"> --><?xml a?><p>"
                                                   << QStringList{"p "};
        QTest::newRow("a sheet's and a title's text") << "<style>p > b { }</style><title><b></title><i>"
                                                      << QStringList{"style ", "/style", "title ", "/title", "i "};
        QTest::newRow("a quote never closed") << "<p>a</p><b title=\"c><i>d</i>" << QStringList{"p ", "/p"};
        QTest::newRow("no tags") << "a < b and c <> d < /e" << QStringList{};
    }
    void tagsReadAsHtmlReadsThem()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, tags);
        QStringList read;
        int from = 0;
        HtmlTags::Tag tag;
        while (HtmlTags::nextAny(html, from, tag)) {
            QStringList values;
            for (const HtmlTags::Attribute& attribute : qAsConst(tag.attributes))
                values << attribute.value;
            read << (tag.closing ? QStringLiteral("/") + tag.name : tag.name + QLatin1Char(' ') + values.join(QLatin1Char('|')));
        }
        QCOMPARE(read, tags);
    }

    // Widths given in per cent of an image and of a table inside a cell, and a table inside a
    // cell given a width in pixels: the image's width and the inner table's cell's line width.
    void widthsInCells_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("width");
        const QString cell = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>%1</tr></table>");
        const QString inner = QStringLiteral("<table %1 cellspacing=\"0\" cellpadding=\"0\"><tr><td>word</td></tr></table>");
        QTest::newRow("an image of the page's width") << "<p style=\"margin: 0\"><img src=\"wide.png\" width=\"100%\"></p>"
                                                      << kPageWidth;
        QTest::newRow("an image of half of it") << "<p style=\"margin: 0\"><img src=\"wide.png\" width=\"50%\"></p>"
                                                << kPageWidth / 2;
        QTest::newRow("an image in a half-page cell")
            << cell.arg(QStringLiteral("<td width=\"50%\"><img src=\"wide.png\" width=\"100%\"></td><td width=\"50%\">beside</td>"))
            << kPageWidth / 2;
        QTest::newRow("a table of 200 pixels in a cell") << cell.arg(QStringLiteral("<td>%1</td>").arg(inner.arg(QStringLiteral("width=\"200\""))))
                                                         << 200 * kPixel;
        QTest::newRow("a table of half a cell") << cell.arg(QStringLiteral("<td>%1</td>").arg(inner.arg(QStringLiteral("width=\"50%\""))))
                                                << kPageWidth / 2;
    }
    void widthsInCells()
    {
        QFETCH(QString, html);
        QFETCH(double, width);
        QTemporaryDir folder;
        QVERIFY(saveWideImage(folder));
        const auto document = laidOut(html, folder.path());
        QTextObjectInterface* images = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
        double measured = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.charFormat().isImageFormat()) {
                    const QSizeF size = images->intrinsicSize(document.get(), fragment.position(), fragment.charFormat());
                    QVERIFY2(qAbs(size.width() / size.height() - 4) < 0.05, qPrintable(QString::number(size.width() / size.height())));
                    measured = size.width();
                } else if (fragment.text() == QLatin1String("word")) {
                    measured = block.layout()->lineAt(0).width();
                }
            }
        }
        QVERIFY2(qAbs(measured - width) < 3 * kPixel,
                 qPrintable(QStringLiteral("%1 px, not %2 px").arg(measured / kPixel).arg(width / kPixel)));
    }

    // A table inside a cell is laid out again only where it is narrowed to its own width: tables
    // of their cell's whole width, as in a framed certificate, cost no layout, however deep.
    void nestedTablesLaidOutWhereNarrowed_data()
    {
        QTest::addColumn<QStringList>("widths");
        QTest::addColumn<int>("layouts");
        QTest::newRow("framed in the cell's width") << QStringList{"100%", "100%", "100%", "100%"} << 0;
        QTest::newRow("framed, no widths inside") << QStringList{"100%", "", ""} << 0;
        QTest::newRow("half a cell inside") << QStringList{"100%", "50%"} << 1;
        QTest::newRow("pixels deep inside") << QStringList{"100%", "100%", "100%", "200"} << 1;
        QTest::newRow("narrowed at two levels") << QStringList{"100%", "80%", "50%"} << 2;
    }
    void nestedTablesLaidOutWhereNarrowed()
    {
        QFETCH(QStringList, widths);
        QFETCH(int, layouts);
        QString html = QStringLiteral("word");
        for (auto it = widths.crbegin(); it != widths.crend(); ++it) {
            const QString width = it->isEmpty() ? QString() : QStringLiteral(" width=\"%1\"").arg(*it);
            html = QStringLiteral("<table%1 cellspacing=\"0\" cellpadding=\"2\"><tr><td>%2</td></tr></table>").arg(width, html);
        }
        const auto document = TextDocuments::read(QStringLiteral("<body style=\"font-size: 10pt\">") + html
                                                  + QStringLiteral("</body>"));
        TextSizes::write(document.get(), kPageWidth);
        TextLayoutBasics::layOutAt(document.get(), kPageWidth);
        const int before = TextLayoutBasics::layouts();
        TextSizes::writeCellSizes(document.get());
        QCOMPARE(TextLayoutBasics::layouts() - before, layouts);
        // The innermost table's line: its share of the cells around it.
        double expected = kPageWidth;
        for (const QString& width : qAsConst(widths)) {
            if (width.endsWith(QLatin1Char('%')))
                expected *= width.chopped(1).toDouble() / 100;
            else if (!width.isEmpty())
                expected = width.toDouble() * kPixel;
            expected -= 2 * 2 * kPixel;
        }
        const double line = document->findBlock(document->toPlainText().indexOf(QStringLiteral("word"))).layout()->lineAt(0).width();
        QVERIFY2(widths.contains(QString()) || qAbs(line - expected) < 3 * kPixel,
                 qPrintable(QStringLiteral("%1 px, not %2 px").arg(line / kPixel).arg(expected / kPixel)));
    }

    // Written without a width to take shares of (a footer's band), an image's width in per cent
    // is its own, as though none were given, and a margin in per cent none.
    // Widths and heights of images, tables and cells given as attributes in pixels ("300px", as
    // browsers take them) read as the same numbers without the unit: an image was drawn a
    // hundredth of an inch wide and a table's width was dropped.
    void pixelAttributes_data()
    {
        QTest::addColumn<QString>("html"); // %1 is the unit
        QTest::newRow("image") << "<p><img src=\"missing.png\" width=\"300%1\" height=\"90%1\"></p>";
        QTest::newRow("image, single quotes and spaces") << "<p><img src='missing.png' width = ' 240 %1' height=45%1></p>";
        QTest::newRow("table") << "<table width=\"600%1\" border=\"1\"><tr><td>a</td></tr></table>";
        QTest::newRow("cell") << "<table border=\"1\"><tr><td width=\"150%1\">a</td><td>b</td></tr></table>";
        QTest::newRow("unit in capitals") << "<table WIDTH=\"500%1\"><tr><td>a</td></tr></table>";
    }
    void pixelAttributes()
    {
        QFETCH(QString, html);
        const QStringList plain = lengthsRead(html.arg(QString()));
        QVERIFY(!plain.isEmpty());
        QCOMPARE(lengthsRead(html.arg(QStringLiteral("px"))), plain);
        QCOMPARE(lengthsRead(html.arg(QStringLiteral("PX"))), plain);
    }

    // Only a tag's own width and height attributes lose their unit, and only an image's own width
    // in per cent is read as a share of the page: the same words inside another attribute's value
    // (a link's address, an image's alt text or file name) are that value's, kept as written, and
    // the tag's own sizes are read as they are without them.
    void attributeTextInOtherAttributesKept_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("kept"); // the link's address, else the image's file name
        QTest::addColumn<QString>("plain"); // the same sizes without the other attribute's text
        QTest::newRow("pixels in a link's address")
            << "<p><a href=\"page?width=5px&amp;height='2px'\">link</a><img src=\"missing.png\" width=\"30px\"></p>"
            << "page?width=5px&height='2px'" << "<p><a href=\"page\">link</a><img src=\"missing.png\" width=\"30\"></p>";
        QTest::newRow("per cent in an image's alt text")
            << "<p><img alt=\"width=50%\" src=\"missing.png\" width=\"25%\"></p>" << "missing.png"
            << "<p><img src=\"missing.png\" width=\"25%\"></p>";
        QTest::newRow("per cent in an image's file name")
            << "<p><img src=\"a width=5%.png\" width=\"40%\"></p>" << "a width=5%.png"
            << "<p><img src=\"a.png\" width=\"40%\"></p>";
        QTest::newRow("per cent in single quotes, no width of its own")
            << "<p><img src='b width=60%.png' title='width = 10 %'></p>" << "b width=60%.png"
            << "<p><img src='b.png'></p>";
    }
    void attributeTextInOtherAttributesKept()
    {
        QFETCH(QString, html);
        QFETCH(QString, kept);
        QFETCH(QString, plain);
        // The link's address and the image's file name, and the images' sizes written for the page.
        struct Read
        {
            QString href;
            QString name;
            QStringList sizes;
        };
        auto read = [](const QString& text) {
            const auto document = TextDocuments::read(text);
            TextSizes::write(document.get(), kPageWidth);
            Read found;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat format = it.fragment().charFormat();
                    if (format.isAnchor())
                        found.href = format.anchorHref();
                    const QTextImageFormat image = format.toImageFormat();
                    if (image.isValid()) {
                        found.name = image.name();
                        found.sizes << QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
                    }
                }
            }
            return found;
        };
        const Read document = read(html);
        QCOMPARE(document.href.isEmpty() ? document.name : document.href, kept);
        QCOMPARE(document.sizes, read(plain).sizes);
    }

    // The width and height a table's, a cell's or an image's style gives (which Qt's reader does
    // not read) are read as its attributes, winning over the attributes' own: in pixels, points,
    // inches or centimetres, a width in per cent too; what no width or height is (min-width,
    // line-height, a height in per cent, the same words in another attribute) is not.
    void styleSizesReadAsAttributes_data()
    {
        QTest::addColumn<QString>("styled");
        QTest::addColumn<QString>("plain");
        QTest::newRow("table") << "<table style=\"width: 300px; height: 120px\"><tr><td>a</td></tr></table>"
                               << "<table width=\"300\" height=\"120\"><tr><td>a</td></tr></table>";
        QTest::newRow("table in per cent") << "<table style=\"width:100%\"><tr><td>a</td></tr></table>"
                                           << "<table width=\"100%\"><tr><td>a</td></tr></table>";
        QTest::newRow("cells") << "<table><tr><td style=\"width: 150px\">a</td><th style=\"WIDTH: 30%\">b</th></tr></table>"
                               << "<table><tr><td width=\"150\">a</td><th width=\"30%\">b</th></tr></table>";
        QTest::newRow("image in other units")
            << "<p><img src=\"missing.png\" style=\"width: 72pt; height: 2.54cm\"/></p>"
            << "<p><img src=\"missing.png\" width=\"96\" height=\"96\"/></p>";
        QTest::newRow("style over the attributes")
            << "<p><img width=\"10\" src=\"missing.png\" height=\"5\" style='height: 40px !important; width: 80px'></p>"
            << "<p><img src=\"missing.png\" width=\"80\" height=\"40\"></p>";
        QTest::newRow("an image's width in per cent") << "<p><img src=\"missing.png\" style=\"width: 25%; height: 30px\"></p>"
                                                      << "<p><img src=\"missing.png\" width=\"25%\" height=\"30\"></p>";
        QTest::newRow("a '>' in another attribute before the style")
            << "<p><img alt=\"a > b\" src=\"missing.png\" style=\"width: 80px; height: 40px\"></p>"
            << "<p><img alt=\"a > b\" src=\"missing.png\" width=\"80\" height=\"40\"></p>";
        QTest::newRow("no width or height")
            << "<p><img alt=\"style=width: 5px\" src=\"missing.png\" width=\"60\" style=\"min-width: 300px; "
               "line-height: 20px; height: 50%\"></p>"
            << "<p><img alt=\"style=width: 5px\" src=\"missing.png\" width=\"60\"></p>";
    }
    void styleSizesReadAsAttributes()
    {
        QFETCH(QString, styled);
        QFETCH(QString, plain);
        const QStringList expected = lengthsRead(plain);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(lengthsRead(styled), expected);
    }

    // A cell given a height (which Qt's reader drops), as an attribute or in its style, is that
    // high at the least once laid out, inside its borders, its text where its alignment puts it,
    // whatever its first block holds; a table given a height higher than its rows has its rows
    // the higher, each by its share, and one lower than its cells' heights make its rows is as
    // high as they are. Measured on the first table, of no borders, spacing or
    // padding: its height in pixels, and where its first cell's text stands in it.
    void cellHeights_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("pixels"); // 0: as high as without the heights
        QTest::addColumn<double>("at");     // 0 at the top, 1 at the bottom
        QTest::newRow("attribute") << "<table><tr><td height=\"64\">a</td></tr></table>" << 64.0 << 0.0;
        QTest::newRow("style in points") << "<table><tr><td style=\"height: 48pt\">a</td></tr></table>" << 64.0 << 0.0;
        QTest::newRow("in the middle") << "<table><tr><td height=\"64\" valign=\"middle\">a</td></tr></table>" << 64.0 << 0.5;
        QTest::newRow("at the bottom") << "<table><tr><td style=\"height: 64px; vertical-align: bottom\">a</td></tr></table>"
                                       << 64.0 << 1.0;
        QTest::newRow("lower than its text") << "<table><tr><td height=\"2\">a</td></tr></table>" << 0.0 << 0.0;
        QTest::newRow("the higher of a row's cells")
            << "<table><tr><td height=\"64\">a</td><td height=\"80\">b</td><td>c</td></tr></table>" << 80.0 << 0.0;
        QTest::newRow("a paragraph's margin first")
            << "<table><tr><td height=\"64\"><p style=\"margin-top: 20px\">a</p></td></tr></table>" << 64.0 << 0.0;
        QTest::newRow("a table first") << "<table><tr><td height=\"100\"><table><tr><td>a</td></tr></table></td></tr></table>"
                                       << 100.0 << 0.0;
        QTest::newRow("a list") << "<table><tr><td height=\"100\"><ul><li>a</li><li>b</li></ul></td></tr></table>" << 100.0
                                << 0.0;
        QTest::newRow("a table's height, two rows")
            << "<table height=\"120\"><tr><td>a</td></tr><tr><td>b</td></tr></table>" << 120.0 << 0.0;
        QTest::newRow("a table's height below its cell's")
            << "<table height=\"60\"><tr><td height=\"100\">a</td></tr></table><p>after</p>" << 100.0 << 0.0;
        QTest::newRow("a '>' in another attribute before the style")
            << "<table><tr><td title=\"5 > 3\" style=\"height: 64px\">a</td></tr></table>" << 64.0 << 0.0;
        QTest::newRow("a table's height, unclosed")
            << "<table height=\"120\"><tr><td>a</td></tr><tr><td valign=\"bottom\">b" << 120.0 << 0.0;
    }
    void cellHeights()
    {
        QFETCH(QString, html);
        QFETCH(double, pixels);
        QFETCH(double, at);
        auto plainTables = [](QString text) {
            return text.replace(QStringLiteral("<table"), QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\""));
        };
        const auto document = laidOut(plainTables(html));
        const QPair<double, double> table = firstTableHeight(document.get());
        if (pixels > 0) {
            QVERIFY2(qAbs(table.first - pixels) < 0.5, qPrintable(QStringLiteral("%1 px, not %2 px").arg(table.first).arg(pixels)));
        } else {
            QString without = html;
            without.remove(QRegularExpression(QStringLiteral(" height=\"\\d+\"")));
            QCOMPARE(table.first, firstTableHeight(laidOut(plainTables(without)).get()).first);
        }
        QVERIFY2(qAbs(table.second - at) < 0.02, qPrintable(QStringLiteral("the text at %1 of the cell").arg(table.second)));
    }

    // The words of a style written in the text (a tag the reader does not know, a note about a
    // template) are the text's own: read as written, the sizes of the text around them as well.
    void styleWordsInTheTextKept_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("a font size in per cent") << "<p>style=\"font-size: 200%\"</p>" << "style=\"font-size: 200%\"";
        QTest::newRow("a margin in per cent") << "<p>style='margin-left: 5%'</p>" << "style='margin-left: 5%'";
        QTest::newRow("a font size in pixels") << "<p>style=\"font-size: 16px\"</p>" << "style=\"font-size: 16px\"";
        QTest::newRow("after a tag the reader does not know") << "<d style=\"font:2%\">d style=\"font-size: 200%\">"
                                                              << "d style=\"font-size: 200%\">";
    }
    void styleWordsInTheTextKept()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        const auto document = TextDocuments::read(html);
        QCOMPARE(document->toPlainText(), text);
        // No size is left a ten-thousandth of a point for each per cent, which draws nothing.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QFont font = it.fragment().charFormat().font().resolve(document->defaultFont());
                QVERIFY2(font.pointSizeF() >= 0.2 || font.pixelSize() > 0, qPrintable(QString::number(font.pointSizeF())));
            }
        }
    }

    void percentWithoutAWidth()
    {
        QTemporaryDir folder;
        QVERIFY(saveWideImage(folder));
        const auto document = TextDocuments::read(QStringLiteral("<p style=\"margin: 0; margin-left: 10%\">"
                                                                 "<img src=\"wide.png\" width=\"100%\"></p>"),
                                                  folder.path());
        TextSizes::write(document.get());
        document->setPageSize(QSizeF(kPageWidth, -1));
        QTextObjectInterface* images = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
        const QTextFragment image = document->firstBlock().begin().fragment();
        const QSizeF size = images->intrinsicSize(document.get(), image.position(), image.charFormat()) / kPixel;
        QVERIFY2(qAbs(size.width() - 400) < 1 && qAbs(size.height() - 100) < 1,
                 qPrintable(QStringLiteral("%1 x %2 px").arg(size.width()).arg(size.height())));
        QCOMPARE(document->firstBlock().blockFormat().leftMargin(), 0.0);
    }
};

ORVALIS_TEST_MAIN(TestTextSizes)
#include "tst_textsizes.moc"
