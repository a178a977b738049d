#pragma once

// Prints "peak_memory: " and the most memory this process has held resident so far (its peak
// resident set) in MiB, as the kernel counts it: the figure a benchmark prints beside its ratio.
void printPeakMemory();
