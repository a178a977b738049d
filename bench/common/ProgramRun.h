#pragma once

#include <QString>
#include <QStringList>

// Runs a peer program to its end and gives the time it took: the program is started through
// posix_spawn, which does not copy the benchmark's memory for the child, so that what is counted
// is the peer's own start, work and end, and not a fork of a large benchmark process.
// Its standard input is read from a file and its standard output written to one (the null
// device when a name is empty); what it says on standard error is kept for the error text.
// Returns the milliseconds from the start to the reaping of the child, or a negative value
// when it could not be started or did not end with status 0 (then *error says why). *cpuMs, when
// given, is the child's own CPU time (user and system) as its reaping reports it.
double runProgram(const QString& program, const QStringList& arguments, const QString& input, const QString& output,
                  QString* error, double* cpuMs = nullptr);

// The CPU time this process has used so far (every thread, user and system), in milliseconds.
double processCpuMs();

// The kernel's side of this process's work so far (every thread): the CPU time spent in the
// kernel, in milliseconds, and the page faults it served without reading a disk (a first touch of
// fresh memory among them). Two readings around a piece of work tell the kernel time and the
// faults of that work.
struct KernelUse
{
    double systemMs = 0;
    long minorFaults = 0;
};
KernelUse processKernelUse();

// Prints "load_average: " and the system's load averages (as /proc/loadavg gives them): the
// machine may be shared, and wall times mean little without them.
void printLoadAverage();

// The most memory this process has held resident so far (its peak resident set), in kibibytes.
long peakResidentKiB();

// Prints "peak_memory: " and the peak resident set of this process in MiB, as the kernel counts
// it: the figure a benchmark prints beside its ratio, so that speed bought with memory shows.
void printPeakMemory();
