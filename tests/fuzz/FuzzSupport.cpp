#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

namespace {
int g_argc = 1;
char g_arg0[] = "fuzz";
char* g_argv[] = {g_arg0, nullptr};

void dropMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Home, configuration and data folders of this process, removed at its end. They live in memory
// where the machine offers a memory file system: the settings and databases a target writes are
// saved with fdatasync on every input, which on a disk costs more than the rest of the run.
void isolateHome()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        qputenv("TMPDIR", QFile::encodeName(shm));
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/orvalis-fuzz-XXXXXX"));
    const QByteArray path = QFile::encodeName(root.path());
    for (const char* name : {"config", "data", "cache", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(name));
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
}
} // namespace

void quietMessages()
{
    static const bool quiet = qEnvironmentVariableIsEmpty("ORVALIS_FUZZ_VERBOSE")
        && (qInstallMessageHandler(dropMessage), true);
    Q_UNUSED(quiet);
}

bool prepareApplication(int*& argc, char**& argv)
{
    if (QCoreApplication::instance())
        return false;
    isolateHome();
    quietMessages();
    argc = &g_argc;
    argv = g_argv;
    return true;
}

void coreApplication()
{
    int* argc = nullptr;
    char** argv = nullptr;
    if (prepareApplication(argc, argv))
        new QCoreApplication(*argc, argv);
}

void fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

} // namespace Fuzz
