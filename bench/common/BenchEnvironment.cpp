#include "BenchEnvironment.h"

#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {
QString defaultBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}
} // namespace

BenchEnvironment::BenchEnvironment(const QString& base)
    : m_dir((base.isEmpty() ? defaultBase() : base) + QStringLiteral("/orvalis-bench-XXXXXX"))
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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

void BenchEnvironment::applyProgramLogging()
{
    Zv::Settings settings;
    OrvalisMsg::instance()->enableTraceMessages(
        settings.value(QStringLiteral("LogSettings/OutputTraceMessages"), false).toBool());
    OrvalisMsg::instance()->enableDebugMessages(
        settings.value(QStringLiteral("LogSettings/OutputDebugMessages"), false).toBool());
}

void Samples::add(double ms)
{
    m_values.push_back(ms);
}

double Samples::min() const
{
    return *std::min_element(m_values.begin(), m_values.end());
}

double Samples::median() const
{
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

double Samples::max() const
{
    return *std::max_element(m_values.begin(), m_values.end());
}

bool Samples::isEmpty() const
{
    return m_values.empty();
}

void Samples::print(const char* name) const
{
    std::printf("%s_min: %.3f ms\n", name, min());
    std::printf("%s_median: %.3f ms\n", name, median());
    std::printf("%s_max: %.3f ms\n", name, max());
}

void printRatio(const Samples& ours, const Samples& peer)
{
    std::printf("ratio: %.3f\n", ours.median() / peer.median());
}
