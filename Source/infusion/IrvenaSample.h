#pragma once

#include <QtGlobal>

// One sample of an infusion test as stored with its result: the elapsed time and nine values
// of the analyser's measurement record. Pressures are in mmHg.
struct IrvenaSample
{
    quint32 elapsed = 0;     // seconds since the test started
    float volume = 0;        // accumulated volume, ml
    float volume2 = 0;       // mean bolus volume (PCA tests), ml
    float instantFlow = 0;   // ml/h
    float averageFlow = 0;   // ml/h
    float peakFlow = 0;      // ml/h (flow and volume tests)
    float minimumFlow = 0;   // ml/h (flow and volume tests)
    float pressure = 0;      // current pressure
    float pressure2 = 0;     // peak pressure
    float pressure3 = 0;     // back-off pressure
};
