/*
 * Builds DownloadSummary objects, by hand or through their counting methods, hands them to a
 * DialogDownloadReport and compares the texts, icons, button state and export that come out. Qt
 * Test runs initTestCase once to install the English texts, then init and cleanup around each test
 * and each data row, so a row starts with a new database file and an empty export record. The real
 * export is replaced by a callback that writes into m_exported, which the export tests read after
 * clicking. Tests that end in _data supply rows to the test of the same name, and the columns are
 * fetched by name. The expected texts are whole English sentences, so a change of wording, plural
 * form or line order has to be made here too.
 */
#include "ReportFirstLine.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "support/Settings.h"
#include "assets/StatusDelegate.h"
#include "core/Accessors.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTranslator>

namespace {
// Reads a line of the report by the object name of its QLabel. The pointer is used unchecked, so
// the name must belong to a label the report really has.
QString label(DialogDownloadReport& report, const char* name)
{
    return report.findChild<QLabel*>(QLatin1String(name))->text();
}

// Gives null when the report has no push button of that name. The callers use the result directly,
// so the object name is part of what these tests fix.
QPushButton* button(DialogDownloadReport& report, const char* name)
{
    return report.findChild<QPushButton*>(QLatin1String(name));
}

// Shows the report; whether every line is shown whole at the report's own size.
bool showsEveryLineWhole(DialogDownloadReport& report)
{
    report.show();
    // The layout gives the labels their final sizes only when the window is shown, so measuring
    // before the window is exposed would compare meaningless widths and heights.
    if (!QTest::qWaitForWindowExposed(&report))
        return false;
    // Takes in labels at every depth of the dialog. A label is cut when it is narrower or lower
    // than its size hint; hidden labels are passed over because nobody sees them.
    for (QLabel* line : report.findChildren<QLabel*>())
        if (line->isVisible() && (line->width() < line->sizeHint().width() || line->height() < line->sizeHint().height())) {
            // The caller's QVERIFY can only say that the result was false, so the label at fault
            // is named here.
            qWarning("%s is cut", qPrintable(line->objectName()));
            return false;
        }
    return true;
}

// What the replaced export was last called with. The call counter is needed beside the ids, since
// an empty id list alone could not tell "not called" from "called with nothing".
struct Exported
{
    int calls = 0;
    QList<int> ids;
    int type = 0;
};
} // namespace

class TestDownloadReport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these functions through the meta-object, so they have to stay private slots,
    // and a _data function has to keep the name of its test plus the suffix.
    void initTestCase();
    void init();
    void cleanup();

    void labels();
    void assetsNotStoredBesideAssetsWithoutResults();
    void heldSequencesNamed();
    void sequencesNotStoredNamed_data();
    void sequencesNotStoredNamed();
    void resultCountsBesideAssetCounts();
    void firstLine_data();
    void firstLine();
    void iconsExist_data();
    void iconsExist();
    void oneIconPerMeaning();
    void countsWithThousandsSeparator();
    void exportButton_data();
    void exportButton();
    void exportFillsTemporaryTable();
    void exportWithoutIds();
    void okAndEscape();
    void countsWordedByTheirNumber_data();
    void countsWordedByTheirNumber();
    void oneRecordStored();

private:
    SchemaFixture m_fixture;
    // Path of the database made by init for the current row; cleanup removes the file.
    QString m_file;
    // Written by the callback set in init and reset there, so calls counted in one test do not
    // reach the next.
    Exported m_exported;
    // A member, because installing a translator does not hand over ownership: it has to live as
    // long as the tests need the English texts.
    QTranslator m_english;
};

// The report in the program's own English, as the program shows it with its default language.
void TestDownloadReport::initTestCase()
{
    // When this check fails in initTestCase, Qt Test runs none of the tests, which spares a long
    // list of text mismatches with one cause.
    QVERIFY(m_english.load(QStringLiteral(ORVALIS_BIN_DIR "/Translations/orvalis_en.qm")));
    QCoreApplication::installTranslator(&m_english);
}

void TestDownloadReport::init()
{
    // The path comes back empty on failure, and the fixture's own error text is then shown as the
    // reason.
    m_file = m_fixture.createCurrent(QStringLiteral("report.db"));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_exported = Exported();
    // Stands in for the real export and keeps its arguments. It captures this test object, which
    // is why cleanup takes it out again.
    DialogDownloadReport::setRemoteExport([this](QWidget* parent, const QList<int>& ids, int type) {
        // A failed QVERIFY returns from the lambda only, so a wrong parent also leaves the call
        // uncounted.
        QVERIFY(qobject_cast<DialogDownloadReport*>(parent));
        ++m_exported.calls;
        m_exported.ids = ids;
        m_exported.type = type;
    });
}

void TestDownloadReport::cleanup()
{
    DialogDownloadReport::setRemoteExport(nullptr);
    // The program's current database is let go before its file is removed, since some platforms
    // refuse to remove a file that is still open.
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

// 3 passed, 1 failed and 2 sequences: each line its count, the plural kept.
void TestDownloadReport::labels()
{
    DownloadSummary summary;
    summary.passCount = 3;
    summary.failCount = 1;
    summary.globalSequenceCount = 2;
    // The summary is declared before the report and so destroyed after it; the pointer handed over
    // stays good for the report's whole life.
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(report.windowTitle(), QStringLiteral("Download Report"));
    QCOMPARE(label(report, "passLabel"), QStringLiteral("3 assets downloaded with status 'Pass'"));
    QCOMPARE(label(report, "failLabel"), QStringLiteral("1 asset downloaded with status 'Fail'"));
    // Counts that were not set start at zero, and their lines are still shown, with the plural: "0
    // assets".
    QCOMPARE(label(report, "infoLabel"), QStringLiteral("0 assets downloaded with status 'Info'"));
    QCOMPARE(label(report, "emptyLabel"), QStringLiteral("0 assets downloaded with no test results"));
    QCOMPARE(label(report, "skippedLabel"), QStringLiteral("0 assets downloaded with no new test results"));
    QCOMPARE(label(report, "alertLabel"), QStringLiteral("0 assets downloaded with status 'Alert'"));
    QCOMPARE(label(report, "sequencesLabel"), QStringLiteral("2 global test sequences downloaded"));
    QCOMPARE(button(report, "buttonExportCorvane")->toolTip(), QStringLiteral("Export assets(s) using Corvane"));
}

// A download that counts assets, one of whose records could not be stored and one without
// results: the two are told apart, and the report still shows every line whole.
void TestDownloadReport::assetsNotStoredBesideAssetsWithoutResults()
{
    DownloadSummary summary;
    // The first argument is the asset's status and the second its id: 1 counts as passed, -1 as
    // without results, and NotStored comes with -1 because there is no stored record to point to.
    summary.countAsset(1, 11);
    summary.countAsset(-1, 12);
    summary.countAsset(DownloadSummary::NotStored, -1);
    // Assets 11 and 12 make 1 + 1 = 2 stored records; the third was not stored and adds nothing.
    QCOMPARE(summary.storedRecordCount(), 2);
    // Asset 12 was stored but has no results, so it is not listed among the ids that an export is
    // given.
    QCOMPARE(summary.assetIds, QList<int>{11});
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(label(report, "passLabel"), QStringLiteral("1 asset downloaded with status 'Pass'"));
    // The second line appears only when something could not be stored; in labels(), where that
    // count is zero, the first line stands alone.
    QCOMPARE(label(report, "emptyLabel"), QStringLiteral("1 asset downloaded with no test results\n"
                                                         "1 asset downloaded could not be stored"));
    QVERIFY(showsEveryLineWhole(report));
}

// Global test sequences held already as they came are named beside those stored: a second
// download of the same three sequences stores none.
void TestDownloadReport::heldSequencesNamed()
{
    DownloadSummary summary;
    summary.heldSequenceCount = 3;
    DialogDownloadReport report(&summary, nullptr);
    // The line for stored sequences stays even at zero, and the line for held ones is added below
    // it.
    QCOMPARE(label(report, "sequencesLabel"),
             QStringLiteral("0 global test sequences downloaded\n3 global test sequences were already held and were "
                            "not stored again"));
}

void TestDownloadReport::sequencesNotStoredNamed_data()
{
    QTest::addColumn<QList<int>>("filings"); // DownloadSummary::SequenceFiling, one per sequence
    QTest::addColumn<int>("storedRecords");
    QTest::addColumn<QString>("text");
    using S = DownloadSummary;
    // Two of the three are stored, so storedRecords is 2; with none held, the middle line is left
    // out of the text.
    QTest::newRow("stored_and_not_stored")
        << QList<int>{S::SequenceStored, S::SequenceNotStored, S::SequenceStored} << 2
        << QStringLiteral("2 global test sequences downloaded\n"
                          "1 global test sequence downloaded could not be stored");
    // The filings come mixed, but the label has a fixed order: stored (1), held (1), not stored
    // (2). Only the stored one counts as a record.
    QTest::newRow("held_and_not_stored")
        << QList<int>{S::SequenceHeld, S::SequenceNotStored, S::SequenceNotStored, S::SequenceStored} << 1
        << QStringLiteral("1 global test sequence downloaded\n1 global test sequence was already held and was not "
                          "stored again\n2 global test sequences downloaded could not be stored");
}

// Global test sequences that could not be stored are named on a line of their own, after those
// held already; they are not counted as stored, and the report shows every line whole.
void TestDownloadReport::sequencesNotStoredNamed()
{
    QFETCH(QList<int>, filings);
    QFETCH(int, storedRecords);
    QFETCH(QString, text);
    DownloadSummary summary;
    // The rows carry the filings as plain integers, so each is cast back to the enumeration before
    // it is counted.
    for (int filing : filings)
        summary.countSequence(DownloadSummary::SequenceFiling(filing));
    QCOMPARE(summary.storedRecordCount(), storedRecords);
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(label(report, "sequencesLabel"), text);
    QVERIFY(showsEveryLineWhole(report));
}

// A download that counts results: five results stored, three passed, one failed and one without
// a verdict, of one asset whose newest set passed and one whose newest set has no verdict, two
// results of another asset held already and two that could not be stored. The results are
// counted as such, and the assets are labelled as a count per asset.
void TestDownloadReport::resultCountsBesideAssetCounts()
{
    DownloadSummary summary;
    // Switches the report from counting assets to counting results: the labels get other wording,
    // and several get a second line with a count of assets.
    summary.countsResults = true;
    summary.passCount = 3;
    summary.failCount = 1;
    // Result counts and asset counts are separate fields: three passed results belong to one asset
    // here, so neither number can be worked out from the other.
    summary.passAssetCount = 1;
    summary.noVerdictCount = 1;
    summary.noVerdictAssetCount = 1;
    summary.noNewResultsCount = 2;
    summary.noNewAssetCount = 1;
    summary.notStoredCount = 2;
    summary.instrumentType = 8192;
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(label(report, "passLabel"),
             QStringLiteral("3 results downloaded with status 'Pass'\n1 asset whose newest result set passed"));
    // failAssetCount was left at zero, and its line is still written: one failed result does not
    // mean that the asset's newest set failed.
    QCOMPARE(label(report, "failLabel"),
             QStringLiteral("1 result downloaded with status 'Fail'\n0 assets whose newest result set failed"));
    QCOMPARE(label(report, "skippedLabel"), QStringLiteral("2 results were already held and were not stored again\n"
                                                           "1 asset downloaded with no new test results"));
    // When results are counted, this label carries the results without a verdict instead of the
    // status 'Info'.
    QCOMPARE(label(report, "infoLabel"), QStringLiteral("1 result downloaded without a verdict\n"
                                                        "1 asset whose newest result set has no verdict"));
    // Likewise this label now tells of results that could not be stored, instead of assets without
    // test results.
    QCOMPARE(label(report, "emptyLabel"), QStringLiteral("2 results downloaded could not be stored"));
    // Every result stored counts once, with or without a verdict.
    QCOMPARE(summary.storedRecordCount(), 5);
    QVERIFY(showsEveryLineWhole(report));
    // With ORVALIS_KEEP_IMAGES set to a directory, a picture of the report is kept there for
    // looking at. No check depends on it.
    if (!qEnvironmentVariableIsEmpty("ORVALIS_KEEP_IMAGES"))
        report.grab().save(QDir(qEnvironmentVariable("ORVALIS_KEEP_IMAGES")).filePath(QStringLiteral("download_report_results.png")));
}

void TestDownloadReport::firstLine_data()
{
    QTest::addColumn<int>("ending");
    // The test reads this list by position, so each row needs all five numbers in this order.
    QTest::addColumn<QList<int>>("counts"); // pass, fail, no new results, no results, sequences
    QTest::addColumn<QString>("line");

    // A finished download has no sentence about its ending: the first line is the one for passed
    // assets, and the failed asset is not mentioned in it.
    QTest::newRow("finished") << int(DownloadSummary::Finished) << QList<int>{2, 1, 0, 0, 0}
                              << "2 assets downloaded with status 'Pass'";
    // Every stored record counts, whatever its status.
    QTest::newRow("aborted_by_user") << int(DownloadSummary::AbortedByUser) << QList<int>{2, 1, 1, 1, 2}
                                     << "Download aborted by the user: 7 records were stored before it stopped.";
    // Zero takes the plural, "0 records were", while the next row's single record takes "1 record
    // was".
    QTest::newRow("refused") << int(DownloadSummary::Refused) << QList<int>{0, 0, 0, 0, 0}
                             << "Download aborted: the instrument is not supported. 0 records were stored before it "
                                "stopped.";
    QTest::newRow("damaged") << int(DownloadSummary::Damaged) << QList<int>{1, 0, 0, 0, 0}
                             << "Download aborted at a damaged record: 1 record was stored before it stopped.";
    // Sequences count as records too: three of them and no asset give "3 records".
    QTest::newRow("line_lost") << int(DownloadSummary::LineLost) << QList<int>{0, 0, 0, 0, 3}
                               << "Download aborted: the connection to the instrument was lost. 3 records were stored "
                                  "before it stopped.";
    // The one ending here whose sentence has no count, because nothing can have been stored.
    QTest::newRow("not_started") << int(DownloadSummary::NotStarted) << QList<int>{0, 0, 0, 0, 0}
                                 << "Download not started: the port or the file could not be opened. Nothing was "
                                    "stored.";
}

// A download that did not finish says so on the report's first line, with what it stored.
namespace {
// The picture of one of the report's icons.
QImage reportIcon(const DialogDownloadReport& report, const char* name)
{
    const QWidget* icon = report.findChild<QWidget*>(QLatin1String(name));
    // A missing icon and a style sheet without a picture both give a null image, which iconsExist
    // turns into a failure naming the icon.
    if (!icon)
        return QImage();
    // The icons are widgets whose picture is set by style sheet, so its path is taken from the
    // text between "image: url(" and ");". Writing the rule in another form would make the match
    // fail.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("image: url\\((.+)\\);")).match(icon->styleSheet());
    // QImage comparison also looks at the pixel format, so pictures are brought to one format
    // before oneIconPerMeaning compares them.
    return match.hasMatch() ? QImage(match.captured(1)).convertToFormat(QImage::Format_ARGB32) : QImage();
}
} // namespace

void TestDownloadReport::firstLine()
{
    QFETCH(int, ending);
    QFETCH(QList<int>, counts);
    QFETCH(QString, line);
    DownloadSummary summary;
    summary.ending = ending;
    summary.passCount = counts.at(0);
    summary.failCount = counts.at(1);
    summary.noNewResultsCount = counts.at(2);
    summary.noResultsCount = counts.at(3);
    summary.globalSequenceCount = counts.at(4);
    // The sentence is tested without building a dialog. For the row aborted_by_user the counts add
    // up to 2 + 1 + 1 + 1 + 2 = 7 records.
    QCOMPARE(reportFirstLine(summary), line);
}

void TestDownloadReport::iconsExist_data()
{
    // Both ways of counting are tried, since the report may choose its icons by them.
    QTest::addColumn<bool>("countsResults");
    QTest::newRow("assets_counted") << false;
    QTest::newRow("results_counted") << true;
}

void TestDownloadReport::iconsExist()
{
    QFETCH(bool, countsResults);
    DownloadSummary summary;
    summary.countsResults = countsResults;
    DialogDownloadReport report(&summary, nullptr);
    for (const char* name : {"passIcon", "failIcon", "infoIcon", "emptyIcon", "skippedIcon", "alertIcon", "sequencesIcon"}) {
        const QImage picture = reportIcon(report, name);
        // Two null images compare as equal, so this check is also what gives the comparisons in
        // oneIconPerMeaning their meaning.
        QVERIFY2(!picture.isNull(), name);
        QCOMPARE(picture.size(), QSize(32, 32));
    }
}

// The analyser's report, which counts results, marks each kind of line with the icon the asset
// table shows for it: a result without a verdict with the table's "?", a result not stored with
// an icon no status has.
void TestDownloadReport::oneIconPerMeaning()
{
    DownloadSummary summary;
    summary.countsResults = true;
    DialogDownloadReport report(&summary, nullptr);
    const StatusDelegate table; // its icons' resources
    // Converts the table's pixmap to the same format as reportIcon does, so that equal pictures
    // compare as equal.
    const auto tableIcon = [](int status) {
        return StatusDelegate::statusPixmap(status).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(reportIcon(report, "passIcon"), tableIcon(1));
    QCOMPARE(reportIcon(report, "failIcon"), tableIcon(2));
    QCOMPARE(reportIcon(report, "alertIcon"), tableIcon(5));
    QCOMPARE(reportIcon(report, "infoIcon"), tableIcon(0));
    const QImage notStored = reportIcon(report, "emptyIcon");
    // Goes through the statuses 0 to 5 and names the one whose icon is the same as that for
    // results not stored.
    for (int status = 0; status <= 5; ++status)
        QVERIFY2(notStored != tableIcon(status), qPrintable(QString::number(status)));
}

// Every count is written with the language's thousands separator, as the asset table's questions
// write theirs.
void TestDownloadReport::countsWithThousandsSeparator()
{
    // The locale is shared by the whole program, so a copy is kept. It is put back right after the
    // report is built, before any check can leave the function early; the texts must therefore be
    // complete once the constructor returns.
    const QLocale before = *applicationLocale();
    setApplicationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    DownloadSummary summary;
    summary.ending = DownloadSummary::Damaged;
    summary.passCount = 103462;
    summary.failCount = 1000;
    summary.globalSequenceCount = 2500;
    DialogDownloadReport report(&summary, nullptr);
    setApplicationLocale(before);
    QStringList labels;
    // Collects the texts of all labels, so the sentence about the ending is found without knowing
    // its label's name. Its number is the sum 103462 + 1000 + 2500 = 106962.
    for (const QLabel* label : report.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"103,462 assets downloaded with status 'Pass'", "1,000 assets downloaded with status 'Fail'",
                             "2,500 global test sequences downloaded",
                             "Download aborted at a damaged record: 106,962 records were stored before it stopped."})
        QVERIFY2(labels.contains(QLatin1String(text)), qPrintable(labels.join(QLatin1Char('|'))));
}

void TestDownloadReport::exportButton_data()
{
    QTest::addColumn<bool>("enabledSetting");
    QTest::addColumn<QList<int>>("counts"); // pass, fail, info, alert, no results, no new results, sequences
    QTest::addColumn<bool>("enabled");

    // Row by row, the button is enabled when the setting is on and at least one asset came with a
    // status; a single asset of any of the four statuses is enough.
    QTest::newRow("passed_assets") << true << QList<int>{3, 1, 0, 0, 0, 0, 2} << true;
    QTest::newRow("export_switched_off") << false << QList<int>{3, 1, 0, 0, 0, 0, 2} << false;
    // Global test sequences belong to no asset's results, so any number of them leaves the button
    // disabled.
    QTest::newRow("only_sequences") << true << QList<int>{0, 0, 0, 0, 0, 0, 4} << false;
    // Assets without results, or without new ones, give nothing to export either.
    QTest::newRow("untested_and_unchanged_only") << true << QList<int>{0, 0, 0, 0, 2, 1, 0} << false;
    QTest::newRow("one_info_asset") << true << QList<int>{0, 0, 1, 0, 0, 0, 0} << true;
    QTest::newRow("one_alert_asset") << true << QList<int>{0, 0, 0, 1, 0, 0, 0} << true;
}

void TestDownloadReport::exportButton()
{
    QFETCH(bool, enabledSetting);
    QFETCH(QList<int>, counts);
    QFETCH(bool, enabled);
    // The value is written before the report is built and is not put back afterwards, so a test
    // that needs the export sets it for itself.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), enabledSetting));
    DownloadSummary summary;
    summary.passCount = counts.at(0);
    summary.failCount = counts.at(1);
    summary.infoCount = counts.at(2);
    summary.alertCount = counts.at(3);
    summary.noResultsCount = counts.at(4);
    summary.noNewResultsCount = counts.at(5);
    summary.globalSequenceCount = counts.at(6);
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(button(report, "buttonExportCorvane")->isEnabled(), enabled);
}

// One alerted asset among others: the temporary table holds the result sets of the downloaded
// assets only, the older defibrillator analyser's dates reduced to the day; the export gets the
// ids and the download's instrument type, and the report closes.
void TestDownloadReport::exportFillsTemporaryTable()
{
    // Asset 2 has a result set but is not among the downloaded ids below, so a table filled
    // without regard to the ids would show row 11.
    QVERIFY(m_fixture.execute(m_file, {
        "INSERT INTO Asset (Id, Name) VALUES (1, 'A')",
        "INSERT INTO Asset (Id, Name) VALUES (2, 'B')",
        "INSERT INTO Asset (Id, Name) VALUES (3, 'C')",
        "INSERT INTO ResultSet (Id, AssetId, Date, TesterType, OverallResult) VALUES (10, 1, '2025-03-14T09:30:15', 1, 5)",
        "INSERT INTO ResultSet (Id, AssetId, Date, TesterType, OverallResult) VALUES (11, 2, '2025-03-15T10:00:00', 1, 1)",
        "INSERT INTO ResultSet (Id, AssetId, Date, TesterType, OverallResult) VALUES (12, 3, '2025-03-16T11:12:13', 256, 1)",
    }));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    DownloadSummary summary;
    summary.alertCount = 1;
    summary.passCount = 1;
    summary.assetIds = {1, 3};
    summary.instrumentType = 256;
    DialogDownloadReport report(&summary, nullptr);
    // open() returns at once, where exec() would wait for the dialog to close and the click would
    // never be sent.
    report.open();
    QTest::mouseClick(button(report, "buttonExportCorvane"), Qt::LeftButton);

    QCOMPARE(report.result(), int(QDialog::Accepted));
    QCOMPARE(m_exported.calls, 1);
    QCOMPARE(m_exported.ids, (QList<int>{1, 3}));
    QCOMPARE(m_exported.type, 256);
    // The table lives with the connection the program works on.
    QSqlQuery query(currentDatabase()->connection());
    QVERIFY(query.exec(QStringLiteral("SELECT Id, Date, TesterType, AssetId FROM tmpSequenceTests ORDER BY Id")));
    QList<QVariantList> rows;
    // Reading to the end leaves no SELECT open on the table when it is filled again below.
    while (query.next())
        rows << QVariantList{query.value(0), query.value(1), query.value(2), query.value(3)};
    // Row 12 has tester type 256 and its date is cut from "2025-03-16T11:12:13" to "2025-03-16";
    // row 10 has type 1 and keeps its time.
    QCOMPARE(rows, (QList<QVariantList>{{10, "2025-03-14T09:30:15", 1, 1}, {12, "2025-03-16", 256, 3}}));

    // A second export replaces the rows.
    QVERIFY(DialogDownloadReport::fillSequenceTestsTable({2}));
    QVERIFY(query.exec(QStringLiteral("SELECT Id FROM tmpSequenceTests")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 11);
    // Rows 10 and 12 of the first export must be gone, not merely joined by row 11.
    QVERIFY(!query.next());
}

// Assets counted but none listed: nothing to export and no statement with an empty list.
void TestDownloadReport::exportWithoutIds()
{
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    DownloadSummary summary;
    // The count is set directly, not through countAsset, so the button is enabled while assetIds
    // stays empty.
    summary.passCount = 1;
    DialogDownloadReport report(&summary, nullptr);
    report.open();
    QTest::mouseClick(button(report, "buttonExportCorvane"), Qt::LeftButton);
    // The report closes as accepted even though the export was not called.
    QCOMPARE(report.result(), int(QDialog::Accepted));
    QCOMPARE(m_exported.calls, 0);
    QSqlQuery query(currentDatabase()->connection());
    // SQLite lists temporary tables in sqlite_temp_master, separately for each connection. A count
    // of zero shows that the table was not even created.
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name='tmpSequenceTests'")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestDownloadReport::okAndEscape()
{
    DownloadSummary summary;
    {
        DialogDownloadReport report(&summary, nullptr);
        report.open();
        QTest::mouseClick(button(report, "buttonOk"), Qt::LeftButton);
        QCOMPARE(report.result(), int(QDialog::Accepted));
        QVERIFY(!report.isVisible());
    }
    DialogDownloadReport report(&summary, nullptr);
    report.open();
    QTest::keyClick(&report, Qt::Key_Escape);
    QCOMPARE(report.result(), int(QDialog::Rejected));
    // Rejected is also the result a dialog starts with, so this check is the one that proves that
    // Escape closed the report.
    QVERIFY(!report.isVisible());
}

void TestDownloadReport::countsWordedByTheirNumber_data()
{
    QTest::addColumn<bool>("countsResults");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines"); // pass, fail, info, empty, skipped, alert, sequences, first line
    // Every count is 1, yet only 8 are stored records: those held already or not stored, and the
    // counts of assets by their newest set, are no records of their own.
    QTest::newRow("one asset") << false << 1
                               << QStringList{"1 asset downloaded with status 'Pass'",
                                              "1 asset downloaded with status 'Fail'",
                                              "1 asset downloaded with status 'Info'",
                                              "1 asset downloaded with no test results\n1 asset downloaded could not be "
                                              "stored",
                                              "1 asset downloaded with no new test results",
                                              "1 asset downloaded with status 'Alert'",
                                              "1 global test sequence downloaded\n1 global test sequence was already "
                                              "held and was not stored again\n1 global test sequence downloaded could "
                                              "not be stored",
                                              "Download aborted by the user: 8 records were stored before it stopped."};
    // The same fields at 2 double the sum to 16 and turn each line to the plural.
    QTest::newRow("two assets") << false << 2
                                << QStringList{"2 assets downloaded with status 'Pass'",
                                               "2 assets downloaded with status 'Fail'",
                                               "2 assets downloaded with status 'Info'",
                                               "2 assets downloaded with no test results\n2 assets downloaded could "
                                               "not be stored",
                                               "2 assets downloaded with no new test results",
                                               "2 assets downloaded with status 'Alert'",
                                               "2 global test sequences downloaded\n2 global test sequences were "
                                               "already held and were not stored again\n2 global test sequences "
                                               "downloaded could not be stored",
                                               "Download aborted by the user: 16 records were stored before it "
                                               "stopped."};
    // One record fewer than with assets, 7 instead of 8: a result held already was not stored
    // again, whereas an asset without new results still counts as a record.
    QTest::newRow("one result") << true << 1
                                << QStringList{"1 result downloaded with status 'Pass'\n1 asset whose newest result "
                                               "set passed",
                                               "1 result downloaded with status 'Fail'\n1 asset whose newest result "
                                               "set failed",
                                               "1 result downloaded without a verdict\n1 asset whose newest result set "
                                               "has no verdict",
                                               "1 result downloaded could not be stored",
                                               "1 result was already held and was not stored again\n1 asset "
                                               "downloaded with no new test results",
                                               "1 asset downloaded with status 'Alert'",
                                               "1 global test sequence downloaded\n1 global test sequence was already "
                                               "held and was not stored again\n1 global test sequence downloaded could "
                                               "not be stored",
                                               "Download aborted by the user: 7 records were stored before it stopped."};
}

// Every count of the report is worded in the form its number asks for: "1 asset", "1 result",
// "1 record", "2 assets", as the program's English has them.
void TestDownloadReport::countsWordedByTheirNumber()
{
    QFETCH(bool, countsResults);
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    DownloadSummary summary;
    summary.countsResults = countsResults;
    summary.ending = DownloadSummary::AbortedByUser;
    // Gives all these fields the same number, including those the chosen way of counting does not
    // show, so a label that reads a field of the other kind adds a line the row does not expect. A
    // new count has to be added here to be covered.
    for (int* field : {&summary.passCount, &summary.failCount, &summary.infoCount, &summary.alertCount,
                       &summary.noResultsCount, &summary.notStoredCount, &summary.noNewResultsCount,
                       &summary.globalSequenceCount, &summary.heldSequenceCount, &summary.notStoredSequenceCount,
                       &summary.passAssetCount, &summary.failAssetCount, &summary.noVerdictCount,
                       &summary.noVerdictAssetCount, &summary.noNewAssetCount})
        *field = count;
    DialogDownloadReport report(&summary, nullptr);
    // The order must be that of the lines column, with the report's first line last.
    const QStringList shown = {label(report, "passLabel"),  label(report, "failLabel"),
                               label(report, "infoLabel"),  label(report, "emptyLabel"),
                               label(report, "skippedLabel"), label(report, "alertLabel"),
                               label(report, "sequencesLabel"), reportFirstLine(summary)};
    QCOMPARE(shown, lines);
}

// One record stored before a stop is "1 record".
void TestDownloadReport::oneRecordStored()
{
    DownloadSummary summary;
    summary.ending = DownloadSummary::LineLost;
    summary.passCount = 1;
    // The verb has to follow the number as well: "1 record was", not "were".
    QCOMPARE(reportFirstLine(summary),
             QStringLiteral("Download aborted: the connection to the instrument was lost. 1 record was stored before it "
                            "stopped."));
}

ORVALIS_TEST_MAIN(TestDownloadReport)
#include "tst_downloadreport.moc"
