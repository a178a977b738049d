#include "BenchEnvironment.h"

#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
QString benchEnvironmentDefaultBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}
} // namespace

BenchEnvironment::BenchEnvironment(const QString& base)
    : m_dir((base.isEmpty() ? benchEnvironmentDefaultBase() : base) + QStringLiteral("/orvalis-bench-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},           {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_CACHE_HOME", "home/.cache"},
                   {"ORVALIS_DATA_HOME", "data"}};
    for (const auto& folder : folders) {
        const QString path = m_dir.filePath(QString::fromLatin1(folder.folder));
        QDir().mkpath(path);
        qputenv(folder.variable, QFile::encodeName(path));
    }
    // The program's own folder inside the data folder, as the program makes it at start.
    Zv::resetFolderCache();
    QDir().mkpath(Zv::productDataFolder());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool BenchEnvironment::isValid() const
{
    return m_dir.isValid();
}

QString BenchEnvironment::filePath(const QString& name) const
{
    return m_dir.filePath(name);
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
