#pragma once

#include <QString>

// One applied part of an asset: a module of the device that touches the patient.
struct AppliedPart
{
    quint8 numConnections = 0; // connections it occupies; 0: not in use, not stored
    int connectionClass = 0;   // 1 B, 2 BF, 3 CF
    QString name;
    // The AppliedPart row the part was read from, 0 for a part not stored.
    int storedId = 0;
};
