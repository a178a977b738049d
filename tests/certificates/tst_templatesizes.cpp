#include "ChildAtDpi.h"
#include "PdfTools.h"
#include "TestHarness.h"

#include "certificates/HtmlPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cstdio>

namespace {

const double kMarginMm = 10;

double points(double mm)
{
    return mm / 25.4 * 72;
}

QString body(const QString& html)
{
    return QStringLiteral("<body style=\"font-family: Arial; font-size: 10pt\">") + html + QStringLiteral("</body>");
}

// A numbered list of notes, each with two nested items, and a quotation: indents of two levels
// on every page.
QString nestedList()
{
    QString html = QStringLiteral("<h2>Notes</h2><blockquote>quoted remark</blockquote><ol>");
    for (int n = 1; n <= 40; ++n) {
        html += QStringLiteral("<li>note%1 first words of the note that run on to a second line of the page "
                               "where the list is indented once<ol type=\"a\"><li>inner%1a</li><li>inner%1b "
                               "nested words</li></ol></li>")
                    .arg(n);
    }
    return body(html + QStringLiteral("</ol>"));
}

// Sizes given in pixels, each beside a reference without it (margin 0 everywhere else).
QString pixelSizes()
{
    const QString p = QStringLiteral("<p style=\"margin: 0; %1\">%2</p>");
    QString html;
    html += p.arg(QString(), QStringLiteral("refleft"));
    html += p.arg(QStringLiteral("margin-left: 96px"), QStringLiteral("marginleft"));
    html += p.arg(QStringLiteral("text-indent: 96px"), QStringLiteral("textindent"));
    html += QStringLiteral("<p align=\"right\" style=\"margin: 0\">refright</p>");
    html += QStringLiteral("<p align=\"right\" style=\"margin: 0; margin-right: 96px\">marginright</p>");
    html += QStringLiteral("<blockquote style=\"margin-top: 0; margin-bottom: 0\">quoted</blockquote>");
    html += QStringLiteral("<ol style=\"margin: 0\"><li>listitem</li></ol>");
    html += p.arg(QString(), QStringLiteral("<span style=\"font-size: 16px\">pixelfont</span> "
                                             "<span style=\"font-size: 12pt\">pointfont</span>"));
    html += p.arg(QString(), QStringLiteral("abovenone"));
    html += p.arg(QString(), QStringLiteral("belownone"));
    html += p.arg(QString(), QStringLiteral("abovemargin"));
    html += p.arg(QStringLiteral("margin-top: 96px"), QStringLiteral("belowmargin"));
    const QString table = QStringLiteral("<table cellspacing=\"%1\" cellpadding=\"%2\" border=\"0\" style=\"%3\">"
                                         "<tr><td%4>%5</td></tr></table>");
    html += table.arg(0).arg(0).arg(QString(), QString(), QStringLiteral("cellnone"));
    html += table.arg(0).arg(48).arg(QString(), QString(), QStringLiteral("cellpadding"));
    html += table.arg(48).arg(0).arg(QString(), QString(), QStringLiteral("cellspacing"));
    html += table.arg(0).arg(0).arg(QString(), QStringLiteral(" style=\"padding-left: 48px\""), QStringLiteral("tdpadding"));
    html += table.arg(0).arg(0).arg(QStringLiteral("margin-left: 96px"), QString(), QStringLiteral("tablemargin"));
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" border=\"24\"><tr><td>tableborder</td></tr></table>");
    html += table.arg(0).arg(0).arg(QString(), QStringLiteral(" style=\"border-left: 24px solid black\""),
                                    QStringLiteral("cellborder"));
    html += QStringLiteral("<table width=\"384\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\"><tr><td>wideleft</td>"
                           "<td align=\"right\">wideright</td></tr></table>");
    html += QStringLiteral("<p style=\"margin: 0\"><img src=\"blue.png\" width=\"96\" height=\"48\"></p>");
    return body(html);
}

// Boxes sized in pixels, each in a colour of its own with no border, spacing or padding: tables'
// heights and widths given as attributes and in their style, cells' widths and heights, and images
// sized in their style (in a paragraph and in a cell) and beside a width in per cent, and the rows
// of a table higher than they are. No colour is another's blended with black text or white paper.
// Before them, a rule of a width in pixels and lines of a height in pixels. The colour, the size each case gives, and the size it should
// have on paper in points (0: not measured; none: the colour is not to be seen).
struct PixelBox
{
    const char* what;
    QColor colour;
    const char* html;
    QSizeF points;
};

QList<PixelBox> pixelBoxes()
{
    return {
        {"a table's height=\"96\"", QColor(0xff, 0x80, 0x00),
         "<table height=\"96\" bgcolor=\"#ff8000\"><tr><td>tallrow</td></tr></table>", QSizeF(0, 72)},
        {"a table's style width: 240px; height: 96px", QColor(0x80, 0x00, 0xff),
         "<table style=\"width: 240px; height: 96px\" bgcolor=\"#8000ff\"><tr><td>styledtable</td></tr></table>",
         QSizeF(180, 72)},
        {"a cell's width=\"192\"", QColor(0x00, 0x80, 0x80),
         "<table><tr><td width=\"192\" bgcolor=\"#008080\">widecell</td><td style=\"width: 144px\" "
         "bgcolor=\"#808000\">styledcell</td><td>rest</td></tr></table>",
         QSizeF(144, 0)},
        {"a cell's style width: 144px", QColor(0x80, 0x80, 0x00), "", QSizeF(108, 0)},
        {"a cell's height=\"64\"", QColor(0x80, 0x00, 0x00),
         "<table><tr><td height=\"64\" bgcolor=\"#800000\">tallcell</td></tr></table>", QSizeF(0, 48)},
        {"a cell's style height: 64px", QColor(0x00, 0x00, 0x80),
         "<table><tr><td style=\"height: 64px\" bgcolor=\"#000080\">styledtallcell</td></tr></table>", QSizeF(0, 48)},
        {"an image's style width: 96px; height: 48px", QColor(Qt::red),
         "<p><img src=\"red.png\" style=\"width: 96px; height: 48px\"> <img src=\"blue.png\" width=\"25%\" "
         "height=\"48\"></p>",
         QSizeF(72, 36)},
        {"an image's width=\"25%\" beside height=\"48\"", QColor(Qt::blue), "", QSizeF(points(210 - 2 * kMarginMm) / 4, 36)},
        {"an image's style width: 144px; height: 24px in a cell", QColor(Qt::magenta),
         "<table><tr><td><img src=\"magenta.png\" style=\"width: 144px; height: 24px\"></td><td>beside</td></tr></table>",
         QSizeF(108, 18)},
        // A table higher than its rows has its rows the higher, as in a browser; with borders, the
        // table's own colour nowhere but where its borders stand.
        {"the first of two rows of a table's height=\"96\"", QColor(0x80, 0xff, 0x80),
         "<table height=\"96\"><tr><td bgcolor=\"#80ff80\">firstrow</td></tr><tr><td bgcolor=\"#80c0ff\">secondrow</td>"
         "</tr></table>",
         QSizeF(0, 36)},
        {"the second of two rows of a table's height=\"96\"", QColor(0x80, 0xc0, 0xff), "", QSizeF(0, 36)},
        {"a table's colour below its rows (border-width: 4px, height=\"96\")", QColor(0xff, 0x80, 0xc0),
         "<table height=\"96\" style=\"border-width: 4px; border-style: solid\" bgcolor=\"#ff80c0\"><tr><td "
         "bgcolor=\"#ffffff\">borderedrow</td></tr><tr><td bgcolor=\"#ffffff\">lastrow</td></tr></table>",
         QSizeF()},
    };
}

QString pixelBoxSizes()
{
    // A rule 192 pixels wide between two paragraphs, and lines 48 pixels apart.
    QString html = QStringLiteral("<p style=\"margin: 0\">ruleabove</p><hr width=\"192\"><p style=\"margin: 0\">rulebelow</p>"
                                  "<p style=\"margin: 0; line-height: 48px\">lineone<br>linetwo</p>");
    for (const PixelBox& box : pixelBoxes()) {
        QString part = QLatin1String(box.html);
        part.replace(QStringLiteral("<table"), QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\""));
        html += part + QStringLiteral("<p style=\"margin: 0\">gap</p>");
    }
    return body(html);
}

// Headings with their templates' sizes (those of the starting templates), 12pt text within one,
// and headings without a size, and the same sizes given to plain text.
QString headings()
{
    QString html = QStringLiteral("<html><head><style type=\"text/css\">body { font-family: Arial; font-size: 9pt; }"
                                  " h1 { font-size: 15pt; margin: 0; } h2 { font-size: 11pt; margin-top: 10px; }"
                                  "</style></head><body>");
    html += QStringLiteral("<p><span style=\"font-size: 15pt\">plain15</span> <span style=\"font-size: 11pt\">plain11</span> "
                           "<span style=\"font-size: 12pt\">plain12</span> plain9</p>");
    for (int n = 0; n < 12; ++n) {
        html += QStringLiteral("<h1>title%1</h1><h2>section%1 <span style=\"font-size: 12pt\">inner%1</span></h2>"
                               "<h3>part%1</h3><h4>minor%1</h4>")
                    .arg(n);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" width=\"100%\">");
        for (int row = 0; row < 6; ++row)
            html += QStringLiteral("<tr><td>row%1x%2</td><td>reading%1x%2</td></tr>").arg(n).arg(row);
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

// Images wider than the page: in a paragraph, and in the middle cell of a table of three.
QString wideImages()
{
    return body(QStringLiteral("<p>before</p><p><img src=\"red.png\" width=\"1500\" height=\"300\"></p><p>after</p>"
                               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"
                               "<td>Column1 reading</td><td><img src=\"blue.png\" width=\"1200\" height=\"240\"></td>"
                               "<td>Column3 status</td></tr></table><p>closing</p>"));
}

// Images in table cells, each of a colour of its own: a logo beside a title that wraps in a table
// of the page's width, an image in a table inside such a table, one wider than the page there, a
// signature in a column of a fixed width and a logo in a table of no width of its own beside a
// long address.
QString imagesInCells()
{
    const QString full = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    return body(full + QStringLiteral("<td><img src=\"red.png\" width=\"200\" height=\"50\"></td><td align=\"right\">"
                                      "<h1 style=\"font-size: 15pt\">Electrical Safety Test Certificate of the Medical "
                                      "Equipment Inspected by the Service</h1></td></tr></table>")
                + full + QStringLiteral("<td><table><tr><td><img src=\"blue.png\" width=\"500\" height=\"100\"></td></tr>"
                                        "</table></td></tr></table>")
                + full + QStringLiteral("<td><table><tr><td><img src=\"magenta.png\" width=\"1200\" height=\"240\"></td>"
                                        "</tr></table></td></tr></table>")
                + QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th width=\"20%\">"
                                 "Signature</th><td width=\"150\"><img src=\"cyan.png\" width=\"300\" height=\"80\"></td>"
                                 "<td>Date</td></tr></table>")
                + QStringLiteral("<table><tr><td><img src=\"yellow.png\" width=\"150\" height=\"30\"></td><td>Acme Testing "
                                 "Services Ltd, Unit 4 Riverside Business Park, Long Industrial Estate Road, Northtown NT1 "
                                 "2AB, United Kingdom</td></tr></table>"));
}

QString solidImage(const QString& file, const QColor& colour)
{
    QImage image(QSize(50, 10), QImage::Format_RGB32);
    image.fill(colour);
    return image.save(file) ? file : QString();
}

void setUp(HtmlPrinter& printer, const QString& folder)
{
    printer.printer()->setPageSize(QPageSize(QPageSize::A4));
    printer.printer()->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    printer.setFooterHeight(10);
    printer.setFooter(QStringLiteral("<table width=\"100%\" style=\"font-family: Arial; font-size: 8pt\"><tr>"
                                     "<td><img src=\"green.png\" width=\"96\" height=\"24\"></td>"
                                     "<td align=\"right\">Footer &page;</td></tr></table>"));
    printer.setResourceFolder(folder);
}

// The box of the first word of the text, or an empty box.
QRectF boxOf(const QList<PdfTools::Word>& words, const QString& text)
{
    for (const PdfTools::Word& word : words) {
        if (word.text == text)
            return word.box;
    }
    return QRectF();
}

// The extent of the colour on the page drawn at the resolution, in points: the box around the
// pixels whose channels are within the tolerance of it.
QRectF colourBox(const QImage& page, const QColor& colour, int dpi, int tolerance = 60)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < tolerance && qAbs(pixel.green() - colour.green()) < tolerance
                && qAbs(pixel.blue() - colour.blue()) < tolerance) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRectF();
    const double scale = 72.0 / dpi;
    return QRectF(QPointF(left * scale, top * scale), QPointF((right + 1) * scale, (bottom + 1) * scale));
}

} // namespace

// Lays one certificate out and saves it again and again in one printer, as the preview, the print
// dialog's page count and the saves of a session do, a preview at 96 dpi between the saves:
// arguments: the HTML file (its images beside it), the files' path before "-N.pdf", the count, and
// where given the resolutions, each of a print after the saves ("300,1200": the files' path before
// "-print300.pdf" ...). Prints the screen's logical resolution.
ORVALIS_CHILD_CASE(savedAgainAndAgain)
{
    const QStringList args = TestHarness::childArguments();
    QFile html(args.value(0));
    if (args.size() < 3 || !html.open(QIODevice::ReadOnly))
        return 3;
    HtmlPrinter printer;
    setUp(printer, QFileInfo(html).absolutePath());
    printer.addPage(QString::fromUtf8(html.readAll()), {}, 1);
    std::printf("%d\n", qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    std::fflush(stdout);
    for (int n = 0; n < args.at(2).toInt(); ++n) {
        if (!printer.printToPdf(args.at(1) + QStringLiteral("-%1.pdf").arg(n)))
            return 1;
        QPrinter preview(QPrinter::HighResolution);
        preview.setResolution(96);
        preview.setOutputFormat(QPrinter::PdfFormat);
        preview.setOutputFileName(args.at(1) + QStringLiteral("-preview.pdf"));
        printer.print(&preview);
    }
    for (const QString& resolution : args.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QPrinter print(QPrinter::HighResolution);
        print.setResolution(resolution.toInt());
        print.setOutputFormat(QPrinter::PdfFormat);
        print.setOutputFileName(args.at(1) + QStringLiteral("-print%1.pdf").arg(resolution));
        printer.print(&print);
    }
    return 0;
}

// A template's sizes mean the same on every screen, desktop and layout: pixels are pixels of
// 1/96 inch, headings the size their template gives, and an image wider than its room fits it.
class TestTemplateSizes : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_out;

    // The HTML saved `count` times by a program on a screen of the resolution, and printed at the
    // resolutions of `prints` ("300,1200") where given: the words of each file saved.
    QList<QList<PdfTools::Word>> savedOnScreen(const QString& name, const QString& html, int dpi, int count,
                                               const QString& prints = QString())
    {
        const QString htmlFile = m_out.filePath(name + QStringLiteral(".html"));
        {
            QFile file(htmlFile);
            if (!file.open(QIODevice::WriteOnly))
                return {};
            file.write(html.toUtf8());
        }
        const QString prefix = m_out.filePath(QStringLiteral("%1-%2").arg(name).arg(dpi));
        const TestHarness::ChildResult child =
            TestHarness::runChildAtDpi(dpi, QStringLiteral("savedAgainAndAgain"), {htmlFile, prefix, QString::number(count), prints},
                                  300000);
        if (!child.finished || child.exitCode != 0 || child.out.trimmed().toInt() != dpi) {
            qWarning("the child saved nothing at %d dpi: %s", dpi, child.err.constData());
            return {};
        }
        QList<QList<PdfTools::Word>> saved;
        for (int n = 0; n < count; ++n)
            saved << PdfTools::words(prefix + QStringLiteral("-%1.pdf").arg(n));
        return saved;
    }

    bool writeImages()
    {
        return !solidImage(m_out.filePath(QStringLiteral("red.png")), Qt::red).isEmpty()
               && !solidImage(m_out.filePath(QStringLiteral("blue.png")), Qt::blue).isEmpty()
               && !solidImage(m_out.filePath(QStringLiteral("green.png")), Qt::green).isEmpty()
               && !solidImage(m_out.filePath(QStringLiteral("magenta.png")), Qt::magenta).isEmpty()
               && !solidImage(m_out.filePath(QStringLiteral("cyan.png")), Qt::cyan).isEmpty()
               && !solidImage(m_out.filePath(QStringLiteral("yellow.png")), Qt::yellow).isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        QVERIFY(writeImages());
    }

    // A certificate with a nested numbered list saved eight times, a preview between the saves,
    // on screens of 96, 120 and 144 dpi: every save has every word where the first has it, and
    // the first where a 96 dpi screen's has it.
    void everyLayoutGivesTheSamePages()
    {
        const QString html = nestedList();
        const QList<QList<PdfTools::Word>> at96 = savedOnScreen(QStringLiteral("list"), html, 96, 1);
        QCOMPARE(at96.size(), 1);
        QStringList extra{QStringLiteral("Footer")};
        for (int n = 1; n <= 40; ++n)
            extra << QStringLiteral("%1.").arg(n);
        extra << QStringLiteral("a.") << QStringLiteral("b.") << QStringLiteral("1") << QStringLiteral("2")
              << QStringLiteral("3") << QStringLiteral("4");
        for (const int dpi : {120, 144}) {
            const QList<QList<PdfTools::Word>> saved = savedOnScreen(QStringLiteral("list"), html, dpi, 8);
            QCOMPARE(saved.size(), 8);
            for (int n = 0; n < saved.size(); ++n) {
                const QStringList missing = PdfTools::wordDifferences(html, saved.at(n), extra);
                QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 dpi, save %2: %3")
                                                           .arg(dpi)
                                                           .arg(n + 1)
                                                           .arg(missing.mid(0, 8).join(QStringLiteral("; ")))));
                const QString apart = PdfTools::wordsApart(saved.at(n), saved.first(), 0.05);
                QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("%1 dpi, save %2 against the first: %3")
                                                         .arg(dpi)
                                                         .arg(n + 1)
                                                         .arg(apart)));
            }
            const QString apart = PdfTools::wordsApart(saved.first(), at96.first(), 0.5);
            QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("%1 dpi against 96 dpi: %2").arg(dpi).arg(apart)));
        }
    }

    // Sizes in pixels measured in the saved file against their size in inches, on screens of 96
    // and 144 dpi.
    void pixelsAreNinetySixthsOfAnInch_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
    }
    void pixelsAreNinetySixthsOfAnInch()
    {
        QFETCH(int, dpi);
        const QList<QList<PdfTools::Word>> saved = savedOnScreen(QStringLiteral("pixels"), pixelSizes(), dpi, 1);
        QCOMPARE(saved.size(), 1);
        const QList<PdfTools::Word>& words = saved.first();
        const double left = boxOf(words, QStringLiteral("refleft")).left();
        const double right = boxOf(words, QStringLiteral("refright")).right();
        const double cell = boxOf(words, QStringLiteral("cellnone")).left();
        QVERIFY(left > 0 && right > left && cell > 0);
        // What is measured, where it stands, where it should stand (points).
        struct Case
        {
            const char* what;
            double measured;
            double expected;
        };
        auto at = [&words](const char* text) { return boxOf(words, QLatin1String(text)); };
        const double lineStep = at("belownone").top() - at("abovenone").top();
        const QList<Case> cases{
            {"margin-left: 96px", at("marginleft").left() - left, 72},
            {"text-indent: 96px", at("textindent").left() - left, 72},
            {"margin-right: 96px", right - at("marginright").right(), 72},
            {"a blockquote's indent of 40px", at("quoted").left() - left, 30},
            {"a list's indent of 40px", at("listitem").left() - left, 30},
            {"font-size: 16px against 12pt", at("pixelfont").height(), at("pointfont").height()},
            {"margin-top: 96px", at("belowmargin").top() - at("abovemargin").top() - lineStep, 72},
            {"cellpadding 48", at("cellpadding").left() - cell, 36},
            {"cellspacing 48", at("cellspacing").left() - cell, 36},
            {"padding-left: 48px", at("tdpadding").left() - cell, 36},
            {"a table's margin-left: 96px", at("tablemargin").left() - cell, 72},
            {"border 24 (the table's and its cell's)", at("tableborder").left() - cell, 36},
            {"a cell's border-left: 24px", at("cellborder").left() - cell, 18},
            {"a table 384px wide", at("wideright").right() - at("wideleft").left(), 288},
        };
        for (const Case& c : cases)
            QVERIFY2(qAbs(c.measured - c.expected) <= 1.0, qPrintable(QStringLiteral("%1 at %2 dpi: %3 pt, not %4 pt")
                                                                         .arg(QLatin1String(c.what))
                                                                         .arg(dpi)
                                                                         .arg(c.measured)
                                                                         .arg(c.expected)));
        QVERIFY2(at("pointfont").height() > 12, qPrintable(QStringLiteral("12pt text %1 pt high").arg(at("pointfont").height())));

        // An image of 96 by 48 pixels and the footer's logo of 96 by 24: an inch wide.
        const int drawDpi = 100;
        const QImage page = PdfTools::pageImage(m_out.filePath(QStringLiteral("pixels-%1-0.pdf").arg(dpi)), 1, drawDpi,
                                                m_out.filePath(QStringLiteral("pixels-page")));
        QVERIFY(!page.isNull());
        for (const auto& image : {qMakePair(QColor(Qt::blue), QSizeF(72, 36)), qMakePair(QColor(Qt::green), QSizeF(72, 18))}) {
            const QRectF box = colourBox(page, image.first, drawDpi);
            QVERIFY2(qAbs(box.width() - image.second.width()) <= 1.5 && qAbs(box.height() - image.second.height()) <= 1.5,
                     qPrintable(QStringLiteral("%1 image at %2 dpi: %3 x %4 pt, not %5 x %6 pt")
                                    .arg(image.first.name())
                                    .arg(dpi)
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(image.second.width())
                                    .arg(image.second.height())));
        }
    }

    // Boxes sized in pixels (tables' and cells' widths and heights, rows of a table higher than
    // they are, images sized in their style or beside a width in per cent, a rule's width), each
    // drawn in a colour of its own, measured against their size in inches on the saved file's
    // page, the preview's and those of prints at 300 and 1200 dpi, on screens of 96 and 144 dpi.
    void pixelBoxesAreNinetySixthsOfAnInch_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
    }
    void pixelBoxesAreNinetySixthsOfAnInch()
    {
        QFETCH(int, dpi);
        const QString html = pixelBoxSizes();
        const QList<QList<PdfTools::Word>> saved = savedOnScreen(QStringLiteral("boxes"), html, dpi, 1, QStringLiteral("300,1200"));
        QCOMPARE(saved.size(), 1);
        const QList<PdfTools::Word>& words = saved.first();
        const int drawDpi = 100;
        const double scale = drawDpi / 72.0;
        QStringList wrong;
        // The saved file, the preview (a printer at 96 dpi) and prints at 300 and 1200 dpi alike.
        const QList<QPair<QString, QString>> files{{QStringLiteral("saved"), QStringLiteral("0")},
                                                   {QStringLiteral("preview"), QStringLiteral("preview")},
                                                   {QStringLiteral("printed at 300 dpi"), QStringLiteral("print300")},
                                                   {QStringLiteral("printed at 1200 dpi"), QStringLiteral("print1200")}};
        for (const auto& file : files) {
            const QImage page = PdfTools::pageImage(m_out.filePath(QStringLiteral("boxes-%1-%2.pdf").arg(dpi).arg(file.second)),
                                                    1, drawDpi, m_out.filePath(QStringLiteral("boxes-page")));
            QVERIFY2(!page.isNull(), qPrintable(file.first));
            const QString where = QStringLiteral("%1 on a screen of %2 dpi, ").arg(file.first).arg(dpi);
            for (const PixelBox& box : pixelBoxes()) {
                // Only the colour itself: the edges where a fill meets another colour are of neither.
                const QRectF drawn = colourBox(page, box.colour, drawDpi, 24);
                if (!box.points.isValid()) {
                    // Nowhere wider and higher than a border.
                    if (qMin(drawn.width(), drawn.height()) > 4)
                        wrong << where + QStringLiteral("%1: %2 x %3 pt drawn at (%4, %5)")
                                             .arg(QLatin1String(box.what))
                                             .arg(drawn.width())
                                             .arg(drawn.height())
                                             .arg(drawn.left())
                                             .arg(drawn.top());
                } else if ((box.points.width() > 0 && !(qAbs(drawn.width() - box.points.width()) <= 1.5))
                           || (box.points.height() > 0 && !(qAbs(drawn.height() - box.points.height()) <= 1.5))) {
                    wrong << where + QStringLiteral("%1: %2 x %3 pt, not %4 x %5 pt")
                                         .arg(QLatin1String(box.what))
                                         .arg(drawn.width())
                                         .arg(drawn.height())
                                         .arg(box.points.width())
                                         .arg(box.points.height());
                }
            }
            // The rule: the longest run of ink on a line between the paragraphs around it.
            const int from = qCeil(boxOf(words, QStringLiteral("ruleabove")).bottom() * scale);
            const int to = qFloor(boxOf(words, QStringLiteral("rulebelow")).top() * scale);
            int rule = 0;
            for (int y = qMax(0, from); y < qMin(to, page.height()); ++y) {
                for (int x = 0, run = 0; x < page.width(); ++x) {
                    run = qGray(page.pixel(x, y)) < 230 ? run + 1 : 0;
                    rule = qMax(rule, run);
                }
            }
            if (!(qAbs(rule / scale - 144) <= 1.5))
                wrong << where + QStringLiteral("a rule's width=\"192\": %1 pt, not 144 pt").arg(rule / scale);
        }
        const double lines = boxOf(words, QStringLiteral("linetwo")).top() - boxOf(words, QStringLiteral("lineone")).top();
        if (!(qAbs(lines - 36) <= 1))
            wrong << QStringLiteral("line-height: 48px on a screen of %1 dpi: lines %2 pt apart, not 36 pt").arg(dpi).arg(lines);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Headings with the sizes of the starting templates (h1 15pt, h2 11pt) under two application
    // default fonts: as high as plain text of their sizes, and the same pages with the same words
    // where they were (a heading without a size of its template's too).
    void headingsHaveTheirTemplatesSizes()
    {
        const QFont desktop = QApplication::font();
        QList<QList<PdfTools::Word>> saved;
        for (const int size : {9, 14}) {
            QFont font = desktop;
            font.setPointSize(size);
            QApplication::setFont(font);
            HtmlPrinter printer;
            setUp(printer, m_out.path());
            printer.addPage(headings(), {}, 1);
            const QString pdf = m_out.filePath(QStringLiteral("headings-%1.pdf").arg(size));
            const bool written = printer.printToPdf(pdf);
            QApplication::setFont(desktop);
            QVERIFY(written);
            saved << PdfTools::words(pdf);
            const QList<PdfTools::Word>& words = saved.last();
            auto height = [&words](const char* text) { return boxOf(words, QLatin1String(text)).height(); };
            QVERIFY(height("plain15") > 0 && height("plain11") > 0);
            // A heading's word, and plain text as high as it should be.
            const QList<QPair<const char*, const char*>> pairs{
                {"title0", "plain15"},  // h1 { font-size: 15pt }
                {"section0", "plain11"}, // h2 { font-size: 11pt }
                {"inner0", "plain12"},   // 12pt text within the h2
                {"minor0", "plain9"},    // an h4 without a size: the 9pt text around it
            };
            for (const auto& pair : pairs)
                QVERIFY2(qAbs(height(pair.first) - height(pair.second)) < 0.3,
                         qPrintable(QStringLiteral("desktop font %1pt: \"%2\" %3 pt high, \"%4\" %5 pt")
                                        .arg(size)
                                        .arg(QLatin1String(pair.first))
                                        .arg(height(pair.first))
                                        .arg(QLatin1String(pair.second))
                                        .arg(height(pair.second))));
        }
        const QString apart = PdfTools::wordsApart(saved.at(1), saved.at(0), 0.05);
        QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("desktop font 14pt against 9pt: %1").arg(apart)));
    }

    // A body sized in pixels with text sized in points within it, saved: each word as high as its
    // size in points against the body's text (9 pt), and a heading without a size its share of
    // that text.
    void pixelBodyKeepsInnerPointSizes()
    {
        HtmlPrinter printer;
        setUp(printer, m_out.path());
        const QString html = QStringLiteral(
            "<html><head><style>body { font-family: Arial; font-size: 12px } h2 { font-size: 14pt; margin: 0 } "
            ".big { font-size: 18pt }</style></head><body><p>bodyword</p>"
            "<h2>headingword</h2><p>a <span style=\"font-size: 12pt\">spanword</span></p><p class=\"big\">classword</p>"
            "<p style=\"font-size: 8pt\">smallword</p><h3>unsized</h3></body></html>");
        printer.addPage(html, {}, 1);
        const QString pdf = m_out.filePath(QStringLiteral("pixel-body.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QList<PdfTools::Word> words = PdfTools::words(pdf);
        auto height = [&words](const char* text) { return boxOf(words, QLatin1String(text)).height(); };
        const double body = height("bodyword");
        QVERIFY(body > 0);
        const QList<QPair<const char*, double>> sizes{
            {"headingword", 14}, {"spanword", 12}, {"classword", 18}, {"smallword", 8}, {"unsized", 9 * 1.2}};
        for (const auto& size : sizes)
            QVERIFY2(qAbs(height(size.first) / body - size.second / 9) < 0.03,
                     qPrintable(QStringLiteral("\"%1\" %2 pt high, the body's 9 pt text %3 pt: %4 pt, not %5 pt")
                                    .arg(QLatin1String(size.first))
                                    .arg(height(size.first))
                                    .arg(body)
                                    .arg(9 * height(size.first) / body)
                                    .arg(size.second)));
    }

    // A body's background colour fills each page's text area, below the last line too, not only
    // where text stands.
    void bodyBackgroundFillsThePage()
    {
        HtmlPrinter printer;
        setUp(printer, m_out.path());
        QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 10pt; background-color: #ffd27f\">");
        for (int n = 0; n < 70; ++n)
            html += QStringLiteral("<p>line%1 of the certificate</p>").arg(n);
        printer.addPage(html + QStringLiteral("</body>"), {}, 1);
        const QString pdf = m_out.filePath(QStringLiteral("background.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const int pages = PdfTools::pages(pdf);
        QVERIFY(pages >= 2);
        const int dpi = 36;
        const QList<QImage> images = PdfTools::pageImages(pdf, dpi, m_out.filePath(QStringLiteral("background-page")));
        QCOMPARE(images.size(), pages);
        for (int page = 1; page <= pages; ++page) {
            const QImage& drawn = images.at(page - 1);
            QVERIFY(!drawn.isNull());
            // The text area: the page less its margins of 10 mm and the footer's 15 mm; the
            // box four points inside it, its right side beside the lines' ends.
            const double scale = dpi / 72.0;
            const QRectF area = QRectF(points(kMarginMm), points(kMarginMm), drawn.width() / scale - 2 * points(kMarginMm),
                                       drawn.height() / scale - points(2 * kMarginMm + 15))
                                    .adjusted(4, 4, -4, -4);
            for (const QPointF& corner : {area.topRight(), QPointF(area.right(), area.center().y()), area.bottomRight()}) {
                const QColor pixel = drawn.pixelColor((corner * scale).toPoint());
                QVERIFY2(qAbs(pixel.red() - 0xff) < 12 && qAbs(pixel.green() - 0xd2) < 12 && qAbs(pixel.blue() - 0x7f) < 12,
                         qPrintable(QStringLiteral("page %1 at (%2, %3) pt: %4").arg(page).arg(corner.x()).arg(corner.y()).arg(pixel.name())));
            }
        }
    }

    // An image wider than the page in a paragraph and in a table's cell: made smaller to fit, its
    // proportions kept, the words around it whole and inside the page.
    void wideImagesFitTheirRoom()
    {
        HtmlPrinter printer;
        setUp(printer, m_out.path());
        const QString html = wideImages();
        printer.addPage(html, {}, 1);
        const QString pdf = m_out.filePath(QStringLiteral("wide.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QCOMPARE(PdfTools::pages(pdf), 1);
        const QList<PdfTools::Word> words = PdfTools::words(pdf);
        const QStringList differences =
            PdfTools::wordDifferences(html, words, {QStringLiteral("Footer"), QStringLiteral("1")});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        const int dpi = 72;
        const QImage page = PdfTools::pageImage(pdf, 1, dpi, m_out.filePath(QStringLiteral("wide-page")));
        QVERIFY(!page.isNull());
        const double textRight = page.width() - points(kMarginMm) + 0.5;
        for (const PdfTools::Word& word : words)
            QVERIFY2(word.box.right() <= textRight, qPrintable(QStringLiteral("\"%1\" ends at %2 pt, the text at %3 pt")
                                                                  .arg(word.text)
                                                                  .arg(word.box.right())
                                                                  .arg(textRight)));
        for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue)}) {
            const QRectF box = colourBox(page, colour, dpi);
            QVERIFY2(box.width() > 100 && box.left() >= points(kMarginMm) - 1 && box.right() <= textRight,
                     qPrintable(QStringLiteral("the %1 image from %2 to %3 pt").arg(colour.name()).arg(box.left()).arg(box.right())));
            QVERIFY2(qAbs(box.width() / box.height() - 5) < 0.2,
                     qPrintable(QStringLiteral("the %1 image %2 x %3 pt").arg(colour.name()).arg(box.width()).arg(box.height())));
        }
        // The neighbours of the image in the table keep their words on one line.
        const QRectF first = boxOf(words, QStringLiteral("Column1"));
        const QRectF reading = boxOf(words, QStringLiteral("reading"));
        QVERIFY2(qAbs(first.top() - reading.top()) < 1,
                 qPrintable(QStringLiteral("\"Column1\" at %1 pt, \"reading\" at %2 pt").arg(first.top()).arg(reading.top())));
    }

    // Images in table cells saved on screens of 96 and 144 dpi, measured on the page: each that
    // fits keeps its size in pixels of 1/96 inch, and the one wider than the page in a table
    // inside another fills the room of the text's width, its proportions kept.
    void imagesInCellsKeepTheirSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
    }
    void imagesInCellsKeepTheirSize()
    {
        QFETCH(int, dpi);
        const QString html = imagesInCells();
        const QList<QList<PdfTools::Word>> saved = savedOnScreen(QStringLiteral("cells"), html, dpi, 1);
        QCOMPARE(saved.size(), 1);
        const QStringList differences = PdfTools::wordDifferences(html, saved.first(), {QStringLiteral("Footer"), QStringLiteral("1")});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        const int drawDpi = 100;
        const QImage page = PdfTools::pageImage(m_out.filePath(QStringLiteral("cells-%1-0.pdf").arg(dpi)), 1, drawDpi,
                                                m_out.filePath(QStringLiteral("cells-page")));
        QVERIFY(!page.isNull());
        const double textWidth = points(210 - 2 * kMarginMm);
        // Each image's colour and its size in points (0 by 0: as wide as the text, five times as
        // wide as high).
        const QList<QPair<QColor, QSizeF>> images{{QColor(Qt::red), QSizeF(150, 37.5)},
                                                  {QColor(Qt::blue), QSizeF(375, 75)},
                                                  {QColor(Qt::magenta), QSizeF()},
                                                  {QColor(Qt::cyan), QSizeF(225, 60)},
                                                  {QColor(Qt::yellow), QSizeF(112.5, 22.5)}};
        for (const auto& image : images) {
            const QRectF box = colourBox(page, image.first, drawDpi);
            const QString what = QStringLiteral("the %1 image at %2 dpi: %3 x %4 pt")
                                     .arg(image.first.name())
                                     .arg(dpi)
                                     .arg(box.width())
                                     .arg(box.height());
            QVERIFY2(box.left() >= points(kMarginMm) - 1 && box.right() <= points(kMarginMm) + textWidth + 1, qPrintable(what));
            if (image.second.isValid()) {
                QVERIFY2(qAbs(box.width() - image.second.width()) <= 1.5 && qAbs(box.height() - image.second.height()) <= 1.5,
                         qPrintable(what));
            } else {
                QVERIFY2(box.width() >= 0.95 * textWidth && qAbs(box.width() / box.height() - 5) < 0.1, qPrintable(what));
            }
        }
    }
};

ORVALIS_TEST_MAIN(TestTemplateSizes)
#include "tst_templatesizes.moc"
