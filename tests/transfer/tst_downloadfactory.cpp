#include "TestHarness.h"

#include "transfer/DextanSerialDownload.h"
#include "transfer/DownloadFactory.h"
#include "transfer/FileDownload.h"
#include "transfer/PNQSerialDownload.h"

#include <QTest>

#include <memory>

namespace {
// Stands for a download of a library above this one, registered at start-up.
class StandInDownload : public Download
{
};

Download* createStandIn()
{
    return new StandInDownload;
}
} // namespace

class TestDownloadFactory : public QObject
{
    Q_OBJECT
private slots:
    void creates_data();
    void creates();
    void twoCallsTwoObjects();
    void registeredFromAbove();
};

void TestDownloadFactory::creates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");

    for (int type : {1, 2, 4, 8, 16, 32, 1024, 2048})
        QTest::addRow("serial_records_%d", type) << type << "PNQSerialDownload";
    QTest::newRow("older_defibrillator_analyser") << 256 << "DextanSerialDownload";
    QTest::newRow("esa_ex9_plus_file") << 64 << "FileDownload";
    QTest::newRow("calvor_file") << 128 << "FileDownload";
    // The second code of the older defibrillator analyser, no type, and two bits at once.
    QTest::newRow("none_for_4096") << 4096 << "";
    QTest::newRow("none_for_0") << 0 << "";
    QTest::newRow("none_for_3") << 3 << "";
}

void TestDownloadFactory::creates()
{
    QFETCH(int, type);
    QFETCH(QString, kind);
    std::unique_ptr<Download> download(DownloadFactory::instance().create(type));
    if (kind.isEmpty()) {
        QVERIFY(!download);
        return;
    }
    QVERIFY(download);
    QCOMPARE(QString::fromLatin1(download->metaObject()->className()), kind);
    // Nothing set yet: the caller gives the summary, the port or file and the baud rate.
    QVERIFY(!download->summary());
    if (auto* serial = qobject_cast<SerialDownload*>(download.get())) {
        QVERIFY(serial->name().isEmpty());
        QCOMPARE(serial->baudRate(), 0);
    }
    if (auto* file = qobject_cast<FileDownload*>(download.get()))
        QVERIFY(file->name().isEmpty());
}

void TestDownloadFactory::twoCallsTwoObjects()
{
    std::unique_ptr<Download> first(DownloadFactory::instance().create(128));
    std::unique_ptr<Download> second(DownloadFactory::instance().create(128));
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
}

// The infusion analyser's and the newer defibrillator analyser's downloads live in libraries
// above this one: their types have a creator once those libraries registered one.
void TestDownloadFactory::registeredFromAbove()
{
    DownloadFactory& factory = DownloadFactory::instance();
    for (int type : {512, 8192}) {
        std::unique_ptr<Download> none(factory.create(type));
        QVERIFY(!none);
        factory.registerCreator(type, &createStandIn);
        std::unique_ptr<Download> made(factory.create(type));
        QVERIFY(dynamic_cast<StandInDownload*>(made.get()));
    }
}

ORVALIS_TEST_MAIN(TestDownloadFactory)
#include "tst_downloadfactory.moc"
