#pragma once

#include <functional>
#include <vector>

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

// Runs each side `runs` times, the side that goes first changing from run to run, so that
// neither side always finds the caches warmed or the machine calmed by the other. Each side
// returns its time in milliseconds, or a negative value when its run failed or its result is
// wrong; then the run is named on standard error and false is returned. The check, when given,
// runs after both sides of each run (untimed) and fails the run when it returns false.
bool runAlternating(int runs, const std::function<double()>& ours, const std::function<double()>& peer,
                    Samples* ourSamples, Samples* peerSamples, const std::function<bool()>& check = nullptr);

// "name_cpu_median: X ms ours, Y ms sqlite3, ratio Z": the medians of the CPU times of both sides,
// shown beside the wall times when the machine may be shared.
void printCpuMedians(const char* name, const Samples& ours, const Samples& peer);

// The last line of a benchmark: the median of ours over the median of the peer's.
void printRatio(const Samples& ours, const Samples& peer);
