/*
 * Checks that the factory has no download for type 8192 until registerDefibDownloadServices() has
 * run, and that it then makes a new DX7SerialDownloader at each of two calls.
 */
#include "TestHarness.h"

#include "defib/DX7SerialDownloader.h"
#include "shell/DefibDownloadServices.h"
#include "transfer/DownloadFactory.h"

#include <QTest>

#include <memory>

class TestDefibDownloadServices : public QObject
{
    Q_OBJECT

private slots:
    void newerDefibrillatorAnalyserDownload();
};

void TestDefibDownloadServices::newerDefibrillatorAnalyserDownload()
{
    // Has to come before the registration: the factory is a shared instance, and the next line
    // changes what it returns for 8192.
    QVERIFY(!std::unique_ptr<Download>(DownloadFactory::instance().create(8192)));
    registerDefibDownloadServices();
    std::unique_ptr<Download> first(DownloadFactory::instance().create(8192));
    std::unique_ptr<Download> second(DownloadFactory::instance().create(8192));
    auto* download = qobject_cast<DX7::DX7SerialDownloader*>(first.get());
    QVERIFY(download);
    QVERIFY(second && second.get() != first.get());
    QVERIFY(!download->summary());
    QVERIFY(!download->setsClock());
    QCOMPARE(download->windowTitle(), QStringLiteral("Downloading ..."));
}

ORVALIS_TEST_MAIN(TestDefibDownloadServices)
#include "tst_defibdownloadservices.moc"
