#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// ECG performance-wave step (id 193); the frequency travels as tenths.
struct PnqTestSequenceElementECGPerformanceWaveTest : public PnqTestSequenceElement
{
    quint8 waveform = 0;
    quint8 amplitude = 0;
    double frequency = 1.0;
    quint16 duration = 20;

    explicit PnqTestSequenceElementECGPerformanceWaveTest(const PnqTestSequenceElementECGPerformanceWaveTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
