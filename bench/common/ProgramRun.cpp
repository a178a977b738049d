/*
 * Runs a child program with its three standard streams tied to files, and reads the clocks and
 * counters that describe this process's own use of time and memory. runProgram() builds the
 * argument array and the redirections, spawns, waits for that child and turns its exit into either
 * a wall time or an error text. The other functions are separate readings that share no state; the
 * resource figures come from getrusage and the CPU time from a process-wide clock.
 */
#include "ProgramRun.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char** environ;

namespace {

double programRunNow()
{
    timespec ts;
    // The monotonic clock does not jump when the system time is set, so the difference of two
    // readings is a true duration.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

double processCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void printLoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QByteArray load = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
    std::printf("load_average: %s\n", load.constData());
}

KernelUse processKernelUse()
{
    KernelUse use;
    rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        use.systemMs = usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
        use.minorFaults = usage.ru_minflt;
    }
    return use;
}

long peakResidentKiB()
{
    rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return usage.ru_maxrss;
}

void printPeakMemory()
{
    std::printf("peak_memory: %.1f MiB\n", peakResidentKiB() / 1024.0);
}

double runProgram(const QString& program, const QStringList& arguments, const QString& input, const QString& output,
                  QString* error, double* cpuMs)
{
    QTemporaryFile errors;
    if (!errors.open()) {
        *error = QStringLiteral("no file for the program's error output");
        return -1;
    }
    const QByteArray programPath = QFile::encodeName(program);
    QList<QByteArray> argumentBytes{programPath};
    for (const QString& argument : arguments)
        argumentBytes << argument.toLocal8Bit();
    std::vector<char*> argv;
    // The pointers lead into argumentBytes, which must stay alive and unchanged until the spawn;
    // the array then ends with a null pointer, as exec requires.
    for (QByteArray& argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray inputPath = input.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(input);
    const QByteArray outputPath = output.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(output);
    const QByteArray errorPath = QFile::encodeName(errors.fileName());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.constData(), O_WRONLY | O_TRUNC, 0600);

    const double started = programRunNow();
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself instead of
    // setting errno.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        *error = QStringLiteral("%1 could not be started: %2").arg(program, QString::fromLocal8Bit(std::strerror(spawned)));
        return -1;
    }
    int status = 0;
    rusage usage;
    pid_t reaped;
    do {
        // A signal can interrupt the wait, so it is repeated on EINTR; wait4 also gives the usage
        // of this one child, not of all children together.
        reaped = wait4(child, &status, 0, &usage);
    } while (reaped < 0 && errno == EINTR);
    const double ms = programRunNow() - started;
    if (cpuMs)
        *cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
            + usage.ru_stime.tv_usec / 1e3;
    // A child ended by a signal has no exit status and is reported as -1.
    if (reaped != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errors.seek(0);
        *error = QStringLiteral("%1 failed (status %2): %3")
                     .arg(program)
                     .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                     .arg(QString::fromLocal8Bit(errors.readAll()));
        return -1;
    }
    return ms;
}
