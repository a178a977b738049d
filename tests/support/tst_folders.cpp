/*
 * Checks the folder paths, the reentrancy guard, the performance timer and the two-level settings
 * store. Paths are compared with the harness's root folder, so the tests also prove that the
 * settings files lie inside it. The settings tests work on stores kept on disk: what one object
 * writes, a later one reads back, and a per-user value hides the machine value of the same key.
 */
#include "TestHarness.h"

#include "core/Accessors.h"
#include "support/PerformanceTimer.h"
#include "support/ReentrancyGuard.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    void folders();
    void reentrancyGuard();
    void performanceTimer();
    void settingsKeysIgnoreCase();
    void settingsMachineFallback();
    void machineWriteFailureReported();
};

void TestFolders::folders()
{
    const QString root = TestHarness::rootDir();
    QCOMPARE(Zv::commonAppDataFolder(), root + QStringLiteral("/data"));
    QCOMPARE(dataFolderPath(), root + QStringLiteral("/data/Halvern/Orvalis V2"));
    // Two separate functions give this path and must agree on it.
    QCOMPARE(dataFolderPath(), Zv::productDataFolder());
    QVERIFY(Zv::documentsFolder().startsWith(root));
    QVERIFY(!Zv::documentsFolder().contains(QLatin1Char('\\')));
}

void TestFolders::reentrancyGuard()
{
    Zv::ReentrancyGuard first(QStringLiteral("section"));
    QVERIFY(first.isFirst());
    {
        Zv::ReentrancyGuard second(QStringLiteral("section"));
        QVERIFY(!second.isFirst());
        // isFirst() tells whether the guard is alone on its name at this moment, not whether it
        // was made first: while second lives, first answers false too.
        QVERIFY(!first.isFirst());
        Zv::ReentrancyGuard other(QStringLiteral("other"));
        QVERIFY(other.isFirst());
    }
    // Leaving the block destroyed second, so first is alone on "section" again.
    QVERIFY(first.isFirst());
}

void TestFolders::performanceTimer()
{
    // The injected clock counts nanoseconds. Its start is far from zero, so only a timer that
    // subtracts its starting value can report 0.
    qint64 now = 7000000000;
    Zv::PerformanceTimer t(QStringLiteral("sleep"), [&now]() { return now; });
    QCOMPARE(t.elapsedMs(), 0u);
    // 25,999,999 ns is 25.999999 ms and must read 25; the single nanosecond added next completes
    // 26.
    now += 25999999; // whole milliseconds, cut toward zero
    QCOMPARE(t.elapsedMs(), 25u);
    now += 1;
    QCOMPARE(t.elapsedMs(), 26u);
    // Must be announced before t is destroyed at the end of the function, as the message is
    // printed then. Qt Test fails the test if an announced message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, "PERFORMANCE TIMER:  \"sleep\"  completed in  26 ms");

    // The system's clock by default: it never runs backwards.
    Zv::PerformanceTimer steady(QStringLiteral("steady"));
    const quint32 first = steady.elapsedMs();
    QVERIFY(steady.elapsedMs() >= first);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^PERFORMANCE TIMER:  \"steady\"  completed in  \\d+ ms$")));
}

void TestFolders::settingsKeysIgnoreCase()
{
    {
        // The block ends this object's life before a second one reads the settings back.
        Zv::Settings s;
        QVERIFY(s.fileName().startsWith(TestHarness::rootDir()));
        s.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), true);
        QCOMPARE(s.value(QStringLiteral("generalsettings/checkforupdates")).toBool(), true);
        s.setValue(QStringLiteral("generalSettings/checkForUpdates"), false); // replaces, does not add
        QCOMPARE(s.allKeys().filter(QStringLiteral("checkforupdates"), Qt::CaseInsensitive).size(), 1);
        // The key keeps the spelling of the latest write, whatever case it is looked up with.
        QCOMPARE(s.storedKey(QStringLiteral("GENERALSETTINGS/CHECKFORUPDATES")), QStringLiteral("generalSettings/checkForUpdates"));
        QVERIFY(s.sync());
    }
    Zv::Settings again;
    // The default passed is true, so a result of false can only come from the stored value.
    QCOMPARE(again.value(QStringLiteral("GeneralSettings/CheckForUpdates"), true).toBool(), false);
    again.remove(QStringLiteral("GENERALSETTINGS/checkforupdates"));
    QVERIFY(!again.contains(QStringLiteral("GeneralSettings/CheckForUpdates")));
    again.clear();
    QVERIFY(again.allKeys().isEmpty());
}

void TestFolders::settingsMachineFallback()
{
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("proxy.local")));
    Zv::Settings user;
    // No per-user value is set, so the read falls through to the machine store, and ignores case
    // there too.
    QCOMPARE(user.value(QStringLiteral("proxysettings/hostname")).toString(), QStringLiteral("proxy.local"));
    user.setValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("mine"));
    QCOMPARE(user.value(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("mine"));
    user.clear(); // clears the per-user store only
    QCOMPARE(user.value(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("proxy.local"));
    QVERIFY(QFileInfo(Zv::Settings(Zv::Settings::MachineStore).fileName()).absolutePath().startsWith(TestHarness::rootDir()));
}

void TestFolders::machineWriteFailureReported()
{
    const QString file = Zv::Settings(Zv::Settings::MachineStore).fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A folder where the store's file should be cannot be written, even by root.
    QFile::remove(file);
    // The plain file had to be removed first: mkpath cannot create a folder under a name that a
    // file holds.
    QVERIFY(QDir().mkpath(file));
    QVERIFY(!Zv::Settings::setMachineValue(QStringLiteral("CSVSettings/HomeFolder"), QStringLiteral("/tmp")));
    // Frees the path again, so that later writes to the machine store are not blocked by the
    // folder.
    QDir(file).removeRecursively();
}

ORVALIS_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
