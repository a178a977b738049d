#pragma once

#include <QDataStream>

namespace Zv {

// Settings of the graph power and current steps: a sweep of load resistances with upper and
// lower reference curves of up to 20 points each. All 20 slots of each curve are streamed.
struct PnqEsaGraphFields
{
    enum { CurveSlots = 20 };

    quint8 cutCoag = 0;
    quint16 startLoad = 100;
    quint16 startDelay = 200;
    quint16 endLoad = 1000;
    quint8 onTime = 2;
    quint8 offTime = 2;
    quint16 power = 300;
    quint8 testPoints = 10;
    quint8 upperCount = 0;
    quint16 upperValues[CurveSlots] = {};
    quint16 upperLoads[CurveSlots] = {};
    quint8 mode = 0;
    quint8 lowerCount = 0;
    quint16 lowerValues[CurveSlots] = {};
    quint16 lowerLoads[CurveSlots] = {};

    PnqEsaGraphFields();
    // Zeroes the points of each curve past its count (at most 20): a copy keeps only the
    // points its counts name.
    void clearSlotsPastCounts();

    void writeFields(QDataStream& stream) const;
    void readFields(QDataStream& stream);
};

} // namespace Zv
