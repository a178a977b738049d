// Start-up of the program as a user starts it, on an X server of the benchmark's own (Xvfb): the
// time from the start of the process to its splash and to its main window, against a bare widgets
// program showing one window on the same server. The bare program runs twice each run: asking
// for plain raster windows (no OpenGL driver loaded for them), as the program asks, which is the
// peer of both the splash and the main window; and as Qt starts by default, for comparison.
// The ratio is that of the splash to the bare raster window; main_window_ratio that of the main
// window to it.
//
// Both programs are started through posix_spawn, one at a time, and seen the same way: the
// benchmark listens on the screen's root window for the X server's MapNotify of each top-level
// window (override-redirect windows such as menus and tooltips are left out). The first window a
// program maps is its first window shown; the program's main window is the first mapped window
// whose title starts with the main window's title. Once a program's last window of interest is
// mapped it is ended, and its peak resident memory is what the kernel reports when it is reaped.
//
// The program starts as a returning user meets it: its language chosen, the database of the last
// session (a clinic of a few thousand assets) remembered in its settings. All sides run warm:
// one untimed start of each before the timed runs. Runs change which side starts first, and
// go on until the last five runs of each time agree (their spread within 25% of their median)
// or the largest number of runs is reached; the figures are those five runs.
//
// Usage: bench_startup [assets] [largest number of runs]   (defaults 3000 60)

#include "database/SqliteDatabase.h"
#include "support/Settings.h"

#include "BenchStart.h"
#include "ProgramRun.h"
#include "XWindowTitle.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char* const kMainWindowTitle = "Halvern Orvalis V";
const double kAgreement = 0.25;
const int kAgreeingRuns = 5;
const double kWindowTimeoutMs = 120000;

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The arguments of a program to start, as posix_spawn takes them.
class ArgumentList
{
public:
    explicit ArgumentList(const QList<QByteArray>& values)
        : m_values(values)
    {
        for (QByteArray& value : m_values)
            m_pointers.push_back(value.data());
        m_pointers.push_back(nullptr);
    }
    char* const* data() { return m_pointers.data(); }

private:
    QList<QByteArray> m_values;
    std::vector<char*> m_pointers;
};

// Ends a started child and reaps it; its peak resident memory in MiB and its CPU time in ms.
void endChild(pid_t child, double* peakMiB, double* cpuMs)
{
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (peakMiB)
        *peakMiB = usage.ru_maxrss / 1024.0;
    if (cpuMs)
        *cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
            + usage.ru_stime.tv_usec / 1e3;
}

// An X server of the benchmark's own, on a display number it picks itself.
class XServer
{
public:
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            std::fprintf(stderr, "Xvfb is not installed (scripts/install-deps.sh installs it)\n");
            return false;
        }
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ArgumentList arguments({QFile::encodeName(program), "-displayfd", "3", "-screen", "0", "1600x1000x24",
                                "-nolisten", "tcp", "-br"});
        const int spawned = posix_spawn(&m_pid, arguments.data()[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            m_pid = 0;
            close(pipeFds[0]);
            std::fprintf(stderr, "Xvfb could not be started: %s\n", std::strerror(spawned));
            return false;
        }
        QByteArray number;
        char buffer[32];
        ssize_t got;
        while (!number.contains('\n') && ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)))
            if (got > 0)
                number.append(buffer, int(got));
        close(pipeFds[0]);
        if (!number.contains('\n')) {
            std::fprintf(stderr, "Xvfb named no display\n");
            return false;
        }
        m_display = ":" + number.trimmed();
        return true;
    }

    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = 0;
    QByteArray m_display;
};

// What one start showed: the times from the start of the process to its first mapped window and
// to its main window, its peak memory and the CPU time it used until it was ended.
struct StartFigures
{
    double firstWindowMs = -1;
    double mainWindowMs = -1;
    double peakMiB = 0;
    double cpuMs = 0;
};

// A client of the X server that watches the top-level windows being mapped.
class MapWatch
{
public:
    explicit MapWatch(const QByteArray& display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(m_connection, it.data->root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            return;
        }
        m_root = it.data->root;
        m_title = std::make_unique<XWindowTitle>(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }

    bool isValid() const { return m_root != 0; }

    // Starts the program with its arguments and the environment given and waits for its first
    // window and, when a main title is given, for its main window. Negative times and *error
    // when it failed.
    StartFigures start(const QList<QByteArray>& command, char* const* environment, const QByteArray& mainTitle,
                       QString* error)
    {
        StartFigures figures;
        discardEvents();
        QTemporaryFile errors;
        if (!errors.open()) {
            *error = QStringLiteral("no file for the program's error output");
            return figures;
        }
        const QByteArray errorPath = QFile::encodeName(errors.fileName());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorPath.constData(), O_WRONLY | O_TRUNC, 0600);
        const QByteArray program = command.first();
        ArgumentList arguments(command);

        pid_t child = 0;
        const double started = nowMs();
        const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, arguments.data(), environment);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            *error = QStringLiteral("%1 could not be started: %2")
                         .arg(QString::fromLocal8Bit(program), QString::fromLocal8Bit(std::strerror(spawned)));
            return figures;
        }
        const auto done = [&]() {
            return figures.firstWindowMs >= 0 && (mainTitle.isEmpty() || figures.mainWindowMs >= 0);
        };
        bool ended = false;
        while (!done()) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const double at = nowMs() - started;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (mapped->event == m_root && !mapped->override_redirect) {
                        if (figures.firstWindowMs < 0)
                            figures.firstWindowMs = at;
                        if (!mainTitle.isEmpty() && figures.mainWindowMs < 0
                            && m_title->of(mapped->window).startsWith(mainTitle))
                            figures.mainWindowMs = at;
                    }
                }
                std::free(event);
            }
            if (done())
                break;
            if (xcb_connection_has_error(m_connection)) {
                *error = QStringLiteral("the connection to the X server broke");
                break;
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                *error = QStringLiteral("%1 ended before its window was shown").arg(QString::fromLocal8Bit(program));
                break;
            }
            if (nowMs() - started > kWindowTimeoutMs) {
                *error = QStringLiteral("%1 showed no window in time").arg(QString::fromLocal8Bit(program));
                break;
            }
            pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&watched, 1, 50);
        }
        if (!ended)
            endChild(child, &figures.peakMiB, &figures.cpuMs);
        if (!done()) {
            *error += QStringLiteral(": ") + QString::fromLocal8Bit(errors.readAll());
            figures.firstWindowMs = figures.mainWindowMs = -1;
        }
        return figures;
    }

private:
    void discardEvents()
    {
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::unique_ptr<XWindowTitle> m_title;
};

// The benchmark's own environment (its temporary home and settings) with the X server named as
// the programs' display and a data folder (the program's log) of the programs' own.
QList<QByteArray> childEnvironment(const QByteArray& display, const QString& dataFolder)
{
    QList<QByteArray> values;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray value(*entry);
        if (!value.startsWith("DISPLAY=") && !value.startsWith("QT_QPA_PLATFORM=") && !value.startsWith("WAYLAND_DISPLAY=")
            && !value.startsWith("ORVALIS_DATA_HOME="))
            values << value;
    }
    values << "DISPLAY=" + display << "QT_QPA_PLATFORM=xcb" << "ORVALIS_DATA_HOME=" + QFile::encodeName(dataFolder);
    return values;
}

// A clinic's database: clients, sites, locations and assets, as the last session left it.
bool makeClinic(const QString& file, int assets)
{
    SqliteDatabase db;
    if (db.create(file) != 0)
        return false;
    const int locations = std::max(1, assets / 40);
    // Each statement numbers its rows 1..count.
    const struct
    {
        int count;
        QString insert;
    } tables[] = {
        {5, QStringLiteral("INSERT INTO Client (Id, Name) SELECT i, 'Hospital ' || i FROM n")},
        {20, QStringLiteral("INSERT INTO Site (Id, ClientId, Name) SELECT i, 1 + i % 5, 'Wing ' || i FROM n")},
        {locations, QStringLiteral("INSERT INTO Location (Id, SiteId, Name) SELECT i, 1 + i % 20, 'Ward ' || i FROM n")},
        {assets, QStringLiteral("INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, RetestPeriod) "
                                "SELECT i, 'Pump ' || i, 'Infusion pump', 'SC' || i, 'SN' || i, 1 + i % %1, 12 FROM n")
                     .arg(locations)},
    };
    QSqlDatabase& connection = db.connection();
    connection.transaction();
    QSqlQuery query(connection);
    for (const auto& table : tables) {
        const QString statement =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(table.count)
            + table.insert;
        if (!query.exec(statement)) {
            std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(statement), qPrintable(query.lastError().text()));
            connection.rollback();
            return false;
        }
    }
    return connection.commit();
}

// The last five values of a series, when they agree.
bool lastRunsAgree(const std::vector<double>& values)
{
    if (values.size() < size_t(kAgreeingRuns))
        return false;
    std::vector<double> last(values.end() - kAgreeingRuns, values.end());
    std::sort(last.begin(), last.end());
    return last.back() - last.front() <= kAgreement * last[kAgreeingRuns / 2];
}

Samples lastRuns(const std::vector<double>& values)
{
    Samples samples;
    for (size_t i = values.size() - std::min(values.size(), size_t(kAgreeingRuns)); i < values.size(); ++i)
        samples.add(values[i]);
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console);
    if (!start.isReady())
        return 2;
    const int assets = std::max(1, start.intArgument(1, 3000));
    const int largestRuns = std::max(kAgreeingRuns, start.intArgument(2, 60));

    const QString database = start.environment().filePath(QStringLiteral("clinic.db"));
    if (!makeClinic(database, assets))
        return 1;
    {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
        settings.setValue(QStringLiteral("db/current/type"), 0);
        settings.setValue(QStringLiteral("db/current/fileName"), database);
        if (!settings.sync()) {
            std::fprintf(stderr, "the settings could not be written\n");
            return 1;
        }
    }

    XServer server;
    if (!server.start())
        return 1;
    MapWatch watch(server.display());
    if (!watch.isValid()) {
        std::fprintf(stderr, "no connection to the X server %s\n", server.display().constData());
        return 1;
    }
    ArgumentList environment(childEnvironment(server.display(), start.environment().filePath(QStringLiteral("program-data"))));

    // The program, the bare program as it starts by default, and the bare program asking for
    // plain raster windows.
    struct Side
    {
        QList<QByteArray> command;
        QByteArray mainTitle;
        std::vector<double> firstWindow, mainWindow, peakMiB, cpuMs;
    };
    Side sides[] = {{{ORVALIS_PROGRAM}, kMainWindowTitle, {}, {}, {}, {}},
                    {{BARE_PROGRAM}, QByteArray(), {}, {}, {}, {}},
                    {{BARE_PROGRAM, "raster"}, QByteArray(), {}, {}, {}, {}}};
    const int sideCount = int(sizeof sides / sizeof sides[0]);
    Side& ours = sides[0];
    Side& bare = sides[1];
    Side& bareRaster = sides[2];
    const auto startSide = [&](Side& side, bool timed) {
        QString error;
        const StartFigures figures = watch.start(side.command, environment.data(), side.mainTitle, &error);
        if (figures.firstWindowMs < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        if (timed) {
            side.firstWindow.push_back(figures.firstWindowMs);
            side.mainWindow.push_back(figures.mainWindowMs);
            side.peakMiB.push_back(figures.peakMiB);
            side.cpuMs.push_back(figures.cpuMs);
        }
        return true;
    };

    // All warm: the programs, their libraries and the fonts read once before the timed runs.
    for (Side& side : sides)
        if (!startSide(side, false))
            return 1;
    int runs = 0;
    bool agreed = false;
    while (runs < largestRuns && !agreed) {
        // Each run another side goes first.
        for (int i = 0; i < sideCount; ++i)
            if (!startSide(sides[(runs + i) % sideCount], true))
                return 1;
        ++runs;
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "run %d: splash %.1f ms, main window %.1f ms, bare %.1f ms, bare raster %.1f ms\n", runs,
                         ours.firstWindow.back(), ours.mainWindow.back(), bare.firstWindow.back(),
                         bareRaster.firstWindow.back());
        agreed = lastRunsAgree(ours.firstWindow) && lastRunsAgree(ours.mainWindow) && lastRunsAgree(bare.firstWindow)
            && lastRunsAgree(bareRaster.firstWindow);
    }

    std::printf("assets: %d count\n", assets);
    std::printf("runs: %d count\n", runs);
    std::printf("agreed: %s (last %d runs within %.0f%% of their median)\n", agreed ? "yes" : "no", kAgreeingRuns,
                kAgreement * 100);
    printLoadAverage();
    const Samples splashRuns = lastRuns(ours.firstWindow);
    const Samples mainRuns = lastRuns(ours.mainWindow);
    const Samples bareRuns = lastRuns(bare.firstWindow);
    const Samples bareRasterRuns = lastRuns(bareRaster.firstWindow);
    splashRuns.print("orvalis_splash");
    mainRuns.print("orvalis_main_window");
    bareRuns.print("bare_window");
    bareRasterRuns.print("bare_raster_window");
    std::printf("cpu_median: %.3f ms orvalis to its main window, %.3f ms bare, %.3f ms bare raster\n",
                lastRuns(ours.cpuMs).median(), lastRuns(bare.cpuMs).median(), lastRuns(bareRaster.cpuMs).median());
    std::printf("peak_memory_median: %.1f MiB orvalis, %.1f MiB bare, %.1f MiB bare raster\n",
                lastRuns(ours.peakMiB).median(), lastRuns(bare.peakMiB).median(), lastRuns(bareRaster.peakMiB).median());
    // The program forces raster widgets, so its peer is the bare raster window; the bare window
    // as Qt starts by default (an OpenGL driver loaded) is shown for comparison only.
    std::printf("default_bare_ratio: %.3f (splash over the bare window as Qt starts by default)\n",
                splashRuns.median() / bareRuns.median());
    std::printf("main_window_ratio: %.3f (main window over the bare raster window)\n",
                mainRuns.median() / bareRasterRuns.median());
    printRatio(splashRuns, bareRasterRuns);
    return 0;
}
