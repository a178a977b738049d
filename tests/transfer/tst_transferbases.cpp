#include "TestHarness.h"

#include "transfer/Download.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"
#include "transfer/SerialDownload.h"
#include "transfer/Upload.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>


namespace {

// Sets the announced record count as a header record would.
struct AnnouncedCount : public ImportPnq
{
    static void set(int count)
    {
        Zv::PnqInfoRecord header;
        header.numberOfRecords = count;
        setCurrentHeader(header);
    }
};

// A download whose accepts are counted instead of ending anything.
class CountingDownload : public Download
{
public:
    void accept() override { ++accepts; }
    int accepts = 0;
};

class TestSerialDownload : public SerialDownload
{
public:
    using SerialDownload::SerialDownload;
    void start() override {}
};

// Runs the function on a thread of its own and waits for it.
void onWorker(const std::function<void()>& work)
{
    QThread* thread = QThread::create(work);
    thread->start();
    thread->wait();
    delete thread;
}

// Runs the dialog modally while the action, posted first, does what the user would.
int execWhile(QDialog& dialog, const std::function<void()>& action)
{
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

} // namespace

class TestTransferBases : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ImportPnq::resetExpectedRecordCount(); }

    void progressStepsFromWorker_data();
    void progressStepsFromWorker();
    void explicitProgress();
    void escapeAndCloseIgnoredAbortEnds_data();
    void escapeAndCloseIgnoredAbortEnds();
    void serialDownloadSettings();
};

void TestTransferBases::progressStepsFromWorker_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("barValues");
    QTest::addColumn<QString>("info");      // the information line after the steps
    QTest::addColumn<QString>("remaining"); // the time left shown after them

    // The header and the end record count besides the announced records; only the end record
    // shows the whole, and no step ends the dialog. Beside the bar, the records read of those
    // announced; beyond them no time left can be told.
    QTest::newRow("no_records_announced") << 0 << 3 << QList<int>{50} << "2 records, more than the 0 announced"
                                          << "Unknown";
    QTest::newRow("three_records") << 3 << 4 << QList<int>{20, 40, 60, 80} << "3 of 3 records" << QString();
    QTest::newRow("announced_steps_and_one_more") << 3 << 5 << QList<int>{20, 40, 60, 80}
                                                  << "4 records, more than the 3 announced" << "Unknown";
    QTest::newRow("more_steps_than_records") << 1 << 6 << QList<int>{33, 66} << "5 records, more than the 1 announced"
                                             << "Unknown";
    QTest::newRow("count_unknown") << -1 << 4 << QList<int>{} << "Processing..." << QString();
}

// The worker only counts and queues; the dialog's thread shows the values. The count drives the
// bar only: however many steps are taken, nothing is accepted.
void TestTransferBases::progressStepsFromWorker()
{
    QFETCH(int, announced);
    QFETCH(int, steps);
    QFETCH(QList<int>, barValues);

    AnnouncedCount::set(announced);
    CountingDownload download;
    auto* bar = download.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    QList<int> shown;
    connect(bar, &QProgressBar::valueChanged, [&](int value) { shown << value; });

    onWorker([&] {
        for (int i = 0; i < steps; ++i)
            download.advanceProgress();
    });
    // Nothing reached the widgets from the worker itself.
    QVERIFY(shown.isEmpty());

    QTRY_COMPARE(shown, barValues);
    QCoreApplication::processEvents();
    QFETCH(QString, info);
    QFETCH(QString, remaining);
    QCOMPARE(download.findChild<QLabel*>(QStringLiteral("detailedInfo"))->text(), info);
    if (!remaining.isNull())
        QCOMPARE(download.findChild<QLabel*>(QStringLiteral("timeRemaining"))->text(), remaining);
    QCOMPARE(download.accepts, 0);
    QCOMPARE(download.processedRecordCount(), announced < 0 ? 0 : steps);

    // The end record, announced count reached or not, shows the whole and accepts once.
    onWorker([&] { download.endRecordRead(); });
    QTRY_COMPARE(download.accepts, 1);
    QCOMPARE(bar->value(), 100);
    QCoreApplication::processEvents();
    QCOMPARE(download.accepts, 1);
}

void TestTransferBases::explicitProgress()
{
    AnnouncedCount::set(3);
    CountingDownload download;
    auto* bar = download.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    download.setProgress(0.37f);
    onWorker([&] { download.advanceProgress(); });
    QTRY_COMPARE(bar->value(), 37);
    // The explicit value stands for counting: nothing is counted, nothing accepted.
    QCOMPARE(download.processedRecordCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(download.accepts, 0);
}

void TestTransferBases::escapeAndCloseIgnoredAbortEnds_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("download") << false;
    QTest::newRow("upload") << true;
}

void TestTransferBases::escapeAndCloseIgnoredAbortEnds()
{
    QFETCH(bool, upload);
    DownloadSummary summary;
    std::unique_ptr<DialogProgress> dialog;
    if (upload)
        dialog.reset(new Upload(nullptr));
    else
        dialog.reset(new TestSerialDownload(QStringLiteral("/dev/null"), 9600, &summary));
    QCOMPARE(dialog->windowTitle(), upload ? QStringLiteral("Uploading ...") : QStringLiteral("Downloading ..."));

    bool stillOpen = false;
    const int result = execWhile(*dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &escape);
        dialog->close();
        dialog->reject();
        stillOpen = dialog->isVisible();
        auto* abortButton = dialog->findChild<QPushButton*>(QStringLiteral("abortButton"));
        QTest::mouseClick(abortButton, Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(dialog->isAborted());
    // The summary tells the report that the user ended the download.
    QCOMPARE(summary.ending, upload ? int(DownloadSummary::Finished) : int(DownloadSummary::AbortedByUser));
}

void TestTransferBases::serialDownloadSettings()
{
    DownloadSummary summary;
    TestSerialDownload download;
    QCOMPARE(download.summary(), nullptr);
    QCOMPARE(download.name(), QString());
    QCOMPARE(download.baudRate(), 0);
    QVERIFY(!download.setsClock());
    download.setSummary(&summary);
    download.setName(QStringLiteral("/dev/ttyUSB0"));
    download.setBaudRate(115200);
    download.setSetClock(true);
    QCOMPARE(download.summary(), &summary);
    QCOMPARE(download.name(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(download.baudRate(), 115200);
    QVERIFY(download.setsClock());
    QCOMPARE(download.currentInstrumentType(), 0);
}

ORVALIS_TEST_MAIN(TestTransferBases)
#include "tst_transferbases.moc"
