#pragma once

#include <QList>

#include <vector>

class Samples;

// The counts of samples a benchmark measures at, from a comma-separated argument ("3600,86400")
// or the defaults when the argument is missing or empty; sorted. Empty when a count is not a
// whole number above 0.
QList<int> sampleCounts(int argc, char** argv, int position, const QList<int>& defaults);

// "name_per_sample_N: X us" for each count, then "name_per_sample_growth_M_over_N: X": how much
// a sample costs with the most samples against the fewest, which is 1 when the cost is linear in
// the samples. counts and medians (ms) go together.
void printCostPerSample(const char* name, const QList<int>& counts, const std::vector<double>& medians);
