#include "PdfTools.h"
#include "TestHarness.h"

#include "certificates/CertificatePrinter.h"
#include "certificates/HtmlPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Three-digit keys: item007.
QString key(const QString& prefix, int n)
{
    return prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The body of a template: in Arial at 10 pt, or, as many an edited template, with no font and
// no size of its own.
QString body(const QString& html, bool arial)
{
    return (arial ? QStringLiteral("<body style=\"font-family: Arial; font-size: 10pt\">") : QStringLiteral("<body>")) + html
           + QStringLiteral("</body>");
}

// Numbered and bulleted notes of a few lines each under headings, so that items cross pages, and
// a table with a header row.
QString notes(bool arial)
{
    QString html = QStringLiteral("<h1>Certificate</h1><p>opening words of the certificate</p><h2>Notes</h2><ol>");
    auto item = [](int n) {
        QStringList words{key(QStringLiteral("item"), n)};
        for (int w = 0; w < 20 + (n % 3) * 9; ++w)
            words << key(QStringLiteral("w"), n) + QLatin1Char('a' + w % 26);
        return QStringLiteral("<li>%1</li>").arg(words.join(QLatin1Char(' ')));
    };
    for (int n = 1; n <= 45; ++n)
        html += item(n);
    html += QStringLiteral("</ol><h2>Remarks</h2><ul>");
    for (int n = 46; n <= 70; ++n)
        html += item(n);
    html += QStringLiteral("</ul><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th>Test</th>"
                           "<th>Reading</th></tr>");
    for (int row = 0; row < 30; ++row)
        html += QStringLiteral("<tr><td>%1t</td><td>%1v</td></tr>").arg(key(QStringLiteral("r"), row));
    return body(html + QStringLiteral("</table>"), arial);
}

// A picture higher than a page between two paragraphs, made smaller to fit one.
QString tallPicture(bool arial)
{
    return body(QStringLiteral("<p>before the picture</p><p><img src=\"tall.png\" width=\"300\" height=\"2400\"></p>"
                               "<p>after the picture</p>"),
                arial);
}

// Where a page drawn as pdftoppm draws it differs from another: the middle of the first pixel that
// does, in points from the page's top-left corner, (-1, -1) for pages of other sizes, or a null
// point.
QPointF firstDifference(const QImage& a, const QImage& b, int dpi)
{
    if (a.size() != b.size())
        return QPointF(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPointF(x + 0.5, y + 0.5) * 72.0 / dpi;
    return QPointF();
}

} // namespace

// A certificate does not take the look of the desktop it is made on: its text in a family of its
// own where its template names none, its list numbers in its items' font, its text black on
// white, so that its pages are the same under every desktop font and colour scheme.
class TestCertificateDesktop : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_out;

    // The template saved under the application's font and palette of the moment, as the
    // certificates' printer saves it, with a footer of no font or colour of its own.
    QString saved(const QString& html, const QString& name)
    {
        const std::unique_ptr<HtmlPrinter> printer = CertificatePrinter::newPrinter();
        printer->setFooter(QStringLiteral("<p>Footer of page &page;</p>"));
        printer->printer()->setPageSize(QPageSize(QPageSize::A4));
        printer->setResourceFolder(m_out.path());
        printer->addPage(html, {}, 1);
        const QString pdf = m_out.filePath(name);
        return printer->printToPdf(pdf) ? pdf : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        QVERIFY(QDir(m_out.path()).mkpath(QStringLiteral("ResourceFiles")));
        QVERIFY(QFile::copy(QStringLiteral(ORVALIS_SOURCE_DIR "/ResourceFiles/halvern.jpg"),
                            m_out.filePath(QStringLiteral("ResourceFiles/halvern.jpg"))));
        QImage tall(QSize(30, 240), QImage::Format_RGB32);
        tall.fill(Qt::red);
        QVERIFY(tall.save(m_out.filePath(QStringLiteral("tall.png"))));
    }

    // The same template saved under the desktop's own font and palette and under another's: the
    // same words in the same places, the same pages drawn.
    void pagesAloofFromTheDesktop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("arial");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("dark");
        const QList<QPair<const char*, QFont>> fonts{
            {"serif_14pt", QFont(QStringLiteral("DejaVu Serif"), 14)},
            {"narrow_11pt", QFont(QStringLiteral("Nimbus Sans Narrow"), 11)},
        };
        for (const char* kind : {"notes", "tallPicture"}) {
            for (const bool arial : {false, true}) {
                for (const auto& font : fonts)
                    QTest::addRow("%s_%s_%s", kind, arial ? "arial" : "nofont", font.first)
                        << QString::fromLatin1(kind) << arial << font.second << false;
                QTest::addRow("%s_%s_dark", kind, arial ? "arial" : "nofont")
                    << QString::fromLatin1(kind) << arial << QApplication::font() << true;
            }
        }
    }
    void pagesAloofFromTheDesktop()
    {
        QFETCH(QString, kind);
        QFETCH(bool, arial);
        QFETCH(QFont, font);
        QFETCH(bool, dark);
        const QString html = kind == QLatin1String("notes") ? notes(arial) : tallPicture(arial);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString own = saved(html, tag + QStringLiteral("-own.pdf"));
        QVERIFY(!own.isEmpty());

        const QFont desktopFont = QApplication::font();
        const QPalette desktopPalette = QApplication::palette();
        QApplication::setFont(font);
        if (dark) {
            QPalette palette = desktopPalette;
            palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
            palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
            QApplication::setPalette(palette);
        }
        const QString other = saved(html, tag + QStringLiteral("-other.pdf"));
        QApplication::setFont(desktopFont);
        QApplication::setPalette(desktopPalette);
        QVERIFY(!other.isEmpty());

        const QList<PdfTools::Word> ownWords = PdfTools::words(own);
        QVERIFY(!ownWords.isEmpty());
        const QString apart = PdfTools::wordsApart(PdfTools::words(other), ownWords, 0.05);
        QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("under the other desktop, against its own: %1").arg(apart)));
        const int dpi = 50;
        const QList<QImage> ownPages = PdfTools::pageImages(own, dpi, m_out.filePath(QStringLiteral("own")));
        const QList<QImage> otherPages = PdfTools::pageImages(other, dpi, m_out.filePath(QStringLiteral("other")));
        QVERIFY(!ownPages.isEmpty());
        QCOMPARE(otherPages.size(), ownPages.size());
        for (int page = 0; page < ownPages.size(); ++page) {
            const QPointF at = firstDifference(otherPages.at(page), ownPages.at(page), dpi);
            QVERIFY2(at.isNull(), qPrintable(QStringLiteral("page %1 drawn otherwise from (%2, %3) pt")
                                                 .arg(page + 1)
                                                 .arg(at.x())
                                                 .arg(at.y())));
        }
    }
};

ORVALIS_TEST_MAIN(TestCertificateDesktop)
#include "tst_certificatedesktop.moc"
