#pragma once

#include <QString>
#include <QtGlobal>

// The settings of one infusion test as a data file carries them: a test item of a global test
// sequence file, and the settings a result of an asset file ran with. A common part (kind byte
// and the limits of every kind) is followed by the part of the test's kind.
struct IrvenaTestSettings
{
    // Test kinds of the data files.
    enum Kind { UserTest = 0, FlowVolume = 1, Pca = 2, Occlusion = 3 };

    // Common part.
    quint8 kind = 0;
    quint8 errorType = 0;          // flow and volume: 0 instant flow, 1 average flow, 2 expected volume
    double expectedValue = 0;      // expected volume when errorType is 2, else the set flow rate (single)
    quint8 upperLimit = 0;         // flow and volume, percent
    quint8 lowerLimit = 0;         // flow and volume, percent
    double occlusionUpperLimit = 0; // mmHg (single)
    double occlusionLowerLimit = 0; // mmHg (single)
    double pcaBolusVolume = 0;     // ml, full precision
    quint8 pcaUpperLimit = 0;      // percent
    quint8 pcaLowerLimit = 0;      // percent

    // User test (sequence items only).
    QString testName;
    QString testUnits;

    // Flow and volume.
    double flowRate = 0;           // ml/h
    qint16 backPressure = 0;       // mmHg
    quint16 samplingWindow = 0;    // seconds
    qint32 duration = 0;           // seconds (also PCA)
    quint8 spareByte = 0;
    quint8 pressureUnit = 0;       // display unit of the sequence test

    // Occlusion.
    quint8 pumpType = 0;           // 0 manual, 1 auto reverse

    // PCA.
    double basalFlowRate = 0;      // ml/h
    double bolusVolume = 0;        // ml
    double spareReal = 0;
    double totalVolume = 0;
    quint16 spareWord = 0;

    static bool isKnownKind(int kind) { return kind >= UserTest && kind <= Occlusion; }
};
