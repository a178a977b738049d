/*
 * Tests the certificates made from stored results, from the bytes of a result to the saved PDF.
 * Helper functions build result blobs, and the fixture inserts them into a fresh database before
 * each test. A maker then fills an HTML template with rows and figures, which are checked in three
 * forms: as template nodes, as rendered HTML, and as words and pixels read back from the PDF. Some
 * tests skip the database and visit a decoded result directly with the maker. Expected numbers
 * follow from the sample values, so a change to a builder changes what several tests expect.
 */
#include "DX7Records.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"
#include "assets/AssetsTestDatabase.h"
#include "certificates/GeneratorRuns.h"
#include "certificates/PdfTools.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DX7ResultCertMaker.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "transfer/DialogProgress.h"

#include <QDir>
#include <QHash>
#include <QPrinter>
#include <QFile>
#include <QMap>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace DX7Records;

namespace {

// These ids must agree with the literal 3 and 30 in the SQL of init(); storePulses() also writes
// the asset's 3 as a literal.
const int kAsset = 3;
const int kSet = 30;

// The scaling that pulse samples are read with. A sample s stands for (s - 2048) * scale volts, so
// 2448 at 0.5 V a step is 400 * 0.5 = 200 V, which over 50 Ω is 4 A. Changing the zero level here
// means changing the 2048 in the sample builders too.
QByteArray measuring(float scale)
{
    return element(19, le16(2048)) + element(20, real(scale)) + element(21, le16(50)) + element(22, real(50.0f));
}

QByteArray pulseOf(const QVector<quint16>& samples)
{
    return element(25, packDifferences(samples));
}

// Ten samples from the zero level 2048 with one step up and one down.
QVector<quint16> tenSamples(quint16 high, quint16 low)
{
    QVector<quint16> samples(10, 2048);
    // Sample 0 stays at the zero level, so the highest value is sample 1. fillsEveryPlacedResult()
    // reads the curves at that index.
    samples[1] = high;
    samples[2] = low;
    return samples;
}

// Highest 1999.5 V and lowest -350.5 V at 0.5 V a step; a comment with markup and an image of
// the program's folder.
QByteArray chargeA()
{
    // The tag names a picture that really exists in the program's folder, and "R<Rmax" holds a
    // bare "<". If the text were not escaped, the bold tag would vanish, the picture would be
    // printed or the rest of the comment could be lost.
    const QByteArray comment = "<b>x</b> <img src=\"ResourceFiles/halvern.jpg\"> R<Rmax";
    // (6047 - 2048) * 0.5 = 1999.5 V, which over 50 Ω is the 39.99 A expected of the first curve;
    // (1347 - 2048) * 0.5 = -350.5 V.
    return storedResult(criteria(17, 1), measuring(0.5f) + pulseOf(tenSamples(6047, 1347)) + element(26, real(3.26f))
                                             + element(17, comment));
}

// A charge without a comment: (2448 - 2048) * 0.5 = 200 V at the top and (1848 - 2048) * 0.5 =
// -100 V at the bottom. init() also cuts this blob short to make its damaged row.
QByteArray chargeB()
{
    return storedResult(criteria(17, 2), measuring(0.5f) + pulseOf(tenSamples(2448, 1848)) + element(26, real(1.5f)));
}

// 12338 samples 353 steps of 10 mV above the zero level: 3.53 V, 70.6 mA, 12.30 mJ over 50 Ω.
QByteArray pacer()
{
    QVector<quint16> samples(12340, 2048);
    // Only samples 1 to 12338 are raised, so the pulse starts and ends at the zero level. 3.53 V
    // over 50 Ω is about 0.249 W, and 12338 samples of 4 µs last 49.35 ms, which gives the 12.30
    // mJ.
    for (int i = 1; i <= 12338; ++i)
        samples[i] = 2048 + 353;
    return storedResult(criteria(48, 1), measuring(0.01f) + element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(1500) + le16(0))
                                             + pulseOf(samples) + element(28, le16(16)) + element(31, real(70))
                                             + element(17, "paced"));
}

// A pacer pulse over a sawtooth ECG, with a comment.
QByteArray sawtoothPacer()
{
    // The step is again 353 (2401 - 2048), so the height is the 70.6 mA of pacer(), but one sample
    // wide. The waveform bytes differ from those of pacer(), and that lets
    // startingTemplateReadsWhole() tell its own rows from the one init() inserts.
    return storedResult(criteria(48, 1), measuring(0.01f) + element(23, QByteArray("\x04\x02", 2) + le16(600) + le16(1500) + le16(0))
                                             + pulseOf(tenSamples(2401, 2048)) + element(28, le16(16)) + element(31, real(70))
                                             + element(17, "Comment"));
}

QByteArray observation()
{
    // Holds "<", ">" and "&", so the text survives to the PDF only if it is escaped on its way
    // into the HTML; printedCertificate() looks for it there as written.
    return storedResult(criteria(1, 1), element(17, "Labels <readable> & clean"));
}

QByteArray simulation()
{
    // The length 2 is given because the bytes hold zeros: without it QByteArray would stop at the
    // first one and the element would be two bytes short.
    return storedResult(criteria(2, 1), element(23, QByteArray("\x00\x00", 2) + le16(600) + le16(1500) + le16(0))
                                            + element(17, "sim"));
}

// One result of every kind the analyser stores, as its test type and its stored bytes: pulses of
// 3 ms at 4 µs a sample, biphasic and never below zero, with and without comments.
QList<QPair<int, QByteArray>> everyKind()
{
    // Going by the texts otherKinds() expects from the same bytes, the rate is in tenths and the
    // peak in thousandths of a millivolt: 725 prints as 72.5 Hz, and 499 rounds down to 0 mV.
    const QByteArray wave = element(23, QByteArray("\x01\x02", 2) + le16(725) + le16(499) + le16(0));
    // 600 prints as 60.0 bpm, and the peak of 2500 rounds up to 3 mV.
    const QByteArray rhythm = element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(2500) + le16(0));
    // The peak is 4000 steps of 0.5 V, or 2000 V, which is 40 A over 50 Ω; the monophasic pulse
    // goes half as high.
    const QByteArray biphasic = pulseOf(pulse(750, 2048, 4000, 750));
    const QByteArray monophasic = pulseOf(monophasicPulse(750, 2048, 2000, 750));
    // Each type beside a blob must match the type given to criteria() inside it, since the first
    // goes to the TestId column and the second is in the data. Seven of the twelve entries carry a
    // pulse and so can yield a figure; everyKindReadsWhole() counts on that.
    return {
        {17, storedResult(criteria(17, 1), measuring(0.5f) + biphasic + element(26, real(3.26f)) + element(17, "Charged twice"))},
        {17, chargeB()},
        {18, storedResult(criteria(18, 0), measuring(0.5f) + wave + monophasic + element(27, real(0.0123f)))},
        {16, storedResult(criteria(16, 1), measuring(0.5f) + biphasic)},
        {32, storedResult(criteria(32, 1), measuring(0.5f) + rhythm + monophasic + element(17, "Shock advised"))},
        {48, sawtoothPacer()},
        {48, storedResult(criteria(48, 1), measuring(0.01f) + element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(1500) + le16(0))
                                               + pulseOf(tenSamples(2401, 2048)) + element(28, le16(16)) + element(31, real(70)))},
        {49, storedResult(criteria(49, 1), measuring(0.5f) + rhythm + element(28, le16(32)) + element(31, real(70))
                                               + element(32, real(0.25f)) + element(33, real(0.3f)) + element(36, real(0.0015f))
                                               + element(17, "a & b"))},
        {50, storedResult(criteria(50, 1), measuring(0.5f) + rhythm + element(28, le16(112)) + element(29, QByteArray(1, '\0'))
                                               + element(31, real(60)) + element(34, real(0.0015f)))},
        {51, storedResult(criteria(51, 1), measuring(0.5f) + element(23, QByteArray("\x54\x00", 2) + le16(600) + le16(1500) + le16(0))
                                               + element(28, le16(0)) + element(31, real(70)))},
        {1, observation()},
        {2, simulation()},
    };
}

QString readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, just like an empty file, so a caller
    // that needs the content has to check for it, as templateWithoutPacerBlock() does.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Names of the direct children in document order, without going deeper. Nodes without a name
// appear as empty strings, which is why the expected lists contain QString().
QStringList childNames(const CertificateTemplateNode* node)
{
    QStringList names;
    for (const CertificateTemplateNode* child : node->children)
        names << child->name;
    return names;
}

// A result made by hand, with its source.
struct Made
{
    // Declared before the result so that it is destroyed after it: the result was created from
    // this object. Both live on the heap, so their addresses stay the same when a Made is returned
    // or moved.
    std::unique_ptr<DX7::DX7CmdResultData> data;
    std::unique_ptr<DX7::DX7Result> result;
};

// Creates a result without a database and runs the decoder over it, so that a certificate maker
// can visit it next. The factory's result is used at once, so the blob must be of a kind the
// factory can create.
Made decoded(const QByteArray& blob)
{
    Made made;
    made.data.reset(new DX7::DX7CmdResultData(blob));
    made.result = DX7::DX7ResultFactory::instance().create(*made.data);
    DX7::DX7ResultDecoder decoder;
    made.result->accept(decoder);
    return made;
}

// The figures of a saved certificate, each with the words drawn between its caption and the
// next caption (or the footer): what pdftotext reads of its plot.
struct Figure
{
    int page = 0;   // from 1
    int number = 0; // "Fig n:"
    QRectF caption; // the caption's first word
    double end = 0; // where the next caption or the footer begins
    QList<PdfTools::Word> words;
};

// Finds captions by the word pair "Fig" and "n:", sorts them down the page and gives each figure
// the words up to the next caption. The table cells say "Fig 1" without a colon, so they are not
// taken for captions. Pages without captions add nothing, and the list runs in page order, then
// from top to bottom.
QList<Figure> figuresOf(const QList<QList<PdfTools::Word>>& pages)
{
    const QRegularExpression figureNumber(QStringLiteral("^(\\d+):$"));
    QList<Figure> figures;
    for (int page = 0; page < pages.size(); ++page) {
        const QList<PdfTools::Word>& words = pages.at(page);
        QList<Figure> here;
        // Without a footer on the page the limit stays at the largest double, so the last figure
        // takes all the words below its caption.
        double footer = std::numeric_limits<double>::max();
        for (int i = 0; i < words.size(); ++i) {
            // The highest "generated" on the page counts as the footer's start, in case the word
            // occurs more than once.
            if (words.at(i).text == QLatin1String("generated"))
                footer = qMin(footer, words.at(i).box.top());
            // value() returns an empty word past the end of the list, so the last word of a page
            // can be tested without a range check.
            const QRegularExpressionMatch number = figureNumber.match(words.value(i + 1).text);
            if (words.at(i).text == QLatin1String("Fig") && number.hasMatch())
                here.append({page + 1, number.captured(1).toInt(), words.at(i).box, 0, {}});
        }
        // The end of a figure is the caption that follows it in this list, so the list must run
        // down the page; the order in which the words were read need not do so.
        std::sort(here.begin(), here.end(),
                  [](const Figure& a, const Figure& b) { return a.caption.top() < b.caption.top(); });
        for (int f = 0; f < here.size(); ++f) {
            Figure& figure = here[f];
            figure.end = f + 1 < here.size() ? here.at(f + 1).caption.top() : footer;
            for (const PdfTools::Word& word : words) {
                // A word belongs where its centre lies, with the lower limit left out, so one that
                // straddles a border goes to a single figure and never to two.
                if (word.box.center().y() >= figure.caption.top() && word.box.center().y() < figure.end)
                    figure.words.append(word);
            }
        }
        figures += here;
    }
    return figures;
}

// The message for a failed check: the figure's limits and every word with its left, top and
// bottom, enough to see a misplaced number without opening the PDF.
QString shown(const Figure& figure)
{
    QString text = QStringLiteral("figure %1 on page %2, caption at %3, next at %4:")
                       .arg(figure.number).arg(figure.page).arg(figure.caption.top()).arg(figure.end);
    for (const PdfTools::Word& word : figure.words)
        text += QStringLiteral(" %1@(%2,%3-%4)").arg(word.text).arg(word.box.left()).arg(word.box.top()).arg(word.box.bottom());
    return text;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a "_data" table. The helpers above the slots are plain private members, so they are
// not run as tests. QVERIFY and QCOMPARE only return from the function they stand in: after a
// failure inside a helper, the calling test goes on unless it asks currentTestFailed().
class TestDX7Certificate : public QObject
{
    Q_OBJECT

private:
    // Opened by init() and closed by cleanup(), so rows that one test inserts do not reach the
    // next.
    AssetsTestDatabase m_db;
    // Lasts as long as the test object and is removed with it; keep() is the way to hold on to a
    // PDF for a look.
    QTemporaryDir m_out;

    // Adds a row to set 30 with status 1. The caller picks the id: tests use ids that init()
    // leaves free, 8 or from 100 up, because the id also appears in the message about a damaged
    // row.
    void insertResult(int id, int testId, const QVariant& data)
    {
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare("INSERT INTO Result (Id, ResultSetId, TestId, Status, Data) VALUES (:Id, :Set, :TestId, 1, :Data)");
        insert.bindValue(":Id", id);
        insert.bindValue(":Set", kSet);
        insert.bindValue(":TestId", testId);
        insert.bindValue(":Data", data);
        QVERIFY(insert.exec());
    }

    // A maker of certificates of the set with its plots.
    struct Generator
    {
        // Declared before the maker, which is constructed from it: members are built in this order
        // and destroyed in the reverse one.
        CertificatePlots plots;
        CertificateMaker maker{plots};
    };
    static std::unique_ptr<Generator> newGenerator()
    {
        auto generator = std::make_unique<Generator>();
        // fillCertificate() is given only the asset, so the set has to be chosen before any fill.
        generator->maker.setResultSetId(kSet);
        return generator;
    }

    // The certificate of the set from the template (with the given text removed).
    std::unique_ptr<CertificateTemplate> fill(Generator& generator, const QString& without = QString())
    {
        QString text = readFile(QStringLiteral(ORVALIS_TEST_DIR "/dx7-certificate.html"));
        // Removes every occurrence of the text, not just the first, and does so before parsing, so
        // that the certificate never knows the removed block or marker.
        if (!without.isEmpty())
            text.remove(without);
        auto certificate = std::make_unique<CertificateTemplate>();
        certificate->loadBytes(text.toUtf8());
        generator.maker.fillCertificate(certificate.get(), kAsset);
        return certificate;
    }

    // The certificate of the set from the family's starting template; false without the template.
    static bool fillStartingTemplate(Generator& generator, CertificateTemplate& certificate)
    {
        QString file;
        // There is no break, so if several carried files had DX7 in their names, the last one
        // would be used.
        for (const QString& carried : CertificateStartingTemplates::files()) {
            if (carried.contains(QStringLiteral("DX7")))
                file = carried;
        }
        if (file.isEmpty())
            return false;
        certificate.loadBytes(CertificateStartingTemplates::contents(file));
        generator.maker.fillCertificate(&certificate, kAsset);
        return true;
    }

    // Prints the text pages and then the figures to a file in the temporary folder. Returns the
    // path, or an empty string when printing fails, which the caller can test for.
    QString printed(CertificateTemplate& certificate, const QString& name)
    {
        HtmlPrinter printer;
        // Where the image of the comment would be found.
        printer.setResourceFolder(QStringLiteral(ORVALIS_SOURCE_DIR));
        printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
        const QString path = m_out.filePath(name);
        return printer.printToPdf(path) ? path : QString();
    }

    // Pages that show a pulse figure.
    static int figurePages(const QString& pdf)
    {
        // Counts pages, not figures: a page with three titles adds one. Three figures therefore
        // give 1 and four give 2.
        int count = 0;
        for (const QString& page : PdfTools::pageTexts(pdf)) {
            if (page.contains(QStringLiteral("vs Time (ms)")))
                ++count;
        }
        return count;
    }

    // A result set of the pulses, 3 ms of samples 4 µs apart each (40 A at most over 50 Ω), on
    // the family's starting templates; its id.
    int storePulses(int pulses, int amplitude)
    {
        const int set = 40;
        if (!m_db.run({QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, "
                                      "TesterSerialNo) VALUES (%1, 3, '2021-05-02T09:00:00', 1, 8192, 'DX7-1')")
                           .arg(set)}))
            return -1;
        // 4000 steps are 2000 V, or 40 A; an amplitude of 2000 gives 1000 V, or 20 A, and -2000
        // the same below zero.
        const QVector<quint16> samples =
            amplitude == 0 ? pulse(750, 2048, 4000, 750) : monophasicPulse(750, 2048, amplitude, 750);
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare("INSERT INTO Result (ResultSetId, TestId, Status, Data) VALUES (:Set, 16, 1, :Data)");
        for (int i = 0; i < pulses; ++i) {
            insert.bindValue(":Set", set);
            insert.bindValue(":Data", storedResult(criteria(16, 1), measuring(0.5f) + pulseOf(samples)));
            if (!insert.exec())
                return -1;
        }
        const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
        // Templates already in the folder, such as one copied there by damagedRowNamedOnce(),
        // could otherwise be picked in place of the installed ones.
        QDir(templates).removeRecursively();
        return CertificateStartingTemplates::install(templates) > 0 ? set : -1;
    }

    // A copy of the file in the folder ORVALIS_KEEP_IMAGES names, when it names one.
    static void keep(const QString& pdf, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
        if (!folder.isEmpty()) {
            // QFile::copy() refuses to overwrite, so the copy of an earlier run has to go first.
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(pdf, QDir(folder).filePath(name));
        }
    }

    // The saved file's pulse figures read back: three a page, in order, each showing its time
    // numbers (drawn, alone in their boxes, below its caption, above its "Time" title and above
    // the next figure's caption), its current numbers and its "Current" title; the figures to
    // the last page.
    void checkFigureScales(const QString& pdf, int pulses)
    {
        const QList<QList<PdfTools::Word>> pages = PdfTools::wordsByPage(pdf);
        const QList<Figure> figures = figuresOf(pages);
        // Has to come first: the loop takes the expected numbers from the position in this list,
        // so a missing caption would shift all that follow.
        QCOMPARE(figures.size(), pulses);
        const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        QImage image;
        for (int f = 0; f < figures.size(); ++f) {
            const Figure& figure = figures.at(f);
            QCOMPARE(figure.number, f + 1);
            // Three a page, in order.
            QCOMPARE(figure.page, figures.first().page + f / 3);
            // The page is drawn once for its three figures. This relies on the check above, which
            // has just proved that a new page starts at each third index.
            if (f % 3 == 0)
                image = PdfTools::pageImage(pdf, figure.page, 144, m_out.filePath(QStringLiteral("page")));
            QVERIFY(!image.isNull());
            const QString all = shown(figure);

            // The words under the caption's line: the titles of the axes and the numbers.
            QList<PdfTools::Word> timeTitles;
            QList<PdfTools::Word> currentTitles;
            QMap<int, QList<PdfTools::Word>> rows; // numbers by the top of their line
            for (const PdfTools::Word& word : figure.words) {
                // The caption itself contains "Current" and "Time", so its line is skipped;
                // otherwise each title would be counted twice and the checks for exactly one would
                // fail.
                if (word.box.top() < figure.caption.bottom())
                    continue;
                if (word.text == QLatin1String("Time"))
                    timeTitles << word;
                else if (word.text == QLatin1String("Current"))
                    currentTitles << word;
                else if (numeric.match(word.text).hasMatch())
                    rows[qRound(word.box.top())] << word;
            }
            QVERIFY2(timeTitles.size() == 1, qPrintable(all));
            QVERIFY2(currentTitles.size() == 1, qPrintable(all));
            // The time numbers: the longest line of numbers; the current's stand one a line.
            QList<PdfTools::Word> times;
            int currents = 0;
            // Numbers along the time axis share a line, while those of the current axis stand one
            // below the other, so the row with the most numbers is the time axis. With a tie the
            // upper row wins, since the map is sorted by height and only a longer row replaces the
            // one found.
            for (const QList<PdfTools::Word>& row : qAsConst(rows)) {
                currents += row.size();
                if (row.size() > times.size())
                    times = row;
            }
            // All numbers less those of the time row leave the current's: rows of 1, 1, 1 and 7
            // numbers make 10, and 10 - 7 = 3.
            currents -= times.size();
            QVERIFY2(times.size() >= 3, qPrintable(all));
            QVERIFY2(currents >= 2, qPrintable(all));
            const PdfTools::Word& timeTitle = timeTitles.first();
            QVERIFY2(timeTitle.box.bottom() <= figure.end, qPrintable(all));
            for (const PdfTools::Word& time : qAsConst(times)) {
                QVERIFY2(time.box.bottom() <= timeTitle.box.top(), qPrintable(time.text + QStringLiteral(" below the title: ") + all));
                // The 144 has to be the value the page image was made with above, or the word's
                // box would be looked up at the wrong place in it. The text layer alone would not
                // show that a number was clipped or painted over.
                QVERIFY2(PdfTools::drawnWhole(image, time, 144), qPrintable(time.text + QStringLiteral(" not drawn whole: ") + all));
                QPointF stray;
                QVERIFY2(PdfTools::drawnAlone(image, time, 144, &stray),
                         qPrintable(QStringLiteral("%1 crossed at (%2, %3): ").arg(time.text).arg(stray.x()).arg(stray.y()) + all));
            }
        }
        // The figures stand after the text pages, to the last page.
        QCOMPARE(figures.last().page, pages.size());
    }

private slots:
    // The comment of chargeA() names this picture. If it were missing, the check in
    // printedCertificate() that the PDF holds no image would pass without proving anything.
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(ORVALIS_SOURCE_DIR "/ResourceFiles/halvern.jpg")));
    }

    // Gives every test, and every data row, the same set: two charges, an observation, a pacer
    // pulse and a simulation that can be placed, and two rows that cannot. Tests add to it but do
    // not rebuild it, so a new row here shifts result numbers and figure counts throughout the
    // class.
    void init()
    {
        QVERIFY(m_db.open(QStringLiteral("dx7certificate.db")));
        QVERIFY(m_db.run({"INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Defib Co', 'D2', 'D-2')",
                          "INSERT INTO Asset (Id, Name, SerialNo, EquipmentId, LatestResultSetId) "
                          "VALUES (3, 'Defib 7', 'A-3', 1, 30)",
                          "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, TesterSerialNo) "
                          "VALUES (30, 3, '2021-05-01T09:00:00', 1, 8192, 'DX7-1')"}));
        insertResult(1, 17, chargeA());
        insertResult(2, 1, observation());
        insertResult(3, 17, chargeB());
        insertResult(4, 48, pacer());
        // The loss of the last three bytes leaves the row with data that cannot be read in full,
        // and the tests expect it to be reported as stored result 5.
        QByteArray damaged = chargeB();
        damaged.chop(3);
        insertResult(5, 17, damaged);
        insertResult(6, 2, simulation());
        insertResult(7, 17, QByteArray(""));
    }
    // Runs after a failed test too, so the German locale set by germanNumbersKeepTheirPoint()
    // cannot change the number texts of the tests after it.
    void cleanup()
    {
        m_db.close();
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    // The generator's own generation names the damaged row in its one box and goes on.
    void damagedRowNamedOnce()
    {
        // The generator makes a certificate only from a template file of the family.
        const QString folder = dataFolderPath() + QStringLiteral("/Certificates/Templates/Halvern Dextan DX7/Standard (English)");
        QVERIFY(QDir().mkpath(folder));
        // Removed first because copying does not replace an existing file, and the check on the
        // copy would then fail in a folder that was used before.
        QFile::remove(folder + QStringLiteral("/template.html"));
        QVERIFY(QFile::copy(QStringLiteral(ORVALIS_TEST_DIR "/dx7-certificate.html"), folder + QStringLiteral("/template.html")));
        ModalAnswerer answerer;
        // The progress window, drawn while the certificate is made, comes and goes by itself.
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        answerer.answer(QMessageBox::Ok);
        DialogCertificateGenerator dialog(kAsset, kSet, nullptr);
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unanswered(), 0);
        const QStringList boxes = answerer.boxesShown();
        // One line break means two lines in the box. A second damaged row, or the same row named
        // twice, would add another.
        QCOMPARE(boxes.size(), 1);
        // The heading, then one line: the damaged row.
        QCOMPARE(boxes.first().count(QLatin1Char('\n')), 1);
        QVERIFY(boxes.first().contains(QStringLiteral("Defib 7, 2021-05-01: stored result 5 | ")));
        QCOMPARE(dialog.maker().leftOutResults().size(), 1);
    }

    // The set through the generator's fill against HTML written by hand: groups after their
    // sections, copies numbered by placed results, texts escaped, the damaged and the empty
    // rows left out; the figures three a page, owned by the certificate.
    void fillsEveryPlacedResult()
    {
        const std::unique_ptr<Generator> dialog = newGenerator();
        std::unique_ptr<CertificateTemplate> certificate = fill(*dialog);
        const QString expected = readFile(QStringLiteral(ORVALIS_TEST_DIR "/dx7-certificate-expected.html"));
        QCOMPARE(certificate->render(), expected);

        // The number in a copy's name counts placed results and is not the database id: ids 1 to 4
        // become 1 to 4, id 5 is left out, and id 6, the simulation, becomes 5.
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7DEFIBCHARGETESTS"))),
                 (QStringList{QString(), "DX7DEFIBCHARGETESTS_RESULT_1", "DX7DEFIBCHARGETESTS_RESULT_3"}));
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7PACERPULSETESTS"))),
                 (QStringList{QString(), "DX7PACERPULSETESTS_RESULT_4"}));
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7GENERALDESCRIPTIONTESTS"))),
                 (QStringList{QString(), "DX7GENERALDESCRIPTIONTESTS_RESULT_2"}));
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7WAVEFORMSIMULATORTESTS"))),
                 (QStringList{QString(), "DX7WAVEFORMSIMULATORTESTS_RESULT_5"}));
        // Each group right after its section.
        const QStringList root = childNames(certificate->root());
        // If both names were missing, indexOf() would give -1 for the group and -1 + 1 = 0 for the
        // other side, so the comparison cannot pass by accident.
        QCOMPARE(root.indexOf("DX7DEFIBCHARGETESTS"), root.indexOf("TESTRESULT_DX7_DEFIB_SECTION") + 1);
        QCOMPARE(root.indexOf("DX7PACERPULSETESTS"), root.indexOf("TESTRESULT_DX7_PACERPULSE_SECTION") + 1);
        // The set holds no result of this kind, so no group is made for it.
        QVERIFY(!root.contains("DX7DEFIBSYNCTESTS"));

        // The damaged row is named once; the empty one is passed over.
        QCOMPARE(dialog->maker.leftOutResults().size(), 1);
        QVERIFY(dialog->maker.leftOutResults().first().contains(QStringLiteral("stored result 5")));

        // Three figures a page, in result order, numbered by their results.
        QCOMPARE(certificate->graphsPerPage(), 3);
        const QList<QPointer<QwtPlot>> graphs = certificate->graphs();
        QCOMPARE(graphs.size(), 3);
        // Result 2 is the observation, which has no pulse, so no figure bears that number and the
        // second figure is Fig 3.
        QCOMPARE(graphs[0]->title().text(), QStringLiteral("Fig 1: Defib Pulse Current (A) vs Time (ms)"));
        QCOMPARE(graphs[1]->title().text(), QStringLiteral("Fig 3: Defib Pulse Current (A) vs Time (ms)"));
        QCOMPARE(graphs[2]->title().text(), QStringLiteral("Fig 4: Pacer Pulse Current (mA) vs Time (ms)"));
        for (const QPointer<QwtPlot>& plot : graphs) {
            // The plots have no parent widget that would delete them; the end of this test shows
            // that the certificate does it.
            QVERIFY(!plot->parentWidget());
            QCOMPARE(plot->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(plot->plotLayout()->alignCanvasToScale(QwtPlot::yLeft));
            auto* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas());
            QVERIFY(canvas);
            QCOMPARE(canvas->frameStyle(), 0);
            QCOMPARE(plot->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
            auto* grid = static_cast<QwtPlotGrid*>(plot->itemList(QwtPlotItem::Rtti_PlotGrid).first());
            QVERIFY(grid->xMinEnabled() && grid->yMinEnabled());
            QCOMPARE(grid->minorPen().style(), Qt::DashLine);
            QCOMPARE(grid->majorPen().color(), QColor(Qt::gray));
        }
        auto* defib = static_cast<QwtPlotCurve*>(graphs[0]->itemList(QwtPlotItem::Rtti_PlotCurve).first());
        QCOMPARE(defib->style(), QwtPlotCurve::Sticks);
        // Sample 1 is the raised one of chargeA(): 1999.5 V / 50 Ω = 39.99 A. Sample 0 is still at
        // zero.
        QCOMPARE(defib->sample(1).y(), 39.99);
        auto* paced = static_cast<QwtPlotCurve*>(graphs[2]->itemList(QwtPlotItem::Rtti_PlotCurve).first());
        QCOMPARE(paced->style(), QwtPlotCurve::Lines);
        // 353 * 0.01 V / 50 Ω = 70.6 mA. The scale is a float that cannot hold 0.01 exactly, hence
        // the tolerance.
        QVERIFY(qAbs(paced->sample(1).y() - 70.6) < 0.01);

        // The plots belong to the certificate and go with it.
        const QPointer<QwtPlot> first = graphs[0];
        certificate.reset();
        QVERIFY(first.isNull());
    }

    void printedCertificate()
    {
        const std::unique_ptr<Generator> dialog = newGenerator();
        std::unique_ptr<CertificateTemplate> certificate = fill(*dialog);
        const QString pdf = printed(*certificate, QStringLiteral("dx7.pdf"));
        QVERIFY(!pdf.isEmpty());
        // The comment's image tag is text, never a picture in the file.
        QVERIFY(PdfTools::imageSizes(pdf).isEmpty());
        // The fonts' "fi" ligature read back as the two letters.
        const QString text = PdfTools::text(pdf).normalized(QString::NormalizationForm_KC);
        QVERIFY(text.contains(QStringLiteral("Fig 1: Defib Pulse Current (A) vs Time (ms)")));
        QVERIFY(text.contains(QStringLiteral("Fig 4: Pacer Pulse Current (mA) vs Time (ms)")));
        QVERIFY(text.contains(QStringLiteral("<b>x</b>")));
        QVERIFY(text.contains(QStringLiteral("Labels <readable> & clean")));
        QCOMPARE(figurePages(pdf), 1);

        // A fourth figure starts a second graph page.
        insertResult(8, 17, chargeB());
        const std::unique_ptr<Generator> four = newGenerator();
        std::unique_ptr<CertificateTemplate> longer = fill(*four);
        QCOMPARE(longer->graphs().size(), 4);
        const QString pdf4 = printed(*longer, QStringLiteral("dx7-four.pdf"));
        QCOMPARE(figurePages(pdf4), 2);
        QCOMPARE(PdfTools::pages(pdf4), PdfTools::pages(pdf) + 1);
    }

    // The family's starting template with a pacer table of many rows, on Letter and on A4: no
    // word of a header or a value is broken, and the header row stands again above the rows
    // of each page the table continues on.
    void startingTemplateReadsWhole_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("a4") << int(QPageSize::A4);
    }
    void startingTemplateReadsWhole()
    {
        QFETCH(int, paper);
        // Thirty rows are enough to carry the table over a page break, which the test needs and
        // checks further down. The pacer result of init() has another waveform, so the word
        // "Sawtooth" occurs exactly 30 times.
        for (int id = 100; id < 130; ++id)
            insertResult(id, 48, sawtoothPacer());
        const std::unique_ptr<Generator> generator = newGenerator();
        CertificateTemplate certificate;
        QVERIFY(fillStartingTemplate(*generator, certificate));
        HtmlPrinter printer;
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
        const QString pdf = m_out.filePath(QStringLiteral("dx7-starting.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QList<PdfTools::Word> words = PdfTools::words(pdf);

        const QStringList whole{"Figure", "Pacer", "Amplitude", "Energy", "voltage", "current", "Minimum", "Maximum",
                                "width", "Status", "Comment", "Sawtooth", "Normal", "Sinus", "Rhythm"};
        QHash<QString, int> found;
        QHash<int, double> firstSawtooth;
        QHash<int, double> firstAmplitude;
        for (const PdfTools::Word& word : words) {
            // A word fails when it is the beginning of an expected word but not all of it, such as
            // "Ampli" for "Amplitude". Pieces under four letters are let through, because "Fig" is
            // a word of its own and also begins "Figure".
            for (const QString& expected : whole)
                QVERIFY2(word.text == expected || !expected.startsWith(word.text) || word.text.size() < 4,
                         qPrintable(QStringLiteral("%1 on page %2").arg(word.text).arg(word.page)));
            ++found[word.text];
            if (word.text == QLatin1String("Sawtooth") && !firstSawtooth.contains(word.page))
                firstSawtooth.insert(word.page, word.box.top());
            if (word.text == QLatin1String("Amplitude") && !firstAmplitude.contains(word.page))
                firstAmplitude.insert(word.page, word.box.top());
        }
        for (const QString& expected : whole)
            QVERIFY2(found.value(expected) > 0, qPrintable(expected));
        QCOMPARE(found.value(QStringLiteral("Sawtooth")), 30);
        // Without rows on more than one page the check for repeated headers below would have
        // nothing to prove.
        QVERIFY(firstSawtooth.size() > 1);
        // On each page with a data row, the heading's "Amplitude" has to stand higher than the
        // first "Sawtooth"; a header printed only on the first page fails on the second.
        for (auto it = firstSawtooth.cbegin(); it != firstSawtooth.cend(); ++it)
            QVERIFY2(firstAmplitude.contains(it.key()) && firstAmplitude.value(it.key()) < it.value(),
                     qPrintable(QStringLiteral("page %1").arg(it.key())));
    }

    // A long set of every kind on the family's starting template, on Letter and on A4: the saved
    // PDF and the preview's pages (the printer's at the screen's resolution) hold every word of
    // the HTML whole, no word broken inside, in every table.
    void everyKindReadsWhole_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("a4") << int(QPageSize::A4);
    }
    void everyKindReadsWhole()
    {
        QFETCH(int, paper);
        const QList<QPair<int, QByteArray>> kinds = everyKind();
        int id = 100;
        // Six copies of twelve kinds add 72 results, 42 of them with a pulse. With the three
        // pulses of init() that makes 45 figures, so the check for more than 40 shows that the
        // kinds really reach the certificate.
        for (int copy = 0; copy < 6; ++copy) {
            for (const auto& kind : kinds)
                insertResult(id++, kind.first, kind.second);
        }
        const std::unique_ptr<Generator> generator = newGenerator();
        CertificateTemplate certificate;
        QVERIFY(fillStartingTemplate(*generator, certificate));
        QVERIFY(certificate.graphs().size() > 40);
        const QString html = certificate.render();
        HtmlPrinter printer;
        printer.setResourceFolder(QStringLiteral(ORVALIS_SOURCE_DIR));
        printer.printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        // The text pages: the graphs' words are no words of the HTML.
        printer.addPage(html, {}, 1);
        const QString pdf = m_out.filePath(QStringLiteral("every-kind.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QString preview = m_out.filePath(QStringLiteral("every-kind-preview.pdf"));
        QPrinter screen(QPrinter::ScreenResolution);
        screen.setOutputFormat(QPrinter::PdfFormat);
        screen.setOutputFileName(preview);
        // The same pages are laid out again for a printer at another resolution, where line breaks
        // can fall differently, so the preview is read back separately.
        printer.print(&screen);
        for (const QString& written : {pdf, preview}) {
            int pages = 0;
            const QList<PdfTools::Word> read = PdfTools::words(written, nullptr, &pages);
            // The footer's words are drawn by the printer and are not in the HTML, so they are
            // named here, with every page number, or they would count as differences.
            QStringList footer{"Page"};
            for (int page = 1; page <= pages; ++page)
                footer << QString::number(page);
            const QStringList differences = PdfTools::wordDifferences(html, read, footer);
            QVERIFY2(differences.isEmpty(), qPrintable(written + QStringLiteral(": ") + differences.join(QStringLiteral(", "))));
        }
    }

    // A set of defibrillator pulses on the family's own template, saved as the generator saves
    // it on the paper and read back: three figures a page, each showing its time numbers (drawn,
    // below its caption, above its "Time" title and above the next figure's caption), its
    // current numbers and its "Current" title, whatever the pulses' sign.
    void pulseFiguresShowTheirScales_data()
    {
        QTest::addColumn<int>("pulses");
        QTest::addColumn<int>("amplitude"); // steps of 0.5 V; 0: biphasic
        QTest::addColumn<int>("paper");
        const int letter = QPageSize::Letter;
        const int a4 = QPageSize::A4;
        // One and two pulses leave a figure page partly filled, and eight spread over three pages
        // with two on the last.
        QTest::newRow("one_never_below_zero") << 1 << 2000 << letter;
        QTest::newRow("two_never_below_zero") << 2 << 2000 << letter;
        QTest::newRow("eight_never_below_zero") << 8 << 2000 << letter;
        QTest::newRow("eight_never_below_zero_a4") << 8 << 2000 << a4;
        QTest::newRow("one_biphasic") << 1 << 0 << letter;
        QTest::newRow("two_biphasic_a4") << 2 << 0 << a4;
        QTest::newRow("eight_biphasic") << 8 << 0 << letter;
        QTest::newRow("two_never_above_zero") << 2 << -2000 << a4;
    }
    void pulseFiguresShowTheirScales()
    {
        QFETCH(int, pulses);
        QFETCH(int, amplitude);
        QFETCH(int, paper);
        const int set = storePulses(pulses, amplitude);
        QVERIFY(set > 0);
        // The data tag is part of the name, so each row writes a file of its own.
        const QString pdf = m_out.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        {
            ModalAnswerer answerer;
            answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
            QVERIFY(GeneratorRuns::exportFirst(kAsset, set, paper, pdf));
            // No message box may have asked for an answer: the export has to run through without a
            // complaint.
            QCOMPARE(answerer.answered(), 0);
        }
        keep(pdf, QStringLiteral("dx7-figures-%1.pdf").arg(QTest::currentDataTag()));
        const QString size = PdfTools::info(pdf, QStringLiteral("Page size"));
        // Confirms that the chosen paper reached the file; otherwise the A4 rows could pass on
        // Letter pages.
        QVERIFY2(size.contains(paper == QPageSize::A4 ? "A4" : "letter"), qPrintable(size));
        checkFigureScales(pdf, pulses);
    }

    // The generator draws its certificate's figures again and again: the preview painted when it
    // is shown, then each save. The files saved after the preview, the first and the second, show
    // every figure's time numbers (drawn, not only in the text) and are drawn alike, page for page,
    // as the figures drawn for the first time by the export.
    void pulseFiguresDrawnAgain_data()
    {
        QTest::addColumn<int>("pulses");
        QTest::addColumn<int>("amplitude"); // steps of 0.5 V; 0: biphasic
        QTest::addColumn<int>("paper");
        QTest::newRow("never_below_zero") << 4 << 2000 << int(QPageSize::Letter);
        QTest::newRow("never_below_zero_a4") << 4 << 2000 << int(QPageSize::A4);
        QTest::newRow("biphasic_a4") << 2 << 0 << int(QPageSize::A4);
    }
    void pulseFiguresDrawnAgain()
    {
        QFETCH(int, pulses);
        QFETCH(int, amplitude);
        QFETCH(int, paper);
        const int set = storePulses(pulses, amplitude);
        QVERIFY(set > 0);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        const QString exported = m_out.filePath(tag + QStringLiteral("-export.pdf"));
        // This export draws its figures for the first time and serves as the reference for the two
        // files saved after a preview.
        QVERIFY(GeneratorRuns::exportFirst(kAsset, set, paper, exported));
        const QStringList saved = GeneratorRuns::savedAfterPreview(kAsset, set, paper, m_out.filePath(tag), 2);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(answerer.answered(), 0);
        keep(exported, QStringLiteral("dx7-again-%1-export.pdf").arg(tag));
        keep(saved.at(0), QStringLiteral("dx7-again-%1-first-save.pdf").arg(tag));
        keep(saved.at(1), QStringLiteral("dx7-again-%1-second-save.pdf").arg(tag));
        for (const QString& pdf : qAsConst(saved)) {
            checkFigureScales(pdf, pulses);
            // A failure in the helper only leaves the helper, so the test has to stop here itself.
            if (QTest::currentTestFailed())
                return;
        }
        const int pages = PdfTools::pages(exported);
        QVERIFY(pages > 1);
        const QList<QImage> first = PdfTools::pageImages(exported, 72, m_out.filePath(QStringLiteral("first")));
        QCOMPARE(first.size(), pages);
        for (const QString& pdf : qAsConst(saved)) {
            QCOMPARE(PdfTools::pages(pdf), pages);
            const QList<QImage> again = PdfTools::pageImages(pdf, 72, m_out.filePath(QStringLiteral("again")));
            QCOMPARE(again.size(), pages);
            for (int page = 1; page <= pages; ++page) {
                // Two null images compare equal, so a page that could not be drawn would pass the
                // comparison below.
                QVERIFY(!first.at(page - 1).isNull());
                QVERIFY2(first.at(page - 1) == again.at(page - 1), qPrintable(QStringLiteral("page %1 of %2").arg(page).arg(pdf)));
            }
        }
    }

    void templateWithoutPacerBlock()
    {
        const std::unique_ptr<Generator> dialog = newGenerator();
        // The first section() keeps what follows the first start marker, the second what comes
        // before the end marker, leaving the block's inside. The markers are added back for the
        // fill, which then removes the block as a whole.
        const QString pacerBlock = readFile(QStringLiteral(ORVALIS_TEST_DIR "/dx7-certificate.html"))
                                       .section(QStringLiteral("<!--###TESTRESULT_DX7_PACERPULSE_START###-->"), 1)
                                       .section(QStringLiteral("<!--###TESTRESULT_DX7_PACERPULSE_END###-->"), 0, 0);
        QVERIFY(!pacerBlock.isEmpty());
        std::unique_ptr<CertificateTemplate> certificate = fill(
            *dialog, QStringLiteral("<!--###TESTRESULT_DX7_PACERPULSE_START###-->") + pacerBlock
                        + QStringLiteral("<!--###TESTRESULT_DX7_PACERPULSE_END###-->"));
        QVERIFY(!certificate->findNode(QStringLiteral("TESTRESULT_DX7_PACERPULSE")));
        // No copy and no figure for the pacer; the simulation takes its number.
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7PACERPULSETESTS"))), QStringList{QString()});
        QCOMPARE(childNames(certificate->findNode(QStringLiteral("DX7WAVEFORMSIMULATORTESTS"))),
                 (QStringList{QString(), "DX7WAVEFORMSIMULATORTESTS_RESULT_4"}));
        QCOMPARE(certificate->graphs().size(), 2);
        QVERIFY(certificate->findNode(QStringLiteral("TESTRESULT_DX7_PACERPULSE_LABEL"))->value.isEmpty());
    }

    void templateWithoutLabel()
    {
        const std::unique_ptr<Generator> dialog = newGenerator();
        std::unique_ptr<CertificateTemplate> certificate =
            fill(*dialog, QStringLiteral("<!--###TESTRESULT_DX7_DEFIB_LABEL###-->"));
        const QString html = certificate->render();
        // The heading stays empty, but the rows and figures are still made: a missing label does
        // not keep a result out.
        QVERIFY(html.contains(QStringLiteral("<h2></h2>\n<table class=\"charge\">\n<tr><td>Fig 1</td><td>50 &Omega;</td>")));
        QCOMPARE(certificate->graphs().size(), 3);
    }

    // The template has a block to copy and a label but no section, so there is nowhere to put the
    // group. The maker must then return false and leave no trace: no added node, no label text and
    // no figure.
    void prototypeWithoutPlace()
    {
        const Made charge = decoded(chargeB());
        CertificateTemplate certificate;
        certificate.loadBytes("<!--###TESTRESULT_DX7_DEFIB_START###-->[<!--###TESTRESULT_DX7_LOAD###-->]"
                              "<!--###TESTRESULT_DX7_DEFIB_END###--><!--###TESTRESULT_DX7_DEFIB_LABEL###-->");
        CertificatePlots plots;
        DX7::DX7ResultCertMaker maker(&certificate, plots);
        QVERIFY(!charge.result->accept(maker));
        QCOMPARE(childNames(certificate.root()),
                 (QStringList{"TESTRESULT_DX7_DEFIB", "TESTRESULT_DX7_DEFIB_LABEL", QString()}));
        QVERIFY(certificate.findNode(QStringLiteral("TESTRESULT_DX7_DEFIB_LABEL"))->value.isEmpty());
        QVERIFY(certificate.graphs().isEmpty());
    }

    // Every field of the kinds the set above does not hold, one template block each.
    void otherKinds_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("fields"); // FIELD=text
        const QByteArray wave = element(23, QByteArray("\x01\x02", 2) + le16(725) + le16(499) + le16(0));
        const QByteArray rhythm = element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(2500) + le16(0));
        // The pulse of tenSamples(2448, 1848) is 200 V and -100 V, or 4.00 A at the peak. Its
        // energy is 40000 / 50 * 4 µs + 10000 / 50 * 4 µs = 4 mJ, which prints as 0.0 J.
        const QStringList defibPulse{"ENERGY=0.0 J", "VP=200 V", "IP=4.00 A", "VMIN=-100 V", "VMAX=200 V",
                                     "PULSE_WIDTH=0.0 ms", "FIG_NO=Fig 1"};
        // The stored 0.0123 is in seconds and prints as 12.3 ms. The second argument of criteria()
        // shows as the status, 0 for Fail here and 1 for Pass in the rows below, and a result
        // without a comment prints a hard space.
        QTest::newRow("synch") << storedResult(criteria(18, 0), measuring(0.5f) + wave + pulseOf(tenSamples(2448, 1848))
                                                                      + element(27, real(0.0123f)))
                               << "DEFIBSYNC" << "DX7DEFIBSYNCTESTS" << "Defib Sync Test"
                               << QStringList{"LOAD=50 &Omega;", "SYNC_TIME=12.3 ms", "STATUS=Fail", "COMMENT=&nbsp;",
                                              "ECG_WAVEFORM=Sine", "ECG_HEARTRATE=72.5 Hz", "ECG_PEAK=0 mV"}
                                      + defibPulse;
        QTest::newRow("pulse") << storedResult(criteria(16, 1), measuring(0.5f) + pulseOf(tenSamples(2448, 1848)))
                               << "DEFIBPULSE" << "DX7DEFIBPULSETESTS" << "Defib Pulse Test"
                               << QStringList{"LOAD=50 &Omega;", "STATUS=Pass"} + defibPulse;
        QTest::newRow("aed") << storedResult(criteria(32, 1), measuring(0.5f) + rhythm + pulseOf(tenSamples(2448, 1848)))
                             << "AEDPULSE" << "DX7AEDPULSETESTS" << "AED Pulse Test"
                             << QStringList{"ECG_WAVEFORM=Normal Sinus Rhythm", "ECG_HEARTRATE=60.0 bpm", "ECG_PEAK=3 mV"}
                                    + defibPulse;
        // Times are stored in seconds: 0.25 and 0.3 print as 250 ms and 300 ms, and the width of
        // 0.0015 rounds to 2 ms. There is no pulse element and no FIG_NO, so no figure is
        // expected.
        QTest::newRow("refractory")
            << storedResult(criteria(49, 1), measuring(0.5f) + rhythm + element(28, le16(32)) + element(31, real(70))
                                                 + element(32, real(0.25f)) + element(33, real(0.3f))
                                                 + element(36, real(0.0015f)) + element(17, "a & b"))
            << "RP" << "DX7RPTESTS" << "Pacer Refractory Period Test"
            << QStringList{"LOAD=50 &Omega;", "COMMENT=a &amp; b", "STATUS=Pass", "PACERPULSERATE=70.0 ppm",
                           "PACERMODEL=PhysioControl", "ECG_WAVEFORM=Normal Sinus Rhythm", "ECG_PEAK=3 mV",
                           "SENSEDRP=300 ms", "PULSEDRP=250 ms", "PULSE_WIDTH=2 ms"};
        // The sensitivity is stored in volts, so 0.0015 prints as 1.50 mV with two decimals.
        QTest::newRow("sensitivity")
            << storedResult(criteria(50, 1), measuring(0.5f) + rhythm + element(28, le16(112)) + element(29, QByteArray(1, '\0'))
                                                 + element(31, real(60)) + element(34, real(0.0015f)))
            << "SENS" << "DX7SENSITIVITYTESTS" << "Pacer Sensitivity Test"
            << QStringList{"PACERPULSERATE=60.0 ppm", "PACERMODEL=WelchAllyn", "ECG_WAVEFORM=Normal Sinus Rhythm",
                           "SENSINV=Normal", "SENSITIVITY=1.50 mV"};
        QTest::newRow("immunity")
            << storedResult(criteria(51, 1), measuring(0.5f) + element(23, QByteArray("\x54\x00", 2) + le16(600)
                                                                               + le16(1500) + le16(0))
                                                 + element(28, le16(0)) + element(31, real(70)))
            << "IMMUNITY" << "DX7IMMUNITYTESTS" << "Pacer Immunity"
            << QStringList{"LOAD=50 &Omega;", "PACERMODEL=Default", "PACERPULSERATE=70.0 ppm",
                           "ECG_HEARTRATE=60.0 bpm",
                           "ECG_WAVEFORM=Dual atrial &amp; ventricular pacing, Dual sensing, Inhibited by intrinsic P and R waves",
                           "ECG_PEAK=2 mV", "STATUS=Pass"};
    }
    // Builds a template with just the row's fields, lets the maker place one result in it and
    // compares each field of the copy. A new field is covered by adding NAME=text to a row.
    void otherKinds()
    {
        QFETCH(QByteArray, blob);
        QFETCH(QString, word);
        QFETCH(QString, group);
        QFETCH(QString, label);
        QFETCH(QStringList, fields);
        QString block;
        for (const QString& field : fields)
            block += QStringLiteral("<!--###TESTRESULT_DX7_%1###-->").arg(field.section(QLatin1Char('='), 0, 0));
        const QString prototype = QStringLiteral("TESTRESULT_DX7_") + word;
        CertificateTemplate certificate;
        certificate.loadBytes(QStringLiteral("<!--###%1_LABEL###--><!--###%1_SECTION_START###-->(<!--###%1_SECTION_END###-->"
                                             "<!--###%1_START###-->%2<!--###%1_END###-->)")
                                  .arg(prototype, block)
                                  .toUtf8());
        const Made made = decoded(blob);
        CertificatePlots plots;
        DX7::DX7ResultCertMaker maker(&certificate, plots);
        QVERIFY(made.result->accept(maker));
        QCOMPARE(certificate.findNode(prototype + QStringLiteral("_LABEL"))->value, label);
        // The block that was copied has nodes of the same names, so the fields are looked up
        // inside the copy and not from the root.
        CertificateTemplateNode* copy =
            certificate.findNode(group + QStringLiteral("_RESULT_1"), certificate.findNode(group));
        QVERIFY(copy);
        for (const QString& field : fields) {
            const QString name = QStringLiteral("TESTRESULT_DX7_") + field.section(QLatin1Char('='), 0, 0);
            // section() from part 1 on takes everything after the first "=", so an expected text
            // may itself contain one.
            QCOMPARE(certificate.findNode(name, copy)->value, field.section(QLatin1Char('='), 1));
        }
        QCOMPARE(certificate.graphs().size(), fields.contains(QStringLiteral("FIG_NO=Fig 1")) ? 1 : 0);
        // The maker does not move on by itself after placing a result; its caller does, as the
        // next test does between two results.
        maker.nextResult();
        QCOMPARE(maker.resultNumber(), 2);
    }

    // Number texts keep their point under a German application locale, also a rate whose
    // waveform has no unit (a text that would read as a number).
    void germanNumbersKeepTheirPoint()
    {
        // Both the default locale and the application's own are set, as cleanup() resets both.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setApplicationLocale(QLocale(QLocale::German, QLocale::Germany));
        // 117 steps of 4000 and one of 2525 at 1 V over 50 Ω: 150.27 J.
        QVector<quint16> samples(120, 2048);
        // 4000 V over 50 Ω is 80 A, and 320 kW for 4 µs is 1.28 J, so 117 samples give 149.76 J.
        // The sample of 2525 V adds 0.51 J.
        for (int i = 1; i <= 117; ++i)
            samples[i] = 2048 + 4000;
        samples[118] = 2048 + 2525;
        const Made charge = decoded(storedResult(criteria(17, 1), element(19, le16(2048)) + element(20, real(1.0f))
                                                                      + element(21, le16(50)) + element(22, real(50.0f))
                                                                      + pulseOf(samples) + element(26, real(2.24f))));
        const Made simulator = decoded(simulation());
        CertificateTemplate certificate;
        certificate.loadBytes("<!--###TESTRESULT_DX7_DEFIB_SECTION_START###--><!--###TESTRESULT_DX7_DEFIB_SECTION_END###-->"
                              "<!--###TESTRESULT_DX7_DEFIB_START###--><!--###TESTRESULT_DX7_ENERGY###-->|"
                              "<!--###TESTRESULT_DX7_CHARGE_TIME###-->|<!--###TESTRESULT_DX7_IP###-->|"
                              "<!--###TESTRESULT_DX7_LOAD###--><!--###TESTRESULT_DX7_DEFIB_END###-->"
                              "<!--###TESTRESULT_DX7_WAVEFORMSIMULATOR_SECTION_START###-->["
                              "<!--###TESTRESULT_DX7_WAVEFORMSIMULATOR_SECTION_END###-->"
                              "<!--###TESTRESULT_DX7_WAVEFORMSIMULATOR_START###--><!--###TESTRESULT_DX7_ECG_HEARTRATE###-->]"
                              "<!--###TESTRESULT_DX7_WAVEFORMSIMULATOR_END###-->");
        CertificatePlots plots;
        DX7::DX7ResultCertMaker maker(&certificate, plots);
        QVERIFY(charge.result->accept(maker));
        maker.nextResult();
        QVERIFY(simulator.result->accept(maker));
        // 150.27 J rounds to 150.3 and 2.24 s to 2.2. The simulation's waveform has no unit, so
        // its rate ends in the space before the bracket. Each block appears once, since the one
        // that is copied is not itself rendered.
        QCOMPARE(certificate.render(), QStringLiteral("150.3 J|2.2 s|80.00 A|50 &Omega;[60.0 ]"));
    }
};

// The class has Q_OBJECT and is defined in a source file, so the code moc makes for it has to be
// included after the class, as the next line does.
ORVALIS_TEST_MAIN(TestDX7Certificate)

#include "tst_dx7certificate.moc"
