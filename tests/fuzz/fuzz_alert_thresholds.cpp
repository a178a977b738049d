// The comparison-alert thresholds as stored in the settings ("settings/alerts"), read when the
// main window is built: any bytes give six values, and the stored form written back is always
// the 48 bytes that read as the same six values.

#include "FuzzSupport.h"

#include "database/ComparisonAlertThresholds.h"

#include <cstring>

namespace {
QList<double> values()
{
    return {ComparisonAlertThresholds::resistanceFraction(), ComparisonAlertThresholds::resistanceAbsolute(),
            ComparisonAlertThresholds::insulationFraction(), ComparisonAlertThresholds::insulationAbsolute(),
            ComparisonAlertThresholds::leakageFraction(),    ComparisonAlertThresholds::leakageAbsolute()};
}

bool sameBits(const QList<double>& a, const QList<double>& b)
{
    for (int i = 0; i < a.size(); ++i)
        if (std::memcmp(&a.at(i), &b.at(i), sizeof(double)) != 0)
            return false;
    return a.size() == b.size();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    ComparisonAlertThresholds::load(bytes);
    const QList<double> read = values();
    const QByteArray saved = ComparisonAlertThresholds::save();
    FUZZ_CHECK(saved.size() == 48);
    // Whole values come back byte for byte; what the record lacks reads as 0.
    const int whole = qMin(bytes.size(), 48) / 8 * 8;
    FUZZ_CHECK(saved.left(whole) == bytes.left(whole));
    FUZZ_CHECK(saved.mid(whole) == QByteArray(48 - whole, '\0'));
    ComparisonAlertThresholds::load(saved);
    FUZZ_CHECK(sameBits(values(), read));
    return 0;
}
