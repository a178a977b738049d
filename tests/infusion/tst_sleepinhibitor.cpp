#include "TestHarness.h"

#include "infusion/SleepInhibitor.h"

#include "support/OrvalisMsg.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The login manager's and the screen saver's inhibit calls, answered on a thread of their own
// (the program's calls block the thread that makes them). Each lock the login manager hands
// out is the write end of a pipe whose read end it keeps: the read end sees the end of the
// file once every copy of the lock is closed.
class FakeSleepServices : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    std::atomic<int> inhibitCalls{0};
    std::atomic<int> screenSaverCalls{0};
    std::atomic<int> unInhibitCalls{0};
    QString lastWhat;
    QString lastMode;
    int lockReadEnd = -1;

    ~FakeSleepServices() override
    {
        if (lockReadEnd >= 0)
            ::close(lockReadEnd);
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        ++inhibitCalls;
        lastWhat = what;
        lastMode = mode;
        int fds[2];
        if (::pipe(fds) != 0)
            return QDBusUnixFileDescriptor();
        lockReadEnd = fds[0];
        QDBusUnixFileDescriptor lock(fds[1]);
        ::close(fds[1]);
        return lock;
    }
};

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FakeScreenSaver(FakeSleepServices* counts)
        : m_counts(counts)
    {
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        ++m_counts->screenSaverCalls;
        return 4711;
    }
    void UnInhibit(uint cookie)
    {
        if (cookie == 4711)
            ++m_counts->unInhibitCalls;
    }

private:
    FakeSleepServices* m_counts;
};

// Whether every copy of the lock has been closed.
bool lockReleased(int readEnd)
{
    pollfd p{readEnd, POLLIN, 0};
    if (::poll(&p, 1, 60000) != 1)
        return false;
    char c;
    return ::read(readEnd, &c, 1) == 0;
}

} // namespace

class TestSleepInhibitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginManagerLockHeldUntilRelease();
    void screenSaverWithoutLoginManager();
    void noBusOneInfoLine();

private:
    // Serves the fakes named on a private bus from a thread; returns the program's connection.
    QDBusConnection serve(const QString& name, bool loginManager, bool screenSaver, FakeSleepServices* fake,
                          FakeScreenSaver* saver);
    // Gives the served names back and closes both connections of serve(name). The bus frees a
    // closed connection's names only once it notices the close, so a later case could still
    // find the login manager or the screen saver of this one; giving them back is a call the
    // bus has answered before this returns.
    void withdraw(const QString& name);

    QProcess m_daemon;
    QString m_address;
    QThread m_serviceThread;
};

void TestSleepInhibitor::initTestCase()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                    QStringLiteral("--nopidfile")});
    QVERIFY2(m_daemon.waitForStarted(10000), "dbus-daemon is missing (scripts/install-deps.sh installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 20000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
    m_serviceThread.start();
}

void TestSleepInhibitor::cleanupTestCase()
{
    m_serviceThread.quit();
    m_serviceThread.wait();
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

QDBusConnection TestSleepInhibitor::serve(const QString& name, bool loginManager, bool screenSaver,
                                          FakeSleepServices* fake, FakeScreenSaver* saver)
{
    QDBusConnection service = QDBusConnection::connectToBus(m_address, name + QStringLiteral("-service"));
    fake->moveToThread(&m_serviceThread);
    saver->moveToThread(&m_serviceThread);
    if (loginManager) {
        service.registerObject(QStringLiteral("/org/freedesktop/login1"), fake, QDBusConnection::ExportAllSlots);
        service.registerService(QStringLiteral("org.freedesktop.login1"));
    }
    if (screenSaver) {
        service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), saver, QDBusConnection::ExportAllSlots);
        service.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
    return QDBusConnection::connectToBus(m_address, name);
}

void TestSleepInhibitor::withdraw(const QString& name)
{
    QDBusConnection service(name + QStringLiteral("-service"));
    for (const char* served : {"org.freedesktop.login1", "org.freedesktop.ScreenSaver"}) {
        if (service.interface()->isServiceRegistered(QLatin1String(served)).value()
            && service.interface()->serviceOwner(QLatin1String(served)).value() == service.baseService())
            QVERIFY(service.interface()->unregisterService(QLatin1String(served)));
    }
    QDBusConnection::disconnectFromBus(name);
    QDBusConnection::disconnectFromBus(name + QStringLiteral("-service"));
}

void TestSleepInhibitor::loginManagerLockHeldUntilRelease()
{
    auto* fake = new FakeSleepServices;
    auto* saver = new FakeScreenSaver(fake);
    QDBusConnection bus = serve(QStringLiteral("login"), true, true, fake, saver);
    QVERIFY(bus.isConnected());
    {
        SleepInhibitor inhibitor(bus, bus);
        // The fake answers from a thread of a loaded machine.
        inhibitor.setCallTimeout(60000);
        QCOMPARE(inhibitor.inhibit(), SleepInhibitor::LoginManager);
        QCOMPARE(fake->inhibitCalls.load(), 1);
        QCOMPARE(fake->lastWhat, QStringLiteral("sleep:idle"));
        QCOMPARE(fake->lastMode, QStringLiteral("block"));
        QCOMPARE(fake->screenSaverCalls.load(), 0);
        // Held: a second call asks nobody.
        QCOMPARE(inhibitor.inhibit(), SleepInhibitor::LoginManager);
        QCOMPARE(fake->inhibitCalls.load(), 1);
        pollfd p{fake->lockReadEnd, POLLIN, 0};
        QCOMPARE(::poll(&p, 1, 0), 0);
        inhibitor.release();
        QCOMPARE(inhibitor.method(), SleepInhibitor::NotHeld);
        QVERIFY(lockReleased(fake->lockReadEnd));
    }
    fake->deleteLater();
    saver->deleteLater();
    withdraw(QStringLiteral("login"));
}

void TestSleepInhibitor::screenSaverWithoutLoginManager()
{
    auto* fake = new FakeSleepServices;
    auto* saver = new FakeScreenSaver(fake);
    QDBusConnection bus = serve(QStringLiteral("saver"), false, true, fake, saver);
    {
        SleepInhibitor inhibitor(bus, bus);
        inhibitor.setCallTimeout(60000);
        QCOMPARE(inhibitor.inhibit(), SleepInhibitor::ScreenSaver);
        QCOMPARE(fake->screenSaverCalls.load(), 1);
        QCOMPARE(fake->unInhibitCalls.load(), 0);
    }
    // Destroying the inhibitor gives the cookie back.
    QCOMPARE(fake->unInhibitCalls.load(), 1);
    fake->deleteLater();
    saver->deleteLater();
    withdraw(QStringLiteral("saver"));
}

void TestSleepInhibitor::noBusOneInfoLine()
{
    QString text;
    QTextStream stream(&text);
    OrvalisMsg::instance()->addStream(&stream, Zv::Message::PlainStream);
    const QString nowhere = QStringLiteral("unix:path=") + TestHarness::rootDir() + QStringLiteral("/no-bus");
    QDBusConnection none = QDBusConnection::connectToBus(nowhere, QStringLiteral("none"));
    QVERIFY(!none.isConnected());
    SleepInhibitor inhibitor(none, none);
    QCOMPARE(inhibitor.inhibit(), SleepInhibitor::NotHeld);
    inhibitor.release();
    OrvalisMsg::instance()->removeStream(&stream, Zv::Message::PlainStream);
    stream.flush();
    QCOMPARE(text.count(QStringLiteral("Sleep is not held off")), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

ORVALIS_TEST_MAIN(TestSleepInhibitor)
#include "tst_sleepinhibitor.moc"
