#include "PdfTools.h"
#include "TestHarness.h"

#include "certificates/HtmlPrinter.h"

#include <QHash>
#include <QtMath>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const int kRenderDpi = 150;

// Margins of 10 mm, the footer band of 10 mm and the spacing of 5 mm above it, as the
// certificate generator sets them.
const double kMarginMm = 10;
const double kFooterMm = 10;
const double kSpacingMm = 5;

double points(double mm)
{
    return mm / 25.4 * 72;
}

void setUp(HtmlPrinter& printer, int paper)
{
    printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    printer.printer()->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    printer.setHeaderHeight(0);
    printer.setFooterHeight(kFooterMm);
    printer.setFooter(QStringLiteral("<table width=\"100%\" style=\"font-family: Arial; font-size: 8pt;\"><tr>"
                                     "<td>Footer</td><td align=\"right\">Page &page;</td></tr></table>"));
}

const PdfTools::Word* findWord(const QList<PdfTools::Word>& words, const QString& text)
{
    for (const PdfTools::Word& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

// Below this brightness a pixel is drawn: a table's border lines are grey.
const int kDrawn = 200;

// Whether the pixel is drawn, as a border is.
bool drawn(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < kDrawn;
}

// The rows of pixels of the borders above and below the word in its cell: the first drawn pixels
// straight up from its top and straight down from its bottom, at its middle; -1 for none.
QPair<int, int> bordersAround(const QImage& page, const PdfTools::Word& word)
{
    const double scale = kRenderDpi / 72.0;
    const int x = qRound(word.box.center().x() * scale);
    int above = qFloor(word.box.top() * scale) - 1;
    while (above >= 0 && !drawn(page, x, above))
        --above;
    int below = qCeil(word.box.bottom() * scale) + 1;
    while (below < page.height() && !drawn(page, x, below))
        ++below;
    return qMakePair(above, below < page.height() ? below : -1);
}

double millimetres(double pixels)
{
    return pixels / kRenderDpi * 25.4;
}

} // namespace

// Page breaks in tables of a certificate's text: a row that a break would cut while it fits on
// a page goes whole to the next page, and the table it leaves ends at its last whole row.
class TestCertificateRowBreaks : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_out;

    // The HTML saved as a certificate is, on the paper, into a file named after the test row; empty
    // when it was not written.
    QString printed(const QString& html, int paper, const QString& name)
    {
        HtmlPrinter printer;
        setUp(printer, paper);
        printer.addPage(html, {}, 1);
        const QString pdf = m_out.filePath(QStringLiteral("%1-%2.pdf").arg(name, QTest::currentDataTag()));
        return printer.printToPdf(pdf) ? pdf : QString();
    }

private slots:
    // A table of result rows of one line with a tall row (a result with a long comment) that a
    // page break would cut: the tall row starts the next page, right below the repeated header
    // row; the row above it keeps the height its like has higher up, its border closing it, and
    // below it the page is blank down to the end of its content, no column border drawn there.
    void tallRowMovedLeavesNoEmptyBox_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("rowsAbove");
        QTest::addColumn<int>("commentLines");
        QTest::newRow("a4_14_lines") << int(QPageSize::A4) << 38 << 14;
        QTest::newRow("a4_30_lines") << int(QPageSize::A4) << 30 << 30;
        QTest::newRow("letter_14_lines") << int(QPageSize::Letter) << 36 << 14;
        QTest::newRow("letter_24_lines") << int(QPageSize::Letter) << 33 << 24;
    }
    void tallRowMovedLeavesNoEmptyBox()
    {
        QFETCH(int, paper);
        QFETCH(int, rowsAbove);
        QFETCH(int, commentLines);
        QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><h2>Results</h2>"
                                      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                      "<tr><th>Test</th><th>Result</th><th>Comment</th></tr>");
        for (int row = 0; row < rowsAbove; ++row)
            html += QStringLiteral("<tr><td>r%1</td><td>0.05</td><td>Pass</td></tr>").arg(row, 3, 10, QLatin1Char('0'));
        QStringList comment;
        for (int line = 0; line < commentLines; ++line)
            comment << QStringLiteral("c%1").arg(line, 2, 10, QLatin1Char('0'));
        html += QStringLiteral("<tr><td>tall</td><td>0.07</td><td>%1</td></tr>").arg(comment.join(QStringLiteral("<br>")));
        html += QStringLiteral("<tr><td>after</td><td>0.05</td><td>Pass</td></tr></table><p>End of results</p></body>");
        const QString pdf = printed(html, paper, QStringLiteral("tall"));
        QVERIFY(!pdf.isEmpty());

        double pageHeight = 0;
        const QList<PdfTools::Word> all = PdfTools::words(pdf, &pageHeight);
        QHash<QString, QList<int>> pagesOf;
        for (const PdfTools::Word& word : all)
            pagesOf[word.text] << word.page;
        const QString lastAbove = QStringLiteral("r%1").arg(rowsAbove - 1, 3, 10, QLatin1Char('0'));
        QCOMPARE(pagesOf.value(lastAbove), QList<int>{1});
        // The tall row whole on page 2, below the header row repeated there and above any other row.
        for (const QString& word : QStringList{QStringLiteral("tall")} + comment)
            QVERIFY2(pagesOf.value(word) == QList<int>{2},
                     qPrintable(QStringLiteral("%1 on pages %2").arg(word).arg(QString::number(pagesOf.value(word).value(0)))));
        const QList<QList<PdfTools::Word>> byPage = PdfTools::wordsByPage(pdf);
        const QList<PdfTools::Word>& second = byPage.at(1);
        const PdfTools::Word* header = findWord(second, QStringLiteral("Comment"));
        const PdfTools::Word* tall = findWord(second, QStringLiteral("tall"));
        QVERIFY2(header, "no header row on page 2");
        QVERIFY2(header->box.bottom() < tall->box.top(),
                 qPrintable(QStringLiteral("the header row at %1 pt, the tall row at %2 pt")
                                .arg(header->box.top())
                                .arg(tall->box.top())));
        for (const PdfTools::Word& word : second)
            QVERIFY2(!(word.text.startsWith(QLatin1Char('r')) && word.box.top() < tall->box.top()),
                     qPrintable(word.text + QStringLiteral(" above the tall row on page 2")));

        // The row above the tall row, at the page's end, against a row of the same text higher up.
        const QImage page = PdfTools::pageImage(pdf, 1, kRenderDpi, m_out.filePath(QStringLiteral("tall-page")));
        QVERIFY(!page.isNull());
        const PdfTools::Word* last = findWord(byPage.at(0), lastAbove);
        const PdfTools::Word* higher = findWord(byPage.at(0), QStringLiteral("r005"));
        QVERIFY(last && higher);
        const QPair<int, int> lastBorders = bordersAround(page, *last);
        const QPair<int, int> higherBorders = bordersAround(page, *higher);
        QVERIFY(higherBorders.first >= 0 && higherBorders.second >= 0);
        const int ownHeight = higherBorders.second - higherBorders.first;
        const int height = lastBorders.second < 0 ? page.height() : lastBorders.second - lastBorders.first;
        QVERIFY2(qAbs(height - ownHeight) <= 2,
                 qPrintable(QStringLiteral("the row above the moved row is %1 mm high, its like higher up %2 mm")
                                .arg(millimetres(height), 0, 'f', 1)
                                .arg(millimetres(ownHeight), 0, 'f', 1)));

        // Blank from just below where the row's own height ends it (and the table's frame below
        // it) down to the content's end, across the page's width within its margins.
        const double scale = kRenderDpi / 72.0;
        const double rowEnd = last->box.bottom() + (higherBorders.second - higher->box.bottom() * scale) / scale;
        const double contentEnd = pageHeight - points(kMarginMm + kFooterMm + kSpacingMm);
        const QRectF below(points(kMarginMm) - 1, rowEnd + 4, page.width() / scale - 2 * points(kMarginMm) + 2,
                           contentEnd - rowEnd - 5);
        QVERIFY2(below.height() > 0 && !PdfTools::inkIn(page, below, kRenderDpi, kDrawn),
                 qPrintable(QStringLiteral("something drawn between the last whole row's end at %1 mm and the "
                                           "content's end at %2 mm")
                                .arg(rowEnd / 72 * 25.4, 0, 'f', 1)
                                .arg(contentEnd / 72 * 25.4, 0, 'f', 1)));
    }

    // A table whose rows each hold a table of their own: every row that fits on a page stands
    // whole on one page, at every place a page break falls.
    void rowsWithNestedTablesStayWhole_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("innerRows");
        QTest::newRow("a4_60_of_3") << int(QPageSize::A4) << 60 << 3;
        QTest::newRow("a4_60_of_2") << int(QPageSize::A4) << 60 << 2;
        QTest::newRow("letter_60_of_3") << int(QPageSize::Letter) << 60 << 3;
        QTest::newRow("letter_45_of_5") << int(QPageSize::Letter) << 45 << 5;
    }
    void rowsWithNestedTablesStayWhole()
    {
        QFETCH(int, paper);
        QFETCH(int, rows);
        QFETCH(int, innerRows);
        QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><h2>Measurements</h2>"
                                      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                      "<tr><th>Figure</th><th>Readings</th></tr>");
        for (int row = 0; row < rows; ++row) {
            html += QStringLiteral("<tr><td>n%1</td><td><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                                   "width=\"100%\">")
                        .arg(row, 3, 10, QLatin1Char('0'));
            for (int inner = 0; inner < innerRows; ++inner)
                html += QStringLiteral("<tr><td>n%1i%2</td><td>reading n%1v%2</td></tr>")
                            .arg(row, 3, 10, QLatin1Char('0'))
                            .arg(inner);
            html += QStringLiteral("</table></td></tr>");
        }
        html += QStringLiteral("</table></body>");
        const QString pdf = printed(html, paper, QStringLiteral("nested"));
        QVERIFY(!pdf.isEmpty());

        // Each row's page: that of its first cell's word; every word of the row on it.
        QHash<QString, int> pageOfRow;
        QStringList split;
        int seen = 0;
        for (const PdfTools::Word& word : PdfTools::words(pdf)) {
            if (!word.text.startsWith(QLatin1Char('n')))
                continue;
            ++seen;
            const QString row = word.text.left(4);
            if (!pageOfRow.contains(row))
                pageOfRow.insert(row, word.page);
            else if (pageOfRow.value(row) != word.page && !split.contains(row))
                split << row;
        }
        QCOMPARE(seen, rows * (1 + 2 * innerRows));
        QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("%1 rows of %2 split across pages: %3")
                                                 .arg(split.size())
                                                 .arg(rows)
                                                 .arg(split.join(QStringLiteral(", ")))));
    }
};

ORVALIS_TEST_MAIN(TestCertificateRowBreaks)
#include "tst_certificaterowbreaks.moc"
