#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// Flow-rate and volume step of the infusion pump analyser (id 235). Floats travel as 8-byte
// doubles and the name as a Qt string, so the length byte (62) is not the record's byte count.
// Older records have no format marker and no expected volume.
struct PnqTestSequenceElementIrvenaVolume : public PnqTestSequenceElement
{
    static constexpr float FormatMarker = 52704.0f;

    QString name;
    float formatMarker = FormatMarker;
    float flowRate = 100.0f;      // ml/h
    float backPressure = 0.0f;    // mmHg
    qint32 pressureUnit = 0;      // unit the back pressure is shown in
    qint32 samplingWindow = 30;   // s
    qint32 upperLimit = 10;       // %
    qint32 lowerLimit = 10;       // %
    qint32 errorType = 0;         // 0 instant flow, 1 average flow, 2 expected volume
    qint32 durationType = 1;      // 0 volume based, 1 time based, 2 manual stop
    float durationVolume = 60.0f; // ml
    qint32 hours = 0;
    qint32 minutes = 0;
    qint32 seconds = 0;
    float expectedVolume = 1.0f;  // ml

    explicit PnqTestSequenceElementIrvenaVolume(const PnqTestSequenceElementIrvenaVolume* copy = nullptr);
    // A new step showing its pressure in the unit given, for a caller that knows it already
    // (the one above reads the default unit from the settings).
    explicit PnqTestSequenceElementIrvenaVolume(qint32 unit);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
