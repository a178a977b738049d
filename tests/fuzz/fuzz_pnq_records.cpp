// Tester data as a file or packet payload holds it: records one after another through
// PnqRecordReader, then the element lists inside test and sequence records as the import reads
// them.

#include "ElementUse.h"

#include "testerdata/PnqRecordReader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QByteArray input = Fuzz::bytes(data, size);
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    Zv::PnqRecordReader reader(&device);
    Zv::PnqRecord record;
    for (;;) {
        const Zv::PnqRecordReader::Outcome outcome = reader.readNext(record);
        if (outcome == Zv::PnqRecordReader::EndOfData)
            break;
        if (outcome == Zv::PnqRecordReader::Refused) {
            FUZZ_CHECK(!reader.refusalReason().isEmpty());
            // Nothing after a refused record is read.
            FUZZ_CHECK(reader.readNext(record) == Zv::PnqRecordReader::Refused);
            break;
        }
        if (outcome == Zv::PnqRecordReader::UnknownTypeSkipped)
            continue;
        FUZZ_CHECK(record.test.appliedParts.isEmpty() || record.test.appliedParts.size() == 10);
        readSequenceList(record.test.sequenceData);
        readResultList(record.test.resultData, QDataStream::LittleEndian);
        readSequenceList(record.sequence.sequenceData);
    }
    return 0;
}
