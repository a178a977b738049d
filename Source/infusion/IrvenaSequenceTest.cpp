/*
 * Converts a test between the settings item of a sequence file and its form in memory. Both
 * directions switch on the kind and fill the fields of that kind alone, so the rest keep their
 * defaults. On the way, static helpers split and join durations and bring doubles into the range
 * of an int or a float before the cast.
 */
#include "infusion/IrvenaSequenceTest.h"

#include <cmath>
#include <limits>

void IrvenaSequenceTest::splitDuration(qint32 duration, int& hours, int& minutes, int& seconds)
{
    // 3725 seconds give 1, 2 and 5. Division truncates toward zero, so -90 gives 0, -1 and -30,
    // which joinedDuration adds up to -90 again.
    hours = duration / 3600;
    minutes = (duration % 3600) / 60;
    seconds = duration % 60;
}

qint32 IrvenaSequenceTest::joinedDuration(int hours, int minutes, int seconds)
{
    // Summed in 64 bits: 600000 hours are 2160000000 seconds, more than a qint32 holds, and come
    // out as 2147483647.
    const qint64 total = qint64(hours) * 3600 + qint64(minutes) * 60 + seconds;
    return qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), total, std::numeric_limits<qint32>::max()));
}

int IrvenaSequenceTest::truncated(double value)
{
    // The bounds lie one beyond the int range, so 2147483647.9 still gives 2147483647. Put as a
    // negation, the test also catches NaN, for which both comparisons are false.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return 0;
    return int(std::trunc(value));
}

float IrvenaSequenceTest::occlusionLimit(double fileValue)
{
    // Beyond the range of a float the value is infinite, as a float holds it.
    const double largest = double(std::numeric_limits<float>::max());
    // Casting a double beyond the float range is undefined, so those values are settled before the
    // cast. NaN passes both tests and stays NaN.
    if (fileValue > largest)
        return std::numeric_limits<float>::infinity();
    if (fileValue < -largest)
        return -std::numeric_limits<float>::infinity();
    return float(fileValue);
}

int IrvenaSequenceTest::occlusionStepLimit(double fileValue)
{
    // Going through the float matters: 899.9999999627471 gives 900 here, while truncating the
    // double itself would give 899. An infinite limit gives 0.
    return truncated(double(occlusionLimit(fileValue)));
}

IrvenaSequenceTest IrvenaSequenceTest::fromFileItem(const IrvenaTestSettings& item, int number, int pressureUnit)
{
    IrvenaSequenceTest test;
    test.kind = item.kind;
    const QString name = QStringLiteral("Test %1").arg(number);
    switch (item.kind) {
    case IrvenaTestSettings::UserTest:
        test.user.title = name;
        test.user.testName = item.testName;
        test.user.testUnits = item.testUnits;
        break;
    case IrvenaTestSettings::FlowVolume: {
        FlowVolume& f = test.flow;
        f.name = name;
        f.formatMarker = FormatMarker;
        f.flowRate = float(item.flowRate);
        f.backPressure = item.backPressure;
        // The unit is the caller's, not the item's; the back pressure beside it is copied without
        // conversion.
        f.pressureUnit = pressureUnit;
        f.samplingWindow = item.samplingWindow;
        f.upperLimit = item.upperLimit;
        f.lowerLimit = item.lowerLimit;
        f.errorType = item.errorType;
        f.durationType = 1;
        f.durationVolume = 0.0f;
        splitDuration(item.duration, f.hours, f.minutes, f.seconds);
        f.expectedVolume = float(item.expectedValue);
        break;
    }
    case IrvenaTestSettings::Pca: {
        Pca& p = test.pca;
        p.name = name;
        p.basalFlowRate = float(item.basalFlowRate);
        p.bolusVolume = float(item.bolusVolume);
        // The step holds whole numbers here, so 12.7 becomes 12.
        p.totalVolume = truncated(item.totalVolume);
        p.upperLimit = item.pcaUpperLimit;
        p.lowerLimit = item.pcaLowerLimit;
        p.durationType = 1;
        p.durationVolume = 0.0f;
        splitDuration(item.duration, p.hours, p.minutes, p.seconds);
        break;
    }
    case IrvenaTestSettings::Occlusion: {
        Occlusion& o = test.occlusion;
        o.name = name;
        o.pumpType = item.pumpType;
        o.pumpPressure = 0.0f;
        o.pressureUnit = pressureUnit;
        o.upperLimit = occlusionStepLimit(item.occlusionUpperLimit);
        o.lowerLimit = occlusionStepLimit(item.occlusionLowerLimit);
        break;
    }
    default:
        break;
    }
    return test;
}

IrvenaTestSettings IrvenaSequenceTest::toFileItem() const
{
    IrvenaTestSettings item;
    item.kind = quint8(kind);
    switch (kind) {
    case IrvenaTestSettings::UserTest:
        item.testName = user.testName;
        item.testUnits = user.testUnits;
        break;
    case IrvenaTestSettings::FlowVolume:
        item.flowRate = flow.flowRate;
        // Truncated to an int first, so a NaN is stored as 0.
        item.backPressure = qint16(truncated(flow.backPressure));
        item.samplingWindow = quint16(flow.samplingWindow);
        item.upperLimit = quint8(flow.upperLimit);
        item.lowerLimit = quint8(flow.lowerLimit);
        item.errorType = quint8(flow.errorType);
        // The set flow rate stands in unless the error is judged on expected volume: at 50 ml/h
        // with error type 0 the item carries 50, whatever the expected volume.
        item.expectedValue = flow.errorType == 2 ? flow.expectedVolume : flow.flowRate;
        item.pressureUnit = quint8(flow.pressureUnit);
        item.duration = joinedDuration(flow.hours, flow.minutes, flow.seconds);
        break;
    case IrvenaTestSettings::Pca:
        item.basalFlowRate = pca.basalFlowRate;
        item.bolusVolume = pca.bolusVolume;
        // The item has two bolus fields and both are filled; fromFileItem reads bolusVolume.
        item.pcaBolusVolume = pca.bolusVolume;
        item.totalVolume = pca.totalVolume;
        item.pcaUpperLimit = quint8(pca.upperLimit);
        item.pcaLowerLimit = quint8(pca.lowerLimit);
        item.duration = joinedDuration(pca.hours, pca.minutes, pca.seconds);
        break;
    case IrvenaTestSettings::Occlusion:
        item.pumpType = quint8(occlusion.pumpType);
        item.occlusionUpperLimit = occlusion.upperLimit;
        item.occlusionLowerLimit = occlusion.lowerLimit;
        break;
    default:
        break;
    }
    return item;
}
