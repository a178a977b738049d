#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// Patient-controlled analgesia step of the infusion pump analyser (id 237); length byte 46.
struct PnqTestSequenceElementIrvenaPCA : public PnqTestSequenceElement
{
    QString name;
    float basalFlowRate = 0.0f;   // ml/h
    float bolusVolume = 0.0f;     // ml
    qint32 totalVolume = 0;
    qint32 upperLimit = 10;       // %
    qint32 lowerLimit = 10;       // %
    qint32 durationType = 1;      // 0 volume based, 1 time based, 2 manual stop
    float durationVolume = 60.0f;
    qint32 hours = 0;
    qint32 minutes = 0;
    qint32 seconds = 0;

    explicit PnqTestSequenceElementIrvenaPCA(const PnqTestSequenceElementIrvenaPCA* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
