#include "infusion/IrvenaHeldRecord.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileResult.h"

#include <cmath>

namespace {

// Reals compare as the file holds them; a value that is no number is the same as another.
bool sameReal(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameText(const QString& a, const QString& b)
{
    return a.isEmpty() ? b.isEmpty() : a == b;
}

// The settings a file carries for a measured test; the pressure unit is only how the step shows
// pressures, and the import replaces it with the user's.
bool sameSettings(const IrvenaTestSettings& a, const IrvenaTestSettings& b)
{
    return a.kind == b.kind && a.errorType == b.errorType && sameReal(a.expectedValue, b.expectedValue)
        && a.upperLimit == b.upperLimit && a.lowerLimit == b.lowerLimit
        && sameReal(a.occlusionUpperLimit, b.occlusionUpperLimit)
        && sameReal(a.occlusionLowerLimit, b.occlusionLowerLimit) && sameReal(a.pcaBolusVolume, b.pcaBolusVolume)
        && a.pcaUpperLimit == b.pcaUpperLimit && a.pcaLowerLimit == b.pcaLowerLimit && sameReal(a.flowRate, b.flowRate)
        && a.backPressure == b.backPressure && a.samplingWindow == b.samplingWindow && a.duration == b.duration
        && a.pumpType == b.pumpType && sameReal(a.basalFlowRate, b.basalFlowRate)
        && sameReal(a.bolusVolume, b.bolusVolume) && sameReal(a.totalVolume, b.totalVolume);
}

bool sameSample(const IrvenaRawSample& a, const IrvenaRawSample& b)
{
    return sameReal(a.averageFlow, b.averageFlow) && sameReal(a.instantFlow, b.instantFlow)
        && sameReal(a.volume, b.volume) && a.pressure == b.pressure && a.elapsedTime == b.elapsedTime;
}

bool sameBolus(const IrvenaFileBolus& a, const IrvenaFileBolus& b)
{
    return sameReal(a.flowRate, b.flowRate) && sameReal(a.volume, b.volume) && a.bolusNumber == b.bolusNumber
        && a.duration == b.duration;
}

// The values of the final record that the import keeps in every stored sample.
bool sameFinalRecord(const IrvenaDataRecord& a, const IrvenaDataRecord& b)
{
    return sameReal(a.meanBolusVolume, b.meanBolusVolume) && sameReal(a.peakFlow, b.peakFlow)
        && sameReal(a.minimumFlow, b.minimumFlow) && a.peakPressure == b.peakPressure
        && a.backOffPressure == b.backOffPressure;
}

template <typename T, typename Same>
bool sameList(const QVector<T>& a, const QVector<T>& b, Same same)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!same(a.at(i), b.at(i)))
            return false;
    return true;
}

bool sameTest(const Database::HeldTest& held, const Database::HeldTest& given)
{
    if (held.testId != given.testId)
        return false;
    if (given.testId == 253)
        return sameReal(held.result, given.result) && sameText(held.customName, given.customName)
            && sameText(held.customUnits, given.customUnits);
    return IrvenaHeldRecord::sameMeasuredResult(given.testId, held.data, given.data);
}

} // namespace

namespace IrvenaHeldRecord {

bool sameMeasuredResult(int testId, const QByteArray& held, const QByteArray& given)
{
    if (!IrvenaAssetExport::testIds().contains(testId) || testId == 253)
        return held == given;
    // What the upload writes of each: a damaged stored result goes into a file with what could
    // be read of it, and is compared as such.
    IrvenaFileResult a;
    IrvenaFileResult b;
    IrvenaAssetExport::measuredResult(testId, held, a);
    IrvenaAssetExport::measuredResult(testId, given, b);
    return a.kind == b.kind && sameSettings(a.settings, b.settings) && sameList(a.samples, b.samples, sameSample)
        && sameList(a.boluses, b.boluses, sameBolus) && sameFinalRecord(a.finalRecord, b.finalRecord);
}

bool holds(const Database::HeldResultSet& set, int status, const QVector<Database::HeldTest>& tests)
{
    if (IrvenaCompatibility::statusOf(IrvenaAssetExport::overallResultOf(set.overallResult)) != status)
        return false;
    const QList<int> carried = IrvenaAssetExport::testIds();
    int next = 0;
    for (const Database::HeldTest& held : set.tests) {
        if (!carried.contains(held.testId))
            continue;
        if (next >= tests.size() || !sameTest(held, tests.at(next)))
            return false;
        ++next;
    }
    return next == tests.size();
}

} // namespace IrvenaHeldRecord
