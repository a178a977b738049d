#pragma once

#include <QMetaType>
#include <QtGlobal>

class IrvenaByteReader;

// One measurement record of an infusion analyser channel, as a Data frame carries it (87 packed
// little-endian bytes). Eight-byte fields keep their low four bytes.
struct IrvenaDataRecord
{
    enum { WireSize = 87 };

    quint8 spareByte1 = 0;
    quint8 spareByte2 = 0;
    qint16 pressure = 0;          // line pressure, mmHg
    quint32 elapsedSeconds = 0;   // 0xFFFFFFFF: acknowledged, not passed on
    float volume = 0;             // ml
    quint32 spareValue1 = 0;
    float instantFlow = 0;        // ml/h
    float averageFlow = 0;        // ml/h
    float peakFlow = 0;           // ml/h
    float minimumFlow = 0;        // ml/h
    quint16 bolusNumber = 0;
    float bolusFlow = 0;          // ml/h
    float bolusVolume = 0;        // ml
    qint32 bolusDuration = 0;
    float meanBolusVolume = 0;    // ml
    float meanBolusFlow = 0;      // ml/h
    quint32 meanBolusDuration = 0;
    qint16 peakPressure = 0;      // mmHg
    quint32 spareValue2 = 0;
    quint8 pumpType = 0;          // 0 manual pump, otherwise auto reverse
    qint16 backOffPressure = 0;   // mmHg

    // Reads the 87 bytes of a record.
    static IrvenaDataRecord read(IrvenaByteReader& in);
};

Q_DECLARE_METATYPE(IrvenaDataRecord)
