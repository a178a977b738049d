#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "PrintDialogAnswers.h"
#include "TestHarness.h"
#include "TextDocuments.h"

#include "certificates/GraphPageLayout.h"
#include "certificates/HtmlPrinter.h"
#include "certificates/TextLayoutBasics.h"
#include "certificates/TextPagination.h"
#include "support/ScratchFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QTextTable>
#include <QTest>

#include <qwt_plot.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sched.h>
#include <sys/mount.h>

ORVALIS_CHILD_CASE(paperOfSystemLocale)
{
    HtmlPrinter printer;
    const QPageSize::PageSizeId id = printer.printer()->pageLayout().pageSize().id();
    return id == QPageSize::Letter ? 1 : id == QPageSize::A4 ? 2 : 3;
}

namespace {
// A plot whose drawing kills the program: a save killed midway, its first page written.
class KillingPlot : public QwtPlot
{
public:
    void drawItems(QPainter*, const QRectF&, const QwtScaleMap[QwtPlot::axisCnt]) const override
    {
        ::raise(SIGKILL);
    }
};

QString someCertificateText()
{
    QString html;
    for (int i = 0; i < 400; ++i)
        html += QStringLiteral("<p>Line %1 of a certificate that fills more than one page</p>").arg(i);
    return html;
}
} // namespace

// Saves a certificate of a text page and a graph page as the file, and is killed while it draws
// the graph.
static int killedWhileSavingAs(const QString& target)
{
    HtmlPrinter printer;
    KillingPlot plot;
    plot.resize(600, 300);
    printer.addPage(someCertificateText(), {QPointer<QwtPlot>(&plot)}, 1);
    printer.printToPdf(target);
    return 1;
}

ORVALIS_CHILD_CASE(killedWhileSaving)
{
    return killedWhileSavingAs(TestHarness::childArguments().value(0));
}

// Mounts a small file system (256 KiB) on the folder in a mount namespace of this process alone;
// false, with the reason printed, when none can be mounted here.
static bool mountSmallFileSystem(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=256k") != 0) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// Fills the folder's file system up but for 4 KiB, a fraction of a certificate.
static bool fillButFourKiB(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    return filler.resize(filler.size() - 4096);
}

const QByteArray earlierCertificate("the earlier certificate");

// Writes the earlier file of that name.
static bool writeEarlier(const QString& target)
{
    QFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(earlierCertificate) == earlierCertificate.size();
}

static bool earlierUnchanged(const QString& target)
{
    QFile file(target);
    return file.open(QIODevice::ReadOnly) && file.readAll() == earlierCertificate;
}

// Saves a certificate of several pages as the file and prints the reason the save gives.
static bool savedSayingWhy(const QString& target)
{
    HtmlPrinter printer;
    printer.addPage(someCertificateText(), {}, 1);
    const bool saved = printer.printToPdf(target);
    std::printf("reason: %s\n", qPrintable(printer.errorString()));
    std::fflush(stdout);
    return saved;
}

// Saves a certificate over an earlier file (or, with "new" as the second argument, where there is
// none) on a file system of its own, mounted in a mount namespace of this process alone, that
// holds the earlier file and less than the new one needs. Prints the reason the save gives; 0
// when it failed with the earlier file unchanged (or none) and nothing else left there, 77 when
// no file system can be mounted.
ORVALIS_CHILD_CASE(saveOnFullDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    const bool earlier = TestHarness::childArguments().value(1) != QLatin1String("new");
    const QByteArray path = QFile::encodeName(folder);
    if (!mountSmallFileSystem(folder))
        return 77;
    const QString target = folder + QStringLiteral("/certificate.pdf");
    if ((earlier && !writeEarlier(target)) || !fillButFourKiB(folder))
        return 4;
    const bool saved = savedSayingWhy(target);
    const bool unchanged = earlier ? earlierUnchanged(target) : !QFile::exists(target);
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    ::umount(path.constData());
    if (saved)
        return 1;
    if (!unchanged)
        return 2;
    const QStringList kept = earlier ? QStringList{QStringLiteral("certificate.pdf"), QStringLiteral("filler")}
                                     : QStringList{QStringLiteral("filler")};
    return left == kept ? 0 : 3;
}

// Saves a certificate whose scratch folder lies on a file system of its own, mounted in a mount
// namespace of this process alone over the cache folder's scratch folders and filled up but for
// a fraction of a certificate, while the file chosen lies on another disk that has room. Prints
// the reason the save gives; 0 when it failed with the earlier file unchanged (or, with "new" as
// the second argument, where there was none, with no file), 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(saveWithFullScratchDisk)
{
    const QString target = TestHarness::childArguments().value(0) + QStringLiteral("/certificate.pdf");
    const bool earlier = TestHarness::childArguments().value(1) != QLatin1String("new");
    const QString root = Zv::ScratchFolder::root();
    if ((earlier && !writeEarlier(target)) || !QDir().mkpath(root))
        return 4;
    if (!mountSmallFileSystem(root))
        return 77;
    if (!Zv::ScratchFolder::path().startsWith(root + QLatin1Char('/')) || !fillButFourKiB(root))
        return 4;
    if (savedSayingWhy(target))
        return 1;
    return (earlier ? earlierUnchanged(target) : !QFile::exists(target)) ? 0 : 2;
}

// Where the user's cache folder cannot be written (a file stands where a folder of its path
// belongs), with the system's temporary folder the one given.
static void withoutCacheFolder(const QString& temporary)
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(TestHarness::rootDir() + QStringLiteral("/cache-blocker/cache")));
    qputenv("TMPDIR", QFile::encodeName(temporary));
}

// The save killed midway of killedWhileSaving, where the cache folder cannot be written.
ORVALIS_CHILD_CASE(killedWhileSavingWithoutCache)
{
    withoutCacheFolder(TestHarness::childArguments().value(1));
    return killedWhileSavingAs(TestHarness::childArguments().value(0));
}

// A start where the cache folder cannot be written: it clears what killed copies left.
ORVALIS_CHILD_CASE(startWithoutCache)
{
    withoutCacheFolder(TestHarness::childArguments().value(0));
    Zv::ScratchFolder::clearLeftovers();
    return 0;
}

class TestHtmlPrinter : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    static bool near(const QRectF& a, const QRectF& b)
    {
        return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01 && qAbs(a.width() - b.width()) < 0.01
               && qAbs(a.height() - b.height()) < 0.01;
    }

    static QString page(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text); }

    // The page of each word of the PDF that the pattern matches whole; a word found twice is
    // named in `twice`.
    static QHash<QString, int> pageOfWords(const QString& pdf, const QRegularExpression& which, QString* twice)
    {
        QHash<QString, int> pageOf;
        for (const PdfTools::Word& word : PdfTools::words(pdf)) {
            if (!which.match(word.text).hasMatch())
                continue;
            if (pageOf.contains(word.text))
                *twice = word.text;
            pageOf.insert(word.text, word.page);
        }
        return pageOf;
    }

    // The page number of each page of the PDF, from its footer, in page order.
    static QString pageNumbers(const QString& pdf)
    {
        QStringList numbers;
        const QRegularExpression number(QStringLiteral("Page (\\d+) of doc"));
        for (const QString& text : PdfTools::pageTexts(pdf))
            numbers << number.match(text).captured(1);
        return numbers.join(QLatin1Char(' '));
    }

    static void setUp(HtmlPrinter& printer)
    {
        printer.setHeaderHeight(0);
        printer.setFooterHeight(10);
        printer.setDateFormat(QStringLiteral("MM-dd-yyyy"));
        printer.setFooter(QStringLiteral("<table width=\"100%\" style=\"font-family: Arial; font-size: 8pt;\"><tr>"
                                         "<td>Footer</td><td align=\"right\">Page &page; of doc</td></tr></table>"));
    }

private slots:
    // In printed and PDF output every document starts on an odd page; the preview shows no
    // blank pages. Page numbers restart with every document.
    void documentsStartOnOddPages()
    {
        HtmlPrinter printer;
        setUp(printer);
        printer.addPage(page(QStringLiteral("First document")), {}, 1);
        printer.addPage(page(QStringLiteral("Second document")), {}, 1);
        printer.addPage(QString(), {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("three.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QCOMPARE(PdfTools::pages(pdf), 5);
        QVERIFY(PdfTools::text(pdf, 1).contains(QStringLiteral("First document")));
        QVERIFY(PdfTools::text(pdf, 1).contains(QStringLiteral("Page 1 of doc")));
        QVERIFY(PdfTools::text(pdf, 2).trimmed().isEmpty());
        QVERIFY(PdfTools::text(pdf, 3).contains(QStringLiteral("Second document")));
        QVERIFY(PdfTools::text(pdf, 3).contains(QStringLiteral("Page 1 of doc")));
        // An empty document still has its page with the footer.
        QVERIFY(PdfTools::text(pdf, 5).contains(QStringLiteral("Page 1 of doc")));

        // The preview's printer gets the pages without blanks.
        const QString preview = m_dir.filePath(QStringLiteral("preview.pdf"));
        QPrinter previewPrinter(QPrinter::ScreenResolution);
        previewPrinter.setOutputFormat(QPrinter::PdfFormat);
        previewPrinter.setOutputFileName(preview);
        printer.print(&previewPrinter);
        QCOMPARE(PdfTools::pages(preview), 3);
        QCOMPARE(previewPrinter.pageLayout().pageSize().id(), printer.printer()->pageLayout().pageSize().id());
    }

    void twoPageDocumentsNeedNoBlank()
    {
        HtmlPrinter printer;
        setUp(printer);
        const QString longText = QStringLiteral("<p style=\"page-break-after: always\">One</p><p>Two</p>");
        printer.addPage(longText, {}, 1);
        printer.addPage(longText, {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QCOMPARE(PdfTools::pages(pdf), 4);
        QVERIFY(PdfTools::text(pdf, 2).contains(QStringLiteral("Page 2 of doc")));
        QVERIFY(PdfTools::text(pdf, 3).contains(QStringLiteral("Page 1 of doc")));
    }

    // Graph pages follow the text pages: four plots at three a page make two graph pages.
    void graphPages()
    {
        HtmlPrinter printer;
        setUp(printer);
        std::vector<std::unique_ptr<QwtPlot>> plots;
        QList<QPointer<QwtPlot>> graphs;
        for (int i = 0; i < 4; ++i) {
            plots.emplace_back(new QwtPlot(QwtText(QStringLiteral("Plot number %1").arg(i + 1))));
            plots.back()->resize(600, 300);
            graphs << plots.back().get();
        }
        printer.addPage(page(QStringLiteral("Text page")), graphs, 3);
        const QString pdf = m_dir.filePath(QStringLiteral("graphs.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QCOMPARE(PdfTools::pages(pdf), 3);
        const QString second = PdfTools::text(pdf, 2);
        QVERIFY(second.contains(QStringLiteral("Plot number 1")));
        QVERIFY(second.contains(QStringLiteral("Plot number 3")));
        QVERIFY(!second.contains(QStringLiteral("Plot number 4")));
        QVERIFY(PdfTools::text(pdf, 3).contains(QStringLiteral("Plot number 4")));
        QVERIFY(PdfTools::text(pdf, 3).contains(QStringLiteral("Page 3 of doc")));

        // A destroyed plot leaves its slot empty.
        plots[3].reset();
        QVERIFY(printer.printToPdf(pdf));
        QCOMPARE(PdfTools::pages(pdf), 3);
        QVERIFY(!PdfTools::text(pdf, 3).contains(QStringLiteral("Plot number")));
    }

    // Every line is printed on one page only, also a heading whose space above it begins on the
    // page before while its text starts the next, and the pages keep their order; in the PDF and
    // in the preview's pages.
    void everyLineOnOnePage()
    {
        HtmlPrinter printer;
        setUp(printer);
        QString html;
        QStringList lines;
        for (int part = 1; part <= 40; ++part) {
            lines << QStringLiteral("Part %1").arg(part);
            html += QStringLiteral("<h2>Part %1</h2>").arg(part);
            for (int line = 1; line <= 3; ++line) {
                lines << QStringLiteral("Line %1.%2").arg(part).arg(line);
                html += QStringLiteral("<p>Line %1.%2</p>").arg(part).arg(line);
            }
        }
        printer.addPage(html, {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("lines.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QPrinter previewPrinter(QPrinter::ScreenResolution);
        const QString preview = m_dir.filePath(QStringLiteral("lines-preview.pdf"));
        previewPrinter.setOutputFormat(QPrinter::PdfFormat);
        previewPrinter.setOutputFileName(preview);
        printer.print(&previewPrinter);
        for (const QString& file : {pdf, preview}) {
            const QStringList pages = PdfTools::pageTexts(file);
            QVERIFY2(pages.size() > 2, qPrintable(file));
            int lastPage = 0;
            for (const QString& line : qAsConst(lines)) {
                const QRegularExpression exact(QStringLiteral("^\\s*%1\\s*$").arg(QRegularExpression::escape(line)),
                                               QRegularExpression::MultilineOption);
                QList<int> on;
                for (int page = 0; page < pages.size(); ++page) {
                    if (exact.match(pages.at(page)).hasMatch())
                        on << page + 1;
                }
                QVERIFY2(on.size() == 1, qPrintable(QStringLiteral("%1 on pages %2 of %3").arg(line).arg(on.size()).arg(file)));
                QVERIFY2(on.first() >= lastPage, qPrintable(line));
                lastPage = on.first();
            }
            for (int page = 1; page <= pages.size(); ++page)
                QVERIFY(pages.at(page - 1).contains(QStringLiteral("Page %1 of doc").arg(page)));
        }
    }

    // Long paragraphs and tables with lines of many words, pushed down in small steps so that
    // their lines end the pages at every height: in the PDF read back, every word stands once,
    // inside the page's text area, in the order written; a table's header row heads each page
    // it continues on, and no word of it is broken.
    void longTextOnce_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("a4") << int(QPageSize::A4);
    }
    void longTextOnce()
    {
        QFETCH(int, paper);
        const int variants = 12;
        HtmlPrinter printer;
        setUp(printer);
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        // The words in the order written, each once: a paragraph's, a cell's.
        QList<QStringList> written;
        int next = 0;
        auto words = [&next](int count) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QStringLiteral("w%1").arg(next++, 5, 10, QLatin1Char('0'));
            return list;
        };
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\">");
            for (int filler = 0; filler < v; ++filler)
                html += QStringLiteral("<div style=\"font-size: 2pt\">&nbsp;</div>");
            for (int paragraph = 0; paragraph < 3; ++paragraph) {
                const QStringList text = words(13 * 30);
                written << text;
                html += QStringLiteral("<p>%1</p>").arg(text.join(QLatin1Char(' ')));
            }
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                   "<tr><th>Heading</th><th>Amplitude</th><th>Commentary</th></tr>");
            for (int row = 0; row < 50; ++row) {
                const QStringList first = words(1);
                const QStringList second = words(2);
                const QStringList third = words(row % 3 == 0 ? 30 : 4);
                written << first << second << third;
                html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                            .arg(first.join(QLatin1Char(' ')), second.join(QLatin1Char(' ')), third.join(QLatin1Char(' ')));
            }
            html += QStringLiteral("</table></body>");
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("long-text.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        double pageHeight = 0;
        const QList<PdfTools::Word> read = PdfTools::words(pdf, &pageHeight);
        QVERIFY(!read.isEmpty());
        // The text area in points: below the top margin, above the footer band and its spacing.
        const double mm = 72 / 25.4;
        const double top = 10 * mm - 0.5;
        const double bottom = pageHeight - (10 + 10 + 5) * mm + 0.5;

        QHash<QString, const PdfTools::Word*> found;
        QHash<int, int> headings;
        QSet<int> tablePages;
        for (const PdfTools::Word& word : read) {
            if (word.text == QLatin1String("Heading"))
                ++headings[word.page];
            if (!word.text.startsWith(QLatin1Char('w')))
                continue;
            if (const PdfTools::Word* before = found.value(word.text))
                QFAIL(qPrintable(QStringLiteral("%1 on pages %2 and %3 at %4")
                                     .arg(word.text).arg(before->page).arg(word.page).arg(word.box.top())));
            found.insert(word.text, &word);
            QVERIFY2(word.box.top() >= top && word.box.bottom() <= bottom,
                     qPrintable(QStringLiteral("%1 on page %2 at %3").arg(word.text).arg(word.page).arg(word.box.top())));
        }
        QCOMPARE(found.size(), next);
        // In order: page by page, line by line, word by word along the line; a table's cells
        // along their rows.
        auto before = [](const PdfTools::Word* a, const PdfTools::Word* b) {
            if (a->page != b->page)
                return a->page < b->page;
            if (qAbs(a->box.top() - b->box.top()) > 1)
                return a->box.top() < b->box.top();
            return a->box.left() < b->box.left();
        };
        const PdfTools::Word* last = nullptr;
        for (const QStringList& group : qAsConst(written)) {
            for (const QString& word : group) {
                const PdfTools::Word* at = found.value(word);
                if (last)
                    QVERIFY2(before(last, at), qPrintable(word));
                last = at;
                if (group.size() < 13 * 30)
                    tablePages << at->page;
            }
        }
        // The header row on every page with a row of its table, above the first row there.
        for (int page : qAsConst(tablePages))
            QVERIFY2(headings.value(page) == 1, qPrintable(QStringLiteral("page %1: %2 headings").arg(page).arg(headings.value(page))));
        // No word broken: the header's words whole.
        int whole = 0;
        for (const PdfTools::Word& word : read) {
            if (word.text == QLatin1String("Amplitude") || word.text == QLatin1String("Commentary"))
                ++whole;
            else
                QVERIFY2(!word.text.startsWith(QLatin1String("Ampli")) && !word.text.startsWith(QLatin1String("Comm")),
                         qPrintable(word.text));
        }
        QCOMPARE(whole, 2 * tablePages.size());
    }

    // A table whose words whole reach past the page only by its cell paddings and borders is
    // made smaller until it fits, its words and those of the table below it whole; on Letter and
    // A4. The cell padding is chosen so that the text of the cells ends within the page while
    // the table's frame does not, so much that the layout breaking anywhere where needed would
    // break its words.
    void tableOverflowingByItsPadding_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("a4") << int(QPageSize::A4);
    }
    void tableOverflowingByItsPadding()
    {
        QFETCH(int, paper);
        HtmlPrinter printer;
        setUp(printer);
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        const QString words = QStringLiteral("<td>Measurement</td><td>Temperature</td><td>Resistance</td>"
                                             "<td>Amplitude</td><td>Frequency</td><td>Capacitance</td>"
                                             "<td>Inductance</td><td>Sawtooth</td>");
        auto html = [&words](int padding) {
            return QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><table border=\"1\" "
                                  "cellspacing=\"0\" cellpadding=\"%1\" width=\"100%\"><tr>%2</tr><tr>%2</tr></table>"
                                  "<p>Below</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                  "<tr><th>Status</th><th>Minimum</th><th>Maximum</th><th>Comment</th></tr>"
                                  "<tr><td>Passed</td><td>Lowest</td><td>Highest</td><td>Checked</td></tr></table></body>")
                .arg(padding)
                .arg(words);
        };
        // The text area as the printer lays it out: the paper less the margins and the footer.
        QPrinter* device = printer.printer();
        const double mm = device->logicalDpiX() / 25.4;
        const QSizeF area(device->paperRect(QPrinter::DevicePixel).width() - 20 * mm,
                          device->paperRect(QPrinter::DevicePixel).height() - 35 * mm);
        // The first table of the HTML laid out on the area with the wrap mode: how far right the
        // text of its cells reaches, and whether a cell's one word takes more than a line.
        auto measure = [&](int padding, QTextOption::WrapMode wrap, double* textRight, bool* broken) {
            QTextDocument document;
            document.setHtml(html(padding));
            document.setUseDesignMetrics(true);
            document.documentLayout()->setPaintDevice(device);
            document.setPageSize(area);
            QTextFrameFormat root = document.rootFrame()->frameFormat();
            root.setMargin(0);
            document.rootFrame()->setFrameFormat(root);
            QTextOption option = document.defaultTextOption();
            option.setWrapMode(wrap);
            document.setDefaultTextOption(option);
            auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
            *textRight = 0;
            *broken = false;
            for (QTextBlock block = document.findBlock(table->firstPosition()); block.position() <= table->lastPosition();
                 block = block.next()) {
                *textRight = qMax(*textRight, document.documentLayout()->blockBoundingRect(block).right());
                *broken = *broken || block.layout()->lineCount() > 1;
            }
        };
        int chosen = 0;
        for (int padding = 1; padding < 120 && chosen == 0; ++padding) {
            double textRight = 0;
            double unused = 0;
            bool broken = false;
            bool whole = false;
            measure(padding, QTextOption::WordWrap, &textRight, &whole);
            measure(padding, QTextOption::WrapAtWordBoundaryOrAnywhere, &unused, &broken);
            if (textRight < area.width() && broken)
                chosen = padding;
        }
        QVERIFY2(chosen > 0, "no padding makes the frame alone reach past the page");
        printer.addPage(html(chosen), {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("padded.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QStringList differences =
            PdfTools::wordDifferences(html(chosen), PdfTools::words(pdf), {"Footer", "Page", "1", "of", "doc"});
        QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("padding %1: ").arg(chosen) + differences.join(QStringLiteral(", "))));
    }

    // A table too wide for the page even at its smallest text (a word wider than the page) may
    // break its words; the table beside it and the paragraphs keep theirs whole.
    void oneTableTooWideBreaksOnlyItsWords()
    {
        HtmlPrinter printer;
        setUp(printer);
        const QString html = QStringLiteral(
            "<body style=\"font-family: Arial; font-size: 9pt\"><p>Opening paragraph of ordinary words</p>"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><td>%1</td><td>Short</td></tr></table>"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
            "<tr><th>Status</th><th>Amplitude</th><th>Minimum</th><th>Maximum</th><th>Comment</th></tr>"
            "<tr><td>Passed</td><td>Sawtooth</td><td>Lowest</td><td>Highest</td><td>Checked</td></tr></table>"
            "<p>Closing paragraph of ordinary words</p></body>")
                                 .arg(QString(400, QLatin1Char('W')));
        printer.addPage(html, {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("too-wide.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QStringList differences =
            PdfTools::wordDifferences(html, PdfTools::words(pdf), {"Footer", "Page", "1", "of", "doc"});
        // The word wider than the page is broken: its pieces and its whole are the differences.
        differences = differences.filter(QRegularExpression(QStringLiteral("^(?!stray \"W+\"|missing \"W+\")")));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral(", "))));
    }

    // A row of a table that a page break would cut while it fits on a page goes whole to the
    // next page, below the repeated header row; the variants push the table down in small steps
    // so that the breaks fall at every height of its rows.
    void rowsStayOnOnePage()
    {
        const int variants = 16;
        HtmlPrinter printer;
        setUp(printer);
        int next = 0;
        QList<QStringList> rows;
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\">");
            for (int filler = 0; filler < v; ++filler)
                html += QStringLiteral("<div style=\"font-size: 3pt\">&nbsp;</div>");
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                   "<tr><th>Figure</th><th>Energy</th><th>Comment</th></tr>");
            for (int row = 0; row < 45; ++row) {
                QStringList cells;
                for (int i = 0; i < 6; ++i)
                    cells << QStringLiteral("x%1").arg(next++, 5, 10, QLatin1Char('0'));
                rows << cells;
                // Rows of two lines, and a taller one every third: its comment of four lines.
                html += row % 3 == 1 ? QStringLiteral("<tr><td>%1</td><td>%2 J -<br>%3 J</td><td>%4<br>%5<br>%6<br>more</td></tr>")
                                     : QStringLiteral("<tr><td>%1</td><td>%2 J -<br>%3 J</td><td>%4 %5 %6</td></tr>");
                for (const QString& cell : qAsConst(cells))
                    html = html.arg(cell);
            }
            html += QStringLiteral("</table></body>");
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("rows.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QString twice;
        const QHash<QString, int> pageOf = pageOfWords(pdf, QRegularExpression(QStringLiteral("^x\\d+$")), &twice);
        QVERIFY2(twice.isEmpty(), qPrintable(twice));
        QCOMPARE(pageOf.size(), next);
        int moved = 0;
        for (const QStringList& row : qAsConst(rows)) {
            for (const QString& cell : row)
                QVERIFY2(pageOf.value(cell) == pageOf.value(row.first()),
                         qPrintable(QStringLiteral("%1 on page %2, %3 on page %4").arg(row.first()).arg(pageOf.value(row.first()))
                                        .arg(cell).arg(pageOf.value(cell))));
            ++moved;
        }
        QCOMPARE(moved, rows.size());
    }

    // A table whose first row is <th> cells repeats that row at the top of every page it
    // continues on, also where the template's style prints <th> in plain text; a row that only
    // begins with a <th> (a row heading) is not a header row.
    void headerCellRowRepeated_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<bool>("repeated");
        const QString heads = QStringLiteral("<tr><th>HeadA</th><th>HeadB</th><th>HeadC</th></tr>");
        QTest::newRow("plain th") << QStringLiteral("th { font-weight: normal; background-color: #dddddd }") << heads
                                  << true;
        QTest::newRow("th of a plain span") << QString()
                                            << QStringLiteral("<tr><th><span style=\"font-weight: normal\">HeadA</span>"
                                                              "</th><th>HeadB</th><th></th></tr>")
                                            << true;
        QTest::newRow("row heading") << QStringLiteral("th { font-weight: normal }")
                                     << QStringLiteral("<tr><th>HeadA</th><td>HeadB</td><td>HeadC</td></tr>") << false;
    }
    void headerCellRowRepeated()
    {
        QFETCH(QString, style);
        QFETCH(QString, firstRow);
        QFETCH(bool, repeated);
        HtmlPrinter printer;
        setUp(printer);
        QString html = QStringLiteral("<html><head><style>%1</style></head><body style=\"font-size: 10pt\">"
                                      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">%2")
                           .arg(style, firstRow);
        for (int row = 0; row < 150; ++row)
            html += QStringLiteral("<tr><td>r%1</td><td>value</td><td>remark</td></tr>").arg(row, 3, 10, QLatin1Char('0'));
        html += QStringLiteral("</table></body></html>");
        printer.addPage(html, {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("th-rows.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QList<QList<PdfTools::Word>> pages = PdfTools::wordsByPage(pdf);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (int page = 0; page < pages.size(); ++page) {
            double firstRowTop = 1e9;
            QList<double> headTops;
            for (const PdfTools::Word& word : pages.at(page)) {
                if (word.text.startsWith(QLatin1Char('r')) && word.text.size() == 4)
                    firstRowTop = qMin(firstRowTop, word.box.top());
                else if (word.text == QLatin1String("HeadA"))
                    headTops << word.box.top();
            }
            const QString where = QStringLiteral("page %1: %2 heads").arg(page + 1).arg(headTops.size());
            if (page > 0 && !repeated) {
                QVERIFY2(headTops.isEmpty(), qPrintable(where));
                continue;
            }
            QVERIFY2(headTops.size() == 1 && headTops.first() < firstRowTop, qPrintable(where));
        }
    }

    // The print dialog's choices go to the print: collated copies come out as whole sets, one
    // after the other, each from an odd page as every document, so that no copy begins on the
    // back of the one before, and copies without Collate page by page; a page range counts each
    // document's own pages and prints no page past a document's last (a document of two pages
    // behind one of three). A file saved after such a print holds every document's pages once,
    // in order, each document from an odd page.
    void printThenSave_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("twoDocuments");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("saved");
        const QString one = QStringLiteral("1 2 3");
        const QString both = QStringLiteral("1 2 3  1 2");
        QTest::newRow("two collated") << 2 << true << 0 << 0 << false << QStringLiteral("1 2 3  1 2 3") << one;
        QTest::newRow("page 2 twice collated") << 2 << true << 2 << 2 << false << QStringLiteral("2  2") << one;
        QTest::newRow("two documents, two collated")
            << 2 << true << 0 << 0 << true << QStringLiteral("1 2 3  1 2 3  1 2 1 2") << both;
        QTest::newRow("two not collated") << 2 << false << 0 << 0 << false << QStringLiteral("1 1 2 2 3 3") << one;
        QTest::newRow("pages 2 to 2") << 1 << true << 2 << 2 << false << QStringLiteral("2") << one;
        QTest::newRow("pages 2 to 3 twice") << 2 << true << 2 << 3 << false << QStringLiteral("2 3 2 3") << one;
        QTest::newRow("two documents, pages 2 to 3") << 1 << true << 2 << 3 << true << QStringLiteral("2 3 2") << both;
        QTest::newRow("two documents, page 3") << 1 << true << 3 << 3 << true << QStringLiteral("3") << both;
        QTest::newRow("two documents, pages 3 to 3 twice")
            << 2 << false << 3 << 3 << true << QStringLiteral("3 3") << both;
    }
    void printThenSave()
    {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, twoDocuments);
        QFETCH(QString, printed);
        QFETCH(QString, saved);
        HtmlPrinter printer;
        setUp(printer);
        printer.addPage(QStringLiteral("<p style=\"page-break-after: always\">Sheet one</p>"
                                       "<p style=\"page-break-after: always\">Sheet two</p><p>Sheet three</p>"),
                        {}, 1);
        if (twoDocuments)
            printer.addPage(QStringLiteral("<p style=\"page-break-after: always\">Leaf one</p><p>Leaf two</p>"), {}, 1);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString print = m_dir.filePath(name + QStringLiteral("-printed.pdf"));
        ModalAnswerer answerer;
        PrintDialogAnswers::printToFile(answerer, print, {copies, collate, from, to});
        printer.printWithDialog();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(pageNumbers(print), printed);

        const QString file = m_dir.filePath(name + QStringLiteral("-saved.pdf"));
        QVERIFY(printer.printToPdf(file));
        QCOMPARE(pageNumbers(file), saved);
        const QStringList pages = PdfTools::pageTexts(file);
        QVERIFY(pages.value(0).contains(QStringLiteral("Sheet one")));
        QVERIFY(pages.value(2).contains(QStringLiteral("Sheet three")));
        QCOMPARE(pages.value(5).contains(QStringLiteral("Leaf two")), twoDocuments);

        // The preview draws the first document's pages with every word where the saved file has
        // it, and where the print it began with holds them whole, where the print has it.
        QPrinter preview(QPrinter::ScreenResolution);
        preview.setOutputFormat(QPrinter::PdfFormat);
        preview.setOutputFileName(m_dir.filePath(name + QStringLiteral("-preview.pdf")));
        printer.print(&preview);
        const auto firstDocument = [](const QString& pdf) {
            QList<PdfTools::Word> words = PdfTools::words(pdf);
            words.erase(std::remove_if(words.begin(), words.end(), [](const PdfTools::Word& word) { return word.page > 3; }),
                        words.end());
            return words;
        };
        const QList<PdfTools::Word> previewed = firstDocument(preview.outputFileName());
        QVERIFY(!previewed.isEmpty());
        QString apart = PdfTools::wordsApart(firstDocument(file), previewed, 0.05);
        QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("saved against the preview: ") + apart));
        if (printed.startsWith(QStringLiteral("1 2 3"))) {
            apart = PdfTools::wordsApart(firstDocument(print), previewed, 0.05);
            QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("printed against the preview: ") + apart));
        }
    }

    // A test's table of settings (a caption in bold above sixteen rows of a name and a value, a
    // third of a page high) stands whole on one page with its caption, wherever the page ends
    // above it or within it.
    void settingsTableStaysWithItsCaption()
    {
        const int variants = 20;
        HtmlPrinter printer;
        setUp(printer);
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><p>Variant %1</p>").arg(v);
            for (int filler = 0; filler < 20 + 3 * v; ++filler)
                html += QStringLiteral("<div>Filler %1</div>").arg(filler);
            html += QStringLiteral("<p><b>Settings%1</b></p><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">").arg(v);
            for (int row = 0; row < 16; ++row)
                html += QStringLiteral("<tr><th width=\"30%\">Setting %1</th><td>v%2s%1</td></tr>").arg(row).arg(v);
            html += QStringLiteral("</table><p>After</p></body>");
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("settings.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QString twice;
        const QHash<QString, int> pageOf =
            pageOfWords(pdf, QRegularExpression(QStringLiteral("^(Settings\\d+|v\\d+s\\d+)$")), &twice);
        QVERIFY2(twice.isEmpty(), qPrintable(twice));
        for (int v = 0; v < variants; ++v) {
            const int caption = pageOf.value(QStringLiteral("Settings%1").arg(v));
            QVERIFY2(caption > 0, qPrintable(QString::number(v)));
            QStringList apart;
            for (int row = 0; row < 16; ++row) {
                const QString value = QStringLiteral("v%1s%2").arg(v).arg(row);
                if (pageOf.value(value) != caption)
                    apart << QStringLiteral("%1 on page %2").arg(value).arg(pageOf.value(value));
            }
            QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("caption of variant %1 on page %2, ").arg(v).arg(caption)
                                                 + apart.join(QStringLiteral(", "))));
        }
    }

    // The signature's table (its name and date, its image beside the label) stands whole on one
    // page with its heading, wherever the page ends above it.
    void signatureStaysWithItsLabel()
    {
        const int variants = 24;
        HtmlPrinter printer;
        setUp(printer);
        printer.setResourceFolder(QStringLiteral(ORVALIS_SOURCE_DIR));
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><p>Variant %1</p>").arg(v);
            for (int filler = 0; filler < 60 + 2 * v; ++filler)
                html += QStringLiteral("<div style=\"font-size: 6pt\">Filler %1</div>").arg(filler);
            html += QStringLiteral("<h2>Signature</h2><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                   "<tr><th width=\"20%\">Tested by</th><td width=\"30%\">Jo Tester</td><th width=\"20%\">Date"
                                   "</th><td width=\"30%\">03-02-2024</td></tr><tr><th>Signed</th><td colspan=\"3\">"
                                   "<img src=\"ResourceFiles/halvern.jpg\" height=\"40\"></td></tr></table></body>");
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("signature.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QHash<QString, QList<int>> pagesOf;
        for (const PdfTools::Word& word : PdfTools::words(pdf)) {
            if (word.text == QLatin1String("Signature") || word.text == QLatin1String("Tested")
                || word.text == QLatin1String("Signed") || word.text == QLatin1String("03-02-2024"))
                pagesOf[word.text] << word.page;
        }
        const QList<int> images = PdfTools::imagePages(pdf);
        QCOMPARE(images.size(), variants);
        auto listed = [](const QList<int>& pages) {
            QStringList numbers;
            for (int page : pages)
                numbers << QString::number(page);
            return numbers.join(QLatin1Char(' '));
        };
        for (const QString& word : {"Signature", "Tested", "Signed", "03-02-2024"})
            QVERIFY2(pagesOf.value(word) == images, qPrintable(QStringLiteral("%1 on pages %2, the images on %3")
                                                                   .arg(word, listed(pagesOf.value(word)), listed(images))));
    }

    // A table cell's paragraph that a page break cuts, its lines reaching the page's end (no
    // cell padding, border or spacing), pushed down in steps over a line: every line stands once
    // in the PDF, not also clipped out of sight at the bottom of the page before.
    void cellLinesAtPageEndOnce()
    {
        const int variants = 12;
        HtmlPrinter printer;
        setUp(printer);
        int next = 0;
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\">");
            for (int filler = 0; filler < 66; ++filler)
                html += QStringLiteral("<div>Filler</div>");
            html += QStringLiteral("<div style=\"font-size: %1pt\">&nbsp;</div>").arg(1 + v);
            QStringList text;
            for (int i = 0; i < 1400; ++i)
                text << QStringLiteral("z%1").arg(next++, 6, 10, QLatin1Char('0'));
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr>"
                                   "<td width=\"10%\" style=\"font-size: 3pt\">Beside</td><td><p>%1</p></td></tr></table></body>")
                        .arg(text.join(QLatin1Char(' ')));
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("cell-lines.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QHash<QString, int> pageOf;
        for (const PdfTools::Word& word : PdfTools::words(pdf)) {
            if (!word.text.startsWith(QLatin1Char('z')))
                continue;
            QVERIFY2(!pageOf.contains(word.text), qPrintable(QStringLiteral("%1 on pages %2 and %3")
                                                                 .arg(word.text).arg(pageOf.value(word.text)).arg(word.page)));
            pageOf.insert(word.text, word.page);
        }
        QCOMPARE(pageOf.size(), next);
    }

    // A table inside a table's cell stands off the layout's grid by a fraction of a unit (its
    // cell's padding and spacing), and the layout draws it rounded, half a unit lower: a
    // paragraph of it that ends right where a page begins reached into that page's slice, and
    // the layout drew its last line but one again there, above the page's top (clipped, but in
    // the PDF's text). Small pages, so that the page ends between two paragraphs of the inner
    // table: every word in the PDF stands once, inside the page's text area. The same for the
    // text of a cell beside a table that begins within a row of the table around it (a table
    // begun in a header cell, its cell's text left open), whose top border a page continuing it
    // draws again: the band cuts that text.
    void innerTableParagraphAtPageEndOnce_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("paragraphs of a table in a padded cell")
            << "<table cellpadding=\"3\"><tr><td>Saw>wtoo/td></td><td>th<table><tr><td><div>Sawtooth</div>"
               "<div>Aboound-cous15019 w150 w></div><div>oound-cous_/w9150 wlw9 w150 w</div></td></tr></table></td></tr></table>";
        QTest::newRow("a table left open in a header cell")
            << "<table cellpadding><tr><th>h><th>IT_<table><tr>06<tr><td>Row 1/><td>ong MingMedmwraps here</td>>posnetrueype-engine<br></table></table>";
        QTest::newRow("a cell's text beside a table's head")
            << "<ht<<ts</h2><table border=\"1\" cellpadding=\"3\"><tr><th>Figuth><thtd></tr><td>Fig. 12</td><td>135.>t><th>h><tr><td>oment<bres</td></tr><br>of<br>lin<><td> 12</tdyyyyy)th><th>h><tr><td>oment<bryyyyyy)th><th>h><tr><td>oment<br";
    }
    void innerTableParagraphAtPageEndOnce()
    {
        QFETCH(QString, html);
        const auto document = TextDocuments::read(html);
        // A page of 3750 x 2000 layout units, with margins of 10 mm.
        const QSizeF page(3750, 2000);
        TextPagination pagination;
        pagination.paginate(document.get(), page);
        QVERIFY2(pagination.pageCount() > 1, qPrintable(QString::number(pagination.pageCount())));
        // The words as the layout's lines hold them.
        int words = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                words += block.text().mid(line.textStart(), line.textLength()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            }
        }
        const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(QTest::currentDataTag())));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(TextPagination::layoutDpi);
            const double margin = 10;
            writer.setPageSize(QPageSize(QSizeF(page.width() / TextPagination::layoutDpi * 25.4 + 2 * margin,
                                                page.height() / TextPagination::layoutDpi * 25.4 + 2 * margin),
                                         QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
            QPainter painter(&writer);
            for (int p = 0; p < pagination.pageCount(); ++p) {
                if (p > 0)
                    writer.newPage();
                pagination.drawPage(&painter, p);
            }
        }
        double pageHeight = 0;
        const QList<PdfTools::Word> read = PdfTools::words(pdf, &pageHeight);
        const double margin = 10 / 25.4 * 72;
        QStringList outside;
        for (const PdfTools::Word& word : read) {
            if (word.box.top() < margin - 1 || word.box.bottom() > pageHeight - margin + 1)
                outside << QStringLiteral("%1 on page %2 at %3").arg(word.text).arg(word.page).arg(word.box.top());
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
        QCOMPARE(read.size(), words);
    }

    // A table's height is the least it takes, as a browser takes it: given lower than its rows
    // (the layout made its frame that height), the text after it stood over its rows, or its
    // rows were not drawn at all; given higher, it keeps it.
    void tableHeightIsTheLeast_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("kept");
        QTest::newRow("lower than its row") << "height=\"5\"" << false;
        QTest::newRow("none") << "height=\"0\"" << false;
        QTest::newRow("no value") << "height" << false;
        QTest::newRow("higher than its row") << "height=\"2000\"" << true;
    }
    void tableHeightIsTheLeast()
    {
        QFETCH(QString, height);
        QFETCH(bool, kept);
        const auto document = TextDocuments::read(
            QStringLiteral("<table %1 border=\"1\"><tr><td>cell</td></tr></table><p>after</p>").arg(height));
        TextPagination pagination;
        pagination.paginate(document.get(), QSizeF(3750, 2000));
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        const QString text = document->toPlainText();
        const QRectF cell = layout->blockBoundingRect(document->findBlock(text.indexOf(QStringLiteral("cell"))));
        const QRectF after = layout->blockBoundingRect(document->findBlock(text.indexOf(QStringLiteral("after"))));
        const QRectF table = layout->frameBoundingRect(TextDocuments::tables(document->rootFrame()).value(0));
        const QString where = QStringLiteral("table from %1, cell %2 to %3, text after from %4")
                                  .arg(table.top()).arg(cell.top()).arg(cell.bottom()).arg(after.top());
        QVERIFY2(after.top() >= cell.bottom(), qPrintable(where));
        // Kept: the table reaches well below its row.
        QVERIFY2((after.top() - table.top() > 2 * (cell.bottom() - table.top())) == kept, qPrintable(where));
    }

    // A paragraph with a background that goes on over three pages, drawn page by page onto an
    // image (the layout's units scaled down): its background lies behind every line on each
    // page its lines stand on, where the layout's drawing of the page leaves the paragraph to
    // the lines drawn one by one. Filler above moves the paragraph's first page break over a line.
    void continuedBlockBackground()
    {
        const QColor background(0xff, 0xcc, 0x00);
        QStringList text;
        for (int i = 0; i < 400; ++i)
            text << QStringLiteral("w%1").arg(i);
        // Image pixels a layout unit.
        const double scale = 0.08;
        for (int filler = 120; filler < 140; filler += 4) {
            QTextDocument document;
            document.setHtml(QStringLiteral("<body style=\"font-family: Arial; font-size: 9pt\"><div>Above</div>"
                                            "<div style=\"margin-top: %1px; font-size: 1px\">&nbsp;</div>"
                                            "<p style=\"background-color: #ffcc00; margin: 0\">%2</p></body>")
                                 .arg(filler)
                                 .arg(text.join(QLatin1Char(' '))));
            document.setUseDesignMetrics(true);
            QTextFrameFormat root = document.rootFrame()->frameFormat();
            root.setMargin(0);
            document.rootFrame()->setFrameFormat(root);
            TextPagination pagination;
            pagination.paginate(&document, QSizeF(300 / scale, 200 / scale));
            QTextBlock paragraph = document.findBlock(document.toPlainText().indexOf(QStringLiteral("w0 ")));
            QTextLayout* layout = paragraph.layout();
            QVERIFY(layout && layout->lineCount() > 0);
            QVERIFY2(pagination.pageCount() >= 4, qPrintable(QString::number(pagination.pageCount())));
            const QRectF rect = document.documentLayout()->blockBoundingRect(paragraph);
            int drawn = 0;
            for (int page = 0; page < pagination.pageCount(); ++page) {
                const TextPagination::Page& slice = pagination.pages().at(page);
                QImage image(300, 200, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.scale(scale, scale);
                pagination.drawPage(&painter, page);
                painter.end();

                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const double top = rect.top() + line.y();
                    if (top < slice.top - 0.5 || top >= slice.bottom - 0.5)
                        continue;
                    ++drawn;
                    // Behind the line, right of its text: the background.
                    const int y = int((top - slice.top + slice.headHeight() + line.height() * 0.75) * scale);
                    bool filled = false;
                    int free = 0;
                    for (int x = int((rect.left() + line.naturalTextWidth()) * scale) + 2; x < int(rect.right() * scale) - 1 && !filled;
                         ++x, ++free)
                        filled = image.pixelColor(x, y) == background;
                    QVERIFY2(filled || free == 0, qPrintable(QStringLiteral("filler %1, page %2: line %3 at %4 without background")
                                                                 .arg(filler).arg(page).arg(i).arg(top)));
                }
            }
            QCOMPARE(drawn, layout->lineCount());
        }
    }

    // Wherever the page ends, a heading stands on the page of the table it heads, a caption and
    // a table's header row on the page of the row below them, and a table longer than a page
    // flows on; every line shows once and the page numbers count the pages printed. The
    // variants push the same sections down in small steps over a whole page, and are printed
    // as one run of documents.
    void keepsHeadingsWithWhatTheyHead()
    {
        const int variants = 110;
        HtmlPrinter printer;
        setUp(printer);
        QStringList tableItems;
        QString longTable = QStringLiteral("<h2>Long table</h2><table border=\"1\"><tr><th>Item</th></tr>");
        for (int item = 1; item <= 90; ++item) {
            tableItems << QStringLiteral("Item %1").arg(item);
            longTable += QStringLiteral("<tr><td>Item %1</td></tr>").arg(item);
        }
        longTable += QStringLiteral("</table>");
        for (int v = 0; v < variants; ++v) {
            QString html = QStringLiteral("<p>Variant %1</p>").arg(v);
            for (int filler = 0; filler < v; ++filler)
                html += QStringLiteral("<div style=\"font-size: 6pt\">Filler %1</div>").arg(filler);
            html += QStringLiteral("<h2>Heading</h2><table border=\"1\"><tr><th>Name</th><th>Value</th></tr>"
                                   "<tr><td>First row</td><td>1</td></tr><tr><td>Second row</td><td>2</td></tr></table>"
                                   "<p><b>Caption</b></p><table border=\"1\"><tr><th>Left</th><th>Right</th></tr>"
                                   "<tr><td>Below</td><td>3</td></tr></table>")
                    + longTable + QStringLiteral("<p>Closing</p>");
            printer.addPage(html, {}, 1);
        }
        const QString pdf = m_dir.filePath(QStringLiteral("variants.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QStringList texts = PdfTools::pageTexts(pdf);

        // Each variant's pages: from the page with its name to the page before the next name.
        const QRegularExpression variantName(QStringLiteral("^Variant (\\d+)$"), QRegularExpression::MultilineOption);
        QList<QStringList> pagesOf;
        for (const QString& text : texts) {
            const QRegularExpressionMatch name = variantName.match(text);
            if (name.hasMatch()) {
                QCOMPARE(name.captured(1).toInt(), pagesOf.size());
                pagesOf.append(QStringList());
            }
            if (!text.trimmed().isEmpty() && !pagesOf.isEmpty())
                pagesOf.last() << text;
        }
        QCOMPARE(pagesOf.size(), variants);
        for (int v = 0; v < variants; ++v) {
            const QStringList& pages = pagesOf.at(v);
            // The pages (from 1) of a line standing alone.
            auto pagesOfLine = [&pages](const QString& line) {
                const QRegularExpression exact(QStringLiteral("^\\s*%1\\s*$").arg(line), QRegularExpression::MultilineOption);
                QList<int> on;
                for (int page = 0; page < pages.size(); ++page) {
                    if (exact.match(pages.at(page)).hasMatch())
                        on << page + 1;
                }
                return on;
            };
            // The page of a line that must be on one page only.
            auto pageOf = [&pagesOfLine, v](const QString& line) {
                const QList<int> on = pagesOfLine(line);
                if (on.size() != 1)
                    qWarning("variant %d: %s on %d pages", v, qPrintable(line), int(on.size()));
                return on.size() == 1 ? on.first() : -1;
            };
            const QString tag = QStringLiteral("variant %1").arg(v);
            const int heading = pageOf(QStringLiteral("Heading"));
            QVERIFY2(heading > 0, qPrintable(tag));
            QVERIFY2(pageOf(QStringLiteral("First row\\s+1")) == heading, qPrintable(tag));
            // The header row again on the next page when the last row goes there.
            const QList<int> rowPages{heading, pageOf(QStringLiteral("Second row\\s+2"))};
            QVERIFY2(pagesOfLine(QStringLiteral("Name\\s+Value")) == (rowPages.last() == heading ? rowPages.mid(1) : rowPages),
                     qPrintable(tag));
            const int caption = pageOf(QStringLiteral("Caption"));
            QVERIFY2(caption > 0, qPrintable(tag));
            QVERIFY2(pageOf(QStringLiteral("Left\\s+Right")) == caption, qPrintable(tag));
            QVERIFY2(pageOf(QStringLiteral("Below\\s+3")) == caption, qPrintable(tag));
            const int longTableHeading = pageOf(QStringLiteral("Long table"));
            // The long table's header row heads each page it stands on.
            const QList<int> itemHeader = pagesOfLine(QStringLiteral("Item"));
            QVERIFY2(longTableHeading > 0 && itemHeader.value(0) == longTableHeading
                         && pageOf(QStringLiteral("Item 1")) == longTableHeading,
                     qPrintable(tag));
            for (int filler = 0; filler < v; ++filler)
                QVERIFY2(pageOf(QStringLiteral("Filler %1").arg(filler)) > 0, qPrintable(tag));
            int last = 0;
            QList<int> itemPages;
            for (const QString& item : qAsConst(tableItems)) {
                const int page = pageOf(item);
                QVERIFY2(page >= last, qPrintable(tag + QLatin1Char(' ') + item));
                last = page;
                if (!itemPages.contains(page))
                    itemPages << page;
            }
            QVERIFY2(itemHeader == itemPages, qPrintable(tag));
            QVERIFY2(pageOf(QStringLiteral("Closing")) == pages.size(), qPrintable(tag));
            for (int page = 1; page <= pages.size(); ++page)
                QVERIFY2(pages.at(page - 1).contains(QStringLiteral("Page %1 of doc").arg(page)), qPrintable(tag));
        }
    }

    // A header band set is drawn on the text pages, with the page's number, above the content;
    // graph pages keep its room empty; the footer band is below the content on every page, and
    // nothing reaches into the header band. On portrait and landscape papers, one graph a page and
    // three stacked, in a saved file and a print at 300 dpi.
    void bandsOnEveryPaper_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("dpi"); // 0: saved
        QTest::newRow("a4_one") << int(QPageSize::A4) << int(QPageLayout::Portrait) << 1 << 0;
        QTest::newRow("letter_stacked") << int(QPageSize::Letter) << int(QPageLayout::Portrait) << 3 << 0;
        QTest::newRow("a5_landscape_one") << int(QPageSize::A5) << int(QPageLayout::Landscape) << 1 << 0;
        QTest::newRow("a5_landscape_stacked_300_dpi") << int(QPageSize::A5) << int(QPageLayout::Landscape) << 3 << 300;
    }
    void bandsOnEveryPaper()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(int, perPage);
        QFETCH(int, dpi);
        HtmlPrinter printer;
        setUp(printer);
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        printer.printer()->setPageOrientation(QPageLayout::Orientation(orientation));
        printer.setHeaderHeight(10);
        printer.setHeader(QStringLiteral("<p style=\"font-family: Arial; font-size: 8pt;\">Heading of page &page;</p>"));
        std::vector<std::unique_ptr<QwtPlot>> owned;
        QList<QPointer<QwtPlot>> graphs;
        for (int i = 0; i < 4; ++i) {
            owned.emplace_back(new QwtPlot(QwtText(QStringLiteral("Plot number %1").arg(i + 1))));
            graphs << owned.back().get();
        }
        printer.addPage(page(QStringLiteral("Text page")), graphs, perPage);
        const QString pdf = m_dir.filePath(QStringLiteral("bands-%1.pdf").arg(QLatin1String(QTest::currentDataTag())));
        if (dpi == 0) {
            QVERIFY(printer.printToPdf(pdf));
        } else {
            QPrinter device(QPrinter::HighResolution);
            device.setResolution(dpi);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdf);
            printer.print(&device);
        }
        double pageHeight = 0;
        int pages = 0;
        const QList<PdfTools::Word> words = PdfTools::words(pdf, &pageHeight, &pages);
        QVERIFY(pages >= 2);
        // The header band's bottom and the footer band's top, in points: 10 mm margins, 10 mm bands.
        const double headerBottom = 20 / 25.4 * 72;
        const double footerTop = pageHeight - headerBottom;
        QStringList wrong;
        for (int page = 1; page <= pages; ++page) {
            QStringList heading;
            for (const PdfTools::Word& word : words) {
                if (word.page != page)
                    continue;
                if (word.box.bottom() <= headerBottom + 0.5)
                    heading << word.text;
                else if (word.box.top() < headerBottom + 2 && word.box.bottom() < footerTop)
                    wrong << QStringLiteral("\"%1\" on page %2 reaches into the header band").arg(word.text).arg(page);
            }
            const QString expected = page == 1 ? QStringLiteral("Heading of page 1") : QString();
            if (heading.join(QLatin1Char(' ')) != expected)
                wrong << QStringLiteral("page %1 is headed \"%2\"").arg(page).arg(heading.join(QLatin1Char(' ')));
            if (!PdfTools::text(pdf, page).contains(QStringLiteral("Page %1 of doc").arg(page)))
                wrong << QStringLiteral("page %1 has no footer").arg(page);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A document at one graph a page: two a page where two fit at a readable size, else one;
    // its text pages and graph pages counted alike by the page numbers.
    void graphsTwoAPage_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("plots");
        QTest::addColumn<QList<QList<int>>>("pages");
        QTest::newRow("portrait") << int(QPageLayout::Portrait) << 5 << QList<QList<int>>{{1, 2}, {3, 4}, {5}};
        QTest::newRow("portrait_one") << int(QPageLayout::Portrait) << 1 << QList<QList<int>>{{1}};
        QTest::newRow("landscape") << int(QPageLayout::Landscape) << 3 << QList<QList<int>>{{1}, {2}, {3}};
    }
    void graphsTwoAPage()
    {
        QFETCH(int, orientation);
        QFETCH(int, plots);
        QFETCH(QList<QList<int>>, pages);
        HtmlPrinter printer;
        setUp(printer);
        printer.printer()->setPageOrientation(QPageLayout::Orientation(orientation));
        std::vector<std::unique_ptr<QwtPlot>> owned;
        QList<QPointer<QwtPlot>> graphs;
        for (int i = 0; i < plots; ++i) {
            owned.emplace_back(new QwtPlot(QwtText(QStringLiteral("Plot number %1").arg(i + 1))));
            graphs << owned.back().get();
        }
        printer.addPage(page(QStringLiteral("Text page")), graphs, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("two-a-page.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QStringList texts = PdfTools::pageTexts(pdf);
        QCOMPARE(texts.size(), 1 + pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QString& text = texts.at(1 + i);
            QVERIFY(text.contains(QStringLiteral("Page %1 of doc").arg(2 + i)));
            for (int plot = 1; plot <= plots; ++plot)
                QVERIFY2(text.contains(QStringLiteral("Plot number %1\n").arg(plot)) == pages.at(i).contains(plot),
                         qPrintable(QStringLiteral("page %1: %2").arg(2 + i).arg(text)));
        }
    }

    // Graphs stacked on a page stand 4 mm apart, each a third of the content less the gaps high,
    // on paper at any resolution as in the preview drawn at the screen's: read back from the
    // page drawn at 10 pixels a millimetre, where each graph is a dark box.
    void stackedGraphsApart_data()
    {
        QTest::addColumn<int>("dpi"); // 0: the printer's own, as a saved file is written
        QTest::addColumn<int>("paper");
        QTest::newRow("preview") << -1 << int(QPageSize::A4);
        QTest::newRow("300_dpi") << 300 << int(QPageSize::A4);
        QTest::newRow("600_dpi_letter") << 600 << int(QPageSize::Letter);
        QTest::newRow("saved") << 0 << int(QPageSize::A4);
        QTest::newRow("saved_letter") << 0 << int(QPageSize::Letter);
    }
    void stackedGraphsApart()
    {
        QFETCH(int, dpi);
        QFETCH(int, paper);
        HtmlPrinter printer;
        setUp(printer);
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        std::vector<std::unique_ptr<QwtPlot>> plots;
        QList<QPointer<QwtPlot>> graphs;
        for (int i = 0; i < 3; ++i) {
            plots.emplace_back(new QwtPlot);
            for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
                plots.back()->enableAxis(axis, false);
            plots.back()->setPalette(QPalette(Qt::black));
            plots.back()->canvas()->setPalette(QPalette(Qt::black));
            graphs << plots.back().get();
        }
        printer.addPage(QString(), graphs, 3);
        const QString pdf = m_dir.filePath(QStringLiteral("stacked-%1.pdf").arg(QTest::currentDataTag()));
        if (dpi == 0) {
            QVERIFY(printer.printToPdf(pdf));
        } else {
            QPrinter other(dpi < 0 ? QPrinter::ScreenResolution : QPrinter::HighResolution);
            if (dpi > 0)
                other.setResolution(dpi);
            other.setOutputFormat(QPrinter::PdfFormat);
            other.setOutputFileName(pdf);
            printer.print(&other);
        }
        QCOMPARE(PdfTools::pages(pdf), 2);
        const QImage image = PdfTools::pageImage(pdf, 2, 254, m_dir.filePath(QStringLiteral("stacked")));
        QVERIFY(!image.isNull());
        // Rows more than half dark are a graph's, the footer's line (a few rows) left out.
        QList<QPair<int, int>> boxes; // first and last row
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                dark += qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 96;
            }
            if (dark * 2 < image.width())
                continue;
            if (!boxes.isEmpty() && boxes.last().second == y - 1)
                boxes.last().second = y;
            else
                boxes.append(qMakePair(y, y));
        }
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const QPair<int, int>& box) { return box.second - box.first < 10; }),
                    boxes.end());
        QString found;
        for (const auto& box : qAsConst(boxes))
            found += QStringLiteral(" %1-%2 mm").arg(box.first / 10.0).arg((box.second + 1) / 10.0);
        QVERIFY2(boxes.size() == 3, qPrintable(found));
        // Paper height less the margins (10 mm each), the footer band (10 mm) and its spacing
        // (5 mm), less two gaps.
        const double paperHeight = paper == QPageSize::A4 ? 297 : 279.4;
        const double box = (paperHeight - 35 - 2 * 4) / 3;
        QVERIFY2(qAbs(boxes.first().first / 10.0 - 10) < 0.3, qPrintable(found));
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(qAbs((boxes.at(i).second + 1 - boxes.at(i).first) / 10.0 - box) < 0.3, qPrintable(found));
            if (i > 0)
                QVERIFY2(qAbs((boxes.at(i).first - boxes.at(i - 1).second - 1) / 10.0 - 4) < 0.3, qPrintable(found));
        }
    }

    // The graph boxes in the content rectangle (here in millimetres, a gap of 15 and a spacing
    // of 5): at one a page each keeps the proportions of a lone graph; stacked ones fill their
    // slots.
    void graphBoxes_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("graphs");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");
        // Two a page, each keeping the lone proportions, the pair as high as the content.
        auto twoAPage = [](const char* name, double width, double height) {
            const double lone = width * width / height;
            const double high = (height - 5) / 2;
            const double wide = width * high / lone;
            QTest::newRow(name) << QSizeF(width, height) << 1 << 5 << 2 << QRectF((width - wide) / 2, 0, wide, high)
                                << QRectF((width - wide) / 2, high + 5, wide, high);
        };
        twoAPage("a4_portrait", 190, 262);
        twoAPage("letter_portrait", 195.9, 244.4);
        // Two would keep less than two thirds of the lone width.
        QTest::newRow("a4_landscape") << QSizeF(277, 175) << 1 << 5 << 1 << QRectF(0, 0, 277, 175) << QRectF();
        // Two fit at the lone size: the second below the first with the spacing.
        QTest::newRow("a4_portrait_no_footer") << QSizeF(190, 277) << 1 << 2 << 2
                                               << QRectF(0, 0, 190, 190.0 * 190 / 277)
                                               << QRectF(0, 190.0 * 190 / 277 + 5, 190, 190.0 * 190 / 277);
        QTest::newRow("single_graph") << QSizeF(190, 262) << 1 << 1 << 1 << QRectF(0, 0, 190, 190.0 * 190 / 262)
                                      << QRectF();
        const double slot = (262.0 - 2 * 15) / 3;
        QTest::newRow("stacked_three") << QSizeF(190, 262) << 3 << 4 << 3 << QRectF(0, 0, 190, slot)
                                       << QRectF(0, slot + 15, 190, slot);
        QTest::newRow("no_room") << QSizeF(190, 0) << 1 << 3 << 1 << QRectF() << QRectF();
    }
    void graphBoxes()
    {
        QFETCH(QSizeF, content);
        QFETCH(int, requested);
        QFETCH(int, graphs);
        QFETCH(int, perPage);
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);
        const GraphPageLayout layout(QRectF(QPointF(0, 0), content), requested, graphs, 15, 5);
        QCOMPARE(layout.perPage(), perPage);
        QCOMPARE(layout.pageCount(), (graphs + perPage - 1) / perPage);
        QVERIFY(near(layout.box(0), first));
        QVERIFY(near(layout.box(1), second));
        QVERIFY(layout.box(perPage).isNull());
    }

    // The print dialog's page range fields reach from the first page to the last page of the
    // longest document: a range counts each document's own pages.
    void printDialogKnowsThePages_data()
    {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<int>("graphs");
        QTest::addColumn<int>("pages");
        const QString two = QStringLiteral("<p style=\"page-break-after: always\">One</p><p>Two</p>");
        const QString three = QStringLiteral("<p style=\"page-break-after: always\">One</p>"
                                             "<p style=\"page-break-after: always\">Two</p><p>Three</p>");
        QTest::newRow("one_page") << QStringList{page(QStringLiteral("x"))} << 0 << 1;
        QTest::newRow("longest_second") << QStringList{two, three, page(QStringLiteral("x"))} << 0 << 3;
        QTest::newRow("longest_first") << QStringList{three, two} << 0 << 3;
        QTest::newRow("graph_pages_counted") << QStringList{two, page(QStringLiteral("x"))} << 4 << 4;
    }
    void printDialogKnowsThePages()
    {
        QFETCH(QStringList, documents);
        QFETCH(int, graphs);
        QFETCH(int, pages);
        HtmlPrinter printer;
        setUp(printer);
        std::vector<std::unique_ptr<QwtPlot>> plots;
        QList<QPointer<QwtPlot>> plotted;
        for (int i = 0; i < graphs; ++i) {
            plots.emplace_back(new QwtPlot(QwtText(QStringLiteral("Plot %1").arg(i + 1))));
            plots.back()->resize(600, 300);
            plotted << plots.back().get();
        }
        // The graphs go with the first document, three a page.
        for (int d = 0; d < documents.size(); ++d)
            printer.addPage(documents.at(d), d == 0 ? plotted : QList<QPointer<QwtPlot>>(), 3);
        int minPage = -1;
        int maxPage = -1;
        QStringList limits;
        ModalAnswerer answerer;
        answerer.answerWith([&](QWidget* widget) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(widget)) {
                minPage = dialog->minPage();
                maxPage = dialog->maxPage();
                for (QSpinBox* field : dialog->findChildren<QSpinBox*>())
                    limits << QStringLiteral("%1 %2-%3").arg(field->objectName()).arg(field->minimum()).arg(field->maximum());
            }
            widget->close();
        });
        printer.printWithDialog();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(minPage, 1);
        QCOMPARE(maxPage, pages);
        // The range fields know the limits too.
        limits.sort();
        QVERIFY2(limits.contains(QStringLiteral("from 1-%1").arg(pages)), qPrintable(limits.join(QStringLiteral(", "))));
        QVERIFY2(limits.contains(QStringLiteral("to 1-%1").arg(pages)), qPrintable(limits.join(QStringLiteral(", "))));
    }

    void dateInFooter()
    {
        HtmlPrinter printer;
        printer.setFooterHeight(10);
        printer.setDateFormat(QStringLiteral("yyyy/MM/dd"));
        printer.setFooter(QStringLiteral("Printed &date;"));
        printer.addPage(page(QStringLiteral("x")), {}, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("date.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        QVERIFY(PdfTools::text(pdf).contains(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
    }

    void bandHeights_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("kept");
        QTest::newRow("ten") << 10.0 << 10.0;
        QTest::newRow("negative") << -1.0 << 0.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("above_an_eighth") << 60.0 << 0.0;
    }
    void bandHeights()
    {
        QFETCH(double, height);
        QFETCH(double, kept);
        HtmlPrinter printer;
        printer.setFooterHeight(height);
        printer.setHeaderHeight(height);
        QCOMPARE(printer.footerHeight(), kept);
        QCOMPARE(printer.headerHeight(), kept);
    }

    // A long certificate: headings, paragraphs and small tables, each a piece of the root flow.
    static QString longCertificate()
    {
        QString html;
        for (int section = 0; section < 60; ++section) {
            html += QStringLiteral("<h2>Section %1</h2>").arg(section);
            for (int p = 0; p < 10; ++p)
                html += QStringLiteral("<p>stepword%1x%2 of a paragraph long enough to wrap onto a second line "
                                       "of the page in most fonts and sizes</p>")
                            .arg(section)
                            .arg(p);
            html += QStringLiteral("<table border=\"1\"><tr><th>Test</th><th>Reading</th></tr>"
                                   "<tr><td>stepcell%1</td><td>1.0</td></tr></table>")
                        .arg(section);
        }
        return html;
    }

    // The pagination's first layout goes piece by piece, asking its step before each: a step
    // that says stop halfway leaves what follows not laid out, no page cut, and nothing more
    // asked.
    void paginationStopsBetweenPieces()
    {
        const auto document = TextDocuments::read(longCertificate());
        int pieces = 0;
        for (QTextFrame::iterator it = document->rootFrame()->begin(); !it.atEnd(); ++it)
            ++pieces;
        QVERIFY(pieces > 700);
        TextPagination pagination;
        int asked = 0;
        int askedAfterStop = 0;
        bool stop = false;
        pagination.setStep([&]() {
            if (stop) {
                ++askedAfterStop;
                return false;
            }
            stop = ++asked == pieces / 2;
            return !stop;
        });
        const int layoutsBefore = TextLayoutBasics::layouts();
        pagination.paginate(document.get(), QSizeF(9000, 12000));
        QVERIFY(pagination.stopped());
        QCOMPARE(pagination.pageCount(), 0);
        QCOMPARE(askedAfterStop, 0);
        QCOMPARE(TextLayoutBasics::layouts() - layoutsBefore, 1);
        // The first block laid out, the last not yet.
        QVERIFY(document->begin().layout()->lineCount() > 0);
        QCOMPARE(document->lastBlock().previous().layout()->lineCount(), 0);

        // Not stopped: every piece asked for.
        asked = 0;
        stop = false;
        pagination.setStep([&]() { return ++asked > 0; });
        const auto whole = TextDocuments::read(longCertificate());
        pagination.paginate(whole.get(), QSizeF(9000, 12000));
        QVERIFY(!pagination.stopped());
        QVERIFY(pagination.pageCount() > 1);
        QVERIFY2(asked > pieces, qPrintable(QString::number(asked)));
    }

    // The printer asks its document step between the pieces of a document's layout too, with
    // the document's index: Abort heard while one long certificate is laid out stops it there,
    // before any of its pages is drawn, as before a document.
    void abortDuringOneCertificatesLayout()
    {
        HtmlPrinter printer;
        setUp(printer);
        printer.addPage(longCertificate(), {}, 1);
        printer.addPage(page(QStringLiteral("secondword")), {}, 1);
        QVector<int> asked;
        bool stop = false;
        int askedAfterStop = 0;
        printer.setDocumentStep([&](int index) {
            if (stop) {
                ++askedAfterStop;
                return false;
            }
            asked << index;
            // Well into the first document's layout.
            stop = asked.size() == 300;
            return !stop;
        });
        const QString pdf = m_dir.filePath(QStringLiteral("aborted-layout.pdf"));
        printer.printToPdf(pdf);
        QCOMPARE(asked.size(), 300);
        QCOMPARE(asked.count(0), 300);
        QCOMPARE(askedAfterStop, 0);
        const QString text = QFile::exists(pdf) ? PdfTools::text(pdf) : QString();
        QVERIFY2(!text.contains(QLatin1String("stepword")) && !text.contains(QLatin1String("secondword")), qPrintable(text.left(200)));
    }

    void unwritablePdf()
    {
        HtmlPrinter printer;
        printer.addPage(page(QStringLiteral("x")), {}, 1);
        QVERIFY(!printer.printToPdf(QString()));
        QVERIFY(!printer.printToPdf(m_dir.filePath(QStringLiteral("missing/folder/out.pdf"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

    void paperFollowsSystemCountry_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("canada") << "en_CA.UTF-8" << 1;
        QTest::newRow("united_states") << "en_US.UTF-8" << 1;
        QTest::newRow("c") << "C" << 1;
        QTest::newRow("united_kingdom") << "en_GB.UTF-8" << 2;
        QTest::newRow("germany") << "de_DE.UTF-8" << 2;
    }
    // A certificate saved where the disk is full is not saved, and the user learns why, as for
    // every file the program saves; the earlier file stays as it was and nothing is left beside it.
    // So too where the scratch folder's disk fills while the pages are written (the PDF writer
    // goes on past the failed writes) and the file's own disk has room.
    void saveOnFullDisk_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("the file's disk")
            << QStringLiteral("saveOnFullDisk") << QString()
            << QByteArray("reason: No space left on device. An earlier file of that name is unchanged.\n")
            << QByteArray(": No space left on device. An earlier file of that name is unchanged.\n");
        QTest::newRow("a new file on the file's disk")
            << QStringLiteral("saveOnFullDisk") << QStringLiteral("new") << QByteArray("reason: No space left on device.\n")
            << QByteArray(": No space left on device.\n");
        QTest::newRow("the scratch folder's disk")
            << QStringLiteral("saveWithFullScratchDisk") << QString()
            << QByteArray("reason: the pages could not be written whole to the temporary folder ")
            << QByteArray(": No space left on device. An earlier file of that name is unchanged.\n");
        QTest::newRow("a new file, the scratch folder's disk")
            << QStringLiteral("saveWithFullScratchDisk") << QStringLiteral("new")
            << QByteArray("reason: the pages could not be written whole to the temporary folder ")
            << QByteArray(": No space left on device.\n");
    }
    void saveOnFullDisk()
    {
        QFETCH(QString, child);
        QFETCH(QString, kind);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, ending);
        const QString folder = m_dir.filePath(child + kind);
        QVERIFY(QDir().mkpath(folder));
        const TestHarness::ChildResult result = TestHarness::runChild(child, {folder, kind});
        QVERIFY(result.finished);
        if (result.exitCode == 77)
            QSKIP(result.out.constData());
        QVERIFY2(result.out.contains(reason), result.out.constData());
        QVERIFY2(result.out.endsWith(ending), result.out.constData());
        QCOMPARE(result.exitCode, 0);
    }

    // A save killed midway leaves its half-written file behind in the copy's scratch folder, and
    // the next start clears it, while the folder of a copy still running is kept.
    void killedSaveClearedAtStart()
    {
        const QString running = Zv::ScratchFolder::path();
        QVERIFY(!running.isEmpty());
        QFile kept(running + QStringLiteral("/in use"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        const QString target = m_dir.filePath(QStringLiteral("killed.pdf"));
        const TestHarness::ChildResult result =
            TestHarness::runChild(QStringLiteral("killedWhileSaving"), {target});
        QVERIFY(result.finished);
        QCOMPARE(result.exitStatus, QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(target));
        const auto halfWritten = [] {
            QStringList found;
            QDirIterator files(Zv::ScratchFolder::root(), {QStringLiteral("certificate.pdf")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext())
                found << files.next();
            return found;
        };
        QCOMPARE(halfWritten().size(), 1);

        Zv::ScratchFolder::clearLeftovers();
        QCOMPARE(halfWritten(), QStringList());
        const QString runningName = QFileInfo(running).fileName();
        QCOMPARE(QDir(Zv::ScratchFolder::root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{runningName, runningName + QStringLiteral(".lock")}));
        QVERIFY(kept.exists());
    }

    // Where the cache folder cannot be written, a save killed midway leaves its half-written file
    // in a folder of the user's own in the system's temporary folder, and the next start clears it.
    void killedSaveInTemporaryFolderClearedAtStart()
    {
        QFile blocker(TestHarness::rootDir() + QStringLiteral("/cache-blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString temporary = m_dir.filePath(QStringLiteral("system-temp"));
        QVERIFY(QDir().mkpath(temporary));
        const auto halfWritten = [&temporary] {
            QStringList found;
            QDirIterator files(temporary, {QStringLiteral("certificate.pdf")}, QDir::Files | QDir::Hidden,
                               QDirIterator::Subdirectories);
            while (files.hasNext())
                found << files.next();
            return found;
        };
        const QString target = m_dir.filePath(QStringLiteral("killed-without-cache.pdf"));
        for (int kill = 1; kill <= 3; ++kill) {
            const TestHarness::ChildResult result =
                TestHarness::runChild(QStringLiteral("killedWhileSavingWithoutCache"), {target, temporary});
            QVERIFY(result.finished);
            QCOMPARE(result.exitStatus, QProcess::CrashExit);
            QCOMPARE(halfWritten().size(), kill);
        }
        QVERIFY(!QFileInfo::exists(target));

        const TestHarness::ChildResult start = TestHarness::runChild(QStringLiteral("startWithoutCache"), {temporary});
        QVERIFY(start.finished);
        QCOMPARE(start.exitCode, 0);
        QCOMPARE(halfWritten(), QStringList());
    }

    void paperFollowsSystemCountry()
    {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", locale.toLatin1());
        const TestHarness::ChildResult result = TestHarness::runChild(QStringLiteral("paperOfSystemLocale"));
        if (saved.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", saved);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, paper);
    }
};

ORVALIS_TEST_MAIN(TestHtmlPrinter)
#include "tst_htmlprinter.moc"
