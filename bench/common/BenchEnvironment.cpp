/*
 * Moves a benchmark's process into a folder of its own by making directories there and pointing
 * environment variables at them. The constructor does all of this, and the root path it keeps
 * doubles as the sign of success. The folder object is a global, so it outlives the
 * BenchEnvironment. Logging is a separate, later step that relies on the log having opened inside
 * the new data folder.
 */
#include "BenchEnvironment.h"

#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
// Made before main's first line, so destroyed after the program's log, which is made later.
std::unique_ptr<QTemporaryDir> g_benchFolder;

QString benchEnvironmentDefaultBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}
} // namespace

BenchEnvironment::BenchEnvironment(const QString& base)
{
    // A second BenchEnvironment would replace this object, and destroying the old one removes its
    // folder.
    g_benchFolder = std::make_unique<QTemporaryDir>((base.isEmpty() ? benchEnvironmentDefaultBase() : base) +
                                                    QStringLiteral("/orvalis-bench-XXXXXX"));
    // No variable has been changed yet, and the root stays empty, which isValid() reports as
    // failure.
    if (!g_benchFolder->isValid())
        return;
    m_root = g_benchFolder->path();
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},           {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_CACHE_HOME", "home/.cache"},
                   {"XDG_RUNTIME_DIR", "runtime"}, {"ORVALIS_DATA_HOME", "data"}};
    for (const auto& folder : folders) {
        const QString path = filePath(QString::fromLatin1(folder.folder));
        QDir().mkpath(path);
        qputenv(folder.variable, QFile::encodeName(path));
    }
    // Qt expects the runtime folder to be open to its owner alone (mode 0700).
    QFile::setPermissions(filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program's own folder inside the data folder, as the program makes it at start.
    Zv::resetFolderCache();
    QDir().mkpath(Zv::productDataFolder());
    // Qt reads this while the QApplication is made, so it must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool BenchEnvironment::isValid() const
{
    return !m_root.isEmpty();
}

QString BenchEnvironment::filePath(const QString& name) const
{
    return QDir(m_root).filePath(name);
}

bool BenchEnvironment::applyProgramLogging()
{
    const QString log = OrvalisMsg::instance()->logFilePath();
    if (log.isEmpty() || !QFile::exists(log)) {
        std::fprintf(stderr, "the program's log did not open in %s\n", qPrintable(Zv::productDataFolder()));
        return false;
    }
    Zv::Settings settings;
    OrvalisMsg::instance()->enableTraceMessages(
        settings.value(QStringLiteral("LogSettings/OutputTraceMessages"), false).toBool());
    OrvalisMsg::instance()->enableDebugMessages(
        settings.value(QStringLiteral("LogSettings/OutputDebugMessages"), false).toBool());
    return true;
}
