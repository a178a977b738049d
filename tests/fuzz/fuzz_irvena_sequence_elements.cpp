// The element list of a stored infusion sequence, read as the infusion sequences are read from
// the database, written again and read back: what was read survives a second pass unchanged.

#include "FuzzSupport.h"

#include "infusion/IrvenaFileFormat.h"

#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const QByteArray input = Fuzz::bytes(data, size);
    QDataStream in(input);
    IrvenaFileFormat::prepareStream(in);
    IrvenaSequence sequence;
    const bool complete = readIrvenaSequenceElements(in, sequence);
    FUZZ_CHECK(complete == (in.status() == QDataStream::Ok));
    // Every element takes at least its two header bytes.
    FUZZ_CHECK(sequence.tests.size() <= int(size) / 2);

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        FUZZ_CHECK(writeIrvenaSequenceElements(out, sequence));
    }
    QDataStream again(written);
    IrvenaFileFormat::prepareStream(again);
    IrvenaSequence reread;
    FUZZ_CHECK(readIrvenaSequenceElements(again, reread));
    FUZZ_CHECK(reread.tests.size() == sequence.tests.size());
    for (int i = 0; i < reread.tests.size(); ++i)
        FUZZ_CHECK(reread.tests.at(i).kind == sequence.tests.at(i).kind);
    return 0;
}
