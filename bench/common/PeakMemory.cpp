/*
 * Reads the process's peak resident set with getrusage and prints it, converting KiB to MiB.
 */
#include "PeakMemory.h"

#include <sys/resource.h>

#include <cstdio>

void printPeakMemory()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        std::printf("peak_memory: unknown\n");
        return;
    }
    std::printf("peak_memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
}
