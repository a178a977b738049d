/*
 * Fills certificates from a small fixture database and checks the HTML, the PDF made from it, the
 * rows that are read and the formatting of numbers. Most tests follow one path: set the form or
 * the result set on the maker, load a template, fill it for an asset, then render it or print it.
 * The row tests call ResultRows directly and the last one calls the number formatter without any
 * template. init() and cleanup() give each test a newly opened database and known locales, because
 * both are shared by the whole process.
 */
#include "CertificateFixture.h"
#include "DX7Records.h"
#include "PdfTools.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/ResultRows.h"
#include "support/Settings.h"

#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <stdexcept>

// The tests rely on ids from the fixture: asset 1 with the latest set 11 and the older set 10,
// asset 2 with the older defibrillator sets 20 and 22, asset 3 with the newer defibrillator rows
// 60 to 63, and asset 4 without a set. Changing them there changes the expected texts here.
class TestCertificateFill : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    // Lives as long as the test object, so files written by one test are still there for the next.
    QTemporaryDir m_dir;

    static QString testFile(const char* name) { return QStringLiteral(ORVALIS_TEST_DIR "/") + QLatin1String(name); }

    // Each call overwrites the same small.html, so a path returned earlier leads to the newer text
    // from then on. The file is closed when the function returns, before the caller loads it.
    QString writeTemplate(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("small.html"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    }

    // A maker of certificates with its plots; it fills the asset's latest set until told another,
    // with a fresh form's texts.
    struct Made
    {
        // Has to stay above maker: members are built in this order and destroyed in reverse, so
        // the plots exist for as long as the maker uses them.
        CertificatePlots plots;
        CertificateMaker maker{plots};
    };

    // A fresh form with the date formats fixed so that the output does not depend on the day.
    static CertificateForm fixedFormats()
    {
        // Quoted text in a Qt date format is printed as it stands, so the day's date always comes
        // out as the word today.
        CertificateForm form;
        form.testDateFormat = QStringLiteral("yyyy-MM-dd");
        form.retestDateFormat = QStringLiteral("yyyy-MM-dd");
        form.todaysDateFormat = QStringLiteral("'today'");
        return form;
    }

private slots:
    void init()
    {
        // Removes certificate settings that an earlier test or run may have saved.
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QVERIFY(m_db.open(QStringLiteral("certificates.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        // The two locales differ on purpose: a number formatted with the system default would show
        // a decimal point, while the tests expect the comma of the application locale.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    }
    // Both locales are process-wide and some tests change them, so they are put back after each
    // test.
    void cleanup()
    {
        m_db.close();
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    // The whole certificate of the latest set against HTML written by hand: texts escaped, the
    // serial number as stored, numbers in the application locale, applied parts and
    // electrical-safety rows copied in order, the electrosurgical row and section left out.
    void wholeCertificate()
    {
        Made made;
        CertificateForm form = fixedFormats();
        form.headerTitle = QStringLiteral("Safety & Maintenance");
        // No test creates this file, so the certificate is filled with a logo path that leads
        // nowhere; olderSetAndLogo() covers the one that exists.
        form.testCompanyLogo = m_dir.filePath(QStringLiteral("none.png"));
        made.maker.setForm(form);
        CertificateTemplate certificate;
        certificate.load(testFile("fill-template.html"));
        made.maker.fillCertificate(&certificate, 1);
        // No set was chosen, so filling has to pick the asset's latest one, and the dates checked
        // next belong to that set.
        QCOMPARE(made.maker.resultSetId(), 11);
        QCOMPARE(made.maker.testDate(), QDate(2021, 3, 5));
        QCOMPARE(made.maker.retestDate(), QDate(2022, 3, 5));

        QFile expected(testFile("fill-expected.html"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QString want = QString::fromUtf8(expected.readAll());
        const QString got = certificate.render();
        // Comparing line by line first makes a failure name the one line that differs instead of
        // two whole pages.
        if (got != want) {
            const QStringList gotLines = got.split(QLatin1Char('\n'));
            const QStringList wantLines = want.split(QLatin1Char('\n'));
            // value() gives an empty text past the end, so the shorter page is compared as if it
            // went on with blank lines.
            for (int i = 0; i < qMax(gotLines.size(), wantLines.size()); ++i)
                QCOMPARE(gotLines.value(i), wantLines.value(i));
        }
        // Still needed after the loop, which lets pages pass that differ only by blank lines at
        // the end.
        QCOMPARE(got, want);
    }

    // The certificate as a PDF shows the stored texts as typed; the image tag of the comment
    // stays text and brings no picture in.
    void certificatePdf()
    {
        Made made;
        made.maker.setForm(fixedFormats());
        CertificateTemplate certificate;
        certificate.load(testFile("fill-template.html"));
        made.maker.fillCertificate(&certificate, 1);
        HtmlPrinter printer;
        printer.setFooterHeight(10);
        // The footer is given as markup, so its image tag counts as a tag, unlike the one in the
        // stored comment. The page marker has to come out as Page 1, which is in the list below.
        printer.setFooter(QStringLiteral("<img src=\"ResourceFiles/blank.png\" height=\"20\"> Page &page;"));
        printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
        const QString pdf = m_dir.filePath(QStringLiteral("certificate.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        // Runs of spaces and line breaks become one space, so a text wrapped in the PDF is still
        // found.
        const QString text = PdfTools::text(pdf).simplified();
        // Angle brackets and quotes have to be readable as typed, which shows that they were
        // escaped once and not twice.
        for (const char* shown : {"Pump <b>bold</b>", "Infusion \"large\"", "12.50", "Acme <Health>",
                                  "Checked <img src=\"ResourceFiles/halvern.jpg\"> ok", "T<1", "4-6", "Earth Leakage (Direct)",
                                  ">200", "N<m (AC)", "Test 82", "2021-03-05", "Halvern TX6/TX8", "Page 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        // The PDF has to hold at least one picture, or the next check would pass without testing
        // anything.
        QVERIFY(!PdfTools::imageSizes(pdf).isEmpty());
        QVERIFY(!PdfTools::imageSizes(pdf).contains(QStringLiteral("240x80")));
    }

    // An older set is printed when asked for; an existing logo file is used as typed.
    void olderSetAndLogo()
    {
        // The quotes in the file name would end an HTML attribute early, so the expected text
        // below is the escaped path.
        const QString logo = m_dir.filePath(QStringLiteral("logo \"1\".png"));
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Not a real picture; the test needs the file to exist and never prints it.
        file.write("x");
        file.close();
        Made made;
        // Asset 1's latest set is 11, so without this call the certificate would show that one.
        made.maker.setResultSetId(10);
        CertificateForm form;
        form.testCompanyLogo = logo;
        form.retestDateFormat = QStringLiteral("yyyy");
        made.maker.setForm(form);
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###TEST_COMPANY_LOGO###-->|<!--###ASSET_DETAILS_LOCATION###-->|"
                                       "<!--###OVERALL_STATUS###-->|<!--###OVERALL_STATUSCLASS###-->|"
                                       "<!--###RETEST_DATE###-->|<!--###TESTRESULT_START###--><!--###TESTRESULT_RESULT###-->"
                                       "<!--###TESTRESULT_END###-->"));
        made.maker.fillCertificate(&certificate, 1);
        // In marker order: the logo path, the location, the status as a word and in lower case,
        // the retest date cut to its year by the format, and the result with the decimal comma of
        // the German application locale.
        QCOMPARE(certificate.render(), CertificateTemplate::escaped(logo) + QStringLiteral("|Lab|Fail|fail|2022|0,900"));
    }

    // The older defibrillator analyser's sets of the chosen day are listed together; the set
    // of the next day is not.
    void olderDefibrillatorDay()
    {
        Made made;
        made.maker.setResultSetId(20);
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###TESTRESULT_START###-->[<!--###TESTRESULT_RESULT###-->]<!--###TESTRESULT_END###-->"));
        made.maker.fillCertificate(&certificate, 2);
        // The values come from rows 50 and 51. Asking for set 20 alone brings both, in the order
        // of their ids.
        QCOMPARE(certificate.render(), QStringLiteral("[0,110][0,120]"));

        // A new maker, so nothing chosen or filled for set 20 carries over.
        Made next;
        next.maker.setResultSetId(22);
        CertificateTemplate other;
        other.load(writeTemplate("<!--###TESTRESULT_START###-->[<!--###TESTRESULT_RESULT###-->]<!--###TESTRESULT_END###-->"));
        next.maker.fillCertificate(&other, 2);
        QCOMPARE(other.render(), QStringLiteral("[0,130]"));
    }

    // Rows of the newer defibrillator analyser go to its sections, numbered in row order, three
    // graphs a page; a row whose stored bytes cannot be rebuilt is left out and named, the
    // others are filled, and a row without Data is passed over.
    void newerDefibrillatorRows()
    {
        using namespace DX7Records;
        QSqlQuery update(currentDatabase()->connection());
        QVERIFY(update.prepare(QStringLiteral("UPDATE Result SET Data=? WHERE Id=?")));
        // The fixture gives rows 60, 61 and 63 one byte of Data each and row 62 none. Two of them
        // get a complete stored result here, which leaves 61 as the row that cannot be rebuilt and
        // 62 as the one without Data.
        for (const auto& row : {qMakePair(60, storedResult(criteria(1, 1), element(17, "first"))),
                                qMakePair(63, storedResult(criteria(1, 1), element(17, "second")))}) {
            update.bindValue(0, row.second);
            update.bindValue(1, row.first);
            QVERIFY(update.exec());
        }
        Made made;
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###TESTRESULT_DX7_GENERALCOMMENT_SECTION_START###-->"
                                       "<!--###TESTRESULT_DX7_GENERALCOMMENT_SECTION_END###-->"
                                       "<!--###TESTRESULT_DX7_GENERALCOMMENT_START###-->(<!--###TESTRESULT_DX7_GENERALCOMMENT_TEXT###-->)"
                                       "<!--###TESTRESULT_DX7_GENERALCOMMENT_END###-->"));
        made.maker.fillCertificate(&certificate, 3);
        QCOMPARE(certificate.graphsPerPage(), 3);
        // Rows 61 and 62 leave no empty brackets behind.
        QCOMPARE(certificate.render(), QStringLiteral("(first)(second)"));
        QStringList copies;
        // The copies sit two levels below the root, inside the group made for their section.
        for (const CertificateTemplateNode* group : certificate.root()->children) {
            for (const CertificateTemplateNode* copy : group->children)
                copies << copy->name;
        }
        QVERIFY2(copies.contains(QStringLiteral("DX7GENERALDESCRIPTIONTESTS_RESULT_1")), qPrintable(copies.join(' ')));
        // Row 63 is the fourth row but gets number 2, because rows that are not shown take no
        // number.
        QVERIFY2(copies.contains(QStringLiteral("DX7GENERALDESCRIPTIONTESTS_RESULT_2")), qPrintable(copies.join(' ')));
        // Row 62 is not counted: missing Data is no failure, while bytes that cannot be read are.
        QCOMPARE(made.maker.leftOutResults().size(), 1);
        QVERIFY(made.maker.leftOutResults().first().contains(QStringLiteral("61")));
    }

    // Numbers of the result rows come out of the PDF as the reader of the locale reads them:
    // with the locale's decimal point and without group separators, whatever the system's
    // own locale.
    void numbersReadBack_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QStringList>("shown");
        // Values of test 48 have no decimals and are cut, so 12345.6 is shown as 12345. A
        // thousands separator would turn 1000 into 1.000 in German, which reads back as one.
        const QStringList whole = {"[1000|999 µA]", "[999|1000 µA]", "[20000|12345 µA]", "[-2500|-2500 µA]"};
        // Megaohm as the result viewer shows it.
        const QStringList german = whole + QStringList{"[2500,000|1234,500 Ω]", "[2,00|12,50 MΩ]"};
        // Test 17 shows three decimals and test 32 two, so 1234.5 becomes 1234.500 and 12.5
        // becomes 12.50.
        const QStringList english = whole + QStringList{"[2500.000|1234.500 Ω]", "[2.00|12.50 MΩ]"};
        QTest::newRow("german") << "en_GB" << "de_DE" << german;
        QTest::newRow("english") << "en_GB" << "en_GB" << english;
        // In this row and the next the system is German, and the next one still expects a point,
        // so the output has to follow the application locale.
        QTest::newRow("german_on_german_system") << "de_DE" << "de_DE" << german;
        QTest::newRow("english_on_german_system") << "de_DE" << "en_US" << english;
    }
    void numbersReadBack()
    {
        QFETCH(QString, system);
        QFETCH(QString, application);
        QFETCH(QStringList, shown);
        // Replaces the locales from init(), and has to come before the certificate is filled.
        QLocale::setDefault(QLocale(system));
        setApplicationLocale(QLocale(application));
        QVERIFY(m_db.run(QStringList{
            "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, TestMode) VALUES "
            "(12, 1, '2021-06-01T10:00:00', 1, 1, 2)",
            "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result) VALUES "
            "(70, 12, 48, 1, 1000, 999), (71, 12, 48, 1, 999, 1000), (72, 12, 48, 1, 20000, 12345.6), "
            "(73, 12, 48, 1, -2500, -2500), (74, 12, 17, 1, 2500, 1234.5), (75, 12, 32, 1, 2, 12.5)"}));
        Made made;
        // The new set is not entered as the asset's latest, so it has to be chosen by its id.
        made.maker.setResultSetId(12);
        CertificateTemplate certificate;
        // The brackets and the bar tie each number to its limit and units, so that a search for
        // 999 cannot be met by part of a longer number.
        certificate.load(writeTemplate("<html><body><!--###TESTRESULT_START###--><p>[<!--###TESTRESULT_LIMIT###-->|"
                                       "<!--###TESTRESULT_RESULT###--> <!--###TESTRESULT_UNITS###-->]</p>"
                                       "<!--###TESTRESULT_END###--></body></html>"));
        made.maker.fillCertificate(&certificate, 1);
        HtmlPrinter printer;
        printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
        const QString pdf = m_dir.filePath(QStringLiteral("numbers.pdf"));
        QVERIFY(printer.printToPdf(pdf));
        const QString text = PdfTools::text(pdf).simplified();
        for (const QString& number : shown)
            QVERIFY2(text.contains(number), qPrintable(number + QStringLiteral(" in ") + text));
    }

    // The result rows a certificate reads, each column in its own field whatever its place in
    // the statement: a stored NULL stays null (shown "~"), an empty text stays an empty text,
    // Data as hex; rows in the order of their Id, the older defibrillator analyser's sets of one
    // day together.
    void rowsForTheCertificate_data()
    {
        QTest::addColumn<int>("resultSetId");
        QTest::addColumn<int>("testerType");
        QTest::addColumn<QStringList>("rows"); // Id|TestId|Status|Limit|Result|AC/DC|>|SFC|Mains|AP|Aux|Name|Units|Data

        // Row 7 has a different number in each numeric column, so two columns read in each other's
        // place show up. Its units are stored as an empty text and appear as nothing between two
        // bars, not as "~".
        QTest::newRow("every_column") << 12 << 1
                                      << QStringList{"7|32|5|0.25|-1.5|1|0|3|2|4|6|Name||0A00FF",
                                                     "8|17|1|~|~|~|~|~|~|~|~|~|~|~",
                                                     "9|17|1|~|~|~|~|~|~|~|~|~|~|~"};
        // Row 44 is the electrosurgical one that the whole certificate leaves out. It is still
        // returned here, so leaving it out is done while filling and not while reading.
        QTest::newRow("electrical_safety") << 11 << 1
                                           << QStringList{"40|17|1|0.2|0.05|~|~|0|~|0|~|~|~|~",
                                                          "41|48|2|500|200|0|1|2|1|3|~|~|~|~",
                                                          "42|1|2|0|0|~|~|~|0|~|~|Housing||~",
                                                          "43|82|1|10|2.5|1|0|4|~|1|~|~|N<m|~",
                                                          "44|226|1|0|0|~|~|~|~|~|~|~|~|00"};
        QTest::newRow("older_defibrillator_day") << 20 << 256
                                                 << QStringList{"50|17|1|0.2|0.11|~|~|0|~|0|~|~|~|~",
                                                                "51|17|1|0.2|0.12|~|~|0|~|0|~|~|~|~"};
        // Row 62 comes back although it has no Data; it is passed over later, when the certificate
        // is filled.
        QTest::newRow("newer_defibrillator") << 30 << 8192
                                             << QStringList{"60|1|1|0|0|~|~|~|~|~|~|~|~|01",
                                                            "61|1|1|0|0|~|~|~|~|~|~|~|~|02",
                                                            "62|1|1|0|0|~|~|~|~|~|~|~|~|~",
                                                            "63|1|1|0|0|~|~|~|~|~|~|~|~|03"};
        // A set id that does not exist is a successful read with no rows, and the test requires
        // ran to be true for it.
        QTest::newRow("no_rows") << 4711 << 1 << QStringList();
    }
    void rowsForTheCertificate()
    {
        QFETCH(int, resultSetId);
        QFETCH(int, testerType);
        QFETCH(QStringList, rows);
        // Stored out of Id order, with an empty blob that reads as no Data.
        QVERIFY(m_db.run(QStringList{
            "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, TestMode) VALUES "
            "(12, 1, '2019-01-01T00:00:00', 1, 1, 2)",
            "INSERT INTO Result (Id, ResultSetId, TestId, Status) VALUES (8, 12, 17, 1)",
            "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, "
            "SingleFaultCondition, MainsPolarity, PatientConnection, PatientAuxConnection, CustomName, CustomUnits, "
            "Data) VALUES (7, 12, 32, 5, 0.25, -1.5, 1, 0, 3, 2, 4, 6, 'Name', '', X'0A00FF')",
            "INSERT INTO Result (Id, ResultSetId, TestId, Status, Data) VALUES (9, 12, 17, 1, X'')"}));
        // Keeps NULL apart from an empty text, which toString() alone would show alike.
        const auto text = [](const QVariant& value) {
            return value.isNull() ? QStringLiteral("~") : value.toString();
        };
        // Starts as false, so the check below passes only if the call itself reports success.
        bool ran = false;
        QStringList shown;
        for (const ResultRow& row : ResultRows::forCertificate(*currentDatabase(), resultSetId, testerType, &ran)) {
            // The order has to match the column list in the data function, since the rows are
            // compared as joined text.
            shown << QStringList{QString::number(row.id), QString::number(row.testId), text(row.status),
                                 text(row.resultLimit), text(row.result), text(row.resultAcDc),
                                 text(row.resultGreaterThan), text(row.singleFaultCondition), text(row.mainsPolarity),
                                 text(row.patientConnection), text(row.patientAuxConnection), text(row.customName),
                                 text(row.customUnits),
                                 row.dataIsNull ? QStringLiteral("~") : QString::fromLatin1(row.data.toHex().toUpper())}
                         .join(QLatin1Char('|'));
        }
        QVERIFY(ran);
        QCOMPARE(shown, rows);
    }

    // The older defibrillator analyser's certificate lists the sets of the chosen set's day
    // whichever assets the table has chosen: it needs no list of them filled beforehand.
    void olderDefibrillatorDayWithoutChosenAssets()
    {
        // The temp prefix limits the drop to the temporary table, and the condition lets the test
        // run whether or not one exists.
        QVERIFY(m_db.run(QStringLiteral("DROP TABLE IF EXISTS temp.tmpSequenceTests")));
        bool ran = false;
        QStringList ids;
        // Tester type 256 is what makes the read gather the sets of the same day.
        for (const ResultRow& row : ResultRows::forCertificate(*currentDatabase(), 20, 256, &ran))
            ids << QString::number(row.id);
        QVERIFY(ran);
        // The extra brackets keep the macro from splitting the list at its comma.
        QCOMPARE(ids, (QStringList{"50", "51"}));
    }

    // A refused read is reported once and leaves the certificate's result block as the
    // template has it.
    void refusedRowsLeaveTheBlockEmpty()
    {
        // With the table renamed, reading the rows fails while the asset and its set can still be
        // read.
        QVERIFY(m_db.run(QStringLiteral("ALTER TABLE Result RENAME TO Gone")));
        Made made;
        made.maker.setResultSetId(11);
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###TESTRESULT_START###-->[<!--###TESTRESULT_RESULT###-->]<!--###TESTRESULT_END###-->"));
        // Starts before the filling, and the count is taken before the direct read below, so it
        // covers the reports of the filling alone.
        ReportCapture reports;
        made.maker.fillCertificate(&certificate, 1);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(certificate.render(), QStringLiteral("[]"));
        // Starts as true, so the check shows that a failed read sets it to false; an empty list
        // alone would look like a set without rows.
        bool ran = true;
        QVERIFY(ResultRows::forCertificate(*currentDatabase(), 11, 1, &ran).isEmpty());
        QVERIFY(!ran);
    }

    // Asset 4 has no result set. The title still comes from the form, while the marker for the
    // asset's name is dropped without a text.
    void noResultSet()
    {
        Made made;
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###HEADER_TITLE###-->|<!--###ASSET_DETAILS_NAME###-->"));
        made.maker.fillCertificate(&certificate, 4);
        QCOMPARE(certificate.render(), QStringLiteral("Equipment Maintenance Certificate|"));
    }

    // The test id decides the format: 32 has two decimals, 48 has none, 1 is not numeric and gives
    // an empty text, and 253 and 82 choose the decimals by the size of the value.
    void formatResultValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("testId");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two_decimals") << "en_GB" << 32 << 3.14159 << "3.14";
        QTest::newRow("two_decimals_comma") << "de_DE" << 32 << 3.14159 << "3,14";
        // Cut and not rounded, so a value just under its next whole number is not shown as having
        // reached it.
        QTest::newRow("no_decimals_truncates") << "en_GB" << 48 << 7.9 << "7";
        QTest::newRow("no_decimals_no_groups") << "en_GB" << 48 << 12345.0 << "12345";
        QTest::newRow("no_decimals_no_groups_german") << "de_DE" << 48 << -12345.6 << "-12345";
        // With decimals the value is rounded: 12345.678 gives 12345,68, where cutting would give
        // 12345,67.
        QTest::newRow("decimals_no_groups_german") << "de_DE" << 32 << 12345.678 << "12345,68";
        // Cutting -0.5 leaves a negative zero, and its sign must not be shown.
        QTest::newRow("minus_zero_after_cut") << "en_GB" << 48 << -0.5 << "0";
        // This is 2 to the power of 63, one more than a signed 64-bit integer can hold, so the cut
        // cannot go through such an integer.
        QTest::newRow("beyond_integers") << "en_GB" << 48 << 9223372036854775808.0 << "9223372036854775808";
        QTest::newRow("beyond_integers_negative") << "de_DE" << 48 << -1e19 << "-10000000000000000000";
        QTest::newRow("infinite") << "en_GB" << 48 << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("infinite_negative") << "de_DE" << 48 << -std::numeric_limits<double>::infinity() << "-inf";
        QTest::newRow("not_a_number") << "en_GB" << 48 << std::numeric_limits<double>::quiet_NaN() << "nan";
        // Far above the largest float, about 3.4e38, so passing through a float would give inf.
        // The digits are the exact value of the double nearest to 1e40.
        QTest::newRow("user_test_beyond_float") << "en_GB" << 253 << 1e40 << "10000000000000000303786028427003666890752";
        QTest::newRow("user_test_infinite") << "en_GB" << 253 << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("negative_truncates_toward_zero") << "en_GB" << 48 << -7.9 << "-7";
        QTest::newRow("not_numeric") << "en_GB" << 1 << 5.0 << "";
        // Smaller values get more decimals: 25 shows two and 0.5 four.
        QTest::newRow("user_test_by_magnitude") << "en_GB" << 253 << 25.0 << "25.00";
        QTest::newRow("unknown_id_by_magnitude") << "en_GB" << 82 << 0.5 << "0.5000";
    }
    void formatResultValue()
    {
        QFETCH(QString, locale);
        QFETCH(int, testId);
        QFETCH(double, value);
        QFETCH(QString, text);
        // init() leaves the German locale in place, so the rows that expect a decimal point need
        // this first.
        setApplicationLocale(QLocale(locale));
        Made made;
        // The formatter works without a form, a template or a filled certificate.
        QCOMPARE(made.maker.formatResultValue(testId, value), text);
    }
};

ORVALIS_TEST_MAIN(TestCertificateFill)
#include "tst_certificatefill.moc"
