/*
 * Runs one measurement at a range of sample counts and shows how the cost per sample changes
 * between them. runAtSampleCounts() reads the counts and the number of runs from the arguments,
 * calls the measure function once per count, keeps a median per side, and prints the costs, the
 * machine figures and last the ratio. It returns 2 for bad arguments and 1 as soon as one
 * measurement fails.
 */
#include "SampleCounts.h"

#include "BenchStart.h"
#include "ProgramRun.h"
#include "Samples.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

QList<int> sampleCounts(int argc, char** argv, int position, const QList<int>& defaults)
{
    if (position >= argc || !argv[position][0])
        return defaults;
    QList<int> counts;
    for (const QString& part : QString::fromLocal8Bit(argv[position]).split(QLatin1Char(','))) {
        bool ok = false;
        const int count = part.toInt(&ok);
        // One bad part rejects the whole list: "3600,x" gives an empty list, which
        // runAtSampleCounts() answers with the usage text and status 2.
        if (!ok || count < 1)
            return {};
        counts << count;
    }
    std::sort(counts.begin(), counts.end());
    return counts;
}

void printCostPerSample(const char* name, const QList<int>& counts, const std::vector<double>& medians)
{
    if (counts.isEmpty() || size_t(counts.size()) != medians.size())
        return;
    // Milliseconds times 1000 over the count: 7.2 ms for 3600 samples prints 2.000 us.
    for (int i = 0; i < counts.size(); ++i)
        std::printf("%s_per_sample_%d: %.3f us\n", name, counts.at(i), medians[size_t(i)] * 1000.0 / counts.at(i));
    const double last = medians.back() / counts.last();
    // With 7.2 ms at 3600 and 259.2 ms at 86400, the costs are 0.002 and 0.003 ms a sample, a
    // growth of 1.50.
    for (int i = 0; i + 1 < counts.size(); ++i)
        std::printf("%s_per_sample_growth_%d_over_%d: %.2f\n", name, counts.last(), counts.at(i),
                    last / (medians[size_t(i)] / counts.at(i)));
}

int runAtSampleCounts(BenchStart& start, int argc, char** argv, const char* usage, const MeasureAt& measure,
                      RatioAt at, const char* peerName, const QList<int>& defaultCounts, int defaultRuns)
{
    const QList<int> counts = sampleCounts(argc, argv, 1, defaultCounts);
    const int runs = start.intArgument(2, defaultRuns);
    if (counts.isEmpty() || runs < 3) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    std::vector<double> oursMedians;
    std::vector<double> peerMedians;
    for (int samples : counts) {
        Samples ours, peer;
        if (measure(start.environment(), samples, runs, ours, peer) != 0)
            return 1;
        oursMedians.push_back(ours.median());
        peerMedians.push_back(peer.median());
    }
    printCostPerSample("ours", counts, oursMedians);
    printCostPerSample(peerName, counts, peerMedians);
    printLoadAverage();
    printPeakMemory();
    size_t shown = oursMedians.size() - 1;
    if (at == RatioAt::WorstCount) {
        for (size_t i = 0; i < oursMedians.size(); ++i) {
            std::printf("ratio_%d: %.3f\n", counts.at(int(i)), oursMedians[i] / peerMedians[i]);
            // Ratios are compared strictly, so a tie keeps the count already chosen, which at
            // first is the last one.
            if (oursMedians[i] / peerMedians[i] > oursMedians[shown] / peerMedians[shown])
                shown = i;
        }
        std::printf("worst_count: %d\n", counts.at(int(shown)));
    }
    std::printf("ratio: %.3f\n", oursMedians[shown] / peerMedians[shown]);
    return 0;
}
