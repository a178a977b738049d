// The older defibrillator analyser's energy record as a stored result's Data holds it (a
// stream with its default settings), and what is shown of it: its texts and the slot its step
// index names. (The full debug dump is left out: it prints every slot and sample and would slow
// the fuzzer a hundredfold; fuzz_dextan_sequence dumps a slot.)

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
    for (const char* text : {record->assetName, record->manufacturer, record->model, record->serialNumber})
        FUZZ_CHECK(Zv::dextanText(text, 26).size() <= 26);
    if (const DextanTestSlot* slot = record->selectedSlot())
        FUZZ_CHECK(Zv::dextanText(slot->name, 26).size() <= 26);
    return 0;
}
