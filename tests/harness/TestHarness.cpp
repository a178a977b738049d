#include "TestHarness.h"

#include "JobReportCapture.h"
#include "ReportCapture.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestHarness {

namespace {
QMap<QString, ChildCase>& childCases()
{
    static QMap<QString, ChildCase> cases;
    return cases;
}

QString g_root;
QStringList g_childArgs;
std::unique_ptr<QTemporaryDir> g_tempDir;

void setEnv(const char* name, const QString& value)
{
    qputenv(name, QFile::encodeName(value));
}

// Marks a root the harness made; a child process takes over its parent's root only when the
// mark is there, so that a root named from outside is never filled, nor taken for a home.
const char* const RootMark = ".orvalis-test-root";

void refuse(const QString& why)
{
    std::fprintf(stderr, "The test harness refuses to run: %s\n", qPrintable(why));
}

bool isUnder(const QString& path, const QString& root)
{
    if (path.isEmpty() || root.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir(root).absoluteFilePath(path));
    const QString base = QDir::cleanPath(QDir(root).absolutePath());
    return clean == base || clean.startsWith(base + QLatin1Char('/'));
}

// Every folder the program or Qt could write to is moved below one temporary root. False (and
// nothing made) when an inherited root is not one the harness made.
bool isolate()
{
    QByteArray inherited = qgetenv("ORVALIS_TEST_ROOT");
    if (!inherited.isEmpty()) {
        g_root = QString::fromLocal8Bit(inherited);
        if (!QFileInfo::exists(g_root + QLatin1Char('/') + QLatin1String(RootMark))) {
            refuse(QStringLiteral("ORVALIS_TEST_ROOT %1 is not a temporary folder of the harness").arg(g_root));
            return false;
        }
    } else {
        g_tempDir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/orvalis-test-XXXXXX")));
        g_root = g_tempDir->path();
        QFile mark(g_root + QLatin1Char('/') + QLatin1String(RootMark));
        if (!g_tempDir->isValid() || !mark.open(QIODevice::WriteOnly)) {
            refuse(QStringLiteral("no temporary folder could be made in %1").arg(QDir::tempPath()));
            return false;
        }
        setEnv("ORVALIS_TEST_ROOT", g_root);
    }
    const QString home = g_root + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QDir().mkpath(g_root + QStringLiteral("/config"));
    // A child process gets its own data folder, so its log does not overwrite the parent's.
    const QString data = g_root + (qEnvironmentVariableIsSet("ORVALIS_TEST_CHILD") ? QStringLiteral("/child-data") : QStringLiteral("/data"));
    QDir().mkpath(data);
    QDir().mkpath(g_root + QStringLiteral("/machine"));
    QDir().mkpath(g_root + QStringLiteral("/runtime"));
    QFile::setPermissions(g_root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", g_root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", data);
    setEnv("XDG_CACHE_HOME", g_root + QStringLiteral("/cache"));
    setEnv("XDG_RUNTIME_DIR", g_root + QStringLiteral("/runtime"));
    setEnv("XDG_DOCUMENTS_DIR", home + QStringLiteral("/Documents"));
    setEnv("ORVALIS_DATA_HOME", data);
    setEnv("ORVALIS_CONFIG_HOME", g_root + QStringLiteral("/config"));
    setEnv("ORVALIS_MACHINE_CONFIG_DIR", g_root + QStringLiteral("/machine"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A test function waits on conditions, never on the clock: QtTest's five minutes a function
    // would fail a slow but sound run on a loaded machine. CTest's time-out still bounds a program.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    Zv::resetFolderCache();
    QDir().mkpath(Zv::productDataFolder());
    return true;
}
} // namespace

QStringList pathsOutside(const QString& root)
{
    QStringList outside;
    auto check = [&outside, &root](const QString& what, const QString& path) {
        if (!isUnder(path, root))
            outside << QStringLiteral("%1: %2").arg(what, path.isEmpty() ? QStringLiteral("(none)") : path);
    };
    check(QStringLiteral("HOME"), QString::fromLocal8Bit(qgetenv("HOME")));
    check(QStringLiteral("home folder"), QDir::homePath());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        check(QString::fromLatin1(name), QString::fromLocal8Bit(qgetenv(name)));
    const struct
    {
        QStandardPaths::StandardLocation location;
        const char* name;
    } locations[] = {
        {QStandardPaths::HomeLocation, "home location"},
        {QStandardPaths::DocumentsLocation, "documents location"},
        {QStandardPaths::GenericConfigLocation, "configuration location"},
        {QStandardPaths::AppConfigLocation, "program configuration location"},
        {QStandardPaths::GenericDataLocation, "data location"},
        {QStandardPaths::AppDataLocation, "program data location"},
        {QStandardPaths::GenericCacheLocation, "cache location"},
        {QStandardPaths::CacheLocation, "program cache location"},
    };
    for (const auto& entry : locations)
        check(QString::fromLatin1(entry.name), QStandardPaths::writableLocation(entry.location));
    check(QStringLiteral("user settings"), Zv::Settings(Zv::Settings::UserStore).fileName());
    check(QStringLiteral("machine settings"), Zv::Settings(Zv::Settings::MachineStore).fileName());
    check(QStringLiteral("program settings"), QSettings().fileName());
    check(QStringLiteral("documents folder"), Zv::documentsFolder());
    check(QStringLiteral("product data folder"), Zv::productDataFolder());
    return outside;
}

QString rootDir()
{
    return g_root;
}

QString dataFolder()
{
    return Zv::productDataFolder();
}

QString childDataFolder()
{
    return g_root + QStringLiteral("/child-data/Halvern/Orvalis V2");
}

QStringList filesContaining(const QString& text)
{
    QStringList hits;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QDirIterator it(g_root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        if (data.contains(utf8) || data.contains(utf16))
            hits << path;
    }
    return hits;
}

bool registerChildCase(const char* name, ChildCase fn)
{
    childCases().insert(QString::fromLatin1(name), std::move(fn));
    return true;
}

QStringList childArguments()
{
    return g_childArgs;
}

QHash<QString, QString> outcomeWords(const QString& line)
{
    QHash<QString, QString> word;
    const QString outcome = line.section(QLatin1String(": "), 1);
    const QString told = QStringLiteral(" told=");
    for (const QString& pair : outcome.section(told, 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    if (outcome.contains(told))
        word.insert(QStringLiteral("told"), outcome.section(told, 1));
    return word;
}

// The child is started by posix_spawn, which shares this process's memory until the program is
// loaded instead of copying its page tables as QProcess's fork does: a sanitized test process
// holds so much memory that copying it cost more than the program it started.
ChildResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                       const QString& workingDir, int timeoutMs)
{
    ChildResult result;
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return result;
    QList<QByteArray> texts{QFile::encodeName(path)};
    for (const QString& arg : args)
        texts << arg.toLocal8Bit();
    const int argCount = texts.size();
    // An empty environment leaves the child this process's, as QProcess did.
    for (const QString& variable : (env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env).toStringList())
        texts << variable.toLocal8Bit();
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (int i = 0; i < texts.size(); ++i)
        (i < argCount ? argv : envp).push_back(texts[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    // Standard input stays open and empty until the child ends, as QProcess leaves it.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return result;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const QByteArray folder = QFile::encodeName(workingDir);
    if (!workingDir.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // The child starts with no signal blocked and a broken pipe ending it, whatever this process
    // set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The child leads a process group of its own, so that a time-out ends the programs it started
    // with it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (int fd : {in[0], out[1], err[1]})
        ::close(fd);
    if (spawned != 0) {
        for (int fd : {in[1], out[0], err[0]})
            ::close(fd);
        return result;
    }

    // Both outputs read as they come, so that a child writing much never waits on a full pipe,
    // until the child has ended and what it wrote is read (a program it started may hold the
    // pipes longer). A child that closed its outputs is waited for until the time-out all the
    // same: their end is not the child's.
    QElapsedTimer clock;
    clock.start();
    const int ended = int(::syscall(SYS_pidfd_open, pid, 0));
    pollfd reads[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {ended, POLLIN, 0}};
    QByteArray* into[2] = {&result.out, &result.err};
    bool late = false;
    bool gone = false;
    while (reads[0].fd >= 0 || reads[1].fd >= 0 || (!gone && ended >= 0)) {
        const qint64 left = gone ? 0 : timeoutMs < 0 ? -1 : qMax<qint64>(0, timeoutMs - clock.elapsed());
        if (left == 0 && !gone) {
            late = true;
            break;
        }
        const int ready = ::poll(reads, 3, int(left));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready == 0 && gone)
            break;
        for (int i = 0; i < 2; ++i) {
            if (reads[i].fd < 0 || reads[i].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t got = ::read(reads[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, int(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(reads[i].fd);
                reads[i].fd = -1;
            }
        }
        if (reads[2].fd >= 0 && reads[2].revents != 0) {
            gone = true;
            reads[2].fd = -1;
        }
    }
    if (ended >= 0)
        ::close(ended);
    if (late) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (int i = 0; i < 2; ++i) {
        if (reads[i].fd >= 0)
            ::close(reads[i].fd);
    }
    ::close(in[1]);
    result.finished = !late;
    result.exitStatus = WIFEXITED(status) ? QProcess::NormalExit : QProcess::CrashExit;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    return result;
}

ChildResult runChild(const QString& name, const QStringList& args, int timeoutMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVALIS_TEST_CHILD"), QStringLiteral("1"));
    return runProgram(QCoreApplication::applicationFilePath(), QStringList() << QStringLiteral("--child") << name << args,
                      env, QString(), timeoutMs);
}

Application guiApplication()
{
    Application application;
    application.make = [](int& argc, char** argv) { return std::make_unique<QGuiApplication>(argc, argv); };
    application.installReportHandler = []() { Zv::installReportHandler(OrvalisMsg::instance(), nullptr); };
    return application;
}

int runMain(int argc, char** argv, TestFactory factory, Preparation prepare, const Application& application)
{
    if (!isolate())
        return 2;
    if (prepare && !prepare())
        return 1;
    const std::unique_ptr<QCoreApplication> app = application.make(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvern"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis V2"));
    const QStringList outside = pathsOutside(g_root);
    if (!outside.isEmpty()) {
        refuse(QStringLiteral("these lie outside its temporary folder %1:\n  %2").arg(g_root, outside.join(QStringLiteral("\n  "))));
        return 2;
    }

    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        for (int i = 3; i < argc; ++i)
            g_childArgs << QString::fromLocal8Bit(argv[i]);
        auto it = childCases().find(name);
        if (it == childCases().end()) {
            std::fprintf(stderr, "no child case %s\n", argv[2]);
            return 125;
        }
        return (*it)();
    }

    // Reports go to the capture, never to a dialog or an exit, unless a test asks for dialogs.
    application.installReportHandler();
    ReportCapture::installDefault();
    // The notices of finished jobs likewise, unless a test asks for their boxes.
    JobReportCapture::installDefault();
    std::unique_ptr<QObject> test(factory());
    int rc = QTest::qExec(test.get(), argc, argv);
    test.reset();
    const QStringList late = ReportCapture::takePendingReports();
    for (const QString& text : late)
        std::fprintf(stderr, "FAIL!  : %s (after the last test function)\n", qPrintable(text));
    if (!late.isEmpty() && rc == 0)
        rc = 1;
    Zv::setReportPresenter(nullptr);
    Zv::setJobReportPresenter(nullptr);
    Zv::removeMessageHandler();
    return rc;
}

} // namespace TestHarness
