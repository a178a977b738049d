#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "PrintDialogAnswers.h"
#include "TestHarness.h"

#include "certificates/HtmlPrinter.h"
#include "certificates/TextLayoutBasics.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

const double kMarginMm = 10;
const double kFooterMm = 10;
const double kSpacingMm = 5;

double points(double mm)
{
    return mm / 25.4 * 72;
}

// Three-digit keys: r007.
QString key(const QString& prefix, int n)
{
    return prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString body(const QString& html)
{
    return QStringLiteral("<body style=\"font-family: Arial; font-size: 10pt\">") + html + QStringLiteral("</body>");
}

// A numbered list of notes of two or three lines each: items cross pages at every paper size.
QString numberedNotes()
{
    QString html = QStringLiteral("<h2>Notes</h2><ol>");
    for (int n = 1; n <= 80; ++n) {
        QStringList words{key(QStringLiteral("note"), n)};
        for (int w = 0; w < 18 + (n % 3) * 9; ++w)
            words << key(QStringLiteral("w"), n) + QLatin1Char(QLatin1Char('a' + w % 26).toLatin1());
        html += QStringLiteral("<li>%1</li>").arg(words.join(QLatin1Char(' ')));
    }
    return body(html + QStringLiteral("</ol>"));
}

// A results table of 70 rows, every fifth row holding a table of its own.
QString resultsTable()
{
    QString html = QStringLiteral("<h2>Results</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                  "<tr><th>Test</th><th>Reading</th><th>Status</th></tr>");
    for (int row = 0; row < 70; ++row) {
        QString reading = key(QStringLiteral("r"), row) + QStringLiteral("v");
        if (row % 5 == 4) {
            reading = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
            for (int inner = 0; inner < 3; ++inner)
                reading += QStringLiteral("<tr><td>%1i%2</td><td>%1m%2</td></tr>").arg(key(QStringLiteral("r"), row)).arg(inner);
            reading += QStringLiteral("</table>");
        }
        html += QStringLiteral("<tr><td>%1t</td><td>%2</td><td>%1s</td></tr>").arg(key(QStringLiteral("r"), row), reading);
    }
    return html + QStringLiteral("</table>");
}

// The certificate framed in one outer table, as a template author frames a page.
QString framedCertificate()
{
    return body(QStringLiteral("<table border=\"1\" cellpadding=\"8\" width=\"100%\"><tr><td><h1>Certificate</h1>")
                + resultsTable() + QStringLiteral("<p>Signature</p></td></tr></table>"));
}

// An image higher than a page: in a paragraph between two, or in a row of a results table.
QString tallImageInParagraph(const QString& image)
{
    return body(QStringLiteral("<p>Before</p><p>") + QStringLiteral("<img src=\"%1\" width=\"200\" height=\"1300\">").arg(image)
                + QStringLiteral("</p><p>After</p>"));
}

QString tallImageInRow(const QString& image)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                  "<tr><th>Test</th><th>Picture</th><th>Status</th></tr>");
    for (int row = 0; row < 6; ++row)
        html += QStringLiteral("<tr><td>%1t</td><td>%1v</td><td>%1s</td></tr>").arg(key(QStringLiteral("r"), row));
    html += QStringLiteral("<tr><td>r006t</td><td><img src=\"%1\" width=\"200\" height=\"1300\"></td><td>r006s</td></tr>")
                .arg(image);
    html += QStringLiteral("<tr><td>r007t</td><td>r007v</td><td>r007s</td></tr></table>");
    return body(html);
}

// Paragraphs each followed by a rule, the last one with an image floated beside it that reaches
// below it.
QString rulesAndFloat(const QString& image)
{
    QString html;
    for (int n = 0; n < 60; ++n)
        html += QStringLiteral("<p>%1 %2</p><hr>").arg(key(QStringLiteral("para"), n), key(QStringLiteral("text"), n));
    html += QStringLiteral("<p>finalline<img src=\"%1\" style=\"float: right\" width=\"150\" height=\"300\"></p>").arg(image);
    return body(html);
}

// A framed certificate whose cell asks for a new page before one of its paragraphs.
QString breakInCell()
{
    QString html = QStringLiteral("<table border=\"1\" cellpadding=\"8\" width=\"100%\"><tr><td>");
    for (int n = 0; n < 5; ++n)
        html += QStringLiteral("<p>%1</p>").arg(key(QStringLiteral("intro"), n));
    html += QStringLiteral("<p style=\"page-break-before: always\">breakhere</p><p>closing</p></td></tr></table>");
    return body(html);
}

// A results table given a fixed width wider than the page.
QString wideTable()
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"1100\">"
                                  "<tr><th>Test</th><th>Limit</th><th>Reading</th><th>Result</th><th>Status</th></tr>");
    for (int row = 0; row < 30; ++row)
        html += QStringLiteral("<tr><td>%1t</td><td>%1l</td><td>%1v</td><td>%1r</td><td>%1s</td></tr>")
                    .arg(key(QStringLiteral("r"), row));
    return body(html + QStringLiteral("</table>"));
}

// A results table whose columns' widths in pixels add up to more than the page: the widths of
// its Test, Reading and Status columns (0: none), framed in the only cell of a table of the
// page's width where asked.
QString wideColumns(const QList<int>& widths, bool framed)
{
    auto width = [&widths](int column) {
        return widths.value(column) > 0 ? QStringLiteral(" width=\"%1\"").arg(widths.value(column)) : QString();
    };
    QString html = QStringLiteral("<p>opening</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th%1>Test</th>"
                                  "<th%2>Reading</th><th%3>Status</th></tr>")
                       .arg(width(0), width(1), width(2));
    for (int row = 0; row < 20; ++row)
        html += QStringLiteral("<tr><td>%1t earth bond</td><td>%1v ohm</td><td>%1s passed</td></tr>").arg(key(QStringLiteral("r"), row));
    html += QStringLiteral("</table>");
    if (framed)
        html = QStringLiteral("<table border=\"1\" cellpadding=\"8\" width=\"100%\"><tr><td>") + html
               + QStringLiteral("</td></tr></table>");
    return body(html);
}

// Six tables, each opened in the last cell of the one before (its row's only filled cell), as
// when an author forgets </table>, each with a header row of eleven lines (a fifth of a page): of
// <th> cells ("th"), of bold cells ("bold") or of plain cells ("plain"); many paragraphs in the
// innermost.
QString unclosedTables(const QString& kind)
{
    QString html;
    for (int level = 0; level < 6; ++level) {
        QStringList lines;
        for (int line = 0; line < 11; ++line)
            lines << key(QStringLiteral("h%1l").arg(level), line);
        const QString head = lines.join(QStringLiteral("<br>"));
        const QString cell = kind == QLatin1String("th")     ? QStringLiteral("<th>%1</th>")
                             : kind == QLatin1String("bold") ? QStringLiteral("<td><b>%1</b></td>")
                                                             : QStringLiteral("<td>%1</td>");
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>")
                + cell.arg(head) + cell.arg(key(QStringLiteral("reading"), level)) + QStringLiteral("</tr>");
        for (int row = 0; row < 3; ++row)
            html += QStringLiteral("<tr><td>%1</td><td>%1v</td></tr>").arg(key(QStringLiteral("r%1x").arg(level), row));
        html += QStringLiteral("<tr><td></td><td>");
    }
    for (int n = 0; n < 150; ++n)
        html += QStringLiteral("<p>%1 closing words</p>").arg(key(QStringLiteral("para"), n));
    return body(html);
}

// A solid image file of the colour whose proportions are those of 200 x 1300 (or 150 x 300).
QString solidImage(const QString& file, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(file) ? file : QString();
}

// How many rows of pixels of the page drawn at the resolution hold the colour (a channel within
// 60 of it).
int rowsOfColour(const QImage& page, const QColor& colour)
{
    int rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool found = false;
        for (int x = 0; x < page.width() && !found; ++x) {
            const QColor pixel = page.pixelColor(x, y);
            found = qAbs(pixel.red() - colour.red()) < 60 && qAbs(pixel.green() - colour.green()) < 60
                    && qAbs(pixel.blue() - colour.blue()) < 60;
        }
        rows += found;
    }
    return rows;
}

// The lines drawn across at least two fifths of the page between its top and bottom (points)
// on the page drawn at the resolution: runs of drawn pixels, rows next to each other one line.
int linesAcross(const QImage& page, double top, double bottom, int dpi)
{
    const double scale = dpi / 72.0;
    int lines = 0;
    bool previous = false;
    for (int y = int(top * scale); y < int(bottom * scale) && y < page.height(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            run = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 235 ? run + 1 : 0;
            longest = qMax(longest, run);
        }
        const bool line = longest * 5 >= page.width() * 2;
        lines += line && !previous;
        previous = line;
    }
    return lines;
}

// The name of a result in the safety template's tables: "Result007".
QString resultName(int n)
{
    return key(QStringLiteral("Result"), n);
}

// The starting electrical-safety template as an author edits it, each result in a small table of
// its own (a header row and the result's row) in place of the results table, filled with the
// results; the author forgets each table's "</table>", or "</td></tr></table>" all three
// ("cells").
QString resultTablesTemplate(int results, const QString& forgotten)
{
    QFile file(QStringLiteral(":/certificate-templates/Halvern TX6_TX8/Standard (English)/template.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString html = QString::fromUtf8(file.readAll());
    const int from = html.indexOf(QLatin1String("<h2>Results</h2>"));
    const int to = html.indexOf(QLatin1String("<!--###TESTRESULT_USERTEST_START###-->"));
    if (from < 0 || to < from)
        return QString();
    QString tables = QStringLiteral("<h2>Results</h2>\n");
    for (int n = 0; n < results; ++n) {
        tables += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                                 "<tr><th>Test</th><th>Limit</th><th>Result</th><th>Status</th></tr>\n"
                                 "<tr><td>%1</td><td>%2 limit</td><td>%2 reading</td><td>Pass")
                      .arg(resultName(n), key(QStringLiteral("r"), n));
        if (forgotten != QLatin1String("cells"))
            tables += QStringLiteral("</td></tr>");
        tables += QStringLiteral("\n");
    }
    return html.left(from) + tables + html.mid(to);
}

// Gives the printer the HTML file as its one document, on A4 under the generator's margins.
bool readOnA4(HtmlPrinter& printer, const QString& file)
{
    QFile html(file);
    if (!html.open(QIODevice::ReadOnly))
        return false;
    printer.printer()->setPageSize(QPageSize(QPageSize::A4));
    printer.printer()->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    printer.setFooterHeight(kFooterMm);
    printer.addPage(QString::fromUtf8(html.readAll()), {}, 1);
    return true;
}

} // namespace

// Saves the HTML file given first as a PDF file named second, on A4 under the generator's margins,
// in at most 1.5 GB of memory (under the address sanitizer, which reserves more, as its hard limit
// of resident memory), and prints how many layouts the pagination asked for.
ORVALIS_CHILD_CASE(savedInBoundedMemory)
{
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{1536ul << 20, 1536ul << 20};
    if (::setrlimit(RLIMIT_DATA, &memory) != 0)
        return 3;
#endif
    const QStringList args = TestHarness::childArguments();
    HtmlPrinter printer;
    if (!readOnA4(printer, args.value(0)))
        return 4;
    const int before = TextLayoutBasics::layouts();
    if (!printer.printToPdf(args.value(1)))
        return 1;
    std::printf("%d\n", TextLayoutBasics::layouts() - before);
    return 0;
}

// Saves the HTML file given first as a PDF file named second and prints it through the print
// dialog into a PDF file named third, on A4 under the generator's margins.
ORVALIS_CHILD_CASE(savedAndPrinted)
{
    const QStringList args = TestHarness::childArguments();
    HtmlPrinter printer;
    if (!readOnA4(printer, args.value(0)))
        return 4;
    if (!printer.printToPdf(args.value(1)))
        return 1;
    ModalAnswerer answerer;
    PrintDialogAnswers::printToFile(answerer, args.value(2), {});
    printer.printWithDialog();
    return answerer.answered() == 1 && QFile::exists(args.value(2)) ? 0 : 2;
}

// Templates as technicians edit them (a list, a frame around the certificate, large images,
// rules, a floated image, a page break in a frame, a table too wide), each saved and previewed on
// A4 and Letter and read back.
class TestEditedTemplates : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_out;

    void setUp(HtmlPrinter& printer, int paper)
    {
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        printer.printer()->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        printer.setFooterHeight(kFooterMm);
        printer.setFooter(QStringLiteral("<p style=\"font-family: Arial; font-size: 8pt;\">Footer &page;</p>"));
        printer.setResourceFolder(m_out.path());
    }

private slots:
    void templatesKeepTheirPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("paper");
        const QStringList kinds{QStringLiteral("list"),        QStringLiteral("framed"),     QStringLiteral("imageParagraph"),
                                QStringLiteral("imageRow"),    QStringLiteral("rules"),      QStringLiteral("breakInCell"),
                                QStringLiteral("wideTable"),   QStringLiteral("wideCell"),   QStringLiteral("widerCell"),
                                QStringLiteral("twoWideCells"), QStringLiteral("framedWideColumns")};
        for (const QString& kind : kinds) {
            QTest::addRow("%s_a4", qPrintable(kind)) << kind << int(QPageSize::A4);
            QTest::addRow("%s_letter", qPrintable(kind)) << kind << int(QPageSize::Letter);
        }
    }
    void templatesKeepTheirPages()
    {
        QFETCH(QString, kind);
        QFETCH(int, paper);
        QVERIFY(m_out.isValid());
        const QString red = solidImage(m_out.filePath(QStringLiteral("red.png")), QSize(40, 260), Qt::red);
        const QString blue = solidImage(m_out.filePath(QStringLiteral("blue.png")), QSize(30, 60), Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        const QHash<QString, std::function<QString()>> templates{
            {QStringLiteral("list"), numberedNotes},
            {QStringLiteral("framed"), framedCertificate},
            {QStringLiteral("imageParagraph"), [] { return tallImageInParagraph(QStringLiteral("red.png")); }},
            {QStringLiteral("imageRow"), [] { return tallImageInRow(QStringLiteral("red.png")); }},
            {QStringLiteral("rules"), [] { return rulesAndFloat(QStringLiteral("blue.png")); }},
            {QStringLiteral("breakInCell"), breakInCell},
            {QStringLiteral("wideTable"), wideTable},
            {QStringLiteral("wideCell"), [] { return wideColumns({760}, false); }},
            {QStringLiteral("widerCell"), [] { return wideColumns({900}, false); }},
            {QStringLiteral("twoWideCells"), [] { return wideColumns({500, 400}, false); }},
            {QStringLiteral("framedWideColumns"), [] { return wideColumns({400, 300, 250}, true); }}};
        const QString html = templates.value(kind)();

        HtmlPrinter printer;
        setUp(printer, paper);
        printer.addPage(html, {}, 1);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString saved = m_out.filePath(tag + QStringLiteral("-saved.pdf"));
        QVERIFY(printer.printToPdf(saved));
        // The preview's pages: drawn at a screen's resolution.
        const QString previewed = m_out.filePath(tag + QStringLiteral("-preview.pdf"));
        {
            QPrinter device(QPrinter::HighResolution);
            device.setResolution(96);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(previewed);
            printer.print(&device);
        }

        for (const QString& pdf : {saved, previewed}) {
            const QString output = pdf == saved ? QStringLiteral("saved") : QStringLiteral("preview");
            double pageHeight = 0;
            int pages = 0;
            const QList<PdfTools::Word> words = PdfTools::words(pdf, &pageHeight, &pages);
            QVERIFY(pages > 0);

            // Every word and number once: the template's words, the list's numbers, the footers.
            QStringList extra{QStringLiteral("Footer")};
            for (int page = 1; page <= pages; ++page)
                extra << QString::number(page);
            if (kind == QLatin1String("list")) {
                for (int n = 1; n <= 80; ++n)
                    extra << QStringLiteral("%1.").arg(n);
            }
            const QStringList differences = PdfTools::wordDifferences(html, words, extra);
            QVERIFY2(differences.isEmpty(),
                     qPrintable(output + QStringLiteral(": ") + differences.mid(0, 12).join(QStringLiteral("; "))));

            if (kind == QLatin1String("list")) {
                // Each item's number on the page where the item starts, once.
                QMultiHash<QString, int> pageOfNumber;
                QHash<QString, int> pageOfItem;
                for (const PdfTools::Word& word : words) {
                    if (word.text.endsWith(QLatin1Char('.')))
                        pageOfNumber.insert(word.text, word.page);
                    else if (word.text.startsWith(QStringLiteral("note")))
                        pageOfItem.insert(word.text, word.page);
                }
                QStringList wrong;
                for (int n = 1; n <= 80; ++n) {
                    const QList<int> at = pageOfNumber.values(QStringLiteral("%1.").arg(n));
                    const int item = pageOfItem.value(key(QStringLiteral("note"), n));
                    if (at != QList<int>{item})
                        wrong << QStringLiteral("\"%1.\" on pages {%2}, its item on page %3")
                                     .arg(n)
                                     .arg(QString::number(at.value(0, 0)) + (at.size() > 1 ? QStringLiteral(",...") : QString()))
                                     .arg(item);
                }
                QVERIFY2(wrong.isEmpty(), qPrintable(output + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
            }

            // Every row whole on one page, with the header row above it there; no page with the
            // header row and no row.
            const QRegularExpression rowWord(QStringLiteral("^(r\\d{3})"));
            QHash<QString, int> pageOfRow;
            QHash<int, double> firstRowTop;
            QHash<int, double> headerBottom;
            QStringList split;
            for (const PdfTools::Word& word : words) {
                if (word.text == QLatin1String("Status"))
                    headerBottom.insert(word.page, word.box.bottom());
                const QRegularExpressionMatch match = rowWord.match(word.text);
                if (!match.hasMatch())
                    continue;
                const QString row = match.captured(1);
                if (pageOfRow.contains(row) && pageOfRow.value(row) != word.page && !split.contains(row))
                    split << row;
                pageOfRow.insert(row, qMin(pageOfRow.value(row, word.page), word.page));
                if (!firstRowTop.contains(word.page) || word.box.top() < firstRowTop.value(word.page))
                    firstRowTop.insert(word.page, word.box.top());
            }
            QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("%1: rows split across pages: %2")
                                                     .arg(output, split.join(QStringLiteral(", ")))));
            if (!pageOfRow.isEmpty() && kind != QLatin1String("wideTable")) {
                for (auto it = firstRowTop.cbegin(); it != firstRowTop.cend(); ++it)
                    QVERIFY2(headerBottom.contains(it.key()) && headerBottom.value(it.key()) < it.value(),
                             qPrintable(QStringLiteral("%1: page %2 has rows without the header row above them")
                                            .arg(output)
                                            .arg(it.key())));
                for (auto it = headerBottom.cbegin(); it != headerBottom.cend(); ++it)
                    QVERIFY2(firstRowTop.contains(it.key()),
                             qPrintable(QStringLiteral("%1: page %2 holds the header row and no row").arg(output).arg(it.key())));
            }

            // Every word inside the page's width.
            const QList<QImage> at36 = PdfTools::pageImages(pdf, 36, m_out.filePath(QStringLiteral("edge")));
            QCOMPARE(at36.size(), pages);
            const double right = at36.first().width() * 2.0 - points(kMarginMm) + 1;
            for (const PdfTools::Word& word : words)
                QVERIFY2(word.box.right() <= right, qPrintable(QStringLiteral("%1: \"%2\" on page %3 ends at %4 pt, the page's text at %5 pt")
                                                                   .arg(output, word.text)
                                                                   .arg(word.page)
                                                                   .arg(word.box.right())
                                                                   .arg(right)));

            // Nothing of a table drawn right of the text (its border, a word): the pages drawn at
            // 36 dpi, white from a point right of the text to the page's edge.
            const bool tables = kind.contains(QLatin1String("ide")) || kind.startsWith(QLatin1String("framed"));
            for (int page = 1; tables && page <= pages; ++page) {
                const QImage& drawn = at36.at(page - 1);
                const double pageWidth = drawn.width() * 2.0;
                QVERIFY2(!PdfTools::inkIn(drawn, QRectF(pageWidth - points(kMarginMm) + 2, 0, points(kMarginMm) - 2, pageHeight), 36, 230),
                         qPrintable(QStringLiteral("%1: page %2 has ink right of its text").arg(output).arg(page)));
            }

            // A table whose columns are too wide keeps its text's size: its words as high as the
            // paragraph's above it.
            if (kind.contains(QLatin1String("Wide")) || kind.startsWith(QLatin1String("wideCell"))
                || kind == QLatin1String("widerCell")) {
                double opening = 0;
                for (const PdfTools::Word& word : words)
                    if (word.text == QLatin1String("opening"))
                        opening = word.box.height();
                for (const PdfTools::Word& word : words)
                    QVERIFY2(!word.text.startsWith(QLatin1Char('r')) || qAbs(word.box.height() - opening) < 0.3,
                             qPrintable(QStringLiteral("%1: \"%2\" %3 pt high, \"opening\" %4 pt")
                                            .arg(output, word.text)
                                            .arg(word.box.height())
                                            .arg(opening)));
            }

            // An image: its whole height drawn (on one page or over several), its proportions kept:
            // as many rows of its colour as its proportions ask for the columns it is drawn over.
            const bool image = kind.startsWith(QLatin1String("image")) || kind == QLatin1String("rules");
            if (image) {
                const QColor colour = kind == QLatin1String("rules") ? QColor(Qt::blue) : QColor(Qt::red);
                const double tall = kind == QLatin1String("rules") ? 2.0 : 6.5;
                const int dpi = 50;
                int rows = 0;
                int columns = 0;
                const QList<QImage> images = PdfTools::pageImages(pdf, dpi, m_out.filePath(QStringLiteral("image")));
                QCOMPARE(images.size(), pages);
                for (const QImage& drawn : images) {
                    rows += rowsOfColour(drawn, colour);
                    columns = qMax(columns, rowsOfColour(drawn.transformed(QTransform().rotate(90)), colour));
                }
                QVERIFY2(columns > 0, qPrintable(output + QStringLiteral(": the image is not drawn")));
                QVERIFY2(qAbs(rows - tall * columns) <= 0.02 * tall * columns + 2,
                         qPrintable(QStringLiteral("%1: %2 rows of the image drawn at %3 dpi, its %4 columns ask for %5")
                                        .arg(output)
                                        .arg(rows)
                                        .arg(dpi)
                                        .arg(columns)
                                        .arg(qRound(tall * columns))));
            }

            // Every rule drawn: one line across each page for each rule on it.
            if (kind == QLatin1String("rules")) {
                const int dpi = 100;
                int rules = 0;
                const QList<QImage> images = PdfTools::pageImages(pdf, dpi, m_out.filePath(QStringLiteral("rules")));
                QCOMPARE(images.size(), pages);
                for (const QImage& drawn : images)
                    rules += linesAcross(drawn, points(kMarginMm), pageHeight - points(kMarginMm + kFooterMm + kSpacingMm), dpi);
                QVERIFY2(rules == 60, qPrintable(QStringLiteral("%1: %2 of 60 rules drawn").arg(output).arg(rules)));
            }

            // The paragraph that asks for a page break starts its page.
            if (kind == QLatin1String("breakInCell")) {
                const PdfTools::Word* brk = nullptr;
                for (const PdfTools::Word& word : words)
                    if (word.text == QLatin1String("breakhere"))
                        brk = &word;
                QVERIFY(brk);
                for (const PdfTools::Word& word : words)
                    QVERIFY2(!(word.page == brk->page && word.box.top() < brk->box.top()),
                             qPrintable(QStringLiteral("%1: \"%2\" above \"breakhere\" on page %3").arg(output, word.text).arg(word.page)));
                QVERIFY2(brk->page == 2, qPrintable(QStringLiteral("%1: \"breakhere\" on page %2").arg(output).arg(brk->page)));
            }
        }
    }

    // Six tables each opened in the last cell of the one before, each with a header row of a
    // fifth of a page: saved in bounded memory with a few layouts, in about as many pages as
    // with plain cells (the header rows that pages repeat leave most of each page to the rows),
    // every word kept.
    void unclosedTablesCostTheirSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("th cells") << QStringLiteral("th");
        QTest::newRow("bold cells") << QStringLiteral("bold");
    }
    void unclosedTablesCostTheirSize()
    {
        QFETCH(QString, kind);
        QVERIFY(m_out.isValid());
        const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0:hard_rss_limit_mb=1536");
        QHash<QString, int> pages;
        for (const QString& variant : {kind, QStringLiteral("plain")}) {
            const QString html = unclosedTables(variant);
            const QString file = m_out.filePath(QStringLiteral("unclosed-%1.html").arg(variant));
            const QString pdf = m_out.filePath(QStringLiteral("unclosed-%1.pdf").arg(variant));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(html.toUtf8()) > 0);
            out.close();
            const TestHarness::ChildResult child =
                TestHarness::runChild(QStringLiteral("savedInBoundedMemory"), {file, pdf}, 300000);
            QVERIFY2(child.finished && child.exitStatus == QProcess::NormalExit && child.exitCode == 0,
                     qPrintable(QStringLiteral("%1: the save ended with %2 (%3): %4")
                                    .arg(variant)
                                    .arg(child.exitCode)
                                    .arg(child.finished ? QStringLiteral("finished") : QStringLiteral("not finished"))
                                    .arg(QString::fromLocal8Bit(child.err.right(400)))));
            const int layouts = child.out.trimmed().toInt();
            QVERIFY2(layouts >= 1 && layouts <= 8, qPrintable(QStringLiteral("%1: %2 layouts").arg(variant).arg(layouts)));
            int count = 0;
            const QList<PdfTools::Word> read = PdfTools::words(pdf, nullptr, &count);
            const QStringList missing = PdfTools::wordDifferences(html, read, {}).filter(QStringLiteral("missing"));
            QVERIFY2(missing.isEmpty(), qPrintable(variant + QStringLiteral(": ") + missing.mid(0, 8).join(QStringLiteral("; "))));
            pages.insert(variant, count);
        }
        qputenv("ASAN_OPTIONS", sanitizer);
        QVERIFY2(pages.value(kind) <= pages.value(QStringLiteral("plain")) * 3 / 2 + 1,
                 qPrintable(QStringLiteral("%1 pages, %2 with plain cells").arg(pages.value(kind)).arg(pages.value(QStringLiteral("plain")))));
    }
    // The safety template with each result in a table of its own whose end the author forgot:
    // saved and printed in a time in proportion to its size (the tables nested each in the last
    // cell of the one before took twice as long with every table: minutes for 16), the tables
    // one below the other as a browser shows them, each result's name whole, once, at the same
    // left edge, in order.
    void forgottenTableEndsCostTheirSize_data()
    {
        QTest::addColumn<QString>("forgotten");
        QTest::addColumn<int>("results");
        for (const QString& forgotten : {QStringLiteral("table"), QStringLiteral("cells")}) {
            for (int results : {8, 16, 32})
                QTest::addRow("%s %d", qPrintable(forgotten), results) << forgotten << results;
        }
    }
    void forgottenTableEndsCostTheirSize()
    {
        QFETCH(QString, forgotten);
        QFETCH(int, results);
        QVERIFY(m_out.isValid());
        const QString html = resultTablesTemplate(results, forgotten);
        QVERIFY(!html.isEmpty());
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString file = m_out.filePath(name + QStringLiteral(".html"));
        const QString saved = m_out.filePath(name + QStringLiteral("-saved.pdf"));
        const QString printed = m_out.filePath(name + QStringLiteral("-printed.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(html.toUtf8()) > 0);
        out.close();
        // Well above what either takes under the sanitizers on a loaded machine (a few seconds);
        // far below the minutes of the tables nested in one another.
        const int bound = 60000;
        // What the system's libraries keep till the end is no leak of the save's.
        const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
        QElapsedTimer clock;
        clock.start();
        const TestHarness::ChildResult child = TestHarness::runChild(QStringLiteral("savedAndPrinted"), {file, saved, printed}, bound);
        qputenv("ASAN_OPTIONS", sanitizer);
        QVERIFY2(child.finished && child.exitStatus == QProcess::NormalExit && child.exitCode == 0,
                 qPrintable(QStringLiteral("ended with %1 (%2) after %3 ms: %4")
                                .arg(child.exitCode)
                                .arg(child.finished ? QStringLiteral("finished") : QStringLiteral("not finished"))
                                .arg(clock.elapsed())
                                .arg(QString::fromLocal8Bit(child.err.right(400)))));
        for (const QString& pdf : {saved, printed}) {
            QHash<QString, PdfTools::Word> names;
            for (const PdfTools::Word& word : PdfTools::words(pdf)) {
                if (!word.text.startsWith(QLatin1String("Result0")))
                    continue;
                QVERIFY2(!names.contains(word.text), qPrintable(QStringLiteral("%1: %2 twice").arg(pdf, word.text)));
                names.insert(word.text, word);
            }
            for (int n = 0; n < results; ++n) {
                const PdfTools::Word word = names.value(resultName(n));
                QVERIFY2(!word.text.isEmpty(), qPrintable(QStringLiteral("%1: %2 not whole").arg(pdf, resultName(n))));
                const PdfTools::Word first = names.value(resultName(0));
                QVERIFY2(qAbs(word.box.left() - first.box.left()) < 1,
                         qPrintable(QStringLiteral("%1: %2 at %3 pt, the first at %4 pt")
                                        .arg(pdf, word.text).arg(word.box.left()).arg(first.box.left())));
                if (n > 0) {
                    const PdfTools::Word above = names.value(resultName(n - 1));
                    QVERIFY2(word.page > above.page || (word.page == above.page && word.box.top() > above.box.bottom()),
                             qPrintable(QStringLiteral("%1: %2 not below %3").arg(pdf, word.text, above.text)));
                }
            }
        }
    }
};

ORVALIS_TEST_MAIN(TestEditedTemplates)
#include "tst_editedtemplates.moc"
