#pragma once

#include "infusion/IrvenaTestSettings.h"

#include <QString>

// One test of an infusion test sequence in memory. It holds a parameter block for every kind;
// only the block of its own kind is meaningful.
struct IrvenaSequenceTest
{
    struct UserTest
    {
        QString title; // shown only, never stored
        QString testName;
        QString testUnits;
    };
    struct FlowVolume
    {
        QString name;
        float formatMarker = 0;
        float flowRate = 0;     // ml/h
        float backPressure = 0; // mmHg
        int pressureUnit = 0;
        int samplingWindow = 0; // seconds
        int upperLimit = 0;     // percent
        int lowerLimit = 0;     // percent
        int errorType = 0;
        int durationType = 0;   // 0 volume based, 1 time based, 2 manual stop
        float durationVolume = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        float expectedVolume = 0;
    };
    struct Pca
    {
        QString name;
        float basalFlowRate = 0; // ml/h
        float bolusVolume = 0;   // ml
        int totalVolume = 0;
        int upperLimit = 0;
        int lowerLimit = 0;
        int durationType = 0;
        float durationVolume = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
    };
    struct Occlusion
    {
        QString name;
        int pumpType = 0;
        float pumpPressure = 0; // mmHg
        int pressureUnit = 0;
        int upperLimit = 0;
        int lowerLimit = 0;
    };

    int kind = IrvenaTestSettings::UserTest;
    UserTest user;
    FlowVolume flow;
    Pca pca;
    Occlusion occlusion;

    static constexpr float FormatMarker = 52704.0f;

    // The test a sequence file's item becomes on import: named "Test <number>", its pressures
    // shown in the given unit, its duration time based.
    static IrvenaSequenceTest fromFileItem(const IrvenaTestSettings& item, int number, int pressureUnit);
    // The item a sequence file carries for the test; fields the kind does not set stay 0.
    IrvenaTestSettings toFileItem() const;

    // A duration in seconds as whole hours, the minutes and the seconds left.
    static void splitDuration(qint32 duration, int& hours, int& minutes, int& seconds);
    // Hours, minutes and seconds as a duration in seconds, held to what the file's field carries
    // (a stored step may hold any number of hours).
    static qint32 joinedDuration(int hours, int minutes, int seconds);
    // A real truncated toward zero; 0 when it has no whole number an int holds.
    static int truncated(double value);
    // An occlusion limit of a data file as the program holds it: the field is a single-precision
    // value widened to a double, so it is narrowed back to a float (899.9999999627471 is 900).
    // A stored occlusion result keeps this value.
    static float occlusionLimit(double fileValue);
    // The whole mmHg an occlusion step holds of the same limit: that float truncated toward
    // zero, as the remote window makes its step from the limit it stores with its result. So a
    // step and a result made from one limit agree on its whole part.
    static int occlusionStepLimit(double fileValue);
};
