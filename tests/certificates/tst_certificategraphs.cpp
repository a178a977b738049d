#include "CertificateRows.h"
#include "DX7Records.h"
#include "EsuRecords.h"
#include "GeneratorRuns.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "StoredRecords.h"
#include "TestHarness.h"

#include "certificates/CertificateFamilies.h"
#include "certificates/CertificatePrinter.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "transfer/DialogProgress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A family's result set: its tester type, rows (test id, stored data) and stored sequence.
struct GraphFamily
{
    int testerType = 0;
    QList<QPair<int, QByteArray>> rows;
    QByteArray sequence;
};

// Electrosurgical graphs of the three kinds, with and without limits.
GraphFamily esuGraphs()
{
    return {32,
            {{227, esuGraphPoints(227, 3, 500, 0)},
             {239, esuGraphPoints(239, 4, 900, 10)},
             {242, esuGraphPoints(242, 2, 900, 0)}},
            esuGraphStep(227, 0, 0) + esuGraphStep(239, 1, 1) + esuGraphStep(242, 0, 1)};
}

// Flow and volume, occlusion and PCA, each with its graphs.
GraphFamily infusionGraphs()
{
    const QVector<InfusionSample> samples{infusionSampleAt(0, 100), infusionSampleAt(30, 98.5, 6.25),
                                          infusionSampleAt(60, 101.25, 12.5), infusionSampleAt(90, 99, 18.75)};
    return {512,
            {{235, flowRecord(FlowSettings(), samples)},
             {236, occlusionRecord(1, 300, 2, samples)},
             {237, pcaRecord(0, samples, 2)}},
            QByteArray()};
}

// Graphs whose values are all zero: an occlusion's volume, and the trumpet curve of an expected
// volume test ended before its first observation window.
GraphFamily zeroInfusionGraphs()
{
    QVector<InfusionSample> still;
    for (quint32 t = 0; t <= 90; t += 30)
        still << infusionSampleAt(t, 0, 0);
    FlowSettings volume;
    volume.errorType = 2;
    return {512, {{235, flowRecord(volume, still)}, {236, occlusionRecord(1, 300, 2, still)}}, QByteArray()};
}

// The older defibrillator analyser's waveforms: a pulse of 1.6 ms and one that never goes above
// zero.
GraphFamily olderDefibGraphs()
{
    GraphFamily family{256, {}, QByteArray()};
    for (double peak : {2000.0, -1500.0}) {
        DefibRecord record;
        record.testSlots[3] = defibSlot("Energy 150", 1, 0, 0, 0);
        for (int i = 0; i < 400; ++i)
            record.samples << float(peak * std::sin(M_PI * i / 400));
        family.rows.append(qMakePair(229, defibStored(record)));
    }
    return family;
}

// The newer analyser's defibrillator pulses (never below zero, biphasic) and a pacer pulse.
GraphFamily dx7Graphs()
{
    using namespace DX7Records;
    auto measuring = [](float scale) {
        return element(19, le16(2048)) + element(20, real(scale)) + element(21, le16(50)) + element(22, real(50.0f));
    };
    return {8192,
            {{1, storedResult(criteria(16, 1), measuring(0.5f) + element(25, packDifferences(monophasicPulse(750, 2048, 2000, 750))))},
             {1, storedResult(criteria(17, 1), measuring(0.5f) + element(25, packDifferences(pulse(750, 2048, 4000, 750))))},
             {1, storedResult(criteria(48, 1), measuring(0.01f)
                                                   + element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(1500) + le16(0))
                                                   + element(25, packDifferences(monophasicPulse(750, 2048, 353, 700)))
                                                   + element(28, le16(16)) + element(31, real(70)))}},
            QByteArray()};
}

// A straight line of one colour on a page drawn at a resolution, and how it is dashed.
struct PageLine
{
    int at = -1;        // its row (a horizontal line) or column (a vertical one)
    int length = 0;     // from its first pixel of the colour to its last
    int dashes = 0;     // the runs of pixels of the colour along it
    double pitch = 0;   // from the start of one run to the start of the `period`th after it, the median, in millimetres
};

// Of the page's rows (or columns) that hold a line of the colour (at least 150 pixels from the
// first to the last of it, a third of them of the colour), the one most dashed.
PageLine mostDashedLine(const QImage& page, int dpi, Qt::Orientation orientation, int period,
                        const std::function<bool(QRgb)>& ink)
{
    const bool across = orientation == Qt::Horizontal;
    const int lines = across ? page.height() : page.width();
    const int along = across ? page.width() : page.height();
    PageLine best;
    for (int at = 0; at < lines; ++at) {
        int first = -1;
        int last = -1;
        int inked = 0;
        QVector<int> starts;
        bool inRun = false;
        for (int i = 0; i < along; ++i) {
            const bool on = ink(across ? page.pixel(i, at) : page.pixel(at, i));
            if (on) {
                if (first < 0)
                    first = i;
                last = i;
                ++inked;
                if (!inRun)
                    starts << i;
            }
            inRun = on;
        }
        const int length = last - first + 1;
        if (first < 0 || length < 150 || inked * 3 < length)
            continue;
        if (best.at >= 0 && starts.size() <= best.dashes)
            continue;
        best.at = at;
        best.length = length;
        best.dashes = starts.size();
        QVector<int> steps;
        for (int i = period; i < starts.size(); ++i)
            steps << starts.at(i) - starts.at(i - period);
        std::sort(steps.begin(), steps.end());
        best.pitch = steps.isEmpty() ? 0 : steps.at(steps.size() / 2) * 25.4 / dpi;
    }
    return best;
}

// A dotted or dashed line the graphs of a family draw: its colour, its direction, and its pen's
// pattern: the dashes in one period and the period's length in the screen's pixels.
struct DashedLine
{
    QString name;
    bool red = false; // red, or grey
    Qt::Orientation orientation = Qt::Horizontal;
    int dashes = 1;
    double period = 0;
};

} // namespace

Q_DECLARE_METATYPE(GraphFamily)
Q_DECLARE_METATYPE(QList<DashedLine>)

// Every family's graphs as the generator draws them again and again.
class TestCertificateGraphs : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    CertificateRows m_rows;
    QTemporaryDir m_out;

    // The family's starting template "Standard (English)"; empty when it cannot be read.
    static QByteArray standardTemplate(const GraphFamily& family)
    {
        QFile file(dataFolderPath() + QStringLiteral("/Certificates/Templates/")
                   + CertificateFamilies::familyFolder(family.testerType, 1) + QStringLiteral("/Standard (English)/template.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The set's certificate made from the template and saved as the certificates' printer saves
    // it, under the desktop's font and colours of the moment; true when it was written with graphs.
    static bool savedWithGraphs(int set, const QByteArray& text, const QString& pdf)
    {
        CertificateRows::Maker maker;
        CertificateTemplate certificate;
        const QString html = CertificateRows::filled(set, text, certificate, &maker.maker);
        const std::unique_ptr<HtmlPrinter> printer = CertificatePrinter::newPrinter();
        printer->addPage(html, certificate.graphs(), certificate.graphsPerPage());
        return printer->printToPdf(pdf) && !certificate.graphs().isEmpty();
    }

private slots:
    void init()
    {
        QVERIFY(m_db.open(QStringLiteral("graphs.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        m_rows = CertificateRows();
        const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
        QDir(templates).removeRecursively();
        QVERIFY(CertificateStartingTemplates::install(templates) > 0);
    }
    void cleanup() { m_db.close(); }

    // A family's certificate drawn for the first time (the export of a generator never shown),
    // and by a generator that paints its preview and then saves twice: the files saved, page for
    // page, drawn alike as the first.
    void everyDrawingAlike_data()
    {
        QTest::addColumn<GraphFamily>("family");
        QTest::addColumn<int>("paper");
        const QList<QPair<const char*, GraphFamily>> families{{"esu", esuGraphs()},
                                                             {"infusion", infusionGraphs()},
                                                             {"infusion_zero", zeroInfusionGraphs()},
                                                             {"older_defib", olderDefibGraphs()},
                                                             {"dx7", dx7Graphs()}};
        for (const auto& family : families) {
            QTest::newRow(qPrintable(QStringLiteral("%1_a4").arg(family.first))) << family.second << int(QPageSize::A4);
            QTest::newRow(qPrintable(QStringLiteral("%1_letter").arg(family.first)))
                << family.second << int(QPageSize::Letter);
        }
    }
    void everyDrawingAlike()
    {
        QFETCH(GraphFamily, family);
        QFETCH(int, paper);
        const int set = m_rows.addSetWithRows(family.testerType, family.rows, 1, family.sequence);
        QVERIFY(set > 0);
        const int asset = CertificateRows::assetOf(set);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        const QString first = m_out.filePath(tag + QStringLiteral("-first.pdf"));
        QVERIFY(GeneratorRuns::exportFirst(asset, set, paper, first));
        const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
        const QStringList saved =
            GeneratorRuns::savedAfterPreview(asset, set, paper, m_out.filePath(tag), 2, [&](DialogCertificateGenerator& dialog) {
                // The preview's pages at the screen's resolution, to be looked at.
                if (keep.isEmpty())
                    return;
                QPrinter screen(QPrinter::ScreenResolution);
                screen.setOutputFormat(QPrinter::PdfFormat);
                screen.setOutputFileName(QDir(keep).filePath(QStringLiteral("graphs-%1-preview.pdf").arg(tag)));
                dialog.htmlPrinter()->print(&screen);
            });
        QCOMPARE(saved.size(), 2);
        QCOMPARE(answerer.answered(), 0);
        const int pages = PdfTools::pages(first);
        QVERIFY(pages > 1);
        const QList<QImage> drawn = PdfTools::pageImages(first, 72, m_out.filePath(QStringLiteral("first")));
        QCOMPARE(drawn.size(), pages);
        for (int run = 0; run < saved.size(); ++run) {
            QCOMPARE(PdfTools::pages(saved.at(run)), pages);
            const QList<QImage> again = PdfTools::pageImages(saved.at(run), 72, m_out.filePath(QStringLiteral("again")));
            QCOMPARE(again.size(), pages);
            for (int page = 1; page <= pages; ++page) {
                QVERIFY(!drawn.at(page - 1).isNull());
                if (!keep.isEmpty()) {
                    if (run == 0)
                        drawn.at(page - 1).save(QDir(keep).filePath(QStringLiteral("graphs-%1-first-%2.png").arg(tag).arg(page)));
                    again.at(page - 1).save(QDir(keep).filePath(QStringLiteral("graphs-%1-save%2-%3.png").arg(tag).arg(run + 1).arg(page)));
                }
                QVERIFY2(again.at(page - 1) == drawn.at(page - 1), qPrintable(QStringLiteral("page %1 of save %2").arg(page).arg(run + 1)));
            }
        }
    }

    // A family's certificate, its graphs made and drawn under two desktop fonts (DejaVu Sans
    // 9 pt, Liberation Serif 14 pt): the same pages, every word of them (the graphs' titles,
    // scales and legends) in the same place and of the same size.
    void graphsAloofFromDesktopFont_data()
    {
        QTest::addColumn<GraphFamily>("family");
        QTest::newRow("esu") << esuGraphs();
        QTest::newRow("infusion") << infusionGraphs();
        QTest::newRow("older_defib") << olderDefibGraphs();
        QTest::newRow("dx7") << dx7Graphs();
    }
    void graphsAloofFromDesktopFont()
    {
        QFETCH(GraphFamily, family);
        const int set = m_rows.addSetWithRows(family.testerType, family.rows, 1, family.sequence);
        QVERIFY(set > 0);
        const QByteArray text = standardTemplate(family);
        QVERIFY(!text.isEmpty());
        const QFont desktop = QApplication::font();
        QList<QList<PdfTools::Word>> saved;
        for (const QFont& font : {QFont(QStringLiteral("DejaVu Sans"), 9), QFont(QStringLiteral("Liberation Serif"), 14)}) {
            QApplication::setFont(font);
            const QString pdf = m_out.filePath(QStringLiteral("%1-%2pt.pdf").arg(QLatin1String(QTest::currentDataTag())).arg(font.pointSize()));
            const bool written = savedWithGraphs(set, text, pdf);
            QApplication::setFont(desktop);
            QVERIFY(written);
            saved << PdfTools::words(pdf);
        }
        QVERIFY(!saved.first().isEmpty());
        const QString apart = PdfTools::wordsApart(saved.at(1), saved.at(0), 0.05);
        QVERIFY2(apart.isEmpty(), qPrintable(QStringLiteral("Liberation Serif 14 pt against DejaVu Sans 9 pt: %1").arg(apart)));
    }

    // A family's certificate, its graphs made and drawn under the desktop's own colours and
    // under a dark scheme (light text on dark windows): every page drawn alike, the graphs' white
    // and light grey grounds, black scales and texts and their curves as on a light desktop.
    void graphsAloofFromDesktopColours_data() { graphsAloofFromDesktopFont_data(); }
    void graphsAloofFromDesktopColours()
    {
        QFETCH(GraphFamily, family);
        const int set = m_rows.addSetWithRows(family.testerType, family.rows, 1, family.sequence);
        QVERIFY(set > 0);
        const QByteArray text = standardTemplate(family);
        QVERIFY(!text.isEmpty());
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        for (const auto& role : {qMakePair(QPalette::WindowText, QColor(0xee, 0xee, 0xee)), qMakePair(QPalette::Window, QColor(0x30, 0x30, 0x30)),
                                 qMakePair(QPalette::Text, QColor(0xee, 0xee, 0xee)), qMakePair(QPalette::Base, QColor(0x20, 0x20, 0x20)),
                                 qMakePair(QPalette::ButtonText, QColor(0xee, 0xee, 0xee)), qMakePair(QPalette::Button, QColor(0x30, 0x30, 0x30))})
            dark.setColor(role.first, role.second);
        QList<QList<QImage>> drawn;
        for (const QPalette& palette : {desktop, dark}) {
            QApplication::setPalette(palette);
            const QString pdf = m_out.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(QTest::currentDataTag())).arg(drawn.size()));
            const bool written = savedWithGraphs(set, text, pdf);
            QApplication::setPalette(desktop);
            QVERIFY(written);
            drawn << PdfTools::pageImages(pdf, 50, m_out.filePath(QStringLiteral("colours")));
        }
        QVERIFY(drawn.first().size() > 1);
        QCOMPARE(drawn.at(1).size(), drawn.first().size());
        for (int page = 0; page < drawn.first().size(); ++page)
            QVERIFY2(drawn.at(1).at(page) == drawn.first().at(page),
                     qPrintable(QStringLiteral("page %1 of %2 drawn otherwise under the dark scheme").arg(page + 1).arg(drawn.first().size())));
    }

    // The graphs' dotted grids and dash-dot limit lines are drawn dashed on paper as on the
    // screen: printed at 300 and 1200 dots per inch, and at the preview's resolution, each
    // family's graph pages hold a line of the colour whose dashes begin as far apart in
    // millimetres as the pen's pattern in the screen's pixels says.
    void linesDashedAtEveryResolution_data()
    {
        QTest::addColumn<GraphFamily>("family");
        QTest::addColumn<QList<DashedLine>>("lines");
        // Dash-dot limit lines (4, 2, 1, 2: two dashes in nine pixels), a dotted minor grid
        // (1, 2) across the time scale; the pulse plots' dashed minor grid (4, 2).
        QTest::newRow("infusion") << infusionGraphs()
                                  << QList<DashedLine>{{QStringLiteral("limit"), true, Qt::Horizontal, 2, 9},
                                                       {QStringLiteral("grid"), false, Qt::Vertical, 1, 3}};
        QTest::newRow("dx7") << dx7Graphs() << QList<DashedLine>{{QStringLiteral("grid"), false, Qt::Vertical, 1, 6}};
    }
    void linesDashedAtEveryResolution()
    {
        QFETCH(GraphFamily, family);
        QFETCH(QList<DashedLine>, lines);
        const int set = m_rows.addSetWithRows(family.testerType, family.rows, 1, family.sequence);
        QVERIFY(set > 0);
        const int asset = CertificateRows::assetOf(set);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        QStringList printed;
        const QStringList saved = GeneratorRuns::savedAfterPreview(
            asset, set, -1, m_out.filePath(tag), 1, [&](DialogCertificateGenerator& dialog) {
                for (int dpi : {0, 300, 1200}) {
                    QPrinter printer(dpi == 0 ? QPrinter::ScreenResolution : QPrinter::HighResolution);
                    if (dpi > 0)
                        printer.setResolution(dpi);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printed << m_out.filePath(QStringLiteral("%1-%2.pdf").arg(tag).arg(dpi == 0 ? QStringLiteral("preview") : QString::number(dpi)));
                    printer.setOutputFileName(printed.last());
                    dialog.htmlPrinter()->print(&printer);
                }
            });
        QCOMPARE(saved.size(), 1);
        QCOMPARE(printed.size(), 3);
        const int dpi = 150;
        QStringList faults;
        for (const QString& pdf : printed) {
            const QString name = QFileInfo(pdf).completeBaseName();
            if (!keep.isEmpty())
                QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("dashes-%1.pdf").arg(name)));
            const int pages = PdfTools::pages(pdf);
            QVERIFY2(pages > 1, qPrintable(name));
            QList<PageLine> found;
            for (int n = 0; n < lines.size(); ++n)
                found << PageLine();
            const QList<QImage> images = PdfTools::pageImages(pdf, dpi, m_out.filePath(QStringLiteral("lines")));
            QCOMPARE(images.size(), pages);
            for (int page = 1; page <= pages; ++page) {
                const QImage& image = images.at(page - 1);
                QVERIFY(!image.isNull());
                if (!keep.isEmpty())
                    image.save(QDir(keep).filePath(QStringLiteral("dashes-%1-%2.png").arg(name).arg(page)));
                for (int n = 0; n < lines.size(); ++n) {
                    const DashedLine& line = lines.at(n);
                    const PageLine onPage = mostDashedLine(image, dpi, line.orientation, line.dashes, [&line](QRgb c) {
                        if (line.red)
                            return qRed(c) > 150 && qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60;
                        const int low = qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
                        const int high = qMax(qRed(c), qMax(qGreen(c), qBlue(c)));
                        return high - low < 16 && high > 80 && high < 215;
                    });
                    if (onPage.dashes > found.at(n).dashes)
                        found[n] = onPage;
                }
            }
            for (int n = 0; n < lines.size(); ++n) {
                const DashedLine& line = lines.at(n);
                const double pitch = line.period * 25.4 / 96;
                const PageLine& got = found.at(n);
                const QString what = QStringLiteral("%1: the %2 line at %3 is %4 px long in %5 dashes, their pattern %6 mm long, on the screen %7 mm")
                                         .arg(name, line.name).arg(got.at).arg(got.length).arg(got.dashes).arg(got.pitch).arg(pitch);
                // Dashes along the whole line (some may be hidden where curves cross it), as far
                // apart as on the screen.
                if (got.at < 0 || got.dashes * pitch < line.dashes * got.length * 25.4 / dpi / 2
                    || qAbs(got.pitch - pitch) > pitch / 4)
                    faults << what;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // An electrosurgical power graph of 100 W at every load, limits 0 and 500 W, read back from
    // the file written first and from the one saved after the preview: each line stands at its
    // value's number on the power scale, the measured power's black line at "100", the upper
    // limit's red one at "500", the lower limit's green one at "0".
    void curvesStandAtTheirNumbers()
    {
        const GraphFamily family = esuGraphs();
        const int set = m_rows.addSetWithRows(family.testerType, family.rows, 1, family.sequence);
        QVERIFY(set > 0);
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        const int asset = CertificateRows::assetOf(set);
        const QString first = m_out.filePath(QStringLiteral("numbers-first.pdf"));
        QVERIFY(GeneratorRuns::exportFirst(asset, set, -1, first));
        const QStringList saved = GeneratorRuns::savedAfterPreview(asset, set, -1, m_out.filePath(QStringLiteral("numbers")), 1);
        QCOMPARE(saved.size(), 1);
        for (const QString& pdf : {first, saved.first()}) {
            const QList<QList<PdfTools::Word>> pages = PdfTools::wordsByPage(pdf);
            int page = 0;
            double captionBottom = 0;
            double nextCaption = 1e9;
            // The graph's caption "... : Figure 1" on the graph pages after the text, which may
            // name the figure too.
            for (int p = pages.size() - 1; p >= 0 && page == 0; --p) {
                for (int i = 1; i + 1 < pages.at(p).size(); ++i) {
                    if (pages.at(p).at(i).text == QLatin1String("Figure") && pages.at(p).at(i + 1).text == QLatin1String("1")
                        && pages.at(p).at(i - 1).text == QLatin1String(":")) {
                        page = p + 1;
                        captionBottom = pages.at(p).at(i).box.bottom();
                    } else if (page && pages.at(p).at(i).text == QLatin1String("Figure")
                               && pages.at(p).at(i - 1).text == QLatin1String(":")) {
                        nextCaption = qMin(nextCaption, pages.at(p).at(i).box.top());
                    }
                }
            }
            QVERIFY2(page > 0, qPrintable(pdf));
            const QImage image = PdfTools::pageImage(pdf, page, 144, m_out.filePath(QStringLiteral("numbers")));
            QVERIFY(!image.isNull());
            // The power scale's numbers stand left of the canvas, the lines run across its middle.
            const int middle = image.width() / 2;
            auto lineNear = [&image, middle](double points, const std::function<bool(QRgb)>& colour) {
                const int row = qRound(points * 2);
                for (int y = row - 2; y <= row + 2; ++y) {
                    if (y >= 0 && y < image.height() && colour(image.pixel(middle, y)))
                        return true;
                }
                return false;
            };
            const QList<QPair<QString, std::function<bool(QRgb)>>> lines{
                {QStringLiteral("100"), [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }},
                {QStringLiteral("500"), [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }},
                {QStringLiteral("0"), [](QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }}};
            // The scale's numbers end where "500" ends, which no load reaches.
            double scaleRight = -1;
            for (const PdfTools::Word& word : pages.at(page - 1)) {
                if (word.text == QLatin1String("500") && word.box.top() > captionBottom && word.box.bottom() < nextCaption)
                    scaleRight = word.box.right();
            }
            QString found;
            for (const PdfTools::Word& word : pages.at(page - 1))
                found += QStringLiteral(" %1@%2,%3").arg(word.text).arg(word.box.right()).arg(word.box.top());
            QVERIFY2(scaleRight > 0, qPrintable(QStringLiteral("page %1 from %2 to %3:").arg(page).arg(captionBottom).arg(nextCaption) + found));
            for (const auto& line : lines) {
                QList<PdfTools::Word> numbers;
                for (const PdfTools::Word& word : pages.at(page - 1)) {
                    if (word.text == line.first && word.box.top() > captionBottom && word.box.bottom() < nextCaption
                        && qAbs(word.box.right() - scaleRight) < 1)
                        numbers << word;
                }
                QVERIFY2(numbers.size() == 1, qPrintable(line.first));
                QVERIFY2(lineNear(numbers.first().box.center().y(), line.second),
                         qPrintable(QStringLiteral("no line at %1 (%2 pt) in %3").arg(line.first).arg(numbers.first().box.center().y()).arg(pdf)));
            }
        }
    }
};

ORVALIS_TEST_MAIN(TestCertificateGraphs)

#include "tst_certificategraphs.moc"
