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
};

ORVALIS_TEST_MAIN(TestImageFitting)
#include "tst_imagefitting.moc"
