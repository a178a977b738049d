#include "CertificateAsset.h"
#include "ChildAtDpi.h"
#include "DX7Records.h"
#include "EsuRecords.h"
#include "GeneratorRuns.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "StoredRecords.h"
#include "TestHarness.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

using PageRow = CertificateAssetRow;

QList<PageRow> times(int count, const QList<PageRow>& rows)
{
    QList<PageRow> all;
    for (int i = 0; i < count; ++i)
        all += rows;
    return all;
}

// A safety tester's results: earth bonds and leakage tests of one line and a user test, as a
// technician's sequence repeats them.
QList<PageRow> safetyRows(int count)
{
    QList<PageRow> rows;
    const int tests[] = {17, 48, 49, 51, 64, 80, 83, 114};
    for (int i = 0; i < count; ++i)
        rows << PageRow{tests[i % 8], 0.2, 0.01 * (i + 1), QByteArray(), QString(), QString()};
    rows << PageRow{253, 0, 0, QByteArray::fromHex("12FD" "47726970203C623E00" "4E266D00" "0078" "01"), QString(), QString()};
    return rows;
}

// An electrosurgical analyser's REM tests, power tests and power graphs.
QList<PageRow> esuRows(int rounds)
{
    const QByteArray p2p = QByteArray::fromHex("001E" "0064" "43E8" "07D0" "0898" "4BB8" "4FA0" "815E");
    return times(rounds, {{224, 0, 0, QByteArray::fromHex("07E001" "0032" "0096"), QString(), QString()},
                          {225, 0, 0, QByteArray::fromHex("0BE101" "0064" "00C8" "0096" "0003"), QString(), QString()},
                          {238, 0, 0, QByteArray::fromHex("13EE01") + p2p, QString(), QString()},
                          {227, 0, 0, esuGraphPoints(227, 5, 500, 0), QString(), QString()},
                          {242, 0, 0, esuGraphPoints(242, 4, 900, 10), QString(), QString()}});
}

// The infusion analyser's flow tests of a few minutes, occlusion tests and PCA tests, each with
// its graphs.
QList<PageRow> infusionRows(int rounds)
{
    QVector<InfusionSample> samples;
    for (quint32 t = 0; t <= 120; t += 2)
        samples << infusionSampleAt(t, 95 + t % 7, t * 0.03);
    FlowSettings volume;
    volume.durationType = 0;
    volume.errorType = 2;
    return times(rounds, {{235, 0, 0, flowRecord(FlowSettings(), samples), QString(), QString()},
                          {235, 0, 0, flowRecord(volume, samples), QString(), QString()},
                          {236, 0, 0, occlusionRecord(1, 300, 2, samples), QString(), QString()},
                          {237, 0, 0, pcaRecord(0, samples, 3), QString(), QString()}});
}

// The older defibrillator analyser's energy tests with their waveforms.
QList<PageRow> dextanRows(int count)
{
    DefibRecord defib;
    defib.testSlots[3] = defibSlot("Energy 150", 1, 0, 0, 0);
    defib.samples = {0, 1.5f, 12.25f, 30, 18.5f, 4, -2.5f, 0};
    DefibRecord sync = defib;
    sync.testSlots[3] = defibSlot("Sync", 0, 0, 1, 0);
    return times(count / 2, {{229, 0, 0, defibStored(defib), QString(), QString()},
                             {233, 0, 0, defibStored(sync), QString(), QString()}});
}

// The newer defibrillator analyser's charge tests with their pulses, pacer pulses with their
// comments, observations and simulations.
QList<PageRow> dx7Rows(int rounds)
{
    using namespace DX7Records;
    const QByteArray measuring =
        element(19, le16(2048)) + element(20, real(0.5f)) + element(21, le16(50)) + element(22, real(50.0f));
    const QByteArray pacerMeasuring =
        element(19, le16(2048)) + element(20, real(0.01f)) + element(21, le16(50)) + element(22, real(50.0f));
    const QByteArray rhythm = element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(1500) + le16(0));
    return times(rounds,
                 {{17, 0, 0, storedResult(criteria(17, 1), measuring + element(25, packDifferences(pulse(750)))
                                                               + element(26, real(3.26f)) + element(17, "Charged twice")),
                   QString(), QString()},
                  {48, 0, 0, storedResult(criteria(48, 1), pacerMeasuring + rhythm
                                                               + element(25, packDifferences(monophasicPulse(400, 2048, 353, 380)))
                                                               + element(28, le16(16)) + element(31, real(70))
                                                               + element(17, "Paced at the set rate")),
                   QString(), QString()},
                  {1, 0, 0, storedResult(criteria(1, 1), element(17, "Labels readable and clean")), QString(), QString()},
                  {2, 0, 0, storedResult(criteria(2, 1), rhythm + element(17, "Normal sinus rhythm shown")), QString(),
                   QString()}});
}

// The words of a page in reading order's stead: sorted, so that pages that hold the same words
// compare equal however each output placed them.
QStringList sortedWords(const QList<PdfTools::Word>& words)
{
    QStringList texts;
    for (const PdfTools::Word& word : words)
        texts << word.text;
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Two pages' words are the same, or differ only in how the text reader cut the same digits and
// colons into words: a graph's time numbers stand aslant, and pdftotext splits slanted text by
// where each character falls, which moves with the resolution drawn at (one output reads
// "00:00:15" as "0:1" and "5", another as "0", "0", ":" ...). Any other word must match.
bool sameWords(const QStringList& a, const QStringList& b)
{
    if (a == b)
        return true;
    QStringList onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    // Digits, colons and the "d" of a day count.
    const QRegularExpression timePiece(QStringLiteral("^[0-9:d]+$"));
    QString charactersA, charactersB;
    for (const QString& word : qAsConst(onlyA)) {
        if (!timePiece.match(word).hasMatch())
            return false;
        charactersA += word;
    }
    for (const QString& word : qAsConst(onlyB)) {
        if (!timePiece.match(word).hasMatch())
            return false;
        charactersB += word;
    }
    std::sort(charactersA.begin(), charactersA.end());
    std::sort(charactersB.begin(), charactersB.end());
    return charactersA == charactersB;
}

// What two pages' words differ by, a few of each side.
QString wordsApart(const QStringList& a, const QStringList& b)
{
    QStringList onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    return QStringLiteral("only there: %1; only in the saved file: %2")
        .arg(onlyA.mid(0, 12).join(QLatin1Char(' ')), onlyB.mid(0, 12).join(QLatin1Char(' ')));
}

} // namespace

// A certificate's HTML (from the file given first) saved into the PDF file given second on the
// paper given third, by a program whose screen has the logical resolution it was started with;
// the resolution written out.
ORVALIS_CHILD_CASE(savedOnThisScreen)
{
    const QStringList args = TestHarness::childArguments();
    QFile html(args.value(0));
    if (args.size() < 3 || !html.open(QIODevice::ReadOnly))
        return 3;
    HtmlPrinter printer;
    printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(args.at(2).toInt())));
    printer.setFooterHeight(10);
    printer.setFooter(QStringLiteral("<p>Page &page;</p>"));
    printer.setResourceFolder(QStringLiteral(ORVALIS_SOURCE_DIR));
    printer.addPage(QString::fromUtf8(html.readAll()), {}, 1);
    std::printf("%d\n", qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    std::fflush(stdout);
    return printer.printToPdf(args.at(1)) ? 0 : 1;
}

// Every family's certificate made through the certificate generator as a technician makes it
// (the preview shown, then saved, then saved again), on A4 and on Letter: the preview, a print
// at 300 dpi and both saved files hold the same pages, each with the same words.
class TestCertificatePages : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;
    int m_nextSet = 100;

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QDir(dataFolderPath() + QStringLiteral("/Certificates")).removeRecursively();
        QVERIFY(m_db.open(QStringLiteral("pages.db")));
        QVERIFY(CertificateAsset::store(m_db));
        QCOMPARE(CertificateStartingTemplates::install(dataFolderPath() + QStringLiteral("/Certificates/Templates")), 10);
    }
    void cleanup() { m_db.close(); }

    void previewShowsThePapersPages_data()
    {
        QTest::addColumn<int>("testerType");
        QTest::addColumn<QList<PageRow>>("rows");
        QTest::addColumn<int>("paper");
        const QList<QPair<const char*, int>> papers{{"a4", int(QPageSize::A4)}, {"letter", int(QPageSize::Letter)}};
        for (const auto& paper : papers) {
            const QList<std::tuple<const char*, int, QList<PageRow>>> families{
                {"tx6_tx8", 1, safetyRows(32)},
                {"tx6plus_tx8plus", 2048, safetyRows(44)},
                {"presk", 4, safetyRows(40)},
                {"oxlet", 8, safetyRows(36)},
                {"merrit", 16, safetyRows(52)},
                {"esa_ex9", 32, esuRows(4)},
                {"calvor", 128, esuRows(4)},
                {"irvena", 512, infusionRows(2)},
                {"dextan", 256, dextanRows(24)},
                {"dextan_dx7", 8192, dx7Rows(9)},
            };
            for (const auto& family : families)
                QTest::addRow("%s_%s", std::get<0>(family), paper.first)
                    << std::get<1>(family) << std::get<2>(family) << paper.second;
        }
    }
    void previewShowsThePapersPages()
    {
        QFETCH(int, testerType);
        QFETCH(QList<PageRow>, rows);
        QFETCH(int, paper);
        const int set = CertificateAsset::storeSet(m_db, ++m_nextSet, testerType, rows);
        QVERIFY(set > 0);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString folder = m_out.filePath(tag);
        QVERIFY(QDir().mkpath(folder));
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });

        // The preview's pages as the generator's preview counts them, and the same pages drawn
        // into a PDF file at the preview's resolution; a print at 300 dpi.
        int previewPages = -1;
        int previewResolution = 0;
        const QString previewPdf = folder + QStringLiteral("/preview.pdf");
        const QString printedPdf = folder + QStringLiteral("/printed-300.pdf");
        const QStringList saved = GeneratorRuns::savedAfterPreview(
            1, set, paper, folder, 2, [&](DialogCertificateGenerator& dialog) {
                auto* preview = dialog.findChild<QPrintPreviewWidget*>();
                if (!preview)
                    return;
                const QMetaObject::Connection seen = connect(
                    preview, &QPrintPreviewWidget::paintRequested, this,
                    [&previewResolution](QPrinter* printer) { previewResolution = printer->resolution(); });
                preview->updatePreview();
                disconnect(seen);
                previewPages = preview->pageCount();
                for (const int dpi : {previewResolution, 300}) {
                    QPrinter device(QPrinter::HighResolution);
                    device.setResolution(dpi);
                    device.setOutputFormat(QPrinter::PdfFormat);
                    device.setOutputFileName(dpi == 300 ? printedPdf : previewPdf);
                    dialog.htmlPrinter()->print(&device);
                }
            });
        QCOMPARE(saved.size(), 2);
        QVERIFY2(previewResolution > 0, "the preview drew no pages");
        QCOMPARE(answerer.unanswered(), 0);

        const QList<QList<PdfTools::Word>> paper1 = PdfTools::wordsByPage(saved.first());
        QVERIFY(!paper1.isEmpty());
        QVERIFY2(previewPages == paper1.size(),
                 qPrintable(QStringLiteral("the preview shows %1 pages, the saved file has %2")
                                .arg(previewPages)
                                .arg(paper1.size())));
        const QList<QPair<QString, QString>> outputs{
            {QStringLiteral("the preview at %1 dpi").arg(previewResolution), previewPdf},
            {QStringLiteral("the print at 300 dpi"), printedPdf},
            {QStringLiteral("the second save"), saved.at(1)}};
        for (const auto& output : outputs) {
            const QList<QList<PdfTools::Word>> pages = PdfTools::wordsByPage(output.second);
            QVERIFY2(pages.size() == paper1.size(), qPrintable(QStringLiteral("%1 has %2 pages, the saved file %3")
                                                                   .arg(output.first)
                                                                   .arg(pages.size())
                                                                   .arg(paper1.size())));
            for (int page = 0; page < pages.size(); ++page) {
                const QStringList there = sortedWords(pages.at(page));
                const QStringList here = sortedWords(paper1.at(page));
                QVERIFY2(sameWords(there, here), qPrintable(QStringLiteral("%1, page %2 of %3: %4")
                                                       .arg(output.first)
                                                       .arg(page + 1)
                                                       .arg(pages.size())
                                                       .arg(wordsApart(there, here))));
            }
        }
    }
    // The safety certificate of one result set saved by programs on screens of 96 and 120 dpi
    // (as a laptop scaled to 125 % has): the same pages with the same words.
    void pagesDoNotDependOnTheScreen_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("a4") << int(QPageSize::A4);
        QTest::newRow("letter") << int(QPageSize::Letter);
    }
    void pagesDoNotDependOnTheScreen()
    {
        QFETCH(int, paper);
        const int set = CertificateAsset::storeSet(m_db, ++m_nextSet, 1, safetyRows(40));
        QVERIFY(set > 0);
        CertificatePlots plots;
        CertificateMaker maker(plots);
        maker.make({1}, set, QStringLiteral("Standard (English)"));
        QCOMPARE(maker.count(), 1);
        const QString htmlFile = m_out.filePath(QStringLiteral("safety-%1.html").arg(QTest::currentDataTag()));
        {
            QFile file(htmlFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(maker.certificate(0)->render().toUtf8());
        }
        QVector<QList<QList<PdfTools::Word>>> saved;
        for (const int dpi : {96, 120}) {
            const QString pdf = m_out.filePath(QStringLiteral("safety-%1-%2.pdf").arg(QTest::currentDataTag()).arg(dpi));
            const TestHarness::ChildResult child =
                TestHarness::runChildAtDpi(dpi, QStringLiteral("savedOnThisScreen"), {htmlFile, pdf, QString::number(paper)}, 120000);
            QVERIFY2(child.finished && child.exitCode == 0, child.err.constData());
            QCOMPARE(child.out.trimmed().toInt(), dpi);
            saved.append(PdfTools::wordsByPage(pdf));
        }
        QVERIFY(!saved.first().isEmpty());
        QVERIFY2(saved.at(1).size() == saved.first().size(),
                 qPrintable(QStringLiteral("%1 pages at 120 dpi, %2 at 96 dpi").arg(saved.at(1).size()).arg(saved.first().size())));
        for (int page = 0; page < saved.first().size(); ++page) {
            const QStringList at120 = sortedWords(saved.at(1).at(page));
            const QStringList at96 = sortedWords(saved.first().at(page));
            QVERIFY2(at120 == at96, qPrintable(QStringLiteral("page %1 of %2, at 120 dpi %3")
                                                   .arg(page + 1)
                                                   .arg(saved.first().size())
                                                   .arg(wordsApart(at120, at96))));
        }
    }
};

ORVALIS_TEST_MAIN(TestCertificatePages)
#include "tst_certificatepages.moc"
