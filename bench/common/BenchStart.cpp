/*
 * Brings a benchmark up in a fixed order, the temporary surroundings, then the Qt application
 * object, then the log; when the surroundings fail, neither of the others is attempted and the
 * start stays not ready.
 */
#include "BenchStart.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>

namespace {
QString benchStartFolder(int argc, char** argv, int folderArgument)
{
    return folderArgument > 0 && argc > folderArgument ? QString::fromLocal8Bit(argv[folderArgument]) : QString();
}
} // namespace

// The environment is built in the initialiser list, so its variables are set before an application
// object reads them.
BenchStart::BenchStart(int& argc, char** argv, Kind kind, int folderArgument)
    : m_environment(benchStartFolder(argc, argv, folderArgument))
    , m_ready(false)
{
    if (!m_environment.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return;
    }
    if (kind == Widgets)
        m_application = std::make_unique<QApplication>(argc, argv);
    else
        m_application = std::make_unique<QCoreApplication>(argc, argv);
    m_ready = BenchEnvironment::applyProgramLogging();
}

bool BenchStart::isReady() const
{
    return m_ready;
}

BenchEnvironment& BenchStart::environment()
{
    return m_environment;
}

// Position 0 is the program's name. An argument that is no number gives 0, not the fallback.
int BenchStart::intArgument(int position, int fallback) const
{
    const QStringList arguments = QCoreApplication::arguments();
    return position < arguments.size() ? arguments.at(position).toInt() : fallback;
}

QString BenchStart::sqliteTool()
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty())
        std::fprintf(stderr, "the sqlite3 command-line tool is not installed\n");
    return sqlite;
}
