#pragma once

#include <functional>
#include <vector>
#include <cstddef>

// Times of the runs of one side, in milliseconds.
class Samples
{
public:
    void add(double ms);
    double min() const;
    double median() const;
    double max() const;
    bool isEmpty() const;

    // "name_min: X ms", "name_median: X ms", "name_max: X ms".
    void print(const char* name) const;

private:
    std::vector<double> m_values;
};

// The wall time of the work in milliseconds, or -1 when it returns false (a failed run).
double timedMs(const std::function<bool()>& work);

// One side of a benchmark: its name, its run (milliseconds, or negative when it failed or its
// result is wrong) and the samples its times go to.
struct BenchSide
{
    const char* name;
    std::function<double()> run;
    Samples* samples;
};

// Runs the sides one after the other, at least `runs` times, the side that goes first changing
// from run to run, and goes on until the ratios of the first side's time to the second's agree
// in five runs in a row (the highest at most 10 % above the lowest), at most three times `runs`.
// The check, when given, runs after all sides of each run (untimed) and fails the run when it
// returns false; a failed run is named on standard error and false is returned. Prints the runs
// taken and the spread of the last five ratios.
bool runAlternating(int runs, const std::vector<BenchSide>& sides, const std::function<bool()>& check = nullptr);

// The same for two sides: the side that goes first changes from run to run, so that neither
// side always finds the caches warmed or the machine calmed by the other.
bool runAlternating(int runs, const std::function<double()>& ours, const std::function<double()>& peer,
                    Samples* ourSamples, Samples* peerSamples, const std::function<bool()>& check = nullptr);

// "name_cpu_median: X ms ours, Y ms sqlite3, ratio Z": the medians of the CPU times of both sides,
// shown beside the wall times when the machine may be shared.
void printCpuMedians(const char* name, const Samples& ours, const Samples& peer);

// The last line of a benchmark: the median of ours over the median of the peer's.
void printRatio(const Samples& ours, const Samples& peer);
// "name: X": the median of ours over the median of another peer's, for a line before the last.
void printRatio(const char* name, const Samples& ours, const Samples& peer);
