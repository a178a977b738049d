#pragma once

#include <QDataStream>
#include <QDebug>

// One step of the older defibrillator analyser's test sequence: 40 packed bytes, multi-byte
// numbers little-endian. The same 40 bytes are the body of the defibrillator-energy step.
#pragma pack(push, 1)
struct DextanTestSlot
{
    char name[26] = {};          // NUL-padded; 26 characters have no NUL
    quint8 nominalLoad = 0;      // ohms
    quint16 nominalEnergy = 0;   // J
    quint16 energyLowerLimit = 0;
    quint16 energyUpperLimit = 0;
    quint8 ecgWaveform = 0;
    quint16 heartRate = 0;       // beats per minute
    quint8 defibFlag = 0;        // test element id 229
    quint8 aedFlag = 0;          // id 230
    quint8 syncFlag = 0;         // id 233
    quint8 chargeFlag = 0;       // id 234
};
#pragma pack(pop)

static_assert(sizeof(DextanTestSlot) == 40, "a test slot is 40 bytes");

namespace Zv {

// The slot in its 44-byte stream form: the 26 name bytes as a byte array, then the other 14
// bytes field by field in the stream's byte order.
void writeDextanTestSlot(QDataStream& stream, const DextanTestSlot& slot);
void readDextanTestSlot(QDataStream& stream, DextanTestSlot& slot);
void dumpDextanTestSlot(QDebug debug, const DextanTestSlot& slot);

// Copies a text byte array into a fixed field: at most the field's width, up to the first NUL,
// the rest of the field NUL-filled.
void copyDextanText(const QByteArray& text, char* field, int width);
// The text of a fixed field: its bytes up to the first NUL, or all of them.
QString dextanText(const char* field, int width);

} // namespace Zv
