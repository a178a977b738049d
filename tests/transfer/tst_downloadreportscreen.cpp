// The download report at its default size on a 1024 by 768 screen under a window manager
// (openbox on an X server of the test's own, Xvfb), as a download of each kind leaves it: the
// report lies on the screen with its frame, every line whole, with large counts. A screenshot of
// each goes to the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"

#include "core/Accessors.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestDownloadReportScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        setApplicationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanupTestCase() { setApplicationLocale(QLocale::c()); }

    void wholeAtTheDefaultSize_data()
    {
        QTest::addColumn<bool>("countsResults");
        QTest::newRow("asset_records") << false;
        // The defibrillator analyser's report, which counts results and marks each kind of
        // line with the icon the asset table shows for it.
        QTest::newRow("analyser_results") << true;
    }
    void wholeAtTheDefaultSize()
    {
        QFETCH(bool, countsResults);
        DownloadSummary summary;
        summary.countsResults = countsResults;
        summary.ending = DownloadSummary::Damaged;
        summary.passCount = 103462;
        summary.failCount = 2310;
        summary.noVerdictCount = 1204;
        summary.infoCount = 1204;
        summary.noResultsCount = 120;
        summary.notStoredCount = 3;
        summary.noNewResultsCount = 58556;
        summary.passAssetCount = 29999;
        summary.failAssetCount = 1200;
        summary.noVerdictAssetCount = 310;
        summary.noNewAssetCount = 14000;
        summary.alertCount = 12;
        summary.globalSequenceCount = 1500;
        DialogDownloadReport report(&summary, nullptr);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QTRY_VERIFY(isFramed(&report));
        const QRect area = report.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(framed(&report)),
                     qPrintable(describe(framed(&report)) + QStringLiteral(" in ") + describe(area)));
        QVERIFY(!saveScreenshot(&report, m_out.path(),
                                QStringLiteral("download-report-%1-1024x768").arg(QLatin1String(QTest::currentDataTag())))
                     .isNull());
        QCOMPARE(cutTexts(&report), QStringList());
    }

private:
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestDownloadReportScreen, startVirtualXServerWithWindowManager)

#include "tst_downloadreportscreen.moc"
