/*
 * Checks which download class MainWindow::createDownload() makes for seven type values, and
 * whether DownloadFactory makes one for the same value by itself. The data rows give the type, the
 * expected class and the factory's part; the test asks both makers and compares. A second test
 * looks closer at type 8192.
 */
#include "TestHarness.h"

#include "defib/DX7SerialDownloader.h"
#include "infusion/IrvenaFileDownload.h"
#include "shell/MainWindow.h"
#include "transfer/DownloadFactory.h"

#include <QTest>

#include <memory>

class TestDownloadCreation : public QObject
{
    Q_OBJECT

private slots:
    void downloadOfEachType_data();
    void downloadOfEachType();
    void newerDefibrillatorAnalyserDownload();
};

void TestDownloadCreation::downloadOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("fromFactory");
    QTest::newRow("newer_defibrillator_analyser") << 8192 << "DX7::DX7SerialDownloader" << false;
    QTest::newRow("infusion_data_file") << 512 << "IrvenaFileDownload" << false;
    QTest::newRow("defibrillator_analyser") << 256 << "DextanSerialDownload" << true;
    QTest::newRow("tester_data_file") << 128 << "FileDownload" << true;
    QTest::newRow("electrical_safety_analyser") << 1 << "PNQSerialDownload" << true;
    // 8192 | 512 is 8704: two known types joined give no download, rather than one of the two. The
    // empty class name marks that null is expected.
    QTest::newRow("several_bits") << (8192 | 512) << QString() << false;
    QTest::newRow("no_type") << 0 << QString() << false;
}

// The main window's download command makes the download of each type; the types of the
// libraries above the transfer library are not the factory's.
void TestDownloadCreation::downloadOfEachType()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(bool, fromFactory);
    std::unique_ptr<Download> first(MainWindow::createDownload(type));
    std::unique_ptr<Download> second(MainWindow::createDownload(type));
    std::unique_ptr<Download> factoryMade(DownloadFactory::instance().create(type));
    // The factory is asked after createDownload() has run twice for this type, so a false here
    // also shows that those calls left the factory without it.
    QCOMPARE(bool(factoryMade), fromFactory);
    if (className.isEmpty()) {
        QVERIFY(!first);
        return;
    }
    QVERIFY(first && second && second.get() != first.get());
    // The meta-object names the object's own class with its namespace, so a base class or a
    // subclass would not match.
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
    QVERIFY(!first->summary());
}

void TestDownloadCreation::newerDefibrillatorAnalyserDownload()
{
    std::unique_ptr<Download> made(MainWindow::createDownload(8192));
    auto* download = qobject_cast<DX7::DX7SerialDownloader*>(made.get());
    QVERIFY(download);
    QVERIFY(!download->setsClock());
    QCOMPARE(download->windowTitle(), QStringLiteral("Downloading ..."));
}

ORVALIS_TEST_MAIN(TestDownloadCreation)
#include "tst_downloadcreation.moc"
