#include "TestHarness.h"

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

#include <cstdio>
#include <cstdlib>
#include <memory>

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

ChildResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                       const QString& workingDir, int timeoutMs)
{
    ChildResult result;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(args);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start();
    if (!process.waitForStarted(10000))
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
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
    std::unique_ptr<QObject> test(factory());
    int rc = QTest::qExec(test.get(), argc, argv);
    test.reset();
    const QStringList late = ReportCapture::takePendingReports();
    for (const QString& text : late)
        std::fprintf(stderr, "FAIL!  : %s (after the last test function)\n", qPrintable(text));
    if (!late.isEmpty() && rc == 0)
        rc = 1;
    Zv::setReportPresenter(nullptr);
    Zv::removeMessageHandler();
    return rc;
}

} // namespace TestHarness
