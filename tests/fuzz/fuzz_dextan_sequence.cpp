// The older defibrillator analyser's test sequence (name, index, 100 slots) and one slot, in
// their stream forms, in either byte order (the first byte chooses).

#include "FuzzSupport.h"

#include "testerdata/DextanTestSequence.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const QDataStream::ByteOrder order = (data[0] & 1) ? QDataStream::LittleEndian : QDataStream::BigEndian;
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    {
        auto block = std::make_unique<DextanTestSequence>();
        QDataStream stream(input);
        stream.setByteOrder(order);
        Zv::readDextanTestSlots(stream, *block);
        FUZZ_CHECK(Zv::dextanText(block->name, 26).size() <= 26);
        for (const DextanTestSlot& slot : block->testSlots)
            FUZZ_CHECK(Zv::dextanText(slot.name, 26).size() <= 26);
    }
    {
        DextanTestSlot slot;
        QDataStream stream(input);
        stream.setByteOrder(order);
        Zv::readDextanTestSlot(stream, slot);
        QString text;
        Zv::dumpDextanTestSlot(QDebug(&text), slot);
    }
    return 0;
}
