#pragma once

// Stored records of the electrosurgical analysers for the certificate tests: graph points as
// the analyser stores them and the sequence steps that give a result its mode.

#include "StoredResultRow.h"

#include <QByteArray>

// A graph point of the point-to-point kinds (24 bytes) or of the power graph (22 bytes): power
// setting 30, the load, 100.0 W, 1000 mA, 2200 V, peak 300 V (scaled for the point-to-point
// kinds), crest factor 3.5, then the limits and the point count.
inline QByteArray esuGraphPoints(quint8 id, int count, quint16 upper, quint16 lower)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const bool p2p = id != 227;
        bytes.append(char(p2p ? 24 : 22)).append(char(id)).append(char(1));
        Blob b;
        b.u16(30).u16(quint16(100 * (i + 1))).u16(0x43E8).u16(1000).u16(2200).u16(p2p ? 0x4BB8 : 300);
        if (p2p)
            b.u16(0);
        b.u16(0x815E).u16(upper).u16(lower);
        bytes.append(b.bytes()).append(char(count));
    }
    return bytes;
}

// Stored sequence steps (little-endian). A continuous power step: 17, 226, cut/coag, upper 120,
// lower 80, duration 40, monopolar/bipolar, load 100, delay 200, on 10, off 30, power 100.
inline QByteArray esuContinuousStep(int cutCoag, int polarity)
{
    return QByteArray::fromHex("11E2") + char(cutCoag) + QByteArray::fromHex("78005000" "28") + char(polarity)
           + QByteArray::fromHex("6400C8000A1E6400");
}

// A graph step of the id: 177 bytes; cut/coag, loads 100 to 1000, delay 200, on and off 2,
// power 300, ten points, no upper curve, monopolar/bipolar, no lower curve.
inline QByteArray esuGraphStep(quint8 id, int cutCoag, int polarity)
{
    return QByteArray(1, char(177)) + char(id) + char(cutCoag) + QByteArray::fromHex("6400C800E80302022C010A00")
           + QByteArray(80, '\0') + char(polarity) + '\0' + QByteArray(80, '\0');
}
