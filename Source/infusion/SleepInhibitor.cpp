/*
 * Holds off sleep through blocking D-Bus calls, asking the login manager first and the screen
 * saver only if that fails. The way that worked is kept in m_method, which tells release() what to
 * undo. The static hold() and letGo() count the users of one shared object, so each hold() needs
 * its own letGo().
 */
#include "infusion/SleepInhibitor.h"

#include "support/OrvalisMsg.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QStringList>

namespace {

const int SleepInhibitorCallMs = 3000;

QString sleepInhibitorReason()
{
    return QStringLiteral("Infusion analyser remote control is running");
}

int sleepInhibitorHolders = 0;

SleepInhibitor& sharedSleepInhibitor()
{
    // Never destroyed: the buses outlive no application object at exit.
    static SleepInhibitor* shared = new SleepInhibitor;
    return *shared;
}

} // namespace

SleepInhibitor::SleepInhibitor()
    : SleepInhibitor(QDBusConnection::systemBus(), QDBusConnection::sessionBus())
{
}

SleepInhibitor::SleepInhibitor(const QDBusConnection& systemBus, const QDBusConnection& sessionBus)
    : m_systemBus(systemBus)
    , m_sessionBus(sessionBus)
    , m_method(NotHeld)
    , m_cookie(0)
    , m_callTimeoutMs(SleepInhibitorCallMs)
{
}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

SleepInhibitor::Method SleepInhibitor::inhibit()
{
    // Asking again while held would overwrite the screen saver cookie that release() has to send
    // back.
    if (m_method != NotHeld)
        return m_method;
    if (askLoginManager())
        m_method = LoginManager;
    else if (askScreenSaver())
        m_method = ScreenSaver;
    else
        OrvalisMsg::instance()->info(
            0, QStringLiteral("Sleep is not held off: neither the login manager nor the screen saver took the request"),
            __FILE__, __LINE__);
    return m_method;
}

bool SleepInhibitor::askLoginManager()
{
    if (!m_systemBus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("Orvalis") << sleepInhibitorReason()
         << QStringLiteral("block");
    // Blocks the caller for up to m_callTimeoutMs; if neither service answers, inhibit() can take
    // 3 + 3 = 6 seconds at the default.
    const QDBusMessage reply = m_systemBus.call(call, QDBus::Block, m_callTimeoutMs);
    // An error or a timeout also comes back as a message, of another type, so this test covers
    // both.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    const QDBusUnixFileDescriptor lock = qdbus_cast<QDBusUnixFileDescriptor>(reply.arguments().at(0));
    if (!lock.isValid())
        return false;
    // The lock lasts only while the descriptor is open, so it has to outlive the reply in a
    // member.
    m_lock = lock;
    return true;
}

bool SleepInhibitor::askScreenSaver()
{
    if (!m_sessionBus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    call << QStringLiteral("Orvalis") << sleepInhibitorReason();
    const QDBusMessage reply = m_sessionBus.call(call, QDBus::Block, m_callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    bool ok = false;
    m_cookie = reply.arguments().at(0).toUInt(&ok);
    return ok;
}

void SleepInhibitor::release()
{
    // The screen saver has to be told, with the cookie it gave out. Its answer is not looked at:
    // the state below is reset either way.
    if (m_method == ScreenSaver && m_sessionBus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
        call << m_cookie;
        m_sessionBus.call(call, QDBus::Block, m_callTimeoutMs);
    }
    // Closing the descriptor ends the login manager's lock.
    m_lock = QDBusUnixFileDescriptor();
    m_cookie = 0;
    m_method = NotHeld;
}

void SleepInhibitor::hold()
{
    // Only the step from 0 to 1 asks for the lock. The holder counts even if the request fails, so
    // a second hold() does not try again.
    if (sleepInhibitorHolders++ == 0)
        sharedSleepInhibitor().inhibit();
}

void SleepInhibitor::letGo()
{
    // An unmatched letGo() is ignored; at -1 the next hold() would not find 0 and would take no
    // lock.
    if (sleepInhibitorHolders <= 0)
        return;
    if (--sleepInhibitorHolders == 0)
        sharedSleepInhibitor().release();
}

int SleepInhibitor::holders()
{
    return sleepInhibitorHolders;
}
