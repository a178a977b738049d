#include "TestHarness.h"
#include "TextDocuments.h"

#include "certificates/ImageFitting.h"
#include "certificates/TextLayoutBasics.h"
#include "certificates/TextSizes.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextObjectInterface>

namespace {

// A text area of A4 less 10 mm margins, in the layout's units.
const QSizeF kPage(190 / 25.4 * TextLayoutBasics::layoutDpi, 250 / 25.4 * TextLayoutBasics::layoutDpi);

// A pixel of the template in the layout's units.
double px(double pixels)
{
    return pixels * TextLayoutBasics::layoutDpi / 96;
}

// The document of the HTML with its images fitted as the pagination fits them: to the page before
// the layout, in their cells after it.
std::unique_ptr<QTextDocument> fitted(const QString& html)
{
    auto document = TextDocuments::read(html);
    TextSizes::write(document.get());
    ImageFitting::fitToPage(document.get(), kPage);
    document->setPageSize(QSizeF(kPage.width(), -1));
    document->documentLayout()->documentSize();
    ImageFitting::fitInCells(document.get());
    return document;
}

// The size of the document's first image (by its place in the text), in the layout's units.
QSizeF imageSize(QTextDocument* document, int nth = 0)
{
    QTextObjectInterface* images = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat() && nth-- == 0)
                return images->intrinsicSize(document, it.fragment().position(), it.fragment().charFormat());
        }
    }
    return QSizeF();
}

QString describe(const QSizeF& size)
{
    return QStringLiteral("%1 x %2 px").arg(size.width() * 96 / TextLayoutBasics::layoutDpi)
        .arg(size.height() * 96 / TextLayoutBasics::layoutDpi);
}

} // namespace

// Images made smaller where they do not fit, their proportions kept.
class TestImageFitting : public QObject
{
    Q_OBJECT
private slots:
    // Images too wide or too high for the page: the room's width or height at the most, their
    // proportions kept.
    void fitToThePage_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        const double pageWidth = kPage.width() / px(1);
        QTest::newRow("fits") << "<p><img src=\"a.png\" width=\"200\" height=\"50\"></p>" << 200.0 << 50.0;
        QTest::newRow("wider than the page") << "<p><img src=\"a.png\" width=\"1500\" height=\"300\"></p>"
                                             << pageWidth << pageWidth / 5;
        QTest::newRow("beside a margin") << "<p style=\"margin-left: 96px\"><img src=\"a.png\" width=\"1500\" height=\"300\"></p>"
                                         << pageWidth - 96 << (pageWidth - 96) / 5;
        QTest::newRow("higher than the page") << "<p><img src=\"a.png\" width=\"200\" height=\"2000\"></p>" << 0.0 << 0.0;
    }
    void fitToThePage()
    {
        QFETCH(QString, html);
        QFETCH(double, width);
        QFETCH(double, height);
        const auto document = fitted(html);
        const QSizeF size = imageSize(document.get());
        if (width > 0) {
            QVERIFY2(qAbs(size.width() - px(width)) <= px(1) && qAbs(size.height() - px(height)) <= px(1),
                     qPrintable(describe(size)));
        } else {
            // Higher than the page: on one page with its line, ten times as high as wide.
            QVERIFY2(size.height() < kPage.height() && size.height() > kPage.height() * 0.9, qPrintable(describe(size)));
            QVERIFY2(qAbs(size.height() / size.width() - 10) < 0.15, qPrintable(describe(size)));
        }
    }

    // Images in table cells: one in a table that fits keeps its size, whatever its line; one
    // wider than the room its cell can have is made smaller to that room, its proportions kept,
    // and its table fits the page.
    void imagesInCells_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("atLeast");
        const QString title = QStringLiteral("<h1 style=\"font-size: 15pt\">Electrical Safety Test Certificate of the "
                                             "Medical Equipment Inspected by the Service</h1>");
        // Kept whole: the size it has.
        QTest::newRow("logo beside a wrapping title")
            << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td><img src=\"a.png\" width=\"200\" "
               "height=\"50\"></td><td align=\"right\">" + title + "</td></tr></table>"
            << 200.0 << 0.0;
        QTest::newRow("image in a nested table")
            << "<table width=\"100%\"><tr><td><table><tr><td><img src=\"a.png\" width=\"500\" height=\"100\"></td>"
               "</tr></table></td></tr></table>"
            << 500.0 << 0.0;
        QTest::newRow("signature in a fixed column")
            << "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th width=\"20%\">Signature"
               "</th><td width=\"150\"><img src=\"a.png\" width=\"300\" height=\"80\"></td><td>Date</td></tr></table>"
            << 300.0 << 0.0;
        QTest::newRow("logo in an auto-width table")
            << "<table><tr><td><img src=\"a.png\" width=\"150\" height=\"30\"></td><td>Acme Testing Services Ltd, "
               "Unit 4 Riverside Business Park, Long Industrial Estate Road, Northtown NT1 2AB, United Kingdom</td></tr>"
               "</table>"
            << 150.0 << 0.0;
        // Made smaller: at least the share of the page's width given.
        QTest::newRow("wide image in a nested table")
            << "<table width=\"100%\"><tr><td><table><tr><td><img src=\"a.png\" width=\"1200\" height=\"240\"></td>"
               "</tr></table></td></tr></table>"
            << -1.0 << 0.95;
        QTest::newRow("wide image beside a wrapping title")
            << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td><img src=\"a.png\" width=\"1600\" "
               "height=\"320\"></td><td>" + title + "</td></tr></table>"
            << -1.0 << 0.25;
        QTest::newRow("wide image in a cell spanning columns")
            << "<table width=\"100%\" border=\"1\"><tr><td>Asset</td><td>Asset 1</td><td>Serial</td><td>SN1</td></tr>"
               "<tr><td>Photograph</td><td colspan=\"3\"><img src=\"a.png\" width=\"1200\" height=\"240\"></td></tr></table>"
            << -1.0 << 0.6;
        QTest::newRow("wide images side by side")
            << "<table width=\"100%\" border=\"1\"><tr><td><img src=\"a.png\" width=\"800\" height=\"160\"></td>"
               "<td><img src=\"a.png\" width=\"800\" height=\"160\"></td></tr></table>"
            << -1.0 << 0.45;
    }
    void imagesInCells()
    {
        QFETCH(QString, html);
        QFETCH(double, width);
        QFETCH(double, atLeast);
        const auto document = fitted(html);
        for (int nth = 0; !imageSize(document.get(), nth).isEmpty(); ++nth) {
            const QSizeF size = imageSize(document.get(), nth);
            if (width > 0) {
                QVERIFY2(qAbs(size.width() - px(width)) <= px(1), qPrintable(describe(size)));
                continue;
            }
            QVERIFY2(size.width() >= atLeast * kPage.width(), qPrintable(describe(size)));
            QVERIFY2(qAbs(size.width() / size.height() - 5) < 0.05, qPrintable(describe(size)));
        }
        QVERIFY2(document->documentLayout()->documentSize().width() <= kPage.width() + 2,
                 qPrintable(QString::number(document->documentLayout()->documentSize().width() / px(1))));
    }

    // An image wider than the page in the middle cell of three: as wide as its cell can be with
    // its neighbours' words on one line (more than half the page), its proportions kept, and the
    // table within the page.
    void wideImageInACell()
    {
        const auto document = fitted(QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><td>Column1 reading</td>"
            "<td><img src=\"a.png\" width=\"1200\" height=\"240\"></td><td>Column3 status</td></tr></table>"));
        const QSizeF size = imageSize(document.get());
        QVERIFY2(size.width() > kPage.width() / 2 && size.width() < kPage.width(), qPrintable(describe(size)));
        QVERIFY2(qAbs(size.width() / size.height() - 5) < 0.05, qPrintable(describe(size)));
        QVERIFY(document->documentLayout()->documentSize().width() <= kPage.width() + 2);
        for (const char* words : {"Column1 reading", "Column3 status"})
            QCOMPARE(document->findBlock(document->toPlainText().indexOf(QLatin1String(words))).layout()->lineCount(), 1);
    }
};

ORVALIS_TEST_MAIN(TestImageFitting)
#include "tst_imagefitting.moc"
