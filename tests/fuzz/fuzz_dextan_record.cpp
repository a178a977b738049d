// The older defibrillator analyser's energy record as a stored result's Data holds it (a
// stream with its default settings), and what is shown of it.

#include "FuzzSupport.h"

#include "testerdata/DextanEnergyRecord.h"
#include "testerdata/DextanRecordStream.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    auto record = std::make_unique<DextanEnergyRecord>();
    QDataStream stream(Fuzz::bytes(data, size));
    readDextanRecord(stream, *record);
    FUZZ_CHECK(record->sampleCount <= DextanEnergyRecord::MaxSamples);
    record->selectedSlot();
    QString text;
    Zv::dumpDextanEnergyRecord(QDebug(&text), *record);
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    writeDextanRecord(out, *record);
    return 0;
}
