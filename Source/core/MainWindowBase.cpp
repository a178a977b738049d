#include "core/MainWindowBase.h"

#include "core/MainWindowObject.h"


namespace {
// The window most recently registered, to be raised and activated by the next sweep.
QWidget* g_pendingRemoteWindow = nullptr;
} // namespace

MainWindowBase::MainWindowBase(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_dateFormat(QStringLiteral("dd/MM/yyyy"))
{
}

MainWindowBase::~MainWindowBase() = default;

AssetManager* MainWindowBase::assetManager() const
{
    return nullptr;
}

AssetTabs* MainWindowBase::assetTabs() const
{
    return nullptr;
}

QString MainWindowBase::dateFormat() const
{
    return m_dateFormat;
}

void MainWindowBase::setDateFormat(const QString& format)
{
    m_dateFormat = format;
}

void MainWindowBase::addRemoteWindow(QWidget* window)
{
    m_remoteWindows.insert(window, false);
    g_pendingRemoteWindow = window;
}

void MainWindowBase::closeRemoteWindow(QWidget* window)
{
    m_remoteWindows.insert(window, true);
}

void MainWindowBase::closeAllRemoteWindows()
{
    for (auto it = m_remoteWindows.begin(); it != m_remoteWindows.end(); ++it)
        it.value() = true;
    updateRemoveRemoteMode();
}

int MainWindowBase::remoteWindowCount() const
{
    return m_remoteWindows.size();
}

void MainWindowBase::updateRemoveRemoteMode()
{
    // Walk a copy of the marked windows: a window's destructor may use the registry.
    QList<QWidget*> marked;
    for (auto it = m_remoteWindows.cbegin(); it != m_remoteWindows.cend(); ++it) {
        if (it.value())
            marked << it.key();
    }
    for (QWidget* window : qAsConst(marked)) {
        if (window == g_pendingRemoteWindow)
            g_pendingRemoteWindow = nullptr;
        // The entry stays while the window's destructor runs: it must see itself counted.
        delete window;
        m_remoteWindows.remove(window);
    }

    if (m_remoteWindows.isEmpty())
        enableConnectionActions(true);

    if (g_pendingRemoteWindow) {
        g_pendingRemoteWindow->raise();
        g_pendingRemoteWindow->activateWindow();
        g_pendingRemoteWindow = nullptr;
    }
}

MainWindowBase* mainWindow()
{
    return qobject_cast<MainWindowBase*>(mainWindowObject());
}

void setMainWindow(MainWindowBase* window)
{
    setMainWindowObject(window);
}
