#pragma once

#include <QList>

#include <functional>
#include <vector>

class BenchEnvironment;
class BenchStart;

class Samples;

// The counts of samples a benchmark measures at, from a comma-separated argument ("3600,86400")
// or the defaults when the argument is missing or empty; sorted. Empty when a count is not a
// whole number above 0.
QList<int> sampleCounts(int argc, char** argv, int position, const QList<int>& defaults);

// "name_per_sample_N: X us" for each count, then "name_per_sample_growth_M_over_N: X" for each
// count N below the most, M: how much a sample costs with the most samples against N samples,
// which is 1 when the cost is linear in the samples. counts and medians (ms) go together.
void printCostPerSample(const char* name, const QList<int>& counts, const std::vector<double>& medians);

// Measures one count of samples: prints its own figures and fills both sides' times; 0 when it
// went well.
using MeasureAt = std::function<int(BenchEnvironment& environment, int samples, int runs, Samples& ours,
                                    Samples& peer)>;

// Which count's ratio the last line gives: that of the most samples, or the highest of all
// counts (each count's ratio is then printed above it as ratio_N).
enum class RatioAt { MostSamples, WorstCount };

// The main part of a benchmark measured at several counts of samples (argument 1, by default
// defaultCounts: an hour, six hours and a day at one a second) with a number of runs (argument 2,
// at least 3, default defaultRuns): each count measured, then the cost of one sample of each side at each count, the
// load average, the peak resident memory and the ratio of the count `at` names. The peer's cost
// lines carry peerName. Returns the exit status.
int runAtSampleCounts(BenchStart& start, int argc, char** argv, const char* usage, const MeasureAt& measure,
                      RatioAt at = RatioAt::MostSamples, const char* peerName = "peer",
                      const QList<int>& defaultCounts = {3600, 21600, 86400}, int defaultRuns = 7);
