#pragma once

#include <QtGlobal>

// One delivered bolus of a PCA test as an asset data file carries it (22 bytes).
struct IrvenaFileBolus
{
    double flowRate = 0;  // ml/h
    double volume = 0;    // ml
    quint16 bolusNumber = 0;
    quint32 duration = 0; // seconds

    static constexpr int FileSize = 22;
};
