/*
 * Collects the run times of benchmark sides and compares the sides by their medians.
 * runAlternating() calls each side's run, stores the times in that side's Samples once the run has
 * passed its check, and repeats until the ratio of the first two sides settles or the limit is
 * reached. The print functions then work from the filled Samples, so min(), median() and max()
 * need at least one value.
 */
#include "Samples.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

void Samples::add(double ms)
{
    m_values.push_back(ms);
}

double Samples::min() const
{
    return *std::min_element(m_values.begin(), m_values.end());
}

double Samples::median() const
{
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // An even number of values has two middle ones, which are averaged: 1, 2, 4, 9 gives 3.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

double Samples::max() const
{
    return *std::max_element(m_values.begin(), m_values.end());
}

bool Samples::isEmpty() const
{
    return m_values.empty();
}

void Samples::print(const char* name) const
{
    std::printf("%s_min: %.3f ms\n", name, min());
    std::printf("%s_median: %.3f ms\n", name, median());
    std::printf("%s_max: %.3f ms\n", name, max());
}

double timedMs(const std::function<bool()>& work)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is evaluated before the timer is read, so the elapsed time covers the whole of
    // work().
    return work() ? timer.nsecsElapsed() / 1e6 : -1.0;
}

void printCpuMedians(const char* name, const Samples& ours, const Samples& peer)
{
    std::printf("%s_cpu_median: %.3f ms ours, %.3f ms peer, ratio %.3f\n", name, ours.median(), peer.median(),
                ours.median() / peer.median());
}

void printRatio(const Samples& ours, const Samples& peer)
{
    std::printf("ratio: %.3f\n", ours.median() / peer.median());
}

void printRatio(const char* name, const Samples& ours, const Samples& peer)
{
    std::printf("%s: %.3f\n", name, ours.median() / peer.median());
}

bool runAlternating(int runs, const std::function<double()>& ours, const std::function<double()>& peer,
                    Samples* ourSamples, Samples* peerSamples, const std::function<bool()>& check)
{
    return runAlternating(runs, {{"our", ours, ourSamples}, {"the peer's", peer, peerSamples}}, check);
}

bool runAlternating(int runs, const std::vector<BenchSide>& sides, const std::function<bool()>& check)
{
    const int agreeing = 5;
    const double spreadAllowed = 0.10;
    const int most = 3 * runs;
    const size_t count = sides.size();
    std::vector<double> ratios;
    double spread = -1;
    int run = 0;
    for (; run < most; ++run) {
        std::vector<double> times(count, -1.0);
        for (size_t k = 0; k < count; ++k) {
            // Rotates the order: with two sides, run 0 goes 0, 1 and run 1 goes 1, 0, while times
            // stays indexed by side.
            const size_t side = (size_t(run) + k) % count;
            times[side] = sides[side].run();
            if (times[side] < 0) {
                std::fprintf(stderr, "run %d failed on %s side\n", run + 1, sides[side].name);
                return false;
            }
        }
        if (check && !check()) {
            std::fprintf(stderr, "run %d did not give the same results on all sides\n", run + 1);
            return false;
        }
        // Added only now, so a run that failed on one side or in the check leaves no times behind.
        for (size_t k = 0; k < count; ++k)
            sides[k].samples->add(times[k]);
        if (count < 2)
            continue;
        ratios.push_back(times[0] / times[1]);
        if (int(ratios.size()) >= agreeing) {
            const auto last = ratios.end() - agreeing;
            const double lowest = *std::min_element(last, ratios.end());
            const double highest = *std::max_element(last, ratios.end());
            // Five ratios from 1.00 to 1.08 give 0.08, within the 0.10 allowed; -1 means no spread
            // is known.
            spread = lowest > 0 ? highest / lowest - 1 : -1;
        }
        if (run + 1 >= runs && spread >= 0 && spread <= spreadAllowed) {
            // The break skips the loop's own increment, so this keeps run equal to the runs taken.
            ++run;
            break;
        }
    }
    std::printf("runs_taken: %d count\n", run);
    if (spread >= 0)
        std::printf("last_five_ratios_spread: %.1f %% (%s)\n", spread * 100,
                    spread <= spreadAllowed ? "agree" : "did not agree within three times the runs");
    return true;
}
