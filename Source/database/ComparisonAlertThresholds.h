#pragma once

#include <QByteArray>
#include <QString>

// The six process-wide comparison-alert thresholds: for resistance, insulation and leakage tests
// a relative one (a fraction of the earlier value, 0.1 meaning 10 %) and an absolute one (in the
// unit of the stored results). A value of 0 or less switches that threshold off. All are 0 when
// the process starts; they live for the whole process.
class ComparisonAlertThresholds
{
public:
    // Reads the stored form: six big-endian doubles in the order of the getters below (48
    // bytes); a shorter record gives 0 for each value it lacks.
    static void load(const QByteArray& stored);
    static QByteArray save();
    // The same values kept per user in the settings. Without a stored value the thresholds keep
    // what they hold in this process. saveToSettings is true when the settings file holds them
    // (false: its folder cannot be written or its disk is full; the values stay in the process).
    static void loadFromSettings();
    static bool saveToSettings();
    // The settings file they are kept in.
    static QString settingsFileName();

    static double resistanceFraction();
    static void setResistanceFraction(double value);
    static double resistanceAbsolute();
    static void setResistanceAbsolute(double value);
    static double insulationFraction();
    static void setInsulationFraction(double value);
    static double insulationAbsolute();
    static void setInsulationAbsolute(double value);
    static double leakageFraction();
    static void setLeakageFraction(double value);
    static double leakageAbsolute();
    static void setLeakageAbsolute(double value);
};
