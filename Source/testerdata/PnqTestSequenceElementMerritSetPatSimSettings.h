#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Patient settings of the vital-signs simulator (id 188); the indexes are positions in the
// editor's lists.
struct PnqTestSequenceElementMerritSetPatSimSettings : public PnqTestSequenceElement
{
    quint8 ecgWaveform = 0;
    quint16 heartRate = 90;
    quint8 ecgAmplitude = 5;
    quint16 systolic = 125;
    quint16 diastolic = 85;
    quint8 temperature = 2;
    quint8 respirationRate = 2;
    quint8 baseImpedance = 1;
    quint8 deltaImpedance = 3;
    quint16 apnoeaDuration = 0;
    quint16 apnoeaInterval = 0;
    quint8 reserved[10] = {};

    explicit PnqTestSequenceElementMerritSetPatSimSettings(const PnqTestSequenceElementMerritSetPatSimSettings* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
