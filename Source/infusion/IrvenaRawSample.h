#pragma once

#include <QtGlobal>

// One sample of an infusion test as an asset data file carries it (30 bytes).
struct IrvenaRawSample
{
    double averageFlow = 0; // ml/h
    double instantFlow = 0; // ml/h
    double volume = 0;      // ml
    qint16 pressure = 0;    // mmHg
    quint32 elapsedTime = 0; // seconds

    static constexpr int FileSize = 30;
};
