/*
 * Holds the thresholds in one process-wide array of atomics that the getters and setters reach by
 * index. load() and save() walk the same array in index order, and the settings functions wrap
 * those two around a single stored value. Each threshold is atomic by itself but the six are not
 * read or replaced as a group, so a comparison running during load() can meet new and old values
 * together.
 */
#include "database/ComparisonAlertThresholds.h"

#include "support/Settings.h"

#include <QDataStream>

#include <atomic>

namespace {
// The order is also that of the stored record, so reordering these would give saved values to the
// wrong thresholds.
enum Value { ResistanceFraction, ResistanceAbsolute, InsulationFraction, InsulationAbsolute, LeakageFraction,
             LeakageAbsolute, ValueCount };

// Comparisons on a download's worker read them while the GUI thread owns them.
std::atomic<double>* values()
{
    static std::atomic<double> stored[ValueCount] = {};
    return stored;
}

const char* const SettingsKey = "settings/alerts";

// Shared by load() and save(), which must agree on it: each double takes 8 bytes whatever Qt's
// defaults are.
void setUpStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}
} // namespace

void ComparisonAlertThresholds::load(const QByteArray& stored)
{
    QDataStream stream(stored);
    setUpStream(stream);
    for (int i = 0; i < ValueCount; ++i) {
        double value = 0.0;
        stream >> value;
        // A failed status stays set, so a 20-byte record gives two values and then four zeros.
        values()[i] = stream.status() == QDataStream::Ok ? value : 0.0;
    }
}

QByteArray ComparisonAlertThresholds::save()
{
    QByteArray stored;
    QDataStream stream(&stored, QIODevice::WriteOnly);
    setUpStream(stream);
    for (int i = 0; i < ValueCount; ++i)
        stream << values()[i].load();
    return stored;
}

void ComparisonAlertThresholds::loadFromSettings()
{
    const QVariant stored = Zv::Settings().value(QLatin1String(SettingsKey));
    // Without this test a missing value would reach load() as an empty array and zero every
    // threshold.
    if (!stored.isNull())
        load(stored.toByteArray());
}

bool ComparisonAlertThresholds::saveToSettings()
{
    Zv::Settings settings;
    settings.setValue(QLatin1String(SettingsKey), save());
    return settings.sync();
}

QString ComparisonAlertThresholds::settingsFileName()
{
    return Zv::Settings().fileName();
}

double ComparisonAlertThresholds::resistanceFraction() { return values()[ResistanceFraction]; }
// Setters store the value unchecked and in memory only; saveToSettings() makes it last.
void ComparisonAlertThresholds::setResistanceFraction(double value) { values()[ResistanceFraction] = value; }
double ComparisonAlertThresholds::resistanceAbsolute() { return values()[ResistanceAbsolute]; }
void ComparisonAlertThresholds::setResistanceAbsolute(double value) { values()[ResistanceAbsolute] = value; }
double ComparisonAlertThresholds::insulationFraction() { return values()[InsulationFraction]; }
void ComparisonAlertThresholds::setInsulationFraction(double value) { values()[InsulationFraction] = value; }
double ComparisonAlertThresholds::insulationAbsolute() { return values()[InsulationAbsolute]; }
void ComparisonAlertThresholds::setInsulationAbsolute(double value) { values()[InsulationAbsolute] = value; }
double ComparisonAlertThresholds::leakageFraction() { return values()[LeakageFraction]; }
void ComparisonAlertThresholds::setLeakageFraction(double value) { values()[LeakageFraction] = value; }
double ComparisonAlertThresholds::leakageAbsolute() { return values()[LeakageAbsolute]; }
void ComparisonAlertThresholds::setLeakageAbsolute(double value) { values()[LeakageAbsolute] = value; }
