#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

// Keeps the computer from sleeping while the infusion analyser is driven live: asks the login
// manager for a "sleep:idle" block lock and keeps its descriptor, or, without one, asks the
// desktop's screen saver to stay off. With neither, one info line says so and nothing is held.
class SleepInhibitor
{
public:
    enum Method { NotHeld, LoginManager, ScreenSaver };

    // The system bus (login manager) and the session bus (screen saver).
    SleepInhibitor();
    SleepInhibitor(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    // Takes the lock unless it is held; returns how it is held.
    Method inhibit();
    // Lets go of the lock.
    void release();
    Method method() const { return m_method; }
    // How long each call may wait for its answer (3 s unless set).
    void setCallTimeout(int ms) { m_callTimeoutMs = ms; }

    // The program's one lock, shared by its users: the first hold takes it, the last letGo
    // releases it.
    static void hold();
    static void letGo();
    static int holders();

private:
    bool askLoginManager();
    bool askScreenSaver();

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    Method m_method;
    QDBusUnixFileDescriptor m_lock;
    quint32 m_cookie;
    int m_callTimeoutMs;
};
