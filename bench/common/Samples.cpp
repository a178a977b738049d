#include "Samples.h"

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

void printCpuMedians(const char* name, const Samples& ours, const Samples& peer)
{
    std::printf("%s_cpu_median: %.3f ms ours, %.3f ms sqlite3, ratio %.3f\n", name, ours.median(), peer.median(),
                ours.median() / peer.median());
}

void printRatio(const Samples& ours, const Samples& peer)
{
    std::printf("ratio: %.3f\n", ours.median() / peer.median());
}

bool runAlternating(int runs, const std::function<double()>& ours, const std::function<double()>& peer,
                    Samples* ourSamples, Samples* peerSamples, const std::function<bool()>& check)
{
    for (int run = 0; run < runs; ++run) {
        const bool oursFirst = run % 2 == 0;
        const double first = oursFirst ? ours() : peer();
        const double second = oursFirst ? peer() : ours();
        const double ourMs = oursFirst ? first : second;
        const double peerMs = oursFirst ? second : first;
        if (ourMs < 0 || peerMs < 0) {
            std::fprintf(stderr, "run %d of %d failed on %s side\n", run + 1, runs, ourMs < 0 ? "our" : "the peer's");
            return false;
        }
        if (check && !check()) {
            std::fprintf(stderr, "run %d of %d did not give the same results on both sides\n", run + 1, runs);
            return false;
        }
        ourSamples->add(ourMs);
        peerSamples->add(peerMs);
    }
    return true;
}
