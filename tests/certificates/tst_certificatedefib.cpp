/*
 * Tests how stored defibrillator records become the text and waveform graphs of a certificate.
 * Most tests build records with defibStored, add them to a fresh fixture database as result rows,
 * let CertificateRows::filled put them into a small template and compare the whole text and the
 * graphs. The last test goes the full way instead: it exports a PDF through the generator, reads
 * its words back with their boxes, groups them under their figure captions and checks the drawn
 * pixels at those boxes. Every test relies on init() having opened the database and set the
 * locales.
 */
#include "CertificateRows.h"
#include "GeneratorRuns.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "StoredRecords.h"
#include "TestHarness.h"

#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <cstring>
#include <map>

namespace {

// The order here is the order of the values between the bars in the expected texts below: the high
// limit stands before the low one, and the figure number before the status. A field added or moved
// here shifts every such text.
const QStringList kDefibFields{"_TYPE", "_LOAD", "_ENERGY_HIGH_LIMIT", "_ENERGY_LOW_LIMIT", "_ECG_WAVEFORM",
                               "_ECG_HEARTRATE", "_ENERGY", "_VP", "_IP", "_PULSE_WIDTH", "_SYNC_TIME", "_CHARGE_TIME",
                               "_FIG_NO", "_STATUS"};

// A pulse of the samples' count 4 µs apart, in volts: half a sine of the peak (a negative peak
// never goes above zero), or with shape "biphasic" a positive half then a negative one of half
// its height.
QVector<float> pulseSamples(int count, double peak, const QString& shape)
{
    QVector<float> samples;
    // For a pulse of one phase half equals count, so the second branch never runs and its divisor
    // count - half is never used at zero. A biphasic pulse of 2500 samples and peak 2000 has half
    // 1250: sample 625 is +2000, sample 1875 is -1000.
    const int half = shape == QLatin1String("biphasic") ? count / 2 : count;
    for (int i = 0; i < count; ++i) {
        if (i < half)
            samples << float(peak * std::sin(M_PI * i / half));
        else
            samples << float(-peak / 2 * std::sin(M_PI * (i - half) / (count - half)));
    }
    return samples;
}

// The waveform figures of a saved certificate: each caption "... : Fig. n" with the words drawn
// below it, down to the next caption or the footer.
struct WaveformFigure
{
    int page = 0; // from 1
    QString caption;
    QRectF captionBox;
    QList<PdfTools::Word> words;
};

// Captions are found page by page from three neighbouring words, ":", "Fig." and a whole number.
// The result runs by page and then from top to bottom. Words above the first caption of a page
// belong to no figure, and a figure never takes words from the next page.
QList<WaveformFigure> waveformFigures(const QList<QList<PdfTools::Word>>& pages)
{
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    QList<WaveformFigure> figures;
    for (int page = 0; page < pages.size(); ++page) {
        const QList<PdfTools::Word>& words = pages.at(page);
        QList<WaveformFigure> here;
        // On a page without the word "generated" this value lies below anything on the paper, so
        // the last figure takes all the words under its caption.
        double footer = 1e9;
        for (int i = 0; i < words.size(); ++i) {
            if (words.at(i).text == QLatin1String("generated"))
                footer = qMin(footer, words.at(i).box.top());
            // value() gives an empty word for an index outside the list, so the first and last
            // words of a page need no check of their own.
            if (words.at(i).text == QLatin1String("Fig.") && number.match(words.value(i + 1).text).hasMatch()
                && words.value(i - 1).text == QLatin1String(":"))
                here.append({page + 1, QStringLiteral("Fig. ") + words.at(i + 1).text, words.at(i).box, {}});
        }
        // The words come in the order of the content stream, which need not run down the page. The
        // loop below takes the next entry's top as the end of a figure, so the captions must be
        // sorted first.
        std::sort(here.begin(), here.end(), [](const WaveformFigure& a, const WaveformFigure& b) {
            return a.captionBox.top() < b.captionBox.top();
        });
        for (int f = 0; f < here.size(); ++f) {
            const double end = f + 1 < here.size() ? here.at(f + 1).captionBox.top() : footer;
            // A word counts as below the caption by its top edge but as above the end by its
            // centre, so a word whose box slightly overlaps the next caption's top still stays
            // with this figure.
            for (const PdfTools::Word& word : words) {
                if (word.box.top() >= here.at(f).captionBox.bottom() && word.box.center().y() < end)
                    here[f].words.append(word);
            }
        }
        figures += here;
    }
    return figures;
}

// Lists the figure's words with their edges in points, for the messages of failed checks.
QString shown(const WaveformFigure& figure)
{
    QString text = QStringLiteral("%1 on page %2:").arg(figure.caption).arg(figure.page);
    for (const PdfTools::Word& word : figure.words)
        text += QStringLiteral(" %1@(%2-%3,%4-%5)")
                    .arg(word.text)
                    .arg(word.box.left())
                    .arg(word.box.right())
                    .arg(word.box.top())
                    .arg(word.box.bottom());
    return text;
}

} // namespace

class TestCertificateDefib : public QObject
{
    Q_OBJECT
private:
    // The database and the row helper are set up anew for each test, while the output folder is
    // shared by the whole run. Files that must not overwrite one another need names of their own,
    // as the PDF gets from its data tag.
    AssetsTestDatabase m_db;
    CertificateRows m_rows;
    QTemporaryDir m_out;

private slots:
    void init()
    {
        // Settings outlive a single test, so the stored group is removed to start each one alike.
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QVERIFY(m_db.open(QStringLiteral("defib.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        m_rows = CertificateRows();
        // The two locales differ on purpose. The expected texts hold decimal points, so a value
        // written with the German comma, such as 150,3 for 150.3, fails the comparison.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    }
    void cleanup()
    {
        m_db.close();
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    void threeRows();
    void oneRow_data();
    void oneRow();
    void countedAfterSafetyRow();
    void missingBlock();
    void waveformFiguresReadWhole_data();
    void waveformFiguresReadWhole();
};

// The block shows the first row, copies the second and third in row order; figures and graph
// titles numbered 1 to 3; a synch time only on the synch test, a charge time only on the charge
// test.
void TestCertificateDefib::threeRows()
{
    // The steps go into slot 3 because slotIndex of a DefibRecord starts at 3; the other 99 slots
    // are written empty.
    DefibRecord synch;
    synch.testSlots[3] = defibSlot("Synch 50", 0, 0, 1, 0);
    DefibRecord defib;
    defib.pass = 0;
    defib.energy = 0;
    defib.testSlots[3] = defibSlot("Defib 150", 1, 0, 0, 0);
    defib.testSlots[3].load = 100;
    DefibRecord charge;
    charge.testSlots[3] = defibSlot("Charge", 0, 0, 0, 1);
    const int set = m_rows.addSetWithRows(256, {{233, defibStored(synch)}, {229, defibStored(defib)},
                                                {234, defibStored(charge)}});
    CertificateTemplate certificate;
    const QString html = CertificateRows::filled(
        set, "<h1>Defib</h1>" + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_DEXTAN"), kDefibFields),
        certificate);
    const QString ohm = QStringLiteral("&#x2126;");
    // The stored defaults show the rounding and the units: 150.26 gives 150.3 J, 2000.04 gives
    // 2000.0 V and 0.0045 s gives 4.5 ms. An energy of exactly zero reads "0 J" without a decimal.
    // Each record stores both a synch time and a charge time, so the empty fields come from the
    // kind of test and not from missing data.
    QCOMPARE(html, "<h1>Defib</h1><p>[Synch Test|50.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|35.0 ms||Fig. 1|Pass]"
                         "[Defib Test|100.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|0 J|2000.0 V|40.0 A|4.5 ms|||Fig. 2|Fail]"
                         "[Charge Test|50.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms||6.2 s|Fig. 3|Pass]</p>");
    // None of the three records holds samples, yet each row still gets its graph, in row order.
    const QList<QPointer<QwtPlot>> graphs = certificate.graphs();
    QCOMPARE(graphs.size(), 3);
    QCOMPARE(graphs.at(0)->title().text(), QStringLiteral("Synch Test : Fig. 1"));
    QCOMPARE(graphs.at(1)->title().text(), QStringLiteral("Defib Test : Fig. 2"));
    QCOMPARE(graphs.at(2)->title().text(), QStringLiteral("Charge Test : Fig. 3"));
    QCOMPARE(graphs.at(0)->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (A)"));
    QVERIFY(!graphs.at(0)->parentWidget());
}

// Each row gives the stored bytes, the text of the filled block and the number of curve points
// expected in the graph. The records are copied from one another, so a change to the first one
// reaches the rows derived from it.
void TestCertificateDefib::oneRow_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("points");
    const QString ohm = QStringLiteral("&#x2126;");

    DefibRecord unnamed;
    // The slot still stores the limits 135 and 165 and the record its pass flag; the empty name
    // alone blanks the limits and the status, while the load, the waveform and the three points
    // remain.
    unnamed.testSlots[3] = defibSlot("", 1, 0, 0, 0);
    unnamed.samples = {100, 200, 300};
    QTest::newRow("unnamed slot: no limits, no status")
        << defibStored(unnamed) << "[Defib Test|50.0 " + ohm + "|||NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]"
        << 3;
    // Here the slot has a name and the list has none, and the result is the same as for an unnamed
    // slot.
    DefibRecord noList = unnamed;
    noList.listName.clear();
    noList.testSlots[3].name = "Named";
    QTest::newRow("unnamed list") << defibStored(noList)
                                  << "[Defib Test|50.0 " + ohm + "|||NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]"
                                  << 3;
    // The synch flag is set as well, yet the type is the AED test and the stored synch time of 35
    // ms stays out of the text.
    DefibRecord aed;
    aed.testSlots[3] = defibSlot("Both", 1, 1, 1, 0);
    QTest::newRow("AED and defib flags: AED test")
        << defibStored(aed) << "[AED Test|50.0 " + ohm + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|Pass]"
        << 0;
    // The three samples are kept and only the load is zero, so the missing points come from the
    // load and not from an empty record.
    DefibRecord noLoad = unnamed;
    noLoad.testSlots[3].name = "No load";
    noLoad.testSlots[3].load = 0;
    QTest::newRow("load 0 draws no points")
        << defibStored(noLoad) << "[Defib Test|0 " + ohm + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|Pass]"
        << 0;
    // Slots are numbered 0 to 99, so 100 is the first index past the end. What the slot would
    // supply is blank, while the measured values and the figure number stay.
    DefibRecord beyond = unnamed;
    beyond.slotIndex = 100;
    QTest::newRow("slot 100 names no slot") << defibStored(beyond)
                                            << "[??||||||150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]" << 0;
    // With no bytes at all the load, waveform and heart rate read as zeros ("ASYS" for waveform
    // 0), unlike the row above, where they are blank. A graph without points is still made.
    QTest::newRow("empty data gives zeros") << QByteArray()
                                            << "[??|0 " + ohm + "|||ASYS|0 bpm|0 J|0 V|0 A|0 ms|||Fig. 1|]" << 0;
}

void TestCertificateDefib::oneRow()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QFETCH(int, points);
    const int set = m_rows.addSetWithRows(256, {{229, data}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_DEXTAN"), kDefibFields),
                                     certificate),
             QStringLiteral("<p>") + expected + QStringLiteral("</p>"));
    QCOMPARE(certificate.graphs().size(), 1);
    // The points are summed over all the curves of the plot, so the check does not depend on how
    // many curves the samples are divided among. The Rtti_PlotCurve filter is what makes the
    // static_cast valid.
    int drawn = 0;
    for (QwtPlotItem* item : certificate.graphs().first()->itemList(QwtPlotItem::Rtti_PlotCurve))
        drawn += int(static_cast<QwtPlotCurve*>(item)->dataSize());
    QCOMPARE(drawn, points);
}

// An electrical-safety row counted first fills its own block; the defibrillator row is then a
// copy after the unfilled block, numbered 2.
void TestCertificateDefib::countedAfterSafetyRow()
{
    DefibRecord defib;
    defib.testSlots[3] = defibSlot("Defib", 1, 0, 0, 0);
    const int set = m_rows.addSet(256);
    m_rows.addResult(set, 17, 1, QVariant());
    m_rows.addResult(set, 229, 1, defibStored(defib));
    const QString html = CertificateRows::filled(
        set, "<!--###TESTRESULT_START###-->(<!--###TESTRESULT_STATUS###-->)<!--###TESTRESULT_END###-->"
             "<!--###TESTRESULT_DEXTAN_START###-->[<!--###TESTRESULT_DEXTAN_TYPE###-->|"
             "<!--###TESTRESULT_DEXTAN_FIG_NO###-->]<!--###TESTRESULT_DEXTAN_END###-->");
    // "[|]" is the defibrillator block itself with its fields emptied, and the text after it is
    // the copy. The figure number follows the row's place in the whole set, so the only
    // defibrillator row here is Fig. 2.
    QCOMPARE(html, QStringLiteral("(Pass)[|][Defib Test|Fig. 2]"));
}

// A template without the block's markers comes back unchanged, and its rows then make no graphs
// either.
void TestCertificateDefib::missingBlock()
{
    DefibRecord defib;
    defib.testSlots[3] = defibSlot("Defib", 1, 0, 0, 0);
    const int set = m_rows.addSetWithRows(256, {{229, defibStored(defib)}, {230, defibStored(defib)}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, "none", certificate), QStringLiteral("none"));
    QVERIFY(certificate.graphs().isEmpty());
}

// The sizes are passed as int because exportFirst takes the paper so, with -1 kept for the
// printer's own size.
void TestCertificateDefib::waveformFiguresReadWhole_data()
{
    QTest::addColumn<int>("paper");
    QTest::newRow("a4") << int(QPageSize::A4);
    QTest::newRow("letter") << int(QPageSize::Letter);
}

// The waveforms of a set on the family's starting template, saved as the generator saves them on
// the paper and read back, words and pixels: under each figure's caption the time numbers in
// one line, every one drawn whole (its last character too, at the canvas's right edge), clear
// of the axes' lines and alone in its box (a curve across the scale stops short of it), the
// bottom axis's title "Time (msec)" under them, the current's numbers and its title
// "Current (A)" beside; whatever the pulse's sign and length.
void TestCertificateDefib::waveformFiguresReadWhole()
{
    QFETCH(int, paper);
    QList<QPair<int, QByteArray>> rows;
    // At 4 µs a sample the pulses last about 1.6, 10, 1.6 and 20 ms, so the time scale differs
    // between figures. 4998 floats fill 19992 bytes, the size of the zero block defibStored writes
    // for a record without samples.
    const QList<QPair<int, QString>> pulses{{400, QStringLiteral("monophasic")},
                                            {2500, QStringLiteral("biphasic")},
                                            {400, QStringLiteral("negative")},
                                            {4998, QStringLiteral("monophasic")}};
    for (const auto& pulse : pulses) {
        DefibRecord record;
        record.testSlots[3] = defibSlot("Energy 150", 1, 0, 0, 0);
        record.samples = pulseSamples(pulse.first, pulse.second == QLatin1String("negative") ? -2000 : 2000,
                                      pulse.second);
        rows.append(qMakePair(229, defibStored(record)));
    }
    const int set = m_rows.addSetWithRows(256, rows);
    QVERIFY(set > 0);
    const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    // Emptying the folder first leaves only the templates that install() puts there, so files from
    // an earlier run cannot take part.
    QDir(templates).removeRecursively();
    QVERIFY(CertificateStartingTemplates::install(templates) > 0);
    const QString pdf = m_out.filePath(QStringLiteral("waveforms-%1.pdf").arg(QTest::currentDataTag()));
    {
        // Only progress windows are passed over and no answer is queued, so the export has to
        // finish without any other dialog being answered.
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        QVERIFY(GeneratorRuns::exportFirst(CertificateRows::assetOf(set), set, paper, pdf));
        QCOMPARE(answerer.answered(), 0);
    }
    // When the variable names a folder, the PDF is kept there for viewing. QFile::copy does not
    // overwrite, so an earlier copy is removed first.
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty()) {
        QFile::remove(QDir(keep).filePath(QFileInfo(pdf).fileName()));
        QFile::copy(pdf, QDir(keep).filePath(QFileInfo(pdf).fileName()));
    }

    const QList<WaveformFigure> figures = waveformFigures(PdfTools::wordsByPage(pdf));
    // When pdftotext fails, wordsByPage returns no pages, so this count is also where an
    // unreadable PDF shows up.
    QCOMPARE(figures.size(), pulses.size());
    const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QMap<int, QImage> images;
    for (const WaveformFigure& figure : figures) {
        // Each page is drawn once, however many figures it holds. Every drawing goes to the same
        // page.png, which is fine because QImage has loaded the file before the next page replaces
        // it. The 144 dpi, two pixels a point, must match the value given to the pixel checks
        // below.
        if (!images.contains(figure.page))
            images.insert(figure.page, PdfTools::pageImage(pdf, figure.page, 144, m_out.filePath(QStringLiteral("page"))));
        const QImage& image = images[figure.page];
        QVERIFY(!image.isNull());
        const QString all = shown(figure);
        // Numbers form a line when their tops round to the same whole point. The map's order then
        // runs down the page.
        QMap<int, QList<PdfTools::Word>> numbers; // by the top of their line
        QHash<QString, QList<PdfTools::Word>> titles;
        for (const PdfTools::Word& word : figure.words) {
            if (numeric.match(word.text).hasMatch())
                numbers[qRound(word.box.top())] << word;
            else
                titles[word.text] << word;
        }
        // Each title word has to appear exactly once: a missing one was not drawn or was broken
        // up, and a second one means that text of another figure has been taken in.
        for (const QString& title : {QStringLiteral("Time"), QStringLiteral("(msec)"), QStringLiteral("Current"),
                                     QStringLiteral("(A)")})
            QVERIFY2(titles.value(title).size() == 1, qPrintable(title + QStringLiteral(" not once: ") + all));
        const PdfTools::Word time = titles.value(QStringLiteral("Time")).first();
        const PdfTools::Word unit = titles.value(QStringLiteral("(msec)")).first();
        QVERIFY2(unit.box.left() > time.box.right() && qAbs(unit.box.center().y() - time.box.center().y()) < 2,
                 qPrintable(all));
        // The time numbers: the longest line of numbers, in order; the current's stand one a line.
        QList<PdfTools::Word> times;
        // Counts every number first and takes off the longest line afterwards. With one line of
        // six time numbers and five current numbers on lines of their own, 11 - 6 leaves 5.
        int currents = 0;
        for (const QList<PdfTools::Word>& line : qAsConst(numbers)) {
            currents += line.size();
            if (line.size() > times.size())
                times = line;
        }
        currents -= times.size();
        QVERIFY2(times.size() >= 3, qPrintable(all));
        QVERIFY2(currents >= 2, qPrintable(all));
        // Values must rise from left to right and no box may touch the one before it, so
        // neighbouring numbers that overlap fail here.
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i).text.toDouble() > times.at(i - 1).text.toDouble()
                         && times.at(i).box.left() > times.at(i - 1).box.right(),
                     qPrintable(all));
        for (const PdfTools::Word& number : times) {
            QVERIFY2(number.box.bottom() <= time.box.top(), qPrintable(number.text + QStringLiteral(" below the title: ") + all));
            // Stays at (0, 0) when drawnAlone fails because the box holds no dark ink at all;
            // otherwise it is the place of the first stray pixel in points.
            QPointF stray;
            QVERIFY2(PdfTools::drawnAlone(image, number, 144, &stray),
                     qPrintable(QStringLiteral("%1 crossed at (%2, %3): ").arg(number.text).arg(stray.x()).arg(stray.y()) + all));
        }
        // These checks cover the current's numbers as well as the time numbers, whereas drawnAlone
        // above is asked only of the time numbers. For a box 20 pixels high, crossedByLine reports
        // a line once a column has 18 dark pixels.
        for (const QList<PdfTools::Word>& line : qAsConst(numbers)) {
            for (const PdfTools::Word& number : line) {
                QVERIFY2(PdfTools::drawnWhole(image, number, 144), qPrintable(number.text + QStringLiteral(" not whole: ") + all));
                QVERIFY2(!PdfTools::crossedByLine(image, number, 144),
                         qPrintable(number.text + QStringLiteral(" crossed by a line: ") + all));
            }
        }
    }
}

// The moc file is included after this because the Q_OBJECT class is declared in this source file
// and not in a header.
ORVALIS_TEST_MAIN(TestCertificateDefib)
#include "tst_certificatedefib.moc"
