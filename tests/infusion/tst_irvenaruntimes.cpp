#include "TestHarness.h"

#include "infusion/IrvenaRunTimes.h"

#include <QTest>

// The elapsed and remaining times a running infusion test shows, from the analyser's seconds.
class TestIrvenaRunTimes : public QObject
{
    Q_OBJECT
private slots:
    void times_data();
    void times();
};

void TestIrvenaRunTimes::times_data()
{
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<quint32>("elapsed");
    QTest::addColumn<QString>("elapsedText");
    QTest::addColumn<QString>("remainingText");

    QTest::newRow("start") << 900u << 0u << "00:00:00" << "00:15:00";
    QTest::newRow("before") << 900u << 2u << "00:00:02" << "00:14:58";
    QTest::newRow("last_second") << 900u << 899u << "00:14:59" << "00:00:01";
    QTest::newRow("at") << 900u << 900u << "00:15:00" << "00:00:00";
    // The analyser goes on sending after the duration: the time left stays at zero.
    QTest::newRow("one_after") << 900u << 901u << "00:15:01" << "00:00:00";
    QTest::newRow("minutes_after") << 600u << 964u << "00:16:04" << "00:00:00";
    QTest::newRow("zero_duration") << 0u << 5u << "00:00:05" << "00:00:00";
    // A test that is not time based runs for a day.
    QTest::newRow("day_before") << 86400u << 3723u << "01:02:03" << "22:57:57";
    QTest::newRow("day_after") << 86400u << 90061u << "25:01:01" << "00:00:00";
    QTest::newRow("longest_set") << 359999u << 1u << "00:00:01" << "99:59:58";
    QTest::newRow("hundred_hours") << 360000u << 0u << "00:00:00" << "100:00:00";
    QTest::newRow("largest_elapsed") << 86400u << 4294967295u << "1193046:28:15" << "00:00:00";
    QTest::newRow("largest_duration") << 4294967295u << 0u << "00:00:00" << "1193046:28:15";
}

void TestIrvenaRunTimes::times()
{
    QFETCH(quint32, duration);
    QFETCH(quint32, elapsed);
    QFETCH(QString, elapsedText);
    QFETCH(QString, remainingText);

    QCOMPARE(IrvenaRunTimes::clockText(elapsed), elapsedText);
    const qint64 remaining = IrvenaRunTimes::remainingSeconds(duration, elapsed);
    QVERIFY(remaining >= 0);
    QCOMPARE(IrvenaRunTimes::clockText(remaining), remainingText);
}

ORVALIS_TEST_MAIN(TestIrvenaRunTimes)
#include "tst_irvenaruntimes.moc"
